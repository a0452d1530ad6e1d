// One full repaint of each framework control at a typical size, side by side
// with a plain QPainter widget drawing the same pixels in the same window.
// Both are repainted through QWidget::repaint (offscreen platform), so the
// backing-store cost is the same on each side.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPainter>
#include <QWidget>
#include <cstdlib>

#include "button_st.h"
#include "label_ctrl.h"
#include "platform/ui/app.h"
#include "platform/ui/icon.h"
#include "platform/ui/win_qt.h"

namespace {

class Top : public CWnd {};

// The window the controls live in (created once for the whole run).
struct Scene {
  Top top;
  CButtonST button;
  CLabel label;
  HICON icon = nullptr;
  QImage iconImage;
  Scene() {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    platform::ui::EnsureApplication();
    top.CreateEx(0, AfxRegisterWndClass(0, nullptr, GetSysColorBrush(COLOR_WINDOW)), u"bench", WS_POPUP | WS_VISIBLE,
                 0, 0, 640, 200, nullptr, nullptr);
    HWND b = CreateWindowEx(0, WC_BUTTON, u"확인", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 10, 80, 24, top.m_hWnd,
                            reinterpret_cast<HMENU>(static_cast<uintptr_t>(1)), nullptr, nullptr);
    button.SubclassWindow(b);
    HBITMAP colour = platform::ui::CreateBitmap32(16, 16, RGB(0, 120, 215), 255);
    HBITMAP mask = platform::ui::CreateBitmap32(16, 16, 0, 255);
    ICONINFO info{TRUE, 0, 0, mask, colour};
    icon = CreateIconIndirect(&info);
    DeleteObject(colour);
    DeleteObject(mask);
    button.SetIcon(icon, nullptr);
    iconImage = QImage(16, 16, QImage::Format_ARGB32_Premultiplied);
    iconImage.fill(QColor(215, 120, 0));

    HWND l = CreateWindowEx(0, WC_STATIC, u"그라데이션 레이블 Gradient label", WS_CHILD | WS_VISIBLE | SS_CENTER, 10,
                            50, 300, 30, top.m_hWnd, reinterpret_cast<HMENU>(static_cast<uintptr_t>(2)), nullptr,
                            nullptr);
    label.SubclassWindow(l);
    label.SetBkColor(RGB(0, 64, 128), RGB(255, 255, 255), CLabel::Gradient).SetTextColor(RGB(0, 0, 0));
    platform::ui::PumpMessages();
  }
};

Scene& TheScene() {
  static Scene* scene = new Scene;  // lives to the end of the process
  return *scene;
}

// The same pixels as the button: face fill, a raised 3-D edge, the icon, the caption.
class PlainButton : public QWidget {
 public:
  PlainButton(QWidget* parent, const QImage& icon) : QWidget(parent), icon_(icon) {
    setGeometry(100, 10, 80, 24);
    show();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, QColor(240, 240, 240));
    p.setPen(Qt::white);
    p.drawLine(0, r.height() - 1, 0, 0);
    p.drawLine(0, 0, r.width() - 1, 0);
    p.setPen(QColor(160, 160, 160));
    p.drawLine(0, r.height() - 1, r.width() - 1, r.height() - 1);
    p.drawLine(r.width() - 1, r.height() - 1, r.width() - 1, 0);
    p.drawImage(3, 4, icon_);
    p.setPen(Qt::black);
    p.drawText(r.adjusted(22, 0, 0, 0), Qt::AlignCenter | Qt::TextWordWrap, QString::fromUtf8("확인"));
  }

 private:
  QImage icon_;
};

// The same pixels as the label: 100 bands of 3 pixels and the centred caption.
class PlainGradient : public QWidget {
 public:
  explicit PlainGradient(QWidget* parent) : QWidget(parent) {
    setGeometry(320, 50, 300, 30);
    show();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    int r = 0, g = 64 * 256, b = 128 * 256;
    const int dr = (255 * 256) / 100, dg = ((255 - 64) * 256) / 100, db = ((255 - 128) * 256) / 100;
    for (int i = 0; i < 100; ++i) {
      p.fillRect(QRect(i * 3, 0, 3, 30), QColor(r / 256, g / 256, b / 256));
      r += dr;
      g += dg;
      b += db;
    }
    p.setPen(Qt::black);
    p.drawText(rect(), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
               QString::fromUtf8("그라데이션 레이블 Gradient label"));
  }
};

void BM_ButtonST_Repaint_80x24_Icon(benchmark::State& state) {
  QWidget* w = platform::ui::WidgetOf(TheScene().button.m_hWnd);
  for (auto _ : state) w->repaint();
}
BENCHMARK(BM_ButtonST_Repaint_80x24_Icon)->Unit(benchmark::kMicrosecond);

void BM_PlainQPainter_Button_80x24(benchmark::State& state) {
  static PlainButton* plain = new PlainButton(platform::ui::WidgetOf(TheScene().top.m_hWnd), TheScene().iconImage);
  for (auto _ : state) plain->repaint();
}
BENCHMARK(BM_PlainQPainter_Button_80x24)->Unit(benchmark::kMicrosecond);

void BM_CLabel_Repaint_300x30_Gradient(benchmark::State& state) {
  QWidget* w = platform::ui::WidgetOf(TheScene().label.m_hWnd);
  for (auto _ : state) w->repaint();
}
BENCHMARK(BM_CLabel_Repaint_300x30_Gradient)->Unit(benchmark::kMicrosecond);

void BM_PlainQPainter_Gradient_300x30(benchmark::State& state) {
  static PlainGradient* plain = new PlainGradient(platform::ui::WidgetOf(TheScene().top.m_hWnd));
  for (auto _ : state) plain->repaint();
}
BENCHMARK(BM_PlainQPainter_Gradient_300x30)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
