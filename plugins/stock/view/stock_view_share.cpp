// Screen sharing and the log upload to the web API.
#include "stock_view.h"

int CStockView::ShareOrUploadLogs(int kind, int, int capture) { return RunUploadJob(kind, capture); }
int CStockView::UploadEqReport(CURL*, const char16_t*, const char16_t*, const char16_t*, const char*, const char16_t*,
                               int, int, int, double, double, double, const char16_t*, int, const char16_t*, int,
                               const char16_t*, int, const char16_t*) {
  return -1;
}
int CStockView::CaptureSharePng(HWND, const std::u16string&, const std::u16string&) { return 1; }
