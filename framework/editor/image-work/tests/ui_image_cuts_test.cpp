// Control image cuts from state sheets made here: the files of each control
// type by name, a few pixels of the pieces, the ratio switch, the safety of
// image paths, the flags of missing pictures, and a control resized with its
// image files.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "platform/base/tchar.h"
#include "platform/kits/ximage.h"
#include "png9_editor_dlg.h"
#include "str_geometry.h"
#include "test_env.h"
#include "ui_res_records.h"

namespace {

std::u16string U16(const std::string& s) { return std::u16string(s.begin(), s.end()); }

constexpr RGBQUAD kBlue{200, 0, 0, 255};    // the background
constexpr RGBQUAD kGreen{0, 180, 0, 255};   // sheet n
constexpr RGBQUAD kRed{0, 0, 220, 255};     // sheet c
constexpr RGBQUAD kYellow{0, 220, 220, 255};  // sheet d
constexpr RGBQUAD kClear{0, 0, 0, 0};

void Fill(CxImage& image, long l, long t, long r, long b, RGBQUAD c) {
  for (long y = t; y < b; ++y)
    for (long x = l; x < r; ++x) image.SetPixelColor(x, y, c);
}

bool SameColour(RGBQUAD a, RGBQUAD b) {
  return a.rgbRed == b.rgbRed && a.rgbGreen == b.rgbGreen && a.rgbBlue == b.rgbBlue && a.rgbReserved == b.rgbReserved;
}

class ImageCuts : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = korvath::testing::MakeTempDir("image-cuts") + "/";
    layout_ = U16(dir_ + "lay/");
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(dir_ + "lay")));
    Picture("lay/main.png", 100, 60, kBlue, {});
    ctrl_ = GfxNewUIResInfoDefault();
    group_ = GfxNewUIResGroupInfo();
    Place(10, 10, 40, 20);
  }
  void TearDown() override {
    GfxFreeUIResInfo(ctrl_);
    GfxDeleteUIResGroupInfo(group_);
    for (TCHAR* f : list_) std::free(f);
  }
  // A picture of w x h in `base`, with the rectangles (l, t, r, b, colour) on it.
  struct Block {
    long l, t, r, b;
    RGBQUAD c;
  };
  void Picture(const std::string& name, long w, long h, RGBQUAD base, std::vector<Block> blocks) {
    CxImage image;
    ASSERT_TRUE(image.Create(w, h, 32, CXIMAGE_FORMAT_PNG));
    Fill(image, 0, 0, w, h, base);
    for (const Block& b : blocks) Fill(image, b.l, b.t, b.r, b.b, b.c);
    ASSERT_TRUE(image.Save(U16(dir_ + name).c_str(), CXIMAGE_FORMAT_PNG));
  }
  // A state sheet: transparent, the control's area in `c`, its left half column 0..4 in white.
  void Sheet(char letter, RGBQUAD c) {
    Picture(std::string("lay/main_ui_ctrls_") + letter + ".png", 100, 60, kClear, {{10, 10, 50, 30, c}});
  }
  void Place(LONG x, LONG y, LONG w, LONG h) {
    ctrl_->pos = POINT{x, y};
    ctrl_->size = SIZE{w, h};
  }
  void SetPath(const char16_t* path) {
    std::free(ctrl_->image_path);
    ctrl_->image_path = tcsdup(path);
  }
  int Cut(int kind = 3, int imageKind = 7, tagFSIZE* ratio = nullptr, BOOL ninePatch = FALSE,
          const char16_t* bg = u"main.png") {
    return CPng9EditorDlg::SplitUIImageFromCtrl(bg, nullptr, nullptr, group_, ctrl_, nullptr, nullptr, nullptr,
                                                nullptr, U16(dir_).c_str(), kind, layout_.c_str(), nullptr,
                                                U16(dir_ + "out/").c_str(), nullptr, nullptr, resolved_, &list_,
                                                imageKind, ratio, &sheets_, ninePatch, FALSE);
  }
  // Every file below `sub` of the temporary folder, relative to it, sorted.
  std::set<std::string> Files(const std::string& sub) const {
    std::set<std::string> out;
    QDir base(QString::fromStdString(dir_ + sub));
    for (const QFileInfo& f : base.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
      if (f.isDir()) {
        for (const std::string& inner : Files(sub + "/" + f.fileName().toStdString()))
          out.insert(f.fileName().toStdString() + "/" + inner);
      } else {
        out.insert(f.fileName().toStdString());
      }
    }
    return out;
  }
  CxImage Load(const std::string& name) const {
    CxImage image;
    image.Load(U16(dir_ + name).c_str());
    return image;
  }

  std::string dir_;
  std::u16string layout_;
  ui_res_info_s* ctrl_ = nullptr;
  ui_res_group_info_s* group_ = nullptr;
  std::vector<TCHAR*> list_;
  int sheets_ = -1;
  TCHAR resolved_[MAX_PATH] = {};
};

