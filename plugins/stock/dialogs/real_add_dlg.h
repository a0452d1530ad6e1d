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
#include <string>
#include <vector>

#include "button_st.h"
#include "condition_hits.h"
#include "condition_watch.h"
#include "label_ctrl.h"
#include "my_report_ctrl.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/dialog.h"
#include "varnock/stock_records.h"

struct Stock_s;
struct app_run_setting_s;
struct login_info_s;
struct stock_option_s;
class CKHOpenAPI;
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
  // The mode: 0 condition formulas, 1 monitored stocks only, 2 own auto-buy
  // by strategy module, 3 own search by strategy module.
  int32_t m_nMode = 0;
  // The per-stock and daily buy limits in won (the options' units x 10,000).
  int64_t m_nItemLimitWon = 0;
  int64_t m_nDayLimitWon = 0;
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
  // The code of the row the context menu was opened on.
  std::u16string m_strMenuCode;
  // The controls of template 1181.
  CComboBox m_cmbMode;        // 1269
  CComboBox m_cmbItemLimit;   // 1265
  CComboBox m_cmbDayLimit;    // 1266
  CComboBox m_cmbModule;      // 1271
  CButton m_chkAutoBuy;       // 1264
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

  // A real-time IN ("I") or OUT ("D") of a stock ("code" or "code^price").
  void OnRealCondition(const std::u16string& code, const std::u16string& type, const std::u16string& conditionName,
                       const std::u16string& conditionIndex);
  // The one-time result list of a condition search (screen "9999" only).
  void OnConditionResult(const std::u16string& screen, const std::u16string& codeList,
                         const std::u16string& conditionName, int conditionIndex, int next);
  // Adds or updates a stock's hit entry and row; the stock whose row was made
  // or updated (null without a stock).
  Stock_s* AddConditionStock(ConditionHitMap* map, int32_t number, const char16_t* keyName, char16_t event,
                             const char16_t* keyText, const char16_t* eventName, Stock_s* stock, int rowIndex,
                             int entryCounter, const std::u16string& timeText, BOOL redraw, BOOL clearFirst);
  // Modes 1 and 2: a monitored stock (of the view's monitored map) gets its
  // row; null in the other modes.
  Stock_s* AddWatchStock(const StockMap* map, Stock_s* stock, int rowIndex, BOOL redraw, BOOL clearFirst);
  // The ten indicator values (RSI, its minute value, fast stochastic, MFI,
  // CCI, MACD, each with its minute value) into the stock's row, made when
  // missing; the row.
  CFilteredStockRecord* UpdateStockRow(Stock_s* stock, const double values[10], const std::u16string& timeText,
                                       BOOL redraw);
  // The stock leaves the hit text; its row (kept hidden) takes five values.
  void ResetStockRow(Stock_s* stock, double rsi, double sto, double mfi, double cci, double macd);
  // Removes the row whose code cell equals the code (case ignored).
  BOOL RemoveStockRow(const std::u16string& code);
  // The list's rows are rebuilt once in the next turn of the UI loop, however
  // often this is called before (PopulateNow runs it at once).
  void PopulateNow();
  // The watch list (control 1135): rows are CFilteredStockRecord.
  CMyReportCtrl m_wndList;
  int m_nPopulates = 0;  // populates run
  // ---- end of condition hits and watch list ----

  // ---- the automatic buyer (real_add_buyer.cpp) ----
  // Stops the auto-buy worker: its running flag cleared.
  virtual void StopWorker();
  virtual void SetAutoBuy(int32_t on);
  virtual int32_t IsAutoBuyOn() const { return m_watch.m_nAutoBuyOn; }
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
  void OnListRightClick(const std::u16string& code, POINT screen);
  void OnMenuCommand(UINT id);
  void OnWatchCheck(int row);
  void OnCellButton(int row, int button);
  // Empties the hit map and the list (both buttons) and pauses the buyer.
  void ClearHits(BOOL conditionMaps);
  HMENU m_hMenu = nullptr;  // 1189
  HICON m_hIcon = nullptr;  // 198
  HFONT m_hDlgFont = nullptr;
  std::u16string m_strMenuName;  // the name of the menu's row
  double m_dMenuPrice = 0;       // the current price of the menu's row
  void ShowRows();
  void ShowFormulas();
  CListBox m_wndFormulas;
  CListBox m_wndWatch;
  CButton m_wndAutoBuy;
  // ---- the hits' own (real_add_hits.cpp) ----
  std::atomic<bool> m_bPopulatePosted{false};
  watch_row_s* FindRow(const std::u16string& code);
  // Adds or updates the row of a stock without showing it; false for none.
  bool PutRow(Stock_s* stock);
  // ---- the log's own (real_add_log.cpp) ----
  void WriteLogLines(const std::vector<std::u16string>& lines);
  void* m_pLogFile = nullptr;  // FILE*
  int m_nLogDay = 0;           // yyyymmdd of the open file
};
