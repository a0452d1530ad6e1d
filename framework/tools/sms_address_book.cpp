// The SMS window's address book (sms_address_book.h): trees, the pasted row,
// reply readers, text forms, group posts and the workbook import.
#include "sms_address_book.h"

#include <json/json.h>
#include <tinyxml.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <string_view>

#include "../business/business_call.h"
#include "../storage/xml_guard.h"
#include "../report/row_helpers.h"
#include "codegen_excel.h"
#include "http_client.h"
#include "http_form.h"
#include "my_report_ctrl.h"
#include "my_report_items.h"
#include "platform/base/codepage.h"
#include "platform/kits/workbook.h"
#include "str_date.h"
#include "str_number.h"
#include "str_params.h"
#include "str_parts.h"
#include "str_trim.h"

namespace {

namespace wb = platform::workbook;
using kv_business::FormRequest;
using kv_business::PostedReply;

constexpr int kFetchTimeoutMs = 5000;
constexpr int kPostTimeoutMs = 10000;
// These lengths count UTF-16 units without the terminating NUL; buffers built from them add one.
constexpr size_t kRecipientLineChars = 99;
constexpr size_t kRecipientPartChars = 49;
constexpr size_t kAddressNameChars = 49;
// A line or field has to be shorter than this, so 2047 units is the longest one accepted.
constexpr size_t kPasteFieldLimit = 2048;
// A field counts when a TAB ends it, so a pasted row needs at least 12 TABs.
constexpr int kAddressMinFields = 12;
// Rows count from 0 here, so the data starts in the fifth row of the sheet.
constexpr int kFirstDataRow = 4;
// 16 MiB, applied to JSON and XML replies before any parsing.
constexpr size_t kMaxReplyBytes = 16u << 20;

std::u16string Wide(std::string_view utf8) { return platform::Utf8ToWide(utf8); }
std::string Utf8(std::u16string_view wide) { return platform::WideToUtf8(wide); }

// Never leaves half a surrogate pair: if the first dropped unit is a low surrogate, the high one
// before it goes too. A cut at 49 then leaves 48 units.
void Cut(std::u16string& s, size_t chars) {
  if (s.size() <= chars) return;
  size_t n = chars;
  if (n > 0 && s[n] >= 0xDC00 && s[n] <= 0xDFFF) --n;
  s.resize(n);
}

// Returns a copy, so the result does not depend on the argument's buffer.
std::u16string Trim(std::u16string_view s) {
  auto blank = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; };
  size_t b = 0, e = s.size();
  while (b < e && blank(s[b])) ++b;
  while (e > b && blank(s[e - 1])) --e;
  return std::u16string(s.substr(b, e - b));
}

// ---- JSON

bool ParseJson(const char* body, size_t length, Json::Value* root) {
  if (!body || length == 0 || length > kMaxReplyBytes) return false;
  Json::CharReaderBuilder builder;
  builder["allowComments"] = true;
  // Bounds the nesting depth, so a deeply nested reply cannot exhaust the stack.
  builder["stackLimit"] = 64;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  std::string errors;
  try {
    // Malformed JSON comes back as false, but exceeding the stack limit throws. The catch turns
    // both into the same failure.
    return reader->parse(body, body + length, root, &errors);
  } catch (...) {
    return false;
  }
}

// A member read as text (numbers as their decimal form); false when absent.
bool MemberText(const Json::Value& obj, const char* name, std::string* out) {
  // The object test comes first because isMember may not be called on other kinds of value, such
  // as an array element that is a plain number.
  if (!obj.isObject() || !obj.isMember(name)) return false;
  const Json::Value& v = obj[name];
  // The integer tests must precede isDouble, which is true for integers as well; the stream would
  // print 1000000 as "1e+06". A null gives an empty text and counts as present, while an array or
  // object counts as absent.
  if (v.isString()) *out = v.asString();
  else if (v.isInt64()) *out = std::to_string(v.asInt64());
  else if (v.isUInt64()) *out = std::to_string(v.asUInt64());
  else if (v.isDouble()) {
    std::ostringstream s;
    s << v.asDouble();
    *out = s.str();
  } else if (v.isBool()) *out = v.asBool() ? "1" : "0";
  else if (v.isNull()) out->clear();
  else return false;
  return true;
}

// For optional members: an absent one reads as empty text.
std::string Opt(const Json::Value& obj, const char* name) {
  std::string s;
  MemberText(obj, name, &s);
  return s;
}

int Num(const std::string& s) { return AtoN(s.c_str(), FALSE); }
double Real(const std::string& s) { return AtoF(s.c_str(), FALSE); }
// Empty text skips the parse and leaves a date of all zeros, which stands for no date.
SYSTEMTIME Day(const std::string& s) {
  SYSTEMTIME st{};
  if (!s.empty()) Str2DateA(s.c_str(), &st, 0, 0, nullptr, nullptr);
  return st;
}

// The pointer refers into `root` and is valid as long as that lives. An empty array is not null,
// so an empty list still counts as a good reply.
const Json::Value* DataArray(const Json::Value& root) {
  if (!root.isObject() || !root.isMember("data")) return nullptr;
  const Json::Value& data = root["data"];
  return data.isArray() ? &data : nullptr;
}

// ---- URLs

// The login id of the (packed) login record, up to its NUL or its end.
std::u16string LoginId(const login_info_s* login) {
  // Copied out bytewise because a member of a packed record may be unaligned for char16_t access.
  char16_t id[60];
  std::memcpy(id, login->login_id, sizeof id);
  size_t n = 0;
  while (n < 60 && id[n]) ++n;
  return std::u16string(id, n);
}

// Returns an empty URL when settings, login or script address are missing, and Get refuses that. A
// null `group` leaves the parameter out; any number, including 0 or -1, is sent.
std::string QueryUrl(const app_run_setting_s* settings, const login_info_s* login, const char16_t* path,
                     const int* group) {
  if (!settings || !login) return {};
  std::string url = kv_business::ScriptUrl(settings, path);
  if (url.empty()) return {};
  std::string q;
  GfxHttpAppendParamA(q, "rsp", "json", TRUE);
  GfxHttpAppendParamLong(q, "br", static_cast<LONG>(login->branch_idx), FALSE);
  GfxHttpAppendParamLong(q, "cf", login->cf, FALSE);
  if (group) GfxHttpAppendParamLong(q, "grp", *group, FALSE);
  GfxHttpAppendParamLong(q, "agc", login->agency_idx, FALSE);
  GfxHttpAppendParamLong(q, "uidx", static_cast<LONG>(login->user_idx), FALSE);
  // The token may fill its array without a NUL, so the length is bounded by the array size.
  const std::string token(login->token, strnlen(login->token, sizeof login->token));
  GfxHttpAppendParamA(q, "tk", token.c_str(), FALSE);
  GfxHttpAppendParamA(q, "uid", Utf8(LoginId(login)).c_str(), FALSE);
  return url + "?" + q;
}

// Success means that a reply buffer arrived. The HTTP status is not examined, so it is the JSON
// readers that turn away an error page.
bool Get(const std::string& url, std::string* body) {
  if (url.empty()) return false;
  char* reply = nullptr;
  size_t length = 0;
  int status = 0;
  GfxHttpGetDataUsingCurl(url.c_str(), kFetchTimeoutMs, &reply, &length, &status, nullptr, nullptr, 0, 0, nullptr,
                          nullptr, kv_business::kBrowserAgent, nullptr, nullptr);
  if (!reply) return false;
  body->assign(reply, length);
  // The buffer belongs to this function once the call returns, and it has to be released with free
  // after the copy.
  std::free(reply);
  return true;
}

// ---- XML

int XmlInt(const TiXmlElement* e, const char* name) {
  const char* v = e->Attribute(name);
  // A missing attribute and one without digits both read as 0.
  return v ? static_cast<int>(std::strtol(v, nullptr, 10)) : 0;
}
uint32_t XmlUInt(const TiXmlElement* e, const char* name) {
  const char* v = e->Attribute(name);
  return v ? static_cast<uint32_t>(std::strtoul(v, nullptr, 10)) : 0;
}
std::u16string XmlText(const TiXmlElement* e, const char* name) {
  const char* v = e->Attribute(name);
  return v ? Wide(v) : std::u16string();
}
// The formatter returns an allocated buffer, which is copied and then freed here. A null result
// becomes an empty text.
std::u16string Tel(const std::u16string& s) {
  if (s.empty()) return s;
  TCHAR* t = StrFormatTel(s.c_str(), nullptr);
  std::u16string out = t ? std::u16string(t) : std::u16string();
  std::free(t);
  return out;
}

// ---- reply blocks of the form posts

