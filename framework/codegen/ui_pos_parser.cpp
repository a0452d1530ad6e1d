// The UI layout parser's keyword lookup.
#include "ui_pos_parser.h"

#include <cstddef>

#include "../util/keyword_table_internal.h"
#include "platform/base/format.h"
#include "platform/base/tchar.h"

namespace {
constexpr size_t kWorkUnits = 100;  // keyword and prefix: 99 characters and the NUL
}  // namespace

// Returns 1 for a table hit and for a built name alike, so found is what tells them apart. With
// prefix "dlg", an unlisted "ok" becomes IDC_DLG_OK.
int UIPosParser::GetKeywordEnumByText(const TCHAR* keyword, const TCHAR* prefix, TCHAR* outName, TCHAR* outSecond,
                                      int /*reserved*/, int* found) {
  if (found) *found = 0;
  if (!keyword || !*keyword || !outName || !outSecond) return 0;
  TCHAR key[kWorkUnits];
  tcsncpy(key, keyword, kWorkUnits - 1);
  key[kWorkUnits - 1] = 0;
  outName[0] = 0;
  outSecond[0] = 0;
  // Longest built name: "IDC_" 4, prefix 99, underscore 1, key 99 and the NUL give 204 units,
  // which outName must have room for.
  constexpr size_t kNameUnits = 4 + (kWorkUnits - 1) + 1 + (kWorkUnits - 1) + 1;
  if (const TCHAR* name = KeywordTableFindLayoutKeyword(key)) {
    tcscpy(outName, name);
    if (found) *found = 1;
    return 1;
  }
  if (prefix && *prefix) {
    TCHAR cutPrefix[kWorkUnits];
    tcsncpy(cutPrefix, prefix, kWorkUnits - 1);
    cutPrefix[kWorkUnits - 1] = 0;
    FormatT(outName, kNameUnits, u"IDC_%s_%s", cutPrefix, key);
  } else {
    FormatT(outName, kNameUnits, u"IDC_%s", key);
  }
  // Table names returned above keep their own case.
  for (TCHAR* p = outName; *p; ++p) *p = totupper(*p);
  return 1;
}
