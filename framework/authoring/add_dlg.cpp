// The registration dialog's window: its controls over the state, the profile
// keys, the layout, the menu and word exchange with the server and the
// commands that tie the menu, contents, word and upload steps together.
#include <algorithm>
#include <cstring>
#include <map>
#include <string>

#include "../dialogs/url_query.h"
#include "app_run_setting.h"
#include "choice_helpers.h"
#include "doc_toc_exchange.h"
#include "login_info.h"
#include "picture_ctrl.h"
#include "platform/base/codepage.h"
#include "platform/base/format.h"
#include "platform/base/systime.h"
#include "platform/base/tchar.h"
#include "platform/fs/files.h"
#include "platform/kits/browseedit/browseedit.h"
#include "platform/kits/ximage.h"
#include "platform/sys/module.h"
#include "platform/sys/profile.h"
#include "platform/sys/resources.h"
#include "platform/ui/controls.h"
#include "platform/ui/messages.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "platform/ui/window.h"
#include "plugin_add_dlg.h"
#include "report_setup.h"
#include "run_settings.h"
#include "str_webapi.h"
#include "vexa_codes.h"
#include "vexa_contract.h"
#include "vexa_menu_exchange.h"
#include "window_helpers.h"

namespace {

constexpr LPCTSTR kWindowClass = u"CPlugInAddDlg";
constexpr LPCTSTR kSection = u"Settings";
constexpr UINT kUploadEndTimer = 1;

constexpr LPCTSTR kPkgFilter = u"ZIP/Exe Files(*.zip;*.exe)|*.zip;*.exe|All Files|*.*||";
constexpr LPCTSTR kImgFilter = u"PNG/JPEG/BMP Files(*.png;*.jpg)|*.png;*.jpg;*.jpeg|All Files|*.*||";
constexpr LPCTSTR kReleaseNotes =
    u"<ul><li><b>- 시스템 안정화 및 기능 고도화.</b></li>\r\n<li><b>- 기타 버그 수정</b></li></ul>";
constexpr LPCTSTR kPkgTypes = u"1:F/W(펌웨어) 패키지;2:일반앱(설치파일+APK파일);3:트립(Trip) App;4:기타 어플";
constexpr LPCTSTR kProjects = u"0:0.전체 프로젝트;1:1.기본 프로젝트;2:2.내 작업 프로젝트";
constexpr LPCTSTR kCaution =
    u"\n\n****************CAUTION*******************\nREMOTE DB WILL BE REPLAED WITH YOUR LOCAL "
    u"DB\n********************************************";

// The report notifications other files of the dialog take (by report id and code).
std::map<std::pair<UINT, UINT>, CPlugInAddDlg::ReportNotifyHandler>& NotifyHandlers() {
  static std::map<std::pair<UINT, UINT>, CPlugInAddDlg::ReportNotifyHandler> table;
  return table;
}

HINSTANCE ThisModule() {
  static int anchor;
  return platform::ModuleFromAddress(&anchor);
}

bool IsIn(HWND hwnd, const CWnd* wnd) {
  return hwnd && wnd && wnd->m_hWnd && (hwnd == wnd->m_hWnd || ::IsChild(wnd->m_hWnd, hwnd));
}

void CopyText(TCHAR* out, size_t size, LPCTSTR text) {
  size_t n = 0;
  for (; text && text[n] && n + 1 < size; ++n) out[n] = text[n];
  out[n] = 0;
}

int Today() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return now.wYear * 10000 + now.wMonth * 100 + now.wDay;
}

// A packed record's text copied out before use.
template <size_t N>
std::string Packed(const char (&field)[N]) {
  char copy[N + 1] = {};
  memcpy(copy, field, sizeof field);
  return std::string(copy);
}

// A query value: the login id in the ANSI code page, percent-escaped, so an
// id never adds fields to the query.
std::string QueryValue(const std::u16string& text) { return kv_url::Escaped(platform::WideToAnsi(text)); }

void SetColumnVisible(CMyReportCtrl& report, int itemIndex, bool visible) {
  if (CXTPReportColumns* columns = report.GetColumns())
    if (CXTPReportColumn* column = columns->Find(itemIndex)) column->SetVisible(visible ? TRUE : FALSE);
}

void AddItem(CComboBox& combo, LPCTSTR text, DWORD_PTR data, bool withData = true) {
  const int at = combo.AddString(text);
  if (at >= 0 && withData) combo.SetItemData(at, data);
}

void SelectByData(CComboBox& combo, int data) {
  for (int i = 0; i < combo.GetCount(); ++i) {
    if (static_cast<int>(combo.GetItemData(i)) == data) {
      combo.SetCurSel(i);
      return;
    }
  }
  combo.SetCurSel(-1);
}

int SelectedData(const CComboBox& combo, int fallback) {
  const int sel = combo.m_hWnd ? combo.GetCurSel() : -1;
  return sel < 0 ? fallback : static_cast<int>(combo.GetItemData(sel));
}

int EditNumber(const CWnd& edit, int fallback) {
  if (!edit.m_hWnd) return fallback;
  const std::u16string text = edit.GetWindowText();
  if (text.empty()) return fallback;
  return tcstol(text.c_str(), nullptr, 10);
}

void ShowNumber(CWnd& edit, int value) {
  if (edit.m_hWnd) edit.SetWindowText(platform::StrFormatW(u"%d", value).c_str());
}

// The layout of the right-hand column: x is width - fromRight.
struct place_s {
  UINT id;
  int fromRight, y, width, height;
};
constexpr place_s kPlaces[] = {
    {IDC_ADD_APP_KIND, 140, 0, 140, 150},
    {IDC_ADD_PROJECT, 140, 25, 140, 100},
    {IDC_ADD_WORD_FILTER, 140, 53, 140, 150},
    {IDC_ADD_LANGUAGE, 140, 78, 64, 150},
    {IDC_ADD_CHK_DEVELOPER, 75, 78, 75, 22},
    {IDC_ADD_SEARCH, 140, 108, 140, 23},
    {IDC_ADD_BTN_REFRESH, 140, 133, 64, 28},
    {IDC_ADD_BTN_DOWNLOAD, 75, 133, 75, 28},
    {IDC_ADD_BTN_SAVE, 140, 163, 64, 28},
    {IDC_ADD_BTN_UPLOAD, 75, 163, 75, 28},
    {IDC_ADD_BTN_DELETE, 140, 193, 64, 28},
    {IDC_ADD_BTN_PDF, 75, 193, 75, 28},
    {IDC_ADD_PKG_TYPE, 140, 223, 140, 100},
    {IDC_ADD_CHK_PKG_SYNC, 140, 251, 140, 20},
    {IDC_ADD_LBL_ID, 140, 273, 20, 23},
    {IDC_ADD_PKG_CODE, 117, 273, 106, 23},
    {IDC_ADD_LBL_VER, 140, 298, 22, 18},
    {IDC_ADD_PKG_VERSION, 117, 298, 34, 18},
    {IDC_ADD_BTN_VERSION_UP, 82, 298, 9, 9},
    {IDC_ADD_BTN_VERSION_DOWN, 82, 307, 9, 9},
    {IDC_ADD_CHK_BETA, 72, 298, 73, 18},
    {IDC_ADD_LBL_MIN, 140, 317, 22, 18},
    {IDC_ADD_MIN_VERSION, 117, 317, 34, 18},
    {IDC_ADD_CHK_STORAGE_DB, 82, 317, 83, 18},
    {IDC_ADD_CHK_SELECTED_ONLY, 140, 338, 140, 18},
    {IDC_ADD_CHK_AUTO_LOGIN_RESET, 140, 357, 140, 18},
    {IDC_ADD_LBL_ZIP, 140, 376, 22, 18},
    {IDC_ADD_PKG_FILE, 117, 376, 85, 22},
    {IDC_ADD_LBL_IMG, 140, 399, 22, 18},
    {IDC_ADD_IMG_FILE, 117, 399, 85, 22},
    {IDC_ADD_RELEASE_NOTES, 140, 422, 140, 70},
    {IDC_ADD_PROGRESS_STEP, 140, 492, 140, 7},
    {IDC_ADD_PROGRESS_ALL, 140, 500, 140, 7},
    {IDC_ADD_STATUS, 140, 508, 140, 55},
    {IDC_ADD_BTN_FILE_UPLOAD, 140, 564, 64, 35},
    {IDC_ADD_BTN_FILE_UPLOAD_ALL, 75, 564, 75, 35},
    {IDC_ADD_BTN_REQ_BUILD, 140, 602, 140, 28},
};

}  // namespace

