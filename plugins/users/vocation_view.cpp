// Gelphin's vacation view (module 3): creation, layout values, host requests.
#include "vocation_view.h"

#include "vocation_rules.h"

#include "grid_track_setup.h"
#include "org_dlg_texts.h"
#include "platform/base/format.h"
#include "platform/base/systime.h"
#include "platform/kits/commandbars/splitter_tracker.h"
#include "platform/sys/profile.h"
#include "platform/sys/resources.h"
#include "platform/ui/gdi.h"
#include "platform/ui/shell.h"
#include "platform/ui/window.h"
#include "toolbar_helpers.h"
#include "vexa_codes.h"
#include "vexa_contract.h"
#include "vexa_frame.h"

namespace gelphin {

namespace {

// Toolbar 4200 (version 1, 16 x 16 images, item count, then the commands; 0 is a separator).
const WORD kToolbar[] = {1,
                         16,
                         16,
                         15,
                         ID_VACATION_CMD_542,
                         ID_VACATION_SELECT_A,
                         ID_VACATION_DATE_FROM,
                         ID_VACATION_DATE_TO,
                         ID_VACATION_PRINT,
                         0,
                         ID_VACATION_CMD_481,
                         ID_VACATION_SAVE,
                         ID_VACATION_SELECT_B,
                         ID_VACATION_CMD_715,
                         ID_VACATION_YEAR,
                         0,
                         ID_VACATION_CMD_597,
                         ID_VACATION_CMD_670,
                         ID_VACATION_CMD_572};
const platform::ResourceRegistration kToolbarResource(RT_TOOLBAR, MAKEINTRESOURCE(IDR_VACATION_TOOLBAR), kToolbar,
                                                      sizeof kToolbar);

constexpr int kPaneWidth = 208;   // both tab controls start at 0,0 with this size
constexpr int kPaneHeight = 154;
constexpr int kToolbarHeight = 42;  // the splitter's area starts under the toolbar
constexpr int kTrackerWidth = 6;
constexpr int kColumnsEntry = 5;    // the grid's column set of the module key "gelphin"
constexpr int kDefaultWidth = 80;
constexpr int kMultiLineColumn = 5;

}  // namespace

IMPLEMENT_DYNCREATE(CVocationManageView, CDbBaseNormalView)

CVocationManageView::CVocationManageView() {
  VEXA_RESULT_PKT_CLEAR(&m_resultPkt);
  // The split cursor: the desktop's west-east sizing cursor.
  m_hSplitCursor = ::LoadCursor(nullptr, IDC_SIZEWE);
}

CVocationManageView::~CVocationManageView() { VEXA_RESULT_PKT_FREE2(&m_resultPkt); }

// ---- report hooks: nothing here is editable or reacts ---------------------------------------------

int CVocationManageView::OnReportItemInPlaceButtonClicked(CMyReportCtrl*, DWORD, CXTPReportRow*, int,
                                                          CXTPReportColumn*, DWORD, int, CXTPReportRecord*,
                                                          CXTPReportRecordItem*) {
  return 0;
}
int CVocationManageView::OnReportItemComboBoxClicked(CMyReportCtrl*, DWORD, CXTPReportRow*, int, CXTPReportColumn*,
                                                     DWORD, int, CXTPReportRecord*, CXTPReportRecordItem*) {
  return 0;
}
int CVocationManageView::OnReportRowSelChanged(CMyReportCtrl*, DWORD, CXTPReportRow*, CXTPReportRecord*) { return 0; }
int CVocationManageView::_IsReportItemCellEditable(CMyReportCtrl*, DWORD, CXTPReportRow*, int, CXTPReportColumn*,
                                                   CXTPReportRecord*, CXTPReportRecordItem*) {
  return 0;
}
int CVocationManageView::OnReceivedMsgFromManager(int, UINT, WPARAM, LPARAM, void*) { return 0; }
int CVocationManageView::OnReqSetZoom(int zoom) { return m_nZoom = zoom; }
int CVocationManageView::OnReqGetZoom() { return m_nZoom; }

// ---- host requests ---------------------------------------------------------------------------------

int CVocationManageView::RefreshWindow(int scene, int, SYSTEMTIME*, SYSTEMTIME*, LPCTSTR, void*, TCHAR, BYTE) {
  m_nScene = scene;
  RecalcLayout();
  RedrawGrid();
  if (GetSafeHwnd()) Invalidate();
  return 1;
}

int CVocationManageView::RefreshUITextByLanguageId(int language) {
  if (language <= 0) language = GetCurLanguage();
  const DWORD company = m_pLoginInfo ? m_pLoginInfo->com_idx : 0;
  const DWORD user = m_pLoginInfo ? m_pLoginInfo->user_idx : 0;
  // The grid keeps its columns; they take the captions, widths and visibility of the same column set in the
  // new language (nothing is added).
  if (m_wndGrid.GetSafeHwnd() && m_wndGrid.GetColumnCount() > 0) {
    VEXA_RESULT_PKT_NULL2(&m_resultPkt);
    long code = 0;
    if (GetDataFromDbByLanguage(company, user, u"gelphin", kColumnsEntry, language, &m_resultPkt, &code))
      m_wndGrid.ResetColumns(m_resultPkt.pBuf[VEXA_PKT_BUF_COL_CAPTIONS], m_resultPkt.pBuf[VEXA_PKT_BUF_COL_OPTIONS],
                             m_resultPkt.pBuf[VEXA_PKT_BUF_COL_TYPES], m_resultPkt.pBuf[VEXA_PKT_BUF_COL_MODIFIERS],
                             m_resultPkt.pBuf[VEXA_PKT_BUF_COL_WIDTHS], kDefaultWidth, 1);
    VEXA_RESULT_PKT_FREE2(&m_resultPkt);
    m_wndGrid.RedrawWindow();
  }
  // The chart's first title (made when the chart has none yet).
  CXTPChartTitleCollection* titles = m_wndChart.GetContent()->GetTitles();
  CXTPChartTitle* title = titles->GetCount() > 0 ? titles->GetAt(0) : titles->Add(new CXTPChartTitle());
  if (title) title->SetText(LookUpDialogText(this, company, u"vacation.title", u"Vacation", u"휴가", language));
  return 1;
}

// ---- creation ----------------------------------------------------------------------------------------

int CVocationManageView::OnCreate(LPCREATESTRUCT cs) {
  if (CDbBaseNormalView::OnCreate(cs) == -1) return -1;
  platform::ScopedResourceHandle resources(vexa_frame::Instance());
  LoadSettings();
  return 0;
}

void CVocationManageView::LoadSettings() {
  const platform::ApplicationProfile& profile = platform::AppProfile();
  m_nTrackerPos = static_cast<int>(
      profile.GetProfileInt(VACATION_PROFILE_SECTION, VACATION_PROFILE_TRACKER_POS, m_nTrackerPos));
  m_bShowOnlyDepth1 = static_cast<int>(
      profile.GetProfileInt(VACATION_PROFILE_SECTION, VACATION_PROFILE_SHOW_ONLY_DEPTH1, m_bShowOnlyDepth1));
}

void CVocationManageView::SaveSettings() {
  platform::ApplicationProfile& profile = platform::AppProfile();
  profile.WriteProfileInt(VACATION_PROFILE_SECTION, VACATION_PROFILE_TRACKER_POS, m_nTrackerPos);
  profile.WriteProfileInt(VACATION_PROFILE_SECTION, VACATION_PROFILE_SHOW_ONLY_DEPTH1, m_bShowOnlyDepth1);
}

void CVocationManageView::OnInitialUpdate() {
  if (IsInitialized()) return;  // once: a second call changes nothing
  // 1. The base; the done mark.
  CDbBaseNormalView::OnInitialUpdate();
  SetInitialized(TRUE);
  platform::ScopedResourceHandle resources(vexa_frame::Instance());
  // 2. The logged-in user; dropped files.
  if (SharedWnds_s* shared = GetSharedWnds()) m_pLoginInfo = shared->user;
  DragAcceptFiles(TRUE);
  // 3. The toolbar; its custom controls come through OnCreateControl.
  if (!m_wndToolBar.GetSafeHwnd() && m_wndToolBar.CreateToolBar(WS_CHILD | WS_VISIBLE, this, XTP_IDW_TOOLBAR))
    m_wndToolBar.LoadToolBar(IDR_VACATION_TOOLBAR);
  // 4. The left tab control.
  const CRect pane(0, 0, kPaneWidth, kPaneHeight);
  auto createTab = [this, &pane](CXTPTabControl& tab, UINT id) {
    if (!tab.GetSafeHwnd() && !tab.Create(WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, pane, this, id)) return;
    tab.SetPosition(xtpTabPositionTop);
    tab.EnableToolTips(TRUE);
    tab.DeleteAllItems();
  };
  createTab(m_wndLeftTab, IDC_VACATION_LEFT_TAB);
  // 5. The grid and its columns from the host.
  if (m_wndLeftTab.GetSafeHwnd() && !m_wndGrid.GetSafeHwnd() &&
      GfxSetupMyGridCtrl(&m_wndGrid, pane, &m_wndLeftTab, IDC_VACATION_GRID, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0) &&
      m_wndGrid.GetSafeHwnd())
    BuildGridColumns();
  // 6. The grid page, when the option word lets it be shown.
  if (m_wndGrid.GetSafeHwnd()) {
    if (m_dwWord2 & 1)
      m_wndLeftTab.InsertItem(m_wndLeftTab.GetItemCount(), u"Organization", m_wndGrid.GetSafeHwnd());
    else
      m_wndGrid.DestroyWindow();
  }
  // 7. The right tab control.
  createTab(m_wndRightTab, IDC_VACATION_RIGHT_TAB);
  // 8. Grid options: read-only, a row header, a header of two lines.
  if (m_wndGrid.GetSafeHwnd()) {
    m_wndGrid.AllowEdit(0);
    m_wndGrid.EnableRowHeader(TRUE, static_cast<DWORD>(-1), 30);
    CBCGPGridColumnsInfoEx& header = m_wndGrid.GetColumnsInfoEx();
    header.SetHeaderLineCount(2);
    CUIntArray first, second;
    for (UINT c : {0u, 1u, 2u}) first.Add(c);
    for (UINT c : {3u, 4u}) second.Add(c);
    header.AddHeaderItem(&first, 0, 1, u"1", HDF_CENTER);
    header.AddHeaderItem(&second, 0, 1, u"Vehicle Id", HDF_CENTER);
    header.SetColumnMultiLine(kMultiLineColumn, TRUE);
    m_wndGrid.AdjustLayout();
  }
  // 9. The chart page.
  if (m_wndRightTab.GetSafeHwnd() && !m_wndChart.GetSafeHwnd()) {
    CRect client;
    GetClientRect(&client);
    if (m_wndChart.Create(WS_CHILD | WS_VISIBLE, client, &m_wndRightTab, IDC_VACATION_CHART))
      m_wndRightTab.InsertItem(m_wndRightTab.GetItemCount(), u"Vacation Analyze by User", m_wndChart.GetSafeHwnd());
  }
  // 10. Everything shown and enabled; page 1 shown; the view to the front.
  for (CWnd* w : {static_cast<CWnd*>(&m_wndToolBar), static_cast<CWnd*>(&m_wndLeftTab),
                  static_cast<CWnd*>(&m_wndRightTab)}) {
    if (!w->GetSafeHwnd()) continue;
    w->ShowWindow(SW_SHOW);
    w->EnableWindow(TRUE);
  }
  m_nShownPage = 1;
  RecalcLayout();
  ::SetForegroundWindow(m_hWnd);
  // 11. The year box.
  FillYearCombo();
}

void CVocationManageView::BuildGridColumns() {
  const DWORD company = m_pLoginInfo ? m_pLoginInfo->com_idx : 0;
  const DWORD user = m_pLoginInfo ? m_pLoginInfo->user_idx : 0;
  VEXA_RESULT_PKT_NULL2(&m_resultPkt);
  long code = 0;
  if (GetDataFromDbByLanguage(company, user, u"gelphin", kColumnsEntry, GetCurLanguage(), &m_resultPkt, &code))
    m_wndGrid.InitReportColumns3(m_resultPkt.pBuf[VEXA_PKT_BUF_COL_CAPTIONS],
                                 m_resultPkt.pBuf[VEXA_PKT_BUF_COL_OPTIONS], m_resultPkt.pBuf[VEXA_PKT_BUF_COL_TYPES],
                                 m_resultPkt.pBuf[VEXA_PKT_BUF_COL_MODIFIERS],
                                 m_resultPkt.pBuf[VEXA_PKT_BUF_COL_WIDTHS], kDefaultWidth, 1, 1);
  VEXA_RESULT_PKT_FREE2(&m_resultPkt);
}

void CVocationManageView::FillYearCombo() {
  if (!m_pYearCombo) return;
  SYSTEMTIME now{};
  ::GetLocalTime(&now);
  m_pYearCombo->ResetContent();
  for (const CString& text : VacationYearTexts(now.wYear)) m_pYearCombo->AddString(text);
  m_pYearCombo->SetCurSel(0);
}

BOOL CVocationManageView::OnCreateControl(LPCREATECONTROLSTRUCT cs) {
  if (!cs) return FALSE;
  switch (cs->nID) {
    case ID_VACATION_YEAR:
    case ID_VACATION_SELECT_A:
    case ID_VACATION_SELECT_B: {
      CXTPControlComboBox* combo = GfxCreateXTPToolbarComboBox(100, nullptr, nullptr, xtpButtonAutomatic, FALSE);
      if (!combo) return FALSE;
      combo->SetID(static_cast<int>(cs->nID));
      (cs->nID == ID_VACATION_YEAR ? m_pYearCombo : cs->nID == ID_VACATION_SELECT_A ? m_pSelectCombo1
                                                                                  : m_pSelectCombo2) = combo;
      cs->pControl = combo;
      return TRUE;
    }
    case ID_VACATION_DATE_FROM:
    case ID_VACATION_DATE_TO: {
      CDateTimeCtrl* picker = cs->nID == ID_VACATION_DATE_FROM ? &m_dtFilterStart : &m_dtFilterEnd;
      if (picker->GetSafeHwnd()) return FALSE;
      // 1: the empty date (no date chosen).
      CXTPControlCustom* custom = GfxCreateXTPToolbarDateCtrl(cs->nID, picker, this, 100, 22, xtpButtonAutomatic,
                                                              GDT_NONE, FALSE);
      if (!custom) return FALSE;
      cs->pControl = custom;
      return TRUE;
    }
    default:
      return FALSE;  // the toolbar's ordinary control
  }
}

// ---- commands ----------------------------------------------------------------------------------------

int CVocationManageView::CommandEnabled(UINT id) const {
  switch (id) {
    case ID_VACATION_CMD_451:
    case ID_VACATION_SAVE:
      return m_pLoginInfo && IsUserLevelEditor2(m_pLoginInfo->level) ? 1 : 0;
    default:
      return -1;
  }
}

BOOL CVocationManageView::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case ID_VACATION_CMD_451:
    case ID_VACATION_SAVE:
    case ID_VACATION_CMD_481:
    case ID_VACATION_COPY:
      return TRUE;  // nothing to do in this view
    case ID_VACATION_PRINT:
      // No handler here: the view draws nothing to print, so the command is not taken as the view's print.
      return CWnd::OnCommand(wParam, lParam);
    default:
      return CDbBaseNormalView::OnCommand(wParam, lParam);
  }
}

