// The server commands of the column-definition dialog against the web-API
// stand-in: who may run them, the version an upload asks for, what a download
// does to the local menu tables, and the login-dependent state of the window.
#include <gtest/gtest.h>

#include <QWidget>
#include <cstring>
#include <string>
#include <vector>

#include "coldef_dlg_fixture.h"
#include "platform/ui/win_qt.h"
#include "vexa_src_gen_packet.h"
#include "webapi_standin.h"

namespace {

using korvath::testing::Reply;

std::string U8(const std::u16string& s) { return platform::WideToUtf8(s); }

class ServerCmdsTest : public coldef_test::ColDefDlgTest {
 protected:
  void SetUp() override {
    ColDefDlgTest::SetUp();
    ASSERT_TRUE(api_.Start()) << api_.last_error();
    const std::string host = api_.base_url();
    std::strncpy(user_.api_server, host.c_str(), sizeof user_.api_server - 1);
    std::strncpy(user_.token, "tok", sizeof user_.token - 1);
    user_.project_idx = 4;
    settings_.project_idx = 6;
    settings_.last_version = 5;
  }
  void TearDown() override {
    ColDefDlgTest::TearDown();
    api_.Stop();
  }
  long long Count(const std::string& sql) {
    authoring_test::Db db(db_path_);
    return db.Int(sql);
  }
  long long MenuRows() {
    return Count(
        "SELECT (SELECT count(*) FROM APP_MENU_GROUP) + (SELECT count(*) FROM APP_MENU_INFO) + "
        "(SELECT count(*) FROM APP_MENU_SUB)");
  }
  korvath::testing::WebApiStandIn api_;
};

// Every server command but the web site wants level 50: below it the user
// is told and nothing reaches the server.
TEST_F(ServerCmdsTest, BelowLevelFiftyEveryServerCommandIsRefused) {
  user_.level = 49;
  Open();
  const UINT commands[] = {IDC_COLDEF_BTN_DOWNLOAD,
                           CPlugInColDefDlg::ID_COLDEF_DOWNLOAD_ALL,
                           CPlugInColDefDlg::ID_COLDEF_DOWNLOAD_KEYWORDS,
                           CPlugInColDefDlg::ID_COLDEF_UPLOAD_MENU_DATA,
                           CPlugInColDefDlg::ID_COLDEF_UPLOAD_ALL,
                           CPlugInColDefDlg::ID_COLDEF_UPLOAD_WORDS};
  for (UINT id : commands) {
    SCOPED_TRACE(id);
    boxes_.shown.clear();
    SetItemText(IDC_COLDEF_REVISION, u"9");
    Click(id);
    ASSERT_EQ(boxes_.shown.size(), 1u);
    EXPECT_EQ(boxes_.Last(), u"Authoriztion Failed");
    EXPECT_EQ(boxes_.LastCaption(), u"ERROR");
  }
  EXPECT_TRUE(api_.requests().empty());
}

// Level 50 passes the dialog's own check; the menu download itself wants
// more, so the user sees "Error" and the rows stay.
TEST_F(ServerCmdsTest, LevelFiftyPassesTheDialogButTheDownloadFails) {
  user_.level = 50;
  ASSERT_TRUE(
      ExecDb("INSERT INTO APP_MENU_GROUP (group_idx, com_idx, project_idx, app_idx, group_title) VALUES "
             "(901, 1, 6, 1, 'kept')"));
  const long long before = MenuRows();
  Open();
  boxes_.shown.clear();
  Click(IDC_COLDEF_BTN_DOWNLOAD);
  ASSERT_EQ(boxes_.shown.size(), 2u);
  EXPECT_EQ(boxes_.shown[0].caption, u"QUESTION");
  EXPECT_EQ(boxes_.Last(), u"Error");
  EXPECT_EQ(MenuRows(), before);
}

// The revision box is a signed decimal number above the stored revision;
// anything else is refused with the box and the upload never starts.
TEST_F(ServerCmdsTest, TheRevisionBoxIsReadAsASignedNumber) {
  struct Case {
    const char16_t* box;
    bool passes;
    const char* shownVersion;  // in the refusal
  };
  const Case cases[] = {
      {u"-1", false, "-1"}, {u"4294967295", false, "0"}, {u"", false, "0"}, {u"abc", false, "0"}, {u"7x", false, "0"},
      {u"5", false, "5"},   {u"0", false, "0"},          {u"6", true, ""},  {u" 12 ", true, ""},
  };
  Open();
  for (const UINT id : {CPlugInColDefDlg::ID_COLDEF_UPLOAD_MENU_DATA, CPlugInColDefDlg::ID_COLDEF_UPLOAD_ALL,
                        CPlugInColDefDlg::ID_COLDEF_UPLOAD_WORDS}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(U8(c.box) + " command " + std::to_string(id));
      boxes_.shown.clear();
      boxes_.answer = IDNO;
      SetItemText(IDC_COLDEF_REVISION, c.box);
      Click(id);
      ASSERT_EQ(boxes_.shown.size(), 1u);
      if (c.passes) {
        EXPECT_EQ(boxes_.LastCaption(), u"QUESTION");
        const std::string wanted = std::string("New Version : ") + (c.box[0] == u'6' ? "6" : "12") + "\n";
        EXPECT_NE(U8(boxes_.Last()).find(wanted), std::string::npos) << U8(boxes_.Last());
        EXPECT_NE(U8(boxes_.Last()).find("Current : 5\n"), std::string::npos);
      } else {
        EXPECT_EQ(U8(boxes_.Last()), std::string("Cannot upload. \nCurrent Version(") + c.shownVersion +
                                         ") must be upper than DB Version(5).\n\nPlease input new version number "
                                         "(must be upper than 5).");
        QWidget* box = platform::ui::WidgetOf(Item(IDC_COLDEF_REVISION));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->window()->focusWidget(), box);
      }
    }
  }
  EXPECT_TRUE(api_.requests().empty());
  EXPECT_EQ(settings_.last_version, 5);
}

