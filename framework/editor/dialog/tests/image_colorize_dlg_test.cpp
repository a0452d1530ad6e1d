// The colorize tool window offscreen over real PNG files: the live preview,
// the sliders and their types, the owner callback's calls and messages, the
// file-mode save with its backup, dropped files and the stored settings.
#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <string>
#include <vector>

#include "editor_fixture.h"
#include "image_colorize_dlg.h"
#include "message_boxes.h"
#include "platform/kits/ximage.h"
#include "platform/sys/registry.h"
#include "platform/ui/colordlg.h"
#include "platform/ui/app.h"
#include "platform/ui/controls.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"
#include "png9_editor_dlg.h"
#include "test_env.h"

namespace {

using korvath::testing::MessageBoxes;

// One owner call as RecordCall saw it. The tag is copied into a string, so it can still be
// compared after the dialog has put a new work time in its place, and of the time just its
// presence is kept.
struct Call {
  int operation, a, b, c, reload, scope;
  bool hasTime;
  std::u16string tag;
};
// These three sit at file level because the callback is a plain function pointer and cannot reach
// the fixture. SetUp resets them, otherwise one test's calls or answers would leak into the next.
std::vector<Call> g_calls;
// What the owner answers: 1 leads to the success message and 0 to the failure message.
int g_result = 1;
// The number of images the owner claims to have handled. It comes back in the message, so 3 is
// shown as "3개가 저장되었습니다.".
int g_count = 0;

// Stands in for the owner with the callback's exact signature. It ignores the window and the last
// pointer, and a null tag becomes an empty string because a string cannot be built from a null
// pointer.
int RecordCall(CWnd*, int operation, int a, int b, int c, int reload, int scope, SYSTEMTIME* time, const TCHAR* tag,
               int* count, int*) {
  g_calls.push_back({operation, a, b, c, reload, scope, time != nullptr, tag ? tag : u""});
  if (count) *count = g_count;
  return g_result;
}

class ColorizeDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::EnsureApplication();
    dir_ = korvath::testing::MakeTempDir("colorize-dlg");
    // This must come before the dialog is made: its constructor already reads the stored settings,
    // so a later switch would let values from another registry file in.
    platform::SetRegistryFileForTesting(dir_ + "/registry.db");
    g_calls.clear();
    g_result = 1;
    g_count = 0;
    MakeDialog();
  }
  // The dialog goes first, while the registry still points at the temporary file, so that whatever
  // it stores on its way out lands there.
  void TearDown() override {
    delete dlg_;
    platform::SetRegistryFileForTesting("");
  }
  // A failed ASSERT leaves just this helper. That is enough because it is the last step of SetUp,
  // and gtest skips the test body after a fatal failure there.
  void MakeDialog() {
    dlg_ = new CImageColorizeDlg(nullptr, nullptr);
    ASSERT_TRUE(dlg_->Create(nullptr));
  }
  // Widens byte by byte, which is right for ASCII text. Names and the temporary folder must
  // therefore stay within ASCII.
  static std::u16string U16(const std::string& s) { return std::u16string(s.begin(), s.end()); }
  std::string PathOf(const std::string& name) const { return dir_ + "/" + name; }
  // The suffix of the name picks the file format, so "photo.jpg" becomes a real JPEG despite the
  // method's name. One flat colour fills the 4 x 3 image, which makes the pixel that Pixel reads
  // stand for the whole picture.
  void WritePng(const std::string& name, QColor colour) const {
    QImage image(4, 3, QImage::Format_ARGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(QString::fromStdString(PathOf(name))));
  }
  // Writing the text is all a test has to do for a live change: the getters and the preview follow
  // without a further call.
  void SetEdit(UINT id, const char16_t* text) { ::SetDlgItemText(dlg_->m_hWnd, static_cast<int>(id), text); }
  // Sends the command straight to the dialog without touching the button. SendMessage returns
  // after the handler has run, so the results can be checked on the next line.
  void Click(UINT id) { ::SendMessage(dlg_->m_hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
  // Drops the alpha channel, so the result compares equal to a QColor made from three channels.
  // The image must be at least 2 x 2.
  static QColor Pixel(const CxImage& image) {
    const RGBQUAD c = image.GetPixelColor(1, 1);
    return QColor(c.rgbRed, c.rgbGreen, c.rgbBlue);
  }

  std::string dir_;
  // Owned by the fixture and deleted in TearDown. A test that replaces the window must delete the
  // old one and leave a new pointer here.
  CImageColorizeDlg* dlg_ = nullptr;
};

// The shift is typed before there is an image, so loading has to apply it: 100 + 40 = 140. Applied
// twice, it would show 180.
TEST_F(ColorizeDlgTest, RedShiftIsAppliedOnceToTheLoadedPreview) {
  SetEdit(IDC_COLORIZE_EDIT_RED, u"40");
  EXPECT_EQ(dlg_->GetRed(), 40);
  WritePng("grey.png", QColor(100, 100, 100));
  ASSERT_TRUE(dlg_->LoadFile(U16(PathOf("grey.png")).c_str()));
  EXPECT_EQ(Pixel(dlg_->GetSourceImage()), QColor(100, 100, 100));
  EXPECT_EQ(Pixel(dlg_->GetPreviewImage()), QColor(140, 100, 100));
  // A further live change starts again from the source.
  SetEdit(IDC_COLORIZE_EDIT_GREEN, u"-30");
  // Red stays at 140 while green becomes 100 - 30 = 70. Had the change started from the shown
  // preview, red would have grown to 180.
  EXPECT_EQ(Pixel(dlg_->GetPreviewImage()), QColor(140, 70, 100));
  // A text that is not a number reads as 0.
  SetEdit(IDC_COLORIZE_EDIT_RED, u"abc");
  EXPECT_EQ(dlg_->GetRed(), 0);
  // Red falls back to the source's 100, and the green shift of -30 stays in force.
  EXPECT_EQ(Pixel(dlg_->GetPreviewImage()), QColor(100, 70, 100));
  // A file that cannot be loaded leaves both images empty.
  EXPECT_FALSE(dlg_->LoadFile(U16(PathOf("missing.png")).c_str()));
  EXPECT_FALSE(dlg_->GetSourceImage().IsValid());
  EXPECT_FALSE(dlg_->GetPreviewImage().IsValid());
}

// Hue and blend take the slider position as it is, while the colour shifts have their zero in the
// middle: value = position - 255, so 0 gives -255, 255 gives 0 and 510 gives 255.
TEST_F(ColorizeDlgTest, SlidersSetTheValueEditAndType) {
  struct Case {
    UINT slider, edit;
    int pos;
    int value;
    int type;
  };
  // The rows alternate between the two types, so from the second row on each move has to switch
  // the radio buttons and cannot pass on the state left by the row before.
  const Case cases[] = {
      {IDC_COLORIZE_SLIDER_RED, IDC_COLORIZE_EDIT_RED, 255, 0, IMG_COLORIZE_TYPE_RGB},
      {IDC_COLORIZE_SLIDER_HUE, IDC_COLORIZE_EDIT_HUE, 100, 100, IMG_COLORIZE_TYPE_HSB},
      {IDC_COLORIZE_SLIDER_BLUE, IDC_COLORIZE_EDIT_BLUE, 0, -255, IMG_COLORIZE_TYPE_RGB},
      {IDC_COLORIZE_SLIDER_BLEND, IDC_COLORIZE_EDIT_BLEND, 80, 80, IMG_COLORIZE_TYPE_HSB},
      {IDC_COLORIZE_SLIDER_GREEN, IDC_COLORIZE_EDIT_GREEN, 510, 255, IMG_COLORIZE_TYPE_RGB},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slider);
    // The handle serves twice. On Windows TBM_SETPOS moves the thumb without telling the parent,
    // so the scroll message is sent by hand, with the slider as its lParam to say which one moved.
    HWND slider = ::GetDlgItem(dlg_->m_hWnd, static_cast<int>(c.slider));
    ASSERT_NE(slider, nullptr);
    ::SendMessage(slider, TBM_SETPOS, TRUE, c.pos);
    ::SendMessage(dlg_->m_hWnd, WM_HSCROLL, MAKEWPARAM(TB_THUMBTRACK, c.pos), reinterpret_cast<LPARAM>(slider));
    EXPECT_EQ(dlg_->GetColorizeType(), c.type);
    EXPECT_EQ(::IsDlgButtonChecked(dlg_->m_hWnd, IDC_COLORIZE_RADIO_HSB) == BST_CHECKED,
              c.type == IMG_COLORIZE_TYPE_HSB);
    EXPECT_EQ(::IsDlgButtonChecked(dlg_->m_hWnd, IDC_COLORIZE_RADIO_RGB) == BST_CHECKED,
              c.type == IMG_COLORIZE_TYPE_RGB);
    TCHAR text[32] = {};
    ::GetDlgItemText(dlg_->m_hWnd, static_cast<int>(c.edit), text, 32);
    EXPECT_EQ(std::u16string(text), U16(std::to_string(c.value)));
  }
  // Checked again after the loop: moving one slider, or changing the type, must not disturb the
  // values set by the earlier rows.
  EXPECT_EQ(dlg_->GetRed(), 0);
  EXPECT_EQ(dlg_->GetHue(), 100);
  EXPECT_EQ(dlg_->GetBlue(), -255);
  EXPECT_EQ(dlg_->GetBlend(), 80);
  EXPECT_EQ(dlg_->GetGreen(), 255);
}

