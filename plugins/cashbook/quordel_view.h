#pragma once
// Quordel's cash book view (module 1): a toolbar across the top, the category
// list on the left (a tab control holding the report) and on the right a tab
// control with the money list, five money charts and the clients list, a
// movable splitter between the panes.
//
// The fetch state, totals, uploads and receipt import are CMoneyBook's
// (money_book.h), which the view is. The entry dialog is data_input_dlg.h.
//
// Profile (the application's, section "Settings"): "TrackerPos" and
// "lastScene", read at creation, written when the window goes; "TrackerPos"
// also after each splitter drag.
#include <string>

#include "base_views.h"
#include "login_info.h"
#include "money_book.h"
#include "my_report_ctrl.h"
#include "platform/kits/charts/chart.h"
#include "platform/kits/commandbars/commandbars.h"
#include "platform/kits/commandbars/splitter_tracker.h"
#include "platform/kits/commandbars/toolbar.h"
#include "platform/kits/tabcontrol/tabcontrol.h"
#include "platform/ui/imagelist.h"
#include "platform/ui/menu.h"
#include "two_pane_layout.h"
#include "vexa_result_pkt.h"

namespace quordel {

class CDataInputDlg;

// Control ids and resources.
inline constexpr UINT kToolBarId = 0xE800;
inline constexpr UINT kToolBarResource = 2500;
inline constexpr UINT kLeftTabId = 2521;
inline constexpr UINT kRightTabId = 2523;
// kCategoryListId 2522, kMoneyListId 2524, kClientsListId 2525: money_book.h.
inline constexpr UINT kChartMonthId = 1021;
inline constexpr UINT kChartInOutId = 1010;
inline constexpr UINT kChartCategoryId = 1022;
inline constexpr UINT kChartStoreId = 1024;
inline constexpr UINT kChartUserId = 1023;
inline constexpr UINT kContextMenu = 205;
inline constexpr UINT kImageListBitmap = 1006;
inline constexpr COLORREF kImageListMask = 0xFF00FF;
inline constexpr UINT kSplitCursor = 9970;
inline constexpr UINT kPreviewToolBar = 9191;
inline constexpr char16_t kToolbarImages[] = u"res\\quordel\\toolbar1_merged_images.n.png";
inline constexpr char16_t kViewClassName[] = u"QuordelView";
inline constexpr char16_t kModuleKey[] = u"quordel";
inline constexpr char16_t kCategoryKey[] = u"mfg.manager";
inline constexpr char kCategoryDragFormat[] = "QUORDEL_CATEGORY_RPT_CTL_Report";
inline constexpr char kMoneyDragFormat[] = "QUORDEL_MONEY_RPT_CTL_Report";
inline constexpr char kClientsDragFormat[] = "QUORDEL_CLIENTS_RPT_CTL_Report";
inline constexpr char16_t kSettingsSection[] = u"Settings";
inline constexpr char16_t kTrackerKey[] = u"TrackerPos";
inline constexpr char16_t kSceneKey[] = u"lastScene";
inline constexpr char16_t kCardCompanies[] = u"1:하나SK카드;2:롯데카드;4:삼성카드;";
inline constexpr int kSettingsPage = 34;
inline constexpr int kReceiptTimer = 1;
inline constexpr int kReceiptTimerMs = 1000;

// Toolbar controls.
inline constexpr UINT kStartDateId = 899;
inline constexpr UINT kEndDateId = 434;
inline constexpr UINT kTypeComboId = 557;
inline constexpr UINT kKeywordEditId = 597;
inline constexpr UINT kCardComboId = 702;
inline constexpr UINT kCategoryComboId = 715;
inline constexpr UINT kPageComboId = 787;

// Commands.
inline constexpr UINT kCmdSave = 57603;
inline constexpr UINT kCmdDelete = 451;
inline constexpr UINT kCmdRefresh = 481;
inline constexpr UINT kCmdAddClient = 558;
inline constexpr UINT kCmdEditMoney = 578;
inline constexpr UINT kCmdImport = 542;
inline constexpr UINT kCmdCopyAll = 428;
inline constexpr UINT kCmdCopy = 57634;
inline constexpr UINT kCmdPaste = 57637;
inline constexpr UINT kCmdReceiptWatch = 267;
inline constexpr UINT kCmdToggleLeft = 987;
inline constexpr UINT kCmdSettings = 572;
inline constexpr UINT kCmdSearch = 670;
inline constexpr UINT kCmdHideColumn = 592;
inline constexpr UINT kCmdShowColumns = 679;
inline constexpr UINT kCmdPrint = 57607;
inline constexpr UINT kCmdPrint2 = 470;
inline constexpr UINT kCmdPrint3 = 57608;
inline constexpr UINT kCmdPrintTarget = 477;
inline constexpr UINT kCmdPreview = 473;
inline constexpr UINT kCmdPreview2 = 57609;

// Module flag bits of the lists.
inline constexpr DWORD kFlagCategoryList = 0x01;
inline constexpr DWORD kFlagMoneyList = 0x10;
inline constexpr DWORD kFlagClientsList = 0x20;
// State word bit: the first initial update is done.
inline constexpr DWORD kStateInitialized = 0x10000;

class CQuordelView : public CDbBaseNormalView, public CMoneyBook {
  DECLARE_DYNCREATE(CQuordelView)

