#pragma once
// The calendar control: a painted child window of the window layer that
// shows the events of a data provider in one of five views (day, work week,
// week, month, timeline), with a time scale for the day views, the event
// properties dialog (template 9088), the reminders window (template 9091),
// tooltips and the notifications below. No Qt in the kit: it paints through
// the layer's device context and takes the layer's messages.
//
// Notifications are calls, in the control's thread, of the handlers advised
// on the control's connection (GetConnection) through a CXTPNotifySink:
// handler(code, wParam, lParam). The codes and their parameters:
//   XTP_NC_CALENDAREVENTWASADDED .. XTP_NC_CALENDARPATTERNWASCHANGED
//       (10625-10630) wParam the event id (the pattern id), lParam the
//       CXTPCalendarEvent* (null for patterns);
//   XTP_NC_CALENDAROPTIONSWASCHANGED (10631);
//   XTP_NC_CALENDARLBUTTONDOWN (10632), XTP_NC_CALENDARLBUTTONDBLCLICK
//       (10634): wParam the client point (MAKELONG(x, y));
//   XTP_NC_CALENDARKEYDOWN (10637): wParam the virtual key;
//   XTP_NC_CALENDAR_IS_EVENT_EDIT_OPERATION_DISABLED (10642) and
//   XTP_NC_CALENDAR_BEFORE_EVENT_EDIT_OPERATION (10643): wParam the
//       XTP_EVENT_EDIT_OPERATION_PARAMS*, lParam a BOOL* that a handler sets
//       to TRUE to disable (cancel) the operation;
//   XTP_NC_CALENDAR_PREPOPULATE (10660): wParam the CXTPCalendarEvents* of one
//       day about to be drawn (their custom icons may change);
//   XTP_NC_CALENDAR_BEFORE_DRAW_THEMEOBJECT (10662): wParam the object kind
//       (xtpCalendarBeforeDraw_*), lParam the XTP_CALENDAR_THEME_EVENT_PART*
//       or XTP_CALENDAR_THEME_DAY_PART* (Office 2007 theme only);
//   XTP_NC_CALENDAR_GETITEMTEXT (10663): wParam the
//       XTP_CALENDAR_GETITEMTEXT_PARAMS*, for the item kinds set in the
//       options' nGetItemTextFlags only.
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/base/api.h"
#include "platform/base/cstring.h"
#include "platform/base/oledatetime.h"
#include "platform/base/types.h"
#include "platform/ui/controls.h"
#include "platform/ui/dc.h"
#include "platform/ui/dialog.h"
#include "platform/ui/geometry.h"
#include "platform/ui/view.h"
#include "platform/ui/wnd.h"

class CToolTipCtrl;

using XTP_NOTIFY_CODE = DWORD;

#define XTP_NC_CALENDAREVENTWASADDED 10625
#define XTP_NC_CALENDAREVENTWASDELETED 10626
#define XTP_NC_CALENDAREVENTWASCHANGED 10627
#define XTP_NC_CALENDARPATTERNWASADDED 10628
#define XTP_NC_CALENDARPATTERNWASDELETED 10629
#define XTP_NC_CALENDARPATTERNWASCHANGED 10630
#define XTP_NC_CALENDAROPTIONSWASCHANGED 10631
#define XTP_NC_CALENDARLBUTTONDOWN 10632
#define XTP_NC_CALENDARLBUTTONDBLCLICK 10634
#define XTP_NC_CALENDARKEYDOWN 10637
#define XTP_NC_CALENDAR_IS_EVENT_EDIT_OPERATION_DISABLED 10642
#define XTP_NC_CALENDAR_BEFORE_EVENT_EDIT_OPERATION 10643
#define XTP_NC_CALENDAR_PREPOPULATE 10660
#define XTP_NC_CALENDAR_BEFORE_DRAW_THEMEOBJECT 10662
#define XTP_NC_CALENDAR_GETITEMTEXT 10663

// Dialog templates of the kit.
#define XTP_IDD_CALENDAREVENT_PROPERTIES 9088
#define XTP_IDD_CALENDAR_REMINDERS 9091
#define XTP_IDR_PREVIEW_TOOLBAR 9191

// Controls of the two dialogs.
#define XTP_IDC_EDIT_SUBJECT 9100
#define XTP_IDC_EDIT_LOCATION 9101
#define XTP_IDC_EDIT_START 9102
#define XTP_IDC_EDIT_END 9103
#define XTP_IDC_CHECK_ALLDAY 9104
#define XTP_IDC_CHECK_REMINDER 9105
#define XTP_IDC_CHECK_PRIVATE 9106
#define XTP_IDC_CHECK_MEETING 9107
#define XTP_IDC_EDIT_BODY 9108
#define XTP_IDC_RMD_LIST 9110
#define XTP_IDC_RMD_DISMISS 9111

