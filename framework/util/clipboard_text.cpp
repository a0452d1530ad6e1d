// Texts to and from the clipboard, over the window layer's clipboard blocks.
#include "str_clipboard.h"

#include <cstdio>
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

std::string StrMakeClipboardHtml(const std::string& fragment) {
  static const char kHeader[] = "Version:0.9\r\nStartHTML:%08u\r\nEndHTML:%08u\r\nStartFragment:%08u\r\nEndFragment:%08u\r\n";
  static const char kBefore[] = "<html><body>\r\n<!--StartFragment-->";
  static const char kAfter[] = "<!--EndFragment-->\r\n</body>\r\n</html>";
  const unsigned header = 97;
  const unsigned startFragment = header + static_cast<unsigned>(sizeof kBefore - 1);
  const unsigned endFragment = startFragment + 2 + static_cast<unsigned>(fragment.size()) + 2;
  const unsigned endHtml = endFragment + static_cast<unsigned>(sizeof kAfter - 1);
  char head[128];
  std::snprintf(head, sizeof head, kHeader, header, endHtml, startFragment, endFragment);
  std::string out(head);
  out += kBefore;
  out += "\r\n";
  out += fragment;
  out += "\r\n";
  out += kAfter;
  return out;
}

int StrCopyHTMLToClipboard(const TCHAR* html, HWND owner) {
  if (!html || !*html) return 0;
  try {
    const std::string utf8 = platform::WideToUtf8(std::u16string_view(html));
    if (utf8.empty()) return 0;
    const UINT format = HtmlFormatId();
    const std::string data = StrMakeClipboardHtml(utf8);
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
