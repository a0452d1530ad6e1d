# The broker control's wrapper CKHOpenAPI, the control's interface and its
# factory (no control on Linux; a test installs the fake broker of
# testing/broker), the finder of the broker's windows, and the field-name,
# error-text and download-question functions of the trading dialogs.
add_library(talvoro_broker STATIC
  broker/broker_control.cpp
  broker/kh_open_api.cpp
  broker/open_api_texts.cpp)
korvath_warnings(talvoro_broker)
target_include_directories(talvoro_broker PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(talvoro_broker PUBLIC Brennic)
target_compile_options(talvoro_broker PRIVATE -fvisibility=hidden -fvisibility-inlines-hidden)
set_target_properties(talvoro_broker PROPERTIES POSITION_INDEPENDENT_CODE ON)

korvath_add_test(NAME talvoro_broker_tests LABEL stock
  SOURCES broker/tests/open_api_texts_test.cpp broker/tests/kh_open_api_test.cpp broker/tests/fake_broker_test.cpp
  LIBS talvoro_broker testing::broker Qt6::Widgets)
