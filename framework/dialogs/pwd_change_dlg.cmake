# The password change dialog driven by keys and clicks against the web-API stand-in.
find_package(Qt6 REQUIRED COMPONENTS Core Widgets Test)
korvath_add_test(NAME pwd_change_dlg_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/pwd_change_dlg_test.cpp
  LIBS Brennic testing::webapi Qt6::Core Qt6::Widgets Qt6::Test)
