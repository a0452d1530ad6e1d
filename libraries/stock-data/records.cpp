// Release, reset and lookup functions of the stock records.
#include <cstdlib>
#include <cstring>

#include "varnock/stock_records.h"

namespace {

template <class T>
void FreeMember(T*& member) {
  free(const_cast<void*>(static_cast<const void*>(member)));
  member = nullptr;
}

// A stock's owned members, then the record.
void ReleaseStock(Stock_s* stock) {
  if (!stock) return;
  GfxStockDataFree(stock);
  free(stock);
}

// A line's owned blocks, then the record; its stock is left alone.
void ReleaseLine(StockTrade_s* line) {
  if (!line) return;
  GfxStockTradeDataFree(line);
  free(line);
}

void ReleaseLineAndStock(StockTrade_s* line, int with_stock) {
  if (!line) return;
  if (with_stock) {
    ReleaseStock(line->stock);
    line->stock = nullptr;
  }
  ReleaseLine(line);
}

// The code of a lookup without the market prefix letter that the broker puts
// in front of some domestic codes.
const char16_t* LookupCode(const Stock_s* stock, const char16_t* code, int keep_prefix) {
  if (keep_prefix) return code;
  const char market = stock->market;
  if (market != '1' && market != '2' && market != '4') return code;
  if (code[0] == u'A' || code[0] == u'B' || code[0] == u'C') return code + 1;
  return code;
}

}  // namespace

void GfxStockDataFree(Stock_s* stock) {
  if (!stock) return;
  FreeMember(stock->aux_text);
  FreeMember(stock->name);
  FreeMember(stock->supervision_text);
  FreeMember(stock->state_text);
  FreeMember(stock->extra_text);
  FreeMember(stock->extra_text2);
  FreeMember(stock->price_list);
}

void GfxStockTradeDataFree(StockTrade_s* line) {
  if (!line) return;
  for (void*& block : line->owned_blocks) FreeMember(block);
}

void GfxStockDataListFree(StockIndexMap* stocks, int with_records) {
  if (!stocks) return;
  if (with_records) {
    for (auto& entry : *stocks) ReleaseStock(entry.second);
  }
  stocks->clear();
}

void GfxStockDataListFree2(StockMap* stocks, int with_records, int monitor_type) {
  if (!stocks) return;
  for (auto& entry : *stocks) {
    Stock_s* stock = entry.second;
    if (stock && monitor_type != -1) stock->monitor.monitor_type = static_cast<uint8_t>(monitor_type & 0xFF);
    if (with_records) ReleaseStock(stock);
    free(entry.first);
  }
  stocks->clear();
}

void GfxStockDataListFree3(StockVector* stocks, int with_records) {
  if (!stocks) return;
  if (with_records) {
    for (Stock_s* stock : *stocks) ReleaseStock(stock);
  }
  stocks->clear();
}

void GfxStockResetPrices(StockIndexMap* stocks) {
  if (!stocks) return;
  for (auto& entry : *stocks) {
    Stock_s* stock = entry.second;
    if (!stock) continue;
    stock->sample_count = 0;
    memset(stock->price_hist, 0, sizeof stock->price_hist);
    memset(stock->rate_hist, 0, sizeof stock->rate_hist);
  }
}

void GfxStockGroupsFree(StockGroupMap* groups) {
  if (!groups) return;
  for (auto& entry : *groups) {
    free(entry.first);
    if (str_int_value_s* group = entry.second) {
      free(group->text2);
      free(group->text1);
      free(group);
    }
  }
  groups->clear();
}

void GfxStockAnalyzeDataFree(StockAnalyzeMap* items) {
  if (!items) return;
  for (auto& entry : *items) {
    free(entry.first);
    free(entry.second);
  }
  items->clear();
}

void GfxStockTradeDataListFree(StockTradeVector* lines, int with_stock) {
  if (!lines) return;
  for (StockTrade_s* line : *lines) ReleaseLineAndStock(line, with_stock);
  lines->clear();
}

