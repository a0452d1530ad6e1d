// The registration dialog's window offscreen: the developer-only question,
// the start-up state from the profile, the version buttons, the download
// addresses against the web-API stand-in, the image paste and the layout.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QTest>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../authoring_db.h"
#include "app_run_setting.h"
#include "authoring_test_db.h"
#include "login_info.h"
#include "message_boxes.h"
#include "platform/base/codepage.h"
#include "platform/base/systime.h"
#include "platform/fs/files.h"
#include "platform/fs/path.h"
#include "platform/kits/browseedit/browseedit.h"
#include "platform/sys/profile.h"
#include "platform/sys/registry.h"
#include "platform/ui/app.h"
#include "platform/ui/controls.h"
#include "platform/ui/shell.h"
#include "platform/ui/win_qt.h"
#include "platform/ui/window.h"
#include "plugin_add_dlg.h"
#include "shared_records.h"
#include "test_env.h"
#include "vexa_codes.h"
#include "vexa_contract.h"
#include "webapi_standin.h"

namespace {

struct notify_s {
  int kind, code;
  DWORD value;
};
std::vector<notify_s> g_notifies;

// Stands in for the main window's notification callback. It keeps just the three values the tests
// compare and reports success, with 0 as the result value.
int RecordNotify(void*, int kind, int code, DWORD value, double, double, LPCTSTR, LPCTSTR, void*, int, int* outValue,
                 int* outOk, TCHAR*, int, int, CWnd*, callbackdef_vexa_result, int) {
  g_notifies.push_back({kind, code, value});
  if (outValue) *outValue = 0;
  if (outOk) *outOk = 1;
  return 1;
}

// The block comes from malloc because the run settings' texts are released with free. The count
// includes the terminator.
TCHAR* HeapText(const char16_t* text) {
  const size_t n = std::char_traits<char16_t>::length(text) + 1;
  auto* out = static_cast<TCHAR*>(std::malloc(n * sizeof(TCHAR)));
  std::memcpy(out, text, n * sizeof(TCHAR));
  return out;
}

// Owns everything the dialog points to: databases, run settings, user and shared windows. These
// must outlive the dialog, so TearDown closes it before it releases any of them.
class AddDlgTest : public korvath::testing::WebApiTest {
 protected:
  void SetUp() override {
    WebApiTest::SetUp();
    platform::ui::EnsureApplication();
    temp_ = korvath::testing::MakeTempDir("add_dlg");
    // Redirected before a dialog opens or a test writes the profile, so that each test starts from
    // its own registry file.
    platform::SetRegistryFileForTesting(temp_ + "/registry.db");
    db_path_ = authoring_test::CopyOfStagedDatabase("add_dlg");
    ASSERT_FALSE(db_path_.empty()) << "no staged settings database";
    wdb_path_ = authoring_test::Wide(db_path_);
    config_db_ = kv_authoring::OpenAuthoringDb(wdb_path_.c_str());
    ASSERT_TRUE(config_db_);
    ASSERT_EQ(sqlite3_open((temp_ + "/data.db").c_str(), &data_db_), SQLITE_OK);
    program_ = authoring_test::Wide(temp_ + "/");
    api_url_ = authoring_test::Wide(api_.base_url() + "/api/");
    // The settings keep a pointer into `api_url_`, which is why that text is a member; changing it
    // later could leave the pointer dangling.
    settings_.web_api_url = api_url_.data();
    settings_.server_script_type = 3;
    settings_.project_idx = 9;
    settings_.g_deployer_idx = 12;
    settings_.stock_agency = 6;
    // Company, agency, branch and the two project numbers all differ, so a query that mixes up two
    // of them fails the comparison in the download test.
    user_.com_idx = 3;
    user_.agency_idx = 8;
    user_.branch_idx = 4;
    user_.user_idx = 77;
    user_.project_idx = 5;
    user_.user_type = 6;
    // High enough to count as a developer; the test of the login question lowers it to 0.
    user_.level = 80;
    LOGIN_INFO_SET_W(user_, login_id, u"dev kim");
    LOGIN_INFO_SET_W(user_, user_name, u"Kim");
    std::strcpy(user_.token, "tok");
    std::strcpy(user_.cvc, "c1");
    std::strcpy(user_.cvc2, "c2");
    shared_.notiwnd = this;
    shared_.OnNotifyMsg = &RecordNotify;
    g_notifies.clear();
  }
  void TearDown() override {
    // The dialog goes first, as it was given both database handles and a pointer to the settings.
    Close();
    // Releases the version text a test may have put there with HeapText.
    free(settings_.app_version);
    settings_.app_version = nullptr;
    if (data_db_) sqlite3_close(data_db_);
    kv_authoring::CloseAuthoringDb(config_db_);
    platform::SetRegistryFileForTesting("");
    WebApiTest::TearDown();
  }

