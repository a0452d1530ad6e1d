// The folders behind the Subversion page's tree: listing, tree names, and a
// deletion that stays inside the root and follows no link (real folders,
// real svnadmin repositories).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "svn_repo_tree.h"
#include "svn_server_dlg.h"
#include "test_helpers.h"

namespace fs = std::filesystem;
using korvath::testing::Shell;
using korvath::testing::W;
using korvath::testing::Win;

namespace {

// Works on a root one level below the temporary folder, which leaves room beside the root for
// folders that a deletion must not reach.
class SvnTreeFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name into its argument, so this has to be an array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/kv_svntree_XXXXXX";
    base_ = mkdtemp(tmpl);
    root_ = base_ + "/repos";
    fs::create_directories(root_);
  }
  void TearDown() override {
    // A test takes the write permission from a folder; if it fails halfway, remove_all could not
    // empty that folder without this.
    Shell("chmod -R u+rwx '" + base_ + "'");
    std::error_code ec;
    fs::remove_all(base_, ec);
  }
  std::u16string Root() const { return Win(root_); }
  // Joins the texts without resolving them, so ".." and links reach the tested functions as
  // written.
  std::u16string Sys(const std::string& rel) const { return Win(root_ + "/" + rel); }
  std::string base_, root_;
};

TEST_F(SvnTreeFilesTest, ListingSkipsTheToolFoldersHiddenEntriesAndLinks) {
  // _BACKUP_files differs in case from the folder the page makes and still has to be skipped.
  for (const char* d : {"beta", "Alpha", "_conf", "_BACKUP_files", "CVS", ".svn", ".hidden", "gamma"})
    fs::create_directories(root_ + "/" + d);
  std::ofstream(root_ + "/readme.txt") << "x";
  fs::create_directory_symlink(base_, root_ + "/up");
  std::vector<std::u16string> names;
  int seen = 0;
  ASSERT_TRUE(svn_tree::ListTreeFolders(Root(), &names, &seen));
  EXPECT_EQ(names, (std::vector<std::u16string>{u"Alpha", u"beta", u"gamma"}));
  // Entries whose names begin with a dot are not counted, while the skipped tool folders are: ten
  // entries exist, eight are seen.
  EXPECT_EQ(seen, 8);  // six visible folders, the file and the link
  EXPECT_FALSE(svn_tree::ListTreeFolders(Sys("missing"), &names, &seen));
}

TEST_F(SvnTreeFilesTest, TreeNamesAreOnePathPart) {
  struct Case {
    // A name is refused for containing ".." anywhere, so a..b fails although it is a single part,
    // and 256 characters are too many.
    std::u16string name;
    bool ok;
  } cases[] = {{u"proj", true},    {u"팀-1 v2", true}, {u"", false},     {u"..", false},  {u".", false},
               {u"a/b", false},    {u"a\\b", false},   {u"a..b", false}, {u"x\"y", false}, {u"x'y", false},
               {u"tab\tx", false}, {u"line\n", false}, {u"c:", false},   {std::u16string(256, u'a'), false}};
  for (const Case& c : cases) EXPECT_EQ(svn_tree::IsTreeName(c.name), c.ok) << platform::WideToUtf8(c.name);
  EXPECT_EQ(svn_tree::RowFolder(u"C:\\Repo\\", u"team/proj"), u"C:\\Repo\\team\\proj");
  // One bad part empties the whole result instead of being dropped, so the caller never gets a
  // shortened path to some other folder.
  EXPECT_EQ(svn_tree::RowFolder(u"C:\\Repo\\", u"team/../../etc"), u"");
  // An empty row path gives an empty text and not the root itself.
  EXPECT_EQ(svn_tree::RowFolder(u"C:\\Repo\\", u""), u"");
}

TEST_F(SvnTreeFilesTest, FolderPlaceAgainstTheRoot) {
  fs::create_directories(root_ + "/team/proj");
  fs::create_directories(base_ + "/outside/keep");
  fs::create_directory_symlink(base_ + "/outside", root_ + "/link");
  using svn_tree::Place;
  EXPECT_EQ(svn_tree::FolderPlace(Root(), Sys("team/proj")), Place::kInside);
  EXPECT_EQ(svn_tree::FolderPlace(Root(), Sys("team/none")), Place::kMissing);
  EXPECT_EQ(svn_tree::FolderPlace(Root(), Sys("link")), Place::kLink);
  // keep is a real folder, but a link lies on the way to it, and that decides.
  EXPECT_EQ(svn_tree::FolderPlace(Root(), Sys("link/keep")), Place::kLink);
  EXPECT_EQ(svn_tree::FolderPlace(Root(), Sys("team/../..")), Place::kOutside);
  // The root counts as outside itself, which protects it from being deleted as one of its own
  // folders.
  EXPECT_EQ(svn_tree::FolderPlace(Root(), Root()), Place::kOutside);
  EXPECT_EQ(svn_tree::FolderPlace(Root(), Win(base_ + "/outside")), Place::kOutside);
  // reposx begins with the same letters as repos, so the comparison has to respect whole path
  // parts. The folder does not exist either, yet the answer is kOutside and not kMissing.
  EXPECT_EQ(svn_tree::FolderPlace(Root(), Win(root_ + "x/team")), Place::kOutside);
}

