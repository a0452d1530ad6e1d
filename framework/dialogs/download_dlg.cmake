# The update dialog against the web-API stand-in (release replies, module
# files, zips and a streamed package), under offscreen Qt.
find_package(Qt6 REQUIRED COMPONENTS Core Widgets Test)
korvath_add_test(NAME download_dlg_tests LABEL dialogs
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/download_dlg_test.cpp
  LIBS Brennic testing::webapi Qt6::Core Qt6::Widgets Qt6::Test)
# The release reply and the install folders it names come from the server.
korvath_add_fuzzer(NAME fuzz_download_reply SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/fuzz_download_reply.cpp
  LIBS Brennic)
