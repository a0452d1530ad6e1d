// The attendance lists of the tests: four windowless reports, the signed-in
// user (an editor unless a test lowers the level) and run settings that
// point at the web-API stand-in.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app_run_setting.h"
#include "attend_fetch.h"
#include "my_report_ctrl.h"
#include "platform/base/codepage.h"
#include "run_settings.h"
#include "test_helpers.h"
#include "webapi_standin.h"

namespace {

inline std::string Narrow(const CString& s) {
  return platform::WideToUtf8(std::u16string_view(s.GetString(), s.GetLength()));
}

class AttendApiTest : public korvath::testing::WebApiTest {
 protected:
  void SetUp() override {
    WebApiTest::SetUp();
    GfxClearAppRunSettings(&settings_, 0);
    settings_.web_api_url = korvath::testing::HeapText(platform::Utf8ToWide(api_.base_url() + "/api"));
    settings_.server_script_type = 3;
    login_.com_idx = 9;
    login_.branch_idx = 2;
    login_.user_idx = 501;
    login_.project_idx = 7;
    login_.user_type = 1;
    login_.level = 5;
    std::u16string id = u"kim lee";
    std::copy(id.begin(), id.end(), login_.login_id);
    std::u16string code = u"과정&1";
    std::copy(code.begin(), code.end(), login_.project_code);
    std::string token = "tok+en/1";
    std::copy(token.begin(), token.end(), login_.token);
    login_.cvc[0] = 'c';
    login_.cvc2[0] = 'd';
    lists_.m_pLoginInfo = &login_;
    lists_.m_pAppSetting = &settings_;
    lists_.m_wndClientReport = &clients_;
    lists_.m_wndProjectReport = &projects_;
    lists_.m_wndAttendReport = &attends_;
    lists_.m_wndAttendReport2 = &attends2_;
    lists_.m_nYear = 2024;
    lists_.m_nMonth = 2;
  }
  void TearDown() override {
    GfxClearAppRunSettings(&settings_, 0);
    WebApiTest::TearDown();
  }

  app_run_setting_s settings_{};
  login_info_s login_{};
  CMyReportCtrl clients_, projects_, attends_, attends2_;
  gelphin::CAttendanceLists lists_;
};

}  // namespace
