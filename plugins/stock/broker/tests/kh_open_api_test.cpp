// CKHOpenAPI: creation through the control factory, one control call per
// method, and the control's events into the view that hosts it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "broker/kh_open_api.h"
#include "fake_broker.h"
#include "platform/ui/styles.h"

namespace {

using korvath::testing::FakeBroker;
using korvath::testing::FakeBrokerInstall;

std::u16string N(long long v) {
  const std::string t = std::to_string(v);
  return std::u16string(t.begin(), t.end());
}

// The window that hosts the wrapper, as the stock view does; it writes each
// event as one line.
class HostView : public CWnd, public talvoro::BrokerEvents {
 public:
  HostView() { EXPECT_TRUE(CreateEx(0, AfxRegisterWndClass(0), u"view", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr)); }
  std::vector<std::u16string> events;
  std::function<void(const std::u16string& prev_next)> on_tr;

  void OnReceiveTrData(const std::u16string& screen, const std::u16string& rq, const std::u16string& tr,
                       const std::u16string& record, const std::u16string& prev_next, int length,
                       const std::u16string& error, const std::u16string& message,
                       const std::u16string& splm) override {
    events.push_back(u"tr|" + screen + u"|" + rq + u"|" + tr + u"|" + record + u"|" + prev_next + u"|" + N(length) +
                     u"|" + error + u"|" + message + u"|" + splm);
    if (on_tr) on_tr(prev_next);
  }
  void OnReceiveRealData(const std::u16string& key, const std::u16string& type, const std::u16string& data) override {
    events.push_back(u"real|" + key + u"|" + type + u"|" + data);
  }
  void OnReceiveMsg(const std::u16string& screen, const std::u16string& rq, const std::u16string& tr,
                    const std::u16string& message) override {
    events.push_back(u"msg|" + screen + u"|" + rq + u"|" + tr + u"|" + message);
  }
  void OnReceiveChejanData(const std::u16string& gubun, int count, const std::u16string& fids) override {
    events.push_back(u"chejan|" + gubun + u"|" + N(count) + u"|" + fids);
  }
  void OnEventConnect(int error) override { events.push_back(u"connect|" + N(error)); }
  void OnReceiveRealCondition(const std::u16string& code, const std::u16string& kind, const std::u16string& name,
                              const std::u16string& index) override {
    events.push_back(u"realcond|" + code + u"|" + kind + u"|" + name + u"|" + index);
  }
  void OnReceiveTrCondition(const std::u16string& screen, const std::u16string& codes, const std::u16string& name,
                            short index, short next) override {
    events.push_back(u"trcond|" + screen + u"|" + codes + u"|" + name + u"|" + N(index) + u"|" + N(next));
  }
  void OnReceiveConditionVer(int result, const std::u16string& message) override {
    events.push_back(u"condver|" + N(result) + u"|" + message);
  }
};

constexpr RECT kClient{0, 0, 400, 300};

TEST(KHOpenApi, WithoutAControlCreationFailsAndCallsAnswerNothing) {
  EXPECT_EQ(talvoro::CreateBrokerControl(talvoro::kOpenApiClassId), nullptr);
  HostView view;
  CKHOpenAPI api;
  EXPECT_FALSE(api.Create(nullptr, u"CKHOpenAPI", WS_CHILD, kClient, &view, 4145));
  EXPECT_EQ(api.GetSafeHwnd(), nullptr);
  EXPECT_EQ(api.GetControl(), nullptr);
  EXPECT_EQ(api.CommConnect(), 0);
  EXPECT_EQ(api.CommRqData(u"예수금조회", u"OPW00001", 0, u"7704"), 0);
  EXPECT_TRUE(api.GetLoginInfo(u"ACCNO").IsEmpty());
  EXPECT_FALSE(api.SendCondition(u"9999", u"급등", 1, 1));
  api.SetRealRemove(u"ALL", u"ALL");
}

// The wrapper made on the fake broker inside a hosting view.
class KHOpenApiOnFake : public ::testing::Test {
 protected:
  KHOpenApiOnFake() { created = api.Create(nullptr, u"CKHOpenAPI", WS_CHILD, kClient, &view, 4145); }
  void SetUp() override { ASSERT_TRUE(created); }
  FakeBroker broker;
  FakeBrokerInstall install{broker};
  HostView view;
  CKHOpenAPI api;
  BOOL created = FALSE;
};

TEST_F(KHOpenApiOnFake, CreatesAHiddenChildWindowOnTheInstalledControl) {
  EXPECT_EQ(install.created, 1);
  EXPECT_EQ(api.GetControl(), &broker);
  EXPECT_EQ(api.GetDlgCtrlID(), 4145);
  EXPECT_EQ(api.GetWindowText(), u"CKHOpenAPI");
  EXPECT_FALSE(api.IsWindowVisible());
  EXPECT_EQ(::GetParent(api.GetSafeHwnd()), view.GetSafeHwnd());
  EXPECT_EQ(api.GetEventSink(), static_cast<talvoro::BrokerEvents*>(&view));
  EXPECT_FALSE(api.Create(nullptr, u"CKHOpenAPI", WS_CHILD, kClient, &view, 4145));  // once only
  // Only the broker's class id makes a control.
  EXPECT_EQ(talvoro::CreateBrokerControl(u"{00000000-0000-0000-0000-000000000000}"), nullptr);

  // Creatable by its class name, as the view's run-time class machinery asks.
  CObject* made = CRuntimeClass::CreateObject("CKHOpenAPI");
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CKHOpenAPI)));
  delete made;
}