TEST_F(ImageCuts, ButtonGetsStateFilesAndPressedLookFromNormalSheet) {
  Sheet('n', kGreen);
  Sheet('c', kRed);
  ctrl_->ctrl_type = 12;
  SetPath(u"btn/ok_*.png");
  EXPECT_EQ(Cut(), 4);
  EXPECT_EQ(ctrl_->image_status, 4);
  EXPECT_EQ(sheets_, 2);
  ASSERT_EQ(list_.size(), 2u);
  std::u16string expected = layout_ + u"main.png";
  for (char16_t& c : expected)
    if (c == u'/') c = u'\\';
  EXPECT_EQ(std::u16string(resolved_), expected);
  // The group's "bg" piece, then n, p (from the n sheet, framed) and c.
  EXPECT_EQ(Files("lay/btn"), (std::set<std::string>{"bg.png", "ok_c.png", "ok_n.png", "ok_p.png"}));
  CxImage n = Load("lay/btn/ok_n.png"), p = Load("lay/btn/ok_p.png"), bg = Load("lay/btn/bg.png");
  ASSERT_EQ(n.GetWidth(), 40u);
  ASSERT_EQ(n.GetHeight(), 20u);
  EXPECT_TRUE(SameColour(n.GetPixelColor(0, 0), kGreen));
  EXPECT_TRUE(SameColour(bg.GetPixelColor(5, 5), kBlue));
  // The pressed look: the border in the inverse colour, the inside as the normal piece.
  const RGBQUAD inverse{static_cast<BYTE>(255 - kGreen.rgbBlue), static_cast<BYTE>(255 - kGreen.rgbGreen),
                        static_cast<BYTE>(255 - kGreen.rgbRed), 255};
  EXPECT_TRUE(SameColour(p.GetPixelColor(0, 0), inverse));
  EXPECT_TRUE(SameColour(p.GetPixelColor(39, 19), inverse));
  EXPECT_TRUE(SameColour(p.GetPixelColor(20, 10), kGreen));
  EXPECT_TRUE(SameColour(Load("lay/btn/ok_c.png").GetPixelColor(20, 10), kRed));
}

// The files each kind of control gets from the n, c and d sheets.
struct TypeCase {
  int type;
  SIZE indicator;
  std::set<std::string> lay;  // files below lay/ (the background and the sheets left out)
  std::set<std::string> out;  // files below out/
};

