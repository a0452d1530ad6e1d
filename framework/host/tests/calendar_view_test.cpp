// The calendar view (offscreen Qt) over the calendar kit: creation by its
// run-time class, views and time scales, the caption bar, events added,
// edited and deleted through the dialogs (answered by the kit's dialog hook
// and the message-box hook), the notification handlers, tooltips, the host
// requests, the provider's save and printed day views (to PDF).
#include <gtest/gtest.h>

#include <QApplication>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base_views.h"
#include "message_boxes.h"
#include "my_calendar_view.h"
#include "platform/base/codepage.h"
#include "platform/ui/messages.h"
#include "platform/ui/print.h"
#include "platform/ui/printer.h"
#include "platform/ui/window.h"
#include "search_condition.h"
#include "test_env.h"
#include "window_shot.h"
#include "vexa_codes.h"

namespace {

// What an update handler set.
struct CmdState : CCmdUI {
  explicit CmdState(UINT id = 0) : CCmdUI(id, nullptr) {}
  void Enable(BOOL on) override { enabled = on; }
  void SetCheck(int c) override { check = c; }
  // Neither TRUE nor FALSE, so a handler that never calls Enable can be told from one that
  // disables. check starts at -1 for the same reason.
  BOOL enabled = -1;
  int check = -1;
};

// Midnight, so it compares equal to dates without a time of day. The tests rely on its neighbours
// too: the 15th is a Tuesday and the 18th a Friday.
const COleDateTime kWednesday(2026, 12, 16, 0, 0, 0);

// Returns what the command prints to standard output. A command that cannot be started gives an
// empty text, and the exit status is not reported, so callers judge by the text.
std::string Shell(const std::string& command) {
  std::string out;
  if (FILE* p = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
    ::pclose(p);
  }
  return out;
}

// Builds a host window, the calendar view inside it and an in-memory provider for each test. Tests
// act through commands, window messages or direct calls, then read the control, the provider or
// the screen. Dialogs are answered by hooks, so none waits for a user.
class CalendarViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(main_.CreateEx(0, nullptr, u"host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 900, 700, nullptr,
                               nullptr));
    // The class is looked up by its name as a host would do it, so the test also fails if the
    // run-time class is not registered under that name.
    CRuntimeClass* cls = CRuntimeClass::FromName("CMyCalendarView");
    ASSERT_NE(cls, nullptr);
    CWnd* wnd = GfxCreateEmbededView(nullptr, cls, RECT{0, 0, 840, 640}, &main_, 4100, WS_CHILD | WS_VISIBLE, nullptr);
    view_ = dynamic_cast<CMyCalendarView*>(wnd);
    ASSERT_NE(view_, nullptr);
    // This message applies the view's start settings, among them the month view. It comes before
    // the date and the provider are set, so the tests start from those settings.
    view_->SendMessage(WM_INITIALUPDATE, 0, 0);
    ctrl_ = &view_->GetCustomCtrl();
    // A fixed date keeps the tests independent of the day they run on.
    ctrl_->SetCurrentDate(kWednesday);
    dir_ = korvath::testing::MakeTempDir("calendar_view");
    // The path is set before the provider is attached; a provider without one cannot save, as the
    // save test shows with a second provider.
    data_.SetDataSource(platform::Utf8ToWide(dir_ + "/events.txt").c_str());
    ASSERT_TRUE(view_->SetDataProvider(&data_, FALSE));
  }
  void TearDown() override {
    // Both hooks outlive a test, and their lambdas may refer to the fixture or to a test's locals,
    // so they are removed before those can be called again.
    SetCalendarEventDialogTestHook(nullptr);
    platform::ui::SetPrintDialogHook(nullptr);
    // Members are destroyed in reverse order, so data_ goes before main_. Detaching the provider
    // and destroying the windows here keeps the control from holding a provider that no longer
    // exists.
    ctrl_->SetDataProvider(nullptr);
    main_.DestroyWindow();
  }

  // Both hours fall on the same day of December 2026. The event's id is given by the provider, so
  // tests read it from the returned pointer.
  CXTPCalendarEventPtr AddEvent(LPCTSTR subject, int day, int fromHour, int toHour) {
    auto ev = data_.CreateNewEvent();
    ev->SetSubject(subject);
    ev->SetStartTime(COleDateTime(2026, 12, day, fromHour, 0, 0));
    ev->SetEndTime(COleDateTime(2026, 12, day, toHour, 0, 0));
    // EXPECT rather than ASSERT, because the ASSERT macros need a function that returns void.
    EXPECT_TRUE(data_.AddEvent(ev));
    return ev;
  }
  // Where the views lie: the control's client area below its caption bar.
  CRect Client() const { return ctrl_->GetViewRect(); }
  // The centre of the event's rectangle in the active view.
  CPoint PointOf(DWORD id) const {
    // The rectangles are asked for at each call, since adding events, editing them or switching
    // the view moves them.
    for (auto& [r, ev] : ctrl_->GetActiveView()->GetEventRects(Client()))
      if (ev->GetEventID() == id) return r.CenterPoint();
    // The test fails here, yet a point must still be returned; (-1, -1) lies outside the client
    // area.
    ADD_FAILURE() << "event " << id << " not shown";
    return CPoint(-1, -1);
  }
  // Packs a client point as mouse messages carry it, x in the low 16 bits and y in the high 16.
  LPARAM Lp(CPoint p) const { return MAKELPARAM(p.x, p.y); }
  // A hook that fills the dialog's fields and answers OK; records what it saw.
  void AnswerDialogs(std::u16string subject, std::u16string start, std::u16string end) {
    // The texts are captured by copy, because the hook runs long after this function has returned.
    // It stays in place for later dialogs until another hook replaces it.
    SetCalendarEventDialogTestHook([=, this](CXTPCalendarEventPropertiesDlg& dlg) {
      // Recorded before the fields are filled, so the text is the subject the dialog opened with,
      // not the answer.
      seen_.push_back({dlg.IsAddEvent(), dlg.GetDlgItemText(XTP_IDC_EDIT_SUBJECT)});
      dlg.SetDlgItemText(XTP_IDC_EDIT_SUBJECT, subject.c_str());
      // An empty start or end leaves the dialog's own time in place, which lets a test change the
      // subject alone.
      if (!start.empty()) dlg.SetDlgItemText(XTP_IDC_EDIT_START, start.c_str());
      if (!end.empty()) dlg.SetDlgItemText(XTP_IDC_EDIT_END, end.c_str());
      dlg.CheckDlgButton(XTP_IDC_CHECK_REMINDER, BST_CHECKED);
      return static_cast<INT_PTR>(IDOK);
    });
  }

  CWnd main_;
  CMyCalendarView* view_ = nullptr;
  // Belongs to the view and goes with it; the fixture just borrows the pointer.
  CXTPCalendarControl_Custom* ctrl_ = nullptr;
  CXTPCalendarMemoryDataProvider data_;
  std::string dir_;
  // One entry per answered dialog: whether it was adding an event, and the subject it showed.
  std::vector<std::pair<BOOL, std::u16string>> seen_;
};

