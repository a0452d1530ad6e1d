// The local repository commands of the column-definition dialog against a
// throw-away svnserve: check-out, a second run that updates, commit, and a
// commit the server refuses. The client is a recorder in front of the real
// svn that keeps its argument vector and standard input.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "coldef_dlg_fixture.h"
#include "svn_server.h"
#include "text_cipher.h"

namespace {

namespace fs = std::filesystem;
using korvath::testing::SvnCommit;
using korvath::testing::SvnServer;

std::string U8(const std::u16string& s) { return platform::WideToUtf8(s); }

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// One server for the test program: "proj" (trunk and lib) and "locked",
// whose pre-commit hook refuses every commit.
struct Server {
  SvnServer svn;
  std::string error, recorder, argsFile, stdinFile;
  bool ok = false;
  int revision = 0;
  Server() {
    ok = svn.Start(&error) && svn.CreateRepository("proj", &error) && svn.CreateRepository("locked", &error);
    const SvnCommit first{"kvuser", "first", "", {}, {{"trunk/a.txt", "a1\n"}, {"lib/b.txt", "b1\n"}}, {}};
    ok = ok && svn.Commit("proj", first, &revision, &error);
    const SvnCommit locked{"kvuser", "first", "", {}, {{"trunk/l.txt", "l1\n"}}, {}};
    int lockedRevision = 0;
    ok = ok && svn.Commit("locked", locked, &lockedRevision, &error);
    const std::string hook = svn.base() + "/root/locked/hooks/pre-commit";
    std::ofstream(hook) << "#!/bin/sh\necho 'commits are closed' >&2\nexit 1\n";
    chmod(hook.c_str(), 0755);
    const std::string dir = svn.base() + "/rec";
    fs::create_directories(dir);
    recorder = dir + "/svn client.sh";  // a blank in the program's path
    argsFile = dir + "/args";
    stdinFile = dir + "/stdin";
    std::ofstream(recorder) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << argsFile
                            << "'; done\necho '--' >> '" << argsFile << "'\ncat > '" << stdinFile
                            << "'\nexec svn --config-dir '" << dir << "/config' \"$@\" < '" << stdinFile << "'\n";
    chmod(recorder.c_str(), 0755);
  }
  // The argument vectors of the runs since the last Clear, one per run.
  std::vector<std::vector<std::string>> Runs() const {
    std::vector<std::vector<std::string>> runs(1);
    for (const std::string& line : Lines(ReadFile(argsFile))) {
      if (line == "--")
        runs.emplace_back();
      else
        runs.back().push_back(line);
    }
    runs.pop_back();
    return runs;
  }
  void Clear() const {
    std::error_code ec;
    fs::remove(argsFile, ec);
    fs::remove(stdinFile, ec);
  }
};

Server& SharedServer() {
  static Server server;
  return server;
}

class RepoCmdsTest : public coldef_test::ColDefDlgTest {
 protected:
  void SetUp() override {
    ColDefDlgTest::SetUp();
    server_ = &SharedServer();
    ASSERT_TRUE(server_->ok) << server_->error;
    server_->Clear();
    user_.cipher_time[0] = 2026;
    user_.cipher_time[1] = 12;
    user_.cipher_time[2] = 31;
    Put(settings_.svn_exe_path, platform::Utf8ToWide(server_->recorder));
    Put(settings_.svn_uid, Enciphered(server_->svn.user()));
    Put(settings_.svn_pwd, Enciphered(server_->svn.password()));
    work_ = temp_ + "/work copies";
    SetList("proj/trunk@ src/main \n" + Url("proj/lib") + " @lib\nno folder here\n" + Url("proj/x") + "@  \n");
  }
  void TearDown() override {
    platform::ui::SetFileDialogTestHook(nullptr);
    ColDefDlgTest::TearDown();
  }
  std::string Url(const std::string& path) const { return server_->svn.Url(path); }
  // The list as the settings hold it; a line starting with "proj/" gets the server's address.
  void SetList(const std::string& text) {
    std::string list;
    for (const std::string& line : Lines(text)) list += (line.rfind("proj/", 0) == 0 ? Url(line) : line) + "\n";
    list_ = platform::Utf8ToWide(list);
    settings_.svn_scripts = list_.data();
  }
  template <size_t N>
  static void Put(WCHAR (&field)[N], const std::u16string& text) {
    std::memset(field, 0, sizeof field);
    std::char_traits<char16_t>::copy(field, text.c_str(), std::min(text.size(), N - 1));
  }
  std::u16string Enciphered(const std::string& plain) const {
    char key[GFX_CIPHER_BASE_KEY_MAX + 1] = {};
    GfxGetCipherBaseKey(GFX_CIPHER_KEY_SETTINGS, key);
    const std::u16string wide = platform::Utf8ToWide(plain);
    int length = 0;
    char* cipher = GfxCipherEncrypt2W(wide.c_str(), key, &length, user_.cipher_time[0], user_.cipher_time[1],
                                      user_.cipher_time[2], 0, 0, 0, 0, 0, 0, FALSE);
    const std::u16string out = cipher ? platform::Utf8ToWide(std::string(cipher, length)) : u"";
    std::free(cipher);
    return out;
  }
  // The folder picker answers with `folder`.
  void PickFolder(const std::string& folder) {
    platform::ui::SetFileDialogTestHook(
        [this, folder](const platform::ui::FileDialogRequest& r, std::vector<std::u16string>& chosen) {
          picker_title_ = r.title;
          chosen = {platform::Utf8ToWide(folder)};
          return true;
        });
  }
  std::string Svn(const std::vector<std::string>& args) {
    std::string out;
    std::vector<std::string> all = {
        "svn",        "--non-interactive",    "--no-auth-cache", "--username", server_->svn.user(),
        "--password", server_->svn.password()};
    all.insert(all.end(), args.begin(), args.end());
    EXPECT_EQ(korvath::testing::RunProgram(all, "", &out), 0) << out;
    return out;
  }
  Server* server_ = nullptr;
  std::string work_;
  std::u16string list_, picker_title_;
};

// The whole round: the picked folder becomes the work folder, the first run
// checks the two lines out ('/' folders below it), the second updates them,
// and a commit sends a change. The password only ever goes to the standard
// input; the user name stays on the command line.
TEST_F(RepoCmdsTest, CheckOutThenUpdateThenCommit) {
  Open();
  PickFolder(work_);
  boxes_.shown.clear();
  Click(CPlugInColDefDlg::ID_COLDEF_REPO_INIT);
  EXPECT_EQ(boxes_.Texts(), std::vector<std::u16string>{u"SUCCESS"});
  EXPECT_EQ(boxes_.LastCaption(), u"INFORMATION");
  EXPECT_EQ(U8(picker_title_), "Select Work Folder : \n");
  EXPECT_EQ(std::u16string(settings_.work_src_path), platform::Utf8ToWide(work_) + u"\\");
  EXPECT_EQ(settings_.change_flags, 1);
  EXPECT_EQ(ReadFile(work_ + "/src/main/a.txt"), "a1\n");
  EXPECT_EQ(ReadFile(work_ + "/lib/b.txt"), "b1\n");

  auto runs = server_->Runs();
  ASSERT_EQ(runs.size(), 2u);
  const std::vector<std::string> tail = {"--no-auth-cache", "--username", server_->svn.user(), "--password-from-stdin"};
  EXPECT_EQ(runs[0], (std::vector<std::string>{"co", Url("proj/trunk"), work_ + "/src/main", tail[0], tail[1], tail[2],
                                               tail[3]}));
  EXPECT_EQ(runs[1][0], "co");
  EXPECT_EQ(runs[1][2], work_ + "/lib");
  for (const auto& run : runs)
    for (const std::string& arg : run) EXPECT_EQ(arg.find(server_->svn.password()), std::string::npos) << arg;
  EXPECT_EQ(ReadFile(server_->stdinFile), server_->svn.password() + "\n");

  // Someone else commits; the second run updates the working copies.
  int revision = 0;
  ASSERT_TRUE(
      server_->svn.Commit("proj", {"bob", "second", "", {}, {{"trunk/a.txt", "a2\n"}}, {}}, &revision, &server_->error))
      << server_->error;
  server_->Clear();
  boxes_.shown.clear();
  Click(CPlugInColDefDlg::ID_COLDEF_REPO_INIT);
  EXPECT_EQ(boxes_.Texts(), std::vector<std::u16string>{u"SUCCESS"});
  runs = server_->Runs();
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0], (std::vector<std::string>{"up", work_ + "/src/main", tail[0], tail[1], tail[2], tail[3]}));
  EXPECT_EQ(runs[1][0], "up");
  EXPECT_EQ(ReadFile(work_ + "/src/main/a.txt"), "a2\n");

  // A local change is committed (the message is empty).
  std::ofstream(work_ + "/lib/b.txt") << "b2\n";
  server_->Clear();
  boxes_.shown.clear();
  Click(CPlugInColDefDlg::ID_COLDEF_REPO_COMMIT);
  EXPECT_EQ(boxes_.Texts(), std::vector<std::u16string>{u"SUCCESS"});
  runs = server_->Runs();
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[1],
            (std::vector<std::string>{"commit", work_ + "/lib", "-m", "", tail[0], tail[1], tail[2], tail[3]}));
  EXPECT_EQ(Svn({"cat", Url("proj/lib/b.txt")}), "b2\n");
  const std::string info = Svn({"info", "--show-item", "last-changed-author", Url("proj/lib/b.txt")});
  EXPECT_EQ(info, server_->svn.user() + "\n");
}

