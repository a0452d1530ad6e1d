#pragma once
// CRealAddDlg: the condition-search panel of the stock view (dialog 1181,
// screen "9999"), a child dialog in the lower tab. It lists the condition
// formulas of the broker and the stocks they reported (the watch list), keeps
// the auto-buy switch and the condition-search log file
// ("%slogs\stock_realtime_search_%04d%02d%02d.csv"). The bookkeeping is
// CConditionHits (window-free); this window shows it. Made hidden by the
// view; the window is the UI thread's, the buyer's worker reads the hit map
// under the view's lock and posts what it shows.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "button_st.h"
#include "condition_hits.h"
#include "label_ctrl.h"
#include "my_report_ctrl.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/dialog.h"
#include "real_add_window_rules.h"
#include "realtime_search_log.h"
#include "varnock/stock_records.h"

struct Stock_s;
struct StockTrade_s;
struct app_run_setting_s;
struct login_info_s;
struct stock_option_s;
class CKHOpenAPI;
class CStockCollections;
class CStockView;
class CFilteredStockRecord;

#define IDD_STOCK_REAL_ADD_DLG 1181
#define IDC_REAL_AUTO_BUY_CHECK 1264
#define IDC_REAL_ITEM_LIMIT_COMBO 1265
#define IDC_REAL_DAY_LIMIT_COMBO 1266
#define IDC_REAL_STATUS_LABEL 1268
#define IDC_REAL_MODE_COMBO 1269
#define IDC_REAL_MODULE_COMBO 1271
#define IDC_REAL_RELOAD_BUTTON 1104
#define IDC_REAL_DELETE_BUTTON 1105
#define IDC_REAL_SETTINGS_BUTTON 1111
#define IDC_REAL_WATCH_LIST 1135
#define IDC_REAL_BOUGHT_TEXT 3411
#define IDC_REAL_RELOAD_TEXT 3412
#define IDC_REAL_COUNT_TEXT 3413
#define IDC_REAL_NOTICE_LABEL 3414
// Menu 1189 (the watch list's popup "Order-10" at position 10) and its
// commands; the icons of the dialog and its buttons.
#define IDR_REAL_ADD_MENU 1189
#define IDM_REAL_BUY 623
#define IDM_REAL_SELL 672
#define IDM_REAL_RECOMMEND_BUY 1256
#define IDM_REAL_RECOMMEND_SELL 1257
#define IDM_REAL_ADD_WATCH 3372
#define IDM_REAL_STOCK_INFO 565
#define IDM_REAL_OTHER_ACCOUNT1 1233
#define IDM_REAL_OTHER_ACCOUNT2 1234
#define IDI_REAL_ADD_DLG 198
#define IDI_REAL_RELOAD 164
#define IDI_REAL_DELETE 147
#define IDI_REAL_SETTINGS 3302

#define STOCK_CONDITION_SCREEN u"9999"

// The bookkeeping base (condition_hits.h) holds the condition-name and
// condition-number maps, the hit map and the hit text.
class CRealAddDlg : public CDialog, public CConditionHits {
 public:
  CRealAddDlg();
  ~CRealAddDlg() override;

  // ---- the window (real_add_dlg.cpp) ----
  // The view's records lent to the dialog (never freed here): the parent
  // window, the view, the run settings, the login, the view's stock options,
  // the broker control and the screen number ("%04d"; 9999 when 0 or less).
  CRealAddDlg(CWnd* parent, CStockView* view, app_run_setting_s* runSetting, login_info_s* loginInfo,
              stock_option_s* option, CKHOpenAPI* openApi, int screenNo);
  // Creates the window from template 1181, hidden; the may-show flag stays
  // clear until Show.
  virtual BOOL CreateHidden(CWnd* parent);
  // The dialog's own show operation: sets (show) or clears the may-show flag
  // and shows or hides the window.
  virtual void Show(BOOL show);
  // Check box 1264's caption and the enabled state of 1264, 1265, 1266, 1104
  // and 1105; the mode combo's item list (auto-buy form when enabled, the
  // monitoring form otherwise); the view fills the module combo.
  virtual void EnableControls(BOOL enabled);
  // Label 1268 (only when its text changed; the colours when asked) and the
  // texts 3411-3413.
  virtual void UpdateStatus(BOOL withColors);
  // The limit combos from the stock options.
  virtual void SyncOptionControls();
  // The auto-buy switch and check box 1264 (called by the view).
  virtual void SetAutoBuyCheck(int32_t state);
  // The broker's result of the condition-formula load, 0 when the last
  // request is 80 seconds old or less.
  virtual int ReloadConditionsIfDue();
  // The mode into the profile ("Stock-AutoBuyType-<agc>").
  virtual void SaveSettings();
  BOOL DestroyWindow() override;

