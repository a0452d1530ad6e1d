// Gelphin's attendance view (module 2): creation, layout, splitter, profile and the host's requests.
#include "attend_view.h"

#include <algorithm>
#include <string>

#include "business_constraints.h"
#include "platform/base/oledatetime.h"
#include "platform/base/systime.h"
#include "platform/sys/profile.h"
#include "platform/sys/resources.h"
#include "platform/ui/shell.h"
#include "platform/ui/loadimage.h"
#include "report_setup.h"
#include "toolbar_helpers.h"
#include "vexa_codes.h"
#include "vexa_frame.h"
#include "vexa_result_pkt.h"

namespace gelphin {

namespace {

// Column texts of the three lists: client and project rows carry 32 cells
// (attend_records.h), attendance rows 38 (the days 1 to 31 from cell 7).
constexpr char16_t kClientColumns[] =
    u":$#8,IDX:?30,com:?30,사용:30,형태:C60,사업자번호:90,고객명:100,설명:100,사용:25,계좌:60,고용형태:C40,상태:C55,"
    u"진행률:s40,PM:?0,PM:60,MEM:?0,MEMBERS:60,계약일:C80,시작일:C80,종료 기한:C80,남은날:#>50,실제종료일:C80,"
    u"지체일수:#>60,권장가격:>60,할인금액:>60,합계:#>60,부가세:>60,합계+부가세:#>60,계약금:>60,중도금:>60,잔금:>60,"
    u"금액단위:>60";
constexpr char16_t kProjectColumns[] =
    u":$#8,IDX:?30,com:?30,사용:30,형태:C60,프로젝트ID:?90,프로젝트명:100,설명:100,사용:25,계좌:60,고용형태:C40,"
    u"상태:C55,진행률:s40,PM:?0,PM:60,MEM:?0,MEMBERS:60,계약일:C80,시작일:C80,종료 기한:C80,남은날:#>50,"
    u"실제종료일:C80,지체일수:#>60,권장가격:>60,할인금액:>60,합계:#>60,부가세:>60,합계+부가세:#>60,계약금:>60,"
    u"중도금:>60,잔금:>60,금액단위:>60";
constexpr char16_t kAttendColumns[] =
    u":$#8,IDX:?30,co:?30,br:?,년:-50,월:-40,이름:-60,1:c30,2:c30,3:c30,4:c30,5:c30,6:c30,7:c30,8:c30,9:c30,"
    u"10:c30,11:c30,12:c30,13:c30,14:c30,15:c30,16:c30,17:c30,18:c30,19:c30,20:c30,21:c30,22:c30,23:c30,24:c30,"
    u"25:c30,26:c30,27:c30,28:c30,29:c30,30:c30,31:c30";

constexpr int kDefaultColumnWidth = 80;
constexpr int kClientFrozenAtSetup = 4;
constexpr int kAttendFrozenAtSetup = 6;
constexpr int kFrozenColumns = 4;
constexpr int kFirstDayColumn = 7;
constexpr int kLastDayIndex = 38;  // the set-up loop's end; index 38 has no column
constexpr DWORD kDragFlags = xtpReportAllowDrop | xtpReportAllowDrag;  // 7
constexpr int kYearsBack = 3;
constexpr int kControlWidth = 100;
constexpr int kDateHeight = 22;
constexpr int kTrackerHalf = 3;

constexpr char16_t kClientDragFormat[] = u"LeftReportDialog";
constexpr char16_t kAttendDragFormat[] = u"Users_ReportDialog";
constexpr char16_t kKeyTrackerPos[] = u"TrackerPos";
constexpr char16_t kKeyShowOnlyDepth1[] = u"ShowOnlyDepth1";
constexpr char16_t kKeyScene[] = u"lastScene";

bool InsideInclusive(const CRect& r, CPoint p) {
  return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}

void MoveShown(CWnd& wnd, const CRect& r) {
  if (!wnd.GetSafeHwnd()) return;
  wnd.MoveWindow(r.left, r.top, r.Width(), r.Height(), TRUE);
  wnd.ShowWindow(SW_SHOW);
}

void Hide(CWnd& wnd) {
  if (wnd.GetSafeHwnd()) wnd.ShowWindow(SW_HIDE);
}

CXTPReportRecordItemEditOptions* ColumnOptions(CMyReportCtrl& report, int index) {
  CXTPReportColumn* column = report.GetColumns()->Find(index);
  return column ? column->GetEditOptions() : nullptr;
}

void SetUpTab(CXTPTabControl& tab) {
  tab.SetPosition(xtpTabPositionTop);
  tab.EnableToolTips(TRUE);
  // The lists' notifications go on to the view, which owns them.
  tab.SetForwardPageMessages(TRUE);
}

}  // namespace

IMPLEMENT_DYNCREATE(CAttendanceManageView, CDbBaseNormalView)

CAttendanceManageView::CAttendanceManageView() {
  CAttendanceLists::m_wndClientReport = &m_wndClientReport;
  CAttendanceLists::m_wndProjectReport = &m_wndProjectReport;
  CAttendanceLists::m_wndAttendReport = &m_wndAttendReport;
  CAttendanceLists::m_wndAttendReport2 = &m_wndAttendReport2;
  m_crNewRecord = kAttendBlue;
  m_nTrackerPos = -1;
  m_hSplitCursor = ::LoadCursor(nullptr, IDC_SIZEWE);
  VEXA_RESULT_PKT_NULL2(&m_resultPkt);
}

CAttendanceManageView::~CAttendanceManageView() { VEXA_RESULT_PKT_FREE2(&m_resultPkt); }

BOOL CAttendanceManageView::IsUserLevelEditor() const { return CDbViewBase::IsUserLevelEditor(FALSE); }

// ---- creation

BOOL CAttendanceManageView::PreCreateWindow(CREATESTRUCT& cs) {
  if (!CDbBaseNormalView::PreCreateWindow(cs)) return FALSE;
  const HINSTANCE module = vexa_frame::Instance();
  WNDCLASS wc{};
  if (!::GetClassInfo(module, kAttendViewClassName, &wc)) {
    wc = WNDCLASS{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &::DefWindowProc;
    wc.hInstance = module;
    wc.lpszClassName = kAttendViewClassName;
    if (!::RegisterClass(&wc)) return FALSE;
  }
  cs.lpszClass = kAttendViewClassName;
  return TRUE;
}

int CAttendanceManageView::OnCreate(LPCREATESTRUCT cs) {
  if (CDbBaseNormalView::OnCreate(cs) == -1) return -1;
  platform::ScopedResourceHandle resources(vexa_frame::Instance());
  CRect client;
  GetClientRect(&client);

  if (m_wndToolBar.CreateToolBar(kAttendToolBarStyle, this, XTP_IDW_TOOLBAR))
    m_wndToolBar.LoadToolBar(kAttendToolBarResource, TRUE);

  if (m_imageList.Create(16, 16, ILC_COLOR24 | ILC_MASK, 0, 1)) {
    if (HBITMAP strip = ::LoadBitmap(AfxFindResourceHandle(MAKEINTRESOURCE(kAttendImagesBitmap), RT_BITMAP),
                                     MAKEINTRESOURCE(kAttendImagesBitmap))) {
      XTPImageListAddStrip(m_imageList, strip, 16, RGB(255, 0, 255));
      ::DeleteObject(strip);
    }
  }

  const DWORD tabStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  if (m_wndLeftTab.Create(tabStyle, CRect(0, 0, 0, 0), this, kAttendLeftTabId)) SetUpTab(m_wndLeftTab);
  if (m_wndRightTab.Create(tabStyle, CRect(0, 0, 0, 0), this, kAttendRightTabId)) SetUpTab(m_wndRightTab);

  const bool left = m_wndLeftTab.GetSafeHwnd() != nullptr;
  const bool right = m_wndRightTab.GetSafeHwnd() != nullptr;
  if (left && GfxInitReportCtrl2(&m_wndClientReport, client, &m_wndLeftTab, kAttendClientReportId, WS_BORDER, 1, 1, 1,
                                 1, 0, 0, -1, -1, kClientFrozenAtSetup, kClientColumns, kDefaultColumnWidth, u',', 1,
                                 0, 1) &&
      m_wndClientReport.GetSafeHwnd()) {
    if (auto* options = ColumnOptions(m_wndClientReport, kClientType))
      GfxFillOrganizeTypeConstraints(options, 0, 1, 1);
    if (auto* options = ColumnOptions(m_wndClientReport, kClientStatus)) GfxFillTaskStatusConstraints(options, 1, 1);
    m_wndClientReport.EnableDragDrop(kClientDragFormat, kDragFlags, xtpReportDropBetween);
    m_wndClientReport.SetFreezeColumnsCount(kFrozenColumns);
    m_wndClientReport.AllowEdit(TRUE);
  }
  if (left && GfxInitReportCtrl2(&m_wndProjectReport, client, &m_wndLeftTab, kAttendProjectReportId, WS_BORDER, 1, 1,
                                 1, 1, 0, 0, -1, -1, kClientFrozenAtSetup, kProjectColumns, kDefaultColumnWidth, u',',
                                 1, 0, 1) &&
      m_wndProjectReport.GetSafeHwnd()) {
    if (auto* options = ColumnOptions(m_wndProjectReport, kClientType))
      GfxFillProjectTypeConstraints(options, 0, 1, 1);
  }
  if (left) {
    if (m_wndClientReport.GetSafeHwnd())
      m_wndLeftTab.InsertItem(0, u"Organization", m_wndClientReport.GetSafeHwnd());
    if (m_wndProjectReport.GetSafeHwnd())
      m_wndLeftTab.InsertItem(1, u"Lectures", m_wndProjectReport.GetSafeHwnd());
    m_wndLeftTab.SetCurSel(1);
  }

  if (right && GfxInitReportCtrl2(&m_wndAttendReport, client, &m_wndRightTab, kAttendSheetReportId, WS_BORDER, 1, 1,
                                  0, 1, 0, 0, -1, -1, kAttendFrozenAtSetup, kAttendColumns, kDefaultColumnWidth, u',',
                                  1, 0, 1) &&
      m_wndAttendReport.GetSafeHwnd()) {
    for (int index = kFirstDayColumn; index <= kLastDayIndex; ++index)
      if (auto* options = ColumnOptions(m_wndAttendReport, index)) GfxUserAttendanceTypeConstraints(options, 1, 1);
    m_wndAttendReport.EnableDragDrop(kAttendDragFormat, kDragFlags, xtpReportDropBetween);
    m_wndAttendReport.SetFreezeColumnsCount(kFrozenColumns);
    m_wndRightTab.InsertItem(0, u"Attendance", m_wndAttendReport.GetSafeHwnd());
  }

  LoadSettings();
  return 0;
}

BOOL CAttendanceManageView::OnCreateControl(LPCREATECONTROLSTRUCT cs) {
  if (!cs) return FALSE;
  CXTPControl* control = nullptr;
  switch (cs->nID) {
    case kAttendYearComboId:
    case kAttendMonthComboId:
    case kAttendToolComboId: {
      CXTPControlComboBox* combo = GfxCreateXTPToolbarComboBox(kControlWidth, nullptr, nullptr, xtpButtonIcon, FALSE);
      if (cs->nID == kAttendYearComboId) m_pYearCombo = combo;
      else if (cs->nID == kAttendMonthComboId) m_pMonthCombo = combo;
      else m_pToolCombo = combo;
      control = combo;
      break;
    }
    case kAttendDateToId:
    case kAttendDateFromId: {
      CDateTimeCtrl& date = cs->nID == kAttendDateToId ? m_wndDateTo : m_wndDateFrom;
      // Check state 1: the picker shows no date.
      control = GfxCreateXTPToolbarDateCtrl(cs->nID, &date, this, kControlWidth, kDateHeight, xtpButtonIcon, 1, FALSE);
      break;
    }
    default:
      return FALSE;
  }
  if (!control) return FALSE;
  cs->pControl = control;
  return TRUE;
}

void CAttendanceManageView::OnInitialUpdate() {
  CDbBaseNormalView::OnInitialUpdate();
  GetLocalTime(&m_stTo);
  m_stFrom = m_stTo;
  m_stFrom.wDay = 1;
  if (IsInitialized()) return;
  SetInitialized(TRUE);
  if (SharedWnds_s* shared = GetSharedWnds()) {
    CDbViewBase::m_pLoginInfo = shared->user;
    CAttendanceLists::m_pLoginInfo = shared->user;
    m_pAppSetting = shared->config_data;
  }
  // The project list takes in-place edits from editors only, as the other
  // two lists do (their edit requests are refused to others); the server
  // still decides what it accepts.
  if (m_wndProjectReport.GetSafeHwnd()) m_wndProjectReport.AllowEdit(IsUserLevelEditor());
  GetLocalTime(&m_stTo);
  m_stFrom = m_stTo;
  m_nYear = m_stTo.wYear;
  m_nMonth = m_stTo.wMonth;
  const COleDateTime from = COleDateTime(m_stTo) - COleDateTimeSpan(30, 0, 0, 0);
  from.GetAsSystemTime(m_stFrom);
  m_stFrom.wMilliseconds = m_stTo.wMilliseconds;
  if (m_pYearCombo) {
    m_pYearCombo->ResetContent();
    for (int year = m_nYear - kYearsBack; year <= m_nYear; ++year) {
      CString text;
      text.Format(u"%d 년", year);
      GfxXTPComboBoxAddTextValue(m_pYearCombo, text, static_cast<DWORD_PTR>(year), m_nYear);
    }
  }
  if (m_pMonthCombo) {
    m_pMonthCombo->ResetContent();
    for (int month = 1; month <= 12; ++month) {
      CString text;
      text.Format(u"%d 월", month);
      GfxXTPComboBoxAddTextValue(m_pMonthCombo, text, static_cast<DWORD_PTR>(month), m_nMonth);
    }
  }
}

// ---- layout

void CAttendanceManageView::RecalcLayout() {
  if (!GetSafeHwnd()) return;
  CRect rc;
  GetClientRect(&rc);
  const int hScroll = ::GetScrollPos(m_hWnd, SB_HORZ);
  const int vScroll = ::GetScrollPos(m_hWnd, SB_VERT);
  if (hScroll > 0) rc.left -= hScroll;
  if (vScroll > 0) rc.top -= vScroll;
  if (!m_wndToolBar.GetSafeHwnd()) return;
  m_wndToolBar.CalcDynamicLayout(rc.Width(), 0);
  m_wndToolBar.MoveWindow(rc.left, rc.top, rc.Width(), kAttendToolbarHeight, TRUE);
  if (!m_wndLeftTab.GetSafeHwnd() && !m_wndAttendReport.GetSafeHwnd()) return;

  CRect panes = rc;
  panes.top += kAttendToolbarHeight;
  if (panes.bottom < panes.top) panes.bottom = panes.top;
  switch (m_nScene) {
    case 0: {
      if (m_nTrackerPos < 0) m_nTrackerPos = rc.Width() / 2;
      const int x = panes.left + m_nTrackerPos;
      m_rcSplitter = CRect(x, panes.top, x + kAttendSplitterWidth, panes.bottom);
      MoveShown(m_wndLeftTab, CRect(panes.left, panes.top, x, panes.bottom));
      MoveShown(m_wndRightTab, CRect(x + kAttendSplitterWidth, panes.top, std::max(panes.right, x + kAttendSplitterWidth),
                                     panes.bottom));
      break;
    }
    case 1:
      MoveShown(m_wndLeftTab, panes);
      Hide(m_wndRightTab);
      break;
    case 2:
      Hide(m_wndLeftTab);
      Hide(m_wndRightTab);
      break;
    default:
      Hide(m_wndLeftTab);
      MoveShown(m_wndRightTab, panes);
      break;
  }
}

void CAttendanceManageView::OnSize(UINT type, int cx, int cy) {
  CDbBaseNormalView::OnSize(type, cx, cy);
  if (GetSafeHwnd()) RecalcLayout();
}

void CAttendanceManageView::OnPaint() {
  PAINTSTRUCT ps{};
  HDC dc = ::BeginPaint(m_hWnd, &ps);
  if (dc && m_nScene == 0) ::FillRect(dc, &m_rcSplitter, ::GetSysColorBrush(COLOR_BTNFACE));
  ::EndPaint(m_hWnd, &ps);
}

BOOL CAttendanceManageView::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
  if (hitTest == HTCLIENT && m_nScene == 0) {
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    if (m_tracker.IsTracking() || InsideInclusive(m_rcSplitter, point)) {
      ::SetCursor(m_hSplitCursor);
      return TRUE;
    }
  }
  return CDbBaseNormalView::OnSetCursor(wnd, hitTest, message);
}

// The splitter drag: a press on the bar (edges included) in scene 0 runs the
// toolkit's tracker over the client area under the toolbar; the completed
// drag sets the new position.
void CAttendanceManageView::OnLButtonDown(UINT flags, CPoint point) {
  if (m_nScene == 0 && InsideInclusive(m_rcSplitter, point)) {
    CRect area;
    GetClientRect(&area);
    area.top += kAttendToolbarHeight;
    CRect tracker(m_nTrackerPos - kTrackerHalf, area.top, m_nTrackerPos + kTrackerHalf, area.bottom);
    CPoint pressed = point;
    ClientToScreen(&area);
    ClientToScreen(&tracker);
    ClientToScreen(&pressed);
    if (m_tracker.BeginTrack(this, area, tracker, pressed, TRUE)) m_rcTrackArea = area;
  }
  CDbBaseNormalView::OnLButtonDown(flags, point);
}

BOOL CAttendanceManageView::OnSplitterMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  const CXTPSplitterTracker::TrackStep step = m_tracker.TrackMessage(message, wParam, lParam);
  if (step == CXTPSplitterTracker::trackEnded) {
    // The tracker's centre from the area's left edge, never left of its left edge in client coordinates.
    const CRect tracker = m_tracker.GetTrackerRect();
    CRect client = tracker;
    ScreenToClient(&client);
    m_nTrackerPos = std::max(static_cast<int>(tracker.left + tracker.Width() / 2 - m_rcTrackArea.left),
                             static_cast<int>(client.left));
    platform::AppProfile().WriteProfileInt(kAttendSettingsSection, kKeyTrackerPos, m_nTrackerPos);
    RecalcLayout();
    Invalidate(TRUE);
  }
  return step != CXTPSplitterTracker::trackNone;
}

