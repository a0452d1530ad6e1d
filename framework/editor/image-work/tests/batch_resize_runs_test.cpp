// The batch runs on real files: the file-list resize in each of its modes
// (sizes, backups, restores, logs, refusals, a save that fails), and the
// layout-wide run over a package made here (cut files, the background saved
// with the cut controls painted out, skipped groups, background errors, the
// resize of a control's image and the design text).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "platform/base/tchar.h"
#include "platform/kits/ximage.h"
#include "png9_editor_dlg.h"
#include "str_geometry.h"
#include "test_env.h"
#include "ui_res_records.h"

namespace {

using D = CPng9EditorDlg;

// Widens char by char, which is right only for ASCII; the test file names and folders have to keep
// to that.
std::u16string U16(const std::string& s) { return std::u16string(s.begin(), s.end()); }
std::string U8(const std::u16string& s) { return QString::fromStdU16String(s).toStdString(); }

// RGBQUAD lists blue, green, red and then the reserved byte, used here as alpha, so {200, 0, 0,
// 255} is an opaque blue and not a red.
constexpr RGBQUAD kBlue{200, 0, 0, 255};
constexpr RGBQUAD kGreen{0, 180, 0, 255};
constexpr RGBQUAD kWhite{255, 255, 255, 255};
constexpr RGBQUAD kClear{0, 0, 0, 0};

bool Same(RGBQUAD a, RGBQUAD b) {
  return a.rgbRed == b.rgbRed && a.rgbGreen == b.rgbGreen && a.rgbBlue == b.rgbBlue && a.rgbReserved == b.rgbReserved;
}

// Every text the runs log, joined.
std::u16string g_log;
// Only the text is kept; the colour and position arguments of the callback are dropped. A null
// text adds nothing.
int CaptureLog(void*, const TCHAR* text, int, const TCHAR*, int, int) {
  g_log += text ? text : u"";
  return 0;
}

// Gives each test its own folder and a log that starts empty. The log callback is static state of
// the dialog class, so the one found in SetUp is kept and put back in TearDown; otherwise later
// tests would go on writing to g_log.
class BatchRuns : public ::testing::Test {
 protected:
  void SetUp() override {
    // The slash is part of dir_, because Path and Exists append the name directly.
    dir_ = korvath::testing::MakeTempDir("batch-runs") + "/";
    previousWnd_ = D::GetLogMsgCallbackWnd();
    previousFn_ = D::GetLogMsgCallback();
    D::SetLogMsgCallback(nullptr, &CaptureLog);
    g_log.clear();
  }
  void TearDown() override {
    D::SetLogMsgCallback(previousWnd_, previousFn_);
    // The list owns its strings, which come from tcsdup and so go back through free. The layout
    // runs get the same list to fill, so the paths they add are released here too.
    for (TCHAR* p : list_) std::free(p);
  }
  std::u16string Path(const std::string& name) const { return U16(dir_ + name); }
  bool Exists(const std::string& name) const { return QFileInfo::exists(QString::fromStdString(dir_ + name)); }
  // A picture of w x h in `base` with a white pixel at (1, 1), saved as `type`.
  void Picture(const std::string& name, long w, long h, RGBQUAD base = kBlue, DWORD type = CXIMAGE_FORMAT_PNG) {
    // An ASSERT in this helper leaves only the helper, and the calling test goes on; a picture
    // that was not written then shows up in the later checks.
    CxImage image;
    ASSERT_TRUE(image.Create(w, h, 32, type));
    for (long y = 0; y < h; ++y)
      for (long x = 0; x < w; ++x) image.SetPixelColor(x, y, base);
    image.SetPixelColor(1, 1, kWhite);
    ASSERT_TRUE(image.Save(Path(name).c_str(), type));
  }
  // The result of the load is not reported: a failed load shows as an image without the expected
  // size. Backups are read with an explicit type, as ".bak" names no picture format.
  CxImage Load(const std::string& name, DWORD type = CXIMAGE_FORMAT_UNKNOWN) const {
    CxImage image;
    image.Load(Path(name).c_str(), type);
    return image;
  }
  void Add(const std::string& name) { list_.push_back(tcsdup(Path(name).c_str())); }
  // The ratio and size are copies, so whatever the run might write through these pointers does not
  // reach the test.
  int Run(int mode, int pixels, tagFSIZE ratio, SIZE size) {
    return D::ResizeImagesWithFileList(&list_, mode, pixels, &ratio, &size);
  }

