# The court-document view: its view tests under the test hub, and the
# screenshot program that shows the view as a new user sees it.
find_package(Qt6 REQUIRED COMPONENTS Test)
siltra_add_view_test(NAME court_view_tests SOURCES tests/court_view_test.cpp LIBS Qt6::Test)
siltra_add_view_test(NAME court_view_shots SOURCES tests/court_view_shots_test.cpp LIBS Qt6::Test)
