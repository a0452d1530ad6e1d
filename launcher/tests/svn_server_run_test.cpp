// The Subversion page's runner, backup, restore and checkout: the command
// texts and their argument vectors, and (below) the page against a real
// svnserve, svnadmin and svn on 127.0.0.1.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "svn_server_run.h"
#include "test_helpers.h"

namespace {

using korvath::testing::U;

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
    svn_cmd_values_s v = Values();
    v.folder = c.folder;
    v.outFolder = c.out;
    v.message = u"hello";
    EXPECT_EQ(U(SvnExpandCommand(c.tmpl, v)), U(c.expect)) << U(c.tmpl);
  }
  // A value holding a placeholder's name is not expanded again.
  svn_cmd_values_s v = Values();
  v.repository = u"{PWD}";
  EXPECT_EQ(U(SvnExpandCommand(u"{R}", v)), "{PWD}");
}

TEST(SvnRunCommands, ArgumentsKeepValuesWholeAndThePasswordOffTheLine) {
  svn_cmd_values_s v = Values();
  v.tools = u"";
  v.repository = u"proj";
  v.folder = kSvnDefaultTrunk;
  v.outFolder = korvath::testing::Win("/tmp/work dir");
  svn_command_s c;
  ASSERT_TRUE(SvnCommandFromTemplate(kSvnCmdCheckout, v, &c));
  const std::vector<std::string> expect = {"svn.exe", "checkout", "svn://localhost:3690/proj/trunk", "/tmp/work dir",
                                           "--no-auth-cache", "--username", "admin", "--password-from-stdin"};
  EXPECT_EQ(c.args, expect);
  EXPECT_EQ(c.input, "p\"w d\n");
  EXPECT_EQ(U(c.display).find("p\"w"), std::string::npos);
  EXPECT_NE(U(c.display).find("--password \"********\""), std::string::npos);

  // The three lines of the initial folders are three commands.
  int lines = 0;
  std::u16string all = kSvnCmdInitialFolders;
  for (size_t from = 0; from < all.size();) {
    size_t end = all.find(u"\r\n", from);
    ASSERT_TRUE(SvnCommandFromTemplate(all.substr(from, end - from), v, &c));
    EXPECT_EQ(c.args[1], "mkdir");
    EXPECT_EQ(c.args.back(), "--password-from-stdin");
    ++lines;
    from = end + 2;
  }
  EXPECT_EQ(lines, 3);
  EXPECT_FALSE(SvnCommandFromTemplate(u"\r\n", v, &c));
}

TEST(SvnRunCommands, ServerAndToolCommands) {
  svn_command_s s = SvnServeCommand(u"C:\\Tools\\", korvath::testing::Win("/srv/repos/"), 3690, "");
  const std::vector<std::string> serve = {"C:\\Tools\\svnserve.exe", "-d", "--foreground", "-r", "/srv/repos",
                                          "--listen-port", "3690"};
  EXPECT_EQ(s.args, serve);
  svn_command_s mk = SvnMakeFolderCommand(u"", 4000, u"team/proj", u"tags", "admin", "secret");
  const std::vector<std::string> mkdir = {"svn.exe", "mkdir", "svn://localhost:4000/team/proj/tags",
                                          "--non-interactive", "-m", "tags", "--no-auth-cache", "--username",
                                          "admin", "--password-from-stdin"};
  EXPECT_EQ(mk.args, mkdir);
  EXPECT_EQ(mk.input, "secret\n");
  EXPECT_EQ(U(mk.display).find("secret"), std::string::npos);
  svn_command_s load = SvnLoadDumpCommand(u"", korvath::testing::Win("/srv/repos/proj"), true, u"C:\\d\\x.dump");
  EXPECT_EQ(U(load.display), "svnadmin load  --force-uuid " + U(korvath::testing::Win("/srv/repos/proj")) +
                                 " < \"C:/d/x.dump\"");
  EXPECT_EQ(load.args.back(), "/srv/repos/proj");
}

TEST(SvnRunCommands, PortNamesInfoAndArchives) {
  struct PortCase {
    const char16_t* text;
    WORD port;
  } ports[] = {{u"80", 3690}, {u"1000", 3690}, {u"1001", 1001}, {u"3691", 3691}, {u"60000", 60000},
               {u"60001", 60000}, {u"70000", 60000}, {u"", 3690}, {u"abc", 3690}};
  for (const PortCase& p : ports) EXPECT_EQ(SvnServePort(p.text), p.port) << U(p.text);

  struct NameCase {
    const char16_t* file;
    const char16_t* repo;
  } names[] = {{u"proj_20250101-101010.dump", u"proj"}, {u"my_proj_x.dump", u"my_proj"}, {u"plain", u"plain"},
               {u"_x.dump", u""}, {u".._1.dump", u""}, {u"a\"b_1.dump", u""}, {u"a\tb_1.dump", u""}};
  for (const NameCase& n : names) EXPECT_EQ(U(SvnDumpRepositoryName(n.file)), U(n.repo)) << U(n.file);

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
  EXPECT_EQ(SvnReadInfo("svn: E170013: Unable to connect", 31, &rev, &st), 0);

  SYSTEMTIME t{};
  t.wYear = 2026, t.wMonth = 3, t.wDay = 4, t.wHour = 5, t.wMinute = 6, t.wSecond = 7;
  EXPECT_EQ(U(SvnBackupStamp(t)), "20260304-050607");
  EXPECT_EQ(U(SvnBackupArchivePath(u"C:\\Repo_Db", u"team/proj", SvnBackupStamp(t))),
            "C:\\Repo_Db\\team_proj_20260304-050607.zip");
}

}  // namespace
