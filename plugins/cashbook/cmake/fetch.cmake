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

# The view's side under the host: filter values, picker dates, list dispatch.
korvath_add_test(NAME money_fetch_view_tests LABEL plugins SOURCES tests/money_fetch_view_test.cpp
  LIBS Brennic testing::webapi Qt6::Widgets)
target_include_directories(money_fetch_view_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/plugins/users/tests
  ${PROJECT_SOURCE_DIR}/testing/support)
target_compile_definitions(money_fetch_view_tests PRIVATE KV_QUORDEL_PLUGIN="${KORVATH_STAGE_DIR}/PlugIn/Quordel.so")
add_dependencies(money_fetch_view_tests Quordel)
if(KORVATH_SANITIZE)
  target_compile_options(money_fetch_view_tests PRIVATE -fno-sanitize=vptr)
endif()
