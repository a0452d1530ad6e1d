#pragma once
// Character classes of texts: questions that input checks and small parsers
// ask of a text. Positions point into the caller's text; null means none.
#include "brennic_api.h"
#include "platform/base/types.h"

// The hexadecimal prefix rule of the number readers: the position behind the
// first 'x' when a '0' stands right before it; when the text holds no 'x' at
// all, the position behind the first '#'; otherwise null ("0x1F" and "#1F"
// give "1F"; "x1" and "box#1" give null).
BRENNIC_CAPI TCHAR* StrIsHexadecimal(const TCHAR* text);
BRENNIC_CAPI char* StrIsHexadecimalA(const char* text);
