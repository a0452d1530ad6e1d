// Resource images made from a group's background: the five state sheets,
// the controls' own state images, the watermark, padding, plain backgrounds,
// transparency by rectangle and the monitor capture (offscreen, and on a real
// X server through a peer program under xvfb-run).
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app_run_setting.h"
#include "message_boxes.h"
#include "platform/kits/ximage.h"
#include "platform/sys/registry.h"
#include "platform/ui/app.h"
#include "platform/ui/msgbox.h"
#include "png9_editor_dlg.h"
#include "process_helpers.h"
#include "test_env.h"
#include "test_helpers.h"
#include "ui_layout_model.h"
#include "ui_res_records.h"
#include "ximage_view.h"

namespace {

namespace fs = std::filesystem;
using korvath::testing::HeapText;
using korvath::testing::W;

void SetText(TCHAR*& slot, const std::u16string& text) {
  std::free(slot);
  slot = HeapText(text);
}

// The source picture: every pixel its own colour, opaque.
QColor SourceColour(int x, int y) { return QColor((x * 4) % 256, (y * 6) % 256, 100); }

QImage Read(const std::string& path) { return QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_ARGB32); }

QColor Shifted(QColor c, int r, int g, int b) {
  return QColor(std::clamp(c.red() + r, 0, 255), std::clamp(c.green() + g, 0, 255), std::clamp(c.blue() + b, 0, 255));
}

class ResourceImagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::EnsureApplication();
    dir_ = korvath::testing::MakeTempDir("editor-resimg");
    platform::SetRegistryFileForTesting(dir_ + "/registry.db");
    std::memset(&settings_, 0, sizeof settings_);
    dlg_ = new CPng9EditorDlg(nullptr, nullptr, &settings_, nullptr);
    dlg_->SetExeDir(W(dir_ + "/").c_str());
    ASSERT_TRUE(dlg_->Create(nullptr));
    ASSERT_NE(model_.AddNewUICtrlPkg(1), nullptr);
    ASSERT_NE(model_.AddNewUIScene(1, 1, u"Home", 0, 0, 60, 40), nullptr);
    group_ = model_.AddNewUIGroup(1, 1, 1, u"Main", 0, 0, 60, 40);
    ASSERT_NE(group_, nullptr);
    bg_ = Ctrl(1, 0, 0, 60, 40, u"ui\\bg.png");
    group_->bg_ctrl = bg_;
    folder_ = W(dir_ + "/");
  }
  void TearDown() override {
    delete dlg_;
    platform::SetRegistryFileForTesting("");
  }

  ui_res_info_s* Ctrl(int type, int x, int y, int w, int h, const std::u16string& image) {
    ui_res_info_s* c = model_.AddNewUICtrl(type, 1, 1, 1, 0, u"c", nullptr, u"c", x, y, w, h);
    EXPECT_NE(c, nullptr);
    if (!image.empty()) SetText(c->image_path, image);
    return c;
  }
  void WriteSource(const std::string& rel, int w, int h) const {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) image.setPixelColor(x, y, SourceColour(x, y));
    fs::create_directories(fs::path(dir_ + "/" + rel).parent_path());
    ASSERT_TRUE(image.save(QString::fromStdString(dir_ + "/" + rel)));
  }
  bool There(const std::string& rel) const { return fs::exists(dir_ + "/" + rel); }
  int Sheets() {
    return dlg_->CreateAllCtrlsImages(0, group_, bg_, 60, 40, folder_.c_str(), bg_->image_path, nullptr);
  }

  std::string dir_;
  std::u16string folder_;
  app_run_setting_s settings_;
  CPng9EditorDlg* dlg_ = nullptr;
  CxUILayoutModel model_;
  ui_res_group_info_s* group_ = nullptr;
  ui_res_info_s* bg_ = nullptr;
};

