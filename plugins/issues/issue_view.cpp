// The issue list view: construction, creation, the first initial update, the
// toolbar's controls, the host's requests and the window's end.
#include "issue_view.h"

#include <cstring>
#include <string>

#include "app_run_setting.h"
#include "data_edit_dlg.h"
#include "issue_gantt_view.h"
#include "member_records.h"
#include "platform/sys/profile.h"
#include "platform/sys/resources.h"
#include "platform/ui/shell.h"
#include "platform/ui/window.h"
#include "report_setup.h"
#include "str_value_maps.h"
#include "toolbar_helpers.h"
#include "vexa_codes.h"
#include "vexa_frame.h"

namespace olvesk {

namespace {

constexpr DWORD kToolbarStyle = 0x50402810;
constexpr int kDefaultColumnWidth = 80;
constexpr int kInitialWidth = 208;
constexpr int kInitialHeight = 154;
constexpr DWORD kDragFlags = 7;
constexpr int kKeywordChars = 512;

void SetUpTab(CXTPTabControl& tab) {
  tab.EnableToolTips(TRUE);
  tab.SetPosition(xtpTabPositionTop);
  // The lists on its pages notify the view.
  tab.SetForwardPageMessages(TRUE);
}

std::u16string Widen(const char* text) { return std::u16string(text, text + std::strlen(text)); }

}  // namespace

IMPLEMENT_DYNCREATE(CIssueListView, CDbBaseNormalView)

CIssueListView::CIssueListView() {
  m_hSplitCursor = ::LoadCursor(nullptr, IDC_SIZEWE);
  VEXA_RESULT_PKT_NULL2(&m_resultPkt);
  m_pEditDlg = new CDataEditDlg(this, 0);
}

CIssueListView::~CIssueListView() {
  GfxFreeUserScoresMapList(&m_mapMemberScores);
  GfxFreeStringMapList(&m_mapMembers);
  GfxFreeStringMapList(&m_mapProjects);
  GfxGroupListClear(&m_mapGroups);
  VEXA_RESULT_PKT_FREE2(&m_resultPkt);
  delete m_pEditDlg;
}

// ---- creation ---------------------------------------------------------------------------------------

BOOL CIssueListView::PreCreateWindow(CREATESTRUCT& cs) {
  if (!CDbBaseNormalView::PreCreateWindow(cs)) return FALSE;
  const HINSTANCE module = vexa_frame::Instance();
  WNDCLASS wc{};
  if (!::GetClassInfo(module, kViewClassName, &wc)) {
    wc = WNDCLASS{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &::DefWindowProc;
    wc.hInstance = module;
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = kViewClassName;
    if (!::RegisterClass(&wc)) return FALSE;
  }
  cs.lpszClass = kViewClassName;
  return TRUE;
}

int CIssueListView::OnCreate(LPCREATESTRUCT cs) {
  if (CDbBaseNormalView::OnCreate(cs) == -1) return -1;
  platform::ApplicationProfile& profile = platform::AppProfile();
  m_nTrackerPos = static_cast<int>(profile.GetProfileInt(kSettingsSection, kTrackerKey, m_nTrackerPos));
  m_nScene = static_cast<int>(profile.GetProfileInt(kSettingsSection, kSceneKey, m_nScene));
  return 0;
}

CString CIssueListView::Keyword(const char16_t* key, const char16_t* english, const char16_t* korean) {
  TCHAR text[kKeywordChars] = {};
  long code = 0;
  if (GetKeywordFromDbByLanguage(key, english, korean ? korean : u"", kKeywordChars, m_nCurLanguage, text, &code,
                                 nullptr) &&
      text[0])
    return CString(text);
  return CString(english ? english : u"");
}

BOOL CIssueListView::SetUpList(CMyReportCtrl& list, CWnd& parent, UINT id, int set, const char* format) {
  if (!parent.GetSafeHwnd()) return FALSE;
  const int company = m_pLogin ? static_cast<int>(m_pLogin->com_idx) : 0;
  if (!GfxInitReportCtrlByDb2(&list, nullptr, company, kModuleKey, set, nullptr, nullptr, 0, 0, kInitialWidth,
                              kInitialHeight, &parent, id, 0, 1, 1, 1, 1, 0, 0, -1, -1, 0, m_nCurLanguage,
                              kDefaultColumnWidth, 1, 0) ||
      !list.GetSafeHwnd())
    return FALSE;
  VEXA_RESULT_PKT_NULL2(&m_resultPkt);
  long code = 0;
  const DWORD user = m_pLogin ? m_pLogin->user_idx : 0;
  if (GetDataFromDbByLanguage(static_cast<DWORD>(company), user, kModuleKey, set, m_nCurLanguage, &m_resultPkt, &code))
    list.InitReportColumns3(m_resultPkt.pBuf[VEXA_PKT_BUF_COL_CAPTIONS], m_resultPkt.pBuf[VEXA_PKT_BUF_COL_OPTIONS],
                            m_resultPkt.pBuf[VEXA_PKT_BUF_COL_TYPES], m_resultPkt.pBuf[VEXA_PKT_BUF_COL_MODIFIERS],
                            m_resultPkt.pBuf[VEXA_PKT_BUF_COL_WIDTHS], kDefaultColumnWidth, 1, 1);
  VEXA_RESULT_PKT_FREE2(&m_resultPkt);
  list.EnableDragDrop(Widen(format).c_str(), kDragFlags, 1);
  return TRUE;
}

void CIssueListView::OnInitialUpdate() {
  CDbBaseNormalView::OnInitialUpdate();
  if (m_dwStateFlags & VEXA_VIEW_STATE_INITIALIZED) return;
  m_dwStateFlags |= VEXA_VIEW_STATE_INITIALIZED;
  platform::ScopedResourceHandle resources(vexa_frame::Instance());

  // The shared records and the issue database.
  if (SharedWnds_s* shared = GetSharedWnds()) {
    m_pLogin = shared->user;
    m_pAppSettings = shared->config_data;
  }
  m_pIssueDb = m_pDb;
  if (m_pAppSettings) m_nCurLanguage = m_pAppSettings->language_type;

  // The toolbar.
  if (m_wndToolBar.CreateToolBar(kToolbarStyle, this, kToolBarId)) m_wndToolBar.LoadToolBar(kToolBarResource, TRUE);

  // The left pane: the project list.
  if (m_wndLeftTab.Create(WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, CRect(0, 0, kInitialWidth, kInitialHeight),
                          this, kLeftTabId)) {
    SetUpTab(m_wndLeftTab);
    if (SetUpList(m_wndProjects, m_wndLeftTab, kProjectListId, kProjectColumnSet, kProjectDragFormat)) {
      if (m_dwTabFlags & kTabProjectList)
        m_wndLeftTab.InsertItem(0, Keyword(u"project.list", u"Project List", u"프로젝트 목록").GetString(),
                                m_wndProjects.GetSafeHwnd(), -1);
      else
        m_wndProjects.ShowWindow(SW_HIDE);
    }
  }

  // The right pane: the issue list, the chart, the schedule and the summary list.
  if (m_wndRightTab.Create(WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, CRect(0, 0, kInitialWidth, kInitialHeight),
                           this, kRightTabId)) {
    SetUpTab(m_wndRightTab);
    if (SetUpList(m_wndIssues, m_wndRightTab, kIssueListId, kIssueColumnSet, kIssueDragFormat)) {
      if (m_dwTabFlags & kTabIssueList)
        m_wndRightTab.InsertItem(0, Keyword(u"issue.list", u"Issue List", u"이슈 목록").GetString(),
                                 m_wndIssues.GetSafeHwnd(), -1);
      else
        m_wndIssues.ShowWindow(SW_HIDE);
    }
    if (SetUpList(m_wndSummary, m_wndRightTab, kSummaryListId, kSummaryColumnSet, kSummaryDragFormat)) {
      if (m_dwTabFlags & kTabSummaryList)
        m_wndRightTab.InsertItem(
            1, Keyword(u"issue.analyze.by.user", u"Issue Analyze by User", u"담당자별 이슈").GetString(),
            m_wndSummary.GetSafeHwnd(), -1);
      else
        m_wndSummary.ShowWindow(SW_HIDE);
    }
    m_menuContext.LoadMenu(kContextMenu);
    if (m_wndChart.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, kInitialWidth, kInitialHeight), &m_wndRightTab,
                          kChartId)) {
      SetUpUserIssueChart();
      m_wndRightTab.InsertItem(1, Keyword(u"issue.list.by.user", u"Issues by User", u"담당자별 이슈").GetString(),
                               m_wndChart.GetSafeHwnd(), -1);
    }
    CRect client;
    GetClientRect(&client);
    m_pSchedule = dynamic_cast<CIssueGanttView*>(GfxCreateEmbededView(nullptr, RUNTIME_CLASS(CIssueGanttView), client,
                                                                      &m_wndRightTab, kScheduleViewId,
                                                                      WS_CHILD | WS_VISIBLE, nullptr));
    if (m_pSchedule) {
      m_pSchedule->m_pOwnerWnd = this;
      m_wndRightTab.InsertItem(2, Keyword(u"schedule", u"Schedule", u"스케줄").GetString(), m_pSchedule->GetSafeHwnd(),
                               -1);
    }
  }