// The image on screen and the numbers given to the owner must describe the same change, or the
// owner would produce something other than what the user saw.
TEST_F(ColorizeDlgTest, HalfBlendPreviewMatchesTheValuesHandedToTheOwner) {
  // RecordCall ignores its window argument, so the dialog can be passed as its own owner.
  dlg_->SetCallbackPtr(dlg_, &RecordCall);
  WritePng("red.png", QColor(200, 0, 0));
  ASSERT_TRUE(dlg_->LoadFile(U16(PathOf("red.png")).c_str()));
  SetEdit(IDC_COLORIZE_EDIT_HUE, u"0");
  SetEdit(IDC_COLORIZE_EDIT_SAT, u"0");
  SetEdit(IDC_COLORIZE_EDIT_BLEND, u"50");
  ::CheckRadioButton(dlg_->m_hWnd, IDC_COLORIZE_RADIO_HSB, IDC_COLORIZE_RADIO_RGB, IDC_COLORIZE_RADIO_HSB);
  // Drops whatever the edits and the radio change may have caused, so the count below belongs to
  // the click alone.
  g_calls.clear();
  Click(IDOK);
  ASSERT_EQ(g_calls.size(), 1u);
  const Call& call = g_calls[0];
  // With the HSB radio checked, OK sends operation 1 and a, b and c carry hue, saturation and
  // blend. The save in RGB mode further down sends operation 2 instead.
  EXPECT_EQ(call.operation, 1);
  EXPECT_EQ(call.a, 0);
  EXPECT_EQ(call.b, 0);
  EXPECT_EQ(call.c, 50);
  // OK asks for a reload with scope 0 and gives no time, while a save passes scope 3 and a time.
  EXPECT_EQ(call.reload, 1);
  EXPECT_EQ(call.scope, 0);
  EXPECT_FALSE(call.hasTime);
  // Grey of red 200 is lightness 100; half of it mixed with the unchanged pixel.
  const QColor p = Pixel(dlg_->GetPreviewImage());
  // Red is (200 + 100) / 2 = 150, and green and blue are (0 + 100) / 2 = 50. The tolerance of 1
  // allows for rounding in the colour conversion.
  EXPECT_NEAR(p.red(), 150, 1);
  EXPECT_NEAR(p.green(), 50, 1);
  EXPECT_NEAR(p.blue(), 50, 1);
}

