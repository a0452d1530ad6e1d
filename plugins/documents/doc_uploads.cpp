// The forms of the approval view's uploads: document rows, deletions, the
// document save and a document's file.
#include "doc_uploads.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "business_results.h"
#include "http_client.h"
#include "http_form.h"
#include "my_report_ctrl.h"
#include "member_records.h"
#include "my_report_record.h"
#include "platform/base/codepage.h"
#include "platform/fs/path.h"
#include "str_webapi.h"
#include "vexa_codes.h"

namespace hestral {
namespace {

// A number cell truncated to an unsigned integer (negative values wrap as
// the 32-bit conversion of their integer part; no number reads 0).
UINT UnsignedCell(CMyReportRecordBase* record, int column) {
  const double v = record->GetNumberValue(column);
  if (!std::isfinite(v) || std::fabs(v) >= 9.2e18) return 0;
  return static_cast<UINT>(static_cast<long long>(v));
}

void AddText(curl_httppost** first, curl_httppost** last, const char* format, int n, const CString& text) {
  CURL_FORMADD_TEXT_FMTW(first, last, format, n, text.GetString(), TRUE);
}

// A text field of the login record, up to its NUL or its end.
std::string Bytes(const char* field, size_t size) { return std::string(field, ::strnlen(field, size)); }

// A posted reply as a NUL-terminated text (empty when none came back).
std::string ReplyText(const char* reply, size_t length) { return reply ? std::string(reply, length) : std::string(); }

}  // namespace

bool MayUploadRows(const login_info_s* login) { return login && login->level >= kRowUploadLevel; }

bool IsDocEditor(const login_info_s* login) { return login && login->level > VEXA_USER_LEVEL_EDITOR; }

void AddDocRowHeader(curl_httppost** first, curl_httppost** last, const login_info_s* login,
                     const DocRowHeader& header) {
  GfxHttpFillLoginData(first, last, login, 0, -1, 0, -1, -1, -1, -1, -1);
  CURL_FORMADD_TEXTA(first, last, "rsp", "xml", FALSE);
  CURL_FORMADD_INT(first, last, "nth", -1);
  CURL_FORMADD_INT(first, last, "op", 1);
  CURL_FORMADD_INT(first, last, "ct0", header.folderType);
  CURL_FORMADD_INT(first, last, "tp0", header.docType);
  CURL_FORMADD_INT(first, last, "prj0", header.docCategory);
  CURL_FORMADD_INT(first, last, "ptp0", header.project2);
  CURL_FORMADD_INT(first, last, "co2", header.company2);
  CURL_FORMADD_INT(first, last, "br2", header.branch2);
  CURL_FORMADD_INT(first, last, "div2", header.division2);
  CURL_FORMADD_INT(first, last, "team2", header.team2);
  CURL_FORMADD_INT(first, last, "dept2", header.dept2);
}

void AddDocRowFields(curl_httppost** first, curl_httppost** last, int n, int position, CXTPReportRecord* row) {
  auto* record = dynamic_cast<CMyReportRecordBase*>(row);
  if (!record) return;
  enum Kind { kNumber, kText, kOption, kDate, kCost, kCheck };
  struct Cell {
    const char* name;
    int column;
    Kind kind;
  };
  static const Cell kCells[] = {
      {"in_idx_%d", 1, kNumber},           {"in_co_%d", 2, kNumber},
      {"in_code_%d", 3, kText},            {"in_doc_cate_%d", 4, kOption},
      {"in_doc_type_%d", 5, kOption},      {"in_title_%d", 6, kText},
      {"in_reporter_idx_%d", 7, kNumber},  {"in_reporter_%d", 8, kText},
      {"in_reg_date_%d", 9, kDate},        {"in_start_date_%d", 10, kDate},
      {"in_end_date_%d", 11, kDate},       {"in_cost_total_%d", 12, kCost},
      {"in_report_state_%d", 13, kOption}, {"in_approve_state_%d", 14, kOption},
      {"in_review_state_%d", 15, kOption}, {"in_approval_line_idx_%d", 16, kNumber},
      {"in_approval_line_%d", 17, kText},  {"in_is_finished_%d", 18, kCheck},
      {"in_next_approver_%d", 19, kText},  {"in_approve_cnt_%d", 20, kNumber},
      {"in_agree_state_%d", 21, kOption},  {"in_last_approver_%d", 22, kText},
      {"in_attachment_%d", 23, kText},     {"in_doc_print_%d", 24, kText},
      {"in_on_receipt_%d", 26, kOption},
  };
  CURL_FORMADD_INT_FMT(first, last, "in_row_%d", n, position);
  CURL_FORMADD_INT_FMT(first, last, "in_seq0_%d", n, position);
  for (const Cell& c : kCells) {
    switch (c.kind) {
      case kNumber:
        CURL_FORMADD_UINT_FMT(first, last, c.name, n, UnsignedCell(record, c.column));
        break;
      case kText:
        AddText(first, last, c.name, n, record->GetTextValue(c.column));
        break;
      case kOption:
        CURL_FORMADD_UINT_FMT(first, last, c.name, n, record->GetOptionsValue(c.column));
        break;
      case kCheck:
        CURL_FORMADD_INT_FMT(first, last, c.name, n, record->GetCheckValue(c.column));
        break;
      case kCost:
        CURL_FORMADD_UINT64_FMT(first, last, c.name, n, record->GetUInt64Value(c.column));
        break;
      case kDate: {
        SYSTEMTIME date{};
        if (record->GetDateValue(c.column, date)) CURL_FORMADD_DATE_FMT(first, last, c.name, n, date);
        break;
      }
    }
  }
}

int UploadDocRows(CMyReportCtrl* report, const std::string& url, const login_info_s* login,
                  const DocRowHeader& header) {
  if (!report || url.empty() || !MayUploadRows(login)) return 0;
  curl_httppost* first = nullptr;
  curl_httppost* last = nullptr;
  AddDocRowHeader(&first, &last, login, header);
  int n = 0;
  CXTPReportRows* rows = report->GetRows();
  for (int i = 0; rows && i < rows->GetCount(); ++i) {
    auto* record = dynamic_cast<CMyReportRecordBase*>(rows->GetAt(i)->GetRecord());
    if (!record || !record->IsModified()) continue;
    AddDocRowFields(&first, &last, ++n, i, record);
  }
  if (n == 0) {
    curl_formfree(first);
    return 0;
  }
  CURL_FORMADD_INT(&first, &last, "in_cnt", n);
  char* reply = nullptr;
  size_t length = 0;
  int status = 0;
  GfxHttpPostDataUsingCurl9(url.c_str(), first, TRUE, &reply, &length, &status, nullptr, nullptr, 0, 0,
                            kRowUploadTimeoutMs, nullptr, nullptr, kUploadUserAgent);
  // The parser decides about the rows also when nothing came back.
  const std::string text = ReplyText(reply, length);
  const int result = GfxParseSaveResultXMLWithReport(report, text.c_str(), 1, -1, -1);
  std::free(reply);
  return result;
}

int DeleteDocRows(CMyReportCtrl* report, const std::string& url, const login_info_s* login, int* deleted,
                  int* failed) {
  int gone = 0, notGone = 0;
  if (IsDocEditor(login) && !url.empty())
    gone = GfxDeleteReportItemsFromServer(report, url.c_str(), login, 1, -1, 1, &gone, &notGone);
  if (deleted) *deleted = gone;
  if (failed) *failed = notGone;
  return gone;
}

int IsReadableFile(const TCHAR* path) {
  if (!path || !path[0]) return 0;
  const std::string native = platform::ResolveExisting(platform::NativePath(path));
  struct stat st{};
  if (::stat(native.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
  return ::access(native.c_str(), R_OK) == 0 ? 1 : 0;
}

int UploadDocFileTo(const std::string& url, const login_info_s* login, int docIndex, int fileIndex,
                    const TCHAR* path, const TCHAR* comment) {
  if (!login || login->user_idx == 0 || url.empty() || !IsReadableFile(path)) return 0;
  curl_httppost* first = nullptr;
  curl_httppost* last = nullptr;
  CURL_FORMADD_UINT(&first, &last, "co", login->com_idx);
  CURL_FORMADD_TEXTA(&first, &last, "rsp", "xml", FALSE);
  CURL_FORMADD_TEXTW(&first, &last, "comment", comment, TRUE);
  CURL_FORMADD_UINT(&first, &last, "br", login->branch_idx);
  CURL_FORMADD_INT(&first, &last, "gr", 0);
  CURL_FORMADD_INT(&first, &last, "it", docIndex);
  CURL_FORMADD_INT(&first, &last, "dt", fileIndex);
  CURL_FORMADD_UINT(&first, &last, "uidx", login->user_idx);
  // The packed record's texts are read through their copy.
  CURL_FORMADD_TEXTW(&first, &last, "uid", LOGIN_INFO_GET_W(*login, login_id).c_str(), TRUE);
  CURL_FORMADD_TEXTA(&first, &last, "tk", Bytes(login->token, sizeof login->token).c_str(), FALSE);
  CURL_FORMADD_TEXTA(&first, &last, "cvc", Bytes(login->cvc, sizeof login->cvc).c_str(), FALSE);
  CURL_FORMADD_TEXTA(&first, &last, "cvc2", Bytes(login->cvc2, sizeof login->cvc2).c_str(), FALSE);
  // The file's content: a file part with its name, read at transfer time.
  if (CURL_FORMADD_FILE(&first, &last, "file", path) != CURL_FORMADD_OK) {
    curl_formfree(first);
    return 0;
  }
  char* reply = nullptr;
  size_t length = 0;
  int status = 0;
  const int ok = GfxHttpUploadFileUsingCurl(url.c_str(), first, TRUE, &reply, &length, &status, nullptr, nullptr,
                                            kUploadUserAgent);
  std::free(reply);
  return ok == 1 && status == 200 ? 1 : 0;
}

edm_doc_save_s DocSaveRequest(const DocSaveFields& f, const CString& body) {
  edm_doc_save_s d{};
  d.idx = f.docIndex;
  d.route_idx = f.value35;
  d.dtx = f.reserved5;
  d.tp = static_cast<BYTE>(f.docType);
  d.sub = f.leaveType;
  d.req_type = f.bonusRequest;
  d.importance = f.importance;
  d.options = f.halfDay;
  d.free_flag = f.freeFlag;
  d.tit = f.title.GetString();
  d.cts = body.GetString();
  d.cts2 = f.costDetail.GetString();
  d.msg = f.text13.GetString();
  d.money_type = f.moneyType;
  d.pay_type = f.payMethod;
  d.cost_add = static_cast<BYTE>(f.value11);
  d.cost = f.costTotal;
  d.cost_unit = f.moneyType;
  d.tax = f.costSum2;
  d.value_old = f.oldValue;
  d.value_use = f.value;
  d.value_max = f.maxValue;
  d.base_date = f.baseDate;
  d.start_date = f.startDate;
  d.end_date = f.endDate;
  d.preserve_days = f.preserveDays;
  d.preserve_year = f.preserveYears;
  d.substituter_idx = f.substituteIdx;
  d.next_approver_idx = f.firstApproverIdx;
  d.next_approver = f.firstApproverName.GetString();
  d.attend_ids = f.text45.GetString();
  d.attend_users = f.text46.GetString();
  d.approve_state = f.mode1;
  d.agree_state = f.mode2;
  d.sent_state = f.mode3;
  d.review_state = f.review;
  d.approver_cnt = f.approverCount;
  d.approver_ids = f.approverIds.GetString();
  d.approver_names = f.approverNames.GetString();
  d.approve_states = f.approverFlags.GetString();
  d.referer_ids = f.refererIds.GetString();
  d.referer_names = f.refererNames.GetString();
  d.destination = f.destination.GetString();
  d.client_idx = f.clientIdx;
  d.client_com_ceo = f.clientCeo.GetString();
  d.client_biz_num = f.clientBizNum.GetString();
  d.client_postcode = f.clientPostcode.GetString();
  d.client_name = f.clientName.GetString();
  d.client_name2 = f.clientCompany.GetString();
  d.client_tel = f.clientTel.GetString();
  d.client_hphone = f.clientMobile.GetString();
  d.client_email = f.clientEmail.GetString();
  d.client_fax = f.clientFax.GetString();
  d.client_url = f.clientUrl.GetString();
  d.client_address = f.clientAddress.GetString();
  d.client_bank = f.clientBank.GetString();
  d.client_bank_acc_num = f.clientAccount.GetString();
  d.client_bank_owner = f.clientAccountOwner.GetString();
  return d;
}

uint32_t SaveDocument(CURL* curl, const char* url, app_run_setting_s* settings, const login_info_s* login,
                      const DocSaveFields& fields, int* outAdd) {
  if (outAdd) *outAdd = 0;
  if (!IsDocEditor(login) || !curl || !url || !url[0]) return 0;
  // The document goes under its own company and branch: the login's fields
  // of the post carry them.
  login_info_s poster = *login;
  poster.com_idx = fields.company ? fields.company : login->com_idx;
  poster.branch_idx = fields.branch ? fields.branch : login->branch_idx;
  const int kind = fields.docIndex != 0 ? 2 : 1;
  CString body = fields.body;
  GfxRefineHtmlTextUsingDocDetails(body, &poster, nullptr);
  const edm_doc_save_s doc = DocSaveRequest(fields, body);
  int added = 0, updated = 0, error = -1;
  const uint32_t saved = GfxSaveEDMDocData(curl, url, settings, 0, nullptr, &poster, kind, &doc, &added, &updated,
                                           &error);
  if (outAdd) *outAdd = added;
  return saved;
}

int UserVacationDays(app_run_setting_s* settings, login_info_s* login, int userIndex, int year, double* first,
                     double* second, double* third) {
  double base = first ? *first : 0, added = third ? *third : 0, used = second ? *second : 0;
  const int result = GfxUserVacationCheck(nullptr, settings, login, userIndex, year, &base, &added, &used, nullptr,
                                          nullptr, nullptr, nullptr);
  if (first) *first = base;
  if (second) *second = used;
  if (third) *third = added;
  return result;
}

}  // namespace hestral