  // Replaces any dialog still open, so a reference from an earlier call is dead afterwards.
  // Without a user the dialog gets a null pointer. The check is an EXPECT because a gtest ASSERT
  // cannot be used in a function that returns a value.
  CPlugInAddDlg& Open(bool withUser = true) {
    Close();
    dlg_ =
        std::make_unique<CPlugInAddDlg>(nullptr, nullptr, config_db_, data_db_, wdb_path_.c_str(), &settings_,
                                        withUser ? &user_ : nullptr, &shared_, program_.c_str(), nullptr, nullptr, 0);
    EXPECT_TRUE(dlg_->Create(nullptr));
    if (dlg_->m_hWnd) dlg_->ShowWindow(SW_SHOW);
    return *dlg_;
  }
  void Close() {
    // The Close button merely hides the window, so a dialog closed that way still has a handle to
    // destroy here.
    if (dlg_ && dlg_->m_hWnd) dlg_->DestroyWindow();
    dlg_.reset();
  }
  HWND Item(UINT id) const { return ::GetDlgItem(dlg_->m_hWnd, static_cast<int>(id)); }
  // Sends the command straight to the dialog and returns when it has been handled. It does not
  // change the state of a check box, so tests set that with BM_SETCHECK first.
  void Click(UINT id, UINT code = BN_CLICKED) {
    ::SendMessage(dlg_->m_hWnd, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(Item(id)));
  }
  // Gives the data value of the chosen item, not its position; -1 means that nothing is selected.
  int Selected(UINT id) const {
    const LRESULT sel = ::SendMessage(Item(id), CB_GETCURSEL, 0, 0);
    return sel < 0 ? -1 : static_cast<int>(::SendMessage(Item(id), CB_GETITEMDATA, sel, 0));
  }
  // Picks the item by its data value. CB_SETCURSEL raises no notification by itself, so the
  // selection change is sent by hand. If no item matches, the old selection stays and the
  // notification still goes out.
  void Choose(UINT id, int data) {
    HWND h = Item(id);
    const int n = static_cast<int>(::SendMessage(h, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i)
      if (static_cast<int>(::SendMessage(h, CB_GETITEMDATA, i, 0)) == data) ::SendMessage(h, CB_SETCURSEL, i, 0);
    Click(id, CBN_SELCHANGE);
  }
  std::u16string Text(UINT id) const { return platform::ui::GetWindowTextString(Item(id)); }
  static void PutInt(const char16_t* key, int value) {
    platform::AppProfile().WriteProfileInt(u"Settings", key, value);
  }
  static int ProfileInt(const char16_t* key) {
    // The odd default tells a key that was never written from one stored as 0.
    return static_cast<int>(platform::AppProfile().GetProfileInt(u"Settings", key, -12345));
  }

  std::string temp_, db_path_;
  std::u16string wdb_path_, program_, api_url_;
  sqlite3* config_db_ = nullptr;
  sqlite3* data_db_ = nullptr;
  app_run_setting_s settings_{};
  login_info_s user_{};
  SharedWnds_s shared_{};
  // Takes the place of the user at message boxes. Tests empty `shown` before an action, so that
  // index 0 is the first box of that action.
  korvath::testing::MessageBoxes boxes_;
  std::unique_ptr<CPlugInAddDlg> dlg_;
};

// The question is compared by its start and its end; the contact text between them is left open.
const std::u16string kDeveloperOnlyHead =
    u"등록된 개발자만 가능한 기능입니다.\n(Sorry. For developer only.)\nPlease contact to ";
const std::u16string kDeveloperOnlyTail = u"\n\n로그인 할까요?";

TEST_F(AddDlgTest, SaveAndDeleteAskALevelZeroUserToLogInInstead) {
  // Level 0 and no user at all must lead to the same question, for Save as well as Delete.
  struct {
    bool user;
    UINT button;
    int answer;
  } const cases[] = {{true, IDC_ADD_BTN_SAVE, IDYES},
                     {true, IDC_ADD_BTN_SAVE, IDNO},
                     {true, IDC_ADD_BTN_DELETE, IDYES},
                     {false, IDC_ADD_BTN_SAVE, IDYES},
                     {false, IDC_ADD_BTN_DELETE, IDNO}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.user << " " << c.button << " " << c.answer);
    user_.level = 0;
    // Opened again in each pass, because the user pointer is passed to the constructor.
    Open(c.user);
    boxes_.shown.clear();
    boxes_.answer = c.answer;
    g_notifies.clear();
    Click(c.button);
    ASSERT_EQ(boxes_.shown.size(), 1u) << "only the question, no save or delete";
    const std::u16string q = boxes_.shown[0].text;
    EXPECT_EQ(q.substr(0, kDeveloperOnlyHead.size()), kDeveloperOnlyHead);
    ASSERT_GE(q.size(), kDeveloperOnlyTail.size());
    EXPECT_EQ(q.substr(q.size() - kDeveloperOnlyTail.size()), kDeveloperOnlyTail);
    EXPECT_EQ(boxes_.shown[0].caption, u"QUESTION");
    if (c.answer == IDYES) {
      // Yes sends exactly one notification. The same code and value are expected in the case
      // opened without a user.
      ASSERT_EQ(g_notifies.size(), 1u);
      EXPECT_EQ(g_notifies[0].kind, VEXA_NOTI_MAIN_FRAME);
      EXPECT_EQ(g_notifies[0].code, 15);
      EXPECT_EQ(g_notifies[0].value, 77u);
    } else {
      EXPECT_TRUE(g_notifies.empty());
    }
    EXPECT_TRUE(::IsWindowVisible(dlg_->m_hWnd)) << "the dialog stays open";
  }
  // A developer gets the save question on the menu tab and the answer on nothing saved.
  user_.level = 80;
  Open();
  boxes_.shown.clear();
  // Yes answers the save question; the second box then reports that nothing was there to save.
  boxes_.answers = {IDYES};
  Click(IDC_ADD_BTN_SAVE);
  ASSERT_EQ(boxes_.shown.size(), 2u);
  EXPECT_EQ(boxes_.shown[0].text, u"Do you want to save Menu Info?");
  EXPECT_EQ(boxes_.shown[1].text, u"저장된 것이 없습니다(Nothing saved)");
  EXPECT_EQ(boxes_.shown[1].caption, u"ERROR");
  EXPECT_TRUE(g_notifies.empty());
}

TEST_F(AddDlgTest, OpensFromTheProfileWithKindFourForAStoredZero) {
  // Zero and a negative number both open as kind 4, while 1, 2 and 4 are taken as they are.
  struct {
    int stored;
    int kind;
  } const kinds[] = {{0, 4}, {-3, 4}, {1, 1}, {2, 2}, {4, 4}};
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.stored);
    PutInt(u"My-CurAppIdx", k.stored);
    CPlugInAddDlg& dlg = Open();
    EXPECT_EQ(dlg.m_nAppKind, k.kind);
    EXPECT_EQ(Selected(IDC_ADD_APP_KIND), k.kind);
  }
  // The loop's last dialog is still open here, with kind 4.
  EXPECT_EQ(Text(IDC_ADD_APP_KIND), u"문서목차");
  EXPECT_EQ(platform::ui::GetWindowTextString(dlg_->m_hWnd), u"PLUGIN-DLG (Kim)");
  Open(false);
  EXPECT_EQ(platform::ui::GetWindowTextString(dlg_->m_hWnd), u"PLUGIN-DLG (Not Logined)");
  // Defaults of a fresh profile and the fixed captions.
  EXPECT_EQ(Selected(IDC_ADD_LANGUAGE), 1042);
  // These keys were not written by this test, so the dialog shows its own defaults.
  EXPECT_EQ(Selected(IDC_ADD_WORD_FILTER), 0);
  EXPECT_EQ(Selected(IDC_ADD_PKG_TYPE), 2);
  EXPECT_EQ(Selected(IDC_ADD_PROJECT), 0);
  EXPECT_EQ(Text(IDC_ADD_BTN_REFRESH), u"조회");
  EXPECT_EQ(Text(IDC_ADD_BTN_DOWNLOAD), u"Sync");
  EXPECT_EQ(Text(IDC_ADD_BTN_SAVE), u"저장");
  EXPECT_EQ(Text(IDC_ADD_BTN_DELETE), u"삭제");
  // The multi-line edit hands its lines back with "\n" alone.
  EXPECT_EQ(Text(IDC_ADD_RELEASE_NOTES),
            u"<ul><li><b>- 시스템 안정화 및 기능 고도화.</b></li>\n<li><b>- 기타 버그 수정</b></li></ul>");
  EXPECT_EQ(dlg_->m_wndTab.GetItemCount(), 2);
}

