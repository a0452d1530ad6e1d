# The login dialog driven by keys and clicks: checks, host results, the own
# check against the web-API stand-in, the id-suffix list in WIN.INI, paste.
find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets Test)
korvath_add_test(NAME login_dlg_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/login_dlg_test.cpp
  LIBS Brennic testing::webapi Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Test)
