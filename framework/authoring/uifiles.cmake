# The UI position files of a generated project, and the exports and imports of
# the error-code list and the words dictionary.
kv_authoring_test(NAME authoring_uifiles_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/uifiles_ui_pos_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/uifiles_export_test.cpp ${CMAKE_CURRENT_LIST_DIR}/tests/uifiles_import_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/uifiles_commands_test.cpp)
# The tests call the writers declared beside their sources.
target_include_directories(authoring_uifiles_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR})
