# The indicator kernels, their exported functions and the trade score.
target_sources(Varnock PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/indicators.cpp ${CMAKE_CURRENT_SOURCE_DIR}/analyze.cpp
                               ${CMAKE_CURRENT_SOURCE_DIR}/score.cpp)

# The tests compile the hidden kernels once more to call them from other
# start indexes; the reference values come from tests/ta_reference.py
# (python3 with numpy) at run time.
korvath_add_test(NAME varnock_indicator_tests LABEL libraries
                 SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tests/indicators_test.cpp
                         ${CMAKE_CURRENT_SOURCE_DIR}/tests/score_test.cpp
                         ${CMAKE_CURRENT_SOURCE_DIR}/indicators.cpp
                 LIBS Varnock ${CMAKE_DL_LIBS})
target_include_directories(varnock_indicator_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
# The system's python3 is the one the python3-numpy package serves.
if(EXISTS /usr/bin/python3)
  set(KV_VARNOCK_PYTHON /usr/bin/python3)
else()
  set(KV_VARNOCK_PYTHON python3)
endif()
target_compile_definitions(varnock_indicator_tests PRIVATE
  VARNOCK_TA_PYTHON="${KV_VARNOCK_PYTHON}"
  VARNOCK_TA_REFERENCE_SCRIPT="${CMAKE_CURRENT_SOURCE_DIR}/tests/ta_reference.py")

if(NOT DEFINED KORVATH_BENCHMARKS OR KORVATH_BENCHMARKS)
  find_package(benchmark REQUIRED)
  add_executable(varnock_indicators_bench ${CMAKE_CURRENT_SOURCE_DIR}/bench/indicators_bench.cpp)
  korvath_warnings(varnock_indicators_bench)
  target_link_libraries(varnock_indicators_bench PRIVATE Varnock benchmark::benchmark)
endif()
