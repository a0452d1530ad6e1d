// The document writing dialog: the approver and referer rows, the approval
// route (its default from the server, its compact texts both ways) and the
// leave days of a vacation document.
#include "doc_input_dlg.h"
#include "doc_input_records.h"

#include <cstdint>
#include <cstdlib>

#include "../report/record_cells_local.h"
#include "business_call.h"
#include "member_records.h"
#include "platform/base/oledatetime.h"
#include "propgrid_items.h"

namespace {

constexpr LPCTSTR kDateFormat = u"%Y-%m-%d";

CXTPReportRecordItem* DateCell(const SYSTEMTIME* date) { return new CMyReportRecordItemDate(date, kDateFormat); }

CXTPReportRecordItem* Option(int value) { return new CMyRecItemOptions(static_cast<DWORD>(value)); }

// Columns 1-7, shared by both rows.
void AddPersonCells(CMyReportRecordBase* row, int userIdx, int companyIdx, int seq, int on, LPCTSTR userName,
                    int officePos, int approveType) {
  row->AddItem(report::NewTextCell(u""));
  row->AddItem(report::NewIndexCell(userIdx));
  row->AddItem(report::NewIndexCell(companyIdx));
  row->AddItem(report::NewIndexCell(seq));
  row->AddItem(new CMyReportRecordItemCheck(on ? 1 : 0));
  row->AddItem(report::NewTextCell(userName));
  row->AddItem(Option(officePos));
  row->AddItem(Option(approveType));
}

// The route letter of an approval type.
TCHAR RouteTypeLetter(int type) {
  switch (type) {
    case 1:
      return u'a';
    case 2:
      return u'g';
    default:
      return u'x';
  }
}

}  // namespace

// ---- rows -----------------------------------------------------------------------------

CApproverRptCtlRecord::CApproverRptCtlRecord(int userIdx, int companyIdx, int seq, int on, LPCTSTR userName,
                                             int officePos, int approveType, int approveState, LPCTSTR comment,
                                             const SYSTEMTIME* approveDate, const SYSTEMTIME* agreeDate,
                                             BOOL modified) {
  AddPersonCells(this, userIdx, companyIdx, seq, on, userName, officePos, approveType);
  AddItem(Option(approveState));
  AddItem(report::NewTextCell(comment));
  AddItem(DateCell(approveDate));
  AddItem(DateCell(agreeDate));
  if (modified) SetModified(1, 0, -1);
}

CApproverRptCtlRecord::~CApproverRptCtlRecord() = default;

int CApproverRptCtlRecord::GetIntValue(int column) { return report::TruncToInt(GetNumberValue(column)); }

CRefererRptCtlRecord::CRefererRptCtlRecord(int userIdx, int companyIdx, int seq, int on, LPCTSTR userName,
                                           int officePos, int approveType, LPCTSTR approveState, LPCTSTR comment,
                                           const SYSTEMTIME* agreeDate, BOOL modified) {
  AddPersonCells(this, userIdx, companyIdx, seq, on, userName, officePos, approveType);
  AddItem(report::NewTextCell(approveState));
  AddItem(report::NewTextCell(comment));
  AddItem(DateCell(agreeDate));
  if (modified) SetModified(1, 0, -1);
}

CRefererRptCtlRecord::~CRefererRptCtlRecord() = default;

int CRefererRptCtlRecord::GetIntValue(int column) { return report::TruncToInt(GetNumberValue(column)); }

// ---- route texts ----------------------------------------------------------------------

