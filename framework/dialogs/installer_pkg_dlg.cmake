# The installer package dialog: the description on its grid, dropped files,
# the company save, and real signed setup programs made from test zips.
find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets Test)
korvath_add_test(NAME installer_pkg_dlg_tests LABEL deploy
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/installer_pkg_dlg_test.cpp
  LIBS Brennic Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Test)
target_include_directories(installer_pkg_dlg_tests PRIVATE ${PROJECT_SOURCE_DIR}/testing/support)
