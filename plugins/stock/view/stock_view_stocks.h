#pragma once
// The stock view's stock collections (the records of the stock data
// library), kept apart from the window code: the records' header and the
// framework's list headers both define the key order and group record names,
// so only this unit sees the records' layout.
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include <varnock/stock_keys.h>

struct Stock_s;
struct StockTrade_s;
struct trade_opt_s;
struct cmp_trade_opt_str;

class CStockCollections {
 public:
  CStockCollections();
  ~CStockCollections();
  CStockCollections(const CStockCollections&) = delete;
  CStockCollections& operator=(const CStockCollections&) = delete;

  // A new zero-filled stock of `code` (at most 20 units) in the main map, or
  // the one already there.
  Stock_s* AddStock(const char16_t* code);
  // The stock of the main map with `code`, a leading 'A' or 'B' ignored; null when none.
  Stock_s* FindStock(const char16_t* code) const;
  size_t StockCount() const;
  size_t HoldingCount() const;
  // A rate event for one stock: rate, price = (rate / 100 + 1) x base price
  // and the change; a base price of 0 or less first takes `eventPrice`.
  static void ApplyRate(Stock_s* stock, double rate, double eventPrice);
  static double Rate(const Stock_s* stock);
  static double Price(const Stock_s* stock);
  static double BasePrice(const Stock_s* stock);
  static double Change(const Stock_s* stock);
  static void SetBasePrice(Stock_s* stock, double price);

  // Empties the second map (its records are the main map's).
  void ReleaseSecond();
  // Empties the monitored and interest maps, the holdings and the queues; with `withStockMaps` also both stock maps (the main map frees
  // its records).
  void ReleaseAll(bool withStockMaps);

  // The containers themselves, for the view's services (the caller holds the
  // view's lock): the main map (owns its records), the monitored and
  // interest maps, the holdings and the sell queue.
  std::map<char16_t*, Stock_s*, cmp_str>& MainMap();
  std::map<char16_t*, Stock_s*, cmp_str>& MonitoredMap();
  std::map<char16_t*, Stock_s*, cmp_str>& InterestMap();
  std::vector<StockTrade_s*>& Holdings();
  std::map<StockTrade_s*, uint32_t>& SellQueue();
  // The trade-option set (owns its keys; emptied with the holdings).
  std::map<trade_opt_s*, StockTrade_s*, cmp_trade_opt_str>& TradeOptions();

 private:
  struct Impl;
  Impl* impl_;
};