// An answer without rows is no reason to lose the local menu tables, with or
// without wipe-all; the revision stays too.
TEST_F(ServerCmdsTest, AnEmptyReplyTreeKeepsTheLocalRows) {
  ASSERT_TRUE(ExecDb(
      "INSERT INTO APP_MENU_GROUP (group_idx, com_idx, project_idx, app_idx, group_title) VALUES "
      "(901, 1, 6, 1, 'kept'), (902, 1, 6, 2, 'kept too');"
      "INSERT INTO APP_MENU_INFO (menu_idx, com_idx, project_idx, app_idx, menu_code) VALUES (911, 1, 6, 1, 'kept');"));
  const long long before = MenuRows();
  api_.AddRoute("menu-list", Reply::Ok("<data ver=\"17\"><error num=\"0\"/><groups/><menus/><submenus/></data>"));
  Open();
  SetItemText(IDC_COLDEF_REVISION, u"5");
  for (const UINT id : std::initializer_list<UINT>{IDC_COLDEF_BTN_DOWNLOAD, CPlugInColDefDlg::ID_COLDEF_DOWNLOAD_ALL}) {
    SCOPED_TRACE(id);
    boxes_.shown.clear();
    Click(id);
    ASSERT_EQ(boxes_.shown.size(), 2u);
    EXPECT_EQ(boxes_.Last(), u"Error");
    EXPECT_EQ(MenuRows(), before);
    EXPECT_EQ(Count("SELECT count(*) FROM APP_MENU_GROUP WHERE group_title LIKE 'kept%'"), 2);
    EXPECT_EQ(settings_.last_version, 5);
    EXPECT_EQ(ItemText(IDC_COLDEF_REVISION), u"5");
  }
  EXPECT_EQ(api_.RequestsTo("menu-list").size(), 2u);
}

