// The issue list view: construction, creation, the first initial update, the
// toolbar's controls, the host's requests and the window's end.
#include "issue_view.h"

#include <sqlite3.h>

#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>

#include "app_run_setting.h"
#include "business_constraints.h"
#include "data_edit_dlg.h"
#include "issue_gantt_view.h"
#include "member_records.h"
#include "platform/base/codepage.h"
#include "platform/base/oledatetime.h"
#include "platform/fs/path.h"
#include "platform/sys/profile.h"
#include "platform/sys/resources.h"
#include "platform/ui/shell.h"
#include "platform/ui/window.h"
#include "report_setup.h"
#include "str_copy.h"
#include "str_value_maps.h"
#include "toolbar_helpers.h"
#include "vexa_codes.h"
#include "vexa_frame.h"
#include "work_issues.h"

namespace olvesk {

namespace {

constexpr DWORD kToolbarStyle = 0x50402810;
constexpr int kDefaultColumnWidth = 80;
// Size at creation only; LayoutPanes runs once the windows exist.
constexpr int kInitialWidth = 208;
constexpr int kInitialHeight = 154;
constexpr DWORD kDragFlags = 7;
constexpr int kKeywordChars = 512;
constexpr int kControlWidth = 100;  // the toolbar's combo and date boxes
constexpr int kDateBoxHeight = 22;
constexpr int kKeywordEditWidth = 80;
constexpr int kFilterDays = 30;  // the start date lies this many days before today
constexpr int kUsersPageSize = 100;
// The column numbers below are the cell numbers of the row classes in issue_records.h. If a row's
// cells move, these must move with them.
constexpr int kProjectFrozenColumns = 4;
constexpr int kProjectTreeColumn = 6;
constexpr int kIssueProjectColumn = 3;
constexpr int kIssueStatusColumn = 6;
constexpr int kIssueDoneRatioColumn = 28;
// Command codes that OnVexaRunCmd receives in wParam: 3 saves the done ratios, while 13 and 46
// both fetch the projects.
constexpr int kRunSaveRatios = 3;
constexpr int kRunFetch = 13;
constexpr int kRunFetch2 = 46;
constexpr DWORD kFullScreenDataLength = 33;

void SetUpTab(CXTPTabControl& tab) {
  tab.EnableToolTips(TRUE);
  tab.SetPosition(xtpTabPositionTop);
  // The lists on its pages notify the view.
  tab.SetForwardPageMessages(TRUE);
}

// Turns each char into one char16_t without a code page, so it is right for ASCII text only. The
// text must not be null, since strlen reads it.
std::u16string Widen(const char* text) { return std::u16string(text, text + std::strlen(text)); }

}  // namespace

// Lets the framework create the view from its runtime class, which needs the constructor without
// arguments.
IMPLEMENT_DYNCREATE(CIssueListView, CDbBaseNormalView)

CIssueListView::CIssueListView() {
  // A system cursor (null instance) is shared, so the destructor does not destroy it.
  m_hSplitCursor = ::LoadCursor(nullptr, IDC_SIZEWE);
  // Puts the packet in its empty state, so the destructor can free it even when no list was ever
  // set up.
  VEXA_RESULT_PKT_NULL2(&m_resultPkt);
  m_pEditDlg = new CDataEditDlg(this, 0);
}

// Releases what the view owns: the maps, the group list, the packet, the edit dialog and the
// database it opened itself. A database received through m_pDb and the shared login and settings
// records are only borrowed and stay open.
CIssueListView::~CIssueListView() {
  GfxFreeUserScoresMapList(&m_mapMemberScores);
  GfxFreeStringMapList(&m_mapMembers);
  GfxFreeStringMapList(&m_mapProjects);
  GfxGroupListClear(&m_mapGroups);
  VEXA_RESULT_PKT_FREE2(&m_resultPkt);
  delete m_pEditDlg;
  if (m_pOwnIssueDb) sqlite3_close(m_pOwnIssueDb);
}

// Opens the fallback database on first use and keeps the handle for later calls. A failure returns
// null and stores nothing, so the next call tries again.
sqlite3* CIssueListView::OpenOwnIssueDb() {
  if (m_pOwnIssueDb) return m_pOwnIssueDb;
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::path(platform::ProgramFolder()) / "Settings";
  // The folder must already exist; it is not created here. The error_code overload reports a
  // failed check as false instead of throwing.
  if (!std::filesystem::is_directory(folder, ec)) return nullptr;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2((folder / "issues.db").string().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                      nullptr) != SQLITE_OK) {
    // SQLite usually hands back a handle even when opening fails, and it has to be closed; closing
    // a null one does nothing.
    sqlite3_close(db);
    return nullptr;
  }
  // Waits up to 2000 ms for another connection's lock before a statement fails as busy.
  sqlite3_busy_timeout(db, 2000);
  m_pOwnIssueDb = db;
  return db;
}

