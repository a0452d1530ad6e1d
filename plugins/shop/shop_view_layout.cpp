// The shop item view's layout: toolbar, list pane and preview pane placed by
// the two-pane layout, the splitter bar's painting, cursor and drag, and the
// list pane's collapse and restore.
#include <algorithm>

#include "platform/sys/profile.h"
#include "platform/ui/shell.h"
#include "platform/ui/window.h"
#include "shop_view.h"

namespace orlesk {

namespace {
// 0x40 commit + 0x08 docked + 0x02 horizontal.
constexpr DWORD kToolbarLayoutMode = 0x4A;  // horizontal, docked, commit
constexpr int kTrackWidth = 6;

CRect ToCRect(const RECT& r) { return CRect(r.left, r.top, r.right, r.bottom); }
}  // namespace

// Must run after each change of m_nTrackerPos or m_bListShown. It refreshes m_layout, which the
// cursor and the mouse press test against, and m_rcSplitter, which OnPaint fills, so these agree
// with where the panes really are.
void SHOP_VIEW_CLASS::LayoutPanes() {
  if (!GetSafeHwnd()) return;
  kv_layout::TwoPaneInput in;
  GetClientRect(&in.client);
  in.scrollX = ::GetScrollPos(m_hWnd, SB_HORZ);
  in.scrollY = ::GetScrollPos(m_hWnd, SB_VERT);
  in.position = m_nTrackerPos;
  in.leftVisible = m_bListShown != FALSE;
  m_layout = kv_layout::ComputeTwoPaneLayout(in);
  m_rcSplitter = ToCRect(m_layout.bar);
  if (m_wndToolBar.GetSafeHwnd()) {
    const CRect bar = ToCRect(m_layout.toolbar);
    // The buttons are arranged for the new width first, then the window is moved to its rectangle.
    m_wndToolBar.CalcDynamicLayout(bar.Width(), kToolbarLayoutMode);
    m_wndToolBar.MoveWindow(bar.left, bar.top, bar.Width(), bar.Height());
    m_wndToolBar.Invalidate();
  }
  if (m_wndLeftTab.GetSafeHwnd()) {
    if (m_layout.leftVisible) {
      // Tests the tab's own style bit, which is set even while a parent window is hidden, so
      // ShowWindow is called only after a real collapse.
      if (!(m_wndLeftTab.GetStyle() & WS_VISIBLE)) m_wndLeftTab.ShowWindow(SW_SHOW);
      const CRect left = ToCRect(m_layout.left);
      // In a very small client the computed width or height can fall below 0, for example -12,
      // which is passed on as 0.
      m_wndLeftTab.MoveWindow(left.left, left.top, std::max(0, left.Width()), std::max(0, left.Height()));
    } else {
      m_wndLeftTab.ShowWindow(SW_HIDE);
    }
  }
  if (m_wndRightTab.GetSafeHwnd()) {
    const CRect right = ToCRect(m_layout.right);
    m_wndRightTab.MoveWindow(right.left, right.top, std::max(0, right.Width()), std::max(0, right.Height()));
  }
}

void SHOP_VIEW_CLASS::OnSize(UINT type, int cx, int cy) {
  CDbBaseNormalView::OnSize(type, cx, cy);
  LayoutPanes();
}

// BeginPaint and EndPaint run in every scene, even when the bar is not drawn: they validate the
// update region, and without them Windows would keep sending WM_PAINT.
void SHOP_VIEW_CLASS::OnPaint() {
  PAINTSTRUCT ps{};
  HDC dc = ::BeginPaint(m_hWnd, &ps);
  if (dc && m_nScene == 0) ::FillRect(dc, &m_rcSplitter, ::GetSysColorBrush(COLOR_BTNSHADOW));
  ::EndPaint(m_hWnd, &ps);
}

BOOL SHOP_VIEW_CLASS::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
  if (m_nScene == 0 && hitTest == HTCLIENT) {
    POINT pt{};
    ::GetCursorPos(&pt);
    ::ScreenToClient(m_hWnd, &pt);
    if (kv_layout::TwoPaneHitsBar(m_layout, pt)) {
      ::SetCursor(m_hSplitCursor);
      // TRUE ends the handling, so the base class cannot put its own cursor back over the splitter
      // one.
      return TRUE;
    }
  }
  return CDbBaseNormalView::OnSetCursor(wnd, hitTest, message);
}

// A press on the bar (its bounds included) runs the toolkit's tracker with a
// 6-pixel bar from the toolbar's bottom to the client's bottom.
void SHOP_VIEW_CLASS::OnLButtonDown(UINT flags, CPoint point) {
  if (kv_layout::TwoPaneHitsBar(m_layout, POINT{point.x, point.y})) {
    CRect client;
    GetClientRect(&client);
    CRect area = client;
    area.top += kv_layout::kTwoPaneToolbarHeight;
    // The tracker bar is centred on the painted one: edges at 100 and 104 give x = 102 and a bar
    // from 99 to 105.
    const int x = (m_rcSplitter.left + m_rcSplitter.right) / 2;
    CRect bar(x - kTrackWidth / 2, area.top, x + kTrackWidth / 2, client.bottom);
    CPoint grip(x, point.y);
    // The tracker is handed screen coordinates, which is why OnSplitterMessage converts its
    // rectangle back to client ones.
    ClientToScreen(&area);
    ClientToScreen(&bar);
    ClientToScreen(&grip);
    m_tracker.BeginTrack(this, area, bar, grip, TRUE);
  }
  CDbBaseNormalView::OnLButtonDown(flags, point);
}

BOOL SHOP_VIEW_CLASS::OnSplitterMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  const CXTPSplitterTracker::TrackStep step = m_tracker.TrackMessage(message, wParam, lParam);
  // Only the end of a drag changes the layout; during the drag the panes stay put, and messages
  // the tracker used are reported as taken.
  if (step == CXTPSplitterTracker::trackEnded) {
    CRect bar = m_tracker.GetTrackerRect();
    ScreenToClient(&bar);
    CRect client;
    GetClientRect(&client);
    const kv_layout::TwoPaneSplit split = kv_layout::TwoPaneDragEnd(bar.left, bar.right, client.left);
    OnSplitterDragged(split.position);
  }
  return step != CXTPSplitterTracker::trackNone;
}

void SHOP_VIEW_CLASS::OnSplitterDragged(int pos) {
  // `pos` is already measured from the client's left edge, so it goes in as both bar edges with an
  // origin of 0.
  const kv_layout::TwoPaneSplit split = kv_layout::TwoPaneDragEnd(pos, pos, 0);
  m_nTrackerPos = split.position;
  m_nTrackerSaved = split.savedPosition;
  m_bListShown = split.leftVisible ? TRUE : FALSE;
  platform::AppProfile().WriteProfileInt(kShopSettingsSection, kShopTrackerKey, m_nTrackerPos);
  LayoutPanes();
  // The bar is drawn by the view itself, not by a child window, so moving the panes alone would
  // not redraw it.
  Invalidate();
}

// m_nTrackerSaved is read but not changed, so collapsing the pane does not lose the position of
// the last drag. Nothing is written to the profile here.
void SHOP_VIEW_CLASS::ToggleListPane() {
  const kv_layout::TwoPaneSplit split = kv_layout::TwoPaneToggle(m_bListShown != FALSE, m_nTrackerSaved);
  m_nTrackerPos = split.position;
  m_bListShown = split.leftVisible ? TRUE : FALSE;
  LayoutPanes();
}

}  // namespace orlesk
