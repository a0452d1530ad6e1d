#pragma once
// Code-page conversion with the converter behaviour of the system's platform:
// no failures, U+FFFD for malformed input when decoding, '?' for a character
// that has no 8-bit form when encoding. The active ANSI code page is CP949
// unless the environment variable KORVATH_ANSI_CODEPAGE names another iconv
// code set.
#include <string>
#include <string_view>

#include "platform/base/api.h"
#include "platform/base/types.h"

#define CP_ACP 0
#define CP_OEMCP 1
#define CP_UTF8 65001
#define CP_UTF16LE 1200

// Win32-shaped converters. A source length of -1 converts up to and including
// the NUL. A destination length of 0 asks for the size needed. Returns units
// written (or needed); 0 when nothing was converted or the destination is too
// small (nothing is then guaranteed about its content). `flags` is ignored.
PLATFORM_API int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR src, int srcLen, LPWSTR dst, int dstLen);
PLATFORM_API int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR src, int srcLen, LPSTR dst, int dstLen,
                                     LPCSTR defaultChar, LPBOOL usedDefaultChar);

// Number of the active ANSI code page (949 for CP949, 65001 when set to UTF-8,
// otherwise the number in the code set name when it has one, else 0).
PLATFORM_API UINT GetACP();

// The lead bytes of the active ANSI code page's double-byte characters (256
// flags), or null when it has none (single-byte code pages and UTF-8, whose
// multi-byte units are all >= 0x80, so ASCII never appears inside a character).
PLATFORM_API const bool* AnsiLeadByteTable();

// TRUE when the byte starts a double-byte character of the active ANSI code
// page (0x81-0xFE in CP949, CP936 and CP950; never in UTF-8 or a single-byte
// code page).
PLATFORM_API BOOL IsDBCSLeadByte(BYTE b);

namespace platform {

// The iconv code set name of the active ANSI code page ("CP949" by default).
PLATFORM_API const std::string& AnsiCodeSetName();

// Overrides the active ANSI code page for this process (tests); an empty name
// goes back to the environment's choice.
PLATFORM_API void SetAnsiCodeSetForTesting(const std::string& name);

PLATFORM_API std::u16string Utf8ToWide(std::string_view utf8);
PLATFORM_API std::string WideToUtf8(std::u16string_view wide);
PLATFORM_API std::u16string AnsiToWide(std::string_view ansi);
PLATFORM_API std::string WideToAnsi(std::u16string_view wide);
// One-pass UTF-8 codec for callers that size their buffer for the worst case:
// DecodeUtf8 writes at most `n` units for `n` bytes, EncodeUtf8 at most 3
// bytes per unit. Both return the count of the result; malformed input is
// replaced as in the converters above. DecodeUtf8 may use its whole buffer
// (n units) as scratch: units past the result are unspecified.
PLATFORM_API size_t DecodeUtf8(const char* s, size_t n, char16_t* out);
PLATFORM_API size_t EncodeUtf8(const char16_t* s, size_t n, char* out);

// ANSI text as UTF-8 (the form the operating system takes for file names).
PLATFORM_API std::string AnsiToUtf8(std::string_view ansi);

}  // namespace platform