// Standard icons of an event's custom icons.
#define XTP_CALENDAR_ICON_REMINDER (-1)
#define XTP_CALENDAR_ICON_OCCURRENCE (-2)
#define XTP_CALENDAR_ICON_EXCEPTION (-3)
#define XTP_CALENDAR_ICON_PRIVATE (-4)
#define XTP_CALENDAR_ICON_MEETING (-5)

enum XTPCalendarViewType {
  xtpCalendarDayView = 0,
  xtpCalendarWorkWeekView = 1,
  xtpCalendarWeekView = 2,
  xtpCalendarMonthView = 3,
  xtpCalendarTimeLineView = 4,
};

// The remembered timeline scale, and a timeline view's time scale.
enum XTPCalendarTimeLineScale {
  xtpTSPID_Day = 1,
  xtpTSPID_Week = 2,
  xtpTSPID_Month = 3,
  xtpTSPID_WorkWeek = 4,
};

enum XTPCalendarTheme {
  xtpCalendarThemeOffice2000 = 0,
  xtpCalendarThemeOfficeXP = 1,
  xtpCalendarThemeOffice2003 = 2,
  xtpCalendarThemeResource = 3,
  xtpCalendarThemeOffice2007 = 4,
};

enum XTPCalendarEventRecurrenceState {
  xtpCalendarRecurrenceNotRecurring = 0,
  xtpCalendarRecurrenceMaster = 1,
  xtpCalendarRecurrenceOccurrence = 2,
  xtpCalendarRecurrenceException = 3,
};

enum XTPCalendarEditOperation {
  xtpCalendarEO_Unknown = 0,
  xtpCalendarEO_EditSubject = 8,
  xtpCalendarEO_DeleteEvent = 13,
};

// Hit-test flags.
#define xtpCalendarHitTestDayArea 0x0001
#define xtpCalendarHitTestDayViewCell 0x0002
#define xtpCalendarHitTestDayHeader 0x0004
#define xtpCalendarHitTestEvent 0x0010

// Object kinds of XTP_NC_CALENDAR_BEFORE_DRAW_THEMEOBJECT.
#define xtpCalendarBeforeDraw_DayViewEvent 128
#define xtpCalendarBeforeDraw_MonthViewDay 0x1000

// Item kinds of XTP_NC_CALENDAR_GETITEMTEXT.
#define xtpCalendarItemText_EventSubject 0x00000001
#define xtpCalendarItemText_EventLocation 0x00000002
#define xtpCalendarItemText_EventMarkupTemplate 0x04000000

// Parts of the caption bar (CXTPCalendarCaptionBar::HitTest).
enum XTPCalendarCaptionBarPart {
  xtpCalendarCaptionBar_None = 0,
  xtpCalendarCaptionBar_ScrollPrevDate = 1,
  xtpCalendarCaptionBar_ScrollNextDate = 2,
  xtpCalendarCaptionBar_DateLabel = 3,
  xtpCalendarCaptionBar_SwitchViewDay = 4,
  xtpCalendarCaptionBar_SwitchViewWorkWeek = 5,
  xtpCalendarCaptionBar_SwitchViewWeek = 6,
  xtpCalendarCaptionBar_SwitchViewMonth = 7,
  xtpCalendarCaptionBar_ShowTimeline = 8,
};

// Update-context flags (CUpdateContext).
#define xtpCalendarUpdateRedraw 0x01
#define xtpCalendarUpdateLayout 0x02
#define xtpCalendarUpdateScrollBar 0x04
#define xtpCalendarUpdatePopulate 0x08
#define xtpCalendarUpdateAll 0x0F

// ---- notifications ---------------------------------------------------------------------------

using XTPNotifyHandler = std::function<void(XTP_NOTIFY_CODE code, WPARAM wParam, LPARAM lParam)>;

class CXTPNotifySink;

// The sender's side: advised handlers by code, called in the order advised.
class PLATFORM_API CXTPNotifyConnection {
 public:
  CXTPNotifyConnection() = default;
  CXTPNotifyConnection(const CXTPNotifyConnection&) = delete;
  CXTPNotifyConnection& operator=(const CXTPNotifyConnection&) = delete;
  ~CXTPNotifyConnection();
  // The number of handlers called.
  int SendEvent(XTP_NOTIFY_CODE code, WPARAM wParam, LPARAM lParam);

 private:
  friend class CXTPNotifySink;
  struct Advice {
    CXTPNotifySink* sink;
    XTP_NOTIFY_CODE code;
    XTPNotifyHandler handler;
    int serial;
  };
  std::vector<Advice> advices_;
  int serial_ = 0;
};

