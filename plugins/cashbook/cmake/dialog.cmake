# The entry dialog: its amount rule and the dialog itself, run modally under
# the offscreen platform against the web-API stand-in. The dialog's source is
# compiled into the test (a view base answers its keyword texts).
find_package(Qt6 REQUIRED COMPONENTS Test)
korvath_add_test(NAME data_input_tests LABEL plugins
  SOURCES tests/data_input_dlg_test.cpp data_input_dlg.cpp
  LIBS Brennic quordel_engine testing::webapi Qt6::Widgets Qt6::Test)
target_include_directories(data_input_tests PRIVATE ${PROJECT_SOURCE_DIR}/plugins/users/tests
  ${PROJECT_SOURCE_DIR}/testing/support)
