// The calendar kit (offscreen Qt): the memory provider's data file, the
// notification connection, view layouts and hit tests, the update context,
// date formats, the reminders window, the caption bar and printed day views.
#include "platform/kits/calendar/calendar.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "platform/ui/messages.h"
#include "platform/ui/styles.h"
#include "test_env.h"

namespace {

// Adds an event through the same calls a host program would make and hands it back for further
// changes. The provider tests use it on local providers, while the control tests use it on the
// fixture's data_, which the control shows, so an added event can be hit, painted or reminded of.
// The provider must be open, since a closed one refuses the event. EXPECT_TRUE only records that
// failure and the event is still returned. Setters called on the returned event afterwards reach
// the provider: SetPrivate after the add comes back from the saved file.
CXTPCalendarEventPtr NewEvent(CXTPCalendarData& data, LPCTSTR subject, COleDateTime from, COleDateTime to) {
  auto ev = data.CreateNewEvent();
  ev->SetSubject(subject);
  ev->SetStartTime(from);
  ev->SetEndTime(to);
  EXPECT_TRUE(data.AddEvent(ev));
  return ev;
}

std::u16string Path(const std::string& p) { return platform::Utf8ToWide(p); }

TEST(CalendarProvider, SavesWholeAndRefusesDamagedFiles) {
  const std::string dir = korvath::testing::MakeTempDir("calendar_provider");
  CXTPCalendarMemoryDataProvider data;
  EXPECT_FALSE(data.AddEvent(data.CreateNewEvent()));  // not open
  ASSERT_TRUE(data.Open());
  EXPECT_FALSE(data.Save());  // no data file
  data.Close();
  // The source is set while the provider is closed, and the Open that follows reads it.
  data.SetDataSource(Path(dir + "/cal.txt").c_str());
  ASSERT_TRUE(data.Open());  // a missing file is an empty calendar
  // The data file separates its fields with tabs, as the damaged records below show, so a subject
  // holding a backslash and a tab comes back only if both survive the writing. The first letters
  // check that text outside ASCII does too.
  auto a = NewEvent(data, u"Ünïcode \\ tab\t", COleDateTime(2026, 1, 2, 8, 0, 0), COleDateTime(2026, 1, 2, 9, 30, 0));
  a->SetPrivate(TRUE);
  a->SetReminderMinutesBeforeStart(45);
  auto b = NewEvent(data, u"Night", COleDateTime(2026, 1, 2, 23, 0, 0), COleDateTime(2026, 1, 3, 1, 0, 0));
  // Ids count from 1 in the order of adding. The lookups by id after reading back rely on this,
  // and a stored id of 0 counts as damage.
  EXPECT_EQ(a->GetEventID(), 1u);
  EXPECT_EQ(b->GetEventID(), 2u);
  ASSERT_TRUE(data.Save());

  // A second provider does the reading, so what it finds can only have come from the file.
  CXTPCalendarMemoryDataProvider back;
  back.SetDataSource(Path(dir + "/cal.txt").c_str());
  ASSERT_TRUE(back.Open());
  ASSERT_NE(back.GetEvent(1), nullptr);
  EXPECT_EQ(back.GetEvent(1)->GetSubject(), u"Ünïcode \\ tab\t");
  EXPECT_TRUE(back.GetEvent(1)->IsPrivate());
  EXPECT_EQ(back.GetEvent(1)->GetReminderMinutesBeforeStart(), 45);
  // An event past midnight is on both days.
  EXPECT_EQ(back.RetrieveDayEvents(COleDateTime(2026, 1, 3, 0, 0, 0)).size(), 1u);
  // The 2nd holds both events, the 08:00 one and the one that starts at 23:00. The 3rd above holds
  // only the latter, which runs to 01:00.
  EXPECT_EQ(back.RetrieveDayEvents(COleDateTime(2026, 1, 2, 0, 0, 0)).size(), 2u);
  // New ids continue after the stored ones.
  EXPECT_EQ(NewEvent(back, u"c", COleDateTime(2026, 1, 5, 1, 0, 0), COleDateTime(2026, 1, 5, 2, 0, 0))->GetEventID(), 3u);

  // Apart from the first text, each has the right heading line and fails on its records. A full
  // record has nine fields; the one ending in "seven" has eight. In the text with the repeated id
  // the first record is good by itself, so it also shows that one bad record refuses the whole
  // file.
  const char* damaged[] = {
      "not a calendar\n",
      "KVCAL1\n1\t1\t2\t0\t15\t0\tonly\tseven\n",
      "KVCAL1\n1\t5\t2\t0\t15\t0\ta\tb\tc\n",        // ends before it starts
      "KVCAL1\n0\t1\t2\t0\t15\t0\ta\tb\tc\n",        // id 0
      "KVCAL1\n1\t1\t2\t0\t15\t0\ta\tb\tc\n1\t1\t2\t0\t15\t0\ta\tb\tc\n",  // id twice
      "KVCAL1\n1\tnan\t2\t0\t15\t0\ta\tb\tc\n",
      "KVCAL1\n1\t1\t2\t0\t15\t9\ta\tb\tc\n",        // recurrence state
  };
  for (const char* text : damaged) {
    const std::string file = dir + "/bad.txt";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // Open reads the file. Binary mode keeps the line ends as written, and trunc drops the
    // previous text.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    CXTPCalendarMemoryDataProvider bad;
    bad.SetDataSource(Path(file).c_str());
    EXPECT_FALSE(bad.Open()) << text;
    EXPECT_FALSE(bad.IsOpen());
    // Refusal is all or nothing: records read before the damaged one must not stay behind in the
    // provider.
    EXPECT_TRUE(bad.GetAllEvents().empty());
  }
  // A save that cannot write leaves the old file whole.
  CXTPCalendarMemoryDataProvider blocked;
  // Open accepts this path because a missing file reads as an empty calendar. The missing folder
  // shows only when Save has to create the file.
  blocked.SetDataSource(Path(dir + "/missing-folder/cal.txt").c_str());
  ASSERT_TRUE(blocked.Open());
  NewEvent(blocked, u"x", COleDateTime(2026, 1, 5, 1, 0, 0), COleDateTime(2026, 1, 5, 2, 0, 0));
  EXPECT_FALSE(blocked.Save());
}

TEST(CalendarNotify, HandlersGoWithTheirSinkAndMayUnadviseWhileCalled) {
  CXTPNotifyConnection connection;
  std::vector<int> calls;
  {
    CXTPNotifySink sink;
    sink.Advise(&connection, 10, [&](XTP_NOTIFY_CODE, WPARAM w, LPARAM) { calls.push_back(static_cast<int>(w)); });
    sink.Advise(&connection, 10, [&](XTP_NOTIFY_CODE, WPARAM, LPARAM) {
      calls.push_back(-1);
      // This removes the running handler as well as the one after it, while SendEvent is still
      // going through them. SendEvent must therefore neither call the third handler nor trip over
      // the changed list.
      sink.UnadviseAll();
    });
    sink.Advise(&connection, 10, [&](XTP_NOTIFY_CODE, WPARAM, LPARAM) { calls.push_back(-2); });  // gone by then
    // The answer is the number of handlers that ran, in the order they were advised: the first
    // records 7, the second records -1, and the third is gone, which gives 2.
    EXPECT_EQ(connection.SendEvent(10, 7, 0), 2);
    EXPECT_EQ(connection.SendEvent(10, 8, 0), 0);
    // A sink emptied by UnadviseAll can advise again. This handler is still connected when the
    // scope ends, so only the sink's destructor can take it off.
    sink.Advise(&connection, 11, [&](XTP_NOTIFY_CODE, WPARAM, LPARAM) { calls.push_back(11); });
  }
  EXPECT_EQ(connection.SendEvent(11, 0, 0), 0);  // the sink went
  EXPECT_EQ(calls, (std::vector<int>{7, -1}));
  // A connection that goes first leaves the sink usable.
  CXTPNotifySink sink;
  {
    CXTPNotifyConnection shortLived;
    sink.Advise(&shortLived, 1, [](XTP_NOTIFY_CODE, WPARAM, LPARAM) {});
  }
  // The connection is already destroyed here, so the sink must have dropped its link to it.
  // Nothing is compared: the test passes by getting through this call and the sink's destructor.
  sink.UnadviseAll();
}

// Gives each test a fresh control of 700 by 500 pixels in a parent window, showing an open and
// empty provider on a fixed date. The expected dates, rows and pixels in the tests below are
// worked out from these settings.
class CalendarControlTest : public ::testing::Test {
 protected:
  // The parent must exist before the child control is created in it. If an ASSERT fails here,
  // GoogleTest skips the test body but still calls TearDown, so TearDown has to cope with windows
  // that were never created.
  void SetUp() override {
    ASSERT_TRUE(owner_.CreateEx(0, nullptr, u"owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 760, 580, nullptr,
                                nullptr));
    ASSERT_TRUE(ctrl_.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 700, 500), &owner_, 5));
    ASSERT_TRUE(data_.Open());
    ctrl_.SetDataProvider(&data_);
    ctrl_.SetCurrentDate(COleDateTime(2026, 12, 16, 0, 0, 0));  // a Wednesday
    // With Monday first, the week of Wednesday the 16th starts on the 14th. The expected week,
    // work week and month starts depend on this.
    ctrl_.GetCalendarOptions()->nFirstDayOfTheWeek = 2;          // Monday
  }
  void TearDown() override {
    ctrl_.DestroyWindow();
    owner_.DestroyWindow();
  }
  CRect Client() const {
    CRect r;
    ctrl_.GetClientRect(&r);
    return r;
  }
  // Members are destroyed in reverse order, data_ first and owner_ last. TearDown has destroyed
  // both windows before that.
  CWnd owner_;
  CXTPCalendarControl ctrl_;
  CXTPCalendarMemoryDataProvider data_;
};

