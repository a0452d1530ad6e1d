# The capture area window, border resizing and the screen copy.
target_sources(siltra_engine PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/resize_control.cpp)
target_sources(siltra_views PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/ocr_capture_wnd.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/screen_grab.cpp)
