// The split-buy watch list: ranges, row editing, registration and the hand-over to the view.
#include <cmath>
#include <string>
#include <vector>

#include "cafe_dlg.h"
#include "filtered_stock_record.h"
#include "platform/kits/commandbars/popup_menu.h"
#include "platform/kits/tabcontrol/tabcontrol.h"
#include "platform/sys/profile.h"
#include "platform/sys/resources.h"
#include "platform/ui/menu.h"
#include "platform/ui/msgbox.h"
#include "split_buy_ranges.h"
#include "stock_option.h"
#include "stock_view.h"

namespace {

using namespace talvoro;

// User rows and group rows of an empty watch list.
constexpr int kUserRows = 30;
// An empty list shows 30 user rows followed by these 10, so ApplyViewStocks builds 40 records
// whenever every monitored stock fits.
constexpr int kGroupRows = 10;
// The two row kinds double as the constraint values in SetKindConstraints; a row whose kind has no
// matching constraint there would have no choice text to show.
constexpr int kUserKind = -99;
constexpr int kGroupKind = 2;
constexpr int kRowKindDelete = 2;
// Background of the auto cell, picked in OnWatchChecked: red while the box is checked, light blue
// while it is not.
constexpr COLORREF kAutoOnColor = RGB(255, 0, 0);
constexpr COLORREF kAutoOffColor = RGB(34, 224, 230);

// Strips spaces, tabs and line ends from both ends only; inner blanks stay. Text of blanks alone
// gives an empty string, so a cell holding just spaces counts as having no code.
std::u16string Trim(const std::u16string& text) {
  const size_t first = text.find_first_not_of(u" \t\r\n");
  if (first == std::u16string::npos) return {};
  return text.substr(first, text.find_last_not_of(u" \t\r\n") - first + 1);
}

// A null row reads as empty text, which callers already handle as a row without a code.
std::u16string CellText(CMyReportRecordBase* row, int column) {
  return row ? Trim(std::u16string(row->GetTextValue(column).GetString())) : std::u16string();
}

// Only the ASCII letters a to z are folded, by subtracting 32, so "a12" equals "A12"; all other
// characters must match exactly. The size test first keeps b[i] within range.
bool SameCode(const std::u16string& a, const std::u16string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char16_t x = a[i], y = b[i];
    if (x >= u'a' && x <= u'z') x = static_cast<char16_t>(x - 32);
    if (y >= u'a' && y <= u'z') y = static_cast<char16_t>(y - 32);
    if (x != y) return false;
  }
  return true;
}

// The row has no stock and empty texts, so FindOrAddWatchRow can fill it later. The caller passes
// the new record on to AddRecord.
CFilteredStockRecord* NewEmptyRow(int index, int kind) {
  return new CFilteredStockRecord(index, -1, kind, kRowKindDelete, nullptr, 0, u"", u"", u"", u"", 0, u"", 0, 0, 0,
                                  nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr);
}

// Whether the list still holds the row (a question's loop may have seen the
// list rebuilt).
bool Listed(CMyReportCtrl* list, CXTPReportRecord* row) {
  // The pointer is only compared, not followed, so the question can be put even when the record
  // behind it has already been deleted.
  CXTPReportRecords* records = list->GetRecords();
  for (int i = 0; records && i < records->GetCount(); ++i)
    if (records->GetAt(i) == row) return true;
  return false;
}

// Cuts the fraction toward zero, so 1234.9 becomes 1234, and turns NaN or infinity into 0 so that
// no such amount reaches a cell.
double Whole(double value) { return std::isfinite(value) ? std::trunc(value) : 0; }

}  // namespace

// ---- ranges ---------------------------------------------------------------------------------------------

