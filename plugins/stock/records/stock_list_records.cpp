// The rows of the stock view's lists.
#include "stock_list_records.h"

#include <cmath>
#include <cstddef>
#include <new>
#include <utility>

#include "my_report_items.h"
#include "report_cell_buttons.h"
#include "stock_grid_values.h"

namespace talvoro {
namespace {

constexpr DWORD kNumberColor = 0xE0E0E0;  // colour argument of the framework number cells
constexpr int kButtonHeight = 0;
constexpr int kButtonAlign = 2;
constexpr int kButtonFlag = 1;

// The bytes of a row's cells, so that they fit one block of the row.
constexpr size_t kCellBytes = sizeof(CMyReportRecordItemNumber) > sizeof(CMyReportRecordItemNumber2)
                                  ? sizeof(CMyReportRecordItemNumber)
                                  : sizeof(CMyReportRecordItemNumber2);

LPCTSTR OrEmpty(LPCTSTR text) { return text ? text : u""; }

// Builds the cells of one row in the row's own blocks and appends them.
template <class Room>
class CellMaker {
 public:
  CellMaker(CXTPReportRecord* row, Room room) : row_(row), room_(std::move(room)) {}

  template <class T, class... Args>
  T* Add(Args&&... args) {
    T* cell = ::new (room_(sizeof(T))) T(std::forward<Args>(args)...);
    row_->AddItem(cell);
    return cell;
  }
  CXTPReportRecordItem* Text(LPCTSTR text) { return Add<CXTPReportRecordItemText>(OrEmpty(text)); }
  // A toolkit number cell; no format: the toolkit's default.
  CXTPReportRecordItem* Number(double value, LPCTSTR format = nullptr) {
    if (!format) return Add<CXTPReportRecordItemNumber>(value);
    return Add<CXTPReportRecordItemNumber>(value, format);
  }
  CXTPReportRecordItem* Figure(double value, int decimals, LPCTSTR format, LPCTSTR unit = u"") {
    return Add<CMyReportRecordItemNumber>(value, decimals, format, unit, kNumberColor, BYTE{0});
  }
  CXTPReportRecordItem* Check(int state) { return Add<CMyReportRecordItemCheck>(state ? 1 : 0); }
  CXTPReportRecordItem* Option(DWORD value) { return Add<CMyRecItemOptions>(value); }

