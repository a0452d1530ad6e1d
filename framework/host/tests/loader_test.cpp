// The plug-in loader driven through real plug-in libraries and real windows.
#include <gtest/gtest.h>

#include <string>

#include "host_fixture.h"
#include "platform/base/codepage.h"
#include "platform/fs/path.h"
#include "plugin_loader.h"
#include "test_env.h"

namespace {

using host_test::HostFixture;

const std::u16string kPluginDir = platform::Utf8ToWide(KV_HOST_PLUGIN_DIR);
const std::u16string kComplete = kPluginDir + u"/HostTest_complete.dll";  // ".dll" finds the ".so"
const std::u16string kPartial = kPluginDir + u"/HostTest_partial.so";
const std::u16string kFailing = kPluginDir + u"/HostTest_failing.so";

class LoaderTest : public HostFixture {
 protected:
  // The host unloads its plug-ins before its main window goes.
  void TearDown() override {
    loader_.UnloadAllDLLs();
    HostFixture::TearDown();
  }
  HINSTANCE Load(const std::u16string& path) {
    int code = -1;
    TCHAR text[2 * MAX_PATH] = {};
    HINSTANCE h = loader_.LoadDLL(path.c_str(), &code, text);
    EXPECT_NE(h, nullptr) << platform::WideToUtf8(text);
    EXPECT_EQ(code, 0);
    return h;
  }
  int Bind(HINSTANCE h, const std::u16string& path, tagMenuPos pos, const char* modulesOn = nullptr,
           int nthToShow = 0) {
    const RECT rc{10, 20, 410, 320};
    return loader_.CreateAllSubModules(h, path.c_str(), pos, &main_, &shared_, 0, modulesOn, u"http://start",
                                       &initParams_, u'\t', 0, rc, 0, 2, 50, 1, nthToShow);
  }
  static std::u16string TextOf(CWnd* wnd) { return wnd ? wnd->GetWindowText() : u"<null>"; }

