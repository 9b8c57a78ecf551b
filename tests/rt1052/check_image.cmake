# check_image.cmake -DIMAGE=tempix_firmware.bin -DMAP=tempix_firmware.map:
# the flash image as the boot ROM reads it from 0x60000000, and the link map
# for what lies outside the flash. Fails naming the first wrong field.
set(flash 0x60000000)

# The little-endian word at a byte offset of the image, as a number.
function(word offset out)
  math(EXPR offset "${offset}" OUTPUT_FORMAT DECIMAL)
  file(READ ${IMAGE} hex OFFSET ${offset} LIMIT 4 HEX)
  string(SUBSTRING ${hex} 6 2 b3)
  string(SUBSTRING ${hex} 4 2 b2)
  string(SUBSTRING ${hex} 2 2 b1)
  string(SUBSTRING ${hex} 0 2 b0)
  math(EXPR value "0x${b3}${b2}${b1}${b0}" OUTPUT_FORMAT DECIMAL)
  set(${out} ${value} PARENT_SCOPE)
endfunction()

function(expect what offset expected)
  word(${offset} value)
  math(EXPR expected "${expected}" OUTPUT_FORMAT DECIMAL)
  if(NOT value EQUAL expected)
    math(EXPR shown "${value}" OUTPUT_FORMAT HEXADECIMAL)
    math(EXPR wanted "${expected}" OUTPUT_FORMAT HEXADECIMAL)
    message(FATAL_ERROR "${what} (offset ${offset}): ${shown}, expected ${wanted}")
  endif()
endfunction()

function(expect_within what offset low high)
  word(${offset} value)
  if(value LESS ${low} OR value GREATER ${high})
    math(EXPR shown "${value}" OUTPUT_FORMAT HEXADECIMAL)
    message(FATAL_ERROR "${what} (offset ${offset}): ${shown}, outside ${low}..${high}")
  endif()
endfunction()

file(SIZE ${IMAGE} size)

expect("FlexSPI configuration block tag" 0x000 0x42464346)
expect("FlexSPI configuration block version" 0x004 0x56010000)
# Command 0xA0 and the row address, double data rate on eight lines.
expect("the read sequence's first instructions" 0x080 0x8B1887A0)
expect("image vector table header" 0x1000 0x412000D1)
expect("image vector table entry" 0x1004 "${flash} + 0x2000")
expect("image vector table device configuration" 0x100C 0)
expect("image vector table boot data" 0x1010 "${flash} + 0x1020")
expect("image vector table self" 0x1014 "${flash} + 0x1000")
expect("boot data start" 0x1020 ${flash})
expect("boot data size: the image's" 0x1024 ${size})
expect("boot data placeholder" 0x102C 0xFFFFFFFF)

# Stack in the DTCM; reset handler a Thumb address inside the image.
math(EXPR dtcm_end "0x20000000 + 128 * 1024")
expect_within("initial stack pointer" 0x2000 536870912 ${dtcm_end})
math(EXPR image_end "${flash} + ${size}")
expect_within("reset vector" 0x2004 ${flash} ${image_end})
word(0x2004 reset)
math(EXPR thumb "${reset} & 1")
if(NOT thumb)
  message(FATAL_ERROR "reset vector: not a Thumb address")
endif()

# The firmware's frame buffers and pool are its own by address.
file(READ ${MAP} map)
if(NOT map MATCHES "\n\\.firmware_sdram[ \n]+0x0*81000000 +0xe00000\n")
  message(FATAL_ERROR "${MAP}: no 14 MiB .firmware_sdram at 0x81000000")
endif()
message(STATUS "rt1052 image: ${size} bytes, boot header and vectors in place")
