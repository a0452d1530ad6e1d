# The tool view template and the test hub.
find_package(Qt6 REQUIRED COMPONENTS Test)
siltra_add_view_test(NAME siltra_template_tests SOURCES tests/template_view_test.cpp LIBS Qt6::Test)
korvath_add_test(NAME siltra_template_engine_tests LABEL plugins SOURCES tests/template_engine_test.cpp
  LIBS siltra_engine Brennic)

# The log window: 20,000 job lines appended and shown, beside
# QPlainTextEdit::appendPlainText of the same lines.
if(NOT DEFINED KORVATH_BENCHMARKS OR KORVATH_BENCHMARKS)
  find_package(benchmark REQUIRED)
  add_executable(siltra_log_append_bench bench/log_append_bench.cpp)
  korvath_warnings(siltra_log_append_bench)
  target_include_directories(siltra_log_append_bench PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
  target_link_libraries(siltra_log_append_bench PRIVATE siltra_views logcat_grid siltra_engine Brennic benchmark::benchmark
    Qt6::Widgets)
endif()

# The test hub with every view of the second share.
siltra_add_view_test(NAME siltra_hub_frame_tests SOURCES tests/hub_frame_smoke_test.cpp)
