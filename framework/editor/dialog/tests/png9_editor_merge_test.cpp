// The editor's commands on sets of pictures and single pictures, driven as a
// user drives them: files chosen through the file dialog's hook, questions
// answered through the message box hook, and the files they leave read back
// (archives through unzip, pictures by their pixels, scripts as text).
#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <sys/stat.h>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app_run_setting.h"
#include "message_boxes.h"
#include "my_report_ctrl.h"
#include "platform/base/tchar.h"
#include "platform/kits/commandbars/commandbars.h"
#include "platform/kits/ximage.h"
#include "platform/sys/registry.h"
#include "platform/ui/app.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "png9_editor_dlg.h"
#include "test_env.h"
#include "test_helpers.h"
#include "ui_ctl_def_record.h"
#include "ui_image_merge_split.h"
#include "ui_res_codegen.h"
#include "ui_res_records.h"
#include "ximage_view.h"

namespace {

using korvath::testing::MessageBoxes;
using korvath::testing::ReadFile;
using korvath::testing::Shell;
using korvath::testing::U;
using korvath::testing::W;
using korvath::testing::WriteFile;

// A path as the file dialog hands it back: every '/' a '\'.
std::string B(std::string path) {
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

// Searching backwards from position 0 leaves only that position to try, so the text is compared at
// its head and never scanned; an empty head matches.
bool StartsWith(const std::u16string& text, const std::u16string& head) { return text.rfind(head, 0) == 0; }

// The file dialog answered with `files` (empty: cancelled); the requests kept.
struct ChosenFiles {
  // Requests pile up over repeated runs, because the hook stays installed for the object's life
  // and answers every dialog with the same list.
  std::vector<platform::ui::FileDialogRequest> requests;
  explicit ChosenFiles(std::vector<std::string> files) {
    // The hook captures `this`, so the object must stay where it was built. There is a single
    // hook: a second ChosenFiles in the same scope takes over the answers, and the earlier one
    // records nothing more.
    platform::ui::SetFileDialogTestHook(
        [this, files](const platform::ui::FileDialogRequest& r, std::vector<std::u16string>& chosen) {
          requests.push_back(r);
          for (const std::string& f : files) chosen.push_back(W(f));
          return !files.empty();
        });
  }
  // This clears the hook and does not restore an earlier one, so when an inner object goes out of
  // scope an outer one is left without its hook too. Tests that need two answers in a row either
  // close a block first or build the next object after the last.
  ~ChosenFiles() { platform::ui::SetFileDialogTestHook(nullptr); }
};

// Shell "open" requests recorded instead of run.
struct OpenedFolders {
  std::vector<std::u16string> files;
  OpenedFolders() {
    platform::ui::SetShellExecuteTestHook([this](const platform::ui::ShellExecuteRequest& r) {
      files.push_back(r.file);
      return true;
    });
  }
  // Cleared because the hook holds a pointer to this object, which would dangle in the next test
  // that opens a folder.
  ~OpenedFolders() { platform::ui::SetShellExecuteTestHook(nullptr); }
};

// A picture file: `fill` everywhere, `block` (when not null) in `blockColour`.
void Picture(const std::string& path, int w, int h, QColor fill, QRect block = {}, QColor blockColour = Qt::red) {
  QImage image(w, h, QImage::Format_ARGB32);
  // A new QImage holds undefined pixels, so the fill must come before the block even when the
  // block covers the whole picture.
  image.fill(fill);
  if (!block.isNull()) {
    // The painter lives in this block so that it has ended before the image is saved.
    QPainter p(&image);
    p.fillRect(block, blockColour);
  }
  // QImage::save does not create folders, so the path is made first; this is also how most tests
  // get their own subfolder.
  ASSERT_TRUE(QDir().mkpath(QFileInfo(QString::fromStdString(path)).path()));
  ASSERT_TRUE(image.save(QString::fromStdString(path)));
}

// Reads through CxImage, the class the tests also use to build and inspect GIFs. y counts from the
// top, as the stacked merge test depends on. A file that does not load gives 0x01020304, whose
// alpha is 1: it equals none of the expected colours and also fails the checks for alpha 0.
QRgb PixelOf(const std::string& path, int x, int y) {
  CxImage img;
  if (!img.Load(W(path).c_str(), CXIMAGE_FORMAT_UNKNOWN)) return 0x01020304;
  const RGBQUAD p = img.GetPixelColor(x, y);
  return qRgba(p.rgbRed, p.rgbGreen, p.rgbBlue, p.rgbReserved);
}

QSize SizeOf(const std::string& path) {
  CxImage img;
  // A default QSize is -1 x -1, so an unreadable file never equals an expected size.
  if (!img.Load(W(path).c_str(), CXIMAGE_FORMAT_UNKNOWN)) return {};
  return QSize(static_cast<int>(img.GetWidth()), static_cast<int>(img.GetHeight()));
}

// The entries of `unzip -v`: name, method and length for each.
struct ZipRow {
  // `length` is the size unpacked and `size` the size in the archive; for a stored entry the two
  // are equal.
  std::string name, method;
  long length = 0, size = 0;
};
// Turns the text table into rows by keeping the lines that fit. The heading and the dashes do not
// begin with a number, and the totals line runs out of words before the name, so neither gives the
// four values. A name is read up to its first space, which is enough for the names tested here.
std::vector<ZipRow> ZipRows(const std::string& archive) {
  std::vector<ZipRow> rows;
  // The path is wrapped in single quotes for the shell, so it must not contain one.
  const std::string listing = Shell("unzip -v '" + archive + "'");
  // The last line may lack its newline; `end` is then the text's length and the step to `end + 1`
  // finishes the loop.
  for (size_t at = 0, end; at < listing.size(); at = end + 1) {
    end = listing.find('\n', at);
    if (end == std::string::npos) end = listing.size();
    const std::string line = listing.substr(at, end - at);
    // The widths 31 and 511 in the format are one less than these buffers, leaving room for the
    // terminating zero.
    char method[32] = {}, name[512] = {};
    long length = 0, size = 0;
    // " Length   Method    Size  Cmpr    Date    Time   CRC-32   Name"
    if (std::sscanf(line.c_str(), " %ld %31s %ld %*s %*s %*s %*s %511s", &length, method, &size, name) == 4)
      rows.push_back(ZipRow{name, method, length, size});
  }
  return rows;
}

// Gives each test its own folder, registry file, zeroed settings and dialog, so that files and
// stored choices of one test cannot decide another.
class MergeCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::EnsureApplication();
    // The slash is part of dir_, so tests append names to it directly.
    dir_ = korvath::testing::MakeTempDir("editor-merge") + "/";
    // Redirected before the dialog exists, so that whatever it reads or stores from its
    // construction on goes to the temporary file.
    platform::SetRegistryFileForTesting(dir_ + "registry.db");
    // Zeroes are the starting point the tests count on, such as a frame rate of 0 that raises no
    // question. Tests change fields after the dialog is built, and the commands see it because the
    // dialog was given a pointer to this struct.
    std::memset(&settings_, 0, sizeof settings_);
    dlg_ = new CPng9EditorDlg(nullptr, nullptr, &settings_, nullptr);
    dlg_->SetExeDir(W(dir_).c_str());
    ASSERT_TRUE(dlg_->Create(nullptr));
  }
  void TearDown() override {
    // The dialog goes before the registry file is switched back, so anything it stores while
    // closing still lands in the temporary file. Deleting null is harmless if SetUp stopped early.
    delete dlg_;
    platform::SetRegistryFileForTesting("");
  }
  // Runs the command as the menu does.
  void Run(UINT id) { ASSERT_TRUE(dlg_->RouteCommand(id)); }
  // Counts by caption, which separates questions from the reports that arrive in the same list.
  int Questions(const MessageBoxes& boxes) const {
    int n = 0;
    for (const auto& b : boxes.shown) n += b.caption == u"QUESTION";
    return n;
  }

