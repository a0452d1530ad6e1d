// Layout of the column-definition dialog, its left panel and splitter bar, and
// the column display of the field-definition grid.
#include <QRubberBand>
#include <QWidget>
#include <algorithm>

#include "coldef_records.h"
#include "platform/base/tchar.h"
#include "platform/sys/profile.h"
#include "platform/ui/gdi.h"
#include "platform/ui/messages.h"
#include "platform/ui/shell.h"
#include "platform/ui/win_qt.h"
#include "platform/ui/window.h"
#include "plugin_coldef_dlg.h"

namespace {

constexpr int kRightColumn = 170;  // width of the control column along the right edge
constexpr int kBarWidth = 6;       // the splitter bar
// Fallback splitter position for when no usable one (4 or more) has been saved.
constexpr int kLeftPanelDefault = 400;

// The right column, relative to its left edge R: id, x offset, y, width, height.
struct column_place_s {
  UINT id;
  int dx, y, cx, cy;
};
const column_place_s kColumn[] = {
    {IDC_COLDEF_MENU_TYPE, 0, 25, 170, 220},       {IDC_COLDEF_LANGUAGE, 0, 55, 170, 220},
    {IDC_COLDEF_MODULES, 0, 85, 170, 220},         {IDC_COLDEF_LBL_KEYWORD, 0, 115, 50, 25},
    {IDC_COLDEF_KEYWORD, 50, 115, 70, 25},         {IDC_COLDEF_BTN_FIND, 120, 115, 50, 25},
    {IDC_COLDEF_LBL_COL_COUNT, 0, 145, 70, 25},    {IDC_COLDEF_COL_COUNT, 70, 145, 30, 25},
    {IDC_COLDEF_LBL_REV, 100, 145, 30, 25},        {IDC_COLDEF_REVISION, 130, 145, 40, 25},
    {IDC_COLDEF_CHK_SHOW_HIDDEN, 0, 175, 170, 22}, {IDC_COLDEF_CHK_LEFT_PANEL, 0, 197, 170, 22},
    {IDC_COLDEF_BTN_REFRESH, 0, 219, 79, 35},      {IDC_COLDEF_BTN_DOWNLOAD, 82, 219, 88, 35},
    {IDC_COLDEF_BTN_SAVE, 0, 256, 79, 35},         {IDC_COLDEF_BTN_UPLOAD, 82, 256, 88, 35},
    {IDC_COLDEF_BTN_DELETE, 0, 293, 79, 35},       {IDC_COLDEF_SQL_TEXT, 0, 330, 170, 100},
    {IDC_COLDEF_BTN_RUN, 0, 430, 170, 35},         {IDC_COLDEF_BTN_SVN, 0, 467, 170, 35},
    {IDC_COLDEF_BTN_GENERATE, 0, 504, 170, 35},    {IDC_COLDEF_BTN_WEB, 0, 541, 170, 35},
};
// The selector strip over the work area's tabs, relative to the splitter position.
const column_place_s kStrip[] = {
    {IDC_COLDEF_LBL_TAB_COUNT, 270, 0, 40, 20}, {IDC_COLDEF_SCREENS, 315, 0, 50, 220},
    {IDC_COLDEF_TABS, 370, 0, 130, 220},        {IDC_COLDEF_LBL_CODE, 505, 0, 40, 20},
    {IDC_COLDEF_MODULE_CODE, 550, 0, 200, 20},
};

// Null handles are skipped, so a table entry whose control does not exist in the dialog does no
// harm: GetDlgItem yields null for it.
void Move(HWND hwnd, const CRect& r) {
  if (hwnd) ::MoveWindow(hwnd, r.left, r.top, r.Width(), r.Height(), TRUE);
}

// The menu-tree columns shown only for one menu type.
const int kWebPageColumns[] = {15, 16, 17, 18};
// These are column indexes for CXTPReportColumns::Find, not screen positions.
const int kPcAppColumns[] = {19, 23, 24, 29, 31, 32};

}  // namespace

// Linear search; an id that was not laid out gives an empty rectangle, not an error.
CRect CPlugInColDefDlg::layout_s::Of(UINT id) const {
  for (const place_s& p : controls)
    if (p.id == id) return p.rect;
  return CRect();
}

