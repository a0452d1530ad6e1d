// The composer's posts against the web-API stand-in: recommendations and
// their SMS relay in batches, the profit check, joining, the automatic sell.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "cafe_dlg_fixture.h"
#include "cafe_server.h"
#include "message_boxes.h"
#include "platform/base/codepage.h"
#include "str_base64.h"

namespace talvoro_test {
namespace {

using korvath::testing::Reply;

std::string U(const std::u16string& s) { return platform::WideToUtf8(s); }

std::string Base64(const std::string& bytes) {
  std::string out(bytes.size() * 4 / 3 + 8, '\0');
  out.resize(static_cast<size_t>(
      base64_encode(bytes.data(), static_cast<int>(bytes.size()), out.data(), static_cast<int>(out.size()))));
  return out;
}

std::string Receivers(int count, bool lastSemicolon = true) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    text += "010555" + std::to_string(1000 + i);
    if (i + 1 < count || lastSemicolon) text += ';';
  }
  return text;
}

std::string RecReply(int idx, int ok, int req, const std::string& receivers) {
  std::string body = "{\"err\":\"0\",\"idx\":\"" + std::to_string(idx) + "\",\"sms_ok_cnt\":\"" + std::to_string(ok) +
                     "\",\"sms_req_cnt\":\"" + std::to_string(req) + "\"";
  if (!receivers.empty()) body += ",\"sms_tels\":\"" + Base64(receivers) + "\"";
  return body + "}";
}

class StockRecPostTest : public CafeDlgTest {
 protected:
  void SetUp() override {
    CafeDlgTest::SetUp();
    LogInUser(40);
    rec_ = cafe()->m_pComposer;
    ASSERT_NE(rec_, nullptr);
    stock_ = view_->m_stocks.AddStock(u"005930");
    ASSERT_NE(stock_, nullptr);
    stock_->name = static_cast<char16_t*>(std::calloc(8, sizeof(char16_t)));
    std::memcpy(stock_->name, u"삼성전자", sizeof u"삼성전자");
    stock_->price = 10000;
    rec_->m_nGroup = 7;
    rec_->m_nManager = 40;
    rec_->m_bPermitted = 1;
  }
  void TearDown() override {
    for (auto& [code, copy] : monitored_) {
      std::free(copy->name);
      std::free(copy);
    }
    monitored_.clear();
    if (rec_ && rec_->m_pMonitored == &monitored_) rec_->m_pMonitored = nullptr;
    CafeDlgTest::TearDown();
  }
  // The stock and the comment typed in.
  void Type(const char16_t* stock, const char16_t* comment) {
    rec_->m_strStock = stock;
    if (rec_->m_edtStock.m_hWnd) rec_->m_edtStock.SetWindowText(stock);
    rec_->m_strComment = comment;
    if (rec_->m_edtComment.m_hWnd) rec_->m_edtComment.SetWindowText(comment);
  }
  // Relay steps until the relay ends (at most `limit`).
  int RunRelay(int limit = 20) {
    int steps = 0;
    while (rec_->m_pReceivers && steps < limit) {
      rec_->RelayStep();
      ++steps;
    }
    return steps;
  }
  std::vector<std::string> BatchCounts() {
    std::vector<std::string> counts;
    for (const auto& r : api_.RequestsTo("cafe_rec_sms_send")) counts.push_back(r.Field("recv_tels_cnt").value_or("-"));
    return counts;
  }
  void Monitor(const char16_t* code, double price, double profit) {
    auto* copy = static_cast<Stock_s*>(std::calloc(1, sizeof(Stock_s)));
    std::memcpy(copy->code, code, (std::char_traits<char16_t>::length(code) + 1) * sizeof(char16_t));
    copy->price = price;
    copy->rule_profit_rate = profit;
    monitored_[copy->code] = copy;
    rec_->m_pMonitored = &monitored_;
  }

  CStockRecDlg* rec_ = nullptr;
  Stock_s* stock_ = nullptr;
  StockMap monitored_;
};

