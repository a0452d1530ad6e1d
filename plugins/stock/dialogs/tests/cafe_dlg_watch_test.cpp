// The split-buy watch list of the expert group window: its edit rules and
// checks, registration rows, the range menu and the hand-over to the view.
#include <algorithm>
#include <string>
#include <vector>

#include "cafe_dlg_fixture.h"
#include "cafe_list_events.h"
#include "filtered_stock_record.h"
#include "message_boxes.h"
#include "platform/ui/menu.h"
#include "split_buy_ranges.h"

namespace talvoro_test {
namespace {

using namespace talvoro;

// Drives the split-buy watch list the way the list control does: a value goes into a cell, a
// notification goes to the dialog, and the test then compares the row's cells, the stock's monitor
// values and the view's monitored set. Every test starts with 40 empty rows and two stocks in the
// view's main map, priced 10,000 and 20,000. Naming a row links it to its stock, edits change
// both, and ApplyWatchList hands the rows over to the view. Message boxes are answered by a
// scripted object, so a test can refuse or accept each question.
class CafeWatchTest : public CafeDlgTest {
 protected:
  void SetUp() override {
    CafeDlgTest::SetUp();
    LogInUser(7);
    dlg_ = cafe();
    ASSERT_NE(dlg_, nullptr);
    // NotifyCell looks the edited column up in the list and fails the test on null, so the columns
    // must be there before the first edit.
    EnsureColumns(dlg_->m_wndWatchList, kFilteredCellTotal);
    view_->m_stockOption.max_buy_money_a_item = 100;  // 1,000,000 won an order
    samsung_ = ViewStock(view_, u"005930", u"삼성전자", 10000);
    hynix_ = ViewStock(view_, u"000660", u"SK하이닉스", 20000);
    dlg_->ApplyViewStocks(nullptr);  // the 40 empty rows
  }
  void TearDown() override {
    view_->m_stocks.ClearMonitored();  // keys freed; the main map owns the stocks
    CafeDlgTest::TearDown();
  }
  CMyReportCtrl& list() { return dlg_->m_wndWatchList; }
  // Looks the row up by its place in the list; after a rebuild the same index may hold another
  // stock, so fetch it again then. The cast gives null for a record of another type.
  CFilteredStockRecord* Row(int i) { return dynamic_cast<CFilteredStockRecord*>(list().GetRecords()->GetAt(i)); }
  int Rows() { return list().GetRecords()->GetCount(); }
  // Row i names the stock through its code cell, as the user types it.
  CFilteredStockRecord* Named(int i, const char16_t* text) {
    TypeText(dlg_, list(), IDC_CAFE_WATCH_LIST, Row(i), kFilteredCellCode, text);
    return Row(i);
  }
  std::string Cell(CMyReportRecordBase* row, int column) { return U(std::u16string(row->GetTextValue(column))); }

