// Editing the stock view's grids: which cells a grid lets the user edit, what
// a typed cut rate, minimum profit, interval, split value, memo or price does
// to the holding and its stock (with the questions and warnings that guard
// them, and the cells' colours), the bulk operations over every holding, and
// the grids' popup menus with their commands.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "dialogs/order_dlg.h"
#include "message_boxes.h"
#include "platform/ui/menu.h"
#include "platform/ui/msgbox.h"
#include "records/stock_list_records.h"
#include "stock_view.h"
#include "stock_view_fixture.h"
#include "varnock/stock_records.h"
#include "vexa_codes.h"

namespace {

using namespace talvoro_test;

// Copies the text with its terminator, n + 1 units, into malloc memory. AddStock stores the result
// in the stock's name, where a pointer to a literal would not be memory the stock could own.
char16_t* Dup(const char16_t* text) {
  const size_t n = std::char_traits<char16_t>::length(text);
  auto* copy = static_cast<char16_t*>(std::malloc((n + 1) * sizeof(char16_t)));
  std::memcpy(copy, text, (n + 1) * sizeof(char16_t));
  return copy;
}

// grid_row is an untyped pointer, so this cast is right only for rows of the trade grids; rows of
// the market list are cast to their base type where they are used.
CStockTradeResultRecord* Row(void* row) { return static_cast<CStockTradeResultRecord*>(row); }
COLORREF Back(CMyReportRecordBase* row, int cell) { return row->GetItem(cell)->GetBackgroundColor(); }

// Opens a view for each test and gives helpers that act as the user does: they put a value into a
// cell's record and send the grid's notice to the view. Each test therefore goes through the
// view's own handler and not through its inner methods.
class StockViewEditingTest : public StockViewTest {
 protected:
  void SetUp() override {
    StockViewTest::SetUp();
    view_ = OpenView();
    // A fatal failure in SetUp keeps the test body from running, so the tests can use view_
    // without checking it.
    ASSERT_NE(view_, nullptr);
    view_->m_stockOption.min_order_money = 0;
    view_->TradeRules();
  }

  Stock_s* AddStock(const char16_t* code, const char16_t* name, double price) {
    Stock_s* stock = view_->m_stocks.AddStock(code);
    stock->name = Dup(name);
    stock->market = '1';
    stock->price = price;
    // Price and base are equal, so a stock starts without a change.
    stock->base_price = price;
    return stock;
  }

  // A holding of 10 shares bought at 10,000 with a cut rate of -3 and a
  // minimum profit of 5, in the holdings grid.
  StockTrade_s* AddHolding(const char16_t* code, double price = 10000, int autoSell = 0) {
    // No stock is passed, only the code, so the tests add the stock with AddStock first. The
    // current value is the price times the 10 shares. The result may be null, which the callers
    // check.
    StockTrade_s* trade = view_->AddHoldingEntry(nullptr, 0, 0, 1, code, 2, 1, autoSell, 1, 0, 0, 1, 5, -3, 10, 10000,
                                                 100000, price * 10, 0, 0, 0, 2, 1);
    if (!trade) return nullptr;
    // Written directly after creation, so that every test starts from exactly these values,
    // whatever the creation made of its arguments.
    trade->buy_price = 10000;
    trade->avg_price = 10000;
    trade->option.stop_loss_rate = -3;
    trade->option.min_take_profit_rate = 5;
    trade->option.ladder_step = 2;
    // Needed before any notice, because ShownRow only finds records that the grid displays as
    // rows.
    view_->m_wndHoldingsList.Populate();
    return trade;
  }

  // Searches the displayed rows and not the records, and answers null for a record that is not
  // shown.
  CXTPReportRow* ShownRow(CMyReportCtrl& grid, void* record) {
    for (int i = 0; i < grid.GetRows()->GetCount(); ++i)
      if (grid.GetRows()->GetAt(i)->GetRecord() == record) return grid.GetRows()->GetAt(i);
    return nullptr;
  }

  // The value typed into a cell, then the grid's value-changed notice.
  void Type(CMyReportCtrl& grid, UINT id, CMyReportRecordBase* record, int item, double value) {
    // The value has to be in the record before the notice is sent: the notice carries only the row
    // and the column, and the handler reads the value from the record.
    record->SetNumberValue(item, value);
    Notify(grid, id, record, item, XTP_NM_REPORT_VALUECHANGED);
  }
  void TypeText(CMyReportCtrl& grid, UINT id, CMyReportRecordBase* record, int item, const char16_t* text) {
    record->SetTextValue(item, text);
    Notify(grid, id, record, item, XTP_NM_REPORT_VALUECHANGED);
  }
  // The id is passed apart from the grid, and the view goes by the id. A test can therefore send a
  // row of the holdings grid under another grid's id. A negative item stands for a click outside
  // the columns and leaves the column null.
  BOOL Notify(CMyReportCtrl& grid, UINT id, CMyReportRecordBase* record, int item, UINT code, POINT pt = {}) {
    XTP_NM_REPORTRECORDITEM nm{};
    nm.hdr.idFrom = id;
    nm.hdr.code = code;
    nm.pRow = ShownRow(grid, record);
    nm.pColumn = item >= 0 ? grid.GetColumns()->Find(item) : nullptr;
    nm.pt = pt;
    LRESULT result = 1;
    return view_->OnGridNotify(0, reinterpret_cast<LPARAM>(&nm), &result);
  }

