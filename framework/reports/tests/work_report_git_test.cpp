/*
 * Tests the readers of git log text, the file classes and counters, the subject splitter and the
 * argument builders on literal input, then the whole report call over real repositories. The
 * fixture tests build small repositories with the git client, run the report through RunReport,
 * and read the saved workbook back with openpyxl through ReadWorkbook. Rows, merges and cell texts
 * are then compared with the commits that went in. The repositories are made once for the suite
 * and shared, so a test must not change them. Time zone and environment settings are process-wide
 * and are put back by scope objects.
 */
#include "work_report_git.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <tuple>

#include "platform/base/codepage.h"
#include "platform/base/systime.h"
#include "test_env.h"
#include "test_helpers.h"

namespace {

using std::u16string;

// Turns report text into UTF-8 bytes, so that it can be compared with the byte literals below and
// printed in failure messages.
std::string U8(const u16string& s) { return platform::WideToUtf8(s); }

// One record of the log text as git prints it.
std::string Record(const std::string& author, const std::string& email, const std::string& id,
                   const std::string& date, const std::string& subject, const std::string& nameStatus) {
  // A record opens with 0x1e and each of its seven fields ends with 0x1f. The literals are joined
  // with + where a field starts with a hex digit: "\x1fc@" in one literal would be read as the
  // single escape \x1fc.
  std::string r = "\x1e" + author + "\x1f" + email + "\x1f" + "Committer\x1f" + "c@example.com\x1f" + id + "\x1f" +
                  date + "\x1f" + subject + "\x1f";
  // A commit without files has no line break after the last mark, so the reader has to accept a
  // record that ends right there.
  if (!nameStatus.empty()) r += "\n" + nameStatus;
  return r;
}

// ---- log reader

TEST(WorkReportGitTest, LogReaderKeepsEveryFieldWhateverTheSubjectHolds) {
  // The subject holds both marks, 0x1f and 0x1e, so a reader that splits at every mark would cut
  // this record in two and lose " end".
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
  // The line breaks that close the block and part the two records are not kept: two arrive after
  // b.h and neither is in the result.
  EXPECT_EQ(U8(entries[0].nameStatus), "A\tsrc/a.cpp\nM\tb.h");
  // A mark inside a name goes to the author; an empty subject and block stay empty.
  EXPECT_EQ(U8(entries[1].author), "Lee\x1fJr");
  EXPECT_EQ(U8(entries[1].email), "lee@example.com");
  EXPECT_EQ(U8(entries[1].dateText), "2024-01-01 09:00:00 -0500");
  EXPECT_EQ(entries[1].subject, u"");
  EXPECT_EQ(entries[1].nameStatus, u"");
}

// One bad record refuses the whole text, including the good records ahead of it. The bad ones here
// lack the committer fields, have an id that is not hex, have a date without time and zone, or
// lack the mark after the subject. Blank text is no error and gives zero entries.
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
    // Three stale entries go in, so a size of 0 shows that the reader empties the list on refusal
    // and on blank text too.
    std::vector<git_log_entry_s> entries(3);
    EXPECT_EQ(GfxReadGitLog(c.text.data(), c.text.size(), &entries), c.ok) << c.text;
    EXPECT_EQ(entries.size(), c.entries) << c.text;
  }
  // Without a list to fill, the reader reports failure instead of writing.
  EXPECT_FALSE(GfxReadGitLog("x", 1, nullptr));
}

TEST(WorkReportGitTest, LogReaderCutsTheNameStatusBlock) {
  // Each line adds 26 characters, so the loop stops at 4616 lines or 120016 characters. The case
  // needs a block longer than GIT_WORK_NAME_STATUS_MAX; raising that limit means raising this size
  // with it.
  std::string block;
  while (block.size() < 120000) block += "M\tsome/long/path/name.cpp\n";
  const std::string text = Record("A", "a@x", "abcd123", "2024-01-02 10:11:12 +0900", "s", block);
  std::vector<git_log_entry_s> entries;
  ASSERT_TRUE(GfxReadGitLog(text.data(), text.size(), &entries));
  ASSERT_EQ(entries.size(), 1u);
  // Too long a block shortens the field to exactly the limit but does not refuse the record.
  EXPECT_EQ(entries[0].nameStatus.size(), size_t{GIT_WORK_NAME_STATUS_MAX});
}

// ---- file classes and name-status lines

TEST(WorkReportGitTest, FileClassByExtension) {
  // The class comes from the text after a dot, whatever its case. "x.ls" and "x.pp" are there
  // because they are tails of longer extensions and must not match as parts of them. A dot with
  // nothing known behind it gives GIT_FILE_OTHER, while no dot at all gives GIT_FILE_NONE.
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
  // The null name gets its own message text, since building a u16string from a null pointer is
  // undefined.
  for (const auto& c : cases) EXPECT_EQ(GfxGetGitFileClass(c.name), c.kind) << (c.name ? U8(c.name) : "null");
}

TEST(WorkReportGitTest, FileChangesCountByStatus) {
  // Each case names the one counter that must become 1, as a pointer to member. A renamed source
  // counts as added, and a modified header goes to the same header_files counter that added ones
  // use. Deleted headers and other files count nowhere, nor does a name without extension.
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
    // Comparing the whole structure also catches a second counter that was raised by mistake,
    // which a check of the expected field alone would miss.
    EXPECT_EQ(std::memcmp(&rec, &expected, sizeof rec), 0) << char(c.status) << " " << U8(c.name);
  }
  // A null record must be ignored; the check is that the call returns.
  GfxCountGitFileChange(nullptr, u'M', u"a.cpp");
}

