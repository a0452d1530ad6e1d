#pragma once
// The automatic-trade analysis windows of the stock view, template 3166:
// CRealEqAnalyzeDlg ("내 조건식 검증/분석", the condition verification: a bar
// chart of three bars per condition over the statistics and detail lists)
// and its sibling StockChartDlg (stock_chart_dlg.h). CEqAnalyzeDlgBase holds
// what both share: the toolbar 3167 with its controls, the tab control 1318
// with the detail list 1320, the show gating, the layout, the commands and
// the analysis worker with its steps (download, chart set-up, statistics,
// drawing, report), which the two windows shape by their virtual steps.
//
// Threads: the window is the UI thread's. One analysis runs at a time, on a
// worker of the dialog; a second press asks to stop it and waits for it. The
// worker posts its status texts, progress, chart points and rows to the
// window's thread (RunWindowWork) and uses the view's data database under
// the view's data-database lock.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "auto_order_parser.h"
#include "auto_trade_stats.h"
#include "business_lists.h"
#include "condition_hits.h"
#include "dialogs/stock_hidden_dlg.h"
#include "my_report_ctrl.h"
#include "platform/ui/dialog.h"
#include "varnock/stock_records.h"

typedef void CURL;
struct app_run_setting_s;
struct login_info_s;
class CStockView;
class CXTPChartControl;
class CXTPChartSeries;
class CXTPChartTitle;
class CXTPTabControl;
class CXTPToolBar;
class CXTPControlComboBox;
class CXTPControlEdit;
class CXTPControlProgress;
struct XTP_CREATECONTROLSTRUCT;

// Controls of template 3166 and the windows the dialogs make.
#define IDR_EQ_ANALYZE_TOOLBAR 3167
#define IDC_EQ_CHART 3165
#define IDC_EQ_TAB 1318
#define IDC_EQ_STATS_LIST 1319
#define IDC_EQ_DETAIL_LIST 1320
#define IDC_EQ_ACCOUNT_CHART 3426
#define ID_EQ_ANALYZE 319
#define ID_EQ_CONDITION_COMBO 393
#define ID_EQ_FIND_EDIT 597
#define ID_EQ_PROGRESS 317
#define ID_EQ_STATUS 699

// The column texts of the two lists.
inline constexpr char16_t kEqStatsColumns[] =
    u":?5;No:25;조건검색식:150;코드:?50;종목명:?50;상태:70;매수일:?>50;매도일:?>50;보유일:?>40;매수가:?>50;매수횟수:>"
    u"60;"
    u"현재가:?;경과일:?>40;현재수익률:>70;매도가:?>50;매도횟수:>60;평균수익률:>70;최저수익률:>70;최고수익률:>70;";
inline constexpr char16_t kEqDetailColumns[] =
    u":?5;No:25;조건검색식:g100;코드:50;종목명:90;상태:60;매수일:>70;매도일:>70;보유일:>45;매수가:>50;매수량:?>50;"
    u"현재가:>50;경과일:>40;현재수익률:>70;매도가:>50;매도량:?>50;평균수익률:>70;최저수익률:>70;최고수익률:>70;";
inline constexpr char16_t kEqAnalyzeQuestion[] =
    u"서버로부터 자동매수/자동매도 내역을 분석할까요?\n다소 시간이 오래걸리므로, 조금 기다려 주세요.\n- 서버에 부하가 "
    u"유발되므로, 장 종료후에 부탁드립니다.\n-조건식 결과는 홈페이지에 저장되며, 조건식 성능 결과는 홍보용으로 공개될 "
    u"수 "
    u"있습니다.\n\n조건식 결과 검증 및 분석을 진행할까요?";

// Replaces the rows of an analysis list by `rows` (window thread).
void FillEqAnalyzeRows(CMyReportCtrl* list, const std::vector<talvoro::eq_analyze_row_s>& rows);

class CEqAnalyzeDlgBase : public CStockHiddenDlg {
 public:
  ~CEqAnalyzeDlgBase() override;

  // ---- shared state (read by every part of the windows) ----
  // Lent by the view (never freed here).
  CWnd* m_pParentWnd = nullptr;
  CStockView* m_pView = nullptr;
  login_info_s* m_pLoginInfo = nullptr;
  app_run_setting_s* m_pRunSetting = nullptr;
  const ConditionNumberMap* m_pConditionNumbers = nullptr;  // the condition-search panel's
  const ConditionNameMap* m_pConditionNames = nullptr;      // kept, not used
  // Owned.
  StockAnalyzeMap* m_pAnalysisMap = nullptr;
  talvoro::ResultConditionMap* m_pResultConditions = nullptr;
  summary_data_map_t* m_pSummaryMap = nullptr;
  int m_nAnalyzedCount = 0;  // records the last download took
  talvoro::condition_best_s m_best;
  // The analysis worker: one at a time; m_bRunFlag is its stop request.
  std::atomic<int> m_bRunFlag{0};
  std::atomic<bool> m_bWorkerRunning{false};
  std::thread m_worker;
  std::shared_ptr<std::atomic<bool>> m_pAlive = std::make_shared<std::atomic<bool>>(true);
  // Window state.
  BYTE m_bShowAllowed = 1;  // cleared by the view after creation
  CWnd* m_pOwnerWnd = nullptr;
  BYTE m_bModal = 0;
  // Controls.
  CXTPToolBar* m_pToolBar = nullptr;
  CXTPControlProgress* m_pProgress = nullptr;        // 317
  CXTPControlComboBox* m_pConditionCombo = nullptr;  // 393
  CXTPControlEdit* m_pFindEdit = nullptr;            // 597 (no effect)
  CXTPControlEdit* m_pStatusEdit = nullptr;          // 699 (read-only)
  CXTPChartControl* m_pChart = nullptr;              // 3165
  CXTPChartTitle* m_pChartTitle = nullptr;
  CXTPTabControl* m_pTab = nullptr;  // 1318
  CMyReportCtrl m_wndDetailList;     // 1320
  // ---- end of shared state ----