bool CPlugInAddDlg::AddReportNotifyHandler(UINT reportId, UINT code, ReportNotifyHandler handler) {
  if (!handler) return false;
  NotifyHandlers()[{reportId, code}] = handler;
  return true;
}

CPlugInAddDlg::CPlugInAddDlg(CWnd* parent, CWnd* loader, sqlite3* configDb, sqlite3* dataDb, LPCTSTR configDbPath,
                             app_run_setting_s* config, login_info_s* user, SharedWnds_s* shared, LPCTSTR programFolder,
                             LPCTSTR sourceFolder, LPCTSTR thirdFolder, int tabAppearance)
    : CDialog(static_cast<UINT>(IDD_PLUGIN_ADD_DLG), parent),
      // The launcher hands its plug-in loader in as a window pointer.
      m_pLoader(reinterpret_cast<CPluginLoader*>(loader)),
      m_pConfigDb(configDb),
      m_pDataDb(dataDb),
      m_pConfig(config),
      m_pUser(user),
      m_pShared(shared),
      m_nTabAppearance(tabAppearance ? tabAppearance : 10) {
  CopyText(m_szConfigDbPath, 260, configDbPath);
  CopyText(m_szProgramFolder, 260, programFolder);
  CopyText(m_szSourceFolder, 260, sourceFolder);
  CopyText(m_szThirdFolder, 260, thirdFolder);
  m_pLangCodeMap = new std::map<TCHAR*, multilingual_values_s*, cmp_str>();
  m_pDeployerMap = new std::map<int, CString>();
  m_pTitleMap = new std::map<int, CString>();
}

CPlugInAddDlg::~CPlugInAddDlg() {
  if (m_uploadThread.joinable()) {
    m_bUploadStop = true;
    m_uploadThread.join();
  }
  Clear();
  delete m_pLangCodeMap;
  delete m_pDeployerMap;
  delete m_pTitleMap;
  m_pLangCodeMap = nullptr;
  m_pDeployerMap = nullptr;
  m_pTitleMap = nullptr;
  if (m_hWnd) CDialog::DestroyWindow();
  delete m_pPkgFilePicker;
  delete m_pImgFilePicker;
  delete m_pLoadingPicture;
  if (m_hLoadingBitmap) ::DeleteObject(m_hLoadingBitmap);
}

BOOL CPlugInAddDlg::Create(CWnd* parent) {
  HINSTANCE module = ThisModule();
  WNDCLASS wc{};
  if (!::GetClassInfo(module, kWindowClass, &wc)) {
    wc = WNDCLASS{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = &::DefWindowProc;
    wc.hInstance = module;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_BTNFACE + 1));
    wc.lpszClassName = kWindowClass;
    if (!::RegisterClass(&wc)) return FALSE;
  }
  return CDialog::Create(static_cast<UINT>(IDD_PLUGIN_ADD_DLG), parent);
}

void CPlugInAddDlg::Refresh(int tab, int) {
  if (tab >= 0 && m_wndTab.m_hWnd) m_wndTab.SetCurSel(tab);
  LoadLanguageCodeList(m_nWordFilter, 0);
}

BOOL CPlugInAddDlg::DestroyWindow() {
  Clear();
  return CDialog::DestroyWindow();
}

void CPlugInAddDlg::Clear() {
  if (m_pLangCodeMap) GfxLanguageCodeMapClear(m_pLangCodeMap);
  if (m_pDeployerMap) m_pDeployerMap->clear();
  if (m_pTitleMap) m_pTitleMap->clear();
}

int CPlugInAddDlg::ShowMessage(LPCTSTR text, LPCTSTR caption, UINT type) {
  return ::MessageBox(m_hWnd, text, caption, type);
}

int CPlugInAddDlg::SetPDFProgress(int done, int total, LPCTSTR name) {
  if (m_btnPdf.m_hWnd)
    m_btnPdf.SetWindowText(platform::StrFormatW(u"%d/%d/%s", done, total, name ? name : u"").c_str());
  return 0;
}

// ---- opening -------------------------------------------------------------------------------------