  // The view that owns the panel (set before CreateHidden; not owned).
  CStockView* m_pView = nullptr;
  app_run_setting_s* m_pRunSetting = nullptr;
  login_info_s* m_pLoginInfo = nullptr;
  stock_option_s* m_pStockOption = nullptr;
  CKHOpenAPI* m_pOpenApi = nullptr;
  TCHAR m_szScreenNo[8] = u"9999";
  TCHAR m_szOrderScreenNo[8] = u"8888";
  TCHAR m_szOrderPriceType[8] = u"03";
  // The user's expert group (0 or less: none); the recommendation commands
  // are enabled only above 0.
  int32_t m_nCafeNumber = 0;
  // The condition reload: the tick of the last request, the milliseconds
  // left until the next one may go out, timer 112 (0 when not running).
  uint32_t m_dwReloadTick = 0;
  int32_t m_nReloadRemainMs = 0;
  UINT_PTR m_nReloadTimer = 0;
  // Label 1268's last text and colours (a text is set only when it changed).
  std::u16string m_strLastStatus;
  COLORREF m_crStatusText = 0;
  COLORREF m_crStatusBack = 0;
  // Cleared: every request to show the window is stripped from its position
  // changes; only Show sets it.
  BOOL m_bMayShow = FALSE;
  // The view's auto-trade permission as EnableControls was last given it.
  BOOL m_bAutoTradeAllowed = TRUE;
  // The row the context menu or a cell of the watch list was used on: its
  // code, name, note (column 8) and current price.
  std::u16string m_strMenuCode;
  std::u16string m_strMenuName;
  std::u16string m_strMenuNote;
  double m_dMenuPrice = 0;
  // The controls of template 1181.
  CComboBox m_cmbMode;        // 1269
  CComboBox m_cmbItemLimit;   // 1265
  CComboBox m_cmbDayLimit;    // 1266
  CComboBox m_cmbModule;      // 1271
  CButton m_wndAutoBuy;       // 1264
  CButtonST m_btnReload;      // 1104
  CButtonST m_btnDelete;      // 1105
  CButtonST m_btnSettings;    // 1111
  CLabel m_lblStatus;         // 1268
  CLabel m_lblNotice;         // 3414
  CMyReportCtrl m_wndReport;  // 1135, the watch list

  // Hooks set by the view.
  // The formula request (the control's GetConditionLoad); 1 when sent.
  std::function<long()> request_formulas;
  // The formula text (the control's GetConditionNameList).
  std::function<std::u16string()> formula_names;
  // The monitored stocks, for PopulateList.
  std::function<std::vector<Stock_s*>()> monitored_stocks;
  // Told after the formula list was loaded again.
  std::function<void()> formulas_changed;
  // Takes (true) and leaves (false) the view's lock while the watched map
  // changes (the auto-buy worker reads it).
  std::function<void(bool)> hold_lock;
  // The log folder with its trailing separator.
  std::u16string m_strLogFolder;

  // Screen 9999 messages: nothing is shown.
  virtual void AddBrokerMessage(const std::u16string&, const std::u16string&, const std::u16string&,
                                const std::u16string&) {}
  // The status label: formulas, running ones, watched stocks, entries and
  // exits.
  virtual void RefreshStatus();
  std::vector<std::u16string> m_arLog;  // the panel's log lines
  std::u16string m_strStatus;
  int m_nLastResult = 0;
  // ---- end of the window ----

