// Push buttons: WM_CTLCOLORBTN brushes (solid, hollow, reflected), BM_SETSTYLE
// and the dialog codes of each button type.
#include "platform/ui/bitmap.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/gdi.h"
#include "platform/ui/gdi_qt.h"
#include "ui_fixture.h"
#include "window_shot.h"

#include <QtGlobal>

namespace {

using ButtonTest = uitest::UiTest;
using platform::ui::GetBitmapPixel;

// The three colours differ, so one sampled pixel tells whether the parent's background, the
// answered brush or the owner's drawing ended up there.
const COLORREF kParent = RGB(200, 30, 30), kBrush = RGB(20, 40, 220), kMark = RGB(0, 180, 0);

// A parent painted kParent that answers WM_CTLCOLORBTN with `answer`, and
// whose owner-drawn buttons draw a 4 x 4 mark at (2, 2) only.
struct Parent {
  // Shared by all windows of the class and never deleted here. Null makes the procedure return 0,
  // which means no brush.
  static inline HBRUSH answer = nullptr;
  // Tests reset this and check for at least one request, since the number of repaints is not
  // fixed.
  static inline int ctlColors = 0;
  static LRESULT Proc(HWND h, UINT m, WPARAM w, LPARAM l) {
    switch (m) {
      case WM_CTLCOLORBTN: ++ctlColors; return reinterpret_cast<LRESULT>(answer);
      // The rectangle excludes its right and bottom edges, so the mark covers pixels 2 to 5 of the
      // button. The rest stays undrawn on purpose and shows what was painted beneath.
      case WM_DRAWITEM: {
        auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(l);
        HBRUSH mark = CreateSolidBrush(kMark);
        const RECT r{2, 2, 6, 6};
        FillRect(dis->hDC, &r, mark);
        DeleteObject(mark);
        return TRUE;
      }
      default: return DefWindowProc(h, m, w, l);
    }
  }
  // Registers on the first call and afterwards just returns the name. The brush is static because
  // the class refers to it for as long as it is registered, and it is declared first because the
  // registering lambda reads it.
  static LPCTSTR Class() {
    static HBRUSH back = CreateSolidBrush(kParent);
    static bool done = [] {
      WNDCLASS wc{};
      wc.lpfnWndProc = &Proc;
      wc.lpszClassName = u"KvBtnParent";
      wc.hbrBackground = back;
      return RegisterClass(&wc) != 0;
    }();
    (void)done;
    return u"KvBtnParent";
  }
};

using korvath::testing::PixelOf;

// Runs the same owner-drawn button with four answers: a solid brush must show in the undrawn part,
// while a hollow brush or none must leave the parent's colour visible.
TEST_F(ButtonTest, CtlColorBrushFillsThePushButtonAndAHollowOneShowsTheParent) {
  HBRUSH solid = CreateSolidBrush(kBrush);
  struct Case {
    HBRUSH brush;
    COLORREF background;
  } cases[] = {{solid, kBrush},
               {static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)), kParent},
               {static_cast<HBRUSH>(GetStockObject(HOLLOW_BRUSH)), kParent},
               {nullptr, kParent}};
  for (const Case& c : cases) {
    // Set before the windows exist, so that no paint can pick up the previous case's brush.
    Parent::answer = c.brush;
    Parent::ctlColors = 0;
    HWND top = CreateWindowEx(0, Parent::Class(), u"p", WS_POPUP | WS_VISIBLE, 0, 0, 100, 60, nullptr, nullptr,
                              nullptr, nullptr);
    HWND btn = CreateWindowEx(0, WC_BUTTON, u"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 10, 10, 40, 20, top,
                              reinterpret_cast<HMENU>(7), nullptr, nullptr);
    ASSERT_NE(btn, nullptr);
    // The button starts at (10, 10), so this is its pixel (3, 3), inside the 2 to 5 mark. The next
    // sample is its pixel (30, 15), past the mark but within 40 x 20, and (70, 40) lies beyond its
    // right and bottom edges.
    EXPECT_EQ(PixelOf(top, 13, 13), kMark);          // the owner's drawing
    EXPECT_EQ(PixelOf(top, 40, 25), c.background);   // inside the button, not drawn by the owner
    EXPECT_EQ(PixelOf(top, 70, 40), kParent);        // outside the button
    EXPECT_GE(Parent::ctlColors, 1);
    DestroyWindow(top);
  }
  // A standard push button asks as well, and its corners take the brush.
  Parent::answer = solid;
  Parent::ctlColors = 0;
  HWND top = CreateWindowEx(0, Parent::Class(), u"p", WS_POPUP | WS_VISIBLE, 0, 0, 100, 60, nullptr, nullptr, nullptr,
                            nullptr);
  CreateWindowEx(0, WC_BUTTON, u"OK", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 10, 60, 24, top, nullptr, nullptr,
                 nullptr);
  // This is the button's own pixel (0, 0), its outermost corner.
  EXPECT_EQ(PixelOf(top, 10, 10), kBrush);
  EXPECT_GE(Parent::ctlColors, 1);
  DestroyWindow(top);
  // The field is static and outlives the test, so it is cleared before the brush is deleted;
  // otherwise a later window could be answered with a dead handle.
  Parent::answer = nullptr;
  DeleteObject(solid);
}