BOOL CPlugInAddDlg::OnInitDialog() {
  CDialog::OnInitDialog();

  // 1. Caption, application-window style, centred on the desktop.
  const std::u16string name = m_pUser ? LOGIN_INFO_GET_W(*m_pUser, user_name) : std::u16string(u"Not Logined");
  SetWindowText(platform::StrFormatW(u"PLUGIN-DLG (%s)", name.c_str()).c_str());
  ModifyStyleEx(0, WS_EX_APPWINDOW, SWP_FRAMECHANGED);
  CRect frame;
  GetWindowRect(&frame);
  SetWindowPos(nullptr, (::GetSystemMetrics(SM_CXSCREEN) - frame.Width()) / 2,
               (::GetSystemMetrics(SM_CYSCREEN) - frame.Height()) / 2, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  CRect client;
  GetClientRect(&client);

  // 2. The program folder and the loading picture.
  CopyText(m_szPathName, 260, m_szProgramFolder);
  if (m_szPathName[0]) GfxSetExeFolder(m_szPathName);
  if (!m_hLoadingBitmap) {
    const std::u16string bmp = platform::StrFormatW(u"%sres\\loading_images.bmp", m_szPathName);
    m_hLoadingBitmap = GfxLoadDIBitmap(bmp.c_str());
  }
  if (!m_pLoadingPicture) m_pLoadingPicture = new CPictureCtrl;
  if (!m_pLoadingPicture->m_hWnd) {
    m_pLoadingPicture->Create((client.Width() - 42) / 2, (client.Height() - 42) / 2, 42, 42, this, IDC_ADD_LOADING, 0);
    m_pLoadingPicture->Initialize(nullptr, m_hLoadingBitmap, 42, 42, 6, 0, 0, 0);
  }

  // 3. The tab control with the two reports.
  if (!m_wndTab.m_hWnd) {
    m_wndTab.Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, client, this, IDC_ADD_TAB);
    m_wndTab.SetForwardPageMessages(TRUE);  // the reports' notifications reach the dialog
    CRect page = m_wndTab.GetPageRect();
    if (page.IsRectEmpty()) page = CRect(0, 0, client.Width(), client.Height());
    SetupMenuReport();
    GfxSetupReportCtrl(&m_wndMenuReport, page, &m_wndTab, IDC_ADD_MENU_REPORT, WS_BORDER, 1, 1, 1, 0, 0, 0, -1, -1, 3,
                       1);
    m_wndMenuReport.SetPlusMinusColumnWithIndex(24, 28, 1, 0);
    m_wndMenuReport.EnableDragDrop(u"PLUGIN_ADD", xtpReportAllowDrop | xtpReportAllowDragCopy | xtpReportAllowDragMove,
                                   xtpReportDropBetween);
    SetupWordReport();
    GfxSetupReportCtrl(&m_wndWordReport, page, &m_wndTab, IDC_ADD_WORD_REPORT, WS_BORDER, 1, 1, 1, 0, 0, 0, -1, -1, 5,
                       1);
    m_wndWordReport.EnableDragDrop(u"PLUGIN_WORD", xtpReportAllowDrop | xtpReportAllowDragCopy | xtpReportAllowDragMove,
                                   xtpReportDropBetween);
    m_wndTab.DeleteAllItems();
    m_wndTab.InsertItem(0, u"MENU Define", m_wndMenuReport.m_hWnd);
    m_wndTab.InsertItem(1, u"CODE(Multilingual Code) Define", m_wndWordReport.m_hWnd);
    m_wndTab.SetCurSel(0);
  }

  // The template's controls.
  m_cmbAppKind.SubclassDlgItem(IDC_ADD_APP_KIND, this);
  m_cmbProject.SubclassDlgItem(IDC_ADD_PROJECT, this);
  m_cmbWordFilter.SubclassDlgItem(IDC_ADD_WORD_FILTER, this);
  m_cmbLanguage.SubclassDlgItem(IDC_ADD_LANGUAGE, this);
  m_cmbPkgType.SubclassDlgItem(IDC_ADD_PKG_TYPE, this);
  m_edtSearch.SubclassDlgItem(IDC_ADD_SEARCH, this);
  m_edtPkgCode.SubclassDlgItem(IDC_ADD_PKG_CODE, this);
  m_edtPkgVersion.SubclassDlgItem(IDC_ADD_PKG_VERSION, this);
  m_edtMinVersion.SubclassDlgItem(IDC_ADD_MIN_VERSION, this);
  m_edtReleaseNotes.SubclassDlgItem(IDC_ADD_RELEASE_NOTES, this);
  m_chkDeveloper.SubclassDlgItem(IDC_ADD_CHK_DEVELOPER, this);
  m_chkPkgSync.SubclassDlgItem(IDC_ADD_CHK_PKG_SYNC, this);
  m_chkBeta.SubclassDlgItem(IDC_ADD_CHK_BETA, this);
  m_chkStorageDb.SubclassDlgItem(IDC_ADD_CHK_STORAGE_DB, this);
  m_chkSelectedOnly.SubclassDlgItem(IDC_ADD_CHK_SELECTED_ONLY, this);
  m_chkAutoLoginReset.SubclassDlgItem(IDC_ADD_CHK_AUTO_LOGIN_RESET, this);
  m_btnVersionUp.SubclassDlgItem(IDC_ADD_BTN_VERSION_UP, this);
  m_btnVersionDown.SubclassDlgItem(IDC_ADD_BTN_VERSION_DOWN, this);
  m_btnClose.SubclassDlgItem(IDC_ADD_BTN_CLOSE, this);
  m_btnSave.SubclassDlgItem(IDC_ADD_BTN_SAVE, this);
  m_btnAddChild.SubclassDlgItem(IDC_ADD_BTN_ADD_CHILD, this);
  m_btnReqBuild.SubclassDlgItem(IDC_ADD_BTN_REQ_BUILD, this);
  m_btnDelete.SubclassDlgItem(IDC_ADD_BTN_DELETE, this);
  m_btnRefresh.SubclassDlgItem(IDC_ADD_BTN_REFRESH, this);
  m_btnUploadAll.SubclassDlgItem(IDC_ADD_BTN_FILE_UPLOAD_ALL, this);
  m_btnFileUpload.SubclassDlgItem(IDC_ADD_BTN_FILE_UPLOAD, this);
  m_btnUpload.SubclassDlgItem(IDC_ADD_BTN_UPLOAD, this);
  m_btnDownload.SubclassDlgItem(IDC_ADD_BTN_DOWNLOAD, this);
  m_btnPdf.SubclassDlgItem(IDC_ADD_BTN_PDF, this);
  m_prgStep.SubclassDlgItem(IDC_ADD_PROGRESS_STEP, this);
  m_prgAll.SubclassDlgItem(IDC_ADD_PROGRESS_ALL, this);

  // 4. Profile, the two filled combos, the package code.
  platform::ApplicationProfile& profile = platform::AppProfile();
  auto readInt = [&profile](LPCTSTR key, int current) {
    return static_cast<int>(profile.GetProfileInt(kSection, key, current));
  };
  m_nAppKind = readInt(u"My-CurAppIdx", m_nAppKind);
  m_nLanguage = readInt(u"My-CountryCode", m_nLanguage);
  m_nWordFilter = readInt(u"My-ShowReviewReqOnly", m_nWordFilter);
  m_bBetaRelease = readInt(u"My-AppBetaRelease", m_bBetaRelease);
  m_bStorageDb = readInt(u"My-AppDbRelease", m_bStorageDb);
  m_bPkgCodeSync = readInt(u"My-AppPkgCodeSync", m_bPkgCodeSync);
  m_bUploadSelectedOnly = readInt(u"My-AppUploadSelectedFileOnly", m_bUploadSelectedOnly);
  m_bAutoLoginReset = readInt(u"My-m_bAutoLoginReset", m_bAutoLoginReset);
  m_nPkgVersion = readInt(u"My-AppPkgLastVersion", m_nPkgVersion);
  ReadPickerPathsFromProfile();
  CopyText(m_szPkgCode, 50, profile.GetProfileString(kSection, u"My-VexaPkgCode", m_szPkgCode).c_str());
  m_nPkgType = readInt(u"My-AppLastPkgType", m_nPkgType);
  m_nProjectFilter = readInt(u"My-AppLastProjectIdx", m_nProjectFilter);
  GfxComboBoxResetConstraints(&m_cmbPkgType, kPkgTypes, nullptr, m_nPkgType, nullptr, nullptr, FALSE);
  GfxComboBoxResetConstraints(&m_cmbProject, kProjects, nullptr, m_nProjectFilter, nullptr, nullptr, FALSE);
  if (m_bPkgCodeSync && m_pConfig && m_pConfig->app_pkg_name && m_pConfig->app_pkg_name[0])
    CopyText(m_szPkgCode, 50, m_pConfig->app_pkg_name);
  m_edtPkgCode.SetWindowText(m_szPkgCode);

  // 5. The file pickers and the release notes.
  auto makePicker = [this](CXTPBrowseEdit*& picker, UINT id, LPCTSTR filter, LPCTSTR path) {
    if (!picker) picker = new CXTPBrowseEdit;
    if (!picker->m_hWnd) picker->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 0, 85, 22), this, id);
    picker->SetBrowseStyle(BES_XTP_CHOOSEFILE);
    picker->SetDlgOpenFile(TRUE);
    picker->SetDlgFilter(filter);
    picker->SetPath(path);
  };
  makePicker(m_pPkgFilePicker, IDC_ADD_PKG_FILE, kPkgFilter, m_szPkgFilePath);
  makePicker(m_pImgFilePicker, IDC_ADD_IMG_FILE, kImgFilter, m_szUploadImgPath);
  m_edtReleaseNotes.SetWindowText(kReleaseNotes);

  // 6. The menu report for the kind, its rows and the words.
  if (m_nAppKind < 1) m_nAppKind = 4;
  RefreshMenuGridColumns(m_nAppKind);
  ReloadMenuOrContents();
  LoadLanguageCodeList(m_nWordFilter, 0);
  DragAcceptFiles(TRUE);

  // 7. The word-filter, application-kind and language combos.
  m_cmbWordFilter.ResetContent();
  AddItem(m_cmbWordFilter, u"*All*", 0);
  AddItem(m_cmbWordFilter, u"Reviewing", 16);
  AddItem(m_cmbWordFilter, u"Reviewed Only", 32);
  AddItem(m_cmbWordFilter, u"-----", 0, false);
  AddItem(m_cmbWordFilter, u"App word Only", 1);
  AddItem(m_cmbWordFilter, u"Doc Keyword", 2);
  AddItem(m_cmbWordFilter, u"Name List Only", 3);
  SelectByData(m_cmbWordFilter, m_nWordFilter);
  m_cmbAppKind.ResetContent();
  AddItem(m_cmbAppKind, u"PC앱 메뉴", 1);
  AddItem(m_cmbAppKind, u"홈페이지 메뉴", 2);
  AddItem(m_cmbAppKind, u"문서목차", 4);
  SelectByData(m_cmbAppKind, m_nAppKind);
  m_cmbLanguage.ResetContent();
  static const struct {
    LPCTSTR text;
    int id;
  } kLanguages[] = {{u"*ALL*", 0},  {u"ENG", 1033}, {u"KOR", 1042}, {u"CHN", 2052},
                    {u"JPN", 1041}, {u"VTN", 1066}, {u"THAI", 1054}};
  for (const auto& l : kLanguages) AddItem(m_cmbLanguage, l.text, static_cast<DWORD_PTR>(l.id));
  SelectByData(m_cmbLanguage, m_nLanguage);

  // 8. Buttons: captions and icons, then the language columns.
  struct {
    CButtonST* button;
    int icon;
  } const buttons[] = {{&m_btnClose, 0},    {&m_btnSave, 173},     {&m_btnAddChild, 0},    {&m_btnReqBuild, 0},
                       {&m_btnDelete, 147}, {&m_btnRefresh, 164},  {&m_btnUploadAll, 154}, {&m_btnFileUpload, 154},
                       {&m_btnUpload, 184}, {&m_btnDownload, 148}, {&m_btnPdf, 0}};
  for (const auto& b : buttons) {
    if (b.icon) b.button->SetIcon(b.icon);
    b.button->SetFlat(FALSE, TRUE);
  }
  m_btnRefresh.SetWindowText(u"조회");
  m_btnDownload.SetWindowText(u"Sync");
  m_btnSave.SetWindowText(u"저장");
  m_btnDelete.SetWindowText(u"삭제");
  OnCbnSelchangeCategoryCombo();

  // 9. Versions, check boxes, the auto-login date, the layout.
  if (m_pConfig && m_pConfig->last_version > m_nPkgVersion) m_nPkgVersion = m_pConfig->last_version;
  m_nMinVersion = m_nPkgVersion;
  m_chkBeta.SetCheck(m_bBetaRelease ? BST_CHECKED : BST_UNCHECKED);
  m_chkStorageDb.SetCheck(m_bStorageDb ? BST_CHECKED : BST_UNCHECKED);
  m_chkPkgSync.SetCheck(m_bPkgCodeSync ? BST_CHECKED : BST_UNCHECKED);
  m_chkSelectedOnly.SetCheck(m_bUploadSelectedOnly ? BST_CHECKED : BST_UNCHECKED);
  m_chkAutoLoginReset.SetCheck(m_bAutoLoginReset ? BST_CHECKED : BST_UNCHECKED);
  m_nAutoLoginResetDate = m_bAutoLoginReset ? Today() : 0;
  m_edtPkgCode.EnableWindow(!m_bPkgCodeSync);
  m_edtPkgVersion.EnableWindow(!m_bPkgCodeSync);
  ShowNumber(m_edtPkgVersion, m_nPkgVersion);
  ShowNumber(m_edtMinVersion, m_nMinVersion);
  ResizeCtrls(client.Width(), client.Height());
  return TRUE;
}