TEST_F(KHOpenApiOnFake, EachMethodIsOneCallOfTheControl) {
  broker.SetLogin({u"8011112211", u"8011112222"}, u"kvuser", u"홍길동");
  broker.koa_results[u"ShowAccountWindow"] = u"ok";
  broker.AddStock(u"0", u"005930", u"삼성전자", u"정상", u"증거금20%|신용가능");
  broker.condition_names = u"0^급등;1^눌림;";
  broker.SetResult("CommRqData", -200);
  broker.SetResult("SendOrder", -308);
  broker.SetResult("SendOrderCredit", -307);
  broker.SetResult("CommKwRqData", -200);
  broker.SetResult("CommConnect", -101);
  broker.SetResult("GetConnectState", 1);
  broker.SetResult("GetConditionLoad", 0);
  broker.SetResult("SendCondition", 0);

  using Args = std::vector<std::u16string>;
  const struct {
    std::string method;
    Args args;
    std::function<std::u16string()> call;
    std::u16string result;
  } cases[] = {
      {"CommConnect", {}, [&] { return N(api.CommConnect()); }, u"-101"},
      {"CommTerminate", {}, [&] { return api.CommTerminate(), std::u16string(u"-"); }, u"-"},
      {"CommRqData", {u"예수금조회", u"OPW00001", u"2", u"7704"},
       [&] { return N(api.CommRqData(u"예수금조회", u"OPW00001", 2, u"7704")); }, u"-200"},
      {"GetLoginInfo", {u"USER_NAME"}, [&] { return std::u16string(api.GetLoginInfo(u"USER_NAME")); }, u"홍길동"},
      {"SendOrder", {u"주식주문", u"8888", u"8011112211", u"1", u"005930", u"7", u"0", u"03", u""},
       [&] { return N(api.SendOrder(u"주식주문", u"8888", u"8011112211", 1, u"005930", 7, 0, u"03", u"")); },
       u"-308"},
      {"SetInputValue", {u"계좌번호", u"8011112211"},
       [&] { return api.SetInputValue(u"계좌번호", u"8011112211"), std::u16string(u"-"); }, u"-"},
      {"CommGetData", {u"OPT10001", u"-1", u"주식기본정보", u"0", u"현재가"},
       [&] { return std::u16string(api.CommGetData(u"OPT10001", u"-1", u"주식기본정보", 0, u"현재가")); }, u""},
      {"GetRepeatCnt", {u"OPW00018", u"거래내역요청"},
       [&] { return N(api.GetRepeatCnt(u"OPW00018", u"거래내역요청")); }, u"0"},
      {"CommKwRqData", {u"005930;000660", u"0", u"2", u"0", u"다중현재가", u"7700"},
       [&] { return N(api.CommKwRqData(u"005930;000660", 0, 2, 0, u"다중현재가", u"7700")); }, u"-200"},
      {"GetAPIModulePath", {}, [&] { return std::u16string(api.GetAPIModulePath()); }, u"C:\\OpenAPI\\"},
      {"GetCodeListByMarket", {u"0"}, [&] { return std::u16string(api.GetCodeListByMarket(u"0")); }, u"005930;"},
      {"GetConnectState", {}, [&] { return N(api.GetConnectState()); }, u"1"},
      {"GetMasterCodeName", {u"005930"}, [&] { return std::u16string(api.GetMasterCodeName(u"005930")); },
       u"삼성전자"},
      {"GetMasterConstruction", {u"005930"},
       [&] { return std::u16string(api.GetMasterConstruction(u"005930")); }, u"정상"},
      {"GetMasterStockState", {u"005930"}, [&] { return std::u16string(api.GetMasterStockState(u"005930")); },
       u"증거금20%|신용가능"},
      {"GetCommData", {u"OPW00018", u"거래내역요청", u"3", u"종목번호"},
       [&] { return std::u16string(api.GetCommData(u"OPW00018", u"거래내역요청", 3, u"종목번호")); }, u""},
      {"GetCommRealData", {u"005930", u"10"}, [&] { return std::u16string(api.GetCommRealData(u"005930", 10)); },
       u""},
      {"GetChejanData", {u"9201"}, [&] { return std::u16string(api.GetChejanData(9201)); }, u""},
      {"SendOrderCredit",
       {u"주식주문", u"8888", u"8011112211", u"2", u"005930", u"3", u"0", u"03", u"33", u"20261201", u""},
       [&] {
         return N(api.SendOrderCredit(u"주식주문", u"8888", u"8011112211", 2, u"005930", 3, 0, u"03", u"33",
                                      u"20261201", u""));
       },
       u"-307"},
      {"KOA_Functions", {u"ShowAccountWindow", u""},
       [&] { return std::u16string(api.KOA_Functions(u"ShowAccountWindow", u"")); }, u"ok"},
      {"GetConditionLoad", {}, [&] { return N(api.GetConditionLoad()); }, u"0"},
      {"GetConditionNameList", {}, [&] { return std::u16string(api.GetConditionNameList()); }, u"0^급등;1^눌림;"},
      {"SendCondition", {u"9999", u"급등", u"0", u"1"}, [&] { return N(api.SendCondition(u"9999", u"급등", 0, 1)); },
       u"0"},
      {"SendConditionStop", {u"9999", u"급등", u"0"},
       [&] { return api.SendConditionStop(u"9999", u"급등", 0), std::u16string(u"-"); }, u"-"},
      {"SetRealRemove", {u"ALL", u"ALL"}, [&] { return api.SetRealRemove(u"ALL", u"ALL"), std::u16string(u"-"); },
       u"-"},
  };
  for (const auto& c : cases) {
    broker.calls.clear();
    EXPECT_EQ(c.call(), c.result) << c.method;
    ASSERT_EQ(broker.calls.size(), 1u) << c.method;
    EXPECT_EQ(broker.calls[0].method, c.method);
    EXPECT_EQ(broker.calls[0].args, c.args) << c.method;
  }
  EXPECT_EQ(broker.Pending(), 0u);  // no call above raised an event
}