TEST_F(ColorizeDlgTest, WithoutCallbackTheOwnerButtonsSaySoAndDoNothing) {
  for (UINT id : {IDC_COLORIZE_BTN_SAVE, IDC_COLORIZE_BTN_SAVE_ALL, IDC_COLORIZE_BTN_RESTORE}) {
    SCOPED_TRACE(id);
    // A fresh recorder for each button, so the single box counted below comes from this click. One
    // box also means that the refusal comes before any question is asked.
    MessageBoxes boxes;
    Click(id);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.Last(), u"콜백함수가 정의되지 않았습니다.");
    EXPECT_EQ(boxes.LastCaption(), u"ERROR");
  }
  // A refused save must not leave a tag behind, since a later restore would look for a backup that
  // was never made.
  EXPECT_EQ(std::u16string(dlg_->GetWorkTime()), u"");
}

// The blocks share one dialog and run in order: each retypes or resets what the block before it
// changed. The fresh dialog starts in RGB mode, which is why the question names Red+Green+Blue.
TEST_F(ColorizeDlgTest, SaveAndRestoreRunTheOwnerWithTheirScopesAndTag) {
  dlg_->SetCallbackPtr(dlg_, &RecordCall);
  g_count = 3;
  {
    MessageBoxes boxes;
    // The owner is handed this typed text as its tag, while the dialog holds a newer stamp once
    // the click is over.
    SetEdit(IDC_COLORIZE_EDIT_WORK_TIME, u"20240501_090807");
    g_calls.clear();
    Click(IDC_COLORIZE_BTN_SAVE);
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0].operation, 2);
    EXPECT_EQ(g_calls[0].reload, 1);
    EXPECT_EQ(g_calls[0].scope, 3);
    EXPECT_TRUE(g_calls[0].hasTime);
    EXPECT_EQ(g_calls[0].tag, u"20240501_090807");
    // The question comes first and the result last, so a missing box would shift what the next
    // checks read.
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0].text,
              u"선택된 모듈만 색상화 이미지를 저장할까요?\n-----\n모드 : Red+Green+Blue\n\n선택된 모듈만 색상화 이미지를 "
              u"저장할까요?");
    EXPECT_EQ(boxes.Last(), u"3개가 저장되었습니다.");
    EXPECT_EQ(boxes.LastCaption(), u"INFORMATION");
    // The work time became the save's tag.
    const std::u16string tag = dlg_->GetWorkTime();
    // Eight date digits, an underscore and six time digits make 15. The assertion also guards the
    // index 8 used next.
    ASSERT_EQ(tag.size(), 15u);
    EXPECT_EQ(tag[8], u'_');
    // The new stamp cannot be known beforehand, so its shape and the fact that it changed are
    // checked rather than its value.
    EXPECT_NE(tag, u"20240501_090807");
  }
  {
    MessageBoxes boxes;
    // Typed again because the save has just replaced it, and the restore finds its backups by this
    // tag.
    SetEdit(IDC_COLORIZE_EDIT_WORK_TIME, u"20240501_090807");
    g_calls.clear();
    Click(IDC_COLORIZE_BTN_RESTORE);
    ASSERT_EQ(g_calls.size(), 1u);
    // A restore is operation 9 with scope 5, whatever the colour mode, and it asks for no reload.
    EXPECT_EQ(g_calls[0].operation, 9);
    EXPECT_EQ(g_calls[0].reload, 0);
    EXPECT_EQ(g_calls[0].scope, 5);
    EXPECT_EQ(g_calls[0].tag, u"20240501_090807");
    EXPECT_EQ(boxes.shown[0].text,
              u"20240501_090807 백업을 되돌릴까요?\n-----\n파일명 변경 : bg.20240501_090807.png -> bg.png\n-----\n\n"
              u"백업을 되돌릴까요?");
    EXPECT_EQ(boxes.Last(), u"3개가 복원 되었습니다.");
  }
  {
    MessageBoxes boxes;
    // The count is still 3 here, so this shows that the result code decides between the two
    // messages, not the number of images.
    g_result = 0;
    Click(IDC_COLORIZE_BTN_RESTORE);
    EXPECT_EQ(boxes.Last(), u"복원하지 못했습니다.");
    EXPECT_EQ(boxes.LastCaption(), u"ERROR");
  }
  {
    // A "no" answer runs nothing.
    MessageBoxes boxes;
    boxes.answer = IDNO;
    g_calls.clear();
    Click(IDC_COLORIZE_BTN_SAVE_ALL);
    EXPECT_TRUE(g_calls.empty());
  }
  {
    // In file mode the owner is never called: Save All fails.
    MessageBoxes boxes;
    // Back to success, so the failure below can come from file mode alone and not from the owner's
    // answer.
    g_result = 1;
    dlg_->SetFileMode(TRUE);
    g_calls.clear();
    Click(IDC_COLORIZE_BTN_SAVE_ALL);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(boxes.Last(), u"저장하지 못했습니다.");
  }
}

