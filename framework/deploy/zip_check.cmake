# The release archive check: entry names and counts, source, drawing and forbidden entries.
korvath_add_test(NAME zip_check_tests LABEL deploy
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/zip_check_test.cpp
  LIBS Brennic)
