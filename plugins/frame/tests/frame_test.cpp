// The frame inside a real plug-in: FrameTest.so loaded by LoadLibrary, its
// exports called as a host calls them, over real windows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "platform/sys/module.h"
#include "platform/sys/runtime_class.h"
#include "platform/ui/app.h"
#include "platform/ui/window.h"
#include "platform/ui/wnd.h"
#include "process_helpers.h"
#include "vexa_exports.h"

namespace {

struct Plugin {
  HMODULE module = nullptr;
  template <typename F>
  F Fn(const char* name) const {
    return reinterpret_cast<F>(GetProcAddress(module, name));
  }
};

class FrameTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    platform::ui::EnsureApplication();
    plugin_.module = LoadLibraryA(KV_FRAME_TEST_PLUGIN);
    ASSERT_NE(plugin_.module, nullptr) << platform::LastLoadErrorText();
  }
  static void TearDownTestSuite() {
    if (plugin_.module) FreeLibrary(plugin_.module);
    plugin_.module = nullptr;
  }
  void SetUp() override {
    ASSERT_NE(plugin_.module, nullptr);
    ASSERT_TRUE(parent_.CreateEx(0, AfxRegisterWndClass(0), u"host", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr));
    shared_ = SharedWnds_s{};
    shared_.cbwnd = this;
    shared_.OnCreated = &FrameTest::OnCreated;
  }
  void TearDown() override {
    if (plugin_.module) plugin_.Fn<VEXA_DestroyAll_t>("VEXA_DestroyAll")();
    parent_.DestroyWindow();
  }
  int CreateAll(const char* modulesOn) {
    return plugin_.Fn<VEXA_CreateAll_t>("VEXA_CreateAll")(0, &parent_, nullptr, &shared_, 0, modulesOn, u"start-url",
                                                          nullptr, u'\t', 0, RECT{0, 0, 400, 300}, 0, 0, 0, FALSE,
                                                          -1);
  }
  CWnd* Nth(int nth) { return plugin_.Fn<VEXA_GetNthWndPtr_t>("VEXA_GetNthWndPtr")(nth); }
  static std::u16string Text(CWnd* w) { return w ? w->GetWindowText() : u"<none>"; }

  static int OnCreated(void* cbwnd, int, UINT ctrlId, int moduleNo, CWnd* wnd, int minusOne, void*, void*, TCHAR*,
                       DWORD, int) {
    auto* self = static_cast<FrameTest*>(cbwnd);
    self->created_.push_back(moduleNo);
    EXPECT_EQ(ctrlId, VEXA_AFX_IDW_PANE_FIRST + static_cast<UINT>(moduleNo));
    EXPECT_EQ(minusOne, -1);
    EXPECT_NE(wnd, nullptr);
    return 0;
  }

  static Plugin plugin_;
  CWnd parent_;
  SharedWnds_s shared_{};
  std::vector<int> created_;
};
Plugin FrameTest::plugin_;

TEST_F(FrameTest, ModulesOnTextChoosesTheModulesCreated) {
  struct Row {
    const char* modulesOn;
    std::vector<int> created;  // module ids
  };
  const Row rows[] = {
      {nullptr, {1, 2, 3}},
      {"", {1, 2, 3}},
      {"label", {2}},
      {"lotto:0x10;label", {1, 2}},
      {"plain", {3}},
      {"LABEL", {}},  // keys are case-sensitive
      {"nothing", {}},
      // A key matches only a whole entry of the ";" list (its part before ':', blanks around it left out).
      {"lottery", {}},
      {"alotto;labels", {}},
      {"plainlotto", {}},
      {"nothing;plain", {3}},
      {" label ; lotto:#ff", {1, 2}},
      {"lotto:0x10;", {1}},
      {";;label:;", {2}},
  };
  auto destroyAll = plugin_.Fn<VEXA_DestroyAll_t>("VEXA_DestroyAll");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.modulesOn ? row.modulesOn : "(null)");
    created_.clear();
    const int before = CreateAll("nothing");
    const int after = CreateAll(row.modulesOn);
    EXPECT_EQ(after - before, static_cast<int>(row.created.size()));  // the count runs over every call
    EXPECT_EQ(created_, row.created);
    for (int id = 1; id <= 3; ++id) {
      const bool on = std::find(row.created.begin(), row.created.end(), id) != row.created.end();
      EXPECT_EQ(Nth(id - 1) != nullptr, on) << "module " << id;
    }
    EXPECT_EQ(destroyAll(), static_cast<int>(row.created.size()));
  }
}