void CCafeDlg::ComputeSplitBuyRanges(Stock_s* stock, CFilteredStockRecord* row, double a, double b, double c,
                                     BOOL redraw) {
  if (!stock) return;
  const double price = stock->price;
  // The order amount comes from the per-item limit in the options; without options the limit
  // passed on is 0.
  const double amount = SplitBuyOrderAmount(m_pStockOption ? m_pStockOption->max_buy_money_a_item : 0);
  const split_buy_ranges_s r = ComputeSplitBuyRangeValues(price, a, b, c, amount);
  // The stock's monitor block gets the ranges first and is what the rest of the program reads; the
  // row below only mirrors the same numbers, so both must be written together.
  StockMonitor_s& m = stock->monitor;
  m.buy1_low = r.low1;
  m.buy1_high = r.high1;
  m.buy2_low = r.low2;
  m.buy2_high = r.high2;
  m.buy1_qty = r.qty1;
  m.buy2_qty = r.qty2;
  // The row is optional: with a null row the stock is still updated and only the display is left
  // alone.
  if (row) {
    row->SetNumberValue(kFilteredCellBuyLow1, r.low1);
    row->SetNumberValue(kFilteredCellBuyHigh1, r.high1);
    row->SetNumberValue(kFilteredCellLimit, r.qty1);
    row->SetNumberValue(kFilteredCellPrice, price > 0 ? price : 0.0);
    row->SetNumberValue(kFilteredCellBuyLow2, r.low2);
    row->SetNumberValue(kFilteredCellBuyHigh2, r.high2);
    row->SetNumberValue(kFilteredCellLimit2, r.qty2);
    // The required money is price times quantity, so a price of 10,000 and a quantity of 5 show
    // 50,000. A price that is not above zero shows 0 here and in the price cell.
    row->SetNumberValue(kFilteredCellRequired1, price > 0 ? price * r.qty1 : 0.0);
    row->SetNumberValue(kFilteredCellRequired2, price > 0 ? price * r.qty2 : 0.0);
  }
  if (redraw) m_wndWatchList.RedrawControl();
}

void CCafeDlg::SetSplitBuyRanges(Stock_s* stock, CXTPReportSelectedRows* selected, CFilteredStockRecord* row, double a,
                                 double b, double c, BOOL redraw) {
  // A null stock stops the call even when rows are selected, although the selected rows then use
  // their own stocks.
  if (!stock) return;
  // A non-empty selection takes precedence: each selected row gets ranges from its own stock's
  // price, and the row argument is used only when nothing is selected.
  if (selected && selected->GetCount() > 0) {
    for (int i = 0; i < selected->GetCount(); ++i) {
      CXTPReportRow* shown = selected->GetAt(i);
      auto* record = shown ? dynamic_cast<CFilteredStockRecord*>(shown->GetRecord()) : nullptr;
      // Rows without a linked stock are skipped. FALSE suppresses the redraw for each row, so the
      // list is redrawn at most once, at the end.
      if (record && record->m_pStock) ComputeSplitBuyRanges(record->m_pStock, record, a, b, c, FALSE);
    }
  } else {
    ComputeSplitBuyRanges(stock, row, a, b, c, FALSE);
  }
  if (redraw) m_wndWatchList.RedrawControl();
}

// ---- the list and the view's monitored stocks ---------------------------------------------------------------

void CCafeDlg::SetKindConstraints() {
  CXTPReportColumns* columns = m_wndWatchList.GetColumns();
  CXTPReportColumn* column = columns ? columns->Find(kFilteredCellKind) : nullptr;
  CXTPReportRecordItemEditOptions* options = column ? column->GetEditOptions() : nullptr;
  if (!options) return;
  // Clearing first keeps the choices from doubling when this is called again.
  options->GetConstraints()->RemoveAll();
  // The cast wraps -99 to 4294967197 as an unsigned value; converting it back to a signed 32-bit
  // number gives -99 again, the kind stored in the user rows.
  options->AddConstraint(u"*사용자 지정 종목 자동매수", static_cast<DWORD>(kUserKind));
  options->AddConstraint(u"카페종목 자동매수", static_cast<DWORD>(kGroupKind));
  // The choices serve to show a text for the stored number; with editing off the user cannot
  // change a row's kind in this column.
  options->m_bAllowEdit = FALSE;
  options->m_bConstraintEdit = TRUE;
}

