#pragma once
// The owner of a desktop dialog run as a Qt modal dialog: its top-level
// widget, and the owner kept disabled while the dialog runs.
#include "platform/ui/window.h"
#include "wnd_impl.h"

namespace platform::ui::detail {

// The top-level widget of the owner window (null for none or a window of
// another process).
inline QWidget* OwnerWidget(HWND owner) {
  Wnd* w = Lookup(owner);
  if (!w || w->remote) return nullptr;
  return TopOf(w)->widget;
}

// Runs a Qt modal dialog as the desktop's modal boxes run: the owner is
// disabled meanwhile and queued messages keep flowing.
template <class F>
auto RunDisablingOwner(HWND owner, F run) {
  HWND top = owner ? GetAncestor(owner, GA_ROOT) : nullptr;
  const bool disable = top && IsWindowEnabled(top);
  if (disable) EnableWindow(top, FALSE);
  WakeQueue();
  auto r = run();
  if (disable && IsWindow(top)) EnableWindow(top, TRUE);
  return r;
}

}  // namespace platform::ui::detail