// A download with rows: the address carries the user and the run settings,
// the tables hold the tree, the revision box and the box show its version.
TEST_F(ServerCmdsTest, ADownloadStoresTheTreeAndShowsItsRevision) {
  std::strncpy(user_.token, "t k+/&x=1", sizeof user_.token - 1);
  api_.AddRoute("menu-list", Reply::Ok("<data ver=\"42\"><error num=\"0\"/><groups>"
                                       "<group idx=\"31\" app-idx=\"1\" com-idx=\"1\" title=\"Sales\"/></groups>"
                                       "<menus><menu idx=\"32\" app-idx=\"1\" group-idx=\"31\" com-idx=\"1\" "
                                       "title=\"Orders\" code=\"shop.orders\"/></menus><submenus/></data>"));
  Open();
  boxes_.shown.clear();
  Click(IDC_COLDEF_BTN_DOWNLOAD);
  ASSERT_EQ(boxes_.shown.size(), 2u);
  EXPECT_EQ(U8(boxes_.shown[0].text),
            "Do you want to download *PC App-menu* data from server.\n------------\n*PC App-menu*\n------------\nLocal "
            "data will be replaced.\n\nDo you want to download?");
  EXPECT_EQ(boxes_.Last(), u"Loaded 2 Items (Revision : 42)");
  EXPECT_EQ(boxes_.LastCaption(), u"INFORMATION");
  EXPECT_EQ(ItemText(IDC_COLDEF_REVISION), u"42");
  EXPECT_EQ(settings_.last_version, 42);
  EXPECT_EQ(Count("SELECT count(*) FROM APP_MENU_INFO WHERE menu_idx = 32 AND project_idx = 6"), 1);

  const auto requests = api_.RequestsTo("menu-list");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].path, "/api/app/menu-list.aspx");
  const std::string& q = requests[0].query;
  EXPECT_EQ(q.rfind("co=1&br=0&prj=4&prj2=6&appx=0&all=1&uid=dev%2Ekim&uidx=7&ut=0&tk=t%20k%2B%2F%26x%3D1&cvc=&cvc2=", 0),
            0u)
      << q;
}

// Uploads with nothing edited send the stored rows with the box's version:
// the menus report a saved value of 0 and keep the revision, the words take
// the new version as the revision.
TEST_F(ServerCmdsTest, UploadsSendTheStoredRowsWithTheBoxsVersion) {
  ASSERT_TRUE(
      ExecDb("INSERT INTO APP_MENU_GROUP (group_idx, com_idx, project_idx, app_idx, group_title, is_valid) VALUES "
             "(901, 1, 6, 1, 'Sales', 1);"
             "INSERT INTO WORD_CODE (word_idx, project_idx, com_idx, branch_idx, code, def_name, title, is_valid) "
             "VALUES (5, 4, 1, 0, 'IDS_OK', 'ok', 'OK', 1)"));
  const std::u16string base = platform::Utf8ToWide(api_.base_url() + "/api/");
  std::vector<char16_t> baseText(base.begin(), base.end());
  baseText.push_back(0);
  settings_.web_api_url = baseText.data();
  settings_.server_script_type = 2;
  const auto json = [](int success) {
    return Reply::Ok("{\"err\":\"0\",\"success-cnt\":\"" + std::to_string(success) + "\",\"failed-cnt\":\"0\"}",
                     "application/json");
  };
  api_.AddRoute("menu-group-up", json(1));
  api_.AddRoute("menu-up", json(2));
  api_.AddRoute("code-update", Reply::Ok("<data add_cnt=\"4\"><error num=\"0\"/></data>"));
  Open();
  SetItemText(IDC_COLDEF_REVISION, u"9");
  boxes_.shown.clear();
  Click(CPlugInColDefDlg::ID_COLDEF_UPLOAD_MENU_DATA);
  ASSERT_EQ(boxes_.shown.size(), 2u);
  EXPECT_EQ(boxes_.shown[0].caption, u"QUESTION");
  const auto groups = api_.RequestsTo("menu-group-up");
  ASSERT_FALSE(groups.empty());
  EXPECT_EQ(groups[0].path, "/api/app/menu-group-up.aspx");
  EXPECT_EQ(groups[0].Field("v").value_or(""), "9");
  EXPECT_EQ(boxes_.LastCaption(), u"INFORMATION");
  EXPECT_EQ(U8(boxes_.Last()).rfind("Successfully saved: ", 0), 0u) << U8(boxes_.Last());
  EXPECT_NE(U8(boxes_.Last()).find(" (0) (Revision : 9)"), std::string::npos) << U8(boxes_.Last());
  EXPECT_EQ(settings_.last_version, 5);

  boxes_.shown.clear();
  Click(CPlugInColDefDlg::ID_COLDEF_UPLOAD_WORDS);
  ASSERT_EQ(boxes_.shown.size(), 2u);
  EXPECT_EQ(U8(boxes_.shown[0].text)
                .rfind("Do you want to upload KEYWORD data to remote server.\nCurrent : 5\nNew "
                       "Version : 9\n",
                       0),
            0u);
  const auto words = api_.RequestsTo("code-update");
  ASSERT_EQ(words.size(), 1u);
  EXPECT_EQ(words[0].path, "/api/prj/code-update.aspx");
  EXPECT_EQ(words[0].Field("v").value_or(""), "9");
  EXPECT_EQ(boxes_.Last(), u"SUCCESS : (Saved : 4 / Modified : 0) ==> 9");
  EXPECT_EQ(settings_.last_version, 9);
}

