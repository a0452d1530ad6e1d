// The window-free pieces of the stock view's main tick: the master list of
// codes from the broker, the scan of the broker's windows, the toolbar texts.
#include "stock_queue_rules.h"

#include <gtest/gtest.h>

#include <string>

#include "broker_window_scan.h"
#include "fake_broker.h"
#include "platform/base/codepage.h"
#include "scripted_windows.h"
#include "stock_view_stocks.h"

namespace {

// Null gets a text of its own, so a text that was never stored cannot pass for an empty one.
std::string U(const char16_t* s) { return s ? platform::WideToUtf8(s) : std::string("(null)"); }

// The test framework builds a new fixture for each test, so the broker, the stocks and the result
// start empty every time.
class MasterListTest : public ::testing::Test {
 protected:
  // Only the fourth market code is chosen by the caller; the first three lists are fixed in the
  // loader. Serials continue after serialBase, so a base of 7 numbers the first new stock 8.
  int Load(const char16_t* fourth, int serialBase = 0) {
    stock_master_defaults_s defaults;
    defaults.stop_loss_rate = -3.5;
    defaults.loan_rate = 45;
    return LoadStockMasterList(broker_, stocks_, fourth, defaults, serialBase, &result_);
  }
  korvath::testing::FakeBroker broker_;
  CStockCollections stocks_;
  stock_master_result_s result_;
};

TEST_F(MasterListTest, FourMarketsWithTheirCharactersAndSerials) {
  broker_.AddStock(u"0", u"005930", u"삼성전자");
  broker_.AddStock(u"10", u"035720", u"카카오");
  broker_.AddStock(u"8", u"069500", u"KODEX 200");
  broker_.AddStock(u"30", u"900110", u"이스트아시아");
  EXPECT_EQ(Load(u"30", 7), 4);
  EXPECT_EQ(result_.added, 4);
  EXPECT_EQ(result_.markets, 4);
  struct Row {
    const char16_t* code;
    char market, sub_kind;
    int serial;
    const char* name;
  } rows[] = {{u"005930", '1', 'K', 8, "삼성전자"},
              {u"035720", '2', 'Q', 9, "카카오"},
              {u"069500", '8', 'F', 10, "KODEX 200"},
              {u"900110", 'C', 'C', 11, "이스트아시아"}};
  // Serials 8 to 11 follow the order in which the markets are read: 0, 10, 8 and then the fourth.
  // The stored market character is not the market code: "10" becomes '2' and "30" becomes 'C'.
  for (const Row& r : rows) {
    SCOPED_TRACE(U(r.code));
    Stock_s* s = stocks_.FindStock(r.code);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->market, r.market);
    EXPECT_EQ(s->sub_kind, r.sub_kind);
    EXPECT_EQ(s->serial, r.serial);
    EXPECT_EQ(s->changed, 1);
    EXPECT_EQ(U(s->name), r.name);
    EXPECT_DOUBLE_EQ(s->view_factor, 3.0);
    EXPECT_DOUBLE_EQ(s->base_price, 0);
    EXPECT_DOUBLE_EQ(s->stop_loss_rate, -3.5);
    // "정상" texts are not kept.
    EXPECT_EQ(s->supervision_text, nullptr);
    EXPECT_EQ(s->state_text, nullptr);
    EXPECT_EQ(s->warning, 0);
  }
  // The connection handling asks for the fourth market as "C".
  const auto asked = broker_.CallsOf("GetCodeListByMarket");
  // An assertion that ends the test, because the next line indexes the fourth call.
  ASSERT_EQ(asked.size(), 4u);
  EXPECT_EQ(asked[3].Arg(0), u"30");
}

// The fourth code is passed to the broker as given, and "C" leads to the same market character as
// "30" does.
TEST_F(MasterListTest, TheFourthMarketOfTheConnectionHandling) {
  broker_.AddStock(u"C", u"900120", u"씨케이에이치");
  EXPECT_EQ(Load(u"C"), 1);
  EXPECT_EQ(broker_.CallsOf("GetCodeListByMarket")[3].Arg(0), u"C");
  EXPECT_EQ(stocks_.FindStock(u"900120")->market, 'C');
}

