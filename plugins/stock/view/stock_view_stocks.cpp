// The stock view's stock collections over the stock data library's records.
#include "stock_view_stocks.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "str_base64.h"
#include "str_search.h"
#include "varnock/stock_records.h"

namespace {

const char16_t* SkipMarketLetter(const char16_t* code) {
  return (code && (code[0] == u'A' || code[0] == u'B')) ? code + 1 : code;
}

bool Empty(const char16_t* code) { return !code || !code[0]; }

char16_t FoldAscii(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c; }

std::u16string FoldedText(const char16_t* text) {
  std::u16string out;
  if (text)
    for (; *text; ++text) out += FoldAscii(*text);
  return out;
}

std::u16string Widen(const char* ascii) {
  std::u16string out;
  for (; *ascii; ++ascii) out += static_cast<char16_t>(static_cast<unsigned char>(*ascii));
  return out;
}

std::u16string Number(double value) {
  char buf[400];  // the widest "%.1f" of a double
  std::snprintf(buf, sizeof buf, "%.1f", value);
  return Widen(buf);
}

std::u16string Number(int value) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%d", value);
  return Widen(buf);
}

// The parsed numbers of a downloaded settings field, held in range: the
// text comes from the server.
int32_t ParseInt(const std::string& field) {
  const char* begin = field.c_str();
  char* end = nullptr;
  const long long v = std::strtoll(begin, &end, 10);
  if (end == begin) return 0;
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return 0;
  return static_cast<int32_t>(v);
}

double ParseDouble(const std::string& field) {
  const char* begin = field.c_str();
  char* end = nullptr;
  const double v = std::strtod(begin, &end);
  if (end == begin || !std::isfinite(v)) return 0;
  return v;
}

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t from = 0;
  while (from <= text.size()) {
    size_t at = text.find(separator, from);
    if (at == std::string::npos) at = text.size();
    parts.push_back(text.substr(from, at - from));
    from = at + 1;
  }
  return parts;
}

}  // namespace

struct CStockCollections::Impl {
  StockMap main;       // owns the records
  StockMap second;     // shares the main map's records
  StockMap monitored;  // shares them
  StockInterestMap interest;
  StockTradeVector holdings;
  StockTradeQueue sell_queue;
  StockTradeQueue notify_queue;
  TradeOptMap trade_options;
};

CStockCollections::CStockCollections() : impl_(new Impl) {}

char16_t* CStockCollections::CopyKey(const char16_t* code) {
  if (!code) return nullptr;
  const size_t n = std::char_traits<char16_t>::length(code);
  auto* key = static_cast<char16_t*>(std::calloc(n + 1, sizeof(char16_t)));
  if (key) std::char_traits<char16_t>::copy(key, code, n);
  return key;
}

CStockCollections::~CStockCollections() {
  ReleaseAll(true);
  delete impl_;
}

Stock_s* CStockCollections::AddStock(const char16_t* code) {
  if (!code || !code[0]) return nullptr;
  if (Stock_s* found = FindStock(code)) return found;
  auto* stock = static_cast<Stock_s*>(std::calloc(1, sizeof(Stock_s)));
  if (!stock) return nullptr;
  size_t n = 0;
  while (code[n] && n < 20) {
    stock->code[n] = code[n];
    ++n;
  }
  auto* key = static_cast<char16_t*>(std::calloc(n + 1, sizeof(char16_t)));
  if (!key) {
    std::free(stock);
    return nullptr;
  }
  std::char_traits<char16_t>::copy(key, stock->code, n);
  impl_->main.emplace(key, stock);
  return stock;
}

Stock_s* CStockCollections::FindStock(const char16_t* code) const { return FindStock(code, true, false); }

Stock_s* CStockCollections::FindStock(const char16_t* code, bool strip, bool alsoSecond) const {
  if (!code) return nullptr;
  if (strip && (code[0] == u'A' || code[0] == u'B')) ++code;
  auto it = impl_->main.find(code);
  if (it != impl_->main.end()) return it->second;
  if (!alsoSecond) return nullptr;
  it = impl_->second.find(code);
  return it == impl_->second.end() ? nullptr : it->second;
}

