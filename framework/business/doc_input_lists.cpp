// The document writing dialog's cost table and files lists: their rows, the
// per-list server calls, the cost arithmetic, file rows from dropped files,
// the four lists' columns from the settings database, and saving the
// document.
#include <sys/stat.h>
#include <tinyxml.h>

#ifndef CURL_DISABLE_DEPRECATION
#define CURL_DISABLE_DEPRECATION
#endif
#include <curl/curl.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "business_call.h"
#include "doc_input_dlg.h"
#include "doc_input_records.h"
#include "doc_records.h"
#include "../report/record_cells_local.h"
#include "platform/base/codepage.h"
#include "platform/base/oledatetime.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/window.h"
#include "report_setup.h"
#include "str_webapi.h"

namespace {

constexpr LPCTSTR kDateFormat = u"%Y-%m-%d";
constexpr LPCTSTR kMenuKey = u"doc.approval";
constexpr int kColumnWidth = 80;

// The document type whose quantities have one decimal and whose summary row
// shows the average.
constexpr uint32_t kAverageDocType = 13;

// The grey-keyed number cell of the lists ("%.0lf", no suffix, 0xE0E0E0).
CXTPReportRecordItem* Number(double value) {
  CMyReportRecordItemNumber* cell = report::NewIndexCell(0);
  cell->SetValue(value == value ? value : 0);
  return cell;
}
// The toolkit's own number cell.
CXTPReportRecordItem* Plain(double value) { return report::NewNumberCell(value == value ? value : 0); }
CXTPReportRecordItem* Text(LPCTSTR text) { return report::NewTextCell(text); }
// A date cell; a null or zero date gives an empty (invalid) date.
CXTPReportRecordItem* Date(const SYSTEMTIME* date) {
  const SYSTEMTIME zero{};
  return new CMyReportRecordItemDate(date && date->wYear ? date : &zero, kDateFormat);
}

// A 64-bit whole number attribute ("%lld"); missing or unreadable gives 0.
int64_t AttrWide(const TiXmlElement* e, const char* name) {
  const char* v = e ? e->Attribute(name) : nullptr;
  if (!v) return 0;
  errno = 0;
  char* end = nullptr;
  const long long n = std::strtoll(v, &end, 10);
  return end == v || errno == ERANGE ? 0 : static_cast<int64_t>(n);
}

std::u16string FileNameOf(const std::u16string& path) {
  const size_t cut = path.find_last_of(u"/\\");
  return cut == std::u16string::npos ? path : path.substr(cut + 1);
}

}  // namespace

// ---- rows

MY_IMPLEMENT_SERIAL_RECORD(CDocCostRptCtlRecord)
MY_IMPLEMENT_SERIAL_RECORD(CFilesRptCtlRecord)

CDocCostRptCtlRecord::CDocCostRptCtlRecord(int idx, const SYSTEMTIME* itemDate, LPCTSTR manufacturer,
                                           LPCTSTR itemTitle, LPCTSTR format, LPCTSTR material, double quantity,
                                           double unitCostOrg, double unitCost, double totalCost, double dcRate,
                                           int taxIncluded, double vat, int currencyType, LPCTSTR comment,
                                           BOOL modified) {
  AddItem(Text(u""));
  AddItem(Number(idx));
  AddItem(Date(itemDate));
  for (LPCTSTR text : {manufacturer, itemTitle, format, material}) AddItem(Text(text));
  AddItem(Number(quantity));
  for (double v : {unitCostOrg, unitCost, totalCost, dcRate}) AddItem(Plain(v));
  AddItem(new CMyReportRecordItemCheck(taxIncluded ? 1 : 0));
  AddItem(Plain(vat));
  AddItem(new CMyRecItemOptions(static_cast<DWORD>(currencyType)));
  AddItem(Text(comment));
  if (modified) SetModified(1, 0, 0);
}

CDocCostRptCtlRecord::~CDocCostRptCtlRecord() = default;