  // Joins all trade log files of the test's folder. The view closes its files first, so that
  // everything written is on disk. If the folder is missing, the error code stops an exception and
  // the result is empty.
  std::string TradeLog() {
    view_->CloseLogFiles();
    std::string text;
    std::error_code ec;
    for (const auto& file : std::filesystem::directory_iterator(folder_ + "/logs", ec)) {
      // Searching backwards from position 0 can only match at the start, so this keeps the files
      // whose name begins with the prefix.
      if (file.path().filename().string().rfind("stock_trade_", 0) != 0) continue;
      std::ifstream in(file.path(), std::ios::binary);
      std::stringstream all;
      all << in.rdbuf();
      text += all.str();
    }
    return text;
  }
  std::string LogEdit() { return U(view_->m_wndLog.GetWindowText()); }

  CStockView* view_ = nullptr;
};

// The grid asks before it opens a cell for editing, and the view answers through bCancel. The
// table covers cells that are open, cells that are locked, and the interval cell, which opens only
// when the individual sell options are on.
TEST_F(StockViewEditingTest, RequestEditPerGridAndItem) {
  struct Case {
    UINT id;
    int item;
    int individual;
    BOOL handled;
    BOOL cancel;
  } cases[] = {
      {1212, talvoro::kStockCellComment, 0, TRUE, FALSE},    {1212, talvoro::kStockCellPrice, 0, TRUE, TRUE},
      {1213, talvoro::kTradeCellStopLoss, 0, TRUE, FALSE},   {1213, talvoro::kTradeCellGap, 0, TRUE, TRUE},
      {1213, talvoro::kTradeCellGap, 1, TRUE, FALSE},        {1213, talvoro::kTradeCellAvgPrice, 1, TRUE, TRUE},
      {1215, talvoro::kTradeCellRange, 0, TRUE, FALSE},      {1215, talvoro::kTradeCellComment, 0, TRUE, TRUE},
      {1216, talvoro::kTradeCellSplitValue, 1, TRUE, FALSE}, {1218, talvoro::kTradeCellMinProfit, 0, TRUE, FALSE},
      {1217, talvoro::kTradeCellStopLoss, 1, FALSE, TRUE},   {1232, talvoro::kTradeCellStopLoss, 1, FALSE, TRUE},
  };
  for (const Case& c : cases) {
    view_->m_settings.sell_opt_one_by_one = c.individual;
    // Only the market list has its own columns here; the other ids borrow the holdings grid, whose
    // columns carry the trade cells.
    CMyReportCtrl& grid = c.id == 1212 ? view_->m_wndMarketList : view_->m_wndHoldingsList;
    XTP_NM_REPORTREQUESTEDIT nm{};
    nm.hdr.idFrom = c.id;
    nm.hdr.code = XTP_NM_REPORT_REQUESTEDIT;
    nm.pColumn = grid.GetColumns()->Find(c.item);
    ASSERT_NE(nm.pColumn, nullptr) << c.item;
    // Starts as TRUE, so an editable cell has to be released by the handler. For grids 1217 and
    // 1232 the notice is not handled and the flag stays as it was.
    nm.bCancel = TRUE;
    LRESULT result = 1;
    EXPECT_EQ(view_->OnGridNotify(0, reinterpret_cast<LPARAM>(&nm), &result), c.handled) << c.id << "/" << c.item;
    EXPECT_EQ(nm.bCancel, c.cancel) << c.id << "/" << c.item;
  }
}

// A typed cut rate is first brought into range and then compared with the current profit. Typing 3
// becomes -3; a profit of 1 lies above that, so nothing is asked and the stop price is 10,000 x
// 0.97 = 9,700. With a profit of -5 a rate of -2 would sell at once, so the user is asked first.
TEST_F(StockViewEditingTest, TypedCutRates) {
  struct Case {
    double profit, typed;
    int answer;  // 0: no question expected
    double stored;
    // Follows from the purchase price of 10,000: -0.5 gives 9,950, -90 gives 1,000 and -100 gives
    // 0, a price that is never reached.
    double stop;
    COLORREF back;
  } cases[] = {
      {1, 3, 0, -3, 9700, RGB(176, 224, 230)},        // positive: negated
      {1, 0, 0, -100, 0, RGB(249, 231, 159)},         // 0: no cut
      {1, -150, 0, -100, 0, RGB(249, 231, 159)},      // below -100
      {1, -0.2, 0, -0.5, 9950, RGB(176, 224, 230)},   // too close to 0
      {-5, -2, IDNO, -3, 9700, RGB(176, 224, 230)},   // would sell at once: refused
      {-5, -2, IDYES, -2, 9800, RGB(176, 224, 230)},  // confirmed
      {-95, -90, IDYES, -90, 1000, RGB(249, 231, 159)},
  };
  AddStock(u"005930", u"삼성전자", 10000);
  for (const Case& c : cases) {
    korvath::testing::MessageBoxes boxes;
    // A new holding for each case, removed at the end of the loop, so no case sees the result of
    // the one before.
    StockTrade_s* t = AddHolding(u"005930");
    ASSERT_NE(t, nullptr);
    t->current_profit_rate = c.profit;
    // The refused case must leave this price and the counter in the next line as they are; the
    // accepted ones must replace both.
    t->stop_loss_price = 9700;
    t->levels[3].above_count = 4;
    view_->m_nUploadPending = 0;
    view_->m_nHoldingsModified = 0;
    // Queued before the value is typed, because the box opens and closes inside that call.
    if (c.answer) boxes.answers.push_back(c.answer);
    CStockTradeResultRecord* row = Row(t->grid_row);
    Type(view_->m_wndHoldingsList, 1213, row, talvoro::kTradeCellStopLoss, c.typed);
    SCOPED_TRACE(c.typed);
    ASSERT_EQ(boxes.shown.size(), c.answer ? 1u : 0u);
    if (c.answer) {
      EXPECT_EQ(U(boxes.LastCaption()), "QUESTION");
      EXPECT_EQ(boxes.shown[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONWARNING));
    }
    // After a refusal both the holding and the cell go back to the old rate, so the grid never
    // shows a rate that is not in force.
    EXPECT_DOUBLE_EQ(t->option.stop_loss_rate, c.stored);
    EXPECT_DOUBLE_EQ(row->GetNumberValue(talvoro::kTradeCellStopLoss), c.stored);
    EXPECT_EQ(Back(row, talvoro::kTradeCellStopLoss), c.back);
    EXPECT_DOUBLE_EQ(t->stop_loss_price, c.stop);
    // Set even when the user refuses: the mark stands for the typing, not for the change.
    EXPECT_EQ(t->edited, 1);
    // Cases without a question have the answer 0 and count as applied too.
    const bool applied = c.answer != IDNO;
    EXPECT_EQ(view_->m_nHoldingsModified, applied ? 2 : 0);
    EXPECT_EQ(view_->m_nUploadPending, applied ? 2 : 0);
    EXPECT_EQ(t->levels[3].above_count, applied ? 0 : 4);  // the steps start again
    if (applied) {
      // An accepted rate is kept in three places: the holding, its stock and the stored settings
      // entry. They have to agree.
      EXPECT_DOUBLE_EQ(t->stock->stop_loss_rate, c.stored);
      trade_opt_s* entry = view_->FindSettingsEntry(t->code, t->kind, t->loan_date, t->option.side);
      ASSERT_NE(entry, nullptr);
      EXPECT_DOUBLE_EQ(entry->stop_loss_rate, c.stored);
    }
    view_->RemoveHolding(u"005930", 1, TRUE);
  }
}

// A minimum profit has to lie above the current profit. At a profit of 2, the value 7 is taken
// without a box, while 0.5 brings an error and the default. At a loss of 10, a low or negative
// value is allowed once the user confirms it.
TEST_F(StockViewEditingTest, TypedMinimumProfits) {
  struct Case {
    double profit, typed;
    const char* caption;  // the box shown, "" for none
    int answer;
    double stored;
    COLORREF back;
  } cases[] = {
      {2, 7, "", 0, 7, RGB(255, 170, 153)},
      {2, 12, "", 0, 12, RGB(255, 179, 255)},
      {2, 0.5, "ERROR", 0, 5, RGB(255, 170, 153)},  // below the profit: the default
      {-10, -3, "QUESTION", IDYES, -3, RGB(0, 255, 255)},
      {-10, -3, "QUESTION", IDNO, 5, RGB(255, 170, 153)},
      {-10, 0.5, "QUESTION", IDYES, 0.5, RGB(255, 228, 225)},
  };
  AddStock(u"005930", u"삼성전자", 10000);
  // The default that is used when a value is rejected or refused.
  view_->m_settings.base_profit_rate = 5;
  for (const Case& c : cases) {
    korvath::testing::MessageBoxes boxes;
    // The error box has no queued answer, since there is nothing to choose in it.
    if (c.answer) boxes.answers.push_back(c.answer);
    StockTrade_s* t = AddHolding(u"005930");
    ASSERT_NE(t, nullptr);
    t->current_profit_rate = c.profit;
    CStockTradeResultRecord* row = Row(t->grid_row);
    Type(view_->m_wndHoldingsList, 1213, row, talvoro::kTradeCellMinProfit, c.typed);
    SCOPED_TRACE(c.typed);
    ASSERT_EQ(boxes.shown.size(), c.caption[0] ? 1u : 0u);
    if (c.caption[0]) {
      EXPECT_EQ(U(boxes.LastCaption()), c.caption);
    }
    EXPECT_DOUBLE_EQ(t->option.min_take_profit_rate, c.stored);
    EXPECT_DOUBLE_EQ(t->stock->take_profit_rate, c.stored);
    EXPECT_DOUBLE_EQ(row->GetNumberValue(talvoro::kTradeCellMinProfit), c.stored);
    EXPECT_EQ(Back(row, talvoro::kTradeCellMinProfit), c.back);
    // The unary plus passes a copy of the value, so the check does not bind a reference to the
    // field itself.
    EXPECT_DOUBLE_EQ(+t->levels[0].threshold, c.stored);  // the steps start at it
    // Also 2 after a refusal, unlike with the cut rate: here a refusal still stores a value, the
    // default.
    EXPECT_EQ(view_->m_nHoldingsModified, 2);
    view_->RemoveHolding(u"005930", 1, TRUE);
  }
}

// Values out of range are replaced and not rejected with a box. The replacement depends on the
// default in force, so each case sets that default first.
TEST_F(StockViewEditingTest, TypedIntervalsAndSplitValues) {
  AddStock(u"005930", u"삼성전자", 10000);
  StockTrade_s* t = AddHolding(u"005930");
  ASSERT_NE(t, nullptr);
  CStockTradeResultRecord* row = Row(t->grid_row);
  struct Interval {
    double deflt, typed, stored;
    // The upper limit is 100, so 250 becomes 100. A value below 1 gives way to the size of the
    // default, which is itself at least 1: a default of -3 gives 3, and 0.3 gives 1.
    COLORREF back;
  } intervals[] = {{2, 250, 100, RGB(240, 178, 122)},
                   {0.3, 0, 1, RGB(253, 237, 236)},
                   {2, 5.5, 5.5, RGB(247, 220, 111)},
                   {-3, 0.5, 3, RGB(235, 222, 240)}};
  for (const Interval& c : intervals) {
    view_->m_dDefaultStepInterval = c.deflt;
    Type(view_->m_wndHoldingsList, 1213, row, talvoro::kTradeCellGap, c.typed);
    EXPECT_DOUBLE_EQ(t->option.ladder_step, c.stored) << c.typed;
    EXPECT_DOUBLE_EQ(row->GetNumberValue(talvoro::kTradeCellGap), c.stored) << c.typed;
    EXPECT_EQ(Back(row, talvoro::kTradeCellGap), c.back) << c.typed;
    // The first step lies at the minimum profit of 5 and the next one interval higher: an interval
    // of 5.5 puts it at 10.5. A new interval therefore has to rebuild the steps.
    EXPECT_DOUBLE_EQ(+t->levels[1].threshold, 5 + c.stored) << c.typed;
  }
  struct Split {
    double money, typed, stored;
    // Typed values of 0 and 1 give way to the size of the configured amount, so -300,000 becomes
    // 300,000; without an amount the result is 2. The values 50 and 200,000 are kept as typed.
    COLORREF back;
  } splits[] = {{0, 1, 2, RGB(244, 236, 247)},
                {500000, 1, 500000, RGB(255, 255, 255)},
                {-300000, 0, 300000, RGB(255, 255, 255)},
                {500000, 50, 50, RGB(237, 187, 153)},
                {0, 200000, 200000, RGB(255, 255, 255)}};
  // The split quantity is limited by the shares that can be sold, so this has to be set before the
  // cases run.
  t->sellable_qty = 10;
  for (const Split& c : splits) {
    view_->m_stockOption.split_sell_money = c.money;
    Type(view_->m_wndHoldingsList, 1213, row, talvoro::kTradeCellSplitValue, c.typed);
    EXPECT_DOUBLE_EQ(t->option.split_amount, c.stored) << c.typed;
    EXPECT_DOUBLE_EQ(row->GetNumberValue(talvoro::kTradeCellSplitValue), c.stored) << c.typed;
    EXPECT_EQ(Back(row, talvoro::kTradeCellSplitValue), c.back) << c.typed;
    // The two result cells have to follow the entry after each edit, since the grid keeps its own
    // copies of the numbers.
    EXPECT_DOUBLE_EQ(row->GetNumberValue(talvoro::kTradeCellSplitQty), t->split_qty) << c.typed;
    EXPECT_DOUBLE_EQ(row->GetNumberValue(talvoro::kTradeCellSplitAmount), t->split_amount) << c.typed;
  }
  // An amount of 200,000 won at 10,000 a share: 20 shares, at most the 10 held.
  EXPECT_GT(t->split_qty, 0);
  EXPECT_LE(t->split_qty, 10);
}

// The same edit made in the order list changes the holding, but it neither asks for an upload nor
// touches the stored settings entry, as an edit in the holdings grid does.
TEST_F(StockViewEditingTest, OrderListEditsMarkTheHoldingsButNotTheSettings) {
  AddStock(u"005930", u"삼성전자", 10000);
  StockTrade_s* t = AddHolding(u"005930");
  ASSERT_NE(t, nullptr);
  // The new row refers to the same entry as the row in the holdings grid, so an edit in either of
  // them reaches one holding.
  CStockTradeResultRecord* orderRow = view_->AddOrderListRow(t, 1, FALSE);
  ASSERT_NE(orderRow, nullptr);
  view_->m_wndOrderList.Populate();
  t->current_profit_rate = 1;
  view_->m_nUploadPending = 0;
  view_->m_nHoldingsModified = 0;
  Type(view_->m_wndOrderList, 1216, orderRow, talvoro::kTradeCellStopLoss, -7);
  EXPECT_DOUBLE_EQ(t->option.stop_loss_rate, -7);
  EXPECT_EQ(view_->m_nHoldingsModified, 2);
  EXPECT_EQ(view_->m_nUploadPending, 0);
  trade_opt_s* entry = view_->FindSettingsEntry(t->code, t->kind, t->loan_date, t->option.side);
  ASSERT_NE(entry, nullptr);
  EXPECT_DOUBLE_EQ(entry->stop_loss_rate, -3);  // the entry keeps its value
  // A row without a record changes nothing.
  orderRow->m_pTradeData = nullptr;
  // The row has lost its entry, so the -9 has nowhere to go and the holding stays at -7.
  Type(view_->m_wndOrderList, 1216, orderRow, talvoro::kTradeCellStopLoss, -9);
  EXPECT_DOUBLE_EQ(t->option.stop_loss_rate, -7);
}

TEST_F(StockViewEditingTest, MemosSellRatiosPricesAndAlarms) {
  Stock_s* stock = AddStock(u"005930", u"삼성전자", 10000);
  // Gives the stock its row in the market list; before this call stock->grid_row cannot be used.
  view_->PopulateMarketGrid(FALSE);
  auto* marketRow = static_cast<CMyReportRecordBase*>(stock->grid_row);
  ASSERT_NE(marketRow, nullptr);
  StockTrade_s* t = AddHolding(u"005930");
  ASSERT_NE(t, nullptr);
  CStockTradeResultRecord* row = Row(t->grid_row);

  // Blanks and line ends around the memo are cut off. The text is kept in the stock, so it also
  // has to appear in the stock's market row.
  TypeText(view_->m_wndHoldingsList, 1213, row, talvoro::kTradeCellComment, u"  반도체 \r\n");
  ASSERT_NE(stock->extra_text, nullptr);
  EXPECT_EQ(U(stock->extra_text), "반도체");
  EXPECT_EQ(U(std::u16string(marketRow->GetTextValue(talvoro::kStockCellComment))), "반도체");
  TypeText(view_->m_wndHoldingsList, 1213, row, talvoro::kTradeCellComment, u"   ");
  // A memo of blanks only is stored as null and not as an empty string, so readers of extra_text
  // have to expect null.
  EXPECT_EQ(stock->extra_text, nullptr);
  EXPECT_EQ(U(std::u16string(marketRow->GetTextValue(talvoro::kStockCellComment))), "반도체");

  TypeText(view_->m_wndMarketList, 1212, marketRow, talvoro::kStockCellComment, u"시장 메모");
  EXPECT_EQ(U(stock->extra_text), "시장 메모");
  // It works the other way too: a memo typed in the market list shows up in the holding's row.
  EXPECT_EQ(U(std::u16string(row->GetTextValue(talvoro::kTradeCellComment))), "시장 메모");
  Type(view_->m_wndMarketList, 1212, marketRow, talvoro::kStockCellAlarmRate, 3.5);
  EXPECT_FLOAT_EQ(stock->alarm_rate, 3.5f);
  // The cell is a choice and not a number, so the chosen option is set instead of a value, and the
  // notice is sent without the Type helper.
  marketRow->SetOptionsValue(talvoro::kStockCellAlarmType, 2);
  Notify(view_->m_wndMarketList, 1212, marketRow, talvoro::kStockCellAlarmType, XTP_NM_REPORT_VALUECHANGED);
  EXPECT_EQ(stock->alarm_type, 2);

  struct Ratio {
    // A choice of 3 is not accepted and becomes 100, the whole holding; 30, 50 and 95 are used as
    // chosen.
    int chosen, used;
    COLORREF back;
  } ratios[] = {{50, 50, RGB(255, 179, 255)},
                {95, 95, RGB(176, 224, 230)},
                {3, 100, RGB(255, 255, 255)},
                {30, 30, RGB(0, 255, 255)}};
  for (const Ratio& c : ratios) {
    row->SetOptionsValue(talvoro::kTradeCellSellWeight, static_cast<DWORD>(c.chosen));
    Notify(view_->m_wndHoldingsList, 1213, row, talvoro::kTradeCellSellWeight, XTP_NM_REPORT_VALUECHANGED);
    EXPECT_DOUBLE_EQ(t->sell_weight, c.used) << c.chosen;
    EXPECT_EQ(stock->sell_ratio, c.used) << c.chosen;
    EXPECT_EQ(Back(row, talvoro::kTradeCellSellWeight), c.back) << c.chosen;
    // The rebuy limit and the blocked quantity depend on the sell ratio, so their cells have to be
    // renewed with it.
    EXPECT_DOUBLE_EQ(row->GetNumberValue(talvoro::kTradeCellRebuyLimit), t->rebuy_limit);
    EXPECT_DOUBLE_EQ(row->GetNumberValue(talvoro::kTradeCellSellBlocked), t->prohibited_qty);
  }

  // A price of 0 is ignored and the old purchase price stays.
  Type(view_->m_wndHoldingsList, 1213, row, talvoro::kTradeCellAvgPrice, 0);
  EXPECT_DOUBLE_EQ(t->buy_price, 10000);
  Type(view_->m_wndHoldingsList, 1213, row, talvoro::kTradeCellAvgPrice, 9500);
  EXPECT_DOUBLE_EQ(t->buy_price, 9500);
  EXPECT_DOUBLE_EQ(t->avg_price, 9500);
}

// Covers two operations over all holdings: copying the common step interval and split amount to
// each of them, and working out the stop prices again.
TEST_F(StockViewEditingTest, StopLossOptionsToAllAndStopPrices) {
  AddStock(u"000010", u"가", 10000);
  AddStock(u"000020", u"나", 10000);
  StockTrade_s* a = AddHolding(u"000010");
  StockTrade_s* b = AddHolding(u"000020");
  ASSERT_TRUE(a && b);
  view_->m_dDefaultStepInterval = 3;
  view_->m_stockOption.split_sell_money = 300000;
  view_->m_settings.sell_opt_one_by_one = 1;
  host_.Clear();
  EXPECT_EQ(view_->ApplyStopLossOptionsToAll(), 2);
  for (StockTrade_s* t : {a, b}) {
    CStockTradeResultRecord* row = Row(t->grid_row);
    EXPECT_DOUBLE_EQ(t->option.ladder_step, 3);
    EXPECT_DOUBLE_EQ(t->option.split_amount, 300000);
    EXPECT_DOUBLE_EQ(row->GetNumberValue(talvoro::kTradeCellGap), 3);
    EXPECT_EQ(Back(row, talvoro::kTradeCellGap), RGB(235, 222, 240));
    EXPECT_DOUBLE_EQ(row->GetNumberValue(talvoro::kTradeCellSplitValue), 300000);
  }
  EXPECT_EQ(view_->m_nHoldingsModified, 2);
  const auto notices = host_.Find(VEXA_NOTI_MAIN_FRAME, 8);
  // One notice for the whole operation with the number of holdings in its text, not one for each
  // holding.
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(U(notices[0].t1), "전체 종목");
  EXPECT_EQ(U(notices[0].t2), "보유 종목의 [스탑로스 옵션] *개별 설정* (2개)되었습니다.");

  // The stop prices follow a changed purchase price, or all with force.
  a->option.min_take_profit_rate = 0.5;
  view_->m_settings.base_profit_rate = 4;
  // stop_base_price remembers the purchase price that the stop price was worked out from. Only the
  // first holding's purchase price is then changed, so without force only that one is out of date.
  a->stop_base_price = 10000;
  b->stop_base_price = 10000;
  a->buy_price = 20000;
  // An impossible stop price of 1 shows which holdings are worked out again.
  a->stop_loss_price = b->stop_loss_price = 1;
  view_->RecalcStopPrices(0);
  // The 0.5 set above lies below the base rate and is raised to it.
  EXPECT_DOUBLE_EQ(a->option.min_take_profit_rate, 4);
  EXPECT_DOUBLE_EQ(a->stock->take_profit_rate, 4);
  // The cut rate of -3 on the new price: 20,000 x 0.97 = 19,400. The new price is then remembered,
  // so a second call would find nothing to do here.
  EXPECT_DOUBLE_EQ(a->stop_loss_price, 19400);
  EXPECT_DOUBLE_EQ(a->stop_base_price, 20000);
  EXPECT_DOUBLE_EQ(b->stop_loss_price, 1);
  view_->RecalcStopPrices(1);
  // With force the unchanged holding is done as well: 10,000 x 0.97 = 9,700.
  EXPECT_DOUBLE_EQ(b->stop_loss_price, 9700);
  // The busy mark has to be taken back at the end.
  EXPECT_EQ(view_->m_bRecalcBusy, 0);
}

// The repair takes the rates from the stored settings entries into the holdings and their rows. A
// stored cut rate above the current profit would sell at once, so it is set to -100, which means
// no cut.
TEST_F(StockViewEditingTest, RepairResetsCutRatesThatWouldSellAtOnce) {
  AddStock(u"000010", u"가", 10000);
  AddStock(u"000020", u"나", 10000);
  StockTrade_s* a = AddHolding(u"000010", 10000, 1);
  StockTrade_s* b = AddHolding(u"000020");
  ASSERT_TRUE(a && b);
  // The entries exist already, since adding a holding makes one, found by code, kind, loan date
  // and side.
  trade_opt_s* ea = view_->FindSettingsEntry(a->code, a->kind, a->loan_date, a->option.side);
  trade_opt_s* eb = view_->FindSettingsEntry(b->code, b->kind, b->loan_date, b->option.side);
  ASSERT_TRUE(ea && eb);
  ea->change_stamp = 3;
  ea->stop_loss_rate = -2;  // the profit of -4 is below it
  ea->min_take_profit_rate = 6;
  ea->auto_sell = 1;
  eb->change_stamp = 3;
  // The profit of -4 is still above this rate, so it is taken over unchanged.
  eb->stop_loss_rate = -8;
  eb->min_take_profit_rate = 7;
  a->current_profit_rate = -4;
  b->current_profit_rate = -4;
  view_->m_nServerUidx = 5;
  // Without the pending mark the call does nothing, although both entries are ready to be taken.
  EXPECT_EQ(view_->RepairHoldingSettings(0), 0);  // nothing pending
  view_->m_bRepairPending = 1;
  EXPECT_EQ(view_->RepairHoldingSettings(0), 2);
  EXPECT_EQ(view_->m_bRepairPending, 0);
  // The entry is corrected as well as the holding, or the bad rate would come back from the
  // settings.
  EXPECT_DOUBLE_EQ(ea->stop_loss_rate, -100);
  EXPECT_DOUBLE_EQ(a->option.stop_loss_rate, -100);
  EXPECT_DOUBLE_EQ(b->option.stop_loss_rate, -8);
  EXPECT_DOUBLE_EQ(b->option.min_take_profit_rate, 7);
  EXPECT_DOUBLE_EQ(Row(b->grid_row)->GetNumberValue(talvoro::kTradeCellStopLoss), -8);
  EXPECT_DOUBLE_EQ(Row(a->grid_row)->GetNumberValue(talvoro::kTradeCellMinProfit), 6);
  const std::string log = LogEdit();
  EXPECT_NE(log.find(">> 손절률.오류.리셋 (가[000010] 현수익률=[-4.0], 손절률=[-2.0 -> -100으로 변경], 익절률=[6.0])"),
            std::string::npos)
      << log;
  // The holdings taken are listed in two log lines, one for those with automatic selling on and
  // one for those with it off.
  EXPECT_NE(log.find("> 자동 *설정* 종목:[1:가/L:-100.0, P:6.0] "), std::string::npos) << log;
  EXPECT_NE(log.find("> 자동 해제 종목:[2:나/L:-8.0, P:7.0] "), std::string::npos) << log;
  EXPECT_NE(TradeLog().find("손절률.오류.리셋"), std::string::npos);
  // Once taken, an entry is not taken again.
  view_->m_bRepairPending = 1;
  EXPECT_EQ(view_->RepairHoldingSettings(0), 0);
  // The mark is taken back only by a pass that took something; this one took nothing, so it stays
  // set.
  EXPECT_EQ(view_->m_bRepairPending, 1);
}

// A message box runs its own message loop, so a holding can disappear while the user thinks. After
// the box closes, the handler may use neither the holding nor its row without finding it again,
// even if the answer is yes.
TEST_F(StockViewEditingTest, AHoldingSweptWhileTheQuestionIsOpenIsLeftAlone) {
  AddStock(u"005930", u"삼성전자", 10000);
  for (int item : {talvoro::kTradeCellStopLoss, talvoro::kTradeCellMinProfit}) {
    StockTrade_s* t = AddHolding(u"005930");
    ASSERT_NE(t, nullptr);
    t->current_profit_rate = -10;
    int asked = 0;
    // The balance reply that arrives while the box is open removes the
    // holding and its row.
    platform::ui::SetMessageBoxTestHook([&](const platform::ui::MessageBoxRequest&) {
      ++asked;
      // Stands for the reply: this frees the entry and removes the row that the waiting handler
      // was working on.
      view_->RemoveHolding(u"005930", 1, TRUE);
      return IDYES;
    });
    view_->m_nHoldingsModified = 0;
    // With a profit of -10, both -2 as a cut rate and 0.5 as a minimum profit lead to a question.
    // After this call `t` is no longer valid and must not be read.
    Type(view_->m_wndHoldingsList, 1213, Row(t->grid_row), item, item == talvoro::kTradeCellStopLoss ? -2 : 0.5);
    // The hook refers to local variables of this loop pass, so it has to go before they do.
    platform::ui::SetMessageBoxTestHook(nullptr);
    EXPECT_EQ(asked, 1) << item;
    EXPECT_EQ(view_->m_nHoldingsModified, 0) << item;
    EXPECT_TRUE(view_->m_stocks.Holdings().empty());
  }
}

// ---- the grid menus

class StockViewGridMenuTest : public StockViewEditingTest {
 protected:
  void SetUp() override {
    StockViewEditingTest::SetUp();
    // Replaces the menu on the screen: the request is recorded and the chosen command is returned
    // at once, so no test waits for a user.
    platform::ui::SetPopupMenuTestHook([this](const platform::ui::PopupMenuRequest& r) -> UINT {
      menus_.push_back(r);
      return choice_;
    });
  }
  void TearDown() override {
    // The hook holds a pointer to this fixture, so it is removed before the fixture is taken down.
    platform::ui::SetPopupMenuTestHook(nullptr);
    StockViewEditingTest::TearDown();
  }
  // A right click on a cell of the record: the menu's command `choice`.
  void RightClick(CMyReportCtrl& grid, UINT id, CMyReportRecordBase* record, UINT choice, int item = 6) {
    // Set before the notice, because the hook reads it while the notice is being handled. A choice
    // of 0 means that the menu was closed without a command.
    choice_ = choice;
    Notify(grid, id, record, item, NM_RCLICK, POINT{120, 80});
  }
  std::vector<platform::ui::PopupMenuRequest> menus_;
  UINT choice_ = 0;
};

// There are two menus, told apart by their first command: 3184 for grid 1213 and 623 for grids
// 1212, 1215 and 1232. The remaining grids and a click outside the columns open none.
TEST_F(StockViewGridMenuTest, TheSubMenuOfEachGrid) {
  Stock_s* stock = AddStock(u"005930", u"삼성전자", 71500);
  view_->PopulateMarketGrid(FALSE);
  StockTrade_s* t = AddHolding(u"005930");
  ASSERT_NE(t, nullptr);
  struct Case {
    UINT id;
    CMyReportCtrl* grid;
    CMyReportRecordBase* record;
    int item;
    size_t menus;
    UINT firstItem;
  } cases[] = {
      {1213, &view_->m_wndHoldingsList, Row(t->grid_row), 6, 1, 3184},
      {1212, &view_->m_wndMarketList, static_cast<CMyReportRecordBase*>(stock->grid_row), 7, 1, 623},
      {1232, &view_->m_wndHoldingsList, Row(t->grid_row), 6, 1, 623},
      {1215, &view_->m_wndHoldingsList, Row(t->grid_row), 6, 1, 623},
      {1216, &view_->m_wndHoldingsList, Row(t->grid_row), 6, 0, 0},
      {1217, &view_->m_wndHoldingsList, Row(t->grid_row), 6, 0, 0},
      {1218, &view_->m_wndHoldingsList, Row(t->grid_row), 6, 0, 0},
      {1213, &view_->m_wndHoldingsList, Row(t->grid_row), -1, 0, 0},  // outside every column
  };
  for (const Case& c : cases) {
    menus_.clear();
    // Cleared for each case, because the view has to note the clicked grid even when no menu
    // opens.
    view_->m_nCurrentGrid = 0;
    RightClick(*c.grid, c.id, c.record, 0, c.item);
    EXPECT_EQ(view_->m_nCurrentGrid, c.id);
    ASSERT_EQ(menus_.size(), c.menus) << c.id;
    if (!c.menus) continue;
    // TPM_RETURNCMD (0x100) with TPM_RIGHTBUTTON (0x2): the menu returns the command instead of
    // sending it, so the view runs it itself.
    EXPECT_EQ(menus_[0].flags, 0x102u);
    EXPECT_EQ(menus_[0].x, 120);
    EXPECT_EQ(menus_[0].y, 80);
    EXPECT_EQ(::GetMenuItemID(menus_[0].menu, 0), c.firstItem) << c.id;
    // Both menus end with the information page.
    const int n = ::GetMenuItemCount(menus_[0].menu);
    EXPECT_EQ(::GetMenuItemID(menus_[0].menu, n - 1), 565u);
    // GetMenuState answers 0xFFFFFFFF for a command that the menu does not contain.
    EXPECT_NE(::GetMenuState(menus_[0].menu, 1234, MF_BYCOMMAND), 0xFFFFFFFFu);
  }
}

// The proposed purchase is 500,000 divided by the price, rounded down, but at least one share:
// 71,500 gives 6 and 600,000 gives 0, which becomes 1. A price of 0 must not be divided by and
// also gives 1. A sale from the holdings proposes the held quantity instead.
TEST_F(StockViewGridMenuTest, OrderCommandsFillThePanel) {
  Stock_s* cheap = AddStock(u"000010", u"가", 71500);
  Stock_s* dear = AddStock(u"000020", u"나", 600000);
  Stock_s* none = AddStock(u"000030", u"다", 0);
  view_->PopulateMarketGrid(FALSE);
  StockTrade_s* t = AddHolding(u"000010");
  ASSERT_NE(t, nullptr);
  COrderDlg* panel = view_->m_pOrderDlg;
  ASSERT_NE(panel, nullptr);
  struct Case {
    UINT id;
    Stock_s* stock;
    UINT command;
    int side, quantity;
    bool entry;
  } cases[] = {
      {1212, cheap, 623, 1, 6, false},  // 500,000 / 71,500
      {1212, dear, 623, 1, 1, false},   // the quotient is 0: one share
      {1212, none, 672, 2, 1, false},   // no price: one share
      {1213, cheap, 623, 1, 6, false},  //
      {1213, cheap, 672, 2, 10, true},  // a sale: the held quantity
  };
  for (const Case& c : cases) {
    panel->m_pOrderStock = nullptr;
    // Set to impossible values before each case, so that nothing left from the case before can
    // pass the checks.
    panel->m_nOrderQuantity = -1;
    auto* record = c.id == 1212 ? static_cast<CMyReportRecordBase*>(c.stock->grid_row) : Row(t->grid_row);
    CMyReportCtrl& grid = c.id == 1212 ? view_->m_wndMarketList : view_->m_wndHoldingsList;
    // The quantity for a holdings row is worked out from this cell, so it gets the price used in
    // the table.
    if (c.id == 1213) record->SetNumberValue(talvoro::kTradeCellPrice, 71500);
    view_->m_dwLastOrderPanelTick = 0;
    RightClick(grid, c.id, record, c.command);
    SCOPED_TRACE(std::to_string(c.id) + "/" + std::to_string(c.command));
    EXPECT_EQ(panel->m_pOrderStock, c.stock);
    EXPECT_EQ(panel->m_nOrderSide, c.side);
    EXPECT_EQ(panel->m_nOrderQuantity, c.quantity);
    // Only a sale from the holdings grid hands the entry to the panel; a purchase from the same
    // row leaves it null.
    EXPECT_EQ(panel->m_pOrderEntry, c.entry ? t : nullptr);
    EXPECT_NE(view_->m_dwLastOrderPanelTick, 0u);
  }
}

TEST_F(StockViewGridMenuTest, AutoSellToggleWatchListAndUnknownCommands) {
  korvath::testing::MessageBoxes boxes;
  Stock_s* stock = AddStock(u"005930", u"삼성전자", 10000);
  view_->PopulateMarketGrid(FALSE);
  StockTrade_s* t = AddHolding(u"005930");
  ASSERT_NE(t, nullptr);
  CStockTradeResultRecord* row = Row(t->grid_row);
  // Leftovers of earlier selling: switching automatic selling on has to clear them, so that the
  // steps begin afresh.
  t->levels[2].sells = 3;
  t->stop_tick = 9;
  host_.Clear();
  RightClick(view_->m_wndHoldingsList, 1213, row, 1219);
  // The switch is held in the cell, in the entry and in the entry's options, and all three have to
  // change together.
  EXPECT_EQ(row->GetCheckValue(talvoro::kTradeCellAutoTrade), 1);
  EXPECT_EQ(t->auto_sell, 1);
  EXPECT_EQ(t->option.auto_sell, 1);
  EXPECT_EQ(t->stop_tick, 0u);
  EXPECT_EQ(t->levels[2].sells, 0);
  EXPECT_EQ(Back(row, talvoro::kTradeCellAutoTrade), RGB(255, 0, 0));
  auto notices = host_.Find(VEXA_NOTI_MAIN_FRAME, 8);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(U(notices[0].t1), "삼성전자");
  EXPECT_EQ(U(notices[0].t2), "보유 종목(005930/삼성전자)이 [자동 매매] *설정* 되었습니다.");
  // A row without a record still toggles and colours its cell.
  row->m_pTradeData = nullptr;
  RightClick(view_->m_wndHoldingsList, 1213, row, 1219);
  // The cell is back at 0 while the holding keeps its 1, because the row no longer leads to it.
  EXPECT_EQ(row->GetCheckValue(talvoro::kTradeCellAutoTrade), 0);
  EXPECT_EQ(t->auto_sell, 1);
  EXPECT_EQ(Back(row, talvoro::kTradeCellAutoTrade), RGB(34, 224, 230));
  // Linked again, since the later commands and the holding's own grid_row expect the pair to be
  // whole.
  row->m_pTradeData = t;

  // The watch list: added, then the group dialog; an unknown stock fails.
  RightClick(view_->m_wndMarketList, 1212, static_cast<CMyReportRecordBase*>(stock->grid_row), 3372);
  EXPECT_NE(view_->FindMyStock(u"005930"), nullptr);
  const size_t boxesBefore = boxes.shown.size();
  RightClick(view_->m_wndHoldingsList, 1213, row, 1233);  // no effect
  RightClick(view_->m_wndHoldingsList, 1213, row, 4242);  // not a command of the menu
  EXPECT_EQ(boxes.shown.size(), boxesBefore);
  EXPECT_EQ(t->auto_sell, 1);
  // The watch list command goes by the code in the cell and not by the linked holding, so an
  // unknown code there is enough to make it fail.
  row->SetTextValue(talvoro::kTradeCellCode, u"999999");
  RightClick(view_->m_wndHoldingsList, 1213, row, 3372);
  EXPECT_EQ(U(boxes.Last()), "추가하지 못했습니다");
  EXPECT_EQ(U(boxes.LastCaption()), "ERROR");
  view_->m_stocks.ClearMonitored();
}

// The counterpart for menus of the question test: the row can vanish while the menu is open, and
// the chosen command must then be dropped.
TEST_F(StockViewGridMenuTest, ARowGoneWhileTheMenuIsOpenRunsNothing) {
  AddStock(u"005930", u"삼성전자", 10000);
  StockTrade_s* t = AddHolding(u"005930");
  ASSERT_NE(t, nullptr);
  // Takes the place of the fixture's hook, so the choice passed to RightClick below is not used;
  // the command comes from here.
  platform::ui::SetPopupMenuTestHook([&](const platform::ui::PopupMenuRequest&) -> UINT {
    view_->RemoveHolding(u"005930", 1, TRUE);
    return 1219;
  });
  host_.Clear();
  RightClick(view_->m_wndHoldingsList, 1213, Row(t->grid_row), 1219);
  EXPECT_TRUE(view_->m_stocks.Holdings().empty());
  // Switching automatic selling sends a notice, so no notice means that the command did not run.
  EXPECT_TRUE(host_.Find(VEXA_NOTI_MAIN_FRAME, 8).empty());
}

}  // namespace
