# The three lists' notifications and the web-API project list of the issue
# list view, under the test host with the staged plug-in, the Redmine
# stand-in and the web-API stand-in. The tests build the list rows from the
# plug-in's own row source.
find_package(Qt6 REQUIRED COMPONENTS Test)
target_include_directories(Olvesk PRIVATE ${KV_TINYXML_INCLUDE})
foreach(kv_olists_test olvesk_lists_tests olvesk_weblist_tests)
  string(REPLACE "_tests" "_test" kv_olists_source ${kv_olists_test})
  korvath_add_test(NAME ${kv_olists_test} LABEL plugins SOURCES tests/${kv_olists_source}.cpp issue_records.cpp
    LIBS Brennic olvesk_engine testing::webapi testing::redmine Qt6::Widgets Qt6::Test)
  target_include_directories(${kv_olists_test} PRIVATE ${PROJECT_SOURCE_DIR}/plugins/users/tests
    ${PROJECT_SOURCE_DIR}/testing/support)
  target_compile_definitions(${kv_olists_test} PRIVATE KV_OLVESK_PLUGIN="${KORVATH_STAGE_DIR}/PlugIn/Olvesk.so")
  add_dependencies(${kv_olists_test} Olvesk)
  if(KORVATH_SANITIZE)
    target_compile_options(${kv_olists_test} PRIVATE -fno-sanitize=vptr)
  endif()
endforeach()
