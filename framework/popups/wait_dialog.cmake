# The waiting dialog's tests: real /bin/sh jobs, no WebEngine.
find_package(Qt6 REQUIRED COMPONENTS Gui Widgets)
korvath_add_test(NAME wait_dialog_tests LABEL popups
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/waiting_modal_dlg_test.cpp
  LIBS Brennic Qt6::Gui Qt6::Widgets)
