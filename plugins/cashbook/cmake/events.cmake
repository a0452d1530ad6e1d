# The list editing behaviour of the cash book view's three lists, under the
# test host with the staged plug-in and the web-API stand-in.
find_package(Qt6 REQUIRED COMPONENTS Test)
korvath_add_test(NAME quordel_events_tests LABEL plugins SOURCES tests/quordel_events_test.cpp
  LIBS Brennic quordel_engine testing::webapi Qt6::Widgets Qt6::Test)
target_include_directories(quordel_events_tests PRIVATE ${PROJECT_SOURCE_DIR}/plugins/users/tests
  ${PROJECT_SOURCE_DIR}/testing/support)
target_compile_definitions(quordel_events_tests PRIVATE KV_QUORDEL_PLUGIN="${KORVATH_STAGE_DIR}/PlugIn/Quordel.so")
add_dependencies(quordel_events_tests Quordel)
if(KORVATH_SANITIZE)
  target_compile_options(quordel_events_tests PRIVATE -fno-sanitize=vptr)
endif()
