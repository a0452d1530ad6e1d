// The expert group server stand-in: state, the list replies and the posts.
#include "cafe_server.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace korvath::testing {

// Everything the handlers and the test-side methods share, guarded by the one mutex. The methods
// in here do not lock, so callers must already hold it.
struct CafeServer::State {
  mutable std::mutex mutex;
  std::vector<CafeGroup> groups;
  std::vector<CafeMember> members;
  std::vector<CafeRecommendation> recs;
  std::map<int, std::vector<std::string>> receivers;
  std::string mod_time;
  int approved = 1;
  std::string cur_time;
  bool list_all = false;
  // One-based numbers of the calls that are to misbehave. Each is compared with its counter after
  // the increment, so 0 never matches.
  int fail_sms = 0, fail_member = 0, drop_err = 0;
  std::string join_err = "0";
  int sms_calls = 0, member_calls = 0, post_calls = 0;
  std::vector<CafeSmsBatch> batches;
  std::vector<CafeProfitCheck> checks;
  // Only members sent through the upload call; those also go into `members`, next to the ones the
  // test added.
  std::vector<CafeMember> uploads;
  int denied = 0, joins = 0;
  // Stays above every idx in `recs`, both for posted entries and for those the test adds with
  // their own idx.
  int next_idx = 1;

  // Returns a pointer into `groups`, which a later push_back may invalidate, so use it only while
  // the lock is held.
  const CafeGroup* Group(int idx) const {
    for (const CafeGroup& g : groups)
      if (g.idx == idx) return &g;
    return nullptr;
  }
  bool IsManager(int cafe, int uidx) const {
    const CafeGroup* g = Group(cafe);
    // An absent uidx field reads as 0; without this test it would match a group whose manager
    // number is 0.
    if (g == nullptr || uidx <= 0) return false;
    if (uidx == g->manager_uidx || uidx == g->sub_manager_uidx) return true;
    // The further managers are a semicolon list: "12;15;" admits 12 and 15, and empty pieces are
    // skipped.
    std::stringstream ids(g->sub_manager_ids);
    std::string id;
    while (std::getline(ids, id, ';'))
      if (!id.empty() && std::atoi(id.c_str()) == uidx) return true;
    return false;
  }
};

namespace {

std::string Escape(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  for (char ch : text) {
    // Compared as unsigned, so the bytes of UTF-8 sequences (0x80 and up) pass through unchanged.
    // As negative chars they would fall under the control character test below.
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += ch;
        }
    }
  }
  return out;
}

// to_chars gives the shortest text that reads back as the same double, independent of the locale:
// 12.5 stays "12.5". It writes no terminator, so the length comes from r.ptr.
std::string Num(double v) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// {"k":"v",...}: every value a quoted text.
class Obj {
 public:
  Obj& S(const char* key, std::string_view value) {
    // The first pair opens the brace and later ones add a comma. The closing brace is added only
    // in the copy Text returns, so pairs can be added conditionally until then.
    text_ += text_.empty() ? "{" : ",";
    text_ += "\"";
    text_ += key;
    text_ += "\":\"";
    text_ += Escape(value);
    text_ += "\"";
    return *this;
  }
  // Numbers take the same path as texts and are quoted too: idx 7 becomes "idx":"7".
  Obj& I(const char* key, long long value) { return S(key, std::to_string(value)); }
  Obj& D(const char* key, double value) { return S(key, Num(value)); }
  std::string Text() const { return text_.empty() ? "{}" : text_ + "}"; }

 private:
  std::string text_;
};

// `info` and the rows must already be JSON objects; they are joined without escaping. The info
// object is wrapped in an array of one.
std::string ListBody(const std::string& info, const std::vector<std::string>& rows) {
  std::string body = "{\"info\":[" + info + "],\"data\":[";
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (i) body += ",";
    body += rows[i];
  }
  body += "]}";
  return body;
}

Reply Json(std::string body) { return Reply::Ok(std::move(body), "application/json; charset=utf-8"); }

// A value of the query or of the form.
std::string Value(const RecordedRequest& r, std::string_view name) {
  // The query wins over a form field of the same name; a name found in neither gives an empty
  // text, which the numeric readers below turn into 0.
  if (auto v = r.QueryParam(name)) return *v;
  return r.Field(name).value_or("");
}
int IntValue(const RecordedRequest& r, std::string_view name) { return std::atoi(Value(r, name).c_str()); }
double NumValue(const RecordedRequest& r, std::string_view name) { return std::atof(Value(r, name).c_str()); }