 private:
  CXTPReportRecord* row_;
  Room room_;
};

template <class Room>
CellMaker<Room> MakeCells(CXTPReportRecord* row, Room room) {
  return CellMaker<Room>(row, std::move(room));
}

CXTPReportRecordItem* WithText(CXTPReportRecordItem* cell, COLORREF color) {
  cell->SetTextColor(color);
  return cell;
}
CXTPReportRecordItem* WithBack(CXTPReportRecordItem* cell, COLORREF color) {
  cell->SetBackgroundColor(color);
  return cell;
}
void AddButton(CXTPReportRecordItem* cell, LPCTSTR caption, int id, int width) {
  REPORT_CELL_ADD_BUTTON(cell, caption, id, width, kButtonHeight, kButtonAlign, kButtonFlag);
}
void AddInfoOrderButtons(CXTPReportRecordItem* cell) {
  AddButton(cell, u"정보", 0, 26);
  AddButton(cell, u"주문", 1, 26);
}

// The sell weight as the option's whole percent (truncated, held in range).
DWORD WeightValue(double weight) {
  if (!(weight == weight)) return 0;
  if (weight >= 2147483647.0) return 2147483647u;
  if (weight <= -2147483648.0) return static_cast<DWORD>(INT32_MIN);
  return static_cast<DWORD>(static_cast<int32_t>(weight));
}

int TruncatedCell(CMyReportRecordBase* row, int cell) {
  if (!row) return 0;
  const double value = row->GetNumberValue(cell);
  if (!(value == value)) return 0;
  if (value >= 2147483647.0) return 2147483647;
  if (value <= -2147483648.0) return INT32_MIN;
  return static_cast<int>(value);
}

COLORREF SellWeightBack(double weight) {
  if (weight >= 100) return kColorWhite;
  if (weight >= 90) return 0xE6E0B0;
  if (weight >= 50) return 0xFFB3FF;
  return 0xFFFF00;
}
COLORREF MinProfitBack(double rate) {
  if (rate >= 10) return 0xFFB3FF;
  if (rate >= 5) return 0x99AAFF;
  if (rate < 0) return 0xFFFF00;
  return 0xE1E4FF;
}
COLORREF GapBack(double gap) {
  if (gap >= 7) return 0x7AB2F0;
  if (gap >= 5) return 0x6FDCF7;
  if (gap >= 3) return 0xF0DEEB;
  return 0xECEDFD;
}
COLORREF SplitValueBack(double value) {
  if (value >= 10000) return kColorWhite;
  if (value > 100) return 0xF0DEEB;
  if (value >= 10) return 0x99BBED;
  if (value >= 5) return 0xD5D7F2;
  if (value >= 3) return 0xF1E6D4;
  return 0xF7ECF4;
}

}  // namespace

COLORREF TradeSettingCellBack(int cell, double value) {
  switch (cell) {
    case kTradeCellSellWeight:
      return SellWeightBack(value);
    case kTradeCellStopLoss:
      return value > -99 ? 0xE6E0B0 : 0x9FE7F9;
    case kTradeCellMinProfit:
      return MinProfitBack(value);
    case kTradeCellGap:
      return GapBack(value);
    case kTradeCellSplitValue:
      return SplitValueBack(value);
    default:
      return kColorWhite;
  }
}

COLORREF SignColor(double value) { return value > 0 ? kColorRed : (value < 0 ? kColorBlue : kColorBlack); }

bool IsOverseasMarket(int market) { return market == 'A' || market == 'D' || market == 'H' || market == 'N'; }

void StockPredictions(const double* ma, double price, double change, double out[5]) {
  for (int i = 0; i < 5; ++i) out[i] = 0;
  if (!ma) return;
  const double ma5 = ma[0], ma10 = ma[1], ma20 = ma[2], ma30 = ma[3];
  const double p = price, q = price - change;
  double trend = ma5 > ma10 ? 1 : -1;
  if (ma5 > ma20) trend += 2;
  if (ma5 > ma30) trend += 3;
  if (ma20 <= 0 || ma5 <= 0) {
    out[0] = trend;
    return;
  }
  const double a = (ma5 - p) / p * 100;
  const double b = (ma20 - p) / p * 100;
  double c = std::fabs(a) < 0.000001 ? b * 10000 : std::fabs(b / a);
  if (p > ma20) c = -c;
  double h = 1;
  if (q < ma5 && ma5 < p)
    h = 1 + (p - ma5) / p * 100;
  else if (q > ma5 && ma5 > p)
    h = 1 - (ma5 - p) / p * 100;
  if (q < ma20 && ma20 < p)
    h += (p - ma20) / p * 200;
  else if (q > ma20 && ma20 > p)
    h -= (ma20 - p) / p * 200;
  out[0] = h;
  out[1] = b;
  out[2] = c;
  out[3] = (q - p) / p * 100 * c;
  out[4] = h * c;
}

CStockRecord* NewStockRecord(const StockGridValues& v) {
  const double* i = v.indicators;
  return new CStockRecord(v.serial, v.rowNumber, v.watch, v.name, v.code, v.comment, v.market, v.sector, v.caution,
                          v.state, v.marginRate, v.per, v.pbr, v.autoFlag, v.managed, v.credit, v.stock, v.alarm,
                          v.alarmRate, v.alarmType, v.openGapRate, v.lowGapRate, v.highGapRate, v.score, v.foreignRise,
                          v.rate, v.change, v.basePrice, v.price, v.volume, v.ma, v.vol5, v.openPrice, v.high, v.low,
                          v.history, v.historyCount, v.received, v.expiry, i[0], i[1], i[2], i[3], i[4], i[5], i[6],
                          i[7], i[8], i[9], i[10], i[11], i[12], i[13], i[14], i[15], i[16], i[17]);
}

int GetRowLoanDate(CMyReportRecordBase* row) { return TruncatedCell(row, kTradeCellLoanDate); }

int GetRowHeldQuantity(CMyReportRecordBase* row) { return TruncatedCell(row, kTradeCellHeldQty); }

bool IsCreditRow(CMyReportRecordBase* row) { return row && row->GetTextValue(kTradeCellCreditType) == u"신용"; }

}  // namespace talvoro

using namespace talvoro;  // the cell enums and colours

// ---- all-stocks grid row