 public:
  CQuordelView();
  ~CQuordelView() override;

  // ---- window, start-up and host requests (quordel_view.cpp)
  BOOL DestroyWindow() override;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnInitialUpdate() override;
  void OnDestroy() override;
  void OnTimer(UINT_PTR id) override;
  void OnWindowPosChanged(WINDOWPOS* pos) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  // The two operations the view adds: a new login record (with `refresh`,
  // RefreshWindowAll), and one that answers 0.
  virtual void SetLoginRecord(login_info_s* login, void* reserved, BOOL refresh);
  virtual int ReservedOperation(int a, int b, int c, int d);
  BOOL OnCreateControl(LPCREATECONTROLSTRUCT cs);
  LRESULT OnVexaRunCmd(WPARAM wParam, LPARAM lParam);
  LRESULT OnVexaStateChanged(WPARAM wParam, LPARAM lParam);
  // The refresh: categories, clients, page combo, footer rows and charts.
  virtual void RefreshAllData();
  virtual void RefreshWithWaiting();
  virtual void RebuildPageCombo();
  // Columns from the host into one list (`key`, `set`); `build` 1 rebuilds.
  virtual BOOL LoadColumns(CMyReportCtrl& list, const char16_t* key, int set, int language, int build);
  virtual CString Keyword(const char16_t* key, const char16_t* english, const char16_t* korean = nullptr);
  virtual void RefreshToolbarTips(int language);
  virtual void RefreshMenuTexts(int language);
  BOOL IsLoggedIn() const;
  // A keyword's text in `language` (the English default when the host has none).
  virtual CString KeywordIn(int language, const char16_t* key, const char16_t* english, const char16_t* korean);
  // Releases the result packet, tax list, summary map, group maps, category
  // map and receipt keys (the window's end and the destructor).
  virtual void ResetBook();
  // Widths of columns 1 to the last, "%d" each, "?" before a hidden one, ';' between.
  static std::u16string ColumnWidthsText(CMyReportCtrl& list) {
    std::u16string text;
    CXTPReportColumns* columns = list.GetSafeHwnd() ? list.GetColumns() : nullptr;
    for (int i = 1; columns && i < columns->GetCount(); ++i) {
      CXTPReportColumn* column = columns->GetAt(i);
      if (!column) continue;
      if (!text.empty()) text += u';';
      if (!column->IsVisible()) text += u'?';
      const std::string width = std::to_string(column->GetWidth());
      text.append(width.begin(), width.end());
    }
    return text;
  }
  // A list made on `parent` with the host's columns (`key`, `set`) and drag and drop.
  virtual BOOL SetUpList(CMyReportCtrl& list, CWnd& parent, UINT id, const char16_t* key, int set, const char* format);
  // The type (557) and category (715) combos from the options of money columns 8 and 9.
  virtual void FillFilterCombos();
  // The right tabs' captions (and the charts' first titles) in `language`.
  virtual void RefreshTabCaptions(int language);