TEST_F(StockRecPostTest, PostRelaysTheReceiversInBatchesOfTen) {
  korvath::testing::MessageBoxes boxes;
  api_.AddRoute("cafe_rec_items_up", Reply::Ok(RecReply(12, 25, 30, Receivers(25)), "application/json"));
  api_.AddRoute("cafe_rec_sms_send", Reply::Ok("{\"err\":\"0\",\"sms_ok_cnt\":\"10\"}", "application/json"));
  Type(u"005930", u"좋은 종목");
  stock_->cafe_group = 7;
  stock_->cafe_rec_index = 9;
  EXPECT_EQ(rec_->SendRecommendation(kRecKindSell, 1), 0);
  ASSERT_EQ(api_.RequestsTo("cafe_rec_items_up").size(), 1u);
  const auto post = api_.RequestsTo("cafe_rec_items_up")[0];
  EXPECT_EQ(post.Field("to").value_or(""), "*cafe*");
  EXPECT_EQ(post.Field("cafe").value_or(""), "7");
  EXPECT_EQ(post.Field("buy_or_sell").value_or(""), "2");
  EXPECT_EQ(post.Field("stock_code").value_or(""), "005930");
  EXPECT_EQ(post.Field("sell_on").value_or(""), "1");
  EXPECT_EQ(post.Field("tk").value_or(""), "tok");
  EXPECT_FALSE(post.Field("buy_on").has_value());
  EXPECT_EQ(stock_->cafe_group, 0);  // a sell unlinks the stock from its recommendation
  EXPECT_EQ(stock_->cafe_rec_index, 0);
  EXPECT_EQ(rec_->m_nRecIndex, 12);
  EXPECT_EQ(rec_->m_nRelayTotal, 25);
  ASSERT_GE(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.shown[0].caption, u"QUESTION");
  EXPECT_EQ(boxes.LastCaption(), u"INFORMATION");
  EXPECT_NE(U(boxes.Last()).find("문자 송신 : 25명(고객수 : 30명)"), std::string::npos) << U(boxes.Last());

  // Timer 20 drives the relay, one batch per 100 ms.
  ASSERT_NE(rec_->m_nRelayTimer, 0u);
  for (int tick = 1; tick <= 3; ++tick) {
    AdvanceMs(100);
    EXPECT_EQ(api_.RequestsTo("cafe_rec_sms_send").size(), static_cast<size_t>(tick));
  }
  EXPECT_EQ(BatchCounts(), (std::vector<std::string>{"10", "10", "5"}));
  const auto batches = api_.RequestsTo("cafe_rec_sms_send");
  ASSERT_EQ(batches.size(), 3u);
  EXPECT_EQ(batches[0].Field("recv_tels").value_or(""), Receivers(10));
  EXPECT_EQ(batches[2].Field("rec").value_or(""), "12");
  EXPECT_EQ(batches[2].Field("cafe").value_or(""), "7");
  EXPECT_EQ(batches[2].Field("buy_or_sell").value_or(""), "2");
  EXPECT_EQ(rec_->m_nRelaySent, 25);
  int lower = -1, upper = -1;
  rec_->m_wndProgress.GetRange(lower, upper);
  EXPECT_EQ(rec_->m_wndProgress.GetPos(), 25);
  EXPECT_EQ(upper, 25);
  // The relay ended: list released, switch set, timer stopped.
  EXPECT_EQ(rec_->m_pReceivers, nullptr);
  EXPECT_EQ(rec_->m_nRelayTimer, 0u);
  EXPECT_EQ(rec_->m_bAutoSignalOn, 1);
  EXPECT_EQ(rec_->m_pRelayCurl, nullptr);
}

TEST_F(StockRecPostTest, FailedBatchIsNeitherCountedNorSentAgain) {
  const struct {
    std::string receivers;
    std::vector<Reply> replies;
    std::vector<std::string> counts;
    int sent;
  } cases[] = {
      {Receivers(25),
       {Reply::Ok("{\"err\":\"0\"}"), Reply::Status(500), Reply::Ok("{\"err\":\"0\"}")},
       {"10", "10", "5"},
       15},
      {Receivers(12), {Reply::Ok("{\"err\":\"7\"}"), Reply::Ok("{\"err\":\"0\"}")}, {"10", "2"}, 2},
      {Receivers(3, false), {Reply::Ok("{\"err\":\"0\"}")}, {"3"}, 3},  // the last number has no ';'
  };
  for (const auto& c : cases) {
    api_.ClearRoutes();
    api_.ClearRequests();
    api_.AddSequence("cafe_rec_sms_send", c.replies);
    rec_->m_strMessage = u"문자";
    rec_->m_nGroup = 7;
    ASSERT_EQ(rec_->StartRelay(12, 25, Base64(c.receivers)), 1);
    RunRelay();
    EXPECT_EQ(BatchCounts(), c.counts) << c.receivers;
    EXPECT_EQ(rec_->m_nRelaySent, c.sent) << c.receivers;
    EXPECT_EQ(rec_->m_wndProgress.GetPos(), c.sent);
    EXPECT_EQ(rec_->m_pReceivers, nullptr);
  }
  EXPECT_EQ(api_.RequestsTo("cafe_rec_sms_send").back().Field("recv_tels").value_or(""), Receivers(3));
  // A list that does not decode starts nothing.
  EXPECT_EQ(rec_->StartRelay(13, 5, "!!!"), 0);
  EXPECT_EQ(rec_->m_nRelayTimer, 0u);
  rec_->RelayStep();
  EXPECT_EQ(api_.RequestsTo("cafe_rec_sms_send").size(), 1u);
}

