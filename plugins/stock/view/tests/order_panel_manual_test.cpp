// Manual orders of the order panel on the fake broker: the order procedure's
// checks, amounts and broker calls, the split countdown with cancel and a new
// order replacing a pending one, the upload of a manual order, and SetOrder.
#include <gtest/gtest.h>
#include <varnock/stock_records.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "message_boxes.h"
#include "platform/ui/menu.h"
#include "platform/ui/msgbox.h"
#include "scoped_webapi_base.h"
#include "stock_view_fixture.h"
#include "webapi_standin.h"

namespace talvoro_test {
namespace {

using korvath::testing::BrokerCall;

// Flattens a call to "method:arg|arg|", so one comparison covers the method, the order and the
// number of arguments. An empty argument shows as two bars in a row.
std::string Args(const BrokerCall& call) {
  std::string text = call.method + ":";
  for (const std::u16string& a : call.args) text += U(a) + "|";
  return text;
}

// Opens a view on the fake broker, logs in and leaves a panel and one known stock ready. The tests
// fill the form through Form, start from Reset and read the outcome from the broker's recorded
// calls.
class OrderPanelManualTest : public StockViewBrokerTest {
 protected:
  // The base fixture must be set up before a view can be opened. A failed ASSERT here makes the
  // test body be skipped, so the tests use the three pointers without checking them again.
  void SetUp() override {
    StockViewBrokerTest::SetUp();
    view_ = OpenView();
    ASSERT_NE(view_, nullptr);
    // The login has to come before the orders: with m_bConnected at 0 both SubmitManualOrder and
    // SetOrder return -998.
    view_->OnBrokerLoginCompleted(u"tester", u"테스터", u"8012345611", 0, 1);
    panel_ = view_->m_pOrderDlg;
    ASSERT_NE(panel_, nullptr);
    ASSERT_EQ(panel_->m_pView, view_);
    stock_ = view_->m_stocks.AddStock(u"005930");
    ASSERT_NE(stock_, nullptr);
    SetName(stock_, u"삼성전자");
    stock_->frozen = 1;
  }
  // Replaces the record's name on the C heap. The old block is released with free, so the new one
  // has to come from calloc too; its one extra zeroed character is the terminator that memcpy does
  // not copy.
  static void SetName(Stock_s* stock, const std::u16string& name) {
    std::free(stock->name);
    stock->name = static_cast<char16_t*>(std::calloc(name.size() + 1, sizeof(char16_t)));
    std::memcpy(stock->name, name.data(), name.size() * sizeof(char16_t));
  }
  // The form as the user fills it.
  void Form(const std::u16string& code, const std::u16string& qty, const std::u16string& price, int side,
            int priceType) {
    panel_->SetFormText(IDC_ORDER_CODE_EDIT, code);
    panel_->SetFormText(IDC_ORDER_QTY_EDIT, qty);
    panel_->SetFormText(IDC_ORDER_PRICE_EDIT, price);
    // The price type is set on the member and also in the combo box when the panel has a window,
    // so the two agree. The entry is looked up by its item data, because its index need not equal
    // the type.
    panel_->m_nPriceType = priceType;
    if (auto* combo =
            panel_->m_hWnd ? static_cast<CComboBox*>(panel_->GetDlgItem(IDC_ORDER_PRICE_TYPE_COMBO)) : nullptr)
      for (int i = 0; i < combo->GetCount(); ++i)
        if (static_cast<int>(combo->GetItemData(i)) == priceType) combo->SetCurSel(i);
    panel_->SetSide(side, 1);
  }
  // The broker records other calls as well, so just the two order methods are picked out. The
  // result is a copy and has to be fetched again after further ticks or orders.
  std::vector<BrokerCall> Orders() const {
    std::vector<BrokerCall> orders;
    for (const BrokerCall& call : broker_.calls)
      if (call.method == "SendOrder" || call.method == "SendOrderCredit") orders.push_back(call);
    return orders;
  }
  // A new order on a quiet panel.
  void Reset() {
    // The table rows share one panel, and a split leaves a countdown and remaining shares behind:
    // the cash split row ends with 10 seconds and 70 shares. Clearing the recorded calls makes the
    // order counts start at 0 again.
    broker_.calls.clear();
    panel_->m_nCountdown = 0;
    panel_->m_nInterval = 0;
    panel_->m_pSplitStock = nullptr;
    panel_->m_llQtyToOrder = 0;
    panel_->m_strAccount = u"8012345611";
    panel_->SetOrderAmount(50);
    view_->m_requests.m_bPriceSimulation = 0;
    // At the price of 10,000 set below, 300,000 won makes a first part of 30 shares, the figure
    // the split tests build on.
    view_->m_stockOption.split_buy_money = 300000;
    stock_->price = 10000;
    stock_->margin_rate = 40;
    stock_->credit_ok = 1;
  }

