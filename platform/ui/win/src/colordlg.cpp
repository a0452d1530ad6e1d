#include "platform/ui/colordlg.h"

#include <QColorDialog>

#include "platform/ui/app.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/window.h"
#include "wnd_impl.h"

using namespace platform::ui;
using namespace platform::ui::detail;

namespace {
ColorDialogHook g_colorHook;
}  // namespace

void platform::ui::SetColorDialogTestHook(ColorDialogHook hook) { g_colorHook = std::move(hook); }

CColorDialog::CColorDialog(COLORREF initial, DWORD flags, CWnd* parent)
    : color_(initial), flags_(flags), owner_(parent ? parent->GetSafeHwnd() : nullptr) {}

INT_PTR CColorDialog::DoModal() {
  EnsureApplication();
  const ColorDialogRequest req{owner_, color_, flags_};
  COLORREF chosen = color_;
  bool ok;
  if (g_colorHook) {
    ok = g_colorHook(req, chosen);
  } else {
    // The owner is disabled while the dialog runs, as for the other desktop dialogs.
    Wnd* w = Lookup(owner_);
    QWidget* parent = (w && !w->remote) ? TopOf(w)->widget : nullptr;
    HWND top = owner_ ? GetAncestor(owner_, GA_ROOT) : nullptr;
    const bool disable = top && IsWindowEnabled(top);
    if (disable) EnableWindow(top, FALSE);
    WakeQueue();
    QColorDialog dlg(QColor(GetRValue(color_), GetGValue(color_), GetBValue(color_)), parent);
    ok = dlg.exec() == QDialog::Accepted;
    if (ok) {
      const QColor c = dlg.selectedColor();
      chosen = RGB(c.red(), c.green(), c.blue());
    }
    if (disable && IsWindow(top)) EnableWindow(top, TRUE);
  }
  if (!ok) return IDCANCEL;
  color_ = chosen;
  return IDOK;
}
