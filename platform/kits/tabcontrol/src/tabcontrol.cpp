/*
 * Keeps a list of tabs with one selected index and turns it into a painted header, tool tips and
 * one visible page. Changes to the tabs or icons end in Reposition, which measures the tabs,
 * stores their rectangles, renews the tool tips and calls ShowPages; painting and hit testing only
 * read those rectangles. Mouse and keyboard go through Select with notification, calls from code
 * through SetCurSel without it. The selected index is -1 exactly while there are no tabs, and
 * otherwise a valid position. Before the window exists only the data is kept, and Create does the
 * first layout.
 */
#include "platform/kits/tabcontrol/tabcontrol.h"

#include <algorithm>

#include "platform/kits/commandbars/toolbar.h"
#include "platform/sys/resources.h"
#include "platform/ui/controls.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/gdi.h"
#include "platform/ui/imagelist.h"
#include "platform/ui/loadimage.h"
#include "platform/ui/messages.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace {

constexpr int kPad = 6;
// The header is at least this high; taller icons raise it to their height plus 8, so 16 gives 24
// and 32 gives 40.
constexpr int kHeaderMin = 24;
constexpr COLORREF kBack = RGB(240, 240, 240);
constexpr COLORREF kTab = RGB(225, 225, 225);
constexpr COLORREF kSelected = RGB(255, 255, 255);
constexpr COLORREF kFrame = RGB(140, 140, 140);
constexpr COLORREF kText = RGB(0, 0, 0);

}  // namespace

// ---- items --------------------------------------------------------------------------
void CXTPTabManagerItem::SetCaption(LPCTSTR caption) {
  caption_ = caption ? caption : u"";
  // A caption decides the width of its tab and so the place of all tabs to its right, which is why
  // the whole row is laid out again.
  owner_->Reposition();
}

void CXTPTabManagerItem::SetTooltip(LPCTSTR tooltip) {
  tooltip_ = tooltip ? tooltip : u"";
  // The tip text is handed over when the tools are registered, so a new text needs a new
  // registration.
  owner_->Reposition();
}

void CXTPTabManagerItem::SetImageIndex(int index) {
  image_ = index;
  owner_->Reposition();
}

// Searches the owner's list instead of storing a position, so inserting or deleting other tabs
// cannot make the result stale.
int CXTPTabManagerItem::GetIndex() const {
  const auto& items = owner_->items_;
  auto it = std::find(items.begin(), items.end(), this);
  return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

BOOL CXTPTabManagerItem::IsSelected() const { return GetIndex() == owner_->cur_; }

void CXTPTabManagerItem::Select() { owner_->SetCurSel(GetIndex()); }

// ---- the control ----------------------------------------------------------------------
CXTPTabControl::CXTPTabControl() = default;

CXTPTabControl::~CXTPTabControl() {
  // The window goes first, while the items and the tip object still exist, because OnDestroy uses
  // the tip. At this point the overrides of this class still receive the messages.
  if (m_hWnd) DestroyWindow();
  for (CXTPTabManagerItem* item : items_) delete item;
  delete tip_;
}

BOOL CXTPTabControl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  if (!parent || !parent->m_hWnd) return FALSE;
  // A child window cannot also be a popup, so that style bit is removed from what the caller
  // passes.
  if (!CWnd::Create(AfxRegisterWndClass(0), u"", (style & ~WS_POPUP) | WS_CHILD, rect, parent, id)) return FALSE;
  // A control made again after its window went (a dialog run twice) keeps
  // one tip window object.
  delete tip_;
  tip_ = new CToolTipCtrl;
  if (!tip_->Create(this)) {
    delete tip_;
    // The control works without tool tips; each use of the pointer checks it for null.
    tip_ = nullptr;
  }
  // Tabs added before the window existed get their rectangles here, since Reposition does nothing
  // without a window.
  Reposition();
  return TRUE;
}