std::string ReplyBlock(const char* body, const char* key) {
  if (!body) return {};
  // The first call has no buffer and just measures; the second one fills. A result of 0 or less
  // means no value to read.
  const int n = StrGetTextWithTextBlockA(body, key, 0, '"', nullptr, nullptr);
  if (n <= 0) return {};
  std::string value(static_cast<size_t>(n) + 1, '\0');
  StrGetTextWithTextBlockA(body, key, 0, '"', value.data(), nullptr);
  // Cuts the string back to its first NUL, dropping the spare character and any slack from the
  // measured length.
  value.resize(std::strlen(value.c_str()));
  return value;
}

// Sorts a post into three cases: a reply with a body, which is read for err, msg and idx; an HTTP
// status without a usable body; and no reply at all. Callers test `ok` and show `msg`.
SmsPostOutcome Outcome(const PostedReply& posted) {
  SmsPostOutcome out;
  out.status = posted.status;
  if (posted.result == 1 && posted.body) {
    // The search keys include the opening quote, so they match values sent as strings, as in
    // "err":"0".
    out.err = ReplyBlock(posted.body, "\"err\":\"");
    out.msg = Wide(ReplyBlock(posted.body, "\"msg\":\""));
    out.idx = Num(ReplyBlock(posted.body, "\"idx\":\""));
    // Only an answer that says so is a success: an error page or an empty body is not.
    out.ok = out.err == "0";
    if (out.err.empty() && out.msg.empty()) out.msg = u"no answer";
  } else if (posted.status > 0) {
    // A status of 404 gives err "404" and msg "HTTP status 404".
    out.err = std::to_string(posted.status);
    out.msg = u"HTTP status " + Wide(out.err);
  } else {
    out.err = "-1";
    out.msg = u"no reply";
  }
  return out;
}

// The fields every address-book post starts with.
void BeginPost(FormRequest& form, const login_info_s* login, int op) {
  form.Ansi("rsp", "json");
  // The code below uses op 1 for adding and op 4 for deleting.
  form.Int("op", op);
  form.Int("co", static_cast<int>(login->com_idx));
  form.Int("cf", login->cf);
  form.Int("uidx", static_cast<int>(login->user_idx));
  const std::string token(login->token, strnlen(login->token, sizeof login->token));
  form.Ansi("tk", platform::AnsiToUtf8(token).c_str());
  form.Text("uid", LoginId(login).c_str());
}

}  // namespace

// ---- trees

CMySMSUserItem::CMySMSUserItem(LPCTSTR name, LPCTSTR key, LPCTSTR callName)
    : m_strKey(key ? key : u""), m_strName(name ? name : u""), m_strCallName(callName ? callName : u"") {}
CMySMSUserItem::~CMySMSUserItem() = default;

