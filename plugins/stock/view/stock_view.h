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
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base_views.h"
#include "broker/broker_control.h"
#include "login_info.h"
#include "my_report_ctrl.h"
#include "platform/base/sync.h"
#include "platform/kits/commandbars/toolbar.h"
#include "platform/kits/tabcontrol/tabcontrol.h"
#include "platform/ui/ctrls.h"
#include "stock_option.h"
#include "stock_requests.h"
#include "stock_view_settings.h"
#include "stock_list_rules.h"
#include "stock_view_stocks.h"
#include "vexa_result_pkt.h"

struct app_run_setting_s;
struct search_condition_s;
struct sqlite3;
class CKHOpenAPI;
class CStockRecord;
class CStockTradeResultRecord;
class CForeignerStockItemRecord;
struct Stock_s;
struct StockTrade_s;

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

// Bits of the broker state flags.
#define STOCK_BROKER_READY 0x0001
#define STOCK_BROKER_CONNECT_REQUESTED 0x1000
#define STOCK_BROKER_CONNECTED 0x2000
#define STOCK_BROKER_CONDITIONS_REGISTERED 0x4000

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
  explicit CSingleLockGuard(CStockView *view);
  ~CSingleLockGuard();
  CSingleLockGuard(const CSingleLockGuard &) = delete;
  CSingleLockGuard &operator=(const CSingleLockGuard &) = delete;

private:
  CStockView *view_;
};

class CStockView : public CDbBaseNormalView, public talvoro::BrokerEvents {
  DECLARE_DYNCREATE(CStockView)

public:
  CStockView();
  ~CStockView() override;

  // ---- the view part
  // ----------------------------------------------------------------------------
  BOOL DestroyWindow() override;
  BOOL PreTranslateMessage(MSG *msg) override;
  void OnPrepareDC(CDC *dc,
                   CPrintInfo *info = nullptr) override; // stock_view_print.cpp
  void OnInitialUpdate() override;
  BOOL OnPreparePrinting(CPrintInfo *info) override; // stock_view_print.cpp
  void OnBeginPrinting(CDC *dc,
                       CPrintInfo *info) override;  // stock_view_print.cpp
  void OnPrint(CDC *dc, CPrintInfo *info) override; // stock_view_print.cpp
  void OnEndPrinting(CDC *dc,
                     CPrintInfo *info) override; // stock_view_print.cpp

  // ---- the view-base part
  // -----------------------------------------------------------------------
  void SetThreadEnded() override;
  // Invalidates the whole view; 1 whatever the arguments.
  int RefreshWindow(int scene, int msgCode, SYSTEMTIME *start, SYSTEMTIME *end,
                    LPCTSTR keyword, void *params, TCHAR separator,
                    BYTE paramType) override;
  // Type 1: the message to the view's window; type 2: a host command. 0.
  int OnReceivedMsgFromManager(int msgType, UINT msg, WPARAM wParam,
                               LPARAM lParam, void *notify) override;

  // ---- window messages
  // --------------------------------------------------------------------------
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnPaint() override;
  BOOL OnSetCursor(CWnd *wnd, UINT hitTest, UINT message) override;
  void OnWindowPosChanged(WINDOWPOS *pos) override;
  void OnDestroy() override;
  LRESULT OnCurWndRunCmd(WPARAM wParam, LPARAM lParam); // WM_VEXA_RUN_CMD

  // ---- operations other parts call
  // -------------------------------------------------------------- (virtual:
  // the class lives in the plug-in and its tests reach it through this header
  // and the vtable)
  virtual void
  LoadViewSettings(); // the profile keys, the current values as defaults
  virtual void SaveViewSettings(); // every profile key from the current values
  // Normalises the stock options and takes the view's values from them.
  virtual void NormalizeOptions();
  // Places the command bar, the tab controls and the lists; the divider
  // rectangle 3 pixels either side of the tracker position.
  virtual void LayoutView();
  // Appends a numbered event to the view's event record.
  virtual void WriteTradeEvent(LPCTSTR text, int kind,
                               LPCTSTR source = nullptr);
  // The list that printing acts on: the last clicked of 1212, 1213 and 1232,
  // else the selected list tab's.
  virtual CMyReportCtrl *GetPrintTarget();
  // Runs the settings upload once when a user is logged in (the exchange
  // itself comes with the server synchronisation).
  virtual void UploadSettingsOnce(int reason);
  // The login state reset (host commands 21, 81, 82, 84 and logout).
  virtual void ResetLoginState(BOOL recordReset, BOOL clearMaps, BOOL closeLog,
                               BOOL tellHost, BOOL killTimers);
  virtual bool IsUserLoggedIn() const;
  // The lock over the maps, the holdings and the queue (recursive: the broker
  // raises its events inside the view's own calls).
  virtual void Lock();
  virtual void Unlock();
  // Appends a command id to the queue under the lock (any thread).
  virtual void PushCommand(int32_t id);
  virtual size_t QueuedCommandCount();
  // Host command 110: the relayed trade event record; 1 when handled.
  virtual int OnTradeEventRecord(const BYTE *record);
  // Makes the broker control (window "CKHOpenAPI", id 4145, hidden); on
  // failure the view runs without one. True when made.
  virtual bool CreateBrokerControl();
  // Points the requests at the control and the view, with the options'
  // current values.
  virtual void BindRequests();
  // A line at the end of the log edit.
  virtual void AppendLog(const std::u16string &text);
  // "실시간 EQ(키움증권용 %d개)".
  std::u16string ConditionTabCaption(int formulas) const;
  // The profile key of a setting name: "<name>-<agc>".
  std::u16string ProfileKey(const char16_t *name) const;

