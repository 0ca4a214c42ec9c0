# Plays the scripted game once under a virtual X server, in an output folder of its own emptied first, with
# its audio written through the disk driver's capture. CompareScriptedRuns.cmake then holds two such runs
# to the same final state and the same named save.
# Called as: cmake -DXVFB_RUN=<xvfb-run> -DGAME=<ScriptedGame> -DFOLDER=<folder> [-DSWITCHES=<more>]
#            -P RunScriptedGame.cmake
file(REMOVE_RECURSE ${FOLDER})
file(MAKE_DIRECTORY ${FOLDER}/Saves ${FOLDER}/Home)
# The settings and default saves of the run stay in its folder, away from the player's own.
set(ENV{XDG_DATA_HOME} ${FOLDER}/Home)
execute_process(COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x720x24" ${GAME} ScriptedOutput=${FOLDER}
                        TavroSaveDirectory=${FOLDER}/Saves TavroAudioCapture=${FOLDER}/audio.wav ${SWITCHES}
                RESULT_VARIABLE result ERROR_VARIABLE errors OUTPUT_QUIET TIMEOUT 600)
file(WRITE ${FOLDER}/stderr.txt "${errors}")
if(NOT result STREQUAL "0")
    message(FATAL_ERROR "the scripted run in ${FOLDER} exited with '${result}'; stderr: ${errors}")
endif()
file(STRINGS ${FOLDER}/record.txt hash_line REGEX "^final state hash ")
message(STATUS "scripted run in ${FOLDER}: ${hash_line}")
