#pragma once
// CRealAddDlg: the condition-search panel of the stock view (dialog 1181,
// screen "9999"), a child dialog in the lower tab. It lists the condition
// formulas of the broker and the stocks they reported (the watch list), keeps
// the auto-buy switch and the condition-search log file
// ("%slogs\stock_realtime_search_%04d%02d%02d.csv"). The bookkeeping is
// CConditionHits (window-free); this window shows it. Made hidden by the
// view; UI thread only.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "condition_hits.h"
#include "my_report_ctrl.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/dialog.h"
#include "varnock/stock_records.h"

struct Stock_s;
class CStockCollections;
class CStockView;
class CFilteredStockRecord;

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

// The bookkeeping base (condition_hits.h) holds the condition-name and
// condition-number maps, the hit map and the hit text.
class CRealAddDlg : public CDialog, public CConditionHits {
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
  int m_nPopulates = 0;  // rebuilds run
  // Lines of the old list box (code, name, price, condition) until the
  // window shows the report control.
  std::vector<watch_row_s> m_arRows;
  // INTERIM-BEGIN (replaced by the window's and the buyer's members)
  int32_t m_nMode = 0;
  int64_t m_nItemLimitWon = 0;
  int64_t m_nDayLimitWon = 0;
  TCHAR m_szScreenNo[8] = u"9999";
  CMyReportCtrl m_wndReport;
  std::atomic<int32_t> m_nBusy{0};
  std::atomic<int32_t> m_nRestartWalk{1};
  int32_t m_nWalkIndex3 = -1;
  void WriteSearchLogIn(Stock_s*, const std::u16string&) {}
  void WriteSearchLogOut(Stock_s*, const std::u16string&) {}
  // INTERIM-END
  // ---- end of condition hits and watch list ----

  // ---- the automatic buyer (real_add_buyer.cpp) ----
  // Stops the auto-buy worker: its running flag cleared.
  virtual void StopWorker();
  virtual void SetAutoBuy(int32_t on);
  virtual int32_t IsAutoBuyOn() const { return m_nAutoBuyOn; }
  int32_t m_nAutoBuyOn = 0;           // the auto-buy switch
  volatile int m_bWorkerRunning = 0;  // the auto-buy worker's running flag
  // ---- end of the automatic buyer ----

  // ---- the real-time search log (real_add_log.cpp) ----
  // Opens today's log file for appending (once a day); TRUE when open.
  virtual BOOL OpenLogFile();
  virtual void CloseLogFile();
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
  // ---- the log's own (real_add_log.cpp) ----
  void WriteLogLines(const std::vector<std::u16string>& lines);
  void* m_pLogFile = nullptr;  // FILE*
  int m_nLogDay = 0;           // yyyymmdd of the open file
};
