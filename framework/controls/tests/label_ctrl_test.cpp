// CLabel on a template's static control: backgrounds, gradient bands, flashing
// on the manual timer clock, rotation, 3-D text and link clicks.
#include "label_ctrl.h"

#include <set>
#include <string>

#include "window_fixture.h"
#include "platform/ui/shell.h"
#include "platform/ui/shell.h"
#include "platform/ui/sound.h"

namespace {

using stlabel::IsDark;
using stlabel::IsReddish;

// `label` starts unattached: a test binds it with Attach, or leaves it alone and builds its own
// CLabel for each size or type it tries.
class LabelTest : public stlabel::ControlTest {
 protected:
  // A static of the parent subclassed as a label, as a dialog attaches it.
  CLabel& Attach(LPCTSTR text, int w = 300, int h = 30, DWORD style = SS_LEFT) {
    // Other tests depend on these numbers: TransparentLabelShowsTheParent adds the offset (10, 10)
    // to find the label inside the parent's image, and NotifyParentInsteadOfOpening expects the id
    // 1001 in the notification.
    HWND h1 = Child(WC_STATIC, text, style, 10, 10, w, h, 1001);
    EXPECT_TRUE(label.SubclassDlgItem(1001, &parent));
    EXPECT_EQ(label.m_hWnd, h1);
    return label;
  }
  CLabel label;
};

TEST_F(LabelTest, DefaultPaintsButtonFaceAndTextColour) {
  Attach(u"");
  const QImage img = Grab(label.m_hWnd);
  ASSERT_EQ(img.size(), QSize(300, 30));
  for (QPoint p : {QPoint(0, 0), QPoint(150, 15), QPoint(299, 29)})
    EXPECT_EQ(At(img, p.x(), p.y()), GetSysColor(COLOR_BTNFACE)) << p.x() << "," << p.y();
}

TEST_F(LabelTest, SolidBackgroundAfterSetBkColor) {
  Attach(u"");
  CLabel& same = label.SetBkColor(RGB(10, 200, 30), RGB(1, 2, 3), CLabel::Normal);
  EXPECT_EQ(&same, &label);  // setters chain
  const QImage img = Grab(label.m_hWnd);
  for (QPoint p : {QPoint(0, 0), QPoint(150, 15), QPoint(299, 29)}) EXPECT_EQ(At(img, p.x(), p.y()), RGB(10, 200, 30));
}

TEST_F(LabelTest, GradientBandsAndColours) {
  struct Case {
    int width;
    COLORREF start, end;
    int bands;
  } cases[] = {
      {300, RGB(0, 0, 0), RGB(200, 100, 50), 100},   // 100 bands of 3 pixels
      {50, RGB(0, 0, 0), RGB(200, 100, 50), 50},     // fewer pixels than steps: one band per pixel
      {301, RGB(250, 10, 0), RGB(0, 210, 99), 100},  // the last band reaches the right edge
  };
  for (const Case& c : cases) {
    CLabel gradient;
    HWND h = Child(WC_STATIC, u"", SS_LEFT, 0, 100, c.width, 20, 1100 + c.width);
    ASSERT_TRUE(gradient.SubclassWindow(h));
    gradient.SetBkColor(c.start, c.end, CLabel::Gradient);
    const QImage img = Grab(h);
    // Integer division: 301 / 100 gives 3, so band 99 starts at x = 297 and takes the spare pixel
    // as well, 297 to 300.
    const int bandWidth = c.width / c.bands;
    // Fixed-point interpolation with 8 fractional bits; the control must round the same way. For
    // blue from 0 to 99 in 100 bands the step is 25344 / 100 = 253, so band 99 has 99 * 253 / 256
    // = 97: the end colour is approached but not reached.
    auto channel = [&](int s, int e, int i) { return (s * 256 + i * (((e - s) * 256) / c.bands)) / 256; };
    std::set<COLORREF> seen;
    // Counting distinct colours along one row gives the number of bands, because in each case red
    // changes by at least 2 from one band to the next.
    for (int x = 0; x < c.width; ++x) seen.insert(At(img, x, 10));
    EXPECT_EQ(static_cast<int>(seen.size()), c.bands) << c.width;
    for (int i = 0; i < c.bands; ++i) {
      const COLORREF want = RGB(channel(GetRValue(c.start), GetRValue(c.end), i),
                                channel(GetGValue(c.start), GetGValue(c.end), i),
                                channel(GetBValue(c.start), GetBValue(c.end), i));
      ASSERT_EQ(At(img, i * bandWidth, 10), want) << c.width << " band " << i;
    }
    EXPECT_EQ(At(img, c.width - 1, 10), At(img, (c.bands - 1) * bandWidth, 10));
    // Pen-less rectangles leave out their bottom row: the memory bitmap's black shows there.
    EXPECT_EQ(At(img, c.width / 2, 19), RGB(0, 0, 0));
    EXPECT_EQ(At(img, c.width / 2, 18), At(img, c.width / 2, 0));
  }
}

TEST_F(LabelTest, TextFlashesOnTheTimerClock) {
  // Timers now follow AdvanceTimerClock, so the phase lengths are checked without waiting and
  // without depending on the speed of the machine.
  platform::ui::UseManualTimerClock(true);
  Attach(u"WWWWWWWW");
  label.SetBkColor(RGB(255, 255, 255)).SetTextColor(RGB(0, 0, 0));
  auto textShown = [&] { return !BoundsOf(Grab(label.m_hWnd), IsDark).isEmpty(); };
  ASSERT_TRUE(textShown());
  label.FlashText(TRUE);
  EXPECT_TRUE(label.IsFlashMode());
  EXPECT_FALSE(textShown());  // starts in the off phase
  // 499 and then 1 pin the phase length to exactly 500: one tick earlier nothing may change.
  platform::ui::AdvanceTimerClock(499);
  EXPECT_FALSE(textShown());
  platform::ui::AdvanceTimerClock(1);
  EXPECT_TRUE(textShown());
  platform::ui::AdvanceTimerClock(500);
  EXPECT_FALSE(textShown());
  // Stopped while the text is hidden, so FlashText(FALSE) must itself bring the text back; no
  // later tick would do it.
  label.FlashText(FALSE);
  EXPECT_TRUE(textShown());
  EXPECT_TRUE(label.IsFlashMode());  // the mode flag stays
  platform::ui::AdvanceTimerClock(1000);
  EXPECT_TRUE(textShown());  // the timer is gone
}

TEST_F(LabelTest, BackgroundFlashRepaintsButDrawsAsUsual) {
  platform::ui::UseManualTimerClock(true);
  Attach(u"WWWW");
  label.SetBkColor(RGB(255, 255, 255)).SetTextColor(RGB(0, 0, 0));
  const QImage before = Grab(label.m_hWnd);
  label.FlashBackground(TRUE);
  platform::ui::AdvanceTimerClock(500);
  EXPECT_EQ(Grab(label.m_hWnd), before);
  label.FlashBackground(FALSE);
  EXPECT_TRUE(label.IsFlashMode());
}

TEST_F(LabelTest, RotationTurnsTheTextAboutTheCentre) {
  Attach(u"WWWWWWWWWW", 200, 200);
  label.SetBkColor(RGB(255, 255, 255)).SetTextColor(RGB(0, 0, 0)).SetFontSize(12);
  const QRect flat = BoundsOf(Grab(label.m_hWnd), IsDark);
  ASSERT_FALSE(flat.isEmpty());
  EXPECT_GT(flat.width(), flat.height());
  // LOGFONT keeps angles in tenths of a degree, so 90 degrees becomes 900 in both fields.
  label.SetRotationAngle(90, TRUE);
  EXPECT_EQ(label.GetLogFont().lfEscapement, 900);
  EXPECT_EQ(label.GetLogFont().lfOrientation, 900);
  const QRect turned = BoundsOf(Grab(label.m_hWnd), IsDark);
  ASSERT_FALSE(turned.isEmpty());
  EXPECT_GT(turned.height(), turned.width());
  // Baseline at the centre, running upwards: the text lies above and left of (100, 100).
  EXPECT_LE(turned.bottom(), 101);
  // After the turn the baseline forms the right edge of the ink, as W has no descender. The range
  // 85 to 102 leaves room for differing font metrics.
  EXPECT_LE(turned.right(), 102);
  EXPECT_GE(turned.right(), 85);
}

TEST_F(LabelTest, ThreeDTextOffsetsTheHighlightCopy) {
  struct Case {
    CLabel::Type3D type;
    int redAboveBlack;  // top row of the highlight copy minus the top row of the text
  } cases[] = {{CLabel::Raised, -1}, {CLabel::Sunken, 1}};
  for (const Case& c : cases) {
    CLabel l3d;
    HWND h = Child(WC_STATIC, u"HHHH", SS_LEFT, 0, 60, 120, 30, 1200 + c.type);
    ASSERT_TRUE(l3d.SubclassWindow(h));
    l3d.SetBkColor(RGB(255, 255, 255)).SetTextColor(RGB(0, 0, 0)).SetText3DHiliteColor(RGB(255, 0, 0));
    LOGFONT lf = l3d.GetLogFont();
    lf.lfQuality = NONANTIALIASED_QUALITY;  // whole pixels: the offset is exact
    l3d.SetFont(lf).SetFont3D(TRUE, c.type);
    const QImage img = Grab(h);
    // The copies overlap, but a diagonal shift of one pixel leaves an edge of each uncovered, so
    // the bounding boxes still differ by exactly the offset: -1 means the highlight lies one pixel
    // up and left, 1 one pixel down and right.
    const QRect red = BoundsOf(img, IsReddish), dark = BoundsOf(img, IsDark);
    ASSERT_FALSE(red.isEmpty());
    ASSERT_FALSE(dark.isEmpty());
    EXPECT_EQ(red.top() - dark.top(), c.redAboveBlack);
    EXPECT_EQ(red.left() - dark.left(), c.redAboveBlack);
  }
}

struct ShellCall {
  std::u16string verb, file;
  int show;
};

// Link tests: a hook on the shell call records each request in `calls`, where the tests look up
// what a click led to.
class LabelLinkTest : public LabelTest {
 protected:
  void SetUp() override {
    LabelTest::SetUp();
    platform::ui::SetShellExecuteTestHook([this](const platform::ui::ShellExecuteRequest& r) {
      calls.push_back(ShellCall{r.operation, r.file, r.show});
      return true;
    });
  }
  void TearDown() override {
    // The hook captures `this`, so it has to be gone before the fixture object is destroyed.
    platform::ui::SetShellExecuteTestHook(nullptr);
    LabelTest::TearDown();
  }
  // A press alone follows the link; no release is sent. SendMessage returns after the label has
  // handled it, so `calls` can be checked right away.
  void Click() { label.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5)); }
  std::vector<ShellCall> calls;
};