// Puts plain form fields and multipart parts into one list, so recorded posts look alike whichever
// encoding the client used.
std::vector<HttpField> AllFields(const RecordedRequest& r) {
  std::vector<HttpField> out = r.form_fields;
  for (const MultipartPart& p : r.parts) out.push_back({p.name, p.content});
  return out;
}

// The refusal is carried by "err" in the JSON body; the reply itself is built as an ordinary
// successful one.
Reply Denied() { return Json(Obj().S("err", "403").S("msg", kCafeDeniedMessage).Text()); }

Reply GroupList(CafeServer::State& s) {
  // Held while the whole reply is built, so the rows and mod_time belong to the same moment.
  std::lock_guard<std::mutex> lock(s.mutex);
  std::vector<std::string> rows;
  for (const CafeGroup& g : s.groups) {
    rows.push_back(Obj()
                       .I("idx", g.idx)
                       .S("title", g.title)
                       .S("manager_name", g.manager_name)
                       .I("manager_idx", g.manager_uidx)
                       .I("sub_manager_idx", g.sub_manager_uidx)
                       .S("sub_manager_ids", g.sub_manager_ids)
                       .S("admin_url", g.admin_url)
                       .S("description", g.description)
                       .I("chat_id", g.chat_id)
                       .S("chat_token", CafeBase64(g.chat_token))
                       .S("ps_rates", g.ps_rates)
                       .S("manager_tel", CafeBase64(g.manager_tel))
                       .Text());
  }
  const std::string info = Obj().S("mod_time", s.mod_time).I("approved", s.approved).S("err", "0").S("msg", "").Text();
  return Json(ListBody(info, rows));
}

Reply MemberList(CafeServer::State& s, const RecordedRequest& r) {
  const int cafe = IntValue(r, "cafe");
  std::lock_guard<std::mutex> lock(s.mutex);
  std::vector<std::string> rows;
  for (const CafeMember& m : s.members) {
    if (m.cafe != cafe) continue;
    rows.push_back(Obj()
                       .I("uidx", m.uidx)
                       .S("uid", m.uid)
                       .S("uname", m.uname)
                       .I("cafe", m.cafe)
                       .S("start_date", m.start_date)
                       .S("end_date", m.end_date)
                       .I("state", m.state)
                       .D("order_money", m.order_money)
                       .I("refunded", m.refunded)
                       .S("refund_date", m.refund_date)
                       .Text());
  }
  Obj info;
  info.S("mod_time", s.mod_time);
  // The field is left out entirely, not sent empty, until the test sets a time.
  if (!s.cur_time.empty()) info.S("cur_time", s.cur_time);
  info.I("approved", s.approved).S("auto_trade", "0").S("err", "0").S("msg", "");
  return Json(ListBody(info.Text(), rows));
}

// Reads the entry in place, so the caller holds the lock. The raw fields kept in `posted` are not
// part of the row.
std::string RecRow(const CafeRecommendation& c) {
  return Obj()
      .I("idx", c.idx)
      .S("nation_code", c.nation_code)
      .S("stock_market", c.stock_market)
      .S("stock_code", c.stock_code)
      .S("stock_name", c.stock_name)
      .S("title", c.title)
      .S("author_name", c.author_name)
      .S("comment", c.comment)
      .I("good_cnt", c.good_cnt)
      .I("author_idx", c.author_idx)
      .D("min_profit_rate", c.min_profit_rate)
      .D("min_profit_rate2", c.min_profit_rate2)
      .I("cafe", c.cafe)
      .I("is_free", c.is_free)
      .S("reg_date", c.reg_date)
      .S("rec_date", c.rec_date)
      .S("sell_date", c.sell_date)
      .S("buy_msg", c.buy_msg)
      .S("sell_msg", c.sell_msg)
      .D("buy_price_cur", c.buy_price_cur)
      .D("buy_rate", c.buy_rate)
      .D("losscut_rate", c.losscut_rate)
      .D("cut_price", c.cut_price)
      .D("target_price", c.target_price)
      .D("profit_rate", c.profit_rate)
      .D("profit_rate_day", c.profit_rate_day)
      .I("buy_or_sell", c.buy_or_sell)
      .I("cur_days", c.cur_days)
      .I("finish_days", c.finish_days)
      .I("closed", c.closed)
      .Text();
}