  std::string dir_;
  std::vector<TCHAR*> list_;
  CWnd* previousWnd_ = nullptr;
  D::log_text2_fn previousFn_ = nullptr;
};

// ---- the file-list resize

TEST_F(BatchRuns, RatioResizeReplacesEachFileAfterItsSaveAndKeepsTheOldOne) {
  Picture("a.png", 20, 10);
  Picture("same.png", 30, 15);
  Picture("tiny.png", 8, 8);
  QFile bad(QString::fromStdString(dir_ + "bad.png"));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  // Plain text under a picture name makes the open fail; the entry must be logged without stopping
  // the run.
  bad.write("not a picture");
  bad.close();
  for (const char* n : {"a.png", "same.png", "tiny.png", "bad.png"}) Add(n);

  // Three of the four entries count, since bad.png cannot be opened. With a factor of 1.5, a.png
  // goes from 20 x 10 to 30 x 15 and tiny.png from 8 x 8 to 12 x 12.
  EXPECT_EQ(Run(0, 0, {1.5, 1.5}, {0, 0}), 3);
  CxImage a = Load("a.png");
  EXPECT_EQ(a.GetWidth(), 30u);
  EXPECT_EQ(a.GetHeight(), 15u);
  // The backup still has the old width of 20, so it is the former file and not a copy of the
  // result.
  CxImage old = Load("a.png.bak", CXIMAGE_FORMAT_PNG);
  EXPECT_EQ(old.GetWidth(), 20u);
  // The result is first written under ".new"; that name must be gone once it has taken the place
  // of the source.
  EXPECT_FALSE(Exists("a.png.new"));
  // The number in front is the place in the list counted from 1, and it also advances for files
  // that fail, so bad.png is logged as 4.
  EXPECT_NE(g_log.find(u"1 : a.png (20 x 10 --> 30 x 15) --> Success\r\n"), std::u16string::npos) << U8(g_log);
  EXPECT_NE(g_log.find(u"3 : tiny.png (8 x 8 --> 12 x 12) --> Success"), std::u16string::npos) << U8(g_log);
  EXPECT_NE(g_log.find(u"4 : bad.png cannot open."), std::u16string::npos) << U8(g_log);
  EXPECT_NE(g_log.find(u"Success\r\n3 files resized.\r\n**FINISHED**\r\n"), std::u16string::npos) << U8(g_log);
}

TEST_F(BatchRuns, FixedSizeSkipsFilesOfThatSizeAndRefusesTinyResults) {
  Picture("same.png", 40, 30);
  Picture("other.png", 10, 10);
  Add("same.png");
  Add("other.png");
  // With a ratio of zero the fixed size applies. same.png already has 40 x 30 and is not counted,
  // which leaves other.png as the only resize.
  EXPECT_EQ(Run(0, 0, {0, 0}, {40, 30}), 1);
  EXPECT_NE(g_log.find(u"1 : same.png * same size * (40 x 30)\r\n"), std::u16string::npos) << U8(g_log);
  // A skipped file is not rewritten, so it must not get a backup either.
  EXPECT_FALSE(Exists("same.png.bak"));
  EXPECT_EQ(Load("other.png").GetWidth(), 40u);

  g_log.clear();
  // By now both files are 40 x 30, and a tenth of that is below the smallest size allowed, so
  // neither is written and the count is 0.
  EXPECT_EQ(Run(0, 0, {0.1, 0.1}, {0, 0}), 0);  // 40 x 30 -> 4 x 3, 40 x 30 -> 4 x 3
  EXPECT_NE(g_log.find(u"1 : same.png mis-sized (must larger than 5 x 5"), std::u16string::npos) << U8(g_log);
  EXPECT_NE(g_log.find(u"Failed\r\n"), std::u16string::npos);
  EXPECT_EQ(Load("same.png").GetWidth(), 40u);
}

TEST_F(BatchRuns, BackupsAreRestoredIntoThePictureName) {
  Picture("icon.bak", 12, 12);
  Picture("logo.png.bak", 12, 12);
  // A current logo.png already stands beside its backup, so the restore has to replace an existing
  // file here, while icon.png does not exist yet.
  Picture("logo.png", 7, 7, kGreen);
  Add("icon.bak");
  Add("logo.png.bak");
  EXPECT_EQ(Run(0, 0, {0, 0}, {24, 24}), 2) << U8(g_log);
  // "icon.bak" holds no picture extension once ".bak" is taken off, so the result gets ".png"
  // added.
  EXPECT_EQ(Load("icon.png").GetWidth(), 24u);
  // "logo.png.bak" becomes "logo.png" again (never "logo.png.png"); the restore keeps no backup of its own.
  EXPECT_EQ(Load("logo.png").GetWidth(), 24u);
  EXPECT_FALSE(Exists("logo.png.png"));
  EXPECT_TRUE(Exists("icon.bak"));
  EXPECT_TRUE(Exists("logo.png.bak"));
  // The backup keeps its 12 pixels: it is only read, and the scaled picture goes to the other
  // name.
  EXPECT_EQ(Load("logo.png.bak", CXIMAGE_FORMAT_PNG).GetWidth(), 12u);
}

TEST_F(BatchRuns, AFailedSaveLeavesTheFileAsItWas) {
  Picture("keep.png", 20, 20);
  // The new picture cannot be written: a folder stands where it would go.
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(dir_ + "keep.png.new")));
  Add("keep.png");
  // The size is valid, 20 x 20 doubled to 40 x 40, so the run gets as far as the save, and it is
  // the save that fails.
  EXPECT_EQ(Run(0, 0, {2, 2}, {0, 0}), 0);
  EXPECT_NE(g_log.find(u"1 : keep.png (20 x 20 --> 40 x 40) --> Error\r\n"), std::u16string::npos) << U8(g_log);
  EXPECT_EQ(Load("keep.png").GetWidth(), 20u);
  // No backup may appear, which shows that the source is moved aside only after the new picture
  // has been written.
  EXPECT_FALSE(Exists("keep.png.bak"));
  EXPECT_NE(g_log.find(u"Failed\r\n"), std::u16string::npos);
}

