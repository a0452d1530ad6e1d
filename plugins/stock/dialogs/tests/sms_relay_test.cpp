// The composer's relay batches, reply keys and results, form fields, join
// query and automatic sell texts.
#include "sms_relay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "str_base64.h"

namespace {

std::string U(const std::u16string& s) { return platform::WideToUtf8(s); }

// Numbers(100, 2) gives "0101234100;0101234101;". Without lastSemicolon only the final ';' is
// missing, the form in which a list may end in an unclosed number.
std::string Numbers(int from, int count, bool lastSemicolon = true) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    text += "0101234" + std::to_string(from + i);
    if (i + 1 < count || lastSemicolon) text += ';';
  }
  return text;
}

// The names keep their order and any duplicates, so comparing the vectors also checks the sequence
// of the form and that no extra field slipped in.
std::vector<std::string> Names(const talvoro::form_fields_t& fields) {
  std::vector<std::string> names;
  for (const auto& f : fields) names.push_back(f.name);
  return names;
}
std::string Value(const talvoro::form_fields_t& fields, const std::string& name) {
  for (const auto& f : fields)
    if (f.name == name) return f.value;
  return "<none>";
}

TEST(SmsRelayTest, ListIsCutIntoBatchesOfTen) {
  const struct {
    std::string list;
    std::vector<int> counts;
    std::string last;  // text of the last batch
  } cases[] = {
      {Numbers(100, 25), {10, 10, 5}, Numbers(120, 5)},
      {Numbers(100, 20), {10, 10}, Numbers(110, 10)},
      {Numbers(100, 3, false), {3}, Numbers(100, 3)},  // a last number without ';' is counted, ';' added
      {Numbers(100, 11, false), {10, 1}, Numbers(110, 1)},
      {Numbers(100, 2) + " \r\n", {2}, Numbers(100, 2)},  // blanks behind the last ';' are no number
      {"", {}, ""},
  };
  // Each list is walked as a sender would do it, cutting at pos and going on at next. 25 numbers
  // give 10, 10 and 5, the last batch starting with number 120; 20 numbers give two full batches
  // and no empty third one.
  for (const auto& c : cases) {
    std::vector<int> counts;
    std::string last;
    size_t pos = 0;
    // The guard ends the walk after ten rounds, so an offset that stands still shows up as a
    // failed expectation, not as a test that hangs.
    for (int guard = 0; guard < 10; ++guard) {
      const talvoro::sms_batch_s b = talvoro::CutSmsBatch(c.list.data(), c.list.size(), pos);
      // A count of 0 means nothing is left to send. The empty list stops here in the first round,
      // so its counts stay empty.
      if (b.count == 0) break;
      counts.push_back(b.count);
      last = b.text;
      if (!b.has_next) break;
      EXPECT_GT(b.next, pos);
      pos = b.next;
    }
    EXPECT_EQ(counts, c.counts) << c.list;
    EXPECT_EQ(last, c.last) << c.list;
  }
}