// -1 also means that no comparison was possible, because `other` is null or a key is empty. Two
// items with empty keys therefore give -1 whichever way round they are compared, never 0.
int CMySMSUserItem::Compare(const CMySMSUserItem* other) const {
  if (!other || m_strKey.IsEmpty() || other->m_strKey.IsEmpty()) return -1;
  const int c = m_strKey.Compare(other->m_strKey);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// ---- the pasted address row

CAddressBookReportRecord::CAddressBookReportRecord(double a, DWORD b, double c, LPCTSTR name, LPCTSTR t1,
                                                   LPCTSTR t2, LPCTSTR t3, LPCTSTR t4, LPCTSTR t5, int d,
                                                   int masked, int e, int marker) {
  // The order of the AddItem calls fixes the cell numbers: marker 0, `c` 3, name 5, t1 7, t2 8,
  // and the last check 12. SmsParseAddressRow takes its number, name and two phones from fields 3,
  // 5, 7 and 8, so both have to change together.
  AddItem(report::NewTextCell(marker ? u"*" : u""));
  AddItem(report::NewNumberCell(a));
  AddItem(new CMyRecItemOptions(b));
  AddItem(report::NewNumberCell(c));
  AddItem(new CMyReportRecordItemCheck(0));
  AddItem(report::NewTextCell(name));
  AddItem(new CMyReportRecordItemCheck(d));
  const LPCTSTR texts[5] = {t1, t2, t3, t4, t5};
  const double shares[5] = {0, 0.34, 0, 0.34, 0.34};
  for (int i = 0; i < 5; ++i) {
    // With `masked` set, all five texts become password cells, and the shares apply to those
    // alone.
    if (masked) AddItem(new CMyReportRecordItemPassword(texts[i] ? texts[i] : u"", shares[i]));
    else AddItem(report::NewTextCell(texts[i]));
  }
  AddItem(new CMyReportRecordItemCheck(e));
}
CAddressBookReportRecord::~CAddressBookReportRecord() = default;

// ---- replies

bool SmsReadGroupListReply(const char* body, size_t length, std::vector<SmsGroupEntry>* out) {
  // Cleared before any test, so a reply that cannot be parsed does not leave an earlier list
  // behind.
  if (out) out->clear();
  Json::Value root;
  if (!out || !ParseJson(body, length, &root)) return false;
  const Json::Value* data = DataArray(root);
  if (!data) return false;
  try {
    for (const Json::Value& e : *data) {
      std::string title, idx, cafe, co;
      // An entry lacking one of these four members is skipped and the rest are still read. Level,
      // fees and dates are optional and go through Opt.
      if (!MemberText(e, "title", &title) || !MemberText(e, "idx", &idx) || !MemberText(e, "cafe-idx", &cafe) ||
          !MemberText(e, "co", &co))
        continue;
      SmsGroupEntry g;
      g.idx = Num(idx);
      g.title = Wide(title);
      g.cafeIdx = Num(cafe);
      g.co = Num(co);
      g.level = Num(Opt(e, "level"));
      g.annualFee = Real(Opt(e, "annual-fee"));
      g.monthlyFee = Real(Opt(e, "monthly-fee"));
      g.discountFee = Real(Opt(e, "discount-fee"));
      g.start = Day(Opt(e, "start-date"));
      g.end = Day(Opt(e, "end-date"));
      out->push_back(std::move(g));
    }
  } catch (...) {
    return false;
  }
  // True with an empty list means the reply was well formed but held no usable entry.
  return true;
}

// Works like SmsReadGroupListReply: uname, uidx, cafe-idx and co are required per entry, and grp
// and the contact texts may be absent.
bool SmsReadGroupMemberReply(const char* body, size_t length, std::vector<SmsGroupMember>* out) {
  if (out) out->clear();
  Json::Value root;
  if (!out || !ParseJson(body, length, &root)) return false;
  const Json::Value* data = DataArray(root);
  if (!data) return false;
  try {
    for (const Json::Value& e : *data) {
      std::string uname, uidx, cafe, co;
      if (!MemberText(e, "uname", &uname) || !MemberText(e, "uidx", &uidx) || !MemberText(e, "cafe-idx", &cafe) ||
          !MemberText(e, "co", &co))
        continue;
      SmsGroupMember m;
      m.uidx = Num(uidx);
      m.uname = Wide(uname);
      m.cafeIdx = Num(cafe);
      m.co = Num(co);
      m.grp = Num(Opt(e, "grp"));
      m.tel = Wide(Opt(e, "tel"));
      m.mobile = Wide(Opt(e, "mobile"));
      m.email = Wide(Opt(e, "email"));
      out->push_back(std::move(m));
    }
  } catch (...) {
    return false;
  }
  return true;
}

// On success the map owns the new record and its name, both from the C heap; whoever removes the
// entry has to clear and free it. Returns false for a null map, a number already present, or
// failed allocation, and callers use that to keep the combo box in step.
bool SmsAddGroupRecord(group_info_map_t* map, const SmsGroupEntry& entry) {
  if (!map) return false;
  const uint32_t key = static_cast<uint32_t>(entry.idx);
  // The first record with a number wins. Overwriting it would lose the old record's memory.
  if (map->count(key)) return false;
  // Zeroed memory matters: GfxGroupInfoClear later sees null for the texts that were never set.
  auto* g = static_cast<group_info_s*>(std::calloc(1, sizeof(group_info_s)));
  if (!g) return false;
  g->idx = key;
  g->amount[0] = entry.annualFee;
  g->amount[1] = entry.monthlyFee;
  g->amount[2] = entry.discountFee;
  g->date[0] = entry.start;
  g->date[1] = entry.end;
  // The extra unit is for the NUL. If this allocation fails, the group is still added, without a
  // name.
  auto* name = static_cast<TCHAR*>(std::malloc((entry.title.size() + 1) * sizeof(TCHAR)));
  if (name) {
    std::memcpy(name, entry.title.c_str(), (entry.title.size() + 1) * sizeof(TCHAR));
    g->text[GROUP_INFO_TEXT_NAME] = name;
  }
  try {
    (*map)[key] = g;
  } catch (...) {
    // The map did not take the record, so its texts and then the record itself are released here.
    GfxGroupInfoClear(g);
    std::free(g);
    return false;
  }
  return true;
}

// An exception becomes an empty URL, which Get reports as a failed fetch.
std::string SmsGroupListUrl(const app_run_setting_s* settings, const login_info_s* login) {
  try {
    return QueryUrl(settings, login, u"stock/cafe-group-list", nullptr);
  } catch (...) {
    return {};
  }
}

std::string SmsGroupMemberListUrl(const app_run_setting_s* settings, const login_info_s* login, int group) {
  try {
    return QueryUrl(settings, login, u"stock/cafe-group-member-list", &group);
  } catch (...) {
    return {};
  }
}

// False means no reply, or one that could not be read; true with an empty list means the server
// sent no groups. Exceptions do not leave this function.
bool SmsFetchGroupList(const app_run_setting_s* settings, const login_info_s* login,
                       std::vector<SmsGroupEntry>* out) {
  if (!out) return false;
  out->clear();
  try {
    std::string body;
    if (!Get(SmsGroupListUrl(settings, login), &body)) return false;
    return SmsReadGroupListReply(body.data(), body.size(), out);
  } catch (...) {
    out->clear();
    return false;
  }
}

// Same contract as SmsFetchGroupList, for the members of one group.
bool SmsFetchGroupMembers(const app_run_setting_s* settings, const login_info_s* login, int group,
                          std::vector<SmsGroupMember>* out) {
  if (!out) return false;
  out->clear();
  try {
    std::string body;
    if (!Get(SmsGroupMemberListUrl(settings, login, group), &body)) return false;
    return SmsReadGroupMemberReply(body.data(), body.size(), out);
  } catch (...) {
    out->clear();
    return false;
  }
}

// Returns 1 when the document was read and 0 otherwise. The result is reset first and again on an
// exception. ParseAddressBookList fills the window's two lists from it.
int SmsReadAddressBookXml(const BYTE* text, DWORD length, SmsAddressBook* out) {
  if (!out) return 0;
  *out = SmsAddressBook{};
  if (!text || length == 0 || length > kMaxReplyBytes) return 0;
  try {
    // Converted first, so that the text checks and the parser all work on the same UTF-8 bytes.
    const std::string utf8 = kv_business::ReplyToUtf8(reinterpret_cast<const char*>(text), length);
    if (utf8.find("<!doctype") != std::string::npos) return 0;
    // Nesting, declarations and cut-off characters are refused before the parser sees them.
    if (!kv_xml::IsBoundedXml(utf8, 64)) return 0;
    TiXmlDocument doc;
    doc.Parse(utf8.c_str(), nullptr, TIXML_ENCODING_UTF8);
    if (doc.Error()) return 0;
    const TiXmlElement* root = doc.RootElement();
    // Another root element means a different kind of reply, such as an HTML page.
    if (!root || std::strcmp(root->Value(), "buddyList") != 0) return 0;
    // An error element does not end the reading: groups and users are still taken and the function
    // returns 1, with the message in out->error. The element's text is preferred over its msg
    // attribute.
    if (const TiXmlElement* err = root->FirstChildElement("error")) {
      if (const char* t = err->GetText()) out->error = Wide(t);
      else out->error = XmlText(err, "msg");
    }
    int highest = 0;
    if (const TiXmlElement* groups = root->FirstChildElement("groups")) {
      for (const TiXmlElement* g = groups->FirstChildElement("group"); g; g = g->NextSiblingElement("group")) {
        SmsBookGroup bg;
        bg.name = Trim(XmlText(g, "name"));
        bg.idx = XmlInt(g, "idx");
        // Done before the name test, so a group without a name is left out of the list but its
        // number still counts as taken.
        if (bg.idx > highest) highest = bg.idx;
        if (!bg.name.empty()) out->groups.push_back(std::move(bg));
      }
    }
    // Groups 3 and 7 give 8; without groups it is 1.
    out->nextGroupIdx = highest + 1;
    // There may be several users elements, each with its own public flag, so they are kept as
    // separate sections.
    for (const TiXmlElement* us = root->FirstChildElement("users"); us; us = us->NextSiblingElement("users")) {
      SmsBookUsers section;
      section.isPublic = static_cast<BYTE>(XmlUInt(us, "public"));
      for (const TiXmlElement* u = us->FirstChildElement("user"); u; u = u->NextSiblingElement("user")) {
        SmsBookUser user;
        user.idx = XmlUInt(u, "idx");
        user.groupIdx = XmlUInt(u, "group_idx");
        user.owner = XmlUInt(u, "owner");
        user.kisu = XmlInt(u, "kisu");
        user.groupName = XmlText(u, "group_name");
        user.name = XmlText(u, "name");
        user.tel = Tel(XmlText(u, "tel"));
        user.hphone = Tel(XmlText(u, "hphone"));
        user.email = XmlText(u, "email");
        user.desc = XmlText(u, "desc");
        section.users.push_back(std::move(user));
      }
      out->sections.push_back(std::move(section));
    }
    return 1;
  } catch (...) {
    *out = SmsAddressBook{};
    return 0;
  }
}

// ---- text forms

std::vector<SmsRecipientLine> SmsRecipientLinesFromText(const TCHAR* text) {
  std::vector<SmsRecipientLine> lines;
  if (!text) return lines;
  try {
    std::u16string_view all(text);
    // The first line is taken as a header and dropped. Text without a line feed is therefore all
    // header and gives no recipients.
    const size_t header = all.find(u'\n');
    if (header == std::u16string_view::npos) return lines;
    all.remove_prefix(header + 1);
    int number = 0;
    while (!all.empty()) {
      const size_t lf = all.find(u'\n');
      std::u16string line(all.substr(0, lf));
      all = lf == std::u16string_view::npos ? std::u16string_view() : all.substr(lf + 1);
      while (!line.empty() && line.back() == u'\r') line.pop_back();
      // Has to come before the split: both buffers hold 99 units plus a NUL, so neither half of
      // the line can overrun them.
      Cut(line, kRecipientLineChars);
      // Skipped before the counter moves, so blank lines leave no gap in the numbers.
      if (Trim(line).empty()) continue;
      TCHAR first[kRecipientLineChars + 1] = {0}, second[kRecipientLineChars + 1] = {0};
      // The part before the TAB is the name, the part after it the call name.
      StrSplitText2(line.c_str(), first, second, u'\t', FALSE, nullptr);
      SmsRecipientLine r;
      r.number = ++number;
      r.name = Trim(first);
      r.callName = Trim(second);
      // Cut after trimming, so leading blanks do not use up the 49 units.
      Cut(r.name, kRecipientPartChars);
      Cut(r.callName, kRecipientPartChars);
      lines.push_back(std::move(r));
    }
  } catch (...) {
    lines.clear();
  }
  return lines;
}

// Reads one row from `begin` up to but not including `end`; no NUL is needed there. Returns 1 when
// the row has enough fields. `overflow` may be null and is set but never cleared here, so one flag
// can serve many rows.
int SmsParseAddressRow(const TCHAR* begin, const TCHAR* end, SmsPastedAddress* out, DWORD* overflow) {
  if (!begin || !end || end < begin || !out) return 0;
  *out = SmsPastedAddress{};
  try {
    int count = 0;
    // `count` is the number of the current field and goes up once per TAB. The break below skips
    // the increment, so after the loop it equals the number of finished fields.
    for (const TCHAR* p = begin; p < end; ++count) {
      const TCHAR* tab = p;
      while (tab < end && *tab != u'\t') ++tab;
      if (tab >= end) break;  // the text after the last TAB is no field
      const size_t len = static_cast<size_t>(tab - p);
      // One overlong field refuses the whole row.
      if (len >= kPasteFieldLimit) {
        if (overflow) *overflow = 1;
        return 0;
      }
      if (len > 0) {
        std::u16string field(p, len);
        if (count == 3 || count == 5) {
          // Commas, blanks and quotes are removed in place, so "1,234" reads as 1234. The same
          // happens to the name: "AB CD" is stored as "ABCD".
          StrRemoveCharOneOf(field.data(), u", '\"");
          // The removal shortens the text inside the buffer, so the string's length is set again
          // from the new NUL.
          field.resize(std::char_traits<char16_t>::length(field.c_str()));
          if (count == 3) {
            const std::string digits = platform::WideToUtf8(field);
            out->number = std::strtol(digits.c_str(), nullptr, 10);
          } else {
            Cut(field, kAddressNameChars);
            out->name = field;
          }
        } else if (count == 7) {
          out->tel1 = Tel(field);
        } else if (count == 8) {
          out->tel2 = Tel(field);
        }
      }
      p = tab + 1;
    }
    // Values already taken from a short row are thrown away, so a refused row leaves nothing in
    // `out`.
    if (count < kAddressMinFields) {
      *out = SmsPastedAddress{};
      return 0;
    }
    return 1;
  } catch (...) {
    *out = SmsPastedAddress{};
    return 0;
  }
}

// The rows are pointers into `text`, which must stay alive and unchanged while they are used. A
// blank line gives an empty row, which the parser refuses for having no fields. A carriage return
// stays at the row's end, behind the last TAB, where the parser ignores it.
std::vector<SmsTextRow> SmsCutAddressRows(const TCHAR* text, DWORD* overflow) {
  std::vector<SmsTextRow> rows;
  if (!text) return rows;
  const TCHAR* p = text;
  const TCHAR* stop = text + std::char_traits<char16_t>::length(text);
  while (p < stop) {
    const TCHAR* lf = p;
    while (lf < stop && *lf != u'\n') ++lf;
    // A line that is too long ends the cutting: everything from its start to the end of the text
    // becomes one last row, and the overflow flag tells the caller.
    if (static_cast<size_t>(lf - p) >= kPasteFieldLimit) {
      if (overflow) *overflow = 1;
      rows.push_back({p, stop});
      break;
    }
    // The last line may lack a line feed. Text that ends in one does not produce an extra empty
    // row.
    if (lf >= stop) {
      rows.push_back({p, stop});
      break;
    }
    rows.push_back({p, lf});
    p = lf + 1;
  }
  return rows;
}

// Rows that do not parse are skipped and the others are still added; the return value counts those
// added. `overflow` receives 0 or 1 for the whole paste.
int SmsPasteAddressRows(CMyReportCtrl* list, const TCHAR* text, int populate, DWORD* overflow) {
  if (!list || !text) return 0;
  DWORD over = 0;
  int added = 0;
  try {
    for (const SmsTextRow& row : SmsCutAddressRows(text, &over)) {
      SmsPastedAddress a;
      if (!SmsParseAddressRow(row.begin, row.end, &a, &over)) continue;
      // The list takes ownership of the record, so it is not deleted here.
      list->AddRecord(new CAddressBookReportRecord(0, 0, static_cast<double>(a.number), a.name.c_str(),
                                                   a.tel1.c_str(), a.tel2.c_str(), u"", u"", u"", 0, 0, 0, 0));
      ++added;
    }
  } catch (...) {
  }
  // Called once after the loop, as rebuilding the rows for each record would be slow on a long
  // paste.
  if (added > 0 && populate) list->Populate();
  if (overflow) *overflow = over;
  return added;
}

// ---- group posts

SmsPostOutcome SmsPostAddressGroup(const app_run_setting_s* settings, const login_info_s* login, int op,
                                   LPCTSTR name, DWORD parent, DWORD groupIdx) {
  SmsPostOutcome out;
  // This prepared failure is what comes back for missing arguments, an empty URL or an exception,
  // so `ok` can be tested in all cases.
  out.err = "-1";
  if (!settings || !login) return out;
  // Just adding needs a name; the delete call passes null.
  if (op == 1 && (!name || !name[0])) return out;
  try {
    const std::string url = kv_business::ScriptUrl(settings, u"stock/cafe-group-up");
    if (url.empty()) return out;
    FormRequest form;
    BeginPost(form, login, op);
    // Adding sends a title and parent, any other op the number of an existing group.
    if (op == 1) {
      form.Text("tit", name);
      form.Int("parent", static_cast<int>(parent));
    } else {
      form.Int("idx", static_cast<int>(groupIdx));
    }
    PostedReply posted;
    form.Post(&posted, url.c_str(), kPostTimeoutMs);
    // Outcome copies the texts out of the reply, so the result does not depend on `posted`.
    return Outcome(posted);
  } catch (...) {
    return out;
  }
}

// ---- the workbook import

namespace {

// Exact comparison, including blanks and case. A null sheet or one without a name matches nothing.
bool NameIs(const wb::Sheet* sheet, std::initializer_list<std::u16string_view> names) {
  const char16_t* n = sheet ? sheet->name() : nullptr;
  if (!n) return false;
  for (std::u16string_view want : names)
    if (want == n) return true;
  return false;
}

std::u16string CellText(const wb::Sheet* sheet, int row, int col) {
  const char16_t* t = sheet->readStr(row, col);
  if (t) return Trim(t);
  if (sheet->cellType(row, col) == wb::CellType::Number) {
    char buf[64];
    // Fifteen significant digits keep long numbers, such as a phone number typed as a number, free
    // of an exponent: 1012345678 stays "1012345678".
    std::snprintf(buf, sizeof buf, "%.15g", sheet->readNum(row, col));
    return Wide(buf);
  }
  return {};
}

// Accepts numbers stored as text as well. An empty cell gives 0.
double CellNum(const wb::Sheet* sheet, int row, int col) {
  if (sheet->cellType(row, col) == wb::CellType::Number) return sheet->readNum(row, col);
  const std::u16string t = CellText(sheet, row, col);
  return t.empty() ? 0 : AtoF(Utf8(t).c_str(), TRUE);
}

// Gives both the text and the date of a cell from one call.
std::u16string CellDate(const wb::Sheet* sheet, int row, int col, SYSTEMTIME* date) {
  TCHAR text[40] = {0};
  CodeGenGetDateValueFromExcelCell(sheet, row, col, date, text, 0, 0);
  return text;
}

// Folds case for ASCII only; Hangul has to match exactly. The test for values below 128 also keeps
// tolower within the range it is defined for.
bool NoCaseIs(const std::u16string& a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char16_t x = a[i], y = b[i];
    if (x < 128) x = static_cast<char16_t>(std::tolower(x));
    if (y < 128) y = static_cast<char16_t>(std::tolower(y));
    if (x != y) return false;
  }
  return true;
}

void NoteFailure(SmsExcelImportResult* out, const char16_t* sheet, int row, const SmsPostOutcome& o) {
  ++out->failedRows;
  // Falls back to the error code when the server sent no message. The row number is raised by one
  // to match what the user sees in the sheet, so row 4 is reported as "row 5".
  std::u16string why = o.msg.empty() ? u"error " + Wide(o.err) : o.msg;
  out->failures.push_back(std::u16string(sheet) + u" row " + Wide(std::to_string(row + 1)) + u": " + why);
}

// Posts one request per titled row, in sheet order. Failures are noted and do not stop the loop.
void ImportGroups(const wb::Sheet* sheet, const app_run_setting_s* settings, const login_info_s* login,
                  SmsExcelImportResult* out) {
  const std::string url = kv_business::ScriptUrl(settings, u"stock/cafe-group-up");
  bool first = true;
  // `lastRow` is exclusive, as the comparison shows.
  for (int row = kFirstDataRow; row < sheet->lastRow(); ++row) {
    SmsGroupEntry g;
    g.title = CellText(sheet, row, 1);
    // A row without a title is passed over rather than taken as the end of the table.
    if (g.title.empty()) continue;
    const std::u16string comment = CellText(sheet, row, 2);
    g.level = static_cast<int>(CellNum(sheet, row, 3));
    g.monthlyFee = CellNum(sheet, row, 4);
    g.annualFee = CellNum(sheet, row, 5);
    g.discountFee = CellNum(sheet, row, 6);
    const std::u16string startText = CellDate(sheet, row, 7, &g.start);
    const std::u16string endText = CellDate(sheet, row, 7, &g.end);
    FormRequest form;
    BeginPost(form, login, 1);
    form.Int("level", g.level);
    form.Text("tit", g.title.c_str());
    form.Text("cmt", comment.c_str());
    // Goes out with the first titled row alone, as skipped rows do not reach this point. The flag
    // is used up even if that post fails.
    if (first) form.Int("reset", 1);
    first = false;
    // A cell without a usable date leaves the year at 0, and the field is then not sent.
    if (g.start.wYear > 0) form.Text("start_date", startText.c_str());
    if (g.end.wYear > 0) form.Text("end_date", endText.c_str());
    form.Double("monthly_fee", g.monthlyFee);
    form.Double("annual_fee", g.annualFee);
    form.Double("discount_fee", g.discountFee);
    PostedReply posted;
    // Without a script address nothing is sent, but the row is still counted and judged by
    // Outcome.
    if (!url.empty()) form.Post(&posted, url.c_str(), kPostTimeoutMs);
    ++out->groupRows;
    const SmsPostOutcome o = Outcome(posted);
    if (!o.ok) NoteFailure(out, sheet->name(), row, o);
    // Each row that got a reply body goes into the result with the number the server gave.
    // DoExcelOpen fills the group box from this list, so `g` is completed before it is moved.
    if (posted.result == 1 && posted.body) {
      g.idx = o.idx;
      out->groups.push_back(std::move(g));
    }
  }
}

// Serves the member and the employee sheet, which share one column layout and differ in the script
// path and in the counter to raise.
void ImportPeople(const wb::Sheet* sheet, const char16_t* path, const app_run_setting_s* settings,
                  const login_info_s* login, SmsExcelImportResult* out, int* counter) {
  const std::string url = kv_business::ScriptUrl(settings, path);
  for (int row = kFirstDataRow; row < sheet->lastRow(); ++row) {
    const std::u16string name = CellText(sheet, row, 1);
    if (name.empty()) continue;
    const std::u16string agency = CellText(sheet, row, 3);
    const std::u16string tel = CellText(sheet, row, 4);
    const std::u16string mobile = CellText(sheet, row, 5);
    const std::u16string email = CellText(sheet, row, 6);
    const std::u16string managerUid = CellText(sheet, row, 8);
    const std::u16string managerName = CellText(sheet, row, 9);
    const double monthly = CellNum(sheet, row, 10);
    const double annual = CellNum(sheet, row, 11);
    const double discount = CellNum(sheet, row, 12);
    const std::u16string method = CellText(sheet, row, 13);
    SYSTEMTIME payDay{}, start{}, end{};
    const std::u16string payDate = CellDate(sheet, row, 14, &payDay);
    const std::u16string payState = CellText(sheet, row, 14);
    const std::u16string startText = CellDate(sheet, row, 15, &start);
    const std::u16string endText = CellDate(sheet, row, 15, &end);
    // The card word gives 2, anything else, including an empty cell, gives 1.
    const int payMethod = NoCaseIs(method, u"카드") ? 2 : 1;
    // Either of the two completed words counts as paid; the `||` is evaluated before the `?:`.
    const int paid = NoCaseIs(payState, u"결제완료") || NoCaseIs(payState, u"완료") ? 1 : 0;
    FormRequest form;
    BeginPost(form, login, 1);
    form.Int("paid", paid);
    form.Text("pay_date", payDate.c_str());
    form.Int("pay_method", payMethod);
    form.Text("uname", name.c_str());
    form.Text("agency", agency.c_str());
    form.Text("tel", tel.c_str());
    form.Text("mobile", mobile.c_str());
    form.Text("email", email.c_str());
    form.Int("grp", 0);
    form.Text("tm_name", managerName.c_str());
    form.Text("tm_uid", managerUid.c_str());
    if (start.wYear > 0) form.Text("start_date", startText.c_str());
    if (end.wYear > 0) form.Text("end_date", endText.c_str());
    form.Double("monthly_fee", monthly);
    form.Double("annual_fee", annual);
    form.Double("discount_fee", discount);
    PostedReply posted;
    if (!url.empty()) form.Post(&posted, url.c_str(), kPostTimeoutMs);
    ++*counter;
    const SmsPostOutcome o = Outcome(posted);
    if (!o.ok) NoteFailure(out, sheet->name(), row, o);
  }
}

}  // namespace