  CCafeDlg* dlg_ = nullptr;
  Stock_s* samsung_ = nullptr;
  Stock_s* hynix_ = nullptr;
};

TEST_F(CafeWatchTest, EmptyListAndTheKindCaptions) {
  ASSERT_EQ(Rows(), 40);
  // The rows come in two blocks with their own numbering: row 29 ends the first with number 30,
  // and row 39 ends the second, which starts at row 30, with number 10.
  EXPECT_EQ(Row(0)->GetOptionsValue(kFilteredCellKind), static_cast<DWORD>(-99));
  EXPECT_EQ(Row(29)->GetNumberValue(kFilteredCellIndex), 30);
  EXPECT_EQ(Row(30)->GetOptionsValue(kFilteredCellKind), 2u);
  EXPECT_EQ(Row(39)->GetNumberValue(kFilteredCellIndex), 10);
  dlg_->SetKindConstraints();
  auto* options = list().GetColumns()->Find(kFilteredCellKind)->GetEditOptions();
  ASSERT_EQ(options->GetConstraints()->GetCount(), 2);
  EXPECT_EQ(U(std::u16string(options->GetConstraints()->GetAt(0)->m_strConstraint)), "*사용자 지정 종목 자동매수");
  EXPECT_EQ(U(std::u16string(options->GetConstraints()->GetAt(1)->m_strConstraint)), "카페종목 자동매수");
  // With editing off, the kind can be picked from the two captions but not typed.
  EXPECT_FALSE(options->m_bAllowEdit);
}

TEST_F(CafeWatchTest, CodeCellTakesACodeOrAName) {
  // A name becomes its code; the row gets the default ranges (-3 %, -6 %, 3 % wide).
  CFilteredStockRecord* row = Named(0, u"삼성전자");
  EXPECT_EQ(Cell(row, kFilteredCellCode), "005930");
  EXPECT_EQ(Cell(row, kFilteredCellName), "삼성전자");
  // Row and stock point at each other. Both pointers have to change together, as the unknown code
  // further down shows by clearing both.
  EXPECT_EQ(row->m_pStock, samsung_);
  EXPECT_EQ(samsung_->watch_row2, row);
  // The bounds are shares of the price 10,000: 3 % below is 9,700 and another 3 % of the price
  // gives 9,400. The second range starts 6 % below, at 9,400, and ends at 9,100, so the two ranges
  // touch.
  EXPECT_DOUBLE_EQ(row->GetNumberValue(kFilteredCellBuyHigh1), 9700);
  EXPECT_DOUBLE_EQ(row->GetNumberValue(kFilteredCellBuyLow1), 9400);
  EXPECT_DOUBLE_EQ(row->GetNumberValue(kFilteredCellBuyHigh2), 9400);
  EXPECT_DOUBLE_EQ(samsung_->monitor.buy2_low, 9100);
  // The quantity is the order money over the upper bound, 1,000,000 / 9,700, about 103.09 shares
  // and not rounded. Valued at the current price of 10,000 that is about 1,030,928.
  EXPECT_NEAR(row->GetNumberValue(kFilteredCellRequired1), 10000.0 * 1000000 / 9700.0, 1e-6);
  EXPECT_TRUE(list().IsModified(row));

  // An unknown code empties the row and takes the former stock off the monitored set.
  view_->AddMyStock(samsung_, 1, 0, 0, 0, 0, 0);
  // The stock entered the monitored set just before, so the null from FindMyStock below proves a
  // removal.
  Named(0, u"999999");
  EXPECT_EQ(Cell(row, kFilteredCellName), "");
  EXPECT_DOUBLE_EQ(row->GetNumberValue(kFilteredCellPrice), 0);
  EXPECT_EQ(row->m_pStock, nullptr);
  EXPECT_EQ(view_->FindMyStock(u"005930"), nullptr);
  EXPECT_EQ(samsung_->watch_row2, nullptr);
}

TEST_F(CafeWatchTest, EditRulesOfTheRangesAndAmounts) {
  // A low bound of 10,600 is above both the price and the high bound 10,500, yet only the order
  // message appears, so that check comes first and refuses even on Yes. Equal bounds are refused
  // too. A bound above the price is a question: Yes keeps it but turns automatic buying off, No
  // puts the old value back.
  struct Case {
    int column;
    double value;
    int answer;
    const char* box;  // the text shown, "" none
    double cell;      // the cell afterwards
    double field;     // the stock's value afterwards (the column's field)
    int autoAfter;
  } cases[] = {
      // Range 1 from 10,300 to 10,500 at a price of 10,000.
      {kFilteredCellBuyLow1, 9000, IDYES, "", 9000, 9000, 1},
      {kFilteredCellBuyLow1, 10400, IDYES, "현재가보다 매수가를 높게", 10400, 10400, 0},
      {kFilteredCellBuyLow1, 10400, IDNO, "현재가보다 매수가를 높게", 10300, 10300, 1},
      {kFilteredCellBuyLow1, 10600, IDYES, "매수-저가는 매수-고가 보다 낮은", 10300, 10300, 1},
      {kFilteredCellBuyHigh1, 10300, IDYES, "매수-고가는 매수-저가 보다 큰", 10500, 10500, 1},
      {kFilteredCellBuyHigh1, 9900, IDYES, "매수-고가는 매수-저가 보다 큰", 10500, 10500, 1},
      {kFilteredCellBuyHigh1, 10800, IDYES, "현재가보다 매수가를 높게", 10800, 10800, 0},
      {kFilteredCellLimit, 7, IDYES, "", 7, 7, 1},
      {kFilteredCellRequired1, 50000, IDYES, "", 50000, 5, 1},
      {kFilteredCellLimit2, 3, IDYES, "", 3, 3, 1},
      {kFilteredCellRequired2, 40000, IDYES, "", 40000, 4, 1},
  };
  CFilteredStockRecord* row = Named(0, u"005930");
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.column << " " << c.value << " " << c.answer);
    // Each case starts again from 3 % and 8 % above the price, 2 % wide: 10,300 to 10,500 and
    // 10,800 to 11,000. Otherwise the 9,000 accepted by the first case would be the low bound for
    // the next ones. The flag and its check cell are set again for the same reason.
    dlg_->ComputeSplitBuyRanges(samsung_, row, 0.03, 0.08, 0.02, FALSE);
    samsung_->auto_flag = 1;
    row->SetCheckValue(kFilteredCellAuto, 1);
    // A new object for each case, so that the shown boxes are those of this edit alone.
    korvath::testing::MessageBoxes boxes;
    boxes.answer = c.answer;
    // The typed value is in the cell before the dialog hears of it, so a refused edit has to get
    // the old value from somewhere other than the cell.
    TypeNumber(dlg_, list(), IDC_CAFE_WATCH_LIST, row, c.column, c.value);
    if (c.box[0]) {
      ASSERT_EQ(boxes.shown.size(), 1u);
      // A search that may match only at position 0 is a test for the start of the text; the rest
      // of the message is left open.
      EXPECT_EQ(U(boxes.Last()).rfind(c.box, 0), 0u) << U(boxes.Last());
    } else {
      EXPECT_TRUE(boxes.shown.empty());
    }
    EXPECT_DOUBLE_EQ(row->GetNumberValue(c.column), c.cell);
    const StockMonitor_s& m = samsung_->monitor;
    // Quantity and amount of a range share one stored value, the quantity. Columns not named here
    // fall through to the second range's quantity, so a case for another column needs its own
    // branch.
    const double field = c.column == kFilteredCellBuyLow1                                       ? m.buy1_low
                         : c.column == kFilteredCellBuyHigh1                                    ? m.buy1_high
                         : c.column == kFilteredCellLimit || c.column == kFilteredCellRequired1 ? m.buy1_qty
                                                                                                : m.buy2_qty;
    EXPECT_DOUBLE_EQ(field, c.field);
    EXPECT_EQ(samsung_->auto_flag, c.autoAfter);
    // The automatic flag is kept twice, in the stock and in the row's check cell, and both must
    // agree after every edit.
    EXPECT_EQ(row->GetCheckValue(kFilteredCellAuto), c.autoAfter);
  }
  // The amounts follow the quantities, and the quantities the amounts.
  EXPECT_DOUBLE_EQ(row->GetNumberValue(kFilteredCellLimit2), 4);
  // 2 shares at the price of 10,000 make an amount of 20,000.
  TypeNumber(dlg_, list(), IDC_CAFE_WATCH_LIST, row, kFilteredCellLimit, 2);
  EXPECT_DOUBLE_EQ(row->GetNumberValue(kFilteredCellRequired1), 20000);
  // Without a price the row's shown price divides.
  samsung_->price = 0;
  // With the stock's price at 0 the divisor comes from this cell: 16,000 / 8,000 gives 2 shares.
  row->SetNumberValue(kFilteredCellPrice, 8000.0);
  TypeNumber(dlg_, list(), IDC_CAFE_WATCH_LIST, row, kFilteredCellRequired1, 16000);
  EXPECT_DOUBLE_EQ(samsung_->monitor.buy1_qty, 2);
}