TEST_F(FrameTest, ModulesAreCreatedHiddenAndInitialised) {
  ASSERT_GT(CreateAll(nullptr), 0);
  for (int nth = 0; nth < 3; ++nth) {
    CWnd* w = Nth(nth);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(::GetWindowLongPtr(w->GetSafeHwnd(), GWL_STYLE) & WS_VISIBLE, 0) << "module " << nth + 1;
    EXPECT_EQ(::GetParent(w->GetSafeHwnd()), parent_.GetSafeHwnd());
    if (nth < 2) {
      EXPECT_EQ(Text(w), u"init:start-url");  // the plain window takes no init message
    }
  }
  parent_.ShowWindow(SW_SHOW);  // showing the host's window shows no module
  for (int nth = 0; nth < 3; ++nth) EXPECT_FALSE(Nth(nth)->IsWindowVisible());
  EXPECT_EQ(plugin_.Fn<VEXA_GetNthWndCtrlID_t>("VEXA_GetNthWndCtrlID")(1), VEXA_AFX_IDW_PANE_FIRST + 2u);
  EXPECT_EQ(Nth(-1), nullptr);
  EXPECT_EQ(Nth(3), nullptr);
  EXPECT_EQ(Nth(5), nullptr);
}

TEST_F(FrameTest, SubWindowCountListsEveryModuleWithTab) {
  auto count = plugin_.Fn<VEXA_GetSubWindowCount_t>("VEXA_GetSubWindowCount");
  TCHAR titles[1024], codes[1024], sep = 0;
  int pos = 7;
  EXPECT_EQ(count(u"no.such.code", &pos, titles, codes, &sep, nullptr, nullptr), 3);
  EXPECT_EQ(pos, -1);
  EXPECT_EQ(sep, u'\t');
  EXPECT_EQ(std::u16string(titles), u"RECORD NORMAL\tRECORD FORM\tPLAIN");
  EXPECT_EQ(std::u16string(codes), u"test.record.normal\ttest.record.form\ttest.plain");
  EXPECT_EQ(count(u"TEST.Record.Form", &pos, titles, codes, nullptr, nullptr, nullptr), 3);
  EXPECT_EQ(pos, 1);
  // Nothing was created: the count is the table's.
  EXPECT_EQ(count(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), 3);
}

TEST_F(FrameTest, ByCodeAndByIdLookups) {
  ASSERT_GT(CreateAll(nullptr), 0);
  auto byCode = plugin_.Fn<VEXA_GetWndPtrByCode_t>("VEXA_GetWndPtrByCode");
  auto byId = plugin_.Fn<VEXA_GetWndPtrById_t>("VEXA_GetWndPtrById");
  TCHAR title[256] = {};
  EXPECT_EQ(byCode(u"TEST.PLAIN", title), Nth(2));
  EXPECT_EQ(std::u16string(title), u"PLAIN");
  EXPECT_EQ(byCode(u"", title), nullptr);
  EXPECT_EQ(byCode(nullptr, title), nullptr);
  EXPECT_EQ(byCode(u"x", nullptr), nullptr);
  EXPECT_EQ(byId(1), Nth(0));
  EXPECT_EQ(byId(0), nullptr);
  EXPECT_EQ(byId(4), nullptr);
}

