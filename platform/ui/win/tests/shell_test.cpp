// Desktop services: tray icon model, clipboard, monitors, cursors, dropped files.
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QPalette>
#include <QUrl>
#include <QWidget>

#include <cstring>
#include <vector>

#include "platform/sys/globalmem.h"
#include "platform/ui/dib.h"
#include "platform/ui/shell.h"
#include "ui_fixture.h"

using namespace uitest;

namespace {

class ShellTest : public UiTest {};

constexpr UINT WM_TRAY = WM_APP + 1;

TEST_F(ShellTest, TrayIconIsAModelOffscreenAndReportsActivation) {
  HWND owner = TopLevel();
  NOTIFYICONDATA nid{};
  nid.cbSize = sizeof nid;
  nid.hWnd = owner;
  nid.uID = 3182;
  nid.uFlags = NIF_MESSAGE | NIF_TIP;
  nid.uCallbackMessage = WM_TRAY;
  std::u16string tip = u"TARVEL VEXA APP";
  std::copy(tip.begin(), tip.end(), nid.szTip);
  ASSERT_TRUE(Shell_NotifyIcon(NIM_ADD, &nid));
  EXPECT_FALSE(Shell_NotifyIcon(NIM_ADD, &nid));  // once per (window, id)
  auto state = platform::ui::GetTrayIconState(owner, 3182);
  EXPECT_TRUE(state.exists);
  EXPECT_EQ(state.tip, u"TARVEL VEXA APP");
  nid.uFlags = NIF_INFO;
  std::u16string text = u"Welcome to TARVEL VEXA World";
  std::copy(text.begin(), text.end(), nid.szInfo);
  ASSERT_TRUE(Shell_NotifyIcon(NIM_MODIFY, &nid));
  EXPECT_EQ(platform::ui::GetTrayIconState(owner, 3182).balloonText, text);
  ASSERT_TRUE(platform::ui::ActivateTrayIcon(owner, 3182, WM_LBUTTONDBLCLK));
  platform::ui::PumpMessages();
  const auto got = Recorder::Of(WM_TRAY);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].wParam, 3182u);
  EXPECT_EQ(got[0].lParam, static_cast<LPARAM>(WM_LBUTTONDBLCLK));
  EXPECT_TRUE(Shell_NotifyIcon(NIM_DELETE, &nid));
  EXPECT_FALSE(platform::ui::GetTrayIconState(owner, 3182).exists);
}

TEST_F(ShellTest, ClipboardUnicodeTextAndHtmlFormat) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_FALSE(OpenClipboard(nullptr));  // already open
  EXPECT_TRUE(EmptyClipboard());
  EXPECT_TRUE(CloseClipboard());
  ASSERT_TRUE(platform::ui::SetClipboardText(u"주문 번호 42"));
  EXPECT_EQ(platform::ui::GetClipboardText(), u"주문 번호 42");
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
  const UINT html = RegisterClipboardFormat(u"HTML Format");
  EXPECT_EQ(RegisterClipboardFormat(u"HTML Format"), html);
  ASSERT_TRUE(platform::ui::SetClipboardHtml("<b>표</b>", u"표"));
  EXPECT_TRUE(IsClipboardFormatAvailable(html));
  const std::string record = platform::ui::GetClipboardHtml();
  // The offsets in the description point at the parts they name.
  auto field = [&](const std::string& name) {
    const size_t at = record.find(name + ":");
    return std::stoi(record.substr(at + name.size() + 1, 8));
  };
  EXPECT_EQ(record, "Version:0.9\r\nStartHTML:00000097\r\nEndHTML:00000181\r\n"
                    "StartFragment:00000131\r\nEndFragment:00000145\r\n<html><body>\r\n<!--StartFragment-->\r\n"
                    "<b>표</b>\r\n<!--EndFragment-->\r\n</body>\r\n</html>");
  EXPECT_EQ(record.substr(field("StartFragment"), field("EndFragment") - field("StartFragment")),
            "\r\n<b>표</b>\r\n");
  EXPECT_EQ(record.substr(field("StartHTML"), 6), "<html>");
  EXPECT_EQ(static_cast<size_t>(field("EndHTML")), record.size());
  EXPECT_EQ(platform::ui::GetClipboardText(), u"표");
}

