# The issue report workbook: every layout read back through python3 (openpyxl, xlrd).
find_package(SQLite3 REQUIRED)
korvath_add_test(NAME issue_report_tests LABEL reports
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/issue_report_test.cpp
  LIBS Brennic SQLite::SQLite3)
