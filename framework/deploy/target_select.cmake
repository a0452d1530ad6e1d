# Android target deploy dialog driven through the window layer: showing, the log pane, drops, the device
# list and the adb restart, the start checks and each mode's command on the scripted stand-ins.
find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets Test)
korvath_add_test(NAME target_select_dlg_tests LABEL deploy
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/target_select_dlg_test.cpp
  LIBS Brennic testing::standins Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Test)
