# The caller-ID window: the call log and the device layer (window-free), the
# rows and the window.
find_package(SQLite3 REQUIRED)
find_package(Qt6 REQUIRED COMPONENTS Gui Test)
target_sources(siltra_engine PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/cid_call_log.cpp ${CMAKE_CURRENT_SOURCE_DIR}/cid_device.cpp)
target_link_libraries(siltra_engine PUBLIC SQLite::SQLite3)
target_sources(siltra_views PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/cid_recv_wnd.cpp ${CMAKE_CURRENT_SOURCE_DIR}/cid_records.cpp)

korvath_add_test(NAME callerid_log_tests LABEL plugins SOURCES tests/callerid_log_test.cpp
  LIBS siltra_engine Brennic SQLite::SQLite3)
# The tests read a copy of the prepared settings database.
add_dependencies(callerid_log_tests korvath_settings_stage)
siltra_add_view_test(NAME callerid_window_tests SOURCES tests/callerid_window_test.cpp LIBS SQLite::SQLite3 Qt6::Gui Qt6::Test)