TEST_F(CalendarViewTest, FirstUpdateEndsInTheMonthViewWithItsSettings) {
  EXPECT_EQ(ctrl_->GetActiveView()->GetViewType(), xtpCalendarMonthView);
  EXPECT_EQ(ctrl_->GetPaintTheme(), xtpCalendarThemeOffice2007);
  EXPECT_NE(dynamic_cast<CXTPCalendarThemeOffice2007*>(ctrl_->GetTheme()), nullptr);
  EXPECT_EQ(view_->GetTimeScale(), 30);
  EXPECT_EQ(ctrl_->GetMonthView()->GetDayHeaderFormat(), u"MMMM d");
  EXPECT_EQ(ctrl_->GetLongDayHeaderFormat(), u"MMMM d");
  EXPECT_EQ(ctrl_->GetSmallDayHeaderFormat(), u"d");
  EXPECT_EQ(CXTPCalendarControl::FormatDate(kWednesday, u"MMMM d"), u"December 16");
  EXPECT_EQ(ctrl_->GetCalendarOptions()->nFirstDayOfTheWeek, 1);
  EXPECT_FALSE(ctrl_->GetCalendarOptions()->bMonthView_CompressWeekendDays);
  EXPECT_EQ(ctrl_->GetDayView()->GetScaleMinTime().GetHour(), 6);
  EXPECT_EQ(ctrl_->GetDayView()->GetScaleMaxTime().GetHour(), 23);
  EXPECT_EQ(view_->m_dtPrintFrom.GetHour(), 0);
  EXPECT_EQ(view_->m_dtPrintTo.GetMinute(), 59);
  ASSERT_NE(view_->GetRemindersWindow(), nullptr);
  EXPECT_NE(view_->GetRemindersWindow()->GetSafeHwnd(), nullptr);
  // No parent means a top-level window, so the reminders are not clipped to the view.
  EXPECT_EQ(::GetParent(view_->GetRemindersWindow()->GetSafeHwnd()), nullptr);
  EXPECT_FALSE(view_->GetRemindersWindow()->IsWindowVisible());
  CmdState reminders;
  view_->OnUpdateViewReminders(&reminders);
  EXPECT_EQ(reminders.enabled, TRUE);
  view_->OnViewReminders();
  EXPECT_TRUE(view_->GetRemindersWindow()->IsWindowVisible());
  // A reminders window whose window went is made again.
  CXTPCalendarRemindersDialog* first = view_->GetRemindersWindow();
  // Only the window goes; the dialog object stays, and the checks below expect the same pointer
  // with a new window.
  first->DestroyWindow();
  view_->CreateRemindersWindow();
  EXPECT_EQ(view_->GetRemindersWindow(), first);
  EXPECT_NE(first->GetSafeHwnd(), nullptr);
  // With reminders off in the control the command must be disabled; they are turned on again so
  // the later checks see the usual state.
  ctrl_->EnableReminders(FALSE);
  view_->OnUpdateViewReminders(&reminders);
  EXPECT_EQ(reminders.enabled, FALSE);
  ctrl_->EnableReminders(TRUE);
  EXPECT_EQ(::GetParent(ctrl_->GetSafeHwnd()), view_->GetSafeHwnd());
  EXPECT_EQ(view_->GetController().GetCalendar(), ctrl_);
  // A null provider changes nothing.
  EXPECT_FALSE(view_->SetDataProvider(nullptr, FALSE));
  EXPECT_EQ(ctrl_->GetDataProvider(), &data_);
}

TEST_F(CalendarViewTest, ViewsScalesAndTheirCommandStates) {
  struct Step {
    // Also steers the loop: a step with "toggle" in its name skips the start-date check, so
    // renaming a step can change what is tested.
    const char* what;
    std::function<void()> act;
    XTPCalendarViewType view;
    BOOL timeline;
    int timelineScale;  // the timeline view's scale when it is active
    int checked;        // which of day, work week, week, month carries its mark (-1: none)
  };
  // A lambda can capture this local by value, but not the member view_ itself.
  CMyCalendarView* v = view_;
  // The order matters, as each step starts from the view the previous one left. The first toggle
  // enters timeline mode from the month, the next four commands then change the timeline's scale,
  // and the last toggle returns to the plain month view.
  const Step steps[] = {
      {"day", [v] { v->OnCalendarViewDay(); }, xtpCalendarDayView, FALSE, 0, 0},
      {"work week", [v] { v->OnCalendarViewWorkWeek(); }, xtpCalendarWorkWeekView, FALSE, 0, 1},
      {"week", [v] { v->OnCalendarViewWeek(); }, xtpCalendarWeekView, FALSE, 0, 2},
      {"month", [v] { v->OnCalendarViewMonth(); }, xtpCalendarMonthView, FALSE, 0, 3},
      {"timeline toggle from month", [v] { v->OnCalendarTimeline(); }, xtpCalendarTimeLineView, TRUE, 3, 3},
      {"day in timeline mode", [v] { v->OnCalendarViewDay(); }, xtpCalendarTimeLineView, TRUE, 1, 0},
      {"work week in timeline mode", [v] { v->OnCalendarViewWorkWeek(); }, xtpCalendarTimeLineView, TRUE, 4, 1},
      {"week in timeline mode", [v] { v->OnCalendarViewWeek(); }, xtpCalendarTimeLineView, TRUE, 2, 2},
      {"month in timeline mode", [v] { v->OnCalendarViewMonth(); }, xtpCalendarTimeLineView, TRUE, 3, 3},
      {"timeline toggle back", [v] { v->OnCalendarTimeline(); }, xtpCalendarMonthView, FALSE, 0, 3},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.act();
    ASSERT_NE(ctrl_->GetActiveView(), nullptr);
    EXPECT_EQ(ctrl_->GetActiveView()->GetViewType(), s.view);
    EXPECT_EQ(ctrl_->IsTimelineMode(), s.timeline);
    if (s.view == xtpCalendarTimeLineView) {
      EXPECT_EQ(ctrl_->GetTimeLineView()->GetTimeScaleID(), s.timelineScale);
      EXPECT_TRUE(view_->IsTimeLineViewWithScale(s.timelineScale));
      // The view's own switch starts the timeline today; the control's toggle keeps its date.
      if (std::string(s.what).find("toggle") == std::string::npos) {
        // The whole part of the date number is the day and the fraction the time, so floor gives
        // midnight: 46372.6 becomes 46372, which is 16 December 2026.
        EXPECT_EQ(ctrl_->GetTimeLineView()->GetStartViewDate(),
                  COleDateTime(std::floor(COleDateTime::GetCurrentTime().m_dt)));
      }
    }
    // Fresh states in each round, so a mark left by the previous step cannot pass for a new one.
    CmdState states[4];
    view_->OnUpdateCalendarViewDay(&states[0]);
    view_->OnUpdateCalendarViewWorkWeek(&states[1]);
    view_->OnUpdateCalendarViewWeek(&states[2]);
    view_->OnUpdateCalendarViewMonth(&states[3]);
    // Exactly one of the four commands carries the mark, in timeline mode too, where the scale
    // decides which.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(states[i].check, i == s.checked ? 1 : 0) << "command " << i;
    CmdState timeline;
    view_->OnUpdateCalendarTimeline(&timeline);
    EXPECT_EQ(timeline.check, s.timeline ? 1 : 0);
  }
  // The month command in timeline mode opened every day of the week.
  EXPECT_EQ(ctrl_->GetCalendarOptions()->nWorkWeekMask, 127);
}

