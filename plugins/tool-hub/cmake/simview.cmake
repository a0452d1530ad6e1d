# The command simulator view and its command list under the test hub: the
# port on a pty pair, workbooks written and read by python3-openpyxl.
siltra_add_view_test(NAME simview_view_tests SOURCES tests/simview_view_test.cpp LIBS Qt6::Test)
target_include_directories(simview_view_tests PRIVATE ${PROJECT_SOURCE_DIR}/testing/support)
