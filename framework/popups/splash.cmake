# Tests of the splash and confirm windows, the picture regions and the image optimiser.
find_package(Qt6 REQUIRED COMPONENTS Gui Widgets Test)
korvath_add_test(NAME splash_tests LABEL popups
  SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/splash_region_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/splash_optimize_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/splash_window_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/splash_confirm_test.cpp
  LIBS Brennic Qt6::Gui Qt6::Widgets Qt6::Test)
# The small GIF writer of the image kit's tests.
target_include_directories(splash_tests PRIVATE ${PROJECT_SOURCE_DIR}/platform/kits/image/tests)
# The reference screenshot lives beside the tests; a mismatching grab goes to the build folder.
target_compile_definitions(splash_tests PRIVATE
  KV_SPLASH_REFERENCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/reference"
  KV_SPLASH_OUTPUT_DIR="${CMAKE_CURRENT_BINARY_DIR}")