// Clipboard blocks: they belong to the clipboard once set, formats put in one
// opening stay side by side, and what is read is a block of the clipboard's.
TEST_F(ShellTest, ClipboardBlocksSetAndRead) {
  const UINT html = RegisterClipboardFormat(u"HTML Format");
  const auto block = [](const void* bytes, size_t size) {
    HGLOBAL g = GlobalAlloc(GHND, size);
    std::memcpy(GlobalLock(g), bytes, size);
    GlobalUnlock(g);
    return g;
  };
  const char16_t text[] = u"주문 42";
  HGLOBAL t = block(text, sizeof text);
  EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, t), nullptr);  // not open
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_TRUE(EmptyClipboard());
  EXPECT_EQ(SetClipboardData(CF_BITMAP, t), nullptr);  // not a block format: stays the caller's
  EXPECT_GT(GlobalSize(t), 0u);
  EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, t), t);
  EXPECT_EQ(GlobalSize(t), 0u);  // freed: the clipboard holds its own copy
  const std::string record = platform::ui::MakeCfHtml("<i>x</i>");
  HGLOBAL h = block(record.c_str(), record.size() + 1);
  EXPECT_EQ(SetClipboardData(html, h), h);
  EXPECT_TRUE(CloseClipboard());
  EXPECT_EQ(platform::ui::GetClipboardText(), u"주문 42");
  EXPECT_EQ(platform::ui::GetClipboardHtml(), record);  // the bytes as they were put
  EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), nullptr);  // closed

  ASSERT_TRUE(OpenClipboard(nullptr));
  HGLOBAL got = static_cast<HGLOBAL>(GetClipboardData(CF_UNICODETEXT));
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(GlobalSize(got), sizeof text);
  EXPECT_EQ(std::u16string(static_cast<const char16_t*>(GlobalLock(got))), u"주문 42");
  GlobalUnlock(got);
  HGLOBAL gotHtml = static_cast<HGLOBAL>(GetClipboardData(html));
  ASSERT_NE(gotHtml, nullptr);
  EXPECT_EQ(std::string(static_cast<const char*>(GlobalLock(gotHtml))), record);
  GlobalUnlock(gotHtml);
  EXPECT_TRUE(EmptyClipboard());
  EXPECT_EQ(GlobalSize(got), 0u);  // the clipboard's blocks go with its data
  EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), nullptr);  // no text
  EXPECT_EQ(GetClipboardData(html), nullptr);
  EXPECT_TRUE(CloseClipboard());
}

// A packed 2 x 2 DIB of `bits` bits per pixel, rows as given from the top.
std::vector<uint8_t> PackedDib(int bits, bool topDown, const uint8_t (&px)[2][2][4]) {
  BITMAPINFOHEADER h{};
  h.biSize = sizeof h;
  h.biWidth = 2;
  h.biHeight = topDown ? -2 : 2;
  h.biPlanes = 1;
  h.biBitCount = static_cast<WORD>(bits);
  const size_t stride = 8;  // two pixels: 8 bytes at 32 bits, 6 padded to 8 at 24
  std::vector<uint8_t> out(sizeof h + stride * 2, 0);
  std::memcpy(out.data(), &h, sizeof h);
  for (int y = 0; y < 2; ++y) {
    uint8_t* row = out.data() + sizeof h + stride * (topDown ? y : 1 - y);
    for (int x = 0; x < 2; ++x)
      std::memcpy(row + x * (bits / 8), px[y][x], bits / 8);  // B, G, R(, A)
  }
  return out;
}

HGLOBAL BlockOfBytes(const std::vector<uint8_t>& bytes) {
  HGLOBAL g = GlobalAlloc(GHND, bytes.size());
  std::memcpy(GlobalLock(g), bytes.data(), bytes.size());
  GlobalUnlock(g);
  return g;
}

