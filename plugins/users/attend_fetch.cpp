// The client, project and attendance lists fetched from the web API.
#include "attend_fetch.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <tinyxml.h>

#include "app_run_setting.h"
#include "http_client.h"
#include "my_report_ctrl.h"
#include "platform/base/codepage.h"
#include "str_date.h"
#include "str_encoding.h"
#include "str_webapi.h"
#include "vexa_codes.h"
#include "xml_bounds.h"

namespace gelphin {
namespace {

// ---- texts


// Percent-escapes every byte but letters, digits, '-' and '_'.
std::string Escape(std::string_view bytes) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(bytes.size());
  for (unsigned char c : bytes) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_') {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    }
  }
  return out;
}

// A fixed-size 8-bit field of the login record up to its first NUL. (Wide
// fields sit at odd offsets of the packed record: they are read through
// LOGIN_INFO_GET_W, which copies bytes.)
template <size_t N>
std::string_view Field(const char (&field)[N]) {
  return std::string_view(field, strnlen(field, N));
}
// Reply bytes as UTF-8: UTF-8 kept (a byte-order mark dropped), anything
// else read as the ANSI code page.
std::string ReplyUtf8(const char* reply, size_t length) {
  std::string text(reply, length);
  const size_t nul = text.find('\0');
  if (nul != std::string::npos) text.resize(nul);
  if (text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xEF &&
      static_cast<unsigned char>(text[1]) == 0xBB && static_cast<unsigned char>(text[2]) == 0xBF)
    return text.substr(3);
  if (StrIsUTF8TextDetected(text.c_str())) return text;
  return platform::AnsiToUtf8(text);
}

// Whether the markup nests no deeper than kAttendMaxDepth and declares no
// document type (the parser recurses per level and would expand entities).
bool SafeToParse(std::string_view xml) { return kv_xml::IsBoundedXml(xml, kAttendMaxDepth); }

// ---- attributes

// A decimal number (leading blanks and a sign allowed); missing or not a
// number: 0.
long long AttrNumber(const TiXmlElement* e, const char* name) {
  const char* v = e->Attribute(name);
  if (!v) return 0;
  errno = 0;
  char* end = nullptr;
  const long long n = std::strtoll(v, &end, 10);
  if (end == v || errno == ERANGE) return 0;
  return n;
}
DWORD AttrDword(const TiXmlElement* e, const char* name) { return static_cast<DWORD>(AttrNumber(e, name)); }
std::u16string AttrText(const TiXmlElement* e, const char* name) {
  const char* v = e->Attribute(name);
  return v ? platform::Utf8ToWide(v) : std::u16string();
}
COleDateTime AttrDate(const TiXmlElement* e, const char* name) {
  const std::u16string text = AttrText(e, name);
  if (text.empty()) return InvalidAttendDate();
  SYSTEMTIME st{};
  if (Str2DateTimeW(text.c_str(), &st, nullptr, 0, nullptr, 0) < 3) return InvalidAttendDate();
  COleDateTime date(st);
  if (date.GetStatus() != COleDateTime::valid) return InvalidAttendDate();
  return date;
}

// The "items" of a successful reply, null otherwise.
const TiXmlElement* ReplyItems(TiXmlDocument& doc, const char* reply, size_t length) {
  if (!reply) return nullptr;
  const std::string text = ReplyUtf8(reply, length);
  if (!SafeToParse(text)) return nullptr;
  doc.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
  if (doc.Error()) return nullptr;
  const TiXmlElement* data = doc.FirstChildElement("data");
  if (!data) return nullptr;
  if (const TiXmlElement* error = data->FirstChildElement("error"))
    if (AttrNumber(error, "num") != 0) return nullptr;
  return data->FirstChildElement("items");
}

template <typename Fn>
int ForEachItem(const TiXmlElement* items, Fn fn) {
  int count = 0;
  if (!items) return 0;
  for (const TiXmlElement* item = items->FirstChildElement("item"); item; item = item->NextSiblingElement()) {
    fn(item);
    ++count;
  }
  return count;
}

void Empty(CMyReportCtrl* report) {
  if (report) report->ResetContent(FALSE);
}

}  // namespace

BOOL CAttendanceLists::IsUserLevelEditor() const {
  return m_pLoginInfo && m_pLoginInfo->level > VEXA_USER_LEVEL_EDITOR;
}