void CPlugInAddDlg::ReadPickerPathsFromProfile() {
  platform::ApplicationProfile& profile = platform::AppProfile();
  const int agency = m_pConfig ? m_pConfig->stock_agency : 0;
  const std::u16string imgKey = platform::StrFormatW(u"%s-%d", u"My-UploadImgLocalPath", agency);
  const std::u16string pkgKey = platform::StrFormatW(u"%s-%d", u"My-VexaPkgLocalPath", agency);
  CopyText(m_szUploadImgPath, 260, profile.GetProfileString(kSection, imgKey.c_str(), m_szUploadImgPath).c_str());
  CopyText(m_szPkgFilePath, 260, profile.GetProfileString(kSection, pkgKey.c_str(), m_szPkgFilePath).c_str());
}

void CPlugInAddDlg::WriteProfileKeys(BOOL withAppKind) {
  platform::ApplicationProfile& profile = platform::AppProfile();
  if (withAppKind) profile.WriteProfileInt(kSection, u"My-CurAppIdx", m_nAppKind);
  profile.WriteProfileInt(kSection, u"My-CountryCode", m_nLanguage);
  profile.WriteProfileInt(kSection, u"My-ShowReviewReqOnly", m_nWordFilter);
  profile.WriteProfileInt(kSection, u"My-AppBetaRelease", m_bBetaRelease ? 1 : 0);
  profile.WriteProfileInt(kSection, u"My-AppDbRelease", m_bStorageDb ? 1 : 0);
  profile.WriteProfileInt(kSection, u"My-AppPkgCodeSync", m_bPkgCodeSync ? 1 : 0);
  profile.WriteProfileInt(kSection, u"My-AppUploadSelectedFileOnly", m_bUploadSelectedOnly ? 1 : 0);
  profile.WriteProfileInt(kSection, u"My-m_bAutoLoginReset", m_bAutoLoginReset ? 1 : 0);
  profile.WriteProfileInt(kSection, u"My-AppPkgLastVersion", m_nPkgVersion);
  const int agency = m_pConfig ? m_pConfig->stock_agency : 0;
  profile.WriteProfileString(kSection, platform::StrFormatW(u"%s-%d", u"My-UploadImgLocalPath", agency).c_str(),
                             m_szUploadImgPath);
  profile.WriteProfileString(kSection, platform::StrFormatW(u"%s-%d", u"My-VexaPkgLocalPath", agency).c_str(),
                             m_szPkgFilePath);
  profile.WriteProfileString(kSection, u"My-VexaPkgCode", m_szPkgCode);
  profile.WriteProfileInt(kSection, u"My-AppLastPkgType", m_nPkgType);
  profile.WriteProfileInt(kSection, u"My-AppLastProjectIdx", m_nProjectFilter);
}

