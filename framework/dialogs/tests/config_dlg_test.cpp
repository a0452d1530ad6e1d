// The settings dialog over copies of the staged settings database: the writer
// each user level and change mark picks, Ok and Cancel, the read-only file,
// the trailing "/", the secret data's own row, the JDK check and the grid's
// choice lists.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "../../storage/tests/settings_test_db.h"
#include "config_dlg.h"
#include "jdk_setup.h"
#include "event_spin.h"
#include "message_boxes.h"
#include "pwd_confirm_dlg.h"
#include "run_settings.h"
#include "platform/base/codepage.h"
#include "platform/ui/shell.h"
#include "settings_db.h"
#include "text_cipher.h"

namespace {

using settings_test::Db;
using settings_test::Wide;

std::string Narrow(const CString& s) { return platform::WideToUtf8(std::u16string_view(s.GetString(), s.GetLength())); }

std::string DecipherWith(const char* cipher, const SYSTEMTIME& t) {
  char key[GFX_CIPHER_BASE_KEY_MAX + 1] = {};
  GfxGetCipherBaseKey(GFX_CIPHER_KEY_SETTINGS, key);
  int n = 0;
  char* plain = GfxCipherDecrypt2A(cipher, key, &n, t.wYear, t.wMonth, t.wDay, 0, 0, 0, 0, 0, 0, FALSE);
  std::string out = plain ? std::string(plain, n) : "<fail>";
  free(plain);
  return out;
}

class ConfigDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = settings_test::CopyOfStagedDatabase("config_dlg");
    ASSERT_FALSE(path_.empty()) << "no staged settings database";
    wpath_ = Wide(path_);
    int error = 0;
    ASSERT_EQ(GfxLoadAppInitialSettingsFromFile(wpath_.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr, &s_,
                                                &error, 0, FALSE),
              1);
    login_.level = 90;
  }
  void TearDown() override {
    dlg_.reset();
    GfxClearAppRunSettings(&s_, 0);
  }
  CConfigDlg& Open(int level = 90, UINT visible = 0xFFFFFFFF) {
    login_.level = static_cast<uint8_t>(level);
    dlg_ = std::make_unique<CConfigDlg>(nullptr, &login_, &s_, 1, visible);
    dlg_->SetConfigFilePath(wpath_.c_str());
    EXPECT_TRUE(dlg_->Create(nullptr));
    dlg_->Show(nullptr, FALSE);
    return *dlg_;
  }
  CXTPPropertyGridItem* Item(LPCTSTR caption, int nth = 0) {
    CXTPPropertyGridItem* item = dlg_->FindGridItem(caption, nth);
    EXPECT_NE(item, nullptr) << Narrow(caption);
    return item;
  }
  // An edit as the user makes it: the value goes through the item's change path.
  void Edit(LPCTSTR caption, LPCTSTR value, int nth = 0) {
    if (CXTPPropertyGridItem* item = Item(caption, nth)) item->OnValueChanged(value);
  }
  std::string Column(const std::string& column) {
    Db db(path_);
    return db.Text("SELECT " + column + " FROM APP_LIST WHERE app_idx = " + std::to_string(AppIdx()));
  }
  int AppIdx() const { return s_.app_idx < 1 ? 1 : s_.app_idx; }

  std::string path_;
  std::u16string wpath_;
  app_run_setting_s s_{};
  login_info_s login_{};
  std::unique_ptr<CConfigDlg> dlg_;
};

// Which of four probe columns a save reached: the application title (every
// writer but the web-API set), the ERP URL (all but the application set), the
// FTP release folder (web-API and full sets) and the SVN repository (full set).
TEST_F(ConfigDlgTest, WriterFollowsLevelAndChangeMark) {
  const struct {
    int level;
    BYTE mark;
    bool title, erp, ftp, svn;
  } cases[] = {
      {89, 0x10, false, true, true, false}, {89, 2, false, true, true, false}, {90, 0x10, true, false, false, false},
      {90, 2, true, true, false, false},    {90, 1, true, true, true, true},   {90, 0x11, true, true, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " mark " << int(c.mark));
    SetUp();
    CConfigDlg& dlg = Open(c.level);
    Edit(u"앱 타이틀(Title)", u"Probe Title");
    Edit(u"ERP API 기준 Url", u"https://erp.example/api/");
    Edit(u"FTP Release Dir", u"/dist/probe");
    Edit(u"SVN Repository Url", u"svn://probe/repo");
    s_.change_flags = c.mark;
    TCHAR message[200] = {};
    ASSERT_EQ(dlg.SaveConfigDb(message, 1), 1) << Narrow(message);
    EXPECT_EQ(s_.change_flags, 0);
    EXPECT_EQ(Column("app_title") == "Probe Title", c.title);
    EXPECT_EQ(Column("erp_api_url") == "https://erp.example/api/", c.erp);
    EXPECT_EQ(Column("ftp_release_dir") == "/dist/probe", c.ftp);
    EXPECT_EQ(Column("svn_repo_url") == "svn://probe/repo", c.svn);
    TearDown();
  }
}

