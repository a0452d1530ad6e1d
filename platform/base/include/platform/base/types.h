/*
 * Supplies Windows-style names as aliases, macros and plain structs over standard C++ types, with
 * no functions and no state. Text literals, message parameters and colours are built by macros
 * that cast each piece to its width before shifting, so a negative or oversized argument cannot
 * spill into a neighbouring field. The assertions at the end stop the build if a size that other
 * code may rely on changes.
 */
#pragma once
// Scalar types, handles and text types in the shape the system's modules use.
// Sizes are those of 32-bit Windows where a value can leave the process
// (DWORD, LONG, WORD are fixed width); handles and WPARAM/LPARAM are pointer-wide.
#include <cstddef>
#include <cstdint>

using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using QWORD = uint64_t;
using UINT = unsigned int;
using INT = int;
using BOOL = int;
using BOOLEAN = uint8_t;
using LONG = int32_t;
using ULONG = uint32_t;
using SHORT = int16_t;
using USHORT = uint16_t;
using CHAR = char;
using UCHAR = unsigned char;
using LONGLONG = int64_t;
using ULONGLONG = uint64_t;
using INT64 = int64_t;
using UINT64 = uint64_t;
using INT32 = int32_t;
using UINT32 = uint32_t;
using INT_PTR = intptr_t;
using UINT_PTR = uintptr_t;
using LONG_PTR = intptr_t;
using ULONG_PTR = uintptr_t;
using DWORD_PTR = uintptr_t;
using SIZE_T = size_t;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using COLORREF = DWORD;
using FLOAT = float;
using DOUBLE = double;
using LPVOID = void*;
using LPCVOID = const void*;
using PVOID = void*;
using LPBYTE = BYTE*;
using LPDWORD = DWORD*;
using LPWORD = WORD*;
using LPLONG = LONG*;
using LPBOOL = BOOL*;
using LPINT = int*;
using LPUINT = UINT*;

// System text is UTF-16 everywhere (see docs/ARCHITECTURE.md); never wchar_t.
using WCHAR = char16_t;
using TCHAR = char16_t;
using LPSTR = char*;
using LPCSTR = const char*;
using LPWSTR = char16_t*;
using LPCWSTR = const char16_t*;
using LPTSTR = char16_t*;
using LPCTSTR = const char16_t*;
using PSTR = char*;
using PCSTR = const char*;
using PWSTR = char16_t*;
using PCWSTR = const char16_t*;

// Pastes u onto the argument before it is expanded, so x must be a literal: _T("a") gives u"a",
// while a macro name would become a new identifier.
#define _T(x) u##x
#define TEXT(x) u##x

#ifndef TRUE
// BOOL is a plain int, so a value such as 2 passes an if test yet does not equal TRUE.
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// Opaque handles: distinct pointer types so that they cannot be mixed up.
#define KV_DECLARE_HANDLE(name) \
  struct name##__;              \
  using name = struct name##__*
// The tag struct is never defined, so the handle can be passed around but not dereferenced. Any
// such handle converts implicitly to HANDLE or HGDIOBJ, which are void*; the way back needs a
// cast.
KV_DECLARE_HANDLE(HWND);
KV_DECLARE_HANDLE(HINSTANCE);
KV_DECLARE_HANDLE(HMENU);
KV_DECLARE_HANDLE(HDC);
KV_DECLARE_HANDLE(HBITMAP);
KV_DECLARE_HANDLE(HBRUSH);
KV_DECLARE_HANDLE(HPEN);
KV_DECLARE_HANDLE(HFONT);
KV_DECLARE_HANDLE(HRGN);
KV_DECLARE_HANDLE(HICON);
KV_DECLARE_HANDLE(HCURSOR);
KV_DECLARE_HANDLE(HKEY);
KV_DECLARE_HANDLE(HGLOBAL);
KV_DECLARE_HANDLE(HMONITOR);
using HMODULE = HINSTANCE;
using HANDLE = void*;
using HGDIOBJ = void*;
// All bits set, hence not null: a null test does not catch it.
#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1)))

#define MAX_PATH 260
#define INFINITE 0xFFFFFFFFu

#define LOBYTE(w) (static_cast<BYTE>(static_cast<DWORD_PTR>(w) & 0xff))
#define HIBYTE(w) (static_cast<BYTE>((static_cast<DWORD_PTR>(w) >> 8) & 0xff))
#define LOWORD(l) (static_cast<WORD>(static_cast<DWORD_PTR>(l) & 0xffff))
// The result is unsigned: a packed -1 comes back as 65535 until it is cast to SHORT.
#define HIWORD(l) (static_cast<WORD>((static_cast<DWORD_PTR>(l) >> 16) & 0xffff))
#define MAKEWORD(a, b) (static_cast<WORD>((static_cast<BYTE>(a)) | (static_cast<WORD>(static_cast<BYTE>(b)) << 8)))
// The low half comes first: MAKELONG(0x5678, 0x1234) is 0x12345678.
#define MAKELONG(a, b) (static_cast<LONG>((static_cast<WORD>(a)) | (static_cast<DWORD>(static_cast<WORD>(b)) << 16)))
#define MAKEWPARAM(l, h) (static_cast<WPARAM>(static_cast<DWORD>(MAKELONG(l, h))))
// Going through DWORD zero-extends where pointers are 64 bits wide; a negative LONG would
// otherwise fill the upper half with ones.
#define MAKELPARAM(l, h) (static_cast<LPARAM>(static_cast<DWORD>(MAKELONG(l, h))))
// Red takes the lowest byte: RGB(1, 2, 3) is 0x00030201.
#define RGB(r, g, b) (static_cast<COLORREF>((static_cast<BYTE>(r)) | (static_cast<WORD>(static_cast<BYTE>(g)) << 8) | (static_cast<DWORD>(static_cast<BYTE>(b)) << 16)))
#define GetRValue(c) (LOBYTE(c))
#define GetGValue(c) (LOBYTE((static_cast<WORD>(c)) >> 8))
#define GetBValue(c) (LOBYTE((c) >> 16))

struct POINT {
  LONG x;
  LONG y;
};
struct SIZE {
  LONG cx;
  LONG cy;
};
struct RECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};
using LPPOINT = POINT*;
using LPRECT = RECT*;
using LPCRECT = const RECT*;

// 100-nanosecond intervals since 1601-01-01 UTC, as two 32-bit halves.
struct FILETIME {
  // Join the halves as (QWORD(high) << 32) | low; without widening first, the shift would exceed
  // the 32-bit type.
  DWORD dwLowDateTime;
  DWORD dwHighDateTime;
};

// Broken-down time with millisecond resolution.
struct SYSTEMTIME {
  WORD wYear;
  WORD wMonth;
  WORD wDayOfWeek;  // 0 = Sunday
  WORD wDay;
  WORD wHour;
  WORD wMinute;
  WORD wSecond;
  WORD wMilliseconds;
};
using LPSYSTEMTIME = SYSTEMTIME*;

static_assert(sizeof(DWORD) == 4 && sizeof(LONG) == 4 && sizeof(WORD) == 2 && sizeof(TCHAR) == 2);
// Four LONGs, eight WORDs and two DWORDs, leaving no room for padding.
static_assert(sizeof(RECT) == 16 && sizeof(SYSTEMTIME) == 16 && sizeof(FILETIME) == 8);