// The receiver's side: unadvises everything it advised when it goes.
class PLATFORM_API CXTPNotifySink {
 public:
  CXTPNotifySink() = default;
  CXTPNotifySink(const CXTPNotifySink&) = delete;
  CXTPNotifySink& operator=(const CXTPNotifySink&) = delete;
  ~CXTPNotifySink() { UnadviseAll(); }
  BOOL Advise(CXTPNotifyConnection* connection, XTP_NOTIFY_CODE code, XTPNotifyHandler handler);
  void UnadviseAll();

 private:
  friend class CXTPNotifyConnection;
  std::vector<CXTPNotifyConnection*> connections_;
};

// ---- events and the data provider -----------------------------------------------------------

class PLATFORM_API CXTPCalendarCustomIcons {
 public:
  void AddIfNeed(int icon);
  void RemoveID(int icon);
  BOOL HasID(int icon) const;
  int GetSize() const { return static_cast<int>(icons_.size()); }

 private:
  std::vector<int> icons_;
};

class PLATFORM_API CXTPCalendarEvent {
 public:
  DWORD GetEventID() const { return id_; }
  void SetEventID(DWORD id) { id_ = id; }
  CString GetSubject() const { return subject_; }
  void SetSubject(LPCTSTR text) { subject_ = text; }
  CString GetLocation() const { return location_; }
  void SetLocation(LPCTSTR text) { location_ = text; }
  CString GetBody() const { return body_; }
  void SetBody(LPCTSTR text) { body_ = text; }
  COleDateTime GetStartTime() const { return start_; }
  void SetStartTime(const COleDateTime& t) { start_ = t; }
  COleDateTime GetEndTime() const { return end_; }
  void SetEndTime(const COleDateTime& t) { end_ = t; }
  BOOL IsAllDayEvent() const { return allDay_; }
  void SetAllDayEvent(BOOL on) { allDay_ = on; }
  BOOL IsReminder() const { return reminder_; }
  void SetReminder(BOOL on) { reminder_ = on; }
  int GetReminderMinutesBeforeStart() const { return reminderMinutes_; }
  void SetReminderMinutesBeforeStart(int minutes) { reminderMinutes_ = minutes; }
  BOOL IsPrivate() const { return private_; }
  void SetPrivate(BOOL on) { private_ = on; }
  BOOL IsMeeting() const { return meeting_; }
  void SetMeeting(BOOL on) { meeting_ = on; }
  XTPCalendarEventRecurrenceState GetRecurrenceState() const { return recurrence_; }
  void SetRecurrenceState(XTPCalendarEventRecurrenceState s) { recurrence_ = s; }
  CXTPCalendarCustomIcons* GetCustomIcons() { return &icons_; }
  // Whether the event touches the day (00:00 to 24:00).
  BOOL IsOnDay(const COleDateTime& day) const;

 private:
  DWORD id_ = 0;
  CString subject_, location_, body_;
  COleDateTime start_, end_;
  BOOL allDay_ = FALSE, reminder_ = FALSE, private_ = FALSE, meeting_ = FALSE;
  int reminderMinutes_ = 15;
  XTPCalendarEventRecurrenceState recurrence_ = xtpCalendarRecurrenceNotRecurring;
  CXTPCalendarCustomIcons icons_;
};

using CXTPCalendarEventPtr = std::shared_ptr<CXTPCalendarEvent>;
using CXTPCalendarEvents = std::vector<CXTPCalendarEventPtr>;

// Where the control's events live. The control calls these from its thread;
// a provider tells about changes through its connection, which the control
// forwards to its own.
class PLATFORM_API CXTPCalendarData {
 public:
  virtual ~CXTPCalendarData() = default;
  virtual BOOL Open() = 0;
  virtual void Close() = 0;
  virtual BOOL IsOpen() const = 0;
  // A new event object with no id yet (AddEvent gives it one).
  virtual CXTPCalendarEventPtr CreateNewEvent();
  // TRUE when the event was stored; the event gets its new id.
  virtual BOOL AddEvent(const CXTPCalendarEventPtr& event) = 0;
  virtual BOOL ChangeEvent(const CXTPCalendarEventPtr& event) = 0;
  virtual BOOL DeleteEvent(const CXTPCalendarEventPtr& event) = 0;
  // Null when there is no such event.
  virtual CXTPCalendarEventPtr GetEvent(DWORD id) = 0;
  // The events that touch the day, by start time.
  virtual CXTPCalendarEvents RetrieveDayEvents(const COleDateTime& day) = 0;
  // Writes the events to the provider's store; TRUE when they are stored.
  virtual BOOL Save() = 0;
  CXTPNotifyConnection* GetConnection() { return &connection_; }

