# The grid and list editing commands of the column-definition dialog, and the
# opening and saving benchmarks of the dialog's core.
kv_authoring_test(NAME authoring_cmds_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/cmds_delete_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/cmds_numbers_test.cpp ${CMAKE_CURRENT_LIST_DIR}/tests/cmds_field_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/cmds_dialog_test.cpp)
