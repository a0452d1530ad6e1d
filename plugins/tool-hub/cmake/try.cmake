# The build bot tried in the test hub as a new user would: screenshots on a
# real X server when KORVATH_SHOTS names a folder (skipped otherwise).
find_package(Qt6 REQUIRED COMPONENTS Test)
siltra_add_view_test(NAME try_buildbot_shots SOURCES tests/try_buildbot_shots_test.cpp LIBS testing::standins testing::webapi Qt6::Test)
target_include_directories(try_buildbot_shots PRIVATE ${PROJECT_SOURCE_DIR}/testing/support)
# The court-document view tried the same way: a lawsuit chosen, its documents classified.
siltra_add_view_test(NAME try_court_shots SOURCES tests/try_court_shots_test.cpp LIBS Qt6::Test)
# The screen-area monitor tried on a private Xvfb desktop: areas marked over
# windows of digits, a run started and stopped, the log and images read back.
siltra_add_view_test(NAME try_monitor_shots SOURCES tests/try_monitor_shots_test.cpp)
target_include_directories(try_monitor_shots PRIVATE ${PROJECT_SOURCE_DIR}/testing/support)
# The Modbus poll dialog through button 1539 and the caller-ID window over a
# few calls, on a private Xvfb desktop.
siltra_add_view_test(NAME try_panels_shots SOURCES tests/try_panels_shots_test.cpp LIBS SQLite::SQLite3)
target_include_directories(try_panels_shots PRIVATE ${PROJECT_SOURCE_DIR}/testing/support)
