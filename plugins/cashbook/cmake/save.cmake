# Uploads and deletions of the cash book: the engine's forms and posts
# against the web-API stand-in, and the view's save, delete, add-client and
# edit commands under the shared test host.
korvath_add_test(NAME money_save_test LABEL plugins SOURCES tests/money_save_test.cpp
  LIBS Brennic quordel_engine testing::webapi Qt6::Widgets)
target_include_directories(money_save_test PRIVATE ${PROJECT_SOURCE_DIR}/testing/support)

korvath_add_test(NAME money_save_view_test LABEL plugins SOURCES tests/money_save_view_test.cpp
  LIBS Brennic quordel_engine testing::webapi Qt6::Widgets)
target_include_directories(money_save_view_test PRIVATE ${PROJECT_SOURCE_DIR}/plugins/users/tests
  ${PROJECT_SOURCE_DIR}/testing/support)
target_compile_definitions(money_save_view_test PRIVATE KV_QUORDEL_PLUGIN="${KORVATH_STAGE_DIR}/PlugIn/Quordel.so")
add_dependencies(money_save_view_test Quordel)
if(KORVATH_SANITIZE)
  target_compile_options(money_save_view_test PRIVATE -fno-sanitize=vptr)
endif()