TEST(WorkReportGitTest, NameStatusListsAndCounts) {
  commit_log_s head{};
  const TCHAR* block =
      u"A\tdoc/one.txt\nA\ttwo.cpp\r\nA\tsub/three.h\nA\tfour.png\nA\tfive\n"
      u"M\tsrc/Main.CPP\nM\t\"q\\036w\\\"x.cpp\"\nD\told.cpp\nR087\told/name.c\tnew/moved.c\n\n"
      u"warning: inexact rename detection was skipped due to too many files.\n";
  // Nine is five A, two M, one D and one R line. The empty line and git's warning do not count.
  EXPECT_EQ(GfxReadGitNameStatus(block, 3, u", ", &head), 9);
  // The limit of 3 shortens the list of names but not the count. The rename is left out here,
  // although it raises sources_added below.
  EXPECT_EQ(head.added_count, 5);
  EXPECT_EQ(u16string(head.added_names), u"one.txt, two.cpp, three.h");
  EXPECT_EQ(head.modified_count, 2);
  // Folders are dropped from the names. Git puts an unusual name in quotes with escapes, so \036
  // must come back as the byte 0x1e and \" as a plain quote.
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
  // The block has no M line, so the list left in head by the first call must be gone and not
  // carried over.
  EXPECT_EQ(head.modified_names, nullptr);
  GfxReadGitNameStatus(u"A\ta.c\nA\tb.c", 0, u"\n", &head);
  // The same head has now been through three calls. A count of 2 shows that each call starts
  // afresh; adding up would give 5 + 2 + 2 = 9.
  EXPECT_EQ(head.added_count, 2);
  EXPECT_EQ(head.added_names, nullptr);
  u16string many;
  // The names take 18890 characters and the separators 1999 more, well past the limit of the list.
  // The count must still reach 2000 after the list is full.
  for (int i = 0; i < 2000; ++i) many += u"A\tfile" + platform::Utf8ToWide(std::to_string(i)) + u".c\n";
  GfxReadGitNameStatus(many.c_str(), -1, u";", &head);
  EXPECT_EQ(head.added_count, 2000);
  EXPECT_EQ(u16string(head.added_names).size(), size_t{GIT_WORK_NAME_LIST_MAX});
  // A line is read up to 999 characters: the name behind that is lost.
  const u16string longLine = u"M\t" + u16string(1200, u'x') + u".cpp";
  GfxReadGitNameStatus(longLine.c_str(), -1, nullptr, &head);
  // The status letter and the tab use two of the 999 characters, so 997 of the name remain. The
  // extension lies behind the cut, which leaves a name without a class, and so other_files stays
  // 0.
  EXPECT_EQ(u16string(head.modified_names).size(), size_t{GIT_WORK_NAME_LINE_MAX - 2});
  EXPECT_EQ(head.other_files, 0);
  StrFreeCommitLogData(&head, 0);
  // Without a record to fill, even a valid line counts as zero.
  EXPECT_EQ(GfxReadGitNameStatus(u"M\ta.c", 1, nullptr, nullptr), 0);
}

// ---- repository list, arguments

TEST(WorkReportGitTest, RepositoryListEntries) {
  // Semicolons part the entries and a tab parts a folder from its label. Blanks around both are
  // trimmed first, so the tab ahead of /w/beta/ does not turn that folder into a label. Empty
  // entries are skipped, which leaves four.
  const auto list = GfxSplitGitRepoList(u"  /w/alpha\\\tTeam A \r\n;;\t/w/beta/ ; C:\\src\\gamma;  ;x");
  ASSERT_EQ(list.size(), 4u);
  // Every folder ends in one backslash, whether the entry ended in a slash, a backslash or
  // neither. Slashes inside the path stay as they are, as "/w/beta\" shows.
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
  // The entry of 401 characters is cut to the limit first and gets its closing backslash
  // afterwards, hence the one extra character.
  EXPECT_EQ(cut[0].folder.size(), size_t{GIT_WORK_REPO_ENTRY_MAX + 1});
  EXPECT_TRUE(GfxSplitGitRepoList(nullptr).empty());
}

// Sets the process time zone for one scope and puts the former one back. Nested scopes undo each
// other correctly because destructors run in reverse order. Code running on other threads would
// see the change too.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone) {
    // The old value is copied before setenv, which may make the pointer from getenv invalid. had_
    // tells an empty TZ from one that was not set; the two mean different zones.
    if (const char* old = std::getenv("TZ")) old_ = old, had_ = true;
    setenv("TZ", zone, 1);
    // The C library keeps its own copy of the zone rules, so a changed TZ must be announced before
    // local times are computed.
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
  // The third field of SYSTEMTIME is the weekday, so these are 1 January and 7 July 2024.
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
    // Backslashes in the client and repository paths become slashes. The author goes in unchanged
    // with its quotes, dollar sign and blank, because each vector element is one argument and no
    // shell takes it apart. The period runs from the first second of the start day to the last
    // second of the end day.
    EXPECT_EQ(GfxMakeGitLogArgs(u"\\usr\\bin\\git", u"\\w\\my repo\\", u"Kim \"K\" $(x)", 2000, &start, &end),
              expected);
  }
  {
    ScopedTimeZone newYork("America/New_York");
    // The offset must be the one valid on the given date, not today's: New York is five hours
    // behind UTC in January and four in July.
    EXPECT_EQ(GfxGetLocalUtcOffsetText(2024, 1, 1, 0, 0, 0), u"-05:00");
    EXPECT_EQ(GfxGetLocalUtcOffsetText(2024, 7, 7, 23, 59, 59), u"-04:00");
    // This scope lies inside the New York one and covers a zone whose offset is not a whole number
    // of hours.
    ScopedTimeZone india("Asia/Kolkata");
    EXPECT_EQ(GfxGetLocalUtcOffsetText(2024, 1, 1, 0, 0, 0), u"+05:30");
  }
  auto plain = head;
  plain[0] = "git";
  // An empty author, a limit of 0, an all-zero start and a null end each leave out their option
  // altogether. An empty "--author=" or "-n0" would change what git selects.
  plain.insert(plain.end(), {"log", "--branches=*", pretty, "--name-status"});
  const SYSTEMTIME none{};
  EXPECT_EQ(GfxMakeGitLogArgs(u"git", u"/w/my repo/", u"", 0, &none, nullptr), plain);
  // The fetch shares the leading arguments with the log call, and a trailing backslash of the
  // folder becomes a slash here too.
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
  // An item runs from its tag up to the next one, with the blank before that tag kept. Text ahead
  // of the first tag is dropped: "lead " is in no item. In "[진행 #12, 30, 2h]" the parts are issue
  // 12, 30 percent and 2 hours. The tags 완료 (done) and 해결 (solved) mean 100 percent without a
  // number. A subject with no tag, even an empty one, is a single untagged item.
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
  // Null gives no item at all, unlike the empty subject, which gives one.
  EXPECT_TRUE(GfxSplitGitSubject(nullptr).empty());
  const u16string longSubject = u"[진행 #1] " + u16string(5000, u'x');
  EXPECT_EQ(GfxSplitGitSubject(longSubject.c_str())[0].text.size(), size_t{GIT_WORK_ITEM_TEXT_MAX});
}

