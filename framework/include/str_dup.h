#pragma once
// New heap texts made from old ones, and formatted pieces appended to a
// caller's text buffer.
//
// Every text returned or stored here is allocated with calloc (malloc for the
// login-id copies) and released by the caller with free(). Lengths count
// characters (UTF-16 units, or bytes in the A functions) without the NUL; a
// length below 1 means the whole text. Blanks are space, TAB, CR and LF.
// Appending functions take no capacity: the caller's buffer must hold the
// result. Formats follow the system's printf rules (in a UTF-16 format "%s" is
// a UTF-16 text); each formatted piece is built in a work buffer of fixed size
// and cut at it (sizes given per function, in characters with the NUL).
#include <cstddef>

#include "brennic_api.h"
#include "platform/base/types.h"

// ---- Duplication (null when there is nothing to copy)

// The text (its first `len` characters), then the first suffixLen characters of
// the suffix. With `trim` leading and trailing blanks of the text are left out
// (a text of blanks gives null). StrDup2A leaves a one-character suffix out when
// the copy already ends with it ("C:\dir\" stays so); StrDup2W always adds it.
// *outLen: the copy's length with the suffix.
BRENNIC_CAPI TCHAR* StrDup2W(const TCHAR* text, int len, const TCHAR* suffix, int suffixLen, int* outLen, BOOL trim);
BRENNIC_CAPI char* StrDup2A(const char* text, int len, const char* suffix, int suffixLen, int* outLen, BOOL trim);
// The prefix (prefixLen below 1: all of it), then the text; with `trim` the
// text's leading blanks and the result's trailing blanks are left out.
BRENNIC_CAPI TCHAR* StrDup2FW(const TCHAR* text, int len, const TCHAR* prefix, int prefixLen, int* outLen, BOOL trim);
BRENNIC_CAPI char* StrDup2FA(const char* text, int len, const char* prefix, int prefixLen, int* outLen, BOOL trim);
// StrDup2W of the whole text with both ends trimmed.
BRENNIC_CAPI TCHAR* StrDupWithTrim(const TCHAR* text, const TCHAR* suffix, int suffixLen, int* outLen);
// Prefix (only with prefixLen above 0), joining character (0 = none), text.
// A null or empty text gives null.
BRENNIC_CAPI TCHAR* StrDupWithPrefixW(const TCHAR* text, int len, const TCHAR* prefix, int prefixLen, TCHAR join,
                                      int* outLen);
BRENNIC_CAPI char* StrDupWithPrefixA(const char* text, int len, const char* prefix, int prefixLen, char join,
                                     int* outLen);
// The text and the character (0 = none); with noDouble the character is left
// out when the text already ends with it.
BRENNIC_CAPI TCHAR* StrDupWithSuffix(const TCHAR* text, TCHAR suffix, BOOL noDouble);
BRENNIC_CAPI char* StrDupWithSuffixA(const char* text, char suffix, BOOL noDouble);
BRENNIC_CAPI char* StrDupWithSuffixStrA(const char* text, const char* second);
BRENNIC_CAPI char* StrDupWithFileExtA(const char* text, const char* second, const char* third);
// Both texts joined; null when either is null.
BRENNIC_CAPI TCHAR* StrCat2W(const TCHAR* text, const TCHAR* second);
BRENNIC_CAPI char* StrCat2A(const char* text, const char* second);
// The file name of a path: after the last '/' or, when there is none, after the
// last '\' (so "C:/a\b.txt" gives "a\b.txt"); with withoutExt cut at its first
// '.'. An empty name gives null.
BRENNIC_CAPI char* StrDupFileNameA(const char* path, BYTE withoutExt);
// The user id of a login id: the part before the first '@' (malloc).
BRENNIC_CAPI TCHAR* StrDup_UidOnlyW(const TCHAR* loginId, int* outLen);
BRENNIC_CAPI char* StrDup_UidOnlyA(const char* loginId, int* outLen);
// Frees *slot and stores a copy of the text; a null or empty text stores null,
// or a new empty text with emptyInsteadOfNull. Returns what was stored.
BRENNIC_CAPI TCHAR* StrDup3W(TCHAR** slot, const TCHAR* text, BOOL emptyInsteadOfNull);
BRENNIC_CAPI char* StrDup3A(char** slot, const char* text, BOOL emptyInsteadOfNull);
// Frees *slot and stores a copy of the text in a new cleared buffer of `room`
// characters with the NUL (below 1, or too small for the text: the text's
// length + 1) plus extraRoom. Returns the position just behind the copy's NUL;
// for a null or empty text as StrDup3W, returning the stored text.
BRENNIC_CAPI TCHAR* StrDupToPtrBuf(TCHAR** slot, const TCHAR* text, BOOL emptyInsteadOfNull, int room, int extraRoom);

