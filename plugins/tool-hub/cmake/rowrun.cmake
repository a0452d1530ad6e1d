# Command rows run by hand: the row's fields, the Android command kinds, the
# argument vectors, the frames, the copied command line and its private
# batch file (engine); the view's row runs and the log panel (views).
target_sources(siltra_engine PRIVATE row_run.cpp)

korvath_add_test(NAME siltra_rowrun_engine_tests LABEL plugins SOURCES tests/rowrun_engine_test.cpp
  LIBS siltra_engine Brennic)
siltra_add_view_test(NAME siltra_rowrun_view_tests SOURCES tests/rowrun_view_test.cpp)
korvath_add_fuzzer(NAME fuzz_rowrun_command SOURCES tests/rowrun_fuzz_command.cpp LIBS siltra_engine Brennic)
