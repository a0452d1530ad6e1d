// The values of an all-stocks grid row read from the stock record.
#include "stock_grid_values.h"

#include <varnock/stock_records.h>

namespace talvoro {
namespace {

// A price or count of the record as the row's whole number: truncated, held
// to the unsigned range (NaN and negatives give 0).
uint32_t Whole(double value) {
  if (!(value > 0)) return 0;
  if (value >= 4294967295.0) return 4294967295u;
  return static_cast<uint32_t>(value);
}
int Truncated(double value) {
  if (!(value == value)) return 0;
  if (value >= 2147483647.0) return 2147483647;
  if (value <= -2147483648.0) return INT32_MIN;
  return static_cast<int>(value);
}

}  // namespace

StockGridValues StockGridValuesOf(Stock_s* s, int rowNumber) {
  StockGridValues v;
  v.rowNumber = rowNumber;
  if (!s) return v;
  v.serial = s->serial;
  v.watch = s->watch_flag;
  v.name = s->name;
  v.code = s->code;
  v.comment = s->extra_text;
  v.market = static_cast<unsigned char>(s->market);
  v.sector = s->group ? s->group->text1 : nullptr;
  v.caution = s->supervision_text;
  v.state = s->state_text;
  v.marginRate = s->loan_rate;
  v.per = s->per;
  v.pbr = s->pbr;
  v.autoFlag = s->auto_flag;
  v.managed = s->is_managed;
  v.credit = s->credit_ok;
  v.stock = s;
  v.openGapRate = s->open_gap_rate;
  v.lowGapRate = s->low_gap_rate;
  v.highGapRate = s->high_gap_rate;
  v.score = s->grid_score;
  v.foreignRise = s->foreign_rise;
  v.rate = s->rate;
  v.change = Truncated(s->change);
  v.basePrice = s->base_price;
  v.price = Whole(s->price);
  v.volume = static_cast<uint32_t>(s->volume);
  v.ma = s->ma_daily;
  v.vol5 = &s->vol5;
  v.openPrice = Whole(s->open_price);
  v.high = Whole(s->day_high);
  v.low = Whole(s->day_low);
  v.history = s->price_hist;
  v.historyCount = s->sample_count;
  v.expiry = &s->expiry_date;
  return v;
}

CStockRecord* NewStockGridRecord(Stock_s* stock, int rowNumber) {
  return stock ? NewStockRecord(StockGridValuesOf(stock, rowNumber)) : nullptr;
}

}  // namespace talvoro