// Works from its arguments alone and moves nothing; ResizeCtrls applies the result. For menu type
// 1 the splitter divides the left panel from the work area. For other types a shown left panel
// takes all the width up to the right column.
CPlugInColDefDlg::layout_s CPlugInColDefDlg::ColDefLayout(int cx, int cy, BOOL leftPanel, int trackerPos,
                                                          int menuType) {
  layout_s out;
  const int W = cx, H = cy;
  const bool pcMenu = menuType == 1;
  // The left part: the left panel and the bar.
  const int P = pcMenu ? trackerPos : W - kRightColumn - 5;
  // D is the width used up left of the work area. With W = 1000, a shown panel and trackerPos =
  // 400 it is 403 for menu type 1 and 825 for the others.
  const int D = !leftPanel ? 0 : (pcMenu ? trackerPos + 3 : W - kRightColumn - 5);
  // The grab zone reaches 3 pixels further right than the painted bar. With the panel hidden and
  // trackerPos at 3 it covers 0 to 9, so the panel can still be dragged open.
  out.hot = CRect(trackerPos - 3, 0, trackerPos + 6, H);
  int workX = 6;
  if (leftPanel) {
    out.moveLeftTab = TRUE;
    out.leftTab = CRect(0, 0, std::max(0, P - 3), H);
    workX = P + 3;
  }
  // Goes negative when the left part leaves no room: with W = 1000 and another menu type, D = 825
  // gives A = -6. The width is therefore clamped to 0 below, while A itself stays unclamped for R.
  const int A = W - D - 181;
  out.workTab = CRect(workX, 0, workX + std::max(0, A), H);
  // D cancels out, so R is W - 176 whatever the splitter does: 403 + 416 + 5 = 824 for W = 1000.
  // The clamp on the work area must not be moved into A, or the right column would shift.
  const int R = D + A + 5;
  for (const column_place_s& c : kColumn)
    out.controls.push_back({c.id, CRect(R + c.dx, c.y, R + c.dx + c.cx, c.y + c.cy)});
  // The strip follows the splitter position even when the left panel is hidden.
  const int S = trackerPos;
  for (const column_place_s& c : kStrip)
    out.controls.push_back({c.id, CRect(S + c.dx, c.y, S + c.dx + c.cx, c.y + c.cy)});
  return out;
}

CRect CPlugInColDefDlg::SplitterBarRect(int cy, BOOL leftPanel, int trackerPos) {
  const int B = leftPanel ? trackerPos - 3 : 0;
  return CRect(B, 0, B + kBarWidth, cy);
}

// Passing 0 for either size means "use the current client area"; callers that change only the
// panel or splitter state rely on this.
void CPlugInColDefDlg::ResizeCtrls(int cx, int cy) {
  if (!m_hWnd) return;
  // Redrawing is off while the controls move one by one, and must be switched on again at the end
  // or the dialog stops painting.
  SendMessage(WM_SETREDRAW, FALSE);
  if (cx < 1 || cy < 1) {
    CRect client;
    GetClientRect(&client);
    cx = client.Width();
    cy = std::abs(client.Height());
  }
  const layout_s l = ColDefLayout(cx, cy, m_bLeftPanel, m_nTrackerPos, m_nMenuType);
  // OnLButtonDown tests against this copy, so a change of m_nTrackerPos takes effect for grabbing
  // only after a pass through here.
  m_rcTrackerHot = l.hot;
  if (m_wndLeftTab.m_hWnd && l.moveLeftTab) Move(m_wndLeftTab.m_hWnd, l.leftTab);
  if (m_wndWorkTab.m_hWnd) Move(m_wndWorkTab.m_hWnd, l.workTab);
  for (const layout_s::place_s& p : l.controls) Move(::GetDlgItem(m_hWnd, static_cast<int>(p.id)), p.rect);
  SendMessage(WM_SETREDRAW, TRUE);
}

// Flips the panel state; the argument is unused. Hiding sets m_nTrackerPos to 3 but leaves
// m_nTrackerPosSaved alone, so the next show returns to the old width.
void CPlugInColDefDlg::ResizeCtrlsWithLeftPanel(int) {
  m_bLeftPanel = !m_bLeftPanel;
  if (m_bLeftPanel) {
    // A drag to the left edge saves 3, which fails this test, so the panel then reopens at the
    // default width instead of closed.
    m_nTrackerPos = m_nTrackerPosSaved >= 4 ? m_nTrackerPosSaved : kLeftPanelDefault;
    if (m_wndLeftTab.m_hWnd) m_wndLeftTab.ShowWindow(SW_SHOW);
  } else {
    if (m_wndLeftTab.m_hWnd) m_wndLeftTab.ShowWindow(SW_HIDE);
    m_nTrackerPos = 3;
  }
  ResizeCtrls(0, 0);
}

