// The column-definition dialog's window: the controls over the core's state,
// the command table, the keyboard shortcuts, dropped files, the profile and
// closing.
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "coldef_records.h"
#include "login_info.h"
#include "platform/base/codepage.h"
#include "platform/base/tchar.h"
#include "platform/sys/module.h"
#include "platform/sys/profile.h"
#include "platform/sys/resources.h"
#include "platform/ui/controls.h"
#include "platform/ui/loadimage.h"
#include "platform/ui/messages.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "platform/ui/window.h"
#include "plugin_coldef_dlg.h"
#include "report_setup.h"
#include "settings_words.h"

namespace {

// Create registers this name before it makes the dialog.
constexpr LPCTSTR kWindowClass = u"CPlugInColDefDlg";
constexpr UINT kSplitterCursor = 9970;

// The grids' set-up: bordered, visible, editable, no header or footer rows, grid lines of style 1.
constexpr DWORD kGridStyle = WS_BORDER;

// A local static is built at its first use, so handlers can be registered from another file's
// static initialiser, whatever the order in which the files are initialised.
std::map<DWORD, BOOL (*)(CPlugInColDefDlg&)>& Handlers() {
  static std::map<DWORD, BOOL (*)(CPlugInColDefDlg&)> table;
  return table;
}

// Packs the pair as WM_COMMAND does, notification code in the high word and id in the low one: id
// 0x341 with code 1 gives 0x00010341. BN_CLICKED is 0, so a click's key equals the id.
DWORD Key(UINT id, UINT code) { return (static_cast<DWORD>(code & 0xFFFF) << 16) | (id & 0xFFFF); }

// The address of a static variable lies in the module that holds this code, so the result is that
// module even when another program has loaded it.
HINSTANCE ThisModule() {
  static int anchor;
  return platform::ModuleFromAddress(&anchor);
}

// Child windows count as well, so a key typed in an editor opened inside a grid belongs to that
// grid. Null on either side gives false.
bool IsIn(HWND hwnd, const CWnd& wnd) {
  return hwnd && wnd.m_hWnd && (hwnd == wnd.m_hWnd || ::IsChild(wnd.m_hWnd, hwnd));
}

// A profile text of at most `max` characters, the current value as default.
CString ProfileText(LPCTSTR key, const CString& current, int max) {
  // A missing entry returns the current value, so a first start keeps the defaults. A max of 0
  // means no limit.
  std::u16string text = platform::AppProfile().GetProfileString(COLDEF_PROFILE_SECTION, key, current.GetString());
  if (max > 0 && static_cast<int>(text.size()) > max) text.resize(static_cast<size_t>(max));
  return CString(text.c_str());
}

// Rebuilds the combo box only when its count, a text or an item's data differs from the list,
// since a refill drops the selection and the text shown. PushControls runs after every routed
// command, so mostly nothing needs to change here.
void FillList(CComboBox& combo, const coldef_list_s& list) {
  if (!combo.m_hWnd) return;
  bool same = combo.GetCount() == list.Count();
  for (int i = 0; same && i < list.Count(); ++i)
    same = combo.GetItemData(i) == list.items[i].data && CString(combo.GetLBText(i).c_str()) == list.items[i].text;
  if (!same) {
    combo.ResetContent();
    for (const auto& item : list.items) {
      // The data is set at the index AddString returned, which in a sorted combo box need not be
      // the last one.
      const int at = combo.AddString(item.text);
      if (at >= 0) combo.SetItemData(at, item.data);
    }
  }
  // Checked after the refill, because ResetContent cleared the selection. An index outside the
  // list selects nothing: with 3 items, sel 5 becomes -1 in the control.
  if (combo.GetCurSel() != list.sel) combo.SetCurSel(list.sel >= 0 && list.sel < list.Count() ? list.sel : -1);
}

// Equal text is not written again: that keeps the caret where it is and sends no EN_CHANGE, which
// for the column count would run its handler once more.
void SetText(CWnd& wnd, const CString& text) {
  if (!wnd.m_hWnd) return;
  if (CString(wnd.GetWindowText().c_str()) != text) wnd.SetWindowText(text);
}

// Without a window the value is kept, so the core's state remains valid before the controls are
// attached.
void ReadText(const CWnd& wnd, CString& out) {
  if (wnd.m_hWnd) out = CString(wnd.GetWindowText().c_str());
}

// Only the selection is read back. The items belong to the core's list and pass the other way,
// through FillList.
void ReadList(const CComboBox& combo, coldef_list_s& list) {
  if (!combo.m_hWnd) return;
  const int sel = combo.GetCurSel();
  list.sel = sel >= 0 && sel < list.Count() ? sel : -1;
}

}  // namespace

// A later registration for the same id and code replaces the earlier one, and entries without a
// function are skipped. The constant true lets a call serve as the initialiser of a variable.
bool CPlugInColDefDlg::AddCommandHandlers(std::initializer_list<command_handler_s> handlers) {
  for (const command_handler_s& h : handlers)
    if (h.handler) Handlers()[Key(h.id, h.code)] = h.handler;
  return true;
}

// Wraps each registered handler: what the user typed is read into the core first, and what the
// handler changed is shown afterwards. Handlers can therefore work on the core's fields alone.
// Without an entry nothing is read or written and the caller goes on with FALSE.
BOOL CPlugInColDefDlg::RouteCommand(UINT id, UINT code) {
  const auto it = Handlers().find(Key(id, code));
  if (it == Handlers().end()) return FALSE;
  PullControls();
  const BOOL taken = it->second(*this);
  PushControls();
  return taken;
}