void CCafeDlg::ApplyViewStocks(const StockMap* monitored) {
  // Links kept for the watch list are cleared before new rows are made, because each stock shown
  // below is linked to its new row.
  ClearRecordStockLinks(&m_wndWatchList, CafeLinkSlot(kCafeSlotWatch), 1);
  int index = 0;
  // A null map is allowed and leads to a list of blank rows only.
  if (monitored) {
    for (const auto& item : *monitored) {
      Stock_s* stock = item.second;
      if (!stock) continue;
      // Only the first 30 usable stocks in map order get a row; null entries are skipped without
      // using up a place.
      if (index >= kUserRows) break;
      const StockMonitor_s& m = stock->monitor;
      const double price = stock->price;
      // The buffer is one byte longer than the nation field and starts zeroed, so the copy is
      // terminated even when the field is filled to its last byte.
      char country[sizeof stock->nation + 1] = {};
      for (size_t i = 0; i < sizeof stock->nation; ++i) country[i] = stock->nation[i];
      // The index is raised before use, so row numbers start at 1. Money columns are computed from
      // the stock's current price and its stored quantities, cut to whole numbers by Whole.
      auto* row = new CFilteredStockRecord(
          ++index, stock->watch_group, kUserKind, kRowKindDelete, country, static_cast<unsigned char>(stock->market),
          stock->code, stock->name, u"", u"", 0, u"", 0, stock->auto_flag, 0, stock, 0, 0, price, stock->change,
          stock->rate, Whole(price * m.buy1_qty), stock->split_count, 0, 0, 0, m.buy1_qty, 0, m.buy1_low, m.buy1_high,
          0, m.buy2_qty, m.buy2_low, m.buy2_high, Whole(price * m.buy2_qty), nullptr, nullptr);
      m_wndWatchList.AddRecord(row);
      // This is the back link of the pair: the row was given the stock, and the stock now points
      // to its row. Code that moves a row to another stock has to undo this side too.
      stock->watch_row2 = row;
    }
  }
  while (index < kUserRows) m_wndWatchList.AddRecord(NewEmptyRow(++index, kUserKind));
  // Group rows are numbered from 1 again, independently of the user rows. With 3 stocks the list
  // holds 3 filled user rows, 27 blank ones and these 10.
  for (int i = 1; i <= kGroupRows; ++i) m_wndWatchList.AddRecord(NewEmptyRow(i, kGroupKind));
  m_wndWatchList.Populate();
}

// Finds the row for a code in one pass and does not return null. A row with the same code wins
// wherever it stands; otherwise the first row without a code is reused, and a new one is appended
// only when none is left. The caller must write the code and stock into the row.
CFilteredStockRecord* CCafeDlg::FindOrAddWatchRow(LPCTSTR code) {
  const std::u16string wanted = Trim(code ? code : u"");
  CXTPReportRecords* records = m_wndWatchList.GetRecords();
  CFilteredStockRecord* empty = nullptr;
  const int count = records ? records->GetCount() : 0;
  for (int i = 0; i < count; ++i) {
    auto* row = dynamic_cast<CFilteredStockRecord*>(records->GetAt(i));
    if (!row) continue;
    const std::u16string rowCode = CellText(row, kFilteredCellCode);
    if (!wanted.empty() && SameCode(rowCode, wanted)) return row;
    // Only the first blank row is remembered, and the search goes on, since a matching code may
    // still follow further down.
    if (!empty && rowCode.empty()) empty = row;
  }
  if (empty) return empty;
  // With 40 records in use the new row gets number 41. It is added but not populated here, so it
  // appears only once the caller has called Populate.
  auto* row = NewEmptyRow(count + 1, kUserKind);
  m_wndWatchList.AddRecord(row);
  return row;
}

// Returns the number of modified rows and, through the two optional pointers, the rows with a code
// and those among them with the auto box checked.
int CCafeDlg::CountWatchRows(int* withCode, int* checked) {
  int modified = 0, coded = 0, on = 0;
  CXTPReportRecords* records = m_wndWatchList.GetRecords();
  for (int i = 0; records && i < records->GetCount(); ++i) {
    auto* row = dynamic_cast<CMyReportRecordBase*>(records->GetAt(i));
    if (!row) continue;
    // Modification is counted before the code test, so a row whose code was just erased still
    // counts as a change to hand over.
    if (m_wndWatchList.IsModified(row)) ++modified;
    if (CellText(row, kFilteredCellCode).empty()) continue;
    ++coded;
    if (row->GetCheckValue(kFilteredCellAuto)) ++on;
  }
  if (withCode) *withCode = coded;
  if (checked) *checked = on;
  return modified;
}

