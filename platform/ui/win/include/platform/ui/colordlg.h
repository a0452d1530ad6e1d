#pragma once
// The colour chooser (CColorDialog over the desktop's colour dialog). Like the
// message boxes it has a test hook that answers it without showing anything.
#include <functional>

#include "platform/base/api.h"
#include "platform/base/types.h"
#include "platform/ui/wnd.h"

// CHOOSECOLOR flags.
#define CC_RGBINIT 0x00000001
#define CC_FULLOPEN 0x00000002
#define CC_PREVENTFULLOPEN 0x00000004
#define CC_ANYCOLOR 0x00000100

namespace platform::ui {

struct ColorDialogRequest {
  HWND owner;
  COLORREF initial;
  DWORD flags;  // CC_*
};
// Fills `chosen` and returns true, or returns false for Cancel.
using ColorDialogHook = std::function<bool(const ColorDialogRequest&, COLORREF& chosen)>;
PLATFORM_API void SetColorDialogTestHook(ColorDialogHook hook);

}  // namespace platform::ui

class PLATFORM_API CColorDialog {
 public:
  explicit CColorDialog(COLORREF initial = 0, DWORD flags = 0, CWnd* parent = nullptr);
  virtual ~CColorDialog() = default;
  virtual INT_PTR DoModal();  // IDOK or IDCANCEL
  COLORREF GetColor() const { return color_; }

 private:
  COLORREF color_;
  DWORD flags_;
  HWND owner_;
};