TEST_F(FrameTest, ShowRefreshAndMessagesReachTheViews) {
  ASSERT_GT(CreateAll(nullptr), 0);
  auto show = plugin_.Fn<VEXA_ShowWindow_t>("VEXA_ShowWindow");
  auto cur = plugin_.Fn<VEXA_GetCurWndIndex_t>("VEXA_GetCurWndIndex");
  auto refresh = plugin_.Fn<VEXA_RefreshWindowById_t>("VEXA_RefreshWindowById");
  auto send = plugin_.Fn<VEXA_SendMessage_t>("VEXA_SendMessage");
  auto sendAll = plugin_.Fn<VEXA_SendMessageToAll_t>("VEXA_SendMessageToAll");
  auto visible = plugin_.Fn<VEXA_IsWindowVisible_t>("VEXA_IsWindowVisible");

  const int start = cur();
  EXPECT_TRUE(show(0, 0, VEXA_SHOW_HIDE, 0, nullptr, 0));
  EXPECT_EQ(cur(), start);  // mode 0 keeps the index
  EXPECT_TRUE(show(2, 0, VEXA_SHOW_SHOW, 0, nullptr, 0));
  EXPECT_EQ(cur(), 2);  // mode 5 sets it, also for a window that is no view
  EXPECT_TRUE(show(0, 0, VEXA_SHOW_SHOW, 0, nullptr, 0));
  EXPECT_EQ(Text(Nth(0)), u"show:5");
  parent_.ShowWindow(SW_SHOW);
  int modal = 9;
  EXPECT_TRUE(visible(0, &modal));
  EXPECT_EQ(modal, 0);
  EXPECT_FALSE(show(7, 0, VEXA_SHOW_SHOW, 0, nullptr, 0));

  EXPECT_EQ(refresh(1, 3, 4, nullptr, nullptr, u"kw", nullptr, u'\t', 0), 7);
  EXPECT_EQ(Text(Nth(0)), u"refresh:3:4:kw");
  EXPECT_EQ(refresh(3, 6, 0, nullptr, nullptr, nullptr, nullptr, u'\t', 0), 1);
  EXPECT_EQ(Text(Nth(2)), u"run:6");  // the plain window got WM_VEXA_RUN_CMD
  EXPECT_EQ(cur(), 2);
  EXPECT_EQ(refresh(9, 0, 0, nullptr, nullptr, nullptr, nullptr, u'\t', 0), -1);

  EXPECT_EQ(send(1, VEXA_MSG_TYPE_MNGR_CMD, VEXA_MNGR_CMD_APP_EXIT, 5, 0, nullptr), 1);
  EXPECT_EQ(Text(Nth(1)), u"msg:2:109:5");
  EXPECT_EQ(send(2, VEXA_MSG_TYPE_MNGR_CMD, 1, 0, 0, nullptr), -1);  // no view
  EXPECT_EQ(send(8, VEXA_MSG_TYPE_MNGR_CMD, 1, 0, 0, nullptr), 0);   // no window
  EXPECT_EQ(sendAll(VEXA_MSG_TYPE_MNGR_CMD, VEXA_MNGR_CMD_APP_EXIT, 0, 0, nullptr), 2);

  auto setZoom = plugin_.Fn<VEXA_SetZoom_t>("VEXA_SetZoom");
  auto getZoom = plugin_.Fn<VEXA_GetZoom_t>("VEXA_GetZoom");
  EXPECT_EQ(setZoom(0, 150), 150);
  EXPECT_EQ(getZoom(0), 150);
  EXPECT_EQ(getZoom(2), -1);
}

TEST_F(FrameTest, MoveWindowPlacesTheModule) {
  ASSERT_GT(CreateAll(nullptr), 0);
  auto move = plugin_.Fn<VEXA_MoveWindow_t>("VEXA_MoveWindow");
  EXPECT_TRUE(move(0, RECT{10, 20, 110, 220}, TRUE));
  RECT rc{};
  ::GetWindowRect(Nth(0)->GetSafeHwnd(), &rc);
  POINT origin{0, 0};
  ::ClientToScreen(parent_.GetSafeHwnd(), &origin);
  EXPECT_EQ(rc.left - origin.x, 10);
  EXPECT_EQ(rc.bottom - rc.top, 200);
  EXPECT_TRUE(move(6, RECT{0, 0, 1, 1}, TRUE));  // TRUE without a window
}

TEST_F(FrameTest, ModulesDestroyedWithTheirParentAreSeenAsGone) {
  ASSERT_GT(CreateAll(nullptr), 0);
  parent_.DestroyWindow();  // the views delete themselves with their windows
  EXPECT_EQ(Nth(0), nullptr);
  EXPECT_EQ(plugin_.Fn<VEXA_SendMessageToAll_t>("VEXA_SendMessageToAll")(2, 109, 0, 0, nullptr), 0);
  EXPECT_EQ(plugin_.Fn<VEXA_DestroyAll_t>("VEXA_DestroyAll")(), 0);
}

TEST_F(FrameTest, DestroyedModulesAreNotHandedOutAgain) {
  ASSERT_GT(CreateAll(nullptr), 0);
  auto destroy = plugin_.Fn<VEXA_Destroy_t>("VEXA_Destroy");
  EXPECT_TRUE(destroy(1));
  EXPECT_FALSE(destroy(1));
  EXPECT_EQ(Nth(0), nullptr);
  EXPECT_EQ(plugin_.Fn<VEXA_DestroyAll_t>("VEXA_DestroyAll")(), 2);
}