size_t CStockCollections::StockCount() const { return impl_->main.size(); }
size_t CStockCollections::HoldingCount() const { return impl_->holdings.size(); }

void CStockCollections::ForEachStock(const std::function<void(Stock_s*)>& fn) const {
  for (auto& [code, stock] : impl_->main) fn(stock);
}

void CStockCollections::ApplyRate(Stock_s* stock, double rate, double eventPrice) {
  if (!stock) return;
  if (stock->base_price <= 0) stock->base_price = eventPrice;
  stock->rate = rate;
  stock->price = (rate / 100 + 1) * stock->base_price;
  stock->change = stock->price - stock->base_price;
}

double CStockCollections::Rate(const Stock_s* stock) { return stock ? stock->rate : 0; }
double CStockCollections::Price(const Stock_s* stock) { return stock ? stock->price : 0; }
double CStockCollections::BasePrice(const Stock_s* stock) { return stock ? stock->base_price : 0; }
double CStockCollections::Change(const Stock_s* stock) { return stock ? stock->change : 0; }
void CStockCollections::SetBasePrice(Stock_s* stock, double price) {
  if (stock) stock->base_price = price;
}

void CStockCollections::ReleaseSecond() { GfxStockDataListFree2(&impl_->second, 0, 0); }

void CStockCollections::ReleaseAll(bool withStockMaps) {
  GfxStockDataListFree2(&impl_->monitored, 0, 0);
  for (auto& [key, value] : impl_->interest) std::free(key);
  impl_->interest.clear();
  impl_->sell_queue.clear();
  impl_->notify_queue.clear();
  // The options refer to the entries and belong to the logged-in user: they
  // go with the holdings.
  for (auto& [option, line] : impl_->trade_options) std::free(option);
  impl_->trade_options.clear();
  GfxStockTradeDataListFree(&impl_->holdings, 0);
  if (withStockMaps) {
    GfxStockDataListFree2(&impl_->second, 0, 0);
    GfxStockDataListFree2(&impl_->main, 1, 0);
  }
}

StockMap& CStockCollections::Main() { return impl_->main; }
StockMap& CStockCollections::Second() { return impl_->second; }
StockMap& CStockCollections::Monitored() { return impl_->monitored; }
StockInterestMap& CStockCollections::Interest() { return impl_->interest; }
StockTradeVector& CStockCollections::Holdings() { return impl_->holdings; }
StockTradeQueue& CStockCollections::SellQueue() { return impl_->sell_queue; }
StockTradeQueue& CStockCollections::NotifyQueue() { return impl_->notify_queue; }
TradeOptMap& CStockCollections::TradeOptions() { return impl_->trade_options; }

Stock_s* CStockCollections::SearchStockByName(const char16_t* pattern, char market) const {
  if (Empty(pattern)) return nullptr;
  const std::u16string wanted = FoldedText(pattern);
  Stock_s* lastExact = nullptr;
  Stock_s* lastPartialInMarket = nullptr;
  Stock_s* otherPartial = nullptr;
  for (const auto& [key, stock] : impl_->main) {
    if (!stock || !stock->name) continue;
    const std::u16string name = FoldedText(stock->name);
    if (name == wanted) {
      if (stock->market == market) return stock;
      lastExact = stock;
    } else if (name.find(wanted) != std::u16string::npos) {
      if (stock->market == market)
        lastPartialInMarket = stock;
      else if (!otherPartial ||
               static_cast<unsigned char>(stock->market) < static_cast<unsigned char>(otherPartial->market))
        otherPartial = stock;
    }
  }
  if (lastExact) return lastExact;
  if (lastPartialInMarket) return lastPartialInMarket;
  return otherPartial;
}

// ---- the monitored set

