# The issue report workbook: every layout read back through python3 (openpyxl, xlrd).
find_package(SQLite3 REQUIRED)
korvath_add_test(NAME issue_report_tests LABEL reports
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/issue_report_test.cpp
  LIBS Brennic SQLite::SQLite3)

# An issue report of 500 issues into .xlsx and .xls (built, not run by ctest).
if(KORVATH_BENCHMARKS)
  find_package(benchmark REQUIRED)
  add_executable(issue_report_bench ${CMAKE_CURRENT_LIST_DIR}/bench/issue_report_bench.cpp)
  korvath_warnings(issue_report_bench)
  target_link_libraries(issue_report_bench PRIVATE Brennic SQLite::SQLite3 benchmark::benchmark)
endif()
