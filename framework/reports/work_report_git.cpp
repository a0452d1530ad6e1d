// The weekly work report from Git histories (GfxCreateWorkReportByGitLog):
// runs git per repository, turns each commit into records and rows, and
// writes the three sheets of the work report book.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "file_checks.h"
#include "platform/base/codepage.h"
#include "platform/base/systime.h"
#include "process_helpers.h"
#include "shared_records.h"
#include "str_date.h"
#include "str_date_write.h"
#include "str_dup.h"
#include "str_path.h"
#include "str_worklog.h"
#include "work_report_book.h"
#include "work_report_git.h"

namespace {

using U16View = std::u16string_view;
using platform::workbook::Sheet;

using CommitMap = std::map<TCHAR*, commit_log_s*, cmp_str_nocase>;
using UserMap = std::map<TCHAR*, commit_user_s*, cmp_str_nocase>;

constexpr DWORD kFetchTimeoutMs = 20000;
constexpr int kSectionSize = 1000;  // the buffers StrSplitLogText fills

// "git" on PATH: the first executable regular file, else empty.
std::u16string GitOnPath() {
  const char* path = std::getenv("PATH");
  if (!path) return {};
  for (std::string_view rest(path); !rest.empty();) {
    const size_t colon = rest.find(':');
    std::string dir(rest.substr(0, colon));
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    // To a shell an empty PATH entry means the current directory; here it is passed over, so a git
    // in the working directory is not picked up through it.
    if (dir.empty()) continue;
    const std::string candidate = dir + "/git";
    struct stat st {};
    // stat follows symbolic links, so a link to the real program counts. S_ISREG is needed beside
    // X_OK because a directory named git passes the execute test too.
    if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
      return platform::Utf8ToWide(candidate);
  }
  return {};
}

// Copies at most max units and adds the closing 0, so out must have room for max + 1. Longer text
// is cut without notice, and empty text leaves an empty string, which is how finish clears the
// caller's buffers on early returns.
void PutText(TCHAR* out, U16View text, size_t max) {
  if (!out) return;
  const size_t n = std::min(text.size(), max);
  std::memcpy(out, text.data(), n * sizeof(TCHAR));
  out[n] = 0;
}

// A malloc copy for a record's text field when it is still empty.
void FillText(TCHAR** field, U16View text) {
  // The first non-empty text wins. AddCommit relies on this when it fills the commit texts of the
  // head record once before the item loop and again inside it. An empty text leaves the field as
  // it was, possibly null.
  if ((*field && **field) || text.empty()) return;
  std::free(*field);
  *field = StrDup2W(std::u16string(text).c_str(), -1, nullptr, 0, nullptr, FALSE);
}

// "YYYY-MM-DD HH:MM:SS +hhmm" without its zone offset.
std::u16string WithoutOffset(U16View date) {
  // Only a last word that opens with a sign is cut: "2024-03-05 10:20:30 +0900" becomes
  // "2024-03-05 10:20:30", while a date without a zone stays whole because a digit follows its
  // last blank.
  const size_t blank = date.rfind(u' ');
  if (blank != U16View::npos && blank + 1 < date.size() && (date[blank + 1] == u'+' || date[blank + 1] == u'-'))
    date = date.substr(0, blank);
  while (!date.empty() && (date.back() == u' ' || date.back() == u'\t')) date.remove_suffix(1);
  return std::u16string(date);
}

std::u16string DayText(U16View date) {
  const size_t end = date.find_first_of(u" ,T");
  return std::u16string(end == U16View::npos ? date : date.substr(0, end));
}

bool StartsWith(U16View text, U16View prefix) { return text.substr(0, prefix.size()) == prefix; }

// The texts of one item after the split by section markers.
struct Sections {
  // Six buffers of 1000 two-byte units take 12,000 bytes, so GitWorkReport reuses one set on the
  // heap for its items. StrSplitLogText is not told their size, so kSectionSize has to fit what it
  // writes.
  TCHAR title[kSectionSize] = {};
  TCHAR cause[kSectionSize] = {};
  TCHAR improvement[kSectionSize] = {};
  TCHAR verification[kSectionSize] = {};
  TCHAR todo[kSectionSize] = {};
  TCHAR picture[kSectionSize] = {};
  int progress = -1;
};

// The five markers stand in the same order as the buffers from cause to picture; moving one alone
// would send its text to another column. The title has no marker.
void SplitSections(const std::u16string& text, Sections* s) {
  StrSplitLogText(text.c_str(), s->title, s->cause, s->improvement, s->verification, s->todo, s->picture,
                  nullptr, u"[원인]", u"[개선내용]", u"[검증방법]", u"[TODO]", u"[첨부그림]",
                  &s->progress);
}

// The summaries of one repository, kept for the commit sheet.
struct RepoSummaries {
  std::u16string name;
  UserMap users;
  UserMap days;
};

// Collects the rows of all repositories in one book. Open comes first because it creates the
// sheets, then AddRepository runs once per repository, WriteCommitSheet once after the last of
// them, and Save at the end. Row and item counters are members, so the numbering runs on from one
// repository to the next.
class GitWorkReport {
 public:
  // author, separator, start, end and callerRecords are kept as bare pointers and must outlive the
  // object. Only fetch == 1 turns fetching on, while any non-zero skipMode turns skipping on.
  GitWorkReport(const std::u16string& client, int fetch, int skipMode, int maxFiles, const TCHAR* author,
                int maxCommits, const TCHAR* separator, int gap, const SYSTEMTIME* start, const SYSTEMTIME* end,
                std::vector<commit_log_s*>* callerRecords)
      : client_(client),
        fetch_(fetch == 1),
        skip_(skipMode != 0),
        maxFiles_(maxFiles),
        author_(author),
        maxCommits_(maxCommits),
        separator_(separator),
        gap_(gap),
        start_(start),
        end_(end),
        callerRecords_(callerRecords) {}

