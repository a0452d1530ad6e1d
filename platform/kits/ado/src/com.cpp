// The COM value shapes: BSTR, VARIANT and its conversions, DECIMAL and CY
// arithmetic, byte SAFEARRAYs, the COM error object and COM initialisation.
#include "platform/kits/ado/com.h"

#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <string>

#include "platform/base/codepage.h"
#include "platform/base/format.h"

using platform::WideToUtf8;

namespace {

// Implements the COM value types on plain malloc memory, with the ownership rules of the COM API.
// Strings carry a length header and arrays a hidden element tag, so both must be created and freed
// by the functions here. VariantClear, VariantCopy and VariantChangeType do the work for
// _variant_t, which turns failing HRESULTs into exceptions; _bstr_t shares one string among its
// copies by reference count. Conversions stay exact between integers and go through double for
// most other number pairs. The live-string counter spans all threads, while the COM initialisation
// state is kept per thread.
std::atomic<long> g_liveBstrs{0};

// The byte count sits in the four bytes before the characters.
uint32_t* BstrHeader(BSTR b) { return reinterpret_cast<uint32_t*>(reinterpret_cast<char*>(b) - 4); }

// Layout: 4 bytes of length, the data, then two zero bytes that end the text but are not counted.
// A null source gives zeroed data, which lets a caller allocate first and fill later, as
// _bstr_t::operator+= does.
BSTR AllocBytes(const void* src, UINT bytes) {
  auto* block = static_cast<char*>(std::malloc(size_t(bytes) + 4 + 2));
  if (!block) return nullptr;
  std::memcpy(block, &bytes, 4);
  if (src) std::memcpy(block + 4, src, bytes);
  else std::memset(block + 4, 0, bytes);
  block[4 + bytes] = 0;
  block[4 + bytes + 1] = 0;
  ++g_liveBstrs;
  // Callers hold a pointer to the characters, not to the block, so plain free on a BSTR would be
  // wrong; SysFreeString steps back over the header.
  return reinterpret_cast<BSTR>(block + 4);
}

// ---- number helpers ----
using u128 = unsigned __int128;
// A DECIMAL mantissa has 96 bits: the upper 32 in Hi32, the lower 64 in Lo64. The largest is
// 79228162514264337593543950335.
constexpr u128 kMaxMantissa = (u128(1) << 96) - 1;

u128 Mantissa(const DECIMAL& d) { return (u128(d.Hi32) << 64) | d.Lo64; }
void SetMantissa(DECIMAL& d, u128 m) {
  d.Hi32 = static_cast<ULONG>(m >> 64);
  d.Lo64 = static_cast<ULONGLONG>(m);
}

// Peels digits off from the right, since std::to_string has no 128-bit overload. Zero needs its
// own case because the loop would give no digits.
std::string U128Text(u128 m) {
  if (m == 0) return "0";
  std::string s;
  while (m) {
    s.insert(s.begin(), char('0' + int(m % 10)));
    m /= 10;
  }
  return s;
}

bool IsIntegerTag(VARTYPE vt) {
  switch (vt) {
    case VT_I1: case VT_I2: case VT_I4: case VT_I8: case VT_INT:
    case VT_UI1: case VT_UI2: case VT_UI4: case VT_UI8: case VT_UINT: case VT_BOOL: case VT_ERROR:
      return true;
    default:
      return false;
  }
}

// Integer value of an integer-tagged variant.
long long SignedOf(const VARIANT& v) {
  switch (v.vt) {
    case VT_I1: return v.cVal;
    case VT_I2: return v.iVal;
    case VT_I4: case VT_ERROR: return v.lVal;
    case VT_INT: return v.intVal;
    case VT_I8: return v.llVal;
    case VT_UI1: return v.bVal;
    case VT_UI2: return v.uiVal;
    case VT_UI4: return v.ulVal;
    case VT_UINT: return v.uintVal;
    // Values above INT64_MAX turn negative here, so callers that accept VT_UI8 must test for that
    // tag and read ullVal themselves.
    case VT_UI8: return static_cast<long long>(v.ullVal);
    case VT_BOOL: return v.boolVal;
    default: return 0;
  }
}

// Numeric value of a number-tagged variant as a double.
bool DoubleOf(const VARIANT& v, double* out) {
  if (IsIntegerTag(v.vt)) {
    *out = v.vt == VT_UI8 ? double(v.ullVal) : double(SignedOf(v));
    return true;
  }
  switch (v.vt) {
    case VT_R4: *out = v.fltVal; return true;
    case VT_R8: *out = v.dblVal; return true;
    case VT_DATE: *out = v.date; return true;
    case VT_CY: return SUCCEEDED(VarR8FromCy(v.cyVal, out));
    case VT_DECIMAL: return SUCCEEDED(VarR8FromDec(&v.decVal, out));
    // EMPTY counts as 0, which lets it convert to the number types; NULL and texts fail.
    case VT_EMPTY: *out = 0; return true;
    default: return false;
  }
}

// Parses a whole text as a number (surrounding blanks allowed).
bool ParseNumber(const CString& text, double* out) {
  std::string s = WideToUtf8(std::u16string_view(text.GetString(), size_t(text.GetLength())));
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return false;
  s = s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
  if (s.empty()) return false;
  char* end = nullptr;
  errno = 0;
  double d = std::strtod(s.c_str(), &end);
  // The number must use up the whole trimmed text, so "12 kg" is refused.
  if (end != s.c_str() + s.size()) return false;
  if (s.find_first_of("xXpP") != std::string::npos) return false;  // no hexadecimal floats
  *out = d;
  return true;
}

// "YYYY-MM-DD", "YYYY-MM-DD HH:MM[:SS]" or "HH:MM[:SS]" (also with '/' or 'T').
bool ParseDateText(const CString& text, DATE* out) {
  std::string s = WideToUtf8(std::u16string_view(text.GetString(), size_t(text.GetLength())));
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, se = 0;
  char sep1 = 0, sep2 = 0, t = 0;
  int n = std::sscanf(s.c_str(), "%4d%c%2d%c%2d%c%2d:%2d:%2d", &y, &sep1, &mo, &sep2, &d, &t, &h, &mi, &se);
  // n tells how far the text matched: 5 is a bare date, 8 adds hours and minutes, 9 adds seconds.
  // 6 and 7 mean a time that breaks off, as in "2024-01-02 10", and are refused. Both separators
  // must be the same.
  if (n >= 5 && (sep1 == '-' || sep1 == '/') && sep2 == sep1 && (n == 5 || t == ' ' || t == 'T') && n != 6 && n != 7) {
    COleDateTime dt;
    // The calendar check is left to SetDateTime; a non-zero status refuses the text.
    if (dt.SetDateTime(y, mo, d, h, mi, se) != 0) return false;
    *out = dt.m_dt;
    return true;
  }
  n = std::sscanf(s.c_str(), "%2d:%2d:%2d", &h, &mi, &se);
  if (n >= 2 && h < 24 && mi < 60 && se < 60 && h >= 0 && mi >= 0 && se >= 0) {
    *out = (h * 3600 + mi * 60 + se) / 86400.0;
    return true;
  }
  return false;
}

// Uses %G, so trailing zeros vanish and large or tiny values switch to exponent form: with 15
// digits 12.5 gives "12.5" and 1e20 gives "1E+20".
CString FloatText(double v, int digits) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*G", digits, v);
  return CString(buf);
}