void CPlugInColDefDlg::OnShowLeftPanel() {
  ResizeCtrlsWithLeftPanel(0);
  Invalidate(TRUE);
}

// Adapts windows and grid columns to the menu type. The rectangles set here last until the next
// ResizeCtrls, which computes them anew through ColDefLayout.
void CPlugInColDefDlg::RefreshMenuGridColumns() {
  const int T = m_nMenuType;
  if (m_hWnd && m_wndLeftTab.m_hWnd && m_wndWorkTab.m_hWnd) {
    CRect client;
    GetClientRect(&client);
    const int W = client.Width(), H = std::abs(client.Height());
    if (T == 1) {
      m_wndWorkTab.ShowWindow(SW_SHOW);
      int X = 0;
      if (m_bLeftPanel) {
        m_wndLeftTab.MoveWindow(0, 0, std::max(0, m_nTrackerPos - 3), H);
        X = m_nTrackerPos + 3;
      }
      m_wndWorkTab.MoveWindow(X, 0, std::max(0, W - X - 179), H);
    } else {
      m_wndWorkTab.ShowWindow(SW_HIDE);
      if (m_bLeftPanel) m_wndLeftTab.MoveWindow(0, 0, std::max(0, W - 179), H);
    }
  }
  CXTPReportColumns* columns = m_wndMenuGrid.GetColumns();
  // Each group is switched both ways, so going from type 1 to type 2 hides one and shows the
  // other; any other type hides both. Indexes the grid lacks are skipped.
  for (int index : kWebPageColumns)
    if (CXTPReportColumn* c = columns->Find(index)) c->SetVisible(T == 2);
  for (int index : kPcAppColumns)
    if (CXTPReportColumn* c = columns->Find(index)) c->SetVisible(T == 1);
}

// Returns 3 on the bar and 0 elsewhere. PtInRect leaves out the right edge, so with the panel
// shown and the position at 400, x from 397 to 402 hits. Without a window the rectangle has no
// height and nothing hits.
int CPlugInColDefDlg::HitTest(CPoint point) {
  CRect client;
  if (m_hWnd) GetClientRect(&client);
  const CRect bar = SplitterBarRect(client.Height(), m_bLeftPanel, m_nTrackerPos);
  return bar.PtInRect(point) ? 3 : 0;
}

// ---- window messages -----------------------------------------------------------------------------

void CPlugInColDefDlg::OnSize(UINT type, int cx, int cy) {
  if (m_hWnd) ResizeCtrls(cx, cy);
  CDialog::OnSize(type, cx, cy);
}

void CPlugInColDefDlg::OnPaint() {
  PAINTSTRUCT ps{};
  HDC dc = ::BeginPaint(m_hWnd, &ps);
  // Keeps the left edge of the bar, which is the position minus 3, from falling below 0.
  if (m_nTrackerPos < 3) m_nTrackerPos = 3;
  CRect client;
  GetClientRect(&client);
  const CRect bar = SplitterBarRect(client.Height(), m_bLeftPanel, m_nTrackerPos);
  ::FillRect(dc, &bar, ::GetSysColorBrush(COLOR_BTNSHADOW));
  ::EndPaint(m_hWnd, &ps);
}

BOOL CPlugInColDefDlg::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
  if (hitTest == HTCLIENT) {
    POINT pt{};
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    const int hit = HitTest(CPoint(pt.x, pt.y));
    // Returning TRUE ends the cursor handling here; passing on to the base class could replace the
    // splitter cursor.
    if (m_nMenuType == 1 && (hit == 1 || hit == 3)) {
      ::SetCursor(m_hSplitterCursor);
      return TRUE;
    }
  }
  return CDialog::OnSetCursor(wnd, hitTest, message);
}

