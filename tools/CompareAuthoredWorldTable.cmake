# Runs the authoring tool again and fails unless its output equals the table the build compiled, byte for byte.
execute_process(COMMAND ${TOOL} ${OUTPUT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "AuthoredWorldTool failed with ${result}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT} ${COMPILED} RESULT_VARIABLE different)
if(NOT different EQUAL 0)
  message(FATAL_ERROR "${COMPILED}, the table the build compiled, differs from a fresh run of AuthoredWorldTool")
endif()
