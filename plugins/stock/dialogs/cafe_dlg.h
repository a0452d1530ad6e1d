#pragma once
// CCafeDlg: the stock view's expert group ("카페") window, template 1254,
// caption "추천종목 관리 + 분할매수", screen "8889". It lists the
// recommendations of the selected group (1255 and the open ones in 1330),
// the group's members (1310) and the split-buy watch list (3380), hosts the
// recommendation composer (CStockRecDlg, tab "종목 추천하기") and offers the
// group commands. The view makes it once, hidden, and shows it on demand.
//
// Threads: the window and its lists are the UI thread's. The group monitor
// is a worker of its own (MonitorThreadLoop); loads of the UI thread and the
// monitor's polls exclude each other by m_csLoad, and whatever the monitor
// changes in a window is posted to the UI thread.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "button_st.h"
#include "cafe_records.h"
#include "cafe_replies.h"
#include "dialogs/stock_hidden_dlg.h"
#include "member_records.h"
#include "my_report_ctrl.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/dialog.h"
#include "varnock/stock_records.h"

typedef void CURL;
struct Stock_s;
struct app_run_setting_s;
struct login_info_s;
struct stock_option_s;
class CStockView;
class CStockRecDlg;
class CFilteredStockRecord;
class CXTPTabControl;
class CXTPToolBar;
class CXTPControlComboBox;
class CXTPControlEdit;
class CXTPControlProgress;
class CXTPReportRows;
class CXTPReportSelectedRows;
class QMainWindow;
class QDockWidget;
class CCmdUI;
struct XTP_CREATECONTROLSTRUCT;
namespace talvoro {
struct cafe_command_state_s;
}

// Controls of template 1254 and the windows the dialog makes.
#define IDC_CAFE_SEARCH_ON_CHECK 1412
#define IDC_CAFE_SCAN_MODE_COMBO 1411
#define IDC_CAFE_SCAN_MODE_LABEL 1311
#define IDC_CAFE_RANGE_UP_BUTTON 1299    // "+3%,+8% >>"
#define IDC_CAFE_RANGE_DOWN_BUTTON 3427  // "-3%,-8% >>"
#define IDC_CAFE_RANGE_BOTH_BUTTON 3429  // "-3%,+3% >>"
#define IDC_CAFE_REALTIME_CHECK 1283
#define IDC_CAFE_CONDITION_LABEL 1310
#define IDC_CAFE_REC_LIST 1255
#define IDC_CAFE_OPEN_LIST 1330
#define IDC_CAFE_MEMBER_LIST 1310
#define IDC_CAFE_WATCH_LIST 3380
#define IDC_CAFE_SCAN_LIST 3381
#define IDC_CAFE_LEFT_TAB 1201
#define IDC_CAFE_COMPOSER_TAB 1329
#define IDC_CAFE_MAIN_TAB 3378
#define IDC_CAFE_DOCK_PANE 3363
#define IDR_CAFE_TOOLBAR 3301
#define IDR_CAFE_MENU 1189
#define IDB_CAFE_TAB_IMAGES 1328
// Toolbar items and controls.
#define ID_CAFE_ORDER_PANEL 987
#define ID_CAFE_GROUP_COMBO 393
#define ID_CAFE_REFRESH 1104
#define ID_CAFE_GROUP_MENU 1105
#define ID_CAFE_APPLY_WATCH 1298
#define ID_CAFE_START_TIME 619
#define ID_CAFE_END_TIME 618
#define ID_CAFE_AUTO_BUY_ON 3389
#define ID_CAFE_PAGE_COMBO 787
#define ID_CAFE_STATUS 699
#define ID_CAFE_FIND_EDIT 597
#define ID_CAFE_PROGRESS 317
// Commands of the menus and the toolbar.
#define ID_CAFE_ADD_GROUP 1107
#define ID_CAFE_GROUP_STOCKS 3168
#define ID_CAFE_JOIN_GROUP 10011
#define ID_CAFE_GROUP_ADMIN 10012
#define ID_CAFE_ADD_USERS 10010
#define ID_CAFE_ADD_STAFF 10009
#define ID_CAFE_RECOMMEND_BUY 1256
#define ID_CAFE_RECOMMEND_SELL 1257
#define ID_CAFE_SEND_SUMMARY 3418
#define ID_CAFE_COPY_SUMMARY 3419
#define ID_CAFE_WATCH_ALL 3420
#define ID_CAFE_BUY_ONE 623
#define ID_CAFE_STOCK_INFO 565
#define ID_CAFE_RANGE_1 3431
#define ID_CAFE_RANGE_2 3434
#define ID_CAFE_RANGE_3 3430
#define ID_CAFE_RANGE_4 3432
#define ID_CAFE_RANGE_5 3433

