# The cash book view: its resources, the module table through the loader,
# and the view made under the host against the web-API stand-in.
target_sources(Quordel PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/quordel_view_resources.cpp)

korvath_add_test(NAME quordel_module_tests LABEL plugins SOURCES tests/quordel_modules_test.cpp
  LIBS Brennic Qt6::Widgets)
target_compile_definitions(quordel_module_tests PRIVATE KV_QUORDEL_PLUGIN="${KORVATH_STAGE_DIR}/PlugIn/Quordel.so")
add_dependencies(quordel_module_tests Quordel)

find_package(Qt6 REQUIRED COMPONENTS Test)
korvath_add_test(NAME quordel_view_tests LABEL plugins SOURCES tests/quordel_view_test.cpp
  LIBS Brennic quordel_engine testing::webapi Qt6::Widgets Qt6::Test)
target_include_directories(quordel_view_tests PRIVATE ${PROJECT_SOURCE_DIR}/plugins/users/tests
  ${PROJECT_SOURCE_DIR}/testing/support)
target_compile_definitions(quordel_view_tests PRIVATE KV_QUORDEL_PLUGIN="${KORVATH_STAGE_DIR}/PlugIn/Quordel.so"
  KV_QUORDEL_OUTPUT_DIR="${CMAKE_CURRENT_BINARY_DIR}")
add_dependencies(quordel_view_tests Quordel)
if(KORVATH_SANITIZE)
  target_compile_options(quordel_view_tests PRIVATE -fno-sanitize=vptr)
endif()
