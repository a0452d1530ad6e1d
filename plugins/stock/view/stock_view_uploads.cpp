// CStockView: order reports, the local order table, the status upload, the
// logout notice, the condition names and text messages.
#include <curl/curl.h>
#include <sqlite3.h>
#include <varnock/stock_records.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app_run_setting.h"
#include "http_client.h"
#include "http_form.h"
#include "login_info.h"
#include "order_tables.h"
#include "platform/base/codepage.h"
#include "platform/base/systime.h"
#include "platform/ui/window.h"
#include "stock_view.h"
#include "stock_web_query.h"
#include "str_base64.h"
#include "str_webapi.h"

namespace {

using talvoro::kWebApiAgent;

constexpr int kGetTimeoutMs = 3000;
// The status of a request that the address rule kept back.
constexpr int kRefusedStatus = -2;
constexpr int kPostTimeoutMs = 5000;
constexpr size_t kConditionTextChars = 2000;
constexpr int kSettingsItemsMax = 99;
constexpr int kInterestItemsMax = 100;

std::string U8(const std::u16string& text) { return platform::WideToUtf8(text); }
std::u16string W(const std::string& text) { return platform::Utf8ToWide(text); }
std::string U8(LPCTSTR text) { return text ? platform::WideToUtf8(std::u16string(text)) : std::string(); }

// The scheme and host of an address, for log lines (never its query).
std::string SiteOf(const std::string& url) {
  const size_t scheme = url.find("://");
  const size_t from = scheme == std::string::npos ? 0 : scheme + 3;
  const size_t end = url.find_first_of("/?#", from);
  return url.substr(0, end == std::string::npos ? url.size() : end);
}

// A libcurl handle for one call when the caller gave none.
class CallHandle {
 public:
  explicit CallHandle(CURL* given) : own_(given ? nullptr : curl_easy_init()), curl_(given ? given : own_) {}
  ~CallHandle() {
    if (own_) curl_easy_cleanup(own_);
  }
  CallHandle(const CallHandle&) = delete;
  CallHandle& operator=(const CallHandle&) = delete;
  CURL* get() const { return curl_; }

 private:
  CURL* own_;
  CURL* curl_;
};

std::u16string Number(long long value) { return W(std::to_string(value)); }

}  // namespace

// ---- the web API's plumbing
// ---------------------------------------------------------------------------

std::string CStockView::WebApiUrl(const char16_t* pathKeyword) const {
  if (!m_pAppSetting || !m_pAppSetting->web_api_url || !m_pAppSetting->web_api_url[0] || !pathKeyword) return {};
  const std::u16string base = m_pAppSetting->web_api_url;
  const std::u16string path = pathKeyword;
  // Base, '/', path, '.', extension and the terminator.
  std::vector<char> url((base.size() + path.size()) * 3 + 64, '\0');
  StrMakeScriptApiUrl(url.data(), base.c_str(), path.c_str(), m_pAppSetting->server_script_type, nullptr, nullptr,
                      nullptr);
  return url.data();
}

void CStockView::LogFromAnyThread(const std::u16string& text) {
  if (platform::ui::IsUiThread()) {
    AppendLogText(text, true);
    return;
  }
  {
    std::lock_guard<std::mutex> lock(m_csPendingLog);
    m_arPendingLog.push_back(text);
  }
  if (m_hWnd) ::PostMessage(m_hWnd, WM_STOCK_PENDING_LOG, 0, 0);
}

void CStockView::FlushPendingLog() {
  std::vector<std::u16string> lines;
  {
    std::lock_guard<std::mutex> lock(m_csPendingLog);
    lines.swap(m_arPendingLog);
  }
  for (const std::u16string& line : lines) AppendLogText(line, true);
}

bool CStockView::MaySendTo(const std::string& url, bool carriesIdentity) {
  if (url.empty()) return false;
  if (!carriesIdentity || talvoro::IsTrustedApiUrl(url)) return true;
  LogFromAnyThread(u"서버 요청 취소: 암호화되지 않은 주소 (" + W(SiteOf(url)) + u")");
  return false;
}