// The row-link slots of a stock in this window's lists: 0 the recommendation
// list (Stock_s::expert_row), 1 the open-recommendation list (expert_row2),
// 2 the watch list (watch_row2). CafeRowLink gives the link of a slot, null
// for any other slot; CafeLinkSlot the slot number of ClearRecordStockLinks
// (filtered_stock_record.h) for the same link.
inline constexpr int kCafeSlotRecommendations = 0;
inline constexpr int kCafeSlotOpen = 1;
inline constexpr int kCafeSlotWatch = 2;
void** CafeRowLink(Stock_s* stock, int slot);
int CafeLinkSlot(int slot);

// The group map: group index -> record, owned (GfxGroupListClear).
using CafeGroupMap = group_info_map_t;

class CCafeDlg : public CStockHiddenDlg {
 public:
  CCafeDlg();
  ~CCafeDlg() override;

  // ---- shared state (read by every part of the window) ----
  // Construction arguments, lent by the view (never freed here).
  CWnd* m_pParentWnd = nullptr;
  CStockView* m_pView = nullptr;
  app_run_setting_s* m_pRunSetting = nullptr;
  login_info_s* m_pLoginInfo = nullptr;
  stock_option_s* m_pStockOption = nullptr;
  CWnd* m_pSecondWnd = nullptr;
  TCHAR m_szScreenNo[8] = u"9999";  // "%04d", 9999 when below 1

  // Group state.
  CafeGroupMap m_mapGroups;
  int m_nGroup = 0;                       // selected group index, 0 none
  group_info_s* m_pGroup = nullptr;       // its record (in m_mapGroups)
  int m_nManager = 0, m_nSubManager = 0;  // the group's manager and sub-manager user indexes
  BYTE m_bIsManager = 0;                  // the logged-in user is one of the two
  int m_bMembersLoaded = 0;               // 1 after the first member load
  // Recommendation state.
  StockMap m_mapMonitored;                   // code -> the window's own Stock_s copies (owned)
  StockMap m_mapMonitored2;                  // emptied with it; holds nothing else
  CCafeStockRecord* m_pSummaryRows[4] = {};  // footer rows of 1255, null until made
  char m_szModTime[20] = {};                 // the reply's "mod_time"
  std::u16string m_strModTimeQuery;          // its query form ("%20" for blanks)
  std::u16string m_strNotice;                // the newest recommendation's notice
  std::atomic<int> m_bBusy{0};               // a load runs (the monitor skips a poll)
  uint64_t m_nLastFetchTick = 0;             // ms, the last completed fetch
  int m_nFlags = 0;                          // bit 0 load in progress, bit 1 loaded once
  // Monitor state.
  std::atomic<int> m_bRunning{1};    // cleared by the view when it stops
  std::atomic<int> m_bMonitorOn{0};  // the monitor switch (RefreshFromServer)
  uint32_t m_nPollInterval = 30000;  // ms between server polls
  uint32_t m_dwLastServerPoll = 0;   // tick of the last server poll
  uint64_t m_nLastPollDone = 0;      // tick of the last completed poll
  int m_nFirstNewIndex = 0, m_nLastNotified = 0;
  // Loads of the UI thread and the monitor's polls run one at a time.
  std::recursive_mutex m_csLoad;
  // Window state.
  BYTE m_bShowAllowed = 1;      // cleared by the view after creation
  CWnd* m_pOwnerWnd = nullptr;  // owner of a ShowDialog
  BYTE m_bModal = 0;
  int m_nLayoutMode = -1;  // the tab index last shown
  int m_nScanMode = 1;
  std::vector<TCHAR*> m_arMemberFiles;  // the member import's files (owned)
  // List 3379 of the auto-bought stocks dialog, lent by the view: emptied
  // with the recommendation lists on a reload.
  CMyReportCtrl* m_pExpertBuyList = nullptr;

