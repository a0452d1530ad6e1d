# Settings shared by every target of the project.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_C_STANDARD 11)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_C_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "" FORCE)
endif()

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_C_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
endif()

if(KORVATH_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# libFuzzer builds (clang): every target is instrumented, fuzzers link the driver.
if(KORVATH_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "KORVATH_FUZZ needs clang: CC=clang CXX=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# A libFuzzer target beside a module's tests; only in fuzz builds.
#   korvath_add_fuzzer(NAME fuzz_x SOURCES tests/fuzz_x.cpp LIBS Brennic)
# Its seed corpus is checked in at <module>/tests/corpus/<NAME>/. Every target
# belongs to korvath_fuzzers and is listed, with its corpus, in
# <build>/fuzzers.txt, which ./dev fuzz reads.
function(korvath_add_fuzzer)
  cmake_parse_arguments(F "" "NAME" "SOURCES;LIBS" ${ARGN})
  if(NOT KORVATH_FUZZ)
    return()
  endif()
  add_executable(${F_NAME} ${F_SOURCES})
  korvath_warnings(${F_NAME})
  target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${F_NAME} PRIVATE ${F_LIBS})
  add_dependencies(korvath_fuzzers ${F_NAME})
  set_property(GLOBAL APPEND PROPERTY KORVATH_FUZZERS "${F_NAME}|${CMAKE_CURRENT_SOURCE_DIR}/tests/corpus/${F_NAME}")
endfunction()

# One line per fuzz target: name, executable and seed corpus, tab-separated.
function(korvath_write_fuzzer_list)
  get_property(entries GLOBAL PROPERTY KORVATH_FUZZERS)
  set(content "")
  foreach(entry IN LISTS entries)
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 name)
    list(GET parts 1 corpus)
    string(APPEND content "${name}\t$<TARGET_FILE:${name}>\t${corpus}\n")
  endforeach()
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/fuzzers.txt CONTENT "${content}")
endfunction()

if(KORVATH_FUZZ)
  add_custom_target(korvath_fuzzers)
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL korvath_write_fuzzer_list)
endif()

# Warnings are errors in the project's own code; call this on every target we write.
function(korvath_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wno-unused-parameter)
endfunction()

# A GoogleTest executable beside its module, registered with ctest under a label.
#   korvath_add_test(NAME util_tests LABEL util SOURCES a.cpp b.cpp LIBS Brennic)
# A test program that starts Qt WebEngine takes the label "webengine": the
# sanitizer run leaves those out.
function(korvath_add_test)
  cmake_parse_arguments(T "" "NAME;LABEL" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  korvath_warnings(${T_NAME})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} korvath_test_main GTest::gtest)
  gtest_discover_tests(${T_NAME}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS ${T_LABEL} TIMEOUT 300)
endfunction()

# Declares a static library of the platform layer. libBrennic.so links every
# such library whole and re-exports its PLATFORM_API symbols, so that the
# layer's process-wide state exists once (see docs/ARCHITECTURE.md).
#   korvath_platform_library(NAME korvath_platform_ui ALIAS platform::ui SOURCES ...)
function(korvath_platform_library)
  cmake_parse_arguments(P "" "NAME;ALIAS" "SOURCES" ${ARGN})
  add_library(${P_NAME} STATIC ${P_SOURCES})
  if(P_ALIAS)
    add_library(${P_ALIAS} ALIAS ${P_NAME})
  endif()
  korvath_warnings(${P_NAME})
  set_property(GLOBAL APPEND PROPERTY KORVATH_PLATFORM_LIBS ${P_NAME})
endfunction()