TEST_F(BatchRuns, CentringCutsTheLargerAxisEvenlyAndWritesBesideTheSource) {
  Picture("wide.png", 40, 20);
  Add("wide.png");
  // Mode 50 keeps the scale and changes only the canvas. The width loses 40 - 30 = 10 columns, 5
  // on each side, hence the offset -5. The height of 20 is smaller than 30, so its offset stays 0
  // and ten rows are added.
  EXPECT_EQ(Run(50, 0, {0, 0}, {30, 30}), 1);
  EXPECT_NE(g_log.find(u"[01]--> Success [wide.png] 40x20 -> 30x30 (-5, 0) \r\n"), std::u16string::npos)
      << U8(g_log);
  // The result takes ".new" before the extension and stays there, unlike the passing "a.png.new"
  // of the ratio resize.
  CxImage out = Load("wide.new.png");
  ASSERT_EQ(out.GetWidth(), 30u);
  ASSERT_EQ(out.GetHeight(), 30u);
  EXPECT_TRUE(Same(out.GetPixelColor(0, 0), kBlue));
  // Column 29 of the result is column 34 of the source, and 19 is the last row the source covers;
  // row 25 below lies in the added part.
  EXPECT_TRUE(Same(out.GetPixelColor(29, 19), kBlue));
  EXPECT_EQ(out.GetPixelColor(10, 25).rgbReserved, 0);  // below the picture: transparent
  EXPECT_EQ(Load("wide.png").GetWidth(), 40u);          // the source is not changed
}

