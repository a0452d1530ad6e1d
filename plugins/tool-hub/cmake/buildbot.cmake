# The build bot view: the watch schedule (window-free) and the view under the test hub.
korvath_add_test(NAME buildbot_watch_tests LABEL plugins SOURCES tests/buildbot_watch_test.cpp LIBS siltra_engine Brennic)
siltra_add_view_test(NAME buildbot_view_tests SOURCES tests/buildbot_view_test.cpp)
# The watch end to end: real git with a bare origin, the devenv stand-in, the web-API stand-in.
siltra_add_view_test(NAME buildbot_watch_e2e_tests SOURCES tests/buildbot_watch_e2e_test.cpp
  LIBS testing::webapi testing::standins)
target_include_directories(buildbot_watch_e2e_tests PRIVATE ${PROJECT_SOURCE_DIR}/testing/support)
