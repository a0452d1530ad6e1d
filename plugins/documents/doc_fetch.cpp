// The document list's fetches through the framework's business calls.
#include "doc_fetch.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app_run_setting.h"
#include "business_money.h"
#include "business_records.h"
#include "my_report_ctrl.h"
#include "platform/base/codepage.h"
#include "str_webapi.h"

namespace hestral {

namespace {

// One curl handle for one fetch: global init with all flags, easy init, and
// both undone when the fetch is over.
class FetchHandle {
 public:
  FetchHandle() {
    curl_global_init(CURL_GLOBAL_ALL);
    curl_ = curl_easy_init();
  }
  ~FetchHandle() {
    if (curl_) curl_easy_cleanup(curl_);
    curl_global_cleanup();
  }
  FetchHandle(const FetchHandle&) = delete;
  FetchHandle& operator=(const FetchHandle&) = delete;
  CURL* get() const { return curl_; }

 private:
  CURL* curl_ = nullptr;
};

std::u16string TextOf(const TCHAR* text) { return text ? std::u16string(text) : std::u16string(); }

}  // namespace

DocServiceBases ServiceBasesFrom(const app_run_setting_s* settings) {
  DocServiceBases b;
  if (!settings) return b;
  b.webApiBase = TextOf(settings->web_api_url);
  b.scriptType = settings->server_script_type;
  b.makerService = TextOf(settings->app_server);
  b.stockSite = TextOf(settings->shop_api_url);
  return b;
}

std::string ScriptApiUrl(const DocServiceBases& bases, std::u16string_view pathKeyword) {
  if (bases.webApiBase.empty() || pathKeyword.empty()) return {};
  const std::u16string path(pathKeyword);
  // Room for the UTF-8 of base and path, a scheme, separators and an extension.
  std::vector<char> url((bases.webApiBase.size() + path.size()) * 3 + 64, 0);
  StrMakeScriptApiUrl(url.data(), bases.webApiBase.c_str(), path.c_str(), bases.scriptType, "", nullptr, nullptr);
  return std::string(url.data());
}

std::string ServiceUrl(std::u16string_view base, std::string_view path) {
  if (base.empty()) return {};
  std::string url = platform::WideToUtf8(base);
  while (!url.empty() && url.back() == '/') url.pop_back();
  if (url.empty()) return {};
  if (url.find("://") == std::string::npos) url.insert(0, "http://");
  size_t skip = 0;
  while (skip < path.size() && path[skip] == '/') ++skip;
  url += '/';
  url.append(path.substr(skip));
  return url;
}

std::string PercentEscape(std::u16string_view value) {
  static const char kHex[] = "0123456789ABCDEF";
  const std::string bytes = platform::WideToUtf8(value);
  std::string out;
  out.reserve(bytes.size() * 3);
  for (const unsigned char c : bytes) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '.' || c == '_' || c == '~';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string AppendQuery(std::string url, std::string_view name, std::u16string_view value) {
  url += url.find('?') == std::string::npos ? '?' : '&';
  url.append(name);
  url += '=';
  url += PercentEscape(value);
  return url;
}

std::vector<PageItem> MakePageItems(int total, int pageSize) {
  std::vector<PageItem> items;
  if (total <= 0 || pageSize <= 0) return items;
  // The count comes from the server: the combo offers at most kMaxPageItems pages.
  const int all = total / pageSize + (total % pageSize ? 1 : 0);
  const int pages = std::min(all, kMaxPageItems);
  items.reserve(static_cast<size_t>(pages));
  for (int i = 1; i <= pages; ++i) {
    const int rows = i < all || total % pageSize == 0 ? pageSize : total % pageSize;
    // kPageItemFormat: "%d : %d개".
    const std::string narrow = std::to_string(i) + " : " + std::to_string(rows);
    std::u16string text(narrow.begin(), narrow.end());
    text += u"개";
    items.push_back(PageItem{i, rows, text});
  }
  return items;
}

CDocListFetch::CDocListFetch()
    : m_pMoneyCates(new group_info_map_t),
      m_pSumGroups(new summary_data_group_map_t),
      m_pTotalsByCate(new user_scores_map_t),
      m_pTotalsByDocType(new user_scores_map_t),
      m_pTotalsByStore(new user_scores_map_t),
      m_pTotalsByUser(new user_scores_map_t),
      m_pDocForms(new doc_form_map_t) {}

CDocListFetch::~CDocListFetch() {
  GfxEDMDocFormListClear(m_pDocForms);
  delete m_pDocForms;
  GfxFreeSummaryDataGroupMap(m_pSumGroups);
  delete m_pSumGroups;
  for (user_scores_map_t* m : {m_pTotalsByCate, m_pTotalsByDocType, m_pTotalsByStore, m_pTotalsByUser}) {
    GfxFreeUserScoresMapList(m);
    delete m;
  }
  GfxGroupListClear(m_pMoneyCates);
  delete m_pMoneyCates;
}

void CDocListFetch::ClearTotals() {
  for (int& t : m_nTotals) t = 0;
  for (user_scores_map_t* m : {m_pTotalsByCate, m_pTotalsByDocType, m_pTotalsByStore, m_pTotalsByUser})
    GfxFreeUserScoresMapList(m);
}

int CDocListFetch::FetchDocsAndMoney(int flags, const TCHAR* keyword) {
  FetchHandle curl;
  OnBeforeFetch();
  const DocServiceBases bases = ServiceBasesFrom(m_pFetchSettings);
  if (flags & kFetchMoney) {
    const std::string url = ScriptApiUrl(bases, kMoneyInOutPath);
    int status = 0;
    ErpFetchMoneyLogs(curl.get(), url.c_str(), 0, m_pFetchSettings, m_pFetchLogin, m_pMoneyCates, &status, nullptr,
                      kMoneyLogPage, kMoneyLogRows);
  }
  if (flags & kFetchDocs) {
    ClearTotals();
    int loaded = 0;
    int total = m_nTotalCount;
    m_pTrailingDocRecord = nullptr;
    const TCHAR* find = keyword && keyword[0] ? keyword : nullptr;
    CDocsRptCtlRecord* trailing =
        ErpLoad_DocsList(curl.get(), m_pDocReport, m_pFetchSettings, m_pFetchLogin, kDocListCondition,
                         kDocListCondition, kDocListCondition, kDocListCondition, 0, 0, FALSE, m_nPageSize, m_nPage,
                         find, m_pStart, m_pEnd, 0, 0, 0, nullptr, m_pSumGroups, nullptr, &loaded, &total);
    m_nLoadedCount = loaded;
    m_nTotalCount = total;
    if (m_pDocReport) {
      // Every item row in the list's order, then the blank row.
      CXTPReportRecords* records = m_pDocReport->GetRecords();
      int nth = 0;
      for (int i = 0; records && i < records->GetCount(); ++i) {
        auto* row = dynamic_cast<CDocsRptCtlRecord*>(records->GetAt(i));
        if (row && row != trailing) OnDocRowParsed(nth++, row);
      }
    }
    if (trailing) {
      m_pTrailingDocRecord = trailing;
      OnBlankDocRow(trailing);
    }
    const std::vector<PageItem> items = MakePageItems(m_nTotalCount, m_nPageSize);
    m_nPageCount = static_cast<int>(items.size());
    OnPageItems(items, m_nPage);
    if (m_pDocReport) m_pDocReport->Populate();
  }
  OnChartsRefresh();
  return 0;
}

int CDocListFetch::LoadDocTypeList(uint32_t typeSelect, BYTE clear) {
  // The column offers exactly the listed types.
  if (CXTPReportRecordItemEditOptions* options = ColumnOptions(kDocColType)) {
    options->GetConstraints()->RemoveAll();
    options->m_bConstraintEdit = TRUE;
    options->m_bAllowEdit = TRUE;
  }
  const std::string url = ScriptApiUrl(ServiceBasesFrom(m_pFetchSettings), kDocTypeListPath);
  if (clear) GfxEDMDocFormListClear(m_pDocForms);
  FetchHandle curl;
  m_typeResult = DocTypeListResult{};
  TCHAR* code = nullptr;
  TCHAR* title = nullptr;
  TCHAR* description = nullptr;
  const int count = GfxLoadEDMDocTypeList(
      curl.get(), url.c_str(), nullptr, m_pFetchSettings, m_pFetchLogin, m_pDocForms, 0, 0,
      static_cast<BYTE>(typeSelect), m_nFolderFlag, m_nLanguageIdx, clear, this, &CDocListFetch::DocTypeCallback,
      &m_typeResult.firstType, &m_typeResult.selType, &code, &title, &description, &m_typeResult.selValid, nullptr,
      &m_typeResult.importance, &m_typeResult.costAdd);
  m_typeResult.selCode = TextOf(code);
  m_typeResult.selTitle = TextOf(title);
  m_typeResult.selDescription = TextOf(description);
  std::free(code);
  std::free(title);
  std::free(description);
  return count;
}

CXTPReportRecordItemEditOptions* CDocListFetch::ColumnOptions(int column) const {
  if (!m_pDocReport) return nullptr;
  CXTPReportColumn* c = m_pDocReport->GetColumns()->Find(column);
  return c ? c->GetEditOptions() : nullptr;
}

std::vector<DocTypeChoice> CDocListFetch::ColumnChoices(int column) const {
  std::vector<DocTypeChoice> out;
  CXTPReportRecordItemEditOptions* options = ColumnOptions(column);
  if (!options) return out;
  CXTPReportRecordItemConstraints* list = options->GetConstraints();
  for (int i = 0; i < list->GetCount(); ++i) {
    const CXTPReportRecordItemConstraint* c = list->GetAt(i);
    if (c)
      out.push_back(DocTypeChoice{static_cast<uint32_t>(c->m_dwData),
                                  std::u16string(c->m_strConstraint.GetString(), c->m_strConstraint.GetLength())});
  }
  return out;
}

int CDocListFetch::DocTypeCallback(void* context, void*, int, uint32_t, uint32_t, uint32_t type, uint32_t,
                                   uint32_t, const TCHAR*, const TCHAR* title, const TCHAR*, int, int,
                                   int position) {
  auto* self = static_cast<CDocListFetch*>(context);
  if (!self) return 0;
  const DocTypeChoice choice{type, TextOf(title)};
  const int preselect = position == 1 ? 1 : 0;
  CXTPReportRecordItemEditOptions* options = self->ColumnOptions(kDocColType);
  if (preselect && options) options->GetConstraints()->RemoveAll();
  self->OnDocTypeLoaded(choice, preselect);
  if (options) options->AddConstraint(choice.name.c_str(), choice.index);
  return 0;
}

}  // namespace hestral
