# The issue list view against Debian's Redmine (testing::real_redmine) under
# the shared test host. One ctest entry: the server starts once per run.
add_executable(olvesk_redmine_test tests/olvesk_redmine_test.cpp)
korvath_warnings(olvesk_redmine_test)
target_link_libraries(olvesk_redmine_test PRIVATE Brennic olvesk_engine testing::real_redmine SQLite::SQLite3
  Qt6::Widgets korvath_test_main GTest::gtest)
target_include_directories(olvesk_redmine_test PRIVATE ${PROJECT_SOURCE_DIR}/plugins/users/tests
  ${PROJECT_SOURCE_DIR}/testing/support)
target_compile_definitions(olvesk_redmine_test PRIVATE KV_OLVESK_PLUGIN="${KORVATH_STAGE_DIR}/PlugIn/Olvesk.so"
  KV_REDMINE_TEMPLATE_DIR="${CMAKE_BINARY_DIR}/redmine-templates")
add_dependencies(olvesk_redmine_test Olvesk)
if(KORVATH_SANITIZE)
  target_compile_options(olvesk_redmine_test PRIVATE -fno-sanitize=vptr)
endif()
add_test(NAME olvesk_redmine_test COMMAND olvesk_redmine_test)
set_tests_properties(olvesk_redmine_test PROPERTIES LABELS "plugins;redmine" TIMEOUT 900
  ENVIRONMENT QT_QPA_PLATFORM=offscreen)
