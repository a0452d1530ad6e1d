/*
 * Runs a modal colour choice and keeps the result in color_, taking the answer from an installed
 * hook or else from Qt's colour dialog.
 */
#include "platform/ui/colordlg.h"

#include <QColorDialog>

#include "platform/ui/app.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/window.h"
#include "modal_owner.h"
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
  // Both paths write to chosen, and color_ takes it over only after success, so a cancelled dialog
  // keeps the earlier colour. A hook that accepts without writing leaves the initial colour.
  COLORREF chosen = color_;
  bool ok;
  if (g_colorHook) {
    ok = g_colorHook(req, chosen);
  } else {
    // The owner is disabled while the dialog runs, as for the other desktop dialogs.
    ok = RunDisablingOwner(owner_, [&] {
      QColorDialog dlg(QColor(GetRValue(color_), GetGValue(color_), GetBValue(color_)), OwnerWidget(owner_));
      if (dlg.exec() != QDialog::Accepted) return false;
      const QColor c = dlg.selectedColor();
      chosen = RGB(c.red(), c.green(), c.blue());
      return true;
    });
  }
  if (!ok) return IDCANCEL;
  color_ = chosen;
  return IDOK;
}
