// The web API's replies to the stock view and the daily login record,
// without a window (see server_replies.h).
#include "server_replies.h"

#include <json/json.h>
#include <sys/stat.h>
#include <tinyxml.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

#include "md5_text.h"
#include "platform/base/codepage.h"
#include "str_base64.h"
#include "str_params.h"
#include "text_cipher.h"
#include "xml_bounds.h"

namespace talvoro {

namespace {

// ---- the quoted-key reader

// The reply's text with its terminator (the readers need one) and a work
// buffer as long as the text (a value can be the whole rest).
class QuotedKeyText {
 public:
  QuotedKeyText(const char* body, size_t length) : text_(body ? std::string(body, length) : std::string()) {
    // A NUL inside the body would end the search early: the text ends there.
    text_.resize(std::strlen(text_.c_str()));
    work_.assign(text_.size() + 2, '\0');
  }

  // The value of "name": a quoted value ("name":"value") runs to its closing
  // quote, a bare one ("name":12) to the next ',', '}', blank or line end.
  reply_text_s Text(const char* name, size_t maxChars) {
    reply_text_s out;
    const std::string quoted = std::string("\"") + name + "\":\"";
    int n = StrGetTextWithTextBlockA(text_.c_str(), quoted.c_str(), 0, '"', work_.data(), nullptr);
    if (n > 0 || Found(quoted)) {
      out.present = true;
      out.text.assign(work_.data(), static_cast<size_t>(n));
    } else {
      const std::string bare = std::string("\"") + name + "\":";
      n = StrGetTextWithTextBlockA(text_.c_str(), bare.c_str(), 0, '"', work_.data(), nullptr);
      if (n <= 0 && !Found(bare)) return out;
      std::string value(work_.data(), static_cast<size_t>(n));
      const size_t start = value.find_first_not_of(" \t\r\n");
      value = start == std::string::npos ? std::string() : value.substr(start);
      value = value.substr(0, value.find_first_of(",} \t\r\n]"));
      out.present = true;
      out.text = value;
    }
    if (out.text.size() > maxChars) out.text.resize(maxChars);
    return out;
  }

  // A whole number within [low, high]; the default when missing or not one.
  int Int(const char* name, int low, int high, int defaultValue) {
    const reply_text_s value = Text(name, 32);
    return value.present ? ToInt(value.text, low, high, defaultValue) : defaultValue;
  }

  double Double(const char* name, double low, double high, double defaultValue) {
    const reply_text_s value = Text(name, 64);
    if (!value.present || value.text.empty()) return defaultValue;
    char* end = nullptr;
    errno = 0;
    const double d = std::strtod(value.text.c_str(), &end);
    if (end == value.text.c_str() || *end || errno || !std::isfinite(d) || d < low || d > high) return defaultValue;
    return d;
  }

  // A base64 value decoded, at most `maxBytes`; empty when it is not base64.
  std::string Decoded(const char* name, size_t maxBytes) {
    const reply_text_s value = Text(name, maxBytes * 2 + 8);
    std::string bytes = DecodeBase64(value.text);
    if (bytes.size() > maxBytes) bytes.resize(maxBytes);
    return bytes;
  }

  static int ToInt(const std::string& text, int low, int high, int defaultValue) {
    if (text.empty()) return defaultValue;
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    if (end == text.c_str() || *end || errno || v < low || v > high) return defaultValue;
    return static_cast<int>(v);
  }

  static std::string DecodeBase64(const std::string& text) {
    if (text.empty()) return {};
    char* out = nullptr;
    int count = 0;
    if (!base64_decode_alloc(text.c_str(), static_cast<int>(text.size()), &out, &count) || !out) return {};
    std::string bytes(out, static_cast<size_t>(count > 0 ? count : 0));
    std::free(out);
    return bytes;
  }

 private:
  bool Found(const std::string& key) const { return text_.find(key) != std::string::npos; }

