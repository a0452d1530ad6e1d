# Android and resource file helpers: giflib reads GIF frames, minizip writes
# the boot animation's stored archive (only its library is linked: its
# headers are included as <minizip/...>, so libzip's <zip.h> stays the one
# other sources see).
find_package(PkgConfig REQUIRED)
pkg_check_modules(KV_APK_MINIZIP REQUIRED minizip)
pkg_check_modules(KV_APK_GIF QUIET libgif)
if(KV_APK_GIF_FOUND)
  set(KV_APK_GIF_LIBRARIES ${KV_APK_GIF_LINK_LIBRARIES})
else()
  find_library(KV_APK_GIF_LIBRARIES NAMES gif REQUIRED)
endif()
target_link_libraries(Brennic PRIVATE ${KV_APK_MINIZIP_LINK_LIBRARIES} ${KV_APK_GIF_LIBRARIES})

# Test plug-ins: one with the export "VEXA_ExtractResourceToFile" and one
# without it, copied by the tests into (and beside) a PlugIn folder.
set(KV_APK_PLUGIN_DIR ${CMAKE_CURRENT_BINARY_DIR}/apk_plugins)
set(KV_APK_PLUGINS)
foreach(kind export plain)
  set(plugin kv_apk_test_plugin_${kind})
  add_library(${plugin} MODULE ${CMAKE_CURRENT_LIST_DIR}/tests/android_files_plugin.cpp)
  korvath_warnings(${plugin})
  target_link_libraries(${plugin} PRIVATE Brennic)
  if(kind STREQUAL export)
    target_compile_definitions(${plugin} PRIVATE KV_APK_PLUGIN_EXPORT=1)
  endif()
  set_target_properties(${plugin} PROPERTIES PREFIX "" SUFFIX ".so" OUTPUT_NAME ApkResources_${kind}
                                             LIBRARY_OUTPUT_DIRECTORY ${KV_APK_PLUGIN_DIR}
                                             BUILD_RPATH "${KORVATH_STAGE_DIR}")
  list(APPEND KV_APK_PLUGINS ${plugin})
endforeach()

# APK badging on the aapt stand-in, boot animations from GIFs made by the
# test with giflib (archives checked with unzip), resources, product names of
# PE files made with the MinGW binutils.
korvath_add_test(NAME android_files_tests LABEL deploy
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/android_files_test.cpp
  LIBS Brennic testing::standins ${KV_APK_GIF_LIBRARIES})
target_include_directories(android_files_tests PRIVATE ${PROJECT_SOURCE_DIR}/testing/support)
target_compile_definitions(android_files_tests PRIVATE KV_APK_PLUGIN_DIR="${KV_APK_PLUGIN_DIR}")
add_dependencies(android_files_tests ${KV_APK_PLUGINS})

# GIF files are outside input; seeds in tests/corpus/fuzz_gif_frames/.
korvath_add_fuzzer(NAME fuzz_gif_frames SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/fuzz_gif_frames.cpp LIBS Brennic)
