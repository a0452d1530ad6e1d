// The installer package dialog under the offscreen platform: its grid and the
// description files dropped on it, the change marks and the company save, the
// modal run for a caller, and real setup programs made from zips of the test
// by Debian's makensis and signed by osslsigncode with a throw-away key (the
// kit of setup_pkg_kit.h), checked with `osslsigncode verify`.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app_run_setting.h"
#include "installer_pkg_dlg.h"
#include "message_boxes.h"
#include "platform/base/codepage.h"
#include "platform/fs/copy.h"
#include "platform/kits/propgrid/propgrid.h"
#include "platform/ui/shell.h"
#include "platform/ui/win_qt.h"
#include "setup_pkg_kit.h"
#include "test_env.h"
#include "test_helpers.h"

using namespace korvath::testing;

namespace {

namespace fs = std::filesystem;

// An empty part counts as found at position 0, so a check on a computed text proves nothing when
// that text is empty. That is why the failure rows test the error buffer for content separately.
bool Contains(const std::u16string& text, const std::u16string& part) { return text.find(part) != std::u16string::npos; }
bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Takes its text by value, so the separators are swapped in a copy and the caller's path stays as
// it was.
std::string Native(std::u16string path) {
  for (char16_t& c : path)
    if (c == u'\\') c = u'/';
  return U(path);
}

// Asks GetTempPath on each call instead of keeping the answer, because InstallerPkgBuild points
// TMPDIR to a new folder for each test.
std::string TempFolder() {
  TCHAR temp[MAX_PATH] = {};
  GetTempPath(MAX_PATH, temp);
  return Native(temp);
}

// A text of the dialog's package description.
std::u16string GetText(const CInstallerPkgDlg& dlg, size_t offset) {
  std::u16string text;
  const BYTE* base = reinterpret_cast<const BYTE*>(&dlg.GetPkgInfo());
  // The bound `at + 1` keeps both bytes of a character inside the struct. Reading stops at the
  // first zero character; a text without one would run on into the fields after it, but not past
  // the struct's end.
  for (size_t at = offset; at + 1 < sizeof(setup_pkg_info_s); at += 2) {
    char16_t c;
    // Copied byte by byte because the offset is arbitrary: a cast to char16_t* could break
    // alignment or aliasing rules.
    std::memcpy(&c, base + at, 2);
    if (!c) break;
    text += c;
  }
  return text;
}

// The shell's "open" requests, recorded instead of done.
struct Opened {
  std::vector<platform::ui::ShellExecuteRequest> seen;
  Opened() {
    // The hook captures this object's address, so an Opened must stay where it was built for as
    // long as the hook is set.
    platform::ui::SetShellExecuteTestHook([this](const platform::ui::ShellExecuteRequest& r) {
      seen.push_back(r);
      return true;
    });
  }
  // Clears the hook instead of putting an earlier one back, so two of these objects must not
  // overlap in time.
  ~Opened() { platform::ui::SetShellExecuteTestHook(nullptr); }
};

// A PATH for one test.
struct ScopedPath {
  std::string old;
  // The old value is copied into a string before the body runs, since setenv may invalidate the
  // pointer that getenv returned.
  explicit ScopedPath(const std::string& path) : old(std::getenv("PATH") ? std::getenv("PATH") : "") {
    setenv("PATH", path.c_str(), 1);
  }
  ~ScopedPath() { setenv("PATH", old.c_str(), 1); }
};

// ---------------------------------------------------------------- the grid

std::string InfoText(const std::string& company) {
  // Only the company name varies, so a test that writes several descriptions can tell from the
  // grid which one was loaded. Backslashes are doubled for C++ alone; the file holds C:\Acme.
  return "COMPANY_NAME = " + company + "\r\nCOMPANY_ID = acme\r\nCOMPANY_URL = http://acme.example\r\n"
         "SETUP_APP_TITLE = Acme Viewer\r\nSETUP_APP_VERSION = 1.2\r\nINSTALL_DIR = C:\\Acme\r\n"
         "SIGN_PFX = signtool/test.pfx\r\nSIGN_PWD = pw\r\nZIP_FILE_PATH = C:\\build\\app.zip\r\n"
         "SETUP_PKG_FILE_NAME = AcmeSetup.exe\r\n";
}

// Fixture for the dialog with its window already created, which the grid lookups rely on. The
// dialog keeps a pointer to settings_ and writes change marks through it, so settings_ is declared
// first: it is built before dlg_ and destroyed after it.
class InstallerPkgDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = MakeTempDir("installer_dlg");
    ASSERT_TRUE(dlg_.Create(nullptr));
  }
  std::u16string Value(const char16_t* caption) {
    CXTPPropertyGridItem* item = dlg_.FindGridItem(caption);
    return item ? std::u16string(item->GetValue().GetString()) : u"<none>";
  }
  std::string dir_;
  app_run_setting_s settings_{};
  CInstallerPkgDlg dlg_{nullptr, nullptr, &settings_, 1, 0xFFFFFFFF};
};