TEST(WorkReportGitTest, SkipModeNamesEachIssueOncePerRepository) {
  // One object gathers the issues of a repository over all its commits, so it must live across the
  // calls and start empty for each repository.
  git_repo_issues_s repo;
  // Newest first, as the log lists them.
  const TCHAR* commits[] = {u"[진행 #7, 40, 1h] third [진행 #9] other", u"[진행 #7, 80, 3h] second",
                            u"[진행 #7, 60] first [진행 #7, 10] again", u"untagged work"};
  std::vector<std::vector<git_subject_item_s>> rows;
  // Order matters: the first commit that names an issue gets the row, and later commits only add
  // to the totals in repo. Fed oldest first, the rows would show the oldest text.
  for (const TCHAR* subject : commits) rows.push_back(GfxPlanGitSkipItems(GfxSplitGitSubject(subject), &repo));
  ASSERT_EQ(rows[0].size(), 2u);
  EXPECT_EQ(rows[0][0].issue, u"7");
  EXPECT_EQ(rows[0][0].text, u"[진행 #7, 40, 1h] third ");
  // The row shows the newest commit's own 40 percent, although an older commit said 80; the
  // highest value is kept in repo.
  EXPECT_EQ(rows[0][0].progress, 40);
  EXPECT_DOUBLE_EQ(rows[0][0].hours, 1);
  EXPECT_EQ(rows[0][1].issue, u"9");
  // Issue 7 already has its row, so the older commits give none.
  EXPECT_TRUE(rows[1].empty());
  EXPECT_TRUE(rows[2].empty());
  // Untagged work has no issue to be merged under and keeps its row.
  ASSERT_EQ(rows[3].size(), 1u);
  EXPECT_FALSE(rows[3][0].tagged);
  EXPECT_EQ(rows[3][0].text, u"untagged work");
  // The four #7 tags come from three commits; two tags in one subject count once. Progress is the
  // highest of 40, 80, 60 and 10, and hours the highest of 1 and 3, not the sum.
  EXPECT_EQ(repo.issues[u"7"].commits, 3);
  EXPECT_EQ(repo.issues[u"7"].progress, 80);
  EXPECT_DOUBLE_EQ(repo.issues[u"7"].hours, 3);
  EXPECT_EQ(repo.issues[u"9"].commits, 1);
  EXPECT_EQ(repo.issues.size(), 2u);
}

// ---- the whole report over fixture repositories

using korvath::testing::MakeTempDir;
using korvath::testing::Shell;
using korvath::testing::SysTime;
using korvath::testing::W;
using korvath::testing::WriteFile;

// Quotes one word for the shell. The text must not contain a single quote, which would end the
// quoting early.
std::string Quote(const std::string& s) { return "'" + s + "'"; }

// A repository made with the real git client; every commit has fixed names
// and dates, and a bare clone serves as its origin.
class FixtureRepo {
 public:
  explicit FixtureRepo(const std::string& dir) : dir_(dir) {
    std::filesystem::create_directories(dir);
    // The branch is named here so that it does not depend on the default set on the machine; the
    // tests check out main by name.
    Git("init -q -b main");
  }
  void Commit(const std::string& author, const std::string& date, const std::string& message,
              const std::vector<std::pair<std::string, std::string>>& files = {}) {
    for (const auto& [name, content] : files) WriteFile(dir_ + "/" + name, content);
    // The message goes through a file, so quotes and control characters reach git without passing
    // the shell. The file lies beside the repository, where "add -A" cannot pick it up.
    WriteFile(dir_ + "/../msg.txt", message);
    const std::string email = Lower(author) + "@example.com";
    Git("add -A");
    // --allow-empty lets a commit without files through, which the test with many users needs.
    Git("commit -q --allow-empty -F ../msg.txt", author, email, date);
  }
  // Runs one git command with the identity and date fixed through the environment. The arguments
  // go to the shell as they are, so the caller quotes them.
  void Git(const std::string& args, const std::string& author = "Fixture", const std::string& email = "f@example.com",
           const std::string& date = "2024-01-01T00:00:00+09:00") {
    int rc = -1;
    // Author and committer date are both set. Git's --after and --until select by committer date
    // while the log prints the author date, so with one of them missing a commit would carry the
    // time of the test run.
    Shell("cd " + Quote(dir_) + " && GIT_CONFIG_NOSYSTEM=1 GIT_AUTHOR_NAME=" + Quote(author) +
              " GIT_AUTHOR_EMAIL=" + Quote(email) + " GIT_COMMITTER_NAME=" + Quote(author) +
              " GIT_COMMITTER_EMAIL=" + Quote(email) + " GIT_AUTHOR_DATE=" + Quote(date) +
              " GIT_COMMITTER_DATE=" + Quote(date) + " git " + args,
          &rc);
    ASSERT_EQ(rc, 0) << args;
  }
  // Copies the repository as it is at this moment, so it is called after the last commit. A report
  // with fetch set needs this remote; repositories without it are used with fetch = 0.
  void AddOrigin() {
    Shell("git clone -q --bare " + Quote(dir_) + " " + Quote(dir_ + ".origin"));
    Git("remote add origin " + Quote(dir_ + ".origin"));
  }
  std::string Id(const std::string& rev) {
    // The short form is what the %h of the log prints, so it can be looked up in the commit id
    // column.
    std::string id = Shell("git -C " + Quote(dir_) + " rev-parse --short " + rev);
    while (!id.empty() && id.back() == '\n') id.pop_back();
    return id;
  }
  const std::string& dir() const { return dir_; }

 private:
  static std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  }
  std::string dir_;
};

// A workbook read back with openpyxl: cells by (sheet, row, column), counted
// from 1 as the spreadsheet shows them.
struct ReadBack {
  struct Cell {
    char type = 0;  // 'n' number, 's' text, 'f' formula
    std::string value;
    int color = -1;  // indexed font colour
  };
  std::vector<std::string> sheets;
  std::map<std::tuple<int, int, int>, Cell> cells;
  std::vector<std::tuple<int, int, int, int, int>> merges;  // sheet, rows, columns

  std::string Str(int sheet, int row, int col) const {
    auto it = cells.find({sheet, row, col});
    return it == cells.end() ? std::string("<none>") : it->second.value;
  }
  int Color(int sheet, int row, int col) const {
    auto it = cells.find({sheet, row, col});
    // -2 means no such cell, as against -1 for a cell without an indexed colour.
    return it == cells.end() ? -2 : it->second.color;
  }
  // The row whose column holds the text, 0 when none.
  int FindRow(int sheet, int col, const std::string& text) const {
    // The map is ordered by sheet, then row, then column, so the first match is the topmost row.
    for (const auto& [key, cell] : cells)
      if (std::get<0>(key) == sheet && std::get<2>(key) == col && cell.value == text) return std::get<1>(key);
    return 0;
  }
  // Counts rows that hold a value; cells with a format but no content are not in the map.
  int LastRow(int sheet) const {
    int last = 0;
    for (const auto& [key, cell] : cells)
      if (std::get<0>(key) == sheet) last = std::max(last, std::get<1>(key));
    return last;
  }
};