  // ---- command queue, timers and the main tick (stock_view_queue.cpp) ----
  // ---- end of command queue, timers and the main tick ----

  // ---- broker TR replies (stock_view_replies.cpp) ----
  // The broker's TR replies.
  void OnReceiveTrData(const std::u16string &screen,
                       const std::u16string &rq_name,
                       const std::u16string &tr_code,
                       const std::u16string &record_name,
                       const std::u16string &prev_next, int data_length,
                       const std::u16string &error_code,
                       const std::u16string &message,
                       const std::u16string &splm_message) override;
  // ---- end of broker TR replies ----

  // ---- broker events (stock_view_events.cpp) ----
  // The broker's other events.
  void OnReceiveRealData(const std::u16string &real_key,
                         const std::u16string &real_type,
                         const std::u16string &real_data) override;
  void OnReceiveMsg(const std::u16string &screen, const std::u16string &rq_name,
                    const std::u16string &tr_code,
                    const std::u16string &message) override;
  void OnReceiveChejanData(const std::u16string &gubun, int item_count,
                           const std::u16string &fid_list) override;
  void OnEventConnect(int error_code) override;
  void OnReceiveRealCondition(const std::u16string &code,
                              const std::u16string &kind,
                              const std::u16string &condition_name,
                              const std::u16string &condition_index) override;
  void OnReceiveTrCondition(const std::u16string &screen,
                            const std::u16string &code_list,
                            const std::u16string &condition_name, short index,
                            short next) override;
  void OnReceiveConditionVer(int result,
                             const std::u16string &message) override;
  // ---- end of broker events ----

  // ---- monitored stocks, interest stocks, code lists and lookups
  // (stock_view_monitored.cpp) ----
  // ---- end of monitored stocks, interest stocks, code lists and lookups ----

  // ---- the market, order and investor lists (stock_view_lists.cpp) ----
  // Makes the five lists (at creation, before their tabs): set-up switches,
  // frozen columns, the 20 history columns of the market list, plus/minus
  // blocks and the constraints of the option columns.
  virtual void SetUpLists(LPCTSTR marketColumns, LPCTSTR holdingsColumns, LPCTSTR separateColumns,
                          LPCTSTR orderColumns, LPCTSTR investorColumns);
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
  virtual void AddBlankMarketRow(CXTPReportRow *row, CXTPReportRecord *record);
  // Recomputes the shown market rows, their numbers and the footer.
  virtual void FilterMarketGridRows();
  // WM_NOTIFY of the lists: a changed cell of the market list goes to
  // AddBlankMarketRow. TRUE when handled.
  virtual BOOL OnListNotify(WPARAM wParam, LPARAM lParam, LRESULT *result);
  // A sent order's row in the order list; null for a null stock.
  virtual CStockTradeResultRecord *AddOrderResultRecord(Stock_s *stock, int group, double quantity, int autoFlag,
                                                        int creditType, int special, double feeRate);
  // The order-list row of an order made from a holdings entry, linked both
  // ways; null for a null entry or stock.
  virtual CStockTradeResultRecord *AddOrderListRow(StockTrade_s *entry, int group, BOOL addTime);
  // An investor-trade figure of `code` into its row (made on first use, then
  // *counter grows). side: 1 net buy, else net sell; investor: 1
  // institutions, else foreigners. The stock, or null when no stock has the
  // code.
  virtual Stock_s *AddForeignerTradeRow(int *counter, LPCTSTR date, LPCTSTR sideText, LPCTSTR code, int side,
                                        int investor, int quantity, int amount);
  // The information page addresses of a stock (narrow texts): 1, or 0 when
  // an out text is missing.
  virtual int BuildStockInfoPageUrls(Stock_s *stock, std::string *address, std::string *second,
                                     std::string *suffix);
  // Whether a fetched page (UTF-8) is a stock's information page.
  virtual bool IsStockInfoPage(const char *page, size_t length);
  // 1 when the id waits in the command queue, else 0.
  virtual int IsCommandQueued(int32_t id);
  // The next stock of the real-time code list from its send position (null
  // at the end); it becomes the current rotation stock.
  virtual Stock_s *NextRealTimeListStock(TCHAR separator);
  virtual CKHOpenAPI *GetBrokerControl();
  // The price type of a market-price order: 3, and "03" (out: 3 characters).
  virtual int GetMarketPriceType();
  virtual void GetMarketPriceTypeText(TCHAR *out);
  // The row refresh of one stock in all lists: the market row (rate, price,
  // change, volume, received count), the split-account row, the watch row;
  // with a holding, its split values when not set yet. Redraws when asked.
  virtual void RefreshStockRows(Stock_s *stock, StockTrade_s *holding, BOOL redraw);

