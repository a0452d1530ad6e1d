# The HTML views and the script object (Qt WebEngine: label webengine).
find_package(Qt6 REQUIRED COMPONENTS Gui Widgets)
korvath_add_test(NAME html_view_tests LABEL webengine
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/html_view_test.cpp
  LIBS Brennic testing::webapi Qt6::Widgets Qt6::Gui)
