// Korvath: the launcher program.
#include <curl/curl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "korvath_app.h"
#include "launcher_log.h"
#include "platform/base/codepage.h"
#include "platform/kits/web/browser.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/window.h"

#if defined(__SANITIZE_ADDRESS__)
// Fontconfig keeps its cache for the life of the process (the Qt application
// lives to the end): not a leak of this program.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}
#endif

namespace {

// Without a display nobody can answer a message box, and a box would hold the
// process for ever: its caption and text go to standard error and it takes
// its first answer.
bool Headless() {
  const char* qpa = std::getenv("QT_QPA_PLATFORM");
  if (qpa && std::strncmp(qpa, "offscreen", 9) == 0) return true;
  return !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !(qpa && qpa[0]);
}

int FirstAnswer(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_YESNO:
    case MB_YESNOCANCEL: return IDYES;
    case MB_RETRYCANCEL: return IDRETRY;
    case MB_ABORTRETRYIGNORE: return IDABORT;
    default: return IDOK;
  }
}

}  // namespace

int main(int argc, char** argv) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  platform::ui::EnsureApplication();
  if (Headless())
    platform::ui::SetMessageBoxTestHook([](const platform::ui::MessageBoxRequest& box) {
      KvLog("message box \"%s\": %s", platform::WideToUtf8(box.caption).c_str(),
            platform::WideToUtf8(box.text).c_str());
      return FirstAnswer(box.type);
    });
  int rc = 0;
  {
    CBXAppRegisterApp app;
    std::vector<std::u16string> args;
    for (int i = 1; i < argc; ++i) args.push_back(platform::Utf8ToWide(argv[i]));
    app.SetArguments(std::move(args));
    rc = app.InitInstance() ? app.Run() : app.ExitInstance();
  }
  // The sign-up page's engine, when the login dialog started it, stops before the process ends.
  platform::web::ShutDownWebEngine();
  curl_global_cleanup();
  return rc;
}
