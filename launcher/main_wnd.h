#pragma once
// CMainWnd: the launcher's only top-level window. A borderless popup (window
// class "DIRadadiduviMainWnd") with a row of title-area buttons, a clock and a
// title label, and a tab control with one tab per plug-in module followed by
// the launcher's own pages. It owns the plug-in loader and the tray icon.
#include <array>
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/base/types.h"
#include "login_info.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/dc.h"
#include "platform/ui/menu.h"
#include "platform/ui/wnd.h"
#include "vexa_contract.h"
#include "launcher_setup.h"
#include "file_utils.h"
#include "pdf_text_list.h"
#include "screen_windows.h"
#include "build_agent.h"
#include "workbook_utils.h"
#include <memory>

class CPng9EditorDlg;
class CGitServerDlg;
struct sqlite3;
class CSVNServerDlg;

class CPluginLoader;
class CPlugInAddDlg;
class CLoginDlg;
class CUserJoinDlg;
struct app_run_setting_s;
struct multilingual_values_s;

#define KV_MAIN_WND_CLASS u"DIRadadiduviMainWnd"
#define KV_ONE_APP_MSG_NAME u"MM_TARVEL_S_ONE_APP_CTRL_MSG_v1"

// Commands of the main window.
#define ID_KV_SHOW_WND 261
#define ID_KV_HIDE_WND 243
#define ID_KV_APP_EXIT 240
#define ID_KV_MAXIMIZE 262
#define ID_KV_MINIMIZE 247
#define ID_KV_LOGO 248
#define ID_KV_PIN 219
#define ID_KV_LOGIN 948
#define ID_KV_LANG 1176
#define ID_KV_GIT 1024
#define ID_KV_WEB_MON 5209
#define ID_KV_DESIGN_EDITOR 929  // logo menu: the design editor to the front
#define ID_KV_IMAGE_COLORIZE 1033  // the image colorize dialog, modal, in file mode

// Control ids.
#define IDC_KV_CLOCK 706
#define IDC_KV_TITLE 397
#define IDC_KV_TAB 308
#define IDC_KV_LOG_VIEW 748

// Bits of the run settings' layout byte (WND_SYSTEM_UI_ON).
#define KV_UI_BUTTONS 0x01
#define KV_UI_TABS 0x02

// The application's text lookup as the main window reaches it: (context, key,
// English text, Korean text, reference id, language, record flag, project,
// values record); a heap text the caller frees, or null.
typedef TCHAR* (*kv_text_lookup_fn)(void* context, LPCTSTR key, LPCTSTR english, LPCTSTR korean, int refId,
                                    int language, BOOL recordFlag, int project, multilingual_values_s* values);

// The tab control: each tab carries a window, shown when its tab is selected
// and kept in the display area; the tab's data is the module position.
class CMainTabCtrl : public CTabCtrl {
 public:
  int InsertTab(int index, LPCTSTR title, CWnd* wnd, int image, LPARAM data);
  void SelectTab(int index);  // selects and shows its window, hides the others
  CWnd* TabWnd(int index) const;
  std::u16string TabTitle(int index) const;
  LPARAM TabData(int index) const;
  void PlaceWindows();  // every tab's window into the display area
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnSize(UINT type, int cx, int cy) override;

 private:
  std::vector<HWND> m_wnds;  // by tab index
};

class CConfigDlg;

class CMainWnd : public CWnd {
 public:
  CMainWnd(void* unused, app_run_setting_s* settings, login_info_s* user);
  ~CMainWnd() override;

  // Registers the class and creates the window (a visible popup; with a
  // resizing frame on request; topmost when pinned). Null rect: the virtual screen.
  BOOL Create(const RECT* rect, BOOL resizeFrame);
  using CWnd::Create;  // the general form stays reachable beside this one

