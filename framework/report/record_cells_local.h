#pragma once
// Cell makers shared by the fixed-layout rows of the library (not exported).
#include <cmath>
#include <cstdint>

#include "my_report_items.h"
#include "platform/kits/report/report_model.h"

namespace report_rows {

// A push button inside a cell: the icon index is the button's identity
// within the cell (and its position among the cell's controls).
inline void AddCellButton(CXTPReportRecordItem* cell, LPCTSTR caption, int icon, int width, int height,
                          int alignment, int flag) {
  if (!cell) return;
  CXTPReportRecordItemControl* control = cell->GetItemControls()->AddControl(xtpItemControlTypeButton, icon);
  if (!control) return;
  control->SetIconIndex(0, icon);
  control->SetSize(SIZE{width, height});
  control->SetAlignment(alignment);
  control->SetFlags(flag);
  control->SetCaption(caption ? caption : u"");
}

// A double cut toward zero into an int; values beyond the 32-bit range wrap
// as the unsigned value would (4294967295.0 gives -1), NaN gives 0.
inline int TruncToInt(double value) {
  if (!(value == value)) return 0;
  if (value >= 9.2e18) return -1;
  if (value <= -9.2e18) return 0;
  return static_cast<int>(static_cast<uint32_t>(static_cast<int64_t>(value)));
}

inline CXTPReportRecordItemText* TextCell(LPCTSTR text) { return new CXTPReportRecordItemText(text ? text : u""); }

// The index kind of the business rows: a grey-keyed integer with no decimals.
inline CMyReportRecordItemNumber* IndexCell(int value) {
  return new CMyReportRecordItemNumber(value, 0, u"%.0lf", u"", 0xE0E0E0, 0);
}

// A secret text (card number, card key): the value is kept as given, every
// caption (list, printout, export) shows one '*' per character.
inline CMyReportRecordItemPassword* SecretCell(LPCTSTR text) {
  auto* cell = new CMyReportRecordItemPassword(text ? text : u"", 0);
  cell->SetMaskAlways(TRUE);
  return cell;
}

}  // namespace report_rows
