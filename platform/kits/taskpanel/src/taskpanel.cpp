/*
 * Draws and runs a scrolling panel of foldable groups with rows in them, and reports what the user
 * does by messages to a notify window or the parent. The panel deletes its groups and each group
 * deletes its rows, while the hot, pressed and focused pointers merely refer to them and have to
 * be cleared before an item dies. Changes to the model mark the layout dirty; painting, hit tests
 * and scrolling bring it up to date first. Rectangles are kept in content coordinates, and the
 * scroll offset is applied on the way to or from the window. Mouse input goes from press to click
 * or drag, and a drag comes back through the nested drop target, which moves the row within the
 * model.
 */
#include "platform/kits/taskpanel/taskpanel.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/ui/ctrls.h"
#include "platform/ui/dragdrop.h"
#include "platform/ui/gdi.h"
#include "platform/ui/icon.h"
#include "platform/ui/shell.h"

namespace {

constexpr int kBodyPad = 4;       // above and below a group's items
constexpr int kItemInset = 2;     // a row's left and right inset in its group
constexpr int kTextPad = 4;       // before an icon, and between icon and text
constexpr int kGlyphRoom = 22;    // the fold mark at a caption's right end
constexpr int kDragDistance = 4;  // pixels the mouse moves before an item is dragged

// What a drag of an item carries under the panel's own format.
struct ItemRef {
  // Both pointers serve as identity: the receiving side compares them with its own panel and
  // pressed item and does not follow them.
  const CXTPTaskPanel* panel;
  const CXTPTaskPanelItem* item;
};

int TextHeight(HWND hwnd, HFONT font) {
  HDC dc = ::GetDC(hwnd);
  // 13 pixels stands in for the text height whenever it can't be measured, so row heights and the
  // division by line height in DrawItem get a positive number.
  if (!dc) return 13;
  HGDIOBJ old = ::SelectObject(dc, font);
  TEXTMETRIC tm{};
  const int h = ::GetTextMetrics(dc, &tm) ? static_cast<int>(tm.tmHeight) : 13;
  ::SelectObject(dc, old);
  ::ReleaseDC(hwnd, dc);
  return h > 0 ? h : 13;
}

void Line(HDC dc, int x1, int y1, int x2, int y2) {
  ::MoveToEx(dc, x1, y1, nullptr);
  ::LineTo(dc, x2, y2);
}

}  // namespace

// The panel as a drop target: it takes the drags of its own items, as moves.
class CXTPTaskPanel::Target : public platform::ui::DropTarget {
 public:
  explicit Target(CXTPTaskPanel* panel) : panel_(panel) {}
  DWORD DragEnter(const platform::ui::DragData& data, DWORD keys, POINT point, DWORD allowed) override {
    // DragOver is not given the data, so the answer is worked out here and remembered until the
    // drag leaves or drops.
    accepting_ = Ours(data);
    return DragOver(keys, point, allowed);
  }
  DWORD DragOver(DWORD, POINT point, DWORD allowed) override {
    if (!accepting_ || !(allowed & DROPEFFECT_MOVE)) return DROPEFFECT_NONE;
    const CPoint p = ClientPoint(point);
    // Scrolling comes before the search for a place, because the same window point lies over
    // different content once the offset has changed.
    panel_->ScrollForDrag(p);
    DropPlace place;
    const BOOL has = panel_->FindDropPlace(p, &place);
    // Called with has == FALSE as well, so that a marker left from an earlier point disappears.
    panel_->ShowDropPlace(has, place);
    return has ? DROPEFFECT_MOVE : DROPEFFECT_NONE;
  }
  void DragLeave() override {
    accepting_ = false;
    panel_->ShowDropPlace(FALSE, DropPlace());
  }
  DWORD Drop(const platform::ui::DragData& data, DWORD, POINT point, DWORD allowed) override {
    accepting_ = false;
    // The data is checked afresh, and a refused drop has to take the marker away here; an accepted
    // one leaves that to DropAt.
    if (!Ours(data) || !(allowed & DROPEFFECT_MOVE)) {
      panel_->ShowDropPlace(FALSE, DropPlace());
      return DROPEFFECT_NONE;
    }
    return panel_->DropAt(ClientPoint(point)) ? DROPEFFECT_MOVE : DROPEFFECT_NONE;
  }

 private:
  // Drop points arrive in screen coordinates, whereas the panel's methods expect its client area.
  CPoint ClientPoint(POINT screen) const {
    CPoint p(screen);
    ::ScreenToClient(panel_->m_hWnd, &p);
    return p;
  }
  // True for the drag this panel is running right now: the bytes must have the exact size of an
  // ItemRef, name this panel, and name the item still held as pressed. If that item is removed
  // during the drag, ForgetItem clears pressed_ and dragging_, and the drag stops being accepted.
  bool Ours(const platform::ui::DragData& data) const {
    const std::string* bytes = data.GetData(GetItemClipboardFormat());
    if (!bytes || bytes->size() != sizeof(ItemRef)) return false;
    ItemRef ref{};
    // Copied out rather than cast, since a string's bytes need not be aligned for a struct of
    // pointers.
    std::memcpy(&ref, bytes->data(), sizeof ref);
    return ref.panel == panel_ && panel_->dragging_ && ref.item == panel_->pressed_;
  }
  CXTPTaskPanel* panel_;
  bool accepting_ = false;
};

// ---- items ------------------------------------------------------------------------
void CXTPTaskPanelItem::SetCaption(LPCTSTR caption) {
  // A null caption counts as an empty one.
  caption_ = caption ? caption : u"";
  Redraw();
}

void CXTPTaskPanelItem::SetTooltip(LPCTSTR tooltip) {
  tooltip_ = tooltip ? tooltip : u"";
  // The tip's text is otherwise set when the hot item changes, so a new tooltip for the item under
  // the mouse must be pushed at once.
  if (panel_ && panel_->hot_ == this) panel_->UpdateTip();
}

void CXTPTaskPanelItem::SetIconIndex(int index) {
  iconIndex_ = index;
  Redraw();
}

void CXTPTaskPanelItem::SetEnabled(BOOL enabled) {
  enabled_ = enabled;
  // A disabled item can't stay hot, pressed or focused. For a group this also lets go of any of
  // its rows held in those roles.
  if (!enabled && panel_) panel_->ForgetItem(this);
  Redraw();
}

// An item without a panel has nothing to redraw. With one, this also marks the layout dirty, so
// callers need not tell changes of look from changes of size.
void CXTPTaskPanelItem::Redraw() const {
  if (panel_) panel_->Changed();
}

