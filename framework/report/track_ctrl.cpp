// CMyTrackCtrl, its grey look and the schedule functions (my_track_ctrl.h).
#include "my_track_ctrl.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "my_report_print.h"
#include "report_shared_ops.h"
#include "platform/ui/app.h"
#include "platform/ui/print.h"

namespace {
constexpr COLORREF kScheduleColor = 0x9F9EF0;

bool DayScaleMode(int mode) { return mode >= 1 && mode <= 4; }

// Whole days of a span (within half a second of a whole day counts as it).
int WholeDays(const COleDateTime& from, const COleDateTime& to) {
  return static_cast<int>((to - from).GetTotalDays());
}

// Day scale against `base`: the position, and with an end pointer the end
// position and the length.
int DayScale(const COleDateTime& base, const COleDateTime& start, const COleDateTime& end, int* position,
             int* endPosition) {
  const int pos = WholeDays(base, start);
  if (position) *position = pos;
  if (!endPosition) return 0;
  const int length = WholeDays(start, end) + 1;
  *endPosition = pos + length;
  return length;
}

int HalfHour(const SYSTEMTIME& t) { return t.wHour * 2 + (t.wMinute >= 30 ? 1 : 0); }

COleDateTime DayOf(const COleDateTime& t) {
  COleDateTime d;
  d.SetDate(t.GetYear(), t.GetMonth(), t.GetDay());
  return d;
}

// Writes a valid result only; the day of week of `out` stays when `keepWeekday`.
void WriteTime(const COleDateTime& t, SYSTEMTIME* out, bool keepWeekday = false) {
  if (!out || t.GetStatus() != COleDateTime::valid) return;
  SYSTEMTIME st{};
  if (!t.GetAsSystemTime(st)) return;
  if (keepWeekday) st.wDayOfWeek = out->wDayOfWeek;
  *out = st;
}

// Local calendar time to seconds since 1970; false where the calendar refuses it.
bool LocalSeconds(int year, int month, int day, int hour, int minute, int second, int64_t* out) {
  if (year < 1900) {
    *out = 0;
    return true;
  }
  if (year < 1970 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 || minute < 0 ||
      minute > 59 || second < 0 || second > 59)
    return false;
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  tm.tm_isdst = -1;
  const std::time_t t = std::mktime(&tm);
  if (t == static_cast<std::time_t>(-1) || tm.tm_mday != day || tm.tm_mon != month - 1) return false;
  *out = static_cast<int64_t>(t);
  return true;
}
}  // namespace

// ---- CMyTrackCtrl ------------------------------------------------------------------------------------
CMyTrackCtrl::CMyTrackCtrl() {
  m_dtBase.m_dt = 0;
  m_dtBase.SetStatus(COleDateTime::valid);
}

CMyTrackCtrl::~CMyTrackCtrl() { DestroyWindow(); }


int CMyTrackCtrl::CopyRecordDataToText(CXTPReportRecord* record, CString& out, int startColumn, int html,
                                       int visibleOnly, int keyColumn, int subColumn, int positionColumn,
                                       int rowSpanColumn, int subColumnCount, int rowSpan) {
  return report::CopyRecordText(this, record, out, startColumn, html, visibleOnly, keyColumn, subColumn, positionColumn,
                                rowSpanColumn, subColumnCount, rowSpan, 0, true);
}

int CMyTrackCtrl::GetAllRecordsText(LPCTSTR title, LPCTSTR fontFamily, CString extra, CString& out, int startColumn,
                                    int captions, int allRows, int html, html_table_option_s* style, int unused,
                                    int keyColumn, int subColumn, int positionColumn, int rowSpanColumn,
                                    int subColumnCount, int rowSpan, int) {
  return report::AllRecordsText(this, title, fontFamily, extra, out, startColumn, captions, allRows, html, style,
                                unused, keyColumn, subColumn, positionColumn, rowSpanColumn, subColumnCount, rowSpan, 0,
                                true);
}

int CMyTrackCtrl::CopyAllRecordsTextToClipboard(LPCTSTR title, LPCTSTR fontFamily, CString extra, int startColumn,
                                                int captions, int allRows, int html, html_table_option_s* style,
                                                int unused) {
  return report::AllRecordsTextToClipboard(this, title, fontFamily, extra, startColumn, captions, allRows, html, style,
                                           unused, true);
}

