// The item dialog's content pane on the window layer, offscreen: typing, the
// two kinds of Ctrl+V (a picture goes to the control program stand-in as
// command 35, text is pasted), the right button, resizing, WM_COPYDATA.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QImage>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstring>
#include <memory>

#include "../html_edit_wnd.h"
#include "ctrl_tower_packets.h"
#include "halvern_process.h"
#include "platform/ui/app.h"
#include "platform/ui/styles.h"
#include "platform/ui/win_qt.h"
#include "platform/ui/window.h"

namespace {

using olvesk::CxHtmlEditWnd;

// The pane's parent: records the context-menu requests it gets.
class PaneParent : public CWnd {
 public:
  int contextMenus = 0;
  // Counts the request and returns 0 without passing it to the base class, so it ends here. Other
  // messages keep their normal handling.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_CONTEXTMENU) {
      ++contextMenus;
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// The members are declared so that user_ and parent_ outlive pane_, which is given the addresses
// of both.
class PaneTest : public ::testing::Test {
 protected:
  // The application object has to exist before the first window, and the parent window before the
  // pane that is created inside it.
  void SetUp() override {
    platform::ui::EnsureApplication();
    // A recognisable value: the picture test looks for 4711 in the packet that is sent.
    user_.user_idx = 4711;
    ASSERT_TRUE(parent_.CreateEx(0, AfxRegisterWndClass(0), u"pane parent", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300,
                                 nullptr, nullptr));
    pane_ = std::make_unique<CxHtmlEditWnd>(nullptr, nullptr, &user_, nullptr);
    ASSERT_TRUE(pane_->Create(u"STATIC", nullptr, 0x16800000, CRect(10, 10, 310, 210), &parent_, 2173));
    // Reaches the Qt widget behind the window handle, so that tests can send real Qt input. The
    // cast gives null for another kind of widget, and the assertion then stops the test. The
    // pointer is borrowed from the pane and must not be used after the pane is gone.
    text_ = qobject_cast<QPlainTextEdit*>(platform::ui::WidgetOf(pane_->m_wndText.GetSafeHwnd()));
    ASSERT_NE(text_, nullptr);
    text_->setFocus();
    // The clipboard is shared by the whole process, so content from an earlier test would change
    // what Ctrl+V does in the next one.
    QApplication::clipboard()->clear();
  }
  // The pane goes first, while its parent window still exists.
  void TearDown() override {
    pane_.reset();
    if (parent_.m_hWnd) parent_.DestroyWindow();
  }
  std::u16string PaneText() const { return pane_->GetWindowText(); }