// Replaces the view's monitored stocks with the list. It runs when a row was modified or force is
// set; ask turns on both the confirmation and the error for a list without codes. The result is
// the number of records walked, blank ones included, so 40 rows with 3 codes give 40; it is 0 when
// nothing was handed over.
int CCafeDlg::ApplyWatchList(int force, int ask) {
  int withCode = 0, checked = 0;
  const int modified = CountWatchRows(&withCode, &checked);
  int result = 0;
  if ((modified > 0 || force) && m_pView) {
    if (withCode > 0) {
      const bool go = !ask || ::MessageBox(m_hWnd, WatchApplyQuestion(withCode, checked).c_str(), u"QUESTION",
                                           MB_YESNO | MB_ICONQUESTION) == IDYES;
      if (go) {
        // The old set is emptied before the loop, so a stock whose row was removed or blanked does
        // not stay monitored.
        m_pView->ClearMyStockList(0, FALSE);
        bool added = false;
        CXTPReportRecords* records = m_wndWatchList.GetRecords();
        const int count = records ? records->GetCount() : 0;
        for (int i = 0; i < count; ++i) {
          auto* row = dynamic_cast<CMyReportRecordBase*>(records->GetAt(i));
          if (!row) continue;
          const std::u16string code = CellText(row, kFilteredCellCode);
          if (!code.empty()) {
            const int autoCheck = row->GetCheckValue(kFilteredCellAuto) ? 1 : 0;
            // The view gives a stock that joins its monitored set its own
            // default ranges: the list's ranges and quantities are the ones
            // handed over.
            Stock_s* before = m_pView->FindStock(code.c_str(), 1, 0);
            StockMonitor_s kept{};
            if (before) kept = before->monitor;
            Stock_s* stock = m_pView->SetMyStockByCode(code.c_str(), 1, autoCheck, i, 0, 0, 0);
            if (stock) {
              // The saved values are put back only when the view returned the very object they
              // were copied from. For a stock not found beforehand there is nothing to restore,
              // and the values the view gave it stay.
              if (stock == before) {
                stock->monitor.buy1_low = kept.buy1_low;
                stock->monitor.buy1_high = kept.buy1_high;
                stock->monitor.buy2_low = kept.buy2_low;
                stock->monitor.buy2_high = kept.buy2_high;
                stock->monitor.buy1_qty = kept.buy1_qty;
                stock->monitor.buy2_qty = kept.buy2_qty;
              }
              stock->auto_flag = static_cast<uint8_t>(autoCheck);
              added = true;
            }
          }
          // Every record loses its modified mark, blank ones too, so that a following
          // CountWatchRows does not report changes already handed over.
          m_wndWatchList.SetRecordModified(0, nullptr, row, 0, 0, kFilteredCellBlank);
        }
        // The registration is refreshed once after the loop, and only if at least one stock
        // joined; prices are requested in either case.
        if (added) m_pView->RefreshRealRegList(1);
        m_wndWatchList.RedrawControl();
        m_pView->RequestMultiPrices();
        result = count;
      }
    } else if (ask) {
      ::MessageBox(m_hWnd, kWatchNoCodes, u"ERROR", MB_OK | MB_ICONERROR);
    }
  }
  // The scan mode is stored on each call with a view, even if there was nothing to apply or the
  // user answered no.
  if (m_pView)
    platform::AppProfile().WriteProfileInt(STOCK_PROFILE_SECTION,
                                           m_pView->ProfileKey(u"Stock-BuyItemSearchMode").c_str(), m_nScanMode);
  return result;
}

