// The installer package dialog: the package description on a property grid,
// the company save into the run settings, and a signed setup program made
// from a zip archive by the setup package builder.
#include "installer_pkg_dlg.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app_run_setting.h"
#include "file_checks.h"
#include "login_info.h"
#include "platform/base/codepage.h"
#include "platform/base/format.h"
#include "platform/fs/copy.h"
#include "platform/fs/path.h"
#include "platform/kits/propgrid/propgrid.h"
#include "platform/sys/resources.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "platform/ui/styles.h"
#include "propgrid_builders.h"
#include "rel_path.h"
#include "str_path.h"
#include "zip_archive.h"

namespace {

using std::u16string;
using platform::ui::DialogItemTemplate;
using platform::ui::DialogTemplate;

constexpr DWORD kButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;

// Template 1123: the tab control and its grid are made in OnInitDialog.
const DialogItemTemplate kItems[] = {
    {WC_BUTTON, u"Create", IDC_INSTALLER_PKG_CREATE, 80, 135, 48, 18, kButton, 0},
    {WC_BUTTON, u"Cancel", IDCANCEL, 132, 135, 48, 18, kButton, 0},
};
const DialogTemplate kTemplate = {WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_SETFONT,
                                  0,
                                  0,
                                  0,
                                  260,
                                  160,
                                  u"MAKE INSTATLLER",
                                  u"Arial",
                                  10,
                                  kItems,
                                  static_cast<UINT>(sizeof kItems / sizeof kItems[0])};
const platform::ResourceRegistration kTemplateResource(RT_DIALOG, MAKEINTRESOURCE(IDD_INSTALLER_PKG_DLG), &kTemplate,
                                                       sizeof kTemplate);

constexpr const char16_t* kTabCaption = u"Create Setup Pkg";
constexpr const char16_t* kInfoFileName = u"1_setup_pkg_info.txt";
constexpr const char16_t* kCompanySaved = u"Cannot Save to DB";

// The description's texts live in a packed record: copied in and out whole.
#define PKG_TEXT(field) offsetof(setup_pkg_info_s, field), sizeof(setup_pkg_info_s::field) / sizeof(TCHAR)

u16string GetText(const setup_pkg_info_s& info, size_t offset, size_t chars) {
  std::vector<TCHAR> buffer(chars + 1, 0);
  std::memcpy(buffer.data(), reinterpret_cast<const BYTE*>(&info) + offset, chars * sizeof(TCHAR));
  buffer[chars - 1] = 0;
  return u16string(buffer.data());
}

void SetText(setup_pkg_info_s* info, size_t offset, size_t chars, const u16string& text) {
  size_t n = std::min(text.size(), chars - 1);
  if (n < text.size() && n > 0 && text[n - 1] >= 0xD800 && text[n - 1] <= 0xDBFF) --n;
  std::vector<TCHAR> buffer(chars, 0);
  std::memcpy(buffer.data(), text.data(), n * sizeof(TCHAR));
  std::memcpy(reinterpret_cast<BYTE*>(info) + offset, buffer.data(), chars * sizeof(TCHAR));
}

void CopyPath(TCHAR* out, const TCHAR* in) {
  std::memset(out, 0, CInstallerPkgDlg::kPathChars * sizeof(TCHAR));
  if (!in) return;
  for (int i = 0; in[i] && i < CInstallerPkgDlg::kPathChars - 1; ++i) out[i] = in[i];
}

void CopyError(TCHAR* out, const u16string& text) {
  if (!out) return;
  const size_t n = std::min(text.size(), static_cast<size_t>(SETUP_PKG_ERROR_TEXT_MAX - 1));
  std::memcpy(out, text.data(), n * sizeof(TCHAR));
  out[n] = 0;
}

template <class... A>
u16string Fmt(const char16_t* format, A... args) {
  return platform::StrFormatT(format, args...);
}

bool FileExists(const u16string& path) { return !path.empty() && FILEEXISTS_W(path.c_str()) != 0; }
bool FolderExists(const u16string& path) { return !path.empty() && DIRECTORYEXISTS_W(path.c_str()) != 0; }

// A folder path with its closing separator.
u16string Folder(const TCHAR* path) {
  u16string folder = path ? path : u"";
  if (!folder.empty() && folder.back() != u'\\' && folder.back() != u'/') folder += u'\\';
  return folder;
}

void MakeFolder(const u16string& folder) {
  if (!folder.empty() && !FolderExists(folder)) GfxCreateDirs(folder.c_str(), FALSE, 0);
}

u16string Upper(u16string text) {
  for (char16_t& c : text)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
  return text;
}

// The description file the dialog writes beside a zip without one (lines of
// the ANSI code page ended by CR LF, as a text-mode file on Windows: the
// reader ends lines at CR).
std::string InfoTemplate(const u16string& title) {
  const char16_t* t = title.c_str();
  const u16string lines[] = {
      u"#아래 내용을 적절히 변경해 주세요.",
      u"#은 설명으로 인식됩니다.",
      u"",
      u"COMPANY_NAME = 회사명",
      Fmt(u"COMPANY_ID = %s", t),
      u"COMPANY_URL = http://www.company.example",
      u"",
      u"#설치 폴더",
      Fmt(u"INSTALL_DIR = C:\\%s", t),
      Fmt(u"SETUP_EXE = %s.exe", t),
      u"",
      u"APP_AUTO_START = 0",
      u"",
      u"#설치 프로그램 타이틀",
      u"#SETUP_APP_PKG = ",
      Fmt(u"SETUP_APP_TITLE = %s", t),
      u"#SETUP_APP_VERSION = 1.0.2",
      u"",
      u"#SETUP_APP_VERSION_CODE = 2",
      u"",
      u"#개발회사 타이틀",
      u"SETUP_APP_DISTRIBUTOR = 회사명",
      u"",
      u"SIGN_PWD = ",
      Fmt(u"SIGN_PFX = signtool/%s", u"pellard.pfx"),
      u"",
      u"PRE_INSTALL_PKGS = util\\vc_redist.x86.exe /q",
  };
  std::string text;
  for (const u16string& line : lines) text += platform::WideToAnsi(line) + "\r\n";
  return text;
}

bool WriteWholeFile(const u16string& path, const std::string& bytes) {
  FILE* f = std::fopen(platform::NativePath(path).c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

const TCHAR* OrEmpty(const TCHAR* text) { return text ? text : u""; }

// A run-settings heap text replaced by a copy of `value`.
void ReplaceHeapText(TCHAR** field, const CString& value) {
  std::free(*field);
  const size_t n = static_cast<size_t>(value.GetLength());
  auto* copy = static_cast<TCHAR*>(std::malloc((n + 1) * sizeof(TCHAR)));
  if (copy) {
    std::memcpy(copy, value.GetString(), n * sizeof(TCHAR));
    copy[n] = 0;
  }
  *field = copy;
}

int Ask(HWND owner, const u16string& text) {
  return ::MessageBox(owner, text.c_str(), u"QUESTION", MB_ICONQUESTION | MB_YESNO);
}

void Fail(HWND owner, const u16string& text) {
  ::MessageBox(owner, text.c_str(), u"ERROR", MB_ICONSTOP | MB_SETFOREGROUND);
}

}  // namespace

CInstallerPkgDlg::CInstallerPkgDlg(CWnd* parent, login_info_s* login, app_run_setting_s* settings, int value,
                                   DWORD visibleFlags)
    : CXTPResizeDialog(IDD_INSTALLER_PKG_DLG, parent, 0),
      m_pLoginInfo(login),
      m_pSettings(settings),
      m_dwVisibleFlags(visibleFlags),
      m_nValue(value) {
  std::memset(&m_info, 0, sizeof m_info);
}

CInstallerPkgDlg::~CInstallerPkgDlg() {
  if (m_hWnd) CXTPResizeDialog::DestroyWindow();
  delete m_pGrid;
}

BOOL CInstallerPkgDlg::Create(CWnd* parent) { return CreateIndirect(&kTemplate, parent); }

BOOL CInstallerPkgDlg::DestroyWindow() {
  if (m_bInOwnLoop && m_hWnd) EndModalLoop(-1);
  return CXTPResizeDialog::DestroyWindow();
}

int CInstallerPkgDlg::Show(CWnd* caller, BOOL modal) {
  if (!m_hWnd) return 0;
  SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  SetForegroundWindow();
  m_pCaller = caller;
  m_bModalForCaller = modal;
  if (!caller || !modal) return 0;
  caller->EnableWindow(FALSE);
  m_bInOwnLoop = true;
  const int result = RunModalLoop();
  m_bInOwnLoop = false;
  if (caller->GetSafeHwnd() && !caller->IsWindowEnabled()) caller->EnableWindow(TRUE);
  return result;
}

void CInstallerPkgDlg::SetExeDir(const TCHAR* folder) { CopyPath(m_szExeDir, folder); }

void CInstallerPkgDlg::SetConfigFilePath(const TCHAR* path) { CopyPath(m_szConfigFile, path); }

CXTPPropertyGridItem* CInstallerPkgDlg::FindGridItem(UINT id) const {
  return m_pGrid && m_pGrid->GetSafeHwnd() ? m_pGrid->FindItem(id) : nullptr;
}

CXTPPropertyGridItem* CInstallerPkgDlg::FindGridItem(LPCTSTR caption) const {
  return m_pGrid && m_pGrid->GetSafeHwnd() ? m_pGrid->FindItem(caption) : nullptr;
}

int CInstallerPkgDlg::callback_work_ended(void*, UINT, int, int, LPCTSTR, LPCTSTR, char**, int*) { return 0; }

int CInstallerPkgDlg::SaveConfigDb(TCHAR* error, int) {
  CopyError(error, kCompanySaved);
  return 1;
}

// ---------------------------------------------------------------- the dialog

void CInstallerPkgDlg::DoDataExchange(CDataExchange* dx) { CXTPResizeDialog::DoDataExchange(dx); }

BOOL CInstallerPkgDlg::PreTranslateMessage(MSG* msg) {
  // Enter and Escape never close the dialog (the grid's editor takes them).
  if (msg && msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE)) return TRUE;
  return CXTPResizeDialog::PreTranslateMessage(msg);
}

int CInstallerPkgDlg::OnCreate(LPCREATESTRUCT cs) {
  if (CXTPResizeDialog::OnCreate(cs) == -1) return -1;
  return 0;
}

void CInstallerPkgDlg::OnDestroy() { CXTPResizeDialog::OnDestroy(); }

BOOL CInstallerPkgDlg::OnInitDialog() {
  CXTPResizeDialog::OnInitDialog();
  ModifyStyleEx(0, WS_EX_APPWINDOW, SWP_FRAMECHANGED);

  CRect client;
  GetClientRect(&client);
  const CRect area(client.left + 5, client.top + 1, client.right - 5, client.bottom - 40);
  m_wndTab.Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, area, this, IDC_INSTALLER_PKG_TAB);
  m_wndTab.SetPosition(xtpTabPositionTop);

