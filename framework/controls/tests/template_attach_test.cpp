// A dialog from a template attaches CButtonST and CLabel to its button and
// static (DDX_Control, as the system's dialogs do); both paint themselves and
// the button's click still reaches the dialog.
#include <string>

#include "button_st.h"
#include "window_fixture.h"
#include "label_ctrl.h"
#include "platform/ui/dialog.h"

namespace {

// Creates a popup dialog from an in-memory template holding one button and one static, and checks
// the attached controls in steps that build on each other. CreateIndirect must succeed first,
// because the member windows exist only once data exchange has tied them to ids 3001 and 3002.
// Style, painted pixels and the click count are then read from the live dialog.
const platform::ui::DialogItemTemplate kItems[] = {
    {WC_BUTTON, u"확인", 3001, 10, 10, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {WC_STATIC, u"이름", 3002, 10, 30, 100, 12, WS_VISIBLE | SS_LEFT, 0},
};
const platform::ui::DialogTemplate kDialog{WS_POPUP | WS_VISIBLE | DS_SETFONT, 0, 0, 0, 200, 80, u"attach",
                                           nullptr, 0, kItems, 2};

class AttachDialog : public CDialog {
 public:
  AttachDialog() : CDialog(&kDialog, nullptr) {}
  void DoDataExchange(CDataExchange* dx) override {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, 3001, button);
    DDX_Control(dx, 3002, label);
  }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (LOWORD(wParam) == 3001 && HIWORD(wParam) == BN_CLICKED) ++clicks;
    return CDialog::OnCommand(wParam, lParam);
  }
  CButtonST button;
  CLabel label;
  int clicks = 0;
};

TEST(TemplateAttach, DialogControlsBecomeButtonAndLabel) {
  platform::ui::EnsureApplication();
  AttachDialog dlg;
  ASSERT_TRUE(dlg.CreateIndirect(&kDialog, nullptr));
  ASSERT_EQ(dlg.button.m_hWnd, GetDlgItem(dlg.m_hWnd, 3001));
  ASSERT_EQ(dlg.label.m_hWnd, GetDlgItem(dlg.m_hWnd, 3002));
  // BS_OWNERDRAW takes the place of BS_DEFPUSHBUTTON in the type bits, so the default state can no
  // longer be read from the style.
  EXPECT_TRUE(dlg.button.GetDefault());
  EXPECT_EQ(dlg.button.GetStyle() & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW));

  dlg.button.SetColor(CButtonST::BTNST_COLOR_BK_OUT, RGB(0, 0, 200), FALSE);
  // The button is the template's only tab stop and may hold the focus, so both states get one
  // colour.
  dlg.button.SetColor(CButtonST::BTNST_COLOR_BK_FOCUS, RGB(0, 0, 200), FALSE);
  dlg.label.SetBkColor(RGB(0, 200, 0));
  EXPECT_EQ(stlabel::ControlTest::At(stlabel::ControlTest::Grab(dlg.button.m_hWnd), 3, 3), RGB(0, 0, 200));
  EXPECT_EQ(stlabel::ControlTest::At(stlabel::ControlTest::Grab(dlg.label.m_hWnd), 1, 1), RGB(0, 200, 0));

  dlg.button.SendMessage(BM_CLICK);
  EXPECT_EQ(dlg.clicks, 1);
  dlg.DestroyWindow();
  platform::ui::PumpMessages();
}

}  // namespace