TEST_F(AddDlgTest, PackageCodeSyncTakesTheRunSettingsNameOnlyWhenThereIsOne) {
  // A stored code and a ticked sync flag are set up together, to show which of the two names wins.
  platform::AppProfile().WriteProfileString(u"Settings", u"My-VexaPkgCode", u"kept.code");
  PutInt(u"My-AppPkgCodeSync", 1);
  Open();
  EXPECT_EQ(Text(IDC_ADD_PKG_CODE), u"kept.code") << "empty package name in the run settings";
  EXPECT_FALSE(::IsWindowEnabled(Item(IDC_ADD_PKG_CODE)));
  EXPECT_FALSE(::IsWindowEnabled(Item(IDC_ADD_PKG_VERSION)));
  // Now the run settings do carry a name, and on the next start it replaces the stored code.
  settings_.app_pkg_name = HeapText(u"com.maker.app");
  Open();
  EXPECT_EQ(Text(IDC_ADD_PKG_CODE), u"com.maker.app");
  // Unticked: the edits open and the flag is written at once.
  ::SendMessage(Item(IDC_ADD_CHK_PKG_SYNC), BM_SETCHECK, BST_UNCHECKED, 0);
  // The message above changes just the tick; this command is what makes the dialog react and store
  // the flag.
  Click(IDC_ADD_CHK_PKG_SYNC);
  EXPECT_EQ(ProfileInt(u"My-AppPkgCodeSync"), 0);
  EXPECT_TRUE(::IsWindowEnabled(Item(IDC_ADD_PKG_CODE)));
  // TearDown frees `app_version` but not this text, so the test releases it itself.
  free(settings_.app_pkg_name);
  settings_.app_pkg_name = nullptr;
}

