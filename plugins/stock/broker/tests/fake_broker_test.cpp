// The fake broker's scripts as the stock view will meet them through the
// wrapper: login, code lists and master texts, TR pages and their inputs,
// multi-stock prices and registrations, ticks, orders with fill notices,
// scripted codes, conditions, event timing, and the broker's windows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "broker/broker_windows.h"
#include "broker/kh_open_api.h"
#include "event_spin.h"
#include "fake_broker.h"
#include "platform/ui/styles.h"
#include "scripted_windows.h"

namespace {

using korvath::testing::ChejanNotice;
using korvath::testing::EventTiming;
using korvath::testing::FakeBroker;
using korvath::testing::FakeBrokerInstall;
using korvath::testing::TrPage;

std::u16string N(long long v) {
  const std::string t = std::to_string(v);
  return std::u16string(t.begin(), t.end());
}

// A window with the wrapper in it; the sink keeps what arrives, the way the
// view reads it (inside the event).
struct Events : talvoro::BrokerEvents {
  CKHOpenAPI* api = nullptr;
  std::vector<std::u16string> lines;
  std::vector<std::vector<std::u16string>> rows;  // the rows of each TR reply, read in the event
  std::vector<std::u16string> fills;              // "fid=value" of each notice
  std::function<void()> on_connect;

  void OnReceiveTrData(const std::u16string& screen, const std::u16string& rq, const std::u16string& tr,
                       const std::u16string&, const std::u16string& prev_next, int, const std::u16string&,
                       const std::u16string&, const std::u16string&) override {
    lines.push_back(u"tr " + screen + u" " + rq + u" " + tr + u" " + prev_next);
    std::vector<std::u16string> page;
    const long count = api->GetRepeatCnt(tr.c_str(), rq.c_str());
    for (long i = 0; i < count; ++i)
      page.push_back(std::u16string(api->GetCommData(tr.c_str(), rq.c_str(), i, u"종목코드")) + u"=" +
                     std::u16string(api->GetCommData(tr.c_str(), rq.c_str(), i, u"현재가")));
    page.push_back(std::u16string(api->GetCommData(tr.c_str(), rq.c_str(), 0, u"총평가금액")));
    rows.push_back(page);
  }
  void OnReceiveRealData(const std::u16string& key, const std::u16string& type, const std::u16string&) override {
    lines.push_back(u"real " + key + u" " + type + u" " + std::u16string(api->GetCommRealData(key.c_str(), 10)));
  }
  void OnReceiveMsg(const std::u16string& screen, const std::u16string&, const std::u16string&,
                    const std::u16string& message) override {
    lines.push_back(u"msg " + screen + u" " + message);
  }
  void OnReceiveChejanData(const std::u16string& gubun, int, const std::u16string& fid_list) override {
    lines.push_back(u"chejan " + gubun);
    std::size_t start = 0;
    while (start < fid_list.size()) {
      std::size_t end = fid_list.find(u';', start);
      if (end == std::u16string::npos) end = fid_list.size();
      const std::u16string fid = fid_list.substr(start, end - start);
      fills.push_back(fid + u"=" + std::u16string(api->GetChejanData(std::stol(std::string(fid.begin(), fid.end())))));
      start = end + 1;
    }
  }
  void OnEventConnect(int error) override {
    lines.push_back(u"connect " + N(error));
    if (on_connect) on_connect();
  }
  void OnReceiveRealCondition(const std::u16string&, const std::u16string&, const std::u16string&,
                              const std::u16string&) override {}
  void OnReceiveTrCondition(const std::u16string& screen, const std::u16string& codes, const std::u16string& name,
                            short, short) override {
    lines.push_back(u"trcond " + screen + u" " + name + u" " + codes);
  }
  void OnReceiveConditionVer(int result, const std::u16string&) override { lines.push_back(u"condver " + N(result)); }
};

class FakeBrokerTest : public ::testing::Test {
 protected:
  FakeBrokerTest() {
    EXPECT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), u"view", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr));
    EXPECT_TRUE(api.Create(nullptr, u"CKHOpenAPI", WS_CHILD, RECT{0, 0, 400, 300}, &host, 4145));
    events.api = &api;
    api.SetEventSink(&events);
  }
  FakeBroker broker;
  FakeBrokerInstall install{broker};
  CWnd host;
  CKHOpenAPI api;
  Events events;
};

