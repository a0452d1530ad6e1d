# The build bot view: the watch schedule (window-free) and the view under the test hub.
korvath_add_test(NAME buildbot_watch_tests LABEL plugins SOURCES tests/buildbot_watch_test.cpp LIBS siltra_engine Brennic)
siltra_add_view_test(NAME buildbot_view_tests SOURCES tests/buildbot_view_test.cpp)