BOOL CXTPTaskPanelItem::IsItemHot() const { return panel_ && panel_->hot_ == this; }
BOOL CXTPTaskPanelItem::IsItemPressed() const { return panel_ && panel_->pressed_ == this; }
BOOL CXTPTaskPanelItem::IsItemFocused() const { return panel_ && panel_->focused_ == this; }

// The rectangle in client coordinates, which may lie outside the visible area when scrolled away.
// It is empty without a window and for a row in a folded group.
CRect CXTPTaskPanelItem::GetItemRect() const {
  if (!panel_ || !panel_->m_hWnd) return CRect();
  panel_->EnsureLayout();
  return rect_.IsRectEmpty() ? CRect() : panel_->ClientOf(rect_);
}

void CXTPTaskPanelGroupItem::SetIcon(HICON icon) {
  icon_ = icon;
  Redraw();
}

// Sets this row alone and leaves other selected rows as they are; the panel's Select is what keeps
// a single selection.
void CXTPTaskPanelGroupItem::SetItemSelected(BOOL selected) {
  selected_ = selected;
  Redraw();
}

// ---- groups -----------------------------------------------------------------------
CXTPTaskPanelGroup::~CXTPTaskPanelGroup() {
  for (CXTPTaskPanelGroupItem* item : items_) delete item;
}

// Changes the state without asking or notifying anyone and without folding other groups;
// ExpandGroup does those things around it.
void CXTPTaskPanelGroup::SetExpanded(BOOL expanded) {
  expanded_ = expanded;
  if (!expanded && GetTaskPanel()) {
    for (CXTPTaskPanelGroupItem* item : items_) {
      CXTPTaskPanel* panel = GetTaskPanel();
      if (panel->hot_ == item) panel->hot_ = nullptr;
      // A row in a folded group has an empty rectangle and is left out of the focus order, so the
      // keyboard focus moves up to the caption, from which the arrow keys can go on.
      if (panel->focused_ == item) panel->focused_ = this;
    }
  }
  Redraw();
}

// Appends a row that the group owns from here on. The returned pointer is valid until the row is
// removed or its group is deleted.
CXTPTaskPanelGroupItem* CXTPTaskPanelGroup::Add(XTPTaskPanelItemType type, int id, int iconIndex) {
  auto* item = new CXTPTaskPanelGroupItem(GetTaskPanel(), this, type, id);
  item->iconIndex_ = iconIndex;
  items_.push_back(item);
  Redraw();
  return item;
}

CXTPTaskPanelGroupItem* CXTPTaskPanelGroup::AddLinkItem(int id, int iconIndex) {
  return Add(xtpTaskItemTypeLink, id, iconIndex);
}

CXTPTaskPanelGroupItem* CXTPTaskPanelGroup::AddTextItem(LPCTSTR text) {
  // Text rows all get id 0 and no icon, so FindItem(0) yields the first of them unless another row
  // with id 0 stands earlier.
  CXTPTaskPanelGroupItem* item = Add(xtpTaskItemTypeText, 0, -1);
  item->SetCaption(text);
  return item;
}

CXTPTaskPanelGroupItem* CXTPTaskPanelGroup::GetItem(int index) const {
  return index >= 0 && index < GetItemCount() ? items_[index] : nullptr;
}

// Ids are not checked for duplicates; the first match in display order wins.
CXTPTaskPanelGroupItem* CXTPTaskPanelGroup::FindItem(int id) const {
  for (CXTPTaskPanelGroupItem* item : items_)
    if (item->GetID() == id) return item;
  return nullptr;
}

int CXTPTaskPanelGroup::IndexOf(const CXTPTaskPanelGroupItem* item) const {
  auto found = std::find(items_.begin(), items_.end(), item);
  return found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
}

// Deletes the row if it belongs to this group. A null or foreign pointer is merely searched for,
// gives FALSE and is left alone.
BOOL CXTPTaskPanelGroup::RemoveItem(CXTPTaskPanelGroupItem* item) {
  const int index = IndexOf(item);
  if (index < 0) return FALSE;
  // Must come before the delete: ForgetItem calls methods of the item, and the panel's pointers to
  // it would dangle afterwards.
  if (GetTaskPanel()) GetTaskPanel()->ForgetItem(item);
  items_.erase(items_.begin() + index);
  delete item;
  Redraw();
  return TRUE;
}

// Each row goes through RemoveItem so that the panel forgets it. Taking the last one each time
// means no remaining row has to shift.
void CXTPTaskPanelGroup::RemoveAllItems() {
  while (!items_.empty()) RemoveItem(items_.back());
}

// ---- the panel: model -------------------------------------------------------------
CXTPTaskPanel::CXTPTaskPanel() : images_(new CXTPImageManager) {}

CXTPTaskPanel::~CXTPTaskPanel() {
  // The window goes first: its last messages may still look at the groups.
  if (m_hWnd) DestroyWindow();
  for (CXTPTaskPanelGroup* group : groups_) delete group;
  delete images_;
  delete tip_;
  if (boldFont_) ::DeleteObject(boldFont_);
}

BOOL CXTPTaskPanel::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  // The class has no background brush, so nothing is erased before OnPaint, which fills the whole
  // client area. CS_DBLCLKS makes the second press of a double click arrive as its own message,
  // which OnLButtonDblClk handles.
  LPCTSTR cls = AfxRegisterWndClass(CS_DBLCLKS);
  if (!CWnd::Create(cls, u"", style, rect, parent, id)) return FALSE;
  target_ = new Target(this);
  platform::ui::RegisterDropTarget(m_hWnd, target_);
  // The tooltip is optional. If it can't be made, tip_ goes back to null, which its users test
  // for, and Create still succeeds.
  tip_ = new CToolTipCtrl;
  if (tip_->Create(this) && tip_->AddTool(this, u"")) {
    tip_->Activate(TRUE);
  } else {
    delete tip_;
    tip_ = nullptr;
  }
  // Groups may have been added before there was a window to measure in, so they get their places
  // now.
  Reposition();
  return TRUE;
}

void CXTPTaskPanel::SetBehaviour(XTPTaskPanelBehaviour behaviour) {
  behaviour_ = behaviour;
  Changed();
}

CXTPTaskPanelGroup* CXTPTaskPanel::AddGroup(int id, int iconIndex) {
  auto* group = new CXTPTaskPanelGroup(this, id);
  group->iconIndex_ = iconIndex;
  groups_.push_back(group);
  Changed();
  return group;
}

CXTPTaskPanelGroup* CXTPTaskPanel::GetAt(int index) const {
  return index >= 0 && index < GetGroupCount() ? groups_[index] : nullptr;
}

