# The build worker: packets from schedule rows, the build of one packet over
# real Git and the devenv stand-in, and the command-text parse.
target_sources(siltra_engine PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/build_packets.cpp)

# The build over real Git and the devenv stand-in.
korvath_add_test(NAME siltra_buildworker_run_tests LABEL plugins SOURCES tests/buildworker_run_test.cpp
  LIBS siltra_engine Brennic testing::standins)
target_include_directories(siltra_buildworker_run_tests PRIVATE ${PROJECT_SOURCE_DIR}/testing/support)

# The command-text parse on arbitrary bytes.
korvath_add_fuzzer(NAME fuzz_build_command SOURCES tests/fuzz_build_command.cpp LIBS siltra_engine)

# Packets from schedule rows (the view's side, no window needed).
siltra_add_view_test(NAME siltra_buildworker_packet_tests SOURCES tests/buildworker_packet_test.cpp)

# The worker's job through the view under the test hub.
siltra_add_view_test(NAME siltra_buildworker_view_tests SOURCES tests/buildworker_view_test.cpp
  LIBS testing::standins testing::webapi)
target_include_directories(siltra_buildworker_view_tests PRIVATE ${PROJECT_SOURCE_DIR}/testing/support)
