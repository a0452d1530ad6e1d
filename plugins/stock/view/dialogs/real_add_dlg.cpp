// The condition-search panel.
#include "real_add_dlg.h"

CRealAddDlg::CRealAddDlg() {}
CRealAddDlg::~CRealAddDlg() {}
BOOL CRealAddDlg::CreateHidden(CWnd *) { return FALSE; }
void CRealAddDlg::AddWatchStock(CStockCollections *, Stock_s *, int, int) {}
void CRealAddDlg::PopulateList() {}
int CRealAddDlg::RemoveStockRow(const std::u16string &, int) { return 0; }
void CRealAddDlg::UpdateStockRow(Stock_s *, const double[10], int, int) {}
void CRealAddDlg::ResetStockRow(Stock_s *, const double[10]) {}
void CRealAddDlg::OnReceiveRealCondition(const std::u16string &,
                                         const std::u16string &,
                                         const std::u16string &,
                                         const std::u16string &) {}
void CRealAddDlg::OnReceiveTrCondition(const std::u16string &,
                                       const std::u16string &,
                                       const std::u16string &, int, int) {}
int CRealAddDlg::LoadConditionList(int, const std::u16string &) { return 0; }
int CRealAddDlg::RequestConditionList() { return 0; }
void CRealAddDlg::RefreshStatus() {}
void CRealAddDlg::StopWorker() {}
BOOL CRealAddDlg::OpenLogFile() { return FALSE; }
void CRealAddDlg::CloseLogFile() {}
void CRealAddDlg::SetAutoBuy(int32_t) {}
