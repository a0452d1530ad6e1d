// The stock view's lists on a real view (no broker): their set-up, the full
// fill of the market list with its footer, the quote refresh, the filter
// pass, the blank row, the order and investor-trade rows, the row refresh of
// one stock and the small members other parts call.
#include <gtest/gtest.h>
#include <varnock/stock_records.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "stock_list_records.h"
#include "stock_view.h"
#include "stock_view_fixture.h"

namespace {

using namespace talvoro_test;
using namespace talvoro;

// A heap copy for the stock's owned texts (freed with the stock).
char16_t* Dup(const std::u16string& text) {
  // The zeroed extra element serves as the terminator, because copy() writes the characters
  // without one. An empty text still gives a valid one-element string.
  auto* p = static_cast<char16_t*>(std::calloc(text.size() + 1, sizeof(char16_t)));
  text.copy(p, text.size());
  return p;
}

// Tests fill this by position and leave the tail at its defaults, so the order of the fields
// matters. {u"000020", '2', -50, 2000, 0, 0, 0, 1, 1} sets credit and interest, with managed still
// 0. A field inserted in the middle would silently shift the values in such lists.
struct StockSpec {
  std::u16string code;
  char market = '1';
  double change = 0;
  double price = 0;
  double score = 0;
  double sensitivity = 0;
  uint8_t managed = 0, credit = 0, interest = 0;
  const char16_t* caution = nullptr;
};

// GoogleTest builds a new fixture object for each test, so stocks, filter options and counters set
// through view_ start afresh in each one. Helpers read the lists through their records, so tests
// can see hidden rows as well as shown ones.
class StockViewListsTest : public StockViewTest {
 protected:
  void SetUp() override {
    StockViewTest::SetUp();
    view_ = OpenView();
    // A fatal failure in SetUp keeps GoogleTest from running the test body, so the tests can use
    // view_ without checking it again.
    ASSERT_NE(view_, nullptr);
  }
  // Puts a stock into the view's own collection without giving it a row. Rows appear when a test
  // runs PopulateMarketGrid or adds one itself, so a stock added after the fill has no market row
  // until the next fill.
  Stock_s* Add(const StockSpec& s) {
    Stock_s* stock = view_->m_stocks.AddStock(s.code.c_str());
    stock->market = s.market;
    stock->change = s.change;
    stock->price = s.price;
    // The rate simply copies the change and is no real percentage. It gives both the same sign;
    // tests that depend on the rate itself set it afterwards.
    stock->rate = s.change;
    // Keeps price = base_price + change: a price of 1000 with a change of 100 gives a base of 900.
    stock->base_price = s.price - s.change;
    stock->trade_score = s.score;
    stock->sensitivity = s.sensitivity;
    stock->is_managed = s.managed;
    stock->credit_ok = s.credit;
    stock->interest_flag = s.interest;
    stock->name = Dup(std::u16string(u"종목") + s.code);
    // Without a caution the stock keeps whatever AddStock put here, and such stocks are not
    // counted in the footer's caution cell.
    if (s.caution) stock->supervision_text = Dup(s.caution);
    return stock;
  }
  // Gives null unless there is exactly one footer record, so a missing footer and a duplicate one
  // both fail the callers' null checks.
  CMyReportRecordBase* Footer() {
    CXTPReportRecords* footers = view_->m_wndMarketList.GetFooterRecords();
    return footers->GetCount() == 1 ? static_cast<CMyReportRecordBase*>(footers->GetAt(0)) : nullptr;
  }
  // The index counts records, hidden ones included, so it does not shift when a filter hides rows.
  // The cast is unchecked and relies on the list holding records of this base.
  CMyReportRecordBase* Row(CMyReportCtrl& list, int i) {
    return static_cast<CMyReportRecordBase*>(list.GetRecords()->GetAt(i));
  }
  static std::u16string Text(CMyReportRecordBase* row, int cell) {
    return std::u16string(row->GetTextValue(cell).GetString());
  }
  static COLORREF TextColor(CMyReportRecordBase* row, int cell) { return row->GetItem(cell)->GetTextColor(); }