// ---- blank rows

CComClientRecord2* CAttendanceLists::MakeBlankClient() const {
  const COleDateTime none = InvalidAttendDate();
  auto* row = new CComClientRecord2(0, m_pLoginInfo ? m_pLoginInfo->com_idx : 0, 1, 1, 2, 2, u"", kStatusNotStarted,
                                    u"", u"", none, none, none, none, 0, u"", 0, u"", u"", u"", 0, 0, 0, 0, 0, 0,
                                    m_crNewRecord);
  row->SetColors(kAttendWhite, 0, 0x1);
  return row;
}

CLectureInfoRecord* CAttendanceLists::MakeBlankProject() const {
  const COleDateTime none = InvalidAttendDate();
  return new CLectureInfoRecord(0, m_pLoginInfo ? m_pLoginInfo->com_idx : 0, 1, 1, static_cast<DWORD>(m_nYear), 2,
                                u"", kStatusNotStarted, u"", u"", none, none, none, none, 0, u"", 0, u"", u"", u"",
                                0, 0, 0, 0, 0, 0);
}

CAttendInfoRecord* CAttendanceLists::MakeBlankAttend() const {
  auto* row = new CAttendInfoRecord(0, m_pLoginInfo ? m_pLoginInfo->com_idx : 0,
                                    m_pLoginInfo ? m_pLoginInfo->branch_idx : 0, static_cast<DWORD>(m_nYear),
                                    static_cast<DWORD>(m_nMonth), u"", nullptr);
  row->SetColors(kAttendWhite, 0, 0x1);
  return row;
}

namespace {

// Adds `record` under `parentRecord` and, when asked, starts editing it.
void AddAndEdit(CMyReportCtrl* report, CXTPReportRecord* record, int editColumn, CXTPReportRow* parentRow,
                CXTPReportRecord* parentRecord, BOOL beginEdit) {
  if (parentRecord)
    parentRecord->GetChilds()->Add(record);
  else
    report->AddRecord(record);
  if (!beginEdit) return;
  report->Populate();
  if (parentRecord && parentRow) parentRow->SetExpanded(TRUE);
  CXTPReportRow* row = report->GetRows()->Find(record);
  if (!row || editColumn <= 0) return;
  if (CXTPReportColumn* column = report->GetColumns()->Find(editColumn)) report->EditItem(row, column);
}

}  // namespace

CComClientRecord2* CAttendanceLists::AddNewClientRecord(LPCTSTR name, LPCTSTR desc, DWORD comIdx, int editColumn,
                                                        CXTPReportRow* parentRow, CXTPReportRecord* parentRecord,
                                                        BOOL beginEdit) {
  if (!m_wndClientReport) return nullptr;
  const COleDateTime none = InvalidAttendDate();
  auto* row = new CComClientRecord2(0, comIdx, 1, 1, 2, 2, u"", kStatusNotStarted, name, desc, none, none, none,
                                    none, 0, u"", 0, u"", u"", u"", 0, 0, 0, 0, 0, 0, m_crNewRecord);
  AddAndEdit(m_wndClientReport, row, editColumn, parentRow, parentRecord, beginEdit);
  return row;
}

// The new attendance row goes to the attendance list it belongs to.
CAttendInfoRecord* CAttendanceLists::AddNewAttendRecord(int editColumn, CXTPReportRow* parentRow,
                                                        CXTPReportRecord* parentRecord, BOOL beginEdit) {
  if (!m_wndAttendReport) return nullptr;
  // A parent from another list (the view hands in the client list's
  // selection) would carry the row into that list: the row then goes to the
  // top level of the attendance list.
  if (parentRecord && !m_wndAttendReport->GetRows()->Find(parentRecord)) {
    parentRecord = nullptr;
    parentRow = nullptr;
  }
  auto* row = new CAttendInfoRecord(0, m_pLoginInfo ? m_pLoginInfo->com_idx : 0,
                                    m_pLoginInfo ? m_pLoginInfo->branch_idx : 0, static_cast<DWORD>(m_nYear),
                                    static_cast<DWORD>(m_nMonth), u"", nullptr);
  AddAndEdit(m_wndAttendReport, row, editColumn, parentRow, parentRecord, beginEdit);
  return row;
}

