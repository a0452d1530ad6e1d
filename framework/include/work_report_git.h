#pragma once
// The weekly work report from Git histories: the logs of one or more local
// repositories read for a period, their commit subjects split into work items
// by issue tags, changed files counted by kind, and the three-sheet workbook
// of work_report_book.h written from them.
//
// Running git. The client is started through GfxRunConsoleArgs with an
// argument vector, never a shell: every path, the author filter and the
// repository folder are single arguments. Each command is
//   <client> -C <folder> -c diff.mnemonicprefix=false -c core.quotepath=false
//            --no-optional-locks <command> ...
// so the process's current folder is never changed (the call may run beside
// other threads). The fetch is "fetch origin" (at most 20 s, output dropped);
// the log is
//   log --branches=* --pretty=format:<GIT_WORK_LOG_FORMAT> --name-status
//       [--author=<text>] [-n<count>]
//       [--after=YYYY-MM-DDT00:00:00+hh:mm] [--until=YYYY-MM-DDT23:59:59+hh:mm]
// without a time limit. The offsets of --after and --until are this machine's
// UTC offset in its local zone at those moments (+09:00 in a Korean zone,
// -05:00 in New York in January), so the period is the local calendar days.
// The client: parameter 1 when it names an existing file, else "git" found
// on PATH; without either the report does nothing.
//
// Log text (the reader, GfxReadGitLog). A record starts with 0x1E at the
// start of the text or right after a LF; its header line runs to the next LF
// and holds seven fields, each ended by 0x1F: author, author e-mail,
// committer, committer e-mail, short commit id, author date
// ("YYYY-MM-DD HH:MM:SS +hhmm") and subject (the first line of the message).
// A subject (or a name) may hold 0x1E, 0x1F, quotes, '<' or "]]>": the header
// is anchored at the commit id (hexadecimal) followed by the date, the names
// before it, and the subject runs from the date to the header's last 0x1F, so
// no text of a commit can shift the fields. The name-status lines of the
// commit follow up to the next record (git quotes control characters in path
// names, so they never start a record). The text is UTF-8 when it is
// well-formed UTF-8, else ANSI. Blank text is an empty log; anything else
// that does not follow this form (text before the first record, a header
// without its seven fields or without id and date) is malformed: the reader
// gives no entry at all, and the report takes nothing from that repository.
//
// Limits (longer input is cut there, never written past): a repository entry
// 259 characters, the name-status block of one commit 99,999 characters, a
// name-status line 999, each file-name list 9,999, an item's text 2,998, the
// error text 199, the returned folder and workbook path 259 (buffers of 260).
//
// Workbook layout over several repositories. Weekly rows run on from row 5
// over all repositories with one running item number. The per-user issue
// sheet gets each repository's (user, issue) rows in key order below the
// previous repository's, numbered on. The commit sheet is written once, after
// the last repository: the per-user rows of every repository (list order,
// then key order, numbered from 1) from row 5; the per-user-and-day rows in
// the same order start two rows below the last user row, at row 16 at the
// earliest, with their caption row just above them (the book's row 15 for up
// to ten users; with more users the captions move down with the day rows and
// what the user rows left of row 15 is cleared), so nothing overlaps.
//
// Records. Every commit read gets a head record (commit_log_s, made with new,
// texts on the C heap); each further item of the same commit is chained to the
// previous one. The caller's vector receives the head records of every
// repository, also of commits that made no row ("Merge branch ..."), and the
// caller releases them with StrFreeCommitLogList(list, 1). Without a vector
// the records are released here. Nothing here throws.
#include <map>
#include <string>
#include <vector>

#include "brennic_api.h"
#include "platform/base/types.h"
#include "shared_records.h"

// The pretty format of the log command.
#define GIT_WORK_LOG_FORMAT "%x1e%an%x1f%aE%x1f%cn%x1f%cE%x1f%h%x1f%ai%x1f%s%x1f"

// Limits in characters.
#define GIT_WORK_REPO_ENTRY_MAX 259
#define GIT_WORK_NAME_STATUS_MAX 99999
#define GIT_WORK_NAME_LINE_MAX 999
#define GIT_WORK_NAME_LIST_MAX 9999
#define GIT_WORK_ITEM_TEXT_MAX 2998
#define GIT_WORK_ERROR_MAX 199