TEST(SmsRelayTest, RepliesGiveTheResultsOfEachPost) {
  using talvoro::post_outcome_s;
  const struct {
    post_outcome_s outcome;
    std::string reply;
    int send, check, batch;
  } cases[] = {
      {{200, true}, R"({"err":"0","idx":"12","sms_ok_cnt":"25","check_cnt":"4"})", 0, 0, 25},
      {{200, true}, R"({"idx":"12"})", -1, 473, 1},  // no "err"; a relay reply without a count is 1
      {{200, true}, R"({"err":"5","sms_ok_cnt":"3"})", 5, 5, -1},
      {{200, true}, "not json", -1, 473, 1},
      {{403, true}, R"({"err":"0"})", 403, 403, -1},
      {{0, true}, "x", -1, 472, -1},
      {{-1, false}, "", -1, 471, -1},
      {{-2, false}, "", -1, 471, -1},  // kept back by the address rule
  };
  for (const auto& c : cases) {
    // The body is read only for status 200. The 403 row carries "err":"0" and would look like a
    // success if its text were parsed.
    const talvoro::rec_post_reply_s r = talvoro::ReadRecPostReply(c.outcome.status == 200 ? c.reply : "");
    // One reply is judged by three rules. With "err" missing, the send gives -1, the profit check
    // 473 and the batch 1; with "err" 5 and a count of 3, the first two pass on the 5 and the
    // batch gives -1, ignoring the count.
    EXPECT_EQ(talvoro::RecPostResult(c.outcome, r), c.send) << c.reply;
    EXPECT_EQ(talvoro::ProfitCheckResult(c.outcome, r), c.check) << c.reply;
    EXPECT_EQ(talvoro::SmsBatchResult(c.outcome, r), c.batch) << c.reply;
  }
  // "uidx" stands before "idx" on purpose: a plain search for the letters idx would find 9 first.
  // The count of eleven digits is held at the largest signed 32-bit value instead of wrapping
  // round.
  const talvoro::rec_post_reply_s r =
      talvoro::ReadRecPostReply(R"({"uidx":"9","idx":"12","sms_ok_cnt":"99999999999","sms_tels":"MDEwOw=="})");
  EXPECT_EQ(r.idx, 12);  // never "uidx"
  EXPECT_EQ(r.sms_ok_cnt, 2147483647);
  EXPECT_TRUE(talvoro::RelayDue(r));
  // A relay needs both a receiver list and a record number: the first reply has no "sms_tels", the
  // second has the list but an idx of 0.
  EXPECT_FALSE(talvoro::RelayDue(talvoro::ReadRecPostReply(R"({"idx":"12","sms_ok_cnt":"3"})")));
  EXPECT_FALSE(talvoro::RelayDue(talvoro::ReadRecPostReply(R"({"idx":"0","sms_ok_cnt":"3","sms_tels":"x"})")));
}

TEST(SmsRelayTest, ReceiversDecodeOnlyFromValidBase64) {
  char* list = nullptr;
  size_t length = 0;
  ASSERT_TRUE(talvoro::DecodeReceivers("MDEwMTExOzAxMDIyMjs=", &list, &length));
  EXPECT_EQ(std::string(list, length), "010111;010222;");
  // Release takes the addresses of both variables so that it can reset them. The caller is left
  // with null and 0 and no pointer to freed memory.
  talvoro::ReleaseReceivers(&list, &length);
  EXPECT_EQ(list, nullptr);
  EXPECT_EQ(length, 0u);
  // The last text has four valid characters and then a '*'. It is refused as a whole, so a damaged
  // list never yields a part of its receivers, and the pointer stays null.
  for (const char* bad : {"", "!!!!", "MDEw*"}) {
    EXPECT_FALSE(talvoro::DecodeReceivers(bad, &list, &length)) << bad;
    EXPECT_EQ(list, nullptr);
  }
}

TEST(SmsRelayTest, FormsListTheirFieldsInOrder) {
  talvoro::rec_post_input_s in;
  // SYSTEMTIME holds the weekday between month and day, so 3 is the weekday and 30 the day, as the
  // expected "rec_time" shows.
  in.rec_date = {2026, 12, 3, 30, 0, 0, 0, 0};
  in.cafe = 7;
  in.title = u"제목";
  in.message = u"메시지";
  in.author_idx = 40;
  in.author_name = u"tester";
  in.nation_code = "KR";
  in.stock_code = u"005930";
  in.stock_mkt = '1';
  in.stock_name = u"삼성전자";
  in.free = 1;
  in.comment = u"사유";
  in.price = 70000;
  in.range_low = 67900.5;
  in.sell_rate = 100;
  const std::vector<std::string> head = {"to",        "rec_time",   "cafe",        "pc_sms_send", "tit",
                                         "msg",       "author_idx", "author_name", "nation_code", "stock_code",
                                         "stock_mkt", "stock_name", "buy_or_sell", "free"};
  // Buy and sell forms share the head and differ only in the tail chosen by kind. A field added to
  // the head has to be expected in both.
  std::vector<std::string> buy = head;
  for (const char* n : {"buy_on", "buy_more", "strong_buy_on", "buy_rate", "invest_term", "buy_msg", "buy_price",
                        "buy_price2", "buy_price_cur", "target_price", "cut_price", "min_profit_rate", "losscut_rate"})
    buy.push_back(n);
  std::vector<std::string> sell = head;
  for (const char* n : {"sell_on", "strong_sell_on", "sell_price", "sell_msg", "sell_rate"}) sell.push_back(n);
  in.kind = 1;
  const talvoro::form_fields_t b = talvoro::RecommendationFields(in);
  EXPECT_EQ(Names(b), buy);
  EXPECT_EQ(Value(b, "to"), "*cafe*");
  EXPECT_EQ(Value(b, "rec_time"), "2026-12-30");
  // Prices are written with six decimals and no thousands separators: 67900.5 becomes
  // 67900.500000.
  EXPECT_EQ(Value(b, "buy_price"), "67900.500000");
  EXPECT_EQ(Value(b, "stock_name"), "삼성전자");
  in.kind = 2;
  EXPECT_EQ(Names(talvoro::RecommendationFields(in)), sell);
  // The automatic one: no country, market or buy levels; empty texts left out.
  in.title.clear();
  // With title and message empty, "tit" and "msg" vanish from the form altogether; they are not
  // sent as empty fields.
  in.message.clear();
  EXPECT_EQ(Names(talvoro::AutoRecommendationFields(in)),
            (std::vector<std::string>{"to", "rec_time", "cafe", "pc_sms_send", "author_idx", "author_name",
                                      "stock_code", "stock_name", "buy_or_sell", "free", "sell_on", "strong_sell_on",
                                      "sell_price", "sell_msg", "sell_rate"}));
  in.kind = 1;
  EXPECT_EQ(Names(talvoro::AutoRecommendationFields(in)).back(), "buy_msg");
  // The relay post.
  EXPECT_EQ(Names(talvoro::SmsBatchFields("1;2;", u"m", 12, 7, 2, 2)),
            (std::vector<std::string>{"recv_tels", "msg", "rec", "cafe", "buy_or_sell", "recv_tels_cnt"}));
}

