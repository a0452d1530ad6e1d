// The schedule list: position and time conversions by view mode, markers,
// time-line labels, schedules placed with their reservation entries, and the
// grey control with blocks compared pixel for pixel with
// tests/reference/track_ctrl.png (KORVATH_UPDATE_REFERENCE=1 rewrites it).
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFont>
#include <QImage>
#include <QString>
#include <string>
#include <vector>

#include "my_track_ctrl.h"
#include "platform/ui/app.h"
#include "platform/ui/win_qt.h"
#include "platform/ui/window.h"
#include "reference_image.h"
#include "window_shot.h"

namespace {

// Fields not passed stay zero, seconds included, and the weekday is taken as given instead of
// being worked out from the date, so Time(2021, 1, 1) carries weekday 0 although that day is a
// Friday.
SYSTEMTIME Time(int y, int mo, int d, int h = 0, int mi = 0, int weekday = 0) {
  SYSTEMTIME st{};
  st.wYear = static_cast<WORD>(y);
  st.wMonth = static_cast<WORD>(mo);
  st.wDay = static_cast<WORD>(d);
  st.wHour = static_cast<WORD>(h);
  st.wMinute = static_cast<WORD>(mi);
  st.wDayOfWeek = static_cast<WORD>(weekday);
  return st;
}

// The length is passed along with the pointer, and the result is UTF-8, so Korean captions can be
// compared with the plain literals in the tests.
std::string Text(const CString& s) { return QString::fromUtf16(s.GetString(), s.GetLength()).toStdString(); }

std::string Stamp(const SYSTEMTIME& t) {
  char b[40];
  // The weekday is part of the text, so a conversion that sets the date but leaves wDayOfWeek
  // alone shows up in a comparison. Seconds are left out.
  std::snprintf(b, sizeof b, "%04d-%02d-%02d %02d:%02d w%d", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute,
                t.wDayOfWeek);
  return b;
}

// Markers as "position:caption" in the order added.
std::vector<std::string> Markers(CMyTrackCtrl& t) {
  // Reading by index keeps duplicates and the order of adding, so the expected vectors fix both.
  std::vector<std::string> out;
  for (int i = 0; i < t.GetMarkers()->GetCount(); ++i) {
    CXTPTrackMarker* m = t.GetMarkers()->GetAt(i);
    out.push_back(std::to_string(m->GetPosition()) + ":" + Text(m->GetCaption()));
  }
  return out;
}

// Dates to positions (system-time form) by view mode: 9:00 to 12:30 on
// 3 January against base 1 January 2021.
TEST(TrackCtrlConversion, DatesToPositionsByViewMode) {
  // Half-hour modes give 9 * 2 = 18 and 12 * 2 + 1 = 25, length 7. Modes 1 to 4 count days from
  // the base: 3 January is 2, and the end is 3 although the schedule stays within one day, so its
  // length is 1 and not 0.
  struct Case {
    int mode, position, endPosition, result;
  } cases[] = {
      {0, 18, 25, 7}, {1, 2, 3, 1}, {2, 2, 3, 1}, {3, 2, 3, 1}, {4, 2, 3, 1}, {5, 18, 25, 7}, {6, 18, 25, 7}, {9, 18, 25, 7},
  };
  for (const Case& c : cases) {
    CMyTrackCtrl t;
    t.SetTimeLineBaseDate(2021, 1, 1);
    t.SetTrackLineViewMode(c.mode);
    SYSTEMTIME s = Time(2021, 1, 3, 9, 0), e = Time(2021, 1, 3, 12, 30);
    // Both start at -1, a value none of the cases expects, so an output that is not written fails
    // the checks below.
    int pos = -1, end = -1;
    EXPECT_EQ(t.ConvertDateTime2Pos(&s, &e, &pos, &end), c.result) << "mode " << c.mode;
    EXPECT_EQ(pos, c.position) << "mode " << c.mode;
    EXPECT_EQ(end, c.endPosition) << "mode " << c.mode;
    // Without an end: the day scale takes the start as the end (length 1), the half-hour scale gives 0.
    int endUntouched = -7;
    EXPECT_EQ(t.ConvertDateTime2Pos(&s, nullptr, &pos, &endUntouched), (c.mode >= 1 && c.mode <= 4) ? 1 : 0);
  }
}

// The day scale applies here before a view mode is set on the control. Time of day plays no part:
// 3 January 10:00 to 5 January 09:00 is less than 48 hours and still gives 4 - 2 = 2.
TEST(TrackCtrlConversion, DayScaleAgainstABase) {
  CMyTrackCtrl t;
  t.SetTimeLineBaseDate(2021, 1, 1);
  int pos = 0, end = 0;
  // 3 January 10:00 to 5 January 09:00: position 2, length 2.
  EXPECT_EQ(t.ConvertDateTime2Pos(COleDateTime(2021, 1, 3, 10, 0, 0), COleDateTime(2021, 1, 5, 9, 0, 0), &pos, &end), 2);
  EXPECT_EQ(pos, 2);
  EXPECT_EQ(end, 4);
  // With a default end and a null end pointer the length is 0, but the start position is still
  // written.
  EXPECT_EQ(t.ConvertDateTime2Pos(COleDateTime(2021, 1, 3, 10, 0, 0), COleDateTime(), &pos, nullptr), 0);
  EXPECT_EQ(pos, 2);
  // Another base: 28 December 2020.
  SYSTEMTIME base = Time(2020, 12, 28), s = Time(2021, 1, 3, 23, 59);
  // The base passed in is used instead of the control's own: 28 December to 3 January is 6 days,
  // and 23:59 does not round that up to 7.
  EXPECT_EQ(t.ConvertDate2Pos(&base, &s, &s, &pos, &end), 1);
  EXPECT_EQ(pos, 6);
  EXPECT_EQ(t.ConvertDate2Pos(&base, &s, nullptr, &pos, &end), 0);  // a null end needs a null end pointer
  EXPECT_EQ(t.ConvertDate2Pos(&base, &s, nullptr, &pos, nullptr), 0);
  EXPECT_EQ(pos, 6);
  // A range from 1 March to 31 March: 0 to 31, 1 March is position 0 with length 1.
  t.SetTrackLineViewMode(1);
  EXPECT_EQ(t.SetTimeLineRangeByDate(COleDateTime(2021, 3, 1, 15, 0, 0), COleDateTime(2021, 3, 31, 0, 0, 0), 0), 31);
  EXPECT_EQ(t.GetTimeLineMin(), 0);
  SYSTEMTIME m1 = Time(2021, 3, 1);
  EXPECT_EQ(t.ConvertDateTime2Pos(&m1, &m1, &pos, &end), 1);
  EXPECT_EQ(pos, 0);
  // The range call has moved the base from 1 January to the first day of the range and dropped its
  // 15:00, which is why 1 March came out as position 0.
  EXPECT_EQ(t.GetTimeLineBaseDate(), COleDateTime(2021, 3, 1, 0, 0, 0));
  // No date: the base date becomes invalid.
  t.SetTimeLineBaseDate(2021, 2, 30);
  EXPECT_EQ(t.GetTimeLineBaseDate().GetStatus(), COleDateTime::invalid);
}

// Positions to dates by view mode, base Friday 1 January 2021.
TEST(TrackCtrlConversion, PositionsToDatesByViewMode) {
  // Mode 1 counts days. Mode 2 counts half days: position 3 is a day and a half after the base,
  // while length 5 adds two whole days, the odd half being dropped. Mode 5 counts hours and mode 6
  // half hours, so 19 is 09:30 and 3 more end at 11:00. Modes 2 and 5 use another scale here than
  // in the table of dates to positions.
  struct Case {
    int mode, position, length;
    const char *start, *end;
  } cases[] = {
      {0, 3, 2, "untouched", "untouched"},
      {1, 3, 2, "2021-01-04 00:00 w1", "2021-01-06 00:00 w3"},
      {2, 3, 5, "2021-01-02 12:00 w6", "2021-01-04 12:00 w1"},
      {2, 4, 1, "2021-01-03 00:00 w0", "2021-01-03 00:00 w0"},
      {3, 3, 2, "untouched", "untouched"},
      {5, 9, 3, "2021-01-01 09:00 w4", "2021-01-01 12:00 w5"},  // the start keeps the caller's weekday
      {5, 30, 3, "untouched", "untouched"},                    // no such hour of the base day
      {6, 19, 3, "2021-01-01 09:30 w4", "2021-01-01 11:00 w5"},
      {6, 18, 0, "2021-01-01 09:00 w4", "2021-01-01 09:00 w5"},
      {7, 3, 2, "untouched", "untouched"},
  };
  for (const Case& c : cases) {
    CMyTrackCtrl t;
    t.SetTimeLineBaseDate(2021, 1, 1);
    t.SetTrackLineViewMode(c.mode);
    // A date that no case produces serves as the mark for untouched. Its weekday 4 differs from
    // the Friday of the base date, so a weekday left over from the caller can be told from one
    // that was set.
    SYSTEMTIME s = Time(1999, 9, 9, 0, 0, 4), e = Time(1999, 9, 9, 0, 0, 4);
    const std::string untouched = Stamp(s);
    t.ConvertPos2DateTime(c.position, c.length, &s, &e);
    EXPECT_EQ(Stamp(s) == untouched ? "untouched" : Stamp(s), c.start) << "mode " << c.mode << " pos " << c.position;
    EXPECT_EQ(Stamp(e) == untouched ? "untouched" : Stamp(e), c.end) << "mode " << c.mode << " pos " << c.position;
    t.ConvertPos2DateTime(c.position, c.length, &s, nullptr);  // a null end is allowed
  }
  CMyTrackCtrl t;
  t.SetTimeLineBaseDate(2021, 1, 1);
  COleDateTime a, b;
  // Whole days from the base, again with no view mode set: 1 January plus 40 days is 10 February,
  // and the length 3 leads to 13 February.
  t.ConvertPos2Date(40, 3, a, b);
  EXPECT_EQ(a, COleDateTime(2021, 2, 10, 0, 0, 0));
  EXPECT_EQ(b, COleDateTime(2021, 2, 13, 0, 0, 0));
}

TEST(TrackCtrlConversion, HalfHourScaleAndHoursValues) {
  CMyTrackCtrl t;
  // The two dates are decades apart and in reverse order, yet the length is 7: hour and minute
  // alone count on this scale.
  SYSTEMTIME s = Time(2030, 5, 5, 9, 0), e = Time(2001, 1, 1, 12, 30), late = Time(2030, 5, 5, 23, 59);
  int pos = 0, end = 0;
  EXPECT_EQ(t.ConvertTime2Pos(&s, &e, &pos, &end), 7);
  EXPECT_EQ(pos, 18);
  EXPECT_EQ(end, 25);
  // Without an end the start position is written to the end as well, here 23 * 2 + 1 = 47, and the
  // length is 0.
  EXPECT_EQ(t.ConvertTime2Pos(&late, nullptr, &pos, &end), 0);
  EXPECT_EQ(pos, 47);
  EXPECT_EQ(end, 47);
  struct Case {
    // The position is not simply twice the hours cut to an integer: 12.3 is 12:18 and gives 25,
    // not 24, while 9.25 is 09:15 and stays at 18.
    double hours;
    int hour, minute, position;
  } cases[] = {{9.5, 9, 30, 19}, {9.25, 9, 15, 18}, {0, 0, 0, 0}, {23.75, 23, 45, 47}, {12.3, 12, 18, 25}};
  for (const Case& c : cases) {
    int h = -1, m = -1;
    // The result packs two numbers, the hour in the upper 32 bits and the half-hour position in
    // the lower 32. It has to be held in an unsigned 64-bit value for the mask and shift below.
    const uint64_t v = time_to_reportvalue(c.hours, &h, &m);
    EXPECT_EQ(h, c.hour) << c.hours;
    EXPECT_EQ(m, c.minute) << c.hours;
    EXPECT_EQ(static_cast<int>(v & 0xFFFFFFFFu), c.position) << c.hours;
    EXPECT_EQ(static_cast<int>(v >> 32), c.hour) << c.hours;
  }
  // Both output pointers may be null, as the packed result carries the hour and the position
  // anyway.
  EXPECT_EQ(time_to_reportvalue(9.5, nullptr, nullptr), (uint64_t{9} << 32) | 19);
}

TEST(TrackCtrlMarkers, WeekEndsAndWeeklyOrHourly) {
  CMyTrackCtrl t;
  t.SetTimeLineMax(22);
  t.AddWeekEndMarker(2, u"주말", 1);  // the base date is a Monday
  // With Monday at 0, Saturday is 5 and the following Monday 7, so a captioned marker opens the
  // week end and an empty one closes it. The next pair, 26 and 28, lies past the maximum of 22.
  EXPECT_EQ(Markers(t), (std::vector<std::string>{"5:주말", "7:", "12:주말", "14:", "19:주말", "21:"}));

  // Markers beyond the maximum are dropped singly, so 19 can stand without its closing 21. In mode
  // 2 a week takes 14 positions and the closing marker follows 4 later. Modes 5 and 6 mark the
  // hours from position 2 on and caption every third one, which is position 3 in mode 5 but 6 in
  // mode 6.
  struct Case {
    int mode, max, weekday, extra;
    std::vector<std::string> markers;
  } cases[] = {
      {1, 20, 2, -1, {"5:W", "7:", "12:W", "14:", "19:W"}},
      {1, 20, 7, 0, {"0:W", "7:W", "14:W"}},
      {2, 40, 2, -1, {"5:W", "9:", "19:W", "23:", "33:W", "37:"}},
      {5, 8, 0, 0, {"2:", "3:3", "4:", "5:", "6:6", "7:"}},
      {5, 6, 0, 1, {"2:", "3:", "3:3", "4:", "4:", "5:", "5:"}},
      {6, 14, 0, 0, {"2:", "4:", "6:3", "8:", "10:", "12:6"}},
      {0, 48, 1, 1, {"keep:"}},
      {3, 48, 1, 1, {"keep:"}},
      {4, 48, 1, 1, {"keep:"}},
      {7, 48, 1, 1, {"keep:"}},
  };
  for (const Case& c : cases) {
    CMyTrackCtrl m;
    m.SetTrackLineViewMode(c.mode);
    m.SetTimeLineMax(c.max);
    // This marker shows whether the list was cleared: the modes that add markers must lose it, the
    // others must keep it although the last argument asks for clearing.
    m.GetMarkers()->Add(-1, u"keep");
    m.AddWeeklyOrHourlyMarkers(u"W", c.weekday, c.extra, 1);
    std::vector<std::string> got = Markers(m);
    // The keep entry in the table is a tag for the modes that do nothing, not a marker text; the
    // real one reads -1:keep.
    if (c.markers != std::vector<std::string>{"keep:"}) {
      EXPECT_EQ(got, c.markers) << "mode " << c.mode;
    } else {
      EXPECT_EQ(got, (std::vector<std::string>{"-1:keep"})) << "mode " << c.mode;  // nothing added nor cleared
    }
  }
  // Without clear the markers are added to those there.
  CMyTrackCtrl m;
  m.SetTrackLineViewMode(1);
  // With a maximum of 6 one captioned marker fits, at 5, so the expected list stays at two
  // entries.
  m.SetTimeLineMax(6);
  m.GetMarkers()->Add(1, u"a");
  m.AddWeeklyOrHourlyMarkers(u"W", 2, 0, 0);
  EXPECT_EQ(Markers(m), (std::vector<std::string>{"1:a", "5:W"}));
}

TEST(TrackCtrlLook, LabelsTicksAndTimeRange) {
  CTimeTrackCtrlPaintManager pm(1, 0);
  EXPECT_EQ(pm.m_nTicksPerHour, 1);
  // Both end days count: 1 in December, 31 in January, 28 in February and 2 in March make 62.
  EXPECT_EQ(pm.SetTimeRange(2020, 12, 31, 2021, 3, 2), 62);
  EXPECT_EQ(Text(pm.FormatTime(0)), "31");
  // A label shows more where the calendar turns: the full date at a new year, month and day at a
  // new month, otherwise the day alone. Position 0 is the first of the range and still shows just
  // 31.
  EXPECT_EQ(Text(pm.FormatTime(1)), "2021/1/1");
  EXPECT_EQ(Text(pm.FormatTime(2)), "2");
  EXPECT_EQ(Text(pm.FormatTime(32)), "2/1");
  // The same manager moves from days to hours here, so position 9 now reads as a time of day and
  // no longer as a date of the range set above.
  pm.SetTrackLineViewMode(0, 0, 1);
  EXPECT_EQ(pm.m_nTicksPerHour, 1);
  EXPECT_EQ(Text(pm.FormatTime(9)), "09:00");
  CTimeTrackCtrlPaintManager half(0, 2);
  EXPECT_EQ(Text(half.FormatTime(16)), "08:00");
  // Two ticks an hour put the full hours on even positions, 16 being 08:00. The half hours between
  // them get an empty label.
  for (int p = 1; p < 48; p += 2) EXPECT_EQ(Text(half.FormatTime(p)), "") << p;
  // A tick count of 25 is limited to 10.
  EXPECT_EQ(CTimeTrackCtrlPaintManager(0, 25).m_nTicksPerHour, 10);
  CTimeTrackCtrlPaintManager mode;
  // With 0 ticks asked for, the mode decides: 1 for mode 7, 2 for modes 2 and 6.
  mode.SetTrackLineViewMode(7, 0, 0);
  EXPECT_EQ(mode.m_nTicksPerHour, 1);
  mode.SetTrackLineViewMode(2, 0, 0);
  EXPECT_EQ(mode.m_nTicksPerHour, 2);
  mode.SetTrackLineViewMode(6, 0, 0);
  EXPECT_EQ(mode.m_nTicksPerHour, 2);

  // Dates the calendar refuses give 0 and keep the range; a year before 1900 is the time 0.
  CTimeTrackCtrlPaintManager r;
  ASSERT_EQ(r.SetTimeRange(2021, 1, 1, 2021, 1, 10), 10);
  // Kept to show that the three refused calls below leave the start of the range as it was.
  const int64_t start = r.m_tmRangeStart;
  EXPECT_EQ(r.SetTimeRange(1950, 1, 1, 2021, 1, 10), 0);
  EXPECT_EQ(r.SetTimeRange(2021, 13, 1, 2021, 1, 10), 0);
  EXPECT_EQ(r.SetTimeRange(2021, 1, 1, 2021, 2, 30), 0);
  EXPECT_EQ(r.m_tmRangeStart, start);
  EXPECT_EQ(r.SetTimeRange(1800, 1, 1, 1800, 1, 1), 1);
  EXPECT_EQ(r.m_tmRangeStart, 0);
  // The times matter in this overload: 47 hours hold one whole day, and counting the first day as
  // well gives 2, where three calendar dates are touched.
  EXPECT_EQ(r.SetTimeRange(Time(2021, 1, 1, 10), Time(2021, 1, 3, 9)), 2);
  // Hour 24 is outside the range of a system time and refuses the whole call, though the date
  // itself is good.
  SYSTEMTIME bad = Time(2021, 1, 1, 24);
  EXPECT_EQ(r.SetTimeRange(bad, Time(2021, 1, 3)), 0);

  // The grey scheme.
  EXPECT_EQ(r.m_clrGridLine, 0xC1C1C1u);
  EXPECT_EQ(r.GetGridStyle(TRUE), xtpReportGridSolid);
  EXPECT_EQ(r.m_clrHeaderBack, 0xA6A6A6u);
  EXPECT_EQ(r.m_clrTrackGrid, 0xAFAFAFu);
  EXPECT_EQ(r.m_clrWorkArea, 0xD9D9D9u);
  EXPECT_EQ(r.m_clrTimeLineText, 0x464646u);
  EXPECT_EQ(r.m_nBlockMargin, 4);
}

// ---- the control window ------------------------------------------------------------------------------
class TrackCtrlWindow : public ::testing::Test {
 protected:
  // The application object has to exist before its font is read or set. A fixed family and pixel
  // size keep the text of the picture independent of the desktop's settings, and the old font is
  // kept for TearDown. If one of the asserts fails, the test body is skipped but TearDown still
  // runs.
  void SetUp() override {
    platform::ui::EnsureApplication();
    savedFont_ = QApplication::font();
    QFont font(QStringLiteral("NanumGothic"));
    font.setPixelSize(12);
    QApplication::setFont(font);
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), u"owner", WS_POPUP | WS_VISIBLE, 0, 0, 520, 160, nullptr,
                               nullptr));
    ASSERT_TRUE(track.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 520, 160), &owner, 1002));
    // Two ticks an hour match the half-hour positions of the schedules, 48 to a day. The fixture
    // does not delete the manager, the columns or the records it hands to the control.
    track.SetPaintManager(new CTimeTrackCtrlPaintManager(0, 2));
    track.GetPaintManager()->m_nFixedRowHeight = 24;
    // Automatic sizing would change the width of 420 pixels on which the pixel sums of the
    // reference test rest.
    track.GetReportHeader()->SetAutoColumnSizing(FALSE);
    track.GetColumns()->Add(new CXTPReportColumn(0, u"자산", 80));
    track.GetColumns()->Add(new CXTPReportColumn(1, u"일정", 420));
    track.SetTimeLineMin(0);
    track.SetTimeLineMax(48);
    // Positions 16 to 44 are 08:00 to 22:00. These 28 positions over a column of 420 pixels make
    // 15 pixels each.
    track.SetViewPort(16, 44, 1, 1);
    track.SetWorkArea(16, 44);
  }
  void TearDown() override {
    // Child before owner, then the messages still waiting, and the reservation entries last,
    // because the placed blocks hold pointers to them.
    track.DestroyWindow();
    owner.DestroyWindow();
    platform::ui::PumpMessages();
    QApplication::setFont(savedFont_);
    GfxReserveTimeListClear(&list);
  }
  // The cells follow the two columns: text in 0, the track lane in 1. Schedules must therefore
  // name column 1. The record goes to the control, so the pointer returned is for use and not for
  // deleting.
  CMyReportRecordBase* AddRow(LPCTSTR name) {
    auto* record = new CMyReportRecordBase;
    record->AddItem(new CXTPReportRecordItemText(name));
    record->AddItem(new CXTPTrackControlItem);
    track.AddRecord(record);
    return record;
  }

  CWnd owner;
  CMyTrackCtrl track;
  // Filled by GfxAddTrackTimeScheduleTo and emptied in TearDown; the fixture owns the entries, not
  // the control.
  std::vector<reserve_time_s*> list;
  QFont savedFont_;
};