CString CyText(CY cy) {
  long long v = cy.int64;
  bool neg = v < 0;
  // Negating in unsigned arithmetic keeps the smallest 64-bit value defined, where a signed
  // negation would overflow.
  unsigned long long a = neg ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
  std::string s = std::to_string(a / 10000);
  // The amount counts ten-thousandths. 125000 splits into 12 and 5000, and ".5000" loses its zeros
  // to give "12.5"; the zero padding makes 5 come out as ".0005".
  unsigned frac = unsigned(a % 10000);
  if (frac) {
    char f[8];
    std::snprintf(f, sizeof f, ".%04u", frac);
    std::string fs = f;
    while (fs.back() == '0') fs.pop_back();
    s += fs;
  }
  if (neg) s.insert(s.begin(), '-');
  return CString(s.c_str());
}

HRESULT SetBstr(VARIANT* dst, const CString& text) {
  // Overwrites dst without releasing it, so dst must not own anything when this is called.
  BSTR b = SysAllocStringLen(text.GetString(), UINT(text.GetLength()));
  if (!b) return E_OUTOFMEMORY;
  dst->vt = VT_BSTR;
  dst->bstrVal = b;
  return S_OK;
}

// Writes an integer into an integer tag with its range check.
HRESULT SetInteger(VARIANT* dst, VARTYPE vt, long long v, bool fromUnsigned, unsigned long long uv) {
  // Compares negative and unsigned values without mixing signs: a negative v passes if it reaches
  // lo, and others are compared as unsigned. So -1 fails for VT_UI8 and 200 fails for VT_I1.
  auto fits = [&](long long lo, unsigned long long hi) {
    if (fromUnsigned) return uv <= hi;
    return v >= lo && (v < 0 || static_cast<unsigned long long>(v) <= hi);
  };
  VARIANT r{};
  r.vt = vt;
  switch (vt) {
    // This and other narrow cases store v, not uv. A fromUnsigned call must therefore carry a uv
    // above INT64_MAX, which their range checks refuse, or aim at a case that reads uv, such as
    // VT_UI8 or VT_BOOL.
    case VT_I1: if (!fits(-128, 127)) return DISP_E_OVERFLOW; r.cVal = CHAR(v); break;
    case VT_I2: if (!fits(-32768, 32767)) return DISP_E_OVERFLOW; r.iVal = SHORT(v); break;
    case VT_I4: case VT_INT: case VT_ERROR:
      if (!fits(INT32_MIN, INT32_MAX)) return DISP_E_OVERFLOW;
      r.lVal = LONG(v);
      break;
    case VT_I8: if (!fits(INT64_MIN, INT64_MAX)) return DISP_E_OVERFLOW; r.llVal = v; break;
    case VT_UI1: if (!fits(0, 255)) return DISP_E_OVERFLOW; r.bVal = BYTE(v); break;
    case VT_UI2: if (!fits(0, 65535)) return DISP_E_OVERFLOW; r.uiVal = USHORT(v); break;
    case VT_UI4: case VT_UINT: if (!fits(0, UINT32_MAX)) return DISP_E_OVERFLOW; r.ulVal = ULONG(fromUnsigned ? uv : ULONG(v)); break;
    case VT_UI8: if (!fits(0, UINT64_MAX)) return DISP_E_OVERFLOW; r.ullVal = fromUnsigned ? uv : static_cast<ULONGLONG>(v); break;
    case VT_BOOL: r.boolVal = (fromUnsigned ? uv != 0 : v != 0) ? VARIANT_TRUE : VARIANT_FALSE; break;
    default: return DISP_E_TYPEMISMATCH;
  }
  *dst = r;
  return S_OK;
}

HRESULT SetFromDouble(VARIANT* dst, VARTYPE vt, double d) {
  // NaN has no counterpart outside the floating types, so it fails here before the casts below can
  // see it.
  if (std::isnan(d) && vt != VT_R8 && vt != VT_R4) return DISP_E_OVERFLOW;
  switch (vt) {
    case VT_R8: dst->vt = VT_R8; dst->dblVal = d; return S_OK;
    case VT_DATE: dst->vt = VT_DATE; dst->date = d; return S_OK;
    case VT_R4:
      // Finite values beyond float's range are an overflow, but an infinity passes through as an
      // infinity.
      if (std::fabs(d) > std::numeric_limits<float>::max() && !std::isinf(d)) return DISP_E_OVERFLOW;
      dst->vt = VT_R4; dst->fltVal = float(d); return S_OK;
    case VT_CY: {
      CY cy;
      HRESULT hr = VarCyFromR8(d, &cy);
      if (FAILED(hr)) return hr;
      dst->vt = VT_CY; dst->cyVal = cy; return S_OK;
    }
    case VT_DECIMAL: {
      DECIMAL dec;
      HRESULT hr = VarDecFromR8(d, &dec);
      if (FAILED(hr)) return hr;
      // The tag is written after decVal: in the COM layout a DECIMAL covers the whole variant, tag
      // included, so the reverse order would lose it.
      dst->decVal = dec; dst->vt = VT_DECIMAL; return S_OK;
    }
    case VT_BOOL: dst->vt = VT_BOOL; dst->boolVal = d != 0 ? VARIANT_TRUE : VARIANT_FALSE; return S_OK;
    default: {
      double r = std::nearbyint(d);  // round half to even, as the platform did
      // The limits are 2^64 and -2^63, both exact as doubles, and are tested before the casts
      // because casting an out-of-range double is undefined.
      if (r >= 18446744073709551616.0 || r < -9223372036854775808.0) return DISP_E_OVERFLOW;
      // From 2^63 upwards the value no longer fits a long long and travels as unsigned; only
      // targets that can hold it, such as VT_UI8, then accept it.
      if (r >= 9223372036854775808.0) return SetInteger(dst, vt, 0, true, static_cast<unsigned long long>(r));
      return SetInteger(dst, vt, static_cast<long long>(r), false, 0);
    }
  }
}

size_t ElementSize(VARTYPE vt) {
  switch (vt) {
    case VT_UI1: case VT_I1: return 1;
    case VT_I2: case VT_UI2: case VT_BOOL: return 2;
    case VT_I4: case VT_UI4: case VT_INT: case VT_UINT: case VT_R4: case VT_ERROR: return 4;
    case VT_I8: case VT_UI8: case VT_R8: case VT_CY: case VT_DATE: return 8;
    case VT_BSTR: return sizeof(BSTR);
    case VT_VARIANT: return sizeof(VARIANT);
    case VT_DECIMAL: return sizeof(DECIMAL);
    // Zero marks a tag that cannot be an array element; SafeArrayCreate refuses it and
    // _variant_t's comparison treats it as unequal.
    default: return 0;
  }
}

// The array's element tag lives in front of the descriptor.
struct ArrayBlock {
  VARTYPE vt;
  SAFEARRAY sa;
};
// Steps back from the public descriptor to the block around it. It works only for arrays made by
// SafeArrayCreate; any other descriptor would have unrelated memory in front of it.
ArrayBlock* BlockOf(SAFEARRAY* a) {
  return reinterpret_cast<ArrayBlock*>(reinterpret_cast<char*>(a) - offsetof(ArrayBlock, sa));
}