TEST_F(AddDlgTest, SaveKeepsTheKindKeyAndCloseWritesAllKeys) {
  // The stored kind starts at 1 and the combo box is moved to 2, so the profile shows at which
  // step the key is written.
  PutInt(u"My-CurAppIdx", 1);
  Open();
  Choose(IDC_ADD_APP_KIND, 2);
  Choose(IDC_ADD_LANGUAGE, 1041);
  ::SendMessage(Item(IDC_ADD_CHK_BETA), BM_SETCHECK, BST_CHECKED, 0);
  Click(IDC_ADD_CHK_BETA);
  // The save question is answered with No, yet language and beta flag must be in the profile
  // afterwards: Save stores these keys whatever the answer.
  boxes_.answer = IDNO;
  Click(IDC_ADD_BTN_SAVE);
  EXPECT_EQ(ProfileInt(u"My-CurAppIdx"), 1) << "Save leaves the kind key";
  EXPECT_EQ(ProfileInt(u"My-CountryCode"), 1041);
  EXPECT_EQ(ProfileInt(u"My-AppBetaRelease"), 1);
  Click(IDC_ADD_BTN_CLOSE);
  // Closing is the step that writes the kind, so the key goes from 1 to 2 here.
  EXPECT_EQ(ProfileInt(u"My-CurAppIdx"), 2);
  EXPECT_EQ(ProfileInt(u"My-AppLastPkgType"), 2);
  // The default "<missing>" would come back if the key had not been written at all.
  EXPECT_EQ(platform::AppProfile().GetProfileString(u"Settings", u"My-VexaPkgLocalPath-6", u"<missing>"), u"");
  EXPECT_FALSE(::IsWindowVisible(dlg_->m_hWnd)) << "closed by hiding";
  EXPECT_TRUE(dlg_->m_hWnd);
}

