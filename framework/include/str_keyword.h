#pragma once
// Command identifier names for short keywords: the "open" of a toolbar image
// named toolbar_open, the menu text "Save As". The code generators write the
// name into resource scripts and sources; the result is a name, not a number.
//
// Keywords are normalized before the lookup: '-', '_', ',', blanks and TAB
// all count as '.', and case is ignored (ASCII), so "save-all", "Save All"
// and "SAVE.ALL" are one keyword. The table holds the shared names of the
// framework commands (ID_FILE_OPEN ...) and the system's own IDZ_ commands;
// a keyword it lacks gets a generated name "IDC_<prefix>_<keyword>" (or
// "IDC_<keyword>" without a prefix) with every separator written as '_' and
// every letter upper-cased. Table names are at most 31 characters.
//
// Work limits: the keyword and the prefix are used up to 99 characters each
// (longer ones are cut there), so a name never exceeds 203 characters; the
// name buffer must hold 204 (or "IDC_" + prefix + "_" + keyword + NUL of the
// texts given). The table is constant and the lookup reentrant.
#include "brennic_api.h"
#include "platform/base/types.h"

// keyword: the text to look up; prefix: put in front of generated names (may
// be null or empty); outName: receives the name; outSecond: only emptied;
// reserved: not used; found (may be null): 1 for a table name, 0 for a
// generated one. Returns 1; 0 when the keyword is null or empty or either out
// buffer is null, in which case nothing is written and *found is 0.
BRENNIC_CAPI int StrGetKeywordEnumByText(const TCHAR* keyword, const TCHAR* prefix, TCHAR* outName, TCHAR* outSecond,
                                         int reserved, int* found);