// ---- creation ---------------------------------------------------------------------------------------

BOOL CIssueListView::PreCreateWindow(CREATESTRUCT& cs) {
  if (!CDbBaseNormalView::PreCreateWindow(cs)) return FALSE;
  const HINSTANCE module = vexa_frame::Instance();
  WNDCLASS wc{};
  // The window class is registered once per module; a second view finds it here and skips the
  // registration.
  if (!::GetClassInfo(module, kViewClassName, &wc)) {
    // Clears whatever the failed query may have left in the structure.
    wc = WNDCLASS{};
    // Without CS_DBLCLKS Windows sends no double-click messages to windows of this class.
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
  // The member's current value is the default, so a missing entry leaves it unchanged. OnDestroy
  // writes both settings back.
  m_nTrackerPos = static_cast<int>(profile.GetProfileInt(kSettingsSection, kTrackerKey, m_nTrackerPos));
  m_nScene = static_cast<int>(profile.GetProfileInt(kSettingsSection, kSceneKey, m_nScene));
  return 0;
}

// Looks up a caption in the current language. When the lookup fails or finds an empty text, the
// English text is returned, even if a Korean one was given; a null English text gives an empty
// string.
CString CIssueListView::Keyword(const char16_t* key, const char16_t* english, const char16_t* korean) {
  TCHAR text[kKeywordChars] = {};
  long code = 0;
  // The limit passed to the lookup must stay equal to the buffer's length.
  if (GetKeywordFromDbByLanguage(key, english, korean ? korean : u"", kKeywordChars, m_nCurLanguage, text, &code,
                                 nullptr) &&
      text[0])
    return CString(text);
  return CString(english ? english : u"");
}

// Works in two stages: create the control inside the tab, then load its columns for the company,
// user and language. Only a missing parent window or a failed creation gives FALSE; when the
// column query finds nothing, the list is still usable and the result is TRUE.
BOOL CIssueListView::SetUpList(CMyReportCtrl& list, CWnd& parent, UINT id, int set, const char* format) {
  if (!parent.GetSafeHwnd()) return FALSE;
  const int company = m_pLogin ? static_cast<int>(m_pLogin->com_idx) : 0;
  if (!GfxInitReportCtrlByDb2(&list, nullptr, company, kModuleKey, set, nullptr, nullptr, 0, 0, kInitialWidth,
                              kInitialHeight, &parent, id, 0, 1, 1, 1, 1, 0, 0, -1, -1, 0, m_nCurLanguage,
                              kDefaultColumnWidth, 1, 0) ||
      !list.GetSafeHwnd())
    return FALSE;
  // The three lists take turns with this one packet: it is emptied before the query and freed once
  // the columns are built, since InitReportColumns3 reads its buffers.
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

// Builds the whole view once, in an order the later steps rely on. Login, database and language
// come first because the column queries and captions use them; the dates are set before the
// toolbar asks for its date boxes; the lists exist before their rules; and the layout comes after
// all the panes.
void CIssueListView::OnInitialUpdate() {
  // 1. The base view's start-up.
  CDbBaseNormalView::OnInitialUpdate();
  // A repeated call runs only the base class part. The flag is set before the work starts, so a
  // call that arrives during the build also stops here.
  if (m_dwStateFlags & VEXA_VIEW_STATE_INITIALIZED) return;
  m_dwStateFlags |= VEXA_VIEW_STATE_INITIALIZED;
  platform::ScopedResourceHandle resources(vexa_frame::Instance());

  // 2. The shared records, the issue database, and the Redmine address and
  // key in the login record.
  if (SharedWnds_s* shared = GetSharedWnds()) {
    // Both pointers refer to the shared records; the view does not free them.
    m_pLogin = shared->user;
    m_pAppSettings = shared->config_data;
  }
  // A database supplied from outside wins. The view's own is opened only without one, and the
  // result can still be null.
  m_pIssueDb = m_pDb ? m_pDb : OpenOwnIssueDb();
  // Must come before the first SetUpList or Keyword call, as both look up texts by this language.
  if (m_pAppSettings) m_nCurLanguage = m_pAppSettings->language_type;
  TakeRedmineLogin();

  // 3. The date filters start unset.
  ResetDateFilters();

  // 4. The toolbar (its controls come through OnCreateControl).
  if (m_wndToolBar.CreateToolBar(kToolbarStyle, this, kToolBarId)) m_wndToolBar.LoadToolBar(kToolBarResource, TRUE);

  // 5. The left pane: the project list.
  if (m_wndLeftTab.Create(WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, CRect(0, 0, kInitialWidth, kInitialHeight),
                          this, kLeftTabId)) {
    SetUpTab(m_wndLeftTab);
    if (SetUpList(m_wndProjects, m_wndLeftTab, kProjectListId, kProjectColumnSet, kProjectDragFormat)) {
      // The list is created even when its tab is switched off. It is then hidden rather than left
      // out, so code that works on the list, such as SetUpListRules, still finds a window.
      if (m_dwTabFlags & kTabProjectList)
        m_wndLeftTab.InsertItem(0, Keyword(u"project.list", u"Project List", u"프로젝트 목록").GetString(),
                                m_wndProjects.GetSafeHwnd(), -1);
      else
        m_wndProjects.ShowWindow(SW_HIDE);
    }
  }

  // 6. The right pane: the issue list and the summary list.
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
      // The chart is inserted at 1 and the schedule at 2 afterwards, which pushes this page back.
      // With all pages on, the order is issues, chart, schedule, summary.
      if (m_dwTabFlags & kTabSummaryList)
        m_wndRightTab.InsertItem(
            1, Keyword(u"issue.analyze.by.user", u"Issue Analyze by User", u"담당자별 이슈").GetString(),
            m_wndSummary.GetSafeHwnd(), -1);
      else
        m_wndSummary.ShowWindow(SW_HIDE);
    }
  }

  // 7. The context menu.
  m_menuContext.LoadMenu(kContextMenu);

  // Chart and schedule are children of the right tab, so neither is tried without it.
  if (m_wndRightTab.GetSafeHwnd()) {
    // 8. The chart of issues per member.
    if (m_wndChart.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, kInitialWidth, kInitialHeight), &m_wndRightTab,
                          kChartId)) {
      SetUpUserIssueChart();
      m_wndRightTab.InsertItem(1, Keyword(u"issue.list.by.user", u"Issues by User", u"담당자별 이슈").GetString(),
                               m_wndChart.GetSafeHwnd(), -1);
    }
    // 9. The schedule.
    CRect client;
    GetClientRect(&client);
    // The cast gives null when creation failed or made another type; the schedule page is then
    // left out and the rest of the view still works.
    m_pSchedule = dynamic_cast<CIssueGanttView*>(GfxCreateEmbededView(nullptr, RUNTIME_CLASS(CIssueGanttView), client,
                                                                      &m_wndRightTab, kScheduleViewId,
                                                                      WS_CHILD | WS_VISIBLE, nullptr));
    if (m_pSchedule) {
      // The schedule gives itself its first update while it is being created, so the owner is
      // still null during that update.
      m_pSchedule->m_pOwnerWnd = this;
      m_wndRightTab.InsertItem(2, Keyword(u"schedule", u"Schedule", u"스케줄").GetString(), m_pSchedule->GetSafeHwnd(),
                               -1);
    }
  }

  // 10, 11. Frozen, tree and group columns; the fixed option lists.
  SetUpListRules();

  // 12. Layout 1 with the toolbar and both panes.
  m_nLayoutType = 1;
  m_dwPaneFlags = 0x07;
  // The tabs were created without WS_VISIBLE and appear only now, when their pages are in place. A
  // control whose creation failed is skipped.
  for (CWnd* wnd :
       {static_cast<CWnd*>(&m_wndToolBar), static_cast<CWnd*>(&m_wndLeftTab), static_cast<CWnd*>(&m_wndRightTab)})
    if (wnd->GetSafeHwnd()) wnd->ShowWindow(SW_SHOW);
  LayoutPanes();

  // 13. The project types, the current one selected.
  if (m_cbProjectType) GfxFillProjectTypesToCombo(m_cbProjectType, m_nProjectType, 0);

  // 14. The Redmine users and the current user.
  if (m_pLogin && m_pLogin->issue_server[0]) {
    FetchRedmineUsers(kUsersPageSize, 1);
    FetchRedmineCurrentUser();
  }
}