TEST_F(ResourceImagesTest, SheetsHoldTheControlsAreasAndEachControlGetsItsStateImages) {
  WriteSource("ui/bg.png", 60, 40);
  ui_res_info_s* button = Ctrl(12, 10, 10, 20, 10, u"ui\\btn_*.png");
  Ctrl(23, 35, 5, 10, 10, u"ui\\chk_*.png");
  ui_res_info_s* label = Ctrl(7, 5, 25, 20, 10, u"");
  label->text_padding[0] = label->text_padding[1] = label->text_padding[2] = label->text_padding[3] = 2;
  label->text_bg_refill_dir = u'H';
  ui_res_info_s* banner = Ctrl(7, 30, 25, 20, 10, u"");
  banner->text_padding[0] = banner->text_padding[1] = 3;
  banner->text_bg_refill_dir = u'v';
  Ctrl(12, 50, 0, 0, 10, u"ui\\none_*.png");  // no area: left out

  // Five sheets, button n (cut from the background), p, d; check box n, p, d, c, q.
  EXPECT_EQ(Sheets(), 5 + 3 + 5);
  for (const char* f : {"ui/bg_ui_ctrls_n.png", "ui/bg_ui_ctrls_p.png", "ui/bg_ui_ctrls_d.png", "ui/bg_ui_ctrls_c.png",
                        "ui/bg_ui_ctrls_q.png", "ui/btn_n.png", "ui/btn_p.png", "ui/btn_d.png", "ui/chk_c.png",
                        "ui/chk_q.png"})
    EXPECT_TRUE(There(f)) << f;
  EXPECT_FALSE(There("ui/btn_c.png"));
  EXPECT_FALSE(There("ui/none_n.png"));

  const QImage n = Read(dir_ + "/ui/bg_ui_ctrls_n.png");
  ASSERT_EQ(n.size(), QSize(60, 40));
  EXPECT_EQ(n.pixelColor(15, 12), SourceColour(15, 12));
  EXPECT_EQ(n.pixelColor(50, 38).alpha(), 0);  // outside every control
  // 'H': every column of the text area is the column left of it; 'v': every row the row above it.
  EXPECT_EQ(n.pixelColor(20, 29), SourceColour(6, 29));
  EXPECT_EQ(n.pixelColor(5, 25), SourceColour(5, 25));  // the padding stays as copied
  EXPECT_EQ(n.pixelColor(40, 31), SourceColour(40, 27));
  const QImage p = Read(dir_ + "/ui/bg_ui_ctrls_p.png");
  EXPECT_EQ(p.pixelColor(15, 12), Shifted(SourceColour(15, 12), -20, 0, 80));
  EXPECT_EQ(p.pixelColor(50, 38).alpha(), 0);
  EXPECT_EQ(Read(dir_ + "/ui/bg_ui_ctrls_c.png").pixelColor(15, 12), Shifted(SourceColour(15, 12), -20, 20, 40));
  EXPECT_EQ(Read(dir_ + "/ui/bg_ui_ctrls_q.png").pixelColor(15, 12), Shifted(SourceColour(15, 12), -120, 0, 80));
  const QColor grey = Read(dir_ + "/ui/bg_ui_ctrls_d.png").pixelColor(15, 12);
  EXPECT_TRUE(grey.red() == grey.green() && grey.green() == grey.blue()) << grey.name().toStdString();

  const QImage btn = Read(dir_ + "/ui/btn_n.png");
  ASSERT_EQ(btn.size(), QSize(20, 10));
  EXPECT_EQ(btn.pixelColor(0, 0), SourceColour(10, 10));
  EXPECT_EQ(Read(dir_ + "/ui/btn_p.png").pixelColor(3, 4), Shifted(SourceColour(13, 14), -20, 0, 80));

  // State images stay unless overwriting is asked for; the question can refuse.
  EXPECT_EQ(dlg_->GeneratePressedImages(bg_, button, folder_.c_str(), FALSE, FALSE), 0);
  EXPECT_EQ(dlg_->GeneratePressedImages(bg_, button, folder_.c_str(), FALSE, TRUE), 2);
  korvath::testing::MessageBoxes boxes;
  boxes.answer = IDNO;
  EXPECT_EQ(dlg_->GeneratePressedImages(bg_, button, folder_.c_str(), TRUE, TRUE), 0);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.Last(), u"눌림 이미지등을 생성할까요?\n----\n기준 : " + folder_ + u"ui\\btn_*.png");
}