TEST_F(FrameTest, ModuleInfoAndRuntimeClass) {
  auto info = plugin_.Fn<VEXA_GetModuleInfo_t>("VEXA_GetModuleInfo");
  auto rtc = plugin_.Fn<VEXA_GetRuntimeClass_t>("VEXA_GetRuntimeClass");
  TCHAR title[64] = u"x", extra[64] = u"y";
  DWORD menu = 5, type = 77;
  CRuntimeClass* cls = reinterpret_cast<CRuntimeClass*>(1);
  EXPECT_TRUE(info(1, &type, nullptr, &menu, &cls, title, extra, nullptr, nullptr, nullptr, nullptr));
  EXPECT_EQ(title[0], 0);
  EXPECT_EQ(extra[0], 0);
  EXPECT_EQ(menu, 0u);
  EXPECT_EQ(cls, nullptr);
  EXPECT_EQ(type, 77u);  // never written
  EXPECT_FALSE(info(2, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
  ASSERT_NE(rtc(1, nullptr), nullptr);
  EXPECT_STREQ(rtc(1, nullptr)->m_lpszClassName, "CRecordFormView");
  EXPECT_STREQ(rtc(0, nullptr)->m_lpszClassName, "CRecordNormalView");
  EXPECT_STREQ(rtc(9, nullptr)->m_lpszClassName, "CRecordNormalView");
}

// Exactly the reference set is exported; the frame's unexported operations
// and its internals are not visible.
TEST_F(FrameTest, OnlyTheReferenceExportsAreVisible) {
  const char* exported[] = {
      "VEXA_Create", "VEXA_CreateAll", "VEXA_Destroy", "VEXA_DestroyAll", "VEXA_GetCurWndIndex", "VEXA_GetFontPtr",
      "VEXA_GetModuleGatewayWndHandle", "VEXA_GetModuleInfo", "VEXA_GetNthWndCtrlID", "VEXA_GetNthWndPtr",
      "VEXA_GetRuntimeClass", "VEXA_GetSubWindowCount", "VEXA_GetWndPtrByCode", "VEXA_GetWndPtrById",
      "VEXA_GetZoom", "VEXA_IsWindowVisible", "VEXA_MoveWindow", "VEXA_MoveWindowXY", "VEXA_RefreshWindow",
      "VEXA_RefreshWindowAll", "VEXA_RefreshWindowById", "VEXA_SendMessage", "VEXA_SendMessageToAll",
      "VEXA_SendParams", "VEXA_SetAddressBookSearchCallback", "VEXA_SetCallBackManagerFuncPtrToAll",
      "VEXA_SetFontPtr", "VEXA_SetFontPtrAll", "VEXA_SetText", "VEXA_SetZoom", "VEXA_ShowWindow"};
  for (const char* name : exported) EXPECT_NE(GetProcAddress(plugin_.module, name), nullptr) << name;
  for (const char* name : {"VEXA_GetCommandRange", "VEXA_GetModifiedItemCount", "VEXA_GetState",
                           "VEXA_IsModuleAccessable", "VEXA_IsEnabledCommand", "VEXA_FrameViewClass",
                           "g_arVEXAViewTitles"})
    EXPECT_EQ(GetProcAddress(plugin_.module, name), nullptr) << name;

  // The dynamic symbol table itself: every defined function symbol is a VEXA_ one.
  std::u16string cmd = u"nm -D --defined-only \"" + platform::Utf8ToWide(KV_FRAME_TEST_PLUGIN) + u"\"";
  int len = 0, ok = 0;
  char* out = GfxRunConsoleCmd(cmd.c_str(), &len, &ok, 10000, nullptr, nullptr, nullptr, TRUE);
  ASSERT_NE(out, nullptr);
  std::string table(out, static_cast<size_t>(len));
  std::free(out);
  ASSERT_EQ(ok, 1);
  int functions = 0;
  size_t pos = 0;
  while (pos < table.size()) {
    size_t end = table.find('\n', pos);
    if (end == std::string::npos) end = table.size();
    const std::string line = table.substr(pos, end - pos);
    pos = end + 1;
    // "<address> <type> <name>": text symbols (T) are the exported functions.
    if (line.size() > 19 && line[17] == 'T') {
      const std::string name = line.substr(19);
      if (name == "_init" || name == "_fini") continue;
      EXPECT_EQ(name.rfind("VEXA_", 0), 0u) << name;
      ++functions;
    }
  }
  EXPECT_EQ(functions, static_cast<int>(sizeof exported / sizeof exported[0]));
}

}  // namespace