CPlugInColDefDlg::CPlugInColDefDlg(CWnd* parent, app_run_setting_s* config, SharedWnds_s* shared)
    : CDialog(static_cast<UINT>(IDD_PLUGIN_COLDEF_DLG), parent), CPlugInColDefCore(config, shared) {
  // The splitter cursor is the host's when it has one, else the system's sizing cursor.
  if (HINSTANCE module = ::AfxFindResourceHandle(MAKEINTRESOURCE(kSplitterCursor), RT_GROUP_CURSOR))
    m_hSplitterCursor = ::LoadCursor(module, MAKEINTRESOURCE(kSplitterCursor));
  if (!m_hSplitterCursor) m_hSplitterCursor = ::LoadCursor(nullptr, IDC_SIZEWE);
}

CPlugInColDefDlg::~CPlugInColDefDlg() {
  FreeKeptTexts();
  if (m_pConfigDb) CloseConfigDB();
  m_menuPopup.DestroyMenu();
  // The window is destroyed here, while the grids and this class's message overrides still exist;
  // once this body ends they are gone.
  if (m_hWnd) DestroyWindow();
}

// Registers the window class at the first call only, since registering the same name again in a
// module fails. A failed registration throws instead of returning FALSE.
BOOL CPlugInColDefDlg::Create(CWnd* parent) {
  HINSTANCE module = ThisModule();
  WNDCLASS wc{};
  if (!::GetClassInfo(module, kWindowClass, &wc)) {
    wc = WNDCLASS{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = &::DefWindowProc;
    wc.hInstance = module;
    // A system colour is passed as a brush by its number plus one, the form a window class
    // expects.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_BTNFACE + 1));
    wc.lpszClassName = kWindowClass;
    if (!::RegisterClass(&wc)) AfxThrowResourceException();
  }
  return CDialog::Create(static_cast<UINT>(IDD_PLUGIN_COLDEF_DLG), parent);
}

// The login may have changed which functions are open, so the core is adjusted first and the
// controls follow from it. The argument is not used.
void CPlugInColDefDlg::Refresh(int) {
  ApplyLoginSwitches();
  PushControls();
}

// Row and column are set only when both a record and a column have the focus, otherwise they stay
// -1. The record can still be returned in that case, so callers that need the cell must check the
// numbers and not just the pointer.
CVexaColsRecord* CPlugInColDefDlg::GetFocusedRecordAndCell(int* row, int* column) {
  if (row) *row = -1;
  if (column) *column = -1;
  CXTPReportRow* focused = m_wndFieldGrid.GetFocusedRow();
  if (!focused) return nullptr;
  auto* record = dynamic_cast<CVexaColsRecord*>(focused->GetRecord());
  CXTPReportColumn* col = m_wndFieldGrid.GetFocusedColumn();
  if (col && record) {
    if (row) *row = focused->GetIndex();
    if (column) *column = col->GetIndex();
  }
  return record;
}

// Returns null for an id that is no grid, which callers have to check.
CMyReportCtrl* CPlugInColDefDlg::GridOf(UINT id) {
  switch (id) {
    case IDC_COLDEF_MENU_GRID:
      return &m_wndMenuGrid;
    case IDC_COLDEF_WORD_GRID:
      return &m_wndWordGrid;
    case IDC_COLDEF_CODE_GRID:
      return &m_wndCodeGrid;
    case IDC_COLDEF_FIELD_GRID:
      return &m_wndFieldGrid;
    case IDC_COLDEF_TAB_GRID:
      return &m_wndTabTitleGrid;
    default:
      return nullptr;
  }
}

// ---- opening -------------------------------------------------------------------------------------

BOOL CPlugInColDefDlg::OnInitDialog() {
  // The base class comes first. The steps after it depend on their order: the profile supplies the
  // splitter position, the grids need their tab controls, the stored definition replaces the
  // defaults of the lists, and the first push to the controls comes when the core's state is
  // complete.
  CDialog::OnInitDialog();

  // Title.
  if (m_nUIMode == 4) {
    CString title;
    title.Format(u"BX-CodeEditor v1.0 (%hs %hs", __DATE__, __TIME__);
    SetWindowText(title);
  } else if (m_pUser && m_pUser->user_idx != 0) {
    // The record is packed: its text is copied out before use.
    TCHAR login[sizeof m_pUser->login_id / sizeof(TCHAR) + 1] = {};
    // The buffer is one character longer than the field and zeroed, so the name is terminated even
    // when it fills the field.
    memcpy(login, m_pUser->login_id, sizeof m_pUser->login_id);
    CString title;
    title.Format(u"Plug-in Column Define : %s", login);
    SetWindowText(title);
  } else {
    SetWindowText(u"Plug-in Column Define");
  }

  // This style gives the dialog its own taskbar button although it may have an owner.
  ModifyStyleEx(0, WS_EX_APPWINDOW, SWP_FRAMECHANGED);
  // Centred over the desktop, whatever the parent.
  CRect frame;
  GetWindowRect(&frame);
  // On a desktop 1920 wide a frame of 1200 starts at (1920 - 1200) / 2 = 360. SWP_NOSIZE makes the
  // two zeros for the size count for nothing.
  SetWindowPos(nullptr, (::GetSystemMetrics(SM_CXSCREEN) - frame.Width()) / 2,
               (::GetSystemMetrics(SM_CYSCREEN) - frame.Height()) / 2, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  CRect client;
  GetClientRect(&client);

  // Profile.
  m_strDllName = ProfileText(u"DLL-Name", m_strDllName, 0);
  // A stored version text longer than 21 characters is cut to that length.
  m_strDllVersion = ProfileText(u"DLL-Version", m_strDllVersion, 21);
  const CString lastDir = ProfileText(u"Last-Dir", CString(m_szLastDir), 259);
  SetVexaDir(lastDir);
  m_strLastModules = ProfileText(u"Last-Modules", m_strLastModules, 0);
  platform::ApplicationProfile& profile = platform::AppProfile();
  // The members themselves are the defaults, so an entry missing from the profile changes nothing.
  m_bShowHidden = static_cast<int>(profile.GetProfileInt(COLDEF_PROFILE_SECTION, u"Last-ShowZeroCol", m_bShowHidden));
  m_nMenuType = static_cast<int>(profile.GetProfileInt(COLDEF_PROFILE_SECTION, u"My-CurAppIdx", m_nMenuType));
  m_nTrackerPos = static_cast<int>(profile.GetProfileInt(COLDEF_PROFILE_SECTION, u"My-TrackerPos", m_nTrackerPos));

  // The zone that catches the mouse is 9 pixels wide: for position 300 it covers 297 up to 306.
  // Without the left panel it is empty and no point can hit it.
  m_rcTrackerHot = m_bLeftPanel ? CRect(m_nTrackerPos - 3, 0, m_nTrackerPos + 6, client.Height()) : CRect();

  // Loaded once per dialog object; a second run finds the menu still there.
  if (!m_menuPopup.GetSafeHmenu()) m_menuPopup.LoadMenu(IDR_COLDEF_POPUP_MENU);

  // The core's grids: columns and rows (once per dialog object: a dialog run
  // again keeps them), then their windows over them.
  if (!m_pColsRows[0]) SetUpGrids();

  // Left panel: menu tree, words dictionary, error codes.
  m_wndLeftTab.Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, client, this, IDC_COLDEF_LEFT_TAB);
  m_wndLeftTab.SetPosition(xtpTabPositionTop);
  m_wndLeftTab.SetForwardPageMessages(TRUE);  // the grids' notices reach the dialog
  CRect page = m_wndLeftTab.GetPageRect();
  // A tab control that has no page area yet gives an empty rectangle; the client size then serves
  // until ResizeCtrls lays everything out at the end.
  if (page.IsRectEmpty()) page = CRect(0, 0, client.Width(), client.Height());
  // The tab control is the grid's parent, so its notices reach this dialog only through the
  // forwarding set above. The id given here is the one GridOf and OnNotify go by.
  GfxSetupReportCtrl(&m_wndMenuGrid, page, &m_wndLeftTab, IDC_COLDEF_MENU_GRID, kGridStyle, 1, 1, 0, 1, 0, 0, -1, -1, 4,
                     1);
  m_wndMenuGrid.EnableDragDrop(u"PLUGIN_ADD", xtpReportAllowDrop | xtpReportAllowDragCopy | xtpReportAllowDragMove,
                               xtpReportDropBetween);
  GfxSetupReportCtrl(&m_wndWordGrid, page, &m_wndLeftTab, IDC_COLDEF_WORD_GRID, kGridStyle, 1, 1, 1, 1, 0, 0, -1, -1, 6,
                     1);
  m_wndWordGrid.EnableDragDrop(u"PLUGIN_WORD", xtpReportAllowDrop | xtpReportAllowDragCopy | xtpReportAllowDragMove,
                               xtpReportDropBetween);
  GfxSetupReportCtrl(&m_wndCodeGrid, page, &m_wndLeftTab, IDC_COLDEF_CODE_GRID, kGridStyle, 1, 1, 1, 1, 0, 0, -1, -1, 5,
                     1);
  // The same name as for the word grid, unlike the menu grid's, so that rows can be dragged
  // between words and codes.
  m_wndCodeGrid.EnableDragDrop(u"PLUGIN_WORD", xtpReportAllowDrop | xtpReportAllowDragCopy | xtpReportAllowDragMove,
                               xtpReportDropBetween);
  // The order of the pages is used elsewhere: OnDropFiles takes page 1 for words and page 2 for
  // codes, and UI mode 4 opens page 2 below.
  m_wndLeftTab.DeleteAllItems();
  m_wndLeftTab.InsertItem(0, u"Menu Tree", m_wndMenuGrid.m_hWnd);
  m_wndLeftTab.InsertItem(1, u"Words Dictionary", m_wndWordGrid.m_hWnd);
  m_wndLeftTab.InsertItem(2, u"Error Code/Terminology", m_wndCodeGrid.m_hWnd);

  // Work area: tab titles, field definitions.
  m_wndWorkTab.Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, client, this, IDC_COLDEF_WORK_TAB);
  m_wndWorkTab.SetPosition(xtpTabPositionTop);
  m_wndWorkTab.SetForwardPageMessages(TRUE);
  page = m_wndWorkTab.GetPageRect();
  if (page.IsRectEmpty()) page = CRect(0, 0, client.Width(), client.Height());
  GfxSetupReportCtrl(&m_wndFieldGrid, page, &m_wndWorkTab, IDC_COLDEF_FIELD_GRID, kGridStyle, 1, 1, 0, 0, 0, 1, -1, -1,
                     1, 1);
  // The first five columns stay in place while the others scroll sideways.
  m_wndFieldGrid.SetFreezeColumnsCount(5);
  GfxSetupReportCtrl(&m_wndTabTitleGrid, page, &m_wndWorkTab, IDC_COLDEF_TAB_GRID, kGridStyle, 1, 1, 0, 0, 0, 1, -1, -1,
                     1, 1);
  m_wndWorkTab.DeleteAllItems();
  m_wndWorkTab.InsertItem(0, u"하단 탭 타이틀", m_wndTabTitleGrid.m_hWnd);
  m_wndWorkTab.InsertItem(1, u"필드(열/Column) 정의", m_wndFieldGrid.m_hWnd);
  // The field definitions are the page shown first, although the tab titles come before them in
  // the strip.
  m_wndWorkTab.SetCurSel(1);

  // The template's controls.
  m_cmbMenuType.SubclassDlgItem(IDC_COLDEF_MENU_TYPE, this);
  m_cmbLanguage.SubclassDlgItem(IDC_COLDEF_LANGUAGE, this);
  m_cmbModules.SubclassDlgItem(IDC_COLDEF_MODULES, this);
  m_cmbScreens.SubclassDlgItem(IDC_COLDEF_SCREENS, this);
  m_cmbTabs.SubclassDlgItem(IDC_COLDEF_TABS, this);
  m_edtCode.SubclassDlgItem(IDC_COLDEF_MODULE_CODE, this);
  m_edtKeyword.SubclassDlgItem(IDC_COLDEF_KEYWORD, this);
  m_edtColCount.SubclassDlgItem(IDC_COLDEF_COL_COUNT, this);
  m_edtRevision.SubclassDlgItem(IDC_COLDEF_REVISION, this);
  m_edtSql.SubclassDlgItem(IDC_COLDEF_SQL_TEXT, this);
  m_btnSave.SubclassDlgItem(IDC_COLDEF_BTN_SAVE, this);
  m_btnDelete.SubclassDlgItem(IDC_COLDEF_BTN_DELETE, this);
  m_btnUpload.SubclassDlgItem(IDC_COLDEF_BTN_UPLOAD, this);
  m_btnFind.SubclassDlgItem(IDC_COLDEF_BTN_FIND, this);
  m_btnRefresh.SubclassDlgItem(IDC_COLDEF_BTN_REFRESH, this);
  m_btnDownload.SubclassDlgItem(IDC_COLDEF_BTN_DOWNLOAD, this);
  m_btnGenerate.SubclassDlgItem(IDC_COLDEF_BTN_GENERATE, this);
  m_btnSvn.SubclassDlgItem(IDC_COLDEF_BTN_SVN, this);
  m_btnWeb.SubclassDlgItem(IDC_COLDEF_BTN_WEB, this);
  m_btnRun.SubclassDlgItem(IDC_COLDEF_BTN_RUN, this);
  m_chkShowHidden.SubclassDlgItem(IDC_COLDEF_CHK_SHOW_HIDDEN, this);
  m_chkLeftPanel.SubclassDlgItem(IDC_COLDEF_CHK_LEFT_PANEL, this);

  // Selector lists.
  m_lstScreens.Reset();
  // Four screens are the default in case no definition is stored. The list is built again below
  // with the count read from the database.
  for (int n = 1; n <= 4; ++n) {
    CString text;
    text.Format(u"%d", n);
    m_lstScreens.Add(text, static_cast<DWORD_PTR>(n));
  }
  m_lstScreens.sel = 0;
  m_nScreenCount = 4;
  m_lstTabs.Reset();
  // Each screen has a left and a right half, numbered from 1: screen 2 gives entries 3 and 4, with
  // the same numbers as item data. The selection and m_nTabIdx count from 0, so entry 3 is index
  // 2.
  for (int m = 1; m <= m_nScreenCount; ++m) {
    CString left, right;
    left.Format(m == 1 ? u"%d. Tab(%d)-Left (*Mandatory)" : u"%d. Tab(%d)-Left", 2 * m - 1, m);
    right.Format(m == 1 ? u"%d. Tab(%d)-Right (*Mandatory)" : u"%d. Tab(%d)-Right", 2 * m, m);
    m_lstTabs.Add(left, static_cast<DWORD_PTR>(2 * m - 1));
    m_lstTabs.Add(right, static_cast<DWORD_PTR>(2 * m));
  }
  m_lstTabs.sel = 0;
  m_nTabIdx = 0;
  m_lstMenuType.Reset();
  m_lstMenuType.Add(u"PC App's Menu Edit", 1);
  m_lstMenuType.Add(u"Web Page's Menu + Keyword", 2);
  // A value below 1 becomes type 1. A number from the profile that is not in the list is kept in
  // m_nMenuType, with no entry selected.
  if (m_nMenuType < 1) m_nMenuType = 1;
  if (m_lstMenuType.SelectByData(static_cast<DWORD_PTR>(m_nMenuType)) < 0) m_lstMenuType.sel = -1;
  m_lstLanguage.Reset();
  static const char16_t* const kLanguages[] = {u"*All Language*", u"English",    u"한국어(KOR)", u"中國語(CHN)",
                                               u"日本語(JPN)",    u"Vietnamese", u"Thailand",    u"My Locale"};
  // The item data equals the position, 0 to 7, so m_nLangIdx is found directly by its number.
  for (int i = 0; i < 8; ++i) m_lstLanguage.Add(kLanguages[i], static_cast<DWORD_PTR>(i));
  m_lstLanguage.SelectByData(static_cast<DWORD_PTR>(m_nLangIdx));

  // The current module's stored definition.
  FreeKeptTexts();
  // Holds the defaults that remain when the login is too low or the database does not open. The
  // kept texts were freed just before because the query below writes new pointers over the old
  // ones.
  int screens = m_nScreenCount, columns = m_nColCount;
  if (m_pUser && UserLevel() > 49 && OpenConfigDB()) {
    TCHAR code[VEXA_MENU_CODE_LEN + 1] = {};
    // At most 29 characters go into the zeroed buffer, so the code stays terminated. The query can
    // also write to it, which the lines after the call make use of.
    for (int i = 0; i < 29 && m_curModule.module_code[i]; ++i) code[i] = m_curModule.module_code[i];
    DWORD version = 0;
    const int app = m_curModule.app_idx;
    const int found = GfxVexaGetChildTitlesAll(
        m_pConfigDb, static_cast<int>(m_pUser->com_idx), app, m_curModule.menu_idx, code, &version, &screens, &columns,
        &m_pszKept[COLDEF_TEXT_TAB_TITLES], nullptr, &m_pszKept[COLDEF_TEXT_CONTEXT], &m_pszKept[COLDEF_TEXT_WIDTHS],
        &m_pszKept[COLDEF_TEXT_FLAGS], &m_pszKept[COLDEF_TEXT_TITLE], &m_pszKept[COLDEF_TEXT_TYPES],
        &m_pszKept[COLDEF_TEXT_FIELDS], &m_pszKept[COLDEF_TEXT_CONSTRAINTS], &m_pszKept[COLDEF_TEXT_KOR],
        &m_pszKept[COLDEF_TEXT_ENG], &m_pszKept[COLDEF_TEXT_JPN], &m_pszKept[COLDEF_TEXT_CHN],
        &m_pszKept[COLDEF_TEXT_VTN], &m_pszKept[COLDEF_TEXT_THA], &m_pszKept[COLDEF_TEXT_MY]);
    // The index is taken over even when nothing was found, and the default module code further
    // down is built from it.
    m_curModule.menu_idx = found;
    if (found > 0) {
      m_curModule.version = version;
      // A stored code only fills an empty one; a code the module already has is not replaced.
      if (code[0] && !m_curModule.module_code[0]) {
        for (int i = 0; i < 29 && code[i]; ++i) m_curModule.module_code[i] = code[i];
      }
    }
    ApplyColumnWidths();
  }
  // The screen texts of tab titles and context menus come from the stored
  // texts (four CR-separated pieces each), so that a save after opening keeps
  // the screens that were not shown.
  for (int i = 0; i < 4; ++i) {
    // Cleared first because the split below writes only as many pieces as the text has, and old
    // texts would otherwise stay in the rest.
    m_strScreenTabTitles[i].Empty();
    m_strScreenContextMenus[i].Empty();
  }
  // Cuts a text at its CRs into at most four trimmed pieces. For "A\rB" the first pass stores A
  // and moves to position 2; the second finds no CR, takes B up to the end and moves to 4, past
  // the length 3, which ends the loop. A null text leaves all four empty.
  auto spread = [](const TCHAR* text, CString* out) {
    if (!text) return;
    CString all(text);
    int at = 0;
    for (int i = 0; i < 4 && at <= all.GetLength(); ++i) {
      int cr = all.Find(u'\r', at);
      if (cr < 0) cr = all.GetLength();
      out[i] = all.Mid(at, cr - at);
      out[i].Trim();
      at = cr + 1;
    }
  };
  spread(m_pszKept[COLDEF_TEXT_TAB_TITLES], m_strScreenTabTitles);
  spread(m_pszKept[COLDEF_TEXT_CONTEXT], m_strScreenContextMenus);

  // A stored count outside 1 to 4 is replaced by 4, the number of texts the two screen arrays
  // hold.
  if (screens < 1 || screens > 4) screens = 4;
  m_nScreenCount = screens;
  m_lstScreens.Reset();
  for (int n = 1; n <= screens; ++n) {
    CString text;
    text.Format(u"%d", n);
    m_lstScreens.Add(text, static_cast<DWORD_PTR>(n));
  }
  m_lstScreens.sel = 0;

  // A count of 0 or one above 125 becomes 125, and then 1 to 4 are raised to 5. So 0 gives 125 and
  // 3 gives 5.
  if (columns < 1 || columns > 125) columns = 125;
  if (columns < 5) columns = 5;
  m_nColCount = columns;
  m_strColCountField.Format(u"%d", columns);
  if (!m_curModule.module_code[0]) {
    CString code;
    // A module without a code gets one from its numbers: application 2 and menu 15 give
    // "module.2.15". It is cut to 29 characters like a stored one.
    code.Format(u"module.%d.%d", m_curModule.app_idx, m_curModule.menu_idx);
    for (int i = 0; i < 29 && i < code.GetLength(); ++i) m_curModule.module_code[i] = code[i];
  }
  TCHAR moduleCode[31] = {};
  memcpy(moduleCode, m_curModule.module_code, sizeof m_curModule.module_code);
  m_strModuleCode = CString(moduleCode);

  RefreshFieldDefines(0, 0, 1);
  CloseConfigDB();
  m_wndFieldGrid.Populate();
  m_wndTabTitleGrid.Populate();
  // Page 2 holds the error codes.
  if (m_nUIMode == 4) m_wndLeftTab.SetCurSel(2);

  m_nItemCount = 0;
  // The title and the controls follow the login; the module was read above.
  ApplyLoginSwitches();

  // The check boxes are set here because PushControls covers only the lists and the text fields.
  m_chkShowHidden.SetCheck(m_bShowHidden ? BST_CHECKED : BST_UNCHECKED);
  m_chkLeftPanel.SetCheck(m_bLeftPanel ? BST_CHECKED : BST_UNCHECKED);

  RefreshMenuGridColumns();
  DragAcceptFiles(TRUE);

  // Buttons: icons (not flat) and the host's drop-down menus where the host has them.
  struct {
    CButtonST* button;
    int icon;
  } const icons[] = {{&m_btnSave, 173},     {&m_btnDelete, 147},   {&m_btnUpload, 184}, {&m_btnRefresh, 164},
                     {&m_btnDownload, 148}, {&m_btnGenerate, 160}, {&m_btnSvn, 179},    {&m_btnWeb, 185}};
  for (const auto& b : icons) {
    // An icon number the host does not have is no reason to stop: the buttons are set up one by
    // one and the result is not tested.
    b.button->SetIcon(b.icon);
    b.button->SetFlat(FALSE, TRUE);
  }
  m_btnUpload.SetMenu(IDR_COLDEF_UPLOAD_MENU, m_hWnd, TRUE);
  m_btnDownload.SetMenu(IDR_COLDEF_DOWNLOAD_MENU, m_hWnd, TRUE);
  m_btnSvn.SetMenu(IDR_COLDEF_SVN_MENU, m_hWnd, TRUE);
  SetDlgItemText(IDC_COLDEF_LBL_TAB_COUNT, u"열 개수");
  SetDlgItemText(IDC_COLDEF_LBL_CODE, u"모듈코드");

  // The selector strip sits over the work area's tab strip.
  static const UINT kStrip[] = {IDC_COLDEF_LBL_TAB_COUNT, IDC_COLDEF_SCREENS, IDC_COLDEF_TABS, IDC_COLDEF_LBL_CODE,
                                IDC_COLDEF_MODULE_CODE};
  // Only the stacking order changes: the strip's controls are raised so that the tab control lying
  // in the same place does not cover them. A control missing from the template is skipped.
  for (UINT id : kStrip)
    if (HWND h = ::GetDlgItem(m_hWnd, static_cast<int>(id)))
      ::SetWindowPos(h, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

  PushControls();
  ResizeCtrls(client.Width(), client.Height());
  return TRUE;
}

// ---- the two directions between the core and the controls ---------------------------------------

void CPlugInColDefDlg::PushControls() {
  // The flag stops calls that come back in while the controls are being filled. Each change can
  // send a notification, and a PullControls run from it would read half-filled controls over the
  // core's state.
  if (!m_hWnd || m_bPushing) return;
  m_bPushing = TRUE;
  FillList(m_cmbMenuType, m_lstMenuType);
  FillList(m_cmbLanguage, m_lstLanguage);
  FillList(m_cmbModules, m_lstModules);
  FillList(m_cmbScreens, m_lstScreens);
  FillList(m_cmbTabs, m_lstTabs);
  SetText(m_edtCode, m_strCodeField);
  SetText(m_edtKeyword, m_strKeywordField);
  SetText(m_edtRevision, m_strRevisionField);
  SetText(m_edtSql, m_strSqlField);
  // Cleared before the column count is written, because that write runs OnUpdateItemNum, and a
  // pull or push made from there must not be refused. The chain ends because SetText does not
  // write a text that is already shown.
  m_bPushing = FALSE;
  // Last: a changed column count runs the column display (EN_CHANGE).
  SetText(m_edtColCount, m_strColCountField);
}

// Does nothing without a window or during a push, so the core keeps its own values in both cases.
void CPlugInColDefDlg::PullControls() {
  if (!m_hWnd || m_bPushing) return;
  ReadList(m_cmbMenuType, m_lstMenuType);
  ReadList(m_cmbLanguage, m_lstLanguage);
  ReadList(m_cmbModules, m_lstModules);
  ReadList(m_cmbScreens, m_lstScreens);
  ReadList(m_cmbTabs, m_lstTabs);
  ReadText(m_edtCode, m_strCodeField);
  ReadText(m_edtKeyword, m_strKeywordField);
  ReadText(m_edtColCount, m_strColCountField);
  ReadText(m_edtRevision, m_strRevisionField);
  ReadText(m_edtSql, m_strSqlField);
}

// The core calls this after changing its state, for instance at the end of LoadProjectCodeList.
// Before the window exists the push returns at once.
void CPlugInColDefDlg::OnCoreStateChanged() { PushControls(); }

int CPlugInColDefDlg::ShowMessage(LPCTSTR text, LPCTSTR caption, UINT type) {
  return ::MessageBox(m_hWnd, text, caption, type);
}

// ---- commands ------------------------------------------------------------------------------------

BOOL CPlugInColDefDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam), code = HIWORD(wParam);
  // The control first (a button with a drop-down menu opens it here).
  if (CWnd::OnCommand(wParam, lParam)) return TRUE;
  if (code == BN_CLICKED) {
    switch (id) {
      case IDC_COLDEF_BTN_SAVE:
        OnBnClickedOk();
        return TRUE;
      case IDC_COLDEF_BTN_RUN:
        // This button does not go through RouteCommand, so the reading before and the showing
        // after are done here.
        PullControls();
        OnRunSqlCmdBtn();
        PushControls();
        return TRUE;
      case IDC_COLDEF_CHK_SHOW_HIDDEN:
        OnShowHiddenCol();
        return TRUE;
      case IDC_COLDEF_CHK_LEFT_PANEL:
        OnShowLeftPanel();
        return TRUE;
      case ID_COLDEF_INSERT_COLUMN:
        OnReportInsertColumn();
        return TRUE;
      case ID_COLDEF_ADD_COLUMN:
        OnReportAddColumn();
        return TRUE;
      case ID_COLDEF_REMOVE_COLUMN:
        OnReportRemoveColumn();
        return TRUE;
      case IDC_COLDEF_BTN_UPLOAD:
      case IDC_COLDEF_BTN_SVN:
        return TRUE;  // these open their drop-down menus only
      case ID_COLDEF_UPLOAD_MENU_DATA:
      case ID_COLDEF_UPLOAD_ALL:
      case ID_COLDEF_UPLOAD_WORDS:
      case IDC_COLDEF_BTN_DOWNLOAD:
      case ID_COLDEF_DOWNLOAD_KEYWORDS:
      case ID_COLDEF_DOWNLOAD_ALL:
      case IDC_COLDEF_BTN_WEB:
        // The server commands (uploads, downloads, the web site) go here.
        if (RouteCommand(id, code)) return TRUE;
        // TRUE even when no handler is registered, so that the command ends here and does not go
        // on to the general handling below. The groups that follow do the same.
        return TRUE;
      case IDC_COLDEF_BTN_GENERATE:
        // The plug-in project generation goes here.
        if (RouteCommand(id, code)) return TRUE;
        return TRUE;
      case ID_COLDEF_REPO_INIT:
      case ID_COLDEF_REPO_UPDATE:
      case ID_COLDEF_REPO_COMMIT:
        // The local repository commands go here.
        if (RouteCommand(id, code)) return TRUE;
        return TRUE;
      case ID_COLDEF_EXPORT_JAVA:
      case ID_COLDEF_EXPORT_CSHARP:
      case ID_COLDEF_EXPORT_CPP:
      case ID_COLDEF_COPY_CPP:
      case ID_COLDEF_EXPORT_EXCEL:
      case ID_COLDEF_IMPORT_XML:
      case ID_COLDEF_EXPORT_XML:
      case ID_COLDEF_IMPORT_EXCEL:
        // The definition exports and imports go here.
        if (RouteCommand(id, code)) return TRUE;
        return TRUE;
      case ID_COLDEF_CUT_CELL:
        return TRUE;  // listed in the field grid's menu without an action
      default:
        break;
    }
  }
  if (id == IDC_COLDEF_COL_COUNT && code == EN_CHANGE) {
    // Comes from typing as well as from PushControls writing a new count, so the handler runs in
    // both cases.
    OnUpdateItemNum();
    return TRUE;
  }
  // Grid and list commands, selectors, search and refresh.
  if (RouteCommand(id, code)) return TRUE;
  if (id == IDOK && code == BN_CLICKED) return TRUE;  // command 1 is Save, never OnOK
  return CDialog::OnCommand(wParam, lParam);
}

