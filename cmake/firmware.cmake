# Code that runs on the board: no exceptions, no RTTI, memory only from the
# system's own heap.
function(tempix_firmware_module target)
  target_compile_options(${target} PRIVATE
    $<$<COMPILE_LANGUAGE:CXX>:-fno-exceptions -fno-rtti>)
endfunction()
