// Fuzz target: the update dialog's reading of a release reply and the target
// folders it names. The first line of the input is an install folder, resolved
// against a fixed program folder and search record (a folder it gives must lie
// under its root); the rest is the reply, read into the dialog's list.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "download_dlg.h"
#include "platform/base/codepage.h"
#include "platform/ui/app.h"
#include "search_condition.h"

namespace {

CDownloadDlg* Dialog() {
  static CDownloadDlg* dlg = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    platform::ui::EnsureApplication();
    auto* d = new CDownloadDlg(nullptr, nullptr, u"/opt/kv/", nullptr, nullptr);
    d->Create(IDD_DOWNLOAD_DLG, nullptr);
    return d;
  }();
  return dlg;
}

}  // namespace

// fontconfig keeps what Qt's font set-up allocates until the process ends.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}

// The window (and with it Qt's fonts, which keep allocations for the process)
// is made before the first input, so it never counts against one.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Dialog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t line = input.find('\n');
  const std::u16string dir = platform::Utf8ToWide(line == std::string::npos ? input : input.substr(0, line));
  search_condition_s search{};
  std::memcpy(search.text1, u"/srv/docs", 20);
  TCHAR out[MAX_PATH] = {};
  if (GfxResolveDownloadFolder(dir.c_str(), u"/opt/kv/", &search, out, MAX_PATH)) {
    const std::u16string folder = out;
    bool inside = false;
    for (const char16_t* root : {u"/opt/kv/", u"/opt/kv\\", u"/srv/docs/", u"/srv/docs\\"})
      inside = inside || folder.rfind(root, 0) == 0;
    if (!inside) __builtin_trap();
  }
  if (line == std::string::npos) return 0;
  CDownloadDlg* dlg = Dialog();
  if (!dlg->m_hWnd) return 0;
  dlg->List().ResetContent(FALSE);
  const std::u16string reply = platform::Utf8ToWide(input.substr(line + 1));
  dlg->ParseAppReleaseXMLData(reply.c_str(), 2);
  return 0;
}