// ---- layout --------------------------------------------------------------------------------------

void CPlugInAddDlg::ResizeCtrls(int width, int height) {
  if (!m_hWnd) return;
  SendMessage(WM_SETREDRAW, FALSE, 0);
  if (m_wndTab.m_hWnd) m_wndTab.MoveWindow(0, 0, std::max(0, width - 145), height, FALSE);
  for (const place_s& p : kPlaces)
    if (HWND h = ::GetDlgItem(m_hWnd, static_cast<int>(p.id)))
      ::MoveWindow(h, width - p.fromRight, p.y, p.width, p.height, FALSE);
  SendMessage(WM_SETREDRAW, TRUE, 0);
  Invalidate();
}

void CPlugInAddDlg::OnSize(UINT type, int cx, int cy) {
  CDialog::OnSize(type, cx, cy);
  if (m_wndTab.m_hWnd) ResizeCtrls(cx, cy);
}

void CPlugInAddDlg::OnWindowPosChanged(WINDOWPOS* pos) {
  CDialog::OnWindowPosChanged(pos);
  if (!pos || !(pos->flags & SWP_SHOWWINDOW)) return;
  ReadPickerPathsFromProfile();
  if (m_pPkgFilePicker && m_pPkgFilePicker->m_hWnd) m_pPkgFilePicker->SetPath(m_szPkgFilePath);
  if (m_pImgFilePicker && m_pImgFilePicker->m_hWnd) m_pImgFilePicker->SetPath(m_szUploadImgPath);
}

// ---- commands ------------------------------------------------------------------------------------

BOOL CPlugInAddDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam), code = HIWORD(wParam);
  if (code == BN_CLICKED) {
    switch (id) {
      case IDC_ADD_BTN_REFRESH:
        OnBnClickedItemRefresh();
        return TRUE;
      case IDC_ADD_BTN_ADD_CHILD:
        OnBnClickedAppRestart();
        return TRUE;
      case IDC_ADD_BTN_DELETE:
        if (CheckDeveloperUser()) OnBnClickedDataDelete();
        return TRUE;
      case IDC_ADD_BTN_REQ_BUILD:
        OnBnClickedRequestSrcBuild();
        return TRUE;
      case IDC_ADD_CHK_BETA:
        OnBnClickedBetaRelease();
        return TRUE;
      case IDC_ADD_CHK_STORAGE_DB:
        OnBnClickedStorageDb();
        return TRUE;
      case IDC_ADD_CHK_SELECTED_ONLY:
        OnBnClickedUploadSelectedFileOnly();
        return TRUE;
      case IDC_ADD_CHK_PKG_SYNC:
        OnBnClickedPkgCodeSync();
        return TRUE;
      case IDC_ADD_CHK_AUTO_LOGIN_RESET:
        OnBnClickedAutoLoginReset();
        return TRUE;
      case IDC_ADD_BTN_VERSION_DOWN:
        OnBnClickedVersionDown();
        return TRUE;
      case IDC_ADD_BTN_VERSION_UP:
        OnBnClickedVersionUp();
        return TRUE;
      case IDC_ADD_BTN_UPLOAD:
        OnBnClickedDataUpload();
        return TRUE;
      case IDC_ADD_BTN_DOWNLOAD:
        OnBnClickedDataDownload();
        return TRUE;
      case IDC_ADD_BTN_PDF:
        OnBnClickedDataExport();
        return TRUE;
      case IDC_ADD_BTN_FILE_UPLOAD:
        OnBnClickedFtpFileUpload();
        return TRUE;
      case IDC_ADD_BTN_FILE_UPLOAD_ALL:
        OnBnClickedFtpFileUploadAll();
        return TRUE;
      case IDC_ADD_CHK_DEVELOPER:
        OnBnClickedShowDeveloperMode();
        return TRUE;
      default:
        break;
    }
  }
  if (code == CBN_SELCHANGE) {
    switch (id) {
      case IDC_ADD_WORD_FILTER:
        OnBnClickedShowMarkedOnly();
        return TRUE;
      case IDC_ADD_LANGUAGE:
        OnCbnSelchangeCategoryCombo();
        return TRUE;
      case IDC_ADD_APP_KIND:
        OnCbnSelchangeAppListCombo();
        return TRUE;
      case IDC_ADD_PROJECT:
        OnCbnSelchangeProjectListCombo();
        return TRUE;
      default:
        break;
    }
  }
  // 1 (Save) and 2 (Close) go to OnOK and OnCancel through the base.
  return CDialog::OnCommand(wParam, lParam);
}

BOOL CPlugInAddDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  if (header && (header->idFrom == IDC_ADD_MENU_REPORT || header->idFrom == IDC_ADD_WORD_REPORT)) {
    const UINT id = static_cast<UINT>(header->idFrom), code = header->code;
    const auto it = NotifyHandlers().find({id, code});
    if (it != NotifyHandlers().end() && it->second(*this, header, result)) return TRUE;
    if (code == XTP_NM_REPORT_VALUECHANGED) {
      OnVexaMenuReportValueChanged(header, result);
      return TRUE;
    }
    if (code == XTP_NM_REPORT_ITEMBUTTONCLICK) {
      _OnReportButtonClick(id, header, result);
      return TRUE;
    }
    if (code == XTP_NM_REPORT_DROP && id == IDC_ADD_MENU_REPORT) {
      _OnReportRecordDrop(header, result);
      return TRUE;
    }
    if (code == XTP_NM_REPORT_CHECKED) {
      OnReportCheckItem(header, result);
      return TRUE;
    }
    if (code == XTP_NM_REPORT_BEGINDRAG && id == IDC_ADD_MENU_REPORT) {
      OnReportBeginDrag(header, result);
      return TRUE;
    }
  }
  return CDialog::OnNotify(wParam, lParam, result);
}

