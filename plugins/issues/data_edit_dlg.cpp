// Placeholder: replaced by its owner.
#include "data_edit_dlg.h"

#include "issue_view.h"

namespace olvesk {

CDataEditDlg::CDataEditDlg(CWnd* owner, int) : CXTPResizeDialog(kEditDlgTemplate, owner) {
  m_pOwner = dynamic_cast<CIssueListView*>(owner);
}
CDataEditDlg::~CDataEditDlg() = default;
void CDataEditDlg::SetMemberList(vexa_string_map_t* members, int assigneeId) {
  m_pMembers = members;
  m_nAssigneeId = assigneeId;
}
void CDataEditDlg::SetProjectList(vexa_string_map_t* projects, int projectId) {
  m_pProjects = projects;
  m_nProjectId = projectId;
}

}  // namespace olvesk
