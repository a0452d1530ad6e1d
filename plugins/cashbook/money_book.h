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
// thousandths: digits with optional ',' group separators (groups of three
// after the first), an optional sign and fraction (digits after the third are
// rounded half away from zero), blanks around it. False (and *out untouched)
// for an empty text, a text with other characters (an exponent, a misplaced
// ','), or a value outside the signed 64-bit range of thousandths.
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
struct MoneyItem;  // one "item" element, cells by attribute (money_book_fetch.cpp)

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
  std::set<std::u16string> m_receiptKeys;  // the parsed texts of the receipts imported while watching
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
  // the top level), the summary map and the tax list (when given; both are
  // emptied first, so a refused reply leaves none of the last one's). Returns
  // the error number (-1 when the body is no XML with a "data" root);
  // `outItems` the rows read, `outTotal` "total-cnt".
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
  // The month chart's two series emptied, then a bar "%d-%02d" (big, mid)
  // per entry of type 1 (income) or 2 (outgoing); a chart with fewer than two
  // series is left alone, no group leaves both series empty.
  static void FillMonthChart(CXTPChartControl* chart, const summary_data_list_t* group3);
  // The pie's first series emptied, then a slice per group in key order:
  // legend the group's name, argument 9, value the sum, second value the count.
  static void FillPieChart(CXTPChartControl* chart, const user_scores_map_t* map);
  // The name of a new in/out group (the keyword's default).
  static std::u16string InOutGroupName(uint32_t type);
  // The keyword of that name: "income", "outgoing", "bank.deposit.insurance",
  // "transfer.money", "etc".
  static const char16_t* InOutGroupKey(uint32_t type);
  // The name a new in/out group gets; the view answers in its language.
  virtual std::u16string InOutGroupText(uint32_t type) { return InOutGroupName(type); }
  // Called at the end of BuildFooterRows (after every money-list fetch and
  // at the refresh): the view refills its charts from the new totals.
  virtual void OnTotalsRebuilt() {}
  // A chart's set-up: legend shown, one title, labels of 0 decimals, grouped
  // numbers and "{V} "; a bar chart gets the two series `first` and `second`,
  // a pie one series named by the title.
  static void SetupMoneyChart(CXTPChartControl* chart, const CString& title, bool pie, const CString& first,
                              const CString& second);

  // ---- uploads and deletions (money_book_save.cpp)
  // A fixed path on the maker's API host: the run settings' erp_api_url,
  // else the web-API base ("http://" added without a scheme); empty without
  // either.
  std::string SaveUrl(const char* path) const;
  // The modified clients, then the modified money rows; the sum of the two
  // save results.
  int SaveAllChanges();
  // One post of every modified row of the list (list order; in_row/in_seq0
  // the row's position from 0), the reply applied to the list (cell 1 the
  // server's index, modified cleared). 0 when nothing was sent; *result the
  // save result, *out2 and *out3 0.
  int UploadMoneyRows(int ct, int tp, int selType, int second, int* result, int* out2, int* out3);
  int UploadClientRows(int ct, int tp, int selType, int second, int* result, int* out2, int* out3);
  // One row's fields appended to *form (0), or with `postNow` a form of its
  // own (head, the row as number `seq` (at least 1), in_cnt) posted: the save
  // result, the reply applied to that row only. `key` is the row's cell 1.
  int UploadMoneyRow(CMyReportCtrl* list, int seq, int rowIndex, int key, CMoneyRptCtlRecord* row, BOOL postNow,
                     int ct0, int tp0, int prj0, int ptp0, curl_httppost** form, curl_httppost** last);
  int UploadClientRow(CMyReportCtrl* list, int seq, int rowIndex, int key, CClientsRptCtlRecord* row, BOOL postNow,
                      int ct0, int tp0, int prj0, int ptp0, curl_httppost** form, curl_httppost** last);
  // The selected rows of list 2524 or 2525 deleted on the server (key cell
  // `keyCell`, project cell 4); 0 for other lists or without the rights.
  int DeleteRowsByControl(UINT listId, int fallback, int keyCell, int* outFailed);
  // The head fields of a save form: login, rsp, nth, op, ct0..ptp0, co2..dept2.
  void AddSaveHead(curl_httppost** first, curl_httppost** last, int ct0, int tp0, int prj0, int ptp0) const;
  static void AddRowFields(curl_httppost** first, curl_httppost** last, int n, CMoneyRptCtlRecord* row);
  static void AddRowFields(curl_httppost** first, curl_httppost** last, int n, CClientsRptCtlRecord* row);
  template <class Row>
  int UploadListRows(CMyReportCtrl* list, const char* path, int ct, int tp, int selType, int second, int* result,
                     int* out2, int* out3);
  template <class Row>
  int UploadOneRow(const char* path, CMyReportCtrl* list, int seq, int rowIndex, Row* row, BOOL postNow, int ct0,
                   int tp0, int prj0, int ptp0, curl_httppost** form, curl_httppost** last);
  // Saves and deletes need a login above this level (the client's check
  // only: the server enforces its own).
  static constexpr int kSaveLevel = 3;
  static constexpr int kKeyCell = 1;
  static constexpr int kProjectCell = 4;
  static bool MaySaveRows(const login_info_s* login);
  // The entry dialog's money values (amounts in thousandths).
  struct EditedMoney {
    bool hasPlan = false, hasPay = false;
    SYSTEMTIME plan{}, pay{};
    DWORD incomeType = 0, category = 0;
    CString title, description;
    int64_t money = 0, remainder = 0;
    CString storeName, storeBiznum;
    int taxIncluded = 0;
    CString cardNum;
  };
  // The row an edit posts: the source's record index, the login's company,
  // branch, user index and name, `project`, the dialog's values with the
  // exact amount; the fields the dialog does not show are the source row's
  // (amount sum 0). Null without a source. The caller owns the row.
  static CMoneyRptCtlRecord* MakeEditedMoneyRow(CMoneyRptCtlRecord* source, const EditedMoney& values,
                                                const login_info_s* login, int project);
  // The entry dialog's client values.
  struct NewClient {
    CString name, bizNum, ceo, tel, address, description;
    DWORD countryCode = 0;
    int favor = 0;
  };
  // A new client row: index 0, the login's company and branch, `project`,
  // valid 0, type 0, no bank, no inner telephone, no registration date.
  static CClientsRptCtlRecord* MakeNewClientRow(const NewClient& values, const login_info_s* login, int project);

  // ---- card receipts (money_book_receipts.cpp)
  static uint32_t ReceiptKey(const SYSTEMTIME& date);
  // The duplicate guard's key of a parsed receipt text: the whole text, so
  // that two receipts of one day are told apart and none is ever taken for
  // another.
  static std::u16string ReceiptTextKey(const CString& parsed);
  // One watch tick's import of a clipboard text: parsed for `cardCompany`
  // (the card alias list `aliases` may be null); a recognised receipt with an
  // amount above 0 whose key is not yet in m_receiptKeys is imported (the
  // list populated) and its key kept. Returns the rows added, 0 when nothing
  // was recognised, -1 for a receipt already imported.
  int ImportReceiptText(const CString& clipboard, int cardCompany, const TCHAR* aliases);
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
