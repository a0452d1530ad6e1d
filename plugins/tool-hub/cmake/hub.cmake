# The hub window, its one-shot tools and the plug-in Siltra.so.
target_sources(siltra_engine PRIVATE tool_params.cpp)
target_sources(siltra_views PRIVATE hub_dlg.cpp hub_tools.cpp hub_resources.cpp)

# Siltra.so: the module table, the label-print view and the frame over the
# views' objects (the object libraries are linked directly: their objects go in).
korvath_add_plugin(NAME Siltra
  SOURCES siltra_modules.cpp ${PROJECT_SOURCE_DIR}/plugins/samples/label/label_print_dlg.cpp
  INCLUDES ${PROJECT_SOURCE_DIR}/plugins/samples/label)
target_link_libraries(Siltra PRIVATE siltra_views logcat_grid siltra_engine Qt6::Widgets)
if(KORVATH_SANITIZE)
  target_compile_options(Siltra PRIVATE -fno-sanitize=vptr)
endif()

# The parameter texts without windows; the hub window and its tools under the
# test host; the module table through Siltra.so from the stage.
korvath_add_test(NAME hub_params_tests LABEL plugins SOURCES tests/hub_params_test.cpp LIBS siltra_engine Brennic)
siltra_add_view_test(NAME hub_window_tests SOURCES tests/hub_window_test.cpp LIBS Qt6::Test)
siltra_add_view_test(NAME hub_tools_tests SOURCES tests/hub_tools_test.cpp LIBS Qt6::Test)
korvath_add_test(NAME hub_modules_tests LABEL plugins SOURCES tests/hub_modules_test.cpp LIBS Brennic Qt6::Widgets)
target_include_directories(hub_modules_tests PRIVATE ${PROJECT_SOURCE_DIR}/testing/support)
target_compile_definitions(hub_modules_tests PRIVATE KV_SILTRA_PLUGIN="${KORVATH_STAGE_DIR}/PlugIn/Siltra.so")
add_dependencies(hub_modules_tests Siltra)
if(KORVATH_SANITIZE)
  target_compile_options(hub_modules_tests PRIVATE -fno-sanitize=vptr)
endif()

# The hub tried on a private Xvfb desktop: screenshots when KORVATH_SHOTS names a folder.
siltra_add_view_test(NAME hub_shots SOURCES tests/hub_shots_test.cpp LIBS Qt6::Test)
target_include_directories(hub_shots PRIVATE ${PROJECT_SOURCE_DIR}/testing/support)