CFilesRptCtlRecord::CFilesRptCtlRecord(int idx, int company, LPCTSTR path, LPCTSTR fileName, LPCTSTR newFilePath,
                                       LPCTSTR newFileName, int userIdx, LPCTSTR userName, LPCTSTR fileType,
                                       int64_t fileSize, LPCTSTR description, LPCTSTR comment,
                                       const SYSTEMTIME* regDate, BOOL modified) {
  AddItem(Text(u""));
  AddItem(Number(idx));
  AddItem(Number(company));
  for (LPCTSTR text : {path, fileName, newFilePath, newFileName}) AddItem(Text(text));
  AddItem(Number(userIdx));
  AddItem(Text(userName));
  AddItem(Text(fileType));
  AddItem(Number(static_cast<double>(fileSize)));
  AddItem(Text(description));
  AddItem(Text(comment));
  AddItem(Date(regDate));
  if (modified) SetModified(1, 0, 0);
}

CFilesRptCtlRecord::~CFilesRptCtlRecord() = default;

// ---- the two lists' descriptions

namespace {

constexpr int kCostQuantityColumn = 7;

// The rows of `report` waiting to be saved.
int ModifiedRows(CXTPReportControl& report) {
  int count = 0;
  CXTPReportRows* rows = report.GetRows();
  for (int i = 0; rows && i < rows->GetCount(); ++i) {
    CXTPReportRow* row = rows->GetAt(i);
    auto* rec = row ? dynamic_cast<CMyReportRecordBase*>(row->GetRecord()) : nullptr;
    if (rec && rec->IsModified()) ++count;
  }
  return count;
}

}  // namespace

void CDocInputDlg::SetCostQuantityDecimals(CMyReportRecordBase* rec, bool oneDecimal) {
  if (!rec || rec->GetItemCount() <= kCostQuantityColumn) return;
  rec->SetItem(kCostQuantityColumn,
               new CMyReportRecordItemNumber(rec->GetNumberValue(kCostQuantityColumn), oneDecimal ? 1 : 0,
                                             oneDecimal ? u"%.1lf" : u"%.0lf", u"", 0xE0E0E0, 0));
}

namespace {

// The summary row; it tells the dialog when the list frees it.
class CostSummaryRow : public CDocCostRptCtlRecord {
 public:
  explicit CostSummaryRow(std::weak_ptr<CDocCostRptCtlRecord*> holder) : holder_(std::move(holder)) {}
  ~CostSummaryRow() override {
    if (auto held = holder_.lock())
      if (*held == this) *held = nullptr;
  }

 private:
  std::weak_ptr<CDocCostRptCtlRecord*> holder_;
};

}  // namespace

CDocCostRptCtlRecord* CDocInputDlg::AddCostSummaryRecord() {
  if (!m_wndCostRpt.GetSafeHwnd() || !m_pCostSum) return nullptr;
  if (*m_pCostSum) return *m_pCostSum;
  auto* row = new CostSummaryRow(m_pCostSum);
  *m_pCostSum = row;
  m_wndCostRpt.AddRecord(row);
  CalcCostSums(nullptr);
  WriteCostSummary();
  m_wndCostRpt.Populate();
  return row;
}

CDocCostRptCtlRecord* CDocInputDlg::NewCostRow() {
  auto* rec = new CDocCostRptCtlRecord();
  if (m_nDocTypeCode == kAverageDocType) SetCostQuantityDecimals(rec, true);
  return rec;
}

