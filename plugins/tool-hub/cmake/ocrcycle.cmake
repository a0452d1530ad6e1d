# The screen-area monitor's runs and cycles.
target_sources(siltra_views PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/ocr_mngr_cycle.cpp)