class ImageCutsByType : public ImageCuts, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(ImageCutsByType, WritesTheFilesOfItsType) {
  const TypeCase& c = GetParam();
  Sheet('n', kGreen);
  Sheet('c', kRed);
  Sheet('d', kYellow);
  ctrl_->ctrl_type = c.type;
  ctrl_->indicator_size = c.indicator;
  SetPath(u"k/x_*.png");
  const int written = Cut();
  std::set<std::string> lay = Files("lay/k"), out = Files("out");
  EXPECT_EQ(lay, c.lay);
  EXPECT_EQ(out, c.out);
  EXPECT_EQ(written, static_cast<int>(lay.size() + out.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Types, ImageCutsByType,
    ::testing::Values(
        // A button: n, p (from n), c, d; the letter q is a check box's.
        TypeCase{12, {}, {"bg.png", "x_n.png", "x_p.png", "x_c.png", "x_d.png"}, {}},
        // A check box with an indicator: each state also as an indicator image.
        TypeCase{23, {8, 8}, {"bg.png", "x_n.png", "x_p.png", "x_c.png", "x_d.png", "x_i_n.png", "x_i_p.png",
                              "x_i_c.png", "x_i_d.png"}, {}},
        // Sequence controls: numbered from 1 by state position.
        TypeCase{10, {}, {"bg.png", "x_01.png", "x_02.png", "x_03.png", "x_05.png"}, {}},
        // Types 25 and 39: the group background in place of the letter, then the letters.
        TypeCase{25, {}, {"bg.png", "x_bg.png", "x_n.png", "x_p.png", "x_c.png", "x_d.png"}, {}},
        // Gauges: the background and frames numbered from 0, then one per step (max_chars 0: step 00).
        TypeCase{29, {}, {"bg.png", "x_bg.png", "x_00.png", "x_01.png", "x_02.png", "x_04.png"}, {}},
        // Animation views: only the "bg" file of the output folder (here the target's own folder).
        TypeCase{74, {}, {"bg.png"}, {}}));

TEST_F(ImageCuts, TargetWithoutStarGetsOneFileFromTheFirstSheet) {
  Sheet('c', kRed);
  Sheet('d', kYellow);
  ctrl_->ctrl_type = 12;
  SetPath(u"single.png");
  // bg.png of the layout folder, then single.png from the c sheet (no n sheet, so no p either).
  EXPECT_EQ(Cut(), 2);
  EXPECT_TRUE(SameColour(Load("lay/single.png").GetPixelColor(3, 3), kRed));
}

TEST_F(ImageCuts, NinePatchVariantHasBorderAndStretchMarks) {
  Sheet('n', kGreen);
  ctrl_->ctrl_type = 12;
  SetPath(u"np/b_*.png");
  Cut(3, 7, nullptr, TRUE);
  CxImage nine = Load("lay/np/b_n.9.png");
  ASSERT_EQ(nine.GetWidth(), 42u);
  ASSERT_EQ(nine.GetHeight(), 22u);
  const RGBQUAD black{0, 0, 0, 255};
  EXPECT_TRUE(SameColour(nine.GetPixelColor(21, 0), black));
  EXPECT_TRUE(SameColour(nine.GetPixelColor(21, 21), black));
  EXPECT_TRUE(SameColour(nine.GetPixelColor(0, 11), black));
  EXPECT_TRUE(SameColour(nine.GetPixelColor(41, 11), black));
  EXPECT_EQ(nine.GetPixelColor(0, 0).rgbReserved, 0);
  EXPECT_EQ(nine.GetPixelColor(20, 0).rgbReserved, 0);
  EXPECT_TRUE(SameColour(nine.GetPixelColor(1, 1), kGreen));
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(dir_ + "lay/np/b_n.png")));
}

// A nine-patch file's border holds only transparent pixels and its four black
// marks, also for a pressed look framed from the n sheet and for a scaled cut.
TEST_F(ImageCuts, NinePatchBorderStaysCleanWhenFramedOrScaled) {
  Sheet('n', kGreen);  // no p sheet: p is the n piece with the saver's frame
  ctrl_->ctrl_type = 12;
  const RGBQUAD black{0, 0, 0, 255};
  const RGBQUAD inverse{255, 75, 255, 255};  // of kGreen
  const struct {
    const char16_t* path;
    double scale;
    unsigned width, height;
  } cases[] = {{u"n1/b_*.png", 1.0, 42, 22}, {u"n2/b_*.png", 2.0, 82, 42}};
  for (const auto& c : cases) {
    SetPath(c.path);
    tagFSIZE ratio{c.scale, c.scale};
    Cut(3, 7, &ratio, TRUE);
    const std::string folder = c.scale == 1.0 ? "lay/n1/" : "lay/n2/";
    for (const char* name : {"b_n.9.png", "b_p.9.png"}) {
      SCOPED_TRACE(folder + name);
      CxImage nine = Load(folder + name);
      ASSERT_EQ(nine.GetWidth(), c.width);
      ASSERT_EQ(nine.GetHeight(), c.height);
      const long w = static_cast<long>(c.width), h = static_cast<long>(c.height);
      auto edgeMarks = [&](std::vector<std::pair<long, long>> pixels) {
        int marks = 0;
        for (const auto& [x, y] : pixels) {
          const RGBQUAD p = nine.GetPixelColor(x, y);
          if (SameColour(p, black)) {
            ++marks;
          } else {
            EXPECT_EQ(p.rgbReserved, 0) << x << "," << y;
          }
        }
        return marks;
      };
      std::vector<std::pair<long, long>> top, bottom, left, right;
      for (long x = 0; x < w; ++x) top.push_back({x, 0}), bottom.push_back({x, h - 1});
      for (long y = 1; y < h - 1; ++y) left.push_back({0, y}), right.push_back({w - 1, y});
      EXPECT_EQ(edgeMarks(top), 1);
      EXPECT_EQ(edgeMarks(bottom), 1);
      EXPECT_EQ(edgeMarks(left), 1);
      EXPECT_EQ(edgeMarks(right), 1);
      EXPECT_TRUE(SameColour(nine.GetPixelColor((w - 2) / 2 + 1, 0), black));
      EXPECT_TRUE(SameColour(nine.GetPixelColor(0, (h - 2) / 2 + 1), black));
    }
    // The pressed look's frame lies on the piece, inside the border.
    CxImage p = Load(folder + "b_p.9.png");
    EXPECT_TRUE(SameColour(p.GetPixelColor(1, 1), inverse));
    EXPECT_TRUE(SameColour(p.GetPixelColor(static_cast<long>(c.width) - 2, static_cast<long>(c.height) - 2), inverse));
    EXPECT_TRUE(SameColour(p.GetPixelColor(5, 5), kGreen));
    EXPECT_TRUE(SameColour(Load(folder + "b_n.9.png").GetPixelColor(1, 1), kGreen));
  }
}

