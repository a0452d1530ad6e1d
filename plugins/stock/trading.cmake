# The trade rules of a position: trade option records, the take-profit ladder,
# the split sell order and the holdings' bulk settings, window-free. Static
# library talvoro_trading for the stock view and its tests.
add_library(talvoro_trading STATIC ${CMAKE_CURRENT_SOURCE_DIR}/trading/trade_options.cpp)
korvath_warnings(talvoro_trading)
target_include_directories(talvoro_trading PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/trading)
target_link_libraries(talvoro_trading PUBLIC Brennic Varnock talvoro_view_rules Qt6::Core)
target_compile_options(talvoro_trading PRIVATE -fvisibility=hidden -fvisibility-inlines-hidden)
set_target_properties(talvoro_trading PROPERTIES POSITION_INDEPENDENT_CODE ON)

korvath_add_test(NAME talvoro_trading_tests LABEL stock
  SOURCES trading/tests/trade_options_test.cpp
  LIBS talvoro_trading Qt6::Core)