  // What start-up gives the window before Create.
  void SetProgramFolder(const std::u16string& folder) { m_strProgramFolder = folder; }
  void SetSharedRecord(SharedWnds_s* shared) { m_pShared = shared; }
  void SetCmdLineDllPaths(LPCTSTR dll, LPCTSTR dll2);
  void SetSettingsDbPath(const std::u16string& path) { m_strSettingsDb = path; }
  // The window's settings folder ("Settings" of the program folder) and its
  // settings database ("app-settings.db" in it), built at creation.
  const std::u16string& SettingsFolder() const { return m_strSettingsFolder; }
  const std::u16string& SettingsDbPath() const { return m_strSettingsDb; }
  // The settings dialog, made at creation (its window is made when it is opened).
  CConfigDlg* ConfigDlg() const { return m_pConfigDlg; }

  // The text lookup that answers the views' keyword requests (none: no text is found).
  void SetTextLookup(void* context, kv_text_lookup_fn fn) {
    m_pTextLookupContext = context;
    m_pfnTextLookup = fn;
  }
  // Opens the login dialog pre-filled with "login id LF password"; true when it was opened.
  // Set, it stands in for the window's own login dialog (OpenLoginDlg).
  using LoginDialogOpener = std::function<bool(LPCTSTR idAndPassword)>;
  void SetLoginDialogOpener(LoginDialogOpener opener) { m_openLogin = std::move(opener); }
  // The application's dual-login record the login dialog works on (the
  // application keeps it beside the shared record); without one the window's own.
  void SetDualLoginRecord(dual_login_s* dual) { m_pDualLogin = dual ? dual : &m_ownDualLogin; }
  // The design editor and the plug-in registration dialog, while they exist.
  void SetDesignEditorWnd(CWnd* wnd) { m_pDesignEditor = wnd; }
  void SetPluginRegisterWnd(CWnd* wnd) { m_pPluginRegister = wnd; }

  // Sends manager command 109 to every module once (the exit command and the close do it).
  void SendAppExitToModules();

  // ---- login, logout and exit ----
  // Makes the sign-up and login dialogs when they do not exist (main-window
  // creation does it). The sign-up dialog's window, a web page, is made when
  // the login dialog is first opened. False when there is no login dialog.
  bool CreateLoginDialogs();
  // Shows the login dialog (not modal), pre-filled from "login id LF password"
  // when the text is not empty; the user counts as logged out while it is
  // open. False when there is no login dialog (nothing changes then).
  bool OpenLoginDlg(LPCTSTR idAndPassword);
  // The server login of the dialog's user check: 1 logged in, 3 refused or
  // failed, 9 no web-API base (no request). The check's result code goes to
  // *outCode (when given).
  int DoServerLogin(int number, LPCTSTR companyId, LPCTSTR loginId, LPCTSTR password, int loginType, int* outCode);
  // Login button (fromButton) and logo-menu item 948: asks before logging a
  // logged-in user out (command 84 to every module), then opens the login dialog.
  void DoLogoutOrLogin(bool fromButton);
  // Asks "종료할까요?"; on Yes sends command 109 to every module, posts the
  // close and returns 1; else 0 and nothing changes.
  int ConfirmAppExit();
  // The tool windows to the front (restored when folded to 10 pixels or less).
  bool BringDesignEditorToFront() { return BringToFront(m_pDesignEditor); }
  // The design editor made at creation when the run settings' launcher-mode
  // flags ask for it (bits 0 and 1); null otherwise or when it failed.
  CPng9EditorDlg* GetDesignEditor() const { return m_pEditorDlg; }
  void CreateDesignEditor();
  // saveFirst: SaveSettings(0) when its window exists (the main window closes);
  // else Clear (exit, destruction). Then the editor is deleted.
  void DeleteDesignEditor(bool saveFirst);
  // The plug-in registration dialog, made at creation when the run settings'
  // multi-language-editor byte is set (null otherwise or when it failed). To
  // the front it gets the settings database (opened when it is not) and
  // reloads its words on the second tab first.
  bool BringPluginRegisterToFront();
  CPlugInAddDlg* GetPluginRegisterDlg() const { return m_pAddDlg; }
  void CreatePluginRegisterDlg();
  void DeletePluginRegisterDlg();
  // The databases the registration dialog works on: the application's data
  // database, and the opener of its settings database (returns the open handle).
  void SetDataDatabase(sqlite3* db) { m_pDataDb = db; }
  void SetSettingsDbOpener(std::function<sqlite3*()> opener) { m_settingsDbOpener = std::move(opener); }
  // Appends a text at the end of the log view (when it exists), followed by
  // "\r\n" when asked; the view is scrolled to its end.
  void AppendLogView(LPCTSTR text, BOOL lineBreak = TRUE);
  // A logo-menu command as the menu returned it.
  void OnLogoMenuCommand(UINT command);

