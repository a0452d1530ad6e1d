#pragma once
// The rows of the attendance view's lists: clients, projects and the monthly
// attendance sheet. Each row builds its cells in column order when it is
// constructed; colours are COLORREF values (0x00BBGGRR).
//
// Client and project rows (32 cells): 0 marker, 1 index, 2 company, 3 in use
// (check), 4 type (option), 5 business number / project id, 6 name,
// 7 description, 8 second in use (check), 9 account, 10 employment type
// (option), 11 status (option), 12 progress, 13 PM index, 14 PM name (button,
// image 3), 15 member indexes, 16 member names (button, image 4), 17 contract
// date, 18 start date, 19 deadline, 20 days left, 21 actual end date, 22 days
// overdue, 23 recommended price, 24 discount, 25 total (cyan), 26 VAT,
// 27 total + VAT (cyan), 28 deposit, 29 interim payment, 30 balance, 31 money
// unit (1000). Numbers from 12 on show 0 decimals with thousands separators.
//
// Attendance rows (38 cells): 0 marker, 1 index, 2 company, 3 branch, 4 year,
// 5 month, 6 name, 7..37 the value of day 1..31 (option).
#include "my_report_record.h"
#include "platform/base/oledatetime.h"

namespace gelphin {

inline constexpr COLORREF kAttendWhite = 0xFFFFFF;
inline constexpr COLORREF kAttendBlack = 0x000000;
inline constexpr COLORREF kAttendRed = 0x0000FF;
inline constexpr COLORREF kAttendBlue = 0xFF0000;
inline constexpr COLORREF kAttendGrey = 0x808080;
inline constexpr COLORREF kAttendTotalBack = 0xFFFF00;    // cells 25 and 27
inline constexpr COLORREF kAttendWeekendBack = 0xFFC0C0;  // Saturdays and Sundays

enum ClientCell {
  kClientMarker = 0,
  kClientIdx,
  kClientCompany,
  kClientInUse,
  kClientType,
  kClientBizNum,
  kClientName,
  kClientDesc,
  kClientInUse2,
  kClientAccount,
  kClientEmpType,
  kClientStatus,
  kClientProgress,
  kClientPmIdx,
  kClientPmName,
  kClientMemberIdxs,
  kClientMembers,
  kClientContractDate,
  kClientStartDate,
  kClientDeadline,
  kClientDaysLeft,
  kClientEndDate,
  kClientDaysOverdue,
  kClientPrice,
  kClientDiscount,
  kClientTotal,
  kClientVat,
  kClientTotalVat,
  kClientDeposit,
  kClientInterim,
  kClientBalance,
  kClientMoneyUnit,
  kClientCellCount
};

enum AttendCell {
  kAttendMarker = 0,
  kAttendIdx,
  kAttendCompany,
  kAttendBranch,
  kAttendYear,
  kAttendMonth,
  kAttendName,
  kAttendDay1,
  kAttendCellCount = kAttendDay1 + 31
};

// Attendance values of the day cells (the day columns' edit options).
enum AttendValue : DWORD {
  kAttendNone = 0,
  kAttendPresent = 1,   // "출석"
  kAttendLate = 3,      // "지각"
  kAttendAbsent = 4,    // "결석/불참"
  kAttendLeftMark = 5,  // '>' (no caption)
  kAttendLeftEarly = 10,  // "조퇴"
  kAttendLogin = 14,    // "로그인"
  kAttendVod = 15,      // "VOD"
  kAttendLeave = 16     // "휴가/휴무"
};

// Task status values of cell 11.
enum ClientStatus : DWORD { kStatusNotStarted = 1, kStatusRunning = 2, kStatusDelayed = 3, kStatusCancelled = 4,
                            kStatusDone = 5, kStatusReview = 6 };

// Button images of cells 14 and 16.
inline constexpr int kPmButtonImage = 3;
inline constexpr int kMembersButtonImage = 4;
inline constexpr int kMoneyUnit = 1000;

// The value one character of an attendance text gives its day.
DWORD AttendValueOfChar(TCHAR c);
// Whole days from `from` to `to` (OLE date arithmetic, half a second away
// from zero, truncated); 0 unless both are valid.
int AttendDayDiff(const COleDateTime& to, const COleDateTime& from);
// The day count of (year, month, day) at midnight; false unless it converts
// back to the same date and time.
bool AttendDayDate(int year, int month, int day, COleDateTime* out);

// One client of the company; its text colour and font follow its status.
class CComClientRecord2 : public CMyReportRecordBase {
 public:
  CComClientRecord2(DWORD idx, DWORD comIdx, int inUse, int inUse2, DWORD type, DWORD empType, LPCTSTR account,
                    DWORD status, LPCTSTR name, LPCTSTR desc, const COleDateTime& contractDate,
                    const COleDateTime& startDate, const COleDateTime& endDate, const COleDateTime& deadline,
                    int progress, LPCTSTR bizNum, DWORD pmIdx, LPCTSTR pmName, LPCTSTR memberIdxs, LPCTSTR members,
                    int price, int discount, int vat, int deposit, int interim, int balance, COLORREF statusColor);
  // Status 2: the status colour; 3 grey; 4 struck out in grey; 5 bold.
  void GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* args, XTP_REPORTRECORDITEM_METRICS* metrics) override;
  COLORREF GetStatusColor() const { return m_crStatus; }

 protected:
  COLORREF m_crStatus;
};

// One project: the same 32 cells as a client row, drawn as the record base draws.
class CLectureInfoRecord : public CMyReportRecordBase {
 public:
  CLectureInfoRecord(DWORD idx, DWORD comIdx, int inUse, int inUse2, DWORD type, DWORD empType, LPCTSTR account,
                     DWORD status, LPCTSTR name, LPCTSTR desc, const COleDateTime& contractDate,
                     const COleDateTime& startDate, const COleDateTime& endDate, const COleDateTime& deadline,
                     int progress, LPCTSTR projectId, DWORD pmIdx, LPCTSTR pmName, LPCTSTR memberIdxs,
                     LPCTSTR members, int price, int discount, int vat, int deposit, int interim, int balance);
};

// One person's month. `attends` may be null (every day 0); only its first 31
// characters count.
class CAttendInfoRecord : public CMyReportRecordBase {
 public:
  CAttendInfoRecord(DWORD idx, DWORD comIdx, DWORD branchIdx, DWORD year, DWORD month, LPCTSTR name,
                    LPCTSTR attends);
};

// An invalid date (the lists' "not entered").
COleDateTime InvalidAttendDate();

}  // namespace gelphin
