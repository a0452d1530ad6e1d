#pragma once
// The launcher's side of a Murvane view test: the host's main window, its run
// settings and shared record, Murvane loaded from the stage and its modules
// created under that window, plus the small window helpers the view tests share.
// Header only; the fixtures keep their own members and call these on them.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "app_run_setting.h"
#include "base_views.h"
#include "login_info.h"
#include "platform/base/codepage.h"
#include "platform/ui/app.h"
#include "platform/ui/window.h"
#include "plugin_loader.h"
#include "run_settings.h"
#include "search_condition.h"
#include "str_webapi.h"
#include "test_env.h"
#include "test_helpers.h"

namespace murvane_test {

#ifdef KV_MURVANE_PLUGIN
// The staged plug-in, as the launcher names it.
inline const std::u16string& MurvanePath() {
  static const std::u16string path = platform::Utf8ToWide(KV_MURVANE_PLUGIN);
  return path;
}

// Makes the host's 820 x 720 main window, clears the run settings and points the
// shared record at the window, the user, the settings and the search condition.
inline void OpenHost(CWnd& main, app_run_setting_s& settings, login_info_s& user, search_condition_s& search,
                     SharedWnds_s& shared) {
  platform::ui::EnsureApplication();
  ASSERT_TRUE(main.CreateEx(0, AfxRegisterWndClass(0), u"main", WS_POPUP, 0, 0, 820, 720, nullptr, nullptr));
  GfxClearAppRunSettings(&settings, 0);
  shared.mainwnd = &main;
  shared.user = &user;
  shared.config_data = &settings;
  shared.search = &search;
}

// A fresh program folder named after `name`, with its Settings folder.
inline std::string MakeProgramFolder(const char* name) {
  const std::string dir = korvath::testing::MakeTempDir(name);
  std::filesystem::create_directories(dir + "/Settings");
  return dir;
}

// Unloads every plug-in (nothing happens when none is loaded), destroys the main
// window and clears the settings and the views' configuration pointer.
inline void CloseHost(CPluginLoader& loader, CWnd& main, app_run_setting_s& settings) {
  loader.UnloadAllDLLs();
  main.DestroyWindow();
  GfxClearAppRunSettings(&settings, 0);
  GfxSetEmbededViewsCfgDataPtr(nullptr);
}

// Murvane loaded from the stage; nullptr when it fails.
inline HINSTANCE LoadMurvane(CPluginLoader& loader) {
  int code = -1;
  return loader.LoadDLL(MurvanePath().c_str(), &code, nullptr);
}

// Creates the modules `modulesOn` names ("lotto", "label", ...) under `main`, in
// the area under its title bar; gives the loader's count of modules made.
inline int CreateModules(CPluginLoader& loader, HINSTANCE h, CWnd* main, SharedWnds_s* shared,
                         const char* modulesOn) {
  return loader.CreateAllSubModules(h, MurvanePath().c_str(), tagMenuPos{1, 1, 1, 0, 0}, main, shared, 0, modulesOn,
                                    u"", nullptr, u'\t', 0, RECT{0, 36, 820, 720}, 0, 0, 0, 0, -1);
}

// A malloc'd UTF-16 copy of a UTF-8 text, for the run settings' texts.
inline TCHAR* Dup(const std::string& s) { return korvath::testing::HeapText(platform::Utf8ToWide(s)); }

// The run settings pointed at a web-API server (`baseUrl` + "/api", PHP scripts).
inline void UseWebApi(app_run_setting_s& settings, const std::string& baseUrl) {
  settings.web_api_url = Dup(baseUrl + "/api");
  settings.server_script_type = SCRIPT_TYPE_PHP;
}

// The host's records as a fixture keeps them, under the names the view tests use;
// `Base` is the fixture's own base (::testing::Test, the web-API fixture, ...).
template <class Base = ::testing::Test>
class HostFixture : public Base {
 protected:
  void OpenHost() { murvane_test::OpenHost(main_, settings_, user_, search_, shared_); }
  void CloseHost() { murvane_test::CloseHost(loader_, main_, settings_); }

  CWnd main_;
  CPluginLoader loader_;
  HINSTANCE h_ = nullptr;
  app_run_setting_s settings_{};
  login_info_s user_{};
  search_condition_s search_{};
  SharedWnds_s shared_{};
};

// Loads Murvane and creates its generator view alone ("lotto"); the view's window
// or nullptr. `h` gets the library's handle (also on failure after loading).
inline CWnd* OpenGeneratorView(CPluginLoader& loader, HINSTANCE& h, CWnd* main, SharedWnds_s* shared) {
  h = LoadMurvane(loader);
  if (!h) return nullptr;
  if (CreateModules(loader, h, main, shared, "lotto") != 1) return nullptr;
  return loader.GetNthWndPtr(h, 0);
}
#endif

// Dispatches up to 50 waiting window messages.
inline void Pump() {
  MSG msg;
  for (int i = 0; i < 50 && ::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
    ::TranslateMessage(&msg);
    ::DispatchMessage(&msg);
  }
}

// Line `i` of a list box; "<none>" past its end.
inline std::u16string ListText(HWND list, int i) {
  const LRESULT len = ::SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
  if (len < 0) return u"<none>";
  std::u16string text(static_cast<std::size_t>(len) + 1, u'\0');
  ::SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(len));
  return text;
}

// Item `i` of a combo box.
inline std::u16string ComboText(HWND combo, int i) {
  std::u16string s(static_cast<std::size_t>(::SendMessage(combo, CB_GETLBTEXTLEN, i, 0)) + 1, u'\0');
  s.resize(static_cast<std::size_t>(::SendMessage(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(s.data()))));
  return s;
}

// The page count pdfinfo gives for a PDF file; -1 when it gives none.
inline int PdfPages(const std::string& path) {
  const std::string info = korvath::testing::Shell("pdfinfo '" + path + "'");
  const size_t at = info.find("Pages:");
  return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

// The text without its CRs.
inline std::u16string WithoutCr(std::u16string s) {
  s.erase(std::remove(s.begin(), s.end(), u'\r'), s.end());
  return s;
}

#ifdef KV_FAKE_TQL_MODULE
// The fake generator module copied into `dir`/PlugIn, where the view looks for modules at start.
inline void StageFakeModule(const std::string& dir) {
  std::filesystem::create_directories(dir + "/PlugIn");
  ::chmod((dir + "/PlugIn").c_str(), 0755);
  const std::string module = dir + "/PlugIn/TQL_Fake.so";
  std::filesystem::copy_file(KV_FAKE_TQL_MODULE, module, std::filesystem::copy_options::overwrite_existing);
  ::chmod(module.c_str(), 0755);
}
#endif

}  // namespace murvane_test