  // ---- setup packages (setup_package.cpp) ----
  // The outside tools found at start-up (7-Zip, Resource Hacker, signtool).
  void SetSetupTools(const launcher_tools_s& tools) { m_setupTools = tools; }
  const launcher_tools_s& SetupTools() const { return m_setupTools; }
  // The signing-key password setting (ships empty: no built-in password).
  void SetSigningKeyPassword(const std::u16string& pwd) { m_strSignKeyPwd = pwd; }
  const std::u16string& SigningKeyPassword() const { return m_strSignKeyPwd; }
  // The key file of the last package description (SIGN_PFX, made absolute).
  const std::u16string& SignPfxPath() const { return m_strSignPfx; }
  // A zip of an application folder becomes a signed setup program beside it.
  // distributorIdx -1 and a null distributorName keep the description's.
  // resultText holds SETUP_PKG_ERROR_TEXT_MAX characters, outPkgPath MAX_PATH
  // (both may be null). 1 when the package was made, else 0. Without `ask`
  // no message is shown and nothing is asked.
  int MakeSetupFromZip(LPCTSTR zipPath, TCHAR* outPkgPath, int distributorIdx, LPCTSTR distributorName,
                       TCHAR* resultText, BOOL ask);
  // The program gets its new icon (Resource Hacker) and its signature, its
  // folder is zipped (7-Zip) and the zip made a setup package
  // (MakeSetupFromZip); the folder keeps the program as it was. iconPath is
  // relative to the program's folder. 0 when nothing could be done, 1 when
  // there was no zip to package or the user declined, else the result of
  // MakeSetupFromZip. Without `ask` no message is shown.
  int SignAndPackage(LPCTSTR exePath, LPCTSTR iconPath, LPCTSTR keyFileName, LPCTSTR keyPassword, BOOL ask,
                     TCHAR* outPkgPath, int distributorIdx, LPCTSTR distributorName, TCHAR* resultText);
  // The confirmation text of the last MakeSetupFromZip (shown when asking).
  const std::u16string& LastSetupQuestion() const { return m_strSetupQuestion; }
  // ---- screen covers and file utility commands (main_wnd_utils.cpp) ----
  // Carries out a cover-window or file-utility command of the logo or tray
  // menu; false when `command` is none of them.
  bool OnUtilityCommand(UINT command);
  // Cover window 1 or 2: made at its stored placement and shown on first use,
  // then hidden when visible and shown when hidden. The menus' check marks follow.
  void ToggleScreenCover(int number);
  LockScreenWnd* ScreenCover(int number) const;
  // The stored placement of cover window 1 or 2 (empty when none was saved).
  void SetScreenCoverRect(int number, const RECT& rect);
  RECT ScreenCoverRect(int number) const;
  // The optional PDF library loaded at creation from the program folder (null when absent).
  HINSTANCE PdfLibrary() const { return m_hSabrell; }
  // Its text function (null when the library or the function is missing).
  GfxLoadTextListFromPDF_t PdfTextFunction() const { return m_pfnLoadTextListFromPDF; }
  // The application's capture windows, toggled by command 32799 (the first one).
  void SetCaptureWndList(OcrCaptureWndList* list) { m_pCaptureWnds = list; }
  OcrCaptureWndList* CaptureWndList() const { return m_pCaptureWnds; }
  // The two cover placements from the profile (section "Settings", keys
  // "BlockWnd-Position-1/2", "left, top, right, bottom"), and back for each
  // cover that exists.
  void LoadScreenCoverRects();
  void SaveScreenCoverRects();
  // Renaming: front/back removal of a text (32787, 32788) or the court
  // documents sorted into party folders (32775 without, 32782 with numbering);
  // the number of renamed files.
  int RenameFiles(UINT command);
  // The court-document category texts handed to the sorter, in its argument
  // order (briefs, references, evidence, evidence statements, witnesses, court
  // witness records, applications, attorneys, court orders, court papers,
  // judgments, other papers); 32775 hands the first eleven.
  std::array<std::u16string, 12> m_strCourtKinds = kvutil::DefaultCourtKinds();
  // PDF text search (32794): the pages that hold the asked text, or 0.
  int SearchPdfText();
  // The Git-log weekly report through the parameter editor (1023): the
  // repository list (profile "Settings", "GitWorkReport-Repos") and the
  // output file edited there, over the seven days that start on the Saturday
  // before. Items written, or 0.
  int RunGitWorkReportEditor();
  // ffmpeg conversion of chosen files (32797 audio filter first, 32798 movie).
  int ConvertMediaFiles(UINT command);
  // Re-encoding of chosen text files (1120 UTF-8, 1121 UTF-8 with mark, 1122 ANSI).
  int ConvertTextEncoding(UINT command);
  // The zip/text header swap of chosen files; the changed count.
  int SwapZipTextHeader(bool zipToText, LPCTSTR ext);
  // Workbook utilities (the result offered for opening in the shell afterwards).
  int MergeTestResults();
  int MergeTestCases();
  int MergeSalesFiles();
  int AnalyzeSourceFiles();
  // The Git-log weekly report of the repositories ("folder[TAB label];...") into
  // reportPath: 50 commits a repository from the menu's editor (with the
  // period, each day may be null), 100 when started directly. Items written, or 0.
  int MakeGitWorkReport(LPCTSTR reportPath, LPCTSTR repoList, bool fromEditor, const SYSTEMTIME* first,
                        const SYSTEMTIME* last);
  // The test data and test result workbook names of the test-result merge (in the chosen folder).
  void SetTestResultWorkbookNames(const std::u16string& dataName, const std::u16string& resultName) {
    m_strTestDataBook = dataName;
    m_strTestResultBook = resultName;
  }

