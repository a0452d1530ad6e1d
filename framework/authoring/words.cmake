# The words dictionary and the error-code list of the column-definition dialog,
# with the readers of strings files and source constants.
kv_authoring_test(NAME authoring_words_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/words_records_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/words_readers_test.cpp ${CMAKE_CURRENT_LIST_DIR}/tests/words_dictionary_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/words_codes_test.cpp LIBS testing::webapi)
korvath_add_fuzzer(NAME fuzz_words_strings_xml SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/fuzz_words_strings_xml.cpp
  LIBS Brennic)
korvath_add_fuzzer(NAME fuzz_words_source_codes SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/fuzz_words_source_codes.cpp
  LIBS Brennic)
