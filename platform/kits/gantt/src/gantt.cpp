/*
 * Implements a Gantt chart in two panes, a grid of cells on the left and time bars on the right,
 * on top of one ordered storage of items and links. Item setters report to the storage, which
 * notifies its listener; the control is that listener and keeps its rows in the same order as the
 * items, rewrites the cells and repaints both panes. The chart holds the time scale and the top
 * row, and the grid borrows its layout from there, so rows line up across the panes. Painting and
 * printing share the two DrawRows methods. Items belong to the storage once inserted, and removing
 * one deletes it.
 */
#include "platform/kits/gantt/gantt.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "gantt_paint.h"
#include "platform/sys/profile.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/gdi.h"
#include "platform/ui/window.h"

// The system hands out these numbers at run time, the same number for the same string within a
// session. They are not constants, so handlers compare them with if and can't use them as case
// labels.
const UINT BCGM_GANTT_CONTROL_WRITE_ITEM_DATA_TO_GRID =
    ::RegisterWindowMessage(u"BCGM_GANTT_CONTROL_WRITE_ITEM_DATA_TO_GRID");
const UINT BCGM_GANTT_CHART_DBLCLICKITEM = ::RegisterWindowMessage(u"BCGM_GANTT_CHART_DBLCLICKITEM");

namespace {

constexpr COLORREF kBack = RGB(255, 255, 255);
constexpr COLORREF kHeaderBack = RGB(236, 236, 236);
constexpr COLORREF kGridLine = RGB(218, 218, 218);
constexpr COLORREF kText = RGB(0, 0, 0);
constexpr COLORREF kSelectedBack = RGB(204, 228, 247);
constexpr COLORREF kSelectedFrame = RGB(0, 84, 153);
constexpr COLORREF kAutoBar = RGB(92, 150, 220);
constexpr COLORREF kAutoComplete = RGB(40, 90, 160);
constexpr COLORREF kGroupBar = RGB(48, 48, 48);
constexpr COLORREF kMilestone = RGB(60, 60, 60);
constexpr COLORREF kLink = RGB(70, 70, 70);
// Pixels of indent for one hierarchy level: a name at level 2 starts 24 pixels further right.
constexpr int kLevelIndent = 12;
constexpr int kCellPad = 3;
// Pixels added on both sides of a bar in hit tests. The narrowest bar is 1 pixel wide, so it
// becomes a 5 pixel target.
constexpr int kHitSlack = 2;

using gantt_paint::Fill;
using gantt_paint::Frame;

void Line(HDC dc, int x1, int y1, int x2, int y2) {
  ::MoveToEx(dc, x1, y1, nullptr);
  ::LineTo(dc, x2, y2);
}

// The rectangle is taken by value because DrawText wants a writable one. DT_NOPREFIX keeps an
// ampersand in a name as a plain character, and text that doesn't fit ends in an ellipsis.
void Text(HDC dc, const CString& text, CRect r, UINT format) {
  ::DrawText(dc, text.GetString(), text.GetLength(), &r, format | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

// Fills a shape and outlines it in the same colour. The old brush and pen go back into the DC
// before the deletes, as GDI objects must not be deleted while selected.
void Polygon(HDC dc, const POINT* points, int count, COLORREF colour) {
  HBRUSH b = ::CreateSolidBrush(colour);
  HPEN p = ::CreatePen(PS_SOLID, 1, colour);
  HGDIOBJ ob = ::SelectObject(dc, b);
  HGDIOBJ op = ::SelectObject(dc, p);
  ::Polygon(dc, points, count);
  ::SelectObject(dc, ob);
  ::SelectObject(dc, op);
  ::DeleteObject(b);
  ::DeleteObject(p);
}

// A stock object belongs to the system, so callers select it but don't delete it.
HFONT GuiFont() { return static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)); }

// Midnight of the day of `date`.
COleDateTime DayOf(const COleDateTime& date) { return COleDateTime(std::floor(static_cast<double>(date) + 1e-9)); }

// Checks both the status and the raw number, since a NaN or infinite value would spoil the pixel
// arithmetic of the scale even if the status reads valid.
bool Finite(const COleDateTime& d) { return d.GetStatus() == COleDateTime::valid && std::isfinite(d.m_dt); }

}  // namespace

// ---- items ---------------------------------------------------------------------------------------

CBCGPGanttItem::CBCGPGanttItem() {
  // A new item has zero length and sits at midnight today until SetInterval gives it real dates.
  start_ = DayOf(COleDateTime::GetCurrentTime());
  finish_ = start_;
}

// An item outside a storage changes silently. That lets callers set it up fully before inserting
// it; the insertion then writes its values to the grid in one go.
void CBCGPGanttItem::Changed() {
  if (storage_) storage_->Notify(CBCGPGanttItemStorage::itemChanged, this);
}

void CBCGPGanttItem::SetName(LPCTSTR name) {
  // A null name is stored as an empty one, and GetItemTipText shows a substitute for it.
  name_ = name ? name : u"";
  Changed();
}

void CBCGPGanttItem::SetGroupItem(BOOL group) {
  group_ = group ? TRUE : FALSE;
  Changed();
}

void CBCGPGanttItem::SetHierarchyLevel(int level) {
  // Negative levels become 0. Levels may jump, for example from 0 to 3, because the parent search
  // only asks for a lower level and not for one exactly less.
  level_ = std::max(0, level);
  Changed();
}

// Refuses dates that aren't finite and then keeps the old interval. A finish before the start is
// pulled up to the start: March 10 to March 5 becomes March 10 to March 10. So start_ is not later
// than finish_, which the bar geometry and GetRange build on.
BOOL CBCGPGanttItem::SetInterval(const COleDateTime& start, const COleDateTime& finish) {
  if (!Finite(start) || !Finite(finish)) return FALSE;
  start_ = start;
  finish_ = finish < start ? start : finish;
  Changed();
  return TRUE;
}

void CBCGPGanttItem::SetProgress(double progress) {
  // NaN is tested first because clamp would let it through, as its comparisons with NaN are false.
  // Other values are limited to 0..1, so 1.7 is stored as 1.0.
  progress_ = std::isnan(progress) ? 0.0 : std::clamp(progress, 0.0, 1.0);
  Changed();
}

// Clearing the flag resets progress just when it was full: 1.0 drops to 0, while 0.4 stays 0.4.
void CBCGPGanttItem::SetCompleted(BOOL completed) {
  if (completed)
    progress_ = 1.0;
  else if (progress_ >= 1.0)
    progress_ = 0.0;
  Changed();
}

void CBCGPGanttItem::SetPrimaryColor(COLORREF colour) {
  primary_ = colour;
  Changed();
}

void CBCGPGanttItem::SetCompleteColor(COLORREF colour) {
  complete_ = colour;
  Changed();
}

// ---- storage -------------------------------------------------------------------------------------

CBCGPGanttItemStorage::~CBCGPGanttItemStorage() {
  // The listener goes first, so that the removals below don't call into an owner that may itself
  // be going away.
  listener_ = nullptr;
  RemoveAll();
}

// Takes over the item on success; on FALSE it stays with the caller. An item that already sits in
// a storage is refused, so it can't be owned twice. An index out of range appends: with 5 items,
// both -1 and 9 insert at 5.
BOOL CBCGPGanttItemStorage::Insert(int index, CBCGPGanttItem* item) {
  if (!item || item->storage_) return FALSE;
  if (index < 0 || index > GetCount()) index = GetCount();
  items_.insert(items_.begin() + index, item);
  item->storage_ = this;
  // Must come before the notice, because the control reads the item's row number to place its own
  // row.
  Renumber(static_cast<size_t>(index));
  // The item isn't in selection_ yet, so its flag is cleared to agree with that list.
  item->selected_ = FALSE;
  Notify(itemAdded, item);
  return TRUE;
}

// Deletes the item, so the caller's pointer is dead after TRUE. An item not found here gives FALSE
// and is left alone.
BOOL CBCGPGanttItemStorage::Remove(CBCGPGanttItem* item) {
  const int index = IndexOf(item);
  if (index < 0) return FALSE;
  // Sent while the item is still in place with a valid row number, so the listener can find and
  // drop whatever it keeps for that row.
  Notify(itemRemoving, item);
  const size_t before = links_.size();
  // Links hold raw pointers to both ends, so those touching the item must go before it is deleted.
  links_.erase(std::remove_if(links_.begin(), links_.end(),
                              [item](const std::unique_ptr<CBCGPGanttConnection>& c) {
                                return c->m_pSourceItem == item || c->m_pDestItem == item;
                              }),
               links_.end());
  selection_.erase(std::remove(selection_.begin(), selection_.end(), item), selection_.end());
  items_.erase(items_.begin() + index);
  Renumber(static_cast<size_t>(index));
  item->storage_ = nullptr;
  item->index_ = -1;
  delete item;
  // Sent last and once, however many links went with the item, when the lists are consistent
  // again.
  if (links_.size() != before) Notify(connectionsChanged, nullptr);
  return TRUE;
}

// Takes items from the back, which leaves nothing to shift or renumber after each removal. The
// listener still hears about every item.
void CBCGPGanttItemStorage::RemoveAll() {
  while (!items_.empty()) Remove(items_.back());
}

// Answers nullptr outside the range, so callers can pass on the -1 that RowFromY returns for a
// point without a row.
CBCGPGanttItem* CBCGPGanttItemStorage::GetItem(int index) const {
  return index >= 0 && index < GetCount() ? items_[static_cast<size_t>(index)] : nullptr;
}