TEST_F(FakeBrokerTest, LoginRaisesTheResultAfterTheCallAndFillsTheLoginInfo) {
  broker.SetLogin({u"8011112211", u"8011112222"}, u"kvuser", u"홍길동", true);
  EXPECT_EQ(api.GetConnectState(), 0);
  EXPECT_EQ(api.CommConnect(), 0);
  EXPECT_TRUE(events.lines.empty());  // the login ends later
  broker.Deliver();
  EXPECT_EQ(events.lines, std::vector<std::u16string>{u"connect 0"});
  EXPECT_EQ(api.GetConnectState(), 1);
  EXPECT_EQ(std::u16string(api.GetLoginInfo(u"ACCNO")), u"8011112211;8011112222;");
  EXPECT_EQ(std::u16string(api.KOA_Functions(u"GetServerGubun", u"")), u"1");
  api.CommTerminate();
  EXPECT_EQ(api.GetConnectState(), 0);

  // A failed login: its code, and still not connected.
  broker.login_error = -100;
  EXPECT_EQ(api.CommConnect(), 0);
  broker.Deliver();
  EXPECT_EQ(events.lines.back(), u"connect -100");
  EXPECT_EQ(api.GetConnectState(), 0);
}

TEST_F(FakeBrokerTest, CodeListsOfMoreThanAHundredCodesWithTheirMasterTexts) {
  broker.AddStocks(u"0", 1, 120);
  broker.AddStocks(u"10", 900001, 30);
  broker.AddStock(u"8", u"069500", u"KODEX 200");
  broker.AddStock(u"0", u"123456", u"경고종목", u"투자경고", u"증거금100%|관리종목");
  const std::u16string kospi(api.GetCodeListByMarket(u"0"));
  EXPECT_EQ(kospi.substr(0, 14), u"000001;000002;");
  EXPECT_EQ(std::count(kospi.begin(), kospi.end(), u';'), 121);
  EXPECT_EQ(kospi.substr(kospi.size() - 14), u"000120;123456;");
  EXPECT_EQ(std::u16string(api.GetCodeListByMarket(u"10")).substr(0, 7), u"900001;");
  EXPECT_TRUE(api.GetCodeListByMarket(u"30").IsEmpty());
  EXPECT_EQ(std::u16string(api.GetMasterCodeName(u"000042")), u"종목000042");
  EXPECT_EQ(std::u16string(api.GetMasterConstruction(u"000042")), u"정상");
  EXPECT_EQ(std::u16string(api.GetMasterConstruction(u"123456")), u"투자경고");
  EXPECT_EQ(std::u16string(api.GetMasterStockState(u"123456")), u"증거금100%|관리종목");
  EXPECT_TRUE(api.GetMasterCodeName(u"999999").IsEmpty());
}

