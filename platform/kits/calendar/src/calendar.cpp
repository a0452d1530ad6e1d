/*
 * Implements a calendar control: an event store, the day, week, month and timeline views, the
 * caption bar, painting, printing and the event and reminder dialogs. The provider keeps events by
 * id and reports adds, changes and deletes on its connection; the control subscribes, passes those
 * codes on through its own connection, drops deleted events from the view selections and repaints.
 * GetViewDayDate and GetDayRect turn the current date and options into day cells, and EventRects
 * places events in them, so that painting and hit testing share one geometry. Printing goes the
 * same way but with rows fitted to the page. The dialogs edit copies of events and hand them back
 * to the provider, whose notifications then refresh the control. A provider has to be open before
 * it accepts events, and SetDataProvider opens a closed one.
 */
#include "platform/kits/calendar/calendar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "platform/base/codepage.h"
#include "platform/ui/controls.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/gdi.h"
#include "platform/ui/messages.h"
#include "platform/ui/styles.h"

// ---- notifications ---------------------------------------------------------------------------

CXTPNotifyConnection::~CXTPNotifyConnection() {
  // Sinks hold plain pointers to their connections. Without this pass a sink that outlives the
  // connection would reach into freed memory in UnadviseAll.
  for (Advice& a : advices_) {
    auto& c = a.sink->connections_;
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
  }
}

// Takes the serials of the matching advices first and looks each one up again just before its
// call. With serials 1, 2 and 3, if handler 1 removes 2, handler 3 still runs and the result is 2.
// A handler advised meanwhile has a serial outside the list and waits for the next event.
int CXTPNotifyConnection::SendEvent(XTP_NOTIFY_CODE code, WPARAM wParam, LPARAM lParam) {
  // A handler may advise or unadvise: call the handlers present now, while they stay.
  std::vector<int> serials;
  for (const Advice& a : advices_)
    if (a.code == code) serials.push_back(a.serial);
  int called = 0;
  for (int serial : serials) {
    auto it = std::find_if(advices_.begin(), advices_.end(), [&](const Advice& a) { return a.serial == serial; });
    if (it == advices_.end()) continue;
    // Call a copy: the handler may change advices_, which can move or destroy the stored function
    // object while it is still running.
    XTPNotifyHandler handler = it->handler;
    handler(code, wParam, lParam);
    ++called;
  }
  return called;
}

// Refuses a null connection or an empty handler. A sink may advise the same connection many times,
// once for each code for instance, and each call adds its own entry.
BOOL CXTPNotifySink::Advise(CXTPNotifyConnection* connection, XTP_NOTIFY_CODE code, XTPNotifyHandler handler) {
  if (!connection || !handler) return FALSE;
  // The serial only counts up here, so the number of a removed advice is not given to a later one
  // and SendEvent cannot mistake the two.
  connection->advices_.push_back({this, code, std::move(handler), ++connection->serial_});
  // One entry per connection is enough, however many codes are advised, because UnadviseAll
  // removes all of this sink's advices from a connection in one pass.
  if (std::find(connections_.begin(), connections_.end(), connection) == connections_.end())
    connections_.push_back(connection);
  return TRUE;
}

// Takes this sink's advices off its connections and then forgets the connections. Advices that
// other sinks have on the same connections stay in place.
void CXTPNotifySink::UnadviseAll() {
  for (CXTPNotifyConnection* c : connections_) {
    auto& a = c->advices_;
    a.erase(std::remove_if(a.begin(), a.end(), [&](const CXTPNotifyConnection::Advice& x) { return x.sink == this; }),
            a.end());
  }
  connections_.clear();
}

// ---- events -----------------------------------------------------------------------------------

void CXTPCalendarCustomIcons::AddIfNeed(int icon) {
  // Keeps an id from being listed twice; the icons stay in the order in which they were added.
  if (!HasID(icon)) icons_.push_back(icon);
}
void CXTPCalendarCustomIcons::RemoveID(int icon) { icons_.erase(std::remove(icons_.begin(), icons_.end(), icon), icons_.end()); }
BOOL CXTPCalendarCustomIcons::HasID(int icon) const {
  return std::find(icons_.begin(), icons_.end(), icon) != icons_.end() ? TRUE : FALSE;
}

namespace {

// The whole part of an OLE date counts days and the fraction is the time of day, so floor gives
// midnight: 45000.75 becomes 45000.
COleDateTime DayOf(const COleDateTime& t) { return COleDateTime(std::floor(static_cast<double>(t.m_dt))); }

// The time as a fraction of a day, from 0 up to but not including 1: 0.75 is 18:00. Midnight is
// therefore 0 here, even where it is meant as the end of a day; PrintRows allows for that.
COleDateTime TimeOf(const COleDateTime& t) {
  const double d = static_cast<double>(t.m_dt);
  return COleDateTime(d - std::floor(d));
}

bool Valid(const COleDateTime& t) { return t.GetStatus() == COleDateTime::valid; }

}  // namespace

// Treats the day as the half-open range from its midnight to the next. For day 100, an event from
// 99.5 to 100.25 counts, and one from 99.5 to 100.0 does not, since it ends just as the day
// begins. An event of no length at 100.0 does count, and one that starts at 101.0 belongs to the
// next day.
BOOL CXTPCalendarEvent::IsOnDay(const COleDateTime& day) const {
  const double from = std::floor(static_cast<double>(day.m_dt)), to = from + 1;
  const double s = start_.m_dt, e = end_.m_dt;
  if (s >= to) return FALSE;
  return (e > from || (e == from && s == e) || s >= from) ? TRUE : FALSE;
}

CXTPCalendarEventPtr CXTPCalendarData::CreateNewEvent() { return std::make_shared<CXTPCalendarEvent>(); }

// ---- the memory provider ---------------------------------------------------------------------

namespace {

// Replaces the characters that the file uses as separators, and the backslash itself, with
// two-character codes, so that a subject or body with tabs or line breaks still takes one field on
// one line. Going byte by byte is fine in UTF-8, as the bytes of longer sequences never equal
// these ASCII characters.
std::string Escape(const CString& text) {
  std::string out;
  for (char c : platform::WideToUtf8(text.View())) {
    if (c == '\\') out += "\\\\";
    else if (c == '\t') out += "\\t";
    else if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else out += c;
  }
  return out;
}

// Undoes Escape in one pass from the left, so an escaped backslash followed by the letter t gives
// a backslash and a t, not a tab. A backslash before any other character yields that character,
// and a single one at the very end is kept.
CString Unescape(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size()) {
      const char n = text[++i];
      out += n == 't' ? '\t' : n == 'n' ? '\n' : n == 'r' ? '\r' : n;
    } else {
      out += text[i];
    }
  }
  const std::u16string w = platform::Utf8ToWide(out);
  return CString(w.c_str(), static_cast<int>(w.size()));
}

// Keeps empty fields: two tabs in a row give an empty part between them, and an empty line gives
// one empty part. Open counts on this, because an event without a location or body must still
// split into nine fields.
std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> parts;
  size_t from = 0;
  while (true) {
    const size_t tab = line.find('\t', from);
    parts.push_back(line.substr(from, tab == std::string::npos ? std::string::npos : tab - from));
    if (tab == std::string::npos) break;
    from = tab + 1;
  }
  return parts;
}

// "KVCAL1" then one line an event: id, start, end, flags, reminder minutes,
// recurrence state, subject, location, body (tab-separated; texts escaped).
constexpr const char* kFileTag = "KVCAL1";

}  // namespace

// Drops the events held so far and loads the file at path_, if there is one. With an empty path,
// or a file that cannot be opened for reading, such as one not yet written, the provider opens
// empty. A bad tag or a single bad line makes it return FALSE, and the provider is then closed and
// empty rather than half loaded.
BOOL CXTPCalendarMemoryDataProvider::Open() {
  events_.clear();
  nextId_ = 1;
  open_ = FALSE;
  if (!path_.IsEmpty()) {
    std::ifstream in(platform::WideToUtf8(path_.View()), std::ios::binary);
    if (in) {
      std::string line;
      // The tag must match exactly. The stream is binary, so a carriage return before the line
      // feed would stay in the line and make the test fail.
      if (!std::getline(in, line) || line != kFileTag) return FALSE;
      // Events gather in a separate map, so that a bad line further down leaves events_ untouched
      // by the earlier ones.
      std::map<DWORD, CXTPCalendarEventPtr> read;
      while (std::getline(in, line)) {
        if (line.empty()) continue;
        const auto f = SplitTabs(line);
        if (f.size() != 9) return FALSE;
        char* end = nullptr;
        const unsigned long id = std::strtoul(f[0].c_str(), &end, 10);
        // An end pointer that is not at the terminator means stray characters after the number. Id
        // 0 and duplicates are refused, and so is 0xFFFFFFFF: the largest id must leave room for
        // nextId_ one above it, the value at which AddEvent stops.
        if (*end || id == 0 || id > 0xFFFFFFFEul || read.count(static_cast<DWORD>(id))) return FALSE;
        const double s = std::strtod(f[1].c_str(), &end);
        // strtod also reads words such as "nan" and "inf", which would spoil later comparisons and
        // sorting, so both times must be finite.
        if (*end || !std::isfinite(s)) return FALSE;
        const double e = std::strtod(f[2].c_str(), &end);
        // An end equal to the start is allowed; an end before the start is not.
        if (*end || !std::isfinite(e) || e < s) return FALSE;
        const long flags = std::strtol(f[3].c_str(), &end, 10);
        if (*end) return FALSE;
        const long minutes = std::strtol(f[4].c_str(), &end, 10);
        // The upper limit is 525600 minutes, which is 365 days.
        if (*end || minutes < 0 || minutes > 60 * 24 * 365) return FALSE;
        const long rec = std::strtol(f[5].c_str(), &end, 10);
        // The range test has to come before the cast to the recurrence enum below.
        if (*end || rec < 0 || rec > 3) return FALSE;
        auto ev = std::make_shared<CXTPCalendarEvent>();
        ev->SetEventID(static_cast<DWORD>(id));
        ev->SetStartTime(COleDateTime(s));
        ev->SetEndTime(COleDateTime(e));
        // The bits are the ones Save writes: 1 all-day, 2 reminder, 4 private, 8 meeting. A value
        // of 5 is a private all-day event. Other bits are ignored and are gone after the next
        // Save.
        ev->SetAllDayEvent((flags & 1) ? TRUE : FALSE);
        ev->SetReminder((flags & 2) ? TRUE : FALSE);
        ev->SetPrivate((flags & 4) ? TRUE : FALSE);
        ev->SetMeeting((flags & 8) ? TRUE : FALSE);
        ev->SetReminderMinutesBeforeStart(static_cast<int>(minutes));
        ev->SetRecurrenceState(static_cast<XTPCalendarEventRecurrenceState>(rec));
        ev->SetSubject(Unescape(f[6]));
        ev->SetLocation(Unescape(f[7]));
        ev->SetBody(Unescape(f[8]));
        read[ev->GetEventID()] = ev;
      }
      events_ = std::move(read);
      // The map is sorted by id, so its last entry holds the largest: with ids 3 and 7 the next
      // event gets 8. Gaps left by deleted events are not filled.
      nextId_ = events_.empty() ? 1 : events_.rbegin()->first + 1;
    }
  }
  open_ = TRUE;
  return TRUE;
}

// Discards the events without writing them. A caller who wants to keep changes has to call Save
// first, since Save refuses a closed provider.
void CXTPCalendarMemoryDataProvider::Close() {
  events_.clear();
  open_ = FALSE;
}

// Gives the event a new id, overwriting the one it had, and stores the shared pointer itself, so
// later edits to the caller's object are edits to the stored event. At 0xFFFFFFFF the counter
// stops instead of wrapping round to 0.
BOOL CXTPCalendarMemoryDataProvider::AddEvent(const CXTPCalendarEventPtr& event) {
  if (!open_ || !event || nextId_ == 0xFFFFFFFFu) return FALSE;
  event->SetEventID(nextId_++);
  events_[event->GetEventID()] = event;
  // Sent after the event is stored, so a handler can already find it by the id in wParam.
  connection_.SendEvent(XTP_NC_CALENDAREVENTWASADDED, event->GetEventID(), reinterpret_cast<LPARAM>(event.get()));
  return TRUE;
}