int CBCGPGanttItemStorage::IndexOf(const CBCGPGanttItem* item) const {
  // Compares pointers only: callers may ask about an item that was removed.
  auto it = std::find(items_.begin(), items_.end(), item);
  return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

// Keeps index_ equal to the position in items_. Starting at `from` is enough, since an insertion
// or removal moves only what follows it.
void CBCGPGanttItemStorage::Renumber(size_t from) {
  for (size_t i = from; i < items_.size(); ++i) items_[i]->index_ = static_cast<int>(i);
}

// Walks upwards to the nearest earlier item with a lower level. With levels 0, 1, 2, 1 the parent
// of the last item is the first one, as the two between are not lower than 1. For an unknown item
// the loop doesn't run, so the pointer isn't read.
CBCGPGanttItem* CBCGPGanttItemStorage::GetParentItem(const CBCGPGanttItem* item) const {
  const int index = IndexOf(item);
  for (int i = index - 1; i >= 0; --i)
    if (items_[static_cast<size_t>(i)]->level_ < item->level_) return items_[static_cast<size_t>(i)];
  return nullptr;
}

// Collects the whole subtree and not just direct children, stopping at the first item of the same
// or a lower level. With levels 0, 1, 2, 1, 0 the first item yields the next three.
std::vector<CBCGPGanttItem*> CBCGPGanttItemStorage::GetChildItems(const CBCGPGanttItem* item) const {
  std::vector<CBCGPGanttItem*> children;
  const int index = IndexOf(item);
  if (index < 0) return children;
  for (int i = index + 1; i < GetCount() && items_[static_cast<size_t>(i)]->level_ > item->level_; ++i)
    children.push_back(items_[static_cast<size_t>(i)]);
  return children;
}

// Allows one link per ordered pair of items, both of them in this storage; a link in the opposite
// direction counts as another pair. A refusal returns nullptr and sends no notice.
CBCGPGanttConnection* CBCGPGanttItemStorage::AddConnection(CBCGPGanttItem* source, CBCGPGanttItem* dest, int linkType) {
  if (source == dest || !Contains(source) || !Contains(dest) || FindConnection(source, dest)) return nullptr;
  auto link = std::make_unique<CBCGPGanttConnection>();
  link->m_pSourceItem = source;
  link->m_pDestItem = dest;
  link->m_LinkType = linkType;
  links_.push_back(std::move(link));
  Notify(connectionsChanged, nullptr);
  // The storage keeps ownership. The pointer stays good while links_ grows, because the vector
  // holds pointers and not the links themselves, and ends when the link or either item is removed.
  return links_.back().get();
}

BOOL CBCGPGanttItemStorage::RemoveConnection(CBCGPGanttItem* source, CBCGPGanttItem* dest) {
  for (auto it = links_.begin(); it != links_.end(); ++it) {
    // AddConnection refuses duplicates, so the first match is the only one and the loop may stop
    // after the erase has invalidated its iterator.
    if ((*it)->m_pSourceItem == source && (*it)->m_pDestItem == dest) {
      links_.erase(it);
      Notify(connectionsChanged, nullptr);
      return TRUE;
    }
  }
  return FALSE;
}

CBCGPGanttConnection* CBCGPGanttItemStorage::FindConnection(const CBCGPGanttItem* source,
                                                            const CBCGPGanttItem* dest) const {
  for (const auto& c : links_)
    if (c->m_pSourceItem == source && c->m_pDestItem == dest) return c.get();
  return nullptr;
}

const CBCGPGanttConnection* CBCGPGanttItemStorage::GetConnection(int index) const {
  return index >= 0 && index < GetConnectionCount() ? links_[static_cast<size_t>(index)].get() : nullptr;
}

void CBCGPGanttItemStorage::SelectItem(CBCGPGanttItem* item, BOOL select) {
  // Membership is tested before the item is read, so a pointer to a removed item does no harm
  // here. Setting the state it already has sends no notice and can't add the item to selection_
  // twice.
  if (!Contains(item) || (item->selected_ != FALSE) == (select != FALSE)) return;
  item->selected_ = select ? TRUE : FALSE;
  if (select)
    selection_.push_back(item);
  else
    selection_.erase(std::remove(selection_.begin(), selection_.end(), item), selection_.end());
  Notify(selectionChanged, item);
}

// Sends one notice with a null item for the whole list, and none when nothing was selected.
void CBCGPGanttItemStorage::ClearSelection() {
  if (selection_.empty()) return;
  for (CBCGPGanttItem* item : selection_) item->selected_ = FALSE;
  selection_.clear();
  Notify(selectionChanged, nullptr);
}

// Finds the earliest start and the latest finish. With no items it returns FALSE and leaves the
// outputs untouched; either output may be null if the caller doesn't need it.
BOOL CBCGPGanttItemStorage::GetRange(COleDateTime* first, COleDateTime* last) const {
  if (items_.empty()) return FALSE;
  COleDateTime lo = items_.front()->start_, hi = items_.front()->finish_;
  for (const CBCGPGanttItem* item : items_) {
    lo = std::min(lo, item->start_);
    hi = std::max(hi, item->finish_);
  }
  if (first) *first = lo;
  if (last) *last = hi;
  return TRUE;
}

// ---- time scale ----------------------------------------------------------------------------------

namespace {
// The position in this table is the zoom step, and SaveState stores that position. Inserting or
// reordering entries therefore changes what a stored state means. Two neighbours may share the
// same header units and differ just in their number.
const CBCGPGanttTimeScale::Step kSteps[] = {
    {1.5, CBCGPGanttTimeScale::unitYear, CBCGPGanttTimeScale::unitMonth},
    {5, CBCGPGanttTimeScale::unitMonth, CBCGPGanttTimeScale::unitWeek},
    {12, CBCGPGanttTimeScale::unitMonth, CBCGPGanttTimeScale::unitWeek},
    {24, CBCGPGanttTimeScale::unitWeek, CBCGPGanttTimeScale::unitDay},
    {48, CBCGPGanttTimeScale::unitWeek, CBCGPGanttTimeScale::unitDay},
    {120, CBCGPGanttTimeScale::unitDay, CBCGPGanttTimeScale::unitQuarterDay},
    {480, CBCGPGanttTimeScale::unitDay, CBCGPGanttTimeScale::unitHour},
};
}  // namespace

int CBCGPGanttTimeScale::GetStepCount() { return static_cast<int>(sizeof kSteps / sizeof kSteps[0]); }

// Clamps a step out of range, where SetStep refuses it: -3 gives the first entry and 99 the last.
const CBCGPGanttTimeScale::Step& CBCGPGanttTimeScale::GetStepInfo(int step) {
  return kSteps[std::clamp(step, 0, GetStepCount() - 1)];
}

BOOL CBCGPGanttTimeScale::SetStep(int step) {
  if (step < 0 || step >= GetStepCount()) return FALSE;
  step_ = step;
  return TRUE;
}

// Gives pixels from the left edge of the chart, negative for dates before it. At 24 pixels a day,
// a date 1.5 days after the left date lands at 36. XToDate is the inverse.
double CBCGPGanttTimeScale::DateToX(const COleDateTime& date) const {
  return (static_cast<double>(date) - static_cast<double>(left_)) * PixelsPerDay();
}

COleDateTime CBCGPGanttTimeScale::XToDate(double x) const {
  return COleDateTime(static_cast<double>(left_) + x / PixelsPerDay());
}

// Rounds a date down to the start of its hour, quarter day, day, week, month or year. DrawRows
// uses it to find the header cell that the left edge cuts through.
COleDateTime CBCGPGanttTimeScale::Floor(const COleDateTime& date, Unit unit) {
  const double d = static_cast<double>(date);
  switch (unit) {
    case unitHour:
      // Hours are fractions of a day and mostly inexact in binary, so 10:00 times 24 may come out
      // just under 10. The small addition, well below a millisecond, keeps such a value from
      // falling back to 9:00.
      return COleDateTime(std::floor(d * 24 + 1e-7) / 24);
    case unitQuarterDay:
      // Four slots a day, starting at 0:00, 6:00, 12:00 and 18:00.
      return COleDateTime(std::floor(d * 4 + 1e-7) / 4);
    case unitDay:
      return DayOf(date);
    case unitWeek: {
      const COleDateTime day = DayOf(date);
      const int dow = day.GetDayOfWeek();            // 1 = Sunday
      // Weeks start on Monday: Monday (2) gives 0, Wednesday (4) gives 2 and Sunday (1) gives 6. A
      // negative day of the week comes from a date that isn't valid, and then the day itself is
      // kept.
      const int back = dow < 0 ? 0 : (dow + 5) % 7;  // days since Monday
      return COleDateTime(static_cast<double>(day) - back);
    }
    case unitMonth:
    case unitYear: {
      const int y = date.GetYear(), m = date.GetMonth();
      // Year and month are negative for a date that isn't valid; falling back to the day avoids
      // building a date from them.
      if (y < 0 || m < 0) return DayOf(date);
      return COleDateTime(y, unit == unitYear ? 1 : m, 1, 0, 0, 0);
    }
  }
  return date;
}

// Floors first, so any moment within a unit leads to the same next boundary. Months and years
// differ in length and go through the calendar, while the shorter units add a fixed part of a day.
COleDateTime CBCGPGanttTimeScale::NextBoundary(const COleDateTime& date, Unit unit) {
  const COleDateTime floor = Floor(date, unit);
  const double f = static_cast<double>(floor);
  switch (unit) {
    case unitHour:
      return COleDateTime(f + 1.0 / 24);
    case unitQuarterDay:
      return COleDateTime(f + 0.25);
    case unitDay:
      return COleDateTime(f + 1);
    case unitWeek:
      return COleDateTime(f + 7);
    case unitMonth:
    case unitYear: {
      int y = floor.GetYear(), m = floor.GetMonth();
      if (y < 0 || m < 0) return COleDateTime(f + 1);
      if (unit == unitYear) {
        ++y;
        // December rolls over: month 13 becomes January of the next year.
        m = 1;
      } else if (++m > 12) {
        m = 1;
        ++y;
      }
      COleDateTime next(y, m, 1, 0, 0, 0);
      // At the far end of the calendar the next month may not be a valid date. Adding 31 days
      // still moves forward, which the header loop needs to make progress.
      return next.GetStatus() == COleDateTime::valid ? next : COleDateTime(f + 31);
    }
  }
  return COleDateTime(f + 1);
}

CString CBCGPGanttTimeScale::Label(const COleDateTime& date, Unit unit) {
  switch (unit) {
    case unitHour:
    case unitQuarterDay:
      return date.Format(u"%H:%M");
    case unitDay:
      return date.Format(u"%d");
    case unitWeek:
      return date.Format(u"%Y-%m-%d");
    case unitMonth:
      return date.Format(u"%Y-%m");
    case unitYear:
      return date.Format(u"%Y");
  }
  return CString();
}

// ---- layout --------------------------------------------------------------------------------------

int CBCGPGanttLayout::RowsInView() const {
  const int h = client.Height() - headerHeight;
  // Without this, a pane lower than its header would give a negative count, and a zero row height
  // a division by zero.
  if (h <= 0 || rowHeight <= 0) return 0;
  // Rounds up, so a partly visible last row counts: 205 pixels with rows of 20 give 11. Scrolling
  // code subtracts 1 to get a page of whole rows.
  return (h + rowHeight - 1) / rowHeight;
}

// The range is half open, from first up to but not including last. A top row past the end gives
// first equal to last, so drawing loops do nothing.
void CBCGPGanttLayout::VisibleRows(int* first, int* last) const {
  const int f = std::clamp(topRow, 0, std::max(0, rowCount));
  *first = f;
  *last = std::min(rowCount, f + RowsInView());
}

// Returns -1 for the header, for points outside the client height and for the space below the last
// row. With a header of 40, rows of 20 and top row 5, a y of 85 from the client top gives 5 + 45 /
// 20 = 7.
int CBCGPGanttLayout::RowFromY(int y) const {
  if (y < client.top + headerHeight || y >= client.bottom || rowHeight <= 0) return -1;
  const int row = topRow + (y - client.top - headerHeight) / rowHeight;
  return row >= 0 && row < rowCount ? row : -1;
}

// Does no range check on purpose of use: a row above the top row gets a rectangle above the first
// visible one, and links to rows out of view are drawn from such rectangles.
CRect CBCGPGanttLayout::RowRect(int row) const {
  const int top = client.top + headerHeight + (row - topRow) * rowHeight;
  return CRect(client.left, top, client.right, top + rowHeight);
}

CRect CBCGPGanttLayout::BarRect(const CBCGPGanttItem& item, int row) const {
  const CRect r = RowRect(row);
  // Dates far away at a close zoom give values beyond int, and converting those is undefined.
  // Clamping first keeps the bar far outside the pane but representable.
  const auto clampX = [](double x) { return static_cast<int>(std::clamp(x, -1.0e6, 1.0e6)); };
  const int x1 = client.left + clampX(scale ? std::floor(scale->DateToX(item.GetStartTime())) : 0);
  const int x2 = client.left + clampX(scale ? std::floor(scale->DateToX(item.GetFinishTime())) : 0);
  if (item.IsMilestone()) {
    // A milestone is a square centred on its start date. The extra 1 balances the exclusive right
    // and bottom edges: a row height of 20 gives half = 5 and a square 11 pixels wide with a
    // middle pixel.
    const int half = std::max(3, rowHeight / 4);
    const int cy = (r.top + r.bottom) / 2;
    return CRect(x1 - half, cy - half, x1 + half + 1, cy + half + 1);
  }
  // Group bars are thinner. At a row height of 20 the inset is 7 for a group, leaving 6 pixels,
  // and 5 for a plain item, leaving 10.
  const int inset = item.IsGroupItem() ? rowHeight * 3 / 8 : rowHeight / 4;
  // At least one pixel wide, so an item that is short at this zoom doesn't vanish.
  return CRect(x1, r.top + inset, std::max(x1 + 1, x2), r.bottom - inset);
}

// ---- cells ---------------------------------------------------------------------------------------

CBCGPGridDateTimeItem::CBCGPGridDateTimeItem(const COleDateTime& date, DWORD_PTR data, UINT flags)
    : CBCGPGridItem(_variant_t(date), data), flags_(flags) {}

void CBCGPGridDateTimeItem::SetDateTime(const COleDateTime& date, UINT flags, BOOL redraw) {
  // Set before the value, so a label asked for while the value is being set already follows the
  // new flags.
  flags_ = flags;
  SetValue(_variant_t(date), redraw);
}

// Converts into a separate variant, so the stored value keeps its own type. A value that can't
// become a date gives a result marked invalid, which GetLabel shows as empty text.
COleDateTime CBCGPGridDateTimeItem::GetDateTime() const {
  if (m_varValue.vt == VT_DATE) return COleDateTime(m_varValue.date);
  VARIANT converted;
  VariantInit(&converted);
  COleDateTime result;
  if (VariantChangeType(&converted, &m_varValue, 0, VT_DATE) >= 0 && converted.vt == VT_DATE) {
    result = COleDateTime(converted.date);
  } else {
    result.SetStatus(COleDateTime::invalid);
  }
  VariantClear(&converted);
  return result;
}

// With neither flag set the cell shows the date alone.
CString CBCGPGridDateTimeItem::GetLabel() const {
  const COleDateTime d = GetDateTime();
  if (d.GetStatus() != COleDateTime::valid) return CString();
  const bool date = (flags_ & CBCGPDateTimeCtrl::DTM_DATE) != 0, time = (flags_ & CBCGPDateTimeCtrl::DTM_TIME) != 0;
  if (date && time) return d.Format(u"%Y-%m-%d %H:%M");
  if (time) return d.Format(u"%H:%M");
  return d.Format(u"%Y-%m-%d");
}

BOOL CBCGPGridDateTimeItem::SetLabel(LPCTSTR text) {
  if (!text) return FALSE;
  int y = 0, mo = 0, d = 0, h = 0, mi = 0;
  const std::u16string s(text);
  std::string a(s.begin(), s.end());
  // The count tells which form was typed: 3 for "2024-03-05" and 5 for "2024-03-05 14:30". An hour
  // without minutes gives 4 and is refused.
  const int n = std::sscanf(a.c_str(), "%d-%d-%d %d:%d", &y, &mo, &d, &h, &mi);
  if (n != 3 && n != 5) return FALSE;
  COleDateTime date(y, mo, d, h, mi, 0);
  // The constructor checks the calendar, so a date like 2023-02-30 is refused here and the old
  // value stays.
  if (date.GetStatus() != COleDateTime::valid) return FALSE;
  SetValue(_variant_t(date));
  return TRUE;
}

// Starts from a plain 0.0 and goes through SetPercent, so the limits hold for the first value too.
CBCGPGridPercentItem::CBCGPGridPercentItem(double fraction, DWORD_PTR data) : CBCGPGridItem(_variant_t(0.0), data) {
  SetPercent(fraction, FALSE);
}

// Despite the name this is a fraction from 0 to 1. A value that can't be converted to a number
// reads as 0.
double CBCGPGridPercentItem::GetPercent() const {
  if (m_varValue.vt == VT_R8) return m_varValue.dblVal;
  VARIANT converted;
  VariantInit(&converted);
  double v = 0;
  if (VariantChangeType(&converted, &m_varValue, 0, VT_R8) >= 0 && converted.vt == VT_R8) v = converted.dblVal;
  VariantClear(&converted);
  return v;
}

void CBCGPGridPercentItem::SetPercent(double fraction, BOOL redraw) {
  SetValue(_variant_t(std::isnan(fraction) ? 0.0 : std::clamp(fraction, 0.0, 1.0)), redraw);
}

CString CBCGPGridPercentItem::FormatItem() const {
  CString s;
  // Rounds to the nearest whole percent for display: 0.666 shows as 67%.
  s.Format(u"%d%%", static_cast<int>(std::lround(GetPercent() * 100)));
  return s;
}

// Takes whole numbers from 0 to 100 with an optional percent sign, such as "45", "45%" or "45 %".
// It refuses "45.5", "101" and text without digits, leaving the value unchanged. A number too
// large for long is returned as its limit and so fails the range check as well.
BOOL CBCGPGridPercentItem::SetLabel(LPCTSTR text) {
  if (!text) return FALSE;
  const std::u16string s(text);
  std::string a(s.begin(), s.end());
  char* end = nullptr;
  const long v = std::strtol(a.c_str(), &end, 10);
  // No digits were read; without this test an empty text would count as 0.
  if (end == a.c_str()) return FALSE;
  while (*end == ' ') ++end;
  if (*end == '%') ++end;
  if (*end != 0 || v < 0 || v > 100) return FALSE;
  SetPercent(v / 100.0);
  return TRUE;
}

void CBCGPGridPercentItem::OnDrawValue(CDC* dc, CRect rect) {
  if (!dc) return;
  HDC h = dc->GetSafeHdc();
  rect.DeflateRect(kCellPad, 2);
  const CString text = GetLabel();
  SIZE room{};
  ::GetTextExtentPoint32(h, u"100%", 4, &room);
  CRect label = rect;
  // Reserves the width of the widest text, "100%", so bars start at the same x in every row
  // whatever their number.
  label.right = std::min(rect.right, rect.left + static_cast<int>(room.cx));
  Text(h, text, label, DT_LEFT | DT_VCENTER);
  CRect bar(label.right + kCellPad, rect.top + rect.Height() / 4, rect.right, rect.bottom - rect.Height() / 4);
  // In a narrow column the text stays and the bar is left out.
  if (bar.Width() <= 2 || bar.Height() <= 1) return;
  Frame(h, bar, kGridLine);
  CRect fill = bar;
  fill.DeflateRect(1, 1);
  // The filled part is a share of the space inside the frame: 50 pixels at 0.3 give 15.
  fill.right = fill.left + static_cast<int>(std::lround(fill.Width() * GetPercent()));
  if (fill.Width() > 0) Fill(h, fill, kAutoBar);
}

// Opens an edit box over the cell, showing its current text. It refuses when there is no grid
// window or an edit is already open. The grid must later call OnEndEdit or CancelEdit.
BOOL CBCGPGridPercentItem::OnEdit(CWnd* grid, const CRect& rect) {
  if (!grid || !grid->GetSafeHwnd() || m_pWndInPlace) return FALSE;
  const CString shown = GetLabel();
  m_bInPlaceEdit = TRUE;
  // An override of CreateInPlaceEdit may clear this to have the FormatItem text shown in place of
  // the label.
  BOOL defaultFormat = TRUE;
  CEdit* edit = CreateInPlaceEdit(grid, rect, defaultFormat);
  if (!edit) {
    m_bInPlaceEdit = FALSE;
    return FALSE;
  }
  // An override may store the edit itself or just return it. Resetting to the pointer already held
  // would delete the edit in use, hence the comparison.
  if (edit != m_pWndInPlace.get()) m_pWndInPlace.reset(edit);
  m_pWndInPlace->SetWindowText(defaultFormat ? shown.GetString() : FormatItem().GetString());
  m_pWndInPlace->SetFocus();
  // Selects the whole text, so typing replaces it.
  m_pWndInPlace->SetSel(0, -1);
  return TRUE;
}

CEdit* CBCGPGridPercentItem::CreateInPlaceEdit(CWnd* grid, const CRect& rect, BOOL&) {
  auto edit = std::make_unique<CEdit>();
  // On failure the local pointer frees the object and m_pWndInPlace stays empty.
  if (!edit->Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, rect, grid, 0xFFFE)) return nullptr;
  m_pWndInPlace = std::move(edit);
  return m_pWndInPlace.get();
}

