#pragma once
// Texts into the string class: byte buffers with or without a byte-order
// mark, ANSI and UTF-8 texts, single characters between UTF-16 and UTF-8,
// version numbers; a character search that passes over one quoted stretch;
// paths shortened to a pixel width.
//
// Buf2WideChar: writes two zero bytes at buffer[count] and buffer[count + 1]
// (the buffer must have that room), then reads the bytes as UTF-8 behind
// EF BB BF, UTF-16 little-endian behind FF FE, UTF-16 big-endian behind FE FF
// (the caller's bytes are swapped in place to little-endian), an odd count
// behind either UTF-16 mark giving an empty text; without a mark as UTF-8
// when the count bytes are well-formed UTF-8, else as ANSI text up to the
// first zero byte. A null buffer or negative count gives an empty text.
#include "brennic_api.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"

BRENNIC_API CString Buf2WideChar(BYTE* buffer, int count);
// Null text: the string is emptied; a text that converts to nothing leaves
// it unchanged; otherwise it receives the text converted from ANSI.
BRENNIC_API void StrAnsi2CString(const char* text, CString& out);
// Null string: nothing; a null text or one that converts to nothing empties
// it; otherwise it receives the converted text.
BRENNIC_API void StrAnsiToCString(const char* text, CString* out);
// Null string: nothing; null text empties it; otherwise a copy.
BRENNIC_API void StrTCHARtoCString(const TCHAR* text, CString* out);
// The UTF-8 text as a string (malformed bytes read as U+FFFD; null: empty).
BRENNIC_API CString StrMultiByte2UTF8(const char* utf8);
// The UTF-8 form of one UTF-16 unit (1, 2 or 3 bytes) and a zero into out
// (4 bytes at least; null: nothing written).
BRENNIC_CAPI void StrUcs2CharToUtf8Char(TCHAR unit, char* out);
// Decodes the UTF-8 sequence at the start of text: *unit starts as '?' and
// *length as 1. A byte below 0x80, a two-byte or a three-byte sequence with
// its continuation bytes is stored with its length and gives TRUE; a four-,
// five- or six-byte lead byte stores that length and gives FALSE, as does
// any other byte or a missing continuation (length 1). Null outputs are
// passed over; a null text gives FALSE.
BRENNIC_CAPI BOOL StrUtf8CharToUcs2Char(const char* text, TCHAR* unit, int* length);
// What StrNumber2VersionText(number, buffer of 30, digits, second, separator)
// writes, as a string.
BRENNIC_API CString StrNumber2VersionText2(DWORD number, int digits, TCHAR separator, TCHAR second);
// The first `ch` of the text; when `quote` comes before it, the quoted
// stretch that quote opens is passed over first (two quotes in a row inside
// it stand for one and do not end it; an unclosed stretch is passed over up
// to its last doubled quote) and the first `ch` behind it is the result. Only
// that one stretch is passed over. Null for a null text or when none.
BRENNIC_CAPI TCHAR* StrChr2W(const TCHAR* text, TCHAR ch, TCHAR quote);
BRENNIC_CAPI char* StrChr2A(const char* text, char ch, char quote);
// What StrShrinkText with a target buffer (str_replace.h) writes for the
// path, as a string: the path itself when it fits or has no '\' before its
// last component, else the longest head that fits followed by "\..." and the
// last component ("C:\...\name" when none fits). Cut at 259 characters.
BRENNIC_API CString StrShrinkText(const TCHAR* path, HDC dc, int width);
