// Texts of field and parameter values.
#include "platform/kits/ado/value_text.h"

#include <locale.h>
#include <monetary.h>

#include <cstdio>
#include <string>

namespace ado {

// Turns VARIANT values into integers, doubles, display text or raw byte views. The Value functions
// switch on the variant's type and report an unsupported one by returning false, while the Text
// functions format a value already extracted. ValueInteger and ValueNumber call each other for
// types they don't read directly, so a type must be handled directly by at least one of them or
// the calls would never end.
CString IntegerText(long long value) { return CString(std::to_string(value).c_str()); }
CString UnsignedText(unsigned long long value) { return CString(std::to_string(value).c_str()); }

CString FloatText(double value, int significantDigits) {
  if (significantDigits < 1) significantDigits = 1;
  if (significantDigits > 40) significantDigits = 40;
  char buf[96];
  // The '#' flag guarantees a decimal point, so stripping zeros below can't eat into the integer
  // part. With 10 digits, 1.5e20 prints as 1.500000000e+20 and ends up as 1.5e+20.
  std::snprintf(buf, sizeof buf, "%#.*g", significantDigits, value);
  std::string s = buf;
  // Drop the zeros the '#' flag keeps, in the mantissa only.
  size_t e = s.find_first_of("eE");
  std::string mant = e == std::string::npos ? s : s.substr(0, e);
  std::string exp = e == std::string::npos ? std::string() : s.substr(e);
  if (mant.find('.') != std::string::npos)
    while (!mant.empty() && mant.back() == '0') mant.pop_back();
  return CString((mant + exp).c_str());
}

CString DateText(DATE value, const CString& format) {
  COleDateTime dt(value);
  // An empty format selects the default date and time layout.
  return dt.Format(format.IsEmpty() ? u"%Y-%m-%d %H:%M:%S" : format.GetString());
}

CString CurrencyText(const CY& value) {
  double amount = 0;
  // A failed conversion is raised as a COM error, not returned as text.
  if (FAILED(VarR8FromCy(value, &amount))) _com_issue_error(DISP_E_OVERFLOW);
  char plain[64];
  std::snprintf(plain, sizeof plain, "%f", amount);
  // The empty name takes the monetary locale from the environment. If it can't be created, the
  // plain six-decimal text is returned, such as 12.500000.
  locale_t loc = newlocale(LC_MONETARY_MASK, "", static_cast<locale_t>(nullptr));
  if (!loc) return CString(plain);
  CString out(plain);
  lconv* lc = nullptr;
  // localeconv reads the calling thread's current locale, so loc is installed briefly and the old
  // one restored before loc is freed.
  locale_t old = uselocale(loc);
  lc = localeconv();
  // Without a currency symbol, as in the C locale, the plain text is kept.
  bool hasFormat = lc && lc->currency_symbol && *lc->currency_symbol;
  uselocale(old);
  if (hasFormat) {
    char buf[64];
    ssize_t n = strfmon_l(buf, sizeof buf, loc, "%n", amount);
    if (n > 0 && n < 64) out = CString(buf);
  }
  freelocale(loc);
  return out;
}

bool ValueInteger(const VARIANT& v, long long& out) {
  switch (v.vt) {
    case VT_I1: out = v.cVal; return true;
    case VT_I2: out = v.iVal; return true;
    case VT_I4: case VT_ERROR: out = v.lVal; return true;
    case VT_INT: out = v.intVal; return true;
    case VT_I8: out = v.llVal; return true;
    case VT_UI1: out = v.bVal; return true;
    case VT_UI2: out = v.uiVal; return true;
    case VT_UI4: out = v.ulVal; return true;
    case VT_UINT: out = v.uintVal; return true;
    // Values above the signed 64-bit maximum wrap to negative numbers; ValueNumber and ValueText
    // read this type directly to avoid that.
    case VT_UI8: out = static_cast<long long>(v.ullVal); return true;
    // True becomes -1, matching VARIANT_TRUE.
    case VT_BOOL: out = v.boolVal ? -1 : 0; return true;
    default: {
      double d = 0;
      if (!ValueNumber(v, d)) return false;
      // Written as a negated range test so that NaN, which fails both comparisons, is rejected as
      // well.
      if (!(d > -9.3e18 && d < 9.3e18)) return false;
      // The cast truncates toward zero, so adding half first rounds halves away from zero: 2.5
      // gives 3 and -2.5 gives -3.
      out = static_cast<long long>(d < 0 ? d - 0.5 : d + 0.5);
      return true;
    }
  }
}

bool ValueNumber(const VARIANT& v, double& out) {
  switch (v.vt) {
    case VT_R4: out = v.fltVal; return true;
    case VT_R8: out = v.dblVal; return true;
    case VT_DATE: out = v.date; return true;
    case VT_CY: return SUCCEEDED(VarR8FromCy(v.cyVal, &out));
    case VT_DECIMAL: return SUCCEEDED(VarR8FromDec(&v.decVal, &out));
    case VT_UI8: out = static_cast<double>(v.ullVal); return true;
    case VT_I1: case VT_I2: case VT_I4: case VT_ERROR: case VT_INT: case VT_I8: case VT_UI1: case VT_UI2: case VT_UI4:
    case VT_UINT: case VT_BOOL: {
      long long n = 0;
      // The result needs no check, because ValueInteger reads these types directly and returns
      // true.
      ValueInteger(v, n);
      out = static_cast<double>(n);
      return true;
    }
    default: return false;
  }
}

bool ValueText(const VARIANT& v, const CString& dateFormat, CString& out) {
  switch (v.vt) {
    // Empty and null both succeed with empty text, so callers can't tell them from an empty string
    // by the output.
    case VT_EMPTY: case VT_NULL: out.Empty(); return true;
    case VT_UI8: out = UnsignedText(v.ullVal); return true;
    case VT_I1: case VT_I2: case VT_I4: case VT_INT: case VT_I8: case VT_UI1: case VT_UI2: case VT_UI4: case VT_UINT: {
      long long n = 0;
      ValueInteger(v, n);
      out = IntegerText(n);
      return true;
    }
    // A float gets fewer digits than a double, yet its rounding can still show: 0.1f gives
    // 0.1000000015.
    case VT_R4: out = FloatText(v.fltVal, 10); return true;
    case VT_R8: out = FloatText(v.dblVal, 20); return true;
    case VT_DECIMAL: {
      double d = 0;
      VarR8FromDec(&v.decVal, &d);
      out = FloatText(d, 20);
      return true;
    }
    case VT_DATE: out = DateText(v.date, dateFormat); return true;
    // The length comes from the BSTR itself, not from a terminator; a null BSTR has length 0 and
    // gives empty text.
    case VT_BSTR: out = CString(v.bstrVal ? v.bstrVal : u"", int(SysStringLen(v.bstrVal))); return true;
    case VT_BOOL: out = v.boolVal ? u"T" : u"F"; return true;
    case VT_CY: out = CurrencyText(v.cyVal); return true;
    default: return false;
  }
}

std::string_view ArrayBytes(const VARIANT& v) {
  if (v.vt != (VT_ARRAY | VT_UI1) || !v.parray) return {};
  void* data = nullptr;
  if (FAILED(SafeArrayAccessData(v.parray, &data))) return {};
  const size_t n = v.parray->rgsabound[0].cElements;
  SafeArrayUnaccessData(v.parray);
  // The view borrows the array's memory without copying, so it must not outlive the array. An
  // empty view can mean a different type, a failed access or no elements.
  return std::string_view(static_cast<const char*>(data), n);
}

}  // namespace ado
