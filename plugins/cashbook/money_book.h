#pragma once
// The cash book of Quordel, window-free: the money-list request and its
// reply, the page, group and range totals with the tax estimate and the
// footer rows, the charts' fill, the uploads and deletions of money and
// client rows, the card-receipt import and the entry dialog's value rules.
// CMoneyBook is the fetch state the view (quordel_view.h) is; the view lends
// its reports, login record and run settings and answers the hooks.
// Everything runs on the caller's (UI) thread; a request blocks it.
//
// Money is exact: every amount read from a reply or typed in becomes signed
// 64-bit thousandths (kMilli per unit) without binary floating point; the
// page, group and range sums stay in them, and the tax is rounded to them.
// Doubles serve only the cells' display and the charts.
//
// Addresses: "erp/money_inout" is a web-API script over the run settings'
// web-API base and script type; the saves and deletes go to fixed paths on
// the maker's API host, the run settings' ERP API address (erp_api_url),
// which defaults to the web-API base. No address is written to a log.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "business_lists.h"
#include "business_records.h"
#include "login_info.h"
#include "member_records.h"
#include "platform/base/types.h"
#include "score_maps.h"

struct app_run_setting_s;
struct curl_httppost;
class CMyReportCtrl;
class CXTPChartControl;
class CXTPReportRecord;

namespace quordel {

// ---- addresses and request constants
inline constexpr char16_t kMoneyInOutPath[] = u"erp/money_inout";
inline constexpr char kMoneySavePath[] = "api/money/inout-update2.aspx";
inline constexpr char kClientsSavePath[] = "api/member/com-clients-up.aspx";
inline constexpr char kSaveAgent[] =
    "Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 10.0; WOW64; Trident/7.0; NP02; rv:11.0) like Gecko";
inline constexpr int kMoneyFetchTimeoutMs = 3000;
inline constexpr int kSaveTimeoutMs = 10000;
// List ids the fetch and the saves name.
inline constexpr UINT kCategoryListId = 2522;
inline constexpr UINT kMoneyListId = 2524;
inline constexpr UINT kClientsListId = 2525;

// ---- exact money
inline constexpr int64_t kMilli = 1000;
// Reads a decimal amount ("-1234.5", "1,500", "+7", " 12 ") into
// thousandths: digits with optional ',' group separators, an optional sign
// and fraction (digits after the third are rounded half away from zero).
// False (and *out untouched) for an empty text, a text with other characters,
// or a value outside the signed 64-bit range of thousandths.
bool ParseMilli(std::u16string_view text, int64_t* out);
bool ParseMilliA(std::string_view text, int64_t* out);
// Thousandths as a double, for display and charts only.
inline double MilliToDouble(int64_t milli) { return static_cast<double>(milli) / kMilli; }
// A double (GfxTaxCalc's result) rounded to the nearest thousandth.
int64_t DoubleToMilli(double value);
// The form text of an amount: "-12.5", "1500" (no trailing zeros, '.' as the
// decimal point).
std::string MilliToText(int64_t milli);

// ---- the money-list reply, read without a window
struct MoneyItem;  // one "item" element, cells by attribute (money_book.cpp)

// Filter values of the view base that the forms carry.
struct MoneyFilter {
  int ct = 0, grd = 0, tp = 0, year = 0, month = 0;
  int co = 0, br = 0, div = 0, team = 0, dept = 0;
  int all = 0;
};

// The footer's five rows and their figures, as BuildFooterRows made them.
struct FooterFigures {
  int64_t pageIncome = 0, rangeIncome = 0, pageOutgoing = 0, rangeOutgoing = 0, tax = 0;  // thousandths
  std::u16string titles[5];
};

class CMoneyBook {
 public:
  CMoneyBook();
  CMoneyBook(const CMoneyBook&) = delete;
  CMoneyBook& operator=(const CMoneyBook&) = delete;
  virtual ~CMoneyBook();

  // ---- what the view lends
  app_run_setting_s* m_pBookSettings = nullptr;
  login_info_s* m_pBookLogin = nullptr;
  CMyReportCtrl* m_pMoneyReport = nullptr;     // 2524
  CMyReportCtrl* m_pClientsReport = nullptr;   // 2525
  CMyReportCtrl* m_pCategoryReport = nullptr;  // 2522

  // ---- filters (the view copies its base's values in OnBeforeMoneyFetch)
  MoneyFilter m_filter;
  int m_nSelType = 10;                   // "prj0"
  int m_nSecondNumber = 10;              // "ptp0"
  int m_nListOption = 1;                 // bit 0: a group parent row in the category list, bit 1 in the money list
  const SYSTEMTIME* m_pStart = nullptr;  // null: no start date (the picker holds none)
  const SYSTEMTIME* m_pEnd = nullptr;

