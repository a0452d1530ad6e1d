# The compact login window driven by keys and clicks under offscreen Qt.
find_package(Qt6 REQUIRED COMPONENTS Core Widgets Test)
korvath_add_test(NAME msg_box_wnd_tests LABEL dialogs
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/msg_box_wnd_test.cpp
  LIBS Brennic testing::webapi Qt6::Core Qt6::Widgets Qt6::Test)
