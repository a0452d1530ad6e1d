// Fuzz target: an archive of arbitrary bytes with one entry replaced (and left
// out), and the same bytes read as a skip list.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/base/codepage.h"
#include "zip_find_replace.h"

namespace {

// The folder is made on the first call and reused for each later input; if it can't be made, /tmp
// itself is used.
const std::string& Folder() {
  static const std::string folder = [] {
    char tmpl[] = "/tmp/korvath_fuzz_zfr_XXXXXX";
    const char* made = mkdtemp(tmpl);
    return std::string(made ? made : "/tmp");
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  // A static initializer, so stdout is redirected just once, not for each input.
  static const bool quiet = std::freopen("/dev/null", "w", stdout) != nullptr;
  (void)quiet;
  const std::u16string out = platform::Utf8ToWide(Folder() + "/out.zip");
  const BYTE content[] = "<w:document/>";
  for (const char16_t* entry : {u"word/document.xml", u"a"}) {
    // The size leaves out the literal's terminating zero, so 13 bytes of content are passed. The
    // next call gives no content, and a password instead of null.
    ZipReplaceFileInZipBuffer(data, static_cast<int>(size), out.c_str(), entry, content, sizeof content - 1, nullptr);
    ZipReplaceFileInZipBuffer(data, static_cast<int>(size), out.c_str(), entry, nullptr, 0, "pw");
  }
  // No length is passed here, so inputs under three bytes are replaced by a buffer of zeros.
  ZipIsValidFileBuffer(size >= 3 ? data : reinterpret_cast<const BYTE*>("\0\0\0"));
  const std::string list = Folder() + "/skip.txt";
  if (FILE* f = std::fopen(list.c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    ZipLoadSkipStrings(platform::Utf8ToWide(list).c_str(), 1);
  }
  ZipClearFindReplaceModule();
  return 0;
}
