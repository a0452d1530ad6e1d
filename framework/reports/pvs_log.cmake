# PVS-Studio logs to deviation workbooks: real .plog files written by the
# tests, the workbooks read back with python3-openpyxl.
korvath_add_test(NAME pvs_log_tests LABEL reports
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/pvs_log_test.cpp
  LIBS Brennic)
# The .plog reader on arbitrary bytes.
korvath_add_fuzzer(NAME fuzz_pvs_log
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/fuzz_pvs_log.cpp
  LIBS Brennic)