TEST_F(CalendarViewTest, TimeScaleGoesToTheDayViewOrToTheOptions) {
  // In the month view the options take the scale; the next day view shows it.
  ASSERT_EQ(ctrl_->GetActiveView()->GetViewType(), xtpCalendarMonthView);
  // Declared before the sink, so it still exists when the sink that counts into it is destroyed.
  int optionNotes = 0;
  CXTPNotifySink sink;
  sink.Advise(ctrl_->GetConnection(), XTP_NC_CALENDAROPTIONSWASCHANGED, [&](XTP_NOTIFY_CODE, WPARAM, LPARAM) { ++optionNotes; });
  CmdState disabled;
  view_->OnUpdateCalendarTimescale15(&disabled);
  // With no day view active, the scale commands are disabled and unmarked, although the direct
  // call below still works.
  EXPECT_EQ(disabled.enabled, FALSE);
  EXPECT_EQ(disabled.check, 0);
  view_->SetCalendarTimeScale(15);
  EXPECT_EQ(ctrl_->GetCalendarOptions()->nDayView_ScaleInterval, 15);
  // One change of the options, one notification. The count is checked again at the end to show
  // that the day view's changes bypass the options.
  EXPECT_EQ(optionNotes, 1);
  view_->OnCalendarViewDay();
  EXPECT_DOUBLE_EQ(ctrl_->GetDayView()->GetScaleInterval().GetTotalMinutes(), 15.0);
  // 18 hours of four rows each make the 72.
  EXPECT_EQ(ctrl_->GetDayView()->GetRowCount(), 72);  // 06:00 to 23:59:59 in quarter hours
  CMyCalendarView* v = view_;
  struct Case {
    std::function<void()> set;
    int minutes;
  };
  // Each entry differs from the scale before it, so a command that did nothing would be noticed.
  // 15 is the scale the day view starts with, and it comes last, after 60, for that reason.
  const Case cases[] = {{[v] { v->OnCalendarTimescale5(); }, 5},   {[v] { v->OnCalendarTimescale6(); }, 6},
                        {[v] { v->OnCalendarTimescale10(); }, 10}, {[v] { v->OnCalendarTimescale30(); }, 30},
                        {[v] { v->OnCalendarTimescale60(); }, 60}, {[v] { v->OnCalendarTimescale15(); }, 15}};
  for (const Case& c : cases) {
    c.set();
    EXPECT_DOUBLE_EQ(ctrl_->GetDayView()->GetScaleInterval().GetTotalMinutes(), c.minutes);
    CmdState s5, s15, s60;
    view_->OnUpdateCalendarTimescale5(&s5);
    view_->OnUpdateCalendarTimescale15(&s15);
    view_->OnUpdateCalendarTimescale60(&s60);
    EXPECT_EQ(s5.enabled, TRUE);
    EXPECT_EQ(s5.check, c.minutes == 5 ? 1 : 0) << c.minutes;
    EXPECT_EQ(s15.check, c.minutes == 15 ? 1 : 0) << c.minutes;
    // 6, 10 and 30 minutes must leave all three of these commands unmarked.
    EXPECT_EQ(s60.check, c.minutes == 60 ? 1 : 0) << c.minutes;
  }
  EXPECT_EQ(optionNotes, 1);  // a day view takes the scale itself
}

