// Character classes of texts.
#include "str_charclass.h"

namespace {

template <class C>
C* HexDigitsStart(const C* text) {
  if (!text) return nullptr;
  const C* x = nullptr;
  const C* hash = nullptr;
  for (const C* p = text; *p; ++p) {
    if (*p == C('x')) {
      x = p;
      break;
    }
    if (!hash && *p == C('#')) hash = p;
  }
  if (x) return (x > text && x[-1] == C('0')) ? const_cast<C*>(x + 1) : nullptr;
  // No 'x' anywhere (the whole text was scanned): the first '#' decides.
  return hash ? const_cast<C*>(hash + 1) : nullptr;
}

}  // namespace

TCHAR* StrIsHexadecimal(const TCHAR* text) { return HexDigitsStart(text); }
char* StrIsHexadecimalA(const char* text) { return HexDigitsStart(text); }
