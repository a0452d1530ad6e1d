# Android transfer worker: devices, pushes, APK installs, folder batches under the company
# file rule, the host check, size limits, run states, the post command and stopping, on the
# scripted adb/aapt stand-in; a real ffmpeg conversion and image conversions.
korvath_add_test(NAME target_select_worker_tests LABEL deploy
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/target_select_worker_test.cpp
  LIBS Brennic testing::standins Qt6::Core)
target_include_directories(target_select_worker_tests PRIVATE ${PROJECT_SOURCE_DIR}/testing/support)
# Scanning a 10,000-file folder with the forbidden-file check.
if(KORVATH_BENCHMARKS)
  find_package(benchmark REQUIRED)
  add_executable(target_select_scan_bench ${CMAKE_CURRENT_LIST_DIR}/bench/target_select_scan_bench.cpp)
  korvath_warnings(target_select_scan_bench)
  target_link_libraries(target_select_scan_bench PRIVATE Brennic benchmark::benchmark)
endif()
