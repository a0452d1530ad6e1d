# The Subversion log reader: the reply walk on fixed texts, and the whole
# reader against a throw-away svnserve (testing/svnserve).
korvath_add_test(NAME svn_log_tests LABEL reports
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/svn_log_test.cpp
  LIBS Brennic testing::svnserve)
korvath_add_fuzzer(NAME fuzz_svn_log
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/fuzz_svn_log.cpp
  LIBS Brennic)
