#pragma once
// Version numbers and their dotted texts. A packed 32-bit version holds the
// major in bits 24-31, the minor in bits 16-23, then two bytes ("1.2.3.4") or
// one 16-bit build part ("1.2.300"). A 64-bit version holds up to eight
// one-byte parts, the first the most significant. Part texts are decimal
// unless a hex flag says otherwise; they are cut at 99 characters (29 for the
// 64-bit readers).
#include "brennic_api.h"
#include "platform/base/types.h"

// '.'-separated parts; 0 for more than four. With one to three parts a third
// part from 256 up fills the low 16 bits.
BRENNIC_CAPI DWORD StrText2VersionNumber(const TCHAR* text);
BRENNIC_CAPI DWORD StrText2VersionNumberA(const char* text);
// Up to four parts into bytes[4] (*partCount gets how many). A non-zero step
// is added to the last part below 255; with versionCode the first byte is
// lowered by one and the result is the decimal version code
// (b1*10000 + b2*1000 + b3*100 + b4; three parts b1*1000 + b2*100 + b3):
// "2.1.3.4" gives 11304. Without versionCode the bytes packed (three parts:
// b1 << 24 | b2 << 16 | b3). 0 without a buffer.
BRENNIC_CAPI DWORD StrText2VersionNumber2(const TCHAR* text, BYTE* bytes, int step, int* partCount, BOOL versionCode);
// Parts cut at '.', else at blanks, else at '-'; a text with none of them is
// read in two-character pieces ("01020304"). Parts above 255 count 255. Type 5,
// 6 or 7 packs that many parts, eightBytes eight, any other type four (in the
// low 32 bits). *partCount gets every part found.
BRENNIC_CAPI UINT64 StrText2VersionNum64(const TCHAR* text, int type, int* partCount, BOOL hex, BOOL eightBytes);
BRENNIC_CAPI UINT64 StrText2VersionNum64A(const char* text, int type, BOOL hex, BOOL eightBytes);
// "1.2.3.4" (partCount above 3) or "1.2.772"; the value 0 writes the default
// character alone and gives 0. A separator 0 writes '.'.
BRENNIC_CAPI int StrNumber2VersionText(DWORD version, TCHAR* out, int partCount, TCHAR defaultChar, TCHAR separator);
BRENNIC_CAPI int StrNumber2VersionTextA(DWORD version, char* out, int partCount, char defaultChar, char separator);
// Values up to 255 as "0.<value>"; otherwise the six (upper half set) or four
// low bytes without trailing zero bytes ("1.2.3", hex "01.02.03"). Always 1.
BRENNIC_CAPI int StrNum64ToVersionText(UINT64 version, TCHAR* out, BOOL hex, TCHAR separator);
BRENNIC_CAPI int StrNum64ToVersionTextA(UINT64 version, char* out, BOOL hex, char separator);
