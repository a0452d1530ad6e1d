// Gelphin's user management view: the layout of toolbar and panes, the
// splitter bar between the panes and the scenes.
#include <algorithm>

#include "platform/sys/profile.h"
#include "platform/ui/shell.h"
#include "platform/ui/window.h"
#include "user_view.h"

namespace gelphin {

namespace {
constexpr DWORD kToolbarLayoutMode = 0x4A;
constexpr int kBarHalf = 3;
constexpr DWORD kSceneHideMask = 0xFFF;
constexpr DWORD kMaskToolbar = 0x01;
constexpr DWORD kMaskLeftTab = 0x10;
constexpr DWORD kMaskRightTab = 0x20;
}  // namespace

void CGelphinView::RecalcLayout() {
  if (!m_hWnd) return;
  CRect client;
  GetClientRect(&client);
  int top = client.top;
  int x = client.right;
  if (m_wndToolBar.m_hWnd) {
    m_wndToolBar.CalcDynamicLayout(client.Width(), kToolbarLayoutMode);
    m_wndToolBar.MoveWindow(0, 0, client.Width(), GELPHIN_TOOLBAR_HEIGHT);
    top = GELPHIN_TOOLBAR_HEIGHT;
    x = client.left + m_nTrackerPos - kBarHalf;
    m_rcTracker = CRect(x, top, x + 2 * kBarHalf, client.bottom);
    m_wndToolBar.Invalidate();
  }
  const int height = std::max(0, static_cast<int>(client.bottom) - top);
  if (m_wndLeftTab.m_hWnd) {
    if (!m_bShowLeftPane) {
      m_wndLeftTab.ShowWindow(SW_HIDE);
    } else {
      if (!(m_wndLeftTab.GetStyle() & WS_VISIBLE)) m_wndLeftTab.ShowWindow(SW_SHOW);
      m_wndLeftTab.MoveWindow(client.left, top, std::max(0, x - static_cast<int>(client.left)), height);
    }
  }
  if (m_wndRightTab.m_hWnd) {
    const int left = x + 2 * kBarHalf;
    m_wndRightTab.MoveWindow(left, top, std::max(0, static_cast<int>(client.right) - left), height);
  }
}

void CGelphinView::OnSize(UINT type, int cx, int cy) {
  CDbBaseNormalView::OnSize(type, cx, cy);
  m_rcTracker = CRect(m_nTrackerPos, 0, m_nTrackerPos + 5, cy);
  RecalcLayout();
}

void CGelphinView::OnPaint() {
  PAINTSTRUCT ps{};
  HDC dc = ::BeginPaint(m_hWnd, &ps);
  if (m_nScene == 0) ::FillRect(dc, &m_rcTracker, ::GetSysColorBrush(COLOR_BTNSHADOW));
  ::EndPaint(m_hWnd, &ps);
}

BOOL CGelphinView::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
  if (m_nScene == 0 && hitTest == HTCLIENT) {
    POINT pt{};
    ::GetCursorPos(&pt);
    ::ScreenToClient(m_hWnd, &pt);
    if (pt.x >= m_rcTracker.left && pt.x <= m_rcTracker.right && pt.y >= m_rcTracker.top &&
        pt.y <= m_rcTracker.bottom) {
      ::SetCursor(m_hSplitCursor);
      return TRUE;
    }
  }
  return CDbBaseNormalView::OnSetCursor(wnd, hitTest, message);
}

// The splitter drag: a press on the bar (its edges included) runs the
// toolkit's tracker over the client area under the toolbar, the bar's
// middle following the mouse; the completed drag stores the bar's middle
// as the new position, in the profile at once, and lays the panes out again.
void CGelphinView::OnLButtonDown(UINT flags, CPoint point) {
  if (point.x >= m_rcTracker.left && point.x <= m_rcTracker.right && point.y >= m_rcTracker.top &&
      point.y <= m_rcTracker.bottom) {
    CRect client;
    GetClientRect(&client);
    CRect area = client;
    area.top += GELPHIN_TOOLBAR_HEIGHT;
    CRect bar(m_nTrackerPos - kBarHalf, client.top, m_nTrackerPos + kBarHalf, client.bottom);
    CPoint grip(m_nTrackerPos, point.y);
    ClientToScreen(&area);
    ClientToScreen(&bar);
    ClientToScreen(&grip);
    m_tracker.BeginTrack(this, area, bar, grip, TRUE);
  }
  CDbBaseNormalView::OnLButtonDown(flags, point);
}

BOOL CGelphinView::OnSplitterMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  const CXTPSplitterTracker::TrackStep step = m_tracker.TrackMessage(message, wParam, lParam);
  if (step == CXTPSplitterTracker::trackEnded) {
    CRect bar = m_tracker.GetTrackerRect();
    ScreenToClient(&bar);
    m_nTrackerPos = bar.left + bar.Width() / 2;
    platform::AppProfile().WriteProfileInt(GELPHIN_LAYOUT_SECTION, u"TrackerPos", m_nTrackerPos);
    RecalcLayout();
    Invalidate();
  }
  return step != CXTPSplitterTracker::trackNone;
}

void CGelphinView::ShowScene(int scene, int prevScene, DWORD mask, int showCmd, BOOL placeWnd, CWnd* insertAfter,
                             BOOL force) {
  if (prevScene < 0) prevScene = m_nCurScene;
  if (scene == prevScene && !force) return;
  if (prevScene < 1)
    ShowScenePanes(scene == 1 ? 2 : 1, 0, SW_HIDE, 0, kSceneHideMask, FALSE);
  else
    ShowScenePanes(prevScene, 0, SW_HIDE, 0, kSceneHideMask, FALSE);
  if (scene < 1) return;
  ShowScenePanes(scene, mask, showCmd, mask, 0, FALSE);
  if (showCmd != 0) {
    m_dwSceneMask = mask;
    m_nCurScene = scene;
    m_nSceneShowCmd = showCmd;
  }
  if (placeWnd) {
    ::SetWindowPos(m_hWnd, insertAfter ? insertAfter->m_hWnd : nullptr, 0, 0, 800, 480,
                   (showCmd ? SWP_SHOWWINDOW : SWP_HIDEWINDOW) | (insertAfter ? 0 : SWP_NOZORDER));
    if (showCmd != 0) {
      Invalidate();
      ::SetForegroundWindow(m_hWnd);
    }
  }
}

void CGelphinView::ShowScenePanes(int scene, DWORD mask, int showCmd, DWORD enableBits, DWORD hideMask,
                                  BOOL redraw) {
  if (scene != 1) return;
  const struct {
    CWnd* wnd;
    DWORD bit;
  } panes[] = {{&m_wndToolBar, kMaskToolbar}, {&m_wndLeftTab, kMaskLeftTab}, {&m_wndRightTab, kMaskRightTab}};
  for (const auto& pane : panes) {
    if (!pane.wnd->m_hWnd) continue;
    if (mask & pane.bit) {
      pane.wnd->ShowWindow(showCmd);
      pane.wnd->EnableWindow((enableBits & pane.bit) ? TRUE : FALSE);
    } else if (hideMask & pane.bit) {
      pane.wnd->ShowWindow(SW_HIDE);
    }
  }
  if (showCmd == SW_SHOW) {
    m_nCurScene = scene;
    m_dwSceneMask = mask;
  }
  if (redraw) Invalidate();
}

}  // namespace gelphin