  ~GitWorkReport() {
    for (RepoSummaries& r : summaries_) {
      StrFreeCommitUserMap(&r.users, 1);
      StrFreeCommitUserMap(&r.days, 1);
    }
  }

  GitWorkReport(const GitWorkReport&) = delete;
  GitWorkReport& operator=(const GitWorkReport&) = delete;

  bool Open(const SYSTEMTIME* start, const SYSTEMTIME* end, const std::u16string& path) {
    return WorkReportBookCreate(&book_, start, end, path.c_str());
  }

  // Reads one repository; false when its log gave nothing to read.
  bool AddRepository(const git_repo_entry_s& repo);
  void WriteCommitSheet();
  bool Save(const std::u16string& path) { return book_.book && book_.book->save(path); }
  int items() const { return itemNo_; }

 private:
  void AddCommit(const git_log_entry_s& e, commit_log_s* head, const git_repo_entry_s& repo,
                 git_repo_issues_s* issues, CommitMap* pairs, RepoSummaries* sums);
  void WriteIssueRows(const CommitMap& pairs, const git_repo_entry_s& repo);

  std::u16string client_;
  bool fetch_, skip_;
  int maxFiles_;
  const TCHAR* author_;
  int maxCommits_;
  const TCHAR* separator_;
  int gap_;
  const SYSTEMTIME* start_;
  const SYSTEMTIME* end_;
  std::vector<commit_log_s*>* callerRecords_;

