// The input dialog's approver and referer traffic and the dropped-file facts.
#include "doc_input_replies.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <sys/stat.h>
#include <tinyxml.h>

#include "app_run_setting.h"
#include "http_client.h"
#include "platform/base/codepage.h"
#include "platform/base/oledatetime.h"
#include "str_date.h"
#include "str_encoding.h"
#include "str_path.h"
#include "xml_bounds.h"

namespace hestral {
namespace {

// ---- attributes (missing or unreadable: 0, the empty text)

long long Number(const TiXmlElement* e, const char* name) {
  const char* v = e ? e->Attribute(name) : nullptr;
  if (!v) return 0;
  errno = 0;
  char* end = nullptr;
  const long long n = std::strtoll(v, &end, 10);
  return end == v || errno == ERANGE ? 0 : n;
}
int Int(const TiXmlElement* e, const char* name) {
  const long long n = Number(e, name);
  return n < INT32_MIN || n > INT32_MAX ? 0 : static_cast<int>(n);
}
double Real(const TiXmlElement* e, const char* name) {
  const char* v = e ? e->Attribute(name) : nullptr;
  if (!v) return 0;
  char* end = nullptr;
  const double d = std::strtod(v, &end);
  return end == v || d != d ? 0 : d;
}
std::u16string Text(const TiXmlElement* e, const char* name) {
  const char* v = e ? e->Attribute(name) : nullptr;
  return v ? platform::Utf8ToWide(v) : std::u16string();
}
// A malloc'd copy, as the framework's release functions expect.
TCHAR* HeapText(const TiXmlElement* e, const char* name) {
  const char* v = e ? e->Attribute(name) : nullptr;
  if (!v) return nullptr;
  const std::u16string text = platform::Utf8ToWide(v);
  auto* copy = static_cast<TCHAR*>(std::malloc((text.size() + 1) * sizeof(TCHAR)));
  if (!copy) return nullptr;
  std::memcpy(copy, text.c_str(), (text.size() + 1) * sizeof(TCHAR));
  return copy;
}
std::optional<SYSTEMTIME> DateAttr(const TiXmlElement* e, const char* name) {
  const std::u16string text = Text(e, name);
  if (text.empty()) return std::nullopt;
  SYSTEMTIME st{};
  if (Str2DateTimeW(text.c_str(), &st, nullptr, 0, nullptr, 0) < 3 || st.wYear == 0) return std::nullopt;
  return st;
}

// The "data" root of a parsed reply, null when it is missing or the text
// may not be parsed.
const TiXmlElement* DataRoot(TiXmlDocument& doc, std::string_view utf8) {
  if (utf8.empty() || !kv_xml::IsBoundedXml(utf8, kInputReplyDepth)) return nullptr;
  const std::string text(utf8);
  doc.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
  if (doc.Error()) return nullptr;
  return doc.FirstChildElement("data");
}
int ErrorNumber(const TiXmlElement* data) {
  const TiXmlElement* error = data->FirstChildElement("error");
  return error ? Int(error, "num") : 0;
}

RouteUser RouteUserOf(const TiXmlElement* e, bool withIndex) {
  RouteUser u;
  u.userIdx = withIndex ? Int(e, "idx") : 0;
  u.seq = Int(e, "seq");
  u.approveType = Int(e, "approve-type");
  u.officePos = Int(e, "office-pos");
  u.name = Text(e, "name");
  return u;
}

void ReadGroups(const TiXmlElement* data, summary_data_group_map_t* groups) {
  GfxFreeSummaryDataGroupMap(groups);
  const TiXmlElement* all = data->FirstChildElement("sum_groups");
  for (const TiXmlElement* g = all ? all->FirstChildElement("sum_group") : nullptr; g;
       g = g->NextSiblingElement("sum_group")) {
    const auto key = static_cast<uint32_t>(Number(g, "idx"));
    if (groups->count(key)) continue;  // the first group of an index stays
    auto* rows = new std::vector<summary_data_s*>();
    for (const TiXmlElement* s = g->FirstChildElement("sum"); s; s = s->NextSiblingElement("sum")) {
      auto* row = new summary_data_s{};
      row->name = HeapText(s, "name");
      row->idx = static_cast<uint32_t>(Number(s, "idx"));
      row->big = Int(s, "big");
      row->mid = Int(s, "mid");
      row->type = Int(s, "type");
      row->cate = Int(s, "cate");
      row->value = Real(s, "value");
      row->value2 = Real(s, "value2");
      row->value3 = Real(s, "value3");
      rows->push_back(row);
    }
    (*groups)[key] = rows;
  }
}

void ReadRates(const TiXmlElement* data, tax_rate_list_t* rates) {
  GfxFreeTaxRateList(rates);
  const TiXmlElement* all = data->FirstChildElement("tax_rates");
  for (const TiXmlElement* t = all ? all->FirstChildElement("tax_rate") : nullptr; t;
       t = t->NextSiblingElement("tax_rate")) {
    auto* rate = new tax_rate_s{};
    rate->title = HeapText(t, "title");
    rate->idx = static_cast<uint32_t>(Number(t, "idx"));
    rate->country_idx = Int(t, "country_idx");
    rate->corp_type = Int(t, "corp_type");
    rate->rate = Real(t, "rate");
    rate->is_rate = static_cast<BYTE>(Int(t, "is_rate"));
    rate->lower = Real(t, "lower");
    rate->upper = Real(t, "upper");
    rate->base_tax = Real(t, "base_tax");
    rates->push_back(rate);
  }
}

// A fixed-size 8-bit text of the login record up to its first NUL.
template <size_t N>
std::u16string LoginText(const char (&field)[N]) {
  return platform::Utf8ToWide(std::string_view(field, strnlen(field, N)));
}

void AddIntPart(curl_mime* mime, const char* name, int value) {
  curl_mimepart* part = curl_mime_addpart(mime);
  if (!part) return;
  curl_mime_name(part, name);
  const std::string text = std::to_string(value);
  curl_mime_data(part, text.c_str(), CURL_ZERO_TERMINATED);
}

// The local time of a file stamp. Read through stat(): the file_clock
// conversion leaves a unique global symbol in the object, after which the
// loader can no longer unload the plug-in.
SYSTEMTIME LocalTimeOf(std::time_t seconds) {
  std::tm local{};
  localtime_r(&seconds, &local);
  SYSTEMTIME st{};
  COleDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec)
      .GetAsSystemTime(st);
  return st;
}

}  // namespace

