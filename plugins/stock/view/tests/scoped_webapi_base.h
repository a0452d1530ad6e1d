#pragma once
// Points the view's run settings at a local web-API stand-in for one scope
// (the old base comes back when the scope ends). Header only.
#include <cstdlib>
#include <cstring>
#include <string>

#include "app_run_setting.h"
#include "platform/base/codepage.h"
#include "stock_view.h"
#include "webapi_standin.h"

namespace talvoro_test {

class ScopedWebApiBase {
 public:
  ScopedWebApiBase(CStockView* view, const std::string& base) : settings_(view ? view->m_pAppSetting : nullptr) {
    if (!settings_) return;
    saved_ = settings_->web_api_url;
    savedType_ = settings_->server_script_type;
    text_ = platform::Utf8ToWide(base);
    settings_->web_api_url = text_.data();
    settings_->server_script_type = 3;
  }
  ~ScopedWebApiBase() {
    if (!settings_) return;
    settings_->web_api_url = saved_;
    settings_->server_script_type = savedType_;
  }
  ScopedWebApiBase(const ScopedWebApiBase&) = delete;
  ScopedWebApiBase& operator=(const ScopedWebApiBase&) = delete;

 private:
  app_run_setting_s* settings_;
  TCHAR* saved_ = nullptr;
  BYTE savedType_ = 0;
  std::u16string text_;
};

}  // namespace talvoro_test