BOOL CBCGPGridPercentItem::OnEndEdit() {
  if (!m_pWndInPlace) return FALSE;
  // The text must be read before CancelEdit destroys the window that holds it.
  const std::u16string text = m_pWndInPlace->GetSafeHwnd() ? m_pWndInPlace->GetWindowText() : std::u16string();
  CancelEdit();
  // Returns whether the text was accepted; with text that doesn't parse, the cell keeps its old
  // value.
  return SetLabel(text.c_str());
}

void CBCGPGridPercentItem::CancelEdit() {
  m_bInPlaceEdit = FALSE;
  if (m_pWndInPlace) {
    // Moved out before the window is destroyed. Destroying an edit that has the focus can raise a
    // focus loss on the way, and a nested OnEndEdit then finds no edit and returns.
    std::unique_ptr<CEdit> edit = std::move(m_pWndInPlace);
    if (edit->GetSafeHwnd()) edit->DestroyWindow();
  }
}

// ---- chart ---------------------------------------------------------------------------------------

CBCGPGanttChart::CBCGPGanttChart(CBCGPGanttControl* control) : control_(control) {
  // Starts one day before today, so that today has some room to its left.
  scale_.SetLeftDate(COleDateTime(static_cast<double>(DayOf(COleDateTime::GetCurrentTime())) - 1));
}

CBCGPGanttChart::~CBCGPGanttChart() { delete tip_; }

BOOL CBCGPGanttChart::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  // CS_DBLCLKS is needed for the window to get double-click messages at all.
  if (!CWnd::Create(AfxRegisterWndClass(CS_DBLCLKS), u"", style | WS_VSCROLL | WS_HSCROLL, rect, parent, id))
    return FALSE;
  MakeTip();
  UpdateScrollBars();
  return TRUE;
}

