// CButtonST on a template's button: hover, press offset, alignments, grey and
// darker copies, check-box and transparent modes, the disabled image, the
// drop-down menu through the menu hook, links and sounds through their hooks.
#include "button_st.h"

#include <QTest>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "window_fixture.h"
#include "platform/ui/icon.h"
#include "platform/ui/menu.h"
#include "platform/sys/module.h"
#include "platform/sys/resources.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/shell.h"
#include "platform/ui/sound.h"

namespace {

// Each colour marks one layer, so a single pixel tells what was drawn there: green is the image,
// magenta its transparent key, blue the idle background and red the hovered or pressed one.
constexpr COLORREF kGreen = RGB(0, 160, 0);
constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr COLORREF kBlue = RGB(0, 0, 200);
constexpr COLORREF kRed = RGB(200, 0, 0);

// Matches the exact colour, so BoundsOf measures the untouched image; a grey, darker or embossed
// copy counts as absent.
bool IsGreen(COLORREF c) { return c == kGreen; }

// A w x h bitmap of `fill`.
HBITMAP Solid(int w, int h, COLORREF fill) { return platform::ui::CreateBitmap32(w, h, fill, 255); }

// The expected grey, cut down to a whole number and not rounded: kGreen gives 0.587 * 160 = 93.92,
// so 93 in all three channels.
COLORREF Grey(COLORREF c) {
  const int v = static_cast<int>(0.587 * GetGValue(c) + 0.299 * GetRValue(c) + 0.114 * GetBValue(c)) & 0xFF;
  return RGB(v, v, v);
}
// Takes a quarter off each channel and drops the fraction: RGB(200, 100, 50) becomes RGB(150, 75,
// 37), as 50 - 12.5 = 37.5.
COLORREF Darker(COLORREF c) {
  auto d = [](int v) { return static_cast<int>(v - v * 0.25); };
  return RGB(d(GetRValue(c)), d(GetGValue(c)), d(GetBValue(c)));
}
// The top byte is masked off so the result can be compared with an RGB() value; the alpha is read
// along with the colour and dropped.
COLORREF PixelOf(HBITMAP bmp, int x, int y) {
  COLORREF c = 0;
  BYTE a = 0;
  platform::ui::GetBitmapPixel(bmp, x, y, &c, &a);
  return c & 0xFFFFFF;
}

// The button member has no window until Attach runs, and Hover and Shot work on its handle, so a
// test must call Attach before them.
class ButtonTest : public stlabel::ControlTest {
 protected:
  // Creates a plain BUTTON control first and subclasses it by its id afterwards, the way a dialog
  // template's button is taken over. The style passed here is therefore what CButtonST finds when
  // it attaches. With the default 80 x 24 size the last pixel is (79, 23).
  CButtonST& Attach(LPCTSTR text, DWORD style = BS_PUSHBUTTON, int w = 80, int h = 24) {
    Child(WC_BUTTON, text, style | WS_TABSTOP, 10, 10, w, h, 2001);
    EXPECT_TRUE(button.SubclassDlgItem(2001, &parent));
    button.SetColor(CButtonST::BTNST_COLOR_BK_OUT, kBlue, FALSE);
    button.SetColor(CButtonST::BTNST_COLOR_BK_IN, kRed, FALSE);
    // Focus shares the idle colour, so the expected pixels don't depend on whether the button
    // holds the focus.
    button.SetColor(CButtonST::BTNST_COLOR_BK_FOCUS, kBlue, FALSE);
    return button;
  }
  // The pointer moves onto the button, as Qt reports a user's mouse.
  void Hover() {
    static int step = 0;  // a new point each time: Qt reports moves only
    // Gives x = 4 to 11, all inside the button, and two calls in a row differ. As step is static,
    // this also holds from one test to the next.
    step = (step + 1) % 8;
    QTest::mouseMove(platform::ui::WidgetOf(button.m_hWnd), QPoint(4 + step, 5));
    platform::ui::PumpMessages();
  }
  void Unhover() {
    // The button covers (10, 10) to (90, 34) of the parent, so this point is well outside it.
    QTest::mouseMove(platform::ui::WidgetOf(parent.m_hWnd), QPoint(300, 200));
    platform::ui::PumpMessages();
  }
  QImage Shot() { return Grab(button.m_hWnd); }
  CButtonST button;
};

// Owner draw replaces the BS_DEFPUSHBUTTON type bits, so being the default button has to survive
// apart from the style; GetDefault reads it back.
TEST_F(ButtonTest, AttachingSwitchesToOwnerDraw) {
  Attach(u"OK", BS_DEFPUSHBUTTON);
  EXPECT_EQ(button.GetStyle() & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW));
  EXPECT_TRUE(button.GetDefault());
  EXPECT_FALSE(button.IsCheckBoxMode());
  EXPECT_EQ(At(Shot(), 40, 2), kBlue);  // painted by the button: colour 2 when idle
}