Stock_s* CStockCollections::FindMonitored(const char16_t* code) const {
  code = SkipMarketLetter(code);
  if (Empty(code)) return nullptr;
  auto it = impl_->monitored.find(code);
  return it == impl_->monitored.end() ? nullptr : it->second;
}

bool CStockCollections::InsertMonitored(Stock_s* stock) {
  if (!stock || !stock->code[0]) return false;
  if (impl_->monitored.find(stock->code) != impl_->monitored.end()) return false;
  char16_t* key = CopyKey(stock->code);
  if (!key) return false;
  impl_->monitored.emplace(key, stock);
  return true;
}

bool CStockCollections::EraseMonitored(const char16_t* code) {
  code = SkipMarketLetter(code);
  if (Empty(code)) return false;
  auto it = impl_->monitored.find(code);
  if (it == impl_->monitored.end()) return false;
  char16_t* key = it->first;
  impl_->monitored.erase(it);
  std::free(key);
  return true;
}

void CStockCollections::ClearMonitored() { GfxStockDataListFree2(&impl_->monitored, 0, -1); }

void CStockCollections::ClearMonitoredSet(bool furtherLists) {
  ClearMonitored();
  m_strRealTimeList.clear();
  m_nRealTimeListLength = 0;
  m_nRealTimeSendPos = 0;
  m_strMonitoredSettings.clear();
  m_strMonitoredSettingsBase64.clear();
  if (furtherLists) {
    m_strExpertCodeList.clear();
    m_strExtraCodeList.clear();
  }
}

std::u16string CStockCollections::MonitoredCodeList(char16_t separator, int* count) const {
  std::u16string list;
  int n = 0;
  for (const auto& [key, stock] : impl_->monitored) {
    if (!key || !key[0]) continue;
    const size_t len = std::char_traits<char16_t>::length(key);
    // Whole codes only: a cut code would register another stock.
    if (list.size() + len + 1 > kRealTimeListChars) break;
    list.append(key, len);
    list += separator;
    ++n;
  }
  if (count) *count = n;
  return list;
}

std::u16string CStockCollections::MonitoredSettingsEntry(const Stock_s* stock) {
  if (!stock) return {};
  const StockMonitor_s& m = stock->monitor;
  std::u16string name;
  // The name is not read back, but a separator in it would split the entry.
  if (stock->name)
    for (const char16_t* c = stock->name; *c; ++c) name += (*c == u':' || *c == u';') ? u' ' : *c;
  std::u16string e(stock->code);
  e += u':' + name;
  e += u':' + Number(static_cast<int>(m.monitor_type));
  e += u':' + Number(static_cast<int>(m.setting1));
  e += u':' + Number(static_cast<int>(m.setting2));
  for (double v :
       {m.buy1_low, m.buy1_high, m.buy1_third, m.buy1_qty, m.buy2_low, m.buy2_high, m.buy2_third, m.buy2_qty})
    e += u':' + Number(v);
  e += u':' + Number(static_cast<int>(m.monitor_value));
  e += u';';
  return e;
}

std::u16string CStockCollections::MonitoredSettingsText() const {
  std::u16string text;
  for (const auto& [key, stock] : impl_->monitored) {
    const std::u16string entry = MonitoredSettingsEntry(stock);
    // Whole entries only, so that the text always reads back.
    if (text.size() + entry.size() > kMonitoredSettingsChars) break;
    text += entry;
  }
  return text;
}

std::string CStockCollections::SettingsBase64(const std::u16string& text) {
  if (text.empty()) return {};
  const std::string utf8 = platform::WideToUtf8(text);
  char* out = nullptr;
  base64_encode_alloc(utf8.data(), static_cast<int>(utf8.size()), &out);
  std::string encoded = out ? out : "";
  std::free(out);
  return encoded;
}

