#pragma once
// Splitting a text into parts: settings lines ("key = value"), command
// parameters, server replies and log lines cut at one separator into two or
// three parts, at a chain of four separators, at a set of separators into six
// sized fields, at runs of blanks into the six fields of a log line, and an
// 8-bit text into pieces of a display width.
//
// Rules shared by the family:
//  - Texts are UTF-16; functions ending in A take 8-bit text in the ANSI code
//    page, whose double-byte characters are stepped over whole when a
//    separator is sought (a trail byte never splits).
//  - Blanks are space, TAB, CR and LF; "trimmed" means leading and trailing
//    blanks left out. Separators are single characters.
//  - Out buffers belong to the caller and take no capacity: each must hold
//    the longest part that can come, which is never longer than the text.
//    Every part written ends with a NUL. Functions that start by emptying
//    their outputs say so; the others leave an output untouched when its part
//    is absent. A null out buffer is skipped unless a function says it is
//    required. No function reads past the text's NUL.
//  - Results count parts found; missing separators give the results below,
//    never an error.
#include "brennic_api.h"
#include "platform/base/types.h"

// ---- one separator: two parts and a rest

// Empties first, second and rest (those given), then:
//  - no separator, or one as the very first character: the text, trimmed, is
//    the single part; it goes to `first`, or to `second` when
//    singleToSecond is set. Result 1.
//  - otherwise `first` gets the trimmed text before the separator. A first
//    part that starts with a double or single quote that comes again later
//    runs to that closing quote, quotes kept, and a separator inside it does
//    not split. `second` gets the trimmed text up to the next separator and
//    `rest` the trimmed text behind that one (after a quoted first part the
//    second part starts right behind the closing quote). When both parts are
//    empty the text behind the separator becomes the single part as above.
//    Result 2.
// A null or empty text gives 0.
BRENNIC_CAPI int StrSplitText2(const TCHAR* text, TCHAR* first, TCHAR* second, TCHAR separator, BOOL singleToSecond,
                               TCHAR* rest);
// The 8-bit form: leading blanks are skipped before the separator is sought,
// quotes have no meaning, and the next separator behind the second part is
// overwritten with a NUL in the caller's text; `rest` gets what follows it
// from its first non-blank (empty when nothing follows). Without a separator
// the single part is copied as above and the result is 0. `first` and
// `second` are required (0 when either is null).
BRENNIC_CAPI int StrSplitText2A(char* text, char* first, char* second, char separator, BOOL singleToSecond,
                                char* rest);
// StrSplitText2 with the two parts as new heap texts (malloc; the caller
// releases them with free); a part that is absent or empty is null.
BRENNIC_CAPI int StrSplitText2Alloc(const TCHAR* text, TCHAR** first, TCHAR** second, TCHAR separator,
                                    BOOL singleToSecond, TCHAR* rest);

// Separators 0 mean ':'. A null text gives 0 and touches nothing; otherwise
// the three outputs are emptied. `first` gets the text from its first
// non-blank up to separator 1, trimmed at the right; `second` the trimmed
// text up to separator 2 (or to the end); `rest` the trimmed text behind
// separator 2. Bit 0 of `flags` drops a '-' right before separator 1 ("a->b"
// at '>' gives "a"), bit 1 one right before separator 2. Result 2 when a
// second part or rest was found, 1 when only blanks follow separator 1, 0
// without separator 1 (then `first` gets the whole text trimmed at the right).
BRENNIC_CAPI int StrSplitText3(const TCHAR* text, TCHAR* first, TCHAR* second, TCHAR* rest, TCHAR separator1,
                               TCHAR separator2, int flags);

// ---- a chain of four separators

// Empties the five outputs, then seeks separator 1, separator 2 behind it, 3
// behind that and 4 behind that. Parts are the texts between them, not
// trimmed, and each is written only when both its separators were found; the
// rest is everything behind separator 4. Result: 1 when separator 4 was found,
// plus 1 for each of third, second and first that is given and whose part was
// found ("a|b|c|d|e" gives 4); 0 for an empty text or without separator 1.
BRENNIC_CAPI int StrSplitText4(const TCHAR* text, TCHAR* first, TCHAR separator1, TCHAR* second, TCHAR separator2,
                               TCHAR* third, TCHAR separator3, TCHAR* fourth, TCHAR separator4, TCHAR* rest);

