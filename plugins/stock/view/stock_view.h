#pragma once
// Talvoro's stock view (module 1): a trading workstation embedded by the host.
// Under a command bar, the order tab (the order panel), the list tab (market,
// holdings, separate-account holdings, orders, institution and foreigner
// trades), the lower tab (the condition-search panel and the log) and the
// fold check box of the order panel.
//
// This file holds the class with all of its members. Its code: creation,
// profile settings, first update, host messages, keys and shutdown
// (stock_view.cpp); printing (stock_view_print.cpp); the window-free
// settings rules (stock_view_settings.h).
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "base_views.h"
#include "broker/broker_control.h"
#include "broker_window_scan.h"
#include "buy_rules.h"
#include "command_states.h"
#include "dialogs/order_dlg.h"
#include "dialogs/stock_dialogs.h"
#include "dialogs/view_windows.h"
#include "grid_checks.h"
#include "login_info.h"
#include "my_report_ctrl.h"
#include "platform/base/sync.h"
#include "platform/kits/commandbars/toolbar.h"
#include "platform/kits/tabcontrol/tabcontrol.h"
#include "platform/ui/accel.h"
#include "platform/ui/ctrls.h"
#include "real_add_dlg.h"
#include "sell_orders.h"
#include "server_pages.h"
#include "server_replies.h"
#include "stock_event_rules.h"
#include "stock_list_rules.h"
#include "stock_option.h"
#include "stock_requests.h"
#include "stock_simulation.h"
#include "stock_trade_log.h"
#include "stock_view_settings.h"
#include "stock_view_stocks.h"
#include "strategy_modules.h"
#include "tr_replies.h"
#include "trade_options.h"
#include "user_group_info.h"
#include "vexa_result_pkt.h"
#include "view_services.h"

struct Stock_s;
struct StockTrade_s;
struct app_run_setting_s;
struct search_condition_s;
struct sqlite3;
struct curl_mime;
typedef void CURL;  // libcurl's easy handle
class CKHOpenAPI;
class CStockRecord;
class CStockTradeResultRecord;
class CForeignerStockItemRecord;

// Control ids of the view's child windows.
#define IDC_STOCK_TOOLBAR 59392
#define IDC_STOCK_ORDER_TAB 1203
#define IDC_STOCK_LIST_TAB 1204
#define IDC_STOCK_LOWER_TAB 1205
#define IDC_STOCK_MARKET_LIST 1212
#define IDC_STOCK_HOLDINGS_LIST 1213
#define IDC_STOCK_SEPARATE_LIST 1232
#define IDC_STOCK_ORDER_LIST 1216
#define IDC_STOCK_INVESTOR_LIST 1217
#define IDC_STOCK_LOG_EDIT 1284
#define IDC_STOCK_FOLD_CHECK 3444
#define IDC_STOCK_BUSY_ANIMATION 985
#define IDC_STOCK_BROKER_CONTROL 4145
#define IDB_STOCK_TOOLBAR 1327

// Timers of the view.
#define STOCK_TIMER_MAIN 1
#define STOCK_TIMER_HALF_SECOND 11
#define STOCK_TIMER_SYNC 12
#define STOCK_TIMER_NO_BROKER 16

// Log lines of worker threads wait for the UI thread.
#define WM_STOCK_PENDING_LOG (WM_USER + 0x3A1)

// Bits of the broker state flags.
#define STOCK_BROKER_READY 0x0001
#define STOCK_BROKER_CONNECT_REQUESTED 0x1000
#define STOCK_BROKER_CONNECTED 0x2000
#define STOCK_BROKER_CONDITIONS_REGISTERED 0x4000

// The replies' busy word (m_requests.m_dwHoldingsBusy): a holdings page or a
// multi-price reply is processed.
#define STOCK_REPLY_HOLDINGS_BUSY 0x1
#define STOCK_REPLY_PRICES_BUSY 0x4
// The order-state bit of a received holdings page.
#define STOCK_ORDER_HOLDINGS_REPLIED 0x400
// Log marks (m_requests.m_bLogMarks).
#define STOCK_LOG_LISTING_LOGGED 0x1
#define STOCK_LOG_YIELD_LOGGED 0x2

// Account flags.
#define STOCK_ACC_AUTO_LOGIN 0x80
#define STOCK_ACC_SIMULATION 0x200
#define STOCK_ACC_OWN_SERVER 0x400
#define STOCK_ACC_SAVE_PASSWORDS 0x800

// The view's application code (the "agc" of the server requests and the
// suffix of the profile keys).
#define STOCK_APP_CODE 1
// Characters of the log edit's heap buffer.
#define STOCK_LOG_BUFFER_CHARS 20480
// Height of the command bar.
#define STOCK_TOOLBAR_HEIGHT 42

// A loaded sound (index 0 buy, 1 sell, 2 found, 3 fast record): the whole
// file, empty when it is missing, and whether it waits to be played.
struct stock_sound_s {
  std::vector<unsigned char> data;
  BYTE play_pending = 0;
};

// One numbered event of the view (text, kind, source), in the order written.
struct stock_view_event_s {
  std::u16string text;
  int kind = 0;
  std::u16string source;
};

class CStockView;

// Holds the view's lock for a scope.
class CSingleLockGuard {
 public:
  explicit CSingleLockGuard(CStockView* view);
  ~CSingleLockGuard();
  CSingleLockGuard(const CSingleLockGuard&) = delete;
  CSingleLockGuard& operator=(const CSingleLockGuard&) = delete;

 private:
  CStockView* view_;
};

class CStockView : public CDbBaseNormalView, public talvoro::BrokerEvents {
  DECLARE_DYNCREATE(CStockView)

 public:
  CStockView();
  ~CStockView() override;

  // ---- the view part
  // ----------------------------------------------------------------------------
  BOOL DestroyWindow() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnPrepareDC(CDC* dc,
                   CPrintInfo* info = nullptr) override;  // stock_view_print.cpp
  void OnInitialUpdate() override;
  BOOL OnPreparePrinting(CPrintInfo* info) override;  // stock_view_print.cpp
  void OnBeginPrinting(CDC* dc,
                       CPrintInfo* info) override;   // stock_view_print.cpp
  void OnPrint(CDC* dc, CPrintInfo* info) override;  // stock_view_print.cpp
  void OnEndPrinting(CDC* dc,
                     CPrintInfo* info) override;  // stock_view_print.cpp

  // ---- the view-base part
  // -----------------------------------------------------------------------
  void SetThreadEnded() override;
  // Invalidates the whole view; 1 whatever the arguments.
  int RefreshWindow(int scene, int msgCode, SYSTEMTIME* start, SYSTEMTIME* end, LPCTSTR keyword, void* params,
                    TCHAR separator, BYTE paramType) override;
  // Type 1: the message to the view's window; type 2: a host command. 0.
  int OnReceivedMsgFromManager(int msgType, UINT msg, WPARAM wParam, LPARAM lParam, void* notify) override;

