#include "work_report_git.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "platform/base/codepage.h"

namespace {

using std::u16string;

std::string U8(const u16string& s) { return platform::WideToUtf8(s); }

// One record of the log text as git prints it.
std::string Record(const std::string& author, const std::string& email, const std::string& id,
                   const std::string& date, const std::string& subject, const std::string& nameStatus) {
  std::string r = "\x1e" + author + "\x1f" + email + "\x1f" + "Committer\x1f" + "c@example.com\x1f" + id + "\x1f" +
                  date + "\x1f" + subject + "\x1f";
  if (!nameStatus.empty()) r += "\n" + nameStatus;
  return r;
}

// ---- log reader

TEST(WorkReportGitTest, LogReaderKeepsEveryFieldWhateverTheSubjectHolds) {
  const std::string awkward = "say \"hi\" <b> ]]> \x01\x1f\x1e end";
  const std::string text = Record("Kim \xea\xb9\x80", "kim@example.com", "1a2b3c4", "2024-01-02 10:11:12 +0900",
                                  awkward, "A\tsrc/a.cpp\nM\tb.h\n") +
                           "\n" +
                           Record("Lee\x1fJr", "lee@example.com", "deadbee", "2024-01-01 09:00:00 -0500", "", "") +
                           "\n";
  std::vector<git_log_entry_s> entries;
  ASSERT_TRUE(GfxReadGitLog(text.data(), text.size(), &entries));
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(U8(entries[0].author), "Kim \xea\xb9\x80");
  EXPECT_EQ(U8(entries[0].email), "kim@example.com");
  EXPECT_EQ(U8(entries[0].committer), "Committer");
  EXPECT_EQ(U8(entries[0].committerEmail), "c@example.com");
  EXPECT_EQ(U8(entries[0].commitId), "1a2b3c4");
  EXPECT_EQ(U8(entries[0].dateText), "2024-01-02 10:11:12 +0900");
  EXPECT_EQ(U8(entries[0].subject), awkward);
  EXPECT_EQ(U8(entries[0].nameStatus), "A\tsrc/a.cpp\nM\tb.h");
  // A mark inside a name goes to the author; an empty subject and block stay empty.
  EXPECT_EQ(U8(entries[1].author), "Lee\x1fJr");
  EXPECT_EQ(U8(entries[1].email), "lee@example.com");
  EXPECT_EQ(U8(entries[1].dateText), "2024-01-01 09:00:00 -0500");
  EXPECT_EQ(entries[1].subject, u"");
  EXPECT_EQ(entries[1].nameStatus, u"");
}

TEST(WorkReportGitTest, LogReaderRefusesMalformedTextWhole) {
  const std::string good = Record("A", "a@x", "abcd123", "2024-01-02 10:11:12 +0900", "s", "M\tx.c");
  struct Case {
    std::string text;
    bool ok;
    size_t entries;
  } cases[] = {
      {"", true, 0},
      {" \r\n\t", true, 0},
      {good, true, 1},
      {"\n\n" + good + "\n\n" + good, true, 2},
      {"fatal: not a git repository\n", false, 0},
      {"warning: x\n" + good, false, 0},
      {good + "\n" + "\x1e" "A\x1f" "a@x\x1f" "abcd123\x1f" "2024-01-02 10:11:12 +0900\x1f" "s\x1f", false, 0},
      {good + "\n" + Record("A", "a@x", "not-hex", "2024-01-02 10:11:12 +0900", "s", ""), false, 0},
      {good + "\n" + Record("A", "a@x", "abcd123", "2024-01-02", "s", ""), false, 0},
      {"\x1e" "A\x1f" "a@x\x1f" "C\x1f" "c@x\x1f" "abcd123\x1f" "2024-01-02 10:11:12 +0900\x1f" "s", false, 0},
  };
  for (const auto& c : cases) {
    std::vector<git_log_entry_s> entries(3);
    EXPECT_EQ(GfxReadGitLog(c.text.data(), c.text.size(), &entries), c.ok) << c.text;
    EXPECT_EQ(entries.size(), c.entries) << c.text;
  }
  EXPECT_FALSE(GfxReadGitLog("x", 1, nullptr));
}

TEST(WorkReportGitTest, LogReaderCutsTheNameStatusBlock) {
  std::string block;
  while (block.size() < 120000) block += "M\tsome/long/path/name.cpp\n";
  const std::string text = Record("A", "a@x", "abcd123", "2024-01-02 10:11:12 +0900", "s", block);
  std::vector<git_log_entry_s> entries;
  ASSERT_TRUE(GfxReadGitLog(text.data(), text.size(), &entries));
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].nameStatus.size(), size_t{GIT_WORK_NAME_STATUS_MAX});
}