thread_local int t_coCount = 0;
thread_local DWORD t_coMode = 0;

}  // namespace

// ---- BSTR ----
BSTR SysAllocString(LPCOLESTR text) {
  if (!text) return nullptr;
  UINT n = 0;
  while (text[n]) ++n;
  return SysAllocStringLen(text, n);
}

BSTR SysAllocStringLen(LPCOLESTR text, UINT length) {
  // Bounds the length so that doubling it still fits a UINT: 0x3fffffff characters are 0x7ffffffe
  // bytes.
  if (length > 0x3fffffff) return nullptr;
  return AllocBytes(text, length * 2);
}

// Accepts odd byte counts. SysStringLen then rounds down, so 5 bytes report 2 characters while
// SysStringByteLen still reports 5.
BSTR SysAllocStringByteLen(LPCSTR bytes, UINT length) { return AllocBytes(bytes, length); }

void SysFreeString(BSTR text) {
  if (!text) return;
  --g_liveBstrs;
  std::free(BstrHeader(text));
}

UINT SysStringLen(BSTR text) { return text ? *BstrHeader(text) / 2 : 0; }
UINT SysStringByteLen(BSTR text) { return text ? *BstrHeader(text) : 0; }
long SysLiveStringCount() { return g_liveBstrs.load(); }

// ---- VARIANT ----
void VariantInit(VARIANT* v) {
  if (!v) return;
  // Does not release an old value, so it is meant for raw memory; use VariantClear for a variant
  // that holds something.
  std::memset(v, 0, sizeof *v);
}

HRESULT VariantClear(VARIANT* v) {
  if (!v) return E_INVALIDARG;
  // A by-reference variant does not own what it points to, so just the variant itself is reset.
  if (!(v->vt & VT_BYREF)) {
    if (v->vt == VT_BSTR) SysFreeString(v->bstrVal);
    else if (v->vt & VT_ARRAY) {
      HRESULT hr = SafeArrayDestroy(v->parray);
      // A locked array cannot be destroyed. The variant then keeps it, so the caller can unlock
      // and try again.
      if (FAILED(hr)) return hr;
    }
  }
  std::memset(v, 0, sizeof *v);
  return S_OK;
}

// Builds the copy in r before it releases dst, so a failed allocation leaves dst as it was.
// Strings are copied by byte length, which keeps embedded zeros and odd lengths. By-reference
// variants copy the pointer and go on sharing its target.
HRESULT VariantCopy(VARIANT* dst, const VARIANT* src) {
  if (!dst || !src) return E_INVALIDARG;
  if (dst == src) return S_OK;
  VARIANT r;
  std::memcpy(&r, src, sizeof r);
  if (!(src->vt & VT_BYREF)) {
    if (src->vt == VT_BSTR && src->bstrVal) {
      r.bstrVal = SysAllocStringByteLen(reinterpret_cast<LPCSTR>(src->bstrVal), SysStringByteLen(src->bstrVal));
      if (!r.bstrVal) return E_OUTOFMEMORY;
    } else if ((src->vt & VT_ARRAY) && src->parray) {
      HRESULT hr = SafeArrayCopy(src->parray, &r.parray);
      if (FAILED(hr)) return hr;
    }
  }
  VariantClear(dst);
  std::memcpy(dst, &r, sizeof r);
  return S_OK;
}

