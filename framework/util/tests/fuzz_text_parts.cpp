// Outside text (settings lines, parameters, log lines) through the splitters,
// with every out buffer as large as the contracts ask and no larger.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "str_items.h"
#include "str_keyword.h"
#include "str_parts.h"

namespace {

// Besides usual separators the set holds a space, a slash and a letter, so that a separator can
// also be part of ordinary words.
constexpr char kSeparators[] = "=:,;| /A";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // One byte is needed to choose the separator.
  if (size < 1 || size > 4096) return 0;
  // The size less one leaves out the terminator, so the separator is never NUL.
  const char sepA = kSeparators[data[0] % (sizeof(kSeparators) - 1)];
  const TCHAR sep = static_cast<TCHAR>(sepA);
  std::string ansi(reinterpret_cast<const char*>(data) + 1, size - 1);
  ansi = ansi.c_str();  // up to the first NUL, as a C caller passes it
  std::u16string wide = platform::Utf8ToWide(ansi);
  const TCHAR* w = wide.c_str();
  const size_t room = wide.size() + 1;  // no part is longer than the text
  std::vector<TCHAR> b[6];
  for (auto& v : b) v.assign(room < 520 ? 520 : room, 0);

  StrSplitText2(w, b[0].data(), b[1].data(), sep, FALSE, b[2].data());
  TCHAR* first = nullptr;
  TCHAR* second = nullptr;
  // The parts come back as heap blocks that this function must free. Both pointers start as null,
  // so freeing them is harmless if nothing was assigned.
  StrSplitText2Alloc(w, &first, &second, sep, TRUE, b[2].data());
  std::free(first);
  std::free(second);
  StrSplitText3(w, b[0].data(), b[1].data(), b[2].data(), sep, 0, 3);
  StrSplitText4(w, b[0].data(), sep, b[1].data(), u',', b[2].data(), sep, b[3].data(), u';', b[4].data());
  StrSplitParams2(w, b[0].data(), b[1].data(), sep, u' ');
  TCHAR* rest = nullptr;
  // The numbers passed with the buffers range from 0 to the whole room, and one buffer is null
  // with a number of 4.
  StrSplitParams6(w, b[0].data(), 8, b[1].data(), 1, b[2].data(), static_cast<int>(room), nullptr, 4, b[3].data(), 0,
                  b[4].data(), 3, &rest, u",; ");
  LONG pid = 0;
  StrSplitText2Text6(w, b[0].data(), b[1].data(), b[2].data(), &pid, b[3].data(), b[4].data(), b[5].data(), &rest,
                     sep);

  std::vector<char> a[3];
  for (auto& v : a) v.assign(ansi.size() + 1, 0);
  // This splitter takes a writable pointer, so it works on a copy and the calls below still see
  // the original text.
  std::string copy = ansi;
  StrSplitText2A(copy.data(), a[0].data(), a[1].data(), sepA, FALSE, a[2].data());
  int used = 0, total = 0, restLength = 0;
  char* restA = nullptr;
  StrGetTextPos(ansi.c_str(), data[0] % 16, &used, &restA);
  StrSplitBuffer(ansi.c_str(), data[0] % 9, a[0].data(), a[1].data(), a[2].data(), a[2].data(), &total, &restLength);

  LONG l1 = 0, l2 = 0;
  int i1 = 0, i2 = 0, i3 = 0, i4 = 0;
  double d[4];
  TCHAR prefix = 0;
  char prefixA = 0;
  StrSplitNumTextPair(w, &l1, b[0].data(), sep);
  StrSplitText2Float(w, &d[0], &d[1], sep);
  StrSplitText2FloatA(ansi.c_str(), &d[0], &d[1], &d[2], &d[3], sepA);
  // Each of the two calls taking writable text gets its own copy, so the first cannot change the
  // input of the second.
  std::u16string mutable1 = wide;
  StrSplitText2Long(mutable1.data(), &i1, &i2, &prefix, 2, sep, &i3);
  std::u16string mutable2 = wide;
  StrSplitText2Nums(mutable2.data(), &i1, &i2, &prefix, 0, sep, &i3, &i4);
  StrSplitText3Long(w, &l1, &l2, &prefix, b[0].data(), 0, sep);
  StrSplitText3LongA(ansi.c_str(), &l1, &l2, &prefixA, a[0].data(), 0, sepA);
  StrGetTextSplitCount(w, sep, TRUE);
  // A text of n units has at most n / 2 + 1 non-empty parts, as "a;b;c" with 5 units has 3. The
  // buffer allows 500 units for each.
  std::vector<TCHAR> formatted((wide.size() / 2 + 1) * 500, 0);
  StrSplitTextWithFormat(formatted.data(), w, sep, u"[%s]", u", ");

  TCHAR name[204];
  TCHAR second2[1];
  int found = 0;
  // The second pointer lies inside the same text, 8 units in, and is null when the text is too
  // short for that.
  StrGetKeywordEnumByText(w, wide.size() > 8 ? w + 8 : nullptr, name, second2, 0, &found);
  return 0;
}