TEST_F(StockRecPostTest, SendFailuresAreShown) {
  const struct {
    Reply reply;
    int answer;
    const char16_t* stock;
    int group;
    int result;
    size_t posts;
    const char* shown;
  } cases[] = {
      // The server refuses a member who does not run the group.
      {Reply::Ok("{\"err\":\"401\",\"idx\":\"0\"}"), IDYES, u"005930", 7, 401, 1,
       "매수 추천하지 못했습니다.\n----\n에러 : 401\n송신성공 : 0 (고객수 : 0명)"},
      {Reply::Ok("{\"idx\":\"15\"}"), IDYES, u"005930", 7, -1, 1, "에러 : -1"},
      {Reply::Status(502), IDYES, u"005930", 7, 502, 1, "에러 : 502"},
      {Reply::Ok("{\"err\":\"0\"}"), IDNO, u"005930", 7, -1, 0, "문자/푸시메시지를 보낼까요?"},
      {Reply::Ok("{\"err\":\"0\"}"), IDYES, u"없는종목", 7, -1, 0, "종목코드 및 종목이름을 정확히 입력해 주세요"},
      {Reply::Ok("{\"err\":\"0\"}"), IDYES, u"005930", 0, -1, 0, "종목을 선택해 주세요"},
  };
  for (const auto& c : cases) {
    korvath::testing::MessageBoxes boxes;
    boxes.answer = c.answer;
    api_.ClearRoutes();
    api_.ClearRequests();
    api_.AddRoute("cafe_rec_items_up", c.reply);
    rec_->m_nGroup = c.group;
    Type(c.stock, u"코멘트");
    EXPECT_EQ(rec_->SendRecommendation(kRecKindBuy, 1), c.result) << c.shown;
    EXPECT_EQ(api_.RequestsTo("cafe_rec_items_up").size(), c.posts) << c.shown;
    EXPECT_NE(U(boxes.Last()).find(c.shown), std::string::npos) << U(boxes.Last());
    EXPECT_EQ(rec_->m_pReceivers, nullptr);
  }
  // A new send ends a running relay.
  korvath::testing::MessageBoxes boxes;
  api_.ClearRequests();
  ASSERT_EQ(rec_->StartRelay(5, 3, Base64(Receivers(3))), 1);
  rec_->m_nGroup = 7;
  Type(u"005930", u"코멘트");
  EXPECT_EQ(rec_->SendRecommendation(kRecKindBuy, 1), 0);
  EXPECT_EQ(rec_->m_pReceivers, nullptr);
  rec_->RelayStep();
  EXPECT_TRUE(api_.RequestsTo("cafe_rec_sms_send").empty());
}

