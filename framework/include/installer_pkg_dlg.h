#pragma once
// CInstallerPkgDlg: prepares a Windows setup package. A property grid on the
// tab "Create Setup Pkg" shows a package description (setup_pkg.h's
// setup_pkg_info_s, read from a "1_setup_pkg_info.txt" dropped on the dialog);
// its company-name button copies the company data into the run settings; and
// CreateSetupPkg turns a zip archive of the program's files into a signed NSIS
// setup program through GfxMakeSetupPkgFile.
//
// Contract
//   - The dialog borrows the login record, the run settings and the caller
//     window; it owns the description (zeroed at construction, nothing loaded
//     until a file is dropped).
//   - Run it with DoModal (Create gives 1, Cancel 2 ... as IDOK / IDCANCEL),
//     or Create it modeless and Show(caller, TRUE): the caller is disabled
//     until Create or Cancel ends the dialog's own loop (1 or 2).
//   - Enter and Escape never close it.
//   - CreateSetupPkg(zip, error, autoStart): the description file beside the
//     zip is written from the template when missing (CR LF lines of the ANSI
//     code page), then read into the cleared description (nothing of a file
//     dropped before stays). The program
//     inside the package is its SETUP_EXE (shown in the confirmation as the
//     "실행 파일(Exe file)"); the setup program's name is SETUP_PKG_FILE_NAME,
//     else "<zip title>Setup.exe". Tools: makensis is "nsis\makensis.exe"
//     beside the zip, then in the program folder, then unpacked from
//     "nsis.zip" (or "setup_util\nsis.zip") of the program folder, then
//     "makensis" on PATH. Without a program folder nothing is looked for
//     there (no path is taken relative to the working folder). The signing tool is "signtool\signtool.exe" of the
//     program folder (unpacked from "signtool.zip" when missing), then
//     "osslsigncode" on PATH; it runs as setup_pkg.h says (the password only
//     through a 0600 file). Every failure ends in one "ERROR" message box and
//     0; "QUESTION" boxes ask before building and offer to open the folder.
//   - SaveConfigDb makes no database write; the company save writes only the
//     run settings' company id, name and homepage texts.
//
// UI thread only.
#include <string>

#include "brennic_api.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/kits/tabcontrol/tabcontrol.h"
#include "setup_pkg.h"
#include "work_callback.h"
#include "xtp_resize_dialog.h"

struct app_run_setting_s;
struct login_info_s;
class CXTPPropertyGrid;
class CXTPPropertyGridItem;

#define IDD_INSTALLER_PKG_DLG 1123
#define IDC_INSTALLER_PKG_CREATE 459
#define IDC_INSTALLER_PKG_TAB 906
#define IDC_INSTALLER_PKG_GRID 365

// Grid item ids.
#define IDC_INSTALLER_PKG_COMPANY_ID 710
#define IDC_INSTALLER_PKG_COMPANY_NAME 711
#define IDC_INSTALLER_PKG_COMPANY_URL 712
#define IDC_INSTALLER_PKG_SIGN_PWD 715
#define IDC_INSTALLER_PKG_APP_VERSION 725

#define INSTALLER_PKG_EXPAND_DEFAULT 0x102780u

// A keyword lookup (stored for the owner; the dialog's texts are its own):
// context, key, default text, third and fourth text, two integers, out
// buffer, out length.
typedef int (*installer_pkg_keyword_callback_t)(void* context, const TCHAR* key, const TCHAR* text,
                                                const TCHAR* text3, const TCHAR* text4, int value1, int value2,
                                                TCHAR* out, long* outLength);

class BRENNIC_API CInstallerPkgDlg : public CXTPResizeDialog {
 public:
  static constexpr int kPathChars = 260;

  CInstallerPkgDlg(CWnd* parent = nullptr, login_info_s* login = nullptr, app_run_setting_s* settings = nullptr,
                   int value = 0, DWORD visibleFlags = 0);
  ~CInstallerPkgDlg() override;

  // Modeless from template 1123.
  virtual BOOL Create(CWnd* parent);
  using CXTPResizeDialog::Create;
  BOOL DestroyWindow() override;
  // On top, shown, foreground; the caller kept. With a caller and `modal`
  // the caller is disabled and the dialog's loop runs: 1 Create, 2 Cancel
  // (-1 when the window went first); otherwise 0 at once.
  int Show(CWnd* caller, BOOL modal);

  void SetCallerWnd(CWnd* caller, BOOL modal) {
    m_pCaller = caller;
    m_bModalForCaller = modal;
  }
  void SetLoginInfo(login_info_s* login) { m_pLoginInfo = login; }
  login_info_s* GetLoginInfo() const { return m_pLoginInfo; }
  // Null empties them; cut to 259 characters.
  void SetExeDir(const TCHAR* folder);
  void SetConfigFilePath(const TCHAR* path);
  void SetKeywordCheckCallback(void* context, installer_pkg_keyword_callback_t callback) {
    m_pKeywordContext = context;
    m_pfnKeyword = callback;
  }