std::string Unhex(const std::string& hex) {
  std::string out;
  // Turns pairs of hex digits back into bytes: "4b69" gives "Ki". A lone "-" stands for empty
  // text, because reading with >> cannot return an empty word.
  for (size_t i = 0; hex != "-" && i + 1 < hex.size(); i += 2) out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return out;
}

// Runs a Python script that lists the workbook as one line per sheet (N), merged range (M) and
// filled cell (C), then reads the lines into a ReadBack. Texts travel as hex, so blanks and line
// breaks in a cell cannot disturb the parsing. Whole numbers are written without a fraction, so a
// progress of 40.0 compares as "40".
ReadBack ReadWorkbook(const std::string& path) {
  const std::string dir = MakeTempDir("readback");
  const std::string script = WriteFile(dir + "/dump.py", R"PY(
import re, sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
out = open(sys.argv[2], 'w')
def hx(v): return str(v).encode('utf-8', 'surrogatepass').hex() or '-'
for si, ws in enumerate(wb.worksheets):
    out.write("N %d %s\n" % (si, hx(ws.title)))
    for m in ws.merged_cells.ranges:
        out.write("M %d %d %d %d %d\n" % (si, m.min_row, m.max_row, m.min_col, m.max_col))
    for row in ws.iter_rows():
        for c in row:
            v = c.value
            if v is None: continue
            if isinstance(v, float) and v.is_integer(): v = int(v)
            # Characters XML cannot carry are stored as _xHHHH_ (ECMA-376).
            if isinstance(v, str): v = re.sub(r'_x([0-9A-Fa-f]{4})_', lambda m: chr(int(m.group(1), 16)), v)
            t = 'n' if isinstance(v, (int, float)) else ('f' if str(v).startswith('=') else 's')
            color = -1
            if c.font is not None and c.font.color is not None and c.font.color.type == 'indexed':
                color = c.font.color.indexed
            out.write("C %d %d %d %s %s %d\n" % (si, c.row, c.column, t, hx(v), color))
)PY");
  const std::string dump = dir + "/cells.txt";
  int rc = -1;
  Shell("/usr/bin/python3 " + Quote(script) + " " + Quote(path) + " " + Quote(dump), &rc);
  // An ASSERT returns without a value and would not compile in a function that returns a ReadBack,
  // so the failure is recorded and reading goes on.
  EXPECT_EQ(rc, 0) << "openpyxl could not read " << path;
  ReadBack book;
  std::istringstream in(korvath::testing::ReadFile(dump));
  std::string kind;
  while (in >> kind) {
    int sheet = 0;
    in >> sheet;
    if (kind == "N") {
      std::string hex;
      in >> hex;
      // The sheets arrive in workbook order, so the position in this list equals the sheet number
      // used in the cell keys, counted from 0.
      book.sheets.push_back(Unhex(hex));
    } else if (kind == "M") {
      int r1, r2, c1, c2;
      in >> r1 >> r2 >> c1 >> c2;
      book.merges.emplace_back(sheet, r1, r2, c1, c2);
    } else {
      int row, col;
      ReadBack::Cell cell;
      std::string hex;
      in >> row >> col >> cell.type >> hex >> cell.color;
      cell.value = Unhex(hex);
      book.cells[{sheet, row, col}] = cell;
    }
  }
  return book;
}

// Sets one environment variable for a scope. Afterwards the old value returns, or the variable is
// removed if it was not set before.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old, had_ = true;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (had_) setenv(name_.c_str(), old_.c_str(), 1);
    else unsetenv(name_.c_str());
  }

 private:
  std::string name_, old_;
  bool had_ = false;
};

// The outputs of one call.
struct ReportRun {
  // The counts start at -1, so a 0 in a check proves that the call wrote it.
  int result = -1, repos = -1, items = -1;
  std::u16string firstRepo, error, path;
  std::vector<commit_log_s*> records;
  // Frees the records on every way out of a test, including a failed ASSERT. A run must not be
  // copied, as two destructors would then free the same records.
  ~ReportRun() { StrFreeCommitLogList(&records, 1); }
};

// Inputs of one call, preset to the first week of January 2024 with at most three file names per
// cell. A test changes just the fields it is about.
struct ReportArgs {
  std::u16string git;
  std::u16string output;
  std::u16string repos;
  // Fetching is on by default, so a repository used with these defaults needs an origin.
  int fetch = 1, skip = 0, maxFiles = 3;
  std::u16string author;
  int useAuthor = 0, maxCommits = 2000;
  std::u16string separator = u", ";
  int gap = 0;
  SYSTEMTIME start = SysTime(2024, 1, 1), end = SysTime(2024, 1, 7);
};

void RunReport(const ReportArgs& a, ReportRun* run) {
  // The text buffers start with junk, so an empty result shows that the call cleared them itself,
  // on its failure paths too.
  TCHAR first[MAX_PATH] = u"junk", error[GIT_WORK_ERROR_MAX + 1] = u"junk", path[MAX_PATH] = u"junk";
  // An empty client path is passed as null, which leaves the choice of the client to the report.
  run->result = GfxCreateWorkReportByGitLog(a.git.empty() ? nullptr : a.git.c_str(), a.output.c_str(),
                                            a.repos.c_str(), a.fetch, a.skip, a.maxFiles, a.author.c_str(),
                                            a.useAuthor, a.maxCommits, a.separator.c_str(), a.gap, &run->records,
                                            &run->repos, first, &run->items, error, &a.start, &a.end, path);
  run->firstRepo = first;
  run->error = error;
  run->path = path;
}

// Columns of the item rows, counted from 1.
enum Col {
  // Unset names count on from the last given value, so kTitle is 11 and kModifiedNames 22. The
  // jumps to 17, 27 and 37 pass over columns that no test reads.
  kNo = 1, kProject, kAuthor, kEmail, kTime, kDay, kWorkType, kCommitId, kIndex, kIssue, kTitle,
  kProgress = 17, kHours, kAddedCount, kAddedNames, kModifiedCount, kModifiedNames, kHeaders, kSourcesAdded,
  kSourcesModified, kDocumentsAdded = 27, kOtherFiles = 37,
};
// Sheets count from 0, unlike rows and columns.
constexpr int kWeekly = 0, kIssues = 1, kCommits = 2;

