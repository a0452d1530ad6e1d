#pragma once
// The vacation view's rules that need no view: the year box's texts and the
// reading of dropped file names.
#include <vector>

#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/ui/messages.h"

namespace gelphin {

// The year box's texts: `year` and the ten years before it, newest first ("%d").
std::vector<CString> VacationYearTexts(int year);

// Whether the name ends in ".xls" or ".xlsx" (any case).
bool IsWorkbookFileName(const CString& name);

// The file names of a drop, up to and including the first workbook name; that
// one's index in *workbook (may be null), -1 when there is none.
std::vector<CString> ReadDroppedFileNames(HDROP drop, int* workbook);

}  // namespace gelphin
