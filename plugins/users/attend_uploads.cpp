// Saves of modified client, project and money rows; the money-row delete.
#include "attend_uploads.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#ifndef CURL_DISABLE_DEPRECATION
#define CURL_DISABLE_DEPRECATION
#endif
#include <curl/curl.h>

#include "app_run_setting.h"
#include "business_results.h"
#include "http_client.h"
#include "http_form.h"
#include "my_report_ctrl.h"
#include "platform/base/codepage.h"
#include "report_list_scaffold.h"
#include "str_webapi.h"

namespace gelphin {
namespace {

std::string Name(const char* format, int k) {
  char name[64];
  std::snprintf(name, sizeof name, format, k);
  return name;
}

// Adds the fields of one row to a form.
class RowFields {
 public:
  RowFields(curl_mime* mime, CMyReportRecordBase* record, int k) : mime_(mime), record_(record), k_(k) {}
  void Int(const char* format, long long value) {
    CURL_MIMEADD_TEXTA(mime_, Name(format, k_).c_str(), std::to_string(value).c_str(), FALSE);
  }
  void Number(const char* format, int cell) {
    const double v = record_->GetNumberValue(cell);
    Int(format, std::isfinite(v) && std::fabs(v) < 9.2e18 ? static_cast<long long>(v) : 0);
  }
  void Check(const char* format, int cell) { Int(format, record_->GetCheckValue(cell) ? 1 : 0); }
  void Option(const char* format, int cell) { Int(format, record_->GetOptionsValue(cell)); }
  void Text(const char* format, const CString& text) {
    if (!text.IsEmpty()) CURL_MIMEADD_TEXTW(mime_, Name(format, k_).c_str(), text.GetString(), TRUE);
  }
  void TextCell(const char* format, int cell) { Text(format, record_->GetTextValue(cell)); }
  void Date(const char* format, int cell) {
    COleDateTime date;
    if (!record_->GetDateValue(cell, date)) return;
    const std::string text = AttendUploadDate(date);
    if (!text.empty()) CURL_MIMEADD_TEXTA(mime_, Name(format, k_).c_str(), text.c_str(), FALSE);
  }

