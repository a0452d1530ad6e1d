// Frewmont as the launcher uses it: loaded from the stage by the plug-in
// loader, its modules created under a real window, looked at as a user would.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app_run_setting.h"
#include "login_info.h"
#include "platform/base/codepage.h"
#include "platform/base/tchar.h"
#include "platform/sys/runtime_class.h"
#include "platform/ui/app.h"
#include "platform/ui/window.h"
#include "platform/ui/wnd.h"
#include "plugin_loader.h"
#include "run_settings.h"
#include "search_condition.h"

namespace {

const std::u16string kFrewmont = platform::Utf8ToWide(KV_FREWMONT_PLUGIN);

class FrewmontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::EnsureApplication();
    ASSERT_TRUE(main_.CreateEx(0, AfxRegisterWndClass(0), u"main", WS_POPUP, 0, 0, 820, 720, nullptr, nullptr));
    GfxClearAppRunSettings(&settings_, 0);
    settings_.web_api_url = tcsdup(u"http://127.0.0.1:9/api");
    settings_.server_script_type = 3;
    settings_.site_idx = 4;
    settings_.app_pkg_name = tcsdup(u"vexa.app");
    tcscpy(search_.text1, u"C:\\docs");
    shared_.mainwnd = &main_;
    shared_.user = &user_;
    shared_.config_data = &settings_;
    shared_.search = &search_;
  }
  void TearDown() override {
    loader_.UnloadAllDLLs();
    main_.DestroyWindow();
    GfxClearAppRunSettings(&settings_, 0);
  }
  int LoadAndBind(const char* modulesOn) {
    int code = -1;
    HINSTANCE h = loader_.LoadDLL(kFrewmont.c_str(), &code, nullptr);
    EXPECT_NE(h, nullptr);
    if (!h) return 0;
    h_ = h;
    return loader_.CreateAllSubModules(h, kFrewmont.c_str(), tagMenuPos{1, 1, 1, 0, 0}, &main_, &shared_, 0,
                                       modulesOn, u"", nullptr, u'\t', 0, RECT{0, 36, 820, 720}, 0, 0, 0, 0, -1);
  }

  CWnd main_;
  CPluginLoader loader_;
  HINSTANCE h_ = nullptr;
  app_run_setting_s settings_{};
  login_info_s user_{};
  search_condition_s search_{};
  SharedWnds_s shared_{};
};

TEST_F(FrewmontTest, TwoModulesWithTheSampleTitlesAndCodes) {
  ASSERT_EQ(LoadAndBind(""), 2);
  TCHAR titles[1024] = {}, codes[1024] = {}, sep = u'\n';
  int pos = 0;
  EXPECT_EQ(loader_.GetSubWindowCount(h_, u"vexa.second.dialog", &pos, titles, codes, &sep, nullptr, nullptr), 2);
  EXPECT_EQ(std::u16string(titles), u"DIALOG SAMPLE\tSECOND DIALOG");
  EXPECT_EQ(std::u16string(codes), u"vexa.dialog.sample\tvexa.second.dialog");
  EXPECT_EQ(sep, u'\t');
  EXPECT_EQ(pos, 1);
  CRuntimeClass* first = loader_.GetPlugInRuntimeClass(h_, 0, nullptr);
  CRuntimeClass* second = loader_.GetPlugInRuntimeClass(h_, 1, nullptr);
  ASSERT_TRUE(first && second);
  EXPECT_STREQ(first->m_lpszClassName, "CFrewmontDlg");
  EXPECT_STREQ(second->m_lpszClassName, "CVexaSecondDialog");
}

TEST_F(FrewmontTest, LabelKeyCreatesOnlyTheLabelView) {
  ASSERT_EQ(LoadAndBind("label"), 1);
  EXPECT_EQ(loader_.GetNthWndPtr(h_, 0), nullptr);
  EXPECT_NE(loader_.GetNthWndPtr(h_, 1), nullptr);
}

TEST_F(FrewmontTest, SampleViewTakesTheHostRecordsAndShowsItsForm) {
  ASSERT_EQ(LoadAndBind(nullptr), 2);
  CWnd* sample = loader_.GetNthWndPtr(h_, 0);
  ASSERT_NE(sample, nullptr);
  EXPECT_FALSE(sample->IsWindowVisible());  // created hidden
  // The form's controls come from template 3007 of the plug-in.
  EXPECT_EQ(platform::ui::GetWindowTextString(::GetDlgItem(sample->GetSafeHwnd(), 3030)), u"DIALOG SAMPLE");
  EXPECT_NE(::GetDlgItem(sample->GetSafeHwnd(), 3037), nullptr);
  EXPECT_EQ(platform::ui::GetWindowTextString(::GetDlgItem(sample->GetSafeHwnd(), 3044)),
            u"http://127.0.0.1:9/api/ads/view.php?rsp=html&macid=0&macid2=0&co=4&agc=0&gdp=0&deployer=0&app=vexa.app");
  CWnd* label = loader_.GetNthWndPtr(h_, 1);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(platform::ui::GetWindowTextString(::GetDlgItem(label->GetSafeHwnd(), 3101)), u"LABEL PRINT");

  EXPECT_EQ(::GetWindowLongPtr(label->GetSafeHwnd(), GWL_STYLE) & WS_VISIBLE, 0);
  main_.ShowWindow(SW_SHOW);
  EXPECT_EQ(::GetWindowLongPtr(label->GetSafeHwnd(), GWL_STYLE) & WS_VISIBLE, 0);
  sample->ShowWindow(SW_SHOW);
  EXPECT_TRUE(sample->IsWindowVisible());
  EXPECT_FALSE(label->IsWindowVisible());
  const std::string png = std::string(KV_SCREENSHOT_DIR) + "/frewmont_sample.png";
  EXPECT_TRUE(platform::ui::SaveWindowPng(main_.GetSafeHwnd(), png));
}

TEST_F(FrewmontTest, UnloadDestroysTheModules) {
  ASSERT_EQ(LoadAndBind(nullptr), 2);
  HWND sample = loader_.GetNthWndPtr(h_, 0)->GetSafeHwnd();
  ASSERT_TRUE(::IsWindow(sample));
  EXPECT_EQ(loader_.UnloadDLL(h_), 1);
  EXPECT_FALSE(::IsWindow(sample));
  EXPECT_EQ(loader_.GetDLLCount(), 0);
}

}  // namespace
