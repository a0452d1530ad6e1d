// The cash book's uploads and deletions: the modified rows of the money and
// clients lists as one multipart post per list, single rows made by the
// entry dialog, and the deletion of selected rows. Every post goes to a
// fixed path on the maker's API host with the MSIE user agent, 10 s and no
// API headers; the reply is judged by the framework's save and delete
// readers. Saving and deleting need a login above level 3 (the client's
// check only: the server enforces its own).
#include <cstdlib>
#include <string>

#ifndef CURL_DISABLE_DEPRECATION
#define CURL_DISABLE_DEPRECATION
#endif
#include <curl/curl.h>

#include "app_run_setting.h"
#include "business_records.h"
#include "business_results.h"
#include "http_client.h"
#include "http_form.h"
#include "money_book.h"
#include "my_report_ctrl.h"
#include "platform/base/codepage.h"

namespace quordel {
namespace {

std::u16string TextOf(const TCHAR* text) { return text ? std::u16string(text) : std::u16string(); }

void AddText(curl_httppost** first, curl_httppost** last, const char* format, int n, const CString& text) {
  CURL_FORMADD_TEXT_FMTW(first, last, format, n, text.GetString(), TRUE);
}

void AddDate(curl_httppost** first, curl_httppost** last, const char* format, int n, int found,
             const SYSTEMTIME& date) {
  // An all-zero date (none read, none typed) is checked out by the form
  // helper's year range and adds nothing.
  if (found) CURL_FORMADD_DATE_FMT(first, last, format, n, date);
}

// The 34 cells of a money row in cell order, under their form names.
void AddMoneyFields(curl_httppost** f, curl_httppost** l, int n, CMoneyRptCtlRecord* r) {
  CURL_FORMADD_INT_FMT(f, l, "in_outlay_idx_%d", n, r->GetOutlayIdx());
  CURL_FORMADD_INT_FMT(f, l, "in_co_%d", n, r->GetComIdx());
  CURL_FORMADD_INT_FMT(f, l, "in_br_%d", n, r->GetBranchIdx());
  CURL_FORMADD_INT_FMT(f, l, "in_prj_%d", n, r->GetProjectIdx());
  CURL_FORMADD_INT_FMT(f, l, "in_uidx_%d", n, r->GetUserIdx());
  SYSTEMTIME date{};
  int found = r->GetPlanDate(date);
  AddDate(f, l, "in_plan_date_%d", n, found, date);
  date = SYSTEMTIME{};
  found = r->GetPayDate(date);
  AddDate(f, l, "in_pay_date_%d", n, found, date);
  CURL_FORMADD_UINT_FMT(f, l, "in_income_type_%d", n, r->GetIncomeType());
  CURL_FORMADD_UINT_FMT(f, l, "in_cate_idx_%d", n, r->GetCateIdx());
  AddText(f, l, "in_title_%d", n, r->GetTitle());
  AddText(f, l, "in_uname_%d", n, r->GetUserNameW());
  AddText(f, l, "in_description_%d", n, r->GetDescription());
  // The amount exactly as kept (thousandths), not through a double.
  CURL_FORMADD_TEXT_FMTA(f, l, "in_outlay_%d", n, MilliToText(r->GetOutlayMilli()).c_str(), FALSE);
  CURL_FORMADD_UINT64_FMT(f, l, "in_outlay_sum_%d", n, r->GetOutlaySum());
  CURL_FORMADD_FLOAT_FMT(f, l, "in_remainder_%d", n, r->GetRemainder());
  AddText(f, l, "in_comment_%d", n, r->GetComment());
  CURL_FORMADD_INT_FMT(f, l, "in_store_idx_%d", n, r->GetStoreIdx());
  AddText(f, l, "in_store_name_%d", n, r->GetStoreName());
  AddText(f, l, "in_store_biznum_%d", n, r->GetStoreBiznum());
  AddText(f, l, "in_store_tel_%d", n, r->GetStoreTel());
  CURL_FORMADD_UINT_FMT(f, l, "in_pay_method_idx_%d", n, r->GetPayMethodIdx());
  AddText(f, l, "in_pay_result_%d", n, r->GetPayResult());
  CURL_FORMADD_FLOAT_FMT(f, l, "in_real_outlay_%d", n, r->GetRealOutlay());
  CURL_FORMADD_FLOAT_FMT(f, l, "in_tax_%d", n, r->GetTax());
  CURL_FORMADD_INT_FMT(f, l, "in_tax_included_%d", n, r->GetTaxIncluded() ? 1 : 0);
  CURL_FORMADD_UINT_FMT(f, l, "in_card_idx_%d", n, r->GetCardIdx());
  AddText(f, l, "in_card_name_%d", n, r->GetCardName());
  AddText(f, l, "in_card_num_%d", n, r->GetCardNum());
  AddText(f, l, "in_card_key_%d", n, r->GetCardKey());
  AddText(f, l, "in_card_owner_%d", n, r->GetCardOwner());
  CURL_FORMADD_UINT_FMT(f, l, "in_installment_%d", n, r->GetInstallment());
  CURL_FORMADD_INT_FMT(f, l, "in_is_favor_%d", n, r->GetIsFavor() ? 1 : 0);
  CURL_FORMADD_INT_FMT(f, l, "in_pay_type_%d", n, r->GetPayType() ? 1 : 0);
  CURL_FORMADD_INT_FMT(f, l, "in_noti_type_%d", n, r->GetNotiType() ? 1 : 0);
}

// The 20 cells of a client row in cell order.
void AddClientFields(curl_httppost** f, curl_httppost** l, int n, CClientsRptCtlRecord* r) {
  CURL_FORMADD_INT_FMT(f, l, "in_idx_%d", n, r->GetIdx());
  CURL_FORMADD_INT_FMT(f, l, "in_co_%d", n, r->GetComIdx());
  CURL_FORMADD_INT_FMT(f, l, "in_br_%d", n, r->GetBranchIdx());
  CURL_FORMADD_INT_FMT(f, l, "in_prj_%d", n, r->GetProjectIdx());
  CURL_FORMADD_INT_FMT(f, l, "in_valid_%d", n, r->GetIsValid() ? 1 : 0);
  CURL_FORMADD_UINT_FMT(f, l, "in_client_type_%d", n, r->GetClientType());
  AddText(f, l, "in_title_%d", n, r->GetTitle());
  AddText(f, l, "in_biz_num_%d", n, r->GetBizNum());
  AddText(f, l, "in_ceo_%d", n, r->GetCeo());
  AddText(f, l, "in_tel_%d", n, r->GetTel());
  AddText(f, l, "in_inner_tel_%d", n, r->GetInnerTel());
  CURL_FORMADD_INT_FMT(f, l, "in_bank_idx_%d", n, r->GetBankIdx());
  AddText(f, l, "in_bank_name_%d", n, r->GetBankName());
  AddText(f, l, "in_bank_num_%d", n, r->GetBankNum());
  AddText(f, l, "in_bank_owner_%d", n, r->GetBankOwner());
  AddText(f, l, "in_address_%d", n, r->GetAddress());
  AddText(f, l, "in_description_%d", n, r->GetDescription());
  CURL_FORMADD_UINT_FMT(f, l, "in_country_code_%d", n, r->GetCountryCode());
  CURL_FORMADD_INT_FMT(f, l, "in_is_favor_%d", n, r->GetIsFavor() ? 1 : 0);
  SYSTEMTIME date{};
  const int found = r->GetRegDate(date);
  AddDate(f, l, "in_reg_date_%d", n, found, date);
}

void SetOutputs(int value, int* result, int* out2, int* out3) {
  if (result) *result = value;
  if (out2) *out2 = 0;
  if (out3) *out3 = 0;
}

// Posts a finished form (freed by the post) and hands the reply to the save
// reader: into `list` when given, else only counted. The save result.
int PostSaveForm(const std::string& url, curl_httppost* form, CMyReportCtrl* list) {
  if (url.empty()) {
    curl_formfree(form);
    return 0;
  }
  char* reply = nullptr;
  size_t length = 0;
  int status = 0;
  GfxHttpPostDataUsingCurl9(url.c_str(), form, TRUE, &reply, &length, &status, nullptr, nullptr, 0, 0, kSaveTimeoutMs,
                            nullptr, nullptr, kSaveAgent);
  // The reader decides also when nothing came back.
  const std::string text = reply ? std::string(reply, length) : std::string();
  std::free(reply);
  return GfxParseSaveResultXMLWithReport(list, text.c_str(), 1, -1, -1);
}

// The row at `rowIndex` of the list's rows, or null.
CXTPReportRecord* RowAt(CMyReportCtrl* list, int rowIndex) {
  CXTPReportRows* rows = list ? list->GetRows() : nullptr;
  if (!rows || rowIndex < 0 || rowIndex >= rows->GetCount()) return nullptr;
  CXTPReportRow* row = rows->GetAt(rowIndex);
  return row ? row->GetRecord() : nullptr;
}

// Posts one row alone and applies the reply to that row only. A row that
// is not at `rowIndex` of `list` (a new client, an edit's temporary row)
// reads its index through a one-row list of its own kind, so that no
// other row of the list takes the reply.
template <class Row>
int PostOneRow(const std::string& url, curl_httppost* form, CMyReportCtrl* list, int rowIndex, Row* row) {
  if (RowAt(list, rowIndex) == row) return PostSaveForm(url, form, list);
  if (rowIndex != 0) return PostSaveForm(url, form, nullptr);
  CMyReportCtrl probe;
  auto* stand = new Row();
  probe.AddRecord(stand);
  probe.Populate();
  const int result = PostSaveForm(url, form, &probe);
  const double index = stand->GetNumberValue(1);
  if (result > 0 && index > 0) {
    row->SetNumberValue(1, static_cast<int>(index));
    row->SetModified(0, 0, 0);
  }
  return result;
}

}  // namespace

bool CMoneyBook::MaySaveRows(const login_info_s* login) { return login && login->level > kSaveLevel; }

std::string CMoneyBook::SaveUrl(const char* path) const {
  if (!path || !m_pBookSettings) return {};
  std::u16string base = TextOf(m_pBookSettings->erp_api_url);
  if (base.empty()) base = TextOf(m_pBookSettings->web_api_url);
  std::string url = platform::WideToUtf8(base);
  while (!url.empty() && url.back() == '/') url.pop_back();
  if (url.empty()) return {};
  if (url.find("://") == std::string::npos) url.insert(0, "http://");
  while (*path == '/') ++path;
  url += '/';
  url += path;
  return url;
}

void CMoneyBook::AddSaveHead(curl_httppost** first, curl_httppost** last, int ct0, int tp0, int prj0, int ptp0) const {
  GfxHttpFillLoginData(first, last, m_pBookLogin, 0, -1, 0, -1, -1, -1, -1, -1);
  CURL_FORMADD_TEXTA(first, last, "rsp", "xml", TRUE);
  CURL_FORMADD_INT(first, last, "nth", -1);
  CURL_FORMADD_INT(first, last, "op", 1);
  CURL_FORMADD_INT(first, last, "ct0", ct0);
  CURL_FORMADD_INT(first, last, "tp0", tp0);
  CURL_FORMADD_INT(first, last, "prj0", prj0);
  CURL_FORMADD_INT(first, last, "ptp0", ptp0);
  CURL_FORMADD_INT(first, last, "co2", m_filter.co);
  CURL_FORMADD_INT(first, last, "br2", m_filter.br);
  CURL_FORMADD_INT(first, last, "div2", m_filter.div);
  CURL_FORMADD_INT(first, last, "team2", m_filter.team);
  CURL_FORMADD_INT(first, last, "dept2", m_filter.dept);
}

int CMoneyBook::SaveAllChanges() {
  curl_global_init(CURL_GLOBAL_ALL);
  const int clients =
      UploadClientRows(m_filter.ct, m_filter.tp, m_nSelType, m_nSecondNumber, nullptr, nullptr, nullptr);
  const int money = UploadMoneyRows(m_filter.ct, m_filter.tp, m_nSelType, m_nSecondNumber, nullptr, nullptr, nullptr);
  curl_global_cleanup();
  return clients + money;
}

template <class Row>
int CMoneyBook::UploadListRows(CMyReportCtrl* list, const char* path, int ct, int tp, int selType, int second,
                               int* result, int* out2, int* out3) {
  SetOutputs(0, result, out2, out3);
  if (!list || !MaySaveRows(m_pBookLogin)) return 0;
  curl_httppost* first = nullptr;
  curl_httppost* last = nullptr;
  AddSaveHead(&first, &last, ct, tp, selType, second);
  int n = 0;
  CXTPReportRows* rows = list->GetRows();
  for (int i = 0; rows && i < rows->GetCount(); ++i) {
    CXTPReportRow* row = rows->GetAt(i);
    auto* record = row ? dynamic_cast<Row*>(row->GetRecord()) : nullptr;
    if (!record || !record->IsModified()) continue;
    ++n;
    CURL_FORMADD_INT_FMT(&first, &last, "in_row_%d", n, i);
    CURL_FORMADD_INT_FMT(&first, &last, "in_seq0_%d", n, i);
    AddRowFields(&first, &last, n, record);
  }
  if (n == 0) {
    curl_formfree(first);
    return 0;
  }
  CURL_FORMADD_INT(&first, &last, "in_cnt", n);
  const int saved = PostSaveForm(SaveUrl(path), first, list);
  SetOutputs(saved, result, out2, out3);
  return saved;
}

void CMoneyBook::AddRowFields(curl_httppost** first, curl_httppost** last, int n, CMoneyRptCtlRecord* row) {
  AddMoneyFields(first, last, n, row);
}

void CMoneyBook::AddRowFields(curl_httppost** first, curl_httppost** last, int n, CClientsRptCtlRecord* row) {
  AddClientFields(first, last, n, row);
}

int CMoneyBook::UploadMoneyRows(int ct, int tp, int selType, int second, int* result, int* out2, int* out3) {
  return UploadListRows<CMoneyRptCtlRecord>(m_pMoneyReport, kMoneySavePath, ct, tp, selType, second, result, out2,
                                            out3);
}

int CMoneyBook::UploadClientRows(int ct, int tp, int selType, int second, int* result, int* out2, int* out3) {
  return UploadListRows<CClientsRptCtlRecord>(m_pClientsReport, kClientsSavePath, ct, tp, selType, second, result, out2,
                                              out3);
}

template <class Row>
int CMoneyBook::UploadOneRow(const char* path, CMyReportCtrl* list, int seq, int rowIndex, Row* row, BOOL postNow,
                             int ct0, int tp0, int prj0, int ptp0, curl_httppost** form, curl_httppost** last) {
  if (!row) return 0;
  if (!postNow) {
    if (!form || !last) return 0;
    CURL_FORMADD_INT_FMT(form, last, "in_row_%d", seq, rowIndex);
    CURL_FORMADD_INT_FMT(form, last, "in_seq0_%d", seq, rowIndex);
    AddRowFields(form, last, seq, row);
    return 0;
  }
  if (!MaySaveRows(m_pBookLogin)) return 0;
  if (seq < 1) seq = 1;
  curl_httppost* first = nullptr;
  curl_httppost* tail = nullptr;
  AddSaveHead(&first, &tail, ct0, tp0, prj0, ptp0);
  CURL_FORMADD_INT_FMT(&first, &tail, "in_row_%d", seq, rowIndex);
  CURL_FORMADD_INT_FMT(&first, &tail, "in_seq0_%d", seq, rowIndex);
  AddRowFields(&first, &tail, seq, row);
  CURL_FORMADD_INT(&first, &tail, "in_cnt", seq);
  return PostOneRow(SaveUrl(path), first, list, rowIndex, row);
}

int CMoneyBook::UploadMoneyRow(CMyReportCtrl* list, int seq, int rowIndex, int, CMoneyRptCtlRecord* row, BOOL postNow,
                               int ct0, int tp0, int prj0, int ptp0, curl_httppost** form, curl_httppost** last) {
  return UploadOneRow(kMoneySavePath, list, seq, rowIndex, row, postNow, ct0, tp0, prj0, ptp0, form, last);
}

int CMoneyBook::UploadClientRow(CMyReportCtrl* list, int seq, int rowIndex, int, CClientsRptCtlRecord* row,
                                BOOL postNow, int ct0, int tp0, int prj0, int ptp0, curl_httppost** form,
                                curl_httppost** last) {
  return UploadOneRow(kClientsSavePath, list, seq, rowIndex, row, postNow, ct0, tp0, prj0, ptp0, form, last);
}

int CMoneyBook::DeleteRowsByControl(UINT listId, int, int keyCell, int* outFailed) {
  if (outFailed) *outFailed = 0;
  CMyReportCtrl* list = nullptr;
  const char* path = nullptr;
  if (listId == kMoneyListId) {
    list = m_pMoneyReport;
    path = kMoneySavePath;
  } else if (listId == kClientsListId) {
    list = m_pClientsReport;
    path = kClientsSavePath;
  }
  if (!list || !MaySaveRows(m_pBookLogin)) return 0;
  const std::string url = SaveUrl(path);
  if (url.empty()) return 0;
  curl_global_init(CURL_GLOBAL_ALL);
  int deleted = 0, failed = 0;
  const int result =
      GfxDeleteReportItemsFromServer(list, url.c_str(), m_pBookLogin, keyCell, kProjectCell, 1, &deleted, &failed);
  curl_global_cleanup();
  if (outFailed) *outFailed = failed;
  return result;
}

CMoneyRptCtlRecord* CMoneyBook::MakeEditedMoneyRow(CMoneyRptCtlRecord* source, const EditedMoney& v,
                                                   const login_info_s* login, int project) {
  if (!source) return nullptr;
  SYSTEMTIME plan{}, pay{};
  if (v.hasPlan) plan = v.plan;
  if (v.hasPay) pay = v.pay;
  const std::u16string userName = login ? LOGIN_INFO_GET_W(*login, user_name) : std::u16string();
  // What the dialog does not show stays the source row's.
  auto* row = new CMoneyRptCtlRecord(
      source->GetOutlayIdx(), login ? static_cast<int>(login->com_idx) : 0,
      login ? static_cast<int>(login->branch_idx) : 0, project, login ? static_cast<int>(login->user_idx) : 0, &plan,
      &pay, v.incomeType, v.category, v.title.GetString(), userName.c_str(), v.description.GetString(), 0, 0,
      MilliToDouble(v.remainder), source->GetComment().GetString(), source->GetStoreIdx(), v.storeName.GetString(),
      v.storeBiznum.GetString(), source->GetStoreTel().GetString(), source->GetPayMethodIdx(),
      source->GetPayResult().GetString(), source->GetRealOutlay(), source->GetTax(), v.taxIncluded ? 1 : 0,
      source->GetCardIdx(), source->GetCardName().GetString(), v.cardNum.GetString(), source->GetCardKey().GetString(),
      source->GetCardOwner().GetString(), source->GetInstallment(), source->GetIsFavor(), source->GetPayType(),
      source->GetNotiType(), 0);
  row->SetOutlayMilli(v.money);
  return row;
}

CClientsRptCtlRecord* CMoneyBook::MakeNewClientRow(const NewClient& v, const login_info_s* login, int project) {
  return new CClientsRptCtlRecord(
      0, login ? static_cast<int>(login->com_idx) : 0, login ? static_cast<int>(login->branch_idx) : 0, project, 0, 0,
      v.name.GetString(), v.bizNum.GetString(), v.ceo.GetString(), v.tel.GetString(), u"", 0, u"", u"", u"",
      v.address.GetString(), v.description.GetString(), v.countryCode, v.favor ? 1 : 0, nullptr, 0);
}

}  // namespace quordel
