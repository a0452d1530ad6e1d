#pragma once
// Helpers of the framework's row classes (not exported).
// TODO(merge i15c): call GfxReportItemCellAddBtn / REPORT_CELL_ADD_BUTTON here.
#include "platform/kits/report/report_model.h"

namespace report {
// Whole numbers in the toolkit number cells of the rows.
inline constexpr const TCHAR* kWholeNumberFormat = u"%.0f";

inline CXTPReportRecordItem* NewNumberCell(double value) {
  return new CXTPReportRecordItemNumber(value, kWholeNumberFormat);
}
inline CXTPReportRecordItem* NewTextCell(LPCTSTR text) { return new CXTPReportRecordItemText(text ? text : u""); }

// The number truncated toward zero and held to the int range (NaN gives 0).
inline int TruncToInt(double value) {
  if (!(value == value)) return 0;
  if (value >= 2147483647.0) return 2147483647;
  if (value <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(value);
}

// A push button of the report kit's item controls in the cell, identified by
// its icon index (the click handlers read it back) and placed at the
// position of that index.
inline void AddRowButton(CXTPReportRecordItem* cell, LPCTSTR caption, int icon, int width, int height, int alignment,
                         int flags) {
  if (!cell) return;
  CXTPReportRecordItemControl* control = cell->GetItemControls()->AddControl(xtpItemControlTypeButton, icon);
  if (!control) return;
  control->SetIconIndex(0, icon);
  control->SetSize(SIZE{width, height});
  control->SetAlignment(alignment);
  control->SetFlags(flags);
  control->SetCaption(caption);
}
}  // namespace report