BOOL CVocationManageView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
  if (header && header->idFrom == IDC_VACATION_GRID_NOTIFY) return TRUE;
  return CDbBaseNormalView::OnNotify(wParam, lParam, result);
}

void CVocationManageView::OnRunCommand(WPARAM command, LPARAM params) {
  if (params) {
    const auto* block = reinterpret_cast<const VexaRunCmdParams_s*>(params);
    SetCurBranchIdx(block->com_idx, block->branch_idx);
  }
  if (command == VACATION_RUN_CMD_FETCH1 || command == VACATION_RUN_CMD_FETCH2) {
    ShowWaitingWnd(u"Fetching data.", u"Please wait.....", 0, 0, 0, 0);
    HideWaitingWnd();
  }
}

void CVocationManageView::OnStateChanged(WPARAM command, LPARAM value) {
  if (command != VEXA_CMD_SET_LANGUAGE || value <= 0) return;
  SetCurLanguage(static_cast<int>(value));
  RefreshUITextByLanguageId(static_cast<int>(value));
}

LRESULT CVocationManageView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_XTP_CREATECONTROL:
      return OnCreateControl(reinterpret_cast<LPCREATECONTROLSTRUCT>(lParam));
    case WM_XTP_UPDATECMDUI: {
      CCmdUI* ui = reinterpret_cast<CCmdUI*>(lParam);
      const int enabled = ui ? CommandEnabled(ui->m_nID) : -1;
      if (enabled < 0) return FALSE;
      ui->Enable(enabled);
      return TRUE;
    }
    case WM_VEXA_RUN_CMD:
      OnRunCommand(wParam, lParam);
      return 0;
    case WM_VEXA_STATE_CHANGED:
      OnStateChanged(wParam, lParam);
      return 0;
    case WM_VEXA_INITIALIZED:
      return 0;
    default:
      break;
  }
  // A running splitter drag takes the mouse and key messages.
  switch (m_tracker.TrackMessage(message, wParam, lParam)) {
    case CXTPSplitterTracker::trackEnded:
      EndSplitterDrag(m_tracker.GetTrackerRect());
      return 0;
    case CXTPSplitterTracker::trackHandled:
      return 0;
    case CXTPSplitterTracker::trackNone:
      break;
  }
  return CDbBaseNormalView::WindowProc(message, wParam, lParam);
}

