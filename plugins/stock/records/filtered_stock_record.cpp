// The row of one stock in the indicator and split-buy lists, and the helpers
// those lists share.
#include "filtered_stock_record.h"

#include <cstddef>
#include <new>
#include <string>

#include "my_report_items.h"
#include "platform/kits/report/report_model.h"
#include "report_cell_buttons.h"
#include "row_cells.h"
#include "varnock/stock_records.h"

namespace {

using talvoro::row_cells::CellMaker;
using talvoro::row_cells::Country;
using talvoro::row_cells::kCellBytes;
using talvoro::row_cells::kRed;
using talvoro::row_cells::SignColour;
using talvoro::row_cells::TwoDecimalMarket;

constexpr COLORREF kStochasticBack = 0x66FFFF;  // RGB 255, 255, 102
constexpr COLORREF kRequiredBack = 0x9FE7F9;    // RGB 249, 231, 159

void AddButton(CXTPReportRecordItem* cell, LPCTSTR caption, int id) {
  REPORT_CELL_ADD_BUTTON(cell, caption, id, 26, 0, 2, 1);
}

}  // namespace

namespace talvoro {

void** StockListRowLink(Stock_s* stock, int slot) {
  if (!stock) return nullptr;
  switch (slot) {
    case 0:
      return &stock->watch_row;
    case 1:
      return &stock->watch_row2;
    case 2:
      return &stock->expert_row;
    case 3:
      return &stock->expert_row2;
    case 4:
      return &stock->split_row;
    case 5:
    case 6:
    case 7:
    case 8:
      return &stock->buy_slot_rows[slot - 5];
    case 9:
    case 10:
      return &stock->sell_slot_rows[slot - 9];
    default:
      return nullptr;
  }
}

}  // namespace talvoro

using namespace talvoro;

CFilteredStockRecord::CFilteredStockRecord(int rowIndex, int group, int kind, int rowKind, const char* country,
                                           int market, LPCTSTR code, LPCTSTR name, LPCTSTR credit, LPCTSTR entryTime,
                                           int entryCount, LPCTSTR exitTime, int outCount, int autoFlag, int secondFlag,
                                           Stock_s* stock, double score0, double score, double price, double prevDiff,
                                           double changeRate, double required1, double count, double dayAmount,
                                           double totalAmount, double unit, double limit, int eqCount, double buyLow1,
                                           double buyHigh1, double count2, double limit2, double buyLow2,
                                           double buyHigh2, double required2, const double* indicators,
                                           const double* sar)
    : m_pStock(stock) {
  ReserveItems(kFilteredCellTotal);
  ReserveItemRoom(kFilteredCellTotal * (kCellBytes + alignof(std::max_align_t)));
  CellMaker cell([this](size_t size) { return ItemRoom(size); },
                 [this](CXTPReportRecordItem* item) { return AddItem(item); });
  auto text = [&](LPCTSTR value) { return cell.Text(value); };
  auto number = [&](double value, LPCTSTR format) { return cell.Number(value, format); };
  auto figure = [&](double value, int decimals, LPCTSTR format) { return cell.Figure(value, decimals, format); };
  auto option = [&](DWORD value) { return cell.Option(value); };
  auto check = [&](int state) { return cell.Check(state); };
  const bool twoDecimals = TwoDecimalMarket(market);
  const int places = twoDecimals ? 2 : 0;
  const LPCTSTR priceFormat = twoDecimals ? u"%.2f" : u"%.0f";
  const char16_t marketText[2] = {static_cast<char16_t>(static_cast<unsigned char>(market)), 0};
  const std::u16string countryText = Country(country);

  text(u"");
  number(static_cast<double>(static_cast<uint32_t>(rowIndex)), nullptr);
  option(static_cast<DWORD>(group));
  option(static_cast<DWORD>(kind));
  text(countryText.c_str());
  text(marketText);
  text(code);
  CXTPReportRecordItem* nameCell = text(name);
  if (rowKind == 1) {
    AddButton(nameCell, u"정보", kFilteredButtonInfo);
    AddButton(nameCell, u"주문", kFilteredButtonOrder);
  } else if (rowKind == 2) {
    AddButton(nameCell, u"삭제", kFilteredButtonDelete);
  }
  text(credit);
  check(autoFlag);
  check(secondFlag);
  text(entryTime);
  number(entryCount, nullptr);
  text(exitTime);
  number(outCount, nullptr);
  for (int i = 0; i < 15; ++i) {
    CXTPReportRecordItem* cell = number(indicators ? indicators[i] : 0, u"%.2f");
    if (i >= 3 && i < 6) cell->SetBackgroundColor(kStochasticBack);
  }
  for (int i = 0; i < 3; ++i) number(sar ? sar[i] : 0, u"%.0f");
  number(count, u"%.0f");
  figure(dayAmount, places, priceFormat);
  figure(totalAmount, places, priceFormat)->SetTextColor(kRed);
  figure(unit, 0, u"%.0f");
  figure(limit, 0, u"%.0f");
  number(eqCount, nullptr);
  figure(score0, 0, u"%.0lf");
  figure(score, 0, u"%.0lf");
  number(changeRate, u"%.1f %%")->SetTextColor(SignColour(changeRate));
  figure(price, places, priceFormat);
  figure(prevDiff, 0, u"%.0lf");
  figure(buyLow1, places, priceFormat);
  figure(buyHigh1, places, priceFormat);
  CXTPReportRecordItem* need1 = figure(required1, 0, u"%.0lf");
  need1->SetTextColor(kRed);
  need1->SetBackgroundColor(kRequiredBack);
  figure(count2, 0, u"%.0f");
  figure(limit2, 0, u"%.0f");
  figure(buyLow2, places, priceFormat);
  figure(buyHigh2, places, priceFormat);
  CXTPReportRecordItem* need2 = figure(required2, 0, u"%.0lf");
  need2->SetTextColor(kRed);
  need2->SetBackgroundColor(kRequiredBack);
}

