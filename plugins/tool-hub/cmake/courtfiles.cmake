# Court documents: the folder listing, the classification's checks and texts,
# the seizure calculator (engine), and the view's document and seizure commands.
korvath_add_test(NAME court_listing_tests LABEL plugins SOURCES tests/court_listing_test.cpp
  LIBS siltra_engine Brennic)
korvath_add_test(NAME court_seizure_tests LABEL plugins SOURCES tests/court_seizure_test.cpp
  LIBS siltra_engine Brennic)

# 5,000 court files listed by the engine and refreshed into the view's list.
if(NOT DEFINED KORVATH_BENCHMARKS OR KORVATH_BENCHMARKS)
  find_package(benchmark REQUIRED)
  add_executable(court_listing_bench bench/court_listing_bench.cpp)
  korvath_warnings(court_listing_bench)
  target_link_libraries(court_listing_bench PRIVATE siltra_test_hub siltra_views logcat_grid siltra_engine Brennic Qt6::Widgets
    korvath_test_main GTest::gtest
    benchmark::benchmark)
  if(KORVATH_SANITIZE)
    target_compile_options(court_listing_bench PRIVATE -fno-sanitize=vptr)
  endif()
endif()

# The view's document and seizure commands under the test hub.
siltra_add_view_test(NAME court_files_view_tests SOURCES tests/court_files_view_test.cpp)
