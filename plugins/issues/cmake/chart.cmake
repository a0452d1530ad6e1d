# The issue chart, the weekly report and the project edit dialog: the week
# on the engine, the chart and the export on the staged plug-in's view, and
# the dialog compiled into its test (a view base answers its keyword texts).
find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
find_package(SQLite3 REQUIRED)
find_package(CURL REQUIRED)

# A test of the staged plug-in's view (the engine linked for its rules).
function(olvesk_chart_view_test name source)
  korvath_add_test(NAME ${name} LABEL plugins SOURCES ${source}
    LIBS Brennic olvesk_engine testing::webapi testing::redmine SQLite::SQLite3 CURL::libcurl Qt6::Widgets)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/plugins/users/tests
    ${PROJECT_SOURCE_DIR}/testing/support)
  target_compile_definitions(${name} PRIVATE KV_OLVESK_PLUGIN="${KORVATH_STAGE_DIR}/PlugIn/Olvesk.so")
  add_dependencies(${name} Olvesk)
  if(KORVATH_SANITIZE)
    target_compile_options(${name} PRIVATE -fno-sanitize=vptr)
  endif()
endfunction()

olvesk_chart_view_test(olvesk_weekly_tests tests/olvesk_weekly_test.cpp)
olvesk_chart_view_test(olvesk_chart_tests tests/olvesk_chart_test.cpp)

korvath_add_test(NAME olvesk_project_dlg_tests LABEL plugins
  SOURCES tests/olvesk_project_dlg_test.cpp add_edit_project.cpp
  LIBS Brennic testing::webapi Qt6::Widgets Qt6::Test)
target_include_directories(olvesk_project_dlg_tests PRIVATE ${PROJECT_SOURCE_DIR}/plugins/users/tests
  ${PROJECT_SOURCE_DIR}/testing/support)
if(KORVATH_SANITIZE)
  target_compile_options(olvesk_project_dlg_tests PRIVATE -fno-sanitize=vptr)
endif()
