#pragma once
// Olvesk's issue list view (module 1): a toolbar across the top, the project
// list on the left (a tab control holding the report) and on the right a tab
// control with the issue list, the pie chart of issues per member, the
// schedule (CIssueGanttView) and the summary list; a movable splitter between
// the panes.
//
// The view reads the projects, members, users and issues of a Redmine server
// (and a project list from the maker's web API), creates issues with
// attachments, saves done ratios and deletes issues on the server, keeps a
// local copy of projects and issues in the issue database the frame lends it,
// and exports the weekly issue workbook. Every request runs on the UI thread.
//
// Profile (the application's, section "Settings"): "TrackerPos" and
// "lastScene", read at creation, written when the window goes; "TrackerPos"
// also after each splitter drag.
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base_views.h"
#include "business_lists.h"
#include "login_info.h"
#include "member_records.h"
#include "my_report_ctrl.h"
#include "platform/kits/charts/chart.h"
#include "platform/kits/commandbars/commandbars.h"
#include "platform/kits/commandbars/splitter_tracker.h"
#include "platform/kits/commandbars/toolbar.h"
#include "platform/kits/tabcontrol/tabcontrol.h"
#include "platform/ui/menu.h"
#include "redmine_io.h"
#include "rest_client.h"
#include "score_maps.h"
#include "vexa_contract.h"
#include "vexa_result_pkt.h"

struct app_run_setting_s;

namespace olvesk {

class CDataEditDlg;
class CIssueGanttView;

// Control ids and resources.
inline constexpr UINT kToolBarId = 0xE800;
inline constexpr UINT kToolBarResource = 6000;
inline constexpr UINT kLeftTabId = 6025;
inline constexpr UINT kProjectListId = 6026;
inline constexpr UINT kRightTabId = 6027;
inline constexpr UINT kIssueListId = 6028;
inline constexpr UINT kSummaryListId = 6029;
inline constexpr UINT kChartId = 1011;
inline constexpr UINT kScheduleViewId = 2502;
inline constexpr UINT kContextMenu = 1000;
inline constexpr UINT kSplitCursor = 9970;
inline constexpr char16_t kViewClassName[] = u"OlveskView";
inline constexpr char16_t kModuleKey[] = u"project.manager";
inline constexpr int kProjectColumnSet = 1;
inline constexpr int kIssueColumnSet = 2;
inline constexpr int kSummaryColumnSet = 7;
inline constexpr char kProjectDragFormat[] = "OLVESK_PROJECT_RPT_CTL_Report";
inline constexpr char kIssueDragFormat[] = "OLVESK_ISSUE_RPT_CTL_Report";
inline constexpr char kSummaryDragFormat[] = "OLVESK_ISSUE_SUM_RPT_CTL_Report";
inline constexpr char16_t kSettingsSection[] = u"Settings";
inline constexpr char16_t kTrackerKey[] = u"TrackerPos";
inline constexpr char16_t kSceneKey[] = u"lastScene";
inline constexpr int kSettingsPage = 34;
inline constexpr int kToolbarHeight = 42;
inline constexpr int kRedmineServerType = 2;  // "Issue Server Type" 2: Red Mine

// Toolbar controls.
inline constexpr UINT kProjectTypeComboId = 557;
inline constexpr UINT kPageComboId = 787;
inline constexpr UINT kStartDateId = 899;
inline constexpr UINT kEndDateId = 434;
inline constexpr UINT kKeywordEditId = 597;

// Commands.
inline constexpr UINT kCmdNewIssue = 542;
inline constexpr UINT kCmdSave = 57603;
inline constexpr UINT kCmdDelete = 451;
inline constexpr UINT kCmdRefresh = 481;
inline constexpr UINT kCmdCopy = 57634;
inline constexpr UINT kCmdWeeklyReport = 352;
inline constexpr UINT kCmdHideColumn = 592;
inline constexpr UINT kCmdShowColumns = 679;
inline constexpr UINT kCmdSettings = 572;
inline constexpr UINT kCmdNothing = 836;

// Tab flag bits of the lists (the module's flag word).
inline constexpr DWORD kTabProjectList = 0x01;
inline constexpr DWORD kTabIssueList = 0x10;
inline constexpr DWORD kTabSummaryList = 0x20;
// Entry-row flag bits: an edit appends an empty entry row.
inline constexpr BYTE kEntryRowProjects = 0x01;
inline constexpr BYTE kEntryRowIssues = 0x02;  // the issue and summary lists
// Fetch-row flag bit: the web-API project list starts with an empty entry row.
inline constexpr BYTE kFetchRowProjects = 0x01;

// Where a Redmine request takes its API key from.
enum class KeySource {
  kNone,         // no key header
  kLoginRecord,  // the login record's 8-bit key
  kRunSettings,  // the run setting "Issue Server Access Key"
};

class CIssueListView : public CDbBaseNormalView {
  DECLARE_DYNCREATE(CIssueListView)

