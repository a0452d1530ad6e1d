# Tests of the login splash against the control program's stand-in, a second process.
find_package(Qt6 REQUIRED COMPONENTS Core Widgets)
if(TARGET halvern)
  korvath_add_test(NAME login_splash_tests LABEL popups
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/login_splash_test.cpp
    LIBS Brennic Qt6::Core Qt6::Widgets)
  target_include_directories(login_splash_tests PRIVATE ${PROJECT_SOURCE_DIR}/testing/halvern)
  target_compile_definitions(login_splash_tests PRIVATE KV_HALVERN_EXE="$<TARGET_FILE:halvern>")
  add_dependencies(login_splash_tests halvern)
endif()