// Replaces the current tip window, trying tipClass_ first and falling back to the plain control.
// If the tip can't be created tip_ ends up null, and OnMouseMove copes with that by showing no
// tips.
void CBCGPGanttChart::MakeTip() {
  if (tip_) {
    if (tip_->m_hWnd) tip_->DestroyWindow();
    delete tip_;
    tip_ = nullptr;
  }
  tipItem_ = nullptr;
  if (tipClass_) {
    CObject* made = tipClass_->CreateObject();
    tip_ = dynamic_cast<CBCGPToolTipCtrl*>(made);
    if (!tip_) delete made;
  }
  if (!tip_) tip_ = new CToolTipCtrl;
  if (tip_->Create(this) && tip_->AddTool(this, u"")) {
    // Setting a maximum width also turns on multi-line tips, which the line breaks in the item
    // text rely on.
    tip_->SetMaxTipWidth(400);
    tip_->Activate(TRUE);
  } else {
    delete tip_;
    tip_ = nullptr;
  }
}

// Null goes back to the plain tip. With a window the tip is remade at once; before that the class
// is just kept until Create.
BOOL CBCGPGanttChart::SetToolTipClass(CRuntimeClass* tipClass) {
  if (tipClass && !tipClass->IsDerivedFrom(RUNTIME_CLASS(CBCGPToolTipCtrl))) return FALSE;
  tipClass_ = tipClass;
  if (m_hWnd) MakeTip();
  return TRUE;
}

void CBCGPGanttChart::OnDestroy() {
  // The tip is taken down while the chart's own window still exists, and tip_ is cleared so the
  // destructor has nothing left to delete.
  if (tip_) {
    tip_->DestroyWindow();
    delete tip_;
    tip_ = nullptr;
  }
  tipItem_ = nullptr;
  CWnd::OnDestroy();
}

// Builds up to three lines, such as a name, "2024-03-01 09:00 - 2024-03-04 17:00" and "40%". A
// milestone gets its name and start only, and no item gives empty text.
CString CBCGPGanttChart::GetItemTipText(const CBCGPGanttItem* item) const {
  if (!item) return CString();
  CString text = item->GetName().IsEmpty() ? CString(u"Unnamed") : item->GetName();
  const CString start = item->GetStartTime().Format(u"%Y-%m-%d %H:%M");
  if (item->IsMilestone()) {
    text += u"\n";
    text += start;
    return text;
  }
  CString rest;
  rest.Format(u"\n%s - %s\n%d%%", start.GetString(), item->GetFinishTime().Format(u"%Y-%m-%d %H:%M").GetString(),
              static_cast<int>(std::lround(item->GetProgress() * 100)));
  text += rest;
  return text;
}

void CBCGPGanttChart::OnMouseMove(UINT flags, CPoint point) {
  CWnd::OnMouseMove(flags, point);
  const CBCGPGanttItem* item = ItemFromPoint(point);
  // Moving within the same item changes nothing, so the tip text is updated just when the pointer
  // crosses from one item to another or to empty space.
  if (item == tipItem_ || !tip_ || !tip_->m_hWnd) return;
  tipItem_ = item;
  tip_->UpdateTipText(GetItemTipText(item).GetString(), this);
  // A described tip makes its own text when it is about to show.
  if (auto* described = dynamic_cast<CBCGPToolTipCtrl*>(tip_); described && item) {
    NMHDR hdr{};
    hdr.hwndFrom = tip_->m_hWnd;
    hdr.idFrom = reinterpret_cast<UINT_PTR>(m_hWnd);
    hdr.code = TTN_SHOW;
    SendMessage(WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&hdr));
    // The handler of the notice may have replaced the tip, so the pointer is compared again before
    // it is used.
    if (tip_ == described && tip_->m_hWnd) tip_->UpdateTipText(described->GetShownText().GetString(), this);
  }
}

// The chart keeps no items of its own. The calls below pass on to the control's storage, so a
// selection or link made through the chart also reaches the grid.
CBCGPGanttItemStorage* CBCGPGanttChart::GetStorage() const { return &control_->storage_; }
BOOL CBCGPGanttChart::AddItem(CBCGPGanttItem* item) { return GetStorage()->Add(item); }
BOOL CBCGPGanttChart::RemoveItem(CBCGPGanttItem* item) { return GetStorage()->Remove(item); }
const std::vector<CBCGPGanttItem*>& CBCGPGanttChart::GetSelectedItems() const {
  return GetStorage()->GetSelectedItems();
}
int CBCGPGanttChart::GetSelectedItemsCount() const { return GetStorage()->GetSelectedItemsCount(); }
void CBCGPGanttChart::SetItemSelected(CBCGPGanttItem* item, BOOL select) { GetStorage()->SelectItem(item, select); }
void CBCGPGanttChart::ClearSelection() { GetStorage()->ClearSelection(); }
CBCGPGanttConnection* CBCGPGanttChart::AddConnection(CBCGPGanttItem* source, CBCGPGanttItem* dest, int linkType) {
  return GetStorage()->AddConnection(source, dest, linkType);
}
BOOL CBCGPGanttChart::RemoveConnection(CBCGPGanttItem* source, CBCGPGanttItem* dest) {
  return GetStorage()->RemoveConnection(source, dest);
}

// A snapshot by value, except that it points at this chart's scale and so must not outlive the
// chart. Without a window the client rectangle is left as it was constructed.
CBCGPGanttLayout CBCGPGanttChart::GetLayout() const {
  CBCGPGanttLayout layout;
  layout.rowHeight = rowHeight_;
  layout.headerHeight = headerHeight_;
  layout.topRow = topRow_;
  layout.rowCount = GetStorage()->GetCount();
  if (m_hWnd) GetClientRect(&layout.client);
  layout.scale = &scale_;
  return layout;
}

CBCGPGanttItem* CBCGPGanttChart::ItemFromPoint(CPoint point) const {
  const CBCGPGanttLayout layout = GetLayout();
  const int row = layout.RowFromY(point.y);
  if (row < 0) return nullptr;
  CBCGPGanttItem* item = GetStorage()->GetItem(row);
  // RowFromY has checked the row against the item count, so the item isn't null here. Across, the
  // point must meet the bar or its slack; downwards, the full row height counts, so a click just
  // above a thin bar still hits it.
  CRect bar = layout.BarRect(*item, row);
  bar.InflateRect(kHitSlack, 0);
  const CRect rowRect = layout.RowRect(row);
  return point.x >= bar.left && point.x < bar.right && point.y >= rowRect.top && point.y < rowRect.bottom ? item
                                                                                                          : nullptr;
}

BOOL CBCGPGanttChart::IncreaseScale() {
  if (!scale_.Increase()) return FALSE;
  Scrolled();
  return TRUE;
}

BOOL CBCGPGanttChart::DecreaseScale() {
  if (!scale_.Decrease()) return FALSE;
  Scrolled();
  return TRUE;
}

void CBCGPGanttChart::GotoDateTime(const COleDateTime& date) {
  if (!Finite(date)) return;
  scale_.SetLeftDate(date);
  Scrolled();
}

void CBCGPGanttChart::SetTopRow(int row) {
  const CBCGPGanttLayout layout = GetLayout();
  // Stops scrolling when the last page is in view. RowsInView counts a partial row, so 1 is taken
  // off: 100 rows with 11 in view give a page of 10 and a highest top row of 90.
  const int maxTop = std::max(0, layout.rowCount - std::max(1, layout.RowsInView() - 1));
  row = std::clamp(row, 0, maxTop);
  if (row == topRow_) return;
  topRow_ = row;
  Scrolled();
}

// Repaints the grid as well, because it has no scroll position of its own and draws from the
// chart's top row.
void CBCGPGanttChart::Scrolled() {
  UpdateScrollBars();
  if (m_hWnd) Invalidate(FALSE);
  if (control_->grid_.m_hWnd) control_->grid_.Invalidate(FALSE);
}

// A week before the first item, or the left date if that is earlier. The current view therefore
// lies within the scroll range even after scrolling far from the items.
COleDateTime CBCGPGanttChart::RangeStart() const {
  COleDateTime first, last;
  if (!GetStorage()->GetRange(&first, &last)) first = scale_.GetLeftDate();
  return COleDateTime(std::min(static_cast<double>(first) - 7, static_cast<double>(scale_.GetLeftDate())));
}

// A month or so after the last item, and at least one day past the left date, so the range isn't
// empty when there are no items.
COleDateTime CBCGPGanttChart::RangeEnd() const {
  COleDateTime first, last;
  if (!GetStorage()->GetRange(&first, &last)) last = scale_.GetLeftDate();
  return COleDateTime(std::max(static_cast<double>(last) + 30, static_cast<double>(scale_.GetLeftDate()) + 1));
}

void CBCGPGanttChart::UpdateScrollBars() {
  if (!m_hWnd) return;
  const CBCGPGanttLayout layout = GetLayout();
  const int page = std::max(1, layout.RowsInView() - 1);
  // Windows limits the position to the maximum less the page plus 1. With 100 rows and a page of
  // 10 that is 99 - 10 + 1 = 90, the same limit SetTopRow keeps.
  SCROLLINFO v{
      sizeof v, SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, layout.rowCount - 1), static_cast<UINT>(page), topRow_,
      0};
  ::SetScrollInfo(m_hWnd, SB_VERT, &v, TRUE);
  const double ppd = scale_.PixelsPerDay();
  // The horizontal bar counts pixels from RangeStart. OnHScroll turns a thumb position back into a
  // date from the same origin, so the two must change together.
  const double span = (static_cast<double>(RangeEnd()) - static_cast<double>(RangeStart())) * ppd;
  const double pos = (static_cast<double>(scale_.GetLeftDate()) - static_cast<double>(RangeStart())) * ppd;
  SCROLLINFO h{sizeof h,
               SIF_RANGE | SIF_PAGE | SIF_POS,
               0,
               static_cast<int>(std::min(span, 2.0e9)),
               static_cast<UINT>(std::max(1, layout.client.Width())),
               static_cast<int>(std::clamp(pos, 0.0, 2.0e9)),
               0};
  ::SetScrollInfo(m_hWnd, SB_HORZ, &h, TRUE);
}

void CBCGPGanttChart::ScrollDays(double days) {
  // Has no limit of its own; RangeStart and RangeEnd stretch to include the new left date.
  scale_.SetLeftDate(COleDateTime(static_cast<double>(scale_.GetLeftDate()) + days));
  Scrolled();
}

void CBCGPGanttChart::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  UpdateScrollBars();
}

void CBCGPGanttChart::OnVScroll(UINT code, UINT pos, CWnd*) {
  const int page = std::max(1, GetLayout().RowsInView() - 1);
  switch (code) {
    case SB_LINEUP:
      SetTopRow(topRow_ - 1);
      break;
    case SB_LINEDOWN:
      SetTopRow(topRow_ + 1);
      break;
    case SB_PAGEUP:
      SetTopRow(topRow_ - page);
      break;
    case SB_PAGEDOWN:
      SetTopRow(topRow_ + page);
      break;
    case SB_TOP:
      SetTopRow(0);
      break;
    case SB_BOTTOM:
      // The count lies past the last allowed top row, and SetTopRow brings it down to that.
      SetTopRow(GetStorage()->GetCount());
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      // The scroll message carries just 16 bits of position, so the full value is asked from the
      // scroll bar. The message's own value is filled in first and stands if the query fails.
      SCROLLINFO si{sizeof si, SIF_TRACKPOS, 0, 0, 0, 0, static_cast<int>(pos)};
      ::GetScrollInfo(m_hWnd, SB_VERT, &si);
      SetTopRow(si.nTrackPos);
      break;
    }
    default:
      break;
  }
}