int CCafeDlg::RegisterSelectedForAutoBuy(double a, double b, double c) {
  // The sign of c is dropped, so 3 and -3 give the same ranges, and the percentages shown in the
  // question match those used below.
  c = std::fabs(c);
  const split_buy_percents_s p = SplitBuyShownPercents(a, b, c);
  CXTPReportSelectedRows* selected = m_wndRecList.GetSelectedRows();
  // Records are gathered up front, because the question needs their number and the first one's
  // name and code before anything is changed.
  std::vector<CMyReportRecordBase*> rows;
  for (int i = 0; selected && i < selected->GetCount(); ++i) {
    CXTPReportRow* shown = selected->GetAt(i);
    if (auto* record = shown ? dynamic_cast<CMyReportRecordBase*>(shown->GetRecord()) : nullptr) rows.push_back(record);
  }
  if (rows.empty()) {
    ::MessageBox(m_hWnd, kWatchSelectFirst, u"ERROR", MB_OK | MB_ICONERROR);
    return 0;
  }
  // The question counts all selected records; the closing message counts only those that were
  // registered, so its number can be lower.
  const std::u16string question = SplitBuyRegisterQuestion(
      CellText(rows[0], kCafeCellName), CellText(rows[0], kCafeCellCode), static_cast<int>(rows.size()), p);
  if (::MessageBox(m_hWnd, question.c_str(), u"QUESTION", MB_YESNO | MB_ICONQUESTION) != IDYES) return 0;
  int registered = 0;
  std::u16string first;
  for (CMyReportRecordBase* record : rows) {
    const std::u16string code = CellText(record, kCafeCellCode);
    // A row without a code, or whose code the view does not know, is passed over without stopping
    // the others.
    Stock_s* stock = m_pView && !code.empty() ? m_pView->FindStock(code.c_str(), 1, 0) : nullptr;
    if (!stock) continue;
    // The lookup uses the stock's own code rather than the cell text, so registering a stock twice
    // reuses its row.
    CFilteredStockRecord* row = FindOrAddWatchRow(stock->code);
    row->SetTextValue(kFilteredCellCode, stock->code);
    row->SetTextValue(kFilteredCellName, stock->name ? stock->name : u"");
    // The previous stock's back link is cut only while it still points to this row; otherwise a
    // link it has to another row would be lost. This must happen before m_pStock is replaced.
    if (row->m_pStock && row->m_pStock != stock && row->m_pStock->watch_row2 == row)
      row->m_pStock->watch_row2 = nullptr;
    row->m_pStock = stock;
    stock->watch_row2 = row;
    // The null selection makes the call act on this one row; the redraw waits until the end.
    SetSplitBuyRanges(stock, nullptr, row, a, b, c, FALSE);
    // The counter is still 0 only for the first registered stock, whose name and code represent
    // the group in the closing message.
    if (registered++ == 0) first = SplitBuyNameCode(stock->name ? stock->name : u"", stock->code);
  }
  if (registered < 1) {
    ::MessageBox(m_hWnd, kWatchNotRegistered, u"ERROR", MB_OK | MB_ICONERROR);
    return 0;
  }
  if (m_pMainTab) m_pMainTab->SetCurSel(1);
  // Populate comes after the loop because FindOrAddWatchRow may have appended records that are not
  // yet shown as rows.
  m_wndWatchList.Populate();
  ::MessageBox(m_hWnd, SplitBuyRegisteredText(first, registered, p).c_str(), u"INFORMATION",
               MB_OK | MB_ICONINFORMATION);
  m_wndWatchList.RedrawControl();
  return registered;
}

void CCafeDlg::OnAutoBuyWatchCommand() {
  if (!m_pView) return;
  int on = 0;
  // Switching off needs no question. Switching on needs at least one checked row with a code, and
  // then a yes.
  if (!m_pView->IsAutoBuyOn()) {
    int withCode = 0, checked = 0;
    const int modified = CountWatchRows(&withCode, &checked);
    if (checked < 1) {
      ::MessageBox(m_hWnd, kWatchNoChecked, u"ERROR", MB_OK | MB_ICONERROR);
      return;
    }
    if (::MessageBox(m_hWnd, WatchAutoBuyOnQuestion(checked, modified).c_str(), u"QUESTION",
                     MB_YESNO | MB_ICONQUESTION) != IDYES)
      return;
    // Pending edits are handed over before the switch is turned on, so that automatic buying
    // starts from the list as shown. Passing 0 for ask avoids a second question.
    if (modified > 0) ApplyWatchList(0, 0);
    on = 1;
  }
  m_pView->SetAutoBuyOn(on, 1);
}