BOOL CVocationManageView::PreTranslateMessage(MSG* msg) { return CDbBaseNormalView::PreTranslateMessage(msg); }

// ---- size, paint, splitter -----------------------------------------------------------------------------

void CVocationManageView::RedrawGrid() {
  if (m_wndGrid.GetSafeHwnd()) m_wndGrid.RedrawWindow();
}

void CVocationManageView::OnSize(UINT type, int cx, int cy) {
  CDbBaseNormalView::OnSize(type, cx, cy);
  RecalcLayout();
  RedrawGrid();
}

int CVocationManageView::SplitterX() const {
  if (m_nTrackerPos >= 0) return m_nTrackerPos;
  CRect client;
  GetClientRect(&client);
  return client.Width() / 2;
}

void CVocationManageView::RecalcLayout() {
  if (!GetSafeHwnd() || !IsInitialized()) return;
  CRect client;
  GetClientRect(&client);
  if (client.IsRectEmpty()) return;
  int top = client.top;
  if (m_wndToolBar.GetSafeHwnd()) {
    m_wndToolBar.MoveWindow(client.left, client.top, client.Width(), kToolbarHeight, TRUE);
    top += kToolbarHeight;
  }
  // The bar is centred on the splitter position and kept inside the client area.
  int x = client.left + SplitterX();
  if (x < client.left + kTrackerWidth / 2) x = client.left + kTrackerWidth / 2;
  if (x > client.right - kTrackerWidth / 2) x = client.right - kTrackerWidth / 2;
  m_rcTracker = CRect(x - kTrackerWidth / 2, top, x + kTrackerWidth / 2, client.bottom);
  if (m_wndLeftTab.GetSafeHwnd())
    m_wndLeftTab.MoveWindow(client.left, top, m_rcTracker.left - client.left, client.bottom - top, TRUE);
  if (m_wndRightTab.GetSafeHwnd())
    m_wndRightTab.MoveWindow(m_rcTracker.right, top, client.right - m_rcTracker.right, client.bottom - top, TRUE);
}

