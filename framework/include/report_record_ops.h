#pragma once
// Operations on whole rows of a CMyReportCtrl: exchanging the contents of two
// records, moving the selected records up or down, and turning the text of
// one column of the selected rows to upper or lower case.
#include "brennic_api.h"
#include "my_report_ctrl.h"

// Exchanges the cell values of two records of the same cell count, column by
// column except `skipColumn` (values only: dirty flags, colours and the
// records' other state stay). Cells are exchanged by the kind of the first
// record's cell: time, version, text (password cells included), number,
// date-time, check, option, 64-bit number, else the captions; a pair whose
// second cell is not of that kind is left. Redraws the control (when there
// is one) with `redraw`. Returns the number of cells exchanged; 0 for a null
// record or different cell counts.
BRENNIC_CAPI int GfxReportSwapRecords(CMyReportCtrl* report, CMyReportRecordBase* first, CMyReportRecordBase* second,
                                      int skipColumn, int redraw);

// Moves the selected records (in selection order) one place up (`direction`
// negative) or down, to the first selected record's index less 1 or plus 2 in
// the terms of CXTPReportRecords::Move (which clamps it to the list), then
// rebuilds the rows. `position` (may be null) receives that position, -1
// without a selection. Returns -1.
BRENNIC_CAPI int GfxReportMoveRecordsUpOrDown(CMyReportCtrl* report, int direction, int* position);

// Moves the first selected record one place up or down (CXTPReportRecords::
// MoveRecord to its index less 1 or plus 2) and rebuilds the rows.
// `position` (may be null) receives the record's index before the move, -1
// without a selection. Returns MoveRecord's result, -1 without a selection.
BRENNIC_CAPI int GfxReportMoveSingleRecordUpOrDown(CMyReportCtrl* report, int direction, int* position);

// Trims the text of `column` of every selected row and turns it to upper
// (`upper` non-zero) or lower case (ASCII letters). The first selected
// record's cell must be a text cell, else nothing changes (0). Redraws when a
// cell was written. Returns the number of cells written, -1 without a
// selection.
BRENNIC_CAPI int GfxReportCellToUpperOrLower(CMyReportCtrl* report, int column, int upper);
