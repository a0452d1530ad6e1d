#pragma once
// Number texts: money amounts with thousands separators and the won unit,
// yes/no words, double words, small lists of numbers, integers with one
// operator, hexadecimal and dotted byte lists, grouped numbers, big-endian
// packing. UTF-16 forms have no suffix (or W, or start with Tto); 8-bit forms
// in the ANSI code page end in A (AtoF, AtoL, AtoN, AtoN64, Str2HexBytes are
// 8-bit). Numbers are read by the C run time's rules in the "C" locale:
// leading blanks, a sign, digits; anything unreadable reads 0.
//
// Work buffers bound the input; longer input is cut at them: a money text
// 99 characters once its commas are removed, an item of the four-number and
// list readers 99 (Str2HexBytes 9), the text of Str2IntNum4 199, the left
// operand of Str2IntWithArithmetic 19, the head of StrGetInt/StrGetFloat 29,
// the decimal text of Str2DWord2/Str2Double 19, the grouped number of
// StrFormatNumber64 19, the number part of StrFormatNumber2 40, the digits
// of StrFormatTel 29. Out buffers
// are the caller's and must be large enough.
#include "brennic_api.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"

// A number list: `count` values in a calloc block that the list owns.
struct int_list_s {
  int count;
  int* values;
};

// ---- reading

// With `money` every ',' is dropped and the text cut at the first "원"
// ("2,345,600원" gives 2345600) before the conversion.
BRENNIC_CAPI double AtoF(const char* text, BOOL money);
BRENNIC_CAPI double TtoF(const TCHAR* text, BOOL money);
BRENNIC_CAPI LONG AtoL(const char* text, BOOL money);
BRENNIC_CAPI LONG TtoL(const TCHAR* text, BOOL money);
BRENNIC_CAPI int AtoN(const char* text, BOOL money);
BRENNIC_CAPI int TtoN(const TCHAR* text, BOOL money);
// Unsigned decimal: "-1" gives all 64 bits set, overflow the largest value.
BRENNIC_CAPI UINT64 AtoN64(const char* text, BOOL money);
BRENNIC_CAPI UINT64 TtoN64(const TCHAR* text, BOOL money);

// "T..."/"t..." stores 1, "F..."/"f..." or "false" 0, others their number;
// a null or empty text stores the default and gives 0.
BRENNIC_CAPI int Str2BoolA(const char* text, int* out, int defaultValue);
// Whole words "true"/"false" (any case) store 1/0, others the low byte of
// their number; a null text stores the default and gives 0.
BRENNIC_CAPI int Str2ByteA(const char* text, BYTE* out, BYTE defaultValue);
// Double words: hexadecimal behind a "0x" or (without any 'x') a '#' prefix,
// else decimal. Str2DWord2 reads a decimal text as a floating number cut to
// 32 bits (out of range: 4294967295; between -1 and 0: 0); Str2DWord2A reads
// it as a signed 32-bit integer ("3000000000" gives 2147483647).
BRENNIC_CAPI DWORD Str2DWord(const TCHAR* text);
BRENNIC_CAPI int Str2DWord2(const TCHAR* text, DWORD* out);
BRENNIC_CAPI int Str2DWord2A(const char* text, DWORD* out);
// Four bytes, the first the most significant (null bytes read as 0).
BRENNIC_CAPI int Str2DWordBE(const char* bytes, DWORD* out);
// As Str2DWord2, but the digits behind a prefix are decimal ("0x10" gives 10).
BRENNIC_CAPI int Str2Double(const TCHAR* text, double* out);
// An integer or two joined by the first '+' (else '-', '*', '/'): "2+3*4"
// gives 5, "3*-2" gives 1; a division by 0 gives 0.
BRENNIC_CAPI int Str2IntWithArithmetic(const TCHAR* text);
BRENNIC_CAPI int Str2IntWithArithmeticA(const char* text);
// The first two items that are not empty and do not start with '*', each an
// integer with one operator. 1 when both were read.
BRENNIC_CAPI int Str2Num2(const TCHAR* text, int* first, int* second, TCHAR separator);
BRENNIC_CAPI int Str2Num2A(const char* text, int* first, int* second, char separator);
// Up to four items (empty ones read 0) into out[4], which is cleared first.
// 1 for any given text.
BRENNIC_CAPI int Str2Num4(const TCHAR* text, int* out, TCHAR separator);
BRENNIC_CAPI int Str2Num4A(const char* text, int* out, char separator);
BRENNIC_CAPI int Str2Float4(const TCHAR* text, double* out, TCHAR separator);
BRENNIC_CAPI int Str2Float4A(const char* text, double* out, char separator);
// Up to four integers; outputs start at the default (null ones are skipped).
// Returns the number of values read ("1,,3" reads 1, 0, 3; "1,2," two).
BRENNIC_CAPI int Str2IntNum4(const TCHAR* text, int* a, int* b, int* c, int* d, TCHAR separator, int defaultValue);
BRENNIC_CAPI int Str2IntNum4A(const char* text, int* a, int* b, int* c, int* d, char separator, int defaultValue);
// Refills the list (old values freed) with one value per item; returns the count.
BRENNIC_CAPI int Str2NumListA(const char* text, int_list_s* list, char separator);
// Hexadecimal items (empty ones passed over) as bytes, then a 0 byte (the
// buffer holds count + 1). Returns the count.
BRENNIC_CAPI int Str2HexBytes(const char* text, BYTE* out, char separator);
// The number before the first `endChar`; 0 when the text has none.
BRENNIC_CAPI int StrGetInt(const TCHAR* text, TCHAR endChar);
BRENNIC_CAPI double StrGetFloat(const TCHAR* text, TCHAR endChar);

