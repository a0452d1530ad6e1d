// Texts to the clipboard, over the window layer's clipboard.
#include <string>

#include "platform/base/codepage.h"
#include "platform/base/tchar.h"
#include "platform/ui/shell.h"
#include "str_clipboard.h"

namespace {

// Opens, empties, fills and closes: the clipboard is never left open.
template <class Fill>
int WithClipboard(HWND owner, Fill fill) {
  if (!OpenClipboard(owner)) return 0;
  EmptyClipboard();
  const bool ok = fill();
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