  for (CWnd* wnd :
       {static_cast<CWnd*>(&m_wndToolBar), static_cast<CWnd*>(&m_wndLeftTab), static_cast<CWnd*>(&m_wndRightTab)})
    if (wnd->GetSafeHwnd()) wnd->ShowWindow(SW_SHOW);
  LayoutPanes();
}

BOOL CIssueListView::OnCreateControl(LPCREATECONTROLSTRUCT) { return FALSE; }

void CIssueListView::OnDestroy() {
  platform::ApplicationProfile& profile = platform::AppProfile();
  profile.WriteProfileInt(kSettingsSection, kTrackerKey, m_nTrackerPos);
  profile.WriteProfileInt(kSettingsSection, kSceneKey, m_nScene);
  CDbBaseNormalView::OnDestroy();
}

void CIssueListView::OnWindowPosChanged(WINDOWPOS* pos) {
  CDbBaseNormalView::OnWindowPosChanged(pos);
  if (pos && (pos->flags & SWP_SHOWWINDOW) && !m_bShownOnce) {
    m_bShownOnce = TRUE;
    FetchRedmineProjects();
  }
}

LRESULT CIssueListView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_XTP_CREATECONTROL:
      return OnCreateControl(reinterpret_cast<LPCREATECONTROLSTRUCT>(lParam));
    case WM_XTP_UPDATECMDUI:
      if (lParam) OnUpdateViewCommand(static_cast<UINT>(wParam), reinterpret_cast<CCmdUI*>(lParam));
      break;
    case WM_VEXA_INITIALIZED:
      return 0;
    case WM_VEXA_RUN_CMD:
      return OnVexaRunCmd(wParam, lParam);
    case WM_VEXA_STATE_CHANGED:
      return OnVexaStateChanged(wParam, lParam);
    default:
      if (OnSplitterMessage(message, wParam, lParam)) return 0;
      break;
  }
  return CDbBaseNormalView::WindowProc(message, wParam, lParam);
}

