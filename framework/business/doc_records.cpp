// The rows of the document lists and of a document's cost table.
#include "doc_records.h"

#include "../report/record_cells_local.h"
#include "doc_numbers.h"
#include "platform/base/systime.h"
#include "platform/ui/gdi.h"

namespace {

constexpr LPCTSTR kDateFormat = u"%Y-%m-%d";
constexpr DWORD kKeyColour = 0xE0E0E0;
constexpr COLORREF kGrey = 0x808080;

using doc::Finite;
using report::NewNumberCell;
using report::NewTextCell;

CXTPReportRecordItem* Plain() { return new CXTPReportRecordItem(); }

// The grey-keyed whole number of the cost and document columns ("%.0lf", 0xE0E0E0).
CXTPReportRecordItem* Amount(double value) {
  CMyReportRecordItemNumber* cell = report::NewIndexCell(0);
  cell->SetValue(Finite(value));
  return cell;
}

CXTPReportRecordItem* WithButton(CXTPReportRecordItem* cell, LPCTSTR caption, int id, int width) {
  // Right-aligned push buttons of the cell's height, as every row of the lists has them.
  report::AddRowButton(cell, caption, id, width, 0, DT_RIGHT, 1);
  return cell;
}

// Year, month and day at midnight; today's local date without a year.
SYSTEMTIME DayOf(const SYSTEMTIME* date) {
  SYSTEMTIME day{};
  if (date && date->wYear != 0) {
    day = *date;
  } else {
    GetLocalTime(&day);
  }
  day.wHour = day.wMinute = day.wSecond = day.wMilliseconds = 0;
  return day;
}

}  // namespace

// ---- CDocCostRecord ----------------------------------------------------------------

CDocCostRecord::CDocCostRecord(UINT index, LPCTSTR company, LPCTSTR title, LPCTSTR subTitle, LPCTSTR material,
                               LPCTSTR comment, double count, int /*unused*/, double unitCostOrg,
                               double /*unusedCost*/, double unitCost, int taxFlag, int moneyType,
                               const SYSTEMTIME* date) {
  count = Finite(count);
  unitCostOrg = Finite(unitCostOrg);
  unitCost = Finite(unitCost);
  const double total = count > 0 && unitCost > 0 ? Finite(count * unitCost) : 0;
  const double rate = unitCostOrg > 0 ? Finite((unitCostOrg - unitCost) / unitCostOrg * 100.0) : 0;
  const bool checkable = taxFlag == 0 || taxFlag == 1;
  const double tax = checkable ? 0 : Finite((total < 0 ? 0 : total) * 0.1);
  const SYSTEMTIME day = DayOf(date);

  AddItem(NewTextCell(u""));
  AddItem(NewNumberCell(index));
  AddItem(new CMyReportRecordItemDate(&day, kDateFormat));
  for (LPCTSTR text : {company, title, subTitle, material}) AddItem(NewTextCell(text));
  AddItem(count < 0 ? Plain() : NewNumberCell(count));
  AddItem(unitCostOrg < 0 ? Plain() : Amount(unitCostOrg));
  AddItem(unitCost < 0 ? Plain() : Amount(unitCost));
  AddItem(Amount(total));
  AddItem(new CMyReportRecordItemNumber(rate, 1, u"%.1f", u"%", kKeyColour, 0));
  AddItem(checkable ? static_cast<CXTPReportRecordItem*>(new CMyReportRecordItemCheck(taxFlag)) : Plain());
  AddItem(Amount(tax));
  AddItem(moneyType < 0 ? Plain() : new CMyRecItemOptions(static_cast<DWORD>(moneyType)));
  AddItem(NewTextCell(comment));
}

CDocCostRecord::~CDocCostRecord() = default;

