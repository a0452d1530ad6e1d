#pragma once
// Hestral's document approval view (module 1): a toolbar across the top, the
// document folders on the left (a tab control holding the folder tree), and
// on the right a tab control with the document list and five money charts,
// a movable splitter between the panels.
//
// The fetch state (filters, paging, result maps) is CDocListFetch's
// (doc_fetch.h), which the view is; the view's maps m_pMoneyCates ... are its
// members. The folder tree is the fixed tree of doc_folders.h.
//
// Profile (the application's, section "Settings"): "TrackerPos" and
// "lastScene", read at creation with the current values as defaults, written
// when the window goes; "TrackerPos" also after each splitter drag.
#include <string>

#include "base_views.h"
#include "business_money.h"
#include "doc_charts.h"
#include "doc_fetch.h"
#include "doc_folders.h"
#include "doc_records.h"
#include "doc_uploads.h"
#include "login_info.h"
#include "my_report_ctrl.h"
#include "platform/kits/charts/chart.h"
#include "platform/kits/commandbars/commandbars.h"
#include "platform/kits/commandbars/splitter_tracker.h"
#include "platform/kits/commandbars/toolbar.h"
#include "platform/kits/tabcontrol/tabcontrol.h"
#include "platform/ui/menu.h"
#include "vexa_result_pkt.h"

class CDocApproveDlg;
class CXTPReportRecordItemEditOptions;

namespace hestral {

class CDocInputDlg;  // the document input dialog

// Control ids and resources.
inline constexpr UINT kDocToolBarId = 0xE800;
inline constexpr UINT kDocToolBarResource = 2000;
inline constexpr UINT kDocLeftTabId = 2020;
inline constexpr UINT kDocFolderReportId = 2021;
inline constexpr UINT kDocRightTabId = 2022;
// kDocListReportId (2023), the document list: doc_charts.h.
inline constexpr UINT kDocContextMenu = 205;
inline constexpr UINT kDocSplitCursor = 9970;
inline constexpr UINT kDocTabImages = 1203;
inline constexpr COLORREF kDocTabImageMask = 0xFF00FF;
inline constexpr int kDocToolbarHeight = 42;
inline constexpr int kDocSplitterWidth = 5;
inline constexpr int kDocTrackWidth = 6;
inline constexpr int kDocLeftTabWidth = 208;
inline constexpr int kDocLeftTabHeight = 154;
// Chart control ids, tabs 1 to 5 in this order (doc_charts.h: kMoneyCharts).
inline constexpr UINT kChartMonthId = IDC_CHART_MONEY_MONTH;
inline constexpr UINT kChartInOutId = IDC_CHART_MONEY_INOUT;
inline constexpr UINT kChartCategoryId = IDC_CHART_MONEY_CATEGORY;
inline constexpr UINT kChartStoreId = IDC_CHART_MONEY_STORE;
inline constexpr UINT kChartUserId = IDC_CHART_MONEY_USER;
// Callback ids of the two modeless dialogs.
inline constexpr int kDocInputCallbackId = 1005;
inline constexpr int kDocApproveCallbackId = 1001;

// Keys of the host's column and keyword services.
inline constexpr char16_t kDocModuleKey[] = u"doc.approval";
inline constexpr char16_t kDocTypesKeyword[] = u"doc.types.list";
inline constexpr char16_t kDocTypesDefault[] =
    u"1:*품의서;2:*지출 결의서;3:휴가신청서;4:*견적서;5:*여비교통비 신청서;6:*통신비 신청서;7:*학자금 신청서;"
    u"8:*경조금 신청서;9:*파견수당 신청서;10:*접대비 신청서;11:*출장 신청서;12:외근 신청서;13:*휴일근무 신청서;"
    u"14:*야근신청서;15:복지비 신청서;16:결근, 지각, 조퇴 사유서;17:업무 인수/인계서;18:교육결과 보고서;"
    u"19:용역 계약서;20:부동산 임대차 계약서;21:구매 계약서;22:SW 개발용역 계약서;23:연구노트;28:근로계약서;"
    u"27:서약서;29:연봉계약서;";
inline constexpr char kFolderDragFormat[] = "GROUPWARE_CATEGORY_RPT_CTL_Report";
inline constexpr char kDocsDragFormat[] = "GROUPWARE_DOCS_RPT_CTL_Report";
inline constexpr char16_t kDocViewClassName[] = u"DocView";
inline constexpr char16_t kDocSettingsSection[] = u"Settings";

// Toolbar controls the view makes.
inline constexpr UINT kDocStartDateId = 899;
inline constexpr UINT kDocEndDateId = 434;
inline constexpr UINT kDocCateComboId = 557;
inline constexpr UINT kDocTypeComboId = 715;
inline constexpr UINT kDocPageComboId = 787;
inline constexpr UINT kDocKeywordEditId = 597;

// Commands the view handles itself.
inline constexpr UINT kDocCmdShowLeftPanel = 987;
inline constexpr UINT kDocCmdSearch = 670;
inline constexpr UINT kDocCmdEmpty = 558;

// Host commands.
inline constexpr int kDocRunSaveAll = 3;
inline constexpr int kDocRunFetch = 13;
inline constexpr int kDocRunFetch2 = 46;
inline constexpr int kDocMngrSave = 3;
inline constexpr int kDocMngrSave2 = 7;
inline constexpr int kDocMngrFetch = 13;
inline constexpr int kDocMngrFetch2 = 14;
inline constexpr int kDocMngrEnable = 79;

// State word bit: the first initial update is done.
inline constexpr DWORD kDocStateInitialized = 0x10000;
// Scene flags: every control.
inline constexpr DWORD kDocSceneAll = 255;

class CEDMDocView : public CDbBaseNormalView, public CDocListFetch {
  DECLARE_DYNCREATE(CEDMDocView)

