# The name-card view.
target_sources(siltra_views PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/name_card_view.cpp)