TEST_F(ImageCuts, BmpOutputDrawsTheSheetOverTheBackground) {
  // The n sheet covers only the left half of the control.
  Picture("lay/main_ui_ctrls_n.png", 100, 60, kClear, {{10, 10, 30, 30, kGreen}});
  ctrl_->ctrl_type = 12;
  SetPath(u"bm/b_*.png");
  Cut(3, 1);
  CxImage n = Load("lay/bm/b_n.bmp");
  ASSERT_TRUE(n.IsValid());
  EXPECT_EQ(n.GetPixelColor(5, 5, false).rgbGreen, kGreen.rgbGreen);
  EXPECT_EQ(n.GetPixelColor(30, 5, false).rgbBlue, kBlue.rgbBlue);
  EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(dir_ + "lay/bm/bg.bmp")));
}

// Whether the saved pieces are scaled: both values above 0 and one at least 1e-4 away from 1.
TEST_F(ImageCuts, RatioScalesOnlyBeyondTheMargin) {
  Picture("lay/wide.png", 5000, 2, kBlue, {});
  Picture("lay/wide_ui_ctrls_n.png", 5000, 2, kGreen, {});
  ctrl_->ctrl_type = 12;
  Place(0, 0, 5000, 1);
  const struct {
    double cx, cy;
    unsigned width;
  } cases[] = {{1.00005, 1.0, 5000}, {1.0002, 1.0, 5001}, {2.0, 0.0, 5000}, {0.5, 1.0, 2500}};
  int k = 0;
  for (const auto& c : cases) {
    const std::u16string path = u"r" + U16(std::to_string(k++)) + u"_*.png";
    SetPath(path.c_str());
    tagFSIZE ratio{c.cx, c.cy};
    Cut(3, 7, &ratio, FALSE, u"wide.png");
    CxImage n;
    ASSERT_TRUE(n.Load((layout_ + path.substr(0, path.size() - 5) + u"n.png").c_str()));
    EXPECT_EQ(n.GetWidth(), c.width) << c.cx << " x " << c.cy;
  }
  // Many pieces were scaled: the control's first position and size are not scaled with each of them.
  ctrl_->pos_orig = POINT{8, 8};
  ctrl_->size_orig = SIZE{5000, 1};
  tagFSIZE half{0.5, 0.5};
  SetPath(u"again_*.png");
  Cut(3, 7, &half, FALSE, u"wide.png");
  EXPECT_EQ(ctrl_->pos_orig.x, 8);
  EXPECT_EQ(ctrl_->size_orig.cx, 5000);
}

TEST_F(ImageCuts, PathsLeavingTheFolderAreRefused) {
  Sheet('n', kGreen);
  ctrl_->ctrl_type = 12;
  ctrl_->image_status = 7;
  const std::u16string outside = U16(dir_ + "abs_*.png");
  for (const std::u16string& path : {std::u16string(u"../esc_*.png"), std::u16string(u"a\\..\\..\\esc_*.png"),
                                     std::u16string(u"a/../../esc_*.png"), outside, std::u16string(u"C:\\x_*.png")}) {
    SetPath(path.c_str());
    EXPECT_EQ(Cut(), 0) << std::string(path.begin(), path.end());
    EXPECT_EQ(ctrl_->image_status, 0);
  }
  EXPECT_EQ(Files(""), (std::set<std::string>{"lay/main.png", "lay/main_ui_ctrls_n.png"}));
}