// ---- file classes and name-status lines

TEST(WorkReportGitTest, FileClassByExtension) {
  struct Case {
    const TCHAR* name;
    int kind;
  } cases[] = {
      {u"a.txt", GIT_FILE_DOCUMENT},   {u"b.HWPX", GIT_FILE_DOCUMENT},   {u"main.CPP", GIT_FILE_SOURCE},
      {u"x.c", GIT_FILE_SOURCE},       {u"view.qml", GIT_FILE_SOURCE},   {u"app.rc2", GIT_FILE_SOURCE},
      {u"a.h", GIT_FILE_HEADER},       {u"a.hpp", GIT_FILE_HEADER},      {u"p.vcxproj.filters", GIT_FILE_PROJECT},
      {u"x.sln", GIT_FILE_PROJECT},    {u"t.tar.gz", GIT_FILE_ARCHIVE},  {u"a.7z", GIT_FILE_ARCHIVE},
      {u"m.obj", GIT_FILE_OBJECT},     {u"m.o", GIT_FILE_OBJECT},        {u"r.bat", GIT_FILE_EXECUTABLE},
      {u"l.so", GIT_FILE_LIBRARY},     {u"l.a", GIT_FILE_LIBRARY},       {u"i.jpeg", GIT_FILE_IMAGE},
      {u"i.ico", GIT_FILE_IMAGE},      {u"x.md", GIT_FILE_OTHER},        {u"x.", GIT_FILE_OTHER},
      {u"x.ls", GIT_FILE_OTHER},       {u"x.pp", GIT_FILE_OTHER},        {u"Makefile", GIT_FILE_NONE},
      {u"", GIT_FILE_NONE},            {nullptr, GIT_FILE_NONE},
  };
  for (const auto& c : cases) EXPECT_EQ(GfxGetGitFileClass(c.name), c.kind) << (c.name ? U8(c.name) : "null");
}

TEST(WorkReportGitTest, FileChangesCountByStatus) {
  struct Case {
    TCHAR status;
    const TCHAR* name;
    int commit_log_s::* counter;  // null: nothing counted
  } cases[] = {
      {u'M', u"a.CPP", &commit_log_s::sources_modified},   {u'A', u"a.cpp", &commit_log_s::sources_added},
      {u'D', u"a.cpp", &commit_log_s::sources_deleted},    {u'R', u"a.cpp", &commit_log_s::sources_added},
      {u'M', u"a.doc", &commit_log_s::documents_modified}, {u'A', u"a.doc", &commit_log_s::documents_added},
      {u'D', u"a.doc", &commit_log_s::documents_deleted},  {u'M', u"a.h", &commit_log_s::header_files},
      {u'D', u"a.h", nullptr},                             {u'D', u"a.obj", &commit_log_s::objects_deleted},
      {u'M', u"a.obj", &commit_log_s::object_files},       {u'A', u"a.dll", &commit_log_s::library_files},
      {u'A', u"a.png", &commit_log_s::image_files},        {u'A', u"a.zip", &commit_log_s::archive_files},
      {u'A', u"a.exe", &commit_log_s::executable_files},   {u'A', u"a.pro", &commit_log_s::project_files},
      {u'A', u"a.md", &commit_log_s::other_files},         {u'D', u"a.md", nullptr},
      {u'M', u"README", nullptr},
  };
  for (const auto& c : cases) {
    commit_log_s rec{}, expected{};
    GfxCountGitFileChange(&rec, c.status, c.name);
    if (c.counter) expected.*c.counter = 1;
    EXPECT_EQ(std::memcmp(&rec, &expected, sizeof rec), 0) << char(c.status) << " " << U8(c.name);
  }
  GfxCountGitFileChange(nullptr, u'M', u"a.cpp");
}