void CVocationManageView::OnPaint() {
  PAINTSTRUCT ps{};
  HDC dc = ::BeginPaint(m_hWnd, &ps);
  if (m_nScene == 0 && !m_rcTracker.IsRectEmpty()) ::FillRect(dc, &m_rcTracker, ::GetSysColorBrush(COLOR_BTNSHADOW));
  ::EndPaint(m_hWnd, &ps);
}

BOOL CVocationManageView::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
  if (m_nScene == 0 && hitTest == HTCLIENT) {
    POINT pt{};
    ::GetCursorPos(&pt);
    ::ScreenToClient(m_hWnd, &pt);
    if (m_rcTracker.PtInRect(pt)) {
      ::SetCursor(m_hSplitCursor);
      return TRUE;
    }
  }
  return CDbBaseNormalView::OnSetCursor(wnd, hitTest, message);
}

void CVocationManageView::OnLButtonDown(UINT flags, CPoint point) {
  if (m_rcTracker.PtInRect(point)) BeginSplitterDrag(point);
  CDbBaseNormalView::OnLButtonDown(flags, point);
}

BOOL CVocationManageView::BeginSplitterDrag(CPoint point) {
  CRect client;
  GetClientRect(&client);
  CRect area = client;
  area.top += kToolbarHeight;
  const int x = m_rcTracker.left + kTrackerWidth / 2;
  CRect tracker(x - kTrackerWidth / 2, area.top, x + kTrackerWidth / 2, client.bottom);
  ClientToScreen(&area);
  ClientToScreen(&tracker);
  ClientToScreen(&point);
  m_rcTrackArea = area;
  return m_tracker.BeginTrack(this, area, tracker, point, TRUE);
}

