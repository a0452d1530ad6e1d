# The document contents download and the module list download with its
# resource archives, against the web-API stand-in.
kv_authoring_test(NAME authoring_lists_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/doctoc_download_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/tests/module_lists_test.cpp
  LIBS testing::webapi)
