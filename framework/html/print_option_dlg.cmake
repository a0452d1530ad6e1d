# The print option dialog against a throw-away MariaDB server; its preview view starts Qt WebEngine.
korvath_add_test(NAME print_option_dlg_tests LABEL webengine
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/print_option_dlg_test.cpp
  LIBS Brennic testing::mariadb)
