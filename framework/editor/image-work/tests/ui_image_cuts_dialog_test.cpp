// The editor's own cut commands on an offscreen editor: the resize ratio of
// the command bar's size combos, the optimised rectangle measured on state
// sheets, and the crop of a control's images by its list row.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app_run_setting.h"
#include "message_boxes.h"
#include "platform/base/tchar.h"
#include "platform/kits/commandbars/commandbars.h"
#include "platform/kits/ximage.h"
#include "platform/sys/registry.h"
#include "platform/ui/app.h"
#include "png9_editor_dlg.h"
#include "str_geometry.h"
#include "test_env.h"
#include "ui_ctl_def_record.h"
#include "ui_res_records.h"
#include "ximage_view.h"

namespace {

using korvath::testing::MessageBoxes;

// Drives an offscreen CPng9EditorDlg through CalcUIResizeRatio, OptimizeRect2 and SplitImageFile
// and checks numbers, row texts, message boxes and the images written. The fixture gives each test
// its own folder, registry file and dialog. A test paints its base image and state sheets with
// Picture, and Layout builds the package, scene, group and button records plus row_, the list row
// that the crop and optimise commands take. The sheets are tied to the base image by name, as
// main.png to main_ui_ctrls_n.png, so both must lie in the same folder.
std::u16string U16(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// RGBQUAD is ordered blue, green, red, reserved, so the 200 here is blue; the last value serves as
// alpha, 255 opaque and 0 transparent.
constexpr RGBQUAD kBlue{200, 0, 0, 255};
constexpr RGBQUAD kGreen{0, 180, 0, 255};
constexpr RGBQUAD kClear{0, 0, 0, 0};

class EditorCuts : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::EnsureApplication();
    dir_ = korvath::testing::MakeTempDir("editor-cuts") + "/";
    // Redirected before the dialog exists, so that registry access during its construction already
    // goes to this test's file.
    platform::SetRegistryFileForTesting(dir_ + "registry.db");
    std::memset(&settings_, 0, sizeof settings_);
    dlg_ = new CPng9EditorDlg(nullptr, nullptr, &settings_, nullptr);
    // U16 widens byte by byte, which is right only for ASCII paths.
    const std::u16string exe = U16(dir_);
    dlg_->SetExeDir(exe.c_str());
    ASSERT_TRUE(dlg_->Create(nullptr));
    view_ = dlg_->GetImageView();
    ASSERT_NE(view_, nullptr);
  }
  void TearDown() override {
    // The registry file is switched back last, so the dialog's destructor still runs against this
    // test's file.
    delete row_;
    delete dlg_;
    platform::SetRegistryFileForTesting("");
  }
  void SetCombo(UINT id, const char16_t* text) {
    auto* combo = dynamic_cast<CXTPControlComboBox*>(dlg_->FindToolbarControl(id));
    ASSERT_NE(combo, nullptr) << id;
    // Selects the entry just added by the index AddString returns; entries from earlier cases stay
    // in the list.
    combo->SetCurSel(combo->AddString(text));
  }
  // The right and bottom edges are exclusive: {14, 12, 24, 20} paints columns 14 to 23 and rows 12
  // to 19.
  struct Block {
    long l, t, r, b;
    RGBQUAD c;
  };
  void Picture(const std::string& name, long w, long h, RGBQUAD base, std::vector<Block> blocks) {
    CxImage image;
    ASSERT_TRUE(image.Create(w, h, 32, CXIMAGE_FORMAT_PNG));
    for (long y = 0; y < h; ++y)
      for (long x = 0; x < w; ++x) image.SetPixelColor(x, y, base);
    for (const Block& b : blocks)
      for (long y = b.t; y < b.b; ++y)
        for (long x = b.l; x < b.r; ++x) image.SetPixelColor(x, y, b.c);
    ASSERT_TRUE(image.Save(U16(dir_ + name).c_str(), CXIMAGE_FORMAT_PNG));
  }
  // Package 1, scene 1, group 1 with its background control "main.png" and one button.
  ui_res_info_s* Layout() {
    // Built from the outside in, since scene, group and controls are each added under the ids of
    // the levels above them.
    ui_res_info_list_pkg_s* pkg = view_->AddNewUICtrlPkg(1);
    std::free(pkg->layout_dir);
    pkg->layout_dir = tcsdup(U16(dir_).c_str());
    dlg_->m_pCurPkg = pkg;
    view_->AddNewUIScene(1, 1, u"Main", 0, 0, 100, 60);
    ui_res_group_info_s* group = view_->AddNewUIGroup(1, 1, 1, u"Top", 0, 0, 100, 60);
    ui_res_info_s* bg = view_->AddNewUICtrl(1, 1, 1, 1, 0, u"bg", u"Background", u"m_bg", 0, 0, 100, 60);
    bg->image_path = tcsdup(u"main.png");
    // OptimizeRect2 is given no image name, so it has to reach main.png, and from it the sheets,
    // through these records.
    group->bg_ctrl = bg;
    ui_res_info_s* button = view_->AddNewUICtrl(12, 1, 1, 1, 0, u"ok", u"CButton", u"m_btn", 10, 10, 40, 20);
    // TearDown deletes a single row, so call Layout only once in a test.
    row_ = CodeGenMakeUICtlDefRecord(button, 1, 1, group);
    return button;
  }