// ---- profile

void CAttendanceManageView::LoadSettings() {
  auto& profile = platform::AppProfile();
  m_nTrackerPos = static_cast<int>(profile.GetProfileInt(kAttendSettingsSection, kKeyTrackerPos, m_nTrackerPos));
  m_bShowOnlyDepth1 =
      static_cast<int>(profile.GetProfileInt(kAttendSettingsSection, kKeyShowOnlyDepth1, m_bShowOnlyDepth1));
  m_nScene = static_cast<int>(profile.GetProfileInt(kAttendSettingsSection, kKeyScene, m_nScene));
}

void CAttendanceManageView::SaveSettings() {
  auto& profile = platform::AppProfile();
  profile.WriteProfileInt(kAttendSettingsSection, kKeyTrackerPos, m_nTrackerPos);
  profile.WriteProfileInt(kAttendSettingsSection, kKeyShowOnlyDepth1, m_bShowOnlyDepth1);
  profile.WriteProfileInt(kAttendSettingsSection, kKeyScene, m_nScene);
}

void CAttendanceManageView::OnDestroy() {
  SaveSettings();
  CDbBaseNormalView::OnDestroy();
}

// ---- messages of the host and the toolbar

LRESULT CAttendanceManageView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_XTP_CREATECONTROL:
      return OnCreateControl(reinterpret_cast<LPCREATECONTROLSTRUCT>(lParam));
    case WM_XTP_UPDATECMDUI:
      if (lParam && OnUpdateCommand(reinterpret_cast<CCmdUI*>(lParam))) return TRUE;
      break;
    case WM_VEXA_INITIALIZED:
      return OnCurWndInitialized(wParam, lParam);
    case WM_VEXA_RUN_CMD:
      return OnCurWndRunCmd(wParam, lParam);
    default:
      if (OnSplitterMessage(message, wParam, lParam)) return 0;
      break;
  }
  return CDbBaseNormalView::WindowProc(message, wParam, lParam);
}