  std::string text_;
  std::vector<char> work_;
};

// UTF-8 bytes as UTF-16, cut at `maxChars`, control characters dropped.
std::u16string WideText(const std::string& utf8, size_t maxChars) {
  std::u16string wide = platform::Utf8ToWide(utf8);
  std::u16string out;
  for (char16_t c : wide) {
    if (c < u' ' || c == 0x7F) continue;
    if (out.size() >= maxChars) break;
    out.push_back(c);
  }
  // Never end on the first half of a pair.
  if (!out.empty() && out.back() >= 0xD800 && out.back() <= 0xDBFF) out.pop_back();
  return out;
}

// A value kept only when it is a web address.
reply_text_s WebAddressOnly(reply_text_s value) {
  if (value.present && !value.text.empty() && !IsWebAddress(value.text)) value = reply_text_s{};
  return value;
}

void ReplaceAll(std::string* text, const std::string& from, const std::string& to) {
  for (size_t at = text->find(from); at != std::string::npos; at = text->find(from, at + to.size()))
    text->replace(at, from.size(), to);
}

// ---- the notice reader

const TiXmlElement* Child(const TiXmlElement* parent, const char* name) {
  return parent ? parent->FirstChildElement(name) : nullptr;
}

std::string ElementText(const TiXmlElement* parent, const char* name, size_t maxChars) {
  const TiXmlElement* e = Child(parent, name);
  const char* text = e ? e->GetText() : nullptr;
  std::string out = text ? text : "";
  if (out.size() > maxChars) out.resize(maxChars);
  return out;
}

int ElementInt(const TiXmlElement* parent, const char* name) {
  std::string text = ElementText(parent, name, 32);
  const size_t start = text.find_first_not_of(" \t\r\n");
  text = start == std::string::npos ? std::string() : text.substr(start, text.find_last_not_of(" \t\r\n") - start + 1);
  return QuotedKeyText::ToInt(text, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), 0);
}

// ---- the favourites reader

int64_t JsonInt(const Json::Value& v, int64_t low, int64_t high) {
  if (v.isIntegral()) {
    if (v.isInt64() && v.asInt64() >= low && v.asInt64() <= high) return v.asInt64();
    return 0;
  }
  if (v.isDouble()) {
    const double d = v.asDouble();
    if (std::isfinite(d) && d >= static_cast<double>(low) && d <= static_cast<double>(high))
      return static_cast<int64_t>(d);
    return 0;
  }
  if (v.isString()) {
    const std::string text = v.asString();
    char* end = nullptr;
    errno = 0;
    const long long n = std::strtoll(text.c_str(), &end, 10);
    if (end != text.c_str() && !*end && !errno && n >= low && n <= high) return n;
  }
  return 0;
}

std::string JsonText(const Json::Value& v, size_t maxChars) {
  std::string out;
  if (v.isString())
    out = v.asString();
  else if (v.isIntegral() || v.isDouble())
    out = v.asString();
  if (out.size() > maxChars) out.resize(maxChars);
  return out;
}

// ---- the holdings settings text

bool ParseNumber(const std::u16string& field, double low, double high, double* out) {
  const std::string text = platform::WideToUtf8(field);
  if (text.empty() || text.size() > 40) return false;
  char* end = nullptr;
  errno = 0;
  const double d = std::strtod(text.c_str(), &end);
  if (end == text.c_str() || *end || errno || !std::isfinite(d) || d < low || d > high) return false;
  if (out) *out = d;
  return true;
}

bool ParseWhole(const std::u16string& field, int low, int high) {
  const std::string text = platform::WideToUtf8(field);
  if (text.empty() || text.size() > 12) return false;
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(text.c_str(), &end, 10);
  return end != text.c_str() && !*end && !errno && v >= low && v <= high;
}

std::vector<std::u16string> Split(const std::u16string& text, char16_t separator) {
  std::vector<std::u16string> parts;
  size_t from = 0;
  for (;;) {
    const size_t at = text.find(separator, from);
    parts.push_back(text.substr(from, at == std::u16string::npos ? std::u16string::npos : at - from));
    if (at == std::u16string::npos) break;
    from = at + 1;
  }
  return parts;
}

// Field widths of a holdings entry.
constexpr size_t kCodeChars = 12;
constexpr size_t kNameChars = 60;
constexpr size_t kLoanTextChars = 20;
constexpr size_t kEntryChars = 3999;
constexpr double kMoneyMax = 1e13;

bool IsValidHoldingsEntry(const std::u16string& entry) {
  if (entry.size() > kEntryChars) return false;
  const std::vector<std::u16string> f = Split(entry, u':');
  if (f.size() != 19) return false;
  // 1, 2: code and name.
  if (f[0].empty() || f[0].size() > kCodeChars) return false;
  for (char16_t c : f[0])
    if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))) return false;
  if (f[1].size() > kNameChars) return false;
  for (char16_t c : f[1])
    if (c < u' ') return false;
  // 3 split account, 4 kind, 5 loan date text, 6 auto-sell, 7 notify-only.
  if (!ParseWhole(f[2], 0, 9) || !ParseWhole(f[3], 0, 2)) return false;
  if (f[4].size() > kLoanTextChars) return false;
  for (char16_t c : f[4])
    if (!((c >= u'0' && c <= u'9') || c == u'-' || c == u'/' || c == u' ' || c == u'.')) return false;
  if ((!f[5].empty() && !ParseWhole(f[5], 0, 1)) || !ParseWhole(f[6], 0, 255)) return false;
  // 8 the spare value, 9 sell weight, 10 stop-loss, 11 minimum take-profit.
  if (!ParseNumber(f[7], -kMoneyMax, kMoneyMax, nullptr)) return false;
  if (!ParseNumber(f[8], 0, 100, nullptr)) return false;
  if (!ParseNumber(f[9], -100, 0, nullptr)) return false;
  if (!ParseNumber(f[10], -100, 1000, nullptr)) return false;
  // 12 average price, 13 quantity left, 14 price, 15 profit rate.
  if (!ParseNumber(f[11], 0, kMoneyMax, nullptr) || !ParseNumber(f[12], 0, kMoneyMax, nullptr) ||
      !ParseNumber(f[13], 0, kMoneyMax, nullptr) || !ParseNumber(f[14], -100, 1e6, nullptr))
    return false;
  // 16 re-buy, 17 ladder step, 18 split amount, 19 the option byte.
  if (!ParseWhole(f[15], 0, 255)) return false;
  if (!ParseNumber(f[16], 0, 100, nullptr)) return false;
  if (!ParseNumber(f[17], 0, kMoneyMax, nullptr)) return false;
  return ParseWhole(f[18], 0, 255);
}

}  // namespace

