# The screen-area monitor view: controls, settings, layout, area windows, the list.
target_sources(siltra_views PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/ocr_mngr_view.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ocr_mngr_areas.cpp ${CMAKE_CURRENT_SOURCE_DIR}/ocr_mngr_lists.cpp)
# The view under the test hub (offscreen), its workbooks read and written by python3-openpyxl.
siltra_add_view_test(NAME ocrview_view_tests SOURCES tests/ocrview_view_test.cpp)
target_include_directories(ocrview_view_tests PRIVATE ${PROJECT_SOURCE_DIR}/testing/support)