TEST_F(AddDlgTest, VersionButtonsShowTheSteppedVersionAboveZeroOnly) {
  // From 7 the buttons lead to 8 and 6. From 1 a step down would give 0, which is not shown, so
  // the edit keeps "1".
  struct {
    const char16_t* version;
    int last;
    UINT button;
    const char16_t* shown;
  } const cases[] = {{u"1.2.7", 7, IDC_ADD_BTN_VERSION_UP, u"8"},
                     {u"1.2.7", 7, IDC_ADD_BTN_VERSION_DOWN, u"6"},
                     {u"1.0.1", 1, IDC_ADD_BTN_VERSION_DOWN, u"1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    // Frees the text of the pass before; the last one is left to TearDown.
    free(settings_.app_version);
    settings_.app_version = c.version ? HeapText(c.version) : nullptr;
    settings_.last_version = c.last;
    // The profile lives through the whole loop, so a version stored by the pass before is reset
    // before the next dialog opens.
    PutInt(u"My-AppPkgLastVersion", 0);
    CPlugInAddDlg& dlg = Open();
    EXPECT_EQ(Text(IDC_ADD_PKG_VERSION), std::u16string(platform::StrFormatW(u"%d", c.last)));
    Click(c.button);
    EXPECT_EQ(Text(IDC_ADD_PKG_VERSION), c.shown);
    // One click moves both edits and the member, so the three are compared with the same text.
    EXPECT_EQ(Text(IDC_ADD_MIN_VERSION), c.shown);
    EXPECT_EQ(std::u16string(platform::StrFormatW(u"%d", dlg.m_nPkgVersion)), c.shown);
  }
}

TEST_F(AddDlgTest, DownloadAsksByKindAndRequestsTheKindsScript) {
  // Without a usable menu tree in the reply, each confirmed download has to end in the error box.
  api_.SetDefaultReply(korvath::testing::Reply{});
  struct {
    int kind;
    const char* script;
    const char16_t* question;
  } const cases[] = {
      {1, "/api/app/menu_list", u"Do you want to download *PC App* Menu data from server."},
      {2, "/api/app/menu_list", u"Do you want to download *Web Page* Menu data from server."},
      {4, "/api/doc/toc_list", u"목차를 서버로부터 불러올까요?\n편집중인 자료는 사라집니다.\n먼저 저장해 주세요.\n"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    PutInt(u"My-CurAppIdx", c.kind);
    Open();
    api_.ClearRequests();
    boxes_.shown.clear();
    // No comes first, to prove that the question is put before any request goes out.
    boxes_.answers = {IDNO};
    Click(IDC_ADD_BTN_DOWNLOAD);
    EXPECT_EQ(api_.request_count(), 0u) << "no asks nothing";
    ASSERT_EQ(boxes_.shown.size(), 1u);
    // Compares just the start of the question, as long as the expected text; what may follow is
    // left open.
    EXPECT_EQ(boxes_.shown[0].text.substr(0, std::u16string(c.question).size()), c.question);
    boxes_.shown.clear();
    boxes_.answers = {IDYES};
    Click(IDC_ADD_BTN_DOWNLOAD);
    EXPECT_EQ(boxes_.Last(), u"Nothing downloaded or Failed");
    EXPECT_EQ(boxes_.LastCaption(), u"ERROR");
    // The contents address goes to the contents downloader; its requests are
    // checked with that downloader.
    if (c.kind == 4) continue;
    ASSERT_EQ(api_.request_count(), 1u);
    const korvath::testing::RecordedRequest r = api_.requests()[0];
    // rfind with position 0 is a starts-with test, so the path may go on after the script name.
    EXPECT_EQ(r.path.rfind(c.script, 0), 0u) << r.path;
    // Here prj=5 is the user's project and prj2=9 the one of the run settings. The blank in "dev
    // kim" must arrive as %20.
    EXPECT_EQ(r.query, "all=1&rsp=xml&co=3&agc=8&deployer=12&br=4&prj=5&prj2=9&appx=" + std::to_string(c.kind) +
                           "&uid=dev%20kim&uidx=77&ut=6&tk=tok&cvc=c1&cvc2=c2");
  }
  // The silent download of the menu tree.
  api_.ClearRequests();
  PutInt(u"My-CurAppIdx", 1);
  CPlugInAddDlg& dlg = Open();
  boxes_.shown.clear();
  // The silent path returns 0 for a failed download and shows no box.
  EXPECT_EQ(dlg.DoDataDownload(), 0);
  EXPECT_TRUE(boxes_.shown.empty());
  const auto menu = api_.RequestsTo("menu_list");
  // At least one request, since the silent path is not held to a single attempt; the first one is
  // compared.
  ASSERT_GE(menu.size(), 1u);
  // Shorter than the button's query: it has no all, rsp, agc, deployer or prj2.
  EXPECT_EQ(menu[0].query, "co=3&br=4&prj=5&appx=1&uid=dev%20kim&uidx=77&ut=6&tk=tok&cvc=c1&cvc2=c2");
  EXPECT_EQ(dlg.m_nWordFilter, 0);
}

// A stored tree: the button replaces every local menu row, the silent
// download only the user's company, project and kind; both take the revision.
TEST_F(AddDlgTest, DownloadedMenuTreeReplacesRowsAndShowsTheRevision) {
  // One group and one menu make the count of 2 expected below; 42 is the revision that must reach
  // the settings and the edit.
  const char kTree[] =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<data ver=\"42\"><error num=\"0\"/>"
      "<groups><group idx=\"11\" app-idx=\"1\" com-idx=\"3\" title=\"g\"/></groups>"
      "<menus><menu idx=\"21\" app-idx=\"1\" group-idx=\"11\" com-idx=\"3\" title=\"m\"/></menus>"
      "<submenus/></data>";
  api_.AddRoute("menu_list", korvath::testing::Reply::Ok(kTree));
  // Lists the stored group numbers in ascending order, so the result does not depend on the order
  // of insertion. An empty table gives SQL NULL and therefore an empty text.
  auto groups = [this]() {
    sqlite3_stmt* st = nullptr;
    std::string out;
    sqlite3_prepare_v2(config_db_,
                       "SELECT group_concat(group_idx) FROM (SELECT group_idx FROM APP_MENU_GROUP ORDER BY 1)", -1, &st,
                       nullptr);
    if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0))
      out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    return out;
  };
  // Leaves a single row of company 9 and project 9, which lies outside the user's company 3 and
  // project 5. The button removes it and leaves "11"; the silent download keeps it and gives
  // "11,102".
  const char kOther[] =
      "DELETE FROM APP_MENU_GROUP; INSERT INTO APP_MENU_GROUP (group_idx, com_idx, project_idx, app_idx, group_title) "
      "VALUES (102, 9, 9, 1, 'other company')";
  struct {
    bool button;
    const char* groups;
  } const cases[] = {{true, "11"}, {false, "11,102"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    ASSERT_EQ(sqlite3_exec(config_db_, kOther, nullptr, nullptr, nullptr), SQLITE_OK);
    // Set back in each pass, so that 42 proves this pass's download and not the one before.
    settings_.last_version = 5;
    PutInt(u"My-CurAppIdx", 1);
    CPlugInAddDlg& dlg = Open();
    boxes_.shown.clear();
    boxes_.answers = {IDYES};
    if (c.button) {
      Click(IDC_ADD_BTN_DOWNLOAD);
      EXPECT_EQ(boxes_.Last(), u"Successfully downloaded(rev:42, count=2)\nPlease re-run application");
    } else {
      EXPECT_EQ(dlg.DoDataDownload(), 2);
      EXPECT_TRUE(boxes_.shown.empty());
    }
    EXPECT_EQ(groups(), c.groups);
    EXPECT_EQ(settings_.last_version, 42);
    EXPECT_EQ(Text(IDC_ADD_PKG_VERSION), u"42");
  }
  // An error reply keeps the rows and the revision.
  api_.ClearRoutes();
  api_.AddRoute("menu_list", korvath::testing::Reply::Ok("<data ver=\"3\"><error num=\"12\">denied</error></data>"));
  boxes_.answers = {IDYES};
  Click(IDC_ADD_BTN_DOWNLOAD);
  EXPECT_EQ(boxes_.Last(), u"Nothing downloaded or Failed");
  // These are the rows the silent pass left. The error reply carries version 3, which must not
  // replace 42 either.
  EXPECT_EQ(groups(), "11,102");
  EXPECT_EQ(settings_.last_version, 42);
  EXPECT_EQ(Text(IDC_ADD_PKG_VERSION), u"42");
}

TEST_F(AddDlgTest, CtrlVInTheImagePickerSavesAClipboardBitmapAsPng) {
  CPlugInAddDlg& dlg = Open();
  ASSERT_TRUE(dlg.m_pImgFilePicker && dlg.m_pImgFilePicker->m_hWnd);
  QWidget* picker = platform::ui::WidgetOf(dlg.m_pImgFilePicker->m_hWnd);
  ASSERT_TRUE(picker);
  // Text on the clipboard: the edit pastes it itself, nothing is saved.
  const std::string png = platform::NativePath(program_ + u"temp\\clipboard.png");
  QGuiApplication::clipboard()->setText("c:/pictures/a.png");
  QTest::keyClick(picker, Qt::Key_V, Qt::ControlModifier);
  EXPECT_FALSE(std::ifstream(png).good());
  EXPECT_EQ(std::u16string(dlg.m_szUploadImgPath), u"");
  // A bitmap: saved, shown and kept as the upload image.
  QImage image(5, 3, QImage::Format_RGB32);
  image.fill(qRgb(10, 200, 30));
  QGuiApplication::clipboard()->setImage(image);
  QTest::keyClick(picker, Qt::Key_V, Qt::ControlModifier);
  const std::u16string expected = program_ + u"temp\\clipboard.png";
  EXPECT_EQ(std::u16string(dlg.m_szUploadImgPath), expected);
  EXPECT_EQ(std::u16string(dlg.m_pImgFilePicker->GetPath()), expected);
  std::ifstream in(png, std::ios::binary);
  char magic[4] = {};
  in.read(magic, 4);
  // A PNG file starts with one byte outside ASCII, followed by the letters "PNG"; hence the offset
  // of 1.
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");
  const QImage saved(QString::fromStdString(png));
  EXPECT_EQ(saved.size(), QSize(5, 3));
  // PNG is lossless, so the colour must come back exactly.
  EXPECT_EQ(saved.pixel(2, 1), qRgb(10, 200, 30));
}

// Timer 1 reports the end of the upload worker from its counters.
TEST_F(AddDlgTest, UploadEndTimerReportsTheWorkersCounts) {
  // Success needs no errors and at least one upload: 3 and 0 pass, while 0 and 0 counts as a
  // failure just like 2 and 5.
  struct {
    int success, error;
    const char16_t* text;
    const char16_t* caption;
  } const cases[] = {{3, 0, u"SUCCESS (3 개)", u"INFORMATION"},
                     {0, 0, u"FAILED (ERR : 0 / Success : 0)", u"ERROR"},
                     {2, 5, u"FAILED (ERR : 5 / Success : 2)", u"ERROR"}};
  CPlugInAddDlg& dlg = Open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.success);
    // The counters are set by hand and the timer message is sent directly, so no worker has to
    // run.
    dlg.m_nUploadSuccess = c.success;
    dlg.m_nUploadError = c.error;
    boxes_.shown.clear();
    ::SendMessage(dlg.m_hWnd, WM_TIMER, 1, 0);
    ASSERT_EQ(boxes_.shown.size(), 1u);
    EXPECT_EQ(boxes_.Last(), c.text);
    EXPECT_EQ(boxes_.LastCaption(), c.caption);
  }
  boxes_.shown.clear();
  ::SendMessage(dlg.m_hWnd, WM_TIMER, 2, 0);
  EXPECT_TRUE(boxes_.shown.empty()) << "other timers report nothing";
}