TEST_F(StockRecPostTest, ServerDecidesManagerRights) {
  korvath::testing::CafeServer server(api_);
  server.AddGroup({.idx = 7, .title = "가치투자", .manager_name = "김전문", .manager_uidx = 99});
  std::vector<std::string> tels;
  for (int i = 0; i < 12; ++i) tels.push_back("0107777" + std::to_string(1000 + i));
  server.SetReceivers(7, tels);
  Monitor(u"005930", 10000, 2.5);
  Type(u"005930", u"코멘트");
  {
    // User 40 runs no group: the post and the profit check are refused and shown.
    korvath::testing::MessageBoxes boxes;
    EXPECT_EQ(rec_->SendRecommendation(kRecKindBuy, 1), 403);
    EXPECT_EQ(U(boxes.Last()), "매수 추천하지 못했습니다.\n----\n에러 : 403\n송신성공 : 0 (고객수 : 0명)");
    EXPECT_EQ(rec_->SendRecommendation(kRecKindProfitCheck, 1), 403);
    EXPECT_EQ(U(boxes.Last()), "에러(403)가 발생했습니다");
    EXPECT_EQ(server.denied_count(), 2);
    EXPECT_TRUE(server.recommendations().empty());
    EXPECT_EQ(rec_->m_pReceivers, nullptr);
  }
  // The manager's post is stored and relayed in two batches.
  LogInUser(99);
  korvath::testing::MessageBoxes boxes;
  EXPECT_EQ(rec_->SendRecommendation(kRecKindBuy, 1), 0);
  ASSERT_EQ(server.recommendations().size(), 1u);
  EXPECT_EQ(server.recommendations()[0].stock_code, "005930");
  EXPECT_EQ(server.recommendations()[0].buy_or_sell, 1);
  RunRelay();
  const auto batches = server.sms_batches();
  ASSERT_EQ(batches.size(), 2u);
  EXPECT_EQ(batches[0].count, 10);
  EXPECT_EQ(batches[1].count, 2);
  EXPECT_EQ(batches[1].rec, server.recommendations()[0].idx);
  EXPECT_FALSE(batches[1].msg.empty());
  EXPECT_EQ(rec_->m_nRelaySent, 12);
  EXPECT_EQ(rec_->SendRecommendation(kRecKindProfitCheck, 1), 0);
  ASSERT_EQ(server.profit_checks().size(), 1u);
  EXPECT_EQ(server.profit_checks()[0].item_cnt, 1);
}

TEST_F(StockRecPostTest, ProfitCheckSendsTheNumberedStocks) {
  Type(u"005930", u"");
  rec_->m_bPermitted = 0;
  Monitor(u"000002", 5000, 3.5);
  {
    korvath::testing::MessageBoxes boxes;
    EXPECT_EQ(rec_->SendRecommendation(kRecKindProfitCheck, 1), 403);
    EXPECT_EQ(U(boxes.Last()), "접근 권한이 없습니다");
  }
  rec_->m_bPermitted = 1;
  monitored_.begin()->second->price = 0;
  {
    korvath::testing::MessageBoxes boxes;
    EXPECT_EQ(rec_->SendRecommendation(kRecKindProfitCheck, 1), 470);
    EXPECT_EQ(U(boxes.Last()), "1개 추천 종목 모두가 시세가 수신되지 않았습니다");
  }
  Monitor(u"000003", 7000, -1.5);
  Monitor(u"000004", 9000, 12.25);
  const struct {
    Reply reply;
    int result;
    const char* shown;
  } cases[] = {
      {Reply::Ok("{\"err\":\"0\",\"check_cnt\":\"2\"}"), 0, "종목 2 개 수익률을 갱신했습니다"},
      {Reply::Ok("{\"check_cnt\":\"2\"}"), 473, "에러(473)가 발생했습니다"},
      {Reply::Ok("{\"err\":\"403\"}"), 403, "에러(403)가 발생했습니다"},  // the server's refusal
      {Reply::Status(500), 500, "에러(500)가 발생했습니다"},
      {Reply::Raw("garbage\r\n\r\n"), 471, "에러(471)가 발생했습니다"},
  };
  for (const auto& c : cases) {
    korvath::testing::MessageBoxes boxes;
    api_.ClearRoutes();
    api_.ClearRequests();
    api_.AddRoute("cafe_rec_items_up", c.reply);
    EXPECT_EQ(rec_->SendRecommendation(kRecKindProfitCheck, 1), c.result) << c.shown;
    EXPECT_EQ(U(boxes.shown.at(0).text),
              "추천 종목 2개(전체 3개) 수익률을 서버에 갱신할까요?\n\n주기적으로 해주시길 부탁드립니다.");
    EXPECT_EQ(U(boxes.Last()), c.shown);
  }
  const auto post = api_.RequestsTo("cafe_rec_items_up").at(0);
  EXPECT_EQ(post.Field("buy_or_sell").value_or(""), "11");
  EXPECT_EQ(post.Field("op").value_or(""), "7");
  EXPECT_EQ(post.Field("item_cnt").value_or(""), "3");
  EXPECT_FALSE(post.Field("code_1").has_value());  // no price: a gap in the numbers
  EXPECT_EQ(post.Field("code_2").value_or(""), "000003");
  EXPECT_EQ(post.Field("profit_2").value_or(""), "-1.500000");
  EXPECT_EQ(post.Field("price_3").value_or(""), "9000.000000");
  EXPECT_EQ(rec_->m_nKindSent, kRecKindProfitCheck);
}

