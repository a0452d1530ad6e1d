// The view services the expert group window and its composer call.
#include "stock_view.h"

int CStockView::RequestStockInfo(LPCTSTR code, Stock_s* stock, int screen) {
  if (!code || !code[0]) return 0;
  return m_requests.RequestStockInfo(std::u16string(code).substr(0, 20), stock, screen);
}