  // None of these is deleted here; the panel is reached through the view, and the stock came from
  // the view's own store.
  CStockView* view_ = nullptr;
  COrderDlg* panel_ = nullptr;
  Stock_s* stock_ = nullptr;
};

TEST_F(OrderPanelManualTest, ManualOrders) {
  // One row is one submission on a reset panel: the inputs first, then the return value, the
  // broker call, the state of the split and the error box.
  struct Case {
    const char* what;
    // Kind 1 goes out as SendOrder and 2 as SendOrderCredit. An interval of 0 sends the whole
    // quantity at once, otherwise it is the seconds between parts. Side is 1 for a buy and 2 for a
    // sell. Price type 3 is a market order, sent as price 0 with 03; 0 is a limit order, sent with
    // its price and 00.
    int kind, interval, side, priceType;
    // Both are form text as typed: "9,500" is sent as 9500, and "12abc" counts as 12 shares.
    const char16_t *qty, *price;
    // The stock's price values a market order. One share at 9,999,999 passes as a single buy, at
    // 10,000,000 it is refused, so the cap itself is already too much. With 0 here and an empty
    // price field there is nothing to reckon with and the form is refused.
    double current = 10000;
    // An account of eight characters is completed with 10, so 80123456 trades as 8012345610; one
    // of four is refused.
    const char16_t* account = u"8012345611";
    // A code of the wrong length and a six-character code without a stock are told apart by their
    // messages.
    const char16_t* code = u"005930";
    int answer = IDYES;
    int brokerResult = 0;
    // In simulation nothing reaches the broker and the result is -307, yet the countdown is armed
    // and all 100 shares stay to be ordered.
    bool simulation = false;
    // A negative amount is a percentage of the quantity: -25 of 40 shares sends 10 and leaves 30.
    // A positive one is in units of 10,000 won, so 50 is the 500,000 won named in the message
    // about the first part.
    int orderAmount = 50;
    // Sizes the parts of a split buy: 300,000 / 10,000 is 30 shares, leaving 70 of 100. When it is
    // 0 the order amount is used, and 500,000 won does not buy one share at 600,000.
    double splitMoney = 300000;
    // expected
    int result = 0;
    // A credit call has two more arguments than a cash one. After the price type come the credit
    // kind, 03 for a buy or 99 for a sell, and the loan date, which is 99991231 for a sell without
    // a date in the form.
    std::string order;  // the broker call, empty: none
    // Seconds until the next part. A first part that the broker turns down leaves it at 0, so no
    // further parts follow by themselves.
    int countdown = 0;
    // Shares still to be sent. After a failed cash part the full 100 remain, but a credit part met
    // by an overload is deducted all the same and leaves 70.
    int64_t toOrder = 0;
    std::string error;  // the error box, empty: none
  } cases[] = {
      {"cash market buy at once",
       1,
       0,
       1,
       3,
       u"10",
       u"",
       10000,
       u"8012345611",
       u"005930",
       IDYES,
       0,
       false,
       50,
       300000,
       0,
       "SendOrder:주식주문|8888|8012345611|1|005930|10|0|03||",
       0,
       0,
       ""},
      {"cash limit buy sends its price and 00",
       1,
       0,
       1,
       0,
       u"10",
       u"9,500",
       10000,
       u"8012345611",
       u"005930",
       IDYES,
       0,
       false,
       50,
       300000,
       0,
       "SendOrder:주식주문|8888|8012345611|1|005930|10|9500|00||",
       0,
       0,
       ""},
      {"credit buy",
       2,
       0,
       1,
       3,
       u"10",
       u"",
       10000,
       u"8012345611",
       u"005930",
       IDYES,
       0,
       false,
       50,
       300000,
       0,
       "SendOrderCredit:주식주문|8888|8012345611|1|005930|10|0|03|03|||",
       0,
       0,
       ""},
      {"credit sell carries the loan date",
       2,
       0,
       2,
       3,
       u"10",
       u"",
       10000,
       u"8012345611",
       u"005930",
       IDYES,
       0,
       false,
       50,
       300000,
       0,
       "SendOrderCredit:주식주문|8888|8012345611|2|005930|10|0|03|99|99991231||",
       0,
       0,
       ""},
      {"cash split buy: first part, countdown",
       1,
       10,
       1,
       3,
       u"100",
       u"",
       10000,
       u"8012345611",
       u"005930",
       IDYES,
       0,
       false,
       50,
       300000,
       0,
       "SendOrder:주식주문|8888|8012345611|1|005930|30|0|03||",
       10,
       70,
       ""},
      {"sell split by percent",
       1,
       5,
       2,
       3,
       u"40",
       u"",
       10000,
       u"8012345611",
       u"005930",
       IDYES,
       0,
       false,
       -25,
       50000,
       0,
       "SendOrder:주식주문|8888|8012345611|2|005930|10|0|03||",
       5,
       30,
       ""},
      {"eight-character account takes 10",
       1,
       0,
       1,
       3,
       u"10",
       u"",
       10000,
       u"80123456",
       u"005930",
       IDYES,
       0,
       false,
       50,
       300000,
       0,
       "SendOrder:주식주문|8888|8012345610|1|005930|10|0|03||",
       0,
       0,
       ""},
      {"short account", 1, 0,     1,  3,      u"10", u"", 10000, u"8012", u"005930",
       IDYES,           0, false, 50, 300000, -998,  "",  0,     0,       "계좌번호를 입력 해 주세요~!"},
      {"code not six characters",
       1,
       0,
       1,
       3,
       u"10",
       u"",
       10000,
       u"8012345611",
       u"5930",
       IDYES,
       0,
       false,
       50,
       300000,
       -998,
       "",
       0,
       0,
       "종목코드를 입력 해 주세요~!"},
      {"unknown code",
       1,
       0,
       1,
       3,
       u"10",
       u"",
       10000,
       u"8012345611",
       u"999999",
       IDYES,
       0,
       false,
       50,
       300000,
       -998,
       "",
       0,
       0,
       "잘못된 종목코드 입니다~!"},
      {"no quantity",
       1,
       0,
       1,
       3,
       u"0",
       u"",
       10000,
       u"8012345611",
       u"005930",
       IDYES,
       0,
       false,
       50,
       300000,
       -998,
       "",
       0,
       0,
       "주문수량을 0보다 큰 수로 입력 해 주세요~!"},
      {"quantity with letters",
       1,
       0,
       1,
       3,
       u"12abc",
       u"",
       10000,
       u"8012345611",
       u"005930",
       IDYES,
       0,
       false,
       50,
       300000,
       0,
       "SendOrder:주식주문|8888|8012345611|1|005930|12|0|03||",
       0,
       0,
       ""},
      {"no price at all",
       1,
       0,
       1,
       3,
       u"10",
       u"",
       0,
       u"8012345611",
       u"005930",
       IDYES,
       0,
       false,
       50,
       300000,
       -998,
       "",
       0,
       0,
       "가격이 설정되어 있지 않습니다~!\n종목을 검색해 주시거나, 가격을 입력해 주세요"},
      {"at once just under the cap",
       1,
       0,
       1,
       3,
       u"1",
       u"",
       9999999,
       u"8012345611",
       u"005930",
       IDYES,
       0,
       false,
       50,
       300000,
       0,
       "SendOrder:주식주문|8888|8012345611|1|005930|1|0|03||",
       0,
       0,
       ""},
      {"at once at the cap",
       1,
       0,
       1,
       3,
       u"1",
       u"",
       10000000,
       u"8012345611",
       u"005930",
       IDYES,
       0,
       false,
       50,
       300000,
       -998,
       "",
       0,
       0,
       "1회 매수 주문 금액 최대는 1000만원입니다.\n\n분할 매수 주문 부탁드립니다."},
      {"first part under one share",
       1,
       5,
       1,
       3,
       u"10",
       u"",
       600000,
       u"8012345611",
       u"005930",
       IDYES,
       0,
       false,
       50,
       0,
       -998,
       "",
       0,
       0,
       "첫 매수 주문 수량이 1주보다 적습니다 (500,000원 / 600,000원).\n\n분할 금액이나 가격을 확인해 주세요."},
      {"answered no", 1,  10,     1,    3,  u"100", u"", 10000, u"8012345611", u"005930", IDNO, 0,
       false,         50, 300000, -998, "", 0,      0,   ""},
      {"simulation arms the countdown, deducts nothing",
       1,
       10,
       1,
       3,
       u"100",
       u"",
       10000,
       u"8012345611",
       u"005930",
       IDYES,
       0,
       true,
       50,
       300000,
       -307,
       "",
       10,
       100,
       "주문전송에 실패하였습니다.."},
      {"overload: no countdown, nothing deducted",
       1,
       10,
       1,
       3,
       u"100",
       u"",
       10000,
       u"8012345611",
       u"005930",
       IDYES,
       -308,
       false,
       50,
       300000,
       -308,
       "SendOrder:주식주문|8888|8012345611|1|005930|30|0|03||",
       0,
       100,
       "주문전송 과부하 입니다. 잠시 후 다시 주문하여 주세요."},
      {"broker refusal: no countdown",
       1,
       10,
       1,
       3,
       u"100",
       u"",
       10000,
       u"8012345611",
       u"005930",
       IDYES,
       -998,
       false,
       50,
       300000,
       -998,
       "SendOrder:주식주문|8888|8012345611|1|005930|30|0|03||",
       0,
       100,
       ""},
      {"credit overload is deducted",
       2,
       10,
       1,
       3,
       u"100",
       u"",
       10000,
       u"8012345611",
       u"005930",
       IDYES,
       -308,
       false,
       50,
       300000,
       -308,
       "SendOrderCredit:주식주문|8888|8012345611|1|005930|30|0|03|03|||",
       0,
       70,
       "주문전송 과부하 입니다. 잠시 후 다시 주문하여 주세요."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    // The row's own values must come after Reset, which would overwrite them, and before the
    // submission reads them.
    stock_->price = c.current;
    panel_->m_strAccount = c.account;
    panel_->SetOrderAmount(c.orderAmount);
    view_->m_stockOption.split_buy_money = c.splitMoney;
    view_->m_requests.m_bPriceSimulation = c.simulation ? 1 : 0;
    // A result is queued for rows that do send an order, so it is used up there and cannot leak
    // into the next row.
    if (c.brokerResult) broker_.QueueResult(c.kind == 2 ? "SendOrderCredit" : "SendOrder", c.brokerResult);
    Form(c.code, c.qty, c.price, c.side, c.priceType);
    korvath::testing::MessageBoxes boxes;
    boxes.answer = c.answer;
    const uint64_t before = clock_->TickMs();
    EXPECT_EQ(panel_->SubmitManualOrder(c.kind, c.interval), c.result);
    const auto orders = Orders();
    if (c.order.empty()) {
      // The text after << is evaluated when the check fails, and then orders[0] exists.
      EXPECT_TRUE(orders.empty()) << Args(orders[0]);
    } else {
      ASSERT_EQ(orders.size(), 1u);
      EXPECT_EQ(Args(orders[0]), c.order);
    }
    EXPECT_EQ(panel_->m_nCountdown, c.countdown);
    EXPECT_EQ(panel_->m_llQtyToOrder, c.toOrder);
    // A refused form asks nothing; an order asks once, then tells the
    // broker's message (when it has one).
    std::vector<std::string> errors;
    int questions = 0;
    for (const auto& b : boxes.shown) {
      if (b.caption == u"QUESTION") ++questions;
      // The icon is a value in bits 4 to 7, not a flag of its own. Testing the error bit alone
      // would also match a warning, 0x30, so the whole group is masked before comparing.
      if ((b.type & 0xF0) == MB_ICONERROR) errors.push_back(U(b.text));
    }
    // -998 has three causes in the table: a bad form, the answer No and a refusal by the broker.
    // Just the first comes before the question; the other two are recognised by the answer and by
    // the recorded order.
    const bool refusedForm = c.result == -998 && c.order.empty() && c.answer == IDYES;
    EXPECT_EQ(questions, refusedForm ? 0 : 1);
    if (c.error.empty())
      EXPECT_TRUE(errors.empty()) << errors[0];
    else
      EXPECT_EQ(errors, std::vector<std::string>{c.error});
    // An overload has to hold the caller for at least 300 ms on the test's clock, and the other
    // results must not.
    EXPECT_EQ(clock_->TickMs() - before >= 300, c.result == -308);
  }
}

TEST_F(OrderPanelManualTest, WithoutALoginTheDownloadIsOffered) {
  Reset();
  view_->m_requests.m_bConnected = 0;
  Form(u"005930", u"10", u"", 1, 3);
  korvath::testing::MessageBoxes boxes;
  boxes.answer = IDNO;
  EXPECT_EQ(panel_->SubmitManualOrder(1, 0), -998);
  EXPECT_TRUE(Orders().empty());
  // The single box is the download offer, so the order question was not reached.
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_NE(U(boxes.Last()).find("OpenAPI+"), std::string::npos);
}

// The split countdown on the one-second tick: 30 at once, then 30, 30, 10.
TEST_F(OrderPanelManualTest, SplitCountdownSendsOnePartPerTickAndCancels) {
  Reset();
  Form(u"005930", u"100", u"", 1, 3);
  korvath::testing::MessageBoxes boxes;
  ASSERT_EQ(panel_->SubmitManualOrder(1, 10), 0);
  // 100 shares in parts of 30 take four orders, the last one with 10. The part already sent is
  // included.
  EXPECT_EQ(panel_->m_nPartsTotal, 4);
  // Reads the recorded orders afresh at each use; argument 5 is the quantity.
  const auto quantities = [this] {
    std::vector<std::string> q;
    for (const BrokerCall& call : Orders()) q.push_back(U(call.Arg(5)));
    return q;
  };
  // Nine of the ten seconds: the countdown goes from 10 to 1 and nothing more is sent. The status
  // then shows the seconds left and the 70 shares still open.
  for (int i = 0; i < 9; ++i) panel_->OnSplitTimer();
  EXPECT_EQ(quantities(), (std::vector<std::string>{"30"}));
  EXPECT_EQ(U(panel_->m_strSplitStatus), "1(70주 : 005930)");
  EXPECT_EQ(panel_->m_crSplitBack, RGB(255, 0, 0));
  // The tenth tick sends the second part and winds the countdown back to 10.
  panel_->OnSplitTimer();
  EXPECT_EQ(quantities(), (std::vector<std::string>{"30", "30"}));
  EXPECT_EQ(panel_->m_nPartsDone, 2);
  EXPECT_EQ(panel_->m_nCountdown, 10);
  // Every part is a market order.
  EXPECT_EQ(U(Orders().back().Arg(6)), "0");
  EXPECT_EQ(U(Orders().back().Arg(7)), "03");

  // A tick inside a question of the panel sends nothing; Cancel answered No
  // leaves the split, Yes stops it before the next tick.
  for (int i = 0; i < 9; ++i) panel_->OnSplitTimer();
  int asked = 0;
  int answer = IDNO;
  // The ticks run inside the hook, as the timer would while the box is open. With one second left,
  // the first of them would send a part if the panel did not hold the split back. The text names
  // 40 shares, 100 less two parts of 30.
  platform::ui::SetMessageBoxTestHook([&](const platform::ui::MessageBoxRequest& r) {
    ++asked;
    EXPECT_EQ(U(r.text), "1초 후에, 종목(삼성전자/005930) 40주의 주문이 접수될 예정입니다.\n\n주문을 취소할까요?");
    for (int i = 0; i < 3; ++i) panel_->OnSplitTimer();
    return answer;
  });
  panel_->OnCancelOrder();
  EXPECT_EQ(quantities().size(), 2u);
  // Still 1 after three ticks inside the question: they neither count down nor send, so No leaves
  // the split just where it was.
  EXPECT_EQ(panel_->m_nCountdown, 1);
  answer = IDYES;
  panel_->OnCancelOrder();
  // The hook refers to local variables of this test, so it is taken out before they go.
  platform::ui::SetMessageBoxTestHook(nullptr);
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(panel_->m_nCountdown, 0);
  EXPECT_EQ(U(panel_->m_strSplitStatus), "*취소됨*");
  EXPECT_EQ(panel_->m_crSplitBack, RGB(255, 0, 255));
  // Three full intervals without an order show that the split is stopped and not just delayed.
  for (int i = 0; i < 30; ++i) panel_->OnSplitTimer();
  EXPECT_EQ(quantities().size(), 2u);
  // Nothing left to cancel.
  korvath::testing::MessageBoxes none;
  panel_->OnCancelOrder();
  EXPECT_EQ(U(none.Last()), "주문이 접수되어 있지 않거나, 이미 주문 완료되었습니다.\n취소할 주문이 없습니다.");
}

TEST_F(OrderPanelManualTest, SplitRunsToItsEndAndANewOrderReplacesIt) {
  Reset();
  Form(u"005930", u"100", u"", 1, 3);
  korvath::testing::MessageBoxes boxes;
  ASSERT_EQ(panel_->SubmitManualOrder(1, 10), 0);
  // Three intervals of ten ticks carry the remaining 30, 30 and 10, after which the countdown
  // stays at 0.
  for (int i = 0; i < 30; ++i) panel_->OnSplitTimer();
  std::vector<std::string> q;
  for (const BrokerCall& call : Orders()) q.push_back(U(call.Arg(5)));
  EXPECT_EQ(q, (std::vector<std::string>{"30", "30", "30", "10"}));
  EXPECT_EQ(panel_->m_nCountdown, 0);
  EXPECT_EQ(panel_->m_llQtyToOrder, 0);
  EXPECT_EQ(U(panel_->m_strSplitStatus), "4회 완료(005930)");
  EXPECT_EQ(panel_->m_crSplitBack, RGB(0, 0, 255));

  // A refused part is asked for again (also the last one); a new order
  // replaces the pending split.
  Reset();
  Form(u"005930", u"40", u"", 1, 3);
  ASSERT_EQ(panel_->SubmitManualOrder(1, 5), 0);  // 30 now, 10 later
  broker_.QueueResult("SendOrder", -308);
  for (int i = 0; i < 5; ++i) panel_->OnSplitTimer();
  // The refused part is not deducted, and the countdown starts again at 5, so the same 10 shares
  // come up once more.
  EXPECT_EQ(panel_->m_llQtyToOrder, 10);
  EXPECT_EQ(panel_->m_nCountdown, 5);
  for (int i = 0; i < 3; ++i) panel_->OnSplitTimer();
  // The pending part is due while the new order's question is open: those
  // ticks send nothing.
  Form(u"005930", u"7", u"", 2, 3);
  // The refused part was recorded as a call as well, so the new order is counted relative to this
  // number.
  const size_t before = Orders().size();
  // Two seconds were left when the question opened, so ten ticks run well past the moment the old
  // part was due.
  platform::ui::SetMessageBoxTestHook([&](const platform::ui::MessageBoxRequest&) {
    for (int i = 0; i < 10; ++i) panel_->OnSplitTimer();
    return IDYES;
  });
  ASSERT_EQ(panel_->SubmitManualOrder(1, 0), 0);
  platform::ui::SetMessageBoxTestHook(nullptr);
  ASSERT_EQ(Orders().size(), before + 1);
  // Accepting the new order dropped the old split; its 10 shares do not go out in the 20 ticks
  // below.
  EXPECT_EQ(panel_->m_nCountdown, 0);
  const size_t sent = Orders().size();
  for (int i = 0; i < 20; ++i) panel_->OnSplitTimer();
  EXPECT_EQ(Orders().size(), sent);
  EXPECT_EQ(U(Orders().back().Arg(3)), "2");
  EXPECT_EQ(U(Orders().back().Arg(5)), "7");
}

TEST_F(OrderPanelManualTest, ManualOrderUpload) {
  korvath::testing::WebApiStandIn api;
  ASSERT_TRUE(api.Start()) << api.last_error();
  ScopedWebApiBase base(view_, api.base_url() + "/api");
  korvath::testing::MessageBoxes boxes;
  struct Case {
    const char* what;
    int kind, brokerResult;
    bool simulation, uploaded;
  } cases[] = {
      {"cash", 1, 0, false, true},
      {"credit refused by the broker", 2, -302, false, true},
      {"credit overload", 2, -308, false, true},
      {"cash overload", 1, -308, false, false},
      {"simulation", 1, 0, true, false},
  };
  // A credit order is uploaded whatever the broker answered. A cash order is not uploaded after an
  // overload, and a simulated one not at all.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    api.ClearRequests();
    view_->m_requests.m_bPriceSimulation = c.simulation ? 1 : 0;
    if (c.brokerResult) broker_.QueueResult(c.kind == 2 ? "SendOrderCredit" : "SendOrder", c.brokerResult);
    // At a limit of 9,000 the first part is 300,000 / 9,000 = 33.3, cut to 33 shares, which leaves
    // 67.
    Form(u"005930", u"100", u"9,000", 1, 0);
    panel_->SubmitManualOrder(c.kind, 10);
    const auto uploads = api.RequestsTo("stock/order_up2");
    ASSERT_EQ(uploads.size(), c.uploaded ? 1u : 0u);
    if (!c.uploaded) continue;
    const auto& r = uploads[0];
    EXPECT_EQ(r.QueryParam("loan").value_or(""), std::to_string(c.kind));
    EXPECT_EQ(r.QueryParam("code").value_or(""), "005930");
    EXPECT_EQ(r.QueryParam("buy_price").value_or(""), "9000.000000");
    // The parameters hold share counts here: invest_money has the whole quantity of 100, total_cnt
    // the first part and buy_cnt the remainder. They are compared as text, so the number of
    // decimals matters too.
    EXPECT_EQ(r.QueryParam("invest_money").value_or(""), "100.00000000");
    EXPECT_EQ(r.QueryParam("total_cnt").value_or(""), "33.00000000");
    EXPECT_EQ(r.QueryParam("buy_cnt").value_or(""), "67.00000000");
    EXPECT_EQ(r.QueryParam("simul").value_or(""), "0");
    // The broker's own code is passed on, so a refused credit order arrives with its -302 or -308.
    EXPECT_EQ(r.QueryParam("err").value_or(""), std::to_string(c.brokerResult));
    EXPECT_EQ(r.QueryParam("auto").value_or(""), "0");
    EXPECT_EQ(r.QueryParam("eqx").value_or(""), "-1");
    EXPECT_EQ(r.QueryParam("profit_rate").value_or(""), "-100.000000");
    EXPECT_EQ(r.QueryParam("cut_rate").value_or(""), "5.000000");
  }
}

TEST_F(OrderPanelManualTest, SetOrderFillsOrSendsThroughTheGate) {
  Reset();
  korvath::testing::MessageBoxes boxes;
  // No code: nothing changes.
  EXPECT_EQ(panel_->SetOrder(stock_, 0, 2, 1, u"", u"x", u"", 2, 5, 1000, 3, u"", 0), 0);
  // The call asked for side 2, which would have moved the index to 1; an empty code makes it
  // return before touching the form.
  EXPECT_EQ(panel_->m_nSideIndex, 0);
  EXPECT_TRUE(Orders().empty());
  // Filling only: the form, the code list for a credit form, no order.
  EXPECT_EQ(panel_->SetOrder(stock_, 1, 2, 0, u"005930", u"삼성전자", u"메모", 2, 1234, 71500, 3, u"", 20261130), 0);
  EXPECT_TRUE(Orders().empty());
  EXPECT_EQ(U(panel_->GetFormText(IDC_ORDER_QTY_EDIT)), "1,234");
  EXPECT_EQ(U(panel_->GetFormText(IDC_ORDER_PRICE_EDIT)), "71,500");
  EXPECT_EQ(U(panel_->GetFormText(IDC_ORDER_CURRENT_PRICE_EDIT)), "71,500");
  EXPECT_EQ(U(panel_->GetFormText(IDC_ORDER_NAME_EDIT)), "삼성전자");
  EXPECT_EQ(U(panel_->GetFormText(IDC_ORDER_NOTE_EDIT)), "메모");
  EXPECT_EQ(U(panel_->GetFormText(IDC_ORDER_LOAN_DATE_EDIT)), "20261130");
  EXPECT_EQ(panel_->m_nSideIndex, 1);
  EXPECT_EQ(U(panel_->GetFormText(IDC_ORDER_ORDER_BUTTON)), "매도 (&Sell)");
  EXPECT_EQ(panel_->m_nOrderButtonIcon, static_cast<UINT>(IDI_ORDER_SELL));
  EXPECT_NE(U(view_->m_strQuoteCodeList).find("005930"), std::string::npos);
  // The total is worked out on request from the form's quantity and price: 1,234 x 71,500 =
  // 88,231,000.
  panel_->UpdateTotalAmount(1);
  EXPECT_EQ(U(panel_->GetFormText(IDC_ORDER_TOTAL_EDIT)), "88,231,000");
  // Sending asks nothing: cash at a limit, credit at market with the loan date.
  EXPECT_EQ(panel_->SetOrder(stock_, 0, 1, 1, u"005930", u"", u"", 1, 5, 71500, 0, u"", 0), 0);
  // The price of 71,500 is handed in, but a market order goes to the broker with 0. The loan date
  // and the order number follow at the end of the credit call.
  EXPECT_EQ(panel_->SetOrder(stock_, 1, 2, 1, u"005930", u"", u"", 2, 5, 71500, 3, u"0001234", 20261130), 0);
  const auto orders = Orders();
  ASSERT_EQ(orders.size(), 2u);
  EXPECT_EQ(Args(orders[0]), "SendOrder:주식주문|8888|8012345611|1|005930|5|71500|00||");
  EXPECT_EQ(Args(orders[1]), "SendOrderCredit:주식주문|8888|8012345611|2|005930|5|0|03|99|20261130|0001234|");
  EXPECT_TRUE(boxes.shown.empty());
  // The gate: -307 in simulation, -998 without the login; nothing reaches
  // the broker.
  view_->m_requests.m_bPriceSimulation = 1;
  EXPECT_EQ(panel_->SetOrder(stock_, 0, 1, 1, u"005930", u"", u"", 1, 5, 0, 3, u"", 0), -307);
  view_->m_requests.m_bPriceSimulation = 0;
  view_->m_requests.m_bConnected = 0;
  EXPECT_EQ(panel_->SetOrder(stock_, 0, 1, 1, u"005930", u"", u"", 1, 5, 0, 3, u"", 0), -998);
  // Still the two orders from above, so neither refusal got as far as a call. Unlike the manual
  // order, SetOrder reports them by its return value alone and opens no box.
  EXPECT_EQ(Orders().size(), 2u);
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(OrderPanelManualTest, SearchByCodeOrNamePrefix) {
  Reset();
  stock_->frozen = 0;
  // Emptied so that the exact comparison below shows what the search itself adds.
  view_->m_strQuoteCodeList.clear();
  broker_.calls.clear();
  // The blanks around the text are ignored, and the beginning of the name is enough to find the
  // stock.
  panel_->SetFormText(IDC_ORDER_CODE_EDIT, u"  삼성전  ");
  panel_->OnSearchStock();
  EXPECT_EQ(panel_->m_pOrderStock, stock_);
  // The typed name is replaced by the code, so the second search further down goes by code.
  EXPECT_EQ(U(panel_->GetFormText(IDC_ORDER_CODE_EDIT)), "005930");
  EXPECT_EQ(U(panel_->GetFormText(IDC_ORDER_NAME_EDIT)), "삼성전자");
  EXPECT_EQ(U(panel_->GetFormText(IDC_ORDER_PRICE_EDIT)), "10,000");
  EXPECT_EQ(U(view_->m_strQuoteCodeList), "005930");
  const auto info = broker_.requests;
  ASSERT_FALSE(info.empty());
  EXPECT_EQ(U(info.back().tr_code), "OPT10001");
  EXPECT_EQ(U(info.back().screen), "7712");
  // Found again: listed once; an unknown text changes nothing.
  panel_->OnSearchStock();
  EXPECT_EQ(U(view_->m_strQuoteCodeList), "005930");
  panel_->SetFormText(IDC_ORDER_CODE_EDIT, u"없는종목");
  panel_->OnSearchStock();
  EXPECT_EQ(U(panel_->GetFormText(IDC_ORDER_CODE_EDIT)), "없는종목");
  // A failed search keeps the stock found before, together with the user's text.
  EXPECT_EQ(panel_->m_pOrderStock, stock_);
}

TEST_F(OrderPanelManualTest, OrderMenuByTheSide) {
  Reset();
  Form(u"005930", u"10", u"", 2, 3);
  korvath::testing::MessageBoxes boxes;
  std::vector<std::string> texts;
  UINT choose = ID_ORDER_CASH_ALL;
  bool creditEnabled = false;
  // Stands in for the user: it reads the menu the panel built and returns the chosen command. The
  // texts are collected anew for each menu, so they describe the latest one.
  platform::ui::SetPopupMenuTestHook([&](const platform::ui::PopupMenuRequest& r) -> UINT {
    texts.clear();
    for (int i = 0; i < ::GetMenuItemCount(r.menu); ++i) {
      char16_t text[200] = {};
      ::GetMenuString(r.menu, static_cast<UINT>(i), text, 200, MF_BYPOSITION);
      texts.push_back(U(text));
    }
    creditEnabled = !(::GetMenuState(r.menu, ID_ORDER_CREDIT_ALL, MF_BYCOMMAND) & MF_GRAYED);
    return choose;
  });
  // Without a stock the credit commands must be greyed; the first order then looks the stock up
  // and sets it.
  panel_->m_pOrderStock = nullptr;
  panel_->OnOrderButton();
  // Fatal, since the entries are read by index below. The wording follows the side, Sell here and
  // Buy for the second menu.
  ASSERT_EQ(texts.size(), 11u);
  EXPECT_EQ(texts[4], "(현금) 전체 한번에 주문하기");
  EXPECT_EQ(texts[10], "(신용 주문) : 전체 한번에 매도(Sell) 주문하기 - ※이자 주의");
  // The order found the stock: the credit commands follow it.
  ASSERT_EQ(Orders().size(), 1u);
  EXPECT_EQ(U(Orders()[0].Arg(3)), "2");
  EXPECT_FALSE(creditEnabled);  // no stock before the order
  Form(u"005930", u"10", u"", 1, 3);
  choose = ID_ORDER_CREDIT_SPLIT20;
  panel_->OnOrderButton();
  // The stock is known by now and has credit_ok set, so the same command is open.
  EXPECT_TRUE(creditEnabled);
  EXPECT_EQ(texts[2], "(현금) : 20초 마다 분할 매수(Buy) 주문 - 권장(★)");
  ASSERT_EQ(Orders().size(), 2u);
  EXPECT_EQ(Orders()[1].method, "SendOrderCredit");
  // A credit command for a stock without credit is not taken.
  stock_->credit_ok = 0;
  // Calls the command directly, past the greyed menu entry: the check is repeated there and the
  // order is refused without a broker call.
  EXPECT_EQ(panel_->RunOrderCommand(ID_ORDER_CREDIT_ALL), -998);
  platform::ui::SetPopupMenuTestHook(nullptr);
  EXPECT_EQ(Orders().size(), 2u);
}

}  // namespace
}  // namespace talvoro_test