  // ---- the shared window (eq_analyze_dlg.cpp) ----
  CEqAnalyzeDlgBase(CWnd* parent, CStockView* view, login_info_s* login, app_run_setting_s* runSetting);
  BOOL CreateHidden(CWnd* parent) override;
  // Sets the shown flag, shows (no move), centres, brings to the front; a
  // modal showing with an owner disables it and returns the loop's result.
  virtual int ShowDialog(CWnd* owner, int modal);
  virtual void RecalcLayout();
  virtual BOOL CreateToolbarControl(XTP_CREATECONTROLSTRUCT* cs);
  // Makes list 1320 (or 1319) in the tab control: columns, four frozen, the
  // state choices in column 5.
  virtual BOOL CreateAnalysisList(CMyReportCtrl* list, UINT id, const char16_t* columns);
  // The analysis command (319 and the condition list's execute).
  virtual void OnAnalyzeCommand();
  // Starts the worker, or asks to stop the running one and waits for it.
  virtual int ToggleAnalysisWorker(int ask);
  // The run (worker thread): the five steps with their status and progress.
  virtual void RunAnalysis();
  // The "정보" button of a code cell of list 1320: the stock's page.
  virtual void OnReportItemButton(CMyReportCtrl* list, CXTPReportRecord* record, int column, int icon);
  virtual void SetStatusText(const char16_t* text);
  virtual void SetProgress(int value);
  // A job for the window's thread (at once on it).
  virtual void RunWindowWork(std::function<void()> job);
  // Stops and joins the worker.
  virtual void StopWorker();
  virtual bool IsWorkerRunning() const { return m_bWorkerRunning.load(); }
  // A job for the window's thread that the worker waits for; false when the
  // run was asked to stop first (the job may still run later: it must own
  // what it uses).
  virtual bool RunWindowWorkAndWait(std::function<void()> job);
  BOOL DestroyWindow() override;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override {}
  void OnCancel() override {}
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnClose() override;
  void OnWindowPosChanging(WINDOWPOS* pos) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 public:
  // The condition names the run reads: a copy of the condition-search
  // panel's map made on the window's thread when a run starts; the result
  // conditions point into the copy of the run whose lists were stored.
  std::shared_ptr<const ConditionNumberMap> m_pRunConditions, m_pStoredConditions;
  // ---- the steps each window shapes ----
  // The window's own controls in OnInitDialog (chart, tabs, lists) and its caption.
  virtual void InitWindowControls() = 0;
  // Control+K: the view's remote-control page (the chart window: nothing).
  virtual void OnControlK();
  // Step 2 of the run: the chart set-up.
  virtual void BuildRunSeries() = 0;
  // Step 4: draw the statistics (bars, statistics list).
  virtual void DrawStatistics(const std::vector<talvoro::condition_bar_s>& bars,
                              const std::vector<talvoro::eq_analyze_row_s>& rows) = 0;
  // Step 5: the report; 0 when nothing was posted.
  virtual int PostRunReport() = 0;

  // ---- the engine on this window's members (eq_analyze_run.cpp) ----
  // Fetch first; the stored results are replaced only by an HTTP-200 reply
  // with the lists. Records taken, 0 without such a reply.
  virtual int DownloadAutoOrders(CURL* curl, int count, int condition, int clear);
  virtual int CalcConditionStatistics();
  virtual void FillConditionStatistics();
  // The detail rows into list 1320 (UI thread).
  virtual void ShowDetailRows(const std::vector<talvoro::eq_analyze_row_s>& rows);
  // The parser's context for this window (view lookup, log, database).
  virtual talvoro::auto_order_context_s ParserContext();
  // The condition choices of column 2 of a list ("*조건식 없음" -1, then the
  // result conditions 0..9999).
  virtual void FillConditionChoices(CMyReportCtrl* list);
};

class CRealEqAnalyzeDlg : public CEqAnalyzeDlgBase {
 public:
  // parent, view, a view value (not used), user, run settings, the two
  // condition maps and one more value (kept, not used).
  CRealEqAnalyzeDlg(CWnd* parent, CStockView* view, int viewValue, login_info_s* login, app_run_setting_s* runSetting,
                    const ConditionNumberMap* numbers, const ConditionNameMap* names, int spare);
  ~CRealEqAnalyzeDlg() override;
  virtual void SetConditionMaps(const ConditionNumberMap* numbers, const ConditionNameMap* names);

  CMyReportCtrl m_wndStatsList;        // 1319
  CXTPChartSeries* m_pSeries[3] = {};  // "자동매수", "자동매도", "자동매수+자동매도"
  int m_nSpare = 0;

  // "조건식 수익률 계산" with the two placeholder series.
  virtual void InitStatisticsChart();
  void InitWindowControls() override;
  void BuildRunSeries() override;
  void DrawStatistics(const std::vector<talvoro::condition_bar_s>& bars,
                      const std::vector<talvoro::eq_analyze_row_s>& rows) override;
  // Screenshot of the window and the "stock/user_eq_pr_up" report of the
  // best condition.
  int PostRunReport() override;
  virtual int PostConditionReport();
};