TEST_F(ImageCuts, MissingPicturesSetTheControlAndGroupFlags) {
  ctrl_->ctrl_type = 12;
  SetPath(u"m/b_*.png");
  EXPECT_EQ(Cut(3, 7, nullptr, FALSE, u"gone.png"), 0);
  EXPECT_EQ(ctrl_->image_missing, 1);
  EXPECT_EQ(group_->bg_load_failed, 1);
  EXPECT_EQ(ctrl_->image_status, 0);
  // The next cut from a picture that loads clears both.
  EXPECT_EQ(Cut(), 2);
  EXPECT_EQ(ctrl_->image_missing, 0);
  EXPECT_EQ(group_->bg_load_failed, 0);
}

TEST_F(ImageCuts, WithoutSheetsTheBackgroundGivesNormalAndPressedFiles) {
  ctrl_->ctrl_type = 23;  // a check box: the pressed file also shows a box
  Place(10, 10, 40, 50);
  SetPath(u"ns/c_*.png");
  EXPECT_EQ(Cut(), 2);
  EXPECT_EQ(sheets_, 0);
  CxImage n = Load("lay/ns/c_n.png"), p = Load("lay/ns/c_p.png");
  ASSERT_EQ(p.GetWidth(), 40u);
  EXPECT_TRUE(SameColour(n.GetPixelColor(0, 0), kBlue));
  const RGBQUAD inverse{55, 255, 255, 255};
  EXPECT_TRUE(SameColour(p.GetPixelColor(0, 0), inverse));
  EXPECT_TRUE(SameColour(p.GetPixelColor(1, 1), kBlue));
  // The box: inset 2 across (the width is under 42), 4 down; its diagonal.
  EXPECT_TRUE(SameColour(p.GetPixelColor(2, 4), inverse));
  EXPECT_TRUE(SameColour(p.GetPixelColor(10, 12), inverse));
  EXPECT_TRUE(SameColour(p.GetPixelColor(3, 8), kBlue));
}

TEST_F(ImageCuts, BackgroundControlCopiesItsPictureAndTakesItsSize) {
  ctrl_->ctrl_type = 1;
  SetPath(u"copy/screen.png");
  Place(0, 0, 1, 1);
  EXPECT_EQ(Cut(), 1);
  CxImage copy = Load("lay/copy/screen.png");
  EXPECT_EQ(copy.GetWidth(), 100u);
  EXPECT_EQ(ctrl_->size.cx, 100);
  EXPECT_EQ(ctrl_->size.cy, 60);
  EXPECT_EQ(ctrl_->size_orig.cy, 60);
}