TEST_F(KHOpenApiOnFake, EveryEventReachesTheHostingView) {
  broker.timing = korvath::testing::EventTiming::Inline;
  korvath::testing::TrPage page;
  page.error_code = u"0";
  page.message = u"[00Z218] 모의투자 조회가 완료되었습니다";
  broker.RaiseTrData(u"7704", u"예수금조회", u"OPW00001", page, u"2");
  broker.RaiseReal(u"005930", u"주식체결", {{20, u"090001"}, {10, u"-71200"}});
  broker.RaiseMsg(u"8888", u"주식주문", u"KOA_NORMAL_BUY_KP_ORD", u"[100000] 매수주문이 완료되었습니다.");
  broker.RaiseChejan({u"0", {{9201, u"8011112211"}, {9203, u"0001234"}, {911, u"7"}}});
  broker.RaiseConnect(-106);
  broker.RaiseRealCondition(u"005930", u"I", u"급등", u"3");
  broker.RaiseTrCondition(u"9999", u"005930;000660;", u"급등", 3, 0);
  broker.RaiseConditionVer(1, u"");
  EXPECT_EQ(view.events, (std::vector<std::u16string>{
                             u"tr|7704|예수금조회|OPW00001|예수금조회|2|0|0|[00Z218] 모의투자 조회가 완료되었습니다|",
                             u"real|005930|주식체결|090001\t-71200",
                             u"msg|8888|주식주문|KOA_NORMAL_BUY_KP_ORD|[100000] 매수주문이 완료되었습니다.",
                             u"chejan|0|3|9201;9203;911",
                             u"connect|-106",
                             u"realcond|005930|I|급등|3",
                             u"trcond|9999|005930;000660;|급등|3|0",
                             u"condver|1|",
                         }));

  // Another sink takes them over; once the window is gone nothing arrives.
  HostView other;
  api.SetEventSink(&other);
  broker.RaiseConnect(0);
  EXPECT_EQ(other.events, std::vector<std::u16string>{u"connect|0"});
  api.DestroyWindow();
  EXPECT_EQ(api.GetControl(), nullptr);
  broker.RaiseConnect(0);
  EXPECT_EQ(other.events.size(), 1u);
  EXPECT_EQ(broker.dropped_events, 1);
}

