#pragma once
// The "Edit/Add Item" dialog (template 1053) in which the user writes a new
// issue: project, title, assignee, the content pane and files dropped on the
// dialog as attachments. The issue list view makes one for its life, fills it
// before each DoModal and reads it back after IDOK; the dialog itself sends
// nothing to a server (a project change asks the view for the members).
#include "issue_records.h"
#include "login_info.h"
#include "my_report_ctrl.h"
#include "platform/base/cstring.h"
#include "platform/kits/tabcontrol/tabcontrol.h"
#include "vexa_contract.h"
#include "vexa_result_pkt.h"
#include "xtp_resize_dialog.h"

namespace olvesk {

class CIssueListView;
class CxHtmlEditWnd;

inline constexpr UINT kEditDlgTemplate = 1053;
inline constexpr UINT kAttachmentGridId = 6033;

class CDataEditDlg : public CXTPResizeDialog {
 public:
  // `owner` is the creating view (its CDbViewBase part answers the keyword and
  // column lookups; it fetches project members); `mode` has no effect.
  CDataEditDlg(CWnd* owner, int mode);
  ~CDataEditDlg() override;

  // Before DoModal: the choices and the selected ids (maps owned by the view).
  virtual void SetMemberList(vexa_string_map_t* members, int assigneeId);
  virtual void SetProjectList(vexa_string_map_t* projects, int projectId);

  // ---- what the owner sets and reads
  login_info_s* m_pLogin = nullptr;
  CString m_strTitle;    // after IDOK: the title edit's text
  CString m_strContent;  // after IDOK: the content pane's text
  int m_nAssigneeId = -1;
  int m_nProjectId = -1;
  BYTE m_nDisplayOptions = 0;      // 0x01 the Watcher pane, 0x10 the Attachments pane
  CMyReportCtrl m_wndWatchers;     // 6031
  CMyReportCtrl m_wndAttachments;  // 6033: CFilesRptCtlRecord rows; cell 4 is the full path

 protected:
  CIssueListView* m_pOwner = nullptr;
  vexa_string_map_t* m_pMembers = nullptr;
  vexa_string_map_t* m_pProjects = nullptr;
};

}  // namespace olvesk