  WorkReportBook book_;
  // One set of split buffers for every item (StrSplitLogText empties them).
  std::unique_ptr<Sections> sections_ = std::make_unique<Sections>();
  int itemNo_ = 0;
  int weeklyRow_ = WORK_REPORT_FIRST_ROW;
  int issueRow_ = WORK_REPORT_FIRST_ROW;
  int issueNo_ = 0;
  std::vector<RepoSummaries> summaries_;
};

bool GitWorkReport::AddRepository(const git_repo_entry_s& repo) {
  if (fetch_) {
    int length = 0, ok = 0;
    std::string errors;
    // The output is freed unread and ok is not looked at: a fetch that fails does not stop the
    // report, which then works from the history already on disk.
    std::free(GfxRunConsoleArgs(GfxMakeGitFetchArgs(client_.c_str(), repo.folder.c_str()), nullptr, &length, &ok,
                                kFetchTimeoutMs, nullptr, nullptr, nullptr, &errors));
  }
  // Warnings of git go to its standard error, kept apart from the log.
  int length = 0, ok = 0;
  std::string errors;
  char* out = GfxRunConsoleArgs(
      GfxMakeGitLogArgs(client_.c_str(), repo.folder.c_str(), author_, maxCommits_, start_, end_), nullptr, &length,
      &ok, 0, nullptr, nullptr, nullptr, &errors);
  std::vector<git_log_entry_s> entries;
  const bool wellFormed = out && length > 0 && GfxReadGitLog(out, static_cast<size_t>(length), &entries);
  std::free(out);
  if (!wellFormed) return false;

  std::vector<commit_log_s*> records;
  // issues and pairs start empty for each repository, so the same issue number in two repositories
  // gives separate rows.
  git_repo_issues_s issues;
  CommitMap pairs;
  // Pushed before the loop, which hands out a pointer to this last element; adding to summaries_
  // while the loop runs could move it.
  summaries_.push_back(RepoSummaries{repo.name, {}, {}});
  for (const git_log_entry_s& e : entries) {
    auto* head = new (std::nothrow) commit_log_s();
    if (!head) break;
    head->project = StrDup2W(repo.name.c_str(), -1, nullptr, 0, nullptr, FALSE);
    head->seq = 1;
    head->commit_count = 1;
    GfxReadGitNameStatus(e.nameStatus.c_str(), maxFiles_, separator_, head);
    records.push_back(head);
    if (callerRecords_) callerRecords_->push_back(head);
    AddCommit(e, head, repo, &issues, &pairs, &summaries_.back());
  }
  // Has to wait for the last commit, because AddCommit keeps raising commit_count on the records
  // in pairs, and has to come before those records are freed below.
  WriteIssueRows(pairs, repo);
  // The map only borrows its records. They belong to records or, when callerRecords_ is set, to
  // the caller, who then has to free them.
  StrFreeCommitLogMap(&pairs, 0);
  if (!callerRecords_) StrFreeCommitLogList(&records, 1);
  return true;
}

void GitWorkReport::AddCommit(const git_log_entry_s& e, commit_log_s* head, const git_repo_entry_s& repo,
                              git_repo_issues_s* issues, CommitMap* pairs, RepoSummaries* sums) {
  const std::u16string dateText = WithoutOffset(e.dateText);
  const std::u16string dayText = DayText(dateText);
  SYSTEMTIME when{};
  if (Str2DateTimeW(dateText.c_str(), &when, nullptr, 0, nullptr, 0) > 0) GfxAddTimeZoneGap(&when, gap_);
  const std::u16string dayKey = e.email.empty() ? std::u16string() : e.email + u"_" + dayText;

  // Every head record carries its commit's texts, also one that makes no row.
  head->commit_time = when;
  FillText(&head->author, e.author);
  FillText(&head->email, e.email);
  FillText(&head->date_text, e.dateText);
  FillText(&head->commit_id, e.commitId);
  FillText(&head->subject, e.subject);
  // The test is case-sensitive and looks at the prefix alone: "Reverted x" is dropped, while
  // "revert x" and "Merge pull request" are kept. Returning ahead of GfxPlanGitSkipItems also
  // keeps the issues of such a commit out of the repository tally.
  if (StartsWith(e.subject, u"Revert") || StartsWith(e.subject, u"Merge branch")) return;

  const std::vector<git_subject_item_s> segments = GfxSplitGitSubject(e.subject.c_str());
  // In skip mode an issue gives one item per repository, at the first commit of the log that names
  // it; git log lists the newest first by default, so that is normally the latest one. issues
  // carries this memory from commit to commit.
  const std::vector<git_subject_item_s> items = skip_ ? GfxPlanGitSkipItems(segments, issues) : segments;
  Sheet* weekly = book_.weekly;
  const int firstRow = weeklyRow_;
  commit_log_s* rec = nullptr;
  for (const git_subject_item_s& item : items) {
    // Each further item of the commit gets a record of its own behind the previous one.
    if (!rec) {
      rec = head;
    } else {
      auto* next = new (std::nothrow) commit_log_s();
      if (!next) break;
      next->commit_time = when;
      next->seq = rec->seq + 1;
      next->commit_count = 1;
      StrCopyCommitLogCount(rec, next);
      next->library_files = 0;
      next->project = StrDup2W(repo.name.c_str(), -1, nullptr, 0, nullptr, FALSE);
      // Further records are linked, not pushed to records: that list holds one head per commit,
      // and the others are reached through next.
      rec->next = next;
      rec = next;
    }
    FillText(&rec->author, e.author);
    FillText(&rec->email, e.email);
    FillText(&rec->issue_no, item.issue);
    FillText(&rec->date_text, e.dateText);
    FillText(&rec->commit_id, e.commitId);
    FillText(&rec->subject, e.subject);
    rec->progress = std::max<double>(rec->progress, item.progress);
    rec->work_hours = std::max(rec->work_hours, item.hours);
    Sections* sections = sections_.get();
    SplitSections(item.text, sections);
    // A progress found in the item's text replaces the one from the tag even if it is lower: tag
    // 50 and text 30 give 30. Values below 1 change nothing.
    if (sections->progress >= 1) rec->progress = sections->progress;
    FillText(&rec->title, sections->title);
    FillText(&rec->cause, sections->cause);
    FillText(&rec->improvement, sections->improvement);
    FillText(&rec->verification, sections->verification);
    FillText(&rec->todo, sections->todo);
    FillText(&rec->picture, sections->picture);
    rec->item_no = ++itemNo_;
    // items is a vector and item refers into it, so the pointer difference is the zero-based place
    // of the item in its commit. Iterating by value would break this.
    rec->item_ordinal = static_cast<int>(&item - items.data());

    const std::u16string pairKey = e.email + u"_" + item.issue;
    // find only compares, so the cast can lend it the local string. The key stored below is an
    // allocated copy because pairKey ends with this iteration.
    auto found = pairs->find(const_cast<TCHAR*>(pairKey.c_str()));
    if (found != pairs->end()) {
      // Items that share email and issue fold into one issue row. The first record met supplies
      // the texts and each later item adds 1, so three items of one pair leave commit_count at 3.
      ++found->second->commit_count;
    } else if (TCHAR* key = StrDup2W(pairKey.c_str(), -1, nullptr, 0, nullptr, FALSE)) {
      pairs->emplace(key, rec);
    }
    StrUpdateUsersCommitCount(&sums->users, repo.name.c_str(), e.email.c_str(), e.author.c_str(), e.email.c_str(),
                              dateText.c_str(), gap_, rec);
    if (!dayKey.empty())
      StrUpdateUsersCommitCount(&sums->days, repo.name.c_str(), dayKey.c_str(), e.author.c_str(), e.email.c_str(),
                                dayText.c_str(), gap_, rec);

    // File names and their counts come from head for each item, since only head went through
    // GfxReadGitNameStatus; a commit with three items repeats them on three rows.
    GfxWriteWorkReportLog(weekly, weeklyRow_++, 0, rec->item_no, item.issue.c_str(), repo.name.c_str(), rec,
                          e.author.c_str(), e.email.c_str(), e.dateText.c_str(), e.commitId.c_str(), sections->title,
                          repo.label.c_str(), 0, sections->cause, sections->improvement, sections->verification,
                          sections->todo, sections->picture, static_cast<int>(rec->progress), rec->work_hours,
                          head->added_names ? head->added_names : u" ", head->added_count,
                          head->modified_names ? head->modified_names : u" ", head->modified_count, book_.centred,
                          book_.left, book_.red, book_.green, book_.blue);
  }
  // Joins columns 1 to 4 over the rows of one commit. With firstRow 10 and three items weeklyRow_
  // is 13, so rows 10 to 12 merge; a single row is left alone.
  if (skip_ && weekly && weeklyRow_ - firstRow > 1)
    for (int col = 1; col <= 4; ++col) weekly->setMerge(firstRow, weeklyRow_ - 1, col, col);
}

void GitWorkReport::WriteIssueRows(const CommitMap& pairs, const git_repo_entry_s& repo) {
  for (const auto& [key, rec] : pairs) {
    GfxWriteWorkReportLog(book_.issues, issueRow_++, 0, ++issueNo_, rec->issue_no, repo.name.c_str(), rec,
                          rec->author, rec->email, rec->date_text, rec->commit_id, rec->title, repo.label.c_str(), 1,
                          rec->cause, rec->improvement, rec->verification, rec->todo, rec->picture,
                          static_cast<int>(rec->progress), rec->work_hours, nullptr, 0, nullptr, 0, book_.centred,
                          book_.left, book_.red, book_.green, book_.blue);
  }
}

void GitWorkReport::WriteCommitSheet() {
  Sheet* sheet = book_.commits;
  if (!sheet) return;
  int row = WORK_REPORT_FIRST_ROW, no = 0;
  for (RepoSummaries& r : summaries_)
    for (const auto& [key, user] : r.users)
      GfxWriteWorkReportUserLog(sheet, row++, 0, ++no, r.name.c_str(), user, book_.centred, book_.left, book_.red,
                                book_.green, book_.blue);
  // The day captions stand two rows below the last user row at the latest.
  const int captionRow = std::max(WORK_REPORT_DAY_CAPTION_ROW, row);
  // Equality means the user rows ended above the caption row that the book already has, so those
  // captions stay. Otherwise captionRow is the first free row behind the users, and the captions
  // are written again there.
  if (captionRow != WORK_REPORT_DAY_CAPTION_ROW) {
    // The user rows have covered the book's caption row up to their last
    // column; what is left of it goes.
    for (int col = WORK_REPORT_USER_COLUMNS; col < sheet->lastCol(); ++col)
      sheet->clearCell(WORK_REPORT_DAY_CAPTION_ROW, col);
    WorkReportWriteUserCaptions(sheet, captionRow, book_.columnHeader);
  }
  row = captionRow + 1;
  no = 0;
  for (RepoSummaries& r : summaries_)
    for (const auto& [key, user] : r.days)
      GfxWriteWorkReportUserLog(sheet, row++, 0, ++no, r.name.c_str(), user, book_.centred, book_.left, book_.red,
                                book_.green, book_.blue);
}

// The period text of the file name: "(start ~ end)", or today without a period.
std::u16string PeriodName(const SYSTEMTIME* start, const SYSTEMTIME* end) {
  char buf[64];
  // A period needs both ends with a non-zero year, otherwise today's date is used. 4 to 10 March
  // 2024 gives "(2024.03.04 ~ 2024.03.10)".
  if (start && end && start->wYear && end->wYear) {
    std::snprintf(buf, sizeof buf, "(%04d.%02d.%02d ~ %04d.%02d.%02d)", start->wYear, start->wMonth, start->wDay,
                  end->wYear, end->wMonth, end->wDay);
  } else {
    SYSTEMTIME today{};
    GetLocalTime(&today);
    std::snprintf(buf, sizeof buf, "(%04d.%02d.%02d)", today.wYear, today.wMonth, today.wDay);
  }
  return platform::Utf8ToWide(buf);
}

}  // namespace

