# The release upload dialog: URL placeholders, the archive check, FTP uploads to the test
# server (pyftpdlib), stops, and the packing of a list file's files.
find_package(Qt6 REQUIRED COMPONENTS Core Widgets Test)
korvath_add_test(NAME upload_status_tests LABEL deploy
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/upload_status_dlg_test.cpp
  LIBS Brennic testing::ftp Qt6::Core Qt6::Widgets Qt6::Test)
# The packing list is outside input; seeds in tests/corpus/fuzz_upload_list/.
korvath_add_fuzzer(NAME fuzz_upload_list
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/fuzz_upload_list.cpp
  LIBS Brennic)
