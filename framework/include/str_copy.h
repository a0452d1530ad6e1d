#pragma once
// Copying a text into a caller's buffer with one small change: unquoting,
// doubled backslashes, the value after a key, case with one character
// replaced, masking and filling, a trailing character, identifiers.
//
// Nothing here allocates. No function takes a capacity: the caller's buffer
// must hold the result (a copy with doubled backslashes can be twice its
// source; StrAddSuffixChar writes one character past the current end). Texts
// are NUL-terminated and lengths count characters (UTF-16 units, or bytes in
// the A functions). A null text or out text does nothing, or gives 0 or null;
// the copies (not the case functions) leave an out text empty for a null
// source.
//
// Case follows the C run time's "C" locale: only ASCII letters change. The A
// functions step over the double-byte characters of the ANSI code page (CP949)
// whole, so a trail byte that looks like a letter is never changed.
#include "brennic_api.h"
#include "platform/base/types.h"

// ---- Copies

// Copies the source; with `unquote` a source that begins with '"' loses that
// first character and a final '"' ("\"abc\"" and "\"abc" give "abc"; "abc\""
// stays). A null source empties the out text. Returns 1.
BRENNIC_CAPI int StrCopyString(TCHAR* out, const TCHAR* source, BOOL unquote);
// Copies the source writing every '\' twice.
BRENNIC_CAPI void StrCopyWithReplacingSlash2W(const TCHAR* source, TCHAR* out);
BRENNIC_CAPI void StrCopyWithReplacingSlash2A(const char* source, char* out);
// The value behind the first occurrence of the key, up to the end character
// (or the end of the text): "id=" and '&' take "12" out of "a=1&id=12&b=2".
// The first keyLen characters of the key are the key (keyLen below 1, or
// longer than the key: the whole key). The out text is emptied first; a
// missing key leaves it empty.
BRENNIC_CAPI void StrCpyWithFind(const TCHAR* text, const TCHAR* key, int keyLen, TCHAR* out, TCHAR endChar);
// The same value in the ANSI code page. The value is cut at 199 characters,
// also when it runs to the end of the text (out holds up to 398 bytes + NUL).
BRENNIC_CAPI void StrCpyToAnsiWithFind(const TCHAR* text, const TCHAR* key, int keyLen, char* out, TCHAR endChar);
BRENNIC_CAPI void StrCpyToAnsiWithFindA(const char* text, const char* key, int keyLen, char* out, char endChar);
// Copies when both are given; returns the out text, or null.
BRENNIC_CAPI char* StrCpy_S(char* out, const char* source);

// ---- Filling and masking

// Overwrites from `start` with the fill character, `count` characters (below
// 1: to the end) or until the text ends, and ends the text right behind the
// last one written: "abcdef" from 2 with count 2 gives "abxx". Returns the
// number written; 0 when `start` is not inside the text.
BRENNIC_CAPI int StrFillChar(TCHAR* text, int start, TCHAR fill, int count);
BRENNIC_CAPI int StrFillCharA(char* text, int start, char fill, int count);
// Copies the first `kept` characters of the source and the fill character for
// each later one, stopping at the source's end or after `total` characters
// (below 1: no limit): "56789012" with 4 kept gives "5678****". The out text
// is terminated when a character was written. Returns the number written.
BRENNIC_CAPI int StrFillChar2(const TCHAR* source, int kept, TCHAR* out, TCHAR fill, int total);
BRENNIC_CAPI int StrFillChar2A(const char* source, int kept, char* out, char fill, int total);

// ---- Trailing character

// Makes the text end with the suffix (`add` set) or not end with it. The
// alternative character (0 = none) counts as the suffix at the end and is
// replaced by it when adding. Only one character is ever added or removed.
// `len` below 1 is measured; a larger one stops at the NUL. Returns the new
// length; 0 for a null or empty text, which is left alone.
BRENNIC_CAPI int StrAddSuffixChar(TCHAR* text, int len, TCHAR suffix, BOOL add, TCHAR alt);
BRENNIC_CAPI int StrAddSuffixCharA(char* text, int len, char suffix, BOOL add, char alt);
// '\' as suffix and '/' as alternative: "C:\dir" and "C:\dir/" give
// "C:\dir\" with `add`, "C:\dir\" gives "C:\dir" without.
BRENNIC_CAPI int StrAddFolderSuffix(TCHAR* text, int len, BOOL add);
BRENNIC_CAPI int StrAddFolderSuffixA(char* text, int len, BOOL add);

// ---- Case

// Upper- or lower-cases the text in place; when both `from` and `to` are not
// 0, each `from` character is written as `to`, unchanged in case.
BRENNIC_CAPI void Str2Upper(TCHAR* text, TCHAR from, TCHAR to);
BRENNIC_CAPI void Str2UpperA(char* text, char from, char to);
BRENNIC_CAPI void Str2Lower(TCHAR* text, TCHAR from, TCHAR to);
// The same into the out text. Str2Upper2 and Str2Lower2 return 0.
BRENNIC_CAPI int Str2Upper2(const TCHAR* source, TCHAR* out, TCHAR from, TCHAR to);
BRENNIC_CAPI void Str2Upper2A(const char* source, char* out, char from, char to);
BRENNIC_CAPI int Str2Lower2(const TCHAR* source, TCHAR* out, TCHAR from, TCHAR to);

// ---- Identifiers

// Turns a free text into an identifier of ASCII letters and digits, each word
// capitalised and joined by the separator character (0 = none; never after a
// '_'), and into a key of lower-case letters, digits and '-' (for '_', '.',
// ',', space, TAB, ';' and '-'). Digits at the start of the identifier are
// dropped (not from the key); a first word shorter than two characters is
// dropped. With `numbers` a digit run is written as its value, without
// leading zeros, whatever its length. With '_': "user name" gives "User_Name"
// and "user-name", "2nd item 007" with `numbers` gives "Nd_Item_7" and
// "2nd-item-007". `key` may be null. Returns the letters and digits taken.
BRENNIC_CAPI int Str2VarName(const TCHAR* text, TCHAR* out, BOOL numbers, TCHAR* key, TCHAR separator);
BRENNIC_CAPI int Str2VarNameA(const char* text, char* out, BOOL numbers, char* key, char separator);
