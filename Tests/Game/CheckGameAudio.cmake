# Runs the game under a virtual X server with its audio written to a file instead of a sound card, then
# checks that the last second of the file is not silence: after a few hundred frames of the default
# campaign nothing but the exploration music and the ambience beds is playing.
#   cmake -DXVFB_RUN=... -DGAME=... -DCAPTURE=... -DSAVES=... -P CheckGameAudio.cmake
get_filename_component(folder ${CAPTURE} DIRECTORY)
file(MAKE_DIRECTORY ${folder})
file(REMOVE ${CAPTURE})
execute_process(COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x720x24" ${GAME} TavroCloseAfterFrames=300
                        TavroAudioCapture=${CAPTURE} TavroSaveDirectory=${SAVES}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "The game exited with ${status}.")
endif()
if(NOT EXISTS ${CAPTURE})
  message(FATAL_ERROR "The game wrote no audio to ${CAPTURE}.")
endif()
file(SIZE ${CAPTURE} bytes)
# 44 bytes of header, then 16-bit stereo at 48 kHz: a second is 192000 bytes.
if(bytes LESS 192044)
  message(FATAL_ERROR "The game wrote less than a second of audio (${bytes} bytes).")
endif()
math(EXPR offset "${bytes} - 192000")
file(READ ${CAPTURE} tail OFFSET ${offset} LIMIT 192000 HEX)
string(REGEX REPLACE "0" "" loud "${tail}")
string(LENGTH "${loud}" nonzero)
# A silent second is all zero digits; music and beds leave most samples far from zero.
if(nonzero LESS 100000)
  message(FATAL_ERROR "The last second of the game's audio is (nearly) silent: ${nonzero} nonzero digits.")
endif()
message(STATUS "The game's last second of audio holds ${nonzero} nonzero hex digits of 384000.")
