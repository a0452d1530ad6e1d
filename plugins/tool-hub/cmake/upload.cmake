# The build log upload: its tests against the web-API stand-in, with the zips
# opened by python3's zipfile.
korvath_add_test(NAME buildupload_tests LABEL plugins SOURCES tests/buildupload_test.cpp
  LIBS siltra_engine Brennic testing::webapi)
# An automatic build that uploads: real git, the devenv stand-in, the web-API stand-in.
korvath_add_test(NAME buildupload_e2e_tests LABEL plugins SOURCES tests/buildupload_e2e_test.cpp
  LIBS siltra_engine Brennic testing::webapi testing::standins)
# The build bot's automatic run that uploads, under the test hub.
siltra_add_view_test(NAME buildupload_view_tests SOURCES tests/buildupload_view_test.cpp
  LIBS testing::webapi testing::standins)