void CMyTrackCtrl::SetPlusMinusColumn(int column, int blockCount, int plusMinus, int expanded) {
  if (CXTPReportColumn* c = GetColumns()->GetAt(column)) c->SetPlusMinus(plusMinus, blockCount, expanded);
}

void CMyTrackCtrl::SetPlusMinusColumnWithIndex(int column, int endColumn, int plusMinus, int collapsed) {
  if (CXTPReportColumn* c = GetColumns()->GetAt(column)) c->SetPlusMinusWithLastIndex(plusMinus, endColumn, collapsed);
}

void CMyTrackCtrl::SetTimeLineBaseDate(int year, int month, int day) { m_dtBase.SetDate(year, month, day); }

void CMyTrackCtrl::SetTimeLineBaseDate(SYSTEMTIME* time) {
  if (time) SetTimeLineBaseDate(time->wYear, time->wMonth, time->wDay);
}

int CMyTrackCtrl::SetTimeLineRangeByDate(const COleDateTime& start, const COleDateTime& end, int redraw) {
  m_dtBase = DayOf(start);
  SetTimeLineMin(0);
  SetTimeLineMax(WholeDays(m_dtBase, end) + 1);
  if (redraw) RedrawControl();
  return GetTimeLineMax();
}

int CMyTrackCtrl::SetTimeLineRangeByDate(SYSTEMTIME* start, SYSTEMTIME* end, int redraw) {
  if (!start || !end) return GetTimeLineMax();
  return SetTimeLineRangeByDate(COleDateTime(*start), COleDateTime(*end), redraw);
}

void CMyTrackCtrl::SetTimeLinePositionByDate(const COleDateTime& time, int redraw) {
  int pos = 0;
  ConvertDateTime2Pos(time, time, &pos, nullptr);
  if (pos == GetTimeLinePosition()) return;
  SetTimeLinePosition(pos);
  if (redraw) RedrawControl();
}

void CMyTrackCtrl::SetTimeLinePositionByDate(SYSTEMTIME* time, int redraw) {
  if (!time) return;
  int pos = 0;
  ConvertDateTime2Pos(time, nullptr, &pos, nullptr);
  if (pos == GetTimeLinePosition()) return;
  SetTimeLinePosition(pos);
  if (redraw) RedrawControl();
}

void CMyTrackCtrl::SetViewPortByDate(const COleDateTime& from, const COleDateTime& to, int) {
  int pos = 0, end = 0;
  ConvertDateTime2Pos(from, to, &pos, &end);
  SetViewPort(pos, end, 1, 1);
}

void CMyTrackCtrl::SetViewPortByDate(SYSTEMTIME* from, SYSTEMTIME* to, int) {
  if (!from) return;
  int pos = 0, end = 0;
  ConvertDateTime2Pos(from, to, &pos, &end);
  SetViewPort(pos, end, 1, 1);
}

void CMyTrackCtrl::SetViewPortByDate2(SYSTEMTIME* from, int count, int) {
  if (!from) return;
  int pos = 0;
  ConvertDateTime2Pos(from, nullptr, &pos, nullptr);
  SetViewPort(pos, pos + count, 1, 1);
}

void CMyTrackCtrl::SetViewPortFull(int, int) { SetViewPort(GetTimeLineMin(), GetTimeLineMax(), 1, 1); }

void CMyTrackCtrl::SetWorkAreaByDate(const COleDateTime& from, const COleDateTime& to, int extend, int redraw) {
  int pos = 0, end = 0;
  ConvertDateTime2Pos(from, to, &pos, &end);
  if (extend) end += extend;
  SetWorkArea(pos, end);
  if (redraw) RedrawControl();
}

void CMyTrackCtrl::SetWorkAreaByDate(SYSTEMTIME* from, SYSTEMTIME* to, int extend, int redraw) {
  if (!from) return;
  int pos = 0, end = 0;
  ConvertDateTime2Pos(from, to, &pos, &end);
  if (extend) end += extend;
  SetWorkArea(pos, end);
  if (redraw) RedrawControl();
}

