#pragma once
// Finding positions in texts and counting characters and items.
//
// Blanks are space, TAB, CR and LF. Word characters (whole-word tests) are the
// ASCII letters, the digits and '_'; every other character is a boundary.
// Positions point into the caller's text (the functions only read it); null
// means "not found". Functions ending in A work on 8-bit text, the others on
// UTF-16.
#include "brennic_api.h"
#include "platform/base/types.h"

// First non-blank character (null when none); *lineFeeds gets the LFs passed.
BRENNIC_CAPI TCHAR* StrGetCharStartPos(const TCHAR* text, int* lineFeeds);
// The same, also stepping over one skip character (0 = none) before the next
// character is examined; a skip character right before the end gives the NUL.
BRENNIC_CAPI TCHAR* StrGetCharStartPosW(const TCHAR* text, int* lineFeeds, TCHAR skip1, TCHAR skip2);
BRENNIC_CAPI char* StrGetCharStartPosA(const char* text, int* lineFeeds, char skip1, char skip2);
// The terminating NUL; null for a null text.
BRENNIC_CAPI TCHAR* StrGetCharEndPos(const TCHAR* text);
BRENNIC_CAPI char* StrGetCharEndPosA(const char* text);
// First ASCII letter.
BRENNIC_CAPI TCHAR* StrGetAlphabetStartPos(const TCHAR* text);
BRENNIC_CAPI char* StrGetAlphabetStartPosA(const char* text);
// First decimal digit.
BRENNIC_CAPI TCHAR* StrFindNumberChar(const TCHAR* text);
BRENNIC_CAPI char* StrFindNumberCharA(const char* text);
// First character that belongs to `set`; null for a null set.
BRENNIC_CAPI TCHAR* StrFindCharOneOf(const TCHAR* text, const TCHAR* set);
BRENNIC_CAPI char* StrFindCharOneOfA(const char* text, const char* set);
// The n-th (from 1) character of the text that belongs to `set`.
BRENNIC_CAPI TCHAR* StrFindNthParamPtrOneOf(const TCHAR* text, int n, const TCHAR* set);
// First position, up to and including `lastStart`, where the first wordLen
// characters of `word` match without regard to ASCII case. Lengths below 1
// mean the whole text or word; a null lastStart means the last position at
// which the word fits inside the first textLen characters.
BRENNIC_CAPI TCHAR* StrFindNoCase(const TCHAR* text, int textLen, const TCHAR* lastStart, const TCHAR* word, int wordLen);
BRENNIC_CAPI char* StrFindNoCaseA(const char* text, int textLen, const char* lastStart, const char* word, int wordLen);
// First occurrence of `word` standing alone (no word character right before
// or after it). When the search ends at an occurrence that closes the text but
// follows a word character ("myid" for "id"), *outPos gets the text's end.
BRENNIC_CAPI TCHAR* StrFindCodeW(const TCHAR* text, const TCHAR* word, TCHAR** outPos);
BRENNIC_CAPI char* StrFindCodeA(const char* text, const char* word, char** outPos);
// From `pos`, forwards or backwards down to `start`, the first '=' or `ch`
// (also a space or TAB with stopAtBlanks, a '}' with stopAtBrace); the end of
// the text or passing `start` gives null.
BRENNIC_CAPI TCHAR* StrFindSeparateChar(const TCHAR* start, const TCHAR* pos, TCHAR ch, BOOL forward,
                                        BOOL stopAtBlanks, BOOL stopAtBrace);
// Word bounds around `pos`. Delimiters are the blanks, '.' (bit 1 of
// delimiterBits), ':' (bit 2), '=' (bit 4) and, with `identifier`, every
// non-word character. Forwards: the first delimiter from `pos` on. Backwards:
// the start of the word around `pos` (just after the delimiter found, or `pos`
// itself when it is one); reaching `start` gives null.
BRENNIC_CAPI TCHAR* StrFindWhiteSpaceChar(const TCHAR* start, const TCHAR* pos, BOOL identifier, int delimiterBits,
                                          BOOL forward);
// Occurrences of `ch`; with ignoreTrailing one less when the last occurrence is
// followed only by blanks and further occurrences ("a,b," counts 1).
BRENNIC_CAPI int StrGetCharCount(const TCHAR* text, TCHAR ch, BOOL ignoreTrailing);
BRENNIC_CAPI int StrGetCharCountA(const char* text, char ch, BOOL ignoreTrailing);
// Texts of more than two characters give their length; texts of one or two
// the number of characters from 'Z' (90) up; *outLen gets the length.
BRENNIC_CAPI int StrGetAlphabetCharCount(const TCHAR* text, int* outLen);
// Compares the first `count` characters of two paths, '/' and '\' alike, other
// characters exactly (case counts despite the name). 0 when they agree; -1 when
// the first path is shorter than count, the second ends early or a difference
// came before the last pair; at the last pair -2 ('/' against another),
// -3 ('\' against another), -4 (other characters).
BRENNIC_CAPI int StrComparePathNoCase(const TCHAR* first, const TCHAR* second, int count);
// Number of non-empty items of a list separated by `sep` (an empty item ends
// the scan). Each item (trailing blanks removed, at most 199 characters, longer
// ones cut) gets `from` replaced by `to` (when both are not 0) and is appended
// to `out` through `itemFormat` (null: "%s"); `out` is emptied first and must
// hold the result.
BRENNIC_CAPI int StrCheckParamCount(const TCHAR* list, TCHAR sep, TCHAR* out, const TCHAR* itemFormat, TCHAR from,
                                    TCHAR to);
// Number of function definitions ("type name(...) {") in source text. With
// `outDecls`, each new name adds "type name();" (lines joined by "\r\n") while
// the text stays below maxLen characters (the buffer holds maxLen).
BRENNIC_CAPI int StrGetFuncCountFromText(const TCHAR* source, TCHAR* outDecls, int maxLen);
