// The shop list of the tests: a windowless list with the marker column and
// the eight cells of a shop row, run settings that point at the web-API
// stand-in with its four API header values, and a signed-in editor.
#pragma once

#include <string>
#include <vector>

#include "app_run_setting.h"
#include "my_report_ctrl.h"
#include "platform/base/codepage.h"
#include "run_settings.h"
#include "shop_list.h"
#include "test_helpers.h"
#include "webapi_standin.h"

namespace {

inline std::string Narrow(const CString& s) {
  return platform::WideToUtf8(std::u16string_view(s.GetString(), s.GetLength()));
}

inline orlesk::CCategoryRptCtlRecord* Row(CMyReportCtrl& list, int record) {
  return dynamic_cast<orlesk::CCategoryRptCtlRecord*>(list.GetRecords()->GetAt(record));
}

class ShopListTest : public korvath::testing::WebApiTest {
 protected:
  void SetUp() override {
    WebApiTest::SetUp();
    platform::SetAnsiCodeSetForTesting("CP949");
    GfxClearAppRunSettings(&settings_, 0);
    settings_.web_api_url = korvath::testing::HeapText(platform::Utf8ToWide(api_.base_url() + "/api"));
    settings_.server_script_type = 3;
    const std::u16string key = u"k-77", user = u"shopper";
    std::copy(key.begin(), key.end(), reinterpret_cast<char16_t*>(settings_.http_c_api_key));
    std::copy(user.begin(), user.end(), reinterpret_cast<char16_t*>(settings_.http_c_api_uid));
    settings_.http_c_api_uidx = 31;
    settings_.http_c_api_token = 4242;
    login_.com_idx = 9;
    login_.branch_idx = 2;
    login_.user_idx = 501;
    login_.level = 5;
    list_.AddColumn(new CXTPReportColumn(0, u"", 8));
    for (int i = 1; i < orlesk::kShopCellCount; ++i) list_.AddColumn(new CXTPReportColumn(i, u"c", 40 + i));
  }
  void TearDown() override {
    GfxClearAppRunSettings(&settings_, 0);
    platform::SetAnsiCodeSetForTesting("");
    WebApiTest::TearDown();
  }
  int Read(const std::string& body, const TCHAR* category = u"쇼핑몰") {
    return orlesk::ReadShopListReply(body.data(), body.size(), category, &list_);
  }

  app_run_setting_s settings_{};
  login_info_s login_{};
  CMyReportCtrl list_;
};

}  // namespace