// The error text of a failed save.
#define GIT_WORK_SAVE_ERROR u"파일 저장 오류(파일 경로 확인 필요)"

// Writes the report; 1 when the workbook was saved, else 0. Parameters:
//   gitPath        the Git client; null, empty or not a file: "git" on PATH
//   outputPath     folder and file name ("{DATE}" in the name becomes the
//                  period text "(YYYY.MM.DD ~ YYYY.MM.DD)", or "(YYYY.MM.DD)"
//                  of today without a period); the kind follows the name
//                  (".xlsx" the package, else the binary format)
//   repoList       "folder[TAB label];folder..."; entries without a ".git"
//                  folder are passed over
//   fetch          1: "fetch origin" before each log
//   skipMode       not 0: one row per issue and repository
//   maxFiles       names per file list (below 0: all); counts are whole
//   author, useAuthor  the author filter, applied when useAuthor is 1 and
//                  the text is not empty
//   maxCommits     commits per repository when 1 or more
//   fileSeparator  between the names of a file list (null: none)
//   gapHhmm        added to every commit time (900 = nine hours)
//   commits        receives every head record (may be null; see above)
//   repoCount      out: repositories whose log was read
//   firstRepo      out: the first repository folder (with its final '\')
//   itemCount      out: work items written
//   errorText      out: the error text, empty when none
//   start, end     the period (null or year 0: open)
//   workbookPath   out: the path of the workbook
// The outputs (each may be null) are written on every return.
BRENNIC_CAPI int GfxCreateWorkReportByGitLog(const TCHAR* gitPath, const TCHAR* outputPath, const TCHAR* repoList,
                                             int fetch, int skipMode, int maxFiles, const TCHAR* author,
                                             int useAuthor, int maxCommits, const TCHAR* fileSeparator,
                                             int gapHhmm, std::vector<commit_log_s*>* commits, int* repoCount,
                                             TCHAR* firstRepo, int* itemCount, TCHAR* errorText,
                                             const SYSTEMTIME* start, const SYSTEMTIME* end, TCHAR* workbookPath);

// ---- The pieces of the report, each a function of its input

// One commit of the log text.
struct git_log_entry_s {
  std::u16string author;
  std::u16string email;
  std::u16string committer;
  std::u16string committerEmail;
  std::u16string commitId;
  std::u16string dateText;    // "YYYY-MM-DD HH:MM:SS +hhmm"
  std::u16string subject;
  std::u16string nameStatus;  // the name-status lines, at most 99,999 characters
};

// Reads the log text (`length` bytes; a NUL does not end it). True with the
// entries of a well-formed (or blank) text; false and no entry for a
// malformed one. `entries` is emptied first.
BRENNIC_API bool GfxReadGitLog(const char* bytes, size_t length, std::vector<git_log_entry_s>* entries);

// File classes of the name-status lines, by extension (its last '.' to the
// end, ignoring case); the first list holding it decides.
enum git_file_class_e {
  GIT_FILE_NONE = 0,   // no '.' in the name: not counted
  GIT_FILE_DOCUMENT,   // .txt .doc .docx .xls .xlsx .ppt .pptx .pdf .hwp .hwpx .pot .eml
  GIT_FILE_SOURCE,     // .c .cxx .cpp .sql .m .mm .cs .css .html .php .ui .qml .inl .inc .rc .qrc .rc2
                       // .asp .aspx .js .jsp .xml .json .ts .java .kt .py
  GIT_FILE_HEADER,     // .h .hxx .hpp
  GIT_FILE_PROJECT,    // .pro .sln .vcw .vcproj .vcxproj .filters .dsw .dsp
  GIT_FILE_ARCHIVE,    // .z .zip .7z .alz .tar .gz .egg
  GIT_FILE_OBJECT,     // .o .obj .pdb .pch .ilk .idb .ncp .opt
  GIT_FILE_EXECUTABLE, // .exe .bat .com .apk .aab .cmd
  GIT_FILE_LIBRARY,    // .lib .dll .a .so .jar .war
  GIT_FILE_IMAGE,      // .png .bmp .gif .jpg .jpeg .tiff .psd .ico
  GIT_FILE_OTHER,      // any other extension
};
BRENNIC_API int GfxGetGitFileClass(const TCHAR* name);
// Counts one changed file in the record's counters: documents and sources by
// status (M modified, D deleted, others added), object files deleted apart;
// D lines of the other classes are not counted.
BRENNIC_API void GfxCountGitFileChange(commit_log_s* rec, TCHAR status, const TCHAR* name);