// Builds two repositories once for the suite: alpha with a tag pair, a side branch and a merge,
// beta with one issue spread over three commits. The expected numbers in the tests follow from
// these commits, so a change here moves most of them.
class WorkReportGitFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    root_ = new std::string(MakeTempDir("git_report"));
    alpha_ = new FixtureRepo(*root_ + "/alpha");
    FixtureRepo& a = *alpha_;
    // Lies before the period, so its issue 100 must not show up in any row.
    a.Commit("Kim", "2023-12-25T10:00:00+09:00", "[진행 #100] before the period", {{"old.txt", "old"}});
    a.Commit("Kim", "2024-01-01T09:30:00+09:00", "[진행 #101] setup",
             {{"Main.CPP", "1"}, {"four.txt", "4"}, {"one.cpp", "1"}, {"three.h", "3"}, {"two.cpp", "2"}});
    // One subject with two tags gives one commit and two items. The hour, 20:15, is what brings up
    // the late work mark.
    a.Commit("Kim", "2024-01-02T20:15:00+09:00", "[진행 #102, 40, 3h] first part [완료 #103] second part",
             {{"Main.CPP", "changed"}, {"README", "r"}});
    a.Git("checkout -q -b feature");
    // The second paragraph is the body of the message. The row is expected to hold the subject
    // line alone.
    a.Commit("Lee", "2024-01-03T10:00:00+09:00", kAwkwardSubject + "\n\nbody line", {{"one.cpp", "fixed"}});
    a.Git("checkout -q main");
    // Without --no-ff git would just move main forward, as nothing was committed there since the
    // branch began, and there would be no merge commit to test.
    a.Git("merge -q --no-ff feature -m \"Merge branch 'feature'\"", "Kim", "kim@example.com",
          "2024-01-04T11:00:00+09:00");
    a.AddOrigin();

    beta_ = new FixtureRepo(*root_ + "/beta");
    FixtureRepo& b = *beta_;
    // All three commits name issue 7, so skip mode and the issue sheet have something to merge;
    // the last one also opens issue 8.
    b.Commit("Park", "2024-01-05T10:00:00+09:00", "[진행 #7, 20] step one", {{"x.h", "1"}});
    b.Commit("Park", "2024-01-05T11:00:00+09:00", "[진행 #7, 50] step two", {{"x.h", "2"}});
    b.Commit("Park", "2024-01-05T12:00:00+09:00", "[완료 #7] done [진행 #8] next", {{"y.c", "3"}});
    b.AddOrigin();
  }
  static void TearDownTestSuite() {
    delete alpha_;
    delete beta_;
    delete root_;
  }
  // Each test runs in the Seoul zone, on which the bounds of the period and the printed offsets
  // depend. The repositories are made earlier, outside this zone, which is why their dates spell
  // out +09:00.
  void SetUp() override { seoul_ = std::make_unique<ScopedTimeZone>("Asia/Seoul"); }

  // Alpha has a label and beta has none, which the titles on the issue sheet tell apart.
  static std::u16string RepoList() { return W(alpha_->dir() + "\tTeam A;" + beta_->dir()); }

  static inline const std::string kAwkwardSubject = "fix \"quoted\" <tag> ]]> \x01\x02 end";
  static inline std::string* root_ = nullptr;
  static inline FixtureRepo* alpha_ = nullptr;
  static inline FixtureRepo* beta_ = nullptr;
  std::unique_ptr<ScopedTimeZone> seoul_;
};

