# The generated plug-in: interface source, name forms, batch file and a
# project made from a sample template, with the code generator's stand-in.
kv_authoring_test(NAME authoring_gensrc_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/gensrc_test.cpp
  LIBS testing::standins testing::webapi)

# A 20-module project from a 2 MiB template beside a plain unpack of it.
if(NOT DEFINED KORVATH_BENCHMARKS OR KORVATH_BENCHMARKS)
  find_package(benchmark REQUIRED)
  add_executable(gensrc_project_bench ${CMAKE_CURRENT_LIST_DIR}/bench/gensrc_project_bench.cpp)
  korvath_warnings(gensrc_project_bench)
  target_link_libraries(gensrc_project_bench PRIVATE Brennic testing::standins Qt6::Widgets benchmark::benchmark)
endif()