// As with rows, the first group with the id is returned if several share it.
CXTPTaskPanelGroup* CXTPTaskPanel::FindGroup(int id) const {
  for (CXTPTaskPanelGroup* g : groups_)
    if (g->GetID() == id) return g;
  return nullptr;
}

CXTPTaskPanelGroupItem* CXTPTaskPanel::FindItem(int id) const {
  for (CXTPTaskPanelGroup* g : groups_)
    if (CXTPTaskPanelGroupItem* item = g->FindItem(id)) return item;
  return nullptr;
}

BOOL CXTPTaskPanel::RemoveGroup(CXTPTaskPanelGroup* group) {
  auto found = std::find(groups_.begin(), groups_.end(), group);
  if (found == groups_.end()) return FALSE;
  // One call is enough for the whole group: ForgetItem also drops rows whose group is this one,
  // and the group's destructor then deletes those rows.
  ForgetItem(group);
  groups_.erase(found);
  delete group;
  Changed();
  return TRUE;
}

void CXTPTaskPanel::RemoveAllGroups() {
  while (!groups_.empty()) RemoveGroup(groups_.back());
}

// Clears every pointer the panel holds to the item or, if it is a group, to a row inside it. The
// item must still be alive, since its kind is asked for and the rows are matched by their group.
void CXTPTaskPanel::ForgetItem(const CXTPTaskPanelItem* item) {
  auto gone = [item](const CXTPTaskPanelItem* held) {
    if (!held) return false;
    if (held == item) return true;
    if (!held->IsGroup() && item->IsGroup())
      return static_cast<const CXTPTaskPanelGroupItem*>(held)->GetItemGroup() == item;
    return false;
  };
  // Losing the pressed item ends the press or drag as a whole. Without giving back the capture,
  // the mouse would stay tied to the panel with nothing pressed.
  if (gone(pressed_)) {
    pressed_ = nullptr;
    dragging_ = hasDrop_ = false;
    if (m_hWnd && ::GetCapture() == m_hWnd) ::ReleaseCapture();
  }
  if (gone(hot_)) hot_ = nullptr;
  if (gone(focused_)) focused_ = nullptr;
}

// Folds or unfolds with the owner's consent. Returns FALSE when nothing changed: a foreign or
// fixed group, one already in that state, or a refusal by the notified window.
BOOL CXTPTaskPanel::ExpandGroup(CXTPTaskPanelGroup* group, BOOL expand) {
  if (!group || group->GetTaskPanel() != this || !group->IsExpandable()) return FALSE;
  // Brought to exactly TRUE or FALSE because the next line compares it with the current state by
  // value.
  expand = expand ? TRUE : FALSE;
  if (group->IsExpanded() == expand) return FALSE;
  XTP_TPNGROUPEXPANDING asking{expand, group};
  if (Notify(XTP_TPN_GROUPEXPANDING, reinterpret_cast<LPARAM>(&asking)) == XTP_ACTION_CANCEL) return FALSE;
  // The message is handled before Notify returns, and its handler may have deleted the group. The
  // pointer is therefore looked up by value before it is used again.
  if (std::find(groups_.begin(), groups_.end(), group) == groups_.end()) return FALSE;  // removed meanwhile
  group->SetExpanded(expand);
  // In toolbox behaviour at most one group stays open, so opening one folds the rest. They are
  // folded directly, with no notifications for them.
  if (expand && behaviour_ == xtpTaskPanelBehaviourToolbox)
    for (CXTPTaskPanelGroup* other : groups_)
      if (other != group && other->IsExpanded()) other->SetExpanded(FALSE);
  Reposition();
  if (expand) {
    // The last row is brought into view first and the caption second, so that when the group is
    // taller than the window the caption wins. For an empty group GetItem(-1) gives null and just
    // the caption counts.
    if (CXTPTaskPanelGroupItem* last = group->GetItem(group->GetItemCount() - 1)) EnsureVisible(last);
    EnsureVisible(group);
  }
  Notify(XTP_TPN_GROUPEXPANDED, reinterpret_cast<LPARAM>(group));
  return TRUE;
}

void CXTPTaskPanel::SetImageManager(CXTPImageManager* manager) {
  // Passing the current manager again must do nothing, as the next step would delete the object
  // about to be kept.
  if (manager == images_) return;
  delete images_;
  // The panel takes ownership of the manager. Null is replaced by an empty one, so the drawing
  // code can use images_ without a test.
  images_ = manager ? manager : new CXTPImageManager;
  Changed();
}

// Stores each picture of the list under its position, the number an item's icon index refers to. A
// missing list or one without a size changes nothing, and an empty itemIcon means the list's own
// size.
void CXTPTaskPanel::SetImageList(CImageList* imageList, CSize itemIcon) {
  int cx = 0, cy = 0;
  if (!imageList || !imageList->GetIconSize(&cx, &cy)) return;
  if (itemIcon.cx <= 0 || itemIcon.cy <= 0) itemIcon = CSize(cx, cy);
  for (int i = 0; i < imageList->GetImageCount(); ++i) {
    HICON icon = imageList->ExtractIcon(i);
    images_->SetIcon(icon, static_cast<UINT>(i), itemIcon);
    DestroyIcon(icon);
  }
  SetIconSize(itemIcon);
}

void CXTPTaskPanel::SetIconSize(CSize size) {
  // A size that isn't positive in both directions is ignored and the old one stays in force.
  if (size.cx > 0 && size.cy > 0) iconSize_ = size;
  Changed();
}

void CXTPTaskPanel::SetMargins(int left, int top, int right, int bottom) {
  // Negative margins become zero.
  margins_ = CRect(std::max(0, left), std::max(0, top), std::max(0, right), std::max(0, bottom));
  Changed();
}

UINT CXTPTaskPanel::GetItemClipboardFormat() {
  // Registering the same name again gives the same number system-wide, so one call for the life of
  // the program will do.
  static const UINT format = RegisterClipboardFormat(u"CXTPTaskPanelGroupItem");
  return format;
}

LRESULT CXTPTaskPanel::Notify(WPARAM code, LPARAM lParam) {
  // The parent is the fallback when no notify window is set or the one set has been destroyed.
  HWND target = m_hNotifyWnd && ::IsWindow(m_hNotifyWnd) ? m_hNotifyWnd : (m_hWnd ? ::GetParent(m_hWnd) : nullptr);
  if (!target) return 0;
  // Sent, not posted: the answer can veto an action, and lParam may point to a struct on the
  // caller's stack. It also means the handler runs inside the calling method and may change the
  // model before that method goes on.
  return ::SendMessage(target, XTPWM_TASKPANEL_NOTIFY, code, lParam);
}