CStockRecord::CStockRecord(int serial, int rowNumber, int watch, LPCTSTR name, LPCTSTR code, LPCTSTR comment,
                           int market, LPCTSTR sector, LPCTSTR caution, LPCTSTR state, int marginRate, double per,
                           double pbr, int autoFlag, int managed, int credit, Stock_s* stock, int alarm,
                           float alarmRate, int alarmType, double openGapRate, double lowGapRate, double highGapRate,
                           double score, double foreignRise, double rate, int change, double basePrice, uint32_t price,
                           uint32_t volume, const double* ma, const double* vol5, uint32_t openPrice, uint32_t high,
                           uint32_t low, const int32_t* history, int historyCount, int received,
                           const SYSTEMTIME* expiry, double rsi, double rsiMinute, double rsiMinute2, double sto,
                           double stoMinute, double stoMinute2, double mfi, double mfiMinute, double mfiMinute2,
                           double cci, double cciMinute, double cciMinute2, double macd, double macdMinute,
                           double macdMinute2, double sar, double sarMinute, double sarMinute2)
    : m_pStock(stock) {
  ReserveItems(kStockCellCount);
  ReserveItemRoom(kStockCellCount * (kCellBytes + alignof(std::max_align_t)));
  auto cells = MakeCells(this, [this](size_t bytes) { return ItemRoom(bytes); });
  const bool cautioned = caution && *caution;

  cells.Text(u"");
  cells.Number(serial);
  cells.Number(rowNumber);
  cells.Option(static_cast<DWORD>(market));
  cells.Text(sector);
  WithText(cells.Text(caution), cautioned ? kColorRed : kColorBlack);
  cells.Check(autoFlag);
  CXTPReportRecordItem* nameCell = WithText(cells.Text(name), cautioned || managed ? kColorRed : kColorBlack);
  if (stock) AddInfoOrderButtons(nameCell);
  cells.Text(code);
  cells.Add<CMyReportRecordItemDate>(expiry, u"%Y-%m-%d");
  cells.Text(credit ? u"신용" : u"");
  cells.Check(watch);
  cells.Figure(received, 0, u"%.0lf");
  CXTPReportRecordItem* commentCell = cells.Text(comment);
  if (stock) AddButton(commentCell, u"...", 0, 22);
  cells.Text(state);
  cells.Figure(marginRate, 0, u"%.0lf");
  cells.Figure(per, 0, u"%.0lf");
  cells.Figure(pbr, 0, u"%.0lf");
  WithText(cells.Text(managed ? u"관리" : u""), kColorRed);
  cells.Check(alarm);
  cells.Number(alarmRate, u"%.1lf");
  cells.Option(static_cast<DWORD>(alarmType));
  for (int i = 0; i < 4; ++i) cells.Figure(ma ? ma[i] : 0, 0, u"%.0lf");
  cells.Figure(vol5 ? *vol5 : 0, 0, u"%.0lf");

  double predictions[5];
  StockPredictions(ma, price, change, predictions);
  cells.Number(predictions[0], u"%.1lf");
  cells.Number(predictions[1], u"%.1lf");
  for (int i = 2; i < 5; ++i) cells.Number(predictions[i]);

  cells.Figure(openPrice, 0, u"%.0lf");
  cells.Figure(high, 0, u"%.0lf");
  cells.Figure(low, 0, u"%.0lf");
  cells.Number(openGapRate, u"%.1lf%%");
  cells.Number(lowGapRate, u"%.1lf%%");
  cells.Number(highGapRate, u"%.1lf%%");
  cells.Number(score, u"%.1lf");
  cells.Number(foreignRise, u"%.1lf");
  cells.Number(rate, u"%.1lf%%");
  cells.Figure(change, 0, u"%.0f");
  cells.Figure(basePrice, 0, u"%.0lf");
  cells.Figure(price, 0, u"%.0f");
  cells.Figure(volume, 0, u"%.0lf");

  // RSI, STO.F, MFI, CCI and MACD by threes on their backgrounds, then P.SAR.
  const double indicators[18] = {rsi, rsiMinute, rsiMinute2, sto,  stoMinute,  stoMinute2,  mfi, mfiMinute, mfiMinute2,
                                 cci, cciMinute, cciMinute2, macd, macdMinute, macdMinute2, sar, sarMinute, sarMinute2};
  static constexpr COLORREF kIndicatorBacks[5] = {0xE1E4FF, 0x66FFFF, 0xE1E4FF, 0xE1C0C0, 0xE2E2E2};
  for (int i = 0; i < 15; ++i) WithBack(cells.Number(indicators[i], u"%.2f"), kIndicatorBacks[i / 3]);
  for (int i = 15; i < 18; ++i) cells.Number(indicators[i], u"%.0f");

  cells.Text(u"");
  cells.Text(u"");
  cells.Figure(0, 1, u"%.1f");
  cells.Figure(0, 1, u"%.1f");
  const int samples =
      history && historyCount > 0 ? (historyCount < kStockHistoryCells ? historyCount : kStockHistoryCells) : 0;
  for (int i = 0; i < kStockHistoryCells; ++i) cells.Figure(i < samples ? history[i] : 0, 0, u"%.0lf");
}