  CLoginDlg* LoginDlg() const { return m_pLoginDlg; }
  CUserJoinDlg* UserJoinDlg() const { return m_pUserJoinDlg; }
  // The logo button's pop-up: the first pop-up "APP-LOGO" of menu 204.
  HMENU LogoMenu() const { return m_logoMenu.GetSafeHmenu() ? ::GetSubMenu(m_logoMenu.GetSafeHmenu(), 0) : nullptr; }
  CButton* TitleAreaButton(UINT command) const;
  dual_login_s* DualLoginRecord() const { return m_pDualLogin; }
  // The id and password of the last successful server login (empty after a failed one).
  const TCHAR* RememberedLoginId() const { return m_szLoginId; }
  const TCHAR* RememberedLoginPwd() const { return m_szLoginPwd; }

  // For the launcher's own use and its tests.
  CPluginLoader* Loader() const { return m_pLoader; }
  CMainTabCtrl& Tabs() { return m_tab; }
  int ModuleTabCount() const { return m_nModuleTabs; }
  CWnd* FirstModuleWnd() const { return m_pFirstModuleWnd; }
  const std::u16string& DllPath() const { return m_strDllPath; }
  const std::u16string& DllPath2() const { return m_strDllPath2; }
  const std::u16string& TargetAppFileName() const { return m_strTargetFileName; }
  const std::u16string& TargetAppPath() const { return m_strTargetPath; }
  UINT OneAppMessage() const { return m_nOneAppMsg; }
  bool TabsReady() const { return m_bTabsReady; }