 protected:
  CXTPNotifyConnection connection_;
};

// Events in memory, saved to and opened from a data file (SetDataSource):
// a UTF-8 text file of one event a line, written whole through a temporary
// file and a rename. Save without a data file gives FALSE.
class PLATFORM_API CXTPCalendarMemoryDataProvider : public CXTPCalendarData {
 public:
  void SetDataSource(LPCTSTR path) { path_ = path ? path : u""; }
  CString GetDataSource() const { return path_; }
  // Reads the data file when it exists (a missing file: no events); FALSE for an unreadable or malformed file.
  BOOL Open() override;
  void Close() override;
  BOOL IsOpen() const override { return open_; }
  BOOL AddEvent(const CXTPCalendarEventPtr& event) override;
  BOOL ChangeEvent(const CXTPCalendarEventPtr& event) override;
  BOOL DeleteEvent(const CXTPCalendarEventPtr& event) override;
  CXTPCalendarEventPtr GetEvent(DWORD id) override;
  CXTPCalendarEvents RetrieveDayEvents(const COleDateTime& day) override;
  CXTPCalendarEvents GetAllEvents() const;
  BOOL Save() override;
  int GetSaveCount() const { return saves_; }

 private:
  CString path_;
  BOOL open_ = FALSE;
  DWORD nextId_ = 1;
  std::map<DWORD, CXTPCalendarEventPtr> events_;
  int saves_ = 0;
};

// ---- options, views, themes -----------------------------------------------------------------

struct PLATFORM_API CXTPCalendarOptions {
  int nDayView_ScaleInterval = 30;  // minutes
  COleDateTime dtWorkDayStartTime = COleDateTime(1899, 12, 30, 8, 0, 0);
  COleDateTime dtWorkDayEndTime = COleDateTime(1899, 12, 30, 17, 0, 0);
  int nWorkWeekMask = 0x3E;   // bit 0 Sunday .. bit 6 Saturday; Monday to Friday
  int nFirstDayOfTheWeek = 2;  // 1 Sunday .. 7 Saturday
  BOOL bMonthView_CompressWeekendDays = TRUE;
  BOOL bEnableReminders = TRUE;
  DWORD nGetItemTextFlags = 0;  // xtpCalendarItemText_* kinds asked for through XTP_NC_CALENDAR_GETITEMTEXT
};

struct XTP_CALENDAR_HITTESTINFO {
  int uHitCode = 0;  // xtpCalendarHitTest* flags
  COleDateTime dt;   // the day (and in day views the cell's time) under the point
  CXTPCalendarEventPtr pEvent;
  XTP_CALENDAR_HITTESTINFO() { dt.SetStatus(COleDateTime::invalid); }
};

struct XTP_EVENT_EDIT_OPERATION_PARAMS {
  XTPCalendarEditOperation eOperation;
  CXTPCalendarEvents events;
};

struct XTP_CALENDAR_GETITEMTEXT_PARAMS {
  int nItem;  // xtpCalendarItemText_*
  CString* pstrText;
  CXTPCalendarEvent* pEvent;
};

struct XTP_CALENDAR_THEME_EVENT_PART {
  CXTPCalendarEvent* pEvent;
  // The fonts of the event's four text parts: subject, location, body, time.
  HFONT hFontSubject, hFontLocation, hFontBody, hFontTime;
};

struct XTP_CALENDAR_THEME_DAY_PART {
  COleDateTime dtDay;
  COLORREF clrBackground, clrBorder, clrHeaderBackground;
};

class CXTPCalendarControl;

// One of the five views. Views belong to the control.
class PLATFORM_API CXTPCalendarView {
 public:
  virtual ~CXTPCalendarView() = default;
  XTPCalendarViewType GetViewType() const { return type_; }
  CXTPCalendarControl* GetCalendarControl() const { return control_; }
  // The first day shown.
  COleDateTime GetStartViewDate() const { return start_; }
  virtual void SetStartViewDate(const COleDateTime& date);
  int GetViewDayCount() const;
  COleDateTime GetViewDayDate(int index) const;
  CString GetDayHeaderFormat() const { return headerFormat_; }
  void SetDayHeaderFormat(LPCTSTR format) { headerFormat_ = format ? format : u""; }
  // Selection.
  const CXTPCalendarEvents& GetSelectedEvents() const { return selected_; }
  void SelectEvent(const CXTPCalendarEventPtr& event, BOOL select = TRUE);
  void UnselectAllEvents() { selected_.clear(); }
  // Days picked one by one (month view, Ctrl+click).
  const std::vector<COleDateTime>& GetDiscreteSelection() const { return discrete_; }
  void SetDiscreteSelection(const std::vector<COleDateTime>& days) { discrete_ = days; }
  // Editing states: the subject edited in place, a drag of an event.
  BOOL IsEditingSubject() const { return editingSubject_; }
  BOOL IsEditOperationMode() const { return dragging_; }
  BOOL HitTest(CPoint point, XTP_CALENDAR_HITTESTINFO* info) const;
  // Layout of a client rectangle: the rectangle of a day (day views: its
  // column below the header), and the events drawn with their rectangles.
  CRect GetDayRect(int index, const CRect& client) const;
  std::vector<std::pair<CRect, CXTPCalendarEventPtr>> GetEventRects(const CRect& client) const;