  // Controls of template 1254 and the windows the dialog makes.
  CButton m_wndSearchOn;                         // 1412 "검색-ON"
  CComboBox m_cmbScanMode;                       // 1411
  CStatic m_lblScanMode;                         // 1311 "스캔모드"
  CButtonST m_btnRangeUp;                        // 1299
  CButtonST m_btnRangeDown;                      // 3427
  CButtonST m_btnRangeBoth;                      // 3429
  CButton m_wndRealtime;                         // 1283 "실시간"
  CStatic m_lblCondition;                        // 1310 "조건식"
  CMyReportCtrl m_wndRecList;                    // 1255 recommendations ("카페관심종목")
  CMyReportCtrl m_wndOpenList;                   // 1330 open recommendations ("전문가 추천 종목")
  CMyReportCtrl m_wndMemberList;                 // 1310 members ("회원관리")
  CMyReportCtrl m_wndWatchList;                  // 3380 watch list ("감시 종목.등록")
  CMyReportCtrl m_wndScanList;                   // 3381 scan list ("★종목 스캔")
  CXTPTabControl* m_pLeftTab = nullptr;          // 1201 (in dock pane 3363)
  CXTPTabControl* m_pComposerTab = nullptr;      // 1329
  CXTPTabControl* m_pMainTab = nullptr;          // 3378
  CXTPToolBar* m_pToolBar = nullptr;             // 3301
  CXTPControlComboBox* m_pGroupCombo = nullptr;  // 393
  CXTPControlComboBox* m_pPageCombo = nullptr;   // 787
  CXTPControlProgress* m_pProgress = nullptr;    // 317
  CXTPControlEdit* m_pFindEdit = nullptr;        // 597
  CXTPControlEdit* m_pEndEdit = nullptr;         // 618
  CXTPControlEdit* m_pStartEdit = nullptr;       // 619
  CXTPControlEdit* m_pStatusEdit = nullptr;      // 699
  CStockRecDlg* m_pComposer = nullptr;           // the composer child, null until made
  // The list the last right-click or cell event came from.
  UINT m_nMenuListId = 0;

  // Kept from the view's first form of this window (its callers and tests
  // read them): the administrator value of uploads, the stock and kind
  // the window was last shown for, its page and the apply flag.
  int m_nAdmin = 0;
  Stock_s* m_pShownStock = nullptr;
  int m_nShownKind = 0;
  int m_nShownPage = 0;
  int m_nApplyWatchList = 0;

  // The logged-in user as the Parts read it (the view's member values).
  virtual int UserIndex() const;       // login record's user index
  virtual int OwnGroup() const;        // the group the user runs (0 or less: none)
  virtual int JoinedGroup() const;     // the group the user joined ("mycafe")
  virtual int ViewLoginState() const;  // the view's broker login state (1 or more: logged in)
  // ---- end of shared state ----