  // The host callbacks handed to plug-in views through SharedWnds_s.
  static int callback_notify_msg(void* notiwnd, int kind, int code, DWORD value, double a, double b, LPCTSTR text1,
                                 LPCTSTR text2, void* data, int zero, int* outValue, int* outOk, TCHAR* outText,
                                 int e, int f, CWnd* cbWnd, callbackdef_vexa_result cb, int cbId);
  static int callback_main_frame_func(void* cbwnd, int type, int code, DWORD d1, DWORD d2, DWORD d3, LPCTSTR t1,
                                      LPCTSTR t2, LPCTSTR t3, void* t4, int* outValue, int* outOk, TCHAR* outText,
                                      VexaResultPkt_s* pkt, void* data, int n, void* cbContext,
                                      callbackdef_vexa_result cb, void* cbContext2, callbackdef_vexa_result cb2);

  // The login dialog's user check and login notification, with the main window as context.
  static int callback_user_check(void* context, int number, LPCTSTR companyId, LPCTSTR loginId, LPCTSTR password,
                                 LPCTSTR subPassword, int loginFlags, int agencyIdx, int loginType, int autoLogin,
                                 BYTE one, LPCTSTR filePath, int* outCode);
  static int callback_login_noti(void* context, UINT code, int successFlags, int cancelFlags, LPCTSTR text,
                                 LPCTSTR text2, char** reply, int* replyLength);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnDestroy() override;
  void OnClose() override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnTimer(UINT_PTR id) override;
  BOOL OnEraseBkgnd(HDC dc) override;
  void OnDropFiles(HDROP drop) override;
  void OnLButtonDown(UINT flags, CPoint point) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  HBRUSH OnCtlColor(HDC dc, CWnd* control, UINT kind) override;

 private:
  // Command 28 to the control program's window (nothing when it does not run).
  void SendRefreshCmdToControlProgram();
  // A manager command to every module; true when at least one plug-in received it.
  bool BroadcastManagerCmd(UINT cmd);
  // The text lookup into outText; true when a text was found.
  bool LookUpText(LPCTSTR key, LPCTSTR english, LPCTSTR korean, int refId, int language, BOOL recordFlag,
                  int project, void* values, TCHAR* outText);
  bool OpenLoginDialog(LPCTSTR idAndPassword);
  static bool BringToFront(CWnd* wnd);
  void DeleteLoginDialogs();
  bool CreateUserJoinWindow();
  void SetLoginButtonCheck();
  void CreateLogoMenu();
  void ShowLogoMenu();

  void LoadPlugins();
  int BindPlugin(HINSTANCE h, const std::u16string& path, int tabStart);
  void CreateTitleArea();
  void CreateTray();
  void Layout();
  std::u16string ClockText(bool withState) const;
  std::u16string TitleText() const;

  app_run_setting_s* m_pSettings;
  login_info_s* m_pUser;
  SharedWnds_s* m_pShared = nullptr;
  std::u16string m_strProgramFolder;
  std::u16string m_strSettingsFolder;
  std::u16string m_strSettingsDb;
  CConfigDlg* m_pConfigDlg = nullptr;
  std::u16string m_strCmdDll, m_strCmdDll2;
  std::u16string m_strDllPath, m_strDllPath2;
  std::u16string m_strTargetPath, m_strTargetFolder, m_strTargetFileName, m_strTargetBaseName;
  int m_nClientWidth = 0, m_nClientHeight = 0;
  bool m_bMaximized = false, m_bPinned = false;