 protected:
  friend class CXTPCalendarControl;
  // The rows of the day views as laid out (times of day as fractions of a
  // day): the time at the top of the body, the first and last time an event
  // is drawn within (an event wholly outside is left out when `cut`, else
  // drawn as a short mark at the edge), the scale step and a row's height.
  struct DayRows {
    double top = 0, from = 0, to = 1, step = 0, rowHeight = 0;
    int count = 0;  // the rows drawn from `top`
    bool cut = false;
  };
  // The rows on the screen: from the top row shown, at the fixed row height.
  DayRows ScreenRows(const CRect& client) const;
  // The rows of a print range: every row from `from` to `to` (times of day),
  // the rows sharing the rectangle's height; the scale's own range when the
  // print range is empty or invalid.
  DayRows PrintRows(const CRect& client, const COleDateTime& from, const COleDateTime& to) const;
  std::vector<std::pair<CRect, CXTPCalendarEventPtr>> EventRects(const CRect& client, const DayRows& rows) const;
  CXTPCalendarView(CXTPCalendarControl* control, XTPCalendarViewType type) : control_(control), type_(type) {}
  CXTPCalendarControl* control_;
  XTPCalendarViewType type_;
  COleDateTime start_;
  CString headerFormat_ = u"dddd, MMMM d";
  CXTPCalendarEvents selected_;
  std::vector<COleDateTime> discrete_;
  BOOL editingSubject_ = FALSE, dragging_ = FALSE;
};

// The day and work-week layouts: one column a day, one row a scale interval
// from the minimum to the maximum scale time.
class PLATFORM_API CXTPCalendarDayView : public CXTPCalendarView {
 public:
  COleDateTimeSpan GetScaleInterval() const { return interval_; }
  void SetScaleInterval(const COleDateTimeSpan& span);
  COleDateTime GetScaleMinTime() const { return minTime_; }
  COleDateTime GetScaleMaxTime() const { return maxTime_; }
  void SetScaleMinTime(const COleDateTime& t) { minTime_ = t; }
  void SetScaleMaxTime(const COleDateTime& t) { maxTime_ = t; }
  // The number of rows and the first row shown.
  int GetRowCount() const;
  int GetTopRow() const { return topRow_; }
  // Scrolls so that the work day's start is the top row.
  void ScrollToWorkDayBegin();

 private:
  friend class CXTPCalendarControl;
  friend class CXTPCalendarView;
  using CXTPCalendarView::CXTPCalendarView;
  COleDateTimeSpan interval_{0, 0, 30, 0};
  COleDateTime minTime_ = COleDateTime(1899, 12, 30, 0, 0, 0);
  COleDateTime maxTime_ = COleDateTime(1899, 12, 30, 23, 59, 59);
  int topRow_ = 0;
};

class PLATFORM_API CXTPCalendarWeekView : public CXTPCalendarView {
 private:
  friend class CXTPCalendarControl;
  using CXTPCalendarView::CXTPCalendarView;
};

class PLATFORM_API CXTPCalendarMonthView : public CXTPCalendarView {
 private:
  friend class CXTPCalendarControl;
  using CXTPCalendarView::CXTPCalendarView;
};

class PLATFORM_API CXTPCalendarTimeLineView : public CXTPCalendarView {
 public:
  int GetTimeScaleID() const { return scale_; }
  void SetTimeScaleID(int scale) { scale_ = scale; }

 private:
  friend class CXTPCalendarControl;
  using CXTPCalendarView::CXTPCalendarView;
  int scale_ = xtpTSPID_Day;
};

class PLATFORM_API CXTPCalendarTheme {
 public:
  virtual ~CXTPCalendarTheme() = default;
};
class PLATFORM_API CXTPCalendarThemeOffice2007 : public CXTPCalendarTheme {};

// ---- dialogs --------------------------------------------------------------------------------

class CXTPCalendarEventPropertiesDlg;