void GfxStockTradeDataMapFree(StockTradeMap* lines, int with_stock) {
  if (!lines) return;
  for (auto& entry : *lines) {
    ReleaseLineAndStock(entry.second, with_stock);
    free(entry.first);
  }
  lines->clear();
}

void GfxStockTradeDataMap2Free(StockTrade2Map* pairs, int with_stock) {
  if (!pairs) return;
  for (auto& entry : *pairs) {
    if (StockTrade2_s* pair = entry.second) {
      GfxStockTradeDataFree(pair->first);
      GfxStockTradeDataFree(pair->second);
      if (with_stock) {
        // The pair's two lines usually share one stock: release it once.
        StockTrade_s* owner = pair->first && pair->first->stock ? pair->first : pair->second;
        if (owner) {
          Stock_s* stock = owner->stock;
          if (pair->first && pair->first->stock == stock) pair->first->stock = nullptr;
          if (pair->second && pair->second->stock == stock) pair->second->stock = nullptr;
          ReleaseStock(stock);
        }
      }
      free(pair);
    }
    free(entry.first);
  }
  pairs->clear();
}

void GfxStockTradeDataMap3Free(StockTradeQueue* lines, int with_stock) {
  if (!lines) return;
  // The map's order reads the lines, so they are released after the walk.
  StockTradeVector released;
  for (auto& entry : *lines) {
    if (entry.second != 9999) released.push_back(entry.first);
  }
  lines->clear();
  for (StockTrade_s* line : released) ReleaseLineAndStock(line, with_stock);
}

void GfxStockTradeOptFree(TradeOptMap* options, int /*unused*/) {
  if (!options) return;
  StockTradeVector values;
  std::vector<trade_opt_s*> keys;
  for (auto& entry : *options) {
    keys.push_back(entry.first);
    values.push_back(entry.second);
  }
  options->clear();
  for (StockTrade_s* line : values) GfxStockTradeDataFree(line);
  for (trade_opt_s* key : keys) free(key);
}

void GfxStockTradeOpt2Free(TradeOptIntMap* options) {
  if (!options) return;
  std::vector<trade_opt_s*> keys;
  for (auto& entry : *options) keys.push_back(entry.first);
  options->clear();
  for (trade_opt_s* key : keys) free(key);
}

void GfxStockTradeOpt3Free(TradeOpt2Map* options) {
  if (!options) return;
  std::vector<trade_opt2_s*> keys;
  for (auto& entry : *options) keys.push_back(entry.first);
  options->clear();
  for (trade_opt2_s* key : keys) free(key);
}

void GfxResetStockTradeRecords(StockTradeVector* lines) {
  if (!lines) return;
  for (StockTrade_s* line : *lines) {
    if (!line) continue;
    line->grid_row = nullptr;
    line->row_state = 0;
    line->result_row = nullptr;
    for (void*& row : line->extra_rows) row = nullptr;
  }
}

void GfxStockTradeDataResetFlag(StockTradeVector* lines, int set_flag, int remove, int tag, void* context,
                                StockTradeFlagCallback callback) {
  if (!lines) return;
  for (size_t i = lines->size(); i-- > 0;) {
    StockTrade_s* line = (*lines)[i];
    if (!line) continue;
    if (set_flag != -1) line->remove_flag = set_flag == 1 ? 1 : 0;
    if (context && callback)
      callback(context, line->remove_flag, 0, 0.0, 0.0, tag, static_cast<uint32_t>(i), 0, nullptr, 0, line);
    if (line->remove_flag == 1 && remove) {
      ReleaseLineAndStock(line, 1);
      lines->erase(lines->begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

StockTrade_s* GfxGetStockTradeDataByCode(StockTradeVector* lines, Stock_s* stock, const char16_t* code, int kind,
                                         uint32_t key, int keep_prefix) {
  if (!lines || !stock || !code) return nullptr;
  const char16_t* wanted = LookupCode(stock, code, keep_prefix);
  for (StockTrade_s* line : *lines) {
    if (!line || cmp_str::compare(line->code, wanted) != 0) continue;
    if (kind == -1 || (line->kind == static_cast<uint8_t>(kind) && line->loan_date == key)) return line;
  }
  return nullptr;
}
