# The chip SDK's drivers in place of the stand-in: TEMPIX_RT1052_SDK is the
# SDK's folder, TEMPIX_RT1052_BOARD the folder of the board files (board.c,
# clock_config.c, pin_mux.c) of an example for this board that sets up the
# LCD, the touch controller's I2C and the SDRAM pins. The SDK's folders
# differ between its releases, so each file is looked up by its name.
# Not tried in this project's builds, which have no SDK.
set(TEMPIX_RT1052_BOARD "" CACHE PATH
    "Folder of the board files (board.c, clock_config.c, pin_mux.c)")
if(NOT TEMPIX_RT1052_BOARD)
  message(FATAL_ERROR "TEMPIX_RT1052_SDK is set: TEMPIX_RT1052_BOARD must name "
                      "the folder of board.c, clock_config.c and pin_mux.c")
endif()

set(sdk_sources
  system_MIMXRT1052.c fsl_clock.c fsl_common.c fsl_gpio.c fsl_lpi2c.c
  fsl_elcdif.c fsl_pxp.c fsl_snvs_hp.c fsl_lpuart.c fsl_debug_console.c
  fsl_str.c fsl_ft5406_rt.c)
set(sdk_headers fsl_device_registers.h core_cm7.h)
set(sdk_files)
set(sdk_includes)
foreach(name ${sdk_sources} ${sdk_headers})
  file(GLOB_RECURSE found LIST_DIRECTORIES false ${TEMPIX_RT1052_SDK}/*/${name})
  if(NOT found)
    message(FATAL_ERROR "TEMPIX_RT1052_SDK: no ${name} under ${TEMPIX_RT1052_SDK}")
  endif()
  list(GET found 0 file)
  get_filename_component(folder ${file} DIRECTORY)
  list(APPEND sdk_includes ${folder})
  if(name MATCHES "\\.c$")
    list(APPEND sdk_files ${file})
  endif()
endforeach()
foreach(name board.c clock_config.c pin_mux.c)
  if(NOT EXISTS ${TEMPIX_RT1052_BOARD}/${name})
    message(FATAL_ERROR "TEMPIX_RT1052_BOARD: no ${name} in ${TEMPIX_RT1052_BOARD}")
  endif()
  list(APPEND sdk_files ${TEMPIX_RT1052_BOARD}/${name})
endforeach()
list(APPEND sdk_includes ${TEMPIX_RT1052_BOARD})
list(REMOVE_DUPLICATES sdk_includes)

enable_language(C)
# The board layer's one SDK header now includes the vendor's.
set_property(TARGET board_sdk PROPERTY INTERFACE_INCLUDE_DIRECTORIES
             ${CMAKE_CURRENT_SOURCE_DIR}/sdk ${sdk_includes})
set_property(TARGET board_sdk PROPERTY INTERFACE_COMPILE_DEFINITIONS
             CPU_MIMXRT1052DVL6B)

add_library(soc_rt1052 OBJECT sdk/sdk_glue.cpp ${sdk_files})
target_link_libraries(soc_rt1052 PUBLIC board_rt1052)
# The vendor's sources keep their own warnings.
set_source_files_properties(${sdk_files} PROPERTIES COMPILE_OPTIONS -w)
