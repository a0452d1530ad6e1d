#pragma once
// The project edit dialog (template 1753): six texts of one project on a
// property grid, for adding or editing. No view of the plug-in opens it.
#include "platform/base/cstring.h"
#include "xtp_resize_dialog.h"

namespace olvesk {

inline constexpr UINT kProjectDlgTemplate = 1753;

class CAddEditProject : public CXTPResizeDialog {
 public:
  explicit CAddEditProject(CWnd* parent);
  ~CAddEditProject() override;

  CString m_strProjectType;
  CString m_strProjectName;
  CString m_strProjectId;
  CString m_strProjectOwner;
  CString m_strUserId;
  CString m_strDescription;
  int m_nEditFlag = 0;  // 0: add, otherwise edit
};

}  // namespace olvesk