int CMyTrackCtrl::ConvertDateTime2Pos(const COleDateTime& start, const COleDateTime& end, int* position,
                                      int* endPosition) {
  return DayScale(m_dtBase, start, end, position, endPosition);
}

int CMyTrackCtrl::ConvertDateTime2Pos(SYSTEMTIME* start, SYSTEMTIME* end, int* position, int* endPosition) {
  if (!start) return 0;
  if (!DayScaleMode(m_nTrackLineViewMode)) return ConvertTime2Pos(start, end, position, endPosition);
  const COleDateTime s(*start);
  return DayScale(m_dtBase, s, end ? COleDateTime(*end) : s, position, endPosition);
}

int CMyTrackCtrl::ConvertDate2Pos(const COleDateTime& base, const COleDateTime& start, const COleDateTime& end,
                                  int* position, int* endPosition) {
  return DayScale(base, start, end, position, endPosition);
}

int CMyTrackCtrl::ConvertDate2Pos(const COleDateTime& base, SYSTEMTIME* start, SYSTEMTIME* end, int* position,
                                  int* endPosition) {
  if (!start || (!end && endPosition)) return 0;
  const COleDateTime s(*start);
  return DayScale(base, s, end ? COleDateTime(*end) : s, position, endPosition);
}

int CMyTrackCtrl::ConvertDate2Pos(SYSTEMTIME* base, SYSTEMTIME* start, SYSTEMTIME* end, int* position,
                                  int* endPosition) {
  if (!base) return 0;
  return ConvertDate2Pos(COleDateTime(*base), start, end, position, endPosition);
}

int CMyTrackCtrl::ConvertTime2Pos(SYSTEMTIME* start, SYSTEMTIME* end, int* position, int* endPosition) {
  if (!start) return 0;
  const int pos = HalfHour(*start);
  const int endPos = end ? HalfHour(*end) : pos;
  if (position) *position = pos;
  if (endPosition) *endPosition = endPos;
  return endPos - pos;
}

void CMyTrackCtrl::ConvertPos2Date(int position, int length, COleDateTime& start, COleDateTime& end) {
  start = m_dtBase + COleDateTimeSpan(static_cast<double>(position));
  end = start + COleDateTimeSpan(static_cast<double>(length));
  start.SetStatus(COleDateTime::valid);
  end.SetStatus(COleDateTime::valid);
}

void CMyTrackCtrl::ConvertPos2Date(int position, int length, SYSTEMTIME* start, SYSTEMTIME* end) {
  const COleDateTime s = m_dtBase + COleDateTimeSpan(static_cast<double>(position));
  WriteTime(s, start);
  WriteTime(s + COleDateTimeSpan(static_cast<double>(length)), end);
}

void CMyTrackCtrl::ConvertPos2DateTime(int position, int length, SYSTEMTIME* start, SYSTEMTIME* end) {
  COleDateTime s, e;
  bool keepWeekday = false;
  switch (m_nTrackLineViewMode) {
    case 1:
      s = m_dtBase + COleDateTimeSpan(static_cast<double>(position));
      e = s + COleDateTimeSpan(static_cast<double>(length));
      break;
    case 2:
      s = m_dtBase + COleDateTimeSpan(static_cast<double>(position / 2));
      if (position % 2) s += COleDateTimeSpan(0, 12, 0, 0);
      e = s + COleDateTimeSpan(static_cast<double>(length / 2));
      break;
    case 5:
      s = DayOf(m_dtBase) + COleDateTimeSpan(0, position, 0, 0);
      if (position < 0 || position > 23) s.SetStatus(COleDateTime::invalid);  // no hour of the base day
      e = s + COleDateTimeSpan(0, length, 0, 0);
      keepWeekday = true;
      break;
    case 6:
      s = DayOf(m_dtBase) + COleDateTimeSpan(0, position / 2, position % 2 ? 30 : 0, 0);
      if (position < 0 || position > 47) s.SetStatus(COleDateTime::invalid);
      e = s + COleDateTimeSpan(0, 0, length * 30, 0);
      keepWeekday = true;
      break;
    default:
      return;
  }
  if (s.GetStatus() != COleDateTime::valid) return;
  WriteTime(s, start, keepWeekday);
  WriteTime(e, end);
}