  // The two masks (stored; no item reads them).
  void AddConfigItemVisibleFlag(DWORD add, DWORD remove) { m_dwVisibleFlags = (m_dwVisibleFlags | add) & ~remove; }
  void AddConfigItemExpandFlag(DWORD add, DWORD remove) { m_dwExpandFlags = (m_dwExpandFlags | add) & ~remove; }
  void SetConfigItemsVisibleFlag(DWORD mask) { m_dwVisibleFlags = mask; }
  void SetConfigItemsExpandFlag(DWORD mask) { m_dwExpandFlags = mask; }
  // `all` sets every visibility bit, else `mask` becomes the mask.
  void ShowAllConfigItems(BOOL all, DWORD mask) { m_dwVisibleFlags = all ? 0xFFFFFFFFu : mask; }
  DWORD GetConfigItemsVisibleFlag() const { return m_dwVisibleFlags; }
  DWORD GetConfigItemsExpandFlag() const { return m_dwExpandFlags; }

  // The bound texts and every item from the description.
  void RefreshGrid();
  // "Cannot Save to DB" into `error` (SETUP_PKG_ERROR_TEXT_MAX characters)
  // when given; 1. No database write.
  int SaveConfigDb(TCHAR* error, int flag);
  int LoadSetupPkgFileInfo() { return 0; }
  // Builds the setup program from `zipPath`; 1 on success, else 0. `error`
  // (SETUP_PKG_ERROR_TEXT_MAX characters, may be null) gets the builder's text.
  int CreateSetupPkg(const TCHAR* zipPath, TCHAR* error, BOOL autoStart);
  static int callback_work_ended(void* context, UINT value, int first, int second, LPCTSTR text, LPCTSTR text2,
                                 char** reply, int* replyLength);

  // Swallows Enter and Escape.
  BOOL PreTranslateMessage(MSG* msg) override;
  // The grid's notifications (also the in-place buttons).
  void OnGridNotify(UINT code, CXTPPropertyGridItem* item);
  void OnBtnClickedOK();
  // Dropped file paths in order: the first readable description is loaded.
  // 1 when one was.
  int LoadDroppedFiles(const std::u16string* paths, int count);

  // State for owners and tests.
  const setup_pkg_info_s& GetPkgInfo() const { return m_info; }
  setup_pkg_info_s& GetPkgInfo() { return m_info; }
  const TCHAR* GetPkgInfoFilePath() const { return m_szInfoFile; }
  const TCHAR* GetExeDir() const { return m_szExeDir; }
  const TCHAR* GetConfigFilePath() const { return m_szConfigFile; }
  CXTPPropertyGrid* GetPropertyGrid() const { return m_pGrid; }
  CXTPTabControl& GetTabCtrl() { return m_wndTab; }
  CXTPPropertyGridItem* FindGridItem(UINT id) const;
  CXTPPropertyGridItem* FindGridItem(LPCTSTR caption) const;
  int GetValue() const { return m_nValue; }
  CWnd* GetCallerWnd() const { return m_pCaller; }
  void* GetKeywordContext() const { return m_pKeywordContext; }
  installer_pkg_keyword_callback_t GetKeywordCallback() const { return m_pfnKeyword; }

  // The texts bound to the grid.
  CString m_strCompanyName, m_strCompanyId, m_strCompanyUrl, m_strInfoFile, m_strSignPwd, m_strSignPfx,
      m_strInstallDir, m_strZipPath, m_strSetupFileName, m_strPreInstall, m_strAppTitle, m_strAppVersion;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnDestroy() override;
  void OnWindowPosChanged(WINDOWPOS* pos) override;
  void OnDropFiles(HDROP drop) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void EndFor(int code);
  void SaveCompanyInfo();

  CXTPTabControl m_wndTab;
  CXTPPropertyGrid* m_pGrid = nullptr;  // deleted with the dialog
  setup_pkg_info_s m_info;
  TCHAR m_szInfoFile[kPathChars] = {};
  TCHAR m_szExeDir[kPathChars] = {};
  TCHAR m_szConfigFile[kPathChars] = {};
  CWnd* m_pCaller = nullptr;
  BOOL m_bModalForCaller = FALSE;
  bool m_bInOwnLoop = false;
  login_info_s* m_pLoginInfo;
  app_run_setting_s* m_pSettings;
  DWORD m_dwVisibleFlags;
  DWORD m_dwExpandFlags = INSTALLER_PKG_EXPAND_DEFAULT;
  void* m_pKeywordContext = nullptr;
  installer_pkg_keyword_callback_t m_pfnKeyword = nullptr;
  int m_nValue;
};
