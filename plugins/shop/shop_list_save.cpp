// The shop list's traffic back to the server: the upload of edited rows and
// the deletion of the selected ones, both on the category-upload address.
#include <cstdlib>
#include <string>
#include <vector>

#include "business_results.h"
#include "http_client.h"
#include "http_form.h"
#include "my_report_ctrl.h"
#include "shop_list.h"
#include "vexa_codes.h"

namespace orlesk {
namespace {

// Both write paths ask this before they build a form or send anything. A null login is refused,
// and so is a level equal to VEXA_USER_LEVEL_EDITOR: the level has to be above it.
bool MayWrite(const login_info_s* login) { return login && login->level > VEXA_USER_LEVEL_EDITOR; }

// The range is tested before the cast because converting an out-of-range double to int is
// undefined. Unlike TruncToInt in the list reader, which holds a large number to the int limits,
// this gives 0 for it: 12.9 reads 12, 3e9 and NaN read 0.
int IntCell(CMyReportRecordBase* record, int column) {
  const double v = record->GetNumberValue(column);
  if (!(v == v) || v >= 2147483647.0 || v <= -2147483648.0) return 0;
  return static_cast<int>(v);
}

// The row number n fills the "%d" of the field name, so "in_code_%d" with n 2 names the field
// in_code_2.
void AddText(curl_httppost** first, curl_httppost** last, const char* format, int n, const CString& text) {
  // An empty text adds no field.
  CURL_FORMADD_TEXT_FMTW(first, last, format, n, text.GetString(), TRUE);
}

void AddShopUploadHead(curl_httppost** first, curl_httppost** last, const login_info_s* login,
                       const ShopUploadHead& head) {
  GfxHttpFillLoginData(first, last, login, 0, -1, FALSE, -1, -1, -1, -1, -1);
  CURL_FORMADD_TEXTA(first, last, "rsp", "xml", FALSE);
  CURL_FORMADD_INT(first, last, "nth", -1);
  CURL_FORMADD_INT(first, last, "op", 1);
  CURL_FORMADD_INT(first, last, "ct0", head.ct0);
  CURL_FORMADD_INT(first, last, "tp0", head.tp0);
  CURL_FORMADD_INT(first, last, "prj0", head.prj0);
  CURL_FORMADD_INT(first, last, "ptp0", head.ptp0);
  CURL_FORMADD_INT(first, last, "co2", head.co2);
  CURL_FORMADD_INT(first, last, "br2", head.br2);
  CURL_FORMADD_INT(first, last, "div2", head.div2);
  CURL_FORMADD_INT(first, last, "team2", head.team2);
  CURL_FORMADD_INT(first, last, "dept2", head.dept2);
}

// n numbers the modified rows from 1 without gaps, while position is the row's place in the list.
// With a group row at 0, an unchanged row at 1 and a modified one at 2, the first call gets n 1
// and position 2 and writes in_row_1 = 2.
void AddShopRowFields(curl_httppost** first, curl_httppost** last, int n, int position, CMyReportRecordBase* row) {
  CURL_FORMADD_INT_FMT(first, last, "in_row_%d", n, position);
  CURL_FORMADD_INT_FMT(first, last, "in_seq0_%d", n, position);
  CURL_FORMADD_INT_FMT(first, last, "in_listidx_%d", n, IntCell(row, kCellIdx));
  CURL_FORMADD_INT_FMT(first, last, "in_comidx_%d", n, IntCell(row, kCellComIdx));
  // Some field names differ from the cells they carry: in_code holds the shop address and
  // in_contents the representative.
  AddText(first, last, "in_code_%d", n, row->GetTextValue(kCellShopUrl));
  AddText(first, last, "in_category_%d", n, row->GetTextValue(kCellCategory));
  AddText(first, last, "in_listtitle_%d", n, row->GetTextValue(kCellTitle));
  AddText(first, last, "in_contents_%d", n, row->GetTextValue(kCellCeoName));
  AddText(first, last, "in_reg_date_%d", n, row->GetTextValue(kCellRegDate));
  CURL_FORMADD_INT_FMT(first, last, "in_valid_%d", n, row->GetCheckValue(kCellValid));
}

}  // namespace

ShopSaveScope::ShopSaveScope(CMyReportCtrl* report) : report_(report) {
  CXTPReportRecords* records = report ? report->GetRecords() : nullptr;
  bool hiddenModified = false;
  for (int i = 0; records && i < records->GetCount(); ++i) {
    CXTPReportRecord* record = records->GetAt(i);
    if (!record || record->IsVisible()) continue;
    hidden_.push_back(record);
    if (auto* row = dynamic_cast<CMyReportRecordBase*>(record); row && row->IsModified()) hiddenModified = true;
  }
  // The hidden rows can be judged after the whole pass, not during it. Emptying the vector here
  // also tells the destructor that there is nothing to undo.
  if (!hiddenModified) {
    hidden_.clear();
    return;
  }
  for (CXTPReportRecord* record : hidden_) record->SetVisible(TRUE);
  report_->Populate();
}

// In UploadShopRows this runs after the reply has been applied, because the return expression is
// evaluated before locals are destroyed. The positions in the reply therefore still match the
// listed rows.
ShopSaveScope::~ShopSaveScope() {
  if (hidden_.empty()) return;
  // The records are the list's own; none is removed while a save runs.
  for (CXTPReportRecord* record : hidden_) record->SetVisible(FALSE);
  report_->Populate();
}

int UploadShopRows(CMyReportCtrl* report, const login_info_s* login, const ShopUploadHead& head,
                   const std::string& url) {
  // Tested before the scope object exists, so a refused upload leaves the list's rows as they are.
  if (!report || url.empty() || !MayWrite(login)) return 0;
  // Rows the search hid are listed while the form is built and the reply
  // applied.
  const ShopSaveScope everyRow(report);
  curl_httppost* first = nullptr;
  curl_httppost* last = nullptr;
  AddShopUploadHead(&first, &last, login, head);
  int n = 0;
  // Positions as the list shows its rows, group rows counted, as the reply
  // addresses them.
  CXTPReportRows* rows = report->GetRows();
  for (int j = 0; rows && j < rows->GetCount(); ++j) {
    CXTPReportRow* row = rows->GetAt(j);
    auto* record = row ? dynamic_cast<CMyReportRecordBase*>(row->GetRecord()) : nullptr;
    // A row without a record of this base class, such as a group row, is skipped here but still
    // counted by j.
    if (!record || !record->IsModified()) continue;
    AddShopRowFields(&first, &last, ++n, j, record);
  }
  // The head fields are already in the form at this point, so it has to be freed although nothing
  // is sent.
  if (n == 0) {
    curl_formfree(first);
    return 0;
  }
  // Added after the loop because the count is known only then.
  CURL_FORMADD_INT(&first, &last, "in_cnt", n);
  char* reply = nullptr;
  size_t length = 0;
  int status = 0;
  GfxHttpPostDataUsingCurl9(url.c_str(), first, TRUE, &reply, &length, &status, nullptr, nullptr, 0, 0,
                            kShopSaveTimeoutMs, nullptr, nullptr, kSaveAgent);
  // Copied by its length, so the parser gets a NUL-terminated text and the buffer can be freed at
  // once. Without a reply the text is empty; the HTTP status is not looked at.
  const std::string text = reply ? std::string(reply, length) : std::string();
  std::free(reply);
  // Value cell 1; no text cell and no cell to clear.
  return GfxParseSaveResultXMLWithReport(report, text.c_str(), kCellIdx, -1, -1);
}

// Counts without asking for the login level. A cell that IntCell reads as 0, such as an empty
// index or one out of range, leaves its row out.
int CountRowsToDelete(CMyReportCtrl* report) {
  CXTPReportSelectedRows* selected = report ? report->GetSelectedRows() : nullptr;
  int count = 0;
  for (int i = 0; selected && i < selected->GetCount(); ++i) {
    CXTPReportRow* row = selected->GetAt(i);
    auto* record = row ? dynamic_cast<CMyReportRecordBase*>(row->GetRecord()) : nullptr;
    if (record && IntCell(record, kCellIdx) != 0) ++count;
  }
  return count;
}

int DeleteShopRows(CMyReportCtrl* report, const login_info_s* login, const std::string& url) {
  if (!report || url.empty() || !MayWrite(login)) return 0;
  // Both counters are filled for the call's sake and dropped; the caller gets the function's own
  // result.
  int deleted = 0, second = 0;
  // Key cell 1, no project cell.
  return GfxDeleteReportItemsFromServer(report, url.c_str(), login, kCellIdx, -1, 1, &deleted, &second);
}

}  // namespace orlesk
