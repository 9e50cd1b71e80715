# Runs the game headless on a fresh data folder DATA, once for each script of STEPS (a list),
# and includes each CMake file of STEPS between the starts (it sees DATA, the data folder).
# A script's first line "# fake-time UNIX" starts its clock there (default 1798675200); a line
# "# fake-local HH:MM" sets the local time of day (default 12:00, broad daylight).
# Every run uses the same seed and frame time; the first failing run fails the whole.
file(REMOVE_RECURSE "${DATA}")
file(MAKE_DIRECTORY "${DATA}")
set(scene_list ${SCENE_ARGS})
foreach(step IN LISTS STEPS)
  if(step MATCHES "\\.cmake$")
    include("${step}")
    continue()
  endif()
  set(fake_time 1798675200)
  file(STRINGS "${step}" first LIMIT_COUNT 1)
  if(first MATCHES "^# fake-time ([0-9]+)")
    set(fake_time ${CMAKE_MATCH_1})
  endif()
  set(fake_local 12:00)
  file(STRINGS "${step}" local_line REGEX "^# fake-local [0-9][0-9]:[0-9][0-9]$" LIMIT_COUNT 1)
  if(local_line MATCHES "^# fake-local ([0-9][0-9]:[0-9][0-9])")
    set(fake_local ${CMAKE_MATCH_1})
  endif()
  execute_process(COMMAND "${GAME}" --headless ${scene_list} --data-dir "${DATA}" --script "${step}"
                          --fixed-delta 0.016666667 --seed 1 --fake-time ${fake_time} --fake-local ${fake_local}
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${step} ended with ${rc}")
  endif()
endforeach()