BOOL CIssueListView::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (OnViewCommand(LOWORD(wParam))) return TRUE;
  return CDbBaseNormalView::OnCommand(wParam, lParam);
}

BOOL CIssueListView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* nm = reinterpret_cast<NMHDR*>(lParam);
  if (!nm) return CDbBaseNormalView::OnNotify(wParam, lParam, result);
  const UINT id = static_cast<UINT>(nm->idFrom);
  if (nm->code == CBN_XTP_EXECUTE && id == kProjectTypeComboId) {
    OnProjectTypeChosen();
    if (result) *result = 0;
    return TRUE;
  }
  if ((id == kProjectListId || id == kIssueListId || id == kSummaryListId) && OnListNotify(id, nm, result)) return TRUE;
  return CDbBaseNormalView::OnNotify(wParam, lParam, result);
}

LRESULT CIssueListView::OnVexaRunCmd(WPARAM, LPARAM) { return 0; }
LRESULT CIssueListView::OnVexaStateChanged(WPARAM, LPARAM) { return 0; }

void CIssueListView::RefreshWithConfirm() { FetchRedmineProjects(); }
void CIssueListView::CopyIssuesToClipboard() {}
void CIssueListView::ShowSettings() {}
int CIssueListView::RefreshUITextByLanguageId(int) { return 0; }
int CIssueListView::RefreshWindow(int scene, int, SYSTEMTIME*, SYSTEMTIME*, LPCTSTR, void*, TCHAR, BYTE) {
  m_nScene = scene;
  LayoutPanes();
  return 1;
}
int CIssueListView::OnReceivedMsgFromManager(int, UINT, WPARAM, LPARAM, void*) { return 0; }
int CIssueListView::OnReqSetZoom(int zoom) {
  m_nZoom = zoom;
  return zoom;
}
int CIssueListView::OnReqGetZoom() { return m_nZoom; }
int CIssueListView::OnReqShowWindow(int showMode, DWORD, void*, BYTE) {
  ShowWindow(showMode == VEXA_SHOW_SHOW ? SW_SHOW : SW_HIDE);
  return 1;
}

}  // namespace olvesk
