// One full repaint of the framework's controls at a typical size, side by side
// with a plain QPainter widget drawing the same pixels in the same run. Both
// sides are repainted through QWidget::repaint on the offscreen platform, so
// the backing-store cost is the same on each.
//
// Text progress bar: 300 x 20, 14-pixel font, position 50 of 100, text in two colours.
//   BM_ProgressRepaint        CTextProgressCtrl (WM_PAINT through the window layer, CMemDC, two clipped texts)
//   BM_PlainProgressRepaint   a QWidget filling the same two parts and drawing the text twice, clipped
//   BM_ProgressSetPos10000    10,000 SetPos steps of a 300-pixel bar (range 0 ... 10,000), then one
//                             event-loop pass; counters: repaints asked (filled edge moved) and painted
// Ruler: 2,100 x 22, the editor's horizontal ruler (10 pixels per millimetre, 210 mm, ticks on the
// bottom edge, 21 labels), three separators.
//   BM_RulerRepaint           CRulerWnd (erase through the window layer into a CMemDC)
//   BM_PlainRulerRepaint      a QWidget drawing the same ticks, labels and markers
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPainter>
#include <QWidget>
#include <cstdlib>

#include "platform/ui/app.h"
#include "platform/ui/win_qt.h"
#include "ruler_wnd.h"
#include "text_progress_ctrl.h"

namespace {

class Top : public CWnd {};

HWND MakeTop(Top& top, int w, int h) {
  top.CreateEx(0, nullptr, u"bench", WS_POPUP | WS_VISIBLE, 0, 0, w, h, nullptr, nullptr);
  return top.m_hWnd;
}

QColor Q(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

constexpr COLORREF kBar = RGB(0, 0, 255), kBack = RGB(255, 255, 255);
constexpr COLORREF kTextOverBar = RGB(255, 255, 0), kTextOverBack = RGB(255, 0, 0);

// ---- progress bar --------------------------------------------------------------
class CountingProgress : public CTextProgressCtrl {
 public:
  CountingProgress() : CTextProgressCtrl(14) {}
  int paints = 0;
  void OnPaint() override {
    ++paints;
    CTextProgressCtrl::OnPaint();
  }
};

void BM_ProgressRepaint(benchmark::State& state) {
  Top top;
  MakeTop(top, 400, 60);
  CountingProgress bar;
  bar.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 310, 30), &top, 1);
  bar.SetFontSize(15, u"NanumGothic");
  bar.SetColours(kBack, kBar, kTextOverBar, kTextOverBack);
  bar.SetPos(50);
  QWidget* widget = platform::ui::WidgetOf(bar.m_hWnd);
  QApplication::processEvents();
  for (auto _ : state) {
    bar.Invalidate();
    widget->repaint();
  }
  if (bar.paints < static_cast<int>(state.iterations())) state.SkipWithError("the control did not paint");
  top.DestroyWindow();
}
BENCHMARK(BM_ProgressRepaint)->Unit(benchmark::kMicrosecond);

class PlainProgress : public QWidget {
 public:
  using QWidget::QWidget;
  QString text = QStringLiteral("50.00 %");

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QRect filled(0, 0, width() / 2, height()), empty(width() / 2, 0, width() - width() / 2, height());
    p.fillRect(filled, Q(kBar));
    p.fillRect(empty, Q(kBack));
    QFont f(QStringLiteral("NanumGothic"));
    f.setPixelSize(15);
    p.setFont(f);
    const QRect band(0, height() / 2 - 7, width(), 14);
    for (int pass = 0; pass < 2; ++pass) {
      p.setClipRect(pass == 0 ? filled : empty);
      p.setPen(Q(pass == 0 ? kTextOverBar : kTextOverBack));
      p.drawText(band, Qt::AlignHCenter | Qt::AlignTop, text);
    }
  }
};

void BM_PlainProgressRepaint(benchmark::State& state) {
  QWidget top;
  top.setGeometry(0, 0, 400, 60);
  PlainProgress bar(&top);
  bar.setGeometry(10, 10, 300, 20);
  top.show();
  QApplication::processEvents();
  for (auto _ : state) bar.repaint();
}
BENCHMARK(BM_PlainProgressRepaint)->Unit(benchmark::kMicrosecond);

