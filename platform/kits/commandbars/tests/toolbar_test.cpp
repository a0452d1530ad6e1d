// The toolbar window (offscreen Qt): loading a toolbar resource with the
// owner's custom controls, strip icons, clicks, update handlers, combo and
// edit notifications, tooltips.
#include "platform/kits/commandbars/toolbar.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <vector>

#include "platform/sys/resources.h"
#include "platform/ui/app.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/controls.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/imagelist.h"
#include "platform/ui/win_qt.h"
#include "window_shot.h"

namespace {

using korvath::testing::ColourAt;
using korvath::testing::GrabImage;

constexpr UINT kToolbarId = 988;
// version, 32 x 32, six items: two buttons, a separator, a combo, an edit, a check box.
const WORD kToolbar[] = {1, 32, 32, 6, 300, 301, 0, 557, 597, 683};
platform::ResourceRegistration toolbarResource(RT_TOOLBAR, MAKEINTRESOURCE(kToolbarId), kToolbar, sizeof kToolbar);
// A second bar: a custom date window and a progress bar.
const WORD kCustomBar[] = {1, 16, 16, 2, 434, 990};
platform::ResourceRegistration customResource(RT_TOOLBAR, MAKEINTRESOURCE(987), kCustomBar, sizeof kCustomBar);
const WORD kBroken[] = {1, 32, 32, 40, 300};  // says 40 ids, holds one
platform::ResourceRegistration brokenResource(RT_TOOLBAR, MAKEINTRESOURCE(989), kBroken, sizeof kBroken);
// A bar of two edits: a keyword box with cue text and a masked one.
const WORD kEditBar[] = {1, 16, 16, 2, 597, 598};
platform::ResourceRegistration editResource(RT_TOOLBAR, MAKEINTRESOURCE(986), kEditBar, sizeof kEditBar);

constexpr COLORREF kRed = RGB(220, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 200);
constexpr COLORREF kMagenta = RGB(255, 0, 255);

// The toolbar's owner: supplies the combo, edit and check box, disables 301
// in its update handler and records what the toolbar tells it.
class Owner : public CWnd {
 public:
  std::vector<UINT> commands;
  std::vector<NMXTPCONTROL> notes;
  std::vector<UINT> asked;
  BOOL enable301 = FALSE;
  CDateTimeCtrl date;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_XTP_CREATECONTROL) {
      auto* cs = reinterpret_cast<LPCREATECONTROLSTRUCT>(lParam);
      asked.push_back(cs->nID);
      if (cs->nID == 557) {
        auto* combo = new CXTPControlComboBox;
        combo->SetWidth(150);
        combo->SetCaption(u"문서");
        combo->SetTooltip(u"문서종류 선택할 수 있습니다");
        combo->SetDropDownListStyle();
        for (const char16_t* t : {u"first", u"second", u"third"}) combo->AddString(t);
        cs->pControl = combo;
        return TRUE;
      }
      if (cs->nID == 597) {
        auto* edit = new CXTPControlEdit;
        edit->SetWidth(100);
        edit->SetTooltip(u"Keyword");
        edit->SetEditHint(u"Search for...");
        cs->pControl = edit;
        return TRUE;
      }
      if (cs->nID == 598) {
        auto* edit = new CXTPControlEdit;
        edit->SetWidth(100);
        edit->SetEditHint(u"Password");
        edit->SetEditStyle(ES_PASSWORD);
        cs->pControl = edit;
        return TRUE;
      }
      if (cs->nID == 683) {
        auto* check = new CXTPControlCheckBox;
        check->SetCaption(u"mine");
        cs->pControl = check;
        return TRUE;
      }
      if (cs->nID == 434 && date.Create(WS_CHILD | WS_VISIBLE | DTS_SHOWNONE, RECT{0, 0, 100, 22}, this, 434)) {
        auto* custom = CXTPControlCustom::CreateControlCustom(&date);
        custom->SetWidth(100);
        cs->pControl = custom;
        return TRUE;
      }
      if (cs->nID == 990) {
        auto* progress = new CXTPControlProgress;
        progress->SetWidth(80);
        progress->SetPos(50);
        cs->pControl = progress;
        return TRUE;
      }
      return FALSE;  // the toolbar's own button
    }
    if (message == WM_XTP_UPDATECMDUI) {
      auto* ui = reinterpret_cast<CCmdUI*>(lParam);
      if (ui->m_nID == 301) ui->Enable(enable301);
      if (ui->m_nID == 300) ui->SetCheck(0);
      return 0;
    }
    if (message == WM_COMMAND && lParam != 0) {
      commands.push_back(LOWORD(wParam));
      return 0;
    }
    if (message == WM_NOTIFY) {
      const auto* hdr = reinterpret_cast<NMHDR*>(lParam);
      NMXTPCONTROL note{*hdr, nullptr};
      if (hdr->code == CBN_XTP_EXECUTE) note.pControl = reinterpret_cast<NMXTPCONTROL*>(lParam)->pControl;
      notes.push_back(note);
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

HBITMAP Strip() {  // red then blue, each 32 x 32 with a magenta top-left corner
  HBITMAP strip = platform::ui::CreateBitmap32(64, 32, kRed, 255);
  for (int x = 32; x < 64; ++x)
    for (int y = 0; y < 32; ++y) platform::ui::SetBitmapPixel(strip, x, y, kBlue, 255);
  for (int left : {0, 32})
    for (int x = 0; x < 6; ++x)
      for (int y = 0; y < 6; ++y) platform::ui::SetBitmapPixel(strip, left + x, y, kMagenta, 255);
  return strip;
}

class ToolBar : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::EnsureApplication();
    ASSERT_TRUE(
        owner.CreateEx(0, AfxRegisterWndClass(0), u"owner", WS_POPUP | WS_VISIBLE, 0, 0, 800, 200, nullptr, nullptr));
    ASSERT_TRUE(bar.CreateToolBar(WS_CHILD | WS_VISIBLE, &owner));
    ASSERT_TRUE(bar.LoadToolBar(kToolbarId));
    HBITMAP strip = Strip();
    EXPECT_EQ(bar.SetIcons(strip), 2);
    DeleteObject(strip);
    bar.MoveWindow(0, 0, 800, 48);
    bar.RecalcLayout();
    platform::ui::PumpMessages();
  }
  void TearDown() override {
    bar.DestroyWindow();
    owner.DestroyWindow();
  }
  QWidget* Widget() { return platform::ui::WidgetOf(bar.m_hWnd); }
  void Click(int index) {
    const CRect r = bar.GetControlRect(index);
    QTest::mouseClick(Widget(), Qt::LeftButton, {}, QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    platform::ui::PumpMessages();
  }

  Owner owner;
  CXTPToolBar bar;
};

TEST_F(ToolBar, LoadsTheResourceWithTheOwnersControls) {
  EXPECT_EQ(owner.asked, (std::vector<UINT>{300, 301, 557, 597, 683}));
  CXTPControls* controls = bar.GetControls();
  ASSERT_EQ(controls->GetCount(), 5);
  const XTPControlType types[] = {xtpControlButton, xtpControlButton, xtpControlComboBox, xtpControlEdit,
                                  xtpControlCheckBox};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(controls->GetAt(i)->GetType(), types[i]) << i;
  EXPECT_TRUE(controls->FindControl(557)->GetBeginGroup());
  EXPECT_EQ(bar.GetIconSize(), CSize(32, 32));
  // Controls sit left to right without overlapping; the combo is its caption plus 150.
  for (int i = 1; i < 5; ++i) EXPECT_GE(bar.GetControlRect(i).left, bar.GetControlRect(i - 1).right) << i;
  EXPECT_GT(bar.GetControlRect(2).Width(), 150);
  CWnd* comboWindow = bar.GetControlWindow(controls->FindControl(557));
  ASSERT_NE(comboWindow, nullptr);
  EXPECT_EQ(static_cast<CComboBox*>(comboWindow)->GetCount(), 3);
  // A missing or malformed resource changes nothing.
  EXPECT_FALSE(bar.LoadToolBar(4711));
  EXPECT_FALSE(bar.LoadToolBar(989));
  EXPECT_EQ(bar.GetControls()->GetCount(), 5);
}

TEST_F(ToolBar, PaintsStripIconsWithTheKeyColourTransparent) {
  // Button 300 is enabled, 301 disabled by the owner's update handler (drawn embossed, not in colour).
  auto centreAndCorner = [&](const QImage& shot, int index) {
    const CRect r = bar.GetControlRect(index);
    const int top = r.top + (r.Height() - 32) / 2;
    return std::pair{ColourAt(shot, r.left + 4 + 16, top + 16), ColourAt(shot, r.left + 4 + 1, top + 1)};
  };
  QImage shot = GrabImage(bar.m_hWnd);
  ASSERT_FALSE(shot.isNull());
  const COLORREF back = ColourAt(shot, 1, 1);
  EXPECT_EQ(centreAndCorner(shot, 0), std::pair(kRed, back));  // the magenta corner shows the bar
  EXPECT_NE(centreAndCorner(shot, 1).first, kBlue);
  owner.enable301 = TRUE;
  bar.OnUpdateCmdUI();
  shot = GrabImage(bar.m_hWnd);
  EXPECT_EQ(centreAndCorner(shot, 1), std::pair(kBlue, back));
}

// A button under the pointer is highlighted; the pointer leaving the bar
// takes the highlight away.
TEST_F(ToolBar, TheHighlightGoesWhenThePointerLeaves) {
  const QImage idle = GrabImage(bar.m_hWnd);
  const CRect r = bar.GetControlRect(0);
  ::SendMessage(bar.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(r.CenterPoint().x, r.CenterPoint().y));
  const QImage hot = GrabImage(bar.m_hWnd);
  ::SendMessage(bar.m_hWnd, WM_MOUSELEAVE, 0, 0);
  const QImage left = GrabImage(bar.m_hWnd);
  ASSERT_FALSE(idle.isNull());
  EXPECT_NE(hot, idle);
  EXPECT_EQ(left, idle);
}

TEST_F(ToolBar, ClicksRunCommandsAndUpdateHandlersGateThem) {
  CXTPControl* second = bar.GetControls()->GetAt(1);
  EXPECT_FALSE(second->GetEnabled());  // the update pass ran after loading
  Click(0);
  Click(1);
  EXPECT_EQ(owner.commands, (std::vector<UINT>{300}));
  owner.enable301 = TRUE;
  bar.OnUpdateCmdUI();
  EXPECT_TRUE(second->GetEnabled());
  Click(1);
  auto* check = static_cast<CXTPControlCheckBox*>(bar.GetControls()->GetAt(4));
  Click(4);
  EXPECT_TRUE(check->GetChecked());
  EXPECT_EQ(owner.commands, (std::vector<UINT>{300, 301, 683}));
}

TEST_F(ToolBar, ComboAndEditNotifyTheOwnerWithCode100) {
  auto* combo = static_cast<CXTPControlComboBox*>(bar.GetControls()->FindControl(557));
  auto* comboWindow = static_cast<CComboBox*>(bar.GetControlWindow(combo));
  ASSERT_NE(comboWindow, nullptr);
  // A user's choice: the Qt combo's activation through the layer.
  auto* qcombo = platform::ui::WidgetOf(comboWindow->m_hWnd);
  ASSERT_NE(qcombo, nullptr);
  QTest::keyClick(qcombo, Qt::Key_Down);
  platform::ui::PumpMessages();
  ASSERT_EQ(owner.notes.size(), 1u);
  EXPECT_EQ(owner.notes[0].hdr.code, static_cast<UINT>(CBN_XTP_EXECUTE));
  EXPECT_EQ(owner.notes[0].hdr.idFrom, 557u);
  EXPECT_EQ(owner.notes[0].pControl, combo);
  EXPECT_EQ(combo->GetCurSel(), comboWindow->GetCurSel());
  EXPECT_GE(combo->GetCurSel(), 0);
  // The program's changes to the model reach the window.
  combo->AddString(u"fourth");
  combo->SetCurSel(3);
  bar.OnUpdateCmdUI();
  EXPECT_EQ(comboWindow->GetCount(), 4);
  EXPECT_EQ(comboWindow->GetCurSel(), 3);
  EXPECT_EQ(owner.notes.size(), 1u);  // a program's selection tells nobody

  auto* edit = static_cast<CXTPControlEdit*>(bar.GetControls()->FindControl(597));
  QWidget* qedit = platform::ui::WidgetOf(bar.GetControlWindow(edit)->m_hWnd);
  qedit->setFocus();
  QTest::keyClicks(qedit, "abc");
  platform::ui::PumpMessages();
  EXPECT_EQ(edit->GetEditText(), u"abc");
  EXPECT_EQ(owner.notes.size(), 1u);
  QTest::keyClick(qedit, Qt::Key_Return);
  platform::ui::PumpMessages();
  ASSERT_EQ(owner.notes.size(), 2u);
  EXPECT_EQ(owner.notes[1].pControl, edit);
}

TEST_F(ToolBar, EditsShowTheirCueTextAndMaskPasswords) {
  CXTPToolBar second;
  ASSERT_TRUE(second.CreateToolBar(WS_CHILD | WS_VISIBLE, &owner, 0xE802));
  ASSERT_TRUE(second.LoadToolBar(986));
  second.MoveWindow(0, 60, 400, 40);
  second.RecalcLayout();
  platform::ui::PumpMessages();
  auto* keyword = static_cast<CXTPControlEdit*>(second.GetControls()->FindControl(597));
  auto* secret = static_cast<CXTPControlEdit*>(second.GetControls()->FindControl(598));
  ASSERT_NE(keyword, nullptr);
  ASSERT_NE(secret, nullptr);
  auto* keywordWindow = static_cast<CEdit*>(second.GetControlWindow(keyword));
  auto* secretWindow = static_cast<CEdit*>(second.GetControlWindow(secret));
  ASSERT_NE(keywordWindow, nullptr);
  ASSERT_NE(secretWindow, nullptr);
  auto* qkeyword = qobject_cast<QLineEdit*>(platform::ui::WidgetOf(keywordWindow->m_hWnd));
  auto* qsecret = qobject_cast<QLineEdit*>(platform::ui::WidgetOf(secretWindow->m_hWnd));
  ASSERT_NE(qkeyword, nullptr);
  ASSERT_NE(qsecret, nullptr);
  EXPECT_EQ(qkeyword->placeholderText(), u"Search for..."_qs);
  EXPECT_EQ(qkeyword->echoMode(), QLineEdit::Normal);
  TCHAR cue[8] = {};
  EXPECT_TRUE(keywordWindow->GetCueBanner(cue, 8));
  EXPECT_EQ(std::u16string(cue), u"Search ");  // cut to the buffer, ended
  // The password field shows its cue and masks what is typed; the model keeps the text.
  EXPECT_EQ(qsecret->placeholderText(), u"Password"_qs);
  EXPECT_EQ(qsecret->echoMode(), QLineEdit::Password);
  qsecret->setFocus();
  QTest::keyClicks(qsecret, "s3cret");
  platform::ui::PumpMessages();
  EXPECT_EQ(secret->GetEditText(), u"s3cret");
  EXPECT_NE(qsecret->displayText(), u"s3cret"_qs);
  // A cue set later is shown at the next update pass.
  keyword->SetEditHint(u"Name");
  second.OnUpdateCmdUI();
  EXPECT_EQ(qkeyword->placeholderText(), u"Name"_qs);
  second.DestroyWindow();
}

TEST_F(ToolBar, TooltipsFollowTheControls) {
  CToolTipCtrl* tips = bar.GetToolTips();
  ASSERT_NE(tips, nullptr);
  EXPECT_EQ(tips->GetText(&bar, 3), u"문서종류 선택할 수 있습니다");
  EXPECT_EQ(tips->GetText(&bar, 4), u"Keyword");
  bar.GetControls()->GetAt(0)->SetTooltip(u"Save");
  bar.OnUpdateCmdUI();
  EXPECT_EQ(tips->GetText(&bar, 1), u"Save");
}

TEST_F(ToolBar, HostsCustomWindowsAndPaintsProgress) {
  CXTPToolBar second;
  ASSERT_TRUE(second.CreateToolBar(WS_CHILD | WS_VISIBLE, &owner, 0xE801));
  ASSERT_TRUE(second.LoadToolBar(987));
  second.MoveWindow(0, 60, 400, 40);
  second.RecalcLayout();
  platform::ui::PumpMessages();
  ASSERT_NE(owner.date.m_hWnd, nullptr);
  EXPECT_EQ(::GetParent(owner.date.m_hWnd), second.m_hWnd);
  CRect placed;
  ::GetWindowRect(owner.date.m_hWnd, &placed);
  ::ScreenToClient(second.m_hWnd, reinterpret_cast<LPPOINT>(&placed.left));
  const CRect slot = second.GetControlRect(0);
  EXPECT_EQ(placed.left, slot.left);
  EXPECT_EQ(placed.Width(), 100);
  // The date window's notifications reach the owner.
  NMHDR hdr{owner.date.m_hWnd, 434, DTN_DATETIMECHANGE};
  ::SendMessage(second.m_hWnd, WM_NOTIFY, 434, reinterpret_cast<LPARAM>(&hdr));
  ASSERT_FALSE(owner.notes.empty());
  EXPECT_EQ(owner.notes.back().hdr.code, static_cast<UINT>(DTN_DATETIMECHANGE));
  // Half the progress bar is filled.
  const QImage shot = GrabImage(second.m_hWnd);
  const CRect bar = second.GetControlRect(1);
  const int y = bar.top + bar.Height() / 2;
  EXPECT_EQ(ColourAt(shot, bar.left + bar.Width() / 4, y), RGB(40, 160, 60));
  EXPECT_EQ(ColourAt(shot, bar.right - bar.Width() / 4, y), RGB(255, 255, 255));
  second.DestroyWindow();
}

TEST_F(ToolBar, LoadingTakesTheBitmapResourceOfTheSameId) {
  QImage strip(64, 32, QImage::Format_RGB32);
  strip.fill(QColor(0, 0, 200));
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  strip.save(&buffer, "PNG");
  HINSTANCE app = AfxGetInstanceHandle();
  ASSERT_TRUE(platform::RegisterResource(app, RT_BITMAP, MAKEINTRESOURCE(kToolbarId), png.constData(),
                                         static_cast<DWORD>(png.size())));
  CXTPToolBar other;
  ASSERT_TRUE(other.CreateToolBar(WS_CHILD | WS_VISIBLE, &owner, 0xE802));
  ASSERT_TRUE(other.LoadToolBar(kToolbarId));
  EXPECT_TRUE(other.GetImageManager()->Lookup(300));
  EXPECT_TRUE(other.GetImageManager()->Lookup(301));
  EXPECT_EQ(other.GetImageManager()->GetImage(301, 32)->GetWidth(), 32);
  CXTPToolBar plain;  // without icons asked for
  ASSERT_TRUE(plain.CreateToolBar(WS_CHILD, &owner, 0xE803));
  ASSERT_TRUE(plain.LoadToolBar(kToolbarId, FALSE));
  EXPECT_EQ(plain.GetImageManager()->GetCount(), 0);
  platform::UnregisterResource(app, RT_BITMAP, MAKEINTRESOURCE(kToolbarId));
  other.DestroyWindow();
  plain.DestroyWindow();
}

TEST(ToolBarStrip, CutsImagesAndKeysOutTheMaskColour) {
  platform::ui::EnsureApplication();
  HBITMAP strip = Strip();
  CImageList list;
  EXPECT_EQ(XTPImageListAddStrip(list, strip, 32), 2);
  EXPECT_EQ(XTPImageListAddStrip(list, nullptr, 32), 0);
  EXPECT_EQ(XTPImageListAddStrip(list, strip, 0), 0);
  EXPECT_EQ(XTPImageListAddStrip(list, strip, 100), 0);  // wider than the strip
  ASSERT_EQ(list.GetImageCount(), 2);
  int cx = 0, cy = 0;
  list.GetIconSize(&cx, &cy);
  EXPECT_EQ(cx, 32);
  EXPECT_EQ(cy, 32);
  DeleteObject(strip);
}

}  // namespace
