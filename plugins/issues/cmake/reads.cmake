# Redmine reads and the local store: the request addresses, the readers of
# Redmine's documents and the issue database's copy (engine), and the view's
# reads under the host against the Redmine stand-in.
korvath_add_test(NAME olvesk_reads_tests LABEL plugins SOURCES tests/olvesk_reads_test.cpp
  LIBS olvesk_engine testing::webapi testing::redmine SQLite::SQLite3)
target_include_directories(olvesk_reads_tests PRIVATE ${PROJECT_SOURCE_DIR}/testing/support)

korvath_add_test(NAME olvesk_reads_view_tests LABEL plugins SOURCES tests/olvesk_reads_view_test.cpp
  LIBS Brennic olvesk_engine testing::webapi testing::redmine SQLite::SQLite3 Qt6::Widgets)
target_include_directories(olvesk_reads_view_tests PRIVATE ${PROJECT_SOURCE_DIR}/plugins/users/tests
  ${PROJECT_SOURCE_DIR}/testing/support)
target_compile_definitions(olvesk_reads_view_tests PRIVATE KV_OLVESK_PLUGIN="${KORVATH_STAGE_DIR}/PlugIn/Olvesk.so")
add_dependencies(olvesk_reads_view_tests Olvesk)
if(KORVATH_SANITIZE OR KORVATH_FUZZ)  # both builds sanitize; the view lives in the plug-in
  target_compile_options(olvesk_reads_view_tests PRIVATE -fno-sanitize=vptr)
endif()

korvath_add_fuzzer(NAME fuzz_redmine_reply SOURCES tests/fuzz_redmine_reply.cpp LIBS olvesk_engine)

# A sync of 10,000 issues (100 pages of 100) from the Redmine stand-in into
# list rows and the SQLite store: one transaction a page against autocommit.
if(NOT DEFINED KORVATH_BENCHMARKS OR KORVATH_BENCHMARKS)
  find_package(benchmark REQUIRED)
  add_executable(olvesk_sync_bench bench/olvesk_sync_bench.cpp ${CMAKE_CURRENT_SOURCE_DIR}/issue_records.cpp)
  korvath_warnings(olvesk_sync_bench)
  target_link_libraries(olvesk_sync_bench PRIVATE olvesk_engine Brennic testing::webapi testing::redmine
    SQLite::SQLite3 benchmark::benchmark Qt6::Widgets)
endif()
