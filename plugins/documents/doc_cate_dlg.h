#pragma once
// CDocCateDlg: one document category (a document type with its titles in six
// languages, its column titles and two switches) on a property grid, read
// from the maker's stock-site service ("api/erp/doc_type.php") and saved to
// the maker's web service ("api/groupware/doc-type-update.aspx"). Category
// index 0 edits a new category (nothing is fetched).
//
//   hestral::CDocCateDlg dlg(view, view->m_pLogin);
//   dlg.m_nComIdx = view->m_pLogin->com_idx;
//   dlg.m_nCateIdx = categoryIndex;
//   dlg.DoModal();   // IDOK after a successful save, IDCANCEL otherwise
//
// Every text is looked up through the parent's CDbViewBase part. UI thread
// only; the fetch and the save block until their reply or time-out.
#include <cstdint>

#include "app_run_setting.h"
#include "db_view_base.h"
#include "edm_docs.h"
#include "login_info.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/ui/ctrls.h"
#include "xtp_resize_dialog.h"

class CXTPPropertyGrid;
class CXTPPropertyGridItem;
class CXTPPropertyGridItemCategory;

namespace hestral {

#define IDD_HESTRAL_DOC_CATE_DLG 1754
#define IDC_HESTRAL_DOC_CATE_GRID 365

// Service paths (bases: doc_fetch.h's stock-site and maker's service bases).
inline constexpr char kDocCateFetchPath[] = "api/erp/doc_type.php";
inline constexpr char kDocCateSavePath[] = "api/groupware/doc-type-update.aspx";

class CDocCateDlg : public CXTPResizeDialog {
 public:
  // `parent`: the document view (its CDbViewBase part gives the texts and
  // the run settings); `login` is not owned.
  CDocCateDlg(CWnd* parent, login_info_s* login);
  ~CDocCateDlg() override;

  BOOL OnInitDialog() override;
  // Asks, checks the English title and saves; IDOK on success, else the
  // dialog stays open with the reason shown.
  void OnOK() override;
  void OnCancel() override;
  void DoDataExchange(CDataExchange* dx) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // Creates the grid in `rect` and fills it: 0 when the grid window cannot
  // be made, else 1.
  int CreateDataGrid(const CRect& rect);
  // Rebuilds every grid item from the record (or, without one, from empty
  // texts, valid 1 and cost add 0); returns 1.
  int FillDataToGrid();
  // The grid's notifications: a changed cost-add switch makes the six column
  // titles read-only (off) or editable (on). Returns 0.
  LRESULT OnGridNotify(WPARAM code, LPARAM item);

  CXTPPropertyGrid* GetPropertyGrid() const { return m_pGrid; }

  // ---- members, in the record's order
  CWnd* m_pParent = nullptr;
  CDbViewBase* m_pView = nullptr;   // the parent's view part
  CXTPPropertyGrid* m_pGrid = nullptr;  // 365; one per window, deleted with the dialog
  CButton m_btnOk;      // 1
  CButton m_btnCancel;  // 2
  login_info_s* m_pLogin = nullptr;              // not owned
  app_run_setting_s* m_pAppSettings = nullptr;   // the view's, not owned
  doc_form_data_s* m_pCate = nullptr;            // owned
  uint32_t m_nComIdx = 0;
  int32_t m_nGroup = 0;
  uint32_t m_nCateIdx = 0;  // 0: a new category
  BOOL m_bValid = 1;
  BOOL m_bCostAdd = 0;
  CString m_strCode;
  CString m_strTitleEng, m_strTitleKor, m_strTitleChn, m_strTitleJpn, m_strTitleTai, m_strTitleVtn;
  CString m_strColTitleEng, m_strColTitleKor, m_strColTitleChn, m_strColTitleJpn, m_strColTitleTai,
      m_strColTitleVtn;
  CXTPPropertyGridItemCategory* m_pItemCate = nullptr;
  CXTPPropertyGridItem* m_pItemType = nullptr;
  CXTPPropertyGridItem* m_pItemCode = nullptr;
  CXTPPropertyGridItem* m_pItemTitle[6] = {};  // English, Korean, Chinese, Japanese, Thai, Vietnamese
  CXTPPropertyGridItem* m_pItemValid = nullptr;
  CXTPPropertyGridItem* m_pItemCostAdd = nullptr;
  CXTPPropertyGridItem* m_pItemColTitle[6] = {};  // the same languages

  // The last save's outcome text shown to the user (empty before a save).
  CString m_strLastMessage;

 private:
  CString Text(const TCHAR* key, const TCHAR* english, const TCHAR* korean) const;
  // Frees the held record.
  void ClearCate();
};

}  // namespace hestral
