// The recommendation composer's posts, replies, texts and relay batches.
#include "sms_relay.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/base/codepage.h"
#include "stock_text.h"
#include "stock_web_query.h"
#include "str_base64.h"
#include "str_number.h"

namespace talvoro {
namespace {

std::string U8(const std::u16string& text) { return platform::WideToUtf8(text); }

int ClampInt(long long value) {
  return value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

std::string IntText(long long value) { return std::to_string(value); }
std::string DoubleText(double value) {
  char text[400];
  std::snprintf(text, sizeof text, "%f", value);
  return text;
}
std::string DateText(const SYSTEMTIME& date) {
  if (date.wYear < 1901 || date.wYear > 2899) return {};
  char text[32];
  std::snprintf(text, sizeof text, "%d-%02d-%02d", date.wYear, date.wMonth, date.wDay);
  return text;
}

void Add(form_fields_t* fields, const char* name, std::string value) {
  if (value.empty()) return;  // empty texts are left out
  fields->push_back({name, std::move(value)});
}
void AddInt(form_fields_t* fields, const char* name, long long value) { Add(fields, name, IntText(value)); }
void AddDouble(form_fields_t* fields, const char* name, double value) { Add(fields, name, DoubleText(value)); }
void AddText(form_fields_t* fields, const char* name, const std::u16string& value) { Add(fields, name, U8(value)); }

// The fields every recommendation post starts with (after the common ones).
void AddHead(form_fields_t* fields, const SYSTEMTIME& date, int cafe, int smsSend) {
  Add(fields, "to", "*cafe*");
  Add(fields, "rec_time", DateText(date));
  AddInt(fields, "cafe", cafe);
  AddInt(fields, "pc_sms_send", smsSend);
}

std::string Number0(double value) {
  char16_t text[160] = {};
  StrFormatNumber2(value, 0, text, nullptr);
  return U8(text);
}

bool IsForeignMarket(char m) { return m == 'A' || m == 'D' || m == 'H' || m == 'N'; }

}  // namespace

std::u16string RecKindWord(int kind) {
  switch (kind) {
    case 1:
      return u"매수";
    case 2:
      return u"매도";
    case 7:
      return u"홀딩";
    case 8:
      return u"리뷰";
    case 9:
      return u"시황";
    case 11:
      return u"수익체크";
    default:
      return {};
  }
}

std::u16string RecSendPrefix(int free, bool foreign) {
  return StockFormat(free ? "★무료 %s%s★ " : "○VIP %s%s○ ", foreign ? "해외" : "", "주식");
}

// ---- the receiver list

sms_batch_s CutSmsBatch(const char* list, size_t length, size_t pos, int maxCount) {
  sms_batch_s batch;
  if (!list || pos >= length || maxCount <= 0) return batch;
  size_t p = pos;
  while (p < length) {
    const void* found = std::memchr(list + p, ';', length - p);
    if (!found) {
      // A last number without its ';': sent and counted unless only blanks.
      bool number = false;
      for (size_t i = p; i < length; ++i)
        if (list[i] != ' ' && list[i] != '\t' && list[i] != '\r' && list[i] != '\n' && list[i] != '\0') number = true;
      if (number) {
        batch.text.append(list + p, length - p);
        batch.text.push_back(';');
        ++batch.count;
      }
      p = length;
      break;
    }
    const size_t end = static_cast<size_t>(static_cast<const char*>(found) - list) + 1;
    batch.text.append(list + p, end - p);
    ++batch.count;
    p = end;
    if (batch.count >= maxCount) break;
  }
  batch.has_next = p < length;
  batch.next = batch.has_next ? p : 0;
  return batch;
}

void WipeBytes(void* bytes, size_t length) {
  if (!bytes) return;
  volatile unsigned char* p = static_cast<volatile unsigned char*>(bytes);
  while (length--) *p++ = 0;
}

void WipeString(std::string* text) {
  if (!text) return;
  WipeBytes(text->data(), text->size());
  text->clear();
}

// ---- replies

rec_post_reply_s ReadRecPostReply(std::string_view reply) {
  rec_post_reply_s r;
  std::string value;
  r.idx = ClampInt(ReadReplyInt(reply, "idx", -1));
  r.has_ok_cnt = ReadReplyValue(reply, "sms_ok_cnt", &value);
  r.sms_ok_cnt = ClampInt(ReadReplyInt(reply, "sms_ok_cnt", 0));
  r.sms_req_cnt = ClampInt(ReadReplyInt(reply, "sms_req_cnt", 0));
  r.has_err = ReadReplyValue(reply, "err", &value);
  r.err = ClampInt(ReadReplyInt(reply, "err", -1));
  if (r.has_err && r.err == -1 && value != "-1") r.has_err = false;  // not a number
  r.check_cnt = ClampInt(ReadReplyInt(reply, "check_cnt", 0));
  WipeString(&value);
  r.has_tels = ReadReplyValue(reply, "sms_tels", &r.sms_tels);
  return r;
}

int RecPostResult(const post_outcome_s& outcome, const rec_post_reply_s& reply) {
  if (outcome.status == 200) return reply.err;
  if (outcome.status > 0) return outcome.status;
  return -1;
}

int ProfitCheckResult(const post_outcome_s& outcome, const rec_post_reply_s& reply) {
  if (outcome.status == 200) return reply.has_err ? reply.err : 473;
  if (outcome.status > 0) return outcome.status;
  if (outcome.status == 0 && outcome.replied) return 472;
  return 471;
}

int SmsBatchResult(const post_outcome_s& outcome, const rec_post_reply_s& reply) {
  if (outcome.status != 200) return -1;
  if (reply.has_err && reply.err != 0) return -1;
  return reply.has_ok_cnt ? reply.sms_ok_cnt : 1;
}

bool RelayDue(const rec_post_reply_s& reply) { return reply.has_tels && reply.sms_ok_cnt > 0 && reply.idx > 0; }

bool DecodeReceivers(const std::string& base64, char** list, size_t* length) {
  *list = nullptr;
  *length = 0;
  if (base64.empty() || base64.size() > INT_MAX) return false;
  char* out = nullptr;
  int count = 0;
  if (!base64_decode_alloc(base64.data(), static_cast<int>(base64.size()), &out, &count) || !out || count <= 0) {
    if (out) {
      WipeBytes(out, count > 0 ? static_cast<size_t>(count) : 0);
      std::free(out);
    }
    return false;
  }
  *list = out;
  *length = static_cast<size_t>(count);
  return true;
}

void ReleaseReceivers(char** list, size_t* length) {
  if (*list) {
    WipeBytes(*list, *length);
    std::free(*list);
  }
  *list = nullptr;
  *length = 0;
}

// ---- forms

form_fields_t RecommendationFields(const rec_post_input_s& in) {
  form_fields_t f;
  AddHead(&f, in.rec_date, in.cafe, in.sms_send);
  AddText(&f, "tit", in.title);
  AddText(&f, "msg", in.message);
  AddInt(&f, "author_idx", in.author_idx);
  AddText(&f, "author_name", in.author_name);
  Add(&f, "nation_code", in.nation_code);
  AddText(&f, "stock_code", in.stock_code);
  if (in.stock_mkt) Add(&f, "stock_mkt", std::string(1, in.stock_mkt));
  AddText(&f, "stock_name", in.stock_name);
  AddInt(&f, "buy_or_sell", in.kind);
  AddInt(&f, "free", in.free);
  if (in.kind == 1) {
    AddInt(&f, "buy_on", 1);
    AddInt(&f, "buy_more", in.rebuy);
    AddInt(&f, "strong_buy_on", in.strong);
    AddInt(&f, "buy_rate", in.invest_rate);
    AddInt(&f, "invest_term", in.invest_days);
    AddText(&f, "buy_msg", in.comment);
    AddDouble(&f, "buy_price", in.range_low);
    AddDouble(&f, "buy_price2", in.range_high);
    AddDouble(&f, "buy_price_cur", in.price);
    AddDouble(&f, "target_price", in.take_price1);
    AddDouble(&f, "cut_price", in.cut_price);
    AddDouble(&f, "min_profit_rate", in.min_profit_rate);
    AddDouble(&f, "losscut_rate", in.cut_percent);
  } else {
    AddInt(&f, "sell_on", 1);
    AddInt(&f, "strong_sell_on", in.strong);
    AddDouble(&f, "sell_price", in.price);
    AddText(&f, "sell_msg", in.comment);
    AddInt(&f, "sell_rate", in.sell_rate);
  }
  return f;
}

form_fields_t AutoRecommendationFields(const rec_post_input_s& in) {
  form_fields_t f;
  AddHead(&f, in.rec_date, in.cafe, in.sms_send);
  AddText(&f, "tit", in.title);
  AddText(&f, "msg", in.message);
  AddInt(&f, "author_idx", in.author_idx);
  AddText(&f, "author_name", in.author_name);
  AddText(&f, "stock_code", in.stock_code);
  AddText(&f, "stock_name", in.stock_name);
  AddInt(&f, "buy_or_sell", in.kind);
  AddInt(&f, "free", in.free);
  if (in.kind == 1) {
    AddInt(&f, "buy_on", 1);
    AddInt(&f, "strong_buy_on", in.strong);
    AddText(&f, "buy_msg", in.comment);
  } else {
    AddInt(&f, "sell_on", 1);
    AddInt(&f, "strong_sell_on", in.strong);
    AddDouble(&f, "sell_price", in.price);
    AddText(&f, "sell_msg", in.comment);
    AddInt(&f, "sell_rate", in.sell_rate);
  }
  return f;
}

form_fields_t ProfitCheckFields(const SYSTEMTIME& recDate, int cafe, int smsSend,
                                const std::vector<profit_check_item_s>& items) {
  form_fields_t f;
  AddHead(&f, recDate, cafe, smsSend);
  AddInt(&f, "buy_or_sell", 11);
  Add(&f, "op", "7");
  AddInt(&f, "item_cnt", static_cast<long long>(items.size()));
  int number = 0;
  for (const profit_check_item_s& item : items) {
    ++number;
    if (!(item.price > 0)) continue;
    char name[32];
    std::snprintf(name, sizeof name, "code_%d", number);
    Add(&f, name, U8(item.code));
    std::snprintf(name, sizeof name, "profit_%d", number);
    Add(&f, name, DoubleText(item.profit_rate));
    std::snprintf(name, sizeof name, "price_%d", number);
    Add(&f, name, DoubleText(item.price));
  }
  return f;
}

int PricedItemCount(const std::vector<profit_check_item_s>& items) {
  return static_cast<int>(
      std::count_if(items.begin(), items.end(), [](const profit_check_item_s& i) { return i.price > 0; }));
}

form_fields_t SmsBatchFields(const std::string& batch, const std::u16string& message, int rec, int cafe, int kind,
                             int count) {
  form_fields_t f;
  Add(&f, "recv_tels", batch);
  AddText(&f, "msg", message);
  AddInt(&f, "rec", rec);
  AddInt(&f, "cafe", cafe);
  AddInt(&f, "buy_or_sell", kind);
  AddInt(&f, "recv_tels_cnt", count);
  return f;
}

std::string JoinGroupQuery(const join_query_s& q) {
  CWebQuery w;
  w.Add("b2b", "stock");
  w.Add("rsp", "json");
  w.AddInt("co", q.co);
  w.AddInt("agc", q.agc);
  w.AddInt("gdp", q.gdp);
  w.AddInt("deployer", q.deployer);
  w.AddInt("cafe", q.cafe);
  w.Add("opcmd", "list");
  w.AddInt("uidx", q.uidx);
  w.Add("tk", q.tk);
  w.Add("uid2", U8(q.uid2));
  w.Add("uname2", U8(q.uname2));
  return "?" + w.Text();
}

// ---- message texts

std::u16string RecNoStockText() { return u"종목코드 및 종목이름을 정확히 입력해 주세요"; }
std::u16string RecNoGroupText() { return u"종목을 선택해 주세요"; }

std::u16string RecNoCommentText(const std::u16string& prefix, const std::u16string& kindWord,
                                const std::u16string& message) {
  return StockFormat("%s%s에 대한, 종목 코멘트를 적어주세요.\n-------\n%s\n-------\n\n간단하게라도 적어주세요",
                     U8(prefix).c_str(), U8(kindWord).c_str(), U8(message).c_str());
}

std::u16string RecSendQuestion(const std::u16string& prefix, const std::u16string& kindWord,
                               const std::u16string& message) {
  const std::string kind = U8(kindWord);
  return StockFormat("%s%s 문자/푸시메시지를 보낼까요?\n--------\n%s\n-------\n%s 문자/푸시메시지를 보낼까요?",
                     U8(prefix).c_str(), kind.c_str(), U8(message).c_str(), kind.c_str());
}

std::u16string RecSentText(const std::u16string& kindWord, int okCount, int reqCount, bool relaying) {
  return StockFormat(relaying ? "종목 %s 추천을 했으며, 잠시 기다려 주세요.\n문자를 송신중입니다.\n문자 송신 : "
                                "%d명(고객수 : %d명)\n(추천 메시지는 클립보드에 복사 되었습니다)"
                              : "종목 %s 추천을 했습니다.\n문자 송신 : %d명(고객수 : %d명)\n(추천 메시지는 "
                                "클립보드에 복사 되었습니다)",
                     U8(kindWord).c_str(), okCount, reqCount);
}

std::u16string RecFailedText(const std::u16string& kindWord, int result, int okCount, int reqCount) {
  return StockFormat("%s 추천하지 못했습니다.\n----\n에러 : %d\n송신성공 : %d (고객수 : %d명)", U8(kindWord).c_str(),
                     result, okCount, reqCount);
}

std::u16string ProfitCheckDeniedText() { return u"접근 권한이 없습니다"; }
std::u16string ProfitCheckNoPriceText(int count) {
  return StockFormat("%d개 추천 종목 모두가 시세가 수신되지 않았습니다", count);
}
std::u16string ProfitCheckQuestion(int priced, int all) {
  return StockFormat("추천 종목 %d개(전체 %d개) 수익률을 서버에 갱신할까요?\n\n주기적으로 해주시길 부탁드립니다.",
                     priced, all);
}
std::u16string ProfitCheckDoneText(int checkCount) {
  return StockFormat("종목 %d 개 수익률을 갱신했습니다", checkCount);
}
std::u16string ProfitCheckErrorText(int result) { return StockFormat("에러(%d)가 발생했습니다", result); }
std::u16string JoinQuestion() { return u"카페에 가입 할까요?"; }
std::u16string JoinDoneText() { return u"가입에 성공했습니다."; }
std::u16string JoinFailedText(int result) {
  return StockFormat("가입하지 못했습니다.\n에러(%d)\n\n관리자에게 문의 부탁드립니다.", result);
}

// ---- the automatic sell texts

auto_rec_texts_s ComposeAutoSellTexts(const auto_rec_input_s& in) {
  auto_rec_texts_s out;
  out.free = in.free;
  if (!(in.price > 0)) return out;
  const double price = in.price;
  const double rec = in.rec_price > 0 ? in.rec_price : price;
  const std::string priceText = Number0(price);
  const double profit = (price - rec) * 100 / rec;
  out.profit_rate = profit;
  const char* comment;
  if (profit >= 50) {
    comment = "대박 수익 축하드립니다";
    out.free = 1;
  } else if (profit >= 15) {
    comment = "고 수익 축하드립니다";
    out.free = 1;
  } else if (profit >= 5) {
    comment = "수익 축하드립니다";
    if (!out.free && profit > 10) out.free = 1;
  } else if (profit <= -5) {
    comment = "손절하여 죄송합니다";
    out.free = 0;
  } else {
    comment = "종목 교체를 위한 매도";
    out.free = 0;
  }
  out.comment = platform::Utf8ToWide(comment);
  const std::string tier =
      U8(StockFormat(out.free ? "(무료 %s%s) " : "(VIP %s%s) ", IsForeignMarket(in.market) ? "해외" : "", "주식"));
  const char* state = profit > 0 ? "★수익" : profit < 0 ? "손실률" : "보합";
  const std::string recText = Number0(rec);
  const std::string name = U8(in.name), code = U8(in.code), host = U8(in.site_host);
  out.title = StockFormat("%s(%s)/◈현재가 : %.0f원/♥추천가 : %.0f원/ 매도 실시 (특허등록된 Pellard 매도 권장)",
                          name.c_str(), code.c_str(), price, rec);
  out.message = StockFormat("매도:%s %s\n*%s(%s)\n매도: %s(%s: %.1f%%)\n추천가: %s", "주식", host.c_str(), name.c_str(),
                            code.c_str(), priceText.c_str(), state, profit, recText.c_str());
  out.notice = StockFormat(
      "@@%s종목 매도\nhttp://%s/cafe/?man=%d\n\n▶종목 : %s(%s)\n◈현재가 : %s원 (%s : %.1f%%)\n♥추천가 : "
      "%s원\n매도 실시(특허등록된 Pellard 매도 권장)\n▶매도사유 : %s",
      tier.c_str(), host.c_str(), in.manager, name.c_str(), code.c_str(), priceText.c_str(), state, profit,
      recText.c_str(), comment);
  out.composed = 1;
  return out;
}

}  // namespace talvoro