// ---- the identity reply

bool IsWebAddress(const std::string& address) {
  auto starts = [&](const char* prefix) {
    const size_t n = std::strlen(prefix);
    if (address.size() <= n) return false;
    for (size_t i = 0; i < n; ++i)
      if (std::tolower(static_cast<unsigned char>(address[i])) != prefix[i]) return false;
    return true;
  };
  if (!starts("http://") && !starts("https://")) return false;
  for (unsigned char c : address)
    if (c <= ' ' || c == 0x7F) return false;
  return true;
}

identity_reply_s ReadIdentityReply(const char* body, size_t length) {
  identity_reply_s r;
  if (!body || length == 0) return r;
  QuotedKeyText t(body, length);
  constexpr int kMax = std::numeric_limits<int>::max();
  r.err = t.Int("err", std::numeric_limits<int>::min(), kMax, -1);
  r.idx = t.Int("idx", 0, kMax, 0);
  r.co = t.Int("co", 0, kMax, 0);
  r.agc = t.Int("agc", 0, 10000, 0);
  r.table_type = t.Int("table_type", 0, 255, 0);
  r.usd_krw_rate = t.Double("usd_krw_rate", 1e-6, 1e7, 1);
  r.btc_krw_rate = t.Double("btc_krw_rate", 0, 1e12, 0);
  r.official_ip = t.Text("official_ip", 15);
  // "google=<key>" up to the line end.
  const reply_text_s keys = t.Text("search_app_keys", 2000);
  if (keys.present) {
    const size_t at = keys.text.find("google");
    const size_t eq = at == std::string::npos ? std::string::npos : keys.text.find('=', at);
    if (eq != std::string::npos) {
      std::string key = keys.text.substr(eq + 1);
      key = key.substr(0, key.find_first_of("\r\n"));
      const size_t escaped = key.find("\\n");
      if (escaped != std::string::npos) key.resize(escaped);
      if (key.size() > kReplyUrlChars) key.resize(kReplyUrlChars);
      r.google_key.present = true;
      r.google_key.text = key;
    }
  }
  r.split_sell_on = t.Int("split_sell_on", 0, 255, 0);
  if (r.split_sell_on == 1) {
    const reply_text_s moneys = t.Text("split_sell_moneys", 400);
    std::string number;
    auto take = [&] {
      const int v = QuotedKeyText::ToInt(number, 1, 100000, 0);
      if (v > 0 && r.split_sell_moneys.size() < 20) r.split_sell_moneys.push_back(v);
      number.clear();
    };
    for (char c : moneys.text) {
      if (c >= '0' && c <= '9')
        number.push_back(c);
      else
        take();
    }
    take();
  }
  r.kospi_url = t.Text("kospi_url", kReplyUrlChars);
  r.kosdaq_url = t.Text("kosdaq_url", kReplyUrlChars);
  if (r.kospi_url.present && r.kosdaq_url.present) {
    ReplaceAll(&r.kospi_url.text, "&amp;", "&");
    ReplaceAll(&r.kosdaq_url.text, "&amp;", "&");
  }
  r.kospi_url = WebAddressOnly(r.kospi_url);
  r.kosdaq_url = WebAddressOnly(r.kosdaq_url);
  r.sms_user = t.Decoded("sms_uid", kSmsUserBytes);
  r.sms_key = t.Decoded("sms_key", kSmsKeyBytes);
  r.sms_tel = t.Text("sms_tel", kPhoneChars);
  r.stock_url = WebAddressOnly(t.Text("stock_url", kReplyUrlChars));
  r.stock_url_d = WebAddressOnly(t.Text("f_stock_url_D", kReplyUrlChars));
  r.stock_url_n = WebAddressOnly(t.Text("f_stock_url_N", kReplyUrlChars));
  r.stock_url_e = WebAddressOnly(t.Text("f_stock_url_E", kReplyUrlChars));
  r.bbs_url = WebAddressOnly(t.Text("bbs_url", kReplyUrlChars));
  r.tel = t.Decoded("tel", kPhoneChars);
  r.sms_footer = WideText(t.Decoded("sms_footer_msg", 400), 100);
  r.nick_name = WideText(t.Decoded("nick_name", 200), kNickNameChars);
  r.eq_mode = t.Text("eq_mode", 12);
  r.homepage = WebAddressOnly(t.Text("homepage", kReplyUrlChars));
  r.band_url = WebAddressOnly(t.Text("band_url", kReplyUrlChars));
  r.web_api_token = t.Text("web_api_token", 12);
  r.web_api_key = t.Text("web_api_key", 99);
  r.token = t.Text("token", kReplyTokenChars);
  r.sms_remain = t.Int("sms_remain", 0, kMax, 0);
  r.sms_used = t.Int("sms_used", 0, kMax, 0);
  r.o_cafe = t.Int("o_cafe", 0, kMax, 0);
  r.leader_cafe = t.Int("leader_cafe", 0, kMax, 0);
  r.admin_cafe = t.Int("admin_cafe", 0, kMax, 0);
  r.my_cafe = t.Text("my_cafe", kReplyShortChars).text;
  r.my_cafe_number = QuotedKeyText::ToInt(r.my_cafe, 0, kMax, 0);
  r.level = t.Int("level", 0, 255, 0);
  r.work_role = t.Int("work_role", 0, 255, 0);
  r.office_pos = t.Int("office_pos", 0, 255, 0);
  r.deployer = t.Text("deployer", 12);
  // Values that had to be numbers and are not count as missing.
  for (reply_text_s* number : {&r.eq_mode, &r.web_api_token, &r.deployer})
    if (number->present && QuotedKeyText::ToInt(number->text, 0, kMax, -1) < 0) *number = reply_text_s{};
  return r;
}

