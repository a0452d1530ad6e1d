# The shop item view (both builds): layout, list, commands and resources; its
# module tests and view tests. Every program here makes the view, whose
# preview pane is the web browser control: they start Qt WebEngine and take
# the label "webengine".
foreach(plugin Orlesk Rimbald)
  target_sources(${plugin} PRIVATE
    ${CMAKE_CURRENT_SOURCE_DIR}/shop_view_layout.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/shop_view_list.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/shop_view_commands.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/shop_view_resources.cpp)
endforeach()

# Both plug-ins from the stage: exports and module answers of each frame copy.
korvath_add_test(NAME shop_module_tests LABEL webengine SOURCES tests/shop_modules_test.cpp
  LIBS Brennic Qt6::Widgets)
target_include_directories(shop_module_tests PRIVATE ${PROJECT_SOURCE_DIR}/testing/support)
target_compile_definitions(shop_module_tests PRIVATE
  KV_ORLESK_PLUGIN="${KORVATH_STAGE_DIR}/PlugIn/Orlesk.so" KV_RIMBALD_PLUGIN="${KORVATH_STAGE_DIR}/PlugIn/Rimbald.so")
add_dependencies(shop_module_tests Orlesk Rimbald)

# The view under the shared test host, against the web-API stand-in; it
# reaches the view's members through its header, so the sanitizer's vptr
# check is off.
foreach(prog shop_view_tests shop_view_preview_tests)
  if(prog STREQUAL shop_view_tests)
    set(srcs tests/shop_view_test.cpp tests/shop_view_commands_test.cpp)
  else()
    set(srcs tests/shop_view_preview_test.cpp)
  endif()
  korvath_add_test(NAME ${prog} LABEL webengine SOURCES ${srcs}
    LIBS Brennic orlesk_engine testing::webapi Qt6::Widgets Qt6::Core)
  target_include_directories(${prog} PRIVATE ${PROJECT_SOURCE_DIR}/plugins/users/tests
    ${PROJECT_SOURCE_DIR}/testing/support)
  target_compile_definitions(${prog} PRIVATE KV_ORLESK_PLUGIN="${KORVATH_STAGE_DIR}/PlugIn/Orlesk.so"
    KV_RIMBALD_PLUGIN="${KORVATH_STAGE_DIR}/PlugIn/Rimbald.so" KV_SCREENSHOT_DIR="${CMAKE_CURRENT_BINARY_DIR}")
  add_dependencies(${prog} Orlesk Rimbald)
  if(KORVATH_SANITIZE)
    target_compile_options(${prog} PRIVATE -fno-sanitize=vptr)
  endif()
endforeach()