// The save goes through "tone.png.saving" and puts the old image in "tone.bak.png". The test
// blocks the first step, then frees it and saves again with the same dialog.
TEST_F(ColorizeDlgTest, FileModeSaveKeepsABackupAndReplacesOnlyAfterAGoodSave) {
  WritePng("tone.png", QColor(100, 100, 100));
  const std::string file = PathOf("tone.png");
  dlg_->SetFileMode(TRUE);
  SetEdit(IDC_COLORIZE_EDIT_BLUE, u"50");
  ASSERT_TRUE(dlg_->LoadFile(U16(file).c_str()));
  // Loading fills the preview, and this names the file that the save will replace.
  dlg_->SetFilePath(U16(file).c_str());

  // The temporary name taken by a folder: the save fails and the file stays as it was.
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(file + ".saving")));
  {
    MessageBoxes boxes;
    Click(IDC_COLORIZE_BTN_SAVE);
    EXPECT_EQ(boxes.Last(), u"저장하지 못했습니다");
    EXPECT_EQ(boxes.LastCaption(), u"ERROR");
  }
  EXPECT_EQ(QImage(QString::fromStdString(file)).pixelColor(1, 1), QColor(100, 100, 100));
  // A failed save leaves no backup either, so a backup always belongs to a file that was really
  // replaced.
  EXPECT_FALSE(QFile::exists(QString::fromStdString(PathOf("tone.bak.png"))));
  // The folder must be gone, or the second save would fail for the same reason as the first.
  ASSERT_TRUE(QDir().rmdir(QString::fromStdString(file + ".saving")));

  {
    MessageBoxes boxes;
    // Nothing is loaded or typed again: the failed attempt must have kept the preview and the
    // path.
    Click(IDC_COLORIZE_BTN_SAVE);
    EXPECT_EQ(boxes.Last(), u"성공적으로 저장했습니다");
    EXPECT_EQ(boxes.LastCaption(), u"INFORMATION");
  }
  // The blue shift of 50 on 100 gives 150 in the file, and the backup keeps the 100.
  EXPECT_EQ(QImage(QString::fromStdString(file)).pixelColor(1, 1), QColor(100, 100, 150));
  EXPECT_EQ(QImage(QString::fromStdString(PathOf("tone.bak.png"))).pixelColor(1, 1), QColor(100, 100, 100));
  EXPECT_FALSE(QFile::exists(QString::fromStdString(file + ".saving")));
}