LRESULT CXTPTabControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (forward_ && m_hWnd && (message == WM_NOTIFY || message == WM_COMMAND)) {
    // A WM_COMMAND from a menu or accelerator has no window in lParam; it is handled here and not
    // forwarded, as are messages naming the control itself.
    const HWND from = message == WM_NOTIFY ? (lParam ? reinterpret_cast<const NMHDR*>(lParam)->hwndFrom : nullptr)
                                           : reinterpret_cast<HWND>(lParam);
    if (from && from != m_hWnd)
      if (HWND parent = ::GetParent(m_hWnd)) return ::SendMessage(parent, message, wParam, lParam);
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

void CXTPTabControl::OnDestroy() {
  // Only the tip's window ends here. The object stays until the next Create or the destructor
  // deletes it.
  if (tip_ && tip_->m_hWnd) tip_->DestroyWindow();
  CWnd::OnDestroy();
}

HFONT CXTPTabControl::Font() const { return static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)); }

CXTPTabManagerItem* CXTPTabControl::InsertItem(int index, LPCTSTR caption, HWND page, int image) {
  if (index < 0 || index > GetItemCount()) index = GetItemCount();
  auto* item = new CXTPTabManagerItem(this, caption, page, image);
  items_.insert(items_.begin() + index, item);
  if (page && m_hWnd && ::GetParent(page) != m_hWnd) ::SetParent(page, m_hWnd);
  // Keeps the same tab selected when its position moves: with tab 1 selected, inserting at 0 or 1
  // makes the index 2, while inserting at 2 leaves it at 1.
  if (cur_ < 0) cur_ = 0;
  else if (index <= cur_) ++cur_;
  Reposition();
  return item;
}

BOOL CXTPTabControl::DeleteItem(int index) {
  if (index < 0 || index >= GetItemCount()) return FALSE;
  // Pointers to this item that callers got from InsertItem or GetItem are invalid from here on.
  delete items_[index];
  items_.erase(items_.begin() + index);
  // With three tabs and the last selected, deleting tab 0 or tab 2 makes the index 1. Deleting a
  // selected tab that is not the last keeps the index, so the tab after it becomes selected. The
  // parent is not notified.
  if (items_.empty()) cur_ = -1;
  else if (index < cur_ || cur_ >= GetItemCount()) cur_ = std::max(0, cur_ - 1);
  Reposition();
  return TRUE;
}

void CXTPTabControl::DeleteAllItems() {
  for (CXTPTabManagerItem* item : items_) delete item;
  items_.clear();
  cur_ = -1;
  Reposition();
}

CXTPTabManagerItem* CXTPTabControl::GetItem(int index) const {
  return index >= 0 && index < GetItemCount() ? items_[index] : nullptr;
}

int CXTPTabControl::SetCurSel(int index) {
  if (index < 0 || index >= GetItemCount()) return -1;
  Select(index, false);
  return index;
}

void CXTPTabControl::Select(int index, bool notify) {
  // Reselecting the current tab does nothing, so a click on it or an arrow key at the end of the
  // row sends no notification.
  if (index == cur_) return;
  cur_ = index;
  ShowPages();
  if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, FALSE);
  if (notify && m_hWnd)
    if (HWND parent = ::GetParent(m_hWnd)) {
      // The index and the pages are already updated, so a parent that asks for the selection while
      // handling this gets the new one. SendMessage returns only after the handling, which lets
      // the header live on the stack.
      NMHDR hdr{m_hWnd, static_cast<UINT_PTR>(::GetDlgCtrlID(m_hWnd)), TCN_SELCHANGE};
      ::SendMessage(parent, WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&hdr));
    }
}

int CXTPTabControl::HitTest(CPoint point) const {
  // PtInRect leaves out the right and bottom edges, so a point on the border between two adjoining
  // tabs belongs to the right one only.
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i]->rect_.PtInRect(point)) return static_cast<int>(i);
  return -1;
}