// ---- requests

std::string CAttendanceLists::MakeListRequest(std::u16string_view pathKeyword, std::string_view extraQuery,
                                              size_t urlLimit) const {
  if (!m_pAppSetting || !m_pAppSetting->web_api_url || !m_pAppSetting->web_api_url[0] || !m_pLoginInfo) return {};
  const std::u16string path(pathKeyword);
  const size_t baseLen = std::char_traits<char16_t>::length(m_pAppSetting->web_api_url);
  // Room for the UTF-8 of base and path, a scheme, separators and an extension.
  std::vector<char> url((baseLen + path.size()) * 3 + 64, 0);
  StrMakeScriptApiUrl(url.data(), m_pAppSetting->web_api_url, path.c_str(), m_pAppSetting->server_script_type, "",
                      nullptr, nullptr);
  std::string request(url.data());
  if (request.empty() || request.size() > urlLimit) return {};
  // The record's UTF-16 arrays may sit at odd offsets: read as bytes.
  const login_info_s& l = *m_pLoginInfo;
  request += "?co=" + std::to_string(static_cast<int>(l.com_idx));
  request += "&br=" + std::to_string(static_cast<int>(l.branch_idx));
  request += "&prjc=" + Escape(platform::WideToUtf8(LOGIN_INFO_GET_W(l, project_code)));
  request += "&prj=" + std::to_string(l.project_idx);
  request += "&uid=" + Escape(platform::WideToUtf8(LOGIN_INFO_GET_W(l, login_id)));
  request += "&uidx=" + std::to_string(static_cast<int>(l.user_idx));
  request += "&ut=" + std::to_string(static_cast<int>(l.user_type));
  request += "&tk=" + Escape(Field(l.token));
  request += "&cvc=" + Escape(Field(l.cvc));
  request += "&cvc2=" + Escape(Field(l.cvc2));
  request += "&rsp=xml";
  request += extraQuery;
  if (request.size() > kListQueryLimit) return {};
  return request;
}

bool CAttendanceLists::GetList(const std::string& request, int timeoutMs, std::string* body) const {
  if (request.empty()) return false;
  char* reply = nullptr;
  size_t length = 0;
  int status = 0;
  const TCHAR* key = m_pAppSetting ? reinterpret_cast<const TCHAR*>(m_pAppSetting->http_c_api_key) : nullptr;
  const TCHAR* user = m_pAppSetting ? reinterpret_cast<const TCHAR*>(m_pAppSetting->http_c_api_uid) : nullptr;
  GfxHttpGetDataUsingCurl(request.c_str(), timeoutMs, &reply, &length, &status, key, user,
                          m_pAppSetting ? m_pAppSetting->http_c_api_uidx : 0,
                          m_pAppSetting ? m_pAppSetting->http_c_api_token : 0, nullptr, nullptr, kAttendGetAgent,
                          nullptr, nullptr);
  if (!reply) return false;
  body->assign(reply, length);
  free(reply);
  return true;
}

int CAttendanceLists::FetchClientList() {
  std::string body;
  if (GetList(MakeListRequest(u"erp/clients_list", "", kListUrlLimit), kClientListTimeoutMs, &body))
    ParseClientListXml(body.data(), body.size());
  return 0;
}

int CAttendanceLists::FetchAttendList(DWORD, DWORD, DWORD, int year, int month, int, int, int) {
  const std::string extra = "&y=" + std::to_string(year) + "&mon=" + std::to_string(month);
  std::string body;
  if (GetList(MakeListRequest(u"erp/attend_list", extra, kListUrlLimit), kAttendListTimeoutMs, &body))
    ParseAttendListXml(body.data(), body.size());
  return 0;
}

int CAttendanceLists::FetchProjectList() {
  const std::string extra = "&all=1&tp=" + std::to_string(m_nYear);
  std::string body;
  if (GetList(MakeListRequest(u"erp/project_list", extra, kProjectUrlLimit), kProjectListTimeoutMs, &body))
    ParseProjectListXml(body.data(), body.size());
  return 0;
}

int CAttendanceLists::FetchAllFromServer(DWORD, DWORD, int, DWORD, int, const SYSTEMTIME*, const SYSTEMTIME*, BOOL) {
  FetchClientList();
  int result = FetchAttendList(0, 0, 0, m_nYear, m_nMonth);
  result += ResetAttendReport();
  result += FetchProjectList();
  return result;
}

