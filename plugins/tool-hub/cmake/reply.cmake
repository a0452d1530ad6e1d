# The simulator's schedule, reply server and send thread: the engine's pure
# functions, and the reply server end to end on a pty pair through the view.
korvath_add_test(NAME reply_engine_tests LABEL plugins SOURCES tests/reply_engine_test.cpp
  LIBS siltra_engine Brennic)
siltra_add_view_test(NAME reply_server_tests SOURCES tests/reply_server_test.cpp)
target_include_directories(reply_server_tests PRIVATE ${PROJECT_SOURCE_DIR}/testing/support)