TEST_F(CalendarControlTest, ViewsShowTheirDays) {
  struct Case {
    XTPCalendarViewType type;
    int timelineScale;
    int days;
    COleDateTime first;
  };
  // The month view shows six full weeks: December 1, 2026 is a Tuesday, so its grid starts on
  // Monday, November 30 and has 6 * 7 = 42 days. The timeline at month scale has no such padding
  // and shows just the 31 days from December 1.
  const Case cases[] = {
      {xtpCalendarDayView, 0, 1, COleDateTime(2026, 12, 16, 0, 0, 0)},
      {xtpCalendarWorkWeekView, 0, 5, COleDateTime(2026, 12, 14, 0, 0, 0)},
      {xtpCalendarWeekView, 0, 7, COleDateTime(2026, 12, 14, 0, 0, 0)},
      {xtpCalendarMonthView, 0, 42, COleDateTime(2026, 11, 30, 0, 0, 0)},
      {xtpCalendarTimeLineView, xtpTSPID_Day, 1, COleDateTime(2026, 12, 16, 0, 0, 0)},
      {xtpCalendarTimeLineView, xtpTSPID_WorkWeek, 5, COleDateTime(2026, 12, 14, 0, 0, 0)},
      {xtpCalendarTimeLineView, xtpTSPID_Week, 7, COleDateTime(2026, 12, 14, 0, 0, 0)},
      {xtpCalendarTimeLineView, xtpTSPID_Month, 31, COleDateTime(2026, 12, 1, 0, 0, 0)},
  };
  for (const Case& c : cases) {
    ctrl_.SwitchActiveView(c.type);
    // A scale of 0, as in the first four rows, leaves the timeline alone. The scale is set after
    // the switch and before the days are counted, because it decides how many days the timeline
    // shows.
    if (c.timelineScale) ctrl_.GetTimeLineView()->SetTimeScaleID(c.timelineScale);
    CXTPCalendarView* v = ctrl_.GetActiveView();
    ASSERT_EQ(v->GetViewType(), c.type);
    EXPECT_EQ(v->GetViewDayCount(), c.days) << c.type << "/" << c.timelineScale;
    EXPECT_EQ(v->GetViewDayDate(0), c.first) << c.type << "/" << c.timelineScale;
    // Every day has its own rectangle inside the control, hit-testing back to it.
    for (int i = 0; i < c.days; ++i) {
      const CRect r = v->GetDayRect(i, Client());
      ASSERT_FALSE(r.IsRectEmpty());
      XTP_CALENDAR_HITTESTINFO hit;
      // The point lies near the lower left corner of the day, away from any header along its top.
      ASSERT_TRUE(v->HitTest(CPoint(r.left + 2, r.bottom - 3), &hit));
      // A COleDateTime counts days, with the time of day as the fraction. A hit may carry the time
      // of the row under the point, so floor cuts it back to the date.
      EXPECT_EQ(std::floor(hit.dt.m_dt), v->GetViewDayDate(i).m_dt);
    }
  }
}