TEST_F(KHOpenApiOnFake, RepliesArriveInsideTheCallAndMayRequestAgain) {
  broker.timing = korvath::testing::EventTiming::Inline;
  std::vector<korvath::testing::TrPage> pages(3);
  for (int p = 0; p < 3; ++p)
    for (int r = 0; r < 2; ++r) pages[p].rows.push_back({{u"종목번호", u"A00" + N(p * 2 + r)}});
  broker.ScriptTr(u"OPW00018", u"거래내역요청", pages);

  // The holdings reply reads its rows and asks for the next page from inside
  // the event, which itself arrives inside that request.
  std::vector<std::u16string> read;
  int depth = 0, deepest = 0;
  view.on_tr = [&](const std::u16string& prev_next) {
    ++depth;
    deepest = std::max(deepest, depth);
    const long rows = api.GetRepeatCnt(u"OPW00018", u"거래내역요청");
    for (long i = 0; i < rows; ++i) read.emplace_back(api.GetCommData(u"OPW00018", u"거래내역요청", i, u"종목번호"));
    if (prev_next == u"2") {
      EXPECT_EQ(api.CommRqData(u"거래내역요청", u"OPW00018", 2, u"7703"), 0);
    }
    --depth;
  };
  EXPECT_EQ(api.CommRqData(u"거래내역요청", u"OPW00018", 0, u"7703"), 0);
  EXPECT_EQ(read, (std::vector<std::u16string>{u"A000", u"A001", u"A002", u"A003", u"A004", u"A005"}));
  EXPECT_EQ(deepest, 3);
  ASSERT_EQ(view.events.size(), 3u);
  EXPECT_EQ(view.events[0], u"tr|7703|거래내역요청|OPW00018|거래내역요청|2|0|||");
  EXPECT_EQ(view.events[2], u"tr|7703|거래내역요청|OPW00018|거래내역요청|0|0|||");
  const auto requests = broker.CallsOf("CommRqData");
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0].Arg(2), u"0");
  EXPECT_EQ(requests[2].Arg(2), u"2");
}

}  // namespace
