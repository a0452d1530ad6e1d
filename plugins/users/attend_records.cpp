// The rows of the attendance view's lists.
#include "attend_records.h"

#include <cmath>

#include "my_report_items.h"
#include "report_cell_buttons.h"

namespace gelphin {
namespace {

constexpr double kHalfSecond = 1.0 / 172800.0;

LPCTSTR OrEmpty(LPCTSTR text) { return text ? text : u""; }

CXTPReportRecordItem* Text(CXTPReportRecord* row, LPCTSTR text) {
  return row->AddItem(new CXTPReportRecordItemText(OrEmpty(text)));
}
CXTPReportRecordItem* Plain(CXTPReportRecord* row, double value) {
  return row->AddItem(new CXTPReportRecordItemNumber(value));
}
CXTPReportRecordItem* Money(CXTPReportRecord* row, double value) {
  return row->AddItem(new CMyReportRecordItemNumber(value, 0, u"%.0lf", u"", 0xE0E0E0, 0));
}
CXTPReportRecordItem* Check(CXTPReportRecord* row, bool on) {
  return row->AddItem(new CMyReportRecordItemCheck(on ? 1 : 0));
}
CXTPReportRecordItem* Option(CXTPReportRecord* row, DWORD value) {
  return row->AddItem(new CMyRecItemOptions(value));
}
CXTPReportRecordItem* Date(CXTPReportRecord* row, const COleDateTime& date) {
  return row->AddItem(new CMyReportRecordItemDate(date, u"%Y-%m-%d"));
}

// A date before 30 December 1899 on the continuous scale of OLE arithmetic.
double Continuous(double d) {
  if (d >= -kHalfSecond) return d;
  const double c = std::ceil(d);
  return c - (d - c);
}

// The 32 cells shared by client and project rows.
void BuildClientCells(CMyReportRecordBase* row, DWORD idx, DWORD comIdx, int inUse, int inUse2, DWORD type,
                      DWORD empType, LPCTSTR account, DWORD status, LPCTSTR name, LPCTSTR desc,
                      const COleDateTime& contractDate, const COleDateTime& startDate, const COleDateTime& endDate,
                      const COleDateTime& deadline, int progress, LPCTSTR bizNum, DWORD pmIdx, LPCTSTR pmName,
                      LPCTSTR memberIdxs, LPCTSTR members, int price, int discount, int vat, int deposit,
                      int interim, int balance) {
  const COleDateTime now = COleDateTime::GetCurrentTime();
  const int daysLeft = deadline.GetStatus() == COleDateTime::valid ? AttendDayDiff(deadline, now) : 0;
  const int overdue = AttendDayDiff(endDate, deadline);
  const double total = static_cast<double>(price) - discount;
  Text(row, u"");
  Plain(row, idx);
  Plain(row, comIdx);
  Check(row, inUse == 1);
  Option(row, type);
  Text(row, bizNum);
  Text(row, name);
  Text(row, desc);
  Check(row, inUse2 != 0);
  Text(row, account);
  Option(row, empType);
  Option(row, status);
  Money(row, progress);
  Money(row, pmIdx);
  REPORT_CELL_ADD_BUTTON(Text(row, pmName), u"", kPmButtonImage, 20, 0, 2, 1);
  Text(row, memberIdxs);
  REPORT_CELL_ADD_BUTTON(Text(row, members), u"", kMembersButtonImage, 20, 0, 2, 1);
  Date(row, contractDate);
  Date(row, startDate);
  Date(row, deadline);
  Money(row, daysLeft)->SetTextColor(daysLeft < 0 ? kAttendRed : kAttendBlack);
  Date(row, endDate);
  Money(row, overdue)->SetTextColor(overdue > 0 ? kAttendRed : kAttendBlack);
  Money(row, price);
  Money(row, discount);
  Money(row, total)->SetBackgroundColor(kAttendTotalBack);
  Money(row, vat);
  Money(row, total + vat)->SetBackgroundColor(kAttendTotalBack);
  Money(row, deposit);
  Money(row, interim);
  Money(row, balance);
  Money(row, kMoneyUnit);
}

}  // namespace

DWORD AttendValueOfChar(TCHAR c) {
  if ((c >= u'A' && c <= u'Z') || (c >= u'5' && c <= u'9')) return kAttendPresent;
  if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'4')) return kAttendAbsent;
  switch (c) {
    case u'<': return kAttendLate;
    case u'>': return kAttendLeftMark;
    case u'@': return kAttendLogin;
    case u'$': return kAttendVod;
    default: return kAttendNone;
  }
}

int AttendDayDiff(const COleDateTime& to, const COleDateTime& from) {
  if (to.GetStatus() != COleDateTime::valid || from.GetStatus() != COleDateTime::valid) return 0;
  double diff = Continuous(to.m_dt) - Continuous(from.m_dt);
  diff += diff >= 0 ? kHalfSecond : -kHalfSecond;
  if (!std::isfinite(diff) || diff >= 2147483647.0 || diff <= -2147483648.0) return 0;
  return static_cast<int>(diff);
}