std::string DeriveWebApiKey(int userIndex, const std::string& loginIdUtf8, int token) {
  const std::string text =
      "stock:" + std::to_string(userIndex) + ":" + loginIdUtf8 + ":" + std::to_string(token) + ":key";
  char digest[40] = {};
  MD5EncodeText(text.c_str(), digest);
  return digest;
}

std::u16string SplitSellItemText(int amount) {
  return platform::Utf8ToWide(std::to_string(amount) + "만원씩 분할매도");
}

// ---- the notices

int ReadNoticeReply(const char* xml, size_t length, notice_reply_s* out) {
  notice_reply_s r;
  TiXmlDocument doc;
  // The parser reads up to the first NUL; a reply nesting too deep, declaring
  // a document type or ending inside a UTF-8 sequence (which the parser would
  // step over, past the end) is not parsed at all.
  const std::string text = xml ? std::string(xml, strnlen(xml, length)) : std::string();
  if (kv_xml::IsBoundedXml(text, 64)) doc.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
  const TiXmlElement* root = doc.Error() ? nullptr : doc.RootElement();
  if (!root) {
    r.error = 500;
    if (out) *out = r;
    return r.error;
  }
  const TiXmlElement* data = std::strcmp(root->Value(), "data") == 0 ? root : root->FirstChildElement("data");
  if (!data || !data->FirstChildElement()) {
    r.error = 501;
    if (out) *out = r;
    return r.error;
  }
  r.idx = ElementInt(data, "idx");
  r.err = ElementInt(data, "err");
  r.error_num = ElementInt(Child(data, "error"), "num");
  const TiXmlElement* items = Child(data, "items");
  r.base_url = ElementText(items, "base_url", kReplyUrlChars);
  if (!r.base_url.empty() && !IsWebAddress(r.base_url)) r.base_url.clear();
  r.module_version = ElementInt(items, "module_version");
  size_t count = 0;
  for (const TiXmlElement* e = items ? items->FirstChildElement("item") : nullptr; e && count < 1000;
       e = e->NextSiblingElement("item"), ++count) {
    notice_item_s item;
    item.idx = ElementInt(e, "idx");
    item.model_idx = ElementInt(e, "model_idx");
    item.app_idx = ElementInt(e, "app_idx");
    item.title = ElementText(e, "title", 200);
    item.mod_date = ElementText(e, "mod_date", 30);
    item.url = ElementText(e, "url", kReplyUrlChars);
    if (r.items.empty()) {
      r.mod_date = item.mod_date;
      r.last_index = item.idx;
    }
    if (r.url.empty() && !item.url.empty()) {
      std::string url = r.base_url.empty() ? item.url : r.base_url + item.url;
      if (IsWebAddress(url) && url.size() <= 2 * kReplyUrlChars) r.url = url;
    }
    r.items.push_back(std::move(item));
  }
  if (out) *out = r;
  return 0;
}