TEST_F(ResourceImagesTest, WithoutControlAreasTheSheetIsTheWholeSource) {
  WriteSource("ui/bg.png", 60, 40);
  Ctrl(12, 10, 10, 0, 10, u"ui\\btn_*.png");
  Ctrl(12, 10, 10, 10, 0, u"ui\\chk_*.png");
  EXPECT_EQ(Sheets(), 5);
  const QImage n = Read(dir_ + "/ui/bg_ui_ctrls_n.png");
  for (const QPoint pt : {QPoint(0, 0), QPoint(59, 39), QPoint(30, 20)})
    EXPECT_EQ(n.pixelColor(pt), SourceColour(pt.x(), pt.y()));
  EXPECT_FALSE(There("ui/btn_n.png"));
  EXPECT_FALSE(There("ui/chk_n.png"));
  // A source that does not load makes nothing.
  fs::remove(dir_ + "/ui/bg.png");
  EXPECT_EQ(Sheets(), 0);
  EXPECT_EQ(dlg_->CreateAllCtrlsImages(0, group_, nullptr, 60, 40, folder_.c_str(), bg_->image_path, nullptr), 0);
}

TEST_F(ResourceImagesTest, WatermarkStaysVisibleOnTransparentPixels) {
  CxImage sheet;
  ASSERT_TRUE(sheet.Create(200, 60, 32, CXIMAGE_FORMAT_PNG));
  sheet.AlphaSet(0);
  EXPECT_EQ(CPng9EditorDlg::WriteWaterMark(&sheet, u""), 0);
  EXPECT_EQ(CPng9EditorDlg::WriteWaterMark(nullptr, u"mark"), 0);
  ASSERT_EQ(CPng9EditorDlg::WriteWaterMark(&sheet, u"Korvath"), 1);
  int opaque = 0;
  for (long y = 0; y < 60; ++y)
    for (long x = 0; x < 200; ++x)
      if (sheet.AlphaGet(x, y) == 255) {
        ++opaque;
        EXPECT_GT(x, 100) << "the mark sits at the right edge";
        // A 20-pixel line with its 3-pixel margins: the box's height depends on the font that stands in for
        // Times New Roman, never as much as 40 pixels.
        EXPECT_GE(y, 20) << "the mark sits at the bottom";
      }
  EXPECT_GT(opaque, 100);
  EXPECT_EQ(sheet.AlphaGet(199, 57), 255);
  EXPECT_EQ(sheet.AlphaGet(0, 0), 0);

  // Drawn into the sheet and the source when controls were copied.
  WriteSource("ui/bg.png", 60, 40);
  Ctrl(12, 0, 0, 10, 10, u"");
  EXPECT_EQ(dlg_->CreateAllCtrlsImages(0, group_, bg_, 60, 40, folder_.c_str(), bg_->image_path, u"W"), 5);
  EXPECT_EQ(Read(dir_ + "/ui/bg_ui_ctrls_n.png").pixelColor(59, 37).alpha(), 255);
  EXPECT_EQ(Read(dir_ + "/ui/bg_ui_ctrls_p.png").pixelColor(59, 37).alpha(), 0);  // the pressed base has none
}