void CDocInputDlg::InitCostAndFilesLists() {
  m_pCostSum = std::make_shared<CDocCostRptCtlRecord*>(nullptr);
  using kv_business::AttrDate;
  using kv_business::AttrDouble;
  using kv_business::AttrInt;
  using kv_business::AttrText;
  using F = ReportRowField;

  ReportListDesc cost;
  cost.id = IDC_DOC_INPUT_COST_RPT;
  cost.nth = 2;
  cost.report = &m_wndCostRpt;
  cost.make = [this](const TiXmlElement* item) -> CMyReportRecordBase* {
    CDocCostRptCtlRecord* rec = NewCostRow();
    if (!item) return rec;
    delete rec;
    const SYSTEMTIME day = AttrDate(item, "item-date");
    rec = new CDocCostRptCtlRecord(
        AttrInt(item, "idx"), &day, AttrText(item, "manufacturer").c_str(), AttrText(item, "item-title").c_str(),
        AttrText(item, "format").c_str(), AttrText(item, "material").c_str(), AttrDouble(item, "quantity"),
        AttrDouble(item, "unit-cost-org"), AttrDouble(item, "unit-cost"), AttrDouble(item, "total-cost"),
        AttrDouble(item, "dc-rate"), AttrInt(item, "tax-included"), AttrDouble(item, "vat"),
        AttrInt(item, "currency-type"), AttrText(item, "comment").c_str(), FALSE);
    if (m_nDocTypeCode == kAverageDocType) SetCostQuantityDecimals(rec, true);
    return rec;
  };
  cost.dummyMask = 1;
  cost.rootMask = 1;
  cost.menuPos = 3;
  cost.widthSlot = 3;
  cost.dateColumns = {2};
  cost.comboColumns = {14};
  cost.checkColumns = {12};
  for (int c = 1; c <= 15; ++c)
    if (c != 14) cost.handledEdits.set(static_cast<size_t>(c));
  cost.loadScript = u"erp/doc_cost_list";
  // Cost rows belong to the document: they are saved by the document's own
  // script and deleted through the document delete address.
  cost.saveScript = u"erp/doc_cost_up";
  cost.deleteScript = u"api/groupware/edm-update.aspx";
  cost.rowFields = {{"idx", F::kNumber, 1},           {"item_date", F::kDate, 2},
                    {"manufacturer", F::kText, 3},    {"item_title", F::kText, 4},
                    {"format", F::kText, 5},          {"material", F::kText, 6},
                    {"quantity", F::kNumber, 7},      {"unit_cost_org", F::kDouble, 8},
                    {"unit_cost", F::kDouble, 9},     {"total_cost", F::kDouble, 10},
                    {"dc_rate", F::kDouble, 11},      {"tax_included", F::kCheck, 12},
                    {"vat", F::kDouble, 13},          {"currency_type", F::kOption, 14},
                    {"comment", F::kText, 15}};
  cost.added = &m_pAddedDocCostRptCtlRec;
  AddReportList(std::move(cost));

  ReportListDesc files;
  files.id = IDC_DOC_INPUT_FILES_RPT;
  files.nth = 3;
  files.report = &m_wndFilesRpt;
  files.make = [](const TiXmlElement* item) -> CMyReportRecordBase* {
    if (!item) return new CFilesRptCtlRecord();
    const SYSTEMTIME day = AttrDate(item, "reg-date");
    return new CFilesRptCtlRecord(AttrInt(item, "idx"), AttrInt(item, "co"), AttrText(item, "path").c_str(),
                                  AttrText(item, "file-name").c_str(), AttrText(item, "new-file-path").c_str(),
                                  AttrText(item, "new-file").c_str(), AttrInt(item, "uidx"),
                                  AttrText(item, "user-name").c_str(), AttrText(item, "file-type").c_str(),
                                  AttrWide(item, "file-size"), AttrText(item, "description").c_str(),
                                  AttrText(item, "comment").c_str(), &day, FALSE);
  };
  files.dummyMask = 2;
  files.rootMask = 2;
  files.menuPos = 4;
  files.widthSlot = 4;
  files.dateColumns = {13};
  for (int c = 1; c <= 13; ++c) files.handledEdits.set(static_cast<size_t>(c));
  files.loadScript = u"erp/doc_files_list";
  files.saveScript = u"erp/doc_files_up";
  files.deleteScript = u"api/groupware/edm-update.aspx";
  files.rowFields = {{"idx", F::kNumber, 1},          {"co", F::kNumber, 2},
                     {"path", F::kText, 3},           {"file_name", F::kText, 4},
                     {"new_file_path", F::kText, 5},  {"new_file", F::kText, 6},
                     {"uidx", F::kNumber, 7},         {"uname", F::kText, 8},
                     {"file_type", F::kText, 9},      {"file_size", F::kWide, 10},
                     {"description", F::kText, 11},   {"comment", F::kText, 12},
                     {"reg_date", F::kDate, 13}};
  files.added = &m_pAddedFilesRptCtlRec;
  AddReportList(std::move(files));
}

// ---- list set-up