BOOL CPlugInAddDlg::PreTranslateMessage(MSG* msg) {
  if (msg && msg->message == WM_KEYDOWN) {
    const bool ctrl = ::GetKeyState(VK_CONTROL) < 0;
    if (ctrl && (msg->wParam == 'V' || msg->wParam == 'v') && IsIn(msg->hwnd, m_pImgFilePicker) &&
        PasteClipboardImageToPicker())
      return TRUE;
    if (msg->wParam == VK_RETURN && IsIn(msg->hwnd, &m_edtSearch)) {
      m_strSearchText = CString(m_edtSearch.GetWindowText().c_str());
      LoadLanguageCodeList(m_nWordFilter, 0);
      return TRUE;
    }
  }
  return CDialog::PreTranslateMessage(msg);
}

BOOL CPlugInAddDlg::PasteClipboardImageToPicker() {
  if (!::IsClipboardFormatAvailable(CF_DIB) || !::OpenClipboard(m_hWnd)) return FALSE;
  CxImage image;
  const bool read = image.CreateFromHANDLE(::GetClipboardData(CF_DIB));
  ::CloseClipboard();
  if (!read) return FALSE;
  const std::u16string folder = platform::StrFormatW(u"%stemp", m_szPathName);
  ::CreateDirectoryW(folder.c_str(), nullptr);
  const std::u16string path = platform::StrFormatW(u"%stemp\\clipboard.png", m_szPathName);
  if (!image.Save(path.c_str(), CXIMAGE_FORMAT_PNG)) {
    ShowMessage(u"FAILED", u"ERROR", MB_OK | MB_ICONERROR);
    return TRUE;
  }
  CopyText(m_szUploadImgPath, 260, path.c_str());
  if (m_pImgFilePicker && m_pImgFilePicker->m_hWnd) m_pImgFilePicker->SetPath(m_szUploadImgPath);
  return TRUE;
}

int CPlugInAddDlg::ReloadMenuOrContents() {
  if (m_nAppKind == 4) return LoadDocTocFromFile(m_pDataDb, m_szConfigDbPath, 0, 100, nullptr);
  return LoadSettingsFromFile(m_pConfigDb, m_szConfigDbPath, nullptr);
}

void CPlugInAddDlg::OnBnClickedItemRefresh() {
  if (m_edtSearch.m_hWnd) m_strSearchText = CString(m_edtSearch.GetWindowText().c_str());
  ReloadMenuOrContents();
  LoadLanguageCodeList(m_nWordFilter, 0);
}

void CPlugInAddDlg::OnCbnSelchangeAppListCombo() {
  m_nAppKind = SelectedData(m_cmbAppKind, m_nAppKind);
  RefreshMenuGridColumns(m_nAppKind);
  ReloadMenuOrContents();
}

void CPlugInAddDlg::OnCbnSelchangeProjectListCombo() {
  m_nProjectFilter = SelectedData(m_cmbProject, m_nProjectFilter);
  RefreshMenuGridColumns(m_nAppKind);
  LoadLanguageCodeList(m_nWordFilter, 0);
}

void CPlugInAddDlg::OnBnClickedShowMarkedOnly() {
  m_nWordFilter = SelectedData(m_cmbWordFilter, m_nWordFilter);
  LoadLanguageCodeList(m_nWordFilter, 0);
}

void CPlugInAddDlg::OnCbnSelchangeCategoryCombo() {
  m_nLanguage = SelectedData(m_cmbLanguage, m_nLanguage);
  const int l = m_nLanguage;
  const bool all = l == 0;
  SetColumnVisible(m_wndMenuReport, 18, all || l == 1033 || l == 1042);
  SetColumnVisible(m_wndMenuReport, 19, all || l == 2052);
  SetColumnVisible(m_wndMenuReport, 20, all || l == 1041);
  SetColumnVisible(m_wndMenuReport, 21, all || l == 1066);
  SetColumnVisible(m_wndMenuReport, 22, all || l == 1054);
  static const int kWordColumns[][2] = {{17, 2052}, {18, 1041}, {19, 1066}, {20, 1054},
                                        {21, 1057}, {22, 1113}, {23, 1029}};
  SetColumnVisible(m_wndWordReport, 16, all);
  for (const auto& c : kWordColumns) SetColumnVisible(m_wndWordReport, c[0], all || l == c[1]);
}

void CPlugInAddDlg::OnBnClickedShowDeveloperMode() {
  m_bDeveloperColumns = !m_bDeveloperColumns;
  SetColumnVisible(m_wndWordReport, 12, m_bDeveloperColumns);
}

void CPlugInAddDlg::OnReportCheckItem(NMHDR* header, LRESULT*) {
  auto* nm = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(header);
  if (!nm || !nm->pRow) return;
  CMyReportCtrl& report = header->idFrom == IDC_ADD_WORD_REPORT ? m_wndWordReport : m_wndMenuReport;
  if (CXTPReportRecord* record = nm->pRow->GetRecord()) report.SetRecordModified(0, nm->pRow, record, 1, -1, 0);
}

void CPlugInAddDlg::OnBnClickedBetaRelease() { m_bBetaRelease = m_chkBeta.GetCheck() == BST_CHECKED; }
void CPlugInAddDlg::OnBnClickedStorageDb() { m_bStorageDb = m_chkStorageDb.GetCheck() == BST_CHECKED; }
void CPlugInAddDlg::OnBnClickedUploadSelectedFileOnly() {
  m_bUploadSelectedOnly = m_chkSelectedOnly.GetCheck() == BST_CHECKED;
}

void CPlugInAddDlg::OnBnClickedPkgCodeSync() {
  m_bPkgCodeSync = m_chkPkgSync.GetCheck() == BST_CHECKED;
  m_edtPkgCode.EnableWindow(!m_bPkgCodeSync);
  m_edtPkgVersion.EnableWindow(!m_bPkgCodeSync);
  if (m_bPkgCodeSync && m_pConfig && m_pConfig->app_pkg_name && m_pConfig->app_pkg_name[0]) {
    CopyText(m_szPkgCode, 50, m_pConfig->app_pkg_name);
    m_edtPkgCode.SetWindowText(m_szPkgCode);
  }
  platform::AppProfile().WriteProfileInt(kSection, u"My-AppPkgCodeSync", m_bPkgCodeSync ? 1 : 0);
}

void CPlugInAddDlg::OnBnClickedAutoLoginReset() {
  m_bAutoLoginReset = m_chkAutoLoginReset.GetCheck() == BST_CHECKED;
  m_nAutoLoginResetDate = m_bAutoLoginReset ? Today() : 0;
}

void CPlugInAddDlg::OnBnClickedVersionUp() {
  const int version = GfxAppConfigVersionUpDown(m_pConfig, 1);
  if (version <= 0) return;
  m_nPkgVersion = m_nMinVersion = version;
  ShowNumber(m_edtPkgVersion, version);
  ShowNumber(m_edtMinVersion, version);
}

