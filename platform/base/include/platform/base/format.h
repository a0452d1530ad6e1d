#pragma once
// The one printf engine of the system, with Windows semantics:
//  - in an 8-bit format %s is an 8-bit text and %ls/%ws/%S a UTF-16 one;
//  - in a UTF-16 format %s is a UTF-16 text and %hs/%S an 8-bit one
//    (%c/%C likewise); 8-bit texts cross widths through the ANSI code page;
//  - %l means 32 bits (as LONG/DWORD), %ll, %I64 64 bits, %I32 32 bits,
//    %I, %z pointer width, %h 16 bits;
//  - %d %i %u %x %X %o %e %E %f %F %g %G %a %A %p %c %s %%, flags - + space # 0,
//    width and precision with '*';
//  - a specifier it does not know (and %n) is printed as it stands.
// Every function NUL-terminates when the capacity is above 0 and returns the
// length of the whole formatted text (which may exceed what was written).
//
// Details, as the Windows C run time does them:
//  - %p prints the pointer as 16 upper-case hexadecimal digits, no prefix;
//  - %L with a floating conversion means double (as on Windows), and with an
//    integer conversion 64 bits; %hh is 8 bits, %j 64 bits, %t pointer width;
//  - a null text for %s prints "(null)"; a text's precision counts units of the
//    argument's own width, before any code-page conversion; the width counts
//    units of the output;
//  - the '0' flag pads texts and characters with '0' too;
//  - %a without a precision prints 13 hexadecimal digits of fraction;
//    the indeterminate NaN prints as "-nan(ind)"; a floating precision above
//    1000 is taken as 1000;
//  - a malformed specifier ("%", "%5", "%y", "%5.2y", "%n") is copied to the
//    output as it stands and consumes no argument ('*' included);
//  - when the whole length would exceed INT_MAX the return is -1 (the output
//    is still written up to the capacity) and the StrFormat forms return "".
// VFormatA/W and FormatA/W never use the heap unless a text crosses widths.
//
// Typed forms (FormatT, platform::StrFormatT) take C++ arguments and cannot
// read past them or misread their type:
//  - a specifier for which no argument remains is printed as it stands;
//  - a text argument prints as text whatever the text specifier's modifier
//    (its own type decides its width; the other width is converted);
//  - an integer is cut to the specifier's width and signedness, as printf
//    reads it ("%d" of 0xFFFFFFFFu is -1, "%hu" of 70000 is 4464);
//  - mismatched kinds are converted: a number for %s prints in decimal (%g for
//    a floating one), a character for %s prints as that character, a floating
//    value for an integer conversion is cut toward zero (saturating), an
//    integer for a floating conversion is its value, a text for a numeric
//    conversion prints as text, a pointer for %s/%d/%f/%c prints as %p
//    (a null pointer for %s as "(null)");
//  - a '*' width or precision needs an integer argument; otherwise the
//    specifier is printed as it stands.
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/base/api.h"
#include "platform/base/types.h"

PLATFORM_API int VFormatA(char* buf, size_t cap, const char* fmt, va_list ap);
PLATFORM_API int VFormatW(char16_t* buf, size_t cap, const char16_t* fmt, va_list ap);
PLATFORM_API int FormatA(char* buf, size_t cap, const char* fmt, ...);
PLATFORM_API int FormatW(char16_t* buf, size_t cap, const char16_t* fmt, ...);

namespace platform {
PLATFORM_API std::string VStrFormatA(const char* fmt, va_list ap);
PLATFORM_API std::u16string VStrFormatW(const char16_t* fmt, va_list ap);
PLATFORM_API std::string StrFormatA(const char* fmt, ...);
PLATFORM_API std::u16string StrFormatW(const char16_t* fmt, ...);
}  // namespace platform