TEST_F(CalendarControlTest, DayViewRowsFollowTheScale) {
  ctrl_.SwitchActiveView(xtpCalendarDayView);
  CXTPCalendarDayView* day = ctrl_.GetDayView();
  // December 30, 1899 is day zero of COleDateTime, so these values are times of day without a
  // date.
  day->SetScaleMinTime(COleDateTime(1899, 12, 30, 6, 0, 0));
  day->SetScaleMaxTime(COleDateTime(1899, 12, 30, 23, 59, 59));
  struct Case {
    int minutes;
    int rows;
  };
  // The scale runs from 06:00 to one second before midnight and still counts as 18 full hours. The
  // rows are 18 * 60 / minutes, for example 1080 / 15 = 72.
  for (const Case& c : {Case{60, 18}, Case{30, 36}, Case{15, 72}, Case{10, 108}, Case{6, 180}, Case{5, 216}}) {
    day->SetScaleInterval(COleDateTimeSpan(0, c.minutes / 60, c.minutes % 60, 0));
    EXPECT_EQ(day->GetRowCount(), c.rows) << c.minutes;
  }
  day->SetScaleInterval(COleDateTimeSpan(0, 0, 0, 20));  // under a minute: refused
  // The refused interval leaves the last one from the loop, 5 minutes, in force.
  EXPECT_DOUBLE_EQ(day->GetScaleInterval().GetTotalMinutes(), 5.0);
  day->SetScaleInterval(COleDateTimeSpan(0, 0, 30, 0));
  ctrl_.GetCalendarOptions()->dtWorkDayStartTime = COleDateTime(1899, 12, 30, 9, 0, 0);
  day->ScrollToWorkDayBegin();
  // Rows count from the start of the scale, not from midnight: 06:00 to 09:00 is 3 hours of two
  // rows each, so 09:00 is row 6.
  EXPECT_EQ(day->GetTopRow(), 6);
  // The cell under a point is the row's time; an event there is found.
  auto ev = NewEvent(data_, u"Call", COleDateTime(2026, 12, 16, 10, 0, 0), COleDateTime(2026, 12, 16, 11, 0, 0));
  const CRect col = day->GetDayRect(0, Client());
  XTP_CALENDAR_HITTESTINFO hit;
  // The header and each row are 20 pixels high, and the top row is 09:00 after the scroll.
  // Skipping the header and two rows lands in the 10:00 row, with 5 more pixels to be inside it.
  // Without the scroll the same point would be another time.
  ASSERT_TRUE(day->HitTest(CPoint(col.left + 5, col.top + 20 + 2 * 20 + 5), &hit));  // third row from 09:00
  EXPECT_EQ(hit.uHitCode, xtpCalendarHitTestDayViewCell | xtpCalendarHitTestEvent);
  EXPECT_EQ(hit.dt, COleDateTime(2026, 12, 16, 10, 0, 0));
  ASSERT_NE(hit.pEvent, nullptr);
  EXPECT_EQ(hit.pEvent->GetEventID(), ev->GetEventID());
  ASSERT_TRUE(day->HitTest(CPoint(col.left + 5, col.top + 20 + 5), &hit));
  EXPECT_EQ(hit.uHitCode, xtpCalendarHitTestDayViewCell);
  EXPECT_EQ(hit.dt, COleDateTime(2026, 12, 16, 9, 0, 0));
  EXPECT_FALSE(day->HitTest(CPoint(-5, -5), &hit));
}

