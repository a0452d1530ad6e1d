// The document approval view: the layout of toolbar and panels, the splitter
// bar between the panels, the left-panel command and the scenes.
#include <algorithm>

#include "doc_view.h"
#include "platform/sys/profile.h"
#include "platform/ui/shell.h"
#include "platform/ui/window.h"

namespace hestral {

namespace {
constexpr DWORD kToolbarLayoutMode = 0x4A;  // horizontal, docked, commit
constexpr int kBarHalf = 3;
constexpr int kHiddenPanelPos = 3;
constexpr int kRestoredPanelPos = 100;
constexpr DWORD kSceneToolbar = 0x01;
constexpr DWORD kSceneLeftTab = 0x10;
constexpr DWORD kSceneRightTab = 0x20;

bool InsideInclusive(const CRect& r, CPoint p) {
  return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}
}  // namespace

int CEDMDocView::LayoutSplitterPos(int width) const {
  // A position of 2 or less (the first start is -1) splits at half the width.
  return m_nTrackerPos <= 2 ? static_cast<int>(width * 0.5) : m_nTrackerPos;
}

void CEDMDocView::RecalcLayout() {
  if (!GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  const int width = client.Width();
  const int pos = LayoutSplitterPos(width);
  if (m_nBottomMargin > 0) client.bottom -= m_nBottomMargin;
  if (m_nTopMargin > 0) client.top += m_nTopMargin;
  const int x = client.left + pos;
  int top = client.top;
  m_rcSplitter = CRect(x - kBarHalf, top, x + kBarHalf, client.bottom);
  if (m_wndToolBar.GetSafeHwnd()) {
    m_wndToolBar.CalcDynamicLayout(width, kToolbarLayoutMode);
    m_wndToolBar.MoveWindow(0, 0, width, kDocToolbarHeight);
    top = std::max(0, m_nTopMargin) + kDocToolbarHeight;
    m_rcSplitter.top = top;
  }
  const int height = std::max(0, static_cast<int>(client.bottom) - top);
  if (m_wndLeftTab.GetSafeHwnd()) {
    if (m_bLeftPanelShown) {
      if (!(m_wndLeftTab.GetStyle() & WS_VISIBLE)) m_wndLeftTab.ShowWindow(SW_SHOW);
      m_wndLeftTab.MoveWindow(client.left, top, std::max(0, static_cast<int>(m_rcSplitter.left - client.left)),
                              height);
    } else {
      m_wndLeftTab.ShowWindow(SW_HIDE);
    }
  }
  if (m_wndRightTab.GetSafeHwnd()) {
    const int left = x + kBarHalf;
    m_wndRightTab.MoveWindow(left, top, std::max(0, static_cast<int>(client.right) - left), height);
  }
}

void CEDMDocView::OnSize(UINT type, int cx, int cy) {
  CDbBaseNormalView::OnSize(type, cx, cy);
  m_rcSplitter = CRect(m_nTrackerPos, 0, m_nTrackerPos + kDocSplitterWidth, cy);
  RecalcLayout();
}

void CEDMDocView::OnPaint() {
  PAINTSTRUCT ps{};
  HDC dc = ::BeginPaint(m_hWnd, &ps);
  if (dc && m_nLastScene == 0) ::FillRect(dc, &m_rcSplitter, ::GetSysColorBrush(COLOR_BTNSHADOW));
  ::EndPaint(m_hWnd, &ps);
}

BOOL CEDMDocView::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
  if (m_nLastScene == 0 && hitTest == HTCLIENT) {
    POINT pt{};
    ::GetCursorPos(&pt);
    ::ScreenToClient(m_hWnd, &pt);
    if (InsideInclusive(m_rcSplitter, CPoint(pt.x, pt.y))) {
      ::SetCursor(m_hSplitCursor);
      return TRUE;
    }
  }
  return CDbBaseNormalView::OnSetCursor(wnd, hitTest, message);
}

// A press on the bar (its edges included) runs the toolkit's tracker over
// the client area under the toolbar with the 6-pixel track rectangle.
void CEDMDocView::OnLButtonDown(UINT flags, CPoint point) {
  if (m_nLastScene == 0 && InsideInclusive(m_rcSplitter, point)) {
    CRect client;
    GetClientRect(&client);
    CRect area = client;
    area.top += kDocToolbarHeight;
    const int x = (m_rcSplitter.left + m_rcSplitter.right) / 2;
    CRect bar(x - kDocTrackWidth / 2, client.top, x + kDocTrackWidth / 2, client.bottom);
    CPoint grip(x, point.y);
    ClientToScreen(&area);
    ClientToScreen(&bar);
    ClientToScreen(&grip);
    m_tracker.BeginTrack(this, area, bar, grip, TRUE);
  }
  CDbBaseNormalView::OnLButtonDown(flags, point);
}

BOOL CEDMDocView::OnSplitterMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  const CXTPSplitterTracker::TrackStep step = m_tracker.TrackMessage(message, wParam, lParam);
  if (step == CXTPSplitterTracker::trackEnded) {
    CRect bar = m_tracker.GetTrackerRect();
    ScreenToClient(&bar);
    CRect client;
    GetClientRect(&client);
    OnSplitterDragged(bar.left + bar.Width() / 2 - client.left);
  }
  return step != CXTPSplitterTracker::trackNone;
}

