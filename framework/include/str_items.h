#pragma once
// Small groups of numbers read from one text ("3/5", "x12,40,7", "1.5;2.25"),
// a number with a text ("12=Apples"), and separated lists turned into
// formatted output ("a;b;c" put item by item through a format and joined).
//
// Rules shared by these functions:
//  - Texts are UTF-16; functions ending in A take 8-bit text in the ANSI code
//    page (double-byte characters are stepped over whole when a separator is
//    sought).
//  - Numbers are read by the C run time's decimal rules (leading blanks, a
//    sign, digits, a fraction for doubles; reading stops at the first
//    character that does not fit; an unreadable text reads 0). Integers are
//    32 bits, clamped as atoi/atol clamp.
//  - Prefix character: where a number may carry one non-digit character in
//    front ("x12", "#5"), the first character of the piece is reported through
//    the prefix output and skipped whenever it is not a digit (so a sign or a
//    blank is taken as the prefix too). The prefix output is cleared first.
//  - Work limits: longer pieces are cut there before they are read or copied:
//    the number before the separator of StrSplitNumTextPair 63 characters; the
//    first number of StrSplitText2Float 49; the first number of
//    StrSplitText2Long and StrSplitText2Nums 127; each field of
//    StrSplitText3Long/Int/LongA 199; each field of StrSplitText2FloatA 51
//    bytes; each list item of the formatters 499, a formatted item with its
//    joiner 499, a tested path 259; each item of
//    StrSplitColumnTitleListToDoubleStringArray 299 (and each title 19).
//  - Out buffers take no capacity and must hold what they receive. Null
//    number outputs are skipped; a null text gives the results below.
#include "brennic_api.h"
#include "platform/base/types.h"

// ---- numbers

// The number before the separator (0 when the separator comes first) and the
// text behind it, unchanged: result 2. Without the separator the whole text
// goes to textOut (empty for a null text), the number is 0 and the result 1.
BRENNIC_CAPI int StrSplitNumTextPair(const TCHAR* text, LONG* number, TCHAR* textOut, TCHAR separator);
// Both doubles are set to 0 first. With at least one character before the
// separator, the numbers before and behind it: result 2. Otherwise the whole
// text is read into `first`: result 1 when the separator is the first
// character, 0 when there is none (or for a null text).
BRENNIC_CAPI int StrSplitText2Float(const TCHAR* text, double* first, double* second, TCHAR separator);
// Up to four fields cut at the separator, each read into the next double
// (all four set to 0 first). Result: the number of fields read (1-4; 0 for a
// null text).
BRENNIC_CAPI int StrSplitText2FloatA(const char* text, double* value1, double* value2, double* value3,
                                     double* value4, char separator);
// "p1,2,3": the first number (with its prefix), the second and the third.
// The separator behind the second number is overwritten with a NUL in the
// caller's text. Without a separator the whole text is one number, stored in
// `first`, or in `second` when mode is 2: result 1. A separator as the first
// character reads the whole text the same way: result 2. Otherwise result 2.
// Outputs that receive nothing are 0; a null text gives 0.
BRENNIC_CAPI int StrSplitText2Long(TCHAR* text, int* first, int* second, TCHAR* prefix, int mode, TCHAR separator,
                                   int* third);
// StrSplitText2Long with a fourth number: the separator behind the third
// number is overwritten with a NUL as well.
BRENNIC_CAPI int StrSplitText2Nums(TCHAR* text, int* first, int* second, TCHAR* prefix, int mode, TCHAR separator,
                                   int* third, int* fourth);
// Walks the fields between separators: fields 1 and 2 are numbers that may
// carry a prefix (a later prefix overwrites an earlier one), field 3 is copied
// whole to textOut (when given), later fields are counted and ignored. The
// field behind the last separator counts only when it is not empty. Outputs of
// missing fields are 0 or empty. `reserved` is not used. Result: the number of
// fields seen.
BRENNIC_CAPI int StrSplitText3Long(const TCHAR* text, LONG* first, LONG* second, TCHAR* prefix, TCHAR* textOut,
                                   int reserved, TCHAR separator);
BRENNIC_CAPI int StrSplitText3LongA(const char* text, LONG* first, LONG* second, char* prefix, char* textOut,
                                    int reserved, char separator);
BRENNIC_CAPI int StrSplitText3Int(const TCHAR* text, int* first, int* second, TCHAR* prefix, TCHAR* textOut,
                                  int reserved, TCHAR separator);

// ---- item lists

// The number of separators, plus one when the text behind the last one is
// not empty or countEmptyLast is set ("a,b," gives 2, or 3 with the flag; an
// empty text 0, or 1 with the flag; a null text 0).
BRENNIC_CAPI int StrGetTextSplitCount(const TCHAR* text, TCHAR separator, BOOL countEmptyLast);
// Empties `out` (0 when it is null), then appends every trimmed, non-empty
// item of the list put through itemFormat (its one argument is the item;
// null means "%s"), each but the first preceded by the joiner (a single space
// when the joiner is null or empty): " a ; ; b" with "[%s]" and ", " gives
// "[a], [b]". Result: the number of items appended.
BRENNIC_CAPI int StrSplitTextWithFormat(TCHAR* out, const TCHAR* list, TCHAR separator, const TCHAR* itemFormat,
                                        const TCHAR* joiner);
// StrSplitTextWithFormat taking only the items for which pathFormat, given the
// path argument and the item in that order (null means "%s%s"), names an
// existing file (not a folder).
BRENNIC_CAPI int StrSplitTextWithFilePathCheck(TCHAR* out, const TCHAR* list, TCHAR separator,
                                               const TCHAR* pathFormat, const TCHAR* pathArgument,
                                               const TCHAR* itemFormat, const TCHAR* joiner);
// Column titles into rows of 20 units. Items are counted from 1 and trimmed
// at the right; an item without ':' goes to row (position - 1). An item
// "a/b:Title" or "b:Title" goes to row b, or a when b is negative, or the
// item's position when that is not above 0; an empty title writes nothing.
// The caller's array must have a row for every number the list names.
// Result: the number of items (an empty item behind the last separator is
// not one); 0 when the rows or the list are null.
BRENNIC_CAPI int StrSplitColumnTitleListToDoubleStringArray(TCHAR (*rows)[20], const TCHAR* list, TCHAR separator);