  std::string dir_;
  app_run_setting_s settings_;
  CPng9EditorDlg* dlg_ = nullptr;
};

// ---- boot animation from numbered frames

TEST_F(MergeCommandsTest, FramesBecomeAStoredBootArchiveInNameOrder) {
  const std::string f = dir_ + "frames/";
  Picture(f + "c.png", 480, 272, Qt::blue);
  Picture(f + "a.png", 480, 272, Qt::red);
  Picture(f + "B.png", 480, 272, Qt::green);
  // Chosen out of order and with one capital letter: a plain comparison of character codes would
  // put B before a, so the expected a, B, c proves that case is ignored.
  ChosenFiles chosen({f + "c.png", f + "a.png", f + "B.png"});
  MessageBoxes boxes;
  Run(1112);  // the rate setting is 0: 30 without asking
  ASSERT_EQ(chosen.requests.size(), 1u);
  EXPECT_TRUE(chosen.requests[0].multiSelect);
  EXPECT_EQ(chosen.requests[0].defaultExt, u".png");
  ASSERT_EQ(Questions(boxes), 1);
  EXPECT_TRUE(StartsWith(boxes.shown[0].text, u"선택된 파일 3개로 부팅 애니메이션 파일을 만들까요?"));
  EXPECT_EQ(boxes.LastCaption(), u"INFORMATION");
  EXPECT_TRUE(StartsWith(boxes.Last(), u"3 file(s) merged to bootanimation.zip (0 failed)\n--------- INFORMATION "
                                       u"---------\n> File Path : " + W(B(f)) + u"bootanimation.zip\n"))
      << U(boxes.Last());
  EXPECT_NE(boxes.Last().find(u"> Frame rate : 30\n"), std::u16string::npos);
  // Three frames of 480 x 272 are 391680 pixels: times 3 bytes is 1175040, times 4 is 1566720, and
  // dividing by 1024 gives the KB figures.
  EXPECT_NE(boxes.Last().find(u"> 24 bit pixel = 1175040 Bytes (1147.50 KB)\n> 32 bit pixel = 1566720 Bytes (1530.00 KB)"), std::u16string::npos) << U(boxes.Last());

  const std::string archive = f + "bootanimation.zip";
  const std::vector<ZipRow> rows = ZipRows(archive);
  ASSERT_EQ(rows.size(), 4u) << Shell("unzip -v '" + archive + "'");
  // The last of the three frames goes alone into part1, and its number runs on from part0 instead
  // of starting again. The order matters too: desc.txt is the last entry.
  const char* names[] = {"part0/img_000.png", "part0/img_001.png", "part1/img_002.png", "desc.txt"};
  long frames = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].name, names[i]);
    EXPECT_EQ(rows[i].method, "Stored");
    EXPECT_EQ(rows[i].length, rows[i].size);
    // Index 3 is desc.txt, which is left out so that the sum covers the pictures alone.
    if (i < 3) frames += rows[i].length;
  }
  // The frames' bytes unchanged, in name order (a, B, c).
  EXPECT_EQ(Shell("unzip -p '" + archive + "' part0/img_000.png"), ReadFile(f + "a.png"));
  EXPECT_EQ(Shell("unzip -p '" + archive + "' part0/img_001.png"), ReadFile(f + "B.png"));
  EXPECT_EQ(Shell("unzip -p '" + archive + "' part1/img_002.png"), ReadFile(f + "c.png"));
  // Tab-separated: width, height and rate, then a line for each part with its play count, pause
  // and folder. On Android a count of 1 plays part0 once, and 0 repeats part1 until booting ends.
  EXPECT_EQ(Shell("unzip -p '" + archive + "' desc.txt"), "480\t272\t30\np\t1\t0\tpart0\np\t0\t10\tpart1\n");
  // Stored: the archive is the frames plus the zip's own headers, no more.
  const long archiveSize = static_cast<long>(ReadFile(archive).size());
  EXPECT_GT(archiveSize, frames);
  // The allowance is 46 + 4 * 93 + 22 + 200 = 640 bytes above the frames. For each of the four
  // entries 30 is the local header, 46 the central directory header and 17 the longest name; 22 is
  // the end record. Names stand in both headers, and the spare 200 bytes have room for the second
  // copy.
  EXPECT_LT(archiveSize, frames + 46 + 4 * (30 + 46 + 17) + 22 + 200);
  // Zeroed dates: unzip shows the DOS zero date.
  EXPECT_NE(Shell("unzip -v '" + archive + "'").find("1980"), std::string::npos);

  // A second run keeps the first archive as its backup.
  const std::string first = ReadFile(archive);
  // `chosen` is still installed, so the second run gets the same three files and meets the archive
  // left by the first.
  Run(1112);
  EXPECT_EQ(ReadFile(archive + ".bak"), first);
}