TEST_F(InstallerPkgDlgTest, TheGridAndItsCategories) {
  TCHAR caption[64] = {};
  dlg_.GetWindowText(caption, 64);
  EXPECT_EQ(u"MAKE INSTATLLER", std::u16string(caption));
  ASSERT_EQ(1, dlg_.GetTabCtrl().GetItemCount());
  EXPECT_EQ(u"Create Setup Pkg", std::u16string(dlg_.GetTabCtrl().GetItem(0)->GetCaption().GetString()));
  CXTPPropertyGrid* grid = dlg_.GetPropertyGrid();
  ASSERT_NE(nullptr, grid);
  ASSERT_EQ(4, grid->GetCategories()->GetCount());
  const char16_t* categories[] = {u"회사 정보(Company Information)", u"설치 파일 정보", u"Signing 정보", u"File 정보"};
  const std::vector<std::vector<std::u16string>> items = {
      {u"Company ID", u"회사명(Name)", u"Homepage Url"},
      {u"설치 앱 타이틀", u"설치 앱 버전", u"설치 폴더"},
      {u"Sign Key 파일", u"Sign Key Password"},
      {u"패키지 정보 파일", u"Zip File Path", u"설치 파일명(생성)"}};
  // The order of categories and items is part of the check. Captions are gathered into a vector
  // and compared whole, so a missing, extra or moved item fails in one comparison.
  for (int c = 0; c < 4; ++c) {
    CXTPPropertyGridItem* category = grid->GetCategories()->GetAt(c);
    EXPECT_EQ(std::u16string(categories[c]), category->GetCaption().GetString());
    EXPECT_TRUE(category->IsExpanded());
    std::vector<std::u16string> seen;
    for (int i = 0; i < category->GetChilds()->GetCount(); ++i)
      seen.push_back(category->GetChilds()->GetAt(i)->GetCaption().GetString());
    EXPECT_EQ(items[c], seen);
  }
  EXPECT_TRUE(dlg_.FindGridItem(IDC_INSTALLER_PKG_SIGN_PWD)->IsPasswordMask());
  // The expand button on the company name is what starts the save; CompanySave presses it through
  // OnInplaceButtonDown.
  EXPECT_TRUE(dlg_.FindGridItem(IDC_INSTALLER_PKG_COMPANY_NAME)->GetFlags() & xtpGridItemHasExpandButton);
  EXPECT_EQ(u"Ex.) C:\\MyApp", std::u16string(dlg_.FindGridItem(u"설치 폴더")->GetDescription().GetString()));
  EXPECT_EQ(u"", Value(u"Company ID"));
}

// Three paths are dropped: a missing file, then two readable descriptions. The dialog must skip
// the first, load the second and ignore the third, which the company name "Acme" instead of
// "Third" confirms.
TEST_F(InstallerPkgDlgTest, DroppedFilesLoadTheFirstDescription) {
  const std::string second = WriteFile(dir_ + "/second/1_setup_pkg_info.txt", InfoText("Acme"));
  const std::string third = WriteFile(dir_ + "/third.txt", InfoText("Third"));
  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(dir_ + "/missing.txt")),
                QUrl::fromLocalFile(QString::fromStdString(second)), QUrl::fromLocalFile(QString::fromStdString(third))});
  dlg_.ShowWindow(SW_SHOW);
  QWidget* widget = platform::ui::WidgetOf(dlg_.m_hWnd);
  ASSERT_NE(nullptr, widget);
  // The enter event has to go first: Qt hands a drop only to a widget that has accepted the drag
  // before it.
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &enter);
  QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &drop);
  // Lets work that was posted during the drop run before the results are read.
  QApplication::processEvents();

  EXPECT_EQ(second, U(dlg_.GetPkgInfoFilePath()));
  for (const auto& [caption, value] : std::vector<std::pair<const char16_t*, std::u16string>>{
           {u"회사명(Name)", u"Acme"}, {u"Company ID", u"acme"}, {u"Homepage Url", u"http://acme.example"},
           {u"설치 앱 타이틀", u"Acme Viewer"}, {u"설치 앱 버전", u"1.2"}, {u"설치 폴더", u"C:\\Acme"},
           {u"Sign Key 파일", u"signtool/test.pfx"}, {u"Sign Key Password", u"pw"},
           {u"패키지 정보 파일", W(second)}, {u"Zip File Path", u"C:\\build\\app.zip"},
           {u"설치 파일명(생성)", u"AcmeSetup.exe"}})
    EXPECT_EQ(value, Value(caption)) << U(caption);
  // The dialog's own member must follow the loaded file too, not just the grid item.
  EXPECT_EQ(u"Acme", std::u16string(dlg_.m_strCompanyName.GetString()));

  // Nothing readable: nothing changes.
  const std::u16string none[] = {W(dir_ + "/missing.txt"), W(dir_)};
  // Neither a missing path nor a folder counts as a description. The call reports 0 and the path
  // loaded by the drop stays in place.
  EXPECT_EQ(0, dlg_.LoadDroppedFiles(none, 2));
  EXPECT_EQ(second, U(dlg_.GetPkgInfoFilePath()));
}

// Each item leaves its own mark in the shared settings when its text really changes. Company id
// and name give 2, app title and version give 0x12 (0x10 and 0x02 together), and the other rows
// give 1.
TEST_F(InstallerPkgDlgTest, ChangeMarksByItem) {
  const struct {
    const char16_t* caption;
    BYTE mark;
  } rows[] = {{u"Company ID", 2},       {u"회사명(Name)", 2},     {u"설치 앱 타이틀", 0x12},
              {u"설치 앱 버전", 0x12},   {u"Homepage Url", 1},     {u"Sign Key Password", 1},
              {u"설치 파일명(생성)", 1}, {u"Zip File Path", 1}};
  for (const auto& r : rows) {
    // Cleared for each row, because the settings outlive the loop and an earlier mark would hide a
    // missing one.
    settings_.change_flags = 0;
    CXTPPropertyGridItem* item = dlg_.FindGridItem(r.caption);
    ASSERT_NE(nullptr, item) << U(r.caption);
    item->OnValueChanged(item->GetValue());  // the same text: no change
    EXPECT_EQ(0, settings_.change_flags) << U(r.caption);
    item->OnValueChanged(u"edited");
    EXPECT_EQ(r.mark, settings_.change_flags) << U(r.caption);
  }
}