// Builds the result in r and replaces dst only after success, so a failed conversion leaves it
// unchanged and dst may be the same variant as src. The order of the branches matters: NULL,
// arrays and references are settled first, and the later ones can assume a plain value.
HRESULT VariantChangeType(VARIANT* dst, const VARIANT* src, USHORT flags, VARTYPE vt) {
  if (!dst || !src) return E_INVALIDARG;
  if (src->vt == vt) {
    if (dst == src) return S_OK;
    return VariantCopy(dst, src);
  }
  VARIANT r;
  VariantInit(&r);
  HRESULT hr = S_OK;
  const VARTYPE from = src->vt;
  if (vt == VT_EMPTY) {
    // EMPTY from anything: the value is dropped
  } else if (vt == VT_NULL) {
    // Only EMPTY turns into NULL; other values report a type mismatch.
    if (from != VT_EMPTY) return DISP_E_TYPEMISMATCH;
    r.vt = VT_NULL;
  } else if (from == VT_NULL) {
    return DISP_E_TYPEMISMATCH;
  } else if ((from & VT_ARRAY) || (vt & VT_ARRAY) || (from & VT_BYREF) || (vt & VT_BYREF)) {
    return DISP_E_TYPEMISMATCH;
  } else if (vt == VT_BSTR) {
    CString text;
    if (from == VT_EMPTY) {
    } else if (from == VT_BOOL) {
      // Without VARIANT_ALPHABOOL a true boolean gives the text of its stored number, "-1", not
      // "True".
      text = (flags & VARIANT_ALPHABOOL) ? (src->boolVal ? u"True" : u"False") : (src->boolVal ? u"-1" : u"0");
    } else if (from == VT_UI8) {
      // Kept apart from the other integers because SignedOf would show values above INT64_MAX as
      // negative.
      text = CString(std::to_string(src->ullVal).c_str());
    } else if (IsIntegerTag(from)) {
      text = CString(std::to_string(SignedOf(*src)).c_str());
    } else if (from == VT_R4) {
      text = FloatText(src->fltVal, 7);
    } else if (from == VT_R8) {
      text = FloatText(src->dblVal, 15);
    } else if (from == VT_DATE) {
      COleDateTime dt(src->date);
      text = dt.Format();
    } else if (from == VT_CY) {
      text = CyText(src->cyVal);
    } else if (from == VT_DECIMAL) {
      text = DecimalToText(src->decVal);
    } else {
      return DISP_E_TYPEMISMATCH;
    }
    hr = SetBstr(&r, text);
  } else if (from == VT_BSTR) {
    CString text(src->bstrVal ? src->bstrVal : u"", int(SysStringLen(src->bstrVal)));
    if (vt == VT_DATE) {
      DATE d;
      // A text that is no date may still be a day number: "1.5" becomes noon on day 1.
      if (!ParseDateText(text, &d)) {
        double n;
        if (!ParseNumber(text, &n)) return DISP_E_TYPEMISMATCH;
        d = n;
      }
      r.vt = VT_DATE;
      r.date = d;
    } else if (vt == VT_BOOL) {
      CString t = text;
      // The blanks have to go first because the comparison with "true" takes the whole text. Any
      // non-zero number also counts as true.
      t.Trim();
      double n;
      if (t.CompareNoCase(u"true") == 0) n = 1;
      else if (t.CompareNoCase(u"false") == 0) n = 0;
      else if (!ParseNumber(t, &n)) return DISP_E_TYPEMISMATCH;
      r.vt = VT_BOOL;
      r.boolVal = n != 0 ? VARIANT_TRUE : VARIANT_FALSE;
    } else if (vt == VT_DECIMAL) {
      DECIMAL dec;
      CString t = text;
      t.Trim();
      // DecimalFromText accepts no blanks, hence the trim. Parsing the digits directly keeps up to
      // 28 decimal places that a double would round away.
      if (!DecimalFromText(t, &dec)) return DISP_E_TYPEMISMATCH;
      r.decVal = dec;
      r.vt = VT_DECIMAL;
    } else {
      std::string s = WideToUtf8(std::u16string_view(text.GetString(), size_t(text.GetLength())));
      // Whole integers convert exactly (an I8 of 2^62 must not pass through a double).
      char* end = nullptr;
      // strtoll reports a range error through errno only and does not reset it on success, so an
      // old value must be cleared first.
      errno = 0;
      size_t b = s.find_first_not_of(" \t");
      size_t e = s.find_last_not_of(" \t");
      std::string core = b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
      long long iv = core.empty() ? 0 : std::strtoll(core.c_str(), &end, 10);
      // The whole trimmed text must be digits with an optional sign. "12.5" stops at the point and
      // goes on to the double path, where it rounds to 12 for an integer target.
      if (!core.empty() && end == core.c_str() + core.size() && errno == 0 && IsIntegerTag(vt)) {
        hr = SetInteger(&r, vt, iv, false, 0);
      } else if (!core.empty() && core[0] != '-' && vt == VT_UI8 && (errno = 0, std::strtoull(core.c_str(), &end, 10), end == core.c_str() + core.size() && errno == 0)) {
        hr = SetInteger(&r, vt, 0, true, std::strtoull(core.c_str(), nullptr, 10));
      } else {
        double n;
        if (!ParseNumber(text, &n)) return DISP_E_TYPEMISMATCH;
        hr = SetFromDouble(&r, vt, n);
      }
    }
  } else if (IsIntegerTag(from) && (IsIntegerTag(vt))) {
    // The unsigned route is taken only above INT64_MAX; smaller VT_UI8 values fit a long long and
    // share the signed path.
    bool u = from == VT_UI8 && src->ullVal > uint64_t(INT64_MAX);
    hr = SetInteger(&r, vt, SignedOf(*src), u, u ? src->ullVal : 0);
  } else if (from == VT_DECIMAL && vt == VT_CY) {
    double d;
    hr = VarR8FromDec(&src->decVal, &d);
    if (SUCCEEDED(hr)) hr = SetFromDouble(&r, vt, d);
  } else {
    double d;
    // Proves that the source has a numeric value before the target is looked at. The integer cases
    // below ignore d and read the source again.
    if (!DoubleOf(*src, &d)) return DISP_E_TYPEMISMATCH;
    // Integers reach DECIMAL without the double, which would lose digits above 2^53:
    // 9007199254740993 would become 9007199254740992.
    if (vt == VT_DECIMAL && IsIntegerTag(from)) {
      long long v = SignedOf(*src);
      bool neg = from != VT_UI8 && v < 0;
      u128 m = from == VT_UI8 ? u128(src->ullVal) : u128(neg ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v));
      r.decVal = DECIMAL{};
      SetMantissa(r.decVal, m);
      r.decVal.sign = neg ? DECIMAL_NEG : 0;
      r.vt = VT_DECIMAL;
    } else if (vt == VT_CY && IsIntegerTag(from) && from != VT_UI8) {
      long long v = SignedOf(*src);
      // Tested before the multiplication, since the product could overflow. The largest whole
      // amount is 922337203685477. VT_UI8 sources take the double path instead.
      if (v > INT64_MAX / 10000 || v < INT64_MIN / 10000) return DISP_E_OVERFLOW;
      r.vt = VT_CY;
      r.cyVal.int64 = v * 10000;
    } else if (vt == VT_BOOL || vt == VT_R8 || vt == VT_R4 || vt == VT_DATE || vt == VT_CY || vt == VT_DECIMAL ||
               IsIntegerTag(vt)) {
      hr = SetFromDouble(&r, vt, d);
    } else {
      return DISP_E_BADVARTYPE;
    }
  }
  if (FAILED(hr)) return hr;
  if (dst == src) {
    VARIANT old;
    // In place, the old value is moved aside bit by bit and released last, after the result has
    // been stored.
    std::memcpy(&old, src, sizeof old);
    std::memcpy(dst, &r, sizeof r);
    VariantClear(&old);
  } else {
    VariantClear(dst);
    std::memcpy(dst, &r, sizeof r);
  }
  return S_OK;
}

// ---- DECIMAL, CY ----
HRESULT VarR8FromDec(const DECIMAL* in, double* out) {
  if (!in || !out) return E_INVALIDARG;
  long double m = static_cast<long double>(Mantissa(*in));
  // The value is the mantissa divided by 10 once per decimal place: 125 with scale 1 gives 12.5.
  for (int i = 0; i < in->scale; ++i) m /= 10;
  *out = static_cast<double>(in->sign & DECIMAL_NEG ? -m : m);
  return S_OK;
}

HRESULT VarDecFromR8(double in, DECIMAL* out) {
  if (!out) return E_INVALIDARG;
  // The limit lies just below 2^96, the end of the mantissa. Infinities and NaN are refused too.
  if (!std::isfinite(in) || std::fabs(in) > 7.9e28) return DISP_E_OVERFLOW;
  char buf[64];
  // Rounds to 15 significant digits first, so 0.1 becomes exactly 0.1 and not the long expansion
  // of its binary value.
  std::snprintf(buf, sizeof buf, "%.15G", in);
  std::string s = buf;
  if (s.find('E') != std::string::npos) {
    // Plain digits for the parser: very small values become 0.xxx up to 28 places.
    std::snprintf(buf, sizeof buf, "%.28f", in);
    s = buf;
    if (s.find('.') != std::string::npos) {
      while (s.back() == '0') s.pop_back();
      if (s.back() == '.') s.pop_back();
    }
  }
  return DecimalFromText(CString(s.c_str()), out) ? S_OK : DISP_E_OVERFLOW;
}

HRESULT VarR8FromCy(CY in, double* out) {
  if (!out) return E_INVALIDARG;
  *out = static_cast<double>(in.int64) / 10000.0;
  return S_OK;
}

HRESULT VarCyFromR8(double in, CY* out) {
  if (!out) return E_INVALIDARG;
  // Rounds to four decimal places: 1.23456 scales to 12345.6 and is stored as 12346, that is
  // 1.2346.
  double scaled = std::nearbyint(in * 10000.0);
  // The upper literal rounds to 2^63 as a double, so >= is needed to keep the cast below in range.
  if (!std::isfinite(scaled) || scaled >= 9223372036854775807.0 || scaled < -9223372036854775808.0) return DISP_E_OVERFLOW;
  out->int64 = static_cast<LONGLONG>(scaled);
  return S_OK;
}

CString DecimalToText(const DECIMAL& d) {
  std::string digits = U128Text(Mantissa(d));
  int scale = d.scale > 28 ? 28 : d.scale;
  if (scale > 0) {
    // Pads so that one digit stays in front of the point: mantissa 5 with scale 3 becomes "0005",
    // then "0.005". The scale is kept, so 1.50 prints its last zero.
    if (int(digits.size()) <= scale) digits.insert(0, size_t(scale - int(digits.size()) + 1), '0');
    digits.insert(digits.size() - size_t(scale), ".");
  }
  // A zero with the sign bit set prints without a minus.
  if ((d.sign & DECIMAL_NEG) && Mantissa(d) != 0) digits.insert(digits.begin(), '-');
  return CString(digits.c_str());
}