// Copies the Redmine address and key from the settings into the shared login record as 8-bit text.
// Both fields are emptied first, so a value that is missing or refused leaves an empty field and
// not an earlier login.
void CIssueListView::TakeRedmineLogin() {
  if (!m_pLogin) return;
  m_pLogin->issue_server[0] = 0;
  m_pLogin->issue_access_key[0] = 0;
  if (!m_pAppSettings) return;
  // The Redmine address with its '/'; one that does not fit the field whole
  // (with the '/') stays out: a cut address would point elsewhere.
  if (const TCHAR* root = m_pAppSettings->issue_web_url2) {
    const std::string url = platform::WideToAnsi(root);
    const bool slash = !url.empty() && url.back() == '/';
    // Counts the '/' still to be added and keeps one byte for the terminator. In a field of 100
    // bytes, an address that ends in '/' may have 99 characters and one without it 98.
    if (!url.empty() && url.size() + (slash ? 0 : 1) < sizeof m_pLogin->issue_server) {
      // The extra byte is the terminating zero, which the suffix call below needs.
      std::memcpy(m_pLogin->issue_server, url.c_str(), url.size() + 1);
      StrAddSuffixCharA(m_pLogin->issue_server, static_cast<int>(sizeof m_pLogin->issue_server), '/', TRUE, 0);
    }
  }
  // The 8-bit key the user and current-user requests send; the same rule.
  const TCHAR* wideKey = m_pAppSettings->issue_access_key;
  // The scan stops at the end of the array, because a key that fills it completely may have no
  // terminator.
  size_t keyChars = 0;
  while (keyChars < std::size(m_pAppSettings->issue_access_key) && wideKey[keyChars]) ++keyChars;
  const std::string key = platform::WideToAnsi(std::u16string_view(wideKey, keyChars));
  if (key.size() < sizeof m_pLogin->issue_access_key)
    std::memcpy(m_pLogin->issue_access_key, key.c_str(), key.size() + 1);
}

