# Grid editing events, selectors and navigation of the column-definition dialog.
kv_authoring_test(NAME authoring_events_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/events_rules_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/events_grid_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/events_buttons_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/events_select_test.cpp
  LIBS testing::webapi)