BOOL CPlugInColDefDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  // The id in the header is preferred; wParam is used only when there is no header.
  const UINT id = header ? static_cast<UINT>(header->idFrom) : static_cast<UINT>(wParam);
  if (CWnd::OnNotify(wParam, lParam, result)) return TRUE;  // the control's own handling first
  if (header && id >= IDC_COLDEF_FIELD_GRID && id <= IDC_COLDEF_CODE_GRID) {  // the grids' id range 817-840
    // Controls other than the grids may have ids in this range too; GridOf returns null for those.
    // A notice not taken goes on to the base class.
    if (OnGridNotify(id, header, result)) return TRUE;
  }
  return CDialog::OnNotify(wParam, lParam, result);
}

BOOL CPlugInColDefDlg::PreTranslateMessage(MSG* msg) {
  // Keys are seen here before the control with the focus gets them. Returning TRUE swallows a key,
  // so each shortcut must be limited to the window it is meant for.
  if (msg && msg->message == WM_KEYDOWN) {
    // The high bit of the key state is set while the key is down, which makes the value negative.
    const bool ctrl = ::GetKeyState(VK_CONTROL) < 0;
    const WPARAM key = msg->wParam;
    // Enter in the search box starts the search and is then swallowed, so it does not reach the
    // dialog's default button.
    if (key == VK_RETURN && IsIn(msg->hwnd, m_edtKeyword)) {
      RouteCommand(IDC_COLDEF_BTN_FIND, BN_CLICKED);
      return TRUE;
    }
    // Works wherever the focus is in the dialog and saves without a question or a message, unlike
    // the Save button.
    if (ctrl && (key == 'S' || key == 's')) {
      SaveShownTabQuietly();
      return TRUE;
    }
    if (IsIn(msg->hwnd, m_wndFieldGrid)) {
      // Limited to the field grid, so Delete keeps its usual meaning in the text boxes and the
      // other grids.
      if (key == VK_DELETE && !ctrl) {
        RouteCommand(ID_COLDEF_KEY_DELETE_CELL);
        return TRUE;
      }
      if (ctrl && (key == 'C' || key == 'c')) {
        RouteCommand(ID_COLDEF_KEY_COPY_CELL);
        return TRUE;
      }
      if (ctrl && (key == 'V' || key == 'v')) {
        // The key is used up only when the handler took the clipboard's content; otherwise it goes
        // on and pastes as usual. The grid is filled again because pasted columns change its rows.
        if (RouteCommand(ID_COLDEF_KEY_PASTE_COLUMNS)) {
          m_wndFieldGrid.Populate();
          return TRUE;
        }
        return CDialog::PreTranslateMessage(msg);
      }
    }
    if (ctrl && (key == 'V' || key == 'v')) {
      if (IsIn(msg->hwnd, m_wndCodeGrid)) {
        // The 0 means no reset: the pasted codes are added after the rows present. The word grid
        // does the same.
        LoadDefineCodeListFromClipboard(0);
        return TRUE;
      }
      if (IsIn(msg->hwnd, m_wndWordGrid)) {
        LoadWordCodeListFromClipboard(0);
        return TRUE;
      }
    }
  }
  return CDialog::PreTranslateMessage(msg);
}

