#pragma once
// Lines of a text: reading and replacing the n-th line of a store that keeps
// one record per line.
//
// Lines are counted from 1. A line runs from the character behind the previous
// end character (or the text start) up to and including its own end character
// (normally LF); the last line may have no end character. An empty rest behind
// the last end character is no line: "a\n" holds one line, "a\nb" two. Copied
// lines keep their end character (line 2 of "a\nb\nc" is "b\n", line 3 "c").
//
// Out buffers carry no capacity: a line or key out must hold the longest line.
// Texts that are allocated here are released by the caller with free().
// Null texts and n below 1 give empty outputs, null pointers and 0 counts.
// UTF-16 forms have no suffix, 8-bit forms (ANSI code page) end in A; the end
// and split characters of the 8-bit forms are single bytes.
#include "brennic_api.h"
#include "platform/base/types.h"

// Number of LF characters in the text.
BRENNIC_CAPI int StrGetLineCount(const TCHAR* text);
BRENNIC_CAPI int StrGetLineCountA(const char* text);

// End of line n: the position of its end character, or the position behind it
// with `behindEnd`; for an unterminated last line its NUL. Null when the text
// has fewer lines; then *lineStart is the text's end and *reached the number
// of end characters seen. Otherwise *lineStart is the line's start and
// *reached is n. *startOffset is the line start's distance from the text start
// (0 without a line start). n below 1: null, *lineStart null, 0 and 0. Each out
// pointer may be null.
BRENNIC_CAPI TCHAR* StrGetLineEndPos(const TCHAR* text, int n, int* reached, TCHAR** lineStart, BOOL behindEnd,
                                     int* startOffset, TCHAR endChar);
BRENNIC_CAPI char* StrGetLineEndPosA(const char* text, int n, int* reached, char** lineStart, BOOL behindEnd,
                                     int* startOffset, char endChar);

// Line n into `line` (end character included). With `split`, when the line
// holds `splitChar`, `key` (when given) receives the text before it and `line`
// the text behind it from its first non-blank character to the line's end
// ("k2 ; v2\n" gives "k2 " and "v2\n"; only blanks behind it give an empty
// line). Both outputs are emptied first; a missing line leaves them empty.
BRENNIC_CAPI void StrGetTextByLineNum(const TCHAR* text, TCHAR* line, int n, BOOL split, TCHAR* key, TCHAR splitChar,
                                      TCHAR endChar);
// As StrGetTextByLineNum; splits only when `split` is set and `key` is given.
BRENNIC_CAPI void StrGetTextByLineNumA(const char* text, char* line, int n, BOOL split, char* key, char splitChar,
                                       char endChar);
// As StrGetTextByLineNumA with LF as end character, the parts new heap texts:
// *line the line or its value (null when only blanks follow the split
// character), *key the text before the split character. Both are null when
// the line is missing.
BRENNIC_CAPI void StrGetTextByLineNum2A(const char* text, char** line, int n, BOOL split, char** key, char splitChar);

// Replaces line n (LF-ended lines) by `newLine` (null = empty) followed by one
// LF. When the text has fewer lines, empty lines are inserted so that the new
// line becomes line n, and one LF more ends the text ("a\n" with n 5 gives
// "a\n\n\n\nX\n\n"). With `newText` the result is a new heap text (zero-filled)
// and `text` stays as it is; without it `text` is rewritten in place from line
// n on and its buffer must hold the result. *outLen gets the result's length
// less the LF behind the new line. n below 1 or a null text change nothing
// (*newText null, *outLen 0).
BRENNIC_CAPI void StrReplaceTextByLineNum(TCHAR* text, int n, const TCHAR* newLine, TCHAR** newText, int* outLen);
BRENNIC_CAPI void StrReplaceTextByLineNumA(char* text, int n, const char* newLine);
