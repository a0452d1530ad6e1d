// CMyButton: press model, the image each state shows, creation flags, attaching
// to a template's button, texts and the placeholders of the control interface.
#include "my_button.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <vector>

#include "platform/base/tchar.h"
#include "platform/ui/win_qt.h"
#include "skin_fixture.h"

namespace {

// Colours of skin images 1 ... 7.
const COLORREF kImg[8] = {0,           RGB(200, 0, 200), RGB(200, 0, 0),  RGB(0, 200, 0),
                          RGB(0, 0, 200), RGB(200, 200, 0), RGB(90, 90, 90), RGB(0, 200, 200)};
// Make gives the button the same size as its skin images, so one image covers the whole window and
// a single pixel is enough to tell which one is drawn.
constexpr int kW = 40;
constexpr int kH = 20;

// Helpers for a skinned button on the fixture's parent window. Each skin image has a colour of its
// own, so a test checks what was drawn by looking up one pixel in kImg.
class MyButtonTest : public ctltest::ControlTest {
 protected:
  // Skins `b` with images 1..7, leaving out those in `missing`.
  void Skin(CMyButton& b, std::vector<int> missing = {}, int mode = 0) {
    // Slot 0 stays unused so that the index equals the image number. A slot left null hands
    // SetSkin no image, which is how a test reaches the fallback rules.
    HBITMAP img[8] = {};
    for (int i = 1; i <= 7; ++i)
      if (std::find(missing.begin(), missing.end(), i) == missing.end()) img[i] = Solid(kW, kH, kImg[i]);
    b.SetSkin(img[1], img[2], img[3], img[4], img[5], img[6], img[7], mode);
  }
  // The ASSERT needs a void function and leaves only Make when creation fails, not the calling
  // test. The default flag 0x20 creates a visible button of style 1, as the table in CreationFlags
  // shows.
  void Make(CMyButton& b, int flags = 0x20, std::vector<int> missing = {}, int mode = 0) {
    // Tests that look at the reported control id or at the callback expect this 101.
    ASSERT_TRUE(b.Create(10, 10, kW, kH, parentWnd_, 101, flags));
    Skin(b, missing, mode);
  }
  // The skin image the button shows (by the colour of an inner pixel), 0 for none.
  int Shown(const CMyButton& b) {
    // The centre pixel (20, 10) lies clear of the focus frame, which runs along the edge.
    const COLORREF c = Pixel(b.m_hWnd, kW / 2, kH / 2);
    // Starts at 1 because kImg[0] is plain black and stands for no image.
    for (int i = 1; i <= 7; ++i)
      if (c == kImg[i]) return i;
    return 0;
  }
};

// Runs whole clicks and compares state and image after each one. A push-up button falls back to
// state 0, while a pushed one goes to 2 on the first click and to 8 from the second on.
TEST_F(MyButtonTest, ClicksFollowTheStyleWord) {
  struct Row {
    const char* name;
    int style;
    std::vector<int> states;  // after each click
    std::vector<int> images;
  };
  // The two check rows differ in bit 0x20 alone: 0x30 ends a click in state 8 with image 3, but
  // 0x10 stays at state 0 with image 2.
  const Row rows[] = {
      {"push-up", 1, {0, 0}, {2, 2}},
      {"pushed", 2, {2, 8, 8}, {4, 4, 4}},
      {"radio", 4, {8, 8}, {4, 4}},
      {"radio group member", 12, {8}, {4}},
      {"check sets the checked look", 0x30, {8, 8}, {3, 3}},
      {"check without the look", 0x10, {0, 0}, {2, 2}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The command list outlives a row, so without this the clicks of the previous row would be
    // counted again below.
    ctltest::Commands().clear();
    CMyButton b;
    Make(b);
    b.SetButtonStyle(row.style);
    for (size_t i = 0; i < row.states.size(); ++i) {
      Click(b.m_hWnd);
      EXPECT_EQ(b.GetState(), row.states[i]) << "click " << i + 1;
      EXPECT_EQ(Shown(b), row.images[i]) << "click " << i + 1;
    }
    const std::vector<WPARAM> posted = Posted();
    // One report per click, whatever the style. This has to be an ASSERT because posted[0] is read
    // next.
    ASSERT_EQ(posted.size(), row.states.size());
    EXPECT_EQ(LOWORD(posted[0]), 101);
  }
}

// Holds the button down and looks at it before the release. A press from the normal look gives
// state 1, a press from a pushed or checked look gives state 4, and each state has its own order
// of fallback images.
TEST_F(MyButtonTest, PressedLookPerStyleAndSkin) {
  struct Row {
    const char* name;
    int style;
    int clicksBefore;
    int check;
    std::vector<int> missing;
    int mode;
    int pressedState;
    int image;
  };
  // From state 1 a push-up button takes image 4, or image 3 when 4 is absent or the skin mode is
  // 3. From state 4 image 5 comes first; without it the pushed style falls back to image 3 but the
  // check style to image 4.
  const Row rows[] = {
      {"push-up shows image 4", 1, 0, 0, {}, 0, 1, 4},
      {"push-up with skin mode 3 shows image 3", 1, 0, 0, {}, 3, 1, 3},
      {"push-up without image 4 shows image 3", 1, 0, 0, {4}, 0, 1, 3},
      {"pushed in, pressed again: image 5", 2, 1, 0, {}, 0, 4, 5},
      {"pressed from pushed without image 5: image 3", 2, 1, 0, {5}, 0, 4, 3},
      {"check style unchecked: image 3", 0x30, 0, 0, {}, 0, 1, 3},
      {"check style checked: image 5", 0x30, 0, 1, {}, 0, 4, 5},
      {"check style checked without image 5: image 4", 0x30, 0, 1, {5}, 0, 4, 4},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CMyButton b;
    Make(b, 0x20, row.missing, row.mode);
    b.SetButtonStyle(row.style);
    for (int i = 0; i < row.clicksBefore; ++i) Click(b.m_hWnd);
    if (row.check) b.SetCheck(1);
    // There is no button-up yet, since the pressed look lasts only while the button is held. The
    // release at the end of the row finishes the press before the button goes out of scope.
    Mouse(b.m_hWnd, WM_LBUTTONDOWN, 5, 5, MK_LBUTTON);
    EXPECT_EQ(b.GetState(), row.pressedState);
    EXPECT_EQ(Shown(b), row.image);
    Mouse(b.m_hWnd, WM_LBUTTONUP, 5, 5);
  }
}

// An unchecked check button shows image 3 while pressed. With that image absent it draws image 2,
// and the focus frame is then the only visible sign of the press.
TEST_F(MyButtonTest, MissingPressedCheckImageDrawsNormalWithFocusMark) {
  CMyButton b;
  Make(b, 0x20, {3});
  b.SetCheckButtonStyle(TRUE);
  Mouse(b.m_hWnd, WM_LBUTTONDOWN, 5, 5, MK_LBUTTON);
  EXPECT_EQ(Shown(b), 2);
  // The dotted focus frame runs along the edge: some edge pixel is not image 2.
  bool marked = false;
  // The whole top row is scanned because a dotted line leaves gaps, so one chosen pixel could
  // still have the image's colour.
  for (int x = 0; x < kW; ++x) marked |= Pixel(b.m_hWnd, x, 0) != kImg[2];
  EXPECT_TRUE(marked);
  // Switched off while the button is still held: the frame has to go without another mouse
  // message.
  b.SetDrawFocusedRectOnClicked(FALSE);
  bool any = false;
  for (int x = 0; x < kW; ++x) any |= Pixel(b.m_hWnd, x, 0) != kImg[2];
  EXPECT_FALSE(any);
  Mouse(b.m_hWnd, WM_LBUTTONUP, 5, 5);
}

// A release outside cancels the press: the button returns to the state it had before, reports
// nothing and gives up the mouse capture. Both passes must end alike, whether or not a mouse move
// came first.
TEST_F(MyButtonTest, ReleaseOutsidePostsNothingAndRestoresTheLook) {
  for (bool moveFirst : {true, false}) {
    SCOPED_TRACE(moveFirst ? "moved out before the release" : "released outside at once");
    ctltest::Commands().clear();
    CMyButton b;
    Make(b);
    b.SetPushedButtonStyle();
    Click(b.m_hWnd);  // pushed in: state 2
    // Takes the report of the first click before the list is cleared, so that the empty result
    // expected at the end speaks for the cancelled press alone.
    Posted();
    ctltest::Commands().clear();
    Mouse(b.m_hWnd, WM_LBUTTONDOWN, 5, 5, MK_LBUTTON);
    EXPECT_EQ(b.GetState(), 4);
    if (moveFirst) {
      // (100, 100) is outside the 40 x 20 button. Leaving it with the button held brings back
      // state 2 and its image 4 at once, before any release.
      Mouse(b.m_hWnd, WM_MOUSEMOVE, 100, 100, MK_LBUTTON);
      EXPECT_EQ(b.GetState(), 2);
      EXPECT_EQ(Shown(b), 4);
      Mouse(b.m_hWnd, WM_MOUSEMOVE, 6, 6, MK_LBUTTON);  // back inside: pressed look again
      EXPECT_EQ(b.GetState(), 4);
      // x = 41 is just past the right edge while y stays within the height.
      Mouse(b.m_hWnd, WM_MOUSEMOVE, kW + 1, 6, MK_LBUTTON);
    }
    Mouse(b.m_hWnd, WM_LBUTTONUP, kW + 1, 6);
    EXPECT_EQ(b.GetState(), 2);
    EXPECT_TRUE(Posted().empty());
    EXPECT_EQ(GetCapture(), nullptr);
  }
}

// Sets states directly, without the mouse. SetState(5) toggles: from 8 it gives 0, and the next
// call gives 8 again.
TEST_F(MyButtonTest, StateSettersAndCheck) {
  CMyButton b;
  Make(b);
  b.SetState(1);
  EXPECT_EQ(b.GetState(), 8);
  b.SetState(5);
  EXPECT_EQ(b.GetState(), 0);
  b.SetState(5);
  EXPECT_EQ(b.GetState(), 8);
  b.SetNormalState();
  EXPECT_EQ(b.GetState(), 0);
  b.SetCheck(1);
  EXPECT_EQ(b.GetState(), 8);
  EXPECT_EQ(b.GetCheck(), 1);
  b.SetCheck(0);
  EXPECT_EQ(b.GetState(), 0);
  // A wParam of 3 counts as checked and reads back as 1, so the value is reduced to yes or no. The
  // 0 is the result of the message handler, not the check state.
  EXPECT_EQ(b.OnBMSetCheck(3, 0), 0);
  EXPECT_EQ(b.OnBMGetCheck(0, 0), 1);
  // FALSE still selects a radio style: 12 is 4 with bit 8 added, the group member of the click
  // table.
  b.SetRadioButtonStyle(FALSE);
  EXPECT_EQ(b.GetButtonStyle(), 12);
  EXPECT_TRUE(b.IsRadioButtonStyle());
  // The new style replaces the old word instead of being added to it: 12 becomes 0x10.
  b.SetCheckButtonStyle(FALSE);
  EXPECT_EQ(b.GetButtonStyle(), 0x10);
  EXPECT_TRUE(b.IsCheckButtonStyle());
}

TEST_F(MyButtonTest, DisabledShowsImageSixOrNormal) {
  CMyButton b;
  Make(b);
  // The result is TRUE for disabling an enabled button and FALSE for enabling it again, the
  // reverse of what the Win32 function of this name returns.
  EXPECT_TRUE(b.EnableWindow(FALSE));
  // Masked because only the disabled bit matters here; the word may hold other state bits.
  EXPECT_EQ(b.GetState() & 0x40, 0x40);
  EXPECT_FALSE(IsWindowEnabled(b.m_hWnd));
  EXPECT_EQ(Shown(b), 6);
  EXPECT_FALSE(b.EnableWindow(TRUE));
  EXPECT_EQ(Shown(b), 2);

  CMyButton c;
  // Flag 0x40 creates the button disabled. With no image 6 it falls back to the normal image 2.
  Make(c, 0x20 | 0x40, {6});
  EXPECT_EQ(Shown(c), 2);
  CMyButton none;
  Make(none, 0x20, {1, 2, 3, 4, 5, 6, 7});
  EXPECT_EQ(Shown(none), 0);  // no image 2: nothing drawn
}

// Maps creation flags to the style word and the window style bits, using Create directly with no
// skin.
TEST_F(MyButtonTest, CreationFlags) {
  struct Row {
    int flags;
    int style;
    DWORD windowBits;
  };
  // Flag 0x4 adds 4 to the style word: 0x20 alone gives 1 and with 0x4 gives 5; 0x200000 gives 2
  // and with 0x4 gives 6.
  const Row rows[] = {
      {0x20, 1, WS_VISIBLE},
      {0x20 | 0x4, 5, WS_VISIBLE},
      {0x2, 3, 0},
      {0x4000, 3, 0},
      {0x2000, 9, WS_GROUP},
      {0x200000, 2, 0},
      {0x200000 | 0x4, 6, 0},
      {0x40, 1, WS_DISABLED},
      {0x10, 1, 0},  // no border for CMyButton
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.flags);
    CMyButton b;
    ASSERT_TRUE(b.Create(CRect(0, 0, 30, 20), parentWnd_, 5, row.flags));
    EXPECT_EQ(b.GetButtonStyle(), row.style);
    const DWORD s = b.GetStyle();
    // WS_BORDER is in the mask so that the 0x10 row fails if a border bit ever appears.
    EXPECT_EQ(s & (WS_VISIBLE | WS_DISABLED | WS_GROUP | WS_BORDER), row.windowBits);
    // Button types are numbers within BS_TYPEMASK, not single flags, so the masked value is
    // compared as a whole.
    EXPECT_EQ(s & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW));
    EXPECT_TRUE(s & WS_CHILD);
    EXPECT_TRUE(s & WS_CLIPSIBLINGS);
    TCHAR cls[16] = {};
    GetClassName(b.m_hWnd, cls, 16);
    EXPECT_EQ(std::u16string(cls), u"Button");
    EXPECT_EQ(b.GetWindowText(), u"");
  }
}

