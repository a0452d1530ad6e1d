#pragma once
// The Git server page's event list: its row class and columns.
#include <vector>

#include "git_server_page.h"
#include "my_report_ctrl.h"
#include "my_report_record.h"

// One event row: an empty text, four hidden numbers 0, then the kind, time,
// user id, repository and comment; built with its modified mark cleared.
class CGitAuthRecord : public CMyReportRecordBase {
 public:
  CGitAuthRecord(LPCTSTR kind, LPCTSTR time, LPCTSTR user, LPCTSTR repo, LPCTSTR comment);
};

// The list's column-definition text.
extern const TCHAR kGitAuthColumns[];

// Sets up the columns (default width 80, ';' separated, the first two frozen).
void GitSetupEventList(CMyReportCtrl& list);
// Shows the page's rows (the list is emptied first), the last one focused.
void GitFillEventList(CMyReportCtrl& list, const std::vector<git_auth_row_s>& rows);