TEST_F(WorkReportGitFixture, TwoRepositoriesGiveRowsRecordsAndSheets) {
  char cwdBefore[4096];
  // The report must leave the working directory alone; it is compared after the run.
  ASSERT_TRUE(getcwd(cwdBefore, sizeof cwdBefore));
  ReportArgs args;
  // The folders out and sub do not exist yet, so the report has to make them. {DATE} becomes the
  // period in brackets.
  args.output = W(*root_ + "/out/sub/report {DATE}.xlsx");
  args.repos = RepoList();
  ReportRun run;
  RunReport(args, &run);
  ASSERT_EQ(run.result, 1) << korvath::testing::U(run.error);
  char cwdAfter[4096];
  ASSERT_TRUE(getcwd(cwdAfter, sizeof cwdAfter));
  EXPECT_STREQ(cwdAfter, cwdBefore);

  EXPECT_EQ(run.repos, 2);
  // Alpha gives four items: one from Lee, two from the double tag and one from the setup. Beta
  // gives four from three commits.
  EXPECT_EQ(run.items, 8);
  EXPECT_EQ(run.error, u"");
  EXPECT_EQ(run.firstRepo, W(alpha_->dir() + "\\"));
  const std::string path = *root_ + "/out/sub/report (2024.01.01 ~ 2024.01.07).xlsx";
  EXPECT_EQ(run.path, W(path));
  ASSERT_TRUE(std::filesystem::exists(path));

  // One head record per commit of the period, the merge's too; the two items
  // of one subject are chained.
  ASSERT_EQ(run.records.size(), 7u);
  const commit_log_s* merge = run.records[0];
  EXPECT_EQ(std::u16string(merge->subject), u"Merge branch 'feature'");
  // Number 0 belongs to the merge, which has a record but no row in the sheet.
  EXPECT_EQ(merge->item_no, 0);
  EXPECT_EQ(merge->next, nullptr);
  const commit_log_s* twoTags = run.records[2];
  EXPECT_EQ(std::u16string(twoTags->issue_no), u"102");
  ASSERT_NE(twoTags->next, nullptr);
  EXPECT_EQ(twoTags->next->seq, 2);
  EXPECT_EQ(std::u16string(twoTags->next->issue_no), u"103");
  EXPECT_EQ(twoTags->next->sources_modified, 1);  // the counters go with each item
  EXPECT_EQ(twoTags->next->next, nullptr);

  const ReadBack book = ReadWorkbook(path);
  ASSERT_EQ(book.sheets.size(), 3u);
  EXPECT_EQ(book.Str(kWeekly, 2, 16), "2024.01.01 ~ 2024.01.07");
  // The merge makes no row; the branch commit's row comes first.
  EXPECT_EQ(book.FindRow(kWeekly, kCommitId, alpha_->Id("main")), 0);
  // feature~1 is the parent of Lee's commit, which is the one with the two tags.
  const std::string feature = alpha_->Id("feature"), twoTagsId = alpha_->Id("feature~1");
  EXPECT_EQ(book.FindRow(kWeekly, kCommitId, feature), 5);
  EXPECT_EQ(book.Str(kWeekly, 5, kTitle), kAwkwardSubject);
  EXPECT_EQ(book.Str(kWeekly, 5, kAuthor), "Lee");
  EXPECT_EQ(book.Str(kWeekly, 5, kProject), "alpha");

  // Two tags in one subject: rows 6 and 7 of one commit.
  struct ItemRow {
    int row;
    std::string index, issue, title, progress, hours, added, addedNames, modified, modifiedNames, sourcesModified;
    int indexColor;
  } rows[] = {
      {6, "1", "102", "first part", "40", "3", "1", "README", "1", "Main.CPP", "1", -1},
      {7, "2", "103", "second part", "100", "0", "0", "", "0", "", "0", 10},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.row);
    // The data starts in row 5 with number 1, so row 6 holds "2".
    EXPECT_EQ(book.Str(kWeekly, r.row, kNo), std::to_string(r.row - 4));
    EXPECT_EQ(book.Str(kWeekly, r.row, kCommitId), twoTagsId);
    EXPECT_EQ(book.Str(kWeekly, r.row, kTime), "2024-01-02 20:15:00");
    // 2 January 2024 is a Tuesday, 화.
    EXPECT_EQ(book.Str(kWeekly, r.row, kDay), "화");
    // 야근 means late work.
    EXPECT_EQ(book.Str(kWeekly, r.row, kWorkType), "야근");
    EXPECT_EQ(book.Str(kWeekly, r.row, kAuthor), "Kim");
    EXPECT_EQ(book.Str(kWeekly, r.row, kIndex), r.index);
    EXPECT_EQ(book.Color(kWeekly, r.row, kIndex), r.indexColor);
    EXPECT_EQ(book.Str(kWeekly, r.row, kIssue), r.issue);
    EXPECT_EQ(book.Str(kWeekly, r.row, kTitle), r.title);
    EXPECT_EQ(book.Str(kWeekly, r.row, kProgress), r.progress);
    EXPECT_EQ(book.Str(kWeekly, r.row, kHours), r.hours);
    EXPECT_EQ(book.Str(kWeekly, r.row, kAddedCount), r.added);
    EXPECT_EQ(book.Str(kWeekly, r.row, kModifiedCount), r.modified);
    EXPECT_EQ(book.Str(kWeekly, r.row, kSourcesModified), r.sourcesModified);  // Main.CPP
    // The name cells are compared for the first item alone.
    if (r.index == "1") {
      EXPECT_EQ(book.Str(kWeekly, r.row, kAddedNames), r.addedNames);
      EXPECT_EQ(book.Str(kWeekly, r.row, kModifiedNames), r.modifiedNames);
    }
    EXPECT_EQ(book.Str(kWeekly, r.row, kOtherFiles), "0");  // README has no extension
  }
  // Five added files with a limit of three: three names, the count 5.
  EXPECT_EQ(book.Str(kWeekly, 8, kIssue), "101");
  EXPECT_EQ(book.Str(kWeekly, 8, kAddedCount), "5");
  // The names follow git's byte order, with capitals first, and stop after three: three.h and
  // two.cpp are counted but not listed.
  EXPECT_EQ(book.Str(kWeekly, 8, kAddedNames), "Main.CPP, four.txt, one.cpp");
  EXPECT_EQ(book.Str(kWeekly, 8, kHeaders), "1");
  // Main.CPP, one.cpp and two.cpp; three.h goes to the headers and four.txt to the documents.
  EXPECT_EQ(book.Str(kWeekly, 8, kSourcesAdded), "3");
  EXPECT_EQ(book.Str(kWeekly, 8, kDocumentsAdded), "1");
  EXPECT_EQ(book.Str(kWeekly, 8, kWorkType), "");
  EXPECT_EQ(book.FindRow(kWeekly, kIssue, "100"), 0);  // before the period
  // The second repository's rows follow, numbered on.
  EXPECT_EQ(book.Str(kWeekly, 9, kProject), "beta");
  EXPECT_EQ(book.Str(kWeekly, 9, kNo), "5");
  EXPECT_EQ(book.Str(kWeekly, 12, kNo), "8");
  EXPECT_EQ(book.LastRow(kWeekly), 12);

  // Per-user issues: the first repository's rows carry its label, the second's follow.
  const std::vector<std::pair<int, std::string>> issueTitles = {
      {5, "Team A[#101, 20%] setup (Kim)"},          {6, "Team A[#102, 40%, 3.0h] first part (Kim)"},
      {7, "Team A[#103, 100%] second part (Kim)"},   {8, "Team A" + kAwkwardSubject + " (Lee)"},
      {9, "[#7, 100%] done (Park)"},                 {10, "[#8, 20%] next (Park)"},
  };
  // This sheet has one row per issue, so beta's three commits on #7 become one row with the final
  // 100 percent. A 진행 (in progress) tag without a number shows as 20 percent, as with #101 and #8.
  // The label is set directly before the title, with no blank between.
  for (const auto& [row, title] : issueTitles) {
    EXPECT_EQ(book.Str(kIssues, row, kTitle), title) << row;
    EXPECT_EQ(book.Str(kIssues, row, kNo), std::to_string(row - 4));
  }
  EXPECT_EQ(book.LastRow(kIssues), 10);

  // Commit sheet: the users of both repositories from row 5, the days from row 16.
  const std::vector<std::tuple<int, std::string, std::string, std::string>> userRows = {
      {5, "alpha", "kim@example.com", "3"},  {6, "alpha", "lee@example.com", "1"},
      {7, "beta", "park@example.com", "4"},  {16, "alpha", "kim@example.com", "1"},
      {17, "alpha", "kim@example.com", "2"}, {18, "alpha", "lee@example.com", "1"},
      {19, "beta", "park@example.com", "4"},
  };
  // The counts are items, not commits: Kim has 2 on 2 January from a single commit, and Park has 4
  // from three. The merge adds nothing to Kim's 3.
  for (const auto& [row, project, email, count] : userRows) {
    SCOPED_TRACE(row);
    EXPECT_EQ(book.Str(kCommits, row, 2), project);
    EXPECT_EQ(book.Str(kCommits, row, 4), email);
    EXPECT_EQ(book.Str(kCommits, row, 9), count);
  }
  // The user rows end at row 7 and the space up to the caption of the day table in row 15 stays
  // empty.
  EXPECT_EQ(book.Str(kCommits, 8, 1), "<none>");
  EXPECT_EQ(book.Str(kCommits, 15, 1), "NO");
  EXPECT_EQ(book.Str(kCommits, 17, 5), "2024-01-02");
  EXPECT_EQ(book.LastRow(kCommits), 19);
}