  // ---- the window (cafe_dlg.cpp) ----
  // The view's arguments: parent, view, application (ignored), run settings,
  // user, stock options, a second window and the screen number.
  CCafeDlg(CWnd* parent, CStockView* view, void* app, app_run_setting_s* runSetting, login_info_s* login,
           stock_option_s* option, CWnd* secondWnd, int screenNo);
  // Creates the window from template 1254 over `parent`, hidden.
  BOOL CreateHidden(CWnd* parent) override;
  // Shows (owner or null, modal flag, apply flag, tab index); a modal
  // showing returns the loop's result, else 0.
  virtual int ShowDialog(CWnd* owner, int modal, int apply, int tab);
  virtual void HideDialog();
  // The composer gets the stock and kind (prices 0); 0 when either is missing.
  virtual int SetRecommendStock(Stock_s* stock, int kind);
  virtual void LayoutControls(BOOL update);
  // The command routing table (toolbar, buttons, menus); TRUE when handled.
  virtual BOOL OnWindowCommand(UINT id, UINT code);
  // The command states table of the toolbar and the popups for one id;
  // FALSE when the id is not in it.
  virtual BOOL UpdateCommandState(UINT id, CCmdUI* ui);
  // The state of a command of the table for the window's user and group.
  virtual bool CommandState(UINT id, talvoro::cafe_command_state_s* state);
  // The toolbar's create-control notification: the seven toolbar controls.
  virtual BOOL CreateToolbarControl(XTP_CREATECONTROLSTRUCT* cs);
  // Tab control 1201, 1329 or 3378 in the client area (top 30), made once.
  virtual CXTPTabControl* CreateTabControl(UINT id);
  // The docking pane 3363 ("카페목록") hosting tab control 1201, and its
  // state kept as text in the application profile.
  virtual void CreateDockPane();
  virtual void SaveDockLayout();
  virtual BOOL LoadDockLayout();
  // The client area the lists share: the dialog's client without the docked pane.
  virtual void GetLayoutClientRect(RECT* rect);
  // Check box 1412: the stock option's auto-buy type, tab 3378 on page 1.
  virtual void OnSearchOnCheck();
  // Combo 1411: the scan mode from the selected item's data.
  virtual void OnScanModeChange();
  // The watch list's columns 44-51 but 46, shown unless auto_buy_type is 4.
  virtual void ShowWatchBuyColumns();

  BOOL DestroyWindow() override;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override {}
  void OnCancel() override {}
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnClose() override;
  void OnPaint() override;
  HBRUSH OnCtlColor(HDC dc, CWnd* control, UINT kind) override;
  void OnWindowPosChanging(WINDOWPOS* pos) override;
  void OnWindowPosChanged(WINDOWPOS* pos) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 public:
  // Window-only members (beyond the shared state).
  HICON m_hIcon = nullptr;             // the dialog's icon
  HMENU m_hMenu = nullptr;             // menu 1189 (owned)
  QMainWindow* m_pDockHost = nullptr;  // the inner main window of pane 3363
  QDockWidget* m_pDockPane = nullptr;  // pane 3363 "카페목록"
  int m_nDockWidth = 200;              // the pane's width while docked
  // ---- end of the window ----