TEST_F(FakeBrokerTest, ThreePagesByContinuationWithTheInputsOfEachRequest) {
  auto row = [](const std::u16string& code, const std::u16string& price) {
    return korvath::testing::BrokerFields{{u"종목코드", code}, {u"현재가", price}};
  };
  TrPage first, second, third;
  first.rows = {row(u"A005930", u"-71200"), row(u"A000660", u"+132000")};
  first.single[u"총평가금액"] = u"000000012345678";
  second.rows = {row(u"A035720", u"48150")};
  third.rows = {row(u"A051910", u"-398000")};
  broker.ScriptTr(u"OPW00018", u"거래내역요청", {first, second, third});

  auto send = [&](long prev_next) {
    api.SetInputValue(u"계좌번호", u"8011112211");
    api.SetInputValue(u"비밀번호", u"");
    api.SetInputValue(u"상장폐지조회구분", u"2");
    return api.CommRqData(u"거래내역요청", u"OPW00018", prev_next, u"7703");
  };
  EXPECT_EQ(send(0), 0);
  EXPECT_EQ(send(2), 0);
  EXPECT_EQ(send(2), 0);
  EXPECT_EQ(send(2), -203);  // no page is left
  broker.Deliver();          // each event carries its own page
  EXPECT_EQ(events.lines, (std::vector<std::u16string>{u"tr 7703 거래내역요청 OPW00018 2",
                                                       u"tr 7703 거래내역요청 OPW00018 2",
                                                       u"tr 7703 거래내역요청 OPW00018 0"}));
  EXPECT_EQ(events.rows, (std::vector<std::vector<std::u16string>>{
                             {u"A005930=-71200", u"A000660=+132000", u"000000012345678"},
                             {u"A035720=48150", u""},
                             {u"A051910=-398000", u""}}));
  ASSERT_EQ(broker.requests.size(), 4u);
  for (const auto& r : broker.requests) {
    EXPECT_EQ(r.screen, u"7703");
    EXPECT_EQ(r.inputs, (std::vector<std::pair<std::u16string, std::u16string>>{
                            {u"계좌번호", u"8011112211"}, {u"비밀번호", u""}, {u"상장폐지조회구분", u"2"}}));
  }
  // A new listing starts from the first page again.
  EXPECT_EQ(send(0), 0);
  broker.Deliver();
  EXPECT_EQ(events.lines.back(), u"tr 7703 거래내역요청 OPW00018 2");
  EXPECT_EQ(events.rows.back().front(), u"A005930=-71200");
}

TEST_F(FakeBrokerTest, ScriptedCodesAndMessagesOfARequest) {
  TrPage page;
  page.message = u"[00Z112] 모의투자 정상처리 되었습니다";
  broker.ScriptTr(u"OPW00001", u"예수금조회", {page});
  broker.QueueResult("CommRqData", -200);
  broker.QueueResult("CommRqData", -202);
  EXPECT_EQ(api.CommRqData(u"예수금조회", u"OPW00001", 0, u"7704"), -200);
  EXPECT_EQ(api.CommRqData(u"예수금조회", u"OPW00001", 0, u"7704"), -202);
  EXPECT_EQ(broker.Pending(), 0u);  // refused requests raise nothing
  EXPECT_EQ(api.CommRqData(u"예수금조회", u"OPW00001", 0, u"7704"), 0);
  broker.Deliver();
  EXPECT_EQ(events.lines, (std::vector<std::u16string>{u"msg 7704 [00Z112] 모의투자 정상처리 되었습니다",
                                                       u"tr 7704 예수금조회 OPW00001 0"}));
  // A TR without a script is accepted and never answered.
  EXPECT_EQ(api.CommRqData(u"주식기본정보요청", u"OPT10001", 0, u"7712"), 0);
  EXPECT_EQ(broker.Pending(), 0u);
}

