#pragma once
// The editor dialog of a test: made offscreen over a fresh temporary folder with its own registry file,
// cleared run settings and the folder (with a trailing '/') as its program folder.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app_run_setting.h"
#include "my_report_ctrl.h"
#include "platform/sys/registry.h"
#include "platform/ui/app.h"
#include "png9_editor_dlg.h"
#include "test_env.h"
#include "ximage_view.h"

namespace korvath::testing {

// `Base` is the GoogleTest base of the fixture (::testing::Test or a TestWithParam); `Dlg` the
// editor dialog class (a test's own subclass where it replaces a step).
template <class Base = ::testing::Test, class Dlg = CPng9EditorDlg>
class EditorDialogTest : public Base {
 protected:
  // Makes the dialog over a new folder named after `name`, with its canvas and report.
  // A fatal failure when it cannot be made: call through ASSERT_NO_FATAL_FAILURE.
  void MakeEditorDialog(const char* name) {
    platform::ui::EnsureApplication();
    dir_ = MakeTempDir(name);
    platform::SetRegistryFileForTesting(dir_ + "/registry.db");
    std::memset(&settings_, 0, sizeof settings_);
    dlg_ = new Dlg(nullptr, nullptr, &settings_, nullptr);
    const std::string exe = dir_ + "/";
    const std::u16string exe16(exe.begin(), exe.end());
    dlg_->SetExeDir(exe16.c_str());
    ASSERT_TRUE(dlg_->Create(nullptr));
    view_ = dlg_->GetImageView();
    report_ = dlg_->GetDesignReport();
    ASSERT_NE(view_, nullptr);
    ASSERT_NE(report_, nullptr);
  }
  void TearDown() override {
    delete dlg_;
    dlg_ = nullptr;
    platform::SetRegistryFileForTesting("");
  }

  std::string dir_;
  app_run_setting_s settings_;
  Dlg* dlg_ = nullptr;
  CxImageView* view_ = nullptr;
  CMyReportCtrl* report_ = nullptr;
};

}  // namespace korvath::testing