void CPlugInColDefDlg::OnLButtonDown(UINT flags, CPoint point) {
  // The comparison includes the right and bottom edges, unlike PtInRect. The null test matters
  // before the first layout, when an all-zero rectangle would otherwise match a click at 0,0.
  const CRect& hot = m_rcTrackerHot;
  if (point.x >= hot.left && point.x <= hot.right && point.y >= hot.top && point.y <= hot.bottom && !hot.IsRectNull()) {
    CRect client;
    GetClientRect(&client);
    // Centred on the position, 3 pixels each way, so that taking the middle of the dropped
    // rectangle gives the position back.
    CRect bar(m_nTrackerPos - 3, 0, m_nTrackerPos + 3, client.Height());
    CRect area = client;
    CPoint at = point;
    // The tracker is given screen coordinates, so its rectangle must be converted back to client
    // coordinates before it places the rubber band.
    ClientToScreen(&bar);
    ClientToScreen(&area);
    ClientToScreen(&at);
    if (m_tracker.BeginTrack(this, area, bar, at, TRUE)) {
      if (QWidget* host = platform::ui::WidgetOf(m_hWnd)) {
        // Created on the first drag and reused afterwards; OnDestroy deletes it.
        if (!m_pRubberBand) m_pRubberBand = new QRubberBand(QRubberBand::Line, host);
        CRect shown = m_tracker.GetTrackerRect();
        ScreenToClient(&shown);
        m_pRubberBand->setGeometry(shown.left, shown.top, shown.Width(), shown.Height());
        m_pRubberBand->show();
        m_pRubberBand->raise();
      }
    }
  }
  CDialog::OnLButtonDown(flags, point);
}

// FALSE means the message was not used and the caller still has to process it. TRUE means the base
// WindowProc has already run for it, so it must not be passed on a second time.
BOOL CPlugInColDefDlg::TrackSplitterMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!m_tracker.IsTracking()) return FALSE;
  CXTPSplitterTracker::TrackStep step = CXTPSplitterTracker::trackNone;
  // Losing the mouse mode to the system cancels the drag; the step is marked handled so the code
  // below hides the band and keeps the old position.
  if (message == WM_CANCELMODE) {
    m_tracker.EndTrack(TRUE);
    step = CXTPSplitterTracker::trackHandled;
  } else {
    step = m_tracker.TrackMessage(message, wParam, lParam);
  }
  if (step == CXTPSplitterTracker::trackNone) return FALSE;
  CRect shown = m_tracker.GetTrackerRect();
  ScreenToClient(&shown);
  if (m_pRubberBand) m_pRubberBand->setGeometry(shown.left, shown.top, shown.Width(), shown.Height());
  if (step == CXTPSplitterTracker::trackEnded) {
    if (m_pRubberBand) m_pRubberBand->hide();
    m_rcLastDrag = shown;
    // A bar dropped at 497 to 503 gives 500. Dropped at 0 to 6 it gives 3, which the next line
    // takes as a closed panel.
    m_nTrackerPos = std::max<int>(shown.left, (shown.left + shown.right) / 2);
    m_bLeftPanel = m_nTrackerPos > 3;
    if (m_bLeftPanel && m_wndLeftTab.m_hWnd && !m_wndLeftTab.IsWindowVisible()) m_wndLeftTab.ShowWindow(SW_SHOW);
    m_nTrackerPosSaved = m_nTrackerPos;
    platform::AppProfile().WriteProfileInt(COLDEF_PROFILE_SECTION, u"My-TrackerPos", m_nTrackerPos);
    ResizeCtrls(0, 0);
    Invalidate(TRUE);
  } else if (!m_tracker.IsTracking()) {
    // Cancelled: the bar stays where it was.
    if (m_pRubberBand) m_pRubberBand->hide();
    if (m_wndLeftTab.m_hWnd) m_wndLeftTab.UpdateWindow();
    if (m_wndWorkTab.m_hWnd) m_wndWorkTab.UpdateWindow();
  }
  // The message then takes its usual course.
  CDialog::WindowProc(message, wParam, lParam);
  return TRUE;
}

void CPlugInColDefDlg::OnWindowPosChanged(WINDOWPOS* pos) {
  if (pos && (pos->flags & SWP_SHOWWINDOW)) {
    if (!m_bSettingsLoaded) {
      // Set before the load, so a position message raised by these calls cannot start a second
      // one.
      m_bSettingsLoaded = TRUE;
      PullControls();
      LoadSettingsFromFile(1, nullptr);
      PushControls();
    }
    if (m_cmbTabs.m_hWnd && m_cmbTabs.GetCurSel() != m_nTabIdx) {
      ApplyColumnWidths();
      m_wndFieldGrid.RedrawControl();
    }
  }
  CDialog::OnWindowPosChanged(pos);
}

// ---- column display ------------------------------------------------------------------------------