TEST_F(CafeWatchTest, EditsOnlyTheAllowedColumns) {
  for (int column : {6, 9, 44, 51, 7, 42}) {
    XTP_NM_REPORTREQUESTEDIT nm{};
    // This call is made for the row and column pointers it fills in. The second request below
    // starts with a clear bCancel, so the flag tested is the answer to that request only.
    NotifyCell(dlg_, list(), IDC_CAFE_WATCH_LIST, XTP_NM_REPORT_REQUESTEDIT, Row(0), column, &nm);
    XTP_NM_REPORTREQUESTEDIT edit{};
    edit.hdr = nm.hdr;
    edit.pRow = nm.pRow;
    edit.pColumn = nm.pColumn;
    LRESULT result = 0;
    ASSERT_TRUE(dlg_->OnListNotify(IDC_CAFE_WATCH_LIST, &edit.hdr, &result));
    // The notification counts as handled either way; the refusal is in bCancel, which keeps the
    // control from opening its editor.
    EXPECT_EQ(edit.bCancel, column == 7 || column == 42) << column;
  }
  // Without a stock only the code cell acts.
  TypeNumber(dlg_, list(), IDC_CAFE_WATCH_LIST, Row(1), kFilteredCellLimit, 5);
  // No amount is worked out from the typed 5, because the row has no stock to take a price from.
  EXPECT_DOUBLE_EQ(Row(1)->GetNumberValue(kFilteredCellRequired1), 0);
}

