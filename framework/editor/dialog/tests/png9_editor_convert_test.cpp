// The conversion and optimisation commands, the image menu's view switches,
// the image-tools popup and the colorize callback's saves and restores on an
// offscreen editor: files chosen through the file dialog hook, questions and
// results through the message box hook, pictures and backups checked on disk.
#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <string>
#include <vector>

#include "editor_fixture.h"
#include "message_boxes.h"
#include "platform/kits/commandbars/commandbars.h"
#include "platform/kits/workbook.h"
#include "platform/kits/ximage.h"
#include "platform/ui/menu.h"
#include "platform/ui/msgbox.h"
#include "png9_editor_dlg.h"
#include "test_env.h"
#include "ui_res_records.h"
#include "ximage_view.h"

namespace {

using korvath::testing::MessageBoxes;
using korvath::testing::ReadFile;
using korvath::testing::WriteFile;
using platform::workbook::Book;

// The file dialog answered with `chosen` (full paths), or cancelled when empty.
struct FileChoice {
  // One entry for each time the dialog was opened, so the tests can also tell how often that
  // happened.
  std::vector<platform::ui::FileDialogRequest> requests;
  // The hook keeps `this`, which is why copying is deleted and the destructor has to remove it. It
  // holds its own copy of the paths and gives the same answer at each request.
  explicit FileChoice(std::vector<std::u16string> chosen) {
    platform::ui::SetFileDialogTestHook(
        [this, chosen](const platform::ui::FileDialogRequest& r, std::vector<std::u16string>& out) {
          requests.push_back(r);
          out = chosen;
          return !chosen.empty();
        });
  }
  // Clears the hook instead of restoring an earlier one, so instances should not overlap.
  ~FileChoice() { platform::ui::SetFileDialogTestHook(nullptr); }
  FileChoice(const FileChoice&) = delete;
  FileChoice& operator=(const FileChoice&) = delete;
};

// Adds path, picture and toolbar helpers to the shared editor fixture, which supplies the dialog,
// the canvas, the settings and the temp folder. Tests drive the editor through RouteCommand with a
// numeric command id, while FileChoice and MessageBoxes stand in for the user.
class EditorConvertTest : public korvath::testing::EditorDialogTest<> {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(MakeEditorDialog("editor-convert")); }
  // Widens byte by byte, so it fits ASCII names only; the Korean texts below are written as u""
  // literals for that reason.
  static std::u16string U16(const std::string& s) { return std::u16string(s.begin(), s.end()); }
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }
  std::u16string P(const std::string& name) const { return U16(Path(name)); }
  bool Exists(const std::string& name) const { return QFile::exists(QString::fromStdString(Path(name))); }
  void WritePicture(const std::string& name, int w, int h, QColor colour) const {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    // An ASSERT leaves only the function it stands in, so callers wrap this helper in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    ASSERT_TRUE(image.save(QString::fromStdString(Path(name))));
  }
  // Converted to one format so that pixel reads do not depend on how the file stores its colours.
  // A missing or unreadable file gives a null image, whose size of 0 x 0 fails the size checks.
  QImage Read(const std::string& name) const {
    return QImageReader(QString::fromStdString(Path(name))).read().convertToFormat(QImage::Format_ARGB32);
  }
  // The cast is unchecked, so id has to belong to a combo box; the tests check for null before
  // they use the result.
  CXTPControlComboBox* Combo(UINT id) const {
    return static_cast<CXTPControlComboBox*>(dlg_->FindToolbarControl(id));
  }
};