// A commit the server refuses is a failure, though the client started.
TEST_F(RepoCmdsTest, ARefusedCommitIsReportedAsFailed) {
  SetList("proj/trunk@kept\n" + Url("locked/trunk") + "@closed\n");
  Put(settings_.work_src_path, platform::Utf8ToWide(work_));
  Open();
  boxes_.shown.clear();
  Click(CPlugInColDefDlg::ID_COLDEF_REPO_UPDATE);  // not a working copy yet: both updates fail
  EXPECT_EQ(boxes_.Texts(), std::vector<std::u16string>{u"FAILED"});
  EXPECT_EQ(boxes_.LastCaption(), u"ERROR");
  // The update gave the work folder its separator.
  EXPECT_EQ(std::u16string(settings_.work_src_path), platform::Utf8ToWide(work_) + u"\\");

  PickFolder(work_);
  boxes_.shown.clear();
  Click(CPlugInColDefDlg::ID_COLDEF_REPO_INIT);
  ASSERT_EQ(boxes_.Texts(), std::vector<std::u16string>{u"SUCCESS"});
  EXPECT_EQ(settings_.change_flags, 0);  // the same folder: nothing changed
  std::ofstream(work_ + "/kept/a.txt") << "local\n";
  std::ofstream(work_ + "/closed/l.txt") << "local\n";
  server_->Clear();
  boxes_.shown.clear();
  Click(CPlugInColDefDlg::ID_COLDEF_REPO_COMMIT);
  EXPECT_EQ(boxes_.Texts(), std::vector<std::u16string>{u"FAILED"});
  EXPECT_EQ(server_->Runs().size(), 2u);  // the refused line did not stop the other
  EXPECT_EQ(Svn({"cat", Url("locked/trunk/l.txt")}), "l1\n");
}