  // ---- group, member and recommendation loads (cafe_dlg_loads.cpp) ----
  // The group list; the chosen group's record, index, manager and
  // sub-manager (0 or null when nothing was loaded). `requested` 0: none.
  virtual void LoadGroupList(CURL* curl, int requested, group_info_s** record, int* group, int* manager,
                             int* subManager);
  virtual void LoadMembers(CURL* curl, int group, int reload, int incremental);
  // The number of open buy recommendations processed; `firstNew` (when it
  // holds 0) the index of the first newly monitored one, `newCount` their
  // number.
  virtual int LoadRecommendedStocks(CURL* curl, int group, int reload, int incremental, int* firstNew, int* newCount);
  virtual void UnlinkRecords(CMyReportCtrl* list, int slot, int forget);
  // `enable` 0 or more sets the monitor switch; -1 leaves it.
  virtual void RefreshFromServer(int enable);
  virtual group_info_s* FindGroup(int group);
  virtual void UpdateRecommendComposer();
  // One recommendation of a stock the view knows: the monitored copy of the
  // code (existing, or new and inserted: *isNew 1) and its row in `list`,
  // linked to the view's stock in `slot`. `price`, `profitRate` and
  // `interest` are the view stock's values of the row; `likes` the like count.
  virtual Stock_s* AddMonitoredRecommendation(CMyReportCtrl* list, StockMap* monitored, int slot, Stock_s* viewStock,
                                              const talvoro::cafe_rec_s& row, int approved, double price,
                                              double profitRate, int interest, int likes, int populate, int* isNew);
  // Window work of a load (list repopulates, the group combo, the group
  // column's captions, the cursor): at once on the UI thread, posted to it
  // (RunOnViewThread) from any other; a posted job does nothing once the
  // window is gone and runs under m_csLoad.
  virtual void RunWindowWork(std::function<void()> job);
  // The monitor's polls fetch on their worker and read on the window's
  // thread: with m_bPrefetchOnly set a load only fetches its reply into
  // m_mapPrefetched (address -> reply and status) and returns before it
  // changes anything; a later load of the same address takes that reply in
  // place of asking again. TRUE when the reply was only fetched.
  virtual BOOL FetchListReply(CURL* curl, const std::string& url, int timeoutMs, std::string* reply, int* status);
  bool m_bPrefetchOnly = false;
  std::map<std::string, std::pair<std::string, int>> m_mapPrefetched;
  // Alive while the window is: the posted window work checks it (cleared
  // when the window object goes).
  struct CLoadsAlive {
    std::shared_ptr<std::atomic<bool>> flag = std::make_shared<std::atomic<bool>>(true);
    // Blocks of monitored copies freed by a rebuild, taken again by the next
    // (a Stock_s is large: fresh blocks cost a page fault per page).
    std::vector<Stock_s*> spare;
    ~CLoadsAlive();
  } m_loadsAlive;
  // A zero-filled monitored copy (a spare block or a new one); null when out
  // of memory.
  virtual Stock_s* NewMonitoredCopy();
  // Releases every copy of the map (its owned members; the block goes to
  // the spares) and its keys, and empties it.
  virtual void FreeMonitoredCopies(StockMap* monitored);
  // ---- end of the loads ----

  // ---- group monitor (cafe_dlg_monitor.cpp) ----
  // Starts the monitor when none runs, stops it (cooperatively) when one
  // does; questions only with `ask`. 0.
  virtual int ToggleMonitorThread(int spare, int ask);
  virtual void PollGroup(CURL* curl);
  virtual void SetSummaryValue(CCafeStockRecord* row, double value);
  // The monitor switch; turning it on starts the worker when none runs.
  virtual void SetMonitorSwitch(int on);
  // Clears the running flag, wakes the worker and joins it (the window's
  // destruction calls it before the monitored maps go).
  virtual void StopMonitor();
  // The worker's body: a pass at once, then one every 5 s of the process
  // clock while the running flag is set (the poll itself only when the
  // switch is on, no load runs and a group is selected). 0.
  virtual int MonitorThreadLoop();
  // The live part of a poll on the window's thread: prices and profits of
  // the monitored recommendations into their rows, the automatic sell
  // signals and the summary rows; 1 when it ran, 0 when a load held the
  // lists.
  virtual int RunLivePass();
  // The new-recommendation notice of a poll (show, sound, host notice), on
  // the window's thread.
  virtual void NotifyNewRecommendation(const std::u16string& notice);
  // A worker runs (started and not yet joined).
  virtual bool IsMonitorRunning() const;
  // Wakes the worker for a pass now (the wake is otherwise the clock's).
  virtual void WakeMonitor();

  // Monitor state of this part (the shared flags and ticks are above).
  std::thread m_monitorThread;                // the worker, joined by StopMonitor
  std::mutex m_monitorMutex;                  // guards the wake below
  std::condition_variable m_monitorWake;      // notified on stop and WakeMonitor
  bool m_bMonitorKick = false;                // a pass is asked for now
  std::atomic<int> m_bMonitorActive{0};       // the worker has not returned yet
  std::atomic<int> m_nMonitorPasses{0};       // live passes run on the window's thread
  std::atomic<int> m_nMonitorServerPolls{0};  // server parts of polls run
  // The server part of a poll on the window's thread, over the replies the
  // worker fetched (loads, the manager flag, the notice of a new buy).
  virtual void ReadPolledReplies(int group, SYSTEMTIME now);
  std::atomic<int> m_nMonitorSignals{0};    // automatic sell signals sent
  std::atomic<int> m_bMonitorStopAsked{0};  // the toggle asks the worker to end
  CURL* m_pMonitorCurl = nullptr;           // the worker's own easy handle
  // Last of the members: stops and joins a worker still running when the
  // window goes, before any other member is destroyed.
  struct MonitorJoin {
    CCafeDlg* owner;
    ~MonitorJoin();
  } m_monitorJoin{this};
  // ---- end of the group monitor ----