TEST_F(EditorConvertTest, ConversionAsksConvertsTheGoodFilesAndCounts) {
  ASSERT_NO_FATAL_FAILURE(WritePicture("b.png", 5, 3, QColor(0, 255, 0)));
  ASSERT_NO_FATAL_FAILURE(WritePicture("A.png", 4, 4, QColor(255, 0, 0)));
  // The signature is a valid PNG one and the rest is not, so the file looks like a PNG at its head
  // and fails when it is decoded.
  WriteFile(Path("bad.png"), "\x89PNG\r\n\x1a\ncorrupt");
  FileChoice files({P("b.png"), P("bad.png"), P("A.png")});
  MessageBoxes boxes;
  ASSERT_TRUE(dlg_->RouteCommand(1099));
  ASSERT_EQ(files.requests.size(), 1u);
  const auto& r = files.requests[0];
  EXPECT_TRUE(r.open);
  EXPECT_TRUE(r.multiSelect);
  EXPECT_TRUE(r.defaultExt.empty());
  // MFC filter strings list label and pattern in turn, split by bars and closed by a double bar.
  EXPECT_EQ(r.filters, platform::ui::ParseMfcFilter(
                           u"Image files (*.png;*.jpg;*.jpeg;*.bmp;)|*.png;*.jpg;*.jpeg;*.bmp;|All Files (*.*)|*.*||"));
  ASSERT_EQ(boxes.shown.size(), 2u);
  // The question counts the chosen files, 3, and the result the files written, 2, as bad.png
  // cannot be read.
  EXPECT_EQ(boxes.shown[0].text, u"3개 파일을 *.bmp로 변환할까요?");
  EXPECT_EQ(boxes.shown[0].caption, u"QUESTION");
  EXPECT_EQ(boxes.shown[1].text, u"2개 파일이 생성 되었습니다.");
  EXPECT_EQ(boxes.shown[1].caption, u"INFORMATION");
  // The two sources differ in size, so a mix-up of their outputs would show.
  EXPECT_EQ(Read("A.bmp").size(), QSize(4, 4));
  EXPECT_EQ(Read("b.bmp").size(), QSize(5, 3));
  EXPECT_FALSE(Exists("bad.bmp"));
}

TEST_F(EditorConvertTest, EachCommandNamesItsTargetAndNoOrCancelWritesNothing) {
  ASSERT_NO_FATAL_FAILURE(WritePicture("pic.png", 4, 4, QColor(0, 0, 255)));
  // Each command id with the question it has to ask. 1099 and 1100 both name *.bmp, so the text
  // does not tell those two apart.
  const struct {
    UINT id;
    const char16_t* ask;
  } commands[] = {{1095, u"1개 파일을 *.ico로 변환할까요?"}, {1096, u"1개 파일을 *.png로 변환할까요?"},
                  {1097, u"1개 파일을 *.9.png로 변환할까요?"}, {1098, u"1개 파일을 *.jpg로 변환할까요?"},
                  {1099, u"1개 파일을 *.bmp로 변환할까요?"}, {1100, u"1개 파일을 *.bmp로 변환할까요?"}};
  const std::string before = ReadFile(Path("pic.png"));
  for (const auto& c : commands) {
    // Made anew in each round, so the count of one box below holds for this command alone.
    FileChoice files({P("pic.png")});
    MessageBoxes boxes;
    boxes.answer = IDNO;
    ASSERT_TRUE(dlg_->RouteCommand(c.id));
    ASSERT_EQ(boxes.shown.size(), 1u) << c.id;
    EXPECT_EQ(boxes.shown[0].text, c.ask);
  }
  {
    // An empty list stands for Cancel, after which not even the question may appear.
    FileChoice cancelled({});
    MessageBoxes boxes;
    ASSERT_TRUE(dlg_->RouteCommand(1096));
    EXPECT_TRUE(boxes.shown.empty());
  }
  // pic.png.bak is in the list because a PNG to PNG conversion would leave it behind as its
  // backup.
  for (const char* name : {"pic.ico", "pic.9.png", "pic.jpg", "pic.bmp", "pic.png.bak"}) EXPECT_FALSE(Exists(name));
  EXPECT_EQ(ReadFile(Path("pic.png")), before);
}

