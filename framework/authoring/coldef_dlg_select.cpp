// Selectors, search and refresh of the column-definition dialog: menu type,
// language filter, module, screen and tab lists, and the module chosen by a
// caller. The handlers work on the core's list contents; the dialog mirrors
// them into its controls afterwards.
#include <cstring>
#include <vector>

#include "coldef_records.h"
#include "platform/base/tchar.h"
#include "plugin_coldef_dlg.h"
#include "str_parts.h"
#include "str_version.h"

namespace {

// A module item is read up to this many characters.
constexpr int kModuleItemLimit = 199;
constexpr int kModuleCodeLimit = 99;
constexpr int kDllVersionLimit = 21;

// Item index and position are separate numbers: GetAt(i) goes by position, while callers ask for a
// fixed item index. The result is null when no column carries that index, so callers test it
// before use.
CXTPReportColumn* ColumnByItemIndex(CMyReportCtrl& grid, int itemIndex) {
  CXTPReportColumns* columns = grid.GetColumns();
  for (int i = 0; i < columns->GetCount(); ++i) {
    CXTPReportColumn* column = columns->GetAt(i);
    if (column && column->GetItemIndex() == itemIndex) return column;
  }
  return nullptr;
}

// The selectors, Refresh and Find in the dialog's command table.
const bool kSelectorCommands = CPlugInColDefDlg::AddCommandHandlers({
    {IDC_COLDEF_MENU_TYPE, CBN_SELCHANGE,
     [](CPlugInColDefDlg& d) {
       d.OnCbnSelchangeAppListCombo();
       return TRUE;
     }},
    {IDC_COLDEF_LANGUAGE, CBN_SELCHANGE,
     [](CPlugInColDefDlg& d) {
       d.OnCbnSelchangeLanguageCombo();
       return TRUE;
     }},
    {IDC_COLDEF_MODULES, CBN_SELCHANGE,
     [](CPlugInColDefDlg& d) {
       d.OnCbnSelchangeVexaMenuCombo();
       return TRUE;
     }},
    {IDC_COLDEF_SCREENS, CBN_SELCHANGE,
     [](CPlugInColDefDlg& d) {
       d.OnCbnSelchangeTotalCntCombo();
       return TRUE;
     }},
    {IDC_COLDEF_TABS, CBN_SELCHANGE,
     [](CPlugInColDefDlg& d) {
       d.OnCbnSelchangeCategoryCombo();
       return TRUE;
     }},
    {IDC_COLDEF_BTN_REFRESH, BN_CLICKED,
     [](CPlugInColDefDlg& d) {
       d.OnRefresh();
       return TRUE;
     }},
    {IDC_COLDEF_BTN_FIND, BN_CLICKED,
     [](CPlugInColDefDlg& d) {
       d.OnSearch();
       return TRUE;
     }},
});

}  // namespace

// ---- window-free rules ------------------------------------------------------------------------

BOOL CPlugInColDefDlg::SplitModuleItemText(LPCTSTR itemText, CString* code, CString* version, CString* shown) {
  // A null item text is read as empty; it then has no '@' and the function returns FALSE without
  // touching any output.
  CString text(itemText ? itemText : u"");
  if (text.GetLength() > kModuleItemLimit) text = text.Left(kModuleItemLimit);
  // The last '@' separates the parts, so a name that itself contains '@' still splits correctly.
  const int at = text.ReverseFind(u'@');
  if (at < 0) return FALSE;
  const CString rest = text.Mid(at + 1);
  // Both parts are shorter than the text they come from.
  std::vector<TCHAR> first(rest.GetLength() + 2, 0), second(rest.GetLength() + 2, 0);
  CString c, v;
  if (!rest.IsEmpty() && rest[0] == u'/') {
    // A module without a code: the splitter would take "/<version>" for the code.
    v = rest.Mid(1);
    // For "Name@/1.0.2" the rest is "/1.0.2", which gives an empty code and the version "1.0.2".
    v.Trim();
  } else {
    StrSplitText2(rest.GetString(), first.data(), second.data(), u'/', FALSE, nullptr);
    c = first.data();
    v = second.data();
  }
  // The length cuts apply to code and version only; `shown` receives the whole rest after '@'.
  // Each output pointer may be null.
  if (c.GetLength() > kModuleCodeLimit) c = c.Left(kModuleCodeLimit);
  if (v.GetLength() > kDllVersionLimit) v = v.Left(kDllVersionLimit);
  if (code) *code = c;
  if (version) *version = v;
  if (shown) *shown = rest;
  return TRUE;
}