  // A new grid for every window (a modal run destroys the one before).
  delete m_pGrid;
  m_pGrid = new CXTPPropertyGrid();
  const CRect page = m_wndTab.GetPageRect();
  if (m_pGrid->Create(page, &m_wndTab, IDC_INSTALLER_PKG_GRID, WS_CHILD | WS_VISIBLE | WS_TABSTOP)) {
    m_pGrid->SetNotifyHandler([this](UINT code, CXTPPropertyGridItem* item) { OnGridNotify(code, item); });
    m_pGrid->SetTheme(8);
    const int width = page.Width() > 0 ? page.Width() : 1;
    m_pGrid->SetViewDivider(150.0 / width);
    m_pGrid->SetVariableItemsHeight(TRUE);
    m_pGrid->ShowHelp(TRUE);

    const char16_t* companyCaption = u"회사 정보(Company Information)";
    CXTPPropertyGridItem* company = m_pGrid->AddCategory(companyCaption);
    company->SetDescription(companyCaption);
    auto* id = company->AddChildItem(new CXTPPropertyGridItem(u"Company ID", m_strCompanyId, &m_strCompanyId));
    id->SetID(IDC_INSTALLER_PKG_COMPANY_ID);
    id->SetFlags(xtpGridItemHasEdit | xtpGridItemHasExpandButton);
    auto* name = company->AddChildItem(new CXTPPropertyGridItem(u"회사명(Name)", m_strCompanyName, &m_strCompanyName));
    name->SetID(IDC_INSTALLER_PKG_COMPANY_NAME);
    name->SetFlags(xtpGridItemHasEdit | xtpGridItemHasExpandButton);
    if (auto* url = XTPGRID_ADD_CSTRING_ITEM(company, u"Homepage Url", m_strCompanyUrl, &m_strCompanyUrl, nullptr))
      url->SetID(IDC_INSTALLER_PKG_COMPANY_URL);

    const char16_t* setupCaption = u"설치 파일 정보";
    CXTPPropertyGridItem* setup = m_pGrid->AddCategory(setupCaption);
    setup->SetDescription(setupCaption);
    XTPGRID_ADD_CSTRING_ITEM(setup, u"설치 앱 타이틀", m_strAppTitle, &m_strAppTitle,
                             u"설치 프로그램과 바로가기의 이름\nEx) MyApp");
    if (auto* v = XTPGRID_ADD_CSTRING_ITEM(setup, u"설치 앱 버전", m_strAppVersion, &m_strAppVersion,
                                           u"설치 파일명에 붙는 버전\nEx) 1.0.2"))
      v->SetID(IDC_INSTALLER_PKG_APP_VERSION);
    XTPGRID_ADD_FOLDER_ITEM(setup, u"설치 폴더", m_strInstallDir, &m_strInstallDir, u"Ex.) C:\\MyApp");

    CXTPPropertyGridItem* signing = m_pGrid->AddCategory(u"Signing 정보");
    XTPGRID_ADD_FILE_ITEM(signing, u"Sign Key 파일", m_strSignPfx, &m_strSignPfx,
                          u"코드 서명 키(PFX), 실행 폴더 기준\nEx) signtool/pellard.pfx");
    auto* pwd = signing->AddChildItem(new CXTPPropertyGridItem(u"Sign Key Password", m_strSignPwd, &m_strSignPwd));
    pwd->SetID(IDC_INSTALLER_PKG_SIGN_PWD);
    pwd->SetPasswordMask(u'*');

    CXTPPropertyGridItem* files = m_pGrid->AddCategory(u"File 정보");
    XTPGRID_ADD_FILE_ITEM(files, u"패키지 정보 파일", m_strInfoFile, &m_strInfoFile, u"Ex) C:\\1_setup_pkg_info.txt");
    XTPGRID_ADD_FILE_ITEM(files, u"Zip File Path", m_strZipPath, &m_strZipPath,
                          u"설치 파일로 만들 프로그램 폴더의 zip 파일\nEx) C:\\MyApp.zip");
    XTPGRID_ADD_CSTRING_ITEM(files, u"설치 파일명(생성)", m_strSetupFileName, &m_strSetupFileName,
                             u"설치 파일명\nEx) MyAppSetup.exe");
    for (CXTPPropertyGridItem* c : {company, setup, signing, files}) c->Expand();
  }