TEST_F(ConfigDlgTest, EditsSetTheChangeMark) {
  Open();
  s_.change_flags = 0;
  Edit(u"앱 타이틀(Title)", u"T");
  EXPECT_EQ(s_.change_flags, 0x10);
  Edit(u"FTP 포트(Port)", u"2121");
  EXPECT_EQ(s_.change_flags, 0x11);
  Edit(u"배포자 이름(Distributor Name)", u"Dist");
  EXPECT_EQ(s_.change_flags, 2);  // set, not accumulated
}

TEST_F(ConfigDlgTest, CancelPutsBackEveryEditedField) {
  Open();
  const int port = s_.ftp_port;
  const BYTE language = s_.language_type;
  const std::string title = Column("tooltip_title");
  s_.change_flags = 0;
  Edit(u"FTP 포트(Port)", u"4321");
  Edit(u"◎언어 선택(Language)", u"Thailand(태국어)");
  Edit(u"Balloon Title", u"Cancelled title");
  EXPECT_EQ(s_.ftp_port, 4321);
  EXPECT_EQ(s_.language_type, 6);
  dlg_->OnBnClickedCancel();
  EXPECT_EQ(s_.ftp_port, port);
  EXPECT_EQ(s_.language_type, language);
  EXPECT_EQ(s_.change_flags, 0);
  EXPECT_EQ(Item(u"FTP 포트(Port)")->GetValue(), CString(std::to_string(port).c_str()));
  EXPECT_NE(Item(u"Balloon Title")->GetValue(), CString(u"Cancelled title"));
  // A later Ok writes what was there before the cancelled edits.
  dlg_->Show(nullptr, FALSE);
  dlg_->OnBnClickedOk();
  EXPECT_EQ(Column("ftp_port"), std::to_string(port));
  EXPECT_EQ(Column("tooltip_title"), title);
}

TEST_F(ConfigDlgTest, OkWritesAndRowsReadBack) {
  korvath::testing::MessageBoxes boxes;
  Open();
  Edit(u"FTP 포트(Port)", u"2222");
  Edit(u"Balloon Title", u"Saved title");
  Edit(u"FTP 로그인 암호", u"ftp-secret");
  Edit(u"ERP API 기준 Url", u"https://erp.example/api");
  dlg_->OnBnClickedOk();
  EXPECT_TRUE(boxes.shown.empty()) << platform::WideToUtf8(boxes.Last());
  EXPECT_EQ(dlg_->GetLastSaveResult(), 1);
  EXPECT_FALSE(dlg_->IsWindowVisible());
  EXPECT_EQ(Column("ftp_port"), "2222");
  EXPECT_EQ(Column("tooltip_title"), "Saved title");
  EXPECT_EQ(Column("erp_api_url"), "https://erp.example/api/");
  // The secret is stored enciphered under the save's date, with the settings key.
  const std::string stored = Column("ftp_pwd");
  EXPECT_NE(stored, "ftp-secret");
  EXPECT_EQ(DecipherWith(stored.c_str(), s_.mod_date), "ftp-secret");
  // A fresh load and a new dialog show the plain text again.
  app_run_setting_s again{};
  int error = 0;
  ASSERT_EQ(GfxLoadAppInitialSettingsFromFile(wpath_.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr, &again,
                                              &error, 0, FALSE),
            1);
  CConfigDlg second(nullptr, &login_, &again, 1, 0xFFFFFFFF);
  ASSERT_TRUE(second.Create(nullptr));
  EXPECT_EQ(second.FindGridItem(u"FTP 로그인 암호")->GetValue(), CString(u"ftp-secret"));
  EXPECT_EQ(second.FindGridItem(u"Balloon Title")->GetValue(), CString(u"Saved title"));
  second.DestroyWindow();
  GfxClearAppRunSettings(&again, 0);
}