// Takes over a plain push button that already exists. Subclassing must turn its type into
// owner-draw, or the skin would not be what is painted.
TEST_F(MyButtonTest, AttachesToATemplateButton) {
  // For a child window the menu argument carries the control id, here 7, which the click report
  // must return.
  HWND h = CreateWindowEx(0, WC_BUTTON, u"OK", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 20, 20, kW, kH, parent_,
                          reinterpret_cast<HMENU>(static_cast<intptr_t>(7)), nullptr, nullptr);
  ASSERT_TRUE(h);
  CMyButton b;
  ASSERT_TRUE(b.SubclassWindow(h));
  EXPECT_EQ(b.GetStyle() & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW));
  Skin(b);
  EXPECT_EQ(Shown(b), 2);
  Click(h);
  const std::vector<WPARAM> posted = Posted();
  ASSERT_EQ(posted.size(), 1u);  // the button's own click is not reported twice
  EXPECT_EQ(LOWORD(posted[0]), 7);
}

// Sends Qt mouse events to the widget instead of window messages, so the Qt button's own click
// handling takes part and could add a second report.
TEST_F(MyButtonTest, RealMouseClickOnATemplateButtonIsReportedOnce) {
  HWND h = CreateWindowEx(0, WC_BUTTON, u"OK", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 20, 20, kW, kH, parent_,
                          reinterpret_cast<HMENU>(static_cast<intptr_t>(8)), nullptr, nullptr);
  CMyButton b;
  ASSERT_TRUE(b.SubclassWindow(h));
  Skin(b);
  b.SetPushedButtonStyle();
  QWidget* w = platform::ui::WidgetOf(h);
  ASSERT_TRUE(w);
  const QPointF at(5, 5);
  QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  EXPECT_EQ(b.GetState(), 1);
  // The last button argument is the set still held after the event, hence none for a release.
  QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(w, &release);
  EXPECT_EQ(b.GetState(), 2);
  EXPECT_EQ(Shown(b), 4);
  const std::vector<WPARAM> posted = Posted();
  ASSERT_EQ(posted.size(), 1u);  // the Qt button underneath does not click as well
  // Compares the whole wParam: the id 8 in the low word and the notification code in the high
  // word.
  EXPECT_EQ(posted[0], MAKEWPARAM(8, BN_CLICKED));
}

