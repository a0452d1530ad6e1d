// The Gantt kit's dialog and tip controls: the date-time picker's states,
// the colour button's choices, the described tooltip and a chart that makes
// its tip from a class.
#include <gtest/gtest.h>

#include <vector>

#include "platform/kits/gantt/gantt.h"
#include "platform/ui/app.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/colordlg.h"
#include "platform/ui/menu.h"

namespace {

// Drives the kit's dialog and tip controls through real windows and checks what they report or
// paint. The fixture gives each test a fresh owner window, which notes the button's colour at
// every click notification it receives. Hooks stand in for the popup menu and the colour dialog,
// so choices are made without a user. The tip tests build the show notification by hand and send
// it to the owner, which reflects it to the tip; the tip then makes its text, and a memory bitmap
// shows what it paints.
class Owner : public CWnd {
 public:
  std::vector<COLORREF> clickedWith;
  // Borrowed, not owned. The button is a local of the test body and goes before this window does,
  // so the test sets this back to null at its end; null means clicks are not recorded.
  CBCGPColorButton* button = nullptr;
  // The base offers the notification to the control first (reflection).
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    const BOOL handled = CWnd::OnCommand(wParam, lParam);
    // The low word is the control's id, 5 as given to the button's Create, and the high word the
    // notification code. The colour is read after the base has run.
    if (button && LOWORD(wParam) == 5 && HIWORD(wParam) == BN_CLICKED) clickedWith.push_back(button->GetColor());
    return handled;
  }
};

class GanttControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::EnsureApplication();
    ASSERT_TRUE(
        owner.CreateEx(0, AfxRegisterWndClass(0), u"owner", WS_POPUP | WS_VISIBLE, 0, 0, 400, 200, nullptr, nullptr));
  }
  void TearDown() override {
    // The menu hook captures locals of the test body by reference. Those are gone by now, so a
    // hook left in place would reach dead variables at the next menu.
    platform::ui::SetPopupMenuTestHook(nullptr);
    platform::ui::SetColorDialogTestHook(nullptr);
    owner.DestroyWindow();
  }
  Owner owner;
};

TEST_F(GanttControlsTest, DateTimePickerFollowsItsStates) {
  CBCGPDateTimeCtrl picker;
  ASSERT_TRUE(picker.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 120, 20), &owner, 3));
  const COleDateTime when(2026, 3, 2, 9, 15, 30);
  ASSERT_TRUE(picker.SetDate(when));
  EXPECT_EQ(picker.GetDate(), when);
  // The format follows from the date and time flags; DTM_SPIN in the second case adds nothing to
  // it.
  const struct {
    UINT state;
    LPCTSTR format;
  } cases[] = {{CBCGPDateTimeCtrl::DTM_DATE, u"yyyy-MM-dd"},
               {CBCGPDateTimeCtrl::DTM_TIME | CBCGPDateTimeCtrl::DTM_SPIN, u"HH:mm"},
               {CBCGPDateTimeCtrl::DTM_DATE | CBCGPDateTimeCtrl::DTM_TIME, u"yyyy-MM-dd HH:mm"}};
  for (const auto& c : cases) {
    // With every state in the mask each case replaces the last one whole, so DTM_SPIN from the
    // second case is gone in the third.
    picker.SetState(c.state, CBCGPDateTimeCtrl::kAllStates);
    EXPECT_EQ(picker.GetState(), c.state);
    EXPECT_EQ(picker.GetFormat(), CString(c.format));
  }
  // Only the masked flags change.
  picker.SetState(CBCGPDateTimeCtrl::DTM_CHECKBOX, CBCGPDateTimeCtrl::DTM_CHECKBOX | CBCGPDateTimeCtrl::DTM_CHECKED);
  // Date and time are left from the last case. DTM_CHECKED is in the mask but not in the value, so
  // it is cleared, while the checkbox flag is set.
  EXPECT_EQ(picker.GetState(),
            UINT(CBCGPDateTimeCtrl::DTM_DATE | CBCGPDateTimeCtrl::DTM_TIME | CBCGPDateTimeCtrl::DTM_CHECKBOX));
  EXPECT_EQ(picker.GetDate().GetStatus(), COleDateTime::null);  // a box not ticked: no date
  picker.SetState(CBCGPDateTimeCtrl::DTM_CHECKED, CBCGPDateTimeCtrl::DTM_CHECKED);
  // Clearing the tick hid the date without losing it: ticking the box brings back the one set at
  // the start.
  EXPECT_EQ(picker.GetDate(), when);
  COleDateTime bad;
  bad.SetStatus(COleDateTime::invalid);
  // An invalid date is refused and the earlier one stays.
  EXPECT_FALSE(picker.SetDate(bad));
  EXPECT_EQ(picker.GetDate(), when);
}

