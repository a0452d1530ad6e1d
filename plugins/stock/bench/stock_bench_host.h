#pragma once
// The host of the view tests outside a test, for the stock benchmarks: the
// plug-in loaded from the stage and its stock view made under the host's main
// window, the view's main timer stopped so that a benchmark drives it alone.
// Header only.
#include <gtest/gtest.h>

#include <cstring>

#include "gelphin_test_host.h"
#include "platform/base/codepage.h"
#include "stock_view.h"

namespace talvoro_bench {

class StockBenchHost : public gelphin_test::HostFixture<::testing::Test> {
 public:
  void TestBody() override {}
  // The view, or null when the plug-in or its module cannot be made.
  CStockView* Open() {
    OpenHost();
    int code = -1;
    h_ = loader_.LoadDLL(platform::Utf8ToWide(KV_TALVORO_PLUGIN).c_str(), &code, nullptr);
    if (!h_) return nullptr;
    if (loader_.CreateAllSubModules(h_, platform::Utf8ToWide(KV_TALVORO_PLUGIN).c_str(), tagMenuPos{1, 1, 1, 0, 0},
                                    &main_, &shared_, 0, "stock", u"", nullptr, u'\t', 0, RECT{0, 36, 820, 720}, 0, 0,
                                    0, 0, -1) != 1)
      return nullptr;
    gelphin_test::Pump();
    auto* wnd = dynamic_cast<CView*>(loader_.GetNthWndPtr(h_, 0));
    if (!wnd || std::strcmp(wnd->GetRuntimeClass()->m_lpszClassName, "CStockView") != 0) return nullptr;
    auto* view = static_cast<CStockView*>(wnd);
    view->KillTimer(STOCK_TIMER_MAIN);
    return view;
  }
  void Close() { CloseHost(); }
};

}  // namespace talvoro_bench