std::string InputReplyText(const char* body, size_t length) {
  if (!body || length == 0) return {};
  std::string text(body, strnlen(body, length));
  if (text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xEF &&
      static_cast<unsigned char>(text[1]) == 0xBB && static_cast<unsigned char>(text[2]) == 0xBF)
    text.erase(0, 3);
  return StrIsUTF8TextDetected(text.c_str()) ? text : platform::AnsiToUtf8(text);
}

// ---- approvers

std::string ApproverListUrl(const DocServiceBases& bases, const login_info_s& login, int companyIdx, int userIdx) {
  std::string url = ScriptApiUrl(bases, kApproverListPath);
  if (url.empty()) return url;
  url = AppendQuery(std::move(url), "tk", LoginText(login.token));
  url = AppendQuery(std::move(url), "cvc", LoginText(login.cvc));
  url = AppendQuery(std::move(url), "cvc2", LoginText(login.cvc2));
  url = AppendQuery(std::move(url), "ut", platform::Utf8ToWide(std::to_string(login.user_type)));
  url = AppendQuery(std::move(url), "co", platform::Utf8ToWide(std::to_string(companyIdx)));
  url = AppendQuery(std::move(url), "uidx", platform::Utf8ToWide(std::to_string(userIdx)));
  return AppendQuery(std::move(url), "rsp", u"xml");
}

ApproverReply ParseApproverReply(std::string_view utf8) {
  ApproverReply reply;
  TiXmlDocument doc;
  const TiXmlElement* data = DataRoot(doc, utf8);
  if (!data || ErrorNumber(data) != 0) return reply;
  reply.ok = true;
  if (const TiXmlElement* approvers = data->FirstChildElement("approvers")) {
    reply.companyIdx = Int(approvers, "co");
    for (const TiXmlElement* e = approvers->FirstChildElement("approver"); e; e = e->NextSiblingElement("approver"))
      reply.approvers.push_back(RouteUserOf(e, true));
  }
  if (const TiXmlElement* referers = data->FirstChildElement("referers")) {
    for (const TiXmlElement* e = referers->FirstChildElement("referer"); e; e = e->NextSiblingElement("referer"))
      reply.referers.push_back(RouteUserOf(e, false));
  }
  return reply;
}

std::string FetchApproverReply(const app_run_setting_s* settings, const login_info_s& login, int companyIdx,
                               int userIdx) {
  if (!settings) return {};
  const std::string url = ApproverListUrl(ServiceBasesFrom(settings), login, companyIdx, userIdx);
  if (url.empty()) return {};
  char* body = nullptr;
  size_t length = 0;
  int status = 0;
  GfxHttpGetDataUsingCurl(url.c_str(), kApproverTimeoutMs, &body, &length, &status, settings->http_c_api_key,
                          settings->http_c_api_uid, settings->http_c_api_uidx, settings->http_c_api_token, nullptr,
                          nullptr, kApproverAgent, nullptr, nullptr);
  std::string text = InputReplyText(body, length);
  std::free(body);
  return text;
}

