// Texts to and from the clipboard, over the window layer's clipboard blocks.
#include "str_clipboard.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/base/codepage.h"
#include "platform/base/tchar.h"
#include "platform/sys/globalmem.h"
#include "platform/ui/shell.h"

namespace {

size_t Len(const TCHAR* s) {
  size_t n = 0;
  while (s[n]) ++n;
  return n;
}

// Opens, empties, puts one block and closes: the clipboard is never left
// open, also when the block cannot be made.
int PutBlock(HWND owner, UINT format, const void* data, size_t bytes, size_t room) {
  if (!OpenClipboard(owner)) return 0;
  EmptyClipboard();
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, room);
  if (!block) {
    CloseClipboard();
    return 0;
  }
  if (void* p = GlobalLock(block)) {
    std::memcpy(p, data, bytes);
    GlobalUnlock(block);
  }
  const bool ok = SetClipboardData(format, block) != nullptr;
  if (!ok) GlobalFree(block);
  CloseClipboard();
  return ok ? 1 : 0;
}

UINT HtmlFormatId() {
  static const UINT id = RegisterClipboardFormat(u"HTML Format");
  return id;
}

}  // namespace

int StrCopyTextToClipboard(const TCHAR* text, HWND owner) {
  if (!text) return 0;
  try {
    const size_t n = Len(text);
    return PutBlock(owner, CF_UNICODETEXT, text, (n + 1) * sizeof(TCHAR), (n + 1) * sizeof(TCHAR));
  } catch (...) {
    return 0;
  }
}

int StrCopyHTMLToClipboard(const TCHAR* html, HWND owner) {
  if (!html || !*html) return 0;
  try {
    const std::string utf8 = platform::WideToUtf8(std::u16string_view(html));
    if (utf8.empty()) return 0;
    const UINT format = HtmlFormatId();
    const std::string data = platform::ui::MakeCfHtml(utf8);
    return PutBlock(owner, format, data.c_str(), data.size() + 1, data.size() + 4);
  } catch (...) {
    return 0;
  }
}

int StrGetTextFromClipboard2(TCHAR** out, HWND owner, BOOL emptyAfter) {
  if (out) *out = nullptr;
  if (!OpenClipboard(owner)) return 0;
  TCHAR* copy = nullptr;
  int length = 0;
  if (HANDLE block = GetClipboardData(CF_UNICODETEXT)) {
    HGLOBAL g = static_cast<HGLOBAL>(block);
    if (const auto* text = static_cast<const TCHAR*>(GlobalLock(g))) {
      const size_t max = GlobalSize(g) / sizeof(TCHAR);
      size_t n = 0;
      while (n < max && text[n]) ++n;
      if (n > 0) {
        copy = static_cast<TCHAR*>(std::malloc((n + 1) * sizeof(TCHAR)));
        if (copy) {
          std::memcpy(copy, text, n * sizeof(TCHAR));
          copy[n] = 0;
          length = static_cast<int>(n);
        }
      }
      GlobalUnlock(g);
    }
    if (emptyAfter) EmptyClipboard();
  }
  CloseClipboard();
  if (out)
    *out = copy;
  else
    std::free(copy);
  return length;
}

CString StrGetTextFromClipboard(HWND owner, BOOL emptyAfter) {
  try {
    TCHAR* text = nullptr;
    const int n = StrGetTextFromClipboard2(&text, owner, emptyAfter);
    CString result(text ? text : u"", n);
    std::free(text);
    return result;
  } catch (...) {
    return CString();
  }
}
