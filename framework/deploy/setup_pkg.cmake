# Setup packages: the description reader, and the builder up to a real
# installer made by makensis and signed by osslsigncode.
korvath_add_test(NAME setup_pkg_tests LABEL deploy
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/setup_pkg_info_test.cpp
  LIBS Brennic)
# Description files are outside input; seeds in tests/corpus/fuzz_setup_pkg_info/.
korvath_add_fuzzer(NAME fuzz_setup_pkg_info
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/fuzz_setup_pkg_info.cpp
  LIBS Brennic)
korvath_add_test(NAME setup_pkg_build_tests LABEL deploy
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/setup_pkg_test.cpp
  LIBS Brennic)
target_include_directories(setup_pkg_build_tests PRIVATE ${PROJECT_SOURCE_DIR}/testing/support)
# A shipped settings database is copied from the staged one.
add_dependencies(setup_pkg_build_tests korvath_settings_stage)
