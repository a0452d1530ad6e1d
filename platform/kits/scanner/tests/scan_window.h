#pragma once
// A window with the TWAIN link as its second base, as the editor has it, for
// the scanner tests: its message filter hands messages to the link while a
// source is enabled, and it records what reaches SetImage.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/kits/scanner/ctwain.h"
#include "platform/sys/globalmem.h"
#include "platform/ui/app.h"
#include "platform/ui/dib.h"
#include "platform/ui/wnd.h"
#include "test_env.h"

namespace scantest {

// Points SANE at a folder of our own (before the process's first sane_init).
inline std::string UseSaneConfig(const std::string& dllConf, const std::string& testConf) {
  const std::string dir = korvath::testing::MakeTempDir("sane");
  korvath::testing::WriteFile(dir + "/dll.conf", dllConf);
  if (!testConf.empty()) korvath::testing::WriteFile(dir + "/test.conf", testConf);
  setenv("SANE_CONFIG_DIR", dir.c_str(), 1);
  return dir;
}

// Two test devices giving small colour pictures (20 x 10 mm at 10 dpi).
inline const char* kTestConf =
    "number_of_devices 2\nmode Color\ndepth 8\nresolution 10.0\ntl_x 0.0\ntl_y 0.0\nbr_x 20.0\nbr_y 10.0\n"
    "test-picture \"Color pattern\"\n";

struct Received {
  BITMAPINFOHEADER header{};
  TW_IMAGEINFO info{};
  size_t bytes = 0;
};

class ScanWindow : public CWnd, public CTwain {
 public:
  std::vector<Received> images;
  BOOL PreTranslateMessage(MSG* msg) override {
    if (SourceEnabled()) return ProcessMessage(*msg);
    return CWnd::PreTranslateMessage(msg);
  }
  void SetImage(HANDLE dib, TW_IMAGEINFO& info) override {
    Received r;
    r.info = info;
    r.bytes = GlobalSize(static_cast<HGLOBAL>(dib));
    if (const void* p = GlobalLock(static_cast<HGLOBAL>(dib))) {
      std::memcpy(&r.header, p, sizeof r.header);
      GlobalUnlock(static_cast<HGLOBAL>(dib));
    }
    images.push_back(r);
  }
  BOOL Make() {
    platform::ui::EnsureApplication();
    return CreateEx(0, AfxRegisterWndClass(0), u"scan", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr);
  }
  // Protected steps of the link, for the cases the editor does not take.
  BOOL EnableFeeder(BOOL on) { return SetCapability(CAP_FEEDERENABLED, TWTY_BOOL, on ? 1 : 0); }
};

}  // namespace scantest
