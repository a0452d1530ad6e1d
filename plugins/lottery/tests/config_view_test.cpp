// The generator view's side of the settings dialog, with Murvane loaded from
// the stage under an offscreen host: the dialog made hidden at start-up,
// shown by command 3001 with the kind's layout from the program folder's
// workbook, and its print options written as "Lotto_PrintOptions" on close.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app_run_setting.h"
#include "base_views.h"
#include "login_info.h"
#include "platform/base/codepage.h"
#include "platform/fs/path.h"
#include "platform/kits/workbook.h"
#include "platform/sys/profile.h"
#include "platform/ui/controls.h"
#include "platform/ui/window.h"
#include "platform/ui/wnd.h"
#include "plugin_loader.h"
#include "run_settings.h"
#include "search_condition.h"
#include "slip_layout.h"
#include "murvane_test_host.h"
#include "test_env.h"
#include "tool_records.h"

namespace {

using murvane_test::Pump;

class ConfigView : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::EnsureApplication();
    platform::AppProfile().WriteProfileString(u"Setting", nullptr, nullptr);
    dir = murvane_test::MakeProgramFolder("config_view");
    std::filesystem::create_directories(dir + "/template/lotto");
    platform::SetProgramFolderForTesting(dir);
    ASSERT_NO_FATAL_FAILURE(murvane_test::OpenHost(host, settings, user, search, shared));
  }
  void TearDown() override {
    murvane_test::CloseHost(loader, host, settings);
    platform::SetProgramFolderForTesting("");
  }
  // The shipped workbook's form, one KR sheet with area A at (10, 20).
  void MakeWorkbook() {
    murvane::LottoSlipLayout l;
    l.dSheetScale = 1;
    l.dBoxWidth = 3;
    l.dBoxHeight = 7;
    l.nAreaCount = 1;
    l.areas[0].pos = {10, 20};
    auto book = platform::workbook::Book::Create(platform::workbook::BookKind::Xml);
    ASSERT_TRUE(murvane::WriteSlipLayoutSheet(*book->addSheet(murvane::SlipSheetName(u"1.KR-로또(6/45)")), l, true));
    ASSERT_TRUE(book->saveUtf8(dir + "/template/lotto/lotto_ui_guide.xlsx"));
  }
  HWND Open() {
    CWnd* v = murvane_test::OpenGeneratorView(loader, h, &host, &shared);
    view = v ? v->GetSafeHwnd() : nullptr;
    Pump();
    return view;
  }

  std::string dir;
  CWnd host;
  CPluginLoader loader;
  HINSTANCE h = nullptr;
  HWND view = nullptr;
  app_run_setting_s settings{};
  login_info_s user{};
  search_condition_s search{};
  SharedWnds_s shared{};
};

TEST_F(ConfigView, CommandShowsTheDialogWithTheKindsLayoutAndCloseStoresTheOptions) {
  MakeWorkbook();
  ASSERT_NE(Open(), nullptr);
  HWND dlg = ::FindWindow(nullptr, u"환경 설정");
  ASSERT_NE(dlg, nullptr);
  EXPECT_FALSE(::IsWindowVisible(dlg));  // made hidden at start-up

  ::SendMessage(view, WM_COMMAND, MAKEWPARAM(3001, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(view, 3001)));
  Pump();
  EXPECT_TRUE(::IsWindowVisible(dlg));
  HWND kinds = ::GetDlgItem(dlg, 4016);
  EXPECT_EQ(::SendMessage(kinds, CB_GETITEMDATA, ::SendMessage(kinds, CB_GETCURSEL, 0, 0), 0), 1);
  auto* list = dynamic_cast<CXTPReportControl*>(CWnd::FromHandle(::GetDlgItem(dlg, 2014)));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->GetRecords()->GetCount(), 7);
  auto* area = dynamic_cast<CXYRectRecord*>(list->GetRecords()->GetAt(2));
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(area->GetPosX(), 10);
  EXPECT_EQ(platform::ui::GetWindowTextString(::GetDlgItem(dlg, 3004)), u"7");  // the workbook's box height

  loader.UnloadAllDLLs();  // the view saves its settings
  h = nullptr;
  LPBYTE data = nullptr;
  UINT bytes = 0;
  ASSERT_TRUE(platform::AppProfile().GetProfileBinary(u"Setting", u"Lotto_PrintOptions", &data, &bytes));
  murvane::LottoPrintOptions stored;
  EXPECT_TRUE(murvane::ApplyPrintOptionsBytes(stored, data, bytes));
  std::free(data);
  EXPECT_EQ(bytes, 80u);
  EXPECT_EQ(stored.dBoxHeight, 7);
  EXPECT_EQ(stored.dNum1X, 45.02);
}

}  // namespace