Reply RecList(CafeServer::State& s, const RecordedRequest& r) {
  const int cafe = IntValue(r, "cafe");
  std::lock_guard<std::mutex> lock(s.mutex);
  std::vector<std::string> rows;
  // With list_all set the requested group is ignored and entries of every group are returned.
  for (const CafeRecommendation& c : s.recs)
    if (s.list_all || c.cafe == cafe) rows.push_back(RecRow(c));
  const std::string info =
      Obj().S("mod_time", s.mod_time).I("approved", s.approved).S("err", "0").S("msg", "").S("auto_trade", "0").Text();
  return Json(ListBody(info, rows));
}

// Runs under the lock PostRecommendation already holds; locking again here would deadlock, as
// std::mutex is not recursive.
Reply ProfitCheck(CafeServer::State& s, const RecordedRequest& r, int cafe) {
  CafeProfitCheck check;
  check.cafe = cafe;
  check.item_cnt = IntValue(r, "item_cnt");
  check.fields = AllFields(r);
  int updated = 0;
  for (const HttpField& f : check.fields) {
    // rfind with position 0 is a prefix test. The rest of the name pairs the fields: "code_3"
    // belongs with "profit_3".
    if (f.name.rfind("code_", 0) != 0) continue;
    const std::string n = f.name.substr(5);
    const std::string profit = r.Field("profit_" + n).value_or("");
    for (CafeRecommendation& c : s.recs) {
      // Only open buy entries of this group take the new rate, and all that match do. An empty
      // profit leaves the stored rate as it was.
      if (c.cafe == cafe && c.stock_code == f.value && c.buy_or_sell == 1 && c.closed == 0 && !profit.empty()) {
        c.profit_rate = std::atof(profit.c_str());
      }
    }
    // Counts the code fields received, whether or not a stored entry matched.
    ++updated;
  }
  // The loop above iterates over check.fields, so the record may be moved away only now.
  s.checks.push_back(std::move(check));
  return Json(Obj().I("check_cnt", updated).S("err", "0").S("msg", "").Text());
}

Reply PostRecommendation(CafeServer::State& s, const RecordedRequest& r) {
  const int cafe = IntValue(r, "cafe");
  std::lock_guard<std::mutex> lock(s.mutex);
  // Comes before anything else is touched: a refused request uses up no idx, does not advance
  // post_calls and is seen only in `denied`.
  if (!s.IsManager(cafe, IntValue(r, "uidx"))) {
    ++s.denied;
    return Denied();
  }
  // A profit check arrives at the same address but is not counted as a post, so DropErrOfPost
  // numbers real recommendations only.
  if (Value(r, "op") == "7") return ProfitCheck(s, r, cafe);
  const int call = ++s.post_calls;
  CafeRecommendation c;
  c.idx = s.next_idx++;
  c.cafe = cafe;
  c.nation_code = Value(r, "nation_code");
  c.stock_market = Value(r, "stock_mkt");
  c.stock_code = Value(r, "stock_code");
  c.stock_name = Value(r, "stock_name");
  c.title = Value(r, "tit");
  c.comment = Value(r, "msg");
  c.author_idx = IntValue(r, "author_idx");
  c.author_name = Value(r, "author_name");
  c.buy_or_sell = IntValue(r, "buy_or_sell");
  c.is_free = IntValue(r, "free");
  c.rec_date = Value(r, "rec_time");
  c.buy_msg = Value(r, "buy_msg");
  c.sell_msg = Value(r, "sell_msg");
  c.buy_price_cur = NumValue(r, "buy_price_cur");
  c.buy_rate = NumValue(r, "buy_rate");
  c.losscut_rate = NumValue(r, "losscut_rate");
  c.cut_price = NumValue(r, "cut_price");
  c.target_price = NumValue(r, "target_price");
  c.min_profit_rate = NumValue(r, "min_profit_rate");
  c.finish_days = IntValue(r, "invest_term");
  // Keeps the fields as sent, including ones not read above, for tests to inspect.
  c.posted = AllFields(r);
  // A sell also turns the matching buys into closed sells, taking over its message and using its
  // rec_date as their sell date. The sell is then stored as an entry of its own.
  if (c.buy_or_sell == 2) {
    // A sell closes the open buy recommendation of the stock.
    for (CafeRecommendation& open : s.recs) {
      if (open.cafe == cafe && open.stock_code == c.stock_code && open.buy_or_sell == 1 && open.closed == 0) {
        open.buy_or_sell = 2;
        open.closed = 1;
        open.sell_msg = c.sell_msg;
        open.sell_date = c.rec_date;
      }
    }
  }
  s.recs.push_back(c);

  const auto it = s.receivers.find(cafe);
  // A named empty list, so that `tels` can refer to either list without a copy and without adding
  // an entry to the map.
  const std::vector<std::string> none;
  const std::vector<std::string>& tels = it == s.receivers.end() ? none : it->second;
  int members = 0;
  for (const CafeMember& m : s.members) members += m.cafe == cafe ? 1 : 0;
  Obj reply;
  // The two counts have different sources: with 3 members and 2 receivers the reply says
  // sms_ok_cnt 2 and sms_req_cnt 3.
  reply.I("idx", c.idx).I("sms_ok_cnt", static_cast<long long>(tels.size())).I("sms_req_cnt", members);
  // On the chosen post only "err" is missing; the recommendation has been stored and the other
  // fields are sent as usual.
  if (call != s.drop_err) reply.S("err", "0");
  reply.S("msg", "");
  if (!tels.empty()) {
    std::string list;
    // Every number is followed by a semicolon, the last one too, before the list is encoded as a
    // whole.
    for (const std::string& t : tels) list += t + ";";
    reply.S("sms_tels", CafeBase64(list));
  }
  return Json(reply.Text());
}

