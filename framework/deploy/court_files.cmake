# Court e-filing names, sorting into party folders, evidence statement workbooks
# and the word renamer: real files in a temporary folder, workbooks read back
# through the workbook layer, dialogs answered by the window layer's hooks.
korvath_add_test(NAME court_files_tests LABEL deploy
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/court_files_test.cpp
  LIBS Brennic)
target_include_directories(court_files_tests PRIVATE ${PROJECT_SOURCE_DIR}/testing/support)
korvath_add_fuzzer(NAME fuzz_court_name SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/fuzz_court_name.cpp LIBS Brennic)
