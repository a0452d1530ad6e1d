// CStockView: account passwords, the order preview and the adaptive stop-loss window.
#include "stock_view.h"

int CStockView::SetAccountPassword(LPCTSTR, LPCTSTR, int, int, int, int) { return 0; }
int CStockView::SetAllAccountPasswords(LPCTSTR, int, int) { return 0; }
void CStockView::SetAccountOptionFlags(int, int) {}
void CStockView::ShowHeuristicDialog(BOOL) {}
void CStockView::ShowAccountInfoDialog(BOOL) {}
void CStockView::RefreshAccountInfoDialog() {}
BOOL CStockView::CreateOrderPreviewWindow() { return FALSE; }
void CStockView::ShowOrderPreview(BOOL) {}
void CStockView::ResetHeuristicLevels() {}
