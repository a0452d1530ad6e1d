# The item edit dialog and its content pane. The pane's source is compiled
# into its test; the dialog is the plug-in's own, reached through the view
# made under the host against the Redmine stand-in.
find_package(Qt6 REQUIRED COMPONENTS Test)

korvath_add_test(NAME olvesk_pane_tests LABEL plugins SOURCES tests/olvesk_pane_test.cpp html_edit_wnd.cpp
  LIBS Brennic Qt6::Widgets Qt6::Test)
target_include_directories(olvesk_pane_tests PRIVATE ${PROJECT_SOURCE_DIR}/testing/halvern
  ${PROJECT_SOURCE_DIR}/testing/support)
if(TARGET halvern)
  target_compile_definitions(olvesk_pane_tests PRIVATE KV_HALVERN_EXE="$<TARGET_FILE:halvern>")
  add_dependencies(olvesk_pane_tests halvern)
endif()

korvath_add_test(NAME olvesk_dialog_tests LABEL plugins SOURCES tests/olvesk_dialog_test.cpp
  LIBS Brennic olvesk_engine testing::webapi testing::redmine Qt6::Widgets Qt6::Test)
target_include_directories(olvesk_dialog_tests PRIVATE ${PROJECT_SOURCE_DIR}/plugins/users/tests
  ${PROJECT_SOURCE_DIR}/testing/support)
target_compile_definitions(olvesk_dialog_tests PRIVATE KV_OLVESK_PLUGIN="${KORVATH_STAGE_DIR}/PlugIn/Olvesk.so")
add_dependencies(olvesk_dialog_tests Olvesk)
if(KORVATH_SANITIZE)
  target_compile_options(olvesk_dialog_tests PRIVATE -fno-sanitize=vptr)
endif()
