// The expert group window's replies (see cafe_replies.h).
#include "cafe_replies.h"

#include <json/json.h>

#include <cmath>
#include <cstring>
#include <exception>
#include <memory>

#include "platform/base/codepage.h"
#include "str_base64.h"
#include "str_copy.h"
#include "str_date.h"
#include "str_number.h"
#include "time_arith.h"

namespace talvoro {

namespace {

// Numbers beyond this are not prices, rates or counts: they read as 0.
constexpr double kNumberLimit = 1e13;

// Every reader starts here. Member and Later call find, which jsoncpp allows only on an object or
// null, so a root that is an array or a plain value has to be refused before they see it.
bool ParseRoot(const char* body, size_t length, int status, Json::Value* root) {
  if (status != 200 || !body || length == 0) return false;
  Json::CharReaderBuilder builder;
  builder["collectComments"] = false;
  // Nesting deeper than 64 levels makes jsoncpp throw instead of recursing on; the catch below
  // turns that into a plain false.
  builder["stackLimit"] = 64;
  const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  std::string errors;
  try {
    return reader->parse(body, body + length, root, &errors) && root->isObject();
  } catch (const std::exception&) {
    return false;
  }
}

// A value's text as the server sent it ("" for objects, arrays and null).
std::string ValueText(const Json::Value& v) {
  if (v.isString()) return v.asString();
  if (v.isBool()) return v.asBool() ? "1" : "0";
  if (v.isIntegral() || v.isDouble()) return v.asString();
  return {};
}

// Integers as AtoN reads them (no separator removal); numbers beyond the
// 32-bit range read as 0.
int ValueInt(const Json::Value& v) {
  // jsoncpp also calls a double without a fraction integral, so 5.0 gives 5 here, while 3000000000
  // fits no int and gives 0.
  if (v.isIntegral()) {
    if (v.isInt()) return v.asInt();
    return 0;
  }
  if (v.isDouble()) {
    const double d = v.asDouble();
    // The range is checked before the cast because casting a double outside int's range is
    // undefined. The fraction is dropped: 12.7 gives 12.
    return std::isfinite(d) && std::fabs(d) < 2147483647.0 ? static_cast<int>(d) : 0;
  }
  if (!v.isString()) return 0;
  const std::string text = v.asString();
  if (text.size() > 32) return 0;
  // The text is read as a double first, only to learn its size; AtoN then sees nothing that would
  // overflow an int.
  const double d = AtoF(text.c_str(), FALSE);
  if (!std::isfinite(d) || std::fabs(d) >= 2147483647.0) return 0;
  return AtoN(text.c_str(), FALSE);
}

double ValueDouble(const Json::Value& v) {
  double d = 0;
  if (v.isNumeric())
    d = v.asDouble();
  else if (v.isString()) {
    const std::string text = v.asString();
    if (text.size() > 64) return 0;
    d = AtoF(text.c_str(), FALSE);
  }
  // Both paths end here, so NaN, infinity and anything beyond the limit give 0 whether sent as a
  // number or as text.
  return std::isfinite(d) && std::fabs(d) <= kNumberLimit ? d : 0;
}

// Cut at `chars` UTF-16 units without splitting a pair.
std::u16string Cut(std::u16string text, size_t chars) {
  if (text.size() > chars) {
    size_t n = chars;
    // With a limit of 3 and a pair starting at the third unit, text[2] is its first half, so only
    // 2 units are kept.
    if (n > 0 && text[n - 1] >= 0xD800 && text[n - 1] <= 0xDBFF) --n;
    text.resize(n);
  }
  // A NUL would end the text where a list cell reads it.
  const size_t nul = text.find(u'\0');
  if (nul != std::u16string::npos) text.resize(nul);
  return text;
}

std::u16string WideText(const Json::Value& v, size_t chars) {
  std::string utf8 = ValueText(v);
  // The widening reads at most four bytes per kept character.
  if (utf8.size() > chars * 4 + 4) utf8.resize(chars * 4 + 4);
  return Cut(platform::Utf8ToWide(utf8), chars);
}

std::string NarrowText(const Json::Value& v, size_t chars) {
  std::string text = ValueText(v);
  if (text.size() > chars) text.resize(chars);
  const size_t nul = text.find('\0');
  if (nul != std::string::npos) text.resize(nul);
  return text;
}

std::string Base64Bytes(const Json::Value& v, size_t maxBytes) {
  const std::string text = ValueText(v);
  // Base64 needs four characters for three bytes, so 1023 bytes take 1364 characters; the limit of
  // 2054 leaves room for line breaks. Longer text is dropped whole, not cut.
  if (text.empty() || text.size() > maxBytes * 2 + 8) return {};
  // Decoding shrinks the text, so a buffer of the text's own size is enough.
  std::string out(text.size() + 1, '\0');
  const int n =
      base64_decode(text.c_str(), static_cast<int>(text.size()), out.data(), static_cast<int>(text.size()), nullptr);
  // A decoder result of 0 or below gives an empty value, so a bad token does not drop its row.
  out.resize(n > 0 ? static_cast<size_t>(n) : 0);
  if (out.size() > maxBytes) out.resize(maxBytes);
  return out;
}

// Of two keys that fill one value, the one later in the object's text.
const Json::Value& Later(const Json::Value& item, const char* a, const char* b) {
  const Json::Value* va = item.find(a, a + std::strlen(a));
  const Json::Value* vb = item.find(b, b + std::strlen(b));
  // Static, because the function returns a reference and this value has to outlive the call.
  static const Json::Value kNull;
  if (!va) return vb ? *vb : kNull;
  if (!vb) return *va;
  // The offsets are set by the parser, so this works on parsed text only. {"cafe":1,"cafe_idx":2}
  // gives 2, and with the keys swapped 1.
  return vb->getOffsetStart() > va->getOffsetStart() ? *vb : *va;
}

// A missing key gives a shared null, which the value readers turn into 0 or an empty text, so
// callers need no test for presence. The reference is valid only as long as `item` lives.
const Json::Value& Member(const Json::Value& item, const char* key) {
  static const Json::Value kNull;
  const Json::Value* v = item.find(key, key + std::strlen(key));
  return v ? *v : kNull;
}

void ReadInfo(const Json::Value& root, cafe_info_s* info) {
  const Json::Value& list = Member(root, "info");
  if (!list.isArray()) return;
  for (Json::ArrayIndex i = 0; i < list.size() && i < kCafeMaxRows; ++i) {
    const Json::Value& item = list[i];
    if (!item.isObject()) continue;
    // Set by each object, even one without the key, which puts it back to 0; mod_time below keeps
    // its earlier value in that case.
    info->approved = ValueInt(Member(item, "approved"));
    const std::string mod = NarrowText(Member(item, "mod_time"), kCafeModTimeChars);
    if (!mod.empty()) info->mod_time = mod;
    // Tested for presence and not for content, so a later empty cur_time replaces an earlier one.
    if (item.isMember("cur_time")) info->cur_time = NarrowText(Member(item, "cur_time"), kCafeDateChars);
  }
}

}  // namespace

bool ReadCafeGroupList(const char* body, size_t length, int status, cafe_group_reply_s* out) {
  Json::Value root;
  if (!ParseRoot(body, length, status, &root)) return false;
  // The reply is built in a local and moved out at the end, so the caller never sees a half-read
  // list. A reply without a "data" array is still a success with no groups.
  cafe_group_reply_s r;
  const Json::Value& data = Member(root, "data");
  if (data.isArray()) {
    // The limit counts array entries, including those skipped below, so it bounds the work as well
    // as the result.
    for (Json::ArrayIndex i = 0; i < data.size() && i < kCafeMaxRows; ++i) {
      const Json::Value& item = data[i];
      if (!item.isObject()) continue;
      cafe_group_s g;
      g.idx = ValueInt(Member(item, "idx"));
      g.title = WideText(Member(item, "title"), kCafeTitleChars);
      g.manager_name = WideText(Member(item, "manager_name"), kCafeNameChars);
      // An index that is missing, unreadable or out of range has been read as 0, so this one test
      // drops them all.
      if (g.idx < 1 || g.title.empty() || g.manager_name.empty()) continue;
      g.manager_idx = ValueInt(Member(item, "manager_idx"));
      g.sub_manager_idx = ValueInt(Member(item, "sub_manager_idx"));
      g.sub_manager_ids = WideText(Member(item, "sub_manager_ids"), kCafeUrlChars);
      g.admin_url = WideText(Member(item, "admin_url"), kCafeUrlChars);
      g.chat_id = ValueInt(Member(item, "chat_id"));
      g.chat_token = Base64Bytes(Member(item, "chat_token"), kCafeBlobChars);
      g.manager_tel = Base64Bytes(Member(item, "manager_tel"), kCafeBlobChars);
      g.ps_rates = NarrowText(Member(item, "ps_rates"), kCafeUrlChars);
      r.groups.push_back(std::move(g));
    }
  }
  if (out) *out = std::move(r);
  return true;
}

bool ReadCafeMemberList(const char* body, size_t length, int status, bool manager, cafe_member_reply_s* out) {
  Json::Value root;
  if (!ParseRoot(body, length, status, &root)) return false;
  cafe_member_reply_s r;
  ReadInfo(root, &r.info);
  const Json::Value& data = Member(root, "data");
  if (data.isArray()) {
    for (Json::ArrayIndex i = 0; i < data.size() && i < kCafeMaxRows; ++i) {
      const Json::Value& item = data[i];
      if (!item.isObject()) continue;
      // The unmasked id stays in this local; the record gets only the masked form.
      const std::u16string uid = WideText(Member(item, "uid"), kCafeUidChars);
      cafe_member_s m;
      m.uidx = ValueInt(Member(item, "uidx"));
      if (uid.empty() || m.uidx < 1) continue;
      m.uid = MaskCafeUid(uid);
      m.uname = WideText(Member(item, "uname"), kCafeNameChars);
      m.group = ValueInt(Member(item, "cafe"));
      m.start_date = WideText(Member(item, "start_date"), kCafeDateChars);
      m.end_date = WideText(Member(item, "end_date"), kCafeDateChars);
      m.state = ValueInt(Member(item, "state"));
      // Without the manager flag these fields keep their defaults, even when the server sent
      // values.
      if (manager) {
        m.order_money = ValueDouble(Member(item, "order_money"));
        m.refunded = ValueInt(Member(item, "refunded"));
        m.refund_date = WideText(Member(item, "refund_date"), kCafeDateChars);
      }
      r.members.push_back(std::move(m));
    }
  }
  if (out) *out = std::move(r);
  return true;
}

bool ReadCafeRecList(const char* body, size_t length, int status, cafe_rec_reply_s* out) {
  Json::Value root;
  if (!ParseRoot(body, length, status, &root)) return false;
  cafe_rec_reply_s r;
  ReadInfo(root, &r.info);
  const Json::Value& data = Member(root, "data");
  if (data.isArray()) {
    for (Json::ArrayIndex i = 0; i < data.size() && i < kCafeMaxRows; ++i) {
      const Json::Value& item = data[i];
      if (!item.isObject()) continue;
      cafe_rec_s c;
      c.idx = ValueInt(Member(item, "idx"));
      c.code = WideText(Member(item, "stock_code"), kCafeCodeChars);
      c.name = WideText(Member(item, "stock_name"), kCafeNameChars);
      c.author_idx = ValueInt(Member(item, "author_idx"));
      c.group = ValueInt(Later(item, "cafe", "cafe_idx"));
      // Checked before the other fields are read, so a dropped row costs little. The author and
      // group indexes must be at least 1 as well.
      if (c.code.empty() || c.name.empty() || c.idx < 1 || c.author_idx < 1 || c.group < 1) continue;
      c.nation_code = NarrowText(Member(item, "nation_code"), kCafeCodeChars);
      const std::string market = ValueText(Member(item, "stock_market"));
      // The first byte only; 0 stands for a missing or empty market.
      c.market = market.empty() ? 0 : market[0];
      c.title = WideText(Member(item, "title"), kCafeTitleChars);
      c.author_name = WideText(Member(item, "author_name"), kCafeNameChars);
      c.comment = WideText(Member(item, "comment"), kCafeReasonChars);
      c.good_cnt = ValueInt(Member(item, "good_cnt"));
      c.min_profit_rate = ValueDouble(Member(item, "min_profit_rate"));
      c.min_profit_rate2 = ValueDouble(Member(item, "min_profit_rate2"));
      c.is_free = ValueInt(Member(item, "is_free"));
      c.reg_date = WideText(Member(item, "reg_date"), kCafeDateChars);
      c.rec_date = WideText(Later(item, "rec_date", "buy_date"), kCafeDateChars);
      c.sell_date = WideText(Member(item, "sell_date"), kCafeDateChars);
      c.buy_msg = WideText(Member(item, "buy_msg"), kCafeReasonChars);
      c.sell_msg = WideText(Member(item, "sell_msg"), kCafeReasonChars);
      c.buy_price_cur = ValueDouble(Member(item, "buy_price_cur"));
      c.buy_rate = ValueDouble(Member(item, "buy_rate"));
      c.losscut_rate = ValueDouble(Member(item, "losscut_rate"));
      c.cut_price = ValueDouble(Member(item, "cut_price"));
      c.target_price = ValueDouble(Member(item, "target_price"));
      c.profit_rate = ValueDouble(Member(item, "profit_rate"));
      c.profit_rate_day = ValueDouble(Member(item, "profit_rate_day"));
      c.buy_or_sell = ValueInt(Member(item, "buy_or_sell"));
      c.cur_days = ValueInt(Member(item, "cur_days"));
      c.finish_days = ValueInt(Member(item, "finish_days"));
      c.closed = ValueInt(Member(item, "closed"));
      r.rows.push_back(std::move(c));
    }
  }
  if (out) *out = std::move(r);
  return true;
}

std::u16string MaskCafeUid(const std::u16string& uid) {
  std::u16string text = Cut(uid, kCafeUidChars);
  if (text.size() < 3) return text + u"***";
  // Three marks from index 2 need five units. The shortest id here, "abc", has three, so the two
  // added make it just fit in front of the terminator pushed below.
  text += u"**";  // room for the three marks
  std::vector<TCHAR> buffer(text.begin(), text.end());
  buffer.push_back(0);
  StrFillChar(buffer.data(), 2, u'*', 3);
  return std::u16string(buffer.data());
}

bool ReadCafeDateTime(const std::u16string& text, SYSTEMTIME* out) {
  SYSTEMTIME st{};
  // Zeroed before any check, so the caller finds a year of 0 after a failure; CafeMemberPeriod
  // takes such a date as now.
  if (out) *out = st;
  if (text.empty() || text.size() > kCafeDateChars) return false;
  if (Str2DateTimeW(text.c_str(), &st, nullptr, 0, nullptr, 0) < 3) return false;
  if (st.wYear < 1 || st.wMonth < 1 || st.wMonth > 12 || st.wDay < 1 || st.wDay > 31) return false;
  if (out) *out = st;
  return true;
}

SYSTEMTIME CafeMemberNow(const std::string& curTime, const SYSTEMTIME& local) {
  SYSTEMTIME st{};
  // The read comes first in the condition, because it fills the year that the second half tests.
  if (ReadCafeDateTime(platform::Utf8ToWide(curTime), &st) && st.wYear > 2000) return st;
  return local;
}

int CafeMemberPeriod(const SYSTEMTIME& start, const SYSTEMTIME& end, const SYSTEMTIME& now) {
  // An unset date becomes now and gives a gap of 0. A start of yesterday without an end therefore
  // gives 4, and an end of tomorrow without a start gives 1.
  const SYSTEMTIME& s = start.wYear ? start : now;
  const SYSTEMTIME& e = end.wYear ? end : now;
  // Gaps from now: above 0 is after now.
  const long toStart = GfxGetDateTimeGapBySeconds(&now, &s);
  const long toEnd = GfxGetDateTimeGapBySeconds(&now, &e);
  // The start is tested first, so a row that has not begun is coming whatever its end says.
  if (toStart > 0) return 2;
  return toEnd > 0 ? 1 : 4;
}

std::u16string CafeModTimeQuery(const std::string& modTime) {
  static const char kHex[] = "0123456789ABCDEF";
  std::u16string out;
  // Unsigned, so that bytes above 0x7F give a table index from 0 to 15 below. A zero byte is kept
  // away from strchr, which would match the terminator of its list and pass it unescaped.
  for (unsigned char c : modTime) {
    if (c == ' ') {
      out += u"%20";
    } else if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
               (c && std::strchr("-_.~:", c))) {
      out += static_cast<char16_t>(c);
    } else {
      out += u'%';
      // The high half of the byte comes first: '+' is 0x2B, so 2 and 11 give "%2B".
      out += static_cast<char16_t>(kHex[c >> 4]);
      out += static_cast<char16_t>(kHex[c & 15]);
    }
  }
  return out;
}

}  // namespace talvoro