  // ---- watch list and list actions (cafe_dlg_watch.cpp, cafe_dlg_actions.cpp) ----
  virtual void ComputeSplitBuyRanges(Stock_s* stock, CFilteredStockRecord* row, double a, double b, double c,
                                     BOOL redraw);
  virtual void ApplyViewStocks(const StockMap* monitored);
  virtual int RegisterSelectedForAutoBuy(double a, double b, double c);
  virtual CFilteredStockRecord* FindOrAddWatchRow(LPCTSTR code);
  // The number of modified rows; rows with a code and rows checked.
  virtual int CountWatchRows(int* withCode, int* checked);
  virtual int ApplyWatchList(int force, int ask);
  // Column 3's two captions on the watch list.
  virtual void SetKindConstraints();
  // Command 3389: the view's auto-buy watch on or off.
  virtual void OnAutoBuyWatchCommand();
  // The lists' notifications (1255, 1330, 1310, 3380, 3381): edits, cell
  // buttons, right-clicks and checks. TRUE when handled.
  virtual BOOL OnListNotify(UINT listId, NMHDR* header, LRESULT* result);
  // A menu command of the lists' popups (range menu, summary, buy, info).
  virtual BOOL OnListCommand(UINT id);
  // ComputeSplitBuyRanges on every selected row (each with its own stock)
  // or, without a selection, on `row` with `stock`; nothing without a stock.
  virtual void SetSplitBuyRanges(Stock_s* stock, CXTPReportSelectedRows* selected, CFilteredStockRecord* row, double a,
                                 double b, double c, BOOL redraw);
  // The recommendation summary of `rows` (every row with `allRows`, else the
  // selected ones) sent to the group (`send`) and copied; the send result or 0.
  virtual int BuildRecommendationSummary(CMyReportCtrl* list, CXTPReportRows* rows, CURL* curl, int send, int allRows);
  // The watch list's edit rules and check boxes (column item indexes).
  virtual BOOL CanEditWatchCell(int column);
  virtual void OnWatchValueChanged(CFilteredStockRecord* row, int column);
  virtual void OnWatchChecked(CFilteredStockRecord* row, int column);
  // The range menu (popup 15 of menu 1189) at a screen point; its command.
  virtual UINT ShowRangeMenu(POINT screen);
  // A cell button of a recommendation or watch row (button id).
  virtual void OnCellButton(UINT listId, CMyReportRecordBase* record, int column, int button);
  // The market buy of button 1 and of command 623 (a question first):
  // `quantity` shares, or the order amount's whole shares when 0; the
  // order's result, -998 when none was sent.
  virtual int BuyAtMarket(Stock_s* stock, int64_t quantity);
  // The interest check of a recommendation row (list 1255).
  virtual void OnInterestChecked(CCafeStockRecord* row);
  // The row of the last right-click (its list is m_nMenuListId), null when none.
  CMyReportRecordBase* m_pMenuRecord = nullptr;
  // ---- end of the watch list and list actions ----

  // ---- member import and group pages (cafe_dlg_import.cpp) ----
  // Command 1105: the group menu and its command.
  virtual void ShowGroupMenu();
  // A group-menu command (10009-10012, 1107, 3168); TRUE when handled.
  virtual BOOL OnGroupCommand(UINT id);
  virtual void OpenAddGroupPage(int group);
  virtual void OpenGroupStocksPage(int group);
  virtual void OpenJoinGroupPage(int group);
  virtual int ImportMembersFromFiles(LPCTSTR path, int kind, int firstRow);
  virtual int UploadMembersFromWorkbooks(std::vector<TCHAR*>* files, int kind, int firstRow);
  // ---- end of the member import and group pages ----
};