// The callback gets the context, the control id, a code and the state during the press: 1 for the
// first press and 4 for the second, which starts from the pushed look.
TEST_F(MyButtonTest, ClickCallbackOnEveryPress) {
  struct Call {
    void* ctx;
    UINT id;
    int code;
    int value;
  };
  // Static because a lambda without captures can still reach it; the clear keeps calls of a
  // repeated run out.
  static std::vector<Call> calls;
  calls.clear();
  CMyButton b;
  Make(b);
  b.SetPushedButtonStyle();
  b.SetClickedCallback(&b, [](void* ctx, UINT id, int code, int value, void*) {
    calls.push_back(Call{ctx, id, code, value});
    return 0;
  });
  Click(b.m_hWnd);
  Click(b.m_hWnd);
  ASSERT_EQ(calls.size(), 2u);
  // Converted to CWnd* first, because a base class pointer need not have the same address as the
  // object when compared as void*.
  EXPECT_EQ(calls[0].ctx, static_cast<void*>(static_cast<CWnd*>(&b)));
  EXPECT_EQ(calls[0].id, 101u);
  EXPECT_EQ(calls[0].code, 1);
  EXPECT_EQ(calls[0].value, 1);
  EXPECT_EQ(calls[1].value, 4);
  EXPECT_EQ(b.BtnPlay(), 0);  // no wave
}

