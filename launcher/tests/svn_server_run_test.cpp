// The Subversion page's runner, backup, restore and checkout: the command
// texts and their argument vectors, and (below) the page against a real
// svnserve, svnadmin and svn on 127.0.0.1.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app_run_setting.h"
#include "platform/sys/profile.h"
#include "platform/ui/app.h"
#include "platform/ui/msgbox.h"
#include "process_helpers.h"
#include "svn_server_dlg.h"
#include "svn_server_run.h"
#include "svn_tables.h"
#include "test_env.h"
#include "test_helpers.h"

namespace {

using korvath::testing::U;
using svn_test::Accepts;

// Values shared by the command text cases. tools ends in a backslash because {*} is set directly
// before the program name, while path has no separator at its end, which is why {PATH}{R} gives
// C:/Repo_Dbteam/proj in the first case below. The password holds a quote and a space, so a
// command that quotes or splits it wrongly shows up in the comparison.
svn_cmd_values_s Values() {
  svn_cmd_values_s v;
  v.tools = u"C:\\Tools\\svn\\";
  v.path = u"C:\\Repo_Db";
  v.repository = u"team/proj";
  v.port = 3690;
  v.userId = "admin";
  v.password = "p\"w d";
  return v;
}

// The expected texts also fix which slashes change: {PATH} comes out with forward slashes, {*} and
// {OUTFOLDER} keep their backslashes, and a folder takes the form of the separator before it, so
// a\b/c is a/b/c after "/" and a\b\c after "\". A bare {F} is copied unchanged.
TEST(SvnRunCommands, TemplatesExpandAsThePageShowsThem) {
  struct Case {
    const char16_t* tmpl;
    const char16_t* folder;
    const char16_t* out;
    const char16_t* expect;
  } cases[] = {
      {u"\"{*}svnadmin.exe\" create \"{PATH}{R}\"", u"", u"",
       u"\"C:\\Tools\\svn\\svnadmin.exe\" create \"C:/Repo_Dbteam/proj\""},
      // "/{F}" and "\{F}" vanish with an empty folder.
      {u"x svn://localhost:{PORT}/{R}/{F} \"{OUTFOLDER}\\{R}\\{F}\"", u"", u"D:\\out",
       u"x svn://localhost:3690/team/proj \"D:\\out\\team/proj\""},
      // With a folder each separator keeps its own form.
      {u"x svn://localhost:{PORT}/{R}/{F} \"{OUTFOLDER}\\{R}\\{F}\" {F}", u"a\\b/c", u"D:\\out",
       u"x svn://localhost:3690/team/proj/a/b/c \"D:\\out\\team/proj\\a\\b\\c\" a\\b/c"},
      {u"-m \"{MSG}\" --username \"{UID}\" --password \"{PWD}\"\r\n", u"", u"",
       u"-m \"hello\" --username \"admin\" --password \"p\"w d\""},
      {u"", u"x", u"y", u""},
  };
  for (const Case& c : cases) {
    // Fresh values for each case, so that a folder set by one case cannot reach the next.
    svn_cmd_values_s v = Values();
    v.folder = c.folder;
    v.outFolder = c.out;
    v.message = u"hello";
    EXPECT_EQ(U(SvnExpandCommand(c.tmpl, v)), U(c.expect)) << U(c.tmpl);
  }
  // A value holding a placeholder's name is not expanded again.
  svn_cmd_values_s v = Values();
  // A second pass over the result would turn this repository name into the password; the expansion
  // has to treat inserted values as finished text.
  v.repository = u"{PWD}";
  EXPECT_EQ(U(SvnExpandCommand(u"{R}", v)), "{PWD}");
}

// The checkout template is split into arguments before anything could be quoted wrongly: the
// target with a space stays one element, and the password leaves the vector for the program's
// standard input.
TEST(SvnRunCommands, ArgumentsKeepValuesWholeAndThePasswordOffTheLine) {
  svn_cmd_values_s v = Values();
  // With no tools folder the program is the bare name svn.exe.
  v.tools = u"";
  v.repository = u"proj";
  v.folder = kSvnDefaultTrunk;
  v.outFolder = korvath::testing::Win("/tmp/work dir");
  svn_command_s c;
  ASSERT_TRUE(SvnCommandFromTemplate(kSvnCmdCheckout, v, &c));
  const std::vector<std::string> expect = {"svn.exe", "checkout", "svn://localhost:3690/proj/trunk", "/tmp/work dir",
                                           "--no-auth-cache", "--username", "admin", "--password-from-stdin"};
  EXPECT_EQ(c.args, expect);
  // The line break belongs to the input: --password-from-stdin takes one line, and the quote in
  // the password passes through unescaped.
  EXPECT_EQ(c.input, "p\"w d\n");
  // The display text is what a person gets to read, so it carries asterisks in the place of the
  // password although the arguments have no --password at all.
  EXPECT_EQ(U(c.display).find("p\"w"), std::string::npos);
  EXPECT_NE(U(c.display).find("--password \"********\""), std::string::npos);

  // The three lines of the initial folders are three commands.
  int lines = 0;
  std::u16string all = kSvnCmdInitialFolders;
  // Each step takes the text up to the next \r\n and goes on two characters after it. This relies
  // on the last line ending in \r\n as well, since from is computed from the position found.
  for (size_t from = 0; from < all.size();) {
    size_t end = all.find(u"\r\n", from);
    ASSERT_TRUE(SvnCommandFromTemplate(all.substr(from, end - from), v, &c));
    EXPECT_EQ(c.args[1], "mkdir");
    EXPECT_EQ(c.args.back(), "--password-from-stdin");
    ++lines;
    from = end + 2;
  }
  EXPECT_EQ(lines, 3);
  // A line with nothing but its line break gives no command, and the caller learns it from the
  // false result.
  EXPECT_FALSE(SvnCommandFromTemplate(u"\r\n", v, &c));
}

TEST(SvnRunCommands, ServerAndToolCommands) {
  // The slash at the end of the root is dropped before it reaches -r, and the empty last argument
  // adds no option to the vector.
  svn_command_s s = SvnServeCommand(u"C:\\Tools\\", korvath::testing::Win("/srv/repos/"), 3690, "");
  const std::vector<std::string> serve = {"C:\\Tools\\svnserve.exe", "-d", "--foreground", "-r", "/srv/repos",
                                          "--listen-port", "3690"};
  EXPECT_EQ(s.args, serve);
  // The folder name serves twice, as the last part of the URL and as the commit message after -m.
  svn_command_s mk = SvnMakeFolderCommand(u"", 4000, u"team/proj", u"tags", "admin", "secret");
  const std::vector<std::string> mkdir = {"svn.exe", "mkdir", "svn://localhost:4000/team/proj/tags",
                                          "--non-interactive", "-m", "tags", "--no-auth-cache", "--username",
                                          "admin", "--password-from-stdin"};
  EXPECT_EQ(mk.args, mkdir);
  EXPECT_EQ(mk.input, "secret\n");
  EXPECT_EQ(U(mk.display).find("secret"), std::string::npos);
  // The display reads like a shell line with the dump redirected into it, but the argument vector
  // ends with the repository: no shell runs here, so a "<" among the arguments would be passed on
  // as plain text.
  svn_command_s load = SvnLoadDumpCommand(u"", korvath::testing::Win("/srv/repos/proj"), true, u"C:\\d\\x.dump");
  EXPECT_EQ(U(load.display), "svnadmin load  --force-uuid " + U(korvath::testing::Win("/srv/repos/proj")) +
                                 " < \"C:/d/x.dump\"");
  EXPECT_EQ(load.args.back(), "/srv/repos/proj");
}

TEST(SvnRunCommands, PortNamesInfoAndArchives) {
  // Ports up to 1000 and texts without a number fall back to 3690, and those above 60000 become
  // 60000. The case 70000 shows that the limit applies before the value is narrowed to a WORD: cut
  // to 16 bits it would be 4464, which looks like a valid port.
  struct PortCase {
    const char16_t* text;
    WORD port;
  } ports[] = {{u"80", 3690}, {u"1000", 3690}, {u"1001", 1001}, {u"3691", 3691}, {u"60000", 60000},
               {u"60001", 60000}, {u"70000", 60000}, {u"", 3690}, {u"abc", 3690}};
  for (const PortCase& p : ports) EXPECT_EQ(SvnServePort(p.text), p.port) << U(p.text);

  // The repository is the part before the last underscore, so my_proj_x.dump gives my_proj and not
  // my. An empty result means that no usable folder name came out: nothing before the underscore,
  // "..", a quote or a control character.
  struct NameCase {
    const char16_t* file;
    const char16_t* repo;
  } names[] = {{u"proj_20250101-101010.dump", u"proj"}, {u"my_proj_x.dump", u"my_proj"}, {u"plain", u"plain"},
               {u"_x.dump", u""}, {u".._1.dump", u""}, {u"a\"b_1.dump", u""}, {u"a\tb_1.dump", u""}};
  for (const NameCase& n : names) EXPECT_EQ(U(SvnDumpRepositoryName(n.file)), U(n.repo)) << U(n.file);

  // Two lines hold a revision. The expected 42 is that of "Revision:", and the 41 of "Last Changed
  // Rev:" must not replace it, although it comes later in the text.
  const std::string info =
      "Path: proj\nURL: svn://localhost/proj\nRevision: 42\nNode Kind: directory\n"
      "Last Changed Rev: 41\nLast Changed Date: 2026-12-20 18:30:05 +0000 (Sun, 20 Dec 2026)\n";
  int rev = 0;
  SYSTEMTIME st{};
  EXPECT_EQ(SvnReadInfo(info.data(), static_cast<int>(info.size()), &rev, &st), 3);
  EXPECT_EQ(rev, 42);
  EXPECT_EQ(st.wYear, 2026);
  EXPECT_EQ(st.wMonth, 12);
  EXPECT_EQ(st.wHour, 18);
  EXPECT_EQ(st.wSecond, 5);
  // 31 is the length of this error text; a message without any of the known lines reads as 0.
  EXPECT_EQ(SvnReadInfo("svn: E170013: Unable to connect", 31, &rev, &st), 0);

  SYSTEMTIME t{};
  // One-digit fields show the padding with zeros, without which stamps would differ in length and
  // not sort by time.
  t.wYear = 2026, t.wMonth = 3, t.wDay = 4, t.wHour = 5, t.wMinute = 6, t.wSecond = 7;
  EXPECT_EQ(U(SvnBackupStamp(t)), "20260304-050607");
  // The slash of team/proj becomes an underscore, so the archive is a file directly in the root
  // and needs no folder named team.
  EXPECT_EQ(U(SvnBackupArchivePath(u"C:\\Repo_Db", u"team/proj", SvnBackupStamp(t))),
            "C:\\Repo_Db\\team_proj_20260304-050607.zip");
}

}  // namespace

