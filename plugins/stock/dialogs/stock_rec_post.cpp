// Posting recommendations to the web API, the profit check, joining a group
// and the SMS relay in batches.
#include "stock_rec_dlg.h"

int CStockRecDlg::SendRecommendation(int, int) { return -1; }
void CStockRecDlg::JoinGroup() {}
int CStockRecDlg::UploadRecommendation(Stock_s*, int, LPCTSTR, int, int, int, int, int) { return m_nRecIndex; }
int CStockRecDlg::PostSmsBatch(CURL*, LPCTSTR, const char*, int) { return 1; }
void CStockRecDlg::RelayStep() {}
int CStockRecDlg::ComposeAutoRecommendation(Stock_s*, int, int*, int, std::u16string*, std::u16string*,
                                            std::u16string*) {
  return 0;
}
int CStockRecDlg::StartRelay(int, int, const std::string&) { return 0; }
void CStockRecDlg::EndRelay() {}