CString CDocCostRecord::GetItemMark() { return GetTextValue(0); }
void CDocCostRecord::SetItemMark(LPCTSTR mark) { SetTextValue(0, mark); }
UINT CDocCostRecord::GetDocCostIdx() { return GetDWordValue(1); }
int CDocCostRecord::GetDate(SYSTEMTIME& out) { return GetDateValue(2, out, nullptr, u'-'); }
void CDocCostRecord::SetItemDate(const SYSTEMTIME& date) { SetDateValue(2, date); }
CString CDocCostRecord::GetItemCompany() { return GetTextValue(3); }
void CDocCostRecord::SetItemCompany(LPCTSTR text) { SetTextValue(3, text); }
CString CDocCostRecord::GetItemTitle() { return GetTextValue(4); }
void CDocCostRecord::SetItemTitle(LPCTSTR text) { SetTextValue(4, text); }
CString CDocCostRecord::GetSubTitle() { return GetTextValue(5); }
void CDocCostRecord::SetSubTitle(LPCTSTR text) { SetTextValue(5, text); }
CString CDocCostRecord::GetMaterial() { return GetTextValue(6); }
void CDocCostRecord::SetMaterial(LPCTSTR text) { SetTextValue(6, text); }
double CDocCostRecord::GetItemCount() { return GetNumberValue(7); }
void CDocCostRecord::SetItemCount(double count) { SetNumberValue(7, Finite(count)); }
void CDocCostRecord::SetItemCountTextFormat(LPCTSTR format) { SetNumberFormat(7, format); }
double CDocCostRecord::GetUnitCostOrg() { return GetNumberValue(8); }
void CDocCostRecord::SetUnitCostOrg(double cost) { SetNumberValue(8, Finite(cost)); }
double CDocCostRecord::GetUnitCost() { return GetNumberValue(9); }
void CDocCostRecord::SetUnitCost(double cost) { SetNumberValue(9, Finite(cost)); }
double CDocCostRecord::GetTotalCost() { return GetNumberValue(10); }
void CDocCostRecord::SetTotalCost(double cost) { SetNumberValue(10, Finite(cost)); }
double CDocCostRecord::GetDCRate() { return GetNumberValue(11); }
void CDocCostRecord::SetDCRate(double rate) { SetNumberValue(11, Finite(rate)); }
int CDocCostRecord::IsTaxIncluded() { return GetCheckValue(12); }
void CDocCostRecord::SetTaxIncluded(int included) { SetCheckValue(12, included ? 1 : 0); }
double CDocCostRecord::GetTotalTax() { return GetNumberValue(13); }
void CDocCostRecord::SetTotalTax(double tax) { SetNumberValue(13, Finite(tax)); }
int CDocCostRecord::GetMoneyType() { return static_cast<int>(GetOptionsValue(14)); }
void CDocCostRecord::SetMoneyType(int type) { SetOptionsValue(14, static_cast<DWORD>(type)); }
CString CDocCostRecord::GetMoneyTypeText(CXTPReportColumns* columns) { return GetOptionsText(14, columns); }
CString CDocCostRecord::GetItemComment() { return GetTextValue(15); }
void CDocCostRecord::SetItemComment(LPCTSTR text) { SetTextValue(15, text); }

double CDocCostRecord::CalcTotalCost() { return Finite(GetNumberValue(7) * GetNumberValue(9)); }
double CDocCostRecord::CalcTotalTax() { return Finite(GetNumberValue(10) * 0.1); }

// ---- CDocRecord --------------------------------------------------------------------