TEST_F(ImageCuts, TextClockGetsNumberStripsAndDigitAreas) {
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(dir_ + "lay/tc")));
  for (int d = 0; d < 10; ++d) {
    const RGBQUAD c{static_cast<BYTE>(d * 20), 0, 0, 255};
    Picture("lay/tc/t_num_" + std::to_string(d) + ".png", 4, 6, kClear, {{1, 1, 3, 5, c}});
  }
  Picture("lay/tc/t_am.png", 5, 6, kClear, {{0, 0, 1, 1, kRed}});
  Picture("lay/tc/t_pm.png", 5, 6, kClear, {{0, 0, 1, 1, kYellow}});
  Sheet('n', kGreen);
  ctrl_->ctrl_type = 31;
  ctrl_->text_area[4][0] = 30;
  ctrl_->text_area[4][1] = 10;
  Place(10, 10, 40, 20);
  // Hour at 0, minute at 12, second at 24 (control-relative).
  const int areas[4][2] = {{0, 0}, {0, 2}, {12, 2}, {24, 2}};
  for (int a = 1; a <= 3; ++a) {
    ctrl_->text_area[a][0] = areas[a][0];
    ctrl_->text_area[a][1] = areas[a][1];
    ctrl_->text_area[a][3] = 8;
  }
  SetPath(u"tc/t_*.png");
  Cut();
  for (const char* name : {"lay/tc/t_hour_nums10.png", "lay/tc/t_minute_nums10.png", "lay/tc/t_second_nums10.png"}) {
    CxImage strip = Load(name);
    ASSERT_EQ(strip.GetWidth(), 80u) << name;
    ASSERT_EQ(strip.GetHeight(), 6u) << name;
    // Cell 3 shows digit 3 inside, the background piece at its corner; cell 13 digit 3 too.
    EXPECT_EQ(strip.GetPixelColor(3 * 4 + 1, 1).rgbBlue, 60) << name;
    EXPECT_EQ(strip.GetPixelColor(13 * 4 + 2, 2).rgbBlue, 60) << name;
    EXPECT_TRUE(SameColour(strip.GetPixelColor(3 * 4, 0), kBlue)) << name;
  }
  for (int a = 1; a <= 3; ++a) {
    EXPECT_EQ(ctrl_->text_area[a][2], 4);
    EXPECT_EQ(ctrl_->text_area[a][3], 6);
    EXPECT_EQ(ctrl_->area_digit_size[a][0], 4);
  }
  // The am/pm strip over the background at area 4; the area's width and height fields take its far corner.
  CxImage ampm = Load("lay/tc/t_ampm.png");
  ASSERT_EQ(ampm.GetWidth(), 10u);
  EXPECT_TRUE(SameColour(ampm.GetPixelColor(0, 0), kRed));
  EXPECT_TRUE(SameColour(ampm.GetPixelColor(5, 0), kYellow));
  EXPECT_TRUE(SameColour(ampm.GetPixelColor(7, 3), kBlue));
  EXPECT_EQ(ctrl_->text_area[4][2], 35);
  EXPECT_EQ(ctrl_->text_area[4][3], 16);
  EXPECT_EQ(ctrl_->area_digit_size[4][0], 4);
  // The group background rewritten with the separators taken from the sheet (after the two hour digits).
  CxImage bg = Load("lay/tc/t_bg.png");
  ASSERT_TRUE(bg.IsValid());
  EXPECT_TRUE(SameColour(bg.GetPixelColor(9, 3), kGreen));
  EXPECT_TRUE(SameColour(bg.GetPixelColor(3, 3), kBlue));
}

// Where the files of each target go: Android and Qt below the output folder
// (the module name or the resource folder in the name), others beside the layout.
TEST_F(ImageCuts, TargetKindsPlaceTheFiles) {
  Sheet('n', kGreen);
  ctrl_->ctrl_type = 12;
  const struct {
    int kind;
    const char16_t* module;
    const char16_t* res;
    std::set<std::string> out;
    std::set<std::string> lay;
  } cases[] = {
      {1, u"app", u"drawable", {"app_t/b_n.png", "app_t/b_p.png", "app_t/bg.png"}, {}},
      {5, u"app", u"res", {"res/t/b_n.png", "res/t/b_p.png", "res/t/bg.png"}, {}},
      {5, nullptr, nullptr, {"t/b_n.png", "t/b_p.png", "t/bg.png"}, {}},
      {2, u"app", u"res", {}, {"t/b_n.bmp", "t/b_p.bmp", "t/bg.bmp"}},
  };
  for (const auto& c : cases) {
    QDir(QString::fromStdString(dir_ + "out")).removeRecursively();
    QDir(QString::fromStdString(dir_ + "lay/t")).removeRecursively();
    SetPath(u"t/b_*.png");
    const int written = CPng9EditorDlg::SplitUIImageFromCtrl(
        u"main.png", nullptr, nullptr, group_, ctrl_, nullptr, nullptr, nullptr, nullptr, U16(dir_).c_str(), c.kind,
        layout_.c_str(), nullptr, U16(dir_ + "out/").c_str(), c.module, c.res, nullptr, nullptr, 0, nullptr, nullptr,
        FALSE, FALSE);
    std::set<std::string> lay;
    for (const std::string& f : Files("lay"))
      if (f.rfind("t/", 0) == 0) lay.insert(f);
    std::set<std::string> out = Files("out");
    if (c.kind == 2) out.erase("res/t");  // the resource copy's folders are made, empty
    EXPECT_EQ(out, c.out) << c.kind;
    EXPECT_EQ(lay, c.lay) << c.kind;
    EXPECT_EQ(written, 3) << c.kind;
  }
}