// The rows follow the order in which the save refuses: first an empty name or id, then a missing
// database path, and only then the question. The refused rows also carry IDYES, which shows that a
// ready "yes" does not get past the earlier checks.
TEST_F(InstallerPkgDlgTest, CompanySave) {
  const struct {
    const char* name;
    const char16_t *company, *id;
    bool dbPath;
    int answer;
    const char16_t* message;
    bool saved;
  } rows[] = {
      {"no name", u"", u"acme", true, IDYES, u"회사명과 회사 아이디를 입력해 주세요", false},
      {"no id", u"Acme", u"", true, IDYES, u"회사명과 회사 아이디를 입력해 주세요", false},
      {"no database path (the launcher's case)", u"Acme", u"acme", false, IDYES, u"DB경로 에러", false},
      {"declined", u"Acme", u"acme", true, IDNO, u"회사 정보를 저장할까요?", false},
      {"saved", u"Acme", u"acme", true, IDYES, u"회사 정보를 저장할까요?", true},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    app_run_setting_s settings{};
    // The name is a heap text because a successful save replaces it in the settings. "Old" is
    // there to prove that refused or declined saves leave it untouched.
    settings.com_name = HeapText(u"Old");
    CInstallerPkgDlg dlg(nullptr, nullptr, &settings, 1, 0);
    dlg.SetConfigFilePath(r.dbPath ? W(dir_ + "/app-settings.db").c_str() : nullptr);
    ASSERT_TRUE(dlg.Create(nullptr));
    // Values are entered through OnValueChanged, the way an edit in the grid arrives, so the save
    // sees them as typed input.
    dlg.FindGridItem(IDC_INSTALLER_PKG_COMPANY_NAME)->OnValueChanged(r.company);
    dlg.FindGridItem(IDC_INSTALLER_PKG_COMPANY_ID)->OnValueChanged(r.id);
    dlg.FindGridItem(IDC_INSTALLER_PKG_COMPANY_URL)->OnValueChanged(u"http://acme.example");
    MessageBoxes boxes;
    boxes.answer = r.answer;
    // The company id's button does nothing; the name's saves.
    dlg.FindGridItem(IDC_INSTALLER_PKG_COMPANY_ID)->OnInplaceButtonDown(nullptr);
    EXPECT_TRUE(boxes.shown.empty());
    dlg.FindGridItem(IDC_INSTALLER_PKG_COMPANY_NAME)->OnInplaceButtonDown(nullptr);
    ASSERT_EQ(1u, boxes.shown.size());
    EXPECT_EQ(std::u16string(r.message), boxes.Last());
    const bool question = r.message == std::u16string(u"회사 정보를 저장할까요?");
    EXPECT_EQ(question ? u"QUESTION" : u"ERROR", boxes.LastCaption());
    // The low four bits of a message box type hold its button set. A question must be MB_YESNO; an
    // error has 0, which is MB_OK.
    EXPECT_EQ(question ? static_cast<UINT>(MB_YESNO) : 0u, boxes.shown[0].type & 0xF);
    EXPECT_EQ(r.saved ? u"Acme" : u"Old", std::u16string(settings.com_name));
    // sid and app_server start null and are filled only by a save, so the pointer is tested before
    // a string is built from it. The comparison with r.saved also fails if a refused save fills
    // them.
    EXPECT_EQ(r.saved, settings.sid && std::u16string(settings.sid) == u"acme");
    EXPECT_EQ(r.saved, settings.app_server && std::u16string(settings.app_server) == u"http://acme.example");
    // The window goes first, while the settings it points to still hold valid texts. After that
    // the test frees them; free accepts the null pointers of the rows that saved nothing.
    dlg.DestroyWindow();
    std::free(settings.com_name);
    std::free(settings.sid);
    std::free(settings.app_server);
  }
}

// SaveConfigDb answers 1 with a fixed text for the caller's buffer and also accepts a null buffer.
// The rest pins down how the flag setters combine bits and how the folder setter cuts long input.
TEST_F(InstallerPkgDlgTest, SaveConfigDbAndTheStoredSetters) {
  TCHAR error[SETUP_PKG_ERROR_TEXT_MAX] = {};
  EXPECT_EQ(1, dlg_.SaveConfigDb(error, 0));
  EXPECT_EQ(u"Cannot Save to DB", std::u16string(error));
  EXPECT_EQ(1, dlg_.SaveConfigDb(nullptr, 1));
  EXPECT_EQ(0, dlg_.LoadSetupPkgFileInfo());
  EXPECT_EQ(0, CInstallerPkgDlg::callback_work_ended(nullptr, 1, 2, 3, u"x", nullptr, nullptr, nullptr));
  EXPECT_EQ(0xFFFFFFFFu, dlg_.GetConfigItemsVisibleFlag());
  EXPECT_EQ(0x102780u, dlg_.GetConfigItemsExpandFlag());
  dlg_.SetConfigItemsVisibleFlag(0x0F);
  // Adds the first mask and removes the second: 0x0F without 0x03 is 0x0C, and with 0x30 that
  // makes 0x3C.
  dlg_.AddConfigItemVisibleFlag(0x30, 0x03);
  EXPECT_EQ(0x3Cu, dlg_.GetConfigItemsVisibleFlag());
  // The same rule on the expand flags: 0x102780 loses 0x100000 and gains 0x1, giving 0x2781.
  dlg_.AddConfigItemExpandFlag(0x1, 0x100000);
  EXPECT_EQ(0x2781u, dlg_.GetConfigItemsExpandFlag());
  // With TRUE the second argument is ignored and every bit is set; with FALSE the second argument
  // becomes the whole flag value.
  dlg_.ShowAllConfigItems(TRUE, 0);
  EXPECT_EQ(0xFFFFFFFFu, dlg_.GetConfigItemsVisibleFlag());
  dlg_.ShowAllConfigItems(FALSE, 0x5);
  EXPECT_EQ(0x5u, dlg_.GetConfigItemsVisibleFlag());
  // 300 characters are cut to 259, which is MAX_PATH (260) less the terminating zero. A null
  // folder, tried next, is stored as an empty text.
  dlg_.SetExeDir(std::u16string(300, u'a').c_str());
  EXPECT_EQ(259u, std::u16string(dlg_.GetExeDir()).size());
  dlg_.SetExeDir(nullptr);
  EXPECT_EQ(u"", std::u16string(dlg_.GetExeDir()));
}