int CStockView::WebGet(CURL* curl, const std::string& url, int timeoutMs, const char* userAgent, std::string* reply,
                       int* status) {
  if (status) *status = -1;
  if (!MaySendTo(url, talvoro::CarriesIdentity(url))) {
    if (status) *status = kRefusedStatus;
    return 0;
  }
  char* body = nullptr;
  size_t length = 0;
  int httpStatus = -1;
  const app_run_setting_s* s = m_pAppSetting;
  const int ok = GfxHttpGetDataUsingCurlObj(curl, url.c_str(), timeoutMs, &body, &length, &httpStatus,
                                            s ? s->http_c_api_key : nullptr, s ? s->http_c_api_uid : nullptr,
                                            s ? s->http_c_api_uidx : 0, s ? s->http_c_api_token : 0, nullptr, nullptr,
                                            userAgent, nullptr, nullptr);
  if (reply) reply->assign(body ? body : "", body ? length : 0);
  std::free(body);
  if (status) *status = httpStatus;
  return ok == 1 ? 1 : 0;
}

int CStockView::WebPostForm(CURL* curl, const std::string& url, curl_mime* form, int timeoutMs, std::string* reply,
                            int* status) {
  if (status) *status = -1;
  // The forms carry the member fields: only to a trusted address.
  if (!curl || !form || !MaySendTo(url, true)) {
    if (form) curl_mime_free(form);
    if (status && curl && form) *status = kRefusedStatus;
    return 0;
  }
  char* body = nullptr;
  size_t length = 0;
  int httpStatus = -1;
  const app_run_setting_s* s = m_pAppSetting;
  const int ok = GfxHttpPostMimeDataUsingCurl2(url.c_str(), curl, form, TRUE, &body, &length, &httpStatus,
                                               s ? s->http_c_api_key : nullptr, s ? s->http_c_api_uid : nullptr,
                                               s ? s->http_c_api_uidx : 0, s ? s->http_c_api_token : 0, timeoutMs,
                                               nullptr, nullptr, kWebApiAgent, nullptr, nullptr);
  if (reply) reply->assign(body ? body : "", body ? length : 0);
  std::free(body);
  if (status) *status = httpStatus;
  return ok == 1 ? 1 : 0;
}

void CStockView::AddServerFormFields(curl_mime* form, const char* responseType) {
  if (!form) return;
  CURL_MIMEADD_TEXTA(form, "rsp", responseType, FALSE);
  if (m_pAppSetting && m_pAppSetting->b2b_mode && m_pAppSetting->b2b_mode[0])
    CURL_MIMEADD_TEXTW(form, "b2b", m_pAppSetting->b2b_mode, TRUE);
  else
    CURL_MIMEADD_TEXTA(form, "b2b", "stock", FALSE);
  CURL_MIMEADD_INT(form, "co", m_nServerCo);
  CURL_MIMEADD_INT(form, "agc", m_nAgc);
  CURL_MIMEADD_INT(form, "gdp", m_pAppSetting ? m_pAppSetting->g_deployer_idx : 0);
  CURL_MIMEADD_INT(form, "deployer", m_pAppSetting ? m_pAppSetting->distributor_idx : 0);
  CURL_MIMEADD_INT(form, "uidx", m_nServerUidx);
  CURL_MIMEADD_TEXTA(form, "tk", m_strServerToken.c_str(), FALSE);
  CURL_MIMEADD_TEXTA(form, "uid2", m_strBrokerIdBase64.c_str(), FALSE);
  if (m_pLoginInfo) {
    const std::u16string uid = LOGIN_INFO_GET_W(*m_pLoginInfo, login_id);
    CURL_MIMEADD_TEXTW(form, "uid", uid.c_str(), TRUE);
  }
}

void CStockView::AddFoundItemFields(curl_mime* form) {
  if (!form) return;
  std::u16string hits;
  int hitCount = 0;
  if (m_pRealAddDlg) {
    CSingleLockGuard lock(this);
    hits = m_pRealAddDlg->m_strHitText;
    hitCount = m_pRealAddDlg->m_nHitCount;
  }
  CURL_MIMEADD_TEXTW(form, "found_items", hits.c_str(), TRUE);
  CURL_MIMEADD_INT(form, "found_item_cnt", hitCount);
  CURL_MIMEADD_TEXTA(form, "found_item_up", "1", FALSE);
}

void CStockView::LogUploadFailure(const std::u16string& head, int status) {
  if (status == kRefusedStatus) return;  // said already
  LogFromAnyThread(head + (status > 0 ? u"HTTP " + Number(status) : std::u16string(u"연결 안 됨")) + u")");
}

int CStockView::ServerKind() const {
  if (m_dwAccountFlags & STOCK_ACC_SIMULATION) return 2;
  return m_requests.m_bLoggedIn ? 1 : 0;
}

// ---- order reports and the local order table
// ----------------------------------------------------------------------