TEST_F(TrackCtrlWindow, SchedulesArePlacedWithTheirEntries) {
  CMyReportRecordBase* row = AddRow(u"회의실");
  SYSTEMTIME s = Time(2026, 3, 2, 9, 0), e = Time(2026, 3, 2, 12, 30);
  CXTPTrackBlockEx* b = GfxAddTrackTimeScheduleTo(&track, list, row, 1, nullptr, 77, &s, &e, u"주간 회의", u"tip");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->GetPosition(), 18);
  EXPECT_EQ(b->GetLength(), 7);
  EXPECT_EQ(b->GetColor(), 0x9F9EF0u);
  EXPECT_EQ(b->m_dwData, 77u);
  EXPECT_EQ(Text(b->GetCaption()), "주간 회의");
  EXPECT_EQ(Text(b->GetTooltip()), "tip");
  EXPECT_EQ(b->GetMinLength(), 1);
  EXPECT_EQ(b->GetMaxLength(), 48);
  CXTPTrackControlItem* lane = row->GetTrackControlItem(1);
  ASSERT_NE(lane, nullptr);
  EXPECT_EQ(lane->GetBlockCount(), 1);
  EXPECT_EQ(lane->GetBlock(0), b);
  ASSERT_EQ(list.size(), 1u);
  reserve_time_s* entry = list[0];
  // Block and entry point at each other, so either one leads to its partner.
  EXPECT_EQ(b->m_pReserve, entry);
  EXPECT_EQ(entry->block, b);
  EXPECT_EQ(entry->asset, 77);
  EXPECT_EQ(entry->seat, 0);
  // The reservation day is a full copy of the start, hour and weekday included, not a date cut to
  // midnight.
  EXPECT_EQ(Stamp(entry->reserve_day), Stamp(s));
  EXPECT_EQ(Stamp(entry->start), Stamp(s));
  EXPECT_EQ(Stamp(entry->end), Stamp(e));
  // The entry gets no title, although the block has a caption, and its start as a number of hours
  // stays 0; the times are in the system-time fields.
  EXPECT_EQ(entry->title, nullptr);
  EXPECT_EQ(entry->start_time, 0);

  // The given cell wins over the column; no cell at all changes nothing.
  CXTPTrackControlItem other;
  EXPECT_NE(GfxAddTrackTimeScheduleTo(&track, list, row, 0, &other, 1, &s, &e, u"", u""), nullptr);
  EXPECT_EQ(other.GetBlockCount(), 1);
  // Column 0 holds text, and without a given cell there is no lane to place on. The count of 2
  // below shows that a refused call leaves no entry in the list.
  EXPECT_EQ(GfxAddTrackTimeScheduleTo(&track, list, row, 0, nullptr, 1, &s, &e, u"", u""), nullptr);
  EXPECT_EQ(GfxAddTrackTimeScheduleTo(&track, list, nullptr, 1, nullptr, 1, &s, &e, u"", u""), nullptr);
  EXPECT_EQ(list.size(), 2u);
  // In day mode the same call takes the day scale.
  track.SetTimeLineBaseDate(2026, 3, 1);
  track.SetTrackLineViewMode(1);
  b = GfxAddTrackTimeScheduleTo(&track, list, row, 1, nullptr, 2, &s, &e, u"", u"");
  // From the base of 1 March, 2 March is position 1, and a schedule within one day has length 1
  // instead of the 7 half hours above.
  EXPECT_EQ(b->GetPosition(), 1);
  EXPECT_EQ(b->GetLength(), 1);
}

