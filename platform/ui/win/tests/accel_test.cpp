// Accelerator tables: registered by number, loaded, matched against the key
// messages of a window with the modifiers held at the time.
#include "platform/ui/accel.h"

#include <QTest>

#include "ui_fixture.h"

namespace {

using uitest::Recorder;

// Matches every key-down of the window against `table` in its procedure
// (the place a PreTranslateMessage would take).
HACCEL g_table = nullptr;
LRESULT TranslatingProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if ((m == WM_KEYDOWN || m == WM_SYSKEYDOWN || m == WM_CHAR) && g_table) {
    MSG msg{h, m, w, l, 0, {}};
    if (TranslateAccelerator(h, g_table, &msg)) return 0;
  }
  return Recorder::Proc(h, m, w, l);
}

LPCTSTR TranslatingClass() {
  static bool registered = [] {
    WNDCLASS wc{};
    wc.lpfnWndProc = &TranslatingProc;
    wc.lpszClassName = u"KvAccelTarget";
    return RegisterClass(&wc) != 0;
  }();
  (void)registered;
  return u"KvAccelTarget";
}

class AccelTest : public uitest::UiTest {
 protected:
  void TearDown() override {
    g_table = nullptr;
    platform::ui::UnregisterAcceleratorTable(7001);
    uitest::UiTest::TearDown();
  }
  // The commands (and their high words) the window received.
  static std::vector<std::pair<UINT, UINT>> Commands() {
    std::vector<std::pair<UINT, UINT>> out;
    for (const auto& r : Recorder::Of(WM_COMMAND)) out.push_back({LOWORD(r.wParam), HIWORD(r.wParam)});
    return out;
  }
};

const ACCEL kTable[] = {
    {FVIRTKEY | FCONTROL, 'S', 57603},
    {FVIRTKEY | FCONTROL, 'R', 481},
    {FVIRTKEY | FCONTROL | FSHIFT, 'R', 482},
    {FVIRTKEY, VK_F5, 483},
    {0, '?', 484},
};

TEST_F(AccelTest, RegisteredTablesLoadByNumberAndCopyTheirEntries) {
  EXPECT_EQ(LoadAccelerators(nullptr, 7001), nullptr);
  platform::ui::RegisterAcceleratorTable(7001, kTable, 5);
  HACCEL table = LoadAccelerators(nullptr, 7001);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(LoadAccelerators(nullptr, 7001), table);  // one handle per table
  ACCEL copy[5] = {};
  EXPECT_EQ(CopyAcceleratorTable(table, nullptr, 0), 5);
  EXPECT_EQ(CopyAcceleratorTable(table, copy, 5), 5);
  EXPECT_EQ(copy[1].cmd, 481);
  EXPECT_EQ(copy[3].key, VK_F5);
  // Registered tables belong to the process; removed, they load no more.
  EXPECT_FALSE(DestroyAcceleratorTable(table));
  platform::ui::UnregisterAcceleratorTable(7001);
  EXPECT_EQ(LoadAccelerators(nullptr, 7001), nullptr);
  EXPECT_EQ(CopyAcceleratorTable(table, nullptr, 0), 0);
  // A table made by code is destroyed once.
  HACCEL own = CreateAcceleratorTable(kTable, 2);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(CopyAcceleratorTable(own, nullptr, 0), 2);
  EXPECT_TRUE(DestroyAcceleratorTable(own));
  EXPECT_FALSE(DestroyAcceleratorTable(own));
  EXPECT_EQ(CreateAcceleratorTable(nullptr, 3), nullptr);
  EXPECT_EQ(CreateAcceleratorTable(kTable, 0), nullptr);
}

TEST_F(AccelTest, KeysWithTheirExactModifiersSendTheCommand) {
  platform::ui::RegisterAcceleratorTable(7001, kTable, 5);
  g_table = LoadAccelerators(nullptr, 7001);
  HWND w = CreateWindowEx(0, TranslatingClass(), u"keys", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 100, nullptr,
                          nullptr, nullptr, nullptr);
  ASSERT_NE(w, nullptr);
  QWidget* widget = platform::ui::WidgetOf(w);
  ASSERT_NE(widget, nullptr);
  Recorder::Log().clear();
  QTest::keyClick(widget, Qt::Key_R, Qt::ControlModifier);
  QTest::keyClick(widget, Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
  QTest::keyClick(widget, Qt::Key_R);                                         // no modifier: no entry
  QTest::keyClick(widget, Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);  // Alt too: no entry
  QTest::keyClick(widget, Qt::Key_F5);
  QTest::keyClick(widget, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(Commands(), (std::vector<std::pair<UINT, UINT>>{{481, 1}, {482, 1}, {483, 1}, {57603, 1}}));
  // A key that matched is consumed: the window never saw its key-down.
  int rDowns = 0;
  for (const auto& r : Recorder::Of(WM_KEYDOWN)) rDowns += r.wParam == 'R';
  EXPECT_EQ(rDowns, 1);
  DestroyWindow(w);
}

TEST_F(AccelTest, NothingIsSentWithoutAWindowTableOrKeyMessage) {
  HACCEL own = CreateAcceleratorTable(kTable, 5);
  HWND w = TopLevel();
  MSG msg{w, WM_KEYDOWN, VK_F5, 0, 0, {}};
  EXPECT_EQ(TranslateAccelerator(nullptr, own, &msg), 0);
  EXPECT_EQ(TranslateAccelerator(w, nullptr, &msg), 0);
  EXPECT_EQ(TranslateAccelerator(w, own, nullptr), 0);
  MSG up{w, WM_KEYUP, VK_F5, 0, 0, {}};
  EXPECT_EQ(TranslateAccelerator(w, own, &up), 0);
  Recorder::Log().clear();
  // A character entry matches its character message whatever is held.
  MSG character{w, WM_CHAR, '?', 0, 0, {}};
  EXPECT_EQ(TranslateAccelerator(w, own, &character), 1);
  MSG other{w, WM_CHAR, '!', 0, 0, {}};
  EXPECT_EQ(TranslateAccelerator(w, own, &other), 0);
  EXPECT_EQ(Commands(), (std::vector<std::pair<UINT, UINT>>{{484, 1}}));
  DestroyAcceleratorTable(own);
  // A destroyed table matches nothing.
  EXPECT_EQ(TranslateAccelerator(w, own, &character), 0);
}

}  // namespace