CStockRecord::~CStockRecord() = default;

// ---- holdings, split-account and order row

CStockTradeResultRecord::CStockTradeResultRecord(
    int market, int rowNumber, int creditType, int special, int group, LPCTSTR code, LPCTSTR name, LPCTSTR comment,
    int autoTrade, int sms, int rebuy, int liquidate, double sellWeight, double stopLossRate, double minProfitRate,
    double gapRate, double splitValue, LPCTSTR rangeText, double count, double orderQty, double foreignFall,
    double splitQty, double splitAmount, double sellBlockedQty, double rebuyQty, double rebuyLimit, uint32_t loanDate,
    LPCTSTR expiryText, double price, double rate, double premiumRate, double pairPrice, double pairRate, double inst10,
    double instToday, double foreign10, double foreignToday, double foreignRise, double heldQty, double evaluation,
    double evalProfit, double fees, double profitRate, double preservedRate, double ownProfitRate,
    double /*unusedValue*/, double purchase, double marginPercent, const SYSTEMTIME* /*unusedDate*/, int splitAccount)
    : m_cMarket(static_cast<char>(market)) {
  ReserveItems(kTradeCellTotal);
  ReserveItemRoom(kTradeCellTotal * (kCellBytes + alignof(std::max_align_t)));
  auto cells = MakeCells(this, [this](size_t bytes) { return ItemRoom(bytes); });
  const bool overseas = IsOverseasMarket(static_cast<unsigned char>(m_cMarket));
  const bool tradable = creditType == 1 || creditType == 2;
  const int places = overseas ? 2 : 0;
  const LPCTSTR amountFormat = overseas ? u"%.2f" : u"%.0lf";

  cells.Text(u"");
  cells.Number(rowNumber);
  cells.Option(static_cast<DWORD>(group));
  cells.Option(static_cast<unsigned char>(m_cMarket));
  if (creditType == 1)
    WithText(cells.Text(special ? u"풋" : u"현금"), special ? kColorRed : kColorBlack);
  else if (creditType == 2)
    WithText(cells.Text(special ? u"공매도" : u"신용"), kColorRed);
  else
    WithText(cells.Text(u""), special == 1 ? kColorRed : kColorBlack);
  cells.Text(code);
  CXTPReportRecordItem* nameCell = cells.Text(name);
  CXTPReportRecordItem* commentCell = cells.Text(comment);
  if (tradable) {
    AddInfoOrderButtons(nameCell);
    AddButton(commentCell, u"?..", 0, 16);
  }
  WithBack(cells.Check(autoTrade), autoTrade ? kColorRed : 0xE6E022);
  cells.Check(sms);
  cells.Check(rebuy);
  WithBack(cells.Check(splitAccount), splitAccount ? kColorRed : kColorWhite);
  WithBack(cells.Check(liquidate), liquidate ? 0xE6E022 : kColorWhite);
  WithBack(cells.Option(WeightValue(sellWeight)), SellWeightBack(sellWeight));
  WithBack(cells.Number(stopLossRate, u"%.1f%%"), TradeSettingCellBack(kTradeCellStopLoss, stopLossRate));
  WithBack(cells.Number(minProfitRate, u"%.1f%%"), MinProfitBack(minProfitRate));
  WithBack(cells.Number(gapRate, u"%.1f%%"), GapBack(gapRate));
  WithBack(cells.Add<CMyReportRecordItemNumber2>(splitValue, 0, 0, u"%.0f", u"", u"%%", kNumberColor),
           SplitValueBack(splitValue));
  CXTPReportRecordItem* rangeCell = cells.Text(rangeText);
  if (tradable) AddButton(rangeCell, u"EQ.", 0, 22);
  cells.Number(loanDate);
  cells.Text(expiryText);
  cells.Number(0);
  cells.Number(count, u"%.0f");
  cells.Number(0, u"%.2f%%");
  cells.Number(0, u"%.2f%%");
  cells.Text(u"");
  CXTPReportRecordItem* priceCell = cells.Figure(price, places, overseas ? u"%.2f" : u"%.0f");
  if (overseas) priceCell->SetBackgroundColor(0xE7F9FE);
  WithBack(cells.Number(rate, u"%.1f%%"), 0x6FDCF7);
  WithBack(cells.Number(premiumRate, u"%.1f%%"), 0xE1C0C0);
  cells.Figure(pairPrice, places, overseas ? u"%.2f%%" : u"%.0f%%");
  WithBack(cells.Number(pairRate, u"%.1f%%"), 0x6FDCF7);
  const double average = heldQty > 0 ? purchase / heldQty : 0;
  WithBack(cells.Figure(average, places, overseas ? u"%.2f" : u"%.0f"), 0xE2E2E2);
  WithBack(cells.Number(profitRate, u"%.2f%%"), 0xE1E4FF);
  WithBack(cells.Number(preservedRate, u"%.2f%%"), 0xE2E2E2);
  WithBack(cells.Number(ownProfitRate, u"%.2f%%"), 0xE2E2E2);
  for (double net : {inst10, instToday, foreign10, foreignToday})
    WithText(cells.Figure(net, 0, u"%.0f"), SignColor(net));
  cells.Number(foreignRise, u"%.0f");
  cells.Number(foreignFall, u"%.0f");
  cells.Number(orderQty, u"%.0f");
  cells.Figure(heldQty, 0, u"%.0f");
  cells.Figure(purchase, places, amountFormat);
  const double ownCapital = marginPercent > 0 && creditType == 2 ? purchase * marginPercent / 100 : purchase;
  WithText(cells.Figure(ownCapital, places, amountFormat), creditType == 1 ? kColorBlack : kColorMagenta);
  cells.Figure(evaluation, places, overseas ? u"%.2f" : u"%.0lf");
  WithText(cells.Figure(evalProfit, 0, u"%.0lf"), SignColor(evalProfit));
  cells.Figure(fees, 0, u"%.0lf");
  WithBack(cells.Figure(splitQty, 0, u"%.0f"), 0xFDEDEC);
  WithBack(cells.Figure(splitAmount, 0, u"%.0lf"), 0xFCF3CF);
  cells.Figure(sellBlockedQty, 0, u"%.0f");
  cells.Figure(rebuyQty, 0, u"%.0f");
  WithBack(cells.Figure(rebuyLimit, 0, u"%.0f"), 0xE2E2E2);
}