TEST_F(MergeCommandsTest, OneFrameGoesIntoBothPartsAndABadFrameIsSkipped) {
  const std::string f = dir_ + "one/";
  Picture(f + "only.png", 20, 10, Qt::red);
  {
    ChosenFiles chosen({f + "only.png"});
    MessageBoxes boxes;
    Run(1112);
    std::vector<std::string> got;
    for (const ZipRow& r : ZipRows(f + "bootanimation.zip")) got.push_back(r.name);
    // With a single frame neither part may be empty, so the same picture is written twice under
    // the number 000.
    EXPECT_EQ(got, (std::vector<std::string>{"part0/img_000.png", "part1/img_000.png", "desc.txt"}));
  }
  const std::string g = dir_ + "bad/";
  Picture(g + "a.png", 20, 10, Qt::red);
  // The PNG signature is right and the rest is not, so the file looks like a PNG until it is
  // decoded.
  korvath::testing::WriteFile(g + "b.png", "\x89PNG\r\n\x1a\n not really a picture");
  Picture(g + "c.png", 20, 10, Qt::blue);
  ChosenFiles chosen({g + "a.png", g + "b.png", g + "c.png"});
  MessageBoxes boxes;
  Run(1112);
  std::vector<std::string> got;
  for (const ZipRow& r : ZipRows(g + "bootanimation.zip")) got.push_back(r.name);
  // The numbers have no gap: c.png takes 001, which the unreadable b.png would have had, and the
  // report counts b.png as failed.
  EXPECT_EQ(got, (std::vector<std::string>{"part0/img_000.png", "part0/img_001.png", "desc.txt"}));
  EXPECT_TRUE(StartsWith(boxes.Last(), u"2 file(s) merged to bootanimation.zip (1 failed)\n"));
}

TEST_F(MergeCommandsTest, TheFrameRateSettingDecidesTheQuestion) {
  struct Case {
    int setting;
    int answer;
    int questions;      // the rate question and the file question
    bool archive;
    const char* rate;   // first line of desc.txt
  } cases[] = {
      {0, IDYES, 1, true, "20\t10\t30"},   // below 1: 30 silently
      {5, IDYES, 2, true, "20\t10\t30"},   // 1..10: asked, yes takes 30
      {5, IDNO, 1, false, ""},             // no ends before the files
      {25, IDYES, 1, true, "20\t10\t25"},  // used as it is
  };
  int n = 0;
  for (const Case& c : cases) {
    // A folder for each case, so that an archive made by an earlier one cannot satisfy or spoil
    // the check that a file exists.
    const std::string f = dir_ + "rate" + std::to_string(n++) + "/";
    Picture(f + "a.png", 20, 10, Qt::red);
    settings_.android_boot_frame_rate = c.setting;
    ChosenFiles chosen({f + "a.png"});
    MessageBoxes boxes;
    // One answer serves every question of the run, so IDYES passes both the rate and the file
    // question while IDNO stops at the first.
    boxes.answer = c.answer;
    Run(1112);
    EXPECT_EQ(Questions(boxes), c.questions) << c.setting;
    // The rate question comes first, so it is shown[0] whenever it is asked; for the other
    // settings shown[0] is the file question.
    if (c.setting >= 1 && c.setting <= 10) {
      EXPECT_TRUE(StartsWith(boxes.shown[0].text, u"부팅 애니메이션을 정의하려면 초당 프레임수(Frame Rate)가\n"));
    }
    const std::string desc = Shell("unzip -p '" + f + "bootanimation.zip' desc.txt");
    EXPECT_EQ(QFileInfo::exists(QString::fromStdString(f + "bootanimation.zip")), c.archive);
    if (c.archive) {
      EXPECT_EQ(desc.substr(0, desc.find('\n')), c.rate);
    }
  }
}

// ---- boot animation from a GIF

TEST_F(MergeCommandsTest, AGifBecomesBootFramesAtTheTargetSize) {
  const std::string f = dir_ + "gif/";
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(f)));
  CxImage a, b;
  ASSERT_TRUE(a.Create(32, 24, 24, CXIMAGE_FORMAT_GIF));
  ASSERT_TRUE(b.Create(32, 24, 24, CXIMAGE_FORMAT_GIF));
  for (long y = 0; y < 24; ++y)
    for (long x = 0; x < 32; ++x) {
      a.SetPixelColor(x, y, RGB(255, 0, 0));
      b.SetPixelColor(x, y, RGB(0, 0, 255));
    }
  const CxImage* frames[] = {&a, &b};
  const int delays[] = {10, 10};
  ASSERT_TRUE(CxImage::SaveAnimatedGif(W(f + "anim.gif").c_str(), frames, 2, delays, 0));
  settings_.android_boot_frame_rate = 20;
  // Three different bytes, so that red and blue swapped would show, both in the question's
  // 0x112233 and in the corner pixel below. RGB() itself keeps red in the lowest byte.
  settings_.android_boot_bg_color = RGB(0x11, 0x22, 0x33);
  settings_.android_boot_screen_size = SIZE{640, 480};
  // The target combo's size wins over the setting ('X' counts as 'x').
  auto* target = static_cast<CXTPControlComboBox*>(dlg_->FindToolbarControl(IDC_PNG9_TB_TARGET_RATIO));
  ASSERT_NE(target, nullptr);
  // AddString returns the new entry's index, which is selected at once. Neither 100 nor 80 occurs
  // in the 640 x 480 setting, so the size of the frames tells which source was used.
  target->SetCurSel(target->AddString(u"100 X 80"));
  {
    ChosenFiles chosen({f + "anim.gif"});
    MessageBoxes boxes;
    Run(1113);
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_NE(boxes.shown[0].text.find(u"배경색 : 0x112233"), std::u16string::npos) << U(boxes.shown[0].text);
    EXPECT_NE(boxes.shown[0].text.find(u"Frame Rate : 20 f/s"), std::u16string::npos);
    EXPECT_EQ(boxes.LastCaption(), u"INFORMATION");
    EXPECT_TRUE(StartsWith(boxes.Last(), u"2개 프레임을 생성했습니다.\n\n"));
    EXPECT_NE(boxes.Last().find(W("push \"" + B(f) + "bootanimation.zip\" /system/media")), std::u16string::npos)
        << U(boxes.Last());
  }
  // The GIF, smaller than the target, centred on the background colour.
  const std::string first = f + "_boot_img/boot_img_001.png";
  // 32 x 24 centred on 100 x 80 leaves margins of 34 and 28, so the GIF covers x 34 to 65 and y 28
  // to 51: (0, 0) is background and (50, 40) lies inside the picture.
  EXPECT_EQ(SizeOf(first), QSize(100, 80));
  EXPECT_EQ(PixelOf(first, 0, 0), qRgba(0x11, 0x22, 0x33, 255));
  EXPECT_EQ(PixelOf(first, 50, 40), qRgba(255, 0, 0, 255));
  EXPECT_EQ(PixelOf(f + "_boot_img/boot_img_002.png", 50, 40), qRgba(0, 0, 255, 255));
  std::vector<std::string> got;
  for (const ZipRow& r : ZipRows(f + "bootanimation.zip")) got.push_back(r.name);
  // Two frames divide into one for each part, the number running on across them.
  EXPECT_EQ(got, (std::vector<std::string>{"part0/img_000.png", "part1/img_001.png", "desc.txt"}));

  // A corrupt GIF says so.
  korvath::testing::WriteFile(f + "broken.gif", "GIF89a\x10\x00\x10\x00 broken");
  ChosenFiles chosen({f + "broken.gif"});
  MessageBoxes boxes;
  Run(1113);
  EXPECT_EQ(boxes.LastCaption(), u"ERROR");
  EXPECT_EQ(boxes.Last(), u"파일을 생성하지 못했습니다.");
}

