// Placeholder: replaced by its owner.
#include "issue_view.h"

namespace olvesk {

void CIssueListView::OnSize(UINT type, int cx, int cy) {
  CDbBaseNormalView::OnSize(type, cx, cy);
  LayoutPanes();
}
void CIssueListView::OnPaint() { CDbBaseNormalView::OnPaint(); }
BOOL CIssueListView::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
  return CDbBaseNormalView::OnSetCursor(wnd, hitTest, message);
}
void CIssueListView::OnLButtonDown(UINT flags, CPoint point) { CDbBaseNormalView::OnLButtonDown(flags, point); }
void CIssueListView::LayoutPanes() {
  if (!GetSafeHwnd()) return;
  CRect rc;
  GetClientRect(&rc);
  const int mid = rc.Width() / 2;
  if (m_wndToolBar.GetSafeHwnd()) m_wndToolBar.MoveWindow(0, 0, rc.Width(), kToolbarHeight);
  if (m_wndLeftTab.GetSafeHwnd()) m_wndLeftTab.MoveWindow(0, kToolbarHeight, mid - 3, rc.Height() - kToolbarHeight);
  if (m_wndRightTab.GetSafeHwnd())
    m_wndRightTab.MoveWindow(mid + 3, kToolbarHeight, rc.Width() - mid - 3, rc.Height() - kToolbarHeight);
}
CRect CIssueListView::SplitterRect() { return CRect(); }
BOOL CIssueListView::OnSplitterMessage(UINT, WPARAM, LPARAM) { return FALSE; }
void CIssueListView::OnSplitterDragged(int pos) { m_nTrackerPos = pos; }

}  // namespace olvesk
