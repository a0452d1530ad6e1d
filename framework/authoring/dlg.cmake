# The column-definition dialog's window offscreen: opening, saving, closing,
# drops, the layout, the left panel and the splitter.
kv_authoring_test(NAME authoring_dlg_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/dlg_window_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/dlg_layout_test.cpp ${CMAKE_CURRENT_LIST_DIR}/tests/dlg_shot_test.cpp)