void CBCGPGanttChart::OnHScroll(UINT code, UINT pos, CWnd*) {
  const double ppd = scale_.PixelsPerDay();
  // Both distances are pixels turned into days, so a step looks equally long at any zoom: 20
  // pixels are 4 days at 5 pixels a day.
  const double line = 20 / ppd, page = std::max(1, GetLayout().client.Width()) / ppd;
  switch (code) {
    case SB_LINELEFT:
      ScrollDays(-line);
      break;
    case SB_LINERIGHT:
      ScrollDays(line);
      break;
    case SB_PAGELEFT:
      ScrollDays(-page);
      break;
    case SB_PAGERIGHT:
      ScrollDays(page);
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      SCROLLINFO si{sizeof si, SIF_TRACKPOS, 0, 0, 0, 0, static_cast<int>(pos)};
      ::GetScrollInfo(m_hWnd, SB_HORZ, &si);
      scale_.SetLeftDate(COleDateTime(static_cast<double>(RangeStart()) + si.nTrackPos / ppd));
      Scrolled();
      break;
    }
    default:
      break;
  }
}

BOOL CBCGPGanttChart::OnMouseWheel(UINT flags, short delta, CPoint) {
  // One wheel notch is 120 and moves 3 rows; forward is positive and scrolls up, hence the minus.
  // Finer wheels send smaller amounts that divide to 0, and those move a single row below.
  const int lines = -delta / 40;
  if (flags & MK_CONTROL) {
    if (delta > 0) IncreaseScale();
    if (delta < 0) DecreaseScale();
  } else {
    SetTopRow(topRow_ + (lines == 0 ? (delta > 0 ? -1 : 1) : lines));
  }
  return TRUE;
}

// With Ctrl a click toggles one item and keeps the rest, and on empty space it does nothing.
// Without Ctrl the selection becomes the clicked item, or nothing on empty space.
void CBCGPGanttChart::OnLButtonDown(UINT flags, CPoint point) {
  SetFocus();
  CBCGPGanttItem* item = ItemFromPoint(point);
  CBCGPGanttItemStorage* storage = GetStorage();
  if (flags & MK_CONTROL) {
    if (item) storage->SelectItem(item, !item->IsSelected());
    return;
  }
  storage->ClearSelection();
  if (item) storage->SelectItem(item, TRUE);
}

void CBCGPGanttChart::OnLButtonDblClk(UINT flags, CPoint point) {
  CBCGPGanttItem* item = ItemFromPoint(point);
  if (!item) return;
  // The message goes to the parent of the whole control, not to the control. It is sent and not
  // posted, so the item pointer is good while the receiver handles it.
  CWnd* owner = control_->GetParent();
  HWND target = owner ? owner->GetSafeHwnd() : nullptr;
  if (target)
    ::SendMessage(target, BCGM_GANTT_CHART_DBLCLICKITEM, static_cast<WPARAM>(flags), reinterpret_cast<LPARAM>(item));
}

void CBCGPGanttChart::OnPaint() {
  PAINTSTRUCT ps{};
  HDC dc = ::BeginPaint(m_hWnd, &ps);
  if (!dc) return;
  CRect client;
  GetClientRect(&client);
  Draw(dc, client);
  ::EndPaint(m_hWnd, &ps);
}

// Overrides the client area with the given rectangle, so the number of rows fits the surface being
// drawn.
void CBCGPGanttChart::Draw(HDC dc, const CRect& rect) {
  CBCGPGanttLayout layout = GetLayout();
  layout.client = rect;
  DrawRows(dc, rect, topRow_, layout.RowsInView());
}

// Draws the header, a run of rows and their links into any DC. The first row and count come as
// arguments and not from topRow_, which lets Print draw pages without moving the view. Left date
// and zoom are the current ones.
void CBCGPGanttChart::DrawRows(HDC dc, const CRect& rect, int firstRow, int count) {
  CBCGPGanttItemStorage* storage = GetStorage();
  CBCGPGanttLayout layout;
  layout.rowHeight = rowHeight_;
  layout.headerHeight = headerHeight_;
  layout.topRow = std::max(0, firstRow);
  // Caps the rows at the requested run: first row 40 and count 40 out of 100 items give a limit of
  // 80, so rows 40 to 79 are drawn.
  layout.rowCount = std::min(storage->GetCount(), layout.topRow + std::max(0, count));
  layout.client = rect;
  layout.scale = &scale_;
  // The matching restore undoes the clipping, font, text colour and background mode, so the
  // caller's DC comes back as it was.
  const int saved = ::SaveDC(dc);
  ::IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
  ::SetBkMode(dc, TRANSPARENT);
  ::SelectObject(dc, GuiFont());
  Fill(dc, rect, kBack);

  // Header: two lines of the step's units.
  const CBCGPGanttTimeScale::Step& step = CBCGPGanttTimeScale::GetStepInfo(scale_.GetStep());
  const int half = headerHeight_ / 2;
  Fill(dc, CRect(rect.left, rect.top, rect.right, rect.top + headerHeight_), kHeaderBack);
  const COleDateTime leftDate = scale_.XToDate(0), rightDate = scale_.XToDate(rect.Width());
  HPEN gridPen = ::CreatePen(PS_SOLID, 1, kGridLine);
  HGDIOBJ oldPen = ::SelectObject(dc, gridPen);
  ::SetTextColor(dc, kText);
  const CBCGPGanttTimeScale::Unit units[2] = {step.upper, step.lower};
  for (int line = 0; line < 2; ++line) {
    // The second line ends at the full header height and not at twice the half. With an odd height
    // of 41 it runs from 20 to 41 and leaves no gap.
    const int top = rect.top + line * half, bottom = line == 0 ? rect.top + half : rect.top + headerHeight_;
    COleDateTime at = CBCGPGanttTimeScale::Floor(leftDate, units[line]);
    // The counter bounds the work if the cells are tiny, and the break further down ends the loop
    // if a boundary fails to move forward.
    for (int guard = 0; at < rightDate && guard < 5000; ++guard) {
      const COleDateTime next = CBCGPGanttTimeScale::NextBoundary(at, units[line]);
      const int x1 = rect.left + static_cast<int>(std::floor(scale_.DateToX(at)));
      const int x2 = rect.left + static_cast<int>(std::floor(scale_.DateToX(next)));
      // A cell that begins left of the pane has its label moved to the visible edge, so the
      // current month or week stays readable while scrolling.
      Text(dc, CBCGPGanttTimeScale::Label(at, units[line]), CRect(std::max(rect.left, x1) + 2, top, x2 - 1, bottom),
           DT_LEFT | DT_VCENTER);
      // Lines of the lower unit run down through the rows as the chart's grid; those of the upper
      // unit stay within the header.
      Line(dc, x2, top, x2, line == 1 ? rect.bottom : bottom);
      if (!(next > at)) break;
      at = next;
    }
  }
  Line(dc, rect.left, rect.top + half, rect.right, rect.top + half);
  Line(dc, rect.left, rect.top + headerHeight_ - 1, rect.right, rect.top + headerHeight_ - 1);

  // Rows in view.
  int first = 0, last = 0;
  layout.VisibleRows(&first, &last);
  lastDrawn_ = 0;
  for (int row = first; row < last; ++row) {
    const CBCGPGanttItem* item = storage->GetItem(row);
    const CRect rowRect = layout.RowRect(row);
    // Painted before the bar, which would otherwise be covered.
    if (item->IsSelected()) Fill(dc, rowRect, kSelectedBack);
    Line(dc, rect.left, rowRect.bottom - 1, rect.right, rowRect.bottom - 1);
    const CRect bar = layout.BarRect(*item, row);
    if (item->IsMilestone()) {
      // The centre and radius come from the square that BarRect gives: 11 pixels wide means a
      // radius of 5.
      const int cx = (bar.left + bar.right) / 2, cy = (bar.top + bar.bottom) / 2, r = bar.Width() / 2;
      const POINT diamond[4] = {{cx, cy - r}, {cx + r, cy}, {cx, cy + r}, {cx - r, cy}};
      // BCGP_GANTT_AUTO_COLOR stands for no colour chosen, and the default for the kind of item is
      // used then.
      Polygon(dc, diamond, 4, item->GetPrimaryColor() == BCGP_GANTT_AUTO_COLOR ? kMilestone : item->GetPrimaryColor());
    } else if (item->IsGroupItem()) {
      const COLORREF c = item->GetPrimaryColor() == BCGP_GANTT_AUTO_COLOR ? kGroupBar : item->GetPrimaryColor();
      Fill(dc, bar, c);
      // The end triangles hang below the bar by as much as the bar is high, giving the bracket
      // shape of a group.
      const int tip = bar.Height();
      const POINT l[3] = {{bar.left, bar.bottom}, {bar.left + tip, bar.bottom}, {bar.left, bar.bottom + tip}};
      const POINT r[3] = {{bar.right, bar.bottom}, {bar.right - tip, bar.bottom}, {bar.right, bar.bottom + tip}};
      Polygon(dc, l, 3, c);
      Polygon(dc, r, 3, c);
    } else {
      const COLORREF primary = item->GetPrimaryColor() == BCGP_GANTT_AUTO_COLOR ? kAutoBar : item->GetPrimaryColor();
      const COLORREF done =
          item->GetCompleteColor() == BCGP_GANTT_AUTO_COLOR ? kAutoComplete : item->GetCompleteColor();
      Fill(dc, bar, primary);
      if (item->GetProgress() > 0) {
        CRect part = bar;
        // The finished part is a share of the bar's width, 15 of 50 pixels at 0.3. It is then made
        // thinner than the bar, so the main colour shows above and below it.
        part.right = bar.left + static_cast<int>(std::lround(bar.Width() * item->GetProgress()));
        part.DeflateRect(0, bar.Height() / 4);
        Fill(dc, part, done);
      }
      Frame(dc, bar, done);
    }
    if (item->IsSelected()) {
      CRect f = bar;
      f.InflateRect(2, 2);
      Frame(dc, f, kSelectedFrame);
    }
    ++lastDrawn_;
  }

  // Connections with an end in view (or passing through it).
  HPEN linkPen = ::CreatePen(PS_SOLID, 1, kLink);
  ::SelectObject(dc, linkPen);
  for (int i = 0; i < storage->GetConnectionCount(); ++i) {
    const CBCGPGanttConnection* c = storage->GetConnection(i);
    const int from = c->m_pSourceItem->GetRow(), to = c->m_pDestItem->GetRow();
    // A link is skipped when both ends lie above the view or both below. One that runs from above
    // to below is drawn, though neither bar is visible.
    if (from < 0 || to < 0 || std::max(from, to) < first || std::min(from, to) >= last) continue;
    const CRect a = layout.BarRect(*c->m_pSourceItem, from), b = layout.BarRect(*c->m_pDestItem, to);
    // The link type picks the side of each bar: the first part of its name decides where the line
    // leaves the source, the second where it enters the target.
    const bool fromFinish =
        c->m_LinkType == BCGPGANTTLINK_FINISH_TO_START || c->m_LinkType == BCGPGANTTLINK_FINISH_TO_FINISH;
    const bool toStart =
        c->m_LinkType == BCGPGANTTLINK_FINISH_TO_START || c->m_LinkType == BCGPGANTTLINK_START_TO_START;
    const int x1 = fromFinish ? a.right : a.left, y1 = (a.top + a.bottom) / 2;
    const int x2 = toStart ? b.left : b.right, y2 = (b.top + b.bottom) / 2;
    const int elbow = fromFinish ? x1 + 6 : x1 - 6;
    // The edge of the target bar that faces the source: just above it when the target is lower
    // down, just below it otherwise.
    const int yEnd = y2 + (to > from ? -b.Height() / 2 - 1 : b.Height() / 2 + 1);
    // The path leaves sideways, turns halfway, crosses and enters sideways. From (100, 50) to a
    // bar 10 high at (140, 70), finish to start, yEnd is 64 and the turn is at 57: the points are
    // (106, 50), (106, 57), (134, 57), (134, 70) and (140, 70).
    Line(dc, x1, y1, elbow, y1);
    Line(dc, elbow, y1, elbow, (y1 + yEnd) / 2);
    const int entry = toStart ? x2 - 6 : x2 + 6;
    Line(dc, elbow, (y1 + yEnd) / 2, entry, (y1 + yEnd) / 2);
    Line(dc, entry, (y1 + yEnd) / 2, entry, y2);
    Line(dc, entry, y2, x2, y2);
    // The arrow points right when entering at the start of the target and left when entering at
    // its finish.
    const int dir = toStart ? 1 : -1;
    const POINT arrow[3] = {{x2, y2}, {x2 - 4 * dir, y2 - 3}, {x2 - 4 * dir, y2 + 3}};
    Polygon(dc, arrow, 3, kLink);
  }
  ::SelectObject(dc, oldPen);
  ::DeleteObject(linkPen);
  ::DeleteObject(gridPen);
  ::RestoreDC(dc, saved);
}

