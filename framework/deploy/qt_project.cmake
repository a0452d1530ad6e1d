# The qmake project converter: real .pro files written by the tests, the three
find_package(Qt6 REQUIRED COMPONENTS Core)
# Visual Studio files read back.
korvath_add_test(NAME qt_project_tests LABEL deploy
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/qt_project_test.cpp
  LIBS Brennic Qt6::Core)
# The .pro reader on arbitrary bytes.
korvath_add_fuzzer(NAME fuzz_qt_pro
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/fuzz_qt_pro.cpp
  LIBS Brennic)