// A dialog finds its default button through WM_GETDLGCODE and moves that role with BM_SETSTYLE.
// The button must follow both without letting the message overwrite its BS_OWNERDRAW type, or it
// would stop painting itself.
TEST_F(ButtonTest, DefaultButtonCodesFollowBmSetStyle) {
  Attach(u"OK", BS_DEFPUSHBUTTON);
  LRESULT code = button.SendMessage(WM_GETDLGCODE);
  EXPECT_TRUE(code & DLGC_DEFPUSHBUTTON);
  EXPECT_FALSE(code & DLGC_UNDEFPUSHBUTTON);
  button.SendMessage(BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
  EXPECT_FALSE(button.GetDefault());
  code = button.SendMessage(WM_GETDLGCODE);
  EXPECT_TRUE(code & DLGC_UNDEFPUSHBUTTON);
  EXPECT_FALSE(code & DLGC_DEFPUSHBUTTON);
  EXPECT_EQ(button.GetStyle() & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW));
  button.SendMessage(BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  EXPECT_TRUE(button.GetDefault());
  button.SendMessage(BM_SETSTYLE, BS_AUTOCHECKBOX, TRUE);  // other types leave the flag
  EXPECT_TRUE(button.GetDefault());
}

TEST_F(ButtonTest, HoverRaisesTheFlatBorderAndLeaveDropsIt) {
  Attach(u"");
  EXPECT_EQ(At(Shot(), 0, 0), kBlue);  // flat and idle: no border
  Hover();
  EXPECT_TRUE(button.IsHovered());
  QImage img = Shot();
  EXPECT_EQ(At(img, 40, 12), kRed);
  // Light at the top left and dark at the bottom right make the border look raised; a pressed
  // button swaps the two.
  EXPECT_EQ(At(img, 0, 0), GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(At(img, 79, 23), GetSysColor(COLOR_BTNSHADOW));
  Unhover();
  EXPECT_FALSE(button.IsHovered());
  img = Shot();
  EXPECT_EQ(At(img, 0, 0), kBlue);
  EXPECT_EQ(At(img, 40, 12), kBlue);
}

TEST_F(ButtonTest, NonFlatButtonNeverHoversNorPlaysTheHoverSound) {
  int played = 0;
  // The hook holds a reference to the local counter, so it has to be removed before the test
  // returns.
  platform::ui::SetPlaySoundTestHook([&](const platform::ui::SoundRequest&) { ++played; });
  Attach(u"");
  // The third argument picks the event: FALSE sets the hover sound, TRUE the click sound.
  button.SetSound(u"hover.wav", nullptr, FALSE, TRUE);
  button.SetFlat(FALSE);
  Hover();
  EXPECT_FALSE(button.IsHovered());
  EXPECT_EQ(played, 0);
  const QImage img = Shot();
  // The raised 3-D edge of a standard button.
  EXPECT_EQ(At(img, 0, 0), GetSysColor(COLOR_BTNHIGHLIGHT));
  // This edge is two pixels deep, unlike the one-pixel flat border, so the second ring is checked
  // as well.
  EXPECT_EQ(At(img, 1, 1), GetSysColor(COLOR_3DLIGHT));
  EXPECT_EQ(At(img, 79, 23), GetSysColor(COLOR_3DDKSHADOW));
  EXPECT_EQ(At(img, 78, 22), GetSysColor(COLOR_BTNSHADOW));
  button.SetFlat(TRUE);
  // Changing the flat setting doesn't by itself start a hover here; the test sends another mouse
  // move to get one.
  Hover();
  EXPECT_TRUE(button.IsHovered());
  EXPECT_EQ(played, 1);
  Hover();
  EXPECT_EQ(played, 1);  // once per hover
  platform::ui::SetPlaySoundTestHook(nullptr);
}

// A 10 x 10 image in 80 x 24 rests at ((80 - 10) / 2, (24 - 10) / 2) = (35, 7). Pressing moves it
// to (36, 8) with the left-right style and to (35, 9) with the top-bottom style, without changing
// its size.
TEST_F(ButtonTest, PressShiftsTheImageByThePressedOffset) {
  struct Case {
    BYTE style;
    int dx, dy;
  } cases[] = {{CButtonST::BTNST_PRESSED_LEFTRIGHT, 1, 1}, {CButtonST::BTNST_PRESSED_TOPBOTTOM, 0, 2}};
  Attach(u"");
  ASSERT_EQ(button.SetBitmaps(Solid(10, 10, kGreen), kMagenta), static_cast<DWORD>(BTNST_OK));
  EXPECT_EQ(BoundsOf(Shot(), IsGreen), QRect(35, 7, 10, 10));  // centred without a caption
  for (const Case& c : cases) {
    ASSERT_EQ(button.SetPressedStyle(c.style), static_cast<DWORD>(BTNST_OK));
    // BM_SETSTATE shows the pressed look without a click, so it can be held while the picture is
    // taken.
    button.SendMessage(BM_SETSTATE, TRUE);
    const QImage img = Shot();
    EXPECT_EQ(BoundsOf(img, IsGreen), QRect(35 + c.dx, 7 + c.dy, 10, 10)) << int(c.style);
    EXPECT_EQ(At(img, 0, 0), GetSysColor(COLOR_BTNSHADOW));  // sunken flat border
    EXPECT_EQ(At(img, 79, 23), GetSysColor(COLOR_BTNHIGHLIGHT));
    // Column 20 lies left of the image, which starts at 35 or 36, so this is plain background.
    EXPECT_EQ(At(img, 20, 12), kRed);  // pressed: colour 0
    // Released again so that the next case starts from the resting position.
    button.SendMessage(BM_SETSTATE, FALSE);
  }
}

// In a 120 x 40 button a 10 x 10 image is centred at x = 55 and y = 15. With a caption it keeps 3
// pixels from its edge: x = 3 on the left, y = 3 at the top, and 120 - 10 - 3 = 107 on the right.
// Overlap puts it at the origin.
TEST_F(ButtonTest, FourAlignments) {
  struct Case {
    BYTE align;
    const char16_t* caption;
    QRect image;
  } cases[] = {
      {CButtonST::ST_ALIGN_HORIZ, u"OK", QRect(3, 15, 10, 10)},
      {CButtonST::ST_ALIGN_VERT, u"OK", QRect(55, 3, 10, 10)},
      {CButtonST::ST_ALIGN_HORIZ_RIGHT, u"OK", QRect(107, 15, 10, 10)},
      {CButtonST::ST_ALIGN_OVERLAP, u"OK", QRect(0, 0, 10, 10)},
      {CButtonST::ST_ALIGN_HORIZ_RIGHT, u"", QRect(55, 0, 10, 10)},  // no caption: top, centred
      {CButtonST::ST_ALIGN_VERT, u"", QRect(55, 15, 10, 10)},
  };
  Attach(u"", BS_PUSHBUTTON, 120, 40);
  ASSERT_EQ(button.SetBitmaps(Solid(10, 10, kGreen), kMagenta), static_cast<DWORD>(BTNST_OK));
  for (const Case& c : cases) {
    // The position depends on the caption as well as the alignment, so both are set before the
    // picture is taken.
    button.SetWindowText(c.caption);
    ASSERT_EQ(button.SetAlign(c.align), static_cast<DWORD>(BTNST_OK));
    EXPECT_EQ(BoundsOf(Shot(), IsGreen), c.image) << int(c.align);
  }
}

// Compares the generated second image with Grey and Darker pixel by pixel. The colours include
// black, white, an existing grey, the transparent key and odd values whose results have fractions,
// such as RGB(1, 254, 77), which gives 158.175 and so 158.
TEST_F(ButtonTest, GreyAndDarkerBitmapCopiesPerPixel) {
  const COLORREF colours[] = {RGB(10, 20, 30), RGB(255, 255, 255), RGB(200, 100, 50), kMagenta,
                              RGB(0, 0, 0),    RGB(1, 254, 77),    RGB(128, 64, 32),  RGB(77, 77, 77)};
  // Each case gets a new bitmap, so nothing the button does to the first one carries over into the
  // second. Pixel i sits at column i % 4, row i / 4.
  auto make = [&] {
    HBITMAP bmp = Solid(4, 2, 0);
    for (int i = 0; i < 8; ++i) platform::ui::SetBitmapPixel(bmp, i % 4, i / 4, colours[i], 255);
    return bmp;
  };
  struct Case {
    HBITMAP second;
    COLORREF (*expect)(COLORREF);
  } cases[] = {{BTNST_AUTO_GRAY_BMP, Grey}, {BTNST_AUTO_DARKER_BMP, Darker}};
  Attach(u"");
  for (const Case& c : cases) {
    // RGB(1, 2, 3) is a decoy: a generated copy must take over the key of its source, or the
    // magenta pixel would be drawn as a visible colour.
    ASSERT_EQ(button.SetBitmaps(make(), kMagenta, c.second, RGB(1, 2, 3)), static_cast<DWORD>(BTNST_OK));
    HBITMAP copy = button.GetBitmapHandle(1);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(button.GetBitmapTransparentColor(1), kMagenta);  // the first image's colour, not the one given
    for (int i = 0; i < 8; ++i) {
      // Transparent pixels are kept, then turned black when the mask is made.
      const COLORREF want = colours[i] == kMagenta ? 0 : c.expect(colours[i]);
      EXPECT_EQ(PixelOf(copy, i % 4, i / 4), want) << i;
    }
  }
}

// Image 0 belongs to the hovered or pressed button and image 1 to the idle one, so the original
// green appears only once the pointer is over it.
TEST_F(ButtonTest, NormalStateShowsTheSecondImage) {
  Attach(u"");
  HBITMAP in = Solid(10, 10, kGreen);
  platform::ui::SetBitmapPixel(in, 0, 0, kMagenta, 255);
  ASSERT_EQ(button.SetBitmaps(in, kMagenta, BTNST_AUTO_GRAY_BMP), static_cast<DWORD>(BTNST_OK));
  QImage img = Shot();
  EXPECT_EQ(At(img, 40, 12), Grey(kGreen));
  // (35, 7) is the image's own pixel (0, 0), the one set to magenta; it turns from blue to red
  // together with the background.
  EXPECT_EQ(At(img, 35, 7), kBlue);  // the transparent pixel shows the background
  Hover();
  img = Shot();
  EXPECT_EQ(At(img, 40, 12), kGreen);
  EXPECT_EQ(At(img, 35, 7), kRed);
}

// The caller gets an icon to hand to the button. CreateIconIndirect copies both bitmaps, so they
// are deleted here without harming it.
HICON MakeIcon(int size, COLORREF fill) {
  HBITMAP colour = Solid(size, size, fill);
  platform::ui::SetBitmapPixel(colour, 1, 1, 0, 255);  // a black pixel stays black
  HBITMAP mask = Solid(size, size, 0);
  // White in the mask means that the screen shows through at that pixel.
  platform::ui::SetBitmapPixel(mask, 0, 0, RGB(255, 255, 255), 255);  // one transparent pixel
  ICONINFO info{TRUE, 0, 0, mask, colour};
  HICON icon = CreateIconIndirect(&info);
  DeleteObject(colour);
  DeleteObject(mask);
  return icon;
}

// RGB(200, 100, 50) has the grey 58.7 + 59.8 + 5.7 = 124.2, so 124, and the darker form RGB(150,
// 75, 37). Only the colour part of the icon may change; the mask must come through as it was.
TEST_F(ButtonTest, GreyAndDarkerIconCopies) {
  struct Case {
    HICON second;
    COLORREF (*expect)(COLORREF);
  } cases[] = {{BTNST_AUTO_GRAY, Grey}, {BTNST_AUTO_DARKER, Darker}};
  Attach(u"");
  for (const Case& c : cases) {
    ASSERT_EQ(button.SetIcon(MakeIcon(16, RGB(200, 100, 50)), c.second), static_cast<DWORD>(BTNST_OK));
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(button.GetIconHandle(1), &info));
    // An icon's hot spot is reported at its centre, so twice 8 proves the copy is still 16 pixels
    // wide.
    EXPECT_EQ(info.xHotspot * 2, 16u);
    EXPECT_EQ(PixelOf(info.hbmColor, 5, 5), c.expect(RGB(200, 100, 50)));
    EXPECT_EQ(PixelOf(info.hbmColor, 1, 1), 0u);
    EXPECT_EQ(PixelOf(info.hbmMask, 0, 0), RGB(255, 255, 255));  // the mask is reused
    // GetIconInfo makes new bitmaps for each call, and the caller has to delete them.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
  }
  // Drawn: idle shows the copy, centred (16 x 16 in 80 x 24).
  EXPECT_EQ(At(Shot(), 32 + 5, 4 + 5), Darker(RGB(200, 100, 50)));
  // A null icon isn't an error: it clears the icons held so far.
  EXPECT_EQ(button.SetIcon(static_cast<HICON>(nullptr)), static_cast<DWORD>(BTNST_OK));
  EXPECT_EQ(button.GetIconHandle(0), nullptr);
}

// Attaching to a BS_AUTOCHECKBOX turns this mode on. The type bits are then used for owner draw,
// so the button has to keep and toggle the check state itself.
TEST_F(ButtonTest, CheckBoxModeTogglesOnClickAndDrawsPressedWithoutOffset) {
  Attach(u"", BS_AUTOCHECKBOX);
  ASSERT_TRUE(button.IsCheckBoxMode());
  ASSERT_EQ(button.SetBitmaps(Solid(10, 10, kGreen), kMagenta), static_cast<DWORD>(BTNST_OK));
  EXPECT_EQ(button.GetCheck(), 0);
  button.SendMessage(BM_CLICK);
  EXPECT_EQ(button.GetCheck(), 1);
  EXPECT_EQ(button.SendMessage(BM_GETCHECK), 1);
  EXPECT_GE(parent.CountOf(WM_COMMAND), 1);  // the parent still hears the click
  QImage img = Shot();
  EXPECT_EQ(At(img, 20, 12), kRed);  // checked draws pressed
  // The same place as at rest: a checked button has the pressed colours but leaves the image
  // unshifted.
  EXPECT_EQ(BoundsOf(img, IsGreen), QRect(35, 7, 10, 10));
  button.SendMessage(BM_CLICK);
  EXPECT_EQ(button.GetCheck(), 0);
  // Indeterminate counts as checked and an unknown value as unchecked. The state is 0 before the
  // first message and 1 before the second, so each result is a real change.
  button.SendMessage(BM_SETCHECK, BST_INDETERMINATE);
  EXPECT_EQ(button.GetCheck(), 1);
  button.SendMessage(BM_SETCHECK, 7);
  EXPECT_EQ(button.GetCheck(), 0);
}

// A push button accepts both the method and the message, but neither may leave a check mark
// behind.
TEST_F(ButtonTest, SetCheckOutsideCheckBoxModeKeepsZero) {
  Attach(u"x");
  EXPECT_EQ(button.SetCheck(1), 0u);
  EXPECT_EQ(button.GetCheck(), 0);
  button.SendMessage(BM_SETCHECK, BST_CHECKED);
  EXPECT_EQ(button.SendMessage(BM_GETCHECK), 0);
}

// The transparent background is a cached copy of the parent. The parent is repainted in a new
// colour between pictures, so the colour seen tells when the copy was taken: at the first drawing,
// on SetBk, or after DrawTransparent drops the cache.
TEST_F(ButtonTest, TransparentModeTakesTheParentOnce) {
  // Fills the parent's surface directly; 200 x 100 covers the whole button at (10, 10).
  auto paintParent = [&](COLORREF c) {
    HDC dc = GetDC(parent.m_hWnd);
    const RECT r{0, 0, 200, 100};
    platform::ui::FillSolidRect(dc, &r, c);
    ReleaseDC(parent.m_hWnd, dc);
  };
  Attach(u"");
  EXPECT_EQ(button.SetBk(nullptr), static_cast<DWORD>(BTNST_BADPARAM));
  paintParent(RGB(250, 150, 0));
  button.DrawTransparent(TRUE);
  EXPECT_EQ(At(Shot(), 40, 12), RGB(250, 150, 0));
  paintParent(RGB(0, 200, 200));
  EXPECT_EQ(At(Shot(), 40, 12), RGB(250, 150, 0));  // the cache is kept
  HDC dc = GetDC(parent.m_hWnd);
  // The copy has to be made during this call, because the device context is released before the
  // next drawing.
  EXPECT_EQ(button.SetBk(CDC::FromHandle(dc)), static_cast<DWORD>(BTNST_OK));
  ReleaseDC(parent.m_hWnd, dc);
  button.Invalidate();
  EXPECT_EQ(At(Shot(), 40, 12), RGB(0, 200, 200));
  paintParent(RGB(9, 9, 9));
  button.DrawTransparent(TRUE);  // drops the cache: taken anew
  EXPECT_EQ(At(Shot(), 40, 12), RGB(9, 9, 9));
}

// The disabled image is drawn as a shape in two system colours. The shadow copy fills (35, 7) to
// (44, 16), the normal image position, and the highlight copy shows where it sticks out by one
// pixel.
TEST_F(ButtonTest, DisabledBitmapIsEmbossed) {
  Attach(u"");
  ASSERT_EQ(button.SetBitmaps(Solid(10, 10, kGreen), kMagenta), static_cast<DWORD>(BTNST_OK));
  button.EnableWindow(FALSE);
  const QImage img = Shot();
  EXPECT_TRUE(BoundsOf(img, IsGreen).isEmpty());
  EXPECT_EQ(At(img, 35, 7), GetSysColor(COLOR_3DSHADOW));
  EXPECT_EQ(At(img, 44, 16), GetSysColor(COLOR_3DSHADOW));
  EXPECT_EQ(At(img, 45, 17), GetSysColor(COLOR_3DHILIGHT));  // the highlight copy, one pixel down and right
}

// Adds menu 500 for the length of a test. TearDown removes the hook first, as the hooks set here
// can refer to locals of a test that has ended.
class ButtonMenuTest : public ButtonTest {
 protected:
  void SetUp() override {
    ButtonTest::SetUp();
    platform::ui::RegisterMenuTemplate(500, &kMenu);
  }
  void TearDown() override {
    platform::ui::SetPopupMenuTestHook(nullptr);
    platform::ui::UnregisterMenuTemplate(500);
    ButtonTest::TearDown();
  }
  // The first entry is the popup that holds the other two, and MF_END closes its list.
  static constexpr platform::ui::MenuItemTemplate kItems[] = {
      {MF_POPUP, 0, u"menu"}, {MF_STRING, 601, u"First"}, {MF_STRING | MF_END, 602, u"Second"}};
  static constexpr platform::ui::MenuTemplate kMenu{kItems, 3};
  // The high word is 0 for a menu command, and the id keeps the button's own click, which also
  // arrives as WM_COMMAND, out of the count.
  int CommandsWithId(UINT id) {
    int n = 0;
    for (const auto& x : parent.notices) n += x.msg == WM_COMMAND && LOWORD(x.wParam) == id && HIWORD(x.wParam) == 0;
    return n;
  }
};

// The hook stands in for the user's choice. It runs inside the BM_CLICK call, while the menu
// counts as open, so it can take a picture of the button in that state. The callback message
// reaches the parent with the menu handle and the value 77, which lets the owner adjust the menu.
TEST_F(ButtonMenuTest, ChosenCommandIsPostedToTheOwner) {
  Attach(u"Menu");
  ASSERT_EQ(button.SetMenu(500, parent.m_hWnd), static_cast<DWORD>(BTNST_OK));
  button.SetMenuCallback(parent.m_hWnd, WM_APP + 7, 77);
  platform::ui::PopupMenuRequest seen{};
  COLORREF drawnWhileOpen = 0;
  platform::ui::SetPopupMenuTestHook([&](const platform::ui::PopupMenuRequest& r) {
    seen = r;
    // (3, 3) is inside the border and in the corner, away from the centred caption.
    drawnWhileOpen = At(Shot(), 3, 3);
    return platform::ui::FindMenuCommand(r.menu, u"Second");
  });
  button.SendMessage(BM_CLICK);
  // The click has returned by now, but the command is still in the queue; it arrives when the
  // messages are pumped.
  EXPECT_EQ(CommandsWithId(602), 0);  // posted, not sent
  platform::ui::PumpMessages();
  EXPECT_EQ(CommandsWithId(602), 1);
  RECT wr{};
  button.GetWindowRect(&wr);
  // The menu opens at the button's bottom left corner, in screen coordinates.
  EXPECT_EQ(seen.x, wr.left);
  EXPECT_EQ(seen.y, wr.bottom);
  EXPECT_TRUE(seen.flags & TPM_RETURNCMD);
  EXPECT_EQ(drawnWhileOpen, kRed);  // drawn pressed while the menu is open
  ASSERT_EQ(parent.appMessages.size(), 1u);
  EXPECT_EQ(parent.appMessages[0].first, static_cast<UINT>(WM_APP + 7));
  EXPECT_EQ(reinterpret_cast<HMENU>(parent.appMessages[0].second.first), seen.menu);
  EXPECT_EQ(parent.appMessages[0].second.second, 77);
  EXPECT_EQ(At(Shot(), 3, 3), kBlue);
}

TEST_F(ButtonMenuTest, NoChoicePostsNothing) {
  Attach(u"Menu");
  ASSERT_EQ(button.SetMenu(500, parent.m_hWnd), static_cast<DWORD>(BTNST_OK));
  // With TPM_RETURNCMD a result of 0 means that nothing was chosen.
  platform::ui::SetPopupMenuTestHook([](const platform::ui::PopupMenuRequest&) { return 0u; });
  button.SendMessage(BM_CLICK);
  platform::ui::PumpMessages();
  // Id 0 is counted too, to catch the empty choice being posted as if it were a command.
  EXPECT_EQ(CommandsWithId(601) + CommandsWithId(602) + CommandsWithId(0), 0);
  EXPECT_EQ(button.SetMenu(999, parent.m_hWnd), static_cast<DWORD>(BTNST_INVALIDRESOURCE));
}

// Every bad value must give its own code and leave the button as it was. The shade limits are
// tight: 256 and -256 fail here, while 255 and -255 are accepted in
// OffsetColorKeepsChannelsInRange.
TEST_F(ButtonTest, ResultCodesOfBadInput) {
  Attach(u"x");
  COLORREF c = 0;
  EXPECT_EQ(button.SetColor(6, RGB(1, 2, 3)), static_cast<DWORD>(BTNST_INVALIDINDEX));
  EXPECT_EQ(button.GetColor(6, &c), static_cast<DWORD>(BTNST_INVALIDINDEX));
  EXPECT_EQ(button.OffsetColor(6, 10), static_cast<DWORD>(BTNST_INVALIDINDEX));
  EXPECT_EQ(button.OffsetColor(0, 256), static_cast<DWORD>(BTNST_BADPARAM));
  EXPECT_EQ(button.OffsetColor(0, -256), static_cast<DWORD>(BTNST_BADPARAM));
  EXPECT_EQ(button.SetAlign(4), static_cast<DWORD>(BTNST_INVALIDALIGN));
  EXPECT_EQ(button.SetPressedStyle(2), static_cast<DWORD>(BTNST_INVALIDPRESSEDSTYLE));
  EXPECT_EQ(button.SetBk(nullptr), static_cast<DWORD>(BTNST_BADPARAM));
  EXPECT_EQ(button.GetColor(0, &c), static_cast<DWORD>(BTNST_OK));
  EXPECT_EQ(c, kRed);  // nothing changed
  // The number is no bitmap handle; it must be refused and not stored.
  EXPECT_EQ(button.SetBitmaps(reinterpret_cast<HBITMAP>(static_cast<uintptr_t>(0x1234)), 0),
            static_cast<DWORD>(BTNST_INVALIDRESOURCE));
  EXPECT_EQ(button.GetBitmapHandle(0), nullptr);
  EXPECT_EQ(button.SetBtnCursor(4242), static_cast<DWORD>(BTNST_INVALIDRESOURCE));
  EXPECT_EQ(CButtonST::GetVersionI(), 39);
  EXPECT_EQ(std::u16string(CButtonST::GetVersionC()), u"3.9");
}

// One shared step is added to all three channels, cut so that none leaves 0 to 255. RGB(250, 100,
// 10) with 20 has room for only 5 in red and becomes RGB(255, 105, 15); with -20 blue allows 10,
// giving RGB(240, 90, 0). The differences between the channels stay the same.
TEST_F(ButtonTest, OffsetColorKeepsChannelsInRange) {
  struct Case {
    COLORREF from;
    short shade;
    COLORREF to;
  } cases[] = {
      {RGB(250, 100, 10), 20, RGB(255, 105, 15)}, {RGB(250, 100, 10), -20, RGB(240, 90, 0)},
      {RGB(0, 0, 0), 255, RGB(255, 255, 255)},    {RGB(30, 40, 50), 0, RGB(30, 40, 50)},
      {RGB(30, 40, 50), -255, RGB(0, 10, 20)},
  };
  Attach(u"x");
  for (const Case& c : cases) {
    button.SetColor(CButtonST::BTNST_COLOR_FG_OUT, c.from);
    EXPECT_EQ(button.OffsetColor(CButtonST::BTNST_COLOR_FG_OUT, c.shade), static_cast<DWORD>(BTNST_OK));
    COLORREF got = 0;
    button.GetColor(CButtonST::BTNST_COLOR_FG_OUT, &got);
    EXPECT_EQ(got, c.to) << c.shade;
  }
}

// The factor is the share taken away: 255 * 0.75 = 191.25 gives 191. A factor outside 0 to 1
// leaves the colour unchanged and isn't pulled to the nearest limit.
TEST(ButtonColors, DarkenColor) {
  struct Case {
    COLORREF in;
    double factor;
    COLORREF out;
  } cases[] = {
      {RGB(100, 200, 255), 0.25, RGB(75, 150, 191)}, {RGB(100, 200, 255), 1.0, RGB(0, 0, 0)},
      {RGB(100, 200, 255), 0.0, RGB(100, 200, 255)}, {RGB(100, 200, 255), 1.5, RGB(100, 200, 255)},
      {RGB(100, 200, 255), -0.5, RGB(100, 200, 255)},
  };
  for (const Case& c : cases) EXPECT_EQ(CButtonST::DarkenColor(c.in, c.factor), c.out) << c.factor;
  // The top byte is cleared.
  EXPECT_EQ(CButtonST::DarkenColor(0xFF646464u, 0.5), RGB(50, 50, 50));
}

// Records links and sounds in place of opening or playing them. The hooks hold this object's
// address, so TearDown has to remove them before the two lists are destroyed.
class ButtonHookTest : public ButtonTest {
 protected:
  void SetUp() override {
    ButtonTest::SetUp();
    platform::ui::SetShellExecuteTestHook([this](const platform::ui::ShellExecuteRequest& r) {
      shell.push_back(r);
      return true;
    });
    platform::ui::SetPlaySoundTestHook([this](const platform::ui::SoundRequest& r) { sounds.push_back(r); });
  }
  void TearDown() override {
    platform::ui::SetShellExecuteTestHook(nullptr);
    platform::ui::SetPlaySoundTestHook(nullptr);
    ButtonTest::TearDown();
  }
  std::vector<platform::ui::ShellExecuteRequest> shell;
  std::vector<platform::ui::SoundRequest> sounds;
};

// SetURL accepts every one of these texts; the choice is made at the click, by how the address
// begins. Local paths and file addresses must not start anything.
TEST_F(ButtonHookTest, UrlOpensMaximisedOnlyForWebAndMailAddresses) {
  struct Case {
    const char16_t* url;
    bool opened;
  } cases[] = {{u"https://example.com/x", true}, {u"mailto:kim@a.kr", true}, {u"ftp://f.kr", true},
               {u"C:\\Program Files\\app.exe", false}, {u"notes.txt", false}, {u"file:///bin/sh", false}};
  Attach(u"Go");
  for (const Case& c : cases) {
    // Emptied for each case, so the size shows what this one click did.
    shell.clear();
    ASSERT_EQ(button.SetURL(c.url), static_cast<DWORD>(BTNST_OK));
    button.SendMessage(BM_CLICK);
    ASSERT_EQ(shell.size(), c.opened ? 1u : 0u);
    if (c.opened) {
      EXPECT_EQ(shell[0].operation, u"open");
      EXPECT_EQ(shell[0].file, c.url);
      EXPECT_EQ(shell[0].show, SW_SHOWMAXIMIZED);
    }
  }
}

TEST_F(ButtonHookTest, UrlAndSoundNamesOf260CharactersAreRefused) {
  Attach(u"Go");
  const std::u16string ok = u"http://" + std::u16string(252, u'a');  // 259 characters
  const std::u16string tooLong = ok + u"b";                           // 260
  EXPECT_EQ(button.SetURL(ok.c_str()), static_cast<DWORD>(BTNST_OK));
  EXPECT_EQ(std::u16string(button.GetURL()), ok);
  EXPECT_EQ(button.SetURL(tooLong.c_str()), static_cast<DWORD>(BTNST_BADPARAM));
  EXPECT_EQ(std::u16string(button.GetURL()), u"");
  button.SendMessage(BM_CLICK);
  EXPECT_TRUE(shell.empty());

  const std::u16string longName(260, u's');
  EXPECT_EQ(button.SetSound(longName.c_str(), nullptr, TRUE), static_cast<DWORD>(BTNST_BADPARAM));
  button.SendMessage(BM_CLICK);
  EXPECT_TRUE(sounds.empty());
}

TEST_F(ButtonHookTest, ClickAndHoverSounds) {
  Attach(u"Go");
  button.SetSound(u"click.wav", nullptr, TRUE, TRUE);
  button.SetSound(u"hover.wav", nullptr, FALSE, FALSE);
  // BM_CLICK moves no pointer, so the hover sound stays silent and one request is expected.
  button.SendMessage(BM_CLICK);
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0].name, u"click.wav");
  EXPECT_EQ(sounds[0].flags, static_cast<DWORD>(SND_NODEFAULT | SND_NOWAIT | SND_FILENAME | SND_ASYNC));
  Hover();
  ASSERT_EQ(sounds.size(), 2u);
  EXPECT_EQ(sounds[1].name, u"hover.wav");
  EXPECT_EQ(sounds[1].flags, static_cast<DWORD>(SND_NODEFAULT | SND_NOWAIT | SND_FILENAME));
  // A made-up handle is enough, because the hook receives it and the test just compares the value.
  HMODULE module = reinterpret_cast<HMODULE>(static_cast<uintptr_t>(0x10000));
  button.SetSound(MAKEINTRESOURCE(7), module, TRUE, TRUE);
  button.SendMessage(BM_CLICK);
  ASSERT_EQ(sounds.size(), 3u);
  // A numeric resource id is passed on as text, "#" and the number, together with SND_RESOURCE in
  // place of SND_FILENAME.
  EXPECT_EQ(sounds[2].name, u"#7");
  EXPECT_EQ(sounds[2].module, module);
  EXPECT_EQ(sounds[2].flags, static_cast<DWORD>(SND_NODEFAULT | SND_NOWAIT | SND_RESOURCE | SND_ASYNC));
  // A null name removes the click sound, so the count stays at 3.
  button.SetSound(nullptr, nullptr, TRUE);
  button.SendMessage(BM_CLICK);
  EXPECT_EQ(sounds.size(), 3u);
}