// The return value is 0 in all cases; what happened is in `out`: whether the file loaded, the row
// counts and the failures. If an exception ends the import, the rows counted so far remain there.
int SmsExcelImport(const TCHAR* path, const app_run_setting_s* settings, const login_info_s* login,
                   SmsExcelImportResult* out) {
  SmsExcelImportResult local;
  // Lets the rest write to `out` without null checks when the caller wants no result.
  if (!out) out = &local;
  *out = SmsExcelImportResult{};
  if (!path || !path[0] || !login) return 0;
  try {
    std::unique_ptr<wb::Book> book = wb::Book::CreateForPath(path);
    if (!book || !book->load(path)) return 0;
    out->loaded = true;
    // The sheets belong to `book`, so these pointers must not be used after it is gone.
    const wb::Sheet *groups = nullptr, *members = nullptr, *employees = nullptr;
    for (int i = 0; i < book->sheetCount(); ++i) {
      const wb::Sheet* s = book->sheet(i);
      // Sheets are found by name, not by position. If two carry names of the same kind, the later
      // one is used, and unknown sheets are ignored.
      if (NameIs(s, {u"회원그룹정보", u"그룹정보", u"그룹 정보"})) groups = s;
      else if (NameIs(s, {u"회원목록", u"회원정보"})) members = s;
      else if (NameIs(s, {u"직원목록", u"직원명부"})) employees = s;
    }
    // All sheets are looked up before any posting, so groups go first, then members, then
    // employees, whatever their order in the workbook.
    if (groups) {
      out->hadGroupSheet = true;
      ImportGroups(groups, settings, login, out);
    }
    if (members) ImportPeople(members, u"stock/cafe-group-member-up", settings, login, out, &out->memberRows);
    if (employees) ImportPeople(employees, u"stock/cafe-employee-up", settings, login, out, &out->employeeRows);
  } catch (...) {
  }
  return 0;
}

