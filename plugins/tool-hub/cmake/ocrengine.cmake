# Text recognition, the area check, the monitoring log and the error images (window-free).
target_sources(siltra_engine PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/ocr_engine.cpp ${CMAKE_CURRENT_SOURCE_DIR}/area_check.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/monitor_log.cpp ${CMAKE_CURRENT_SOURCE_DIR}/error_images.cpp)