TEST_F(WorkReportGitFixture, SkipModeGivesOneRowPerIssue) {
  ReportArgs args;
  args.output = W(*root_ + "/skip.xlsx");
  args.repos = W(beta_->dir());
  args.skip = 1;
  args.fetch = 0;
  // Read as hours and minutes, 9:00, and added to each commit time.
  args.gap = 900;
  ReportRun run;
  RunReport(args, &run);
  ASSERT_EQ(run.result, 1);
  EXPECT_EQ(run.items, 2);
  // Every commit keeps its record, though just two items become rows: the older commits on issue 7
  // add none.
  ASSERT_EQ(run.records.size(), 3u);
  const ReadBack book = ReadWorkbook(*root_ + "/skip.xlsx");
  EXPECT_EQ(book.Str(kWeekly, 5, kIssue), "7");
  EXPECT_EQ(book.Str(kWeekly, 5, kProgress), "100");
  // Nine hours later than the commit's own 12:00 on a Friday.
  EXPECT_EQ(book.Str(kWeekly, 5, kTime), "2024-01-05 21:00:00");
  EXPECT_EQ(book.Str(kWeekly, 5, kWorkType), "야근");
  EXPECT_EQ(book.Str(kWeekly, 6, kIssue), "8");
  EXPECT_EQ(book.LastRow(kWeekly), 6);
  // The two rows of one commit share their project, author, e-mail and time cells.
  for (int col = kProject; col <= kTime; ++col)
    EXPECT_NE(std::find(book.merges.begin(), book.merges.end(), std::make_tuple(kWeekly, 5, 6, col, col)),
              book.merges.end())
        << col;
}

TEST_F(WorkReportGitFixture, ArgumentsReachGitAsSingleArguments) {
  // A recording client: its arguments, one a line, then the real git.
  const std::string dir = MakeTempDir("recording");
  const std::string log = dir + "/args.txt";
  const std::string client = WriteFile(dir + "/git-recorder",
                                       "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> " + Quote(log) +
                                           "; done\necho END >> " + Quote(log) + "\nexec git \"$@\"\n");
  // The client is started as a program, so the script needs its execute bit.
  chmod(client.c_str(), 0755);
  ReportArgs args;
  args.git = W(client);
  args.output = W(dir + "/rec.xlsx");
  args.repos = W(beta_->dir());
  // The quote, dollar sign and blank would be split or expanded by a shell. As a pattern, "* and
  // [$ ]* may match nothing, which leaves "Park".
  args.author = u"Pa\"*r[$ ]*k";  // a pattern of git's that matches "Park"
  args.useAuthor = 1;
  args.maxCommits = 2;
  ReportRun run;
  RunReport(args, &run);
  EXPECT_EQ(run.result, 1);
  // Beta has three commits in the period, so two records show that the limit took effect.
  EXPECT_EQ(run.records.size(), 2u);
  const std::string base = "-C\n" + beta_->dir() +
                           "/\n-c\ndiff.mnemonicprefix=false\n-c\ncore.quotepath=false\n--no-optional-locks\n";
  // One line per argument proves that none was split or joined. The order is checked as well: the
  // fetch ends before the log is read, so that new commits are seen.
  EXPECT_EQ(korvath::testing::ReadFile(log),
            base + "fetch\norigin\nEND\n" + base +
                "log\n--branches=*\n--pretty=format:%x1e%an%x1f%aE%x1f%cn%x1f%cE%x1f%h%x1f%ai%x1f%s%x1f\n"
                "--name-status\n--author=Pa\"*r[$ ]*k\n-n2\n--after=2024-01-01T00:00:00+09:00\n"
                "--until=2024-01-07T23:59:59+09:00\nEND\n");
}

// With nothing to report, the call returns 0 with an empty error text, clears its outputs and
// writes no file. A failed save differs: it sets an error text and keeps the counts.
TEST_F(WorkReportGitFixture, NothingWithoutClientRepositoryOrWellFormedLog) {
  const std::string dir = MakeTempDir("failures");
  // Prints the same text for any command, so the log has a line of noise and a record with too few
  // fields.
  const std::string garbage =
      WriteFile(dir + "/git-garbage", "#!/bin/sh\nprintf 'fatal: something\\n\\036A\\037broken\\n'\n");
  chmod(garbage.c_str(), 0755);
  const std::string empty = WriteFile(dir + "/git-empty", "#!/bin/sh\nexit 0\n");
  chmod(empty.c_str(), 0755);
  struct Case {
    const char* what;
    std::string git, path;
    std::u16string repos;
    int repoCount;
  } cases[] = {
      {"malformed log", garbage, "", RepoList(), 0},
      {"no output", empty, "", RepoList(), 0},
      {"no repository", "", "", W(dir + ";" + dir + "/missing"), 0},
      {"empty list", "", "", u"", 0},
  };
  // An empty client in a case means the default one, so the last two cases run with real git and
  // fail on the repository list alone.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ReportArgs args;
    args.git = W(c.git);
    args.output = W(dir + "/out.xlsx");
    args.repos = c.repos;
    ReportRun run;
    RunReport(args, &run);
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(run.repos, c.repoCount);
    EXPECT_EQ(run.items, 0);
    EXPECT_EQ(run.error, u"");
    EXPECT_EQ(run.path, u"");
    EXPECT_TRUE(run.records.empty());
    EXPECT_FALSE(std::filesystem::exists(dir + "/out.xlsx"));
  }
  {
    // A malformed log of the second repository takes nothing from it; the
    // first one's rows stand.
    const std::string mixed = WriteFile(dir + "/git-mixed",
                                        "#!/bin/sh\ncase \"$2\" in *beta*) printf 'fatal: broken\\n' ;; "
                                        "*) exec git \"$@\" ;; esac\n");
    // The second argument of each call is the folder after -C, so this client breaks for beta and
    // passes alpha's calls on to git.
    chmod(mixed.c_str(), 0755);
    ReportArgs args;
    args.git = W(mixed);
    args.output = W(dir + "/mixed.xlsx");
    args.repos = RepoList();
    ReportRun run;
    RunReport(args, &run);
    EXPECT_EQ(run.result, 1);
    EXPECT_EQ(run.repos, 1);
    // The count is of repositories that gave a usable log, and the four items and four records are
    // all alpha's.
    EXPECT_EQ(run.items, 4);
    EXPECT_EQ(run.records.size(), 4u);
    const ReadBack book = ReadWorkbook(dir + "/mixed.xlsx");
    EXPECT_EQ(book.LastRow(kWeekly), 8);
    EXPECT_EQ(book.FindRow(kWeekly, kProject, "beta"), 0);
  }
  {
    // No client at the given path and none on PATH.
    ScopedEnv path("PATH", dir + "/nothing-here");
    // The changed PATH lasts until the end of the block, so nothing that needs git or other
    // programs by name may run in here.
    ReportArgs args;
    args.git = u"/nonexistent/git";
    args.output = W(dir + "/out.xlsx");
    args.repos = RepoList();
    ReportRun run;
    RunReport(args, &run);
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(run.repos, 0);
    EXPECT_EQ(run.items, 0);
    EXPECT_EQ(run.firstRepo, u"");
    EXPECT_EQ(run.path, u"");
  }
}