// ---- the address book of the SMS window

#include "sms_dlg.h"
#include "str_clipboard.h"
#include "str_path.h"
#include "platform/ui/menu.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "platform/ui/window.h"

#include "sms_rows.h"

namespace {

// The column whose edit options offer the group names. Item 7 of a record holds the matching group
// number, which AddNewUserAddress reads.
constexpr int kGroupColumn = 7;
constexpr int kMaxDepth = 20;
constexpr DWORD kDirtyKept = 0x200;
// The two other marks combined: 0x200 | 0xF0.
constexpr DWORD kDirtyAddedKept = 0x2F0;
constexpr DWORD kDirtyAdded = 0xF0;

// Null when the list has no such column, so callers have to test the result.
CXTPReportRecordItemEditOptions* GroupOptions(CMyReportCtrl& list) {
  CXTPReportColumn* column = list.GetColumns()->Find(kGroupColumn);
  return column ? column->GetEditOptions() : nullptr;
}

// With a null caption Windows shows its default title, "Error".
void Box(HWND owner, const CString& text, UINT type) { ::MessageBox(owner, text, nullptr, type); }

std::u16string ExtensionOf(const TCHAR* path) {
  TCHAR ext[MAX_PATH] = {0};
  // A path this long would not fit MAX_PATH buffers, so the extension is taken straight from after
  // the last dot. Both ways must give it without the dot, since IsWorkbookPath compares with "xls"
  // and "xlsx".
  if (std::char_traits<char16_t>::length(path) >= MAX_PATH) {
    const std::u16string_view p(path);
    const size_t dot = p.rfind(u'.');
    return dot == std::u16string_view::npos ? std::u16string() : std::u16string(p.substr(dot + 1));
  }
  GfxSplitFileName(path, nullptr, nullptr, nullptr, nullptr, ext, 0, FALSE, nullptr, nullptr, nullptr);
  return ext;
}

bool IsWorkbookPath(const TCHAR* path) {
  const std::u16string ext = ExtensionOf(path);
  return NoCaseIs(ext, u"xls") || NoCaseIs(ext, u"xlsx");
}

}  // namespace

// The commands of the address book.
static const CSMSDlg::CommandRoute kRouteRefresh(ID_SMS_ADDRESS_REFRESH, &CSMSDlg::OnBnClickedAddressRefreshButton);
static const CSMSDlg::CommandRoute kRouteSave(ID_SMS_ADDRESS_SAVE, &CSMSDlg::OnBnClickedAddressSaveButton);
static const CSMSDlg::CommandRoute kRouteDelete(ID_SMS_ADDRESS_DELETE, &CSMSDlg::OnBnClickedAddressDelButton);
static const CSMSDlg::CommandRoute kRouteCopy(ID_SMS_ADDRESS_COPY, &CSMSDlg::OnBnClickedAddressCopyButton);
static const CSMSDlg::CommandRoute kRouteEditCopy(ID_SMS_EDIT_COPY, &CSMSDlg::OnBnClickedAddressCopyButton);
static const CSMSDlg::CommandRoute kRouteEditPaste(ID_SMS_EDIT_PASTE, &CSMSDlg::OnEditPaste);
static const CSMSDlg::CommandRoute kRoutePaste(ID_SMS_ADDRESS_PASTE, &CSMSDlg::OnBnClickedAddressPasteButton);
static const CSMSDlg::CommandRoute kRouteGroupAdd(ID_SMS_GROUP_ADD, &CSMSDlg::OnBnClickedAddressGroupAddButton);
static const CSMSDlg::CommandRoute kRouteGroupDelete(ID_SMS_GROUP_DELETE,
                                                     &CSMSDlg::OnBnClickedAddressGroupDeleteButton);
static const CSMSDlg::CommandRoute kRouteItemAdd(ID_SMS_ITEM_ADD, &CSMSDlg::OnItemAdd);
static const CSMSDlg::CommandRoute kRouteFileOpen(ID_SMS_FILE_OPEN, &CSMSDlg::OnAddressFileOpen);
// The variable exists so that the lambda runs during static initialization and sets both hooks
// before the window needs them.
static const bool kAddressHooks = [] {
  CSMSDlg::Hooks().pasteAddress = &CSMSDlg::PasteBuddyAddressBook;
  CSMSDlg::Hooks().dropFiles = &CSMSDlg::OnAddressDropFiles;
  return true;
}();

