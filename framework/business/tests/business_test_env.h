// What the business tests share against the web-API stand-in: reading texts back, the request's field names,
// and the signed-in user with the run settings that point at the stand-in.
#pragma once

#include <curl/curl.h>

#include <string>
#include <vector>

#include "login_info.h"
#include "platform/base/codepage.h"
#include "run_settings.h"
#include "test_helpers.h"
#include "webapi_standin.h"

// Each test file has its own copy (its helpers live in its unnamed namespace too).
namespace {

// Heap texts, freed by the library's clear functions.
using korvath::testing::HeapText;

inline std::string Narrow(const TCHAR* t) { return t ? platform::WideToUtf8(t) : std::string("(null)"); }

inline std::vector<std::string> PartNames(const korvath::testing::RecordedRequest& r) {
  std::vector<std::string> names;
  for (const korvath::testing::MultipartPart& p : r.parts) names.push_back(p.name);
  return names;
}
inline std::string Field(const korvath::testing::RecordedRequest& r, const char* name) {
  return r.Field(name).value_or("(none)");
}

// The user the tests sign in as: user 501 of company 9, "kim".
inline void FillTestLogin(login_info_s& login) {
  login.user_idx = 501;
  login.com_idx = 9;
  LOGIN_INFO_SET_W(login, login_id, u"kim");
}

// The run settings pointing at the stand-in's "/api", the test user, and a
// curl handle for the calls.
class BusinessApiTest : public korvath::testing::WebApiTest {
 protected:
  void SetUp() override {
    WebApiTest::SetUp();
    GfxClearAppRunSettings(&settings_, 0);
    settings_.web_api_url = HeapText(platform::Utf8ToWide(api_.base_url() + "/api"));
    settings_.server_script_type = 3;
    FillTestLogin(login_);
    curl_ = curl_easy_init();
  }
  void TearDown() override {
    curl_easy_cleanup(curl_);
    curl_ = nullptr;
    GfxClearAppRunSettings(&settings_, 0);
    WebApiTest::TearDown();
  }

  app_run_setting_s settings_{};
  login_info_s login_{};
  CURL* curl_ = nullptr;
};

}  // namespace
