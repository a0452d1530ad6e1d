#pragma once
// COrganizationEditDlg: the three texts of one organisation node (name,
// telephone, manager name) on a property grid, to add a child node (edit flag
// 0) or to correct the selected node (edit flag 1). OK is refused while any
// text is empty; after IDOK the caller reads the three texts. Talks to no
// server.
//
//   gelphin::COrganizationEditDlg dlg(view);
//   dlg.m_bEdit = 1;
//   dlg.m_strName = row.name; dlg.m_strTel = row.tel; dlg.m_strManager = row.manager;
//   if (dlg.DoModal() == IDOK) apply(dlg.m_strName, dlg.m_strTel, dlg.m_strManager);
//
// UI thread only.
#include "db_view_base.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "xtp_resize_dialog.h"

class CXTPPropertyGrid;
class CXTPPropertyGridItem;

namespace gelphin {

#define IDD_GELPHIN_ORG_EDIT_DLG 2049
#define IDC_GELPHIN_ORG_EDIT_GRID 365

class COrganizationEditDlg : public CXTPResizeDialog {
 public:
  // `owner`: the user view that opens the dialog (texts, login, language).
  explicit COrganizationEditDlg(CDbViewBase* owner, CWnd* parent = nullptr);
  ~COrganizationEditDlg() override;

  CXTPPropertyGrid* GetPropertyGrid() const { return m_pGrid; }

  CDbViewBase* m_pOwner;
  CXTPPropertyGridItem* m_pCategory = nullptr;
  CXTPPropertyGridItem* m_pItemName = nullptr;
  CXTPPropertyGridItem* m_pItemTel = nullptr;
  CXTPPropertyGridItem* m_pItemManager = nullptr;
  // 0: add a new node, 1: edit the node whose texts are below.
  BYTE m_bEdit = 0;
  CString m_strName, m_strTel, m_strManager;

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // Enter and every other OK action go through the OK command (control 1).
  void OnOK() override {}
  void OnCancel() override;
  void DoDataExchange(CDataExchange*) override {}

 private:
  void CreateGrid(const CRect& rect);
  void FillGrid();
  void OnOkCommand();
  CString Text(LPCTSTR key, LPCTSTR english, LPCTSTR korean, bool companyTexts) const;

  CXTPPropertyGrid* m_pGrid = nullptr;  // one per window, deleted with the dialog
};

}  // namespace gelphin