TEST_F(SvnTreeFilesTest, DeletesARealRepositoryButNoLinkTarget) {
  int rc = -1;
  fs::create_directories(root_ + "/team");
  Shell("svnadmin create '" + root_ + "/team/proj'", &rc);
  ASSERT_EQ(rc, 0);
  fs::create_directories(base_ + "/outside/keep");
  std::ofstream(base_ + "/outside/keep/precious") << "data";
  // Two links out of the tree, one to a folder and one to a file. The deletion has to remove the
  // links themselves and leave what they point to.
  fs::create_directory_symlink(base_ + "/outside", root_ + "/team/proj/conf/escape");
  fs::create_symlink(base_ + "/outside/keep/precious", root_ + "/team/proj/file-link");
  // Without write permission on the folder its entries cannot be unlinked, so the deletion has to
  // restore the permission first.
  chmod((root_ + "/team/proj/db/revs").c_str(), 0500);  // read-only folders go too
  std::u16string log;
  auto sink = [&log](const std::u16string& t) { log += t; };
  EXPECT_EQ(svn_tree::DeleteFolderTree(Root(), Sys("team/proj"), true, sink), 1);
  EXPECT_FALSE(fs::exists(root_ + "/team/proj"));
  EXPECT_TRUE(fs::is_directory(root_ + "/team"));
  EXPECT_TRUE(fs::exists(base_ + "/outside/keep/precious"));
  EXPECT_NE(log.find(Sys("team/proj") + u"\\format *(File Deleted)*\r\n"), std::u16string::npos);
  // The link to a folder is logged as a deleted file, which shows that it was unlinked and not
  // entered.
  EXPECT_NE(log.find(Sys("team/proj") + u"\\conf\\escape *(File Deleted)*\r\n"), std::u16string::npos);
  EXPECT_NE(log.find(Sys("team/proj") + u" *(Delete Folder)*\r\n"), std::u16string::npos);

  // Without the remove flag the folder stays, empty.
  fs::create_directories(root_ + "/team/web/sub");
  std::ofstream(root_ + "/team/web/sub/a") << "a";
  // The result is 1 here as well: with false the contents go, including the folder sub, and only
  // web itself remains.
  EXPECT_EQ(svn_tree::DeleteFolderTree(Root(), Sys("team/web"), false, sink), 1);
  EXPECT_TRUE(fs::is_directory(root_ + "/team/web"));
  EXPECT_TRUE(fs::is_empty(root_ + "/team/web"));
}

TEST_F(SvnTreeFilesTest, RefusesLinksParentsAndTheRoot) {
  fs::create_directories(base_ + "/outside/keep");
  std::ofstream(base_ + "/outside/keep/precious") << "data";
  fs::create_directory_symlink(base_ + "/outside", root_ + "/link");
  std::ofstream(root_ + "/stay") << "s";
  std::u16string log;
  auto sink = [&log](const std::u16string& t) { log += t; };
  // A link, a path through a link, a path that climbs out, the root and its parent are each
  // refused with 0, even though removal was asked for.
  for (const std::u16string& target : {Sys("link"), Sys("link/keep"), Sys("x/../.."), Root(), Win(base_)})
    EXPECT_EQ(svn_tree::DeleteFolderTree(Root(), target, true, sink), 0) << platform::WideToUtf8(target);
  EXPECT_TRUE(fs::exists(base_ + "/outside/keep/precious"));
  EXPECT_TRUE(fs::is_symlink(root_ + "/link"));
  EXPECT_TRUE(fs::exists(root_ + "/stay"));
  // The deletions above log what they remove, so an empty log shows that each refusal came before
  // the first file was touched.
  EXPECT_TRUE(log.empty());
}

TEST_F(SvnTreeFilesTest, SvnserveConfMarksAConfiguredFolder) {
  int rc = -1;
  Shell("svnadmin create '" + root_ + "/proj'", &rc);
  ASSERT_EQ(rc, 0);
  // A conf folder without svnserve.conf in it, to show that the folder alone does not count as
  // configured.
  fs::create_directories(root_ + "/plain/conf");
  EXPECT_EQ(CSVNServerDlg::HasSvnserveConf(Sys("proj")), TRUE);
  EXPECT_EQ(CSVNServerDlg::HasSvnserveConf(Sys("plain")), FALSE);
}

}  // namespace