TEST_F(FakeBrokerTest, MultiPricesRegisterTheCodesForTicks) {
  broker.SetQuote(u"005930", {{u"현재가", u"-71200"}, {u"등락율", u"-1.25"}});
  broker.SetQuote(u"000660", {{u"현재가", u"+132000"}});
  EXPECT_EQ(api.CommKwRqData(u"005930;000660;035720", 0, 3, 0, u"다중현재가", u"7700"), 0);
  broker.Deliver();
  EXPECT_EQ(events.lines, std::vector<std::u16string>{u"tr 7700 다중현재가 OPTKWFID 0"});
  EXPECT_EQ(events.rows[0], (std::vector<std::u16string>{u"005930=-71200", u"000660=+132000", u""}));
  EXPECT_TRUE(broker.IsRegistered(u"035720"));

  EXPECT_TRUE(broker.Tick(u"005930", {{10, u"-71300"}, {11, u"-1000"}}));
  EXPECT_FALSE(broker.Tick(u"051910", {{10, u"398000"}}));  // not registered
  broker.Deliver();
  EXPECT_EQ(events.lines.back(), u"real 005930 주식체결 -71300");
  EXPECT_EQ(std::u16string(api.CommGetData(u"005930", u"주식체결", u"", 0, u"11")), u"-1000");

  // At most 100 codes at once.
  std::u16string many;
  for (int i = 0; i < 101; ++i) many += N(100000 + i) + u";";
  EXPECT_EQ(api.CommKwRqData(many.c_str(), 0, 101, 0, u"다중현재가", u"7700"), -204);
  EXPECT_FALSE(broker.IsRegistered(u"100000"));

  api.SetRealRemove(u"7700", u"005930");
  EXPECT_FALSE(broker.IsRegistered(u"005930"));
  EXPECT_TRUE(broker.IsRegistered(u"000660"));
  api.SetRealRemove(u"ALL", u"ALL");
  EXPECT_FALSE(broker.IsRegistered(u"000660"));
  EXPECT_FALSE(broker.Tick(u"000660", {{10, u"1"}}));
}

TEST_F(FakeBrokerTest, AnOrderRaisesItsMessageAndFillNotices) {
  broker.ScriptOrderReply({{u"0", {{9201, u"8011112211"}, {9203, u"0000123"}, {913, u"접수"}}},
                           {u"0", {{9201, u"8011112211"}, {9203, u"0000123"}, {913, u"체결"}, {911, u"7"}}},
                           {u"1", {{9201, u"8011112211"}, {9001, u"A005930"}, {930, u"7"}}}},
                          u"[100000] 매수주문이 완료되었습니다.");
  EXPECT_EQ(api.SendOrder(u"주식주문", u"8888", u"8011112211", 1, u"005930", 7, 0, u"03", u""), 0);
  broker.Deliver();
  EXPECT_EQ(events.lines, (std::vector<std::u16string>{u"msg 8888 [100000] 매수주문이 완료되었습니다.",
                                                       u"chejan 0", u"chejan 0", u"chejan 1"}));
  EXPECT_EQ(events.fills, (std::vector<std::u16string>{
                              u"9201=8011112211", u"9203=0000123", u"913=접수",                 // accepted
                              u"9201=8011112211", u"9203=0000123", u"913=체결", u"911=7",     // filled
                              u"9201=8011112211", u"9001=A005930", u"930=7"}));               // balance
  EXPECT_TRUE(api.GetChejanData(911).IsEmpty());  // the last notice had no 911

  // A refused order raises nothing; the next reply waits for the next order.
  broker.ScriptOrderReply({{u"0", {{9201, u"8011112211"}}}});
  broker.QueueResult("SendOrderCredit", -308);
  EXPECT_EQ(api.SendOrderCredit(u"주식주문", u"8888", u"8011112211", 2, u"005930", 3, 0, u"03", u"99", u"99991231",
                                u""),
            -308);
  EXPECT_EQ(broker.Pending(), 0u);
}

TEST_F(FakeBrokerTest, ConditionsLoadAndSearch) {
  broker.condition_names = u"000^급등;001^눌림;";
  broker.condition_hits[u"급등"] = u"005930;000660;";
  EXPECT_EQ(api.GetConditionLoad(), 1);
  EXPECT_EQ(std::u16string(api.GetConditionNameList()), u"000^급등;001^눌림;");
  EXPECT_TRUE(api.SendCondition(u"9999", u"급등", 0, 1));
  EXPECT_TRUE(api.SendCondition(u"9999", u"눌림", 1, 1));  // nothing found
  broker.Deliver();
  EXPECT_EQ(events.lines, (std::vector<std::u16string>{u"condver 1", u"trcond 9999 급등 005930;000660;"}));
}