TEST_F(TrackCtrlWindow, ViewPortWorkAreaAndPositionByDate) {
  track.SetTimeLineBaseDate(2026, 3, 1);
  track.SetTrackLineViewMode(1);
  track.SetTimeLineRangeByDate(COleDateTime(2026, 3, 1, 0, 0, 0), COleDateTime(2026, 3, 31, 0, 0, 0), 1);
  SYSTEMTIME a = Time(2026, 3, 5), b = Time(2026, 3, 9);
  // 5 March is position 4 and 9 March is 8; the end day is included, which gives 9.
  track.SetViewPortByDate(&a, &b, 0);
  EXPECT_EQ(track.GetViewPortMin(), 4);
  EXPECT_EQ(track.GetViewPortMax(), 9);
  // This form takes a number of positions instead of an end date: 4 + 10 = 14.
  track.SetViewPortByDate2(&a, 10, 0);
  EXPECT_EQ(track.GetViewPortMax(), 14);
  // The 2 is added behind the end date, 9 + 2 = 11, and the start stays at 4.
  track.SetWorkAreaByDate(&a, &b, 2, 1);
  EXPECT_EQ(track.GetWorkAreaMin(), 4);
  EXPECT_EQ(track.GetWorkAreaMax(), 11);
  track.SetTimeLinePositionByDate(COleDateTime(2026, 3, 20, 13, 0, 0), 1);
  EXPECT_EQ(track.GetTimeLinePosition(), 19);
  // The full view port is the range of the time line set at the top, 0 to 31.
  track.SetViewPortFull(0, 0);
  EXPECT_EQ(track.GetViewPortMin(), 0);
  EXPECT_EQ(track.GetViewPortMax(), 31);
}

