// The issue list view's writes to the Redmine server: a new issue with its
// attachments from the item dialog, the done ratios of the modified issue
// rows, the deletion of the selected issues and the subject button's delete.
// The documents and the deletion tally are the engine's (redmine_writes.cpp).
#ifndef CURL_DISABLE_DEPRECATION
#define CURL_DISABLE_DEPRECATION
#endif
#include <curl/curl.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app_run_setting.h"
#include "data_edit_dlg.h"
#include "issue_records.h"
#include "issue_view.h"
#include "platform/base/codepage.h"
#include "platform/base/format.h"
#include "platform/ui/msgbox.h"
#include "process_helpers.h"
#include "redmine_io.h"
#include "search_condition.h"

namespace olvesk {
namespace {

// libcurl's global state for the length of one command.
struct CurlGlobal {
  CurlGlobal() { curl_global_init(CURL_GLOBAL_ALL); }
  ~CurlGlobal() { curl_global_cleanup(); }
  CurlGlobal(const CurlGlobal&) = delete;
  CurlGlobal& operator=(const CurlGlobal&) = delete;
};

struct Text {
  const char16_t* key;
  const char16_t* english;
};
constexpr Text kNothingChanged{u"nothing.changed", u"Nothing changed"};
constexpr Text kSaveChanged{
    u"save.changed",
    u"Do you want to save changes ? \nLeft Modified : %d\nRight Changed = %d(Add : %d, Update : "
    u"%d)\n You can save changed items all at once.You don't need to save every time.  Do you "
    u"still want to save?"};
constexpr Text kSaveResult{u"issue.save.result.fmt", u"Saved : %d (Failed : %d)\nAdd : %d, Update : %d"};
constexpr Text kNothingSelected{u"nothing.selected", u"Nothing Seleted"};
constexpr Text kDeleteConfirm{u"delete.confirm.fmt", u"Delete %d selected items?"};
constexpr Text kNothingDeleted{u"nothing.deleted.fmt", u"Nothing Deleted (Skipped : %d)"};
constexpr Text kItemDeleted{u"item.deleted.fmt", u"Item Deleted : %d (SKipped : %d, Failed : %d)"};
constexpr Text kDeleteIssueConfirm{u"delete.issue.confirm.fmt", u"Delete the issue #%d on the server?"};
constexpr Text kNotOwnIssue{u"delete.not.own.issue", u"Only your own issues can be deleted."};

constexpr UINT kErrorBox = MB_OK | MB_ICONSTOP;
constexpr UINT kErrorForeground = MB_OK | MB_ICONSTOP | MB_SETFOREGROUND;
constexpr UINT kInfoBox = MB_OK | MB_ICONINFORMATION;
constexpr UINT kQuestionBox = MB_YESNO | MB_ICONQUESTION;

constexpr int kIssueIdCell = 1;
constexpr int kDoneRatioCell = 28;
constexpr int kAuthorCell = 35;
constexpr int kAttachmentPathCell = 4;
constexpr int kProjectIdCell = 1;
constexpr BYTE kEditorLevel = 3;            // saving and deleting need a level above this
constexpr DWORD kUploadTimeoutMs = 120000;  // one attachment through the curl program

std::string Ansi8(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

bool IsEditor(const login_info_s* login) { return login && login->level > kEditorLevel; }

int IntCell(CXTPReportRecord* record, int cell) {
  auto* row = dynamic_cast<CMyReportRecordBase*>(record);
  return row ? static_cast<int>(row->GetNumberValue(cell)) : 0;
}

int OptionCell(CXTPReportRecord* record, int cell) {
  auto* row = dynamic_cast<CMyReportRecordBase*>(record);
  return row ? static_cast<int>(row->GetOptionsValue(cell)) : 0;
}

// The curl program: "curl.exe" in the folder the search record names (on
// this platform the program runner finds it without ".exe" or on PATH).
std::u16string CurlProgramPath(const search_condition_s* search) {
  std::u16string folder;
  if (search) {
    const size_t n = std::char_traits<char16_t>::length(search->text1);
    folder.assign(search->text1, n < MAX_PATH ? n : MAX_PATH);
    if (!folder.empty() && folder.back() != u'\\' && folder.back() != u'/') folder += u'\\';
  }
  return folder + u"curl.exe";
}

struct DeleteContext {
  RestClient* client;
  const std::string* base;
  const SYSTEMTIME* date;
};

int SendDelete(void* context, int issueId) {
  auto* c = static_cast<DeleteContext*>(context);
  return c->client->del(RedmineDeleteIssueUrl(*c->base, issueId).c_str(), c->date, nullptr).code;
}

}  // namespace

void CIssueListView::CreateRedmineIssue() {
  if (!m_pEditDlg) return;
  CDataEditDlg& dlg = *m_pEditDlg;
  dlg.m_pLogin = m_pLogin;
  dlg.SetMemberList(&m_mapMembers, 0);
  dlg.SetProjectList(&m_mapProjects, m_nCurProject);
  if (RunEditDialog(dlg) != IDOK) return;
  if (dlg.m_strTitle.IsEmpty()) return;
  const std::string base = RedmineBaseUrl();
  if (base.empty() || !m_pAppSettings) return;

  new_issue_s issue;
  // The project the user chose in the dialog; the view's own only when none.
  issue.projectId = dlg.m_nProjectId > 0 ? dlg.m_nProjectId : m_nCurProject;
  issue.assigneeId = dlg.m_nAssigneeId;
  issue.subject = dlg.m_strTitle.GetString();
  issue.description = dlg.m_strContent.GetString();

  CurlGlobal curl;
  const SYSTEMTIME* date = &m_pAppSettings->mod_date;
  if (CXTPReportRecords* rows = dlg.m_wndAttachments.GetRecords()) {
    const std::u16string program = CurlProgramPath(GetSearchCondition());
    const std::string uploadUrl = RedmineUploadUrl(base);
    const std::string user = m_pLogin ? Ansi8(m_pLogin->issue_svr_uid, sizeof m_pLogin->issue_svr_uid) : "";
    const std::string password = m_pLogin ? Ansi8(m_pLogin->issue_svr_pwd, sizeof m_pLogin->issue_svr_pwd) : "";
    for (int i = 0; i < rows->GetCount(); ++i) {
      auto* row = dynamic_cast<CMyReportRecordBase*>(rows->GetAt(i));
      if (!row) continue;
      const CString path = row->GetTextValue(kAttachmentPathCell);
      if (path.IsEmpty()) continue;
      int length = 0, ok = 0;
      char* output = GfxFileUploadUsingCurlByCrypted(program.c_str(), path.GetString(), uploadUrl.c_str(), user.c_str(),
                                                     password.c_str(), date, &length, &ok, kUploadTimeoutMs);
      std::string token;
      if (output && TakeUploadToken(output, static_cast<size_t>(length > 0 ? length : 0), &token))
        issue.uploads.push_back({token, FileNameOfPath(path.GetString())});
      std::free(output);
    }
  }

  const std::string document = BuildNewIssueDocument(issue);
  RestClient client;
  SetUpRestClient(client, KeySource::kRunSettings);
  client.post(RedmineNewIssueUrl(base).c_str(), date, document.data(), document.size(), "application/xml", nullptr,
              nullptr);

  // The project the project list shows.
  int project = m_nCurProject;
  if (CXTPReportRow* focused = m_wndProjects.GetFocusedRow())
    if (focused->GetRecord()) project = IntCell(focused->GetRecord(), kProjectIdCell);
  FetchRedmineIssues(0, project, m_nPageSize, m_nCurPage, u"");
}

void CIssueListView::OnSaveCommand() {
  if (!IsEditor(m_pLogin)) return;
  const int left = m_wndProjects.GetModifiedCount();
  int added = 0, updated = 0;
  const int right = m_wndIssues.GetModifiedCount(&added, &updated);
  if (left < 1 && right < 1) {
    ::MessageBox(m_hWnd, Keyword(kNothingChanged.key, kNothingChanged.english).GetString(), u"ERROR", kErrorBox);
    return;
  }
  const std::u16string ask =
      platform::StrFormatT(Keyword(kSaveChanged.key, kSaveChanged.english).GetString(), left, right, added, updated);
  if (::MessageBox(m_hWnd, ask.c_str(), u"QUESTION", kQuestionBox) != IDYES) return;
  const int saved = SaveIssueDoneRatios();
  const std::u16string result = platform::StrFormatT(Keyword(kSaveResult.key, kSaveResult.english).GetString(), saved,
                                                     m_nLastSaveFailed, added, updated);
  if (saved >= 1)
    ::MessageBox(m_hWnd, result.c_str(), u"INFORMATION", kInfoBox);
  else
    ::MessageBox(m_hWnd, result.c_str(), u"ERROR", kErrorForeground);
}

int CIssueListView::SaveIssueDoneRatios() {
  m_nLastSaveFailed = 0;
  const std::string base = RedmineBaseUrl();
  CXTPReportRecords* rows = m_wndIssues.GetRecords();
  if (base.empty() || !m_pAppSettings || !rows) return 0;
  CurlGlobal curl;
  RestClient client;
  SetUpRestClient(client, KeySource::kRunSettings);
  int saved = 0;
  for (int i = 0; i < rows->GetCount(); ++i) {
    auto* row = dynamic_cast<CMyReportRecordBase*>(rows->GetAt(i));
    if (!row || !row->IsModified()) continue;
    const int id = static_cast<int>(row->GetNumberValue(kIssueIdCell));
    if (id <= 0) continue;  // an entry row has no issue on the server to update
    const std::string body = BuildDoneRatioDocument(static_cast<int>(row->GetNumberValue(kDoneRatioCell)));
    const RestClient::response reply = client.put(RedmineDoneRatioUrl(base, id).c_str(), &m_pAppSettings->mod_date,
                                                  body.data(), body.size(), "application/json", nullptr, nullptr);
    if (reply.code >= 200 && reply.code < 300) {
      row->SetModified(0, 0, -1);
      ++saved;
    } else {
      ++m_nLastSaveFailed;
    }
  }
  if (saved > 0) m_wndIssues.RedrawControl();
  return saved;
}

void CIssueListView::DeleteSelectedIssues() {
  if (m_nFocusList != kIssueListId || !IsEditor(m_pLogin)) return;
  // The selected issue rows (group heading rows carry no record), read before
  // anything is sent: the refresh rebuilds the rows.
  std::vector<delete_row_s> rows;
  if (CXTPReportSelectedRows* selection = m_wndIssues.GetSelectedRows())
    for (int i = 0; i < selection->GetCount(); ++i) {
      CXTPReportRow* row = selection->GetAt(i);
      CXTPReportRecord* record = row ? row->GetRecord() : nullptr;
      if (record) rows.push_back({IntCell(record, kIssueIdCell), OptionCell(record, kAuthorCell)});
    }
  const int selected = static_cast<int>(rows.size());
  if (selected < 1) {
    ::MessageBox(m_hWnd, Keyword(kNothingSelected.key, kNothingSelected.english).GetString(), u"ERROR",
                 kErrorForeground);
    return;
  }
  const std::u16string ask =
      platform::StrFormatT(Keyword(kDeleteConfirm.key, kDeleteConfirm.english).GetString(), selected);
  if (::MessageBox(m_hWnd, ask.c_str(), u"QUESTION", kQuestionBox) != IDYES) return;

  const std::string base = RedmineBaseUrl();
  delete_tally_s tally;
  {
    CurlGlobal curl;
    RestClient client;
    SetUpRestClient(client, KeySource::kNone);
    DeleteContext context{&client, &base, m_pAppSettings ? &m_pAppSettings->mod_date : nullptr};
    const int me = base.empty() || !m_pLogin ? 0 : IssueTrackerUserId(*m_pLogin);
    tally = DeleteOwnIssues(rows, me, &SendDelete, &context);
  }
  if (tally.deleted < 1) {
    const std::u16string text =
        platform::StrFormatT(Keyword(kNothingDeleted.key, kNothingDeleted.english).GetString(), tally.skipped);
    ::MessageBox(m_hWnd, text.c_str(), u"ERROR", kErrorForeground);
    return;
  }
  FetchRedmineIssues(0, m_nCurProject, m_nPageSize, m_nCurPage, u"");
  const std::u16string text = platform::StrFormatT(Keyword(kItemDeleted.key, kItemDeleted.english).GetString(),
                                                   tally.deleted, tally.skipped, tally.failed);
  ::MessageBox(m_hWnd, text.c_str(), u"ERROR", kErrorForeground);
}

void CIssueListView::DeleteRedmineIssue(CXTPReportRecord* record) {
  // Deleting needs an editor, as the delete command does.
  if (!record || !IsUserLevelEditor(0)) return;
  const int id = IntCell(record, kIssueIdCell);
  const std::string base = RedmineBaseUrl();
  if (id <= 0 || base.empty() || !m_pAppSettings) return;
  const int me = m_pLogin ? IssueTrackerUserId(*m_pLogin) : 0;
  if (me <= 0 || OptionCell(record, kAuthorCell) != me) {
    ::MessageBox(m_hWnd, Keyword(kNotOwnIssue.key, kNotOwnIssue.english).GetString(), u"ERROR", kErrorForeground);
    return;
  }
  const std::u16string ask =
      platform::StrFormatT(Keyword(kDeleteIssueConfirm.key, kDeleteIssueConfirm.english).GetString(), id);
  if (::MessageBox(m_hWnd, ask.c_str(), u"QUESTION", kQuestionBox) != IDYES) return;
  int code = 0;
  {
    CurlGlobal curl;
    RestClient client;
    SetUpRestClient(client, KeySource::kRunSettings);
    code = client.del(RedmineDeleteIssueUrl(base, id).c_str(), &m_pAppSettings->mod_date, nullptr).code;
  }
  // The record belongs to the list the refresh empties: nothing of it is read after this.
  if (IsWriteAccepted(code)) FetchRedmineIssues(0, m_nCurProject, m_nPageSize, m_nCurPage, u"");
}

INT_PTR CIssueListView::RunEditDialog(CDataEditDlg& dlg) {
  return m_pfnEditDialogHook ? m_pfnEditDialogHook(m_pEditDialogHookContext, dlg) : dlg.DoModal();
}

}  // namespace olvesk