  // ---- condition hits and watch list (real_add_hits.cpp) ----
  // The broker reported its condition formulas (result 1: loaded): the
  // condition maps and the column-3 captions are rebuilt from its name list
  // and timer 2 starts the searches 1.5 s later. The number of entries read.
  virtual int LoadConditionList(int result, const std::u16string& message);
  // Asks the broker for the formulas; 1 when the request went out.
  virtual int RequestConditionList();
  // A real-time IN ("I") or OUT ("D") of a stock ("code" or "code^price").
  virtual void OnRealCondition(const std::u16string& code, const std::u16string& type,
                               const std::u16string& conditionName, const std::u16string& conditionIndex);
  // The one-time result list of a condition search (screen "9999" only).
  virtual void OnConditionResult(const std::u16string& screen, const std::u16string& codeList,
                                 const std::u16string& conditionName, int conditionIndex, int next);
  // Adds or updates a stock's hit entry and row; the stock whose row was made
  // or updated (null without a stock).
  virtual Stock_s* AddConditionStock(ConditionHitMap* map, int32_t number, const char16_t* keyName, char16_t event,
                                     const char16_t* keyText, const char16_t* eventName, Stock_s* stock, int rowIndex,
                                     int entryCounter, const std::u16string& timeText, BOOL redraw, BOOL clearFirst);
  // Modes 1 and 2: a monitored stock (of the view's monitored map) gets its
  // row; null in the other modes.
  virtual Stock_s* AddWatchStock(const StockMap* map, Stock_s* stock, int rowIndex, BOOL redraw, BOOL clearFirst);
  // The ten indicator values (RSI, fast stochastic, MFI, CCI, MACD, each
  // followed by its minute value) into the stock's row, made when missing;
  // the stock joins the hit text. The row, null without a stock.
  virtual CFilteredStockRecord* UpdateStockRow(Stock_s* stock, const double values[10], const std::u16string& timeText,
                                               BOOL redraw);
  // The stock leaves the hit text; its row takes five values and is hidden.
  virtual void ResetStockRow(Stock_s* stock, double rsi, double sto, double mfi, double cci, double macd);
  // Removes the row whose code cell equals the code (case ignored).
  virtual BOOL RemoveStockRow(const std::u16string& code);
  // Every row forgets its stock and leaves the list; the hit map and the hit
  // text are emptied.
  virtual void ClearHitMap();
  // The list's rows are rebuilt once in the next turn of the UI loop however
  // often this is called before; without a window at once.
  virtual void PopulateList();
  // Rebuilds the list's rows now.
  virtual void PopulateNow();
  // A number cell (with its text colour) and the visibility of a row of the
  // list; nothing when the row is no longer in the list.
  virtual void SetHitRowNumber(void* row, int column, double value, uint32_t colour);
  virtual void SetHitRowVisible(void* row, int visible);
  int m_nPopulates = 0;  // rebuilds run
  // ---- end of condition hits and watch list ----

  // ---- the automatic buyer (real_add_buyer.cpp) ----
  // Stops the auto-buy worker: its running flag cleared, the thread joined.
  virtual void StopWorker();
  virtual void SetAutoBuy(int32_t on);
  virtual int32_t IsAutoBuyOn() const { return m_nAutoBuyOn; }
  int32_t m_nAutoBuyOn = 0;  // the auto-buy switch
  // Today's bought codes ('.' between) and their number, read when the
  // condition mode is switched on.
  std::u16string m_strTodayBoughtCodes;
  int m_nTodayBoughtCount = 0;
  // The maps a step walks.
  enum auto_buy_map_e { kAutoBuyHits = 0, kAutoBuyMonitored = 1, kAutoBuyAllStocks = 2 };
  // One step of the buyer's current mode over a map (the timer gives the
  // hit map in mode 0, the monitored stocks in modes 1 and 2, all stocks in
  // mode 3; the worker the hit map in mode 0, else the monitored stocks).
  // Any thread; one step at a time (SetBusy); the maps are read under the
  // view's lock.
  virtual void AutoBuyTick(int map);
  // One automatic market-price buy: the amount ordered in won (0 when none);
  // `quantityOut` (may be null) the shares sent. Every order passes the
  // view's order gate first.
  virtual double PlaceAutoBuy(Stock_s* stock, StockTrade_s* trade, void* row, int condition, int pass, int riseCheck,
                              uint32_t tick, const std::u16string& priceType, const std::u16string& screen,
                              double requestedQty, double amount, double* quantityOut, const std::u16string& timeText,
                              int strategy);
  // Starts or stops the worker (with `ask` only after Yes).
  virtual void ToggleBuyMonitorThread(int start, int ask);
  // Sets the busy flag and gives its previous value (test and set as one
  // operation: a step runs only when SetBusy(1, ...) gave 0, and only the
  // caller that got 0 clears it with SetBusy(0, 0)); with
  // `restartWalk` the walk of modes 0-2 first goes back to the first entry.
  virtual int SetBusy(int busy, int restartWalk);
  // Pauses the buyer (the hit list emptied, the formulas reloaded): the next
  // step arms timer 111, which restarts the walk from the first entry and
  // ends the pause 100 ms later.
  virtual void PauseAutoBuy();
  // Timers 1 (the step, 500 ms) and 111 (the restart, once); other ids go to
  // `other_timer`. A posted timer 113 applies what a worker step left for the
  // window.
  void OnTimer(UINT_PTR id) override;
  std::function<void(UINT_PTR)> other_timer;
  // The stocks of the hit map, for the walk of mode 0 (read under the
  // view's lock); unset: the watched stocks.
  std::function<std::vector<Stock_s*>()> hit_stocks;
  // A number cell of a hit row (row, column, value, text colour) and the
  // row's visibility; the UI thread only.
  std::function<void(void*, int, double, uint32_t)> set_row_number;
  std::function<void(void*, int)> set_row_visible;