void CPlugInAddDlg::OnBnClickedVersionDown() {
  const int version = GfxAppConfigVersionUpDown(m_pConfig, -1);
  if (version <= 0) return;
  m_nPkgVersion = m_nMinVersion = version;
  ShowNumber(m_edtPkgVersion, version);
  ShowNumber(m_edtMinVersion, version);
}

// ---- the developer-only question -----------------------------------------------------------------

BOOL CPlugInAddDlg::CheckDeveloperUser() {
  if (m_pUser && m_pUser->level != 0) return TRUE;
  TCHAR address[256] = {};
  ::AfxLoadString(kSupportAddressStringId, address, 256);
  const std::u16string question = platform::StrFormatW(
      u"등록된 개발자만 가능한 기능입니다.\n(Sorry. For developer only.)\nPlease contact to %s\n\n로그인 할까요?",
      address);
  if (ShowMessage(question.c_str(), u"QUESTION", MB_YESNO | MB_ICONQUESTION) == IDYES && m_pShared &&
      m_pShared->OnNotifyMsg) {
    int value = 0, ok = 0;
    m_pShared->OnNotifyMsg(m_pShared->notiwnd, VEXA_NOTI_MAIN_FRAME, 15, 77, 0, 0, nullptr, nullptr, nullptr, 0, &value,
                           &ok, nullptr, 0, 0, nullptr, nullptr, 0);
  }
  return FALSE;
}

// ---- save and close ------------------------------------------------------------------------------