  std::string dir_;
  app_run_setting_s settings_;
  CPng9EditorDlg* dlg_ = nullptr;
  CxImageView* view_ = nullptr;
  CxUICtlDefRecord* row_ = nullptr;
};

TEST_F(EditorCuts, ResizeRatioFromTheSizeCombos) {
  const char16_t* badBase = u"Invalid resize option.\n기본 캔버스(화면) 크기를 입력해 주세요.";
  const char16_t* badTarget = u"Invalid resize option.\nPlease enter scale or canvas size.";
  const struct {
    const char16_t* base;
    const char16_t* target;
    double cx, cy, result;
    const char16_t* message;
  } cases[] = {
      {u"800x480", u"0.5", 0.5, 0.5, 0.5, u""},
      {u"800x480", u"1024 X 600", 1.28, 1.25, 1.25, u""},
      {u"800X480", u"1280.9x720", 1.6, 1.5, 1.5, u""},  // the target size is truncated
      {u"", u"1024x600", 0, 0, 0, badBase},
      {u"0x0", u"1024x600", 0, 0, 0, badBase},
      {u"800x0", u"1024x600", 0, 0, 0, badBase},  // no division by a zero height
      {u"800x480", u"big", 0, 0, 0, badTarget},
      {u"800x480", u"0x600", 0, 1.25, 0, u""},  // a zero width gives a zero ratio, which resizes nothing
  };
  // Each axis is target divided by base, and the result is the smaller one: 1024/800 = 1.28 and
  // 600/480 = 1.25 give 1.25. A plain scale such as 0.5 applies to both axes.
  for (const auto& c : cases) {
    SetCombo(377, c.base);
    SetCombo(378, c.target);
    // Starting values that no case expects, so a ratio left unset, or an old message not cleared
    // on success, fails the checks.
    tagFSIZE ratio{-1, -1};
    CString message(u"old");
    const double result = dlg_->CalcUIResizeRatio(&ratio, &message);
    const std::string label = std::string(c.base, c.base + tcslen(c.base)) + " / " +
                              std::string(c.target, c.target + tcslen(c.target));
    EXPECT_DOUBLE_EQ(result, c.result) << label;
    EXPECT_EQ(std::u16string(message.GetString()), c.message) << label;
    if (!c.message[0]) {
      EXPECT_DOUBLE_EQ(ratio.cx, c.cx) << label;
      EXPECT_DOUBLE_EQ(ratio.cy, c.cy) << label;
    }
  }
}