// ---- merge into one picture

TEST_F(MergeCommandsTest, ASideBySideMergeWritesTheToolbarScript) {
  const std::string f = dir_ + "Tools/";
  Picture(f + "toolbar_save.png", 32, 32, QColor(0, 0, 0, 0), QRect(0, 0, 32, 32), Qt::green);
  Picture(f + "toolbar_open.png", 32, 32, QColor(0, 0, 0, 0), QRect(4, 4, 8, 8), Qt::red);
  Picture(f + "toolbar.png", 32, 32, Qt::blue);  // a "toolbar" title without '_' adds no button
  ChosenFiles chosen({f + "toolbar_save.png", f + "toolbar_open.png", f + "toolbar.png"});
  MessageBoxes boxes;
  OpenedFolders opened;
  // The second argument picks the job: 1 merges, 0 reports sizes and 9 makes an animated GIF. In a
  // merge the third is 0 for side by side and 1 for stacked, and the sixth is the fill colour,
  // where 0xFFFFFFFF leaves transparent parts as they are. The result counts the files that went
  // in.
  EXPECT_EQ(dlg_->MergeOrCheckImageFiles(nullptr, 1, 0, 0, 0, 0xFFFFFFFF, 1), 3);
  ASSERT_GE(boxes.shown.size(), 2u);
  EXPECT_NE(boxes.shown[0].text.find(u"이미지(96x96)를 png로 병합할까요?"), std::u16string::npos) << U(boxes.shown[0].text);
  EXPECT_TRUE(StartsWith(boxes.Last(), u"성공했습니다.\n3 개의 파일이 병합되었습니다.\n----\n위치= "));
  // The output is named after the first file chosen, not the first in name order, which would be
  // toolbar.png.
  const std::string out = f + "toolbar_save_merged_files.png";
  ASSERT_EQ(opened.files.size(), 1u);
  EXPECT_EQ(U(opened.files[0]), B(dir_ + "Tools"));
  // Name order: toolbar.png, toolbar_open.png, toolbar_save.png, each in a 32-pixel slot.
  EXPECT_EQ(SizeOf(out), QSize(96, 32));
  EXPECT_EQ(PixelOf(out, 10, 10), qRgba(0, 0, 255, 255));
  // The red block starts at 4, 4 within its picture, so in the second slot it covers x 36 to 43.
  // The point (38, 6) is inside it, and (52, 20) below is in the same slot but outside the block,
  // where transparency must survive.
  EXPECT_EQ(PixelOf(out, 32 + 6, 6), qRgba(255, 0, 0, 255));
  EXPECT_EQ(qAlpha(PixelOf(out, 32 + 20, 20)), 0);
  EXPECT_EQ(PixelOf(out, 64 + 16, 16), qRgba(0, 255, 0, 255));
  // The folder name Tools gives both the file name and the IDC_TOOLS prefix. Each button takes the
  // title's part after '_', in merged order, so open comes before save although save was chosen
  // first. The text is compared byte for byte, line ends included.
  EXPECT_EQ(ReadFile(f + "tools_ui_res.inl"),
            "//#define IDC_TOOLS_TOOLBAR\t\t\t3001\r\n"
            "IDC_TOOLS_TOOLBAR PNG \"res\\toolbar_save_merged_files.png\"\r\n"
            "IDC_TOOLS_TOOLBAR TOOLBAR 32, 32\r\nBEGIN\r\n"
            "\tBUTTON ID_FILE_OPEN\r\n\tBUTTON ID_FILE_SAVE\r\nEND\r\n");
}

