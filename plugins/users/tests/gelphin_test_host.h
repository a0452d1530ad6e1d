#pragma once
// The launcher's side of a Gelphin view test: the host's main window, its run
// settings (pointed at the web-API stand-in when asked), a logged-in user, the
// shared record with a host that answers keyword, column and waiting-window
// requests and records what it was asked and told, Gelphin loaded from the
// stage and its modules created under the main window by a modules-on text.
// Header only; a fixture derives from HostFixture and uses its members.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "app_run_setting.h"
#include "base_views.h"
#include "login_info.h"
#include "platform/base/codepage.h"
#include "platform/sys/profile.h"
#include "platform/ui/app.h"
#include "platform/ui/view.h"
#include "platform/ui/window.h"
#include "plugin_loader.h"
#include "run_settings.h"
#include "search_condition.h"
#include "str_webapi.h"
#include "test_helpers.h"
#include "vexa_codes.h"
#include "vexa_contract.h"
#include "vexa_result_pkt.h"

namespace gelphin_test {

// One request or notice the host received.
struct HostCall {
  int type = 0;  // VEXA_NOTI_SERVICE (service callback) or the notify kind
  int code = 0;  // the service code, or the notify code
  DWORD d1 = 0, d2 = 0, d3 = 0;
  double a = 0, b = 0;  // the notify call's two numbers
  std::u16string t1, t2, t3;
  int n = 0;  // the service call's count, or the notify call's value
  // Of a notify call: its last number (the web window's slot), whether a
  // callback came with it.
  int id = 0;
  bool callback = false;
  // Of a service call: the first callback and its context.
  callbackdef_vexa_result cb = nullptr;
  void* cb_context = nullptr;
  // Of a service call: the second callback and its context.
  callbackdef_vexa_result cb2 = nullptr;
  void* cb2_context = nullptr;
  // The call's data pointer (a service's data argument, a notify call's
  // data block) and a notify call's window.
  void* data = nullptr;
  CWnd* window = nullptr;
};

// The host's answers. Keywords: the English or Korean default by the asked
// language, or an own text set in `keywords` (by key). Columns: for a key and a
// column set the five lists of `columns`, else `defaultColumns` captions
// "<key>.<set>.<n>" with width 60 and type "t".
class FakeHost {
 public:
  struct ColumnLists {
    std::u16string captions, constraints, types, modifiers, widths;
  };

  std::vector<HostCall> calls;
  std::map<std::u16string, std::u16string> keywords;
  std::map<std::pair<std::u16string, int>, ColumnLists> columns;
  int defaultColumns = 52;  // enough for the employee list's 49 cells and its leading ones
  int waitingShown = 0;     // waiting windows shown minus hidden
  int notifyAnswer = 0;     // what every notify call answers (a window handle value)

  void Clear() {
    calls.clear();
    waitingShown = 0;
  }
  // The calls of one type and code.
  std::vector<HostCall> Find(int type, int code) const {
    std::vector<HostCall> out;
    for (const HostCall& c : calls)
      if (c.type == type && c.code == code) out.push_back(c);
    return out;
  }
  // Whether a keyword of that key was asked for.
  bool AskedKeyword(const std::u16string& key) const {
    for (const HostCall& c : calls)
      if (c.type == VEXA_NOTI_SERVICE && c.code == VEXA_SVC_GET_KEYWORD && c.t1 == key) return true;
    return false;
  }
  // The column sets asked for under `key`, in order.
  std::vector<int> AskedColumnSets(const std::u16string& key) const {
    std::vector<int> out;
    for (const HostCall& c : calls)
      if (c.type == VEXA_NOTI_SERVICE && c.code == VEXA_SVC_GET_DATA && c.t1 == key) out.push_back(c.n);
    return out;
  }

  static std::u16string Text(LPCTSTR s) { return s ? std::u16string(s) : std::u16string(); }
  static TCHAR* Heap(const std::u16string& s) { return korvath::testing::HeapText(s); }

