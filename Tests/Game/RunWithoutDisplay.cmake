# Runs the game with the given DISPLAY (none when empty) and no video driver chosen: it must stop with a
# failure and say that no display was found, instead of running unseen on SDL's off-screen driver.
# Called as: cmake -DGAME=<binary> -DDISPLAY_VALUE=<value or empty> -DSAVES=<folder> -P RunWithoutDisplay.cmake
set(environment --unset=SDL_VIDEODRIVER --unset=WAYLAND_DISPLAY)
if(DISPLAY_VALUE STREQUAL "")
    list(APPEND environment --unset=DISPLAY)
else()
    list(APPEND environment "DISPLAY=${DISPLAY_VALUE}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env ${environment} ${GAME} TavroSaveDirectory=${SAVES}
                RESULT_VARIABLE result ERROR_VARIABLE errors OUTPUT_QUIET TIMEOUT 20)
if(result STREQUAL "0" OR NOT result MATCHES "^[0-9]+$")
    message(FATAL_ERROR "expected a failing exit without a display, got '${result}'; stderr: ${errors}")
endif()
if(NOT errors MATCHES "No display was found")
    message(FATAL_ERROR "expected the no-display sentence on stderr, got: ${errors}")
endif()
