# The server commands of the column-definition dialog against the web-API
# stand-in, and its local repository commands against a throw-away svnserve.
kv_authoring_test(NAME authoring_server_cmds_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/server_cmds_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/tests/repo_cmds_test.cpp
  LIBS testing::webapi testing::svnserve)
