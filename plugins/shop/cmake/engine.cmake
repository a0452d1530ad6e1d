# The shop list engine: the upload and deletion source, the tests against the
# web-API stand-in, the reply fuzz target and the search benchmark.
target_sources(orlesk_engine PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/shop_list_save.cpp)

korvath_add_test(NAME orlesk_list_tests LABEL plugins
  SOURCES tests/shop_list_fetch_test.cpp tests/shop_list_save_test.cpp
  LIBS orlesk_engine testing::webapi Qt6::Widgets)
target_include_directories(orlesk_list_tests PRIVATE ${PROJECT_SOURCE_DIR}/testing/support)

korvath_add_fuzzer(NAME fuzz_shop_list_reply SOURCES tests/shop_list_fuzz_reply.cpp LIBS orlesk_engine)

if(NOT DEFINED KORVATH_BENCHMARKS OR KORVATH_BENCHMARKS)
  find_package(benchmark REQUIRED)
  add_executable(orlesk_search_bench bench/shop_search_bench.cpp)
  korvath_warnings(orlesk_search_bench)
  target_link_libraries(orlesk_search_bench PRIVATE orlesk_engine benchmark::benchmark)
endif()
