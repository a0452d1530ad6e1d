# The stock view's broker requests: builders, price registration and orders
# over the control's interface, window-free.
add_library(talvoro_requests STATIC requests/stock_requests.cpp)
korvath_warnings(talvoro_requests)
target_include_directories(talvoro_requests PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/requests)
target_link_libraries(talvoro_requests PUBLIC talvoro_broker Varnock)
target_compile_options(talvoro_requests PRIVATE -fvisibility=hidden -fvisibility-inlines-hidden)
set_target_properties(talvoro_requests PROPERTIES POSITION_INDEPENDENT_CODE ON)

korvath_add_test(NAME talvoro_request_tests LABEL stock
  SOURCES requests/tests/stock_requests_test.cpp
  LIBS talvoro_requests testing::broker Qt6::Widgets)