TEST_F(CalendarControlTest, ChangesReachTheHandlersAndUpdatesPaintOnce) {
  std::vector<XTP_NOTIFY_CODE> codes;
  CXTPNotifySink sink;
  // Steps through the codes by number and relies on the deleted code lying between the added and
  // the changed one. Outside that range the deletion would not be recorded.
  for (XTP_NOTIFY_CODE c = XTP_NC_CALENDAREVENTWASADDED; c <= XTP_NC_CALENDAREVENTWASCHANGED; ++c)
    sink.Advise(ctrl_.GetConnection(), c, [&](XTP_NOTIFY_CODE code, WPARAM, LPARAM) { codes.push_back(code); });
  const int before = ctrl_.GetRedrawCount();
  {
    // While this object lives, changes to the data and the theme are held back from painting. Its
    // destructor at the end of the scope makes the one repaint, which is why the count is compared
    // both inside and after the block. Notifications are not held back: all three arrive.
    CXTPCalendarControl::CUpdateContext update(&ctrl_, xtpCalendarUpdateAll);
    auto ev = NewEvent(data_, u"a", COleDateTime(2026, 12, 16, 9, 0, 0), COleDateTime(2026, 12, 16, 10, 0, 0));
    // ChangeEvent and DeleteEvent are both given this copy and accept it, so the provider does not
    // insist on the very object that was added.
    auto changed = std::make_shared<CXTPCalendarEvent>(*ev);
    changed->SetSubject(u"b");
    EXPECT_TRUE(data_.ChangeEvent(changed));
    EXPECT_TRUE(data_.DeleteEvent(changed));
    ctrl_.SetPaintTheme(xtpCalendarThemeOffice2007);
    EXPECT_EQ(ctrl_.GetRedrawCount(), before);
  }
  EXPECT_EQ(ctrl_.GetRedrawCount(), before + 1);
  EXPECT_EQ(codes, (std::vector<XTP_NOTIFY_CODE>{XTP_NC_CALENDAREVENTWASADDED, XTP_NC_CALENDAREVENTWASCHANGED,
                                                 XTP_NC_CALENDAREVENTWASDELETED}));
  // Another provider: the old one's changes no longer arrive.
  CXTPCalendarMemoryDataProvider other;
  // The sink stays on the control's own connection, so any code that still arrived from data_
  // would be added to the list. The size stays at 3.
  ctrl_.SetDataProvider(&other);
  EXPECT_TRUE(other.IsOpen());  // opened by the control
  NewEvent(data_, u"old", COleDateTime(2026, 12, 16, 9, 0, 0), COleDateTime(2026, 12, 16, 10, 0, 0));
  EXPECT_EQ(codes.size(), 3u);
  // Takes the local provider off before it goes out of scope, as the fixture's control outlives
  // it. It also sets up the next two checks: without a provider nothing is deleted and a day has
  // no events.
  ctrl_.SetDataProvider(nullptr);
  EXPECT_EQ(ctrl_.DeleteSelectedEvents(), 0);
  EXPECT_TRUE(ctrl_.RetrieveDayEvents(COleDateTime(2026, 12, 16, 0, 0, 0)).empty());
}

