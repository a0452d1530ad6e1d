#pragma once
// The stock view's stock collections (the records of the stock data
// library), kept apart from the window code: the records' header and the
// framework's list headers both define the key order and group record names,
// so only this unit sees the records' layout.
#include <cstddef>
#include <cstdint>
#include <functional>

struct Stock_s;
struct StockTrade_s;
struct trade_opt_s;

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
  // Calls `fn` for every stock of the main map, in key order.
  void ForEachStock(const std::function<void(Stock_s*)>& fn) const;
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

 private:
  struct Impl;
  Impl* impl_;
};
