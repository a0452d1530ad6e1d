#pragma once
// Parameter lists and keyed values.
//
// A parameter list is a text of items separated by one character ("a, b, c").
// Items are trimmed (blanks: space, TAB, CR, LF) before they are compared or
// returned. A list of k separators holds k + 1 items ("a," holds "a" and an
// empty item); an empty list holds none. Items are handled in fixed work
// buffers and longer items are cut there: 299 characters in StrGetNthParam,
// 199 in StrGetParamPos, 99 in StrGetParamSplitCount; StrGetTextWithEndA
// converts at most 199 characters.
//
// Keyed values are values found behind a key inside a larger text. Keys are
// found exactly (case counts). Positions point into the caller's text; null
// means none. Out buffers carry no capacity: a value out must hold the rest of
// the text behind its key. Null texts, keys and outputs give empty outputs and
// 0 (-1 for StrGetParamPos, null for positions), never a crash.
//
// UTF-16 forms have no suffix, 8-bit forms (ANSI code page) end in A.
#include "brennic_api.h"
#include "platform/base/types.h"

// ---- parameter lists

// The n-th item (from 1) into target: 1 when the list has it (possibly empty),
// else 0 and an empty target, or the first item when `firstFallback` is set
// and the first item is not empty.
BRENNIC_CAPI int StrGetNthParam(const TCHAR* list, TCHAR* target, int n, TCHAR separator, BOOL firstFallback);
// Position (from 0) of the first item equal to `value` ignoring ASCII case;
// empty items count as positions. -1 when absent or for a null list or value.
BRENNIC_CAPI int StrGetParamPos(const TCHAR* list, const TCHAR* value, TCHAR separator);
// Number of non-empty items. With `out` (emptied first) each such item is
// written followed by the separator, the first also preceded by it:
// "a,,b" gives 2 and ",a,b,".
BRENNIC_CAPI int StrGetParamSplitCount(const TCHAR* list, TCHAR separator, TCHAR* out);

// ---- keyed values

// The value behind `key`: when `opening` is not 0 it starts behind the next
// `opening` after the key, and it runs to the next `closing` ('"' when 0).
// *next (when given) gets the position behind the closing character, or the
// text's end when there is none (the value is then the whole rest). Returns
// the value's length; 0 and *next null when the key (null or empty counts as
// absent) or the opening character is missing. `value` may be null.
// Example: key "version=", opening and closing '"' on `<x version="1.2" >`
// gives "1.2" (3), *next at the blank behind the closing quote.
BRENNIC_CAPI int StrGetTextWithTextBlock(const TCHAR* text, const TCHAR* key, TCHAR opening, TCHAR closing,
                                         TCHAR* value, TCHAR** next);
BRENNIC_CAPI int StrGetTextWithTextBlockA(const char* text, const char* key, char opening, char closing, char* value,
                                          char** next);

// Typed readers over StrGetTextWithTextBlock(A): `work` receives the value
// text, *out its number (decimal, by the C run time's rules; BYTE keeps the
// low 8 bits of an int, DWORD the bits of a 32-bit long), or the default when
// the value is empty or the key absent. Return the value text's length; 0 with
// nothing written when `out` or `work` is null.
BRENNIC_CAPI int StrGetNumByteWithTextBlock(const TCHAR* text, const TCHAR* key, TCHAR opening, TCHAR closing,
                                            TCHAR* work, BYTE* out, BYTE defaultValue, TCHAR** next);
BRENNIC_CAPI int StrGetNumDWordWithTextBlock(const TCHAR* text, const TCHAR* key, TCHAR opening, TCHAR closing,
                                             TCHAR* work, DWORD* out, DWORD defaultValue, TCHAR** next);
BRENNIC_CAPI int StrGetNumIntWithTextBlock(const TCHAR* text, const TCHAR* key, TCHAR opening, TCHAR closing,
                                           TCHAR* work, int* out, int defaultValue, TCHAR** next);
BRENNIC_CAPI int StrGetNumLongWithTextBlock(const TCHAR* text, const TCHAR* key, TCHAR opening, TCHAR closing,
                                            TCHAR* work, LONG* out, LONG defaultValue, TCHAR** next);
BRENNIC_CAPI int StrGetNumDoubleWithTextBlock(const TCHAR* text, const TCHAR* key, TCHAR opening, TCHAR closing,
                                              TCHAR* work, double* out, double defaultValue, TCHAR** next);
BRENNIC_CAPI int StrGetNumByteWithTextBlockA(const char* text, const char* key, char opening, char closing,
                                             char* work, BYTE* out, BYTE defaultValue, char** next);
BRENNIC_CAPI int StrGetNumDWordWithTextBlockA(const char* text, const char* key, char opening, char closing,
                                              char* work, DWORD* out, DWORD defaultValue, char** next);
BRENNIC_CAPI int StrGetNumIntWithTextBlockA(const char* text, const char* key, char opening, char closing,
                                            char* work, int* out, int defaultValue, char** next);
BRENNIC_CAPI int StrGetNumLongWithTextBlockA(const char* text, const char* key, char opening, char closing,
                                             char* work, LONG* out, LONG defaultValue, char** next);
BRENNIC_CAPI int StrGetNumDoubleWithTextBlockA(const char* text, const char* key, char opening, char closing,
                                               char* work, double* out, double defaultValue, char** next);

// The value of a `key=value` line of a key file: found behind the first '='
// from the key on and ended by the next LF (a CR before it is dropped). A
// value opening with '"' is quoted: that quote and one just before the end are
// dropped. A value holding ':' starts behind its first ':'. Returns the
// value's length; 0 when the key, its '=' or the LF is missing.
// `name="abc"\r\n` gives "abc"; `url=http://x\n` gives "//x".
BRENNIC_CAPI int StrGetTextValueByKeyName(const char* text, const char* key, char* value);

// The text before the first `endChar` into `part` (when given); returns the
// position behind it. Without `part` the position of `endChar` itself. Null
// (and an empty part) when the text has no `endChar`.
BRENNIC_CAPI TCHAR* StrGetTextWithEnd(const TCHAR* text, TCHAR* part, TCHAR endChar);
// As StrGetTextWithEnd, the part (at most 199 characters) converted to ANSI.
BRENNIC_CAPI TCHAR* StrGetTextWithEndA(const TCHAR* text, char* part, TCHAR endChar);

// The text between the first `startMarker` and the next `endMarker` after it
// (exclusive) into `out`; without an end marker (null, empty or absent) the
// whole rest, or nothing when `needEnd` is set. Returns the length copied; 0
// for a missing (null, empty or absent) start marker.
BRENNIC_CAPI int StrGetTextWithinString(const TCHAR* text, TCHAR* out, const TCHAR* startMarker,
                                        const TCHAR* endMarker, BOOL needEnd);
