#pragma once
// The column-definition dialog as a window test meets it: a copy of the
// prepared settings database, a user of level 90, run settings, a profile in a
// temporary registry file, recorded message boxes, and the dialog constructed
// and created offscreen, shown, and torn down after the test.
//
//   class MyTest : public coldef_test::ColDefDlgTest {};
//   TEST_F(MyTest, X) {
//     CPlugInColDefDlg& dlg = Open();            // or Open<MyDerivedDlg>(), OpenWith([](auto& d) {...})
//     Choose(IDC_COLDEF_TABS, 3);                // select by item data and send CBN_SELCHANGE
//     Click(IDC_COLDEF_BTN_SAVE);                // BN_CLICKED through the dialog's command table
//     EXPECT_EQ(boxes_.Last(), u"...");
//   }
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <string>

#include "../authoring_db.h"
#include "app_run_setting.h"
#include "authoring_test_db.h"
#include "login_info.h"
#include "message_boxes.h"
#include "platform/sys/profile.h"
#include "platform/sys/registry.h"
#include "platform/ui/app.h"
#include "platform/ui/controls.h"
#include "platform/ui/menu.h"
#include "platform/ui/window.h"
#include "plugin_coldef_dlg.h"
#include "test_env.h"

namespace coldef_test {

class ColDefDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::EnsureApplication();
    temp_ = korvath::testing::MakeTempDir("coldef_dlg");
    platform::SetRegistryFileForTesting(temp_ + "/registry.db");
    db_path_ = authoring_test::CopyOfStagedDatabase("coldef_dlg");
    ASSERT_FALSE(db_path_.empty()) << "no staged settings database";
    wdb_path_ = authoring_test::Wide(db_path_);
    settings_.app_idx = 1;
    user_.com_idx = 1;
    user_.user_idx = 7;
    user_.level = 90;
    const char16_t id[] = u"dev.kim";
    for (size_t i = 0; i < sizeof id / sizeof id[0]; ++i) user_.login_id[i] = id[i];
  }
  void TearDown() override {
    Close();
    platform::ui::SetPopupMenuTestHook(nullptr);
    platform::SetRegistryFileForTesting("");
  }

  // Constructs the dialog (a derived class when given), hands in the inputs,
  // lets `before` set more (module, UI mode ...) and creates and shows it.
  template <class D = CPlugInColDefDlg, class Before>
  D& OpenWith(Before before, bool withUser = true) {
    Close();
    auto dlg = std::make_unique<D>(nullptr, &settings_, nullptr);
    dlg->SetConfigDbPath(wdb_path_.c_str());
    if (withUser) dlg->SetUserInfo(&user_);
    dlg->SetVexaDir(u"/tmp/coldef-work");
    dlg->m_curModule.app_idx = settings_.app_idx;
    before(*dlg);
    EXPECT_TRUE(dlg->Create(nullptr));
    if (dlg->m_hWnd) dlg->ShowWindow(SW_SHOW);
    D& ref = *dlg;
    dlg_ = std::move(dlg);
    return ref;
  }
  template <class D = CPlugInColDefDlg>
  D& Open(bool withUser = true) {
    return OpenWith<D>([](D&) {}, withUser);
  }
  void Close() {
    if (dlg_ && dlg_->m_hWnd) dlg_->DestroyWindow();
    dlg_.reset();
  }

  HWND Item(UINT id) const { return dlg_ ? ::GetDlgItem(dlg_->m_hWnd, static_cast<int>(id)) : nullptr; }
  // A command as a control sends it (BN_CLICKED for buttons and menu items).
  void Click(UINT id, UINT code = BN_CLICKED) {
    ::SendMessage(dlg_->m_hWnd, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(Item(id)));
  }
  // Selects the combo item with that data and sends the selection change.
  void Choose(UINT id, int data) {
    HWND h = Item(id);
    const int n = static_cast<int>(::SendMessage(h, CB_GETCOUNT, 0, 0));
    int found = -1;
    for (int i = 0; i < n && found < 0; ++i)
      if (static_cast<int>(::SendMessage(h, CB_GETITEMDATA, i, 0)) == data) found = i;
    ASSERT_GE(found, 0) << id << " has no item " << data;
    ::SendMessage(h, CB_SETCURSEL, found, 0);
    Click(id, CBN_SELCHANGE);
  }
  // The data of the selected item of a combo, -1 without a selection.
  int Selected(UINT id) const {
    HWND h = Item(id);
    const LRESULT sel = ::SendMessage(h, CB_GETCURSEL, 0, 0);
    return sel < 0 ? -1 : static_cast<int>(::SendMessage(h, CB_GETITEMDATA, sel, 0));
  }
  std::u16string ItemText(UINT id) const { return platform::ui::GetWindowTextString(Item(id)); }
  void SetItemText(UINT id, const char16_t* text) { ::SetWindowText(Item(id), text); }

  // Runs SQL on the test database opened as the tools open it (every
  // authoring column present); with a module index, the module's row is then
  // mirrored to where the readers of the module definitions look.
  bool ExecDb(const std::string& sql, int mirrorMenuIdx = 0) {
    sqlite3* db = kv_authoring::OpenAuthoringDb(wdb_path_.c_str());
    if (!db) return false;
    char* error = nullptr;
    bool ok = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) == SQLITE_OK;
    if (!ok) ADD_FAILURE() << (error ? error : "?") << " in " << sql;
    sqlite3_free(error);
    if (ok && mirrorMenuIdx > 0) ok = kv_authoring::MirrorMenuInfoToLegacyView(db, mirrorMenuIdx) == 1;
    kv_authoring::CloseAuthoringDb(db);
    return ok;
  }

  static int ProfileInt(const char16_t* key, int missing = -12345) {
    return static_cast<int>(platform::AppProfile().GetProfileInt(COLDEF_PROFILE_SECTION, key, missing));
  }
  static std::u16string ProfileText(const char16_t* key) {
    return platform::AppProfile().GetProfileString(COLDEF_PROFILE_SECTION, key, u"<missing>");
  }

  std::string temp_, db_path_;
  std::u16string wdb_path_;
  app_run_setting_s settings_{};
  login_info_s user_{};
  korvath::testing::MessageBoxes boxes_;
  std::unique_ptr<CPlugInColDefDlg> dlg_;
};

}  // namespace coldef_test
