#pragma once
// Shared pieces of the control tests: a parent window with a CWnd (so that
// notifications reflect to the controls), grabs of what a user would see, and
// pixel helpers.
#include <gtest/gtest.h>

#include <QImage>
#include <vector>

#include "platform/ui/app.h"
#include "platform/ui/controls.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/gdi_qt.h"
#include "platform/ui/window.h"
#include "platform/ui/win_qt.h"
#include "platform/ui/wnd.h"
#include "window_shot.h"

namespace stlabel {

// A top-level window that records the WM_COMMAND and WM_NOTIFY it receives.
class Parent : public CWnd {
 public:
  struct Notice {
    UINT msg;
    WPARAM wParam;
    UINT code;
    HWND from;
  };
  std::vector<Notice> notices;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    notices.push_back(Notice{WM_COMMAND, wParam, HIWORD(wParam), reinterpret_cast<HWND>(lParam)});
    return CWnd::OnCommand(wParam, lParam);
  }
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    notices.push_back(Notice{WM_NOTIFY, wParam, hdr ? hdr->code : 0u, hdr ? hdr->hwndFrom : nullptr});
    return CWnd::OnNotify(wParam, lParam, result);
  }
  // Messages from WM_APP up (menu callbacks and the like).
  std::vector<std::pair<UINT, std::pair<WPARAM, LPARAM>>> appMessages;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message >= WM_APP && message < 0xC000) appMessages.push_back({message, {wParam, lParam}});
    return CWnd::WindowProc(message, wParam, lParam);
  }
  int CountOf(UINT msg) const {
    int n = 0;
    for (const auto& x : notices) n += x.msg == msg;
    return n;
  }
};

class ControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::EnsureApplication();
    const LPCTSTR cls = AfxRegisterWndClass(0, nullptr, GetSysColorBrush(COLOR_WINDOW));
    ASSERT_TRUE(parent.CreateEx(0, cls, u"controls", WS_POPUP | WS_VISIBLE, 20, 20, 420, 240, nullptr, nullptr));
    platform::ui::PumpMessages();
  }
  void TearDown() override {
    platform::ui::UseManualTimerClock(false);
    parent.DestroyWindow();
    platform::ui::PumpMessages();
  }
  // A standard control of the parent, as a template would make it.
  HWND Child(LPCTSTR cls, LPCTSTR text, DWORD style, int x, int y, int w, int h, int id) {
    return CreateWindowEx(0, cls, text, style | WS_CHILD | WS_VISIBLE, x, y, w, h, parent.m_hWnd,
                          reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)), nullptr, nullptr);
  }

 public:
  // What a user sees of the window now.
  static QImage Grab(HWND hwnd) {
    platform::ui::PumpMessages();
    return korvath::testing::GrabImage(hwnd);
  }
  static COLORREF At(const QImage& img, int x, int y) { return korvath::testing::ColourAt(img, x, y); }
  // Pixels of `img` inside `r` whose colour satisfies `pick`.
  template <class Pick>
  static QRect BoundsOf(const QImage& img, Pick pick) {
    QRect box;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if (pick(At(img, x, y))) box |= QRect(x, y, 1, 1);
    return box;
  }

 protected:
  Parent parent;
};

inline bool IsDark(COLORREF c) { return GetRValue(c) < 100 && GetGValue(c) < 100 && GetBValue(c) < 100; }
inline bool IsReddish(COLORREF c) { return GetRValue(c) > 150 && GetGValue(c) < 120 && GetBValue(c) < 120; }

}  // namespace stlabel
