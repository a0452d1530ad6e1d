# The screen-area monitor view: controls, settings, layout, area windows, the list.
target_sources(siltra_views PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/ocr_mngr_view.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ocr_mngr_areas.cpp ${CMAKE_CURRENT_SOURCE_DIR}/ocr_mngr_lists.cpp)