LRESULT CPlugInColDefDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The splitter sees every message first. One that it claims is answered with 0 and reaches
  // neither the dialog nor its handlers.
  if (TrackSplitterMessage(message, wParam, lParam)) return 0;
  return CDialog::WindowProc(message, wParam, lParam);
}

// ---- saving --------------------------------------------------------------------------------------

void CPlugInColDefDlg::OnBnClickedOk() {
  // Read before the question, so the save works on what the controls showed when the button was
  // pressed. After a No the core keeps the values read, but nothing is stored.
  PullControls();
  m_nTabIdx = m_lstTabs.sel;
  if (ShowMessage(u"데이터를 저장할까요?", u"QUESTION", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  int menus = 0, words = 0;
  const int saved = SaveFieldDefines(m_nTabIdx, 1, &menus, &words);
  PushControls();
  // A result below 1 counts as a failure and brings up the error box, so saving nothing is
  // reported as an error too.
  if (saved >= 1) {
    CString text;
    text.Format(u"Saved : %d (Menu : %d / Word : %d)", saved, menus, words);
    ShowMessage(text, u"INFORMATION", MB_OK | MB_ICONINFORMATION);
  } else {
    ShowMessage(u"Error", u"ERROR", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
  }
}

// The save of OnBnClickedOk without question or message. The outcome is only in the return value,
// and the counts of menus and words are not asked for.
int CPlugInColDefDlg::SaveShownTabQuietly() {
  PullControls();
  m_nTabIdx = m_lstTabs.sel;
  const int saved = SaveFieldDefines(m_nTabIdx, 1, nullptr, nullptr);
  PushControls();
  return saved;
}

// ---- dropped files -------------------------------------------------------------------------------

void CPlugInColDefDlg::OnDropFiles(HDROP drop) {
  // The index 0xFFFFFFFF asks for the number of files instead of a name.
  const UINT count = ::DragQueryFile(drop, 0xFFFFFFFFu, nullptr, 0);
  // Takes the first file that exists and is not empty, whatever its type, and stops there. Names
  // that cannot be used are passed over, so the loop can go on to a later one.
  for (UINT i = 0; i < count; ++i) {
    // Room for 260 characters and the terminator; longer names are skipped below, not cut.
    TCHAR name[261] = {};
    const UINT length = ::DragQueryFile(drop, i, name, 261);
    if (length == 0 || length > 260) continue;
    const std::string path = platform::WideToUtf8(std::u16string_view(name, length));
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || st.st_size == 0) continue;
    ++m_nItemCount;
    const int shown = m_wndLeftTab.GetCurSel();
    // The page shown decides which grid the import is for. With the menu tree in front
    // m_nContextGrid keeps its value.
    if (shown == 1) m_nContextGrid = IDC_COLDEF_WORD_GRID;
    if (shown == 2) m_nContextGrid = IDC_COLDEF_CODE_GRID;
    const size_t slash = path.find_last_of('/');
    const std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = file.find_last_of('.');
    // The extension is what follows the last dot of the name alone, so a dot in a folder's name
    // does not count. "List.XLS" gives "xls" and is imported; "xlsx" is not equal and does
    // nothing.
    std::string ext = dot == std::string::npos ? std::string() : file.substr(dot + 1);
    // Taken as unsigned char because tolower is undefined for negative values, which bytes of a
    // non-ASCII UTF-8 name can be.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(tolower(c)); });
    if (ext == "xls") ImportExcelFile(name);
    break;
  }
  ::DragFinish(drop);
  m_wndFieldGrid.Populate();
}

// ---- closing -------------------------------------------------------------------------------------

void CPlugInColDefDlg::OnCancel() {
  // Writes the settings that OnInitDialog reads at the next opening, before the base class ends
  // the dialog.
  platform::ApplicationProfile& profile = platform::AppProfile();
  profile.WriteProfileString(COLDEF_PROFILE_SECTION, u"DLL-Name", m_strDllName);
  profile.WriteProfileString(COLDEF_PROFILE_SECTION, u"DLL-Version", m_strDllVersion);
  profile.WriteProfileString(COLDEF_PROFILE_SECTION, u"Last-Dir", m_szLastDir);
  profile.WriteProfileInt(COLDEF_PROFILE_SECTION, u"Last-ShowZeroCol", m_bShowHidden ? 1 : 0);
  CDialog::OnCancel();
}

void CPlugInColDefDlg::OnOK() {
  // Writes the DLL name, its version and the last folder; the state of the hidden columns is
  // written by OnCancel only.
  platform::ApplicationProfile& profile = platform::AppProfile();
  profile.WriteProfileString(COLDEF_PROFILE_SECTION, u"DLL-Name", m_strDllName);
  profile.WriteProfileString(COLDEF_PROFILE_SECTION, u"Last-Dir", m_szLastDir);
  profile.WriteProfileString(COLDEF_PROFILE_SECTION, u"DLL-Version", m_strDllVersion);
  CDialog::OnOK();
}

// Calls the base class directly and so goes past this class's OnCancel: the dialog closes without
// writing anything to the profile.
void CPlugInColDefDlg::OnBnClickedCancel() { CDialog::OnCancel(); }