TEST_F(LabelLinkTest, HyperLinkOpensTheTextOrTheTarget) {
  Attach(u"http://example.com/a");
  label.SetLink(TRUE, FALSE);
  // Without SS_NOTIFY a static control is transparent to mouse hits, and real clicks would pass to
  // the parent.
  EXPECT_TRUE(label.GetStyle() & SS_NOTIFY);
  Click();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].verb, u"open");
  EXPECT_EQ(calls[0].file, u"http://example.com/a");
  EXPECT_EQ(calls[0].show, SW_SHOWNORMAL);
  label.SetHyperLink(CString(u"https://example.org/b"));
  Click();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].file, u"https://example.org/b");
}

TEST_F(LabelLinkTest, MailLinkOpensMailto) {
  Attach(u"kim@example.kr");
  label.SetMailLink(TRUE, FALSE);
  Click();
  ASSERT_EQ(calls.size(), 1u);
  // Mail differs from web links in two ways: the verb is empty rather than "open", and the text
  // gets the mailto: prefix.
  EXPECT_EQ(calls[0].verb, u"");
  EXPECT_EQ(calls[0].file, u"mailto:kim@example.kr");
  EXPECT_EQ(calls[0].show, SW_SHOWNORMAL);
}

TEST_F(LabelLinkTest, OnlyWebAndMailAddressesReachTheShell) {
  // The rows fix the edges of the check: the scheme is matched without regard to case, a scheme
  // with nothing after it is refused, and a leading space is not trimmed. Local paths and the
  // file: and javascript: schemes lead to no request at all.
  struct Case {
    const char16_t* target;
    bool opened;
  } cases[] = {
      {u"http://a.kr", true},        {u"HTTPS://a.kr/x?y=1", true}, {u"ftp://files.example.com", true},
      {u"mailto:kim@a.kr", true},    {u"C:\\Windows\\notepad.exe", false}, {u"/usr/bin/xterm", false},
      {u"report.doc", false},        {u"file:///etc/passwd", false},       {u"javascript:alert(1)", false},
      {u"http:", false},             {u" http://a.kr", false},
  };
  Attach(u"label");
  label.SetLink(TRUE, FALSE);
  for (const Case& c : cases) {
    calls.clear();
    label.SetHyperLink(CString(c.target));
    Click();
    EXPECT_EQ(calls.size(), c.opened ? 1u : 0u) << std::string(c.target, c.target + std::char_traits<char16_t>::length(c.target));
  }
}