  CPluginLoader* m_pLoader = nullptr;
  HINSTANCE m_hDll1 = nullptr, m_hDll2 = nullptr, m_hSabrell = nullptr;
  CWnd* m_pFirstModuleWnd = nullptr;
  int m_nModuleTabs = -1;
  RECT m_rcModule{0, 0, 0, 0};

  CMainTabCtrl m_tab;
  int m_nTabIndex = -1;
  bool m_bTabsReady = false;
  bool m_bAppExitSent = false;

  // Title area: the buttons in layout order (exit, maximise, minimise, pin,
  // login, language, Git, web monitoring) and the logo at the left.
  struct TitleButton {
    UINT command;
    CButton* button;
  };
  std::vector<TitleButton> m_buttons;
  CButton* m_pLogo = nullptr;
  CStatic m_clock;
  CStatic m_title;
  CFont m_baseFont, m_titleFont, m_settingsFont, m_clockFont;
  HBRUSH m_hClockBrush = nullptr;
  CEdit m_logView;
  HBITMAP m_hSkin = nullptr;  // the background nine-patch's content, when res\home\bg.9.png exists

  // Tray icon.
  bool m_bTray = false;
  std::u16string m_strTrayCaption = u"TARVEL VEXA APP";
  std::u16string m_strBalloonTitle = u"TARVEL VEXA APP";
  std::u16string m_strBalloonText = u"Welcome to TARVEL VEXA World";
  int m_nBalloonIcon = 1;
  int m_nBalloonTimeout = 30;

  UINT m_nOneAppMsg = 0;

  void* m_pTextLookupContext = nullptr;
  kv_text_lookup_fn m_pfnTextLookup = nullptr;
  LoginDialogOpener m_openLogin;

  // Login.
  CLoginDlg* m_pLoginDlg = nullptr;
  CUserJoinDlg* m_pUserJoinDlg = nullptr;
  dual_login_s m_ownDualLogin{};
  dual_login_s* m_pDualLogin = &m_ownDualLogin;
  TCHAR m_szLoginId[100] = {};
  TCHAR m_szLoginPwd[100] = {};
  CMenu m_logoMenu;  // menu 204; the logo button shows its first pop-up
  CWnd* m_pDesignEditor = nullptr;
  CPng9EditorDlg* m_pEditorDlg = nullptr;
  CWnd* m_pPluginRegister = nullptr;
  CPlugInAddDlg* m_pAddDlg = nullptr;  // the one the window made itself
  sqlite3* m_pDataDb = nullptr;
  std::function<sqlite3*()> m_settingsDbOpener;

  // Setup packages.
  launcher_tools_s m_setupTools;
  std::u16string m_strSignKeyPwd;
  std::u16string m_strSignPfx;
  std::u16string m_strSetupQuestion;
  // Screen covers: made on first use, destroyed with the main window.
  std::unique_ptr<LockScreenWnd> m_pScreenCover[2];
  RECT m_rcScreenCover[2]{};
  OcrCaptureWndList* m_pCaptureWnds = nullptr;  // the application's
  GfxLoadTextListFromPDF_t m_pfnLoadTextListFromPDF = nullptr;
  std::u16string m_strTestDataBook = u"TEST_DATA.xlsx";
  std::u16string m_strTestResultBook = u"TEST_RESULT.xls";