// Reloads the groups into three places: the combo box, the group map and the choices of the shared
// list's group column. The return value is 0 either way; success shows in a non-zero
// `firstGroupIdx`.
int CSMSDlg::FetchGroupList(int* firstGroupIdx, int) {
  if (firstGroupIdx) *firstGroupIdx = 0;
  std::vector<SmsGroupEntry> groups;
  // The fetch runs first, but the old contents are cleared whatever its result, so a failed fetch
  // leaves the lists empty instead of outdated.
  const bool read = SmsFetchGroupList(m_pRunSetting, CVexaBase::m_pLoginInfo, &groups);
  if (m_pGroupCombo) m_pGroupCombo->ResetContent();
  m_wndSharedBuddyRpt.ResetContent(FALSE);
  if (m_pGroupList) GfxGroupListClear(m_pGroupList);
  CXTPReportRecordItemEditOptions* shared = GroupOptions(m_wndSharedBuddyRpt);
  if (shared) shared->GetConstraints()->RemoveAll();
  if (!read) return 0;
  int first = 0;
  for (const SmsGroupEntry& g : groups) {
    if (shared) shared->AddConstraint(g.title.c_str(), static_cast<DWORD_PTR>(static_cast<uint32_t>(g.idx)));
    // A repeated group number is refused by the map and so does not appear twice in the combo box.
    if (SmsAddGroupRecord(m_pGroupList, g) && m_pGroupCombo) {
      const int at = m_pGroupCombo->AddString(g.title.c_str());
      // The group number travels as item data; the delete handler reads it back from there.
      if (at >= 0) m_pGroupCombo->SetItemData(at, static_cast<DWORD_PTR>(static_cast<uint32_t>(g.idx)));
    }
    if (!first && g.idx) first = g.idx;
  }
  if (firstGroupIdx) *firstGroupIdx = first;
  return 0;
}

// Appends to the shared list without clearing it, so the caller has to empty the list first, as
// FetchGroupList does.
int CSMSDlg::FetchGroupUserList(int, int group, int) {
  std::vector<SmsGroupMember> members;
  if (!SmsFetchGroupMembers(m_pRunSetting, CVexaBase::m_pLoginInfo, group, &members)) return 0;
  const login_info_s* login = CVexaBase::m_pLoginInfo;
  for (const SmsGroupMember& m : members) {
    SmsBuddyValues v;
    v.co = m.co;
    v.userIdx = login ? login->user_idx : 0;
    v.groupIdx = static_cast<DWORD>(m.uidx);
    v.groupName = m.uname.c_str();
    v.clubIdx = static_cast<DWORD>(m.cafeIdx);
    v.seqIdx = m.grp;
    v.tel = m.tel.c_str();
    v.hphone = m.mobile.c_str();
    v.email = m.email.c_str();
    m_wndSharedBuddyRpt.AddRecord(new CSharedBuddyRptCtlRecord(v, 0));
  }
  m_wndSharedBuddyRpt.Populate();
  return 0;
}

int CSMSDlg::AddNewAddressGroup(int, const TCHAR* name, DWORD parent) {
  const SmsPostOutcome o = SmsPostAddressGroup(m_pRunSetting, CVexaBase::m_pLoginInfo, 1, name, parent, 0);
  // A success without a positive number also gives 0, because the caller could not refer to such a
  // group.
  return o.ok && o.idx > 0 ? o.idx : 0;
}

int CSMSDlg::DeleteAddressGroup(DWORD groupIdx) {
  return SmsPostAddressGroup(m_pRunSetting, CVexaBase::m_pLoginInfo, 4, nullptr, 0, groupIdx).ok ? 1 : 0;
}

// Both lists are emptied before the text is read, so an unreadable reply leaves them empty, while
// the combo box and the group choices keep their contents. Returns 1 when the address book was
// read.
int CSMSDlg::ParseAddressBookList(BYTE* text, DWORD length, long*) {
  m_wndSharedBuddyRpt.ResetContent(FALSE);
  m_wndUserBuddyRpt.ResetContent(FALSE);
  SmsAddressBook book;
  if (!SmsReadAddressBookXml(text, length, &book)) return 0;
  if (m_pGroupCombo) m_pGroupCombo->ResetContent();
  CXTPReportRecordItemEditOptions* personal = GroupOptions(m_wndUserBuddyRpt);
  if (personal) personal->GetConstraints()->RemoveAll();
  for (const SmsBookGroup& g : book.groups) {
    if (personal) personal->AddConstraint(g.name.c_str(), static_cast<DWORD_PTR>(static_cast<uint32_t>(g.idx)));
    if (m_pGroupCombo) {
      const int at = m_pGroupCombo->AddString(g.name.c_str());
      if (at >= 0) m_pGroupCombo->SetItemData(at, static_cast<DWORD_PTR>(static_cast<uint32_t>(g.idx)));
    }
  }
  m_nNextGroupIdx = book.nextGroupIdx;
  const login_info_s* login = CVexaBase::m_pLoginInfo;
  const uint32_t me = login ? login->user_idx : 0;
  for (const SmsBookUsers& section : book.sections) {
    for (const SmsBookUser& u : section.users) {
      // Passes populate as FALSE, so the focus argument has no effect and rows are built once,
      // after the loops.
      auto add = [&](CMyReportCtrl& list, int isPublic) {
        AddNewAddressBookRecord(&list, static_cast<int>(u.idx), u.groupIdx, u.groupName.c_str(), u.kisu,
                                u.name.c_str(), u.tel.c_str(), u.hphone.c_str(), u.email.c_str(), u"",
                                u.desc.c_str(), isPublic, 0, 0, TRUE, FALSE, 0);
      };
      // A public entry goes to the shared list and, if the user owns it, to the personal list too.
      // A private entry goes to the personal list alone.
      if (section.isPublic) {
        add(m_wndSharedBuddyRpt, 1);
        if (u.owner == me) add(m_wndUserBuddyRpt, 1);
      } else {
        add(m_wndUserBuddyRpt, 0);
      }
    }
  }
  m_wndSharedBuddyRpt.Populate();
  m_wndUserBuddyRpt.Populate();
  return 1;
}

CXTPReportRecord* CSMSDlg::AddNewAddressBookRecord(CXTPReportControl* list, int index, DWORD groupIdx,
                                                   const TCHAR* groupName, int seq, const TCHAR* name,
                                                   const TCHAR* tel, const TCHAR* hphone, const TCHAR* email,
                                                   const TCHAR* callName, const TCHAR* memo, int isPublic, int,
                                                   int respect, int focus, int populate, int dirty) {
  // Null texts are accepted below and stored as empty. The returned record belongs to the list and
  // must not be deleted by the caller.
  if (!list) return nullptr;
  const login_info_s* login = CVexaBase::m_pLoginInfo;
  SmsBuddyValues v;
  v.buddyIdx = index;
  v.co = login ? login->com_idx : 0;
  v.br = login ? login->branch_idx : 0;
  v.userIdx = login ? login->user_idx : 0;
  v.groupIdx = groupIdx;
  v.groupName = groupName ? groupName : u"";
  v.seqIdx = seq;
  v.buddyName = name ? name : u"";
  v.nameEng = v.buddyName;
  v.callName = callName ? callName : u"";
  v.tel = tel ? tel : u"";
  v.hphone = hphone ? hphone : u"";
  v.email = email ? email : u"";
  v.buddyDesc = memo ? memo : u"";
  v.isPublic = isPublic;
  v.respectType = respect;
  v.isValid = 1;
  CXTPReportRecord* record = list->AddRecord(new CUserBuddyRptCtlRecord(v, dirty));
  // A new record has no row until Populate has run, so it can be focused only in this branch.
  if (populate) {
    list->Populate();
    if (focus)
      if (CXTPReportRow* row = list->GetRows()->Find(record)) list->SetFocusedRow(row);
  }
  return record;
}

CXTPReportRecord* CSMSDlg::AddNewUserTelRecord(CXTPReportControl* list, CXTPReportRecord* parent, DWORD index,
                                               CString name, CString callName, CString tel2, CString memo, int,
                                               int groupIdx, const TCHAR* groupName, int kept, int added,
                                               int expand, int focusAndEdit, int populate) {
  if (!list) return nullptr;
  // Kept alone gives 0x200, added alone 0xF0, both 0x2F0, neither 0.
  DWORD dirty = kept ? kDirtyKept : 0;
  if (added) dirty = kept ? kDirtyAddedKept : kDirtyAdded;
  const login_info_s* login = CVexaBase::m_pLoginInfo;
  SmsBuddyValues v;
  v.buddyIdx = index;
  v.co = login ? login->com_idx : 0;
  v.br = login ? login->branch_idx : 0;
  v.userIdx = login ? login->user_idx : 0;
  v.groupIdx = static_cast<DWORD>(groupIdx);
  v.groupName = groupName ? groupName : u"";
  v.buddyName = name.GetString();
  v.callName = callName.GetString();
  v.tel2 = tel2.GetString();
  v.buddyDesc = memo.GetString();
  auto* record = new CUserBuddyRptCtlRecord(v, 0);
  list->AddRecord(record);
  // The state is written to the bookmark after construction; the constructor itself is passed 0.
  record->m_vtBookmark.lVal = static_cast<LONG>(dirty);
  if (expand) record->SetExpanded(TRUE);
  if (populate) {
    list->Populate();
    if (focusAndEdit) {
      if (CXTPReportRow* row = list->GetRows()->Find(record)) {
        list->SetFocusedRow(row);
        // Opens column 1 of the new row for editing, so the user can type at once. Like the focus,
        // this needs the row that Populate has just built.
        if (CXTPReportColumn* column = list->GetColumns()->Find(1)) list->EditItem(row, column);
      }
    }
  }
  // The parent is merely expanded; the record itself was added to the list's top level.
  if (parent) parent->SetExpanded(TRUE);
  return record;
}