TEST_F(CalendarControlTest, DateFormatsAndTheReminderList) {
  const COleDateTime d(2026, 3, 7, 14, 5, 0);
  struct Case {
    const char16_t* format;
    const char16_t* text;
  };
  // The length of a run of letters picks the form: d is the bare number, dd has two digits, ddd is
  // the short weekday and dddd the full one. M works the same way, with MMM and MMMM as names.
  // Other characters are copied as they stand.
  for (const Case& c : {Case{u"MMMM d", u"March 7"}, Case{u"d", u"7"}, Case{u"dd/MM/yyyy", u"07/03/2026"},
                        Case{u"ddd, MMM d yy", u"Sat, Mar 7 26"}, Case{u"dddd", u"Saturday"}})
    EXPECT_EQ(CXTPCalendarControl::FormatDate(d, c.format), c.text) << std::string(c.format, c.format + 3);
  COleDateTime bad;
  bad.SetStatus(COleDateTime::invalid);
  EXPECT_TRUE(CXTPCalendarControl::FormatDate(bad, u"d").IsEmpty());
  EXPECT_EQ(CXTPCalendarControl::FormatEventTime(d), u"14:05");

  const COleDateTime now = COleDateTime::GetCurrentTime();
  // The event starts in 10 minutes and reminds 15 minutes ahead, so its reminder fell due 5
  // minutes ago. The "Later" event starts in 2 hours, so its reminder is still 1 hour 45 minutes
  // away.
  auto due = NewEvent(data_, u"Due", now + COleDateTimeSpan(0, 0, 10, 0), now + COleDateTimeSpan(0, 1, 0, 0));
  due->SetReminder(TRUE);
  due->SetReminderMinutesBeforeStart(15);
  auto later = NewEvent(data_, u"Later", now + COleDateTimeSpan(0, 2, 0, 0), now + COleDateTimeSpan(0, 3, 0, 0));
  later->SetReminder(TRUE);
  later->SetReminderMinutesBeforeStart(15);
  NewEvent(data_, u"No reminder", now, now + COleDateTimeSpan(0, 1, 0, 0));
  CXTPCalendarRemindersDialog reminders(&ctrl_);
  ASSERT_TRUE(reminders.Create(nullptr));
  ASSERT_EQ(reminders.GetDueEvents().size(), 1u);
  EXPECT_EQ(reminders.GetDueEvents()[0]->GetSubject(), u"Due");
  EXPECT_EQ(reminders.GetDlgItem(XTP_IDC_RMD_LIST)->SendMessage(LB_GETCOUNT), 1);
  reminders.DismissAt(0);
  // Dismissing turns off the reminder of the event in the provider, not just its line in the
  // window. That is why the next update does not list it again.
  EXPECT_FALSE(data_.GetEvent(due->GetEventID())->IsReminder());
  EXPECT_EQ(reminders.UpdateReminders(), 0);
  ctrl_.EnableReminders(FALSE);
  // 600 minutes before a start 2 hours away is 8 hours ago, so this reminder is now due. The 0
  // that follows comes from the disabled reminders alone, and the 1 after enabling them shows that
  // the reminder was kept.
  later->SetReminderMinutesBeforeStart(600);
  EXPECT_EQ(reminders.UpdateReminders(), 0);
  ctrl_.EnableReminders(TRUE);
  EXPECT_EQ(reminders.UpdateReminders(), 1);
  reminders.DestroyWindow();
}

}  // namespace

// A canvas of the window layer to print into.
class Canvas {
 public:
  // The bitmap is created from dc_, so dc_ must stay declared before bmp_: members are initialised
  // in the order of their declaration, not of this list.
  Canvas(int width, int height) : dc_(::CreateCompatibleDC(nullptr)), bmp_(::CreateCompatibleBitmap(dc_, width, height)) {
    old_ = ::SelectObject(dc_, bmp_);
  }
  // The old object goes back into the DC first, because GDI does not delete a bitmap that is still
  // selected into one.
  ~Canvas() {
    ::SelectObject(dc_, old_);
    ::DeleteObject(bmp_);
    ::DeleteDC(dc_);
  }
  HDC dc() const { return dc_; }
  COLORREF At(int x, int y) const { return ::GetPixel(dc_, x, y); }
  // The rows of dark pixels down a column (the grid lines crossing it), by their first y.
  std::vector<int> DarkRuns(int x, int fromY, int toY) const {
    // Only the first pixel of a run is recorded, so a line two pixels thick counts once: dark
    // pixels at 20, 21 and 40 give 20 and 40. The range includes fromY and leaves out toY, and a
    // run already dark at fromY counts as starting there.
    std::vector<int> runs;
    bool in = false;
    for (int y = fromY; y < toY; ++y) {
      const COLORREF c = At(x, y);
      const bool dark = GetRValue(c) < 96 && GetGValue(c) < 96 && GetBValue(c) < 96;
      if (dark && !in) runs.push_back(y);
      in = dark;
    }
    return runs;
  }

 private:
  HDC dc_;
  HBITMAP bmp_;
  HGDIOBJ old_;
};