// The numbers in the field names are positions in the full list. The second stock has price 0 and
// is left out, but the third keeps its number, giving code_1 and code_3. "item_cnt" still says 3,
// while PricedItemCount gives 2.
TEST(SmsRelayTest, ProfitCheckNumbersTheStocksInTheirOrder) {
  const std::vector<talvoro::profit_check_item_s> items = {
      {u"000660", 3.5, 120000}, {u"005380", 0, 0}, {u"005930", -2.25, 70000}};
  EXPECT_EQ(talvoro::PricedItemCount(items), 2);
  const talvoro::form_fields_t f = talvoro::ProfitCheckFields({2026, 12, 3, 30, 0, 0, 0, 0}, 7, 1, items);
  EXPECT_EQ(Names(f),
            (std::vector<std::string>{"to", "rec_time", "cafe", "pc_sms_send", "buy_or_sell", "op", "item_cnt",
                                      "code_1", "profit_1", "price_1", "code_3", "profit_3", "price_3"}));
  EXPECT_EQ(Value(f, "buy_or_sell"), "11");
  EXPECT_EQ(Value(f, "op"), "7");
  EXPECT_EQ(Value(f, "item_cnt"), "3");
  EXPECT_EQ(Value(f, "code_3"), "005930");
  EXPECT_EQ(Value(f, "profit_3"), "-2.250000");
  EXPECT_EQ(Value(f, "price_1"), "120000.000000");
}

TEST(SmsRelayTest, JoinQueryEscapesEveryValue) {
  talvoro::join_query_s q;
  q.co = 3;
  q.agc = 11;
  q.gdp = 2;
  q.deployer = 5;
  q.cafe = 7;
  q.uidx = 40;
  // Unescaped, this value would end at the '&' and add a parameter b of its own. A blank becomes
  // %20, not '+', and Korean text is escaped byte by byte from its UTF-8 form.
  q.tk = "a&b=c";
  q.uid2 = u"id 2";
  q.uname2 = u"홍";
  EXPECT_EQ(talvoro::JoinGroupQuery(q),
            "?b2b=stock&rsp=json&co=3&agc=11&gdp=2&deployer=5&cafe=7&opcmd=list&uidx=40&tk=a%26b%3Dc&uid2=id%202&"
            "uname2=%ED%99%8D");
}

