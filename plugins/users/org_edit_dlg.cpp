// The organisation edit dialog: name, telephone and manager of one node.
#include "org_edit_dlg.h"

#include "login_info.h"
#include "org_dlg_texts.h"
#include "platform/kits/propgrid/propgrid.h"
#include "platform/sys/resources.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/styles.h"
#include "propgrid_builders.h"

namespace gelphin {
namespace {

using platform::ui::DialogItemTemplate;
using platform::ui::DialogTemplate;

constexpr DWORD kButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;

const DialogItemTemplate kItems[] = {
    {WC_BUTTON, u"Ok", IDOK, 40, 162, 50, 14, kButton | BS_DEFPUSHBUTTON, 0},
    {WC_BUTTON, u"Cancel", IDCANCEL, 106, 162, 50, 14, kButton, 0},
};
const DialogTemplate kTemplate = {WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_SETFONT,
                                  0,
                                  0,
                                  0,
                                  197,
                                  184,
                                  u"",
                                  u"Arial",
                                  10,
                                  kItems,
                                  static_cast<UINT>(sizeof kItems / sizeof kItems[0])};
const platform::ResourceRegistration kTemplateResource(RT_DIALOG, MAKEINTRESOURCE(IDD_GELPHIN_ORG_EDIT_DLG),
                                                       &kTemplate, sizeof kTemplate);

constexpr int kDividerPixels = 150;

}  // namespace

COrganizationEditDlg::COrganizationEditDlg(CDbViewBase* owner, CWnd* parent)
    : CXTPResizeDialog(IDD_GELPHIN_ORG_EDIT_DLG, parent, 0), m_pOwner(owner) {}

COrganizationEditDlg::~COrganizationEditDlg() {
  if (m_hWnd) DestroyWindow();
  delete m_pGrid;
}

CString COrganizationEditDlg::Text(LPCTSTR key, LPCTSTR english, LPCTSTR korean, bool companyTexts) const {
  const login_info_s* user = m_pOwner ? m_pOwner->GetLoginInfo() : nullptr;
  const DWORD company = companyTexts && user ? user->com_idx : 0;
  return LookUpDialogText(m_pOwner, company, key, english, korean, m_pOwner ? m_pOwner->GetCurLanguage() : 0);
}

BOOL COrganizationEditDlg::OnInitDialog() {
  CXTPResizeDialog::OnInitDialog();
  CRect client;
  GetClientRect(&client);
  CRect gridRect = client;
  gridRect.left += 5;
  gridRect.top += 5;
  gridRect.right -= 5;
  gridRect.bottom -= 40;
  CreateGrid(gridRect);
  const int mid = client.Width() / 2;
  if (CWnd* ok = GetDlgItem(IDOK)) ok->MoveWindow(mid - 105, gridRect.bottom + 2, 100, 30);
  if (CWnd* cancel = GetDlgItem(IDCANCEL)) cancel->MoveWindow(mid + 5, gridRect.bottom + 2, 100, 30);
  if (m_pGrid && m_pGrid->GetSafeHwnd()) SetResize(m_pGrid, {0, 0}, {1, 1});
  SetResize(IDOK, {0.5, 1}, {0.5, 1});
  SetResize(IDCANCEL, {0.5, 1}, {0.5, 1});
  if (CWnd* ok = GetDlgItem(IDOK))
    ok->SetWindowText(m_bEdit ? Text(u"update", u"Update", u"Update", false)
                              : Text(u"insert", u"Insert", u"Insert", false));
  return TRUE;
}

void COrganizationEditDlg::CreateGrid(const CRect& rect) {
  // A modal run destroys the window before: a new grid for every window.
  delete m_pGrid;
  m_pGrid = new CXTPPropertyGrid();
  m_pCategory = m_pItemName = m_pItemTel = m_pItemManager = nullptr;
  if (!m_pGrid->Create(rect, this, IDC_GELPHIN_ORG_EDIT_GRID, WS_CHILD | WS_VISIBLE | WS_TABSTOP)) return;
  m_pGrid->SetTheme(6);
  FillGrid();
  m_pGrid->SetVariableItemsHeight(TRUE);
  m_pGrid->SetViewDivider(static_cast<double>(kDividerPixels) / (rect.Width() > 0 ? rect.Width() : 1));
  m_pGrid->Refresh();
  m_pGrid->ShowHelp(TRUE);
}

void COrganizationEditDlg::FillGrid() {
  m_pGrid->ResetContent();
  const CString title = m_bEdit ? Text(u"edit.organiztion.infomation", u"Edit Organiztion's Infomation", u"", true)
                                : Text(u"add.new.organiztion", u"Add New Organiztion", u"", true);
  SetWindowText(title);
  m_pCategory = m_pGrid->AddCategory(title);
  // Unbound items: the texts are taken from them by the OK command only.
  m_pItemName = XTPGRID_ADD_CSTRING_ITEM(m_pCategory, Text(u"name", u"Name", u"", true), u"", nullptr, nullptr);
  m_pItemTel = XTPGRID_ADD_CSTRING_ITEM(m_pCategory, Text(u"tel", u"Telephone", u"", true), u"", nullptr, nullptr);
  m_pItemManager =
      XTPGRID_ADD_CSTRING_ITEM(m_pCategory, Text(u"manager", u"Manager Name", u"", true), u"", nullptr, nullptr);
  if (m_bEdit) {
    m_pItemName->SetValue(m_strName);
    m_pItemTel->SetValue(m_strTel);
    m_pItemManager->SetValue(m_strManager);
  }
  m_pCategory->Expand();
}

BOOL COrganizationEditDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDOK && HIWORD(wParam) == BN_CLICKED) {
    OnOkCommand();
    return TRUE;
  }
  return CXTPResizeDialog::OnCommand(wParam, lParam);
}

void COrganizationEditDlg::OnOkCommand() {
  // An editor still open gives its text to the item first.
  if (m_pGrid && m_pGrid->GetSafeHwnd()) m_pGrid->GetGridView().EndEdit(TRUE);
  if (m_pItemName) m_strName = m_pItemName->GetValue();
  if (m_pItemTel) m_strTel = m_pItemTel->GetValue();
  if (m_pItemManager) m_strManager = m_pItemManager->GetValue();
  if (m_strName.GetLength() > 0 && m_strTel.GetLength() > 0 && m_strManager.GetLength() > 0) {
    EndDialog(IDOK);
    return;
  }
  MessageBox(Text(u"warning.data.comfirm", u"Incorrect data. Please check it!", u"잘못된 데이터 입니다", false), u"",
             MB_OK);
}

void COrganizationEditDlg::OnCancel() { EndDialog(IDCANCEL); }

}  // namespace gelphin