TEST_F(ColorizeDlgTest, DroppedFilesLoadOnlyPngOrWorkbooks) {
  // A real, readable JPEG, so the refusal below is about the kind of file and not about a broken
  // image.
  WritePng("photo.jpg", QColor(10, 20, 30));
  // The upper-case suffix makes the check depend on a comparison that ignores case.
  WritePng("pic.PNG", QColor(10, 20, 30));
  const CString jpg(U16(PathOf("photo.jpg")).c_str());
  EXPECT_FALSE(dlg_->DropFile(&jpg, 1));
  EXPECT_FALSE(dlg_->GetSourceImage().IsValid());
  EXPECT_EQ(std::u16string(dlg_->GetLastImgPath()), u"");
  // The refused file stands first: an unsuitable entry is passed over and does not end the search.
  const CString both[] = {jpg, CString(U16(PathOf("pic.PNG")).c_str())};
  EXPECT_TRUE(dlg_->DropFile(both, 2));
  EXPECT_TRUE(dlg_->GetSourceImage().IsValid());
  EXPECT_EQ(std::u16string(dlg_->GetLastImgPath()), U16(PathOf("pic.PNG")));
}

// Each field gets its own number, so two settings stored under each other's names would show up.
TEST_F(ColorizeDlgTest, SettingsSurviveTheWindow) {
  SetEdit(IDC_COLORIZE_EDIT_HUE, u"12");
  SetEdit(IDC_COLORIZE_EDIT_SAT, u"34");
  SetEdit(IDC_COLORIZE_EDIT_BLEND, u"56");
  SetEdit(IDC_COLORIZE_EDIT_RED, u"-7");
  SetEdit(IDC_COLORIZE_EDIT_GREEN, u"8");
  SetEdit(IDC_COLORIZE_EDIT_BLUE, u"-9");
  SetEdit(IDC_COLORIZE_EDIT_WORK_TIME, u"20240102_030405");
  dlg_->UpdateValues();
  dlg_->SetFilePath(u"/tmp/x.png");
  dlg_->DestroyWindow();
  delete dlg_;
  // This dialog is never given a window: the getters below answer from what the constructor read.
  dlg_ = new CImageColorizeDlg(nullptr, nullptr);
  EXPECT_EQ(dlg_->GetHue(), 12);
  EXPECT_EQ(dlg_->GetSaturation(), 34);
  EXPECT_EQ(dlg_->GetBlend(), 56);
  EXPECT_EQ(dlg_->GetRed(), -7);
  EXPECT_EQ(dlg_->GetGreen(), 8);
  EXPECT_EQ(dlg_->GetBlue(), -9);
  EXPECT_EQ(std::u16string(dlg_->GetWorkTime()), u"20240102_030405");
  EXPECT_EQ(std::u16string(dlg_->GetLastImgPath()), u"/tmp/x.png");
  EXPECT_EQ(dlg_->GetColorizeType(), IMG_COLORIZE_TYPE_RGB);  // the type is not stored
}

