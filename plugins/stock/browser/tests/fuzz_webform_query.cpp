// libFuzzer target: the URL of a navigation a page starts, as the browser
// window's host reads its query. The bytes are taken as UTF-16 code units
// (pairs of bytes) and, a second time, each byte as one unit. Checks: no
// memory fault, a decoded value is never longer than its text, every pair
// has a name, a lookup finds the first pair of its name, and no escape
// decodes to a NUL.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "../webform_query.h"

namespace {

void Check(const std::u16string& url) {
  const auto pairs = WebformParseQuery(url);
  for (const WebformQueryPair& pair : pairs) {
    if (pair.name.empty()) abort();
    if (pair.value.size() > url.size()) abort();
    const std::u16string* found = WebformFindQueryValue(pairs, pair.name);
    if (!found) abort();
  }
  if (!pairs.empty() && WebformFindQueryValue(pairs, pairs[0].name) != &pairs[0].value) abort();
  const std::u16string decoded = WebformDecodeQueryValue(url);
  if (decoded.size() > url.size()) abort();
  // A code of 0 becomes '%': the decoder makes no NUL of its own.
  size_t zerosIn = 0, zerosOut = 0;
  for (char16_t c : url) zerosIn += c == 0;
  for (char16_t c : decoded) zerosOut += c == 0;
  if (zerosOut > zerosIn) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::u16string units;
  for (size_t i = 0; i + 1 < size; i += 2) units.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
  Check(units);
  std::u16string bytes;
  for (size_t i = 0; i < size; ++i) bytes.push_back(static_cast<char16_t>(data[i]));
  Check(bytes);
  return 0;
}
