// Murvane as the launcher loads it: from the stage through the plug-in loader,
// its modules created under a real window.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "app_run_setting.h"
#include "base_views.h"
#include "login_info.h"
#include "platform/base/codepage.h"
#include "platform/base/tchar.h"
#include "platform/sys/runtime_class.h"
#include "platform/ui/app.h"
#include "platform/ui/view.h"
#include "platform/ui/window.h"
#include "platform/ui/wnd.h"
#include "plugin_loader.h"
#include "run_settings.h"
#include "search_condition.h"
#include "murvane_test_host.h"
#include "test_env.h"
#include "platform/fs/path.h"

namespace {

// Checks what the plug-in reports and creates through CPluginLoader: its titles, codes and view
// classes, the views picked by the modules-on text, and the draw store the generator view makes.
// The fixture owns one host window and one shared record, and SetUp loads the library before each
// test. The modules-on test puts loaders of its own on top of that first load. TearDown unloads
// the library before it destroys the window that the views were created under.
const std::u16string kMurvane = platform::Utf8ToWide(KV_MURVANE_PLUGIN);

class MurvaneModulesTest : public murvane_test::HostFixture<> {
 protected:
  void SetUp() override {
    // An ASSERT inside a called function only leaves that function. This wrapper makes SetUp stop
    // too, so nothing is loaded under a window that was not made.
    ASSERT_NO_FATAL_FAILURE(OpenHost());
    ASSERT_NE(h_ = murvane_test::LoadMurvane(loader_), nullptr);
  }
  void TearDown() override { CloseHost(); }
  int CreateAll(const char* modulesOn) { return murvane_test::CreateModules(loader_, h_, &main_, &shared_, modulesOn); }

};

TEST_F(MurvaneModulesTest, TwoModulesWithTheirTitlesCodesAndClasses) {
  TCHAR titles[256] = {}, codes[256] = {}, sep = 0;
  int pos = 7;
  EXPECT_EQ(loader_.GetSubWindowCount(h_, nullptr, &pos, titles, codes, &sep, nullptr, nullptr), 2);
  EXPECT_EQ(std::u16string(titles), u"MURVANE\tLABEL PRINT");
  EXPECT_EQ(std::u16string(codes), u"murvane\tlabel.print");
  EXPECT_EQ(sep, u'\t');
  // Codes match in any letter case. "lotto" switches the generator view on in CreateAllSubModules
  // but is no module code, so the lookup gives -1.
  struct Lookup {
    const char16_t* code;
    int pos;
  } lookups[] = {{u"MURVANE", 0}, {u"Murvane", 0}, {u"LABEL.print", 1}, {u"lotto", -1}};
  for (const Lookup& l : lookups) {
    // 7 is none of the expected answers (0, 1, -1), so a lookup that leaves pos untouched fails
    // the comparison.
    pos = 7;
    loader_.GetSubWindowCount(h_, l.code, &pos, titles, codes, &sep, nullptr, nullptr);
    EXPECT_EQ(pos, l.pos) << platform::WideToUtf8(l.code);
  }

  // The module info names each view's class; other indexes fail.
  const char* classes[] = {"CMurvaneDlg", "CLabelPrintDlg"};
  for (int i = 0; i < 2; ++i) {
    CRuntimeClass* cls = nullptr;
    // Both texts start as "x", so the empty `extra` checked below was really written by the call.
    TCHAR title[64] = u"x", extra[64] = u"x";
    EXPECT_TRUE(loader_.GetModuleInfo(h_, i, nullptr, nullptr, nullptr, &cls, title, extra, nullptr, nullptr,
                                      nullptr, nullptr));
    ASSERT_NE(cls, nullptr) << i;
    EXPECT_STREQ(cls->m_lpszClassName, classes[i]);
    EXPECT_EQ(extra[0], 0);
  }
  CRuntimeClass* none = nullptr;
  EXPECT_FALSE(loader_.GetModuleInfo(h_, 2, nullptr, nullptr, nullptr, &none, nullptr, nullptr, nullptr, nullptr,
                                     nullptr, nullptr));
  // The run-time class: the label view for 1, the generator view for any other value.
  const int indexes[] = {0, 1, 2, -1};
  const char* byIndex[] = {"CMurvaneDlg", "CLabelPrintDlg", "CMurvaneDlg", "CMurvaneDlg"};
  for (int i = 0; i < 4; ++i) {
    CRuntimeClass* cls = loader_.GetPlugInRuntimeClass(h_, indexes[i], nullptr);
    ASSERT_NE(cls, nullptr);
    EXPECT_STREQ(cls->m_lpszClassName, byIndex[i]) << indexes[i];
  }
}

TEST_F(MurvaneModulesTest, TheModulesOnTextChoosesTheViews) {
  struct Case {
    const char* modulesOn;
    int created;
    bool generator, label;
  } cases[] = {{nullptr, 2, true, true}, {"", 2, true, true}, {"label", 1, false, true}, {"lotto", 1, true, false}};
  // The frame counts the modules made over every call while the library stays
  // loaded; each call adds what it made.
  int total = 0;
  for (const Case& c : cases) {
    // A second loader on a library the fixture's loader still holds. Unloading it at the end of
    // the pass therefore does not start the module count again.
    CPluginLoader loader;
    int code = -1;
    HINSTANCE h = loader.LoadDLL(kMurvane.c_str(), &code, nullptr);
    ASSERT_NE(h, nullptr);
    // The expected results run 2, 4, 5 and 6 for the four cases.
    EXPECT_EQ(loader.CreateAllSubModules(h, kMurvane.c_str(), tagMenuPos{1, 1, 1, 0, 0}, &main_, &shared_, 0,
                                         c.modulesOn, u"", nullptr, u'\t', 0, RECT{0, 36, 820, 720}, 0, 0, 0, 0, -1),
              total + c.created)
        << (c.modulesOn ? c.modulesOn : "(null)");
    total += c.created;
    // The index is the module's, not the order of creation: with "label" alone, 0 gives null and 1
    // gives the label view.
    CWnd* generator = loader.GetNthWndPtr(h, 0);
    EXPECT_EQ(generator != nullptr, c.generator);
    EXPECT_EQ(loader.GetNthWndPtr(h, 1) != nullptr, c.label);
    if (generator) {
      auto* view = dynamic_cast<CView*>(generator);
      ASSERT_NE(view, nullptr);
      EXPECT_STREQ(view->GetRuntimeClass()->m_lpszClassName, "CMurvaneDlg");
      EXPECT_EQ(generator->GetDlgCtrlID(), 0xE901);
      EXPECT_FALSE(generator->IsWindowVisible());
    }
    // The shared record became the views' configuration data.
    EXPECT_EQ(GfxGetEmbededViewsCfgDataPtr(), &shared_);
    // Cleared so that the check in the next pass can only succeed through that pass's own call.
    GfxSetEmbededViewsCfgDataPtr(nullptr);
    loader.UnloadAllDLLs();
  }
}

TEST_F(MurvaneModulesTest, TheGeneratorViewOpensTheDrawStoreInTheSettingsFolder) {
  const std::string dir = korvath::testing::MakeTempDir("murvane_program");
  std::filesystem::create_directories(dir + "/Settings");
  // Set before the view is created, because the view opens its store during creation.
  platform::SetProgramFolderForTesting(dir);
  EXPECT_EQ(CreateAll("lotto"), 1);
  platform::SetProgramFolderForTesting("");
  loader_.UnloadAllDLLs();  // the view closes the store with its window

  sqlite3* db = nullptr;
  // A read-only open does not create a missing file, so success shows that the view made the
  // store.
  ASSERT_EQ(sqlite3_open_v2((dir + "/Settings/data.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "select count(*) from WX_LOTTO_NUMS", -1, &st, nullptr), SQLITE_OK);
  EXPECT_EQ(sqlite3_step(st), SQLITE_ROW);
  // count(*) gives one row even for an empty table; the 0 in it shows a new store holds no draws.
  EXPECT_EQ(sqlite3_column_int(st, 0), 0);
  sqlite3_finalize(st);
  sqlite3_close(db);
}

}  // namespace