TEST_F(BatchRuns, PaddingAndTrimmingByPixels) {
  Picture("pad.png", 20, 10);
  Picture("trim.png", 20, 10);
  Add("pad.png");
  // Mode 1 with 6 pixels widens the picture from 20 to 26 and leaves the height alone.
  EXPECT_EQ(Run(1, 6, {0, 0}, {0, 0}), 1);
  CxImage pad = Load("pad.png");
  EXPECT_EQ(pad.GetWidth(), 26u);
  EXPECT_EQ(pad.GetHeight(), 10u);
  EXPECT_TRUE(Same(pad.GetPixelColor(1, 1), kWhite));    // drawn at the origin
  // The added columns are 20 to 25, so column 23 lies inside them.
  EXPECT_EQ(pad.GetPixelColor(23, 5).rgbReserved, 0);    // the new strip is transparent
  // Here the backup replaces the extension, "pad.bak", whereas the ratio resize appends to the
  // full name.
  EXPECT_EQ(Load("pad.bak", CXIMAGE_FORMAT_PNG).GetWidth(), 20u);
  EXPECT_NE(g_log.find(u"[01]--> Success [pad.png] 20x10 -> 26x10 (0, 0) \r\n"), std::u16string::npos) << U8(g_log);

  // The list is emptied before the next run, or pad.png would be widened a second time. The
  // strings are freed first, because clear() releases only the pointers.
  for (TCHAR* p : list_) std::free(p);
  list_.clear();
  Add("trim.png");
  g_log.clear();
  // Mode 2 changes the height: 10 - 4 = 6 rows. The offset is -4 / 2 = -2, so row 0 of the result
  // is row 2 of the source, which is plain blue.
  EXPECT_EQ(Run(2, -4, {0, 0}, {0, 0}), 1);
  CxImage trim = Load("trim.png");
  EXPECT_EQ(trim.GetHeight(), 6u);
  // Half the trimmed rows come off the top: the white pixel (1, 1) is gone.
  EXPECT_TRUE(Same(trim.GetPixelColor(1, 0), kBlue));
  EXPECT_NE(g_log.find(u"20x10 -> 20x6 (0, -2) \r\n"), std::u16string::npos) << U8(g_log);
}

TEST_F(BatchRuns, MissingArgumentsAndModesWithoutWork) {
  tagFSIZE ratio{1, 1};
  SIZE size{0, 0};
  // A null list and a null ratio each end the run with "Nothing". An empty list is a valid
  // argument and ends with "Failed", as no file was resized.
  EXPECT_EQ(D::ResizeImagesWithFileList(nullptr, 0, 0, &ratio, &size), 0);
  EXPECT_EQ(D::ResizeImagesWithFileList(&list_, 0, 0, nullptr, &size), 0);
  EXPECT_EQ(g_log, u"Nothing\r\nNothing\r\n");
  g_log.clear();
  EXPECT_EQ(D::ResizeImagesWithFileList(&list_, 0, 0, &ratio, &size), 0);
  EXPECT_EQ(g_log, u"Failed\r\n");
  Picture("a.png", 10, 10);
  Add("a.png");
  g_log.clear();
  // Mode 7 has no work to do, so the file is skipped and the run closes as one without results.
  EXPECT_EQ(Run(7, 0, {0, 0}, {0, 0}), 0);
  EXPECT_EQ(g_log, u" --> SKIP\r\nFailed\r\n");
}

// ---- the layout-wide run

