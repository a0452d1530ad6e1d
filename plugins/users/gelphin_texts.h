#pragma once
// The plug-in's texts that more than one of its views shows: the string-table
// entry of the save result (registered once, gelphin_texts.cpp), the
// refresh question, and the look-up of a string-table entry with its default.
#include "platform/base/cstring.h"

namespace gelphin {

inline constexpr UINT kStrSaveResult = 5004;
inline constexpr char16_t kTextSaveResult[] =
    u"Total %d items saved(deleted : %d, added : %d, updated : %d, failed : %d, Error : %d)";
inline constexpr char16_t kTextRefreshAsk[] =
    u"Do you want to refresh?\nModified %d items will be discarded.\n\nDo you want to refresh?";

// String `id` of the string table, `fallback` when there is none.
CString GelphinString(UINT id, const char16_t* fallback);

}  // namespace gelphin