TEST_F(GanttControlsTest, ColourButtonOffersAutomaticThePaletteAndOther) {
  CBCGPColorButton button;
  owner.button = &button;
  ASSERT_TRUE(button.Create(u"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 80, 20), &owner, 5));
  button.EnableAutomaticButton(u"Automatic", BCGP_GANTT_AUTO_COLOR);
  button.EnableOtherButton(u"Other");
  // The automatic colour is an ordinary value to SetColor; passing it is what makes the button
  // automatic.
  button.SetColor(BCGP_GANTT_AUTO_COLOR);
  EXPECT_TRUE(button.IsAutomatic());
  button.SetColor(RGB(1, 2, 3));
  EXPECT_FALSE(button.IsAutomatic());
  EXPECT_EQ(button.GetColor(), RGB(1, 2, 3));

  // The command the menu hook answers with. The hook holds it by reference, so each step below
  // changes the choice without a new hook; 0 is a menu closed without a choice.
  UINT pick = 0;
  std::vector<std::u16string> firstAndLast;
  platform::ui::SetPopupMenuTestHook([&](const platform::ui::PopupMenuRequest& r) -> UINT {
    CMenu* menu = CMenu::FromHandle(r.menu);
    firstAndLast = {menu->GetMenuString(0, MF_BYPOSITION),
                    menu->GetMenuString(menu->GetMenuItemCount() - 1, MF_BYPOSITION)};
    return pick;
  });
  platform::ui::SetColorDialogTestHook([](const platform::ui::ColorDialogRequest& r, COLORREF& chosen) {
    // Answers with the new colour if the dialog opens on the button's current one, otherwise with
    // black, so the check on the result also proves the initial colour was passed.
    chosen = r.initial == RGB(1, 2, 3) ? RGB(200, 100, 50) : 0;
    return true;
  });
  // A click: the menu, then the owner hears of the click with the colour chosen.
  pick = CBCGPColorButton::kAutomaticCmd;
  button.Click();
  EXPECT_EQ(firstAndLast, (std::vector<std::u16string>{u"Automatic", u"Other"}));
  EXPECT_TRUE(button.IsAutomatic());
  EXPECT_EQ(owner.clickedWith, (std::vector<COLORREF>{BCGP_GANTT_AUTO_COLOR}));
  // Palette commands run on from kPaletteCmd, so an offset of 5 is the palette entry with index 5.
  pick = CBCGPColorButton::kPaletteCmd + 5;
  EXPECT_TRUE(button.ChooseColor());
  EXPECT_EQ(button.GetColor(), CBCGPColorButton::GetPalette()[5]);
  // Puts back the colour the dialog hook expects as its initial one.
  button.SetColor(RGB(1, 2, 3));
  pick = CBCGPColorButton::kOtherCmd;
  EXPECT_TRUE(button.ChooseColor());
  EXPECT_EQ(button.GetColor(), RGB(200, 100, 50));
  pick = 0;  // dismissed: nothing changes
  EXPECT_FALSE(button.ChooseColor());
  EXPECT_EQ(button.GetColor(), RGB(200, 100, 50));
  owner.button = nullptr;
}

class LabelledTip : public CBCGPToolTipCtrl {
 public:
  CString GetLabel() override { return u"Label"; }
  // The brackets show in the final text that the description went through this override.
  void SetDescription(const CString& text) override { CBCGPToolTipCtrl::SetDescription(u"[" + text + u"]"); }
};

class IconTip : public LabelledTip {
 public:
  std::vector<CRect> iconAt;
  CSize GetIconSize() override { return CSize(16, 16); }
  // Notes the rectangle but paints nothing, so that the ink found in the bitmap is text alone.
  BOOL OnDrawIcon(CDC*, CRect rect) override {
    iconAt.push_back(rect);
    return TRUE;
  }
};

TEST_F(GanttControlsTest, TooltipPaintsItsIconLeftOfLabelAndDescription) {
  IconTip tip;
  ASSERT_TRUE(tip.Create(&owner));
  ASSERT_TRUE(tip.AddTool(&owner, u"a longer description"));
  // The show notification as the tip would send it: from the tip, with the tool's window as its
  // id. It has to come before Draw, as the tip makes its text on it.
  NMHDR hdr{tip.GetSafeHwnd(), reinterpret_cast<UINT_PTR>(owner.GetSafeHwnd()), TTN_SHOW};
  owner.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&hdr));
  HDC mem = ::CreateCompatibleDC(nullptr);
  HBITMAP bitmap = platform::ui::CreateBitmap32(300, 80, RGB(255, 255, 255), 255);
  HGDIOBJ old = ::SelectObject(mem, bitmap);
  const CSize need = tip.Draw(CDC::FromHandle(mem), CRect(0, 0, 300, 80));
  ASSERT_EQ(tip.iconAt.size(), 1u);
  // A 16 by 16 icon inside a margin of 4 covers 4 to 20; another 4 pixels of gap put the text at
  // 24 or beyond.
  EXPECT_EQ(tip.iconAt[0], CRect(4, 4, 20, 20));
  // Text right of the icon, none left of it.
  int inked = 0;
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 300; ++x)
      if (::GetPixel(mem, x, y) != RGB(255, 255, 255)) {
        EXPECT_GE(x, 24);
        ++inked;
      }
  EXPECT_GT(inked, 20);
  EXPECT_GT(need.cx, 24);
  // The icon's height plus 4 pixels above and below, even if the text is lower than that.
  EXPECT_GE(need.cy, 16 + 8);
  ::SelectObject(mem, old);
  ::DeleteObject(bitmap);
  ::DeleteDC(mem);
  tip.DestroyWindow();
}

