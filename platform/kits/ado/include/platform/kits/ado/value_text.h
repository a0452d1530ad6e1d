#pragma once
// The texts the database classes make of values (a field or a parameter read
// into a text):
//   integers  plain decimal digits, '-' for negative values;
//   floats    the C run time's general conversion with a number of
//             significant digits (10 for R4, 20 for R8): decimal notation
//             where the exponent allows, exponent notation otherwise, trailing
//             zeros dropped, a whole number keeps its decimal point ("12.");
//   dates     strftime-style codes on the date's calendar fields, an empty
//             format meaning "%Y-%m-%d %H:%M:%S".
#include <string_view>

#include "platform/base/api.h"
#include "platform/base/cstring.h"
#include "platform/base/oledatetime.h"
#include "platform/kits/ado/com.h"

namespace ado {

PLATFORM_API CString IntegerText(long long value);
PLATFORM_API CString UnsignedText(unsigned long long value);
// "%#.*G"-style with trailing zeros removed ("12.5", "12.", "1.5E+20").
PLATFORM_API CString FloatText(double value, int significantDigits);
PLATFORM_API CString DateText(DATE value, const CString& format);
// A currency amount for the user's default locale (LC_MONETARY); the plain
// "%f" text of the amount when the locale gives no format.
PLATFORM_API CString CurrencyText(const CY& value);

// The text of a value by its tag (each number converted by its own type):
// EMPTY and NULL give the empty text; I1, I2, I4, I8, INT, UI1, UI2, UI4, UI8,
// UINT the digits; R4 and R8 FloatText with 10 and 20 digits; DECIMAL its
// value as a double with 20 digits; DATE DateText; BSTR the text; BOOL "T"
// for any non-zero value, "F" for zero; CY CurrencyText. False (and `out`
// untouched) for any other tag.
PLATFORM_API bool ValueText(const VARIANT& value, const CString& dateFormat, CString& out);

// The value's number by its tag (integers, floats, DECIMAL, CY, BOOL as -1 or
// 0, DATE as its day number); false for EMPTY, NULL, texts and other tags.
PLATFORM_API bool ValueNumber(const VARIANT& value, double& out);
PLATFORM_API bool ValueInteger(const VARIANT& value, long long& out);

// The bytes of a byte array (VT_ARRAY | VT_UI1), valid while the array is;
// empty for any other value.
PLATFORM_API std::string_view ArrayBytes(const VARIANT& value);

}  // namespace ado
