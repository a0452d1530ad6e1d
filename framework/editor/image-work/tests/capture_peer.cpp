// A peer of the resource image tests that needs a real X server (run under
// xvfb-run): it shows a window of known colours on the screen, captures that
// region through the editor's capture and exits with the capture's result
// (100 when it was refused). Argument: the folder to write into.
//
// With "--second-screen <folder>" it runs instead on two offscreen screens:
// the editor's screen box is set to the second screen and a capture too small
// to run is asked for; the message it shows (naming the monitor the capture
// would use) is written to <folder>/message.txt.
#include <QApplication>
#include <QPainter>
#include <QWidget>
#include <QWindow>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include "app_run_setting.h"
#include "platform/base/codepage.h"
#include "platform/ui/app.h"
#include "platform/ui/controls.h"
#include "platform/sys/registry.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/wnd.h"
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

int SecondScreen(const std::string& folder) {
  const std::string config = folder + "screens.json";
  std::ofstream(config) << R"({"screens": [
    {"name": "main", "x": 0, "y": 0, "width": 1920, "height": 1080, "dpi": 96, "dpr": 1},
    {"name": "right", "x": 1920, "y": 0, "width": 1280, "height": 1024, "dpi": 96, "dpr": 1}]})";
  setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).c_str(), 1);
  platform::ui::EnsureApplication();
  platform::SetRegistryFileForTesting(folder + "registry.db");
  std::u16string message;
  platform::ui::SetMessageBoxTestHook([&](const platform::ui::MessageBoxRequest& r) {
    message = r.text;
    return IDYES;
  });
  CxUILayoutModel model;
  model.AddNewUICtrlPkg(1);
  model.AddNewUIScene(1, 1, u"Home", 0, 0, 120, 90);
  ui_res_group_info_s* group = model.AddNewUIGroup(1, 1, 1, u"Main", 0, 0, 120, 90);
  ui_res_info_s* bg = model.AddNewUICtrl(1, 1, 1, 1, 0, u"bg", nullptr, u"bg", 0, 0, 120, 90);
  if (!group || !bg) return 201;
  bg->image_path = HeapText(u"cap\\bg.png");
  group->bg_ctrl = bg;
  app_run_setting_s settings;
  std::memset(&settings, 0, sizeof settings);
  int result = 0;
  {
    CPng9EditorDlg dlg(nullptr, nullptr, &settings, nullptr);
    dlg.SetExeDir(platform::Utf8ToWide(folder).c_str());
    if (!dlg.Create(nullptr)) return 202;
    HWND combo = ::GetDlgItem(dlg.m_hWnd, 1125);
    if (!combo || ::SendMessage(combo, CB_GETCOUNT, 0, 0) != 2) return 203;
    ::SendMessage(combo, CB_SETCURSEL, 1, 0);
    const std::u16string out = platform::Utf8ToWide(folder);
    result = dlg.CaptureBgImageFile(group, bg, 9, 90, out.c_str(), bg->image_path, nullptr);
  }
  platform::ui::SetMessageBoxTestHook(nullptr);
  std::ofstream(folder + "message.txt", std::ios::binary) << platform::WideToUtf8(message);
  return result == -1 ? 0 : 204;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--second-screen") == 0) return SecondScreen(argv[2]);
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