// A DIB put on the clipboard comes back byte for byte and is an image for
// other programs (its rows in the right order, 24-bit and zero alpha opaque);
// an image another program put reads as a 32-bit bottom-up DIB; a malformed
// DIB stays the caller's.
TEST_F(ShellTest, ClipboardDibBlocks) {
  const uint8_t px[2][2][4] = {{{0, 0, 255, 255}, {0, 255, 0, 128}}, {{255, 0, 0, 0}, {10, 20, 30, 255}}};
  struct Case {
    int bits;
    bool topDown;
    QRgb topLeft, topRight, bottomLeft;
  } cases[] = {
      {32, false, qRgba(255, 0, 0, 255), qRgba(0, 255, 0, 128), qRgba(0, 0, 255, 0)},
      {32, true, qRgba(255, 0, 0, 255), qRgba(0, 255, 0, 128), qRgba(0, 0, 255, 0)},
      {24, false, qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bits * 10 + c.topDown);
    const std::vector<uint8_t> dib = PackedDib(c.bits, c.topDown, px);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_TRUE(EmptyClipboard());
    HGLOBAL g = BlockOfBytes(dib);
    EXPECT_EQ(SetClipboardData(CF_DIB, g), g);
    EXPECT_TRUE(CloseClipboard());
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_DIB));
    const QImage seen = qvariant_cast<QImage>(QGuiApplication::clipboard()->mimeData()->imageData());
    ASSERT_EQ(seen.size(), QSize(2, 2));
    EXPECT_EQ(seen.pixel(0, 0), c.topLeft);
    EXPECT_EQ(seen.pixel(1, 0), c.topRight);
    EXPECT_EQ(seen.pixel(0, 1), c.bottomLeft);
    ASSERT_TRUE(OpenClipboard(nullptr));
    HGLOBAL got = static_cast<HGLOBAL>(GetClipboardData(CF_DIB));
    ASSERT_NE(got, nullptr);
    ASSERT_EQ(GlobalSize(got), dib.size());
    EXPECT_EQ(std::memcmp(GlobalLock(got), dib.data(), dib.size()), 0);
    GlobalUnlock(got);
    EXPECT_TRUE(CloseClipboard());
  }
  // All-zero alpha bytes: an opaque picture.
  const uint8_t clear[2][2][4] = {{{1, 2, 3, 0}, {4, 5, 6, 0}}, {{7, 8, 9, 0}, {10, 11, 12, 0}}};
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_TRUE(EmptyClipboard());
  EXPECT_NE(SetClipboardData(CF_DIB, BlockOfBytes(PackedDib(32, false, clear))), nullptr);
  EXPECT_TRUE(CloseClipboard());
  EXPECT_EQ(qvariant_cast<QImage>(QGuiApplication::clipboard()->mimeData()->imageData()).pixel(0, 0),
            qRgba(3, 2, 1, 255));

  // An image put by another program.
  QImage other(3, 2, QImage::Format_ARGB32);
  other.fill(qRgba(10, 20, 30, 40));
  other.setPixel(0, 0, qRgba(200, 100, 50, 255));
  QGuiApplication::clipboard()->setImage(other);
  ASSERT_TRUE(OpenClipboard(nullptr));
  HGLOBAL got = static_cast<HGLOBAL>(GetClipboardData(CF_DIB));
  ASSERT_NE(got, nullptr);
  ASSERT_EQ(GlobalSize(got), sizeof(BITMAPINFOHEADER) + 3 * 2 * 4);
  const auto* bytes = static_cast<const uint8_t*>(GlobalLock(got));
  BITMAPINFOHEADER h;
  std::memcpy(&h, bytes, sizeof h);
  EXPECT_EQ(h.biWidth, 3);
  EXPECT_EQ(h.biHeight, 2);  // bottom-up
  EXPECT_EQ(h.biBitCount, 32);
  const uint8_t* topRow = bytes + sizeof h + 3 * 4;  // the second row stored is the top one
  EXPECT_EQ(std::vector<uint8_t>(topRow, topRow + 4), (std::vector<uint8_t>{50, 100, 200, 255}));
  EXPECT_EQ(std::vector<uint8_t>(bytes + sizeof h, bytes + sizeof h + 4), (std::vector<uint8_t>{30, 20, 10, 40}));
  GlobalUnlock(got);

  // Malformed: cut short, and of a depth the clipboard does not take.
  std::vector<uint8_t> cut = PackedDib(32, false, px);
  cut.resize(cut.size() - 1);
  HGLOBAL bad = BlockOfBytes(cut);
  EXPECT_EQ(SetClipboardData(CF_DIB, bad), nullptr);
  EXPECT_EQ(GlobalSize(bad), cut.size());  // still the caller's
  std::vector<uint8_t> eight = PackedDib(32, false, px);
  eight[14] = 8;  // biBitCount
  HGLOBAL bad8 = BlockOfBytes(eight);
  EXPECT_EQ(SetClipboardData(CF_DIB, bad8), nullptr);
  GlobalFree(bad);
  GlobalFree(bad8);
  EXPECT_TRUE(CloseClipboard());
}

