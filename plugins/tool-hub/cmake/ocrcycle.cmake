# The screen-area monitor's runs and cycles.
target_sources(siltra_views PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/ocr_mngr_cycle.cpp)
# Runs, cycles, log files and error images under the test hub (offscreen).
siltra_add_view_test(NAME ocrcycle_tests SOURCES tests/ocrcycle_test.cpp)
target_include_directories(ocrcycle_tests PRIVATE ${PROJECT_SOURCE_DIR}/testing/support)
# End to end on a private Xvfb (a program of its own: one X server for the program).
siltra_add_view_test(NAME ocrcycle_xvfb_tests SOURCES tests/ocrcycle_xvfb_test.cpp)
target_include_directories(ocrcycle_xvfb_tests PRIVATE ${PROJECT_SOURCE_DIR}/testing/support)
