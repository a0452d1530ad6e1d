// The rows of the automatic-trade statistics lists.
#include "eq_analyze_record.h"

#include <cstddef>

#include "my_report_items.h"
#include "report_cell_buttons.h"
#include "row_cells.h"

namespace {

using talvoro::row_cells::CellMaker;
using talvoro::row_cells::kBlack;
using talvoro::row_cells::kBlue;
using talvoro::row_cells::kCellBytes;
using talvoro::row_cells::kRed;

constexpr COLORREF kLowestBack = 0x9FE7F9;   // RGB 249, 231, 159
constexpr COLORREF kHighestBack = 0xA4CBFF;  // RGB 255, 203, 164
constexpr int kInfoButtonWidth = 26;

// Red above 0, else blue.
COLORREF PlusRed(double value) { return value > 0 ? kRed : kBlue; }

}  // namespace

using namespace talvoro;

CStockEqAnalyzeRecord::CStockEqAnalyzeRecord(int number, int32_t condition, int32_t state, LPCTSTR /*conditionName*/,
                                             LPCTSTR code, LPCTSTR title, LPCTSTR buyDate, LPCTSTR sellDate,
                                             int32_t keepDays, int32_t spentDays, int32_t buyCount, int32_t sellCount,
                                             double currentRate, double averageRate, double lowestRate,
                                             double highestRate, int32_t currentPrice, int32_t buyPrice,
                                             int32_t sellPrice) {
  ReserveItems(kEqCellCount);
  ReserveItemRoom(kEqCellCount * (kCellBytes + alignof(std::max_align_t)));
  CellMaker cell([this](size_t size) { return ItemRoom(size); },
                 [this](CXTPReportRecordItem* item) { return AddItem(item); });
  const auto figure = [&cell](double value) { return cell.Figure(value, 0, u"%.0lf"); };

  cell.Text(u"");
  figure(number);
  cell.Option(static_cast<DWORD>(condition));
  CXTPReportRecordItem* codeCell = cell.Text(code);
  if (code && code[0]) REPORT_CELL_ADD_BUTTON(codeCell, u"정보", kEqInfoButtonIcon, kInfoButtonWidth, 0, 2, 1);
  cell.Text(title);
  cell.Option(static_cast<DWORD>(state));
  cell.Text(buyDate);
  cell.Text(sellDate);
  cell.Number(keepDays)->SetTextColor(keepDays > 0 ? kRed : kBlack);
  figure(buyPrice);
  figure(buyCount);
  figure(currentPrice);
  cell.Number(spentDays)->SetTextColor(spentDays > 30 ? kRed : kBlue);
  cell.Number(currentRate, u"%.1f%%")->SetTextColor(PlusRed(currentRate));
  figure(sellPrice);
  figure(sellCount);
  cell.Number(averageRate, u"%.1f%%")->SetTextColor(averageRate > 0 ? kRed : averageRate < 0 ? kBlue : kBlack);
  CXTPReportRecordItem* lowest = cell.Number(lowestRate, u"%.1f%%");
  lowest->SetBackgroundColor(kLowestBack);
  lowest->SetTextColor(PlusRed(lowestRate));
  CXTPReportRecordItem* highest = cell.Number(highestRate, u"%.1f%%");
  highest->SetBackgroundColor(kHighestBack);
  highest->SetTextColor(PlusRed(highestRate));
}

CStockEqAnalyzeRecord::~CStockEqAnalyzeRecord() = default;