// Adds a personal entry that takes over the group of the first selected row. Without a selection
// the group is 0 and its name empty.
void CSMSDlg::AddNewUserAddress(const TCHAR* name) {
  CXTPReportRecord* parent = nullptr;
  if (m_wndUserBuddyRpt.GetRows()->GetCount() > 0) parent = m_wndUserBuddyRpt.GetRows()->GetAt(0)->GetRecord();
  int groupIdx = 0;
  CString groupName;
  if (m_wndUserBuddyRpt.GetSelectedRows()->GetCount() > 0) {
    if (CXTPReportRow* row = m_wndUserBuddyRpt.GetSelectedRows()->GetAt(0)) {
      // Rows whose record is of another type fail the cast and leave the group unset.
      if (auto* record = dynamic_cast<CMyReportRecordBase*>(row->GetRecord())) {
        groupName = record->GetTextValue(8);
        groupIdx = static_cast<int>(record->GetNumberValue(7));
      }
    }
  }
  AddNewUserTelRecord(&m_wndUserBuddyRpt, parent, 0, name ? name : u"", u"", u"", u"", 1, groupIdx, groupName, 0,
                      1, 1, 1, 1);
}

// Looks through the personal list by name, ignoring case, and returns the first match or null. It
// walks the records, not the visible rows, so entries hidden by the delete button are found as
// well.
CXTPReportRecord* CSMSDlg::IsExistAddressBookRecord(const TCHAR* name, const TCHAR*, const TCHAR*) {
  if (!name) return nullptr;
  CXTPReportRecords* records = m_wndUserBuddyRpt.GetRecords();
  for (int i = 0; i < records->GetCount(); ++i) {
    auto* record = dynamic_cast<CMyReportRecordBase*>(records->GetAt(i));
    if (record && record->GetTextValue(11).CompareNoCase(name) == 0) return record;
  }
  return nullptr;
}

// Adds `count` blank entries to the personal list. With 0 or less it just rebuilds the rows of
// both lists.
int CSMSDlg::RefreshAddressBookList(int count) {
  for (int i = 0; i < count; ++i)
    AddNewAddressBookRecord(&m_wndUserBuddyRpt, 0, 0, u"", 0, u"", u"", u"", u"", u"", u"", 0, 0, 0, TRUE, TRUE, 0);
  m_wndSharedBuddyRpt.Populate();
  m_wndUserBuddyRpt.Populate();
  return 0;
}

// A top-level row has depth 1 and a null row 0. The limit ends the climb: 20 is the deepest value
// returned, and a row below that gives -1.
int CSMSDlg::GetDepth(CXTPReportControl*, CXTPReportRow* row) {
  if (!row) return 0;
  int depth = 1;
  for (CXTPReportRow* p = row->GetParentRow(); p; p = p->GetParentRow())
    if (++depth > kMaxDepth) return -1;
  return depth;
}

int CSMSDlg::PasteBuddyAddressBook(CMyReportCtrl* list, const TCHAR* text, int populate, DWORD* overflow) {
  return SmsPasteAddressRows(list, text, populate, overflow);
}

// Like SmsPasteAddressRows, but for a single row whose bounds the caller has already found.
// Returns 1 if it was added.
int CSMSDlg::PasteBuddyAddressBookOneRow(CMyReportCtrl* list, TCHAR* rowStart, TCHAR* rowEnd, int populate,
                                         DWORD* overflow) {
  if (!list || !rowStart || !rowEnd) return 0;
  SmsPastedAddress a;
  if (!SmsParseAddressRow(rowStart, rowEnd, &a, overflow)) return 0;
  list->AddRecord(new CAddressBookReportRecord(0, 0, static_cast<double>(a.number), a.name.c_str(), a.tel1.c_str(),
                                               a.tel2.c_str(), u"", u"", u"", 0, 0, 0, 0));
  if (populate) list->Populate();
  return 1;
}

int CSMSDlg::ShowAddressContextMenu(CXTPReportRow* row, POINT point) {
  // 0 means the click hit no row; otherwise 1 is returned, even if the menu could not be loaded.
  if (!row) return 0;
  CMenu menu;
  if (!menu.LoadMenu(IDR_SMS_POPUP_MENU)) return 1;
  // The popup is part of `menu`, so the menu is destroyed after tracking has ended. Passing `this`
  // makes the window receive the chosen command.
  if (CMenu* popup = menu.GetSubMenu(0)) popup->TrackPopupMenu(TPM_RIGHTBUTTON, point.x, point.y, this);
  menu.DestroyMenu();
  return 1;
}

// Runs the import, shows the imported groups, reports the failed rows and keeps the result in
// m_lastImport.
int CSMSDlg::DoExcelOpen(const TCHAR* path) {
  if (!path) return 0;
  auto result = std::make_shared<SmsExcelImportResult>();
  SmsExcelImport(path, m_pRunSetting, CVexaBase::m_pLoginInfo, result.get());
  // A workbook without a group sheet leaves the current groups untouched. With one, the box, map
  // and choices are replaced, even if no group came back.
  if (result->hadGroupSheet) {
    if (m_pGroupCombo) m_pGroupCombo->ResetContent();
    if (m_pGroupList) GfxGroupListClear(m_pGroupList);
    CXTPReportRecordItemEditOptions* shared = GroupOptions(m_wndSharedBuddyRpt);
    if (shared) shared->GetConstraints()->RemoveAll();
    for (const SmsGroupEntry& g : result->groups) {
      if (shared) shared->AddConstraint(g.title.c_str(), static_cast<DWORD_PTR>(static_cast<uint32_t>(g.idx)));
      if (SmsAddGroupRecord(m_pGroupList, g) && m_pGroupCombo) {
        const int at = m_pGroupCombo->AddString(g.title.c_str());
        if (at >= 0) m_pGroupCombo->SetItemData(at, static_cast<DWORD_PTR>(static_cast<uint32_t>(g.idx)));
      }
    }
  }
  if (result->failedRows > 0) {
    // The rows the server did not take, so the user can post them again.
    CString text;
    text.Format(u"%d행을 올리지 못했습니다.", result->failedRows);
    // The first line gives the full count, but at most ten reasons follow: with 23 failures the
    // user sees "23" and ten lines.
    const size_t shown = result->failures.size() < 10 ? result->failures.size() : 10;
    for (size_t i = 0; i < shown; ++i) text += CString(u"\n") + result->failures[i].c_str();
    Box(m_hWnd, text, MB_OK | MB_ICONERROR);
  }
  // Replaces the result of the previous import, which is released unless something else still
  // holds it.
  m_lastImport = std::move(result);
  return 0;
}

void CSMSDlg::OnBnClickedAddressRefreshButton() {
  // Has to come first, as it empties the shared list to which the next call appends the members.
  FetchGroupList(nullptr, 0);
  FetchGroupUserList(0, -1, 0);
}