// Answers the event dialog in tests: called with the dialog's window created
// and filled; the hook may change its controls and returns IDOK or IDCANCEL,
// which then runs as the dialog's OK or Cancel. Null: the dialog runs modally.
using CalendarEventDialogHook = std::function<INT_PTR(CXTPCalendarEventPropertiesDlg& dialog)>;
PLATFORM_API void SetCalendarEventDialogTestHook(CalendarEventDialogHook hook);

// Template 9088: subject, location, start and end ("yyyy-mm-dd hh:mm"), all
// day, reminder, private, meeting, body. OK with a start after the end, or a
// start or end that does not read, keeps the dialog open (the hook's IDOK
// then gives IDCANCEL). OK stores the event: added (a new event) or changed
// through the control's data provider.
class PLATFORM_API CXTPCalendarEventPropertiesDlg : public CDialog {
 public:
  // `event` null: a new event starting at `start` (one scale interval long).
  CXTPCalendarEventPropertiesDlg(CXTPCalendarControl* control, BOOL addEvent, CWnd* parent,
                                 CXTPCalendarEventPtr event = nullptr, COleDateTime start = COleDateTime());
  INT_PTR DoModal() override;
  // After OK: the stored event (its id: the new event's id).
  CXTPCalendarEventPtr GetEditingEvent() const { return event_; }
  BOOL IsAddEvent() const { return add_; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  BOOL Commit();
  CXTPCalendarControl* control_;
  BOOL add_;
  CXTPCalendarEventPtr event_;
  COleDateTime start_;
};

// Template 9091: the events whose reminder is due (start minus the reminder
// minutes at or before now), with Dismiss (turns the selected event's
// reminder off). Modeless.
class PLATFORM_API CXTPCalendarRemindersDialog : public CDialog {
 public:
  explicit CXTPCalendarRemindersDialog(CXTPCalendarControl* control);
  using CDialog::Create;
  // Creates the window (template 9091) with the parent (may be null).
  BOOL Create(CWnd* parent);
  // Fills the list again; the number of due reminders.
  int UpdateReminders();
  const CXTPCalendarEvents& GetDueEvents() const { return due_; }
  void DismissAt(int index);

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  CXTPCalendarControl* control_;
  CXTPCalendarEvents due_;
};

// ---- the caption bar ------------------------------------------------------------------------

// The bar above the views, a painted part of the control's window: the
// previous and next arrows around the shown dates, the day, work-week, week
// and month switch, and (when ShowTimelineButton) the timeline switch, a
// check box marked in timeline mode. Hidden until the control's
// ShowCaptionBar; while shown the views lie below it (GetViewRect).
class PLATFORM_API CXTPCalendarCaptionBar {
 public:
  static constexpr int kHeight = 26;
  BOOL IsVisible() const { return visible_; }
  void ShowTimelineButton(BOOL show);
  BOOL IsTimelineButtonVisible() const { return timelineButton_; }
  // The bar in a client rectangle (empty while hidden).
  CRect GetRect(const CRect& client) const;
  // A part's rectangle in a client rectangle (empty while hidden, and for the
  // timeline switch while it is not shown).
  CRect GetPartRect(XTPCalendarCaptionBarPart part, const CRect& client) const;
  XTPCalendarCaptionBarPart HitTest(CPoint point, const CRect& client) const;
  // The date label: the shown day ("MMMM d, yyyy"), the shown days
  // ("December 14 - 18, 2026", "November 30 - December 6, 2026", across years
  // with both years) or, for the month views, the month ("December 2026").
  CString GetCaptionText() const;
  // Drawn pressed: the switch of the active view (in timeline mode the one of
  // the timeline's scale), the timeline switch in timeline mode.
  BOOL IsPartChecked(XTPCalendarCaptionBarPart part) const;
  void Draw(HDC dc, const CRect& client) const;

 private:
  friend class CXTPCalendarControl;
  explicit CXTPCalendarCaptionBar(CXTPCalendarControl* control) : control_(control) {}
  CXTPCalendarControl* control_;
  BOOL visible_ = FALSE;
  BOOL timelineButton_ = FALSE;
};

// ---- the control ----------------------------------------------------------------------------

class PLATFORM_API CXTPCalendarControl : public CWnd {
 public:
  CXTPCalendarControl();
  ~CXTPCalendarControl() override;

  using CWnd::Create;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  // The provider (not owned unless closeWhenDestroy: then deleted with the control).
  void SetDataProvider(CXTPCalendarData* data, BOOL closeWhenDestroy = FALSE);
  CXTPCalendarData* GetDataProvider() const { return data_; }
  CXTPNotifyConnection* GetConnection() { return &connection_; }
  CXTPCalendarOptions* GetCalendarOptions() { return &options_; }
  // Tells XTP_NC_CALENDAROPTIONSWASCHANGED and redraws.
  void OnOptionsChanged();