TEST_F(TrackCtrlWindow, GreyControlWithBlocksReference) {
  const struct {
    const char16_t* name;
    int h0, m0, h1, m1;
  } rows[] = {{u"회의실 A", 9, 0, 12, 30}, {u"회의실 B", 13, 30, 17, 0}, {u"차량 1", 8, 0, 10, 0}, {u"차량 2", 18, 0, 21, 30}};
  for (const auto& r : rows) {
    CMyReportRecordBase* row = AddRow(r.name);
    SYSTEMTIME s = Time(2026, 3, 2, r.h0, r.m0), e = Time(2026, 3, 2, r.h1, r.m1);
    ASSERT_NE(GfxAddTrackTimeScheduleTo(&track, list, row, 1, nullptr, 1, &s, &e, u"예약", u""), nullptr);
  }
  track.SetTimeLinePosition(30);
  track.SetTimeLineBaseDate(2026, 3, 2);
  track.AddWeekEndMarker(7, u"점심", 1);  // every 7 positions from 0: 21, 28 and 35 in the view port
  // Rows are built from the records here, so this must come before the grab and before GetRows is
  // asked for row 0.
  track.Populate();
  track.UpdateNow();
  const QImage shot = korvath::testing::GrabImage(track.GetSafeHwnd());
  ASSERT_FALSE(shot.isNull());
  // The first block (18 to 25 of the view port 16 to 44 over 420 pixels) is in the schedule colour.
  auto* view = platform::ui::WidgetOf(track.GetSafeHwnd())->findChild<QAbstractScrollArea*>();
  ASSERT_NE(view, nullptr);
  const CRect row0 = track.GetRowRect(track.GetRows()->GetAt(0));
  const QPoint origin = view->viewport()->mapTo(platform::ui::WidgetOf(track.GetSafeHwnd()), QPoint(0, 0));
  // Position 23 lies at 80 + 7 * 15 = 185 pixels, inside the block, which runs from 110 to 215,
  // and clear of the marker at 21, which stands at 155.
  const int x = origin.x() + 80 + (23 - 16) * 420 / 28;
  const int y = origin.y() + (row0.top + row0.bottom) / 2;
  // Six pixels above the middle of the row keeps the sample off the centre line. This check does
  // not depend on the reference file, so it also holds in a run that rewrites it.
  EXPECT_EQ(korvath::testing::ColourAt(shot, x, y - 6), 0x9F9EF0u);
  korvath::testing::ExpectMatchesReference(shot, std::string(KV_REPORT_REFERENCE_DIR) + "/track_ctrl.png",
                                           std::string(KV_REPORT_OUTPUT_DIR) + "/track_ctrl_actual.png");
}

}  // namespace