// A settings database that does not open: the downloads end without a word,
// the menu upload reports "Error : " with no message, the word upload
// "DB-FAILED"; nothing reaches the server.
TEST_F(ServerCmdsTest, ADatabaseThatDoesNotOpenIsReported) {
  struct Case {
    UINT id;
    std::vector<std::u16string> boxes;  // after the question
  };
  const Case cases[] = {
      {IDC_COLDEF_BTN_DOWNLOAD, {}},
      {CPlugInColDefDlg::ID_COLDEF_DOWNLOAD_ALL, {}},
      {CPlugInColDefDlg::ID_COLDEF_DOWNLOAD_KEYWORDS, {}},
      {CPlugInColDefDlg::ID_COLDEF_UPLOAD_MENU_DATA, {u"Error : "}},
      {CPlugInColDefDlg::ID_COLDEF_UPLOAD_WORDS, {u"DB-FAILED"}},
  };
  CPlugInColDefDlg& dlg = Open();
  const std::u16string missing = platform::Utf8ToWide(temp_ + "/no such folder/settings.db");
  dlg.SetConfigDbPath(missing.c_str());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    SetItemText(IDC_COLDEF_REVISION, u"9");
    boxes_.shown.clear();
    Click(c.id);
    std::vector<std::u16string> texts = boxes_.Texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(boxes_.shown[0].caption, u"QUESTION");
    texts.erase(texts.begin());
    EXPECT_EQ(texts, c.boxes);
  }
  EXPECT_TRUE(api_.requests().empty());
  EXPECT_EQ(settings_.last_version, 5);
}

// Saying No to a download's question changes nothing and asks nothing of
// the server.
TEST_F(ServerCmdsTest, NoToTheQuestionDownloadsNothing) {
  api_.AddRoute("menu-list", Reply::Ok("<data ver=\"42\"><error num=\"0\"/></data>"));
  Open();
  boxes_.answer = IDNO;
  for (const UINT id : std::initializer_list<UINT>{IDC_COLDEF_BTN_DOWNLOAD, CPlugInColDefDlg::ID_COLDEF_DOWNLOAD_ALL,
                                                   CPlugInColDefDlg::ID_COLDEF_DOWNLOAD_KEYWORDS}) {
    boxes_.shown.clear();
    Click(id);
    EXPECT_EQ(boxes_.shown.size(), 1u) << id;
  }
  EXPECT_TRUE(api_.requests().empty());
}

// ---- the login-dependent state

