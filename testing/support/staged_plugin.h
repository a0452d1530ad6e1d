#pragma once
// A plug-in as the launcher loads it: from the stage through the plug-in
// loader, under a real main window with the shared record (run settings,
// login record, search condition) filled. The fixture of the plug-ins'
// module tests; the test program links Brennic.
#include <gtest/gtest.h>

#include <string>

#include "app_run_setting.h"
#include "login_info.h"
#include "platform/base/codepage.h"
#include "platform/ui/app.h"
#include "platform/ui/window.h"
#include "plugin_loader.h"
#include "run_settings.h"
#include "search_condition.h"
#include "vexa_exports.h"

namespace korvath::testing {

class StagedPluginTest : public ::testing::Test {
 protected:
  explicit StagedPluginTest(const char* stagedPath) : path_(platform::Utf8ToWide(stagedPath)) {}

  void SetUp() override {
    platform::ui::EnsureApplication();
    ASSERT_TRUE(main_.CreateEx(0, AfxRegisterWndClass(0), u"main", WS_POPUP, 0, 0, 820, 720, nullptr, nullptr));
    GfxClearAppRunSettings(&settings_, 0);
    shared_.mainwnd = &main_;
    shared_.user = &user_;
    shared_.config_data = &settings_;
    shared_.search = &search_;
    int code = -1;
    ASSERT_NE(h_ = loader_.LoadDLL(path_.c_str(), &code, nullptr), nullptr) << code;
  }
  void TearDown() override {
    loader_.UnloadAllDLLs();
    main_.DestroyWindow();
    GfxClearAppRunSettings(&settings_, 0);
  }
  // Every module of the plug-in loaded as `h` by `loader`, under the modules-on text.
  int CreateAll(CPluginLoader& loader, HINSTANCE h, const char* modulesOn) {
    return loader.CreateAllSubModules(h, path_.c_str(), tagMenuPos{1, 1, 1, 0, 0}, &main_, &shared_, 0, modulesOn,
                                      u"", nullptr, u'\t', 0, RECT{0, 36, 820, 720}, 0, 0, 0, 0, -1);
  }

  const std::u16string path_;
  CWnd main_;
  CPluginLoader loader_;
  HINSTANCE h_ = nullptr;
  app_run_setting_s settings_{};
  login_info_s user_{};
  search_condition_s search_{};
  SharedWnds_s shared_{};
};

}  // namespace korvath::testing