  CStockRecord *m_pMarketFooter = nullptr;    // owned by the market list
  CStockRecord *m_pBlankMarketRow = nullptr;  // the market list's current blank row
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
  std::map<std::u16string, CForeignerStockItemRecord *> m_mapInvestorRows;  // rows owned by the list
  CXTPTabManagerItem *m_pListTabItems[4] = {};
  BYTE m_bShowPairedMarket = 0;  // the holdings' 김.프, BTC마켓 and B.등락 columns
  Stock_s *m_pRotationStock = nullptr;
  // The quote site's generic page title (not a stock's page).
  std::u16string m_strInfoPageGenericTitle = u"네이버페이 증권";
  // Cells 18, 10, 5 (counts) and 7 (the rise/fall text or "전체") of the
  // market footer.
  void WriteMarketFooter(const talvoro::market_counts_s &counts, int rising, int falling);
  // Adds an order row (linked to `entry` when given), counts it and renews
  // the order tab's caption.
  CStockTradeResultRecord *AppendOrderRow(const talvoro::order_row_values_s &values, StockTrade_s *entry);
  // ---- end of the market, order and investor lists ----

  // ---- holdings entries and the holdings lists (stock_view_holdings.cpp) ----
  // ---- end of holdings entries and the holdings lists ----

  // ---- the view's services: logs, candles, marks, sounds, orders, login,
  // uploads (stock_view_ops.cpp) ----
  // ---- end of the view's services ----

  // ---- the dialogs and windows of the view, its commands
  // (stock_view_dialogs.cpp) ----
  // ---- end of the dialogs and windows of the view ----

  // ---- links taken from the host
  // ------------------------------------------------------------------
  login_info_s *m_pLoginInfo = nullptr;
  app_run_setting_s *m_pAppSetting = nullptr;
  sqlite3 *m_pSettingsDb = nullptr;
  search_condition_s *m_pSearch = nullptr;
  std::u16string
      m_strExeFolder; // the program folder, with its trailing separator
  int m_nAgc = STOCK_APP_CODE;

  // ---- running flag, queue, broker
  // ----------------------------------------------------------------
  int m_bRunning = 1;
  std::vector<int32_t> m_arCmdQueue; // command ids (6000 .. 8801)
  int32_t m_nRetryCmd = 0;           // 0: none
  int m_nCmdCountdown = 0;
  int m_nCmdSpacing = 2;
  CKHOpenAPI *m_pKHOpenAPI = nullptr; // null: the view runs without a broker
  // The requests to the broker and their state (bound to the control and
  // the view by BindRequests). The state that the requests, the queue, the
  // replies and the events share lives there only: the code count, the
  // current account, the connection-lost marker, the price request list and
  // its times, the order-state bits, the busy words.
  CStockRequests m_requests;
  DWORD m_dwBrokerFlags = 0;
  int m_nUpgradeMark = 0;
  BYTE m_bSettingsChanged = 1;
  DWORD m_dwRequestWord =
      0;                    // bit value 2: a settings upload for the sync timer
  int m_nUploadPending = 0; // 2: settings changed

  // ---- stock collections
  // ---------------------------------------------------------------------------
  // The main and second stock maps, the monitored and interest maps, the
  // holdings, the sell and notification queues.
  CStockCollections m_stocks;