void CMyTrackCtrl::AddWeekEndMarker(int weekday, LPCTSTR caption, int clear) {
  CXTPTrackMarkers* markers = GetMarkers();
  if (clear) markers->RemoveAll();
  const int max = GetTimeLineMax();
  for (int p = 7 - weekday; p < max; p += 7) {
    markers->Add(p, caption);
    if (p + 2 < max) markers->Add(p + 2, u"");
  }
}

void CMyTrackCtrl::AddWeeklyOrHourlyMarkers(LPCTSTR caption, int weekday, int extra, int clear) {
  int first = 0, step = 0, distance = extra;
  switch (m_nTrackLineViewMode) {
    case 1:
      first = 7 - weekday, step = 7;
      if (distance < 0) distance = 2;
      break;
    case 2:
      first = 7 - weekday, step = 14;
      if (distance < 0) distance = 4;
      break;
    case 5:
      first = 2, step = 1;
      break;
    case 6:
      first = 2, step = 2;
      break;
    default:
      return;  // no markers of other modes
  }
  CXTPTrackMarkers* markers = GetMarkers();
  if (clear) markers->RemoveAll();
  const int max = GetTimeLineMax();
  CString text;
  for (int p = first; p < max; p += step) {
    if (m_nTrackLineViewMode == 5)
      p % 3 == 0 ? text.Format(u"%d", p) : text.Empty();
    else if (m_nTrackLineViewMode == 6)
      p % 6 == 0 ? text.Format(u"%d", p / 2) : text.Empty();
    else
      text = caption ? caption : u"";
    markers->Add(p, text);
    if (distance > 0 && p + distance < max) markers->Add(p + distance, u"");
  }
}

// ---- CTimeTrackCtrlPaintManager -----------------------------------------------------------------------
CTimeTrackCtrlPaintManager::CTimeTrackCtrlPaintManager(int viewMode, int ticksPerHour)
    : m_nTicksPerHour(std::clamp(ticksPerHour, 1, 10)), m_nTrackLineViewMode(viewMode) {
  m_nBlockMargin = 4;
  CTimeTrackCtrlPaintManager::RefreshMetrics();
}

int CTimeTrackCtrlPaintManager::SetTimeRange(int startYear, int startMonth, int startDay, int endYear, int endMonth,
                                             int endDay) {
  int64_t s = 0, e = 0;
  if (!LocalSeconds(startYear, startMonth, startDay, 0, 0, 0, &s) ||
      !LocalSeconds(endYear, endMonth, endDay, 0, 0, 0, &e))
    return 0;
  m_tmRangeStart = s;
  m_tmRangeEnd = e;
  // Local midnights: a day across a clock change is 23 or 25 hours.
  return static_cast<int>(std::llround(static_cast<double>(e - s) / 86400.0)) + 1;
}

int CTimeTrackCtrlPaintManager::SetTimeRange(SYSTEMTIME start, SYSTEMTIME end) {
  int64_t s = 0, e = 0;
  if (!LocalSeconds(start.wYear, start.wMonth, start.wDay, start.wHour, start.wMinute, start.wSecond, &s) ||
      !LocalSeconds(end.wYear, end.wMonth, end.wDay, end.wHour, end.wMinute, end.wSecond, &e))
    return 0;
  m_tmRangeStart = s;
  m_tmRangeEnd = e;
  return static_cast<int>((e - s) / 86400) + 1;
}

void CTimeTrackCtrlPaintManager::SetTrackLineViewMode(int mode, int, int refresh) {
  m_nTrackLineViewMode = mode;
  m_nTicksPerHour = mode >= 2 && mode <= 6 ? 2 : 1;
  if (refresh) RefreshMetrics();
}

