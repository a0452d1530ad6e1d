# The playback of simulation logs and the conversion of serial-monitor text
# into the playback workbook: the window-free reader, stepper and converter
# in the engine, the simulator's playback and conversion commands in the views.
target_sources(siltra_engine PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/sim_log_reader.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/sim_playback.cpp ${CMAKE_CURRENT_SOURCE_DIR}/comm_log_convert.cpp)

korvath_add_test(NAME playback_engine_tests LABEL plugins SOURCES tests/playback_reader_test.cpp
  tests/playback_stepper_test.cpp tests/playback_convert_test.cpp LIBS siltra_engine Brennic)
korvath_add_fuzzer(NAME fuzz_sim_log SOURCES tests/fuzz_sim_log.cpp LIBS siltra_engine Brennic)
korvath_add_fuzzer(NAME fuzz_comm_log SOURCES tests/fuzz_comm_log.cpp LIBS siltra_engine Brennic)

# The simulator's playback start, skip and conversion commands under the hub fixture.
siltra_add_view_test(NAME playback_view_tests SOURCES tests/playback_view_test.cpp)
# The playback end to end on a pty pair.
siltra_add_view_test(NAME playback_pty_tests SOURCES tests/playback_pty_test.cpp)
target_include_directories(playback_pty_tests PRIVATE ${PROJECT_SOURCE_DIR}/testing/support)