TEST_F(EditorCuts, OptimizedRectIsTheUnionOverTheStateSheets) {
  Picture("main.png", 100, 60, kBlue, {});
  // n shows a block at 14..23 x 12..19, p one at 30..44 x 16..27, d lies outside the control.
  Picture("main_ui_ctrls_n.png", 100, 60, kClear, {{14, 12, 24, 20, kGreen}});
  Picture("main_ui_ctrls_p.png", 100, 60, kClear, {{30, 16, 45, 28, kGreen}});
  Picture("main_ui_ctrls_d.png", 100, 60, kClear, {{70, 40, 80, 50, kGreen}});
  ui_res_info_s* button = Layout();
  RECT out{};
  // The rectangle is the button's own, 10,10 with size 40x20, given as edges. The union takes the
  // smallest left and top, 14 and 12, and the largest right and bottom, 44 and 27; the block of
  // sheet d adds nothing.
  EXPECT_EQ(dlg_->OptimizeRect2(row_, 10, 10, 50, 30, &out, FALSE), 1);
  // Right and bottom are the last visible column and row, as the optimiser gives them.
  EXPECT_EQ(out.left, 14);
  EXPECT_EQ(out.top, 12);
  EXPECT_EQ(out.right, 44);
  EXPECT_EQ(out.bottom, 27);
  // The size is the difference of the edges: 44 - 14 = 30 and 27 - 12 = 15.
  EXPECT_EQ(std::u16string(row_->GetTextValue(UICTL_COL_POS).GetString()), u"14,12, 30x15");
  EXPECT_EQ(button->optimized_box[0], 14);
  EXPECT_EQ(button->optimized_box[2], 30);
  EXPECT_EQ(button->optimized_box[3], 15);
  // The measured box goes to the row text and optimized_box only; the control's position and size,
  // current and original, stay as they were.
  EXPECT_EQ(button->pos.x, 10);
  EXPECT_EQ(button->pos_orig.y, 10);
  EXPECT_EQ(button->size.cx, 40);
  EXPECT_EQ(button->size_orig.cy, 20);

  // Without sheets the control rectangle stays and nothing was measured.
  QFile::remove(QString::fromStdString(dir_ + "main_ui_ctrls_n.png"));
  QFile::remove(QString::fromStdString(dir_ + "main_ui_ctrls_p.png"));
  QFile::remove(QString::fromStdString(dir_ + "main_ui_ctrls_d.png"));
  EXPECT_EQ(dlg_->OptimizeRect2(row_, 10, 10, 50, 30, &out, FALSE), 0);
  EXPECT_EQ(out.right, 50);
  // The row text is written in this case too, replacing the box measured before.
  EXPECT_EQ(std::u16string(row_->GetTextValue(UICTL_COL_POS).GetString()), u"10,10, 40x20");
  EXPECT_EQ(dlg_->OptimizeRect2(row_, 10, 10, 50, 30, nullptr, FALSE), 0);
}

