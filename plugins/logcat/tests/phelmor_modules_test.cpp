// Phelmor as the launcher loads it: the module table through the loader, the
// modules-on keys and the log viewer's controls in the created module.
#include <gtest/gtest.h>

#include "platform/sys/runtime_class.h"
#include "staged_plugin.h"

namespace {

class PhelmorModulesTest : public korvath::testing::StagedPluginTest {
 protected:
  PhelmorModulesTest() : StagedPluginTest(KV_PHELMOR_PLUGIN) {}
};

TEST_F(PhelmorModulesTest, TwoModulesWithTheirTitlesCodesAndClasses) {
  ASSERT_EQ(CreateAll(loader_, h_, ""), 2);
  TCHAR titles[1024] = {}, codes[1024] = {}, sep = u'\n';
  int pos = -1;
  EXPECT_EQ(loader_.GetSubWindowCount(h_, u"VEXA.Second.Dialog", &pos, titles, codes, &sep, nullptr, nullptr), 2);
  EXPECT_EQ(std::u16string(titles), u"DIALOG SAMPLE\tSECOND DIALOG");
  EXPECT_EQ(std::u16string(codes), u"vexa.dialog.sample\tvexa.second.dialog");
  EXPECT_EQ(pos, 1);  // the code compares without case
  CRuntimeClass* first = loader_.GetPlugInRuntimeClass(h_, 0, nullptr);
  CRuntimeClass* second = loader_.GetPlugInRuntimeClass(h_, 1, nullptr);
  ASSERT_TRUE(first && second);
  EXPECT_STREQ(first->m_lpszClassName, "CPhelmorDlg");
  EXPECT_STREQ(second->m_lpszClassName, "CLabelPrintDlg");

  // The log viewer is made hidden with its controls, grid and task panel.
  CWnd* viewer = loader_.GetNthWndPtr(h_, 0);
  ASSERT_NE(viewer, nullptr);
  EXPECT_FALSE(viewer->IsWindowVisible());
  for (int id : {3038, 3039, 3037, 3653, 3654, 3655, 3016, 3657, 3656, 0xE800, 9999, 2020})
    EXPECT_NE(::GetDlgItem(viewer->GetSafeHwnd(), id), nullptr) << id;
  // The label-print view carries the plug-in's toolbar 3500.
  CWnd* label = loader_.GetNthWndPtr(h_, 1);
  ASSERT_NE(label, nullptr);
  EXPECT_NE(::GetDlgItem(label->GetSafeHwnd(), 0xE800), nullptr);
}

TEST_F(PhelmorModulesTest, TheModulesOnTextChoosesTheModules) {
  struct Case {
    const char* on;
    int created;
  };
  loader_.UnloadAllDLLs();  // each case loads the plug-in afresh
  for (const Case& c : {Case{"lotto", 1}, Case{"label", 1}, Case{"lotto;label", 2}, Case{"other", 0}}) {
    SCOPED_TRACE(c.on);
    int code = -1;
    HINSTANCE h = loader_.LoadDLL(path_.c_str(), &code, nullptr);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(CreateAll(loader_, h, c.on), c.created);
    loader_.UnloadAllDLLs();
  }
}

}  // namespace