int CStockView::UploadOrder(CURL* curl, int loan, int direction, Stock_s* stock, LPCTSTR code, const char* symbol,
                            LPCTSTR orderNumber, double price, double investMoney, double investMoney2, double totalQty,
                            double qty, double requestedTotal, double qtyFactor, double slopeRate0, double slopeRate,
                            int nth, double avgBuyPrice, double profitMoney, double profitRate, double lossCut,
                            double cutRate, double minRate, double rateGap, double extGap, int simulation, int autoFlag,
                            int brokerResult, int recordLocally, int conditionIndex, LPCTSTR conditionName,
                            int received, int cafe, int cafeRecommendation) {
  talvoro::order_upload_s o;
  o.loan = loan;
  o.direction = direction;
  o.agc = m_nAgc;
  o.gdp = m_pAppSetting ? m_pAppSetting->g_deployer_idx : 0;
  o.deployer = m_pAppSetting ? m_pAppSetting->distributor_idx : 0;
  o.server_kind = ServerKind();
  o.nth = nth;
  o.received = received;
  o.tk = m_strServerToken;
  o.simulation = simulation;
  o.auto_flag = autoFlag;
  o.macid = m_nMacId;
  o.macid2 = m_nMacId2;
  if (stock) {
    o.market = stock->market;
    o.nation = std::string(StockFieldText(stock->nation));
    o.exchange_market = std::string(StockFieldText(stock->exchange_market));
    o.code_suffix = std::string(StockFieldText(stock->code_suffix));
  }
  o.code = U8(code);
  o.symbol = symbol ? symbol : "";
  o.order_number = U8(orderNumber);
  o.qty = qty;
  o.price = price;
  o.total_qty = totalQty;
  o.invest_money = investMoney;
  o.invest_money2 = investMoney2;
  o.avg_buy_price = avgBuyPrice;
  o.uidx = m_nServerUidx;
  o.extra_query = U8(m_strBrokerIdQuery);
  o.profit_money = profitMoney;
  o.profit_rate = profitRate;
  o.cut_rate = cutRate;
  o.loss_cut = lossCut;
  o.min_rate = minRate;
  if (rateGap <= 0) rateGap = m_dDefaultStepInterval;
  if (extGap <= 0) extGap = m_dDefaultStepInterval;
  o.rate_gap = rateGap;
  o.default_step = m_dDefaultStepInterval;
  o.gap_correction = m_dGapCorrection;
  o.broker_result = brokerResult;
  o.condition_index = conditionIndex;
  o.liquidation = m_nLiquidationState;
  o.liquidation_hour = m_nLiquidationHour;
  o.liquidation_minute = m_nLiquidationMinute;
  o.cafe = cafe;
  o.cafe_recommendation = cafeRecommendation;
  o.cafe_admin = m_pCafeDlg ? m_pCafeDlg->m_nAdmin : 0;
  o.qty_factor = qtyFactor;
  o.slope_rate0 = slopeRate0;
  o.slope_rate = slopeRate;
  o.condition_text = conditionName && conditionName[0] ? talvoro::EncodeConditionName(conditionName) : std::string();

  const std::string base = WebApiUrl(u"stock/order_up2");
  if (!base.empty()) {
    const std::string url = base + "?" + talvoro::BuildOrderUploadQuery(o);
    int status = -1;
    if (!WebGet(curl, url, kGetTimeoutMs, kWebApiAgent, nullptr, &status))
      LogUploadFailure(u"주문 업로드 실패 (" + std::u16string(code ? code : u"") + u", ", status);
  }
  if (recordLocally)
    InsertOrderRow(loan, direction, code, price, qty, requestedTotal, nth, avgBuyPrice, profitMoney, profitRate,
                   cutRate, minRate, rateGap, extGap, simulation, autoFlag, conditionIndex, o.condition_text.c_str());
  return 0;
}

int CStockView::UploadOrder(const stock_order_s& order) {
  const double quantity = order.quantity;
  const double price = order.price;
  const StockTrade_s* holding = order.holding;
  const double average = holding && holding->avg_price > 0 ? holding->avg_price : order.reference_price;
  const std::u16string code =
      order.code_text.empty() && order.stock ? std::u16string(order.stock->code) : order.code_text;
  const std::string symbolText(order.stock ? std::string(StockFieldText(order.stock->symbol)) : std::string());
  return UploadOrder(nullptr, order.credit, order.order_type, order.stock, code.c_str(), symbolText.c_str(), u"", price,
                     quantity * price, 0, quantity, quantity, quantity, 1.0, 0, 0, 0, average,
                     holding ? holding->eval_profit : 0, holding ? holding->profit_rate : 0,
                     holding ? holding->option.stop_loss_rate : 0, holding ? holding->option.stop_loss_rate : 0,
                     holding ? holding->option.min_take_profit_rate : 0, holding ? holding->option.ladder_step : 0, 0,
                     0, order.auto_flag, 0, 1, 0, nullptr, 0, 0, 0);
}

