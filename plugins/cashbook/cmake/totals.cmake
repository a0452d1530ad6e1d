# Totals, footer rows, charts and the card-receipt import: the window-free
# tests on the engine, and the view's charts and clipboard watch on the
# staged plug-in.
find_package(Qt6 REQUIRED COMPONENTS Widgets Charts)

korvath_add_test(NAME money_totals_tests LABEL plugins
  SOURCES tests/money_totals_test.cpp tests/money_receipts_test.cpp
  LIBS quordel_engine Qt6::Widgets)

korvath_add_test(NAME money_totals_view_tests LABEL plugins SOURCES tests/money_totals_view_test.cpp
  LIBS Brennic quordel_engine testing::webapi Qt6::Widgets Qt6::Charts)
target_include_directories(money_totals_view_tests PRIVATE ${PROJECT_SOURCE_DIR}/plugins/users/tests
  ${PROJECT_SOURCE_DIR}/testing/support)
target_compile_definitions(money_totals_view_tests PRIVATE KV_QUORDEL_PLUGIN="${KORVATH_STAGE_DIR}/PlugIn/Quordel.so")
add_dependencies(money_totals_view_tests Quordel)
if(KORVATH_SANITIZE)
  target_compile_options(money_totals_view_tests PRIVATE -fno-sanitize=vptr)
endif()
