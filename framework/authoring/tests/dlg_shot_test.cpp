// The open column-definition dialog as a user sees it: a grab saved for a look
// (under /work/notes/shots/47/ when that folder can be made, else the test's
// temporary folder), and the painted splitter bar and placed panels checked.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>

#include "coldef_dlg_fixture.h"
#include "event_spin.h"
#include "platform/ui/gdi.h"
#include "window_shot.h"

namespace {

class DlgShotTest : public coldef_test::ColDefDlgTest {};

TEST_F(DlgShotTest, OpenDialogShowsPanelsBarAndRightColumn) {
  ASSERT_TRUE(
      ExecDb("INSERT INTO APP_MENU_INFO (menu_idx, app_idx, menu_code, menu_title, is_valid, child_cnt, child_col_cnt, "
             "child_titles_eng, col_types, child_cols, res_version) VALUES (900, 1, 'shop.orders', '주문', 1, 2, 6, "
             "'Orders;No;Date;Customer;Amount;State;Memo', 'int;date;text;money;combo;text', '60;90;160;90;70;200', "
             "16777217)",
             900));
  CPlugInColDefDlg& dlg = OpenWith([](CPlugInColDefDlg& d) { d.m_curModule.menu_idx = 900; });
  dlg.SetWindowPos(nullptr, 0, 0, 1280, 720, SWP_NOMOVE | SWP_NOZORDER);
  korvath::testing::Spin(150);
  const QImage shot = korvath::testing::GrabImage(dlg.m_hWnd);
  ASSERT_FALSE(shot.isNull());

  std::error_code ec;
  std::string folder = "/work/notes/shots/47";
  std::filesystem::create_directories(folder, ec);
  if (ec || !std::filesystem::is_directory(folder)) folder = temp_;
  EXPECT_TRUE(shot.save(QString::fromStdString(folder + "/coldef_dlg_open.png")));

  // The splitter bar is painted in the button-shadow colour between the panels.
  CRect client;
  dlg.GetClientRect(&client);
  POINT bar{dlg.m_nTrackerPos, client.Height() / 2};
  ::ClientToScreen(dlg.m_hWnd, &bar);
  CRect window;
  dlg.GetWindowRect(&window);
  const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
  EXPECT_EQ(korvath::testing::ColourAt(shot, bar.x - window.left, bar.y - window.top), shadow);
  EXPECT_TRUE(dlg.m_wndLeftTab.IsWindowVisible());
  EXPECT_TRUE(dlg.m_wndWorkTab.IsWindowVisible());
}

}  // namespace