// Each key is tried on two routes: handed straight to PreTranslateMessage, which must report it as
// consumed, and as a real Qt key click on the widget. The window has to stay visible after both.
TEST_F(InstallerPkgDlgTest, EnterAndEscapeNeverClose) {
  dlg_.ShowWindow(SW_SHOW);
  for (UINT key : {VK_RETURN, VK_ESCAPE}) {
    MSG msg{};
    msg.hwnd = dlg_.m_hWnd;
    msg.message = WM_KEYDOWN;
    msg.wParam = key;
    EXPECT_TRUE(dlg_.PreTranslateMessage(&msg));
    QTest::keyClick(platform::ui::WidgetOf(dlg_.m_hWnd), key == VK_RETURN ? Qt::Key_Return : Qt::Key_Escape);
    EXPECT_TRUE(dlg_.IsWindowVisible());
  }
}

TEST_F(InstallerPkgDlgTest, ShowDisablesTheCallerUntilCreateOrCancel) {
  // The code is both the button to press and the result expected from Show: 1 for create, 2 for
  // cancel.
  for (int code : {1, 2}) {
    CWnd caller;
    ASSERT_TRUE(caller.CreateEx(0, nullptr, u"caller", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr));
    CInstallerPkgDlg dlg(nullptr, nullptr, nullptr, 1, 0);
    ASSERT_TRUE(dlg.Create(nullptr));
    // Starts false so that the test fails if the timer's function never runs inside the modal
    // loop.
    bool disabled = false;
    // Must be queued before Show, which blocks until a button ends it. The zero timer then fires
    // inside Show's own event loop, the only time the caller can be seen disabled.
    QTimer::singleShot(0, [&] {
      disabled = !caller.IsWindowEnabled();
      if (code == 1)
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_INSTALLER_PKG_CREATE, BN_CLICKED), 0);
      else
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    });
    EXPECT_EQ(code, dlg.Show(&caller, TRUE));
    EXPECT_TRUE(disabled);
    EXPECT_TRUE(caller.IsWindowEnabled());
    // The caller is forgotten once the run ends, so the dialog keeps no pointer to a window that
    // may be destroyed before it.
    EXPECT_EQ(nullptr, dlg.GetCallerWnd());
    // Without the modal flag Show returns at once.
    EXPECT_EQ(0, dlg.Show(&caller, FALSE));
    EXPECT_TRUE(caller.IsWindowEnabled());
  }
}

TEST_F(InstallerPkgDlgTest, DoModalEndsWithCreateOrCancel) {
  // One dialog run twice, as the launcher's command may: each run builds its grid anew.
  CInstallerPkgDlg dlg(nullptr, nullptr, &settings_, 1, 0xFFFFFFFF);
  for (int id : {IDC_INSTALLER_PKG_CREATE, IDCANCEL}) {
    int categories = 0, tabs = 0;
    // The counts are taken inside the modal loop, while the window and its grid exist. Reading 4
    // categories and 1 tab in the second run as well shows that the first run's entries were not
    // added to.
    QTimer::singleShot(0, [&] {
      categories = dlg.GetPropertyGrid()->GetCategories()->GetCount();
      tabs = dlg.GetTabCtrl().GetItemCount();
      dlg.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    });
    // DoModal translates the create button's id to IDOK, while cancel comes back as IDCANCEL.
    EXPECT_EQ(id == IDCANCEL ? IDCANCEL : IDOK, dlg.DoModal());
    EXPECT_EQ(4, categories);
    EXPECT_EQ(1, tabs);
  }
}

// ---------------------------------------------------------------- the package

// A program folder with the signing tool (osslsigncode as signtool\signtool.exe)
// and the key, and zips of the kit's application in their own folder.
class InstallerPkgBuild : public ::testing::Test {
 protected:
  void SetUp() override {
    // Without the outside tools nothing here can be built, so the test is skipped with the kit's
    // reason instead of failing.
    if (!SetupKitTools().ready) GTEST_SKIP() << SetupKitTools().why;
    root_ = MakeTempDir("installer_pkg");
    // This path ends with a slash and the other folders do not; the tests append names such as
    // "signtool/test.pfx" to it directly.
    exeDir_ = root_ + "/exe/";
    fs::create_directories(exeDir_ + "signtool");
    fs::create_symlink(SetupKitTools().osslsigncode, exeDir_ + "signtool/signtool.exe");
    // A copy for each test, since some tests remove the key to see what happens without it.
    fs::copy_file(SetupKitTools().pfx, exeDir_ + "signtool/test.pfx");
    zipDir_ = root_ + "/zips";
    fs::create_directories(zipDir_);
    // The work folders under a temporary folder of the test's own.
    oldTmp_ = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
    fs::create_directories(root_ + "/tmp");
    setenv("TMPDIR", (root_ + "/tmp").c_str(), 1);
  }
  void TearDown() override {
    // An empty oldTmp_ stands for a variable that was not set, so it is removed rather than set to
    // an empty text.
    if (oldTmp_.empty())
      unsetenv("TMPDIR");
    else
      setenv("TMPDIR", oldTmp_.c_str(), 1);
  }
  std::string oldTmp_;
  // Zips the kit's application unless another folder is given. An empty result means that zipping
  // failed, so callers can assert on it.
  std::string Zip(const std::string& name, const std::string& stage = {}) {
    return SetupKitZip(stage.empty() ? SetupKitTools().stage : stage, zipDir_ + "/" + name);
  }
  std::string root_, exeDir_, zipDir_;
};

