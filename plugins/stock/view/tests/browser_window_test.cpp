// The stock view's browser window: made hidden and topmost over the view's
// rectangle, holding the blank page without starting the display engine, and
// gone with its content file when the view shuts down.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../../browser/webform.h"
#include "stock_view_fixture.h"
#include "test_env.h"

namespace talvoro_test {
namespace {

// Gives each test a temp directory of its own through TMPDIR, so that the content files found
// there can only come from that test. The test opens a view, inspects the hidden window and its
// child control, then destroys the submodules and checks that the same handles and files are gone.
class StockBrowserWindowTest : public StockViewTest {
 protected:
  void SetUp() override {
    temp_ = korvath::testing::MakeTempDir("stock-browser");
    // Set before the base SetUp, so that everything started there already sees the new directory.
    setenv("TMPDIR", temp_.c_str(), 1);
    StockViewTest::SetUp();
  }
  void TearDown() override {
    StockViewTest::TearDown();
    unsetenv("TMPDIR");
  }
  std::vector<std::string> ContentFiles() const {
    std::vector<std::string> files;
    // A match at position 0 means the name starts with the prefix: "wbf1" counts, "awbf1" does
    // not.
    for (const auto& entry : std::filesystem::directory_iterator(temp_))
      if (entry.path().filename().string().rfind("wbf", 0) == 0) files.push_back(entry.path().string());
    return files;
  }
  std::string temp_;
};

TEST_F(StockBrowserWindowTest, ViewHoldsAHiddenBlankBrowserWindow) {
  CStockView* view = OpenView();
  ASSERT_NE(view, nullptr);
  CxWebWnd* web = view->m_pWebWnd;
  ASSERT_NE(web, nullptr);
  ASSERT_TRUE(::IsWindow(web->m_hWnd));
  EXPECT_FALSE(web->IsWindowVisible());
  EXPECT_EQ(::GetParent(web->m_hWnd), nullptr);  // made without a parent
  EXPECT_NE(web->GetStyle() & WS_POPUP, 0u);
  EXPECT_NE(web->GetExStyle() & WS_EX_TOPMOST, 0u);
  EXPECT_TRUE(web->m_bHideOnClose);
  CRect viewRect;
  view->GetWindowRect(&viewRect);
  EXPECT_EQ(web->m_nWidth, viewRect.Width());
  EXPECT_EQ(web->m_nHeight, viewRect.Height());

  HWND child = ::GetDlgItem(web->m_hWnd, IDC_WEB_WND_BROWSER);
  ASSERT_EQ(child, web->m_hWebWnd);
  char16_t cls[32] = {};
  ::GetClassName(child, cls, 32);
  EXPECT_EQ(std::u16string(cls), u"WebformClass");
  EXPECT_EQ(platform::ui::GetWindowTextString(child), u"about:blank");
  auto* browser = reinterpret_cast<IWebformBrowser*>(::SendMessage(child, WEBFORM_BROWSER, 0, 0));
  ASSERT_NE(browser, nullptr);
  EXPECT_FALSE(browser->IsEngineStarted());
  // Gives back the reference the message handed out, before the window goes away.
  browser->Release();
  EXPECT_EQ(ContentFiles().size(), 1u);  // prepared by Ready

  // Copied now because web and view must not be read once the submodules are destroyed.
  const HWND webWnd = web->m_hWnd;
  loader_.DestroyAllSubModules(h_);
  gelphin_test::Pump();
  EXPECT_FALSE(::IsWindow(webWnd));
  EXPECT_FALSE(::IsWindow(child));
  EXPECT_TRUE(ContentFiles().empty());
}

}  // namespace
}  // namespace talvoro_test