TEST_F(CalendarViewTest, EnterAndDoubleClickAddAndEditThroughTheDialog) {
  view_->OnCalendarViewDay();
  ctrl_->SetCurrentDate(kWednesday);
  // The hook must be in place before Enter is sent, as the dialog opens and is answered within
  // SendMessage.
  AnswerDialogs(u"Standup", u"2026-12-16 09:00", u"2026-12-16 10:00");
  // Enter with no selected event: the new-event dialog.
  ctrl_->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
  // ASSERT, because front() on the next line needs an event to be there.
  ASSERT_EQ(data_.GetAllEvents().size(), 1u);
  CXTPCalendarEventPtr ev = data_.GetAllEvents().front();
  EXPECT_EQ(ev->GetSubject(), u"Standup");
  EXPECT_EQ(ev->GetStartTime(), COleDateTime(2026, 12, 16, 9, 0, 0));
  // The hook ticks the reminder box, so this shows that the box reaches the event.
  EXPECT_TRUE(ev->IsReminder());
  ASSERT_EQ(seen_.size(), 1u);
  EXPECT_TRUE(seen_[0].first);

  // A double-click on the event edits it.
  AnswerDialogs(u"Standup moved", u"", u"");
  const CPoint at = PointOf(ev->GetEventID());
  ctrl_->SendMessage(WM_LBUTTONDBLCLK, 0, Lp(at));
  ASSERT_EQ(seen_.size(), 2u);
  EXPECT_FALSE(seen_[1].first);
  EXPECT_EQ(seen_[1].second, u"Standup");
  ASSERT_EQ(data_.GetAllEvents().size(), 1u);
  EXPECT_EQ(data_.GetEvent(ev->GetEventID())->GetSubject(), u"Standup moved");
  EXPECT_EQ(data_.GetEvent(ev->GetEventID())->GetStartTime(), COleDateTime(2026, 12, 16, 9, 0, 0));

  // Enter with the event selected edits it; an end before the start is refused and nothing changes.
  ctrl_->SendMessage(WM_LBUTTONDOWN, 0, Lp(PointOf(ev->GetEventID())));
  ASSERT_EQ(ctrl_->GetActiveView()->GetSelectedEvents().size(), 1u);
  AnswerDialogs(u"Backwards", u"2026-12-16 11:00", u"2026-12-16 10:00");
  ctrl_->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
  // The dialog did open on the event, so the unchanged subject below comes from the refused times
  // and not from a dialog that never appeared.
  EXPECT_EQ(seen_.back().second, u"Standup moved");
  EXPECT_EQ(data_.GetEvent(ev->GetEventID())->GetSubject(), u"Standup moved");

  // A double-click on an empty cell adds; a Cancel adds nothing.
  SetCalendarEventDialogTestHook([](CXTPCalendarEventPropertiesDlg&) { return static_cast<INT_PTR>(IDCANCEL); });
  const CRect day = ctrl_->GetActiveView()->GetDayRect(0, Client());
  // Five pixels above the end of the day's column, far below the morning event, so the click meets
  // an empty cell.
  ctrl_->SendMessage(WM_LBUTTONDBLCLK, 0, Lp(CPoint(day.CenterPoint().x, day.bottom - 5)));
  EXPECT_EQ(data_.GetAllEvents().size(), 1u);
}

TEST_F(CalendarViewTest, AddingInTheMonthViewShowsTheDiscreteDays) {
  korvath::testing::MessageBoxes boxes;
  ASSERT_EQ(ctrl_->GetActiveView()->GetViewType(), xtpCalendarMonthView);
  // The 16th and the 18th without the 17th: two message boxes below show that the days are taken
  // one by one and not as a range.
  ctrl_->GetActiveView()->SetDiscreteSelection({kWednesday, COleDateTime(2026, 12, 18, 0, 0, 0)});
  AnswerDialogs(u"Trip", u"2026-12-16 08:00", u"2026-12-18 18:00");
  view_->OnAddNewEvent();
  ASSERT_EQ(data_.GetAllEvents().size(), 1u);
  EXPECT_EQ(boxes.Texts(), (std::vector<std::u16string>{u"2026-12-16", u"2026-12-18"}));
  EXPECT_EQ(boxes.LastCaption(), u"");
  COleDateTime bad;
  bad.SetStatus(COleDateTime::invalid);
  // The dialog hook is still in place, so this call adds a second "Trip" besides showing the
  // message.
  ctrl_->GetActiveView()->SetDiscreteSelection({bad});
  view_->OnAddNewEvent();
  EXPECT_EQ(boxes.Last(), u"Invalid DateTime");
  // A time event starts at the hit-test time.
  XTP_CALENDAR_HITTESTINFO hit;
  hit.dt = COleDateTime(2026, 12, 17, 14, 30, 0);
  SetCalendarEventDialogTestHook([&](CXTPCalendarEventPropertiesDlg& dlg) {
    // Checked inside the hook, as the proposed start can be seen only while the dialog is open.
    EXPECT_EQ(dlg.GetDlgItemText(XTP_IDC_EDIT_START), u"2026-12-17 14:30");
    dlg.SetDlgItemText(XTP_IDC_EDIT_SUBJECT, u"At the cell");
    return static_cast<INT_PTR>(IDOK);
  });
  const size_t shown = boxes.shown.size();
  view_->AddNewTimeEvent(hit);
  // Two from the calls to OnAddNewEvent and one from AddNewTimeEvent.
  EXPECT_EQ(data_.GetAllEvents().size(), 3u);
  // The month view and its selection are still active, so an unchanged count shows that adding at
  // a time does not list the selected days.
  EXPECT_EQ(boxes.shown.size(), shown);
}

TEST_F(CalendarViewTest, DeletingAsksForSingleEventsOnly) {
  korvath::testing::MessageBoxes boxes;
  view_->OnCalendarViewDay();
  // The two events do not overlap in time, so each has a place of its own to click on.
  CXTPCalendarEventPtr single = AddEvent(u"Dentist", 16, 9, 10);
  CXTPCalendarEventPtr series = AddEvent(u"Weekly", 16, 12, 13);
  // Set on the event itself, without a real series behind it; the state is enough to choose the
  // path without a question.
  series->SetRecurrenceState(xtpCalendarRecurrenceOccurrence);
  auto selectAndDelete = [&](const CXTPCalendarEventPtr& ev) {
    // Delete works on the selection, so the event is clicked first.
    ctrl_->SendMessage(WM_LBUTTONDOWN, 0, Lp(PointOf(ev->GetEventID())));
    ctrl_->SendMessage(WM_KEYDOWN, VK_DELETE, 0);
  };
  boxes.answer = IDNO;
  selectAndDelete(single);
  EXPECT_EQ(boxes.Last(), u"Would you like to delete event: \"Dentist\" ?");
  // The low four bits of the type name the buttons. Icon flags lie higher: MB_YESNO with a
  // question icon is 0x24, and 0x24 & 0xF is 4, MB_YESNO.
  EXPECT_EQ(boxes.shown.back().type & 0xF, static_cast<UINT>(MB_YESNO));
  // The answer No must leave the event in the provider; the same steps with Yes then remove it.
  EXPECT_NE(data_.GetEvent(single->GetEventID()), nullptr);
  boxes.answer = IDYES;
  selectAndDelete(single);
  EXPECT_EQ(data_.GetEvent(single->GetEventID()), nullptr);
  const size_t asked = boxes.shown.size();
  selectAndDelete(series);
  EXPECT_EQ(boxes.shown.size(), asked);  // an occurrence goes without a question
  EXPECT_EQ(data_.GetEvent(series->GetEventID()), nullptr);
}