TEST_F(WorkReportGitFixture, ManyUsersMoveTheDayRowsDown) {
  // Eleven users in one repository and one more in the next: the day rows
  // start two rows below the last user row and nothing is overwritten.
  FixtureRepo many(*root_ + "/many");
  // Starting at 10 keeps minutes and user numbers at two digits, so the times are valid and the
  // names sort as text in the same order as by number.
  for (int i = 0; i < 11; ++i)
    many.Commit("User" + std::to_string(10 + i), "2024-01-03T10:" + std::to_string(10 + i) + ":00+09:00",
                "work " + std::to_string(i));
  ReportArgs args;
  args.output = W(*root_ + "/many.xlsx");
  args.repos = W(many.dir() + ";" + beta_->dir());
  // This repository has no origin to fetch from.
  args.fetch = 0;
  ReportRun run;
  RunReport(args, &run);
  ASSERT_EQ(run.result, 1);
  const ReadBack book = ReadWorkbook(*root_ + "/many.xlsx");
  // Eleven users fill rows 5 to 15 and beta's single user takes row 16; the numbering runs on
  // across the repositories.
  for (int row = 5; row <= 16; ++row) EXPECT_EQ(book.Str(kCommits, row, 1), std::to_string(row - 4)) << row;
  // user20 made the newest commit and still comes last, so the users are not in the newest-first
  // order of the log.
  EXPECT_EQ(book.Str(kCommits, 15, 4), "user20@example.com");
  EXPECT_EQ(book.Str(kCommits, 15, 30), "<none>");  // the book's caption row, taken by a user row
  EXPECT_EQ(book.Str(kCommits, 16, 2), "beta");
  EXPECT_EQ(book.Str(kCommits, 17, 1), "NO");
  // With three users this caption row was 15; here it has moved to 17 as a whole, up to its last
  // column, 의견 (remarks).
  EXPECT_EQ(book.Str(kCommits, 17, 30), "의견");
  for (int row = 18; row <= 29; ++row) EXPECT_EQ(book.Str(kCommits, row, 1), std::to_string(row - 17)) << row;
  EXPECT_EQ(book.Str(kCommits, 18, 5), "2024-01-03");
  EXPECT_EQ(book.Str(kCommits, 29, 2), "beta");
  EXPECT_EQ(book.LastRow(kCommits), 29);
}

TEST_F(WorkReportGitFixture, FileNameWithoutPeriodAndFailedSave) {
  const std::string dir = MakeTempDir("names");
  ReportArgs args;
  args.output = W(dir + "/{DATE}.xlsx");
  args.repos = W(beta_->dir());
  args.fetch = 0;
  // An all-zero date means no start. The period is then incomplete, so the file name carries
  // today's date in place of a range, although an end is given.
  args.start = SysTime(0, 0, 0);
  args.end = SysTime(2024, 1, 7);
  SYSTEMTIME today{};
  GetLocalTime(&today);
  char name[32];
  std::snprintf(name, sizeof name, "(%04d.%02d.%02d).xlsx", today.wYear, today.wMonth, today.wDay);
  ReportRun run;
  RunReport(args, &run);
  EXPECT_EQ(run.result, 1);
  EXPECT_EQ(run.path, W(dir + "/" + name));
  EXPECT_EQ(ReadWorkbook(dir + "/" + name).Str(kWeekly, 2, 16), "");  // no period cell

  // A folder that cannot be made: the items are counted, the save fails.
  WriteFile(dir + "/plain-file", "x");
  // The parent is a plain file, so no folder can be created there, even for a user with full
  // rights.
  args.output = W(dir + "/plain-file/out.xlsx");
  ReportRun failed;
  RunReport(args, &failed);
  EXPECT_EQ(failed.result, 0);
  EXPECT_EQ(failed.items, 4);
  EXPECT_EQ(failed.repos, 1);
  EXPECT_EQ(failed.error, GIT_WORK_SAVE_ERROR);
  EXPECT_EQ(failed.path, u"");
  // The records are handed over even though the save failed, and the caller still has to free
  // them.
  EXPECT_EQ(failed.records.size(), 3u);
}

// A long path is shortened before its extension; a folder that leaves no
// room for a file name fails like a failed save.
TEST_F(WorkReportGitFixture, LongPathKeepsItsExtension) {
  const std::string dir = MakeTempDir("long");
  ReportArgs args;
  args.repos = W(beta_->dir());
  args.fetch = 0;
  // The folder takes the length of dir plus 202 characters and has to leave room for a name within
  // MAX_PATH, so the temporary path must stay short.
  const std::string folder = dir + "/" + std::string(200, 'f') + "/";
  args.output = W(folder + std::string(100, 'n') + ".xlsx");
  ReportRun run;
  RunReport(args, &run);
  EXPECT_EQ(run.result, 1) << U8(run.error);
  ASSERT_EQ(run.path.size(), size_t{MAX_PATH - 1});
  // The first MAX_PATH - 6 characters and the five of ".xlsx" make MAX_PATH - 1, which leaves one
  // place for the closing zero in the path buffer. The name loses its tail, the folder nothing.
  EXPECT_EQ(run.path, args.output.substr(0, MAX_PATH - 6) + u".xlsx");
  EXPECT_EQ(ReadWorkbook(U8(run.path)).sheets.size(), 3u);  // still an XML workbook

  args.output = W(dir + "/" + std::string(260, 'f') + "/out.xlsx");
  ReportRun failed;
  RunReport(args, &failed);
  EXPECT_EQ(failed.result, 0);
  // As with the plain file above, the counting is finished before the path stops the save.
  EXPECT_EQ(failed.items, 4);
  EXPECT_EQ(failed.error, GIT_WORK_SAVE_ERROR);
  EXPECT_EQ(failed.path, u"");
}

}  // namespace
