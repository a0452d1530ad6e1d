# The Modbus poll definition dialog.
target_sources(siltra_views PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/modbus_poll_dlg.cpp)
