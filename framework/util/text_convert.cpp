// Texts into the string class, character searches past a quoted stretch,
// paths shortened to a width, numbers in edit boxes.
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "platform/base/codepage.h"
#include "platform/base/format.h"
#include "platform/base/tchar.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/window.h"
#include "str_convert.h"
#include "str_edit.h"
#include "str_encoding.h"
#include "str_replace.h"
#include "str_version.h"

namespace {

// Well-formed UTF-8 as the system's strict conversion accepts it: no
// overlong forms, no surrogates, nothing above U+10FFFF.
bool WellFormedUtf8(const BYTE* p, size_t n) {
  size_t i = 0;
  while (i < n) {
    const BYTE b = p[i];
    if (b < 0x80) {
      ++i;
      continue;
    }
    size_t len;
    unsigned cp;
    if (b >= 0xC2 && b <= 0xDF) len = 2, cp = b & 0x1F;
    else if (b >= 0xE0 && b <= 0xEF) len = 3, cp = b & 0x0F;
    else if (b >= 0xF0 && b <= 0xF4) len = 4, cp = b & 0x07;
    else return false;
    if (i + len > n) return false;
    for (size_t k = 1; k < len; ++k) {
      if ((p[i + k] & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (p[i + k] & 0x3F);
    }
    if ((len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
      return false;
    i += len;
  }
  return true;
}

CString UpToZero(const std::u16string& s) {
  const size_t z = s.find(u'\0');
  return CString(s.data(), static_cast<int>(z == std::u16string::npos ? s.size() : z));
}

CString Utf16LE(const BYTE* p, size_t bytes) {
  std::u16string s;
  for (size_t i = 0; i + 1 < bytes + 2; i += 2) {  // the two zeros behind the count end it
    const char16_t u = static_cast<char16_t>(p[i] | (p[i + 1] << 8));
    if (!u) break;
    s += u;
  }
  return CString(s.data(), static_cast<int>(s.size()));
}

template <class C>
C* Chr2(const C* text, C ch, C quote) {
  if (!text) return nullptr;
  const C* c = text;
  while (*c && *c != ch) ++c;
  if (!*c && ch) return nullptr;
  const C* q = text;
  while (q < c && *q != quote) ++q;
  if (q == c) return const_cast<C*>(c);
  // Pass over the stretch that quote opens.
  const C* p = q + 1;
  const C* from = p;
  for (;;) {
    if (!*p) break;  // never closed: from stays behind the last doubled quote
    if (*p == quote) {
      if (p[1] == quote) {
        p += 2;
        from = p;
        continue;
      }
      from = p + 1;
      break;
    }
    ++p;
  }
  for (const C* r = from; *r; ++r)
    if (*r == ch) return const_cast<C*>(r);
  return nullptr;
}

bool HasWindow(CEdit* edit) { return edit && edit->m_hWnd && IsWindow(edit->m_hWnd); }

}  // namespace

CString Buf2WideChar(BYTE* buffer, int count) {
  try {
    if (!buffer || count < 0) return CString();
    buffer[count] = 0;
    buffer[count + 1] = 0;
    const size_t n = static_cast<size_t>(count);
    if (n >= 3 && buffer[0] == 0xEF && buffer[1] == 0xBB && buffer[2] == 0xBF)
      return UpToZero(platform::Utf8ToWide(std::string_view(reinterpret_cast<const char*>(buffer + 3), n - 3)));
    if (n >= 2 && buffer[0] == 0xFF && buffer[1] == 0xFE) {
      if (n % 2) return CString();
      return Utf16LE(buffer + 2, n - 2);
    }
    if (n >= 2 && buffer[0] == 0xFE && buffer[1] == 0xFF) {
      if (n % 2) return CString();
      for (size_t i = 0; i + 1 < n; i += 2) std::swap(buffer[i], buffer[i + 1]);
      return Utf16LE(buffer + 2, n - 2);
    }
    if (WellFormedUtf8(buffer, n))
      return UpToZero(platform::Utf8ToWide(std::string_view(reinterpret_cast<const char*>(buffer), n)));
    return CString(platform::AnsiToWide(reinterpret_cast<const char*>(buffer)).c_str());
  } catch (...) {
    return CString();
  }
}

void StrAnsi2CString(const char* text, CString& out) {
  if (!text) {
    out.Empty();
    return;
  }
  TCHAR* wide = StrANSItoWideChar(text, nullptr, 0);
  if (!wide) return;
  try {
    out = wide;
  } catch (...) {
  }
  std::free(wide);
}

void StrAnsiToCString(const char* text, CString* out) {
  if (!out) return;
  TCHAR* wide = text ? StrANSItoWideChar(text, nullptr, 0) : nullptr;
  try {
    if (wide)
      *out = wide;
    else
      out->Empty();
  } catch (...) {
  }
  std::free(wide);
}

void StrTCHARtoCString(const TCHAR* text, CString* out) {
  if (!out) return;
  try {
    if (text)
      *out = text;
    else
      out->Empty();
  } catch (...) {
  }
}

CString StrMultiByte2UTF8(const char* utf8) {
  if (!utf8 || !*utf8) return CString();
  try {
    return CString(platform::Utf8ToWide(utf8).c_str());
  } catch (...) {
    return CString();
  }
}

void StrUcs2CharToUtf8Char(TCHAR unit, char* out) {
  if (!out) return;
  const unsigned u = unit;
  if (u < 0x80) {
    out[0] = static_cast<char>(u);
    out[1] = 0;
  } else if (u < 0x800) {
    out[0] = static_cast<char>(0xC0 | (u >> 6));
    out[1] = static_cast<char>(0x80 | (u & 0x3F));
    out[2] = 0;
  } else {
    out[0] = static_cast<char>(0xE0 | (u >> 12));
    out[1] = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (u & 0x3F));
    out[3] = 0;
  }
}

BOOL StrUtf8CharToUcs2Char(const char* text, TCHAR* unit, int* length) {
  TCHAR u = u'?';
  int len = 1;
  BOOL ok = FALSE;
  if (text) {
    const auto* p = reinterpret_cast<const BYTE*>(text);
    const auto cont = [](BYTE b) { return (b & 0xC0) == 0x80; };
    if (p[0] < 0x80) {
      u = p[0];
      ok = TRUE;
    } else if ((p[0] & 0xE0) == 0xC0) {
      if (cont(p[1])) {
        u = static_cast<TCHAR>(((p[0] & 0x1F) << 6) | (p[1] & 0x3F));
        len = 2;
        ok = TRUE;
      }
    } else if ((p[0] & 0xF0) == 0xE0) {
      if (cont(p[1]) && cont(p[2])) {
        u = static_cast<TCHAR>(((p[0] & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F));
        len = 3;
        ok = TRUE;
      }
    } else if ((p[0] & 0xF8) == 0xF0) {
      len = 4;
    } else if ((p[0] & 0xFC) == 0xF8) {
      len = 5;
    } else if ((p[0] & 0xFE) == 0xFC) {
      len = 6;
    }
  }
  if (unit) *unit = u;
  if (length) *length = len;
  return ok;
}

CString StrNumber2VersionText2(DWORD number, int digits, TCHAR separator, TCHAR second) {
  TCHAR buf[30] = {};
  StrNumber2VersionText(number, buf, digits, second, separator);
  buf[29] = 0;
  try {
    return CString(buf);
  } catch (...) {
    return CString();
  }
}

TCHAR* StrChr2W(const TCHAR* text, TCHAR ch, TCHAR quote) { return Chr2(text, ch, quote); }
char* StrChr2A(const char* text, char ch, char quote) { return Chr2(text, ch, quote); }

CString StrShrinkText(const TCHAR* path, HDC dc, int width) {
  TCHAR target[MAX_PATH] = {};
  StrShrinkText(path, target, dc, width);
  try {
    return CString(target);
  } catch (...) {
    return CString();
  }
}

// ---- edit boxes

int StrGetIntFromEdit(CEdit* edit, int defaultValue) {
  if (!HasWindow(edit)) return defaultValue;
  TCHAR buf[19] = {};
  edit->GetWindowText(buf, 19);
  return ttoi(buf);
}

double StrGetDoubleFromEdit(CEdit* edit, double defaultValue) {
  if (!HasWindow(edit)) return defaultValue;
  TCHAR buf[39] = {};
  edit->GetWindowText(buf, 39);
  return ttof(buf);
}

int StrSetIntFromEdit(CEdit* edit, int value) {
  if (!HasWindow(edit)) return 0;
  try {
    edit->SetWindowText(platform::StrFormatW(u"%d", value).c_str());
  } catch (...) {
    return 0;
  }
  return 1;
}

int StrSetDoubleFromEdit(CEdit* edit, double value, int decimals) {
  if (!HasWindow(edit)) return 0;
  try {
    const std::u16string format = platform::StrFormatW(u"%%.%df", decimals < 0 ? 0 : decimals);
    edit->SetWindowText(platform::StrFormatW(format.c_str(), value).c_str());
  } catch (...) {
    return 0;
  }
  return 1;
}