int CXTPTabControl::SetIcons(HBITMAP strip, CSize size, COLORREF mask) {
  CImageList list;
  // A failure returns before the icon size changes, so the present layout stays valid.
  if (size.cx < 1 || XTPImageListAddStrip(list, strip, size.cx, mask) == 0) return 0;
  for (int i = 0; i < list.GetImageCount(); ++i) {
    HICON icon = list.ExtractIcon(i);
    images_.SetIcon(icon, static_cast<UINT>(i), size);
    ::DestroyIcon(icon);
  }
  // The size takes part in the tab widths, the header height and the page area, hence the new
  // layout after it.
  iconSize_ = size;
  Reposition();
  return list.GetImageCount();
}

int CXTPTabControl::SetIcons(UINT bitmapResource, CSize size, COLORREF mask) {
  HBITMAP strip = ::LoadBitmap(AfxFindResourceHandle(MAKEINTRESOURCE(bitmapResource), RT_BITMAP),
                               MAKEINTRESOURCE(bitmapResource));
  if (!strip) return 0;
  const int n = SetIcons(strip, size, mask);
  ::DeleteObject(strip);
  return n;
}

void CXTPTabControl::EnableToolTips(BOOL enable) {
  // The setting is kept even without a window; the layout made by Create then registers the tools.
  tooltips_ = enable;
  if (tip_ && tip_->m_hWnd) tip_->Activate(enable);
  Reposition();
}

CRect CXTPTabControl::GetPageRect() const {
  CRect client;
  if (m_hWnd) GetClientRect(&client);
  const int header = std::max(kHeaderMin, static_cast<int>(iconSize_.cy) + 8);
  // The header height must be computed as in Reposition. With 16 pixel icons the page starts at 24
  // + 2 = 26, and a margin of 2 pixels is left on the other sides.
  return CRect(client.left + 2, client.top + header + 2, client.right - 2, client.bottom - 2);
}

void CXTPTabControl::Reposition() {
  if (!m_hWnd) return;
  const int header = std::max(kHeaderMin, static_cast<int>(iconSize_.cy) + 8);
  HDC dc = ::GetDC(m_hWnd);
  // Text is measured with the font that OnPaint draws with; another one here would make captions
  // overrun their tabs or leave gaps.
  HGDIOBJ old = dc ? ::SelectObject(dc, Font()) : nullptr;
  int x = 2;
  for (CXTPTabManagerItem* item : items_) {
    SIZE text{};
    if (dc && !item->caption_.IsEmpty())
      ::GetTextExtentPoint32(dc, item->caption_.GetString(), item->caption_.GetLength(), &text);
    // An index without an image takes no room, so the tab is as wide as one with a caption only.
    const bool icon = item->image_ >= 0 && images_.Lookup(static_cast<UINT>(item->image_));
    // For example, a 16 pixel icon and a 40 pixel caption give 6 + 22 + 40 + 6 = 74, so the first
    // tab spans 2 to 76 and the next starts at 76.
    const int w = kPad + (icon ? iconSize_.cx + kPad : 0) + text.cx + kPad;
    item->rect_ = CRect(x, 2, x + w, header);
    x += w;
  }
  if (dc) {
    ::SelectObject(dc, old);
    ::ReleaseDC(m_hWnd, dc);
  }
  if (tip_ && tip_->m_hWnd) {
    // The old tools go by the count of the last registration, not by the present number of tabs,
    // so a deleted tab leaves no tool behind.
    for (int id = 1; id <= tools_; ++id) tip_->DelTool(this, id);
    tools_ = 0;
    if (tooltips_)
      for (size_t i = 0; i < items_.size(); ++i) {
        const CString text = items_[i]->tooltip_.IsEmpty() ? items_[i]->caption_ : items_[i]->tooltip_;
        tip_->AddTool(this, text.GetString(), &items_[i]->rect_, i + 1);
        tools_ = static_cast<int>(i) + 1;
      }
  }
  ShowPages();
  ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CXTPTabControl::ShowPages() {
  if (!m_hWnd) return;
  const CRect page = GetPageRect();
  for (size_t i = 0; i < items_.size(); ++i) {
    HWND w = items_[i]->page_;
    // The item holds just a handle, and the page window may have been destroyed since it was
    // added.
    if (!w || !::IsWindow(w)) continue;
    if (static_cast<int>(i) == cur_) {
      ::MoveWindow(w, page.left, page.top, page.Width(), page.Height(), TRUE);
      ::ShowWindow(w, SW_SHOWNA);
    } else {
      ::ShowWindow(w, SW_HIDE);
    }
  }
}

void CXTPTabControl::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  // Tab rectangles do not depend on the size of the control, so only the page has to follow.
  ShowPages();
}

