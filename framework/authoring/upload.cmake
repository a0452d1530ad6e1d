# The release of distribution packages: its tests against the web-API
# stand-in with a listening plug-in module, the packages built by makensis
# and signed by osslsigncode; the expert-upload transfer benchmark.
add_library(kv_upload_state_probe MODULE ${CMAKE_CURRENT_LIST_DIR}/tests/upload_state_probe.cpp)
korvath_warnings(kv_upload_state_probe)
target_link_libraries(kv_upload_state_probe PRIVATE Brennic)
set_target_properties(kv_upload_state_probe PROPERTIES PREFIX "" SUFFIX ".so" OUTPUT_NAME UploadStateProbe
                                                       LIBRARY_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/upload_probe
                                                       BUILD_RPATH "${KORVATH_STAGE_DIR}")
kv_authoring_test(NAME authoring_upload_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/upload_test.cpp ${CMAKE_CURRENT_LIST_DIR}/tests/upload_reply_test.cpp
  LIBS testing::webapi)
target_compile_definitions(authoring_upload_tests PRIVATE
  KV_UPLOAD_PROBE="${CMAKE_CURRENT_BINARY_DIR}/upload_probe/UploadStateProbe.so")
add_dependencies(authoring_upload_tests kv_upload_state_probe)
# Replies are outside input; seeds in tests/corpus/fuzz_upload_reply/.
korvath_add_fuzzer(NAME fuzz_upload_reply SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/fuzz_upload_reply.cpp LIBS Brennic)

# An expert upload's transfer of 3 x 20 MiB beside `curl -F` of the same
# files, with the longest stall of the UI thread.
if(NOT DEFINED KORVATH_BENCHMARKS OR KORVATH_BENCHMARKS)
  find_package(benchmark REQUIRED)
  add_executable(upload_bench ${CMAKE_CURRENT_LIST_DIR}/bench/upload_bench.cpp)
  korvath_warnings(upload_bench)
  target_link_libraries(upload_bench PRIVATE Brennic testing::webapi Qt6::Widgets benchmark::benchmark)
endif()