TEST_F(StockRecPostTest, AutomaticSellSetsTheSwitchBackWhenNoSmsIsDue) {
  Monitor(u"000002", 11600, 16);
  Stock_s* copy = monitored_.begin()->second;
  copy->rule_rec_price = 10000;
  copy->name = static_cast<char16_t*>(std::calloc(8, sizeof(char16_t)));
  std::memcpy(copy->name, u"종목둘", 4 * sizeof(char16_t));
  api_.AddSequence("cafe_rec_items_up", {Reply::Ok("{\"err\":\"0\",\"idx\":\"31\",\"sms_ok_cnt\":\"0\"}"),
                                         Reply::Ok(RecReply(32, 2, 5, Receivers(2)))});
  api_.AddRoute("cafe_rec_sms_send", Reply::Ok("{\"err\":\"0\"}"));
  rec_->m_bAutoSignalOn = 0;
  EXPECT_EQ(rec_->UploadRecommendation(copy, kRecKindSell, u"자동 익절", 0, 0, 10, 100, 0), 0);
  EXPECT_EQ(rec_->m_bAutoSignalOn, 1);
  const auto post = api_.RequestsTo("cafe_rec_items_up").at(0);
  EXPECT_EQ(post.Field("sell_msg").value_or(""), "자동 익절");
  EXPECT_EQ(post.Field("sell_rate").value_or(""), "100");
  EXPECT_EQ(post.Field("free").value_or(""), "1");  // 16 % turns the free flag on
  EXPECT_EQ(post.Field("sell_price").value_or(""), "11600.000000");
  EXPECT_NE(post.Field("tit").value_or("").find("종목둘(000002)/◈현재가 : 11600원"), std::string::npos);
  EXPECT_FALSE(post.Field("nation_code").has_value());
  // With receivers the relay runs, and the switch waits for its end.
  rec_->m_bAutoSignalOn = 0;
  EXPECT_EQ(rec_->UploadRecommendation(copy, kRecKindSell, u"자동 손절", 0, 0, 10, 100, 0), 32);
  EXPECT_EQ(rec_->m_bAutoSignalOn, 0);
  RunRelay();
  EXPECT_EQ(BatchCounts(), (std::vector<std::string>{"2"}));
  EXPECT_NE(api_.RequestsTo("cafe_rec_sms_send").at(0).Field("msg").value_or("").find("매도:주식"), std::string::npos);
  EXPECT_EQ(rec_->m_bAutoSignalOn, 1);
  // Without a group nothing is posted.
  rec_->m_nGroup = 0;
  EXPECT_EQ(rec_->UploadRecommendation(copy, kRecKindSell, u"자동 익절", 0, 0, 10, 100, 0), 32);
  EXPECT_EQ(api_.RequestsTo("cafe_rec_items_up").size(), 2u);
}

TEST_F(StockRecPostTest, JoinShowsTheOutcome) {
  view_->m_strServerUid2 = u"u&2";
  const struct {
    Reply reply;
    const char* shown;
  } cases[] = {
      {Reply::Ok("{\"err\":\"0\"}"), "가입에 성공했습니다."},
      {Reply::Ok("{\"err\":\"5\"}"), "가입하지 못했습니다.\n에러(5)\n\n관리자에게 문의 부탁드립니다."},
      {Reply::Ok("{}"), "가입하지 못했습니다.\n에러(-1)\n\n관리자에게 문의 부탁드립니다."},
  };
  for (const auto& c : cases) {
    korvath::testing::MessageBoxes boxes;
    api_.ClearRoutes();
    api_.AddRoute("cafe_join_up", c.reply);
    rec_->JoinGroup();
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(U(boxes.shown[0].text), "카페에 가입 할까요?");
    EXPECT_EQ(U(boxes.Last()), c.shown);
  }
  const auto get = api_.RequestsTo("cafe_join_up").at(0);
  EXPECT_EQ(get.method, "GET");
  EXPECT_EQ(get.QueryParam("cafe").value_or(""), "7");
  EXPECT_EQ(get.QueryParam("opcmd").value_or(""), "list");
  EXPECT_EQ(get.QueryParam("tk").value_or(""), "tok");
  EXPECT_EQ(get.QueryParam("uid2").value_or(""), "u&2");
  // Declined: nothing is asked of the server.
  korvath::testing::MessageBoxes boxes;
  boxes.answer = IDNO;
  api_.ClearRequests();
  rec_->JoinGroup();
  EXPECT_EQ(api_.request_count(), 0u);
  EXPECT_EQ(boxes.shown.size(), 1u);
}

}  // namespace
}  // namespace talvoro_test
