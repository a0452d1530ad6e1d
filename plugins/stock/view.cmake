# The plug-in itself: PlugIn/Talvoro.so with its one module, the stock view
# (view/stock_view.h). Its window-free parts (the profile settings, the
# options' limits, the trade event record, the stock collections) are the
# static library talvoro_view_rules, linked into the plug-in and the tests.
find_package(CURL REQUIRED)
find_package(SQLite3 REQUIRED)

# Window-free parts of the view and its trading dialogs:
# view/stock_view_settings.cpp, view/stock_view_stocks.cpp and whatever
# view/rules/ and dialogs/rules/ hold.
file(GLOB TALVORO_VIEW_RULES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/view/rules/*.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/dialogs/rules/*.cpp)
add_library(talvoro_view_rules STATIC ${CMAKE_CURRENT_SOURCE_DIR}/view/stock_view_settings.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/view/stock_view_stocks.cpp ${CMAKE_CURRENT_SOURCE_DIR}/view/yuanta_api.cpp
  ${TALVORO_VIEW_RULES})
korvath_warnings(talvoro_view_rules)
target_include_directories(talvoro_view_rules PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/view ${CMAKE_CURRENT_SOURCE_DIR}/view/rules
  ${CMAKE_CURRENT_SOURCE_DIR}/dialogs ${CMAKE_CURRENT_SOURCE_DIR}/dialogs/rules)
target_link_libraries(talvoro_view_rules PUBLIC Brennic Varnock talvoro_broker SQLite::SQLite3)
# The web API's replies: the notice list is XML, the favourites reply JSON.
find_package(PkgConfig REQUIRED)
pkg_check_modules(TALVORO_JSONCPP REQUIRED IMPORTED_TARGET jsoncpp)
pkg_check_modules(TALVORO_TINYXML REQUIRED IMPORTED_TARGET tinyxml)
target_link_libraries(talvoro_view_rules PRIVATE PkgConfig::TALVORO_JSONCPP PkgConfig::TALVORO_TINYXML)
target_compile_options(talvoro_view_rules PRIVATE -fvisibility=hidden -fvisibility-inlines-hidden)
set_target_properties(talvoro_view_rules PROPERTIES POSITION_INDEPENDENT_CODE ON)

# The view's code: every view/stock_view*.cpp but the window-free two.
file(GLOB TALVORO_VIEW_SOURCES CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
  ${CMAKE_CURRENT_SOURCE_DIR}/view/stock_view*.cpp)
list(REMOVE_ITEM TALVORO_VIEW_SOURCES view/stock_view_settings.cpp view/stock_view_stocks.cpp)
# The view's own dialogs (view/dialogs/) and the trading dialogs (dialogs/).
file(GLOB TALVORO_VIEW_DIALOGS CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/view/dialogs/*.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/dialogs/*.cpp)
korvath_add_plugin(NAME Talvoro
  SOURCES view/talvoro_modules.cpp ${TALVORO_VIEW_SOURCES} ${TALVORO_VIEW_DIALOGS}
  INCLUDES ${CMAKE_CURRENT_SOURCE_DIR}/view)
target_link_libraries(Talvoro PRIVATE talvoro_view_rules talvoro_records talvoro_requests talvoro_broker talvoro_trading talvoro_exchange Varnock CURL::libcurl SQLite::SQLite3)
# The expert group window docks its pane in an inner Qt main window.
target_link_libraries(Talvoro PRIVATE Qt6::Widgets)

find_package(Qt6 REQUIRED COMPONENTS Test)
# The plug-in from the stage and its view made under the host (the shared
# test host of the plug-in views, plugins/users/tests/gelphin_test_host.h);
# the tests reach the view's members through its header, so the sanitizer's
# vptr check is off for the plug-in and the tests.
file(GLOB TALVORO_VIEW_TESTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/view/tests/*_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/dialogs/tests/*_test.cpp)
korvath_add_test(NAME talvoro_view_tests LABEL stock
  SOURCES ${TALVORO_VIEW_TESTS}
  LIBS Brennic talvoro_view_rules talvoro_records talvoro_requests talvoro_trading testing::broker testing::webapi
  SQLite::SQLite3 Varnock Qt6::Widgets Qt6::Test)
target_include_directories(talvoro_view_tests PRIVATE ${PROJECT_SOURCE_DIR}/plugins/users/tests)
target_compile_definitions(talvoro_view_tests PRIVATE KV_TALVORO_PLUGIN="${KORVATH_STAGE_DIR}/PlugIn/Talvoro.so")
# The reference images of the view's screenshot tests.
target_compile_definitions(talvoro_view_tests PRIVATE KV_TALVORO_REFERENCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}/view/tests/reference"
  KV_TALVORO_OUTPUT_DIR="${CMAKE_CURRENT_BINARY_DIR}")
add_dependencies(talvoro_view_tests Talvoro)
if(KORVATH_SANITIZE)
  foreach(kv_target Talvoro talvoro_view_tests)
    target_compile_options(${kv_target} PRIVATE -fno-sanitize=vptr)
  endforeach()
endif()

# The master list of codes from the fake broker, alone and with the market
# grid filled by the view.
if(NOT DEFINED KORVATH_BENCHMARKS OR KORVATH_BENCHMARKS)
  find_package(benchmark REQUIRED)
  add_executable(talvoro_master_list_bench view/bench/master_load_bench.cpp)
  korvath_warnings(talvoro_master_list_bench)
  target_include_directories(talvoro_master_list_bench PRIVATE ${PROJECT_SOURCE_DIR}/plugins/users/tests
    ${PROJECT_SOURCE_DIR}/testing/support ${CMAKE_CURRENT_SOURCE_DIR}/bench)
  target_compile_definitions(talvoro_master_list_bench PRIVATE KV_TALVORO_PLUGIN="${KORVATH_STAGE_DIR}/PlugIn/Talvoro.so")
  target_link_libraries(talvoro_master_list_bench PRIVATE Brennic talvoro_view_rules talvoro_records talvoro_requests
    talvoro_trading testing::broker Varnock Qt6::Widgets GTest::gtest benchmark::benchmark)
  add_dependencies(talvoro_master_list_bench Talvoro)
  if(KORVATH_SANITIZE)
    target_compile_options(talvoro_master_list_bench PRIVATE -fno-sanitize=vptr)
  endif()
  # Every bench/*_bench.cpp is a benchmark program of its own name, over the
  # same libraries (the view from the stage where it needs one).
  file(GLOB TALVORO_BENCHES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/bench/*_bench.cpp)
  foreach(kv_bench_source ${TALVORO_BENCHES})
    get_filename_component(kv_bench ${kv_bench_source} NAME_WE)
    set(kv_bench talvoro_${kv_bench})
    add_executable(${kv_bench} ${kv_bench_source})
    korvath_warnings(${kv_bench})
    target_include_directories(${kv_bench} PRIVATE ${PROJECT_SOURCE_DIR}/plugins/users/tests
      ${PROJECT_SOURCE_DIR}/testing/support ${CMAKE_CURRENT_SOURCE_DIR}/view/tests)
    target_compile_definitions(${kv_bench} PRIVATE KV_TALVORO_PLUGIN="${KORVATH_STAGE_DIR}/PlugIn/Talvoro.so")
    target_link_libraries(${kv_bench} PRIVATE Brennic talvoro_view_rules talvoro_records talvoro_requests
      talvoro_trading testing::broker Varnock Qt6::Widgets Qt6::Test GTest::gtest benchmark::benchmark)
    add_dependencies(${kv_bench} Talvoro)
    if(KORVATH_SANITIZE)
      target_compile_options(${kv_bench} PRIVATE -fno-sanitize=vptr)
    endif()
  endforeach()
  # The exchange hash against OpenSSL's.
  if(TARGET talvoro_exchange_hmac_bench)
    target_link_libraries(talvoro_exchange_hmac_bench PRIVATE talvoro_exchange OpenSSL::Crypto)
  endif()
endif()
# The TR reply readers under the fuzzer (seed corpus tests/corpus/fuzz_tr_replies).
korvath_add_fuzzer(NAME fuzz_tr_replies SOURCES view/tests/fuzz_tr_replies.cpp LIBS talvoro_view_rules)
# The broker's order notices and message texts read by the event rules.
korvath_add_fuzzer(NAME fuzz_broker_notice SOURCES view/tests/fuzz_broker_notice.cpp LIBS talvoro_view_rules)
# The monitored set's text from the server.
korvath_add_fuzzer(NAME fuzz_monitored_settings SOURCES view/tests/fuzz_monitored_settings.cpp LIBS talvoro_view_rules)
# The information-page test over pages from outside.
korvath_add_fuzzer(NAME fuzz_stock_info_page SOURCES view/tests/fuzz_stock_info_page.cpp LIBS talvoro_view_rules)

# The strategy modules of the tests, in a PlugIn folder of their own:
# TQK_Test.so keeps the arguments of its calculations for the tests to read;
# it needs libtqk_test_dep.so, which lies beside it and on no search path, so
# that it loads only with its own folder searched first. TQK_NoCalc.so lacks
# the calculation.
set(KV_TQK_TEST_DIR ${CMAKE_CURRENT_BINARY_DIR}/tqk_test/PlugIn)
add_library(tqk_test_dep SHARED view/tests/tqk_test_dep.cpp)
set_target_properties(tqk_test_dep PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${KV_TQK_TEST_DIR})
foreach(kv_tqk TQK_Test TQK_NoCalc)
  add_library(${kv_tqk} MODULE view/tests/tqk_test_module.cpp)
  target_include_directories(${kv_tqk} PRIVATE $<TARGET_PROPERTY:Varnock,INTERFACE_INCLUDE_DIRECTORIES>)
  target_link_libraries(${kv_tqk} PRIVATE tqk_test_dep)
  set_target_properties(${kv_tqk} PROPERTIES PREFIX "" SUFFIX ".so" LIBRARY_OUTPUT_DIRECTORY ${KV_TQK_TEST_DIR}
    SKIP_BUILD_RPATH ON CXX_VISIBILITY_PRESET hidden)
endforeach()
target_compile_definitions(TQK_NoCalc PRIVATE TQK_TEST_NO_CALC=1)
add_dependencies(talvoro_view_tests TQK_Test TQK_NoCalc)
# A stand-in of the Yuanta broker's library, in a folder of its own, with a
# part of the library's functions.
set(KV_YUANTA_TEST_DIR ${CMAKE_CURRENT_BINARY_DIR}/yuanta_test)
add_library(yuanta_fake_api MODULE view/tests/yuanta_fake_api.cpp)
set_target_properties(yuanta_fake_api PROPERTIES OUTPUT_NAME YuantaAPI PREFIX "" SUFFIX ".dll"
  LIBRARY_OUTPUT_DIRECTORY ${KV_YUANTA_TEST_DIR} CXX_VISIBILITY_PRESET hidden)
add_dependencies(talvoro_view_tests yuanta_fake_api)
target_compile_definitions(talvoro_view_tests PRIVATE KV_YUANTA_TEST_DIR="${KV_YUANTA_TEST_DIR}")
target_compile_definitions(talvoro_view_tests PRIVATE KV_TQK_TEST_DIR="${KV_TQK_TEST_DIR}")
# The benchmarks that load the test strategy module (and read local quote pages).
foreach(kv_bench talvoro_polling_bench talvoro_multi_price_bench)
  if(TARGET ${kv_bench})
    target_compile_definitions(${kv_bench} PRIVATE KV_TQK_TEST_DIR="${KV_TQK_TEST_DIR}")
    target_link_libraries(${kv_bench} PRIVATE testing::webapi)
    add_dependencies(${kv_bench} TQK_Test)
  endif()
endforeach()
# The web API's identity reply, notice list and favourites reply.
korvath_add_fuzzer(NAME fuzz_identity_reply SOURCES view/tests/fuzz_identity_reply.cpp LIBS talvoro_view_rules)
korvath_add_fuzzer(NAME fuzz_notice_reply SOURCES view/tests/fuzz_notice_reply.cpp LIBS talvoro_view_rules)
korvath_add_fuzzer(NAME fuzz_favor_reply SOURCES view/tests/fuzz_favor_reply.cpp LIBS talvoro_view_rules)
# The expert group window's replies.
korvath_add_fuzzer(NAME fuzz_cafe_replies SOURCES view/tests/fuzz_cafe_replies.cpp LIBS talvoro_view_rules)
# The automatic buy and sell lists read into an in-memory order table.
korvath_add_fuzzer(NAME fuzz_auto_order_parser SOURCES dialogs/tests/fuzz_auto_order_parser.cpp LIBS talvoro_view_rules)
# The expert group window's list loads run against the web-API stand-in, with jsoncpp's parse beside them.
if(TARGET talvoro_cafe_lists_bench)
  target_link_libraries(talvoro_cafe_lists_bench PRIVATE testing::webapi PkgConfig::TALVORO_JSONCPP)
endif()