CDocRecord::CDocRecord(int docIdx, LPCTSTR code, int docTypeIdx, int docType, LPCTSTR title, int reporterIdx,
                       LPCTSTR reporterName, const SYSTEMTIME* baseDate, const SYSTEMTIME* startDate,
                       const SYSTEMTIME* endDate, int approveState, int reviewState, LPCTSTR approverIds,
                       LPCTSTR approverNames, LPCTSTR lastApprover, LPCTSTR nextApprover, int approvedCount,
                       int sentState, int agreeState, int finished, BOOL isWriter, int fileCount, UINT64 costTotal,
                       BYTE costUnit, BYTE receiptStatus, int attachButton, int printButton, int titleButtons)
    : m_nCostUnit(costUnit) {
  AddItem(NewTextCell(u""));
  AddItem(NewNumberCell(docIdx));
  CXTPReportRecordItem* icon = AddItem(new CXTPReportRecordItem());
  icon->SetIconIndex(0);
  AddItem(NewTextCell(code));
  AddItem(NewNumberCell(docTypeIdx));
  AddItem(docType < 1 ? Plain() : new CMyRecItemOptions(static_cast<DWORD>(docType)));

  CXTPReportRecordItem* titleCell = AddItem(NewTextCell(title));
  if (titleButtons != 0) {
    WithButton(titleCell, u"수정", 0, 30);
    if (!isWriter) WithButton(titleCell, u"승인", 1, 30);
    WithButton(titleCell, u"인쇄", 2, 30);
    WithButton(titleCell, u"PDF", 3, 30);
    WithButton(titleCell, u"메일", 4, 30);
  }

  AddItem(NewNumberCell(reporterIdx));
  AddItem(NewTextCell(reporterName));
  AddItem(new CMyReportRecordItemDate(baseDate, kDateFormat));
  AddItem(new CMyReportRecordItemDate(startDate, kDateFormat));
  AddItem(new CMyReportRecordItemDate(endDate, kDateFormat));

  if (costTotal != 0) {
    CXTPReportRecordItem* cost = AddItem(new CMyReportRecordItemUInt64(costTotal));
    if (receiptStatus != 0) WithButton(cost, u"영수증", 1, 40);
  } else {
    AddItem(Plain());
  }

  AddItem(new CMyRecItemOptions(static_cast<DWORD>(sentState)));
  CXTPReportRecordItem* approve = AddItem(new CMyRecItemOptions(static_cast<DWORD>(approveState)));
  if (approveState == 3) approve->SetTextColor(0xFF00FF);
  if (approveState == 4) approve->SetTextColor(0x0000FF);
  AddItem(new CMyRecItemOptions(static_cast<DWORD>(reviewState)));

  for (LPCTSTR text : {approverIds, approverNames, lastApprover, nextApprover}) AddItem(NewTextCell(text));
  AddItem(NewNumberCell(approvedCount));
  AddItem(agreeState < 0 ? Plain() : Amount(agreeState));
  AddItem(finished < 0 ? Plain() : new CMyReportRecordItemCheck(finished));
  if (fileCount < 0) {
    AddItem(Plain());
  } else {
    WithButton(AddItem(Amount(fileCount)), u"보기", 1, 30);
  }
  CXTPReportRecordItem* print = AddItem(Plain());
  if (printButton >= 0) WithButton(print, u"인쇄", 2, 30);
  CXTPReportRecordItem* receipt = AddItem(new CMyRecItemOptions(receiptStatus));
  if (attachButton >= 0) WithButton(receipt, u"첨부지", 4, 40);
}

CDocRecord::~CDocRecord() = default;

void CDocRecord::GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* args, XTP_REPORTRECORDITEM_METRICS* metrics) {
  if (!metrics) return;
  // A cell's own text colour (the approve state's) stays over the row's.
  const bool ownColour = args && args->pItem && args->pItem->GetTextColor() != XTP_REPORT_COLOR_DEFAULT;
  auto colour = [&](COLORREF c) {
    if (!ownColour) metrics->clrForeground = c;
  };
  if (GetSentStatus() == 1) {
    colour(kGrey);
    return;
  }
  switch (GetStatus()) {
    case 3: metrics->fontStyle |= 1; break;
    case 4:
      metrics->fontStyle |= 2;
      colour(kGrey);
      break;
    case 5: colour(0xFF0000); break;
    default: break;
  }
}

int CDocRecord::GetDocIdx() { return report::TruncToInt(GetNumberValue(1)); }
CString CDocRecord::GetCode() { return GetTextValue(3); }
int CDocRecord::GetDocTypeIdx() { return report::TruncToInt(GetNumberValue(4)); }
DWORD CDocRecord::GetDocType() { return GetOptionsValue(5); }
CString CDocRecord::GetDocTypeText(CXTPReportColumns* columns) { return GetOptionsText(5, columns); }
int CDocRecord::GetReporterIdx() { return report::TruncToInt(GetNumberValue(7)); }
int CDocRecord::GetDate(SYSTEMTIME& out) { return GetDateValue(9, out, nullptr, u'-'); }
COleDateTime CDocRecord::GetDate() { return GetDateValue(9); }
UINT64 CDocRecord::GetCost() { return GetUInt64Value(12); }
CString CDocRecord::GetCostText() { return GetNumberCaption(12); }
DWORD CDocRecord::GetSentStatus() { return GetOptionsValue(13); }
DWORD CDocRecord::GetStatus() { return GetOptionsValue(14); }
CString CDocRecord::GetStatusText(CXTPReportColumns* columns) { return GetOptionsText(14, columns); }
int CDocRecord::GetApprovedCount() { return report::TruncToInt(GetNumberValue(20)); }
int CDocRecord::GetAgreeStatus() { return report::TruncToInt(GetNumberValue(21)); }
int CDocRecord::GetFileCount() { return report::TruncToInt(GetNumberValue(23)); }
