# Runs the layer check and fails unless it reports exactly the breaches listed in EXPECTED, exiting 1 when
# there are some and 0 when there are none. Paths are compared as they stand below STRIP.
#
#   cmake -DEXPECTED=<file> [-DSTRIP=<folder>] -P ExpectLayerCheck.cmake -- <LayerCheck> <arguments>...
set(command)
set(after_separator FALSE)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE ${last})
  if(after_separator)
    list(APPEND command "${CMAKE_ARGV${i}}")
  elseif(CMAKE_ARGV${i} STREQUAL "--")
    set(after_separator TRUE)
  endif()
endforeach()

execute_process(COMMAND ${command} OUTPUT_VARIABLE reported ERROR_VARIABLE errors RESULT_VARIABLE result)
if(STRIP)
  string(REPLACE "${STRIP}/" "" reported "${reported}")
endif()
file(READ ${EXPECTED} expected)
if(expected STREQUAL "")
  set(expected_result 0)
else()
  set(expected_result 1)
endif()
if(NOT reported STREQUAL expected OR NOT result STREQUAL expected_result)
  message("reported:\n${reported}${errors}expected:\n${expected}")
  message(FATAL_ERROR "the layer check's report or its exit code ${result} (expected ${expected_result}) "
                      "is not the expected one")
endif()