TEST_F(CafeWatchTest, AutoCheckGivesMissingRangesAndColours) {
  CFilteredStockRecord* row = Named(0, u"000660");
  for (int column : {kFilteredCellBuyLow1, kFilteredCellBuyHigh1, kFilteredCellBuyLow2, kFilteredCellBuyHigh2})
    row->SetNumberValue(column, 0.0);
  // Checking a row whose four bounds are 0 fills in the default ranges first: 3 % below 20,000 is
  // 19,400.
  ClickCheck(dlg_, list(), IDC_CAFE_WATCH_LIST, row, kFilteredCellAuto, 1);
  EXPECT_EQ(hynix_->auto_flag, 1);
  EXPECT_DOUBLE_EQ(row->GetNumberValue(kFilteredCellBuyHigh1), 19400);
  EXPECT_EQ(row->GetItem(kFilteredCellAuto)->GetBackgroundColor(), RGB(255, 0, 0));
  // 19,000 differs from the default 19,400, so the check below can tell a kept bound from one
  // worked out again.
  row->SetNumberValue(kFilteredCellBuyHigh1, 19000.0);
  ClickCheck(dlg_, list(), IDC_CAFE_WATCH_LIST, row, kFilteredCellAuto, 0);
  EXPECT_EQ(hynix_->auto_flag, 0);
  EXPECT_DOUBLE_EQ(row->GetNumberValue(kFilteredCellBuyHigh1), 19000);  // all four set: kept
  EXPECT_EQ(row->GetItem(kFilteredCellAuto)->GetBackgroundColor(), RGB(34, 224, 230));
}

TEST_F(CafeWatchTest, FindOrAddWatchRowAddsRow41WhenAllHoldCodes) {
  // The codes run from 110000 to 110039, so no row is free and 110005 must be found at row 5.
  for (int i = 0; i < 40; ++i)
    Row(i)->SetTextValue(kFilteredCellCode, platform::Utf8ToWide("1" + std::to_string(10000 + i)).c_str());
  EXPECT_EQ(dlg_->FindOrAddWatchRow(u"110005"), Row(5));
  CFilteredStockRecord* added = dlg_->FindOrAddWatchRow(u"005930");
  ASSERT_EQ(Rows(), 41);
  EXPECT_EQ(added, Row(40));
  // An added row is numbered by its position plus one and does not continue the second block's
  // count.
  EXPECT_EQ(added->GetNumberValue(kFilteredCellIndex), 41);
  // Emptying the code is enough to free the row, and a free row is taken before the list grows.
  Row(7)->SetTextValue(kFilteredCellCode, u"");
  EXPECT_EQ(dlg_->FindOrAddWatchRow(u"000660"), Row(7));
}

