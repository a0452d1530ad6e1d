// The recommendation texts: every kind's title, message and notice, the VIP
// masking, the sell comments and free flag, the derived prices and rates.
#include "recommendation_texts.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/base/codepage.h"

namespace {

using talvoro::ComposeRecommendationTexts;
using talvoro::rec_text_input_s;
using talvoro::rec_text_output_s;

std::string U(const std::u16string& s) { return platform::WideToUtf8(s); }

// A domestic stock at 10,000 won recommended at 9,000, free, the default
// percentages, every derived price computed again.
rec_text_input_s BaseInput(int kind) {
  rec_text_input_s in;
  in.kind = kind;
  in.flags = 255;
  in.has_stock = true;
  in.name = u"삼성전자";
  in.code = u"005930";
  in.market = '1';
  in.stock_price = 10000;
  in.price_edit = u"10,000";
  in.rec_price = 9000;
  in.free = 1;
  in.comment = u"실적 개선  \r\n";
  in.title = u"이전 제목";
  in.message = u"이전 메시지";
  in.nickname = u"주식왕";
  in.footer = u"-무료수신거부-";
  in.site_host = u"stock.example";
  in.manager = 77;
  return in;
}

std::u16string CrLf(const std::u16string& text) {
  std::u16string out;
  for (char16_t c : text) {
    if (c == u'\n') out += u'\r';
    out += c;
  }
  return out;
}

TEST(RecommendationTexts, TextsPerKind) {
  struct Case {
    const char* what;
    std::function<void(rec_text_input_s&)> edit;
    int result;
    std::u16string title, message, notice;
  } cases[] = {
      {"free buy", [](rec_text_input_s& in) { in.kind = 1; }, 1,
       u"삼성전자(005930)/현재가 : 10,000원/매수구간 : ±3 %/최저익절 : 5% 이상(10,500)/손절가 : -10% 이하(9,000)/"
       u"비중:10% /기간 : 30일 이내",
       u"●주식매수: stock.example\n*삼성전자(005930)\n현재: 10,000원\n매수: ±3 %\n최저익: 5%",
       u"@@(무료 주식) 주식매수 종목 추천\nhttp://stock.example/cafe/?man=77\n\n종목:삼성전자(005930)\n◈현재가 : "
       u"10,000원\n매수구간 : *,700~*0,300\n※최저익절 : 5% 이상(10,500)\n손절가 : -10% 이하(9,000)\n비중:10% "
       u"/투자기간 : 30일\n▶추천사유 : 실적 개선"},
      // The VIP notice hides the name, half the code and each price's
      // leading digit; title and message keep them.
      {"VIP buy",
       [](rec_text_input_s& in) {
         in.free = 0;
         in.price_edit = u"12,345";
         in.plus_rate = 20;
         in.cut_rate = -20;
         in.combo_invest_rate = 25;
         in.combo_invest_days = 90;
       },
       1,
       u"삼성전자(005930)/현재가 : 12,345원/매수구간 : ±3 %/최저익절 : 20% 이상(14,814)/손절가 : -20% 이하(9,876)/"
       u"비중:25% /기간 : 90일 이내",
       u"★주식매수: stock.example\n*삼성전자(005930)\n현재: 12,345원\n매수: ±3 %\n최저익: 20%",
       u"@@(VIP 주식) 주식매수 종목 추천\nhttp://stock.example/cafe/?man=77\n\n종목: ***(005***)\n◈현재가 : "
       u"*2,345원\n매수구간 : ±3 %\n※최저익절 : 20% 이상(*4,814)\n손절가 : -20% 이하(*,876)\n비중:25% "
       u"/투자기간 : 90일\n▶추천사유 : 실적 개선"},
      {"sell",
       [](rec_text_input_s& in) {
         in.kind = 2;
         in.combo_sell_rate = 50;
       },
       1, u"삼성전자(005930)/◈현재가 : 10000.00원/♥추천가 : 9000.00원/ 매도 실시 (특허등록된 Pellard 매도 권장)",
       u"주식매도: stock.example\n*삼성전자(005930)\n매도: 10,000(수익: 11.1%)\n추천: 9,000\n비중:50%",
       u"@@(무료 주식) 주식종목 매도\nhttp://stock.example/cafe/?man=77\n\n▶종목 : 삼성전자(005930)\n◈현재가 : "
       u"10,000원 (수익 : 11.1%)\n♥추천가 : 9,000원\n매도 실시(특허등록된 Pellard 매도 권장)\n▶매도사유 : 수익 "
       u"축하드립니다"},
      {"hold", [](rec_text_input_s& in) { in.kind = 7; }, 1,
       u"삼성전자(005930)/현재가 : 10,000원/홀딩/유효 매수구간 : ±3 %원/최저익절 : 5% 이상(10,500)/손절가 : -10% "
       u"이하(9,000)/비중:10% /기간 : 30일 이내",
       u"(무료 주식) ◆홀딩◆ 신호 (by 주식왕)\n\n▶종목 : 삼성전자(005930)\n◈현재가 : 10,000원\n유효 매수구간 : ±3 "
       u"%원\n최저익절 : 5% 이상(10,500)\n손절가 : -10% 이하(9,000)\n비중:10% /투자기간 : 30일\n▶홀딩사유 : 실적 "
       u"개선\n\n-무료수신거부-",
       u"@@(무료 주식) 종목 홀딩\nhttp://stock.example/cafe/?man=77\n\n▶종목 : 삼성전자(005930)\n◈현재가 : 10,000원 "
       u"(수익중 : 11.1%)\n매수구간 : ±3 %원\n홀딩 실시\n(적은 금액(50만원)으로 시장가 분할 매수/매도 권장)\n▶홀딩사유 "
       u": 실적 개선"},
      {"review, VIP",
       [](rec_text_input_s& in) {
         in.kind = 8;
         in.free = 0;
         in.price_edit = u"8,100";
       },
       1, u"삼성전자(005930)/현재가 : 8,100원/♥추천가 : 9,000원/리뷰 : 실적 개선",
       u"(VIP 주식) ◆리뷰◆ (by 주식왕)\n\n종목 : 삼성전자(005930)\n◈현재가 : 8,100원\n♥추천가 : 9,000원\n손실중 리뷰 "
       u": 실적 개선\n\n-무료수신거부-",
       u"@@(VIP 주식) 종목 리뷰\nhttp://stock.example/cafe/?man=77\n\n▶종목 : 삼성전자(005930)\n◈현재가 : 8,100원 "
       u"(손실중 : -10.0%)\n♥추천가 : 9,000원\n손실중 리뷰 : 실적 개선"},
      // A briefing keeps the title of the composition before it.
      {"briefing", [](rec_text_input_s& in) { in.kind = 9; }, 0, u"이전 제목",
       u"(무료 주식) ★시황★ (by 주식왕)\n\n실적 개선\n-무료수신거부-",
       u"(무료 주식) ★시황★\nhttp://stock.example/cafe/?man=77\n실적 개선"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rec_text_input_s in = BaseInput(1);
    c.edit(in);
    const rec_text_output_s out = ComposeRecommendationTexts(in);
    EXPECT_EQ(out.result, c.result);
    EXPECT_TRUE(out.composed);
    EXPECT_EQ(U(out.title), U(c.title));
    EXPECT_EQ(U(out.message), U(c.message));
    EXPECT_EQ(U(out.notice), U(c.notice));
    EXPECT_EQ(U(out.display), U(CrLf(in.kind == 1 ? c.message + u"\n-------\n" : c.message)));
  }
}

TEST(RecommendationTexts, DerivedPricesAndRanges) {
  // Every price computed again from 10,000: range 9,700-10,300, take-profit
  // 10,500 and 12,000, loss-cut 9,000; the labels and edits get them.
  rec_text_output_s out = ComposeRecommendationTexts(BaseInput(1));
  EXPECT_DOUBLE_EQ(out.price, 10000);
  EXPECT_NEAR(out.range_low, 9700, 1e-6);
  EXPECT_NEAR(out.range_high, 10300, 1e-6);
  EXPECT_EQ(U(out.range_label.value_or(u"-")), "±3 %");
  EXPECT_EQ(U(out.rec_price_label.value_or(u"-")), "9,000");
  EXPECT_EQ(U(out.take1_edit.value_or(u"-")), "10,500");
  EXPECT_EQ(U(out.take2_edit.value_or(u"-")), "12,000");
  EXPECT_EQ(U(out.cut_edit.value_or(u"-")), "9,000");
  EXPECT_DOUBLE_EQ(out.take_price2, 12000);
  EXPECT_NEAR(out.min_profit_rate, 5, 1e-9);
  EXPECT_NEAR(out.cut_percent, -10, 1e-9);

  // Without the flags nothing is computed again: the kept range (text and
  // prices) and the edits as they stand give the texts.
  rec_text_input_s in = BaseInput(1);
  in.flags = 0;
  in.range_low = 9500;
  in.range_high = 10500;
  in.range_text = u"±5 %";
  in.take1_edit = u"11,000";
  in.take2_edit = u"13,000";
  in.cut_edit = u"9,200";
  out = ComposeRecommendationTexts(in);
  EXPECT_FALSE(out.range_label || out.take1_edit || out.take2_edit || out.cut_edit);
  EXPECT_EQ(U(out.range_text), "±5 %");
  EXPECT_NEAR(out.min_profit_rate, 10, 1e-9);
  EXPECT_NEAR(out.cut_percent, -8, 1e-9);
  EXPECT_NE(U(out.notice).find("매수구간 : *,500~*0,500\n"), std::string::npos) << U(out.notice);
  EXPECT_NE(U(out.title).find("매수구간 : ±5 %/최저익절 : 10% 이상(11,000)/손절가 : -8% 이하(9,200)"),
            std::string::npos)
      << U(out.title);

  // A foreign stock: two decimals, the range as its two prices, "해외주식".
  in = BaseInput(1);
  in.market = 'N';
  in.price_edit = u"123.45";
  in.unit = u"$";
  out = ComposeRecommendationTexts(in);
  EXPECT_EQ(out.decimals, 2);
  EXPECT_EQ(U(out.range_text), "119.75~127.15");
  EXPECT_EQ(U(out.take1_edit.value_or(u"-")), "129.62");
  EXPECT_EQ(U(out.notice.substr(0, out.notice.find(u'\n'))), "@@(무료 해외주식) 해외주식매수 종목 추천");
  EXPECT_NE(U(out.notice).find("◈현재가 : 123.45$\n매수구간 : *19.75~*27.15\n"), std::string::npos) << U(out.notice);
  EXPECT_NE(U(out.message).find("현재: 123.45$\n"), std::string::npos) << U(out.message);
}

TEST(RecommendationTexts, SellPresetsAndFreeFlag) {
  struct Case {
    double price;  // recommended at 10,000
    int free;
    const char16_t* comment;
    int freeAfter;
    bool changed;
  } cases[] = {
      {16000, 0, u"대박 수익 축하드립니다", 1, true},  // 60 %
      {11500, 0, u"고 수익 축하드립니다", 1, true},    // 15 %
      {11200, 0, u"수익 축하드립니다", 1, true},       // 12 %: above 10, the flag goes on
      {10700, 0, u"수익 축하드립니다", 0, false},      // 7 %: unchanged
      {10700, 1, u"수익 축하드립니다", 1, false},
      {9700, 1, u"종목 교체를 위한 매도", 1, false},  // -3 %: a sell never clears the flag
      {9500, 0, u"손절하여 죄송합니다", 0, false},    // -5 %
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.price);
    rec_text_input_s in = BaseInput(2);
    in.rec_price = 10000;
    in.price_edit.clear();  // the stock's price serves
    in.stock_price = c.price;
    in.free = c.free;
    in.comment = u"사용자 코멘트";
    const rec_text_output_s out = ComposeRecommendationTexts(in);
    EXPECT_EQ(U(out.comment_edit.value_or(u"-")), U(c.comment));
    EXPECT_EQ(U(out.comment), U(c.comment));
    EXPECT_EQ(out.free, c.freeAfter);
    EXPECT_EQ(out.free_changed, c.changed);
    EXPECT_NE(U(out.notice).find(c.freeAfter ? "@@(무료 주식) " : "@@(VIP 주식) "), std::string::npos);
    // The edit already holding the preset is left alone.
    in.comment = c.comment;
    EXPECT_FALSE(ComposeRecommendationTexts(in).comment_edit);
  }
}

TEST(RecommendationTexts, CommentsOfOtherKinds) {
  // Leaving a sell with its preset still in the edit: a new recommendation.
  rec_text_input_s in = BaseInput(1);
  in.comment = u"손절하여 죄송합니다";
  rec_text_output_s out = ComposeRecommendationTexts(in);
  EXPECT_EQ(U(out.comment_edit.value_or(u"-")), "신규 추천");
  EXPECT_NE(U(out.notice).find("▶추천사유 : 신규 추천"), std::string::npos);
  // The user's own words stay, cut at 499 characters and trimmed at the end.
  in.comment = u"손절하여 죄송합니다 (제 판단)";
  out = ComposeRecommendationTexts(in);
  EXPECT_FALSE(out.comment_edit);
  EXPECT_EQ(U(out.comment), "손절하여 죄송합니다 (제 판단)");
  in.comment = std::u16string(498, u'가') + u"  끝";
  out = ComposeRecommendationTexts(in);
  EXPECT_EQ(out.comment, std::u16string(498, u'가'));
}

TEST(RecommendationTexts, LossCutIsBelowThePrice) {
  // A positive loss-cut rate counts as negative: the price below, the rate
  // and the percent negative.
  rec_text_input_s in = BaseInput(1);
  in.cut_rate = 5;
  in.combo_cut_rate = 5;
  rec_text_output_s out = ComposeRecommendationTexts(in);
  EXPECT_EQ(U(out.cut_edit.value_or(u"-")), "9,500");
  EXPECT_EQ(out.cut_rate, -5);
  EXPECT_NEAR(out.cut_percent, -5, 1e-9);
  EXPECT_NE(U(out.title).find("/손절가 : -5% 이하(9,500)/"), std::string::npos) << U(out.title);
  // A kept loss-cut price above the price still reads as a loss.
  in.flags = 0;
  in.cut_edit = u"10,500";
  out = ComposeRecommendationTexts(in);
  EXPECT_NEAR(out.cut_percent, -5, 1e-9);
  // No selection in the combo: -10.
  in.combo_cut_rate.reset();
  EXPECT_EQ(ComposeRecommendationTexts(in).cut_rate, -10);
}

TEST(RecommendationTexts, WithoutRecommendedPriceTheStateIsFlat) {
  struct Case {
    int kind;
    const char* state;  // in the notice's price line
  } cases[] = {{2, "(보합 : 0.0%)"}, {7, "(보합중 : 0.0%)"}, {8, "(보합 : 0.0%)"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    rec_text_input_s in = BaseInput(c.kind);
    in.rec_price = 0;
    const rec_text_output_s out = ComposeRecommendationTexts(in);
    EXPECT_EQ(out.result, 1);
    EXPECT_DOUBLE_EQ(out.profit_rate, 0);
    EXPECT_TRUE(out.rec_price_text.empty());
    EXPECT_NE(U(out.notice).find(std::string("◈현재가 : 10,000원 ") + c.state), std::string::npos) << U(out.notice);
  }
  rec_text_input_s in = BaseInput(2);
  in.rec_price = 0;
  EXPECT_NE(U(ComposeRecommendationTexts(in).message).find("매도: 10,000(보합: 0.0%)\n추천: \n"), std::string::npos);
  // A sell without a recommended price proposes the switch comment.
  EXPECT_EQ(U(ComposeRecommendationTexts(in).comment), "종목 교체를 위한 매도");
}

TEST(RecommendationTexts, NothingComposed) {
  struct Case {
    const char* what;
    std::function<void(rec_text_input_s&)> edit;
  } cases[] = {
      {"no stock", [](rec_text_input_s& in) { in.has_stock = false; }},
      {"no price",
       [](rec_text_input_s& in) {
         in.price_edit = u"0";
         in.stock_price = 0;
       }},
      {"profit check", [](rec_text_input_s& in) { in.kind = 11; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rec_text_input_s in = BaseInput(1);
    c.edit(in);
    const rec_text_output_s out = ComposeRecommendationTexts(in);
    EXPECT_EQ(out.result, 0);
    EXPECT_FALSE(out.composed);
    EXPECT_TRUE(out.notice.empty());
    EXPECT_TRUE(out.display.empty());
    EXPECT_EQ(U(out.title), "이전 제목");
    EXPECT_EQ(U(out.message), "이전 메시지");
  }
  // A kind without texts shows the last message.
  rec_text_input_s in = BaseInput(5);
  const rec_text_output_s out = ComposeRecommendationTexts(in);
  EXPECT_EQ(out.result, 0);
  EXPECT_EQ(U(out.display), "이전 메시지");
  EXPECT_EQ(U(out.title), "이전 제목");
}

TEST(RecommendationTexts, LongTextsAreCut) {
  // A review carries the comment in its title and, before the footer, in
  // its message: both are cut at their limits, never inside a pair.
  rec_text_input_s in = BaseInput(8);
  in.comment.clear();
  for (int i = 0; i < 300; ++i) in.comment += u"\U0001F4C8";  // two units each
  in.footer = std::u16string(900, u'꼬');
  const rec_text_output_s out = ComposeRecommendationTexts(in);
  EXPECT_EQ(out.comment.size(), 498u);
  EXPECT_LE(out.title.size(), talvoro::kRecTitleChars);
  EXPECT_GE(out.title.size(), talvoro::kRecTitleChars - 1);
  EXPECT_EQ(out.message.size(), talvoro::kRecMessageChars);
  for (const std::u16string* s : {&out.title, &out.message, &out.comment})
    EXPECT_FALSE(s->back() >= 0xD800 && s->back() <= 0xDBFF);
  EXPECT_EQ(out.display, CrLf(out.message));
  EXPECT_GT(out.notice.size(), 500u);  // the notice is not cut
}

TEST(RecommendationTexts, StockSiteHostSetting) {
  struct Case {
    const char16_t* value;
    const char16_t* host;
  } cases[] = {
      {u"", talvoro::kDefaultStockSiteHost},
      {u"  stock.example.com:8080 ", u"stock.example.com:8080"},
      {u"stock.example/x?y=1", talvoro::kDefaultStockSiteHost},
      {u"two words", talvoro::kDefaultStockSiteHost},
  };
  for (const Case& c : cases) EXPECT_EQ(U(talvoro::StockSiteHostFromSetting(c.value)), U(c.host)) << U(c.value);
}

}  // namespace
