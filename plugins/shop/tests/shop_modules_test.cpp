// Orlesk and Rimbald as the launcher loads them: from the stage through the
// plug-in loader, their exports, their module answers and their one module
// created under a real window by the modules-on text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "base_views.h"
#include "platform/kits/tabcontrol/tabcontrol.h"
#include "platform/sys/module.h"
#include "platform/sys/runtime_class.h"
#include "platform/ui/window.h"
#include "plugin_loader.h"
#include "staged_plugin.h"
#include "vexa_exports.h"
#include "web_engine_env.h"

namespace {

using korvath::testing::StagedPluginTest;

// A modules-on text and the modules it creates.
struct OnCase {
  // Null is a case of its own and goes to CreateAll unchanged; the failure label then reads
  // "(null)".
  const char* modulesOn;
  // New modules expected, 0 or 1: added to the running count, and compared with 1 to tell whether
  // a window must exist.
  int created;
};

// GoogleTest builds a new fixture object for each test, so the running count starts at 0 in each
// test and grows across the cases inside it.
class ShopModulesTest : public StagedPluginTest {
 protected:
  explicit ShopModulesTest(const char* path) : StagedPluginTest(path) {}
  // The case on a fresh loader: the running count of created modules (the
  // library stays loaded between the cases), the view's id, class and state.
  void ExpectModulesOn(const OnCase& c, const char* className);
  // Sum of the created values so far. The Orlesk cases 1, 1, 1, 1, 0 make CreateAll answer 1, 2,
  // 3, 4, 4.
  int total_ = 0;
};

class OrleskModulesTest : public ShopModulesTest {
 protected:
  OrleskModulesTest() : ShopModulesTest(KV_ORLESK_PLUGIN) {}
};

class RimbaldModulesTest : public ShopModulesTest {
 protected:
  RimbaldModulesTest() : ShopModulesTest(KV_RIMBALD_PLUGIN) {}
};

// Works on a loader of its own, not the fixture's. A failed ASSERT leaves just this function, so
// the caller's loop goes on with the next case.
void ShopModulesTest::ExpectModulesOn(const OnCase& c, const char* className) {
  CPluginLoader loader;
  int code = -1;
  HINSTANCE h = loader.LoadDLL(path_.c_str(), &code, nullptr);
  ASSERT_NE(h, nullptr);
  const char* label = c.modulesOn ? c.modulesOn : "(null)";
  // Raised before the call because CreateAll answers with the count so far, not with what this
  // call made: a case that creates nothing still expects the earlier sum.
  total_ += c.created;
  EXPECT_EQ(CreateAll(loader, h, c.modulesOn), total_) << label;
  CWnd* wnd = loader.GetWndPtrById(h, 1);
  EXPECT_EQ(wnd != nullptr, c.created == 1) << label;
  if (wnd) {
    EXPECT_EQ(wnd->GetDlgCtrlID(), 0xE901);
    EXPECT_FALSE(wnd->IsWindowVisible());
    auto* view = dynamic_cast<CView*>(wnd);
    ASSERT_NE(view, nullptr);
    EXPECT_STREQ(view->GetRuntimeClass()->m_lpszClassName, className);
    // Ids start at 1 and positions at 0, so id 1 above and position 0 here must give the same
    // window.
    EXPECT_EQ(loader.GetNthWndPtr(h, 0), wnd);
    // Below 0: the newer frame copy (Rimbald) gives the first module, the older one nothing.
    EXPECT_EQ(loader.GetNthWndPtr(h, -1), std::string(className) == "CRimbaldView" ? wnd : nullptr) << label;
  }
  // The view has to be gone before the next case: one that creates nothing expects a null window
  // for id 1 even after a case that made one.
  loader.UnloadAllDLLs();
}

// Title, menu code and class of module index 0; FALSE and nothing written elsewhere.
void ExpectModuleInfo(CPluginLoader& loader, HINSTANCE h, const char16_t* title, const char16_t* code,
                      const char* className) {
  // The out values start with marks the call must overwrite: 77 has to become 0, and the "x" in
  // extra an empty text.
  CRuntimeClass* cls = nullptr;
  TCHAR text[64] = u"x", extra[64] = u"x";
  TCHAR* menuCode = nullptr;
  DWORD menuId = 77;
  EXPECT_TRUE(
      loader.GetModuleInfo(h, 0, nullptr, nullptr, &menuId, &cls, text, extra, &menuCode, nullptr, nullptr, nullptr));
  EXPECT_EQ(std::u16string(text), title);
  EXPECT_EQ(extra[0], 0);
  EXPECT_EQ(menuId, 0u);
  ASSERT_NE(cls, nullptr);
  EXPECT_STREQ(cls->m_lpszClassName, className);
  // Building a u16string from a null pointer is undefined, so the check stops here if no code came
  // back.
  ASSERT_NE(menuCode, nullptr);
  EXPECT_EQ(std::u16string(menuCode), code);
  std::free(menuCode);  // the caller's copy
  // The second way to the class, by index alone, must agree with the answer above; the names are
  // compared, not the pointers.
  CRuntimeClass* byIndex = loader.GetPlugInRuntimeClass(h, 0, nullptr);
  ASSERT_NE(byIndex, nullptr);
  EXPECT_STREQ(byIndex->m_lpszClassName, className);
  // Just below the one valid index, just above it and further off: the call must refuse and leave
  // the seeded values as they were.
  for (int i : {-1, 1, 4}) {
    TCHAR untouched[16] = u"x";
    TCHAR* noCode = nullptr;
    CRuntimeClass* none = nullptr;
    EXPECT_FALSE(loader.GetModuleInfo(h, i, nullptr, nullptr, nullptr, &none, untouched, nullptr, &noCode, nullptr,
                                      nullptr, nullptr))
        << i;
    EXPECT_EQ(std::u16string(untouched), u"x");
    EXPECT_EQ(noCode, nullptr);
    EXPECT_EQ(none, nullptr);
  }
}

// An empty text (what the launcher passes) creates the view as a null one does.
TEST_F(OrleskModulesTest, ModulesOnTextCreatesTheShopViewByItsKey) {
  // Semicolons part the entries and a colon ends the name: "x;shop:5" holds shop, while
  // "doc;shops" does not, since shops merely starts with it.
  const OnCase cases[] = {{nullptr, 1}, {"", 1}, {"x;shop:5", 1}, {"shop", 1}, {"doc;shops", 0}};
  for (const OnCase& c : cases) ExpectModulesOn(c, "COrleskView");
}

TEST_F(OrleskModulesTest, SubWindowCountGivesTitlesWithLineFeedAndTheCreatedCount) {
  // First without a view, then with one: the return value follows the created count, while the
  // other expected values are the same both times.
  for (int created : {0, 1}) {
    if (created) {
      ASSERT_EQ(CreateAll(loader_, h_, nullptr), 1);
    }
    TCHAR titles[128] = u"old";
    // This plug-in writes neither the codes nor the found index, so the seeds "untouched" and 42
    // must survive the call.
    TCHAR codes[128] = u"untouched";
    TCHAR sep = 0;
    int found = 42;
    EXPECT_EQ(loader_.GetSubWindowCount(h_, u"orlesk", &found, titles, codes, &sep, nullptr, nullptr), created);
    EXPECT_EQ(sep, u'\n');
    EXPECT_EQ(std::u16string(titles), u"Orlesk");
    EXPECT_EQ(std::u16string(codes), u"untouched");
    EXPECT_EQ(found, 42);
  }
}

TEST_F(OrleskModulesTest, ModuleInfoAndNoCodeExports) {
  ExpectModuleInfo(loader_, h_, u"Orlesk", u"orlesk", "COrleskView");
  for (const char* name : {"VEXA_GetWndPtrByCode", "VEXA_GetCurWndIndex"})
    EXPECT_EQ(::GetProcAddress(h_, name), nullptr) << name;
  for (const char* name : {"VEXA_Create", "VEXA_CreateAll", "VEXA_Destroy", "VEXA_DestroyAll", "VEXA_GetSubWindowCount",
                           "VEXA_GetModuleInfo", "VEXA_GetNthWndPtr", "VEXA_GetWndPtrById", "VEXA_GetRuntimeClass"})
    EXPECT_NE(::GetProcAddress(h_, name), nullptr) << name;
}

TEST_F(OrleskModulesTest, CreateAcceptsOnlyModuleOneAndDestroyAllTakesIt) {
  // The export is called directly here, without the loader in between, so the test sets each
  // argument itself.
  auto create = reinterpret_cast<VEXA_Create_t>(::GetProcAddress(h_, "VEXA_Create"));
  ASSERT_NE(create, nullptr);
  for (int module : {0, 2, -1})
    EXPECT_FALSE(create(0, module, &main_, nullptr, &shared_, 0, u"", nullptr, u'\t', 0, RECT{0, 0, 300, 200}, 0, 0, 0))
        << module;
  EXPECT_EQ(loader_.GetWndPtrById(h_, 1), nullptr);
  // Static, so that the lambda below can write to it without a capture; a lambda without captures
  // still converts to a plain function pointer.
  struct Created {
    int module = 0;
    CWnd* wnd = nullptr;
  } static created;
  shared_.OnCreated = [](void*, int, UINT, int module, CWnd* wnd, int, void*, void*, TCHAR*, DWORD, int) {
    created = {module, wnd};
    return 0;
  };
  EXPECT_TRUE(create(0, 1, &main_, nullptr, &shared_, 0, u"", nullptr, u'\t', 0, RECT{0, 0, 300, 200}, 0, 0, 0));
  CWnd* wnd = loader_.GetWndPtrById(h_, 1);
  ASSERT_NE(wnd, nullptr);
  // The shared record went to the library first; the records lent to the view.
  EXPECT_EQ(GfxGetEmbededViewsCfgDataPtr(), static_cast<void*>(&shared_));
  EXPECT_EQ(created.module, 1);
  EXPECT_EQ(created.wnd, wnd);
  auto* base = dynamic_cast<CDbViewBase*>(wnd);
  ASSERT_NE(base, nullptr);
  // Compared by address: the view hands back the fixture's own records, not copies, so they must
  // live as long as the view.
  EXPECT_EQ(base->GetLoginInfo(), &user_);
  EXPECT_EQ(base->GetSharedWnds(), &shared_);
  EXPECT_EQ(base->GetSharedData(), static_cast<void*>(&settings_));
  GfxSetEmbededViewsCfgDataPtr(nullptr);
  auto destroyAll = reinterpret_cast<VEXA_DestroyAll_t>(::GetProcAddress(h_, "VEXA_DestroyAll"));
  ASSERT_NE(destroyAll, nullptr);
  EXPECT_EQ(destroyAll(), 1);
  EXPECT_EQ(loader_.GetWndPtrById(h_, 1), nullptr);
  // This frame copy's VEXA_Destroy takes 0 for its one module.
  auto destroy = reinterpret_cast<VEXA_Destroy_t>(::GetProcAddress(h_, "VEXA_Destroy"));
  ASSERT_NE(destroy, nullptr);
  // With no module left the call answers FALSE; after the next create the same call answers TRUE.
  EXPECT_FALSE(destroy(0));
  ASSERT_TRUE(create(0, 1, &main_, nullptr, &shared_, 0, u"", nullptr, u'\t', 0, RECT{0, 0, 300, 200}, 0, 0, 0));
  ASSERT_NE(loader_.GetWndPtrById(h_, 1), nullptr);
  EXPECT_TRUE(destroy(0));
  EXPECT_EQ(loader_.GetWndPtrById(h_, 1), nullptr);
}

TEST_F(RimbaldModulesTest, ModulesOnTextCreatesTheViewUnderTheKeyDoc) {
  // Spaces around the name do not count: " doc :3" still gives doc. The key that creates Orlesk's
  // view creates nothing here.
  const OnCase cases[] = {{nullptr, 1}, {"", 1}, {"doc", 1}, {"x; doc :3", 1}, {"shop", 0}};
  for (const OnCase& c : cases) ExpectModulesOn(c, "CRimbaldView");
}

TEST_F(RimbaldModulesTest, SubWindowCountGivesTitlesAndCodesWithTab) {
  struct Case {
    const char16_t* code;
    // Position of the asked code among the plug-in's codes, matched without regard to case, or -1
    // when it is not there. The seed 42 below shows that -1 is really written.
    int found;
  } const cases[] = {{u"rimbald", 0}, {u"RIMBALD", 0}, {u"orlesk", -1}, {u"", -1}};
  for (const Case& c : cases) {
    TCHAR titles[128] = u"old";
    TCHAR codes[128] = u"old";
    TCHAR sep = 0;
    int found = 42;
    // Answers 1 although this test creates no view, unlike Orlesk, whose answer follows the
    // created count.
    EXPECT_EQ(loader_.GetSubWindowCount(h_, c.code, &found, titles, codes, &sep, nullptr, nullptr), 1);
    EXPECT_EQ(sep, u'\t');
    EXPECT_EQ(std::u16string(titles), u"Rimbald");
    EXPECT_EQ(std::u16string(codes), u"rimbald");
    EXPECT_EQ(found, c.found) << platform::WideToUtf8(c.code);
  }
}

TEST_F(RimbaldModulesTest, ModuleInfoAndTheCodeExports) {
  ExpectModuleInfo(loader_, h_, u"Rimbald", u"rimbald", "CRimbaldView");
  for (const char* name : {"VEXA_GetWndPtrByCode", "VEXA_GetCurWndIndex"})
    EXPECT_NE(::GetProcAddress(h_, name), nullptr) << name;
  ASSERT_EQ(CreateAll(loader_, h_, nullptr), 1);
  CWnd* view = loader_.GetWndPtrById(h_, 1);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(loader_.GetWndPtrByCode(h_, u"rimbald", nullptr), view);
  EXPECT_EQ(loader_.GetWndPtrByCode(h_, u"orlesk", nullptr), nullptr);
  TCHAR cls[64] = {};
  // The window class is named without the leading C that the runtime class name carries.
  ASSERT_GT(::GetClassName(view->GetSafeHwnd(), cls, 64), 0);
  EXPECT_EQ(std::u16string(cls), u"RimbaldView");
  // The right pane's tab is the second build's own.
  auto* tab = dynamic_cast<CXTPTabControl*>(CWnd::FromHandlePermanent(::GetDlgItem(view->GetSafeHwnd(), 2215)));
  // A dynamic_cast of null gives null, so this catches an absent control as well as one of another
  // type.
  ASSERT_NE(tab, nullptr);
  ASSERT_EQ(tab->GetItemCount(), 1);
  EXPECT_EQ(std::u16string(tab->GetItem(0)->GetCaption().GetString()), u"Doc Items");
}

}  // namespace
