#pragma once
// The UI layout parser's own services to the code generators.
#include "brennic_api.h"
#include "platform/base/types.h"

class BRENNIC_API UIPosParser {
 public:
  // The command identifier name for a keyword, by the parser's own table: the
  // keyword compares exactly (case-sensitive, no separator normalisation) with
  // the shared command keywords written with '_' as separator ("BIT_RATE",
  // "MP3_BITRATE", "SAVE_AS"), and a keyword found gives the same name as
  // StrGetKeywordEnumByText; the parser's table lacks "SHOW_LEFT" and
  // "SHOW_LEFT_PANEL". Without a match the name is "IDC_<prefix>_<keyword>"
  // (or "IDC_<keyword>" without a prefix) upper-cased, separators kept.
  // keyword and prefix are used up to 99 characters each; outName must hold
  // 204 units; outSecond is only emptied; `reserved` is not read; `found`
  // (may be null) is 1 for a table name, else 0. Returns 1; 0 when the
  // keyword is null or empty or an out buffer is null (nothing written).
  static int GetKeywordEnumByText(const TCHAR* keyword, const TCHAR* prefix, TCHAR* outName, TCHAR* outSecond,
                                  int reserved, int* found);
};