// A secret whose cipher text would not fit its fixed-width field is refused:
// a cut cipher text never deciphers again. 47 bytes fit 80 characters of
// base64; 48 bytes need 88.
TEST_F(ConfigDlgTest, SecretTooLongForItsFieldIsRefused) {
  korvath::testing::MessageBoxes boxes;
  Open();
  Edit(u"DB Password", std::u16string(47, u'p').c_str());
  ASSERT_EQ(dlg_->SaveConfigDb(nullptr, 1), 1);
  const std::string fits = Column("msng_db_pwd");
  EXPECT_EQ(DecipherWith(fits.c_str(), s_.mod_date), std::string(47, 'p'));
  const SYSTEMTIME saved = s_.mod_date;

  Edit(u"DB Password", std::u16string(48, u'q').c_str());
  Edit(u"Balloon Title", u"not saved");
  TCHAR message[200] = {};
  EXPECT_EQ(dlg_->SaveConfigDb(message, 1), 0);
  EXPECT_EQ(CString(message), CString(u"Cannot Save to DB"));
  // Nothing reached the record or the database.
  EXPECT_EQ(std::memcmp(&s_.mod_date, &saved, sizeof saved), 0);
  EXPECT_EQ(DecipherWith(platform::WideToUtf8(s_.msng_db_pwd).c_str(), s_.mod_date), std::string(47, 'p'));
  EXPECT_EQ(Column("msng_db_pwd"), fits);
  EXPECT_NE(Column("tooltip_title"), "not saved");
  EXPECT_NE(s_.change_flags, 0);

  dlg_->OnBnClickedOk();
  EXPECT_EQ(platform::WideToUtf8(boxes.Last()), "Cannot Save to DB");
  EXPECT_TRUE(dlg_->IsWindowVisible());
}

TEST_F(ConfigDlgTest, TrailingSlashOnTheWebRoots) {
  const struct {
    const char16_t* in;
    const char* out;
  } cases[] = {{u"https://erp.example/api", "https://erp.example/api/"},
               {u"https://erp.example/api/", "https://erp.example/api/"},
               {u"", ""}};
  Open();
  for (const auto& c : cases) {
    Edit(u"ERP API 기준 Url", c.in);
    Edit(u"웹 로그인 API 기준URL", c.in);
    Edit(u"Issue Web Root(Mantis)", c.in);
    ASSERT_EQ(dlg_->SaveConfigDb(nullptr, 1), 1);
    EXPECT_EQ(Column("erp_api_url"), c.out);
    EXPECT_EQ(Column("web_api_url"), c.out);
    EXPECT_EQ(Column("issue_web_url"), c.out);
  }
}

TEST_F(ConfigDlgTest, NothingToWriteAndNoPath) {
  Open();
  s_.change_flags = 0;
  dlg_->SetConfigFilePath(u"/no/such/folder/app-settings.db");
  EXPECT_EQ(dlg_->SaveConfigDb(nullptr, 0), 1);  // nothing changed: no database reached
  TCHAR message[200] = {};
  EXPECT_EQ(dlg_->SaveConfigDb(message, 1), 0);
  EXPECT_EQ(CString(message), CString(u"Cannot open config db"));
  dlg_->SetConfigFilePath(nullptr);
  s_.change_flags = 1;
  EXPECT_EQ(dlg_->SaveConfigDb(message, 1), 1);
  EXPECT_EQ(s_.change_flags, 0);
}

