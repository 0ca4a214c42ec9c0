# Two scripted runs of the same build must end in the same state and leave the same named save, byte for
# byte.
# Called as: cmake -DFIRST=<folder> -DSECOND=<folder> -P CompareScriptedRuns.cmake
foreach(folder ${FIRST} ${SECOND})
    if(NOT EXISTS ${folder}/record.txt)
        message(FATAL_ERROR "the scripted run in ${folder} left no record")
    endif()
endforeach()
file(STRINGS ${FIRST}/record.txt first_hash REGEX "^final state hash ")
file(STRINGS ${SECOND}/record.txt second_hash REGEX "^final state hash ")
if(NOT first_hash STREQUAL second_hash OR first_hash STREQUAL "")
    message(FATAL_ERROR "the two runs ended in different states: '${first_hash}' and '${second_hash}'")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${FIRST}/named-save.tavrosave
                        ${SECOND}/named-save.tavrosave RESULT_VARIABLE different)
if(NOT different STREQUAL "0")
    message(FATAL_ERROR "the two runs' named saves differ")
endif()
message(STATUS "both scripted runs: ${first_hash}")
