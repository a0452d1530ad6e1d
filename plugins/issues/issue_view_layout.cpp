// The issue list view's panes around the splitter (two_pane_layout.h), the
// splitter band's painting, cursor and drag.
#include <algorithm>

#include "issue_view.h"
#include "platform/sys/profile.h"
#include "platform/ui/shell.h"
#include "platform/ui/window.h"
#include "two_pane_layout.h"

namespace olvesk {

namespace {
constexpr DWORD kToolbarLayoutMode = 0x4A;  // horizontal, docked, commit
// Split evenly around the middle of the band, 3 pixels to each side.
constexpr int kTrackWidth = 6;

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

// Computed anew from the view's present state on each call, so the hit tests follow scrolling and
// resizing without a cached layout. Without a window the scroll positions count as 0.
kv_layout::TwoPaneLayout LayoutOf(CIssueListView& view) {
  kv_layout::TwoPaneInput in;
  CRect client;
  if (view.GetSafeHwnd()) view.GetClientRect(&client);
  in.client = client;
  in.scrollX = view.GetSafeHwnd() ? ::GetScrollPos(view.m_hWnd, SB_HORZ) : 0;
  in.scrollY = view.GetSafeHwnd() ? ::GetScrollPos(view.m_hWnd, SB_VERT) : 0;
  in.position = view.m_nTrackerPos;
  in.topMargin = view.m_nTopMargin;
  in.bottomMargin = view.m_nBottomMargin;
  in.leftVisible = view.m_bShowLeftPanel != FALSE;
  return kv_layout::ComputeTwoPaneLayout(in);
}

}  // namespace

void CIssueListView::LayoutPanes() {
  if (!GetSafeHwnd()) return;
  const kv_layout::TwoPaneLayout layout = LayoutOf(*this);
  // A position of 2 or less (the starting -1) becomes half the width.
  m_nTrackerPos = layout.position;
  // OnPaint fills this stored rectangle, so it has to be refreshed with each layout; the cursor
  // and press tests compute their own.
  m_rcSplitter = CRect(layout.bar);
  if (m_wndToolBar.GetSafeHwnd()) {
    // The buttons are arranged for the new width before the window itself takes that size.
    m_wndToolBar.CalcDynamicLayout(Width(layout.toolbar), kToolbarLayoutMode);
    m_wndToolBar.MoveWindow(layout.toolbar.left, layout.toolbar.top, Width(layout.toolbar), Height(layout.toolbar));
  }
  if (m_wndLeftTab.GetSafeHwnd()) {
    if (layout.leftVisible) {
      // Tests the tab's own style bit, since IsWindowVisible would also say no while a parent is
      // hidden.
      if (!(m_wndLeftTab.GetStyle() & WS_VISIBLE)) m_wndLeftTab.ShowWindow(SW_SHOW);
      m_wndLeftTab.MoveWindow(layout.left.left, layout.left.top, std::max(0, Width(layout.left)),
                              std::max(0, Height(layout.left)));
    } else {
      m_wndLeftTab.ShowWindow(SW_HIDE);
    }
  }
  if (m_wndRightTab.GetSafeHwnd())
    m_wndRightTab.MoveWindow(layout.right.left, layout.right.top, std::max(0, Width(layout.right)),
                             std::max(0, Height(layout.right)));
}

CRect CIssueListView::SplitterRect() { return CRect(LayoutOf(*this).bar); }

void CIssueListView::OnSize(UINT type, int cx, int cy) {
  CDbBaseNormalView::OnSize(type, cx, cy);
  LayoutPanes();
}

// BeginPaint and EndPaint run in every scene, even when nothing is filled: they validate the
// update region, without which Windows would keep sending paint messages.
void CIssueListView::OnPaint() {
  PAINTSTRUCT ps{};
  HDC dc = ::BeginPaint(m_hWnd, &ps);
  if (dc && m_nScene == 0) ::FillRect(dc, &m_rcSplitter, ::GetSysColorBrush(COLOR_BTNSHADOW));
  ::EndPaint(m_hWnd, &ps);
}

// Returning TRUE ends the processing with the split cursor in place; passing the message on would
// let the base class set another one.
BOOL CIssueListView::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
  if (m_nScene == 0 && hitTest == HTCLIENT) {
    POINT pt{};
    ::GetCursorPos(&pt);
    ::ScreenToClient(m_hWnd, &pt);
    if (kv_layout::TwoPaneHitsBar(LayoutOf(*this), pt)) {
      ::SetCursor(m_hSplitCursor);
      return TRUE;
    }
  }
  return CDbBaseNormalView::OnSetCursor(wnd, hitTest, message);
}

// A press on the band runs the toolkit's tracker over the client area under
// the toolbar.
void CIssueListView::OnLButtonDown(UINT flags, CPoint point) {
  const kv_layout::TwoPaneLayout layout = LayoutOf(*this);
  if (kv_layout::TwoPaneHitsBar(layout, POINT{point.x, point.y})) {
    CRect client;
    GetClientRect(&client);
    CRect area = client;
    area.top += kv_layout::kTwoPaneToolbarHeight;
    // With a band from 200 to 204 the middle is 202 and the tracked bar runs from 199 to 205.
    const int x = (layout.bar.left + layout.bar.right) / 2;
    CRect bar(x - kTrackWidth / 2, area.top, x + kTrackWidth / 2, client.bottom);
    CPoint grip(x, point.y);
    // The tracker is given screen coordinates, so all three are converted; OnSplitterMessage
    // converts its rectangle back.
    ClientToScreen(&area);
    ClientToScreen(&bar);
    ClientToScreen(&grip);
    m_tracker.BeginTrack(this, area, bar, grip, TRUE);
  }
  CDbBaseNormalView::OnLButtonDown(flags, point);
}

// Feeds the tracker each message it is given and returns TRUE while the tracker reports a step.
// The panes move only when the drag has ended.
BOOL CIssueListView::OnSplitterMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  const CXTPSplitterTracker::TrackStep step = m_tracker.TrackMessage(message, wParam, lParam);
  if (step == CXTPSplitterTracker::trackEnded) {
    CRect bar = m_tracker.GetTrackerRect();
    ScreenToClient(&bar);
    CRect client;
    GetClientRect(&client);
    // The middle of the tracked band, at least the left edge.
    OnSplitterDragged(kv_layout::TwoPaneDragEnd(bar.left, bar.right, client.left, 0).position);
  }
  return step != CXTPSplitterTracker::trackNone;
}

void CIssueListView::OnSplitterDragged(int pos) {
  // The profile receives the dragged position, never below 0, before LayoutPanes may replace it.
  // The repaint comes last, when the band has its new rectangle.
  m_nTrackerPos = std::max(0, pos);
  platform::AppProfile().WriteProfileInt(kSettingsSection, kTrackerKey, m_nTrackerPos);
  LayoutPanes();
  Invalidate();
}

}  // namespace olvesk