  DragAcceptFiles(TRUE);
  RefreshGrid();
  if (m_pGrid->GetSafeHwnd()) {
    const int width = page.Width() > 0 ? page.Width() : 1;
    m_pGrid->SetViewDivider(200.0 / width);
  }
  m_wndTab.DeleteAllItems();
  m_wndTab.InsertItem(0, kTabCaption, m_pGrid->GetSafeHwnd());

  // The buttons 38 pixels above the bottom, either side of the centre.
  const int middle = client.Width() / 2;
  if (CWnd* create = GetDlgItem(IDC_INSTALLER_PKG_CREATE))
    create->SetWindowPos(nullptr, middle - 85, client.bottom - 38, 80, 30, SWP_NOZORDER);
  if (CWnd* cancel = GetDlgItem(IDCANCEL))
    cancel->SetWindowPos(nullptr, middle + 5, client.bottom - 38, 80, 30, SWP_NOZORDER);
  SetResize(IDC_INSTALLER_PKG_CREATE, {0.5, 1}, {0.5, 1});
  SetResize(IDCANCEL, {0.5, 1}, {0.5, 1});
  SetResize(&m_wndTab, {0, 0}, {1, 1});
  return TRUE;
}

void CInstallerPkgDlg::RefreshGrid() {
  const setup_pkg_info_s& i = m_info;
  m_strCompanyName = GetText(i, PKG_TEXT(company_name)).c_str();
  m_strCompanyId = GetText(i, PKG_TEXT(company_id)).c_str();
  m_strCompanyUrl = GetText(i, PKG_TEXT(company_url)).c_str();
  m_strInfoFile = m_szInfoFile;
  m_strSignPwd = GetText(i, PKG_TEXT(sign_pwd)).c_str();
  m_strSignPfx = GetText(i, PKG_TEXT(sign_pfx)).c_str();
  m_strInstallDir = GetText(i, PKG_TEXT(install_dir)).c_str();
  m_strZipPath = GetText(i, PKG_TEXT(zip_file_path)).c_str();
  m_strSetupFileName = GetText(i, PKG_TEXT(pkg_file_name)).c_str();
  m_strPreInstall = GetText(i, PKG_TEXT(pre_install_pkgs)).c_str();
  m_strAppTitle = GetText(i, PKG_TEXT(app_title)).c_str();
  m_strAppVersion = GetText(i, PKG_TEXT(app_version)).c_str();
  if (!m_pGrid || !m_pGrid->GetSafeHwnd()) return;
  const struct {
    const char16_t* caption;
    UINT id;
    const CString* text;
  } items[] = {
      {nullptr, IDC_INSTALLER_PKG_COMPANY_ID, &m_strCompanyId},
      {nullptr, IDC_INSTALLER_PKG_COMPANY_NAME, &m_strCompanyName},
      {nullptr, IDC_INSTALLER_PKG_COMPANY_URL, &m_strCompanyUrl},
      {u"설치 앱 타이틀", 0, &m_strAppTitle},
      {nullptr, IDC_INSTALLER_PKG_APP_VERSION, &m_strAppVersion},
      {u"설치 폴더", 0, &m_strInstallDir},
      {u"Sign Key 파일", 0, &m_strSignPfx},
      {nullptr, IDC_INSTALLER_PKG_SIGN_PWD, &m_strSignPwd},
      {u"패키지 정보 파일", 0, &m_strInfoFile},
      {u"Zip File Path", 0, &m_strZipPath},
      {u"설치 파일명(생성)", 0, &m_strSetupFileName},
  };
  for (const auto& e : items) {
    CXTPPropertyGridItem* item = e.caption ? FindGridItem(e.caption) : FindGridItem(e.id);
    if (!item) continue;
    item->SetValue(*e.text);
    item->SetDefaultValue(e.text->GetString());
  }
  m_pGrid->Refresh();
}