TEST_F(InstallerPkgBuild, SignedSetupProgramFromAZip) {
  const std::string zip = Zip("Viewer.zip");
  ASSERT_FALSE(zip.empty());
  // The description is not handed to CreateSetupPkg, which finds it by this file name beside the
  // zip. It has no version line, so the 2.5.1 expected below has to come from the settings.
  WriteFile(zipDir_ + "/1_setup_pkg_info.txt",
            std::string("COMPANY_NAME = Acme\r\nCOMPANY_URL = http://acme.example\r\nSETUP_EXE = Viewer.exe\r\n"
                        "SETUP_APP_TITLE = Acme Viewer\r\nINSTALL_DIR = C:\\Acme Viewer\r\n"
                        "SIGN_PFX = signtool/test.pfx\r\nSIGN_PWD = ") +
                kSetupKitPassword + "\r\n");
  app_run_setting_s settings{};
  // This number ends up in the work folder's name, tarvelpkg_3. The tests that pass no settings
  // find theirs as tarvelpkg_1.
  settings.stock_agency = 3;
  settings.app_version = HeapText(u"2.5.1");
  settings.sid = HeapText(u"acme-id");
  // 14 bytes are six UTF-16 letters and the terminating zero.
  std::memcpy(settings.distributor, u"Tarvel", 14);
  CInstallerPkgDlg dlg(nullptr, nullptr, &settings, 1, 0xFFFFFFFF);
  dlg.SetExeDir(W(exeDir_).c_str());
  MessageBoxes boxes;
  Opened opened;
  TCHAR error[SETUP_PKG_ERROR_TEXT_MAX] = {};
  // TRUE asks for auto-start, which leaves the script's WriteRegStr line active; the next test
  // passes FALSE and finds that line commented out with a semicolon.
  ASSERT_EQ(1, dlg.CreateSetupPkg(W(zip).c_str(), error, TRUE)) << U(boxes.Last()) << U(error);
  // One question before the build and one after it, the second offering to open the folder.
  ASSERT_EQ(2u, boxes.shown.size());

  // The confirmation names the program inside the package.
  const std::u16string& confirm = boxes.shown[0].text;
  EXPECT_EQ(u"QUESTION", boxes.shown[0].caption);
  for (const char16_t* line :
       {u" > 회사명(Company) : Acme\n", u" > Url : http://acme.example\n", u" > Title : Acme Viewer\n",
        u" > Install Dir : C:\\Acme Viewer\n", u" > Distributor : Tarvel\n", u" > Version : 2.5.1\n",
        u" > EXE 인증 : ◎파일 존재◎\n > 셋팅 DB : Clear Only*\n\n---", u" > 실행 파일(Exe file) : Viewer.exe\n",
        u"\n\nViewer.zip파일을 사용하여, 설치 패키지 파일을 만들까요?"})
    EXPECT_TRUE(Contains(confirm, line)) << U(line) << "\n" << U(confirm);

  // The signed setup program beside the zip.
  std::string setup;
  // The file name goes on after the version with a part the test does not predict, so the program
  // is looked up by its extension.
  for (const auto& e : fs::directory_iterator(zipDir_))
    if (e.path().extension() == ".exe") setup = e.path().string();
  ASSERT_FALSE(setup.empty());
  EXPECT_TRUE(Contains(fs::path(setup).filename().string(), "ViewerSetup_-1_2.5.1_")) << setup;
  EXPECT_TRUE(Contains(SetupKitVerify(setup), "Signature verification: ok"));
  const std::string work = TempFolder() + "/tarvelpkg_3";
  // The packed program carries a signature of its own, besides the one on the setup program. The
  // work folder is still there after a successful build, which is what allows this check.
  EXPECT_TRUE(Contains(SetupKitVerify(work + "/files/Viewer.exe"), "Signature verification: ok"));
  // The script writes to the short name ViewerSetup.exe, while the file beside the zip has the
  // longer one with the version, so the two names are checked separately.
  const std::string nsi = ReadFile(work + "/_make_setup_pkg.nsi");
  for (const char* line : {"!define PRODUCT_NAME \"Acme Viewer\"\r\n", "!define PRODUCT_PUBLISHER \"Acme\"\r\n",
                           "!define PRODUCT_VERSION \"2.5.1\"\r\n", "OutFile \"ViewerSetup.exe\"\r\n",
                           "!define MUI_FINISHPAGE_RUN \"$INSTDIR\\Viewer.exe\"", "StrCpy $0 \"Viewer.exe\"\r\n",
                           // the program inside the package also starts at log-on (the auto-start flag)
                           "\r\n  WriteRegStr HKLM \"${WIN_AUTORUN_DIR_REGKEY}\" \"${PRODUCT_DIRNAME}\" "
                           "\"$INSTDIR\\Viewer.exe /autorun\"\r\n",
                           "\"DisplayIcon\" \"$INSTDIR\\Viewer.exe\"\r\n"})
    EXPECT_TRUE(Contains(nsi, line)) << line;
  // The signing password must not be left behind in the work folder. Every regular file is
  // searched except .exe and .dll files.
  for (const auto& e : fs::recursive_directory_iterator(work))
    if (e.is_regular_file() && e.path().extension() != ".exe" && e.path().extension() != ".dll") {
      EXPECT_FALSE(Contains(ReadFile(e.path().string()), kSetupKitPassword)) << e.path();
    }

  // Success, and the folder opened on Yes.
  EXPECT_TRUE(Contains(boxes.shown[1].text, u"◎Success.\n------\n파일 = ViewerSetup_-1_2.5.1_")) << U(boxes.Last());
  // The box shows the folder without the first two characters that Win puts in front, hence the
  // substr(2).
  EXPECT_TRUE(Contains(boxes.shown[1].text, u".exe\n폴더 = " + Win(zipDir_).substr(2) + u"\\\n")) << U(boxes.Last());
  EXPECT_TRUE(Contains(boxes.shown[1].text, u"패키징 파일수(Packaged Files) : 6.\n\n탐색기에서 확인할까요?"));
  ASSERT_EQ(1u, opened.seen.size());
  EXPECT_EQ(u"open", opened.seen[0].operation);
  EXPECT_EQ(zipDir_ + "/", Native(opened.seen[0].file));
  std::free(settings.app_version);
  std::free(settings.sid);
}