Reply SmsSend(CafeServer::State& s, const RecordedRequest& r) {
  std::lock_guard<std::mutex> lock(s.mutex);
  CafeSmsBatch b;
  b.rec = IntValue(r, "rec");
  b.cafe = IntValue(r, "cafe");
  b.buy_or_sell = IntValue(r, "buy_or_sell");
  b.count = IntValue(r, "recv_tels_cnt");
  b.tels = Value(r, "recv_tels");
  b.msg = Value(r, "msg");
  // Increments, then compares: with fail_sms 2 the second call fails. The batch is recorded either
  // way, so tests can see what the failed call carried.
  b.failed = ++s.sms_calls == s.fail_sms;
  s.batches.push_back(b);
  // Fails at the HTTP level, unlike a failed member upload, which reports its error inside the
  // JSON.
  if (b.failed) return Reply::Status(500, "relay failed");
  return Json(Obj().I("sms_ok_cnt", b.count).S("err", "0").Text());
}

Reply MemberUp(CafeServer::State& s, const RecordedRequest& r) {
  const int cafe = IntValue(r, "cafe");
  std::lock_guard<std::mutex> lock(s.mutex);
  if (!s.IsManager(cafe, IntValue(r, "uidx"))) {
    ++s.denied;
    return Denied();
  }
  // Counts only calls that passed the manager check. The failing one stores no member.
  if (++s.member_calls == s.fail_member) return Json(Obj().S("err", "1").S("msg", "입력 실패").Text());
  CafeMember m;
  m.cafe = cafe;
  m.tp = IntValue(r, "tp");
  m.uname = Value(r, "uname");
  m.tel = Value(r, "tel");
  m.reg_date = Value(r, "reg_date");
  m.start_date = Value(r, "dt");
  s.uploads.push_back(m);
  // Stored among the members as well, so the next member list of the group shows the upload.
  s.members.push_back(m);
  return Json(Obj().S("err", "0").S("msg", "OK").Text());
}

Reply JoinUp(CafeServer::State& s, const RecordedRequest&) {
  std::lock_guard<std::mutex> lock(s.mutex);
  // Counted before the answer is chosen, so attempts answered with an error are included.
  ++s.joins;
  return Json(Obj().S("err", s.join_err).S("msg", s.join_err == "0" ? "" : "가입 실패").Text());
}

}  // namespace

