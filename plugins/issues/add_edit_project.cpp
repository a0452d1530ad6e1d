// The project edit dialog: the six texts of one project on a property grid.
#include "add_edit_project.h"

#include "db_view_base.h"
#include "platform/kits/propgrid/propgrid.h"
#include "platform/sys/resources.h"
#include "platform/ui/styles.h"

namespace olvesk {
namespace {

using platform::ui::DialogItemTemplate;
using platform::ui::DialogTemplate;

constexpr DWORD kButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;

const DialogItemTemplate kItems[] = {
    {WC_BUTTON, u"OK", IDOK, 100, 206, 50, 14, kButton | BS_DEFPUSHBUTTON, 0},
    {WC_BUTTON, u"Cancel", IDCANCEL, 160, 206, 50, 14, kButton, 0},
};
const DialogTemplate kTemplate = {WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_SETFONT,
                                  0,
                                  0,
                                  0,
                                  313,
                                  231,
                                  u"Dialog",
                                  u"MS Shell Dlg",
                                  8,
                                  kItems,
                                  static_cast<UINT>(sizeof kItems / sizeof kItems[0])};
const platform::ResourceRegistration kTemplateResource(RT_DIALOG, MAKEINTRESOURCE(kProjectDlgTemplate), &kTemplate,
                                                       sizeof kTemplate);

constexpr int kGridTheme = 6;
constexpr int kDividerPixels = 150;
constexpr int kKeywordChars = 1000;
constexpr int kDescriptionLines = 5;
constexpr int kButtonWidth = 100;
constexpr int kButtonHeight = 30;

// Ties a keyword and its English fallback to the dialog member that holds the value. The pointer
// to member lets one static table serve any dialog object.
struct ItemText {
  const char16_t* key;
  const char16_t* english;
  CString CAddEditProject::*value;
};

const ItemText kItemTexts[kProjectItemCount] = {
    {u"project.type", u"Project Type", &CAddEditProject::m_strProjectType},
    {u"project.name", u"Project Name", &CAddEditProject::m_strProjectName},
    {u"project.id", u"Project ID", &CAddEditProject::m_strProjectId},
    {u"project.owner", u"Project Owner", &CAddEditProject::m_strProjectOwner},
    {u"user.id", u"User ID", &CAddEditProject::m_strUserId},
    {u"desciption", u"Desciption", &CAddEditProject::m_strDescription},
};
// Index of the description row in kItemTexts. Moving that row means changing this number, or
// another item gets the multi-line height.
constexpr int kDescriptionItem = 5;

}  // namespace

// dynamic_cast gives null for a null parent as well as for a window without a CDbViewBase part,
// and Keyword then stays with the English texts.
CAddEditProject::CAddEditProject(CWnd* parent)
    : CXTPResizeDialog(kProjectDlgTemplate, parent), m_pParent(parent), m_pTexts(dynamic_cast<CDbViewBase*>(parent)) {
  for (const ItemText& t : kItemTexts) (this->*t.value).Empty();
}

CAddEditProject::~CAddEditProject() {
  // The window goes first, so the grid's child window is destroyed while its object still exists.
  if (m_hWnd) DestroyWindow();
  delete m_pGrid;
}

void CAddEditProject::DoDataExchange(CDataExchange* dx) {
  CXTPResizeDialog::DoDataExchange(dx);
  DDX_Control(dx, IDOK, m_btnOk);
  DDX_Control(dx, IDCANCEL, m_btnCancel);
}

CString CAddEditProject::Keyword(const char16_t* key, const char16_t* english) {
  TCHAR text[kKeywordChars] = {};
  long code = 0;
  // The English text is the answer in three cases: no view base, a lookup that returns false, and
  // a lookup that succeeds with an empty text.
  if (m_pTexts &&
      m_pTexts->GetKeywordFromDbByLanguage(key, english, nullptr, kKeywordChars, m_pTexts->GetCurLanguage(), text,
                                           &code, nullptr) &&
      text[0]) {
    text[kKeywordChars - 1] = 0;
    return text;
  }
  return english ? english : u"";
}

BOOL CAddEditProject::OnInitDialog() {
  CXTPResizeDialog::OnInitDialog();
  CRect client;
  GetClientRect(&client);
  // Five pixels of margin, and 40 kept free below for the buttons. In a client 500 wide and 400
  // high the grid ends at 360 and the buttons run from 362 to 392.
  const CRect gridRect(client.left + 5, client.top + 5, client.right - 5, client.bottom - 40);
  // A modal run destroys the window at its end: a new grid for every window.
  delete m_pGrid;
  m_pGrid = new CXTPPropertyGrid();
  // These belonged to the previous grid. FillGrid clears them too, but it runs only when Create
  // succeeds.
  m_pCategory = nullptr;
  for (CXTPPropertyGridItem*& item : m_pItems) item = nullptr;
  const BOOL grid = m_pGrid->Create(gridRect, this, kProjectGridId, WS_CHILD | WS_VISIBLE | WS_TABSTOP);
  if (grid) {
    m_pGrid->SetTheme(kGridTheme);
    m_pGrid->SetVariableItemsHeight(TRUE);
    m_pGrid->RedrawControl();
    // The cast keeps the division from truncating to 0: a grid 600 wide gives 150 / 600 = 0.25. A
    // width of 0 or less is taken as 1.
    m_pGrid->SetViewDivider(static_cast<double>(kDividerPixels) / (gridRect.Width() > 0 ? gridRect.Width() : 1));
    m_pGrid->GetGridView().Reposition();
    m_pGrid->ShowHelp(TRUE);
    FillGrid();
  }

  // With a client 500 wide, middle is 250: OK covers 145 to 245 and Cancel 255 to 355, a gap of 10
  // around the centre.
  const int middle = (client.right - client.left) / 2;
  const int top = client.bottom - 38;
  if (m_btnOk.GetSafeHwnd()) m_btnOk.MoveWindow(middle - 105, top, kButtonWidth, kButtonHeight);
  if (m_btnCancel.GetSafeHwnd()) m_btnCancel.MoveWindow(middle + 5, top, kButtonWidth, kButtonHeight);
  // Both corners have the same anchor, so the buttons move without changing size: 100 more pixels
  // of width shift them by 50, and extra height moves them down in full.
  SetResize(IDOK, {0.5, 1}, {0.5, 1});
  SetResize(IDCANCEL, {0.5, 1}, {0.5, 1});
  if (grid) SetResize(m_pGrid, {0, 0}, {1, 1});
  return TRUE;
}

void CAddEditProject::FillGrid() {
  if (!m_pGrid) return;
  m_pGrid->ResetContent();
  m_pCategory = nullptr;
  for (CXTPPropertyGridItem*& item : m_pItems) item = nullptr;
  const CString caption = m_nEditFlag ? Keyword(u"edit.project.ifo", u"Edit Project's Information")
                                      : Keyword(u"add.project.ifo", u"Add New Project's Information");
  m_pCategory = m_pGrid->AddCategory(caption.GetString());
  SetWindowText(caption.GetString());
  if (!m_pCategory) return;
  for (int i = 0; i < kProjectItemCount; ++i) {
    // The item gets the address of the dialog's own string. Nothing here copies grid values back,
    // and OnOK tests the member directly, so both rely on this binding for the user's edits.
    CString* bound = &(this->*kItemTexts[i].value);
    const CString first = *bound;
    m_pItems[i] = m_pCategory->AddChildItem(new CXTPPropertyGridItem(
        Keyword(kItemTexts[i].key, kItemTexts[i].english).GetString(), first.GetString(), bound));
  }
  if (m_pItems[kDescriptionItem]) m_pItems[kDescriptionItem]->SetMultiLinesCount(kDescriptionLines);
  m_pCategory->Expand();
  m_pGrid->Refresh();
}

void CAddEditProject::OnOK() {
  // Without a project name the dialog stays open (no message).
  if (m_strProjectName.IsEmpty()) return;
  CXTPResizeDialog::OnOK();
}

void CAddEditProject::OnCancel() { CXTPResizeDialog::OnCancel(); }

}  // namespace olvesk