int CDocInputDlg::InitListReport(CMyReportCtrl& report, UINT id, CWnd* parent, int list,
                                 const char* clipboardFormat) {
  const int company = m_pLoginInfo ? static_cast<int>(m_pLoginInfo->com_idx) : 0;
  if (!GfxInitReportCtrlByDb2(&report, m_pSettingsDb, company, kMenuKey, list, nullptr, nullptr, 0, 0, 208, 154,
                              parent, id, WS_TABSTOP | WS_BORDER, 0, 1, 1, 0, 0, 0, -1, -1, 0, m_nLanguageId,
                              kColumnWidth, 1, 1))
    return 0;
  // Only a list the settings gave columns takes part in drag and drop.
  if (report.GetColumns()->GetCount() > 1 && clipboardFormat)
    report.EnableDragDrop(platform::Utf8ToWide(clipboardFormat).c_str(), xtpReportAllowDrag | xtpReportAllowDrop);
  return 1;
}

void CDocInputDlg::AddEmptyCostRows(int count) {
  if (!m_wndCostRpt.GetSafeHwnd() || count < 1) return;
  CXTPReportRecord* last = nullptr;
  for (int i = 0; i < count; ++i) last = m_wndCostRpt.AddRecord(NewCostRow());
  m_pAddedDocCostRptCtlRec = last;
  m_wndCostRpt.Populate();
}

// ---- cost arithmetic

void CDocInputDlg::CalcCostSums(CString* text) {
  // The summary row is not a cost line: its total and title are left out.
  CDocCostRptCtlRecord* sum = GetCostSummaryRecord();
  CString title;
  double shown = 0;
  if (sum) {
    title = sum->GetTextValue(4);
    shown = sum->GetNumberValue(10);
    sum->SetTextValue(4, u"");
    sum->SetNumberValue(10, 0.0);
  }
  m_fCostTotal = m_fVatTotal = m_fCostAverage = 0;
  GfxCalcCostSum(&m_wndCostRpt, text, &m_fCostTotal, &m_fVatTotal, &m_fCostAverage);
  if (sum) {
    sum->SetTextValue(4, title);
    sum->SetNumberValue(10, shown);
  }
}

void CDocInputDlg::WriteCostSummary() {
  CDocCostRptCtlRecord* sum = GetCostSummaryRecord();
  if (!sum) return;
  if (m_nDocTypeCode == kAverageDocType) {
    sum->SetTextValue(4, LookupText(u"average", u"Average", nullptr));
    sum->SetNumberValue(10, m_fCostAverage);
  } else {
    sum->SetTextValue(4, LookupText(u"sum", u"The sum", nullptr));
    sum->SetNumberValue(10, m_fCostTotal);
  }
  sum->SetNumberValue(13, m_fVatTotal);
}

void CDocInputDlg::ApplyReportRecordChanged(CXTPReportRow*, CMyReportRecordBase* rec, int column) {
  if (!rec) return;
  m_bListChanged = 1;
  const int taxIncluded = rec->GetCheckValue(12);
  bool recompute = false;
  switch (column) {
    case 8:  // base unit cost: also the unit cost while that is not set
      if (rec->GetNumberValue(9) <= 0) {
        rec->SetNumberValue(9, rec->GetNumberValue(8));
        recompute = true;
      }
      break;
    case 9:
      if (rec->GetNumberValue(8) <= 0) rec->SetNumberValue(8, rec->GetNumberValue(9));
      recompute = true;
      break;
    case 7:
    case 10:
    case 12:
      recompute = true;
      break;
    default:
      break;
  }
  if (recompute) {
    const double base = rec->GetNumberValue(8), unit = rec->GetNumberValue(9);
    double total = rec->GetNumberValue(10);
    if (column != 10) {
      total = rec->GetNumberValue(7) * unit;
      if (!(total == total) || total > 1e300 || total < -1e300) total = 0;
      rec->SetNumberValue(10, total);
    }
    rec->SetNumberValue(13, taxIncluded ? 0.0 : total * 0.1);
    rec->SetNumberValue(11, base > 0 ? (base - unit) / base * 100.0 : 0.0);
    CalcCostSums(nullptr);
    WriteCostSummary();
  }
  if (m_pAddedDocCostRptCtlRec && rec != m_pAddedDocCostRptCtlRec) {
    m_wndCostRpt.RedrawControl();
  } else {
    m_pAddedDocCostRptCtlRec = m_wndCostRpt.AddRecord(NewCostRow());
    m_wndCostRpt.Populate();
  }
}

