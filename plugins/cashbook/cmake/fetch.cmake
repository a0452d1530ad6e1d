# Exact money and the money-list fetch: the request form, the reply read into
# money rows, summary groups and tax brackets, against the web-API stand-in.
korvath_add_test(NAME money_fetch_tests LABEL plugins SOURCES tests/money_fetch_test.cpp
  LIBS quordel_engine testing::webapi Qt6::Widgets)
target_include_directories(money_fetch_tests PRIVATE ${PROJECT_SOURCE_DIR}/testing/support)
korvath_add_fuzzer(NAME fuzz_money_reply SOURCES tests/fuzz_money_reply.cpp LIBS quordel_engine)

# A 10,000-item reply read into the money list with its totals and footer
# rows, beside TinyXML alone parsing the same bytes.
if(NOT DEFINED KORVATH_BENCHMARKS OR KORVATH_BENCHMARKS)
  find_package(benchmark REQUIRED)
  add_executable(quordel_money_list_bench bench/money_list_bench.cpp)
  korvath_warnings(quordel_money_list_bench)
  target_include_directories(quordel_money_list_bench PRIVATE ${KV_TINYXML_INCLUDE})
  target_link_libraries(quordel_money_list_bench PRIVATE quordel_engine testing::webapi benchmark::benchmark
    Qt6::Widgets ${KV_TINYXML_LIB})
endif()