TEST_F(EditorConvertTest, PngToPngKeepsTheSourceAsBakAndNothingConvertedIsAnError) {
  ASSERT_NO_FATAL_FAILURE(WritePicture("icon.png", 6, 6, QColor(10, 20, 30)));
  const std::string before = ReadFile(Path("icon.png"));
  {
    // The block ends the first dialog answer and its recorded boxes before the next pair is set
    // up.
    FileChoice files({P("icon.png")});
    MessageBoxes boxes;
    ASSERT_TRUE(dlg_->RouteCommand(1096));
    EXPECT_EQ(boxes.Last(), u"1개 파일이 생성 되었습니다.");
  }
  // Compared byte for byte: the backup is the source file itself and not a newly encoded picture.
  EXPECT_EQ(ReadFile(Path("icon.png.bak")), before);
  EXPECT_EQ(Read("icon.png").size(), QSize(6, 6));
  WriteFile(Path("broken.jpg"), "not a jpeg");
  FileChoice files({P("broken.jpg")});
  MessageBoxes boxes;
  ASSERT_TRUE(dlg_->RouteCommand(1097));
  EXPECT_EQ(boxes.Last(), u"생성된 파일이 없습니다.");
  EXPECT_EQ(boxes.LastCaption(), u"ERROR");
  // A source that cannot be converted keeps its content.
  EXPECT_EQ(ReadFile(Path("broken.jpg")), "not a jpeg");
}

// White pages with a dark block; the pages are numbered in name order without case.
TEST_F(EditorConvertTest, OptimisationAsksWithItsSettingsAndWritesNumberedPages) {
  for (const auto& [name, w] : {std::pair{"b.png", 40}, std::pair{"A.png", 30}}) {
    QImage image(w, 20, QImage::Format_ARGB32);
    image.fill(Qt::white);
    // The block spans rows 2 to 8 and columns 3 to w - 4, so it is 7 high and w - 6 wide: 24 for
    // A.png and 34 for b.png. These are the page sizes expected below.
    for (int y = 2; y < 9; ++y)
      for (int x = 3; x < w - 3; ++x) image.setPixel(x, y, qRgb(20, 20, 20));
    ASSERT_TRUE(image.save(QString::fromStdString(Path(name))));
  }
  settings_.optimize_start_pos = POINT{1, 2};
  // RGB puts red in the lowest byte, so the stored number is 0x563412, while the question shows
  // the channels in the order red, green, blue as 0x123456.
  settings_.threshold_color = static_cast<int>(RGB(0x12, 0x34, 0x56));
  CXTPControlComboBox* target = Combo(IDC_PNG9_TB_TARGET_RATIO);
  ASSERT_NE(target, nullptr);
  // AddString returns the new entry's index, which SetCurSel then selects. With a target of 0 x 0
  // the pages keep the size of their cropped block.
  target->SetCurSel(target->AddString(u"0 X 0"));
  {
    FileChoice files({P("b.png"), P("A.png")});
    MessageBoxes boxes;
    ASSERT_TRUE(dlg_->RouteCommand(1114));
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0].text,
              u"2개 파일을 최적화 할까요?\n--------\n* 새 파일 생성\n* 최적화 시작 : 1, 2\n* 쓰레숄드 색깔 : "
              u"0x123456\n* 타겟 크기 : 0 x 0\n--------\n\n최적화 할까요?");
    EXPECT_EQ(boxes.shown[1].text, u"2개 파일이 최적화 되었습니다.");
    EXPECT_EQ(boxes.shown[1].caption, u"INFORMATION");
  }
  // b.png was chosen first, yet A.png becomes page 1: the order of the choice does not count.
  EXPECT_EQ(Read("page_01.png").size(), QSize(24, 7));  // A.png's block
  EXPECT_EQ(Read("page_02.png").size(), QSize(34, 7));  // b.png's block
  // The optimisation writes new files and leaves the chosen ones as they were.
  EXPECT_EQ(Read("A.png").size(), QSize(30, 20));
  target->SetCurSel(target->AddString(u"11 x 11"));
  {
    // b.png comes first, and its page_01.png is one of the chosen pictures:
    // it is never overwritten; page_01.png itself becomes page_02.png.
    FileChoice files({P("page_01.png"), P("b.png")});
    MessageBoxes boxes;
    ASSERT_TRUE(dlg_->RouteCommand(1114));
    // One of two: b.png is refused because its target is itself a chosen file, but it still uses
    // up number 1.
    EXPECT_EQ(boxes.Last(), u"1개 파일이 최적화 되었습니다.");
  }
  EXPECT_EQ(Read("page_01.png").size(), QSize(24, 7));
  // This was the 34 x 7 page of the first run; it now holds page_01.png scaled from 24 x 7 to the
  // target size.
  EXPECT_EQ(Read("page_02.png").size(), QSize(11, 11));
  WriteFile(Path("junk.png"), "junk");
  FileChoice files({P("junk.png")});
  MessageBoxes boxes;
  ASSERT_TRUE(dlg_->RouteCommand(1114));
  EXPECT_EQ(boxes.Last(), u"최적화된 파일이 없습니다.");
  EXPECT_EQ(boxes.LastCaption(), u"ERROR");
}

