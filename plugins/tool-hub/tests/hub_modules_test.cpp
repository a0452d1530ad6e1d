// Siltra as the launcher loads it: from the stage through the plug-in
// loader, its module table (the hub listed alone, both codes found) and the
// hub made under a real window with its views and task panel.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base_views.h"
#include "platform/sys/module.h"
#include "platform/sys/registry.h"
#include "platform/sys/runtime_class.h"
#include "staged_plugin.h"
#include "test_env.h"
#include "vexa_exports.h"

namespace {

class SiltraModulesTest : public korvath::testing::StagedPluginTest {
 protected:
  SiltraModulesTest() : StagedPluginTest(KV_SILTRA_PLUGIN) {}
  void SetUp() override {
    platform::SetRegistryFileForTesting(korvath::testing::MakeTempDir("siltra-modules") + "/registry.dat");
    StagedPluginTest::SetUp();
  }
  void TearDown() override {
    StagedPluginTest::TearDown();
    platform::SetRegistryFileForTesting("");
  }
  template <class Fn>
  Fn Export(const char* name) {
    return reinterpret_cast<Fn>(::GetProcAddress(h_, name));
  }
};

using SubWindowCount = int (*)(const TCHAR*, int*, TCHAR*, TCHAR*, TCHAR*, const char*, int*);
using WndByCode = CWnd* (*)(const TCHAR*, TCHAR*);

TEST_F(SiltraModulesTest, ListsTheHubAloneAndFindsEitherCodeWithoutCase) {
  auto count = Export<SubWindowCount>("VEXA_GetSubWindowCount");
  ASSERT_NE(count, nullptr);
  struct Case {
    const char16_t* code;
    int found;
  } cases[] = {{u"scourt.docs.manager", 0}, {u"SCOURT.Docs.Manager", 0}, {u"VEXA.SECOND.DIALOG", 1}, {u"lotto", -1}};
  for (const Case& c : cases) {
    TCHAR titles[200] = u"old", codes[200] = u"old";
    TCHAR sep = 0;
    int found = 42;
    EXPECT_EQ(count(c.code, &found, titles, codes, &sep, nullptr, nullptr), 1);
    EXPECT_EQ(std::u16string(titles), u"문서 관리/분류");
    EXPECT_EQ(std::u16string(codes), u"scourt.docs.manager");
    EXPECT_EQ(sep, u'\t');
    EXPECT_EQ(found, c.found);
  }
}

TEST_F(SiltraModulesTest, CreatesTheHubOnlyWhenItsKeyIsOn) {
  struct Case {
    const char* modulesOn;
    int created;
  } cases[] = {{"label", 0}, {"lotto:0x10;label", 1}};
  for (const Case& c : cases) {
    CPluginLoader loader;
    int code = -1;
    HINSTANCE h = loader.LoadDLL(path_.c_str(), &code, nullptr);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(CreateAll(loader, h, c.modulesOn), c.created) << c.modulesOn;
    loader.UnloadAllDLLs();
  }
}

TEST_F(SiltraModulesTest, TheHubComesWithItsViewsAndPanelFoundByCode) {
  ASSERT_EQ(CreateAll(loader_, h_, nullptr), 1);
  CWnd* hub = loader_.GetNthWndPtr(h_, 0);
  ASSERT_NE(hub, nullptr);
  auto* view = dynamic_cast<CView*>(hub);
  ASSERT_NE(view, nullptr);
  EXPECT_STREQ(view->GetRuntimeClass()->m_lpszClassName, "CSiltraDlg");
  EXPECT_EQ(loader_.GetNthWndPtr(h_, 1), nullptr);  // the label view is not made
  for (int id : {3677, 3689, 3690, 3678, 3685, 9999}) EXPECT_NE(hub->GetDlgItem(id), nullptr) << id;
  // The frame keeps the hub hidden; inside it only the remembered view (the
  // screen monitor) is switched on.
  EXPECT_EQ(hub->GetStyle() & WS_VISIBLE, 0u);
  for (int id : {3677, 3690, 3678, 3685}) EXPECT_EQ(hub->GetDlgItem(id)->GetStyle() & WS_VISIBLE, 0u) << id;
  EXPECT_NE(hub->GetDlgItem(3689)->GetStyle() & WS_VISIBLE, 0u);

  auto byCode = Export<WndByCode>("VEXA_GetWndPtrByCode");
  ASSERT_NE(byCode, nullptr);
  TCHAR title[64] = {};
  EXPECT_EQ(byCode(u"SCOURT.DOCS.MANAGER", title), hub);
  EXPECT_EQ(std::u16string(title), u"문서 관리/분류");
  EXPECT_EQ(byCode(u"vexa.second.dialog", title), nullptr);
  EXPECT_EQ(std::u16string(title), u"SECOND DIALOG");
}

}  // namespace
