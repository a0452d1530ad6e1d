# Issue and project tables, issue code maps, score and average maps, tax brackets.
find_package(SQLite3 REQUIRED)
target_link_libraries(Brennic PRIVATE SQLite::SQLite3)
korvath_add_test(NAME issue_tables_tests LABEL reports
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/issue_tables_test.cpp ${CMAKE_CURRENT_LIST_DIR}/tests/issue_codes_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/score_tax_test.cpp
  LIBS Brennic SQLite::SQLite3)
