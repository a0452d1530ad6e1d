// One full repaint of the canvas: a 1280 x 800 background with 300 controls
// (outline, caption, every tenth filled) in a 1280 x 800 view, at zoom 1 and
// 2, beside a plain QPainter widget of the same size drawing the same pixels.
// Both are repainted through QWidget::repaint (offscreen platform). Each run
// reports the mean and the worst repaint in milliseconds.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>

#include "platform/kits/ximage.h"
#include "platform/ui/app.h"
#include "platform/ui/win_qt.h"
#include "platform/ui/window.h"
#include "ximage_view.h"

namespace {

constexpr int kWidth = 1280, kHeight = 800, kControls = 300;

class Top : public CWnd {};

class BenchView : public CxImageView {
 public:
  void PostNcDestroy() override {}  // the scene owns the object
  using CxImageView::composed_bg;
};

QRect ControlRect(int i) {
  const int col = i % 20, row = i / 20;  // 20 x 15 controls of 56 x 44 in cells of 64 x 53
  return QRect(col * 64 + 4, row * 53 + 4, 56, 44);
}

QImage Background() {
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  QPainter p(&image);
  for (int y = 0; y < kHeight; y += 40)
    p.fillRect(0, y, kWidth, 40, QColor(40 + y % 160, 90, 160 - y % 120));
  return image;
}

struct Scene {
  Top top;
  BenchView view;
  QImage background;
  Scene() {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    platform::ui::EnsureApplication();
    top.CreateEx(0, nullptr, u"bench", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr, nullptr);
    view.Create(nullptr, u"canvas", WS_VISIBLE, CRect(0, 0, kWidth, kHeight), &top, 1);
    view.OnInitialUpdate();
    background = Background();
    view.composed_bg->Create(kWidth, kHeight, 24, 7);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const QRgb c = background.pixel(x, y);
        view.composed_bg->SetPixelColor(x, y, RGBQUAD{static_cast<BYTE>(qBlue(c)), static_cast<BYTE>(qGreen(c)),
                                                       static_cast<BYTE>(qRed(c)), 255});
      }
    view.AddNewUICtrlPkg(1);
    view.AddNewUIScene(1, 1, u"Main", 0, 0, kWidth, kHeight);
    ui_res_group_info_s* group = view.AddNewUIGroup(1, 1, 1, u"Page", 0, 0, kWidth, kHeight);
    for (int i = 0; i < kControls; ++i) {
      const QRect r = ControlRect(i);
      const std::u16string title = u"Button " + std::u16string(1, static_cast<char16_t>(u'A' + i % 26));
      ui_res_info_s* c =
          view.AddNewUICtrl(12, 1, 1, 1, 0, title.c_str(), u"Button", u"m_b", r.x(), r.y(), r.width(), r.height());
      c->font_size[0] = 9;
      c->text_color = RGB(255, 255, 255);
      c->text_format[0] = 0x25;  // centred on one line
      if (i % 10 == 0) {
        c->bg_type = 1;
        c->bg_color = RGB(200, 40, 40);
      }
    }
    view.SetCurGroupObj(group);
    view.ShowOptimizedRect(0, FALSE);
    view.SetTrackerPos(nullptr, u"", 0, 0, 0, 0, FALSE);
    platform::ui::PumpMessages();
  }
};

Scene& TheScene() {
  static Scene* scene = new Scene;  // lives to the end of the process
  return *scene;
}

// The same pixels: the background, the fills, dotted outlines and the captions.
class PlainCanvas : public QWidget {
 public:
  PlainCanvas(QWidget* parent, const QImage& bg, double zoom) : QWidget(parent), bg_(bg), zoom_(zoom) {
    setGeometry(0, 0, kWidth, kHeight);
    show();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QImage buffer(kWidth, kHeight, QImage::Format_RGB32);
    {
      QPainter m(&buffer);
      m.drawImage(0, 0, bg_);
      QFont font(QStringLiteral("Times New Roman"));
      font.setPixelSize(12);
      m.setFont(font);
      QPen dotted(Qt::black, 0, Qt::DotLine);
      for (int i = 0; i < kControls; ++i) {
        const QRect r = ControlRect(i);
        if (i % 10 == 0) m.fillRect(r, QColor(200, 40, 40));
        m.setPen(Qt::white);
        m.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, QStringLiteral("Button A"));
        m.setPen(dotted);
        m.drawRect(r.adjusted(0, 0, -1, -1));
      }
    }
    QPainter p(this);
    if (zoom_ != 1.0) p.drawImage(QRect(0, 0, kWidth * zoom_, kHeight * zoom_), buffer);
    else p.drawImage(0, 0, buffer);
  }

 private:
  QImage bg_;
  double zoom_;
};

// One repaint: the canvas's window is invalidated whole and updated (its
// WM_PAINT runs OnDraw), the plain widget is repainted.
void Measure(benchmark::State& state, QWidget* w, HWND hwnd = nullptr) {
  double total = 0, worst = 0;
  int64_t n = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    if (hwnd) {
      ::InvalidateRect(hwnd, nullptr, FALSE);
      ::UpdateWindow(hwnd);
    } else {
      w->repaint();
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    total += ms;
    worst = std::max(worst, ms);
    ++n;
  }
  state.counters["mean_ms"] = n ? total / static_cast<double>(n) : 0;
  state.counters["worst_ms"] = worst;
}

void BM_Canvas_Repaint(benchmark::State& state) {
  Scene& s = TheScene();
  s.view.SetZoomFactor(static_cast<double>(state.range(0)), FALSE);
  Measure(state, platform::ui::WidgetOf(s.view.m_hWnd), s.view.m_hWnd);
}
BENCHMARK(BM_Canvas_Repaint)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_PlainQPainter_Canvas(benchmark::State& state) {
  Scene& s = TheScene();
  static PlainCanvas* one = new PlainCanvas(platform::ui::WidgetOf(s.top.m_hWnd), s.background, 1);
  static PlainCanvas* two = new PlainCanvas(platform::ui::WidgetOf(s.top.m_hWnd), s.background, 2);
  PlainCanvas* w = state.range(0) == 1 ? one : two;
  w->raise();
  Measure(state, w);
}
BENCHMARK(BM_PlainQPainter_Canvas)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