TEST_F(ResourceImagesTest, PaddingCentresTheBackgroundOnAFrameAndKeepsTheOld) {
  WriteSource("ui/bg.png", 480, 272);
  korvath::testing::MessageBoxes boxes;
  int x = -1, y = -1;
  ASSERT_NE(dlg_->CreateDimmingImageOfFileBySize(group_, bg_, folder_.c_str(), bg_->image_path, 800, 480, 226, 226,
                                                 226, 128, &x, &y),
            0);
  EXPECT_EQ(x, 160);
  EXPECT_EQ(y, 104);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.Last().rfind(u"(480x272) -> (800x480)을 *디밍처리* 할까요?", 0), 0u);
  const QImage padded = Read(dir_ + "/ui/bg.png");
  ASSERT_EQ(padded.size(), QSize(800, 480));
  EXPECT_EQ(padded.pixelColor(0, 0), QColor(226, 226, 226, 128));
  EXPECT_EQ(padded.pixelColor(799, 479), QColor(226, 226, 226, 128));
  EXPECT_EQ(padded.pixelColor(160, 104), SourceColour(0, 0));
  EXPECT_EQ(padded.pixelColor(160 + 479, 104 + 271), SourceColour(479, 271));
  EXPECT_EQ(Read(dir_ + "/ui/bg.bak.png").size(), QSize(480, 272));

  // Smaller: cropped around the centre; equal size refused; No changes nothing.
  ASSERT_NE(dlg_->CreateDimmingImageOfFileBySize(group_, bg_, folder_.c_str(), bg_->image_path, 400, 200, 0, 0, 0, 0,
                                                 &x, &y),
            0);
  EXPECT_EQ(x, -200);
  EXPECT_EQ(y, -140);
  EXPECT_NE(boxes.Last().find(u"*투명처리*"), std::u16string::npos);
  EXPECT_EQ(Read(dir_ + "/ui/bg.png").pixelColor(0, 0), SourceColour(200 - 160, 140 - 104));
  EXPECT_EQ(dlg_->CreateDimmingImageOfFileBySize(group_, bg_, folder_.c_str(), bg_->image_path, 400, 200, 0, 0, 0, 0,
                                                 &x, &y),
            0);
  EXPECT_EQ(boxes.Last(), u"동일 크기는 DIMMING 처리 할 수 없습니다.");
  boxes.answer = IDNO;
  EXPECT_EQ(dlg_->CreateDimmingImageOfFileBySize(group_, bg_, folder_.c_str(), bg_->image_path, 500, 300, 0, 0, 0, 0,
                                                 &x, &y),
            0);
  EXPECT_EQ(Read(dir_ + "/ui/bg.png").size(), QSize(400, 200));
  // Without a copy of the old background it is not replaced.
  boxes.answer = IDYES;
  fs::remove(dir_ + "/ui/bg.bak.png");
  fs::create_directories(dir_ + "/ui/bg.bak.png/keep");
  EXPECT_EQ(dlg_->CreateDimmingImageOfFileBySize(group_, bg_, folder_.c_str(), bg_->image_path, 500, 300, 0, 0, 0, 0,
                                                 &x, &y),
            0);
  EXPECT_EQ(Read(dir_ + "/ui/bg.png").size(), QSize(400, 200));
}

TEST_F(ResourceImagesTest, PlainBackgroundTakesTheCornerColourMetMostOften) {
  const std::string chosen = dir_ + "/pick.png";
  QImage picture(8, 6, QImage::Format_ARGB32);
  picture.fill(QColor(10, 200, 30));
  picture.setPixelColor(0, 0, Qt::white);
  picture.setPixelColor(7, 0, Qt::white);
  picture.setPixelColor(0, 5, Qt::black);
  picture.setPixelColor(7, 5, Qt::black);
  ASSERT_TRUE(picture.save(QString::fromStdString(chosen)));
  platform::ui::SetFileDialogTestHook([&](const platform::ui::FileDialogRequest& r, std::vector<std::u16string>& out) {
    EXPECT_TRUE(r.open);
    EXPECT_EQ(r.initialName, u"bg.png");
    out.push_back(W(chosen));
    return true;
  });
  korvath::testing::MessageBoxes boxes;
  CxUICtlDefRecord* row = dlg_->AddUICtrlDataToReport(bg_, 1, 1, group_);  // the background's list row
  ASSERT_NE(row, nullptr);
  // Not a background control: refused.
  ui_res_info_s* button = Ctrl(12, 0, 0, 5, 5, u"");
  EXPECT_EQ(dlg_->CreateBgImageFile(row, button, folder_.c_str(), u"new\\bg.png", TRUE), 0);
  EXPECT_EQ(boxes.Last(), u"컨트롤 속성을 배경으로 설정해 주세요");
  // Without the question nothing is made.
  EXPECT_EQ(dlg_->CreateBgImageFile(row, bg_, folder_.c_str(), u"new\\bg.png", FALSE), 0);
  EXPECT_FALSE(There("new"));
  EXPECT_EQ(dlg_->CreateBgImageFile(nullptr, bg_, folder_.c_str(), u"new\\bg.png", TRUE), 0);
  EXPECT_EQ(dlg_->CreateBgImageFile(row, bg_, folder_.c_str(), u"new\\bg.png", TRUE), 2);
  platform::ui::SetFileDialogTestHook(nullptr);
  EXPECT_EQ(boxes.Last().rfind(u"선택한 이미지를 bg.png와 bg_ui_ctrls_n.png 파일을 생성할까요?", 0), 0u);
  const QImage plain = Read(dir_ + "/new/bg.png");
  ASSERT_EQ(plain.size(), QSize(8, 6));
  EXPECT_EQ(plain.pixelColor(0, 0), QColor(0, 0, 0));
  EXPECT_EQ(plain.pixelColor(4, 3), QColor(0, 0, 0));
  EXPECT_EQ(Read(dir_ + "/new/bg_ui_ctrls_n.png"), picture);
}