namespace {
// The dirty-flag word and the edit-command switches work as on the report control.
TEST(TrackCtrlRows, ModifiedTrackingAndEditCommands) {
  // No window is created: records, rows and flags work on the bare object, as in the conversion
  // tests.
  CMyTrackCtrl t;
  auto* a = new CMyReportRecordBase;
  auto* b = new CMyReportRecordBase;
  a->AddItem(new CXTPReportRecordItemText(u"x"));
  // The lone blank sets this row apart from the first: of the two rows, one is counted as valid
  // below.
  b->AddItem(new CXTPReportRecordItemText(u" "));
  t.AddRecord(a);
  t.AddRecord(b);
  t.Populate();
  EXPECT_EQ(t.SetModified(a, 1, 0, 0, 0, 0, 0, nullptr), 1);
  EXPECT_EQ(t.IsModified(a), 1);
  EXPECT_EQ(t.IsModified(b), 0);
  // The second way of marking, with the record given by pointer; together with the first it brings
  // the modified count to 2.
  EXPECT_EQ(t.SetRecordModified(0, nullptr, b, 1, 1, -1), 1);
  int added = 0, updated = 0;
  EXPECT_EQ(t.GetModifiedCount(&added, &updated), 2);
  EXPECT_EQ(added, 2);  // marking modified sets the whole mask
  EXPECT_EQ(t.GetValidRowsCount(0, 1), 1);
  EXPECT_EQ(t.IsModified(nullptr), 0);
  t.m_bAllowPaste = 0;
  EXPECT_FALSE(t.IsEditCommandEnabled(ID_EDIT_PASTE));
}
}  // namespace

