// CxPicture, the wrapped standard controls, CPictureCtrl and CPictureCtrl2;
// creation of the framework controls by run-time class name.
#include <memory>
#include <vector>

#include "skin_fixture.h"
#include "list_item_button.h"
#include "my_button.h"
#include "picture_ctrl.h"
#include "x_picture.h"

namespace {

// Runs the picture controls and the wrapped edit, combo box and list box under the fixture's
// parent window, checking state read back from them and pixels sampled from what they paint.
// Bitmaps are solid blocks, so one pixel tells which frame or background was drawn; that works
// only while the frame colours differ from each other and from kBack. Animation is driven by
// moving the timer clock by hand, so a tick happens exactly when a test asks for it. Where only
// numbers or texts matter, a control is used without a window and its size fields are set
// directly.
const std::vector<COLORREF> kFrames = {RGB(200, 0, 0), RGB(0, 200, 0), RGB(0, 0, 200), RGB(200, 200, 0)};
const COLORREF kBack = RGB(10, 20, 30);

using PictureTest = ctltest::ControlTest;

TEST_F(PictureTest, CreatedByRunTimeClassName) {
  for (const char* name : {"CMyButton", "CListItemButton", "CxPicture"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(CRuntimeClass::FromName(name));
    // The factory hands back a bare CObject that the caller owns, hence the unique_ptr. The class
    // name is compared as well, because a non-null object alone would not show that the right
    // class was built.
    std::unique_ptr<CObject> o(CRuntimeClass::CreateObject(name));
    ASSERT_TRUE(o);
    EXPECT_STREQ(o->GetRuntimeClass()->m_lpszClassName, name);
  }
  // The same lookup through the wide-character overload. The cast pointer only borrows from o, and
  // creating a window with it shows the object is a working button.
  std::unique_ptr<CObject> o(CRuntimeClass::CreateObject(u"CMyButton"));
  auto* b = dynamic_cast<CMyButton*>(o.get());
  ASSERT_TRUE(b);
  EXPECT_TRUE(b->Create(0, 0, 20, 20, parentWnd_, 3, 0x20));
}

// ---- CxPicture ---------------------------------------------------------------------
TEST_F(PictureTest, PictureWithoutBitmapFillsWithButtonFace) {
  CxPicture p;
  ASSERT_TRUE(p.Create(10, 10, 40, 30, parentWnd_, 1, 0x20));
  EXPECT_EQ(Pixel(p.m_hWnd, 20, 15), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(p.m_pOwner, parentWnd_);
}

TEST_F(PictureTest, PictureDrawsItsPartOfTheBitmap) {
  // A background 100 x 50: left half red, right half blue.
  HBITMAP bg = Solid(100, 50, kFrames[0]);
  // Only columns 50 to 99 are recoloured, so the sampled colour tells which half of the bitmap a
  // control copied from.
  for (int y = 0; y < 50; ++y)
    for (int x = 50; x < 100; ++x) platform::ui::SetBitmapPixel(bg, x, y, kFrames[2], 255);
  CxPicture own, under;
  ASSERT_TRUE(own.Create(60, 0, 30, 20, parentWnd_, 1, 0x20));
  ASSERT_TRUE(under.Create(60, 0, 30, 20, parentWnd_, 2, 0x20));
  // The last argument picks the origin of the copy. Both windows sit at x = 60 and are sampled at
  // x = 5: with 0 that reads bitmap column 5, red; with 1 it reads column 60 + 5 = 65, blue.
  EXPECT_EQ(own.SetBitmap(bg, 30, 20, 0), 1);
  EXPECT_EQ(under.SetBitmap(bg, 30, 20, 1), 1);
  under.MoveWindow(60, 0, 30, 20);
  own.Invalidate();
  under.Invalidate();
  EXPECT_EQ(Pixel(own.m_hWnd, 5, 5), kFrames[0]);    // from the bitmap's own corner
  EXPECT_EQ(Pixel(under.m_hWnd, 5, 5), kFrames[2]);  // from the window's place in the parent
}

TEST_F(PictureTest, PictureNumbersAndTexts) {
  struct Row {
    int n;
    const char16_t* prefix;
    const char16_t* suffix;
    int digits;
    std::u16string text;
  };
  // The digit count is a minimum width, padded with zeros: 7 becomes 07 or 007, while 123 keeps
  // its three digits at width 2. A minus sign uses up one place, so -3 at width 2 gets no zero. A
  // null prefix or suffix adds nothing.
  const Row rows[] = {
      {7, u"No.", u"", 2, u"No.07"}, {7, u"No.", u"", 3, u"No.007"}, {7, u"No.", u"", 1, u"No.7"},
      {-3, nullptr, u"개", 2, u"-3개"}, {123, u"", nullptr, 2, u"123"},
  };
  CxPicture p;
  for (const Row& row : rows) {
    p.SetNumber(row.n, FALSE, row.prefix, row.suffix, row.digits);
    EXPECT_EQ(std::u16string(p.GetText()), row.text);
    EXPECT_EQ(p.m_nTextLen, static_cast<int>(row.text.size()));
    EXPECT_EQ(p.GetNumber(), row.n);
  }
  // The prefix alone overfills the buffer, so 49 characters and the terminator remain and the
  // digits never reach the text.
  const std::u16string longPrefix(80, u'p');
  p.SetNumber(5, FALSE, longPrefix.c_str(), u"", 2);
  EXPECT_EQ(std::u16string(p.GetText()), std::u16string(49, u'p'));  // cut at the 50-character buffer
  // Clearing the text makes GetText return null, not an empty string, so the result must not be
  // passed to a std::u16string here.
  p.SetText(u"");
  EXPECT_EQ(p.GetText(), nullptr);
  EXPECT_EQ(p.m_nTextLen, 0);
  p.SetTextWithInt(42, FALSE);
  EXPECT_EQ(std::u16string(p.GetText()), u"42");
  p.m_nWidth = 40;
  p.m_nHeight = 30;
  // Zero width and height stand for the full control size. The offset is not taken off: the width
  // is 40, not 40 - 3.
  p.SetTextArea(3, 4, 0, 0);
  EXPECT_EQ(p.m_nTextW, 40);
  EXPECT_EQ(p.m_nTextH, 30);
  EXPECT_EQ(p.SetBitmap(u"x.bmp", 0), 0);
  EXPECT_EQ(p.SendUserDecision(1), 0);
  p.SetTextColor(RGB(1, 1, 1));
  EXPECT_EQ(p.m_crText2, RGB(1, 1, 1));
}

TEST_F(PictureTest, PictureTextIsDrawnInItsColour) {
  CxPicture p;
  ASSERT_TRUE(p.Create(10, 10, 60, 30, parentWnd_, 1, 0x20));
  p.SetBitmap(Solid(60, 30, RGB(0, 0, 0)), 60, 30, 0);
  ASSERT_TRUE(p.SetFontFace(u"DejaVu Sans", 20, TRUE));
  p.SetTextColor(RGB(0, 255, 0));
  // Counts exact matches only. Smoothed glyph edges blend with the black bitmap and are left out,
  // so the large bold font is there to give strokes with fully green pixels. Each call frees the
  // bitmap it grabbed.
  auto greenPixels = [&] {
    HBITMAP g = platform::ui::GrabWindow(p.m_hWnd);
    int n = 0;
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 60; ++x) {
        COLORREF c;
        BYTE a;
        platform::ui::GetBitmapPixel(g, x, y, &c, &a);
        n += c == RGB(0, 255, 0);
      }
    DeleteObject(g);
    return n;
  };
  EXPECT_EQ(greenPixels(), 0);
  p.SetText(u"WW");
  EXPECT_GT(greenPixels(), 0);
  p.SetText(nullptr);
  EXPECT_EQ(greenPixels(), 0);
}

TEST_F(PictureTest, PictureCreationFlags) {
  struct Row {
    int flags;
    DWORD bits;
    BOOL focus;
  };
  // Each flag is tried alone, so a missing or extra style bit points to one flag. Here 0x10 turns
  // on the focus rectangle and must not add WS_BORDER, unlike the same flag on the wrapped edit
  // control below.
  const Row rows[] = {
      {0x20, WS_VISIBLE, FALSE},
      {0x1, SS_NOTIFY, FALSE},
      {0x10, 0, TRUE},
      {0x40, WS_DISABLED, FALSE},
  };
  for (const Row& row : rows) {
    CxPicture p;
    ASSERT_TRUE(p.Create(CRect(0, 0, 20, 20), parentWnd_, 4, row.flags));
    const DWORD s = p.GetStyle();
    EXPECT_EQ(s & (WS_VISIBLE | WS_DISABLED | SS_NOTIFY | WS_BORDER), row.bits) << row.flags;
    // The static control type is a number within SS_TYPEMASK, not a separate bit, so the whole
    // field is compared.
    EXPECT_EQ(s & SS_TYPEMASK, static_cast<DWORD>(SS_BITMAP));
    EXPECT_TRUE(s & WS_CHILD);
    EXPECT_EQ(p.m_bFocusRect, row.focus);
  }
  // Without a parent the control cannot be a child window, so creation switches to WS_POPUP.
  CxPicture popup;
  ASSERT_TRUE(popup.Create(0, 0, 20, 20, nullptr, 0, 0));
  EXPECT_TRUE(popup.GetStyle() & WS_POPUP);
  EXPECT_FALSE(popup.GetStyle() & WS_CHILD);
}

// ---- wrapped standard controls ---------------------------------------------------------
TEST_F(PictureTest, WrappedControlsCreationFlags) {
  struct Row {
    const char* name;
    int kind;  // 0 edit, 1 combo box, 2 list box
    int flags;
    DWORD mask;
    DWORD want;
  };
  const DWORD editAll = WS_BORDER | WS_VISIBLE | WS_DISABLED | ES_MULTILINE | WS_VSCROLL | WS_HSCROLL |
                        ES_WANTRETURN | ES_READONLY | ES_PASSWORD | ES_AUTOHSCROLL;
  // The mask 0x3 covers the whole combo box type field, since CBS_DROPDOWNLIST is 3 and shares a
  // bit with CBS_DROPDOWN, which is 2.
  const DWORD comboAll = WS_BORDER | WS_VISIBLE | WS_DISABLED | 0x3 | CBS_AUTOHSCROLL | WS_VSCROLL | 0x0800;
  // One flag can mean different things per control: 0x20000 makes an edit read-only, turns a combo
  // box into a drop-down list and does nothing to a list box. Rows without 0x20 also check that
  // the window stays hidden.
  const Row rows[] = {
      {"edit plain", 0, 0x20, editAll, WS_VISIBLE | ES_AUTOHSCROLL},
      {"edit border disabled", 0, 0x10 | 0x40, editAll, WS_BORDER | WS_DISABLED | ES_AUTOHSCROLL},
      {"edit multi-line", 0, 0x10000, editAll, ES_MULTILINE | WS_VSCROLL | WS_HSCROLL | ES_WANTRETURN | ES_AUTOHSCROLL},
      {"edit read-only", 0, 0x20000, editAll, ES_READONLY | ES_AUTOHSCROLL},
      {"edit password", 0, 0x1000000, editAll, ES_PASSWORD | ES_AUTOHSCROLL},
      {"combo drop-down", 1, 0x20, comboAll, WS_VISIBLE | CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | 0x0800},
      {"combo list", 1, 0x20000 | 0x10, comboAll, WS_BORDER | CBS_DROPDOWNLIST | CBS_AUTOHSCROLL | WS_VSCROLL | 0x0800},
      {"list box", 2, 0x10 | 0x20 | 0x40, WS_BORDER | WS_VISIBLE | WS_DISABLED, WS_BORDER | WS_VISIBLE | WS_DISABLED},
      {"list box ignores 0x20000", 2, 0x20000, WS_BORDER | WS_VISIBLE | WS_DISABLED, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CxEdit e;
    CxComboBox c;
    CxListBox l;
    // The three pointer types have no common type for the conditional operator, so two are cast to
    // CWnd*. Create is still called on the concrete objects, and only the control chosen by kind
    // gets a window.
    CWnd* w = row.kind == 0 ? static_cast<CWnd*>(&e) : row.kind == 1 ? static_cast<CWnd*>(&c) : &l;
    BOOL ok = row.kind == 0 ? e.Create(5, 6, 80, 24, parentWnd_, 9, row.flags)
              : row.kind == 1 ? c.Create(5, 6, 80, 24, parentWnd_, 9, row.flags)
                              : l.Create(5, 6, 80, 24, parentWnd_, 9, row.flags);
    ASSERT_TRUE(ok);
    EXPECT_EQ(w->GetStyle() & row.mask, row.want);
    EXPECT_TRUE(w->GetStyle() & WS_CHILD);
    EXPECT_EQ(w->GetDlgCtrlID(), 9);
  }
  CxEdit e;
  // A CRect gives corners, while the overload with four numbers takes a position and a size.
  // MoveWindow must keep the stored rectangle in step: 4 + 10 = 14 and 5 + 10 = 15.
  ASSERT_TRUE(e.Create(CRect(1, 2, 41, 22), parentWnd_, 3, 0x20));
  EXPECT_EQ(CRect(e.m_rcWindow), CRect(1, 2, 41, 22));
  e.MoveWindow(4, 5, 10, 10);
  EXPECT_EQ(e.m_nX, 4);
  EXPECT_EQ(CRect(e.m_rcWindow), CRect(4, 5, 14, 15));
  EXPECT_EQ(e.SetBitmap(u"x", 0), 0);
}

TEST_F(PictureTest, EditIntValue) {
  CxEdit e;
  ASSERT_TRUE(e.Create(0, 0, 80, 24, parentWnd_, 3, 0x20));
  struct Row {
    const char16_t* text;
    int value;
  };
  // Leading blanks and a sign are accepted, reading stops at the first character that is not a
  // digit, and text without leading digits gives 0.
  const Row rows[] = {{u"123abc", 123}, {u"abc", 0}, {u"-17", -17}, {u"", 0}, {u"  42", 42}};
  for (const Row& row : rows) {
    e.SetWindowText(row.text);
    EXPECT_EQ(e.GetIntValue(), row.value) << row.value;
  }
  // The text is 31 characters long with both nines after the 29 zeros, so reading all of it would
  // give 99 instead of 0.
  e.SetWindowText((std::u16string(29, u'0') + u"99").c_str());  // only 29 characters are read
  EXPECT_EQ(e.GetIntValue(), 0);
  e.SetTextWithInt(-5);
  EXPECT_EQ(e.GetWindowText(), u"-5");
}

// ---- CPictureCtrl ----------------------------------------------------------------------
class PictureCtrlTest : public ctltest::ControlTest {
 protected:
  // 4 frames of 10 x 10 at (5, 5) over a 30 x 20 background.
  void Make(CPictureCtrl& p, int count = 4, int start = 0) {
    // A failed ASSERT in this helper leaves only Make; the calling test goes on with a control
    // that was never initialised.
    ASSERT_TRUE(p.Create(10, 10, 30, 20, parentWnd_, 50, 0x20));
    std::vector<COLORREF> frames;
    // Colours repeat after four frames, so with eight frames a pixel cannot tell frame 1 from
    // frame 5; such tests must check the index too.
    for (int i = 0; i < count; ++i) frames.push_back(kFrames[static_cast<size_t>(i) % kFrames.size()]);
    p.Initialize(Solid(30, 20, kBack), Strip(10, 10, frames), 10, 10, count, 5, 5, start);
  }
};

TEST_F(PictureCtrlTest, DrawsTheFrameOverTheBackground) {
  CPictureCtrl p;
  Make(p);
  EXPECT_EQ(p.SetImageIndex(2), 2);
  // The frame covers 5 to 14 in both directions, so (8, 8) lies on it and (1, 1) on the
  // background.
  EXPECT_EQ(Pixel(p.m_hWnd, 8, 8), kFrames[2]);
  EXPECT_EQ(Pixel(p.m_hWnd, 1, 1), kBack);
  EXPECT_EQ(p.GetLastDrawnIndex(), 2);
  EXPECT_EQ(p.SetImageIndex(9), 3);  // clamped

  p.SetBkImage(nullptr);
  EXPECT_EQ(Pixel(p.m_hWnd, 1, 1), RGB(0, 0, 0));  // no background: black

  // FALSE keeps a click from advancing the index. The pressed look is therefore temporary: frame 2
  // shows while the button is down and frame 1 returns on release.
  p.SetImageGap(2, FALSE);
  p.SetImageIndex(1);
  Mouse(p.m_hWnd, WM_LBUTTONDOWN, 8, 8, MK_LBUTTON);
  EXPECT_EQ(Pixel(p.m_hWnd, 8, 8), kFrames[2]);  // step above 1: pressed look on the next frame
  Mouse(p.m_hWnd, WM_LBUTTONUP, 8, 8);
  EXPECT_EQ(Pixel(p.m_hWnd, 8, 8), kFrames[1]);
}

TEST_F(PictureCtrlTest, TransparentColourLeavesTheBackground) {
  CPictureCtrl p;
  ASSERT_TRUE(p.Create(10, 10, 30, 20, parentWnd_, 50, 0x20));
  HBITMAP strip = Strip(10, 10, {RGB(255, 0, 255), kFrames[1]});
  // Frame 0 is all transparent colour except this pixel, which lands at 5 + 3 = 8 in the control.
  // The sample at (6, 6) is frame pixel (1, 1), so the background must show through there.
  platform::ui::SetBitmapPixel(strip, 3, 3, kFrames[0], 255);
  p.Initialize(Solid(30, 20, kBack), strip, 10, 10, 2, 5, 5, 0, RGB(255, 0, 255));
  EXPECT_EQ(Pixel(p.m_hWnd, 8, 8), kFrames[0]);
  EXPECT_EQ(Pixel(p.m_hWnd, 6, 6), kBack);
}

TEST_F(PictureCtrlTest, NegativeIndexKeepsTheControlBlank) {
  CPictureCtrl p;
  Make(p);
  // The parent is sampled because a control that draws nothing can only be recognised by what
  // shows in its place. Parent pixel 18 is 18 - 10 - 5 = 3 within the frame.
  EXPECT_EQ(Pixel(parent_, 18, 18), kFrames[0]);  // frame 0 at (5, 5) of the control at (10, 10)
  EXPECT_EQ(p.SetImageIndex(-1), -1);
  EXPECT_EQ(p.GetCurImageIndex(), -1);
  // Nothing of the control is drawn: the parent shows, frame and background alike.
  EXPECT_EQ(Pixel(parent_, 18, 18), ctltest::kParentColor);
  EXPECT_EQ(Pixel(parent_, 11, 11), ctltest::kParentColor);
  // A blank paint draws no frame, so the last drawn index stays at 0 although the current index is
  // -1.
  EXPECT_EQ(p.GetLastDrawnIndex(), 0);
}

TEST_F(PictureCtrlTest, NextIndexWithStepAndWrap) {
  CPictureCtrl p;
  Make(p);
  struct Row {
    int step;
    int current;
    BOOL wrap;
    int next;
  };
  // With four frames, step 2 from frame 2 gives 4, past the end, and wraps to 0. Step 3 from frame
  // 2 gives 5, which without wrapping stops at the last frame, 3.
  const Row rows[] = {{1, 0, TRUE, 1}, {1, 3, TRUE, 0}, {1, 3, FALSE, 3}, {2, 2, TRUE, 0}, {3, 2, FALSE, 3}};
  for (const Row& row : rows) {
    p.SetImageGap(static_cast<BYTE>(row.step));
    p.SetImageIndex(row.current, FALSE);
    EXPECT_EQ(p.GetNextImageIndex(row.wrap), row.next) << row.step << " " << row.current;
  }
  CPictureCtrl none;
  EXPECT_EQ(none.GetNextImageIndex(TRUE), 0);
}

TEST_F(PictureCtrlTest, TimerLoopsThroughTheFrames) {
  CPictureCtrl p;
  Make(p, 8);
  EXPECT_EQ(p.StartTimer(TRUE, 100), 1u);
  // Each advance equals one timer period. Tick 8 returns to frame 0 and tick 9 reaches frame 1,
  // the one sampled after the loop.
  for (int tick = 1; tick <= 9; ++tick) {
    platform::ui::AdvanceTimerClock(100);
    EXPECT_EQ(p.GetCurImageIndex(), tick % 8) << "tick " << tick;
  }
  EXPECT_EQ(Pixel(p.m_hWnd, 8, 8), kFrames[1]);
  EXPECT_EQ(p.StartTimer(FALSE, 0), 0u);
}

TEST_F(PictureCtrlTest, HideAfterOneLoop) {
  CPictureCtrl p;
  Make(p, 4);
  p.HideOnOneLoopEnded(TRUE, 3);
  p.StartTimer(TRUE, 50, 1);
  ASSERT_TRUE(IsWindowVisible(p.m_hWnd));
  // Ticks 1 to 3 play the loop up to the last frame. The next three ticks are the hold of 3 passed
  // to HideOnOneLoopEnded, and the third of them, tick 6, hides the window and stops the timer.
  const int frames[] = {1, 2, 3, 3, 3, 3};
  for (int tick = 1; tick <= 6; ++tick) {
    platform::ui::AdvanceTimerClock(50);
    SCOPED_TRACE(tick);
    EXPECT_EQ(p.GetCurImageIndex(), frames[tick - 1]);
    EXPECT_EQ(IsWindowVisible(p.m_hWnd), tick < 6);
    EXPECT_EQ(p.m_nTimer != 0, tick < 6);
  }
  // Ten more periods pass, but with the timer stopped the tick count must not grow.
  platform::ui::AdvanceTimerClock(500);
  EXPECT_EQ(p.m_nTicks, 3);
}

TEST_F(PictureCtrlTest, AdvanceOnClick) {
  CPictureCtrl p;
  Make(p);
  p.SetImageGap(1, TRUE);
  Click(p.m_hWnd, 8, 8);
  EXPECT_EQ(p.GetCurImageIndex(), 1);
  p.SetImageGap(1, FALSE);
  Click(p.m_hWnd, 8, 8);
  EXPECT_EQ(p.GetCurImageIndex(), 1);
  EXPECT_EQ(p.PlayClickSound(), 0);
}

TEST_F(PictureCtrlTest, OwnedImagesOnlyAreDeleted) {
  HBITMAP mine = platform::ui::CreateBitmap32(4, 4, 0, 255);
  HBITMAP given = Solid(4, 4, 0);
  {
    CPictureCtrl p;
    p.SetBkImage(mine, TRUE, FALSE);
    p.SetFrontImage(given, 4, 4, FALSE, FALSE);
  }
  EXPECT_EQ(GetObjectType(mine), 0u);  // the control's own background went with it
  EXPECT_EQ(GetObjectType(given), static_cast<DWORD>(OBJ_BITMAP));  // the caller's strip is left alone
}

TEST_F(PictureCtrlTest, InitializeFromFiles) {
  const char* dir = std::getenv("HOME");
  ASSERT_TRUE(dir);
  const std::string path = std::string(dir) + "/strip.png";
  HBITMAP strip = Strip(10, 10, kFrames);
  ASSERT_TRUE(platform::ui::SaveBitmapPngUtf8(strip, path.c_str()));
  std::u16string wpath(path.begin(), path.end());
  CPictureCtrl p;
  ASSERT_TRUE(p.Create(10, 10, 30, 20, parentWnd_, 50, 0x20));
  // Playback starts at frame 3, drawn at (0, 0), so it covers pixels 0 to 9 and the sample at (20,
  // 15) falls outside it.
  EXPECT_EQ(p.Initialize(u"", wpath.c_str(), 10, 10, 4, 0, 0, 3), 1);
  EXPECT_EQ(p.m_bOwned, 2);
  EXPECT_EQ(Pixel(p.m_hWnd, 2, 2), kFrames[3]);
  EXPECT_EQ(Pixel(p.m_hWnd, 20, 15), RGB(0, 0, 0));
}

// ---- CPictureCtrl2 ---------------------------------------------------------------------
TEST_F(PictureTest, ImageListIndexesAndValues) {
  CPictureCtrl2 p;
  EXPECT_EQ(p.AddImage(nullptr), -1);
  EXPECT_EQ(p.GetImageCount(), 0);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(p.AddImage(Solid(4, 4, kFrames[static_cast<size_t>(i) % 4]), 0, 0, 4, 4, TRUE), i);
  // SetPos ignores an index past the end and returns the current position, whereas SetImageIndex
  // limits it, turning 7 into 4.
  EXPECT_EQ(p.SetPos(5), 0);  // index equal to the count: ignored
  EXPECT_EQ(p.SetPos(3), 3);
  EXPECT_EQ(p.SetImageIndex(7), 4);

  struct Row {
    double min, max;
    BOOL range;
    int value;
    int index;
  };
  // With a range, five images over 0 to 100 make a step of 20: 45 gives image 2, 99 gives 4, 250
  // is held at 4 and -30 gives -1, no image. Without a range the value is the index itself,
  // limited to 0 to 4. SetIntValue returns the value, not the index.
  const Row rows[] = {
      {0, 0, FALSE, 9, 4},   {0, 0, FALSE, -3, 0},  {0, 0, FALSE, 2, 2},
      {0, 100, TRUE, 45, 2}, {0, 100, TRUE, 99, 4}, {0, 100, TRUE, 250, 4}, {0, 100, TRUE, -30, -1},
      {0, 0.00002, TRUE, 3, 3},  // step below 0.00001: values map directly
  };
  for (const Row& row : rows) {
    p.SetValueRange(row.min, row.max, row.range);
    EXPECT_EQ(p.SetIntValue(row.value, FALSE), row.value);
    EXPECT_EQ(p.GetPos(), row.index) << row.max << " " << row.value;
  }
  p.SetValueRange(0, 100, TRUE);
  // The text still comes from the last row's value; changing the range does not rewrite it.
  EXPECT_EQ(std::u16string(p.GetText()), u"3");
  p.SetValue(59.9, u"%.1f", FALSE);
  EXPECT_EQ(p.GetPos(), 2);  // 59 / 20
  EXPECT_EQ(std::u16string(p.GetText()), u"59.9");
  EXPECT_EQ(p.SetNumber(300, FALSE), 4);  // limited to 100, then to the last image
  p.SetValueRange(0, 2, FALSE);
  // The upper limit of 2 holds even with range mapping off, and the limited value is then used
  // directly as the index.
  EXPECT_EQ(p.SetNumber(4, FALSE), 2);
  p.SetImageIndex(4, FALSE);
  // Stepping on from the last image, 4, wraps to 0.
  p.ShowNextImage(FALSE);
  EXPECT_EQ(p.GetPos(), 0);
}

TEST_F(PictureTest, ImageListPainting) {
  CPictureCtrl2 p;
  ASSERT_TRUE(p.Create(10, 10, 40, 30, parentWnd_, 60, 0x20));
  EXPECT_EQ(Pixel(p.m_hWnd, 1, 1), GetSysColor(COLOR_BTNFACE));  // colour -1: button face
  p.SetBgColor(kBack);
  p.AddImage(Solid(10, 10, kFrames[0]), 2, 3, 10, 10, TRUE);
  p.AddImage(Solid(10, 10, kFrames[1]), 2, 3, 10, 10, TRUE);
  p.SetImageIndex(1);
  EXPECT_EQ(Pixel(p.m_hWnd, 1, 1), kBack);
  EXPECT_EQ(Pixel(p.m_hWnd, 3, 4), kFrames[1]);
  EXPECT_EQ(p.GetLastDrawnIndex(), 1);
  p.ShowImageToCenter(TRUE);
  p.Refresh();
  EXPECT_EQ(Pixel(p.m_hWnd, 3, 4), kBack);
  EXPECT_EQ(Pixel(p.m_hWnd, 15, 10), kFrames[1]);  // (40 - 10) / 2, (30 - 10) / 2
  // Unlike CPictureCtrl, index -1 removes only the image here; the background is still painted.
  p.SetImageIndex(-1);
  EXPECT_EQ(Pixel(p.m_hWnd, 15, 10), kBack);

  p.SetErrorCode(3, u"broken", 1);
  EXPECT_EQ(Pixel(p.m_hWnd, 1, 1), GetSysColor(COLOR_BTNFACE));  // error colour -1
  p.SetErrorBgColor(255, 0, 0);
  EXPECT_EQ(Pixel(p.m_hWnd, 1, 1), RGB(255, 0, 0));
  const std::u16string longText(300, u'e');
  // A code of -1 keeps the stored code 3 but replaces the text, which is cut to 249 characters.
  p.SetErrorCode(-1, longText.c_str(), 0);
  EXPECT_EQ(p.GetErrorCode(), 3);
  EXPECT_EQ(std::u16string(p.GetErrorText()), std::u16string(249, u'e'));

  // Code 0 ends the error state, so the following samples see normal background painting again.
  p.SetErrorCode(0, nullptr, 0);
  p.SetBkImage(Solid(20, 15, kFrames[2]), FALSE, 20, 15);
  p.SetImageIndex(-1);
  EXPECT_EQ(Pixel(p.m_hWnd, 1, 1), kFrames[2]);
  // Pixel (30, 20) lies outside the 20 x 15 bitmap, so finding its colour there proves the
  // stretching.
  p.SetBkImageSize(20, 15, TRUE);
  p.Refresh();
  EXPECT_EQ(Pixel(p.m_hWnd, 30, 20), kFrames[2]);  // stretched over the window
  p.SetBkImageSize(0, 0, TRUE);
  p.Refresh();
  EXPECT_EQ(Pixel(p.m_hWnd, 30, 20), RGB(255, 0, 0));  // no source size: the error colour
}

TEST_F(PictureTest, ImageListTextAreaAndCuts) {
  CPictureCtrl2 p;
  p.m_nWidth = 40;
  p.m_nHeight = 30;
  // The last two numbers reduce the size, not the far corner: right is 2 + (40 - 4) = 38 and
  // bottom is 3 + (30 - 5) = 28. A margin of 40 leaves no width, which makes the area invalid.
  p.SetTextAreaWithMargin(CRect(2, 3, 4, 5));
  EXPECT_EQ(CRect(p.m_rcText), CRect(2, 3, 38, 28));
  EXPECT_TRUE(p.m_bTextAreaValid);
  p.SetTextAreaWithMargin(CRect(0, 0, 40, 0));
  EXPECT_FALSE(p.m_bTextAreaValid);
  // Zero width is invalid here; it does not mean the full width as it does in CxPicture.
  p.SetTextArea(0, 0, 0, 10);
  EXPECT_FALSE(p.m_bTextAreaValid);
  // The format would produce 42 characters, a zero, a point and 40 decimals, of which 29 are kept.
  p.SetTextWithDouble(u"%.40f", 2.0 / 3, FALSE);
  EXPECT_EQ(std::u16string(p.GetText()).size(), 29u);
  p.SetTextWithInt(12, FALSE);
  EXPECT_EQ(std::u16string(p.GetText()), u"12");
  p.SetText(nullptr, FALSE);
  EXPECT_EQ(p.GetText(), nullptr);
}

TEST_F(PictureTest, ImageListHidesOnTouchAndTimer) {
  CPictureCtrl2 p;
  ASSERT_TRUE(p.Create(10, 10, 40, 30, parentWnd_, 60, 0x20));
  p.AddImage(Solid(4, 4, kFrames[0]), 0, 0, 4, 4, TRUE);
  p.AddImage(Solid(4, 4, kFrames[1]), 0, 0, 4, 4, TRUE);
  EXPECT_EQ(p.StartTimer(TRUE, 100), 1u);
  // Three ticks over two images go 1, 0, 1.
  platform::ui::AdvanceTimerClock(300);
  EXPECT_EQ(p.GetPos(), 1);
  EXPECT_EQ(p.StartTimer(FALSE, 0), 0u);
  // A click hides the control only after SetHideOnTouch, so this first one must leave it visible.
  Click(p.m_hWnd);
  EXPECT_TRUE(IsWindowVisible(p.m_hWnd));
  p.SetHideOnTouch(TRUE);
  Click(p.m_hWnd);
  EXPECT_FALSE(IsWindowVisible(p.m_hWnd));
}

}  // namespace