// The button's own CWnd answers (reflected WM_CTLCOLORBTN), as skinned buttons do.
class Skinned : public CButton {
 public:
  // Not owned: the test assigns it and may swap it while the button is alive.
  HBRUSH brush = nullptr;
  // Returning TRUE marks the message as handled and makes the brush in `result` the answer. Other
  // notifications keep the CButton behaviour.
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    if (message == WM_CTLCOLORBTN) {
      *result = reinterpret_cast<LRESULT>(brush);
      return TRUE;
    }
    return CButton::OnChildNotify(message, wParam, lParam, result);
  }
};

// Claims no notification for itself, so the brush in the reflection test has to come from the
// button.
class Host : public CWnd {
 public:
  BOOL OnChildNotify(UINT, WPARAM, LPARAM, LRESULT*) override { return FALSE; }
};

TEST_F(ButtonTest, ReflectedCtlColorComesFromTheButtonItself) {
  Host host;
  ASSERT_TRUE(host.CreateEx(0, Parent::Class(), u"host", WS_POPUP | WS_VISIBLE, 0, 0, 100, 60, nullptr, nullptr));
  // With no brush from the parent's procedure, a kBrush pixel can only come from the button's own
  // answer.
  Parent::answer = nullptr;
  Skinned b;
  b.brush = CreateSolidBrush(kBrush);
  const RECT rc{10, 10, 50, 30};
  ASSERT_TRUE(b.Create(u"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, rc, &host, 9));
  EXPECT_EQ(PixelOf(host.m_hWnd, 40, 25), kBrush);
  b.brush = static_cast<HBRUSH>(GetStockObject(HOLLOW_BRUSH));
  // Assigning the field tells the window nothing; the repaint requested here makes the button ask
  // for its brush again.
  b.Invalidate();
  EXPECT_EQ(PixelOf(host.m_hWnd, 40, 25), kParent);
  host.DestroyWindow();
}

// Checks the code each type reports at creation, then that changing the type of a living button
// changes the code with it.
TEST_F(ButtonTest, DialogCodesAndSetStyle) {
  HWND top = TopLevel();
  struct Case {
    DWORD style;
    LRESULT code;
  } cases[] = {
      {BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
      {BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
      {BS_OWNERDRAW, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
      {BS_AUTOCHECKBOX, DLGC_BUTTON},
      {BS_AUTORADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
      {BS_GROUPBOX, DLGC_STATIC},
  };
  // The buttons overlap at one position, which does not matter because they are only queried,
  // never sampled. They go away with their parent at the end.
  for (const Case& c : cases) {
    HWND b = CreateWindowEx(0, WC_BUTTON, u"b", WS_CHILD | WS_VISIBLE | c.style, 0, 0, 50, 20, top, nullptr, nullptr,
                            nullptr);
    EXPECT_EQ(SendMessage(b, WM_GETDLGCODE, 0, 0), c.code) << c.style;
  }
  // BM_SETSTYLE replaces the type bits only; the dialog code follows.
  HWND b = CreateWindowEx(0, WC_BUTTON, u"b", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | BS_FLAT, 0, 30, 50,
                          20, top, nullptr, nullptr, nullptr);
  // The new value carries neither BS_FLAT nor WS_TABSTOP, so finding both afterwards shows that
  // bits outside BS_TYPEMASK were kept.
  SendMessage(b, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  const LONG_PTR style = GetWindowLongPtr(b, GWL_STYLE);
  EXPECT_EQ(style & BS_TYPEMASK, BS_DEFPUSHBUTTON);
  EXPECT_TRUE(style & BS_FLAT);
  EXPECT_TRUE(style & WS_TABSTOP);
  EXPECT_EQ(SendMessage(b, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
  // FALSE asks for no redraw, yet style and dialog code must still change. BS_PUSHBUTTON is 0, so
  // the type check below passes only if the old type bits were cleared, not merely combined with
  // the new ones.
  SendMessage(b, BM_SETSTYLE, BS_PUSHBUTTON, FALSE);
  EXPECT_EQ(SendMessage(b, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
  EXPECT_EQ(GetWindowLongPtr(b, GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
  DestroyWindow(top);
}

TEST_F(ButtonTest, SetStyleToOwnerDrawnSendsDrawItem) {
  Parent::answer = nullptr;
  HWND top = CreateWindowEx(0, Parent::Class(), u"p", WS_POPUP | WS_VISIBLE, 0, 0, 100, 60, nullptr, nullptr, nullptr,
                            nullptr);
  HWND b = CreateWindowEx(0, WC_BUTTON, u"b", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 10, 40, 20, top, nullptr,
                          nullptr, nullptr);
  // The baseline: a plain push button leaves the owner's mark out, so the mark found later is due
  // to the style change.
  EXPECT_NE(PixelOf(top, 13, 13), kMark);
  SendMessage(b, BM_SETSTYLE, BS_OWNERDRAW, TRUE);
  EXPECT_EQ(PixelOf(top, 13, 13), kMark);
  EXPECT_EQ(SendMessage(b, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
  DestroyWindow(top);
}

}  // namespace

namespace {

// The procedure the list had before it was replaced. MarkedList forwards to it, so the list keeps
// its normal behaviour.
WNDPROC g_listProc = nullptr;
int g_listPaints = 0;
// A subclassed list box that draws a mark over its items in WM_PAINT.
LRESULT MarkedList(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_PAINT) {
    ++g_listPaints;
    CallWindowProc(g_listProc, h, m, w, l);  // the list draws itself first
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(h, &ps);
    HBRUSH mark = CreateSolidBrush(kMark);
    const RECT r{0, 0, 6, 6};
    FillRect(dc, &r, mark);
    DeleteObject(mark);
    EndPaint(h, &ps);
    // Returning here keeps WM_PAINT from reaching the forwarding call below, which would run the
    // list's own painting a second time after the mark.
    return 0;
  }
  return CallWindowProc(g_listProc, h, m, w, l);
}

// A Qt message handler is a plain function without a context argument, so the chained handler and
// the collected texts live outside the test.
QtMessageHandler g_previousHandler = nullptr;
std::vector<std::string>& PainterMessages() {
  static std::vector<std::string> m;
  return m;
}
// Keeps the texts that mention QPainter and passes each message on, so the usual output is not
// swallowed while the test listens.
void CollectPainterMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (text.contains(u"QPainter"_qs)) PainterMessages().push_back(text.toStdString());
  if (g_previousHandler) g_previousHandler(type, context, text);
}

// Scroll-area controls (list boxes, multi-line edits) paint on their viewport:
// a subclass's WM_PAINT draws there and no painter warning is printed.
TEST_F(ButtonTest, SubclassedListBoxPaintsInsideItsPaintEventWithoutPainterWarnings) {
  PainterMessages().clear();
  // Installed before the windows are created, so warnings from their very first paints are
  // collected too.
  g_previousHandler = qInstallMessageHandler(&CollectPainterMessages);
  HWND top = CreateWindowEx(0, Parent::Class(), u"p", WS_POPUP | WS_VISIBLE, 0, 0, 120, 80, nullptr, nullptr, nullptr,
                            nullptr);
  HWND list = CreateWindowEx(0, WC_LISTBOX, u"", WS_CHILD | WS_VISIBLE, 10, 10, 80, 50, top, nullptr, nullptr, nullptr);
  SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"one"));
  g_listProc = reinterpret_cast<WNDPROC>(SetWindowLongPtr(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MarkedList)));
  InvalidateRect(list, nullptr, TRUE);
  // Reset right before the grab, so that the count covers the painting done for this picture.
  g_listPaints = 0;
  HBITMAP shot = platform::ui::GrabWindow(top);
  qInstallMessageHandler(g_previousHandler);
  EXPECT_GE(g_listPaints, 1);
  // Calling front() on an empty vector would be undefined, but the streamed text is evaluated only
  // when the expectation fails, and then there is at least one message.
  EXPECT_TRUE(PainterMessages().empty()) << PainterMessages().front();
  // The deep copy gives the image its own pixels, so it stays valid after the bitmap is deleted on
  // the next line.
  QImage img = platform::ui::ImageOf(shot)->copy();
  DeleteObject(shot);
  // The mark is inside the list's viewport (its frame is around it).
  bool marked = false;
  // The frame's width is not assumed: the scan covers 10 x 10 pixels from the list's corner and
  // finds the mark behind a frame of up to 9 pixels. With a frame of 2, the first hit is at (12,
  // 12).
  for (int y = 10; y < 20 && !marked; ++y)
    for (int x = 10; x < 20 && !marked; ++x) marked = platform::ui::FromQColor(img.pixelColor(x, y)) == kMark;
  EXPECT_TRUE(marked);
  DestroyWindow(top);
}

}  // namespace