  // ---- main-window commands, the logo and tray menus, placement (main_wnd_commands.cpp) ----
 public:
  bool IsPinned() const { return m_bPinned; }
  bool IsMaximized() const { return m_bMaximized; }
  // The window rectangle the second maximise returns to (empty until the first).
  RECT RestoreRect() const { return m_rcRestore; }
  // The repositories of the Git-log work report ("folder[TAB label];folder...",
  // folders without ".git" are passed over): the application profile's
  // "Settings" / "GitWorkReport-Repos", which the report's parameter editor
  // keeps; empty when none were stored.
  std::u16string GitReportRepoList() const;
  // The workbook of a direct report ("{DATE}" becomes the period); a direct
  // command 1023 reports on the stored repositories with 100 commits each.
  void SetGitReportPath(const std::u16string& path) { m_strGitReportPath = path; }
  const std::u16string& GitReportPath() const { return m_strGitReportPath; }
  // The tray icon's menu (menu 3188, pop-up "APP") at the cursor; the chosen
  // command comes back to the window as WM_COMMAND.
  void ShowTrayMenu();
  // The monitor rectangle of the window: the nearest monitor with the run
  // settings' four offsets while maximised (or when `alwaysMaximize`), else the
  // remembered rectangle. Marks the window maximised when it stands away from
  // the maximised corner; the client size becomes the result's.
  RECT MonitorRect(bool alwaysMaximize);

 protected:
  void OnWindowPosChanged(WINDOWPOS* pos) override;

 private:
  // The commands of this window that no page or utility carries out; false for others.
  bool OnMainWndCommand(UINT id);
  void TogglePin();
  void ToggleMaximize();
  // 968: the first tab after the plug-in tabs; 969: tab 0. The menu's marks follow.
  void SelectPageTab(UINT command);
  void ShowSettingsDlg();
  int RunGitWorkReport();
  void SetCommandCheck(UINT command, bool checked);
  // The window's small and big icon: "res\<program name>.ico", else
  // "res\top-logo.ico", else "res\app_icon.ico" of the program folder.
  void LoadWindowIcon();
  // The tray icon's pictures: up to 30 cells of "res\vexa_tray_icons.png" (4 x
  // 4, the run settings' icon grid); shown in turn every animation interval
  // (the run settings' TRAY_ANIMATION, else 30 ms) when there are two or more
  // and the interval lies in 30..9999. True when there is at least one.
  bool LoadTrayIcons();
  void StartTrayAnimation();
  void StepTrayAnimation();
  static constexpr UINT_PTR kTrayAnimationTimer = 0x7A1;
  // The background image over the client rectangle: a nine-patch's corners at
  // their size, its edges and centre stretched; a plain image stretched whole.
  void PaintSkin(HDC dc, const RECT& client);

  RECT m_rcRestore{0, 0, 0, 0};
  // The nine-patch's stretch ranges in its inner image: left/right the columns,
  // top/bottom the rows (end exclusive); -1 for a plain image.
  RECT m_rcSkinStretch{-1, -1, -1, -1};
  HICON m_hWndIcon = nullptr;
  HICON m_hTrayIcons[30] = {};
  int m_nTrayIcons = 0, m_nTrayFrame = 0;
  int m_nTrayInterval = 30;
  int m_nPluginTabs = 0;  // tabs the plug-ins added; the launcher's pages follow them
  std::u16string m_strGitReportPath = kvbook::kWeeklyReportOutput;
  // ---- Git server page (main_wnd_git.cpp) ----
 public:
  // The page (dialog 1999, instance 1), made at creation when the run
  // settings' pages byte asks for it; null otherwise.
  CGitServerDlg* GitServerDlg() const { return m_pGitDlg.get(); }
  // The data database the page records its events in; given before Create.
  void SetGitDatabase(sqlite3* db) { m_pGitDb = db; }
  // Starts (timer 3) or stops (timer 4) the server through the page on the
  // window's next turn; a request already pending is not armed again.
  void RequestGitServer(bool start);
  // Commands 1024 (start or stop after asking) and 1025 (stop); false for any other id.
  bool OnGitCommand(UINT id);