TEST_F(InstallerPkgBuild, MakensisOfTheProgramFolderAndNoKey) {
  // makensis in the program folder's nsis folder, nothing on PATH, no key:
  // an unsigned setup program.
  fs::create_directories(exeDir_ + "nsis");
  fs::create_symlink(SetupKitTools().makensis, exeDir_ + "nsis/makensis.exe");
  fs::remove(exeDir_ + "signtool/test.pfx");
  const std::string zip = Zip("Viewer.zip");
  // $TIME$ is replaced when the file is named, so only the "Custom_" before it can be checked. The
  // title and install folder are left out on purpose: the dialog then falls back to VIEWER and
  // C:\Viewer.
  WriteFile(zipDir_ + "/1_setup_pkg_info.txt",
            "SETUP_EXE = Viewer.exe\r\nSIGN_PFX = signtool/test.pfx\r\nSETUP_PKG_FILE_NAME = Custom_$TIME$.exe\r\n");
  CInstallerPkgDlg dlg(nullptr, nullptr, nullptr, 1, 0);
  dlg.SetExeDir(W(exeDir_).c_str());
  MessageBoxes boxes;
  boxes.answer = IDYES;
  Opened opened;
  int result = 0;
  {
    // Limited to this block so that PATH is back before the checks below start other tools.
    ScopedPath path("/nonexistent");
    result = dlg.CreateSetupPkg(W(zip).c_str(), nullptr, FALSE);
  }
  ASSERT_EQ(1, result) << U(boxes.Last());
  EXPECT_TRUE(Contains(boxes.shown[0].text, u" > EXE 인증 : ■파일 없음■\n"));
  EXPECT_TRUE(Contains(boxes.shown[0].text, u" > Title : VIEWER\n"));
  EXPECT_TRUE(Contains(boxes.shown[0].text, u" > Install Dir : C:\\Viewer\n"));
  std::string setup;
  for (const auto& e : fs::directory_iterator(zipDir_))
    if (e.path().extension() == ".exe") setup = e.path().string();
  ASSERT_FALSE(setup.empty());
  EXPECT_EQ(0u, fs::path(setup).filename().string().find("Custom_"));
  EXPECT_EQ("", SetupKitVerify(setup));
  TCHAR temp[MAX_PATH] = {};
  GetTempPath(MAX_PATH, temp);
  const std::string nsi = ReadFile(Native(temp) + "tarvelpkg_1/_make_setup_pkg.nsi");
  EXPECT_TRUE(Contains(nsi, "\r\n  ;WriteRegStr HKLM \"${WIN_AUTORUN_DIR_REGKEY}\""));
  EXPECT_TRUE(Contains(nsi, "OutFile \"Custom_"));
}

TEST_F(InstallerPkgBuild, KeyUnpackedFromTheSetupUtilFolder) {
  // No key in the signtool folder: setup_util\sign_key.zip of the program
  // folder is unpacked there, and the setup program is signed with it.
  fs::remove(exeDir_ + "signtool/test.pfx");
  fs::create_directories(root_ + "/key");
  fs::copy_file(SetupKitTools().pfx, root_ + "/key/test.pfx");
  fs::create_directories(exeDir_ + "setup_util");
  // The key exists only inside this zip and in the separate key folder, so finding test.pfx under
  // signtool afterwards proves that the dialog unpacked it.
  ASSERT_FALSE(SetupKitZip(root_ + "/key", exeDir_ + "setup_util/sign_key.zip").empty());
  const std::string zip = Zip("Viewer.zip");
  WriteFile(zipDir_ + "/1_setup_pkg_info.txt", std::string("SETUP_EXE = Viewer.exe\r\nSIGN_PFX = signtool/test.pfx\r\n"
                                                           "SIGN_PWD = ") + kSetupKitPassword + "\r\n");
  CInstallerPkgDlg dlg(nullptr, nullptr, nullptr, 1, 0);
  dlg.SetExeDir(W(exeDir_).c_str());
  MessageBoxes boxes;
  boxes.answer = IDYES;
  Opened opened;
  ASSERT_EQ(1, dlg.CreateSetupPkg(W(zip).c_str(), nullptr, FALSE)) << U(boxes.Last());
  EXPECT_TRUE(fs::exists(exeDir_ + "signtool/test.pfx"));
  // The question already reports the key as present, so the unpacking has to happen before the box
  // is shown, not during signing.
  EXPECT_TRUE(Contains(boxes.shown[0].text, u" > EXE 인증 : ◎파일 존재◎\n"));
  std::string setup;
  for (const auto& e : fs::directory_iterator(zipDir_))
    if (e.path().extension() == ".exe") setup = e.path().string();
  EXPECT_TRUE(Contains(SetupKitVerify(setup), "Signature verification: ok"));
}