CString CTimeTrackCtrlPaintManager::FormatTime(int position) {
  CString s;
  if (m_nTrackLineViewMode == 1 || m_nTrackLineViewMode == 2) {
    const std::time_t t = static_cast<std::time_t>(m_tmRangeStart + static_cast<int64_t>(position) * 24 * 3600);
    std::tm tm{};
    if (!localtime_r(&t, &tm)) {
      s.Format(u"%d", 0);
    } else if (tm.tm_mday != 1) {
      s.Format(u"%d", tm.tm_mday);
    } else if (tm.tm_mon == 0) {
      s.Format(u"%d/%d/%d", tm.tm_year + 1900, 1, 1);
    } else {
      s.Format(u"%d/%d", tm.tm_mon + 1, 1);
    }
    return s;
  }
  const int ticks = std::max(1, m_nTicksPerHour);
  if (position % ticks == 0) s.Format(u"%02d:%02d", position / ticks, 0);
  return s;
}

void CTimeTrackCtrlPaintManager::RefreshMetrics() {
  CXTPTrackPaintManager::RefreshMetrics();
  SetGridStyle(TRUE, xtpReportGridSolid);
  SetGridStyle(FALSE, xtpReportGridSolid);
  SetHeaderRowsDividerStyle(2);
  SetFooterRowsDividerStyle(2);
  m_clrHeaderRowsDivider = 0x00FF00;
  m_clrFooterRowsDivider = 0xFF0000;
  SetGridColor(0xC1C1C1);
  m_grcHeader.SetStandardValue(0xC1C1C1, 0xA9A9A9, 0.5);
  m_grcGroupRow.SetStandardValue(0xC1C1C1, 0xA9A9A9, 0.5);
  m_grcSelection.SetStandardValue(0xC1C1C1, 0xA9A9A9, 0.5);
  // The report look: header, selection, group rows, texts.
  m_clrHeaderBack = 0xA6A6A6;
  m_clrHeaderBorder = 0xA0A0A0;
  m_clrHighlight = 0x919191;
  m_clrHighlightNoFocus = 0x919191;
  m_clrGroupRowText = 0x808080;
  m_clrHighlightText = 0xFFFFFF;
  m_clrWindowText = 0x7A7A7A;
  m_clrHeaderText = 0x7A7A7A;
  m_clrPreviewText = 0x7A7A7A;
  m_clrGroupRowBack = 0xA6A6A6;
  m_clrGroupShadeBorder = 0xA6A6A6;
  m_bShadeGroupHeadings = TRUE;
  m_bGroupRowTextBold = TRUE;
  m_bDrawSortTriangleAlways = TRUE;
  m_bShadeSortColumn = FALSE;
  m_bHideSelection = FALSE;
  // The track column: grid, header, selection, blocks, time line.
  m_clrTrackGrid = 0xAFAFAF;
  m_clrTrackHeader = 0xA6A6A6;
  m_clrTrackHeaderBorder = 0xA6A6A6;
  m_clrSelectedBlock = 0x464646;
  m_clrSelectedArea = 0x7A7A7A;
  m_clrBlockText = 0x606060;
  m_clrBlockBorder = 0x929292;
  m_clrTimeLineBack = 0xD2D2D2;
  m_clrTimeLineTick = 0xBEBEBE;
  m_clrTimeLineText = 0x464646;
  m_clrWorkArea = 0xD9D9D9;
  m_clrMarker = m_clrTimeLineTick;
}

// ---- records and free functions ----------------------------------------------------------------------
CXTPTrackControlItem* CMyReportRecordBase::GetTrackControlItem(int column) {
  return dynamic_cast<CXTPTrackControlItem*>(GetItem(column));
}