int CDocInputDlg::GetApproveRouteString(CXTPReportControl* report, int* userIdx, CString* userName, CString* ids,
                                        CString* names, CString* types) {
  if (ids) ids->Empty();
  if (names) names->Empty();
  if (types) types->Empty();
  if (!report) return 0;
  int count = 0;
  CXTPReportRows* rows = report->GetRows();
  for (int i = 0; i < rows->GetCount(); ++i) {
    CXTPReportRow* row = rows->GetAt(i);
    auto* rec = row ? dynamic_cast<CMyReportRecordBase*>(row->GetRecord()) : nullptr;
    if (!rec) continue;
    const int idx = report::TruncToInt(rec->GetNumberValue(1));
    const CString name = rec->GetTextValue(5);
    if (idx == 0 && name.IsEmpty()) continue;
    if (ids) ids->AppendFormat(count == 0 ? u".%d." : u"%d.", idx);
    if (names) {
      if (count > 0) names->AppendChar(u';');
      names->Append(name);
    }
    if (types) types->AppendChar(RouteTypeLetter(static_cast<int>(rec->GetOptionsValue(7))));
    if (count == 0) {
      if (userIdx) *userIdx = idx;
      if (userName) *userName = name;
    }
    ++count;
  }
  return count;
}

// ---- leave days -------------------------------------------------------------------------

namespace {

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

bool IsValidDay(const SYSTEMTIME& t) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (t.wYear < 1 || t.wYear > 9999 || t.wMonth < 1 || t.wMonth > 12 || t.wDay < 1) return false;
  const int days = kDays[t.wMonth - 1] + (t.wMonth == 2 && IsLeapYear(t.wYear) ? 1 : 0);
  return t.wDay <= days;
}

int64_t DayNumber(const SYSTEMTIME& t) { return platform::DaysFromCivil(t.wYear, t.wMonth, t.wDay); }

// Monday to Friday (1970-01-01, day 0, was a Thursday).
bool IsWeekday(int64_t day) {
  const int64_t weekday = ((day + 4) % 7 + 7) % 7;  // 0 Sunday
  return weekday != 0 && weekday != 6;
}

int64_t CountWeekdays(int64_t first, int64_t last) {
  if (last < first) return 0;
  const int64_t span = last - first + 1;
  int64_t count = span / 7 * 5;
  for (int64_t d = first + span / 7 * 7; d <= last; ++d)
    if (IsWeekday(d)) ++count;
  return count;
}

bool DateOfItem(CXTPPropertyGridItem* item, SYSTEMTIME* out) {
  auto* date = dynamic_cast<CXTPPropertyGridItemDate*>(item);
  if (!date) return false;
  const COleDateTime value = date->GetDate();
  return value.GetStatus() == COleDateTime::valid && value.GetAsSystemTime(*out) && IsValidDay(*out);
}

void WriteNumberItem(CXTPPropertyGridItem* item, double value) {
  if (auto* d = dynamic_cast<CXTPPropertyGridItemDouble*>(item)) {
    d->SetDouble(value);
  } else if (auto* n = dynamic_cast<CXTPPropertyGridItemNumber*>(item)) {
    n->SetNumber(static_cast<long>(value));
  } else {
    CString text;
    text.Format(u"%.1lf", value);
    item->SetValue(text);
  }
}

}  // namespace

double CDocInputDlg::CalcWorkDaysFromStartToEnd(const SYSTEMTIME* start, SYSTEMTIME* end, BOOL correctEnd,
                                                int* corrected, BYTE halfFlags) {
  if (!start || !end || !IsValidDay(*start) || !IsValidDay(*end)) return 0;
  const int64_t first = DayNumber(*start);
  int64_t last = DayNumber(*end);
  if (last < first && correctEnd) {
    *end = *start;
    last = first;
    if (corrected) *corrected = 1;
  }
  const int64_t counted = CountWeekdays(first, last);
  const int endHalf = (halfFlags & 0x30) == 0x10 || (halfFlags & 0x30) == 0x20;
  const int startHalf = (halfFlags & 0x03) == 0x01 || (halfFlags & 0x03) == 0x02;
  const int halves = endHalf + startHalf;
  if (counted == 0) return 0;
  if (counted == 1) return halves ? 0.5 : 1.0;
  return static_cast<double>(counted) - 0.5 * halves;
}

CXTPPropertyGridItem* CDocInputDlg::RouteGridItem(UINT id) {
  if (m_pGridItems) {
    const auto it = m_pGridItems->find(id);
    if (it != m_pGridItems->end() && it->second) return it->second;
  }
  return m_wndPropGrid.FindItem(id);
}