  // ---- CDbViewBase
  int DoThread_Proc(LPCTSTR name, int n, void* data, callbackdef_work_progress progress) override;
  int OnReportItemInPlaceButtonClicked(CMyReportCtrl* report, DWORD id, CXTPReportRow* row, int a,
                                       CXTPReportColumn* column, DWORD b, int c, CXTPReportRecord* record,
                                       CXTPReportRecordItem* item) override;
  int OnReportItemComboBoxClicked(CMyReportCtrl* report, DWORD id, CXTPReportRow* row, int a, CXTPReportColumn* column,
                                  DWORD b, int c, CXTPReportRecord* record, CXTPReportRecordItem* item) override;
  int OnReportRowSelChanged(CMyReportCtrl* report, DWORD id, CXTPReportRow* row, CXTPReportRecord* record) override;
  int RefreshUITextByLanguageId(int language) override;
  int _OnNewItemParsed(UINT id, int n, CXTPReportRecord* record) override;
  void _OnNewDummyRecordAdded(UINT id, CXTPReportRecord* record, CXTPReportRecord* previous) override;
  void _OnNewItemValueAutoSearched(UINT id, CXTPReportRecord* record, int a, UINT b, LPCTSTR t1, LPCTSTR t2, LPCTSTR t3,
                                   LPCTSTR t4, LPCTSTR t5, LPCTSTR t6, LPCTSTR t7) override;
  int RefreshWindowAll() override;
  int RefreshWindow(int scene, int msgCode, SYSTEMTIME* start, SYSTEMTIME* end, LPCTSTR keyword, void* params,
                    TCHAR separator, BYTE paramType) override;
  int OnReceivedMsgFromManager(int msgType, UINT msg, WPARAM wParam, LPARAM lParam, void* notify) override;
  int OnReqSetZoom(int zoom) override;
  int OnReqGetZoom() override;
  int OnReqShowWindow(int showMode, DWORD data, void* params, BYTE paramType) override;

  // ---- layout and splitter (quordel_view_layout.cpp)
  void OnSize(UINT type, int cx, int cy) override;
  void OnPaint() override;
  BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) override;
  void OnLButtonDown(UINT flags, CPoint point) override;
  virtual void LayoutPanes();
  // The layout for the current client rectangle, splitter position and pane state.
  virtual kv_layout::TwoPaneLayout CurrentLayout();
  // A running splitter drag's messages: TRUE when the drag took the message.
  BOOL OnSplitterMessage(UINT message, WPARAM wParam, LPARAM lParam);
  virtual void OnSplitterDragged(int pos);
  virtual void ToggleLeftPane();