// ---- layout -----------------------------------------------------------------------
HFONT CXTPTaskPanel::Font() const {
  HFONT own = m_hWnd ? reinterpret_cast<HFONT>(::SendMessage(m_hWnd, WM_GETFONT, 0, 0)) : nullptr;
  return own ? own : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

HFONT CXTPTaskPanel::BoldFont() {
  // Derived from the normal font on first use and kept until WM_SETFONT drops it. If it can't be
  // made, captions are drawn in the normal font.
  if (!boldFont_) {
    LOGFONT lf{};
    ::GetObject(Font(), sizeof lf, &lf);
    lf.lfWeight = FW_BOLD;
    boldFont_ = ::CreateFontIndirect(&lf);
  }
  return boldFont_ ? boldFont_ : Font();
}

int CXTPTaskPanel::ItemHeight() const {
  // The taller of icon and text plus 3 pixels above and below: a 16 pixel icon beside 13 pixel
  // text gives rows of 22.
  return std::max<int>(iconSize_.cy, m_hWnd ? TextHeight(m_hWnd, Font()) : 13) + 6;
}

int CXTPTaskPanel::CaptionHeight() const {
  // At least 22 pixels; with a 16 pixel icon and 13 pixel text it is 16 + 10 = 26.
  return std::max<int>(22, std::max<int>(iconSize_.cy, m_hWnd ? TextHeight(m_hWnd, Font()) : 13) + 10);
}

CRect CXTPTaskPanel::ClientOf(const CRect& content) const {
  CRect r = content;
  r.OffsetRect(0, -scroll_);
  return r;
}

// Leaves the layout to the next method that needs it, so adding a hundred rows in a loop costs one
// layout instead of a hundred.
void CXTPTaskPanel::Changed() {
  layoutDirty_ = true;
  if (m_hWnd) CWnd::Invalidate(FALSE);
}

void CXTPTaskPanel::EnsureLayout() {
  // While a layout is running, the inLayout_ test keeps calls made from inside it from starting
  // another.
  if (layoutDirty_ && m_hWnd && !inLayout_) Reposition();
}

// Stacks captions and rows from the top margin down, in content coordinates that don't depend on
// the scroll offset. With captions of 26 and rows of 22, an open group of two rows takes 26 + 4 +
// 44 + 4 = 78 pixels.
void CXTPTaskPanel::Layout() {
  CRect client;
  GetClientRect(&client);
  const int left = margins_.left;
  // In a window narrower than its margins the width becomes zero rather than negative.
  const int right = std::max(left, client.Width() - margins_.right);
  const int caption = CaptionHeight();
  const int row = ItemHeight();
  int y = margins_.top;
  for (size_t g = 0; g < groups_.size(); ++g) {
    CXTPTaskPanelGroup* group = groups_[g];
    if (g) y += groupSpacing_;
    group->rect_ = CRect(left, y, right, y + caption);
    y += caption;
    if (group->IsExpanded()) {
      const int top = y;
      y += kBodyPad;
      for (CXTPTaskPanelGroupItem* item : group->items_) {
        item->rect_ = CRect(left + kItemInset, y, std::max(left + kItemInset, right - kItemInset), y + row);
        y += row;
      }
      y += kBodyPad;
      group->body_ = CRect(left, top, right, y);
    } else {
      group->body_.SetRectEmpty();
      // Old rectangles must be emptied, as an empty one is how GetItemRect and EnsureVisible
      // recognise a row that isn't shown.
      for (CXTPTaskPanelGroupItem* item : group->items_) item->rect_.SetRectEmpty();
    }
  }
  contentHeight_ = y + margins_.bottom;
}

void CXTPTaskPanel::UpdateScrollBar() {
  CRect client;
  GetClientRect(&client);
  const int page = std::max(0, static_cast<int>(client.Height()));
  // Content may have shrunk or the window grown, so the offset is pulled back to the last one that
  // still fills the page.
  scroll_ = std::clamp(scroll_, 0, std::max(0, contentHeight_ - page));
  // The system lets the bar reach maximum - page + 1. With 300 pixels of content and a page of 200
  // that is 299 - 200 + 1 = 100, the same limit as the clamp above. When the content fits the
  // page, the bar is hidden.
  SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, contentHeight_ - 1),
                static_cast<UINT>(page), scroll_, 0};
  ::SetScrollInfo(m_hWnd, SB_VERT, &si, TRUE);
}

void CXTPTaskPanel::Reposition() {
  // Setting the scroll bar can resize the client area, which sends WM_SIZE and leads back here
  // through OnSize. The nested call just marks the layout dirty, and the outer one deals with the
  // new width.
  if (!m_hWnd || inLayout_) {
    layoutDirty_ = true;
    return;
  }
  inLayout_ = true;
  CRect before;
  GetClientRect(&before);
  Layout();
  UpdateScrollBar();
  CRect after;
  GetClientRect(&after);
  if (after.Width() != before.Width()) {  // the scroll bar came or went
    // Rows were laid out for the old width and have to be fitted to the new one. This is done once
    // and not repeated until stable, so the bar can't make the layout loop.
    Layout();
    UpdateScrollBar();
  }
  // Cleared at the very end, because a nested call may have set it in the meantime.
  layoutDirty_ = false;
  inLayout_ = false;
  CWnd::Invalidate(FALSE);
}

void CXTPTaskPanel::ScrollTo(int offset) {
  if (!m_hWnd) return;
  EnsureLayout();
  CRect client;
  GetClientRect(&client);
  // Callers may pass any offset, such as contentHeight_ to mean the end; it is limited here to
  // what the content allows.
  offset = std::clamp(offset, 0, std::max(0, contentHeight_ - static_cast<int>(client.Height())));
  if (offset == scroll_) return;
  scroll_ = offset;
  ::SetScrollPos(m_hWnd, SB_VERT, scroll_, TRUE);
  CWnd::Invalidate(FALSE);
}

// Scrolls no further than needed. In a window 200 high at offset 0, a row from 240 to 262 leads to
// offset 62, which puts it at the lower edge.
void CXTPTaskPanel::EnsureVisible(CXTPTaskPanelItem* item) {
  if (!item || item->GetTaskPanel() != this || !m_hWnd) return;
  EnsureLayout();
  const CRect r = item->rect_;
  if (r.IsRectEmpty()) return;
  CRect client;
  GetClientRect(&client);
  // At either end the margin comes into view as well.
  if (r.top < scroll_)
    ScrollTo(r.top <= margins_.top ? 0 : r.top);
  else if (r.bottom > scroll_ + client.Height())
    ScrollTo(r.bottom + margins_.bottom >= contentHeight_ ? contentHeight_ : r.bottom - client.Height());
}

