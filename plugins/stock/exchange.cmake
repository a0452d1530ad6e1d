# The exchange agents (exchange/): the request layer with its signatures and
# hashes, the agent base and the five agents. Static library
# talvoro_exchange, linked into the plug-in; window-free, tested on their own
# against the web-API stand-in in its HTTPS mode.
find_package(CURL REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(TALVORO_LIBJWT REQUIRED IMPORTED_TARGET libjwt)
pkg_check_modules(TALVORO_EX_JSONCPP REQUIRED IMPORTED_TARGET jsoncpp)
file(GLOB TALVORO_EXCHANGE_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/exchange/*.cpp)
add_library(talvoro_exchange STATIC ${TALVORO_EXCHANGE_SOURCES})
korvath_warnings(talvoro_exchange)
target_include_directories(talvoro_exchange PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/exchange)
target_link_libraries(talvoro_exchange PUBLIC Brennic Varnock CURL::libcurl
  PRIVATE PkgConfig::TALVORO_LIBJWT PkgConfig::TALVORO_EX_JSONCPP OpenSSL::Crypto)
target_compile_options(talvoro_exchange PRIVATE -fvisibility=hidden -fvisibility-inlines-hidden)
set_target_properties(talvoro_exchange PROPERTIES POSITION_INDEPENDENT_CODE ON)

file(GLOB TALVORO_EXCHANGE_TESTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/exchange/tests/*_test.cpp)
if(TALVORO_EXCHANGE_TESTS)
  korvath_add_test(NAME talvoro_exchange_tests LABEL stock
    SOURCES ${TALVORO_EXCHANGE_TESTS}
    LIBS talvoro_exchange testing::webapi PkgConfig::TALVORO_LIBJWT PkgConfig::TALVORO_EX_JSONCPP OpenSSL::Crypto)
endif()