void CEDMDocView::OnSplitterDragged(int pos) {
  m_nTrackerPos = m_nTrackerSaved = pos;
  m_bLeftPanelShown = pos > kHiddenPanelPos;
  platform::AppProfile().WriteProfileInt(kDocSettingsSection, u"TrackerPos", m_nTrackerPos);
  RecalcLayout();
  Invalidate();
}

void CEDMDocView::OnShowLeftPanel() {
  const BOOL wasShown = m_bLeftPanelShown;
  m_bLeftPanelShown = !wasShown;
  if (wasShown)
    m_nTrackerPos = kHiddenPanelPos;
  else
    m_nTrackerPos = m_nTrackerSaved <= kHiddenPanelPos ? kRestoredPanelPos : m_nTrackerSaved;
  RecalcLayout();
}

void CEDMDocView::OnUpdateShowLeftPanel(CCmdUI* cmd) {
  if (cmd) cmd->SetCheck(m_bLeftPanelShown ? 1 : 0);
}

void CEDMDocView::SceneShow(int scene, int prevScene, DWORD flags, int showCmd, BOOL, CWnd*, BOOL force) {
  if (prevScene < 0) prevScene = m_nScene;
  if (scene == prevScene && !force) return;
  if (prevScene > 0) SceneShowControls(prevScene, kDocSceneAll, SW_HIDE, 0, 0);
  SceneShowControls(scene, flags, showCmd, flags, 0);
  Invalidate();
}

void CEDMDocView::SceneShowControls(int scene, DWORD flags, int showCmd, DWORD enableBits, DWORD hideFlags) {
  if (scene == 1) {
    struct Part {
      CWnd* wnd;
      DWORD bit;
    } parts[] = {{&m_wndToolBar, kSceneToolbar}, {&m_wndLeftTab, kSceneLeftTab}, {&m_wndRightTab, kSceneRightTab}};
    for (const Part& p : parts) {
      if (!p.wnd->GetSafeHwnd()) continue;
      if (flags & p.bit) {
        p.wnd->ShowWindow(showCmd);
        p.wnd->EnableWindow((enableBits & p.bit) != 0);
      } else if (hideFlags & p.bit) {
        p.wnd->ShowWindow(SW_HIDE);
      }
    }
  }
  if (showCmd == SW_SHOW) {
    m_nScene = scene;
    m_dwSceneFlags = flags;
    m_nSceneShow = showCmd;
  }
}

}  // namespace hestral
