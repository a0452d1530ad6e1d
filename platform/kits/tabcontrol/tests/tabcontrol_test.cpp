// The tab control (offscreen Qt): strip icons and captions on the tabs, pages
// shown by selection, clicks and keys through the window layer's input, the
// parent's notification, tool tips.
#include "platform/kits/tabcontrol/tabcontrol.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QTest>
#include <vector>

#include "platform/sys/resources.h"
#include "platform/ui/app.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/controls.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/win_qt.h"
#include "window_shot.h"

namespace {

using korvath::testing::ColourAt;
using korvath::testing::GrabImage;

constexpr COLORREF kRed = RGB(220, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 200);
constexpr COLORREF kMagenta = RGB(255, 0, 255);

// Records what reaches the tab control's parent, in order of arrival. Both overrides still call
// the base class, so normal message handling goes on after the recording.
class Owner : public CWnd {
 public:
  std::vector<UINT_PTR> changes;  // idFrom of each TCN_SELCHANGE
  std::vector<UINT> commands;     // ids of WM_COMMAND
  std::vector<UINT> notes;        // codes of other notifications
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    const auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    if (hdr->code == TCN_SELCHANGE) changes.push_back(hdr->idFrom);
    else notes.push_back(hdr->code);
    return CWnd::OnNotify(wParam, lParam, result);
  }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    commands.push_back(LOWORD(wParam));
    return CWnd::OnCommand(wParam, lParam);
  }
};

// Each test gets a fresh visible owner holding a tab control with two pages. The image indices are
// crossed on purpose: tab 0 uses image 1 (blue) and tab 1 uses image 0 (red), so mixing up tab
// index and image index makes a test fail.
class TabControl : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::EnsureApplication();
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), u"owner", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                               nullptr));
    // The control id 2025 is what the owner later sees as idFrom in its recorded changes.
    ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 300, 200}, &owner, 2025));
    // 32 x 16 pixels make two 16-pixel images: the whole strip starts red and the loop turns
    // columns 16 to 31 blue, leaving image 0 red and image 1 blue.
    HBITMAP strip = platform::ui::CreateBitmap32(32, 16, kRed, 255);
    for (int x = 16; x < 32; ++x)
      for (int y = 0; y < 16; ++y) platform::ui::SetBitmapPixel(strip, x, y, kBlue, 255);
    // Puts a 4 x 4 patch of the key colour in the top left corner of each image, which the paint
    // test probes at offset (1, 1).
    for (int left : {0, 16})
      for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y) platform::ui::SetBitmapPixel(strip, left + x, y, kMagenta, 255);
    EXPECT_EQ(tabs.SetIcons(strip), 2);
    // Painting happens after this, so the control's icons must not depend on this handle.
    DeleteObject(strip);
    // The pages start as 10 x 10 children of the owner; their final size has to come from the tab
    // control.
    for (CStatic* page : {&first, &second})
      ASSERT_TRUE(page->Create(u"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 10, 10}, &owner, 0));
    tabs.EnableToolTips();
    tabs.InsertItem(0, u"Approvers", first.m_hWnd, 1);
    tabs.InsertItem(1, u"Referer List", second.m_hWnd, 0)->SetTooltip(u"referers");
    platform::ui::PumpMessages();
  }
  void TearDown() override {
    tabs.DestroyWindow();
    owner.DestroyWindow();
  }
  // Right and bottom lie just outside a rectangle, so the offsets keep the point inside the tab: a
  // tab ending at x = 100 is clicked at x = 97. Pumping lets queued messages finish before the
  // caller checks results.
  void Click(int index) {
    const CRect r = tabs.GetItem(index)->GetRect();
    QTest::mouseClick(platform::ui::WidgetOf(tabs.m_hWnd), Qt::LeftButton, {}, QPoint(r.right - 3, r.bottom - 4));
    platform::ui::PumpMessages();
  }
  // IsWindowVisible also needs visible ancestors; the owner is created with WS_VISIBLE, so the
  // answer reflects the page's own state.
  bool Shown(const CWnd& w) const { return ::IsWindowVisible(w.m_hWnd); }

  Owner owner;
  CXTPTabControl tabs;
  CStatic first, second;
};

TEST_F(TabControl, PaintsStripIconsOnTheTabs) {
  const QImage shot = GrabImage(tabs.m_hWnd);
  ASSERT_FALSE(shot.isNull());
  for (auto [index, colour] : {std::pair{0, kBlue}, std::pair{1, kRed}}) {
    const CRect r = tabs.GetItem(index)->GetRect();
    // Icons are expected 6 pixels from the tab's left edge and centred vertically: a tab 22 pixels
    // high puts the icon 3 pixels below its top. Offset (8, 8) then samples the icon's middle.
    const int left = r.left + 6, top = r.top + (r.Height() - 16) / 2;
    EXPECT_EQ(ColourAt(shot, left + 8, top + 8), colour) << index;
    EXPECT_NE(ColourAt(shot, left + 1, top + 1), kMagenta) << index;  // the key colour is transparent
  }
}

