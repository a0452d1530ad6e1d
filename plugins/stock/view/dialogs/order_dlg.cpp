// The order panel.
#include "order_dlg.h"

order_gauge_s OrderGaugeFor(double) { return {}; }
COrderDlg::COrderDlg() {}
COrderDlg::~COrderDlg() {}
BOOL COrderDlg::CreateHidden(CWnd *) { return FALSE; }
void COrderDlg::SetAccountList(const std::vector<std::u16string> &,
                               const std::u16string &) {}
void COrderDlg::ClearAccountList() {}
void COrderDlg::SetLoginFields(const std::u16string &, const std::u16string &,
                               int) {}
void COrderDlg::SetServerLabel(const std::u16string &) {}
void COrderDlg::RefreshModeLabel(BOOL) {}
void COrderDlg::SetSplitAmount(int) {}
BOOL COrderDlg::HandleShortcut(UINT) { return FALSE; }
void COrderDlg::SetStatusText(const std::u16string &) {}
void COrderDlg::SetPeriodText(const std::u16string &) {}
void COrderDlg::AddBrokerMessage(const std::u16string &, const std::u16string &,
                                 const std::u16string &,
                                 const std::u16string &) {}
void COrderDlg::AddLogLine(const std::u16string &) {}
void COrderDlg::SetAmountGauge(double) {}
void COrderDlg::ShowBalanceSummary(int64_t, int64_t, int64_t) {}
void COrderDlg::SelectStock(const Stock_s *) {}
void COrderDlg::ShowSelectedStock(const Stock_s *) {}
BOOL COrderDlg::OnInitDialog() { return TRUE; }
void COrderDlg::SetItemText(int, const std::u16string &) {}