// Unwritable even for root (the immutable attribute); false when not possible here.
bool MakeReadOnly(const std::string& path, bool readOnly) {
  if (geteuid() != 0) return chmod(path.c_str(), readOnly ? 0444 : 0644) == 0;
  int fd = open(path.c_str(), O_RDONLY);
  if (fd < 0) return false;
  int flags = 0;
  bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (ok) {
    flags = readOnly ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    ok = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  close(fd);
  return ok;
}

TEST_F(ConfigDlgTest, ReadOnlyCopyGivesError8AndStaysOpen) {
  korvath::testing::MessageBoxes boxes;
  Open();
  if (!MakeReadOnly(path_, true)) GTEST_SKIP() << "cannot make a file read-only here";
  struct Restore {
    std::string path;
    ~Restore() { MakeReadOnly(path, false); }
  } restore{path_};
  Edit(u"FTP 포트(Port)", u"2323");
  const BYTE mark = s_.change_flags;
  dlg_->OnBnClickedOk();
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.Last(), u"Cannot Save to readonly DB(8)");
  EXPECT_EQ(s_.change_flags, mark);
  EXPECT_TRUE(dlg_->IsWindowVisible());
}

TEST_F(ConfigDlgTest, SecretDataWritesOnlyItsOwnRow) {
  {
    Db db(path_);
    ASSERT_TRUE(db.Exec("INSERT INTO APP_LIST (app_idx, site_idx, secret_data) VALUES (" +
                        std::to_string(AppIdx() + 100) + ", 1, 'other-app-secret')"));
  }
  Open();
  SYSTEMTIME t{};
  t.wYear = 2026;
  t.wMonth = 3;
  t.wDay = 7;
  t.wHour = 9;
  t.wMinute = 5;
  t.wSecond = 4;
  EXPECT_EQ(dlg_->SaveDataByEncrypt(u"my notes", u"device_restrict", &t), 0);
  EXPECT_EQ(dlg_->SaveDataByEncrypt(u"my notes", u"other", &t), 0);
  EXPECT_EQ(dlg_->SaveDataByEncrypt(nullptr, u"secret_data", &t), 0);
  ASSERT_EQ(dlg_->SaveDataByEncrypt(u"my notes", u"secret_data", &t), 1);
  const std::string cipher = Column("secret_data");
  EXPECT_EQ(DecipherWith(cipher.c_str(), t), "my notes");
  EXPECT_EQ(Column("secret_time"), "2026-3-7 9:5:4");
  EXPECT_STREQ(s_.secret_data, cipher.c_str());
  EXPECT_EQ(s_.secret_time.wMinute, 5);
  EXPECT_EQ(Narrow(dlg_->FindGridItem(IDP_CONFIG_SECRET_DATA)->GetValue()), cipher);
  Db db(path_);
  EXPECT_EQ(db.Text("SELECT secret_data FROM APP_LIST WHERE app_idx = " + std::to_string(AppIdx() + 100)),
            "other-app-secret");
}

TEST_F(ConfigDlgTest, VisibilityByLevel) {
  const char16_t* adminOnly[] = {u"회사 정보(Company Information)", u"Stock Agency Company", u"Look & Feel",
                                 u"Splash Configuration", u"Balloon Tooltip (on Tray)", u"Db Login SQL",
                                 u"※앱 로그인 접속 정보 설정"};
  const char16_t* everybody[] = {u"서버(Server) 연결 설정 / 관리도구 설정", u"윈도우 Git 서버 설정 (gitblit 1.8.0 이상)",
                                 u"SVN Settings (정보는 암호화되어, 로컬에 저장)", u"Qt Tool-Chain Settings",
                                 u"Android / Phone Tool Chains / Utility"};
  for (int level : {89, 90}) {
    SCOPED_TRACE(level);
    Open(level);
    for (auto* c : adminOnly) EXPECT_EQ(Item(c)->IsHidden(), level < 90) << Narrow(c);
    for (auto* c : everybody) EXPECT_FALSE(Item(c)->IsHidden()) << Narrow(c);
    EXPECT_EQ(Item(u"Application's UI")->IsHidden(), level >= 90);
    EXPECT_TRUE(Item(u"ADB.exe 폴더")->IsHidden());
    EXPECT_TRUE(Item(u"Issue Server Port")->IsHidden());
    // Default expand flags: no print options, no secret data, no JDK button.
    EXPECT_TRUE(Item(u"Print Option (Used for Lable Printer & Normal Printers)")->IsHidden());
    EXPECT_TRUE(Item(u"User's Secret Data")->GetParentItem()->IsHidden());
    EXPECT_FALSE(dlg_->GetDlgItem(IDC_CONFIG_BTN_JDK_CHECK)->IsWindowVisible());
  }
}