// Takes an optional sign, digits and at most one point; blanks and exponents are refused. "-1.50"
// gives mantissa 150, scale 2 and the negative sign, so trailing zeros remain part of the value.
bool DecimalFromText(const CString& text, DECIMAL* out) {
  if (!out) return false;
  std::string s = WideToUtf8(std::u16string_view(text.GetString(), size_t(text.GetLength())));
  size_t i = 0;
  bool neg = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) neg = s[i++] == '-';
  u128 m = 0;
  int scale = 0, digits = 0;
  bool point = false;
  for (; i < s.size(); ++i) {
    char c = s[i];
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    if (c < '0' || c > '9') return false;
    ++digits;
    if (point) {
      if (scale == 28) continue;  // beyond the precision: dropped
      ++scale;
    }
    m = m * 10 + u128(c - '0');
    // Testing after each digit keeps m below 2^96 before the next step, so the multiplication by
    // 10 cannot overflow 128 bits.
    if (m > kMaxMantissa) return false;
  }
  if (digits == 0) return false;
  DECIMAL d{};
  SetMantissa(d, m);
  d.scale = BYTE(scale);
  d.sign = neg ? DECIMAL_NEG : 0;
  *out = d;
  return true;
}

// ---- SAFEARRAY ----
SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lowerBound, ULONG elements) {
  SAFEARRAYBOUND b{elements, lowerBound};
  return SafeArrayCreate(vt, 1, &b);
}

SAFEARRAY* SafeArrayCreate(VARTYPE vt, UINT dims, SAFEARRAYBOUND* bounds) {
  size_t es = ElementSize(vt);
  // Just one dimension is supported, and the element type must have a known size.
  if (dims != 1 || !bounds || es == 0) return nullptr;
  auto* block = static_cast<ArrayBlock*>(std::calloc(1, sizeof(ArrayBlock)));
  if (!block) return nullptr;
  size_t bytes = es * bounds[0].cElements;
  // The zeroed memory is relied on: fresh elements are EMPTY variants or null strings, so writing
  // or destroying them can release the old content without a check. An array without elements
  // still gets one byte, so its data pointer is not null.
  void* data = std::calloc(bytes ? bytes : 1, 1);
  if (!data) {
    std::free(block);
    return nullptr;
  }
  block->vt = vt;
  block->sa.cDims = 1;
  block->sa.cbElements = ULONG(es);
  block->sa.pvData = data;
  block->sa.rgsabound[0] = bounds[0];
  return &block->sa;
}

HRESULT SafeArrayDestroy(SAFEARRAY* a) {
  if (!a) return S_OK;
  // While an access is open the data pointer is in use elsewhere, so nothing is freed.
  if (a->cLocks) return static_cast<HRESULT>(0x8002000DL);  // DISP_E_ARRAYISLOCKED
  ArrayBlock* block = BlockOf(a);
  ULONG n = a->rgsabound[0].cElements;
  // Variants and strings own memory and are released one by one before the storage goes; the other
  // element types need nothing.
  if (block->vt == VT_VARIANT)
    for (ULONG i = 0; i < n; ++i) VariantClear(static_cast<VARIANT*>(a->pvData) + i);
  else if (block->vt == VT_BSTR)
    for (ULONG i = 0; i < n; ++i) SysFreeString(static_cast<BSTR*>(a->pvData)[i]);
  std::free(a->pvData);
  std::free(block);
  return S_OK;
}

HRESULT SafeArrayAccessData(SAFEARRAY* a, void** data) {
  if (!a || !data) return E_INVALIDARG;
  // The lock is a counter. Each successful access needs its own SafeArrayUnaccessData, or
  // SafeArrayDestroy keeps refusing.
  ++a->cLocks;
  *data = a->pvData;
  return S_OK;
}

HRESULT SafeArrayUnaccessData(SAFEARRAY* a) {
  if (!a) return E_INVALIDARG;
  if (a->cLocks == 0) return E_UNEXPECTED;
  --a->cLocks;
  return S_OK;
}

HRESULT SafeArrayGetLBound(SAFEARRAY* a, UINT dim, LONG* bound) {
  if (!a || !bound) return E_INVALIDARG;
  if (dim != 1) return DISP_E_BADINDEX;
  *bound = a->rgsabound[0].lLbound;
  return S_OK;
}

HRESULT SafeArrayGetUBound(SAFEARRAY* a, UINT dim, LONG* bound) {
  if (!a || !bound) return E_INVALIDARG;
  // The bound is inclusive: lower bound 0 with 3 elements gives 2, and an array without elements
  // gives one less than its lower bound.
  if (dim != 1) return DISP_E_BADINDEX;
  *bound = a->rgsabound[0].lLbound + LONG(a->rgsabound[0].cElements) - 1;
  return S_OK;
}

UINT SafeArrayGetDim(SAFEARRAY* a) { return a ? a->cDims : 0; }
UINT SafeArrayGetElemsize(SAFEARRAY* a) { return a ? a->cbElements : 0; }

HRESULT SafeArrayGetVartype(SAFEARRAY* a, VARTYPE* vt) {
  if (!a || !vt) return E_INVALIDARG;
  *vt = BlockOf(a)->vt;
  return S_OK;
}

HRESULT SafeArrayPutElement(SAFEARRAY* a, LONG* indices, void* value) {
  if (!a || !indices || !value) return E_INVALIDARG;
  // Computed in 64 bits so that an extreme index and lower bound cannot overflow. With lower bound
  // 1, index 1 is slot 0.
  long long i = static_cast<long long>(indices[0]) - a->rgsabound[0].lLbound;
  if (i < 0 || i >= static_cast<long long>(a->rgsabound[0].cElements)) return DISP_E_BADINDEX;
  char* slot = static_cast<char*>(a->pvData) + size_t(i) * a->cbElements;
  VARTYPE vt = BlockOf(a)->vt;
  if (vt == VT_VARIANT) return VariantCopy(reinterpret_cast<VARIANT*>(slot), static_cast<VARIANT*>(value));
  if (vt == VT_BSTR) {
    // For strings, value is the BSTR itself and not a pointer to one, as COM defines it; the other
    // types pass a pointer to the element.
    BSTR src = static_cast<BSTR>(value);
    // Copied before the old string is freed, so storing a slot's own string back into it works.
    BSTR copy = src ? SysAllocStringLen(src, SysStringLen(src)) : nullptr;
    if (src && !copy) return E_OUTOFMEMORY;
    SysFreeString(*reinterpret_cast<BSTR*>(slot));
    *reinterpret_cast<BSTR*>(slot) = copy;
    return S_OK;
  }
  std::memcpy(slot, value, a->cbElements);
  return S_OK;
}

