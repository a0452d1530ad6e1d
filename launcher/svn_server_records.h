#pragma once
// The rows of the Subversion server page's four lists. Cell 0 of every row is
// an empty text cell (the marker column); the other cells follow the order of
// each constructor's comment.
#include "my_report_record.h"
#include "platform/base/types.h"

// Background of the "SVN" cell of a repository row.
#define SVN_REPO_ROW_COLOR RGB(133, 193, 233)

// Bits of a tree row's record-state word (the low bits of the bookmark word).
#define SVN_ROW_MARK_CREATE 0x01   // to be made on disk (folder or repository)
#define SVN_ROW_STATE_BIT1 0x02
#define SVN_ROW_CREATED 0x04       // made on disk
#define SVN_ROW_EXCLUDE 0x08       // left out of creation
#define SVN_ROW_EXCLUDE_ADDED 0x10  // left out of creation; also the row's "added" state
#define SVN_ROW_CREATION_BITS (SVN_ROW_MARK_CREATE | SVN_ROW_STATE_BIT1 | SVN_ROW_EXCLUDE | SVN_ROW_EXCLUDE_ADDED)

// Cell buttons of a tree row (told apart by their normal icon index).
#define SVN_REPO_BTN_OPEN 0  // "... " on the name: opens the folder
#define SVN_REPO_BTN_INIT 1  // "초기화" / "*생성* ": initialises the repository

// One row of the repository tree (list 9001):
// 1 index (number; the repository's index, 0 for a plain folder), 2 name (button "... ", 22 wide),
// 3 folder, 4 revision (number, 0), 5 comment, 6 is-repository (check; background
// SVN_REPO_ROW_COLOR when set, white otherwise), 7 "?" (button "초기화" for a repository,
// "*생성* " otherwise, 42 wide), 8 date (empty), 9 anonymous read (check), 10 anonymous write (check).
class CSVNRepoRecord : public CMyReportRecordBase {
 public:
  CSVNRepoRecord(int index, LPCTSTR name, LPCTSTR folder, LPCTSTR comment, BOOL isRepository, BOOL anonRead,
                 BOOL anonWrite);
  ~CSVNRepoRecord() override;

  int RepoIndex() { return static_cast<int>(GetNumberValue(1)); }
  CString Name() { return GetTextValue(2); }
  CString Folder() { return GetTextValue(3); }
  CString Comment() { return GetTextValue(5); }
  BOOL IsRepository() { return GetCheckValue(6); }
  // Ticks or clears the "SVN" cell and gives it its background; the button of cell 7 follows.
  void SetRepository(BOOL isRepository);
  BOOL AnonymousRead() { return GetCheckValue(9); }
  BOOL AnonymousWrite() { return GetCheckValue(10); }
};

// One row of the group list (list 9003):
// 1 group index (number), 2 used (check, 0), 3 group name, 4 member count (number),
// 5 members (user ids joined by ", "), 6 comment.
class CSVNUserGroupRecord : public CMyReportRecordBase {
 public:
  CSVNUserGroupRecord(int groupIdx, LPCTSTR name, int count, LPCTSTR members, LPCTSTR comment);
  ~CSVNUserGroupRecord() override;

  int GroupIndex() { return static_cast<int>(GetNumberValue(1)); }
  CString GroupName() { return GetTextValue(3); }
  int MemberCount() { return static_cast<int>(GetNumberValue(4)); }
  CString Members() { return GetTextValue(5); }
};

// One row of the access list (list 9000):
// 0 "*" for a new row, 1 repository index, 2 parent index, 3 folder index, 4 user index (numbers),
// 5 folder, 6 user id or "@all"/"@admins", 7 user name, 8 read (check), 9 write (check), 10 flags.
// A new row is marked modified.
class CSVNAuthRecord : public CMyReportRecordBase {
 public:
  CSVNAuthRecord(int repoIdx, int parentIdx, int dirIdx, int userIdx, LPCTSTR folder, LPCTSTR id,
                 LPCTSTR userName, BOOL read, BOOL write, LPCTSTR flags, BOOL isNew);
  ~CSVNAuthRecord() override;

  CString Folder() { return GetTextValue(5); }
  CString Id() { return GetTextValue(6); }
  BOOL Read() { return GetCheckValue(8); }
  BOOL Write() { return GetCheckValue(9); }
  // Read 1, write 2, both 3, none 0.
  int Access() { return (Read() ? 1 : 0) | (Write() ? 2 : 0); }
};

// One row of the score list (list 9007):
// 1 number, 2 category, 3 user index (number), 4 author, 5 title, 6 details, 7 revision (number),
// 8 date ("%Y-%m-%d"), 9 count (number), 10 score ("%.2f", coloured by ScoreColor, bold above 70),
// 11 total ("%.2f").
class CSvnLogRecord : public CMyReportRecordBase {
 public:
  CSvnLogRecord(int number, LPCTSTR category, int userIdx, LPCTSTR author, LPCTSTR title, LPCTSTR details,
                const SYSTEMTIME* date, int revision, int count, double score, double total);
  ~CSvnLogRecord() override;

  // The score cell's text colour: above 70 and above 7 red, above 4 magenta, above 2 blue, else black.
  static COLORREF ScoreColor(double score);
  double Score() { return GetNumberValue(10); }
};