// ---- editing ----------------------------------------------------------------------------------------------

BOOL CCafeDlg::CanEditWatchCell(int column) { return WatchCellEditable(column) ? TRUE : FALSE; }

// Handles an edited cell. A new code relinks the row to another stock; any other column changes
// the linked stock's monitor block and the cell paired with it, and needs a code the view can
// find.
void CCafeDlg::OnWatchValueChanged(CFilteredStockRecord* row, int column) {
  if (!row || !m_pView) return;
  const std::u16string code = CellText(row, kFilteredCellCode);
  Stock_s* stock = code.empty() ? nullptr : m_pView->FindStock(code.c_str(), 1, 0);
  if (column == kFilteredCellCode) {
    if (!stock && !code.empty()) {
      // Text that is no known code is tried as a stock name; on success the cell is rewritten with
      // the code, since later lookups read the code from this cell.
      stock = m_pView->SearchStockByName(code.c_str(), '1');
      if (stock) row->SetTextValue(kFilteredCellCode, stock->code);
    }
    Stock_s* former = row->m_pStock;
    // The former stock lets go of this row only if it still points to it, so re-entering the same
    // code leaves the link as it is.
    if (former && former != stock && former->watch_row2 == row) former->watch_row2 = nullptr;
    if (stock) {
      row->SetTextValue(kFilteredCellName, stock->name ? stock->name : u"");
      // A newly entered stock starts from the default percentages, which replaces the ranges it
      // held before.
      ComputeSplitBuyRanges(stock, row, kSplitBuyDefaultA, kSplitBuyDefaultB, kSplitBuyDefaultC, TRUE);
      stock->watch_row2 = row;
    } else {
      if (former) m_pView->FindMyStock(former->code, 1, 1, 1);
      row->SetTextValue(kFilteredCellName, u"");
      row->SetNumberValue(kFilteredCellPrice, 0.0);
    }
    row->m_pStock = stock;
  } else if (stock) {
    StockMonitor_s& m = stock->monitor;
    const double price = stock->price;
    const double value = row->GetNumberValue(column);
    switch (column) {
      case kFilteredCellLimit:
        // Quantity and required money move as a pair: a quantity of 5 at a price of 10,000 writes
        // 50,000 into the money cell, and editing the money rewrites the quantity.
        m.buy1_qty = value;
        row->SetNumberValue(kFilteredCellRequired1, value * price);
        break;
      case kFilteredCellBuyLow1:
      case kFilteredCellBuyHigh1: {
        const bool low = column == kFilteredCellBuyLow1;
        // The block is packed: its fields are read and written by value.
        const double old = low ? m.buy1_low : m.buy1_high;
        // Each bound is judged against the current price and the opposite bound; the decision is
        // to set the value, refuse it with a message, or ask.
        const watch_edit_decision_s d =
            low ? DecideWatchLowEdit(value, price, m.buy1_high) : DecideWatchHighEdit(value, price, m.buy1_low);
        bool take = d.action == kWatchEditSet;
        if (d.action == kWatchEditError) {
          ::MessageBox(m_hWnd, d.text, u"ERROR", MB_OK | MB_ICONERROR);
        } else if (d.action == kWatchEditAsk) {
          const bool yes = ::MessageBox(m_hWnd, d.text, u"QUESTION", MB_YESNO | MB_ICONQUESTION) == IDYES;
          // The question runs a message loop in which the list may be rebuilt. If the row is gone,
          // the method must leave at once, because all that follows uses it, including the mark at
          // the end.
          if (!Listed(&m_wndWatchList, row)) return;
          if (yes) {
            take = true;
            // Accepting a questioned bound switches automatic buying off for the stock, in the
            // data and in the check box together.
            stock->auto_flag = 0;
            row->SetCheckValue(kFilteredCellAuto, 0);
          }
        }
        if (take) {
          if (low)
            m.buy1_low = value;
          else
            m.buy1_high = value;
        } else {
          // A refused or declined value is replaced in the cell by the stored bound, so the list
          // shows what the stock really holds.
          row->SetNumberValue(column, old);
        }
        break;
      }
      case kFilteredCellRequired1:
        // The quantity follows from the typed amount; the stock's price, the price shown in the
        // row and the present quantity are passed along for working it out.
        m.buy1_qty = WatchQuantityOfAmount(value, price, row->GetNumberValue(kFilteredCellPrice), m.buy1_qty);
        row->SetNumberValue(kFilteredCellLimit, m.buy1_qty);
        break;
      case kFilteredCellLimit2:
        m.buy2_qty = value;
        row->SetNumberValue(kFilteredCellRequired2, value * price);
        break;
      case kFilteredCellRequired2:
        m.buy2_qty = WatchQuantityOfAmount(value, price, row->GetNumberValue(kFilteredCellPrice), m.buy2_qty);
        row->SetNumberValue(kFilteredCellLimit2, m.buy2_qty);
        break;
      default:
        break;
    }
  }
  m_wndWatchList.RedrawControl();
  // The mark makes CountWatchRows report the row until ApplyWatchList clears it.
  m_wndWatchList.SetRecordModified(0, nullptr, row, 1, 0, kFilteredCellBlank);
}