// A registered format travels as its bytes under its own mime type, beside
// the other formats of the same opening; unregistered numbers are refused.
TEST_F(ShellTest, ClipboardRegisteredFormats) {
  const UINT mine = RegisterClipboardFormat(u"CF_CXIMAGE");
  ASSERT_GE(mine, 0xC000u);
  const std::vector<uint8_t> payload = {0, 1, 2, 0, 255, 7};
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_TRUE(EmptyClipboard());
  EXPECT_FALSE(IsClipboardFormatAvailable(mine));
  HGLOBAL g = BlockOfBytes(payload);
  EXPECT_EQ(SetClipboardData(mine, g), g);
  const char16_t text[] = u"x";
  HGLOBAL t = GlobalAlloc(GHND, sizeof text);
  std::memcpy(GlobalLock(t), text, sizeof text);
  GlobalUnlock(t);
  EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, t), t);
  HGLOBAL stray = BlockOfBytes(payload);
  EXPECT_EQ(SetClipboardData(0xFFF0, stray), nullptr);  // never registered
  GlobalFree(stray);
  EXPECT_TRUE(CloseClipboard());
  const QMimeData* m = QGuiApplication::clipboard()->mimeData();
  ASSERT_TRUE(m->hasFormat(QStringLiteral("application/x-korvath-cf-cximage")));
  EXPECT_EQ(m->data(QStringLiteral("application/x-korvath-cf-cximage")).size(), 6);
  EXPECT_TRUE(IsClipboardFormatAvailable(mine));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
  ASSERT_TRUE(OpenClipboard(nullptr));
  HGLOBAL got = static_cast<HGLOBAL>(GetClipboardData(mine));
  ASSERT_NE(got, nullptr);
  ASSERT_EQ(GlobalSize(got), payload.size());
  EXPECT_EQ(std::memcmp(GlobalLock(got), payload.data(), payload.size()), 0);
  GlobalUnlock(got);
  EXPECT_EQ(GetClipboardData(CF_DIB), nullptr);
  EXPECT_TRUE(CloseClipboard());
}