void CDocInputDlg::OnCostReportCheckItem(NMHDR* hdr, LRESULT*) {
  auto* nm = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(hdr);
  if (!nm || !nm->pRow || !nm->pColumn) return;
  ApplyReportRecordChanged(nm->pRow, dynamic_cast<CMyReportRecordBase*>(nm->pRow->GetRecord()),
                           nm->pColumn->GetItemIndex());
}

void CDocInputDlg::OnCostReportRequestEdit(NMHDR* hdr, LRESULT*) {
  auto* nm = reinterpret_cast<XTP_NM_REPORTREQUESTEDIT*>(hdr);
  if (!nm || !nm->pColumn || nm->pColumn->GetItemIndex() != 10) return;
  switch (m_nDocTypeCode) {
    case 2: case 5: case 6: case 7: case 8: case 10: case 12: case 13: case 14: case 15:
      nm->bCancel = FALSE;
      break;
    default:
      nm->bCancel = TRUE;
      break;
  }
}

int CDocInputDlg::FillCostDetailsToReport(LPCTSTR costText, double* total, double* vat) {
  int lines = 0;
  double sum = 0, tax = 0, average = 0;
  GfxFillCostDetailsToReport(&m_wndCostRpt, costText, &lines, &sum, &tax, &average);
  m_fCostTotal = sum;
  m_fVatTotal = tax;
  m_fCostAverage = average;
  WriteCostSummary();
  if (m_wndCostRpt.GetSafeHwnd()) m_wndCostRpt.Populate();
  if (total) *total = sum;
  if (vat) *vat = tax;
  return lines;
}

// ---- files and the user lists

int CDocInputDlg::AddFileRows(const std::vector<std::u16string>& paths) {
  const int company = m_pLoginInfo ? static_cast<int>(m_pLoginInfo->com_idx) : 0;
  const int user = m_pLoginInfo ? static_cast<int>(m_pLoginInfo->user_idx) : 0;
  const std::u16string userName = m_pLoginInfo ? LOGIN_INFO_GET_W(*m_pLoginInfo, user_name) : std::u16string();
  int added = 0;
  for (const std::u16string& path : paths) {
    if (path.empty()) continue;
    struct stat st {};
    if (::stat(platform::WideToUtf8(path).c_str(), &st) != 0 || st.st_size <= 0) continue;
    std::tm local{};
    const time_t modified = st.st_mtime;
    localtime_r(&modified, &local);
    SYSTEMTIME date{};
    date.wYear = static_cast<WORD>(local.tm_year + 1900);
    date.wMonth = static_cast<WORD>(local.tm_mon + 1);
    date.wDay = static_cast<WORD>(local.tm_mday);
    date.wDayOfWeek = static_cast<WORD>(local.tm_wday);
    date.wHour = static_cast<WORD>(local.tm_hour);
    date.wMinute = static_cast<WORD>(local.tm_min);
    date.wSecond = static_cast<WORD>(local.tm_sec);
    m_wndFilesRpt.AddRecord(new CFilesRptCtlRecord(0, company, path.c_str(), FileNameOf(path).c_str(), u"", u"",
                                                   user, userName.c_str(), u"", static_cast<int64_t>(st.st_size),
                                                   u"", u"", &date, TRUE));
    ++added;
  }
  if (added > 0) m_bListChanged = 1;
  if (m_wndFilesRpt.GetSafeHwnd()) m_wndFilesRpt.Populate();
  return added;
}

void CDocInputDlg::OnDropFiles(HDROP drop) {
  std::vector<std::u16string> paths;
  const UINT n = ::DragQueryFile(drop, 0xFFFFFFFFu, nullptr, 0);
  for (UINT i = 0; i < n; ++i) {
    // The whole path, however long: a cut path would name another file.
    const UINT length = ::DragQueryFile(drop, i, nullptr, 0);
    std::u16string path(length + 1, u'\0');
    ::DragQueryFile(drop, i, path.data(), length + 1);
    path.resize(length);
    paths.push_back(std::move(path));
  }
  ::DragFinish(drop);
  AddFileRows(paths);
}