// Takes a client point and returns the caption or row there, including disabled and text rows, so
// callers must check for themselves whether the item can be used. Gaps and margins give null.
CXTPTaskPanelItem* CXTPTaskPanel::HitTestItem(CPoint point) const {
  if (!m_hWnd) return nullptr;
  const_cast<CXTPTaskPanel*>(this)->EnsureLayout();
  CRect client;
  GetClientRect(&client);
  // A captured mouse reports points outside the window, which could otherwise hit content that is
  // scrolled out of sight.
  if (!client.PtInRect(point)) return nullptr;
  const CPoint p(point.x, point.y + scroll_);
  for (CXTPTaskPanelGroup* group : groups_) {
    if (group->rect_.PtInRect(p)) return group;
    if (!group->IsExpanded()) continue;
    for (CXTPTaskPanelGroupItem* item : group->items_)
      if (item->rect_.PtInRect(p)) return item;
  }
  return nullptr;
}

// The stops for the arrow keys, from top to bottom: every caption, then the enabled links of open
// groups.
std::vector<CXTPTaskPanelItem*> CXTPTaskPanel::FocusOrder() const {
  std::vector<CXTPTaskPanelItem*> order;
  for (CXTPTaskPanelGroup* group : groups_) {
    order.push_back(group);
    if (!group->IsExpanded()) continue;
    for (CXTPTaskPanelGroupItem* item : group->items_)
      if (item->GetType() == xtpTaskItemTypeLink && item->GetEnabled()) order.push_back(item);
  }
  return order;
}

void CXTPTaskPanel::SetFocusedItem(CXTPTaskPanelItem* item) {
  if (item && item->GetTaskPanel() != this) return;
  // No notification when the focus stays where it is, but the item is still scrolled into view.
  if (item == focused_) {
    EnsureVisible(item);
    return;
  }
  // Null is accepted and means no focus; the notification then carries 0.
  focused_ = item;
  EnsureVisible(item);
  CWnd::Invalidate(FALSE);
  Notify(XTP_TPN_FOCUSEDITEMCHANGED, reinterpret_cast<LPARAM>(item));
}

void CXTPTaskPanel::SetHot(CXTPTaskPanelItem* item) {
  if (item == hot_) return;
  hot_ = item;
  UpdateTip();
  CWnd::Invalidate(FALSE);
}

void CXTPTaskPanel::UpdateTip() {
  if (tip_ && tip_->m_hWnd) tip_->UpdateTipText(hot_ ? hot_->GetTooltip().GetString() : u"", this);
}

void CXTPTaskPanel::Select(CXTPTaskPanelGroupItem* item) {
  if (behaviour_ == xtpTaskPanelBehaviourExplorer) return;
  for (CXTPTaskPanelGroup* group : groups_)
    for (CXTPTaskPanelGroupItem* other : group->items_) other->selected_ = other == item;
  CWnd::Invalidate(FALSE);
}

void CXTPTaskPanel::Click(CXTPTaskPanelItem* item) {
  if (!item || !item->GetEnabled()) return;
  if (item->IsGroup()) {
    auto* group = static_cast<CXTPTaskPanelGroup*>(item);
    ExpandGroup(group, !group->IsExpanded());
    return;
  }
  if (item->GetType() != xtpTaskItemTypeLink) return;
  // The selection is set before the notification, so the handler already sees the clicked row as
  // selected.
  Select(static_cast<CXTPTaskPanelGroupItem*>(item));
  Notify(XTP_TPN_CLICK, reinterpret_cast<LPARAM>(item));
}

// ---- painting ---------------------------------------------------------------------
void CXTPTaskPanel::OnPaint() {
  // Done before BeginPaint: a layout invalidates the window, and BeginPaint then takes that area
  // into this paint instead of leaving it for another one.
  EnsureLayout();
  PAINTSTRUCT ps{};
  HDC dc = ::BeginPaint(m_hWnd, &ps);
  if (!dc) return;
  CRect client;
  GetClientRect(&client);
  platform::ui::FillSolidRect(dc, &client, colors_.back);
  const int oldMode = ::SetBkMode(dc, TRANSPARENT);
  HGDIOBJ oldFont = ::SelectObject(dc, Font());
  const CRect clip(ps.rcPaint);
  for (CXTPTaskPanelGroup* group : groups_) DrawGroup(dc, group, clip);
  if (dragging_ && hasDrop_) {
    // The marker is stored in content coordinates, so it travels with the rows when the panel
    // scrolls during a drag.
    const int y = drop_.markerY - scroll_;
    CRect marker(drop_.markerLeft, y - 1, drop_.markerRight, y + 1);
    platform::ui::FillSolidRect(dc, &marker, colors_.dropMarker);
  }
  ::SelectObject(dc, oldFont);
  ::SetBkMode(dc, oldMode);
  ::EndPaint(m_hWnd, &ps);
}