// Enter in the search edit takes the search text; showing the window again
// reads the two picker paths of the agency from the profile; the reset
// check box dates itself today.
TEST_F(AddDlgTest, SearchEnterShowAgainAndAutoLoginResetDate) {
  CPlugInAddDlg& dlg = Open();
  QWidget* search = platform::ui::WidgetOf(Item(IDC_ADD_SEARCH));
  ASSERT_TRUE(search);
  ::SetWindowText(Item(IDC_ADD_SEARCH), u"주문");
  // A real key press on the widget, because Enter is handled in the edit and not through a command
  // that Click could send.
  QTest::keyClick(search, Qt::Key_Return);
  EXPECT_EQ(std::u16string(dlg.m_strSearchText.GetString()), u"주문");

  // The ending 6 matches the settings' `stock_agency`. The key ending in 7 is there to be ignored.
  platform::AppProfile().WriteProfileString(u"Settings", u"My-UploadImgLocalPath-6", u"c:\\img\\a.png");
  platform::AppProfile().WriteProfileString(u"Settings", u"My-VexaPkgLocalPath-6", u"c:\\pkg\\b.zip");
  platform::AppProfile().WriteProfileString(u"Settings", u"My-VexaPkgLocalPath-7", u"c:\\pkg\\other.zip");
  // The paths were stored after Open, so the pickers can show them only if the dialog reads the
  // profile again when it is shown.
  dlg.ShowWindow(SW_HIDE);
  dlg.ShowWindow(SW_SHOW);
  EXPECT_EQ(std::u16string(dlg.m_pImgFilePicker->GetPath()), u"c:\\img\\a.png");
  EXPECT_EQ(std::u16string(dlg.m_pPkgFilePicker->GetPath()), u"c:\\pkg\\b.zip");

  SYSTEMTIME now{};
  GetLocalTime(&now);
  // Packs the day into one decimal number with month and day in two digits each: month 3 and day 9
  // end in 0309.
  const int today = now.wYear * 10000 + now.wMonth * 100 + now.wDay;
  ::SendMessage(Item(IDC_ADD_CHK_AUTO_LOGIN_RESET), BM_SETCHECK, BST_CHECKED, 0);
  Click(IDC_ADD_CHK_AUTO_LOGIN_RESET);
  EXPECT_EQ(dlg.m_nAutoLoginResetDate, today);
  ::SendMessage(Item(IDC_ADD_CHK_AUTO_LOGIN_RESET), BM_SETCHECK, BST_UNCHECKED, 0);
  Click(IDC_ADD_CHK_AUTO_LOGIN_RESET);
  // Unticking clears the number, so 0 stands for no reset.
  EXPECT_EQ(dlg.m_nAutoLoginResetDate, 0);
  EXPECT_EQ(dlg.SetPDFProgress(3, 9, u"Orders"), 0);
  EXPECT_EQ(Text(IDC_ADD_BTN_PDF), u"3/9/Orders");
}

