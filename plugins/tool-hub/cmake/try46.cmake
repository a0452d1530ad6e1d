# Siltra tried in the real launcher on a private Xvfb desktop as a new user
# would: screenshots when KORVATH_SHOTS names a folder (skipped otherwise).
find_package(Qt6 REQUIRED COMPONENTS Widgets)
korvath_add_test(NAME try_siltra_shots LABEL plugins LIBS Brennic SOURCES tests/try_siltra_shots_test.cpp
  ${PROJECT_SOURCE_DIR}/launcher/tests/launcher_process.cpp)
target_include_directories(try_siltra_shots PRIVATE ${PROJECT_SOURCE_DIR}/testing/support
  ${PROJECT_SOURCE_DIR}/launcher/tests)
target_compile_definitions(try_siltra_shots PRIVATE KV_STAGE_DIR="${KORVATH_STAGE_DIR}")
add_dependencies(try_siltra_shots Korvath Siltra)
