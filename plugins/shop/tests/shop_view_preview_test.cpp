// The shop item view's preview in the real browser: a page the web-API
// stand-in serves on loopback shows after a selection in the list; an
// address of another scheme is refused and the browser stays. Then a picture
// of the populated view.
#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "event_spin.h"
#include "platform/ui/window.h"
#include "shop_view_env.h"
#include "web_engine_env.h"
#include "window_shot.h"

namespace {

using shop_test::ShopViewTest;

class ShopPreviewTest : public ShopViewTest {
 protected:
  void SetUp() override {
    ShopViewTest::SetUp();
    api_.AddRoute("shops/green",
                  korvath::testing::Reply::Ok("<html><head><title>Green shop</title></head>"
                                              "<body style=\"margin:0;background:#00ff00\">green</body></html>",
                                              "text/html; charset=utf-8"));
    ASSERT_NE(OpenView(), nullptr);
    main_.ShowWindow(SW_SHOW);
    view_->ShowWindow(SW_SHOW);
    // The first show's fetch runs first, so that it does not empty the rows below.
    korvath::testing::Spin(5000, [&] { return !WaitingCalls().empty() && host_.waitingShown == 0; });
  }
  std::u16string Location() { return std::u16string(view_->m_wndBrowser.GetLocationURL().GetString()); }
  // Selects the row of `record` as a click does (the list's selection notification).
  void Click(CXTPReportRecord* record) {
    view_->m_wndList.ClickRow(RowOf(record), view_->m_wndList.GetColumns()->Find(3), false, false);
  }
};

TEST_F(ShopPreviewTest, SelectionShowsTheShopPageAndOtherSchemesAreRefused) {
  const std::string page = api_.url("/shops/green");
  const std::u16string pageW = platform::Utf8ToWide(page);
  const auto rows = SetRows({{u"Green", pageW.c_str()},
                             {u"Secret", u"file:///etc/passwd"},
                             {u"Script", u"javascript:alert(1)"},
                             {u"Blank", u"  JavaScript:document.write('x')"}});
  Click(rows[0]);
  korvath::testing::Spin(15000, [&] { return view_->m_wndBrowser.GetTitle() == u"Green shop"; });
  EXPECT_EQ(std::u16string(view_->m_wndBrowser.GetTitle().GetString()), u"Green shop");
  EXPECT_EQ(Location(), pageW);
  ASSERT_EQ(api_.RequestsTo("shops/green").size(), 1u);
  // Refused: the browser stays on the shop page.
  for (int i : {1, 2, 3}) {
    Click(rows[i]);
    korvath::testing::Spin(300);
    EXPECT_EQ(Location(), pageW) << i;
  }
  EXPECT_FALSE(view_->ShowPreview(u"data:text/html,<b>x</b>"));
  EXPECT_FALSE(view_->ShowPreview(u""));
  EXPECT_TRUE(view_->ShowPreview(u" HTTPS://127.0.0.1:1/ "));
}

TEST_F(ShopPreviewTest, PictureOfThePopulatedView) {
  const std::string page = api_.url("/shops/green");
  const std::u16string pageW = platform::Utf8ToWide(page);
  const auto rows = SetRows({{u"Green Mall", pageW.c_str()}, {u"Blue Mall", u"http://blue.example/"}});
  Click(rows[0]);
  HWND web = view_->m_wndBrowser.GetSafeHwnd();
  QImage shot;
  korvath::testing::Spin(15000, [&] {
    shot = korvath::testing::GrabImage(web);
    return !shot.isNull() && korvath::testing::ColourAt(shot, shot.width() / 2, shot.height() / 2) == RGB(0, 255, 0);
  });
  ASSERT_FALSE(shot.isNull());
  EXPECT_EQ(korvath::testing::ColourAt(shot, shot.width() / 2, shot.height() / 2), RGB(0, 255, 0));
  const QImage whole = korvath::testing::GrabImage(main_.GetSafeHwnd());
  ASSERT_FALSE(whole.isNull());
  const std::string png = std::string(KV_SCREENSHOT_DIR) + "/orlesk_view.png";
  EXPECT_TRUE(whole.save(QString::fromStdString(png)));
  // Non-trivial: the page's green on the right, something else on the list's side.
  const CRect list = ChildRect(view_->m_wndLeftTab, &main_);
  const CRect right = ChildRect(view_->m_wndRightTab, &main_);
  EXPECT_EQ(korvath::testing::ColourAt(whole, (right.left + right.right) / 2, (right.top + right.bottom) / 2),
            RGB(0, 255, 0));
  int colours = 0;
  COLORREF last = CLR_INVALID;
  for (int y = list.top + 2; y < list.bottom - 2 && colours < 3; y += 3) {
    const COLORREF c = korvath::testing::ColourAt(whole, (list.left + list.right) / 2, y);
    if (c != last) ++colours, last = c;
  }
  EXPECT_GE(colours, 3);
  // The splitter bar in the button shadow colour (scene 0).
  CRect bar = view_->m_rcSplitter;
  view_->ClientToScreen(&bar);
  main_.ScreenToClient(&bar);
  EXPECT_EQ(korvath::testing::ColourAt(whole, bar.CenterPoint().x, bar.CenterPoint().y),
            ::GetSysColor(COLOR_BTNSHADOW));
}

}  // namespace