// Reads the name-status lines of one commit into its head record: every line
// (LF-ended, blanks trimmed, at most 999 characters) that holds a TAB behind
// its status field is counted in its class (other lines, such as a warning of
// git's on the shared output, are passed over); M
// and A lines counted in modified_count and added_count and their file names
// (behind the last '/' or '\'; a name git quoted is unquoted) joined by
// `separator` into modified_names and added_names (malloc, at most 9,999
// characters) while a list holds fewer than `maxNames` names (below 0: all).
// Texts already in the record are replaced. Returns the lines counted.
BRENNIC_API int GfxReadGitNameStatus(const TCHAR* block, int maxNames, const TCHAR* separator, commit_log_s* head);

// One entry of the repository list.
struct git_repo_entry_s {
  std::u16string folder;  // with its final '\'
  std::u16string label;   // the text behind the TAB, trimmed (may be empty)
  std::u16string name;    // the last folder name
};
// Splits the list at ';' (each entry from its first non-blank, cut at 259
// characters; a TAB separates folder and label; trailing blanks and a final
// '\' or '/' of the folder removed). Empty entries are passed over; whether a
// folder is a repository is not looked at here.
BRENNIC_API std::vector<git_repo_entry_s> GfxSplitGitRepoList(const TCHAR* list);

// "+hh:mm" / "-hh:mm": the UTC offset of this machine's local zone at that
// local time (the standard offset when the time does not exist there).
BRENNIC_API std::u16string GfxGetLocalUtcOffsetText(int year, int month, int day, int hour, int minute, int second);

// The argument vectors of the two git commands (UTF-8; the folder in the
// native form). `client` as given when it names no folder, else as a native
// path. The author filter goes in only when not null and not empty.
BRENNIC_API std::vector<std::string> GfxMakeGitFetchArgs(const TCHAR* client, const TCHAR* folder);
BRENNIC_API std::vector<std::string> GfxMakeGitLogArgs(const TCHAR* client, const TCHAR* folder,
                                                       const TCHAR* author, int maxCommits, const SYSTEMTIME* start,
                                                       const SYSTEMTIME* end);

// One work item of a subject.
struct git_subject_item_s {
  std::u16string issue;  // the tag's issue number; empty without one
  std::u16string text;   // the segment from its tag, at most 2,998 characters
  int progress = 0;      // the tag's progress
  double hours = 0;      // the tag's hours
  bool tagged = false;   // the segment opens with an issue tag
};
// Normal mode: one item per tag segment (from a tag to the next one or the
// end; text before the first tag belongs to none); a subject without a tag is
// one untagged item.
BRENNIC_API std::vector<git_subject_item_s> GfxSplitGitSubject(const TCHAR* subject);

// What skip mode remembers of one repository's issues (issue number exact).
struct git_issue_tally_s {
  int progress = 0;    // largest progress its tags gave
  double hours = 0;    // largest hours its tags gave
  int commits = 0;     // commits naming it
};
struct git_repo_issues_s {
  std::map<std::u16string, git_issue_tally_s> issues;
};
// Skip mode for one commit: its segments (of GfxSplitGitSubject) raise the
// repository's largest progress and hours per issue; every issue of the
// commit (in issue order, its first text) is counted in the repository's
// commits and becomes an item only when the repository had not named it
// before, with the largest progress so far and the hours of its first tag.
// A commit without any tag gives its whole subject as one untagged item.
BRENNIC_API std::vector<git_subject_item_s> GfxPlanGitSkipItems(const std::vector<git_subject_item_s>& segments,
                                                                git_repo_issues_s* repo);
