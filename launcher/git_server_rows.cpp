// The Git server page's event list.
#include "git_server_rows.h"

const TCHAR kGitAuthColumns[] =
    u":$7;repo:?10;p_idx:?10;dir:?;idx:?20;구분:g50;시간:124;사용자 아이디:70;저장소:150;코멘트:150";

CGitAuthRecord::CGitAuthRecord(LPCTSTR kind, LPCTSTR time, LPCTSTR user, LPCTSTR repo, LPCTSTR comment) {
  AddItem(new CMyReportRecordItemText(u""));
  for (int i = 0; i < 4; ++i) AddItem(new CMyReportRecordItemNumber(0.0));
  for (LPCTSTR text : {kind, time, user, repo, comment}) AddItem(new CMyReportRecordItemText(text ? text : u""));
  SetModified(0, -1, 0);
}

void GitSetupEventList(CMyReportCtrl& list) {
  list.InitReportColumns2(kGitAuthColumns, 80, u';', 0, -1, 0);
  list.SetFreezeColumnsCount(2);
}

void GitFillEventList(CMyReportCtrl& list, const std::vector<git_auth_row_s>& rows) {
  list.GetRecords()->RemoveAll();
  CGitAuthRecord* newest = nullptr;
  for (const auto& r : rows) {
    newest = new CGitAuthRecord(r.kind.c_str(), r.time.c_str(), r.user.c_str(), r.repo.c_str(), r.comment.c_str());
    if (r.modified) newest->SetModified(1, -1, 0);  // the user changed one of its values
    list.AddRecord(newest);
  }
  list.Populate();
  // The rows are grouped by kind: the newest record's row is looked up, not taken from the end.
  CXTPReportRows* shown = list.GetRows();
  for (int i = 0; newest && shown && i < shown->GetCount(); ++i)
    if (shown->GetAt(i)->GetRecord() == newest) {
      list.SetFocusedRow(shown->GetAt(i));
      break;
    }
}
