# Zip find-and-replace tools: format checks, entry replacement, skip lists and the folder walk.
korvath_add_test(NAME zip_find_replace_tests LABEL deploy
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/zip_find_replace_test.cpp
  LIBS Brennic)
# One entry of a 50 MB archive replaced, the others copied as they are, beside a recompressing copy.
if(KORVATH_BENCHMARKS)
  find_package(benchmark REQUIRED)
  add_executable(zip_find_replace_bench ${CMAKE_CURRENT_LIST_DIR}/bench/zip_find_replace_bench.cpp)
  korvath_warnings(zip_find_replace_bench)
  target_link_libraries(zip_find_replace_bench PRIVATE Brennic benchmark::benchmark)
endif()
# Archives and skip lists are outside input; seeds in tests/corpus/fuzz_zip_find_replace/.
korvath_add_fuzzer(NAME fuzz_zip_find_replace
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/fuzz_zip_find_replace.cpp
  LIBS Brennic)