// ---- parameters

// A parameter and its value ("color=red", "\"my file\" \"x y\""). The text is
// worked on in a copy of at most 519 characters (cut there), trimmed. The
// split point is the first double quote behind the first character, else the
// first separator 1 (when not 0), else the first separator 2 (when not 0).
// Without one, `first` is emptied, `second` gets the whole trimmed text and
// the result is 0. Otherwise `first` (required) gets the text before the
// split point without its opening quote, trimmed at the right; the value is
// the trimmed text behind it, cut at its first double quote, else separator 1,
// else separator 2. Behind the closing quote of a quoted parameter one
// separator and the value's opening quote are passed over. An empty value
// gives 1 and leaves `second` untouched; otherwise `second` gets the value
// trimmed at the right and the result is 2. A null text empties both outputs.
BRENNIC_CAPI int StrSplitParams2(const TCHAR* text, TCHAR* first, TCHAR* second, TCHAR separator1, TCHAR separator2);
// Up to six fields cut at any character of `separators`. The six field
// buffers (those given) are emptied first. A field starts at its first
// non-blank and ends before the next separator (or at the end of the text,
// which ends the walk); two separators in a row give an empty field. A field
// buffer of size n units (n at least 1) is cleared over its n units and gets
// at most n - 1 characters of its field and a NUL: longer fields are cut. A
// buffer that is null or of size below 1 is passed over. *restPos (may be
// null) gets the first non-blank behind the separator of the last field
// taken, null when the text ended. Result: the number of fields taken (0-6).
BRENNIC_CAPI int StrSplitParams6(const TCHAR* text, TCHAR* field1, int size1, TCHAR* field2, int size2, TCHAR* field3,
                                 int size3, TCHAR* field4, int size4, TCHAR* field5, int size5, TCHAR* field6,
                                 int size6, TCHAR** restPos, const TCHAR* separators);

// ---- log lines

// The fields of a log line: date, time, process id, thread id, level, tag,
// then the message. A field is a run of characters other than space and TAB.
// Each field goes into its buffer (null buffers skip their field); the third
// is also read as a number into *processId (set to 0 first). The sixth field
// ends at a blank or at the terminator (0 means ':'); at the terminator
// *messagePos gets the text behind it from its first non-blank and the walk
// ends, otherwise *messagePos is null. Result: the number of fields found.
BRENNIC_CAPI int StrSplitText2Text6(const TCHAR* text, TCHAR* date, TCHAR* time, TCHAR* processIdText, LONG* processId,
                                    TCHAR* threadId, TCHAR* level, TCHAR* tag, TCHAR** messagePos, TCHAR terminator);
// Does nothing; returns 0.
BRENNIC_CAPI int StrSplitText2Text6Ptr(void);

// ---- display width of 8-bit text

// A byte from 1 to 126 is one character of one column; a byte of 127 or above
// starts a double-byte character of two columns (a lead byte right before the
// NUL counts as one byte of two columns). Walks up to `width` columns and
// returns the position behind the characters that fit (null when none fits);
// *usedWidth gets their columns, *restPos the first character that does not
// fit (null when all fit).
BRENNIC_CAPI char* StrGetTextPos(const char* text, int width, int* usedWidth, char** restPos);
// Cuts the text into up to four consecutive pieces of at most `width` columns
// and copies each into its line buffer without a NUL (pass zero-filled
// buffers); a null buffer ends the split. *totalWidth gets the columns of all
// pieces, *restLength the bytes left behind the last piece (0 when all fit).
// Result: the number of pieces (0-4).
BRENNIC_CAPI int StrSplitBuffer(const char* text, int width, char* line1, char* line2, char* line3, char* line4,
                                int* totalWidth, int* restLength);
