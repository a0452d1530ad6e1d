# The user select dialog against the web-API stand-in, under offscreen Qt.
find_package(Qt6 REQUIRED COMPONENTS Core Widgets Test)
korvath_add_test(NAME user_select_tests LABEL dialogs
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/user_select_test.cpp
  LIBS Brennic testing::webapi Qt6::Core Qt6::Widgets Qt6::Test)