// The canvas's background merge mode, read through a member pointer taken in a derived class.
struct MergeModeOf : CxImageView {
  static int Of(const CxImageView* view) {
    // Protected members may be named through the derived class, but the pointer still has the type
    // int CxImageView::*. It therefore works on a plain CxImageView, and no MergeModeOf object is
    // needed.
    constexpr int CxImageView::*mode = &MergeModeOf::bg_merge_mode;
    return view->*mode;
  }
};

TEST_F(EditorConvertTest, ViewSwitchesReachTheCanvasAndTheQualityCombo) {
  // CheckDlgButton sends no notification, so the command has to be routed by hand. It has to come
  // second, as the handler takes the new state from the box instead of toggling its own.
  dlg_->CheckDlgButton(624, BST_UNCHECKED);
  ASSERT_TRUE(dlg_->RouteCommand(624));
  EXPECT_FALSE(dlg_->m_bImageOverlay);
  EXPECT_EQ(MergeModeOf::Of(view_), 0);
  dlg_->CheckDlgButton(624, BST_CHECKED);
  ASSERT_TRUE(dlg_->RouteCommand(624));
  EXPECT_TRUE(dlg_->m_bImageOverlay);
  EXPECT_EQ(MergeModeOf::Of(view_), 1);

  CXTPControlComboBox* quality = Combo(IDC_PNG9_TB_QUALITY);
  ASSERT_NE(quality, nullptr);
  // On, off and on again, so both changes are seen whatever state the dialog starts in. The
  // quality combo is usable only while JPEG output is on.
  for (const UINT check : {BST_CHECKED, BST_UNCHECKED, BST_CHECKED}) {
    dlg_->CheckDlgButton(1165, check);
    ASSERT_TRUE(dlg_->RouteCommand(1165));
    EXPECT_EQ(dlg_->m_bToJpeg, check == BST_CHECKED);
    EXPECT_EQ(quality->GetEnabled(), check == BST_CHECKED);
  }
}