CFilteredStockRecord::~CFilteredStockRecord() = default;

void ClearRecordStockLinks(CXTPReportModel* list, int slot, int forget) {
  if (!list || slot < 0) return;
  CXTPReportRecords* records = list->GetRecords();
  for (int i = 0; records && i < records->GetCount(); ++i) {
    auto* row = dynamic_cast<CFilteredStockRecord*>(records->GetAt(i));
    if (!row || !row->m_pStock) continue;
    if (void** link = StockListRowLink(row->m_pStock, slot)) *link = nullptr;
    if (forget) row->m_pStock = nullptr;
  }
  if (forget) list->ResetContent();
}

namespace {

struct caption_s {
  LPCTSTR caption;
  DWORD value;
};

template <size_t N>
int SetCaptions(CXTPReportRecordItemEditOptions* options, const caption_s (&captions)[N], BOOL allowEdit,
                BOOL constraintEdit) {
  if (!options) return 0;
  options->GetConstraints()->RemoveAll();
  for (const caption_s& c : captions) options->AddConstraint(c.caption, c.value);
  options->m_bAllowEdit = allowEdit;
  options->m_bConstraintEdit = constraintEdit;
  return static_cast<int>(N);
}

}  // namespace

int SetProgressConstraints(CXTPReportRecordItemEditOptions* options, BOOL allowEdit, BOOL constraintEdit) {
  static const caption_s kCaptions[] = {{u"", 0}, {u"매수 진행중", 1}, {u"완료", 2}};
  return SetCaptions(options, kCaptions, allowEdit, constraintEdit);
}

int SetBuySellConstraints(CXTPReportRecordItemEditOptions* options, BOOL allowEdit, BOOL constraintEdit) {
  static const caption_s kCaptions[] = {{u"", 0}, {u"매수", 1}, {u"매도", 2}, {u"매수+매도", 3}};
  return SetCaptions(options, kCaptions, allowEdit, constraintEdit);
}

int SetMemberPeriodConstraints(CXTPReportRecordItemEditOptions* options, BOOL allowEdit, BOOL constraintEdit) {
  static const caption_s kCaptions[] = {{u"", 0}, {u"1. 현재 회원", 1}, {u"2. 예정 회원", 2}, {u"3. 경과 회원", 4}};
  return SetCaptions(options, kCaptions, allowEdit, constraintEdit);
}
