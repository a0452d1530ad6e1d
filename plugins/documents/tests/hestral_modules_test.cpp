// Hestral as the launcher loads it: from the stage through the plug-in loader,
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

class HestralModulesTest : public korvath::testing::StagedPluginTest {
 protected:
  HestralModulesTest() : StagedPluginTest(KV_HESTRAL_PLUGIN) {}
};

TEST_F(HestralModulesTest, ExportsTheFrameSetWithoutTheCodeLookups) {
  const char* present[] = {
      "VEXA_Create", "VEXA_CreateAll", "VEXA_Destroy", "VEXA_DestroyAll", "VEXA_GetModuleInfo",
      "VEXA_GetNthWndCtrlID", "VEXA_GetNthWndPtr", "VEXA_GetRuntimeClass", "VEXA_GetWndPtrById", "VEXA_GetZoom",
      "VEXA_IsWindowVisible", "VEXA_MoveWindow", "VEXA_MoveWindowXY", "VEXA_RefreshWindow",
      "VEXA_RefreshWindowAll", "VEXA_RefreshWindowById", "VEXA_SendMessage", "VEXA_SendMessageToAll",
      "VEXA_SetZoom", "VEXA_ShowWindow", "VEXA_GetSubWindowCount", "VEXA_GetFontPtr",
      "VEXA_GetModuleGatewayWndHandle", "VEXA_SendParams", "VEXA_SetAddressBookSearchCallback",
      "VEXA_SetCallBackManagerFuncPtrToAll", "VEXA_SetFontPtr", "VEXA_SetFontPtrAll", "VEXA_SetText"};
  for (const char* name : present) EXPECT_NE(::GetProcAddress(h_, name), nullptr) << name;
  for (const char* name : {"VEXA_GetWndPtrByCode", "VEXA_GetCurWndIndex"})
    EXPECT_EQ(::GetProcAddress(h_, name), nullptr) << name;
}

TEST_F(HestralModulesTest, SubWindowCountGivesTheTitlesOnly) {
  TCHAR titles[256] = u"old";
  TCHAR codes[256] = u"untouched";
  TCHAR sep = 0;
  int found = 42;
  EXPECT_EQ(loader_.GetSubWindowCount(h_, u"doc.approval", &found, titles, codes, &sep, nullptr, nullptr), 2);
  EXPECT_EQ(sep, u'\t');
  EXPECT_EQ(std::u16string(titles), u"doc.approval\tdoc.category");
  EXPECT_EQ(std::u16string(codes), u"untouched");
  EXPECT_EQ(found, 42);
}

TEST_F(HestralModulesTest, ModuleInfoGivesOneMenuCodeForBothModules) {
  const char16_t* titles[] = {u"doc.approval", u"doc.category"};
  const char* classes[] = {"CEDMDocView", "CDbBaseNormalView"};
  for (int i = 0; i < 2; ++i) {
    CRuntimeClass* cls = nullptr;
    TCHAR title[256] = u"x", extra[256] = u"x";
    TCHAR* menuCode = nullptr;
    DWORD menuId = 77;
    EXPECT_TRUE(loader_.GetModuleInfo(h_, i, nullptr, nullptr, &menuId, &cls, title, extra, &menuCode, nullptr,
                                      nullptr, nullptr));
    EXPECT_EQ(std::u16string(title), titles[i]);
    EXPECT_EQ(extra[0], 0);
    EXPECT_EQ(menuId, 0u);
    ASSERT_NE(cls, nullptr) << i;
    EXPECT_STREQ(cls->m_lpszClassName, classes[i]);
    ASSERT_NE(menuCode, nullptr) << i;
    EXPECT_EQ(std::u16string(menuCode), u"doc.approval");
    std::free(menuCode);  // the caller's copy
    CRuntimeClass* byIndex = loader_.GetPlugInRuntimeClass(h_, i, nullptr);
    ASSERT_NE(byIndex, nullptr);
    EXPECT_STREQ(byIndex->m_lpszClassName, classes[i]);
  }
  // Module 3 (index 2) and others: nothing written, still success.
  for (int i : {-1, 2, 5}) {
    CRuntimeClass* cls = nullptr;
    TCHAR title[16] = u"x";
    TCHAR* menuCode = nullptr;
    DWORD menuId = 77;
    EXPECT_TRUE(loader_.GetModuleInfo(h_, i, nullptr, nullptr, &menuId, &cls, title, nullptr, &menuCode, nullptr,
                                      nullptr, nullptr));
    EXPECT_EQ(std::u16string(title), u"x");
    EXPECT_EQ(menuId, 77u);
    EXPECT_EQ(menuCode, nullptr);
    EXPECT_EQ(cls, nullptr);
    EXPECT_EQ(loader_.GetPlugInRuntimeClass(h_, i, nullptr), nullptr) << i;
  }
}

TEST_F(HestralModulesTest, ModulesOnTextChoosesTheViews) {
  struct Case {
    const char* modulesOn;
    int created;
    bool approval, plain;
  } cases[] = {
      {nullptr, 2, true, true},
      {"doc", 1, true, false},
      {"doc.cate", 1, false, true},
      {"docs;doc.category", 0, false, false},  // whole entries only
      {"user; doc ;doc.cate:0x2", 2, true, true},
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
    const bool on[2] = {c.approval, c.plain};
    const char* classes[2] = {"CEDMDocView", "CDbBaseNormalView"};
    for (int id = 1; id <= 2; ++id) {
      CWnd* wnd = loader.GetWndPtrById(h, static_cast<DWORD>(id));
      EXPECT_EQ(wnd != nullptr, on[id - 1]) << label << " " << id;
      if (!wnd) continue;
      EXPECT_EQ(wnd->GetDlgCtrlID(), 0xE900 + id);
      EXPECT_FALSE(wnd->IsWindowVisible());
      auto* view = dynamic_cast<CView*>(wnd);
      ASSERT_NE(view, nullptr);
      EXPECT_STREQ(view->GetRuntimeClass()->m_lpszClassName, classes[id - 1]);
    }
    loader.UnloadAllDLLs();
  }
}

TEST_F(HestralModulesTest, CreateMakesNothingForAnUnknownModule) {
  auto create = reinterpret_cast<VEXA_Create_t>(::GetProcAddress(h_, "VEXA_Create"));
  ASSERT_NE(create, nullptr);
  for (int module : {0, 3, -1})
    EXPECT_EQ(create(0, module, &main_, nullptr, &shared_, 0, u"", nullptr, u'\t', 0, RECT{0, 0, 100, 100}, 0, 0, 0),
              FALSE)
        << module;
  EXPECT_EQ(loader_.GetWndPtrById(h_, 1), nullptr);
  EXPECT_TRUE(create(0, 2, &main_, nullptr, &shared_, 0, u"", nullptr, u'\t', 0, RECT{0, 0, 100, 100}, 0, 0, 0));
  CWnd* wnd = loader_.GetWndPtrById(h_, 2);
  ASSERT_NE(wnd, nullptr);
  EXPECT_STREQ(dynamic_cast<CView*>(wnd)->GetRuntimeClass()->m_lpszClassName, "CDbBaseNormalView");
}

}  // namespace