// Puts the given object in place of the stored one with the same id, which lets callers prepare a
// copy and swap it in whole. An unknown id is refused, not added.
BOOL CXTPCalendarMemoryDataProvider::ChangeEvent(const CXTPCalendarEventPtr& event) {
  if (!open_ || !event) return FALSE;
  auto it = events_.find(event->GetEventID());
  if (it == events_.end()) return FALSE;
  it->second = event;
  connection_.SendEvent(XTP_NC_CALENDAREVENTWASCHANGED, event->GetEventID(), reinterpret_cast<LPARAM>(event.get()));
  return TRUE;
}

// Finds the event by its id, so a copy of the stored event will do as the argument.
BOOL CXTPCalendarMemoryDataProvider::DeleteEvent(const CXTPCalendarEventPtr& event) {
  if (!open_ || !event) return FALSE;
  auto it = events_.find(event->GetEventID());
  if (it == events_.end()) return FALSE;
  // Holds the event past the erase. Handlers receive a raw pointer to it while it is already out
  // of the map, so a handler that reads the day again no longer sees it.
  CXTPCalendarEventPtr keep = it->second;
  events_.erase(it);
  connection_.SendEvent(XTP_NC_CALENDAREVENTWASDELETED, keep->GetEventID(), reinterpret_cast<LPARAM>(keep.get()));
  return TRUE;
}

CXTPCalendarEventPtr CXTPCalendarMemoryDataProvider::GetEvent(DWORD id) {
  auto it = events_.find(id);
  return it == events_.end() ? nullptr : it->second;
}

// The map yields events in id order and the sort is stable, so events with the same start keep
// that order. This keeps the stacked lines in EventRects from changing places between paints.
CXTPCalendarEvents CXTPCalendarMemoryDataProvider::RetrieveDayEvents(const COleDateTime& day) {
  CXTPCalendarEvents out;
  for (auto& [id, ev] : events_)
    if (ev->IsOnDay(day)) out.push_back(ev);
  std::stable_sort(out.begin(), out.end(), [](const CXTPCalendarEventPtr& a, const CXTPCalendarEventPtr& b) {
    return a->GetStartTime().m_dt < b->GetStartTime().m_dt;
  });
  return out;
}

CXTPCalendarEvents CXTPCalendarMemoryDataProvider::GetAllEvents() const {
  CXTPCalendarEvents out;
  for (auto& [id, ev] : events_) out.push_back(ev);
  return out;
}

// Writes all events to a temporary file beside the target and renames it once it is complete, so
// that a failed write leaves the earlier file as it was. Field order and flag bits must match what
// Open reads.
BOOL CXTPCalendarMemoryDataProvider::Save() {
  // Counts calls, including those that go on to return FALSE.
  ++saves_;
  if (!open_ || path_.IsEmpty()) return FALSE;
  std::ostringstream text;
  // Seventeen significant digits are enough for a double to read back as exactly the same value,
  // so times do not drift through repeated saves and loads.
  text.precision(17);
  text << kFileTag << "\n";
  for (auto& [id, ev] : events_) {
    const int flags = (ev->IsAllDayEvent() ? 1 : 0) | (ev->IsReminder() ? 2 : 0) | (ev->IsPrivate() ? 4 : 0) |
                      (ev->IsMeeting() ? 8 : 0);
    text << id << '\t' << static_cast<double>(ev->GetStartTime().m_dt) << '\t'
         << static_cast<double>(ev->GetEndTime().m_dt) << '\t' << flags << '\t'
         << ev->GetReminderMinutesBeforeStart() << '\t' << static_cast<int>(ev->GetRecurrenceState()) << '\t'
         << Escape(ev->GetSubject()) << '\t' << Escape(ev->GetLocation()) << '\t' << Escape(ev->GetBody()) << "\n";
  }
  const std::string path = platform::WideToUtf8(path_.View());
  const std::string temp = path + ".tmp";
  {
    // The inner block ends the stream's life, and so closes the file, before the rename.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return FALSE;
    out << text.str();
    // Pushes buffered data out so that a full disk shows up in the test below. Otherwise the error
    // would come up only in the destructor, where it would go unnoticed.
    out.flush();
    if (!out) {
      out.close();
      std::remove(temp.c_str());
      return FALSE;
    }
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    std::remove(temp.c_str());
    return FALSE;
  }
  return TRUE;
}

// ---- views --------------------------------------------------------------------------------------

namespace {

constexpr int kHeader = 20;     // day header height
constexpr int kTimeColumn = 50;  // the day views' time column
constexpr int kRowHeight = 20;  // a day view row
constexpr int kLine = 18;       // an event line outside the day views

// Days to go back from `day` to the first day of its week, with Sunday as 1. For a week that
// starts on Monday (2), Wednesday (4) gives 2 and Sunday (1) gives (1 - 2 + 7) % 7 = 6. Adding 7
// keeps the remainder from being negative.
int WeekOffset(const COleDateTime& day, int firstDay) { return (day.GetDayOfWeek() - firstDay + 7) % 7; }

void Frame(HDC dc, const CRect& r, COLORREF color) {
  HBRUSH brush = ::CreateSolidBrush(color);
  ::FrameRect(dc, &r, brush);
  ::DeleteObject(brush);
}

}  // namespace

void CXTPCalendarView::SetStartViewDate(const COleDateTime& date) { start_ = DayOf(date); }

// Counts up until GetViewDayDate returns an invalid date, which makes that function the one place
// that decides how many days a view shows. A work week with no day in its mask has 0 days, so
// callers must cope with an empty view.
int CXTPCalendarView::GetViewDayCount() const {
  int n = 0;
  while (Valid(GetViewDayDate(n))) ++n;
  return n;
}

// Gives the date of the view's day at `index`, or an invalid date when the view has no such day.
// That invalid date is also what ends the loop in GetViewDayCount, so indexes have to run from 0
// without gaps.
COleDateTime CXTPCalendarView::GetViewDayDate(int index) const {
  COleDateTime none;
  none.SetStatus(COleDateTime::invalid);
  if (index < 0) return none;
  const CXTPCalendarOptions& o = control_->options_;
  const COleDateTime current = DayOf(control_->current_);
  auto weekStart = [&](const COleDateTime& d) { return d - COleDateTimeSpan(static_cast<double>(WeekOffset(d, o.nFirstDayOfTheWeek))); };
  // Walks the seven days from `from` and returns the index-th one whose mask bit is set; bit 0 is
  // Sunday. With mask 62 (Monday to Friday) and a week from Monday, index 2 is Wednesday and index
  // 5 gives the invalid date.
  auto maskedDay = [&](const COleDateTime& from) {
    int seen = 0;
    for (int i = 0; i < 7; ++i) {
      const COleDateTime d = from + COleDateTimeSpan(static_cast<double>(i));
      if (o.nWorkWeekMask & (1 << (d.GetDayOfWeek() - 1))) {
        if (seen == index) return d;
        ++seen;
      }
    }
    return none;
  };
  switch (type_) {
    case xtpCalendarDayView: return index == 0 ? current : none;
    case xtpCalendarWorkWeekView: return maskedDay(weekStart(current));
    case xtpCalendarWeekView: return index < 7 ? weekStart(current) + COleDateTimeSpan(static_cast<double>(index)) : none;
    case xtpCalendarMonthView: {
      // The grid is six whole weeks, 42 cells, from the week that holds the 1st. If the 1st is a
      // Wednesday and weeks start on Monday, cell 0 is two days before it, so days of the
      // neighbouring months are shown too.
      const COleDateTime first(current.GetYear(), current.GetMonth(), 1, 0, 0, 0);
      return index < 42 ? weekStart(first) + COleDateTimeSpan(static_cast<double>(index)) : none;
    }
    case xtpCalendarTimeLineView: {
      // A zero start date counts as not set, and the timeline then follows the control's current
      // date.
      const COleDateTime from = Valid(start_) && start_.m_dt != 0 ? DayOf(start_) : current;
      // The cast holds because the control gives this type to its timeline view alone, and
      // SwitchActiveView changes type_ only on the day view.
      const auto* tl = static_cast<const CXTPCalendarTimeLineView*>(this);
      switch (tl->GetTimeScaleID()) {
        case xtpTSPID_Week: return index < 7 ? weekStart(from) + COleDateTimeSpan(static_cast<double>(index)) : none;
        case xtpTSPID_WorkWeek: return maskedDay(weekStart(from));
        case xtpTSPID_Month: {
          const COleDateTime first(from.GetYear(), from.GetMonth(), 1, 0, 0, 0);
          // The number of columns follows the month's length: in a 30-day month index 30 lands in
          // the next month and yields the invalid date.
          const COleDateTime d = first + COleDateTimeSpan(static_cast<double>(index));
          return d.GetMonth() == first.GetMonth() ? d : none;
        }
        default: return index == 0 ? from : none;
      }
    }
  }
  return none;
}

// Compares ids, not pointers, since ChangeEvent may have put a new object under the same id.
// Selecting twice adds one entry, and a null event is ignored. Nothing is repainted here; the
// caller does that.
void CXTPCalendarView::SelectEvent(const CXTPCalendarEventPtr& event, BOOL select) {
  if (!event) return;
  auto it = std::find_if(selected_.begin(), selected_.end(),
                         [&](const CXTPCalendarEventPtr& e) { return e->GetEventID() == event->GetEventID(); });
  if (select && it == selected_.end()) selected_.push_back(event);
  if (!select && it != selected_.end()) selected_.erase(it);
}

// Places day `index` in the client area, or returns an empty rectangle for an index outside the
// view. Edges are worked out from the full width each time, so neighbours share an edge and no
// pixels are left over: 100 pixels for three days gives edges at 0, 33, 66 and 100.
CRect CXTPCalendarView::GetDayRect(int index, const CRect& clientIn) const {
  const CRect& client = clientIn;
  const int count = GetViewDayCount();
  // Past this line count is at least 1, so the divisions below cannot divide by zero.
  if (index < 0 || index >= count) return CRect(0, 0, 0, 0);
  switch (type_) {
    case xtpCalendarDayView:
    case xtpCalendarWorkWeekView: {
      // The time column comes off first, and the width stays at least 1 in a very narrow window.
      const int width = std::max(1, client.Width() - kTimeColumn);
      const int left = client.left + kTimeColumn + width * index / count;
      const int right = client.left + kTimeColumn + width * (index + 1) / count;
      return CRect(left, client.top, right, client.bottom);
    }
    case xtpCalendarMonthView: {
      // Cells run left to right and then down: index 9 is column 2 of row 1.
      const int col = index % 7, row = index / 7;
      return CRect(client.left + client.Width() * col / 7, client.top + client.Height() * row / 6,
                   client.left + client.Width() * (col + 1) / 7, client.top + client.Height() * (row + 1) / 6);
    }
    default: {  // week and timeline: one column a day
      return CRect(client.left + client.Width() * index / count, client.top,
                   client.left + client.Width() * (index + 1) / count, client.bottom);
    }
  }
}

// Rows as shown on screen: fixed height, starting from the row scrolled to. They come from the day
// view even when another view is active, and the client rectangle plays no part.
CXTPCalendarView::DayRows CXTPCalendarView::ScreenRows(const CRect&) const {
  DayRows rows;
  const CXTPCalendarDayView* dv = control_->dayView_.get();
  rows.step = static_cast<double>(dv->interval_.m_span);
  rows.from = static_cast<double>(TimeOf(dv->minTime_).m_dt);
  // The time at the top edge of the rows. From midnight with 30-minute rows and topRow_ at 16 it
  // is 16/48 of a day, 8:00.
  rows.top = rows.from + dv->topRow_ * rows.step;
  rows.to = 1;  // events run on to the day's end below the last row
  rows.rowHeight = kRowHeight;
  rows.count = std::max(0, dv->GetRowCount() - dv->topRow_);
  return rows;
}