// The title and the controls that need a login, for the three states.
TEST_F(ServerCmdsTest, TheTitleAndControlsFollowTheLogin) {
  struct Case {
    bool user;
    int uiMode;
    const char* titleStart;
    BOOL controls;
    BOOL leftTab;
  };
  const Case cases[] = {
      {true, 0, "Plug-in Column Define : dev.kim", TRUE, TRUE},
      {false, 0, "Plug-in Column Define", FALSE, FALSE},
      {true, 4, "BX-CodeEditor v1.0 (", FALSE, TRUE},
  };
  const UINT controls[] = {IDC_COLDEF_WORK_TAB, IDC_COLDEF_BTN_WEB,       IDC_COLDEF_BTN_SAVE,  IDC_COLDEF_BTN_DOWNLOAD,
                           IDC_COLDEF_REVISION, IDC_COLDEF_MODULES,       IDC_COLDEF_MENU_TYPE, IDC_COLDEF_LANGUAGE,
                           IDC_COLDEF_BTN_SVN,  IDC_COLDEF_CHK_LEFT_PANEL};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.titleStart);
    CPlugInColDefDlg& dlg = OpenWith([&](CPlugInColDefDlg& d) { d.SetUIMode(c.uiMode); }, c.user);
    // Opening already shows the state; a refresh keeps it.
    for (const char* when : {"opened", "refreshed"}) {
      SCOPED_TRACE(when);
      const std::string title = U8(platform::ui::GetWindowTextString(dlg.m_hWnd));
      EXPECT_EQ(title.rfind(c.titleStart, 0), 0u) << title;
      if (c.uiMode != 4) {
        EXPECT_EQ(title, c.titleStart);
      } else {
        EXPECT_EQ(title.find(')'), std::string::npos);
      }
      for (UINT id : controls) EXPECT_EQ(::IsWindowEnabled(Item(id)) != FALSE, c.controls != FALSE) << id;
      EXPECT_EQ(::IsWindowEnabled(Item(IDC_COLDEF_LEFT_TAB)) != FALSE, c.leftTab != FALSE);
      dlg.RefreshLoginState(nullptr, nullptr, 0, 0, 0);
    }
  }
}

IOPVexaPkt_s Packet(int app, int menu, WORD flag, const char16_t* code) {
  IOPVexaPkt_s p;
  std::memset(&p, 0, sizeof p);
  p.app_idx = app;
  p.menu_idx = menu;
  p.flag = flag;
  p.version = 0x01020304;
  std::char_traits<char16_t>::copy(p.module_code, code, std::char_traits<char16_t>::length(code));
  std::char_traits<char16_t>::copy(p.module_name, u"Orders", 6);
  return p;
}

// A packet with a menu index is the whole module; one without it gives only
// its code and application; one without either, or none, changes nothing.
TEST_F(ServerCmdsTest, APacketGivesTheModuleItNames) {
  struct Case {
    const char* what;
    bool given;
    IOPVexaPkt_s packet;
    const char16_t* code;
    int app, menu, flag;
    DWORD version;
    const char16_t* name;
  };
  const Case cases[] = {
      {"whole", true, Packet(2, 12, 3, u"shop.orders"), u"shop.orders", 2, 12, 3, 0x01020304, u"Orders"},
      {"code only", true, Packet(2, 0, 3, u"web.list"), u"web.list", 2, 0, 0, 0x09, u"Old"},
      {"nothing", true, Packet(2, 0, 3, u""), u"old.code", 1, 5, 7, 0x09, u"Old"},
      {"none", false, Packet(2, 12, 3, u"shop.orders"), u"old.code", 1, 5, 7, 0x09, u"Old"},
  };
  CPlugInColDefDlg& dlg = Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::memset(&dlg.m_curModule, 0, sizeof dlg.m_curModule);
    dlg.m_curModule.app_idx = 1;
    dlg.m_curModule.menu_idx = 5;
    dlg.m_curModule.flag = 7;
    dlg.m_curModule.version = 0x09;
    std::char_traits<char16_t>::copy(dlg.m_curModule.module_name, u"Old", 3);
    dlg.m_strModuleCode = u"old.code";
    IOPVexaPkt_s packet = c.packet;
    dlg.TakeModulePacket(c.given ? &packet : nullptr);
    EXPECT_EQ(std::u16string(dlg.m_strModuleCode.GetString()), c.code);
    EXPECT_EQ(dlg.m_curModule.app_idx, c.app);
    EXPECT_EQ(dlg.m_curModule.menu_idx, c.menu);
    EXPECT_EQ(dlg.m_curModule.flag, c.flag);
    EXPECT_EQ(dlg.m_curModule.version, c.version);
    EXPECT_EQ(std::u16string(dlg.m_curModule.module_name), c.name);
  }
}

