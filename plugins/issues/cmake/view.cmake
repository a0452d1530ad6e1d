# The issue list view: the module table through the loader, and the view
# made under the host against the Redmine stand-in.
korvath_add_test(NAME olvesk_module_tests LABEL plugins SOURCES tests/olvesk_modules_test.cpp
  LIBS Brennic Qt6::Widgets)
target_include_directories(olvesk_module_tests PRIVATE ${PROJECT_SOURCE_DIR}/testing/support)
target_compile_definitions(olvesk_module_tests PRIVATE KV_OLVESK_PLUGIN="${KORVATH_STAGE_DIR}/PlugIn/Olvesk.so")
add_dependencies(olvesk_module_tests Olvesk)

find_package(Qt6 REQUIRED COMPONENTS Test)
korvath_add_test(NAME olvesk_view_tests LABEL plugins SOURCES tests/olvesk_view_test.cpp issue_records.cpp
  LIBS Brennic olvesk_engine testing::webapi testing::redmine Qt6::Widgets Qt6::Test)
target_include_directories(olvesk_view_tests PRIVATE ${PROJECT_SOURCE_DIR}/plugins/users/tests
  ${PROJECT_SOURCE_DIR}/testing/support)
target_compile_definitions(olvesk_view_tests PRIVATE KV_OLVESK_PLUGIN="${KORVATH_STAGE_DIR}/PlugIn/Olvesk.so")
add_dependencies(olvesk_view_tests Olvesk)
if(KORVATH_SANITIZE)
  target_compile_options(olvesk_view_tests PRIVATE -fno-sanitize=vptr)
endif()