// Index 0 stands for all languages; any other index shows just the row with the same code.
BOOL CPlugInColDefDlg::LanguageRowVisible(int languageIndex, int code) {
  return languageIndex == 0 || languageIndex == code;
}

// Columns 11 to 14 belong to indexes 3 to 6 (column 12 shows for 12 - 8 = 4), and column 10 serves
// 0, 1 and 2. Index 7 therefore hides all five. Columns outside 10 to 14 are not filtered.
BOOL CPlugInColDefDlg::MenuTitleColumnVisible(int languageIndex, int column) {
  switch (column) {
    case 10:
      return languageIndex >= 0 && languageIndex <= 2;
    case 11:
    case 12:
    case 13:
    case 14:
      return languageIndex == column - 8;
    default:
      return TRUE;
  }
}

// Looks at the tab's title rows and its column rows and skips empty slots. The screen and tab
// handlers use the answer to decide whether to save before the shown tab is replaced.
BOOL CPlugInColDefDlg::IsShownTabModified() {
  for (CVexaTabTitleRecord* row : m_pTabRows)
    if (row && row->IsModified()) return TRUE;
  for (CVexaColsRecord* row : m_pColsRows)
    if (row && row->IsModified()) return TRUE;
  return FALSE;
}

// ---- the selectors ----------------------------------------------------------------------------

void CPlugInColDefDlg::OnCbnSelchangeAppListCombo() {
  if (m_lstMenuType.sel < 0) return;
  // The member is set before the two reload calls below, because neither takes the menu type as an
  // argument.
  m_nMenuType = static_cast<int>(m_lstMenuType.SelData(m_nMenuType));
  RefreshMenuGridColumns();
  LoadSettingsFromFile(0, nullptr);
  OnCoreStateChanged();
}

void CPlugInColDefDlg::OnCbnSelchangeLanguageCombo() {
  if (m_lstLanguage.sel < 0 || m_lstLanguage.sel >= m_lstLanguage.Count()) return;
  m_nLangIdx = static_cast<int>(m_lstLanguage.SelData(0));
  // The seven language rows lie one after another from COLDEF_ROW_ENG: code 1 is that row itself,
  // code 7 the sixth after it.
  for (int code = 1; code <= 7; ++code)
    if (CVexaColsRecord* row = m_pColsRows[COLDEF_ROW_ENG + code - 1])
      row->SetVisible(LanguageRowVisible(m_nLangIdx, code));
  // Hiding a record takes effect in the grid's rows only once they are rebuilt, hence Populate
  // here; the column changes below need just a redraw.
  m_wndFieldGrid.Populate();
  for (int column = 10; column <= 14; ++column)
    if (CXTPReportColumn* c = ColumnByItemIndex(m_wndMenuGrid, column))
      c->SetVisible(MenuTitleColumnVisible(m_nLangIdx, column));
  m_wndMenuGrid.RedrawControl();
  OnCoreStateChanged();
}