// Rows for printing: the wanted hours, widened to whole rows of the scale and stretched to fill
// the page. From 8:10 to 11:40 with 30-minute rows, the top is 8:00, 3:40 makes 7.33 rows and so
// 8, and the last row ends at 12:00. On a page 820 high each row then gets (820 - 20) / 8 = 100.
CXTPCalendarView::DayRows CXTPCalendarView::PrintRows(const CRect& client, const COleDateTime& fromTime,
                                                      const COleDateTime& toTime) const {
  const CXTPCalendarDayView* dv = control_->dayView_.get();
  DayRows rows;
  rows.step = static_cast<double>(dv->interval_.m_span);
  if (rows.step <= 0) return rows;
  // -1 marks a time that was not given, as a real time of day is never negative here.
  double from = Valid(fromTime) ? static_cast<double>(TimeOf(fromTime).m_dt) : -1;
  double to = Valid(toTime) ? static_cast<double>(TimeOf(toTime).m_dt) : -1;
  if (from < 0 || to <= from) {  // no usable range: the scale's own
    from = static_cast<double>(TimeOf(dv->minTime_).m_dt);
    to = static_cast<double>(TimeOf(dv->maxTime_).m_dt);
    // A scale that ends at midnight has 0 as its end time; 1 stands for the end of the day
    // instead.
    if (to <= from) to = 1;
  }
  // Whole rows of the scale: the row holding `from` to the row holding `to`.
  rows.top = std::floor(from / rows.step + 1e-9) * rows.step;
  // The tiny slack stops a quotient just above a whole number, from rounding in the fractions,
  // from adding an empty row. At least one row is kept because the row height is divided by this
  // count.
  rows.count = std::max(1, static_cast<int>(std::ceil((to - rows.top) / rows.step - 1e-9)));
  rows.from = rows.top;
  rows.to = std::min(1.0, rows.top + rows.count * rows.step);
  // The height stays fractional so that the rows together fill the page; it is rounded only when
  // turned into pixels.
  rows.rowHeight = std::max(1.0, static_cast<double>(client.Height() - kHeader) / rows.count);
  // Tells EventRects to leave out events outside the printed hours altogether.
  rows.cut = true;
  return rows;
}

std::vector<std::pair<CRect, CXTPCalendarEventPtr>> CXTPCalendarView::GetEventRects(const CRect& client) const {
  return EventRects(client, ScreenRows(client));
}

// Returns one rectangle for each day an event touches, so an event over three shown days appears
// three times. In the day views timed events are placed by their hours, while all-day events, and
// all events in the other views, are stacked in lines under the day header. DrawView and HitTest
// both build on this result.
std::vector<std::pair<CRect, CXTPCalendarEventPtr>> CXTPCalendarView::EventRects(const CRect& client,
                                                                                const DayRows& rows) const {
  std::vector<std::pair<CRect, CXTPCalendarEventPtr>> out;
  CXTPCalendarData* data = control_->data_;
  if (!data) return out;
  const int count = GetViewDayCount();
  const bool dayViews = type_ == xtpCalendarDayView || type_ == xtpCalendarWorkWeekView;
  for (int i = 0; i < count; ++i) {
    const COleDateTime day = GetViewDayDate(i);
    const CRect dayRect = GetDayRect(i, client);
    int line = 0;
    for (const CXTPCalendarEventPtr& ev : data->RetrieveDayEvents(day)) {
      CRect r;
      if (dayViews && !ev->IsAllDayEvent()) {
        if (rows.step <= 0) continue;
        const double dayStart = std::floor(static_cast<double>(day.m_dt));
        // Times are taken relative to the midnight of the column's day. An event from 23:00 the
        // day before until 1:00 has s = -1/24 and e = 1/24, and s is then raised to the start of
        // the rows.
        double s = static_cast<double>(ev->GetStartTime().m_dt) - dayStart;
        double e = static_cast<double>(ev->GetEndTime().m_dt) - dayStart;
        // Leaves out events that only touch the edge of the printed range: one that starts at its
        // end, or one that has length and ends exactly at its start.
        if (rows.cut && (s >= rows.to || e < rows.from || (e == rows.from && s < e))) continue;
        s = std::max(s, rows.from);
        e = std::min(e, rows.to);
        // Turns a day fraction into a pixel. With 30-minute rows 20 high from 8:00, 9:15 is 2.5
        // rows and lies 50 pixels below the header. The small addition keeps floor from losing a
        // pixel when the product falls just short of a whole number.
        auto y = [&](double t) {
          return dayRect.top + kHeader + static_cast<int>(std::floor((t - rows.top) / rows.step * rows.rowHeight + 1e-6));
        };
        const int top = y(s);
        // Very short events, or those of no length, still get half a row, 10 pixels on screen, so
        // that they can be seen and clicked.
        const int bottom = std::max(top + std::max(1, static_cast<int>(rows.rowHeight / 2)), y(e));
        r = CRect(dayRect.left + 2, top, dayRect.right - 2, bottom);
      } else {
        // Lines are 18 apart and 16 high, which leaves a gap of 2. The counter rises only for
        // stacked events, so timed ones in the same day leave no holes.
        const int top = dayRect.top + kHeader + line * kLine;
        r = CRect(dayRect.left + 2, top, dayRect.right - 2, top + kLine - 2);
        ++line;
      }
      out.emplace_back(r, ev);
    }
  }
  return out;
}

// Finds the day, the part of it and the event under a point in window coordinates. Returns FALSE
// without a window, or for a point that is in no day, such as in the time column or below the last
// row.
BOOL CXTPCalendarView::HitTest(CPoint point, XTP_CALENDAR_HITTESTINFO* info) const {
  if (!info || !control_->GetSafeHwnd()) return FALSE;
  const CRect client = control_->GetViewRect();
  *info = XTP_CALENDAR_HITTESTINFO();
  const int count = GetViewDayCount();
  for (int i = 0; i < count; ++i) {
    const CRect r = GetDayRect(i, client);
    // PtInRect leaves out the right and bottom edges, so a point on the border between two days
    // belongs to one of them.
    if (!r.PtInRect(point)) continue;
    const COleDateTime day = GetViewDayDate(i);
    info->dt = day;
    if (point.y < r.top + kHeader) {
      info->uHitCode = xtpCalendarHitTestDayHeader;
    } else if (type_ == xtpCalendarDayView || type_ == xtpCalendarWorkWeekView) {
      // Only the control's day view carries either of these two types, so the cast holds.
      const auto* dv = static_cast<const CXTPCalendarDayView*>(this);
      // Pixel row plus scroll position: 45 pixels below the header with topRow_ at 16 is row 2 +
      // 16 = 18, which is 9:00 with 30-minute rows from midnight.
      const int row = (point.y - r.top - kHeader) / kRowHeight + dv->topRow_;
      if (row >= dv->GetRowCount()) return FALSE;
      info->dt = COleDateTime(static_cast<double>(day.m_dt) + static_cast<double>(TimeOf(dv->minTime_).m_dt) +
                              row * static_cast<double>(dv->interval_.m_span));
      info->uHitCode = xtpCalendarHitTestDayViewCell;
    } else {
      info->uHitCode = xtpCalendarHitTestDayArea;
    }
    for (auto& [er, ev] : GetEventRects(client)) {
      if (er.PtInRect(point)) {
        info->pEvent = ev;
        // The event bit is added to the place already found, so a caller can tell both which part
        // was hit and that an event lies there.
        info->uHitCode |= xtpCalendarHitTestEvent;
        break;
      }
    }
    return TRUE;
  }
  return FALSE;
}

// Ignores invalid spans and those under a minute, so the earlier interval stays in force.
void CXTPCalendarDayView::SetScaleInterval(const COleDateTimeSpan& span) {
  if (span.GetStatus() != COleDateTimeSpan::valid || span.GetTotalSeconds() < 60) return;
  interval_ = span;
  // A longer interval means fewer rows, so the scroll position may have to move back: going from
  // 48 to 24 rows turns row 40 into row 23.
  topRow_ = std::min(topRow_, std::max(0, GetRowCount() - 1));
  if (control_->GetSafeHwnd()) control_->Redraw();
}

// A part row at the end counts as a row: 8:00 to 17:15 in 30-minute steps is 18.5 and gives 19.
// The slack keeps a whole quotient from being rounded up by a tiny excess. The result is 0 when
// the scale does not end after it starts.
int CXTPCalendarDayView::GetRowCount() const {
  const double len = static_cast<double>(TimeOf(maxTime_).m_dt) - static_cast<double>(TimeOf(minTime_).m_dt);
  const double step = static_cast<double>(interval_.m_span);
  if (len <= 0 || step <= 0) return 0;
  return static_cast<int>(std::ceil(len / step - 1e-9));
}

// Scrolls to the row that holds the start of work: 8:00 on a scale from midnight in 30-minute
// steps is row 16. A start at or before the first row scrolls to the top, and the result is kept
// within the existing rows.
void CXTPCalendarDayView::ScrollToWorkDayBegin() {
  const double from = static_cast<double>(TimeOf(control_->options_.dtWorkDayStartTime).m_dt) -
                      static_cast<double>(TimeOf(minTime_).m_dt);
  const double step = static_cast<double>(interval_.m_span);
  topRow_ = step > 0 && from > 0 ? static_cast<int>(std::floor(from / step + 1e-9)) : 0;
  topRow_ = std::min(topRow_, std::max(0, GetRowCount() - 1));
  if (control_->GetSafeHwnd()) control_->Redraw();
}

// ---- the control --------------------------------------------------------------------------------

CXTPCalendarControl::CXTPCalendarControl()
    : dayView_(new CXTPCalendarDayView(this, xtpCalendarDayView)),
      weekView_(new CXTPCalendarWeekView(this, xtpCalendarWeekView)),
      monthView_(new CXTPCalendarMonthView(this, xtpCalendarMonthView)),
      timeLineView_(new CXTPCalendarTimeLineView(this, xtpCalendarTimeLineView)),
      current_(DayOf(COleDateTime::GetCurrentTime())) {
  active_ = dayView_.get();
  dayView_->interval_ = COleDateTimeSpan(0, 0, options_.nDayView_ScaleInterval, 0);
}

CXTPCalendarControl::~CXTPCalendarControl() {
  // The advised handlers capture this control, so they go before the provider is deleted; nothing
  // it might send while being destroyed can then reach the control.
  dataSink_.UnadviseAll();
  if (ownsData_) delete data_;
  data_ = nullptr;
  delete tip_;
  tip_ = nullptr;
}

BOOL CXTPCalendarControl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  // Windows sends double-click messages only to windows whose class has CS_DBLCLKS, and
  // OnLButtonDblClk depends on them.
  LPCTSTR cls = AfxRegisterWndClass(CS_DBLCLKS);
  if (!CWnd::Create(cls, u"", style, rect, parent, id)) return FALSE;
  tip_ = new CToolTipCtrl;
  // The control works without a tool tip, so failure here is not failure of Create; tip_ stays
  // null and OnMouseMove checks for that.
  if (tip_->Create(this) && tip_->AddTool(this, u"")) {
    tip_->Activate(TRUE);
  } else {
    delete tip_;
    tip_ = nullptr;
  }
  return TRUE;
}

// The tool tip goes along with the window. Setting tip_ to null keeps the destructor from deleting
// it again.
void CXTPCalendarControl::OnDestroy() {
  if (tip_) {
    tip_->DestroyWindow();
    delete tip_;
    tip_ = nullptr;
  }
  CWnd::OnDestroy();
}

