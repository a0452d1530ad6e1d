# The menu and word exchange with the web API: its tests against the web-API
# stand-in, and the fuzz target of the menu-list reply reader.
kv_authoring_test(NAME authoring_exchange_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/exchange_download_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/tests/exchange_upload_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/tests/exchange_reply_test.cpp
  LIBS testing::webapi)
korvath_add_fuzzer(NAME fuzz_menu_list_reply SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/fuzz_menu_list_reply.cpp LIBS Brennic)
