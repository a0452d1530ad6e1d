#pragma once
// Text helpers the library keeps to itself (it does not link the framework).
#include "platform/base/types.h"

// A new zero-filled copy (calloc; the caller frees it) of the first `len`
// characters of the text (len below 1: all of it, never past its NUL), then
// the first suffixLen characters of the suffix; with `trim` blanks (space,
// TAB, CR, LF) at both ends of the text are left out. Null for a null text or
// when nothing is left to copy. *outLen: the copy's length.
TCHAR* StrDup2W(const TCHAR* text, int len, const TCHAR* suffix, int suffixLen, int* outLen, BOOL trim);
