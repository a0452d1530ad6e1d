# Cell merges and name cards: workbooks made by the tests through the workbook layer,
# the merged copies read back, the SVG cards read as files.
korvath_add_test(NAME excel_cards_tests LABEL deploy
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/excel_cards_test.cpp
  LIBS Brennic)