// ---- writing

// The lowest byteCount bytes (below 1: 4, above 8: 8), most significant first,
// as unsigned "%d" (or "%02X") joined by the separator (0 = none).
BRENNIC_CAPI void Num64ToStr(UINT64 value, TCHAR* out, TCHAR separator, int byteCount, BOOL hex);
BRENNIC_CAPI void Num64ToStrA(UINT64 value, char* out, char separator, int byteCount, BOOL hex);
// Groups of three joined by ',' followed by the unit ("2,345,678원").
BRENNIC_CAPI void StrFormatNumber64(UINT64 value, TCHAR* out, const TCHAR* unit);
BRENNIC_CAPI void StrFormatNumber64A(UINT64 value, char* out, const char* unit);
// The value printed with "%lf", rounded to `decimals` (0-9; others are
// taken as the nearer bound) decimals, ',' between groups of three, '.' as
// decimal point, a leading '0' and a leading '-' (not for a value that shows
// as 0); then StrRemoveTrailingFloatZero shortens the fraction once ("5,678.0"
// -> "5,678", "1.50" -> "1.5"). A value whose grouped text would pass 39
// characters (or whose "%lf" text passes 99), an infinity or not-a-number is
// written in "%g" form instead ("1e+40"). Then the unit: StrFormatNumber2
// appends it when neither null nor empty, the others when not null. `out`
// holds 40 characters plus the unit; a null `out` writes nothing.
BRENNIC_CAPI void StrFormatNumber2(double value, int decimals, TCHAR* out, const TCHAR* unit);
BRENNIC_CAPI void StrFormatNumber2A(double value, int decimals, char* out, const char* unit);
BRENNIC_API CString StrFormatNumber(double value, int decimals, const TCHAR* unit);
// Only the characters '0' to '9' of the text, in order, and a zero; returns
// their count (0 and an empty output for a null text; a null output: 0).
BRENNIC_CAPI int StrGetNumberOnly(const TCHAR* text, TCHAR* out);
BRENNIC_CAPI int StrGetNumberOnlyA(const char* text, char* out);
// A phone number with dashes from the digits of the text (the first 29):
// up to five digits stay bare; otherwise an area code ("02" when the digits
// start "02", three digits for another leading '0', none otherwise), the
// last four digits when at least five follow the area code, and the digits
// between: "02-9876-5432", "010-9876-5432", "1588-9876", "02-9876". The
// result is a new malloc text (32 units of room: 29 digits, two dashes and
// the zero; the caller frees it), also stored in *out when out is not null;
// null when memory runs out.
BRENNIC_CAPI TCHAR* StrFormatTel(const TCHAR* text, TCHAR** out);
BRENNIC_CAPI char* StrFormatTelA(const char* text, char** out);
// Two hex digits per byte, each followed by the separator (0 = none), from the
// start of out; returns the characters written.
BRENNIC_CAPI int Byte2HexString(const BYTE* bytes, int count, TCHAR* out, BOOL upper, TCHAR separator);
BRENNIC_CAPI int Byte2HexStringA(const BYTE* bytes, int count, char* out, BOOL upper, char separator);
// Appends hex digits with the separator between bytes only; returns the
// length of out afterwards. `unused` is not read.
BRENNIC_CAPI int StrByteArrayToHexText(const BYTE* bytes, int count, TCHAR* out, int unused, TCHAR separator,
                                       BOOL upper);
BRENNIC_CAPI int StrByteArrayToHexTextA(const BYTE* bytes, int count, char* out, int unused, char separator,
                                        BOOL upper);
// The four bytes of value, most significant first, and a 0 byte; returns the
// position of that 0 byte.
BRENNIC_CAPI char* DWord2StrBE(DWORD value, char* out);
// Big-endian number of the first count bytes: with eightBytes always eight
// bytes (missing ones 0); else count 5-8 gives those bytes, any other count
// the first four bytes as 32 bits. `unused` is not read.
BRENNIC_CAPI UINT64 StrByteArray2Num64(const BYTE* bytes, int count, int unused, BOOL eightBytes);