void CInstallerPkgDlg::OnWindowPosChanged(WINDOWPOS* pos) {
  CXTPResizeDialog::OnWindowPosChanged(pos);
  if (pos && (pos->flags & SWP_SHOWWINDOW)) RefreshGrid();
}

int CInstallerPkgDlg::LoadDroppedFiles(const std::u16string* paths, int count) {
  for (int k = 0; paths && k < count; ++k) {
    TCHAR path[kPathChars] = {};
    CopyPath(path, paths[k].c_str());
    setup_pkg_info_s read;
    std::memcpy(&read, &m_info, sizeof read);
    if (!GfxLoadSetupPkgInfoFromFile(path, &read, nullptr)) continue;
    std::memcpy(&m_info, &read, sizeof read);
    CopyPath(m_szInfoFile, path);
    RefreshGrid();
    return 1;
  }
  return 0;
}

void CInstallerPkgDlg::OnDropFiles(HDROP drop) {
  const UINT n = ::DragQueryFile(drop, 0xFFFFFFFFu, nullptr, 0);
  std::vector<u16string> paths;
  for (UINT k = 0; k < n; ++k) {
    TCHAR path[kPathChars] = {};
    ::DragQueryFile(drop, k, path, kPathChars);
    paths.emplace_back(path);
  }
  ::DragFinish(drop);
  LoadDroppedFiles(paths.data(), static_cast<int>(paths.size()));
}