// Sets the range from 30 days ago to now, for example 1 March to 31 March, and marks both ends as
// not chosen. The dates are only starting values; the two flags say whether a filter is set.
void CIssueListView::ResetDateFilters() {
  const COleDateTime today = COleDateTime::GetCurrentTime();
  today.GetAsSystemTime(m_stEnd);
  (today - COleDateTimeSpan(static_cast<double>(kFilterDays))).GetAsSystemTime(m_stStart);
  // Holds references, so each picker is paired with the member date just computed.
  struct Box {
    CDateTimeCtrl& picker;
    const SYSTEMTIME& date;
  } boxes[] = {{m_dtFilterStart, m_stStart}, {m_dtFilterEnd, m_stEnd}};
  for (const Box& b : boxes) {
    // On the first call the toolbar does not exist yet and both pickers are skipped;
    // OnCreateControl gives them these dates later.
    if (!b.picker.GetSafeHwnd()) continue;
    // The order matters: the first call gives the picker its date and the second clears the
    // choice. Reversed, the box would end up with a date selected.
    b.picker.SetTime(&b.date);
    b.picker.SetTime(nullptr);
  }
  m_bStartSet = FALSE;
  m_bEndSet = FALSE;
}

// Applies the rules that need finished columns: frozen and tree columns in the project list, then
// groups, option lists and hidden columns in the issue list. Columns the database did not deliver
// are skipped.
void CIssueListView::SetUpListRules() {
  if (m_wndProjects.GetSafeHwnd()) {
    m_wndProjects.SetFreezeColumnsCount(kProjectFrozenColumns);
    if (CXTPReportColumn* tree = m_wndProjects.GetColumns()->Find(kProjectTreeColumn)) tree->SetTreeColumn(TRUE);
  }
  if (!m_wndIssues.GetSafeHwnd()) return;
  CXTPReportColumns* columns = m_wndIssues.GetColumns();
  // The order of the braces is the order of the group levels: status outside, project inside.
  for (int group : {kIssueStatusColumn, kIssueProjectColumn})
    if (CXTPReportColumn* column = columns->Find(group)) columns->GetGroupsOrder()->Add(column);
  // Gives null for a column the list does not have.
  auto options = [columns](int index) -> CXTPReportRecordItemEditOptions* {
    CXTPReportColumn* column = columns->Find(index);
    return column ? column->GetEditOptions() : nullptr;
  };
  // For a Redmine server the fixed lists for columns 5 to 8 are filled, and columns 10 to 18 and
  // 23 to 27 are hidden. They are not removed: the rows still carry those cells, and cell n must
  // go on matching column n.
  if (m_pAppSettings && m_pAppSettings->issue_svr_type == kRedmineServerType) {
    GfxFillRedmineIssueCategoryConstraints(options(5), TRUE, TRUE);
    GfxFillRedmineIssueCategoryConstraints(options(7), TRUE, TRUE);
    GfxFillRedmineIssueStatusConstraints(options(6), TRUE, TRUE);
    GfxFillRedmineIssuePriorityConstraints(options(8), TRUE, TRUE);
    for (const auto& [from, to] : {std::pair{10, 18}, std::pair{23, 27}})
      for (int i = from; i <= to; ++i)
        if (CXTPReportColumn* column = columns->Find(i)) column->SetVisible(FALSE);
  }
  // The done ratio gets its choices for every server type.
  GfxFillIssueDoneRatioConstraints(options(kIssueDoneRatioColumn), TRUE, TRUE);
  // Rebuilds the displayed rows, so it follows all the changes to groups and columns.
  m_wndIssues.Populate();
}