TEST_F(CalendarControlTest, CaptionBarSwitchesViewsAndMovesTheDates) {
  ctrl_.SwitchActiveView(xtpCalendarDayView);
  // Taken while the bar is still hidden, as the measure for how far the day moves down once it is
  // shown.
  const CRect before = ctrl_.GetDayView()->GetDayRect(0, ctrl_.GetViewRect());
  EXPECT_EQ(ctrl_.GetViewRect(), Client());  // hidden at first
  CXTPCalendarCaptionBar* bar = ctrl_.GetCaptionBar();
  EXPECT_EQ(bar->HitTest(CPoint(30, 10), Client()), xtpCalendarCaptionBar_None);
  ctrl_.ShowCaptionBar(TRUE);
  EXPECT_TRUE(bar->GetPartRect(xtpCalendarCaptionBar_ShowTimeline, Client()).IsRectEmpty());
  bar->ShowTimelineButton(TRUE);
  // The views lie below the bar: their layout and hit tests leave it out.
  const CRect views = ctrl_.GetViewRect();
  EXPECT_EQ(views.top, CXTPCalendarCaptionBar::kHeight);
  EXPECT_EQ(ctrl_.GetDayView()->GetDayRect(0, views).top, before.top + CXTPCalendarCaptionBar::kHeight);
  XTP_CALENDAR_HITTESTINFO hit;
  const CRect dayButton = bar->GetPartRect(xtpCalendarCaptionBar_SwitchViewDay, Client());
  // The point is inside the control but on the bar, so the view must not claim it as one of its
  // cells.
  EXPECT_FALSE(ctrl_.GetDayView()->HitTest(dayButton.CenterPoint(), &hit));
  ASSERT_TRUE(ctrl_.GetDayView()->HitTest(CPoint(views.left + 60, views.top + 20 + 5), &hit));
  EXPECT_EQ(hit.uHitCode, xtpCalendarHitTestDayViewCell);
  // Every part is found where it is laid out, none over another.
  for (int p = xtpCalendarCaptionBar_ScrollPrevDate; p <= xtpCalendarCaptionBar_ShowTimeline; ++p) {
    const auto part = static_cast<XTPCalendarCaptionBarPart>(p);
    const CRect r = bar->GetPartRect(part, Client());
    ASSERT_FALSE(r.IsRectEmpty()) << p;
    EXPECT_EQ(bar->HitTest(r.CenterPoint(), Client()), part);
  }

  int notified = 0;
  CXTPNotifySink sink;
  sink.Advise(ctrl_.GetConnection(), XTP_NC_CALENDARLBUTTONDOWN, [&](XTP_NOTIFY_CODE, WPARAM, LPARAM) { ++notified; });
  // Looks the rectangle up anew for each click, so it follows any change of the bar's layout. The
  // mouse messages carry client coordinates, x in the low word and y in the high one.
  auto click = [&](XTPCalendarCaptionBarPart part) {
    const CPoint at = bar->GetPartRect(part, Client()).CenterPoint();
    ctrl_.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(at.x, at.y));
    ctrl_.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
  };
  struct Step {
    XTPCalendarCaptionBarPart part;
    XTPCalendarViewType view;
    BOOL timeline;
    XTPCalendarCaptionBarPart checked;
    COleDateTime current;
    const char16_t* caption;
  };
  // The steps are one continuous run: each starts from the view and date the step before left, so
  // they cannot be reordered or removed singly. The arrows move by the period shown, for example 7
  // days in the work week, from the 16th to the 23rd. A day cut short by February is not restored:
  // January 30 becomes February 28, and going back gives January 28.
  const Step steps[] = {
      {xtpCalendarCaptionBar_SwitchViewDay, xtpCalendarDayView, FALSE, xtpCalendarCaptionBar_SwitchViewDay,
       COleDateTime(2026, 12, 16, 0, 0, 0), u"December 16, 2026"},
      {xtpCalendarCaptionBar_ScrollNextDate, xtpCalendarDayView, FALSE, xtpCalendarCaptionBar_SwitchViewDay,
       COleDateTime(2026, 12, 17, 0, 0, 0), u"December 17, 2026"},
      {xtpCalendarCaptionBar_ScrollPrevDate, xtpCalendarDayView, FALSE, xtpCalendarCaptionBar_SwitchViewDay,
       COleDateTime(2026, 12, 16, 0, 0, 0), u"December 16, 2026"},
      {xtpCalendarCaptionBar_SwitchViewWorkWeek, xtpCalendarWorkWeekView, FALSE, xtpCalendarCaptionBar_SwitchViewWorkWeek,
       COleDateTime(2026, 12, 16, 0, 0, 0), u"December 14 - 18, 2026"},
      {xtpCalendarCaptionBar_ScrollNextDate, xtpCalendarWorkWeekView, FALSE, xtpCalendarCaptionBar_SwitchViewWorkWeek,
       COleDateTime(2026, 12, 23, 0, 0, 0), u"December 21 - 25, 2026"},
      {xtpCalendarCaptionBar_SwitchViewWeek, xtpCalendarWeekView, FALSE, xtpCalendarCaptionBar_SwitchViewWeek,
       COleDateTime(2026, 12, 23, 0, 0, 0), u"December 21 - 27, 2026"},
      {xtpCalendarCaptionBar_ScrollNextDate, xtpCalendarWeekView, FALSE, xtpCalendarCaptionBar_SwitchViewWeek,
       COleDateTime(2026, 12, 30, 0, 0, 0), u"December 28, 2026 - January 3, 2027"},
      {xtpCalendarCaptionBar_SwitchViewMonth, xtpCalendarMonthView, FALSE, xtpCalendarCaptionBar_SwitchViewMonth,
       COleDateTime(2026, 12, 30, 0, 0, 0), u"December 2026"},
      {xtpCalendarCaptionBar_ScrollNextDate, xtpCalendarMonthView, FALSE, xtpCalendarCaptionBar_SwitchViewMonth,
       COleDateTime(2027, 1, 30, 0, 0, 0), u"January 2027"},
      // February has no 30th: its last day.
      {xtpCalendarCaptionBar_ScrollNextDate, xtpCalendarMonthView, FALSE, xtpCalendarCaptionBar_SwitchViewMonth,
       COleDateTime(2027, 2, 28, 0, 0, 0), u"February 2027"},
      {xtpCalendarCaptionBar_ScrollPrevDate, xtpCalendarMonthView, FALSE, xtpCalendarCaptionBar_SwitchViewMonth,
       COleDateTime(2027, 1, 28, 0, 0, 0), u"January 2027"},
      // The timeline switch: the timeline at the remembered scale (the month's).
      {xtpCalendarCaptionBar_ShowTimeline, xtpCalendarTimeLineView, TRUE, xtpCalendarCaptionBar_SwitchViewMonth,
       COleDateTime(2027, 1, 28, 0, 0, 0), u"January 2027"},
      {xtpCalendarCaptionBar_SwitchViewDay, xtpCalendarTimeLineView, TRUE, xtpCalendarCaptionBar_SwitchViewDay,
       COleDateTime(2027, 1, 28, 0, 0, 0), u"January 28, 2027"},
      {xtpCalendarCaptionBar_ScrollNextDate, xtpCalendarTimeLineView, TRUE, xtpCalendarCaptionBar_SwitchViewDay,
       COleDateTime(2027, 1, 29, 0, 0, 0), u"January 29, 2027"},
      {xtpCalendarCaptionBar_ShowTimeline, xtpCalendarDayView, FALSE, xtpCalendarCaptionBar_SwitchViewDay,
       COleDateTime(2027, 1, 29, 0, 0, 0), u"January 29, 2027"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(::testing::Message() << "part " << s.part << " to " << platform::WideToUtf8(s.caption));
    click(s.part);
    ASSERT_NE(ctrl_.GetActiveView(), nullptr);
    EXPECT_EQ(ctrl_.GetActiveView()->GetViewType(), s.view);
    EXPECT_EQ(ctrl_.IsTimelineMode(), s.timeline);
    EXPECT_EQ(bar->IsPartChecked(xtpCalendarCaptionBar_ShowTimeline), s.timeline);
    // Exactly one of the four view switches is checked. In timeline mode it tells the scale of the
    // timeline, since the active view is then the timeline itself.
    for (int p = xtpCalendarCaptionBar_SwitchViewDay; p <= xtpCalendarCaptionBar_SwitchViewMonth; ++p)
      EXPECT_EQ(bar->IsPartChecked(static_cast<XTPCalendarCaptionBarPart>(p)), p == s.checked) << p;
    EXPECT_EQ(ctrl_.GetCurrentDate(), s.current);
    EXPECT_EQ(bar->GetCaptionText(), s.caption);
  }
  EXPECT_EQ(notified, 0);  // presses on the bar are no presses on the calendar
  // A double-click on an arrow is two clicks.
  const CPoint next = bar->GetPartRect(xtpCalendarCaptionBar_ScrollNextDate, Client()).CenterPoint();
  ctrl_.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(next.x, next.y));
  // Windows sends the second press of a double-click as this message in place of another
  // button-down. Handling only button-down would stop at January 30 instead of reaching the 31st.
  ctrl_.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(next.x, next.y));
  EXPECT_EQ(ctrl_.GetCurrentDate(), COleDateTime(2027, 1, 31, 0, 0, 0));
  // Without its timeline switch the bar toggles nothing; the view switch takes its place.
  const CRect toggle = bar->GetPartRect(xtpCalendarCaptionBar_ShowTimeline, Client());
  bar->ShowTimelineButton(FALSE);
  EXPECT_TRUE(bar->GetPartRect(xtpCalendarCaptionBar_ShowTimeline, Client()).IsRectEmpty());
  // The parts are laid out against the right end, so hiding the last one lets the month switch end
  // where the toggle ended.
  EXPECT_EQ(bar->GetPartRect(xtpCalendarCaptionBar_SwitchViewMonth, Client()).right, toggle.right);
  // Called directly because the hidden switch has no rectangle left to click. The request must be
  // ignored, not only be out of reach of the mouse.
  ctrl_.OnCaptionBarPartClick(xtpCalendarCaptionBar_ShowTimeline);
  EXPECT_FALSE(ctrl_.IsTimelineMode());

  // Painted: the bar's checked switch, the views below it.
  Canvas canvas(700, 500);
  ctrl_.Draw(canvas.dc(), Client());
  const CRect day = bar->GetPartRect(xtpCalendarCaptionBar_SwitchViewDay, Client());
  const CRect week = bar->GetPartRect(xtpCalendarCaptionBar_SwitchViewWeek, Client());
  // The day view is active after the last step, so its switch has the checked colour and the week
  // switch stays white. The points lie just inside the buttons' corners.
  EXPECT_EQ(canvas.At(day.left + 2, day.top + 2), RGB(255, 213, 140));
  EXPECT_EQ(canvas.At(week.left + 2, week.top + 2), RGB(255, 255, 255));
  EXPECT_EQ(canvas.At(2, 2), RGB(218, 229, 243));
  // The day's header is drawn below the bar.
  const CRect header = ctrl_.GetDayView()->GetDayRect(0, ctrl_.GetViewRect());
  EXPECT_EQ(canvas.At(header.left + 3, header.top + 2), RGB(221, 232, 243));
}