TEST_F(TabControl, IconsFromABitmapResource) {
  QImage strip(48, 16, QImage::Format_RGB32);  // three 16-pixel images
  strip.fill(QColor(255, 0, 255));
  // Only the middle image becomes green; images 0 and 2 stay entirely key colour.
  for (int x = 16; x < 32; ++x)
    for (int y = 0; y < 16; ++y) strip.setPixelColor(x, y, QColor(0, 200, 0));
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  strip.save(&buffer, "PNG");
  HINSTANCE app = AfxGetInstanceHandle();
  ASSERT_TRUE(platform::RegisterResource(app, RT_BITMAP, MAKEINTRESOURCE(214), png.constData(),
                                         static_cast<DWORD>(png.size())));
  EXPECT_EQ(tabs.SetIcons(214u), 3);
  // The failed load must also leave the earlier icons in place, since tab 0 is still expected to
  // paint green below.
  EXPECT_EQ(tabs.SetIcons(215u), 0);  // no such bitmap
  tabs.GetItem(0)->SetImageIndex(1);
  tabs.GetItem(1)->SetImageIndex(0);  // all key colour: nothing of it shows
  platform::ui::PumpMessages();
  const QImage shot = GrabImage(tabs.m_hWnd);
  for (int index : {0, 1}) {
    const CRect r = tabs.GetItem(index)->GetRect();
    const COLORREF centre = ColourAt(shot, r.left + 6 + 8, r.top + (r.Height() - 16) / 2 + 8);
    if (index == 0) EXPECT_EQ(centre, RGB(0, 200, 0));
    else EXPECT_NE(centre, kMagenta);
  }
  platform::UnregisterResource(app, RT_BITMAP, MAKEINTRESOURCE(214));
}

TEST_F(TabControl, ClicksAndKeysSelectPagesAndNotifyTheParent) {
  // SetUp never selects a tab, so the first one inserted must have become current by itself.
  EXPECT_EQ(tabs.GetCurSel(), 0);
  EXPECT_TRUE(Shown(first));
  EXPECT_FALSE(Shown(second));
  const CRect page = tabs.GetPageRect();
  CRect placed;
  ::GetWindowRect(first.m_hWnd, &placed);
  // GetWindowRect answers in screen coordinates while the page rectangle belongs to the control,
  // so only the widths are compared.
  EXPECT_EQ(placed.Width(), page.Width());
  Click(1);
  EXPECT_EQ(tabs.GetCurSel(), 1);
  EXPECT_FALSE(Shown(first));
  EXPECT_TRUE(Shown(second));
  EXPECT_EQ(owner.changes, (std::vector<UINT_PTR>{2025}));
  Click(1);  // the selected tab again: no change
  QTest::keyClick(platform::ui::WidgetOf(tabs.m_hWnd), Qt::Key_Left);
  platform::ui::PumpMessages();
  EXPECT_EQ(tabs.GetCurSel(), 0);
  // One change from the first click, none from the repeated click and one from the Left key make
  // two.
  EXPECT_EQ(owner.changes.size(), 2u);
  EXPECT_EQ(tabs.SetCurSel(1), 1);  // from code: shown, nobody told
  EXPECT_TRUE(Shown(second));
  EXPECT_EQ(owner.changes.size(), 2u);
  EXPECT_EQ(tabs.SetCurSel(5), -1);
}

TEST_F(TabControl, ItemsToolTipsAndDeletion) {
  CToolTipCtrl* tips = tabs.GetToolTips();
  ASSERT_NE(tips, nullptr);
  // Tool ids are the tab index plus one: tab 0 answers to id 1 and tab 1 to id 2.
  EXPECT_EQ(tips->GetText(&tabs, 1), u"Approvers");  // the caption when the tab has no tip of its own
  EXPECT_EQ(tips->GetText(&tabs, 2), u"referers");
  EXPECT_EQ(tabs.HitTest(CPoint(-5, -5)), -1);
  tabs.SetCurSel(1);
  tabs.InsertItem(0, u"Files");  // the selection follows its tab
  EXPECT_EQ(tabs.GetCurSel(), 2);
  EXPECT_TRUE(tabs.GetItem(2)->IsSelected());
  EXPECT_EQ(tabs.GetItem(2)->GetIndex(), 2);
  // Removing the tab in front shifts the selected one back from index 2 to 1.
  EXPECT_TRUE(tabs.DeleteItem(0));
  EXPECT_EQ(tabs.GetCurSel(), 1);
  EXPECT_FALSE(tabs.DeleteItem(7));
  tabs.DeleteAllItems();
  EXPECT_EQ(tabs.GetItemCount(), 0);
  EXPECT_EQ(tabs.GetSelectedItem(), nullptr);
}

}  // namespace

namespace {

// With forwarding on, a page's commands and notifications reach the owner as they came; off, they stay.
TEST_F(TabControl, ForwardsThePagesMessagesWhenAsked) {
  CButton button;
  ASSERT_TRUE(button.Create(u"go", WS_CHILD | WS_VISIBLE, RECT{0, 0, 40, 20}, &owner, 77));
  tabs.InsertItem(2, u"Buttons", button.m_hWnd, -1);  // the tab becomes the page's parent
  // NM_RCLICK is negative, hence the cast to the unsigned code field. It differs from
  // TCN_SELCHANGE, so the owner files it under notes.
  NMHDR note{button.m_hWnd, 77, static_cast<UINT>(NM_RCLICK)};
  for (BOOL forward : {FALSE, TRUE}) {
    tabs.SetForwardPageMessages(forward);
    // Clearing in each round keeps the forwarded round from counting anything left by the one
    // before.
    owner.commands.clear();
    owner.notes.clear();
    ::SendMessage(tabs.m_hWnd, WM_COMMAND, MAKEWPARAM(77, BN_CLICKED), reinterpret_cast<LPARAM>(button.m_hWnd));
    ::SendMessage(tabs.m_hWnd, WM_NOTIFY, 77, reinterpret_cast<LPARAM>(&note));
    EXPECT_EQ(owner.commands, forward ? std::vector<UINT>{77} : std::vector<UINT>{}) << forward;
    EXPECT_EQ(owner.notes, forward ? std::vector<UINT>{static_cast<UINT>(NM_RCLICK)} : std::vector<UINT>{}) << forward;
  }
  // The button is local to this test and is gone before TearDown runs, so its tab is removed
  // first.
  tabs.DeleteItem(2);
}

}  // namespace
