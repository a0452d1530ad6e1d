#pragma once
// Replacing characters and texts. Patterns match exactly (case counts), left
// to right, without overlap. A replacement character 0 removes: the text
// closes up. In-place functions need a buffer that holds the result; texts
// returned through a pointer are new heap texts released with free().
#include "brennic_api.h"
#include "platform/base/types.h"

// ---- characters; each returns the number of characters found

BRENNIC_CAPI int StrReplaceChar(TCHAR* text, TCHAR ch, TCHAR replacement);
BRENNIC_CAPI int StrReplaceCharA(char* text, char ch, char replacement);
// The same into a separate target (null target: 0, nothing written).
BRENNIC_CAPI int StrReplaceChar2(const TCHAR* source, TCHAR* target, TCHAR ch, TCHAR replacement);
BRENNIC_CAPI int StrReplaceChar2A(const char* source, char* target, char ch, char replacement);
// Every character of `set` becomes the replacement; a null set changes nothing.
BRENNIC_CAPI int StrReplaceCharOneOf(TCHAR* text, const TCHAR* set, TCHAR replacement);
BRENNIC_CAPI int StrReplaceCharOneOfA(char* text, const char* set, char replacement);
// Pairs chars[i] -> replacements[i] (count below 1: the length of chars) are
// tried in order on each character, so a later pair acts on the result of an
// earlier one ("ab" with "ab"->"bc" gives "cc", 3). Returns replacements made.
BRENNIC_CAPI int StrReplaceChars(TCHAR* text, const TCHAR* chars, const TCHAR* replacements, int count);
// Copies source into target with every `ch` replaced by the text (null: removed).
BRENNIC_CAPI int StrReplaceCharToStringA(const char* source, char* target, char ch, const char* replacement);

// ---- texts; each returns the number of occurrences replaced (0 for a null
// text or a null or empty pattern). A null replacement counts as empty.

// New text in *newText (null and length 0 without occurrences). Without
// newText the new text is released and *newLen is 0.
BRENNIC_CAPI int StrReplaceText(const TCHAR* text, const TCHAR* pattern, const TCHAR* replacement, TCHAR** newText,
                                int* newLen);
BRENNIC_CAPI int StrReplaceTextA(const char* text, const char* pattern, const char* replacement, char** newText,
                                 int* newLen);
// In place, only when the replacement is not longer than the pattern (else 0).
BRENNIC_CAPI int StrReplaceText2(TCHAR* text, const TCHAR* pattern, const TCHAR* replacement);
// In place for any lengths. The result is built in a work buffer of the text's
// length plus 30 replacements; occurrences that would not fit stay as they are.
BRENNIC_CAPI int StrReplaceText2A(char* text, const char* pattern, const char* replacement);
// Into target (must be given; receives the whole text without occurrences).
BRENNIC_CAPI int StrReplaceText3(const TCHAR* text, TCHAR* target, const TCHAR* pattern, const TCHAR* replacement);
// Every occurrence becomes the one character; 0 cuts the text at the first.
BRENNIC_CAPI int StrReplaceText1(TCHAR* text, const TCHAR* pattern, TCHAR ch);
// Every occurrence becomes the one character; 0 changes nothing and gives 0.
BRENNIC_CAPI int StrReplaceText2Char(TCHAR* text, const TCHAR* pattern, TCHAR ch);
BRENNIC_CAPI int StrReplaceText2CharA(char* text, const char* pattern, char ch);

// ---- display

// Shortens a text at `index` (above 1): below 9 the character there becomes '*'
// and the text ends behind it; from 9 the three characters before it become
// "..." and the text ends there. A text not longer than index gets its last
// character turned into '*' when `markShort` is set.
BRENNIC_CAPI void StrSetEllipsis(TCHAR* text, int index, BOOL markShort);
// Shortens a '\' path to fit `widthLimit` (in the DC's logical units) by
// putting "\..." for folders in the middle: the longest head that fits is
// kept, then the last part ("C:\a\...\file.txt"); a path that fits stays
// whole. Paths are cut at 259 characters; target holds 260. Returns the width
// of the text written (0 for a null target or DC).
BRENNIC_CAPI int StrShrinkText(const TCHAR* path, TCHAR* target, HDC dc, int widthLimit);
