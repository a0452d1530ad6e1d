# The menu tree of the column-definition dialog: its rows, the grid's columns,
# loading and saving the tree and the module list, and the tree in the window.
kv_authoring_test(NAME authoring_menu_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/menu_records_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/menu_tree_test.cpp ${CMAKE_CURRENT_LIST_DIR}/tests/menu_window_test.cpp)