  // ---- child windows
  // ---------------------------------------------------------------------------------
  CXTPToolBar m_wndToolBar;        // 59392
  CXTPTabControl m_wndOrderTab;    // 1203
  CXTPTabControl m_wndListTab;     // 1204
  CXTPTabControl m_wndLowerTab;    // 1205
  CMyReportCtrl m_wndMarketList;   // 1212
  CMyReportCtrl m_wndHoldingsList; // 1213
  CMyReportCtrl m_wndSeparateList; // 1232
  CMyReportCtrl m_wndOrderList;    // 1216
  CMyReportCtrl m_wndInvestorList; // 1217
  CWnd *m_pOrderDlg = nullptr;     // COrderDlg 1185, screen "8888"
  CWnd *m_pRealAddDlg = nullptr;   // CRealAddDlg 1181, screen "9999"
  CEdit m_wndLog;                  // 1284, read-only, Arial 14
  CFont m_fontLog;
  CButton m_wndFoldCheck;     // 3444
  CStatic m_wndBusyAnimation; // 985, 42 x 42, six frames
  // Dialogs and windows owned by the view, created hidden; null until their
  // classes exist.
  CWnd *m_pCafeDlg = nullptr;          // 1254, screen "8889"
  CWnd *m_pHeuristicCfgDlg = nullptr;  // 3169
  CWnd *m_pStockCfgDlg = nullptr;      // 3170
  CWnd *m_pBuyStockDlg = nullptr;      // 3168
  CWnd *m_pChartDlg = nullptr;         // 3166
  CWnd *m_pRealEqAnalyzeDlg = nullptr; // 3166
  CWnd *m_pAccountInfoDlg = nullptr;   // 1284
  CWnd *m_pGroupDlg = nullptr;
  CWnd *m_pStatisticsDlg = nullptr;
  CWnd *m_pMsgBoxWnd = nullptr;       // skinned message window
  CWnd *m_pConfirmDlg = nullptr;      // "CONFIRM_DLG"
  CWnd *m_pWebWnd = nullptr;          // browser popup
  CWnd *m_pImagePreviewWnd = nullptr; // "STOCK_IMAGE_PREVIEW_WND"
  CWnd *m_pOrderPreviewWnd = nullptr; // "STOCK_ORDER_PREVIEW_WND"
  CMyReportCtrl *m_pLastClickedList = nullptr;
  CMyReportCtrl *m_pPrintTarget = nullptr;

  // ---- options, account, web links
  // --------------------------------------------------------------------
  stock_option_s m_stockOption{};
  int m_nOptionDirty = 0; // 0 clean, 1 options, 2 account items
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
  std::u16string
      m_strBrokerFailText; // the connection failure text with the PC's address
  std::u16string m_strBuildStamp; // "%s %s": build date, build time
  char m_szMacAddress[24] = {};
  char m_szIpAddress[16] = {};

  // ---- buffers, sounds, module, counters
  // ---------------------------------------------------------------
  TCHAR *m_pLogBuffer = nullptr; // STOCK_LOG_BUFFER_CHARS on the heap
  std::vector<stock_sound_s> m_arSounds;
  void *m_hStrategyModule = nullptr;
  int m_nMainTicks = 0;
  int m_nBusySkips = 0;
  int m_nCmdBatches = 0;
  int m_nUploadsDone = 0;

  // ---- profile settings
  // ----------------------------------------------------------------------------------
  stock_view_settings_s m_settings;

  // ---- state
  // ---------------------------------------------------------------------------------------------
  std::u16string m_strSettingsDbPath; // "%sSettings\data.db"
  std::u16string m_strVersion;        // of "%sPlugIn\Talvoro.dll"
  sqlite3 *m_pDataDb = nullptr;       // the view's own "%sSettings\data.db"
  double m_dPerStockBuyLimitWon = 0;  // max_buy_money_a_item x 10,000
  BYTE m_bTimer16Set = 0;
  int m_nLastShortcut = 0; // the last key the view consumed
  int m_nLastTradeEvent =
      0; // the event character of the last handled trade event
  CRITICAL_SECTION m_cs{}; // maps, holdings and queue
  BOOL m_bCsReady = FALSE;
  BOOL m_bCurlStarted = FALSE;
  DWORD m_dwOnceFlags = 0; // bit 0: the first update ran
  BYTE m_bShownOnce = 0;
  BYTE m_bLoginRequired = 0;
  BYTE m_bHandlingTradeEvent = 0;
  int m_nUpperPanelHeight = 0; // the order panel's height (240 folded)
  CRect m_rcDivider;
  SYSTEMTIME m_tStart{};
  SYSTEMTIME m_tLastRefresh{};
  VexaResultPkt_s m_resultPkt{};
  std::vector<stock_view_event_s> m_arEvents;
  // A second copy of every event for an observer that outlives the view
  // (the view deletes itself with its window); null: none.
  std::vector<stock_view_event_s> *m_pEventTap = nullptr;

protected:
  void CreateChildWindows();
  void CreateTabControl(CXTPTabControl &tab, UINT id);
  void LoadSounds();
  void DeleteOldLogs();
};

inline CSingleLockGuard::CSingleLockGuard(CStockView *view) : view_(view) {
  view_->Lock();
}
inline CSingleLockGuard::~CSingleLockGuard() { view_->Unlock(); }