void CPlugInAddDlg::OnOK() {
  m_nPkgType = SelectedData(m_cmbPkgType, m_nPkgType);
  WriteProfileKeys(FALSE);
  if (!CheckDeveloperUser()) return;
  const bool words = m_wndTab.m_hWnd && m_wndTab.GetCurSel() == 1;
  if (ShowMessage(words ? u"Do you want to save Language Code?" : u"Do you want to save Menu Info?", u"QUESTION",
                  MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  int saved = 0, failures = 0;
  if (words) {
    TCHAR message[512] = {};
    saved = SaveLanguageCodeList(0, message);
    // Rows that stay modified after the save were not written.
    failures = saved > 0 ? m_wndWordReport.GetModifiedCount() : 0;
  } else if (m_nAppKind == 4) {
    saved = SaveDocTocDataToFile(m_pDataDb, &failures);
  } else {
    saved = SaveMenuDataToFile(m_pConfigDb, &failures);
  }
  if (saved < 1) {
    ShowMessage(u"저장된 것이 없습니다(Nothing saved)", u"ERROR", MB_OK | MB_ICONERROR);
  } else if (failures > 0) {
    const std::u16string text = platform::StrFormatW(
        words ? u"%d words saved (FILED : %d)." : u"%d menus saved (FILED : %d).", saved, failures);
    ShowMessage(text.c_str(), u"ERROR", MB_OK | MB_ICONERROR);
  } else {
    const std::u16string text =
        platform::StrFormatW(words ? u"%d word saved to dictionary." : u"%d menu data saved.", saved);
    ShowMessage(text.c_str(), u"INFORMATION", MB_OK | MB_ICONINFORMATION);
  }
}

void CPlugInAddDlg::OnCancel() {
  if (m_pPkgFilePicker && m_pPkgFilePicker->m_hWnd) CopyText(m_szPkgFilePath, 260, m_pPkgFilePicker->GetPath());
  if (m_pImgFilePicker && m_pImgFilePicker->m_hWnd) CopyText(m_szUploadImgPath, 260, m_pImgFilePicker->GetPath());
  m_nPkgType = SelectedData(m_cmbPkgType, m_nPkgType);
  WriteProfileKeys(TRUE);
  CDialog::OnCancel();
}

// ---- timer 1: the end of the upload worker -------------------------------------------------------

void CPlugInAddDlg::OnTimer(UINT_PTR id) {
  if (id != kUploadEndTimer) {
    CDialog::OnTimer(id);
    return;
  }
  KillTimer(kUploadEndTimer);
  if (m_uploadThread.joinable() && !m_bUploadRunning) m_uploadThread.join();
  if (m_nUploadSuccess < 1 || m_nUploadError != 0) {
    const std::u16string text =
        platform::StrFormatW(u"FAILED (ERR : %d / Success : %d)", m_nUploadError, m_nUploadSuccess);
    ShowMessage(text.c_str(), u"ERROR", MB_OK | MB_ICONERROR);
  } else {
    const std::u16string text = platform::StrFormatW(u"SUCCESS (%d 개)", m_nUploadSuccess);
    ShowMessage(text.c_str(), u"INFORMATION", MB_OK | MB_ICONINFORMATION);
  }
}

// ---- server exchange -----------------------------------------------------------------------------

namespace {

// The script address of the run settings' web API base and script type.
std::string ScriptUrl(const app_run_setting_s* config, LPCTSTR path) {
  char url[1024] = {};
  if (config)
    StrMakeScriptApiUrl(url, config->web_api_url, path, config->server_script_type, nullptr, nullptr, nullptr);
  return url;
}

}  // namespace

void CPlugInAddDlg::OnBnClickedDataDownload() {
  LPCTSTR question =
      m_nAppKind == 1 ? u"Do you want to download *PC App* Menu data from server.\nLocal data will be replaced.\n\nDo "
                        u"you want to download?"
      : m_nAppKind == 4 ? u"목차를 서버로부터 불러올까요?\n편집중인 자료는 사라집니다.\n먼저 저장해 주세요.\n"
                        : u"Do you want to download *Web Page* Menu data from server.\nLocal data will be "
                          u"replaced.\n\nDo you want to "
                          u"download?";
  if (ShowMessage(question, u"QUESTION", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  HCURSOR old = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
  int count = 0;
  DWORD version = 0;
  if (m_pUser && m_pConfig) {
    const std::string base = ScriptUrl(m_pConfig, m_nAppKind == 4 ? u"doc/toc_list" : u"app/menu_list");
    const login_info_s& u = *m_pUser;
    const std::string url = platform::StrFormatA(
        "%s?all=1&rsp=xml&co=%d&agc=%d&deployer=%d&br=%d&prj=%d&prj2=%d&appx=%d&uid=%s&uidx=%d&ut=%d&tk=%s&cvc=%s&cvc2="
        "%s",
        base.c_str(), static_cast<int>(u.com_idx), u.agency_idx, m_pConfig->g_deployer_idx,
        static_cast<int>(u.branch_idx), u.project_idx, m_pConfig->project_idx, m_nAppKind,
        QueryValue(LOGIN_INFO_GET_W(u, login_id)).c_str(), static_cast<int>(u.user_idx), static_cast<int>(u.user_type),
        Packed(u.token).c_str(), Packed(u.cvc).c_str(), Packed(u.cvc2).c_str());
    if (m_nAppKind == 4) {
      count = GfxDocTocDataDownload(m_pDataDb, url.c_str(), m_pUser, nullptr, m_nAppKind, 1, m_pConfig->project_idx,
                                    &version, 0, m_pConfig->http_c_api_key, m_pConfig->http_c_api_uid);
    } else {
      count = GfxVexaMenuDataDownload(m_pConfigDb, url.c_str(), m_pUser, m_nAppKind, m_nAppKind < 1 ? 1 : 0,
                                      m_pConfig->project_idx, &version, TRUE);
    }
  }
  ::SetCursor(old);
  if (count < 1) {
    ShowMessage(u"Nothing downloaded or Failed", u"ERROR", MB_OK | MB_ICONERROR);
    return;
  }
  // Only a download that stored rows moves the revision (an error reply gives -1).
  m_pConfig->last_version = static_cast<int>(version);
  ReloadMenuOrContents();
  ShowNumber(m_edtPkgVersion, static_cast<int>(version));
  const std::u16string text = platform::StrFormatW(
      u"Successfully downloaded(rev:%d, count=%d)\nPlease re-run application", static_cast<int>(version), count);
  ShowMessage(text.c_str(), u"INFORMATION", MB_OK | MB_ICONINFORMATION);
}

int CPlugInAddDlg::DoDataDownload() {
  if (!m_pUser || !m_pConfig) return 0;
  const std::string base = ScriptUrl(m_pConfig, u"app/menu_list");
  const login_info_s& u = *m_pUser;
  const std::string url = platform::StrFormatA(
      "%s?co=%d&br=%d&prj=%d&appx=%d&uid=%s&uidx=%d&ut=%d&tk=%s&cvc=%s&cvc2=%s", base.c_str(),
      static_cast<int>(u.com_idx), static_cast<int>(u.branch_idx), u.project_idx, m_nAppKind,
      QueryValue(LOGIN_INFO_GET_W(u, login_id)).c_str(), static_cast<int>(u.user_idx), static_cast<int>(u.user_type),
      Packed(u.token).c_str(), Packed(u.cvc).c_str(), Packed(u.cvc2).c_str());
  DWORD version = 0;
  const int count = GfxVexaMenuDataDownload(m_pConfigDb, url.c_str(), m_pUser, m_nAppKind, m_nAppKind < 1 ? 1 : 0,
                                            m_pConfig->project_idx, &version, FALSE);
  if (count >= 1) m_pConfig->last_version = static_cast<int>(version);
  m_nWordFilter = 0;
  LoadLanguageCodeList(0, 1);
  ShowNumber(m_edtPkgVersion, m_pConfig->last_version);
  return count;
}

int CPlugInAddDlg::DoDataUpload(int appKind, int revision, int reset, int* error, int* failures) {
  if (error) *error = 0;
  if (failures) *failures = 0;
  if (!m_pConfig) return 0;
  const std::string groupUrl = ScriptUrl(m_pConfig, u"app/menu_group_up");
  const std::string menuUrl = ScriptUrl(m_pConfig, u"app/menu_up");
  return GfxVexaMenuDataUploadToServer(m_pConfigDb, groupUrl.c_str(), menuUrl.c_str(), nullptr, m_pConfig->b2b_mode,
                                       m_pUser, appKind, m_pConfig->project_idx, static_cast<DWORD>(revision), reset,
                                       error, failures, nullptr, 0);
}

void CPlugInAddDlg::OnBnClickedDataUpload() {
  if (!m_pConfig) return;
  m_nMinVersion = EditNumber(m_edtMinVersion, m_nMinVersion);
  const int revision = m_pConfig->last_version;
  if (m_pConfig->server_version >= revision) {
    m_edtPkgVersion.SetFocus();
    const std::u16string text = platform::StrFormatW(
        u"Version is lower than server version(downgradable).\nServer Version : %d\nLocal Version : %d\n\nDo you want "
        u"to upload data?",
        m_pConfig->server_version, revision);
    if (ShowMessage(text.c_str(), u"QUESTION", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  }
  const bool words = m_wndTab.m_hWnd && m_wndTab.GetCurSel() == 1;
  if (words) {
    const int modified = m_wndWordReport.GetModifiedCount();
    const std::u16string question = platform::StrFormatW(
        u"Do you want to upload KEYWORD data to remote server.\nRemote data will be replaced with your local menu "
        u"data.\n\nDo you want to upload (by Revision : %d)?%s",
        revision, kCaution);
    if (ShowMessage(question.c_str(), u"QUESTION", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    HCURSOR old = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    TCHAR message[512] = {};
    SaveLanguageCodeList(0, message);
    const std::string url = ScriptUrl(m_pConfig, u"prj/code_up");
    const int result = GfxVexaKeywordDataUploadToServer(m_pConfigDb, url.c_str(), m_pUser, m_nAppKind, 0,
                                                        static_cast<DWORD>(revision), nullptr, nullptr, 0);
    ::SetCursor(old);
    if (result < 1) {
      ShowMessage(u"FAILED", u"ERROR", MB_OK | MB_ICONERROR);
      return;
    }
    m_pConfig->last_version = revision;
    const std::u16string text =
        platform::StrFormatW(u"SUCCESS : (Saved : %d / Modified : %d) ==> %d", result, modified, revision);
    ShowMessage(text.c_str(), u"INFORMATION", MB_OK | MB_ICONINFORMATION);
    return;
  }
  const int modified = m_wndMenuReport.GetModifiedCount();
  const std::u16string question =
      modified > 0 ? platform::StrFormatW(
                         u"Do you want to upload App-menu data to remote server.(modified count=%d).\nRemote "
                         u"data will be replaced with your local menu data.\n\nDo you want to upload (by "
                         u"Revision : %d)?%s",
                         modified, revision, kCaution)
                   : platform::StrFormatW(
                         u"Do you want to upload App-menu data to remote server.\nRemote data will be replaced "
                         u"with your local menu data.\n\nDo you want to upload(by Revision : %d)?%s",
                         revision, kCaution);
  if (ShowMessage(question.c_str(), u"QUESTION", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  HCURSOR old = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
  int saveFailures = 0;
  SaveMenuDataToFile(m_pConfigDb, &saveFailures);
  int error = 0, failures = 0;
  const int success = DoDataUpload(m_nAppKind, revision, 1, &error, &failures);
  ::SetCursor(old);
  if (success < 1 || failures > 0) {
    const std::u16string text =
        platform::StrFormatW(u"FAILED (Success:%d, Failed:%d) : with %d Error", success, failures, error);
    if (success < 1)
      ShowMessage(text.c_str(), u"ERROR", MB_OK | MB_ICONERROR);
    else
      ShowMessage(text.c_str(), u"NOTIFICATION", MB_OK | MB_ICONWARNING);
    return;
  }
  m_pConfig->last_version = revision;
  const std::u16string text =
      platform::StrFormatW(u"SUCCESS : (Saved : %d / Modified : %d / Failed : %d)", success, modified, failures);
  ShowMessage(text.c_str(), u"INFORMATION", MB_OK | MB_ICONINFORMATION);
}