// ---- grid ----------------------------------------------------------------------------------------

BOOL CBCGPGanttGrid::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(AfxRegisterWndClass(CS_DBLCLKS), u"", style, rect, parent, id);
}

CString CBCGPGanttGrid::GetColumnName(int column) const {
  return column >= 0 && column < GetColumnCount() ? columns_[static_cast<size_t>(column)].caption : CString();
}

int CBCGPGanttGrid::GetColumnWidth(int column) const {
  return column >= 0 && column < GetColumnCount() ? columns_[static_cast<size_t>(column)].width : 0;
}

// Limits the width to 4000, the same bound LoadState checks, so a width saved from here can be
// read back.
BOOL CBCGPGanttGrid::SetColumnWidth(int column, int width) {
  if (column < 0 || column >= GetColumnCount() || width < 0) return FALSE;
  columns_[static_cast<size_t>(column)].width = std::min(width, 4000);
  if (m_hWnd) Invalidate(FALSE);
  return TRUE;
}

int CBCGPGanttGrid::GetColumnsWidth() const {
  int w = 0;
  for (const Column& c : columns_) w += c.width;
  return w;
}

void CBCGPGanttGrid::OnPaint() {
  PAINTSTRUCT ps{};
  HDC dc = ::BeginPaint(m_hWnd, &ps);
  if (!dc) return;
  CRect client;
  GetClientRect(&client);
  Draw(dc, client);
  ::EndPaint(m_hWnd, &ps);
}

void CBCGPGanttGrid::Draw(HDC dc, const CRect& rect) {
  // Row height and header height come from the chart; computing them separately could put the two
  // panes out of line.
  CBCGPGanttLayout layout = control_->chart_.GetLayout();
  layout.client = rect;
  DrawRows(dc, rect, control_->chart_.GetTopRow(), layout.RowsInView());
}

// The counterpart of the chart's DrawRows, with the same treatment of first row and count, so both
// panes show the same rows on screen and on a printed page.
void CBCGPGanttGrid::DrawRows(HDC dc, const CRect& rect, int firstRow, int count) {
  CBCGPGanttLayout layout = control_->chart_.GetLayout();
  layout.client = rect;
  layout.topRow = std::max(0, firstRow);
  layout.rowCount = std::min(control_->GetRowCount(), layout.topRow + std::max(0, count));
  const int saved = ::SaveDC(dc);
  ::IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
  ::SetBkMode(dc, TRANSPARENT);
  ::SelectObject(dc, GuiFont());
  ::SetTextColor(dc, kText);
  Fill(dc, rect, kBack);
  Fill(dc, CRect(rect.left, rect.top, rect.right, rect.top + layout.headerHeight), kHeaderBack);
  HPEN pen = ::CreatePen(PS_SOLID, 1, kGridLine);
  HGDIOBJ oldPen = ::SelectObject(dc, pen);
  int x = rect.left;
  for (const Column& c : columns_) {
    Text(dc, c.caption, CRect(x + kCellPad, rect.top, x + c.width - kCellPad, rect.top + layout.headerHeight),
         DT_LEFT | DT_VCENTER);
    x += c.width;
    Line(dc, x - 1, rect.top, x - 1, rect.bottom);
  }
  Line(dc, rect.left, rect.top + layout.headerHeight - 1, rect.right, rect.top + layout.headerHeight - 1);
  int first = 0, last = 0;
  layout.VisibleRows(&first, &last);
  lastDrawn_ = 0;
  for (int row = first; row < last; ++row) {
    // The control's rows follow the storage order, and the row limit above was taken from their
    // count, so a record exists here.
    const BCGP_GANTT_CONTROL_ROW* record = control_->GetRowAt(row);
    const CRect rowRect = layout.RowRect(row);
    if (record->pItem->IsSelected()) Fill(dc, rowRect, kSelectedBack);
    Line(dc, rect.left, rowRect.bottom - 1, rect.right, rowRect.bottom - 1);
    x = rect.left;
    for (int col = 0; col < GetColumnCount(); ++col) {
      const int w = columns_[static_cast<size_t>(col)].width;
      CRect cell(x + kCellPad, rowRect.top, x + w - kCellPad, rowRect.bottom);
      // The hierarchy shows as indentation in the name column alone.
      if (col == control_->nameColumn_) cell.left += record->pItem->GetHierarchyLevel() * kLevelIndent;
      CBCGPGridItem* value = record->pGridRow->GetItem(col);
      if (auto* percent = dynamic_cast<CBCGPGridPercentItem*>(value)) {
        // A progress cell paints itself and gets the full cell, as it applies its own padding.
        // Other cells are drawn as text within the padded rectangle, and a missing cell stays
        // blank.
        percent->OnDrawValue(CDC::FromHandle(dc), CRect(x, rowRect.top, x + w, rowRect.bottom));
      } else if (value) {
        Text(dc, value->GetLabel(), cell, DT_LEFT | DT_VCENTER);
      }
      x += w;
    }
    ++lastDrawn_;
  }
  ::SelectObject(dc, oldPen);
  ::DeleteObject(pen);
  ::RestoreDC(dc, saved);
}

// Closes the edit in place and, if its text was accepted, stores the progress in the item. Returns
// FALSE when no edit was open or the text was refused.
BOOL CBCGPGanttGrid::EndEditCell() {
  CBCGPGridPercentItem* cell = editCell_;
  CBCGPGanttItem* item = editItem_;
  // Cleared before the edit closes, because its focus loss may come back through OnCommand and
  // must not end the same edit twice.
  editCell_ = nullptr;
  editItem_ = nullptr;
  if (!cell) return FALSE;
  const BOOL taken = cell->OnEndEdit();
  // The value goes through the item, whose change notice rewrites the cell and repaints the bar.
  // Membership is tested first because the item may have been removed meanwhile.
  if (taken && item && control_->storage_.Contains(item)) item->SetProgress(cell->GetPercent());
  if (m_hWnd) Invalidate(FALSE);
  return taken;
}

// Opens the progress cell under the pointer for editing. Double clicks elsewhere go to the base
// class.
void CBCGPGanttGrid::OnLButtonDblClk(UINT flags, CPoint point) {
  EndEditCell();
  CBCGPGanttLayout layout = control_->chart_.GetLayout();
  // The layout came with the chart's client area, and the point is in the grid's coordinates.
  GetClientRect(&layout.client);
  const int row = layout.RowFromY(point.y);
  const int column = control_->progressColumn_;
  BCGP_GANTT_CONTROL_ROW* record = control_->GetRowAt(row);
  if (!record || column < 0 || column >= GetColumnCount()) return CWnd::OnLButtonDblClk(flags, point);
  int x = 0;
  // The column's left edge is the sum of the widths before it: with widths 150, 80, 80 and 60,
  // column 3 spans 310 to 369.
  for (int c = 0; c < column; ++c) x += columns_[static_cast<size_t>(c)].width;
  const int w = columns_[static_cast<size_t>(column)].width;
  if (point.x < x || point.x >= x + w) return CWnd::OnLButtonDblClk(flags, point);
  auto* cell = dynamic_cast<CBCGPGridPercentItem*>(record->pGridRow->GetItem(column));
  if (!cell || cell->IsReadOnly()) return;
  const CRect rowRect = layout.RowRect(row);
  if (cell->OnEdit(this, CRect(x, rowRect.top, x + w, rowRect.bottom))) {
    // Remembered only once the edit is open, so EndEditCell has nothing to do after a failed
    // start.
    editCell_ = cell;
    editItem_ = record->pItem;
  }
}

BOOL CBCGPGanttGrid::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Leaving the edit box commits it. The handle is compared too, so a notice from another child
  // window doesn't close the edit.
  if (editCell_ && HIWORD(wParam) == EN_KILLFOCUS && editCell_->GetInPlaceEdit() &&
      reinterpret_cast<HWND>(lParam) == editCell_->GetInPlaceEdit()->GetSafeHwnd()) {
    EndEditCell();
    return TRUE;
  }
  return CWnd::OnCommand(wParam, lParam);
}

void CBCGPGanttGrid::OnLButtonDown(UINT flags, CPoint point) {
  // Commits an open edit before the selection changes.
  EndEditCell();
  CBCGPGanttLayout layout = control_->chart_.GetLayout();
  GetClientRect(&layout.client);
  const int row = layout.RowFromY(point.y);
  CBCGPGanttItemStorage* storage = &control_->storage_;
  CBCGPGanttItem* item = storage->GetItem(row);
  if (flags & MK_CONTROL) {
    if (item) storage->SelectItem(item, !item->IsSelected());
    return;
  }
  storage->ClearSelection();
  if (item) storage->SelectItem(item, TRUE);
}

