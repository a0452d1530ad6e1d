#pragma once
// The main window in the test process, set up the way the launcher sets it
// up: the records it shares with the plug-ins and its program folder.
#include <filesystem>
#include <string>
#include <vector>

#include "app_run_setting.h"
#include "login_info.h"
#include "main_wnd.h"
#include "platform/base/codepage.h"
#include "platform/ui/msgbox.h"
#include "run_settings.h"
#include "search_condition.h"

namespace launcher_test {

// A native path in the system's form: '\\' separators.
inline std::u16string SystemPath(const std::filesystem::path& native) {
  std::u16string w = platform::Utf8ToWide(native.string());
  for (char16_t& c : w)
    if (c == u'/') c = u'\\';
  return w;
}

// A native folder in the system's form: '\\' separators and a closing '\\'.
inline std::u16string SystemFolder(const std::string& native) { return SystemPath(native) + u"\\"; }

// The next file dialogs choose `paths` (in the system's form; none cancels)
// and add their requests to `requests`.
inline void ChooseFiles(std::vector<platform::ui::FileDialogRequest>* requests,
                        std::vector<std::filesystem::path> paths) {
  platform::ui::SetFileDialogTestHook(
      [requests, paths](const platform::ui::FileDialogRequest& r, std::vector<std::u16string>& chosen) {
        requests->push_back(r);
        for (const auto& p : paths) chosen.push_back(SystemPath(p));
        return !chosen.empty();
      });
}

// A new main window on cleared run settings, with the shared record naming
// it as every window of the record, and the user, settings and search
// condition the test owns.
inline CMainWnd* NewMainWnd(app_run_setting_s* settings, login_info_s* user, search_condition_s* search,
                            SharedWnds_s* shared) {
  GfxClearAppRunSettings(settings, 0);
  auto* wnd = new CMainWnd(nullptr, settings, user);
  shared->mainwnd = wnd;
  shared->cbwnd = shared->notiwnd = wnd;
  shared->user = user;
  shared->config_data = settings;
  shared->search = search;
  return wnd;
}

// The window's program folder (the stage), its shared record and the
// command-line plug-in path (none by default).
inline void PlaceMainWnd(CMainWnd* wnd, const std::string& stage, SharedWnds_s* shared, LPCTSTR cmdDll = u"") {
  wnd->SetProgramFolder(SystemFolder(stage));
  wnd->SetSharedRecord(shared);
  wnd->SetCmdLineDllPaths(cmdDll, u"");
}

}  // namespace launcher_test