// Attaches a provider, or detaches with null. Passing the current one again changes only who
// deletes it. A provider given with closeWhenDestroy is deleted when it is replaced or when the
// control is destroyed.
void CXTPCalendarControl::SetDataProvider(CXTPCalendarData* data, BOOL closeWhenDestroy) {
  if (data == data_) {
    ownsData_ = closeWhenDestroy;
    return;
  }
  // Unsubscribe before deleting, for the same reason as in the destructor.
  dataSink_.UnadviseAll();
  if (ownsData_) delete data_;
  data_ = data;
  ownsData_ = data ? closeWhenDestroy : FALSE;
  // Selections hold events of the old provider, and selection works by id, so leftovers could
  // match unrelated events of the new one.
  for (CXTPCalendarView* v : {static_cast<CXTPCalendarView*>(dayView_.get()),
                              static_cast<CXTPCalendarView*>(weekView_.get()),
                              static_cast<CXTPCalendarView*>(monthView_.get()),
                              static_cast<CXTPCalendarView*>(timeLineView_.get())})
    v->UnselectAllEvents();
  // The loop below needs the codes from the first to the last constant to be consecutive numbers.
  if (data_) {
    // The provider's changes reach the control's handlers as the control's notifications.
    for (XTP_NOTIFY_CODE code = XTP_NC_CALENDAREVENTWASADDED; code <= XTP_NC_CALENDARPATTERNWASCHANGED; ++code)
      dataSink_.Advise(data_->GetConnection(), code, [this](XTP_NOTIFY_CODE c, WPARAM w, LPARAM l) {
        // The control's listeners hear of a change before the selections are cleaned and the
        // repaint is asked for. For a deletion, wParam is the event id by which the selections are
        // searched.
        connection_.SendEvent(c, w, l);
        if (c == XTP_NC_CALENDAREVENTWASDELETED)
          for (CXTPCalendarView* v : {static_cast<CXTPCalendarView*>(dayView_.get()),
                                      static_cast<CXTPCalendarView*>(weekView_.get()),
                                      static_cast<CXTPCalendarView*>(monthView_.get()),
                                      static_cast<CXTPCalendarView*>(timeLineView_.get())}) {
            auto& s = v->selected_;
            s.erase(std::remove_if(s.begin(), s.end(),
                                   [&](const CXTPCalendarEventPtr& e) { return e->GetEventID() == static_cast<DWORD>(w); }),
                    s.end());
          }
        if (GetSafeHwnd()) Redraw();
      });
    // Opening comes after subscribing. A provider that is already open must not be opened again,
    // because the memory provider's Open starts by dropping its events.
    if (!data_->IsOpen()) data_->Open();
  }
  if (GetSafeHwnd()) Redraw();
}

// To be called after options_ has been edited. The day view gets its interval first, so listeners
// to the notification already find the new row count; an interval under a minute leaves the old
// one.
void CXTPCalendarControl::OnOptionsChanged() {
  dayView_->SetScaleInterval(COleDateTimeSpan(0, 0, options_.nDayView_ScaleInterval, 0));
  connection_.SendEvent(XTP_NC_CALENDAROPTIONSWASCHANGED, 0, 0);
  if (GetSafeHwnd()) Redraw();
}

void CXTPCalendarControl::SwitchActiveView(XTPCalendarViewType type) {
  switch (type) {
    case xtpCalendarDayView:
    case xtpCalendarWorkWeekView:
      // Day and work week share one view object and differ only in type_, so scroll position,
      // interval and selection carry over between them.
      dayView_->type_ = type;
      active_ = dayView_.get();
      break;
    case xtpCalendarWeekView: active_ = weekView_.get(); break;
    case xtpCalendarMonthView: active_ = monthView_.get(); break;
    case xtpCalendarTimeLineView: active_ = timeLineView_.get(); break;
    default: return;
  }
  if (GetSafeHwnd()) Redraw();
}

void CXTPCalendarControl::SetCurrentDate(const COleDateTime& date) {
  if (!Valid(date)) return;
  current_ = DayOf(date);
  if (GetSafeHwnd()) Redraw();
}

// Switches between the timeline and the plain view of the same span, using the scale last picked:
// leaving a month timeline leads to the month view. A scale that matches no other case leads to
// the day view.
void CXTPCalendarControl::OnCalendarTimeline() {
  timelineMode_ = !timelineMode_;
  if (timelineMode_) {
    timeLineView_->SetTimeScaleID(timelineScale_);
    SwitchActiveView(xtpCalendarTimeLineView);
    return;
  }
  switch (timelineScale_) {
    case xtpTSPID_Week: SwitchActiveView(xtpCalendarWeekView); break;
    case xtpTSPID_Month: SwitchActiveView(xtpCalendarMonthView); break;
    case xtpTSPID_WorkWeek: SwitchActiveView(xtpCalendarWorkWeekView); break;
    default: SwitchActiveView(xtpCalendarDayView); break;
  }
}

namespace {

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// month runs from 1 to 12.
int DaysInMonth(int year, int month) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

// The same day `months` months on; the month's last day where it has fewer days.
COleDateTime AddMonths(const COleDateTime& date, int months) {
  // Counting in months lets the step cross a year. From 31 January 2024 one month on, 24288 + 0 +
  // 1 = 24289 gives year 2024 and month 2, and day 31 is cut to 29. From December 2023, 24276 + 11
  // + 1 = 24288 gives January 2024.
  const int index = date.GetYear() * 12 + (date.GetMonth() - 1) + months;
  const int year = index / 12, month = index % 12 + 1;
  return COleDateTime(year, month, std::min(date.GetDay(), DaysInMonth(year, month)), 0, 0, 0);
}

}  // namespace

// Moves the current date by one span of the active view: a day, a week or a month, with the
// timeline going by its scale. Only the sign of direction matters, so 5 moves as far as 1, and 0
// does nothing.
void CXTPCalendarControl::ScrollDate(int direction) {
  if (!active_ || direction == 0) return;
  const int step = direction > 0 ? 1 : -1;
  int days = 1, months = 0;
  switch (active_->type_) {
    case xtpCalendarWorkWeekView:
    case xtpCalendarWeekView: days = 7; break;
    case xtpCalendarMonthView: months = 1; break;
    case xtpCalendarTimeLineView:
      switch (timeLineView_->scale_) {
        case xtpTSPID_Week:
        case xtpTSPID_WorkWeek: days = 7; break;
        case xtpTSPID_Month: months = 1; break;
        default: break;
      }
      break;
    default: break;
  }
  auto move = [&](const COleDateTime& d) {
    return months ? AddMonths(DayOf(d), months * step) : DayOf(d) + COleDateTimeSpan(static_cast<double>(days * step));
  };
  const COleDateTime current = move(current_);
  // An invalid result leaves both the current date and the timeline's start as they were.
  if (!Valid(current)) return;
  current_ = current;
  // A timeline shown from its own start date moves that date.
  COleDateTime& start = timeLineView_->start_;
  // Done whichever view is active, so that a timeline opened later has followed the steps made in
  // between. A zero start means the timeline follows current_ and needs no move.
  if (Valid(start) && start.m_dt != 0) start = move(start);
  Redraw();
}

void CXTPCalendarControl::ShowCaptionBar(BOOL show) {
  captionBar_.visible_ = show ? TRUE : FALSE;
  if (GetSafeHwnd()) Redraw();
}

// The window area below the caption bar. It must agree with the split made in Draw, or clicks
// would land on other days than those painted. In a window shorter than the bar the height becomes
// 0, not negative.
CRect CXTPCalendarControl::GetViewRect() const {
  CRect client(0, 0, 0, 0);
  if (m_hWnd) GetClientRect(&client);
  if (captionBar_.IsVisible()) client.top = std::min(client.bottom, client.top + CXTPCalendarCaptionBar::kHeight);
  return client;
}

// Remembers the scale in both modes, so that OnCalendarTimeline later opens, or returns to, the
// span picked last.
void CXTPCalendarControl::SwitchViewOrTimeline(XTPCalendarViewType type, int scale) {
  timelineScale_ = scale;
  if (timelineMode_) {
    timeLineView_->SetTimeScaleID(scale);
    SwitchActiveView(xtpCalendarTimeLineView);
  } else {
    SwitchActiveView(type);
  }
}

void CXTPCalendarControl::OnCaptionBarPartClick(XTPCalendarCaptionBarPart part) {
  switch (part) {
    case xtpCalendarCaptionBar_ScrollPrevDate: ScrollDate(-1); break;
    case xtpCalendarCaptionBar_ScrollNextDate: ScrollDate(1); break;
    case xtpCalendarCaptionBar_SwitchViewDay: SwitchViewOrTimeline(xtpCalendarDayView, xtpTSPID_Day); break;
    case xtpCalendarCaptionBar_SwitchViewWorkWeek: SwitchViewOrTimeline(xtpCalendarWorkWeekView, xtpTSPID_WorkWeek); break;
    case xtpCalendarCaptionBar_SwitchViewWeek: SwitchViewOrTimeline(xtpCalendarWeekView, xtpTSPID_Week); break;
    case xtpCalendarCaptionBar_SwitchViewMonth: SwitchViewOrTimeline(xtpCalendarMonthView, xtpTSPID_Month); break;
    case xtpCalendarCaptionBar_ShowTimeline:
      // A hidden switch has no effect, even when this method is called directly and not through a
      // click.
      if (captionBar_.IsTimelineButtonVisible()) OnCalendarTimeline();
      break;
    // The label and the empty parts of the bar do nothing.
    default: return;
  }
  if (GetSafeHwnd()) Redraw();
}

// ---- the caption bar ------------------------------------------------------------------------------

namespace {

struct BarLayout {
  CRect bar, prev, next, label, day, workWeek, week, month, timeline;
};

// The bar's parts from the left (the arrows, the label) and from the right (the
// timeline switch, then the view switch from month to day).
BarLayout LayOutBar(const CRect& client, bool timeline) {
  BarLayout l;
  // In a window lower than the bar, the bar is cut to the window.
  l.bar = CRect(client.left, client.top, client.right, std::min<LONG>(client.bottom, client.top + CXTPCalendarCaptionBar::kHeight));
  const int top = l.bar.top + 3, bottom = l.bar.bottom - 3;
  l.prev = CRect(l.bar.left + 4, top, l.bar.left + 24, bottom);
  l.next = CRect(l.bar.left + 26, top, l.bar.left + 46, bottom);
  // x is the right edge of the next part and moves left. In a bar 800 wide with the timeline
  // switch, that takes 716 to 796, Month 650 to 706, Week 596 to 648, Work Week 518 to 594 and Day
  // 468 to 516. The label then has 54 to 460.
  int x = l.bar.right - 4;
  if (timeline) {
    l.timeline = CRect(x - 80, top, x, bottom);
    x -= 80 + 10;
  } else {
    // An empty rectangle makes HitTest pass over the hidden switch.
    l.timeline = CRect(0, 0, 0, 0);
  }
  const struct {
    CRect* rect;
    int width;
  } buttons[] = {{&l.month, 56}, {&l.week, 52}, {&l.workWeek, 76}, {&l.day, 48}};
  for (const auto& b : buttons) {
    *b.rect = CRect(x - b.width, top, x, bottom);
    x -= b.width + 2;
  }
  // When the buttons leave no room, the label becomes empty instead of having its right edge
  // before its left; Draw skips it then.
  l.label = CRect(l.next.right + 8, top, std::max<LONG>(l.next.right + 8, l.day.left - 8), bottom);
  return l;
}

// Returns null for a value that is no part of the bar, and callers test for it. The pointer points
// into `l`, so it is valid only as long as that layout.
const CRect* PartOf(const BarLayout& l, XTPCalendarCaptionBarPart part) {
  switch (part) {
    case xtpCalendarCaptionBar_ScrollPrevDate: return &l.prev;
    case xtpCalendarCaptionBar_ScrollNextDate: return &l.next;
    case xtpCalendarCaptionBar_DateLabel: return &l.label;
    case xtpCalendarCaptionBar_SwitchViewDay: return &l.day;
    case xtpCalendarCaptionBar_SwitchViewWorkWeek: return &l.workWeek;
    case xtpCalendarCaptionBar_SwitchViewWeek: return &l.week;
    case xtpCalendarCaptionBar_SwitchViewMonth: return &l.month;
    case xtpCalendarCaptionBar_ShowTimeline: return &l.timeline;
    default: return nullptr;
  }
}

// The order in which HitTest tries the parts. In a narrow bar the view buttons can slide over the
// arrows, and the arrows win there because they come first.
constexpr XTPCalendarCaptionBarPart kBarParts[] = {
    xtpCalendarCaptionBar_ScrollPrevDate,     xtpCalendarCaptionBar_ScrollNextDate,  xtpCalendarCaptionBar_SwitchViewDay,
    xtpCalendarCaptionBar_SwitchViewWorkWeek, xtpCalendarCaptionBar_SwitchViewWeek,  xtpCalendarCaptionBar_SwitchViewMonth,
    xtpCalendarCaptionBar_ShowTimeline,       xtpCalendarCaptionBar_DateLabel};

constexpr COLORREF kBarBackground = RGB(218, 229, 243);
constexpr COLORREF kBarBorder = RGB(101, 147, 207);
constexpr COLORREF kBarButton = RGB(255, 255, 255);
constexpr COLORREF kBarChecked = RGB(255, 213, 140);

}  // namespace