TEST_F(ShellTest, MonitorsAndScreenRectangles) {
  HWND w = TopLevel(u"m", WS_POPUP | WS_VISIBLE, 100, 100);
  HMONITOR m = MonitorFromWindow(w, MONITOR_DEFAULTTONEAREST);
  ASSERT_TRUE(m);
  MONITORINFO mi{};
  mi.cbSize = sizeof mi;
  ASSERT_TRUE(GetMonitorInfo(m, &mi));
  EXPECT_EQ(mi.rcMonitor.right - mi.rcMonitor.left, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(mi.rcMonitor.bottom - mi.rcMonitor.top, GetSystemMetrics(SM_CYSCREEN));
  EXPECT_TRUE(mi.dwFlags & MONITORINFOF_PRIMARY);
  EXPECT_GE(GetSystemMetrics(SM_CMONITORS), 1);
  EXPECT_EQ(MonitorFromPoint(POINT{-100000, -100000}, MONITOR_DEFAULTTONULL), nullptr);
  EXPECT_EQ(MonitorFromPoint(POINT{-100000, -100000}, MONITOR_DEFAULTTOPRIMARY), m);
  RECT work{};
  ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
  EXPECT_EQ(work.right - work.left, mi.rcWork.right - mi.rcWork.left);
  int count = 0;
  EnumDisplayMonitors(
      nullptr, nullptr, [](HMONITOR, HDC, LPRECT, LPARAM l) { return ++*reinterpret_cast<int*>(l), TRUE; },
      reinterpret_cast<LPARAM>(&count));
  EXPECT_EQ(count, GetSystemMetrics(SM_CMONITORS));
}

// The frame metrics that callers add to a content size to get a framed
// window's size: never 0, the same across and down.
TEST_F(ShellTest, FrameMetricsArePositiveAndSquare) {
  const struct {
    int x, y;
  } pairs[] = {{SM_CXSIZEFRAME, SM_CYSIZEFRAME}, {SM_CXFRAME, SM_CYFRAME}, {SM_CXEDGE, SM_CYEDGE},
               {SM_CXBORDER, SM_CYBORDER}};
  for (const auto& p : pairs) {
    SCOPED_TRACE(p.x);
    EXPECT_GT(GetSystemMetrics(p.x), 0);
    EXPECT_EQ(GetSystemMetrics(p.x), GetSystemMetrics(p.y));
  }
  // A sizing frame is at least as wide as a control's edge, an edge at least a plain border.
  EXPECT_GE(GetSystemMetrics(SM_CXSIZEFRAME), GetSystemMetrics(SM_CXEDGE));
  EXPECT_GE(GetSystemMetrics(SM_CXEDGE), GetSystemMetrics(SM_CXBORDER));
}

class HandCursor : public CWnd {
 public:
  int asked = 0;
  BOOL OnSetCursor(CWnd*, UINT hitTest, UINT message) override {
    ++asked;
    EXPECT_EQ(hitTest, static_cast<UINT>(HTCLIENT));
    EXPECT_EQ(message, static_cast<UINT>(WM_MOUSEMOVE));
    SetCursor(LoadCursor(nullptr, IDC_HAND));
    return TRUE;
  }
  std::vector<std::u16string> dropped;
  void OnDropFiles(HDROP drop) override {
    const UINT n = DragQueryFile(drop, 0xFFFFFFFFu, nullptr, 0);
    for (UINT i = 0; i < n; ++i) {
      TCHAR path[MAX_PATH];
      DragQueryFile(drop, i, path, MAX_PATH);
      dropped.push_back(path);
    }
    DragFinish(drop);
  }
};

TEST_F(ShellTest, SetCursorOnMouseMoveAndDroppedFiles) {
  HandCursor w;
  ASSERT_TRUE(w.CreateEx(WS_EX_ACCEPTFILES, nullptr, u"c", WS_POPUP | WS_VISIBLE, 0, 0, 80, 80, nullptr, nullptr));
  QWidget* widget = platform::ui::WidgetOf(w.m_hWnd);
  QTest::mouseMove(widget, QPoint(10, 10));
  QMouseEvent move(QEvent::MouseMove, QPointF(12, 12), widget->mapToGlobal(QPointF(12, 12)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &move);
  EXPECT_GE(w.asked, 1);
  EXPECT_EQ(widget->cursor().shape(), Qt::PointingHandCursor);

  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile(u"/tmp/a.xlsx"_qs), QUrl::fromLocalFile(u"/tmp/한글.csv"_qs)});
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &drop);
  EXPECT_EQ(w.dropped, (std::vector<std::u16string>{u"/tmp/a.xlsx", u"/tmp/한글.csv"}));
}

}  // namespace

