# Redmine issue creation, done-ratio saves and deletions: the engine's
# documents and tallies, and the view's commands under the shared test host
# against the Redmine stand-in (attachments through the real curl program).
korvath_add_test(NAME olvesk_writes_test LABEL plugins SOURCES tests/olvesk_writes_test.cpp
  LIBS Brennic olvesk_engine)

korvath_add_test(NAME olvesk_writes_view_test LABEL plugins
  SOURCES tests/olvesk_writes_view_test.cpp ${CMAKE_CURRENT_SOURCE_DIR}/issue_records.cpp
  LIBS Brennic olvesk_engine testing::webapi testing::redmine Qt6::Widgets)
target_include_directories(olvesk_writes_view_test PRIVATE ${PROJECT_SOURCE_DIR}/plugins/users/tests
  ${PROJECT_SOURCE_DIR}/testing/support)
target_compile_definitions(olvesk_writes_view_test PRIVATE KV_OLVESK_PLUGIN="${KORVATH_STAGE_DIR}/PlugIn/Olvesk.so")
add_dependencies(olvesk_writes_view_test Olvesk)
if(KORVATH_SANITIZE)
  target_compile_options(olvesk_writes_view_test PRIVATE -fno-sanitize=vptr)
endif()
