#pragma once
// CRealAddDlg: the condition-search panel of the stock view (dialog 1181,
// screen "9999"), a child dialog in the lower tab. It lists the condition
// formulas of the broker and the stocks they reported (the watch list), keeps
// the auto-buy switch and the condition-search log file
// ("%slogs\stock_realtime_search_%04d%02d%02d.csv"). The bookkeeping is
// CConditionWatch (window-free); this window shows it. Made hidden by the
// view; UI thread only.
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "condition_watch.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/dialog.h"
#include "realtime_search_log.h"

struct Stock_s;
struct StockTrade_s;
class CStockCollections;
class CStockView;

#define IDD_STOCK_REAL_ADD_DLG 1181
#define IDC_REAL_FORMULA_LIST 1182
#define IDC_REAL_WATCH_LIST 1183
#define IDC_REAL_STATUS_LABEL 1184
#define IDC_REAL_AUTO_BUY_CHECK 1180

#define STOCK_CONDITION_SCREEN u"9999"

// Cells of one watch-list row: code, name, price, condition, then the ten
// strategy values and the two numbers of the last match.
struct watch_row_s {
  std::u16string code;
  std::u16string name;
  double price = 0;
  std::u16string condition;
  double values[10] = {};
  int matched[2] = {};
  bool is_matched = false;
};

class CRealAddDlg : public CDialog {
 public:
  CRealAddDlg();
  ~CRealAddDlg() override;

  // ---- the window (real_add_dlg.cpp) ----
  virtual BOOL CreateHidden(CWnd* parent);

  // The view that owns the panel (set before CreateHidden; not owned).
  CStockView* m_pView = nullptr;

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
  // Adds or updates the watch row of a stock that joined the monitored set.
  virtual void AddWatchStock(CStockCollections* stocks, Stock_s* stock, int a, int b);
  // Rebuilds the watch list from the monitored stocks.
  virtual void PopulateList();
  // Removes the watch row of a code; 1 when there was one.
  virtual int RemoveStockRow(const std::u16string& code, int flag);
  // The strategy values of a stock as matched, or reset.
  virtual void UpdateStockRow(Stock_s* stock, const double values[10], int a, int b);
  virtual void ResetStockRow(Stock_s* stock, const double values[10]);
  // The broker's condition events (the view hands them on).
  virtual void OnReceiveRealCondition(const std::u16string& code, const std::u16string& kind,
                                      const std::u16string& conditionName, const std::u16string& conditionIndex);
  virtual void OnReceiveTrCondition(const std::u16string& screen, const std::u16string& codeList,
                                    const std::u16string& conditionName, int index, int next);
  // The formula list: result 1 fills it from the broker's names; logs the
  // message. Returns the formula count.
  virtual int LoadConditionList(int result, const std::u16string& message);
  // Asks the broker for the formulas; 1 when the request went out.
  virtual int RequestConditionList();
  CConditionWatch m_watch;
  std::vector<watch_row_s> m_arRows;  // the watch list's rows, in order
  // ---- end of condition hits and watch list ----

  // ---- the automatic buyer (real_add_buyer.cpp) ----
  // Stops the auto-buy worker: its running flag cleared, the thread joined.
  virtual void StopWorker();
  virtual void SetAutoBuy(int32_t on);
  virtual int32_t IsAutoBuyOn() const { return m_watch.m_nAutoBuyOn; }
  // The maps a step walks.
  enum auto_buy_map_e { kAutoBuyHits = 0, kAutoBuyMonitored = 1, kAutoBuyAllStocks = 2 };
  // One step of the buyer over a map (the hit map in mode 0, the monitored
  // stocks in modes 1 and 2, all stocks in mode 3). Any thread; one step at a
  // time (SetBusy); the maps are read under the view's lock.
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
  // operation: a step runs only when SetBusy(1, ...) gave 0); with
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
  // Steps 7.4 to 7.11 of the condition walk for one hit (the view's lock
  // held).
  void StepConditionStock(Stock_s* hit, uint32_t tick, const std::u16string& timeText);
  // The strategy module's signal of a stock in modes 1 and 2 (mode, pass,
  // out quantity, out amount, out buy flag): 1 with the buy flag 1 buys;
  // unset: no module.
  std::function<int(Stock_s*, int, int, double*, double*, int*)> trade_signal;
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
  void ShowRows();
  void ShowFormulas();
  CListBox m_wndFormulas;
  CListBox m_wndWatch;
  CButton m_wndAutoBuy;
  // ---- the hits' own (real_add_hits.cpp) ----
  watch_row_s* FindRow(const std::u16string& code);
  // Adds or updates the row of a stock without showing it; false for none.
  bool PutRow(Stock_s* stock);
  // ---- the log's own (real_add_log.cpp) ----
  void WriteLogLines(const std::vector<std::u16string>& lines);
  // The common values of a stock's line.
  talvoro::search_log_stock_s LogStock(Stock_s* stock, int condition, const std::u16string& conditionName);
};
