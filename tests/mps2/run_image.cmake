# Boots an image on QEMU's mps2-an500 and checks its exit status and its
# console, against a file or against the host simulator's console for the
# same options.
#
#   QEMU, ICOUNT_SHIFT, IMAGE, WORK_DIR   the emulator and what it runs
#   OPTIONS            the image's command line, words separated by '|'
#   EXPECTED_STATUS    exit status the run must end with
#   EXPECTED_CONSOLE   file the console must equal, or
#   EXPECTED_LINE      the one line it must consist of, or
#   SIM                simulator run with --headless and OPTIONS; the
#                      consoles must be equal but for the lines that name
#                      the machine's addresses and the build
#   FRAME_CHECK        optional: after the run, the host tool that compares
#                      each of FRAME_FILES (written into WORK_DIR by the
#                      image, words separated by '|') with the golden
#                      picture at the same place of GOLDEN_FRAMES

if(DEFINED SIM AND NOT EXISTS ${SIM})
  message(FATAL_ERROR "no simulator at ${SIM}: build the sim preset first "
                      "(make test does), or set TEMPIX_SIM_EXECUTABLE")
endif()

if(DEFINED FRAME_CHECK AND NOT EXISTS ${FRAME_CHECK})
  message(FATAL_ERROR "no frame check at ${FRAME_CHECK}: build the sim preset "
                      "first (make test does), or set "
                      "TEMPIX_FRAME_CHECK_EXECUTABLE")
endif()

file(MAKE_DIRECTORY ${WORK_DIR})
set(console ${WORK_DIR}/console.txt)
file(REMOVE ${console})
string(REPLACE "|" ";" frame_files "${FRAME_FILES}")
string(REPLACE "|" ";" golden_frames "${GOLDEN_FRAMES}")
if(frame_files)
  list(TRANSFORM frame_files PREPEND ${WORK_DIR}/)
  # A frame left by an earlier run must not pass for this run's.
  file(REMOVE ${frame_files})
endif()

string(REPLACE "|" ";" options "${OPTIONS}")
set(semihosting "enable=on,target=native,chardev=console,arg=tempix_firmware")
foreach(word IN LISTS options)
  string(REPLACE "," ",," word "${word}")
  string(APPEND semihosting ",arg=${word}")
endforeach()

# sleep=off: while the core waits for an interrupt, time skips to it.
execute_process(
  COMMAND ${QEMU} -M mps2-an500 -nographic -monitor none
          -chardev file,id=console,path=${console}
          -semihosting-config ${semihosting}
          -icount shift=${ICOUNT_SHIFT},sleep=off
          -kernel ${IMAGE}
  INPUT_FILE /dev/null
  OUTPUT_VARIABLE out ERROR_VARIABLE err
  RESULT_VARIABLE status
  TIMEOUT 50)

# The firmware ends its lines with CR LF for terminals; the simulator's
# console file keeps the LF only, and so does the comparison.
function(read_console file result)
  set(text "")
  if(EXISTS ${file})
    file(READ ${file} text)
  endif()
  string(REPLACE "\r" "" text "${text}")
  set(${result} "${text}" PARENT_SCOPE)
endfunction()

read_console(${console} text)

set(failed "")
if(NOT "${status}" STREQUAL "${EXPECTED_STATUS}")
  string(APPEND failed "exit status ${status}, expected ${EXPECTED_STATUS}\n")
endif()
if(NOT "${err}${out}" STREQUAL "")
  string(APPEND failed "the emulator printed:\n${out}${err}\n")
endif()

# The lines that tell the two machines apart: addresses in the board's
# memory map, and what built the program.
function(without_machine_lines input result)
  set(labels "MemoryPool address|Framebuffer address|Doublebuffer address|Toolchain|[^ \n]*-Compiler version|Build date and time")
  string(REGEX REPLACE "(^|\n)(${labels})( +)[^\n]*" "\\1\\2\\3<machine>"
         text "${input}")
  set(${result} "${text}" PARENT_SCOPE)
endfunction()

if(DEFINED EXPECTED_CONSOLE)
  set(expected_file ${EXPECTED_CONSOLE})
  read_console(${EXPECTED_CONSOLE} expected)
elseif(DEFINED EXPECTED_LINE)
  set(expected_file ${WORK_DIR}/expected.txt)
  set(expected "${EXPECTED_LINE}\n")
  file(WRITE ${expected_file} "${expected}")
elseif(DEFINED SIM)
  set(expected_file ${WORK_DIR}/sim_console.txt)
  file(REMOVE ${expected_file})
  execute_process(
    COMMAND ${SIM} --headless ${options} --console ${expected_file}
    RESULT_VARIABLE sim_status ERROR_VARIABLE sim_err
    TIMEOUT 50)
  if(NOT sim_status EQUAL 0)
    message(FATAL_ERROR "${SIM} ended with ${sim_status}: ${sim_err}")
  endif()
  read_console(${expected_file} expected)
  without_machine_lines("${expected}" expected)
  without_machine_lines("${text}" text)
  file(WRITE ${WORK_DIR}/sim_compared.txt "${expected}")
  file(WRITE ${WORK_DIR}/mps2_compared.txt "${text}")
  set(expected_file ${WORK_DIR}/sim_compared.txt)
  set(console ${WORK_DIR}/mps2_compared.txt)
endif()

if(NOT "${text}" STREQUAL "${expected}")
  execute_process(COMMAND diff -u ${expected_file} ${console}
                  OUTPUT_VARIABLE difference)
  string(APPEND failed "console differs from ${expected_file}:\n${difference}")
endif()

if(DEFINED FRAME_CHECK)
  foreach(frame golden IN ZIP_LISTS frame_files golden_frames)
    if(NOT EXISTS ${frame})
      string(APPEND failed "the image wrote no ${frame}\n")
      continue()
    endif()
    execute_process(COMMAND ${FRAME_CHECK} ${frame} ${golden}
                    OUTPUT_VARIABLE difference ERROR_VARIABLE difference
                    RESULT_VARIABLE check_status)
    if(NOT check_status EQUAL 0)
      string(APPEND failed "${difference}")
    endif()
  endforeach()
endif()

if(failed)
  message(FATAL_ERROR "${IMAGE}:\n${failed}")
endif()