 public:
  CEDMDocView();
  ~CEDMDocView() override;

  // ---- creation, layout, painting
  BOOL DestroyWindow() override;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnInitialUpdate() override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnPaint() override;
  BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) override;
  void OnLButtonDown(UINT flags, CPoint point) override;
  void OnDestroy() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  // The toolbar's request for a custom control: TRUE when the view made it
  // (557 answers TRUE even when its combo was not made).
  BOOL OnCreateControl(LPCREATECONTROLSTRUCT cs);
  // WM_WINDOWPOSCHANGED: the first fetch when the view is first shown.
  void OnWindowPosChanged(WINDOWPOS* pos) override;
  LRESULT OnVexaInitialized(WPARAM wParam, LPARAM lParam);
  LRESULT OnVexaRunCmd(WPARAM wParam, LPARAM lParam);
  LRESULT OnVexaStateChanged(WPARAM wParam, LPARAM lParam);
  void RecalcLayout();
  void LoadViewSettings();
  void SaveViewSettings();
  // Shows the scene's controls (scene 1: toolbar bit 0, left tab bit 4, right tab bit 5).
  void SceneShow(int scene, int prevScene, DWORD flags, int showCmd, BOOL resize, CWnd* after, BOOL force);
  void SceneShowControls(int scene, DWORD flags, int showCmd, DWORD enableBits, DWORD hideFlags);
  void OnShowLeftPanel();
  void OnUpdateShowLeftPanel(CCmdUI* cmd);

  // ---- folders and list (the fetch is CDocListFetch's)
  void FillDocFolders();
  void FillPageCombo();
  // Fetch with the host's waiting window around it.
  void FetchWithWaiting(int flags, const TCHAR* keyword);
  void OnSearch();

  // ---- CDbViewBase
  int OnReportItemInPlaceButtonClicked(CMyReportCtrl* report, DWORD id, CXTPReportRow* row, int a,
                                       CXTPReportColumn* column, DWORD b, int c, CXTPReportRecord* record,
                                       CXTPReportRecordItem* item) override;
  int OnReportItemComboBoxClicked(CMyReportCtrl* report, DWORD id, CXTPReportRow* row, int a,
                                  CXTPReportColumn* column, DWORD b, int c, CXTPReportRecord* record,
                                  CXTPReportRecordItem* item) override;
  int OnReportRowSelChanged(CMyReportCtrl* report, DWORD id, CXTPReportRow* row, CXTPReportRecord* record) override;
  int RefreshUITextByLanguageId(int language) override;
  int _OnNewItemParsed(UINT id, int n, CXTPReportRecord* record) override;
  void _OnNewDummyRecordAdded(UINT id, CXTPReportRecord* record, CXTPReportRecord* previous) override;
  void _OnNewItemValueAutoSearched(UINT id, CXTPReportRecord* record, int a, UINT b, LPCTSTR t1, LPCTSTR t2,
                                   LPCTSTR t3, LPCTSTR t4, LPCTSTR t5, LPCTSTR t6, LPCTSTR t7) override;
  int RefreshWindowAll() override;
  int RefreshWindow(int scene, int msgCode, SYSTEMTIME* start, SYSTEMTIME* end, LPCTSTR keyword, void* params,
                    TCHAR separator, BYTE paramType) override;
  int OnReceivedMsgFromManager(int msgType, UINT msg, WPARAM wParam, LPARAM lParam, void* notify) override;
  int OnReqSetZoom(int zoom) override;
  int OnReqGetZoom() override;
  int OnReqShowWindow(int showMode, DWORD data, void* params, BYTE paramType) override;

