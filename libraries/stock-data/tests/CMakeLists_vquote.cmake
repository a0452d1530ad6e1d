# Quote fetching: the HTTP GET, the page addresses and the page readers.
target_sources(Varnock PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/quotes.cpp ${CMAKE_CURRENT_SOURCE_DIR}/scrape.cpp
                               ${CMAKE_CURRENT_SOURCE_DIR}/scrape_records.cpp)

# The page readers are hidden in the library: their tests and fuzz targets
# compile them in.
korvath_add_test(NAME varnock_scrape_tests LABEL libraries
  SOURCES tests/scrape_test.cpp ${CMAKE_CURRENT_SOURCE_DIR}/scrape.cpp)
target_include_directories(varnock_scrape_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})

# The exported fetchers against the web-API stand-in (HTTP and HTTPS).
korvath_add_test(NAME varnock_quotes_tests LABEL libraries
  SOURCES tests/quotes_test.cpp LIBS Varnock testing::webapi)

foreach(page quote_list detail daily)
  korvath_add_fuzzer(NAME fuzz_varnock_${page} SOURCES tests/fuzz_varnock_${page}.cpp
                     ${CMAKE_CURRENT_SOURCE_DIR}/scrape.cpp)
  if(TARGET fuzz_varnock_${page})
    target_include_directories(fuzz_varnock_${page} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
endforeach()

if(NOT DEFINED KORVATH_BENCHMARKS OR KORVATH_BENCHMARKS)
  find_package(benchmark REQUIRED)
  add_executable(varnock_quotes_bench ${CMAKE_CURRENT_SOURCE_DIR}/bench/quotes_bench.cpp
                                      ${CMAKE_CURRENT_SOURCE_DIR}/scrape.cpp)
  korvath_warnings(varnock_quotes_bench)
  target_include_directories(varnock_quotes_bench PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(varnock_quotes_bench PRIVATE Varnock testing::webapi benchmark::benchmark)
endif()
