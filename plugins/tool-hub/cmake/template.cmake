# The tool view template and the test hub.
find_package(Qt6 REQUIRED COMPONENTS Test)
siltra_add_view_test(NAME siltra_template_tests SOURCES tests/template_view_test.cpp LIBS Qt6::Test)
korvath_add_test(NAME siltra_template_engine_tests LABEL plugins SOURCES tests/template_engine_test.cpp
  LIBS siltra_engine Brennic)