  // ---- results (owned)
  summary_data_group_map_t m_sumGroups;
  tax_rate_list_t m_taxRates;
  group_info_map_t m_moneyCates;  // ErpFetchMoneyLogs
  user_scores_map_t m_byInOut;    // key income type; `value` holds the sum in thousandths
  user_scores_map_t m_byCategory;
  user_scores_map_t m_byStore;
  user_scores_map_t m_byUser;
  int64_t m_llPageIncome = 0;  // thousandths
  int64_t m_llPageOutgoing = 0;
  FooterFigures m_footer;
  std::set<uint32_t> m_receiptKeys;
  CMoneyRptCtlRecord* m_pMoneyEmptyRow = nullptr;  // the empty row last appended to the money list
  BOOL m_bFetchBusy = FALSE;
  int m_nLastError = -1;  // the last money-list fetch's error number

  // ---- money-list fetch (money_book_fetch.cpp)
  // The request, the reply read into the money list (group parent row when
  // list option bit 1 is set, each row through OnMoneyRowParsed, the empty
  // row through OnMoneyEmptyRow), populated. Returns the group parent row or
  // null; a call while one runs changes nothing and hands out 0 counts.
  CXTPReportRecord* FetchMoneyList(int group, int query, int addEmptyRow, int rows, int page, const TCHAR* search,
                                   summary_data_group_map_t* sums, tax_rate_list_t* taxes, int* outItems,
                                   int* outTotal);
  // Reads a reply body (untrusted) into the money list under `parent` (or at
  // the top level), the summary map and the tax list (when given). Returns
  // the error number (-1 when the body is no XML); `outItems` the rows read,
  // `outTotal` "total-cnt".
  int ReadMoneyListReply(const char* body, size_t length, CXTPReportRecord* parent, summary_data_group_map_t* sums,
                         tax_rate_list_t* taxes, int* outItems, int* outTotal);
  // The multipart form of a money-list request, in its field order (the
  // caller frees it with curl_formfree).
  curl_httppost* MakeMoneyListForm(int group, int rows, int page, const TCHAR* search) const;
  std::string MoneyInOutUrl() const;

  // ---- hooks for the view
  virtual void OnBeforeMoneyFetch() {}
  virtual int OnMoneyRowParsed(int nth, CMoneyRptCtlRecord* record) { return AddRowToTotals(record); }
  virtual void OnMoneyEmptyRow(CMoneyRptCtlRecord* record) {}

  // ---- totals, footer rows and charts (money_book_totals.cpp)
  void ClearPageTotals();                          // page sums 0 and the four group maps emptied
  int AddRowToTotals(CMoneyRptCtlRecord* record);  // 0
  // Range sums from group 1 of the summary map, the tax from the tax list,
  // the five footer rows of the money list rebuilt (texts "%d.%02d.%02d" of
  // the valid start and end dates), the list populated.
  void BuildFooterRows(int currentPage, int pageCount);
  static void FillMonthChart(CXTPChartControl* chart, const summary_data_list_t* group3);
  static void FillPieChart(CXTPChartControl* chart, const user_scores_map_t* map);
  // The name of a new in/out group (the keyword's default).
  static std::u16string InOutGroupName(uint32_t type);

  // ---- uploads and deletions (money_book_save.cpp)
  std::string SaveUrl(const char* path) const;
  int SaveAllChanges();
  int UploadMoneyRows(int ct, int tp, int selType, int second, int* result, int* out2, int* out3);
  int UploadClientRows(int ct, int tp, int selType, int second, int* result, int* out2, int* out3);
  int UploadMoneyRow(CMyReportCtrl* list, int seq, int rowIndex, int key, CMoneyRptCtlRecord* row, BOOL postNow,
                     int ct0, int tp0, int prj0, int ptp0, curl_httppost** form, curl_httppost** last);
  int UploadClientRow(CMyReportCtrl* list, int seq, int rowIndex, int key, CClientsRptCtlRecord* row, BOOL postNow,
                      int ct0, int tp0, int prj0, int ptp0, curl_httppost** form, curl_httppost** last);
  int DeleteRowsByControl(UINT listId, int fallback, int keyCell, int* outFailed);

  // ---- card receipts (money_book_receipts.cpp)
  static uint32_t ReceiptKey(const SYSTEMTIME& date);
  // One outgoing, modified money row per usable line of a parsed receipt
  // text; the money list populated when asked. Returns the rows added.
  int ImportReceiptLines(const CString& text, TCHAR separator, BOOL populate);
};

// ---- the entry dialog's values (data_input_rules.cpp)
// The money text of the dialog: "1,500" is 1500, fractions and signs are
// kept, an empty (or blank) text is 0; false (and *milli untouched) for a
// text that is no amount or out of range.
bool ReadDialogAmount(const CString& text, int64_t* milli);

}  // namespace quordel
