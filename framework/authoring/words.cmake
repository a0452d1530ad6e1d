# The words dictionary and the error-code list of the column-definition dialog,
# with the readers of strings files and source constants.
kv_authoring_test(NAME authoring_words_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/words_records_test.cpp
  LIBS testing::webapi)