void CXTPTaskPanel::DrawGroup(HDC dc, CXTPTaskPanelGroup* group, const CRect& clip) {
  CRect caption = ClientOf(group->rect_);
  CRect whole = caption;
  if (group->IsExpanded()) whole.bottom = ClientOf(group->body_).bottom;
  CRect visible;
  // A group that lies wholly outside the area to repaint is skipped, rows included.
  if (!visible.IntersectRect(&whole, &clip)) return;

  platform::ui::FillSolidRect(dc, &caption, hot_ == group ? colors_.captionHotBack : colors_.captionBack);
  int textLeft = caption.left + 8;
  if (group->GetIconIndex() >= 0)
    if (CXTPImageManagerIcon* icon = images_->GetImage(static_cast<UINT>(group->GetIconIndex()), iconSize_.cx)) {
      // The text moves over for the icon only when the manager really has a picture for the index;
      // otherwise it starts 8 pixels in.
      icon->Draw(dc, CPoint(caption.left + kTextPad, caption.top + (caption.Height() - iconSize_.cy) / 2), iconSize_);
      textLeft = caption.left + kTextPad + iconSize_.cx + kTextPad;
    }
  CRect text(textLeft, caption.top, caption.right - kGlyphRoom, caption.bottom);
  // The normal font is put back after the title, since DrawItem draws and measures its text with
  // whatever font is selected.
  HGDIOBJ old = ::SelectObject(dc, BoldFont());
  ::SetTextColor(dc, group->GetEnabled() ? colors_.captionText : colors_.itemDisabledText);
  const CString title = group->GetCaption();
  ::DrawText(dc, title.GetString(), title.GetLength(), &text,
             DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
  ::SelectObject(dc, old);

  if (group->IsExpandable()) {  // a chevron: up when unfolded, down when folded
    HPEN pen = ::CreatePen(PS_SOLID, 2, colors_.captionText);
    HGDIOBJ oldPen = ::SelectObject(dc, pen);
    const int cx = caption.right - kGlyphRoom / 2, cy = caption.top + caption.Height() / 2;
    // The sign turns the chevron: with -2 the middle lies 2 pixels above the centre and the ends 2
    // below, which points up.
    const int d = group->IsExpanded() ? -2 : 2;
    Line(dc, cx - 4, cy - d, cx, cy + d);
    Line(dc, cx, cy + d, cx + 4, cy - d);
    ::SelectObject(dc, oldPen);
    ::DeleteObject(pen);
  }
  if (focused_ == group && ::GetFocus() == m_hWnd) {
    CRect focus = caption;
    focus.DeflateRect(2, 2);
    ::DrawFocusRect(dc, &focus);
  }
  if (!group->IsExpanded()) return;
  CRect body = ClientOf(group->body_);
  platform::ui::FillSolidRect(dc, &body, colors_.groupBack);
  for (CXTPTaskPanelGroupItem* item : group->items_) DrawItem(dc, item);
}

// Draws one row in the state that the panel's pointers and behaviour give it. Text rows and
// disabled ones never look hot or pressed.
void CXTPTaskPanel::DrawItem(HDC dc, CXTPTaskPanelGroupItem* item) {
  const CRect r = ClientOf(item->rect_);
  const bool link = item->GetType() == xtpTaskItemTypeLink;
  const bool enabled = item->GetEnabled() != FALSE;
  const bool hot = link && enabled && hot_ == item;
  // A held row looks pressed only while the mouse is over it, which shows that letting go
  // elsewhere won't click.
  const bool pressed = hot && pressed_ == item && !dragging_;
  const bool rows = behaviour_ != xtpTaskPanelBehaviourExplorer;
  if (rows && link) {
    // CLR_INVALID means no fill and no frame. Pressed outranks selected, and selected outranks
    // hot.
    COLORREF fill = CLR_INVALID;
    if (pressed)
      fill = colors_.pressedBack;
    else if (item->IsItemSelected())
      fill = colors_.selectedBack;
    else if (hot)
      fill = colors_.hotBack;
    if (fill != CLR_INVALID) {
      platform::ui::FillSolidRect(dc, &r, fill);
      HBRUSH frame = ::CreateSolidBrush(colors_.frame);
      ::FrameRect(dc, &r, frame);
      ::DeleteObject(frame);
    }
  }
  const CPoint at(r.left + kTextPad, r.top + (r.Height() - iconSize_.cy) / 2);
  bool hasIcon = false;
  // An icon set on the row itself goes before one found by index.
  if (item->GetIcon()) {
    ::DrawIconEx(dc, at.x, at.y, item->GetIcon(), iconSize_.cx, iconSize_.cy, 0, nullptr, DI_NORMAL);
    hasIcon = true;
  } else if (item->GetIconIndex() >= 0) {
    if (CXTPImageManagerIcon* icon = images_->GetImage(static_cast<UINT>(item->GetIconIndex()), iconSize_.cx)) {
      icon->Draw(dc, at, iconSize_);
      hasIcon = true;
    }
  }
  // A link without a picture still leaves the icon's room, so link captions line up; a text row
  // without one uses the full width.
  const int textLeft = hasIcon || link ? r.left + kTextPad + iconSize_.cx + kTextPad : r.left + kTextPad;
  CRect text(textLeft, r.top, r.right - kTextPad, r.bottom);
  ::SetTextColor(dc, enabled ? colors_.itemText : colors_.itemDisabledText);
  const CString caption = item->GetCaption();
  const int lineHeight = TextHeight(m_hWnd, Font());
  if (hasIcon && lineHeight > 0 && iconSize_.cy >= 2 * lineHeight) {
    // Beside a tall icon the caption wraps over the lines the icon's height
    // gives it, centred, rather than cut after a few letters.
    CRect need = text;
    ::DrawText(dc, caption.GetString(), caption.GetLength(), &need, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT);
    // Whole lines only, so none is cut through the middle. A 32 pixel icon gives a row of 38; with
    // 13 pixel lines that holds 38 / 13 = 2 lines, 26 pixels, starting 6 below the row's top.
    const int h = std::min<int>(need.Height(), text.Height() / lineHeight * lineHeight);
    CRect lines(text.left, text.top + (text.Height() - h) / 2, text.right, text.top + (text.Height() - h) / 2 + h);
    ::DrawText(dc, caption.GetString(), caption.GetLength(), &lines, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
  } else {
    ::DrawText(dc, caption.GetString(), caption.GetLength(), &text,
               DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
  }
  if (hot && !rows) {  // explorer: the caption is underlined under the mouse
    SIZE extent{0, 0};
    ::GetTextExtentPoint32(dc, caption.GetString(), caption.GetLength(), &extent);
    // The lower edge of the vertically centred line: in a row of 22 with text 13 high it is (22 +
    // 13) / 2 = 17, and the underline fills the pixel row just above it.
    const int y = text.top + (text.Height() + extent.cy) / 2;
    CRect underline(text.left, y - 1, std::min<int>(text.right, text.left + extent.cx), y);
    platform::ui::FillSolidRect(dc, &underline, colors_.itemText);
  }
  if (focused_ == item && ::GetFocus() == m_hWnd) {
    CRect focus = r;
    focus.DeflateRect(1, 1);
    ::DrawFocusRect(dc, &focus);
  }
}

// ---- input ------------------------------------------------------------------------
LRESULT CXTPTaskPanel::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_GETDLGCODE:
      // Inside a dialog this sends the arrow keys to the panel instead of letting them move the
      // focus between controls.
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_MOUSELEAVE:
      tracking_ = false;
      // During a press the hot item is left to OnMouseMove, which goes on getting moves through
      // the capture.
      if (!pressed_) SetHot(nullptr);
      return 0;
    case WM_SETFONT: {  // the bold caption font follows the window's font
      // The base class goes first so that the new font is in place when the bold one is next
      // derived from it.
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      if (boldFont_) ::DeleteObject(boldFont_);
      boldFont_ = nullptr;
      Changed();
      return result;
    }
    case WM_CANCELMODE:
      // The system withdraws the mouse, for instance for a message box, so the press ends without
      // a click.
      if (pressed_) {
        pressed_ = nullptr;
        dragging_ = hasDrop_ = false;
        if (::GetCapture() == m_hWnd) ::ReleaseCapture();
        CWnd::Invalidate(FALSE);
      }
      break;
    default:
      break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

void CXTPTaskPanel::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  Reposition();
}

void CXTPTaskPanel::OnLButtonDown(UINT, CPoint point) {
  if (::GetFocus() != m_hWnd) SetFocus();
  CXTPTaskPanelItem* item = HitTestItem(point);
  if (!item || !item->GetEnabled() || item->GetType() == xtpTaskItemTypeText) return;
  pressed_ = item;
  pressPoint_ = point;
  // A refusal by the owner holds for one press; a new press may ask again.
  dragging_ = hasDrop_ = dragRefused_ = false;
  SetCapture();
  // The item must be hot as well as pressed, or DrawItem would not show it as pressed.
  SetHot(item);
  SetFocusedItem(item);
  CWnd::Invalidate(FALSE);
}

void CXTPTaskPanel::OnLButtonUp(UINT, CPoint point) {
  CXTPTaskPanelItem* item = pressed_;
  if (!item) return;
  if (::GetCapture() == m_hWnd) ::ReleaseCapture();
  if (dragging_) return;  // the drag took the release
  // Cleared before Click, whose notifications may run arbitrary code that should not find a press
  // still going on.
  pressed_ = nullptr;
  CWnd::Invalidate(FALSE);
  // It counts as a click only if the button comes up over the item on which it went down.
  if (HitTestItem(point) == item) Click(item);
}

void CXTPTaskPanel::OnLButtonDblClk(UINT flags, CPoint point) {
  CXTPTaskPanelItem* item = HitTestItem(point);
  if (item && !item->IsGroup()) {
    // The first press and release have already sent a click, so a double click on a link gives one
    // click and one double click. The release after it finds nothing pressed and is ignored.
    if (item->GetType() == xtpTaskItemTypeLink && item->GetEnabled())
      Notify(XTP_TPN_DBLCLICK, reinterpret_cast<LPARAM>(item));
    return;
  }
  OnLButtonDown(flags, point);  // a caption takes the second click as a click
}

void CXTPTaskPanel::OnRButtonUp(UINT, CPoint point) {
  CXTPTaskPanelItem* item = HitTestItem(point);
  if (item && item->GetEnabled()) Notify(XTP_TPN_RCLICK, reinterpret_cast<LPARAM>(item));
}

void CXTPTaskPanel::OnMouseMove(UINT flags, CPoint point) {
  // The system sends one WM_MOUSELEAVE per request, so it is asked for anew after each leave.
  if (!tracking_) {
    TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE, m_hWnd, 0};
    tracking_ = ::TrackMouseEvent(&tme) != FALSE;
  }
  if (dragging_) return;
  if (!pressed_) {
    SetHot(HitTestItem(point));
    return;
  }
  if (!(flags & MK_LBUTTON)) {  // the release went elsewhere
    pressed_ = nullptr;
    dragging_ = hasDrop_ = false;
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    SetHot(HitTestItem(point));
    CWnd::Invalidate(FALSE);
    return;
  }
  // A press turns into a drag once the mouse is more than 4 pixels away in either direction: 4 is
  // still a click, 5 asks the owner. Captions can't be dragged.
  if (!dragging_ && !dragRefused_ && allowDrag_ && pressed_->GetType() == xtpTaskItemTypeLink &&
      (std::abs(point.x - pressPoint_.x) > kDragDistance || std::abs(point.y - pressPoint_.y) > kDragDistance)) {
    CXTPTaskPanelItem* item = pressed_;
    if (Notify(XTP_TPN_STARTDRAG, reinterpret_cast<LPARAM>(item)) == XTP_ACTION_CANCEL) {
      dragRefused_ = true;
    } else if (pressed_ == item) {
      RunDrag();
      return;
    }
  }
  SetHot(HitTestItem(point) == pressed_ ? pressed_ : nullptr);
}

BOOL CXTPTaskPanel::OnMouseWheel(UINT, short delta, CPoint) {
  // A notch of 120 scrolls three rows, 66 pixels with rows of 22, and smaller deltas scroll in
  // proportion. A positive delta goes up, hence the minus.
  ScrollTo(scroll_ - delta * 3 * ItemHeight() / 120);
  return TRUE;
}

void CXTPTaskPanel::OnVScroll(UINT code, UINT pos, CWnd*) {
  CRect client;
  GetClientRect(&client);
  switch (code) {
    case SB_LINEUP: ScrollTo(scroll_ - ItemHeight()); break;
    case SB_LINEDOWN: ScrollTo(scroll_ + ItemHeight()); break;
    case SB_PAGEUP: ScrollTo(scroll_ - client.Height()); break;
    case SB_PAGEDOWN: ScrollTo(scroll_ + client.Height()); break;
    case SB_TOP: ScrollTo(0); break;
    case SB_BOTTOM: ScrollTo(contentHeight_); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      // The position in the message has 16 bits, too few for very long content, so the full one is
      // fetched. The message's value is filled in beforehand and remains if the call fails.
      SCROLLINFO si{sizeof si, SIF_TRACKPOS, 0, 0, 0, 0, static_cast<int>(pos)};
      ::GetScrollInfo(m_hWnd, SB_VERT, &si);
      ScrollTo(si.nTrackPos);
      break;
    }
    default: break;
  }
}

