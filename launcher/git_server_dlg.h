#pragma once
// CGitServerDlg: the Git server page's window (template 1999), a child dialog
// of the main window over the window-free CGitServerPage.
//
// Contract
//   - Before Create the owner gives the run settings, the user record, the
//     program folder (logs go to its "logs\" folder), the instance number
//     (part of every profile key) and the data database of the events.
//   - Creation reads the profile values; OnInitDialog shows them, fills the
//     weekday list, arms timer 3 (100 ms) when auto-start is on and timer 2
//     (1000 ms: clock label and weekly backup).
//   - The page's watcher and backup threads never touch the window: every
//     change of the log, the rows or the running state posts one refresh
//     message, and the UI thread copies the page's view and rows into edit
//     5202 and list 9000.
//   - Escape is swallowed, Enter does nothing, Cancel only hides the page.
//   - DestroyWindow reads the command edits, saves the profile values, kills
//     timer 2 and starts a backup of the changed repositories, which runs on
//     after the window is gone (the object waits for it when deleted).
//
// UI thread only, except StatusText and IsRunning.
#include <atomic>
#include <string>
#include <vector>

#include "git_server_page.h"
#include "platform/kits/browseedit/browseedit.h"
#include "platform/kits/tabcontrol/tabcontrol.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/menu.h"
#include "xtp_resize_dialog.h"
#include "button_st.h"

struct app_run_setting_s;
struct login_info_s;
class CMyReportCtrl;

#define IDD_GIT_SERVER_DLG 1999
#define IDC_GIT_SERVER_BUTTON 1520
#define IDC_GIT_OPEN_FOLDER 1521
#define IDC_GIT_CLOCK 1054
#define IDC_GIT_LOG_EDIT 5202
#define IDC_GIT_START_CMD 5203
#define IDC_GIT_STOP_CMD 5204
#define IDC_GIT_PROGRESS 5205
#define IDC_GIT_AUTO_START 5206
#define IDC_GIT_MANUAL_BACKUP 5207
#define IDC_GIT_WEEKDAY 5208
#define IDC_GIT_TAB 9006
#define IDC_GIT_EVENT_LIST 9000
#define IDC_GIT_START_LABEL 5210  // "시작:"
#define IDC_GIT_STOP_LABEL 5211   // "중지:"

#define IDI_GIT_SERVER_STOPPED 177
#define IDI_GIT_SERVER_RUNNING 178
#define IDI_GIT_OPEN_FOLDER 158
#define IDI_GIT_PAGE 198

// Registers the page's four icons as icon resources of the program, once,
// unless the program's resources hold them already (Create does it).
void GitRegisterPageIcons();

// The main window's menu items of the server.
#define ID_GIT_SERVER_START 1024
#define ID_GIT_SERVER_STOP 1025

class CGitServerDlg : public CXTPResizeDialog {
 public:
  explicit CGitServerDlg(CWnd* parent = nullptr);
  ~CGitServerDlg() override;

  // ---- what the owner gives before Create
  void SetRunSettings(app_run_setting_s* settings) { m_pSettings = settings; }
  void SetLoginInfo(login_info_s* user) { m_pUser = user; }
  void SetProgramFolder(const std::u16string& folder);  // with its closing '\'
  void SetInstance(int instance);
  void SetDatabase(sqlite3* db) { m_page.SetDatabase(db); }

  // Modeless from template 1999, a child of `parent`.
  virtual BOOL Create(CWnd* parent);
  using CXTPResizeDialog::Create;
  BOOL DestroyWindow() override;

  // ---- the server
  // Button 1520 and the main window's command 1024: asks, then starts or
  // stops. With a menu its items 1024 and 1025 follow the new state. The
  // running flag, or 0 when the request was declined or refused.
  int ToggleServer(HMENU menu = nullptr);
  // Starts or stops without asking (launch setting, the main window's timers
  // and closing); the running flag.
  BOOL SetServerRunning(BOOL run);
  BOOL IsRunning() const { return m_page.IsRunning() ? TRUE : FALSE; }
  // The short state text the main window shows beside its clock.
  std::u16string StatusText() const { return m_page.StatusText(); }
  // Enables 1024 and disables 1025 while stopped, the reverse while running.
  void UpdateMenu(HMENU menu) const;

  // ---- the log, the rows and the backup (CGitServerPage does the work)
  void AppendLog(LPCTSTR text, int length, BOOL toFile, BOOL count, BOOL lineBreak) {
    m_page.AppendLog(text, length, toFile != FALSE, count != FALSE, lineBreak != FALSE);
  }
  void AddAuthRow(LPCTSTR kind, LPCTSTR time, LPCTSTR user, LPCTSTR repo, LPCTSTR comment);
  void StartBackupThread(BOOL all) { m_page.StartBackupThread(all != FALSE); }
  int BackupRepositories(BOOL all, LPCTSTR gitFolder, LPCTSTR password, LPCTSTR backupFolder);

  // ---- controls
  // Caption and icon of 1520, icon of 1521, edit 5203 enabled only while
  // stopped, the event list redrawn.
  void UpdateServerControls();
  void OnOpenFolder();
  void OnManualBackup();
  // Copies the page's view and rows into the window now (the refresh message does it otherwise).
  void Refresh();

  CGitServerPage& Page() { return m_page; }
  CMyReportCtrl* EventList() const { return m_pList; }
  CXTPTabControl& Tab() { return m_wndTab; }
  CXTPBrowseEdit& StartCmdEdit() { return m_editStart; }
  CXTPBrowseEdit& StopCmdEdit() { return m_editStop; }
  // The icon resource button 1520 shows (177 stopped, 178 running).
  UINT ServerButtonIcon() const { return m_nServerIcon; }
  // The row and column of the last right click on the event list (-1 when none).
  int ClickedRow() const { return m_nClickedRow; }
  int ClickedColumn() const { return m_nClickedColumn; }
  // Swallows Escape.
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  int OnCreate(LPCREATESTRUCT cs) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnTimer(UINT_PTR id) override;
  void OnPaint() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  HBRUSH OnCtlColor(HDC dc, CWnd* control, UINT kind) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnDestroy() override;

 private:
  void CreateEventList();
  void Layout(int cx, int cy);
  LRESULT OnListNotify(UINT code, NMHDR* nm);
  HICON PageIcon();

  // Declared before the page: its threads post through them until the page has joined them.
  std::atomic<bool> m_refreshPending{false};
  std::atomic<HWND> m_postTarget{nullptr};  // the window the page's threads post to, while it lives
  CGitServerPage m_page;
  app_run_setting_s* m_pSettings = nullptr;
  login_info_s* m_pUser = nullptr;
  std::u16string m_strProgramFolder;
  int m_nInstance = 1;
  bool m_bCreated = false;  // the creation steps ran

  CXTPBrowseEdit m_editStart, m_editStop;
  CButtonST m_btnServer, m_btnOpenFolder, m_btnBackup;
  CButton m_chkAutoStart;
  CComboBox m_cmbWeekDay;
  CEdit m_editLog;
  CXTPTabControl m_wndTab;
  CMyReportCtrl* m_pList = nullptr;
  UINT m_nServerIcon = IDI_GIT_SERVER_STOPPED;
  HICON m_hPageIcon = nullptr;
  int m_nClickedRow = -1, m_nClickedColumn = -1;

  // What the window shows of the page, to copy only what changed.
  std::u16string m_shownView;
  std::vector<git_auth_row_s> m_shownRows;
  bool m_bShownRunning = false;
};