LRESULT CAttendanceManageView::OnCurWndInitialized(WPARAM, LPARAM) {
  if (IsInitialized()) {
    const DWORD user = CAttendanceLists::m_pLoginInfo ? CAttendanceLists::m_pLoginInfo->user_idx : 0;
    FetchAllFromServer(GetCurComIdx(), GetCurBranchIdx(), 0, user, 0, &m_stFrom, &m_stTo, TRUE);
  }
  return 0;
}

LRESULT CAttendanceManageView::OnCurWndRunCmd(WPARAM wParam, LPARAM lParam) {
  const auto* block = reinterpret_cast<const VexaRunCmdParams_s*>(lParam);
  if (!block) return 0;
  SetCurBranchIdx(block->com_idx, block->branch_idx);
  switch (static_cast<int>(wParam)) {
    case kAttendRunSave:
      SaveModifiedItems(block->com_idx);
      break;
    case kAttendRunFetch:
    case kAttendRunFetch2: {
      // The list requests carry the login record's project, so the block's
      // project code (VexaRunCmdProjectCode) is not needed by the fetch.
      ShowWaitingWnd(u"Fetching data.", u"Please wait.....", -1, 100, 0, -1);
      FetchAllFromServer(block->com_idx, block->branch_idx, 0, block->user_idx, 0, &m_stFrom, &m_stTo, TRUE);
      HideWaitingWnd();
      break;
    }
    default:
      break;
  }
  return 0;
}