void CCafeDlg::OnWatchChecked(CFilteredStockRecord* row, int column) {
  if (!row || (column != kFilteredCellAuto && column != kFilteredCellSecond)) return;
  const std::u16string code = CellText(row, kFilteredCellCode);
  Stock_s* stock = code.empty() || !m_pView ? nullptr : m_pView->FindStock(code.c_str(), 1, 0);
  // The test is written as not greater than zero, so a NaN counts as missing too. One missing
  // bound is enough to have all four recomputed from the defaults.
  const bool rangeMissing =
      !(row->GetNumberValue(kFilteredCellBuyLow1) > 0) || !(row->GetNumberValue(kFilteredCellBuyHigh1) > 0) ||
      !(row->GetNumberValue(kFilteredCellBuyLow2) > 0) || !(row->GetNumberValue(kFilteredCellBuyHigh2) > 0);
  if (column == kFilteredCellAuto) {
    const int on = row->GetCheckValue(kFilteredCellAuto) ? 1 : 0;
    if (stock) {
      stock->auto_flag = static_cast<uint8_t>(on);
      if (rangeMissing)
        ComputeSplitBuyRanges(stock, row, kSplitBuyDefaultA, kSplitBuyDefaultB, kSplitBuyDefaultC, TRUE);
    }
    // The colour follows the check box even when the row has no stock.
    row->SetBackgroundColorByIndex(kFilteredCellAuto, on ? kAutoOnColor : kAutoOffColor);
  } else if (stock && rangeMissing) {
    // The second check column stores no flag here; checking it only makes sure that the ranges
    // exist.
    ComputeSplitBuyRanges(stock, row, kSplitBuyDefaultA, kSplitBuyDefaultB, kSplitBuyDefaultC, TRUE);
  }
  m_wndWatchList.SetRecordModified(0, nullptr, row, 1, 0, kFilteredCellBlank);
  m_wndWatchList.RedrawControl();
}

// ---- the range menu -----------------------------------------------------------------------------------------

UINT CCafeDlg::ShowRangeMenu(POINT screen) {
  // The menu is looked up through the module that holds the resource, which need not be the main
  // program.
  HMENU menu = ::LoadMenu(::AfxFindResourceHandle(MAKEINTRESOURCE(IDR_CAFE_MENU), RT_MENU), IDR_CAFE_MENU);
  if (!menu) return 0;
  UINT command = 0;
  // Positions count from 0, so this is the sixteenth top-level entry. TPM_RETURNCMD makes the
  // chosen command the return value instead of a message; 0 means the menu was dismissed or has no
  // such entry.
  if (HMENU popup = ::GetSubMenu(menu, 15))
    command = CXTPCommandBars::TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, screen.x,
                                              screen.y, this);
  ::DestroyMenu(menu);
  return command;
}