// With the default setting a double click acts like a button down, so press and release lead from
// state 1 to 2. After SetDblClickAsPress(FALSE) the same message changes nothing.
TEST_F(MyButtonTest, DoubleClickActsAsPressWhenAsked) {
  CMyButton b;
  Make(b);
  b.SetPushedButtonStyle();
  Mouse(b.m_hWnd, WM_LBUTTONDBLCLK, 5, 5, MK_LBUTTON);
  EXPECT_EQ(b.GetState(), 1);
  Mouse(b.m_hWnd, WM_LBUTTONUP, 5, 5);
  EXPECT_EQ(b.GetState(), 2);
  b.SetDblClickAsPress(FALSE);
  Mouse(b.m_hWnd, WM_LBUTTONDBLCLK, 5, 5, MK_LBUTTON);
  EXPECT_EQ(b.GetState(), 2);  // no press: the look stays
  // PreTranslateMessage turns a double click into a button down.
  MSG m{b.m_hWnd, WM_LBUTTONDBLCLK, 0, 0, 0, {0, 0}};
  // This rewrite takes place even though double clicks were switched off as presses above.
  b.PreTranslateMessage(&m);
  EXPECT_EQ(m.message, static_cast<UINT>(WM_LBUTTONDOWN));
}

TEST_F(MyButtonTest, TextsAndColours) {
  CMyButton b;
  Make(b);
  b.SetTextWithInt(-42);
  EXPECT_EQ(b.GetWindowText(), u"-42");
  // The full text would be 42 characters, "0." and 40 digits. The buffer of 30 keeps 29 and the
  // terminator.
  b.SetTextWithDouble(u"%.40f", 1.0 / 3);
  EXPECT_EQ(b.GetWindowText().size(), 29u);  // cut at the 30-character buffer
  EXPECT_EQ(b.GetWindowText().substr(0, 6), u"0.3333");
  // Called with one colour, it sets the pressed colour as well.
  b.SetTextColor(RGB(1, 1, 1));
  EXPECT_EQ(b.m_crTextPressed, RGB(1, 1, 1));
  // The arguments are left, top, width and height, so the right edge is 1 + 30 = 31 and the bottom
  // 2 + 10 = 12.
  b.SetTextArea(1, 2, 30, 10);
  EXPECT_EQ(CRect(b.m_rcText), CRect(1, 2, 31, 12));
  // The right edge is the button width plus the left value less the right one, 40 + 2 - 4 = 38;
  // the bottom is 20 + 3 - 5 = 18.
  b.SetTextAreaWithMargin(CRect(2, 3, 4, 5));
  EXPECT_EQ(CRect(b.m_rcText), CRect(2, 3, kW + 2 - 4, kH + 3 - 5));
  TCHAR face[64];
  for (int i = 0; i < 63; ++i) face[i] = u'A';
  face[63] = 0;
  EXPECT_TRUE(b.SetFontFace(face, 12));  // over-long face names are cut, not refused
  LOGFONT lf{};
  b.m_Font.GetLogFont(&lf);
  // LOGFONT holds 32 characters for the face name, so 31 of the 63 letters remain before the
  // terminator.
  EXPECT_EQ(tcslen(lf.lfFaceName), 31u);
  EXPECT_EQ(lf.lfWeight, FW_NORMAL);
  EXPECT_FALSE(b.SetFontFace(nullptr, 12));
}

