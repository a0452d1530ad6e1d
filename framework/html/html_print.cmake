# HTML printing and conversion: the conversion sources include the wkhtmltox
# C interface (for its types only: the library is loaded at run time).
target_include_directories(Brennic PRIVATE ${PROJECT_SOURCE_DIR}/libraries/wkhtmltox/include)

# Recording stand-ins for wkhtmltox.so, each in a library folder of its own:
# stub/ has every function, stub_incomplete/ lacks two of them.
foreach(variant stub stub_incomplete)
  add_library(wkhtmltox_${variant} MODULE ${CMAKE_CURRENT_SOURCE_DIR}/tests/wkhtmltox_stub.cpp)
  korvath_warnings(wkhtmltox_${variant})
  target_include_directories(wkhtmltox_${variant} PRIVATE ${PROJECT_SOURCE_DIR}/libraries/wkhtmltox/include)
  set_target_properties(wkhtmltox_${variant} PROPERTIES
    PREFIX "" OUTPUT_NAME wkhtmltox
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/${variant})
endforeach()
target_compile_definitions(wkhtmltox_stub_incomplete PRIVATE STUB_INCOMPLETE)

# Without the engine: call order against the stand-ins, page setup in the registry.
korvath_add_test(NAME html_convert_tests LABEL html
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tests/html_convert_test.cpp
  LIBS Brennic)
target_include_directories(html_convert_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/testing/support)
target_compile_definitions(html_convert_tests PRIVATE
  KV_STUB_DIR="${CMAKE_CURRENT_BINARY_DIR}/stub/"
  KV_STUB_INCOMPLETE_DIR="${CMAKE_CURRENT_BINARY_DIR}/stub_incomplete/")
add_dependencies(html_convert_tests wkhtmltox_stub wkhtmltox_stub_incomplete)

# With the engine: real PDF and PNG through our wkhtmltox.so, printing through the web kit.
find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets)
korvath_add_test(NAME html_print_tests LABEL webengine
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tests/html_print_test.cpp
  LIBS Brennic Qt6::Core Qt6::Gui Qt6::Widgets)
target_include_directories(html_print_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/testing/support)
target_compile_definitions(html_print_tests PRIVATE KV_STAGE_DIR="${KORVATH_STAGE_DIR}/")
add_dependencies(html_print_tests wkhtmltox)
