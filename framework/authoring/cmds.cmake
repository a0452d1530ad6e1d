# The grid and list editing commands of the column-definition dialog, and the
# opening and saving benchmarks of the dialog's core.
kv_authoring_test(NAME authoring_cmds_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/cmds_delete_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/cmds_numbers_test.cpp ${CMAKE_CURRENT_LIST_DIR}/tests/cmds_field_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/cmds_dialog_test.cpp)

# A module of 125 columns on four screens and 20,000 words opened (LoadData)
# beside a bare SQLite read of the same rows, and one tab saved to the database.
if(NOT DEFINED KORVATH_BENCHMARKS OR KORVATH_BENCHMARKS)
  find_package(benchmark REQUIRED)
  add_executable(coldef_open_bench ${CMAKE_CURRENT_LIST_DIR}/bench/coldef_open_bench.cpp)
  korvath_warnings(coldef_open_bench)
  target_link_libraries(coldef_open_bench PRIVATE Brennic SQLite::SQLite3 Qt6::Widgets benchmark::benchmark)
  target_compile_definitions(coldef_open_bench PRIVATE
    KV_STAGED_SETTINGS_DB="${KORVATH_STAGE_DIR}/Settings/app-settings.db")
  add_dependencies(coldef_open_bench korvath_settings_stage)
endif()
