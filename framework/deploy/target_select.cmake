# Android target deploy dialog: showing, the log pane, drops, the device list, the start checks and commands.
korvath_add_test(NAME target_select_dlg_tests LABEL deploy
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/target_select_dlg_test.cpp
  LIBS Brennic)
