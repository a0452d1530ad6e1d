// The user management view's requests and reply parsers.
#include "user_server.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <utility>

#include <tinyxml.h>

#include "app_run_setting.h"
#include "business_results.h"
#include "http_client.h"
#include "http_form.h"
#include "my_report_ctrl.h"
#include "platform/base/format.h"
#include "str_date.h"
#include "str_encoding.h"
#include "str_webapi.h"
#include "xml_bounds.h"

namespace gelphin {
namespace {

// Elements of a reply nest at most this deep (TinyXML parses recursively).
constexpr int kMaxReplyDepth = 64;

const TCHAR* T(const std::u16string& s) { return s.c_str(); }

std::u16string TakeWide(TCHAR* w) {
  if (!w) return {};
  std::u16string out(w);
  free(w);
  return out;
}
std::string TakeNarrow(char* s) {
  if (!s) return {};
  std::string out(s);
  free(s);
  return out;
}
std::u16string FromUtf8(const char* text) {
  if (!text || !*text) return {};
  return TakeWide(StrUTF8toWideChar(text, 0, TRUE, nullptr));
}
std::string ToUtf8(const std::u16string& text) {
  if (text.empty()) return {};
  return TakeNarrow(StrWideChar2UTF8(text.c_str(), static_cast<int>(text.size()), nullptr, FALSE, 0));
}

// The reply as UTF-16: well-formed UTF-8 as it is, anything else from the ANSI code page.
std::u16string DecodeBody(std::string_view body) {
  const std::string text(body.data(), strnlen(body.data(), body.size()));
  if (text.empty()) return {};
  if (StrIsUTF8TextDetected(text.c_str())) return TakeWide(StrUTF8toWideChar(text.c_str(), 0, TRUE, nullptr));
  return TakeWide(StrANSItoWideChar(text.c_str(), nullptr, 0));
}

// Parses the decoded reply; null when it is not a document.
std::unique_ptr<TiXmlDocument> ParseXml(std::string_view body) {
  const std::u16string text = DecodeBody(body);
  if (text.empty()) return nullptr;
  const std::string utf8 = ToUtf8(text);
  if (utf8.empty() || !kv_xml::IsBoundedXml(utf8, kMaxReplyDepth)) return nullptr;
  auto doc = std::make_unique<TiXmlDocument>();
  doc->Parse(utf8.c_str(), nullptr, TIXML_ENCODING_UTF8);
  if (doc->Error() || !doc->RootElement()) return nullptr;
  return doc;
}

const TiXmlElement* DataElement(const TiXmlDocument& doc) {
  const TiXmlElement* root = doc.RootElement();
  if (root && root->ValueStr() == "data") return root;
  return doc.FirstChildElement("data");
}

// ---- attributes

int IntAttr(const TiXmlElement* e, const char* name) {
  const char* v = e->Attribute(name);
  return v ? static_cast<int>(std::strtol(v, nullptr, 10)) : 0;
}
BYTE ByteAttr(const TiXmlElement* e, const char* name) {
  const char* v = e->Attribute(name);
  unsigned value = 0;
  if (!v || std::sscanf(v, "%u", &value) != 1) return 0;
  return static_cast<BYTE>(value & 0xFF);
}
double DoubleAttr(const TiXmlElement* e, const char* name) {
  const char* v = e->Attribute(name);
  double value = 0;
  if (!v || std::sscanf(v, "%lf", &value) != 1) return 0;
  return value;
}
std::u16string TextAttr(const TiXmlElement* e, const char* name) { return FromUtf8(e->Attribute(name)); }
SYSTEMTIME DateAttr(const TiXmlElement* e, const char* name) {
  SYSTEMTIME st{};
  const std::u16string text = TextAttr(e, name);
  if (!text.empty() && !Str2Date(text.c_str(), &st, 0, 0, nullptr, nullptr)) st = SYSTEMTIME{};
  return st;
}
// A time of day ("hh:mm:ss", or behind the date of "YYYY-MM-DD hh:mm:ss"):
// the date when there is one, and the time.
SYSTEMTIME TimeAttr(const TiXmlElement* e, const char* name) {
  SYSTEMTIME st{};
  const std::u16string text = TextAttr(e, name);
  if (text.empty()) return st;
  const size_t blank = text.find(u' ');
  std::u16string timePart = text;
  if (blank != std::u16string::npos) {
    if (!Str2Date(text.c_str(), &st, 0, 0, nullptr, nullptr)) st = SYSTEMTIME{};
    timePart = text.substr(blank + 1);
  }
  SYSTEMTIME t{};
  if (timePart.find(u':') != std::u16string::npos && Str2TimeW(timePart.c_str(), &t, FALSE, 0, nullptr)) {
    st.wHour = t.wHour;
    st.wMinute = t.wMinute;
    st.wSecond = t.wSecond;
  }
  return st;
}

EmployeeFields ReadEmployee(const TiXmlElement* e) {
  EmployeeFields f;
  f.idx = IntAttr(e, "idx");
  f.co = IntAttr(e, "co");
  f.refComIdx = IntAttr(e, "ref_com_idx");
  f.br = IntAttr(e, "br");
  f.dept = ByteAttr(e, "dept");
  f.userNum = IntAttr(e, "user_num");
  f.employeeNum = TextAttr(e, "employee_num");
  f.userLogin = TextAttr(e, "user_login");
  f.userPass = TextAttr(e, "user_pass");
  f.uname = TextAttr(e, "uname");
  f.nickName = TextAttr(e, "nick_name");
  f.workRole = ByteAttr(e, "work_role");
  f.sessionToken = TextAttr(e, "session_token");
  f.tel = TextAttr(e, "tel");
  f.inlineTel = TextAttr(e, "inline_tel");
  f.mobile = TextAttr(e, "mobile");
  f.email = TextAttr(e, "email");
  f.isValid = IntAttr(e, "is_valid");
  f.isDeleted = IntAttr(e, "is_deleted");
  f.accessLevel = ByteAttr(e, "access_level");
  f.officePos = IntAttr(e, "office_pos");
  f.officePosName = TextAttr(e, "office_pos_name");
  f.description = TextAttr(e, "description");
  f.designation = IntAttr(e, "designation");
  f.location = IntAttr(e, "location");
  f.hireState = ByteAttr(e, "hire_state");
  f.hireType = ByteAttr(e, "hire_type");
  f.hireDate = DateAttr(e, "hire_date");
  f.resignDate = DateAttr(e, "resign_date");
  f.birthDate = DateAttr(e, "birth_date");
  f.lunarBirthday = IntAttr(e, "lunar_birthday");
  f.payRate = DoubleAttr(e, "pay_rate");
  f.payType = TextAttr(e, "pay_type");
  f.status = TextAttr(e, "status");
  f.workStartTime = TimeAttr(e, "work_start_time");
  f.deleteDate = DateAttr(e, "delete_date");
  f.regDate = DateAttr(e, "reg_date");
  f.profileImgPath = TextAttr(e, "profile_img_path");
  f.workingDays = IntAttr(e, "working_days");
  f.workingYears = IntAttr(e, "working_years");
  f.tardyAllowSeconds = IntAttr(e, "tardy_allow_seconds");
  f.workEndTime = TimeAttr(e, "work_end_time");
  f.authState = ByteAttr(e, "auth_state");
  f.carNum = TextAttr(e, "car_num");
  f.ssnNum = TextAttr(e, "ssn_num");
  f.passCardNum = TextAttr(e, "pass_card_num");
  f.signImgPath = TextAttr(e, "sign_img_path");
  f.mapImgPath = TextAttr(e, "map_img_path");
  f.logoImgPath = TextAttr(e, "logo_img_path");
  return f;
}

// The first `first` child of data/`list`, then every element after it.
template <typename Fn>
void ForEachListed(const TiXmlElement* data, const char* list, const char* first, Fn fn) {
  const TiXmlElement* parent = data ? data->FirstChildElement(list) : nullptr;
  for (const TiXmlElement* e = parent ? parent->FirstChildElement(first) : nullptr; e; e = e->NextSiblingElement())
    fn(e);
}

// ---- form fields

bool ValidYear(int year) { return year >= 1901 && year <= 2899; }
void AddDateTime(curl_mime* mime, const char* name, const SYSTEMTIME& t) {
  if (ValidYear(t.wYear)) CURL_MIMEADD_DATETIME(mime, name, t);
}
// A time of day goes as "hh:mm:ss" when the value carries a date of a valid
// year, or, without a date, any time but midnight (the list's time cells
// keep no date).
void AddTime(curl_mime* mime, const char* name, const SYSTEMTIME& t) {
  const bool timeOnly = t.wYear == 0 && t.wMonth == 0 && t.wDay == 0 && (t.wHour || t.wMinute || t.wSecond);
  if (!ValidYear(t.wYear) && !timeOnly) return;
  CURL_MIMEADD_TEXTA(mime, name, platform::StrFormatA("%02d:%02d:%02d", t.wHour, t.wMinute, t.wSecond).c_str(),
                     FALSE);
}
void AddText(curl_mime* mime, const char* name, const std::u16string& text) {
  if (!text.empty()) CURL_MIMEADD_TEXTW(mime, name, T(text), TRUE);
}

}  // namespace

// ---- settings

UserServerSettings MakeUserServerSettings(const app_run_setting_s* run) {
  UserServerSettings s;
  if (!run) return s;
  if (run->web_api_url) s.webApiBase = run->web_api_url;
  s.scriptType = run->server_script_type;
  if (run->b2b_mode) s.b2b = run->b2b_mode;
  s.apiKey = run->http_c_api_key;
  s.apiUser = run->http_c_api_uid;
  s.apiUserIdx = run->http_c_api_uidx;
  s.apiToken = run->http_c_api_token;
  if (run->app_server) s.serviceBase = run->app_server;
  return s;
}

// ---- parsers

int CheckReply(int posted, int status, std::string_view body, std::u16string* text) {
  if (status == 404) return kReplyNotFound;
  if (posted != 1 || body.empty() || status != 200) return kReplyFailed;
  std::u16string decoded = DecodeBody(body);
  if (decoded.empty()) return kReplyFailed;
  if (text) *text = std::move(decoded);
  return kReplyOk;
}

int ParseEmployeeList(std::string_view body, std::vector<EmployeeFields>* rows) {
  const std::unique_ptr<TiXmlDocument> doc = ParseXml(body);
  if (!doc) return kReplyFailed;
  if (rows) ForEachListed(DataElement(*doc), "items", "item", [&](const TiXmlElement* e) {
    rows->push_back(ReadEmployee(e));
  });
  return kReplyOk;
}

int ParseDeptList(std::string_view body, DeptListReply* reply) {
  const std::unique_ptr<TiXmlDocument> doc = ParseXml(body);
  if (!doc) return kReplyFailed;
  if (!reply) return kReplyOk;
  const TiXmlElement* data = DataElement(*doc);
  ForEachListed(data, "items", "item", [&](const TiXmlElement* e) {
    OrgUnitItem u;
    u.idx = IntAttr(e, "idx");
    u.br = IntAttr(e, "br");
    u.pidx = IntAttr(e, "pidx");
    u.branchDepth = IntAttr(e, "branch_depth");
    u.depth = IntAttr(e, "depth");
    u.userCnt = IntAttr(e, "user_cnt");
    u.branchUserCnt = IntAttr(e, "branch_user_cnt");
    u.leaderIdx = IntAttr(e, "leader_idx");
    u.title = TextAttr(e, "title");
    u.tel = TextAttr(e, "tel");
    u.fax = TextAttr(e, "fax");
    u.leaderName = TextAttr(e, "leader_name");
    reply->units.push_back(std::move(u));
  });
  ForEachListed(data, "counts", "count", [&](const TiXmlElement* e) {
    reply->counts.push_back(UserCountItem{IntAttr(e, "depth"), IntAttr(e, "br"), IntAttr(e, "div"),
                                          IntAttr(e, "team"), IntAttr(e, "dept"), IntAttr(e, "cnt")});
  });
  return kReplyOk;
}

int ParseEmployeeUp(std::string_view body, EmployeeUpReply* reply) {
  const std::unique_ptr<TiXmlDocument> doc = ParseXml(body);
  if (!doc) return kReplyFailed;
  if (!reply) return kReplyOk;
  *reply = EmployeeUpReply{};
  if (const TiXmlElement* data = DataElement(*doc)) {
    reply->delCnt = IntAttr(data, "del_cnt");
    reply->addCnt = IntAttr(data, "add_cnt");
    reply->upCnt = IntAttr(data, "up_cnt");
    reply->idx = IntAttr(data, "idx");
    if (const TiXmlElement* error = data->FirstChildElement("error")) {
      reply->errorNum = IntAttr(error, "num");
      reply->errorCnt = IntAttr(error, "cnt");
      reply->errorMsg = TextAttr(error, "msg");
    }
  }
  return kReplyOk;
}

// ---- the organisation tree

CComOrgRptCtlRecord* BuildOrgTree(const DeptListReply& reply, int companyIdx, const std::u16string& companyName,
                                  int* unorganizedCnt) {
  CAVLTree<CUserCntTree> counts;
  for (const UserCountItem& c : reply.counts)
    counts.Insert(new CUserCntTree(c.depth, c.br, c.div, c.team, c.dept, c.cnt));
  const int companyCnt = FindUserCount(counts, 0, 0, 0, 0, 0);
  const int unorganized = FindUserCount(counts, kOrgDepthUnorganized, 0, 0, 0, 0);
  counts.Clear();
  if (unorganizedCnt) *unorganizedCnt = unorganized;

  const std::u16string companyTitle = platform::StrFormatW(kCountTitleFmt, T(companyName), companyCnt);
  auto* company = new CComOrgRptCtlRecord(companyIdx, companyIdx, 0, 0, 0, 0, kOrgKindCompany, 0, 1,
                                          T(companyTitle), u"", 0, u"", 0);
  company->SetExpanded(TRUE);
  std::map<int, CComOrgRptCtlRecord*> units;
  for (const OrgUnitItem& u : reply.units) {
    const std::u16string title = platform::StrFormatW(kCountTitleFmt, T(u.title), u.userCnt);
    CComOrgRptCtlRecord* parent = company;
    if (u.pidx > 0) {
      const auto it = units.find(u.pidx);
      if (it != units.end()) parent = it->second;
    }
    auto* row = new CComOrgRptCtlRecord(u.idx, companyIdx, u.br, u.pidx, 0, u.idx, kOrgKindUnit, u.depth, 1,
                                        T(title), T(u.tel), u.leaderIdx, T(u.leaderName), 0);
    row->SetExpanded(TRUE);
    parent->GetChilds()->Add(row);
    units.emplace(u.idx, row);  // the first row of an index stays
  }
  if (unorganized > 0) {
    const std::u16string title = platform::StrFormatW(kUnorganizedTitleFmt, unorganized);
    company->GetChilds()->Add(new CComOrgRptCtlRecord(companyIdx, companyIdx, 0, 0, 0, 0, kOrgKindOther,
                                                      kOrgDepthUnorganized, 1, T(title), u"", 0, u"", 0));
  }
  return company;
}

// ---- requests

UserServerSync::UserServerSync(UserServerSettings settings, const login_info_s* login)
    : m_settings(std::move(settings)), m_pLoginInfo(login) {}

std::string UserServerSync::MakeUrl(std::u16string_view keyword) const {
  if (m_settings.webApiBase.empty() || keyword.empty()) return {};
  const std::u16string key(keyword);
  // Room for the base and path in UTF-8 (three bytes a unit at most), the
  // separators and the longest script extension.
  const size_t room = (m_settings.webApiBase.size() + key.size()) * 3 + 64;
  if (room > kMaxUserUrlBytes * 3 + 64) return {};
  std::string url(room, '\0');
  StrMakeScriptApiUrl(url.data(), T(m_settings.webApiBase), T(key), m_settings.scriptType, "", nullptr, nullptr);
  url.resize(strnlen(url.c_str(), url.size()));
  if (url.size() > kMaxUserUrlBytes) return {};
  return url;
}

std::string UserServerSync::DeleteUrl() const {
  if (m_settings.serviceBase.empty()) return {};
  std::string url = ToUtf8(m_settings.serviceBase);
  if (url.empty()) return {};
  if (url.back() != '/') url.push_back('/');
  url += kUserUpdateServicePath;
  if (url.size() > kMaxUserUrlBytes) return {};
  return url;
}

curl_mime* UserServerSync::StartForm(CURL* curl) const {
  curl_mime* mime = curl_mime_init(curl);
  if (!mime) return nullptr;
  GfxHttpFillLoginDataMimePtr(mime, m_pLoginInfo, 0, -1, 0, -1, -1, -1, -1, -1);
  CURL_MIMEADD_TEXTA(mime, "rsp", "xml", FALSE);
  CURL_MIMEADD_TEXTW(mime, "b2b", T(m_settings.b2b), TRUE);
  return mime;
}

int UserServerSync::Post(CURL* curl, const std::string& url, curl_mime* mime, std::string* body) const {
  char* reply = nullptr;
  size_t length = 0;
  int status = -1;
  const int posted = GfxHttpPostMimeDataUsingCurl2(url.c_str(), curl, mime, TRUE, &reply, &length, &status,
                                                   T(m_settings.apiKey), T(m_settings.apiUser),
                                                   m_settings.apiUserIdx, m_settings.apiToken, kUserRequestTimeoutMs,
                                                   nullptr, nullptr, kUserAgent, nullptr, nullptr);
  const std::string_view bytes(reply ? reply : "", reply ? length : 0);
  const int code = CheckReply(posted, status, bytes, nullptr);
  if (code == kReplyOk && body) body->assign(bytes);
  free(reply);
  return code;
}

int UserServerSync::FetchDeptList(CURL* curl, const SYSTEMTIME* start, const SYSTEMTIME* end,
                                  DeptListReply* reply) const {
  if (!IsMemberLoggedIn() || !curl) return kReplyFailed;
  const std::string url = MakeUrl(kDeptListPath);
  if (url.empty()) return kReplyFailed;
  curl_mime* mime = StartForm(curl);
  if (!mime) return kReplyFailed;
  CURL_MIMEADD_TEXTA(mime, "all", "1", FALSE);
  CURL_MIMEADD_DATE_PTR(mime, "st", start);
  CURL_MIMEADD_DATE_PTR(mime, "end", end);
  std::string body;
  const int code = Post(curl, url, mime, &body);
  if (code != kReplyOk) return code;
  DeptListReply parsed;
  if (ParseDeptList(body, &parsed) != kReplyOk) return kReplyFailed;
  if (reply) *reply = std::move(parsed);
  return kReplyOk;
}

int UserServerSync::FetchEmployeeList(CURL* curl, int page, int count, const SYSTEMTIME* start,
                                      const SYSTEMTIME* end, std::vector<EmployeeFields>* rows) const {
  if (!IsMemberLoggedIn() || !curl) return kReplyFailed;
  const std::string url = MakeUrl(kEmployeeListPath);
  if (url.empty()) return kReplyFailed;
  curl_mime* mime = StartForm(curl);
  if (!mime) return kReplyFailed;
  CURL_MIMEADD_INT(mime, "page", page);
  CURL_MIMEADD_INT(mime, "cnt", count);
  CURL_MIMEADD_DATE_PTR(mime, "st", start);
  CURL_MIMEADD_DATE_PTR(mime, "end", end);
  std::string body;
  const int code = Post(curl, url, mime, &body);
  if (code != kReplyOk) return code;
  std::vector<EmployeeFields> parsed;
  if (ParseEmployeeList(body, &parsed) != kReplyOk) return kReplyFailed;
  if (rows) *rows = std::move(parsed);
  return kReplyOk;
}

int UserServerSync::UploadEmployee(CURL* curl, const EmployeeFields& f, EmployeeUpReply* reply) const {
  return UploadRow(
      curl, kEmployeeUpPath,
      [&](curl_mime* mime) {
        CURL_MIMEADD_INT(mime, "idx", f.idx);
        CURL_MIMEADD_INT(mime, "co", f.co);
        CURL_MIMEADD_INT(mime, "ref_com_idx", f.refComIdx);
        CURL_MIMEADD_INT(mime, "br", f.br);
        CURL_MIMEADD_INT(mime, "dept_idx", f.dept);
        CURL_MIMEADD_INT(mime, "user_num", f.userNum);
        AddText(mime, "employee_num", f.employeeNum);
        AddText(mime, "user_login", f.userLogin);
        AddText(mime, "user_pass", f.userPass);
        AddText(mime, "uname", f.uname);
        AddText(mime, "nick_name", f.nickName);
        CURL_MIMEADD_INT(mime, "work_role", f.workRole);
        AddText(mime, "session_token", f.sessionToken);
        AddText(mime, "tel", f.tel);
        AddText(mime, "inline_tel", f.inlineTel);
        AddText(mime, "mobile", f.mobile);
        AddText(mime, "email", f.email);
        CURL_MIMEADD_INT(mime, "valid", static_cast<BYTE>(f.isValid));
        CURL_MIMEADD_INT(mime, "deleted", static_cast<BYTE>(f.isDeleted));
        CURL_MIMEADD_INT(mime, "access_level", f.accessLevel);
        CURL_MIMEADD_INT(mime, "office_pos", f.officePos);
        AddText(mime, "office_pos_name", f.officePosName);
        AddText(mime, "description", f.description);
        CURL_MIMEADD_INT(mime, "designation", f.designation);
        CURL_MIMEADD_INT(mime, "location", f.location);
        CURL_MIMEADD_INT(mime, "hire_state", f.hireState);
        CURL_MIMEADD_INT(mime, "hire_type", f.hireType);
        AddDateTime(mime, "hire_date", f.hireDate);
        AddDateTime(mime, "resign_date", f.resignDate);
        AddDateTime(mime, "birth_date", f.birthDate);
        CURL_MIMEADD_INT(mime, "lunar_birthday", static_cast<BYTE>(f.lunarBirthday));
        CURL_MIMEADD_TEXTA(mime, "pay_rate", platform::StrFormatA("%lf", f.payRate).c_str(), FALSE);
        AddText(mime, "pay_type", f.payType);
        AddText(mime, "status", f.status);
        AddTime(mime, "work_start_time", f.workStartTime);
        AddDateTime(mime, "delete_date", f.deleteDate);
        AddDateTime(mime, "reg_date", f.regDate);
        CURL_MIMEADD_FILE(mime, "profile_img_path", T(f.profileImgPath));
        CURL_MIMEADD_INT(mime, "working_days", f.workingDays);
        CURL_MIMEADD_INT(mime, "working_years", f.workingYears);
        CURL_MIMEADD_INT(mime, "tardy_allow_seconds", f.tardyAllowSeconds);
        AddTime(mime, "work_end_time", f.workEndTime);
        CURL_MIMEADD_INT(mime, "auth_state", f.authState);
        AddText(mime, "car_num", f.carNum);
        AddText(mime, "ssn_num", f.ssnNum);
        AddText(mime, "pass_card_num", f.passCardNum);
        CURL_MIMEADD_FILE(mime, "sign_img_path", T(f.signImgPath));
        CURL_MIMEADD_FILE(mime, "map_img_path", T(f.mapImgPath));
        CURL_MIMEADD_FILE(mime, "logo_img_path", T(f.logoImgPath));
      },
      reply);
}

int UserServerSync::DeleteEmployees(CMyReportCtrl* list, bool editor, int* deleted, int* failed) const {
  int del = 0, fail = 0;
  const std::string url = editor && list ? DeleteUrl() : std::string();
  if (!url.empty() && m_pLoginInfo)
    GfxDeleteReportItemsFromServer(list, url.c_str(), m_pLoginInfo, kUserColIdx, -1, 1, &del, &fail);
  if (deleted) *deleted = del;
  if (failed) *failed = fail;
  return del;
}

// ---- the view's list fetches

bool LoadDeptListInto(const UserServerSync& sync, CURL* curl, CMyReportCtrl* orgList, const SYSTEMTIME* start,
                      const SYSTEMTIME* end, int companyIdx, const std::u16string& companyName, BYTE* busy,
                      int* unorganizedCnt) {
  if (!orgList || !busy || *busy || !sync.IsMemberLoggedIn()) return false;
  *busy = 1;
  orgList->ResetContent(FALSE);
  if (CXTPReportColumn* tree = orgList->GetColumns()->Find(kOrgColTitle)) tree->SetTreeColumn(TRUE);
  DeptListReply reply;
  if (sync.FetchDeptList(curl, start, end, &reply) == kReplyOk) {
    int unorganized = 0;
    orgList->AddRecord(BuildOrgTree(reply, companyIdx, companyName, &unorganized));
    if (unorganizedCnt) *unorganizedCnt = unorganized;
  }
  orgList->Populate();
  *busy = 0;
  return true;
}

int LoadEmployeeListInto(const UserServerSync& sync, CURL* curl, CMyReportCtrl* target, int page, int count,
                         const SYSTEMTIME* start, const SYSTEMTIME* end, BYTE* busy) {
  if (!target || !busy || *busy || !sync.IsMemberLoggedIn()) return 0;
  *busy = 1;
  target->ResetContent(FALSE);
  std::vector<EmployeeFields> rows;
  const bool parsed = sync.FetchEmployeeList(curl, page, count, start, end, &rows) == kReplyOk;
  for (const EmployeeFields& f : rows) target->AddRecord(new CUserRptCtlRecord(f, 0));
  target->Populate();
  *busy = 0;
  return parsed ? 1 : 0;
}

std::u16string LoginCompanyName(const login_info_s* login) {
  if (!login) return {};
  const size_t n = sizeof(login->com_name) / sizeof(login->com_name[0]);
  std::u16string name;
  for (size_t i = 0; i < n && login->com_name[i]; ++i) name.push_back(login->com_name[i]);
  return name;
}

}  // namespace gelphin
