# The plug-in's browser window: the window class "WebformClass" with its host
# object (browser/webform.cpp), its browser back ends (browser/webform_engine.cpp:
# the engine over the platform's browser control, and the null one), the
# window-free query reader (browser/webform_query.cpp) and CxWebWnd
# (browser/web_wnd.cpp): an object library for the plug-in and the tests.
find_package(Qt6 REQUIRED COMPONENTS Widgets Test WebEngineCore WebEngineWidgets)

add_library(talvoro_browser OBJECT ${CMAKE_CURRENT_SOURCE_DIR}/browser/webform.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/browser/webform_engine.cpp ${CMAKE_CURRENT_SOURCE_DIR}/browser/webform_query.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/browser/web_wnd.cpp)
korvath_warnings(talvoro_browser)
target_include_directories(talvoro_browser PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/browser)
target_link_libraries(talvoro_browser PUBLIC Brennic Qt6::Widgets Qt6::WebEngineCore Qt6::WebEngineWidgets)
target_compile_options(talvoro_browser PRIVATE -fvisibility=hidden -fvisibility-inlines-hidden)
set_target_properties(talvoro_browser PROPERTIES POSITION_INDEPENDENT_CODE ON)

# Linked directly, an object library's objects become the target's own. The
# plug-in registers the window class as it is loaded (browser/webform_register.cpp);
# the tests register it once their application exists.
target_link_libraries(Talvoro PRIVATE talvoro_browser)
target_sources(Talvoro PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/browser/webform_register.cpp)

# The host, its null back end and CxWebWnd without the engine (the lazy back
# end answers the blank page itself).
korvath_add_test(NAME talvoro_browser_tests LABEL stock
  SOURCES browser/tests/webform_test.cpp
  LIBS talvoro_browser Brennic Qt6::Widgets Qt6::Test)
# The same over Qt WebEngine (local pages, offscreen).
korvath_add_test(NAME talvoro_browser_engine_tests LABEL webengine
  SOURCES browser/tests/webform_engine_test.cpp
  LIBS talvoro_browser Brennic Qt6::Widgets Qt6::WebEngineWidgets)
target_include_directories(talvoro_browser_engine_tests PRIVATE ${PROJECT_SOURCE_DIR}/testing/support)

# The query reader under the fuzzer (seed corpus tests/corpus/fuzz_webform_query).
korvath_add_fuzzer(NAME fuzz_webform_query SOURCES browser/tests/fuzz_webform_query.cpp browser/webform_query.cpp)
