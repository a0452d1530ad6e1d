# The registration dialog's document table of contents and word table: loading
# pages of contents as a tree and saving them, the word rows, loading,
# searching, saving and the edit rules of the word table.
kv_authoring_test(NAME authoring_add_words_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/add_doc_toc_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/add_words_test.cpp LIBS testing::webapi)
