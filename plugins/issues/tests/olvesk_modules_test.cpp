// Olvesk as the launcher loads it: from the stage through the plug-in loader,
// its module table, its module answers and its one view made under a real
// window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "base_views.h"
#include "platform/sys/module.h"
#include "platform/sys/runtime_class.h"
#include "staged_plugin.h"
#include "vexa_exports.h"

namespace {

// Binds the staged plug-in fixture to the Olvesk library. The library handle h_, loader_, main_
// and shared_ used below are inherited, so these tests add only access to raw exports.
class OlveskModulesTest : public korvath::testing::StagedPluginTest {
 protected:
  OlveskModulesTest() : StagedPluginTest(KV_OLVESK_PLUGIN) {}
  // Fn has to match the export's real signature, because the cast from GetProcAddress checks
  // nothing. An unknown name gives null, so callers assert on the result before calling it.
  template <class Fn>
  Fn Export(const char* name) {
    return reinterpret_cast<Fn>(::GetProcAddress(h_, name));
  }
};

using SubWindowCount64 = long long (*)(const TCHAR*, int*, TCHAR*, TCHAR*, TCHAR*, const char*, int*);

TEST_F(OlveskModulesTest, SubWindowCountJoinsByLineFeedBlanksModulesOffAndGivesTheCountTwice) {
  auto count = Export<SubWindowCount64>("VEXA_GetSubWindowCount");
  ASSERT_NE(count, nullptr);
  // Each row switches on a different set of modules. A module that is off keeps its place as a
  // single blank, so with only issue.schedule on the text is " \nissue.schedule" and its index
  // stays 1. With no known module on, first is -1.
  struct Case {
    const char* modulesOn;
    const char16_t* titles;
    int first;
  } cases[] = {
      {nullptr, u"issue.manage\nissue.schedule", 0},
      {"issue.manage", u"issue.manage\n ", 0},
      {"issue.schedule", u" \nissue.schedule", 1},
      {"money", u" \n ", -1},
  };
  for (const Case& c : cases) {
    const char* label = c.modulesOn ? c.modulesOn : "(null)";
    // The outputs start with values the call should replace, so one it leaves untouched shows up
    // as "old" or 42.
    TCHAR titles[600] = u"old", codes[600] = u"old";
    TCHAR sep = 0;
    int found = 42, first = 42;
    const long long answer = count(u"issue.schedule", &found, titles, codes, &sep, c.modulesOn, &first);
    // The 64-bit answer carries the count in both halves: 2 modules give 0x0000000200000002. The
    // count covers modules that are switched off as well.
    EXPECT_EQ(static_cast<int>(answer & 0xFFFFFFFF), 2) << label;
    EXPECT_EQ(static_cast<int>(answer >> 32), 2) << label;
    EXPECT_EQ(sep, u'\n');
    EXPECT_EQ(std::u16string(titles), c.titles) << label;
    EXPECT_EQ(std::u16string(codes), c.titles) << label;  // the codes are the titles here
    EXPECT_EQ(first, c.first) << label;
    // Stays 1 even in the rows where issue.schedule is off, so it does not depend on modulesOn.
    EXPECT_EQ(found, 1) << label;
  }
}

TEST_F(OlveskModulesTest, ModuleInfoFillsIndexZeroOnlyAndAnswersTrueForEvery) {
  CRuntimeClass* cls = nullptr;
  // The "x" tells a cleared buffer from an untouched one: index 0 empties extra, while the other
  // indexes below leave their title at "x".
  TCHAR title[256] = u"x", extra[256] = u"x";
  TCHAR* menuCode = nullptr;
  DWORD menuId = 77;
  ASSERT_TRUE(loader_.GetModuleInfo(h_, 0, nullptr, nullptr, &menuId, &cls, title, extra, &menuCode, nullptr, nullptr,
                                    nullptr));
  EXPECT_EQ(std::u16string(title), u"이슈 관리");
  EXPECT_EQ(std::u16string(extra), u"");
  EXPECT_EQ(menuId, 0u);
  ASSERT_NE(cls, nullptr);
  EXPECT_STREQ(cls->m_lpszClassName, "CIssueListView");
  ASSERT_NE(menuCode, nullptr);
  EXPECT_EQ(std::u16string(menuCode), u"issue.manager");
  std::free(menuCode);  // the caller's copy
  CRuntimeClass* byIndex = loader_.GetPlugInRuntimeClass(h_, 0, nullptr);
  ASSERT_NE(byIndex, nullptr);
  EXPECT_STREQ(byIndex->m_lpszClassName, "CIssueListView");

  // Indexes without a module still answer TRUE and write nothing, so a caller must preset its
  // outputs and test the class pointer, not the return value.
  for (int i : {-1, 1, 2, 5}) {
    CRuntimeClass* other = nullptr;
    TCHAR otherTitle[16] = u"x";
    TCHAR* otherCode = nullptr;
    DWORD otherMenu = 77;
    EXPECT_TRUE(loader_.GetModuleInfo(h_, i, nullptr, nullptr, &otherMenu, &other, otherTitle, nullptr, &otherCode,
                                      nullptr, nullptr, nullptr))
        << i;
    EXPECT_EQ(other, nullptr) << i;
    EXPECT_EQ(std::u16string(otherTitle), u"x") << i;
    EXPECT_EQ(otherCode, nullptr) << i;
    EXPECT_EQ(otherMenu, 77u) << i;
  }
  EXPECT_EQ(loader_.GetPlugInRuntimeClass(h_, 1, nullptr), nullptr);
}

// One test makes the modules: the frame's counts belong to the loaded library.
TEST_F(OlveskModulesTest, OnlyModuleOneIsMadeAndEveryIndexReachesIt) {
  auto create = Export<VEXA_Create_t>("VEXA_Create");
  ASSERT_NE(create, nullptr);
  // Module 2 has no view: its creation fails.
  EXPECT_FALSE(create(0, 2, &main_, nullptr, &shared_, 0, u"", nullptr, u'\t', 0, RECT{0, 36, 820, 720}, 0, 0, 0));
  EXPECT_EQ(loader_.GetWndPtrById(h_, 2), nullptr);

  // Both modules are walked: one is made, the other fails.
  ASSERT_EQ(CreateAll(loader_, h_, nullptr), 1);
  // Module ids count from 1 here, whereas GetModuleInfo above counts from 0: id 1 and index 0 both
  // lead to CIssueListView.
  CWnd* view = loader_.GetWndPtrById(h_, 1);
  ASSERT_NE(view, nullptr);
  EXPECT_STREQ(dynamic_cast<CView*>(view)->GetRuntimeClass()->m_lpszClassName, "CIssueListView");
  EXPECT_FALSE(view->IsWindowVisible());
  // The control id is the base 0xE900 plus the module id, and the view is created hidden.
  EXPECT_EQ(view->GetDlgCtrlID(), 0xE900 + 1);
  EXPECT_EQ(loader_.GetWndPtrById(h_, 2), nullptr);
  EXPECT_EQ(loader_.GetWndPtrById(h_, 3), nullptr);
  // The index is ignored, even at -1 and 5, so a caller cannot walk the views until it gets null.
  for (int nth : {-1, 0, 1, 5}) EXPECT_EQ(loader_.GetNthWndPtr(h_, nth), view) << nth;
}

TEST_F(OlveskModulesTest, ModulesOnWithoutModuleOneMakesNoView) {
  auto createAll = Export<VEXA_CreateAll_t>("VEXA_CreateAll");
  ASSERT_NE(createAll, nullptr);
  // The list names only issue.schedule, which has no view of its own, and leaves out module 1, so
  // neither id yields a window.
  createAll(0, &main_, nullptr, &shared_, 0, "issue.schedule", u"", nullptr, u'\t', 0, RECT{0, 36, 820, 720}, 0, 0, 0,
            FALSE, -1);
  EXPECT_EQ(loader_.GetWndPtrById(h_, 1), nullptr);
  EXPECT_EQ(loader_.GetWndPtrById(h_, 2), nullptr);
}

}  // namespace
