# The registration dialog's menu tree: its rows, loading and saving the tree,
# the edit rules, reordering, the XML menu file, the version resource text and
# the source-generation request (sent to the control program's stand-in, a
# second process).
kv_authoring_test(NAME authoring_menurows_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/add_menu_rows_test.cpp)
if(TARGET halvern)
  target_include_directories(authoring_menurows_tests PRIVATE ${PROJECT_SOURCE_DIR}/testing/halvern)
  target_compile_definitions(authoring_menurows_tests PRIVATE KV_HALVERN_EXE="$<TARGET_FILE:halvern>")
  add_dependencies(authoring_menurows_tests halvern)
endif()