// Upload to the server: the version guard first, then the tab's question
// with the local revision; no answers no request.
TEST_F(AddDlgTest, UploadAsksTheVersionGuardThenTheTabsQuestion) {
  const std::u16string kGuard =
      u"Version is lower than server version(downgradable).\nServer Version : 10\nLocal Version : 5\n\nDo you want to "
      u"upload data?";
  const std::u16string kCaution =
      u"\n\n****************CAUTION*******************\nREMOTE DB WILL BE REPLAED WITH YOUR LOCAL "
      u"DB\n********************************************";
  // Server 10 against local 5 brings up the guard; server 4 further down does not.
  settings_.server_version = 10;
  settings_.last_version = 5;
  PutInt(u"My-CurAppIdx", 1);
  CPlugInAddDlg& dlg = Open();
  boxes_.shown.clear();
  boxes_.answers = {IDNO};
  Click(IDC_ADD_BTN_UPLOAD);
  // One box means that No at the guard ends the upload before the tab's own question.
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(boxes_.shown[0].text, kGuard);
  // Past the guard, the menu tab's question; no stops there.
  boxes_.shown.clear();
  // The first answer passes the guard, the second declines the menu question.
  boxes_.answers = {IDYES, IDNO};
  Click(IDC_ADD_BTN_UPLOAD);
  ASSERT_EQ(boxes_.shown.size(), 2u);
  EXPECT_EQ(boxes_.shown[1].text,
            u"Do you want to upload App-menu data to remote server.\nRemote data will be replaced with your local menu "
            u"data.\n\nDo you want to upload(by Revision : 5)?" +
                kCaution);
  // The word tab's question, with a server version below the local one.
  settings_.server_version = 4;
  // Tab 1 holds the keywords. With the guard out of the way, its question is the first box.
  dlg.m_wndTab.SetCurSel(1);
  boxes_.shown.clear();
  boxes_.answers = {IDNO};
  Click(IDC_ADD_BTN_UPLOAD);
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(boxes_.shown[0].text,
            u"Do you want to upload KEYWORD data to remote server.\nRemote data will be replaced with your local menu "
            u"data.\n\nDo you want to upload (by Revision : 5)?" +
                kCaution);
  // Up to here each run ended in a No, so nothing may have been sent.
  EXPECT_EQ(api_.request_count(), 0u);
  EXPECT_EQ(settings_.last_version, 5);
  // Yes on the menu tab against a server that answers nothing: an error
  // naming no success, and the revision stays.
  dlg.m_wndTab.SetCurSel(0);
  boxes_.shown.clear();
  boxes_.answers = {IDYES};
  Click(IDC_ADD_BTN_UPLOAD);
  // The server version is still 4, so the two boxes are the question and the result, without the
  // guard.
  ASSERT_EQ(boxes_.shown.size(), 2u);
  // The number of failures is left open; just the zero successes are fixed.
  EXPECT_EQ(boxes_.Last().rfind(u"FAILED (Success:0, Failed:", 0), 0u)
      << std::string(boxes_.Last().begin(), boxes_.Last().end());
  EXPECT_EQ(boxes_.LastCaption(), u"ERROR");
  EXPECT_EQ(settings_.last_version, 5);
}

