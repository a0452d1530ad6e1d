// The adaptive stop-loss window.
#include "heuristic_cfg_dlg.h"

HeuristicRangeRecord::HeuristicRangeRecord(const double*) {}
HeuristicRangeRecord::~HeuristicRangeRecord() = default;
HeuristicOptRecord::HeuristicOptRecord(const double*) {}
HeuristicOptRecord::~HeuristicOptRecord() = default;

HeuristicCfgDlg::HeuristicCfgDlg(CWnd* parent, CStockView* view, login_info_s* loginInfo, app_run_setting_s* runSetting,
                                 stock_option_s* option)
    : m_pView(view), m_pParent(parent), m_pLoginInfo(loginInfo), m_pRunSetting(runSetting), m_pOption(option) {}
HeuristicCfgDlg::~HeuristicCfgDlg() = default;
BOOL HeuristicCfgDlg::CreateHidden(CWnd*) { return FALSE; }
void HeuristicCfgDlg::OnHeuristicCheck() {}
BOOL HeuristicCfgDlg::OnTableValueChanged(CXTPReportRecord*, int) { return FALSE; }
void HeuristicCfgDlg::OnResetLevels() {}
void HeuristicCfgDlg::RefreshRows() {}
BOOL HeuristicCfgDlg::OnInitDialog() { return CDialog::OnInitDialog(); }
BOOL HeuristicCfgDlg::OnCommand(WPARAM wParam, LPARAM lParam) { return CDialog::OnCommand(wParam, lParam); }
BOOL HeuristicCfgDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return CDialog::OnNotify(wParam, lParam, result);
}
void HeuristicCfgDlg::OnCancel() {}