std::string NoticeQuery(const std::string& address, int agc, int group, int deployer, const std::string& loginQuery,
                        const std::u16string& appName, const std::u16string& appVersion, int lastIndex,
                        const std::u16string& modTime) {
  auto escape = [](const std::string& bytes) {
    std::string out;
    for (unsigned char c : bytes) {
      if (c == ' ') {
        out += "%20";
      } else if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' || c == '_' ||
                 c == '.' || c == '~' || c == ':') {
        out.push_back(static_cast<char>(c));
      } else {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%%%02X", c);
        out += hex;
      }
    }
    return out;
  };
  char numbers[200];
  std::snprintf(numbers, sizeof numbers, "?b2b=stock&rsp=xml&agc=%d&gdp=%d&deployer=%d&", agc, group, deployer);
  std::string query = address + numbers + loginQuery;
  query += "&apk=" + escape(platform::WideToUtf8(appName));
  query += "&appver=" + escape(platform::WideToUtf8(appVersion));
  query += "&last=" + std::to_string(lastIndex) + "&nobody=1";
  query += "&mtm=" + escape(platform::WideToUtf8(modTime));
  return query;
}

// ---- the favourites

bool ReadFavorReply(const char* json, size_t length, favor_reply_s* out) {
  if (!json || length == 0) return false;
  Json::CharReaderBuilder builder;
  builder["collectComments"] = false;
  builder["stackLimit"] = 64;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value root;
  std::string errors;
  try {
    if (!reader->parse(json, json + length, &root, &errors) || !root.isObject()) return false;
  } catch (const std::exception&) {
    return false;
  }
  favor_reply_s r;
  constexpr int64_t kIntMax = std::numeric_limits<int>::max();
  r.trade_sync = static_cast<int>(JsonInt(root["trade_sync"], 0, kIntMax));
  r.sync_date = JsonText(root["sync_date"], 30);
  r.sync_time = JsonInt(root["sync_time"], 0, std::numeric_limits<uint32_t>::max());
  const Json::Value& data = root["data"];
  if (data.isArray()) {
    for (Json::ArrayIndex i = 0; i < data.size() && i < 100; ++i) {
      const Json::Value& item = data[i];
      if (!item.isObject()) continue;
      favor_item_s f;
      f.favor_idx = static_cast<int>(JsonInt(item["favor_idx"], 0, kIntMax));
      f.mod_time = JsonInt(item["mod_time"], 0, std::numeric_limits<uint32_t>::max());
      f.code = JsonText(item["code"], 12);
      f.stock_infos = JsonText(item["stock_infos"], 1 << 20);
      f.buy_on_stocks_cnt = static_cast<int>(JsonInt(item["buy_on_stocks_cnt"], 0, 100000));
      f.buy_on_stocks = JsonText(item["buy_on_stocks"], 1 << 20);
      r.items.push_back(std::move(f));
    }
  }
  if (out) *out = std::move(r);
  return true;
}