TEST_F(MyButtonTest, TextUsesNormalAndPressedColours) {
  CMyButton b;
  Make(b);
  ASSERT_TRUE(b.SetFontFace(u"DejaVu Sans", 18, TRUE));
  b.SetTextArea(0, 0, kW, kH);
  b.SetText(u"WW");
  b.SetTextColor(RGB(255, 255, 255), RGB(0, 255, 0));
  // Counts exact matches only. Neither text colour occurs in a skin image, so each hit comes from
  // the text; blended edge pixels are not counted. The grabbed bitmap belongs to the caller and is
  // deleted on each call.
  auto count = [&](COLORREF c) {
    HBITMAP g = platform::ui::GrabWindow(b.m_hWnd);
    int n = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        COLORREF p;
        BYTE a;
        platform::ui::GetBitmapPixel(g, x, y, &p, &a);
        n += p == c;
      }
    DeleteObject(g);
    return n;
  };
  EXPECT_GT(count(RGB(255, 255, 255)), 0);
  EXPECT_EQ(count(RGB(0, 255, 0)), 0);
  Mouse(b.m_hWnd, WM_LBUTTONDOWN, 5, 5, MK_LBUTTON);
  EXPECT_EQ(count(RGB(255, 255, 255)), 0);
  EXPECT_GT(count(RGB(0, 255, 0)), 0);
  Mouse(b.m_hWnd, WM_LBUTTONUP, 5, 5);
}

