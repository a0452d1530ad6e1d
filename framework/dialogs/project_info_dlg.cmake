# The project information dialog: captions through the keyword callback, the
# six texts edited on the grid.
find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets Test)
korvath_add_test(NAME project_info_dlg_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/project_info_dlg_test.cpp
  LIBS Brennic Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Test)
