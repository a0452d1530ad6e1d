# Every pop-up header in one translation unit: they must build together.
find_package(Qt6 REQUIRED COMPONENTS Widgets)
korvath_add_test(NAME popup_headers_tests LABEL popups
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/popup_headers_test.cpp
  LIBS Brennic Qt6::Widgets)
