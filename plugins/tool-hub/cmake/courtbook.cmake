# The lawsuit workbook of the court-document view: the window-free model, and
# the view's lawsuit lists under the test hub. Workbooks are made and read
# back by python3-openpyxl.
find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
korvath_add_test(NAME court_book_tests LABEL plugins SOURCES tests/court_book_test.cpp
  LIBS siltra_engine Brennic Qt6::Core)
target_include_directories(court_book_tests PRIVATE ${PROJECT_SOURCE_DIR}/testing/support)