// A GUI_LAYOUT workbook whose sheets' backgrounds lie in res/: "Main" and
// "Other" share res/bg.png, "Third" has res/bg2.png; "Fourth" names a picture
// by an absolute path, outside the layout's folder.
class EditorLayoutConvertTest : public EditorConvertTest {
 protected:
  void SetUp() override {
    // Has to come first: it creates the folder and the dialog that the lines below use.
    EditorConvertTest::SetUp();
    auto book = Book::Create(Book::KindForPathUtf8("layout.xlsx"));
    const char16_t* titles[] = {u"No", u"Scene", u"Group", u"Title", u"Type", u"위치/크기(Position)", u"이미지 경로"};
    // The list below keeps a raw pointer into this string, so it has to outlive the loop.
    const std::u16string outside = P("abs.png");
    for (const auto& [sheetName, image] : {std::pair{u"Main", u"res/bg.png"}, std::pair{u"Other", u"res/bg.png"},
                                           std::pair{u"Third", u"res/bg2.png"}, std::pair{u"Fourth", outside.c_str()}}) {
      auto* s = book->addSheet(sheetName);
      // Row index 16 holds the column titles, 17 the background and 18 the button.
      for (int c = 0; c < 7; ++c) s->writeStr(16, c, titles[c]);
      const std::u16string group = std::u16string(u"1=D:") + sheetName;
      const char16_t* row[] = {u"1", u"1=A:Home", group.c_str(), u"bg", u"Background", u"0, 0, 20 x 10", image};
      for (int c = 0; c < 7; ++c) s->writeStr(17, c, row[c]);
      // The scene and group cells of this row stay empty; the button still joins the group of the
      // row above, which later counts two controls.
      s->writeStr(18, 0, u"2");
      s->writeStr(18, 3, u"ok");
      s->writeStr(18, 4, u"Button");
      s->writeStr(18, 5, u"2, 2, 5 x 5");
      // The star stands for the state letter: ok_n.png gives the normal image and ok_p.png the
      // pressed one.
      s->writeStr(18, 6, u"res/ok_*.png");
    }
    ASSERT_TRUE(book->saveUtf8(Path("layout.xlsx")));
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(Path("res"))));
    ASSERT_NO_FATAL_FAILURE(WritePicture("res/bg.png", 20, 10, QColor(100, 100, 100)));
    ASSERT_NO_FATAL_FAILURE(WritePicture("res/bg2.png", 20, 10, QColor(50, 60, 70)));
    // The overlay for state p of bg.png. It is the only overlay written, so a save over all states
    // finds just this one beside the background.
    ASSERT_NO_FATAL_FAILURE(WritePicture("res/bg_ui_ctrls_p.png", 20, 10, QColor(200, 10, 10, 255)));
    ASSERT_NO_FATAL_FAILURE(WritePicture("res/ok_n.png", 5, 5, QColor(1, 2, 3)));
    ASSERT_NO_FATAL_FAILURE(WritePicture("res/ok_p.png", 5, 5, QColor(4, 5, 6)));
    ASSERT_NO_FATAL_FAILURE(WritePicture("abs.png", 20, 10, QColor(9, 9, 9)));
    // Taken before any save, in a fixed order the tests index by: 0 is bg.png, 1 is bg2.png and 2
    // is the overlay.
    for (const char* f : {"res/bg.png", "res/bg2.png", "res/bg_ui_ctrls_p.png"}) originals_.push_back(ReadFile(Path(f)));
    // Only the path is set here; the workbook is read when OpenMain routes the module command.
    dlg_->SetDocPath(P("layout.xlsx").c_str());
  }
  // The sheet "Main" in the canvas, its group current and its background shown.
  void OpenMain() {
    CXTPControlComboBox* module = Combo(IDC_PNG9_TB_MODULE);
    ASSERT_NE(module, nullptr);
    // The list is reduced to the one sheet name that the module command is to pick up.
    module->ResetContent();
    module->SetCurSel(module->AddString(u"Main"));
    ASSERT_TRUE(dlg_->RouteCommand(IDC_PNG9_TB_MODULE, 0));
    ASSERT_NE(dlg_->m_pCurGroup, nullptr);
    ASSERT_NE(dlg_->m_pCurGroup->bg_ctrl, nullptr);
    // The field holds the bare file name, without the res folder of the cell.
    ASSERT_EQ(std::u16string(dlg_->m_szBgImageFile), u"bg.png");
  }
  std::vector<std::string> originals_;
  // The third field of SYSTEMTIME is the day of the week, so the 3 is not part of the date; the
  // day is the 1 after it. The fields have to agree with stamp_, which leaves out the
  // milliseconds.
  SYSTEMTIME time_{2024, 5, 3, 1, 9, 8, 7, 0};
  const std::string stamp_ = "20240501_090807";
};