  int32_t m_nBuyMode = 0;                  // 0 conditions, 1 monitored stocks, 2 strategy buy, 3 strategy search
  std::atomic<int32_t> m_nPause{0};        // the pause flag
  UINT_PTR m_nRestartTimer = 0;            // timer 111 when armed, else 0
  std::atomic<int32_t> m_nBusy{0};         // one step runs
  std::atomic<int32_t> m_nRestartWalk{1};  // the walk starts again at the first entry
  int32_t m_nWalkIndex = -1;               // modes 0-2
  std::u16string m_strWalkCode;            // the entry at the walk position
  int32_t m_nWalkIndex3 = -1;              // mode 3
  std::u16string m_strWalkCode3;
  int32_t m_nStrategyOut = 0;    // the strategy call's output
  int64_t m_llItemLimitWon = 0;  // max_buy_money_a_item x 10,000
  int64_t m_llDayLimitWon = 0;   // max_buy_money_a_day x 10,000
  std::atomic<int32_t> m_nThreadRunning{0};
  int32_t m_nThreadAllowed = 1;
  std::thread m_buyThread;
  // What a step leaves for the window, in order: run at the end of the
  // step on the UI thread, or by timer 113, which a worker step posts.
  std::vector<std::function<void()>> m_arUiJobs;  // under m_pendingLock
  std::mutex m_pendingLock;
  void PostUiJob(std::function<void()> job);
  void PostRowNumber(void* row, int column, double value, uint32_t colour);
  void PostRepopulate();
  void RunUiJobs();
  // Computes the two limits from the options.
  void UpdateBuyLimits();
  // The stocks of a walked map in code order, and one of them by code
  // (the view's lock held).
  std::vector<Stock_s*> WalkedStocks(int map);
  Stock_s* WalkedStock(int map, const std::u16string& code);
  // Steps 7.4 to 7.11 of the condition walk for one hit (the view's lock
  // held).
  void StepConditionStock(Stock_s* hit, uint32_t tick, const std::u16string& timeText);
  // The strategy module's signal of a stock in modes 1 and 2 (mode, pass,
  // out quantity, out amount, out buy flag): 1 with the buy flag 1 buys;
  // unset: the view's CalcTradeSignal.
  std::function<int(Stock_s*, int, int, double*, double*, int*)> trade_signal;
  // Mode 3: whether an order of the view's current automatic-buy stock is in
  // progress (the walk then waits); unset: the view's IsAutoBuyStockBusy.
  std::function<bool()> auto_buy_stock_busy;
  bool m_bWalkAtEnd = false;   // the walk of modes 0-2 passed its last entry
  bool m_bWalkAtEnd3 = false;  // the walk of mode 3
  // What the buy slot of the order being placed may still take (whole won;
  // negative: no slot limit).
  int64_t m_llSlotRoomWon = -1;
  int32_t m_nRepopulatePending = 0;   // a row was hidden in this step
  volatile int m_bWorkerRunning = 0;  // the auto-buy worker's running flag
  // ---- end of the automatic buyer ----