// ---- the page against real svnserve, svnadmin and svn


namespace {

namespace fs = std::filesystem;
using korvath::testing::W;
using korvath::testing::Win;

// Polls every 20 ms, 500 times with the default limit. Only the sleeps are counted, so a slow
// condition makes the wait longer than ms, and the check after the loop catches a condition met
// during the last sleep.
bool WaitFor(const std::function<bool()>& condition, int ms = 10000) {
  for (int waited = 0; waited < ms; waited += 20) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return condition();
}

// Output and exit code of a program (standard error into the output).
std::string RunTool(const std::vector<std::string>& args, DWORD* code = nullptr, const std::string* input = nullptr) {
  int length = 0, ok = 0;
  // Preset to a value other than 0, so that a run which stores no exit code cannot pass for a
  // success.
  DWORD exitCode = 0xFFFFFFFFu;
  char* out = GfxRunConsoleArgs(args, input, &length, &ok, 60000, nullptr, nullptr, nullptr, nullptr, &exitCode);
  // The length bounds the text instead of a terminator, which lets a dump with zero bytes come
  // through whole.
  std::string text = out ? std::string(out, static_cast<size_t>(length)) : std::string();
  // The buffer belongs to the caller; freeing null is allowed, so a run without output needs no
  // case of its own.
  std::free(out);
  if (code) *code = exitCode;
  return text;
}

// svnlook ends its answer with a line break, which is cut off so that tests can compare with "3".
// If svnlook fails, its message is returned instead and appears in the failed comparison.
std::string Youngest(const std::string& repo) {
  std::string out = RunTool({"svnlook", "youngest", repo});
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

// A recorder of message boxes whose answers are given per box type
// (Yes/No/Cancel questions included), and the files the dialogs choose.
struct Dialogs {
  std::vector<platform::ui::MessageBoxRequest> shown;
  int answer = IDYES;
  std::vector<std::u16string> files;
  Dialogs() {
    // The hooks are set for the whole process and hold this object's address. It therefore has to
    // stay where it is and live until the destructor clears them, and two of these at once would
    // take each other's hooks away.
    platform::ui::SetMessageBoxTestHook([this](const platform::ui::MessageBoxRequest& r) {
      shown.push_back(r);
      // The low four bits of a message box type are its button set; the icon and default button
      // flags lie above them and would spoil the comparison.
      const UINT kind = r.type & 0xF;
      return kind == MB_YESNO || kind == MB_YESNOCANCEL ? answer : IDOK;
    });
    platform::ui::SetFileDialogTestHook([this](const platform::ui::FileDialogRequest&,
                                               std::vector<std::u16string>& chosen) {
      chosen = files;
      // With no files set the dialog acts as cancelled.
      return !files.empty();
    });
  }
  // Without this a box shown after the test would call into a destroyed recorder.
  ~Dialogs() {
    platform::ui::SetMessageBoxTestHook(nullptr);
    platform::ui::SetFileDialogTestHook(nullptr);
  }
  std::string Last() const { return shown.empty() ? "<none>" : U(shown.back().text); }
};

// Gives each test its own folder, database, port and page, with kim as the only user and an
// administrator. The page receives the addresses of run_ and company_ and the open database, so it
// has to be gone before any of them; page_ is also declared last, which makes it the first member
// to be destroyed.
class SvnServerRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    base_ = korvath::testing::MakeTempDir("svnserver");
    root_ = base_ + "/repos";
    fs::create_directories(root_ + "/_conf");
    ASSERT_EQ(sqlite3_open((base_ + "/svn.db").c_str(), &db_), SQLITE_OK);
    ASSERT_TRUE(svn_test::CreateSvnTables(db_));
    ASSERT_TRUE(svn_test::AddUser(db_, 1, {1, "kim", "Kim", "kim-Pw1", 1, 1, 0, 10}));
    const std::u16string svn = W("/usr/bin/svn");
    // Copies the terminator too: 12 characters and the zero make 13 units, or 26 bytes.
    std::memcpy(run_.svn_exe_path, svn.c_str(), (svn.size() + 1) * sizeof(char16_t));
    page_ = std::make_unique<CSVNServerDlg>();
    page_->SetRunSettings(&run_);
    page_->SetCompanyIndexPtr(&company_);
    page_->SetDatabase(db_);
    page_->SetRootFolder(Win(root_));
    page_->InitFolders();
    page_->SetListenHost("127.0.0.1");
    // Set after InitFolders and before any start, so svnserve and the svn commands of the test
    // agree on a port of their own.
    page_->m_nPort = static_cast<WORD>(svn_test::FreeLoopbackPort());
    page_->LoadUserGroups(TRUE);
  }
  void TearDown() override {
    // This has to come first: the page still holds db_, and a running svnserve or backup still
    // uses files under base_.
    page_.reset();  // ends svnserve and the backup thread
    sqlite3_close(db_);
    // The overload with an error code does not throw, so a file that cannot be removed does not
    // fail the test.
    std::error_code ec;
    fs::remove_all(base_, ec);
  }
  // A repository that admits the admin account (rw) through the common access files.
  void MakeRepository(const std::string& path) {
    // Preset to a failure, so the check below only passes if RunTool stored a real 0. An ASSERT in
    // this helper returns from the helper alone; the calling test goes on.
    DWORD code = 1;
    RunTool({"svnadmin", "create", root_ + "/" + path}, &code);
    ASSERT_EQ(code, 0u);
    // The number of path parts: proj has depth 1, team/proj has one slash and depth 2.
    const int depth = static_cast<int>(std::count(path.begin(), path.end(), '/')) + 1;
    ASSERT_EQ(CSVNServerDlg::WriteSvnserveConf(Win(root_ + "/" + path + "/conf/svnserve.conf"), depth, 0, 0), 1);
    ASSERT_EQ(page_->StoreAccessRule(1, 1, 0, 0, path, 0, "/", 1, 0, 3), 1);
    ASSERT_GT(page_->WriteAccessFiles(1, 1, nullptr, TRUE), 0);
  }
  std::string Url(const std::string& path) const {
    return "svn://127.0.0.1:" + std::to_string(page_->m_nPort) + "/" + path;
  }
  // Runs svn with the account of SetUp. The password goes in by standard input, --non-interactive
  // turns a refused login into an exit code instead of a prompt that would hang the test, and
  // --no-auth-cache keeps one call's login from helping the next.
  std::string SvnAsKim(std::vector<std::string> args, DWORD* code) {
    args.insert(args.begin(), "svn");
    for (const char* a : {"--non-interactive", "--no-auth-cache", "--username", "kim", "--password-from-stdin"})
      args.push_back(a);
    const std::string pwd = "kim-Pw1\n";
    return RunTool(args, code, &pwd);
  }

