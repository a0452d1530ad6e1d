#pragma once
// A plain top-level window showing a known text (black DejaVu Sans on white,
// large) at a given screen rectangle, for screen-copy and recognition tests
// under Xvfb. It bypasses the window manager, so it sits exactly where asked.
// ShowDigitWindow returns once the window is exposed, painted and the X
// server has it on screen. Header only; the test program links Qt6::Widgets.
#include <QApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QPainter>
#include <QRect>
#include <QString>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <memory>

#include "platform/ui/shell.h"

namespace korvath::testing {

class DigitWindow : public QWidget {
 public:
  // `pixelSize` 0: 70 percent of the rectangle's height.
  DigitWindow(const QString& text, const QRect& screenRect, int pixelSize = 0)
      : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint),
        text_(text),
        pixelSize_(pixelSize > 0 ? pixelSize : std::max(8, screenRect.height() * 7 / 10)) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setGeometry(screenRect);
  }

  void SetText(const QString& text) {
    text_ = text;
    repaint();
    Settle(*this);
  }
  const QString& Text() const { return text_; }

  // Processes events until the window is exposed and painted, then syncs
  // with the X server.
  static void Settle(QWidget& w, int timeoutMs = 3000) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
      QApplication::processEvents(QEventLoop::AllEvents, 20);
      if (w.windowHandle() && w.windowHandle()->isExposed()) break;
      QThread::msleep(5);
    }
    w.repaint();
    for (int i = 0; i < 5; ++i) {
      QApplication::processEvents(QEventLoop::AllEvents, 20);
      QApplication::sync();
      QThread::msleep(10);
    }
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize_);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(rect(), Qt::AlignCenter, text_);
  }

 private:
  QString text_;
  int pixelSize_;
};

// Shows `text` at `screenRect` (screen coordinates) and waits until it is on screen.
inline std::unique_ptr<DigitWindow> ShowDigitWindow(const QString& text, const QRect& screenRect, int pixelSize = 0) {
  auto w = std::make_unique<DigitWindow>(text, screenRect, pixelSize);
  w->show();
  w->raise();
  DigitWindow::Settle(*w);
  return w;
}

// Lets every window repaint and the X server catch up (after showing, moving
// or re-titling windows of the window layer).
inline void SettleScreen(int rounds = 5) { platform::ui::SettleScreen(rounds); }

}  // namespace korvath::testing