HRESULT SafeArrayGetElement(SAFEARRAY* a, LONG* indices, void* value) {
  if (!a || !indices || !value) return E_INVALIDARG;
  long long i = static_cast<long long>(indices[0]) - a->rgsabound[0].lLbound;
  if (i < 0 || i >= static_cast<long long>(a->rgsabound[0].cElements)) return DISP_E_BADINDEX;
  char* slot = static_cast<char*>(a->pvData) + size_t(i) * a->cbElements;
  VARTYPE vt = BlockOf(a)->vt;
  if (vt == VT_VARIANT) {
    // Initialised, not cleared: the caller's memory may be raw, so whatever it held is not
    // released.
    VariantInit(static_cast<VARIANT*>(value));
    return VariantCopy(static_cast<VARIANT*>(value), reinterpret_cast<VARIANT*>(slot));
  }
  if (vt == VT_BSTR) {
    BSTR src = *reinterpret_cast<BSTR*>(slot);
    *static_cast<BSTR*>(value) = src ? SysAllocStringLen(src, SysStringLen(src)) : nullptr;
    // A null string in the slot is a valid result; only a failed copy of a real string is an
    // error.
    return src && !*static_cast<BSTR*>(value) ? E_OUTOFMEMORY : S_OK;
  }
  std::memcpy(value, slot, a->cbElements);
  return S_OK;
}

HRESULT SafeArrayCopy(SAFEARRAY* src, SAFEARRAY** dst) {
  if (!dst) return E_INVALIDARG;
  *dst = nullptr;
  if (!src) return S_OK;
  VARTYPE vt = BlockOf(src)->vt;
  SAFEARRAY* a = SafeArrayCreate(vt, 1, src->rgsabound);
  if (!a) return E_OUTOFMEMORY;
  ULONG n = src->rgsabound[0].cElements;
  if (vt == VT_VARIANT || vt == VT_BSTR) {
    for (ULONG i = 0; i < n; ++i) {
      LONG idx = src->rgsabound[0].lLbound + LONG(i);
      void* slot = static_cast<char*>(src->pvData) + size_t(i) * src->cbElements;
      HRESULT hr = SafeArrayPutElement(a, &idx, vt == VT_BSTR ? *static_cast<void**>(slot) : slot);
      // SafeArrayPutElement rejects a null value, which is how a null string arrives. That failure
      // is ignored because the new slot is already null; any other one destroys the partial copy.
      if (FAILED(hr) && !(vt == VT_BSTR && *static_cast<void**>(slot) == nullptr)) {
        SafeArrayDestroy(a);
        return hr;
      }
    }
  } else {
    std::memcpy(a->pvData, src->pvData, size_t(n) * src->cbElements);
  }
  *dst = a;
  return S_OK;
}

// ---- COM initialisation ----
HRESULT CoInitialize(void* reserved) { return CoInitializeEx(reserved, COINIT_APARTMENTTHREADED); }

HRESULT CoInitializeEx(void*, DWORD coInit) {
  DWORD mode = coInit & COINIT_APARTMENTTHREADED;
  // The first call on a thread fixes its mode until the count is back at 0. A refused call is not
  // counted and must not be paired with CoUninitialize.
  if (t_coCount > 0 && mode != t_coMode) return RPC_E_CHANGED_MODE;
  t_coMode = mode;
  // S_FALSE is a success code too: that call was counted and needs its own CoUninitialize.
  return ++t_coCount == 1 ? S_OK : S_FALSE;
}

void CoUninitialize() {
  if (t_coCount > 0) --t_coCount;
}

int CoInitializeCount() { return t_coCount; }

// ---- messages and errors ----
CString ComErrorMessageText(HRESULT hr) {
  struct Entry {
    HRESULT code;
    const char16_t* text;
  };
  static const Entry kTexts[] = {
      {S_OK, u"The operation completed successfully."},
      {S_FALSE, u"Incorrect function."},
      {E_NOTIMPL, u"Not implemented"},
      {E_NOINTERFACE, u"No such interface supported"},
      {E_POINTER, u"Invalid pointer"},
      {E_FAIL, u"Unspecified error"},
      {E_UNEXPECTED, u"Catastrophic failure"},
      {E_OUTOFMEMORY, u"Not enough memory resources are available to complete this operation."},
      {E_INVALIDARG, u"The parameter is incorrect."},
      {DISP_E_TYPEMISMATCH, u"Type mismatch."},
      {DISP_E_OVERFLOW, u"Out of present range."},
      {DISP_E_BADVARTYPE, u"Bad variable type."},
      {DISP_E_BADINDEX, u"Invalid index."},
      {CO_E_NOTINITIALIZED, u"CoInitialize has not been called."},
      {RPC_E_CHANGED_MODE, u"Cannot change thread mode after it is set."},
      {XACT_E_NOTRANSACTION, u"No transaction is active."},
      {XACT_E_XTIONEXISTS, u"Only one transaction can be active on this session."},
  };
  // A code outside the table falls through to the hexadecimal form: 0x8002000D gives "Unknown
  // error 0x8002000D". The cast through ULONG keeps a negative code from being extended to 16
  // digits.
  for (const Entry& e : kTexts)
    if (e.code == hr) return CString(e.text);
  CString s;
  s.Format(u"Unknown error 0x%08lX", static_cast<unsigned long>(static_cast<ULONG>(hr)));
  return s;
}

WORD _com_error::WCode() const {
  ULONG u = static_cast<ULONG>(hr_);
  // ITF codes 0x80040200..0x8004FFFF carry a WORD code.
  return (u >= 0x80040200u && u <= 0x8004FFFFu) ? WORD(u - 0x80040200u) : 0;
}

LPCTSTR _com_error::ErrorMessage() const {
  // The text is made on the first request and kept in the object, so the returned pointer lives no
  // longer than the exception does.
  if (message_.IsEmpty()) message_ = ComErrorMessageText(hr_);
  return message_.GetString();
}

void _com_issue_error(HRESULT hr) { throw _com_error(hr); }
void _com_issue_errorex(HRESULT hr, const CString& source, const CString& description) {
  throw _com_error(hr, source, description);
}

// ---- _bstr_t ----
struct _bstr_t::Shared {
  BSTR b;
  std::atomic<int> refs;
};

BSTR _bstr_t::bstr() const { return shared_ ? shared_->b : nullptr; }

// The last holder frees the string and the block. The pointer is reset in either case, so a second
// call does nothing.
void _bstr_t::Release() {
  if (shared_ && --shared_->refs == 0) {
    SysFreeString(shared_->b);
    delete shared_;
  }
  shared_ = nullptr;
}

_bstr_t::_bstr_t(LPCOLESTR text) {
  if (!text) return;
  BSTR b = SysAllocString(text);
  if (!b) _com_issue_error(E_OUTOFMEMORY);
  shared_ = new Shared{b, {1}};
}

_bstr_t::_bstr_t(LPCSTR ansi) {
  if (!ansi) return;
  CString w(ansi);
  BSTR b = SysAllocStringLen(w.GetString(), UINT(w.GetLength()));
  if (!b) _com_issue_error(E_OUTOFMEMORY);
  shared_ = new Shared{b, {1}};
}

_bstr_t::_bstr_t(const CString& text) {
  BSTR b = SysAllocStringLen(text.GetString(), UINT(text.GetLength()));
  if (!b) _com_issue_error(E_OUTOFMEMORY);
  shared_ = new Shared{b, {1}};
}

