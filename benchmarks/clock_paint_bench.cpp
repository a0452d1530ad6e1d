// One full repaint of the framework's controls at a typical size, side by side
// with a plain QPainter drawing of the same pixels in the same run.
//
// Analog clock: 200 x 200, an opaque background, 60 images per hand (hour,
// minute, second), each with a shadow list, all 200 x 200 with alpha, plus a
// 16 x 16 pin and pin shadow. A repaint draws background, pin shadow, three
// shadows, three hands and the pin into a picture of the window size and copies
// it to the window.
//   BM_ClockDraw           the control's drawing (DrawClock) into a memory DC and the copy to a target DC
//   BM_PlainClockImage     the same with QPainter into QImages
//   BM_ClockWindowRepaint  a paint event of the clock window rendered into an image (WM_PAINT
//                          through the window layer)
//   BM_PlainClockWidget    the same for a QWidget whose paintEvent does the QPainter drawing
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <cmath>
#include <memory>
#include <vector>

#include "analog_clock.h"
#include "platform/kits/ximage.h"
#include "platform/ui/app.h"
#include "platform/ui/gdi.h"
#include "platform/ui/gdi_qt.h"
#include "platform/ui/win_qt.h"
#include "platform/ui/window.h"

namespace {

constexpr int kSide = 200;
constexpr int kImages = 60;

QImage HandImage(int index, int length, int width, QColor color) {
  QImage img(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.translate(kSide / 2.0, kSide / 2.0);
  p.rotate(index * 6.0);
  p.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(0, 10), QPointF(0, -length));
  return img;
}

QImage Background() {
  QImage img(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
  img.fill(QColor(240, 240, 230));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 2));
  p.drawEllipse(QRectF(4, 4, kSide - 8, kSide - 8));
  for (int i = 0; i < 60; ++i) {
    p.save();
    p.translate(kSide / 2.0, kSide / 2.0);
    p.rotate(i * 6.0);
    p.drawLine(QPointF(0, -(kSide / 2.0 - 8)), QPointF(0, -(kSide / 2.0 - (i % 5 ? 12 : 18))));
    p.restore();
  }
  return img;
}

QImage Dot(QColor c) {
  QImage img(16, 16, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(c);
  p.setPen(Qt::NoPen);
  p.drawEllipse(QRectF(1, 1, 14, 14));
  return img;
}

CxImage* ToCx(const QImage& img) {
  HBITMAP b = platform::ui::BitmapFromImage(img);
  auto* cx = new CxImage;
  cx->CreateFromHBITMAP(b);
  DeleteObject(b);
  return cx;
}

// Every picture of the clock, as QImages and in a clock.
struct Scene {
  QImage background = Background();
  std::vector<QImage> hands[3], shadows[3];
  QImage pin = Dot(QColor(200, 30, 30)), pinShadow = Dot(QColor(0, 0, 0, 90));
  HBITMAP bk = nullptr;

  Scene() {
    const int lengths[3] = {50, 75, 85}, widths[3] = {6, 4, 2};
    for (int h = 0; h < 3; ++h)
      for (int i = 0; i < kImages; ++i) {
        hands[h].push_back(HandImage(i, lengths[h], widths[h], QColor(20, 20, 20)));
        shadows[h].push_back(HandImage(i, lengths[h], widths[h], QColor(0, 0, 0, 70)));
      }
    bk = platform::ui::BitmapFromImage(background);
  }
  ~Scene() { DeleteObject(bk); }

  void Fill(CAnalogClock& c) const {
    for (int i = 0; i < kImages; ++i) {
      c.AddHourImage(ToCx(hands[0][i]), 0, 0, kSide, kSide);
      c.AddMinuteImage(ToCx(hands[1][i]), 0, 0, kSide, kSide);
      c.AddSecondsImage(ToCx(hands[2][i]), 0, 0, kSide, kSide);
      c.AddHourShadowImage(ToCx(shadows[0][i]), 3, 3, kSide, kSide);
      c.AddMinuteShadowImage(ToCx(shadows[1][i]), 3, 3, kSide, kSide);
      c.AddSecondsShadowImage(ToCx(shadows[2][i]), 3, 3, kSide, kSide);
    }
    c.SetPinShadowImage(ToCx(pinShadow), 94, 94, 16, 16);
    c.SetPinImage(ToCx(pin), 92, 92, 16, 16);
    c.SetBkImage(bk, kSide, kSide, 0);
    c.ShowCurTime(FALSE);
  }

  // The same pixels with QPainter: indexes as the clock picks them.
  void Paint(QPainter& p, int hour, int minute, int second) const {
    p.drawImage(0, 0, background);
    p.drawImage(94, 94, pinShadow);
    p.drawImage(3, 3, shadows[0][hour]);
    p.drawImage(3, 3, shadows[1][minute]);
    p.drawImage(3, 3, shadows[2][second]);
    p.drawImage(0, 0, hands[0][hour]);
    p.drawImage(0, 0, hands[1][minute]);
    p.drawImage(0, 0, hands[2][second]);
    p.drawImage(92, 92, pin);
  }
};

Scene& TheScene() {
  static Scene* s = [] {
    platform::ui::EnsureApplication();
    return new Scene;
  }();
  return *s;
}

void BM_ClockDraw(benchmark::State& state) {
  Scene& scene = TheScene();
  CAnalogClock clock;
  scene.Fill(clock);
  HBITMAP target = platform::ui::CreateBitmap32(kSide, kSide, 0, 255);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, target);
  for (auto _ : state) {
    // As the paint handler does: a picture of the window size, drawn, copied.
    HDC mem = CreateCompatibleDC(dc);
    HBITMAP bmp = CreateCompatibleBitmap(dc, kSide, kSide);
    HGDIOBJ o = SelectObject(mem, bmp);
    benchmark::DoNotOptimize(clock.DrawClock(mem));
    BitBlt(dc, 0, 0, kSide, kSide, mem, 0, 0, SRCCOPY);
    SelectObject(mem, o);
    DeleteObject(bmp);
    DeleteDC(mem);
  }
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(target);
}
BENCHMARK(BM_ClockDraw)->Unit(benchmark::kMicrosecond);

