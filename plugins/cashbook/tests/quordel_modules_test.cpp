// Quordel as the launcher loads it: from the stage through the plug-in loader,
// its module table, its module answers and its modules made under a real window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "base_views.h"
#include "platform/sys/module.h"
#include "platform/sys/runtime_class.h"
#include "staged_plugin.h"
#include "vexa_exports.h"

namespace {

// Loads the plug-in at KV_QUORDEL_PLUGIN and checks it from both sides: through the raw export
// found in h_ and through the loader's own calls. The first two tests share the loaded library of
// the fixture, while the last one loads path_ again with a loader of its own for each case. Both
// routes must agree on the order of the modules: the money view at index 0 and the person view at
// index 1.
class QuordelModulesTest : public korvath::testing::StagedPluginTest {
 protected:
  QuordelModulesTest() : StagedPluginTest(KV_QUORDEL_PLUGIN) {}
};

using SubWindowCount64 = long long (*)(const TCHAR*, int*, TCHAR*, TCHAR*, TCHAR*, const char*, int*);
using SubWindowCount32 = int (*)(const TCHAR*, int*, TCHAR*, TCHAR*, TCHAR*, const char*, int*);

// One export is called through two function types, one returning 64 bits and one 32. Its answer
// packs two ints: for INOUT.Category, found at 1 despite the capitals, it is 0x0000000100000002,
// count 2 low and position 1 high.
TEST_F(QuordelModulesTest, SubWindowCountGivesTheCountLowAndTheFoundPositionHigh) {
  void* proc = reinterpret_cast<void*>(::GetProcAddress(h_, "VEXA_GetSubWindowCount"));
  ASSERT_NE(proc, nullptr);
  auto wide = reinterpret_cast<SubWindowCount64>(proc);
  struct Case {
    const char16_t* code;
    int position;
  } cases[] = {{u"quordel", 0}, {u"INOUT.Category", 1}, {u"money", -1}, {nullptr, -1}};
  for (const Case& c : cases) {
    // The buffers start with text and found with 42, so an export that left them alone or appended
    // to them would fail the checks below.
    TCHAR titles[600] = u"old", codes[600] = u"old";
    TCHAR sep = 0;
    int found = 42;
    const long long answer = wide(c.code, &found, titles, codes, &sep, nullptr, nullptr);
    EXPECT_EQ(static_cast<int>(answer & 0xFFFFFFFF), 2);
    // The shift is made on a signed value, so the high half 0xFFFFFFFF of a code that is not found
    // comes back as -1.
    EXPECT_EQ(static_cast<int>(answer >> 32), c.position);
    EXPECT_EQ(found, c.position);
    EXPECT_EQ(sep, u'\t');
    EXPECT_EQ(std::u16string(titles), u"현금 출납부\tPersonal Accounting");
    EXPECT_EQ(std::u16string(codes), u"quordel\tinout.category");
  }
  // A caller that reads 32 bits sees the count.
  auto narrow = reinterpret_cast<SubWindowCount32>(proc);
  int found = 42;
  TCHAR titles[600], codes[600], sep = 0;
  EXPECT_EQ(narrow(u"inout.category", &found, titles, codes, &sep, nullptr, nullptr), 2);
  EXPECT_EQ(found, 1);
}

TEST_F(QuordelModulesTest, ModuleInfoGivesQuordelForBothModulesAndFalseOutside) {
  const char* classes[] = {"CQuordelView", "CDbBaseNormalView"};
  for (int i = 0; i < 2; ++i) {
    CRuntimeClass* cls = nullptr;
    TCHAR title[256] = u"x", extra[256] = u"x";
    TCHAR* menuCode = nullptr;
    // A start value other than 0, so that the 0 expected below must have been written by the call.
    DWORD menuId = 77;
    EXPECT_TRUE(loader_.GetModuleInfo(h_, i, nullptr, nullptr, &menuId, &cls, title, extra, &menuCode, nullptr, nullptr,
                                      nullptr));
    EXPECT_EQ(std::u16string(title), u"Quordel");
    EXPECT_EQ(menuId, 0u);
    ASSERT_NE(cls, nullptr) << i;
    EXPECT_STREQ(cls->m_lpszClassName, classes[i]);
    ASSERT_NE(menuCode, nullptr) << i;
    EXPECT_EQ(std::u16string(menuCode), u"quordel");
    std::free(menuCode);  // the caller's copy
    CRuntimeClass* byIndex = loader_.GetPlugInRuntimeClass(h_, i, nullptr);
    ASSERT_NE(byIndex, nullptr);
    EXPECT_STREQ(byIndex->m_lpszClassName, classes[i]);
  }
  for (int i : {-1, 2, 5}) {
    CRuntimeClass* cls = nullptr;
    TCHAR title[16] = u"x";
    TCHAR* menuCode = nullptr;
    EXPECT_FALSE(loader_.GetModuleInfo(h_, i, nullptr, nullptr, nullptr, &cls, title, nullptr, &menuCode, nullptr,
                                       nullptr, nullptr))
        << i;
    // A refused index leaves the pointer null, so there is no copy to free on this path.
    EXPECT_EQ(menuCode, nullptr);
    EXPECT_EQ(loader_.GetPlugInRuntimeClass(h_, i, nullptr), nullptr) << i;
  }
}

// A null list and an empty one both switch on both modules. Otherwise entries are parted by
// semicolons, and a part after a colon does not stop the name from matching.
TEST_F(QuordelModulesTest, ModulesOnTextChoosesTheViews) {
  struct Case {
    const char* modulesOn;
    int created;
    bool money, person;
  } cases[] = {
      {nullptr, 2, true, true},
      {"", 2, true, true},
      {"money", 1, true, false},
      {"person", 1, false, true},
      {"moneys;persons", 0, false, false},  // whole entries only
      {"money:0x31;person", 2, true, true},
  };
  // CreateAll answers a count that runs on across loaders, so the cases expect 2, 4, 5, 6, 6 and 8
  // in turn.
  int total = 0;
  for (const Case& c : cases) {
    // A fresh loader for each case, so that looking up a window by id cannot find one made for the
    // case before.
    CPluginLoader loader;
    int code = -1;
    HINSTANCE h = loader.LoadDLL(path_.c_str(), &code, nullptr);
    ASSERT_NE(h, nullptr);
    const char* label = c.modulesOn ? c.modulesOn : "(null)";
    EXPECT_EQ(CreateAll(loader, h, c.modulesOn), total + c.created) << label;
    total += c.created;
    const bool on[2] = {c.money, c.person};
    const char* classes[2] = {"CQuordelView", "CDbBaseNormalView"};
    for (int id = 1; id <= 2; ++id) {
      CWnd* wnd = loader.GetWndPtrById(h, static_cast<DWORD>(id));
      EXPECT_EQ(wnd != nullptr, on[id - 1]) << label << " " << id;
      if (!wnd) continue;
      // Module ids count from 1, so the two windows carry the control ids 0xE901 and 0xE902.
      EXPECT_EQ(wnd->GetDlgCtrlID(), 0xE900 + id);
      EXPECT_FALSE(wnd->IsWindowVisible());
      auto* view = dynamic_cast<CView*>(wnd);
      ASSERT_NE(view, nullptr);
      EXPECT_STREQ(view->GetRuntimeClass()->m_lpszClassName, classes[id - 1]);
      // Window n is module n + 1.
      EXPECT_EQ(loader.GetNthWndPtr(h, id - 1), wnd);
    }
    loader.UnloadAllDLLs();
  }
}

}  // namespace
