// The stock view's stock collections over the stock data library's records.
#include "stock_view_stocks.h"

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "varnock/stock_records.h"

struct CStockCollections::Impl {
  StockMap main;         // owns the records
  StockMap second;       // shares the main map's records
  StockMap monitored;    // shares them
  StockInterestMap interest;
  StockTradeVector holdings;
  StockTradeQueue sell_queue;
  StockTradeQueue notify_queue;
  TradeOptMap trade_options;
};

CStockCollections::CStockCollections() : impl_(new Impl) {}

CStockCollections::~CStockCollections() {
  ReleaseAll(true);
  for (auto& [option, line] : impl_->trade_options) std::free(option);
  impl_->trade_options.clear();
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
