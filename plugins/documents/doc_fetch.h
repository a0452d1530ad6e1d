#pragma once
// The document list of the approval view and its traffic with the maker's
// web API: the document types and forms, the money-log categories and the
// paged document list, each through the framework's business call, and the
// page choice. Window-free: the view hands its report, combo texts, login
// record and run settings in; everything runs on the caller's (UI) thread and
// a request blocks it. Each fetch opens and closes its own curl handle.
//
// Addresses: web-API scripts are StrMakeScriptApiUrl(base, path keyword,
// script type) over the run settings' web_api_url; the maker's web service
// (fixed paths) lives under app_server and the stock-site service under
// shop_api_url, each its own setting. Query values are percent-escaped as
// UTF-8. No address is ever written to a log: they carry the login token.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "business_lists.h"
#include "edm_docs.h"
#include "login_info.h"
#include "member_records.h"
#include "platform/base/types.h"
#include "score_maps.h"

struct app_run_setting_s;
class CMyReportCtrl;
class CXTPReportRecord;
class CXTPReportRecordItemEditOptions;
class CDocsRptCtlRecord;

namespace hestral {

// Path keywords of the web API.
inline constexpr char16_t kDocTypeListPath[] = u"erp/doc_type_list";
inline constexpr char16_t kMoneyInOutPath[] = u"erp/money_inout";
inline constexpr char16_t kDocsListPath[] = u"erp/docs_list";
inline constexpr char16_t kDocsUpPath[] = u"erp/docs_up";
inline constexpr char16_t kApproverListPath[] = u"erp/approver_list";

// Fetch flags of FetchDocsAndMoney.
inline constexpr int kFetchMoney = 1;
inline constexpr int kFetchDocs = 2;
inline constexpr int kFetchFirstShow = 7;  // the first show and after a deletion (4 has no effect)
inline constexpr int kMoneyLogPage = 1;
inline constexpr int kMoneyLogRows = 100;
inline constexpr int kDocPageSize = 10;
inline constexpr int kDocListCondition = -1;  // the list's four condition values
// The text of one page item ("%d : %d개": page, rows on that page).
inline constexpr char16_t kPageItemFormat[] = u"%d : %d개";
// The first item of the type filter and of the input dialog's type combo.
inline constexpr char16_t kAllTypesItem[] = u"*전체 보기*";
inline constexpr char16_t kChooseTypeItem[] = u"* 종류 선택 *";
inline constexpr char16_t kAllItem[] = u"*ALL*";
// Column of the document list whose options hold the document categories
// and of the one that holds the types.
inline constexpr int kDocColCategory = 4;
inline constexpr int kDocColType = 5;

// Where the requests go, from the run settings.
struct DocServiceBases {
  std::u16string webApiBase;     // web_api_url; empty: nothing is sent
  int scriptType = 0;            // server_script_type
  std::u16string makerService;   // app_server: the maker's web service (fixed paths)
  std::u16string stockSite;      // shop_api_url: the maker's stock-site service
};
DocServiceBases ServiceBasesFrom(const app_run_setting_s* settings);
// A web-API script address (empty without a base or path).
std::string ScriptApiUrl(const DocServiceBases& bases, std::u16string_view pathKeyword);
// A fixed path under a service base ("base/path", one '/' between them);
// empty without a base.
std::string ServiceUrl(std::u16string_view base, std::string_view path);
// A query value as UTF-8, every byte outside A-Z a-z 0-9 - . _ ~ as %XX.
std::string PercentEscape(std::u16string_view value);
// `url` with "name=escaped value" appended behind '?' or '&'.
std::string AppendQuery(std::string url, std::string_view name, std::u16string_view value);

// One page item of the page combo.
struct PageItem {
  int page;  // from 1
  int rows;  // rows on that page
  std::u16string text;
};
// Page count = total / size, plus 1 for a remainder; none for a total or a
// size of 0 or less. The total is the server's: at most kMaxPageItems pages
// are offered.
inline constexpr int kMaxPageItems = 10000;
std::vector<PageItem> MakePageItems(int total, int pageSize);

// One document type offered by the filters, the input dialog and column 5.
struct DocTypeChoice {
  uint32_t index;
  std::u16string name;
};

// What the document-type query gave besides the types: the first type
// added, the selection (type, code, title, description, valid flag) and the
// importance and cost-add switches of the last form read.
struct DocTypeListResult {
  uint32_t firstType = 0;
  uint32_t selType = 0;
  BYTE selValid = 0;
  BYTE importance = 0;
  BYTE costAdd = 0;
  std::u16string selCode;
  std::u16string selTitle;
  std::u16string selDescription;
};

// The fetch state of the view: its filters, paging values, result maps and
// the report the list goes into. The maps are owned here (the view's
// m_p... members are these); the report and the records are the view's.
class CDocListFetch {
 public:
  CDocListFetch();
  CDocListFetch(const CDocListFetch&) = delete;
  CDocListFetch& operator=(const CDocListFetch&) = delete;
  virtual ~CDocListFetch();