void CSMSDlg::OnBnClickedAddressDelButton() {
  CXTPReportSelectedRows* selected = m_wndUserBuddyRpt.GetSelectedRows();
  const int n = selected->GetCount();
  CString question;
  question.Format(u"Do you want to delete %d items?)", n);
  if (::MessageBox(m_hWnd, question, nullptr, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  // The records are collected before any is hidden, so the loop over the selection is finished
  // before the list changes.
  std::vector<CXTPReportRecord*> records;
  for (int i = 0; i < n; ++i)
    if (CXTPReportRow* row = selected->GetAt(i)) records.push_back(row->GetRecord());
  for (CXTPReportRecord* r : records) {
    if (auto* record = dynamic_cast<CMyReportRecordBase*>(r)) {
      // The record stays in the list with a deleted mark and is just made invisible; nothing is
      // sent to the server here.
      record->m_vtBookmark.lVal |= MY_REPORT_FLAG_DELETED;
      record->SetVisible(FALSE);
    }
  }
  m_wndUserBuddyRpt.Populate();
}

void CSMSDlg::OnBnClickedAddressCopyButton() {
  CMyReportCtrl* list = GetCurAddressBookReportCtrl(nullptr);
  if (!list) return;
  list->CopyAllRecordsTextToClipboard(u"주소록", u"맑은 고딕", CString(u""), 1, 1, 1, 0, nullptr, 1);
}

void CSMSDlg::OnEditPaste() { OnBnClickedAddressCopyButton(); }

void CSMSDlg::OnBnClickedAddressPasteButton() {
  const CString clip = StrGetTextFromClipboard(m_hWnd, FALSE);
  if (clip.IsEmpty()) return;
  // The pasted lines go to the recipients list, not to the address book. The clipboard's first
  // line is treated as a header and is not added.
  const std::vector<SmsRecipientLine> lines = SmsRecipientLinesFromText(clip.GetString());
  for (const SmsRecipientLine& line : lines) {
    auto* record = new CRecipientsRptCtlRecord(line.number, 1, 0, line.name.c_str(), line.callName.c_str(), u"", u"",
                                               u"", 0);
    m_wndRecipientsRpt.AddRecord(record);
    // After the loop this points to the last recipient added.
    m_pAddedRecipientsRptCtlRec = record;
  }
  m_wndRecipientsRpt.Populate();
}

void CSMSDlg::OnBnClickedAddressGroupAddButton() {
  if (!m_pGroupCombo) return;
  CString name = m_pGroupCombo->GetEditText();
  name.Trim();
  if (name.IsEmpty()) {
    Box(m_hWnd, u"그룹명을 입력해주세요.", MB_OK | MB_ICONERROR);
    if (m_wndToolBar.GetSafeHwnd()) m_wndToolBar.SetFocus();
    return;
  }
  // A current selection means the name is that of an existing entry, so nothing is posted.
  if (m_pGroupCombo->GetCurSel() >= 0) {
    Box(m_hWnd, u"이미 추가된 그룹입니다.", MB_OK | MB_ICONERROR);
    return;
  }
  CString question;
  question.Format(u"그룹을(%s) 추가 할까요?", name.GetString());
  if (::MessageBox(m_hWnd, question, nullptr, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  const SmsPostOutcome o = SmsPostAddressGroup(m_pRunSetting, CVexaBase::m_pLoginInfo, 1, name, 0, 0);
  // The group number is needed as item data, so an answer without one is handled as a failure.
  if (o.ok && o.idx > 0) {
    const int at = m_pGroupCombo->AddString(name);
    if (at >= 0) m_pGroupCombo->SetItemData(at, static_cast<DWORD_PTR>(static_cast<uint32_t>(o.idx)));
    // Offers the new group in the personal list's group column without reloading the groups.
    if (CXTPReportRecordItemEditOptions* personal = GroupOptions(m_wndUserBuddyRpt))
      personal->AddConstraint(name, static_cast<DWORD_PTR>(static_cast<uint32_t>(o.idx)));
    CString done;
    done.Format(u"그룹을(%s) 추가했습니다.", name.GetString());
    Box(m_hWnd, done, MB_OK | MB_ICONINFORMATION);
    return;
  }
  CString failed(u"그룹을 추가하지 못했습니다.");
  if (!o.msg.empty()) failed += CString(u"\n") + o.msg.c_str();
  Box(m_hWnd, failed, MB_OK | MB_ICONERROR);
}

void CSMSDlg::OnBnClickedAddressGroupDeleteButton() {
  if (!m_pGroupCombo) return;
  CString name = m_pGroupCombo->GetEditText();
  name.Trim();
  const int at = m_pGroupCombo->GetCurSel();
  // Deleting works on a chosen entry; a name typed without a selection has no group number to
  // send.
  if (at < 0) {
    Box(m_hWnd, u"그룹을 선택 후, 삭제 버튼을 눌러 주세요.", MB_OK | MB_ICONERROR);
    return;
  }
  const DWORD groupIdx = static_cast<DWORD>(m_pGroupCombo->GetItemData(at));
  // 0 is no group number, so nothing is asked or posted.
  if (groupIdx == 0) return;
  CString question;
  question.Format(u"그룹을(%s) 삭제 할까요?", name.GetString());
  if (::MessageBox(m_hWnd, question, nullptr, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  const SmsPostOutcome o = SmsPostAddressGroup(m_pRunSetting, CVexaBase::m_pLoginInfo, 4, nullptr, 0, groupIdx);
  // The local lists change only after the server has confirmed, so a refused delete leaves them as
  // they were.
  if (!o.ok) {
    CString failed(u"그룹을 삭제하지 못했습니다.");
    if (!o.msg.empty()) failed += CString(u"\n") + o.msg.c_str();
    Box(m_hWnd, failed, MB_OK | MB_ICONERROR);
    return;
  }
  m_pGroupCombo->DeleteItem(at);
  if (CXTPReportRecordItemEditOptions* personal = GroupOptions(m_wndUserBuddyRpt)) {
    // The choices are rebuilt from the combo box, which no longer holds the group, so the two
    // lists agree again.
    personal->GetConstraints()->RemoveAll();
    for (int i = 0; i < m_pGroupCombo->GetCount(); ++i)
      personal->AddConstraint(m_pGroupCombo->GetLBText(i), m_pGroupCombo->GetItemData(i));
  }
  if (m_pGroupList) {
    // A miss is normal: groups added by the add button or read by ParseAddressBookList are in the
    // combo box but not in this map.
    if (auto it = m_pGroupList->find(groupIdx); it != m_pGroupList->end()) {
      // The map holds bare pointers, so the texts and the record are released before the entry is
      // erased.
      GfxGroupInfoClear(it->second);
      std::free(it->second);
      m_pGroupList->erase(it);
    }
  }
  Box(m_hWnd, u"그룹을 삭제했습니다.", MB_OK | MB_ICONINFORMATION);
}

void CSMSDlg::OnItemAdd() { AddNewUserAddress(u"새 이름"); }

void CSMSDlg::OnBnClickedAddressSaveButton() {}

void CSMSDlg::OnItemRClick(NMHDR* hdr, LRESULT*) {
  auto* nm = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(hdr);
  if (!nm) return;
  // TrackPopupMenu expects screen coordinates, which is what GetCursorPos gives.
  POINT screen{};
  ::GetCursorPos(&screen);
  ShowAddressContextMenu(nm->pRow, screen);
}

void CSMSDlg::OnSharedReportItemRClick(NMHDR* hdr, LRESULT* result) { OnItemRClick(hdr, result); }

void CSMSDlg::OnAddressFileOpen() {
  CFileDialog dialog(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                     u"Excel files (*.xls;*.xlsx)|*.xls;*.xlsx|All Files (*.*)|*.*||", this);
  // The dialog also offers all files, and the extension is not tested here; a file that will not
  // load simply ends the import early.
  if (dialog.DoModal() != IDOK) return;
  m_pSavedUserGroupEditOptions = GroupOptions(m_wndUserBuddyRpt);
  if (m_pSavedUserGroupEditOptions) m_pSavedUserGroupEditOptions->m_bConstraintEdit = FALSE;
  const std::u16string path = dialog.GetPathName();
  DoExcelOpen(path.c_str());
}

void CSMSDlg::OnAddressDropFiles(HDROP drop) {
  if (!drop) return;
  m_pSavedUserGroupEditOptions = GroupOptions(m_wndUserBuddyRpt);
  if (m_pSmsNameTree) m_pSmsNameTree->RemoveAll();
  // The index 0xFFFFFFFF asks for the number of dropped files instead of a name.
  const UINT count = ::DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    // The length comes without the NUL, so the buffer and the size passed below are one larger;
    // the string is cut back to its text afterwards.
    const UINT length = ::DragQueryFile(drop, i, nullptr, 0);
    std::u16string path(length + 1, u'\0');
    ::DragQueryFile(drop, i, path.data(), length + 1);
    path.resize(std::char_traits<char16_t>::length(path.c_str()));
    // Files other than workbooks are ignored. Each workbook is imported fully before the next, so
    // the groups shown at the end come from the last one that had a group sheet.
    if (!path.empty() && IsWorkbookPath(path.c_str())) DoExcelOpen(path.c_str());
  }
  POINT cursor{};
  ::GetCursorPos(&cursor);
  CRect area;
  // The comma expression makes GetWindowRect fill `area` before PtInRect reads it. Without a
  // window the test ends early and counts as outside.
  const bool inside = m_wndRecipientsTab.GetSafeHwnd() && (m_wndRecipientsTab.GetWindowRect(&area), true) &&
                      area.PtInRect(cursor);
  // A drop outside the recipients tab also adds an entry to the personal list that carries just
  // the login's company, branch and user numbers.
  if (!inside) {
    const login_info_s* login = CVexaBase::m_pLoginInfo;
    SmsBuddyValues v;
    v.co = login ? login->com_idx : 0;
    v.br = login ? login->branch_idx : 0;
    v.userIdx = login ? login->user_idx : 0;
    auto* record = new CUserBuddyRptCtlRecord(v, 0);
    m_wndUserBuddyRpt.AddRecord(record);
    m_pAddedUserBuddyRptCtlRec = record;
  }
  m_wndUserBuddyRpt.Populate();
}