TEST(SmsRelayTest, KindWordsAndPrefixes) {
  const struct {
    int kind;
    const char* word;
  } kinds[] = {{1, "매수"}, {2, "매도"}, {7, "홀딩"}, {8, "리뷰"}, {9, "시황"}, {11, "수익체크"}, {3, ""}};
  // A kind outside the table, here 3, gives an empty word, not a null or a default.
  for (const auto& k : kinds) EXPECT_EQ(U(talvoro::RecKindWord(k.kind)), k.word) << k.kind;
  // The first argument chooses between free and VIP, the second adds the foreign-stock wording.
  EXPECT_EQ(U(talvoro::RecSendPrefix(1, false)), "★무료 주식★ ");
  EXPECT_EQ(U(talvoro::RecSendPrefix(0, true)), "○VIP 해외주식○ ");
  EXPECT_EQ(U(talvoro::RecFailedText(u"매수", -1, 0, 0)),
            "매수 추천하지 못했습니다.\n----\n에러 : -1\n송신성공 : 0 (고객수 : 0명)");
  EXPECT_EQ(U(talvoro::RecSentText(u"매도", 25, 30, true)),
            "종목 매도 추천을 했으며, 잠시 기다려 주세요.\n문자를 송신중입니다.\n문자 송신 : 25명(고객수 : "
            "30명)\n(추천 메시지는 클립보드에 복사 되었습니다)");
}

// The profits of the rows are 60, 15, 12, 7, -3, -5 and 0 percent. Here the free flag is set by
// the profit alone: 12 percent turns it on, and at -3 percent a flag that was 1 comes back as 0.
TEST(SmsRelayTest, AutomaticSellTextsFollowTheProfit) {
  const struct {
    double price, rec;
    int free;
    const char* comment;
    int freeAfter;
  } cases[] = {
      {16000, 10000, 0, "대박 수익 축하드립니다", 1}, {11500, 10000, 0, "고 수익 축하드립니다", 1},
      {11200, 10000, 0, "수익 축하드립니다", 1},      {10700, 10000, 0, "수익 축하드립니다", 0},
      {9700, 10000, 1, "종목 교체를 위한 매도", 0},   {9500, 10000, 1, "손절하여 죄송합니다", 0},
      {9000, 0, 1, "종목 교체를 위한 매도", 0},  // no recommended price: the current one, profit 0
  };
  for (const auto& c : cases) {
    talvoro::auto_rec_input_s in{u"삼성전자", u"005930", '1', c.price, c.rec, c.free, u"stock.example", 77};
    const talvoro::auto_rec_texts_s out = talvoro::ComposeAutoSellTexts(in);
    EXPECT_EQ(out.composed, 1);
    EXPECT_EQ(U(out.comment), c.comment) << c.price;
    EXPECT_EQ(out.free, c.freeAfter) << c.price;
  }
  // 12,340 against 10,000 is a gain of 23.4 percent. The input is not free, yet the notice says
  // free because of that profit, and market 'N' brings the foreign wording. The title shows prices
  // without separators, message and notice with them.
  talvoro::auto_rec_input_s in{u"삼성전자", u"005930", 'N', 12340, 10000, 0, u"stock.example", 77};
  const talvoro::auto_rec_texts_s out = talvoro::ComposeAutoSellTexts(in);
  EXPECT_EQ(U(out.title),
            "삼성전자(005930)/◈현재가 : 12340원/♥추천가 : 10000원/ 매도 실시 (특허등록된 Pellard 매도 권장)");
  EXPECT_EQ(U(out.message), "매도:주식 stock.example\n*삼성전자(005930)\n매도: 12,340(★수익: 23.4%)\n추천가: 10,000");
  EXPECT_EQ(
      U(out.notice),
      "@@(무료 해외주식) 종목 매도\nhttp://stock.example/cafe/?man=77\n\n▶종목 : 삼성전자(005930)\n◈현재가 : "
      "12,340원 (★수익 : 23.4%)\n♥추천가 : 10,000원\n매도 실시(특허등록된 Pellard 매도 권장)\n▶매도사유 : 고 수익 "
      "축하드립니다");
  // 9,000 against 10,000 is -10 percent, so the same input turns to the VIP heading and the loss
  // wording.
  in.price = 9000;
  in.market = '1';
  EXPECT_NE(U(talvoro::ComposeAutoSellTexts(in).notice).find("(VIP 주식) "), std::string::npos);
  EXPECT_NE(U(talvoro::ComposeAutoSellTexts(in).message).find("손실률: -10.0%"), std::string::npos);
  // Without a current price nothing is composed. Callers can tell by composed being 0 and need not
  // inspect the texts.
  in.price = 0;
  const talvoro::auto_rec_texts_s none = talvoro::ComposeAutoSellTexts(in);
  EXPECT_EQ(none.composed, 0);
  EXPECT_TRUE(none.title.empty() && none.notice.empty());
}

}  // namespace