TEST_F(ImageCuts, GaugeBackgroundIsKeptUnlessOverwritingThenMergedWithTheOldOne) {
  Sheet('n', kGreen);
  ctrl_->ctrl_type = 29;
  ctrl_->max_chars = 2;
  SetPath(u"g/v_*.png");
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(dir_ + "lay/g")));
  // An older background: transparent with one red column at x = 3.
  Picture("lay/g/v_bg.png", 40, 20, kClear, {{3, 0, 4, 20, kRed}});
  // Kept without overwrite: bg.png of the folder, frames 00 (n) and 01 (p from n), then step 02.
  EXPECT_EQ(Cut(), 4);
  EXPECT_TRUE(SameColour(Load("lay/g/v_bg.png").GetPixelColor(10, 10), kClear));
  EXPECT_TRUE(SameColour(Load("lay/g/v_02.png").GetPixelColor(10, 10), kGreen));
  // Overwritten from the background piece, and the old one drawn over it as "bg.n".
  const int written = CPng9EditorDlg::SplitUIImageFromCtrl(
      u"main.png", nullptr, nullptr, group_, ctrl_, nullptr, nullptr, nullptr, nullptr, U16(dir_).c_str(), 3,
      layout_.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 7, nullptr, nullptr, FALSE, TRUE);
  EXPECT_EQ(written, 2);
  EXPECT_TRUE(SameColour(Load("lay/g/v_bg.png").GetPixelColor(10, 10), kBlue));
  CxImage merged = Load("lay/g/v_bg.n.png");
  EXPECT_TRUE(SameColour(merged.GetPixelColor(3, 5), kRed));
  EXPECT_TRUE(SameColour(merged.GetPixelColor(10, 5), kBlue));
}

TEST_F(ImageCuts, GaugeWithBmpOutputMergesItsImagesOntoTheBackgroundPiece) {
  Sheet('n', kGreen);
  ctrl_->ctrl_type = 29;
  SetPath(u"gb/v_*.png");
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(dir_ + "lay/gb")));
  Picture("lay/gb/v_needle.png", 40, 20, kClear, {{3, 0, 4, 20, kRed}});
  Cut(3, 1);
  // bg.bmp of the folder, v_bg.bmp, frames 00 and 01, and the needle drawn over the background piece.
  EXPECT_EQ(Files("lay/gb"), (std::set<std::string>{"bg.bmp", "v_00.bmp", "v_01.bmp", "v_bg.bmp", "v_needle.bmp",
                                                     "v_needle.png"}));
  CxImage merged = Load("lay/gb/v_needle.bmp");
  EXPECT_EQ(merged.GetPixelColor(3, 5, false).rgbRed, kRed.rgbRed);
  EXPECT_EQ(merged.GetPixelColor(10, 5, false).rgbBlue, kBlue.rgbBlue);
  // The frames of a BMP gauge show the background piece alone.
  EXPECT_EQ(Load("lay/gb/v_00.bmp").GetPixelColor(10, 5, false).rgbBlue, kBlue.rgbBlue);
}

TEST_F(ImageCuts, CalendarGetsYearMonthDayAndWeekStrips) {
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(dir_ + "lay/cal")));
  for (int d = 0; d < 10; ++d)
    Picture("lay/cal/c_num_" + std::to_string(d) + ".png", 3, 5, kClear, {{1, 1, 2, 4, {static_cast<BYTE>(d), 0, 0, 255}}});
  for (int d = 0; d < 7; ++d)
    Picture("lay/cal/c_week_" + std::to_string(d) + ".png", 6, 4, kClear, {{0, 0, 1, 1, {0, static_cast<BYTE>(d), 0, 255}}});
  Sheet('n', kGreen);
  ctrl_->ctrl_type = 36;
  SetPath(u"cal/c_*.png");
  Cut();
  const struct {
    const char* name;
    unsigned width;
  } strips[] = {{"lay/cal/c_year_nums10.png", 120}, {"lay/cal/c_month_nums10.png", 60}, {"lay/cal/c_day_nums10.png", 60}};
  for (const auto& st : strips) {
    CxImage strip = Load(st.name);
    ASSERT_EQ(strip.GetWidth(), st.width) << st.name;
    EXPECT_EQ(strip.GetHeight(), 5u) << st.name;
    EXPECT_EQ(strip.GetPixelColor(7 * 3 + 1, 2).rgbBlue, 7) << st.name;
  }
  CxImage year = Load("lay/cal/c_year_nums10.png");
  EXPECT_EQ(year.GetPixelColor(37 * 3 + 1, 2).rgbBlue, 7);  // cell 37 shows digit 7
  CxImage weeks = Load("lay/cal/c_weeks.png");
  ASSERT_EQ(weeks.GetWidth(), 42u);
  EXPECT_EQ(weeks.GetPixelColor(5 * 6, 0).rgbGreen, 5);
  EXPECT_TRUE(SameColour(weeks.GetPixelColor(5 * 6 + 3, 2), kBlue));
  EXPECT_EQ(ctrl_->text_area[2][2], 3);
  EXPECT_EQ(ctrl_->area_digit_size[3][0], 3);
}