bool AttendDayDate(int year, int month, int day, COleDateTime* out) {
  COleDateTime date;
  date.SetDateTime(year, month, day, 0, 0, 0);
  if (date.GetStatus() != COleDateTime::valid) return false;
  if (date.GetYear() != year || date.GetMonth() != month || date.GetDay() != day || date.GetHour() != 0 ||
      date.GetMinute() != 0 || date.GetSecond() != 0)
    return false;
  if (out) *out = date;
  return true;
}

COleDateTime InvalidAttendDate() {
  COleDateTime date;
  date.SetStatus(COleDateTime::invalid);
  return date;
}

CComClientRecord2::CComClientRecord2(DWORD idx, DWORD comIdx, int inUse, int inUse2, DWORD type, DWORD empType,
                                     LPCTSTR account, DWORD status, LPCTSTR name, LPCTSTR desc,
                                     const COleDateTime& contractDate, const COleDateTime& startDate,
                                     const COleDateTime& endDate, const COleDateTime& deadline, int progress,
                                     LPCTSTR bizNum, DWORD pmIdx, LPCTSTR pmName, LPCTSTR memberIdxs,
                                     LPCTSTR members, int price, int discount, int vat, int deposit, int interim,
                                     int balance, COLORREF statusColor)
    : m_crStatus(statusColor) {
  BuildClientCells(this, idx, comIdx, inUse, inUse2, type, empType, account, status, name, desc, contractDate,
                   startDate, endDate, deadline, progress, bizNum, pmIdx, pmName, memberIdxs, members, price,
                   discount, vat, deposit, interim, balance);
}

// The report kit draws its bold and struck-out fonts from the control's text
// font by the metrics' style bits, so the row holds no font objects.
void CComClientRecord2::GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS*, XTP_REPORTRECORDITEM_METRICS* metrics) {
  if (!metrics) return;
  switch (GetOptionsValue(kClientStatus)) {
    case kStatusRunning: metrics->clrForeground = m_crStatus; break;
    case kStatusDelayed: metrics->clrForeground = kAttendGrey; break;
    case kStatusCancelled:
      metrics->fontStyle |= 2;
      metrics->clrForeground = kAttendGrey;
      break;
    case kStatusDone: metrics->fontStyle |= 1; break;
    default: break;
  }
}

CLectureInfoRecord::CLectureInfoRecord(DWORD idx, DWORD comIdx, int inUse, int inUse2, DWORD type, DWORD empType,
                                       LPCTSTR account, DWORD status, LPCTSTR name, LPCTSTR desc,
                                       const COleDateTime& contractDate, const COleDateTime& startDate,
                                       const COleDateTime& endDate, const COleDateTime& deadline, int progress,
                                       LPCTSTR projectId, DWORD pmIdx, LPCTSTR pmName, LPCTSTR memberIdxs,
                                       LPCTSTR members, int price, int discount, int vat, int deposit, int interim,
                                       int balance) {
  BuildClientCells(this, idx, comIdx, inUse, inUse2, type, empType, account, status, name, desc, contractDate,
                   startDate, endDate, deadline, progress, projectId, pmIdx, pmName, memberIdxs, members, price,
                   discount, vat, deposit, interim, balance);
}

CAttendInfoRecord::CAttendInfoRecord(DWORD idx, DWORD comIdx, DWORD branchIdx, DWORD year, DWORD month,
                                     LPCTSTR name, LPCTSTR attends) {
  Text(this, u"");
  Plain(this, idx);
  Plain(this, comIdx);
  Plain(this, branchIdx);
  Plain(this, year);
  Plain(this, month);
  Text(this, name);
  bool ended = attends == nullptr;
  for (int k = 0; k < 31; ++k) {
    TCHAR c = 0;
    if (!ended) {
      c = attends[k];
      if (c == 0) ended = true;
    }
    CXTPReportRecordItem* cell = Option(this, AttendValueOfChar(c));
    COleDateTime date;
    const bool valid = year <= 9999 && month <= 12 &&
                       AttendDayDate(static_cast<int>(year), static_cast<int>(month), k + 1, &date);
    const int dow = valid ? date.GetDayOfWeek() : 0;
    if (dow == 1) {
      cell->SetBackgroundColor(kAttendWeekendBack);
      cell->SetTextColor(kAttendRed);
    } else if (dow == 7) {
      cell->SetBackgroundColor(kAttendWeekendBack);
      cell->SetTextColor(kAttendBlue);
    } else {
      cell->SetBackgroundColor(kAttendWhite);
    }
  }
}

}  // namespace gelphin