TEST_F(FakeBrokerTest, EventsRaisedWhileOneIsHandledComeAfterItInOrder) {
  // The login handler asks for the deposit; its reply comes after the
  // handler returned, before anything raised later.
  broker.ScriptTr(u"OPW00001", u"예수금조회", {TrPage{}});
  events.on_connect = [&] {
    EXPECT_EQ(api.CommRqData(u"예수금조회", u"OPW00001", 0, u"7704"), 0);
    events.lines.push_back(u"handler done");
  };
  broker.RaiseConnect(0);
  broker.RaiseMsg(u"7704", u"", u"", u"later");
  broker.Deliver();
  EXPECT_EQ(events.lines, (std::vector<std::u16string>{u"connect 0", u"handler done", u"msg 7704 later",
                                                       u"tr 7704 예수금조회 OPW00001 0"}));
  EXPECT_EQ(broker.CallNames(),
            (std::vector<std::string>{"CommRqData", "GetRepeatCnt", "GetCommData"}));
}

TEST_F(FakeBrokerTest, PostedEventsComeFromTheEventLoop) {
  broker.timing = EventTiming::Posted;
  EXPECT_EQ(api.CommConnect(), 0);
  broker.RaiseMsg(u"7700", u"", u"", u"second");
  EXPECT_TRUE(events.lines.empty());
  korvath::testing::Spin(2000, [&] { return events.lines.size() == 2; });
  EXPECT_EQ(events.lines, (std::vector<std::u16string>{u"connect 0", u"msg 7700 second"}));
}

TEST_F(FakeBrokerTest, AnEventInsideACallReachesTheViewBeforeTheCallReturns) {
  broker.on_call = [&](const korvath::testing::BrokerCall& call) {
    if (call.method == "SetInputValue") {
      broker.timing = EventTiming::Inline;
      broker.RaiseMsg(u"7704", u"", u"", call.Arg(0));
      broker.timing = EventTiming::Queued;
    }
  };
  api.SetInputValue(u"계좌번호", u"8011112211");
  EXPECT_EQ(events.lines, std::vector<std::u16string>{u"msg 7704 계좌번호"});
}

TEST(BrokerWindows, NoneOnThisSystemUnlessScripted) {
  EXPECT_EQ(talvoro::BrokerWindows().FindTopLevel(u"KHOpenAPI"), 0u);
  EXPECT_TRUE(talvoro::BrokerWindows().ChildWindows(1).empty());
  {
    korvath::testing::ScriptedWindows windows;
    const auto upgrader = windows.AddTopLevel(u"opstarter");
    const auto panel = windows.AddChild(upgrader, u"");
    windows.AddChild(panel, u"실행중인 프로그램을 모두 종료해 주세요", true);
    windows.AddChild(upgrader, u"숨은 창", false);
    windows.AddTopLevel(u"KHOpenAPI");

    talvoro::BrokerWindowFinder& finder = talvoro::BrokerWindows();
    EXPECT_EQ(finder.FindTopLevel(u"opstarter"), upgrader);
    EXPECT_EQ(finder.FindTopLevel(u"ASTx"), 0u);
    const auto inside = finder.ChildWindows(upgrader);
    ASSERT_EQ(inside.size(), 3u);
    EXPECT_EQ(inside[1].text, u"실행중인 프로그램을 모두 종료해 주세요");
    EXPECT_EQ(inside[1].parent, panel);
    EXPECT_FALSE(inside[2].visible);
    EXPECT_TRUE(finder.ChildWindows(finder.FindTopLevel(u"KHOpenAPI")).empty());

    windows.Remove(upgrader);
    EXPECT_EQ(finder.FindTopLevel(u"opstarter"), 0u);
    EXPECT_TRUE(finder.ChildWindows(upgrader).empty());
    ASSERT_EQ(windows.queries.size(), 7u);
    EXPECT_EQ(windows.queries[0].what, "find");
    EXPECT_EQ(windows.queries[0].title, u"opstarter");
    EXPECT_EQ(windows.queries[2].what, "children");
    EXPECT_EQ(windows.queries[2].id, upgrader);
  }
  EXPECT_EQ(talvoro::BrokerWindows().FindTopLevel(u"opstarter"), 0u);
}

}  // namespace
