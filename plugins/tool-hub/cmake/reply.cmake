# The simulator's schedule, reply server and send thread: the engine's pure
# functions, and the reply server end to end on a pty pair through the view.
korvath_add_test(NAME reply_engine_tests LABEL plugins SOURCES tests/reply_engine_test.cpp
  LIBS siltra_engine Brennic)
siltra_add_view_test(NAME reply_server_tests SOURCES tests/reply_server_test.cpp)
target_include_directories(reply_server_tests PRIVATE ${PROJECT_SOURCE_DIR}/testing/support)

# Reply latency: a request over the pty to the running reply server and back.
if(NOT DEFINED KORVATH_BENCHMARKS OR KORVATH_BENCHMARKS)
  find_package(benchmark REQUIRED)
  add_executable(reply_latency_bench bench/reply_latency_bench.cpp)
  korvath_warnings(reply_latency_bench)
  target_include_directories(reply_latency_bench PRIVATE ${PROJECT_SOURCE_DIR}/testing/support)
  target_link_libraries(reply_latency_bench PRIVATE siltra_views logcat_grid siltra_engine Brennic Qt6::Widgets
    benchmark::benchmark)
  if(KORVATH_SANITIZE)
    target_compile_options(reply_latency_bench PRIVATE -fno-sanitize=vptr)
  endif()
endif()

# Received frames against a rule table: the match and the reply frame.
korvath_add_fuzzer(NAME fuzz_reply_frame SOURCES tests/fuzz_reply_frame.cpp LIBS siltra_engine Brennic)
