// The blank-row rule and the dependent cells of an edited client row.
#include "attend_edits.h"

#include <cmath>

#include "attend_fetch.h"
#include "my_report_ctrl.h"

namespace gelphin {
namespace {

int IntCell(CMyReportRecordBase* r, int cell) {
  const double v = r->GetNumberValue(cell);
  if (!std::isfinite(v) || v >= 2147483647.0 || v <= -2147483648.0) return 0;
  return static_cast<int>(v);
}

void SetNumber(CMyReportRecordBase* r, int cell, double value) { r->SetNumberValue(cell, value); }

}  // namespace

bool RecomputeClientCells(CMyReportRecordBase* r, int cell) {
  if (!r || r->GetItemCount() < kClientCellCount) return false;
  switch (cell) {
    case kClientStatus: {
      const DWORD status = r->GetOptionsValue(kClientStatus);
      int progress = IntCell(r, kClientProgress);
      if (progress < 0 || progress > kMaxProgress) progress = kMaxProgress;
      if (status == kStatusNotStarted) progress = 0;
      else if (status == kStatusRunning && progress >= kMaxProgress) progress /= 2;
      else if (status == kStatusDone) progress = kMaxProgress;
      SetNumber(r, kClientProgress, progress);
      return true;
    }
    case kClientProgress: {
      const int typed = IntCell(r, kClientProgress);
      // As an unsigned value a negative progress is 100 or more.
      const bool full = static_cast<unsigned>(typed) >= static_cast<unsigned>(kMaxProgress);
      r->SetOptionsValue(kClientStatus, full ? kStatusDone : typed != 0 ? kStatusRunning : kStatusNotStarted);
      if (full) SetNumber(r, kClientProgress, kMaxProgress);
      return true;
    }
    case kClientDeadline: {
      COleDateTime deadline;
      int left = 0;
      if (r->GetDateValue(kClientDeadline, deadline)) left = AttendDayDiff(deadline, COleDateTime::GetCurrentTime());
      SetNumber(r, kClientDaysLeft, left);
      r->GetItem(kClientDaysLeft)->SetTextColor(left < 0 ? kAttendRed : kAttendBlack);
      return true;
    }
    case kClientEndDate: {
      COleDateTime end, deadline;
      int over = 0;
      if (r->GetDateValue(kClientEndDate, end) && r->GetDateValue(kClientDeadline, deadline))
        over = AttendDayDiff(end, deadline);
      SetNumber(r, kClientDaysOverdue, over);
      r->GetItem(kClientDaysOverdue)->SetTextColor(over > 0 ? kAttendRed : kAttendBlack);
      return true;
    }
    case kClientPrice:
    case kClientDiscount: {
      const double total = static_cast<double>(IntCell(r, kClientPrice)) - IntCell(r, kClientDiscount);
      const double vat = std::trunc(total * 0.1);
      SetNumber(r, kClientTotal, total);
      SetNumber(r, kClientVat, vat);
      SetNumber(r, kClientTotalVat, total + vat);
      return true;
    }
    case kClientVat:
      SetNumber(r, kClientTotalVat, static_cast<double>(IntCell(r, kClientTotal)) + IntCell(r, kClientVat));
      return true;
    default: return false;
  }
}

namespace {

// Marks the row updated; whether its mark changed.
bool Mark(CMyReportCtrl* report, CXTPReportRow* row, CXTPReportRecord* record) {
  auto* base = dynamic_cast<CMyReportRecordBase*>(record);
  if (!report || !base) return false;
  return report->SetRecordModified(static_cast<UINT>(IntCell(base, 1)), row, record, 1, 0, 0, nullptr) != 0;
}

}  // namespace

void CAttendanceLists::MarkClientRecordModified(CXTPReportRow* row, CXTPReportRecord* record, int) {
  if (!Mark(m_wndClientReport, row, record)) return;
  if (m_pBlankClientRecord && record != m_pBlankClientRecord) return;
  const COleDateTime none = InvalidAttendDate();
  m_pBlankClientRecord = new CComClientRecord2(0, 0, 1, 1, 2, 2, u"", kStatusNotStarted, u"", u"", none, none, none,
                                               none, 0, u"", 0, u"", u"", u"", 0, 0, 0, 0, 0, 0, m_crNewRecord);
  m_pBlankClientRecord->SetColors(kAttendWhite, 0, 0x1);
  m_wndClientReport->AddRecord(m_pBlankClientRecord);
  m_wndClientReport->Populate();
}

void CAttendanceLists::MarkProjectRecordModified(CXTPReportRow* row, CXTPReportRecord* record, int) {
  if (!m_wndProjectReport || !record) return;
  Mark(m_wndProjectReport, row, record);
  if (m_pBlankProjectRecord && record != m_pBlankProjectRecord) return;
  const COleDateTime none = InvalidAttendDate();
  m_pBlankProjectRecord = new CLectureInfoRecord(0, 0, 1, 1, 2, 2, u"", kStatusNotStarted, u"", u"", none, none,
                                                 none, none, 0, u"", 0, u"", u"", u"", 0, 0, 0, 0, 0, 0);
  m_wndProjectReport->AddRecord(m_pBlankProjectRecord);
  m_wndProjectReport->Populate();
}

CAttendInfoRecord* CAttendanceLists::MarkRecordModified(CMyReportCtrl* report, CXTPReportRow* row,
                                                        CXTPReportRecord* record, CAttendInfoRecord* blank, int) {
  if (!Mark(report, row, record)) return blank;
  if (blank && record != blank) return blank;
  CAttendInfoRecord* fresh = MakeBlankAttend();
  report->AddRecord(fresh);
  report->Populate();
  return fresh;
}

}  // namespace gelphin