  // ---- window messages
  // --------------------------------------------------------------------------
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnPaint() override;
  BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) override;
  void OnWindowPosChanged(WINDOWPOS* pos) override;
  void OnDestroy() override;
  LRESULT OnCurWndRunCmd(WPARAM wParam, LPARAM lParam);  // WM_VEXA_RUN_CMD

  // ---- operations other parts call
  // -------------------------------------------------------------- (virtual:
  // the class lives in the plug-in and its tests reach it through this header
  // and the vtable)
  virtual void LoadViewSettings();  // the profile keys, the current values as defaults
  // Normalises the stock options and takes the view's values from them.
  virtual void NormalizeOptions();
  // Places the command bar, the tab controls and the lists; the divider
  // rectangle 3 pixels either side of the tracker position.
  virtual void LayoutView();
  // Appends a numbered event to the view's event record.
  virtual void WriteTradeEvent(LPCTSTR text, int kind, LPCTSTR source = nullptr);
  // The list that printing acts on: the last clicked of 1212, 1213 and 1232,
  // else the selected list tab's.
  virtual CMyReportCtrl* GetPrintTarget();
  // Runs the settings upload once when a user is logged in (the exchange
  // itself comes with the server synchronisation).
  virtual void UploadSettingsOnce(int reason);
  // The login state reset (host commands 21, 81, 82, 84 and logout).
  virtual void ResetLoginState(BOOL recordReset, BOOL clearMaps, BOOL closeLog, BOOL tellHost, BOOL killTimers);
  virtual bool IsUserLoggedIn() const;
  // The lock over the maps, the holdings and the queue (recursive: the broker
  // raises its events inside the view's own calls).
  virtual void Lock();
  virtual void Unlock();
  // Appends a command id to the queue under the lock (any thread); with
  // `skipIfQueued` nothing happens when the id is queued already.
  virtual void PushCommand(int32_t id, bool skipIfQueued = false);
  virtual size_t QueuedCommandCount();
  // Host command 110: the relayed trade event record; 1 when handled.
  virtual int OnTradeEventRecord(const BYTE* record);
  // Makes the broker control (window "CKHOpenAPI", id 4145, hidden); on
  // failure the view runs without one. True when made.
  virtual bool CreateBrokerControl();
  // Points the requests at the control and the view, with the options'
  // current values.
  virtual void BindRequests();
  // A line at the end of the log edit (AppendLogText with flags 0).
  virtual void AppendLog(const std::u16string& text);
  // The same; with `stamped` the line gets the time prefix
  // "%02d:%02d:%02d.%03d " and a closing "\r\n" (flags 3).
  virtual void AppendLogText(const std::u16string& text, bool stamped);
  // "실시간 EQ(키움증권용 %d개)".
  std::u16string ConditionTabCaption(int formulas) const;
  // The profile key of a setting name: "<name>-<agc>".
  std::u16string ProfileKey(const char16_t* name) const;

  // ---- command queue, timers and the main tick (stock_view_queue.cpp) ----
  // The first queued id (0 when the queue is empty), removed when asked.
  virtual int32_t PeekCommand(bool remove);
  // Timers 1, 6, 9, 10, 11, 12, 13, 16, 18, 20, 21 and 22.
  void OnTimer(UINT_PTR id) override;
  // The main tick (timer 1).
  virtual void OnMainTick();
  // One dispatch step: the countdown, then one command of the retry slot or
  // the queue's head.
  virtual void DispatchCommand();
  // Runs one command; false when it could not run yet (6000 without codes,
  // 7700 and 7701 within 1000 ms of the last price request).
  virtual bool RunCommand(int32_t id);
  // The job of an empty queue or of an id without a command of its own.
  virtual void RunIdleJob();
  // The broker is not ready: its connection state, the connect request and
  // the first load once connected.
  virtual void HandleConnection();
  // Loads the broker's code lists of the four markets into the main stock
  // map (only while it is empty); `fourthMarket` is "30" for command 6000,
  // "C" for the connection handling. The code count.
  virtual int LoadMasterCodeList(const char16_t* fourthMarket, bool fillLists, bool openNotice);
  // Steps 12 to 14 of the main tick: the broker's own windows. True when the
  // tick ends there (the upgrader is up).
  virtual bool WatchBrokerWindows();
  // The login notice to the host (kind 3), once per login.
  virtual void SendLoginNotice();
  // The favourites sync with the server (SyncHoldingsSettings; 0 or more
  // when it did not fail).
  virtual int SyncFavorites(int type, bool resetCaches);
  // The identity check with the server when no user index came back yet
  // (CheckUserIdentity; timer 12 and its retries).
  virtual void RunIdentityCheck();
  // Timer 16: the question about the broker's OpenAPI module.
  virtual void AskOpenApiInstall();
  // Timer 18: the periodic sync.
  virtual void RunPeriodicSync();
  // Timer 10: the information page of the remembered stock.
  virtual void OpenRememberedStockInfoPage();

  int32_t m_nCurrentCmd = 0;        // the id being dispatched
  int32_t m_nDispatchCount = 0;     // its remainder modulo 3 picks the idle job
  int m_nTickBusy = 0;              // re-entry guard of the main tick
  int m_nMonitorStep = 0;           // the monitoring step (6004, 0, ...)
  BYTE m_bConnectAttempt = 0;       // a connect request is out
  int m_nPendingConnectResult = 0;  // the connect result not yet taken
  BYTE m_bLoginNoticeSent = 0;      // once per login
  BYTE m_bConditionListRequested = 0;
  BYTE m_bHoldingsRepopulate = 0;  // the holdings list asks for a repopulation
  // The master-list load: 0 idle, 1 running, 2 finished; its two results
  // (codes added by the last load, markets that answered with codes); the
  // count of an earlier load (the serials go on from it).
  int m_nMasterLoadState = 0;
  int m_nMasterLoadAdded = 0;
  int m_nMasterLoadMarkets = 0;
  int m_nMasterSerialBase = 0;
  // Days (yyyymmdd) of the once-a-day jobs.
  int m_nHoldingsTextDay = 0;
  int m_nLiquidationDay = 0;
  int m_nConditionStartDay = 0;
  uint32_t m_dwLastFavoritesSyncTick = 0;
  uint32_t m_dwLastReportTick = 0;
  uint32_t m_dwLastUploadTick = 0;
  uint32_t m_dwLastEvaluationTick = 0;  // the last evaluation reply
  int m_nFavoritesSyncs = 0;            // favourites syncs that did not fail
  int m_nSyncCount = 0;                 // timer 18's count (negative: off)
  BYTE m_bUploadRequestPending = 0;     // timer 13 waits while set
  std::u16string m_strInfoPageCode;     // the stock of timer 10
  void* m_pTransfer = nullptr;          // the view's transfer handle
  // What the broker window scan found (the connection-lost marker is
  // m_requests.m_nDisconnectedMark).
  talvoro::broker_window_marks_s m_brokerMarks;
  std::u16string m_strClockText;     // the toolbar's "Time" field (706)
  std::u16string m_strStatusText;    // the toolbar's "Error" field (436)
  std::u16string m_strServerStatus;  // the server status text of the status line
  BYTE m_bLiquidationArmed = 0;      // the liquidation sale is armed (3175)
  int m_nLoanRate = 0;               // percent, taken by new credit-capable stocks
  size_t m_nMonitorRotation = 0;     // the idle job's position in the monitored set
  // The daily-price rotation's date ("%04d%02d%02d", and "%04d-%02d-%02d").
  std::u16string m_strRotationDate;
  std::u16string m_strRotationDate2;
  // ---- end of command queue, timers and the main tick ----

  // ---- broker TR replies (stock_view_replies.cpp) ----
  // The broker's TR replies.
  void OnReceiveTrData(const std::u16string& screen, const std::u16string& rq_name, const std::u16string& tr_code,
                       const std::u16string& record_name, const std::u16string& prev_next, int data_length,
                       const std::u16string& error_code, const std::u16string& message,
                       const std::u16string& splm_message) override;
  // The handlers by reply kind (the dispatch of OnReceiveTrData).
  void OnInvestorRowsReply(const std::u16string& tr_code, const std::u16string& rq_name);
  void OnInvestorTotalsReply(const std::u16string& tr_code, const std::u16string& rq_name);
  void OnCandlesReply(const std::u16string& tr_code, const std::u16string& rq_name, bool minute);
  void OnStockInfoReply(const std::u16string& tr_code, const std::u16string& rq_name, bool fullForm);
  void OnHoldingsReply(const std::u16string& tr_code, const std::u16string& rq_name, const std::u16string& prev_next);
  void OnAccountYieldReply(const std::u16string& tr_code, const std::u16string& rq_name,
                           const std::u16string& prev_next);
  void OnDepositReply(const std::u16string& tr_code, const std::u16string& rq_name);
  void OnMultiPriceReply(const std::u16string& tr_code, const std::u16string& rq_name);
  void OnDailyPricesReply(const std::u16string& tr_code, const std::u16string& rq_name);
  void OnForeignTopReply(const std::u16string& tr_code, const std::u16string& rq_name);
  // The end of a holdings listing: options, sweep, rows, footers, timer 13.
  void FinishHoldingsListing();
  // The reply being handled: its row count and its field reader.
  talvoro::TrReply ReplyOf(const std::u16string& tr_code, const std::u16string& rq_name);
  // The investor figures of a stock into its holdings row (cells 35 to 39).
  void ShowInvestorFigures(Stock_s* stock);
  // The stored holdings settings text (base64 of UTF-8, from the favourites
  // sync), applied to the trade options after the first listing.
  std::string m_strHoldingsSettingsText;
  double m_dDeposit = 0;         // "예수금": the available cash of the selling logic
  double m_dUnpaidCash = 0;      // "현금미수금"
  double m_dWithdrawable = 0;    // "출금가능금액"
  double m_dFeeRate = 0.33;      // percent, the fee estimate of a holdings line
  BYTE m_bListsChanged = 0;      // cleared by each multi-price reply
  BYTE m_bOrderFooterAdded = 0;  // the order list's footer row, added once
  // A page of the current holdings listing was dropped, or the listing was
  // cut with pages pending: its end does not sweep the unlisted entries.
  BYTE m_bListingIncomplete = 0;
  // ---- end of broker TR replies ----

  // ---- broker events (stock_view_events.cpp) ----
  // The broker's other events.
  void OnReceiveRealData(const std::u16string& real_key, const std::u16string& real_type,
                         const std::u16string& real_data) override;
  void OnReceiveMsg(const std::u16string& screen, const std::u16string& rq_name, const std::u16string& tr_code,
                    const std::u16string& message) override;
  void OnReceiveChejanData(const std::u16string& gubun, int item_count, const std::u16string& fid_list) override;
  void OnEventConnect(int error_code) override;
  void OnReceiveRealCondition(const std::u16string& code, const std::u16string& kind,
                              const std::u16string& condition_name, const std::u16string& condition_index) override;
  void OnReceiveTrCondition(const std::u16string& screen, const std::u16string& code_list,
                            const std::u16string& condition_name, short index, short next) override;
  void OnReceiveConditionVer(int result, const std::u16string& message) override;
  // The log line of the market-opening record.
  TCHAR m_szMarketOpenLog[200] = {};
  // The result of the last condition-formula load (1 loaded).
  int32_t m_nConditionLoadResult = 0;
  // Set while the condition searches are started or stopped; the
  // condition-search results are not passed on meanwhile (read by the
  // auto-buy worker too).
  std::atomic<int32_t> m_nConditionReset{0};
  // The market-list row that the last real-time record refreshed.
  CMyReportRecordBase* m_pLastRealRow = nullptr;
  // A line in the log with the time in front.
  void LogEventLine(const std::u16string& text);
  // A numbered trade-log event of the broker's events.
  void WriteEventLog(int kind, const std::u16string& name, const std::u16string& text = {},
                     const std::u16string& message = {});
  // Whether the condition searches are being started or stopped.
  bool ConditionSearchResetRunning() const;
  // ---- end of broker events ----

  // ---- monitored stocks, interest stocks, code lists and lookups
  // (stock_view_monitored.cpp) ----
  // Stocks by code: a leading 'A' or 'B' skipped with `strip`; the second
  // map asked when the main map lacks the code and `alsoSecond` is set.
  virtual Stock_s* FindStock(const char16_t* code, int strip = 1, int alsoSecond = 0);
  // By name, case-insensitively, preferring an exact match in `market`.
  virtual Stock_s* SearchStockByName(const char16_t* pattern, char market);
  // The monitored stock of `code`; with `remove` it leaves the set (then null).
  virtual Stock_s* FindMyStock(const char16_t* code, int remove = 0, int notify = 0, int rebuild = 0);
  // 1 added, 2 already monitored, 0 for a null stock or a type other than 1.
  virtual int AddMyStock(Stock_s* stock, int type, int monitorType, int a, int b, int notify, int rebuild);
  // Takes the settings block (and its trailing flag) for the stock of `code`.
  virtual Stock_s* AddMyStockWithSettings(const char16_t* code, const StockMonitor_s* block, int a, int b, int notify);
  // type 0 removes the code from the monitored set, any other adds it.
  virtual Stock_s* SetMyStockByCode(const char16_t* code, int type, int monitorType, int a, int b, int notify,
                                    int rebuild);
  // The downloaded monitored set (base64); the number of stocks added.
  virtual int LoadMyStocksFromText(const char* text, int clearFirst, int a, int notify);
  virtual void RebuildRealTimeCodeList(int position, char16_t separator);
  virtual void RefreshRealRegList(int queue);
  virtual bool IsRealTimeListChanged(char16_t separator);
  // Appends a code with `separator` (see CStockCollections::AppendCode);
  // with `requestInfo` the stock's basic information is asked for.
  virtual void AppendCodeToList(std::u16string* list, const char16_t* code, char16_t separator, int checkPresent,
                                int requestInfo);
  // The same for the further list 0 (the expert group's) or 1, without the
  // presence check and the information request.
  virtual void AppendCodeToFurtherList(int which, const char16_t* code, char16_t separator);
  virtual int AppendMapCodesToText(const StockMap* map, std::u16string* text, char16_t separator, int onlyFlagged);
  // The price request list of the requests: 1 when the code is (now) in it.
  virtual int AddPriceRequestCode(const char16_t* code, int add, int queue);
  virtual void RequestMultiPrices();
  virtual int GetMyStockSummary(std::u16string* buffer);
  virtual int SetInterestStock(const char16_t* code, int on, Stock_s* stock, int32_t value);
  virtual int FindInterestStock(const char16_t* code);
  virtual StockTrade_s* FindHoldingEntry(const char16_t* code, int kind, uint32_t loanDate);
  virtual bool IsHeldStock(const Stock_s* stock);
  virtual StockTrade_s* FindQueuedEntry(int kind, int side, const char16_t* code, uint32_t loanDate);
  virtual StockTrade_s* FindQueuedEntry(const StockTradeQueue* queue, int kind, int side, const char16_t* code,
                                        uint32_t loanDate);
  virtual trade_opt_s* FindTradeOption(const char16_t* code, int32_t kind, uint32_t loanDate, uint8_t side);
  // A holdings line of a balance reply into its entry, option and rows; the
  // entry (also through `out`) or null.
  virtual StockTrade_s* AddHoldingFromBalance(StockTrade_s** out, const stock_balance_line_s& line);
  // The trade rules' view of this view (options, settings, the option set,
  // the balance-request count), brought up to date.
  virtual talvoro::TradeRulesContext& TradeRules();
  talvoro::TradeRulesContext m_tradeRules;
  // AddHoldingFromBalance's parts: the event of a reset stop-loss rate, and
  // the reported values into the entry.
  virtual void LogStopLossReset(StockTrade_s* entry, const Stock_s* stock, double rate);
  virtual void ApplyBalanceValues(StockTrade_s* entry, const stock_balance_line_s& line, double minTakeProfit,
                                  double stopLoss, double purchase, double ownCapital, double ownRate, double fees,
                                  int defaultRatesMark);
  // AppendMapCodesToText over the condition-search dialog's watched stocks,
  // flagged ones only; 0 for a null text or without the dialog.
  virtual int AppendWatchCodesToText(std::u16string* text, char16_t separator);
  // The condition-search dialog's watch list: a stock joined the monitored
  // set, a code left it, the list is to be rebuilt from the set.
  virtual void OnWatchStockAdded(Stock_s* stock, int a, int b);
  virtual void OnWatchStockRemoved(const char16_t* code);
  virtual void OnWatchListChanged();
  // ---- end of monitored stocks, interest stocks, code lists and lookups ----

  // ---- the market, order and investor lists (stock_view_lists.cpp) ----
  // Makes the five lists (at creation, before their tabs): set-up switches,
  // frozen columns, the 20 history columns of the market list, plus/minus
  // blocks and the constraints of the option columns.
  virtual void SetUpLists(LPCTSTR marketColumns, LPCTSTR holdingsColumns, LPCTSTR separateColumns, LPCTSTR orderColumns,
                          LPCTSTR investorColumns);
  // The images of the three tab controls' items (bitmap 1328) and the
  // kept caption items of the list tabs 0 to 3.
  virtual void SetUpTabImages();
  // The comment columns (market 13, holdings 7) and the holdings' paired
  // market columns (28 to 30) shown by their settings.
  virtual void ApplyListColumnSettings();
  // The full fill of the market list; returns at once while one runs.
  virtual void PopulateMarketGrid(BOOL applyOptions);
  // Rewrites the quote cells of every market row, then redraws.
  virtual void RefreshMarketGridQuotes();
  // The market list's change notification: keeps one blank row at its end.
  virtual void AddBlankMarketRow(CXTPReportRow* row, CXTPReportRecord* record);
  // Recomputes the shown market rows, their numbers and the footer.
  virtual void FilterMarketGridRows();
  // WM_NOTIFY of the grids (report controls 1212-1232) to their handlers:
  // right click, request edit, value changed, check box, item button.
  virtual BOOL OnGridNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
  // The market list's filter commands: 3176 "관심종목만 보기" toggles the
  // interest-only option, 1247, 1244, 1245 and 1246 set score mode 0 to 3;
  // then the filter pass. FALSE for any other id.
  virtual BOOL OnMarketListCommand(UINT id);
  // A sent order's row in the order list; null for a null stock.
  virtual CStockTradeResultRecord* AddOrderResultRecord(Stock_s* stock, int group, double quantity, int autoFlag,
                                                        int creditType, int special, double feeRate);
  // The order-list row of an order made from a holdings entry, linked both
  // ways; null for a null entry or stock.
  virtual CStockTradeResultRecord* AddOrderListRow(StockTrade_s* entry, int group, BOOL addTime);
  // An investor-trade figure of `code` into its row (made on first use, then
  // *counter grows). side: 1 net buy, else net sell; investor: 1
  // institutions, else foreigners. The stock, or null when no stock has the
  // code.
  virtual Stock_s* AddForeignerTradeRow(int* counter, LPCTSTR date, LPCTSTR sideText, LPCTSTR code, int side,
                                        int investor, int quantity, int amount);
  // The information page addresses of a stock (narrow texts): 1, or 0 when
  // an out text is missing.
  virtual int BuildStockInfoPageUrls(Stock_s* stock, std::string* address, std::string* second, std::string* suffix);
  // Whether a fetched page (UTF-8) is a stock's information page.
  virtual bool IsStockInfoPage(const char* page, size_t length);
  // 1 when the id waits in the command queue, else 0.
  virtual int IsCommandQueued(int32_t id);
  // The next stock of the real-time code list from its send position (null
  // at the end); it becomes the current rotation stock.
  virtual Stock_s* NextRealTimeListStock(TCHAR separator);
  virtual CKHOpenAPI* GetBrokerControl();
  // The price type of a market-price order: 3, and "03" (out: 3 characters).
  virtual int GetMarketPriceType();
  virtual void GetMarketPriceTypeText(TCHAR* out);
  // The row refresh of one stock in all lists: the market row (rate, price,
  // change, volume, received count), the split-account row, the watch row;
  // with a holding, its split values when not set yet. Redraws when asked.
  virtual void RefreshStockRows(Stock_s* stock, StockTrade_s* holding, BOOL redraw);
  // After the holdings, split-account and order lists were emptied: the
  // stocks forget their rows there and the order count starts again.
  virtual void ForgetTradeListRows();

  CStockRecord* m_pMarketFooter = nullptr;    // owned by the market list
  CStockRecord* m_pBlankMarketRow = nullptr;  // the market list's current blank row
  BYTE m_bMarketFillBusy = 0;
  talvoro::market_filter_s m_marketFilter;
  talvoro::market_counts_s m_marketCounts;  // of the last fill or filter pass
  int m_nMarketShownRows = 0;
  // Rising and falling stocks counted by the fills and the quote replies of
  // a polling pass, and the rise-to-fall ratio of the last pass.
  int m_nRiseCount = 0;
  int m_nFallCount = 0;
  double m_dRiseFallRatio = 0;
  // History samples that the last quote-list refresh reported.
  int m_nQuoteHistoryLength = 0;
  int m_nOrderRowCount = 0;
  std::map<std::u16string, CForeignerStockItemRecord*> m_mapInvestorRows;  // rows owned by the list
  CXTPTabManagerItem* m_pListTabItems[4] = {};
  BYTE m_bShowPairedMarket = 0;  // the holdings' 김.프, BTC마켓 and B.등락 columns
  Stock_s* m_pRotationStock = nullptr;
  // The quote site's generic page title (not a stock's page).
  std::u16string m_strInfoPageGenericTitle = u"네이버페이 증권";
  // Cells 18, 10, 5 (counts) and 7 (the rise/fall text or "전체") of the
  // market footer.
  void WriteMarketFooter(const talvoro::market_counts_s& counts, int rising, int falling);
  // Adds an order row (linked to `entry` when given), counts it and renews
  // the order tab's caption.
  CStockTradeResultRecord* AppendOrderRow(const talvoro::order_row_values_s& values, StockTrade_s* entry);
  // ---- end of the market, order and investor lists ----

  // ---- holdings entries and the holdings lists (stock_view_holdings.cpp) ----
  // The three footer rows of the holdings list (all holdings, first and
  // second reference stock), made once when missing; then shows the
  // reference stocks.
  virtual void CreateHoldingsFooterRows();
  // Footer rows 2 and 3: cell 5 the reference stock's code, cell 6
  // "name [code]"; both empty when that reference stock is not set.
  virtual void UpdateReferenceFooterRows();
  // Finds the holdings entry of (code, kind, loan date) and links it with its
  // stock, or creates it with its trade option, ladder and (addRows) its
  // rows in 1213 and, for the split account, 1232. Null when there is no
  // entry and no code or no stock of the code. side, orderSide and
  // boughtToday are used as bytes.
  virtual StockTrade_s* AddHoldingEntry(Stock_s* stock, int boughtToday, int side, int rowNumber, LPCTSTR code,
                                        int orderSide, double orderValue, int autoSell, int addRows, int repopulate,
                                        int loanDate, int kind, double minTakeProfitRate, double stopLossRate,
                                        double quantity, double avgPrice, double purchase, double evalAmount,
                                        double evalProfit, double profitRate, double ownProfitRate, int createMode,
                                        int strongLadder);
  // A holdings (or, with splitRow, split-account) row of the entry, built
  // from the entry's and its stock's values and not yet added to a list;
  // null without an entry or stock. Rows of the order list reuse it.
  virtual CStockTradeResultRecord* BuildHoldingRow(StockTrade_s* entry, int rowNumber, int boughtToday, bool splitRow);
  // Recomputes and rewrites every holdings row and the first footer row;
  // the out arguments may be null. accountFilter -1: every account.
  virtual void RefreshHoldingRows(CMyReportCtrl* list, int accountFilter, std::vector<StockTrade_s*>* entries,
                                  CStockTradeResultRecord** footers, double* totalPurchase, double* totalProfit,
                                  int stepMode, int* count, int redraw);
  // The timer's holdings refresh: returns 0 at once while a run is marked
  // busy; applies the changed trade options, then refreshes with filter 0
  // and step mode 1; 1 when it ran.
  virtual int RefreshHoldingRowsIfIdle(int redraw);
  // Hides the rows of removed or empty entries (and resets them) and shows
  // the hidden rows of `account`; repopulates `list` when asked and any row
  // counted. Returns the count.
  virtual int UpdateHoldingRowVisibility(std::vector<StockTrade_s*>* entries, CMyReportCtrl* list, int account,
                                         int repopulate);
  // A reference footer row's price (26) and rate (27), and its premium
  // cells (28, 29) when the stock has a paired stock.
  virtual void UpdatePairedPriceCells(CStockTradeResultRecord* row, Stock_s* stock);
  // The split cells of every linked row of `list` (with reset, the row's
  // sell weight is applied to its entry first); redraws.
  virtual void RefreshSplitSellCells(CMyReportCtrl* list, int reset);
  // The holdings grid's bulk settings: the sell weight of every row, and the
  // minimum take-profit or stop-loss rate of every or the selected rows.
  // Each returns the number of rows changed (0 also when not confirmed).
  virtual int SetSellWeightForAll(int weight, int ask);
  virtual int SetRatesForHoldings(double rate, double gap, int takeProfit, int ask, int keepGain, int selectedOnly,
                                  int strongAllowed, int resetMinRate);
  // The holdings entries of the rows of the holdings grid (selected only:
  // of the selected rows), in row order.
  virtual std::vector<StockTrade_s*> HoldingGridEntries(bool selectedOnly);
  // The order-result row of an entry whose option the server changed: its
  // stop-loss (14) and ladder-step (16) cells (the trade rules' option_row).
  virtual void RefreshOptionRow(StockTrade_s* entry);
  // A row's take-profit cell (15) after the ladder moved the entry's minimum
  // rate (the trade rules' take_profit_cell).
  virtual void SetTakeProfitCell(void* row, StockTrade_s* entry, double rate);
  // Before the holdings and their rows go (the login state reset): every
  // stock forgets its holdings row, split-account row and holdings entry;
  // the split-account count is 0 again.
  virtual void ForgetHoldingLinks();

  // Footer rows of 1213 (borrowed; owned by the list): all holdings, first
  // and second reference stock.
  CStockTradeResultRecord* m_pHoldingsFooter[3] = {};
  int m_nSplitAccountRows = 0;       // rows of 1232: "계좌 분리종목:%d개"
  BYTE m_bHoldingsRefreshBusy = 0;   // the timer's holdings refresh runs
  double m_dHoldingsEvaluation = 0;  // total evaluation of the last refresh
  // The all-holdings auto-sell flag (the holdings grid's auto-sell header
  // check); a bulk rate setting with a gap of -100 hands it on.
  BYTE m_bAllHoldingsAutoSell = 0;
  // The view's walk over the holdings list: back at the first entry
  // whenever an entry is added.
  size_t m_nHoldingsPos = 0;
  // ---- end of holdings entries and the holdings lists ----

  // ---- the view's services: logs, candles, marks, sounds, orders, login,
  // uploads (stock_view_ops.cpp) ----
  // The events of the host's web window; `context` is the view.
  static int WebWindowCallback(void* context, int code, DWORD value, LPCTSTR text, void* data);
  // Plays the first pending sound from memory, without waiting; its index,
  // or -1 when none was pending. A missing audio device is quiet.
  virtual int PlayPendingSound();
  // Stops a sound of the list that still plays (before the list is freed).
  virtual void StopSounds();
  // Starts (or, when it runs, stops) the file-upload worker.
  virtual void ToggleUploadWorker(BOOL confirm);

  // ---- code list upload, worker switches, screen sharing and log upload
  // (stock_view_codelist.cpp, stock_view_share.cpp) ----
  // The code-list worker: one pass of UploadCodeList; a stop ends it between
  // two stocks and the switch waits for it.
  virtual void ToggleCodeListWorker(BOOL ask);
  // The chart-image worker (FetchChartImages with mode 3); stops cooperatively.
  virtual void ToggleChartImageWorker(int mode);
  // Every stock's chart image from m_strChartImageUrl ("%s" takes the code)
  // into the program folder's "temp\chart\<code>.img"; the number fetched.
  // Nothing without an address; ends early when its worker is stopped.
  virtual int FetchChartImages(int mode);
  // Stops the code-list and chart-image workers and waits for them.
  virtual void StopViewWorkers();
  // Window timer 13 (1,000 ms) unless it runs or its run counter is above 0.
  virtual void ArmTimer13();
  // Every stock's exchange suffix from the quote pages, and the code list to
  // "stock/code_up" in posts of 100; the server's count of the last full
  // batch, 0 when none.
  virtual int UploadCodeList();
  // Kinds 1 (trade result), 3 (account) and 10 (logs); 0 when declined or
  // sent, else the error number shown.
  virtual int ShareOrUploadLogs(int kind, int nth, int capture);
  // The "stock/user_eq_pr_up" report; the reply's err, -1 without a reply.
  virtual int UploadEqReport(CURL* curl, const char16_t* title, const char16_t* contents, const char16_t* dataFile,
                             const char* filePassword, const char16_t* imageFile, int kind, int nth, int fileCount,
                             double profitRate, double profitRateMin, double profitRateMax,
                             const char16_t* conditionNames, int eqIdx, const char16_t* eqName, int eq2Idx,
                             const char16_t* eq2Name, int eq3Idx, const char16_t* eq3Name);
  // Captures the window into the BMP file and writes the captioned PNG of
  // the shares: 0 done, 1 the capture failed, 3 the BMP did not load, 4 the
  // PNG was not written.
  virtual int CaptureSharePng(HWND window, const std::u16string& bmpPath, const std::u16string& pngPath);
  // The number behind the log archive's password (the system's random
  // source; the tests set their own).
  std::function<uint32_t()> m_fnSharePasswordNumber;
  // The last report's idx and msg from the reply.
  std::u16string m_strEqReportIdx, m_strEqReportMsg;
  // The code-list worker; a set stop flag ends its pass between two stocks.
  std::atomic<int> m_bCodeListRun{0};
  std::atomic<int> m_bCodeListStop{0};
  std::thread m_codeListWorker;
  // The chart-image worker.
  std::atomic<int> m_bChartImageRun{0};
  std::thread m_chartImageWorker;
  int m_nChartImageMode = 0, m_nChartImageModeBits = 0;
  // Empty: no chart images are fetched (profile "Settings", key
  // "Stock-ChartImageUrl", read when the worker starts).
  std::u16string m_strChartImageUrl;
  // Timer 13: its id while it runs, and the number of times it was armed.
  // Its run counter is m_nFavoritesSyncs (the syncs it made).
  UINT_PTR m_nTimer13 = 0;
  int m_nTimer13Runs = 0;
  // ---- end of code list upload, worker switches, screen sharing and log upload ----
  // The view's side of the request hooks (called by BindRequests).
  virtual void BindRequestHooks();

  // The price simulation.
  talvoro::simulated_rate_s m_simRate;
  // The broker identity texts.
  std::u16string m_strBrokerUserId;
  std::u16string m_strBrokerUserName;
  std::string m_strBrokerIdBase64;
  std::string m_strBrokerIdEscaped;
  std::u16string m_strBrokerIdQuery;  // "uid2=%ls"
  std::string m_strBrokerIdMd5;       // of the plain user id
  std::string m_strBrokerIdBase64Md5;  // of the base64 user id
  std::u16string m_strBrokerNameEscaped;
  std::string m_strBrokerNameBase64;
  // The upload worker's switch.
  BYTE m_bUploadWorkerRunning = 0;
  BYTE m_bSoundStarted = 0;
  // The two reference stocks of the stock options (main and sub item).
  Stock_s* m_pRefStock1 = nullptr;
  Stock_s* m_pRefStock2 = nullptr;
  // ---- end of the view's services ----

  // ---- the dialogs and windows of the view, its commands
  // (stock_view_dialogs.cpp) ----
  // Makes the dialogs and windows the view owns, hidden (CreateChildWindows).
  virtual void CreateOwnedWindows();
  // Destroys and deletes them in the shutdown order (DestroyWindow, step 7).
  virtual void DestroyOwnedWindows();
  // The condition list changed: the lower tab's caption and the condition
  // items of the automatic-buying settings follow.
  virtual void OnConditionListChanged();
  // The order panel's account fields from the requests' account list.
  virtual void RefreshOrderAccounts();
  // Shows or hides the order panel (command 987, check box 3444).
  virtual void ShowOrderPanel(BOOL show);
  // The busy animation.
  virtual void SetBusyAnimation(BOOL busy);
  // Remove holding: the holdings entry of `code` (a leading 'A' or 'B'
  // ignored) and `kind` loses its row links (with removeRow its rows leave
  // 1213 and 1232, which are repopulated), leaves the sell and notification
  // queues and the holdings list and is freed; the walk over the holdings
  // starts again at the first entry. 1, or 0 when there is no such entry.
  virtual int RemoveHolding(const char16_t* code, int kind, BOOL removeRow);
  // The grouping setting: column "마켓" of the market list joins (on) or
  // leaves (off) the group order; the list is repopulated.
  virtual void ApplyGroupingSetting();
  // Print commands 57607, 470, 57608 (print), 477 (print directly), 473 and
  // 57609 (preview): the target is chosen first. TRUE when handled.
  virtual BOOL OnPrintCommand(UINT id);
  // Commands of the view's own windows; TRUE when handled.
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  CAutoBuyCfgDlg* m_pAutoBuyCfgDlg = nullptr;
  int m_nConditionFormulas = 0;  // in the lower tab's caption
  UINT m_nLastPrintCommand = 0;
  // ---- end of the dialogs and windows of the view ----

  // ---- holdings records and balance queries (stock_view_balance.cpp) ----
  // The balance cycle of the holdings records: stamped with the query number
  // before each balance query, filled from the rows of the reply, swept when
  // a complete reply no longer lists them.
  // Every record takes the query number; the view log and trade-log kind 39.
  // The number of records.
  virtual int StampBalanceQueryNumber(int32_t number);
  // One balance row into a record (null: nothing); autoFlag -1 keeps the
  // record's flag; valuesOnly stops after the quantities, the prices and the
  // stale flag.
  virtual void FillHoldingFromBalance(StockTrade_s* trade, Stock_s* stock, const char16_t* code, int origin,
                                      double takeRate, double cutRate, int autoFlag, int accountKind, uint32_t loanDate,
                                      double heldQty, double price, double purchaseAmount, double valuationAmount,
                                      double valuationProfit, double profitRate, double ownProfitRate, int valuesOnly,
                                      int rowMode, int forceLimits);
  // Prepares a record for a new purchase: nothing held, stale, automatic
  // trading off, the view's default rates, the sell steps zeroed.
  virtual void ResetHoldingRecord(StockTrade_s* trade);
  // With `check`, the records whose query number is not `number` were not in
  // the reply: counted and logged; with hide_sold_out_item their rows go and,
  // with deleteMode 1, the records are freed; otherwise they stay stale,
  // holding nothing, automatic trading off. Every record left takes
  // `number`. The count; 0 at once while a sweep runs.
  virtual int SweepStaleHoldings(std::vector<StockTrade_s*>* holdings, int32_t number, int check, int deleteMode);
  // The account changed: type 3 empties the holdings and their grids, type 1
  // marks every record stale; other types do nothing.
  virtual void ResetHoldings(int type, int resetCounter);
  // mode 1 makes every record stale (nothing held, automatic trading off,
  // sell steps to be reset), 0 clears the stale flags, -1 keeps them; the
  // stale records are counted and, with action 2, forget their rows, with
  // action 0 hide them. The count.
  virtual int MarkHoldingsStale(std::vector<StockTrade_s*>* holdings, int mode, int action);
  // The 30 sell-step thresholds from the take rate and the step interval;
  // with clearCounters the step counters start again.
  virtual void RebuildSellSteps(StockTrade_s* trade, int clearCounters);
  virtual void ClearSellSteps(StockTrade_s* trade);
  // Toggles automatic trading for every holding of `grid` (accountGroup 0:
  // the main holdings 1213, 1: the split-account holdings 1232); with `ask`
  // refused while a row has no price or is below its cut rate, and asked
  // first. The number of records switched, 0 when refused or declined.
  virtual int SetAutoTradeForAll(CMyReportCtrl* grid, int ask, int accountGroup);
  // The record's sell limits: the sell-limit quantity (held x sell-limit
  // rate / 100, the whole held quantity from 100 up), the split quantity
  // from `splitValue`, the sell-forbidden quantity and the re-buy limit.
  // mode 1 also sets the re-buy limit and clears the bought-back quantity,
  // mode 3 only recomputes.
  virtual void CalcSellLimit(StockTrade_s* trade, Stock_s* stock, int mode, double value, double splitValue);
  // The sell-limit rate (under 5 or over 100: 100) and the limits from it;
  // the rate used.
  virtual int SetSellRatio(StockTrade_s* trade, Stock_s* stock, int ratio);
  // The record's settings into the stored per-code entry of the same key;
  // null when the map has none.
  virtual trade_opt_s* UpdateSettingsEntry(StockTrade_s* trade);
  // Rewrites the cells of a holdings row from its record (null row: the
  // record's own); mode 2 also writes the rates and the split values.
  virtual void RefreshHoldingRow(StockTrade_s* trade, CMyReportRecordBase* row, int mode, double stepInterval,
                                 double splitValue, int rowMode);
  // The cell setters of the holdings grids (1213 and its sisters): a number
  // into its item and the item's colour. Null rows are ignored.
  virtual void SetPriceCell(CMyReportRecordBase* row, double price, COLORREF colour);     // 26
  virtual void SetPremiumCell(CMyReportRecordBase* row, double price, double basePrice);  // 28
  virtual void SetProfitRateCell(CMyReportRecordBase* row, double rate);                  // 32
  virtual void SetInstitution10DayCell(CMyReportRecordBase* row, double value);           // 35
  virtual void SetInstitutionTodayCell(CMyReportRecordBase* row, double value);           // 36
  virtual void SetForeign10DayCell(CMyReportRecordBase* row, double value);               // 37
  virtual void SetForeignTodayCell(CMyReportRecordBase* row, double value);               // 38
  virtual void SetValuationProfitCell(CMyReportRecordBase* row, double value);            // 46
  virtual void SetCutRateCell(CMyReportRecordBase* row, double rate);                     // 14
  virtual void SetTakeRateCell(CMyReportRecordBase* row, double rate);                    // 15
  virtual void SetSplitValueCell(CMyReportRecordBase* row, double value);                 // 17
  virtual void SetReceivedCell(CMyReportRecordBase* row, double count);                   // 21
  virtual void SetSellRatioCell(CMyReportRecordBase* row, int ratio);                     // 13
  virtual void SetColouredNumberCell(CMyReportRecordBase* row, int item, double value, COLORREF colour);
  // A market-grid (1212) row: change rate, change, price, the day's high and
  // low and up to `count` of the stock's extra values (items 67 on).
  virtual void SetMarketRowValues(CMyReportRecordBase* row, Stock_s* stock, int count, COLORREF colour);
  // Item 7: "상승(%d)/하락(%d) (%.1lf)" when both counts are above 0.
  virtual void SetRiseFallText(CMyReportRecordBase* row, int rises, int falls, double rate);

  int32_t m_nSweepBusy = 0;  // set while SweepStaleHoldings runs
  // The all-auto-trade switches of the main (0, grid 1213) and the
  // split-account holdings (1, grid 1232) and the summary rows of both grids
  // (borrowed from the grids, may be null).
  int32_t m_nAllAutoTrade[2] = {0, 0};
  CStockTradeResultRecord* m_pAutoTradeSummary[2] = {nullptr, nullptr};
  int32_t m_nHoldingsModified = 0;  // 2: the holdings changed
  int32_t m_nOrderStateFlag = 0;    // 2: the holdings changed since the last order step
  // ---- end of holdings records and balance queries ----

  // ---- order uploads, status uploads, logout and messages (stock_view_uploads.cpp) ----
  // Reports an order to the web API ("stock/order_up2", GET, 3,000 ms) and,
  // with recordLocally, writes it into WX_STOCK_ORDER. `curl` is the
  // caller's handle (null: one of its own for the call). Direction 1 buy,
  // any other value sell. 0.
  virtual int UploadOrder(CURL* curl, int loan, int direction, Stock_s* stock, LPCTSTR code, const char* symbol,
                          LPCTSTR orderNumber, double price, double investMoney, double investMoney2, double totalQty,
                          double qty, double requestedTotal, double qtyFactor, double slopeRate0, double slopeRate,
                          int nth, double avgBuyPrice, double profitMoney, double profitRate, double lossCut,
                          double cutRate, double minRate, double rateGap, double extGap, int simulation, int autoFlag,
                          int brokerResult, int recordLocally, int conditionIndex, LPCTSTR conditionName, int received,
                          int cafe, int cafeRecommendation);
  // An order as the requests hand it over (their upload_order hook).
  virtual int UploadOrder(const stock_order_s& order);
  // One row of WX_STOCK_ORDER (idx = max + 1 and the insert in one
  // transaction); the row's idx, 0 without a data database or when the
  // insert failed.
  virtual int InsertOrderRow(int creditLoan, int direction, LPCTSTR code, double price, double qty,
                             double requestedTotal, int nth, double avgBuyPrice, double profitMoney, double profitRate,
                             double cutRate, double minRate, double rateGap, double extGap, int simulation,
                             int autoFlag, int conditionIndex, const char* conditionText);
  // The status upload ("stock/favor_up"): parts bit 1 holdings settings, bit
  // 2 interest stocks. The holdings entries sent (0: nothing sent).
  virtual int UploadStatus(CURL* curl, int parts, int logout, int withConditions, int logAutoBuy, int autoFlags,
                           int onExit);
  // The logout notice ("stock/logout") with a status number.
  virtual void SendLogout(int status);
  // The condition names ("stock/user_eq_up"); null: the condition-search
  // panel's. The number of conditions sent.
  virtual int UploadConditionNames(CURL* curl, const std::map<int, std::u16string>* conditionMap);
  // A text message ("sms/sms_send"); 1 when a reply came. `codes` is kept,
  // not sent.
  virtual int SendSmsMessage(CURL* curl, const char* codes, LPCTSTR text, int cafe);
  // The SMS status label of the order panel.
  virtual void ShowSmsBalance();
  // The message of all holdings by profit rate (ascending: lowest first);
  // SendSmsMessage's result, 0 when nothing was sent.
  virtual int SendHoldingsSms(CURL* curl, int ascending);
  // The message of the alert list, which is emptied; the entries it had.
  virtual int SendAlertListSms(CURL* curl);
  // The notice callback of pages in the host's web window (`view` is the
  // view); code 15 repeats the member check. 0.
  static int OnWebWindowNotice(void* view, int code);
  // The common fields of the view's forms: rsp, b2b, co, agc, gdp,
  // deployer, uidx, tk, uid2, uid.
  virtual void AddServerFormFields(curl_mime* form, const char* responseType);
  // The condition-search panel's hit text and count as "found_items",
  // "found_item_cnt" and "found_item_up" (the status upload and the sync).
  virtual void AddFoundItemFields(curl_mime* form);
  // The holdings settings text: one item per holdings record that is not
  // removed and whose stock is known (at most 99, ';' between; the stock's
  // interest flag cleared, the ladder step kept within 1..100); the narrow
  // text (may be null) receives the Base64 of its UTF-8 form (malloc'd, the
  // caller frees it). The number of items.
  virtual int BuildHoldingsSettingsText(std::u16string* wideText, char** narrowText, int* length,
                                        std::u16string* firstCode, int autoFlags, void* spare);
  // The address of a web-API path keyword (StrMakeScriptApiUrl over the run
  // settings); empty without settings or base.
  virtual std::string WebApiUrl(const char16_t* pathKeyword) const;
  // GET and multipart POST on the caller's handle (null: one of their own).
  // A request that carries the member token or the machine identifiers goes
  // only to an https or loopback address, else nothing is sent and the view
  // log says so (status -2). 1 on HTTP status 200; the reply and status
  // when asked.
  virtual int WebGet(CURL* curl, const std::string& url, int timeoutMs, const char* userAgent, std::string* reply,
                     int* status);
  virtual int WebPostForm(CURL* curl, const std::string& url, curl_mime* form, int timeoutMs, std::string* reply,
                          int* status);
  // The condition-search panel's condition numbers and names.
  virtual std::map<int, std::u16string> ConditionNumberMap();
  // A stamped view-log line from any thread: a worker's line waits for the
  // UI thread (WM_STOCK_PENDING_LOG).
  virtual void LogFromAnyThread(const std::u16string& text);
  virtual void FlushPendingLog();
  // False (with a view-log line naming only the site) when a request with
  // the member fields would go to an address that is neither https nor
  // loopback.
  virtual bool MaySendTo(const std::string& url, bool carriesIdentity);
  // "<head>HTTP <status>)" or "<head>연결 안 됨)" unless the address rule
  // kept the request back (status -2), which said so already.
  virtual void LogUploadFailure(const std::u16string& head, int status);
  // The broker login's server: 1 real trading, 2 simulated, 0 none.
  virtual int ServerKind() const;
  std::mutex m_csPendingLog;
  std::vector<std::u16string> m_arPendingLog;
  // Member values of the server (filled by the member check).
  int m_nServerCo = 0;
  int m_nServerUidx = 0;
  std::string m_strServerToken;  // "tk"; never written to a log
  std::u16string m_strServerUid2, m_strServerUname2;
  // The run settings' machine identifiers and the deployer indexes.
  unsigned long long m_nMacId = 0, m_nMacId2 = 0;
  // The end-of-day liquidation: state (1 once started), hour and minute.
  int m_nLiquidationState = 0, m_nLiquidationHour = 0, m_nLiquidationMinute = 0;
  double m_dDefaultStepInterval = 2.0;
  double m_dGapCorrection = 0;  // the profit-rate margin
  // The member's mobile number, the SMS error code and the remaining count.
  std::string m_strMobile;
  int m_nSmsError = 0, m_nSmsRemain = 0;
  int32_t m_nConditionSearchState = 0;  // sent as eq_sts
  int32_t m_nPcTime = 0;
  std::u16string m_strAutoBuyLog;  // the automatic-buy log text
  std::u16string m_strSmsStatus;   // the SMS status label's text
  // The data database's lock: every use of m_pDataDb takes it.
  std::mutex m_csDataDb;
  // Uploads that are recorded, not sent yet (the daily report, upload jobs).
  struct recorded_upload_s {
    std::u16string kind;  // "stock/stock_up", ...
    std::vector<std::pair<std::u16string, std::u16string>> values;
  };
  std::vector<recorded_upload_s> m_arRecordedUploads;
  // ---- end of order uploads, status uploads, logout and messages ----

  // ---- condition searches, server pages and view services (stock_view_services.cpp) ----
  // The real-time condition searches of the four buy and two sell slots of
  // the options, started on the condition panel's screen (with `restart` the
  // running ones are stopped first); the number started. 0 without a ready
  // broker or while a start runs.
  virtual int StartConditionSearches(int restart);
  // Stops every running condition search of the condition panel's map; sets
  // the condition-reset flag. The number stopped.
  virtual int StopConditionSearches();
  // The condition panel's condition-name map (name -> low 12 bits index + 1,
  // 0x4000 running, 0x1000 buying, 0x2000 selling); null without the panel.
  virtual ConditionNameMap* ConditionNames();
  // The condition panel's screen number ("9999").
  std::u16string ConditionScreen() const;
  // The twelve option lists of the toolbar, each from its constraint text
  // with the current value selected (once, at the first update).
  virtual void SetupToolbarOptionLists();
  // The upper panel's height (240 when folded), then the layout.
  virtual void SetPanelHeight(int height, int fold);
  // The stock of the code (or of altCode) in the main map; with narrowMatch
  // the narrow codes compared without regard to case. The name into nameOut
  // (60 units) when given.
  virtual Stock_s* FindStockByCode(LPCTSTR code, TCHAR* nameOut, int narrowMatch, LPCTSTR altCode);
  // A stock whose name equals or starts with `text`, preferring `market`
  // (<= 0: any); its code into codeOut (20 units) when given.
  virtual Stock_s* FindStockByNamePrefix(LPCTSTR text, TCHAR* codeOut, int market);
  // A market-price order (buy 1, sell 2) of whole shares through the view's
  // order routine, slot 3; its result, -1 for a null stock.
  virtual int SendMarketOrder(Stock_s* stock, int direction, int64_t quantity, double amount, int spare1 = 0,
                              int spare2 = 0, LPCTSTR text = nullptr);
  // The same for a code of the main map; the stock, null when not found.
  virtual Stock_s* SendMarketOrderByCode(LPCTSTR code, int direction, int64_t quantity, double amount, int spare1 = 0,
                                         int spare2 = 0, LPCTSTR text = nullptr);
  // The current stocks of the monitoring and automatic-buy rotations with
  // their state bytes (1: order in progress); a command > 0 is queued.
  virtual void SetMonitorStock(Stock_s* stock, BYTE state);
  virtual void SetAutoBuyStock(Stock_s* stock, BYTE state, int command = 0);
  // Nonzero while an order of the automatic-buy rotation's stock runs.
  virtual int IsAutoBuyStockBusy();
  // Marks sound `index` to be played (1) or not; null out of range.
  virtual stock_sound_s* QueueSound(int index, BYTE play);
  // Remembers the code; timer 10 (100 ms, once) opens its information page.
  virtual int OpenStockInfoPage(int kind, LPCTSTR code, int spare = 0);
  virtual void OpenStockInfoPageForRow(CMyReportRecordBase* row, int spare = 0);
  // The expert-group dialog for a stock (show) or hidden.
  virtual void ShowCafeForStock(BOOL show, Stock_s* stock, int kind, int page);
  // Empties the monitored set unless it equals the saved codes (force: always).
  virtual int ClearMyStockList(int spare, BOOL force);
  // The condition panel's auto-buy switch; its result, 0 without the panel.
  virtual int SetAutoBuyOn(int on, int spare = 0);
  // The next simulated change rate (0 while the simulation is off).
  virtual double StepSimulatedChange();
  // The market grid's grouping by column 3 ("마켓") on or off, repopulated.
  virtual void SetMarketGrouping(BOOL on);
  virtual void RepopulateMarketGrid();
  // Host run-commands the view does not serve: the results 0; 0.
  virtual int AnswerRunCommand(int spare, int* out1, int* out2, int* out3, int spare2);
  virtual void ForgetBrokerControl();
  virtual void ForgetUploadWorker();
  // Nonzero when the broker control exists and is logged in and connected.
  virtual int IsBrokerApiReady(int mode = -1, void* a = nullptr, void* b = nullptr, void* c = nullptr);
  // The condition-reset flag (the automatic buyer waits while it is set).
  virtual void SetConditionBusy(int busy);
  // The toolbar's option lists select the options' current values.
  virtual void RefreshToolbar();
  // Pages of the web API in the host's web window.
  virtual void OpenMemberPage();
  virtual void OpenServerPage(LPCTSTR title, const char* pathKeyword, LPCTSTR extra);
  // Type 4 SMS fee, 5 group fee (kind 17), 6 event application (kind 18);
  // the notice names `account` (null: the current account).
  virtual void OpenPaymentPage(int type, LPCTSTR account = nullptr);
  // The view's dialogs shown or hidden.
  virtual void ShowCafeDialog(BOOL show, int applyWatchList, int tab);
  virtual void ShowStockChart(LPCTSTR code);
  virtual void ShowStockCfgDialog(BOOL show, BOOL reload = FALSE);
  // Freshly loaded stock options: the reference stocks, the toolbar and,
  // with the flag, the end-of-day combo.
  virtual void ApplyStockOptions(int resetCombo);
  // Replaces a narrow text field of the options; 1 when it changed.
  virtual int SetOptionText(char** field, char* text, int copy, int freeIfUnchanged);
  // The condition-start busy flag and its companion, the searches started,
  // the tick of the last start, the buy and sell searches started.
  int32_t m_nConditionStartBusy = 0;
  int32_t m_nConditionStartBusy2 = 0;
  int32_t m_nStartedSearches = 0;
  uint32_t m_dwConditionStartTick = 0;
  BYTE m_nStartedBuySearches = 0;
  BYTE m_nStartedSellSearches = 0;
  // The rotations' current stocks.
  Stock_s* m_pMonitorStock = nullptr;
  Stock_s* m_pAutoBuyStock = nullptr;
  // The simulated change's direction (1 down) and phase; the rate is
  // m_simRate.rate.
  BYTE m_bSimulatedDown = 0;
  int32_t m_nSimulatedPhase = 0;
  // The log text of the last start or stop of the condition searches.
  std::u16string m_strConditionLogText;
  // The market's closing time (hhmm) of the toolbar's "종료" list.
  int m_nMarketCloseTime = 1530;
  // The status label's place (90 x 18 at the right end of the first row).
  CRect m_rcStatusLabel;
  // The last payment notice handed to the host (its data block).
  talvoro::payment_notice_s m_lastPaymentNotice;
  // The page address of a path keyword with the member fields (general:
  // with "&apk="), empty when it cannot be built or may not carry the token;
  // and the host's web window showing it.
  virtual std::string PageQuery(const char16_t* pathKeyword, bool general, LPCTSTR extra);
  virtual void ShowServerPage(LPCTSTR title, const std::string& url, int code);
  // ---- end of condition searches, server pages and view services ----

  // ---- queued sells and split orders (stock_view_sells.cpp) ----
  // One broker query (dispatch 3) on screen "%04d": -301 and nothing sent
  // while the broker's message window ("KHOpenAPI") is open; otherwise the
  // tick is kept as the last request tick and the request name logged.
  virtual int SendTrRequest(const std::u16string& requestName, const std::u16string& trCode, int prevNext, int screen);
  // One slice of a market-price order of `stock`: cashOrCredit 1 cash, else
  // credit; direction 1 buy, 2 sell; the slice is at most the split amount
  // worth; `remainingOut` (may be null) gets what is left to order; a grid
  // row (may be null) shows the slice in cells 41 and 42; with
  // `recordLocally` (and flags without STOCK_ORDER_ROW) the order gets its
  // holdings record. The order routine's result, -307 in simulation, -998
  // for a null stock or less than one whole share.
  virtual int SendSplitOrder(Stock_s* stock, int cashOrCredit, int32_t loanDate, int direction, int recordTag,
                             const std::u16string& priceType, const std::u16string& text2, double requestedQty,
                             double splitQty, double* remainingOut, int partsDone, CMyReportRecordBase* gridRow,
                             const talvoro::split_record_values_s& recordValues, int recordLocally, int flags);
  // The same for a code (a leading 'A' or 'B' ignored), with zero record
  // values and a cut rate of -100; -998 for an unknown code.
  virtual int SendSplitOrderByCode(const char16_t* code, int cashOrCredit, int32_t loanDate, int direction,
                                   int recordTag, const std::u16string& priceType, const std::u16string& text2,
                                   double requestedQty, double splitQty, double* remainingOut, int partsDone,
                                   CMyReportRecordBase* gridRow, int recordLocally, int flags);
  // Starts the sell-monitoring worker, or stops it when it runs; with `ask`
  // only after Yes to "Start Sell Monitoring ?" / "Stop Thread?\n\nStop?".
  virtual void ToggleSellMonitoring(BOOL ask);
  // Stops the worker and waits for it (DestroyWindow; also when none runs).
  virtual void StopSellMonitoring();
  virtual bool IsSellMonitoringRunning() const;
  // One step of the sell queue: the first record leaves the queue in the
  // locked step that sends its slice. 1 when a record was taken, 0 when the
  // queue is empty or a step runs.
  virtual int ExecuteNextQueuedSell();
  // The next slice of one holdings record (`curl`: the step's HTTP handle
  // for the upload). 1 when an order went out or was simulated, else 0.
  virtual int SendQueuedSellOrder(void* curl, StockTrade_s* trade, int slot, int flags);
  // The holdings record of the stock for the order kind, or a new one
  // (quantity multiplier 1, the view's default cut rate, the values given)
  // put into the sell queue with tag 1; with `addRow` its order result row.
  virtual StockTrade_s* FindOrAddTradeRecord(Stock_s* stock, int direction, int cashOrCredit, int32_t loanDate,
                                             const talvoro::split_record_values_s& values, int addRow);
  // The order result row of a record (null for a null record or stock).
  virtual CStockTradeResultRecord* AddTradeResultRow(StockTrade_s* trade, int kind);
  // An order the gate refused (the requests' order_refused hook): -998 gets
  // a trade-log line (closed after it) and a view-log line, -307 a view-log
  // line (its caller logs the simulated order).
  virtual void LogRefusedOrder(int result, Stock_s* stock, const std::u16string& what, double quantity);
  // Runs `job` on the view's thread: at once there, else posted
  // (kViewJobMessage); workers never touch a window themselves.
  virtual void RunOnViewThread(std::function<void()> job);
  // The posted jobs, in order (the message's handler).
  virtual void RunPostedViewJobs();
  // The split amount in won (split_sell_money in whole 10,000; negative: no
  // amount limit).
  virtual int32_t SplitAmount() const;

  static constexpr UINT kViewJobMessage = WM_USER + 0x207;
  int32_t m_nLastCommandCode = 0;  // 7715 when an order here is prepared
  int32_t m_nOrderSequence = 0;    // counts the orders sent; copied into the record
  DWORD m_dwHoldingsChanged = 0;   // 0x800: a sold-out row was hidden
  // The sell queue's step: busy (test-and-set) and the steps that found work.
  std::atomic<int> m_nSellQueueBusy{0};
  int m_nSellQueueSteps = 0;
  // The sell-monitoring worker.
  std::atomic<bool> m_bSellMonitorRunning{false};
  std::unique_ptr<std::thread> m_pSellMonitorThread;
  std::mutex m_sellMonitorMutex;  // with the condition: a stop wakes the sleep
  std::condition_variable m_sellMonitorWake;
  // Jobs posted to the view's thread.
  std::mutex m_viewJobsMutex;
  std::vector<std::function<void()>> m_arViewJobs;
  // ---- end of queued sells and split orders ----

  // ---- the automatic buyer's services of the view (stock_view_buyer.cpp) ----
  // CheckConditionBuyLimit and UpdateConditionTimeFlags: see the buy rules.
  // An automatic buy sent: its whole won added to the slot's bought amount
  // (slot 0-3), or (slot -1) to the day's, with one more order today.
  virtual void AddAutoBuyAmount(int slot, int64_t won);
  // Opens the condition-search panel's real-time log for today when
  // log_write_on is set (at start and when the day changes); the main tick
  // calls it.
  virtual void OpenRealtimeSearchLog();
  // The per-slot active-now flags, bought amounts (doubles for display,
  // whole won for the limits) and the number of active buy conditions.
  BYTE m_bSlotActiveNow[4] = {};
  double m_dSlotBought[4] = {};
  int64_t m_llSlotBoughtWon[4] = {};
  BYTE m_nActiveBuyConditions = 0;
  // Today's bought amount of the automatic buyer (whole won) and the
  // number of its orders today.
  std::atomic<int64_t> m_llTodayBoughtWon{0};
  int32_t m_nAutoBoughtToday = 0;
  // 2: the balance is queried after every automatic-buy step.
  int32_t m_nBalanceQueryMode = 0;
  int m_nSearchLogDay = 0;  // yyyymmdd the real-time log was opened for
  // ---- end of the automatic buyer's services of the view ----

  // ---- price bars, simulated prices, trade and chart logs (stock_view_bars.cpp) ----
  // Closes the trade log and the chart log.
  virtual void CloseLogFiles();
  // The trade log's writers: a line as handed over, and a line of a
  // holdings record (null: the line without a stock), its values taken from
  // the record and its stock. Both give 0.
  virtual int WriteTradeLog(const talvoro::trade_log_line_s& line);
  virtual int WriteTradeLogForRecord(int kind, StockTrade_s* trade, const std::u16string& kindText,
                                     const std::u16string& description, const std::u16string& text2, int close,
                                     int simulation, int result);
  // The stock's bars into today's chart log; 0.
  virtual int WriteChartLog(Stock_s* stock, int close);
  // A price reply or real-time tick folded into the stock's bars and price
  // values (timeKey: the date in the high half, the time of day in the low);
  // with `evaluate` the signals run on the bars; a bar started writes the
  // stock's bars to the chart log. 0; nothing for a null stock.
  virtual int UpdatePriceBars(Stock_s* stock, int evaluate, uint64_t timeKey, int context, double price,
                              double changeRate, double low, double high, double volume, double barVolume,
                              int countChanges);
  // One older bar of a history reply (newest first) into the day series.
  virtual void AddHistoryBar(Stock_s* stock, int32_t keyLow, int32_t keyHigh, double close, double low, double high,
                             double open, double volume);
  // In simulation (or forced) the stock of the code takes the rate (or its
  // rate moves by it); 0.
  virtual int SetSimulatedChange(LPCTSTR code, double rate, int absolute, int force);
  // In simulation the stock takes the view's simulated rate as a change.
  virtual void ApplySimulatedChange(Stock_s* stock, int32_t unused1, int32_t unused2);
  // The stock's signals on its bars (the strategy module's call); 0 without
  // a module.
  virtual int EvaluateStockSignals(Stock_s* stock, int context);
  // Today's trade log and chart log.
  talvoro::CDailyCsvLog m_tradeLogFile{"stock_trade"};
  talvoro::CDailyCsvLog m_chartLogFile{"stock_chart"};
  // ---- end of price bars, simulated prices, trade and chart logs ----

  // ---- order fills (stock_view_fills.cpp) ----
  // One fill of the user's orders (stock, kind, loan date, credit kind,
  // order kind text, side, trade kind, order number, fill number, profit
  // rate, fill price, order quantity, fill quantity, unfilled quantity, the
  // caller's code list with its count, the code-added flag, repopulate):
  // links it to the holdings entry of the position or, for a buy without
  // one, creates the entry with its rows; adds an order-list row, the code
  // to the price request lists, trade-log event 11, the host notice and the
  // order panel's line. Nothing for a null stock, a price or quantity of 0 or
  // less. Never queues a sale. 0.
  virtual int RecordOrderFill(Stock_s* stock, int kind, int loanDate, int creditKind, LPCTSTR orderKindText, BYTE side,
                              BYTE tradeKind, int orderNo, LPCTSTR fillNo, double profitRate, double fillPrice,
                              int orderQty, int fillQty, int unfilledQty, std::u16string* codeList, int32_t* codeCount,
                              int* codeAdded, int repopulate);
  // The last fills handed to RecordOrderFill, in order (at most
  // kOrderFillsKept; the oldest go first).
  std::vector<talvoro::stock_order_fill_s> m_arOrderFills;
  static constexpr size_t kOrderFillsKept = 256;
  // ---- end of order fills ----

  // ---- sell evaluation, buy-backs and the sell queue's entries (stock_view_selling.cpp) ----
  // Evaluates one holdings entry (the rules' EvaluateSellTiming): act 0
  // updates the profit rate, the ladder counters and the status text only;
  // with act set the stop-loss, buy-back and sell decisions follow and are
  // carried out here (sell or notification queue, buy-back order line,
  // events, the tooltip of cell 18). Returns at once for a null entry or
  // while an evaluation runs (the running bit of m_dwViewState).
  virtual void EvaluateSellTiming(StockTrade_s* entry, int act);
  // Queues the cash entry and then the credit entry (loan date 0) of the code
  // for sale; with eq_sell_only_auto_checked only auto-sold ones. The number
  // queued (0, 1 or 2).
  virtual int QueueSellByCode(const char16_t* code);
  // The slope band and its ratio (the rules' FindSlopeBand).
  virtual int FindSlopeBand(double slope, double* ratio);
  // The entry's profit rate at its stock's price, stored in the entry.
  virtual double ComputeProfitRate(Stock_s* stock, StockTrade_s* entry);
  // The order line of (kind, side, code, loan date) in the sell queue, made
  // (value 1) when absent: order type, kind, loan date, the average price
  // amount2 / quantity, value a, quantity, amount1, amount2 and the three
  // values; with addResultRow an order-result row of kind 3 (4 with
  // resultFlag). `added` (may be null) tells whether a line was made; an
  // existing line is returned unchanged. Null for a null stock.
  virtual StockTrade_s* AddOrderEntry(Stock_s* stock, int orderType, int kind, uint32_t loanDate, int side, int valueA,
                                      int valueB, double amount1, double amount2, double quantity, double value1,
                                      double value2, double value3, int addResultRow, int resultFlag, bool* added);
  // Marks every holdings entry that is auto-sold and liquidation-checked as
  // a liquidation target; their number.
  virtual int MarkLiquidationTargets();
  // Whether the entry waits in the sell queue or its order is being sent.
  virtual bool IsSellPending(StockTrade_s* entry);
  // Puts the entry into the sell queue with 9999 unless it is pending; true
  // when inserted.
  virtual bool QueueSellEntry(StockTrade_s* entry);
  // A numbered event of the selling engine: the trade-log line of the entry
  // and the view's event record.
  // `value` is the line's result column.
  virtual void LogSellEvent(int code, StockTrade_s* entry, const std::u16string& text, const std::u16string& message,
                            int value = 0);
  // The main tick started the liquidation sale: event 45 with the number of
  // targets.
  virtual void LogLiquidationStart(int targets);
  // Frees the order lines made by AddOrderEntry (they leave the queue first).
  virtual void ReleaseOrderLines();

  // The view's state flags (talvoro::kViewStateEvaluating: an evaluation runs).
  uint32_t m_dwViewState = 0;
  // The entry whose queued order ExecuteNextQueuedSell is sending.
  std::atomic<StockTrade_s*> m_pSellInFlight{nullptr};
  // Buy-back order lines: made by AddOrderEntry, owned here (the queue only
  // refers to them), freed with the view or the holdings.
  std::vector<StockTrade_s*> m_arOrderLines;
  // The status text of the last evaluation (also the tooltip of cell 18).
  std::u16string m_strLastSellStatus;
  // ---- end of sell evaluation, buy-backs and the sell queue's entries ----

  // ---- buy rules, order tables and the view log (stock_view_orders.cpp) ----
  // The four per-slot active-now flags at hhmm (hour x 100 + minute; -1: the
  // local time); the flag of slot 4.
  virtual int UpdateConditionTimeFlags(int hhmm);
  // The active-now flag of the buy slot of `condition` (0 when no slot holds
  // it); the slot (0-3) and its money limit in won, truncated (0: none), into
  // `slot` and `amount`. A slot whose spent money reached its limit writes
  // "매수 금액초과(%f >= %f)" into `error` and gives 0; so does every slot
  // while today's totals could not be read.
  virtual int CheckConditionBuyLimit(int condition, int reserved, int* slot, double* amount, std::u16string* error);
  // The rise level (-1..9) of the stock's rise since its condition entry and
  // its threshold; -1 and -100.0 for a null stock or none exceeded.
  virtual int GetRiseLevel(Stock_s* stock, double* threshold);
  // The condition panel's auto-buy switch, 0 without the panel.
  virtual int IsAutoBuyOn();
  // Prepares a manual order of the code in the order panel (side 1 buy, 2
  // sell); the stock, null when the code is unknown.
  virtual Stock_s* SetOrderForm(LPCTSTR code, int side, double quantity, double referencePrice, StockTrade_s* entry,
                                int inform);
  // The ten rise levels from the profile (defaults when missing or bad).
  virtual void LoadRiseLevels();
  // Creates both order tables in the data database when missing; 1 when they
  // are there.
  virtual int EnsureOrderTables();
  // Today's orders: with days < 0 the rows up to today + days are deleted;
  // today's automatic buys set the stocks' and the view's totals; the codes
  // bought today are marked ('.' joined into `codes`, counted into `count`).
  // 1 when read, 0 without database or login, -1 on an SQL error.
  virtual int LoadTodayOrders(int days, std::u16string* codes, int* count);
  // A line into the log window (length <= 0: the whole text; flags 1 line
  // end, 2 time prefix); 1.
  virtual int AppendLogText(LPCTSTR text, int length, int countFlag, int flags);
  // Copies today's trade log to "<path>.bak" (the name into `name`);
  // nonzero on success, 0 when no trade log of the day exists.
  virtual int BackupTradeLog(std::u16string* name);

  // The ten rise levels (the thresholds ascending).
  StockLadderLevel_s m_riseLevels[10] = {};
  // Set when today's totals could not be read: the buy limits are closed
  // until a later reading succeeds.
  std::atomic<int> m_nTodayTotalsUnknown{0};
  // The codes bought today (the last reading) and their number.
  int m_nTodayOrderCodes = 0;
  BYTE m_bRiseLevelsLoaded = 0;
  // ---- end of buy rules, order tables and the view log ----

  // ---- strategy modules and quote-page polling (stock_view_modules.cpp) ----
  // The module names of the PlugIn folder into `list` (joined by ';') and the
  // first one into `first`; both cleared first. Nothing without `first`.
  virtual void ListStrategyModules(std::u16string* list, std::u16string* first);
  // The combo box filled from the module list with the current module
  // selected (by index and name); the selected index.
  virtual int FillStrategyModuleCombo(CComboBox* combo);
  // The module of the name ("%sPlugIn\TQK_%s.dll"); an empty or null name
  // takes the first module listed. 1 when loaded.
  virtual int LoadStrategyModule(LPCTSTR name);
  // The module file of the path, loaded with its own folder searched first
  // for its libraries; folders told, information read. 1 when loaded.
  virtual int LoadStrategyModuleFile(LPCTSTR path);
  // The library released, every entry point and the module texts cleared.
  virtual void UnloadStrategyModule();
  // The module's close at logout (the library stays loaded).
  virtual void CloseStrategyModule();
  // The module's calculation in `mode` (3: for display, 2: auto-buy mode 2):
  // -1 without a module or its calculation export. The indicator values the
  // module wrote into the stock that are not finite read 0 after the call.
  virtual int CalcTradeSignal(int mode, BOOL hasMonitorType, Stock_s* stock, LPCTSTR code, LPCTSTR name,
                              talvoro::strategy_call_s& call);
  // The display values of the stock (mode 3 on its three series): the
  // holdings and watch rows' indicator cells, the condition-search dialog's
  // row. 0 for a null stock. Off the view's thread the cells are posted.
  virtual int RefreshStrategyValues(Stock_s* stock, intptr_t value2, int32_t value1);
  // One pass of the polling loop: display values of the stocks with candles
  // (the lock held per batch), then a web refresh when due. Returns the
  // stocks refreshed.
  virtual int RunPollingPass(uint32_t now);
  // The quote pages into the main map (busy bit 0x100, `web_price_on`); the
  // records the library created or changed, 0 when nothing ran.
  virtual int RefreshWebQuotes(BOOL refreshGrid);
  // The market summary of a web refresh (the quote time and text it gave,
  // the index values kept): the tab's caption changes when they did.
  virtual void ShowMarketSummary(const SYSTEMTIME& time, const std::u16string& quoteTime);
  // The market-list tab's caption (the view's thread).
  virtual void SetMarketCaption(const std::u16string& caption);
  // The polling worker started / stopped (stop: flag cleared, joined in
  // 100 ms steps).
  virtual void StartPollingWorker();
  virtual void StopPollingWorker();
  virtual void RunPollingLoop();

  // A stock's display values on their way to the view's thread.
  struct strategy_row_s {
    Stock_s* stock = nullptr;
    std::u16string code;  // checked against the map before the row is shown
    double price = 0, rate = 0;
    talvoro::strategy_values_s values{};
    int32_t match = 0;  // the module's out value behind argument 49
  };
  // The cells of the stock's market-list and watch-list rows and the
  // condition-search panel's row (the view's thread).
  virtual void ShowStrategyValues(const strategy_row_s& row, const std::u16string& timeText, BOOL redraw);
  // The rows a polling pass computed, shown (posted by the pass).
  virtual void ShowPendingStrategyValues();
  // The requests' busy word with the web refresh's bit 0x100.
  virtual uint32_t BusyWord() const;

  // The module: handle, entry points, names and texts.
  HMODULE m_hStrategyModule = nullptr;
  talvoro::strategy_calc_fn m_pfnStrategyCalc = nullptr;
  talvoro::strategy_set_dirs_fn m_pfnStrategySetDirs = nullptr;
  talvoro::strategy_info_fn m_pfnStrategyInfo = nullptr;
  talvoro::strategy_close_fn m_pfnStrategyClose = nullptr;
  std::u16string m_strModuleList;  // names joined by ';'
  int m_nModuleIndex = -1;         // of the selected module in the list
  std::u16string m_strModuleName;  // the current module (at most 259 characters)
  char16_t m_szModuleName[talvoro::kStrategyInfoChars] = {};
  char16_t m_szModuleVersion[talvoro::kStrategyInfoChars] = {};
  char16_t m_szModuleTextA[talvoro::kStrategyInfoChars] = {};
  char16_t m_szModuleTextB[talvoro::kStrategyInfoChars] = {};
  char16_t m_szModuleTextC[talvoro::kStrategyInfoChars] = {};
  std::u16string m_strModuleTitle;  // "%s(%s) - %s"
  int32_t m_nModuleValue1 = 0, m_nModuleValue2 = 0;

  // The polling worker and the market summary.
  std::unique_ptr<std::thread> m_pPollingThread;
  std::atomic<bool> m_bPollingRun{false};
  std::atomic<uint32_t> m_dwLastWebRefresh{0};
  std::atomic<uint32_t> m_nWebRefreshes{0};
  std::atomic<bool> m_bWebRefreshRunning{false};  // bit 0x100 of the busy word, test-and-set
  char16_t m_szQuoteTime[21] = {};
  double m_dKospi = 0, m_dKospiRate = 0, m_dKosdaq = 0, m_dKosdaqRate = 0;
  int32_t m_nQuoteHistory = 0;
  talvoro::market_caption_s m_marketCaption;  // the last caption's values
  std::u16string m_strMarketCaption;          // the market-list tab's caption
  std::atomic<int> m_nPollingPasses{0};
  // The newest values of each stock not shown yet (under the view's lock).
  std::map<Stock_s*, strategy_row_s> m_mapStrategyRows;
  bool m_bStrategyRowsPosted = false;
  // The longest hold of the view's lock by one polling batch or one applied
  // web refresh (microseconds): wall clock, and processor time of the thread.
  std::atomic<int64_t> m_llPollingLockMaxUs{0};
  std::atomic<int64_t> m_llPollingLockMaxCpuUs{0};
  // ---- end of strategy modules and quote-page polling ----

  // ---- identity check, notices, daily login record and holdings sync (stock_view_server.cpp) ----
  // The identity check with the web API ("stock/id_check2", MIME form): the
  // reply's values go into the login record, the run settings and the view;
  // without an answer up to 5 retries by timer 12; on success the daily
  // login record is written. Runs only with `force` or while the login
  // record has no user index. 0.
  virtual int CheckUserIdentity(int agc, int save, int force);
  // The values of an identity reply (err 0, status 200) into their places.
  virtual void ApplyIdentityReply(const talvoro::identity_reply_s& reply);
  // The notices ("notice/list", XML) on `transfer` (null: the view's): the
  // last index and time into the profile when valid, the page in the host's
  // web window ("공지사항", slot 7) when `openPage`. The last notice index.
  virtual int FetchNotices(void* transfer, int openPage);
  // The enciphered daily login record of `date` into the account flags, the
  // login id and the two passwords (the login file when it is missing and
  // automatic login is on); its application code into *agc.
  virtual void ReadDailyLoginRecord(const char* cipherText, const SYSTEMTIME& date, int* agc);
  // The login file of "Stock-LoginFilePath" into the login id and passwords
  // (60 characters each); only a regular file of this user that others
  // cannot read. 1 when read.
  virtual int ReadLoginFile();
  // The holdings settings sync ("stock/favor_list"): the view's state posted
  // when it changed, else polled; the server's newer state applied. 0, or
  // -1 without a user or account, while a sync runs, or without status 200.
  virtual int SyncHoldingsSettings(int type, int resetCaches);
  // The order panel's status text and its period label.
  virtual void SetOrderPanelStatus(const std::u16string& text);

  // The identity check: the retry count (at most 5), the retry timer's
  // marker, the last HTTP status and post result.
  int m_nIdentityRetries = 0;
  BYTE m_bIdentityRetryTimer = 0;
  int m_nIdentityStatus = 0;
  int m_nIdentityPostResult = 0;
  std::u16string m_strOrderPanelStatus;  // the order panel's status text
  std::u16string m_strPeriodLabel;       // the order panel's period label
  // Values of the identity reply that have no field in the login record or
  // the run settings.
  double m_dUsdKrwRate = 1;
  double m_dBtcKrwRate = 0;
  std::u16string m_strOfficialIp;
  std::u16string m_strSearchAppKey;  // "google" of "search_app_keys"
  std::vector<int> m_arSplitSellMoneys;
  // The SMS gateway's user and key: in memory only, never stored or logged.
  std::string m_strSmsUser;
  std::string m_strSmsKey;
  std::u16string m_strSmsSender;
  std::u16string m_strSmsFooter;
  std::u16string m_strNickName;
  int m_nEqMode = 0;
  int m_nWebApiToken = 0;
  int m_nSmsUsed = 0;
  int m_nServerDeployer = 0;
  int m_nTableType = 0;
  int m_nServerLevel = 0, m_nWorkRole = 0, m_nOfficePos = 0;
  int m_nOwnerCafe = 0, m_nLeaderCafe = 0, m_nAdminCafe = 0, m_nMyCafe = 0;
  std::u16string m_strMyCafe;
  // The saved account passwords of the daily login record (with 0x800).
  std::u16string m_strSavedAccountPasswords;
  // Called after a successful check with the site, the application code,
  // the user index and the login id.
  std::function<void(int, int, int, const std::u16string&)> m_fnLoginHook;
  // The notices: the page address of the last check and the module version
  // the server names; 2 in the module-update marker asks for the release of
  // the broker's automatic login.
  std::string m_strNoticeUrl;
  std::string m_strNoticeBaseUrl;
  int m_nNoticeModuleVersion = 0;
  int m_nModuleUpdateMark = 0;
  // The holdings sync: the last monitored-stocks text received, the server's
  // last sync time and the tick of this view's last sync, the syncs (at most
  // 1000), the check date of the daily account sum, the busy bit, the sync
  // byte (send the holdings text), the first-reply event written, the
  // plain-http warning given, the server's trade-sync mode.
  std::string m_strMonitoredSettingsText;
  int64_t m_nServerSyncTime = 0;
  uint32_t m_dwServerSyncTick = 0;
  int m_nServerSyncs = 0;
  std::u16string m_strSyncCheckDate;
  std::atomic<int> m_nHoldingsSyncBusy{0};
  BYTE m_bHoldingsSyncSend = 0;
  BYTE m_bHoldingsSyncEventWritten = 0;
  BYTE m_bPlainHttpWarned = 0;
  int m_nTradeSync = 0;
  int m_nHoldingsSyncStatus = 0;  // the HTTP status of the last exchange
  // ---- end of identity check, notices, daily login record and holdings sync ----

  // ---- server pages, account and login commands, command states (stock_view_pages.cpp) ----
  // Commands of the menus and the command bar that open pages, log in or
  // out and run the tools; TRUE when handled.
  virtual BOOL OnPageCommand(UINT id);
  // The server page of a page command (server_pages.h) in the host's web
  // window; the window the host returned (kept for the commands that keep
  // it), null when nothing was opened.
  virtual HWND OpenServerPageCommand(UINT id);
  // The page's address with its query; empty (and a view-log line) when it
  // cannot be built or would carry the token to a plain-text address.
  virtual std::string ServerPageAddress(const talvoro::server_page_s& page);
  // Hands the address to the host (kind 16) with the title and the slot;
  // the window handle the host returned.
  virtual HWND ShowServerPageWindow(LPCTSTR title, const std::string& url, int slot, bool callback);
  // The pages outside the web API, opened with the shell verb "open"
  // (3181, 3192, 3424, 3182, 1293) and the module installation 1294.
  virtual BOOL OpenOutsidePage(UINT id);
  // 948: the login state; 1307 automatic login; 1308 the login window at
  // start; 1228 the settings saved to the server; 1326 the code refresh;
  // 1242 and 1321 the capture pages.
  virtual void ShowLoginStateMessage();
  virtual void ToggleAutoLoginCommand();
  virtual void ToggleLoginWindowAtStart();
  virtual void SaveSettingsToServer();
  virtual void RunCodeRefreshCommand();
  virtual void OpenOrderListCapturePage();
  virtual void OpenHoldingsCapture();
  // 3183 and 3194: the broker's two login images in the folder the control
  // reports (dispatch 13), covered (backups "%s.bak" first) or restored.
  // 1 when an image changed.
  virtual int CoverLoginImages();
  virtual int RestoreLoginImages();
  // The folder of the broker's module with its trailing separator; empty
  // without a control or an answer.
  virtual std::u16string BrokerModuleFolder();
  // The suffix of a login id into "LOGIN-ID-SUFFIXES" of the system's
  // initialisation file; true when the list changed.
  virtual bool RememberLoginIdSuffix(LPCTSTR loginId);
  // The command rules' view of the switches, and their application to a
  // command of the command bar (WM_XTP_UPDATECMDUI) or to the items of a
  // popup menu before it is shown.
  virtual talvoro::command_switches_s CommandSwitches();
  virtual BOOL ApplyCommandState(CCmdUI* ui);
  virtual void ApplyMenuCommandStates(HMENU menu);
  // Accelerators 1188 (Ctrl+S 57603, Ctrl+R 481, Ctrl+D 451): registered
  // once, loaded at creation; PreTranslateMessage matches them.
  virtual void LoadViewAccelerators();
  HACCEL m_hAccel = nullptr;
  // Windows the host returned for 1249, 3421 and 3435.
  std::map<UINT, HWND> m_mapPageWindows;
  // The broker's OpenAPI application page (1293); the public group page
  // is m_strGroupUrl, the band m_strBandUrl, the home m_strHomeUrl, the
  // board m_strBoardUrl (identity-check replies or settings).
  std::u16string m_strOpenApiApplyUrl;
  // The last request key of the login check and the login status.
  std::string m_strLoginCheckKey;
  int m_nLoginStatus = 0;
  DWORD m_dwLoginUserType = 0;
  // The switch of 3421 and of 1235, the enable switch of 1243.
  BYTE m_bAccountChangesSwitch = 0;
  BYTE m_bSwitch1235 = 0;
  BYTE m_bEnable1243 = 0;
  // The host's secret-data editor is shown (3177).
  BYTE m_bSecretEditorShown = 0;
  // ---- end of server pages, account and login commands, command states ----

  // ---- view switches, toolbar controls and settings of all holdings (stock_view_switches.cpp) ----
  // The view switches, the search, the toolbar controls' notifications
  // and the settings of all holdings; TRUE when handled.
  virtual BOOL OnSwitchCommand(WPARAM wParam, LPARAM lParam);
  // The toolbar's own controls by command id (WM_XTP_CREATECONTROL while
  // the command table loads); TRUE when the view supplied one.
  virtual BOOL OnCreateToolbarControl(XTP_CREATECONTROLSTRUCT* cs);
  // Loads the toolbar's command table (the controls through
  // OnCreateToolbarControl) and fills the combo lists; at creation.
  virtual void CreateToolbarControls();
  // The control of `id` in the toolbar, null when there is none.
  virtual CXTPControl* FindToolbarControl(int id);
  // The switches of the view (987, 3444, 3197, 3206-3209, 3437, 3176,
  // 1244-1247, 1262, 1271, 1250, 1287, 1317, 1290-1292, 3170, 3385); TRUE
  // when `id` is one.
  virtual BOOL ToggleViewSwitch(UINT id);
  // The market-list search (670, the execute notification of 597, 618 and
  // 619): the rows shown; the ERROR text when none.
  virtual int RunMarketSearch();
  // 3195: the search text and both limits emptied, the list repopulated.
  virtual void ResetMarketSearch();
  // 481: the moving-average, gap and score cells of every listed stock from
  // its record; the list redrawn.
  virtual void RefreshMarketListValues();
  // 451: asks, deletes the selected rows of the market list, reports. The
  // deletion step itself: the selected rows leave the market list (their
  // stocks stay in the maps and forget the row); the number deleted.
  virtual void DeleteMarketRowsCommand();
  virtual int DeleteSelectedMarketRows();
  // 687: the price simulation switched.
  virtual void TogglePriceSimulation();
  // 1230 (full) and 1241 (today's prices): the closing-price analysis.
  virtual void ToggleClosingAnalysis(bool full);
  // The all-holdings switches of the holdings list: which 0 text messages
  // (1282), 1 re-buy. Asks when switching on; 1 when switched.
  virtual int ToggleAllHoldingsSwitch(int which);
  // 3175: the liquidation sale armed or disarmed; 3174: its start time.
  virtual void ToggleLiquidation();
  virtual void SetLiquidationTime(int hhmm);
  // 3445: sell options per stock or for all (asks).
  virtual void TogglePerStockSellOptions();
  // 1239: the new-stock stop-loss (asks when switching on).
  virtual void ToggleNewStockStopLoss();
  // 697: the split-order amount in units of 10,000 won.
  virtual void SetSplitOrderAmount(int amount10k);
  // A combo of the toolbar chose an item (CBN_XTP_EXECUTE): its setting.
  virtual BOOL OnToolbarComboChosen(UINT id, CXTPControl* control);
  // 3170: the periodic sync switched; on starts timer 18 (30,000 ms).
  virtual void TogglePeriodicSync();
  // 3385: the recommendation window.
  virtual void ToggleRecommendWindow();
  // The list tab changed; the market list's selection changed.
  virtual void OnListTabChanged();
  virtual void OnMarketSelectionChanged();
  // WM_NOTIFY of the toolbar (CBN_XTP_EXECUTE), the list tab and the market
  // list's selection; TRUE when handled.
  virtual BOOL OnSwitchNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
  // The toolbar's start and end date fields (434, 899).
  CDateTimeCtrl m_wndStartDate;
  CDateTimeCtrl m_wndEndDate;
  // Toolbar rows shown (3206 price search, 3207 liquidation, 3208 text
  // messages).
  BYTE m_bShowPriceSearchRow = 0;
  BYTE m_bShowLiquidationRow = 0;
  BYTE m_bShowSmsRow = 0;
  BYTE m_bRecommendWindowOn = 0;   // 3385
  BYTE m_bFullCloseAnalysis = 0;   // 1230; the main tick ends it in market hours
  BYTE m_bTodayCloseAnalysis = 0;  // 1241
  // The all-holdings text-message (1282) and re-buy switches.
  BYTE m_bAllHoldingsSms = 0;
  BYTE m_bAllHoldingsRebuy = 0;
  // The search text of the last search (the price limits are
  // m_marketFilter.price_min and price_max).
  std::u16string m_strSearchText;
  // ---- end of view switches, toolbar controls and settings of all holdings ----

  // ---- broker login, accounts and the daily record (stock_view_login.cpp) ----
  // An account of the broker login: the entry's name text
  // (text[GROUP_INFO_TEXT_NAME]) is the account number, its narrow text
  // `text_a` the saved password (null when none). Keys are heap copies of the
  // number; lookups ignore case (FindAccountEntry).
  using account_map_t = std::map<TCHAR*, group_info_s*, cmp_str_group_info>;

  // The broker reports a successful login: user id, name (the id when empty),
  // ";"-separated accounts; serverKind 2 simulated trading, -1 unchanged, any
  // other value real trading. Nothing for an empty user id.
  virtual void OnBrokerLoginCompleted(LPCTSTR userId, LPCTSTR userName, LPCTSTR accountList, int spare, int serverKind);
  // The identity texts of the server requests from the broker user id and name.
  virtual void PrepareLoginQueryTexts();
  // The account map from a ";"-separated list (empty pieces skipped), with
  // the saved passwords; with `setCurrent` the first account becomes the
  // current one. The number of accounts parsed.
  virtual int ParseAccountList(LPCTSTR list, int setCurrent);
  // The current account and its short form (null: none), the holdings tab's
  // caption, the status upload (`sync`) and the holdings reset (`refresh`).
  virtual void SetCurrentAccount(LPCTSTR account, int refresh, int sync, int resetAll);
  // Every per-code settings entry may be applied again.
  virtual void ResetAccountState();
  // The entry of an account (case ignored); null when none.
  virtual group_info_s* FindAccountEntry(LPCTSTR account) const;
  // The short form of an account: the four characters that end two before
  // its end (8 characters or more), else the whole account.
  static std::u16string ShortAccountText(const std::u16string& account);
  // Stores the daily record (mode 1), or removes it (other modes; -1: the
  // automatic-login option). 1 when the stored record is current, 0 when
  // storing failed.
  virtual int SaveDailyRecord(const SYSTEMTIME& date, int agc, int mode, int spare, DWORD flags, LPCTSTR loginId,
                              LPCTSTR password, LPCTSTR certPassword, int force);
  // Bits 1, 2, 4 for the stored record's login id, password and certificate
  // password equal to the texts (null is never equal); 0 when it does not
  // decipher or its agency code is not the view's.
  virtual int CompareDailyRecord(const char* record, const SYSTEMTIME& date, LPCTSTR loginId, LPCTSTR password,
                                 LPCTSTR certPassword);
  // The two login options (0/1; other values keep them) and the daily record
  // with the account lines (automatic login on) or its removal (off). The
  // number of accounts written.
  virtual int SaveAccountOptions(int autoLogin, int savePasswords);
  // Deletes "system\Autologin.dat" in the broker's folder (asking when told).
  // 1 when deleted.
  virtual int ResetBrokerAutoLogin(BOOL ask, int cause, int local, int remote);
  // Opens the broker's account-password window (logged in, not open yet). 0.
  virtual int ShowBrokerAccountWindow(int open, int showError);
  // The web-API login of the host's login window (type, id, passwords, login
  // type, options word): 1 success, 3 failure; the check's result into
  // `result` (-1 when none).
  virtual int LoginToWebApi(int type, LPCTSTR loginId, LPCTSTR password, LPCTSTR certPassword, int loginType,
                            DWORD optionsWord, int* result);
  // The login callback handed to the host (77 re-login, 79 login, 83
  // logout); `context` is the view.
  static int OnLoginNotice(void* context, int code, DWORD value, LPCTSTR text, void* data);
  // Frees every account entry and empties the map.
  virtual void FreeAccountMap();
  // Writes the profile values of the view (section "Settings", keys "%s-%d"
  // with `agc`), the automatic-login option and the tab pages taken first.
  virtual void SaveViewSettings();
  // The account lines of the daily record in map order: number and saved
  // password (narrow, empty when none).
  std::vector<std::pair<std::string, std::string>> AccountLines() const;
  // Stores the run settings' record text (null: removes it) with `date`: 1
  // when stored; 0, and the run settings' modified byte 1, when not.
  virtual int StoreDailyRecord(const SYSTEMTIME& date);

  account_map_t m_mapAccounts;
  std::u16string m_strAccountList;  // the broker's ";"-separated account list
  BYTE m_bLoginReported = 0;        // the broker login was reported to the host
  int m_nAutoLogin = 0;             // kept equal to bit 0x80 of the options word
  int m_nSavePasswords = 0;         // kept equal to bit 0x800
  // ---- end of broker login, accounts and the daily record ----

  // ---- account passwords, the order preview and the adaptive stop-loss window (stock_view_accounts.cpp) ----
  // The password of `account` (compared without regard to case) becomes the
  // saved password of its account entry (an 8-bit copy); the two options go
  // through SetAccountOptionFlags; with `queue` the balance query (6019) is
  // queued once. 0 for an empty password or an unknown account, else 1.
  virtual int SetAccountPassword(LPCTSTR account, LPCTSTR password, int spare, int queue, int autoLogin,
                                 int savePassword);
  // The password for every account entry; with `queue` the balance query
  // (unique). The number of accounts (0 for an empty password or no account).
  virtual int SetAllAccountPasswords(LPCTSTR password, int spare, int queue);
  // -1 keeps either value; bits 0x80 (automatic login) and 0x800 (save the
  // passwords) of the options word follow the two values.
  virtual void SetAccountOptionFlags(int autoLogin, int savePassword);
  // Shows (normal show) or hides the adaptive stop-loss window.
  virtual void ShowHeuristicDialog(BOOL show);
  // Shows the account password window (owner: the view's window, not modal)
  // with the user text and the view's accounts, or hides it.
  virtual void ShowAccountInfoDialog(BOOL show);
  // The account password window's account list (from the account map, the
  // current account selected) and its user text; after a broker login.
  virtual void RefreshAccountInfoDialog();
  // The order preview window: created once (hidden), shown or hidden.
  virtual BOOL CreateOrderPreviewWindow();
  virtual void ShowOrderPreview(BOOL show);
  // The view's default heuristic level table into the options record.
  virtual void ResetHeuristicLevels();
  // ---- end of account passwords, the order preview and the adaptive stop-loss window ----

  // ---- manual orders of the order panel (stock_view_manual.cpp) ----
  // The quote code list: the codes the order panel searched or was filled
  // with, each after a ';'.
  std::u16string m_strQuoteCodeList;
  // The market a name search of the order panel prefers (0: any).
  int m_nNameSearchMarket = 0;
  // The panel's links to the view and its broker control.
  virtual void AttachOrderPanel(COrderDlg* panel);
  // ---- end of manual orders of the order panel ----

  // ---- the order panel window (stock_view_panel.cpp) ----
  // The server page "stock/mystock" ("자동매매 설정 원격 제어") in the host's
  // web window.
  virtual void OnRemoteControlPage();
  // The stock the view selected last (the order panel's gauge follows its
  // change rate), and the stocks the last balance could not list.
  Stock_s* m_pSelectedStock = nullptr;
  std::u16string m_strMissingStocks;
  // ---- end of the order panel window ----

  // ---- holdings stop-loss editing and the grid menus (stock_view_editing.cpp) ----
  // Right-click, request-edit and value-changed notifications of the grids
  // (report controls 1212-1232); TRUE when handled.
  virtual BOOL OnGridRightClick(UINT id, NMHDR* nm, LRESULT* result);
  virtual BOOL OnGridRequestEdit(UINT id, NMHDR* nm, LRESULT* result);
  virtual BOOL OnGridValueChanged(UINT id, NMHDR* nm, LRESULT* result);
  // A changed cell of a holdings grid (1213, 1216, 1218 and 1215) by item;
  // nothing for a row without a holdings record.
  virtual void OnHoldingsValueChanged(UINT id, CXTPReportRow* row, CStockTradeResultRecord* record, int item);
  // A changed cell of the market grid (1212): the memo, the alarm rate and
  // type, then the market grid's change step.
  virtual void OnMarketValueChanged(CXTPReportRow* row, CMyReportRecordBase* record, int item);
  // The market grid's change step: a stock row edited in its blank row's
  // place gets a fresh blank row at the list's end.
  virtual void OnMarketRowChanged(CXTPReportRow* row, CXTPReportRecord* record, int item);
  // The common end of an edited holdings row: the holdings-modified flag,
  // and for the holdings grid 1213 the settings-modified flag, the record's
  // settings into the per-code entry, the options' state and the row's mark.
  virtual void FinishHoldingEdit(UINT id, CXTPReportRow* row, CStockTradeResultRecord* record, StockTrade_s* trade);
  // The holdings record's stop price from its purchase price and cut rate.
  virtual void UpdateStopPrice(StockTrade_s* trade);
  // The split quantity and split amount of a record from its split value.
  virtual void CalcSplitQuantity(StockTrade_s* trade, Stock_s* stock, double splitValue);
  // The stop-loss state of a record evaluated again (mode 2: after an edit,
  // the state only; the sell decisions wait for the next evaluation).
  virtual void EvaluateStopLoss(StockTrade_s* trade, int mode);
  // The per-code settings entry of (code, account kind, loan key); kind is
  // the order side of the entry's key. Null when there is none.
  virtual trade_opt_s* FindSettingsEntry(const char16_t* code, int accountKind, uint32_t loanKey, int kind);
  // The entry's flag and values into the record, its sell steps rebuilt; 0
  // when either is null.
  virtual int ApplySettingsEntry(StockTrade_s* trade, trade_opt_s* entry, int mode);
  // Every row of 1213 takes the default step interval and the split amount
  // (as the records do); the number of rows.
  virtual int ApplyStopLossOptionsToAll();
  // Every holdings record whose settings entry changed since it last took
  // it: cut rates at or above the profit reset to -100, the entry applied,
  // the lists logged. The number of records repaired.
  virtual int RepairHoldingSettings(int mode);
  // Every holdings record's stop price again (force: also where the
  // purchase price did not change).
  virtual void RecalcStopPrices(int force);
  // The grids' popup menus: sub-menu `subMenu` of menu 1189 for the row of
  // grid `id` (1212, 1213, 1215, 1232) at the screen point; the chosen
  // command runs at once.
  virtual void ShowGridMenu(UINT id, CXTPReportRow* row, int subMenu, int x, int y);
  // A command of a grid menu for a row; FALSE when the command does nothing
  // from that grid.
  virtual BOOL RunGridMenuCommand(UINT id, CMyReportRecordBase* record, UINT command);
  // The stop-loss presets 3184-3191 and 3198-3204 on all (or, selectedOnly,
  // the selected) holdings; FALSE for another command.
  virtual BOOL ApplyStopLossPreset(UINT command, int selectedOnly);

  UINT m_nCurrentGrid = 0;      // the grid of the last right click
  HMENU m_hGridMenu = nullptr;  // menu 1189, loaded once
  BYTE m_bRepairPending = 0;    // RepairHoldingSettings waits for it
  BYTE m_bRecalcBusy = 0;       // RecalcStopPrices runs
  // ---- end of holdings stop-loss editing and the grid menus ----

  // ---- grid check boxes and cell buttons (stock_view_checks.cpp) ----
  // Check-box and item-button notifications of the grids; TRUE when handled.
  // Nothing happens for a notification without a row or a column.
  virtual BOOL OnGridCheckChanged(UINT id, NMHDR* nm, LRESULT* result);
  virtual BOOL OnGridItemButton(UINT id, NMHDR* nm, LRESULT* result);
  // The in-place button notification of the grids: answered 0, the control
  // does its default.
  virtual BOOL OnGridDefaultNotify(UINT id, NMHDR* nm, LRESULT* result);
  // The check boxes by grid: the market grid (6 auto, 11 watch list), the
  // holdings grid (8 auto-trade, 9 SMS, 10 re-buy, 11 split account, 12
  // liquidation; its summary row stands for every holding), the investor
  // holdings (8) and the split-account grid (8, 11). `row` is the shown row
  // of `record`; `check` the cell's new state.
  virtual void OnMarketGridCheck(CMyReportCtrl* grid, CXTPReportRow* row, CStockRecord* record, int item, int check,
                                 LRESULT* result);
  virtual void OnHoldingsGridCheck(CMyReportCtrl* grid, CXTPReportRow* row, CStockTradeResultRecord* record, int item,
                                   int check);
  virtual void OnInvestorHoldingsCheck(CStockTradeResultRecord* record, int item, int check);
  virtual void OnSplitGridCheck(CMyReportCtrl* grid, CXTPReportRow* row, CStockTradeResultRecord* record, int item,
                                int check);
  // The auto-trade switch of one holding (grid 1213 or 1232): refused
  // without a real-time price (the record and the cell stay off). The
  // state taken.
  virtual int SwitchHoldingAutoTrade(CMyReportCtrl* grid, CXTPReportRow* row, CStockTradeResultRecord* record,
                                     int check, bool splitGrid);
  // A holding moves to the split-account grid (1 when moved) or back to
  // the holdings grid.
  virtual int MoveToSplitAccount(StockTrade_s* trade, CStockTradeResultRecord* holdingsRow);
  virtual int MoveToMainAccount(StockTrade_s* trade, CStockTradeResultRecord* splitRow);
  // The summary row of a holdings grid (1213, 1232); null when it has none.
  virtual CStockTradeResultRecord* GridSummaryRow(UINT gridId);
  // The split-account grid's summary row, made once (with the holdings
  // grid's footer rows).
  virtual void CreateSplitSummaryRow();
  // A holdings record by code (a leading 'A' or 'B' dropped), account kind
  // (-1 any) and loan key; null when none.
  virtual StockTrade_s* FindTradeRecord(LPCTSTR code, int accountKind, uint32_t loanKey);
  // The record of a holdings row: the row's own link, else by the row's code,
  // account kind (2 for "신용") and loan key.
  virtual StockTrade_s* TradeRecordOfRow(CStockTradeResultRecord* row);
  // Automatic monitoring of a stock: registered by (code, account kind; 0
  // for the stock itself) with its kind, mode, switch, cut rate and market
  // byte. 1 when registered; the number removed by the unregistering
  // (accountKind -1: every registration of the code).
  virtual int RegisterAutoStock(Stock_s* stock, int kind, int mode, int on, double cutRate, char market,
                                int accountKind = 0);
  virtual int UnregisterAutoStock(LPCTSTR code, int accountKind = 0);
  virtual const talvoro::auto_stock_s* FindAutoStock(LPCTSTR code, int accountKind);
  // The re-buy switch of the holdings grid's summary row (every holding).
  virtual int SetRebuyForAll();
  // The order panel filled from a market-grid row, not sent (side 1 buy).
  virtual int FillOrderPanelFromMarketRow(CStockRecord* record, int side);
  // The multi-line popup over a text cell; 1 when the text was changed.
  virtual int ShowCellEditPopup(CMyReportCtrl* grid, UINT gridId, CXTPReportRow* row, CXTPReportColumn* column,
                                int item);

  // The stocks under automatic monitoring, by (code, account kind).
  std::map<std::pair<std::u16string, int>, talvoro::auto_stock_s> m_mapAutoStocks;
  // The tick of the last order-panel action of the grids (buttons, menus).
  uint32_t m_dwLastOrderPanelTick = 0;
  // Set when the split-account list changed (its settings are uploaded).
  BYTE m_bSplitListChanged = 0;
  // ---- end of grid check boxes and cell buttons ----

  // ---- the trading settings and auto-buy windows (stock_view_cfg.cpp) ----
  // Refreshes the condition-search panel's option controls; with `queue`
  // also queues the balance query.
  virtual void RefreshWatchList(int queue);
  // Enables or disables the toolbar's end-of-day time combo ("청산").
  virtual void EnableEndOfDayCombo(BOOL enable);
  // ---- end of the trading settings and auto-buy windows ----

  // ---- the trading settings grid (stock_view_cfg_grid.cpp) ----
  // Hands the settings window the view's values its grid edits beside the
  // options record (login record, run settings, profile settings, nickname,
  // stock-service level).
  virtual void HandStockCfgGridSources();
  // ---- end of the trading settings grid ----

  // ---- links taken from the host
  // ------------------------------------------------------------------
  login_info_s* m_pLoginInfo = nullptr;
  app_run_setting_s* m_pAppSetting = nullptr;
  sqlite3* m_pSettingsDb = nullptr;
  search_condition_s* m_pSearch = nullptr;
  std::u16string m_strExeFolder;  // the program folder, with its trailing separator
  int m_nAgc = STOCK_APP_CODE;

  // ---- running flag, queue, broker
  // ----------------------------------------------------------------
  int m_bRunning = 1;
  std::vector<int32_t> m_arCmdQueue;  // command ids (6000 .. 8801)
  int32_t m_nRetryCmd = 0;            // 0: none
  int m_nCmdCountdown = 0;
  int m_nCmdSpacing = 2;
  CKHOpenAPI* m_pKHOpenAPI = nullptr;  // null: the view runs without a broker
  // The requests to the broker and their state (bound to the control and
  // the view by BindRequests). The state that the requests, the queue, the
  // replies and the events share lives there only: the code count, the
  // current account, the connection-lost marker, the price request list and
  // its times, the order-state bits, the busy words.
  CStockRequests m_requests;
  DWORD m_dwBrokerFlags = 0;
  int m_nUpgradeMark = 0;
  BYTE m_bSettingsChanged = 1;
  DWORD m_dwRequestWord = 0;  // bit value 2: a settings upload for the sync timer
  int m_nUploadPending = 0;   // 2: settings changed

  // ---- stock collections
  // ---------------------------------------------------------------------------
  // The main and second stock maps, the monitored and interest maps, the
  // holdings, the sell and notification queues.
  CStockCollections m_stocks;

  // ---- child windows
  // ---------------------------------------------------------------------------------
  CXTPToolBar m_wndToolBar;              // 59392
  CXTPTabControl m_wndOrderTab;          // 1203
  CXTPTabControl m_wndListTab;           // 1204
  CXTPTabControl m_wndLowerTab;          // 1205
  CMyReportCtrl m_wndMarketList;         // 1212
  CMyReportCtrl m_wndHoldingsList;       // 1213
  CMyReportCtrl m_wndSeparateList;       // 1232
  CMyReportCtrl m_wndOrderList;          // 1216
  CMyReportCtrl m_wndInvestorList;       // 1217
  COrderDlg* m_pOrderDlg = nullptr;      // 1185, screen "8888"
  CRealAddDlg* m_pRealAddDlg = nullptr;  // 1181, screen "9999"
  CEdit m_wndLog;                        // 1284, read-only, Arial 14
  CFont m_fontLog;
  CButton m_wndFoldCheck;           // 3444
  CPictureCtrl m_wndBusyAnimation;  // 985, 42 x 42, six frames
  // Dialogs and windows owned by the view, created hidden by
  // CreateOwnedWindows; null when they could not be made.
  CCafeDlg* m_pCafeDlg = nullptr;                    // 1254, screen "8889"
  HeuristicCfgDlg* m_pHeuristicCfgDlg = nullptr;     // 3169
  CStockCfgDlg* m_pStockCfgDlg = nullptr;            // 3170
  CBuyStockDlg* m_pBuyStockDlg = nullptr;            // 3168
  StockChartDlg* m_pChartDlg = nullptr;              // 3166
  CRealEqAnalyzeDlg* m_pRealEqAnalyzeDlg = nullptr;  // 3166
  CMyAccountInfoDlg* m_pAccountInfoDlg = nullptr;    // 1284
  // The group dialog is the cafe dialog, the statistics dialog the
  // condition analysis (the same objects; deleted once).
  CCafeDlg* m_pGroupDlg = nullptr;
  CRealEqAnalyzeDlg* m_pStatisticsDlg = nullptr;
  CxMsgBoxWnd* m_pMsgBoxWnd = nullptr;           // skinned message window
  CWaitConfirmDlg* m_pConfirmDlg = nullptr;      // "CONFIRM_DLG"
  CxWebWnd* m_pWebWnd = nullptr;                 // browser popup
  CStockPopupWnd* m_pImagePreviewWnd = nullptr;  // "STOCK_IMAGE_PREVIEW_WND"
  CCafeOrderDlg* m_pOrderPreviewWnd = nullptr;   // class "STOCK_ORDER_PREVIEW_WND"
  CMyReportCtrl* m_pLastClickedList = nullptr;
  CMyReportCtrl* m_pPrintTarget = nullptr;

  // ---- options, account, web links
  // --------------------------------------------------------------------
  stock_option_s m_stockOption{};
  int m_nOptionDirty = 0;  // 0 clean, 1 options, 2 account items
  std::u16string m_strAccountLast4;
  DWORD m_dwAccountFlags = 0;
  TCHAR m_szLoginId[60] = {};
  TCHAR m_szPassword1[60] = {};
  TCHAR m_szPassword2[60] = {};
  char m_szQuoteUrl1[200] = {};
  char m_szQuoteUrl2[200] = {};
  std::u16string m_strInfoUrlDomestic;
  std::u16string m_strInfoUrlOverseas1;
  std::u16string m_strInfoUrlOverseas2;
  std::u16string m_strInfoUrlEtf;
  std::u16string m_strHomeUrl;
  std::u16string m_strBandUrl;
  std::u16string m_strGroupUrl;
  std::u16string m_strBoardUrl;
  std::u16string m_strBrokerFailText;  // the connection failure text with the PC's address
  std::u16string m_strBuildStamp;      // "%s %s": build date, build time
  char m_szMacAddress[24] = {};
  char m_szIpAddress[16] = {};

  // ---- buffers, sounds, module, counters
  // ---------------------------------------------------------------
  TCHAR* m_pLogBuffer = nullptr;  // STOCK_LOG_BUFFER_CHARS on the heap
  std::vector<stock_sound_s> m_arSounds;
  int m_nMainTicks = 0;
  int m_nBusySkips = 0;
  int m_nCmdBatches = 0;
  int m_nUploadsDone = 0;

  // ---- profile settings
  // ----------------------------------------------------------------------------------
  stock_view_settings_s m_settings;

  // ---- state
  // ---------------------------------------------------------------------------------------------
  std::u16string m_strSettingsDbPath;  // "%sSettings\data.db"
  std::u16string m_strVersion;         // of "%sPlugIn\Talvoro.dll"
  sqlite3* m_pDataDb = nullptr;        // the view's own "%sSettings\data.db"
  double m_dPerStockBuyLimitWon = 0;   // max_buy_money_a_item x 10,000
  BYTE m_bTimer16Set = 0;
  int m_nLastShortcut = 0;    // the last key the view consumed
  int m_nLastTradeEvent = 0;  // the event character of the last handled trade event
  CRITICAL_SECTION m_cs{};    // maps, holdings and queue
  BOOL m_bCsReady = FALSE;
  BOOL m_bCurlStarted = FALSE;
  DWORD m_dwOnceFlags = 0;  // bit 0: the first update ran
  BYTE m_bShownOnce = 0;
  BYTE m_bLoginRequired = 0;
  BYTE m_bHandlingTradeEvent = 0;
  int m_nUpperPanelHeight = 0;  // the order panel's height (240 folded)
  CRect m_rcDivider;
  SYSTEMTIME m_tStart{};
  SYSTEMTIME m_tLastRefresh{};
  VexaResultPkt_s m_resultPkt{};
  std::vector<stock_view_event_s> m_arEvents;
  // A second copy of every event for an observer that outlives the view
  // (the view deletes itself with its window); null: none.
  std::vector<stock_view_event_s>* m_pEventTap = nullptr;

  // ---- expert group window services (stock_view_cafe.cpp) ----
  // The broker's basic information of a stock (screen 7712 for the expert group window).
  virtual int RequestStockInfo(LPCTSTR code, Stock_s* stock, int screen);
  // ---- end of expert group window services ----

 protected:
  void CreateChildWindows();
  void CreateTabControl(CXTPTabControl& tab, UINT id);
  void LoadSounds();
  void DeleteOldLogs();
};

inline CSingleLockGuard::CSingleLockGuard(CStockView* view) : view_(view) { view_->Lock(); }
inline CSingleLockGuard::~CSingleLockGuard() { view_->Unlock(); }
