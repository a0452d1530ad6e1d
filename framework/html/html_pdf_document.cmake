# An HTML text to a PDF file through Qt's rich-text document (no web engine):
# the pages read back with poppler's tools.
find_package(Qt6 REQUIRED COMPONENTS PrintSupport)
target_link_libraries(Brennic PRIVATE Qt6::PrintSupport)
korvath_add_test(NAME html_pdf_document_tests LABEL html
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/html_pdf_document_test.cpp
  LIBS Brennic)
target_include_directories(html_pdf_document_tests PRIVATE ${PROJECT_SOURCE_DIR}/testing/support)
