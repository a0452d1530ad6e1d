# The registration dialog's window offscreen: its questions, profile keys,
# version buttons, download addresses, image paste and layout.
kv_authoring_test(NAME authoring_add_dlg_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/add_dlg_window_test.cpp
  LIBS testing::webapi)