void BM_ProgressSetPos10000(benchmark::State& state) {
  Top top;
  MakeTop(top, 400, 60);
  CountingProgress bar;
  bar.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 310, 30), &top, 1);
  bar.SetFontSize(15, u"NanumGothic");
  bar.SetRange(0, 10000);
  QApplication::processEvents();
  int asked = 0;
  bar.paints = 0;
  for (auto _ : state) {
    for (int i = 0; i <= 10000; ++i) {
      const int before = bar.GetLastFilledExtent();
      bar.SetPos(i);
      asked += bar.GetLastFilledExtent() != before;
    }
    QApplication::processEvents();
  }
  state.counters["redraws_asked"] = benchmark::Counter(asked, benchmark::Counter::kAvgIterations);
  state.counters["paints"] = benchmark::Counter(bar.paints, benchmark::Counter::kAvgIterations);
  top.DestroyWindow();
}
BENCHMARK(BM_ProgressSetPos10000)->Unit(benchmark::kMillisecond);

// ---- ruler -----------------------------------------------------------------------
constexpr int kRulerW = 2100, kRulerH = 22;

void SetUpRuler(CRulerWnd& ruler) {
  ruler.SetStyle(RULER_HORIZONTAL | RULER_BOTTOMALIGN);
  ruler.SetMilimeterPixel(10);
  ruler.SetMargin(210);
  ruler.SetSeperatorSize(4);
  ruler.SetBackGroundColor(kBack);
  for (int i = 0; i < 3; ++i) ruler.AddSeperator(20 + 70 * i, i, 0, 0, RGB(0, 0, 0), RGB(255, 255, 0), 0, 210);
}

class CountingRuler : public CRulerWnd {
 public:
  int erases = 0;
  BOOL OnEraseBkgnd(HDC dc) override {
    ++erases;
    return CRulerWnd::OnEraseBkgnd(dc);
  }
};

void BM_RulerRepaint(benchmark::State& state) {
  Top top;
  MakeTop(top, kRulerW + 20, 60);
  CountingRuler ruler;
  SetUpRuler(ruler);
  ruler.Create(RULER_CLASS_NAME, u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, kRulerW, kRulerH), &top, 2);
  QWidget* widget = platform::ui::WidgetOf(ruler.m_hWnd);
  QApplication::processEvents();
  ruler.erases = 0;
  for (auto _ : state) {
    ruler.Invalidate();
    widget->repaint();
  }
  if (ruler.erases < static_cast<int>(state.iterations())) state.SkipWithError("the ruler did not draw");
  top.DestroyWindow();
}
BENCHMARK(BM_RulerRepaint)->Unit(benchmark::kMicrosecond);

class PlainRuler : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), Q(kBack));
    p.setPen(QColor(0, 0, 0));
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(7);
    p.setFont(f);
    const int h = height();
    for (int m = 0; m <= 210; ++m) {
      const int x = m * 10;
      if (x >= width()) break;
      const int reach = m % 10 == 0 ? 9 : (m % 10 == 5 ? 6 : 4);
      p.drawLine(x, h - 2, x, h - reach + 1);
      if (m % 10 == 0)
        p.drawText(QRect(x - 20, h - 20, 42, 10), Qt::AlignHCenter | Qt::AlignTop, QString::number(m / 10 * 100));
    }
    for (int i = 0; i < 3; ++i) {
      const int x = (20 + 70 * i) * 10;
      p.setBrush(QColor(255, 255, 0));
      p.drawRect(x - 4, h - 10, 7, 7);
      const QPoint tri[3] = {{x - 2, h - 8}, {x + 2, h - 8}, {x, h - 4}};
      p.drawPolygon(tri, 3);
    }
  }
};

void BM_PlainRulerRepaint(benchmark::State& state) {
  QWidget top;
  top.setGeometry(0, 0, kRulerW + 20, 60);
  PlainRuler ruler(&top);
  ruler.setGeometry(0, 0, kRulerW, kRulerH);
  top.show();
  QApplication::processEvents();
  for (auto _ : state) ruler.repaint();
}
BENCHMARK(BM_PlainRulerRepaint)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  platform::ui::EnsureApplication();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