TEST_F(CalendarViewTest, NotificationsReachTheHandlers) {
  CXTPCalendarEventPtr ev = AddEvent(u"*Marked", 16, 9, 10);
  ev->SetReminder(TRUE);
  ev->SetMeeting(TRUE);
  ev->GetCustomIcons()->AddIfNeed(XTP_CALENDAR_ICON_PRIVATE);  // stale: the event is not private
  // Retrieving the day's events is what brings the icons into line with the event's flags: two are
  // added and the stale one goes.
  CXTPCalendarEvents day = ctrl_->RetrieveDayEvents(kWednesday);
  ASSERT_EQ(day.size(), 1u);
  EXPECT_TRUE(ev->GetCustomIcons()->HasID(XTP_CALENDAR_ICON_REMINDER));
  EXPECT_TRUE(ev->GetCustomIcons()->HasID(XTP_CALENDAR_ICON_MEETING));
  EXPECT_FALSE(ev->GetCustomIcons()->HasID(XTP_CALENDAR_ICON_PRIVATE));

  // Item texts only for the kinds the options enable.
  EXPECT_EQ(ctrl_->GetItemText(xtpCalendarItemText_EventSubject, ev.get(), u"abc"), u"abc");
  ctrl_->GetCalendarOptions()->nGetItemTextFlags = xtpCalendarItemText_EventSubject | xtpCalendarItemText_EventMarkupTemplate;
  // The handler turns the subject round, which makes its work easy to recognise.
  EXPECT_EQ(ctrl_->GetItemText(xtpCalendarItemText_EventSubject, ev.get(), u"abc"), u"cba");
  const CString markup = ctrl_->GetItemText(xtpCalendarItemText_EventMarkupTemplate, ev.get(), u"");
  // Compares the first 44 characters, the length of the expected text.
  EXPECT_EQ(markup.Left(44), u"<StackPanel Margin='2, 2, 2, 2' VerticalAlig");
  EXPECT_NE(markup.Find(u"<Italic>Dynamically Customized Subject:</Italic>"), -1);

  // Drawing adjustments: Tuesdays' colours, marked events' font.
  XTP_CALENDAR_THEME_DAY_PART tuesday{COleDateTime(2026, 12, 15, 0, 0, 0), 1, 2, 3};
  XTP_CALENDAR_THEME_DAY_PART wednesday{kWednesday, 1, 2, 3};
  // The handler receives the address of the part and changes it in place, so the results can be
  // read as soon as SendEvent returns.
  ctrl_->GetConnection()->SendEvent(XTP_NC_CALENDAR_BEFORE_DRAW_THEMEOBJECT, xtpCalendarBeforeDraw_MonthViewDay,
                                    reinterpret_cast<LPARAM>(&tuesday));
  ctrl_->GetConnection()->SendEvent(XTP_NC_CALENDAR_BEFORE_DRAW_THEMEOBJECT, xtpCalendarBeforeDraw_MonthViewDay,
                                    reinterpret_cast<LPARAM>(&wednesday));
  EXPECT_EQ(tuesday.clrBackground, 0x8080C4u);
  EXPECT_EQ(tuesday.clrBorder, 0x8080E6u);
  EXPECT_EQ(tuesday.clrHeaderBackground, 0xE4E480u);
  EXPECT_EQ(wednesday.clrBackground, 1u);
  // A stock font belongs to the system and must not be deleted. It fills all four font fields, so
  // any replacement shows up as a different handle.
  HFONT plain = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
  XTP_CALENDAR_THEME_EVENT_PART marked{ev.get(), plain, plain, plain, plain};
  ctrl_->GetConnection()->SendEvent(XTP_NC_CALENDAR_BEFORE_DRAW_THEMEOBJECT, xtpCalendarBeforeDraw_DayViewEvent,
                                    reinterpret_cast<LPARAM>(&marked));
  // ASSERT, as the checks of weight and strike-out below mean nothing if the font was not
  // replaced.
  ASSERT_NE(marked.hFontSubject, plain);
  EXPECT_EQ(marked.hFontTime, marked.hFontSubject);
  LOGFONT lf{};
  // GetObject returns the number of bytes it copied; a full record shows that the handle is a live
  // font.
  ASSERT_EQ(::GetObject(marked.hFontBody, sizeof lf, &lf), static_cast<int>(sizeof lf));
  EXPECT_EQ(lf.lfWeight, 700);
  EXPECT_EQ(lf.lfStrikeOut, 1);
  // The whole paint runs through the same handlers.
  ctrl_->UpdateWindow();
  ctrl_->Invalidate(FALSE);
  ctrl_->UpdateWindow();

  // Under another theme nothing is adjusted.
  view_->OnOfficeThemeChanged(xtpCalendarThemeOffice2003);
  XTP_CALENDAR_THEME_DAY_PART other{COleDateTime(2026, 12, 15, 0, 0, 0), 1, 2, 3};
  ctrl_->GetConnection()->SendEvent(XTP_NC_CALENDAR_BEFORE_DRAW_THEMEOBJECT, xtpCalendarBeforeDraw_MonthViewDay,
                                    reinterpret_cast<LPARAM>(&other));
  EXPECT_EQ(other.clrBackground, 1u);
  ev->SetMeeting(FALSE);
  // Retrieved again on purpose: under the former theme this step removed an icon that no longer
  // fitted, and here the meeting icon has to stay.
  ctrl_->RetrieveDayEvents(kWednesday);
  EXPECT_TRUE(ev->GetCustomIcons()->HasID(XTP_CALENDAR_ICON_MEETING));  // icons left as they were
}

