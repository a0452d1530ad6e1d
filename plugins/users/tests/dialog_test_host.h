#pragma once
// The host side of the Gelphin dialog tests: a view base whose host answers
// keyword requests with the text of the asked language (and records the keys),
// the run settings pointed at the web-API stand-in, a logged-in user, and a
// modal runner that does its work inside the dialog's loop.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app_run_setting.h"
#include "db_view_base.h"
#include "login_info.h"
#include "message_boxes.h"
#include "platform/base/codepage.h"
#include "platform/ui/app.h"
#include "platform/ui/dialog.h"
#include "run_settings.h"
#include "test_helpers.h"
#include "vexa_codes.h"
#include "vexa_contract.h"
#include "webapi_standin.h"

namespace gelphin_test {

class DialogOwnerView : public CDbViewBase {
 public:
  int DoThread_Proc(LPCTSTR, int, void*, callbackdef_work_progress) override { return 0; }
};

inline std::vector<std::u16string>& AskedKeys() {
  static std::vector<std::u16string> keys;
  return keys;
}

inline int AnswerKeyword(void*, int type, int code, DWORD, DWORD, DWORD language, LPCTSTR key, LPCTSTR english,
                         LPCTSTR korean, void*, int* outValue, int* outOk, TCHAR* outText, VexaResultPkt_s*, void*,
                         int, void*, callbackdef_vexa_result, void*, callbackdef_vexa_result) {
  *outValue = 0;
  *outOk = 0;
  if (type != VEXA_NOTI_SERVICE || code != VEXA_SVC_GET_KEYWORD || !outText) return 0;
  AskedKeys().push_back(key ? key : u"");
  const TCHAR* text = language == VEXA_LANG_KOREAN ? korean : english;
  const std::u16string answer = text ? text : u"";
  std::copy(answer.begin(), answer.end(), outText);
  outText[answer.size()] = 0;
  *outOk = 1;
  return 0;
}

class DialogTest : public korvath::testing::WebApiTest {
 protected:
  void SetUp() override {
    WebApiTest::SetUp();
    platform::ui::EnsureApplication();
    AskedKeys().clear();
    GfxClearAppRunSettings(&settings_, 0);
    settings_.web_api_url = korvath::testing::HeapText(platform::Utf8ToWide(api_.base_url() + "/api"));
    settings_.server_script_type = 3;
    std::memset(&shared_, 0, sizeof shared_);
    shared_.cbwnd = this;
    shared_.OnMainFrameFunc = AnswerKeyword;
    user_.com_idx = 3;
    user_.user_idx = 12;
    user_.level = 90;
    LOGIN_INFO_SET_W(user_, com_id, u"acme");
    LOGIN_INFO_SET_W(user_, login_id, u"boss");
    view_.SetLoginInfo(&user_, nullptr, 1);
    view_.SetSharedData(nullptr, &shared_, &settings_);
    view_.SetCurLanguage(VEXA_LANG_ENGLISH);
  }
  void TearDown() override {
    std::free(settings_.web_api_url);
    settings_.web_api_url = nullptr;
    WebApiTest::TearDown();
  }

  // Runs `dlg` modally and does `action` once it is up; a dialog still open
  // afterwards is noted and closed with IDCANCEL. DoModal's result.
  INT_PTR Run(CDialog& dlg, const std::function<void()>& action) {
    stillOpen_ = false;
    QTimer::singleShot(0, [&] {
      action();
      stillOpen_ = dlg.m_hWnd && ::IsWindowVisible(dlg.m_hWnd) != FALSE;
      if (stillOpen_) dlg.SendMessage(WM_CLOSE);
    });
    return dlg.DoModal();
  }

  app_run_setting_s settings_{};
  login_info_s user_{};
  SharedWnds_s shared_{};
  DialogOwnerView view_;
  korvath::testing::MessageBoxes boxes_;
  bool stillOpen_ = false;
};

}  // namespace gelphin_test
