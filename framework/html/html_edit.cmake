# The HTML editing control: the stream, clipboard and no-document paths run
# without the web engine (and so under the sanitizers); the editing commands
# run on real pages in a program of their own.
find_package(Qt6 REQUIRED COMPONENTS Gui Widgets)
korvath_add_test(NAME html_edit_core_tests LABEL html
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/html_edit_core_test.cpp
  LIBS Brennic Qt6::Gui Qt6::Widgets)
korvath_add_test(NAME html_edit_tests LABEL webengine
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/html_edit_test.cpp
  LIBS Brennic Qt6::Gui Qt6::Widgets)