  // OnMainFrameFunc.
  static int Service(void* cbwnd, int type, int code, DWORD d1, DWORD d2, DWORD d3, LPCTSTR t1, LPCTSTR t2, LPCTSTR t3,
                     void*, int* outValue, int* outOk, TCHAR* outText, VexaResultPkt_s* pkt, void* data, int n,
                     void* cbContext, callbackdef_vexa_result cb, void* cbContext2, callbackdef_vexa_result cb2) {
    auto* host = static_cast<FakeHost*>(cbwnd);
    if (outValue) *outValue = 0;
    if (outOk) *outOk = 0;
    HostCall call;
    call.type = type;
    call.code = code;
    call.d1 = d1;
    call.d2 = d2;
    call.d3 = d3;
    call.t1 = Text(t1);
    call.t2 = Text(t2);
    call.n = n;
    call.cb = cb;
    call.cb_context = cbContext;
    call.cb2 = cb2;
    call.cb2_context = cbContext2;
    call.data = data;
    if (type == VEXA_NOTI_SERVICE && code == VEXA_SVC_GET_DATA && pkt) call.n = pkt->nValue;
    if (code != VEXA_SVC_SEND_SMS) call.t3 = Text(t3);
    host->calls.push_back(call);
    if (type != VEXA_NOTI_SERVICE) return 0;
    switch (code) {
      case VEXA_SVC_GET_KEYWORD: {
        if (!outText) return 0;
        std::u16string answer = Text(d3 == VEXA_LANG_KOREAN ? t3 : t2);
        auto own = host->keywords.find(Text(t1));
        if (own != host->keywords.end()) answer = own->second;
        std::copy(answer.begin(), answer.end(), outText);
        outText[answer.size()] = 0;
        if (outOk) *outOk = 1;
        return 0;
      }
      case VEXA_SVC_GET_DATA: {
        if (!pkt) return 0;
        ColumnLists lists;
        auto own = host->columns.find({Text(t1), pkt->nValue});
        if (own != host->columns.end()) {
          lists = own->second;
        } else {
          for (int i = 0; i < host->defaultColumns; ++i) {
            const char* sep = i ? ";" : "";
            lists.captions += platform::Utf8ToWide(sep + platform::WideToUtf8(Text(t1)) + "." +
                                                   std::to_string(pkt->nValue) + "." + std::to_string(i));
            lists.types += platform::Utf8ToWide(std::string(sep) + "t");
            lists.modifiers += platform::Utf8ToWide(std::string(sep) + "n");
            lists.widths += platform::Utf8ToWide(std::string(sep) + "60");
            lists.constraints += platform::Utf8ToWide(std::string(sep) + "(null)");
          }
        }
        pkt->pBuf[VEXA_PKT_BUF_COL_CAPTIONS] = Heap(lists.captions);
        pkt->pBuf[VEXA_PKT_BUF_COL_OPTIONS] = Heap(lists.constraints);
        pkt->pBuf[VEXA_PKT_BUF_COL_TYPES] = Heap(lists.types);
        pkt->pBuf[VEXA_PKT_BUF_COL_MODIFIERS] = Heap(lists.modifiers);
        pkt->pBuf[VEXA_PKT_BUF_COL_WIDTHS] = Heap(lists.widths);
        if (outOk) *outOk = 1;
        return 0;
      }
      case VEXA_SVC_SHOW_WAITING_WND:
      case VEXA_SVC_SHOW_WAITING_WND2:
        ++host->waitingShown;
        if (outOk) *outOk = 1;
        return 0;
      case VEXA_SVC_HIDE_WAITING_WND:
        --host->waitingShown;
        if (outOk) *outOk = 1;
        return 0;
      default:
        return 0;
    }
  }