TEST_F(MergeCommandsTest, AStackedMergeSizedByThePicturesIsFilled) {
  const std::string f = dir_ + "stack/";
  Picture(f + "a.png", 10, 5, Qt::red);
  Picture(f + "b.png", 20, 8, QColor(0, 0, 0, 0), QRect(0, 0, 2, 2), Qt::blue);
  ChosenFiles chosen({f + "b.png", f + "a.png"});
  MessageBoxes boxes;
  OpenedFolders opened;
  // Stacked and filled with green. The canvas is as wide as the widest picture and as high as the
  // sum: 20 wide, and 5 + 8 = 13 high. The pictures go in name order, so a is on top although b
  // was chosen first.
  EXPECT_EQ(dlg_->MergeOrCheckImageFiles(nullptr, 1, 1, 0, 0, RGB(0, 255, 0), 2), 2);
  EXPECT_NE(boxes.shown[0].text.find(u"이미지(20x13)를"), std::u16string::npos) << U(boxes.shown[0].text);
  EXPECT_NE(boxes.shown[0].text.find(u"\n\n병합할까요?"), std::u16string::npos);
  const std::string out = f + "b_merged_files.png";
  EXPECT_EQ(SizeOf(out), QSize(20, 13));
  EXPECT_EQ(PixelOf(out, 0, 0), qRgba(255, 0, 0, 255));    // a at the top
  EXPECT_EQ(PixelOf(out, 15, 2), qRgba(0, 255, 0, 255));   // the fill beside the narrower one
  EXPECT_EQ(PixelOf(out, 1, 6), qRgba(0, 0, 255, 255));    // b below it
  EXPECT_EQ(PixelOf(out, 10, 10), qRgba(0, 255, 0, 255));  // b's transparent part shows the fill
  // The script belongs to toolbar pictures; these titles produce none.
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(f + "stack_ui_res.inl")));
}

TEST_F(MergeCommandsTest, TheSizeReportAsksNothing) {
  const std::string f = dir_ + "sizes/";
  Picture(f + "a.png", 10, 10, Qt::red);
  Picture(f + "b.png", 20, 10, Qt::red);
  korvath::testing::WriteFile(f + "c.png", "broken");
  ChosenFiles chosen({f + "a.png", f + "b.png", f + "c.png"});
  MessageBoxes boxes;
  EXPECT_EQ(dlg_->MergeOrCheckImageFiles(nullptr, 0, 0, 0, 0, 0xFFFFFFFF, 1), 2);
  // A single box means that the report came without a question before it.
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_TRUE(StartsWith(boxes.Last(), u"2 file(s) size calculation(1 failed)\nFile Total Length = "));
  // 10 x 10 and 20 x 10 make 300 pixels, so 900 bytes at three each and 1200 at four. The broken
  // file adds to the failed count and not to these sums.
  EXPECT_NE(boxes.Last().find(u"24 bit pixel = 900 Bytes (0.88 KB)\n32 bit pixel = 1200 Bytes (1.17 KB)"),
            std::u16string::npos)
      << U(boxes.Last());
}

// ---- animated GIF through ImageMagick

TEST_F(MergeCommandsTest, ImageMagickMakesTheAnimatedGif) {
  // The test needs the real tool, so a machine without it skips instead of failing.
  if (access("/usr/bin/convert", X_OK) != 0) GTEST_SKIP() << "ImageMagick is not installed";
  const std::string f = dir_ + "magick/";
  Picture(f + "walk_1.png", 16, 16, Qt::red);
  Picture(f + "walk_2.png", 16, 16, Qt::blue);
  ChosenFiles chosen({f + "walk_1.png", f + "walk_2.png"});
  MessageBoxes boxes;
  EXPECT_EQ(dlg_->MergeOrCheckImageFiles(nullptr, 9, 0, 0, 0, 0xFFFFFFFF, 1), 2);
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_NE(boxes.shown[0].text.find(u"프레임당 delay : 3000"), std::u16string::npos);
  // The trailing number of the first file's title is dropped, so walk_1 gives walk.
  const std::string out = f + "walk-animated.gif";
  EXPECT_EQ(boxes.Last(), W("2 file(s) merged to   \"" + B(out) + "\"")) << U(boxes.Last());
  CxImage gif;
  // Must be set before Load, because CxImage otherwise keeps just one frame and the count below
  // could not be checked through GetFrame.
  gif.SetRetreiveAllFrames(true);
  ASSERT_TRUE(gif.Load(W(out).c_str(), CXIMAGE_FORMAT_GIF));
  EXPECT_EQ(gif.GetNumFrames(), 2);
}

TEST_F(MergeCommandsTest, AMissingImageMagickEndsBeforeAnythingIsWritten) {
  const std::string f = dir_ + "nomagick/";
  Picture(f + "a.png", 8, 8, Qt::red);
  // The variable belongs to the whole process, so it is removed again before the first ASSERT;
  // leaving the test early with it set would send later tests to a tool that does not exist.
  setenv("KORVATH_IMAGEMAGICK", (dir_ + "no-such-magick").c_str(), 1);
  ChosenFiles chosen({f + "a.png"});
  MessageBoxes boxes;
  EXPECT_EQ(dlg_->MergeOrCheckImageFiles(nullptr, 9, 0, 0, 0, 0xFFFFFFFF, 1), 0);
  unsetenv("KORVATH_IMAGEMAGICK");
  // The one box is the error: the tool is looked for before the user is asked about the merge.
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.LastCaption(), u"ERROR");
  EXPECT_EQ(boxes.Last(), W("ImageMagicK 유틸리티가 없습니다.\n아래 경로를 확인 부탁드립니다.\n--------------\n파일 경로 : " +
                             dir_ + "no-such-magick"));
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(f + "a-animated.gif")));
}

// ImageMagick writes beside the GIF; a run that fails keeps the old GIF whole
// and leaves nothing of its own behind.
TEST_F(MergeCommandsTest, AFailedImageMagickRunKeepsTheOldGif) {
  const std::string f = dir_ + "badmagick/";
  Picture(f + "walk_1.png", 8, 8, Qt::red);
  Picture(f + "walk_2.png", 8, 8, Qt::blue);
  const std::string tool = dir_ + "half-magick";
  // The script walks its arguments so that `last` ends up as the final one, the output path, then
  // writes a few bytes there and exits with 1. That is a tool which leaves half a file behind and
  // reports failure.
  WriteFile(tool, "#!/bin/sh\nfor last; do :; done\nprintf 'half' > \"$last\"\nexit 1\n");
  // Without the execute bit the tool could not be started at all, and a different failure would be
  // tested.
  ASSERT_EQ(chmod(tool.c_str(), 0755), 0);
  WriteFile(f + "walk-animated.gif", "old gif");
  setenv("KORVATH_IMAGEMAGICK", tool.c_str(), 1);
  ChosenFiles chosen({f + "walk_1.png", f + "walk_2.png"});
  MessageBoxes boxes;
  EXPECT_EQ(dlg_->MergeOrCheckImageFiles(nullptr, 9, 0, 0, 0, 0xFFFFFFFF, 1), 0);
  unsetenv("KORVATH_IMAGEMAGICK");
  EXPECT_EQ(boxes.Last(), u"Failed");
  EXPECT_EQ(ReadFile(f + "walk-animated.gif"), "old gif");
  // The three are both frames and the old GIF; a leftover partial file or a backup would make
  // four.
  EXPECT_EQ(QDir(QString::fromStdString(f)).entryList(QDir::Files).size(), 3);
}

