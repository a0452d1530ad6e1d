#pragma once
// Conversions between UTF-16 (the system's text), UTF-8 and the ANSI code page.
//
// Every text returned here is new on the C heap, NUL-terminated and released
// by the caller with free(). A length argument below 1 means "up to the NUL";
// out-lengths count code units without the NUL unless stated. A null or empty
// input gives a null result and an out-length of 0 unless stated. Malformed
// input is never an error: U+FFFD (or '?' in 8-bit) takes its place.
//
// Decoding rule for 8-bit text from outside (files, replies, database texts):
// behind a mark EF BB BF the bytes are UTF-8; otherwise text that is entirely
// well-formed UTF-8 (StrIsUTF8TextDetected) is UTF-8; otherwise it is ANSI.
#include <stdio.h>

#include "brennic_api.h"
#include "platform/base/types.h"

// ---- Conversions that allocate

// ANSI to UTF-16; room for length+2 units. A non-empty text that converts to
// nothing still gives an empty text.
BRENNIC_CAPI TCHAR* StrANSItoWideChar(const char* text, int* outLen, int byteCount);
// The part before the first '@' as UTF-16: the user id of an e-mail-style login.
BRENNIC_CAPI TCHAR* StrANSItoWideCharUidOnly(const char* text);
// ANSI to UTF-8 through UTF-16; room extra+length+4 bytes. With `mark` the
// text starts with EF BB BF and the out-length counts those 3 bytes.
BRENNIC_CAPI char* StrANSItoUTF8(const char* text, int byteCount, int* outLen, BOOL mark, int extra);
// UTF-8 to UTF-16; room length+2 units. With `emptyInsteadOfNull` a null or
// empty input gives a new empty text. A leading mark is kept as U+FEFF.
BRENNIC_CAPI TCHAR* StrUTF8toWideChar(const char* utf8, int byteCount, BOOL emptyInsteadOfNull, int* outLen);
// UTF-8 to ANSI; the whole NUL-terminated text is converted (`byteCount` and
// `flag` are accepted and ignored). Out-length counts the NUL.
BRENNIC_CAPI char* StrUTF8toANSI(const char* utf8, int byteCount, BOOL flag, int* outLen);
// UTF-16 to UTF-8 of exactly `unitCount` units (whole text when below 1);
// room extra+length+6 bytes; `mark` as in StrANSItoUTF8.
BRENNIC_CAPI char* StrWideChar2UTF8(const TCHAR* text, int unitCount, int* outLen, BOOL mark, int extra);
// UTF-16 to the given code page (0 = ANSI); room length+2. Out-length counts the NUL.
BRENNIC_CAPI char* StrWideChar2MultiByteChar(const TCHAR* text, int* outLen, UINT codePage);
// UTF-16 to ANSI (room length+2) and ANSI to UTF-16 (room length+1); the
// out-length is the converted length.
BRENNIC_CAPI char* StrTChar2MultiByteChar(const TCHAR* text, int* outLen);
BRENNIC_CAPI TCHAR* StrAnsi2TChar(const char* text, int* outLen);
// Base64 of the text's UTF-8 bytes (no mark) into *outText; returns its length.
BRENNIC_CAPI int StrTCHAR2Utf8Base64(const TCHAR* text, char** outText);
// Decodes base64 and reads the bytes as UTF-8; null and 0 when decoding fails.
BRENNIC_CAPI TCHAR* StrUTF8toTCHARWithBase64Decode(const char* base64, int* outLen);

// ---- Conversions into a caller's buffer
// "At most n": when n is below 1 or the text is shorter than n, the whole text
// is copied and its length returned; otherwise n units are copied, a NUL is
// written at position n (the buffer holds n+1) and n is returned. A null or
// empty source leaves an empty text.

BRENNIC_CAPI int StrSafeCopyFromAnsi(TCHAR* target, const char* ansi, int n);
BRENNIC_CAPI int StrSafeCopyFromUtf8(TCHAR* target, const char* utf8, int n);
// UTF-16 to ANSI; here the comparison with n and the whole-copy result count
// the NUL ("abc" gives 4), so callers that pack texts into one frame advance
// by the result and keep each text's NUL.
BRENNIC_CAPI int StrSafeCopyFromTCHAR_A(char* target, const TCHAR* text, int n);
BRENNIC_CAPI int StrSafeCopyFromUtf8A(char* target, const char* utf8);  // returns 0 always
BRENNIC_CAPI void StrSafeCopyFromWCHAR_A(char* target, const TCHAR* text);
// UTF-8 to ANSI; with `split` and a head target, the text is cut at the first
// `splitChar`: the part before it goes to `head`, the part after it (leading
// blanks skipped) to `target`. Returns the ANSI length with NUL.
BRENNIC_CAPI int StrUTF8toANSI2(const char* utf8, char* target, BOOL split, char* head, char splitChar);
BRENNIC_CAPI void StrSafeCopyA(char* target, const char* text, int n);
BRENNIC_CAPI void StrSafeCopyW(TCHAR* target, const TCHAR* text, int n);
BRENNIC_CAPI TCHAR* TcsCpy_S(TCHAR* target, const TCHAR* text);

// ---- UTF-8 mark and detection

BRENNIC_CAPI const char* StrGetUTF8Mark(void);
BRENNIC_CAPI int StrIsUTF8Mark(const void* bytes);
// -1 for null, 0 when the bytes start with the mark, else -1/1 as the mark's
// first differing byte is smaller/larger.
BRENNIC_CAPI int StrCheckUTF8Mark(const void* bytes);
// Length (2-4) of the multi-byte sequence starting here, 0 otherwise.
BRENNIC_CAPI int IsUTF8Char(const void* bytes);
// 1 when the whole NUL-terminated text is well-formed UTF-8 (ASCII included).
BRENNIC_CAPI int StrIsUTF8TextDetected(const char* text);
BRENNIC_CAPI int StrIsUTF8TextDetected3(const char* text);
// 1 when an XML-style declaration before the first '>' names "utf-8".
BRENNIC_CAPI int StrIsUTF8TextDetected2(const char* text);

// ---- Printing to a C stream; each returns the bytes written (0 for a null stream or format)

BRENNIC_CAPI int FPRINT_UTF8A(FILE* stream, const char* format, ...);
BRENNIC_CAPI int FPRINT_UTF8W(FILE* stream, const TCHAR* format, ...);
BRENNIC_CAPI int FPRINT_W2A(FILE* stream, const TCHAR* format, ...);
