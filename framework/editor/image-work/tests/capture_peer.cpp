// A peer of the resource image tests that needs a real X server (run under
// xvfb-run): it shows a window of known colours on the screen, captures that
// region through the editor's capture and exits with the capture's result
// (100 when it was refused). Argument: the folder to write into.
#include <QApplication>
#include <QPainter>
#include <QWidget>
#include <QWindow>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "app_run_setting.h"
#include "platform/base/codepage.h"
#include "platform/ui/app.h"
#include "platform/ui/msgbox.h"
#include "png9_editor_dlg.h"
#include "ui_layout_model.h"
#include "ui_res_records.h"

namespace {

// Left half red, right half blue.
class Pattern : public QWidget {
 public:
  Pattern() : QWidget(nullptr, Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(0, 0, width() / 2, height(), QColor(255, 0, 0));
    p.fillRect(width() / 2, 0, width() - width() / 2, height(), QColor(0, 0, 255));
  }
};

TCHAR* HeapText(const std::u16string& s) {
  auto* t = static_cast<TCHAR*>(std::malloc((s.size() + 1) * sizeof(TCHAR)));
  std::memcpy(t, s.c_str(), (s.size() + 1) * sizeof(TCHAR));
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 200;
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  platform::ui::EnsureApplication();
  Pattern window;
  window.setGeometry(100, 80, 120, 90);
  window.show();
  for (int i = 0; i < 150 && !(window.windowHandle() && window.windowHandle()->isExposed()); ++i) {
    QApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  for (int i = 0; i < 15; ++i) {
    QApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  platform::ui::SetMessageBoxTestHook([](const platform::ui::MessageBoxRequest&) { return IDYES; });

  CxUILayoutModel model;
  model.AddNewUICtrlPkg(1);
  model.AddNewUIScene(1, 1, u"Home", 0, 0, 120, 90);
  ui_res_group_info_s* group = model.AddNewUIGroup(1, 1, 1, u"Main", 0, 0, 120, 90);
  ui_res_info_s* bg = model.AddNewUICtrl(1, 1, 1, 1, 0, u"bg", nullptr, u"bg", 100, 80, 120, 90);
  ui_res_info_s* button = model.AddNewUICtrl(12, 1, 1, 1, 0, u"ok", nullptr, u"ok", 10, 10, 40, 20);
  if (!group || !bg || !button) return 201;
  bg->image_path = HeapText(u"cap\\bg.png");
  group->bg_ctrl = bg;

  app_run_setting_s settings;
  std::memset(&settings, 0, sizeof settings);
  int result = 0;
  {
    CPng9EditorDlg dlg(nullptr, nullptr, &settings, nullptr);
    const std::u16string folder = platform::Utf8ToWide(argv[1]);
    result = dlg.CaptureBgImageFile(group, bg, 120, 90, folder.c_str(), bg->image_path, nullptr);
  }
  platform::ui::SetMessageBoxTestHook(nullptr);
  return result < 0 ? 100 : result;
}
