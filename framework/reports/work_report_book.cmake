# The work report workbook (sheets, styles, row writers) and the attendance converter.
korvath_add_test(NAME work_report_book_tests LABEL reports
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/work_report_book_test.cpp
  LIBS Brennic)
korvath_add_test(NAME attendance_excel_tests LABEL reports
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/attendance_excel_test.cpp
  LIBS Brennic)