 private:
  curl_mime* mime_;
  CMyReportRecordBase* record_;
  int k_;
};

CString Trimmed(CMyReportRecordBase* record, int cell) {
  CString text = record->GetTextValue(cell);
  text.Trim();
  return text;
}

bool Qualifies(CMyReportRecordBase* record, int nameCell) {
  return record && record->IsModified() && Trimmed(record, nameCell).GetLength() >= kUploadMinNameChars;
}

using RowWriter = std::function<void(RowFields&, CMyReportRecordBase*, int position)>;

}  // namespace

std::string AttendUploadDate(const COleDateTime& date) {
  if (date.GetStatus() != COleDateTime::valid) return {};
  const int y = date.GetYear();
  if (y < 1901 || y > 2899) return {};
  char text[32];
  std::snprintf(text, sizeof text, "%d-%02d-%02d", y, date.GetMonth(), date.GetDay());
  return text;
}

namespace {

// One upload of `report`'s qualifying rows to `pathKeyword`.
int UploadRows(CURL* curl, CMyReportCtrl* report, const login_info_s* login, const app_run_setting_s* settings,
               std::u16string_view pathKeyword, int nameCell, bool (*accept)(CMyReportRecordBase*),
               const RowWriter& write) {
  if (!curl || !report || !login || !settings || !settings->web_api_url) return 0;
  curl_mime* mime = curl_mime_init(curl);
  if (!mime) return 0;
  GfxHttpFillLoginDataMimePtr(mime, login, 0, -1, 0, -1, -1, -1, -1, -1);
  CURL_MIMEADD_TEXTA(mime, "rsp", "xml", FALSE);
  if (settings->b2b_mode && settings->b2b_mode[0]) CURL_MIMEADD_TEXTW(mime, "b2b", settings->b2b_mode, TRUE);
  CURL_MIMEADD_INT(mime, "nth", -1);
  CURL_MIMEADD_INT(mime, "op", 1);
  int k = 0;
  CXTPReportRows* rows = report->GetRows();
  for (int i = 0; i < rows->GetCount(); ++i) {
    auto* record = dynamic_cast<CMyReportRecordBase*>(rows->GetAt(i)->GetRecord());
    if (!record || (accept && !accept(record)) || !Qualifies(record, nameCell)) continue;
    ++k;
    RowFields fields(mime, record, k);
    write(fields, record, i);
  }
  if (k == 0) {
    curl_mime_free(mime);
    return 0;
  }
  CURL_MIMEADD_INT(mime, "in_cnt", k);
  const std::u16string path(pathKeyword);
  const size_t baseLen = std::char_traits<char16_t>::length(settings->web_api_url);
  std::vector<char> url((baseLen + path.size()) * 3 + 64, 0);
  StrMakeScriptApiUrl(url.data(), settings->web_api_url, path.c_str(), settings->server_script_type, "", nullptr,
                      nullptr);
  char* reply = nullptr;
  size_t length = 0;
  int status = 0;
  GfxHttpPostMimeDataUsingCurl2(url.data(), curl, mime, TRUE, &reply, &length, &status, nullptr, nullptr, 0, 0,
                                kAttendUploadTimeoutMs, nullptr, nullptr, kAttendPostAgent, nullptr, nullptr);
  int saved = 0;
  if (reply) {
    std::string text(reply, length);  // the reply up to its length, NUL-terminated
    saved = GfxParseSaveResultXMLWithReport(report, text.c_str(), kClientIdx, -1, -1);
  }
  free(reply);
  return saved;
}

void SetCounts(int value, int* saved, int* second, int* third) {
  if (saved) *saved = value;
  if (second) *second = 0;
  if (third) *third = 0;
}

bool IsAttendRow(CMyReportRecordBase* record) { return dynamic_cast<CAttendInfoRecord*>(record) != nullptr; }
bool NotAttendRow(CMyReportRecordBase* record) { return !IsAttendRow(record); }

}  // namespace

int CAttendanceLists::UploadClients(void* curl, DWORD comIdx, int* saved, int* second, int* third) {
  int result = 0;
  if (IsUserLevelEditor()) {
    result = UploadRows(static_cast<CURL*>(curl), m_wndClientReport, m_pLoginInfo, m_pAppSetting, u"erp/clients_up",
                        kClientName, nullptr, [&](RowFields& f, CMyReportRecordBase* r, int position) {
                          f.Int("in_row_%d", position);
                          f.Number("in_idx_%d", kClientIdx);
                          f.Int("in_co_%d", comIdx);
                          f.Int("in_seq_%d", position);
                          f.Check("in_approve_%d", kClientInUse);
                          f.Text("in_name_%d", Trimmed(r, kClientName));
                          f.TextCell("in_bank_%d", kClientAccount);
                          f.TextCell("in_biz_num_%d", kClientBizNum);
                        });
  }
  SetCounts(result, saved, second, third);
  return result;
}

int CAttendanceLists::UploadProjects(void* curl, DWORD comIdx, int* saved, int* second, int* third) {
  int result = 0;
  if (IsUserLevelEditor()) {
    result = UploadRows(static_cast<CURL*>(curl), m_wndProjectReport, m_pLoginInfo, m_pAppSetting, u"erp/project_up",
                        kClientName, nullptr, [&](RowFields& f, CMyReportRecordBase* r, int position) {
                          f.Int("in_row_%d", position);
                          f.Number("in_idx_%d", kClientIdx);
                          f.Int("in_co_%d", comIdx);
                          f.Int("in_seq_%d", position);
                          f.Check("in_approve_%d", kClientInUse2);
                          f.Option("in_type_%d", kClientType);
                          f.Date("in_due_date_%d", kClientDeadline);
                          f.Date("in_start_date_%d", kClientStartDate);
                          f.Date("in_end_date_%d", kClientEndDate);
                          f.Date("in_sign_date_%d", kClientContractDate);
                          f.Text("in_tit_%d", Trimmed(r, kClientName));
                          f.TextCell("in_desc_%d", kClientDesc);
                          f.TextCell("in_bank_%d", kClientAccount);
                          f.Number("in_fee_dc_%d", kClientDiscount);
                          f.Number("in_fee_sum_%d", kClientTotal);
                          f.Number("in_fee1_%d", kClientDeposit);
                          f.Number("in_fee2_%d", kClientInterim);
                          f.Number("in_fee3_%d", kClientBalance);
                          f.Number("in_tax_%d", kClientVat);
                          f.Number("in_money_unit_%d", kClientMoneyUnit);
                        });
  }
  SetCounts(result, saved, second, third);
  return result;
}

// The money rows of the attendance page. Attendance rows hold day values in
// cells 7 to 37, not the money cells, and are never sent.
int CAttendanceLists::UploadInOutItems(void* curl, DWORD, int* saved, int* second, int* third) {
  int result = 0;
  if (IsUserLevelEditor() && m_nCurProjectIdx > 0) {
    const int project = m_nCurProjectIdx;
    result = UploadRows(static_cast<CURL*>(curl), m_wndAttendReport, m_pLoginInfo, m_pAppSetting, u"erp/inout_up",
                        9, NotAttendRow, [&](RowFields& f, CMyReportRecordBase* r, int position) {
                          f.Int("in_row_%d", position);
                          f.Number("in_idx_%d", 1);
                          f.Int("in_prj_%d", project);
                          f.Int("in_seq_%d", position);
                          f.Number("in_outlay_%d", 14);
                          f.Check("in_receipt_on_%d", 15);
                          f.Check("in_receipt_type_%d", 19);
                          f.Int("in_noti_type_%d", 0);
                          f.Int("in_remainder_%d", 0);
                          f.Option("in_type_%d", 7);
                          f.Option("in_emp_type_%d", 13);
                          f.Check("in_approve_%d", 18);
                          f.Date("in_pay_date_%d", 20);
                          f.Date("in_plan_date_%d", 17);
                          f.Text("in_tit_%d", Trimmed(r, 9));
                          f.TextCell("in_comment_%d", 9);
                          f.TextCell("in_email_%d", 12);
                          f.TextCell("in_tel_%d", 11);
                          f.TextCell("in_biz_num_%d", 8);
                        });
  }
  SetCounts(result, saved, second, third);
  return result;
}

int CAttendanceLists::SaveModifiedItems(DWORD comIdx, int, int, int, int) {
  curl_global_init(CURL_GLOBAL_ALL);
  CURL* curl = curl_easy_init();
  int total = 0;
  if (curl) {
    int a = 0, b = 0, c = 0;
    total += UploadClients(curl, comIdx, &a, &b, &c);
    total += UploadProjects(curl, comIdx, &a, &b, &c);
    total += UploadInOutItems(curl, comIdx, &a, &b, &c);
    curl_easy_cleanup(curl);
  }
  curl_global_cleanup();
  return total;
}

// Only money rows go to the money service: a selection holding an
// attendance row (whose cell 1 is an attendance index and cell 3 a branch)
// sends nothing. Unsaved rows (index 0) are never sent.
int CAttendanceLists::CountInOutItemsToDelete() const {
  if (!IsUserLevelEditor() || m_nRightTabPage != kAttendancePage || !m_wndAttendReport) return 0;
  CXTPReportRows* shown = m_wndAttendReport->GetRows();
  int count = 0;
  for (int i = 0; i < shown->GetCount(); ++i) {
    CXTPReportRow* row = shown->GetAt(i);
    if (!row || !row->IsSelected()) continue;
    auto* record = dynamic_cast<CMyReportRecordBase*>(row->GetRecord());
    if (!record) continue;
    if (IsAttendRow(record)) return 0;
    if (static_cast<int>(record->GetNumberValue(1)) != 0) ++count;
  }
  return count;
}

int CAttendanceLists::DeleteInOutItemsFromServer(int* deleted, int* second) {
  if (deleted) *deleted = 0;
  if (second) *second = 0;
  if (CountInOutItemsToDelete() <= 0) return 0;
  TCHAR host[512] = {};
  if (GfxGetReportListScriptHost(host, 512) <= 0) return 0;
  const std::string url = platform::WideToUtf8(host) + "/" + platform::WideToUtf8(kMoneyInOutScript);
  return GfxDeleteReportItemsFromServer(m_wndAttendReport, url.c_str(), m_pLoginInfo, 1, 3, 0, deleted, second);
}

}  // namespace gelphin