// A nonzero kind sets the left panel from bit 0, puts the packet's code in
// the code box and so loads that module, on tab 1 with bit 5; kind 0 leaves
// the panel and the box alone.
TEST_F(ServerCmdsTest, TheKindSetsTheLeftPanelAndLoadsThePacketsModule) {
  ASSERT_TRUE(
      ExecDb("INSERT INTO APP_MENU_INFO (menu_idx, app_idx, menu_code, menu_title, is_valid, child_cnt, child_col_cnt, "
             "child_cols) VALUES (700, 1, 'w.mod', 't', 1, 2, 10, '?;90;?;55')",
             700));
  struct Case {
    BYTE kind;
    BOOL leftPanel;
    int menu, tab;
  };
  const Case cases[] = {{0x21, TRUE, 700, 1}, {0x20, FALSE, 700, 1}, {0x03, TRUE, 700, 0}, {0x02, FALSE, 700, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    CPlugInColDefDlg& dlg = Open();
    ASSERT_NE(dlg.m_nCurMenuIdx, 700);
    IOPVexaPkt_s packet = Packet(1, 0, 0, u"w.mod");
    dlg.RefreshLoginState(&packet, nullptr, c.kind, 0, 0);
    EXPECT_EQ(dlg.m_bLeftPanel, c.leftPanel);
    EXPECT_EQ(::IsWindowVisible(dlg.m_wndLeftTab.m_hWnd) != FALSE, c.leftPanel != FALSE);
    EXPECT_EQ(dlg.m_nCurMenuIdx, c.menu);
    EXPECT_EQ(dlg.m_nTabIdx, c.tab);
    EXPECT_EQ(U8(ItemText(IDC_COLDEF_MODULE_CODE)).rfind("w.mod", 0), 0u) << U8(ItemText(IDC_COLDEF_MODULE_CODE));
  }
  CPlugInColDefDlg& dlg = Open();
  const BOOL panel = dlg.m_bLeftPanel;
  const std::u16string box = ItemText(IDC_COLDEF_MODULE_CODE);
  IOPVexaPkt_s packet = Packet(1, 0, 0, u"w.mod");
  dlg.RefreshLoginState(&packet, nullptr, 0, 0, 0);
  EXPECT_EQ(dlg.m_bLeftPanel, panel);
  EXPECT_EQ(dlg.m_nTabIdx, 0);
  EXPECT_EQ(ItemText(IDC_COLDEF_MODULE_CODE), box);
  EXPECT_NE(dlg.m_nCurMenuIdx, 700);
}

// The field-definition grid keeps its first four columns and the titles of
// the rows from the cell types on to itself.
TEST_F(ServerCmdsTest, TheFieldGridLocksItsFixedCells) {
  struct Case {
    int row, column;
    BOOL locked;
  };
  const Case cases[] = {{0, 0, TRUE}, {0, 3, TRUE},  {11, 2, TRUE}, {6, 4, FALSE},
                        {7, 4, TRUE}, {11, 4, TRUE}, {7, 5, FALSE}, {0, 9, FALSE}};
  for (const Case& c : cases)
    EXPECT_EQ(CPlugInColDefCore::IsFieldCellLocked(c.row, c.column), c.locked) << c.row << "," << c.column;
}

// The web site asks first and names the address it would open.
TEST_F(ServerCmdsTest, TheWebSiteQuestionNamesTheCompanyPage) {
  Open();
  boxes_.shown.clear();
  boxes_.answer = IDNO;
  Click(IDC_COLDEF_BTN_WEB);
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(U8(boxes_.Last()), "Do you want to visit your web site?\nUrl = " + api_.base_url() +
                                   "/default.aspx?co=1\n\nClick Yes, web browser will be opened.");
  Close();
  boxes_.shown.clear();
  Open(false);
  Click(IDC_COLDEF_BTN_WEB);
  EXPECT_TRUE(boxes_.shown.empty());
}

}  // namespace
