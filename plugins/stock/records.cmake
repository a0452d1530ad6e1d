# The rows of the stock view's lists (all-stocks grid, holdings, split-account
# and order lists, investor trades): static library talvoro_records, linked
# into the plug-in and into its tests.
add_library(talvoro_records STATIC records/stock_list_records.cpp records/stock_grid_values.cpp
  records/filtered_stock_record.cpp records/cafe_records.cpp records/eq_analyze_record.cpp)
korvath_warnings(talvoro_records)
target_include_directories(talvoro_records PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/records)
target_link_libraries(talvoro_records PUBLIC Brennic Varnock)
target_compile_options(talvoro_records PRIVATE -fvisibility=hidden -fvisibility-inlines-hidden)
set_target_properties(talvoro_records PROPERTIES POSITION_INDEPENDENT_CODE ON)

# Every cell of the three rows, their formats, colours and buttons, the
# predictions, the grid values of a stock record, the row readers, and the
# filtered stock rows with their shared list helpers.
korvath_add_test(NAME talvoro_record_tests LABEL stock
  SOURCES records/tests/stock_list_records_test.cpp records/tests/stock_grid_values_test.cpp
    records/tests/filtered_stock_record_test.cpp records/tests/cafe_records_test.cpp
    records/tests/eq_analyze_record_test.cpp
  LIBS talvoro_records Qt6::Widgets)

# Building the rows of a full grid fill and of a holdings list.
if(NOT DEFINED KORVATH_BENCHMARKS OR KORVATH_BENCHMARKS)
  find_package(benchmark REQUIRED)
  add_executable(talvoro_rows_bench records/bench/stock_rows_bench.cpp)
  korvath_warnings(talvoro_rows_bench)
  target_link_libraries(talvoro_rows_bench PRIVATE talvoro_records benchmark::benchmark)
endif()