// ---- the host's requests

int CAttendanceManageView::RefreshWindow(int scene, int, SYSTEMTIME*, SYSTEMTIME*, LPCTSTR, void*, TCHAR, BYTE) {
  m_nScene = scene;
  RecalcLayout();
  if (GetSafeHwnd()) Invalidate(TRUE);
  return 1;
}

int CAttendanceManageView::OnReceivedMsgFromManager(int, UINT, WPARAM, LPARAM, void*) { return 0; }
int CAttendanceManageView::OnReqSetZoom(int zoom) { return m_nZoom = zoom; }
int CAttendanceManageView::OnReqGetZoom() { return m_nZoom; }

int CAttendanceManageView::OnReqShowWindow(int showMode, DWORD, void* params, BYTE) {
  if (!GetSafeHwnd()) return 1;
  UpdateWindow();
  ShowWindow(showMode);
  if (showMode == VEXA_SHOW_FULL_SCREEN && params && m_wndClientReport.GetSafeHwnd()) {
    ::SetParent(m_wndClientReport.GetSafeHwnd(), static_cast<CWnd*>(params)->GetSafeHwnd());
    SendFullScreenNotificationToMainFrame(&m_wndClientReport, 33);
    m_nShowMode = VEXA_SHOW_FULL_SCREEN;
  }
  return 1;
}

}  // namespace gelphin
