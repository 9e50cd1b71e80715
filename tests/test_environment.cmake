# Read by ctest after the discovered unit tests: their environment, every variable of it.
# The engine tests need no window and no sound device; the game tests also keep away from the
# player's data folder (the save tests make one of their own).
if(engine_tests_TESTS)
  set_tests_properties(${engine_tests_TESTS} PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
endif()
if(game_tests_TESTS)
  set_tests_properties(${game_tests_TESTS} PROPERTIES ENVIRONMENT
                       "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;GLIMMERFIN_DATA_DIR=/dev/null/no-data")
endif()