bool CStockCollections::ParseMonitoredSettings(const char* base64, std::vector<stock_monitor_entry_s>* entries) {
  if (entries) entries->clear();
  if (!base64 || !base64[0]) return false;
  char* bytes = nullptr;
  int count = 0;
  if (!base64_decode_alloc(base64, 0, &bytes, &count) || !bytes) return false;
  const std::string text(bytes, static_cast<size_t>(count));
  std::free(bytes);
  for (const std::string& entry : Split(text, ';')) {
    // An entry longer than the reader's buffer is dropped whole rather than
    // read in part.
    if (entry.empty() || entry.size() > kMonitoredEntryBytes) continue;
    const std::vector<std::string> fields = Split(entry, ':');
    stock_monitor_entry_s e;
    StockMonitor_s& m = e.block;
    for (size_t i = 0; i < fields.size() && i < 13; ++i) {
      const std::string& f = fields[i];
      if (f.size() >= kMonitoredFieldSkip) continue;
      switch (i) {
        case 0: {
          std::u16string code = platform::Utf8ToWide(f);
          if (code.size() > 20) code.resize(20);
          e.code = code;
          break;
        }
        case 1:
          break;  // the name
        case 2: {
          const int32_t type = ParseInt(f);
          m.monitor_type = (type >= 0 && type <= 255) ? static_cast<uint8_t>(type) : 0;
          break;
        }
        case 3:
          m.setting1 = ParseInt(f);
          break;
        case 4:
          m.setting2 = ParseInt(f);
          break;
        case 5:
          m.buy1_low = ParseDouble(f);
          break;
        case 6:
          m.buy1_high = ParseDouble(f);
          break;
        case 7:
          m.buy1_third = ParseDouble(f);
          break;
        case 8:
          m.buy1_qty = ParseDouble(f);
          break;
        case 9:
          m.buy2_low = ParseDouble(f);
          break;
        case 10:
          m.buy2_high = ParseDouble(f);
          break;
        case 11:
          m.buy2_third = ParseDouble(f);
          break;
        case 12:
          m.buy2_qty = ParseDouble(f);
          break;
      }
    }
    if (e.code.empty()) continue;
    if (entries) entries->push_back(e);
  }
  return true;
}

void CStockCollections::SetDefaultBuyRange(Stock_s* stock, double perOrderAmount) {
  if (!stock) return;
  StockMonitor_s& m = stock->monitor;
  if (stock->price > 0) {
    m.buy1_high = stock->price * 0.95;
    m.buy1_low = stock->price * 0.9;
    if (m.buy1_qty <= 0) m.buy1_qty = perOrderAmount / (stock->price * 0.95);
  } else {
    m.buy1_low = 0;
    m.buy1_high = 0;
  }
}

int CStockCollections::MonitoredSummary(std::u16string* text) const {
  const int count = static_cast<int>(impl_->monitored.size());
  if (text && count > 0) {
    const auto& [key, stock] = *impl_->monitored.begin();
    std::u16string t(key ? key : u"");
    t += u'(';
    if (stock && stock->name) t += stock->name;
    t += u")외 총 " + Number(count) + u"개";
    *text = t;
  }
  return count;
}

// ---- the interest set

bool CStockCollections::InsertInterest(const char16_t* code, int32_t value) {
  if (Empty(code) || impl_->interest.find(code) != impl_->interest.end()) return false;
  char16_t* key = CopyKey(code);
  if (!key) return false;
  impl_->interest.emplace(key, value);
  return true;
}

bool CStockCollections::EraseInterest(const char16_t* code) {
  if (Empty(code)) return false;
  auto it = impl_->interest.find(code);
  if (it == impl_->interest.end()) return false;
  char16_t* key = it->first;
  impl_->interest.erase(it);
  std::free(key);
  return true;
}

int CStockCollections::FindInterest(const char16_t* code) const {
  if (Empty(code)) return -1;
  auto it = impl_->interest.find(code);
  return it == impl_->interest.end() ? -1 : it->second;
}

// ---- holdings, queues, trade options