// The settings are checked before anything runs; a kind with no command
// runs nothing.
TEST_F(RepoCmdsTest, MissingSettingsRunNothing) {
  struct Case {
    const char* what;
    std::u16string client, user;
    const char* box;
  };
  const std::u16string recorder = platform::Utf8ToWide(server_->recorder);
  const std::u16string uid(settings_.svn_uid);
  const Case cases[] = {
      {"no client", u"", uid, "SVN Path/Account/Pasword not entered.\nPlease modify configuration."},
      {"no user", recorder, u"", "SVN Path/Account/Pasword not entered.\nPlease modify configuration."},
      {"missing client", platform::Utf8ToWide(temp_ + "/nowhere/svn"), uid,
       "SVN execution file does not exist.\nPlease modify configuration."},
  };
  Put(settings_.work_src_path, platform::Utf8ToWide(work_));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Put(settings_.svn_exe_path, c.client);
    Put(settings_.svn_uid, c.user);
    CPlugInColDefDlg& dlg = Open();
    PickFolder(work_);
    for (const UINT id : {CPlugInColDefDlg::ID_COLDEF_REPO_INIT, CPlugInColDefDlg::ID_COLDEF_REPO_UPDATE,
                          CPlugInColDefDlg::ID_COLDEF_REPO_COMMIT}) {
      boxes_.shown.clear();
      Click(id);
      ASSERT_EQ(boxes_.shown.size(), 1u) << id;
      EXPECT_EQ(U8(boxes_.Last()), c.box);
      EXPECT_EQ(boxes_.LastCaption(), u"ERROR");
    }
    EXPECT_EQ(dlg.InitRepositorySrc(platform::Utf8ToWide(work_).c_str(), CPlugInColDefCore::REPO_UPDATE, nullptr), 0);
  }
  Put(settings_.svn_exe_path, recorder);
  Put(settings_.svn_uid, uid);
  CPlugInColDefDlg& dlg = Open();
  EXPECT_EQ(dlg.InitRepositorySrc(platform::Utf8ToWide(work_).c_str(), 4, nullptr), 0);
  EXPECT_FALSE(fs::exists(server_->argsFile));
}

// Lines are "address@folder": blanks trimmed, '/' turned into '\', and a
// line without '@' or a folder skipped.
TEST_F(RepoCmdsTest, TheRepositoryListNamesAddressesAndFolders) {
  const auto lines = CPlugInColDefCore::ParseRepositoryList(
      u"svn://h/a  @ src/main/x \r\nno at sign\nsvn://h/b@\nsvn://h/c@ \n@lonely\nsvn://h/d@e@f\n");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(std::u16string(lines[0].address.GetString()), u"svn://h/a");
  EXPECT_EQ(std::u16string(lines[0].folder.GetString()), u"src\\main\\x");
  EXPECT_EQ(std::u16string(lines[1].address.GetString()), u"");
  EXPECT_EQ(std::u16string(lines[1].folder.GetString()), u"lonely");
  EXPECT_EQ(std::u16string(lines[2].address.GetString()), u"svn://h/d");
  EXPECT_EQ(std::u16string(lines[2].folder.GetString()), u"e@f");
}

}  // namespace