TEST_F(EditorLayoutConvertTest, ColorizeOnTheCanvasUsesTheBlendAsAFraction) {
  ASSERT_NO_FATAL_FAILURE(WritePicture("shot.png", 8, 8, QColor(200, 40, 40)));
  ASSERT_NE(view_->LoadFile(P("shot.png").c_str(), CXIMAGE_FORMAT_PNG), nullptr);
  EXPECT_EQ(CPng9EditorDlg::callback_image_colorize_op(dlg_, 1, 128, 200, 50, 0, 0, &time_, nullptr, nullptr, nullptr),
            1);
  CxImage half, full;
  // The references are loaded from the file after the callback ran, so the test relies on
  // operation 1 changing the canvas and not the file.
  ASSERT_TRUE(half.Load(P("shot.png").c_str(), CXIMAGE_FORMAT_PNG));
  full = half;
  // The callback was given 50 as a percentage, which has to reach Colorize as 0.5. The second
  // reference uses 1.0, so a blend that was passed on unscaled and cut to the full effect would be
  // noticed.
  half.Colorize(128, 200, 0.5f);
  full.Colorize(128, 200, 1.0f);
  const RGBQUAD got = view_->GetImage()->GetPixelColor(3, 3);
  const RGBQUAD want = half.GetPixelColor(3, 3), whole = full.GetPixelColor(3, 3);
  EXPECT_EQ(std::vector<int>({got.rgbRed, got.rgbGreen, got.rgbBlue}),
            std::vector<int>({want.rgbRed, want.rgbGreen, want.rgbBlue}));
  EXPECT_NE(std::vector<int>({got.rgbRed, got.rgbGreen, got.rgbBlue}),
            std::vector<int>({whole.rgbRed, whole.rgbGreen, whole.rgbBlue}));
  // Other operations and a missing owner do nothing.
  EXPECT_EQ(CPng9EditorDlg::callback_image_colorize_op(dlg_, 3, 1, 1, 1, 0, 0, nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(CPng9EditorDlg::callback_image_colorize_op(nullptr, 1, 1, 1, 1, 0, 0, nullptr, nullptr, nullptr, nullptr),
            0);
}

TEST_F(EditorLayoutConvertTest, CurrentGroupSavesInOneOrAllStatesWithStampedBackups) {
  ASSERT_NO_FATAL_FAILURE(OpenMain());
  // The save below covers the current state only, so this letter keeps the p overlay out of it.
  dlg_->m_nItemState = 'n';
  // Starts at -1, a value no save reports, so the check proves that the callback wrote it.
  int count = -1;
  EXPECT_EQ(CPng9EditorDlg::callback_image_colorize_op(dlg_, 2, 30, 0, 0, 1, 1, &time_, nullptr, &count, nullptr), 1);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(ReadFile(Path("res/bg." + stamp_ + ".png")), originals_[0]);
  // The 30 is added to the red channel: 100 + 30 = 130.
  EXPECT_EQ(qRed(Read("res/bg.png").pixel(2, 2)), 130);
  EXPECT_FALSE(Exists("res/bg_ui_ctrls_p." + stamp_ + ".png"));

  // All six states: the background once, then the state overlay that exists.
  SYSTEMTIME later = time_;
  // Another hour gives another stamp, so the second backup does not land on the first.
  later.wHour = 10;
  const std::string laterStamp = "20240501_100807";
  // The second backup has to hold the picture as the first save left it, not the original.
  const std::string afterFirst = ReadFile(Path("res/bg.png"));
  EXPECT_EQ(CPng9EditorDlg::callback_image_colorize_op(dlg_, 2, 0, 20, 0, 1, 3, &later, nullptr, &count, nullptr), 2);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(ReadFile(Path("res/bg." + laterStamp + ".png")), afterFirst);
  EXPECT_EQ(ReadFile(Path("res/bg_ui_ctrls_p." + laterStamp + ".png")), originals_[2]);
  const QRgb bg = Read("res/bg.png").pixel(2, 2);
  // Red keeps the 130 of the first save and green becomes 100 + 20 = 120. Had the background been
  // recoloured once for each of the six states, green would be 220.
  EXPECT_EQ(qRed(bg), 130);
  EXPECT_EQ(qGreen(bg), 120);
  EXPECT_EQ(qGreen(Read("res/bg_ui_ctrls_p.png").pixel(2, 2)), 30);

  // Without a current group there is nothing to save.
  dlg_->m_pCurGroup = nullptr;
  EXPECT_EQ(CPng9EditorDlg::callback_image_colorize_op(dlg_, 2, 1, 1, 1, 0, 3, &time_, nullptr, &count, nullptr), 0);
  // The count is reset to 0 and does not keep the 2 of the save before.
  EXPECT_EQ(count, 0);
}

TEST_F(EditorLayoutConvertTest, WholeWorkbookSaveRecoloursEachBackgroundOnceAndRestoreUndoesIt) {
  ASSERT_NO_FATAL_FAILURE(OpenMain());
  int count = -1;
  // bg.png (shared by two sheets) and its p overlay, bg2.png.
  EXPECT_EQ(CPng9EditorDlg::callback_image_colorize_op(dlg_, 2, 10, 0, 0, 1, 5, &time_, nullptr, &count, nullptr), 3);
  EXPECT_EQ(count, 3);
  // 100 + 10 = 110. Two sheets share this file, and recolouring it for each of them would give 120
  // and a second backup.
  EXPECT_EQ(qRed(Read("res/bg.png").pixel(1, 1)), 110);
  EXPECT_EQ(qRed(Read("res/bg2.png").pixel(1, 1)), 60);
  EXPECT_EQ(qRed(Read("res/bg_ui_ctrls_p.png").pixel(1, 1)), 210);
  EXPECT_EQ(ReadFile(Path("res/bg." + stamp_ + ".png")), originals_[0]);
  EXPECT_EQ(ReadFile(Path("res/bg2." + stamp_ + ".png")), originals_[1]);
  EXPECT_EQ(ReadFile(Path("res/bg_ui_ctrls_p." + stamp_ + ".png")), originals_[2]);
  // The background named by an absolute path is left out: it keeps its colour and gets no backup.
  EXPECT_EQ(qRed(Read("abs.png").pixel(1, 1)), 9);
  EXPECT_FALSE(Exists("abs." + stamp_ + ".png"));

  // An empty tag restores nothing; the save's tag puts every file back.
  EXPECT_EQ(CPng9EditorDlg::callback_image_colorize_op(dlg_, 9, 0, 0, 0, 0, 5, nullptr, u"", &count, nullptr), 0);
  EXPECT_EQ(count, 0);
  // The tag is the time stamp in the backup names, and that is how the restore finds its files.
  const std::u16string tag = U16(stamp_);
  EXPECT_EQ(CPng9EditorDlg::callback_image_colorize_op(dlg_, 9, 0, 0, 0, 0, 5, nullptr, tag.c_str(), &count, nullptr),
            3);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(ReadFile(Path("res/bg.png")), originals_[0]);
  EXPECT_EQ(ReadFile(Path("res/bg2.png")), originals_[1]);
  EXPECT_EQ(ReadFile(Path("res/bg_ui_ctrls_p.png")), originals_[2]);
  // The backup is gone after the restore, so the same tag cannot be used on it twice.
  EXPECT_FALSE(Exists("res/bg." + stamp_ + ".png"));
}

TEST_F(EditorLayoutConvertTest, SimulationLoadsTheControlImagesAndReleasesOnlyThem) {
  ASSERT_NO_FATAL_FAILURE(OpenMain());
  // Kept to show at the end that releasing the images leaves the same package object in place.
  ui_res_info_list_pkg_s* pkg = dlg_->m_pCurPkg;
  ASSERT_NE(pkg, nullptr);
  ui_res_info_s* button = nullptr;
  // The group holds a background, type 1, and the button, so leaving out types 1 and 2 yields the
  // button.
  for (ui_res_info_s* c : *dlg_->m_pCurGroup->ctrls)
    if (c->ctrl_type != 1 && c->ctrl_type != 2) button = c;
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(dlg_->RouteCommand(687));
  EXPECT_TRUE(dlg_->m_bSimulate);
  EXPECT_EQ(view_->GetSimulateMode(), 1);
  ASSERT_NE(button->image, nullptr);
  EXPECT_EQ(button->image->GetWidth(), 5u);
  ASSERT_NE(button->image_pressed, nullptr);
  // Blue is 6 in ok_p.png and 3 in ok_n.png, so this tells the pressed image from the normal one.
  EXPECT_EQ(button->image_pressed->GetPixelColor(1, 1).rgbBlue, 6);
  ASSERT_TRUE(dlg_->RouteCommand(687));
  EXPECT_FALSE(dlg_->m_bSimulate);
  EXPECT_EQ(view_->GetSimulateMode(), 0);
  // The same command switches the simulation off, and the images it loaded have to go with it.
  EXPECT_EQ(button->image, nullptr);
  EXPECT_EQ(button->image_pressed, nullptr);
  // The layout the editor points into stays: package, group and its background.
  EXPECT_EQ(view_->GetUIPkgObj(pkg->pkg_num), pkg);
  EXPECT_EQ(dlg_->m_pCurGroup->ctrls->size(), 2u);
  EXPECT_NE(dlg_->m_pCurGroup->bg_ctrl, nullptr);
}

TEST_F(EditorConvertTest, ImageToolsPopupRunsTheChosenCommand) {
  std::vector<platform::ui::PopupMenuRequest> shown;
  // The hook captures this by reference, so a later assignment changes what the next popup
  // answers.
  UINT choice = 1096;
  platform::ui::SetPopupMenuTestHook([&](const platform::ui::PopupMenuRequest& r) -> UINT {
    shown.push_back(r);
    return choice;
  });
  FileChoice files({});  // the conversion's file dialog, cancelled
  ASSERT_TRUE(dlg_->RouteCommand(1118));
  ASSERT_EQ(shown.size(), 1u);
  // The index counts from 0, so this is the seventh submenu.
  EXPECT_EQ(shown[0].menu, ::GetSubMenu(dlg_->GetPopupMenu()->m_hMenu, 6));
  // With this flag the popup returns the chosen id instead of sending WM_COMMAND, so the dialog
  // has to run the command itself.
  EXPECT_TRUE(shown[0].flags & TPM_RETURNCMD);
  EXPECT_TRUE(shown[0].flags & TPM_RIGHTBUTTON);
  // The one request shows that the chosen 1096 really ran, up to its file dialog.
  EXPECT_EQ(files.requests.size(), 1u);
  // The control move mode entry turns control editing on.
  choice = 609;
  // Cleared first so that the TRUE below can be put down to the menu entry.
  dlg_->m_bUICtrlEditing = FALSE;
  ASSERT_TRUE(dlg_->RouteCommand(1118));
  EXPECT_TRUE(dlg_->m_bUICtrlEditing);
  // A dismissed menu runs nothing.
  choice = 0;
  ASSERT_TRUE(dlg_->RouteCommand(1118));
  // Still the one request from the first popup: neither 609 nor the dismissed menu opened a file
  // dialog.
  EXPECT_EQ(files.requests.size(), 1u);
  // The hook refers to this test's local variables, so it has to be removed before they go out of
  // scope.
  platform::ui::SetPopupMenuTestHook(nullptr);
}

}  // namespace
