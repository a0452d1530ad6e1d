#pragma once
// The recommendation composer's server side apart from its window: the kind
// words, the fields of the recommendation, profit-check and relay forms in
// the order they are sent, the keys of the web API's replies and what they
// mean for the caller, the message texts, the join query, the automatic sell
// texts and the cutting of the SMS receiver list into batches.
//
// Form values are texts as the typed form builders print them: integers in
// decimal, doubles with six decimals, dates "YYYY-MM-DD" (years 1901-2899,
// else the field is left out), wide texts as UTF-8; an empty value is left
// out of the form.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/types.h"

namespace talvoro {

// The relay: at most this many receivers per post, one post per tick of
// timer 20 every 100 ms.
inline constexpr int kSmsBatchMax = 10;
inline constexpr unsigned kRelayTimerId = 20;
inline constexpr unsigned kRelayTimerMs = 100;
// Time-outs of the recommendation post, the profit check and the join
// (5 s) and of one relay post (10 s).
inline constexpr int kRecPostTimeoutMs = 5000;
inline constexpr int kSmsPostTimeoutMs = 10000;
// Path keywords of the web API.
inline constexpr char16_t kRecItemsUpPath[] = u"stock/cafe_rec_items_up";
inline constexpr char16_t kRecSmsSendPath[] = u"stock/cafe_rec_sms_send";
inline constexpr char16_t kCafeJoinUpPath[] = u"stock/cafe_join_up";
// The comments of the automatic sells of the group monitor.
inline constexpr char16_t kAutoTakeProfitComment[] = u"자동 익절";
inline constexpr char16_t kAutoLossCutComment[] = u"자동 손절";

// 1 "매수", 2 "매도", 7 "홀딩", 8 "리뷰", 9 "시황", 11 "수익체크"; empty for
// any other kind.
std::u16string RecKindWord(int kind);
// "★무료 %s%s★ " (free) or "○VIP %s%s○ ", filled with "해외" for a foreign
// stock (else nothing) and "주식".
std::u16string RecSendPrefix(int free, bool foreign);

// ---- the receiver list
// One batch of the receiver list: the numbers of the batch, each followed
// by ';' (a last number without its ';' gets one), how many there are and
// where the next batch starts.
struct sms_batch_s {
  std::string text;
  int count = 0;
  size_t next = 0;
  bool has_next = false;
};
// The batch at `pos` of the list's `length` bytes: up to `maxCount` numbers,
// each ended by ';'. At the last ';' taken the batch is cut and the next
// one lies behind it when bytes remain; with fewer numbers the batch is the
// rest of the list, where a last number without ';' (one that is not only
// blanks) counts too.
sms_batch_s CutSmsBatch(const char* list, size_t length, size_t pos, int maxCount = kSmsBatchMax);
// Overwrites the bytes with zeros in a way the compiler keeps.
void WipeBytes(void* bytes, size_t length);
void WipeString(std::string* text);

// ---- replies
// The keys of a reply of the recommendation post, the profit check, the
// relay and the join; each value is the text between the first pair of
// double quotes behind its key (numbers in range or their default).
struct rec_post_reply_s {
  int idx = -1;         // "idx"
  int sms_ok_cnt = 0;   // "sms_ok_cnt"
  int sms_req_cnt = 0;  // "sms_req_cnt"
  bool has_ok_cnt = false;
  int err = -1;  // "err"
  bool has_err = false;
  int check_cnt = 0;  // "check_cnt"
  bool has_tels = false;
  std::string sms_tels;  // "sms_tels": Base64 of the receiver list
};
rec_post_reply_s ReadRecPostReply(std::string_view reply);
// The outcome of a post: status as the view's post gives it (200, another
// HTTP status, 0 or less without an answer) and whether a body came back.
struct post_outcome_s {
  int status = -1;
  bool replied = false;  // a body came back
};
// The recommendation post and the join: "err" of a status-200 reply (-1
// when missing), another HTTP status as it is, -1 without an answer.
int RecPostResult(const post_outcome_s& outcome, const rec_post_reply_s& reply);
// The profit check: "err" of a status-200 reply (473 when missing), another
// status as it is (472 when it is 0), 471 without an answer.
int ProfitCheckResult(const post_outcome_s& outcome, const rec_post_reply_s& reply);
// One relay post: -1 when it failed (no status-200 reply, or the reply's
// "err" is there and not 0), else "sms_ok_cnt" (1 when missing).
int SmsBatchResult(const post_outcome_s& outcome, const rec_post_reply_s& reply);
// Whether a recommendation reply starts a relay: "sms_tels" present and
// both "sms_ok_cnt" and "idx" above 0.
bool RelayDue(const rec_post_reply_s& reply);
// The receiver list of "sms_tels" (owned, malloc'd; release with
// ReleaseReceivers) and its length; false (null, 0) when it does not decode
// to at least one byte.
bool DecodeReceivers(const std::string& base64, char** list, size_t* length);
void ReleaseReceivers(char** list, size_t* length);

// ---- forms
struct form_field_s {
  std::string name;
  std::string value;
};
using form_fields_t = std::vector<form_field_s>;

// What a recommendation post sends besides the common fields.
struct rec_post_input_s {
  SYSTEMTIME rec_date{};
  int cafe = 0;
  int sms_send = 1;
  std::u16string title, message;
  int author_idx = 0;
  std::u16string author_name;
  std::string nation_code;
  std::u16string stock_code;
  char stock_mkt = 0;
  std::u16string stock_name;
  int kind = 1;
  int free = 0;
  int rebuy = 0;
  int strong = 0;
  int invest_rate = 0;
  int invest_days = 0;
  std::u16string comment;
  double range_low = 0, range_high = 0, price = 0, take_price1 = 0, cut_price = 0;
  double min_profit_rate = 0, cut_percent = 0;
  int sell_rate = 0;
};
// The manual recommendation: to, rec_time, cafe, pc_sms_send, tit, msg,
// author_idx, author_name, nation_code, stock_code, stock_mkt, stock_name,
// buy_or_sell, free, then the buy fields (kind 1) or the sell fields.
form_fields_t RecommendationFields(const rec_post_input_s& in);
// The automatic one: to, rec_time, cafe, pc_sms_send, tit, msg, author_idx,
// author_name, stock_code, stock_name, buy_or_sell, free; kind 1 buy_on,
// strong_buy_on, buy_msg; else sell_on, strong_sell_on, sell_price,
// sell_msg, sell_rate.
form_fields_t AutoRecommendationFields(const rec_post_input_s& in);
// One monitored stock of the profit check, in code order.
struct profit_check_item_s {
  std::u16string code;
  double profit_rate = 0;
  double price = 0;
};
// to, rec_time, cafe, pc_sms_send, buy_or_sell 11, op "7", item_cnt (all
// items), then for every item with a price above 0 code_%d, profit_%d and
// price_%d with its number in the list (from 1).
form_fields_t ProfitCheckFields(const SYSTEMTIME& recDate, int cafe, int smsSend,
                                const std::vector<profit_check_item_s>& items);
// The items with a price above 0.
int PricedItemCount(const std::vector<profit_check_item_s>& items);
// recv_tels, msg, rec, cafe, buy_or_sell, recv_tels_cnt.
form_fields_t SmsBatchFields(const std::string& batch, const std::u16string& message, int rec, int cafe, int kind,
                             int count);

// The join's query behind the address (from '?'), every value escaped.
struct join_query_s {
  int co = 0, agc = 0, gdp = 0, deployer = 0, cafe = 0, uidx = 0;
  std::string tk;
  std::u16string uid2, uname2;
};
std::string JoinGroupQuery(const join_query_s& q);

// ---- message texts
std::u16string RecNoStockText();  // "종목코드 및 종목이름을 정확히 입력해 주세요"
std::u16string RecNoGroupText();  // "종목을 선택해 주세요"
std::u16string RecNoCommentText(const std::u16string& prefix, const std::u16string& kindWord,
                                const std::u16string& message);
std::u16string RecSendQuestion(const std::u16string& prefix, const std::u16string& kindWord,
                               const std::u16string& message);
// The success text (relaying: the one that asks to wait) or the failure text.
std::u16string RecSentText(const std::u16string& kindWord, int okCount, int reqCount, bool relaying);
std::u16string RecFailedText(const std::u16string& kindWord, int result, int okCount, int reqCount);
std::u16string ProfitCheckDeniedText();  // "접근 권한이 없습니다"
std::u16string ProfitCheckNoPriceText(int count);
std::u16string ProfitCheckQuestion(int priced, int all);
std::u16string ProfitCheckDoneText(int checkCount);
std::u16string ProfitCheckErrorText(int result);
std::u16string JoinQuestion();  // "카페에 가입 할까요?"
std::u16string JoinDoneText();
std::u16string JoinFailedText(int result);

// ---- the automatic sell texts
struct auto_rec_input_s {
  std::u16string name, code;
  char market = 0;       // 'A', 'D', 'H', 'N': foreign
  double price = 0;      // current price
  double rec_price = 0;  // recommended price (0 or less: the current price)
  int free = 0;
  std::u16string site_host;
  int manager = 0;
};
struct auto_rec_texts_s {
  int composed = 0;  // 0: no current price, nothing else is set
  int free = 0;      // the free flag after the preset
  double profit_rate = 0;
  std::u16string comment;  // the preset
  std::u16string title, message, notice;
};
auto_rec_texts_s ComposeAutoSellTexts(const auto_rec_input_s& in);

}  // namespace talvoro
