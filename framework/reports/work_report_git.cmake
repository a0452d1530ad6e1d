# The Git work report: fixture repositories made with the real git client in
# the test, workbooks read back with python3-openpyxl.
korvath_add_test(NAME work_report_git_tests LABEL reports
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/work_report_git_test.cpp
  LIBS Brennic)
target_include_directories(work_report_git_tests PRIVATE ${PROJECT_SOURCE_DIR}/testing/support)
korvath_add_fuzzer(NAME fuzz_work_git_log SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/fuzz_work_git_log.cpp LIBS Brennic)
