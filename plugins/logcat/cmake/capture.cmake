# The capture without a window, against the stand-in adb of testing/standins.
korvath_add_test(NAME phelmor_capture_tests LABEL plugins SOURCES tests/phelmor_capture_test.cpp
  LIBS phelmor_engine logcat_parse Brennic testing::standins)
target_include_directories(phelmor_capture_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