// Answers the toolbar's request for the control behind a command id. TRUE means pControl was
// filled in; FALSE, also for ids not listed here, means the view made no control.
BOOL CIssueListView::OnCreateControl(LPCREATECONTROLSTRUCT cs) {
  if (!cs) return FALSE;
  const XTPButtonStyle style = xtpButtonCaption;
  switch (cs->nID) {
    case kStartDateId:
    case kEndDateId: {
      // One flag picks both the picker here and its date below, so the two ids share the code.
      const bool start = cs->nID == kStartDateId;
      CDateTimeCtrl& picker = start ? m_dtFilterStart : m_dtFilterEnd;
      CXTPControlCustom* control =
          GfxCreateXTPToolbarDateCtrl(cs->nID, &picker, this, kControlWidth, kDateBoxHeight, style, -1, FALSE);
      if (!control) return FALSE;
      // The box shows no date until the user picks one.
      picker.SetTime(start ? &m_stStart : &m_stEnd);
      picker.SetTime(nullptr);
      cs->pControl = control;
      return TRUE;
    }
    case kKeywordEditId:
      // Can be null; the return value then reports that no control was made.
      m_editKeyword = GfxCreateXTPToolbarEditCtrl(kKeywordEditWidth, nullptr, u"", nullptr, style, TRUE, 0, FALSE, 0);
      cs->pControl = m_editKeyword;
      return m_editKeyword != nullptr;
    // These ids all get the same empty combo box. The project type and page boxes have members of
    // their own, while the other six are kept in m_mapToolCombos under their command id.
    case kProjectTypeComboId:
    case kPageComboId:
    case 281:
    case 282:
    case 283:
    case 315:
    case 586:
    case 715: {
      CXTPControlComboBox* combo = GfxCreateXTPToolbarComboBox(kControlWidth, nullptr, nullptr, style, FALSE);
      if (!combo) return FALSE;
      if (cs->nID == kProjectTypeComboId)
        m_cbProjectType = combo;
      else if (cs->nID == kPageComboId)
        m_cbPage = combo;
      else
        m_mapToolCombos[cs->nID] = combo;
      cs->pControl = combo;
      return TRUE;
    }
    default:
      return FALSE;
  }
}

