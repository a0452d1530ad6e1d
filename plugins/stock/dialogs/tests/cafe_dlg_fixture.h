#pragma once
// The expert group window as the view makes it: the view on the fake broker
// (logged in), its run settings pointed at a web-API stand-in, and the
// user's member values as the member check leaves them. Header only.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "../../view/tests/scoped_webapi_base.h"
#include "../../view/tests/stock_view_fixture.h"
#include "cafe_dlg.h"
#include "login_info.h"
#include "stock_rec_dlg.h"
#include "webapi_standin.h"

namespace talvoro_test {

class CafeDlgTest : public StockViewBrokerTest {
 protected:
  void SetUp() override {
    StockViewBrokerTest::SetUp();
    ASSERT_TRUE(api_.Start()) << api_.last_error();
    ScriptLogin(40);
    view_ = OpenView();
    ASSERT_NE(view_, nullptr);
    base_ = std::make_unique<ScopedWebApiBase>(view_, api_.base_url());
  }
  void TearDown() override {
    base_.reset();
    StockViewBrokerTest::TearDown();
    api_.Stop();
  }
  // The user as the web API knows him: login record and member values, the
  // broker login state on.
  void LogInUser(int uidx, int co = 3, const char* token = "tok") {
    view_->m_pLoginInfo->user_idx = static_cast<uint32_t>(uidx);
    view_->m_pLoginInfo->com_idx = static_cast<uint32_t>(co);
    std::snprintf(view_->m_pLoginInfo->token, sizeof view_->m_pLoginInfo->token, "%s", token);
    view_->m_nServerUidx = uidx;
    view_->m_nServerCo = co;
    view_->m_strServerToken = token;
    view_->m_requests.m_bLoggedIn = 1;
  }
  CCafeDlg* cafe() const { return view_->m_pCafeDlg; }

  korvath::testing::WebApiStandIn api_;
  CStockView* view_ = nullptr;
  std::unique_ptr<ScopedWebApiBase> base_;
};

}  // namespace talvoro_test