// A notification handler registered by another file of the dialog gets its
// report's notification, and only that report's.
TEST_F(AddDlgTest, ReportNotificationsReachTheHandlerRegisteredForThem) {
  // Static, so that the handler below can count without capturing anything. It is set to 0
  // separately because a static keeps its value when the test is repeated in one process.
  static int calls = 0;
  calls = 0;
  // A null handler is refused and must not take the place of the real one registered next.
  EXPECT_FALSE(CPlugInAddDlg::AddReportNotifyHandler(IDC_ADD_WORD_REPORT, XTP_NM_REPORT_REQUESTEDIT, nullptr));
  ASSERT_TRUE(CPlugInAddDlg::AddReportNotifyHandler(IDC_ADD_WORD_REPORT, XTP_NM_REPORT_REQUESTEDIT,
                                                    [](CPlugInAddDlg&, NMHDR*, LRESULT*) -> BOOL {
                                                      ++calls;
                                                      return TRUE;
                                                    }));
  CPlugInAddDlg& dlg = Open();
  // The word report is notified twice and the menu report once in between, so a handler called for
  // the wrong report would make the count 3.
  for (UINT id : {IDC_ADD_WORD_REPORT, IDC_ADD_MENU_REPORT, IDC_ADD_WORD_REPORT}) {
    NMHDR nm{};
    nm.hwndFrom = Item(id);
    nm.idFrom = id;
    nm.code = XTP_NM_REPORT_REQUESTEDIT;
    ::SendMessage(dlg.m_hWnd, WM_NOTIFY, id, reinterpret_cast<LPARAM>(&nm));
  }
  EXPECT_EQ(calls, 2);
}

TEST_F(AddDlgTest, LaysTheRightHandColumnOutFromTheClientWidth) {
  CPlugInAddDlg& dlg = Open();
  // At width 900 the right column starts at 760 and is 140 wide, which ends it exactly at the
  // client edge. The tab ends at 755 and leaves a gap of 5.
  dlg.ResizeCtrls(900, 700);
  struct {
    UINT id;
    int x, y, w, h;
  } const places[] = {{IDC_ADD_TAB, 0, 0, 755, 700},
                      {IDC_ADD_APP_KIND, 760, 0, 140, 150},
                      {IDC_ADD_CHK_DEVELOPER, 825, 78, 75, 22},
                      {IDC_ADD_PKG_CODE, 783, 273, 106, 23},
                      {IDC_ADD_BTN_VERSION_DOWN, 818, 307, 9, 9},
                      {IDC_ADD_IMG_FILE, 783, 399, 85, 22},
                      {IDC_ADD_BTN_REQ_BUILD, 760, 602, 140, 28}};
  for (const auto& p : places) {
    SCOPED_TRACE(p.id);
    HWND h = Item(p.id);
    ASSERT_TRUE(h);
    // GetWindowRect gives screen coordinates; mapping both corners into the dialog makes them
    // comparable with the table, wherever the window stands.
    RECT rc{};
    ::GetWindowRect(h, &rc);
    ::MapWindowPoints(nullptr, dlg.m_hWnd, reinterpret_cast<POINT*>(&rc), 2);
    EXPECT_EQ(rc.left, p.x);
    EXPECT_EQ(rc.top, p.y);
    EXPECT_EQ(rc.right - rc.left, p.w);
    // Combo boxes keep their own closed height.
    if (p.id != IDC_ADD_APP_KIND) {
      EXPECT_EQ(rc.bottom - rc.top, p.h);
    }
  }
}

}  // namespace