TEST_F(MasterListTest, SupervisionAndStateTexts) {
  struct Row {
    const char16_t* code;
    const char16_t* construction;
    const char16_t* state;
    int warning, margin, credit, loan, managed;
  } rows[] = {
      {u"000010", u"투자경고", u"정상", 1, 0, 0, 0, 0},
      {u"000020", u"투자위험", u"정상", 1, 0, 0, 0, 0},
      {u"000030", u"투자주의환기", u"정상", 1, 0, 0, 0, 0},
      {u"000040", u"단기과열", u"정상", 0, 0, 0, 0, 0},
      {u"000050", u"정상", u"증거금40%|담보대출|신용가능", 0, 40, 1, 45, 0},
      {u"000060", u"정상", u"관리종목|증거금100%", 0, 100, 0, 0, 1},
      {u"000070", u"정상", u"증거금%|거래정지", 0, 0, 0, 0, 0},
      {u"000080", u"정상", u"증거금9999%", 0, 100, 0, 0, 0},  // a rate stays a percentage
  };
  // Three of the warning texts set the warning flag; the overheating one of 000040 does not,
  // though its text is kept. The state is split at '|': 000050 yields margin 40, credit 1 and a
  // loan rate of 45, which comes from the defaults. A margin without digits reads as 0 and 9999 is
  // limited to 100.
  for (const Row& r : rows) broker_.AddStock(u"0", r.code, u"x", r.construction, r.state);
  Load(u"30");
  for (const Row& r : rows) {
    SCOPED_TRACE(U(r.code));
    Stock_s* s = stocks_.FindStock(r.code);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->warning, r.warning);
    EXPECT_EQ(s->margin_rate, r.margin);
    EXPECT_EQ(s->credit_ok, r.credit);
    EXPECT_EQ(s->loan_rate, r.loan);
    EXPECT_EQ(s->is_managed, r.managed);
    const std::u16string construction = r.construction;
    // The normal text is stored as null, other texts are kept whole, including those that set no
    // flag.
    EXPECT_EQ(U(s->supervision_text), construction == u"정상" ? "(null)" : U(r.construction));
    const std::u16string state = r.state;
    EXPECT_EQ(U(s->state_text), state == u"정상" ? "(null)" : U(r.state));
  }
}

TEST_F(MasterListTest, ListsAreSplitTrimmedAndCodesCut) {
  // Blanks around a code go, an empty entry is skipped and 16 characters are cut to 10.
  broker_.market_codes[u"0"] = {u" 000100 ", u"", u"0001234567890123"};
  broker_.masters[u"000100"] = {u"하나"};
  // The name is registered under the cut code, so the loader has to cut before it asks for the
  // name; otherwise this one would not be found.
  broker_.masters[u"0001234567"] = {u"둘"};
  EXPECT_EQ(Load(u"30"), 2);
  ASSERT_NE(stocks_.FindStock(u"000100"), nullptr);
  Stock_s* cut = stocks_.FindStock(u"0001234567");
  ASSERT_NE(cut, nullptr);
  EXPECT_EQ(U(cut->code), "0001234567");  // 10 characters at most
  EXPECT_EQ(U(cut->name), "둘");
}

// The same code stands in three lists. The first adds the stock, the second changes nothing, and
// the third overwrites the market and sub-kind, which gives one added and one updated.
TEST_F(MasterListTest, KnownCodesOnlyTakeTheThirdMarketsCharacters) {
  broker_.AddStock(u"0", u"069500", u"KODEX 200");
  broker_.AddStock(u"10", u"069500", u"again");
  broker_.AddStock(u"8", u"069500", u"KODEX 200");
  EXPECT_EQ(Load(u"30"), 1);
  Stock_s* s = stocks_.FindStock(u"069500");
  EXPECT_EQ(s->market, '8');
  EXPECT_EQ(s->sub_kind, 'F');
  EXPECT_EQ(U(s->name), "KODEX 200");
  EXPECT_EQ(result_.added, 1);
  EXPECT_EQ(result_.updated, 1);
  // The master texts are asked once per new code.
  EXPECT_EQ(broker_.CallsOf("GetMasterCodeName").size(), 1u);
}

// ---- the broker's windows ----

class BrokerWindowScanTest : public ::testing::Test {
 protected:
  // The marks persist from scan to scan within a test: what one scan records decides what the next
  // one may report.
  korvath::testing::ScriptedWindows windows_;
  talvoro::broker_window_marks_s marks_;
};

TEST_F(BrokerWindowScanTest, TheUpgradersRequestToCloseProgramsCountsOnlyInsideTheUpgrader) {
  for (const char16_t* text : {u"실행중인 프로그램을 종료해 주세요", u"모두 종료", u"파일 복사 실패(3)"}) {
    SCOPED_TRACE(U(text));
    // Fresh windows and marks for each text, so a mark left by the previous text cannot make the
    // next one pass.
    korvath::testing::ScriptedWindows windows;
    talvoro::broker_window_marks_s marks;
    const auto upgrader = windows.AddTopLevel(u"opstarter");
    windows.AddChild(upgrader, text);
    marks.upgrader = upgrader;
    EXPECT_EQ(talvoro::ScanBrokerWindows(windows, upgrader, &marks), talvoro::BrokerWindowFind::Upgrade);
    EXPECT_TRUE(marks.upgrade);
  }
  // One level deeper, hidden, or with no upgrader known: nothing.
  const auto upgrader = windows_.AddTopLevel(u"opstarter");
  const auto group = windows_.AddChild(upgrader, u"group");
  windows_.AddChild(group, u"모두 종료");
  // The last argument hides the window; a hidden child is ignored even directly below the
  // upgrader.
  windows_.AddChild(upgrader, u"모두 종료", false);
  EXPECT_EQ(talvoro::ScanBrokerWindows(windows_, upgrader, &marks_), talvoro::BrokerWindowFind::None);
  marks_.upgrader = upgrader;
  EXPECT_EQ(talvoro::ScanBrokerWindows(windows_, upgrader, &marks_), talvoro::BrokerWindowFind::None);
  EXPECT_FALSE(marks_.upgrade);
}