int CDocInputDlg::WriteLeaveDays(BOOL correctEnd, BYTE halfFlags) {
  CXTPPropertyGridItem* valueItem = RouteGridItem(11);
  CXTPPropertyGridItem* startItem = RouteGridItem(8);
  CXTPPropertyGridItem* endItem = RouteGridItem(9);
  if (!valueItem || !startItem || !endItem) return 0;
  SYSTEMTIME start{}, end{};
  const bool valid = DateOfItem(startItem, &start) && DateOfItem(endItem, &end);
  int corrected = 0;
  const double days = valid ? CalcWorkDaysFromStartToEnd(&start, &end, correctEnd, &corrected, halfFlags) : 0;
  if (corrected) {
    if (auto* endDate = dynamic_cast<CXTPPropertyGridItemDate*>(endItem)) endDate->SetDate(COleDateTime(end));
  }
  WriteNumberItem(valueItem, days);
  return 1;
}

int CDocInputDlg::CalcWorkDaysFromStartToEndById(UINT id, CXTPPropertyGridItem* item, BYTE halfFlags, BOOL force) {
  switch (id) {
    case 8: {
      SYSTEMTIME start{};
      if (DateOfItem(item ? item : RouteGridItem(8), &start)) {
        CXTPReportRecords* records = m_wndCostRpt.GetRecords();
        for (int i = 0; records && i < records->GetCount(); ++i)
          if (auto* rec = dynamic_cast<CMyReportRecordBase*>(records->GetAt(i))) rec->SetDateValue(2, start);
        m_wndCostRpt.RedrawControl();
      }
      return WriteLeaveDays(TRUE, halfFlags);
    }
    case 9:
      return WriteLeaveDays(FALSE, halfFlags);
    case 50: {
      // The flags as the item now holds them (its bound value may follow later).
      auto* option = dynamic_cast<CXTPPropertyGridItemOptionByte*>(item ? item : RouteGridItem(50));
      return WriteLeaveDays(FALSE, option ? option->GetOption() : halfFlags);
    }
    case 15:
      CheckSubstitute(item ? item : RouteGridItem(15));
      return 0;
    default:
      return force ? WriteLeaveDays(FALSE, halfFlags) : 0;
  }
}

int CDocInputDlg::CheckSubstitute(CXTPPropertyGridItem* nameItem) {
  if (!nameItem || !m_pRunSetting || !m_pLoginInfo) return 0;
  const CString name = nameItem->GetValue();
  TCHAR uid[kMemberTextCapacity] = {}, found[kMemberTextCapacity] = {}, reg[kMemberTextCapacity] = {},
        tel[kMemberTextCapacity] = {}, hphone[kMemberTextCapacity] = {}, email[kMemberTextCapacity] = {},
        pos[kMemberTextCapacity] = {}, unused[kMemberTextCapacity] = {}, address[kMemberTextCapacity] = {},
        msg[kMemberTextCapacity] = {};
  TCHAR* detail = nullptr;
  int idx = 0, code = 0;
  BYTE position = 0, level = 0;
  GfxLoginIdExistCheck(nullptr, m_pRunSetting, m_pLoginInfo, 0, 0, 0, static_cast<int>(m_pLoginInfo->com_idx), 0,
                       static_cast<int>(m_pLoginInfo->user_idx), name.GetString(), uid, found, reg, tel, hphone,
                       email, pos, unused, address, &detail, 5, 8, 15, 0, &idx, &position, &level, &code, msg,
                       kv_business::kBrowserAgent);
  free(detail);
  if (CXTPPropertyGridItem* idxItem = RouteGridItem(14)) {
    if (auto* d = dynamic_cast<CXTPPropertyGridItemNumberDWord*>(idxItem)) {
      d->SetNumber(idx > 0 ? static_cast<DWORD>(idx) : 0, 0, 1);
    } else if (auto* n = dynamic_cast<CXTPPropertyGridItemNumber*>(idxItem)) {
      n->SetNumber(idx);
    } else {
      CString text;
      text.Format(u"%d", idx);
      idxItem->SetValue(text);
    }
  }
  if (idx > 0) nameItem->SetValue(CString(found));
  return idx;
}
