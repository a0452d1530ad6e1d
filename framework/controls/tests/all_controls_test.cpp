// Reference screenshot: a dialog holding the framework's controls, drawn with
// the Nanum fonts at a fixed size and compared pixel for pixel with
// tests/reference/all_controls.png.
//
// On a mismatch the grab is written to all_controls.actual.png in the test's
// build folder. To make a new reference after an intended change of a
// control's drawing, run the test with KORVATH_UPDATE_REFERENCE=1:
//   KORVATH_UPDATE_REFERENCE=1 QT_QPA_PLATFORM=offscreen ./build/framework/controls/controls_tests
//     --gtest_filter='AllControls*'      (one command line)
// and look at the new PNG before committing it.
#include <QApplication>
#include <QFont>
#include <QImage>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "analog_clock.h"
#include "bitmap_slider.h"
#include "button_st.h"
#include "label_ctrl.h"
#include "list_item_button.h"
#include "my_button.h"
#include "my_datetime_ctrl.h"
#include "paint_probe.h"
#include "reference_image.h"
#include "picture_ctrl.h"
#include "platform/base/systime.h"
#include "platform/kits/ximage.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/dialog.h"
#include "ruler_wnd.h"
#include "text_progress_ctrl.h"
#include "x_picture.h"

namespace {

// Fills one dialog with controls in fixed states, grabs it as an image and hands that to the
// comparison. What could differ between runs is pinned first: the fixture fixes timers, fonts and
// the caret, and the test sets its own clock. The pictures are generated in code, so no image
// besides the reference is loaded. Declaration order in the test matters, because locals are
// destroyed in reverse: controls first, then their bitmaps, then the dialog.
constexpr int kWidth = 640, kHeight = 420;
constexpr const char16_t* kFace = u"NanumGothic";

// Bitmaps the test draws by hand and frees at its end.
class Bitmaps {
 public:
  ~Bitmaps() {
    for (HBITMAP b : all_) DeleteObject(b);
  }
  HBITMAP Solid(int w, int h, COLORREF c, BYTE alpha = 255) { return Keep(platform::ui::CreateBitmap32(w, h, c, alpha)); }
  // A vertical gradient from `top` to `bottom` with a one-pixel frame of `frame`.
  HBITMAP Panel(int w, int h, COLORREF top, COLORREF bottom, COLORREF frame) {
    HBITMAP b = Solid(w, h, top);
    for (int y = 0; y < h; ++y) {
      // A height of 1 would divide by zero, so it takes the top colour. With height 20, a channel
      // going from 255 to 220 has t = 10/19 at row 10 and becomes 236.6, rounded to 237.
      const double t = h > 1 ? static_cast<double>(y) / (h - 1) : 0;
      const auto mix = [t](int a, int z) { return static_cast<int>(std::lround(a + (z - a) * t)); };
      const COLORREF c = RGB(mix(GetRValue(top), GetRValue(bottom)), mix(GetGValue(top), GetGValue(bottom)),
                             mix(GetBValue(top), GetBValue(bottom)));
      for (int x = 0; x < w; ++x) {
        const bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
        platform::ui::SetBitmapPixel(b, x, y, edge ? frame : c, 255);
      }
    }
    return b;
  }
  // `count` cells of w x h side by side, cell i showing `texts[i]` in NanumGothic over `back`.
  HBITMAP TextStrip(int w, int h, const std::vector<std::u16string>& texts, COLORREF back, COLORREF ink, int height) {
    // Cell i starts at i * w, so three cells of 40 make a bitmap 120 wide.
    HBITMAP b = Solid(w * static_cast<int>(texts.size()), h, back);
    CDC mem;
    mem.CreateCompatibleDC(nullptr);
    CBitmap* old = mem.SelectObject(CBitmap::FromHandle(b));
    CFont font;
    font.CreateFont(height, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, ANTIALIASED_QUALITY, 0, kFace);
    mem.SelectObject(&font);
    mem.SetBkMode(TRANSPARENT);
    mem.SetTextColor(ink);
    for (size_t i = 0; i < texts.size(); ++i) {
      // DrawText clips to this rectangle, so a glyph wider than its cell does not spill into the
      // next one.
      CRect r(static_cast<int>(i) * w, 0, static_cast<int>(i + 1) * w, h);
      mem.DrawText(texts[i].c_str(), static_cast<int>(texts[i].size()), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    // A bitmap can be selected into one memory DC at a time, so it has to leave this one before a
    // control can select it.
    mem.SelectObject(old);
    return b;
  }

 private:
  // Records the handle for deletion in the destructor. Panel and TextStrip get their bitmaps
  // through Solid, so each handle is recorded once and freed once.
  HBITMAP Keep(HBITMAP b) {
    all_.push_back(b);
    return b;
  }
  std::vector<HBITMAP> all_;
};

// A square image with a hand from the centre toward `angle` (radians, clockwise from twelve).
CxImage* Hand(int size, double angle, int length, int thickness, COLORREF colour) {
  // Starts fully transparent, so when hands are laid over the dial just the painted strokes cover
  // it.
  HBITMAP b = platform::ui::CreateBitmap32(size, size, 0, 0);
  const double cx = size / 2.0, cy = size / 2.0;
  // Quarter-pixel steps leave no gaps at slanted angles. A length of 30 takes 121 steps, from 0 to
  // 30 inclusive.
  for (int step = 0; step <= length * 4; ++step) {
    const double r = step / 4.0;
    // Sine drives x and the cosine is subtracted from y, because y grows downward. At angle 0 in a
    // 120-pixel square, a hand of length 30 runs from (60, 60) up to (60, 30).
    const double x = cx + r * std::sin(angle), y = cy - r * std::cos(angle);
    // Integer division makes the brush symmetric: thickness 5 covers -2 to 2, thickness 1 a single
    // pixel. An even thickness comes out one pixel wider, 4 giving 5.
    for (int dy = -thickness / 2; dy <= thickness / 2; ++dy)
      for (int dx = -thickness / 2; dx <= thickness / 2; ++dx)
        platform::ui::SetBitmapPixel(b, static_cast<int>(x) + dx, static_cast<int>(y) + dy, colour, 255);
  }
  // The source bitmap is deleted right after the conversion, so the image must hold pixels of its
  // own. The caller receives a heap object.
  auto* image = new CxImage;
  image->CreateFromHBITMAP(b);
  DeleteObject(b);
  return image;
}

std::string ReferencePath() { return std::string(KV_CONTROLS_REFERENCE_DIR) + "/all_controls.png"; }
// Kept in a different folder from the reference, so a failed run does not overwrite the picture it
// is compared with.
std::string ActualPath() { return std::string(KV_CONTROLS_OUTPUT_DIR) + "/all_controls.actual.png"; }

// The fonts, the caret rate and the timer mode are settings of the whole process. They are changed
// in SetUp and put back in TearDown, so that other tests in the same program do not inherit them.
class AllControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Comes first because the font calls below need an application object.
    platform::ui::EnsureApplication();
    platform::ui::UseManualTimerClock(true);  // nothing animates while the dialog is grabbed
    // Some controls ask for a font by name, as the ruler does with Arial for its labels. The
    // substitution points Qt to NanumGothic for that name.
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("NanumGothic"));
    QFont::insertSubstitution(QStringLiteral("MS Shell Dlg"), QStringLiteral("NanumGothic"));
    savedFont_ = QApplication::font();
    QFont font(QStringLiteral("NanumGothic"));
    // A size in pixels does not change with the screen's resolution setting, as one in points
    // would.
    font.setPixelSize(12);
    QApplication::setFont(font);
    savedFlash_ = QApplication::cursorFlashTime();
    // Zero stops the caret from blinking, so its phase cannot change the picture.
    QApplication::setCursorFlashTime(0);
  }
  void TearDown() override {
    QApplication::setFont(savedFont_);
    QApplication::setCursorFlashTime(savedFlash_);
    QFont::removeSubstitutions(QStringLiteral("Arial"));
    QFont::removeSubstitutions(QStringLiteral("MS Shell Dlg"));
    // Messages still queued are handled while the manual timer clock is in force, before real time
    // returns.
    platform::ui::PumpMessages();
    platform::ui::UseManualTimerClock(false);
  }
  QFont savedFont_;
  int savedFlash_ = 0;
};