 private:
  void CreateGitPage(CWnd* parent);
  void OnGitTimer(UINT_PTR id);
  std::unique_ptr<CGitServerDlg> m_pGitDlg;
  sqlite3* m_pGitDb = nullptr;
  bool m_bGitStartPending = false, m_bGitStopPending = false;
  // ---- the Subversion server page (main_wnd_svn.cpp) ----
 public:
  // The page made at creation when the run settings' SVN_SERVER_WND bit is
  // set (null otherwise, or when its window could not be made).
  CSVNServerDlg* SvnPage() const { return m_pSvnPage; }
  // The page as a window, for the tab control (null without a page window).
  CWnd* SvnPageWnd() const;
  // Commands the main window hands to the page: 1509 (rescan and report the
  // saved settings) and 32773 (stop svnserve). False when `id` is neither or
  // there is no page.
  bool OnSvnCommand(UINT id);
  // Creation step: the page over the run settings and the user's company, a child of `parent`.
  void CreateSvnPage(CWnd* parent);
  // Exit and close: the page's window is destroyed (it saves its settings
  // and stops svnserve); DeleteSvnPage also frees the page.
  void DestroySvnPageWindow();
  void DeleteSvnPage();

 private:
  CSVNServerDlg* m_pSvnPage = nullptr;
  // ---- package commands and the app-build agent (main_wnd_agent.cpp) ----
 public:
  // Command 3460 (icon change and signing), 459 (a zip made a setup package),
  // 5209 (the app-build agent on or off) and the agent's log delivery; false
  // for any other id.
  bool OnPackageCommand(UINT id);
  // Command 3460: the signing text in the parameter editor, then
  // SignAndPackage with questions. Its result, or 0 when cancelled.
  int OnAppSigningTexts();
  // Command 459: the installer-package dialog, then a zip chosen in a file
  // dialog made a setup package (MakeSetupFromZip with questions). Its result,
  // or 0 when no zip was chosen.
  int MakeSetupFromChosenZip();
  // The signing text as the window keeps and stores it ("Settings" /
  // "APP-AppSigningTexts"): never with the password.
  const std::u16string& AppSigningTexts() const { return m_strAppSigningTexts; }
  // Starts the agent's thread (an old one is ended first) or ends it (after a
  // running build); whether a thread runs afterwards.
  bool SetBuildAgentRunning(bool on);
  bool IsBuildAgentOn() const { return m_bBuildAgentOn; }
  bool IsBuildAgentThreadRunning() const { return m_agentWorker.Running(); }
  // The wait between the end of one poll and the next (60000 ms).
  void SetBuildAgentPeriod(int ms) { m_nAgentPeriodMs = ms; }
  // One poll with all its builds: the list request's result (0 when nothing
  // was asked: nobody logged in, level below 10, no API base).
  int BuildPendingApps();
  // The setup program posted for request idx; the server's error number (0
  // success), -1 when nothing was sent or no reply came.
  int UploadAppSetup(CURL* curl, int idx, int targetAgc, LPCTSTR setupPath);
  // One resource image of an app into "<buildFolder>res\<name>.<ext>"; the
  // bytes fetched (the local path in outPath, MAX_PATH), 0 when nothing came.
  int DownloadAppResourceImage(CURL* curl, const app_run_setting_s* settings, LPCTSTR host, LPCTSTR remotePath,
                               LPCTSTR buildFolder, BOOL resample, int width, int height, LPCTSTR name, LPCTSTR ext,
                               TCHAR* outPath);

 private:
  static constexpr UINT kAgentLogCommand = 32700;  // posted by the agent: log lines are waiting
  void BuildAgentApp(CURL* curl, const agent_app_item_s& item);
  // A log line of the agent: on the UI thread at once, else queued and
  // delivered there through a posted command.
  void AgentLog(const std::u16string& text);
  void FlushAgentLog();
  void SetWebMonitorCheck();
  std::u16string m_strAppSigningTexts;
  bool m_bSigningTextsLoaded = false;
  std::atomic<bool> m_bBuildAgentOn{false};
  int m_nAgentPeriodMs = 60000;
  std::mutex m_agentLogMutex;
  std::vector<std::u16string> m_agentLog;
  bool m_bAgentLogPosted = false;
  CBuildAgentWorker m_agentWorker;  // last: a running build ends before the rest of the window goes
};