class LayoutRun : public BatchRuns {
 protected:
  // Builds the smallest package a run can walk: one scene with number 1, entered in the package's
  // map and pointing back to it. Groups and controls are added by each test.
  void SetUp() override {
    BatchRuns::SetUp();
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(dir_ + "lay")));
    pkg_ = GfxNewUIResPkgInfo();
    pkg_->package_name = tcsdup(u"com.example.app");
    pkg_->sheet_name = tcsdup(u"Main");
    pkg_->module_name = tcsdup(u"mod");
    pkg_->class_name = tcsdup(u"MainApp");
    // The line break is there on purpose, so that the design text test can see it taken out.
    pkg_->broadcast_msg = tcsdup(u"A\r\nB");
    pkg_->layout_dir = tcsdup(Path("lay/").c_str());
    scene_ = GfxNewUIResSceneInfo();
    scene_->scene_num = 1;
    scene_->pkg = pkg_;
    (*pkg_->scenes)[1] = scene_;
  }
  void TearDown() override {
    // Only the package is passed to a delete function; the scene and the groups are reached from
    // it through the maps filled here and in Group.
    GfxDeleteUIResPkgInfo(pkg_);
    BatchRuns::TearDown();
  }
  // The number is the key in the scene's map, so it has to differ between the groups of a test; a
  // repeated one would replace the earlier pointer and lose that group.
  ui_res_group_info_s* Group(int num, const char16_t* name) {
    ui_res_group_info_s* g = GfxNewUIResGroupInfo();
    g->name = tcsdup(name);
    g->group_num = num;
    g->scene = scene_;
    (*scene_->groups)[num] = g;
    return g;
  }
  // Adds the control at the end of the group's list, so the order of the calls is the order in the
  // log. The image may be null, for a control without a picture.
  ui_res_info_s* Ctrl(ui_res_group_info_s* g, int type, const char16_t* title, const char16_t* image, LONG x, LONG y,
                      LONG w, LONG h) {
    ui_res_info_s* c = GfxNewUIResInfoDefault();
    c->ctrl_type = type;
    c->title = tcsdup(title);
    if (image) c->image_path = tcsdup(image);
    c->pos = POINT{x, y};
    c->size = SIZE{w, h};
    GfxUIResGroupCtrls(g)->push_back(c);
    // The first control of type 1 becomes the group's background; later ones leave it as it is.
    if (type == 1 && !g->bg_ctrl) g->bg_ctrl = c;
    return c;
  }
  // A group background of 60 x 40 (blue, row 9 white above the button) and its normal sheet.
  void Backdrop(const std::string& base) {
    // The green block covers columns 10 to 29 and rows 10 to 19. The cut test places its button on
    // exactly this rectangle, so the two must be changed together.
    CxImage bg;
    ASSERT_TRUE(bg.Create(60, 40, 32, CXIMAGE_FORMAT_PNG));
    for (long y = 0; y < 40; ++y)
      for (long x = 0; x < 60; ++x) bg.SetPixelColor(x, y, y == 9 ? kWhite : (x >= 10 && x < 30 && y >= 10 && y < 20 ? kGreen : kBlue));
    ASSERT_TRUE(bg.Save(Path("lay/" + base + ".png").c_str(), CXIMAGE_FORMAT_PNG));
    CxImage sheet;
    ASSERT_TRUE(sheet.Create(60, 40, 32, CXIMAGE_FORMAT_PNG));
    for (long y = 10; y < 20; ++y)
      for (long x = 10; x < 30; ++x) sheet.SetPixelColor(x, y, kGreen);
    ASSERT_TRUE(sheet.Save(Path("lay/" + base + "_ui_ctrls_n.png").c_str(), CXIMAGE_FORMAT_PNG));
  }
  // The run receives the fixture's own text_ and list_, so a test can prepare them beforehand and
  // read what was left in them afterwards.
  int Proc(int subMode, int outKind, tagFSIZE ratio, BOOL design = FALSE) {
    return D::ResizeOrSplitImages_Proc(pkg_, Path("").c_str(), Path("").c_str(), subMode, outKind, 0, nullptr,
                                       &text_, &list_, &ratio, SIZE{0, 0}, 0, 0, 0, design);
  }

  ui_res_info_list_pkg_s* pkg_ = nullptr;
  ui_res_scene_info_s* scene_ = nullptr;
  CString text_;
};

