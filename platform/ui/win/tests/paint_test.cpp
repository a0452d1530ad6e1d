// Painting: WM_PAINT into a window grabbed to PNG and compared with the same
// drawing on a memory DC; GetDC drawing; a window shaped by a bitmap region.
#include <QBitmap>
#include <QImage>

#include "platform/ui/bitmap.h"
#include "platform/ui/gdi.h"
#include "platform/ui/gdi_qt.h"
#include "platform/ui/region.h"
#include "test_env.h"
#include "ui_fixture.h"

using namespace uitest;
using platform::ui::CreateBitmap32;
using platform::ui::CreateRgnFromBitmap;
using platform::ui::GetBitmapPixel;

namespace {

// What the window draws; the same on any DC.
void DrawScene(HDC dc) {
  // Right and bottom edges are exclusive, so this fills x 0..119 and y 0..79, the full client area
  // of the 120 x 80 windows and bitmaps that the tests draw into.
  RECT all{0, 0, 120, 80};
  HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
  FillRect(dc, &all, blue);
  DeleteObject(blue);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  HGDIOBJ old = SelectObject(dc, red);
  // The pen has the brush's red, so the outline can't be told from the inside: the rectangle is
  // one flat red block around (30, 25), and (100, 70) stays blue.
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  HGDIOBJ oldPen = SelectObject(dc, pen);
  Rectangle(dc, 10, 10, 50, 40);
  // The previous pen and brush go back in before the deletes, because a GDI object must not be
  // deleted while a DC still has it selected.
  SelectObject(dc, oldPen);
  SelectObject(dc, old);
  DeleteObject(pen);
  DeleteObject(red);
}

// Counts its paints, so a test can tell a real repaint from a grab that reuses what is already
// drawn.
class Scene : public CWnd {
 public:
  int paints = 0;
  void OnPaint() override {
    PAINTSTRUCT ps;
    // BeginPaint also validates the update region; without it the window would stay invalid and be
    // asked to paint again.
    HDC dc = BeginPaint(m_hWnd, &ps);
    DrawScene(dc);
    EndPaint(m_hWnd, &ps);
    ++paints;
  }
  // TRUE reports the background as erased, so the pixels come from DrawScene alone.
  BOOL OnEraseBkgnd(HDC) override { return TRUE; }
};

class PaintTest : public UiTest {};

TEST_F(PaintTest, GrabOfADrawnWindowMatchesTheDrawing) {
  Scene w;
  ASSERT_TRUE(w.CreateEx(0, nullptr, u"scene", WS_POPUP | WS_VISIBLE, 0, 0, 120, 80, nullptr, nullptr));
  const std::string png = korvath::testing::MakeTempDir("grab") + "/scene.png";
  ASSERT_TRUE(platform::ui::SaveWindowPng(w.m_hWnd, png));
  EXPECT_GE(w.paints, 1);
  QImage shot(QString::fromStdString(png));
  ASSERT_FALSE(shot.isNull());
  ASSERT_EQ(shot.size(), QSize(120, 80));

  // The same scene on a memory DC.
  HBITMAP ref = CreateBitmap32(120, 80, RGB(0, 0, 0), 255);
  HDC mem = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(mem, ref);
  DrawScene(mem);
  SelectObject(mem, old);
  DeleteDC(mem);
  // Both images are brought to RGB32, which ignores alpha, so the comparison is of colours only.
  const QImage expected = platform::ui::ImageOf(ref)->convertToFormat(QImage::Format_RGB32);
  DeleteObject(ref);
  EXPECT_EQ(shot.convertToFormat(QImage::Format_RGB32), expected);
  // Fixed points guard against both drawings being wrong in the same way, such as both blank.
  EXPECT_EQ(QColor(shot.pixel(30, 25)), QColor(255, 0, 0));
  EXPECT_EQ(QColor(shot.pixel(100, 70)), QColor(0, 0, 255));

  // Nothing invalid: a second grab does not repaint.
  const int before = w.paints;
  HBITMAP again = platform::ui::GrabWindow(w.m_hWnd);
  DeleteObject(again);
  EXPECT_EQ(w.paints, before);
  w.Invalidate();
  // UpdateWindow sends WM_PAINT directly, without the message queue, so the count is exactly one
  // higher on return.
  w.UpdateWindow();
  EXPECT_EQ(w.paints, before + 1);
}

TEST_F(PaintTest, GetDcDrawsUntilTheAreaIsInvalidated) {
  Scene w;
  ASSERT_TRUE(w.CreateEx(0, nullptr, u"scene", WS_POPUP | WS_VISIBLE, 0, 0, 120, 80, nullptr, nullptr));
  // The first paint must be over before the GetDC drawing, or a pending one would cover the green
  // spot during the grab.
  w.UpdateWindow();
  HDC dc = w.GetDC();
  ASSERT_TRUE(dc);
  RECT spot{100, 60, 110, 70};
  HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
  FillRect(dc, &spot, green);
  DeleteObject(green);
  w.ReleaseDC(dc);
  HBITMAP shot = platform::ui::GrabWindow(w.m_hWnd);
  COLORREF c = 0;
  GetBitmapPixel(shot, 105, 65, &c, nullptr);
  DeleteObject(shot);
  EXPECT_EQ(c, RGB(0, 255, 0));
  // The spot was never part of the scene, so the repaint puts blue back at (105, 65).
  w.Invalidate();
  shot = platform::ui::GrabWindow(w.m_hWnd);
  GetBitmapPixel(shot, 105, 65, &c, nullptr);
  DeleteObject(shot);
  EXPECT_EQ(c, RGB(0, 0, 255));
}

TEST_F(PaintTest, WindowShapedByABitmapRegion) {
  // A disc on a magenta key colour, as the login window's picture is.
  HBITMAP pic = CreateBitmap32(60, 60, RGB(255, 0, 255), 255);
  HDC mem = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(mem, pic);
  HBRUSH brush = CreateSolidBrush(RGB(10, 20, 30));
  HGDIOBJ oldBrush = SelectObject(mem, brush);
  // Without an outline the picture holds just the key colour and the brush colour.
  HGDIOBJ oldPen = SelectObject(mem, GetStockObject(NULL_PEN));
  Ellipse(mem, 0, 0, 60, 60);
  SelectObject(mem, oldPen);
  SelectObject(mem, oldBrush);
  SelectObject(mem, old);
  DeleteDC(mem);
  DeleteObject(brush);
  HRGN shape = CreateRgnFromBitmap(pic, RGB(255, 0, 255), TRUE);
  ASSERT_TRUE(shape);
  // CombineRgn writes into an existing region, so an empty one is made first.
  HRGN copy = CreateRectRgn(0, 0, 0, 0);
  CombineRgn(copy, shape, nullptr, RGN_COPY);

  HWND w = TopLevel(u"shaped", WS_POPUP | WS_VISIBLE, 60, 60);
  EXPECT_EQ(GetWindowRgn(w, copy), ERROR);  // no shape yet
  ASSERT_TRUE(SetWindowRgn(w, shape, TRUE));  // the window owns `shape` now
  const QRegion mask = platform::ui::WidgetOf(w)->mask();
  // The disc has its centre near (30, 30) and a radius of 30; (1, 1) and (58, 2) lie about 40
  // away, in the key-coloured corners.
  EXPECT_TRUE(mask.contains(QPoint(30, 30)));
  EXPECT_FALSE(mask.contains(QPoint(1, 1)));
  EXPECT_FALSE(mask.contains(QPoint(58, 2)));
  HRGN got = CreateRectRgn(0, 0, 0, 0);
  EXPECT_NE(GetWindowRgn(w, got), ERROR);
  // Built afresh from the picture, since `shape` now belongs to the window; `pic` has to live
  // until here.
  HRGN expected = CreateRgnFromBitmap(pic, RGB(255, 0, 255), TRUE);
  EXPECT_TRUE(EqualRgn(got, expected));
  SetWindowRgn(w, nullptr, TRUE);
  // An empty mask in Qt means an unshaped widget, not an invisible one.
  EXPECT_TRUE(platform::ui::WidgetOf(w)->mask().isEmpty());
  // `shape` is left out because the window took it over.
  for (HGDIOBJ o : {static_cast<HGDIOBJ>(got), static_cast<HGDIOBJ>(expected), static_cast<HGDIOBJ>(copy),
                    static_cast<HGDIOBJ>(pic)})
    DeleteObject(o);
}

TEST_F(PaintTest, DefaultEraseUsesTheClassBrush) {
  WNDCLASS wc{};
  // With the default procedure nothing else paints, so the colour can come only from the class
  // brush.
  wc.lpfnWndProc = &DefWindowProc;
  wc.lpszClassName = u"KvGreen";
  wc.hbrBackground = CreateSolidBrush(RGB(0, 128, 0));
  RegisterClass(&wc);
  HWND w = CreateWindowEx(0, u"KvGreen", u"", WS_POPUP | WS_VISIBLE, 0, 0, 20, 20, nullptr, nullptr, nullptr, nullptr);
  HBITMAP shot = platform::ui::GrabWindow(w);
  COLORREF c = 0;
  GetBitmapPixel(shot, 10, 10, &c, nullptr);
  DeleteObject(shot);
  EXPECT_EQ(c, RGB(0, 128, 0));
}

}  // namespace

namespace {

TEST_F(PaintTest, PrintWindowDrawsIntoAMemoryDc) {
  Scene w;
  ASSERT_TRUE(w.CreateEx(0, nullptr, u"scene", WS_POPUP | WS_VISIBLE, 0, 0, 120, 80, nullptr, nullptr));
  // Starts black, so the red and blue found below must have been drawn by PrintWindow.
  HBITMAP target = CreateBitmap32(120, 80, RGB(0, 0, 0), 255);
  HDC mem = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(mem, target);
  ASSERT_TRUE(PrintWindow(w.m_hWnd, mem, 0));
  SelectObject(mem, old);
  DeleteDC(mem);
  COLORREF c = 0;
  GetBitmapPixel(target, 30, 25, &c, nullptr);
  EXPECT_EQ(c, RGB(255, 0, 0));
  GetBitmapPixel(target, 100, 70, &c, nullptr);
  EXPECT_EQ(c, RGB(0, 0, 255));
  DeleteObject(target);
}

}  // namespace