// The picker works both ways. The current values give its opening colour, and the chosen colour
// sets hue, saturation and the three shifts together, whichever radio is checked.
TEST_F(ColorizeDlgTest, PickedColourGivesHueSaturationAndShifts) {
  struct Case {
    UINT radio;
    const char16_t *hue, *sat, *red, *green, *blue;
    COLORREF start;  // the colour the dialog opens with
    COLORREF chosen;
    // Hue and saturation run from 0 to 255 here, so pure blue at 240 degrees is 240 / 360 * 255 =
    // 170.
    int hueOut, satOut;
  };
  const Case cases[] = {
      // Hue 0, saturation 255 at lightness 128 is a full red.
      {IDC_COLORIZE_RADIO_HSB, u"0", u"255", u"0", u"0", u"0", RGB(255, 1, 1), RGB(0, 0, 255), 170, 255},
      // The shifts' low bytes: -7 is 249.
      {IDC_COLORIZE_RADIO_RGB, u"0", u"0", u"-7", u"8", u"0", RGB(249, 8, 0), RGB(128, 128, 128), 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.radio);
    ::CheckRadioButton(dlg_->m_hWnd, IDC_COLORIZE_RADIO_HSB, IDC_COLORIZE_RADIO_RGB, c.radio);
    SetEdit(IDC_COLORIZE_EDIT_HUE, c.hue);
    SetEdit(IDC_COLORIZE_EDIT_SAT, c.sat);
    SetEdit(IDC_COLORIZE_EDIT_RED, c.red);
    SetEdit(IDC_COLORIZE_EDIT_GREEN, c.green);
    SetEdit(IDC_COLORIZE_EDIT_BLUE, c.blue);
    platform::ui::ColorDialogRequest seen{};
    // The hook runs inside the click and writes to locals by reference, so it has to be removed
    // again before they go out of scope.
    platform::ui::SetColorDialogTestHook([&](const platform::ui::ColorDialogRequest& r, COLORREF& out) {
      seen = r;
      out = c.chosen;
      return true;
    });
    Click(IDC_COLORIZE_BTN_COLORS);
    platform::ui::SetColorDialogTestHook(nullptr);
    // The tolerance covers the way through hue and lightness: saturation 255 at lightness 128
    // gives 255, 1, 1 rather than a flat 255, 0, 0.
    EXPECT_NEAR(GetRValue(seen.initial), GetRValue(c.start), 1);
    EXPECT_NEAR(GetGValue(seen.initial), GetGValue(c.start), 1);
    EXPECT_NEAR(GetBValue(seen.initial), GetBValue(c.start), 1);
    // Masked, so further flags may be set without failing the test.
    EXPECT_EQ(seen.flags & (CC_FULLOPEN | CC_ANYCOLOR), static_cast<DWORD>(CC_FULLOPEN | CC_ANYCOLOR));
    EXPECT_EQ(dlg_->GetHue(), c.hueOut);
    EXPECT_EQ(dlg_->GetSaturation(), c.satOut);
    // A shift takes the channel byte as it is, so picking the grey 128 sets all three shifts to
    // 128.
    EXPECT_EQ(dlg_->GetRed(), GetRValue(c.chosen));
    EXPECT_EQ(dlg_->GetGreen(), GetGValue(c.chosen));
    EXPECT_EQ(dlg_->GetBlue(), GetBValue(c.chosen));
    TCHAR text[32] = {};
    ::GetDlgItemText(dlg_->m_hWnd, IDC_COLORIZE_EDIT_RED, text, 32);
    EXPECT_EQ(std::u16string(text), U16(std::to_string(GetRValue(c.chosen))));
  }
}