  CStockView* view_ = nullptr;
};

TEST_F(StockViewListsTest, ListsAreSetUpBeyondTheirColumnTexts) {
  CXTPReportColumns* market = view_->m_wndMarketList.GetColumns();
  ASSERT_EQ(market->GetCount(), 87);
  // The twenty history columns have consecutive cell indices, and their captions count from 1: the
  // column at kStockCellHistory + 0 reads "1", the last one "20".
  for (int i = 0; i < 20; ++i) {
    CXTPReportColumn* c = market->Find(kStockCellHistory + i);
    ASSERT_NE(c, nullptr) << i;
    // Decimal digits are ASCII, so widening them one character at a time gives the right UTF-16
    // text.
    const std::string number = std::to_string(i + 1);
    EXPECT_EQ(std::u16string(c->GetCaption().GetString()), std::u16string(number.begin(), number.end()));
    EXPECT_EQ(c->GetWidth(), 70);
    // Requires the bits 0x20, 0x04 and 0x02 together and ignores any other alignment bits.
    EXPECT_EQ(c->GetAlignment() & 0x26, 0x26);
  }
  EXPECT_TRUE(market->Find(kStockCellWatch)->IsPlusMinus());
  // The block length is the distance between two cell indices, not a fixed number, so a cell
  // inserted between them moves the expectation along with it.
  EXPECT_EQ(market->Find(kStockCellWatch)->GetNextVisualBlock(), kStockCellHigh - kStockCellWatch);
  EXPECT_TRUE(market->Find(kStockCellWatch)->IsExpanded());
  EXPECT_EQ(market->Find(kStockCellAlarmType)->GetEditOptions()->GetConstraints()->GetCount(), 4);
  EXPECT_EQ(market->Find(kStockCellMarket)->GetEditOptions()->GetConstraints()->GetCount(), 11);
  EXPECT_EQ(view_->m_wndMarketList.GetFreezeColumnsCount(), 11);
  EXPECT_TRUE(view_->m_wndMarketList.IsFooterRowsVisible());

  struct ListCase {
    CMyReportCtrl* list;
    int frozen;
    int groupEntries;
  };
  for (const ListCase& c : {ListCase{&view_->m_wndHoldingsList, 9, 8}, ListCase{&view_->m_wndSeparateList, 7, 8},
                            ListCase{&view_->m_wndOrderList, 21, 3}}) {
    EXPECT_EQ(c.list->GetFreezeColumnsCount(), c.frozen);
    EXPECT_EQ(c.list->GetColumns()->Find(kTradeCellGroup)->GetEditOptions()->GetConstraints()->GetCount(),
              c.groupEntries);
  }
  for (CMyReportCtrl* list : {&view_->m_wndHoldingsList, &view_->m_wndSeparateList}) {
    EXPECT_EQ(list->GetColumns()->Find(kTradeCellSellWeight)->GetEditOptions()->GetConstraints()->GetCount(), 20);
    EXPECT_EQ(list->GetColumns()->Find(kTradeCellMarket)->GetEditOptions()->GetConstraints()->GetCount(), 11);
  }
  CXTPReportColumn* loan = view_->m_wndSeparateList.GetColumns()->Find(kTradeCellLoanDate);
  EXPECT_TRUE(loan->IsPlusMinus());
  EXPECT_EQ(loan->GetNextVisualBlock(), kTradeCellDebug - kTradeCellLoanDate);
  // Comment and paired-market columns hidden by their settings' defaults.
  EXPECT_FALSE(market->Find(13)->IsVisible());
  // These are the holdings list's own column indices. They are unrelated to the market list's 13,
  // so a change to one list's columns does not carry over to the other.
  EXPECT_FALSE(view_->m_wndHoldingsList.GetColumns()->Find(7)->IsVisible());
  for (int c = 28; c <= 30; ++c) EXPECT_FALSE(view_->m_wndHoldingsList.GetColumns()->Find(c)->IsVisible());
  // Both settings are switched on together, so the checks below show that the columns follow the
  // settings but not which setting governs which column. The fields are written directly;
  // ApplyListColumnSettings is the call that carries them to the columns.
  view_->m_settings.show_comment_column = 1;
  view_->m_bShowPairedMarket = 1;
  view_->ApplyListColumnSettings();
  EXPECT_TRUE(market->Find(13)->IsVisible());
  EXPECT_TRUE(view_->m_wndHoldingsList.GetColumns()->Find(30)->IsVisible());

  for (int i = 0; i < 5; ++i) EXPECT_EQ(view_->m_wndListTab.GetItem(i)->GetImageIndex(), i + 1);
  // The cached item pointers are checked for the first four tabs, while the loop above covers the
  // images of five.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(view_->m_pListTabItems[i], view_->m_wndListTab.GetItem(i));
  EXPECT_EQ(view_->m_wndOrderTab.GetItem(0)->GetImageIndex(), 6);
  EXPECT_EQ(view_->m_wndLowerTab.GetItem(0)->GetImageIndex(), 9);
  EXPECT_EQ(view_->m_wndLowerTab.GetItem(1)->GetImageIndex(), 11);
}

TEST_F(StockViewListsTest, TheFullFillSkipsMarket3CountsAndBuildsTheFooter) {
  // The four stocks cover the cases of the fill: a rising managed one with a caution, a falling
  // credit one, a rising one of market '3', and a rising credit one.
  Stock_s* a = Add({u"000010", '1', 100, 1000, 0, 0, 1, 0, 0, u"투자주의"});
  Add({u"000020", '2', -50, 2000, 0, 0, 0, 1, 1});
  Stock_s* elw = Add({u"000030", '3', 10, 300});
  Stock_s* c = Add({u"000040", '1', 20, 4000, 0, 0, 0, 1, 0});
  view_->m_marketFilter.exclude_credit = 1;
  view_->m_dRiseFallRatio = 200;
  // Starts from a non-zero position so that the reset to 0 by the fill can be seen.
  view_->m_requests.m_nRotationPos = 5;
  view_->PopulateMarketGrid(FALSE);

  CXTPReportRecords* records = view_->m_wndMarketList.GetRecords();
  ASSERT_EQ(records->GetCount(), 3);
  EXPECT_EQ(a->grid_row, static_cast<CMyReportRecordBase*>(static_cast<CStockRecord*>(records->GetAt(0))));
  // A skipped stock gets no row at all, so its grid_row stays null. Code that goes from a stock to
  // its row has to allow for that.
  EXPECT_EQ(elw->grid_row, nullptr);
  EXPECT_EQ(static_cast<CStockRecord*>(records->GetAt(2))->m_pStock, c);
  // The fill numbers rows by their place among the records, hidden or not: the third record is 3
  // although the filter hides it. FilterMarketGridRows differs, as it numbers the shown rows.
  EXPECT_EQ(Row(view_->m_wndMarketList, 2)->GetNumberValue(kStockCellRowNumber), 3);
  // Credit stocks hidden by the exclude-credit option.
  EXPECT_TRUE(records->GetAt(0)->IsVisible());
  EXPECT_FALSE(records->GetAt(1)->IsVisible());
  EXPECT_FALSE(records->GetAt(2)->IsVisible());
  // The changes 100 and 20 are the two rises and -50 is the one fall. The market '3' stock's +10
  // is left out, while the hidden credit stocks still count.
  EXPECT_EQ(view_->m_nRiseCount, 2);
  EXPECT_EQ(view_->m_nFallCount, 1);
  EXPECT_EQ(view_->m_requests.m_nRotationPos, 0u);
  EXPECT_EQ(view_->m_bMarketFillBusy, 0);

  CMyReportRecordBase* footer = Footer();
  ASSERT_NE(footer, nullptr);
  EXPECT_EQ(footer, static_cast<CMyReportRecordBase*>(view_->m_pMarketFooter));
  EXPECT_EQ(footer->GetNumberValue(kStockCellRowNumber), 3);
  EXPECT_EQ(footer->GetNumberValue(kStockCellSerial), 0);
  EXPECT_EQ(Text(footer, kStockCellManaged), u"1");
  // Both credit stocks are counted although the filter hides their rows, so this cell describes
  // the filled rows, not the visible ones.
  EXPECT_EQ(Text(footer, kStockCellCredit), u"2");
  EXPECT_EQ(Text(footer, kStockCellCaution), u"1");
  EXPECT_EQ(Text(footer, kStockCellName), u"상승(2)/하락(1) (200.0)");
  EXPECT_EQ(Text(footer, kStockCellCode), u"");

  // A second fill replaces the rows and the footer.
  view_->PopulateMarketGrid(FALSE);
  EXPECT_EQ(view_->m_wndMarketList.GetRecords()->GetCount(), 3);
  EXPECT_EQ(view_->m_wndMarketList.GetFooterRecords()->GetCount(), 1);
  // The count starts again with each fill; if it carried on from the first one it would be 4 here.
  EXPECT_EQ(view_->m_nRiseCount, 2);
}

TEST_F(StockViewListsTest, FooterEdgeCases) {
  // Only market '3': no rows, a footer "전체" numbered 0.
  Add({u"000030", '3', 10, 300});
  view_->PopulateMarketGrid(FALSE);
  EXPECT_EQ(view_->m_wndMarketList.GetRecords()->GetCount(), 0);
  ASSERT_NE(Footer(), nullptr);
  EXPECT_EQ(Footer()->GetNumberValue(kStockCellRowNumber), 0);
  EXPECT_EQ(Text(Footer(), kStockCellName), u"전체");

  // Ten rising and no falling stocks keep "전체"; five falling show the text.
  for (int i = 0; i < 10; ++i) Add({u"1000" + std::u16string(1, char16_t(u'0' + i)), '1', 10, 100});
  view_->PopulateMarketGrid(FALSE);
  EXPECT_EQ(Text(Footer(), kStockCellName), u"전체");
  for (int i = 0; i < 5; ++i) Add({u"2000" + std::u16string(1, char16_t(u'0' + i)), '1', -10, 100});
  view_->PopulateMarketGrid(FALSE);
  // The figure in brackets is the stored m_dRiseFallRatio, not one worked out from the counts: ten
  // rises and five falls still print 0.0, because the test leaves the member alone.
  EXPECT_EQ(Text(Footer(), kStockCellName), u"상승(10)/하락(5) (0.0)");

  // A fill while one runs does nothing.
  view_->m_bMarketFillBusy = 1;
  Add({u"300000", '1', 10, 100});
  view_->PopulateMarketGrid(FALSE);
  EXPECT_EQ(view_->m_wndMarketList.GetRecords()->GetCount(), 15);
}

TEST_F(StockViewListsTest, TheFilterPassNumbersTheShownRowsAndRewritesTheFooter) {
  Add({u"000010", '1', 10, 1000});
  Add({u"000015", '1', -10, 9990, 500, 12});
  Add({u"000020", '1', 10, 1000, 500, 40});
  Add({u"000030", '1', -10, 12000, 500, 0});
  view_->PopulateMarketGrid(FALSE);
  // Set after the fill, so the 100.0 checked at the end can have reached the footer only through a
  // filter pass.
  view_->m_dRiseFallRatio = 100;

  // Lists visibility in record order, one entry per record, so the position of a 1 or 0 names the
  // stock directly.
  auto visible = [&] {
    std::vector<int> out;
    CXTPReportRecords* r = view_->m_wndMarketList.GetRecords();
    for (int i = 0; i < r->GetCount(); ++i) out.push_back(r->GetAt(i)->IsVisible() ? 1 : 0);
    return out;
  };
  view_->FilterMarketGridRows();
  EXPECT_EQ(visible(), (std::vector<int>{1, 0, 1, 1}));
  // Numbers run over the shown rows without gaps: records 0, 2 and 3 are visible, so the last one
  // gets 3, and the footer holds the same total.
  EXPECT_EQ(Row(view_->m_wndMarketList, 3)->GetNumberValue(kStockCellRowNumber), 3);
  EXPECT_EQ(Footer()->GetNumberValue(kStockCellRowNumber), 3);

  view_->m_marketFilter.score_mode = 2;
  view_->FilterMarketGridRows();
  EXPECT_EQ(visible(), (std::vector<int>{0, 1, 0, 1}));
  // With records 1 and 3 left, numbering starts again at 1. A row's number therefore depends on
  // the latest pass and cannot serve to identify the row.
  EXPECT_EQ(Row(view_->m_wndMarketList, 1)->GetNumberValue(kStockCellRowNumber), 1);
  EXPECT_EQ(Footer()->GetNumberValue(kStockCellRowNumber), 2);

  // 9990 lies below the minimum and 12000 above it, so record 1 disappears and record 3 stays.
  view_->m_marketFilter.price_min = 10000;
  view_->FilterMarketGridRows();
  EXPECT_EQ(visible(), (std::vector<int>{0, 0, 0, 1}));
  view_->m_marketFilter.price_min = 0;
  view_->FilterMarketGridRows();
  // Clearing the minimum brings record 1 back, so a pass judges hidden rows anew instead of only
  // narrowing what is visible.
  EXPECT_EQ(visible(), (std::vector<int>{0, 1, 0, 1}));

  // Every pass shows its own rises and falls, however often it runs.
  const int rises = view_->m_nRiseCount;
  view_->FilterMarketGridRows();
  // The two visible rows are both falling ones, yet the text reports two rises. The counts thus
  // include the hidden rows, unlike the row number in the same footer.
  EXPECT_EQ(Text(Footer(), kStockCellName), u"상승(2)/하락(2) (100.0)");
  EXPECT_EQ(view_->m_nRiseCount, rises);
}

TEST_F(StockViewListsTest, TheFilterCommandsSetTheOptionsAndRunThePass) {
  // The two stocks differ in score, 50 against 500, and in the interest flag, which only the first
  // has. The expected visibility below follows from these.
  Add({u"000010", '1', 0, 1000, 50, 0, 0, 0, 1});
  Add({u"000020", '1', 0, 1000, 500, 0});
  view_->PopulateMarketGrid(FALSE);
  CXTPReportRecords* r = view_->m_wndMarketList.GetRecords();
  struct Case {
    UINT id;
    int interestOnly, mode;
    bool first, second;
  };
  // The cases form one sequence and cannot be reordered, because the options carry over. 3176
  // toggles interest_only, 0 to 1 and later back to 0, while 1244 to 1247 set the mode to 1, 2, 3
  // and 0. In the second case interest_only is still 1, yet mode 2 shows the stock without the
  // interest flag.
  for (const Case& c : {Case{3176, 1, 0, true, false}, Case{1245, 1, 2, false, true}, Case{3176, 0, 2, false, true},
                        Case{1244, 0, 1, true, false}, Case{1246, 0, 3, false, false}, Case{1247, 0, 0, true, true}}) {
    // Through the view's command route, as the menu sends them.
    ::SendMessage(view_->m_hWnd, WM_COMMAND, MAKEWPARAM(c.id, 0), 0);
    EXPECT_EQ(view_->m_marketFilter.interest_only, c.interestOnly) << c.id;
    EXPECT_EQ(view_->m_marketFilter.score_mode, c.mode) << c.id;
    EXPECT_EQ(r->GetAt(0)->IsVisible() != 0, c.first) << c.id;
    EXPECT_EQ(r->GetAt(1)->IsVisible() != 0, c.second) << c.id;
  }
  // An id outside the handled set must be reported as not handled.
  EXPECT_FALSE(view_->OnMarketListCommand(1248));
}

TEST_F(StockViewListsTest, TheQuoteRefreshRewritesThePriceCells) {
  Stock_s* s = Add({u"000010", '1', 0, 1000});
  view_->PopulateMarketGrid(FALSE);
  // The stock is changed after the fill, so the row still holds the old values until the refresh
  // rewrites it in place. Rate and change are both negative, which turns the three price cells
  // blue.
  s->rate = -1.5;
  s->change = -15;
  s->price = 985;
  s->day_high = 1010;
  s->day_low = 980;
  s->sample_count = 5;
  for (int i = 0; i < 5; ++i) s->price_hist[i] = 900 + i;
  s->trade_score = 321;
  s->sensitivity = 7.5;
  // Shorter than the five samples on purpose: the history cells +0 to +2 get 900 to 902, and +3
  // stays 0 although the stock has a value of 903 for it.
  view_->m_nQuoteHistoryLength = 3;
  view_->RefreshMarketGridQuotes();
  auto* row = static_cast<CMyReportRecordBase*>(s->grid_row);
  EXPECT_DOUBLE_EQ(row->GetNumberValue(kStockCellRate), -1.5);
  EXPECT_DOUBLE_EQ(row->GetNumberValue(kStockCellChange), -15);
  EXPECT_DOUBLE_EQ(row->GetNumberValue(kStockCellPrice), 985);
  for (int cell : {kStockCellRate, kStockCellChange, kStockCellPrice}) EXPECT_EQ(TextColor(row, cell), kColorBlue);
  EXPECT_DOUBLE_EQ(row->GetNumberValue(kStockCellHigh), 1010);
  EXPECT_DOUBLE_EQ(row->GetNumberValue(kStockCellLow), 980);
  EXPECT_DOUBLE_EQ(row->GetNumberValue(kStockCellHistory + 2), 902);
  EXPECT_DOUBLE_EQ(row->GetNumberValue(kStockCellHistory + 3),
                   0);  // beyond the reported length
  EXPECT_DOUBLE_EQ(row->GetNumberValue(kStockCellScore), 321);
  // This cell takes the trade score, the same 321 as the score cell; the stock's own sensitivity
  // of 7.5 goes to kStockCellSensitivity0.
  EXPECT_DOUBLE_EQ(row->GetNumberValue(kStockCellSensitivity), 321);
  EXPECT_DOUBLE_EQ(row->GetNumberValue(kStockCellSensitivity0), 7.5);
}

TEST_F(StockViewListsTest, AChangedRowLeavesOneBlankRowAtTheEnd) {
  Add({u"000010", '1', 0, 1000});
  view_->PopulateMarketGrid(FALSE);
  CXTPReportRecord* first = view_->m_wndMarketList.GetRecords()->GetAt(0);
  // Takes the record that was changed. It marks that record with "*" and appends a single empty
  // row, which the view remembers in m_pBlankMarketRow.
  view_->AddBlankMarketRow(nullptr, first);
  ASSERT_EQ(view_->m_wndMarketList.GetRecords()->GetCount(), 2);
  auto* blank = static_cast<CStockRecord*>(view_->m_wndMarketList.GetRecords()->GetAt(1));
  EXPECT_EQ(view_->m_pBlankMarketRow, blank);
  // The blank row has no stock, so code that walks the records must check m_pStock before using
  // it.
  EXPECT_EQ(blank->m_pStock, nullptr);
  EXPECT_EQ(blank->GetCheckValue(kStockCellWatch), 1);
  EXPECT_EQ(blank->GetOptionsValue(kStockCellMarket), static_cast<DWORD>('1'));
  EXPECT_EQ(blank->GetItem(kStockCellName)->GetBackgroundColor(), kColorWhite);
  EXPECT_EQ(Text(static_cast<CMyReportRecordBase*>(first), kStockCellBlank), u"*");

  // Marked already: nothing; another row changed while a blank row exists:
  // nothing.
  view_->AddBlankMarketRow(nullptr, first);
  EXPECT_EQ(view_->m_wndMarketList.GetRecords()->GetCount(), 2);
  // The blank row itself changed: a new blank row.
  view_->AddBlankMarketRow(nullptr, blank);
  EXPECT_EQ(view_->m_wndMarketList.GetRecords()->GetCount(), 3);
  // The former blank row becomes an ordinary changed row and the pointer moves to the new one, so
  // an empty row remains at the end.
  EXPECT_NE(view_->m_pBlankMarketRow, blank);
  // Without a changed record the call adds nothing.
  view_->AddBlankMarketRow(nullptr, nullptr);
  EXPECT_EQ(view_->m_wndMarketList.GetRecords()->GetCount(), 3);
}

TEST_F(StockViewListsTest, AnEditedMarketCellReachesTheBlankRow) {
  Add({u"000010", '1', 0, 1000});
  view_->PopulateMarketGrid(FALSE);
  CXTPReportRow* row = view_->m_wndMarketList.GetRows()->GetAt(0);
  ASSERT_NE(row, nullptr);
  // Commits the text the way a finished cell edit does, so the test covers the path from the
  // list's edit notice to the blank row, not just AddBlankMarketRow itself.
  view_->m_wndMarketList.CommitEdit(row, view_->m_wndMarketList.GetColumns()->Find(kStockCellComment), u"메모");
  ASSERT_EQ(view_->m_wndMarketList.GetRecords()->GetCount(), 2);
  EXPECT_EQ(view_->m_pBlankMarketRow, view_->m_wndMarketList.GetRecords()->GetAt(1));
}

TEST_F(StockViewListsTest, OrderRowsCountAndRenewTheTabCaption) {
  Stock_s* s = Add({u"005930", '1', 0, 70000});
  s->loan_rate = 40;
  // Without a stock there is no row and no count: the counter reads 1, not 2, after the next call.
  EXPECT_EQ(view_->AddOrderResultRecord(nullptr, 1, 1, 0, 1, 0, 0), nullptr);
  CStockTradeResultRecord* row = view_->AddOrderResultRecord(s, 1, 10, 1, 2, 0, 0.003);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(view_->m_nOrderRowCount, 1);
  EXPECT_EQ(U(std::u16string(view_->m_wndListTab.GetItem(3)->GetCaption().GetString())), "주문 내역 리스트:1건");
  EXPECT_EQ(view_->m_wndOrderList.GetRecords()->GetCount(), 1);
  EXPECT_DOUBLE_EQ(row->GetNumberValue(kTradeCellOrderQty), 10);
  // Ten shares at the stock's price of 70000 make 700000. The 0.003 passed last gives the profit
  // cell 700000 * 0.003 = 2100, and the loan rate of 40 gives the own-capital cell 40 percent,
  // 280000.
  EXPECT_DOUBLE_EQ(row->GetNumberValue(kTradeCellPurchase), 700000);
  EXPECT_DOUBLE_EQ(row->GetNumberValue(kTradeCellEvaluation), 700000);
  EXPECT_DOUBLE_EQ(row->GetNumberValue(kTradeCellEvalProfit), 2100);
  EXPECT_DOUBLE_EQ(row->GetNumberValue(kTradeCellOwnCapital), 280000);
  const std::u16string time = Text(row, kTradeCellExpiry);
  // The text changes with the clock, so only its shape is checked: twelve characters with a colon
  // at index 2 and a dot at index 8.
  ASSERT_EQ(time.size(), 12u);
  EXPECT_EQ(time[2], u':');
  EXPECT_EQ(time[8], u'.');

  StockTrade_s entry{};
  entry.stock = s;
  entry.kind = 1;
  entry.last_order_qty = 3;
  entry.last_order_price = 71000;
  entry.buy_price = 70000;
  CStockTradeResultRecord* sell = view_->AddOrderListRow(&entry, 2, FALSE);
  ASSERT_NE(sell, nullptr);
  // The row keeps the address of the entry itself and the entry points back at its row, so the two
  // are linked both ways and neither side holds a copy.
  EXPECT_EQ(sell->m_pTradeData, &entry);
  // The record is converted to its base before it becomes void*, since the stored address is that
  // of the base part. Readers must cast back to the same base.
  EXPECT_EQ(entry.result_row, static_cast<void*>(static_cast<CMyReportRecordBase*>(sell)));
  EXPECT_DOUBLE_EQ(sell->GetNumberValue(kTradeCellHeldQty), 3);
  // The profit is (71000 - 70000) * 3 = 3000, taken from the last order's price and quantity; the
  // entry's own quantity is 0 here.
  EXPECT_DOUBLE_EQ(sell->GetNumberValue(kTradeCellEvalProfit), 3000);
  EXPECT_EQ(U(std::u16string(view_->m_wndListTab.GetItem(3)->GetCaption().GetString())), "주문 내역 리스트:2건");
  EXPECT_EQ(view_->AddOrderListRow(nullptr, 2, TRUE), nullptr);
  EXPECT_EQ(view_->m_nOrderRowCount, 2);
}

TEST_F(StockViewListsTest, InvestorFiguresGoIntoOneRowPerStock) {
  Stock_s* s = Add({u"005930", '1', 500, 70000});
  s->rate = 0.7;
  int counter = 1;
  // An unknown code gives null, creates no row and leaves the caller's counter alone, so row
  // numbers have no gaps.
  EXPECT_EQ(view_->AddForeignerTradeRow(&counter, u"20261229", u"순매수", u"999999", 1, 2, 5, 6), nullptr);
  EXPECT_EQ(view_->m_wndInvestorList.GetRecords()->GetCount(), 0);
  EXPECT_EQ(counter, 1);

  struct Case {
    int side, investor, qtyCell;
  };
  // Side 1 is buying and 2 selling; investor 2 goes to the foreign cells and 1 to the institution
  // cells. The values are built from the cell index, 10 and 100 times it, so a figure written to
  // the wrong cell would not match.
  for (const Case& c : {Case{1, 2, kForeignerCellForeignBuyQty}, Case{2, 2, kForeignerCellForeignSellQty},
                        Case{1, 1, kForeignerCellInstBuyQty}, Case{2, 1, kForeignerCellInstSellQty}}) {
    // The leading "A" is dropped before the lookup, so "A005930" finds the stock stored as
    // "005930"; the plain form is accepted too, in the last call of this test.
    EXPECT_EQ(view_->AddForeignerTradeRow(&counter, u"20261229", u"순매수", u"A005930", c.side, c.investor,
                                          c.qtyCell * 10, c.qtyCell * 100),
              s);
    auto* row = static_cast<CMyReportRecordBase*>(s->foreigner_row);
    ASSERT_NE(row, nullptr);
    EXPECT_DOUBLE_EQ(row->GetNumberValue(c.qtyCell), c.qtyCell * 10) << c.qtyCell;
    EXPECT_DOUBLE_EQ(row->GetNumberValue(c.qtyCell + 1), c.qtyCell * 100) << c.qtyCell;
    EXPECT_EQ(TextColor(row, c.qtyCell), kColorBlack);
  }
  EXPECT_EQ(view_->m_wndInvestorList.GetRecords()->GetCount(), 1);
  // Four calls share one row, and the counter moves only when that row is created: the row takes
  // the value 1 and the caller is left with 2.
  EXPECT_EQ(counter, 2);
  auto* row = static_cast<CMyReportRecordBase*>(s->foreigner_row);
  EXPECT_EQ(row->GetNumberValue(kForeignerCellRowNumber), 1);
  EXPECT_EQ(Text(row, kForeignerCellCode), u"005930");
  EXPECT_DOUBLE_EQ(row->GetNumberValue(kForeignerCellPrice), 70000);
  EXPECT_EQ(TextColor(row, kForeignerCellRate), kColorRed);
  // The change is still 500, but the colour follows the rate: 0.7 is red, whereas 0.05 is positive
  // and still black. The second call also shows that the colour is rewritten on the existing row.
  s->rate = 0.05;
  view_->AddForeignerTradeRow(&counter, u"d", u"순매도", u"005930", 2, 2, 1, 1);
  EXPECT_EQ(TextColor(row, kForeignerCellRate), kColorBlack);
}

TEST_F(StockViewListsTest, TheRowRefreshOfOneStock) {
  Stock_s* s = Add({u"005930", '1', 0, 70000});
  view_->PopulateMarketGrid(FALSE);
  auto* split = new CStockTradeResultRecord('1', 1, 1, 0, 2, u"005930", u"", u"", 0, 0, 0, 0, 100, -100, 0, 0, 0,
                                            nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0, u"", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                            0, 0, 0, 0, 0, 0, 0, 0, nullptr, 0);
  view_->m_wndSeparateList.AddRecord(split);
  // Adding the record to the list does not tie it to the stock. The refresh finds the row through
  // this pointer, so the test sets it by hand.
  s->split_row = static_cast<CMyReportRecordBase*>(split);
  // Added after the fill, so it has no market row; its price and rate are seen through the split
  // row's paired-market cells. Its rate of -1, copied from the change, makes the pair cell blue.
  Stock_s* pair = Add({u"005930N", 'N', -1, 50});
  s->paired_stock = pair;
  s->change = 700;
  s->rate = 1;
  s->price = 70700;
  s->volume = 1234;
  s->tick_count = 9;

  StockTrade_s holding{};
  holding.quantity = 20;
  view_->m_stockOption.min_order_money = 5000;
  view_->RefreshStockRows(s, &holding, TRUE);
  auto* row = static_cast<CMyReportRecordBase*>(s->grid_row);
  EXPECT_DOUBLE_EQ(row->GetNumberValue(kStockCellPrice), 70700);
  EXPECT_DOUBLE_EQ(row->GetNumberValue(kStockCellChange), 700);
  EXPECT_DOUBLE_EQ(row->GetNumberValue(kStockCellVolume), 1234);
  EXPECT_DOUBLE_EQ(row->GetNumberValue(kStockCellReceived), 9);
  EXPECT_EQ(TextColor(row, kStockCellPrice), kColorRed);
  EXPECT_DOUBLE_EQ(split->GetNumberValue(kTradeCellPrice), 70700);
  EXPECT_DOUBLE_EQ(split->GetNumberValue(kTradeCellRate), 1);
  EXPECT_DOUBLE_EQ(split->GetNumberValue(kTradeCellPairPrice), 50);
  EXPECT_EQ(TextColor(split, kTradeCellPairRate), kColorBlue);
  // The refresh also writes into the holding passed in: 20 shares at the new price of 70700 make
  // 1414000.
  EXPECT_DOUBLE_EQ(holding.split_amount, 1414000);
  EXPECT_DOUBLE_EQ(holding.split_qty, 20);
  // A null stock must be accepted; reaching the end without a crash is the check.
  view_->RefreshStockRows(nullptr, &holding, TRUE);
}

TEST_F(StockViewListsTest, TheRealTimeListIsWalkedFromItsSendPosition) {
  Stock_s* a = Add({u"005930"});
  Stock_s* b = Add({u"000660"});
  view_->m_stocks.m_strRealTimeList = u"A005930;000660;999999;";
  // The length is kept apart from the string and has to be set with it, because the walk goes by
  // the length. Here it is 8 + 7 + 7 = 22.
  view_->m_stocks.m_nRealTimeListLength = static_cast<int32_t>(view_->m_stocks.m_strRealTimeList.size());
  view_->m_stocks.m_nRealTimeSendPos = 0;
  EXPECT_EQ(view_->NextRealTimeListStock(u';'), a);
  EXPECT_EQ(view_->m_pRotationStock, a);
  // The position moves past the separator: "A005930;" takes eight characters, so the next code
  // starts at index 8.
  EXPECT_EQ(view_->m_stocks.m_nRealTimeSendPos, 8);
  EXPECT_EQ(view_->NextRealTimeListStock(u';'), b);
  // An unknown code gives a null stock; then the end of the list.
  EXPECT_EQ(view_->NextRealTimeListStock(u';'), nullptr);
  // Null alone does not mean the end, as an unknown code gives it too. A position of -1 does: the
  // third code was the last, and the next call returns null from there.
  EXPECT_EQ(view_->m_stocks.m_nRealTimeSendPos, -1);
  EXPECT_EQ(view_->NextRealTimeListStock(u';'), nullptr);
  // The stored length bounds the walk.
  view_->m_stocks.m_nRealTimeSendPos = 8;
  view_->m_stocks.m_nRealTimeListLength = 8;
  EXPECT_EQ(view_->NextRealTimeListStock(u';'), nullptr);
  // The start already equals the stored length, so nothing is read although the string goes on.
  // The position then stays at 8 instead of becoming -1.
  EXPECT_EQ(view_->m_stocks.m_nRealTimeSendPos, 8);
}

TEST_F(StockViewListsTest, AnEmptiedAccountLeavesNoRowBehindInTheStocks) {
  Stock_s* s = Add({u"005930", '1', 0, 70000});
  auto* split = new CStockTradeResultRecord('1', 1, 1, 0, 2, u"005930", u"", u"", 0, 0, 0, 0, 100, -100, 0, 0, 0,
                                            nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0, u"", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                            0, 0, 0, 0, 0, 0, 0, 0, nullptr, 0);
  view_->m_wndSeparateList.AddRecord(split);
  s->split_row = static_cast<CMyReportRecordBase*>(split);
  // Gives the order counter something to lose, so the 0 after the reset means it was cleared.
  view_->AddOrderResultRecord(s, 1, 1, 0, 1, 0, 0);
  view_->ResetLoginState(FALSE, FALSE, FALSE, FALSE, FALSE);
  EXPECT_EQ(view_->m_wndSeparateList.GetRecords()->GetCount(), 0);
  // The list's records are gone after the reset, so a pointer left in the stock would dangle;
  // clearing the list and clearing the stocks' row pointers belong together.
  EXPECT_EQ(s->split_row, nullptr);
  EXPECT_EQ(s->holding_row, nullptr);
  EXPECT_EQ(view_->m_nOrderRowCount, 0);
  // A price arriving afterwards touches no freed row.
  s->price = 71000;
  // The stock has no market row either, since no fill ran, so this covers a refresh with no rows
  // and no holding.
  view_->RefreshStockRows(s, nullptr, TRUE);
}

TEST_F(StockViewListsTest, SmallMembersOtherPartsCall) {
  EXPECT_EQ(view_->IsCommandQueued(6019), 1);
  EXPECT_EQ(view_->IsCommandQueued(7725), 0);
  EXPECT_EQ(view_->GetBrokerControl(), nullptr);
  EXPECT_EQ(view_->GetMarketPriceType(), 3);
  // Filled with x so that the comparison with "03" holds only if the function writes its own
  // terminator after the two digits.
  TCHAR text[4] = {u'x', u'x', u'x', u'x'};
  view_->GetMarketPriceTypeText(text);
  EXPECT_EQ(std::u16string(text), u"03");
  view_->GetMarketPriceTypeText(nullptr);

  Stock_s* s = Add({u"005930", 'N'});
  // The page address uses this text and not the code 005930: the template's three inserts together
  // become "AAPL.O".
  StockSetText(s->alt_text, "AAPL");
  view_->m_strInfoUrlOverseas2 = u"https://q.test/worldstock/stock/%s%hs%hs/total";
  std::string address, second, suffix;
  EXPECT_EQ(view_->BuildStockInfoPageUrls(s, &address, &second, &suffix), 1);
  EXPECT_EQ(address, "https://q.test/worldstock/stock/AAPL.O/total");
  // The og:title tag alone is enough for the page to be recognised; the fragment has no other
  // markup.
  const std::string page = R"(<meta property="og:title" content="애플 - 네이버페이 증권">)";
  EXPECT_TRUE(view_->IsStockInfoPage(page.data(), page.size()));
}

}  // namespace
