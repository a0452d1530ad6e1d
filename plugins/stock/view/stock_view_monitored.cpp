// The stock view's monitored stocks, interest stocks, code lists and lookups:
// the view side of CStockCollections (stock_view_stocks.h), which holds the
// collections and their window-free rules. The view adds what touches its
// other parts: the command queue, the broker requests, the condition-search
// dialog, the grid rows and the modified flag.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "records/stock_list_records.h"
#include "stock_view.h"
#include "varnock/stock_records.h"

namespace {

// Commands of the queue that this part asks for.
constexpr int32_t kCmdMultiPrices = 7700;
constexpr int32_t kCmdRegisterPriceList = 7724;
constexpr int32_t kCmdReRegister = 7725;

constexpr char16_t kRealTimeSeparator = u';';

const char16_t* SkipMarketLetter(const char16_t* code) {
  return (code && (code[0] == u'A' || code[0] == u'B')) ? code + 1 : code;
}

bool Empty(const char16_t* code) { return !code || !code[0]; }

}  // namespace

// ---- queue ------------------------------------------------------------------------------------------------

void CStockView::QueueCommandOnce(int32_t id) {
  CSingleLockGuard lock(this);
  if (std::find(m_arCmdQueue.begin(), m_arCmdQueue.end(), id) != m_arCmdQueue.end()) return;
  PushCommand(id);
}

// ---- lookups ----------------------------------------------------------------------------------------------

Stock_s* CStockView::FindStock(const char16_t* code, int strip, int alsoSecond) {
  if (Empty(code)) return nullptr;
  return m_stocks.FindStock(code, strip != 0, alsoSecond != 0);
}

Stock_s* CStockView::SearchStockByName(const char16_t* pattern, char market) {
  return m_stocks.SearchStockByName(pattern, market);
}

StockTrade_s* CStockView::FindHoldingEntry(const char16_t* code, int kind, uint32_t loanDate) {
  return m_stocks.FindHolding(code, kind, loanDate);
}

bool CStockView::IsHeldStock(const Stock_s* stock) { return m_stocks.IsHeld(stock); }

StockTrade_s* CStockView::FindQueuedEntry(int kind, int side, const char16_t* code, uint32_t loanDate) {
  return FindQueuedEntry(&m_stocks.SellQueue(), kind, side, code, loanDate);
}

StockTrade_s* CStockView::FindQueuedEntry(const StockTradeQueue* queue, int kind, int side, const char16_t* code,
                                          uint32_t loanDate) {
  if (!queue) return nullptr;
  return CStockCollections::FindQueued(*queue, kind, side, code, loanDate);
}

trade_opt_s* CStockView::FindTradeOption(const char16_t* code, int32_t kind, uint32_t loanDate, uint8_t side) {
  return m_stocks.FindTradeOption(code, kind, loanDate, side);
}

// ---- the monitored set ------------------------------------------------------------------------------------

Stock_s* CStockView::FindMyStock(const char16_t* code, int remove, int notify, int rebuild) {
  code = SkipMarketLetter(code);
  if (Empty(code)) return nullptr;
  Stock_s* stock = m_stocks.FindMonitored(code);
  if (!remove) return stock;
  if (!stock) return nullptr;
  const std::u16string key(stock->code);
  stock->watch_row = nullptr;
  stock->watch_row2 = nullptr;
  m_stocks.EraseMonitored(key.c_str());
  if (rebuild) RebuildRealTimeCodeList(0, kRealTimeSeparator);
  m_stocks.m_nRegistrationChanged = 2;
  if (notify) OnWatchStockRemoved(key.c_str());
  return nullptr;
}

int CStockView::AddMyStock(Stock_s* stock, int type, int monitorType, int a, int b, int notify, int rebuild) {
  if (!stock) return 0;
  stock->monitor.monitor_type = static_cast<uint8_t>(monitorType);
  if (type != 1) return 0;
  if (m_stocks.FindMonitored(stock->code)) return 2;
  CStockCollections::SetDefaultBuyRange(stock, m_settings.split_order_won);
  if (!m_stocks.InsertMonitored(stock)) return 0;
  m_stocks.m_nMonitoredChanged = 2;
  if (rebuild) RebuildRealTimeCodeList(0, kRealTimeSeparator);
  if (CStockCollections::AppendCode(m_stocks.m_strRealTimeList, stock->code, kRealTimeSeparator, true)) {
    m_stocks.m_nRealTimeSendPos = 0;
    m_stocks.m_nRealTimeListLength = static_cast<int32_t>(m_stocks.m_strRealTimeList.size());
  }
  if (notify) OnWatchStockAdded(stock, a, b);
  return 1;
}