BOOL CBCGPGanttGrid::OnMouseWheel(UINT flags, short delta, CPoint point) {
  // Ctrl is masked out, so the wheel over the grid scrolls the rows and doesn't zoom the chart.
  return control_->chart_.OnMouseWheel(flags & ~MK_CONTROL, delta, point);
}

// ---- control -------------------------------------------------------------------------------------

CBCGPGanttControl::CBCGPGanttControl() : chart_(this), grid_(this) {
  // The callback captures this object, so the destructor has to unset it before the rows go.
  storage_.SetListener(
      [this](CBCGPGanttItemStorage::Change change, CBCGPGanttItem* item) { OnStorageChange(change, item); });
}

CBCGPGanttControl::~CBCGPGanttControl() {
  // The parts go while this object is whole.
  if (m_hWnd) DestroyWindow();
  // With the listener gone, removing the items no longer drops their rows, so the loop below
  // deletes the grid rows itself.
  storage_.SetListener(nullptr);
  storage_.RemoveAll();
  for (auto& row : rows_) delete row->pGridRow;
}

BOOL CBCGPGanttControl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  if (!CWnd::Create(AfxRegisterWndClass(0), u"", style | WS_CLIPCHILDREN, rect, parent, id)) return FALSE;
  // A placeholder size; Layout gives both panes their real place once they exist.
  CRect none(0, 0, 1, 1);
  if (!grid_.Create(WS_CHILD | WS_VISIBLE, none, this, 1) || !chart_.Create(WS_CHILD | WS_VISIBLE, none, this, 2))
    return FALSE;
  Layout();
  return TRUE;
}

// Returns the index actually used, since one out of range appends. Inserting at 1 turns the roles
// 0, 1, 2, 3 into 0, 2, 3, 4, and a role of -1 stays unset.
int CBCGPGanttControl::InsertColumn(int index, LPCTSTR caption, int width, int image, BOOL resizable) {
  auto& cols = grid_.columns_;
  if (index < 0 || index > static_cast<int>(cols.size())) index = static_cast<int>(cols.size());
  cols.insert(cols.begin() + index,
              CBCGPGanttGrid::Column{caption ? caption : u"", std::clamp(width, 0, 4000), image, resizable});
  // Roles keep pointing at the same columns.
  for (int* role : {&nameColumn_, &startColumn_, &finishColumn_, &progressColumn_})
    if (*role >= index) ++*role;
  // Cells are addressed by column number, so the rows have to be made again for the new set of
  // columns.
  RebuildRowCells();
  Layout();
  return index;
}

// A role whose column goes becomes unset, and those to its right move down: deleting column 1
// turns 0, 1, 2, 3 into 0, -1, 1, 2.
BOOL CBCGPGanttControl::DeleteColumn(int index) {
  auto& cols = grid_.columns_;
  if (index < 0 || index >= static_cast<int>(cols.size())) return FALSE;
  cols.erase(cols.begin() + index);
  for (int* role : {&nameColumn_, &startColumn_, &finishColumn_, &progressColumn_}) {
    if (*role == index)
      *role = -1;
    else if (*role > index)
      --*role;
  }
  RebuildRowCells();
  Layout();
  return TRUE;
}

// The index isn't checked against the columns. Roles are best set once the columns are in, because
// inserting a column at or before a role's index moves that role up by one.
void CBCGPGanttControl::SetNameColumnIndex(int column) {
  nameColumn_ = column;
  RebuildRowCells();
}
void CBCGPGanttControl::SetStartDateColumnIndex(int column) {
  startColumn_ = column;
  RebuildRowCells();
}
void CBCGPGanttControl::SetFinishDateColumnIndex(int column) {
  finishColumn_ = column;
  RebuildRowCells();
}
void CBCGPGanttControl::SetProgressColumnIndex(int column) {
  progressColumn_ = column;
  RebuildRowCells();
}

void CBCGPGanttControl::SetGridWidth(int width) {
  // Any negative width is stored as -1, which makes the grid as wide as its columns together.
  gridWidth_ = width < 0 ? -1 : std::min(width, 4000);
  Layout();
}

BCGP_GANTT_CONTROL_ROW* CBCGPGanttControl::GetRowAt(int row) {
  return row >= 0 && row < GetRowCount() ? rows_[static_cast<size_t>(row)].get() : nullptr;
}

// An item that isn't in the storage has index -1 and so gives nullptr.
BCGP_GANTT_CONTROL_ROW* CBCGPGanttControl::GetRow(const CBCGPGanttItem* item) {
  return GetRowAt(storage_.IndexOf(item));
}

// Copies an item's values into its cells, choosing the cell type by the column's role. A cell is
// replaced just when its type doesn't suit the role, so settings such as date flags survive
// ordinary updates.
void CBCGPGanttControl::WriteItemToGrid(BCGP_GANTT_CONTROL_ROW& row) {
  const int columns = grid_.GetColumnCount();
  CBCGPGanttItem* item = row.pItem;
  for (int col = 0; col < columns; ++col) {
    CBCGPGridItem* cell = row.pGridRow->GetItem(col);
    if (col == startColumn_ || col == finishColumn_) {
      auto* date = dynamic_cast<CBCGPGridDateTimeItem*>(cell);
      if (!date) row.pGridRow->ReplaceItem(col, date = new CBCGPGridDateTimeItem);
      date->SetDateTime(col == startColumn_ ? item->GetStartTime() : item->GetFinishTime(), date->GetFlags(), FALSE);
    } else if (col == progressColumn_) {
      auto* percent = dynamic_cast<CBCGPGridPercentItem*>(cell);
      if (!percent) row.pGridRow->ReplaceItem(col, percent = NewProgressCell());
      percent->SetPercent(item->GetProgress(), FALSE);
    } else if (col == nameColumn_) {
      if (!cell || dynamic_cast<CBCGPGridDateTimeItem*>(cell) || dynamic_cast<CBCGPGridPercentItem*>(cell))
        row.pGridRow->ReplaceItem(col, cell = new CBCGPGridItem);
      cell->SetValue(_variant_t(item->GetName()), FALSE);
    } else if (!cell || dynamic_cast<CBCGPGridDateTimeItem*>(cell) || dynamic_cast<CBCGPGridPercentItem*>(cell)) {
      // Columns without a role get an empty cell at most. Their contents are up to the parent,
      // which is asked below.
      row.pGridRow->ReplaceItem(col, new CBCGPGridItem);
    }
  }
  // Sent after the standard values are in, so the parent can fill its own columns or override any
  // cell. Rows written before the control has a window are not announced.
  if (CWnd* owner = m_hWnd ? GetParent() : nullptr)
    ::SendMessage(owner->GetSafeHwnd(), BCGM_GANTT_CONTROL_WRITE_ITEM_DATA_TO_GRID, 0, reinterpret_cast<LPARAM>(&row));
}

// Makes a cell of the registered class, or the standard one if the class yields something else or
// nothing.
CBCGPGridPercentItem* CBCGPGanttControl::NewProgressCell() const {
  if (progressClass_) {
    CObject* made = progressClass_->CreateObject();
    if (auto* cell = dynamic_cast<CBCGPGridPercentItem*>(made)) return cell;
    delete made;
  }
  return new CBCGPGridPercentItem;
}

BOOL CBCGPGanttControl::SetProgressItemClass(CRuntimeClass* cellClass) {
  if (cellClass) {
    // Makes one trial object, as the real type shows only on an instance. A class that doesn't fit
    // is refused and the earlier one kept; null returns to the standard cell.
    CObject* made = cellClass->CreateObject();
    const bool fits = dynamic_cast<CBCGPGridPercentItem*>(made) != nullptr;
    delete made;
    if (!fits) return FALSE;
  }
  progressClass_ = cellClass;
  RebuildRowCells();
  return TRUE;
}

// Replaces every row's cells with new ones, so values the parent wrote are lost and requested
// again through WriteItemToGrid.
void CBCGPGanttControl::RebuildRowCells() {
  // The cells are made anew: an edit in place closes without a value.
  if (grid_.editCell_) grid_.editCell_->CancelEdit();
  grid_.editCell_ = nullptr;
  grid_.editItem_ = nullptr;
  for (auto& row : rows_) {
    // The new row is complete before the old one is deleted, so a failed allocation leaves the old
    // row in place.
    auto fresh = std::make_unique<CBCGPGridRow>(grid_.GetColumnCount(), reinterpret_cast<DWORD_PTR>(row->pItem));
    delete row->pGridRow;
    row->pGridRow = fresh.release();
    WriteItemToGrid(*row);
  }
  RepaintParts();
}

// Keeps rows_ in step with the storage: one row per item, at the same index. Drawing, hit tests
// and GetRow all depend on that.
void CBCGPGanttControl::OnStorageChange(CBCGPGanttItemStorage::Change change, CBCGPGanttItem* item) {
  switch (change) {
    case CBCGPGanttItemStorage::itemAdded: {
      auto row = std::make_unique<BCGP_GANTT_CONTROL_ROW>();
      row->pItem = item;
      row->pGridRow = new CBCGPGridRow(grid_.GetColumnCount(), reinterpret_cast<DWORD_PTR>(item));
      // Already valid, because the storage renumbers before it notifies.
      const int index = item->GetRow();
      rows_.insert(rows_.begin() + index, std::move(row));
      // Written once the row is in rows_, so a parent that handles the message can look it up by
      // its item.
      WriteItemToGrid(*rows_[static_cast<size_t>(index)]);
      break;
    }
    case CBCGPGanttItemStorage::itemChanged:
      if (BCGP_GANTT_CONTROL_ROW* row = GetRowAt(item->GetRow())) WriteItemToGrid(*row);
      break;
    case CBCGPGanttItemStorage::itemRemoving: {
      if (grid_.editItem_ == item) {
        // The row goes: its edit closes without a value.
        if (grid_.editCell_) grid_.editCell_->CancelEdit();
        grid_.editCell_ = nullptr;
        grid_.editItem_ = nullptr;
      }
      if (chart_.tipItem_ == item) {
        // The item is about to be deleted. A stale pointer could equal a later item at the same
        // address, and OnMouseMove would then skip the text update.
        chart_.tipItem_ = nullptr;
        if (chart_.tip_ && chart_.tip_->m_hWnd) chart_.tip_->UpdateTipText(u"", &chart_);
      }
      const int index = item->GetRow();
      if (index >= 0 && index < GetRowCount()) {
        // The record holds a plain pointer to its grid row, so erasing the record alone would leak
        // it.
        delete rows_[static_cast<size_t>(index)]->pGridRow;
        rows_.erase(rows_.begin() + index);
      }
      break;
    }
    default:
      break;
  }
  if (change == CBCGPGanttItemStorage::itemAdded || change == CBCGPGanttItemStorage::itemRemoving) {
    // Keep the top row within the rows.
    const int count = storage_.GetCount() - (change == CBCGPGanttItemStorage::itemRemoving ? 1 : 0);
    // During a removal the storage still counts the leaving item, hence the adjusted count. With
    // 10 items and top row 9, removing one gives a count of 9 and a top row of 8.
    if (chart_.topRow_ > std::max(0, count - 1)) chart_.topRow_ = std::max(0, count - 1);
    chart_.UpdateScrollBars();
  }
  RepaintParts();
}

