// The request and reply frame of the business calls (business_call.h).
#include "business_call.h"

#include <arpa/inet.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "business_lists.h"
#include "http_client.h"
#include "http_form.h"
#include "platform/base/codepage.h"
#include "str_date.h"
#include "str_encoding.h"
#include "str_items.h"
#include "str_webapi.h"
#include "../storage/xml_guard.h"

namespace kv_business {

std::string ScriptUrl(const app_run_setting_s* settings, std::u16string_view path) {
  if (!settings || !settings->web_api_url || !settings->web_api_url[0] || path.empty()) return {};
  const std::u16string base(settings->web_api_url);
  const std::u16string keyword(path);
  // "http://" + base + "/" + path + "." + extension, each UTF-16 unit at most 3 bytes.
  std::string url((base.size() + keyword.size()) * 3 + 64, '\0');
  StrMakeScriptApiUrl(url.data(), base.c_str(), keyword.c_str(), settings->server_script_type, nullptr, nullptr,
                      nullptr);
  url.resize(std::strlen(url.c_str()));
  return url;
}

PostedReply::~PostedReply() { std::free(body); }

namespace {
void FillLogin(curl_httppost** first, curl_httppost** last, const login_info_s* login, LoginFields f) {
  if (login) GfxHttpFillLoginData(first, last, login, f.country, f.corporation, f.contact, -1, -1, -1, -1, -1);
}
}  // namespace

// ---- form requests

FormRequest::~FormRequest() {
  if (first_) curl_formfree(first_);
}

void FormRequest::Begin(const login_info_s* login, const char* rsp, LoginFields fields) {
  FillLogin(&first_, &last_, login, fields);
  if (rsp) Ansi("rsp", rsp);
}

void FormRequest::SaveKeys(int op) {
  Int("nth", -1);
  Int("op", op);
}

void FormRequest::Int(const char* name, int value) { CURL_FORMADD_INT(&first_, &last_, name, value); }
void FormRequest::IntAt(const char* nameFormat, int index, int value) {
  CURL_FORMADD_INT_FMT(&first_, &last_, nameFormat, index, value);
}
void FormRequest::ULongAt(const char* nameFormat, int index, ULONG value) {
  CURL_FORMADD_ULONG_FMT(&first_, &last_, nameFormat, index, value);
}
void FormRequest::Text(const char* name, const TCHAR* text) { CURL_FORMADD_TEXTW(&first_, &last_, name, text, TRUE); }
void FormRequest::Ansi(const char* name, const char* text) { CURL_FORMADD_TEXTA(&first_, &last_, name, text, FALSE); }

void FormRequest::ULong(const char* name, ULONG value) { CURL_FORMADD_ULONG(&first_, &last_, name, value); }
void FormRequest::Double(const char* name, double value) { CURL_FORMADD_FLOAT(&first_, &last_, name, value); }
void FormRequest::Date(const char* name, const SYSTEMTIME* date) {
  CURL_FORMADD_DATE_PTR(&first_, &last_, name, date);
}

void FormRequest::Post(PostedReply* out, const char* url, int timeoutMs, const char* userAgent) {
  curl_httppost* form = first_;
  first_ = last_ = nullptr;  // the post frees it
  out->result = GfxHttpPostDataUsingCurl9(url, form, TRUE, &out->body, &out->length, &out->status, nullptr, nullptr,
                                          0, 0, timeoutMs, nullptr, nullptr, userAgent);
}

// ---- MIME requests

MimeRequest::MimeRequest(CURL* curl) : curl_(curl), mime_(curl ? curl_mime_init(curl) : nullptr) {}

MimeRequest::~MimeRequest() {
  if (mime_) curl_mime_free(mime_);
}

void MimeRequest::Login(const login_info_s* login, LoginFields f) {
  if (mime_ && login) GfxHttpFillLoginDataMimePtr(mime_, login, f.country, f.corporation, f.contact, -1, -1, -1, -1, -1);
}

void MimeRequest::Rsp(const app_run_setting_s* settings, const char* rsp) {
  if (rsp) Ansi("rsp", rsp);
  if (settings) Text("b2b", settings->b2b_mode);
}

void MimeRequest::Begin(const login_info_s* login, const app_run_setting_s* settings, const char* rsp,
                        LoginFields fields) {
  Login(login, fields);
  Rsp(settings, rsp);
}

void MimeRequest::SaveKeys(int op) {
  Int("nth", -1);
  Int("op", op);
}

void MimeRequest::Int(const char* name, int value) {
  if (mime_) CURL_MIMEADD_INT(mime_, name, value);
}
void MimeRequest::IntAt(const char* nameFormat, int index, int value) {
  if (mime_) CURL_MIMEADD_INT_FMT(mime_, nameFormat, index, value);
}
void MimeRequest::Text(const char* name, const TCHAR* text) {
  if (mime_) CURL_MIMEADD_TEXTW(mime_, name, text, TRUE);
}
void MimeRequest::Ansi(const char* name, const char* text) {
  if (mime_) CURL_MIMEADD_TEXTA(mime_, name, text, FALSE);
}

void MimeRequest::ULong(const char* name, ULONG value) {
  if (mime_) CURL_MIMEADD_ULONG(mime_, name, value);
}
void MimeRequest::Double(const char* name, double value) {
  if (mime_) CURL_MIMEADD_FLOAT(mime_, name, value);
}
void MimeRequest::Date(const char* name, const SYSTEMTIME* date) {
  if (mime_) CURL_MIMEADD_DATE_PTR(mime_, name, date);
}

void MimeRequest::Post(PostedReply* out, const char* url, const app_run_setting_s* settings, int timeoutMs,
                       const char* userAgent, bool withApiHeaders) {
  if (!mime_ || !curl_) return;
  const bool headers = withApiHeaders && settings;
  out->result = GfxHttpPostMimeDataUsingCurl2(
      url, curl_, mime_, FALSE, &out->body, &out->length, &out->status, headers ? settings->http_c_api_key : nullptr,
      headers ? settings->http_c_api_uid : nullptr, headers ? settings->http_c_api_uidx : 0,
      headers ? settings->http_c_api_token : 0, timeoutMs, nullptr, nullptr, userAgent, nullptr, nullptr);
}

// ---- decoding and the outer grammar

bool SecretMayTravelTo(const char* url) {
  if (!url || !url[0]) return false;
  CURLU* u = curl_url();
  if (!u) return false;
  bool ok = false;
  if (curl_url_set(u, CURLUPART_URL, url, 0) == CURLUE_OK) {
    char* scheme = nullptr;
    char* host = nullptr;
    curl_url_get(u, CURLUPART_SCHEME, &scheme, 0);
    curl_url_get(u, CURLUPART_HOST, &host, 0);
    std::string s = scheme ? scheme : "", h = host ? host : "";
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (char& c : h) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    in_addr v4{};
    if (s == "https") ok = true;
    else if (h == "localhost" || h == "[::1]" || h == "::1") ok = true;
    else if (inet_pton(AF_INET, h.c_str(), &v4) == 1) ok = (ntohl(v4.s_addr) >> 24) == 127;
    curl_free(scheme);
    curl_free(host);
  }
  curl_url_cleanup(u);
  return ok;
}

std::string ReplyToUtf8(const char* body, size_t length) {
  if (!body || length == 0) return {};
  std::string_view bytes(body, strnlen(body, length));
  if (bytes.size() >= 3 && std::memcmp(bytes.data(), "\xEF\xBB\xBF", 3) == 0) bytes.remove_prefix(3);
  std::string copy(bytes);
  if (StrIsUTF8TextDetected(copy.c_str())) return copy;
  return platform::AnsiToUtf8(copy);
}

namespace {
bool IsXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

const char* SpaceReference(char c) {
  switch (c) {
    case ' ': return "&#32;";
    case '\t': return "&#9;";
    case '\n': return "&#10;";
    default: return "&#13;";
  }
}

// Just past `close` searched from `from`; the end of the text when missing.
size_t PastClose(std::string_view xml, size_t from, std::string_view close) {
  const size_t at = xml.find(close, from);
  return at == std::string_view::npos ? xml.size() : at + close.size();
}

// Just past the '>' of the tag at `at`, quoted values skipped; the end of the
// text when the tag is not closed.
size_t PastTag(std::string_view xml, size_t at) {
  char quote = 0;
  for (size_t i = at + 1; i < xml.size(); ++i) {
    const char c = xml[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      return i + 1;
    }
  }
  return xml.size();
}
}  // namespace

std::string KeepElementWhiteSpace(std::string_view xml, const std::vector<std::string>& names) {
  if (names.empty()) return std::string(xml);
  struct Open {
    bool keep;   // a named element
    bool plain;  // its content is text alone
  };
  std::vector<Open> open;
  std::string out;
  out.reserve(xml.size() + xml.size() / 8);
  size_t i = 0;
  while (i < xml.size()) {
    if (xml[i] != '<') {
      size_t end = xml.find('<', i);
      if (end == std::string_view::npos) end = xml.size();
      const std::string_view text = xml.substr(i, end - i);
      i = end;
      if (open.empty() || !open.back().keep) {
        out.append(text);
        continue;
      }
      if (text.find_first_not_of(" \t\n\r") == std::string_view::npos) {
        // White space alone: layout beside markup; the whole text of a plain
        // element goes in a CDATA section, as the parser drops a text node
        // that is blank once its references are read.
        if (open.back().plain) {
          out.append("<![CDATA[");
          out.append(text);
          out.append("]]>");
        } else {
          out.append(text);
        }
        continue;
      }
      for (const char c : text) {
        if (IsXmlSpace(c))
          out.append(SpaceReference(c));
        else
          out.push_back(c);
      }
      continue;
    }
    const std::string_view rest = xml.substr(i);
    size_t end;
    if (rest.substr(0, 4) == "<!--") {
      end = PastClose(xml, i + 4, "-->");
    } else if (rest.substr(0, 9) == "<![CDATA[") {
      end = PastClose(xml, i + 9, "]]>");
    } else if (rest.substr(0, 2) == "<?") {
      end = PastClose(xml, i + 2, "?>");
    } else {
      end = PastTag(xml, i);
      const std::string_view tag = xml.substr(i, end - i);
      if (tag.size() >= 2 && tag[1] == '/') {
        if (!open.empty()) open.pop_back();
      } else if (tag.size() >= 2 && tag[1] != '!' && !(tag.size() >= 3 && tag.substr(tag.size() - 2) == "/>")) {
        const std::string_view name = tag.substr(1, tag.find_first_of(" \t\n\r/>", 1) - 1);
        bool keep = false;
        for (const std::string& n : names) keep = keep || name == n;
        bool plain = false;
        if (keep) {
          const size_t next = xml.find('<', end);
          plain = next != std::string_view::npos && next + 1 < xml.size() && xml[next + 1] == '/';
        }
        open.push_back({keep, plain});
      }
    }
    out.append(xml.substr(i, end - i));
    i = end;
  }
  return out;
}

int ReplyReader::ReadBody(const char* body, size_t length, ReplyCodes rule) {
  const bool list = rule == ReplyCodes::kList;
  data_ = nullptr;
  has_error_ = false;
  message_.clear();
  code_ = -1;
  const std::string text = ReplyToUtf8(body, length);
  if (text.empty()) return code_;  // no reply to read
  const bool bounded = kv_xml::IsBoundedXml(text, kMaxReplyDepth);
  doc_.Clear();
  if (bounded) {
    if (keep_.empty())
      doc_.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
    else
      doc_.Parse(KeepElementWhiteSpace(text, keep_).c_str(), nullptr, TIXML_ENCODING_UTF8);
  }
  if (!bounded || doc_.Error() || !doc_.RootElement()) {
    if (list) code_ = 500;
    return code_;
  }
  const TiXmlElement* root = doc_.RootElement();
  if (std::strcmp(root->Value(), "data") != 0) {
    if (list) code_ = 501;
    return code_;
  }
  data_ = root;
  code_ = AttrInt(root, "err");
  if (const TiXmlElement* error = root->FirstChildElement("error")) {
    has_error_ = true;
    code_ = AttrInt(error, "num");
    message_ = AttrText(error, "msg");
  }
  return code_;
}

int ReplyReader::Read(const PostedReply& reply, ReplyCodes rule) {
  data_ = nullptr;
  has_error_ = false;
  message_.clear();
  code_ = -1;
  if (reply.status == 404 && rule == ReplyCodes::kList) {
    code_ = 9;  // with or without a body
    return code_;
  }
  if (reply.result != 1 || reply.status != 200 || !reply.HasBody()) return code_;
  return ReadBody(reply.body, reply.length, rule);
}

// ---- attributes

namespace {
const char* Raw(const TiXmlElement* e, const char* name) { return e ? e->Attribute(name) : nullptr; }

// Leading blanks and a sign as sscanf takes them; the value when digits follow.
bool ScanLong(const char* v, long long* out) {
  if (!v) return false;
  char* end = nullptr;
  errno = 0;
  const long long n = std::strtoll(v, &end, 10);
  if (end == v) return false;
  *out = n;
  return true;
}
}  // namespace

int AttrInt(const TiXmlElement* e, const char* name) {
  long long n = 0;
  if (!ScanLong(Raw(e, name), &n)) return 0;
  return static_cast<int>(static_cast<uint32_t>(n));  // "%d" keeps the low 32 bits
}

uint32_t AttrULong(const TiXmlElement* e, const char* name) {
  const char* v = Raw(e, name);
  unsigned long n = 0;
  if (!v || std::sscanf(v, "%lu", &n) != 1) return 0;
  return static_cast<uint32_t>(n);
}

int32_t AttrLong(const TiXmlElement* e, const char* name) { return AttrInt(e, name); }

double AttrDouble(const TiXmlElement* e, const char* name) {
  const char* v = Raw(e, name);
  double d = 0;
  if (!v || std::sscanf(v, "%lf", &d) != 1) return 0;
  return d;
}

BYTE AttrByte(const TiXmlElement* e, const char* name) {
  const char* v = Raw(e, name);
  unsigned n = 0;
  if (!v || std::sscanf(v, "%u", &n) != 1) return 0;
  return static_cast<BYTE>(n);
}

std::u16string AttrText(const TiXmlElement* e, const char* name) {
  const char* v = Raw(e, name);
  return v ? platform::Utf8ToWide(v) : std::u16string();
}

namespace {
TCHAR* HeapCopy(const char* utf8) {
  if (!utf8) return nullptr;
  const std::u16string w = platform::Utf8ToWide(utf8);
  auto* out = static_cast<TCHAR*>(std::malloc((w.size() + 1) * sizeof(TCHAR)));
  if (!out) return nullptr;
  std::memcpy(out, w.c_str(), (w.size() + 1) * sizeof(TCHAR));
  return out;
}
}  // namespace

TCHAR* AttrHeapText(const TiXmlElement* e, const char* name) { return HeapCopy(Raw(e, name)); }

TCHAR* ElementHeapText(const TiXmlElement* e) { return e ? HeapCopy(e->GetText()) : nullptr; }

SYSTEMTIME AttrDate(const TiXmlElement* e, const char* name) {
  SYSTEMTIME st{};
  const char* v = Raw(e, name);
  if (!v) return st;
  const std::u16string w = platform::Utf8ToWide(v);
  Str2DateTimeW(w.c_str(), &st, nullptr, 0, nullptr, 0);
  return st;
}

// ---- the list grammar

ListItems Items(const TiXmlElement* data, ListStyle style) {
  ListItems out;
  const TiXmlElement* items = data ? data->FirstChildElement("items") : nullptr;
  if (!items) return out;
  out.total = AttrInt(items, style == ListStyle::kMime ? "total_cnt" : "total-cnt");
  for (const TiXmlElement* it = items->FirstChildElement("item"); it; it = it->NextSiblingElement("item"))
    out.items.push_back(it);
  return out;
}

int ReadSummaryGroups(const TiXmlElement* data, ListStyle style, summary_data_group_map_t* groups) {
  if (!groups) return 0;
  GfxFreeSummaryDataGroupMap(groups);
  const bool mime = style == ListStyle::kMime;
  const TiXmlElement* list = data ? data->FirstChildElement(mime ? "sum_groups" : "sum-groups") : nullptr;
  if (!list) return 0;
  int count = 0;
  const char* groupName = mime ? "sum_group" : "sum-group";
  for (const TiXmlElement* g = list->FirstChildElement(groupName); g; g = g->NextSiblingElement(groupName)) {
    const auto key = static_cast<uint32_t>(AttrInt(g, "idx"));
    auto* rows = new std::vector<summary_data_s*>;
    for (const TiXmlElement* s = g->FirstChildElement("sum"); s; s = s->NextSiblingElement("sum")) {
      auto* r = new summary_data_s{};
      r->name = AttrHeapText(s, "name");
      r->idx = AttrULong(s, "idx");
      r->big = AttrInt(s, "big");
      r->mid = AttrInt(s, "mid");
      r->type = AttrInt(s, "type");
      r->cate = AttrInt(s, "cate");
      r->value = AttrDouble(s, "value");
      r->value2 = AttrDouble(s, "value2");
      if (mime) r->value3 = AttrDouble(s, "value3");
      rows->push_back(r);
    }
    ++count;
    if (!groups->emplace(key, rows).second) {
      summary_data_group_map_t dropped{{key, rows}};
      GfxFreeSummaryDataGroupMap(&dropped);
    }
  }
  return count;
}

int ReadTaxRates(const TiXmlElement* data, ListStyle style, tax_rate_list_t* rates) {
  if (!rates) return 0;
  GfxFreeTaxRateList(rates);
  if (style != ListStyle::kMime) return 0;
  const TiXmlElement* list = data ? data->FirstChildElement("tax_rates") : nullptr;
  if (!list) return 0;
  int count = 0;
  for (const TiXmlElement* t = list->FirstChildElement("tax_rate"); t; t = t->NextSiblingElement("tax_rate")) {
    auto* r = new tax_rate_s{};
    r->title = AttrHeapText(t, "title");
    r->idx = AttrULong(t, "idx");
    r->country_idx = AttrInt(t, "country_idx");
    r->corp_type = AttrInt(t, "corp_type");
    r->rate = AttrDouble(t, "rate");
    r->is_rate = AttrByte(t, "is_rate");
    r->lower = AttrDouble(t, "lower");
    r->upper = AttrDouble(t, "upper");
    r->base_tax = AttrDouble(t, "base_tax");
    rates->push_back(r);
    ++count;
  }
  return count;
}

ListItems ReadList(const ReplyReader& reader, ListStyle style, summary_data_group_map_t* groups,
                   tax_rate_list_t* rates) {
  const TiXmlElement* data = reader.ok() ? reader.data() : nullptr;
  ReadSummaryGroups(data, style, groups);
  ReadTaxRates(data, style, rates);
  return Items(data, style);
}

// ---- the save grammar

SaveReply ReadSaveReply(const char* body, size_t length) {
  SaveReply out;
  if (!body) return out;
  const std::string text = ReplyToUtf8(body, length);
  TiXmlDocument doc;
  const bool bounded = kv_xml::IsBoundedXml(text, kMaxReplyDepth);
  if (bounded) doc.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
  const TiXmlElement* root = bounded && !doc.Error() ? doc.RootElement() : nullptr;
  if (!root) {
    out.err = 1;
    return out;
  }
  if (std::strcmp(root->Value(), "data") != 0) return out;
  out.parsed = true;
  out.idx = AttrInt(root, "idx");
  out.id = AttrText(root, "id");
  out.name = AttrText(root, "name");
  const TiXmlElement* results = root->FirstChildElement("results");
  out.results = results ? AttrText(results, "ids") : AttrText(root, "result-ids");
  if (const TiXmlElement* error = root->FirstChildElement("error")) {
    out.err = error->Attribute("num") ? AttrInt(error, "num") : -1;
    if (const char* msg = error->GetText()) out.message = platform::Utf8ToWide(msg);
    if (out.err == 0) out.add_cnt = AttrInt(root, "add_cnt");
  }
  return out;
}

std::vector<ResultEntry> SplitResultList(std::u16string_view list) {
  std::vector<ResultEntry> out;
  size_t start = 0;
  while (start <= list.size()) {
    size_t comma = list.find(u',', start);
    if (comma == std::u16string_view::npos) comma = list.size();
    const std::u16string entry(list.substr(start, comma - start));
    start = comma + 1;
    if (entry.find_first_not_of(u" \t\r\n") == std::u16string::npos) continue;
    LONG row = 0, item = 0;
    TCHAR prefix = 0;
    TCHAR text[kResultTextChars + 1] = {};
    StrSplitText3Long(entry.c_str(), &row, &item, &prefix, text, 0, u':');
    ResultEntry e;
    e.row = row;
    e.item = item;
    e.text = text;
    if (e.text.size() > static_cast<size_t>(kResultTextChars)) e.text.resize(kResultTextChars);
    out.push_back(std::move(e));
  }
  return out;
}

}  // namespace kv_business

