#pragma once
// Helpers of the framework's row classes (not exported).
#include "platform/kits/report/report_model.h"
#include "report_cell_buttons.h"

namespace report {
// Whole numbers in the toolkit number cells of the rows.
inline constexpr const TCHAR* kWholeNumberFormat = u"%.0f";

inline CXTPReportRecordItem* NewNumberCell(double value) {
  return new CXTPReportRecordItemNumber(value, kWholeNumberFormat);
}
inline CXTPReportRecordItem* NewTextCell(LPCTSTR text) { return new CXTPReportRecordItemText(text ? text : u""); }
// The cell, with its background colour set.
inline CXTPReportRecordItem* Colored(CXTPReportRecordItem* item, COLORREF background) {
  item->SetBackgroundColor(background);
  return item;
}

// The number truncated toward zero and held to the int range (NaN gives 0).
inline int TruncToInt(double value) {
  if (!(value == value)) return 0;
  if (value >= 2147483647.0) return 2147483647;
  if (value <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(value);
}

// A push button inside the cell (report_cell_buttons.h), identified by its icon index.
inline void AddRowButton(CXTPReportRecordItem* cell, LPCTSTR caption, int icon, int width, int height, int alignment,
                         int flags) {
  REPORT_CELL_ADD_BUTTON(cell, caption, icon, width, height, alignment, flags);
}
}  // namespace report