StockTrade_s* CStockCollections::FindHolding(const char16_t* code, int kind, uint32_t loanDate) const {
  code = SkipMarketLetter(code);
  if (Empty(code)) return nullptr;
  for (StockTrade_s* entry : impl_->holdings) {
    if (!entry || cmp_str::compare(entry->code, code) != 0) continue;
    if (kind == -1 || (entry->kind == kind && entry->loan_date == loanDate)) return entry;
  }
  return nullptr;
}

bool CStockCollections::IsHeld(const Stock_s* stock) const {
  if (!stock || !stock->code[0]) return false;
  for (const StockTrade_s* entry : impl_->holdings)
    if (entry && entry->auto_sell && cmp_str::compare(entry->code, stock->code) == 0) return true;
  return false;
}

StockTrade_s* CStockCollections::FindQueued(const StockTradeQueue& queue, int kind, int side, const char16_t* code,
                                            uint32_t loanDate) {
  if (Empty(code) || queue.empty()) return nullptr;
  // The queue's order reads these four fields of a zeroed line.
  auto key = std::make_unique<StockTrade_s>();
  std::memset(key.get(), 0, sizeof(StockTrade_s));
  key->kind = static_cast<uint8_t>(kind);
  key->sub_kind = static_cast<uint8_t>(side);
  key->loan_date = loanDate;
  StockSetText(key->code, code);
  auto it = queue.find(key.get());
  return it == queue.end() ? nullptr : it->first;
}

trade_opt_s* CStockCollections::FindTradeOption(const char16_t* code, int32_t kind, uint32_t loanDate,
                                                uint8_t side) const {
  code = SkipMarketLetter(code);
  if (Empty(code) || impl_->trade_options.empty()) return nullptr;
  trade_opt_s key{};
  key.kind = kind;
  key.loan_date = loanDate;
  key.side = side;
  StockSetText(key.code, code);
  auto it = impl_->trade_options.find(&key);
  return it == impl_->trade_options.end() ? nullptr : it->first;
}

// ---- code lists

bool CStockCollections::ListHasCode(const std::u16string& list, const char16_t* code, char16_t separator) {
  if (Empty(code)) return false;
  const std::u16string_view wanted(code);
  size_t from = 0;
  while (from <= list.size()) {
    size_t at = list.find(separator, from);
    if (at == std::u16string::npos) at = list.size();
    if (std::u16string_view(list).substr(from, at - from) == wanted) return true;
    from = at + 1;
  }
  return false;
}

bool CStockCollections::AppendCode(std::u16string& list, const char16_t* code, char16_t separator, bool checkPresent) {
  if (Empty(code)) return false;
  if (list.empty()) {
    list = code;
    return true;
  }
  if (checkPresent && ListHasCode(list, code, separator)) return false;
  // A list built with a separator after every code keeps that form, so no
  // empty code appears between two separators.
  if (list.back() == separator) {
    list += code;
    list += separator;
  } else {
    list += separator;
    list += code;
  }
  return true;
}

namespace {

const char16_t* KeyText(const char16_t* key) { return key; }
const char16_t* KeyText(const std::u16string& key) { return key.c_str(); }

template <typename Map>
int AppendCodesOf(const Map& map, std::u16string& text, char16_t separator, bool onlyFlagged) {
  int added = 0;
  for (const auto& [key, stock] : map) {
    if (added >= kMapCodesMax) break;
    const char16_t* code = KeyText(key);
    if (Empty(code)) continue;
    if (onlyFlagged && (!stock || stock->list_kind != 1)) continue;
    if (!text.empty() && StrFindCodeW(text.c_str(), code, nullptr)) continue;
    if (!text.empty()) text += separator;
    text += code;
    ++added;
  }
  return added;
}

}  // namespace

int CStockCollections::AppendMapCodes(const StockMap& map, std::u16string& text, char16_t separator, bool onlyFlagged) {
  return AppendCodesOf(map, text, separator, onlyFlagged);
}

int CStockCollections::AppendMapCodes(const std::map<std::u16string, Stock_s*>& map, std::u16string& text,
                                      char16_t separator, bool onlyFlagged) {
  return AppendCodesOf(map, text, separator, onlyFlagged);
}