void CVocationManageView::EndSplitterDrag(CRect tracker) {
  // The bar's middle, from the area's left edge; never left of the bar's left edge in client coordinates.
  int pos = tracker.left + tracker.Width() / 2 - m_rcTrackArea.left;
  CRect client = tracker;
  ScreenToClient(&client);
  if (pos < client.left) pos = client.left;
  m_nTrackerPos = pos;
  platform::AppProfile().WriteProfileInt(VACATION_PROFILE_SECTION, VACATION_PROFILE_TRACKER_POS, m_nTrackerPos);
  RecalcLayout();
  RedrawGrid();
  Invalidate();
}

void CVocationManageView::OnDropFiles(HDROP drop) {
  // The names are read; nothing is imported in this view.
  int workbook = -1;
  ReadDroppedFileNames(drop, &workbook);
  ::DragFinish(drop);
}

// ---- closing -------------------------------------------------------------------------------------------

void CVocationManageView::OnDestroy() {
  if (m_tracker.IsTracking()) m_tracker.EndTrack(TRUE);
  SaveSettings();
  CDbBaseNormalView::OnDestroy();
}

BOOL CVocationManageView::DestroyWindow() {
  VEXA_RESULT_PKT_FREE2(&m_resultPkt);
  return CDbBaseNormalView::DestroyWindow();
}

}  // namespace gelphin