int CStockView::InsertOrderRow(int creditLoan, int direction, LPCTSTR code, double price, double qty,
                               double requestedTotal, int nth, double avgBuyPrice, double profitMoney,
                               double profitRate, double cutRate, double minRate, double rateGap, double /*extGap*/,
                               int simulation, int autoFlag, int conditionIndex, const char* conditionText) {
  std::lock_guard<std::mutex> lock(m_csDataDb);
  if (!m_pDataDb) return 0;
  SYSTEMTIME now{};
  GetLocalTime(&now);
  char date[16];
  std::snprintf(date, sizeof date, "%04d-%02d-%02d", now.wYear % 10000, now.wMonth % 100, now.wDay % 100);
  char dateTime[40];
  std::snprintf(dateTime, sizeof dateTime, "%s %02d:%02d:%02d", date, now.wHour % 100, now.wMinute % 100,
                now.wSecond % 100);
  const bool buy = direction == 1;
  const std::string codeText = U8(code);
  const int userIdx = m_pLoginInfo ? static_cast<int>(m_pLoginInfo->user_idx) : 0;

  auto fail = [this](const char* step) {
    const char* message = sqlite3_errmsg(m_pDataDb);
    LogFromAnyThread(u"주문 기록 실패 (WX_STOCK_ORDER " + W(step) + u": " + W(message ? message : "") + u")");
    sqlite3_exec(m_pDataDb, "ROLLBACK", nullptr, nullptr, nullptr);
    return 0;
  };

  if (sqlite3_exec(m_pDataDb, talvoro::OrderTableSchema(talvoro::kOrderTable).c_str(), nullptr, nullptr, nullptr) !=
      SQLITE_OK)
    return fail("create");
  // The new idx and its row in one write transaction: no other writer of
  // the file can take the same idx in between.
  if (sqlite3_exec(m_pDataDb, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    const char* message = sqlite3_errmsg(m_pDataDb);
    LogFromAnyThread(u"주문 기록 실패 (WX_STOCK_ORDER begin: " + W(message ? message : "") + u")");
    return 0;
  }
  int idx = 1;
  sqlite3_stmt* max = nullptr;
  if (sqlite3_prepare_v2(m_pDataDb, "select max(idx) from WX_STOCK_ORDER", -1, &max, nullptr) == SQLITE_OK) {
    if (sqlite3_step(max) == SQLITE_ROW && sqlite3_column_type(max, 0) != SQLITE_NULL) {
      const sqlite3_int64 top = sqlite3_column_int64(max, 0);
      idx = top >= 1 && top < INT32_MAX ? static_cast<int>(top) + 1 : 1;
    }
  }
  sqlite3_finalize(max);

  sqlite3_stmt* insert = nullptr;
  if (sqlite3_prepare_v2(m_pDataDb,
                         "insert into WX_STOCK_ORDER (idx, base_year, base_date, code, user_idx, comment, buy_cnt, "
                         "sell_cnt, reg_date, mod_date, invest_money, profit_money, profit_rate, cut_profit_rate, "
                         "min_profit_rate, ps_rate_gap, ext_rate_gap, is_finished, buy_price, buy_price_avg, "
                         "sell_price, is_simulation, is_auto_trade, req_total_cnt, req_nth, is_credit_loan, "
                         "buy_or_sell, auto_eq_idx, auto_eq_name) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                         "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                         -1, &insert, nullptr) != SQLITE_OK)
    return fail("prepare");
  int n = 0;
  sqlite3_bind_int(insert, ++n, idx);
  sqlite3_bind_int(insert, ++n, now.wYear);
  sqlite3_bind_text(insert, ++n, date, -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(insert, ++n, codeText.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_int(insert, ++n, userIdx);
  sqlite3_bind_text(insert, ++n, "", -1, SQLITE_STATIC);
  sqlite3_bind_double(insert, ++n, buy ? qty : 0);
  sqlite3_bind_double(insert, ++n, buy ? 0 : qty);
  sqlite3_bind_text(insert, ++n, dateTime, -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(insert, ++n, dateTime, -1, SQLITE_TRANSIENT);
  sqlite3_bind_double(insert, ++n, buy ? price * qty : 0);
  sqlite3_bind_double(insert, ++n, profitMoney);
  sqlite3_bind_double(insert, ++n, profitRate);
  sqlite3_bind_double(insert, ++n, cutRate);
  sqlite3_bind_double(insert, ++n, minRate);
  sqlite3_bind_double(insert, ++n, rateGap);
  sqlite3_bind_double(insert, ++n, m_dGapCorrection);
  sqlite3_bind_int(insert, ++n, 0);
  sqlite3_bind_double(insert, ++n, buy ? price : avgBuyPrice);
  sqlite3_bind_double(insert, ++n, avgBuyPrice);
  sqlite3_bind_double(insert, ++n, buy ? 0 : price);
  sqlite3_bind_int(insert, ++n, simulation);
  sqlite3_bind_int(insert, ++n, autoFlag);
  sqlite3_bind_double(insert, ++n, requestedTotal);
  sqlite3_bind_int(insert, ++n, nth);
  sqlite3_bind_int(insert, ++n, creditLoan);
  sqlite3_bind_int(insert, ++n, direction);
  sqlite3_bind_int(insert, ++n, conditionIndex);
  sqlite3_bind_text(insert, ++n, conditionText ? conditionText : "", -1, SQLITE_TRANSIENT);
  const int stepped = sqlite3_step(insert);
  sqlite3_finalize(insert);
  if (stepped != SQLITE_DONE) return fail("insert");
  if (sqlite3_exec(m_pDataDb, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return fail("commit");
  return idx;
}

// ---- the status upload, the logout notice, the condition names
// ---------------------------------------------------------------------

std::map<int, std::u16string> CStockView::ConditionNumberMap() {
  std::map<int, std::u16string> conditions;
  if (!m_pRealAddDlg) return conditions;
  CSingleLockGuard lock(this);
  for (const auto& [number, name] : m_pRealAddDlg->m_mapConditionNumbers) conditions.emplace(number, name);
  return conditions;
}

int CStockView::BuildHoldingsSettingsText(std::u16string* wideText, char** narrowText, int* length,
                                          std::u16string* firstCode, int autoFlags, void* /*spare*/) {
  std::u16string text;
  int count = 0;
  {
    CSingleLockGuard lock(this);
    for (StockTrade_s* trade : m_stocks.Holdings()) {
      if (count >= kSettingsItemsMax) break;
      if (!trade || trade->remove_flag) continue;
      Stock_s* stock = trade->stock ? trade->stock : m_stocks.FindStock(trade->code, true, false);
      if (!stock) continue;
      stock->interest_flag = 0;
      // The ladder step goes out within 1..100 and is kept so.
      double step = trade->option.ladder_step;
      if (step < 1) step = m_settings.profit_rate_gap;
      step = std::clamp(std::isfinite(step) ? step : 1.0, 1.0, 100.0);
      trade->option.ladder_step = step;
      if (count == 0 && firstCode) *firstCode = std::u16string(StockFieldText(trade->code));
      text += talvoro::FormatHoldingSettingsItem(*trade, *stock, autoFlags != 0, count == 0);
      ++count;
    }
  }
  if (narrowText) {
    *narrowText = nullptr;
    const std::string utf8 = U8(text);
    char* out = nullptr;
    const int n = utf8.empty() ? 0 : base64_encode_alloc(utf8.data(), static_cast<int>(utf8.size()), &out);
    if (out && n > 0) {
      *narrowText = out;
      if (length) *length = n;
    } else {
      std::free(out);
      if (length) *length = 0;
    }
  } else if (length) {
    *length = 0;
  }
  if (wideText) *wideText = text;
  return count;
}

int CStockView::UploadStatus(CURL* curl, int parts, int logout, int withConditions, int logAutoBuy, int autoFlags,
                             int onExit) {
  const int simulation = m_requests.m_bPriceSimulation;
  // 1. The automatic-buy log.
  if (logAutoBuy && !m_strAutoBuyLog.empty())
    WriteTradeLogForRecord(63, nullptr, u"자동매수종목.저장", m_strAutoBuyLog, u"", 0, simulation, 31975);
  // 2. The condition names.
  std::u16string conditionText;
  int conditionCount = 0;
  if (withConditions && m_pRealAddDlg) {
    std::u16string last;
    conditionText = talvoro::BuildConditionNamesText(ConditionNumberMap(), kConditionTextChars, &conditionCount, &last);
    if (conditionCount > 0) WriteTradeLogForRecord(62, nullptr, u"EQ.저장", last, u"", 0, simulation, 31989);
  }
  // 3. The holdings settings.
  int n = 0;
  std::string settings64;
  if (parts & 1) {
    std::u16string wide;
    char* narrow = nullptr;
    n = BuildHoldingsSettingsText(&wide, &narrow, nullptr, nullptr, autoFlags, nullptr);
    if (narrow) settings64 = narrow;
    std::free(narrow);
    WriteTradeLogForRecord(59, nullptr, u"설정저장-1", wide, u"", 0, simulation, 32000);
  }
  // 4. The interest stocks (logged; the server is told none of them).
  if (parts & 2) {
    std::u16string interest;
    int items = n;
    {
      CSingleLockGuard lock(this);
      for (const auto& entry : m_stocks.Interest()) {
        if (items >= kInterestItemsMax) break;
        Stock_s* stock = entry.first ? m_stocks.FindStock(entry.first, true, false) : nullptr;
        if (!stock) continue;
        interest += talvoro::FormatInterestSettingsItem(*stock, interest.empty());
        ++items;
      }
    }
    WriteTradeLogForRecord(59, nullptr, u"설정저장-2", interest, u"", 1, simulation, 32058);
  }
  // 5. The rest only while the view lives, or on its way out.
  if (!m_bRunning && !onExit) return 0;
  const double accountSum = m_stockOption.auto_upload_acc_money ? m_dDeposit + m_dHoldingsEvaluation : 0;
  int holdings = 0;
  {
    CSingleLockGuard lock(this);
    holdings = static_cast<int>(std::min<size_t>(m_stocks.HoldingCount(), INT32_MAX));
  }
  const std::string base = WebApiUrl(u"stock/favor_up");
  if (base.empty()) return 0;
  if (n > 0) {
    // 6. The form.
    CallHandle handle(curl);
    if (!handle.get()) return 0;
    curl_mime* form = curl_mime_init(handle.get());
    AddServerFormFields(form, "json");
    CURL_MIMEADD_TEXTA(form, "mac_addr", m_szMacAddress, FALSE);
    CURL_MIMEADD_UINT64(form, "macid", m_nMacId);
    CURL_MIMEADD_UINT64(form, "macid2", m_nMacId2);
    CURL_MIMEADD_INT(form, "tp", parts);
    CURL_MIMEADD_INT(form, "eq_sts", m_nConditionSearchState);
    CURL_MIMEADD_INT(form, "logout", logout);
    CURL_MIMEADD_INT(form, "on_exit", onExit);
    CURL_MIMEADD_INT(form, "pc_on", 1);
    CURL_MIMEADD_INT(form, "pc_time", m_nPcTime);
    CURL_MIMEADD_INT(form, "sellchk", 0);
    CURL_MIMEADD_INT(form, "buychk", m_pRealAddDlg ? m_pRealAddDlg->IsAutoBuyOn() : 0);
    CURL_MIMEADD_INT(form, "buy_on_cnt", m_nAutoBoughtToday);
    CURL_MIMEADD_TEXTA(form, "buy_ons", m_stockOption.buy_on_stocks, FALSE);
    CURL_MIMEADD_FLOAT(form, "acc_sum", accountSum);
    CURL_MIMEADD_INT(form, "item_cnt", holdings);
    CURL_MIMEADD_INT(form, "eq_cnt", conditionCount);
    CURL_MIMEADD_TEXTW(form, "eq_names", conditionText.c_str(), TRUE);
    CURL_MIMEADD_INT(form, "cnt", n);
    CURL_MIMEADD_TEXTA(form, "stock_infos", settings64.c_str(), FALSE);
    CURL_MIMEADD_TEXTA(form, "stock_infos_up", "1", FALSE);
    AddFoundItemFields(form);
    SetOptionText(&m_stockOption.stock_infos, settings64.data(), 1, 0);
    CURL_MIMEADD_INT(form, "favor_cnt", 0);
    std::string reply;
    int status = -1;
    if (!WebPostForm(handle.get(), base, form, kPostTimeoutMs, &reply, &status)) {
      if (m_bRunning) LogUploadFailure(u"설정 업로드 실패 (", status);
      return 0;
    }
    const long long err = talvoro::ReadReplyInt(reply, "err", -1);
    const long long idx = talvoro::ReadReplyInt(reply, "idx", 0);
    if (err == 0) m_bSettingsChanged = 0;
    if (idx > 0 && m_bRunning) {
      AppendLogText((parts & 1) ? u"★보유종목 설정값 서버 ★저장★" : u"*관심종목 설정값 서버 ★저장★", true);
      return n;
    }
    return 0;
  }
  if (logout == 1) {
    // 7. Nothing to store: the logout notice of the status.
    char sum[64];
    std::snprintf(sum, sizeof sum, "%f", accountSum);
    talvoro::CWebQuery q;
    q.Add("b2b", "stock");
    q.Add("rsp", "json");
    q.AddInt("op", 7);
    q.AddInt("logout", 1);
    q.AddInt("uidx", m_nServerUidx);
    q.AddInt("agc", m_nAgc);
    q.AddInt("gdp", m_pAppSetting ? m_pAppSetting->g_deployer_idx : 0);
    q.AddInt("deployer", m_pAppSetting ? m_pAppSetting->distributor_idx : 0);
    q.Add("tk", m_strServerToken);
    const std::string extra = talvoro::EscapeExtraQuery(U8(m_strBrokerIdQuery));
    if (!extra.empty()) q.AddRaw(extra);
    q.AddUInt("macid", m_nMacId);
    q.AddUInt("macid2", m_nMacId2);
    q.AddInt("cnt", 0);
    q.AddInt("eq_sts", m_nConditionSearchState);
    q.AddInt("buy_on_cnt", 0);
    q.Add("acc_sum", sum);
    q.AddInt("item_cnt", holdings);
    WebGet(curl, base + "?" + q.Text(), kGetTimeoutMs, kWebApiAgent, nullptr, nullptr);
  }
  return 0;
}

void CStockView::SendLogout(int status) {
  const std::string base = WebApiUrl(u"stock/logout");
  if (base.empty()) return;
  talvoro::CWebQuery q;
  q.Add("b2b", "stock");
  q.Add("rsp", "json");
  q.AddInt("op", 7);
  q.AddInt("sts", status);
  q.AddInt("uidx", m_nServerUidx);
  q.AddInt("agc", m_nAgc);
  q.AddInt("gdp", m_pAppSetting ? m_pAppSetting->g_deployer_idx : 0);
  q.AddInt("deployer", m_pAppSetting ? m_pAppSetting->distributor_idx : 0);
  q.Add("tk", m_strServerToken);
  const std::string extra = talvoro::EscapeExtraQuery(U8(m_strBrokerIdQuery));
  if (!extra.empty()) q.AddRaw(extra);
  q.AddUInt("macid", m_nMacId);
  q.AddUInt("macid2", m_nMacId2);
  CallHandle handle(nullptr);
  WebGet(handle.get(), base + "?" + q.Text(), kGetTimeoutMs, talvoro::kWebApiBrowserAgent, nullptr, nullptr);
}

int CStockView::UploadConditionNames(CURL* curl, const std::map<int, std::u16string>* conditionMap) {
  const std::map<int, std::u16string> own = conditionMap ? std::map<int, std::u16string>() : ConditionNumberMap();
  const std::map<int, std::u16string>& conditions = conditionMap ? *conditionMap : own;
  int count = 0;
  std::u16string last;
  const std::u16string text = talvoro::BuildConditionNamesText(conditions, kConditionTextChars, &count, &last);
  if (count > 0) WriteTradeLogForRecord(62, nullptr, u"EQ.저장", last, u"", 0, m_requests.m_bPriceSimulation, 31788);
  const std::string url = WebApiUrl(u"stock/user_eq_up");
  if (url.empty()) return count;
  CallHandle handle(curl);
  if (!handle.get()) return count;
  curl_mime* form = curl_mime_init(handle.get());
  AddServerFormFields(form, "json");
  CURL_MIMEADD_TEXTW(form, "eq_names", text.c_str(), TRUE);
  std::string reply;
  int status = -1;
  if (!WebPostForm(handle.get(), url, form, kPostTimeoutMs, &reply, &status))
    LogUploadFailure(u"조건식 업로드 실패 (", status);
  return count;
}

// ---- text messages
// ---------------------------------------------------------------------------------------------

int CStockView::SendSmsMessage(CURL* curl, const char* /*codes*/, LPCTSTR text, int cafe) {
  if (!text || !text[0]) return 0;
  const std::string url = WebApiUrl(u"sms/sms_send");
  if (url.empty()) return 0;
  CallHandle handle(curl);
  if (!handle.get()) return 0;
  std::u16string message(text);
  if (message.size() > talvoro::kSmsMessageChars) message.resize(talvoro::kSmsMessageChars);
  curl_mime* form = curl_mime_init(handle.get());
  AddServerFormFields(form, "json");
  CURL_MIMEADD_TEXTA(form, "to", m_strMobile.c_str(), FALSE);
  CURL_MIMEADD_INT(form, "tox", m_nServerUidx);
  CURL_MIMEADD_INT(form, "cafe", cafe);
  CURL_MIMEADD_TEXTW(form, "msg", message.c_str(), TRUE);
  std::string reply;
  int status = -1;
  if (!WebPostForm(handle.get(), url, form, kPostTimeoutMs, &reply, &status))
    LogUploadFailure(u"문자 전송 실패 (", status);
  if (reply.empty()) return 0;
  m_nSmsError = static_cast<int>(talvoro::ReadReplyInt(reply, "err", -1));
  const long long remain = talvoro::ReadReplyInt(reply, "sms_remain", 0);
  m_nSmsRemain = remain < INT32_MIN ? INT32_MIN : remain > INT32_MAX ? INT32_MAX : static_cast<int>(remain);
  ShowSmsBalance();
  return 1;
}

void CStockView::ShowSmsBalance() {
  char label[160];
  if (!m_strMobile.empty())
    std::snprintf(label, sizeof label, "※SMS:%d건 @T:%s", m_nSmsRemain, m_strMobile.c_str());
  else
    std::snprintf(label, sizeof label, "※SMS:%d건 *전화없음*(가입필요)", m_nSmsRemain);
  m_strSmsStatus = W(label);
  if (m_pOrderDlg) m_pOrderDlg->SetSmsStatus(m_strSmsStatus);
}

int CStockView::SendHoldingsSms(CURL* curl, int ascending) {
  if (m_strMobile.empty()) return 0;
  std::vector<talvoro::sms_holding_line_s> lines;
  {
    CSingleLockGuard lock(this);
    std::vector<StockTrade_s*> copy(m_stocks.Holdings().begin(), m_stocks.Holdings().end());
    std::stable_sort(copy.begin(), copy.end(), [ascending](const StockTrade_s* a, const StockTrade_s* b) {
      return ascending ? a->profit_rate < b->profit_rate : a->profit_rate > b->profit_rate;
    });
    for (StockTrade_s* trade : copy) {
      if (!trade) continue;
      Stock_s* stock = trade->stock ? trade->stock : m_stocks.FindStock(trade->code, true, false);
      if (!stock) continue;
      lines.push_back({std::u16string(StockFieldText(trade->code)), stock->name ? stock->name : u"", stock->price,
                       stock->rate, trade->profit_rate});
    }
  }
  std::u16string codes;
  const std::u16string message = talvoro::BuildSmsMessage(lines, talvoro::kSmsMessageChars, &codes);
  if (message.empty()) return 0;
  return SendSmsMessage(curl, U8(codes).c_str(), message.c_str(), 0);
}

int CStockView::SendAlertListSms(CURL* curl) {
  std::vector<talvoro::sms_holding_line_s> lines;
  size_t entries = 0;
  {
    CSingleLockGuard lock(this);
    StockTradeQueue& alerts = m_stocks.NotifyQueue();
    entries = alerts.size();
    if (entries == 0) return 0;
    for (const auto& item : alerts) {
      StockTrade_s* trade = item.first;
      if (!trade) continue;
      Stock_s* stock = trade->stock ? trade->stock : m_stocks.FindStock(trade->code, true, false);
      if (!stock) continue;
      lines.push_back({std::u16string(StockFieldText(trade->code)), stock->name ? stock->name : u"", stock->price,
                       stock->rate, trade->profit_rate});
    }
    alerts.clear();
  }
  std::u16string codes;
  const std::u16string message = talvoro::BuildSmsMessage(lines, talvoro::kSmsMessageChars, &codes);
  if (!m_strMobile.empty() && !message.empty()) SendSmsMessage(curl, U8(codes).c_str(), message.c_str(), 0);
  return static_cast<int>(std::min<size_t>(entries, INT32_MAX));
}

int CStockView::OnWebWindowNotice(void* view, int code) {
  auto* self = static_cast<CStockView*>(view);
  if (self && code == 15) self->CheckUserIdentity(self->m_nAgc, 1, 1);
  return 0;
}
