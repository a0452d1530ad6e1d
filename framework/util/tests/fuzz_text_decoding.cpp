// Outside bytes through the decoding rule and the base64 reader, and the
// fast UTF-8 codec against its portable reference: the same units for every
// input (also every cut of it), the same bytes for every UTF-16 text.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/base/codepage.h"
#include "platform/base/utf8_detail.h"
#include "str_base64.h"
#include "str_encoding.h"

namespace {

void CompareDecoders(const char* bytes, size_t n) {
  std::u16string fast(n + 1, u'\xAAAA'), portable(n + 1, u'\xAAAA');
  const size_t a = platform::DecodeUtf8(bytes, n, fast.data());
  const size_t b = platform::detail::DecodeUtf8Portable(bytes, n, portable.data());
  if (a != b || a > n || fast.compare(0, a, portable, 0, a) != 0) abort();
  if (fast[n] != u'\xAAAA') abort();  // the decoder stays inside its n units
  if (platform::detail::DecodeUtf8Count(bytes, n) != a) abort();
}

void CompareEncoders(const char16_t* units, size_t n) {
  std::string fast(3 * n + 1, '\x55'), portable(3 * n + 1, '\x55');
  const size_t a = platform::EncodeUtf8(units, n, fast.data());
  const size_t b = platform::detail::EncodeUtf8Portable(units, n, portable.data());
  if (a != b || a > 3 * n || fast.compare(0, a, portable, 0, a) != 0) abort();
  if (fast[a] != '\x55') abort();
  if (platform::detail::EncodeUtf8Count(units, n) != a) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* raw = reinterpret_cast<const char*>(data);
  CompareDecoders(raw, size);
  // Cuts land inside sequences and vector steps.
  for (size_t cut : {size / 2, size / 3, size > 17 ? size - 17 : size / 5}) CompareDecoders(raw + cut, size - cut);
  std::u16string units;
  for (size_t i = 0; i + 1 < size; i += 2) units.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
  CompareEncoders(units.data(), units.size());
  // The same bytes widened unit by unit: long ASCII runs and Latin-1 text.
  std::u16string widened(data, data + size);
  CompareEncoders(widened.data(), widened.size());
  if (!units.empty()) CompareEncoders(units.data() + 1, units.size() - 1);

  std::string text(reinterpret_cast<const char*>(data), size);  // NUL-terminated copy
  const char* p = text.c_str();
  int len = 0;
  TCHAR* w = nullptr;
  if (StrIsUTF8Mark(p)) {
    w = StrUTF8toWideChar(p + 3, 0, TRUE, &len);
  } else if (StrIsUTF8TextDetected(p)) {
    w = StrUTF8toWideChar(p, static_cast<int>(size), TRUE, &len);
  } else {
    w = StrANSItoWideChar(p, &len, 0);
  }
  if (w) {
    int back = 0;
    std::free(StrWideChar2UTF8(w, len, &back, TRUE, 0));
    std::free(StrWideChar2MultiByteChar(w, &back, 0));
    std::free(w);
  }
  StrIsUTF8TextDetected2(p);
  char* bytes = nullptr;
  int count = 0;
  if (base64_decode_alloc(p, 0, &bytes, &count)) std::free(bytes);
  unsigned char small[8];
  int unread = 0;
  base64_decode(p, 0, small, 7, &unread);
  return 0;
}