  // ---- commands and printing (quordel_view_commands.cpp)
  // The command table: TRUE when `id` is one of the view's commands.
  virtual BOOL OnViewCommand(UINT id);
  virtual void OnUpdateViewCommand(UINT id, CCmdUI* cmd);
  virtual void OnSearch();
  virtual void ShowSettings();
  virtual void HideClickedColumn();
  virtual void ShowAllHiddenColumns();
  // The list or chart to print: by the last right-clicked list, else by the
  // right tab control's current tab.
  virtual CWnd* ChoosePrintTarget();
  virtual void PrintTarget();
  virtual void PreviewTarget();
  CWnd* PrintTargetOrChoose();
  // Command 481: asks when the money list has modified rows, then refreshes.
  virtual void RefreshWithConfirm();
  virtual void StartImportJobs();
  // The list of the last right click (money or clients for the column commands).
  CMyReportCtrl* ClickedColumnList();
  BOOL OnPreparePrinting(CPrintInfo* info) override;
  void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr) override;
  void OnBeginPrinting(CDC* dc, CPrintInfo* info) override;
  void OnPrint(CDC* dc, CPrintInfo* info) override;
  void OnEndPrinting(CDC* dc, CPrintInfo* info) override;

  // ---- money-list fetch, view side (quordel_view_fetch.cpp)
  void OnBeforeMoneyFetch() override;
  // Each row read: _OnNewItemParsed(kMoneyListId, nth, record).
  int OnMoneyRowParsed(int nth, CMoneyRptCtlRecord* record) override;
  // The appended empty row: _OnNewDummyRecordAdded(kMoneyListId, nullptr, record).
  void OnMoneyEmptyRow(CMoneyRptCtlRecord* record) override;
  virtual CXTPReportRecord* FetchListByControl(UINT listId, int fallback, int group, int query, int addEmptyRow,
                                               int rows, int page, const TCHAR* search, int* outItems, int* outTotal);
  // The toolbar's type and page combos (notifications 557, 787).
  virtual void OnTypeChosen();
  virtual void OnPageChosen();
  int m_nPageItems = 0;  // the rows the last page-combo fetch read

  // ---- totals and charts, view side (quordel_view_totals.cpp)
  // The five charts as tabs 1 to 5 of the right tab control (after the money
  // list), titles and series names in the view's language.
  virtual void CreateCharts();
  // The month chart from group 3 of the summary map and the four pies from
  // their group maps.
  virtual void RefillCharts();
  // A new in/out group's name: the keyword of InOutGroupKey.
  std::u16string InOutGroupText(uint32_t type) override;
  // After the footer rows of each money-list fetch and refresh: RefillCharts.
  void OnTotalsRebuilt() override;

  // ---- saves and deletes (quordel_view_save.cpp)
  // 57603: every modified row of both lists after the question.
  virtual void OnSaveCommand();
  // 451: the selected rows of the last right-clicked list (else the money list).
  virtual void OnDeleteCommand();
  // 558: a new client from the entry dialog, posted alone.
  virtual void OnAddClientCommand();
  // 578: the one selected money row edited in the entry dialog, posted alone.
  virtual void OnEditMoneyCommand();
  // The entry dialog run modally: its DoModal, or the hook when one is set
  // (tests answer the dialog there: fill its results, return IDOK).
  virtual INT_PTR RunDataInputDialog(CDataInputDlg& dlg);
  INT_PTR (*m_pfnDataInputHook)(void* context, CDataInputDlg& dlg) = nullptr;
  void* m_pDataInputHookContext = nullptr;

  // ---- card receipts (quordel_view_receipts.cpp)
  // Command 267: starts the watch (timer 1, every second; the key set
  // emptied; the clipboard's text of the moment remembered, never emptied) or
  // stops it (the clipboard left as it is).
  virtual void ToggleReceiptWatch();
  // Timer 1: the clipboard's text, when it is new, imported as card receipts.
  virtual void OnReceiptTick();
  CString m_strLastTickText;  // the clipboard text the last tick looked at

  // ---- list notifications (quordel_view_events.cpp): TRUE when handled
  virtual BOOL OnListNotify(UINT id, NMHDR* nm, LRESULT* result);
  // The empty-row rule after an edit of a row of list `id`.
  virtual void ApplyEmptyRowRule(UINT id, CXTPReportRecord* edited);
  // The host's store picker answer.
  static int OnStorePicked(void* context, int listId, CXTPReportRecord* record, int column, int index, LPCTSTR name,
                           LPCTSTR bizNum);
  // What the host hands the store picker's callback as its data: the list,
  // row and column of the request and the store picked.
  struct StorePick {
    int listId;
    CXTPReportRecord* record;
    int column;
    int index;
    LPCTSTR name;
    LPCTSTR bizNum;
  };
  // The callback given to the host (context: the view; data: a StorePick).
  static int OnStorePickAnswered(void* context, int code, DWORD value, LPCTSTR text, void* data);
  virtual CMyReportCtrl* ListById(UINT id);
  // A typed user name (cell 11), store name (18) or store business number
  // (19) of a money row looked up on the server; 11 and 18 take the answer.
  virtual void LookUpTypedName(CXTPReportRecord* record, int cell);
  // The date pop-up of a date cell; a date taken runs the empty-row rule.
  virtual void PickCellDate(UINT id, CXTPReportRow* row, CXTPReportColumn* column, CXTPReportRecord* record,
                            CXTPReportRecordItem* item);

  // ---- fields
  login_info_s* m_pLogin = nullptr;             // not owned
  app_run_setting_s* m_pAppSettings = nullptr;  // not owned
  CXTPToolBar m_wndToolBar;
  CXTPTabControl m_wndLeftTab;                  // 2521
  CMyReportCtrl m_wndCategories;                // 2522
  CXTPTabControl m_wndRightTab;                 // 2523
  CMyReportCtrl m_wndMoney;                     // 2524
  CMyReportCtrl m_wndClients;                   // 2525
  CXTPChartControl m_chartMonth;                // 1021
  CXTPChartControl m_chartInOut;                // 1010
  CXTPChartControl m_chartCategory;             // 1022
  CXTPChartControl m_chartStore;                // 1024
  CXTPChartControl m_chartUser;                 // 1023
  CXTPControlComboBox* m_cbCard = nullptr;      // 702, owned by the toolbar
  CXTPControlComboBox* m_cbType = nullptr;      // 557
  CXTPControlComboBox* m_cbCategory = nullptr;  // 715
  CXTPControlComboBox* m_cbPage = nullptr;      // 787
  CXTPControlEdit* m_editKeyword = nullptr;     // 597
  CString m_strSearch;
  int m_nCardCompany = 1;
  int m_nPageSize = 10;
  int m_nCurPage = 1;
  int m_nPageCount = 0;
  int m_nTotalCount = 0;
  int m_nSelClient = 0;
  SYSTEMTIME m_stStart{};
  SYSTEMTIME m_stEnd{};
  BOOL m_bRangeChanged = FALSE;
  int m_nTrackerPos = -1;
  int m_nTrackerSaved = -1;
  CRect m_rcSplitter;
  BOOL m_bLeftShown = TRUE;
  BOOL m_bColumnsChanged = FALSE;
  BOOL m_bShownOnce = FALSE;
  DWORD m_dwOptionBits = 0x03;  // bit 0 category list, bit 1 money and clients lists: an empty row after an edit
  int m_nScene = 0;
  int m_nZoom = 100;
  int m_nShowMode = 0;
  CXTPReportRecord* m_pEmptyCategory = nullptr;  // the empty rows last appended (the money list's is CMoneyBook's)
  CXTPReportRecord* m_pEmptyClient = nullptr;
  CMoneyRptCtlRecord* m_pEditSource = nullptr;  // the money row the entry dialog edits
  // The last right click: list id (-1 after a delete), column, row and record.
  int m_nClickedList = 0;
  int m_nClickedCol = -1;
  int m_nClickedRow = -1;
  CXTPReportRecord* m_pClickedRecord = nullptr;
  CWnd* m_pPrintTarget = nullptr;  // not owned
  // The clipboard watch.
  BOOL m_bWatching = FALSE;
  UINT_PTR m_nWatchTimer = 0;
  CString m_strSavedClipboard;
  CMenu m_menuContext;
  CImageList m_images;
  HCURSOR m_hSplitCursor = nullptr;
  HBITMAP m_hToolbarImages = nullptr;
  VexaResultPkt_s m_resultPkt{};

 protected:
  CXTPSplitterTracker m_tracker;
};

}  // namespace quordel
