#pragma once
// Hex texts and byte numbers: byte values typed as "0A 1B FF", "#41" or
// "0x1F", and 64-bit numbers shown as their eight bytes.
//
// Item notation: a leading '#' or "0x"/"0X" marks an item as hex (the prefix
// is not part of the value; a "0x" may also follow the '#'); with the hex flag
// every item is hex; any other item stands for its first character's code
// ("A" gives 65). Hex digits are read up to the first character that is not
// one; values are cut to 8 or 16 bits. 64-bit numbers are eight bytes, most
// significant first; a value up to 255 counts as one byte. Hex output is upper
// case, two digits per byte.
//
// Out buffers carry no capacity: a byte buffer holds the maximum count, a text
// out three characters per byte. Null texts give 0.
// UTF-16 forms have no suffix (or W), 8-bit forms end in A.
#include "brennic_api.h"
#include "platform/base/types.h"

// One item as a byte ("#1F", "0x1f" and, with `hex`, "1F" give 31; "1F"
// without it gives 49, the code of '1').
BRENNIC_CAPI BYTE StrHexTextToBYTE(const TCHAR* text, BOOL hex);
BRENNIC_CAPI BYTE StrHexTextToBYTEA(const char* text, BOOL hex);
// One item as a 16-bit value; only a lower-case "0x" is a prefix here ("0X12"
// gives 48, the code of '0', unless `hex` is set or a '#' leads).
BRENNIC_CAPI WORD StrHexTextToWORD(const TCHAR* text, BOOL hex);
BRENNIC_CAPI WORD StrHexTextToWORDA(const char* text, BOOL hex);

// Hex digits taken in pairs, every other character a separator: a pair, or a
// single digit before a separator or the end, is one byte; a third digit in a
// row starts the next pair. At most `maxCount` bytes are read, each stored in
// `bytes` and written to `normalized` (emptied first) as "%02X", from the
// second on behind `separator` when it is not 0. Both outputs may be null.
// "0a:1B:f" gives 0A 1B 0F and, with ' ', "0A 1B 0F". Returns the byte count.
BRENNIC_CAPI int StrHexTextToByteArray(const TCHAR* text, BYTE* bytes, int maxCount, TCHAR* normalized,
                                       TCHAR separator);
BRENNIC_CAPI int StrHexTextToByteArrayA(const char* text, BYTE* bytes, int maxCount, char* normalized,
                                        char separator);
// Items separated by blanks (at most 19 characters each, longer ones cut),
// each one byte by the item notation; at most `maxCount` items. Returns the
// number of items read; 0 for a null text or buffer or a blank text.
// " #41 0x42 C 44" gives 41 42 43 34.
BRENNIC_CAPI int StrHexTextToByteArray2W(const TCHAR* text, BYTE* bytes, int maxCount, BOOL hex);
BRENNIC_CAPI int StrHexTextToByteArray2A(const char* text, BYTE* bytes, int maxCount, BOOL hex);

// The hex digits of the text (others skipped) in pairs, at most eight pairs,
// most significant first: "01:02:03" gives 0x010203. A final single digit is
// ignored; no pair gives 0.
BRENNIC_CAPI UINT64 StrHexTextToUINT64(const char* text);

// A value up to 255 as one byte (result 1), any other as eight bytes, most
// significant first (result 0). A null buffer gets nothing.
BRENNIC_CAPI int StrNum64ToBytes(UINT64 value, BYTE* out);
// A value up to 255 as "%02X"; any other as its first min(maxCount, 8) bytes,
// most significant first, joined by `separator` (0 = space): the value of the
// bytes 01..08 gives "01 02 03" with maxCount 3. Returns 1.
BRENNIC_CAPI int StrNum64ToHexText(UINT64 value, TCHAR* out, int maxCount, TCHAR separator);
// As StrNum64ToHexText with all eight bytes and a space ("01 02 03 04 05 06
// 07 08"). Returns 1.
BRENNIC_CAPI int StrNum64ToHexTextA(UINT64 value, char* out);