  CPluginLoader loader_;
  int initParams_ = 5;
  const tagMenuPos pos111_{1, 1, 1, 0, 0};
};

TEST_F(LoaderTest, LoadOfAMissingFileOrAFolderGives503AndTheText) {
  const std::u16string missing = kPluginDir + u"/NoSuchPlugin.dll";
  int code = 0;
  TCHAR text[2 * MAX_PATH] = {};
  EXPECT_EQ(loader_.LoadDLL(missing.c_str(), &code, text), nullptr);
  EXPECT_EQ(code, 503);
  EXPECT_EQ(std::u16string(text), u"DLL/Lib file does not exist(code : 503/0x1F7) : " + missing);

  code = 0;
  EXPECT_EQ(loader_.LoadDLL(kPluginDir.c_str(), &code, nullptr), nullptr);
  EXPECT_EQ(code, 503);
}

TEST_F(LoaderTest, LoadOfAFileThatIsNoLibraryGivesTheLoadFailure) {
  const std::string bogus = korvath::testing::WriteFile(korvath::testing::MakeTempDir("bogus") + "/Bogus.so", "no");
  const std::u16string path = platform::Utf8ToWide(bogus);
  int code = 0;
  TCHAR text[2 * MAX_PATH] = {};
  EXPECT_EQ(loader_.LoadDLL(path.c_str(), &code, text), nullptr);
  EXPECT_NE(code, 0);
  EXPECT_NE(code, 503);
  const std::u16string t(text);
  EXPECT_EQ(t.rfind(u"DLL/Lib Loading failed(code : 0x", 0), 0u) << platform::WideToUtf8(t);
  EXPECT_NE(t.find(u") : " + path), std::u16string::npos);
}

TEST_F(LoaderTest, CreateAllBindsTheKeyAndMakesHiddenModuleWindows) {
  HINSTANCE h = Load(kComplete);
  ASSERT_EQ(Bind(h, kComplete, pos111_), 2);
  EXPECT_EQ(loader_.GetDllHandle(DWORD{0x10410000}), h);
  EXPECT_EQ(loader_.GetDllHandle(pos111_), h);
  EXPECT_EQ(loader_.GetDllHandle(BYTE{1}, BYTE{1}), nullptr);  // (group, item) looks at level 4
  EXPECT_EQ(loader_.GetDLLCount(), 1);
  EXPECT_EQ(loader_.GetCurMenuIndex(), 0x10410000u);
  EXPECT_EQ(loader_.GetCurVisibleSubWnd(), 0);
  DWORD key = 0;
  EXPECT_EQ(loader_.IsLoadedDLL(kComplete.c_str(), &key), h);
  EXPECT_EQ(key, 0x10410000u);

  TCHAR titles[1024], codes[1024], sep = 0;
  int detected = 99;
  EXPECT_EQ(loader_.GetSubWindowCount(h, u"VEXA.SECOND.DIALOG", &detected, titles, codes, &sep, nullptr, nullptr), 2);
  EXPECT_EQ(sep, u'\t');
  EXPECT_EQ(detected, 1);
  EXPECT_EQ(std::u16string(titles), u"DIALOG SAMPLE\tSECOND DIALOG");
  EXPECT_EQ(std::u16string(codes), u"vexa.dialog.sample\tvexa.second.dialog");
  EXPECT_EQ(loader_.GetSubWindowCount(DWORD{0x10410000}, u"none", &detected, titles, codes, &sep, nullptr, nullptr),
            2);
  EXPECT_EQ(detected, -1);

  CWnd* first = loader_.GetNthWndPtr(h, 0);
  CWnd* second = loader_.GetNthWndPtr(h, 1);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(loader_.GetNthWndPtr(h, -1), nullptr);
  EXPECT_EQ(loader_.GetNthWndPtr(h, 5), nullptr);
  EXPECT_EQ(::GetParent(first->m_hWnd), main_.m_hWnd);
  EXPECT_FALSE(first->IsWindowVisible());
  EXPECT_FALSE(second->IsWindowVisible());
  EXPECT_EQ(loader_.GetNthWndCtrlID(h, 1), VEXA_AFX_IDW_PANE_FIRST + 2u);
  EXPECT_EQ(TextOf(first), u"init:http://start:0");  // WM_VEXA_INITIALIZED with the URL, after WM_INITIALUPDATE
  // The form view's controls come from the plug-in's own dialog template.
  EXPECT_EQ(platform::ui::GetWindowTextString(::GetDlgItem(second->m_hWnd, 1001)), u"form text");
  TCHAR title[64] = {};
  EXPECT_EQ(loader_.GetWndPtrByCode(h, u"vexa.second.dialog", title), second);
  EXPECT_EQ(std::u16string(title), u"SECOND DIALOG");

  ASSERT_EQ(host_test::CreatedCalls().size(), 2u);
  const auto& created = host_test::CreatedCalls()[1];
  EXPECT_EQ(created.cbwnd, &main_);
  EXPECT_EQ(created.ctrlId, VEXA_AFX_IDW_PANE_FIRST + 2u);
  EXPECT_EQ(created.moduleNo, 2);
  EXPECT_EQ(created.wnd, second);
  EXPECT_EQ(created.minusOne, -1);
  EXPECT_EQ(created.param, shared_.param);
}

TEST_F(LoaderTest, ModulesOnTextChoosesTheModules) {
  HINSTANCE h = Load(kComplete);
  ASSERT_EQ(Bind(h, kComplete, pos111_, "label"), 1);
  EXPECT_EQ(loader_.GetNthWndPtr(h, 0), nullptr);
  EXPECT_NE(loader_.GetNthWndPtr(h, 1), nullptr);
}

TEST_F(LoaderTest, ShowMoveRefreshZoomAndMessages) {
  HINSTANCE h = Load(kComplete);
  ASSERT_EQ(Bind(h, kComplete, pos111_, nullptr, -1), 2);
  CWnd* first = loader_.GetNthWndPtr(h, 0);
  CWnd* second = loader_.GetNthWndPtr(h, 1);

  // Mode 0 on a hidden module changes nothing.
  EXPECT_EQ(loader_.ModuleToShow(h, 0, 0, VEXA_SHOW_HIDE, 0, nullptr, 0), 1);
  EXPECT_EQ(loader_.GetCurDllHandle(), nullptr);
  // Mode 5 shows a hidden module and makes it current.
  EXPECT_EQ(loader_.ModuleToShow(h, 0, 3, VEXA_SHOW_SHOW, 0, nullptr, 0), 1);
  EXPECT_TRUE(first->IsWindowVisible());
  EXPECT_EQ(loader_.GetCurDllHandle(), h);
  EXPECT_EQ(loader_.GetCurVisibleSubWnd(), 0);
  EXPECT_EQ(loader_.GetCurVisibleSubScene(), 3);
  EXPECT_TRUE(loader_.IsSubModuleVisible(h, 0, nullptr));
  // Mode 5 on a visible module sends the parameters instead.
  EXPECT_EQ(loader_.ModuleToShow(h, 0, 4, VEXA_SHOW_SHOW, 123, nullptr, 0), 1);
  EXPECT_EQ(TextOf(first), u"params:123");
  EXPECT_EQ(loader_.GetCurVisibleSubScene(), 3);
  // Showing the second hides the first.
  EXPECT_EQ(loader_.ModuleToShow(h, 1, 0, VEXA_SHOW_SHOW, 0, nullptr, 0), 1);
  EXPECT_FALSE(first->IsWindowVisible());
  EXPECT_TRUE(second->IsWindowVisible());
  EXPECT_EQ(loader_.ModuleToShow(h, 2, 0, VEXA_SHOW_SHOW, 0, nullptr, 0), 0);  // past the end

  EXPECT_EQ(loader_.ModuleToMove(h, 0, 5, 6, 300, 200, VEXA_SHOW_SHOW, 0, nullptr, 0), 1);
  RECT r{};
  ::GetWindowRect(first->m_hWnd, &r);
  POINT p{r.left, r.top};
  ::ScreenToClient(main_.m_hWnd, &p);
  EXPECT_EQ(p.x, 5);
  EXPECT_EQ(p.y, 6);
  EXPECT_EQ(r.right - r.left, 300);
  EXPECT_EQ(r.bottom - r.top, 200);
  EXPECT_TRUE(first->IsWindowVisible());
  EXPECT_FALSE(second->IsWindowVisible());

  EXPECT_EQ(loader_.MoveAllSubModules(h, RECT{1, 2, 101, 52}, TRUE), 1);
  ::GetClientRect(second->m_hWnd, &r);
  EXPECT_EQ(r.right, 100);
  EXPECT_EQ(r.bottom, 50);

  EXPECT_EQ(loader_.RefreshSubWindow(h, 0, 9, 13, nullptr, nullptr, u"key", nullptr, 0, 0), 7);
  EXPECT_EQ(TextOf(first), u"refresh:9:13:key");
  EXPECT_EQ(loader_.GetCurVisibleSubScene(), 9);

  EXPECT_EQ(loader_.SetZoom(h, 150), 150);  // the current module (last refreshed)
  EXPECT_EQ(loader_.GetZoom(h), 150);

  EXPECT_EQ(loader_.SendMessageToModule(VEXA_MSG_TYPE_WND, 0x1234, 8, 0, nullptr, h, 1), 1);
  EXPECT_EQ(TextOf(second), u"msg:1:4660:8");

  EXPECT_EQ(loader_.HideCurModule(), 1);
  EXPECT_FALSE(first->IsWindowVisible());
  EXPECT_EQ(loader_.GetCurDllHandle(), nullptr);
  EXPECT_EQ(loader_.GetCurVisibleSubWnd(), -1);
  EXPECT_EQ(loader_.HideCurModule(), 0);

  EXPECT_EQ(loader_.HideAllSubModules(h, 1, 0, nullptr, 0), 1);
  EXPECT_TRUE(second->IsWindowVisible());
}

TEST_F(LoaderTest, ManagerCommandsReachEveryModuleAndTheViewAsksTheHost) {
  HINSTANCE h = Load(kComplete);
  ASSERT_EQ(Bind(h, kComplete, pos111_), 2);
  EXPECT_EQ(loader_.SendCmdMessageToAllModule(VEXA_MNGR_CMD_UPLOAD_STATE, 1, 0, nullptr), 1);
  EXPECT_EQ(TextOf(loader_.GetNthWndPtr(h, 0)), u"msg:2:20:1");
  EXPECT_EQ(TextOf(loader_.GetNthWndPtr(h, 1)), u"msg:2:20:1");
  // The first module answered the upload command with a notice to the host.
  ASSERT_EQ(host_test::ServiceCalls().size(), 1u);
  const auto& call = host_test::ServiceCalls()[0];
  EXPECT_EQ(call.cbwnd, &main_);
  EXPECT_EQ(call.type, VEXA_NOTI_SERVICE);
  EXPECT_EQ(call.code, VEXA_SVC_SHOW_NOTI_MSG);
  EXPECT_EQ(call.t1, u"upload");
  EXPECT_EQ(call.t2, u"started");
  EXPECT_EQ(loader_.SendMessageToAllModule(VEXA_MSG_TYPE_MNGR_CMD, VEXA_MNGR_CMD_APP_EXIT, 0, 0, nullptr), 1);
  EXPECT_EQ(TextOf(loader_.GetNthWndPtr(h, 1)), u"msg:2:109:0");
}

TEST_F(LoaderTest, UnloadDestroysTheWindowsAndLeavesNoKeyOrHandleBehind) {
  HINSTANCE h = Load(kComplete);
  ASSERT_EQ(Bind(h, kComplete, pos111_), 2);
  const HWND first = loader_.GetNthWndPtr(h, 0)->m_hWnd;
  ASSERT_EQ(loader_.ModuleToShow(h, 0, 0, VEXA_SHOW_SHOW, 0, nullptr, 0), 1);
  EXPECT_EQ(loader_.UnloadDLL(h), 1);
  EXPECT_FALSE(::IsWindow(first));
  EXPECT_EQ(platform::ui::WindowCount(), baseline_ + 1);  // the host's main window only
  EXPECT_EQ(loader_.GetDllHandle(DWORD{0x10410000}), nullptr);
  EXPECT_EQ(loader_.GetDLLCount(), 0);
  EXPECT_EQ(loader_.GetCurDllHandle(), nullptr);
  // The stale handle fails cleanly everywhere.
  EXPECT_EQ(loader_.GetNthWndPtr(h, 0), nullptr);
  EXPECT_EQ(loader_.GetSubWindowCount(h, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(loader_.ModuleToShow(h, 0, 0, VEXA_SHOW_SHOW, 0, nullptr, 0), 0);
  EXPECT_EQ(loader_.GetZoom(h), -1);
  EXPECT_EQ(loader_.UnloadDLL(h), 0);
  EXPECT_EQ(loader_.SendCmdMessageToAllModule(VEXA_MNGR_CMD_APP_EXIT, 0, 0, nullptr), 0);

  // It loads again from scratch.
  HINSTANCE again = Load(kComplete);
  EXPECT_EQ(Bind(again, kComplete, pos111_), 2);
}

TEST_F(LoaderTest, AMissingExportGivesOnlyThatOperationsNullValue) {
  HINSTANCE h = Load(kPartial);
  const tagMenuPos pos{4, 2, 3, 0, 0};
  ASSERT_EQ(Bind(h, kPartial, pos), 1);
  EXPECT_EQ(loader_.GetDllHandle(BYTE{2}, BYTE{3}), h);  // level 4 through the two-byte form
  EXPECT_EQ(loader_.GetSubWindowCount(h, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_NE(loader_.GetNthWndPtr(h, 0), nullptr);
  EXPECT_EQ(loader_.GetZoom(h), -1);  // VEXA_GetZoom(-1): no VEXA_GetCurWndIndex
  EXPECT_EQ(loader_.SetZoom(h, 10), -1);
  EXPECT_EQ(loader_.MoveAllSubModules(h, 0, 0, 10, 10, TRUE), 0);
  EXPECT_EQ(loader_.HideAllSubModules(h, 0, 0, nullptr, 0), 0);
  EXPECT_EQ(loader_.ModuleToShow(h, 0, 0, VEXA_SHOW_SHOW, 0, nullptr, 0), 0);
  EXPECT_EQ(loader_.DestroyAllSubModules(h), 0);
  EXPECT_EQ(loader_.GetState(h, 0, 0), 0);
  EXPECT_EQ(loader_.IsModified(h, 0, 0), 0);
  EXPECT_EQ(loader_.GetFontPtr(h, 0), nullptr);
  EXPECT_EQ(loader_.GetInterfaceCallbackFunctions(h), nullptr);
  EXPECT_EQ(loader_.SendSMS(u"a", u"b", u"c", u"d", u"e"), 0);
  UINT firstCmd = 0, lastCmd = 0;
  EXPECT_EQ(loader_.GetCommandRange(h, &firstCmd, &lastCmd), 0);
  // The plug-in cannot destroy its own window; unloading does it before the code goes.
  const HWND orphan = loader_.GetNthWndPtr(h, 0)->m_hWnd;
  EXPECT_EQ(loader_.UnloadDLL(BYTE{4}, BYTE{2}, BYTE{3}), 1);
  EXPECT_FALSE(::IsWindow(orphan));
  EXPECT_EQ(platform::ui::WindowCount(), baseline_ + 1);
}

TEST_F(LoaderTest, APluginThatCreatesNothingIsUnloadedAndNotBound) {
  HINSTANCE h = Load(kFailing);
  EXPECT_EQ(Bind(h, kFailing, pos111_), 0);
  EXPECT_EQ(loader_.GetDllHandle(pos111_), nullptr);
  EXPECT_EQ(loader_.GetDLLCount(), 0);
  EXPECT_EQ(loader_.GetNthWndPtr(h, 0), nullptr);
  EXPECT_EQ(platform::ui::WindowCount(), baseline_ + 1);
}

TEST_F(LoaderTest, ASecondLibraryUnderABoundKeyKeepsTheFirstBinding) {
  HINSTANCE a = Load(kComplete);
  HINSTANCE b = Load(kPartial);
  ASSERT_EQ(Bind(a, kComplete, pos111_), 2);
  ASSERT_EQ(Bind(b, kPartial, pos111_), 1);
  EXPECT_EQ(loader_.GetDllHandle(pos111_), a);
  EXPECT_EQ(loader_.GetDLLCount(), 2);
  loader_.Lock(0x2, 0);
  EXPECT_EQ(loader_.Stop(0), 0);
  EXPECT_EQ(loader_.GetDLLCount(), 2);
  loader_.Unlock(0x2, 0);
  EXPECT_EQ(loader_.Stop(0), 1);
  EXPECT_EQ(loader_.GetDLLCount(), 0);
  EXPECT_EQ(loader_.GetDllHandle(pos111_), nullptr);
  EXPECT_EQ(platform::ui::WindowCount(), baseline_ + 1);
}

TEST_F(LoaderTest, DestroyingTheLoaderUnloadsEverything) {
  {
    CPluginLoader loader;
    int code = 0;
    HINSTANCE h = loader.LoadDLL(kComplete.c_str(), &code, nullptr);
    ASSERT_NE(h, nullptr);
    ASSERT_EQ(loader.CreateAllSubModules(h, kComplete.c_str(), pos111_, &main_, &shared_, 0, nullptr, nullptr,
                                         nullptr, 0, 0, RECT{0, 0, 10, 10}, 0, 0, 0, 0, -1),
              2);
    HINSTANCE unbound = loader.LoadDLL(kPartial.c_str(), &code, nullptr);  // loaded, never bound
    ASSERT_NE(unbound, nullptr);
  }
  EXPECT_EQ(platform::ui::WindowCount(), baseline_ + 1);
}

// ---- loader state ----------------------------------------------------------------------------------

TEST(PluginLoaderState, StateBitsLocksAndLoginCache) {
  CPluginLoader loader;
  EXPECT_EQ(loader.Initialise(), 1);
  EXPECT_TRUE(loader.IsReady());
  loader.SetInitializing(TRUE);
  EXPECT_EQ(loader.GetState(), 1u);
  EXPECT_FALSE(loader.IsReady());
  loader.SetInitialized(TRUE);
  EXPECT_EQ(loader.GetState(), 2u);
  EXPECT_TRUE(loader.IsReady());
  loader.SetBusy(TRUE);
  loader.SetResizing(TRUE);
  EXPECT_EQ(loader.GetState(), 14u);
  loader.SetReady();
  EXPECT_EQ(loader.GetState(), 0u);

  EXPECT_EQ(loader.Lock(0x5, 0), 1);
  EXPECT_EQ(loader.IsLocked(0x4, 0), 0x4u);
  EXPECT_EQ(loader.IsLockedByOthers(0x4), 0x1u);
  EXPECT_EQ(loader.Unlock(0x1, 0), 0);
  EXPECT_EQ(loader.IsLocked(0xFF, 0), 0x4u);

  EXPECT_EQ(loader.GetLoginInfo(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                nullptr),
            0);
  EXPECT_EQ(loader.SetLoginInfo(1, 2, 3, 4, 5, u"user-id-that-is-longer-than-twenty", u"pw", u"name", 2, 90), 1);
  int n[5] = {};
  TCHAR t1[20], t2[20], t3[100];
  BYTE type = 0, level = 0;
  EXPECT_EQ(loader.GetLoginInfo(&n[0], &n[1], &n[2], &n[3], &n[4], t1, t2, t3, &type, &level), 1);
  EXPECT_EQ(std::u16string(t1), u"user-id-that-is-lon");  // cut to its 20-character field
  EXPECT_EQ(n[4], 5);
  EXPECT_EQ(type, 2);
  EXPECT_EQ(level, 90);
  int a = 0, b = 0, c = 0, d = 0;
  EXPECT_EQ(loader.GetCurCompanyInfo(a, b, c, d), 1);
  EXPECT_EQ(d, 4);
  loader.Logout();
  EXPECT_EQ(loader.GetUserType(), 255);
  EXPECT_EQ(loader.GetCurCompanyID(a, b), 0);
  EXPECT_EQ(loader.GetLoginInfo(&a, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
            0);
}

}  // namespace
