// The cash book view: the panes around the splitter (one layout function,
// two_pane_layout.h), the splitter bar's painting, cursor and drag, and the
// left-pane toggle.
#include <algorithm>

#include "platform/sys/profile.h"
#include "platform/ui/shell.h"
#include "platform/ui/window.h"
#include "quordel_view.h"

namespace quordel {

namespace {
constexpr DWORD kToolbarLayoutMode = 0x4A;  // horizontal, docked, commit
constexpr int kTrackWidth = 6;

RECT ToRect(const RECT& r) { return r; }
int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }
}  // namespace

// Reads the client area, scroll offsets and splitter state afresh on each call, so the hit tests
// in OnSetCursor and OnLButtonDown work on the geometry LayoutPanes applies. Without a window the
// scroll offsets count as 0 and no client area is read.
kv_layout::TwoPaneLayout CQuordelView::CurrentLayout() {
  kv_layout::TwoPaneInput in;
  CRect client;
  if (GetSafeHwnd()) GetClientRect(&client);
  in.client = ToRect(client);
  in.scrollX = GetSafeHwnd() ? ::GetScrollPos(m_hWnd, SB_HORZ) : 0;
  in.scrollY = GetSafeHwnd() ? ::GetScrollPos(m_hWnd, SB_VERT) : 0;
  in.position = m_nTrackerPos;
  in.leftVisible = m_bLeftShown != FALSE;
  return kv_layout::ComputeTwoPaneLayout(in);
}

void CQuordelView::LayoutPanes() {
  if (!GetSafeHwnd()) return;
  const kv_layout::TwoPaneLayout layout = CurrentLayout();
  // A position of 2 or less (the starting -1) becomes half the width.
  m_nTrackerPos = layout.position;
  // OnPaint fills this stored rectangle and computes none of its own, so a change of position
  // shows on the bar only after LayoutPanes has run.
  m_rcSplitter = CRect(layout.bar);
  if (m_wndToolBar.GetSafeHwnd()) {
    m_wndToolBar.CalcDynamicLayout(Width(layout.toolbar), kToolbarLayoutMode);
    m_wndToolBar.MoveWindow(layout.toolbar.left, layout.toolbar.top, Width(layout.toolbar), Height(layout.toolbar));
  }
  if (m_wndLeftTab.GetSafeHwnd()) {
    if (layout.leftVisible) {
      // Tests the tab's own style bit: IsWindowVisible would also answer no while a parent is
      // hidden, and ShowWindow would then run on every layout.
      if (!(m_wndLeftTab.GetStyle() & WS_VISIBLE)) m_wndLeftTab.ShowWindow(SW_SHOW);
      // Width and height stop at 0: in a very small view a pane from 10 to 4 would otherwise get a
      // width of -6.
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

void CQuordelView::OnSize(UINT type, int cx, int cy) {
  CDbBaseNormalView::OnSize(type, cx, cy);
  LayoutPanes();
}

// BeginPaint and EndPaint run even when no bar is drawn, because they validate the update region;
// without them Windows would keep sending WM_PAINT.
void CQuordelView::OnPaint() {
  PAINTSTRUCT ps{};
  HDC dc = ::BeginPaint(m_hWnd, &ps);
  if (dc && m_nScene == 0) ::FillRect(dc, &m_rcSplitter, ::GetSysColorBrush(COLOR_BTNSHADOW));
  ::EndPaint(m_hWnd, &ps);
}

BOOL CQuordelView::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
  if (m_nScene == 0 && hitTest == HTCLIENT) {
    POINT pt{};
    ::GetCursorPos(&pt);
    ::ScreenToClient(m_hWnd, &pt);
    // TRUE ends the cursor handling here. Passing the message on to the base could replace the
    // split cursor again.
    if (kv_layout::TwoPaneHitsBar(CurrentLayout(), pt)) {
      ::SetCursor(m_hSplitCursor);
      return TRUE;
    }
  }
  return CDbBaseNormalView::OnSetCursor(wnd, hitTest, message);
}

// A press on the bar runs the toolkit's tracker over the client area under
// the toolbar.
void CQuordelView::OnLButtonDown(UINT flags, CPoint point) {
  const kv_layout::TwoPaneLayout layout = CurrentLayout();
  if (m_nScene == 0 && kv_layout::TwoPaneHitsBar(layout, POINT{point.x, point.y})) {
    CRect client;
    GetClientRect(&client);
    CRect area = client;
    area.top += kv_layout::kTwoPaneToolbarHeight;
    const int x = (layout.bar.left + layout.bar.right) / 2;
    // The tracked bar is centred on the painted one: a bar from 200 to 204 has its centre at 202
    // and gives a track from 199 to 205.
    CRect bar(x - kTrackWidth / 2, client.top, x + kTrackWidth / 2, client.bottom);
    CPoint grip(x, point.y);
    // The tracker is given screen coordinates, and OnSplitterMessage turns its rectangle back into
    // client ones. The two conversions belong together.
    ClientToScreen(&area);
    ClientToScreen(&bar);
    ClientToScreen(&grip);
    m_tracker.BeginTrack(this, area, bar, grip, TRUE);
  }
  CDbBaseNormalView::OnLButtonDown(flags, point);
}

BOOL CQuordelView::OnSplitterMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  const CXTPSplitterTracker::TrackStep step = m_tracker.TrackMessage(message, wParam, lParam);
  // Only the end of a drag moves the panes. The other steps just report, through the result,
  // whether the tracker took part in the message.
  if (step == CXTPSplitterTracker::trackEnded) {
    CRect bar = m_tracker.GetTrackerRect();
    ScreenToClient(&bar);
    CRect client;
    GetClientRect(&client);
    const kv_layout::TwoPaneSplit split = kv_layout::TwoPaneDragEnd(bar.left, bar.right, client.left, 0);
    OnSplitterDragged(split.position);
  }
  return step != CXTPSplitterTracker::trackNone;
}

void CQuordelView::OnSplitterDragged(int pos) {
  const kv_layout::TwoPaneSplit split = kv_layout::TwoPaneDragEnd(pos, pos, 0, 0);
  // Position and visibility must be set before LayoutPanes, which reads both through
  // CurrentLayout.
  m_nTrackerPos = split.position;
  m_nTrackerSaved = split.savedPosition;
  m_bLeftShown = split.leftVisible;
  platform::AppProfile().WriteProfileInt(kSettingsSection, kTrackerKey, m_nTrackerPos);
  LayoutPanes();
  // Moving the child windows does not by itself repaint the view's own surface, where OnPaint
  // draws the bar.
  Invalidate();
}

// Hands TwoPaneToggle the position kept by the last drag. The profile is not written, so a toggle
// leaves the stored position as the drag set it.
void CQuordelView::ToggleLeftPane() {
  const kv_layout::TwoPaneSplit split = kv_layout::TwoPaneToggle(m_bLeftShown != FALSE, m_nTrackerSaved);
  m_nTrackerPos = split.position;
  m_bLeftShown = split.leftVisible;
  LayoutPanes();
}

}  // namespace quordel
