// A window that runs its own modal loop over a dialog that runs DoModal: the
// outer dialog is disabled meanwhile, the inner window still takes keys in
// its edits, whichever way they arrive (to the focused control through the
// window system, or straight to the control).
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QWindow>
#include <functional>

#include "platform/ui/ctrls.h"
#include "platform/ui/dialog.h"
#include "ui_fixture.h"

using namespace uitest;
using platform::ui::DialogItemTemplate;
using platform::ui::DialogTemplate;

namespace {

enum : int { IDC_OUTER_EDIT = 1100, IDC_INNER_NAME, IDC_INNER_MEMO, IDC_OUTER_OPEN };
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

const DialogItemTemplate kOuterItems[] = {
    {WC_EDIT, u"", IDC_OUTER_EDIT, 5, 5, 80, 12, kChild | WS_TABSTOP | WS_BORDER, 0},
    {WC_BUTTON, u"Cancel", IDCANCEL, 90, 5, 40, 14, kChild | WS_TABSTOP, 0},
    {WC_BUTTON, u"Open", IDC_OUTER_OPEN, 90, 25, 40, 14, kChild | WS_TABSTOP, 0},
};
const DialogTemplate kOuter = {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 0, 200, 80,
                               u"Settings", nullptr, 0, kOuterItems, static_cast<UINT>(std::size(kOuterItems))};
const DialogItemTemplate kInnerItems[] = {
    {WC_EDIT, u"", IDC_INNER_NAME, 5, 5, 80, 12, kChild | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0},
    {WC_EDIT, u"", IDC_INNER_MEMO, 5, 20, 120, 40, kChild | WS_TABSTOP | ES_MULTILINE | ES_WANTRETURN, 0},
};
const DialogTemplate kInner = {WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 150, 70,
                               u"Notes", nullptr, 0, kInnerItems, static_cast<UINT>(std::size(kInnerItems))};

class NestedModalTest : public UiTest {};

// The outer dialog opens the inner window from its button's handler, as the
// settings dialog opens the notes dialog.
class OuterDialog : public CDialog {
 public:
  OuterDialog(CWnd* parent) : CDialog(&kOuter, parent) {}
  std::function<void()> onOpen;
  BOOL OnCommand(WPARAM w, LPARAM l) override {
    if (LOWORD(w) == IDC_OUTER_OPEN && HIWORD(w) == BN_CLICKED && onOpen) {
      onOpen();
      return TRUE;
    }
    return CDialog::OnCommand(w, l);
  }
};

// Keys to a window, one by one, as the window system delivers them.
void TypeInto(QWindow* window, const char* text) {
  for (const char* c = text; *c; ++c) {
    const Qt::Key key = static_cast<Qt::Key>(Qt::Key_A + (*c - 'a'));
    QTest::keyClick(window, key);
  }
}

// How the keys reach the inner window's edit.
// ToOwnerWindow: the window system left the disabled outer dialog active (a
// window manager may refuse to move the activation to a new window).
enum class Route { ToControl, ToFocusedWindow, ToOwnerWindow };

struct Typed {
  std::u16string name, memo, outer;
  bool outerDisabled = false;
  bool innerActive = true;
  int result = 0;       // the inner window's loop
  int outerResult = 0;  // the outer DoModal
  std::u16string second;  // what reached the window made after the inner one
};

// `secondWindow`: another visible window owned by the outer dialog is made
// after the inner one (a modeless tool window); it runs no loop.
Typed TypeInNestedLoop(Route route, bool innerIsChildOfDialog, bool secondWindow = false) {
  Typed out;
  HWND main = CreateWindowEx(0, Recorder::ClassName(), u"main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200,
                             nullptr, nullptr, nullptr, nullptr);
  OuterDialog outer(CWnd::FromHandle(main));
  CDialog inner(&kInner, nullptr);
  CDialog second(&kInner, nullptr);
  QTimer::singleShot(0, [&] {
    QTest::mouseClick(platform::ui::WidgetOf(outer.GetDlgItem(IDC_OUTER_OPEN)->m_hWnd), Qt::LeftButton);
  });
  outer.onOpen = [&] {
    // Inside the outer DoModal: the inner window is made and runs its own loop.
    inner.CreateIndirect(&kInner, innerIsChildOfDialog ? &outer : nullptr);
    ::ShowWindow(inner.m_hWnd, SW_SHOW);
    ::EnableWindow(outer.m_hWnd, FALSE);
    if (secondWindow) {
      second.CreateIndirect(&kInner, &outer);
      ::ShowWindow(second.m_hWnd, SW_SHOW);
    }
    bool done = false;
    QTimer::singleShot(0, [&] {
      out.outerDisabled = !::IsWindowEnabled(outer.m_hWnd);
      QWidget* name = platform::ui::WidgetOf(inner.GetDlgItem(IDC_INNER_NAME)->m_hWnd);
      QWidget* memo = platform::ui::WidgetOf(inner.GetDlgItem(IDC_INNER_MEMO)->m_hWnd);
      if (route == Route::ToControl) {
        QTest::keyClicks(name, "root");
        QTest::keyClicks(memo, "ab");
        QTest::keyClick(memo, Qt::Key_Return);
        QTest::keyClicks(memo, "c");
      } else if (route == Route::ToOwnerWindow) {
        ::SetFocus(inner.GetDlgItem(IDC_INNER_NAME)->m_hWnd);
        WaitFor([&] { return QGuiApplication::focusWindow() == name->window()->windowHandle(); }, 1000);
        QWidget* outerWidget = platform::ui::WidgetOf(outer.m_hWnd);
        outerWidget->activateWindow();
        WaitFor([&] { return QGuiApplication::focusWindow() == outerWidget->windowHandle(); }, 1000);
        QWindow* win = outerWidget->windowHandle();
        TypeInto(win, "root");
        ::SetFocus(inner.GetDlgItem(IDC_INNER_MEMO)->m_hWnd);
        outerWidget->activateWindow();
        WaitFor([&] { return QGuiApplication::focusWindow() == outerWidget->windowHandle(); }, 1000);
        TypeInto(win, "ab");
        QTest::keyClick(win, Qt::Key_Return);
        TypeInto(win, "c");
        out.innerActive = QGuiApplication::focusWindow() == name->window()->windowHandle();
      } else {
        // As a user types: to the window that is active, into its focused control.
        ::SetFocus(inner.GetDlgItem(IDC_INNER_NAME)->m_hWnd);
        // The inner window is the active one: keys go where the window system sends them.
        WaitFor([] { return QGuiApplication::focusWindow() != nullptr; }, 1000);
        QWindow* win = QGuiApplication::focusWindow();
        out.innerActive = win == name->window()->windowHandle();
        if (!win) win = name->window()->windowHandle();
        TypeInto(win, "root");
        ::SetFocus(inner.GetDlgItem(IDC_INNER_MEMO)->m_hWnd);
        TypeInto(win, "ab");
        QTest::keyClick(win, Qt::Key_Return);
        TypeInto(win, "c");
      }
      // The disabled outer dialog still takes nothing: keys meant for it go
      // to the window it owns that disabled it, and are lost without one.
      ::SetFocus(inner.GetDlgItem(IDC_INNER_MEMO)->m_hWnd);
      QTest::keyClicks(platform::ui::WidgetOf(outer.GetDlgItem(IDC_OUTER_EDIT)->m_hWnd), "zz");
      done = true;
    });
    QTimer ender;
    QObject::connect(&ender, &QTimer::timeout, [&] {
      if (done) inner.EndModalLoop(IDOK);
    });
    ender.start(1);
    out.result = inner.RunModalLoop(MLF_NOIDLEMSG);
    out.name = inner.GetDlgItem(IDC_INNER_NAME)->GetWindowText();
    out.memo = inner.GetDlgItem(IDC_INNER_MEMO)->GetWindowText();
    out.outer = outer.GetDlgItem(IDC_OUTER_EDIT)->GetWindowText();
    if (second.m_hWnd) {
      out.second = second.GetDlgItem(IDC_INNER_NAME)->GetWindowText() + second.GetDlgItem(IDC_INNER_MEMO)->GetWindowText();
      second.DestroyWindow();
    }
    ::EnableWindow(outer.m_hWnd, TRUE);
    inner.DestroyWindow();
    outer.EndDialog(IDCANCEL);
  };
  out.outerResult = static_cast<int>(outer.DoModal());
  ::DestroyWindow(main);
  return out;
}

TEST_F(NestedModalTest, KeysReachTheEditsOfAWindowInItsOwnLoopOverADoModal) {
  for (Route route : {Route::ToControl, Route::ToFocusedWindow, Route::ToOwnerWindow}) {
    for (bool child : {true, false}) {
      // Keys for the outer dialog reach only a window that it owns.
      if (route == Route::ToOwnerWindow && !child) continue;
      SCOPED_TRACE(testing::Message() << "route " << static_cast<int>(route) << " owned by the dialog " << child);
      const Typed t = TypeInNestedLoop(route, child);
      EXPECT_EQ(t.result, IDOK);
      EXPECT_EQ(t.outerResult, IDCANCEL);
      EXPECT_TRUE(t.outerDisabled);
      EXPECT_TRUE(t.innerActive);
      EXPECT_EQ(t.name, u"root");
      EXPECT_EQ(t.memo, child ? u"ab\nczz" : u"ab\nc");
      EXPECT_EQ(t.outer, u"");
    }
  }
}

// Keys meant for the disabled outer dialog go to the window in its own modal
// loop, not to a window it owns that was made later.
TEST_F(NestedModalTest, KeysGoToTheWindowInTheModalLoopNotTheNewestOwnedOne) {
  const Typed t = TypeInNestedLoop(Route::ToOwnerWindow, true, true);
  EXPECT_EQ(t.result, IDOK);
  EXPECT_TRUE(t.outerDisabled);
  EXPECT_EQ(t.name, u"root");
  EXPECT_EQ(t.memo, u"ab\nczz");
  EXPECT_EQ(t.second, u"");
  EXPECT_EQ(t.outer, u"");
}

}  // namespace