void CXTPTaskPanel::OnKeyDown(UINT vk, UINT repeat, UINT flags) {
  EnsureLayout();
  const std::vector<CXTPTaskPanelItem*> order = FocusOrder();
  const auto at = std::find(order.begin(), order.end(), focused_);
  // -1 when nothing is focused or the focused item isn't a stop; Down then begins at the first
  // stop and Up at the last.
  const int index = at == order.end() ? -1 : static_cast<int>(at - order.begin());
  const int last = static_cast<int>(order.size()) - 1;
  switch (vk) {
    case VK_DOWN:
      if (last >= 0) SetFocusedItem(order[index < 0 ? 0 : std::min(index + 1, last)]);
      return;
    case VK_UP:
      if (last >= 0) SetFocusedItem(order[index < 0 ? last : std::max(index - 1, 0)]);
      return;
    case VK_HOME:
      if (last >= 0) SetFocusedItem(order.front());
      return;
    case VK_END:
      if (last >= 0) SetFocusedItem(order.back());
      return;
    case VK_LEFT:
      if (focused_ && focused_->IsGroup())
        ExpandGroup(static_cast<CXTPTaskPanelGroup*>(focused_), FALSE);
      else if (focused_)
        SetFocusedItem(static_cast<CXTPTaskPanelGroupItem*>(focused_)->GetItemGroup());
      return;
    case VK_RIGHT:
      if (focused_ && focused_->IsGroup()) ExpandGroup(static_cast<CXTPTaskPanelGroup*>(focused_), TRUE);
      return;
    case VK_RETURN:
    case VK_SPACE:
      Click(focused_);
      return;
    default:
      CWnd::OnKeyDown(vk, repeat, flags);
  }
}

