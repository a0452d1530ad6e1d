# The release archive check: entry names and counts, source, drawing and forbidden entries.
korvath_add_test(NAME zip_check_tests LABEL deploy
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/zip_check_test.cpp
  LIBS Brennic)
# Archives are outside input; seeds in tests/corpus/fuzz_zip_check/.
korvath_add_fuzzer(NAME fuzz_zip_check
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/fuzz_zip_check.cpp
  LIBS Brennic)