  // ---- CDocListFetch hooks
  void OnDocRowParsed(int nth, CDocsRptCtlRecord* record) override;
  void OnBlankDocRow(CDocsRptCtlRecord* record) override;
  void OnPageItems(const std::vector<PageItem>& items, int currentPage) override;
  void OnDocTypeLoaded(const DocTypeChoice& type, int preselect) override;
  void OnBeforeFetch() override;

  // ---- creation helpers
  // A report on a tab page: made by the host's column set `table`, the
  // host's column texts applied, drag and drop with `dragFormat`.
  bool SetUpReport(CMyReportCtrl& report, CWnd& parent, int table, UINT id, int gridStyle, const char* dragFormat);
  bool BuildColumns(CMyReportCtrl& report, int table, int language, int build);
  // The five charts as tabs 1 to 5 of the right tab control (a chart that
  // cannot be made gets no tab).
  void CreateCharts();
  // The category and type filters from the options of columns 4 and 5
  // behind "*ALL*", selected by "prj0" and "tp0".
  void FillFilterCombos();
  // Widths of columns 1 to the last ("?" before a hidden one), ";" between.
  static std::u16string ColumnWidthsText(CMyReportCtrl& report);
  // Saves every changed list (the host's save commands); the saved count.
  int SaveAll();
  // A running splitter drag's messages: TRUE when the drag took the message.
  BOOL OnSplitterMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // A completed drag to `pos` (from the client left): stored with its saved
  // copy, the left panel shown above 3, "TrackerPos" written, laid out.
  void OnSplitterDragged(int pos);
  // The splitter position a layout of `width` uses.
  int LayoutSplitterPos(int width) const;
  // A search for `keyword` from page 1 with the waiting window.
  void RunSearch(const CString& keyword);

  // The modeless dialogs' callbacks: `value` carries the callback id (1001
  // the approval dialog, 1005 the input dialog). After a save of the input
  // dialog (1005, code 1) the list is fetched again. Returns 0.
  static int OnApproveDlgEnded(CWnd* context, void* value, int result, int reserved, const TCHAR* text,
                               void* reserved1, void* reserved2, void* reserved3);
  int OnDialogCallback(int id, int code);

  // ---- document commands, report notifications and printing (doc_view_commands.cpp)
  // The command table: TRUE when `id` is one of the view's document
  // commands (309, 311, 599, 722 and 267 are taken without effect).
  BOOL OnDocCommand(UINT id);
  // Delete and save are enabled for an editor.
  void OnUpdateDocCommand(UINT id, CCmdUI* cmd);
  // The approval dialog on the first selected document (action 1 approve,
  // 2 review, 4 reject); nothing without a selection or a dialog.
  void OpenApproveDlg(BYTE action);
  // The input dialog for a new document, in a modal loop; after a loop that
  // ends with 1 the list is fetched again.
  void AddDocument();
  // The input dialog for the one selected document, in a modal loop (the
  // errors for none and for more than one).
  void EditDocument();
  // The input dialog on `record` shown modeless (the title cell's button).
  void ShowDocument(CDocsRptCtlRecord* record);
  // The category dialog for the type selected in the type filter (above 0).
  void EditDocCategory();
  // Deletes by the current report id (the folder tree's folders are fixed),
  // which then becomes -1.
  void DeleteSelected();
  void RefreshDocs();
  void SaveChanges();
  void HideClickedColumn();
  void ShowAllHiddenColumns();
  void ShowSettings();