void CXTPTaskPanel::OnSetFocus(CWnd* oldWnd) {
  CWnd::OnSetFocus(oldWnd);
  CWnd::Invalidate(FALSE);
}

void CXTPTaskPanel::OnKillFocus(CWnd* newWnd) {
  CWnd::OnKillFocus(newWnd);
  CWnd::Invalidate(FALSE);
}

void CXTPTaskPanel::OnDestroy() {
  // The target is deregistered before it is deleted, so that no drag can reach a deleted object.
  platform::ui::RevokeDropTarget(m_hWnd);
  delete target_;
  target_ = nullptr;
  if (tip_ && tip_->m_hWnd) tip_->DestroyWindow();
  // The groups outlive the window, but hover, press and focus belong to it and end here.
  hot_ = pressed_ = focused_ = nullptr;
  dragging_ = hasDrop_ = tracking_ = false;
  CWnd::OnDestroy();
}

// ---- dragging ---------------------------------------------------------------------
BOOL CXTPTaskPanel::FindDropPlace(CPoint point, DropPlace* place) const {
  if (!pressed_ || pressed_->IsGroup()) return FALSE;
  const auto* dragged = static_cast<const CXTPTaskPanelGroupItem*>(pressed_);
  const CPoint p(point.x, point.y + scroll_);
  DropPlace found;
  for (CXTPTaskPanelGroup* group : groups_) {
    const bool onCaption = group->rect_.PtInRect(p) != FALSE;
    const bool onBody = group->IsExpanded() && group->body_.PtInRect(p);
    if (!onCaption && !onBody) continue;
    found.group = group;
    found.markerLeft = group->rect_.left + kItemInset;
    found.markerRight = group->rect_.right - kItemInset;
    // The end of the group is the default: it holds for a drop on the caption, open or folded, and
    // below the middle of the last row.
    found.index = group->GetItemCount();
    found.markerY = group->IsExpanded() ? group->body_.bottom - kBodyPad : group->rect_.bottom;
    if (onBody) {
      for (int i = 0; i < group->GetItemCount(); ++i) {
        const CRect& r = group->items_[i]->rect_;
        // The upper half of a row means before it; the lower half falls through to the next row's
        // test and so means after it.
        if (p.y < (r.top + r.bottom) / 2) {
          found.index = i;
          found.markerY = r.top;
          break;
        }
      }
    }
    break;
  }
  if (!found.group) return FALSE;
  if (found.group == dragged->GetItemGroup()) {  // the place it is at already
    const int now = found.group->IndexOf(dragged);
    // The index counts gaps with the row still in the list. For the row at 2, gap 2 is just before
    // it and gap 3 just after it, and both leave it where it is.
    if (found.index == now || found.index == now + 1) return FALSE;
  }
  *place = found;
  return TRUE;
}

void CXTPTaskPanel::RunDrag() {
  // Drags the pressed link. pressed_ and dragging_ have to stay set while it runs, as the drop
  // target checks the data against them and DropAt takes the row from pressed_.
  CXTPTaskPanelItem* item = pressed_;
  dragging_ = true;
  hasDrop_ = false;
  SetHot(nullptr);
  if (::GetCapture() == m_hWnd) ::ReleaseCapture();  // the drag takes the mouse
  platform::ui::DragData data;
  const CString text = item->GetCaption();
  // The length includes the closing zero, which CF_UNICODETEXT requires. This form lets other
  // programs take the caption as text, while the panel's own format below is what its drop target
  // looks for.
  data.SetData(CF_UNICODETEXT, text.GetString(), (static_cast<size_t>(text.GetLength()) + 1) * sizeof(TCHAR));
  const ItemRef ref{this, item};
  data.SetData(GetItemClipboardFormat(), &ref, sizeof ref);
  // Held in a local because the panel object may be gone together with its window when the drag
  // returns, and the check must not read a member.
  const HWND self = m_hWnd;
  platform::ui::DoDragDrop(self, data, DROPEFFECT_COPY | DROPEFFECT_MOVE);
  if (!::IsWindow(self)) return;  // the window went while the drag ran
  pressed_ = nullptr;
  dragging_ = hasDrop_ = false;
  CWnd::Invalidate(FALSE);
}

void CXTPTaskPanel::ShowDropPlace(BOOL has, const DropPlace& place) {
  const bool now = has != FALSE;
  // DragOver comes again and again while the mouse hovers, so an unchanged place returns early and
  // causes no repaint.
  if (now == hasDrop_ && (!now || (place.group == drop_.group && place.index == drop_.index))) return;
  hasDrop_ = now;
  drop_ = place;
  CWnd::Invalidate(FALSE);
}

void CXTPTaskPanel::ScrollForDrag(CPoint point) {
  CRect client;
  GetClientRect(&client);
  // The zone at the top and bottom in which a drag scrolls by one row per call is half a row high,
  // 11 pixels for rows of 22, and at least 4.
  const int edge = std::max(4, static_cast<int>(ItemHeight()) / 2);
  if (point.y < client.top + edge)
    ScrollTo(scroll_ - ItemHeight());
  else if (point.y >= client.bottom - edge)
    ScrollTo(scroll_ + ItemHeight());
}

// Carries out the move inside the model. The row object itself is kept, so pointers to it held
// elsewhere stay valid.
BOOL CXTPTaskPanel::DropAt(CPoint point) {
  auto* item = static_cast<CXTPTaskPanelGroupItem*>(pressed_);
  DropPlace place;
  const bool move = item && !item->IsGroup() && FindDropPlace(point, &place);
  // The marker goes away whether or not the drop leads to a move.
  hasDrop_ = false;
  CWnd::Invalidate(FALSE);
  if (!move) return FALSE;
  CXTPTaskPanelGroup* from = item->GetItemGroup();
  const int old = from->IndexOf(item);
  from->items_.erase(from->items_.begin() + old);
  int index = place.index;
  // Taking the row out shifts later ones down by one. Moving A in A B C D to the gap before C has
  // index 2; after the removal it must be 1, which gives B A C D.
  if (place.group == from && old < index) --index;
  place.group->items_.insert(place.group->items_.begin() + std::clamp(index, 0, place.group->GetItemCount()), item);
  // The row's link to its group must follow the move, since removal, focus and later drags find
  // the group through it.
  item->group_ = place.group;
  // Inside a folded group the row can't be seen or reached by keys, so its caption takes the
  // focus.
  if (!place.group->IsExpanded() && focused_ == item) focused_ = place.group;
  Reposition();
  EnsureVisible(item);
  // Sent last, when order, group and layout already show the result.
  Notify(XTP_TPN_ITEMDROP, reinterpret_cast<LPARAM>(item));
  return TRUE;
}