  // Views.
  CXTPCalendarView* GetActiveView() const { return active_; }
  void SwitchActiveView(XTPCalendarViewType type);
  CXTPCalendarDayView* GetDayView() const { return dayView_.get(); }
  CXTPCalendarWeekView* GetWeekView() const { return weekView_.get(); }
  CXTPCalendarMonthView* GetMonthView() const { return monthView_.get(); }
  CXTPCalendarTimeLineView* GetTimeLineView() const { return timeLineView_.get(); }
  // The date the views are built around (today at construction).
  COleDateTime GetCurrentDate() const { return current_; }
  void SetCurrentDate(const COleDateTime& date);
  // Timeline mode and the remembered timeline scale (xtpTSPID_*).
  BOOL IsTimelineMode() const { return timelineMode_; }
  void SetTimelineMode(BOOL on) { timelineMode_ = on; }
  int GetTimelineScale() const { return timelineScale_; }
  void SetTimelineScale(int scale) { timelineScale_ = scale; }
  // The timeline toggle: in timeline mode the timeline view at the remembered
  // scale, else back to the view of that scale.
  void OnCalendarTimeline();
  // Moves the shown dates by the active view's span: a day (day view, a
  // day's timeline), a week (work week, week, their timelines) or a month
  // (month view, a month's timeline; the day of the month kept where the
  // month has it, else its last day); back for a negative direction.
  void ScrollDate(int direction);

  // The caption bar (hidden at first) and where the views lie: the client
  // area below the bar while it is shown. Layouts and hit tests of the views
  // take this rectangle.
  CXTPCalendarCaptionBar* GetCaptionBar() { return &captionBar_; }
  const CXTPCalendarCaptionBar* GetCaptionBar() const { return &captionBar_; }
  void ShowCaptionBar(BOOL show);
  BOOL IsCaptionBarVisible() const { return captionBar_.IsVisible(); }
  CRect GetViewRect() const;
  // What a click on a part of the bar does: the arrows ScrollDate; a view
  // switch remembers its timeline scale and shows its view (in timeline mode
  // the timeline at that scale); the timeline switch OnCalendarTimeline.
  void OnCaptionBarPartClick(XTPCalendarCaptionBarPart part);

  // Header formats (dates under a day's header).
  CString GetLongDayHeaderFormat() const { return longHeader_; }
  void SetLongDayHeaderFormat(LPCTSTR format) { longHeader_ = format ? format : u""; }
  CString GetSmallDayHeaderFormat() const { return smallHeader_; }
  void SetSmallDayHeaderFormat(LPCTSTR format) { smallHeader_ = format ? format : u""; }
  // "MMMM d" style formats: MMMM month name, MMM short name, MM/M month, dddd/ddd day name, dd/d day, yyyy/yy year.
  static CString FormatDate(const COleDateTime& date, LPCTSTR format);
  // An event's time as its view shows it: "HH:MM".
  static CString FormatEventTime(const COleDateTime& time);

  // Themes.
  XTPCalendarTheme GetPaintTheme() const { return paintTheme_; }
  void SetPaintTheme(XTPCalendarTheme theme);
  // The theme object: a CXTPCalendarThemeOffice2007 under that theme, else null.
  CXTPCalendarTheme* GetTheme() const { return theme_.get(); }

  // Tooltips and reminders.
  void EnableToolTips(BOOL on) { toolTips_ = on; }
  BOOL IsToolTipsEnabled() const { return toolTips_; }
  void EnableReminders(BOOL on) { options_.bEnableReminders = on; }
  BOOL IsRemindersEnabled() const { return options_.bEnableReminders; }
  // The tooltip text and tool id at a client point: -1 for none. The control's
  // own tips (when enabled) show an event's subject. The text goes to ti->lpszText
  // (a heap copy the caller frees with free()) when ti is given.
  virtual INT_PTR OnToolHitTest(CPoint point, TOOLINFO* ti) const;
  // The text of the last tip shown (by a mouse move).
  CString GetLastToolTipText() const { return lastTip_; }

  // Editing: asks (10642, 10643) and deletes the selected events of the
  // active view; the number deleted.
  int DeleteSelectedEvents();
  // The events of a day through the provider (none without one), after the
  // pre-populate notification.
  CXTPCalendarEvents RetrieveDayEvents(const COleDateTime& day);
  // Sends XTP_NC_CALENDAR_GETITEMTEXT when the kind is enabled in the options.
  CString GetItemText(int kind, CXTPCalendarEvent* event, const CString& text);

  // Redraw-together scope: changes inside it are painted once at its end.
  class PLATFORM_API CUpdateContext {
   public:
    CUpdateContext(CXTPCalendarControl* control, int flags);
    ~CUpdateContext();
    CUpdateContext(const CUpdateContext&) = delete;
    CUpdateContext& operator=(const CUpdateContext&) = delete;