TEST_F(ResourceImagesTest, TransparencyByRectangleInsideOrAround) {
  struct Case {
    BOOL outside;
    RECT rect;
    int result;
    int insideAlpha, outsideAlpha;
  };
  const Case cases[] = {
      {FALSE, RECT{10, 10, 30, 20}, 1, 64, 255},
      {TRUE, RECT{10, 10, 30, 20}, 8, 255, 64},
      {TRUE, RECT{0, 0, 30, 20}, 3, 255, 64},  // at the corner only right, below and below-right remain
  };
  korvath::testing::MessageBoxes boxes;
  for (const Case& c : cases) {
    WriteSource("ui/bg.png", 60, 40);
    EXPECT_EQ(dlg_->SetTransparentOfFileByRect(group_, bg_, folder_.c_str(), bg_->image_path, c.rect, 64, c.outside),
              c.result);
    const QImage img = Read(dir_ + "/ui/bg.png");
    EXPECT_EQ(img.pixelColor(15, 15).alpha(), c.insideAlpha);
    EXPECT_EQ(img.pixelColor(45, 35).alpha(), c.outsideAlpha);
    if (c.insideAlpha == 64) {
      EXPECT_EQ(img.pixelColor(15, 15), QColor(0, 0, 0, 64));
    }
  }
  EXPECT_EQ(boxes.shown[1].text.rfind(u"(10,10,20x10)의 반대영역을 투명처리 할까요?", 0), 0u);
  boxes.answer = IDNO;
  EXPECT_EQ(dlg_->SetTransparentOfFileByRect(group_, bg_, folder_.c_str(), bg_->image_path, RECT{1, 1, 5, 5}, 0, FALSE),
            0);
}

TEST_F(ResourceImagesTest, CaptureRefusesSmallAreasAndAnswersNo) {
  korvath::testing::MessageBoxes boxes;
  EXPECT_EQ(dlg_->CaptureBgImageFile(group_, nullptr, 100, 100, folder_.c_str(), bg_->image_path, nullptr), -1);
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(dlg_->CaptureBgImageFile(group_, bg_, 9, 200, folder_.c_str(), bg_->image_path, nullptr), -1);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.LastCaption(), u"ERROR");
  EXPECT_NE(boxes.Last().find(u"캡쳐 영역 : 9 x 200\n"), std::u16string::npos);
  EXPECT_NE(boxes.Last().find(u"* 영역은 최소 10 x 10 이상 입니다."), std::u16string::npos);
  boxes.answer = IDNO;
  EXPECT_EQ(dlg_->CaptureBgImageFile(group_, bg_, 60, 40, folder_.c_str(), bg_->image_path, u"wm"), -1);
  EXPECT_NE(boxes.Last().find(u"에서 영역(60x40)을 캡쳐할까요?\n-----------------\n경로 : " + folder_ +
                              u"\n파일1 : ui\\bg.png\n파일2 : bg_ui_ctrls_n/p/d.png\n워터마크 : wm\n"),
            std::u16string::npos);
  EXPECT_FALSE(There("ui"));
}

