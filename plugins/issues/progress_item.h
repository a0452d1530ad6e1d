#pragma once
// A grid cell that shows a task's progress as a text and a bar.
#include "platform/kits/gantt/gantt.h"

namespace olvesk {

// The value is a fraction (1 = 100 %), 0 to 100 %.
class CProgressItem : public CBCGPGridPercentItem, public CObject {
  DECLARE_DYNCREATE(CProgressItem)

 public:
  CProgressItem();
  explicit CProgressItem(double fraction);

  // The label and, right of the width of "100%", a progress bar filled in
  // proportion to the value; nothing while the cell is being edited.
  void OnDrawValue(CDC* dc, CRect rect) override;
  // "%d%%" of the value in whole percent; "%d" while editing.
  CString FormatItem() const override;
  BOOL OnEdit(CWnd* grid, const CRect& rect) override;
  // The edit is made without the default format: it shows FormatItem().
  CEdit* CreateInPlaceEdit(CWnd* grid, const CRect& rect, BOOL& defaultFormat) override;

  // The label did not fit the last time the cell was drawn.
  BOOL IsValueTruncated() const { return m_bValueIsTruncated; }

 private:
  BOOL m_bValueIsTruncated = FALSE;
};

}  // namespace olvesk