// Saves the two settings that OnCreate reads, under the same section and keys.
void CIssueListView::OnDestroy() {
  platform::ApplicationProfile& profile = platform::AppProfile();
  profile.WriteProfileInt(kSettingsSection, kTrackerKey, m_nTrackerPos);
  profile.WriteProfileInt(kSettingsSection, kSceneKey, m_nScene);
  CDbBaseNormalView::OnDestroy();
}

void CIssueListView::OnWindowPosChanged(WINDOWPOS* pos) {
  CDbBaseNormalView::OnWindowPosChanged(pos);
  // The projects are fetched when the window is first shown, not when it is created. The flag is
  // set before the fetch, so a further position message during it cannot start a second one.
  if (pos && (pos->flags & SWP_SHOWWINDOW) && !m_bShownOnce) {
    m_bShownOnce = TRUE;
    FetchRedmineProjects();
  }
}

// Messages answered with a return never reach the base class. Those that break, such as the
// command update, are passed on after the view has done its part.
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
      // The splitter sees every message without a case above and returns true for those it has
      // used up.
      if (OnSplitterMessage(message, wParam, lParam)) return 0;
      break;
  }
  return CDbBaseNormalView::WindowProc(message, wParam, lParam);
}

BOOL CIssueListView::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The low word is the command id. The view tries it first, and the base class gets what the view
  // does not handle.
  if (OnViewCommand(LOWORD(wParam))) return TRUE;
  return CDbBaseNormalView::OnCommand(wParam, lParam);
}

// Handles the project type box and the three lists. A list notification that OnListNotify declines
// goes on to the base class like any other, and so does a null header.
BOOL CIssueListView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* nm = reinterpret_cast<NMHDR*>(lParam);
  if (!nm) return CDbBaseNormalView::OnNotify(wParam, lParam, result);
  const UINT id = static_cast<UINT>(nm->idFrom);
  if (nm->code == CBN_XTP_EXECUTE && id == kProjectTypeComboId) {
    OnProjectTypeChosen();
    // The result pointer may be null, so it is checked before the answer is stored.
    if (result) *result = 0;
    return TRUE;
  }
  if ((id == kProjectListId || id == kIssueListId || id == kSummaryListId) && OnListNotify(id, nm, result)) return TRUE;
  return CDbBaseNormalView::OnNotify(wParam, lParam, result);
}

