# The account notes dialog against the web-API stand-in, over HTTP and HTTPS.
find_package(CURL REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
korvath_add_test(NAME account_notes_tests LABEL popups
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tests/account_notes_test.cpp
  LIBS Brennic testing::webapi CURL::libcurl SQLite::SQLite3 Qt6::Widgets Qt6::Test)