// ---- referers

RefererReply ParseRefererReply(std::string_view utf8, summary_data_group_map_t* groups, tax_rate_list_t* rates) {
  RefererReply reply;
  TiXmlDocument doc;
  const TiXmlElement* data = DataRoot(doc, utf8);
  if (!data || Int(data, "err") != 0 || ErrorNumber(data) != 0) return reply;
  reply.ok = true;
  if (groups) ReadGroups(data, groups);
  if (rates) ReadRates(data, rates);
  const TiXmlElement* items = data->FirstChildElement("items");
  if (!items) return reply;
  reply.total = Int(items, "total_cnt");
  for (const TiXmlElement* e = items->FirstChildElement("item"); e; e = e->NextSiblingElement("item")) {
    RefererItem item;
    item.userIdx = Int(e, "uidx");
    item.companyIdx = Int(e, "co");
    item.seq = Int(e, "seq");
    item.on = Int(e, "on");
    item.name = Text(e, "user-name");
    item.officePos = Int(e, "office-pos");
    item.approveType = Int(e, "approve-type");
    item.state = Text(e, "approve-state");
    item.comment = Text(e, "comment");
    item.agreeDate = DateAttr(e, "agree-date");
    reply.items.push_back(std::move(item));
  }
  return reply;
}

RefererReply FetchRefererReply(CURL* curl, const app_run_setting_s* settings, const login_info_s& login,
                               int approverIdx, const SYSTEMTIME* start, const SYSTEMTIME* end,
                               const RefererFetchFields& fields, summary_data_group_map_t* groups,
                               tax_rate_list_t* rates) {
  if (!curl || !settings) return {};
  const std::string url = ScriptApiUrl(ServiceBasesFrom(settings), kDocsListPath);
  if (url.empty()) return {};
  curl_mime* mime = curl_mime_init(curl);
  if (!mime) return {};
  GfxHttpFillLoginDataMimePtr(mime, &login, login.ctr_idx, login.corp_type, 0, -1, -1, -1, -1, -1);
  GfxHttpFillFetchConditionMimePtr(mime, u"", 0, 0, 0, approverIdx, 0, 0, 1, 0, 0, u"", start, end, 0, 0, 0, 0, 0,
                                   "xml", "xml");
  AddIntPart(mime, "grp0", approverIdx);
  const std::pair<const char*, int> further[] = {
      {"ct0", fields.ct0},   {"tp0", fields.tp0},     {"prj0", fields.prj0}, {"ptp0", fields.ptp0},
      {"co2", fields.co2},   {"br2", fields.br2},     {"div2", fields.div2}, {"team2", fields.team2},
      {"dept2", fields.dept2}, {"all", fields.all},   {"year", fields.year}, {"month", fields.month}};
  for (const auto& [name, value] : further) AddIntPart(mime, name, value);
  char* body = nullptr;
  size_t length = 0;
  int status = 0;
  GfxHttpPostMimeDataUsingCurl2(url.c_str(), curl, mime, TRUE, &body, &length, &status, settings->http_c_api_key,
                                settings->http_c_api_uid, settings->http_c_api_uidx, settings->http_c_api_token,
                                kRefererTimeoutMs, nullptr, nullptr, nullptr, nullptr, nullptr);
  RefererReply reply;
  if (status == 200) reply = ParseRefererReply(InputReplyText(body, length), groups, rates);
  std::free(body);
  return reply;
}

// ---- dropped files

std::optional<DroppedFile> ReadDroppedFile(std::u16string_view path) {
  if (path.empty() || path.size() > kDropPathChars) return std::nullopt;
  const std::string where = platform::WideToUtf8(path);
  struct stat info {};
  if (::stat(where.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size <= 0) return std::nullopt;
  DroppedFile file;
  file.path = std::u16string(path);
  TCHAR name[kDropPathChars + 1] = {};
  GfxSplitFileName(file.path.c_str(), nullptr, name, nullptr, nullptr, nullptr, 0, TRUE, nullptr, nullptr, nullptr);
  file.name = name;
  file.size = static_cast<int64_t>(info.st_size);
  file.modified = LocalTimeOf(info.st_mtime);
  return file;
}

}  // namespace hestral