std::string FilterHoldingsSettingsText(const std::string& base64, int* kept, int* skipped) {
  int nKept = 0, nSkipped = 0;
  std::string decoded = QuotedKeyText::DecodeBase64(base64);
  std::u16string out;
  if (!decoded.empty()) {
    for (const std::u16string& entry : Split(platform::Utf8ToWide(decoded), u';')) {
      if (entry.empty()) continue;
      if (!IsValidHoldingsEntry(entry)) {
        ++nSkipped;
        continue;
      }
      if (!out.empty()) out += u";";
      out += entry;
      ++nKept;
    }
  } else if (!base64.empty()) {
    nSkipped = 1;  // not base64 at all
  }
  if (kept) *kept = nKept;
  if (skipped) *skipped = nSkipped;
  if (out.empty()) return {};
  const std::string utf8 = platform::WideToUtf8(out);
  char* encoded = nullptr;
  const int n = base64_encode_alloc(utf8.data(), static_cast<int>(utf8.size()), &encoded);
  std::string result = encoded && n > 0 ? std::string(encoded, static_cast<size_t>(n)) : std::string();
  std::free(encoded);
  return result;
}

// ---- the daily login record

daily_login_record_s ParseDailyLoginText(const std::u16string& plain) {
  daily_login_record_s r;
  if (plain.empty()) return r;
  r.present = true;
  const size_t firstBreak = plain.find(u'\n');
  const std::u16string first = plain.substr(0, firstBreak);
  if (firstBreak != std::u16string::npos) {
    const size_t secondBreak = plain.find(u'\n', firstBreak + 1);
    if (secondBreak != std::u16string::npos) r.accounts = plain.substr(secondBreak + 1);
  }
  std::vector<std::u16string> f = Split(first, u'\t');
  f.resize(5);
  for (std::u16string& field : f)
    if (!field.empty() && field.back() == u'\r') field.pop_back();
  // Field 1: the flags, and behind its sixth character the application code.
  const std::string head = platform::WideToUtf8(f[0]);
  std::string flags = head, agc;
  if (head.size() > 6) {
    flags = head.substr(0, 6);
    agc = head.substr(6);
  }
  r.flags = static_cast<uint32_t>(QuotedKeyText::ToInt(flags, 0, std::numeric_limits<int>::max(), 0));
  if (!agc.empty()) {
    const int v = QuotedKeyText::ToInt(agc, 0, std::numeric_limits<int>::max(), -1);
    if (v >= 0) {
      r.has_agc = true;
      r.agc = v;
    }
  }
  auto printable = [](const std::u16string& text) {
    return !text.empty() && text[0] >= u' ' && text[0] <= u'~' ? text : std::u16string();
  };
  r.login_id = f[1];
  r.password1 = printable(f[2]);
  r.password2 = printable(f[3]);
  const std::string mac = platform::WideToUtf8(f[4]);
  char* end = nullptr;
  errno = 0;
  const unsigned long long m = std::strtoull(mac.c_str(), &end, 10);
  if (!mac.empty() && end != mac.c_str() && !*end && !errno && mac[0] != '-') r.mac = m;
  return r;
}