namespace {
constexpr COLORREF kHighlightColor = 0xFFC0C0;  // the blocks of the highlighted owner
constexpr int kBlockMaxLength = 48;

// Truncated toward zero; a value outside int (or no number) is held at the
// nearest end (0 for no number), as slots from a server reply may hold anything.
int TruncateToInt(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return 2147483647;
  if (v <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(v);
}

// Span, colour, length limits 1 and `maxLength`, caption and tooltip of a new block.
void SetupBlock(CXTPTrackBlock* block, int start, int length, DWORD color, int maxLength, LPCTSTR caption,
                LPCTSTR tooltip) {
  block->SetPosition(start);
  block->SetLength(length);
  block->SetColor(color);
  block->SetMinLength(1);
  block->SetMaxLength(maxLength);
  block->SetCaption(caption);
  block->SetTooltip(tooltip);
}

CXTPTrackBlockEx* PlaceBlock(CXTPTrackControlItem* lane, DWORD data, UINT start, UINT end, LPCTSTR caption,
                             LPCTSTR tooltip, LPCTSTR description, BYTE flag, int laneValue, DWORD color) {
  if (!lane) return nullptr;
  auto* block = new CXTPTrackBlockEx;
  block->m_dwData = data;
  block->m_nFlag = flag;
  // An end before the start gives the negative length as it is.
  SetupBlock(block, static_cast<int>(start), static_cast<int>(end - start), color, kBlockMaxLength, caption, tooltip);
  block->SetDescriptionText(description);
  lane->Add(block);
  lane->SetLaneValue(laneValue);
  return block;
}

// The blocks of parallel arrays: plain blocks with the id as item data, or
// (extended) CXTPTrackBlockEx with the id as data value; 0 when the arrays
// are missing or their counts differ.
int FillBlocks(CXTPTrackControlItem* lane, CDWordArray* ids, CUIntArray* starts, CUIntArray* ends,
               CStringArray* captions, DWORD color, bool extended, int maxLength) {
  if (!lane || !ids || !starts || !ends || !captions) return 0;
  const INT_PTR count = ids->GetCount();
  if (starts->GetCount() != count || ends->GetCount() != count || captions->GetCount() != count) return 0;
  for (INT_PTR i = 0; i < count; ++i) {
    CXTPTrackBlock* block;
    if (extended) {
      auto* ex = new CXTPTrackBlockEx;
      ex->m_dwData = ids->GetAt(i);
      block = ex;
    } else {
      block = new CXTPTrackBlock;
      block->SetItemData(ids->GetAt(i));
    }
    const CString caption = captions->GetAt(i);
    SetupBlock(block, static_cast<int>(starts->GetAt(i)), static_cast<int>(ends->GetAt(i) - starts->GetAt(i)), color,
               maxLength, caption, caption);
    lane->Add(block);
  }
  return 1;
}
}  // namespace

CXTPTrackBlockEx* CMyReportRecordBase::AddTimeSchedule(CXTPTrackControlItem* lane, DWORD data, UINT start, UINT end,
                                                       LPCTSTR caption, LPCTSTR tooltip, LPCTSTR description,
                                                       BYTE flag, int laneValue, DWORD color) {
  return PlaceBlock(lane, data, start, end, caption, tooltip, description, flag, laneValue, color);
}

CXTPTrackBlockEx* CMyReportRecordBase::AddTimeSchedule(int column, DWORD data, UINT start, UINT end, LPCTSTR caption,
                                                       LPCTSTR tooltip, LPCTSTR description, BYTE flag, int laneValue,
                                                       DWORD color) {
  return PlaceBlock(GetTrackControlItem(column), data, start, end, caption, tooltip, description, flag, laneValue,
                    color);
}

int CMyReportRecordBase::FillTimeSchedule(CXTPTrackControlItem* lane, CDWordArray* ids, CUIntArray* starts,
                                          CUIntArray* ends, CStringArray* captions, DWORD color) {
  return FillBlocks(lane, ids, starts, ends, captions, color, false, kBlockMaxLength);
}

int CMyReportRecordBase::FillTimeSchedule(int column, CDWordArray* ids, CUIntArray* starts, CUIntArray* ends,
                                          CStringArray* captions, DWORD color) {
  return FillBlocks(GetTrackControlItem(column), ids, starts, ends, captions, color, false, kBlockMaxLength);
}

std::vector<reserve_time_s*>* CMyReportRecordBase::GetTrackReserveData(int column) {
  CXTPTrackControlItem* lane = GetTrackControlItem(column);
  return lane ? reinterpret_cast<std::vector<reserve_time_s*>*>(lane->GetItemData()) : nullptr;
}

void CMyReportRecordBase::SetTrackReserveData(int column, std::vector<reserve_time_s*>* list) {
  if (CXTPTrackControlItem* lane = GetTrackControlItem(column)) lane->SetItemData(reinterpret_cast<DWORD_PTR>(list));
}

// ---- CAssetReserveRecord -----------------------------------------------------------------------------
void CAssetReserveRecord::AddColumns(int firstNumber, int secondNumber, LPCTSTR text3, LPCTSTR text4) {
  AddItem(new CXTPReportRecordItemText(u""));
  AddItem(new CXTPReportRecordItemNumber(firstNumber));
  AddItem(new CXTPReportRecordItemNumber(secondNumber));
  AddItem(new CXTPReportRecordItemText(text3 ? text3 : u""))->SetEditable(FALSE);
  AddItem(new CXTPReportRecordItemText(text4 ? text4 : u""))->SetEditable(FALSE);
  AddItem(new CXTPTrackControlItem)->SetEditable(FALSE);
}

CAssetReserveRecord::CAssetReserveRecord(int highlightOwner, int secondNumber, int firstNumber, LPCTSTR text3,
                                         LPCTSTR text4, std::vector<reserve_time_s*>* booked, int timeFactor,
                                         int color) {
  AddColumns(firstNumber, secondNumber, text3, text4);
  CXTPTrackControlItem* lane = GetTrackControlItem(5);
  if (!booked || !lane) return;
  for (reserve_time_s* slot : *booked) {
    if (!slot || (firstNumber != 0 && slot->seat != firstNumber)) continue;
    const int start = TruncateToInt(timeFactor * slot->start_time);
    const int length = TruncateToInt(timeFactor * slot->end_time - start);
    auto* block = new CXTPTrackBlockEx;
    block->m_dwData = static_cast<DWORD>(slot->idx);
    block->m_nFlag = 0;
    block->m_pReserve = slot;
    const bool mine = slot->owner_idx == highlightOwner;
    block->m_bHighlight = mine ? 1 : 0;
    SetupBlock(block, start, length, mine ? kHighlightColor : static_cast<COLORREF>(color), m_nBlockLayout,
               slot->title, slot->title);
    slot->block = block;
    lane->Add(block);
  }
}

CAssetReserveRecord::CAssetReserveRecord(int secondNumber, int firstNumber, LPCTSTR text3, LPCTSTR text4,
                                         CDWordArray* ids, CUIntArray* starts, CUIntArray* ends,
                                         CStringArray* captions, int color) {
  AddColumns(firstNumber, secondNumber, text3, text4);
  FillBlocks(GetTrackControlItem(5), ids, starts, ends, captions, static_cast<COLORREF>(color), true, m_nBlockLayout);
}

CXTPTrackBlockEx* GfxAddTrackTimeScheduleTo(CMyTrackCtrl* track, std::vector<reserve_time_s*>& list,
                                            CMyReportRecordBase* record, int column, CXTPTrackControlItem* item,
                                            int id, SYSTEMTIME* start, SYSTEMTIME* end, LPCTSTR caption,
                                            LPCTSTR tooltip) {
  if (!track || !start) return nullptr;
  int pos = 0, endPos = 0;
  track->ConvertDateTime2Pos(start, end, &pos, &endPos);
  CXTPTrackControlItem* lane = item ? item : record ? record->GetTrackControlItem(column) : nullptr;
  if (!lane) return nullptr;
  CXTPTrackBlockEx* block = PlaceBlock(lane, static_cast<DWORD>(id), static_cast<UINT>(pos), static_cast<UINT>(endPos),
                                       caption, tooltip, nullptr, 0, 0, kScheduleColor);
  auto* entry = new reserve_time_s{};
  entry->asset = id;
  entry->seat = 0;
  entry->reserve_day = *start;
  entry->start = *start;
  entry->end = end ? *end : *start;
  entry->block = block;
  block->m_pReserve = entry;
  list.push_back(entry);
  return block;
}

uint64_t time_to_reportvalue(double hours, int* hour, int* minute) {
  const int h = static_cast<int>(hours);
  const double fraction = hours - h;
  const int pos = h * 2 + (fraction >= 0.3 ? 1 : 0);
  if (hour) *hour = h;
  if (minute) *minute = static_cast<int>(fraction * 60);
  return (static_cast<uint64_t>(static_cast<uint32_t>(h)) << 32) | static_cast<uint32_t>(pos);
}