  // Has to equal the company under which SetUp adds kim, here 1.
  int company_ = 1;
  std::string base_, root_;
  sqlite3* db_ = nullptr;
  app_run_setting_s run_{};
  std::unique_ptr<CSVNServerDlg> page_;
};

// Follows one server through a start, a stop, a start that fails on a taken port and a start that
// is refused beforehand. The parts build on each other: the clean stop leaves exit code 0, which
// the taken port then has to change.
TEST_F(SvnServerRunTest, ServerStartsIsWatchedAndStops) {
  MakeRepository("proj");
  Dialogs dialogs;
  const int port = page_->m_nPort;
  ASSERT_EQ(page_->ToggleServer(TRUE), 1);
  ASSERT_TRUE(WaitFor([&] { return Accepts(port); }));
  EXPECT_TRUE(page_->IsServerRunning());
  EXPECT_TRUE(fs::is_directory(root_ + "/_conf"));
  // SetUp makes only _conf, so this folder shows that the page added what was missing.
  EXPECT_TRUE(fs::is_directory(root_ + "/_backup_files"));
  // svnserve stays in the foreground: the runner still waits for it.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  // A svnserve that had gone into the background would have ended its first process by now, and
  // the page would report the server as stopped.
  EXPECT_TRUE(page_->IsServerRunning());

  // The repository's first folders, made with the admin account.
  EXPECT_EQ(page_->CreateInitialFolders(u"proj"), 3);
  DWORD code = 1;
  EXPECT_EQ(SvnAsKim({"ls", Url("proj")}, &code), "branches/\ntags/\ntrunk/\n");
  EXPECT_EQ(code, 0u);
  // Each folder is a commit of its own, which takes the new repository from revision 0 to 3.
  EXPECT_EQ(Youngest(root_ + "/proj"), "3");
  const std::string log = U(page_->LogText());
  EXPECT_NE(log.find("SVN Started.***"), std::string::npos);
  EXPECT_NE(log.find("> Create /branches folder"), std::string::npos);
  EXPECT_EQ(log.find("kim-Pw1"), std::string::npos);

  // Pressing the button again stops it.
  EXPECT_EQ(page_->ToggleServer(TRUE), 0);
  EXPECT_FALSE(page_->IsServerRunning());
  EXPECT_TRUE(WaitFor([&] { return !Accepts(port); }));
  EXPECT_EQ(page_->LastExitCode(), 0);
  // rfind with position 0 can match only at the start, so a result of 0 means "begins with"; the
  // other checks of this form work the same way.
  EXPECT_EQ(U(page_->ExitCodeText()).rfind("종료: ", 0), 0u);
  EXPECT_NE(U(page_->ExitCodeText()).find("종료 코드:[0]"), std::string::npos);
  EXPECT_TRUE(dialogs.shown.empty()) << dialogs.Last();

  // A port another program holds: svnserve ends at once and the runner sees it.
  const int held = socket(AF_INET, SOCK_STREAM, 0);
  const int one = 1;
  // Connections of the server just stopped may linger on this port; without the option they could
  // make the bind below fail.
  setsockopt(held, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(static_cast<uint16_t>(port));
  ASSERT_EQ(bind(held, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  // The socket has to listen, not just be bound, to stand for a program that really serves on the
  // port.
  ASSERT_EQ(listen(held, 1), 0);
  ASSERT_EQ(page_->ToggleServer(TRUE), 1);
  // The exit code is still 0 from the stop above, so a value other than 0 can only come from this
  // run. Checking IsServerRunning alone could not tell a server that ended from one that had not
  // yet begun.
  EXPECT_TRUE(WaitFor([&] { return page_->LastExitCode() != 0 && !page_->IsServerRunning(); }));
  close(held);
  EXPECT_NE(U(page_->LogText()).find("**SVN Process Ended** (Result : 1)"), std::string::npos);

  // The admin port must differ from the port.
  page_->m_nAdminPort = page_->m_nPort;
  // Equal ports are refused with two boxes, first the reason and then the general message with the
  // command line. That is why the next checks look at the last box and the one before it.
  EXPECT_EQ(page_->ToggleServer(TRUE), 0);
  ASSERT_GE(dialogs.shown.size(), 2u);
  EXPECT_EQ(U(dialogs.shown[dialogs.shown.size() - 2].text), "SVN포트와 관리포트는 다르게 입력하세요.");
  EXPECT_EQ(dialogs.Last().rfind("SVN(SubVersion) 서버가 실행되지 않았습니다.", 0), 0u);
  EXPECT_NE(dialogs.Last().find("--foreground"), std::string::npos);
}

// A stop that comes before the runner has started svnserve ends the runner
// (it used to wait for a server the runner then started anyway).
TEST_F(SvnServerRunTest, AStopRightAfterTheStartEndsTheRunner) {
  MakeRepository("proj");
  Dialogs dialogs;
  const int port = page_->m_nPort;
  // Ten rounds, because the point at which the stop meets the runner thread differs from run to
  // run. Nothing may wait between the two calls, or the early stop would no longer be tested.
  for (int i = 0; i < 10; ++i) {
    ASSERT_EQ(page_->StartServer(FALSE), 1);
    page_->StopServer();
    // Checked without waiting: the runner has to be finished when StopServer returns.
    EXPECT_FALSE(page_->IsServerRunning()) << i;
  }
  // Shows that none of the ten rounds left a svnserve behind that started late.
  EXPECT_FALSE(Accepts(port));
  // The next start still serves.
  ASSERT_EQ(page_->StartServer(FALSE), 1);
  EXPECT_TRUE(WaitFor([&] { return Accepts(port); }));
  page_->StopServer();
  EXPECT_TRUE(WaitFor([&] { return !Accepts(port); }));
}

// The backup needs the server down while it reads the repositories, so the test starts it first,
// checks the archives and then expects it to be back.
TEST_F(SvnServerRunTest, BackupArchivesTheRepositoriesAndRestartsTheServer) {
  MakeRepository("proj");
  // svnadmin create makes only the last folder of a path, so team has to exist before team/proj.
  fs::create_directories(root_ + "/team");
  MakeRepository("team/proj");
  Dialogs dialogs;
  ASSERT_EQ(page_->ToggleServer(TRUE), 1);
  ASSERT_TRUE(WaitFor([&] { return Accepts(page_->m_nPort); }));
  ASSERT_EQ(page_->CreateInitialFolders(u"team/proj"), 3);

  dialogs.answer = IDNO;
  // Answering No gives 0 and starts nothing, so the call below is not held up by a running backup.
  EXPECT_EQ(page_->StartBackupOf({u"proj", u"team\\proj"}), 0);
  dialogs.answer = IDYES;
  // All three entries are taken into the run, and the one that leaves the root fails only inside
  // it: the result is 3, but two archives come out. The backslash in team\proj is accepted as a
  // separator.
  ASSERT_EQ(page_->StartBackupOf({u"proj", u"team\\proj", u"../outside"}), 3);
  page_->WaitForBackup();
  EXPECT_FALSE(page_->IsBackupRunning());
  std::vector<std::string> zips;
  for (const auto& e : fs::directory_iterator(root_))
    if (e.path().extension() == ".zip") zips.push_back(e.path().filename().string());
  // A directory is listed in no fixed order; the sorting puts proj_ at index 0 and team_proj_ at
  // 1.
  std::sort(zips.begin(), zips.end());
  ASSERT_EQ(zips.size(), 2u);
  EXPECT_EQ(zips[0].rfind("proj_", 0), 0u);
  EXPECT_EQ(zips[1].rfind("team_proj_", 0), 0u);
  // The stamp depends on the clock, so only the length is compared: 10 characters of name, 15 of
  // stamp and 4 of extension make 29.
  EXPECT_EQ(zips[1].size(), std::string("team_proj_20261220-183005.zip").size());
  // The archive holds the whole repository: unpacked, it is a repository at revision 3.
  DWORD code = 1;
  RunTool({"7z", "x", "-o" + base_ + "/unpacked", root_ + "/" + zips[1]}, &code);
  ASSERT_EQ(code, 0u);
  EXPECT_EQ(Youngest(base_ + "/unpacked"), "3");
  const std::string log = U(page_->LogText());
  EXPECT_NE(log.find("(3) Repos Backup Started.."), std::string::npos);
  EXPECT_NE(log.find("Success (3/3), Failed (1)..***"), std::string::npos);
  // The server that ran before the backup runs again.
  EXPECT_TRUE(WaitFor([&] { return page_->IsServerRunning() && Accepts(page_->m_nPort); }));

  // A run that cannot use its root ends without archives, and the next one may start.
  page_->SetRootFolder(Win(base_ + "/svn.db/below-a-file"));
  ASSERT_EQ(page_->StartBackupOf({u"proj"}), 1);
  page_->WaitForBackup();
  EXPECT_FALSE(page_->IsBackupRunning());
  // A second start is only accepted if the failed run has also cleared its running state.
  EXPECT_EQ(page_->StartBackupOf({u"proj"}), 1);
  // Waits so that the backup does not outlive dialogs, whose hooks end with this test.
  page_->WaitForBackup();
}

TEST_F(SvnServerRunTest, RestoresDumpsAndChecksOut) {
  MakeRepository("proj");
  Dialogs dialogs;
  ASSERT_EQ(page_->ToggleServer(TRUE), 1);
  ASSERT_TRUE(WaitFor([&] { return Accepts(page_->m_nPort); }));
  ASSERT_EQ(page_->CreateInitialFolders(u"proj"), 3);
  // RunTool mixes standard error into the output, and svnadmin dump reports its progress there. -q
  // keeps those lines out of the dump, which would not load with them.
  const std::string dump = RunTool({"svnadmin", "dump", "-q", root_ + "/proj"});
  ASSERT_NE(dump.find("SVN-fs-dump-format-version"), std::string::npos);
  for (const char* name : {"alpha_20261220.dump", "beta_x_1.dump", ".._1.dump", "gamma.dump"})
    std::ofstream(base_ + "/" + name, std::ios::binary) << dump;

  // Two files with derived names: each makes its repository (a name that is
  // not a plain path part is skipped).
  page_->m_bStartServerOnCreated = TRUE;
  // The names become alpha, beta_x and "..", and the last one is refused.
  dialogs.files = {Win(base_ + "/alpha_20261220.dump"), Win(base_ + "/beta_x_1.dump"), Win(base_ + "/.._1.dump")};
  page_->RestoreFromDumps();
  // Revision 3 means that the whole dump was loaded, not just an empty repository made.
  EXPECT_EQ(Youngest(root_ + "/alpha"), "3");
  EXPECT_EQ(Youngest(root_ + "/beta_x"), "3");
  EXPECT_FALSE(fs::exists(base_ + "/.."  "/_1"));
  std::string log = U(page_->LogText());
  EXPECT_NE(log.find("Skip [.._1.dump]"), std::string::npos);
  EXPECT_NE(log.find("저장소(alpha) 복원 성공"), std::string::npos);
  EXPECT_NE(log.find("svnadmin load  --force-uuid "), std::string::npos);
  // The server stopped for the loads and runs again.
  EXPECT_TRUE(WaitFor([&] { return page_->IsServerRunning() && Accepts(page_->m_nPort); }));

  // One file into a typed new name; a typed name that leaves the root is refused.
  page_->m_bStartServerOnCreated = FALSE;
  dialogs.files = {Win(base_ + "/gamma.dump")};
  // Seen from the root this name leads to base_/evil, the path checked below.
  page_->SetRestoreName(u"../evil");
  page_->RestoreFromDumps();
  EXPECT_NE(dialogs.Last().find("../evil"), std::string::npos);
  EXPECT_FALSE(fs::exists(base_ + "/evil"));
  page_->SetRestoreName(u"gamma");
  dialogs.answer = IDNO;  // without --force-uuid
  page_->RestoreFromDumps();
  EXPECT_EQ(Youngest(root_ + "/gamma"), "3");
  EXPECT_EQ(dialogs.Last(), "저장소(gamma) 복원 성공\r\n");
  dialogs.answer = IDCANCEL;
  page_->RestoreFromDumps();
  EXPECT_EQ(dialogs.Last(), "취소 되었습니다.");

  // Checkout of the trunk into a folder the user picks.
  ASSERT_TRUE(WaitFor([&] { return Accepts(page_->m_nPort); }));
  std::u16string error;
  // The target ends in a backslash, and the working copy still has to land in wc1.
  EXPECT_EQ(page_->CheckoutRepository(u"repos", u"alpha", Win(base_ + "/wc1\\"), &error), 1) << U(error);
  EXPECT_TRUE(fs::is_directory(base_ + "/wc1/.svn"));
  // svn itself fails on an unknown repository; the error text passes on its exit code, 1, and
  // names the target folder.
  EXPECT_EQ(page_->CheckoutRepository(u"repos", u"missing", Win(base_ + "/wc2"), &error), 0);
  EXPECT_EQ(U(error).rfind("체크아웃 에러 발생.\n코드 : 1 (대상 폴더 : ", 0), 0u) << U(error);
  // A target that is a bare name, with no folder before it, gives no checkout.
  EXPECT_EQ(page_->CheckoutRepository(u"repos", u"alpha", u"x", &error), 0);
  page_->SetCurrentRepository(u"gamma");
  // The button asks for its folder through the same dialog hook that supplied the dump files, so
  // files now holds a folder.
  dialogs.files = {Win(base_ + "/wc3")};
  dialogs.answer = IDYES;
  page_->OnCheckoutClicked();
  EXPECT_EQ(dialogs.Last().rfind("성공적으로 체크아웃했습니다.", 0), 0u) << dialogs.Last();
  EXPECT_TRUE(fs::is_directory(base_ + "/wc3/.svn"));
  // Checked at the very end, so it covers the log of the loads and the checkouts together.
  EXPECT_EQ(U(page_->LogText()).find("kim-Pw1"), std::string::npos);
}

TEST_F(SvnServerRunTest, LogScoresListTheAdminsEntries) {
  MakeRepository("proj");
  Dialogs dialogs;
  ASSERT_EQ(page_->ToggleServer(TRUE), 1);
  ASSERT_TRUE(WaitFor([&] { return Accepts(page_->m_nPort); }));
  ASSERT_EQ(page_->CreateInitialFolders(u"proj"), 3);
  EXPECT_EQ(page_->ShowLogScores(), 0);  // nothing selected
  page_->SelectTreeRow({u"proj"});
  EXPECT_EQ(page_->ShowLogScores(), 1);
  // The three mkdir commits are the repository's whole history after revision 0.
  EXPECT_EQ(page_->ScoreList().GetRecords()->GetCount(), 3);
}

// The page as a window: its start button, the stop command and the menu
// commands of revisions and backup, with the server's state on the button.
TEST_F(SvnServerRunTest, ThePageWindowDrivesTheServer) {
  MakeRepository("proj");
  platform::ui::EnsureApplication();
  platform::ApplicationProfile& profile = platform::AppProfile();
  profile.WriteProfileString(u"Settings", u"SVN-WorkFolder-1", Win(root_).c_str());
  profile.WriteProfileInt(u"Settings", u"SVN-m_nSvnPort-1", page_->m_nPort);
  profile.WriteProfileInt(u"Settings", u"SVN-StartServerOnCreated-1", 0);
  CWnd host;
  ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), u"host", WS_OVERLAPPEDWINDOW, 0, 0, 1000, 700, nullptr,
                            nullptr));
  CSVNServerDlg& page = *page_;
  ASSERT_TRUE(page.Create(IDD_SVN_SERVER_DLG, &host));
  // Read after Create, so it is the port the window ended up with and not the one put in before.
  const int port = page.m_nPort;
  // The button changes through messages handled on this thread. WaitFor alone would sleep without
  // dispatching them, so each poll pumps first.
  auto pumpUntil = [](const std::function<bool()>& condition) {
    return WaitFor([&] {
      platform::ui::PumpMessages();
      return condition();
    });
  };
  Dialogs dialogs;
  // Sends what a real click sends, the control's id in the low word and BN_CLICKED in the high
  // word. SendMessage returns after the handler, so its results can be checked on the next line.
  auto click = [&](UINT id) { page.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); };
  auto button = [&] { return U(page.StartButton().GetWindowText()); };

  click(IDC_SVN_START_BTN);
  // The open port and the new caption come about separately, so both are waited for.
  ASSERT_TRUE(pumpUntil([&] { return Accepts(port) && button() == "SVN 중지"; })) << button();
  EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(page.m_hWnd, IDC_SVN_PORT_EDIT)));
  ASSERT_EQ(page.CreateInitialFolders(u"proj"), 3);

  // Revisions: the ticked repository rows get the revision and the date of the last change.
  // The repository's row as the tree shows it (added here when the page's scan has not made it).
  CSVNRepoRecord* row = nullptr;
  CXTPReportRecords* records = page.RepoList().GetRecords();
  for (int i = 0; i < records->GetCount() && !row; ++i) {
    // The cast gives null for a record of another type, which is then passed over.
    auto* r = dynamic_cast<CSVNRepoRecord*>(records->GetAt(i));
    if (r && std::u16string(r->Name().GetString()) == u"proj") row = r;
  }
  if (!row) {
    row = new CSVNRepoRecord(1, u"proj", u"proj", u"", TRUE, FALSE, FALSE);
    page.RepoList().AddRecord(row);
  }
  ASSERT_TRUE(row->IsRepository());
  // A folder that is no repository: the backup below has to leave it out of its count.
  page.RepoList().AddRecord(new CSVNRepoRecord(0, u"plain", u"plain", u"", FALSE, FALSE, FALSE));
  page.RepoList().Populate();
  click(ID_SVN_CHECK_REVISION);
  EXPECT_EQ(row->GetNumberValue(4), 3);
  // The date is that of a commit made moments ago, so only its form is compared, by its 19
  // characters.
  EXPECT_EQ(U(row->GetTextValue(8).GetString()).size(), std::string("2026-12-20 18:30:05").size());

  // Backup of all ticked repositories: the server stops for it and runs again.
  click(ID_SVN_BACKUP_ALL);
  // One repository is counted although two rows were added or found, since the plain folder does
  // not qualify.
  EXPECT_EQ(dialogs.Last().rfind("Do you want to backup repository (1 repositories)?", 0), 0u) << dialogs.Last();
  page.WaitForBackup();
  EXPECT_TRUE(pumpUntil([&] { return page.IsServerRunning() && Accepts(port); }));
  size_t zips = 0;
  for (const auto& e : fs::directory_iterator(root_)) zips += e.path().extension() == ".zip";
  EXPECT_EQ(zips, 1u);

  // The stop command.
  ASSERT_TRUE(pumpUntil([&] { return button() == "SVN 중지"; }));
  page.SendMessage(WM_COMMAND, MAKEWPARAM(ID_SVN_STOP_SERVER, 0), 0);
  EXPECT_EQ(dialogs.Last(), "종료되었습니다.");
  EXPECT_TRUE(pumpUntil([&] { return !Accepts(port) && button() == "SVN 시작"; })) << button();
  EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(page.m_hWnd, IDC_SVN_PORT_EDIT)));
  // The child window goes before its host, and the last pump handles what both left in the queue
  // while the page object still exists.
  page.DestroyWindow();
  host.DestroyWindow();
  platform::ui::PumpMessages();
}

}  // namespace
