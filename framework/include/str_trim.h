#pragma once
// Trimming and removing, in place on the caller's text unless said otherwise.
// Blanks are space, TAB, CR and LF. A length below 1 means the text is
// measured; a given length is the number of characters to look at (never past
// the NUL). Null texts are left alone.
#include "brennic_api.h"
#include "platform/base/types.h"

// ---- trimming

BRENNIC_CAPI void StrTrim2(TCHAR* text, int len);
BRENNIC_CAPI void StrTrim2A(char* text, int len);
BRENNIC_CAPI void StrTrimLeft(TCHAR* text, int len);
BRENNIC_CAPI void StrTrimLeftA(char* text, int len);
// Leading blanks and leading `extra` characters (0 = none).
BRENNIC_CAPI void StrTrimLeft2(TCHAR* text, int len, TCHAR extra);
// Trailing blanks; returns the new length (a null or empty text: len back).
BRENNIC_CAPI int StrTrimRight(TCHAR* text, int len);
BRENNIC_CAPI int StrTrimRightA(char* text, int len);
// Trailing blanks and trailing `extra` characters; returns the new length.
BRENNIC_CAPI int StrTrimRight2(TCHAR* text, int len, TCHAR extra);
BRENNIC_CAPI int StrTrimRight2W(TCHAR* text, int len, TCHAR extra);
BRENNIC_CAPI int StrTrimRight2A(char* text, int len, char extra);
// Clears blanks and `extra` backwards from `last`, not before `start`; returns
// the last character that stays (start - 1 when none stays).
BRENNIC_CAPI TCHAR* StrTrimRight3(TCHAR* start, TCHAR* last, TCHAR extra);
// Characters of `set` (blanks only when it holds them) from both ends, the
// front, the end (returns the new length).
BRENNIC_CAPI void StrTrimA2(char* text, int len, const char* set);
BRENNIC_CAPI void StrTrimLeftA2(char* text, int len, const char* set);
BRENNIC_CAPI int StrTrimRightA2(char* text, int len, const char* set);

// ---- removing

// Every `ch` removed, or replaced when `replacement` is not 0; returns the count.
BRENNIC_CAPI int StrRemoveChar(TCHAR* text, TCHAR ch, TCHAR replacement);
BRENNIC_CAPI int StrRemoveCharA(char* text, char ch, char replacement);
// Copying form; the target always ends with a NUL.
BRENNIC_CAPI int StrRemoveChar2(const TCHAR* source, TCHAR* target, TCHAR ch, TCHAR replacement);
BRENNIC_CAPI int StrRemoveChar2A(const char* source, char* target, char ch, char replacement);
// Every character of `set` removed; returns the count.
BRENNIC_CAPI int StrRemoveCharOneOf(TCHAR* text, const TCHAR* set);
BRENNIC_CAPI int StrRemoveCharOneOfA(char* text, const char* set);
// Every occurrence of the pattern removed (ASCII case ignored with ignoreCase).
// With newText the result goes there as a new heap text (null for an empty
// text or pattern) and the caller's text stays. Returns 0.
BRENNIC_CAPI int StrRemoveText(TCHAR* text, const TCHAR* pattern, BOOL ignoreCase, TCHAR** newText);
BRENNIC_CAPI int StrRemoveTextA(char* text, const char* pattern, BOOL ignoreCase, char** newText);
// Removes `word` (as a whole identifier) and what follows it up to and
// including the next `endChar`; without one the text ends where the word began.
// 1 when the word was found.
BRENNIC_CAPI int StrRemoveTextBlock(TCHAR* text, const TCHAR* word, TCHAR endChar);
// Shortens the fraction of a formatted number: "12.000" -> "12",
// "1.50" -> "1.5", "1.500" -> "1.50" (one zero per call), "1.05" stays.
BRENNIC_CAPI void StrRemoveTrailingFloatZero(TCHAR* text);
BRENNIC_CAPI void StrRemoveTrailingFloatZeroA(char* text);