void CDocInputDlg::OnDocFilesReportButtonClick(NMHDR* hdr, LRESULT*) {
  auto* nm = reinterpret_cast<XTP_NM_REPORTITEMCONTROL*>(hdr);
  if (!nm || !nm->pRow || !nm->pColumn || nm->pColumn->GetItemIndex() != 4) return;
  auto* rec = dynamic_cast<CMyReportRecordBase*>(nm->pRow->GetRecord());
  if (!rec || rec->GetNumberValue(1) < 1) return;
  const int id = nm->pItemControl ? nm->pItemControl->GetIconIndex(0) : 0;
  const CString text = id ? LookupText(u"delete", u"Delete", nullptr) : LookupText(u"example", u"Example", nullptr);
  ::MessageBox(m_hWnd, text, MSGBOX_CAPTION_INFORMATION, MB_OK | MB_ICONINFORMATION);
}

void CDocInputDlg::OnUserListReportDrop(UINT id, NMHDR*, LRESULT*) {
  CMyReportCtrl* report = id == IDC_DOC_INPUT_APPROVER_RPT   ? &m_wndApproverRpt
                          : id == IDC_DOC_INPUT_REFERER_RPT ? &m_wndRefererRpt
                                                             : nullptr;
  if (!report || !report->GetSafeHwnd()) return;
  CXTPReportRows* rows = report->GetRows();
  for (int i = 0; i < rows->GetCount(); ++i) {
    CXTPReportRow* row = rows->GetAt(i);
    auto* rec = row ? dynamic_cast<CMyReportRecordBase*>(row->GetRecord()) : nullptr;
    if (!rec || rec->GetNumberValue(3) == i + 1) continue;
    rec->SetNumberValue(3, i + 1);
    report->SetRecordModified(0, row, rec, TRUE, -1, 0);
    m_bListChanged = 1;  // the route texts follow the new order
  }
  report->RedrawControl();
}

BOOL CDocInputDlg::OnListNotified(UINT id, NMHDR* hdr, LRESULT* result) {
  if (!hdr) return FALSE;
  if (id == IDC_DOC_INPUT_COST_RPT) {
    if (hdr->code == XTP_NM_REPORT_VALUECHANGED || hdr->code == XTP_NM_REPORT_CHECKED) {
      OnCostReportCheckItem(hdr, result);
      return TRUE;
    }
    if (hdr->code == XTP_NM_REPORT_REQUESTEDIT) {
      OnCostReportRequestEdit(hdr, result);
      return TRUE;
    }
  } else if (id == IDC_DOC_INPUT_FILES_RPT && hdr->code == XTP_NM_REPORT_ITEMBUTTONCLICK) {
    OnDocFilesReportButtonClick(hdr, result);
    return TRUE;
  } else if ((id == IDC_DOC_INPUT_APPROVER_RPT || id == IDC_DOC_INPUT_REFERER_RPT) &&
             hdr->code == XTP_NM_REPORT_RECORDS_DROPPED) {
    OnUserListReportDrop(id, hdr, result);
    return TRUE;
  }
  return FALSE;
}

// ---- saving the document

namespace {

constexpr int32_t kMaxPreserveDays = 36500;  // a hundred years

// `date` plus `days` whole days (an invalid date gives the current local date plus the days).
SYSTEMTIME AddDays(const SYSTEMTIME& date, int32_t days) {
  COleDateTime start(date);
  if (start.GetStatus() != COleDateTime::valid) {
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    start = COleDateTime(now);
  }
  const COleDateTime end = start + COleDateTimeSpan(days, 0, 0, 0);
  SYSTEMTIME out{};
  if (!end.GetAsSystemTime(out)) out = date;
  return out;
}

}  // namespace

