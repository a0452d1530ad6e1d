// A peer of the screen window tests that needs a real X server (run under
// xvfb-run): over a green full-screen backdrop it shows a cover window and a
// capture frame, grabs the screen and writes into the folder it is given:
//   screen.png   the grabbed screen
//   places.txt   "cover L T R B", "capture L T R B" and "client L T R B" (the
//                capture frame's client area), screen coordinates
//   opacity.txt  what xprop reads of the capture frame's opacity property
// Exit code 0, or the step that failed.
#include <QApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "platform/ui/app.h"
#include "platform/ui/messages.h"
#include "platform/ui/win_qt.h"
#include "platform/ui/window.h"
#include "screen_windows.h"

namespace {

class Backdrop : public QWidget {
 public:
  Backdrop() : QWidget(nullptr, Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint) {}

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(0, 255, 0)); }
};

void Pump(int ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) {
    platform::ui::PumpMessages();
    QApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

std::string Place(const char* name, const RECT& r) {
  return std::string(name) + " " + std::to_string(r.left) + " " + std::to_string(r.top) + " " +
         std::to_string(r.right) + " " + std::to_string(r.bottom) + "\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 100;
  const std::string folder = argv[1];
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  platform::ui::EnsureApplication();

  Backdrop backdrop;
  backdrop.setGeometry(QGuiApplication::primaryScreen()->geometry());
  backdrop.show();
  Pump(200);

  LockScreenWnd cover;
  const RECT coverRect{40, 40, 240, 140};
  if (!cover.Create(&coverRect)) return 101;
  OcrCaptureWnd capture;
  const RECT captureRect{300, 40, 460, 160};
  if (!capture.Create(&captureRect, 0)) return 102;
  Pump(800);

  RECT coverPlace{}, capturePlace{}, client{};
  ::GetWindowRect(cover.GetSafeHwnd(), &coverPlace);
  ::GetWindowRect(capture.GetSafeHwnd(), &capturePlace);
  ::GetClientRect(capture.GetSafeHwnd(), &client);
  POINT topLeft{client.left, client.top}, bottomRight{client.right, client.bottom};
  ::ClientToScreen(capture.GetSafeHwnd(), &topLeft);
  ::ClientToScreen(capture.GetSafeHwnd(), &bottomRight);
  std::ofstream(folder + "places.txt") << Place("cover", coverPlace) << Place("capture", capturePlace)
                                       << Place("client", RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y});

  const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0);
  if (!shot.save(QString::fromStdString(folder + "screen.png"))) return 103;

  QWidget* frame = platform::ui::WidgetOf(capture.GetSafeHwnd());
  if (!frame) return 104;
  const std::string command = "xprop -id " + std::to_string(frame->window()->winId()) + " _NET_WM_WINDOW_OPACITY";
  std::string opacity;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[256];
    while (fgets(buf, sizeof buf, p)) opacity += buf;
    pclose(p);
  }
  std::ofstream(folder + "opacity.txt") << opacity;
  capture.DestroyWindow();
  cover.DestroyWindow();
  return 0;
}
