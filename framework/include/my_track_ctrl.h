#pragma once
// CMyTrackCtrl: the schedule list. A track control (platform/kits/report/
// report_track.h) whose time line is a calendar: a position stands for a day,
// half a day, an hour or half an hour, counted from the control's base date,
// by the track-line view mode:
//   mode | dates to positions (system times) | positions to dates | weekly or hourly markers
//   0    | half-hour scale                   | nothing written   | none
//   1    | day scale                         | a day             | every 7
//   2    | day scale                         | half a day        | every 14
//   3, 4 | day scale                         | nothing written   | none
//   5    | half-hour scale                   | an hour           | every hour
//   6    | half-hour scale                   | half an hour      | every half hour
//   else | half-hour scale                   | nothing written   | none
// Day scale: whole days from the base date. Half-hour scale: hour * 2, plus 1
// from minute 30 on (the date not used).
//
// A schedule is a CXTPTrackBlockEx in a row's track cell, linked both ways to
// its reservation entry (reserve_time.h) in a list that the caller owns.
// CTimeTrackCtrlPaintManager is the grey look with time-of-day or date labels.
#include <cstdint>
#include <vector>

#include "brennic_api.h"
#include "my_report_ctrl.h"
#include "my_report_record.h"
#include "reserve_time.h"
#include "platform/base/arrays.h"
#include "platform/base/oledatetime.h"
#include "platform/kits/report/report_track.h"

// A block with booking data: the caller's data value and flag, whether it
// belongs to the highlighted owner, and the booked slot it shows (may be null).
class BRENNIC_API CXTPTrackBlockEx : public CXTPTrackBlock {
 public:
  DWORD m_dwData = 0;
  BYTE m_nFlag = 0;
  BYTE m_bHighlight = 0;
  reserve_time_s* m_pReserve = nullptr;
};

// A row of an asset's reservations: 0 an empty text, 1 and 2 numbers, 3 and
// 4 read-only texts, 5 a read-only track cell with the bookings as blocks
// (length limits 1 and the layout value, 48).
class BRENNIC_API CAssetReserveRecord : public CMyReportRecordBase {
 public:
  // One CXTPTrackBlockEx per entry of `booked` (may be null) whose seat is
  // `firstNumber` (0: every slot): [factor * start, factor * end) truncated,
  // the slot's index, title and link both ways; 0xFFC0C0 and highlighted
  // when the slot's owner is `highlightOwner`, else `color`.
  CAssetReserveRecord(int highlightOwner, int secondNumber, int firstNumber, LPCTSTR text3, LPCTSTR text4,
                      std::vector<reserve_time_s*>* booked, int timeFactor, int color);
  // Blocks as FillTimeSchedule makes them, as CXTPTrackBlockEx with the layout value.
  CAssetReserveRecord(int secondNumber, int firstNumber, LPCTSTR text3, LPCTSTR text4, CDWordArray* ids,
                      CUIntArray* starts, CUIntArray* ends, CStringArray* captions, int color);

  int m_nBlockLayout = 48;

 private:
  void AddColumns(int firstNumber, int secondNumber, LPCTSTR text3, LPCTSTR text4);
};

extern template class CMyReportCtrlCommon<CXTPTrackControl>;

// The modified tracking, columns, printing, edit commands, scroll bars,
// column ranges and date pickers are the report control's (CMyReportCtrlCommon).
class BRENNIC_API CMyTrackCtrl : public CMyReportCtrlCommon<CXTPTrackControl> {
 public:
  CMyTrackCtrl();
  ~CMyTrackCtrl() override;
  static CMyTrackCtrl* CreateObject() { return new CMyTrackCtrl; }

  // The column's plus/minus switch with the count of columns it folds (or the
  // last column it folds) and its state; nothing when there is no such column.
  void SetPlusMinusColumn(int column, int blockCount, int plusMinus, int expanded);
  void SetPlusMinusColumnWithIndex(int column, int endColumn, int plusMinus, int collapsed);

  // ---- text and HTML export, as CMyReportCtrl's, except that in text form a
  // tab inside a cell is written as four blanks, an option cell as its
  // caption, and every row ends with CR LF (no blank rows left out).
  int CopyRecordDataToText(CXTPReportRecord* record, CString& out, int startColumn, int html, int visibleOnly,
                           int keyColumn, int subColumn, int positionColumn, int rowSpanColumn, int subColumnCount,
                           int rowSpan);
  // The last argument is taken and not used.
  int GetAllRecordsText(LPCTSTR title, LPCTSTR fontFamily, CString extra, CString& out, int startColumn, int captions,
                        int allRows, int html, html_table_option_s* style, int unused, int keyColumn = -1,
                        int subColumn = -1, int positionColumn = -1, int rowSpanColumn = -1, int subColumnCount = 0,
                        int rowSpan = 0, int unusedLast = 0);
  int CopyAllRecordsTextToClipboard(LPCTSTR title, LPCTSTR fontFamily, CString extra, int startColumn, int captions,
                                    int allRows, int html, html_table_option_s* style, int unused);

  // The track-line view mode (see above); 0 after construction.
  void SetTrackLineViewMode(int mode) { m_nTrackLineViewMode = mode; }
  int GetTrackLineViewMode() const { return m_nTrackLineViewMode; }

