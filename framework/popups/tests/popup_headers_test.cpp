// All pop-up window headers in one translation unit, and one result callback
// registered with each window that takes one.
#include <gtest/gtest.h>

#include <type_traits>

#include "login_splash_wnd.h"
#include "pwd_confirm_dlg.h"
#include "shaped_popup.h"
#include "splash_screen_ex.h"
#include "ui_image_optimize.h"
#include "ui_image_region.h"
#include "wait_confirm_dlg.h"
#include "waiting_modal_dlg.h"
#include "wallpad_wnd.h"
#include "work_callback.h"
#include "platform/ui/app.h"

namespace {

// Hands one counting function to the setters of three window classes and then calls it through the
// shared callback type.
int g_calls = 0;
// Ignores its arguments, so the null pointers passed below are harmless.
int Count(void*, UINT, int, int, LPCTSTR, LPCTSTR, char**, int*) { return ++g_calls; }

TEST(PopupHeaders, OneResultCallbackForEveryWindow) {
  platform::ui::EnsureApplication();
  // A changed parameter or return type stops the build here.
  static_assert(std::is_same_v<callbackdef_on_work_noti, int (*)(void*, UINT, int, int, LPCTSTR, LPCTSTR, char**, int*)>);
  CWnd owner;
  CPwdConfirmDlg notes;
  notes.SetWorkEndedNotiCallback(&owner, &Count, 1);
  notes.SetPasswordCheckNotiCallback(&owner, &Count, 2, 0);
  notes.SetUserCheckCallback(&owner, &Count);
  CWaitingModalDlg waiting;
  waiting.SetNotiCallback(&owner, &Count, 3);
  CxWallpadWnd pad;
  pad.SetWorkEndedCallback(&owner, &Count, 4);
  callbackdef_on_work_noti f = &Count;
  // The pre-increment makes the first call return 1, which also shows that no setter called Count
  // while registering it.
  EXPECT_EQ(f(&owner, 0, 0, 0, nullptr, nullptr, nullptr, nullptr), 1);
}

}  // namespace