  login_info_s user_{};
  PaneParent parent_;
  std::unique_ptr<CxHtmlEditWnd> pane_;
  QPlainTextEdit* text_ = nullptr;
};

TEST_F(PaneTest, IsItsOwnClassWithAnEditableControlOverTheClient) {
  TCHAR cls[64] = {};
  ::GetClassName(pane_->m_hWnd, cls, 64);
  EXPECT_EQ(std::u16string(cls), u"BX_MESSENGER_CHATTING_DLG");
  EXPECT_EQ(::GetDlgCtrlID(pane_->m_wndText.m_hWnd), 1001);
  CRect client, control;
  pane_->GetClientRect(&client);
  pane_->m_wndText.GetWindowRect(&control);
  // GetWindowRect answers in screen coordinates, so the rectangle is converted before it is
  // compared with the client area.
  pane_->ScreenToClient(&control);
  EXPECT_EQ(control, client);
  EXPECT_FALSE(text_->isReadOnly());
  EXPECT_EQ(PaneText(), u"");
}

TEST_F(PaneTest, TypedTextIsTheWindowText) {
  QTest::keyClicks(text_, "Crash on save");
  QTest::keyClick(text_, Qt::Key_Return);
  // Characters of no key of their own come as text.
  for (QChar c : u"\uD55C\uAE00 2"_qs) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(text_, &press);
  }
  EXPECT_EQ(PaneText(), u"Crash on save\n\uD55C\uAE00 2");
  // 13 characters of "Crash on save", 1 line break and 4 characters after it make 18. The break
  // counts as one character, not as a CR LF pair.
  EXPECT_EQ(pane_->GetWindowTextLength(), 18);
}

TEST_F(PaneTest, CtrlVWithTextPastesIt) {
  QApplication::clipboard()->setText(u"pasted words"_qs);
  QTest::keyClicks(text_, "a ");
  QTest::keyClick(text_, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(PaneText(), u"a pasted words");
}

#ifdef KV_HALVERN_EXE
TEST_F(PaneTest, CtrlVWithAPictureGoesToTheControlProgramAsCommand35AndPastesNothing) {
  QTemporaryDir dir;
  halvern::Process manager(QStringLiteral(KV_HALVERN_EXE), dir.filePath(u"record.txt"_qs));
  ASSERT_NE(manager.Start(), nullptr);
  QImage shot(32, 16, QImage::Format_RGB32);
  shot.fill(Qt::red);
  QApplication::clipboard()->setImage(shot);
  QTest::keyClicks(text_, "see ");
  QTest::keyClick(text_, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(PaneText(), u"see ");

  // The packet is recorded by another process, so the test polls for up to 5000 ms instead of
  // reading once.
  ASSERT_TRUE(halvern::WaitUntil([&] { return !manager.Read().packets.empty(); }, 5000));
  const halvern::Record rec = manager.Read();
  ASSERT_EQ(rec.packets.size(), 1u);
  const halvern::Packet& p = rec.packets[0];
  EXPECT_EQ(p.kind, 35u);
  ASSERT_EQ(p.bytes.size(), static_cast<qsizetype>(kCtrlCmdPktSize));
  // Copies four bytes out of the packet, since the byte buffer promises no alignment for an
  // int32_t.
  auto at = [&](int offset) {
    int32_t v = 0;
    std::memcpy(&v, p.bytes.constData() + offset, 4);
    return v;
  };
  // The command number stands twice, at offsets 12 and 28, and the user index at 32. The loop
  // below requires each other four-byte field to be 0, which relies on the packet size being a
  // multiple of 4.
  EXPECT_EQ(at(12), 35);
  EXPECT_EQ(at(28), 35);
  EXPECT_EQ(at(32), 4711);
  for (int offset = 0; offset < kCtrlCmdPktSize; offset += 4) {
    if (offset != 12 && offset != 28 && offset != 32) {
      EXPECT_EQ(at(offset), 0) << offset;
    }
  }
  manager.Stop();
}
#endif

TEST_F(PaneTest, CtrlVWithAPictureAndNoControlProgramIsSwallowedAllTheSame) {
  // A control program that is really running would receive the command, and the case under test
  // would not arise.
  if (GfxFindManagerWnd()) GTEST_SKIP() << "a control program is running";
  QImage shot(8, 8, QImage::Format_RGB32);
  shot.fill(Qt::blue);
  QApplication::clipboard()->setImage(shot);
  QTest::keyClick(text_, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(PaneText(), u"");
}

TEST_F(PaneTest, ARightClickShowsNoMenuAndAsksTheParent) {
  QTest::keyClicks(text_, "text");
  bool menuShown = false;
  // A menu would run its own loop: note it and close it.
  QTimer probe;
  // A popup that runs its own event loop would block the test inside the click. Timers still fire
  // in that loop, so the probe can record the menu and close it.
  QObject::connect(&probe, &QTimer::timeout, [&] {
    if (QWidget* popup = QApplication::activePopupWidget()) {
      menuShown = true;
      popup->close();
    }
  });
  probe.start(20);
  QWidget* viewport = text_->viewport();
  QTest::mouseClick(viewport, Qt::RightButton, Qt::NoModifier, QPoint(20, 10));
  QTest::mouseDClick(viewport, Qt::RightButton, Qt::NoModifier, QPoint(20, 10));
  // Qt's own menu request that follows a right click on the desktop.
  QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(20, 10), viewport->mapToGlobal(QPoint(20, 10)));
  QApplication::sendEvent(viewport, &request);
  // About 100 ms of message handling, enough for posted messages to arrive and for the 20 ms probe
  // to fire several times.
  for (int i = 0; i < 10; ++i) {
    platform::ui::PumpMessages();
    QTest::qWait(10);
  }
  probe.stop();
  EXPECT_FALSE(menuShown);
  // At least one, because the two clicks and the explicit request may each lead to a message.
  EXPECT_GE(parent_.contextMenus, 1);
  EXPECT_EQ(PaneText(), u"text");
}

TEST_F(PaneTest, ResizingLaysOutTheFirstPaneAndLeavesTheControlAlone) {
  CWnd first;
  ASSERT_TRUE(
      first.Create(AfxRegisterWndClass(0), nullptr, WS_VISIBLE, CRect(0, 0, 5, 5), pane_.get(), olvesk::kPaneFirstId));
  CRect before;
  pane_->m_wndText.GetWindowRect(&before);
  // The new size is 390 - 10 by 290 - 10, so the child with id kPaneFirstId must grow from 5 x 5
  // to 380 x 280 at the client origin, while the text control keeps its old size.
  pane_->MoveWindow(CRect(10, 10, 390, 290));
  CRect after, firstRect;
  pane_->m_wndText.GetWindowRect(&after);
  first.GetWindowRect(&firstRect);
  pane_->ScreenToClient(&firstRect);
  EXPECT_EQ(after.Size(), before.Size());
  EXPECT_EQ(firstRect, CRect(0, 0, 380, 280));
}

TEST_F(PaneTest, CopyDataIsAcknowledgedAndChangesNothing) {
  QTest::keyClicks(text_, "mine");
  // A result message (kind 43) with a number and a text, and a packet of another kind.
  std::vector<char> result(kResultMsgPktSize, 0);
  const int32_t number = 7;
  std::memcpy(result.data() + 4, &number, 4);
  const char16_t picture[] = u"C:\\shots\\a.png";
  // sizeof includes the terminating zero, so the text in the packet is complete.
  std::memcpy(result.data() + 92, picture, sizeof picture);
  // The second packet has only 4 bytes of data, far fewer than the result packet. SendMessage
  // returns after the pane has handled the message, so the local buffers live long enough.
  COPYDATASTRUCT kinds[] = {{43, static_cast<DWORD>(result.size()), result.data()},
                            {1, 4, const_cast<int32_t*>(&number)}};
  for (COPYDATASTRUCT& cds : kinds)
    EXPECT_EQ(pane_->SendMessage(WM_COPYDATA, reinterpret_cast<WPARAM>(parent_.m_hWnd), reinterpret_cast<LPARAM>(&cds)),
              TRUE);
  EXPECT_EQ(PaneText(), u"mine");
}

}  // namespace
