# The account notes dialog against the web-API stand-in, over HTTP and HTTPS.
find_package(CURL REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
find_package(PkgConfig REQUIRED)
pkg_check_modules(NOTES_JSONCPP REQUIRED IMPORTED_TARGET jsoncpp)
korvath_add_test(NAME account_notes_tests LABEL popups
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tests/account_notes_test.cpp ${CMAKE_CURRENT_SOURCE_DIR}/notes_reply.cpp
  LIBS Brennic testing::webapi CURL::libcurl SQLite::SQLite3 Qt6::Widgets Qt6::Test PkgConfig::NOTES_JSONCPP)
# The reply reader is private to libBrennic.so: the tests and the target build their own copy.
korvath_add_fuzzer(NAME fuzz_notes_reply SOURCES tests/fuzz_notes_reply.cpp notes_reply.cpp
                   LIBS Brennic PkgConfig::NOTES_JSONCPP)
