// The report-list scaffold: the per-list loads, saves and deletes over the
// business call frame, the dispatchers and the notification handlers.
#include "report_list_scaffold.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <string>

#include "business_call.h"
#include "business_results.h"
#include "http_client.h"
#include "http_form.h"
#include "my_report_items.h"
#include "platform/base/codepage.h"
#include "platform/ui/shell.h"
#include "report_popups.h"
#include "web_page_wnd.h"

using namespace kv_business;

namespace {

constexpr int kEditorLevel = 3;  // levels at or below it save and delete nothing

std::mutex g_hostLock;
std::u16string g_scriptHost;  // empty: https:// + the maker's web host

void SetCount(int* place, int value) {
  if (place) *place = value;
}

int WholeNumber(double value) {
  if (!(value == value)) return 0;
  if (value >= 2147483647.0) return 2147483647;
  if (value <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(value);
}

bool Contains(const std::vector<int>& columns, int column) {
  return std::find(columns.begin(), columns.end(), column) != columns.end();
}

bool CanEdit(const login_info_s* login) { return login && login->level > kEditorLevel; }

// The address of a script on the maker's web server; empty without a host.
std::string FixedScriptUrl(const std::u16string& path) {
  if (path.empty()) return {};
  TCHAR host[512] = {};
  if (GfxGetReportListScriptHost(host, 512) <= 0) return {};
  std::string url = platform::WideToUtf8(host);
  if (path[0] != u'/') url += '/';
  return url + platform::WideToUtf8(path);
}

bool ValidDay(const SYSTEMTIME* t) {
  return t && t->wYear > 1900 && t->wMonth >= 1 && t->wMonth <= 12 && t->wDay >= 1 && t->wDay <= 31;
}

// Fields of a request being built, in either form.
class Fields {
 public:
  Fields(curl_mime* mime) : mime_(mime) {}  // NOLINT
  Fields(curl_httppost** first, curl_httppost** last) : first_(first), last_(last) {}
  void Int(const char* name, int v) {
    if (mime_) CURL_MIMEADD_INT(mime_, name, v);
    else CURL_FORMADD_INT(first_, last_, name, v);
  }
  void IntAt(const char* format, int n, int v) {
    if (mime_) CURL_MIMEADD_INT_FMT(mime_, format, n, v);
    else CURL_FORMADD_INT_FMT(first_, last_, format, n, v);
  }
  void TextAt(const char* format, int n, const TCHAR* t) {
    char name[96];
    std::snprintf(name, sizeof name, format, n);
    if (mime_) CURL_MIMEADD_TEXTW(mime_, name, t, TRUE);
    else CURL_FORMADD_TEXTW(first_, last_, name, t, TRUE);
  }
  void DoubleAt(const char* format, int n, double v) {
    if (!(v == v)) v = 0;
    if (mime_) CURL_MIMEADD_FLOAT_FMT(mime_, format, n, v);
    else CURL_FORMADD_FLOAT_FMT(first_, last_, format, n, v);
  }
  void WideAt(const char* format, int n, UINT64 v) {
    if (mime_) CURL_MIMEADD_UINT64_FMT(mime_, format, n, v);
    else CURL_FORMADD_UINT64_FMT(first_, last_, format, n, v);
  }
  void DateAt(const char* format, int n, const SYSTEMTIME* d) {
    if (mime_) CURL_MIMEADD_DATE_PTR_FMT(mime_, format, n, d);
    else CURL_FORMADD_DATE_PTR_FMT(first_, last_, format, n, d);
  }
  void Ansi(const char* name, const char* t) {
    if (mime_) CURL_MIMEADD_TEXTA(mime_, name, t, FALSE);
    else CURL_FORMADD_TEXTA(first_, last_, name, t, FALSE);
  }
  void Login(const login_info_s* login) {
    if (mime_) GfxHttpFillLoginDataMimePtr(mime_, login, 0, -1, 0, -1, -1, -1, -1, -1);
    else GfxHttpFillLoginData(first_, last_, login, 0, -1, 0, -1, -1, -1, -1, -1);
  }

 private:
  curl_mime* mime_ = nullptr;
  curl_httppost** first_ = nullptr;
  curl_httppost** last_ = nullptr;
};

// The organisation filters of loads and saves.
void OrgFields(Fields& f, const CReportListScaffold& s) {
  f.Int("co2", s.m_nSelectedComIdx);
  f.Int("br2", s.m_nSelectedBranchIdx);
  f.Int("div2", s.m_nSelectedDivIdx);
  f.Int("team2", s.m_nSelectedTeamIdx);
  f.Int("dept2", s.m_nSelectedDeptIdx);
}

// The header of a save: login fields, "rsp", ["b2b"], "nth", "op", the four filters, the organisation.
void SaveHeader(Fields& f, const CReportListScaffold& s, const TCHAR* b2b, int cate, int type, int prj, int ptp) {
  f.Login(s.m_pLoginInfo);
  f.Ansi("rsp", "xml");
  if (b2b) f.TextAt("b2b", 0, b2b);
  f.Int("nth", -1);
  f.Int("op", 1);
  f.Int("ct0", cate);
  f.Int("tp0", type);
  f.Int("prj0", prj);
  f.Int("ptp0", ptp);
  OrgFields(f, s);
}

// The whole number of a cell: a number, or the seconds of a time cell.
int CellWholeNumber(CMyReportRecordBase* rec, int column) {
  if (dynamic_cast<CMyReportRecordItemTimeNum*>(rec->GetItem(column)))
    return static_cast<int>(std::min<DWORD>(rec->GetTimeSeconds(column), 2147483647u));
  return WholeNumber(rec->GetNumberValue(column));
}

// The unsigned 64-bit value of a cell: a 64-bit count or a version number as
// it is; a number in whole units up to 2^63, a negative or unreadable one 0.
UINT64 CellWideNumber(CMyReportRecordBase* rec, int column) {
  CXTPReportRecordItem* item = rec->GetItem(column);
  if (dynamic_cast<CMyReportRecordItemUInt64*>(item)) return rec->GetUInt64Value(column);
  if (dynamic_cast<CMyReportRecordItemVersionNum*>(item)) return rec->GetVersionNumValue(column);
  const double v = rec->GetNumberValue(column);
  return v > 0 && v < 9.2e18 ? static_cast<UINT64>(v) : 0;
}

void RowFields(Fields& f, const ReportListDesc& list, CMyReportRecordBase* rec, int n, int nRow) {
  f.IntAt("in_row_%d", n, nRow);
  f.IntAt("in_seq0_%d", n, nRow);
  if (!rec) return;
  for (const ReportRowField& field : list.rowFields) {
    if (!field.name) continue;
    const std::string format = std::string("in_") + field.name + "_%d";
    switch (field.kind) {
      case ReportRowField::kNumber:
        f.IntAt(format.c_str(), n, CellWholeNumber(rec, field.column));
        break;
      case ReportRowField::kText: {
        const CString text = rec->GetTextValue(field.column);
        f.TextAt(format.c_str(), n, text.GetString());
        break;
      }
      case ReportRowField::kDate: {
        SYSTEMTIME d{};
        rec->GetDateValue(field.column, d);
        f.DateAt(format.c_str(), n, &d);
        break;
      }
      case ReportRowField::kCheck:
        f.IntAt(format.c_str(), n, rec->GetCheckValue(field.column) ? 1 : 0);
        break;
      case ReportRowField::kOption:
        f.IntAt(format.c_str(), n, static_cast<int>(rec->GetOptionsValue(field.column)));
        break;
      case ReportRowField::kOptionText: {
        const CString text = rec->GetOptionsText(field.column);
        f.TextAt(format.c_str(), n, text.GetString());
        break;
      }
      case ReportRowField::kDouble:
        f.DoubleAt(format.c_str(), n, rec->GetNumberValue(field.column));
        break;
      case ReportRowField::kWide:
        f.WideAt(format.c_str(), n, CellWideNumber(rec, field.column));
        break;
    }
  }
}

void AddRow(CMyReportCtrl* report, CXTPReportRecord* parent, CXTPReportRecord* row) {
  if (parent)
    parent->GetChilds()->Add(row);
  else
    report->AddRecord(row);
}

int RowKey(CXTPReportRecord* record) {
  auto* rec = dynamic_cast<CMyReportRecordBase*>(record);
  return rec ? WholeNumber(rec->GetNumberValue(1)) : 0;
}

}  // namespace

BRENNIC_CAPI void GfxSetReportListScriptHost(LPCTSTR schemeAndHost) {
  std::lock_guard<std::mutex> lock(g_hostLock);
  g_scriptHost = schemeAndHost ? std::u16string(schemeAndHost) : std::u16string();
  while (!g_scriptHost.empty() && g_scriptHost.back() == u'/') g_scriptHost.pop_back();
}

BRENNIC_CAPI int GfxGetReportListScriptHost(TCHAR* out, int size) {
  if (!out || size < 1) return 0;
  std::u16string value;
  {
    std::lock_guard<std::mutex> lock(g_hostLock);
    value = g_scriptHost;
  }
  if (value.empty()) {
    TCHAR host[256] = {};
    if (GfxGetMakerWebHost(host, 256) > 0) value = u"https://" + std::u16string(host);
  }
  const size_t n = std::min(value.size(), static_cast<size_t>(size - 1));
  std::copy(value.begin(), value.begin() + static_cast<std::ptrdiff_t>(n), out);
  out[n] = 0;
  return static_cast<int>(n);
}

CReportListScaffold::CReportListScaffold(ReportListForm form) : m_form(form) {}
CReportListScaffold::~CReportListScaffold() = default;

void CReportListScaffold::AddReportList(ReportListDesc desc) { lists_.push_back(std::move(desc)); }

const ReportListDesc* CReportListScaffold::FindReportList(UINT id) const {
  for (const ReportListDesc& l : lists_)
    if (l.id == id) return &l;
  return nullptr;
}

const ReportListDesc* CReportListScaffold::FindReportListAt(int nth) const {
  for (const ReportListDesc& l : lists_)
    if (l.nth == nth) return &l;
  return nullptr;
}

bool CReportListScaffold::ListStartTime(SYSTEMTIME* out) const {
  if (!ValidDay(m_pStartDate)) return false;
  *out = SYSTEMTIME{};
  out->wYear = m_pStartDate->wYear;
  out->wMonth = m_pStartDate->wMonth;
  out->wDay = m_pStartDate->wDay;
  return true;
}

bool CReportListScaffold::ListEndTime(SYSTEMTIME* out) const {
  if (!ValidDay(m_pEndDate)) return false;
  *out = SYSTEMTIME{};
  out->wYear = m_pEndDate->wYear;
  out->wMonth = m_pEndDate->wMonth;
  out->wDay = m_pEndDate->wDay;
  out->wHour = 23;
  out->wMinute = 59;
  out->wSecond = 59;
  return true;
}

// ---- the per-list family

CXTPReportRecord* CReportListScaffold::LoadList(const ReportListDesc& list, CURL* curl, int groupIdx, BOOL bLoad,
                                                BOOL bAddDummyRecord, int nFetchCnt, int nPage, LPCTSTR szFind,
                                                summary_data_group_map_t* sumGroupsList,
                                                tax_rate_list_t* taxRatesList, int* pLoadedCnt, int* pTotalCnt) {
  SetCount(pLoadedCnt, 0);
  SetCount(pTotalCnt, 0);
  if (m_bIsWorking || !list.report || !list.make) return nullptr;
  m_bIsWorking = TRUE;
  CMyReportCtrl* report = list.report;
  CXTPReportRecord* root = nullptr;
  int rows = 0;
  int total = 0;
  try {
    report->ResetContent(TRUE);
    if (list.added) *list.added = nullptr;
    const bool mimeForm = m_form == ReportListForm::kMime;
    if (bLoad) {
      SYSTEMTIME start{}, end{};
      const SYSTEMTIME* startPtr = ListStartTime(&start) ? &start : nullptr;
      const SYSTEMTIME* endPtr = ListEndTime(&end) ? &end : nullptr;
      PostedReply posted;
      if (m_pLoginInfo) {
        if (mimeForm) {
          const std::string url = ScriptUrl(m_pAppRunSetting, list.loadScript);
          MimeRequest mime(curl);
          if (mime.valid() && !url.empty()) {
            mime.Login(m_pLoginInfo, LoginFields{m_pLoginInfo->ctr_idx, m_pLoginInfo->corp_type, 0});
            GfxHttpFillFetchConditionMimePtr(mime.mime(), nullptr, m_nCateIdx, m_nGradeIdx, m_nTypeIdx, groupIdx, 0,
                                             nFetchCnt, nPage, 0, 0, szFind, startPtr, endPtr, 0, 0, 0, 0, 0, "xml",
                                             "xml");
            if (m_pAppRunSetting) mime.Text("b2b", m_pAppRunSetting->b2b_mode);
            Fields f(mime.mime());
            f.Int("grp0", groupIdx);
            f.Int("ct0", m_nCateIdx);
            f.Int("tp0", list.loadType);
            f.Int("prj0", m_nPrjIdx);
            f.Int("ptp0", m_nPrjType);
            OrgFields(f, *this);
            f.Int("all", m_isListAll);
            f.Int("year", m_nBaseYear);
            f.Int("month", m_nBaseMonth);
            mime.Post(&posted, url.c_str(), m_pAppRunSetting, list.loadTimeoutMs, nullptr);
          }
        } else {
          const std::string url = list.loadThroughWebApi ? ScriptUrl(m_pAppRunSetting, list.loadScript)
                                                         : FixedScriptUrl(list.loadScript);
          FormRequest form;
          form.Begin(m_pLoginInfo, nullptr);
          GfxHttpFillFetchCondition(form.first(), form.last(), nullptr, m_nCateIdx, m_nGradeIdx, m_nTypeIdx, 0,
                                    nFetchCnt, nPage, 0, 0, szFind, startPtr, endPtr, 0, 0, 0, 0, 0, "xml", "xml");
          Fields f(form.first(), form.last());
          f.Int("grp0", groupIdx);
          f.Int("ct0", m_nCateIdx);
          f.Int("tp0", list.loadType);
          f.Int("prj0", m_nPrjIdx);
          f.Int("ptp0", m_nPrjType);
          OrgFields(f, *this);
          f.Int("all", m_isListAll);
          f.Int("year", m_nBaseYear);
          f.Int("month", m_nBaseMonth);
          if (!url.empty()) form.Post(&posted, url.c_str(), list.loadTimeoutMs, nullptr);
        }
      }
      if (m_bRootNodeAdd & list.rootMask) {
        root = list.make(nullptr);
        report->AddRecord(root);
        root->SetExpanded(TRUE);
      }
      if (posted.result == 1 && posted.HasBody())
        rows = FillListFromReply(list, root, posted.status, posted.body, posted.length, sumGroupsList, taxRatesList,
                                 &total);
    }
    if (bAddDummyRecord) {
      CMyReportRecordBase* dummy = list.make(nullptr);
      if (dummy) {
        if (list.added) *list.added = dummy;
        AddRow(report, root, dummy);
        if (!mimeForm) _OnNewDummyRecordAdded(list.id, nullptr, dummy);
      }
    }
    report->Populate();
  } catch (...) {
    rows = 0;
    total = 0;
  }
  m_bIsWorking = FALSE;
  SetCount(pLoadedCnt, rows);
  SetCount(pTotalCnt, total);
  return root;
}

int CReportListScaffold::FillListFromReply(const ReportListDesc& list, CXTPReportRecord* root, int status,
                                           const char* body, size_t length, summary_data_group_map_t* sumGroupsList,
                                           tax_rate_list_t* taxRatesList, int* pTotalCnt) {
  SetCount(pTotalCnt, 0);
  // 404 and other statuses: no rows.
  if (status != 200 || !body || !list.report || !list.make) return 0;
  const bool mimeForm = m_form == ReportListForm::kMime;
  ReplyReader reader;
  reader.ReadBody(body, length, ReplyCodes::kList);
  if (!reader.ok()) return 0;
  const ListStyle style = mimeForm ? ListStyle::kMime : ListStyle::kForm;
  const ListItems items = ReadList(reader, style, sumGroupsList, mimeForm ? taxRatesList : nullptr);
  int rows = 0;
  for (const TiXmlElement* it : items.items) {
    CMyReportRecordBase* rec = list.make(it);
    if (!rec) continue;
    AddRow(list.report, root, rec);
    ++rows;
    _OnNewItemParsed(list.id, rows, rec);
  }
  SetCount(pTotalCnt, items.total);
  return rows;
}

int CReportListScaffold::SaveRecord(const ReportListDesc& list, CURL* curl, CMyReportCtrl* pReport, int in_cnt,
                                    int nRow, int /*id*/, CMyReportRecordBase* pRec, BOOL bSendToServer,
                                    int nCateIdx, int nTypeIdx, int nPrjIdx, int nPrjType, curl_mime* mime,
                                    BOOL bFillLoginData, curl_httppost** post, curl_httppost** last) {
  if (!CanEdit(m_pLoginInfo)) return 0;
  const int n = in_cnt < 1 ? 1 : in_cnt;
  int saved = 0;
  try {
    if (m_form == ReportListForm::kMime) {
      curl_mime* own = nullptr;
      if (!mime) {
        if (!curl) return 0;
        own = curl_mime_init(curl);
        if (!own) return 0;
        mime = own;
      }
      Fields f(mime);
      if (bFillLoginData) SaveHeader(f, *this, nullptr, nCateIdx, nTypeIdx, nPrjIdx, nPrjType);
      RowFields(f, list, pRec, n, nRow);
      if (bSendToServer) {
        f.Int("in_cnt", n);
        const std::string url = ScriptUrl(m_pAppRunSetting, list.saveScript);
        PostedReply posted;
        if (curl && !url.empty())
          posted.result = GfxHttpPostMimeDataUsingCurl2(url.c_str(), curl, mime, FALSE, &posted.body, &posted.length,
                                                        &posted.status, nullptr, nullptr, 0, 0, kSaveTimeoutMs,
                                                        nullptr, nullptr, kBrowserAgent, nullptr, nullptr);
        if (posted.HasBody()) saved = GfxParseSaveResultXMLWithReport(pReport, posted.body, 1, -1, -1);
      }
      if (own) curl_mime_free(own);
    } else {
      curl_httppost* first = nullptr;
      curl_httppost* tail = nullptr;
      const bool handed = post && last;
      curl_httppost** pf = handed ? post : &first;
      curl_httppost** pl = handed ? last : &tail;
      Fields f(pf, pl);
      if (bSendToServer) SaveHeader(f, *this, nullptr, nCateIdx, nTypeIdx, nPrjIdx, nPrjType);
      RowFields(f, list, pRec, n, nRow);
      if (bSendToServer) {
        f.Int("in_cnt", n);
        const std::string url = FixedScriptUrl(list.saveScript);
        PostedReply posted;
        curl_httppost* form = *pf;
        if (!url.empty()) {
          *pf = *pl = nullptr;  // the post frees it
          posted.result = GfxHttpPostDataUsingCurl9(url.c_str(), form, TRUE, &posted.body, &posted.length,
                                                    &posted.status, nullptr, nullptr, 0, 0, kSaveTimeoutMs, nullptr,
                                                    nullptr, kBrowserAgent);
        }
        if (posted.HasBody()) saved = GfxParseSaveResultXMLWithReport(pReport, posted.body, 1, -1, -1);
      }
      if (!handed && first) curl_formfree(first);
    }
  } catch (...) {
    return 0;
  }
  return saved;
}

int CReportListScaffold::SaveList(const ReportListDesc& list, CURL* curl, int nCateIdx, int nTypeIdx, int nPrjIdx,
                                  int nPrjType, int* pAddedCnt, int* pUpdatedCnt, int* pFailedCnt, int*) {
  SetCount(pAddedCnt, 0);
  SetCount(pUpdatedCnt, 0);
  SetCount(pFailedCnt, 0);
  if (!CanEdit(m_pLoginInfo) || !list.report) return 0;
  int saved = 0;
  try {
    const bool mimeForm = m_form == ReportListForm::kMime;
    curl_mime* mime = nullptr;
    curl_httppost* first = nullptr;
    curl_httppost* last = nullptr;
    if (mimeForm) {
      if (!curl || !(mime = curl_mime_init(curl))) return 0;
    }
    Fields f = mimeForm ? Fields(mime) : Fields(&first, &last);
    SaveHeader(f, *this, mimeForm && m_pAppRunSetting ? m_pAppRunSetting->b2b_mode : nullptr, nCateIdx, nTypeIdx,
               nPrjIdx, nPrjType);
    int n = 0;
    CXTPReportRows* rows = list.report->GetRows();
    for (int i = 0; i < rows->GetCount(); ++i) {
      CXTPReportRow* row = rows->GetAt(i);
      auto* rec = row ? dynamic_cast<CMyReportRecordBase*>(row->GetRecord()) : nullptr;
      if (!rec || !rec->IsModified()) continue;
      ++n;
      SaveRecord(list, curl, list.report, n, i, RowKey(rec), rec, FALSE, nCateIdx, nTypeIdx, nPrjIdx, nPrjType, mime,
                 FALSE, &first, &last);
    }
    if (n > 0) {
      f.Int("in_cnt", n);
      PostedReply posted;
      if (mimeForm) {
        const std::string url = ScriptUrl(m_pAppRunSetting, list.saveScript);
        if (!url.empty())
          posted.result = GfxHttpPostMimeDataUsingCurl2(url.c_str(), curl, mime, FALSE, &posted.body, &posted.length,
                                                        &posted.status, nullptr, nullptr, 0, 0, kSaveTimeoutMs,
                                                        nullptr, nullptr, kBrowserAgent, nullptr, nullptr);
      } else {
        const std::string url = FixedScriptUrl(list.saveScript);
        if (!url.empty()) {
          curl_httppost* form = first;
          first = last = nullptr;
          posted.result = GfxHttpPostDataUsingCurl9(url.c_str(), form, TRUE, &posted.body, &posted.length,
                                                    &posted.status, nullptr, nullptr, 0, 0, kSaveTimeoutMs, nullptr,
                                                    nullptr, kBrowserAgent);
        }
      }
      if (posted.HasBody()) saved = GfxParseSaveResultXMLWithReport(list.report, posted.body, 1, -1, -1);
    }
    if (mime) curl_mime_free(mime);
    if (first) curl_formfree(first);
  } catch (...) {
    saved = 0;
  }
  SetCount(pAddedCnt, saved);
  return saved;
}

int CReportListScaffold::DeleteList(const ReportListDesc& list, int nPrjCol, int* pFailedCnt, int*) {
  SetCount(pFailedCnt, 0);
  if (!CanEdit(m_pLoginInfo) || !list.report) return 0;
  const std::string url = FixedScriptUrl(list.deleteScript);
  if (url.empty()) return 0;
  int deleted = 0;
  int failed = 0;
  const int result =
      GfxDeleteReportItemsFromServer(list.report, url.c_str(), m_pLoginInfo, 1, nPrjCol, 0, &deleted, &failed);
  SetCount(pFailedCnt, failed);
  return result;
}

int CReportListScaffold::GetSelectedCount(const ReportListDesc& list, BOOL) {
  if (!list.report) return 0;
  int count = 0;
  CXTPReportRows* rows = list.report->GetRows();
  for (int i = 0; i < rows->GetCount(); ++i) {
    CXTPReportRow* row = rows->GetAt(i);
    if (row && row->IsSelected() && RowKey(row->GetRecord()) != 0) ++count;
  }
  return count;
}

// ---- dispatchers

CXTPReportRecord* CReportListScaffold::_LoadList(CURL* curl, UINT nID, int nth, int groupIdx, BOOL bAddDummyRecord,
                                                 int nFetchCnt, int nPage, LPCTSTR szFind,
                                                 summary_data_group_map_t* sumGroupsList,
                                                 tax_rate_list_t* taxRatesList, int* pLoadedCnt, int* pTotalCnt) {
  const ReportListDesc* list = static_cast<int>(nID) > 0 ? FindReportList(nID) : FindReportListAt(nth);
  if (!list) return nullptr;
  return LoadList(*list, curl, groupIdx, TRUE, bAddDummyRecord, nFetchCnt, nPage, szFind, sumGroupsList,
                  taxRatesList, pLoadedCnt, pTotalCnt);
}

int CReportListScaffold::_SaveList(CURL* curl, UINT nID, int nth, int* pAddedCnt, int* pUpdatedCnt, int* pFailedCnt,
                                   int* pError) {
  const ReportListDesc* list = static_cast<int>(nID) > 0 ? FindReportList(nID) : FindReportListAt(nth);
  if (!list) return 0;
  return SaveList(*list, curl, m_nCateIdx, m_nTypeIdx, m_nPrjIdx, m_nPrjType, pAddedCnt, pUpdatedCnt, pFailedCnt,
                  pError);
}

int CReportListScaffold::_DeleteList(UINT nID, int nth, int nPrjCol, int* pFailedCnt, int* pError) {
  const ReportListDesc* list = static_cast<int>(nID) > 0 ? FindReportList(nID) : FindReportListAt(nth);
  if (!list) return 0;
  return DeleteList(*list, nPrjCol, pFailedCnt, pError);
}

int CReportListScaffold::_GetReportColumnWidth(UINT nID, int* nth, CString* widths) {
  if (static_cast<int>(nID) <= 0 || !widths) return 0;
  widths->Empty();
  const ReportListDesc* list = FindReportList(nID);
  if (!list || !list->report) return 0;
  if (nth) *nth = list->widthSlot;
  CXTPReportColumns* columns = list->report->GetColumns();
  if (!columns) return 0;
  std::string text;
  for (int i = 1; i < columns->GetCount(); ++i) {
    CXTPReportColumn* c = columns->GetAt(i);
    if (!c) continue;
    if (!text.empty()) text += ';';
    if (!c->IsVisible()) text += '?';
    text += std::to_string(c->GetWidth());
  }
  *widths = CString(platform::Utf8ToWide(text).c_str());
  return columns->GetCount();
}

void CReportListScaffold::TrackSubmenu(int position, POINT pt) {
  if (!m_popup_menu.GetSafeHmenu()) return;
  HMENU sub = ::GetSubMenu(m_popup_menu.GetSafeHmenu(), position);
  if (sub) ::TrackPopupMenu(sub, TPM_LEFTALIGN | TPM_RIGHTBUTTON, pt.x, pt.y, 0, ScaffoldOwnerWindow(), nullptr);
}

void CReportListScaffold::_ShowReportContextMenu(UINT nID, CXTPReportRow* row, CXTPReportRecordItem* item, int, int,
                                                 POINT pt) {
  const ReportListDesc* list = FindReportList(nID);
  if (!list) return;
  if (!_OnReportRowRClicked(nID, row, item, pt)) TrackSubmenu(list->menuPos, pt);
}

// ---- the dummy and date steps

void CReportListScaffold::DummyStep(const ReportListDesc& list, CXTPReportRecord* edited) {
  if (!(m_bAddDummyRecord & list.dummyMask) || !list.report || !list.make) return;
  if (list.added && *list.added && *list.added != edited) return;
  CMyReportRecordBase* fresh = list.make(nullptr);
  if (!fresh) return;
  if (list.added) *list.added = fresh;
  list.report->AddRecord(fresh);
  _OnNewDummyRecordAdded(list.id, edited, fresh);
  list.report->Populate();
}

void CReportListScaffold::DateStep(const ReportListDesc& list, CXTPReportRow* row, CXTPReportColumn* column,
                                   CXTPReportRecord* record, CXTPReportRecordItem* item) {
  if (GfxShowReportCtrlDate(list.report, RowKey(record), row, column, record, item) > 0) DummyStep(list, record);
  list.report->RedrawControl();
}

// ---- notification handlers

void CReportListScaffold::_OnReportValueChanged(UINT nID, NMHDR* pNotifyStruct, LRESULT* pResult) {
  auto* nm = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(pNotifyStruct);
  LRESULT result = 0;
  const ReportListDesc* list = FindReportList(nID);
  if (nm && nm->pRow && nm->pColumn && list && list->report) {
    const int column = nm->pColumn->GetItemIndex();
    CXTPReportRecord* record = nm->pRow->GetRecord();
    const bool handled = column >= 0 && column < static_cast<int>(list->handledEdits.size()) &&
                         list->handledEdits.test(static_cast<size_t>(column));
    if (record) {
      list->report->SetRecordModified(0, nm->pRow, record, TRUE, -1, 0);
      DummyStep(*list, record);
    }
    result = handled ? 1 : 0;
  }
  if (pResult) *pResult = result;
}

void CReportListScaffold::_OnReportValueChecked(UINT nID, NMHDR* pNotifyStruct, LRESULT* pResult) {
  auto* nm = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(pNotifyStruct);
  LRESULT result = 0;
  const ReportListDesc* list = FindReportList(nID);
  if (nm && nm->pRow && nm->pColumn && list && list->report &&
      Contains(list->checkColumns, nm->pColumn->GetItemIndex())) {
    CXTPReportRecord* record = nm->pRow->GetRecord();
    if (record) {
      list->report->SetRecordModified(0, nm->pRow, record, TRUE, -1, 0);
      DummyStep(*list, record);
    }
    result = 1;
  }
  if (pResult) *pResult = result;
}

void CReportListScaffold::_OnReportButtonClick(UINT nID, NMHDR* pNotifyStruct, LRESULT* pResult) {
  auto* nm = reinterpret_cast<XTP_NM_REPORTITEMCONTROL*>(pNotifyStruct);
  LRESULT result = 0;
  const ReportListDesc* list = FindReportList(nID);
  // This kit's in-place button carries no column of its own: a notification
  // without a column is left to the control.
  if (nm && nm->pItem && nm->pItemControl && nm->pColumn && nm->pRow && list && list->report) {
    const int column = nm->pColumn->GetItemIndex();
    CXTPReportRecord* record = nm->pRow->GetRecord();
    if (Contains(list->buttonColumns, column)) {
      OnReportItemInPlaceButtonClicked(list->report, nID, nm->pRow, column, nm->pColumn, RowKey(record),
                                       nm->pItemControl->GetIconIndex(), record, nm->pItem);
      result = 1;
    } else if (Contains(list->dateColumns, column)) {
      DateStep(*list, nm->pRow, nm->pColumn, record, nm->pItem);
      result = 1;
    }
  }
  if (pResult) *pResult = result;
}

void CReportListScaffold::_OnReportInPlaceButtonClick(UINT nID, NMHDR* pNotifyStruct, LRESULT* pResult) {
  auto* nm = reinterpret_cast<XTP_NM_REPORTINPLACEBUTTON*>(pNotifyStruct);
  LRESULT result = 0;
  const ReportListDesc* list = FindReportList(nID);
  if (nm && nm->pButton && nm->pColumn && nm->pRow && list && list->report) {
    const int column = nm->pColumn->GetItemIndex();
    CXTPReportRecord* record = nm->pRow->GetRecord();
    if (Contains(list->comboColumns, column)) {
      OnReportItemComboBoxClicked(list->report, nID, nm->pRow, column, nm->pColumn, RowKey(record), 0, record,
                                  nm->pItem);
    } else if (Contains(list->dateColumns, column)) {
      DateStep(*list, nm->pRow, nm->pColumn, record, nm->pItem);
      result = 1;
    }
  }
  if (pResult) *pResult = result;
}

void CReportListScaffold::_OnReportRequestEdit(UINT nID, NMHDR* pNotifyStruct, LRESULT* pResult) {
  auto* nm = reinterpret_cast<XTP_NM_REPORTREQUESTEDIT*>(pNotifyStruct);
  LRESULT result = 0;
  const ReportListDesc* list = FindReportList(nID);
  if (nm && nm->pRow && nm->pColumn && list && list->report) {
    nm->bCancel = !_IsReportItemCellEditable(list->report, nID, nm->pRow, nm->pColumn->GetItemIndex(), nm->pColumn,
                                             nm->pRow->GetRecord(), nm->pItem);
    result = 1;
  }
  if (pResult) *pResult = result;
}

void CReportListScaffold::_OnReportSelChanged(UINT nID, NMHDR*, LRESULT* pResult) {
  if (pResult) *pResult = 1;
  const ReportListDesc* list = FindReportList(nID);
  if (!list || !list->report) return;
  CXTPReportSelectedRows* selected = list->report->GetSelectedRows();
  CXTPReportRow* row = selected && selected->GetCount() > 0 ? selected->GetAt(0) : nullptr;
  if (!row) return;
  CXTPReportRecord* record = row->GetRecord();
  if (!record) return;
  if (OnReportRowSelChanged(list->report, nID, row, record)) return;
  if (nID != m_nMasterListID) return;
  const ReportListDesc* detail = FindReportList(m_nDetailListID);
  if (!detail) return;
  const int key = RowKey(record);
  m_nGroupIdx = key;
  CURL* curl = nullptr;
  if (m_form == ReportListForm::kMime && key != 0) {
    curl_global_init(CURL_GLOBAL_ALL);
    curl = curl_easy_init();
  }
  if (key != 0) {
    HCURSOR previous = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    LoadList(*detail, curl, key, TRUE, m_bAddDummyRecord, m_nFetchCnt, 1, nullptr, nullptr, nullptr, nullptr,
             nullptr);
    ::SetCursor(previous);
  } else {
    LoadList(*detail, nullptr, 0, FALSE, m_bAddDummyRecord, m_nFetchCnt, 1, nullptr, nullptr, nullptr, nullptr,
             nullptr);
  }
  if (curl) {
    curl_easy_cleanup(curl);
    curl_global_cleanup();
  }
}

void CReportListScaffold::_OnReportRecordBeginDrag(UINT, NMHDR*, LRESULT* pResult) {
  if (pResult) *pResult = 0;
}
void CReportListScaffold::_OnReportRecordDrop(UINT, NMHDR*, LRESULT* pResult) {
  if (pResult) *pResult = 0;
}

void CReportListScaffold::_OnReportItemRClick(UINT nID, NMHDR* pNotifyStruct, LRESULT*) {
  auto* nm = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(pNotifyStruct);
  m_nRClickedCtrlID = nID;
  if (!nm || !nm->pColumn) return;
  m_nRClickedCol = nm->pColumn->GetIndex();
  m_nRClickedRow = nm->pRow ? nm->pRow->GetIndex() : -1;
  m_pRClickedRec = nm->pRow ? nm->pRow->GetRecord() : nullptr;
  _ShowReportContextMenu(nID, nm->pRow, nm->pItem, m_nPopupMenuIdx, 0, nm->pt);
}

void CReportListScaffold::_OnReportHeaderRClick(UINT nID, NMHDR* pNotifyStruct, LRESULT*) {
  auto* nm = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(pNotifyStruct);
  m_nRClickedCtrlID = nID;
  if (!nm || !nm->pColumn) return;
  m_nRClickedCol = nm->pColumn->GetIndex();
  m_nRClickedRow = -1;
  TrackSubmenu(0, nm->pt);
}

void CReportListScaffold::_OnReportColumnWidthChanged(UINT, NMHDR* pNotifyStruct, LRESULT*) {
  auto* nm = reinterpret_cast<XTP_NM_REPORTCOLUMNRESIZE*>(pNotifyStruct);
  if (nm && nm->pColumn) m_bColWidthChanged = TRUE;
}