   private:
    CXTPCalendarControl* control_;
    int flags_;
  };
  int GetRedrawCount() const { return redraws_; }
  // Paints the control into the rectangle of a device context (the window's
  // paint): the caption bar at its top while shown, the active view below.
  void Draw(HDC dc, const CRect& rect);
  // Prints the active view into the rectangle, without the caption bar. Day
  // and work-week views show every row from `from` to `to` (times of day),
  // whatever the scroll position, the rows sharing the rectangle's height;
  // the other views print as they paint.
  void DrawPrint(HDC dc, const CRect& rect, const COleDateTime& from, const COleDateTime& to);

 protected:
  void OnPaint() override;
  BOOL OnEraseBkgnd(HDC dc) override { return TRUE; }
  void OnLButtonDown(UINT flags, CPoint point) override;
  void OnLButtonDblClk(UINT flags, CPoint point) override;
  void OnKeyDown(UINT vk, UINT repeat, UINT flags) override;
  void OnMouseMove(UINT flags, CPoint point) override;
  void OnDestroy() override;

 private:
  friend class CXTPCalendarView;
  friend class CXTPCalendarDayView;
  friend class CXTPCalendarCaptionBar;
  void Redraw();
  // The active view into `rect`; day views with `rows` when given (printing).
  void DrawView(HDC dc, const CRect& rect, const CXTPCalendarView::DayRows* rows);
  // Shows `type`, or in timeline mode the timeline at `scale`; remembers the scale.
  void SwitchViewOrTimeline(XTPCalendarViewType type, int scale);
  // A press on the caption bar clicks its part; true when the point is on the bar.
  bool CaptionBarClick(CPoint point);
  CXTPNotifyConnection connection_;
  CXTPNotifySink dataSink_;
  CXTPCalendarData* data_ = nullptr;
  BOOL ownsData_ = FALSE;
  CXTPCalendarOptions options_;
  std::unique_ptr<CXTPCalendarDayView> dayView_;
  std::unique_ptr<CXTPCalendarWeekView> weekView_;
  std::unique_ptr<CXTPCalendarMonthView> monthView_;
  std::unique_ptr<CXTPCalendarTimeLineView> timeLineView_;
  CXTPCalendarView* active_ = nullptr;
  COleDateTime current_;
  BOOL timelineMode_ = FALSE;
  int timelineScale_ = xtpTSPID_Day;
  CXTPCalendarCaptionBar captionBar_{this};
  CString longHeader_ = u"dddd, MMMM d", smallHeader_ = u"MMM d";
  XTPCalendarTheme paintTheme_ = xtpCalendarThemeOffice2003;
  std::unique_ptr<CXTPCalendarTheme> theme_;
  BOOL toolTips_ = TRUE;
  CString lastTip_;
  CToolTipCtrl* tip_ = nullptr;
  int updateDepth_ = 0;
  BOOL pendingRedraw_ = FALSE;
  int redraws_ = 0;
};

// Attaches to a control and follows it (the view's controller): keeps the
// control's current date on today when the day changes.
class PLATFORM_API CXTPCalendarController {
 public:
  void SetCalendar(CXTPCalendarControl* control) { control_ = control; }
  CXTPCalendarControl* GetCalendar() const { return control_; }

 private:
  CXTPCalendarControl* control_ = nullptr;
};

// A view that shows a calendar control filling its client area. The control
// is the view's own unless SetCalendarCtrl installs another one.
class PLATFORM_API CXTPCalendarControlView : public CView {
 public:
  CXTPCalendarControlView();
  ~CXTPCalendarControlView() override;
  CXTPCalendarControl& GetCalendarCtrl() const { return *control_; }
  // Installs `control` as the view's control (owned when autoDelete).
  void SetCalendarCtrl(CXTPCalendarControl* control, BOOL autoDelete = FALSE);
  void OnDraw(CDC* dc) override {}
  // The time range of printed (and previewed) day views: their rows from
  // m_dtPrintFrom to m_dtPrintTo (times of day).
  COleDateTime m_dtPrintFrom = COleDateTime(1899, 12, 30, 8, 0, 0);
  COleDateTime m_dtPrintTo = COleDateTime(1899, 12, 30, 19, 0, 0);

 protected:
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnPrint(CDC* dc, CPrintInfo* info) override;
  BOOL OnPreparePrinting(CPrintInfo* info) override;

 private:
  CXTPCalendarControl* control_;
  std::unique_ptr<CXTPCalendarControl> own_;
  BOOL autoDelete_ = FALSE;
};