// Returns 1 only when a book with at least one item was saved. A run without items saves nothing
// and returns 0 with an empty error text; a failed save returns 0 with GIT_WORK_SAVE_ERROR.
int GfxCreateWorkReportByGitLog(const TCHAR* gitPath, const TCHAR* outputPath, const TCHAR* repoList, int fetch,
                                int skipMode, int maxFiles, const TCHAR* author, int useAuthor, int maxCommits,
                                const TCHAR* fileSeparator, int gapHhmm, std::vector<commit_log_s*>* commits,
                                int* repoCount, TCHAR* firstRepo, int* itemCount, TCHAR* errorText,
                                const SYSTEMTIME* start, const SYSTEMTIME* end, TCHAR* workbookPath) {
  int repos = 0, items = 0, result = 0;
  std::u16string first, error, saved;
  // Every return goes through here, so the outputs are set on failure too. Each output pointer may
  // be null, and MAX_PATH - 1 leaves room for the terminator.
  auto finish = [&] {
    if (repoCount) *repoCount = repos;
    if (itemCount) *itemCount = items;
    PutText(firstRepo, first, MAX_PATH - 1);
    PutText(errorText, error, GIT_WORK_ERROR_MAX);
    PutText(workbookPath, saved, MAX_PATH - 1);
    return result;
  };
  std::u16string client = gitPath && *gitPath && FILEEXISTS_W(gitPath) ? std::u16string(gitPath) : GitOnPath();
  if (client.empty() || !outputPath || !*outputPath || !repoList || !*repoList) return finish();

  try {
    // Folder and file name; "{DATE}" in the name becomes the period.
    const std::u16string output(outputPath);
    const size_t sep = output.find_last_of(u"\\/");
    const std::u16string folder = sep == std::u16string::npos ? std::u16string() : output.substr(0, sep + 1);
    std::u16string name = sep == std::u16string::npos ? output : output.substr(sep + 1);
    // Each "{DATE}" is replaced, and the search resumes behind the inserted period, so inserted
    // text is not scanned again.
    const std::u16string period = PeriodName(start, end);
    for (size_t at = name.find(u"{DATE}"); at != std::u16string::npos; at = name.find(u"{DATE}", at + period.size()))
      name.replace(at, 6, period);
    // A long name is shortened before its extension; a folder that leaves
    // no room for it makes the save fail.
    const std::u16string wanted = folder + name;
    const std::u16string path = GfxFitPathLength(wanted, MAX_PATH - 1);
    if (!folder.empty() && !path.empty()) {
      std::u16string dirs = folder;
      std::replace(dirs.begin(), dirs.end(), u'/', u'\\');
      GfxCreateDirs(dirs.c_str(), TRUE, 0);
    }

    const TCHAR* filter = useAuthor == 1 && author && *author ? author : nullptr;
    GitWorkReport report(client, fetch, skipMode, maxFiles, filter, maxCommits, fileSeparator, gapHhmm, start, end,
                         commits);
    if (!report.Open(start, end, wanted)) return finish();
    for (const git_repo_entry_s& repo : GfxSplitGitRepoList(repoList)) {
      // repo.folder already ends in a backslash. The .git entry has to be a directory, so a linked
      // worktree, where it is a file, is passed over.
      if (!DIRECTORYEXISTS_W((repo.folder + u".git").c_str())) continue;
      // Set before the log is read, so firstRepo can name a repository that repoCount does not
      // include.
      if (first.empty()) first = repo.folder;
      if (report.AddRepository(repo)) ++repos;
    }
    report.WriteCommitSheet();
    items = report.items();
    if (items > 0) {
      if (!path.empty() && report.Save(path)) {
        result = 1;
        saved = path;
      } else {
        error = GIT_WORK_SAVE_ERROR;
      }
    }
  } catch (...) {
    // Out of memory inside a container: the report is given up.
    result = 0;
  }
  return finish();
}
