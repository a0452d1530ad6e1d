#pragma once
// The web-API stand-in as the dialogs' browsers see it: every ".aspx" page
// answers one small HTML page, and the page requests are read back as the
// stand-in recorded them. Shared by the test programs of the windows that
// show web pages.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "event_spin.h"
#include "platform/kits/web/web_browser2.h"
#include "platform/ui/app.h"
#include "webapi_standin.h"

namespace korvath::testing {

class WebPageTest : public WebApiTest {
 public:
  using Params = std::vector<std::pair<std::string, std::string>>;

 protected:
  void SetUp() override {
    WebApiTest::SetUp();
    platform::ui::EnsureApplication();
    api_.AddRoute(".aspx", Reply::Ok("<html><head><title>page</title></head><body>page</body></html>",
                                     "text/html; charset=utf-8"));
  }
  // The page requests the stand-in saw (the engine may ask for more, such as an icon).
  std::vector<RecordedRequest> Pages() const { return api_.RequestsTo(".aspx"); }
  // Waits (15 s at most) until `count` pages were asked for and `browser` has loaded.
  void WaitForPages(size_t count, CWebBrowser2* browser) {
    Spin(15000, [&] { return Pages().size() >= count && browser && !browser->GetBusy(); });
  }
  // The query's parameters, decoded, in order.
  static Params ParamsOf(const RecordedRequest& r) {
    Params out;
    for (const auto& f : r.query_params) out.emplace_back(f.name, f.value);
    return out;
  }
};

}  // namespace korvath::testing
