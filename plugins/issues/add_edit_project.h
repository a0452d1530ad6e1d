#pragma once
// The project edit dialog (template 1753): six texts of one project on a
// property grid, for adding or editing. No view of the plug-in opens it.
//
// The caller may set the edit flag and the six texts before DoModal (they
// are the grid's first values) and reads the texts after IDOK. The captions
// come from the parent view's keyword texts (its CDbViewBase part; a parent
// without one gives the English texts).
#include "platform/base/cstring.h"
#include "platform/ui/ctrls.h"
#include "xtp_resize_dialog.h"

class CDbViewBase;
class CXTPPropertyGrid;
class CXTPPropertyGridItem;

namespace olvesk {

inline constexpr UINT kProjectDlgTemplate = 1753;
inline constexpr UINT kProjectGridId = 365;
inline constexpr int kProjectItemCount = 6;

class CAddEditProject : public CXTPResizeDialog {
 public:
  explicit CAddEditProject(CWnd* parent);
  ~CAddEditProject() override;

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void DoDataExchange(CDataExchange* dx) override;
  // Empties the grid and adds the category and the six items.
  virtual void FillGrid();
  // A keyword's text through the parent view, else `english`.
  virtual CString Keyword(const char16_t* key, const char16_t* english);

  CWnd* m_pParent = nullptr;
  CDbViewBase* m_pTexts = nullptr;      // the parent's view base, null when it has none
  CXTPPropertyGrid* m_pGrid = nullptr;  // 365, one per window, deleted with the dialog
  CXTPPropertyGridItem* m_pCategory = nullptr;
  CXTPPropertyGridItem* m_pItems[kProjectItemCount] = {};  // in the order of the texts below

  CString m_strProjectType;
  CString m_strProjectName;
  CString m_strProjectId;
  CString m_strProjectOwner;
  CString m_strUserId;
  CString m_strDescription;
  int m_nEditFlag = 0;  // 0: add, otherwise edit
  CButton m_btnOk;      // IDOK
  CButton m_btnCancel;  // IDCANCEL
};

}  // namespace olvesk