void CXTPCalendarCaptionBar::ShowTimelineButton(BOOL show) {
  timelineButton_ = show ? TRUE : FALSE;
  if (control_->GetSafeHwnd()) control_->Redraw();
}

CRect CXTPCalendarCaptionBar::GetRect(const CRect& client) const {
  return visible_ ? LayOutBar(client, timelineButton_).bar : CRect(0, 0, 0, 0);
}

CRect CXTPCalendarCaptionBar::GetPartRect(XTPCalendarCaptionBarPart part, const CRect& client) const {
  if (!visible_) return CRect(0, 0, 0, 0);
  const BarLayout l = LayOutBar(client, timelineButton_);
  const CRect* r = PartOf(l, part);
  return r ? *r : CRect(0, 0, 0, 0);
}

// `client` has to be the whole client area, as in Draw, not the area below the bar from
// GetViewRect.
XTPCalendarCaptionBarPart CXTPCalendarCaptionBar::HitTest(CPoint point, const CRect& client) const {
  if (!visible_) return xtpCalendarCaptionBar_None;
  const BarLayout l = LayOutBar(client, timelineButton_);
  for (XTPCalendarCaptionBarPart part : kBarParts) {
    const CRect* r = PartOf(l, part);
    if (r && !r->IsRectEmpty() && r->PtInRect(point)) return part;
  }
  return xtpCalendarCaptionBar_None;
}

// Describes the shown range and leaves out what both ends share: "March 4 - 8, 2024", "March 28 -
// April 3, 2024", both dates in full across a year, and a single date for one day. The text is
// empty when the view has no days.
CString CXTPCalendarCaptionBar::GetCaptionText() const {
  const CXTPCalendarView* v = control_->GetActiveView();
  if (!v) return CString();
  const int count = v->GetViewDayCount();
  if (count <= 0) return CString();
  const COleDateTime first = v->GetViewDayDate(0), last = v->GetViewDayDate(count - 1);
  const bool timeline = v->GetViewType() == xtpCalendarTimeLineView;
  const int scale = timeline ? static_cast<const CXTPCalendarTimeLineView*>(v)->GetTimeScaleID() : 0;
  // The month grid may start in the month before, so the name comes from the current date, not
  // from the first cell.
  if (v->GetViewType() == xtpCalendarMonthView) return CXTPCalendarControl::FormatDate(control_->GetCurrentDate(), u"MMMM yyyy");
  // A month timeline starts on the 1st, so its first day names the right month.
  if (timeline && scale == xtpTSPID_Month) return CXTPCalendarControl::FormatDate(first, u"MMMM yyyy");
  auto f = [](const COleDateTime& d, LPCTSTR format) { return CXTPCalendarControl::FormatDate(d, format); };
  if (DayOf(first) == DayOf(last)) return f(first, u"MMMM d, yyyy");
  if (first.GetYear() != last.GetYear()) return f(first, u"MMMM d, yyyy") + u" - " + f(last, u"MMMM d, yyyy");
  if (first.GetMonth() != last.GetMonth()) return f(first, u"MMMM d") + u" - " + f(last, u"MMMM d, yyyy");
  return f(first, u"MMMM d") + u" - " + f(last, u"d, yyyy");
}

// A view button counts as checked for the plain view and for a timeline with the same span, so in
// timeline mode both the switch and one view button can be marked.
BOOL CXTPCalendarCaptionBar::IsPartChecked(XTPCalendarCaptionBarPart part) const {
  if (part == xtpCalendarCaptionBar_ShowTimeline) return control_->IsTimelineMode();
  const CXTPCalendarView* v = control_->GetActiveView();
  if (!v) return FALSE;
  const XTPCalendarViewType type = v->GetViewType();
  const int scale = type == xtpCalendarTimeLineView ? static_cast<const CXTPCalendarTimeLineView*>(v)->GetTimeScaleID() : 0;
  switch (part) {
    case xtpCalendarCaptionBar_SwitchViewDay: return type == xtpCalendarDayView || scale == xtpTSPID_Day;
    case xtpCalendarCaptionBar_SwitchViewWorkWeek: return type == xtpCalendarWorkWeekView || scale == xtpTSPID_WorkWeek;
    case xtpCalendarCaptionBar_SwitchViewWeek: return type == xtpCalendarWeekView || scale == xtpTSPID_Week;
    case xtpCalendarCaptionBar_SwitchViewMonth: return type == xtpCalendarMonthView || scale == xtpTSPID_Month;
    default: return FALSE;
  }
}

