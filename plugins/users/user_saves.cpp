// The employee list's save and the organisation node's upload.
#include "user_saves.h"

#include <string>

#include "http_form.h"
#include "my_report_ctrl.h"
#include "user_records.h"

namespace gelphin {
namespace {

void AddText(curl_mime* mime, const char* name, const CString& text) {
  if (!text.IsEmpty()) CURL_MIMEADD_TEXTW(mime, name, text.GetString(), TRUE);
}

int IntCell(CMyReportRecordBase* rec, int column) { return static_cast<int>(rec->GetNumberValue(column)); }

}  // namespace

int UserServerSync::UploadRow(CURL* curl, std::u16string_view keyword,
                              const std::function<void(curl_mime*)>& fields, EmployeeUpReply* reply) const {
  if (reply) *reply = EmployeeUpReply{};
  if (!IsMemberLoggedIn() || !curl) return 0;
  const std::string url = MakeUrl(keyword);
  if (url.empty()) return 0;
  curl_mime* mime = StartForm(curl);
  if (!mime) return 0;
  CURL_MIMEADD_INT(mime, "nth", -1);
  CURL_MIMEADD_INT(mime, "op", 1);
  if (fields) fields(mime);
  std::string body;
  if (Post(curl, url, mime, &body) != kReplyOk) return 0;
  EmployeeUpReply parsed;
  if (ParseEmployeeUp(body, &parsed) != kReplyOk) return 0;
  if (reply) *reply = parsed;
  return parsed.errorNum == 0 && parsed.errorCnt == 0 ? parsed.idx : 0;
}

int SaveEmployeeRows(const UserServerSync& sync, CURL* curl, CMyReportCtrl* list, EmployeeSaveCounts* counts) {
  EmployeeSaveCounts n;
  if (list) {
    CXTPReportRecords* records = list->GetRecords();
    bool changed = false;
    for (int i = 0; records && i < records->GetCount(); ++i) {
      auto* rec = dynamic_cast<CMyReportRecordBase*>(records->GetAt(i));
      if (!rec) continue;
      const LONG flags = rec->m_vtBookmark.lVal;
      const bool added = (flags & MY_REPORT_FLAG_ADDED) != 0;
      if (!added && !(flags & MY_REPORT_FLAG_UPDATED)) continue;
      const int idx = sync.UploadEmployee(curl, ReadEmployeeFields(rec));
      if (idx <= 0) {
        ++n.failed;
        continue;
      }
      if (added && IntCell(rec, kUserColIdx) == 0) rec->SetNumberValue(kUserColIdx, idx);
      list->SetModified(rec, 0, 0, 0, 0, 0, 0, nullptr);
      ++(added ? n.added : n.updated);
      changed = true;
    }
    if (changed) list->RedrawControl();
  }
  if (counts) *counts = n;
  return n.added + n.updated;
}

int AddOrgNode(const UserServerSync& sync, CURL* curl, CXTPReportRecord* node, EmployeeUpReply* reply) {
  auto* rec = dynamic_cast<CMyReportRecordBase*>(node);
  if (!rec) {
    if (reply) *reply = EmployeeUpReply{};
    return 0;
  }
  return sync.UploadRow(
      curl, kDeptUpPath,
      [rec](curl_mime* mime) {
        CURL_MIMEADD_INT(mime, "idx", IntCell(rec, kOrgColNode));
        CURL_MIMEADD_INT(mime, "co", IntCell(rec, kOrgColCompany));
        CURL_MIMEADD_INT(mime, "br", IntCell(rec, kOrgColBranch));
        CURL_MIMEADD_INT(mime, "div_idx", IntCell(rec, kOrgColDivision));
        CURL_MIMEADD_INT(mime, "team_idx", IntCell(rec, kOrgColTeam));
        CURL_MIMEADD_INT(mime, "dept_idx", IntCell(rec, kOrgColDepartment));
        CURL_MIMEADD_INT(mime, "parent_idx", IntCell(rec, kOrgColDepartment));
        CURL_MIMEADD_INT(mime, "kind", IntCell(rec, kOrgColKind));
        CURL_MIMEADD_INT(mime, "depth", IntCell(rec, kOrgColDepth));
        AddText(mime, "title", rec->GetTextValue(kOrgColTitle));
        AddText(mime, "tel", rec->GetTextValue(kOrgColTel));
        CURL_MIMEADD_INT(mime, "leader_idx", IntCell(rec, kOrgColManagerIdx));
        AddText(mime, "leader_name", rec->GetTextValue(kOrgColManagerName));
      },
      reply);
}

}  // namespace gelphin