// ---- tiles and icons

TEST_F(MergeCommandsTest, AHorizontalStripSplitsIntoSquareTiles) {
  const std::string f = dir_ + "strip/";
  QImage strip(960, 96, QImage::Format_ARGB32);
  // Every tile gets its own colour, from (0, 255, 7) to (180, 75, 7), so a tile cut at the wrong
  // place or numbered wrongly is noticed. The ten squares cover all 960 x 96 pixels, so nothing
  // undefined is left in the image.
  for (int i = 0; i < 10; ++i) {
    QPainter p(&strip);
    p.fillRect(QRect(i * 96, 0, 96, 96), QColor(i * 20, 255 - i * 20, 7));
  }
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(f)));
  ASSERT_TRUE(strip.save(QString::fromStdString(f + "icons.png")));
  ChosenFiles chosen({f + "icons.png"});
  MessageBoxes boxes;
  Run(1115);
  ASSERT_EQ(boxes.shown.size(), 2u);
  // Rows come first: 1x10 is one row of ten columns.
  EXPECT_TRUE(StartsWith(boxes.shown[0].text, u"이미지를 1x10로 분할할까요?\n\t원본 크기 : 960 x 96\n")) << U(boxes.shown[0].text);
  EXPECT_NE(boxes.shown[0].text.find(u"분할 크기 : (96 x 96) * 10 = (960 x 96)"), std::u16string::npos);
  EXPECT_EQ(boxes.Last(), W("Success.\n10 files created.\nPlease check " + B(f) + "icons_*.png"));
  for (int i = 0; i < 10; ++i) {
    char name[32];
    // The numbers start at 01, so the tile at x = i * 96 is file i + 1.
    std::snprintf(name, sizeof name, "icons_%02d.png", i + 1);
    EXPECT_EQ(SizeOf(f + name), QSize(96, 96)) << name;
    EXPECT_EQ(PixelOf(f + name, 50, 50), qRgba(i * 20, 255 - i * 20, 7, 255)) << name;
  }
}

TEST_F(MergeCommandsTest, VerticalStripsAndGridsByTheirSizes) {
  struct Case {
    UINT command;
    int w, h;
    int tiles;          // 0: refused
    QSize tile;
    const char* ext;
  } cases[] = {
      {1116, 96, 960, 10, QSize(96, 96), "png"},
      {1115, 100, 96, 1, QSize(96, 96), "png"},
      {1117, 50, 50, 0, QSize(), "ico"},        // grid 100 x 100: both tile sides 0
      {1117, 150, 50, -1, QSize(), "ico"},      // tiles 1 x 0: allowed, but none can be cut
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string f = dir_ + "tiles" + std::to_string(n++) + "/";
    // The single blue pixel marks the picture's top left corner, so finding it at 0, 0 of the
    // first tile shows that cutting begins there.
    Picture(f + "pic.png", c.w, c.h, Qt::red, QRect(0, 0, 1, 1), Qt::blue);
    ChosenFiles chosen({f + "pic.png"});
    MessageBoxes boxes;
    Run(c.command);
    const int files = static_cast<int>(QDir(QString::fromStdString(f)).entryList({QString("pic_*.") + c.ext}).size());
    if (c.tiles >= 0) {
      EXPECT_EQ(files, c.tiles) << c.command << " " << c.w << "x" << c.h;
    }
    if (c.tiles == 0) {
      EXPECT_EQ(boxes.Last(), u"이미지를 분할 할 수 없습니다.");
      continue;
    }
    if (c.tiles < 0) {
      EXPECT_EQ(files, 0);
      EXPECT_EQ(boxes.Last(), u"Failed to split image(100 x 100).");
      continue;
    }
    const std::string first = f + "pic_01." + c.ext;
    EXPECT_EQ(SizeOf(first), c.tile);
    EXPECT_EQ(PixelOf(first, 0, 0), qRgba(0, 0, 255, 255));
  }
}

TEST_F(MergeCommandsTest, ASmallPictureBecomesACentredIcon) {
  const std::string f = dir_ + "icon/";
  Picture(f + "logo.png", 40, 40, Qt::red, QRect(0, 0, 1, 1), Qt::blue);
  ChosenFiles chosen({f + "logo.png"});
  MessageBoxes boxes;
  EXPECT_EQ(dlg_->SplitImage(1, 1, 0, 3000, -1), 1);
  EXPECT_TRUE(StartsWith(boxes.shown[0].text, u"이미지(logo)를 ICO 파일로 변경할까요?\n40x40\n"));
  EXPECT_EQ(boxes.Last(), W("Success.\n1 files created.\nPlease check " + B(f) + "logo.ico"));
  const std::string ico = f + "logo.ico";
  // The 40 x 40 picture is not scaled but centred on 64 x 48, with margins of 12 and 4. It covers
  // x 12 to 51 and y 4 to 43, and the four checks below stand just outside and just inside two
  // opposite corners.
  EXPECT_EQ(SizeOf(ico), QSize(64, 48));
  EXPECT_EQ(qAlpha(PixelOf(ico, 11, 4)), 0);
  EXPECT_EQ(PixelOf(ico, 12, 4), qRgba(0, 0, 255, 255));
  EXPECT_EQ(PixelOf(ico, 51, 43), qRgba(255, 0, 0, 255));
  EXPECT_EQ(qAlpha(PixelOf(ico, 52, 44)), 0);

  // Above 256: a 512-wide icon, stored as a PNG entry.
  Picture(f + "wide.png", 300, 200, Qt::red, QRect(0, 0, 1, 1), Qt::blue);
  ChosenFiles wide({f + "wide.png"});
  EXPECT_EQ(dlg_->SplitImage(1, 1, 0, 3000, -1), 1);
  EXPECT_EQ(SizeOf(f + "wide.ico"), QSize(512, 256));
  // Margins again: (512 - 300) / 2 = 106 and (256 - 200) / 2 = 28, where the blue corner pixel
  // must be.
  EXPECT_EQ(PixelOf(f + "wide.ico", 106, 28), qRgba(0, 0, 255, 255));

  // Too large, and a picture that does not load.
  Picture(f + "huge.png", 1024, 8, Qt::red);
  ChosenFiles huge({f + "huge.png"});
  EXPECT_EQ(dlg_->SplitImage(1, 1, 0, 3000, -1), 0);
  EXPECT_EQ(boxes.Last(), u"에러...이미지가 너무 크거나 너무 작습니다.");
  korvath::testing::WriteFile(f + "bad.png", "not a picture");
  ChosenFiles bad({f + "bad.png"});
  EXPECT_EQ(dlg_->SplitImage(1, 0, 1, 3000, -1), 0);
  EXPECT_EQ(boxes.Last(), u"Cannot file open.");
}

