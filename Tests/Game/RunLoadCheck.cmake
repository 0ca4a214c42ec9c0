# Runs the game's window load check under a virtual X server in a save folder of its own, emptied first:
# a campaign saved, loaded back through the saved-games page and a second load cancelled. The studio
# intro, which takes every key while it plays, stays out.
# Called as: cmake -DXVFB_RUN=<xvfb-run> -DGAME=<binary> -DSAVES=<folder> -P RunLoadCheck.cmake
file(REMOVE_RECURSE ${SAVES})
file(MAKE_DIRECTORY ${SAVES})
execute_process(COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x720x24" ${GAME} TavroLoadCheck NoStudioIntro
                        "TavroSaveDirectory=${SAVES}"
                RESULT_VARIABLE result ERROR_VARIABLE errors OUTPUT_QUIET TIMEOUT 300)
if(NOT result STREQUAL "0")
    message(FATAL_ERROR "the window load check exited with '${result}'; stderr: ${errors}")
endif()
if(NOT errors MATCHES "Window load check passed")
    message(FATAL_ERROR "the window load check did not report its pass; stderr: ${errors}")
endif()
