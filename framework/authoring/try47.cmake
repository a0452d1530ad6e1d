# The column-definition dialog tried as a new developer would, on a private
# Xvfb desktop: PNG files written to the folder KORVATH_SHOTS names (the
# program skips its test when that is not set).
kv_authoring_test(NAME try_coldef_shots SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/try_coldef_shots_test.cpp)
target_include_directories(try_coldef_shots PRIVATE ${PROJECT_SOURCE_DIR}/testing/support)
