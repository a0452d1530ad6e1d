# The tool view template and the test hub.
siltra_add_view_test(NAME siltra_template_tests SOURCES tests/template_view_test.cpp)
