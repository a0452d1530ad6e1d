// The release archive check over arbitrary file bytes, with small name buffers.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/base/codepage.h"
#include "zip_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Made once per process and rewritten for each input; mkstemp picks a unique name, so fuzzers
  // running side by side do not overwrite each other's file.
  static const std::string path = [] {
    char name[] = "/tmp/fuzz_zip_check-XXXXXX";
    const int fd = ::mkstemp(name);
    if (fd >= 0) ::close(fd);
    return std::string(name);
  }();
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  TCHAR names[64 + 1], forbidden[16 + 1];
  // Each array is one character longer than the size passed on, and the spare one holds a mark
  // that must survive the call.
  names[64] = forbidden[16] = u'#';
  int entries = 0, sources = 0, drawings = 0, refused = 0;
  GfxCheckZipFileInfo(platform::Utf8ToWide(path).c_str(), u".c.cpp.h.java.dwg.", names, 64, &entries, &sources,
                      &drawings, forbidden, 16, &refused);
  if (names[64] != u'#' || forbidden[16] != u'#') __builtin_trap();  // written past a buffer
  if (sources > entries || drawings > entries || refused > entries) __builtin_trap();
  return 0;
}
