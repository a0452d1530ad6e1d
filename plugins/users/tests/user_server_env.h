// The user server's tests: the web-API stand-in, a logged-in member (user 12
// of company 21), a connection, and run settings that point at the stand-in.
#pragma once

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "login_info.h"
#include "user_server.h"
#include "webapi_standin.h"

namespace {

const bool kCurlReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;

struct CurlDeleter {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
};

class UserServerEnv : public korvath::testing::WebApiTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kCurlReady);
    WebApiTest::SetUp();
    login_.user_idx = 12;
    login_.com_idx = 21;
    curl_.reset(curl_easy_init());
  }
  // The stand-in's web API ("/api", PHP scripts) and the b2b text `b2b`.
  gelphin::UserServerSettings StandInSettings(const char16_t* b2b) const {
    gelphin::UserServerSettings s;
    const std::string base = api_.base_url() + "/api";
    s.webApiBase.assign(base.begin(), base.end());
    s.scriptType = SCRIPT_TYPE_PHP;
    s.b2b = b2b;
    return s;
  }

  login_info_s login_{};
  std::unique_ptr<CURL, CurlDeleter> curl_;
};

}  // namespace
