// A plug-in library for the resource tests. Loading it appends "loaded" to
// the file named by KV_APK_PLUGIN_RECORD, so a test sees whether a library
// was loaded at all. Built with KV_APK_PLUGIN_EXPORT it exports
// VEXA_ExtractResourceToFile, which writes its own resource through the
// framework's GfxExtractResourceToFile.
#include <cstdio>
#include <cstdlib>

#include "android_files.h"
#include "platform/sys/module.h"
#include "platform/sys/resources.h"

namespace {

const BYTE kPayload[] = {'p', 'l', 'u', 'g', '-', 'i', 'n', 0, 0xFF, '!'};
platform::ResourceRegistration payload(RT_RCDATA, MAKEINTRESOURCE(701), kPayload, sizeof kPayload);

struct LoadRecord {
  LoadRecord() {
    const char* path = std::getenv("KV_APK_PLUGIN_RECORD");
    if (!path || !*path) return;
    if (FILE* f = std::fopen(path, "ab")) {
      std::fputs("loaded\n", f);
      std::fclose(f);
    }
  }
} record;

}  // namespace

#ifdef KV_APK_PLUGIN_EXPORT
// The flag is added to the byte count, so the test sees it arrive.
extern "C" __attribute__((visibility("default"))) DWORD VEXA_ExtractResourceToFile(int resourceId, LPCTSTR filePath,
                                                                                    int flag) {
  static int anchor;
  const DWORD written =
      GfxExtractResourceToFile(platform::ModuleFromAddress(&anchor), static_cast<UINT>(resourceId), RT_RCDATA, filePath, 0);
  return written ? written + static_cast<DWORD>(flag) : 0;
}
#endif
