#pragma once
// Anchors of a resizable window's children. Each child keeps its distance to
// the parent's edges in the proportions of two anchor points: its top-left
// corner moves by the parent's size change times `topLeft`, its bottom-right
// corner by it times `bottomRight` ((0,0) stays at the top left, (1,1) follows
// the bottom right, (0,1)-(1,1) keeps the bottom distance and grows in width).
#include <vector>

#include "platform/base/api.h"
#include "platform/base/types.h"

namespace platform::ui {

struct AnchorPoint {
  double x = 0;
  double y = 0;
};

class PLATFORM_API AnchorLayout {
 public:
  // Takes `child` with its present rectangle in the parent's client
  // coordinates and the parent's present client size as the start; a child
  // added again is replaced. False when the child is not a child of `parent`.
  bool Add(HWND parent, HWND child, AnchorPoint topLeft, AnchorPoint bottomRight);
  // Moves every child that still exists for a client size of cx by cy.
  void Apply(int cx, int cy) const;
  // The rectangle `child` gets for a client size (its start when not anchored).
  RECT Place(HWND child, int cx, int cy) const;
  void Clear() { m_items.clear(); }
  size_t Count() const { return m_items.size(); }

 private:
  struct Item {
    HWND hwnd;
    RECT start;
    SIZE client;
    AnchorPoint topLeft, bottomRight;
  };
  static RECT Placed(const Item& item, int cx, int cy);
  std::vector<Item> m_items;
};

}  // namespace platform::ui
