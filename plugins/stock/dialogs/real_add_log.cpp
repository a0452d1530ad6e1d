// The condition-search panel: the real-time search log.
#include "real_add_dlg.h"

int CRealAddDlg::OpenRealtimeLog(int, const std::u16string&, const SYSTEMTIME*) { return 0; }
int CRealAddDlg::BackupLogFile(std::u16string*) { return 0; }
BOOL CRealAddDlg::OpenLogFile() { return FALSE; }
void CRealAddDlg::CloseLogFile() {}
void CRealAddDlg::WriteLogLines(const std::vector<std::u16string>&) {}
void CRealAddDlg::WriteSearchLogIn(Stock_s*, const std::u16string&) {}
void CRealAddDlg::WriteSearchLogOut(Stock_s*, const std::u16string&) {}
void CRealAddDlg::WriteSearchLogHidden(Stock_s*, int, const std::u16string&, int) {}
void CRealAddDlg::WriteSearchLogRefused(Stock_s*, int, const std::u16string&, int, const std::u16string&) {}
void CRealAddDlg::WriteSearchLogAndSkip(Stock_s*, int, const std::u16string&) {}
void CRealAddDlg::WriteSearchLogOrder(Stock_s*, int, const std::u16string&, double, double, double) {}
talvoro::search_log_stock_s CRealAddDlg::LogStock(Stock_s*, int, const std::u16string&) { return {}; }