CStockTradeResultRecord::~CStockTradeResultRecord() = default;

// ---- institution/foreign-investor trade row

CForeignerStockItemRecord::CForeignerStockItemRecord(int rowNumber, LPCTSTR date, LPCTSTR side, LPCTSTR code,
                                                     LPCTSTR name, int interest, int price, double rate,
                                                     int foreignBuyQty, int foreignBuyAmount, int foreignSellQty,
                                                     int foreignSellAmount, int instBuyQty, int instBuyAmount,
                                                     int instSellQty, int instSellAmount, double evaluation) {
  ReserveItems(kForeignerCellTotal);
  ReserveItemRoom(kForeignerCellTotal * (kCellBytes + alignof(std::max_align_t)));
  auto cells = MakeCells(this, [this](size_t bytes) { return ItemRoom(bytes); });
  cells.Text(u"");
  cells.Number(rowNumber);
  cells.Text(date);
  cells.Text(side);
  cells.Text(code);
  AddInfoOrderButtons(cells.Text(name));
  cells.Check(interest);
  cells.Figure(price, 0, u"%.0lf");
  cells.Number(rate, u"%.1f%%");
  const int pairs[4][2] = {{foreignBuyQty, foreignBuyAmount},
                           {foreignSellQty, foreignSellAmount},
                           {instBuyQty, instBuyAmount},
                           {instSellQty, instSellAmount}};
  for (const auto& pair : pairs) {
    WithText(cells.Figure(pair[0], 0, u"%.0lf", u" 만주"), kColorRed);
    cells.Figure(pair[1], 0, u"%.0lf", u" 억");
  }
  cells.Number(evaluation);
}

CForeignerStockItemRecord::~CForeignerStockItemRecord() = default;