// ---- batch conversion

TEST_F(MergeCommandsTest, ConversionSkipsFilesOfTheTargetFormat) {
  const std::string f = dir_ + "convert/";
  Picture(f + "a.png", 6, 6, QColor(0, 0, 0, 0), QRect(0, 0, 3, 3), Qt::red);
  Picture(f + "b.bmp", 6, 6, Qt::blue);
  ChosenFiles chosen({f + "a.png", f + "b.bmp"});
  MessageBoxes boxes;
  // Here 3 selects conversion and the next argument is the target format. The result counts files
  // converted: a.png already is a PNG and is passed over, so it is 1.
  EXPECT_EQ(dlg_->SplitImage(3, CXIMAGE_FORMAT_PNG, 0, 3000, -1), 1);
  EXPECT_EQ(boxes.Last(), u"Success.\n1 개 파일이 변환되었습니다.");
  EXPECT_EQ(PixelOf(f + "b.png", 3, 3), qRgba(0, 0, 255, 255));
  // To BMP: transparent parts on white.
  ChosenFiles again({f + "a.png"});
  EXPECT_EQ(dlg_->SplitImage(3, CXIMAGE_FORMAT_BMP, 0, 3000, -1), 1);
  EXPECT_EQ(PixelOf(f + "a.bmp", 0, 0), qRgba(255, 0, 0, 255));
  // This point is outside the red block, where a.png is fully transparent.
  EXPECT_EQ(PixelOf(f + "a.bmp", 5, 5), qRgba(255, 255, 255, 255));
  // Nothing to convert.
  ChosenFiles none({f + "a.png"});
  EXPECT_EQ(dlg_->SplitImage(3, CXIMAGE_FORMAT_PNG, 0, 3000, -1), 0);
  EXPECT_EQ(boxes.Last(), u"변환된 이미지가 없습니다.");
}

TEST_F(MergeCommandsTest, AnAnimatedGifStopsAtTwoHundredFramesAndSaysSo) {
  const std::string f = dir_ + "frames200/";
  std::vector<std::string> files;
  for (int i = 0; i < 203; ++i) {
    char name[32];
    // Padded to three digits, so that name order and number order are the same and a frame's index
    // gives its colour.
    std::snprintf(name, sizeof name, "f%03d.png", i);
    Picture(f + name, 4, 4, QColor(i, 0, 255 - i));
    files.push_back(f + name);
  }
  ChosenFiles chosen(files);
  MessageBoxes boxes;
  EXPECT_EQ(dlg_->SplitImage(3, CXIMAGE_FORMAT_GIF, 0, 7, -1), 200);
  EXPECT_TRUE(StartsWith(boxes.Last(), u"Success.\n200 개 파일이 변환되었습니다.\n\n"));
  EXPECT_NE(boxes.Last().find(u"나머지 3개 파일은 빠졌습니다."), std::u16string::npos) << U(boxes.Last());
  CxImage gif;
  gif.SetRetreiveAllFrames(true);
  // The GIF is named after the first picture.
  ASSERT_TRUE(gif.Load(W(f + "f000.gif").c_str(), CXIMAGE_FORMAT_GIF));
  EXPECT_EQ(gif.GetNumFrames(), 200);
  // Frame 199 is the last one kept. It was filled with (199, 0, 255 - 199), so red 199 and blue 56
  // show that the first 200 files went in, in order, and the last three were left out.
  const RGBQUAD p = gif.GetFrame(199)->GetPixelColor(1, 1);
  EXPECT_EQ(p.rgbRed, 199);
  EXPECT_EQ(p.rgbBlue, 56);
}

// ---- merges of chosen files

TEST_F(MergeCommandsTest, MergeCommandsReportTheStripAndOpenItsFolder) {
  const std::string f = dir_ + "atlas/";
  Picture(f + "btn_1.png", 10, 6, Qt::red);
  Picture(f + "btn_2.png", 10, 6, Qt::blue);
  {
    ChosenFiles chosen({f + "btn_1.png", f + "btn_2.png"});
    MessageBoxes boxes;
    OpenedFolders opened;
    Run(606);
    // No question comes before the work; the single box both reports the result and asks whether
    // to open the folder.
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.LastCaption(), u"QUESTION");
    EXPECT_EQ(boxes.Last(), W("성공했습니다.\n2 개의 파일이 병합되었습니다.\n----\n단위크기 : 10 x 6\n전체 이미지크기 : 10 x "
                               "12\n----\n위치= " + B(f) + "btn_merged_ver.png\n\n폴더를 바로 여시겠습니까?"));
    ASSERT_EQ(opened.files.size(), 1u);
    EXPECT_EQ(U(opened.files[0]), B(f));
    // Each cell is 6 high, so row 8 falls in the second picture.
    EXPECT_EQ(PixelOf(f + "btn_merged_ver.png", 5, 8), qRgba(0, 0, 255, 255));
  }
  {
    ChosenFiles cancelled({});
    MessageBoxes boxes;
    Run(605);
    // A cancelled file dialog ends the command without any message.
    EXPECT_TRUE(boxes.shown.empty());
  }
  korvath::testing::WriteFile(f + "bad.png", "broken");
  ChosenFiles bad({f + "bad.png"});
  MessageBoxes boxes;
  Run(605);
  EXPECT_EQ(boxes.Last(), u"파일을 병합하지 못했습니다");
}