  // ---- the real-time search log (real_add_log.cpp) ----
  // On/off; on with a folder and a date names the day's file; opens it when
  // none is open (1 when on).
  virtual int OpenRealtimeLog(int on, const std::u16string& folder, const SYSTEMTIME* date);
  // Closes the log and copies it to "<name>.bak"; nonzero when copied.
  virtual int BackupLogFile(std::u16string* name);
  // Opens today's log under m_strLogFolder's program folder; TRUE when open.
  virtual BOOL OpenLogFile();
  virtual void CloseLogFile();
  // The log lines of the condition events (command 5: a stock got its row;
  // command 6: an OUT event), with the stock's condition name, and of the
  // buyer (commands 6 hidden, 12, 13 and 3). Nothing while the log is closed.
  virtual void WriteSearchLogIn(Stock_s* stock, const std::u16string& conditionName);
  virtual void WriteSearchLogOut(Stock_s* stock, const std::u16string& conditionName);
  virtual void WriteSearchLogHidden(Stock_s* stock, int condition, const std::u16string& conditionName, int overLimit);
  virtual void WriteSearchLogRefused(Stock_s* stock, int condition, const std::u16string& conditionName, int overLimit,
                                     const std::u16string& error);
  virtual void WriteSearchLogAndSkip(Stock_s* stock, int condition, const std::u16string& conditionName);
  virtual void WriteSearchLogOrder(Stock_s* stock, int condition, const std::u16string& conditionName,
                                   double orderShares, double remaining, double amount);
  talvoro::CRealtimeSearchLog m_searchLog;
  // ---- end of the real-time search log ----

 protected:
  // The auto-buy check box sets the switch.
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override {}
  void OnCancel() override {}

 private:
  // ---- the window's own (real_add_dlg.cpp) ----
  BOOL OnInitDialog() override;
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnPaint() override;
  HBRUSH OnCtlColor(HDC dc, CWnd* control, UINT kind) override;
  void OnWindowPosChanging(WINDOWPOS* pos) override;
  void OnWindowPosChanged(WINDOWPOS* pos) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // Commands of the window's controls and of the context menu; TRUE when
  // handled.
  BOOL OnWindowCommand(UINT id, UINT code);
  void OnAutoBuyCheck();
  void OnDeleteHits();
  void OnReloadConditions();
  void OnReloadTimer();
  void OnLimitSelected(UINT id);
  void OnListRightClick(CXTPReportRecord* record, POINT screen);
  void OnMenuCommand(UINT id);
  void OnWatchCheck(CXTPReportRecord* record);
  void OnCellButton(CXTPReportRecord* record, int button);
  void Recommend(int buyOrSell);
  // The row's code, name, note and price into the menu members.
  void RememberRow(CXTPReportRecord* record);
  Stock_s* MenuStock();
  // The order panel takes the stock and is shown.
  void FillOrderPanel(Stock_s* stock);
  // Empties the hit map and the list (with `conditionMaps` the two condition
  // maps too).
  void ClearHits(BOOL conditionMaps);
  // Without a broker control: tells that the broker's module is missing.
  bool BrokerModuleMissing();
  void ShowMessage(const std::u16string& text, const char16_t* caption, UINT type);
  bool Ask(const std::u16string& text);
  talvoro::real_add_status_input_s StatusInput();
  void LayoutList();
  // The buyer's mode (0-3; other values 0) and its limits from the options.
  void SetMode(int32_t mode);
  void ComputeLimits();
  HMENU m_hMenu = nullptr;  // 1189
  HICON m_hIcon = nullptr;  // 198
  HFONT m_hDlgFont = nullptr;
  // ---- the hits' own (real_add_hits.cpp) ----
  // The core of AddConditionStock: `existing` is the map's stock of the code
  // (or null); a new stock goes into `insertInto` when given.
  Stock_s* AddStockRow(Stock_s* existing, ConditionHitMap* insertInto, int32_t number, const char16_t* keyName,
                       Stock_s* stock, int rowIndex, const std::u16string& timeText, const char16_t* eventName,
                       BOOL redraw, BOOL clearFirst);
  // A new watch-list row of a stock with its values.
  CFilteredStockRecord* NewStockRow(Stock_s* stock, int rowIndex, int32_t number, const std::u16string& timeText);
  // The row leaves the list; its stock forgets it.
  void DropStockRow(CFilteredStockRecord* row);
  // The number of buy conditions whose searches run.
  int ActiveBuyConditions() const;
  // A line of the view's log.
  void LogHitsLine(const std::u16string& text);
  // Takes posted populates and timer 2 (the searches' start); made with the
  // window.
  std::unique_ptr<CWnd> m_pHitsSink;
  std::atomic<bool> m_bPopulatePosted{false};
  // Destroyed before the list: the stocks forget the list's rows, which go
  // with the panel.
  struct row_links_guard_s {
    CRealAddDlg* owner;
    ~row_links_guard_s();
  } m_rowLinksGuard{this};
  // ---- the log's own (real_add_log.cpp) ----
  void WriteLogLines(const std::vector<std::u16string>& lines);
  // The common values of a stock's line.
  talvoro::search_log_stock_s LogStock(Stock_s* stock, int condition, const std::u16string& conditionName);
};