Stock_s* CStockView::AddMyStockWithSettings(const char16_t* code, const StockMonitor_s* block, int a, int b,
                                            int notify) {
  if (Empty(code)) return nullptr;
  if (Stock_s* stock = m_stocks.FindMonitored(code)) {
    if (block) stock->monitor = *block;
    return stock;
  }
  Stock_s* stock = FindStock(code, 1, 0);
  if (!stock) return nullptr;
  if (block) stock->monitor = *block;
  if (!m_stocks.InsertMonitored(stock)) return nullptr;
  m_stocks.m_nMonitoredChanged = 2;
  CStockCollections::AppendCode(m_stocks.m_strRealTimeList, stock->code, kRealTimeSeparator, true);
  m_stocks.m_nRealTimeListLength = static_cast<int32_t>(m_stocks.m_strRealTimeList.size());
  m_stocks.m_nRegistrationChanged = 2;
  QueueCommandOnce(kCmdReRegister);
  if (notify) OnWatchStockAdded(stock, a, b);
  return stock;
}

Stock_s* CStockView::SetMyStockByCode(const char16_t* code, int type, int monitorType, int a, int b, int notify,
                                      int rebuild) {
  Stock_s* stock = FindStock(code, 1, 0);
  if (!stock) return nullptr;
  if (type != 0) {
    AddMyStock(stock, type, monitorType, a, b, notify, rebuild);
    return stock;
  }
  return FindMyStock(stock->code, 1, 0, 0);
}

int CStockView::LoadMyStocksFromText(const char* text, int clearFirst, int a, int notify) {
  if (clearFirst) {
    m_stocks.ClearMonitored();
    m_stocks.m_strRealTimeList.clear();
    m_stocks.m_nRealTimeListLength = 0;
    m_stocks.m_strMonitoredSettings.clear();
    m_stocks.m_strMonitoredSettingsBase64.clear();
    m_stocks.m_nRealTimeSendPos = 0;
  }
  std::vector<stock_monitor_entry_s> entries;
  if (!CStockCollections::ParseMonitoredSettings(text, &entries)) return 0;
  int added = 0;
  int index = 0;
  for (const stock_monitor_entry_s& entry : entries) {
    CStockCollections::AppendCode(m_stocks.m_strRealTimeList, entry.code.c_str(), kRealTimeSeparator, true);
    m_stocks.m_nRealTimeListLength = static_cast<int32_t>(m_stocks.m_strRealTimeList.size());
    if (AddMyStockWithSettings(entry.code.c_str(), &entry.block, a, index, 0)) ++added;
    ++index;
  }
  if (notify && added > 0) OnWatchListChanged();
  return added;
}

void CStockView::RebuildRealTimeCodeList(int /*position*/, char16_t separator) {
  const std::u16string list = m_stocks.MonitoredCodeList(separator);
  m_stocks.m_strMonitoredSettings = m_stocks.MonitoredSettingsText();
  if (list != m_stocks.m_strRealTimeList) {
    m_stocks.m_nRegistrationChanged = 2;
    m_stocks.m_nRealTimeSendPos = 0;
    m_bSettingsChanged = 1;
    QueueCommandOnce(kCmdReRegister);
  }
  m_stocks.m_strRealTimeList = list;
  m_stocks.m_nRealTimeListLength = static_cast<int32_t>(list.size());
  m_stocks.m_strMonitoredSettingsBase64 = CStockCollections::SettingsBase64(m_stocks.m_strMonitoredSettings);
}

void CStockView::RefreshRealRegList(int queue) {
  RebuildRealTimeCodeList(0, kRealTimeSeparator);
  if (queue) QueueCommandOnce(kCmdReRegister);
  OnWatchListChanged();
}

