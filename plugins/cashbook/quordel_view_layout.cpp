// Placeholder bodies of the cash book view: layout and splitter.
#include "quordel_view.h"

namespace quordel {

void CQuordelView::OnSize(UINT type, int cx, int cy) { CDbBaseNormalView::OnSize(type, cx, cy); }
void CQuordelView::OnPaint() { CDbBaseNormalView::OnPaint(); }
BOOL CQuordelView::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
  return CDbBaseNormalView::OnSetCursor(wnd, hitTest, message);
}
void CQuordelView::OnLButtonDown(UINT flags, CPoint point) { CDbBaseNormalView::OnLButtonDown(flags, point); }
void CQuordelView::LayoutPanes() {}
void CQuordelView::OnSplitterDragged(int) {}
void CQuordelView::ToggleLeftPane() {}

}  // namespace quordel