TEST_F(LabelLinkTest, NotifyParentInsteadOfOpening) {
  Attach(u"http://example.com");
  label.SetLink(TRUE, TRUE);
  Click();
  EXPECT_TRUE(calls.empty());
  ASSERT_EQ(parent.CountOf(WM_NOTIFY), 1);
  const auto& n = parent.notices.back();
  EXPECT_EQ(n.wParam, 1001u);
  EXPECT_EQ(n.code, NM_LINKCLICK);
  EXPECT_EQ(n.from, label.m_hWnd);
}

TEST_F(LabelTest, LinkCursorShowsWithoutALink) {
  Attach(u"plain");
  HCURSOR hand = LoadCursor(nullptr, IDC_HAND);
  label.SetLinkCursor(hand);
  // A nonzero answer to WM_SETCURSOR says the cursor has been dealt with and stops further
  // processing; it must come even though SetLink was not called.
  EXPECT_TRUE(label.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(label.m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
}

TEST_F(LabelTest, FaceNameIsCutAt31Characters) {
  Attach(u"x");
  // lfFaceName has 32 elements, one of them for the terminator, so the 40 letters are cut to 31: A
  // to Z plus a to e.
  label.SetFontName(CString(u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn"), HANGUL_CHARSET);
  EXPECT_EQ(std::u16string(label.GetLogFont().lfFaceName), u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcde");
  EXPECT_EQ(label.GetLogFont().lfCharSet, HANGUL_CHARSET);
  label.SetFontName(CString(u"나눔고딕"));
  EXPECT_EQ(std::u16string(label.GetLogFont().lfFaceName), u"나눔고딕");
}

TEST_F(LabelTest, FontFlagsAndSize) {
  Attach(u"x");
  label.SetFontBold(TRUE).SetFontItalic(TRUE).SetFontUnderline(TRUE);
  EXPECT_EQ(label.GetLogFont().lfWeight, FW_BOLD);
  EXPECT_EQ(label.GetLogFont().lfItalic, 1);
  EXPECT_EQ(label.GetLogFont().lfUnderline, 1);
  label.SetFontBold(FALSE).SetFontSize(20);
  EXPECT_EQ(label.GetLogFont().lfWeight, FW_NORMAL);
  CFont probe;
  // CreatePointFont takes tenths of a point, so 200 is the 20 points given to SetFontSize. The
  // probe yields the expected height for the current screen without fixing a pixel number.
  ASSERT_TRUE(probe.CreatePointFont(200, label.GetLogFont().lfFaceName));
  LOGFONT lf{};
  probe.GetLogFont(&lf);
  EXPECT_EQ(label.GetLogFont().lfHeight, lf.lfHeight);
}

TEST_F(LabelTest, BorderEdgeAndTransparentStyles) {
  Attach(u"x");
  label.SetBorder(TRUE).SetSunken(TRUE);
  EXPECT_TRUE(label.GetStyle() & WS_BORDER);
  EXPECT_TRUE(label.GetExStyle() & WS_EX_STATICEDGE);
  label.SetBorder(FALSE).SetSunken(FALSE).SetTransparent(FALSE);
  EXPECT_FALSE(label.GetStyle() & WS_BORDER);
  EXPECT_FALSE(label.GetExStyle() & WS_EX_STATICEDGE);
  EXPECT_TRUE(label.GetExStyle() & WS_EX_TRANSPARENT);  // added in both cases
}

TEST_F(LabelTest, TransparentLabelShowsTheParent) {
  Attach(u"");
  label.SetBkColor(RGB(0, 0, 255)).SetTransparent(TRUE);
  const QImage img = Grab(parent.m_hWnd);
  // The label's centre in parent coordinates. Its own blue must not appear there, although
  // SetBkColor came first.
  EXPECT_EQ(At(img, 10 + 150, 10 + 15), GetSysColor(COLOR_WINDOW));
}

TEST_F(LabelTest, SetTextBeforeTheWindowExistsDoesNothing) {
  CLabel loose;
  // With no window each setter must still return the label, and FlashText must cope without a
  // window to own its timer.
  loose.SetText(CString(u"never")).SetBkColor(RGB(1, 2, 3)).FlashText(TRUE).FlashText(FALSE);
  EXPECT_EQ(loose.m_hWnd, nullptr);
  Attach(u"old");
  label.SetText(CString(u"새 글"));
  EXPECT_EQ(label.GetWindowText(), u"새 글");
}

TEST_F(LabelTest, SysColorChangeRebuildsTheDefaultBrush) {
  Attach(u"");
  label.SendMessage(WM_SYSCOLORCHANGE);
  EXPECT_EQ(At(Grab(label.m_hWnd), 3, 3), GetSysColor(COLOR_BTNFACE));
}

}  // namespace
