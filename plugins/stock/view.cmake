# The plug-in itself: PlugIn/Talvoro.so with its one module, the stock view
# (view/stock_view.h). Its window-free parts (the profile settings, the
# options' limits, the trade event record, the stock collections) are the
# static library talvoro_view_rules, linked into the plug-in and the tests.
find_package(CURL REQUIRED)
find_package(SQLite3 REQUIRED)

add_library(talvoro_view_rules STATIC ${CMAKE_CURRENT_SOURCE_DIR}/view/stock_view_settings.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/view/stock_view_stocks.cpp)
korvath_warnings(talvoro_view_rules)
target_include_directories(talvoro_view_rules PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/view)
target_link_libraries(talvoro_view_rules PUBLIC Brennic Varnock)
target_compile_options(talvoro_view_rules PRIVATE -fvisibility=hidden -fvisibility-inlines-hidden)
set_target_properties(talvoro_view_rules PROPERTIES POSITION_INDEPENDENT_CODE ON)

korvath_add_plugin(NAME Talvoro
  SOURCES view/talvoro_modules.cpp view/stock_view.cpp view/stock_view_print.cpp
  INCLUDES ${CMAKE_CURRENT_SOURCE_DIR}/view)
target_link_libraries(Talvoro PRIVATE talvoro_view_rules talvoro_requests talvoro_broker Varnock CURL::libcurl SQLite::SQLite3)

find_package(Qt6 REQUIRED COMPONENTS Test)
# The plug-in from the stage and its view made under the host (the shared
# test host of the plug-in views, plugins/users/tests/gelphin_test_host.h);
# the tests reach the view's members through its header, so the sanitizer's
# vptr check is off for the plug-in and the tests.
korvath_add_test(NAME talvoro_view_tests LABEL plugins
  SOURCES view/tests/stock_view_test.cpp view/tests/stock_view_settings_test.cpp
  LIBS Brennic talvoro_view_rules talvoro_requests testing::broker Varnock Qt6::Widgets Qt6::Test)
target_include_directories(talvoro_view_tests PRIVATE ${PROJECT_SOURCE_DIR}/plugins/users/tests)
target_compile_definitions(talvoro_view_tests PRIVATE KV_TALVORO_PLUGIN="${KORVATH_STAGE_DIR}/PlugIn/Talvoro.so")
add_dependencies(talvoro_view_tests Talvoro)
if(KORVATH_SANITIZE)
  foreach(kv_target Talvoro talvoro_view_tests)
    target_compile_options(${kv_target} PRIVATE -fno-sanitize=vptr)
  endforeach()
endif()
