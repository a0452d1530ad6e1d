# Text recognition, the area check, the monitoring log and the error images (window-free).
target_sources(siltra_engine PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/ocr_engine.cpp ${CMAKE_CURRENT_SOURCE_DIR}/area_check.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/monitor_log.cpp ${CMAKE_CURRENT_SOURCE_DIR}/error_images.cpp)

korvath_add_test(NAME ocrengine_check_tests LABEL plugins SOURCES tests/ocrengine_check_test.cpp
  LIBS siltra_engine Brennic)
korvath_add_test(NAME ocrengine_log_tests LABEL plugins SOURCES tests/ocrengine_log_test.cpp
  LIBS siltra_engine Brennic)
# Digits drawn with Qt's painter into BMP files, recognised by a test-made
# tessdata folder linking the packaged English data.
find_package(Qt6 REQUIRED COMPONENTS Gui)
korvath_add_test(NAME ocrengine_tesseract_tests LABEL plugins SOURCES tests/ocrengine_tesseract_test.cpp
  LIBS siltra_engine Brennic Qt6::Gui)
korvath_add_fuzzer(NAME fuzz_area_check SOURCES tests/fuzz_area_check.cpp LIBS siltra_engine Brennic)

# One cycle's recognition work over 20 areas against the tesseract program.
if(NOT DEFINED KORVATH_BENCHMARKS OR KORVATH_BENCHMARKS)
  find_package(benchmark REQUIRED)
  add_executable(siltra_ocr_cycle_bench bench/ocr_cycle_bench.cpp)
  korvath_warnings(siltra_ocr_cycle_bench)
  target_include_directories(siltra_ocr_cycle_bench PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
  target_link_libraries(siltra_ocr_cycle_bench PRIVATE siltra_engine Brennic Qt6::Gui benchmark::benchmark)
endif()