TEST_F(AllControlsTest, DialogMatchesTheReferenceScreenshot) {
  // Saturday 19 December 2026, 10:08:37 local time.
  SYSTEMTIME when{};
  // The day of the week counts from Sunday as 0, so 6 is Saturday. It has to agree with the date
  // by hand, as nothing here computes it.
  when.wYear = 2026, when.wMonth = 12, when.wDay = 19, when.wDayOfWeek = 6;
  when.wHour = 10, when.wMinute = 8, when.wSecond = 37;
  platform::ManualClock clock(platform::SystemTimeToUnixMs(when));
  // Declared after the clock it points to, so it is destroyed first and the pointer does not
  // outlive its target.
  platform::ScopedTestClock useClock(&clock);

  // The template's button and static become a CButtonST and a CLabel, as dialogs attach them.
  static const platform::ui::DialogItemTemplate items[] = {
      {WC_BUTTON, u"버튼 ButtonST", 2001, 5, 100, 60, 14, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0},
      {WC_STATIC, u"레이블 Label", 2002, 75, 100, 100, 14, WS_VISIBLE | SS_LEFT, 0},
  };
  static const platform::ui::DialogTemplate tmpl{WS_POPUP | DS_SETFONT, 0, 0, 0, 320, 210, u"Controls",
                                                 kFace, 9, items, 2};
  CDialog dialog;
  ASSERT_TRUE(dialog.CreateIndirect(&tmpl, nullptr));
  // The template's size is in dialog units, which scale with the font. Setting it in pixels gives
  // the grab its fixed 640 by 420.
  dialog.MoveWindow(0, 0, kWidth, kHeight, FALSE);
  // Declared after the dialog but before the controls, so the bitmaps still exist while the
  // control objects are being destroyed.
  Bitmaps bmp;

  CButtonST buttonSt;
  // The ids 2001 and 2002 must match the template's items: these two controls attach to windows
  // the dialog has already made, while the others create their own.
  ASSERT_TRUE(buttonSt.SubclassDlgItem(2001, &dialog));
  buttonSt.MoveWindow(10, 200, 130, 34, FALSE);
  buttonSt.SetBitmaps(bmp.Panel(20, 20, RGB(255, 200, 80), RGB(220, 120, 20), RGB(120, 60, 0)), RGB(255, 0, 255));
  buttonSt.SetColor(CButtonST::BTNST_COLOR_BK_OUT, RGB(225, 235, 250), FALSE);
  buttonSt.SetColor(CButtonST::BTNST_COLOR_FG_OUT, RGB(20, 40, 90), FALSE);
  buttonSt.SetAlign(CButtonST::ST_ALIGN_HORIZ, FALSE);

  CLabel label;
  ASSERT_TRUE(label.SubclassDlgItem(2002, &dialog));
  label.MoveWindow(150, 200, 300, 34, FALSE);
  label.SetFontName(CString(kFace), HANGUL_CHARSET).SetFontSize(12).SetFontBold(TRUE);
  label.SetBkColor(RGB(40, 80, 160), RGB(170, 210, 255), CLabel::Gradient);
  label.SetTextColor(RGB(255, 255, 255));
  label.SetText(CString(u"그라데이션 레이블 Gradient"));

  // Skinned push button and list item button.
  CMyButton button;
  HBITMAP face = bmp.Panel(110, 32, RGB(250, 250, 255), RGB(190, 200, 230), RGB(60, 70, 120));
  // One face serves all seven skins, so the button looks the same whichever of them it picks.
  button.SetSkin(face, face, face, face, face, face, face);
  ASSERT_TRUE(button.Create(10, 10, 110, 32, &dialog, 1001, 0x20));
  button.SetFontFace(kFace, 13, TRUE);
  button.SetTextArea(0, 0, 110, 32, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  button.SetText(u"확인 OK");

  CListItemButton item;
  ASSERT_TRUE(item.Create(130, 10, 220, 44, &dialog, 1002, 0x20));
  item.SetBgImage(bmp.Panel(220, 44, RGB(255, 255, 240), RGB(230, 225, 200), RGB(150, 140, 100)), 220, 44, 1, 0);
  item.SetMainImage(bmp.Panel(32, 32, RGB(120, 200, 120), RGB(40, 120, 40), RGB(20, 60, 20)), 6, 6, 32, 32, 1, 0, 32,
                    32);
  item.SetMainTextArea(46, 4, 170, 20, DT_LEFT | DT_VCENTER | DT_SINGLELINE, RGB(30, 30, 30));
  item.SetSubTextArea(46, 24, 170, 16, DT_LEFT | DT_VCENTER | DT_SINGLELINE, RGB(110, 110, 110));
  item.SetMainFont(kFace, 13, TRUE);
  item.SetSubFont(kFace, 11);
  item.SetMainText(u"목록 항목 Item");
  item.SetSubText(u"설명 문구 sub text");

  // Picture with a text, wrapped edit.
  CxPicture picture;
  ASSERT_TRUE(picture.Create(360, 10, 110, 44, &dialog, 1003, 0x20));
  picture.SetBitmap(bmp.Panel(110, 44, RGB(220, 235, 255), RGB(150, 180, 230), RGB(70, 90, 140)), 110, 44, 0);
  picture.SetFontFace(kFace, 13, TRUE);
  picture.SetText(u"그림 Picture");

  CxEdit edit;
  ASSERT_TRUE(edit.Create(480, 14, 150, 26, &dialog, 1004, 0x20 | 0x10));
  edit.SetWindowText(u"편집 Edit 123");

  // Animated strip picture and list picture.
  CPictureCtrl frames;
  ASSERT_TRUE(frames.Create(10, 64, 60, 40, &dialog, 1005, 0x20));
  // The 40, 30 and 3 repeat the strip's cell size and number of cells. Change them together, or
  // the frames would be cut at the wrong places.
  frames.Initialize(bmp.Solid(60, 40, RGB(250, 240, 225)),
                    bmp.TextStrip(40, 30, {u"1", u"2", u"3"}, RGB(255, 220, 180), RGB(160, 60, 0), 20), 40, 30, 3, 10,
                    5, 1);

  CPictureCtrl2 list;
  ASSERT_TRUE(list.Create(80, 64, 90, 40, &dialog, 1006, 0x20));
  list.SetBgColor(RGB(235, 245, 235));
  list.AddImage(bmp.TextStrip(40, 30, {u"A"}, RGB(200, 230, 200), RGB(0, 90, 0), 18), 4, 5, 40, 30, TRUE);
  list.AddImage(bmp.TextStrip(40, 30, {u"B"}, RGB(200, 200, 240), RGB(0, 0, 120), 18), 4, 5, 40, 30, TRUE);
  list.SetImageIndex(1);
  list.SetTextArea(46, 5, 40, 30, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  list.SetText(u"값 2");

  // Bitmap slider.
  CBitmapSlider slider;
  ASSERT_TRUE(slider.Create(180, 70, 240, 30, &dialog, 1007, 0x20));
  HBITMAP channel = bmp.Panel(240, 30, RGB(235, 235, 235), RGB(200, 200, 200), RGB(120, 120, 120));
  HBITMAP active = bmp.Panel(240, 30, RGB(170, 210, 250), RGB(90, 150, 220), RGB(50, 90, 150));
  slider.SetBitmapChannel(channel, 240, 30, active);
  slider.SetBitmapThumb(bmp.Panel(18, 30, RGB(90, 90, 110), RGB(40, 40, 60), RGB(10, 10, 20)), 18, 30);
  slider.SetRange(0, 10);
  // Off centre on purpose of the check: counted from the other end, 6 of 10 would be 4, so a
  // reversed slider shows up in the picture.
  slider.SetPos(6);

  // Text progress bar.
  CTextProgressCtrl progress(14);
  ASSERT_TRUE(progress.Create(WS_CHILD | WS_VISIBLE, CRect(10, 116, 310, 136), &dialog, 1008));
  progress.SetFontSize(15, kFace);
  progress.SetColours(RGB(255, 255, 255), RGB(40, 110, 200), RGB(255, 255, 255), RGB(40, 110, 200));
  progress.SetPos(62);

  // Analog clock at 10:08:37.
  CAnalogClock analog;
  ASSERT_TRUE(analog.Create(480, 60, 120, 120, &dialog, 1009, 0x20));
  HBITMAP dial = bmp.Solid(120, 120, RGB(245, 245, 235));
  // Twelve marks, 30 degrees apart and 7 pixels long. The one for k = 0 runs from y 10 up to y 4
  // at x 60. The longest hand reaches 48 pixels, so none of them touches the marks, which begin at
  // 50.
  for (int k = 0; k < 12; ++k)
    for (int r = 50; r < 57; ++r) {
      const double a = k * 3.14159265358979 / 6;
      platform::ui::SetBitmapPixel(dial, static_cast<int>(60 + r * std::sin(a)), static_cast<int>(60 - r * std::cos(a)),
                                   RGB(80, 80, 80), 255);
    }
  analog.SetBkImage(dial, 120, 120, 0);
  // Sixty pictures per hand, 6 degrees apart, so picture 10 points at 60 degrees. The hour hand
  // has sixty as well, which gives five steps between two hours.
  for (int i = 0; i < 60; ++i) {
    const double a = i * 3.14159265358979 / 30;
    analog.AddHourImage(Hand(120, a, 30, 5, RGB(30, 30, 30)), 0, 0, 120, 120);
    analog.AddMinuteImage(Hand(120, a, 44, 3, RGB(60, 60, 60)), 0, 0, 120, 120);
    analog.AddSecondsImage(Hand(120, a, 48, 1, RGB(200, 30, 30)), 0, 0, 120, 120);
  }
  analog.ShowSeconds(TRUE);
  analog.StartTimer(TRUE, 1000, TRUE);

  // Digit date display.
  CMyDateTimeCtrl date;
  ASSERT_TRUE(date.Create(320, 110, 150, 70, &dialog, 1010, 0x20));
  std::vector<std::u16string> digits;
  // Repeats 0 to 9 four times, 40 cells in all. Cell 10 * k + d shows digit d, so cell 23 shows 3.
  // At 14 pixels each the strip is 560 wide.
  for (int k = 0; k < 4; ++k)
    for (char16_t d = u'0'; d <= u'9'; ++d) digits.push_back(std::u16string(1, d));
  const COLORREF digitBack = RGB(20, 30, 40), digitInk = RGB(120, 230, 160);
  date.SetBkImage(bmp.Solid(150, 70, digitBack), 150, 70, FALSE);
  date.SetYearImage(bmp.TextStrip(14, 20, digits, digitBack, digitInk, 18), 8, 8, 14, 20);
  date.SetMonthImage(bmp.TextStrip(14, 20, digits, digitBack, digitInk, 18), 70, 8, 14, 20);
  date.SetDayImage(bmp.TextStrip(14, 20, digits, digitBack, digitInk, 18), 106, 8, 14, 20);
  // The cells run from Sunday to Saturday, the same order as wDayOfWeek.
  date.SetWeekImage(bmp.TextStrip(40, 20, {u"일", u"월", u"화", u"수", u"목", u"금", u"토"}, digitBack,
                                  RGB(240, 200, 90), 16),
                    8, 40, 40, 20);
  date.SetDateMode(3);
  // The date is passed in directly from the same value that set the test clock, so this display
  // and the analog clock agree.
  date.SetTime(&when, 1);

  // Rulers: a horizontal one with separators (one fixed), a vertical one.
  CRulerWnd hruler;
  // The ruler's setters do not repaint, so they are called before Create and the first paint
  // already sees their values. The constructor has registered RULER_CLASS_NAME by then, which
  // Create needs.
  hruler.SetStyle(RULER_HORIZONTAL | RULER_BOTTOMALIGN | RULER_3DSUNKEN);
  hruler.SetMilimeterPixel(4);
  // 150 millimetres at 4 pixels make 600, the width the window is given below.
  hruler.SetMargin(150);
  hruler.SetSeperatorSize(4);
  hruler.SetBackGroundColor(RGB(255, 252, 235));
  hruler.SetTextColor(RGB(60, 60, 60));
  hruler.SetMilimeterLineColor(RGB(40, 40, 40));
  hruler.AddSeperator(20, 1, RULER_SEP_FIXED, 0, RGB(90, 90, 90), RGB(210, 210, 210), 0, 150);
  hruler.AddSeperator(85, 2, 0, 0, RGB(20, 60, 160), RGB(140, 180, 250), 0, 150);
  ASSERT_TRUE(hruler.Create(RULER_CLASS_NAME, u"", WS_CHILD | WS_VISIBLE, CRect(10, 380, 610, 402), &dialog, 1011));

  CRulerWnd vruler;
  // Bottom alignment on a vertical ruler puts the ticks on the right edge and turns the labels to
  // read upward.
  vruler.SetStyle(RULER_VERTICAL | RULER_BOTTOMALIGN);
  vruler.SetMilimeterPixel(4);
  // 60 millimetres at 4 pixels need 240, more than the window's 180, so this ruler also covers a
  // scale cut off by its window.
  vruler.SetMargin(60);
  vruler.SetSeperatorSize(4);
  vruler.SetBackGroundColor(RGB(255, 252, 235));
  vruler.AddSeperator(30, 3, 0, 0, RGB(160, 40, 40), RGB(250, 170, 170), 0, 60);
  ASSERT_TRUE(vruler.Create(RULER_CLASS_NAME, u"", WS_CHILD | WS_VISIBLE, CRect(610, 190, 632, 370), &dialog, 1012));

  dialog.ShowWindow(SW_SHOW);
  ::SetFocus(dialog.m_hWnd);  // no caret in the edit
  // Lets the queued messages, paints among them, run before the picture is taken.
  platform::ui::PumpMessages();
  const QImage shot = paint_probe::Grab(dialog.m_hWnd);
  // A wrong size stops the test here with both sizes in the message, before pixels are compared.
  ASSERT_EQ(shot.size(), QSize(kWidth, kHeight));

  korvath::testing::ExpectMatchesReference(shot, ReferencePath(), ActualPath());
  // Destroys the child windows while the control objects and bitmaps they use are still alive.
  dialog.DestroyWindow();
}

}  // namespace
