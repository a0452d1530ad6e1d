// The Subversion page's repository tree over real folders, real svnadmin
// repositories and a real SQLite database with the page's tables: the scan,
// adding and naming rows, initialising, creating and deleting repositories.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <filesystem>
#include <cstring>
#include <fstream>
#include <memory>

#include "app_run_setting.h"
#include "message_boxes.h"
#include "platform/sys/profile.h"
#include "platform/ui/app.h"
#include "platform/ui/shell.h"
#include "svn_server_dlg.h"
#include "svn_server_records.h"
#include "svn_tables.h"
#include "test_helpers.h"

namespace fs = std::filesystem;
using korvath::testing::Shell;
using korvath::testing::W;
using korvath::testing::Win;
using svn_test::Count;
using svn_test::Accepts;

namespace {

// svnserve on a free 127.0.0.1 port over `root`; its pid (and *port), -1 when it does not answer.
pid_t StartSvnserve(const std::string& root, int* port) {
  // A port that was free when picked can be taken before svnserve binds it, so up to five attempts
  // are made, each with a fresh port written to *port.
  for (int attempt = 0; attempt < 5; ++attempt) {
    *port = svn_test::FreeLoopbackPort();
    pid_t pid = fork();
    if (pid == 0) {
      // --foreground keeps the server in the forked process, so the pid returned here is the one a
      // caller can signal and wait for. The argument list is variadic and has to end in a null of
      // type char*, hence the cast.
      execlp("svnserve", "svnserve", "-d", "--foreground", "--listen-host", "127.0.0.1", "--listen-port",
             std::to_string(*port).c_str(), "-r", root.c_str(), static_cast<char*>(nullptr));
      // Reached only when execlp failed. _exit skips the exit handlers and stream buffers the
      // child copied from the test process; the parent sees the child end and goes on to the next
      // attempt.
      _exit(127);
    }
    // 100 polls 50 ms apart give the server about five seconds per attempt.
    for (int i = 0; i < 100; ++i) {
      if (Accepts(*port)) return pid;
      int st = 0;
      // With WNOHANG the call returns 0 while the child runs and its pid once it has ended, which
      // also reaps it. Waiting longer on this port would be pointless then.
      if (waitpid(pid, &st, WNOHANG) == pid) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
  return -1;
}

// Drives the page's methods directly, without creating its window: SetUp supplies by hand the
// columns and the notification route that a real window would have. Googletest builds a new
// fixture for each test, so folder, database and page start out fresh every time.
class SvnTreeTest : public ::testing::Test {
 protected:
  // A failed ASSERT here returns early and the test body is skipped, but TearDown still runs; db_
  // starts as null so that closing it is harmless even then.
  void SetUp() override {
    // mkdtemp replaces the X's in place, so the template must be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/kv_svntreepage_XXXXXX";
    base_ = mkdtemp(tmpl);
    root_ = base_ + "/repos";
    fs::create_directories(root_);
    ASSERT_EQ(sqlite3_open((base_ + "/svn.db").c_str(), &db_), SQLITE_OK);
    ASSERT_TRUE(svn_test::CreateSvnTables(db_));
    page_.SetCompanyIndexPtr(&company_);
    page_.SetTypeIndex(1);
    page_.SetDatabase(db_);
    page_.SetRootFolder(Win(root_));
    // Item indexes 0 to 10 make Columns()->Find(n) the column of cell n. The tests rely on this
    // for cell 2 (name), 5 (comment) and 7 (the initialise button).
    for (int i = 0; i <= 10; ++i) page_.RepoList().AddColumn(new CXTPReportColumn(i, u"", 40));
    page_.RepoList().AllowEdit(TRUE);
    // The list's value-change notification reaches the page as the page window passes it on.
    page_.RepoList().SetNotifyHandler([this](UINT code, NMHDR* nm) -> LRESULT {
      // The header is cast only for this code, since the struct behind an NMHDR depends on the
      // notification.
      if (code == XTP_NM_REPORT_VALUECHANGED) page_.OnTreeValueChanged(reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(nm));
      return 0;
    });
  }
  // The server goes first, while its folder and the database still exist. The error_code overload
  // of remove_all keeps a failed clean-up from throwing out of TearDown.
  void TearDown() override {
    page_.StopServer();  // initialising may have started one
    sqlite3_close(db_);
    std::error_code ec;
    fs::remove_all(base_, ec);
  }
  // svnadmin create makes only the last folder of its path, so the parents are made first: for
  // "team/proj" that is root_/team. The ASSERT returns from this helper only; the calling test
  // carries on, with the failure recorded.
  void MakeRepo(const std::string& rel) {
    fs::create_directories(fs::path(root_ + "/" + rel).parent_path());
    int rc = -1;
    Shell("svnadmin create '" + root_ + "/" + rel + "'", &rc);
    ASSERT_EQ(rc, 0) << rel;
  }
  // The record of a '/'-path of names (shown or not).
  CSVNRepoRecord* Find(const std::u16string& path, CXTPReportRecords* in = nullptr) {
    in = in ? in : page_.RepoList().GetRecords();
    // Splits off the first name and recurses with the rest: "team/proj" gives slash 4 and head
    // "team", then "proj" is looked up among team's children. Without a slash, npos makes substr
    // take the whole string and the matching record is the result.
    const size_t slash = path.find(u'/');
    const std::u16string head = path.substr(0, slash);
    for (int i = 0; i < in->GetCount(); ++i) {
      auto* r = dynamic_cast<CSVNRepoRecord*>(in->GetAt(i));
      // The first record with the wanted name decides; a later one of the same name at this level
      // is not tried, even if the rest of the path is missing below the first.
      if (!r || std::u16string(r->Name().GetString()) != head) continue;
      if (slash == std::u16string::npos) return r;
      return r->HasChildren() ? Find(path.substr(slash + 1), r->GetChilds()) : nullptr;
    }
    return nullptr;
  }
  // Populate rebuilds the rows from the records, so a record added a moment ago has one. Look the
  // row up anew after a change instead of keeping the pointer. The result can be null, which Edit
  // checks for.
  CXTPReportRow* RowOf(CXTPReportRecord* record) {
    page_.RepoList().Populate();
    return page_.RepoList().GetRows()->Find(record);
  }
  // The focused row is the one from which OnAddChildRow and OnAddSiblingRow work out the parent of
  // the new row.
  void Focus(CXTPReportRecord* record) { page_.RepoList().SetFocusedRow(RowOf(record)); }
  // The user typed `text` into cell `cell` of the record's row.
  void Edit(CSVNRepoRecord* record, int cell, const std::u16string& text) {
    // CommitEdit sends the value-change notification through the handler set in SetUp to
    // OnTreeValueChanged before it returns, so a test can check disk and database on the next
    // line.
    CXTPReportRow* row = RowOf(record);
    ASSERT_NE(row, nullptr);
    page_.RepoList().CommitEdit(row, page_.RepoList().GetColumns()->Find(cell), text.c_str());
  }
  // Counts top-level records only, the pending row included.
  int TopCount() { return page_.RepoList().GetRecords()->GetCount(); }

  std::string base_, root_;
  sqlite3* db_ = nullptr;
  // The page is handed the address of this member. It is declared before page_ so that it is
  // destroyed after it.
  int company_ = 1;
  CSVNServerDlg page_;
};

// One page scans all the cases in turn, so each scan must also drop the rows, depth and selection
// of the one before.
TEST_F(SvnTreeTest, ScanFindsTheRepositoryLevel) {
  // repos and folders are made under an emptied root. selected is the '/'-path of the repository
  // the scan should pick, or empty for none. In the first case that is top, although zeta/deep
  // lies deeper and is what sets the depth to 2.
  struct Case {
    std::vector<std::string> repos, folders;
    int maxDepth, repoDepth;
    std::u16string selected;
  } cases[] = {
      {{"top", "zeta/deep"}, {}, 3, 2, u"top"},    // the first found is level 1, a deeper one wins
      {{"team/proj"}, {"other"}, 3, 2, u"team/proj"},
      {{}, {"a/b/c"}, 3, 3, u""},                  // none: the max depth
      {{}, {"a"}, 1, 1, u""},
      {{"solo"}, {}, 1, 1, u"solo"},
  };
  for (const Case& c : cases) {
    fs::remove_all(root_);
    fs::create_directories(root_);
    for (const auto& r : c.repos) MakeRepo(r);
    for (const auto& f : c.folders) fs::create_directories(root_ + "/" + f);
    page_.m_nMaxDepth = c.maxDepth;
    page_.ScanRepositoryTree();
    EXPECT_EQ(page_.RepositoryDepth(), c.repoDepth) << c.maxDepth;
    EXPECT_EQ(page_.RepositoryCount(), static_cast<int>(c.repos.size()));
    // A null selection stays null through dynamic_cast, so the cases without a repository can
    // compare it with nullptr.
    auto* sel = dynamic_cast<CSVNRepoRecord*>(page_.ScanSelectedRecord());
    if (c.selected.empty()) {
      EXPECT_EQ(sel, nullptr);
    } else {
      // Compares record pointers: the selection has to be the very record in the tree, not another
      // one with the same name.
      ASSERT_EQ(sel, Find(c.selected));
      EXPECT_TRUE(sel->IsRepository());
    }
    // The last top-level row is the pending one: empty, no repository.
    CSVNRepoRecord* pending = page_.PendingRow();
    ASSERT_NE(pending, nullptr);
    EXPECT_EQ(pending, page_.RepoList().GetRecords()->GetAt(TopCount() - 1));
    EXPECT_TRUE(pending->Name().IsEmpty());
    EXPECT_FALSE(pending->IsRepository());
  }
  // team is a folder row, proj a repository row below it.
  fs::remove_all(root_);
  // The last case left only solo on disk, so the root was emptied again before this layout is
  // built.
  MakeRepo("team/proj");
  page_.m_nMaxDepth = 3;
  page_.ScanRepositoryTree();
  ASSERT_NE(Find(u"team"), nullptr);
  ASSERT_NE(Find(u"team/proj"), nullptr);
  EXPECT_FALSE(Find(u"team")->IsRepository());
  EXPECT_TRUE(Find(u"team/proj")->IsRepository());
  EXPECT_EQ(std::u16string(Find(u"team/proj")->Folder().GetString()), u"proj");
}

// Both filters and stored data are checked in one scan: nine entries lie in the root, and two of
// them may become rows.
TEST_F(SvnTreeTest, ToolFoldersNeverAppearAndStoredCommentsDo) {
  // _conf and _CONF, cvs and CVS are separate folders on a case-sensitive disk; both spellings
  // have to be left out, so the names are matched without regard to case.
  for (const char* d : {"_conf", "_Backup_Files", "cvs", "CVS", ".svn", "_CONF/x", "keep"})
    fs::create_directories(root_ + "/" + d);
  // The link leads to base_, which contains root_ itself. A scan that followed it would come back
  // to the same folders.
  fs::create_directory_symlink(base_, root_ + "/loop");
  MakeRepo("proj");
  // Saved before the scan. The scan finds this row by its path "proj" and takes index 1 and the
  // comment from it.
  ASSERT_EQ(page_.SaveRepositoryRow(1, 1, 0, 0, "proj", "the product", 1, 0), 1);
  page_.m_nMaxDepth = 1;
  page_.ScanRepositoryTree();
  EXPECT_EQ(TopCount(), 3);  // keep, proj and the pending row
  ASSERT_NE(Find(u"keep"), nullptr);
  ASSERT_NE(Find(u"proj"), nullptr);
  EXPECT_EQ(Find(u"proj")->RepoIndex(), 1);
  EXPECT_EQ(std::u16string(Find(u"proj")->Comment().GetString()), u"the product");
}

// team is at level 1 and the repository depth is 2. A child of team is therefore a repository row,
// a child of proj would be at level 3 and is refused, and a sibling takes the level and parent of
// the focused row. PendingRow moves to each row that is added.
TEST_F(SvnTreeTest, AddingRowsFollowsTheRepositoryLevel) {
  MakeRepo("team/proj");
  page_.m_nMaxDepth = 3;
  page_.ScanRepositoryTree();  // repository depth 2
  CSVNRepoRecord* team = Find(u"team");
  Focus(team);
  page_.OnAddChildRow();  // level 2: a repository row
  CSVNRepoRecord* child = page_.PendingRow();
  ASSERT_EQ(child->GetParentRecord(), team);
  EXPECT_TRUE(child->IsRepository());
  Focus(Find(u"team/proj"));
  page_.OnAddChildRow();  // at the repository level: nothing
  // The refusal shows in PendingRow still being the child added before.
  EXPECT_EQ(page_.PendingRow(), child);
  page_.OnAddSiblingRow();
  EXPECT_EQ(page_.PendingRow()->GetParentRecord(), team);
  EXPECT_TRUE(page_.PendingRow()->IsRepository());
  Focus(team);
  page_.OnAddSiblingRow();  // a top-level folder row
  EXPECT_EQ(page_.PendingRow()->GetParentRecord(), nullptr);
  EXPECT_FALSE(page_.PendingRow()->IsRepository());
}

// Follows one record through its life: named, renamed, refused other names and given a comment.
// The same row pointer is used all the way, since naming keeps the record and puts a new pending
// row after it.
TEST_F(SvnTreeTest, NamingRowsCreatesMovesAndRefuses) {
  page_.m_nMaxDepth = 1;
  fs::create_directories(root_ + "/taken");
  page_.ScanRepositoryTree();
  const int rows = TopCount();  // taken and the pending row
  // The pending row named: its folder is made, the row saved, a new pending row follows.
  CSVNRepoRecord* row = page_.PendingRow();
  Edit(row, 2, u"web");
  EXPECT_TRUE(fs::is_directory(root_ + "/web"));
  EXPECT_EQ(std::u16string(row->Folder().GetString()), u"web");
  EXPECT_GT(row->RepoIndex(), 0);
  EXPECT_EQ(Count(db_, "SELECT COUNT(*) FROM WX_SVN_REPOS WHERE repo_path = 'web' AND repo_depth = 1"), 1);
  EXPECT_EQ(TopCount(), rows + 1);
  EXPECT_NE(page_.PendingRow(), row);
  EXPECT_FALSE(row->m_vtBookmark.lVal & SVN_ROW_MARK_CREATE);  // a folder row, on disk
  // The pending row a scan leaves is no repository row, as the first test checks; the one added
  // after a naming at level 1 of max depth 1 is.
  EXPECT_TRUE(page_.PendingRow()->IsRepository());             // the next one is at the repository level
  // Renamed: the folder moves.
  Edit(row, 2, u"site");
  EXPECT_FALSE(fs::exists(root_ + "/web"));
  EXPECT_TRUE(fs::is_directory(root_ + "/site"));
  EXPECT_EQ(std::u16string(row->Folder().GetString()), u"site");
  // The name of an existing folder, and names that are not one path part, change nothing.
  for (const std::u16string bad : {u"taken", u"../escape", u"a/b", u"..", u"x\\y", u"q\"uote"}) {
    // Name is the text shown and Folder the name on disk. A refused edit must put the first back
    // and leave the second alone, or the row would stand for a folder that does not exist.
    Edit(row, 2, bad);
    EXPECT_EQ(std::u16string(row->Name().GetString()), u"site") << korvath::testing::U(bad);
    EXPECT_EQ(std::u16string(row->Folder().GetString()), u"site");
  }
  EXPECT_TRUE(fs::is_directory(root_ + "/site"));
  EXPECT_TRUE(fs::is_directory(root_ + "/taken"));
  // "../escape" taken as a path would land in base_, beside the root, and "a/b" would leave a new
  // folder a inside it; both places must stay empty.
  EXPECT_FALSE(fs::exists(base_ + "/escape"));
  EXPECT_FALSE(fs::exists(root_ + "/a"));
  EXPECT_NE(page_.LogText().find(u"Cannot create folder or rename folder.\r\n"), std::u16string::npos);
  // A comment edit is stored with the row.
  Edit(row, 5, u"public pages");
  EXPECT_EQ(Count(db_, "SELECT COUNT(*) FROM WX_SVN_REPOS WHERE repo_path = 'site' AND description = 'public pages'"),
            1);
}

TEST_F(SvnTreeTest, OnlyNameCommentAndAnonymousCellsAreEditable) {
  page_.ScanRepositoryTree();
  for (int cell = 0; cell <= 10; ++cell) {
    // The struct is zeroed for each cell, so bCancel starts as FALSE and a refusal passes only if
    // the page sets it.
    XTP_NM_REPORTREQUESTEDIT nm{};
    nm.pRow = RowOf(page_.PendingRow());
    nm.pColumn = page_.RepoList().GetColumns()->Find(cell);
    page_.OnTreeRequestEdit(&nm);
    const bool editable = cell == 2 || cell == 5 || cell == 9 || cell == 10;
    EXPECT_EQ(nm.bCancel, editable ? FALSE : TRUE) << cell;
  }
}

TEST_F(SvnTreeTest, InitialisingChecksTheLevelAndMakesARepository) {
  korvath::testing::MessageBoxes boxes;
  fs::create_directories(root_ + "/team/proj");
  page_.m_nMaxDepth = 3;
  page_.ScanRepositoryTree();
  // team is at level 1 while repositories belong at level 3, which the message gives as
  // "Depth=1/3".
  page_.InitializeRepository(RowOf(Find(u"team")));
  EXPECT_EQ(boxes.Last(), u"SVN 저장소 폴더가 아니거나, 적당한 위치가 아닙니다.\nDepth=1/3");
  EXPECT_EQ(boxes.LastCaption(), u"ERROR");
  // The pending row is at level 1 of 3 as well, yet the message asks for a name, so an empty name
  // is noticed before the level is judged.
  page_.InitializeRepository(RowOf(page_.PendingRow()));
  EXPECT_EQ(boxes.Last(), u"저장소 이름을 입력해 주세요");

  // At the max depth with shared access files: svnadmin makes it, svnserve.conf and the tables follow.
  page_.m_nMaxDepth = 1;
  page_.m_bSharedAccessFiles = TRUE;
  // Initialising starts a server on this port further down; a free one keeps it clear of any
  // svnserve already running on the machine.
  page_.m_nPort = static_cast<WORD>(svn_test::FreeLoopbackPort());
  fs::create_directories(root_ + "/_conf");
  page_.ScanRepositoryTree();
  Edit(page_.PendingRow(), 2, u"proj2");
  CSVNRepoRecord* row = Find(u"proj2");
  // The answer holds for one box only. The same call is repeated below with no answer queued, and
  // there the work goes ahead.
  boxes.answers = {IDNO};
  page_.InitializeRepository(RowOf(row));
  EXPECT_EQ(boxes.LastCaption(), u"init");
  EXPECT_FALSE(CSVNServerDlg::IsSvnRepositoryFolder(Win(root_ + "/proj2")));
  page_.InitializeRepository(RowOf(row));
  EXPECT_TRUE(CSVNServerDlg::IsSvnRepositoryFolder(Win(root_ + "/proj2")));
  EXPECT_TRUE(row->IsRepository());
  const std::u16string log = page_.LogText();
  EXPECT_NE(log.find(Win(root_ + "/proj2") + u" ** created \r\n"), std::u16string::npos) << korvath::testing::U(log);
  EXPECT_NE(log.find(u" Successfully configured. \r\n"), std::u16string::npos);
  // The join goes by repo_path because the index given to the new row is not known to the test.
  EXPECT_EQ(Count(db_, "SELECT COUNT(*) FROM WX_SVN_REPOS_AUTH a JOIN WX_SVN_REPOS r ON r.repo_idx = a.repo_idx "
                       "WHERE r.repo_path = 'proj2' AND a.group_idx = -2 AND a.auth_flag = 3"),
            1);
  // With svnserve not running it was started without a word (it serves the new repository).
  for (int i = 0; i < 400 && !page_.IsServerRunning(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(25));
  // The loop above allows up to 400 waits of 25 ms, ten seconds in all, because the server comes
  // up in its own time after InitializeRepository has returned.
  EXPECT_TRUE(page_.IsServerRunning());
  // Asked again: it is already a repository.
  boxes.answers = {IDNO};
  page_.InitializeRepository(RowOf(row));
  EXPECT_EQ(boxes.LastCaption(), u"Already Created.");
}

TEST_F(SvnTreeTest, CreatesTheMarkedRepositoriesWithTheToolsFolder) {
  korvath::testing::MessageBoxes boxes;
  // The tools folder's svnadmin notes its working folder and arguments, then does the work.
  const std::string tools = base_ + "/tools";
  fs::create_directories(tools);
  // The first redirection truncates the file and the second appends, so "used" holds two lines
  // from the latest call: the working folder, then the arguments. exec finds the real svnadmin
  // through PATH. The temporary stream is closed at the end of the statement, so the script is
  // complete before anything runs it.
  std::ofstream(tools + "/svnadmin") << "#!/bin/sh\npwd > '" << tools << "/used'\necho \"$@\" >> '" << tools
                                      << "/used'\nexec svnadmin \"$@\"\n";
  fs::permissions(tools + "/svnadmin", fs::perms::owner_all);
  auto run = std::make_unique<app_run_setting_s>();
  // std::copy below writes no terminator; the zeroed record supplies the one after svn_exe_path.
  std::memset(run.get(), 0, sizeof(app_run_setting_s));
  // No svn.exe is made: the path only leads the page to the folder where the svnadmin script lies.
  const std::u16string exe = Win(tools + "/svn.exe");
  std::copy(exe.begin(), exe.end(), run->svn_exe_path);
  page_.SetRunSettings(run.get());
  page_.InitFolders();
  page_.m_nMaxDepth = 1;
  page_.ScanRepositoryTree();
  // Nothing is marked after a plain scan, so the call ends with a message and 0. The _conf folder
  // checked next was not made by the test.
  EXPECT_EQ(page_.CreateMarkedRepositories(page_.RootFolder()), 0);
  EXPECT_EQ(boxes.Last(), u"저장소 목록이 수정된 것이 없습니다.");
  EXPECT_TRUE(fs::is_directory(root_ + "/_conf"));
  // Repository rows named: their folders are made and they wait for "create".
  Focus(page_.PendingRow());
  // The scan's pending row is not a repository row, so a sibling is added, which is one at this
  // depth.
  page_.OnAddSiblingRow();
  ASSERT_TRUE(page_.PendingRow()->IsRepository());
  Edit(page_.PendingRow(), 2, u"alpha");
  Focus(Find(u"alpha"));
  page_.OnAddSiblingRow();
  Edit(page_.PendingRow(), 2, u"beta");
  EXPECT_TRUE(Find(u"alpha")->m_vtBookmark.lVal & SVN_ROW_MARK_CREATE);
  EXPECT_TRUE(fs::is_directory(root_ + "/alpha"));
  // beta keeps its own marks, but the exclude bit outweighs them: the question counts one
  // repository, no folder and one left out.
  Find(u"beta")->m_vtBookmark.lVal |= SVN_ROW_EXCLUDE;  // left out
  boxes.answers = {IDNO};
  // Answered No, it returns 0 and leaves the marks alone, so the second call below still finds
  // alpha to create and returns 1.
  EXPECT_EQ(page_.CreateMarkedRepositories(page_.RootFolder()), 0);
  EXPECT_NE(boxes.Last().find(u"총 1개의 SVN저장소(폴더 포함)가 수정되었습니다."), std::u16string::npos);
  EXPECT_NE(boxes.Last().find(u"SVN 저장소 : 1\n폴더 : 0\n제외된 폴더/저장소 : 1\n"), std::u16string::npos);
  EXPECT_FALSE(CSVNServerDlg::IsSvnRepositoryFolder(Win(root_ + "/alpha")));
  EXPECT_EQ(page_.CreateMarkedRepositories(page_.RootFolder()), 1);
  EXPECT_TRUE(CSVNServerDlg::IsSvnRepositoryFolder(Win(root_ + "/alpha")));
  EXPECT_FALSE(CSVNServerDlg::IsSvnRepositoryFolder(Win(root_ + "/beta")));
  // The low five bits must equal SVN_ROW_CREATED exactly; higher bits are not looked at.
  EXPECT_EQ(Find(u"alpha")->m_vtBookmark.lVal & 0x1F, SVN_ROW_CREATED);
  std::ifstream used(tools + "/used");
  std::string cwd, args;
  std::getline(used, cwd);
  std::getline(used, args);
  // Both sides are made canonical because the shell may spell the folder differently when a link
  // is part of the temporary path.
  EXPECT_EQ(fs::canonical(cwd), fs::canonical(root_));
  // The bare name "alpha" reaches the right folder only because the working folder is the root, as
  // checked on the line before.
  EXPECT_EQ(args, "create --fs-type fsfs alpha");
  EXPECT_NE(page_.LogText().find(u"수정된 저장소 목록 중 : 1개 저장\r\n"), std::u16string::npos);
}

TEST_F(SvnTreeTest, SharedAccessFilesConfigureTheNewRepositoryAndItsInitialFolders) {
  korvath::testing::MessageBoxes boxes;
  // The user has to be in the table before LoadUserGroups reads it, and the access files written
  // further down build on both.
  ASSERT_TRUE(svn_test::AddUser(db_, 1, {1, "kim", "Kim", "kim-Pw1", 1, 1, 0, 10}));
  page_.LoadUserGroups(TRUE);
  page_.m_bSharedAccessFiles = TRUE;
  page_.m_nMaxDepth = 1;
  page_.ScanRepositoryTree();
  Focus(page_.PendingRow());
  page_.OnAddSiblingRow();
  Edit(page_.PendingRow(), 2, u"alpha");
  ASSERT_EQ(page_.StoreAccessRule(1, 1, 0, 0, "alpha", 0, "/", 0, -2, 3), 1);
  fs::create_directories(root_ + "/_conf");
  ASSERT_GT(page_.WriteAccessFiles(1, 1, nullptr, TRUE), 0);
  int port = 0;
  // The server is up before alpha is a repository. svnserve opens a repository when a client asks
  // for it, so alpha can be reached as soon as it is made.
  const pid_t server = StartSvnserve(root_, &port);
  ASSERT_GT(server, 0);
  page_.m_nPort = static_cast<WORD>(port);
  // EXPECT and not ASSERT: a fatal failure would return before the kill below and leave the server
  // running.
  EXPECT_EQ(page_.CreateMarkedRepositories(page_.RootFolder()), 1);
  kill(server, SIGTERM);
  waitpid(server, nullptr, 0);
  const std::u16string log = page_.LogText();
  EXPECT_NE(log.find(u"저장소[alpha]의 기본 SVN 폴더 생성\r\n"), std::u16string::npos) << korvath::testing::U(log);
  // The user's password must not turn up in the log the page shows.
  EXPECT_EQ(log.find(u"kim-Pw1"), std::u16string::npos);
  EXPECT_FALSE(fs::exists(root_ + "/alpha/conf/passwd"));
  std::ifstream conf(root_ + "/alpha/conf/svnserve.conf");
  std::string text((std::istreambuf_iterator<char>(conf)), std::istreambuf_iterator<char>());
  // The path counts from alpha/conf: one step up is alpha, two are the root, then _conf/passwd.
  // All repositories at this level can so share one file, and alpha has no passwd of its own.
  EXPECT_NE(text.find("password-db = ../../_conf/passwd"), std::string::npos) << text;
  // svnlook reads the repository on disk, so it works although the server has been stopped.
  const std::string tree = Shell("svnlook tree --full-paths '" + root_ + "/alpha'");
  for (const char* f : {"trunk/", "branches/", "tags/"}) EXPECT_NE(tree.find(f), std::string::npos) << tree;
}

TEST_F(SvnTreeTest, DeletesRowsInsideTheRootOnly) {
  korvath::testing::MessageBoxes boxes;
  MakeRepo("team/proj");
  MakeRepo("team/web");
  fs::create_directories(base_ + "/outside/keep");
  // Deleting through this link would remove files outside the root.
  fs::create_directory_symlink(base_ + "/outside", root_ + "/team/link");
  page_.m_nMaxDepth = 2;
  // Index 1 ties the rule stored next to this row; the counts at the end use it to see that the
  // row, its rules and its folders are gone together.
  ASSERT_EQ(page_.SaveRepositoryRow(1, 1, 0, 0, "team/proj", "", 2, 0), 1);
  ASSERT_EQ(page_.StoreAccessRule(1, 1, 1, 0, "team/proj", 0, "/", 0, -2, 3), 1);
  page_.ScanRepositoryTree();
  ASSERT_EQ(Find(u"team/proj")->RepoIndex(), 1);
  EXPECT_EQ(Find(u"team/link"), nullptr);  // the link is no tree row
  // A row that is a link on disk: nothing goes.
  CSVNRepoRecord* fake = page_.AddTreeRow(Find(u"team"), 0, u"link", u"", FALSE, FALSE, FALSE);
  // The scan skips links, so the row was added by hand to get a deletion as far as the disk check.
  page_.RepoList().GetSelectedRows()->Select(RowOf(fake));
  page_.DeleteSelectedRows();
  EXPECT_EQ(boxes.Last(), u"Failed to delete");
  EXPECT_TRUE(fs::is_directory(base_ + "/outside/keep"));
  EXPECT_TRUE(fs::is_symlink(root_ + "/team/link"));
  // Removes the link itself, not the folder it points to.
  fs::remove(root_ + "/team/link");

  // The folder row team has children: they go, team stays.
  page_.ScanRepositoryTree();
  // The new scan also drops the hand-made link row, so team is left with its two real children.
  page_.RepoList().GetSelectedRows()->Select(RowOf(Find(u"team")));
  boxes.answers = {IDNO};
  page_.DeleteSelectedRows();
  EXPECT_EQ(boxes.LastCaption(), u"Delete");
  EXPECT_TRUE(fs::exists(root_ + "/team/proj"));
  page_.RepoList().GetSelectedRows()->Select(RowOf(Find(u"team")));
  page_.DeleteSelectedRows();
  EXPECT_EQ(boxes.Last(), u"Deleted");
  EXPECT_FALSE(fs::exists(root_ + "/team/proj"));
  EXPECT_FALSE(fs::exists(root_ + "/team/web"));
  EXPECT_TRUE(fs::is_directory(root_ + "/team"));
  // Removing the folder alone would not do: a leftover row would give its old index, comment and
  // rules to a later repository at the same path.
  EXPECT_EQ(Count(db_, "SELECT COUNT(*) FROM WX_SVN_REPOS WHERE repo_idx = 1"), 0);
  EXPECT_EQ(Count(db_, "SELECT COUNT(*) FROM WX_SVN_REPOS_AUTH WHERE repo_idx = 1"), 0);
  EXPECT_EQ(Count(db_, "SELECT COUNT(*) FROM WX_SVN_REPOS_DIR WHERE repo_idx = 1"), 0);
  EXPECT_NE(page_.LogText().find(Win(root_ + "/team/proj") + u" *(Successfully folder deleted)*\r\n"),
            std::u16string::npos);
}

// The button's checks run in order: a row without a name, a name without a folder on disk, and a
// real folder. Only the last may reach the shell.
TEST_F(SvnTreeTest, TheNameButtonOpensTheRowFolder) {
  korvath::testing::MessageBoxes boxes;
  std::vector<std::u16string> opened;
  // Returning true marks the request as handled, so no file manager opens. The hook refers to the
  // local vector and must be taken out again before the test ends.
  platform::ui::SetShellExecuteTestHook([&opened](const platform::ui::ShellExecuteRequest& r) {
    opened.push_back(r.file);
    return true;
  });
  fs::create_directories(root_ + "/web");
  page_.ScanRepositoryTree();
  auto press = [this](CXTPReportRecord* record, int cell) {
    XTP_NM_REPORTITEMCONTROL nm{};
    nm.pRow = RowOf(record);
    nm.pColumn = page_.RepoList().GetColumns()->Find(cell);
    page_.OnTreeCellButton(&nm);
  };
  press(page_.PendingRow(), 2);
  EXPECT_EQ(boxes.Last(), u"폴더명을 적어주세요");
  // The record exists only in the tree; no folder was made for it.
  CSVNRepoRecord* ghost = page_.AddTreeRow(nullptr, 0, u"ghost", u"", FALSE, FALSE, FALSE);
  press(ghost, 2);
  EXPECT_EQ(boxes.Last(), u"폴더가 존재하지 않습니다.\n먼저 생성/초기화를 해주세요");
  EXPECT_TRUE(opened.empty());
  press(Find(u"web"), 2);
  platform::ui::SetShellExecuteTestHook(nullptr);
  // Comparing the whole list also shows that the folder was opened exactly once.
  EXPECT_EQ(opened, std::vector<std::u16string>{Win(root_ + "/web")});
  // The button of cell 7 initialises: at level 1 of max depth 1 it asks first.
  boxes.answers = {IDNO};
  press(Find(u"web"), 7);
  EXPECT_EQ(boxes.LastCaption(), u"init");
  EXPECT_FALSE(Find(u"web")->IsRepository());
  // Yes without shared access files: the repository keeps svnadmin's own configuration.
  press(Find(u"web"), 7);
  EXPECT_TRUE(CSVNServerDlg::IsSvnRepositoryFolder(Win(root_ + "/web")));
  EXPECT_TRUE(Find(u"web")->IsRepository());
  EXPECT_NE(page_.LogText().find(u" Keep default config. \r\n"), std::u16string::npos);
}

TEST_F(SvnTreeTest, FirstConfiguredRepositoryBecomesCurrent) {
  MakeRepo("beta");
  MakeRepo("alpha");
  fs::create_directories(root_ + "/plain");
  // The result is the number of repositories, so plain is not counted. alpha becomes current
  // although beta was made first: the order is by name.
  EXPECT_EQ(page_.SelectFirstRepository(), 2);
  EXPECT_EQ(page_.CurrentRepository(), u"alpha");
  // Refresh: the tree scanned again and the root's password file counted.
  korvath::testing::MessageBoxes boxes;
  fs::create_directories(root_ + "/_conf");
  std::ofstream(root_ + "/_conf/passwd") << "[users]\nkim = a\nlee = b\n";
  page_.RefreshTree();
  EXPECT_EQ(boxes.Last(), u"2 Users(with password) is loaded.");
  EXPECT_NE(Find(u"plain"), nullptr);
  // A refresh rebuilds the records, yet the selection is still on alpha.
  EXPECT_EQ(page_.SelectedRepoPath(), u"alpha");
}

}  // namespace

// ---- The tree in the page window: keys, edits and commands as a user gives them

class SvnTreeWindowTest : public ::testing::Test {
 protected:
  // Here the page is created as a real window, which reads its settings and scans the root while
  // it is being created. The profile values, company, type and database must therefore all be in
  // place before Create.
  void SetUp() override {
    platform::ui::EnsureApplication();
    char tmpl[] = "/tmp/kv_svntreewnd_XXXXXX";
    base_ = mkdtemp(tmpl);
    root_ = base_ + "/repos";
    fs::create_directories(root_ + "/docs");
    ASSERT_EQ(sqlite3_open((base_ + "/svn.db").c_str(), &db_), SQLITE_OK);
    ASSERT_TRUE(svn_test::CreateSvnTables(db_));
    platform::ApplicationProfile& p = platform::AppProfile();
    p.WriteProfileString(u"Settings", u"SVN-WorkFolder-1", (Win(root_) + u"\\").c_str());
    p.WriteProfileInt(u"Settings", u"SVN-m_nMaxSvnDirDepth-1", 1);
    // Keeps creation from starting a server that these tests do not use.
    p.WriteProfileInt(u"Settings", u"SVN-StartServerOnCreated-1", 0);
    p.WriteProfileInt(u"Settings", u"SVN-m_bSvnCommonConfFile-1", 0);
    ASSERT_TRUE(host_.CreateEx(0, AfxRegisterWndClass(0), u"host", WS_OVERLAPPEDWINDOW, 0, 0, 1000, 700, nullptr,
                               nullptr));
    page_.SetCompanyIndexPtr(&company_);
    page_.SetTypeIndex(1);
    page_.SetDatabase(db_);
    ASSERT_TRUE(page_.Create(IDD_SVN_SERVER_DLG, &host_));
    page_.ShowWindow(SW_SHOW);
    host_.ShowWindow(SW_SHOW);
  }
  // The page is destroyed before its host and before the database closes, as its own clean-up may
  // still need both. Pumping handles messages left in the queue while the members still exist.
  void TearDown() override {
    if (page_.GetSafeHwnd()) page_.DestroyWindow();
    if (host_.GetSafeHwnd()) host_.DestroyWindow();
    platform::ui::PumpMessages();
    sqlite3_close(db_);
    std::error_code ec;
    fs::remove_all(base_, ec);
  }
  // Unlike the fixture above this does not populate the list first, so a test that changes records
  // itself calls Populate before asking.
  CXTPReportRow* RowOf(CXTPReportRecord* record) { return page_.RepoList().GetRows()->Find(record); }

  int company_ = 1;
  std::string base_, root_;
  sqlite3* db_ = nullptr;
  CWnd host_;
  CSVNServerDlg page_;
};

TEST_F(SvnTreeWindowTest, EnterNamesAFolderAndTheCommandsDeleteIt) {
  korvath::testing::MessageBoxes boxes;
  CMyReportCtrl& list = page_.RepoList();
  ASSERT_EQ(list.GetRecords()->GetCount(), 2);  // docs and the pending row, from the scan at creation
  // Enter on the list: a new top-level row, focused, its name open for editing.
  MSG enter{list.GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
  // TRUE means the page has consumed the key, so it gets no further handling as the dialog's
  // default Enter.
  EXPECT_TRUE(page_.PreTranslateMessage(&enter));
  CSVNRepoRecord* row = page_.PendingRow();
  ASSERT_EQ(list.GetRecords()->GetCount(), 3);
  ASSERT_EQ(list.GetFocusedRow()->GetRecord(), row);
  EXPECT_TRUE(list.IsEditMode());
  // Closes the editor, so that edit mode seen after the next command is that command's doing.
  list.EndEdit(FALSE);
  // Items 578 and 579 open the name and the comment cell of the focused row.
  page_.SendMessage(WM_COMMAND, MAKEWPARAM(ID_SVN_EDIT_COMMENT, 0), 0);
  EXPECT_TRUE(list.IsEditMode());
  EXPECT_EQ(list.GetFocusedColumn(), list.GetColumns()->Find(5));
  list.EndEdit(FALSE);
  page_.SendMessage(WM_COMMAND, MAKEWPARAM(ID_SVN_EDIT_NAME, 0), 0);
  EXPECT_EQ(list.GetFocusedColumn(), list.GetColumns()->Find(2));
  list.EndEdit(FALSE);
  // The name typed: the list reports it to the page window, which makes the folder.
  list.CommitEdit(RowOf(row), list.GetColumns()->Find(2), u"notes");
  // No handler is installed by the test here: the folder appears only if the notification travels
  // from the list through the page window.
  EXPECT_TRUE(fs::is_directory(root_ + "/notes"));
  EXPECT_EQ(std::u16string(row->Folder().GetString()), u"notes");
  EXPECT_EQ(list.GetRecords()->GetCount(), 4);  // a new pending row follows

  // Button 1071 with the row selected, answered Yes: the folder goes.
  list.Populate();
  list.GetSelectedRows()->Select(RowOf(row));
  page_.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SVN_DELETE_BTN, BN_CLICKED), 0);
  EXPECT_EQ(boxes.Last(), u"Deleted");
  EXPECT_FALSE(fs::exists(root_ + "/notes"));
  EXPECT_TRUE(fs::is_directory(root_ + "/docs"));

  // "Refresh..." scans again and reports the root's password file.
  page_.SendMessage(WM_COMMAND, MAKEWPARAM(ID_SVN_REFRESH, 0), 0);
  // No _conf/passwd was written in this fixture, hence the report of none.
  EXPECT_EQ(boxes.Last(), u"User(with password) is none.");
  // Back to docs and a pending row: the rows added by Enter and by naming are not on disk, so the
  // scan does not bring them back.
  EXPECT_EQ(list.GetRecords()->GetCount(), 2);
}