void CPlugInColDefDlg::ApplyColumnWidths() {
  // The widths line of the shown tab (one line per tab).
  const TCHAR* kept = m_pszKept[COLDEF_TEXT_WIDTHS];
  CString line;
  if (kept) {
    const CString all(kept);
    const int tab = std::max(0, m_nTabIdx);
    int at = 0;
    // Steps over one line break per tab. For tab 1 in "a;b\r\nc;d" the break is at 4, so the line
    // starts at 5 and runs to the end, giving "c;d". With too few lines the position becomes -1
    // and the widths line stays empty.
    for (int i = 0; i < tab && at >= 0; ++i) {
      at = all.Find(u'\n', at);
      if (at >= 0) ++at;
    }
    if (at >= 0) {
      int end = all.Find(u'\n', at);
      if (end < 0) end = all.GetLength();
      line = all.Mid(at, end - at);
      line.TrimRight(u"\r");
    }
  }
  m_wndFieldGrid.ResetColumnWidthByText(line, 5, 70, m_bShowHidden ? 19 : 0, 0, u';');
}

void CPlugInColDefDlg::OnShowHiddenCol() {
  // Must change first, since ApplyColumnWidths reads it. The check box is made to follow this
  // flag, not the other way round.
  m_bShowHidden = !m_bShowHidden;
  if (m_chkShowHidden.m_hWnd) m_chkShowHidden.SetCheck(m_bShowHidden ? BST_CHECKED : BST_UNCHECKED);
  ApplyColumnWidths();
  m_wndFieldGrid.RedrawControl();
}

// Takes the column count from the edit box, or from m_strColCountField when there is no box, and
// hides the grid columns beyond it.
void CPlugInColDefDlg::OnUpdateItemNum() {
  if (m_edtColCount.m_hWnd) m_strColCountField = CString(m_edtColCount.GetWindowText().c_str());
  int count = static_cast<int>(tcstol(m_strColCountField, nullptr, 10));
  // The result lies between 5 and 125: empty text or 0 gives 125, 200 gives 125, and 3 gives 5.
  if (count < 1 || count > 125) count = 125;
  if (count < 5) count = 5;
  m_nColCount = count;
  CXTPReportColumns* columns = m_wndFieldGrid.GetColumns();
  // The first five grid columns are never touched. A count of 12 keeps positions 5 to 16 and hides
  // the rest; within the count, columns are turned on only while hidden ones are being shown.
  for (int p = 5; p < columns->GetCount(); ++p) {
    CXTPReportColumn* c = columns->GetAt(p);
    if (!c) continue;
    if (p - 5 < count) {
      if (!c->IsVisible() && m_bShowHidden) c->SetVisible(TRUE);
    } else {
      c->SetVisible(FALSE);
    }
  }
}

// Inserts at the clicked position in each record, after raising the count by one up to the limit
// of 125.
void CPlugInColDefDlg::OnReportInsertColumn() {
  const int cell = m_nClickedCol;
  if (cell < 5 || cell > 124) return;
  m_nColCount = std::min(125, m_nColCount + 1);
  // Has to precede the update, because OnUpdateItemNum parses the text and overwrites m_nColCount
  // with the result.
  m_strColCountField.Format(u"%d", m_nColCount);
  if (m_edtColCount.m_hWnd)
    m_edtColCount.SetWindowText(m_strColCountField);  // runs OnUpdateItemNum
  else
    OnUpdateItemNum();
  for (CVexaColsRecord* row : m_pColsRows)
    if (row) row->InsertColumn(cell);
  m_wndFieldGrid.Populate();
}

void CPlugInColDefDlg::OnReportAddColumn() {
  // Clicking 7 inserts at 8; from 124 it becomes 125, which the range check refuses.
  ++m_nClickedCol;  // kept even when nothing is inserted: each Add goes one further right
  OnReportInsertColumn();
}

// Unlike inserting, this leaves m_nColCount and its text as they are; only the contents of the
// records change.
void CPlugInColDefDlg::OnReportRemoveColumn() {
  const int cell = m_nClickedCol;
  if (cell < 5 || cell > 124) return;
  for (CVexaColsRecord* row : m_pColsRows)
    if (row) row->RemoveColumn(cell);
  m_wndFieldGrid.Populate();
}

void CPlugInColDefDlg::OnDestroy() {
  // A drag still under way is cancelled while the window exists, so no new position is saved.
  if (m_tracker.IsTracking()) m_tracker.EndTrack(TRUE);
  delete m_pRubberBand;  // a child of the window's widget: it goes before the widget does
  m_pRubberBand = nullptr;
  CDialog::OnDestroy();
}
