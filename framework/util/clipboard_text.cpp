// Texts to the clipboard, over the window layer's clipboard.
#include "str_clipboard.h"

#include <string>

#include "platform/base/codepage.h"
#include "platform/base/tchar.h"
#include "platform/ui/shell.h"

namespace {

// Opens, empties, fills and closes: the clipboard is never left open, also
// when the copy runs out of memory.
template <class Fill>
int WithClipboard(HWND owner, Fill fill) {
  if (!OpenClipboard(owner)) return 0;
  EmptyClipboard();
  bool ok = false;
  try {
    ok = fill();
  } catch (...) {
    ok = false;
  }
  CloseClipboard();
  return ok ? 1 : 0;
}

}  // namespace

int StrCopyTextToClipboard(const TCHAR* text, HWND owner) {
  if (!text) return 0;
  return WithClipboard(owner, [&] { return platform::ui::SetClipboardText(std::u16string(text)); });
}

int StrCopyHTMLToClipboard(const TCHAR* html, HWND owner) {
  if (!html || !*html) return 0;
  return WithClipboard(owner, [&] {
    const std::string utf8 = platform::WideToUtf8(std::u16string_view(html));
    return platform::ui::SetClipboardHtml(utf8, std::u16string());
  });
}