  // ---- base date and time line
  // The base date becomes that day at 00:00 (invalid when it is no date).
  void SetTimeLineBaseDate(int year, int month, int day);
  void SetTimeLineBaseDate(SYSTEMTIME* time);
  const COleDateTime& GetTimeLineBaseDate() const { return m_dtBase; }
  // Base date = the day of the start, range 0 .. whole days to the end + 1;
  // the new maximum.
  int SetTimeLineRangeByDate(const COleDateTime& start, const COleDateTime& end, int redraw);
  int SetTimeLineRangeByDate(SYSTEMTIME* start, SYSTEMTIME* end, int redraw);
  void SetTimeLinePositionByDate(const COleDateTime& time, int redraw);
  void SetTimeLinePositionByDate(SYSTEMTIME* time, int redraw);
  void SetViewPortByDate(const COleDateTime& from, const COleDateTime& to, int unused);
  void SetViewPortByDate(SYSTEMTIME* from, SYSTEMTIME* to, int unused);
  // From the position of the time to that position plus count.
  void SetViewPortByDate2(SYSTEMTIME* from, int count, int unused);
  void SetViewPortFull(int unused1, int unused2);
  // The end moves on by `extend` when it is not 0.
  void SetWorkAreaByDate(const COleDateTime& from, const COleDateTime& to, int extend, int redraw);
  void SetWorkAreaByDate(SYSTEMTIME* from, SYSTEMTIME* to, int extend, int redraw);

  // ---- conversions. The Date2Pos forms give the length (end - position) and
  // write the end position when its pointer is given (0 returned without it).
  int ConvertDateTime2Pos(const COleDateTime& start, const COleDateTime& end, int* position, int* endPosition);
  // Day scale in modes 1 to 4 (a null end counts as the start), else ConvertTime2Pos.
  int ConvertDateTime2Pos(SYSTEMTIME* start, SYSTEMTIME* end, int* position, int* endPosition);
  int ConvertDate2Pos(const COleDateTime& base, const COleDateTime& start, const COleDateTime& end, int* position,
                      int* endPosition);
  int ConvertDate2Pos(const COleDateTime& base, SYSTEMTIME* start, SYSTEMTIME* end, int* position, int* endPosition);
  int ConvertDate2Pos(SYSTEMTIME* base, SYSTEMTIME* start, SYSTEMTIME* end, int* position, int* endPosition);
  // Half-hour scale; end position - position.
  int ConvertTime2Pos(SYSTEMTIME* start, SYSTEMTIME* end, int* position, int* endPosition);
  // Start = base + position days, end = start + length days.
  void ConvertPos2Date(int position, int length, COleDateTime& start, COleDateTime& end);
  void ConvertPos2Date(int position, int length, SYSTEMTIME* start, SYSTEMTIME* end);
  // By the view mode (modes 1, 2, 5, 6; others write nothing).
  void ConvertPos2DateTime(int position, int length, SYSTEMTIME* start, SYSTEMTIME* end);

  // ---- markers. weekday: that of the base date, 1 = Sunday.
  void AddWeekEndMarker(int weekday, LPCTSTR caption, int clear);
  void AddWeeklyOrHourlyMarkers(LPCTSTR caption, int weekday, int extra, int clear);

 protected:
  COleDateTime m_dtBase;  // position 0 of the day scale
  int m_nTrackLineViewMode = 0;
};

// The grey look of a schedule list; labels are clock times ("%02d:%02d" on
// every whole hour) or, in modes 1 and 2, days of the time range ("%d",
// "%d/%d" on the first of a month, "%d/%d/%d" on the first of January).
class BRENNIC_API CTimeTrackCtrlPaintManager : public CXTPTrackPaintManager {
 public:
  CTimeTrackCtrlPaintManager(int viewMode = 0, int ticksPerHour = 0);
  // The days at 00:00 (local time); days from start to end + 1. 0 when the
  // calendar refuses a date (years 1900 to 1969, parts out of range; a year
  // before 1900 stands for the time 0).
  int SetTimeRange(int startYear, int startMonth, int startDay, int endYear, int endMonth, int endDay);
  int SetTimeRange(SYSTEMTIME start, SYSTEMTIME end);
  void SetTrackLineViewMode(int mode, int unused, int refresh);
  CString FormatTime(int position) override;
  void RefreshMetrics() override;

  int64_t m_tmRangeStart = 0;  // seconds since 1970
  int64_t m_tmRangeEnd = 0;
  int m_nTicksPerHour = 1;  // 1 to 10
  int m_nTrackLineViewMode = 0;
};

// Places a schedule (ConvertDateTime2Pos of the times) in the item, or else in
// the record's track cell at the column, and appends its entry to the list;
// the block, null (nothing changed) without a cell.
BRENNIC_API CXTPTrackBlockEx* GfxAddTrackTimeScheduleTo(CMyTrackCtrl* track, std::vector<reserve_time_s*>& list,
                                                       CMyReportRecordBase* record, int column,
                                                       CXTPTrackControlItem* item, int id, SYSTEMTIME* start,
                                                       SYSTEMTIME* end, LPCTSTR caption, LPCTSTR tooltip);
// Hours as a half-hour position (low 32 bits) and the hour (high 32 bits);
// hour and minute written where given.
BRENNIC_CAPI uint64_t time_to_reportvalue(double hours, int* hour, int* minute);
