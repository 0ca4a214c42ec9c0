# Plays the scripted game under a virtual X server RUNS times (1 or 2), each in an output folder of its own
# emptied first, with its audio written through the disk driver's capture; with two runs, both must end in
# the same state hash and leave the same named save, byte for byte.
# Called as: cmake -DXVFB_RUN=<xvfb-run> -DGAME=<ScriptedGame> -DOUTPUT=<folder> -DRUNS=<1|2> [-DSWITCHES=<more>]
#            -P RunScriptedGame.cmake
foreach(run RANGE 1 ${RUNS})
    set(folder ${OUTPUT}/run-${run})
    file(REMOVE_RECURSE ${folder})
    file(MAKE_DIRECTORY ${folder}/Saves ${folder}/Home)
    # The settings and default saves of the run stay in its folder, away from the player's own.
    set(ENV{XDG_DATA_HOME} ${folder}/Home)
    execute_process(COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x720x24" ${GAME} ScriptedOutput=${folder}
                            TavroSaveDirectory=${folder}/Saves TavroAudioCapture=${folder}/audio.wav ${SWITCHES}
                    RESULT_VARIABLE result ERROR_VARIABLE errors OUTPUT_QUIET TIMEOUT 600)
    file(WRITE ${folder}/stderr.txt "${errors}")
    if(NOT result STREQUAL "0")
        message(FATAL_ERROR "scripted run ${run} exited with '${result}'; stderr: ${errors}")
    endif()
    file(STRINGS ${folder}/record.txt hash_line REGEX "^final state hash ")
    set(hash_${run} "${hash_line}")
    message(STATUS "scripted run ${run}: ${hash_line}")
endforeach()
if(RUNS GREATER 1)
    if(NOT hash_1 STREQUAL hash_2)
        message(FATAL_ERROR "the two runs ended in different states: '${hash_1}' and '${hash_2}'")
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT}/run-1/named-save.tavrosave
                            ${OUTPUT}/run-2/named-save.tavrosave RESULT_VARIABLE different)
    if(NOT different STREQUAL "0")
        message(FATAL_ERROR "the two runs' named saves differ")
    endif()
endif()
