// ShellExecute through its hook, ClipCursor on delivered mouse positions, and
// WM_SYSCOLORCHANGE on a palette change.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPalette>
#include <QTemporaryDir>
#include <QTest>

#include "platform/base/codepage.h"
#include "platform/ui/shell.h"
#include "ui_fixture.h"

namespace {

using DesktopTest = uitest::UiTest;
using platform::ui::ShellExecuteRequest;

uintptr_t Result(HINSTANCE h) { return reinterpret_cast<uintptr_t>(h); }

TEST_F(DesktopTest, ShellExecuteOpensUrlsAndExistingFilesThroughTheHook) {
  std::vector<ShellExecuteRequest> seen;
  bool answer = true;
  platform::ui::SetShellExecuteTestHook([&](const ShellExecuteRequest& r) {
    seen.push_back(r);
    return answer;
  });
  QTemporaryDir dir;
  {
    QFile f(dir.filePath(u"보고서.txt"_qs));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  std::u16string folder = platform::Utf8ToWide(dir.path().toStdString());
  for (char16_t& c : folder)
    if (c == u'/') c = u'\\';
  const std::string folderUrl = QUrl::fromLocalFile(dir.path()).toString(QUrl::FullyEncoded).toStdString();
  struct Case {
    LPCTSTR op;
    std::u16string file;
    LPCTSTR directory;
    uintptr_t result;  // 0: above 32
    std::string url;
  } cases[] = {
      {u"open", u"https://example.com/a b?q=1", nullptr, 0, "https://example.com/a%20b?q=1"},
      {nullptr, u"mailto:kim@example.com", nullptr, 0, "mailto:kim@example.com"},
      {u"OPEN", u"보고서.txt", folder.c_str(), 0, folderUrl + "/%EB%B3%B4%EA%B3%A0%EC%84%9C.txt"},
      {u"explore", folder, nullptr, 0, folderUrl},
      {u"open", folder + u"\\none.txt", nullptr, SE_ERR_FNF, ""},
      {u"open", u"", nullptr, SE_ERR_FNF, ""},
      {u"print", u"https://example.com", nullptr, SE_ERR_NOASSOC, ""},
      {u"explore", folder + u"\\보고서.txt", nullptr, SE_ERR_NOASSOC, ""},
  };
  for (const Case& c : cases) {
    seen.clear();
    const uintptr_t r = Result(ShellExecute(nullptr, c.op, c.file.c_str(), u"-x", c.directory, SW_SHOWNORMAL));
    if (c.result == 0) {
      EXPECT_GT(r, 32u) << platform::WideToUtf8(c.file);
      ASSERT_EQ(seen.size(), 1u);
      EXPECT_EQ(seen[0].url, c.url);
      EXPECT_EQ(seen[0].file, c.file);
      EXPECT_EQ(seen[0].parameters, u"-x");
      EXPECT_EQ(seen[0].show, SW_SHOWNORMAL);
    } else {
      EXPECT_EQ(r, c.result) << platform::WideToUtf8(c.file);
      EXPECT_TRUE(seen.empty());
    }
  }
  answer = false;  // the desktop could not open it
  EXPECT_EQ(Result(ShellExecute(nullptr, u"open", u"http://example.com", nullptr, nullptr, SW_SHOW)), 31u);
  EXPECT_EQ(Result(ShellExecute(nullptr, u"open", nullptr, nullptr, nullptr, SW_SHOW)), 2u);
  platform::ui::SetShellExecuteTestHook(nullptr);
}

std::vector<POINT>& Moves() {
  static std::vector<POINT> m;
  return m;
}
LRESULT MoveProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_MOUSEMOVE || m == WM_LBUTTONDOWN)
    Moves().push_back(POINT{static_cast<SHORT>(LOWORD(l)), static_cast<SHORT>(HIWORD(l))});
  return DefWindowProc(h, m, w, l);
}

TEST_F(DesktopTest, ClipCursorKeepsDeliveredPositionsInsideTheRectangle) {
  WNDCLASS wc{};
  wc.lpfnWndProc = &MoveProc;
  wc.lpszClassName = u"KvClipMoves";
  RegisterClass(&wc);
  HWND h = CreateWindowEx(0, u"KvClipMoves", u"m", WS_POPUP | WS_VISIBLE, 40, 30, 200, 100, nullptr, nullptr, nullptr,
                          nullptr);
  QWidget* wdg = platform::ui::WidgetOf(h);
  POINT origin{0, 0};
  ClientToScreen(h, &origin);
  // Screen rectangle covering client (20, 10) to (59, 39).
  const RECT clip{origin.x + 20, origin.y + 10, origin.x + 60, origin.y + 40};
  ASSERT_TRUE(ClipCursor(&clip));
  RECT back{};
  ASSERT_TRUE(GetClipCursor(&back));
  EXPECT_EQ(back.left, clip.left);
  EXPECT_EQ(back.bottom, clip.bottom);
  struct Case {
    QPoint at;
    POINT want;
  } cases[] = {{{5, 5}, {20, 10}}, {{150, 80}, {59, 39}}, {{30, 20}, {30, 20}}, {{100, 15}, {59, 15}}};
  for (const Case& c : cases) {
    Moves().clear();
    QTest::mouseMove(wdg, c.at);
    QApplication::processEvents();
    ASSERT_FALSE(Moves().empty());
    EXPECT_EQ(Moves().back().x, c.want.x) << c.at.x();
    EXPECT_EQ(Moves().back().y, c.want.y) << c.at.y();
  }
  Moves().clear();
  QTest::mousePress(wdg, Qt::LeftButton, {}, QPoint(1, 1));  // (0, 0) would be the centre
  ASSERT_FALSE(Moves().empty());
  EXPECT_EQ(Moves().back().x, 20);
  QTest::mouseRelease(wdg, Qt::LeftButton, {}, QPoint(1, 1));
  ASSERT_TRUE(ClipCursor(nullptr));  // lifted: positions as they are
  Moves().clear();
  QTest::mouseMove(wdg, QPoint(150, 80));
  QApplication::processEvents();
  ASSERT_FALSE(Moves().empty());
  EXPECT_EQ(Moves().back().x, 150);
  DestroyWindow(h);
}

TEST_F(DesktopTest, PaletteChangeSendsSysColorChangeToEveryWindow) {
  HWND a = TopLevel(u"a");
  HWND b = TopLevel(u"b");
  HWND child = CreateWindowEx(0, uitest::Recorder::ClassName(), u"c", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, a, nullptr,
                              nullptr, nullptr);
  uitest::Recorder::Log().clear();
  const QPalette before = QApplication::palette();
  QPalette changed = before;
  changed.setColor(QPalette::Button, QColor(1, 2, 3));
  QApplication::setPalette(changed);
  QApplication::processEvents();
  // Each top-level window once, then its child windows (the controls it holds).
  const auto got = uitest::Recorder::Of(WM_SYSCOLORCHANGE);
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].hwnd, a);
  EXPECT_EQ(got[1].hwnd, child);
  EXPECT_EQ(got[2].hwnd, b);
  QApplication::setPalette(before);
  QApplication::processEvents();
}

}  // namespace