 public:
  CIssueListView();
  ~CIssueListView() override;

  // ---- window, start-up and host requests (issue_view.cpp)
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnInitialUpdate() override;
  void OnDestroy() override;
  void OnWindowPosChanged(WINDOWPOS* pos) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnCreateControl(LPCREATECONTROLSTRUCT cs);
  LRESULT OnVexaRunCmd(WPARAM wParam, LPARAM lParam);
  LRESULT OnVexaStateChanged(WPARAM wParam, LPARAM lParam);
  // A list made on `parent` with the host's columns (key "project.manager",
  // `set`) and drag and drop under `format`.
  virtual BOOL SetUpList(CMyReportCtrl& list, CWnd& parent, UINT id, int set, const char* format);
  // A keyword's text in the current language (the English default, or the
  // Korean one in Korean, when the host has none).
  virtual CString Keyword(const char16_t* key, const char16_t* english, const char16_t* korean = nullptr);
  // Command 481: the question when a list holds modified rows, then the projects.
  virtual void RefreshWithConfirm();
  // Command 57634: the issue list to the clipboard as a table.
  virtual void CopyIssuesToClipboard();
  // Command 572: the host's settings dialog at page 34.
  virtual void ShowSettings();
  // The plug-in's own issue database when the frame lends none (null: none).
  virtual sqlite3* OpenOwnIssueDb();
  int RefreshUITextByLanguageId(int language) override;
  int RefreshWindow(int scene, int msgCode, SYSTEMTIME* start, SYSTEMTIME* end, LPCTSTR keyword, void* params,
                    TCHAR separator, BYTE paramType) override;
  int OnReceivedMsgFromManager(int msgType, UINT msg, WPARAM wParam, LPARAM lParam, void* notify) override;
  int OnReqSetZoom(int zoom) override;
  int OnReqGetZoom() override;
  int OnReqShowWindow(int showMode, DWORD data, void* params, BYTE paramType) override;
  // Start-up steps: the Redmine address and key into the login record, the
  // date filters, the list rules and the project-type combo.
  virtual void TakeRedmineLogin();
  virtual void ResetDateFilters();
  virtual void SetUpListRules();
  // Modified rows of the project list and of the issue list.
  virtual int ModifiedProjectRows();
  virtual int ModifiedIssueRows();

  // ---- layout and splitter (issue_view_layout.cpp)
  void OnSize(UINT type, int cx, int cy) override;
  void OnPaint() override;
  BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) override;
  void OnLButtonDown(UINT flags, CPoint point) override;
  virtual void LayoutPanes();
  // The splitter band for the current client rectangle and position.
  virtual CRect SplitterRect();
  BOOL OnSplitterMessage(UINT message, WPARAM wParam, LPARAM lParam);
  virtual void OnSplitterDragged(int pos);
  // The band the splitter occupies (kept by the layout for painting).
  CRect m_rcSplitter;