// ---- the crop of the layout backgrounds

TEST_F(MergeCommandsTest, CropCutsTheBackgroundSheetsToTheSelectedControl) {
  CxImageView* view = dlg_->GetImageView();
  CMyReportCtrl* report = dlg_->GetDesignReport();
  ui_res_info_list_pkg_s* pkg = view->AddNewUICtrlPkg(1);
  // W() returns a temporary, so the struct needs a copy of its own that outlives this statement.
  pkg->layout_dir = tcsdup(W(dir_).c_str());
  view->AddNewUIScene(1, 1, u"Main", 0, 0, 200, 120);
  ui_res_group_info_s* group = view->AddNewUIGroup(1, 1, 1, u"Top", 0, 0, 200, 120);
  const std::string f = dir_ + "layout/";
  // Each sheet has its block exactly where the button lies, 20, 30 with size 40 x 20, and in a
  // different colour. A correct crop is therefore one plain colour, and the colour tells which
  // sheet it came from.
  Picture(f + "bg.png", 200, 120, Qt::gray, QRect(20, 30, 40, 20), Qt::red);
  Picture(f + "bg_ui_ctrls_n.png", 200, 120, Qt::gray, QRect(20, 30, 40, 20), Qt::blue);
  Picture(f + "fullscreen_p.png", 200, 120, Qt::gray, QRect(20, 30, 40, 20), Qt::green);
  TCHAR name[100] = {};
  DWORD flags = 0;
  CodeGenGetUIVarClassNameByType(1, name, &flags);
  ui_res_info_s* bg = view->AddNewUICtrl(1, 1, 1, 1, 0, u"BG", name, u"m_bg", 0, 0, 200, 120);
  bg->image_path = tcsdup(u"layout/bg.png");
  group->bg_ctrl = bg;
  CodeGenGetUIVarClassNameByType(12, name, &flags);
  ui_res_info_s* button = view->AddNewUICtrl(12, 1, 1, 1, 0, u"OK", name, u"m_ok", 20, 30, 40, 20);
  button->image_path = tcsdup(u"layout/ok_*.png");
  dlg_->m_pCurPkg = pkg;
  report->ResetContent(FALSE);
  // The report is filled by hand from the group's controls. Populate has to follow, because it
  // builds the rows from the records, and the click below needs a row.
  for (ui_res_info_s* c : *group->ctrls) dlg_->AddUICtrlDataToReport(c, 1, 1, group);
  dlg_->EnableUICtrlGroupingOnOff(FALSE);
  report->Populate();
  CxUICtlDefRecord* row = nullptr;
  // The record is found by the control it refers to, so the test does not depend on the order or
  // number of records in the report.
  for (int i = 0; i < report->GetRecords()->GetCount(); ++i)
    if (auto* r = dynamic_cast<CxUICtlDefRecord*>(report->GetRecords()->GetAt(i)); r && r->GetCtrl() == button) row = r;
  ASSERT_NE(row, nullptr);
  {
    MessageBoxes boxes;
    Run(575);  // no row selected yet
    EXPECT_EQ(boxes.Last(), u"잘려진 배경이 없습니다.");
  }
  // The click makes the button the selected control and its group the current one; the run before
  // it had no selection and cropped nothing.
  report->ClickRow(report->GetRows()->Find(row), report->GetColumns()->Find(UICTL_COL_TITLE), false, false);
  ASSERT_EQ(dlg_->m_pCurGroup, group);
  row->SetTextValue(UICTL_COL_POS, u"20,30, 40x20");
  row->SetTextValue(UICTL_COL_FILE_PATH, u"layout/ok_*.png");
  MessageBoxes boxes;
  Run(575);
  EXPECT_EQ(boxes.LastCaption(), u"INFORMATION");
  EXPECT_EQ(boxes.Last(), u"배경을 새롭게 잘랐습니다.");
  EXPECT_EQ(SizeOf(f + "bg_crop.png"), QSize(40, 20));
  EXPECT_EQ(PixelOf(f + "bg_crop.png", 0, 0), qRgba(255, 0, 0, 255));
  // (39, 19) is the last pixel of a 40 x 20 crop, so a cut that is off by one at the right or
  // bottom shows grey here.
  EXPECT_EQ(PixelOf(f + "bg_ui_ctrls_crop_n.png", 39, 19), qRgba(0, 0, 255, 255));
  EXPECT_EQ(PixelOf(f + "bg_ui_ctrls_crop_p.png", 5, 5), qRgba(0, 255, 0, 255));  // from the full-screen shot
  // No sheet exists for this state, so no crop may appear for it.
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(f + "bg_ui_ctrls_crop_d.png")));

  // A path that leaves the layout folder crops nothing.
  row->SetTextValue(UICTL_COL_FILE_PATH, u"../elsewhere/ok_*.png");
  Run(575);
  EXPECT_EQ(boxes.Last(), u"잘려진 배경이 없습니다.");
}

// ---- the rotation and split texts

TEST_F(MergeCommandsTest, RotationAndSplitTextsComeFromTheCombo) {
  Picture(dir_ + "rot.png", 40, 20, Qt::red);
  ASSERT_TRUE(dlg_->LoadImageIntoCanvas(W(dir_ + "rot.png").c_str()));
  auto* combo = static_cast<CXTPControlComboBox*>(dlg_->FindToolbarControl(IDC_PNG9_TB_ROTATION));
  ASSERT_NE(combo, nullptr);
  combo->SetEditText(u"5 x 1");
  // The command takes the text typed into the combo, not a list entry, and keeps it as the split
  // pattern.
  Run(495);
  EXPECT_EQ(std::u16string(dlg_->m_szSplitPattern), u"5 x 1");
  combo->SetEditText(u"90");
  dlg_->OnBnClickedFileRotate();
  EXPECT_EQ(std::u16string(dlg_->m_szLastAngle), u"90");
  // A quarter turn swaps the sides, so the picture of 40 x 20 is now 20 wide.
  EXPECT_EQ(dlg_->GetImageView()->GetImage()->GetWidth(), 20u);
  EXPECT_FALSE(dlg_->RouteCommand(461));  // greyed, no action
}

}  // namespace