int CAttendanceLists::ResetAttendReport() {
  if (!m_wndAttendReport2) return 0;
  Empty(m_wndAttendReport2);
  m_pBlankAttendRecord2 = nullptr;
  if (IsUserLevelEditor()) {
    m_pBlankAttendRecord2 = MakeBlankAttend();
    m_wndAttendReport2->AddRecord(m_pBlankAttendRecord2);
  }
  m_wndAttendReport2->Populate();
  return 0;
}

// ---- parsers

int CAttendanceLists::ParseClientListXml(const char* reply, size_t length) {
  if (!m_wndClientReport) return 0;
  Empty(m_wndClientReport);
  m_pBlankClientRecord = nullptr;
  TiXmlDocument doc;
  const COleDateTime none = InvalidAttendDate();
  const int count = ForEachItem(ReplyItems(doc, reply, length), [&](const TiXmlElement* item) {
    auto* row = new CComClientRecord2(AttrDword(item, "idx"), AttrDword(item, "co"), 1, 1, 2, 2, u"",
                                      kStatusNotStarted, AttrText(item, "title").c_str(),
                                      AttrText(item, "ceo").c_str(), none, none, none, none, 0,
                                      AttrText(item, "biz-num").c_str(), 0, AttrText(item, "tel").c_str(), u"", u"",
                                      0, 0, 0, 0, 0, 0, m_crNewRecord);
    row->SetColors(kAttendWhite, 0, 0x1);
    m_wndClientReport->AddRecord(row);
  });
  m_pBlankClientRecord = MakeBlankClient();
  m_wndClientReport->AddRecord(m_pBlankClientRecord);
  m_wndClientReport->Populate();
  return count;
}

int CAttendanceLists::ParseProjectListXml(const char* reply, size_t length) {
  if (!m_wndProjectReport) return 0;
  Empty(m_wndProjectReport);
  m_pBlankProjectRecord = nullptr;
  TiXmlDocument doc;
  const int count = ForEachItem(ReplyItems(doc, reply, length), [&](const TiXmlElement* item) {
    m_wndProjectReport->AddRecord(new CLectureInfoRecord(
        AttrDword(item, "idx"), AttrDword(item, "co"), 1, 1, AttrDword(item, "type"), 2,
        AttrText(item, "code").c_str(), kStatusNotStarted, AttrText(item, "title").c_str(),
        AttrText(item, "co-name").c_str(), AttrDate(item, "sign-date"), AttrDate(item, "start-date"),
        AttrDate(item, "end-date"), AttrDate(item, "pay-date"), 0, AttrText(item, "biz-num").c_str(), 0,
        AttrText(item, "tel").c_str(), u"", u"", 0, 0, 0, 0, 0, 0));
  });
  if (IsUserLevelEditor()) {
    m_pBlankProjectRecord = MakeBlankProject();
    m_wndProjectReport->AddRecord(m_pBlankProjectRecord);
  }
  m_wndProjectReport->Populate();
  return count;
}

int CAttendanceLists::ParseAttendListXml(const char* reply, size_t length) {
  if (!m_wndAttendReport) return 0;
  Empty(m_wndAttendReport);
  m_pBlankAttendRecord = nullptr;
  TiXmlDocument doc;
  const int count = ForEachItem(ReplyItems(doc, reply, length), [&](const TiXmlElement* item) {
    const char* attends = item->Attribute("attends");
    const std::u16string attendText = attends ? platform::Utf8ToWide(attends) : std::u16string();
    auto* row = new CAttendInfoRecord(AttrDword(item, "idx"), AttrDword(item, "co"), AttrDword(item, "br"),
                                      AttrDword(item, "year"), AttrDword(item, "month"),
                                      AttrText(item, "name").c_str(), attends ? attendText.c_str() : nullptr);
    row->SetColors(kAttendWhite, 0, 0x1);
    m_wndAttendReport->AddRecord(row);
  });
  if (IsUserLevelEditor()) {
    m_pBlankAttendRecord = MakeBlankAttend();
    m_wndAttendReport->AddRecord(m_pBlankAttendRecord);
  }
  m_wndAttendReport->Populate();
  return count;
}

}  // namespace gelphin