  // OnNotifyMsg: recorded (logs, main-frame notices), answered with success.
  static int Notify(void* notiwnd, int kind, int code, DWORD value, double a, double b, LPCTSTR text1, LPCTSTR text2,
                    void* data, int, int* outValue, int* outOk, TCHAR*, int, int, CWnd* window,
                    callbackdef_vexa_result cb, int id) {
    auto* host = static_cast<FakeHost*>(notiwnd);
    HostCall call;
    call.type = kind;
    call.code = code;
    call.d1 = value;
    call.a = a;
    call.b = b;
    call.t1 = Text(text1);
    call.t2 = Text(text2);
    call.n = static_cast<int>(value);
    call.id = id;
    call.callback = cb != nullptr;
    call.data = data;
    call.window = window;
    host->calls.push_back(call);
    if (outValue) *outValue = 0;
    if (outOk) *outOk = 1;
    return host->notifyAnswer;
  }
};

#ifdef KV_GELPHIN_PLUGIN
// The staged plug-in, as the launcher names it.
inline const std::u16string& GelphinPath() {
  static const std::u16string path = platform::Utf8ToWide(KV_GELPHIN_PLUGIN);
  return path;
}
#endif

// Removes what the views keep in the application profile.
inline void ClearGelphinProfile() {
  platform::AppProfile().WriteProfileString(u"Settings\\GELPHIN", nullptr, nullptr);
  for (LPCWSTR entry : {u"TrackerPos", u"ShowOnlyDepth1", u"lastScene"})
    platform::AppProfile().WriteProfileString(u"Settings", entry, nullptr);
}

// The host's records as a fixture keeps them. `Base` is the fixture's own base
// (::testing::Test, korvath::testing::WebApiTest, ...).
template <class Base = ::testing::Test>
class HostFixture : public Base {
 protected:
  // The 820 x 720 main window, cleared run settings, a logged-in manager
  // (company 3, user 12, level 90, login "boss", company "ACME") and the shared
  // record pointing at them and at the fake host.
  void OpenHost() {
    platform::ui::EnsureApplication();
    ASSERT_TRUE(main_.CreateEx(0, AfxRegisterWndClass(0), u"main", WS_POPUP, 0, 0, 820, 720, nullptr, nullptr));
    GfxClearAppRunSettings(&settings_, 0);
    settings_.language_type = VEXA_LANG_ENGLISH;
    std::memset(&shared_, 0, sizeof shared_);
    shared_.mainwnd = &main_;
    shared_.user = &user_;
    shared_.config_data = &settings_;
    shared_.search = &search_;
    shared_.cbwnd = &host_;
    shared_.notiwnd = &host_;
    shared_.OnMainFrameFunc = FakeHost::Service;
    shared_.OnNotifyMsg = FakeHost::Notify;
    LoginAs(3, 12, 90, u"boss", u"ACME");
  }
  // Unloads every plug-in, destroys the main window, clears the settings.
  void CloseHost() {
    loader_.UnloadAllDLLs();
    h_ = nullptr;
    if (main_.m_hWnd) main_.DestroyWindow();
    std::free(settings_.web_api_url);
    settings_.web_api_url = nullptr;
    std::free(settings_.app_server);
    settings_.app_server = nullptr;
    GfxClearAppRunSettings(&settings_, 0);
    GfxSetEmbededViewsCfgDataPtr(nullptr);
  }
  // The logged-in staff member; user 0 is nobody.
  void LoginAs(DWORD company, DWORD user, BYTE level, const char16_t* login, const char16_t* companyName) {
    std::memset(&user_, 0, sizeof user_);
    user_.com_idx = company;
    user_.user_idx = user;
    user_.level = level;
    user_.user_type = VEXA_USER_TYPE_STAFF;
    LOGIN_INFO_SET_W(user_, login_id, login);
    LOGIN_INFO_SET_W(user_, com_id, companyName);
    LOGIN_INFO_SET_W(user_, com_name, companyName);
  }
  // The run settings pointed at a web-API server (`baseUrl` + "/api", PHP
  // scripts), which also stands for the maker's web service (`baseUrl` + "/").
  void UseWebApi(const std::string& baseUrl) {
    std::free(settings_.web_api_url);
    settings_.web_api_url = korvath::testing::HeapText(platform::Utf8ToWide(baseUrl + "/api"));
    settings_.server_script_type = SCRIPT_TYPE_PHP;
    std::free(settings_.app_server);
    settings_.app_server = korvath::testing::HeapText(platform::Utf8ToWide(baseUrl + "/"));
  }
  // Any staged plug-in by its path (the other plug-ins' tests use these).
  bool LoadPlugin(const std::u16string& path) {
    int code = -1;
    pluginPath_ = path;
    h_ = loader_.LoadDLL(path.c_str(), &code, nullptr);
    return h_ != nullptr;
  }
  int CreatePluginModules(const char* modulesOn, RECT rc = RECT{0, 36, 820, 720}) {
    return loader_.CreateAllSubModules(h_, pluginPath_.c_str(), tagMenuPos{1, 1, 1, 0, 0}, &main_, &shared_, 0,
                                       modulesOn, u"", nullptr, u'\t', 0, rc, 0, 0, 0, 0, -1);
  }
  // Window `index` as the view class `View` whose run-time class is named
  // `className`; null for another class or no window.
  template <class View>
  View* PluginView(int index, const char* className) {
    auto* view = dynamic_cast<CView*>(loader_.GetNthWndPtr(h_, index));
    if (!view || std::strcmp(view->GetRuntimeClass()->m_lpszClassName, className) != 0) return nullptr;
    return static_cast<View*>(view);
  }
  std::u16string pluginPath_;
#ifdef KV_GELPHIN_PLUGIN
  // Gelphin from the stage; false when it does not load.
  bool LoadGelphin() {
    int code = -1;
    h_ = loader_.LoadDLL(GelphinPath().c_str(), &code, nullptr);
    return h_ != nullptr;
  }
  // The modules `modulesOn` names ("user", "attend", ...; null: all) under
  // the main window, below its title row; the loader's count of modules made.
  int CreateModules(const char* modulesOn) {
    return loader_.CreateAllSubModules(h_, GelphinPath().c_str(), tagMenuPos{1, 1, 1, 0, 0}, &main_, &shared_, 0,
                                       modulesOn, u"", nullptr, u'\t', 0, RECT{0, 36, 820, 720}, 0, 0, 0, 0, -1);
  }
  // Window `index` (from 0) of the created modules; null when there is none.
  CWnd* ModuleWnd(int index) { return loader_.GetNthWndPtr(h_, index); }
  // Window `index` as the view class `View` whose run-time class is named
  // `className`; null for another class. (The classes live in the plug-in: a
  // test reaches their fields and virtual operations through their headers.)
  template <class View>
  View* ModuleView(int index, const char* className) {
    auto* view = dynamic_cast<CView*>(ModuleWnd(index));
    if (!view || std::strcmp(view->GetRuntimeClass()->m_lpszClassName, className) != 0) return nullptr;
    return static_cast<View*>(view);
  }
#endif

  CWnd main_;
  CPluginLoader loader_;
  HINSTANCE h_ = nullptr;
  app_run_setting_s settings_{};
  login_info_s user_{};
  search_condition_s search_{};
  SharedWnds_s shared_{};
  FakeHost host_;
};

// Dispatches up to 200 waiting window messages.
inline void Pump() {
  MSG msg;
  for (int i = 0; i < 200 && ::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
    ::TranslateMessage(&msg);
    ::DispatchMessage(&msg);
  }
}

}  // namespace gelphin_test
