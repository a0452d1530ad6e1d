// The folder picker of the existence and folder functions.
#include "file_checks.h"

#include <cstring>
#include <string>

#include "platform/ui/msgbox.h"

int GfxSelectFolder(HWND owner, const TCHAR* title, const TCHAR* initial, TCHAR* out) {
  if (!out) return 0;
  std::u16string folder;
  if (!platform::ui::BrowseForFolder(owner, title ? title : u"", initial ? initial : u"", folder)) return 2;
  // The path buffer holds MAX_PATH + 1 units: a longer choice is cut there.
  if (folder.size() > MAX_PATH) folder.resize(MAX_PATH);
  std::memcpy(out, folder.c_str(), (folder.size() + 1) * sizeof(TCHAR));
  return 1;
}
