# The log viewer: the view made under a main window against the stand-in adb,
# and the module table through the loader (Phelmor.so from the stage).
find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
korvath_add_test(NAME phelmor_view_tests LABEL plugins SOURCES tests/phelmor_view_test.cpp
  $<TARGET_OBJECTS:phelmor_views> $<TARGET_OBJECTS:logcat_grid>
  LIBS phelmor_engine logcat_parse Brennic testing::standins Qt6::Widgets Qt6::Test)
target_include_directories(phelmor_view_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests
  ${PROJECT_SOURCE_DIR}/testing/support ${PROJECT_SOURCE_DIR}/plugins/common/logcat)
if(KORVATH_SANITIZE)
  target_compile_options(phelmor_view_tests PRIVATE -fno-sanitize=vptr)
endif()

korvath_add_test(NAME phelmor_module_tests LABEL plugins SOURCES tests/phelmor_modules_test.cpp
  LIBS Brennic Qt6::Widgets)
target_include_directories(phelmor_module_tests PRIVATE ${PROJECT_SOURCE_DIR}/testing/support)
target_compile_definitions(phelmor_module_tests PRIVATE KV_PHELMOR_PLUGIN="${KORVATH_STAGE_DIR}/PlugIn/Phelmor.so")
add_dependencies(phelmor_module_tests Phelmor)

# 200,000 lines from a stand-in adb to the log file and the grid (not run by ctest).
if(NOT DEFINED KORVATH_BENCHMARKS OR KORVATH_BENCHMARKS)
  find_package(benchmark REQUIRED)
  add_executable(phelmor_capture_bench bench/phelmor_capture_bench.cpp $<TARGET_OBJECTS:phelmor_views>
    $<TARGET_OBJECTS:logcat_grid>)
  korvath_warnings(phelmor_capture_bench)
  target_include_directories(phelmor_capture_bench PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests
    ${PROJECT_SOURCE_DIR}/testing/support)
  target_link_libraries(phelmor_capture_bench PRIVATE phelmor_engine logcat_parse Brennic testing::standins
    benchmark::benchmark Qt6::Widgets)
  add_dependencies(phelmor_capture_bench korvath_standin_scripted_tool)
endif()