  // ---- what the view lends
  app_run_setting_s* m_pFetchSettings = nullptr;
  login_info_s* m_pFetchLogin = nullptr;
  CMyReportCtrl* m_pDocReport = nullptr;  // the document list (id 2023)
  int m_nLanguageIdx = 1;

  // ---- filters and paging
  int m_nPage = 1;
  int m_nPageSize = kDocPageSize;
  int m_nPageCount = 0;
  int m_nTotalCount = 0;
  int m_nLoadedCount = 0;
  int m_nFolderType = 0;    // "ct0"
  int m_nFolderFlag = 0;    // "grp"
  int m_nDocCategory = 10;  // "prj0"
  int m_nDocType = 0;       // "tp0"
  int m_nProjectType = 10;  // "ptp0"
  uint32_t m_nTypeSelect = 0;   // the document-type selection values
  uint32_t m_nTypeSelect2 = 0;
  const SYSTEMTIME* m_pStart = nullptr;  // null while the picker is unset
  const SYSTEMTIME* m_pEnd = nullptr;

  // ---- results (owned)
  group_info_map_t* m_pMoneyCates = nullptr;
  summary_data_group_map_t* m_pSumGroups = nullptr;
  user_scores_map_t* m_pTotalsByCate = nullptr;
  user_scores_map_t* m_pTotalsByDocType = nullptr;
  user_scores_map_t* m_pTotalsByStore = nullptr;
  user_scores_map_t* m_pTotalsByUser = nullptr;
  doc_form_map_t* m_pDocForms = nullptr;
  // The four totals cleared before each list fetch.
  int m_nTotals[4] = {};
  // The blank row the last list fetch left last (null when none).
  CDocsRptCtlRecord* m_pTrailingDocRecord = nullptr;
  // The last document-type query's outputs.
  DocTypeListResult m_typeResult;

  // ---- fetches
  // Flag 1: money-log categories (page 1, 100 rows) into m_pMoneyCates;
  // flag 2: the four totals and totals maps cleared, the document list into
  // m_pDocReport with the sum groups, each item row through OnDocRowParsed
  // and the blank row through OnBlankDocRow, then the page items. Then
  // OnChartsRefresh. Returns 0.
  int FetchDocsAndMoney(int flags, const TCHAR* keyword);
  // The document types and forms ("grp" the folder flag): the constraints
  // of column 5 removed (it then accepts only listed values), m_pDocForms
  // emptied with `clear`; each type goes to OnDocTypeLoaded and becomes a
  // constraint of column 5 (the first, position 1, empties the column's
  // list again first); the other outputs land in m_typeResult. Returns the
  // number of types.
  int LoadDocTypeList(uint32_t typeSelect, BYTE clear);

  // ---- hooks for the view
  // Before each fetch: the view reads its date pickers into m_pStart, m_pEnd.
  virtual void OnBeforeFetch() {}
  virtual void OnDocRowParsed(int nth, CDocsRptCtlRecord* record) {}
  virtual void OnBlankDocRow(CDocsRptCtlRecord* record) {}
  virtual void OnPageItems(const std::vector<PageItem>& items, int currentPage) {}
  virtual void OnDocTypeLoaded(const DocTypeChoice& type, int preselect) {}
  virtual void OnChartsRefresh() {}

  // The document types of column `column` of the document list's options
  // (caption, data), in order.
  std::vector<DocTypeChoice> ColumnChoices(int column) const;
  // The edit options of a column of the document list (null without one).
  CXTPReportRecordItemEditOptions* ColumnOptions(int column) const;

 protected:
  static int DocTypeCallback(void* context, void* value, int kind, uint32_t company, uint32_t branch, uint32_t type,
                             uint32_t idx, uint32_t linkValue, const TCHAR* code, const TCHAR* title,
                             const TCHAR* description, int reserved1, int reserved2, int position);
  void ClearTotals();
};

}  // namespace hestral