void CInstallerPkgDlg::OnGridNotify(UINT code, CXTPPropertyGridItem* item) {
  if (!item) return;
  if (code == XTP_PGN_ITEMVALUE_CHANGED) {
    if (!item->IsValueChanged() || !m_pSettings) return;
    const UINT id = item->GetID();
    const CString caption = item->GetCaption();
    if (id == IDC_INSTALLER_PKG_COMPANY_ID || id == IDC_INSTALLER_PKG_COMPANY_NAME)
      m_pSettings->change_flags = 2;
    else if (id == IDC_INSTALLER_PKG_APP_VERSION || caption == CString(u"설치 앱 타이틀"))
      m_pSettings->change_flags = 0x12;
    else
      m_pSettings->change_flags = 1;
    return;
  }
  if (code == XTP_PGN_INPLACEBUTTONDOWN && item->GetID() == IDC_INSTALLER_PKG_COMPANY_NAME) SaveCompanyInfo();
}

void CInstallerPkgDlg::SaveCompanyInfo() {
  CXTPPropertyGridItem* name = FindGridItem(IDC_INSTALLER_PKG_COMPANY_NAME);
  CXTPPropertyGridItem* id = FindGridItem(IDC_INSTALLER_PKG_COMPANY_ID);
  CXTPPropertyGridItem* url = FindGridItem(IDC_INSTALLER_PKG_COMPANY_URL);
  const CString nameText = name ? name->GetValue() : m_strCompanyName;
  const CString idText = id ? id->GetValue() : m_strCompanyId;
  const CString urlText = url ? url->GetValue() : m_strCompanyUrl;
  if (nameText.IsEmpty() || idText.IsEmpty()) {
    Fail(m_hWnd, u"회사명과 회사 아이디를 입력해 주세요");
    return;
  }
  if (!m_szConfigFile[0]) {
    Fail(m_hWnd, u"DB경로 에러");
    return;
  }
  if (Ask(m_hWnd, u"회사 정보를 저장할까요?") != IDYES || !m_pSettings) return;
  ReplaceHeapText(&m_pSettings->com_name, nameText);
  ReplaceHeapText(&m_pSettings->sid, idText);
  ReplaceHeapText(&m_pSettings->app_server, urlText);
}