TEST_F(CalendarViewTest, TooltipsOfTheViewShowTheEventId) {
  view_->OnCalendarViewDay();
  CXTPCalendarEventPtr target;
  // Twenty-six events, so that the last one has an id with a letter in hexadecimal: 26 is 0x1A.
  // The fillers lie on the 1st and do not share the 16th with the event under test.
  for (int i = 1; i <= 26; ++i) target = AddEvent(i == 26 ? u"Review" : u"Filler", i == 26 ? 16 : 1, 9, 10);
  ASSERT_EQ(target->GetEventID(), 26u);
  const CPoint at = PointOf(26);
  view_->SetCalendarToolTipMode(1);
  // In this mode the view supplies the tips itself, and the control's own are switched off.
  EXPECT_FALSE(ctrl_->IsToolTipsEnabled());
  TOOLINFO ti{};
  EXPECT_EQ(ctrl_->OnToolHitTest(at, &ti), 333);
  ASSERT_NE(ti.lpszText, nullptr);
  EXPECT_EQ(std::u16string(ti.lpszText), u"[ID = 0x0000001A] (09:00 - 10:00) Review");
  EXPECT_EQ(ti.hwnd, ctrl_->GetSafeHwnd());
  // The hit test hands over a text allocated with malloc, and the caller has to free it.
  std::free(ti.lpszText);
  ctrl_->SendMessage(WM_MOUSEMOVE, 0, Lp(at));
  EXPECT_EQ(ctrl_->GetLastToolTipText(), u"[ID = 0x0000001A] (09:00 - 10:00) Review");
  // No event lies at this point, so the result is -1. No tool record is passed either, and the
  // call must cope with that.
  EXPECT_EQ(ctrl_->OnToolHitTest(CPoint(2, 2), nullptr), -1);
  // Mode 0: the control's own tips (the subject).
  view_->SetCalendarToolTipMode(0);
  EXPECT_TRUE(ctrl_->IsToolTipsEnabled());
  ctrl_->SendMessage(WM_MOUSEMOVE, 0, Lp(at));
  EXPECT_EQ(ctrl_->GetLastToolTipText(), u"Review");
}

TEST_F(CalendarViewTest, SaveCommandsCallTheProvidersSave) {
  // A tab and line breaks in the subject show that the file format keeps such characters instead
  // of taking them for separators.
  AddEvent(u"Kept\tacross\nsaves", 16, 9, 10);
  CmdState save, saveAs;
  view_->OnUpdateFileSave(&save);
  view_->OnUpdateFileSaveAs(&saveAs);
  EXPECT_EQ(save.enabled, TRUE);
  EXPECT_EQ(saveAs.enabled, TRUE);
  CmdState fromToolbar(ID_FILE_SAVE);  // a toolbar's update pass
  // Sent as a message rather than called directly, so the view must find the handler by the
  // command's id and report that it did.
  EXPECT_EQ(view_->SendMessage(WM_XTP_UPDATECMDUI, ID_FILE_SAVE, reinterpret_cast<LPARAM>(&fromToolbar)), TRUE);
  EXPECT_EQ(fromToolbar.enabled, TRUE);
  // Taken after the update handlers have run, so the difference counts the two save commands
  // alone.
  const int before = data_.GetSaveCount();
  AddEvent(u"Second", 17, 11, 12);
  view_->SendMessage(WM_COMMAND, ID_FILE_SAVE, 0);
  view_->SendMessage(WM_COMMAND, ID_FILE_SAVE_AS, 0);
  EXPECT_EQ(data_.GetSaveCount(), before + 2);
  // A second provider on the same path sees what was written to the file, not what the first one
  // holds in memory.
  CXTPCalendarMemoryDataProvider reread;
  reread.SetDataSource(data_.GetDataSource().GetString());
  ASSERT_TRUE(reread.Open());
  ASSERT_EQ(reread.GetAllEvents().size(), 2u);
  EXPECT_EQ(reread.GetAllEvents()[0]->GetSubject(), u"Kept\tacross\nsaves");
  EXPECT_EQ(reread.GetAllEvents()[1]->GetStartTime(), COleDateTime(2026, 12, 17, 11, 0, 0));
  // A provider that cannot save disables both commands.
  CXTPCalendarMemoryDataProvider nowhere;
  ASSERT_TRUE(view_->SetDataProvider(&nowhere, FALSE));
  CmdState off;
  view_->OnUpdateFileSave(&off);
  EXPECT_EQ(off.enabled, FALSE);
  EXPECT_EQ(nowhere.GetSaveCount(), 1);
  // nowhere is a local that ends before TearDown runs, so it has to be detached here. The next
  // checks also use the state without a provider.
  ctrl_->SetDataProvider(nullptr);
  CmdState none;
  view_->OnUpdateFileSaveAs(&none);
  EXPECT_EQ(none.enabled, FALSE);
  view_->SendMessage(WM_COMMAND, ID_FILE_SAVE, 0);  // nothing without a provider
}

TEST_F(CalendarViewTest, TuesdaysArePaintedInTheirThemeColours) {
  ASSERT_EQ(ctrl_->GetActiveView()->GetViewType(), xtpCalendarMonthView);
  CXTPCalendarView* month = ctrl_->GetActiveView();
  int tuesday = -1, wednesday = -1;
  // Stops once both days are found. GetDayOfWeek counts from Sunday as 1, so 3 is Tuesday and 4 is
  // Wednesday.
  for (int i = 0; i < month->GetViewDayCount() && (tuesday < 0 || wednesday < 0); ++i) {
    if (month->GetViewDayDate(i).GetDayOfWeek() == 3 && tuesday < 0) tuesday = i;
    if (month->GetViewDayDate(i).GetDayOfWeek() == 4 && wednesday < 0) wednesday = i;
  }
  ASSERT_GE(tuesday, 0);
  const CRect t = month->GetDayRect(tuesday, Client()), w = month->GetDayRect(wednesday, Client());
  // Invalidate marks the control and UpdateWindow paints it at once, so the image shows the
  // current theme and not an earlier paint.
  auto paint = [&] {
    ctrl_->Invalidate(FALSE);
    ctrl_->UpdateWindow();
    return korvath::testing::GrabImage(ctrl_->GetSafeHwnd());
  };
  QImage shot = paint();
  ASSERT_FALSE(shot.isNull());
  // Sampled close to the lower edge, away from the header. The header's own point is three pixels
  // below the top.
  EXPECT_EQ(korvath::testing::ColourAt(shot, t.CenterPoint().x, t.bottom - 4), 0x8080C4u);  // the body
  EXPECT_EQ(korvath::testing::ColourAt(shot, t.CenterPoint().x, t.top + 3), 0xE4E480u);     // the header
  // The Wednesday is the control sample: it shows that the colour belongs to Tuesdays and not to
  // the whole view.
  EXPECT_EQ(korvath::testing::ColourAt(shot, w.CenterPoint().x, w.bottom - 4), RGB(255, 255, 255));
  view_->OnOfficeThemeChanged(xtpCalendarThemeOffice2003);
  shot = paint();
  // The same point turns white under the other theme, so the colour came from the theme's handler.
  EXPECT_EQ(korvath::testing::ColourAt(shot, t.CenterPoint().x, t.bottom - 4), RGB(255, 255, 255));
}