TEST_F(CafeWatchTest, ApplyWithoutCodesStillSavesTheScanMode) {
  korvath::testing::MessageBoxes boxes;
  dlg_->m_nScanMode = 3;
  EXPECT_EQ(dlg_->ApplyWatchList(1, 1), 0);
  EXPECT_EQ(U(boxes.Last()), "종목이 없습니다");
  EXPECT_EQ(U(boxes.LastCaption()), "ERROR");
  // The fallback -1 stands for a missing entry, so 3 proves the mode was written although the call
  // returned 0 for the empty list.
  EXPECT_EQ(platform::AppProfile().GetProfileInt(
                STOCK_PROFILE_SECTION, StockProfileKey(u"Stock-BuyItemSearchMode", view_->m_nAgc).c_str(), -1),
            3);
  // Unmodified and not forced: nothing asked, nothing handed over.
  boxes.shown.clear();
  EXPECT_EQ(dlg_->ApplyWatchList(0, 1), 0);
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(CafeWatchTest, HandOverToTheViewKeepsTheListsRanges) {
  CFilteredStockRecord* a = Named(0, u"005930");
  CFilteredStockRecord* b = Named(3, u"000660");
  // Bounds above the price are far from the defaults below it, which lets the later checks see
  // whose ranges survived the hand-over.
  dlg_->ComputeSplitBuyRanges(samsung_, a, 0.03, 0.08, 0.02, FALSE);
  ClickCheck(dlg_, list(), IDC_CAFE_WATCH_LIST, b, kFilteredCellAuto, 1);
  // Naming and checking rows may queue commands of their own; after this, what is found in the
  // queue comes from the ApplyWatchList calls.
  view_->m_arCmdQueue.clear();

  korvath::testing::MessageBoxes boxes;
  // The answers are used in order, the first for the refused call and the second for the accepted
  // one.
  boxes.answers = {IDNO, IDYES};
  EXPECT_EQ(dlg_->ApplyWatchList(0, 1), 0);  // No: nothing handed over
  EXPECT_TRUE(view_->m_stocks.Monitored().empty());
  // The result equals the 40 rows of the list, not the 2 that hold a code.
  EXPECT_EQ(dlg_->ApplyWatchList(0, 1), 40);
  EXPECT_EQ(U(boxes.Last()).rfind("2개 중에, 1개의 종목을 자동매수 감시를 설정할까요?\n", 0), 0u);
  // The monitored set refers to the very stock objects of the main map, so the pointers are equal
  // and not just the codes.
  EXPECT_EQ(view_->FindMyStock(u"005930"), samsung_);
  EXPECT_EQ(view_->FindMyStock(u"000660"), hynix_);
  EXPECT_EQ(samsung_->auto_flag, 0);
  EXPECT_EQ(hynix_->auto_flag, 1);
  EXPECT_EQ(hynix_->monitor.monitor_type, 1);
  // The ranges are the list's, not the view's defaults for a new monitored stock.
  EXPECT_DOUBLE_EQ(samsung_->monitor.buy1_low, 10300);
  EXPECT_DOUBLE_EQ(samsung_->monitor.buy1_high, 10500);
  EXPECT_DOUBLE_EQ(hynix_->monitor.buy1_high, 19400);
  int withCode = 0, checked = 0;
  EXPECT_EQ(dlg_->CountWatchRows(&withCode, &checked), 0);
  EXPECT_EQ(withCode, 2);
  EXPECT_EQ(checked, 1);
  const std::vector<int32_t> queue = Queue(view_);
  // Looks for the commands anywhere in the queue, so their order and any others beside them stay
  // open.
  EXPECT_NE(std::find(queue.begin(), queue.end(), 7725), queue.end());  // re-registration
  EXPECT_NE(std::find(queue.begin(), queue.end(), 7700), queue.end());  // prices of the watched codes

  // And back: the list from the view's monitored stocks.
  dlg_->ApplyViewStocks(&view_->m_stocks.Monitored());
  ASSERT_EQ(Rows(), 40);
  EXPECT_EQ(Cell(Row(0), kFilteredCellCode), "000660");  // key order
  EXPECT_EQ(Row(0)->GetCheckValue(kFilteredCellAuto), 1);
  EXPECT_DOUBLE_EQ(Row(1)->GetNumberValue(kFilteredCellBuyLow1), 10300);
  // The stock was linked to row 0 before; the rebuild has to move the link along with the stock.
  EXPECT_EQ(samsung_->watch_row2, Row(1));
  EXPECT_EQ(Cell(Row(2), kFilteredCellCode), "");
}

TEST_F(CafeWatchTest, AutoBuyWatchCommand) {
  korvath::testing::MessageBoxes boxes;
  dlg_->OnAutoBuyWatchCommand();
  EXPECT_EQ(U(boxes.Last()), "자동매수 감시 설정된 종목이 없습니다.\n먼저 감시 종목/가격을 설정해 주세요");
  CFilteredStockRecord* row = Named(0, u"005930");
  ClickCheck(dlg_, list(), IDC_CAFE_WATCH_LIST, row, kFilteredCellAuto, 1);
  // The one queued No serves the next question; later boxes fall back to the plain answer set
  // below.
  boxes.answers = {IDNO};
  dlg_->OnAutoBuyWatchCommand();
  EXPECT_EQ(U(boxes.Last()).rfind("1개의 종목의 자동매수 감시를 ON 시킬까요?\n----\n(1개 종목 수정됨)\n", 0), 0u);
  EXPECT_FALSE(view_->IsAutoBuyOn());
  EXPECT_TRUE(view_->m_stocks.Monitored().empty());
  boxes.answer = IDYES;
  dlg_->OnAutoBuyWatchCommand();  // applies the modified list without a further question
  EXPECT_TRUE(view_->IsAutoBuyOn());
  EXPECT_EQ(view_->FindMyStock(u"005930"), samsung_);
  // Counts the boxes so far, because switching off must not add one.
  const size_t shown = boxes.shown.size();
  dlg_->OnAutoBuyWatchCommand();  // on: off without asking
  EXPECT_FALSE(view_->IsAutoBuyOn());
  EXPECT_EQ(boxes.shown.size(), shown);
}

TEST_F(CafeWatchTest, RangeMenuOnTheSelectedRows) {
  CFilteredStockRecord* a = Named(0, u"005930");
  CFilteredStockRecord* b = Named(1, u"000660");
  // The shown rows come from Populate, so they are looked up and selected after it.
  list().Populate();
  ShownRow(list(), a)->SetSelected(TRUE);
  ShownRow(list(), b)->SetSelected(TRUE);
  std::vector<std::string> captions;
  // Takes the place of the popup: it reads the captions while the menu exists, and its return
  // value counts as the command the user chose.
  platform::ui::SetPopupMenuTestHook([&](const platform::ui::PopupMenuRequest& r) -> UINT {
    for (int i = 0; i < ::GetMenuItemCount(r.menu); ++i) {
      char16_t text[200] = {};
      ::GetMenuString(r.menu, static_cast<UINT>(i), text, 200, MF_BYPOSITION);
      captions.push_back(U(text));
    }
    return 3433;
  });
  XTP_NM_REPORTRECORDITEM nm{};
  nm.hdr.idFrom = IDC_CAFE_WATCH_LIST;
  nm.hdr.code = NM_RCLICK;
  // The click names only the first row, yet both change, since the command works on the selection.
  nm.pRow = ShownRow(list(), a);
  LRESULT result = -1;
  EXPECT_TRUE(dlg_->OnListNotify(IDC_CAFE_WATCH_LIST, &nm.hdr, &result));
  // The hook refers to the local captions, so it is removed before the first ASSERT below can
  // leave the test early.
  platform::ui::SetPopupMenuTestHook(nullptr);
  ASSERT_EQ(captions.size(), 6u);
  EXPECT_EQ(captions[0], "&1. 가격 구간 설정 (+1 ~ +3%, -4 ~ -6%) 상승,하락구간 모두 매수");
  EXPECT_EQ(captions[5], "&6. 종목 정보 조회 (웹 사이트 이동)");
  // -3 % and -8 %, 2 % wide, on both rows.
  EXPECT_DOUBLE_EQ(a->GetNumberValue(kFilteredCellBuyLow1), 9500);
  EXPECT_DOUBLE_EQ(a->GetNumberValue(kFilteredCellBuyHigh2), 9200);
  EXPECT_DOUBLE_EQ(b->GetNumberValue(kFilteredCellBuyHigh1), 19400);
  // 8 % plus the width of 2 % is 10 % below 20,000.
  EXPECT_DOUBLE_EQ(hynix_->monitor.buy2_low, 18000);
}

TEST_F(CafeWatchTest, RangeButtonsRegisterTheSelectedRecommendations) {
  CMyReportCtrl& recs = dlg_->m_wndRecList;
  auto rec = [&](const char16_t* code, const char16_t* name) {
    auto* row = new CCafeStockRecord(5, 12, 1, "KR", '1', code, name, 1, 0, 3, 10, 0, 9800, 10, 10, 20, 10780, -5, 8820,
                                     u"", u"", u"", 7, u"", 0, u"", u"", nullptr, 1, 0, 0, 0, 0, 0, 0, 0);
    recs.AddRecord(row);
    recs.Populate();
    return row;
  };
  // SendMessage returns after the dialog has handled the click, so the boxes can be read straight
  // away.
  auto press = [&](UINT id) { ::SendMessage(dlg_->m_hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); };
  korvath::testing::MessageBoxes boxes;
  press(IDC_CAFE_RANGE_UP_BUTTON);
  EXPECT_EQ(U(boxes.Last()), "좌측 그리드에서 종목을 선택해 주세요");

  // The view knows only the two stocks from SetUp, so this code cannot be registered.
  CCafeStockRecord* unknown = rec(u"123456", u"없는종목");
  ShownRow(recs, unknown)->SetSelected(TRUE);
  press(IDC_CAFE_RANGE_UP_BUTTON);
  EXPECT_EQ(U(boxes.Last()), "자동매수 목록에 등록하지 못했습니다");

  CCafeStockRecord* known = rec(u"005930", u"삼성전자");
  // Drops the unknown stock from the selection, leaving the known one as the only row to register.
  recs.GetSelectedRows()->Clear();
  ShownRow(recs, known)->SetSelected(TRUE);
  boxes.shown.clear();
  press(IDC_CAFE_RANGE_UP_BUTTON);
  // One box asks and the second reports the result.
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(U(boxes.shown[0].text),
            "삼성전자(005930) 를 자동매수 목록에 등록할까요?\n------\n기준1 : 3 % ~ 5 %\n기준2 : 8 % ~ 10 "
            "%\n매수범위 : 2 %\n");
  EXPECT_EQ(U(boxes.Last()).rfind("삼성전자(005930) 를 자동매수 목록에 등록했습니다.\n", 0), 0u);
  EXPECT_EQ(Cell(Row(0), kFilteredCellCode), "005930");
  EXPECT_DOUBLE_EQ(Row(0)->GetNumberValue(kFilteredCellBuyLow1), 10300);
  // The second range is 8 % to 10 % above 10,000, so its upper bound is 11,000.
  EXPECT_DOUBLE_EQ(Row(0)->GetNumberValue(kFilteredCellBuyHigh2), 11000);
  press(IDC_CAFE_RANGE_DOWN_BUTTON);  // the same row again: -3 % and -8 %
  EXPECT_DOUBLE_EQ(Row(0)->GetNumberValue(kFilteredCellBuyHigh1), 9700);
  EXPECT_EQ(Cell(Row(1), kFilteredCellCode), "");
}

}  // namespace
}  // namespace talvoro_test
