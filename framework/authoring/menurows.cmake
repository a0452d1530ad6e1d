# The registration dialog's menu tree: its rows, loading and saving the tree,
# the edit rules, reordering, the XML menu file, the version resource text and
# the source-generation request.
kv_authoring_test(NAME authoring_menurows_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/menurows_test.cpp)
