#pragma once
// Text helpers that the framework's modules share; internal to
// libBrennic.so (not exported), included by path.
#include "platform/base/cstring.h"
#include "platform/base/types.h"

// -1 (no colour): an empty output and 0; otherwise the output formatted with
// the red, green and blue bytes (lowest byte first) as three integer fields
// of `format` ("#%02x%02x%02x") and 1. A null output or format gives 0.
int StrFormatColor(TCHAR* out, const TCHAR* format, COLORREF colour);
int StrFormatColorA(char* out, const char* format, COLORREF colour);
// The ANSI text's UTF-8 bytes, each taken by the string class's 8-bit
// conversion; empty when the conversion gives nothing.
CString StrAnsi2Utf8CString(const char* text);
// The UTF-8 form of the text (empty for null).
CStringA StrWideChar2UTF8CStringA(const TCHAR* text);
// The occurrences of `ch`, one at the very start not counted, plus one when
// characters follow the last; 0 when `ch` does not occur or the text is null.
int StrCountDelimitedItems(const TCHAR* text, TCHAR ch);
// From `from` (null: the last character) back to the start, the nearest
// white space of StrIsWhiteSpaceChar (tab, line feed, carriage return,
// space; a '.' is text); null when none. A zero met
// on the way ends the scan at once.
TCHAR* StrFindLastBlankBefore(const TCHAR* text, const TCHAR* from);
// `text` into `dest` with every `pattern` replaced (a null replacement counts
// as empty); returns the number replaced. A null text empties `dest` and
// gives 0; an empty or null pattern copies the text and gives 0.
int StrReplaceAllA(char* dest, const char* text, const char* pattern, const char* replacement);
// Writes "%02d:%02d:%02d" (with `millis` "%02d:%02d:%02d:%03d") of the time at
// `out` and returns the position of its terminating zero; a null time writes
// only the zero.
char* StrAppendTimeTextA(char* out, const SYSTEMTIME* time, BOOL millis);
// Without `split`: the last blank of the text, or null. With it the text is
// read from its end (trailing blanks passed over): the last word is the name,
// then blanks, '*', '&' and ':' may stand before the type word; the type runs
// from the type word's first character to the last '*' or '&' of that gap
// (else the word's end). Name and type are copied cut to their sizes (which
// count the zero), the type's last character stored (0 when none); missing
// parts give empty outputs. The result is the blank before the name, or null.
const char* StrSplitDeclTypeAndNameA(const char* text, BOOL split, char* name, int nameSize, char* lastTypeChar,
                                     char* type, int typeSize);
