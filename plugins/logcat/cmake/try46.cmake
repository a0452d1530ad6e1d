# Phelmor tried in the real launcher on a private Xvfb desktop as a new user
# would, with a stand-in adb: screenshots when KORVATH_SHOTS names a folder
# (skipped otherwise).
korvath_add_test(NAME try_phelmor_shots LABEL plugins LIBS Brennic testing::standins SOURCES tests/try_phelmor_shots_test.cpp
  ${PROJECT_SOURCE_DIR}/launcher/tests/launcher_process.cpp)
target_include_directories(try_phelmor_shots PRIVATE ${PROJECT_SOURCE_DIR}/testing/support
  ${PROJECT_SOURCE_DIR}/launcher/tests ${PROJECT_SOURCE_DIR}/plugins/tool-hub/tests)
target_compile_definitions(try_phelmor_shots PRIVATE KV_STAGE_DIR="${KORVATH_STAGE_DIR}")
add_dependencies(try_phelmor_shots Korvath Phelmor korvath_standin_scripted_tool)