TEST_F(ImageCuts, AnalogClockWithPngOutputRunsTheNeedleSplit) {
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(dir_ + "lay/clk")));
  Picture("lay/clk/clock_hour_01.png", 8, 8, kGreen, {});
  Sheet('n', kGreen);
  ctrl_->ctrl_type = 33;
  SetPath(u"clk/face_*.png");
  Cut();
  EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(dir_ + "lay/clk/bg.png")));
  // The sheet first, then the clock images the needle split collected beside the target.
  ASSERT_EQ(list_.size(), 3u);  // the n sheet, bg.png and the hour hand
  EXPECT_EQ(std::u16string(list_.back()).substr(std::u16string(list_.back()).size() - 17), u"clock_hour_01.png");
}

// ---- resizing a control with its files

class ResizeCtrl : public ImageCuts {};

TEST_F(ResizeCtrl, ScalesControlAndStateFilesKeepingBackups) {
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(dir_ + "lay/rs")));
  Picture("lay/rs/b_n.png", 20, 10, kGreen, {});
  Picture("lay/rs/b_p.png", 20, 10, kRed, {});
  ctrl_->ctrl_type = 12;
  SetPath(u"rs/b_*.png");
  Place(10, 20, 20, 10);
  tagFSIZE ratio{2.0, 1.5};
  EXPECT_EQ(CPng9EditorDlg::ResizeUICtrl(ctrl_, layout_.c_str(), &ratio, SIZE{0, 0}, FALSE), 2);
  EXPECT_EQ(ctrl_->pos.x, 20);
  EXPECT_EQ(ctrl_->pos.y, 30);
  EXPECT_EQ(ctrl_->pos_orig.y, 30);
  EXPECT_EQ(ctrl_->size.cx, 40);
  EXPECT_EQ(ctrl_->size_orig.cy, 15);
  CxImage n = Load("lay/rs/b_n.png"), old = Load("lay/rs/b_n.png.bak");
  EXPECT_EQ(n.GetWidth(), 40u);
  EXPECT_EQ(n.GetHeight(), 15u);
  EXPECT_TRUE(SameColour(n.GetPixelColor(20, 7), kGreen));
  EXPECT_EQ(old.GetWidth(), 20u);
  EXPECT_EQ(Load("lay/rs/b_p.png").GetWidth(), 40u);
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(dir_ + "lay/rs/b_n.png.new")));

  // A fixed size: the files take it, the position the ratio's values.
  tagFSIZE none{0, 0};
  EXPECT_EQ(CPng9EditorDlg::ResizeUICtrl(ctrl_, layout_.c_str(), &none, SIZE{30, 12}, TRUE), 2);
  EXPECT_EQ(ctrl_->pos.x, 20);
  EXPECT_EQ(ctrl_->size.cx, 30);
  EXPECT_EQ(Load("lay/rs/b_p.png").GetHeight(), 12u);
  EXPECT_EQ(Load("lay/rs/b_p.png.bak").GetHeight(), 15u);
}

TEST_F(ResizeCtrl, ControlWithoutImageCountsOneAndBadArgumentsNone) {
  tagFSIZE ratio{0.5, 0.5};
  Place(10, 10, 40, 20);
  EXPECT_EQ(CPng9EditorDlg::ResizeUICtrl(ctrl_, layout_.c_str(), &ratio, SIZE{}, FALSE), 1);
  EXPECT_EQ(ctrl_->size.cx, 20);
  EXPECT_EQ(CPng9EditorDlg::ResizeUICtrl(ctrl_, layout_.c_str(), nullptr, SIZE{}, FALSE), 0);
  EXPECT_EQ(CPng9EditorDlg::ResizeUICtrl(ctrl_, nullptr, &ratio, SIZE{}, FALSE), 0);
  SetPath(u"../b_*.png");
  EXPECT_EQ(CPng9EditorDlg::ResizeUICtrl(ctrl_, layout_.c_str(), &ratio, SIZE{}, FALSE), 0);
  EXPECT_EQ(ctrl_->size.cx, 20);
}

}  // namespace
