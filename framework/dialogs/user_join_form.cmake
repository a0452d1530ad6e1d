# The sign-up dialog's windowless parts (no browser, so no webengine label).
find_package(Qt6 REQUIRED COMPONENTS Core Widgets)
korvath_add_test(NAME user_join_form_tests LABEL dialogs
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/user_join_form_test.cpp
  LIBS Brennic Qt6::Core Qt6::Widgets)