TEST_F(GanttControlsTest, TooltipMakesItsTextFromLabelAndDescriptionOnShow) {
  CBCGPToolTipCtrl plain;
  ASSERT_TRUE(plain.Create(&owner));
  ASSERT_TRUE(plain.AddTool(&owner, u"given"));
  NMHDR hdr{plain.GetSafeHwnd(), reinterpret_cast<UINT_PTR>(owner.GetSafeHwnd()), TTN_SHOW};
  owner.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&hdr));  // reflected to the tip
  EXPECT_EQ(plain.GetDescription(), CString(u"given"));
  EXPECT_EQ(plain.GetShownText(), CString(u"given"));
  EXPECT_EQ(plain.GetIconSize(), CSize(0, 0));

  LabelledTip labelled;
  ASSERT_TRUE(labelled.Create(&owner));
  ASSERT_TRUE(labelled.AddTool(&owner, u"given"));
  // The tool is the same window, so just the sender changes; it decides which tip the owner
  // reflects to.
  hdr.hwndFrom = labelled.GetSafeHwnd();
  owner.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&hdr));
  EXPECT_EQ(labelled.GetShownText(), CString(u"Label\n[given]"));
  labelled.DestroyWindow();
  plain.DestroyWindow();
}

TEST_F(GanttControlsTest, ChartMakesItsTipFromATipClassOnly) {
  CBCGPGanttControl gantt;
  ASSERT_TRUE(gantt.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 200), &owner, 7));
  CBCGPGanttChart* chart = gantt.GetChart();
  // A class that is not a tip is refused and the chart's tip stays as it was.
  EXPECT_FALSE(chart->SetToolTipClass(RUNTIME_CLASS(CView)));
  EXPECT_EQ(dynamic_cast<CBCGPToolTipCtrl*>(chart->GetToolTip()), nullptr);
  ASSERT_TRUE(chart->SetToolTipClass(RUNTIME_CLASS(CBCGPToolTipCtrl)));
  ASSERT_NE(dynamic_cast<CBCGPToolTipCtrl*>(chart->GetToolTip()), nullptr);
  auto* item = new CBCGPGanttItem;
  item->SetName(u"Ship");
  // Start and finish are equal, which makes a milestone, two days right of the left edge so that
  // it is in view for the mouse move.
  item->SetInterval(chart->GetTimeScale().GetLeftDate() + COleDateTimeSpan(2, 0, 0, 0),
                    chart->GetTimeScale().GetLeftDate() + COleDateTimeSpan(2, 0, 0, 0));
  chart->AddItem(item);
  const CRect bar = chart->GetLayout().BarRect(*item, 0);
  ::SendMessage(chart->GetSafeHwnd(), WM_MOUSEMOVE, 0,
                MAKELPARAM((bar.left + bar.right) / 2, (bar.top + bar.bottom) / 2));
  // The tip shows the text it made: no label, the chart's text as the description.
  EXPECT_EQ(chart->GetToolTip()->GetText(chart), std::u16string(chart->GetItemTipText(item).GetString()));
  // A null class is accepted and takes the chart back to a tip that is not a CBCGPToolTipCtrl.
  ASSERT_TRUE(chart->SetToolTipClass(nullptr));
  EXPECT_EQ(dynamic_cast<CBCGPToolTipCtrl*>(chart->GetToolTip()), nullptr);
  gantt.DestroyWindow();
}

}  // namespace
