// The recommendation texts: title, message and notice of each kind.
#include "recommendation_texts.h"

#include <initializer_list>

#include "platform/base/format.h"
#include "str_number.h"

namespace talvoro {

namespace {

constexpr const char16_t* kPresetBigProfit = u"대박 수익 축하드립니다";
constexpr const char16_t* kPresetHighProfit = u"고 수익 축하드립니다";
constexpr const char16_t* kPresetProfit = u"수익 축하드립니다";
constexpr const char16_t* kPresetLossCut = u"손절하여 죄송합니다";
constexpr const char16_t* kPresetSwitch = u"종목 교체를 위한 매도";
constexpr const char16_t* kNewRecommendation = u"신규 추천";

bool IsForeignMarket(char market) { return market == 'A' || market == 'D' || market == 'H' || market == 'N'; }

// The number of an edit's text, ',' ignored.
double EditNumber(const std::u16string& text) { return TtoF(text.c_str(), TRUE); }

// At most `limit` units, never ending inside a surrogate pair.
std::u16string Cut(std::u16string text, size_t limit) {
  if (text.size() <= limit) return text;
  size_t n = limit;
  if (n > 0 && text[n - 1] >= 0xD800 && text[n - 1] <= 0xDBFF) --n;
  text.resize(n);
  return text;
}

std::u16string TrimRight(std::u16string text) {
  while (!text.empty() && (text.back() == u' ' || text.back() == u'\t' || text.back() == u'\r' ||
                           text.back() == u'\n' || text.back() == u'\v' || text.back() == u'\f'))
    text.pop_back();
  return text;
}

// The first character put out of sight.
std::u16string MaskFirst(std::u16string text) {
  if (!text.empty()) text[0] = u'*';
  return text;
}

std::u16string WithoutFirst(const std::u16string& text) { return text.empty() ? text : text.substr(1); }

std::u16string CrLf(const std::u16string& text) {
  std::u16string out;
  out.reserve(text.size() + text.size() / 16);
  for (char16_t c : text) {
    if (c == u'\n') out += u'\r';
    out += c;
  }
  return out;
}

std::u16string JoinLines(std::initializer_list<std::u16string> lines) {
  std::u16string out;
  bool first = true;
  for (const std::u16string& line : lines) {
    if (!first) out += u'\n';
    out += line;
    first = false;
  }
  return out;
}

const char16_t* StateWord(double rate, const char16_t* up, const char16_t* down, const char16_t* flat) {
  if (rate > 0) return up;
  if (rate < 0) return down;
  return flat;
}

}  // namespace

std::u16string FormatRecPrice(double value, int decimals) {
  TCHAR buf[128] = {};
  StrFormatNumber2(value, decimals, buf, nullptr);
  return buf;
}

const char16_t* SellCommentPreset(double profitRate) {
  if (profitRate >= 50) return kPresetBigProfit;
  if (profitRate >= 15) return kPresetHighProfit;
  if (profitRate >= 5) return kPresetProfit;
  if (profitRate <= -5) return kPresetLossCut;
  return kPresetSwitch;
}

bool IsSellCommentPreset(const std::u16string& text) {
  for (const char16_t* preset : {kPresetBigProfit, kPresetHighProfit, kPresetProfit, kPresetLossCut, kPresetSwitch})
    if (text == preset) return true;
  return false;
}

rec_text_output_s ComposeRecommendationTexts(const rec_text_input_s& in) {
  using platform::StrFormatT;
  rec_text_output_s out;
  // What stays when nothing new is made.
  out.title = in.title;
  out.message = in.message;
  out.free = in.free ? 1 : 0;
  out.range_low = in.range_low;
  out.range_high = in.range_high;
  out.range_text = in.range_text;
  out.plus_rate = in.plus_rate;
  // A loss-cut level is below the price: a positive rate counts as negative,
  // for the price computed from it too.
  out.cut_rate = in.cut_rate > 0 ? -in.cut_rate : in.cut_rate;

  // 1. The current price: the edit's, else the stock's.
  out.price = EditNumber(in.price_edit);
  if (out.price <= 0 && in.has_stock) out.price = in.stock_price;
  if (!in.has_stock) return out;
  const double price = out.price;

  // 2. Decimals, price text and profit rate.
  const bool foreign = IsForeignMarket(in.market);
  out.decimals = foreign ? 2 : 0;
  out.price_text = FormatRecPrice(price, out.decimals);
  out.profit_rate = in.rec_price > 0 ? (price - in.rec_price) * 100 / in.rec_price : 0;

  // 3. The comment: a sell proposes its preset (and a good profit makes the
  // recommendation free); other kinds drop a sell preset.
  if (in.kind == 2) {
    const std::u16string preset = SellCommentPreset(out.profit_rate);
    if (in.comment != preset) out.comment_edit = preset;
    if (out.profit_rate > 10 && !out.free) {
      out.free = 1;
      out.free_changed = true;
    }
  } else if (IsSellCommentPreset(in.comment)) {
    out.comment_edit = kNewRecommendation;
  }

  // 4. The comment used, the labels of the market and the tier.
  out.comment = TrimRight(Cut(out.comment_edit.value_or(in.comment), kRecCommentChars));
  const std::u16string& comment = out.comment;
  const std::u16string market = StrFormatT(foreign ? u"해외%s" : u"%s", u"주식");
  const std::u16string tier = StrFormatT(out.free ? u"(무료 %s) " : u"(VIP %s) ", market);
  const std::u16string bullet = out.free ? u"●" : u"★";
  const std::u16string link = StrFormatT(u"http://%s/cafe/?man=%d", in.site_host, in.manager);

  // 5. The profit check composes nothing; a market briefing has no stock
  // part and keeps the title.
  if (in.kind == 11) return out;
  if (in.kind == 9) {
    out.message =
        Cut(StrFormatT(u"%s★시황★ (by %s)\n\n%s\n%s", tier, in.nickname, comment, in.footer), kRecMessageChars);
    out.notice = StrFormatT(u"%s★시황★\nhttp://%s/cafe/?man=%d\n%s", tier, in.site_host, in.manager, comment);
    out.display = CrLf(out.message);
    out.composed = true;
    return out;
  }

  // 6. The stock line of the notice.
  const std::u16string stockLine = out.free ? StrFormatT(u"종목:%s(%s)\n", in.name, in.code)
                                            : StrFormatT(u"종목: ***(%s***)\n", in.code.substr(0, 3));

  // 7. The buy range.
  if (in.flags & kRecRecomputeRange) {
    const double p = in.range_percent;
    out.range_low = (1 - p / 100) * price;
    out.range_high = (1 + p / 100) * price;
    out.range_text = foreign ? StrFormatT(u"%s~%s", FormatRecPrice(out.range_low, out.decimals),
                                          FormatRecPrice(out.range_high, out.decimals))
                             : StrFormatT(u"±%d %%", in.range_percent);
    out.range_label = out.range_text;
  }

  // 8. The recommended price.
  out.rec_price_text = in.rec_price > 0 ? FormatRecPrice(in.rec_price, out.decimals) : std::u16string();
  out.rec_price_label = out.rec_price_text;

  // 9. The take-profit and loss-cut prices, written when asked and read back.
  if (in.flags & kRecRecomputeTake1) out.take1_edit = FormatRecPrice((1 + in.plus_rate / 100.0) * price, out.decimals);
  if (in.flags & kRecRecomputeTake2) out.take2_edit = FormatRecPrice((1 + in.plus_rate2 / 100.0) * price, out.decimals);
  if (in.flags & kRecRecomputeCut) out.cut_edit = FormatRecPrice((1 + out.cut_rate / 100.0) * price, out.decimals);
  out.take1_text = Cut(out.take1_edit ? *out.take1_edit : in.take1_edit, kRecPriceTextChars);
  out.take2_text = Cut(out.take2_edit ? *out.take2_edit : in.take2_edit, kRecPriceTextChars);
  out.cut_text = Cut(out.cut_edit ? *out.cut_edit : in.cut_edit, kRecPriceTextChars);
  out.take_price1 = EditNumber(out.take1_text);
  out.take_price2 = EditNumber(out.take2_text);
  out.cut_price = EditNumber(out.cut_text);

  // 10. Without a price there is nothing to tell.
  if (price <= 0) return out;

  // 11. The derived rates and the combos' values.
  out.cut_percent = (out.cut_price - price) * 100 / price;
  out.min_profit_rate = (out.take_price1 - price) * 100 / price;
  out.plus_rate = in.combo_plus_rate.value_or(10);
  out.cut_rate = in.combo_cut_rate.value_or(-10);
  out.invest_days = in.combo_invest_days.value_or(30);
  out.invest_rate = in.combo_invest_rate.value_or(10);
  out.sell_rate = in.combo_sell_rate.value_or(100);
  if (out.cut_rate > 0) out.cut_rate = -out.cut_rate;
  if (out.cut_percent > 0) out.cut_percent = -out.cut_percent;
  out.combos_read = true;

  // 12. The texts of the kind.
  const std::u16string& name = in.name;
  const std::u16string& code = in.code;
  const std::u16string& pt = out.price_text;
  const std::u16string& rpt = out.rec_price_text;
  const double rate = out.profit_rate;
  switch (in.kind) {
    case 1: {
      out.title = StrFormatT(
          u"%s(%s)/현재가 : %s%s/매수구간 : %s/최저익절 : %.0f%% 이상(%s)/손절가 : %.0f%% 이하(%s)/비중:%d%% /기간 : "
          u"%d일 이내",
          name, code, pt, in.unit, out.range_text, out.min_profit_rate, out.take1_text, out.cut_percent, out.cut_text,
          out.invest_rate, out.invest_days);
      out.message = StrFormatT(u"%s%s매수: %s\n*%s(%s)\n현재: %s%s\n매수: %s\n최저익: %.0f%%", bullet, market,
                               in.site_host, name, code, pt, in.unit, out.range_text, out.min_profit_rate);
      // The notice hides the leading digit of its prices from the VIP tier's
      // outsiders; a free range shows its two prices the same way.
      const std::u16string noticeRange =
          out.free ? StrFormatT(u"*%s~*%s", WithoutFirst(FormatRecPrice(out.range_low, out.decimals)),
                                WithoutFirst(FormatRecPrice(out.range_high, out.decimals)))
                   : out.range_text;
      const std::u16string npt = out.free ? pt : MaskFirst(pt);
      const std::u16string ntake = out.free ? out.take1_text : MaskFirst(out.take1_text);
      const std::u16string ncut = out.free ? out.cut_text : MaskFirst(out.cut_text);
      out.notice = JoinLines({StrFormatT(u"@@%s%s매수 종목 추천", tier, market), link, u"",
                              StrFormatT(u"%s◈현재가 : %s%s", stockLine, npt, in.unit),
                              StrFormatT(u"매수구간 : %s", noticeRange),
                              StrFormatT(u"※최저익절 : %.0f%% 이상(%s)", out.min_profit_rate, ntake),
                              StrFormatT(u"손절가 : %.0f%% 이하(%s)", out.cut_percent, ncut),
                              StrFormatT(u"비중:%d%% /투자기간 : %d일", out.invest_rate, out.invest_days),
                              StrFormatT(u"▶추천사유 : %s", comment)});
      break;
    }
    case 2: {
      const char16_t* state = StateWord(rate, u"수익", u"손실", u"보합");
      out.title = StrFormatT(u"%s(%s)/◈현재가 : %.2f%s/♥추천가 : %.2f%s/ 매도 실시 (특허등록된 Pellard 매도 권장)",
                             name, code, price, in.unit, in.rec_price, in.unit);
      out.message = StrFormatT(u"%s매도: %s\n*%s(%s)\n매도: %s(%s: %.1f%%)\n추천: %s\n비중:%d%%", market, in.site_host,
                               name, code, pt, state, rate, rpt, out.sell_rate);
      out.notice =
          JoinLines({StrFormatT(u"@@%s%s종목 매도", tier, market), link, u"", StrFormatT(u"▶종목 : %s(%s)", name, code),
                     StrFormatT(u"◈현재가 : %s원 (%s : %.1f%%)", pt, state, rate), StrFormatT(u"♥추천가 : %s원", rpt),
                     u"매도 실시(특허등록된 Pellard 매도 권장)", StrFormatT(u"▶매도사유 : %s", comment)});
      break;
    }
    case 7: {
      const char16_t* state = StateWord(rate, u"수익중", u"손실중", u"보합중");
      out.title = StrFormatT(
          u"%s(%s)/현재가 : %s원/홀딩/유효 매수구간 : %s원/최저익절 : %.0f%% 이상(%s)/손절가 : %.0f%% "
          u"이하(%s)/비중:%d%% "
          u"/기간 : %d일 이내",
          name, code, pt, out.range_text, out.min_profit_rate, out.take1_text, out.cut_percent, out.cut_text,
          out.invest_rate, out.invest_days);
      out.message = StrFormatT(
          u"%s◆홀딩◆ 신호 (by %s)\n\n▶종목 : %s(%s)\n◈현재가 : %s원\n유효 매수구간 : %s원\n최저익절 : %.0f%% "
          u"이상(%s)\n손절가 : %.0f%% 이하(%s)\n비중:%d%% /투자기간 : %d일\n▶홀딩사유 : %s\n\n%s",
          tier, in.nickname, name, code, pt, out.range_text, out.min_profit_rate, out.take1_text, out.cut_percent,
          out.cut_text, out.invest_rate, out.invest_days, comment, in.footer);
      out.notice =
          JoinLines({StrFormatT(u"@@%s종목 홀딩", tier), link, u"", StrFormatT(u"▶종목 : %s(%s)", name, code),
                     StrFormatT(u"◈현재가 : %s원 (%s : %.1f%%)", pt, state, rate),
                     StrFormatT(u"매수구간 : %s원", out.range_text), u"홀딩 실시",
                     u"(적은 금액(50만원)으로 시장가 분할 매수/매도 권장)", StrFormatT(u"▶홀딩사유 : %s", comment)});
      break;
    }
    case 8: {
      const char16_t* state = StateWord(rate, u"수익중", u"손실중", u"보합");
      out.title = StrFormatT(u"%s(%s)/현재가 : %s원/♥추천가 : %s원/리뷰 : %s", name, code, pt, rpt, comment);
      out.message = StrFormatT(u"%s◆리뷰◆ (by %s)\n\n종목 : %s(%s)\n◈현재가 : %s원\n♥추천가 : %s원\n%s 리뷰 : %s\n\n%s",
                               tier, in.nickname, name, code, pt, rpt, state, comment, in.footer);
      out.notice = JoinLines({StrFormatT(u"@@%s종목 리뷰", tier), link, u"", StrFormatT(u"▶종목 : %s(%s)", name, code),
                              StrFormatT(u"◈현재가 : %s원 (%s : %.1f%%)", pt, state, rate),
                              StrFormatT(u"♥추천가 : %s원", rpt), StrFormatT(u"%s 리뷰 : %s", state, comment)});
      break;
    }
    default:
      // Another kind has no texts of its own: the last ones are shown.
      out.display = CrLf(out.message);
      return out;
  }
  out.title = Cut(out.title, kRecTitleChars);
  out.message = Cut(out.message, kRecMessageChars);

  // 13. The display text; the notice goes to the clipboard.
  out.display = CrLf(in.kind == 1 ? out.message + u"\n-------\n" : out.message);
  out.composed = true;
  out.result = 1;
  return out;
}

std::u16string StockSiteHostFromSetting(const std::u16string& value) {
  size_t b = 0, e = value.size();
  while (b < e && (value[b] == u' ' || value[b] == u'\t')) ++b;
  while (e > b && (value[e - 1] == u' ' || value[e - 1] == u'\t')) --e;
  std::u16string host = value.substr(b, e - b);
  // A host name with an optional port: it stands between "http://" and
  // "/cafe/" in the links.
  if (host.empty() || host.size() > 253) return kDefaultStockSiteHost;
  for (char16_t c : host) {
    const bool ok = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'.' ||
                    c == u'-' || c == u':';
    if (!ok) return kDefaultStockSiteHost;
  }
  return host;
}

}  // namespace talvoro
