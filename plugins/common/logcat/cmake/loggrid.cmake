# The threadtime parser on its own (no Qt), the grid under the offscreen
# platform, the parser's fuzz target, its benchmark beside std::regex and
# the grid's batch and filter benchmark.
korvath_add_test(NAME logcat_parse_tests LABEL plugins SOURCES tests/logcat_parse_test.cpp LIBS logcat_parse)

korvath_add_test(NAME logcat_grid_tests LABEL plugins SOURCES tests/logcat_grid_test.cpp
  LIBS logcat_grid Brennic Qt6::Widgets)
if(KORVATH_SANITIZE)
  target_compile_options(logcat_grid_tests PRIVATE -fno-sanitize=vptr)
endif()

korvath_add_fuzzer(NAME fuzz_logcat_line SOURCES tests/fuzz_logcat_line.cpp LIBS logcat_parse)

if(NOT DEFINED KORVATH_BENCHMARKS OR KORVATH_BENCHMARKS)
  find_package(benchmark REQUIRED)
  add_executable(logcat_parse_bench bench/logcat_parse_bench.cpp)
  korvath_warnings(logcat_parse_bench)
  target_link_libraries(logcat_parse_bench PRIVATE logcat_parse benchmark::benchmark)
  add_executable(logcat_grid_bench bench/logcat_grid_bench.cpp)
  korvath_warnings(logcat_grid_bench)
  target_link_libraries(logcat_grid_bench PRIVATE logcat_grid Brennic Qt6::Widgets benchmark::benchmark)
endif()