TEST_F(EditorCuts, CropByRowKeepsOnlySheetsOfTheImageSize) {
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(dir_ + "img")));
  Picture("img/main.png", 100, 60, kBlue, {});
  Picture("img/main_ui_ctrls_n.png", 100, 60, kClear, {{10, 10, 50, 30, kGreen}});
  Picture("img/main_ui_ctrls_p.png", 80, 60, kGreen, {});  // another size: not used
  ui_res_info_s* button = Layout();
  button->image_path = tcsdup(u"img/ok_*.png");
  button->ctrl_type = 23;  // a check box: also its indicator square
  button->indicator_size = SIZE{8, 8};
  // The crop follows the row's position: 10,10 with 40x20 becomes the edges 10, 10, 50, 30 quoted
  // in the question box.
  row_->SetPosition(UICTL_COL_POS, 10, 10, 40, 20);
  MessageBoxes boxes;
  // The two files are ok_n.png and its indicator ok_i_n.png. The last argument TRUE asks before
  // cutting, hence a question box and then the report.
  EXPECT_EQ(dlg_->SplitImageFile(row_, button, U16(dir_).c_str(), nullptr, u"main", RECT{}, TRUE), 2);
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_NE(boxes.shown[0].text.find(u"현재 크기 = 100 x 60\n자르기 영역 = 10, 10, 50, 30 (40 x 20)"),
            std::u16string::npos);
  EXPECT_EQ(boxes.shown[1].text, u"2개 파일의 크기를 조정했습니다.");
  EXPECT_EQ(boxes.shown[1].caption, u"INFORMATION");
  CxImage n;
  ASSERT_TRUE(n.Load(U16(dir_ + "img/ok_n.png").c_str()));
  EXPECT_EQ(n.GetWidth(), 40u);
  EXPECT_EQ(n.GetPixelColor(0, 0).rgbGreen, 180);
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(dir_ + "img/ok_p.png")));
  CxImage indicator;
  ASSERT_TRUE(indicator.Load(U16(dir_ + "img/ok_i_n.png").c_str()));
  EXPECT_EQ(indicator.GetWidth(), 8u);
  EXPECT_EQ(indicator.GetHeight(), 8u);
  // The indicator file is named by the pattern alone, with one extension.
  EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(dir_ + "img/ok_i_n.png")));
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(dir_ + "img/ok_i_n.png.png")));

  // Answered No: nothing; no usable sheet: the failure box.
  boxes.answer = IDNO;
  // Only the question is added, which brings the boxes to three; declining gives no report.
  EXPECT_EQ(dlg_->SplitImageFile(row_, button, U16(dir_).c_str(), nullptr, u"main", RECT{}, TRUE), 0);
  EXPECT_EQ(boxes.shown.size(), 3u);
  EXPECT_EQ(dlg_->SplitImageFile(row_, button, U16(dir_).c_str(), nullptr, u"other", RECT{}, FALSE), 0);
  EXPECT_EQ(boxes.shown.size(), 3u);  // no such base image: ends without a box
  QFile::remove(QString::fromStdString(dir_ + "img/main_ui_ctrls_n.png"));
  // With FALSE no question is asked, so the No answer still set plays no part. The p sheet is
  // still there, but its 80x60 does not match the 100x60 image.
  EXPECT_EQ(dlg_->SplitImageFile(row_, button, U16(dir_).c_str(), nullptr, u"main", RECT{}, FALSE), 0);
  EXPECT_EQ(boxes.Last(), u"이미지를 자르지 못했습니다.");
  EXPECT_EQ(boxes.LastCaption(), u"ERROR");
}

TEST_F(EditorCuts, CropWithoutStarCutsTheImageInPlace) {
  Picture("solo.png", 100, 60, kBlue, {{20, 20, 30, 30, kGreen}});
  ui_res_info_s* button = Layout();
  button->image_path = tcsdup(u"solo.png");
  // From x = 20 only 80 of the 200 columns fit into the 100 wide image; the height of 10 fits as
  // it is.
  row_->SetPosition(UICTL_COL_POS, 20, 20, 200, 10);  // limited to the image
  MessageBoxes boxes;
  EXPECT_EQ(dlg_->SplitImageFile(row_, button, U16(dir_).c_str(), nullptr, u"", RECT{}, FALSE), 1);
  CxImage solo;
  ASSERT_TRUE(solo.Load(U16(dir_ + "solo.png").c_str()));
  EXPECT_EQ(solo.GetWidth(), 80u);
  EXPECT_EQ(solo.GetHeight(), 10u);
  // The piece's corner is pixel 20,20 of the old picture, the first one of the green block; a cut
  // starting further left or up would show blue.
  EXPECT_EQ(solo.GetPixelColor(0, 0).rgbGreen, 180);
}

}  // namespace