TEST_F(LayoutRun, CutWritesTheControlsAndTheBackgroundWithThemPaintedOut) {
  Backdrop("main");
  Backdrop("hidden");
  ui_res_group_info_s* main = Group(1, u"MainWnd");
  Ctrl(main, 1, u"BG", u"main.png", 0, 0, 60, 40);
  ui_res_info_s* button = Ctrl(main, 12, u"OK", u"btn_*.png", 10, 10, 20, 10);
  // This group is built just like the first and differs only in the '#' of its name, so its
  // missing output can come only from being skipped.
  ui_res_group_info_s* hidden = Group(2, u"#Hidden");
  Ctrl(hidden, 1, u"BG", u"hidden.png", 0, 0, 60, 40);
  Ctrl(hidden, 12, u"X", u"x_*.png", 10, 10, 20, 10);
  text_ = u"generated";

  // The background control is its own file (nothing to copy); the button is cut.
  EXPECT_EQ(Proc(2, 6, {1, 1}), 1) << U8(g_log);
  EXPECT_NE(g_log.find(u"\r\n---START (com.example.app / Main)---\r\n"), std::u16string::npos) << U8(g_log);
  EXPECT_NE(g_log.find(u"> 1 : main.png\r\n"), std::u16string::npos);
  EXPECT_NE(g_log.find(u"> 2 : btn_*.png (file checking skipped)\r\n"), std::u16string::npos);
  EXPECT_NE(g_log.find(u"--- ENDED. (NO ERROR) --\r\n"), std::u16string::npos);
  EXPECT_EQ(g_log.find(u"x_*.png"), std::u16string::npos);  // the '#' group is skipped

  // The '*' in the image name stands for the state: the cut from the normal sheet is written with
  // "n" in its place.
  EXPECT_TRUE(Exists("lay/btn_n.png"));
  EXPECT_GT(button->image_status, 0);
  // The background goes to "res\" with the button painted in the colour just above it.
  CxImage saved = Load("res/main.png");
  ASSERT_TRUE(saved.IsValid());
  // The button starts at row 10, so the fill comes from row 9, the white one. Pixel (15, 15) was
  // green before; (40, 15) lies outside the button and keeps its blue.
  EXPECT_TRUE(Same(saved.GetPixelColor(15, 15), kWhite));
  EXPECT_TRUE(Same(saved.GetPixelColor(40, 15), kBlue));
  EXPECT_TRUE(Exists("lay/main.png.gen"));
  EXPECT_EQ(main->bg_generated, 1);
  EXPECT_FALSE(Exists("res/hidden.png"));
  EXPECT_EQ(hidden->bg_generated, 0);
  // The text buffer went into the group and was emptied; the background is listed once.
  ASSERT_NE(main->gen_text, nullptr);
  EXPECT_EQ(std::u16string(main->gen_text), u"generated");
  EXPECT_TRUE(text_.IsEmpty());
  ASSERT_EQ(list_.size(), 2u);  // the background and the normal sheet
  // "main.png" has 8 characters, so finding it at size - 8 means that the path ends with it.
  EXPECT_EQ(std::u16string(list_[0]).find(u"main.png"), std::u16string(list_[0]).size() - 8);
}

TEST_F(LayoutRun, MissingBackgroundAndFilesAreLoggedAndTheRunGoesOn) {
  ui_res_group_info_s* g = Group(1, u"Lost");
  Ctrl(g, 1, u"BG", u"nowhere.png", 0, 0, 60, 40);
  ui_res_info_s* pic = Ctrl(g, 10, u"Pic", u"pic.png", 0, 0, 10, 10);
  // Neither picture exists on disk. Nothing is cut, yet the control after the failed background is
  // still visited and logged as number 2.
  EXPECT_EQ(Proc(2, 6, {1, 1}), 0);
  // The error code is a static member that outlives the call; the closing log line shows the same
  // 1.
  EXPECT_EQ(D::m_nErrCode, 1);
  EXPECT_EQ(g->bg_load_failed, 1);
  EXPECT_NE(g_log.find(u"> [*ERROR*] Invalid file or file not found. ("), std::u16string::npos) << U8(g_log);
  EXPECT_NE(g_log.find(u"> 2 : pic.png [*ERROR*] File not found. ("), std::u16string::npos) << U8(g_log);
  EXPECT_EQ(pic->image_missing, 1);
  EXPECT_NE(g_log.find(u"--- ENDED (with Error(1)\r\n"), std::u16string::npos);
}

