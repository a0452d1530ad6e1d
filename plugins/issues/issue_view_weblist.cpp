// The project list from the maker's web API: the list query posted to
// "/api/prj/list.aspx" on the web-API host and the reply's items as rows of
// the project list.
//
// The web-API host is the run settings' ERP API address (erp_api_url), else
// the web-API base; "http://" is put in front of an address without a scheme.
// The post carries no API headers. Replies are untrusted: a reply that is not
// well-formed, nests too deep or reports an error adds no rows.
#include <tinyxml.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <utility>

#include "app_run_setting.h"
#include "http_client.h"
#include "http_form.h"
#include "issue_records.h"
#include "issue_view.h"
#include "platform/base/codepage.h"
#include "str_encoding.h"
#include "xml_bounds.h"

namespace olvesk {
namespace {

constexpr char kProjectListPath[] = "/api/prj/list.aspx";
constexpr int kProjectListTimeoutMs = 30000;
constexpr int kMaxReplyDepth = 32;

// The base view keeps its list filter in its state words: ct, grd, tp, year,
// month, company, branch, division and team in the second block, the
// department in the first word of the first block and the show-all flag in
// the state byte.
enum FilterWord { kCt, kGrd, kTp, kYear, kMonth, kCompany, kBranch, kDivision, kTeam };
constexpr int kDepartmentWord = 0;

std::u16string TextOf(const TCHAR* text) { return text ? std::u16string(text) : std::u16string(); }

// A decimal integer from the start of the text; outside 32 bits: 0.
int IntOf(const char* v) {
  if (!v) return 0;
  errno = 0;
  char* end = nullptr;
  const long long n = std::strtoll(v, &end, 10);
  if (end == v || errno == ERANGE || n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
    return 0;
  return static_cast<int>(n);
}

uint32_t UIntOf(const char* v) {
  if (!v) return 0;
  while (*v == ' ' || *v == '\t' || *v == '\r' || *v == '\n') ++v;
  if (*v == '-') return 0;
  errno = 0;
  char* end = nullptr;
  const unsigned long long n = std::strtoull(v, &end, 10);
  if (end == v || errno == ERANGE || n > std::numeric_limits<uint32_t>::max()) return 0;
  return static_cast<uint32_t>(n);
}

// A decimal real, read the same in every locale; not finite: 0.
double RealOf(const char* v) {
  if (!v) return 0;
  while (*v == ' ' || *v == '\t' || *v == '\r' || *v == '\n') ++v;
  if (*v == '+') ++v;
  double d = 0;
  const auto r = std::from_chars(v, v + std::strlen(v), d);
  return r.ec != std::errc() || !std::isfinite(d) ? 0 : d;
}

// A malloc'd UTF-16 copy, as the framework's release functions expect.
TCHAR* HeapTextOf(const char* v) {
  if (!v) return nullptr;
  const std::u16string text = platform::Utf8ToWide(v);
  auto* copy = static_cast<TCHAR*>(std::malloc((text.size() + 1) * sizeof(TCHAR)));
  if (!copy) return nullptr;
  std::memcpy(copy, text.c_str(), (text.size() + 1) * sizeof(TCHAR));
  return copy;
}

int IntAttr(const TiXmlElement* e, const char* name) { return e ? IntOf(e->Attribute(name)) : 0; }
uint32_t UIntAttr(const TiXmlElement* e, const char* name) { return e ? UIntOf(e->Attribute(name)) : 0; }
double RealAttr(const TiXmlElement* e, const char* name) { return e ? RealOf(e->Attribute(name)) : 0; }

// The text of the child element `name` (null when absent or empty).
const char* ChildText(const TiXmlElement* e, const char* name) {
  const TiXmlElement* child = e->FirstChildElement(name);
  return child ? child->GetText() : nullptr;
}
int ChildInt(const TiXmlElement* e, const char* name) { return IntOf(ChildText(e, name)); }
std::u16string ChildWide(const TiXmlElement* e, const char* name) {
  const char* text = ChildText(e, name);
  return text ? platform::Utf8ToWide(text) : std::u16string();
}

// The reply as UTF-8 for the parser: well-formed UTF-8 as it is (a byte-order
// mark dropped), anything else read as the ANSI code page. Bytes after a NUL
// are not text.
std::string ReplyText(const char* body, size_t length) {
  if (!body || length == 0) return {};
  std::string text(body, strnlen(body, length));
  if (text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xEF && static_cast<unsigned char>(text[1]) == 0xBB &&
      static_cast<unsigned char>(text[2]) == 0xBF)
    text.erase(0, 3);
  return StrIsUTF8TextDetected(text.c_str()) ? text : platform::AnsiToUtf8(text);
}

CProjectRptCtlRecord* NewProjectRow(const TiXmlElement* e) {
  return new CProjectRptCtlRecord(
      ChildInt(e, "prj"), ChildInt(e, "co"), ChildInt(e, "br"), ChildInt(e, "valid"), ChildInt(e, "project-type"),
      ChildWide(e, "project-name").c_str(), ChildWide(e, "project-id").c_str(), ChildInt(e, "access-level"),
      ChildWide(e, "model-id").c_str(), ChildWide(e, "project-owner").c_str(), ChildWide(e, "dest-dir").c_str(),
      ChildWide(e, "dest-file-name").c_str(), ChildWide(e, "project-desc").c_str(), ChildInt(e, "uidx"), 0);
}

void ReadSumGroups(const TiXmlElement* data, summary_data_group_map_t* sums) {
  const TiXmlElement* all = data->FirstChildElement("sum-groups");
  for (const TiXmlElement* g = all ? all->FirstChildElement("sum-group") : nullptr; g;
       g = g->NextSiblingElement("sum-group")) {
    const uint32_t key = UIntAttr(g, "idx");
    if (sums->count(key)) continue;  // the first list of an index stays
    auto* list = new std::vector<summary_data_s*>();
    (*sums)[key] = list;
    for (const TiXmlElement* s = g->FirstChildElement("sum"); s; s = s->NextSiblingElement("sum")) {
      auto* entry = new summary_data_s{};
      entry->name = HeapTextOf(s->Attribute("name"));
      entry->idx = UIntAttr(s, "idx");
      entry->big = IntAttr(s, "big");
      entry->mid = IntAttr(s, "mid");
      entry->type = IntAttr(s, "type");
      entry->cate = IntAttr(s, "cate");
      entry->value = RealAttr(s, "value");
      entry->value2 = RealAttr(s, "value2");
      entry->value3 = RealAttr(s, "value3");
      list->push_back(entry);
    }
  }
}

void ReadTaxRates(const TiXmlElement* data, tax_rate_list_t* taxes) {
  const TiXmlElement* all = data->FirstChildElement("tax-rates");
  for (const TiXmlElement* t = all ? all->FirstChildElement("tax-rate") : nullptr; t;
       t = t->NextSiblingElement("tax-rate")) {
    auto* rate = new tax_rate_s{};
    rate->title = HeapTextOf(t->Attribute("title"));
    rate->idx = UIntAttr(t, "idx");
    rate->country_idx = IntAttr(t, "country-idx");
    rate->corp_type = IntAttr(t, "corp-type");
    rate->rate = RealAttr(t, "rate");
    rate->is_rate = static_cast<BYTE>(UIntAttr(t, "is-rate"));
    rate->lower = RealAttr(t, "lower");
    rate->upper = RealAttr(t, "upper");
    rate->base_tax = RealAttr(t, "base-tax");
    taxes->push_back(rate);
  }
}

// The address of the project-list script; empty without a host.
std::string ProjectListUrl(const app_run_setting_s* settings) {
  if (!settings) return {};
  std::u16string base = TextOf(settings->erp_api_url);
  if (base.empty()) base = TextOf(settings->web_api_url);
  std::string url = platform::WideToUtf8(base);
  while (!url.empty() && url.back() == '/') url.pop_back();
  if (url.empty()) return {};
  if (url.find("://") == std::string::npos) url.insert(0, "http://");
  return url + kProjectListPath;
}

}  // namespace

CXTPReportRecord* CIssueListView::FetchServerList(UINT listId, int group, int addEmptyRow, int rows, int page,
                                                  const TCHAR* keyword, summary_data_group_map_t* summaryGroups,
                                                  tax_rate_list_t* taxRates, int* outItems, int* outTotal) {
  // The project list is the only list with a web-API fetch; a list id of 0
  // or less chooses it as well.
  if (listId == kProjectListId || static_cast<int>(listId) <= 0)
    return FetchServerProjectList(group, addEmptyRow, rows, page, keyword, summaryGroups, taxRates, outItems, outTotal);
  if (outItems) *outItems = 0;
  if (outTotal) *outTotal = 0;
  return nullptr;
}

CXTPReportRecord* CIssueListView::FetchServerProjectList(int group, int addEmptyRow, int rows, int page,
                                                         const TCHAR* keyword, summary_data_group_map_t* summaryGroups,
                                                         tax_rate_list_t* taxRates, int* outItems, int* outTotal) {
  if (outItems) *outItems = 0;
  if (outTotal) *outTotal = 0;
  if (m_bBusy) return nullptr;
  m_bBusy = TRUE;
  // The rows go with the list, its empty entry row and a right-clicked row among them.
  m_pEmptyProject = nullptr;
  if (m_nClickedList == kProjectListId) {
    m_pClickedRecord = nullptr;
    m_nClickedRow = -1;
  }
  if (m_wndProjects.GetSafeHwnd()) m_wndProjects.ResetContent(FALSE);

  // The date filters: the start day from 00:00:00.000, the end day up to 23:55:55.
  SYSTEMTIME start = m_stStart;
  SYSTEMTIME end = m_stEnd;
  start.wHour = start.wMinute = start.wSecond = start.wMilliseconds = 0;
  end.wHour = 23;
  end.wMinute = 55;
  end.wSecond = 55;
  end.wMilliseconds = 0;

  const int* w = m_nViewWords2;
  const int ct = w[kCt];
  char* reply = nullptr;
  size_t length = 0;
  int status = 0;
  int result = -1;
  app_run_setting_s* settings = m_pAppSettings ? m_pAppSettings : static_cast<app_run_setting_s*>(m_pSharedData);
  login_info_s* login = m_pLogin ? m_pLogin : GetLoginInfo();
  const std::string url = ProjectListUrl(settings);
  // Nothing is sent without an address or a login record.
  if (!url.empty() && login) {
    curl_httppost* first = nullptr;
    curl_httppost* last = nullptr;
    GfxHttpFillLoginData(&first, &last, login, 0, -1, 0, -1, -1, -1, -1, -1);
    GfxHttpFillFetchCondition(&first, &last, nullptr, ct, w[kGrd], w[kTp], 0, rows, page, 0, 0, keyword ? keyword : u"",
                              m_bStartSet ? &start : nullptr, m_bEndSet ? &end : nullptr, 0, 0, 0, 0, 0, "xml", "xml");
    const std::pair<const char*, int> fields[] = {
        {"grp0", group},
        {"ct0", ct},
        {"tp0", 0},
        {"prj0", m_nProjectFilter2},
        {"ptp0", m_nProjectType},
        {"co2", w[kCompany]},
        {"br2", w[kBranch]},
        {"div2", w[kDivision]},
        {"team2", w[kTeam]},
        {"dept2", m_nViewWords1[kDepartmentWord]},
        {"all", m_nViewByte ? 1 : 0},
        {"year", w[kYear]},
        {"month", w[kMonth]},
    };
    for (const auto& [name, value] : fields) CURL_FORMADD_INT(&first, &last, name, value);
    result = GfxHttpPostDataUsingCurl7(url.c_str(), first, TRUE, &reply, &length, &status, kProjectListTimeoutMs,
                                       nullptr, nullptr, nullptr);
  }

  CXTPReportRecord* empty = nullptr;
  CXTPReportRecords* records = m_wndProjects.GetSafeHwnd() ? m_wndProjects.GetRecords() : nullptr;
  if (records && (m_nFetchRowFlags & kFetchRowProjects)) {
    empty = new CProjectRptCtlRecord();
    m_wndProjects.AddRecord(empty);
    m_pEmptyProject = empty;
  }

  int items = 0;
  int total = 0;
  if (summaryGroups) GfxFreeSummaryDataGroupMap(summaryGroups);
  if (taxRates) GfxFreeTaxRateList(taxRates);
  const std::string text = result >= 0 && status == 200 ? ReplyText(reply, length) : std::string();
  TiXmlDocument doc;
  if (!text.empty() && kv_xml::IsBoundedXml(text, kMaxReplyDepth))
    doc.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
  const TiXmlElement* data = !text.empty() && !doc.Error() ? doc.RootElement() : nullptr;
  if (data && std::strcmp(data->Value(), "data") == 0) {
    int error = IntAttr(data, "err");
    if (const TiXmlElement* e = data->FirstChildElement("error")) error = IntAttr(e, "num");
    if (error == 0) {
      const TiXmlElement* list = data->FirstChildElement("items");
      total = IntAttr(list, "total-cnt");
      if (summaryGroups) ReadSumGroups(data, summaryGroups);
      if (taxRates) ReadTaxRates(data, taxRates);
      for (const TiXmlElement* e = list && records ? list->FirstChildElement("item") : nullptr; e;
           e = e->NextSiblingElement("item")) {
        CProjectRptCtlRecord* row = NewProjectRow(e);
        const int at = empty ? records->IndexOf(empty) : records->GetCount();
        if (empty)
          records->InsertAt(at, row);
        else
          m_wndProjects.AddRecord(row);
        _OnNewItemParsed(kProjectListId, at, row);
        ++items;
      }
    }
  }
  // The entry row asked for after the rows, when the list has none yet.
  if (addEmptyRow && records && !m_pEmptyProject) {
    auto* row = new CProjectRptCtlRecord();
    m_wndProjects.AddRecord(row);
    m_pEmptyProject = row;
    _OnNewDummyRecordAdded(kProjectListId, nullptr, row);
  }
  if (m_wndProjects.GetSafeHwnd()) m_wndProjects.Populate();
  m_bBusy = FALSE;
  std::free(reply);
  if (outItems) *outItems = items;
  if (outTotal) *outTotal = total;
  return empty;
}

}  // namespace olvesk
