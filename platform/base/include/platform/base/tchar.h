#pragma once
// The wide C run time of the system's modules, over UTF-16 (char16_t) text.
//
// Naming: each function is the Windows C run-time name of its TCHAR form without
// the leading underscore (_tcslen -> tcslen, _tcsicmp -> tcsicmp, _ttoi -> ttoi,
// _istspace -> istspace). The few 8-bit helpers that the Windows run time has
// under underscore names keep that name without the underscore too (_stricmp ->
// stricmp, _strnicmp -> strnicmp, _strupr -> strupr, _atoi64 -> atoi64,
// _strtoi64 -> strtoi64, _strtoui64 -> strtoui64).
//
// Behaviour shared by all of them:
//  - Case folding and character classes are those of the C run time in its
//    default locale: ASCII only ('A'-'Z' <-> 'a'-'z'; istspace is space and
//    \t \n \v \f \r). Other characters are neither folded nor classified.
//  - Comparisons compare UTF-16 units as unsigned numbers and return <0, 0, >0.
//  - Null pointers: lengths are 0, comparisons treat a null text as empty,
//    searches in or for a null text find nothing (nullptr), copies of a null
//    source copy an empty text, number readers return 0 (end pointer = source).
//  - Number readers follow strtol/strtoul/strtod: leading blanks, an optional
//    sign, base 0 (0x -> 16, 0 -> 8, else 10), 8, 10, 16 (optional 0x) or up to
//    36; the end pointer, when given, is set past the last character used (or
//    to the text when nothing was read). LONG/ULONG are 32-bit as on Windows:
//    tcstol clamps to the LONG range, tcstoul to 0xFFFFFFFF (a '-' negates in
//    32 bits), ttoi/ttol clamp to the int/LONG range; tcsto* set errno to
//    ERANGE on overflow, the tto* forms leave errno alone.
#include <cstddef>

#include "platform/base/api.h"
#include "platform/base/types.h"

// Lengths.
PLATFORM_API size_t tcslen(const char16_t* s);
// Length, but looks at no more than `max` units.
PLATFORM_API size_t tcsnlen(const char16_t* s, size_t max);

// Copies (the destination must be large enough, as in C).
PLATFORM_API char16_t* tcscpy(char16_t* dst, const char16_t* src);
// Copies at most n units; pads with NULs up to n; no NUL when src has >= n units.
PLATFORM_API char16_t* tcsncpy(char16_t* dst, const char16_t* src, size_t n);
PLATFORM_API char16_t* tcscat(char16_t* dst, const char16_t* src);
// Appends at most n units of src, then always a NUL.
PLATFORM_API char16_t* tcsncat(char16_t* dst, const char16_t* src, size_t n);
// A copy on the C heap (release with free); nullptr for a null text.
PLATFORM_API char16_t* tcsdup(const char16_t* s);

// Comparisons.
PLATFORM_API int tcscmp(const char16_t* a, const char16_t* b);
PLATFORM_API int tcsncmp(const char16_t* a, const char16_t* b, size_t n);
PLATFORM_API int tcsicmp(const char16_t* a, const char16_t* b);
PLATFORM_API int tcsnicmp(const char16_t* a, const char16_t* b, size_t n);

// Searches. tcschr(s, 0) finds the terminating NUL, as strchr does.
PLATFORM_API const char16_t* tcschr(const char16_t* s, char16_t c);
PLATFORM_API const char16_t* tcsrchr(const char16_t* s, char16_t c);
PLATFORM_API const char16_t* tcsstr(const char16_t* s, const char16_t* what);
// Case-insensitive (ASCII) tcsstr. An empty `what` is found at s.
PLATFORM_API const char16_t* tcsistr(const char16_t* s, const char16_t* what);
inline char16_t* tcschr(char16_t* s, char16_t c) {
  return const_cast<char16_t*>(tcschr(static_cast<const char16_t*>(s), c));
}
inline char16_t* tcsrchr(char16_t* s, char16_t c) {
  return const_cast<char16_t*>(tcsrchr(static_cast<const char16_t*>(s), c));
}
inline char16_t* tcsstr(char16_t* s, const char16_t* what) {
  return const_cast<char16_t*>(tcsstr(static_cast<const char16_t*>(s), what));
}
inline char16_t* tcsistr(char16_t* s, const char16_t* what) {
  return const_cast<char16_t*>(tcsistr(static_cast<const char16_t*>(s), what));
}

// Case, in place; return s.
PLATFORM_API char16_t* tcsupr(char16_t* s);
PLATFORM_API char16_t* tcslwr(char16_t* s);

// Characters (ASCII case and classes).
inline char16_t totupper(char16_t c) { return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c; }
inline char16_t totlower(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c; }
inline bool istspace(unsigned c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
inline bool istdigit(unsigned c) { return c >= '0' && c <= '9'; }
inline bool istupper(unsigned c) { return c >= 'A' && c <= 'Z'; }
inline bool istlower(unsigned c) { return c >= 'a' && c <= 'z'; }
inline bool istalpha(unsigned c) { return istupper(c) || istlower(c); }
inline bool istalnum(unsigned c) { return istalpha(c) || istdigit(c); }
inline bool istxdigit(unsigned c) { return istdigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Numbers.
PLATFORM_API int ttoi(const char16_t* s);
PLATFORM_API LONG ttol(const char16_t* s);
PLATFORM_API INT64 ttoi64(const char16_t* s);
PLATFORM_API double ttof(const char16_t* s);
PLATFORM_API LONG tcstol(const char16_t* s, char16_t** end, int base);
PLATFORM_API ULONG tcstoul(const char16_t* s, char16_t** end, int base);
PLATFORM_API INT64 tcstoi64(const char16_t* s, char16_t** end, int base);
PLATFORM_API UINT64 tcstoui64(const char16_t* s, char16_t** end, int base);
// strtod rules in the "C" locale ('.' is the decimal point whatever the
// process locale): decimal and hexadecimal forms, inf/infinity, nan.
PLATFORM_API double tcstod(const char16_t* s, char16_t** end);

// 8-bit helpers with the same rules (ASCII folding, null = empty).
PLATFORM_API int stricmp(const char* a, const char* b);
PLATFORM_API int strnicmp(const char* a, const char* b, size_t n);
PLATFORM_API char* strupr(char* s);
PLATFORM_API char* strlwr(char* s);
PLATFORM_API INT64 atoi64(const char* s);
PLATFORM_API INT64 strtoi64(const char* s, char** end, int base);
PLATFORM_API UINT64 strtoui64(const char* s, char** end, int base);