TEST_F(CalendarControlTest, PrintedDayViewsShowTheRowsOfThePrintRange) {
  ctrl_.SwitchActiveView(xtpCalendarDayView);
  CXTPCalendarDayView* day = ctrl_.GetDayView();
  day->SetScaleMinTime(COleDateTime(1899, 12, 30, 6, 0, 0));
  day->SetScaleMaxTime(COleDateTime(1899, 12, 30, 23, 59, 59));
  day->SetScaleInterval(COleDateTimeSpan(0, 0, 30, 0));
  ctrl_.GetCalendarOptions()->dtWorkDayStartTime = COleDateTime(1899, 12, 30, 9, 0, 0);
  day->ScrollToWorkDayBegin();  // the screen starts at 09:00
  ctrl_.ShowCaptionBar(TRUE);   // never printed
  NewEvent(data_, u"Early", COleDateTime(2026, 12, 16, 1, 0, 0), COleDateTime(2026, 12, 16, 2, 0, 0));
  NewEvent(data_, u"Late", COleDateTime(2026, 12, 16, 22, 0, 0), COleDateTime(2026, 12, 16, 23, 0, 0));
  NewEvent(data_, u"Mid", COleDateTime(2026, 12, 16, 10, 0, 0), COleDateTime(2026, 12, 16, 11, 0, 0));
  const COLORREF eventFill = RGB(200, 220, 250);
  const CRect page(0, 0, 400, 980 + 20);  // the header, then 980 pixels of rows
  const int column = 50 + 350 / 2;        // the day's column, right of the time column
  struct Case {
    COleDateTime from, to;
    int rows;
    std::vector<const char16_t*> shown;  // events drawn, by subject
  };
  // The ranges are widened to whole half-hour rows: 08:10 to 11:50 becomes 08:00 to 12:00, which
  // is 8 rows. In the last case "Early" is missing because 01:00 lies before the scale's start at
  // 06:00, while the full-day range shows it in spite of that scale.
  const Case cases[] = {
      {COleDateTime(1899, 12, 30, 0, 0, 0), COleDateTime(1899, 12, 30, 23, 59, 59), 48, {u"Early", u"Mid", u"Late"}},
      {COleDateTime(1899, 12, 30, 8, 0, 0), COleDateTime(1899, 12, 30, 12, 0, 0), 8, {u"Mid"}},
      {COleDateTime(1899, 12, 30, 8, 10, 0), COleDateTime(1899, 12, 30, 11, 50, 0), 8, {u"Mid"}},  // whole rows
      // An empty range: the scale's own rows (06:00 to 23:59:59), not the scroll position.
      {COleDateTime(1899, 12, 30, 12, 0, 0), COleDateTime(1899, 12, 30, 12, 0, 0), 36, {u"Mid", u"Late"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.from.GetHour() << ":" << c.from.GetMinute() << " rows " << c.rows);
    Canvas canvas(page.Width(), page.Height());
    ctrl_.DrawPrint(canvas.dc(), page, c.from, c.to);
    // Scans the left edge of the page below the header, where each row has one dark line. The
    // number of runs is therefore the number of printed rows.
    const std::vector<int> lines = canvas.DarkRuns(2, 20, page.bottom);
    EXPECT_EQ(static_cast<int>(lines.size()), c.rows);
    const double rowHeight = 980.0 / c.rows;
    // Rounds the start down to its half hour: 08:10 gives floor(16.33) / 2 = 8. The 36-row case is
    // the empty range, whose rows start at the scale's 06:00 and not at its own 12:00.
    const double first = std::floor(c.from.GetHour() * 2 + c.from.GetMinute() / 30.0) / 2;  // hours
    const double firstShown = c.rows == 36 ? 6 : first;
    for (const char16_t* subject : {u"Early", u"Mid", u"Late"}) {
      const double hour = std::u16string(subject) == u"Early" ? 1 : std::u16string(subject) == u"Mid" ? 10 : 22;
      const bool expected = std::find_if(c.shown.begin(), c.shown.end(), [&](const char16_t* s) {
                              return std::u16string(s) == subject;
                            }) != c.shown.end();
      if (!expected) continue;
      // The event's rectangle from its start to its end hour in rows of half an hour.
      const int top = 20 + static_cast<int>((hour - firstShown) * 2 * rowHeight);
      const int bottom = 20 + static_cast<int>((hour + 1 - firstShown) * 2 * rowHeight);
      // Probes inside the event. For "Mid" in the 08:00 to 12:00 case a row is 122.5 pixels, so
      // the event runs from 20 + 4 * 122.5 = 510 to 755 and the probe is at y 636.
      EXPECT_EQ(canvas.At(column, (top + bottom) / 2 + 4), eventFill) << platform::WideToUtf8(subject);
    }
    // Nothing else is drawn as an event: the event fill only where the shown ones lie.
    int filled = 0;
    bool in = false;
    // Counts separate stretches of the event colour down one column. This column must miss the
    // subject text, as text pixels would split a stretch in two. The events lie hours apart, so
    // two of them cannot run together into one.
    for (int y = 20; y < page.bottom; ++y) {
      const bool f = canvas.At(column + 60, y) == eventFill;
      if (f && !in) ++filled;
      in = f;
    }
    // Complements the loop above, which only finds the expected events: an extra one would raise
    // this count.
    EXPECT_EQ(filled, static_cast<int>(c.shown.size()));
  }
  // The other views print as they paint (no time rows).
  ctrl_.SwitchActiveView(xtpCalendarMonthView);
  Canvas month(page.Width(), page.Height());
  ctrl_.DrawPrint(month.dc(), page, cases[0].from, cases[0].to);
  Canvas painted(page.Width(), page.Height());
  // The bar was still shown when the month was printed and is hidden only for the painted copy.
  // The two can match only if printing leaves the bar out.
  ctrl_.ShowCaptionBar(FALSE);
  ctrl_.Draw(painted.dc(), page);
  // Compares a coarse grid of 27 by 10 points over the page instead of all its pixels, and stops
  // at the first difference.
  for (int y = 5; y < page.bottom; y += 37)
    for (int x = 3; x < page.Width(); x += 41) ASSERT_EQ(month.At(x, y), painted.At(x, y)) << x << "," << y;
}
