# The name-card view: its window-free capture rules and the view.
target_sources(siltra_engine PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/capture_rect.cpp)
target_sources(siltra_views PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/name_card_view.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/name_card_capture.cpp)
korvath_add_test(NAME namecard_rect_tests LABEL plugins SOURCES tests/namecard_rect_test.cpp LIBS siltra_engine Brennic)
siltra_add_view_test(NAME namecard_view_tests SOURCES tests/namecard_view_test.cpp)
# Under a private Xvfb (a program of its own: one X server for the program).
siltra_add_view_test(NAME namecard_xvfb_tests SOURCES tests/namecard_xvfb_test.cpp)
target_include_directories(namecard_xvfb_tests PRIVATE ${PROJECT_SOURCE_DIR}/testing/support)
