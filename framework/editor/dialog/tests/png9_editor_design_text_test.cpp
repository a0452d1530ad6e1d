// The editor's design text writer over its real canvas: the header values,
// packages, scenes and groups of the layout the canvas holds, and the
// file-name-less save of a clipboard background.
#include <gtest/gtest.h>

#include <QImage>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app_run_setting.h"
#include "editor_fixture.h"
#include "platform/fs/copy.h"
#include "platform/fs/path.h"
#include "platform/kits/ximage.h"
#include "platform/sys/registry.h"
#include "platform/ui/app.h"
#include "platform/ui/shell.h"
#include "png9_editor_dlg.h"
#include "test_env.h"
#include "test_helpers.h"
#include "ui_res_records.h"
#include "ximage_view.h"

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class EditorDesignTextTest : public korvath::testing::EditorDialogTest<> {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(MakeEditorDialog("editor-dtext"));
  }
  // Turns each char into one UTF-16 unit without decoding UTF-8, so it is right for ASCII text
  // only.
  static std::u16string U16(const std::string& s) { return std::u16string(s.begin(), s.end()); }
};

TEST_F(EditorDesignTextTest, WritesTheCanvasHeaderValuesAndEveryPackageOfItsLayout) {
  CxImageView* view = dlg_->GetImageView();
  view->design_class = u"MainWnd";
  view->design_baseclass = u"QDialog";
  view->design_package_name = u"com.korvath.canvas";
  view->design_module = u"canvas";
  view->design_module_tag = u"CV7";
  view->design_inherit_option = u"2";
  view->design_fullscreen_imgs = u"full_*.png";
  view->design_broadcast_msg_id = u"4711";
  // Two packages; the second has a scene with two groups.
  ASSERT_NE(view->AddNewUICtrlPkg(1), nullptr);
  ASSERT_NE(view->AddNewUIScene(1, 1, nullptr, 0, 0, 800, 600), nullptr);
  ASSERT_NE(view->AddNewUIGroup(1, 1, 1, nullptr, 0, 0, 0, 0), nullptr);
  ASSERT_NE(view->AddNewUICtrl(12, 1, 1, 1, 0, u"Ok", nullptr, u"m_ok", 10, 20, 30, 40), nullptr);
  ASSERT_NE(view->AddNewUICtrlPkg(2), nullptr);
  // Package 2, scene 3 and groups 5 and 9 differ from one another, so mixed-up numbers would show
  // in the lookups and in the file.
  ASSERT_NE(view->AddNewUIScene(2, 3, nullptr, 0, 0, 800, 600), nullptr);
  ASSERT_NE(view->AddNewUIGroup(2, 3, 5, nullptr, 0, 0, 0, 0), nullptr);
  ASSERT_NE(view->AddNewUIGroup(2, 3, 9, nullptr, 0, 0, 0, 0), nullptr);
  ASSERT_NE(view->AddNewUICtrl(7, 2, 3, 5, 0, u"Name", nullptr, u"m_name", 1, 2, 3, 4), nullptr);
  // Kept because the flat form below needs this control as a row of the report.
  ui_res_info_s* ageCtrl = view->AddNewUICtrl(7, 2, 3, 9, 0, u"Age", nullptr, u"m_age", 5, 6, 7, 8);
  ASSERT_NE(ageCtrl, nullptr);

  const std::string native = dir_ + "/main_ui_ui_pos.txt";
  const std::u16string path = U16(native);
  // TRUE asks for the form with packages, scenes and groups; FALSE, further down, for the flat
  // one.
  ASSERT_EQ(dlg_->WriteUIDesignTextFile(path.c_str(), U16(dir_ + "/").c_str(), nullptr, TRUE), 1);
  const std::string bytes = ReadAll(native);
  EXPECT_NE(bytes.find("class = MainWnd\r\nbaseclass = QDialog\r\npackage_name = com.korvath.canvas\r\n"
                       "module = canvas\r\nmodule_tag = CV7\r\ninherit_option = 2\r\n\r\nbroadcast_msg_id = \r\n"),
            std::string::npos)
      << bytes;
  EXPECT_NE(bytes.find("FULL-SCREEN-IMGS = full_*.png\r\n"), std::string::npos);
  // The leading line break ties each label to the start of a line, so the same letters inside
  // another value don't count. The order must follow packages first, then the groups within a
  // scene.
  const size_t ok = bytes.find("\r\nOk:");
  const size_t name = bytes.find("\r\nName:");
  const size_t age = bytes.find("\r\nAge:");
  ASSERT_NE(ok, std::string::npos);
  ASSERT_NE(name, std::string::npos);
  ASSERT_NE(age, std::string::npos);
  EXPECT_LT(ok, name);
  EXPECT_LT(name, age);
  // Scene 3 keeps its own number, but its first group, added as 5, is written as 1: groups get a
  // running number in the file.
  EXPECT_NE(bytes.find("++SCENE-NUM = 3\r\n++SCENE-GROUP-NUM = 1\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("++SCENE-GROUP-NUM = 2\r\n"), std::string::npos);
  // Age was added with 5, 6, 7, 8, which come out as the position 5,6 and the size 7x8.
  EXPECT_NE(bytes.find("= 5,6, 7x8"), std::string::npos);

  // The flat form writes the controls of the control list's rows, rebuilt
  // into the canvas's current list first.
  view->SetCurCtrls(GfxUIResGroupCtrls(view->GetGroupObj(2, 3, 9)));
  // Age alone gets a row. Name is in the layout but not in the report, so its absence below shows
  // that the flat form follows the rows.
  ASSERT_NE(dlg_->AddUICtrlDataToReport(ageCtrl, 2, 3, view->GetGroupObj(2, 3, 9)), nullptr);
  dlg_->EnableUICtrlGroupingOnOff(FALSE);  // the report lists its rows
  ASSERT_EQ(dlg_->WriteUIDesignTextFile(path.c_str(), nullptr, nullptr, FALSE), 1);
  const std::string flat = ReadAll(native);
  EXPECT_NE(flat.find("module_tag = CV7\r\n"), std::string::npos);
  EXPECT_NE(flat.find("Age:"), std::string::npos) << flat;
  EXPECT_EQ(flat.find("Name:"), std::string::npos);
  EXPECT_EQ(flat.find("++SCENE"), std::string::npos);
  // Writing to an existing path keeps the former content beside it as .bak, which is why the first
  // file was read before the second write.
  EXPECT_EQ(ReadAll(native + ".bak"), bytes);

  // The canvas cleared: its header values go with the layout.
  view->ClearAll();
  EXPECT_TRUE(view->design_module_tag.IsEmpty());
  EXPECT_TRUE(view->design_class.IsEmpty());
}

TEST_F(EditorDesignTextTest, WithoutFileNameAClipboardBackgroundIsSavedAsPng) {
  // A fixed time makes the file name predictable: date, time and milliseconds, with 89 written as
  // it is.
  const SYSTEMTIME t = korvath::testing::SysTime(2026, 3, 4, 5, 6, 7, 89);
  TCHAR folder[MAX_PATH] = {};
  ::GetTempPathW(MAX_PATH, folder);
  std::u16string dir = folder;
  // The separator is added only where the temp path lacks one, because the name is compared
  // exactly with GetDocPath below.
  if (dir.back() != u'\\' && dir.back() != u'/') dir += u'\\';
  const std::u16string name = dir + u"20260304_050607_89.png";
  const std::string native = platform::NativePath(name);
  // A file left by an earlier run would fail the check that nothing was saved. Removing a missing
  // file does no harm.
  std::filesystem::remove(native);
  // A background loaded from a file is not the clipboard's: nothing is saved.
  const std::string file = dir_ + "/bg.png";
  QImage picture(6, 4, QImage::Format_ARGB32);
  picture.fill(QColor(0, 128, 255));
  ASSERT_TRUE(picture.save(QString::fromStdString(file)));
  ASSERT_EQ(dlg_->LoadImageIntoCanvas(U16(file).c_str()), 1);
  EXPECT_EQ(dlg_->WriteUIDesignTextFile(nullptr, nullptr, &t, TRUE), 0);
  EXPECT_FALSE(std::filesystem::exists(native));

  CxImage src;
  ASSERT_TRUE(src.Create(5, 3, 24, CXIMAGE_FORMAT_BMP));
  // Blue grows by 40 per column, so column 4 has 160 and a mirrored image would be noticed.
  for (long y = 0; y < 3; ++y)
    for (long x = 0; x < 5; ++x) src.SetPixelColor(x, y, RGBQUAD{static_cast<BYTE>(x * 40), 10, 200, 255});
  ASSERT_TRUE(OpenClipboard(nullptr));
  // Drops the formats already on the clipboard, leaving the bitmap set next as the one to load.
  EmptyClipboard();
  // On success the system owns the handle, so the test doesn't free it.
  ASSERT_NE(SetClipboardData(CF_DIB, src.CopyToHandle()), nullptr);
  CloseClipboard();
  ASSERT_EQ(dlg_->LoadFromClipboard(FALSE, 0), 1);
  EXPECT_TRUE(dlg_->IsBgFromClipboard());
  // An empty name works like the null one above: the name is built from the time. The saved file
  // then becomes the document path.
  EXPECT_EQ(dlg_->WriteUIDesignTextFile(u"", nullptr, &t, TRUE), 1);
  EXPECT_EQ(std::u16string(dlg_->GetDocPath()), name);
  QImage saved(QString::fromStdString(native));
  // The size must hold before a pixel is read, since a file that failed to load gives an empty
  // image.
  ASSERT_EQ(saved.size(), QSize(5, 3));
  EXPECT_EQ(saved.pixelColor(4, 2), QColor(200, 10, 160));  // RGBQUAD is blue, green, red
  // This file lies in the temp folder and not in dir_, so the test removes it itself.
  std::filesystem::remove(native);

  // A file loaded again clears the mark.
  ASSERT_EQ(dlg_->LoadImageIntoCanvas(U16(file).c_str()), 1);
  EXPECT_FALSE(dlg_->IsBgFromClipboard());
}

}  // namespace