TEST_F(MyButtonTest, BorderTypeIsStoredButNotDrawnAndPlaceholdersAnswerZero) {
  CMyButton b;
  Make(b);
  // The top row is recorded before the border is set, since a drawn border would change pixels
  // there.
  std::vector<COLORREF> before;
  for (int x = 0; x < kW; ++x) before.push_back(Pixel(b.m_hWnd, x, 0));
  b.SetBorderType(3, 7, RGB(0, 255, 0), PS_SOLID);
  // The single corner value 7 is used for both width and height.
  EXPECT_EQ(b.m_nCornerW, 7);
  EXPECT_EQ(b.m_nCornerH, 7);
  EXPECT_TRUE(b.m_BorderPen.m_hObject);
  for (int x = 0; x < kW; ++x) EXPECT_EQ(Pixel(b.m_hWnd, x, 0), before[static_cast<size_t>(x)]);
  EXPECT_EQ(b.SendUserDecision(1), 0);
  EXPECT_EQ(b.SetBitmap(u"a.bmp", 0), 0);
  EXPECT_EQ(b.RedrawWindow(TRUE), 0);
}

// A null text creates no tooltip window. The first real text creates it, and a later one changes
// the text of tool 1 in the same window instead of adding a tool.
TEST_F(MyButtonTest, TooltipIsMadeOnceWithOneTool) {
  CMyButton b;
  Make(b);
  b.SetTooltipText(nullptr);
  EXPECT_FALSE(b.GetToolTip()->m_hWnd);
  b.SetTooltipText(u"first");
  ASSERT_TRUE(b.GetToolTip()->m_hWnd);
  const HWND tip = b.GetToolTip()->m_hWnd;
  b.SetTooltipText(u"second");
  EXPECT_EQ(b.GetToolTip()->m_hWnd, tip);
  EXPECT_EQ(b.GetToolTip()->GetToolCount(), 1);
  EXPECT_EQ(b.GetToolTip()->GetText(&b, 1), u"second");
}

}  // namespace
