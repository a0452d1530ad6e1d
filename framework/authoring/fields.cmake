# The column-definition rows and the field definitions of a module in the
# settings database.
kv_authoring_test(NAME authoring_fields_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/fields_records_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/fields_setup_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/fields_db_test.cpp)
korvath_add_fuzzer(NAME fuzz_coldef_statement SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/fuzz_coldef_statement.cpp
  LIBS Brennic)