TEST_F(ConfigDlgTest, ChoiceLists) {
  const struct {
    const char16_t* caption;
    int nth;
    int count;
    const char16_t* first;
    DWORD firstValue;
    const char16_t* last;
    DWORD lastValue;
  } cases[] = {
      {u"COM Port", 0, 101, u"", 0, u"COM 100", 100},
      {u"출근관리 - 지각체크 타임(분)", 0, 12, u"*1초 지각시, 지각 처리(기본값)", 0, u"30 분 이후, 지각 처리(29분까지 여유)", 30},
      {u"Parity Bit", 0, 5, u"None", 0, u"Space", 4},
      {u"Stop Bit", 0, 3, u"1", 0, u"2", 2},
      {u"ERP-Api Script Type", 0, 5, u"확장자 붙이지 않음", 0, u"JSP (*.jsp)", 4},
      {u"Transition Effect Type", 0, 17, u"*Random Effect*", 0, u"stack_vertical", 16},
      {u"CMS Screen Type", 0, 7, u"Main(1st) Screen/Monitor", 1, u"50% Screen/Monitor (for Debugging)", 8},
      {u"App-Login Mode", 0, 8, u"Web-Api Login (Recommended)", 1, u"Messenger Db Login", 2},
      {u"Issue Server Type", 0, 4, u"Red Mine", 2, u"JIRA", 4},
      {u"Currency Type", 0, 8, u"USD", 1, u"THB(Baht)", 8},
      {u"증권사 선택", 0, 5, u"*증권사 선택*", 0, u"NH 증권(NH)", 4},
      {u"◎언어 선택(Language)", 0, 6, u"English(영어)", 1, u"Thailand(태국어)", 6},
      {u"DBMS Type", 0, 4, u"None", 0, u"PostgreSQL", 4},
      {u"UI Settings", 0, 11, u"※로그인 창 : 인증서 암호/시크릿키 사용", 0x4000000, u"인쇄 기능 사용", 0x1000000},
      {u"Pane Visibility", 0, 5, u"WORKSPACE", 1, u"Bulletin Board", 16},
      {u"Printer Type", 0, 2, u"Zebra Label Printer (GT800, etc) - ZPL", 1, u"XPrinter Label Printer (XP-370, etc)", 2},
      {u"Show Login Dialog", 0, 2, u"Do Not Login", 0, u"Show Login Dialog", 2},
  };
  Open();
  for (const auto& c : cases) {
    SCOPED_TRACE(Narrow(c.caption));
    CXTPPropertyGridItem* item = Item(c.caption, c.nth);
    ASSERT_NE(item, nullptr);
    CXTPPropertyGridItemConstraints* list = item->GetConstraints();
    ASSERT_EQ(list->GetCount(), c.count);
    EXPECT_EQ(list->GetConstraintAt(0)->m_strConstraint, CString(c.first));
    EXPECT_EQ(list->GetConstraintAt(0)->m_dwData, c.firstValue);
    EXPECT_EQ(list->GetConstraintAt(c.count - 1)->m_strConstraint, CString(c.last));
    EXPECT_EQ(list->GetConstraintAt(c.count - 1)->m_dwData, c.lastValue);
  }
  // "Mark" parity stores 3, "Space" 4.
  Edit(u"Parity Bit", u"Mark");
  EXPECT_EQ(s_.uart_option.parity_bit, 3);
  Edit(u"Parity Bit", u"Space");
  EXPECT_EQ(s_.uart_option.parity_bit, 4);
  // The two "MSVC nmake.exe 폴더" items edit different settings.
  Edit(u"MSVC nmake.exe 폴더", u"C:\\tools-a", 0);
  Edit(u"MSVC nmake.exe 폴더", u"C:\\tools-b", 1);
  ASSERT_EQ(dlg_->SaveConfigDb(nullptr, 1), 1);
  EXPECT_EQ(Column("vc_tools_dir"), "C:\\tools-a");
  EXPECT_EQ(Column("vc_bin_dir"), "C:\\tools-b");
}