namespace {
// Columns come from the same texts as the report control's; a width item with
// a leading mark is the default width on the track control, read past on the report.
TEST(TrackCtrlRows, ColumnsFromTheDefinitionTextAndWidthLists) {
  CMyTrackCtrl t;
  // Items are name:width. The leading mark is read past at this point, so the second column is 300
  // wide, and a question mark creates the column hidden but still counts it in the 3.
  EXPECT_EQ(t.InitReportColumns2(u"자산:60;일정:>300;메모:?40", 80, u';', 1, -1, 0), 3);
  EXPECT_EQ(t.GetColumns()->GetAt(1)->GetWidth(), 300);
  EXPECT_FALSE(t.GetColumns()->GetAt(2)->IsVisible());
  CMyReportCtrl r;
  r.InitReportColumns2(u"자산:60;일정:300;메모:40", 80, u';', 1, -1, 0);
  // The same list on both controls: the first item gives the default of 90 here and its own 50 on
  // the report, a question mark hides the column, and a plain number is the width.
  t.ResetColumnWidthByText(u">50;?;70", 0, 90, 10, 0);
  r.ResetColumnWidthByText(u">50;?;70", 0, 90, 10, 0);
  EXPECT_EQ(t.GetColumns()->GetAt(0)->GetWidth(), 90);
  EXPECT_EQ(r.GetColumns()->GetAt(0)->GetWidth(), 50);
  EXPECT_FALSE(t.GetColumns()->GetAt(1)->IsVisible());
  EXPECT_EQ(t.GetColumns()->GetAt(2)->GetWidth(), 70);
  t.SetColumnVisibleWithRange(0, 2, 1, 1, 33);  // column 1 (hidden above) is left out
  EXPECT_TRUE(t.GetColumns()->GetAt(0)->IsVisible());
  EXPECT_FALSE(t.GetColumns()->GetAt(1)->IsVisible());
  EXPECT_EQ(t.GetColumns()->GetAt(2)->GetWidth(), 33);
  // These two calls have no result to compare; the test is that they return, also for a column
  // number that does not exist.
  t.SetPlusMinusColumn(1, 1, 1, 0);
  t.SetPlusMinusColumn(9, 1, 1, 0);  // no such column
  EXPECT_EQ(t.InitReportColumnsByLangId(nullptr, 0, u"X", 0, 1, nullptr, nullptr, 80, 0, 1), 0);  // no database
}
}  // namespace

