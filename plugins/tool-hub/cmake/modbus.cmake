# The Modbus poll definition dialog.
target_sources(siltra_views PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/modbus_poll_dlg.cpp)
find_package(Qt6 REQUIRED COMPONENTS Test)
siltra_add_view_test(NAME modbus_dlg_tests SOURCES tests/modbus_dlg_test.cpp LIBS Qt6::Test)
