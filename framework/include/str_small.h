#pragma once
// Small text primitives: bounded and backward character searches, byte
// patterns in memory, suffix comparison, bounded copies and duplicates, the
// last character or end of a text, a new UUID text, a text resource.
//
// Functions ending in A work on 8-bit text, the others on UTF-16. Positions
// point into the caller's text (returned without const, as the C run time
// does); null means "not found" or bad input. New texts are allocated with
// malloc and released by the caller with free(). Null texts give null, 0 or -1
// as said per function; nothing is reported.
#include "brennic_api.h"
#include "platform/base/types.h"

// ---- searching

// The first `ch` among the first `count` units; a NUL does not stop the search
// (the caller's block must hold count units). Null for count below 1.
BRENNIC_CAPI char* StrNChrA(const char* text, char ch, int count);
BRENNIC_CAPI TCHAR* StrNChrW(const TCHAR* text, TCHAR ch, int count);
// The last `ch` at or before `start` (null: the text's last character), walking
// back to the text start; a NUL met on the way stops the search.
BRENNIC_CAPI TCHAR* StrRChr2(const TCHAR* text, const TCHAR* start, TCHAR ch);
// Backwards from `pos` (from the character before it when `pos` is the text's
// NUL; null: the text's end) down to `textStart`: the n-th `ch` (n below 1
// counts as 1); with fewer occurrences the furthest one found; null for none.
BRENNIC_CAPI TCHAR* StrReverseFind(const TCHAR* textStart, const TCHAR* pos, TCHAR ch, int n);
BRENNIC_CAPI char* StrReverseFindA(const char* textStart, const char* pos, char ch, int n);
// The last occurrence of `pattern`, counting forwards without overlap;
// *count gets the number of occurrences. Null and 0 for none or an empty pattern.
BRENNIC_CAPI TCHAR* StrReverseFindText(const TCHAR* text, const TCHAR* pattern, int* count);
BRENNIC_CAPI char* StrReverseFindTextA(const char* text, const char* pattern, int* count);
// The first occurrence of the pattern bytes inside the block of `size` bytes
// (the pattern must fit wholly); patternLen below 1: the pattern's strlen.
BRENNIC_CAPI BYTE* StrMemStr(const void* mem, int size, const void* pattern, int patternLen);
// The same for the block from `mem` up to (not including) `end`.
BRENNIC_CAPI BYTE* StrMemStr2(const void* mem, const void* end, const void* pattern, int patternLen);

// ---- comparing

// 0 when the text ends with the suffix; -1 for a null text or suffix or a text
// shorter than the suffix; otherwise -1 or 1 by the first differing unit of the
// text's tail (unsigned; with ignoreCase the C run time's case-insensitive
// comparison, ASCII letters folded).
BRENNIC_CAPI int StrRCmpA(const char* text, const char* suffix, BOOL ignoreCase);
BRENNIC_CAPI int StrRCmpW(const TCHAR* text, const TCHAR* suffix, BOOL ignoreCase);

// ---- copying

// Copies the text before the first `endChar` into the target (with stripLineEnd
// one CR or LF just before endChar is left out) and returns endChar's position.
// Without an endChar the target receives the whole text when wholeText is set,
// else an empty text, and the result is null. The target must hold the copy.
BRENNIC_CAPI TCHAR* StrNCpySafe(TCHAR* target, const TCHAR* text, TCHAR endChar, BOOL wholeText, BOOL stripLineEnd);
// New copy of the first `count` units (null when the text is shorter), or with
// count 0 or below of the whole text (null for an empty text); null text: null.
BRENNIC_CAPI TCHAR* StrNDup2(const TCHAR* text, int count);
BRENNIC_CAPI char* StrNDup2A(const char* text, int count);

// ---- ends

// The last character; 0 for a null or empty text.
BRENNIC_CAPI TCHAR StrGetLastChar(const TCHAR* text);
BRENNIC_CAPI char StrGetLastCharA(const char* text);
// The terminating NUL; null for a null text.
BRENNIC_CAPI char* StrMoveToEndA(const char* text);
BRENNIC_CAPI TCHAR* StrMoveToEndW(const TCHAR* text);

// ---- identifiers and resources

// A new UUID in the registry form of a GUID, "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}"
// (upper-case hex). Returns the characters written with the NUL (39), or 0 when
// the target is null or smaller than 39 characters or the platform fails.
BRENNIC_CAPI int StrUuidCreate(TCHAR* target, int targetSize);
// The bytes of resource `id` of `type` in `module` (null: the program), copied
// into a new buffer with a NUL byte behind them (free()). Returns the byte
// size; 0 and *outText null when the resource is missing.
BRENNIC_CAPI int StrLoadTextFromAppResource(HMODULE module, int id, LPCTSTR type, char** outText);