bool CStockView::IsRealTimeListChanged(char16_t separator) {
  return m_stocks.MonitoredCodeList(separator) != m_stocks.m_strRealTimeList;
}

int CStockView::GetMyStockSummary(std::u16string* buffer) { return m_stocks.MonitoredSummary(buffer); }

// ---- code lists -------------------------------------------------------------------------------------------

void CStockView::AppendCodeToList(std::u16string* list, const char16_t* code, char16_t separator, int checkPresent,
                                  int requestInfo) {
  if (!list || Empty(code)) return;
  CStockCollections::AppendCode(*list, code, separator, checkPresent != 0);
  if (requestInfo) m_requests.RequestStockInfo(code, FindStock(code, 1, 0), STOCK_SCREEN_STOCK_INFO);
}

void CStockView::AppendCodeToFurtherList(int which, const char16_t* code, char16_t separator) {
  AppendCodeToList(which == 0 ? &m_stocks.m_strExpertCodeList : &m_stocks.m_strExtraCodeList, code, separator, 0, 0);
}

int CStockView::AppendMapCodesToText(const StockMap* map, std::u16string* text, char16_t separator, int onlyFlagged) {
  if (!map || !text) return 0;
  return CStockCollections::AppendMapCodes(*map, *text, separator, onlyFlagged != 0);
}

int CStockView::AddPriceRequestCode(const char16_t* code, int add, int queue) {
  if (Empty(code)) return 0;
  std::u16string& list = m_requests.m_strPriceList;
  if (CStockCollections::ListHasCode(list, code, u';')) return 1;
  if (!add) return 0;
  const bool wasEmpty = list.empty();
  std::u16string next = list;
  CStockCollections::AppendCode(next, code, u';', false);
  // The list has the width of the broker's request field; a code that does
  // not fit is not in it.
  if (next.size() > STOCK_PRICE_LIST_CHARS) return 0;
  list = next;
  m_requests.m_nPriceListCount = wasEmpty ? 1 : m_requests.m_nPriceListCount + 1;
  if (queue) QueueCommandOnce(kCmdRegisterPriceList);
  return 1;
}

void CStockView::RequestMultiPrices() { QueueCommandOnce(kCmdMultiPrices); }

// ---- the interest set -------------------------------------------------------------------------------------

int CStockView::SetInterestStock(const char16_t* code, int on, Stock_s* stock, int32_t value) {
  if (Empty(code)) return 0;
  void* row = nullptr;
  if (stock) {
    row = stock->grid_row;
  } else if (Stock_s* found = m_stocks.FindStock(code, false, false)) {
    found->interest_flag = static_cast<uint8_t>(on ? 1 : 0);
    row = found->grid_row;
  }
  if (row) static_cast<CStockRecord*>(row)->SetCheckValue(talvoro::kStockCellWatch, on ? 1 : 0);
  if (on)
    m_stocks.InsertInterest(code, value);
  else
    m_stocks.EraseInterest(code);
  m_bSettingsChanged = 1;
  return 0;
}

int CStockView::FindInterestStock(const char16_t* code) { return m_stocks.FindInterest(code); }

// ---- the condition-search dialog --------------------------------------------------------------------------

void CStockView::OnWatchStockAdded(Stock_s* /*stock*/, int /*a*/, int /*b*/) {}
void CStockView::OnWatchStockRemoved(const char16_t* /*code*/) {}
void CStockView::OnWatchListChanged() {}

// ---- holdings from a balance reply ------------------------------------------------------------------------

StockTrade_s* CStockView::AddHoldingFromBalance(StockTrade_s** out, const stock_balance_line_s& line) {
  if (out) *out = nullptr;
  return nullptr;
}

talvoro::TradeRulesContext& CStockView::TradeRules() {
  m_tradeRules.options = &m_stockOption;
  m_tradeRules.view = &m_settings;
  m_tradeRules.set = &m_stocks.TradeOptions();
  m_tradeRules.balance_requests = m_requests.m_nBalanceRequestCount;
  m_tradeRules.logged_in = IsUserLoggedIn();
  return m_tradeRules;
}
