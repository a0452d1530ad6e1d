# The caller-ID window.
target_sources(siltra_views PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/cid_recv_wnd.cpp)