std::u16string DecipherDailyLoginRecord(const char* cipherText, int year, int month, int day) {
  if (!cipherText || !cipherText[0]) return {};
  char key[GFX_CIPHER_BASE_KEY_MAX + 1] = {};
  GfxGetCipherBaseKey(GFX_CIPHER_KEY_SETTINGS, key);
  int length = 0;
  char* plain = GfxCipherDecrypt2A(cipherText, key, &length, static_cast<WORD>(year), static_cast<WORD>(month),
                                   static_cast<WORD>(day), 0, 0, 0, 0, 0, 0, FALSE);
  if (!plain) return {};
  std::string bytes(plain, length > 0 ? static_cast<size_t>(length) : std::strlen(plain));
  std::memset(plain, 0, bytes.size());
  std::free(plain);
  std::u16string wide = platform::AnsiToWide(bytes);
  std::fill(bytes.begin(), bytes.end(), '\0');
  return wide;
}

int DailyLoginRecordMatch(const std::u16string& plain, int agc, const std::u16string& loginId,
                          const std::u16string& password1, const std::u16string& password2) {
  const std::u16string first = plain.substr(0, plain.find(u'\n'));
  std::vector<std::u16string> f = Split(first, u'\t');
  if (f.size() < 4 || f[0].size() <= 6) return 0;
  const int recordAgc =
      QuotedKeyText::ToInt(platform::WideToUtf8(f[0].substr(6)), 0, std::numeric_limits<int>::max(), -1);
  if (recordAgc != agc) return 0;
  int bits = 0;
  if (f[1] == loginId) bits |= 1;
  if (f[2] == password1) bits |= 2;
  if (f[3] == password2) bits |= 4;
  return bits;
}

bool IsPrivateLoginFile(const std::string& path, std::string* reason) {
  auto refuse = [&](const char* why) {
    if (reason) *reason = why;
    return false;
  };
  struct stat st {};
  if (path.empty() || ::lstat(path.c_str(), &st) != 0) return refuse("missing");
  if (!S_ISREG(st.st_mode)) return refuse("not a regular file");
  if (st.st_uid != ::geteuid()) return refuse("owned by another user");
  if (st.st_mode & (S_IRWXG | S_IRWXO)) return refuse("readable by others");
  return true;
}

}  // namespace talvoro