BOOL CInstallerPkgDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_INSTALLER_PKG_CREATE && HIWORD(wParam) == BN_CLICKED) {
    OnBtnClickedOK();
    return TRUE;
  }
  return CXTPResizeDialog::OnCommand(wParam, lParam);
}

void CInstallerPkgDlg::EndFor(int code) {
  if (m_pCaller && m_bModalForCaller) {
    if (m_pCaller->GetSafeHwnd()) m_pCaller->EnableWindow(TRUE);
    if (m_bInOwnLoop) EndModalLoop(code);
  }
  m_pCaller = nullptr;
  m_bModalForCaller = FALSE;
  EndDialog(code == 1 ? IDOK : IDCANCEL);
}

void CInstallerPkgDlg::OnBtnClickedOK() {
  SaveConfigDb(nullptr, 0);
  EndFor(1);
}

void CInstallerPkgDlg::OnOK() {}

void CInstallerPkgDlg::OnCancel() { EndFor(2); }

// ---------------------------------------------------------------- the package

int CInstallerPkgDlg::CreateSetupPkg(const TCHAR* zipPath, TCHAR* error, BOOL autoStart) {
  if (!zipPath) return 0;
  const HWND owner = m_hWnd;
  TCHAR folderBuf[MAX_PATH] = {}, nameBuf[MAX_PATH] = {}, titleBuf[MAX_PATH] = {}, extBuf[MAX_PATH] = {};
  GfxSplitFileName(zipPath, folderBuf, nameBuf, nullptr, titleBuf, extBuf, u'\\', FALSE, nullptr, nullptr, nullptr);
  const u16string zipFolder = folderBuf, zipName = nameBuf, title = titleBuf, ext = extBuf;
  const u16string exeDir = Folder(m_szExeDir);

  // The description beside the zip, written from the template when missing.
  const u16string infoPath = zipFolder + kInfoFileName;
  u16string note;
  if (!FileExists(infoPath)) {
    WriteWholeFile(infoPath, InfoTemplate(title));
    note = u"\n** 설치 정보 파일이 생성되었습니다. **\n** 파일(1_setup_pkg_info.txt) 수정 후, 재시도 부탁 **\n";
  }
  // The package is described by its own file alone: nothing of a file
  // dropped before stays in the record.
  std::memset(&m_info, 0, sizeof m_info);
  GfxLoadSetupPkgInfoFromFile(infoPath.c_str(), &m_info, nullptr);
  setup_pkg_info_s& info = m_info;
  auto get = [&](size_t offset, size_t chars) { return GetText(info, offset, chars); };
  if (get(PKG_TEXT(app_title)).empty()) SetText(&info, PKG_TEXT(app_title), Upper(title));
  if (get(PKG_TEXT(install_dir)).empty()) SetText(&info, PKG_TEXT(install_dir), Fmt(u"C:\\%s", title.c_str()));

  // makensis: beside the zip, in the program folder, unpacked there, on PATH.
  u16string makensis = zipFolder + u"nsis\\makensis.exe";
  if (!FileExists(makensis) && !exeDir.empty()) makensis = exeDir + u"nsis\\makensis.exe";
  if (!FileExists(makensis) && !exeDir.empty()) {
    GfxUnzipSetupTool(GfxSetupToolZip(exeDir, u"nsis.zip"), exeDir + u"nsis\\");
  }
  if (!FileExists(makensis)) {
    const u16string onPath = GfxFindSetupToolOnPath("makensis");
    if (!onPath.empty()) makensis = onPath;
  }
  // The signing tool: the program folder's signtool, unpacked there when
  // missing, else osslsigncode on PATH.
  const u16string signtoolDir = exeDir.empty() ? u16string() : exeDir + u"signtool\\";
  MakeFolder(signtoolDir);
  u16string signtool = signtoolDir.empty() ? u16string() : signtoolDir + u"signtool.exe";
  if (!FileExists(signtool) && !signtoolDir.empty())
    GfxUnzipSetupTool(GfxSetupToolZip(exeDir, u"signtool.zip"), signtoolDir);
  if (!FileExists(signtool)) {
    const u16string onPath = GfxFindSetupToolOnPath("osslsigncode");
    if (!onPath.empty()) signtool = onPath;
  }
  // The key file, against the program folder.
  const u16string pfxName = get(PKG_TEXT(sign_pfx));
  u16string pfx;
  const bool pfxAbsolute = !pfxName.empty() && (pfxName[0] == u'/' || pfxName[0] == u'\\' ||
                                                (pfxName.size() > 1 && pfxName[1] == u':'));
  if (!exeDir.empty() && !pfxName.empty()) {
    TCHAR absolute[MAX_PATH * 2] = {};
    Rel2Abs(pfxName.c_str(), absolute, exeDir.c_str(), FALSE, nullptr);
    pfx = absolute;
  } else if (pfxAbsolute) {
    pfx = pfxName;
  }
  if (!FileExists(pfx) && !signtoolDir.empty()) {
    const u16string keyZip = GfxSetupToolZip(exeDir, u"sign_key.zip");
    if (FileExists(keyZip))
      GfxUnzipSetupTool(keyZip, signtoolDir);
    else
      pfx = signtoolDir + pfxName;
  }
  const u16string signLine = FileExists(pfx) ? u" > EXE 인증 : ◎파일 존재◎" : u" > EXE 인증 : ■파일 없음■";

  if (!FileExists(makensis)) {
    Fail(owner, u"설치파일을 생성하는 프로그램을 설치하지 않았습니다.");
    return 0;
  }
  if (!FileExists(zipPath)) {
    Fail(owner, u"설치 파일로 변경할 zip 파일을 선택하지 않았습니다.");
    return 0;
  }
  TCHAR temp[MAX_PATH] = {};
  GetTempPath(MAX_PATH, temp);
  const u16string workFolder = Folder(temp) + Fmt(u"tarvelpkg_%d\\", m_pSettings ? m_pSettings->stock_agency : 1);
  MakeFolder(workFolder);
  if (!GfxSetupTextEqualNoCase(ext, u"zip") && !GfxSetupTextEqualNoCase(ext, u"z")) {
    Fail(owner, u"Please select only zip file");
    return 0;
  }

  // What the description leaves open comes from the run settings.
  if (const app_run_setting_s* s = m_pSettings) {
    auto fill = [&](size_t offset, size_t chars, const TCHAR* value) {
      if (value && *value && get(offset, chars).empty()) SetText(&info, offset, chars, value);
    };
    fill(PKG_TEXT(company_id), s->sid);
    fill(PKG_TEXT(company_name), s->com_name);
    fill(PKG_TEXT(company_url), s->app_server);
    fill(PKG_TEXT(app_title), s->app_title);
    fill(PKG_TEXT(app_version), s->app_version);
    TCHAR distributor[sizeof s->distributor / sizeof(WCHAR) + 1] = {};
    std::memcpy(distributor, s->distributor, sizeof s->distributor);
    fill(PKG_TEXT(distributor), distributor);
  }
  const u16string companyId = get(PKG_TEXT(company_id)), companyName = get(PKG_TEXT(company_name)),
                  companyUrl = get(PKG_TEXT(company_url)), appTitle = get(PKG_TEXT(app_title)),
                  installDir = get(PKG_TEXT(install_dir)), distributor = get(PKG_TEXT(distributor)),
                  version = get(PKG_TEXT(app_version)), signPwd = get(PKG_TEXT(sign_pwd));
  // The program inside the package, and the setup program's name.
  const u16string mainExe = get(PKG_TEXT(setup_exe));
  u16string setupName = get(PKG_TEXT(pkg_file_name));
  if (setupName.empty()) setupName = title + u"Setup.exe";

  const u16string question = Fmt(
      u"설치 패키지 파일(Setup Package)을 만들까요?\n------------------------------------\n====[설치(Setup) 패키지 "
      u"정보]====\n > 회사명(Company) : %s\n > Url : %s\n > Title : %s\n > Install Dir : %s\n > Distributor : %s\n "
      u"> Version : %s\n%s\n > 셋팅 DB : Clear Only*\n%s\n------------------------------------\n====[필수(Mandatory) "
      u"리소스 파일]==== \n > 실행 파일(Exe file) : %s\n > 설치 아이콘 파일 : res\\install.ico (64x64)\n > 제거 "
      u"아이콘 파일 : res\\uninstall.ico (64x64)\n > 설치화면 배너 파일 : res\\installer_logo.bmp "
      u"(176x51)\n------------------------------------\n\n%s파일을 사용하여, 설치 패키지 파일을 만들까요?",
      companyName.c_str(), companyUrl.c_str(), appTitle.c_str(), installDir.c_str(), distributor.c_str(),
      version.c_str(), signLine.c_str(), note.c_str(), mainExe.c_str(), zipName.c_str());
  if (Ask(owner, question) != IDYES) return 0;

  TCHAR localError[SETUP_PKG_ERROR_TEXT_MAX] = {};
  TCHAR* errorText = error ? error : localError;
  errorText[0] = 0;
  TCHAR finalPath[MAX_PATH] = {};
  int count = 0;
  HCURSOR oldCursor = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
  const int result = GfxMakeSetupPkgFile(
      makensis.c_str(), zipPath, 0, workFolder.c_str(), nullptr, appTitle.c_str(), appTitle.c_str(),
      installDir.c_str(), FALSE, errorText, -1, nullptr, distributor.c_str(), -1, nullptr, nullptr, companyId.c_str(),
      companyName.c_str(), companyUrl.c_str(), nullptr, version.c_str(), mainExe.c_str(), autoStart, appTitle.c_str(),
      mainExe.c_str(), mainExe.c_str(), FALSE, setupName.c_str(), u"", nullptr, signtool.c_str(), pfx.c_str(),
      signPwd.c_str(), zipFolder.c_str(), finalPath, &count, nullptr, nullptr);
  ::SetCursor(oldCursor);

  if (result == SETUP_PKG_OK) {
    // The builder joins its output folder and file name with '\': split the
    // path at one kind of separator only.
    for (TCHAR* c = finalPath; *c; ++c)
      if (*c == u'/') *c = u'\\';
    TCHAR outFolder[MAX_PATH] = {}, outName[MAX_PATH] = {};
    GfxSplitFileName(finalPath, outFolder, outName, nullptr, nullptr, nullptr, u'\\', FALSE, nullptr, nullptr,
                     nullptr);
    const u16string done = Fmt(
        u"◎Success.\n------\n파일 = %s\n폴더 = %s\n------\n패키징 파일수(Packaged Files) : %d.\n\n탐색기에서 확인할까요?",
        OrEmpty(outName), OrEmpty(outFolder), count);
    if (Ask(owner, done) == IDYES) ::ShellExecute(owner, u"open", outFolder, nullptr, nullptr, SW_SHOWNORMAL);
    return 1;
  }
  Fail(owner, Fmt(u"■Failed.\n결과코드 = %d\n파일 개수= %d.\n--------\n압축 파일=%s\n임시경로=%s\n--------\nError = %s",
                  result, count, zipPath, workFolder.c_str(), errorText));
  return 0;
}