TEST_F(CalendarViewTest, CreatedDirectlyWithoutABorder) {
  auto* view = new CMyCalendarView;  // deletes itself with its window
  ASSERT_TRUE(view->Create(WS_CHILD | WS_VISIBLE | WS_BORDER, 5, 6, 300, 200, &main_, 4200));
  // A border was asked for above, and the view must drop it.
  EXPECT_EQ(view->GetStyle() & WS_BORDER, 0u);
  CRect r;
  view->GetWindowRect(&r);
  EXPECT_EQ(r.Width(), 300);
  EXPECT_EQ(r.Height(), 200);
  EXPECT_EQ(view->GetWindowText(), u"");
  EXPECT_NE(view->GetCustomCtrl().GetSafeHwnd(), nullptr);
  view->DestroyWindow();
}

TEST_F(CalendarViewTest, HostRequestsAndListOperations) {
  EXPECT_EQ(view_->OnReqGetZoom(), 100);
  EXPECT_EQ(view_->OnReqSetZoom(140), 140);
  EXPECT_EQ(view_->OnReqGetZoom(), 140);
  EXPECT_EQ(view_->RefreshWindow(0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0), 1);
  EXPECT_EQ(view_->OnReceivedMsgFromManager(0, 0, 0, 0, nullptr), 0);

  search_condition_s search{};
  search.com_idx = 7;
  search.branch_idx = 9;
  // The record travels as the message's LPARAM. It is read while the message is handled, so a
  // local is enough.
  EXPECT_EQ(view_->SendMessage(WM_VEXA_RUN_CMD, 13, reinterpret_cast<LPARAM>(&search)), 0);
  EXPECT_EQ(view_->GetCurComIdx(), 7u);
  EXPECT_EQ(view_->GetCurBranchIdx(), 9u);
  EXPECT_EQ(view_->SendMessage(WM_VEXA_RUN_CMD, 3, 0), 0);  // no record: nothing
  // The earlier index must survive a command that comes without a record.
  EXPECT_EQ(view_->GetCurComIdx(), 7u);
  EXPECT_EQ(view_->SendMessage(WM_VEXA_INITIALIZED, 0, 0), 0);

  int a = 5, b = 6, c = 7;
  DWORD d = 8;
  EXPECT_EQ(view_->SaveList(1, &a, &b, &c, &d), 0);
  // The three numbers were 5, 6 and 7, so a sum of 0 shows that the call reset them.
  EXPECT_EQ(a + b + c, 0);
  a = b = 3;
  // Null is passed for the second number here, and for all of them in the next SaveList call: the
  // outputs are optional.
  EXPECT_EQ(view_->DeleteList(&a, nullptr), 0);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(view_->SaveList(1, nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(view_->LoadList(1, 2, 3, u"x", nullptr, nullptr, 4), 0);

  // Full screen: the control moves into the target window and back.
  CWnd target;
  // A popup without a border, so its client area is as wide as the window and the control should
  // measure 400 after the move.
  ASSERT_TRUE(target.CreateEx(0, nullptr, u"full", WS_POPUP | WS_VISIBLE, 10, 10, 400, 300, nullptr, nullptr));
  EXPECT_EQ(view_->OnReqShowWindow(VEXA_SHOW_FULL_SCREEN, 1, &target, 0), 1);
  EXPECT_EQ(::GetParent(ctrl_->GetSafeHwnd()), target.GetSafeHwnd());
  CRect r;
  ctrl_->GetClientRect(&r);
  EXPECT_EQ(r.Width(), 400);
  EXPECT_EQ(view_->OnReqShowWindow(VEXA_SHOW_FULL_SCREEN, 0, nullptr, 0), 1);
  EXPECT_EQ(::GetParent(ctrl_->GetSafeHwnd()), view_->GetSafeHwnd());
  EXPECT_EQ(view_->OnReqShowWindow(SW_HIDE, 0, nullptr, 0), 1);
  EXPECT_FALSE(view_->IsWindowVisible());
  // Destroyed after the control has moved back; a control still inside it would be destroyed with
  // it.
  target.DestroyWindow();
}

TEST_F(CalendarViewTest, CaptionBarSwitchesTheTimelineAndMovesTheDates) {
  CXTPCalendarCaptionBar* bar = ctrl_->GetCaptionBar();
  ASSERT_TRUE(ctrl_->IsCaptionBarVisible());
  ASSERT_TRUE(bar->IsTimelineButtonVisible());
  CRect client;
  ctrl_->GetClientRect(&client);
  EXPECT_EQ(Client().top, client.top + CXTPCalendarCaptionBar::kHeight);
  // Sends both press and release at the middle of a part, so the tests do not depend on the bar's
  // exact layout.
  auto click = [&](XTPCalendarCaptionBarPart part) {
    const CPoint at = bar->GetPartRect(part, client).CenterPoint();
    ctrl_->SendMessage(WM_LBUTTONDOWN, 0, Lp(at));
    ctrl_->SendMessage(WM_LBUTTONUP, 0, Lp(at));
  };
  // Asks the view's handlers for the marks, in the order timeline, day, month.
  auto checks = [&] {
    CmdState timeline, day, month;
    view_->OnUpdateCalendarTimeline(&timeline);
    view_->OnUpdateCalendarViewDay(&day);
    view_->OnUpdateCalendarViewMonth(&month);
    return std::vector<int>{timeline.check, day.check, month.check};
  };
  // Repaints, then reads a pixel near the part's upper right corner, away from the text in its
  // middle.
  auto paintedAt = [&](XTPCalendarCaptionBarPart part) {
    ctrl_->Invalidate(FALSE);
    ctrl_->UpdateWindow();
    const QImage shot = korvath::testing::GrabImage(ctrl_->GetSafeHwnd());
    const CRect r = bar->GetPartRect(part, client);
    return korvath::testing::ColourAt(shot, r.right - 3, r.top + 2);
  };
  const COLORREF checked = RGB(255, 213, 140);
  // The month view first; the timeline switch toggles the control's timeline and its mark.
  ASSERT_EQ(ctrl_->GetActiveView()->GetViewType(), xtpCalendarMonthView);
  EXPECT_EQ(checks(), (std::vector<int>{0, 0, 1}));
  EXPECT_NE(paintedAt(xtpCalendarCaptionBar_ShowTimeline), checked);
  click(xtpCalendarCaptionBar_ShowTimeline);
  EXPECT_TRUE(ctrl_->IsTimelineMode());
  EXPECT_EQ(ctrl_->GetActiveView()->GetViewType(), xtpCalendarTimeLineView);
  // Two marks at once: timeline mode has a mark of its own beside the one for the scale.
  EXPECT_EQ(checks(), (std::vector<int>{1, 0, 1}));  // the timeline at the month's scale
  EXPECT_EQ(paintedAt(xtpCalendarCaptionBar_ShowTimeline), checked);
  click(xtpCalendarCaptionBar_ShowTimeline);
  EXPECT_FALSE(ctrl_->IsTimelineMode());
  EXPECT_EQ(ctrl_->GetActiveView()->GetViewType(), xtpCalendarMonthView);
  EXPECT_EQ(checks(), (std::vector<int>{0, 0, 1}));
  EXPECT_NE(paintedAt(xtpCalendarCaptionBar_ShowTimeline), checked);

  // The view switch and the arrows: a day at a time in the day view, a week in the work week.
  click(xtpCalendarCaptionBar_SwitchViewDay);
  EXPECT_EQ(checks(), (std::vector<int>{0, 1, 0}));
  EXPECT_EQ(paintedAt(xtpCalendarCaptionBar_SwitchViewDay), checked);
  click(xtpCalendarCaptionBar_ScrollNextDate);
  click(xtpCalendarCaptionBar_ScrollNextDate);
  // Two clicks of one day each lead from the 16th to the 18th.
  EXPECT_EQ(ctrl_->GetCurrentDate(), COleDateTime(2026, 12, 18, 0, 0, 0));
  EXPECT_EQ(bar->GetCaptionText(), u"December 18, 2026");
  click(xtpCalendarCaptionBar_SwitchViewWorkWeek);
  CmdState workWeek;
  view_->OnUpdateCalendarViewWorkWeek(&workWeek);
  EXPECT_EQ(workWeek.check, 1);
  click(xtpCalendarCaptionBar_ScrollPrevDate);
  // One week back from Friday the 18th is Friday the 11th, whose work week runs from Monday the
  // 7th.
  EXPECT_EQ(ctrl_->GetCurrentDate(), COleDateTime(2026, 12, 11, 0, 0, 0));
  EXPECT_EQ(bar->GetCaptionText(), u"December 7 - 11, 2026");

  // A double-click on the bar adds no event; below it, on a cell, it does.
  int dialogs = 0;
  // Counts the dialogs and cancels them, so the double-clicks leave no events behind.
  SetCalendarEventDialogTestHook([&](CXTPCalendarEventPropertiesDlg&) {
    ++dialogs;
    return static_cast<INT_PTR>(IDCANCEL);
  });
  const CPoint label = bar->GetPartRect(xtpCalendarCaptionBar_DateLabel, client).CenterPoint();
  ctrl_->SendMessage(WM_LBUTTONDBLCLK, 0, Lp(label));
  EXPECT_EQ(dialogs, 0);
  const CRect day = ctrl_->GetActiveView()->GetDayRect(0, Client());
  // Twenty-five pixels below the top of the first day, which places the click on a cell.
  ctrl_->SendMessage(WM_LBUTTONDBLCLK, 0, Lp(CPoint(day.CenterPoint().x, day.top + 20 + 5)));
  EXPECT_EQ(dialogs, 1);
}

TEST_F(CalendarViewTest, PrintedDayViewsShowThePrintTimeRange) {
  view_->OnCalendarViewDay();
  ctrl_->SetCurrentDate(kWednesday);
  AddEvent(u"Dawn", 16, 1, 2);
  AddEvent(u"Nightcap", 16, 22, 23);
  AddEvent(u"Lunch", 16, 12, 13);
  auto print = [&](const std::string& name) {
    const std::string pdf = dir_ + "/" + name + ".pdf";
    // The path is captured by copy and the PDF device is chosen in place of the user. If the
    // printer cannot be set, the dialog counts as cancelled and nothing is printed.
    platform::ui::SetPrintDialogHook([pdf](CPrintDialog& dialog) -> INT_PTR {
      return dialog.SetPrinter(PRINTER_PDF_DEVICE, platform::Utf8ToWide(pdf).c_str()) ? IDOK : IDCANCEL;
    });
    view_->SendMessage(WM_COMMAND, ID_FILE_PRINT, 0);
    // Needs the pdftotext tool; the dash sends the text to standard output. Without the tool the
    // text is empty, and the check after the first print stops the test.
    return Shell("pdftotext '" + pdf + "' - 2>/dev/null");
  };
  auto has = [](const std::string& text, const char* what) { return text.find(what) != std::string::npos; };
  // The first update's range: the whole day, though the screen's scale starts at 06:00.
  const std::string whole = print("whole");
  ASSERT_FALSE(whole.empty());
  // "Dawn", from 01:00 to 02:00, lies before the screen's first row, so finding it shows that the
  // print range is used and not the screen's.
  for (const char* shown : {"00:00", "05:30", "12:00", "23:30", "Dawn", "Lunch", "Nightcap", "December"})
    EXPECT_TRUE(has(whole, shown)) << shown << " in\n" << whole;
  EXPECT_FALSE(has(whole, "Timeline"));  // the caption bar is not printed
  // A narrower range: its rows only, and only the events within it.
  view_->m_dtPrintFrom = COleDateTime(1899, 12, 30, 11, 0, 0);
  view_->m_dtPrintTo = COleDateTime(1899, 12, 30, 14, 0, 0);
  const std::string part = print("part");
  for (const char* shown : {"11:00", "13:30", "Lunch"}) EXPECT_TRUE(has(part, shown)) << shown << " in\n" << part;
  // The end is exclusive: from 11:00 to 14:00 there are six half-hour rows, the last at 13:30.
  // 10:30 and 14:00 are the nearest times outside.
  for (const char* left : {"10:30", "14:00", "Dawn", "Nightcap"})
    EXPECT_FALSE(has(part, left)) << left << " in\n" << part;
  // The screen keeps its own rows.
  EXPECT_EQ(ctrl_->GetDayView()->GetScaleMinTime().GetHour(), 6);
}

}  // namespace
