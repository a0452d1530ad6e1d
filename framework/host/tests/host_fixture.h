#pragma once
// What the host tests share: the UI thread, a host main window, and a shared
// record whose callbacks record every argument they receive.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "login_info.h"
#include "platform/ui/app.h"
#include "platform/ui/window.h"
#include "platform/ui/wnd.h"
#include "search_condition.h"
#include "vexa_contract.h"

namespace host_test {

// One call of a host callback, every argument kept.
struct ServiceCall {
  void* cbwnd;
  int type, code;
  DWORD d1, d2, d3;
  std::u16string t1, t2, t3;
  bool t1Null, t2Null, t3Null;
  const void* t3Raw;
  void* t4;
  TCHAR* outText;
  VexaResultPkt_s* pkt;
  void* data;
  int n;
  void* cbContext;
  callbackdef_vexa_result cb;
  void* cbContext2;
  callbackdef_vexa_result cb2;
};

struct NotifyCall {
  void* notiwnd;
  int kind, code;
  DWORD value;
  double a, b;
  std::u16string text1, text2;
  void* data;
  int zero;
  TCHAR* outText;
  int e, f;
  CWnd* cbWnd;
  callbackdef_vexa_result cb;
  int cbId;
};

inline std::vector<ServiceCall>& ServiceCalls() {
  static std::vector<ServiceCall> calls;
  return calls;
}
inline std::vector<NotifyCall>& NotifyCalls() {
  static std::vector<NotifyCall> calls;
  return calls;
}
// What the callbacks answer.
inline int& AnswerOk() {
  static int ok = 1;
  return ok;
}
inline int& AnswerValue() {
  static int v = 0;
  return v;
}
inline int& AnswerResult() {
  static int r = 0;
  return r;
}

inline std::u16string Text(LPCTSTR s) { return s ? std::u16string(s) : std::u16string(); }

inline int OnMainFrameFunc(void* cbwnd, int type, int code, DWORD d1, DWORD d2, DWORD d3, LPCTSTR t1, LPCTSTR t2,
                           LPCTSTR t3, void* t4, int* outValue, int* outOk, TCHAR* outText, VexaResultPkt_s* pkt,
                           void* data, int n, void* cbContext, callbackdef_vexa_result cb, void* cbContext2,
                           callbackdef_vexa_result cb2) {
  ServiceCalls().push_back({cbwnd, type, code, d1, d2, d3, code == VEXA_SVC_SEND_SMS ? u"" : Text(t1), Text(t2),
                            code == VEXA_SVC_SEND_SMS ? u"" : Text(t3), !t1, !t2, !t3, t3, t4, outText, pkt, data, n,
                            cbContext, cb, cbContext2, cb2});
  if (code == VEXA_SVC_SEND_SMS) ServiceCalls().back().t1 = Text(t1);
  *outValue = AnswerValue();
  *outOk = AnswerOk();
  if (outText && code == VEXA_SVC_GET_KEYWORD) {
    const std::u16string answer = u"answer:" + Text(t1);
    std::copy(answer.begin(), answer.end(), outText);
    outText[answer.size()] = 0;
  }
  return AnswerResult();
}

inline int OnNotifyMsg(void* notiwnd, int kind, int code, DWORD value, double a, double b, LPCTSTR text1,
                       LPCTSTR text2, void* data, int zero, int* outValue, int* outOk, TCHAR* outText, int e, int f,
                       CWnd* cbWnd, callbackdef_vexa_result cb, int cbId) {
  NotifyCalls().push_back({notiwnd, kind, code, value, a, b, Text(text1), Text(text2), data, zero, outText, e, f,
                           cbWnd, cb, cbId});
  *outValue = AnswerValue();
  *outOk = AnswerOk();
  return AnswerResult();
}

struct CreatedCall {
  void* cbwnd;
  int zero;
  UINT ctrlId;
  int moduleNo;
  CWnd* wnd;
  int minusOne;
  TCHAR* param;
  int zero2;
};
inline std::vector<CreatedCall>& CreatedCalls() {
  static std::vector<CreatedCall> calls;
  return calls;
}
inline int OnCreated(void* cbwnd, int zero, UINT ctrlId, int moduleNo, CWnd* wnd, int minusOne, void*, void*,
                     TCHAR* param, DWORD, int zero2) {
  CreatedCalls().push_back({cbwnd, zero, ctrlId, moduleNo, wnd, minusOne, param, zero2});
  return 0;
}

// A host: a top-level main window and the shared record the host fills.
class HostFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::EnsureApplication();
    ServiceCalls().clear();
    NotifyCalls().clear();
    CreatedCalls().clear();
    AnswerOk() = 1;
    AnswerValue() = 0;
    AnswerResult() = 0;
    baseline_ = platform::ui::WindowCount();
    ASSERT_TRUE(main_.CreateEx(0, nullptr, u"host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr));
    login_ = login_info_s{};
    login_.com_idx = 11;
    login_.branch_idx = 22;
    login_.user_idx = 33;
    login_.user_type = 2;
    login_.level = 50;
    LOGIN_INFO_SET_W(login_, login_id, u"tester");
    search_ = search_condition_s{};
    shared_ = SharedWnds_s{};
    shared_.mainwnd = &main_;
    shared_.cbwnd = &main_;
    shared_.notiwnd = &main_;
    shared_.user = &login_;
    shared_.search = &search_;
    shared_.OnMainFrameFunc = &OnMainFrameFunc;
    shared_.OnNotifyMsg = &OnNotifyMsg;
    shared_.OnCreated = &OnCreated;
  }
  void TearDown() override {
    main_.DestroyWindow();
    platform::ui::PumpMessages();
  }

  size_t baseline_ = 0;
  CWnd main_;
  login_info_s login_{};
  search_condition_s search_{};
  SharedWnds_s shared_{};
};

}  // namespace host_test
