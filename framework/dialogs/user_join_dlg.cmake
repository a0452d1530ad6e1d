# The sign-up dialog against pages of the web-API stand-in (Qt WebEngine: label webengine).
find_package(Qt6 REQUIRED COMPONENTS Core Widgets)
korvath_add_test(NAME user_join_dlg_tests LABEL webengine
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/user_join_dlg_test.cpp
  LIBS Brennic testing::webapi Qt6::Core Qt6::Widgets)
