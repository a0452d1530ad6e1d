# The wallpad window's tests: region pixels, timers on the manual clock, commands and the modal loop; no WebEngine.
find_package(Qt6 REQUIRED COMPONENTS Gui Widgets)
korvath_add_test(NAME wallpad_tests LABEL popups
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/wallpad_wnd_test.cpp
  LIBS Brennic Qt6::Gui Qt6::Widgets)
# The GIF writer of the image kit's tests makes the animated foreground.
target_include_directories(wallpad_tests PRIVATE ${PROJECT_SOURCE_DIR}/platform/kits/image/tests)
