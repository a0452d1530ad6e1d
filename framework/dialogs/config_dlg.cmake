# The settings dialog over copies of the staged settings database.
find_package(Qt6 REQUIRED COMPONENTS Core Widgets Test)
find_package(SQLite3 REQUIRED)
korvath_add_test(NAME config_dlg_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/config_dlg_test.cpp
  LIBS Brennic SQLite::SQLite3 Qt6::Core Qt6::Widgets Qt6::Test)
add_dependencies(config_dlg_tests korvath_settings_stage)
