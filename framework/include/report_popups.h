#pragma once
// Popups over report cells: a multi-line text editor, a month calendar and a
// colour grid, opened from a cell's in-place button. The edit and date
// functions run the popup, write the new value into the cell and mark the
// record updated ("*" in column 0); the colour popup stays open and does the
// same when the user picks.
#include "brennic_api.h"
#include "my_report_ctrl.h"
#include "platform/base/cstring.h"
#include "platform/base/oledatetime.h"
#include "platform/ui/ctrls.h"

// A topmost multi-line edit popup with its own modal loop: Escape cancels,
// Enter starts a new line, leaving it (focus lost) ends it.
class BRENNIC_API CEditPopupCtrlEx : public CEdit {
 public:
  // 1 when the text was changed (then `text` holds it), else 0; 0 at once
  // when the popup is open already. With `withButton` a confirm button
  // under the text ends it too.
  int GoModal(POINT screenTopLeft, CWnd* parent, CString& text, int width, int height, int readOnly,
              int withButton = 0);
  BOOL IsOpen() const { return m_bOpen; }

  CString m_strStart;
  int m_bCancelled = 0;

 protected:
  BOOL m_bOpen = FALSE;
};

// A topmost month calendar popup with its own modal loop: a day picked or
// Enter accept, Escape or a click outside cancel.
class BRENNIC_API CMonthCalCtrlEx : public CMonthCalCtrl {
 public:
  // 1 when a day was picked (`date` is that day at 00:00), else 0.
  int GoModal(POINT screenTopLeft, CWnd* parent, COleDateTime& date);
  BOOL IsOpen() const { return m_bOpen; }

 protected:
  BOOL m_bOpen = FALSE;
};

// Text cells only (-1 for others): the popup is as wide as the column (at
// least minWidth), right-aligned to it, under the row; with `withButton` it
// has a confirm button. 1 when changed.
BRENNIC_CAPI int GfxShowReportCtrlEditPopup(CMyReportCtrl* report, UINT id, CXTPReportRow* row,
                                            CXTPReportColumn* column, CXTPReportRecord* record,
                                            CXTPReportRecordItem* item, int minWidth, int height, int readOnly,
                                            int withButton = 0);
// Date cells only (-1 for others): the date picker under the cell, starting
// at the cell's date (today when it has none). 1 when a day was picked.
BRENNIC_CAPI int GfxShowReportCtrlDate(CMyReportCtrl* report, UINT id, CXTPReportRow* row, CXTPReportColumn* column,
                                       CXTPReportRecord* record, CXTPReportRecordItem* item);
// Any cell (a row must be given): opens the colour grid over the cell and
// returns -1 at once. A pick becomes the cell's colour (a colour cell's
// value, else its text colour) and marks the record updated.
BRENNIC_CAPI int GfxShowReportCtrlColorPopup(CMyReportCtrl* report, UINT id, CXTPReportRow* row,
                                             CXTPReportColumn* column, CXTPReportRecord* record,
                                             CXTPReportRecordItem* item);