TEST_F(InstallerPkgBuild, NoProgramFolderToolsFromPath) {
  // As the launcher opens it: no program folder. makensis and osslsigncode
  // come from PATH, the key is named by its full path.
  const std::string zip = Zip("Viewer.zip");
  WriteFile(zipDir_ + "/1_setup_pkg_info.txt", "SETUP_EXE = Viewer.exe\r\nSIGN_PFX = " + SetupKitTools().pfx +
                                                   "\r\nSIGN_PWD = " + kSetupKitPassword + "\r\n");
  // SetExeDir is left out here, so there is no folder to resolve a relative key path against; the
  // description therefore gives the full path.
  CInstallerPkgDlg dlg(nullptr, nullptr, nullptr, 1, 0);
  MessageBoxes boxes;
  Opened opened;
  ASSERT_EQ(1, dlg.CreateSetupPkg(W(zip).c_str(), nullptr, FALSE)) << U(boxes.Last());
  EXPECT_TRUE(Contains(boxes.shown[0].text, u" > EXE 인증 : ◎파일 존재◎\n"));
  std::string setup;
  for (const auto& e : fs::directory_iterator(zipDir_))
    if (e.path().extension() == ".exe") setup = e.path().string();
  EXPECT_TRUE(Contains(SetupKitVerify(setup), "Signature verification: ok"));
  EXPECT_FALSE(fs::exists("signtool"));  // nothing made relative to the working folder
}

// With no description beside the zip, the dialog writes a template with CRLF line ends and then
// still asks. Answering No ends the run with 0, but the template stays for the user to edit.
TEST_F(InstallerPkgBuild, TemplateWrittenBesideAZipWithoutOne) {
  const std::string zip = Zip("Shop.zip");
  MessageBoxes boxes;
  boxes.answer = IDNO;
  CInstallerPkgDlg dlg(nullptr, nullptr, nullptr, 1, 0);
  dlg.SetExeDir(W(exeDir_).c_str());
  EXPECT_EQ(0, dlg.CreateSetupPkg(W(zip).c_str(), nullptr, FALSE));
  ASSERT_EQ(1u, boxes.shown.size());  // No: no further message
  const std::string text = ReadFile(zipDir_ + "/1_setup_pkg_info.txt");
  const std::vector<std::string> lines = Lines(text);
  ASSERT_EQ(27u, lines.size()) << text;
  EXPECT_TRUE(Contains(text, "\r\nCOMPANY_NAME = "));
  // The values come from the zip's name, not from its content: the packed program is Viewer.exe,
  // yet Shop.zip gives Shop.exe. Adding the line end to each text makes sure nothing follows the
  // value.
  for (const std::string line : {"COMPANY_ID = Shop", "INSTALL_DIR = C:\\Shop", "SETUP_EXE = Shop.exe",
                                 "SETUP_APP_TITLE = Shop", "SIGN_PFX = signtool/pellard.pfx",
                                 "PRE_INSTALL_PKGS = util\\vc_redist.x86.exe /q", "APP_AUTO_START = 0"})
    EXPECT_TRUE(Contains(text, line + "\r\n")) << line;
  // The template is stored in the ANSI code page, so the expected Korean line is converted before
  // the bytes are compared.
  EXPECT_EQ(platform::WideToAnsi(u"#아래 내용을 적절히 변경해 주세요."), lines[0]);
  const std::u16string& confirm = boxes.shown[0].text;
  for (const char16_t* line :
       {u" > Title : Shop\n", u" > Install Dir : C:\\Shop\n", u" > 실행 파일(Exe file) : Shop.exe\n",
        u"\n** 설치 정보 파일이 생성되었습니다. **\n** 파일(1_setup_pkg_info.txt) 수정 후, 재시도 부탁 **\n",
        u" > EXE 인증 : ■파일 없음■\n"})
    EXPECT_TRUE(Contains(confirm, line)) << U(line) << "\n" << U(confirm);
  // The derived values also reach the dialog's package description, not just the file on disk.
  EXPECT_EQ(u"Shop", GetText(dlg, offsetof(setup_pkg_info_s, company_id)));
  // A second run finds the file: no note.
  boxes.shown.clear();
  EXPECT_EQ(0, dlg.CreateSetupPkg(W(zip).c_str(), nullptr, FALSE));
  EXPECT_FALSE(Contains(boxes.Last(), u"** 설치 정보 파일이 생성되었습니다. **"));
}

// Failure paths, one row each: the one message box and result 0.
struct failure_case_s {
  const char* name;
  // Prepares the case; returns the zip path to hand in.
  std::string (*prepare)(InstallerPkgBuild* t, const std::string& root, const std::string& zips);
  const char16_t* message;  // the start of the error box
  bool noTools;             // nothing on PATH, no program folder
  // Tells how far the run got: the first two rows stop before the work folder is made, the others
  // after it.
  bool workFolderMade;
};