void CXTPCalendarCaptionBar::Draw(HDC dc, const CRect& client) const {
  if (!dc || !visible_) return;
  const BarLayout l = LayOutBar(client, timelineButton_);
  platform::ui::FillSolidRect(dc, &l.bar, kBarBackground);
  // The lowest pixel row of the bar serves as the border to the views.
  CRect line(l.bar.left, l.bar.bottom - 1, l.bar.right, l.bar.bottom);
  platform::ui::FillSolidRect(dc, &line, kBarBorder);
  const int oldMode = ::SetBkMode(dc, TRANSPARENT);
  HGDIOBJ oldFont = ::SelectObject(dc, ::GetStockObject(DEFAULT_GUI_FONT));
  HBRUSH arrowBrush = ::CreateSolidBrush(RGB(32, 64, 112));
  HGDIOBJ oldBrush = ::SelectObject(dc, arrowBrush);
  // Without a pen the triangles are filled but get no outline.
  HGDIOBJ oldPen = ::SelectObject(dc, ::GetStockObject(NULL_PEN));
  // The arrows: a button each with a triangle pointing its way.
  for (const CRect* r : {&l.prev, &l.next}) {
    platform::ui::FillSolidRect(dc, r, kBarButton);
    Frame(dc, *r, kBarBorder);
    const CPoint c = r->CenterPoint();
    // The two arrows are told apart by address, as the loop runs over pointers into the layout.
    const bool back = r == &l.prev;
    // The upright side is 10 high and the tip lies 6 across from it: for the back arrow the side
    // is at x + 3 and the tip at x - 3.
    const POINT tri[3] = {{c.x + (back ? 3 : -3), c.y - 5}, {c.x + (back ? 3 : -3), c.y + 5}, {c.x + (back ? -3 : 3), c.y}};
    ::Polygon(dc, tri, 3);
  }
  ::SelectObject(dc, oldPen);
  ::SelectObject(dc, oldBrush);
  ::DeleteObject(arrowBrush);
  // The shown dates.
  const CString caption = GetCaptionText();
  // DrawText takes a rectangle it may write to, so the text is drawn with a copy and the layout
  // stays constant.
  CRect label = l.label;
  ::SetTextColor(dc, RGB(0, 0, 0));
  if (!label.IsRectEmpty())
    ::DrawText(dc, caption.GetString(), caption.GetLength(), &label, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
  // The view switch.
  const struct {
    XTPCalendarCaptionBarPart part;
    const CRect* rect;
    const char16_t* text;
  } buttons[] = {{xtpCalendarCaptionBar_SwitchViewDay, &l.day, u"Day"},
                 {xtpCalendarCaptionBar_SwitchViewWorkWeek, &l.workWeek, u"Work Week"},
                 {xtpCalendarCaptionBar_SwitchViewWeek, &l.week, u"Week"},
                 {xtpCalendarCaptionBar_SwitchViewMonth, &l.month, u"Month"}};
  for (const auto& b : buttons) {
    platform::ui::FillSolidRect(dc, b.rect, IsPartChecked(b.part) ? kBarChecked : kBarButton);
    Frame(dc, *b.rect, kBarBorder);
    CRect tr = *b.rect;
    ::DrawText(dc, b.text, -1, &tr, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
  }
  // The timeline switch: a check box marked in timeline mode.
  if (timelineButton_) {
    const bool on = IsPartChecked(xtpCalendarCaptionBar_ShowTimeline);
    platform::ui::FillSolidRect(dc, &l.timeline, on ? kBarChecked : kBarBackground);
    const int y = l.timeline.CenterPoint().y;
    CRect box(l.timeline.left + 3, y - 6, l.timeline.left + 15, y + 6);
    platform::ui::FillSolidRect(dc, &box, kBarButton);
    Frame(dc, box, kBarBorder);
    if (on) {
      HPEN pen = ::CreatePen(PS_SOLID, 2, RGB(0, 0, 0));
      HGDIOBJ old = ::SelectObject(dc, pen);
      ::MoveToEx(dc, box.left + 2, y, nullptr);
      ::LineTo(dc, box.left + 5, y + 3);
      ::LineTo(dc, box.right - 2, y - 4);
      ::SelectObject(dc, old);
      ::DeleteObject(pen);
    }
    CRect tr(box.right + 4, l.timeline.top, l.timeline.right, l.timeline.bottom);
    ::DrawText(dc, u"Timeline", -1, &tr, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
  }
  ::SelectObject(dc, oldFont);
  ::SetBkMode(dc, oldMode);
}

// Formats a date by runs of M, d and y, with English names whatever the system language. "MMMM d,
// yyyy" gives "March 4, 2024" and "ddd MM/dd" gives "Mon 03/04". There is no quoting, so these
// three letters cannot appear as plain text in a format. A null format or an invalid date gives an
// empty string.
CString CXTPCalendarControl::FormatDate(const COleDateTime& date, LPCTSTR format) {
  static const char16_t* const kMonths[] = {u"January", u"February", u"March",     u"April",   u"May",      u"June",
                                            u"July",    u"August",   u"September", u"October", u"November", u"December"};
  static const char16_t* const kDays[] = {u"Sunday",   u"Monday", u"Tuesday", u"Wednesday",
                                          u"Thursday", u"Friday", u"Saturday"};
  if (!format || !Valid(date)) return CString();
  std::u16string out;
  const std::u16string f(format);
  // The width is a minimum, filled with zeros: 4 in width 2 is "04", and 12 in width 1 is still
  // "12".
  auto num = [&](int v, int width) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*d", width, v);
    for (const char* p = buf; *p; ++p) out.push_back(static_cast<char16_t>(*p));
  };
  for (size_t i = 0; i < f.size();) {
    const char16_t c = f[i];
    // n becomes the length of the run of equal characters, which picks the form: one or two
    // letters for a number, three for a short name, four or more for the full name.
    size_t n = 1;
    while (i + n < f.size() && f[i + n] == c) ++n;
    if (c == u'M') {
      const std::u16string name = kMonths[date.GetMonth() - 1];
      if (n >= 4) out += name;
      else if (n == 3) out += name.substr(0, 3);
      else num(date.GetMonth(), static_cast<int>(n));
    } else if (c == u'd') {
      const std::u16string name = kDays[date.GetDayOfWeek() - 1];
      if (n >= 4) out += name;
      else if (n == 3) out += name.substr(0, 3);
      else num(date.GetDay(), static_cast<int>(n));
    } else if (c == u'y') {
      // Three or more letters give the year with at least four digits, fewer give its last two:
      // 2024 becomes 24.
      if (n >= 3) num(date.GetYear(), 4);
      else num(date.GetYear() % 100, 2);
    } else {
      out.append(n, c);
    }
    i += n;
  }
  return CString(out.c_str(), static_cast<int>(out.size()));
}

CString CXTPCalendarControl::FormatEventTime(const COleDateTime& time) {
  if (!Valid(time)) return CString();
  CString s;
  s.Format(u"%02d:%02d", time.GetHour(), time.GetMinute());
  return s;
}

// Only this one theme has an object behind it. DrawView looks for that object to decide whether
// handlers may change colours and fonts, so with any other theme those notifications are not sent.
void CXTPCalendarControl::SetPaintTheme(XTPCalendarTheme theme) {
  paintTheme_ = theme;
  if (theme == xtpCalendarThemeOffice2007) theme_ = std::make_unique<CXTPCalendarThemeOffice2007>();
  else theme_.reset();
  if (GetSafeHwnd()) Redraw();
}

// Follows the MFC rule for tool hit tests: -1 for no tool, otherwise an id, here that of the event
// under the point. With a null `ti` it reports only the id.
INT_PTR CXTPCalendarControl::OnToolHitTest(CPoint point, TOOLINFO* ti) const {
  if (!toolTips_ || !active_) return -1;
  XTP_CALENDAR_HITTESTINFO hit;
  if (!active_->HitTest(point, &hit) || !hit.pEvent) return -1;
  if (ti) {
    ti->hwnd = m_hWnd;
    ti->uId = hit.pEvent->GetEventID();
    const CString subject = hit.pEvent->GetSubject();
    // The text is allocated with malloc, because whoever receives a TOOLINFO from this method
    // releases it with free, as OnMouseMove does. The extra character is the terminating null.
    auto* text = static_cast<TCHAR*>(std::malloc((subject.GetLength() + 1) * sizeof(TCHAR)));
    if (text) {
      std::memcpy(text, subject.GetString(), (subject.GetLength() + 1) * sizeof(TCHAR));
      ti->lpszText = text;
    }
  }
  return static_cast<INT_PTR>(hit.pEvent->GetEventID());
}

// Handlers can stop the deletion twice, first by reporting the operation as disabled and then by
// cancelling it, each time by setting the BOOL behind lParam. Returns how many events the provider
// deleted.
int CXTPCalendarControl::DeleteSelectedEvents() {
  if (!active_ || !data_ || active_->selected_.empty()) return 0;
  // The parameters hold a copy of the selection. Each deletion sends a notification that takes the
  // event out of selected_, which would upset a loop running over selected_ itself.
  XTP_EVENT_EDIT_OPERATION_PARAMS params{xtpCalendarEO_DeleteEvent, active_->selected_};
  BOOL disabled = FALSE;
  connection_.SendEvent(XTP_NC_CALENDAR_IS_EVENT_EDIT_OPERATION_DISABLED, reinterpret_cast<WPARAM>(&params),
                        reinterpret_cast<LPARAM>(&disabled));
  if (disabled) return 0;
  BOOL cancel = FALSE;
  connection_.SendEvent(XTP_NC_CALENDAR_BEFORE_EVENT_EDIT_OPERATION, reinterpret_cast<WPARAM>(&params),
                        reinterpret_cast<LPARAM>(&cancel));
  if (cancel) return 0;
  int deleted = 0;
  // Runs over the list the handlers were given, so entries they removed from it are spared.
  for (const CXTPCalendarEventPtr& ev : params.events)
    if (data_->DeleteEvent(ev)) ++deleted;
  active_->UnselectAllEvents();
  if (GetSafeHwnd()) Redraw();
  return deleted;
}

// Lets handlers alter the list for a day before it is used. Adding or removing entries affects
// this list alone, but its pointers lead to the provider's own objects.
CXTPCalendarEvents CXTPCalendarControl::RetrieveDayEvents(const COleDateTime& day) {
  if (!data_) return {};
  CXTPCalendarEvents events = data_->RetrieveDayEvents(day);
  connection_.SendEvent(XTP_NC_CALENDAR_PREPOPULATE, reinterpret_cast<WPARAM>(&events), 0);
  return events;
}

// `kind` is also a bit in nGetItemTextFlags. Handlers are asked only when that bit is set and
// change the text through the pointer to `result`; otherwise the text comes back as it was.
CString CXTPCalendarControl::GetItemText(int kind, CXTPCalendarEvent* event, const CString& text) {
  CString result = text;
  if (!(options_.nGetItemTextFlags & static_cast<DWORD>(kind))) return result;
  XTP_CALENDAR_GETITEMTEXT_PARAMS params{kind, &result, event};
  connection_.SendEvent(XTP_NC_CALENDAR_GETITEMTEXT, reinterpret_cast<WPARAM>(&params), 0);
  return result;
}

// While such an object lives, Redraw only notes that a repaint is due. Contexts may be nested, as
// the depth is a count.
CXTPCalendarControl::CUpdateContext::CUpdateContext(CXTPCalendarControl* control, int flags)
    : control_(control), flags_(flags) {
  if (control_) ++control_->updateDepth_;
}

CXTPCalendarControl::CUpdateContext::~CUpdateContext() {
  if (!control_) return;
  // The depth is lowered before the test, so that Redraw finds 0 and really repaints. Ten Redraw
  // calls made inside the outermost context thus end in one.
  if (--control_->updateDepth_ == 0 && ((flags_ & xtpCalendarUpdateRedraw) || control_->pendingRedraw_)) {
    control_->pendingRedraw_ = FALSE;
    if (control_->GetSafeHwnd()) control_->Redraw();
  }
}

void CXTPCalendarControl::Redraw() {
  if (updateDepth_ > 0) {
    pendingRedraw_ = TRUE;
    return;
  }
  ++redraws_;
  // No background erase is needed, as DrawView fills its whole rectangle and erasing first would
  // only cause flicker.
  if (GetSafeHwnd()) Invalidate(FALSE);
}

void CXTPCalendarControl::OnPaint() {
  PAINTSTRUCT ps{};
  HDC dc = ::BeginPaint(m_hWnd, &ps);
  if (!dc) return;
  CRect client;
  GetClientRect(&client);
  Draw(dc, client);
  ::EndPaint(m_hWnd, &ps);
}

// Gives the bar the full rectangle and the view what is left below it, the same split that
// GetViewRect makes. The null rows stand for the rows as scrolled on screen.
void CXTPCalendarControl::Draw(HDC dc, const CRect& rect) {
  if (!dc) return;
  if (!captionBar_.IsVisible()) {
    DrawView(dc, rect, nullptr);
    return;
  }
  captionBar_.Draw(dc, rect);
  CRect views = rect;
  views.top = std::min<LONG>(rect.bottom, rect.top + CXTPCalendarCaptionBar::kHeight);
  DrawView(dc, views, nullptr);
}

// Prints the active view without the caption bar. The hours apply to the day and work week views;
// the others have no rows and print their days whole.
void CXTPCalendarControl::DrawPrint(HDC dc, const CRect& rect, const COleDateTime& from, const COleDateTime& to) {
  if (!dc || !active_) return;
  if (active_->type_ == xtpCalendarDayView || active_->type_ == xtpCalendarWorkWeekView) {
    const CXTPCalendarView::DayRows rows = dayView_->PrintRows(rect, from, to);
    DrawView(dc, rect, &rows);
  } else {
    DrawView(dc, rect, nullptr);
  }
}

// Paints in layers: background, time column with row lines, day headers and frames, then the
// events on top. With printRows null it uses the scrolled screen rows. The previous font and
// background mode are put back into the device context at the end.
void CXTPCalendarControl::DrawView(HDC dc, const CRect& rect, const CXTPCalendarView::DayRows* printRows) {
  if (!dc || !active_) return;
  const bool office2007 = dynamic_cast<CXTPCalendarThemeOffice2007*>(theme_.get()) != nullptr;
  platform::ui::FillSolidRect(dc, &rect, RGB(255, 255, 255));
  const int oldMode = ::SetBkMode(dc, TRANSPARENT);
  HFONT font = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
  HGDIOBJ oldFont = ::SelectObject(dc, font);
  const int count = active_->GetViewDayCount();
  const bool dayViews = active_->type_ == xtpCalendarDayView || active_->type_ == xtpCalendarWorkWeekView;
  const CXTPCalendarView::DayRows rows = printRows ? *printRows : dayView_->ScreenRows(rect);
  if (dayViews) {  // the time column
    for (int row = 0; row < rows.count; ++row) {
      // Each row's position is worked out from its number with the same rounding as in EventRects,
      // so fractional heights in print do not add up to an offset between the lines and the
      // events.
      const int y = rect.top + kHeader + static_cast<int>(std::floor(row * rows.rowHeight + 1e-6));
      if (y >= rect.bottom) break;
      const int next = rect.top + kHeader + static_cast<int>(std::floor((row + 1) * rows.rowHeight + 1e-6));
      const COleDateTime t(rows.top + row * rows.step);
      CRect r(rect.left, y, rect.left + kTimeColumn - 4, std::max(next, y + 1));
      const CString text = FormatEventTime(t);
      ::DrawText(dc, text.GetString(), text.GetLength(), &r, DT_RIGHT | DT_SINGLELINE | DT_VCENTER);
      ::MoveToEx(dc, rect.left, y, nullptr);
      ::LineTo(dc, rect.right, y);
    }
  }
  for (int i = 0; i < count; ++i) {
    const COleDateTime day = active_->GetViewDayDate(i);
    const CRect dayRect = active_->GetDayRect(i, rect);
    // Starting colours that handlers may change through the pointer; whatever they leave in it is
    // used below.
    XTP_CALENDAR_THEME_DAY_PART part{day, RGB(255, 255, 255), RGB(160, 160, 160), RGB(221, 232, 243)};
    if (office2007)
      connection_.SendEvent(XTP_NC_CALENDAR_BEFORE_DRAW_THEMEOBJECT, xtpCalendarBeforeDraw_MonthViewDay,
                            reinterpret_cast<LPARAM>(&part));
    CRect body(dayRect.left, dayRect.top + kHeader, dayRect.right, dayRect.bottom);
    // In the day views the row lines are already drawn across the body, and filling it would wipe
    // them out.
    if (!dayViews) platform::ui::FillSolidRect(dc, &body, part.clrBackground);
    CRect header(dayRect.left, dayRect.top, dayRect.right, dayRect.top + kHeader);
    platform::ui::FillSolidRect(dc, &header, part.clrHeaderBackground);
    // A single day has room for the long format. Otherwise the view's own format is used if it has
    // one, and the short format if not.
    const CString format = count == 1 ? longHeader_ : active_->headerFormat_.IsEmpty() ? smallHeader_ : active_->headerFormat_;
    const CString title = FormatDate(day, format.GetString());
    ::DrawText(dc, title.GetString(), title.GetLength(), &header, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
    CRect frame = dayRect;
    Frame(dc, frame, part.clrBorder);
  }
  // Events, day by day through the pre-populate notification.
  std::map<DWORD, CXTPCalendarEventPtr> shown;
  // Collects what the pre-populate handlers return, by id. An event on several shown days ends up
  // once, in the version returned for the last of them. The map also keeps these objects alive
  // while they are painted.
  for (int i = 0; i < count; ++i)
    for (const CXTPCalendarEventPtr& ev : RetrieveDayEvents(active_->GetViewDayDate(i))) shown[ev->GetEventID()] = ev;
  for (auto& [r, evIn] : active_->EventRects(rect, rows)) {
    auto found = shown.find(evIn->GetEventID());
    // Positions come from the provider's event, but texts and icons come from the handlers'
    // version where there is one.
    CXTPCalendarEvent* ev = found != shown.end() ? found->second.get() : evIn.get();
    CRect er = r;
    const bool selected = std::any_of(active_->selected_.begin(), active_->selected_.end(),
                                      [&](const CXTPCalendarEventPtr& s) { return s->GetEventID() == ev->GetEventID(); });
    platform::ui::FillSolidRect(dc, &er, selected ? RGB(255, 230, 140) : RGB(200, 220, 250));
    Frame(dc, er, RGB(80, 110, 160));
    // All four parts start with the default font. Handlers may replace any of them, and a null
    // left there falls back to the default when drawing.
    XTP_CALENDAR_THEME_EVENT_PART part{ev, font, font, font, font};
    if (office2007)
      connection_.SendEvent(XTP_NC_CALENDAR_BEFORE_DRAW_THEMEOBJECT, xtpCalendarBeforeDraw_DayViewEvent,
                            reinterpret_cast<LPARAM>(&part));
    CString text;
    for (int icon : {XTP_CALENDAR_ICON_REMINDER, XTP_CALENDAR_ICON_PRIVATE, XTP_CALENDAR_ICON_MEETING})
      if (ev->GetCustomIcons()->HasID(icon))
        text += icon == XTP_CALENDAR_ICON_REMINDER ? u"\u23F0 " : icon == XTP_CALENDAR_ICON_PRIVATE ? u"\u26BF " : u"\u263A ";
    // Called for its notification; the text it returns is not drawn.
    GetItemText(xtpCalendarItemText_EventMarkupTemplate, ev, CString());
    text += GetItemText(xtpCalendarItemText_EventSubject, ev, ev->GetSubject());
    // The four text parts, each in its font: time, subject and location on the
    // first line, the body below when the event is tall enough.
    const CString location = ev->GetLocation().IsEmpty()
                                 ? CString()
                                 : CString(u" (") + GetItemText(xtpCalendarItemText_EventLocation, ev, ev->GetLocation()) + u")";
    const struct {
      HFONT font;
      CString text;
    } parts[] = {{part.hFontTime, ev->IsAllDayEvent() ? CString() : FormatEventTime(ev->GetStartTime()) + u" "},
                 {part.hFontSubject, text},
                 {part.hFontLocation, location}};
    int x = er.left + 3;
    const CRect line(er.left, er.top, er.right - 2, std::min<LONG>(er.bottom, er.top + kLine - 2));
    for (const auto& p : parts) {
      // Empty parts take no room, and a part that would start beyond the right edge is skipped.
      if (p.text.IsEmpty() || x >= line.right) continue;
      ::SelectObject(dc, p.font ? p.font : font);
      CRect tr(x, line.top, line.right, line.bottom);
      ::DrawText(dc, p.text.GetString(), p.text.GetLength(), &tr, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
      SIZE size{0, 0};
      ::GetTextExtentPoint32(dc, p.text.GetString(), p.text.GetLength(), &size);
      // Parts may have different fonts, so the width has to be measured while the part's own font
      // is still selected.
      x += size.cx;
    }
    // The body needs an event of at least two lines, 36 pixels, and starts 16 below the top, where
    // the first line ends.
    if (er.Height() >= 2 * kLine && !ev->GetBody().IsEmpty()) {
      ::SelectObject(dc, part.hFontBody ? part.hFontBody : font);
      CRect br(er.left + 3, er.top + kLine - 2, er.right - 2, er.bottom);
      const CString body = ev->GetBody();
      ::DrawText(dc, body.GetString(), body.GetLength(), &br, DT_LEFT | DT_WORDBREAK | DT_END_ELLIPSIS);
    }
    ::SelectObject(dc, font);
  }
  ::SelectObject(dc, oldFont);
  ::SetBkMode(dc, oldMode);
}

// Returns true for a click anywhere on the bar, even between its parts, so that it does not go
// through to the view.
bool CXTPCalendarControl::CaptionBarClick(CPoint point) {
  if (!captionBar_.IsVisible()) return false;
  CRect client;
  GetClientRect(&client);
  if (!captionBar_.GetRect(client).PtInRect(point)) return false;
  OnCaptionBarPartClick(captionBar_.HitTest(point, client));
  return true;
}

void CXTPCalendarControl::OnLButtonDown(UINT flags, CPoint point) {
  // Takes the keyboard focus, so that the Delete key reaches OnKeyDown after a click.
  SetFocus();
  if (CaptionBarClick(point)) return;
  connection_.SendEvent(XTP_NC_CALENDARLBUTTONDOWN, MAKELONG(point.x, point.y), 0);
  if (!active_) return;
  XTP_CALENDAR_HITTESTINFO hit;
  if (!active_->HitTest(point, &hit)) return;
  // Without Ctrl the click replaces the selection, so clicking an empty day clears it. A click
  // outside all days has returned above and leaves the selection alone.
  if (!(flags & MK_CONTROL)) active_->UnselectAllEvents();
  if (hit.pEvent) active_->SelectEvent(hit.pEvent);
  if (active_->type_ == xtpCalendarMonthView && Valid(hit.dt)) {
    // Chosen days in the month view: a plain click leaves the clicked day alone in the list, and
    // Ctrl toggles it. With the 3rd and 5th chosen, Ctrl and the 5th leaves the 3rd, while a plain
    // click on the 5th leaves just the 5th.
    std::vector<COleDateTime> days = (flags & MK_CONTROL) ? active_->discrete_ : std::vector<COleDateTime>();
    const COleDateTime day = DayOf(hit.dt);
    auto it = std::find(days.begin(), days.end(), day);
    if (it == days.end()) days.push_back(day);
    else if (flags & MK_CONTROL) days.erase(it);
    active_->discrete_ = days;
  }
  Redraw();
}

void CXTPCalendarControl::OnLButtonDblClk(UINT flags, CPoint point) {
  if (CaptionBarClick(point)) return;  // the second press of a double-click is a click of its own
  // The control opens no editor by itself; that is up to the handlers of this notification.
  connection_.SendEvent(XTP_NC_CALENDARLBUTTONDBLCLICK, MAKELONG(point.x, point.y), 0);
}

void CXTPCalendarControl::OnKeyDown(UINT vk, UINT repeat, UINT flags) {
  connection_.SendEvent(XTP_NC_CALENDARKEYDOWN, vk, 0);
  // Comes after the key notification and asks the handlers again through the edit operation codes,
  // where they can stop it.
  if (vk == VK_DELETE) DeleteSelectedEvents();
}

void CXTPCalendarControl::OnMouseMove(UINT flags, CPoint point) {
  // Zeroed, so that lpszText stays null when no event is under the mouse and nothing is freed
  // below.
  TOOLINFO ti{};
  ti.cbSize = sizeof ti;
  const INT_PTR hit = OnToolHitTest(point, &ti);
  CString text;
  if (hit >= 0 && ti.lpszText && ti.lpszText != LPSTR_TEXTCALLBACK) text = ti.lpszText;
  // The text has been copied by now, and this releases the block that OnToolHitTest allocated.
  if (ti.lpszText && ti.lpszText != LPSTR_TEXTCALLBACK) std::free(ti.lpszText);
  // Updating only on a change leaves the tip alone while the mouse moves within one event. An
  // empty text, between events, clears it.
  if (text != lastTip_) {
    lastTip_ = text;
    if (tip_) tip_->UpdateTipText(text.GetString(), this);
  }
}

// ---- the calendar view ---------------------------------------------------------------------------

CXTPCalendarControlView::CXTPCalendarControlView() : own_(new CXTPCalendarControl) { control_ = own_.get(); }

CXTPCalendarControlView::~CXTPCalendarControlView() = default;

// Replaces the control that the view shows. With autoDelete the view takes ownership and its
// previous own control is destroyed. Without it the caller keeps ownership, and the view's own
// control is dropped if it has no window yet. No window is created here; OnCreate does that for
// the control set by then.
void CXTPCalendarControlView::SetCalendarCtrl(CXTPCalendarControl* control, BOOL autoDelete) {
  if (!control || control == control_) return;
  if (autoDelete) own_.reset(control);
  else if (own_.get() != control && !own_->GetSafeHwnd()) own_.reset();
  control_ = control;
  autoDelete_ = autoDelete;
}

int CXTPCalendarControlView::OnCreate(LPCREATESTRUCT cs) {
  if (CView::OnCreate(cs) == -1) return -1;
  CRect client;
  GetClientRect(&client);
  // A control that already has a window is taken as it is. Returning -1 makes Windows give up
  // creating the view.
  if (!control_->GetSafeHwnd() && !control_->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, client, this, 1)) return -1;
  return 0;
}

void CXTPCalendarControlView::OnSize(UINT type, int cx, int cy) {
  CView::OnSize(type, cx, cy);
  // A control whose window has another parent is not moved, as its place is not this view's to
  // decide.
  if (control_->GetSafeHwnd() && ::GetParent(control_->GetSafeHwnd()) == m_hWnd) control_->MoveWindow(0, 0, cx, cy);
}

BOOL CXTPCalendarControlView::OnPreparePrinting(CPrintInfo* info) {
  // DrawPrint fits the whole view into one rectangle, so there is just one page.
  info->SetMaxPage(1);
  return DoPreparePrinting(info);
}

void CXTPCalendarControlView::OnPrint(CDC* dc, CPrintInfo* info) {
  if (dc && info) control_->DrawPrint(dc->GetSafeHdc(), info->m_rectDraw, m_dtPrintFrom, m_dtPrintTo);
}

// ---- dialogs -------------------------------------------------------------------------------------

namespace {

// A static inside a function is built on first use, so the hook can be set from other static
// initialisers too.
CalendarEventDialogHook& EventHook() {
  static CalendarEventDialogHook hook;
  return hook;
}

using platform::ui::DialogItemTemplate;
using platform::ui::DialogTemplate;

// The ids tie these items to OnInitDialog, which fills them, and to Commit, which reads them;
// labels have -1 as nothing looks them up. ES_WANTRETURN lets Enter start a new line in the body
// instead of pressing OK.
const DialogItemTemplate kEventItems[] = {
    {WC_STATIC, u"Subject:", -1, 7, 9, 40, 8, WS_VISIBLE, 0},
    {WC_EDIT, u"", XTP_IDC_EDIT_SUBJECT, 50, 7, 230, 12, WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0},
    {WC_STATIC, u"Location:", -1, 7, 25, 40, 8, WS_VISIBLE, 0},
    {WC_EDIT, u"", XTP_IDC_EDIT_LOCATION, 50, 23, 230, 12, WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0},
    {WC_STATIC, u"Start:", -1, 7, 41, 40, 8, WS_VISIBLE, 0},
    {WC_EDIT, u"", XTP_IDC_EDIT_START, 50, 39, 90, 12, WS_VISIBLE | WS_TABSTOP | WS_BORDER, 0},
    {WC_STATIC, u"End:", -1, 150, 41, 30, 8, WS_VISIBLE, 0},
    {WC_EDIT, u"", XTP_IDC_EDIT_END, 190, 39, 90, 12, WS_VISIBLE | WS_TABSTOP | WS_BORDER, 0},
    {WC_BUTTON, u"All day event", XTP_IDC_CHECK_ALLDAY, 50, 55, 70, 10, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0},
    {WC_BUTTON, u"Reminder", XTP_IDC_CHECK_REMINDER, 125, 55, 55, 10, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0},
    {WC_BUTTON, u"Private", XTP_IDC_CHECK_PRIVATE, 185, 55, 45, 10, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0},
    {WC_BUTTON, u"Meeting", XTP_IDC_CHECK_MEETING, 235, 55, 45, 10, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0},
    {WC_EDIT, u"", XTP_IDC_EDIT_BODY, 7, 70, 273, 60, WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_MULTILINE | ES_WANTRETURN, 0},
    {WC_BUTTON, u"OK", IDOK, 170, 137, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {WC_BUTTON, u"Cancel", IDCANCEL, 230, 137, 50, 14, WS_VISIBLE | WS_TABSTOP, 0},
};
const DialogTemplate kEventTemplate = {DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 287, 158,
                                       u"Appointment", nullptr, 0, kEventItems,
                                       sizeof kEventItems / sizeof kEventItems[0]};

// Close carries IDCANCEL, so the button and the Esc key take the same path in OnCommand.
const DialogItemTemplate kReminderItems[] = {
    {WC_LISTBOX, u"", XTP_IDC_RMD_LIST, 7, 7, 200, 90, WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL, 0},
    {WC_BUTTON, u"Dismiss", XTP_IDC_RMD_DISMISS, 7, 103, 50, 14, WS_VISIBLE | WS_TABSTOP, 0},
    {WC_BUTTON, u"Close", IDCANCEL, 157, 103, 50, 14, WS_VISIBLE | WS_TABSTOP, 0},
};
const DialogTemplate kReminderTemplate = {WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 214, 124,
                                          u"Reminders", nullptr, 0, kReminderItems,
                                          sizeof kReminderItems / sizeof kReminderItems[0]};

// Registers the two templates once per process. A template already registered under the same id is
// left alone, so a program can supply its own layout beforehand.
void RegisterTemplates() {
  static const bool done = [] {
    if (!platform::ui::FindDialogTemplate(XTP_IDD_CALENDAREVENT_PROPERTIES))
      platform::ui::RegisterDialogTemplate(XTP_IDD_CALENDAREVENT_PROPERTIES, &kEventTemplate);
    if (!platform::ui::FindDialogTemplate(XTP_IDD_CALENDAR_REMINDERS))
      platform::ui::RegisterDialogTemplate(XTP_IDD_CALENDAR_REMINDERS, &kReminderTemplate);
    return true;
  }();
  (void)done;
}

// Writes the form that ParseDateText reads back, without seconds. An invalid date gives an empty
// string.
CString DateText(const COleDateTime& t) {
  if (!Valid(t)) return CString();
  CString s;
  s.Format(u"%04d-%02d-%02d %02d:%02d", t.GetYear(), t.GetMonth(), t.GetDay(), t.GetHour(), t.GetMinute());
  return s;
}

// "yyyy-mm-dd hh:mm" or "yyyy-mm-dd"; an invalid date when it does not read.
COleDateTime ParseDateText(const std::u16string& text) {
  const std::string s = platform::WideToUtf8(text);
  int y = 0, mo = 0, d = 0, h = 0, mi = 0;
  // Catches a character after the minutes: "2024-03-04 09:30x" reads six items and is refused. A
  // plain date reads three and means midnight, and "2024-03-04 9" reads four and is refused.
  char tail = 0;
  COleDateTime t;
  const int n = std::sscanf(s.c_str(), "%4d-%2d-%2d %2d:%2d%c", &y, &mo, &d, &h, &mi, &tail);
  if (!(n == 3 || n == 5)) {
    t.SetStatus(COleDateTime::invalid);
    return t;
  }
  // Values that form no date, such as month 13, make SetDateTime mark the result invalid, which
  // the callers test.
  t.SetDateTime(y, mo, d, h, mi, 0);
  return t;
}

}  // namespace

// An empty hook brings back the ordinary modal dialog.
void SetCalendarEventDialogTestHook(CalendarEventDialogHook hook) { EventHook() = std::move(hook); }

CXTPCalendarEventPropertiesDlg::CXTPCalendarEventPropertiesDlg(CXTPCalendarControl* control, BOOL addEvent,
                                                               CWnd* parent, CXTPCalendarEventPtr event,
                                                               COleDateTime start)
    : CDialog(XTP_IDD_CALENDAREVENT_PROPERTIES, parent),
      control_(control),
      add_(addEvent || !event),
      event_(std::move(event)),
      start_(start) {
  RegisterTemplates();
}

// Without a hook this is the usual modal dialog. With one, the dialog is created modeless, the
// hook fills it in and its result stands for the button pressed.
INT_PTR CXTPCalendarEventPropertiesDlg::DoModal() {
  RegisterTemplates();
  if (!EventHook()) return CDialog::DoModal();
  if (!CDialog::Create(XTP_IDD_CALENDAREVENT_PROPERTIES, nullptr)) return -1;
  INT_PTR result = EventHook()(*this);
  // Commits here as OnOK does in the modal case, so IDOK means that the provider has accepted the
  // event. Any other outcome is reported as IDCANCEL.
  if (result == IDOK && !Commit()) result = IDCANCEL;
  if (result != IDOK) result = IDCANCEL;
  DestroyWindow();
  return result;
}

BOOL CXTPCalendarEventPropertiesDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  COleDateTime start = start_, end;
  if (event_ && !add_) {
    SetDlgItemText(XTP_IDC_EDIT_SUBJECT, event_->GetSubject().GetString());
    SetDlgItemText(XTP_IDC_EDIT_LOCATION, event_->GetLocation().GetString());
    SetDlgItemText(XTP_IDC_EDIT_BODY, event_->GetBody().GetString());
    CheckDlgButton(XTP_IDC_CHECK_ALLDAY, event_->IsAllDayEvent() ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(XTP_IDC_CHECK_REMINDER, event_->IsReminder() ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(XTP_IDC_CHECK_PRIVATE, event_->IsPrivate() ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(XTP_IDC_CHECK_MEETING, event_->IsMeeting() ? BST_CHECKED : BST_UNCHECKED);
    start = event_->GetStartTime();
    end = event_->GetEndTime();
  } else {
    // An invalid or zero start counts as not given, and the new event starts now.
    if (!Valid(start) || start.m_dt == 0) start = COleDateTime::GetCurrentTime();
    // A new event lasts one row of the day view, or 30 minutes without a control. Spans are
    // fractions of a day, so the minutes are rounded in case 30 comes out as 29.999.
    const int minutes = control_ ? std::max(1, static_cast<int>(std::lround(
                                                   control_->GetDayView()->GetScaleInterval().GetTotalMinutes())))
                                 : 30;
    end = start + COleDateTimeSpan(0, 0, minutes, 0);
  }
  SetDlgItemText(XTP_IDC_EDIT_START, DateText(start).GetString());
  SetDlgItemText(XTP_IDC_EDIT_END, DateText(end).GetString());
  return TRUE;
}

// Reads the fields and hands the event to the provider. Both dates are checked before anything is
// created, and an end equal to the start is accepted. Returns FALSE without a provider or a
// window, on unreadable dates or when the provider refuses.
BOOL CXTPCalendarEventPropertiesDlg::Commit() {
  CXTPCalendarData* data = control_ ? control_->GetDataProvider() : nullptr;
  if (!data || !GetSafeHwnd()) return FALSE;
  const COleDateTime start = ParseDateText(GetDlgItemText(XTP_IDC_EDIT_START));
  const COleDateTime end = ParseDateText(GetDlgItemText(XTP_IDC_EDIT_END));
  if (!Valid(start) || !Valid(end) || end < start) return FALSE;
  // Edit a copy: a refused change leaves the stored event as it was.
  CXTPCalendarEventPtr ev = add_ ? data->CreateNewEvent() : std::make_shared<CXTPCalendarEvent>(*event_);
  if (!ev) return FALSE;
  const std::u16string subject = GetDlgItemText(XTP_IDC_EDIT_SUBJECT), location = GetDlgItemText(XTP_IDC_EDIT_LOCATION),
                       body = GetDlgItemText(XTP_IDC_EDIT_BODY);
  ev->SetSubject(subject.c_str());
  ev->SetLocation(location.c_str());
  ev->SetBody(body.c_str());
  ev->SetStartTime(start);
  ev->SetEndTime(end);
  ev->SetAllDayEvent(IsDlgButtonChecked(XTP_IDC_CHECK_ALLDAY) == BST_CHECKED);
  ev->SetReminder(IsDlgButtonChecked(XTP_IDC_CHECK_REMINDER) == BST_CHECKED);
  ev->SetPrivate(IsDlgButtonChecked(XTP_IDC_CHECK_PRIVATE) == BST_CHECKED);
  ev->SetMeeting(IsDlgButtonChecked(XTP_IDC_CHECK_MEETING) == BST_CHECKED);
  // The copy has kept its id, so ChangeEvent finds the stored event and puts the copy in its
  // place. For a new event AddEvent assigns the id.
  if (!(add_ ? data->AddEvent(ev) : data->ChangeEvent(ev))) return FALSE;
  event_ = ev;
  return TRUE;
}

void CXTPCalendarEventPropertiesDlg::OnOK() {
  // When the commit fails, the dialog stays open with the typed text so that it can be corrected.
  if (Commit()) EndDialog(IDOK);
}

CXTPCalendarRemindersDialog::CXTPCalendarRemindersDialog(CXTPCalendarControl* control)
    : CDialog(XTP_IDD_CALENDAR_REMINDERS, nullptr), control_(control) {
  RegisterTemplates();
}

BOOL CXTPCalendarRemindersDialog::Create(CWnd* parent) {
  RegisterTemplates();
  return CDialog::Create(XTP_IDD_CALENDAR_REMINDERS, parent);
}

BOOL CXTPCalendarRemindersDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  UpdateReminders();
  return TRUE;
}

// Rebuilds the list of due reminders and returns its length. It also works before the window
// exists; OnInitDialog calls it again to fill the list box. Rows are added in the order of due_,
// so a row number is also an index into it.
int CXTPCalendarRemindersDialog::UpdateReminders() {
  due_.clear();
  CXTPCalendarData* data = control_ ? control_->GetDataProvider() : nullptr;
  if (data && control_->IsRemindersEnabled()) {
    const COleDateTime now = COleDateTime::GetCurrentTime();
    std::set<DWORD> seen;
    // Reminders of the past week and of the next day (a reminder may run up to a day ahead).
    for (int d = -7; d <= 1; ++d)
      for (const CXTPCalendarEventPtr& ev : data->RetrieveDayEvents(DayOf(now) + COleDateTimeSpan(static_cast<double>(d)))) {
        // An event over several days comes back for each of them, and the set lets it in once.
        if (!ev->IsReminder() || !seen.insert(ev->GetEventID()).second) continue;
        // An event at 10:00 with 15 minutes falls due at 9:45. It stays due after its start too,
        // until it is dismissed or no longer touches the days searched.
        const COleDateTime due = ev->GetStartTime() - COleDateTimeSpan(0, 0, ev->GetReminderMinutesBeforeStart(), 0);
        if (due <= now) due_.push_back(ev);
      }
  }
  if (GetSafeHwnd()) {
    if (CWnd* list = GetDlgItem(XTP_IDC_RMD_LIST)) {
      list->SendMessage(LB_RESETCONTENT);
      for (const CXTPCalendarEventPtr& ev : due_)
        list->SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ev->GetSubject().GetString()));
    }
  }
  return static_cast<int>(due_.size());
}

// Turns the reminder off in a copy and swaps that in through the provider, so that listeners hear
// of the change. The index refers to the list as last built, which is why it is rebuilt right
// after.
void CXTPCalendarRemindersDialog::DismissAt(int index) {
  if (index < 0 || index >= static_cast<int>(due_.size()) || !control_ || !control_->GetDataProvider()) return;
  auto ev = std::make_shared<CXTPCalendarEvent>(*due_[index]);
  ev->SetReminder(FALSE);
  control_->GetDataProvider()->ChangeEvent(ev);
  UpdateReminders();
}

BOOL CXTPCalendarRemindersDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == XTP_IDC_RMD_DISMISS) {
    CWnd* list = GetDlgItem(XTP_IDC_RMD_LIST);
    // With no row selected LB_GETCURSEL returns -1, which DismissAt ignores, just as it does when
    // the list is missing.
    DismissAt(list ? static_cast<int>(list->SendMessage(LB_GETCURSEL)) : -1);
    return TRUE;
  }
  if (LOWORD(wParam) == IDCANCEL) {
    // The dialog is modeless, so closing hides it, and its window can be shown again later.
    ShowWindow(SW_HIDE);
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}