// Image names come from the layout: files are only ever written inside the
// folder they are joined to.
TEST_F(ResourceImagesTest, NamesLeavingTheFolderWriteNothing) {
  const std::u16string inner = W(dir_ + "/work/");
  WriteSource("work/ui/bg.png", 60, 40);
  WriteSource("bg.png", 60, 40);  // beside the folder, where a ".." name points
  const auto before = fs::last_write_time(dir_ + "/bg.png");
  korvath::testing::MessageBoxes boxes;

  // A control's state images.
  const std::u16string images[] = {u"..\\out_*.png", W(dir_ + "/abs_*.png"), u"ui\\..\\..\\up_*.png"};
  for (const std::u16string& image : images) {
    ui_res_info_s* button = Ctrl(12, 10, 10, 20, 10, image);
    EXPECT_EQ(dlg_->GeneratePressedImages(bg_, button, inner.c_str(), FALSE, TRUE), 0);
  }
  for (const char* f : {"out_n.png", "out_p.png", "abs_n.png", "abs_p.png", "up_n.png"}) EXPECT_FALSE(There(f)) << f;

  // The sheets, padding, transparency, plain background and capture of a background named outside.
  const std::u16string outside = u"..\\bg.png";
  EXPECT_EQ(dlg_->CreateAllCtrlsImages(0, group_, bg_, 60, 40, inner.c_str(), outside.c_str(), nullptr), 0);
  int x = 0, y = 0;
  EXPECT_EQ(dlg_->CreateDimmingImageOfFileBySize(group_, bg_, inner.c_str(), outside.c_str(), 80, 50, 0, 0, 0, 0, &x,
                                                 &y),
            0);
  EXPECT_EQ(dlg_->SetTransparentOfFileByRect(group_, bg_, inner.c_str(), outside.c_str(), RECT{0, 0, 10, 10}, 0, FALSE),
            0);
  CxUICtlDefRecord* row = dlg_->AddUICtrlDataToReport(bg_, 1, 1, group_);
  ASSERT_NE(row, nullptr);
  int dialogs = 0;
  platform::ui::SetFileDialogTestHook([&](const platform::ui::FileDialogRequest&, std::vector<std::u16string>& out) {
    ++dialogs;
    out.push_back(W(dir_ + "/bg.png"));
    return true;
  });
  EXPECT_EQ(dlg_->CreateBgImageFile(row, bg_, inner.c_str(), u"..\\plain.png", TRUE), 0);
  platform::ui::SetFileDialogTestHook(nullptr);
  EXPECT_EQ(dialogs, 0);
  EXPECT_EQ(dlg_->CaptureBgImageFile(group_, bg_, 60, 40, inner.c_str(), outside.c_str(), nullptr), -1);
  EXPECT_TRUE(boxes.shown.empty()) << "nothing to ask about";
  for (const char* f : {"bg_ui_ctrls_n.png", "bg_ui_ctrls_p.png", "bg.bak.png", "plain.png", "plain_ui_ctrls_n.png",
                        "bg.bmp"})
    EXPECT_FALSE(There(f)) << f;
  EXPECT_EQ(fs::last_write_time(dir_ + "/bg.png"), before);
  EXPECT_EQ(Read(dir_ + "/bg.png").size(), QSize(60, 40));
}

// Commands 1142 and 1143 work on the canvas's current group and package.
struct ModelAccess : CxUILayoutModel {
  static constexpr auto kCurPkg = &ModelAccess::cur_pkg;
};

TEST_F(ResourceImagesTest, CommandsWorkOnTheCanvasGroup) {
  CxImageView* view = dlg_->GetImageView();
  ASSERT_NE(view, nullptr);
  ui_res_info_list_pkg_s* pkg = view->AddNewUICtrlPkg(1);
  ASSERT_NE(pkg, nullptr);
  SetText(pkg->layout_dir, folder_);
  ASSERT_NE(view->AddNewUIScene(1, 1, u"Home", 0, 0, 60, 40), nullptr);
  ui_res_group_info_s* group = view->AddNewUIGroup(1, 1, 1, u"Main", 0, 0, 60, 40);
  ASSERT_NE(group, nullptr);
  ui_res_info_s* bg = view->AddNewUICtrl(1, 1, 1, 1, 0, u"bg", nullptr, u"bg", 0, 0, 60, 40);
  ui_res_info_s* button = view->AddNewUICtrl(12, 1, 1, 1, 0, u"ok", nullptr, u"ok", 10, 10, 20, 10);
  ASSERT_TRUE(bg && button);
  SetText(bg->image_path, u"ui\\bg.png");
  SetText(button->image_path, u"ui\\btn_*.png");
  group->bg_ctrl = bg;
  view->*ModelAccess::kCurPkg = pkg;
  view->SetCurGroupObj(group);
  WriteSource("ui/bg.png", 60, 40);
  korvath::testing::MessageBoxes boxes;

  // A package without an image folder: nothing is asked.
  dlg_->RouteCommand(1142);
  EXPECT_TRUE(boxes.shown.empty());
  SetText(pkg->res_dir, u"res");
  boxes.answer = IDNO;
  dlg_->RouteCommand(1142);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.Last(), u"모든 컨트롤의 Normal/Pushed 이미지를 생성할까요?");
  EXPECT_FALSE(There("ui/bg_ui_ctrls_n.png"));
  boxes.answer = IDYES;
  dlg_->RouteCommand(1142);
  EXPECT_EQ(boxes.Last(), u"8개의 컨트롤 이미지가 생성되었습니다.");
  EXPECT_EQ(boxes.LastCaption(), u"INFORMATION");
  EXPECT_TRUE(There("ui/bg_ui_ctrls_q.png"));
  EXPECT_TRUE(There("ui/btn_d.png"));
  fs::remove(dir_ + "/ui/bg.png");
  dlg_->RouteCommand(1142);
  EXPECT_EQ(boxes.Last(), u"생성된 컨트롤 이미지가 없습니다.");
  EXPECT_EQ(boxes.LastCaption(), u"ERROR");

  // The capture command takes the watermark box's text; a region below 10 pixels gets its message only.
  ::SetWindowText(::GetDlgItem(dlg_->m_hWnd, 1127), u"mark");
  bg->size.cx = 5;
  const size_t before = boxes.shown.size();
  dlg_->RouteCommand(1143);
  EXPECT_EQ(std::u16string(dlg_->m_szWaterMarkText), u"mark");
  ASSERT_EQ(boxes.shown.size(), before + 1);
  EXPECT_NE(boxes.Last().find(u"캡쳐 영역 : 5 x 40\n"), std::u16string::npos);
}