// The editor makes the window hidden with itself as owner and shows it on 1033.
class EditorColorizeTest : public korvath::testing::EditorDialogTest<> {};

TEST_F(EditorColorizeTest, CommandShowsTheToolWindowOwnedByTheEditor) {
  ASSERT_NO_FATAL_FAILURE(MakeEditorDialog("editor-colorize"));
  // The tool belongs to the editor, so this test must not delete it.
  CImageColorizeDlg* tool = dlg_->GetColorizeDialog();
  ASSERT_NE(tool, nullptr);
  ASSERT_NE(tool->m_hWnd, nullptr);
  EXPECT_FALSE(::IsWindowVisible(tool->m_hWnd));
  ::SendMessage(dlg_->m_hWnd, WM_COMMAND, MAKEWPARAM(1033, BN_CLICKED), 0);
  EXPECT_TRUE(::IsWindowVisible(tool->m_hWnd));
  // The close box hides the window and keeps it for the next command.
  ::SendMessage(tool->m_hWnd, WM_CLOSE, 0, 0);
  // The handle must survive the close, because the command that follows shows this same window
  // again.
  EXPECT_TRUE(::IsWindow(tool->m_hWnd));
  EXPECT_FALSE(::IsWindowVisible(tool->m_hWnd));
  ::SendMessage(dlg_->m_hWnd, WM_COMMAND, MAKEWPARAM(1033, BN_CLICKED), 0);
  EXPECT_TRUE(::IsWindowVisible(tool->m_hWnd));
  // Without a layout the canvas has nothing to recolour; the saving scopes answer 0.
  EXPECT_EQ(CPng9EditorDlg::callback_image_colorize_op(dlg_, 1, 0, 0, 50, 0, 3, nullptr, nullptr, nullptr, nullptr),
            0);
  // A scope of 0 gives the same answer when there is no layout, with the time, tag and count
  // pointers left null.
  EXPECT_EQ(CPng9EditorDlg::callback_image_colorize_op(dlg_, 7, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr), 0);
}

}  // namespace
