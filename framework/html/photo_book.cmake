# The photo book: its picture sizes come from Qt's image readers, its play
# icon is shipped in the stage's res folder.
find_package(Qt6 REQUIRED COMPONENTS Gui)
target_link_libraries(Brennic PRIVATE Qt6::Gui)

set(KV_PLAY_ICON_SRC ${CMAKE_CURRENT_SOURCE_DIR}/res/photo_book_play.png)
set(KV_PLAY_ICON ${KORVATH_STAGE_DIR}/res/photo_book_play.png)
add_custom_command(
  OUTPUT ${KV_PLAY_ICON}
  COMMAND ${CMAKE_COMMAND} -E copy ${KV_PLAY_ICON_SRC} ${KV_PLAY_ICON}
  DEPENDS ${KV_PLAY_ICON_SRC}
  COMMENT "Photo book play icon"
  VERBATIM)
add_custom_target(korvath_photo_book_res ALL DEPENDS ${KV_PLAY_ICON})

# Page, CSV, thumbnails and statistics (no web engine).
korvath_add_test(NAME photo_book_tests LABEL html
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tests/photo_book_test.cpp
  LIBS Brennic Qt6::Gui)
target_include_directories(photo_book_tests PRIVATE ${PROJECT_SOURCE_DIR}/testing/support)
target_compile_definitions(photo_book_tests PRIVATE KV_STAGE_DIR="${KORVATH_STAGE_DIR}")
add_dependencies(photo_book_tests korvath_photo_book_res)

# The PDF of the page through our wkhtmltox.so (starts the web engine).
find_package(Qt6 REQUIRED COMPONENTS Widgets)
korvath_add_test(NAME photo_book_pdf_tests LABEL webengine
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tests/photo_book_pdf_test.cpp
  LIBS Brennic Qt6::Gui Qt6::Widgets)
target_include_directories(photo_book_pdf_tests PRIVATE ${PROJECT_SOURCE_DIR}/testing/support)
target_compile_definitions(photo_book_pdf_tests PRIVATE KV_STAGE_DIR="${KORVATH_STAGE_DIR}")
add_dependencies(photo_book_pdf_tests korvath_photo_book_res wkhtmltox)