// With copy false the object takes over the string and later frees it, so the caller must not. A
// copy goes by stored length and keeps embedded zeros.
_bstr_t::_bstr_t(BSTR text, bool copy) {
  if (!text) return;
  BSTR b = copy ? SysAllocStringLen(text, SysStringLen(text)) : text;
  if (!b) _com_issue_error(E_OUTOFMEMORY);
  shared_ = new Shared{b, {1}};
}

_bstr_t::_bstr_t(const _bstr_t& other) : shared_(other.shared_) {
  if (shared_) ++shared_->refs;
}
_bstr_t::_bstr_t(_bstr_t&& other) noexcept : shared_(other.shared_) { other.shared_ = nullptr; }
_bstr_t& _bstr_t::operator=(const _bstr_t& other) {
  if (this != &other) {
    Shared* s = other.shared_;
    // Counted up before the release: if both objects already share one block, the count cannot
    // touch 0 in between.
    if (s) ++s->refs;
    Release();
    shared_ = s;
  }
  return *this;
}
_bstr_t& _bstr_t::operator=(_bstr_t&& other) noexcept {
  if (this != &other) {
    Release();
    shared_ = other.shared_;
    other.shared_ = nullptr;
  }
  return *this;
}
_bstr_t::~_bstr_t() { Release(); }

void _bstr_t::Attach(BSTR text) {
  Release();
  if (text) shared_ = new Shared{text, {1}};
}

BSTR _bstr_t::Detach() {
  if (!shared_) return nullptr;
  BSTR b;
  // The caller receives a string that it must free. A sole owner hands over its own; a shared one
  // gives a copy, since the others still use the original.
  if (shared_->refs == 1) {
    b = shared_->b;
    delete shared_;
  } else {
    b = copy();
    --shared_->refs;
  }
  shared_ = nullptr;
  return b;
}

bool _bstr_t::operator==(const _bstr_t& o) const {
  // A null string and one of length zero compare equal, because only the lengths are looked at.
  if (length() != o.length()) return false;
  return length() == 0 || std::memcmp(bstr(), o.bstr(), length() * 2) == 0;
}

_bstr_t& _bstr_t::operator+=(const _bstr_t& o) {
  UINT a = length(), b = o.length();
  // The joined text is complete before Attach releases the old one, so s += s reads valid memory.
  BSTR n = SysAllocStringLen(nullptr, a + b);
  if (!n) _com_issue_error(E_OUTOFMEMORY);
  if (a) std::memcpy(n, bstr(), a * 2);
  if (b) std::memcpy(n + a, o.bstr(), b * 2);
  Attach(n);
  return *this;
}

// ---- COleCurrency ----
void COleCurrency::SetCurrency(long units, long fractionalUnits) {
  // Both parts are added with their own signs: -1 and -5000 make -15000, that is -1.5, whereas -1
  // and 5000 make -0.5.
  m_cur.int64 = static_cast<LONGLONG>(units) * 10000 + fractionalUnits;
  m_status = valid;
}

CString COleCurrency::Format() const {
  if (m_status == null) return CString();
  if (m_status == invalid) return CString(u"Invalid currency");
  return CyText(m_cur);
}

// ---- _variant_t ----
namespace {
void CheckHr(HRESULT hr) {
  if (FAILED(hr)) _com_issue_error(hr);
}
}  // namespace

_variant_t::_variant_t(const VARIANT& v) {
  // VariantCopy releases what its target holds, so the raw bytes must become EMPTY first or they
  // could be freed as a string.
  VariantInit(this);
  CheckHr(VariantCopy(this, &v));
}
_variant_t::_variant_t(const VARIANT* v) {
  VariantInit(this);
  if (!v) _com_issue_error(E_POINTER);
  CheckHr(VariantCopy(this, v));
}
_variant_t::_variant_t(VARIANT& v, bool copy) {
  VariantInit(this);
  if (copy) CheckHr(VariantCopy(this, &v));
  else {
    std::memcpy(static_cast<VARIANT*>(this), &v, sizeof v);
    // Zeroed, not cleared: ownership has moved here, and clearing would free the value now held by
    // this object. The source is left EMPTY.
    std::memset(&v, 0, sizeof v);
  }
}
_variant_t::_variant_t(const _variant_t& v) : _variant_t(static_cast<const VARIANT&>(v)) {}
_variant_t::_variant_t(_variant_t&& v) noexcept {
  std::memcpy(static_cast<VARIANT*>(this), static_cast<VARIANT*>(&v), sizeof(VARIANT));
  std::memset(static_cast<VARIANT*>(&v), 0, sizeof(VARIANT));
}
_variant_t::_variant_t(short value, VARTYPE vt) {
  VariantInit(this);
  if (vt == VT_BOOL) {
    this->vt = VT_BOOL;
    boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
  } else if (vt == VT_I2) {
    this->vt = VT_I2;
    iVal = value;
  } else {
    _com_issue_error(E_INVALIDARG);
  }
}
_variant_t::_variant_t(long value, VARTYPE vt) {
  VariantInit(this);
  if (vt != VT_I4 && vt != VT_ERROR) _com_issue_error(E_INVALIDARG);
  // Where long has 64 bits, a value beyond 32 bits is stored as VT_I8 instead of being cut,
  // whichever tag was asked for.
  if (value < INT32_MIN || value > INT32_MAX) {
    this->vt = VT_I8;
    llVal = value;
  } else {
    this->vt = vt;
    lVal = LONG(value);
  }
}
_variant_t::_variant_t(float value) {
  VariantInit(this);
  vt = VT_R4;
  fltVal = value;
}
_variant_t::_variant_t(double value, VARTYPE vt) {
  VariantInit(this);
  if (vt != VT_R8 && vt != VT_DATE) _com_issue_error(E_INVALIDARG);
  this->vt = vt;
  dblVal = value;
}
_variant_t::_variant_t(const CY& value) {
  VariantInit(this);
  vt = VT_CY;
  cyVal = value;
}
_variant_t::_variant_t(const COleCurrency& value) : _variant_t(value.m_cur) {}
_variant_t::_variant_t(const COleDateTime& value) {
  VariantInit(this);
  vt = VT_DATE;
  date = value.m_dt;
}
_variant_t::_variant_t(const _bstr_t& value) {
  VariantInit(this);
  vt = VT_BSTR;
  bstrVal = SysAllocStringLen(static_cast<LPCOLESTR>(value), value.length());
  if (!bstrVal) {
    vt = VT_EMPTY;
    _com_issue_error(E_OUTOFMEMORY);
  }
}
_variant_t::_variant_t(LPCOLESTR value) : _variant_t(_bstr_t(value ? value : u"")) {}
_variant_t::_variant_t(LPCSTR value) : _variant_t(_bstr_t(value ? value : "")) {}
_variant_t::_variant_t(const CString& value) : _variant_t(_bstr_t(value)) {}
_variant_t::_variant_t(bool value) {
  VariantInit(this);
  vt = VT_BOOL;
  boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
}
_variant_t::_variant_t(const DECIMAL& value) {
  VariantInit(this);
  // As in SetFromDouble, the tag must follow the DECIMAL, which overlays it.
  decVal = value;
  vt = VT_DECIMAL;
}
_variant_t::_variant_t(BYTE value) {
  VariantInit(this);
  vt = VT_UI1;
  bVal = value;
}
_variant_t::_variant_t(char value) {
  VariantInit(this);
  vt = VT_I1;
  cVal = value;
}
_variant_t::_variant_t(unsigned short value) {
  VariantInit(this);
  vt = VT_UI2;
  uiVal = value;
}
_variant_t::_variant_t(unsigned long value) {
  VariantInit(this);
  // The tag depends on the value: up to 4294967295 it is VT_UI4, above that VT_UI8.
  if (value > UINT32_MAX) {
    vt = VT_UI8;
    ullVal = value;
  } else {
    vt = VT_UI4;
    ulVal = ULONG(value);
  }
}
_variant_t::_variant_t(int value, VARTYPE vt) {
  VariantInit(this);
  if (vt != VT_INT && vt != VT_I4) _com_issue_error(E_INVALIDARG);
  this->vt = vt;
  intVal = value;
}
_variant_t::_variant_t(unsigned int value, VARTYPE vt) {
  VariantInit(this);
  if (vt != VT_UINT && vt != VT_UI4) _com_issue_error(E_INVALIDARG);
  this->vt = vt;
  uintVal = value;
}
_variant_t::_variant_t(long long value) {
  VariantInit(this);
  vt = VT_I8;
  llVal = value;
}
_variant_t::_variant_t(unsigned long long value) {
  VariantInit(this);
  vt = VT_UI8;
  ullVal = value;
}