void CPlugInColDefDlg::OnCbnSelchangeVexaMenuCombo() {
  if (m_lstModules.sel < 0 || m_lstModules.sel >= m_lstModules.Count()) return;
  m_nCurMenuIdx = static_cast<int>(m_lstModules.SelData(0));
  CString code, version, shown;
  // An item text without '@' keeps the previous code, version and code field, but the data is
  // still loaded for the new menu index.
  if (SplitModuleItemText(m_lstModules.SelText(), &code, &version, &shown)) {
    m_strDllVersion = version;
    m_strModuleCode = code;
    // The zeroed buffer keeps its last element as terminator after at most 29 copied characters.
    // Copying all 30 elements also wipes the tail of a longer code stored before.
    TCHAR moduleCode[30] = {};
    tcsncpy(moduleCode, code.GetString(), 29);
    memcpy(m_curModule.module_code, moduleCode, sizeof moduleCode);
    m_curModule.version = StrText2VersionNumber(version.GetString());
    m_strCodeField = shown;
  }
  LoadData(m_nCurMenuIdx, -1);
  OnCoreStateChanged();
}

void CPlugInColDefDlg::OnCbnSelchangeTotalCntCombo() {
  if (m_lstScreens.sel < 0 || m_lstScreens.sel >= m_lstScreens.Count()) return;
  const int screen = static_cast<int>(m_lstScreens.SelData(1));
  // The tab shown so far keeps its edits under the index it was shown with.
  if (IsShownTabModified()) SaveFieldDefines(m_nTabIdx, 0, nullptr, nullptr);
  m_nScreenCount = 4;
  ResetTabList();
  // Each screen owns two neighbouring tabs: screen 1 starts at item 0, screen 3 at item 4. With
  // four screens the valid items are 0 to 7; anything outside falls back to the first tab, and an
  // empty list gets no selection.
  int item = 2 * screen - 2;
  if (item < 0 || item >= 2 * m_nScreenCount || item >= m_lstTabs.Count()) item = 0;
  m_lstTabs.sel = m_lstTabs.Count() > 0 ? item : -1;
  // Passes 0 because the edits were already saved above, before the tab list was reset.
  RefreshData(0);
}

// At this point the list already holds the new selection while m_nTabIdx still names the old tab,
// which is what lets RefreshData save under the right index.
void CPlugInColDefDlg::OnCbnSelchangeCategoryCombo() { RefreshData(IsShownTabModified() ? 1 : 0); }

void CPlugInColDefDlg::RefreshData(int save) {
  // Must run before m_nTabIdx is overwritten, otherwise the old tab's edits would be stored under
  // the new tab.
  if (save) SaveFieldDefines(m_nTabIdx, 0, nullptr, nullptr);
  m_nTabIdx = m_lstTabs.sel;
  if (m_nTabIdx >= 0 && m_nTabIdx < m_lstTabs.Count()) {
    m_nTabValue = static_cast<int>(m_lstTabs.items[m_nTabIdx].data);
    RefreshFieldDefines(m_nTabIdx, 0, 0);
  }
  OnCoreStateChanged();
}

void CPlugInColDefDlg::OnRefresh() {
  m_strSearchKeyword.Empty();
  // Takes the code from the edit field and drops the keyword, whereas Find takes over the keyword
  // and leaves the module code alone.
  m_strModuleCode = m_strCodeField;
  LoadData(0, m_nTabIdx);
  OnCoreStateChanged();
}

void CPlugInColDefDlg::OnSearch() {
  m_strSearchKeyword = m_strKeywordField;
  LoadData(0, m_nTabIdx);
  OnCoreStateChanged();
}

int CPlugInColDefDlg::SetCurMenuIdx(int menuIndex) {
  // Index 0 returns before the selection is touched. Any other index that is not found clears the
  // selection.
  if (menuIndex == 0) return -1;
  int found = -1;
  // The first match wins. The cast through UINT keeps a negative index from being sign-extended
  // where DWORD_PTR has 64 bits. Only the selection changes here; no data is loaded.
  for (int i = 0; i < m_lstModules.Count() && found < 0; ++i)
    if (m_lstModules.items[i].data == static_cast<DWORD_PTR>(static_cast<UINT>(menuIndex))) found = i;
  m_lstModules.sel = found;
  OnCoreStateChanged();
  return found;
}
