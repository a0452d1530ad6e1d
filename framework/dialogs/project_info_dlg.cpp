// The project information dialog: six texts on a property grid, captioned
// through the caller's keyword lookup.
#include "project_info_dlg.h"

#include <cstring>

#include "app_run_setting.h"
#include "platform/kits/propgrid/propgrid.h"
#include "platform/sys/resources.h"
#include "platform/ui/styles.h"
#include "propgrid_builders.h"

namespace {

using platform::ui::DialogItemTemplate;
using platform::ui::DialogTemplate;

constexpr DWORD kButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;

const DialogItemTemplate kItems[] = {
    {WC_BUTTON, u"OK", IDOK, 56, 232, 50, 14, kButton | BS_DEFPUSHBUTTON, 0},
    {WC_BUTTON, u"Cancel", IDCANCEL, 112, 232, 50, 14, kButton, 0},
};
const DialogTemplate kTemplate = {WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_SETFONT,
                                  0,
                                  0,
                                  0,
                                  219,
                                  255,
                                  u"Project Information",
                                  u"굴림",
                                  10,
                                  kItems,
                                  static_cast<UINT>(sizeof kItems / sizeof kItems[0])};
const platform::ResourceRegistration kTemplateResource(RT_DIALOG, MAKEINTRESOURCE(IDD_PROJECT_INFO_DLG), &kTemplate,
                                                       sizeof kTemplate);

}  // namespace

CProjectInfoDlg::CProjectInfoDlg(app_run_setting_s* settings, int show, CWnd* parent)
    : CXTPResizeDialog(IDD_PROJECT_INFO_DLG, parent, 0), m_pSettings(settings), m_nShow(show) {}

CProjectInfoDlg::~CProjectInfoDlg() {
  if (m_hWnd) DestroyWindow();
  delete m_pGrid;
}

BOOL CProjectInfoDlg::Create(CWnd* parent, app_run_setting_s* settings, int show) {
  m_pSettings = settings;
  m_nShow = show;
  return CreateIndirect(&kTemplate, parent);
}

int CProjectInfoDlg::GetKeywordFromDbByLanguage(const TCHAR* key, const TCHAR* text, const TCHAR* text3, int value1,
                                                int value2, TCHAR* out, long* outLength) {
  if (!m_pfnKeyword) return 0;
  return m_pfnKeyword(m_pKeywordContext, key, text, text3, nullptr, value1, value2, out, outLength);
}

void CProjectInfoDlg::OnWindowPosChanging(WINDOWPOS* pos) {
  CXTPResizeDialog::OnWindowPosChanging(pos);
  if (!pos) return;
  if (m_nShow)
    pos->flags |= SWP_SHOWWINDOW;
  else
    pos->flags &= ~static_cast<UINT>(SWP_SHOWWINDOW);
}

BOOL CProjectInfoDlg::OnInitDialog() {
  CXTPResizeDialog::OnInitDialog();
  CRect client;
  GetClientRect(&client);
  const CRect area(client.left, client.top, client.right, client.bottom - 50);
  m_wndTab.Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, area, this, IDC_PROJECT_INFO_TAB);
  m_wndTab.SetPosition(xtpTabPositionTop);
  // A new grid for every window (a modal run destroys the one before).
  delete m_pGrid;
  m_pGrid = new CXTPPropertyGrid();
  const CRect page = m_wndTab.GetPageRect();
  if (m_pGrid->Create(page, &m_wndTab, IDC_PROJECT_INFO_GRID, WS_CHILD | WS_VISIBLE | WS_TABSTOP)) {
    m_pGrid->SetVariableItemsHeight(TRUE);
    m_pGrid->SetNotifyHandler([](UINT, CXTPPropertyGridItem*) {});
    m_pGrid->SetTheme(8);
    m_pGrid->SetViewDivider(155.0 / (page.Width() > 0 ? page.Width() : 1));
    m_pGrid->ShowToolBar(FALSE);
    m_pGrid->ShowHelp(TRUE);
  }
  ResetGrid(0);
  m_wndTab.DeleteAllItems();
  m_wndTab.InsertItem(0, u"프로젝트 정보", m_pGrid->GetSafeHwnd());
  SetResize(IDOK, {0.5, 1}, {0.5, 1});
  SetResize(IDCANCEL, {0.5, 1}, {0.5, 1});
  SetResize(&m_wndTab, {0, 0}, {1, 1});
  return TRUE;
}

int CProjectInfoDlg::ResetGrid(int edit) {
  m_pCategory = nullptr;
  for (auto*& item : m_pItems) item = nullptr;
  if (!m_pGrid || !m_pGrid->GetSafeHwnd()) return 1;
  m_pGrid->ResetContent();
  const int language = m_pSettings ? m_pSettings->language_type : 0;
  // One buffer, zeroed once: a lookup that writes nothing leaves the text before.
  TCHAR text[kKeywordChars];
  std::memset(text, 0, sizeof text);
  auto lookup = [&](const TCHAR* key, const TCHAR* fallback) {
    GetKeywordFromDbByLanguage(key, fallback, u"", 0, language, text, nullptr);
    text[kKeywordChars - 1] = 0;
    return CString(text);
  };
  const CString title = edit ? lookup(u"project.info.edit", u"Edit Project's Information")
                             : lookup(u"project.info.add", u"Add New Project's Information");
  m_pCategory = m_pGrid->AddCategory(title);
  if (m_hWnd) SetWindowText(title);
  const struct {
    const TCHAR* key;
    const TCHAR* fallback;
    CString* bound;
  } rows[] = {
      {u"project.type", u"Project Type", &m_strProjectType},   {u"project.name", u"Project Name", &m_strProjectName},
      {u"project.id", u"Project ID", &m_strProjectId},         {u"project.owner", u"Project Owner", &m_strProjectOwner},
      {u"user.id", u"User ID", &m_strUserId},                  {u"desciption", u"Desciption", &m_strDescription},
  };
  for (int i = 0; i < 6; ++i) {
    const CString caption = lookup(rows[i].key, rows[i].fallback);
    m_pItems[i] = i < 5 ? XTPGRID_ADD_CSTRING_ITEM(m_pCategory, caption, *rows[i].bound, rows[i].bound, nullptr)
                        : XTPGRID_ADD_MULTILINE_TEXT_ITEM(m_pCategory, caption, *rows[i].bound, rows[i].bound,
                                                          nullptr, 5);
  }
  m_pCategory->Expand();
  m_pGrid->Refresh();
  return 1;
}

void CProjectInfoDlg::OnOK() { EndDialog(IDOK); }

LRESULT CProjectInfoDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The window's own moves keep their flags: the show-flag rule is for callers.
  if (message == WM_WINDOWPOSCHANGING) {
    CXTPResizeDialog::OnWindowPosChanging(reinterpret_cast<WINDOWPOS*>(lParam));
    return 0;
  }
  return CXTPResizeDialog::WindowProc(message, wParam, lParam);
}