_variant_t& _variant_t::operator=(const VARIANT& v) {
  // A failed copy throws with the old value still in place.
  CheckHr(VariantCopy(this, &v));
  return *this;
}
_variant_t& _variant_t::operator=(const _variant_t& v) { return *this = static_cast<const VARIANT&>(v); }
_variant_t& _variant_t::operator=(_variant_t&& v) noexcept {
  if (this != &v) {
    VariantClear(this);
    std::memcpy(static_cast<VARIANT*>(this), static_cast<VARIANT*>(&v), sizeof(VARIANT));
    std::memset(static_cast<VARIANT*>(&v), 0, sizeof(VARIANT));
  }
  return *this;
}

bool _variant_t::operator==(const VARIANT& v) const {
  // Nothing is converted for the comparison, so an I4 of 5 and an I8 of 5 differ.
  if (vt != v.vt) return false;
  switch (vt) {
    case VT_EMPTY: case VT_NULL: return true;
    case VT_BSTR: return _bstr_t(bstrVal, true) == _bstr_t(v.bstrVal, true);
    // Compares the representation, not the amount: 1.5 and 1.50 have different scales and are
    // unequal.
    case VT_DECIMAL: return decVal.scale == v.decVal.scale && decVal.sign == v.decVal.sign && decVal.Hi32 == v.decVal.Hi32 && decVal.Lo64 == v.decVal.Lo64;
    case VT_R4: return fltVal == v.fltVal;
    case VT_R8: case VT_DATE: return dblVal == v.dblVal;
    case VT_ARRAY | VT_UI1: {
      if (!parray || !v.parray) return parray == v.parray;
      ULONG n = parray->rgsabound[0].cElements;
      return n == v.parray->rgsabound[0].cElements && std::memcmp(parray->pvData, v.parray->pvData, n) == 0;
    }
    default: {
      size_t es = ElementSize(vt);
      // Looks at just the bytes the type uses, since the rest of the union may hold leftovers.
      // Tags of unknown size, such as references and arrays of other types, are never equal.
      return es && std::memcmp(&llVal, &v.llVal, es) == 0;
    }
  }
}

void _variant_t::Clear() { CheckHr(VariantClear(this)); }

void _variant_t::Attach(VARIANT& v) {
  // Throws if the old value is a locked array; v then still belongs to the caller.
  Clear();
  std::memcpy(static_cast<VARIANT*>(this), &v, sizeof v);
  std::memset(&v, 0, sizeof v);
}

// Ownership passes to the caller, who has to call VariantClear; this object is left EMPTY.
VARIANT _variant_t::Detach() {
  VARIANT v;
  std::memcpy(&v, static_cast<VARIANT*>(this), sizeof v);
  std::memset(static_cast<VARIANT*>(this), 0, sizeof(VARIANT));
  return v;
}

void _variant_t::ChangeType(VARTYPE type, const _variant_t* src) {
  // Without a source the value is converted in place, and a failure throws with it unchanged. No
  // flags are passed, so a boolean turns into "-1" or "0" as text.
  CheckHr(VariantChangeType(this, src ? static_cast<const VARIANT*>(src) : this, 0, type));
}

_variant_t _variant_t::FromBytes(const void* bytes, size_t size) {
  // The element count of an array has 32 bits, so a larger size is refused before the cast could
  // cut it.
  if (size > UINT32_MAX) _com_issue_error(E_OUTOFMEMORY);
  SAFEARRAY* a = SafeArrayCreateVector(VT_UI1, 0, ULONG(size));
  if (!a) _com_issue_error(E_OUTOFMEMORY);
  if (size) std::memcpy(a->pvData, bytes, size);
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_ARRAY | VT_UI1;
  v.parray = a;
  // Hands the new array over instead of copying it; v is EMPTY afterwards.
  return _variant_t(v, false);
}

_variant_t _variant_t::Null() {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_NULL;
  return _variant_t(v, false);
}

namespace {
// The result is a temporary that frees itself, so callers may take plain numbers from it but must
// copy a string.
_variant_t Converted(const _variant_t& v, VARTYPE vt) {
  _variant_t r;
  CheckHr(VariantChangeType(&r, &v, 0, vt));
  return r;
}
}  // namespace

_variant_t::operator short() const { return vt == VT_I2 ? iVal : Converted(*this, VT_I2).iVal; }
// A matching tag is read directly. Otherwise the conversion rounds half to even and throws for
// NULL, for texts that are no number and for values out of range, such as an I8 of 2^31.
_variant_t::operator long() const { return vt == VT_I4 ? lVal : Converted(*this, VT_I4).lVal; }
_variant_t::operator int() const { return vt == VT_INT || vt == VT_I4 ? intVal : Converted(*this, VT_INT).intVal; }
_variant_t::operator long long() const { return vt == VT_I8 ? llVal : Converted(*this, VT_I8).llVal; }
_variant_t::operator double() const { return vt == VT_R8 ? dblVal : Converted(*this, VT_R8).dblVal; }
_variant_t::operator bool() const { return vt == VT_BOOL ? boolVal != 0 : Converted(*this, VT_BOOL).boolVal != 0; }
_variant_t::operator _bstr_t() const {
  if (vt == VT_BSTR) return _bstr_t(bstrVal, true);
  _variant_t r = Converted(*this, VT_BSTR);
  // Copies because r frees its own string at the end of this function.
  return _bstr_t(r.bstrVal, true);
}
_variant_t::operator CY() const { return vt == VT_CY ? cyVal : Converted(*this, VT_CY).cyVal; }
_variant_t::operator DECIMAL() const { return vt == VT_DECIMAL ? decVal : Converted(*this, VT_DECIMAL).decVal; }