// Each row breaks one thing and leaves the steps before it intact, so the message shows which
// check caught it. The lambdas capture nothing, which lets them convert to the plain function
// pointer in the struct.
const failure_case_s kFailures[] = {
    {"no makensis anywhere",
     [](InstallerPkgBuild*, const std::string&, const std::string& zips) {
       // The zip itself is good, so the missing tool is the only reason left to fail.
       return SetupKitZip(SetupKitTools().stage, zips + "/app.zip");
     },
     u"설치파일을 생성하는 프로그램을 설치하지 않았습니다.", true, false},
    {"no zip file",
     [](InstallerPkgBuild*, const std::string&, const std::string& zips) { return zips + "/missing.zip"; },
     u"설치 파일로 변경할 zip 파일을 선택하지 않았습니다.", false, false},
    {"not a zip extension",
     [](InstallerPkgBuild*, const std::string&, const std::string& zips) {
       return WriteFile(zips + "/app.rar", "x");
     },
     u"Please select only zip file", false, true},
    {"the builder's failure: uninstall icon missing",
     [](InstallerPkgBuild*, const std::string& root, const std::string& zips) {
       fs::copy(SetupKitTools().stage, root + "/stage2", fs::copy_options::recursive);
       // The message counts 5 files where the complete application of the signed test counts 6, as
       // one was taken out. The program is named in the description because the zip's name,
       // noicon, would not lead to it.
       fs::remove(root + "/stage2/res/uninstall.ico");
       WriteFile(zips + "/1_setup_pkg_info.txt", "SETUP_EXE = Viewer.exe\r\n");
       return SetupKitZip(root + "/stage2", zips + "/noicon.zip");
     },
     u"■Failed.\n결과코드 = 404\n파일 개수= 5.\n--------\n압축 파일=", false, true},
    {"the builder's failure: not an archive",
     [](InstallerPkgBuild*, const std::string&, const std::string& zips) {
       // The .Z ending passes the extension check that stops app.rar, so the bad content is
       // noticed only when the builder opens it.
       return WriteFile(zips + "/bad.Z", "not a zip");
     },
     u"■Failed.\n결과코드 = 413\n", false, true},
};

// Takes the parameter from WithParamInterface because InstallerPkgBuild already derives from Test;
// TestWithParam would bring in a second Test base.
class InstallerPkgFailure : public InstallerPkgBuild, public ::testing::WithParamInterface<failure_case_s> {};

TEST_P(InstallerPkgFailure, Row) {
  const failure_case_s& c = GetParam();
  const std::string zip = c.prepare(this, root_, zipDir_);
  CInstallerPkgDlg dlg(nullptr, nullptr, nullptr, 1, 0);
  if (!c.noTools) dlg.SetExeDir(W(exeDir_).c_str());
  MessageBoxes boxes;
  TCHAR error[SETUP_PKG_ERROR_TEXT_MAX] = {};
  // Starts at -1 so that the expected 0 can only come from the call.
  int result = -1;
  {
    ScopedPath path(c.noTools ? "/nonexistent" : std::getenv("PATH"));
    result = dlg.CreateSetupPkg(W(zip).c_str(), error, FALSE);
  }
  EXPECT_EQ(0, result);
  ASSERT_FALSE(boxes.shown.empty());
  EXPECT_EQ(u"ERROR", boxes.LastCaption());
  // A position of 0 means the box starts with the row's message; what follows it may vary.
  EXPECT_EQ(0u, boxes.Last().find(c.message)) << U(boxes.Last());
  // Each test has its own temporary folder, so a work folder left by another row cannot be
  // mistaken for this one.
  EXPECT_EQ(c.workFolderMade, fs::is_directory(TempFolder() + "/tarvelpkg_1"));
  if (Contains(std::u16string(c.message), u"■Failed.")) {
    TCHAR temp[MAX_PATH] = {};
    GetTempPath(MAX_PATH, temp);
    // The box shows the path as GetTempPath gives it, trailing separator included, so it is
    // compared without going through Native.
    EXPECT_TRUE(Contains(boxes.Last(), u"\n임시경로=" + std::u16string(temp) + u"tarvelpkg_1\\\n")) << U(boxes.Last());
    EXPECT_TRUE(Contains(boxes.Last(), u"--------\nError = " + std::u16string(error)));
    // Needed beside the check above, which would also pass with an empty error text.
    EXPECT_NE(0, error[0]);
  }
  // A failed run must leave no setup program beside the zip, not even a partial one.
  for (const auto& e : fs::directory_iterator(zipDir_)) EXPECT_NE(".exe", e.path().extension());
}

INSTANTIATE_TEST_SUITE_P(Rows, InstallerPkgFailure, ::testing::ValuesIn(kFailures),
                         [](const ::testing::TestParamInfo<failure_case_s>& p) {
                           // gtest accepts only letters, digits and underscores in these names, so
                           // "no zip file" becomes no_zip_file. Row names must still differ after
                           // this change, or registration fails.
                           std::string n;
                           for (const char* s = p.param.name; *s; ++s)
                             n += (std::isalnum(static_cast<unsigned char>(*s)) ? *s : '_');
                           return n;
                         });

// The null path is turned away before any message box or window is needed: this dialog is
// default-built and its window is not created.
TEST(InstallerPkgNull, NullZipPathGivesZeroSilently) {
  MessageBoxes boxes;
  CInstallerPkgDlg dlg;
  EXPECT_EQ(0, dlg.CreateSetupPkg(nullptr, nullptr, TRUE));
  EXPECT_TRUE(boxes.shown.empty());
}

}  // namespace