namespace {

TEST_F(ShellTest, TrackMouseEventReportsLeaveAndHoverOnce) {
  HWND w = TopLevel(u"track", WS_POPUP | WS_VISIBLE, 50, 50);
  QWidget* widget = platform::ui::WidgetOf(w);
  TRACKMOUSEEVENT t{sizeof(TRACKMOUSEEVENT), TME_LEAVE, w, 0};
  // Not under the mouse: reported at once.
  widget->setAttribute(Qt::WA_UnderMouse, false);
  ASSERT_TRUE(TrackMouseEvent(&t));
  platform::ui::PumpMessages();
  EXPECT_EQ(Recorder::Of(WM_MOUSELEAVE).size(), 1u);
  // Under the mouse: when it leaves, and only once.
  widget->setAttribute(Qt::WA_UnderMouse, true);
  ASSERT_TRUE(TrackMouseEvent(&t));
  t.dwFlags = TME_HOVER;
  t.dwHoverTime = 20;
  ASSERT_TRUE(TrackMouseEvent(&t));
  ASSERT_TRUE(WaitFor([] { return !Recorder::Of(WM_MOUSEHOVER).empty(); }));
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(widget, &leave);
  QApplication::sendEvent(widget, &leave);
  EXPECT_EQ(Recorder::Of(WM_MOUSELEAVE).size(), 2u);
  QTest::qWait(40);
  EXPECT_EQ(Recorder::Of(WM_MOUSEHOVER).size(), 1u);
}

}  // namespace

namespace {

TEST_F(ShellTest, GrabScreenRectGivesTopDownBgrRowsOrFalse) {
  std::vector<uint8_t> bgr;
  int stride = 0;
  EXPECT_FALSE(platform::ui::GrabScreenRect(RECT{0, 0, 0, 10}, &bgr, &stride));
  EXPECT_FALSE(platform::ui::GrabScreenRect(RECT{10, 10, 5, 20}, &bgr, &stride));
  EXPECT_FALSE(platform::ui::GrabScreenRect(RECT{0, 0, 10, 10}, nullptr, &stride));
  EXPECT_FALSE(platform::ui::GrabScreenRect(RECT{0, 0, 10, 10}, &bgr, nullptr));
  const int right = GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN);
  EXPECT_FALSE(platform::ui::GrabScreenRect(RECT{right + 5, 0, right + 25, 10}, &bgr, &stride))
      << "on no screen";

  // A window of one colour at a known place: the grab holds its pixels in
  // blue, green, red order (the offscreen screen composes its windows).
  QWidget w(nullptr, Qt::Window | Qt::FramelessWindowHint);
  w.setAutoFillBackground(true);
  QPalette pal = w.palette();
  pal.setColor(QPalette::Window, QColor(10, 120, 230));
  w.setPalette(pal);
  w.setGeometry(40, 30, 50, 20);
  w.show();
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  ASSERT_TRUE(platform::ui::GrabScreenRect(RECT{35, 30, 95, 50}, &bgr, &stride));
  ASSERT_GE(stride, 60 * 3);
  ASSERT_EQ(bgr.size(), static_cast<size_t>(stride) * 20);
  const uint8_t* inside = &bgr[static_cast<size_t>(stride) * 10 + 20 * 3];
  EXPECT_EQ(inside[0], 230);
  EXPECT_EQ(inside[1], 120);
  EXPECT_EQ(inside[2], 10);
  const uint8_t* outside = &bgr[static_cast<size_t>(stride) * 10 + 2 * 3];
  EXPECT_FALSE(outside[0] == 230 && outside[1] == 120 && outside[2] == 10);
  // A rectangle reaching past the screen's right edge: the part beyond is black.
  ASSERT_TRUE(platform::ui::GrabScreenRect(RECT{right - 4, 0, right + 4, 2}, &bgr, &stride));
  for (int x = 4; x < 8; ++x) EXPECT_EQ(bgr[x * 3] + bgr[x * 3 + 1] + bgr[x * 3 + 2], 0) << x;
}

}  // namespace