namespace platform::format_detail {

enum class ArgKind : uint8_t { None, Signed, Unsigned, Char8, Char16, Double, Text8, Text16, Pointer };

// One typed argument. Integers keep their value sign-extended (or
// zero-extended) to 64 bits; texts keep a pointer and a length in units
// (kNulTerminated for a C text).
struct Arg {
  static constexpr size_t kNulTerminated = static_cast<size_t>(-1);
  ArgKind kind = ArgKind::None;
  union {
    uint64_t bits = 0;
    double real;
    const void* ptr;
  };
  size_t length = kNulTerminated;
};

PLATFORM_API int FormatArgs(char* buf, size_t cap, const char* fmt, const Arg* args, size_t count);
PLATFORM_API int FormatArgs(char16_t* buf, size_t cap, const char16_t* fmt, const Arg* args, size_t count);
PLATFORM_API std::string StrFormatArgs(const char* fmt, const Arg* args, size_t count);
PLATFORM_API std::u16string StrFormatArgs(const char16_t* fmt, const Arg* args, size_t count);

template <class>
inline constexpr bool kUnsupported = false;

template <class T>
Arg MakeArg(const T& value) {
  using D = std::remove_cv_t<std::decay_t<T>>;
  Arg a;
  if constexpr (std::is_same_v<D, char>) {
    a.kind = ArgKind::Char8;
    a.bits = static_cast<uint64_t>(static_cast<int64_t>(value));
  } else if constexpr (std::is_same_v<D, char16_t>) {
    a.kind = ArgKind::Char16;
    a.bits = value;
  } else if constexpr (std::is_same_v<D, wchar_t> || std::is_same_v<D, wchar_t*> ||
                       std::is_same_v<D, const wchar_t*>) {
    static_assert(kUnsupported<T>, "system text is char16_t, never wchar_t");
  } else if constexpr (std::is_same_v<D, bool>) {
    a.kind = ArgKind::Unsigned;
    a.bits = value ? 1 : 0;
  } else if constexpr (std::is_enum_v<D>) {
    return MakeArg(static_cast<std::underlying_type_t<D>>(value));
  } else if constexpr (std::is_integral_v<D> && std::is_signed_v<D>) {
    a.kind = ArgKind::Signed;
    a.bits = static_cast<uint64_t>(static_cast<int64_t>(value));
  } else if constexpr (std::is_integral_v<D>) {
    a.kind = ArgKind::Unsigned;
    a.bits = static_cast<uint64_t>(value);
  } else if constexpr (std::is_floating_point_v<D>) {
    a.kind = ArgKind::Double;
    a.real = static_cast<double>(value);
  } else if constexpr (std::is_same_v<D, std::nullptr_t>) {
    a.kind = ArgKind::Pointer;
    a.ptr = nullptr;
  } else if constexpr (std::is_same_v<D, char*> || std::is_same_v<D, const char*>) {
    a.kind = ArgKind::Text8;
    a.ptr = value;
  } else if constexpr (std::is_same_v<D, char16_t*> || std::is_same_v<D, const char16_t*>) {
    a.kind = ArgKind::Text16;
    a.ptr = value;
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    std::string_view v = value;
    a.kind = ArgKind::Text8;
    a.ptr = v.data();
    a.length = v.size();
  } else if constexpr (std::is_convertible_v<const T&, std::u16string_view>) {
    std::u16string_view v = value;
    a.kind = ArgKind::Text16;
    a.ptr = v.data();
    a.length = v.size();
  } else if constexpr (std::is_pointer_v<D>) {
    a.kind = ArgKind::Pointer;
    a.ptr = reinterpret_cast<const void*>(value);
  } else {
    static_assert(kUnsupported<T>, "this type cannot be formatted");
  }
  return a;
}

}  // namespace platform::format_detail

// Typed twins of FormatA/FormatW (same output rules, see above).
template <class... A>
int FormatT(char* buf, size_t cap, const char* fmt, const A&... args) {
  const platform::format_detail::Arg packed[sizeof...(A) + 1] = {platform::format_detail::MakeArg(args)..., {}};
  return platform::format_detail::FormatArgs(buf, cap, fmt, packed, sizeof...(A));
}
template <class... A>
int FormatT(char16_t* buf, size_t cap, const char16_t* fmt, const A&... args) {
  const platform::format_detail::Arg packed[sizeof...(A) + 1] = {platform::format_detail::MakeArg(args)..., {}};
  return platform::format_detail::FormatArgs(buf, cap, fmt, packed, sizeof...(A));
}

namespace platform {
// Typed twins of StrFormatA/StrFormatW.
template <class... A>
std::string StrFormatT(const char* fmt, const A&... args) {
  const format_detail::Arg packed[sizeof...(A) + 1] = {format_detail::MakeArg(args)..., {}};
  return format_detail::StrFormatArgs(fmt, packed, sizeof...(A));
}
template <class... A>
std::u16string StrFormatT(const char16_t* fmt, const A&... args) {
  const format_detail::Arg packed[sizeof...(A) + 1] = {format_detail::MakeArg(args)..., {}};
  return format_detail::StrFormatArgs(fmt, packed, sizeof...(A));
}
}  // namespace platform