TEST_F(ConfigDlgTest, IssueWebRootAndLoginSqlFollowTheirChoices) {
  Open();
  Edit(u"Issue Server Type", u"JIRA");
  EXPECT_TRUE(Item(u"Issue Web Root(RedMine)")->GetReadOnly());
  Edit(u"Issue Server Type", u"Mantis BT + Red Mine");
  EXPECT_FALSE(Item(u"Issue Web Root(RedMine)")->GetReadOnly());
  Edit(u"App-Login Mode", u"Messenger Db Login");
  EXPECT_FALSE(Item(u"Db Login SQL")->GetReadOnly());
  Edit(u"App-Login Mode", u"Jira Login (REST-api)");
  EXPECT_TRUE(Item(u"Db Login SQL")->GetReadOnly());
}

TEST_F(ConfigDlgTest, SecretButtonsNeedTheWebApiUrl) {
  korvath::testing::MessageBoxes boxes;
  Open();
  Edit(u"웹 로그인 API 기준URL", u"");
  dlg_->GetPropertyGrid().SendNotifyMessage(XTP_PGN_INPLACEBUTTONDOWN, dlg_->FindGridItem(IDP_CONFIG_SECRET_DATA));
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.LastCaption(), u"ERROR");
  EXPECT_FALSE(dlg_->GetPwdConfirmDlg()->IsWindowVisible());
}

TEST_F(ConfigDlgTest, JdkCheckWithoutAKitOffersTheDownloadPage) {
  korvath::testing::MessageBoxes boxes;
  std::vector<std::string> opened;
  platform::ui::SetShellExecuteTestHook([&](const platform::ui::ShellExecuteRequest& r) {
    opened.push_back(platform::WideToUtf8(r.file));
    return true;
  });
  GfxJDKSetKitPatterns(u"C:\\Program Files\\Java\\jdk*.*;C:\\Program Files (x86)\\Java\\jdk*.*");
  Open();
  dlg_->OnBnClickedJdkCheck();
  GfxJDKSetKitPatterns(nullptr);
  platform::ui::SetShellExecuteTestHook(nullptr);
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_NE(boxes.Last().find(u"Please Install JDK"), std::u16string::npos);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], platform::WideToUtf8(CONFIG_JDK_DOWNLOAD_URL));
}

}  // namespace

namespace {

TEST_F(ConfigDlgTest, EnterInTheGridNeitherSavesNorCloses) {
  korvath::testing::MessageBoxes boxes;
  Open();
  const std::string before = Column("mod_date");
  Edit(u"FTP 포트(Port)", u"2424");
  const HWND grid = dlg_->GetPropertyGrid().GetGridView().GetSafeHwnd();
  ::SetFocus(grid);
  ::PostMessage(grid, WM_KEYDOWN, VK_RETURN, 0);
  ::PostMessage(dlg_->GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 0);
  ::PostMessage(dlg_->GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0);
  korvath::testing::Spin(100);
  EXPECT_TRUE(dlg_->IsWindowVisible());
  EXPECT_EQ(Column("ftp_port") == "2424", false);
  EXPECT_EQ(Column("mod_date"), before);
  EXPECT_NE(s_.change_flags, 0);
}

TEST_F(ConfigDlgTest, ResetEmptiesTheServerSettingsAndSaves) {
  korvath::testing::MessageBoxes boxes;
  Open();
  Edit(u"FTP 주소(IP)", u"10.0.0.9");
  Edit(u"Chatting Port", u"7000");
  Edit(u"Balloon Title", u"Kept title");
  boxes.answer = IDNO;
  dlg_->OnBnClickedReset();
  EXPECT_EQ(s_.msng_port, 7000);
  boxes.answer = IDYES;
  dlg_->OnBnClickedReset();
  EXPECT_EQ(Column("ftp_ip"), "");
  EXPECT_EQ(Column("msng_port"), "0");
  EXPECT_EQ(Column("tooltip_title"), "Kept title");
  EXPECT_EQ(Item(u"FTP 주소(IP)")->GetValue(), CString());
  EXPECT_EQ(Item(u"Chatting Port")->GetValue(), CString(u"0"));
}

TEST_F(ConfigDlgTest, CompanyButtonSavesTheCompany) {
  korvath::testing::MessageBoxes boxes;
  Open();
  Edit(u"Company ID", u"");
  dlg_->GetPropertyGrid().SendNotifyMessage(XTP_PGN_INPLACEBUTTONDOWN, dlg_->FindGridItem(IDP_CONFIG_COMPANY_NAME));
  EXPECT_EQ(boxes.Last(), u"회사명과 회사 아이디를 입력해 주세요");
  Edit(u"Company ID", u"acme");
  Edit(u"회사명(Name)", u"ACME Korea");
  dlg_->GetPropertyGrid().SendNotifyMessage(XTP_PGN_INPLACEBUTTONDOWN, dlg_->FindGridItem(IDP_CONFIG_COMPANY_NAME));
  EXPECT_EQ(boxes.Last(), u"회사 정보를 저장했습니다");
  Db db(path_);
  EXPECT_EQ(db.Text("SELECT name FROM SITES WHERE sid = 'acme'"), "ACME Korea");
}

}  // namespace

