# The settings database as the authoring tools open it, and the dialog's smoke test.
kv_authoring_test(NAME authoring_schema_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/schema_test.cpp)
