// Gelphin as the launcher loads it: from the stage through the plug-in loader,
// its exports, its module answers and its modules created under a real window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app_run_setting.h"
#include "base_views.h"
#include "login_info.h"
#include "platform/base/codepage.h"
#include "platform/sys/module.h"
#include "platform/sys/runtime_class.h"
#include "platform/ui/app.h"
#include "platform/ui/window.h"
#include "plugin_loader.h"
#include "run_settings.h"
#include "search_condition.h"
#include "staged_plugin.h"
#include "vexa_exports.h"

namespace {

class GelphinModulesTest : public korvath::testing::StagedPluginTest {
 protected:
  GelphinModulesTest() : StagedPluginTest(KV_GELPHIN_PLUGIN) {}
};

TEST_F(GelphinModulesTest, ExportsTheFrameSetWithoutTheSubWindowFunctions) {
  const char* present[] = {
      "VEXA_Create", "VEXA_CreateAll", "VEXA_Destroy", "VEXA_DestroyAll", "VEXA_GetModuleInfo",
      "VEXA_GetNthWndCtrlID", "VEXA_GetNthWndPtr", "VEXA_GetRuntimeClass", "VEXA_GetWndPtrById", "VEXA_GetZoom",
      "VEXA_IsWindowVisible", "VEXA_MoveWindow", "VEXA_MoveWindowXY", "VEXA_RefreshWindow",
      "VEXA_RefreshWindowAll", "VEXA_RefreshWindowById", "VEXA_SendMessage", "VEXA_SendMessageToAll",
      "VEXA_SetZoom", "VEXA_ShowWindow", "VEXA_GetFontPtr", "VEXA_GetModuleGatewayWndHandle", "VEXA_SendParams",
      "VEXA_SetAddressBookSearchCallback", "VEXA_SetCallBackManagerFuncPtrToAll", "VEXA_SetFontPtr",
      "VEXA_SetFontPtrAll", "VEXA_SetText"};
  for (const char* name : present) EXPECT_NE(::GetProcAddress(h_, name), nullptr) << name;
  for (const char* name : {"VEXA_GetSubWindowCount", "VEXA_GetWndPtrByCode", "VEXA_GetCurWndIndex"})
    EXPECT_EQ(::GetProcAddress(h_, name), nullptr) << name;
  // A host that builds its tabs from the sub-window count gets the loader's answer for a missing export.
  TCHAR titles[256] = {}, codes[256] = {}, sep = 0;
  EXPECT_EQ(loader_.GetSubWindowCount(h_, nullptr, nullptr, titles, codes, &sep, nullptr, nullptr), 0);

  // The eight that answer 0.
#define KV_FN(name) reinterpret_cast<name##_t>(::GetProcAddress(h_, #name))
  EXPECT_EQ(KV_FN(VEXA_GetFontPtr)(0), nullptr);
  EXPECT_EQ(KV_FN(VEXA_GetModuleGatewayWndHandle)(0, 0), nullptr);
  EXPECT_EQ(KV_FN(VEXA_SendParams)(0, 1, nullptr, u'\t', 0), 0);
  EXPECT_EQ(KV_FN(VEXA_SetAddressBookSearchCallback)(nullptr, nullptr), 0);
  EXPECT_EQ(KV_FN(VEXA_SetCallBackManagerFuncPtrToAll)(nullptr), 0);
  EXPECT_EQ(KV_FN(VEXA_SetFontPtr)(0, u"Arial", 9), 0);
  EXPECT_EQ(KV_FN(VEXA_SetFontPtrAll)(u"Arial", 9), 0);
  EXPECT_EQ(KV_FN(VEXA_SetText)(0, u"x", u";"), 0);
#undef KV_FN
}

TEST_F(GelphinModulesTest, ModuleInfoAndRuntimeClassesFollowTheTable) {
  struct Row {
    const char16_t* title;
    const char* cls;
    const char16_t* menuCode;
  } rows[] = {{u"gelphin", "CGelphinView", u"gelphin"},
              {u"attendance", "CAttendanceManageView", nullptr},
              {u"vocation", "CVocationManageView", nullptr}};
  for (int i = 0; i < 3; ++i) {
    CRuntimeClass* cls = nullptr;
    TCHAR title[256] = u"x", extra[256] = u"x";
    TCHAR* menuCode = nullptr;
    DWORD flags = 77;
    EXPECT_TRUE(loader_.GetModuleInfo(h_, i, nullptr, nullptr, nullptr, &cls, title, extra, &menuCode, &flags,
                                      nullptr, nullptr));
    EXPECT_EQ(std::u16string(title), rows[i].title);
    EXPECT_EQ(extra[0], 0);
    EXPECT_EQ(flags, 0u);
    ASSERT_NE(cls, nullptr) << i;
    EXPECT_STREQ(cls->m_lpszClassName, rows[i].cls);
    if (rows[i].menuCode) {
      ASSERT_NE(menuCode, nullptr);
      EXPECT_EQ(std::u16string(menuCode), rows[i].menuCode);
      std::free(menuCode);  // the caller's copy
    } else {
      EXPECT_EQ(menuCode, nullptr);
    }
    CRuntimeClass* byIndex = loader_.GetPlugInRuntimeClass(h_, i, nullptr);
    ASSERT_NE(byIndex, nullptr);
    EXPECT_STREQ(byIndex->m_lpszClassName, rows[i].cls);
  }
  // Other indexes: nothing filled, still 1; no class.
  for (int i : {-1, 3, 6}) {
    TCHAR title[16] = u"x";
    DWORD flags = 77;
    EXPECT_TRUE(loader_.GetModuleInfo(h_, i, nullptr, nullptr, nullptr, nullptr, title, nullptr, nullptr, &flags,
                                      nullptr, nullptr));
    EXPECT_EQ(std::u16string(title), u"x");
    EXPECT_EQ(flags, 77u);
    EXPECT_EQ(loader_.GetPlugInRuntimeClass(h_, i, nullptr), nullptr) << i;
  }
}

TEST_F(GelphinModulesTest, TheModulesOnTextChoosesTheViewsByWholeEntries) {
  struct Case {
    const char* modulesOn;
    int created;
    bool user, attend, vocation;
  } cases[] = {
      {nullptr, 3, true, true, true},  // every module on: 1 to 3 made, 4 to 6 fail
      {"user", 1, true, false, false},
      {"attend:0x4", 1, false, true, false},
      {"attendance", 0, false, false, false},  // a longer entry is no "attend"
      {"users;vocation", 0, false, false, false},
      {"lotto; user ;attend", 2, true, true, false},
  };
  int total = 0;
  for (const Case& c : cases) {
    CPluginLoader loader;
    int code = -1;
    HINSTANCE h = loader.LoadDLL(path_.c_str(), &code, nullptr);
    ASSERT_NE(h, nullptr);
    const char* label = c.modulesOn ? c.modulesOn : "(null)";
    EXPECT_EQ(CreateAll(loader, h, c.modulesOn), total + c.created) << label;
    total += c.created;
    const bool on[3] = {c.user, c.attend, c.vocation};
    const char* classes[3] = {"CGelphinView", "CAttendanceManageView", "CVocationManageView"};
    for (int id = 1; id <= 3; ++id) {
      CWnd* wnd = loader.GetWndPtrById(h, static_cast<DWORD>(id));
      EXPECT_EQ(wnd != nullptr, on[id - 1]) << label << " " << id;
      if (!wnd) continue;
      EXPECT_EQ(wnd->GetDlgCtrlID(), 0xE900 + id);
      EXPECT_FALSE(wnd->IsWindowVisible());
      auto* view = dynamic_cast<CView*>(wnd);
      ASSERT_NE(view, nullptr);
      EXPECT_STREQ(view->GetRuntimeClass()->m_lpszClassName, classes[id - 1]);
    }
    if (!c.modulesOn) {
      // By index: below 0 module 1; at or above the created count the module numbered that count.
      EXPECT_EQ(loader.GetNthWndPtr(h, -1), loader.GetWndPtrById(h, 1));
      EXPECT_EQ(loader.GetNthWndPtr(h, 1), loader.GetWndPtrById(h, 2));
      EXPECT_EQ(loader.GetNthWndPtr(h, 2), loader.GetWndPtrById(h, 3));
      EXPECT_EQ(loader.GetNthWndPtr(h, 9), loader.GetWndPtrById(h, 3));
      EXPECT_EQ(loader.GetNthWndCtrlID(h, 0), 0xE901u);
    }
    loader.UnloadAllDLLs();
  }
}

}  // namespace