// ---- Appending (a null buffer is left alone)

// Appends the formatted piece (work buffer 50,000; A: 100,000 bytes).
BRENNIC_CAPI void StrAppendText(TCHAR* buffer, const TCHAR* format, ...);
BRENNIC_CAPI void StrAppendTextA(char* buffer, const char* format, ...);
// Separator and piece; an empty buffer receives the piece alone (100,000).
BRENNIC_CAPI void StrAppendText2(TCHAR* buffer, const TCHAR* separator, const TCHAR* format, ...);
// Separator and piece unless the buffer holds keyWord as a whole word or the
// result (separator counted) would reach maxLength characters. 1 when added.
BRENNIC_CAPI int StrAppendText3(TCHAR* buffer, const TCHAR* keyWord, int maxLength, const TCHAR* separator,
                                const TCHAR* format, ...);
// Appends separator, piece and tail unless the piece is already in the buffer.
// *outCode: 407 for an empty piece or a buffer shorter than minLength (nothing
// done), 409 when the piece was found (with replaceTail the tail is written
// over everything behind it), else 0. Returns the piece found, else null.
BRENNIC_CAPI TCHAR* StrAppendTextWithCheck(TCHAR* buffer, int minLength, const TCHAR* separator, const TCHAR* tail,
                                           BOOL replaceTail, int* outCode, const TCHAR* format, ...);
// Separator and piece; an empty buffer receives the piece alone.
BRENNIC_CAPI void StrAppendSubText(TCHAR* buffer, const TCHAR* piece, const TCHAR* separator);
BRENNIC_CAPI void StrAppendSubTextA(char* buffer, const char* piece, const char* separator);
// Separator and the value through `format` (null: "%d"; work buffer 50);
// an empty buffer receives the value alone.
BRENNIC_CAPI void StrAppendInt(TCHAR* buffer, int value, const TCHAR* separator, const TCHAR* format);
BRENNIC_CAPI void StrAppendIntA(char* buffer, int value, const char* separator, const char* format);
// As StrAppendInt for a double (format null: "%f"; work buffer 20).
BRENNIC_CAPI void StrAppendFloat(TCHAR* buffer, double value, const TCHAR* format, const TCHAR* separator);
BRENNIC_CAPI void StrAppendFloatA(char* buffer, double value, const char* format, const char* separator);
// Adds a code to a code list: at the end (separator, code) or, with position 1,
// in front (code, separator, old text). With onlyIfAbsent a list that already
// holds the code as a whole word is left alone. 1 when added.
BRENNIC_CAPI int StrAppendCodeW(TCHAR* buffer, const TCHAR* code, const TCHAR* separator, int position,
                                BOOL onlyIfAbsent);
BRENNIC_CAPI int StrAppendCodeA(char* buffer, const char* code, const char* separator, int position, BOOL onlyIfAbsent);
// " where %s=%d" on an empty condition, " and %s=%d" otherwise.
BRENNIC_CAPI void StrAppendSQLInteger(TCHAR* condition, const TCHAR* column, int value);
BRENNIC_CAPI void StrAppendSQLIntegerA(char* condition, const char* column, int value);
// The same, only for a value above 0.
BRENNIC_CAPI void StrAppendSQLNoneZeroIntegerA(char* condition, const char* column, int value);
// Appends a piece (pieceLen below 1: whole) to a growing heap buffer (may be
// null) of *capacity bytes holding *used bytes; *endPos (may be null) is the
// write position. A buffer too small for used + piece + NUL is replaced by a
// new one of that size plus extraRoom and the old one freed. Updates the three
// values and returns the buffer, which the caller releases with free().
BRENNIC_CAPI char* StrAppendStringBuffer(char* buffer, int* capacity, char** endPos, int* used, const char* piece,
                                         int pieceLen, int extraRoom);
