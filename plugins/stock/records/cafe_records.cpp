// The rows of the expert group window's recommendation and member lists.
#include "cafe_records.h"

#include <cstddef>
#include <new>
#include <string>

#include "my_report_items.h"
#include "report_cell_buttons.h"
#include "row_cells.h"
#include "varnock/stock_records.h"

namespace {

using talvoro::row_cells::CellMaker;
using talvoro::row_cells::Country;
using talvoro::row_cells::kBlue;
using talvoro::row_cells::kCellBytes;
using talvoro::row_cells::kRed;
using talvoro::row_cells::TwoDecimalMarket;

constexpr COLORREF kProfitBack = 0x9FE7F9;  // RGB 249, 231, 159
constexpr COLORREF kPriceBack = 0xE2E2E2;   // RGB 226, 226, 226
constexpr COLORREF kDailyBack = 0xA4CBFF;   // RGB 255, 203, 164

// Profit cells: red above 0, else blue.
COLORREF ProfitColour(double value) { return value > 0 ? kRed : kBlue; }

void AddButton(CXTPReportRecordItem* cell, LPCTSTR caption, int id, int width) {
  REPORT_CELL_ADD_BUTTON(cell, caption, id, width, 0, 2, 1);
}

}  // namespace

using namespace talvoro;

namespace talvoro {

COLORREF CafeSignColor(double value) { return row_cells::SignColour(value); }

}  // namespace talvoro

CCafeStockRecord::CCafeStockRecord(int index, int group, int state, const char* country, int market, LPCTSTR code,
                                   LPCTSTR name, int buySell, int interest, int daysPassed, int daysToFinish,
                                   double price, double recPrice, double weight, double target1, double target2,
                                   double takePrice, double cutRate, double cutPrice, LPCTSTR /*title*/,
                                   LPCTSTR buyReason, LPCTSTR sellReason, int authorIndex, LPCTSTR authorName,
                                   int likes, LPCTSTR recDate, LPCTSTR sellDate, Stock_s* stock, int approved,
                                   double changeRate, double profitRate, double closeProfitRate, double dailyProfitRate,
                                   double /*further*/, int prevDiff, BYTE managerFlag)
    : m_pStock(stock) {
  ReserveItems(kCafeCellTotal);
  ReserveItemRoom(kCafeCellTotal * (kCellBytes + alignof(std::max_align_t)));
  CellMaker cell([this](size_t size) { return ItemRoom(size); },
                 [this](CXTPReportRecordItem* item) { return AddItem(item); });
  const bool twoDecimals = TwoDecimalMarket(market);
  const int places = twoDecimals ? 2 : 0;
  const LPCTSTR priceFormat = twoDecimals ? u"%.2f" : u"%.0f";
  const char16_t marketText[2] = {static_cast<char16_t>(static_cast<unsigned char>(market)), 0};
  const std::u16string countryText = Country(country);
  // Rows of a stored, approved recommendation carry the action buttons;
  // a summary row (index 0) and an unapproved one only the proof button.
  const bool actions = index != 0 && approved == 1;

  cell.Text(u"");
  cell.Number(static_cast<double>(static_cast<uint32_t>(index)));
  cell.Option(static_cast<DWORD>(group));
  cell.Option(static_cast<DWORD>(state));
  cell.Text(countryText.c_str());
  cell.Text(marketText);
  cell.Text(code);
  CXTPReportRecordItem* nameCell = cell.Text(name);
  if (actions) {
    if (state == 1 && managerFlag)
      AddButton(nameCell, u"매도", kCafeButtonSell, 27);
    else if (state == 1)
      AddButton(nameCell, u"매수10", kCafeButtonBuy, 42);
    else if (managerFlag)
      AddButton(nameCell, u"재매수", kCafeButtonRebuy, 38);
    else
      AddButton(nameCell, u"결과", kCafeButtonResult, 27);
  }
  AddButton(nameCell, u"인증", kCafeButtonProof, 27);
  cell.Option(static_cast<DWORD>(buySell));
  if (index == 0)
    cell.Text(u"");
  else
    cell.Check(interest);
  cell.Figure(recPrice, places, priceFormat);
  CXTPReportRecordItem* closing = cell.Number(closeProfitRate, u"%.1f%%");
  closing->SetBackgroundColor(kProfitBack);
  closing->SetTextColor(ProfitColour(closeProfitRate));
  cell.Figure(price, places, priceFormat)->SetBackgroundColor(kPriceBack);
  cell.Number(changeRate, u"%.1f %%")->SetTextColor(CafeSignColor(changeRate));
  CXTPReportRecordItem* profit = cell.Number(profitRate, u"%.1f%%");
  profit->SetBackgroundColor(kProfitBack);
  profit->SetTextColor(ProfitColour(profitRate));
  cell.Number(daysPassed);
  cell.Number(daysToFinish);
  CXTPReportRecordItem* daily = cell.Number(dailyProfitRate, u"%.1f%%");
  daily->SetBackgroundColor(kDailyBack);
  daily->SetTextColor(ProfitColour(dailyProfitRate));
  cell.Number(target1, u"%.0f%%");
  cell.Number(target2, u"%.0f%%");
  cell.Figure(takePrice, places, priceFormat);
  cell.Number(cutRate, u"%.0f%%");
  cell.Figure(cutPrice, places, priceFormat);
  CXTPReportRecordItem* buyCell = cell.Text(buyReason);
  CXTPReportRecordItem* sellCell = cell.Text(sellReason);
  if (actions) {
    AddButton(buyCell, u"...", kCafeButtonEdit, 22);
    AddButton(sellCell, u"...", kCafeButtonEdit, 22);
  }
  cell.Number(weight, u"%.0f%%");
  cell.Number(authorIndex);
  cell.Text(authorName);
  cell.Number(likes);
  cell.Text(recDate);
  cell.Text(sellDate);
  cell.Figure(prevDiff, 0, u"%.0lf");
  cell.Number(approved);
}

CCafeStockRecord::~CCafeStockRecord() = default;

CCafeUserRecord::CCafeUserRecord(int rowNumber, int userIndex, int group, int groupKind, LPCTSTR userId, LPCTSTR name,
                                 LPCTSTR tel, LPCTSTR startDate, LPCTSTR endDate, LPCTSTR refundDate, int refunded,
                                 int state, int paid, int period, LPCTSTR comment) {
  ReserveItems(kCafeUserTotal);
  ReserveItemRoom(kCafeUserTotal * (kCellBytes + alignof(std::max_align_t)));
  CellMaker cell([this](size_t size) { return ItemRoom(size); },
                 [this](CXTPReportRecordItem* item) { return AddItem(item); });
  cell.Text(u"");
  cell.Number(rowNumber);
  cell.Number(static_cast<double>(static_cast<uint32_t>(userIndex)));
  cell.Number(group);
  cell.Option(static_cast<DWORD>(groupKind));
  cell.Option(static_cast<DWORD>(period));
  cell.Text(userId);
  cell.Text(name);
  cell.Text(tel);
  cell.Text(startDate);
  cell.Text(endDate);
  cell.Text(refundDate);
  cell.Number(refunded);
  cell.Number(paid);
  cell.Number(state);
  cell.Text(comment);
}

CCafeUserRecord::~CCafeUserRecord() = default;