int CDocInputDlg::SaveDocData(CString* msg, BYTE, BYTE, BYTE, BYTE review) {
  CString text;
  // 1. The document type: the combo's choice, else the document's own type.
  uint32_t docType = m_nDocTypeCode;
  // The form index goes as "dtx": the combo's, else the dialog's or the opened document's.
  uint32_t formIdx = m_nCurDocTypeIdx ? m_nCurDocTypeIdx : m_loaded.type_idx;
  if (m_pDocTypeCombo) {
    const int sel = m_pDocTypeCombo->GetCurSel();
    if (sel >= 0) docType = formIdx = static_cast<uint32_t>(m_pDocTypeCombo->GetItemData(sel));
  }
  // A document made from a type code alone has no form index.
  if (formIdx == 0) formIdx = docType;
  if (docType == 0) {
    if (msg) *msg = LookupText(u"document.type.error", u"Please select the type of document", u"문서 형태를 선택해 주세요");
    return 0;
  }
  // 2. Something to save.
  if (!m_bGridChanged && !m_bListChanged) {
    if (msg) *msg = LookupText(u"no.changes", u"No changes", nullptr);
    return 0;
  }
  if (msg) msg->Empty();
  // 3. The user's word; No keeps everything as it is.
  const CString question =
      review ? LookupText(u"review.request", u"After the review, you should request a re-payment?",
                          u"리뷰 요청사항을 확인(승인)할까요?")
             : LookupText(u"save.confirm", u"Do you want to save the changes?", u"변경 사항을 저장할까요?");
  if (::MessageBox(m_hWnd, question, MSGBOX_CAPTION_QUESTION, MB_YESNO | MB_ICONQUESTION) != IDYES) return -1;

  // 4. The document's values: cost totals and text, the route, the preservation.
  m_bSaveRequested = TRUE;
  m_fVatTotal = m_fCostTotal = 0;
  CalcCostSums(&m_strCostText);
  WriteCostSummary();
  int firstIdx = 0;
  CString firstName, approverIds, approverNames, approverTypes, refererIds, refererNames;
  const int approvers = GetApproveRouteString(&m_wndApproverRpt, &firstIdx, &firstName, &approverIds,
                                              &approverNames, &approverTypes);
  GetApproveRouteString(&m_wndRefererRpt, nullptr, nullptr, &refererIds, &refererNames, nullptr);
  if (m_doc.preserve_days < 0) m_doc.preserve_days = 0;
  if (m_doc.preserve_days > kMaxPreserveDays) m_doc.preserve_days = kMaxPreserveDays;
  m_doc.preserve_end_date = AddDays(m_doc.start_date, m_doc.preserve_days);
  SyncDocValuesToGrid();  // the grid shows what is sent and keeps it past the reset

  // 5. The document to the server, then the list rows that changed.
  edm_doc_save_s doc{};
  doc.idx = static_cast<int>(m_nSavedDocIdx ? m_nSavedDocIdx : static_cast<uint32_t>(m_loaded.idx));
  doc.dtx = static_cast<int>(formIdx);
  doc.tp = m_nDocTypeCode;
  doc.sub = m_doc.leave_type;
  doc.importance = m_doc.importance;
  doc.options = m_doc.half_day;
  doc.tit = m_doc.title.GetString();
  doc.cts = m_doc.contents.GetString();
  doc.cts2 = m_strCostText.GetString();
  doc.msg = m_doc.comment.GetString();
  doc.money_type = 7;
  doc.pay_type = m_doc.pay_method;
  doc.cost_add = m_pCurDocForm ? m_pCurDocForm->cost_add : 1;
  doc.cost = m_fCostTotal;
  doc.cost_unit = 7;
  doc.tax = m_fVatTotal;
  doc.value_old = m_grid.old_value;
  doc.value_use = m_doc.value_use;
  doc.value_max = m_doc.amount;
  doc.base_date = m_doc.base_date;
  doc.start_date = m_doc.start_date;
  doc.end_date = m_doc.end_date;
  doc.preserve_days = m_doc.preserve_days;
  doc.preserve_year = m_doc.preserve_year;
  doc.next_approver_idx = firstIdx;
  doc.next_approver = firstName.GetString();
  doc.attend_ids = doc.attend_users = u"";
  doc.approve_state = m_loaded.approve_state;
  doc.review_state = m_loaded.review_state;
  doc.approver_cnt = static_cast<BYTE>(approvers > 255 ? 255 : approvers);
  doc.approver_ids = approverIds.GetString();
  doc.approver_names = approverNames.GetString();
  doc.approve_states = approverTypes.GetString();
  doc.referer_ids = refererIds.GetString();
  doc.referer_names = refererNames.GetString();
  doc.destination = m_doc.destination.GetString();
  // What the grid holds of the writer's substitute, the leave flags, the client and its bank account.
  doc.free_flag = m_grid.free_flag;
  doc.req_type = m_grid.bonus_request;
  doc.substituter_idx = static_cast<int>(m_grid.substituter_idx);
  doc.client_idx = static_cast<int>(m_grid.client_idx);
  doc.client_com_ceo = m_grid.client_ceo.GetString();
  doc.client_biz_num = m_grid.client_biz_num.GetString();
  doc.client_postcode = m_grid.client_postcode.GetString();
  // The detail reply's "client_name" is the contact; the company goes as the second name.
  doc.client_name = m_grid.client_name.GetString();
  doc.client_name2 = m_grid.client_company.GetString();
  doc.client_tel = m_grid.client_tel.GetString();
  doc.client_hphone = m_grid.client_mobile.GetString();
  doc.client_email = m_grid.client_email.GetString();
  doc.client_fax = m_grid.client_fax.GetString();
  doc.client_url = m_grid.client_homepage.GetString();
  doc.client_address = m_grid.client_address.GetString();
  doc.client_bank = m_grid.bank_name.GetString();
  doc.client_bank_acc_num = m_grid.bank_acc_num.GetString();
  doc.client_bank_owner = m_grid.bank_owner.GetString();

  uint32_t saved = 0;
  bool rowsFailed = false;
  if (m_pRunSetting && m_pLoginInfo) {
    curl_global_init(CURL_GLOBAL_ALL);
    if (CURL* curl = curl_easy_init()) {
      char url[2048] = {};
      StrMakeScriptApiUrl(url, m_pRunSetting->web_api_url ? m_pRunSetting->web_api_url : u"", u"erp/docs_up",
                          m_pRunSetting->server_script_type, nullptr, nullptr, nullptr);
      int added = 0, updated = 0, error = -1;
      saved = GfxSaveEDMDocData(curl, url, m_pRunSetting, 0, nullptr, m_pLoginInfo, 1, &doc, &added, &updated,
                                &error);
      if (saved) {
        // The rows belong to the saved document: its index goes as the rows' category.
        // A list with waiting rows that saved none keeps them for another try.
        if (ModifiedRows(m_wndCostRpt) > 0 &&
            !Save_DocCostRptCtl_List(curl, static_cast<int>(saved), static_cast<int>(docType), -1, -1))
          rowsFailed = true;
        if (ModifiedRows(m_wndFilesRpt) > 0 &&
            !Save_FilesRptCtl_List(curl, static_cast<int>(saved), static_cast<int>(docType), -1, -1))
          rowsFailed = true;
      }
      curl_easy_cleanup(curl);
    }
    curl_global_cleanup();
  }
  // The document stored: another try updates it.
  if (saved) m_nSavedDocIdx = saved;
  if (!saved || rowsFailed) {
    // The values stay in the dialog for another try.
    if (rowsFailed) m_bListChanged = 1;
    if (msg) *msg = LookupText(u"try.again", u"It could not be saved. Please try again", nullptr);
    return 0;
  }
  m_bGridChanged = m_bListChanged = 0;
  ResetDocDataGrid();
  return 1;
}

void CDocInputDlg::OnDataInsertButton() {
  CString msg;
  const int result = SaveDocData(&msg, 0, 0, 0, m_bReview ? 1 : 0);
  if (result == 1) {
    if (m_pfnWorkEnded) m_pfnWorkEnded(m_pNotiOwner, m_nNotiValue, 1, 0, u"SAVED", nullptr, nullptr, nullptr);
    ShowWindow(SW_HIDE);
  } else if (result == 0) {
    if (msg.IsEmpty()) msg = LookupText(u"try.again", u"It could not be saved. Please try again", nullptr);
    ::MessageBox(m_hWnd, msg, MSGBOX_CAPTION_ERROR, MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
  }
}

void CDocInputDlg::OnDataInsertTempButton() {
  CString msg;
  const int result = SaveDocData(&msg, 0, 0, 0, 0);
  if (result == 1) {
    CXTPResizeDialog::EndDialog(IDOK);
  } else if (result == 0 && !msg.IsEmpty()) {
    ::MessageBox(m_hWnd, msg, MSGBOX_CAPTION_ERROR, MB_OK | MB_ICONERROR);
  }
}