TEST_F(ButtonTest, SizeToContentAndTooltip) {
  Attach(u"");
  button.SizeToContent();  // without an image: nothing
  RECT r{};
  button.GetClientRect(&r);
  EXPECT_EQ(r.right, 80);
  ASSERT_EQ(button.SetBitmaps(Solid(30, 20, kGreen), kMagenta), static_cast<DWORD>(BTNST_OK));
  button.SizeToContent();
  button.GetClientRect(&r);
  EXPECT_EQ(r.right, 30);
  EXPECT_EQ(r.bottom, 20);
  // A null text is allowed before any tip exists. The balloon style is asked for before the real
  // text is set, and it must still be present on the tooltip at the end.
  button.SetTooltipText(static_cast<LPCTSTR>(nullptr));
  button.EnableBalloonTooltip();
  button.SetTooltipText(u"도움말");
  ASSERT_NE(button.GetToolTip(), nullptr);
  EXPECT_EQ(button.GetToolTip()->GetToolCount(), 1);
  EXPECT_EQ(button.GetToolTip()->GetText(&button, 1), u"도움말");
  EXPECT_TRUE(button.GetToolTip()->GetStyle() & TTS_BALLOON);
}

}  // namespace

namespace {

// PNG bytes of a 12 x 12 green square, made once.
const std::string& GreenPng() {
  // Made by saving a bitmap and reading the file back as raw bytes. The string is static, so the
  // data outlives the resources registered from it.
  static const std::string bytes = [] {
    HBITMAP bmp = Solid(12, 12, kGreen);
    const std::string path = std::string(std::getenv("HOME") ? std::getenv("HOME") : "/tmp") + "/green12.png";
    platform::ui::SaveBitmapPngUtf8(bmp, path.c_str());
    DeleteObject(bmp);
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }();
  return bytes;
}

// Loads images and a tip by id, with the same PNG registered as bitmap and as icon. Icons and
// bitmaps replace each other, so each setting is followed by a check that the other kind is gone.
TEST_F(ButtonTest, ImagesAndTipsFromTheModuleResources) {
  const std::string& png = GreenPng();
  ASSERT_FALSE(png.empty());
  // Resources of the program, as its resource script would give them.
  HMODULE program = GetModuleHandle(nullptr);
  const DWORD size = static_cast<DWORD>(png.size());
  ASSERT_TRUE(platform::RegisterResource(program, RT_BITMAP, MAKEINTRESOURCE(4101), png.data(), size));
  ASSERT_TRUE(platform::RegisterResource(program, RT_GROUP_ICON, MAKEINTRESOURCE(4102), png.data(), size));
  static const platform::StringResource kTips[] = {{4103, u"저장합니다"}};
  // A static initialiser, so the table is registered once in the process even if the test is
  // repeated.
  static const bool tips = platform::RegisterStringTable(program, kTips, 1);
  ASSERT_TRUE(tips);
  Attach(u"");
  ASSERT_EQ(button.SetBitmaps(4101, kMagenta), static_cast<DWORD>(BTNST_OK));
  ASSERT_NE(button.GetBitmapHandle(0), nullptr);
  // A 12 x 12 image is centred at (80 - 12) / 2 = 34 and (24 - 12) / 2 = 6.
  EXPECT_EQ(BoundsOf(Shot(), IsGreen), QRect(34, 6, 12, 12));
  // With ids, -2 in the second place asks for the grey copy, as BTNST_AUTO_GRAY does with handles.
  ASSERT_EQ(button.SetIcon(4102, -2), static_cast<DWORD>(BTNST_OK));
  EXPECT_EQ(button.GetBitmapHandle(0), nullptr);  // setting icons frees the bitmaps
  ASSERT_NE(button.GetIconHandle(0), nullptr);
  ASSERT_NE(button.GetIconHandle(1), nullptr);
  EXPECT_EQ(At(Shot(), 40, 12), Grey(kGreen));  // idle: the grey copy
  // The result is OK although the id has no resource; the icons set before are released all the
  // same.
  EXPECT_EQ(button.SetBitmaps(4999, kMagenta), static_cast<DWORD>(BTNST_OK));  // missing: no images
  EXPECT_EQ(button.GetBitmapHandle(0), nullptr);
  EXPECT_EQ(button.GetIconHandle(0), nullptr);
  button.SetTooltipText(4103);
  ASSERT_NE(button.GetToolTip(), nullptr);
  EXPECT_EQ(button.GetToolTip()->GetText(&button, 1), u"저장합니다");
  // The program's resource list is shared by the process, so both images are taken out again.
  platform::UnregisterResource(program, RT_BITMAP, MAKEINTRESOURCE(4101));
  platform::UnregisterResource(program, RT_GROUP_ICON, MAKEINTRESOURCE(4102));
}

}  // namespace
