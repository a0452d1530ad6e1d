#pragma once
// Character classes of texts: questions that input checks and small parsers
// ask of a text. Positions point into the caller's text; null means none.
//
// Blanks are space, TAB, CR and LF. Digits are '0'-'9'; letters are 'A'-'Z'
// and 'a'-'z', except where the run time's letter test is named (istalpha of
// platform/base/tchar.h, ASCII in both widths). Tests return 1 or 0; null
// texts give 0 (1 for StrIsNull) or null. The 8-bit forms (ANSI code page)
// end in A. In CP949 a double-byte character's lead byte is above 127 and
// its trail byte never a digit, blank or punctuation mark, so the tests look
// at single bytes; only the letter search steps over double-byte characters,
// whose trail bytes may be ASCII letters.
#include "brennic_api.h"
#include "platform/base/types.h"

// ---- tests

// 1 when the text is null or empty.
BRENNIC_CAPI int StrIsNull(const TCHAR* text);
BRENNIC_CAPI int StrIsNullA(const char* text);
// 1 when the character is a digit.
BRENNIC_CAPI int StrIsNumber(TCHAR ch);
// Non-empty and all digits ("012" 1, "1a" 0, "" 0).
BRENNIC_CAPI int StrIsNumberInt(const TCHAR* text);
BRENNIC_CAPI int StrIsNumberIntA(const char* text);
// Non-empty, digits and at most one '.' ("1.5" and "." 1; "1.5.2" and "-1" 0).
BRENNIC_CAPI int StrIsNumberFloat(const TCHAR* text);
BRENNIC_CAPI int StrIsNumberFloatA(const char* text);
// Non-empty, digits and the characters ( ) + - . only ("+82-(10)987.6500" 1;
// a blank gives 0).
BRENNIC_CAPI int StrIsNumberTel(const TCHAR* text);
BRENNIC_CAPI int StrIsNumberTelA(const char* text);
// 1 when any character is above 127 (UTF-16) or any byte 128 or above (8-bit).
BRENNIC_CAPI int StrIsHanguel(const TCHAR* text);
BRENNIC_CAPI int StrIsHanguelA(const char* text);
// Letters, '_' and digits only, not starting with a digit and holding a letter
// or '_' ("_a1" 1; "1a", "a-b", "a b", "12" 0).
BRENNIC_CAPI int StrIsValidVarNameA(const char* text);
// Non-empty and all blanks; an LF sets *lineFeed (when given) to 1 and, when
// `lineFeedAllowed` is clear, gives 0 at once. The UTF-16 form only ever sets
// the flag (the caller clears it); the 8-bit form clears it at the start and
// at every TAB, CR or space, so it tells whether the last character examined
// was an LF.
BRENNIC_CAPI int StrIsWhiteSpace(const TCHAR* text, BOOL* lineFeed, BOOL lineFeedAllowed);
BRENNIC_CAPI int StrIsWhiteSpaceA(const char* text, BOOL* lineFeed, BOOL lineFeedAllowed);
// 1 when the character separates words: NUL, TAB, LF, CR and space; '.' unless
// `dotIsText`; with `nonWord` also every other character that is not a
// letter, digit or '_'.
BRENNIC_CAPI int StrIsWhiteSpaceChar(TCHAR ch, BOOL nonWord, BOOL dotIsText);

// ---- positions

// First letter by the run time's letter test.
BRENNIC_CAPI TCHAR* StrIsExistAlphabetChar(const TCHAR* text);
BRENNIC_CAPI char* StrIsExistAlphabetCharA(const char* text);
// The hexadecimal prefix rule of the number readers: the position behind the
// first 'x' when a '0' stands right before it; when the text holds no 'x' at
// all, the position behind the first '#'; otherwise null ("0x1F" and "#1F"
// give "1F"; "x1" and "box#1" give null).
BRENNIC_CAPI TCHAR* StrIsHexadecimal(const TCHAR* text);
BRENNIC_CAPI char* StrIsHexadecimalA(const char* text);
// First character that is not a digit.
BRENNIC_CAPI TCHAR* StrGetNonNumericCharStartPos(const TCHAR* text);
// Within the first `len` characters (below 1: the whole text): with type 2 the
// first digit of the run of digits that ends the text, with type 3 the last
// character when it is a digit, with any other type the first digit
// ("abc123": "123", "3", "123").
BRENNIC_CAPI TCHAR* StrGetNumericCharStartPos(const TCHAR* text, int len, int type);
BRENNIC_CAPI char* StrGetNumericCharStartPosA(const char* text, int len, int type);
// First blank.
BRENNIC_CAPI TCHAR* StrGetWhiteSpaceStartPos(const TCHAR* text);
BRENNIC_CAPI char* StrGetWhiteSpaceStartPosA(const char* text);
// First character a login id may not hold; allowed are letters, digits, '.',
// '_' and, with `atAllowed`, '@'.
BRENNIC_CAPI char* StrGetNotValidLoginIdCharA(const char* text, BOOL atAllowed);
BRENNIC_CAPI TCHAR* StrGetNotValidLoginIdCharW(const TCHAR* text, BOOL atAllowed);
// Without `declaration`: the last blank of the text. With it: null, and the
// declaration the text ends with ("const char * name") is read from its end:
// `name` gets the last word (a '*' or '&' ends it too: "char *p" names "p"),
// `type` the word before it with the marks '*', '&', ':' and the blanks
// between them that follow it ("char *"), *typeEnd the last character of that
// type part ('*' for a pointer, 0 when there is none). nameSize and typeSize
// are the buffers' sizes in characters with the NUL; longer parts are cut.
// Parts not found give empty outputs; every output may be null.
BRENNIC_CAPI TCHAR* StrGetWhiteSpaceReverseStartPos(const TCHAR* text, BOOL declaration, TCHAR* name, int nameSize,
                                                    TCHAR* typeEnd, TCHAR* type, int typeSize);