TEST(WorkReportGitTest, NameStatusListsAndCounts) {
  commit_log_s head{};
  const TCHAR* block =
      u"A\tdoc/one.txt\nA\ttwo.cpp\r\nA\tsub/three.h\nA\tfour.png\nA\tfive\n"
      u"M\tsrc/Main.CPP\nM\t\"q\\036w\\\"x.cpp\"\nD\told.cpp\nR087\told/name.c\tnew/moved.c\n\n";
  EXPECT_EQ(GfxReadGitNameStatus(block, 3, u", ", &head), 9);
  EXPECT_EQ(head.added_count, 5);
  EXPECT_EQ(u16string(head.added_names), u"one.txt, two.cpp, three.h");
  EXPECT_EQ(head.modified_count, 2);
  EXPECT_EQ(u16string(head.modified_names), u"Main.CPP, q\x1ew\"x.cpp");
  EXPECT_EQ(head.documents_added, 1);
  EXPECT_EQ(head.sources_added, 2);  // two.cpp and the renamed moved.c
  EXPECT_EQ(head.header_files, 1);
  EXPECT_EQ(head.image_files, 1);
  EXPECT_EQ(head.sources_modified, 2);
  EXPECT_EQ(head.sources_deleted, 1);
  EXPECT_EQ(head.other_files, 0);  // "five" has no extension

  // All names with a negative limit; no names with 0; the list cut at 9,999.
  EXPECT_EQ(GfxReadGitNameStatus(u"A\ta.c\nA\tb.c", -1, u"\n", &head), 2);
  EXPECT_EQ(u16string(head.added_names), u"a.c\nb.c");
  EXPECT_EQ(head.modified_names, nullptr);
  GfxReadGitNameStatus(u"A\ta.c\nA\tb.c", 0, u"\n", &head);
  EXPECT_EQ(head.added_count, 2);
  EXPECT_EQ(head.added_names, nullptr);
  u16string many;
  for (int i = 0; i < 2000; ++i) many += u"A\tfile" + platform::Utf8ToWide(std::to_string(i)) + u".c\n";
  GfxReadGitNameStatus(many.c_str(), -1, u";", &head);
  EXPECT_EQ(head.added_count, 2000);
  EXPECT_EQ(u16string(head.added_names).size(), size_t{GIT_WORK_NAME_LIST_MAX});
  // A line is read up to 999 characters: the name behind that is lost.
  const u16string longLine = u"M\t" + u16string(1200, u'x') + u".cpp";
  GfxReadGitNameStatus(longLine.c_str(), -1, nullptr, &head);
  EXPECT_EQ(u16string(head.modified_names).size(), size_t{GIT_WORK_NAME_LINE_MAX - 2});
  EXPECT_EQ(head.other_files, 0);
  StrFreeCommitLogData(&head, 0);
  EXPECT_EQ(GfxReadGitNameStatus(u"M\ta.c", 1, nullptr, nullptr), 0);
}

// ---- repository list, arguments

TEST(WorkReportGitTest, RepositoryListEntries) {
  const auto list = GfxSplitGitRepoList(u"  /w/alpha\\\tTeam A \r\n;;\t/w/beta/ ; C:\\src\\gamma;  ;x");
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[0].folder, u"/w/alpha\\");
  EXPECT_EQ(list[0].label, u"Team A");
  EXPECT_EQ(list[0].name, u"alpha");
  EXPECT_EQ(list[1].folder, u"/w/beta\\");
  EXPECT_EQ(list[1].label, u"");
  EXPECT_EQ(list[1].name, u"beta");
  EXPECT_EQ(list[2].folder, u"C:\\src\\gamma\\");
  EXPECT_EQ(list[2].name, u"gamma");
  EXPECT_EQ(list[3].name, u"x");
  const u16string longEntry = u"/" + u16string(400, u'r');
  const auto cut = GfxSplitGitRepoList(longEntry.c_str());
  ASSERT_EQ(cut.size(), 1u);
  EXPECT_EQ(cut[0].folder.size(), size_t{GIT_WORK_REPO_ENTRY_MAX + 1});
  EXPECT_TRUE(GfxSplitGitRepoList(nullptr).empty());
}

class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) old_ = old, had_ = true;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~ScopedTimeZone() {
    if (had_) setenv("TZ", old_.c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }

 private:
  std::string old_;
  bool had_ = false;
};

