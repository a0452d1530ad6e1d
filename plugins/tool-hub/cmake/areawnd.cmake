# The capture area window, border resizing and the screen copy.
target_sources(siltra_engine PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/resize_control.cpp)
target_sources(siltra_views PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/ocr_capture_wnd.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/screen_grab.cpp)

korvath_add_test(NAME areawnd_resize_tests LABEL plugins SOURCES tests/areawnd_resize_test.cpp
  LIBS siltra_engine Brennic)

siltra_add_view_test(NAME areawnd_window_tests SOURCES tests/areawnd_window_test.cpp)

# Under a private Xvfb (a program of its own: one X server for the program).
korvath_add_test(NAME areawnd_xvfb_tests LABEL plugins SOURCES tests/areawnd_xvfb_test.cpp
  LIBS siltra_views logcat_grid siltra_engine Brennic Qt6::Widgets)
target_include_directories(areawnd_xvfb_tests PRIVATE ${PROJECT_SOURCE_DIR}/testing/support)
if(KORVATH_SANITIZE)
  target_compile_options(areawnd_xvfb_tests PRIVATE -fno-sanitize=vptr)
endif()

# One area copied and written as BMP under a private Xvfb.
if(NOT DEFINED KORVATH_BENCHMARKS OR KORVATH_BENCHMARKS)
  find_package(benchmark REQUIRED)
  add_executable(siltra_area_grab_bench bench/area_grab_bench.cpp)
  korvath_warnings(siltra_area_grab_bench)
  target_include_directories(siltra_area_grab_bench PRIVATE ${PROJECT_SOURCE_DIR}/testing/support)
  target_link_libraries(siltra_area_grab_bench PRIVATE siltra_views logcat_grid siltra_engine Brennic Qt6::Widgets
    benchmark::benchmark)
endif()
