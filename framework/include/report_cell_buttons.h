#pragma once
// Push buttons inside a report cell, for per-row actions ("Copy ", "+ ",
// "Run "). A button is an item control of the report kit: the list draws it
// inside the cell and a click on it reaches the list's owner as
// XTP_NM_REPORT_ITEMBUTTONCLICK, whose XTP_NM_REPORTITEMCONTROL carries the
// clicked control (pItemControl). The icon index given here is the button's
// identity: the owner reads it back with pItemControl->GetIconIndex() to tell
// the buttons of one cell apart, so the buttons of a cell get different
// indices. The index is also the place among the cell's controls where the
// button goes (at the end when there are fewer).
//
// Size in pixels: a width of 0 fits the caption, a height of 0 is the cell's.
// Alignment: 2 (DT_RIGHT) places the button from the cell's right edge, 0 from
// the left one. The control flag is kept on the control (GetFlags) for the
// owner. The caption is stored as given, a trailing blank included. A null
// cell adds nothing.
#include "brennic_api.h"
#include "platform/base/types.h"

class CXTPReportRecordItem;

BRENNIC_CAPI void REPORT_CELL_ADD_BUTTON(CXTPReportRecordItem* cell, LPCTSTR caption, int iconIndex, int width,
                                         int height, int alignment, int controlFlag);
// REPORT_CELL_ADD_BUTTON with the size as one value.
BRENNIC_API void GfxReportItemCellAddBtn(CXTPReportRecordItem* cell, LPCTSTR caption, UINT iconIndex, SIZE size,
                                         int alignment, int controlFlag);
