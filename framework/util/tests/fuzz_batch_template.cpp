// Batch templates read from files: the template bytes (any encoding) are
// written to a scratch file and turned into a batch file with every plain
// value given, some of them holding command characters. The first byte picks
// the comment-out flag and the run mode; folder walks stay off.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "batch_template.h"
#include "platform/base/codepage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static const std::string dir = [] {
    char pattern[] = "/tmp/fuzz-batch-XXXXXX";
    const char* made = mkdtemp(pattern);
    return std::string(made ? made : "/tmp");
  }();
  const std::string templ = dir + "/t.bat";
  FILE* f = std::fopen(templ.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data + 1, 1, size - 1, f);
  std::fclose(f);
  const std::u16string t = platform::Utf8ToWide(templ), out = platform::Utf8ToWide(dir + "/out.bat");
  SYSTEMTIME st{2024, 3, 4, 7, 9, 5, 6, 0};
  int refused = 0;
  GfxRemovePauseCmdInBathcFile(t.c_str(), out.c_str(), u"C:\\tools", u"G", u"M&x", (data[0] & 1) ? u"a.exe" : nullptr,
                               u"a;b;;c", nullptr, u"C:\\git", u"S%", nullptr, u"sub", nullptr, nullptr, u"r|x",
                               nullptr, nullptr, nullptr, nullptr, u"C:\\cur", u"C:\\src", u"C:\\out", nullptr,
                               u"D:\\t", u"/dev", u"-p", u"\"q\"", &st, data[0] & 2, 0, data[0] >> 2, FALSE, &refused);
  return 0;
}