void BM_PlainClockImage(benchmark::State& state) {
  Scene& scene = TheScene();
  const int h = 17, m = 25, s = 40;  // any moment draws the same amount
  QImage target(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QImage picture(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
    {
      QPainter p(&picture);
      scene.Paint(p, h, m, s);
    }
    QPainter t(&target);
    t.setCompositionMode(QPainter::CompositionMode_Source);
    t.drawImage(0, 0, picture);
    benchmark::DoNotOptimize(target.constBits());
  }
}
BENCHMARK(BM_PlainClockImage)->Unit(benchmark::kMicrosecond);

HWND Host() {
  static HWND host = [] {
    platform::ui::EnsureApplication();
    return CreateWindowEx(0, u"STATIC", u"", WS_POPUP | WS_VISIBLE, 0, 0, kSide + 20, kSide + 20, nullptr, nullptr,
                          nullptr, nullptr);
  }();
  return host;
}

void BM_ClockWindowRepaint(benchmark::State& state) {
  Scene& scene = TheScene();
  CWnd* parent = CWnd::FromHandle(Host());
  CAnalogClock clock;
  if (!clock.Create(0, 0, kSide, kSide, parent, 1, 0x20)) {
    state.SkipWithError("no clock window");
    return;
  }
  scene.Fill(clock);
  QWidget* widget = platform::ui::WidgetOf(clock.m_hWnd);
  QImage target(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    widget->render(&target);  // a paint event of the window, as the screen would get it
    benchmark::DoNotOptimize(target.constBits());
  }
  clock.DestroyWindow();
}
BENCHMARK(BM_ClockWindowRepaint)->Unit(benchmark::kMicrosecond);

class PlainClock : public QWidget {
 public:
  explicit PlainClock(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(kSide, kSide);
  }
  int h = 0, m = 0, s = 0;

 protected:
  void paintEvent(QPaintEvent*) override {
    // As the clock does: a picture first, then the window.
    QImage picture(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
    {
      QPainter p(&picture);
      TheScene().Paint(p, h, m, s);
    }
    QPainter p(this);
    p.drawImage(0, 0, picture);
  }
};

void BM_PlainClockWidget(benchmark::State& state) {
  TheScene();
  auto* widget = new PlainClock(platform::ui::WidgetOf(Host()));
  widget->h = 17;
  widget->m = 25;
  widget->s = 40;
  widget->show();
  QImage target(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    widget->render(&target);
    benchmark::DoNotOptimize(target.constBits());
  }
  delete widget;
}
BENCHMARK(BM_PlainClockWidget)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  platform::ui::EnsureApplication();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