namespace {

// A caption lookup answering with the Korean text.
int KoreanCaptions(void*, const TCHAR*, const TCHAR*, const TCHAR* korean, const TCHAR*, int, int, TCHAR* out, long*) {
  for (int i = 0; korean && korean[i] && i < 999; ++i) out[i] = korean[i];
  return 1;
}

TEST_F(ConfigDlgTest, PrintOptionCaptionsAndDemoText) {
  login_.level = 90;
  dlg_ = std::make_unique<CConfigDlg>(nullptr, &login_, &s_, 1, 0xFFFFFFFF);
  dlg_->AddConfigItemExpandFlag(CONFIG_EXPAND_PRINT_OPTION, 0);
  dlg_->SetKeywordCheckCallback(nullptr, KoreanCaptions);
  ASSERT_TRUE(dlg_->Create(nullptr));
  EXPECT_FALSE(Item(u"인쇄 옵션")->IsHidden());
  EXPECT_NE(dlg_->FindGridItem(u"인쇄 제목"), nullptr);
  EXPECT_EQ(dlg_->FindGridItem(u"Print Title"), nullptr);
  s_.print_option.print_with_demo_text = 0;
  Edit(u"데모 텍스트 인쇄", u"True");
  EXPECT_EQ(s_.print_option.print_with_demo_text, 1);
  EXPECT_FALSE(Item(u"데모 텍스트")->GetReadOnly());
  Edit(u"데모 텍스트 인쇄", u"False");
  EXPECT_TRUE(Item(u"데모 텍스트")->GetReadOnly());
}

}  // namespace

namespace {

TEST_F(ConfigDlgTest, ConfirmationResultsReachTheirSaves) {
  Open();
  SYSTEMTIME t{};
  t.wYear = 2026;
  t.wMonth = 12;
  t.wDay = 1;
  const auto* stamp = reinterpret_cast<LPCTSTR>(&t);
  const std::string before = Column("secret_data");
  // A cancelled edit and a foreign code change nothing.
  EXPECT_EQ(CConfigDlg::callback_work_ended(dlg_.get(), CONFIG_SECRET_EDIT_CODE | IDP_CONFIG_SECRET_DATA, 0, 0,
                                            u"x", stamp, nullptr, nullptr),
            0);
  EXPECT_EQ(CConfigDlg::callback_work_ended(dlg_.get(), IDP_CONFIG_SECRET_DATA, 2, 0, u"x", stamp, nullptr, nullptr),
            0);
  EXPECT_EQ(Column("secret_data"), before);
  EXPECT_EQ(CConfigDlg::callback_work_ended(dlg_.get(), CONFIG_SECRET_EDIT_CODE | IDP_CONFIG_SECRET_DATA, 2, 0,
                                            u"notes", stamp, nullptr, nullptr),
            1);
  EXPECT_EQ(DecipherWith(Column("secret_data").c_str(), t), "notes");
  // The allowed models wait for the whole save, which enciphers them under its date.
  EXPECT_EQ(CConfigDlg::callback_work_ended(dlg_.get(), CONFIG_SECRET_EDIT_CODE | IDP_CONFIG_DEVICE_RESTRICT, 2, 0,
                                            u"MODEL-1; MODEL-2;", stamp, nullptr, nullptr),
            0);
  EXPECT_EQ(dlg_->GetDeviceRestrictText(), CString(u"MODEL-1; MODEL-2;"));
  dlg_->OnBnClickedOk();
  EXPECT_EQ(DecipherWith(Column("device_restrict").c_str(), s_.mod_date), "MODEL-1; MODEL-2;");
}

}  // namespace