// No background erase is asked for, since DrawRows fills its whole rectangle first; this avoids
// flicker.
void CBCGPGanttControl::RepaintParts() {
  if (chart_.m_hWnd) chart_.Invalidate(FALSE);
  if (grid_.m_hWnd) grid_.Invalidate(FALSE);
}

void CBCGPGanttControl::Layout() {
  // Size messages arrive while the control is still being created. The chart is created last, so
  // its window shows that both panes exist.
  if (!m_hWnd || !chart_.m_hWnd) return;
  CRect client;
  GetClientRect(&client);
  // The grid takes its width first and the chart gets the rest: in a client of 800 with columns of
  // 370, the chart has 430. A grid width above the client leaves the chart none.
  const int gw = std::clamp(gridWidth_ < 0 ? grid_.GetColumnsWidth() : gridWidth_, 0, std::max(0, client.Width()));
  grid_.MoveWindow(0, 0, gw, client.Height());
  chart_.MoveWindow(gw, 0, std::max(0, client.Width() - gw), client.Height());
  chart_.UpdateScrollBars();
}

void CBCGPGanttControl::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  Layout();
}

LRESULT CBCGPGanttControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SETREDRAW) {
    // Children follow the control: their paints wait while it is off.
    const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
    // Changes made while drawing was off may not be on screen yet, so both panes are repainted in
    // full once it is back on.
    if (wParam) RepaintParts();
    return result;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

// ---- state ---------------------------------------------------------------------------------------

namespace {

// Combines the profile name and index, for example "Main-BCGPGanttControl-2", so several controls
// can store their state side by side.
std::u16string StateSection(LPCTSTR profileName, int index) {
  std::u16string s = profileName ? profileName : u"";
  s += u"-BCGPGanttControl-";
  const std::string n = std::to_string(index);
  s.append(n.begin(), n.end());
  return s;
}

constexpr char kStateTag[] = "GANTT1";

}  // namespace

// The state is one line: "GANTT1 <grid width> <zoom step> <left date> <top row> <column count> <width>...".
BOOL CBCGPGanttControl::SaveState(LPCTSTR profileName, int index) {
  std::string s = kStateTag;
  char buffer[64];
  // Ten decimals of a day resolve about 9 microseconds, enough to bring the left date back to the
  // same pixel.
  std::snprintf(buffer, sizeof buffer, " %d %d %.10f %d %d", gridWidth_, chart_.scale_.GetStep(),
                static_cast<double>(chart_.scale_.GetLeftDate()), chart_.topRow_, grid_.GetColumnCount());
  s += buffer;
  for (int c = 0; c < grid_.GetColumnCount(); ++c) s += " " + std::to_string(grid_.GetColumnWidth(c));
  const std::u16string section = StateSection(profileName, index);
  const std::u16string value(s.begin(), s.end());
  return platform::AppProfile().WriteProfileString(section.c_str(), u"State", value.c_str());
}

// Parses the whole line into local variables before applying any of it, so a malformed state
// returns FALSE and changes nothing. Columns and items should be in place first, as widths and top
// row are fitted to them.
BOOL CBCGPGanttControl::LoadState(LPCTSTR profileName, int index) {
  const std::u16string section = StateSection(profileName, index);
  const std::u16string value = platform::AppProfile().GetProfileString(section.c_str(), u"State", u"");
  if (value.empty() || value.size() > 4096) return FALSE;
  std::string s;
  for (char16_t ch : value) {
    // With plain ASCII the narrowing to char below loses nothing.
    if (ch > 0x7f) return FALSE;
    s += static_cast<char>(ch);
  }
  if (s.compare(0, sizeof kStateTag - 1, kStateTag) != 0) return FALSE;
  const char* p = s.c_str() + sizeof kStateTag - 1;
  char* end = nullptr;
  // Reads one number at p, with leading spaces skipped, and moves p on only if the value is in
  // range. A number too large for long comes back as its limit and fails the range test too.
  auto number = [&](long lo, long hi, long* out) {
    const long v = std::strtol(p, &end, 10);
    if (end == p || v < lo || v > hi) return false;
    *out = v;
    p = end;
    return true;
  };
  long grid = 0, step = 0, top = 0, columns = 0;
  if (!number(-1, 4000, &grid) || !number(0, CBCGPGanttTimeScale::GetStepCount() - 1, &step)) return FALSE;
  const double left = std::strtod(p, &end);
  // The bounds are those of OLE dates, years 100 to 9999.
  if (end == p || !std::isfinite(left) || left < -657434.0 || left > 2958465.0) return FALSE;
  p = end;
  if (!number(0, 100000000, &top) || !number(0, 1000, &columns)) return FALSE;
  std::vector<int> widths;
  for (long c = 0; c < columns; ++c) {
    long w = 0;
    if (!number(0, 4000, &w)) return FALSE;
    widths.push_back(static_cast<int>(w));
  }
  while (*p == ' ') ++p;
  // Anything after the last width means the line isn't in this format.
  if (*p) return FALSE;
  // Column widths only apply to the same columns.
  if (static_cast<int>(widths.size()) == grid_.GetColumnCount())
    for (int c = 0; c < grid_.GetColumnCount(); ++c) grid_.columns_[static_cast<size_t>(c)].width = widths[c];
  gridWidth_ = static_cast<int>(grid);
  chart_.scale_.SetStep(static_cast<int>(step));
  chart_.scale_.SetLeftDate(COleDateTime(left));
  chart_.topRow_ = 0;
  // Fits the stored row to the rows present now: 500 with 40 items and 11 rows in view becomes 30.
  chart_.SetTopRow(static_cast<int>(top));
  Layout();
  RepaintParts();
  return TRUE;
}

// ---- printing ------------------------------------------------------------------------------------

namespace {
// Printer pixels per layout pixel (layout pixels are 1/96 inch).
double PrintScale(CDC* dc) { return std::max(1, dc->GetDeviceCaps(LOGPIXELSY)) / 96.0; }
}  // namespace

int CBCGPGanttControl::RowsPerPage(const CRect& rect, double scale) const {
  // Turns the page height into layout pixels and takes off the header, which is repeated on each
  // page. Whole rows alone count: 6600 printer pixels at 600 dpi are 1056, and a header of 40 with
  // rows of 20 leaves room for 50.
  const int h = static_cast<int>(rect.Height() / scale) - chart_.headerHeight_;
  // At least one row, which also keeps the page count from dividing by zero.
  return std::max(1, h / std::max(1, chart_.rowHeight_));
}

int CBCGPGanttControl::GetPrintPageCount(CDC* dc, const CRect& rect) const {
  if (!dc) return 1;
  const int per = RowsPerPage(rect, PrintScale(dc));
  // Rounds up: 101 rows at 50 a page take 3 pages. A chart without items still prints one page
  // with its header.
  return std::max(1, (storage_.GetCount() + per - 1) / per);
}

void CBCGPGanttControl::Print(CDC* dc, const CRect& rect, int page) {
  if (!dc || rect.IsRectEmpty()) return;
  const double scale = PrintScale(dc);
  const int per = RowsPerPage(rect, scale);
  // Pages count from 1, so page 3 with 50 rows each starts at row 100.
  const int first = std::max(0, page - 1) * per;
  // Pages past the end print nothing, but page 1 goes on even without rows.
  if (first >= storage_.GetCount() && page > 1) return;
  HDC h = dc->GetSafeHdc();
  const int saved = ::SaveDC(h);
  // Layout pixels onto the page: 1/96 inch each, from the rect's corner.
  ::SetMapMode(h, MM_ANISOTROPIC);
  ::SetWindowExtEx(h, 96, 96, nullptr);
  ::SetViewportExtEx(h, std::max(1, dc->GetDeviceCaps(LOGPIXELSX)), std::max(1, dc->GetDeviceCaps(LOGPIXELSY)),
                     nullptr);
  ::SetViewportOrgEx(h, rect.left, rect.top, nullptr);
  const int width = static_cast<int>(rect.Width() / scale), height = static_cast<int>(rect.Height() / scale);
  // The grid may take at most half the page, so the chart keeps the other half.
  const int gw = std::min(gridWidth_ < 0 ? grid_.GetColumnsWidth() : gridWidth_, width / 2);
  grid_.DrawRows(h, CRect(0, 0, gw, height), first, per);
  chart_.DrawRows(h, CRect(gw, 0, width, height), first, per);
  ::RestoreDC(h, saved);
}

void BCGPPrintPreview(CView* view) {
  if (view && view->GetSafeHwnd()) view->OnFilePrintPreview();
}

// ---- view ----------------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CBCGPGanttView, CView)

CBCGPGanttView::CBCGPGanttView() = default;
CBCGPGanttView::~CBCGPGanttView() = default;

// The default does nothing. A derived view overrides it, and its answer becomes the result of the
// message the chart sent.
BOOL CBCGPGanttView::OnChartDoubleClickItem(UINT, CBCGPGanttItem*) { return FALSE; }

int CBCGPGanttView::OnCreate(LPCREATESTRUCT cs) {
  if (CView::OnCreate(cs) == -1) return -1;
  CRect client;
  GetClientRect(&client);
  // Returning -1 makes the creation of the view fail, so a view doesn't exist without its control.
  return control_.Create(WS_CHILD | WS_VISIBLE, client, this, 1) ? 0 : -1;
}

void CBCGPGanttView::OnSize(UINT type, int cx, int cy) {
  CView::OnSize(type, cx, cy);
  // The first size messages can arrive before OnCreate has made the control.
  if (control_.GetSafeHwnd()) control_.MoveWindow(0, 0, cx, cy);
}

LRESULT CBCGPGanttView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == BCGM_GANTT_CHART_DBLCLICKITEM)
    return OnChartDoubleClickItem(static_cast<UINT>(wParam), reinterpret_cast<CBCGPGanttItem*>(lParam));
  return CView::WindowProc(message, wParam, lParam);
}

// Starts at one page until OnPrint has measured the real number on page 1.
void CBCGPGanttView::OnBeginPrinting(CDC*, CPrintInfo*) { printPages_ = 1; }

void CBCGPGanttView::OnPrepareDC(CDC* dc, CPrintInfo* info) {
  // Goes first, because the base class sets the continue flag itself and by default ends after one
  // page when no maximum is set.
  CView::OnPrepareDC(dc, info);
  // The page count is known once the first page measured its drawing area.
  if (info && info->GetMaxPage() == 0xFFFF)
    info->m_bContinuePrinting = info->m_nCurPage <= static_cast<UINT>(printPages_) || info->m_nCurPage == 1;
}

void CBCGPGanttView::OnPrint(CDC* dc, CPrintInfo* info) {
  if (!dc || !info) return;
  // Measured on page 1, when the drawing area is known. OnPrepareDC for the next page then uses
  // the count to go on or stop.
  if (info->m_nCurPage == 1) printPages_ = control_.GetPrintPageCount(dc, info->m_rectDraw);
  control_.Print(dc, info->m_rectDraw, static_cast<int>(info->m_nCurPage));
}
