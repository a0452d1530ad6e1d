/*
 * Keeps child windows in place relative to a parent whose size changes. Add stores a child's
 * starting rectangle, the parent's client size at that moment and two anchor points; Apply and
 * Place hand these to Placed, which computes the rectangle for a new client size. Sizes are
 * compared with the stored start, so rounding errors do not build up over many resizes.
 */
#include "platform/ui/anchor_layout.h"

#include <cmath>

#include "platform/ui/wnd.h"

namespace platform::ui {

bool AnchorLayout::Add(HWND parent, HWND child, AnchorPoint topLeft, AnchorPoint bottomRight) {
  if (!parent || !child || !::IsWindow(child) || ::GetParent(child) != parent) return false;
  Item item{child, {}, {}, topLeft, bottomRight};
  ::GetWindowRect(child, &item.start);
  POINT corners[2] = {{item.start.left, item.start.top}, {item.start.right, item.start.bottom}};
  ::ScreenToClient(parent, &corners[0]);
  ::ScreenToClient(parent, &corners[1]);
  item.start = {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
  RECT client{};
  ::GetClientRect(parent, &client);
  item.client = {client.right - client.left, client.bottom - client.top};
  // A child added again replaces its old entry, so its current position becomes the new start.
  for (Item& old : m_items)
    if (old.hwnd == child) {
      old = item;
      return true;
    }
  m_items.push_back(item);
  return true;
}

RECT AnchorLayout::Placed(const Item& item, int cx, int cy) {
  const double dx = cx - item.client.cx;
  // An anchor is the share of the growth an edge follows: start.left 150, client width 200 to 250
  // and topLeft.x 0.5 give 150 + 25 = 175.
  const double dy = cy - item.client.cy;
  RECT r{item.start.left + static_cast<LONG>(std::lround(dx * item.topLeft.x)),
         item.start.top + static_cast<LONG>(std::lround(dy * item.topLeft.y)),
         item.start.right + static_cast<LONG>(std::lround(dx * item.bottomRight.x)),
         item.start.bottom + static_cast<LONG>(std::lround(dy * item.bottomRight.y))};
  if (r.right < r.left) r.right = r.left;
  if (r.bottom < r.top) r.bottom = r.top;
  return r;
}

RECT AnchorLayout::Place(HWND child, int cx, int cy) const {
  for (const Item& item : m_items)
    if (item.hwnd == child) return Placed(item, cx, cy);
  RECT none{};
  return none;
}

void AnchorLayout::Apply(int cx, int cy) const {
  for (const Item& item : m_items) {
    if (!::IsWindow(item.hwnd)) continue;
    const RECT r = Placed(item, cx, cy);
    ::MoveWindow(item.hwnd, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
  }
}

}  // namespace platform::ui