  // ---- commands and printing (issue_view_commands.cpp)
  // The command table: TRUE when `id` is one of the view's commands.
  virtual BOOL OnViewCommand(UINT id);
  virtual void OnUpdateViewCommand(UINT id, CCmdUI* cmd);
  // The list to print: the project list when it had the focus last, else the
  // issue list.
  virtual CMyReportCtrl* ChoosePrintTarget();
  BOOL OnPreparePrinting(CPrintInfo* info) override;
  void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr) override;
  void OnBeginPrinting(CDC* dc, CPrintInfo* info) override;
  void OnPrint(CDC* dc, CPrintInfo* info) override;
  void OnEndPrinting(CDC* dc, CPrintInfo* info) override;

  // ---- list notifications (issue_view_events.cpp)
  int OnReportItemInPlaceButtonClicked(CMyReportCtrl* report, DWORD id, CXTPReportRow* row, int a,
                                       CXTPReportColumn* column, DWORD b, int c, CXTPReportRecord* record,
                                       CXTPReportRecordItem* item) override;
  int OnReportItemComboBoxClicked(CMyReportCtrl* report, DWORD id, CXTPReportRow* row, int a, CXTPReportColumn* column,
                                  DWORD b, int c, CXTPReportRecord* record, CXTPReportRecordItem* item) override;
  int OnReportRowSelChanged(CMyReportCtrl* report, DWORD id, CXTPReportRow* row, CXTPReportRecord* record) override;
  // A notification of one of the three lists: TRUE when handled.
  virtual BOOL OnListNotify(UINT id, NMHDR* nm, LRESULT* result);
  // The empty-row rule after an edit of a row of list `id`.
  virtual void ApplyEmptyRowRule(UINT id, CXTPReportRecord* edited);
  // The date pop-up of a date cell of the issue list; a date taken runs the
  // empty-row rule.
  virtual void PickCellDate(UINT id, CXTPReportRow* row, CXTPReportColumn* column, CXTPReportRecord* record,
                            CXTPReportRecordItem* item);
  virtual void HideClickedColumn();
  virtual void ShowAllHiddenColumns();
  // The project-type combo (557): the type filter, and the web-API list.
  virtual void OnProjectTypeChosen();
  virtual CMyReportCtrl* ListById(UINT id);

  // ---- project list from the web API (issue_view_weblist.cpp)
  virtual CXTPReportRecord* FetchServerList(UINT listId, int group, int addEmptyRow, int rows, int page,
                                            const TCHAR* keyword, summary_data_group_map_t* summaryGroups,
                                            tax_rate_list_t* taxRates, int* outItems, int* outTotal);
  virtual CXTPReportRecord* FetchServerProjectList(int group, int addEmptyRow, int rows, int page, const TCHAR* keyword,
                                                   summary_data_group_map_t* summaryGroups, tax_rate_list_t* taxRates,
                                                   int* outItems, int* outTotal);

  // ---- Redmine reads and the local store (issue_view_reads.cpp)
  // A client with the enciphered issue-server credentials and, in Red Mine
  // mode, the API key header from `keys`.
  virtual void SetUpRestClient(RestClient& client, KeySource keys);
  virtual void FetchRedmineCurrentUser();
  virtual int FetchRedmineUsers(int pageSize, int page);
  virtual int FetchRedmineProjects();
  virtual int ParseRedmineProjects(const char* body);
  virtual vexa_string_map_t* FetchProjectMembers(int projectId);
  virtual int FetchRedmineIssues(int allProjects, int projectId, int pageSize, int page, const TCHAR* keyword);
  // The login record's Redmine base URL (8-bit, ends in '/'); empty when unset.
  virtual std::string RedmineBaseUrl();
  // A GET of `url` with a fresh client set up for `keys`.
  virtual RestClient::response RedmineGet(const std::string& url, KeySource keys);
  // Fills the project list, the project column's options, the project map
  // and the store from `projects`; the store marks the site's projects stale
  // first only when `complete` (every page was read). The number of projects.
  virtual int ShowRedmineProjects(const std::vector<redmine_project_s>& projects, bool complete);
  // Replaces the options of the assignee, second-assignee and author columns
  // (19, 21, 35) by `names` (id -> name); 19 and 21 strict. The count added.
  virtual int FillAssigneeOptions(const std::vector<std::pair<int, std::u16string>>& names);
  // The start and end date boxes into the date filters (an unset box: unset).
  virtual void ReadDateFilters();
  // The login record's issue-tracker user id (0 before the current user was read).
  static int IssueTrackerUserId(const login_info_s& login) {
    int32_t id = 0;
    std::memcpy(&id, login.reserved_20, sizeof id);
    return id;
  }
  static void SetIssueTrackerUserId(login_info_s& login, int id) {
    const int32_t v = id;
    std::memcpy(login.reserved_20, &v, sizeof v);
  }
  BOOL m_bUsersRefused = FALSE;  // users.xml answered 403: members give the assignee options

  // ---- Redmine creation, update and deletion (issue_view_writes.cpp)
  virtual void CreateRedmineIssue();
  // Command 57603: the question, then SaveIssueDoneRatios and its result.
  virtual void OnSaveCommand();
  virtual int SaveIssueDoneRatios();
  virtual void DeleteSelectedIssues();
  virtual void DeleteRedmineIssue(CXTPReportRecord* record);
  // The item dialog run modally: its DoModal, or the hook when one is set
  // (tests answer the dialog there).
  virtual INT_PTR RunEditDialog(CDataEditDlg& dlg);
  INT_PTR (*m_pfnEditDialogHook)(void* context, CDataEditDlg& dlg) = nullptr;
  void* m_pEditDialogHookContext = nullptr;
  // The modified rows the last SaveIssueDoneRatios could not save.
  int m_nLastSaveFailed = 0;

  // ---- chart and weekly report (issue_view_chart.cpp)
  virtual void SetUpUserIssueChart();
  virtual void FillUserIssueChart();
  virtual void ExportWeeklyReport();
  // The local time now (tests set the hook to fix the clock).
  virtual void LocalNow(SYSTEMTIME* now);
  void (*m_pfnClockHook)(SYSTEMTIME* now) = nullptr;
  // The save-file question of the weekly report: the chosen path, or empty
  // when cancelled (tests set the hook to answer it).
  virtual CString AskReportPath(const CString& fileName);
  CString (*m_pfnReportPathHook)(void* context, const CString& fileName) = nullptr;
  void* m_pReportPathHookContext = nullptr;

  // ---- fields
  login_info_s* m_pLogin = nullptr;             // not owned
  app_run_setting_s* m_pAppSettings = nullptr;  // not owned
  // The issue database: the one the frame lends the view or, when the host
  // lends none, the plug-in's own "Settings/issues.db" beside the program
  // (opened only where that folder exists; m_pOwnIssueDb is then owned).
  sqlite3* m_pIssueDb = nullptr;
  sqlite3* m_pOwnIssueDb = nullptr;
  CXTPToolBar m_wndToolBar;
  CXTPTabControl m_wndLeftTab;                     // 6025
  CMyReportCtrl m_wndProjects;                     // 6026
  CXTPTabControl m_wndRightTab;                    // 6027
  CMyReportCtrl m_wndIssues;                       // 6028
  CMyReportCtrl m_wndSummary;                      // 6029
  CXTPChartControl m_wndChart;                     // 1011
  CIssueGanttView* m_pSchedule = nullptr;          // 2502, a child window (deletes itself with its window)
  CXTPControlComboBox* m_cbProjectType = nullptr;  // 557, owned by the toolbar
  CXTPControlComboBox* m_cbPage = nullptr;         // 787
  CXTPControlEdit* m_editKeyword = nullptr;        // 597
  CDataEditDlg* m_pEditDlg = nullptr;              // owned, for the view's life
  CMenu m_menuContext;
  HCURSOR m_hSplitCursor = nullptr;
  VexaResultPkt_s m_resultPkt{};

  // Project id -> name, member id -> name (heap texts, GfxFreeStringMapList),
  // member id -> record with its issue count (GfxFreeUserScoresMapList), and
  // the group map (GfxGroupListClear).
  vexa_string_map_t m_mapProjects;
  vexa_string_map_t m_mapMembers;
  user_scores_map_t m_mapMemberScores;
  group_info_map_t m_mapGroups;

  int m_nCurProject = 0;
  int m_nProjectType = 10;
  int m_nProjectFilter2 = 0;
  int m_nPageSize = 100;
  int m_nCurPage = 1;
  SYSTEMTIME m_stStart{};
  SYSTEMTIME m_stEnd{};
  BOOL m_bStartSet = FALSE;
  BOOL m_bEndSet = FALSE;
  BOOL m_bBusy = FALSE;  // a list fetch is filling a list
  BOOL m_bShownOnce = FALSE;
  int m_nTrackerPos = -1;
  int m_nScene = 0;
  int m_nLayoutType = 1;
  DWORD m_dwPaneFlags = 0x07;  // toolbar, left pane, right pane
  BOOL m_bShowLeftPanel = TRUE;
  DWORD m_dwTabFlags = 0xFFFFFFFF;  // the module's flag word
  BYTE m_nEntryRowFlags = kEntryRowProjects | kEntryRowIssues;
  BYTE m_nFetchRowFlags = 0;
  int m_nZoom = 100;
  UINT m_nFocusList = 0;  // the list that had the focus last
  int m_nTopMargin = 0;   // the panes' margins under the toolbar and at the bottom
  int m_nBottomMargin = 0;
  // The toolbar's other combo boxes (281, 282, 283, 315, 586, 715), owned by the toolbar.
  std::map<UINT, CXTPControlComboBox*> m_mapToolCombos;
  // The last right click: list id, column, row and record.
  UINT m_nClickedList = 0;
  int m_nClickedCol = -1;
  int m_nClickedRow = -1;
  CXTPReportRecord* m_pClickedRecord = nullptr;
  CMyReportCtrl* m_pPrintTarget = nullptr;  // while printing
  // The empty entry row at the end of each list (null: none yet).
  CXTPReportRecord* m_pEmptyProject = nullptr;
  CXTPReportRecord* m_pEmptyIssue = nullptr;
  CXTPReportRecord* m_pEmptySummary = nullptr;

 protected:
  CXTPSplitterTracker m_tracker;
};

}  // namespace olvesk