TEST(WorkReportGitTest, LogArgumentsAreOneVectorWithLocalOffsets) {
  const SYSTEMTIME start{2024, 1, 0, 1, 0, 0, 0, 0}, end{2024, 7, 0, 7, 0, 0, 0, 0};
  const std::vector<std::string> head = {"/usr/bin/git", "-C", "/w/my repo/", "-c", "diff.mnemonicprefix=false",
                                         "-c", "core.quotepath=false", "--no-optional-locks"};
  const std::string pretty = "--pretty=format:%x1e%an%x1f%aE%x1f%cn%x1f%cE%x1f%h%x1f%ai%x1f%s%x1f";
  {
    ScopedTimeZone seoul("Asia/Seoul");
    auto expected = head;
    expected.insert(expected.end(), {"log", "--branches=*", pretty, "--name-status", "--author=Kim \"K\" $(x)",
                                     "-n2000", "--after=2024-01-01T00:00:00+09:00",
                                     "--until=2024-07-07T23:59:59+09:00"});
    EXPECT_EQ(GfxMakeGitLogArgs(u"\\usr\\bin\\git", u"\\w\\my repo\\", u"Kim \"K\" $(x)", 2000, &start, &end),
              expected);
  }
  {
    ScopedTimeZone newYork("America/New_York");
    EXPECT_EQ(GfxGetLocalUtcOffsetText(2024, 1, 1, 0, 0, 0), u"-05:00");
    EXPECT_EQ(GfxGetLocalUtcOffsetText(2024, 7, 7, 23, 59, 59), u"-04:00");
    ScopedTimeZone india("Asia/Kolkata");
    EXPECT_EQ(GfxGetLocalUtcOffsetText(2024, 1, 1, 0, 0, 0), u"+05:30");
  }
  auto plain = head;
  plain[0] = "git";
  plain.insert(plain.end(), {"log", "--branches=*", pretty, "--name-status"});
  const SYSTEMTIME none{};
  EXPECT_EQ(GfxMakeGitLogArgs(u"git", u"/w/my repo/", u"", 0, &none, nullptr), plain);
  auto fetch = head;
  fetch.insert(fetch.end(), {"fetch", "origin"});
  EXPECT_EQ(GfxMakeGitFetchArgs(u"/usr/bin/git", u"/w/my repo\\"), fetch);
}

// ---- subjects

TEST(WorkReportGitTest, SubjectSegments) {
  struct Item {
    const char16_t* issue;
    const char16_t* text;
    int progress;
    double hours;
    bool tagged;
  };
  struct Case {
    const TCHAR* subject;
    std::vector<Item> items;
  } cases[] = {
      {u"plain change", {{u"", u"plain change", 0, 0, false}}},
      {u"lead [진행 #12, 30, 2h] one [완료 #13] two",
       {{u"12", u"[진행 #12, 30, 2h] one ", 30, 2, true}, {u"13", u"[완료 #13] two", 100, 0, true}}},
      {u"[해결] no number", {{u"", u"[해결] no number", 100, 0, true}}},
      {u"", {{u"", u"", 0, 0, false}}},
  };
  for (const auto& c : cases) {
    const auto items = GfxSplitGitSubject(c.subject);
    ASSERT_EQ(items.size(), c.items.size()) << U8(c.subject);
    for (size_t i = 0; i < items.size(); ++i) {
      EXPECT_EQ(items[i].issue, c.items[i].issue);
      EXPECT_EQ(items[i].text, c.items[i].text);
      EXPECT_EQ(items[i].progress, c.items[i].progress);
      EXPECT_DOUBLE_EQ(items[i].hours, c.items[i].hours);
      EXPECT_EQ(items[i].tagged, c.items[i].tagged);
    }
  }
  EXPECT_TRUE(GfxSplitGitSubject(nullptr).empty());
  const u16string longSubject = u"[진행 #1] " + u16string(5000, u'x');
  EXPECT_EQ(GfxSplitGitSubject(longSubject.c_str())[0].text.size(), size_t{GIT_WORK_ITEM_TEXT_MAX});
}

TEST(WorkReportGitTest, SkipModeNamesEachIssueOncePerRepository) {
  git_repo_issues_s repo;
  // Newest first, as the log lists them.
  const TCHAR* commits[] = {u"[진행 #7, 40, 1h] third [진행 #9] other", u"[진행 #7, 80, 3h] second",
                            u"[진행 #7, 60] first [진행 #7, 10] again", u"untagged work"};
  std::vector<std::vector<git_subject_item_s>> rows;
  for (const TCHAR* subject : commits) rows.push_back(GfxPlanGitSkipItems(GfxSplitGitSubject(subject), &repo));
  ASSERT_EQ(rows[0].size(), 2u);
  EXPECT_EQ(rows[0][0].issue, u"7");
  EXPECT_EQ(rows[0][0].text, u"[진행 #7, 40, 1h] third ");
  EXPECT_EQ(rows[0][0].progress, 40);
  EXPECT_DOUBLE_EQ(rows[0][0].hours, 1);
  EXPECT_EQ(rows[0][1].issue, u"9");
  EXPECT_TRUE(rows[1].empty());
  EXPECT_TRUE(rows[2].empty());
  ASSERT_EQ(rows[3].size(), 1u);
  EXPECT_FALSE(rows[3][0].tagged);
  EXPECT_EQ(rows[3][0].text, u"untagged work");
  EXPECT_EQ(repo.issues[u"7"].commits, 3);
  EXPECT_EQ(repo.issues[u"7"].progress, 80);
  EXPECT_DOUBLE_EQ(repo.issues[u"7"].hours, 3);
  EXPECT_EQ(repo.issues[u"9"].commits, 1);
  EXPECT_EQ(repo.issues.size(), 2u);
}

}  // namespace
