// CStockView: order reports, the status upload, the logout notice and text messages.
#include <curl/curl.h>

#include "stock_view.h"
#include "stock_web_query.h"

namespace {

void Record(CStockView* view, CStockView::recorded_upload_s upload) {
  CSingleLockGuard lock(view);
  view->m_arRecordedUploads.push_back(std::move(upload));
}

}  // namespace

int CStockView::UploadOrder(CURL*, int, int, Stock_s*, LPCTSTR, const char*, LPCTSTR, double, double, double, double,
                            double, double, double, double, double, int, double, double, double, double, double, double,
                            double, double, int, int, int, int, int, LPCTSTR, int, int, int) {
  Record(this, {u"stock/order_up2", {}});
  return 0;
}

int CStockView::UploadOrder(const stock_order_s& order) {
  auto num = [](long long v) {
    std::string t = std::to_string(v);
    return std::u16string(t.begin(), t.end());
  };
  Record(this, {u"stock/order_up2",
                {{u"side", num(order.order_type)},
                 {u"code", order.code_text},
                 {u"quantity", num(order.quantity)},
                 {u"price", num(order.price)},
                 {u"amount", num(static_cast<long long>(order.quantity) * order.price)}}});
  return 1;
}

int CStockView::InsertOrderRow(int, int, LPCTSTR, double, double, double, int, double, double, double, double, double,
                               double, double, int, int, int, const char*) {
  return 0;
}

int CStockView::UploadStatus(CURL*, int, int, int, int, int, int) {
  Record(this, {u"stock/favor_up", {}});
  m_bSettingsChanged = 0;
  return 0;
}

void CStockView::SendLogout(int status) { Record(this, {u"stock/logout", {{u"status", status == 16 ? u"16" : u"0"}}}); }

int CStockView::UploadConditionNames(CURL*, const std::map<int, std::u16string>*) { return 0; }
int CStockView::SendSmsMessage(CURL*, const char*, LPCTSTR, int) { return 0; }
void CStockView::ShowSmsBalance() {}
int CStockView::SendHoldingsSms(CURL*, int) { return 0; }
int CStockView::SendAlertListSms(CURL*) { return 0; }
int CStockView::OnWebWindowNotice(void*, int) { return 0; }
void CStockView::AddServerFormFields(curl_mime*, const char*) {}
int CStockView::BuildHoldingsSettingsText(std::u16string*, char**, int*, std::u16string*, int, void*) { return 0; }
std::string CStockView::WebApiUrl(const char16_t*) const { return {}; }
int CStockView::WebGet(CURL*, const std::string&, int, const char*, std::string*, int*) { return 0; }
int CStockView::WebPostForm(CURL*, const std::string&, curl_mime*, int, std::string*, int*) { return 0; }
std::map<int, std::u16string> CStockView::ConditionNumberMap() { return {}; }
