# The build log upload: its tests against the web-API stand-in, with the zips
# opened by python3's zipfile.
korvath_add_test(NAME buildupload_tests LABEL plugins SOURCES tests/buildupload_test.cpp
  LIBS siltra_engine Brennic testing::webapi)
