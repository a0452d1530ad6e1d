#pragma once
// CBuyStockDlg: "자동매수 종목 설정", template 3168, made hidden by the view
// and never shown by it: two lists side by side, each the one page of a tab
// control ("자동매수 종목 정의" 1319, "전문가 추천 종목" 3379). The expert
// group window empties list 3379 with its own lists when it reloads. The
// dialog owns the maps of the order-list parser, a sell-monitoring switch
// and an analysis command (319).
#include <atomic>
#include <thread>

#include "auto_order_parser.h"
#include "business_lists.h"
#include "condition_hits.h"
#include "dialogs/stock_hidden_dlg.h"
#include "my_report_ctrl.h"
#include "platform/ui/ctrls.h"
#include "varnock/stock_records.h"

struct app_run_setting_s;
struct login_info_s;
class CStockView;
class CXTPTabControl;

#define IDC_BUY_LIST 1319
#define IDC_BUY_TAB 1318
#define IDC_BUY_EXPERT_LIST 3379
#define IDC_BUY_EXPERT_TAB 3377
#define IDC_BUY_REGISTER 3374

class CBuyStockDlg : public CStockHiddenDlg {
 public:
  // parent, view, a view value (not used), user, run settings, the
  // condition-number map and two more values (kept, not used).
  CBuyStockDlg(CWnd* parent, CStockView* view, int viewValue, login_info_s* login, app_run_setting_s* runSetting,
               const ConditionNumberMap* numbers, int spare1, int spare2);
  ~CBuyStockDlg() override;

  CWnd* m_pParentWnd = nullptr;
  CStockView* m_pView = nullptr;
  login_info_s* m_pLoginInfo = nullptr;
  app_run_setting_s* m_pRunSetting = nullptr;
  const ConditionNumberMap* m_pConditionNumbers = nullptr;
  StockAnalyzeMap* m_pAnalysisMap = nullptr;
  talvoro::ResultConditionMap* m_pResultConditions = nullptr;
  summary_data_map_t* m_pSummaryMap = nullptr;
  std::atomic<int> m_bRunFlag{0};
  std::thread m_worker;
  std::atomic<bool> m_bWorkerRunning{false};
  BYTE m_bShowAllowed = 1;
  CWnd* m_pOwnerWnd = nullptr;
  BYTE m_bModal = 0;
  int m_nAnalyses = 0;
  int m_nSpare1 = 0, m_nSpare2 = 0;
  CButton m_btnRegister;                   // 3374 "등록"
  CButton m_btnClose;                      // 2 "닫기"
  CMyReportCtrl m_wndBuyList;              // 1319
  CMyReportCtrl m_wndExpertList;           // 3379
  CXTPTabControl* m_pBuyTab = nullptr;     // 1318
  CXTPTabControl* m_pExpertTab = nullptr;  // 3377

  BOOL CreateHidden(CWnd* parent) override;
  // The expert group window's list.
  virtual CMyReportCtrl* ExpertList() { return &m_wndExpertList; }
  virtual void RecalcLayout();
  virtual void OnAnalyzeCommand();
  virtual int ToggleSellMonitoring(int ask);
  BOOL DestroyWindow() override;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override {}
  void OnCancel() override {}
  void OnSize(UINT type, int cx, int cy) override;
  void OnClose() override;
  void OnTimer(UINT_PTR id) override;
  void OnWindowPosChanging(WINDOWPOS* pos) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* msg) override;

 private:
  // Releases the summary, result-condition and analysis maps (once).
  void FreeMaps();
};