namespace {
// Text form: a tab inside a cell becomes four blanks, a line break one CR, and
// a row of empty cells still ends with CR LF.
TEST(TrackCtrlRows, TextExportOfTheRows) {
  CMyTrackCtrl t;
  t.AddColumn(new CXTPReportColumn(0, u"a", 50));
  t.AddColumn(new CXTPReportColumn(1, u"b", 50));
  auto* r1 = new CMyReportRecordBase;
  r1->AddItem(new CXTPReportRecordItemText(u"x\ty"));
  r1->AddItem(new CXTPReportRecordItemText(u"1\n2"));
  auto* r2 = new CMyReportRecordBase;
  r2->AddItem(new CXTPReportRecordItemText(u""));
  r2->AddItem(new CXTPReportRecordItemText(u""));
  t.AddRecord(r1);
  t.AddRecord(r2);
  t.Populate();
  CString out;
  // One row alone: the cells are joined by a tab, and 2 is returned for a row of two cells.
  EXPECT_EQ(t.CopyRecordDataToText(r1, out, 0, 0, 0, -1, -1, -1, -1, 0, 0), 2);
  EXPECT_EQ(Text(out), "x    y\t1\r2\r\n");
  // Emptied so that the text of the single row cannot be part of the next expectation, however the
  // call fills the string.
  out.Empty();
  EXPECT_EQ(t.GetAllRecordsText(u"T", nullptr, CString(), out, 0, 1, 1, 0, nullptr, 0, -1, -1, -1, -1, 0, 0, 1), 1);
  // The title comes first, then the column captions, then the rows. The second row has two empty
  // cells and leaves just its tab and the line end.
  EXPECT_EQ(Text(out), "T\r\na\tb\r\nx    y\t1\r2\r\n\t\r\n");
}
}  // namespace