  // ---- printing: the target is m_pPrintTarget (a report or a chart)
  // By the current report id, else by the right panel's selected tab.
  CWnd* ChoosePrintTarget();
  void PrintTarget();
  void PreviewTarget();
  CWnd* PrintTargetOrChoose();
  BOOL OnPreparePrinting(CPrintInfo* info) override;
  void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr) override;
  void OnBeginPrinting(CDC* dc, CPrintInfo* info) override;
  void OnPrint(CDC* dc, CPrintInfo* info) override;
  void OnEndPrinting(CDC* dc, CPrintInfo* info) override;

  // ---- report notifications (ids 2021 and 2023): TRUE when handled here
  BOOL OnReportNotify(UINT id, NMHDR* nm, LRESULT* result);
  // A value or check change of `record` in report `id`: marked modified, then
  // the blank-row rule.
  void OnReportRecordChanged(UINT id, CXTPReportRow* row, CXTPReportRecord* record);
  // The report's date picker on a date cell; a chosen date runs the blank-row rule.
  void PickReportDate(CMyReportCtrl& report, UINT id, CXTPReportRow* row, CXTPReportColumn* column,
                      CXTPReportRecord* record, CXTPReportRecordItem* item);
  // Option bit 0 (folders) or 1 (documents): a new blank row when none is
  // there yet or `changed` is the blank row.
  void ApplyBlankRowRule(UINT id, CXTPReportRecord* changed);
  // The user picker's answer: nothing to do.
  static int OnReporterPicked(void* context, int code, DWORD value, LPCTSTR text, void* data);

  // ---- language refresh pieces
  std::u16string KeywordIn(int language, const char16_t* key, const char16_t* english, const char16_t* korean);
  void RefreshTabCaptions(int language);
  void RefreshToolbarTooltips(int language);
  // The three pop-ups of m_menuContext, emptied and filled again.
  void RebuildContextMenu(int language);
  // A text of the save result (string 5004) with the counts.
  static std::u16string SaveResultText(int total, int added, int updated, int failed);
  CMyReportCtrl* ReportById(int id);

  // Click state: the report (2021, 2023; -1 after a delete, 0 after the print
  // command), the clicked column, row and record.
  int m_nCurReportId = 0;
  int m_nClickedCol = -1;
  int m_nClickedRow = -1;
  CXTPReportRecord* m_pClickedRecord = nullptr;


  // ---- server saves and deletions (doc_view_save.cpp)
  // Saves the modified rows of the folder tree, then of the document list
  // (one curl handle for both); the sum of both results. The counts: the
  // folder result, the document result, and the server's added and updated
  // counts (0: the row uploads do not report them).
  int SaveAllToServer(int* leftCount = nullptr, int* rightCount = nullptr, int* added = nullptr, int* updated = nullptr);
  // Report 2021 (or id <= 0 with kind 0): the folder rows; 2023 (or id <= 0
  // with kind 1): the document rows; anything else 0. `result` gets the
  // upload's result, `out2` and `out3` 0.
  int SaveReportToServer(UINT reportId, int kind, int* result, int* out2, int* out3);
  // The folders are the view's own fixed tree: they are never sent (their
  // local indexes are no client records). Gives 0, outputs 0.
  int UploadFolderRows(const DocRowHeader& header, int* result, int* out2, int* out3);
  // One form for all modified rows of the document list (user level 4 and
  // up); the save result applied to the list. The number of saved rows.
  int UploadDocRows(const DocRowHeader& header, int* result, int* out2, int* out3);
  // Adds nothing: folder rows are not sent (see UploadFolderRows).
  void AddFolderRow(CMyReportCtrl* report, int n, int position, CXTPReportRecord* record,
                    const DocRowHeader& header, curl_httppost** first, curl_httppost** last);
  // Adds the document row `record` at `position` as row n.
  void AddDocRow(CMyReportCtrl* report, int n, int position, CXTPReportRecord* record, const DocRowHeader& header,
                 curl_httppost** first, curl_httppost** last);
  // The header values from the view's filters.
  DocRowHeader RowHeaderValues() const;
  // Deletes the selected document rows on the server (editors only).
  int DeleteDocsOnServer(int* deleted, int* failed);
  // Sends nothing: the folders are the view's fixed tree. Gives 0, failed 0.
  int DeleteFoldersOnServer(int secondColumn, int* failed);
  // Saves one document (editors only) to the web API's "erp/docs_up": the
  // values the input dialog gathers, in its order (DocSaveFields,
  // doc_uploads.h; company and branch 0: the login's). The index the server
  // gave it (0: not saved); `out`: the server's added count.
  int SaveDocToServer(const DocSaveFields& fields, int* out = nullptr);
  // Posts a document's file (a file part "file" and its metadata) to
  // "api/file/upload-ex.aspx"; 1 for HTTP 200, else 0. Nothing is sent
  // without a logged-in user or for a path that is no readable file.
  int UploadDocFile(int docIndex, int fileIndex, const TCHAR* path, const TCHAR* comment);
  // The entry of m_pDocForms with exactly that key, or null.
  doc_form_data_s* FindDocForm(int docType);
  // GfxUserVacationCheck for the user and year: base days in `first`, used
  // days in `second`, added days in `third` (half days kept); its result.
  int CheckUserVacation(int, int, int userIndex, double* first, double* second, double* third, int year);
  // The curl handle of a running SaveAllToServer (null otherwise); the row
  // posts themselves run on handles of their own.
  CURL* m_pSaveCurl = nullptr;


  // ---- money charts (doc_view_charts.cpp)
  // The refill at the end of every list fetch.
  void OnChartsRefresh() override;
  MoneyChartControls MoneyCharts();

  // A keyword's text in the current language (the English default when the
  // host has none).
  std::u16string Keyword(const char16_t* key, const char16_t* english, const char16_t* korean);
  BOOL IsLoggedIn() const;

  // ---- fields, in the order of the view's record
  // m_pMoneyCates, m_pSumGroups, m_pTotalsBy... and m_pDocForms: CDocListFetch's.
  app_run_setting_s* m_pAppSettings = nullptr;  // not owned
  login_info_s* m_pLogin = nullptr;             // not owned
  CXTPChartControl m_chartCategory;
  CXTPChartControl m_chartInOut;
  CXTPChartControl m_chartStore;
  CXTPChartControl m_chartUser;
  CXTPChartControl m_chartMonth;
  CXTPReportRecord* m_pNewCateRecord = nullptr;      // row of m_rptFolders
  CDocsRptCtlRecord* m_pNewDocRecord = nullptr;      // row of m_rptDocs
  int m_nScene = 0;
  DWORD m_dwSceneFlags = 0;
  int m_nSceneShow = 0;
  CXTPToolBar m_wndToolBar;
  CXTPTabControl m_wndLeftTab;   // 2020
  CMyReportCtrl m_rptFolders;    // 2021
  CXTPTabControl m_wndRightTab;  // 2022
  CMyReportCtrl m_rptDocs;       // 2023
  CDocApproveDlg* m_pDocApproveDlg = nullptr;
  CString m_strKeyword;
  CWnd* m_pPrintTarget = nullptr;  // not owned
  CXTPControlComboBox* m_cbDocCate = nullptr;  // owned by the toolbar
  CXTPControlComboBox* m_cbDocType = nullptr;
  CXTPControlComboBox* m_cbPage = nullptr;
  CXTPControlEdit* m_editKeyword = nullptr;
  CDocsRptCtlRecord* m_pCurDoc = nullptr;  // row of m_rptDocs
  int m_nLastScene = 0;  // 0: the splitter bar is drawn and draggable
  CDocInputDlg* m_pDocInputDlg = nullptr;
  DocsRptCtlRecordData_s m_docData{};
  CXTPReportRecordItemEditOptions* m_pDocTypeOptions = nullptr;  // column 5 of m_rptDocs
  CMenu m_menuContext;
  HCURSOR m_hSplitCursor = nullptr;

  // Layout and view-base values the view keeps itself.
  int m_nTrackerPos = -1;   // splitter position from the client left; 2 or less: half the width
  int m_nTrackerSaved = -1;
  CRect m_rcSplitter;
  int m_nTopMargin = 0;
  int m_nBottomMargin = 0;
  BOOL m_bLeftPanelShown = TRUE;
  BOOL m_bFirstShown = FALSE;
  BOOL m_bColumnWidthsChanged = FALSE;
  DWORD m_dwOptionFlags = 0;        // bit 0: blank folder row, bit 1: blank document row
  DWORD m_dwModuleFlags = 1;        // bit 0: the folder tab
  int m_nZoom = 100;
  VexaResultPkt_s m_resultPkt{};

 protected:
  CXTPSplitterTracker m_tracker;
};

}  // namespace hestral