// The capture uses the monitor chosen in the editor's screen box: on two
// screens, the second one chosen, a capture too small to run names that
// monitor and its work area in its message.
TEST_F(ResourceImagesTest, CaptureTakesTheMonitorOfTheScreenBox) {
  // In the sanitizer build the font library keeps buffers to the end: the
  // peer runs without the leak check.
  const char* asan = std::getenv("ASAN_OPTIONS");
  const std::string saved = asan ? asan : "";
  const std::string peerOptions = saved.empty() ? "detect_leaks=0" : saved + ":detect_leaks=0";
  setenv("ASAN_OPTIONS", peerOptions.c_str(), 1);
  DWORD code = 0;
  const int started = GfxRunProgram({KV_CAPTURE_PEER, "--second-screen", dir_ + "/"}, 60000, &code);
  if (asan)
    setenv("ASAN_OPTIONS", saved.c_str(), 1);
  else
    unsetenv("ASAN_OPTIONS");
  ASSERT_EQ(started, 1);
  ASSERT_EQ(code, 0u);
  std::ifstream in(dir_ + "/message.txt", std::ios::binary);
  const std::string message((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(message.rfind("캡쳐 화면 : 2(1920,0,1280x1024)\n캡쳐 영역 : 9 x 90\n", 0), 0u) << message;
}

// The peer shows a window of known colours on an Xvfb screen, captures the
// region through the editor and exits with the capture's result.
TEST_F(ResourceImagesTest, CaptureOnAnXServerMakesTheBackgroundAndItsSheets) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  // In the sanitizer build the X client libraries of the peer (xkbcommon,
  // libxcb, D-Bus) read strings past their ends under strict string checks
  // and keep buffers to the end: the peer runs without those two checks.
  const char* asan = std::getenv("ASAN_OPTIONS");
  const std::string saved = asan ? asan : "";
  setenv("ASAN_OPTIONS", "detect_leaks=0:strict_string_checks=0", 1);
  DWORD code = 0;
  const int started =
      GfxRunProgram({"xvfb-run", "-a", "-s", "-screen 0 640x480x24", KV_CAPTURE_PEER, dir_ + "/"}, 60000, &code);
  if (asan)
    setenv("ASAN_OPTIONS", saved.c_str(), 1);
  else
    unsetenv("ASAN_OPTIONS");
  ASSERT_EQ(started, 1);
  // Five sheets and the captured background.
  ASSERT_EQ(code, 6u);
  const QImage bg = Read(dir_ + "/cap/bg.png");
  ASSERT_EQ(bg.size(), QSize(120, 90));
  EXPECT_EQ(bg.pixelColor(10, 45), QColor(255, 0, 0));
  EXPECT_EQ(bg.pixelColor(110, 45), QColor(0, 0, 255));
  const QImage n = Read(dir_ + "/cap/bg_ui_ctrls_n.png");
  EXPECT_EQ(n.pixelColor(20, 15), QColor(255, 0, 0));
  EXPECT_EQ(n.pixelColor(100, 80).alpha(), 0);
  EXPECT_FALSE(There("cap/bg.bmp"));
}

}  // namespace