TEST_F(LayoutRun, ResizeScalesControlsAndTheirImagesAndWritesTheDesignText) {
  Picture("lay/pic.png", 20, 10);
  ui_res_group_info_s* first = Group(1, u"First");
  Ctrl(first, 10, u"Pic", u"pic.png", 4, 6, 20, 10);
  ui_res_group_info_s* second = Group(2, u"Second");
  ui_res_info_s* label = Ctrl(second, 7, u"Label", nullptr, 1, 2, 30, 8);
  label->click_script = tcsdup(u"go()");
  // An older design text becomes the backup.
  QFile old(QString::fromStdString(dir_ + "Main_ui_pos.txt"));
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("old");
  old.close();

  // Each of the two groups holds one control, and the run returns 2 although the label has no
  // image to resize.
  EXPECT_EQ(Proc(1, 6, {2, 2}, TRUE), 2) << U8(g_log);
  EXPECT_NE(g_log.find(u"> 0 : pic.png\r\n"), std::u16string::npos) << U8(g_log);
  EXPECT_EQ(Load("lay/pic.png").GetWidth(), 40u);
  EXPECT_TRUE(Exists("lay/pic.png.bak"));
  // A control without a picture is still scaled in the model: 30 x 2 = 60.
  EXPECT_EQ(label->size.cx, 60);

  QFile text(QString::fromStdString(dir_ + "Main_ui_pos.txt"));
  ASSERT_TRUE(text.open(QIODevice::ReadOnly));
  const QString design = QString::fromUtf8(text.readAll());
  // The text may open with a byte order mark or directly with its header line; both are accepted.
  EXPECT_TRUE(design.startsWith(QChar(0xFEFF)) || design.startsWith(u"//Auto-Generated"));
  EXPECT_TRUE(design.contains(u"class = MainApp\r\n"));
  EXPECT_TRUE(design.contains(u"broadcast_msg_id = AB\r\n"));  // line breaks removed
  EXPECT_TRUE(design.contains(u"++SCENE-GROUP-NUM = 1\r\n"));
  EXPECT_TRUE(design.contains(u"++SCENE-GROUP-NUM = 2\r\n"));  // the counter doubles
  // The path is written with the layout folder's last part in front, not as the bare name held by
  // the control.
  EXPECT_TRUE(design.contains(u"\t@ lay/pic.png ")) << design.toStdString();
  EXPECT_TRUE(design.contains(u" //*CLK=go()")) << design.toStdString();
  EXPECT_TRUE(design.contains(u"#--END-GROUP //1 ctrls"));
  EXPECT_TRUE(design.contains(u"#--END-SCENE"));
  QFile backup(QString::fromStdString(dir_ + "Main_ui_pos.txt.bak"));
  ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
  // The former design text must survive byte for byte under ".bak" when the new one takes its
  // name.
  EXPECT_EQ(backup.readAll(), QByteArray("old"));
}

TEST_F(LayoutRun, ANullPackageDoesNothing) {
  // The text, list and ratio are null as well, so the run has to return on the package test before
  // it uses them or logs its start line.
  EXPECT_EQ(D::ResizeOrSplitImages_Proc(nullptr, u"", u"", 2, 1, 0, nullptr, nullptr, nullptr, nullptr, SIZE{0, 0}, 0,
                                        0, 0, FALSE),
            0);
  EXPECT_TRUE(g_log.empty());
}

}  // namespace