void CXTPTabControl::OnLButtonDown(UINT, CPoint point) {
  ::SetFocus(m_hWnd);
  // The focus was taken even for a click beside the tabs, so the arrow keys work afterwards.
  const int hit = HitTest(point);
  if (hit >= 0) Select(hit, true);
}

void CXTPTabControl::OnKeyDown(UINT vk, UINT repeat, UINT flags) {
  if (items_.empty() || (vk != VK_LEFT && vk != VK_RIGHT)) return CWnd::OnKeyDown(vk, repeat, flags);
  // The ends hold and do not wrap: with three tabs, Right on tab 2 gives min(2, 3) = 2.
  const int next = vk == VK_LEFT ? std::max(0, cur_ - 1) : std::min(GetItemCount() - 1, cur_ + 1);
  Select(next, true);
}

void CXTPTabControl::OnPaint() {
  PAINTSTRUCT ps{};
  HDC dc = ::BeginPaint(m_hWnd, &ps);
  if (!dc) return;
  CRect client;
  GetClientRect(&client);
  platform::ui::FillSolidRect(dc, &client, kBack);
  HBRUSH frame = ::CreateSolidBrush(kFrame);
  CRect page = GetPageRect();
  // The frame lies one pixel outside the page area, where the page window does not cover it.
  page.InflateRect(1, 1);
  ::FrameRect(dc, &page, frame);
  const int oldMode = ::SetBkMode(dc, TRANSPARENT);
  HGDIOBJ oldFont = ::SelectObject(dc, Font());
  ::SetTextColor(dc, kText);
  for (size_t i = 0; i < items_.size(); ++i) {
    const CXTPTabManagerItem* item = items_[i];
    CRect r = item->rect_;
    // Tabs that are not selected are drawn 2 pixels lower on a copy of the rectangle; the area
    // that takes clicks keeps its full height.
    if (static_cast<int>(i) != cur_) r.top += 2;
    platform::ui::FillSolidRect(dc, &r, static_cast<int>(i) == cur_ ? kSelected : kTab);
    ::FrameRect(dc, &r, frame);
    int left = r.left + kPad;
    if (item->image_ >= 0)
      if (CXTPImageManagerIcon* icon = images_.GetImage(static_cast<UINT>(item->image_), iconSize_.cx)) {
        // Centres the icon in the drawn height: a selected tab from 2 to 24 puts a 16 pixel icon
        // at 2 + (22 - 16) / 2 = 5.
        icon->Draw(dc, CPoint(left, r.top + (r.Height() - iconSize_.cy) / 2), iconSize_);
        left += iconSize_.cx + kPad;
      }
    CRect text(left, r.top, r.right, r.bottom);
    ::DrawText(dc, item->caption_.GetString(), item->caption_.GetLength(), &text,
               DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  }
  ::DeleteObject(frame);
  ::SelectObject(dc, oldFont);
  ::SetBkMode(dc, oldMode);
  ::EndPaint(m_hWnd, &ps);
}