// Runs a command sent by the host. The company and branch are switched first, so the command
// already works with the new ones. Unknown codes do nothing, and the answer is 0 in every case.
LRESULT CIssueListView::OnVexaRunCmd(WPARAM wParam, LPARAM lParam) {
  // A null block keeps the company and branch; the command still runs.
  if (const auto* params = reinterpret_cast<const VexaRunCmdParams_s*>(lParam))
    SetCurBranchIdx(params->com_idx, params->branch_idx);
  const int command = static_cast<int>(wParam);
  if (command == kRunSaveRatios)
    SaveIssueDoneRatios();
  else if (command == kRunFetch || command == kRunFetch2)
    FetchRedmineProjects();
  return 0;
}

LRESULT CIssueListView::OnVexaStateChanged(WPARAM wParam, LPARAM lParam) {
  // Only a language id above 0 is taken. It is stored before the refresh, because the captions are
  // looked up through m_nCurLanguage.
  if (wParam == VEXA_CMD_SET_LANGUAGE && static_cast<int>(lParam) > 0) {
    m_nCurLanguage = static_cast<int>(lParam);
    RefreshUITextByLanguageId(m_nCurLanguage);
  }
  return 0;
}

// Ignores its argument: Keyword reads m_nCurLanguage, so a caller has to set that member first for
// the captions to change.
int CIssueListView::RefreshUITextByLanguageId(int) {
  if (m_wndLeftTab.GetSafeHwnd() && m_wndLeftTab.GetItemCount() > 0)
    m_wndLeftTab.GetItem(0)->SetCaption(Keyword(u"project.list", u"Project List", u"프로젝트").GetString());
  if (m_wndRightTab.GetSafeHwnd()) {
    const CString captions[] = {Keyword(u"issue.status.table", u"Issue Status Table"),
                                Keyword(u"issue.list.by.user", u"Issues By User", u"담당자별 이슈"),
                                Keyword(u"schedule", u"Schedule")};
    // Captions go by position: 0 issues, 1 chart, 2 schedule, as the pages stand when the issue
    // list has its tab. The second limit stops at the last page when the chart or schedule is
    // missing.
    for (int i = 0; i < static_cast<int>(std::size(captions)) && i < m_wndRightTab.GetItemCount(); ++i)
      m_wndRightTab.GetItem(i)->SetCaption(captions[i].GetString());
  }
  return 0;
}

// Uses only the scene, which OnDestroy later saves, and ignores the dates and the other arguments.
int CIssueListView::RefreshWindow(int scene, int, SYSTEMTIME*, SYSTEMTIME*, LPCTSTR, void*, TCHAR, BYTE) {
  m_nScene = scene;
  LayoutPanes();
  Invalidate();
  return 1;
}

int CIssueListView::OnReceivedMsgFromManager(int, UINT, WPARAM, LPARAM, void*) { return 0; }

// Stores the zoom for OnReqGetZoom and returns it; nothing is redrawn here.
int CIssueListView::OnReqSetZoom(int zoom) {
  m_nZoom = zoom;
  return m_nZoom;
}

int CIssueListView::OnReqGetZoom() { return m_nZoom; }

int CIssueListView::OnReqShowWindow(int showMode, DWORD, void* params, BYTE) {
  UpdateWindow();
  ShowWindow(showMode);
  // In full-screen mode params must point to a CWnd. The issue list's window is moved out of its
  // tab into that window, and the main frame is told afterwards. The mode is recorded only when
  // both windows exist; other show modes leave m_nShowMode as it was.
  if (showMode == VEXA_SHOW_FULL_SCREEN && params) {
    auto* parent = static_cast<CWnd*>(params);
    if (parent->GetSafeHwnd() && m_wndIssues.GetSafeHwnd()) {
      ::SetParent(m_wndIssues.GetSafeHwnd(), parent->GetSafeHwnd());
      SendFullScreenNotificationToMainFrame(&m_wndIssues, kFullScreenDataLength);
      m_nShowMode = VEXA_SHOW_FULL_SCREEN;
    }
  }
  return 1;
}

}  // namespace olvesk
