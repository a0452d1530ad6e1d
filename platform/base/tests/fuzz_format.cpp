// libFuzzer target: format strings and number texts from outside input.
// The format engine is driven through its typed frontend (a va_list cannot be
// fed safely from arbitrary formats); both share the parser and renderers.
// Checks: no memory fault, the bounded form writes a NUL-terminated prefix of
// the whole text, and returns its length.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/base/format.h"
#include "platform/base/tchar.h"

namespace {

template <class Ch>
void Exercise(const std::basic_string<Ch>& fmt, size_t cap) {
  const char* text8 = "\xC7\xD1\xB1\xDB abc";
  const char16_t* text16 = u"한글 abc";
  const std::string_view cut("xyz", 2);
  auto run = [&](Ch* buf, size_t cap) {
    return FormatT(buf, cap, fmt.c_str(), 42, INT64_MIN, 3.5, text8, text16, cut, static_cast<const void*>(text8),
                   u'글', 'c', -7, 1e300);
  };
  // Measuring costs no output; huge widths (from '*' with a large argument)
  // would only make the fuzzer allocate.
  const int total = run(nullptr, 0);
  if (total < 0 || total > (1 << 20)) return;
  std::basic_string<Ch> whole = platform::StrFormatT(fmt.c_str(), 42, INT64_MIN, 3.5, text8, text16, cut,
                                                     static_cast<const void*>(text8), u'글', 'c', -7, 1e300);
  Ch buf[64];
  cap = cap % (sizeof buf / sizeof buf[0] + 1);
  int n = run(buf, cap);
  if (n != total) abort();
  if (n != static_cast<int>(whole.size())) abort();
  if (cap > 0) {
    size_t written = std::min(whole.size(), cap - 1);
    if (buf[written] != 0 || whole.compare(0, written, buf, written) != 0) abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const size_t cap = data[0];
  ++data;
  --size;
  // Widths and precisions are capped for the engine but a fuzzer still should
  // not spend its time printing megabytes of padding.
  if (size > 4096) return 0;
  std::string fmt8(reinterpret_cast<const char*>(data), size);
  fmt8 = fmt8.c_str();  // up to the first NUL
  Exercise(fmt8, cap);

  std::u16string fmt16;
  for (size_t i = 0; i + 1 < size; i += 2) fmt16.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
  fmt16 = fmt16.c_str();
  Exercise(fmt16, cap);

  // The number readers on the same input as UTF-16 text.
  char16_t* end = nullptr;
  for (int base : {0, 10, 16, 36}) {
    tcstol(fmt16.c_str(), &end, base);
    if (end < fmt16.c_str() || end > fmt16.c_str() + fmt16.size()) abort();
    tcstoui64(fmt16.c_str(), &end, base);
    if (end < fmt16.c_str() || end > fmt16.c_str() + fmt16.size()) abort();
  }
  tcstod(fmt16.c_str(), &end);
  if (end < fmt16.c_str() || end > fmt16.c_str() + fmt16.size()) abort();
  ttoi(fmt16.c_str());
  tcsistr(fmt16.c_str(), u"ab");
  return 0;
}