TEST_F(BrokerWindowScanTest, MessageWindowTexts) {
  const auto message = windows_.AddTopLevel(u"KHOpenAPI");
  const auto prompt = windows_.AddChild(message, u"조회에 사용한 계좌번호를 입력하세요");
  windows_.AddChild(message, u"매일 시스템 점검 시간입니다");
  windows_.AddChild(message, u"서버와 통신 연결이 끊겼습니다");
  // Without the windows known only the account prompt counts.
  EXPECT_EQ(talvoro::ScanBrokerWindows(windows_, message, &marks_), talvoro::BrokerWindowFind::AccountPrompt);
  EXPECT_EQ(marks_.account_prompt, prompt);
  // The prompt is already recorded in the marks, so the same window is not reported again.
  EXPECT_EQ(talvoro::ScanBrokerWindows(windows_, message, &marks_), talvoro::BrokerWindowFind::None);
  // The maintenance text counts only while the greeting window is known, which is why the same
  // children now give another result.
  marks_.greeting = windows_.AddTopLevel(u"안녕하세요. 키움증권 입니다.");
  EXPECT_EQ(talvoro::ScanBrokerWindows(windows_, message, &marks_), talvoro::BrokerWindowFind::Maintenance);
  EXPECT_TRUE(marks_.maintenance);
  EXPECT_FALSE(marks_.lost);
  // The scan stops at the first match in window order.
  marks_.message_window = message;
  EXPECT_EQ(talvoro::ScanBrokerWindows(windows_, message, &marks_), talvoro::BrokerWindowFind::Maintenance);
  // With the greeting gone the maintenance text is passed over, and the scan reaches the
  // connection text, which needs the message window to be known.
  marks_.greeting = 0;
  EXPECT_EQ(talvoro::ScanBrokerWindows(windows_, message, &marks_), talvoro::BrokerWindowFind::ConnectionLost);
  EXPECT_TRUE(marks_.lost);
}

TEST_F(BrokerWindowScanTest, TextsAreReadUpTo500Characters) {
  const auto message = windows_.AddTopLevel(u"KHOpenAPI");
  marks_.message_window = message;
  // After 499 blanks just one character of the phrase fits into the 500 that are read, so it
  // cannot match.
  windows_.AddChild(message, std::u16string(499, u' ') + u"통신 연결이 끊겼습니다");
  EXPECT_EQ(talvoro::ScanBrokerWindows(windows_, message, &marks_), talvoro::BrokerWindowFind::None);
  EXPECT_EQ(talvoro::ScanBrokerWindows(windows_, 0, &marks_), talvoro::BrokerWindowFind::None);
}

// ---- texts ----

TEST(StockTickTexts, ClockStatusAndMarketHours) {
  // Hour, minute and second are padded to two digits; the two numbers in parentheses are not.
  EXPECT_EQ(StockClockText(9, 5, 7, 2, 13), u"09:05:07(2.13)");
  stock_status_values_s v;
  v.requests = 4;
  v.busy_skips = 1;
  v.watched = 12;
  v.registrations = 3;
  v.holdings_rows = 7;
  v.queued = 5;
  v.alt_marker = -1;
  v.current_command = 6019;
  v.balance_requests = 9;
  v.server_status = u"OK";
  v.master_result1 = 150;
  v.master_result2 = 1;
  // Each field has a different value, so two swapped fields would show. The alternate marker is
  // printed even when negative.
  EXPECT_EQ(StockStatusText(v), u"4(1)/12/3/A:7/C:5/-1 : 6019/9: OK/150/1");
  struct Row {
    int day, hour;
    bool open;
  } rows[] = {{1, 8, true}, {5, 15, true}, {2, 7, false}, {3, 16, false}, {6, 10, false}, {0, 10, false}};
  // Hours 8 to 15 are open, which the rows check at both edges: 7 and 16 are closed. Days 0 and 6
  // are closed even at 10.
  for (const Row& r : rows) EXPECT_EQ(IsStockMarketHours(r.day, r.hour), r.open) << r.day << " " << r.hour;
}

}  // namespace