std::string CafeBase64(const std::string& bytes) {
  static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  std::size_t i = 0;
  // Written as i + 2 < size because size - 2 would wrap around for inputs shorter than two bytes.
  for (; i + 2 < bytes.size(); i += 3) {
    // Packs three bytes into 24 bits and cuts them into four groups of six: "Man" gives "TWFu".
    const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                       static_cast<unsigned char>(bytes[i + 2]);
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += kAlphabet[v & 63];
  }
  if (i < bytes.size()) {
    // One or two bytes are left over. The missing ones count as zero bits and are marked by
    // padding: "M" gives "TQ==", "Ma" gives "TWE=".
    unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += i + 1 < bytes.size() ? kAlphabet[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

CafeServer::CafeServer(WebApiStandIn& api) : state_(std::make_shared<State>()) {
  // Each handler captures its own shared_ptr, so the state lives on while the API can still call
  // it, even after this object is gone.
  auto s = state_;
  api.AddHandler("stock/cafe_list", [s](const RecordedRequest&) { return GroupList(*s); });
  api.AddHandler("stock/cafe_member_list", [s](const RecordedRequest& r) { return MemberList(*s, r); });
  api.AddHandler("stock/cafe_rec_items_list", [s](const RecordedRequest& r) { return RecList(*s, r); });
  api.AddHandler("stock/cafe_rec_items_up", [s](const RecordedRequest& r) { return PostRecommendation(*s, r); });
  api.AddHandler("stock/cafe_rec_sms_send", [s](const RecordedRequest& r) { return SmsSend(*s, r); });
  api.AddHandler("stock/cafe_member_up", [s](const RecordedRequest& r) { return MemberUp(*s, r); });
  api.AddHandler("stock/cafe_join_up", [s](const RecordedRequest& r) { return JoinUp(*s, r); });
}

CafeServer::~CafeServer() = default;

void CafeServer::AddGroup(const CafeGroup& group) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->groups.push_back(group);
}
void CafeServer::AddMember(const CafeMember& member) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->members.push_back(member);
}
void CafeServer::AddRecommendation(const CafeRecommendation& rec) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  CafeRecommendation c = rec;
  // An entry without an idx gets the next free one. A given idx moves the counter only upwards:
  // after 10 the next is 11, and adding 4 later leaves it at 11.
  if (c.idx <= 0) c.idx = state_->next_idx;
  if (c.idx >= state_->next_idx) state_->next_idx = c.idx + 1;
  state_->recs.push_back(std::move(c));
}
void CafeServer::SetReceivers(int cafe, const std::vector<std::string>& tels) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  // Replaces the group's whole list; an empty one makes later posts answer without "sms_tels".
  state_->receivers[cafe] = tels;
}
void CafeServer::SetModTime(const std::string& modTime) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->mod_time = modTime;
}
void CafeServer::SetApproved(int approved) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->approved = approved;
}
void CafeServer::SetCurTime(const std::string& curTime) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->cur_time = curTime;
}
void CafeServer::SetListAllGroups(bool all) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->list_all = all;
}
// `n` counts from the first batch this server received, not from this call; a number already
// passed has no effect.
void CafeServer::FailSmsBatch(int n) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->fail_sms = n;
}
void CafeServer::FailMemberUpload(int n) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->fail_member = n;
}
void CafeServer::SetJoinError(const std::string& err) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->join_err = err;
}
void CafeServer::DropErrOfPost(int n) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->drop_err = n;
}

// Like the getters below, returns a copy made under the lock, so a test can go through it while
// requests are still being served.
std::vector<CafeGroup> CafeServer::groups() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->groups;
}
std::vector<CafeMember> CafeServer::members() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->members;
}
std::vector<CafeRecommendation> CafeServer::recommendations() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->recs;
}
std::vector<CafeSmsBatch> CafeServer::sms_batches() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->batches;
}
std::vector<CafeProfitCheck> CafeServer::profit_checks() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->checks;
}
std::vector<CafeMember> CafeServer::member_uploads() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->uploads;
}
int CafeServer::denied_count() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->denied;
}
int CafeServer::join_count() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->joins;
}
// The locking entry for tests. Handlers hold the mutex already and call the State method directly.
bool CafeServer::IsManager(int cafe, int uidx) const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->IsManager(cafe, uidx);
}

}  // namespace korvath::testing
