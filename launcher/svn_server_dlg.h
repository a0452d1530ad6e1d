#pragma once
// The launcher's Subversion server page: the repository root, its svnserve
// access files and the Subversion tables of the page's database.
//
// CSVNServerDlg is a modeless child dialog (template 1503) that the main
// window keeps as one of its pages. Its access-file and table operations
// need no window (they work on a page that was never created); the window
// shows their state in four lists and routes its buttons, menus and list
// notifications to them through one command table.
//
// Sources: svn_access.cpp (access files and tables), svn_server_page.cpp
// (settings, folders, clock, selection rules), svn_server_wnd.cpp (the
// window: template, controls, lists, layout, timers, menus, routing),
// svn_server_records.cpp (list rows), the server runner and backups, and
// the repository tree.
//
// Files (root = the page's root folder, system form with '\'):
//   - each repository's "conf\svnserve.conf", written with CR LF lines; the
//     old file becomes "svnserve.conf.bak";
//   - the root's "_conf\passwd" and "_conf\authz"; the old files are moved to
//     a time-stamped backup name (or ".bak" for the section-tree writer).
//     Both files and their backups are mode 0600: passwd holds the
//     passwords in the clear because svnserve reads it.
// Database (optional; without one every table step does nothing and gives
// 0): WX_USER_INFO, WX_DEPT_INFO (read only), WX_SVN_REPOS, WX_SVN_REPOS_DIR,
// WX_SVN_REPOS_AUTH and the view WX_SVN_AUTH_VIEW. The page creates none of
// them. Texts are UTF-8, dates "%d-%02d-%02d %02d:%02d:%02d" local time,
// every value is a bound parameter.
// Repository paths are '/'-joined folder names under the root; each name is
// one plain path part (no "..", no quote, no control character, no '\').
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <atomic>
#include <thread>

#include "button_st.h"
#include "my_report_ctrl.h"
#include "platform/base/types.h"
#include "platform/kits/browseedit/browseedit.h"
#include "platform/kits/tabcontrol/tabcontrol.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/menu.h"
#include "svn_server_records.h"
#include "svn_server_run.h"
#include "xtp_resize_dialog.h"

struct sqlite3;
struct app_run_setting_s;

// One row of the group list ("admins" -2, "all" -1, then one per department).
struct SvnUserGroup {
  int groupIdx = 0;
  std::string name;     // UTF-8
  int count = 0;
  std::string members;  // user ids joined by ", "
  std::string comment;
};

// One row of the access list of the current repository.
struct SvnAuthRow {
  int repoIdx = 0, parentIdx = 0, dirIdx = 0, userIdx = 0;
  std::string folder;    // "/", "/trunk", ...
  std::string id;        // user id, "@all" or "@admins"; empty for a template row
  std::string userName;
  bool read = false, write = false;
  std::string flags;     // "O" for a stored rule
  bool isNew = false;
  int Access() const { return (read ? 1 : 0) | (write ? 2 : 0); }
};

// One entry of a section of the section tree (one line of authz).
struct auth_info_s {
  std::string name;  // user id, or '@' and a group name
  int rights = 0;    // 1 read, 2 write
  bool disabled = false;
  bool written = false;
};

// One section ("repository:folder") and its entries in list order.
struct CMyTreeItem {
  std::u16string name;
  std::vector<auth_info_s> entries;
};

// ---- resources of the page
#define IDD_SVN_SERVER_DLG 1503
#define IDR_SVN_POPUP_MENU 1188
#define SVN_SUBMENU_WORK 17     // tree list: "WORK"
#define SVN_SUBMENU_AUTH 18     // access list
#define SVN_SUBMENU_LOAD 20     // button "L": "SVN FILE Open"
#define SVN_SUBMENU_REFRESH 21  // button "R": "SVN FILE Open"
#define IDI_SVN_STOPPED 177
#define IDI_SVN_RUNNING 178
#define IDI_SVN_SAVE_AUTH 173
#define IDI_SVN_REFRESH 164
#define IDI_SVN_LOAD 158
#define IDI_SVN_PAGE 143

// ---- controls of template 1503
#define IDC_SVN_FOLDER_EDIT 1057
#define IDC_SVN_START_BTN 1520
#define IDC_SVN_AUTOSTART_CHECK 1041
#define IDC_SVN_SHARED_CONF_CHECK 1330
#define IDC_SVN_CLOCK 1054
#define IDC_SVN_PROGRESS 1048
#define IDC_SVN_REFRESH_BTN 1523
#define IDC_SVN_LOAD_BTN 1067
#define IDC_SVN_SAVE_AUTH_BTN 1032
#define IDC_SVN_DEPTH_COMBO 5200
#define IDC_SVN_PORT_EDIT 5201
#define IDC_SVN_LOG_EDIT 1053
#define IDC_SVN_SAVE_ACCOUNTS_BTN 1522
#define IDC_SVN_ANON_LABEL 1043
#define IDC_SVN_ANON_READ_CHECK 1056
#define IDC_SVN_ANON_WRITE_CHECK 1038
#define IDC_SVN_CREATE_REPOS_BTN 32776
#define IDC_SVN_DELETE_BTN 1071
#define IDC_SVN_CHECKOUT_BTN 1035
#define IDC_SVN_BACKUP_BTN 1033
#define IDC_SVN_BACKUP_ALL_BTN 5207
#define IDC_SVN_RESTORE_NAME_EDIT 1036
#define IDC_SVN_RESTORE_BTN 1034
#define IDC_SVN_COMMON_PERM_BTN 1042
#define IDC_SVN_ADD_CHILD_BTN 32779
#define IDC_SVN_ADD_SIBLING_BTN 32780

// ---- lists and tab controls made in code
#define IDC_SVN_AUTH_LIST 9000
#define IDC_SVN_REPO_LIST 9001
#define IDC_SVN_GROUP_LIST 9003
#define IDC_SVN_SCORE_LIST 9007
#define IDC_SVN_REPO_TAB 9004
#define IDC_SVN_GROUP_TAB 9005
#define IDC_SVN_AUTH_TAB 9006

// ---- menu commands
#define ID_SVN_REFRESH 379
#define ID_SVN_CHECK_REVISION 1028
#define ID_SVN_LOG_SCORE 374
#define ID_SVN_LOAD_PASSWD 802
#define ID_SVN_LOAD_AUTHZ 362
#define ID_SVN_RANDOM_PASSWORD 801
#define ID_SVN_EDIT_NAME 578
#define ID_SVN_EDIT_COMMENT 579
#define ID_SVN_OPEN_EXPLORER 454
#define ID_SVN_ADD_CHILD 543
#define ID_SVN_ADD_SIBLING 546
#define ID_SVN_INIT_REPO 595
#define ID_SVN_BACKUP_REPO 321
#define ID_SVN_BACKUP_ALL 322
#define ID_SVN_DELETE_FOLDER 576
#define ID_SVN_STOP_SERVER 32773
#define ID_SVN_RESCAN_SAVED 1509  // also routed by the main window
#define ID_SVN_MENU_FIRST 321     // the enable rules cover 321 to 727
#define ID_SVN_MENU_LAST 727

// ---- messages a worker thread sends to the page's UI thread
#define WM_SVN_PUT_LOG (WM_APP + 0x61)          // lParam: const std::u16string* for the log view
#define WM_SVN_SERVER_CONTROLS (WM_APP + 0x62)  // wParam: the running flag

// ---- timers
#define SVN_TIMER_CLOCK 1          // 1000 ms, from OnInitDialog to DestroyWindow
#define SVN_TIMER_INIT_FOLDERS 2   // 100 ms, one shot: trunk, branches and tags of a new repository
#define SVN_TIMER_AUTOSTART 3      // 100 ms, one shot: start the server without messages

// The column-definition texts of the four lists.
#define SVN_REPO_LIST_COLUMNS \
  u":$7;idx:?50;Folder & SVN 저장소명:t150;Folder:?80;Revision:?30;Comment:?50;SVN:x30;On:b42;Date:?d60;읽기(익명):x60;쓰기(익명):x60;"
#define SVN_GROUP_LIST_COLUMNS u":#7;grpIDX:?;Used:x30;GroupName:60;Count:30;Members:250;Comment:100"
#define SVN_AUTH_LIST_COLUMNS \
  u":$7;repo:?10;p_idx:?10;dir:?;idx:?20;Folder:g120;ID/@Group:80;사용자 아이디:60;읽기:x40;쓰기:x40;Flags:#30"
#define SVN_SCORE_LIST_COLUMNS u":#7;No.:30;Cate:40;UserIdx:?;Author;Title;Details;Rev:40;Date:d60;Score;Score;"
// The clipboard format of group rows dragged onto list 9003.
#define SVN_GROUP_DRAG_FORMAT u"CSVNServerDlg_Group_Report"
#define SVN_DEPTH_CHOICES u"1:1-DEPTH; 3:3-DEPTH"

class CSVNServerDlg : public CXTPResizeDialog {
 public:
  CSVNServerDlg();
  ~CSVNServerDlg() override;
  CSVNServerDlg(const CSVNServerDlg&) = delete;
  CSVNServerDlg& operator=(const CSVNServerDlg&) = delete;

  // ---- What the host sets before the window is made
  void SetCompanyIndexPtr(const int* companyIndex) { m_pCompanyIndex = companyIndex; }
  void SetTypeIndex(int typeIndex) { m_nTypeIndex = typeIndex; }
  void SetDatabase(sqlite3* db) { m_pDb = db; }

  // Root folder in the system's form; a trailing '\' is added.
  void SetRootFolder(const std::u16string& root);
  const std::u16string& RootFolder() const { return m_strRoot; }
  // The default root for a type index: "C:\Repo_Db\" or "C:\Repo_Db<n>\".
  static std::u16string DefaultRootFolder(int typeIndex);
  // Settings key of the page: "<name>-<type index>".
  std::u16string SettingsKey(const char16_t* name) const;
  // The port typed into the page's edit: a number, capped to 65535; 0 for no number.
  static WORD ParsePort(const std::u16string& text);

  // ---- Settings and folders
  void SetRunSettings(const app_run_setting_s* run) { m_pRunSettings = run; }
  // Section "Settings", keys "<name>-<type index>"; each read with the current value as default.
  void LoadSettings();
  void SaveSettings() const;
  // The folders as the page starts: the local repository folder and the root
  // from their defaults when empty (root with a trailing ''), the tools
  // folder (folder of the Subversion client, with '') and the svnadmin path.
  void InitFolders();
  const std::u16string& LocalRepoFolder() const { return m_strLocalRepo; }
  void SetLocalRepoFolder(const std::u16string& folder) { m_strLocalRepo = folder; }
  const std::u16string& ToolsFolder() const { return m_strToolsDir; }
  const std::u16string& SvnadminPath() const { return m_strSvnadmin; }

  // ---- What the window shows
  // The status clock's text for the current time `now`.
  std::u16string StatusClockText(const SYSTEMTIME& now) const;
  // A tree row was selected: `names` are the row's name and its ancestors'
  // names from the top level down. Sets the selected path and depth, logs
  // them, and loads the repository's access rows when the row is at the
  // repository level (else empties them). Returns the caption of the access tab.
  std::u16string SelectTreeRow(const std::vector<std::u16string>& names);
  const std::u16string& SelectedRepoPath() const { return m_strSelPath; }
  int SelectedDepth() const { return m_nSelDepth; }
  void SetRepositoryDepth(int depth) { m_nRepoDepth = depth; }
  // The enable state of a menu command (321 to 727) while a menu is shown;
  // commands without a rule keep `current`.
  BOOL MenuCommandEnabled(UINT command, BOOL current) const;
  // The refusal text of "add child folder", empty when a child may be added.
  std::u16string AddChildRefusal() const;

  // ---- Access files and tables (message boxes are owned by the page window once it exists)
  static int WriteSvnserveConf(const std::u16string& path, int repoDepth, BOOL anonRead, BOOL anonWrite);
  int ReadAnonymousAccess();
  int LoadUserGroups(BOOL enabled);
  static int CountPasswdUsers(const std::u16string& path);
  // The same count over a file's bytes (UTF-8 after a byte-order mark, else ANSI).
  static int CountPasswdUsersInText(const std::string& bytes);
  int ImportAuthzFile(const std::u16string& path, BOOL createFolders);
  int LoadAccessRows(const std::u16string& root, const std::u16string& repoName, std::u16string* error);
  int WriteAccessFiles(int companyIndex, int typeIndex, const std::u16string* repoName, BOOL withPasswd);
  // Fills the section tree from the stored rules first; never writes an authz
  // without rules (gives 0 and leaves the file as it is).
  int WriteAuthzFromSectionTree();
  int FindOrAddRepository(int company, int type, const std::string& repoPath, int repoIdx, int* parentIdx,
                          int depth, BOOL create, std::string* description);
  int FindOrAddFolder(int company, int type, int repoIdx, const std::string& dirPath, int dirIdx);
  int StoreRuleRow(int company, int type, int repoIdx, int dirIdx, int userIdx, int groupIdx, int access);
  int SaveRepositoryRow(int company, int type, int repoIdx, int parentIdx, const std::string& path,
                        const std::string& comment, int depth, int status);
  int StoreAccessRule(int company, int type, int repoIdx, int parentIdx, const std::string& repoPath, int dirIdx,
                      const std::string& dirPath, int userIdx, int groupIdx, int access);

  // A folder holding format, db\format, db\fsfs.conf, conf\svnserve.conf and conf\authz.
  static BOOL IsSvnRepositoryFolder(const std::u16string& folder);
  // Walks the root from level 1 down to the max depth (hidden folders and
  // "_conf", "_backup_files", "cvs", ".svn" left out): with shared access
  // files every repository gets a new svnserve.conf for its level and the
  // common authz is rewritten from the stored rules. Returns the number of
  // repositories set; failures are logged.
  int RewriteRepositoryConfigs();
  void StopScan() { m_bScanStop = TRUE; }
  // The access list's row `row` had a check box changed: its rule is stored
  // under the selected repository path. 1 when stored.
  int OnAccessRowChecked(size_t row);
  // The access list's row `row` got a new folder text: a trailing '/' is
  // dropped and a new row for the same folder (read and write, new) follows it.
  void OnAccessRowValueChanged(size_t row, const std::string& folder);
  // Button "Save": the root's _conf folder, the group list and passwd.new
  // with its header. Returns the number of accounts saved (none yet); the
  // message to show goes to *message.
  int SaveAccounts(std::u16string* message, std::u16string* caption);

  // ---- Commands of the access files (message boxes owned by the page window)
  // Button "Save Auth": asks, writes passwd and authz, reports. The writer's result.
  int OnSaveAccessFiles();
  // "Load Password from SVN-Password File...": the users of the chosen file counted and reported.
  int OnLoadPasswordFile(const std::u16string& path);
  // "Load Authentication from SVN-Auth File...": the file imported (folders made) and reported.
  int OnLoadAuthzFile(const std::u16string& path);
  // Button "전체 권한저장": `repoCount` ticked repository rows of the tree;
  // checks, asks, rewrites every repository's configuration, reports.
  int OnApplyCommonPermissions(int repoCount);

  // True when `name` is one plain path part a repository or folder may carry.
  static bool IsPlainPathPart(const std::string& name);
  // True when every '/'-separated part of `path` is a plain path part.
  static bool IsPlainRepoPath(const std::string& path);

  // ---- State the window shows
  const std::vector<SvnUserGroup>& Groups() const { return m_groups; }
  const std::vector<SvnAuthRow>& AccessRows() const { return m_accessRows; }
  const std::map<std::u16string, CMyTreeItem>& SectionTree() const { return m_sectionTree; }
  const std::string& AdminUserId() const { return m_adminId; }
  const std::string& AdminPassword() const { return m_adminPwd; }
  int AdminUserIndex() const { return m_nAdminIdx; }
  BOOL AnonymousRead() const { return m_bAnonRead; }
  BOOL AnonymousWrite() const { return m_bAnonWrite; }
  void SetCurrentRepository(const std::u16string& name) { m_strCurRepo = name; }
  // A copy of the log text (appends come from the UI thread and the workers).
  std::u16string LogText() const;
  // Appends to the log text; with `stamp` the entry starts with the local
  // date and time. At most 301 characters an entry (longer ones are cut).
  // Safe from any thread. Returns 1 when written.
  int AppendLog(const std::u16string& text, const std::u16string* second = nullptr, BOOL stamp = FALSE);

  // ======== the window (svn_server_wnd.cpp)
  // The host sets the run settings, the company-index pointer, the type index
  // and the database (above), then makes the page a child of its tab control:
  //   page->Create(IDD_SVN_SERVER_DLG, parent);
  BOOL Create(UINT templateId, CWnd* parent) override;
  using CXTPResizeDialog::Create;
  // Takes the root from the folder edit, saves the settings, kills timer 1,
  // stops svnserve and destroys the window.
  BOOL DestroyWindow() override;
  void DoDataExchange(CDataExchange* dx) override;
  // Disable and enable the page window.
  virtual void BeginModalState();
  virtual void EndModalState();
  // Keys of list 9001 go to the tree; Escape is swallowed.
  BOOL PreTranslateMessage(MSG* msg) override;
  BOOL OnInitDialog() override;
  void OnOK() override;      // nothing: Enter never closes the page
  void OnCancel() override;  // hides the page

  // Controls (their windows exist once the page does).
  CMyReportCtrl& RepoList() { return m_listRepo; }
  CMyReportCtrl& GroupList() { return m_listGroup; }
  CMyReportCtrl& AuthList() { return m_listAuth; }
  CMyReportCtrl& ScoreList() { return m_listScore; }
  CXTPTabControl& RepoTab() { return m_tabRepo; }
  CXTPTabControl& GroupTab() { return m_tabGroup; }
  CXTPTabControl& AuthTab() { return m_tabAuth; }
  CXTPBrowseEdit& FolderEdit() { return m_folderEdit; }
  CEdit& LogView() { return m_logView; }
  CButtonST& StartButton() { return m_btnStart; }
  HMENU PopupMenu() const { return m_menu.GetSafeHmenu(); }

  // List 9003 from Groups(), list 9000 from AccessRows() (new rows marked modified).
  void FillGroupList();
  void FillAccessList();
  // The root's common "_conf\authz" imported into the database (at creation and on Refresh).
  int ImportRootAuthz();
  // Static 1054 gets StatusClockText for the local time.
  void ShowStatusClock();
  // Button 1520's caption and icon, the enabled state of the folder edit, the
  // port edit and combo 5200, the other icons, and the lists redrawn. Safe
  // from any thread (a worker's call waits for the page's UI thread).
  void UpdateServerControls(BOOL running);
  // All controls into the page's fields: root folder (with '\'), port, max
  // depth, the four check boxes.
  void ReadControls();

  // The path of a tree row: its name (cell 2) or folder (cell 3) and its
  // ancestors' joined by `joiner`, its level (counted to 21) and its "SVN" state.
  CString GetRowPath(CXTPReportRow* row, TCHAR joiner, int cell, int* level, BOOL* isRepository);
  // List 9001's selection: the selected path, depth, log line, the caption
  // of tab "Auth Users" and the access rows (see SelectTreeRow).
  void OnRepoSelectionChanged();

  // ---- command routing: every command id of the page reaches one handler
  using Handler = void (CSVNServerDlg::*)();
  struct CommandRoute {
    UINT id;
    Handler handler;
  };
  // The page's table (ids of the buttons, the pop-up menus and the host).
  static const CommandRoute* CommandTable(size_t* count);
  // Runs the handler of `id`; FALSE when the table has none.
  BOOL RouteCommand(UINT id);
  // The list and cell a context menu was opened on.
  struct MenuContext {
    UINT listId = 0;
    int column = -1;
    int row = -1;
    CXTPReportRecord* record = nullptr;
  };
  const MenuContext& LastMenuContext() const { return m_menuCtx; }

  // ---- handlers of the page's own commands (svn_server_wnd.cpp)
  void OnStartStopClicked();         // 1520: ToggleServer(TRUE)
  void OnRefreshMenuButton();        // 1523: sub-menu 21 under the button
  void OnLoadMenuButton();           // 1067: sub-menu 20 under the button
  void OnSaveAuthClicked();          // 1032: OnSaveAccessFiles
  void OnSaveAccountsClicked();      // 1522: SaveAccounts and its message
  void OnCommonPermissionsClicked(); // 1042: OnApplyCommonPermissions over the ticked repository rows
  void OnLoadPasswordCmd();          // 802: file dialog, OnLoadPasswordFile
  void OnLoadAuthzCmd();             // 362: file dialog, OnLoadAuthzFile
  void OnRescanSavedCmd();           // 1509: rescan, "환경설정을 성공적으로 저장했습니다."
  void OnOpenExplorerCmd();          // 454: the selected repository's folder in the file manager
  void OnAddChildCmd();              // 543: refused past the max depth, else OnAddChildRow
  void OnRandomPasswordCmd();        // 801: no action
  void OnSharedConfChecked();        // 1330
  void OnAutoStartChecked();         // 1041
  void OnAnonReadChecked();          // 1056
  void OnAnonWriteChecked();         // 1038
  void OnDepthComboChanged();        // 5200, selection change

  // ======== server runner, backup, restore, checkout and log (svn_server_run.cpp)
  std::u16string ExpandCommand(const std::u16string& tmpl, const std::u16string& path, const std::u16string& repo,
                               const std::u16string& folder, const std::u16string& outFolder,
                               const std::u16string& message) const;
  // 1 when the server was started.
  int ToggleServer(BOOL interactive);
  // 1 when the runner was started or a running server was stopped.
  int StartServer(BOOL interactive);
  void StopServer();
  // The runner thread's body: svnserve's exit code, 0 when nothing was started.
  int RunSvnserve(const std::u16string& root, const std::u16string& commandLine);
  // Number of folder commands that ran to completion.
  int CreateInitialFolders(const std::u16string& repoPath);
  // Number of repositories queried.
  int CheckRevisions();
  // GfxSVNGetLog's result, 0 when not run.
  int ShowLogScores();
  // Number of repositories chosen.
  int StartBackup(BOOL all);
  // The backup thread's body; 0.
  int BackupRepositories();
  void RestoreFromDumps();
  // 1 on success; the error text otherwise.
  int CheckoutRepository(const std::u16string& path, const std::u16string& repo, const std::u16string& target,
                         std::u16string* error);
  BOOL IsServerRunning() const { return m_bServerRunning; }
  BOOL IsBackupRunning() const { return m_bBackupRunning; }
  // The address svnserve listens on; empty (the default): every interface.
  void SetListenHost(const std::string& host) { m_strListenHost = host; }
  // "종료: ...\r\n종료 코드:[%d]" of the last svnserve run, and its code.
  std::u16string ExitCodeText() const;
  int LastExitCode() const;
  // The root's "_backup_files" folder (set by each start), where restores look first.
  const std::u16string& BackupFolder() const { return m_strBackupDir; }
  // The name a restore creates (edit 1036 once the window exists).
  void SetRestoreName(const std::u16string& name) { m_strRestoreName = name; }
  // Steps after the choice of StartBackup: asks, stops a running server and
  // backs `paths` (relative to the root) up on the backup thread, which starts
  // the server again when it ran. The number of repositories, 0 when none went.
  int StartBackupOf(std::vector<std::u16string> paths);
  // Blocks until the backup thread ended (a backup started by StartBackup).
  void WaitForBackup();
  // Ends svnserve and the backup thread and waits for both; the page's last
  // member calls it, so no worker outlives what it uses.
  void EndWorkers();
  // Handlers.
  void OnStopServerCmd();        // 32773
  void OnCheckRevisionCmd();     // 1028
  void OnLogScoreCmd();          // 374
  void OnBackupSelectedCmd();    // 1033, 321
  void OnBackupAllCmd();         // 5207, 322
  void OnRestoreClicked();       // 1034
  void OnCheckoutClicked();      // 1035
  void OnInitialFoldersTimer();  // timer 2

  // ======== repository tree (svn_server_tree.cpp)
  static BOOL HasSvnserveConf(const std::u16string& folder);
  void ScanRepositoryTree();
  // Folders and files seen.
  int ScanFolder(CXTPReportRecord* parent, int level, const std::u16string& folder, const std::u16string& prefix);
  CSVNRepoRecord* AddTreeRow(CXTPReportRecord* parent, int repoIdx, LPCTSTR name, LPCTSTR comment,
                             BOOL isRepository, BOOL expand, BOOL focus);
  void InitializeRepository(CXTPReportRow* row);
  // The number of rows made; counts of repositories, folders and excluded rows, and the error flag.
  int CreateMarkedFolders(BOOL create, int* repoCount, int* folderCount, int* excludedCount, BOOL* error);
  // Number of repositories created.
  int CreateMarkedRepositories(const std::u16string& root);
  // Number of configured folders under the root.
  int SelectFirstRepository();
  void RefreshTree();
  void DeleteSelectedRows();
  // 1 when everything was deleted.
  int DeleteFolderContents(const std::u16string& pattern, BOOL removeFolder);
  // Keys of list 9001 (Enter, Shift+Enter, Ctrl+Enter); TRUE when used.
  BOOL OnTreeKey(MSG* msg);
  // List 9001 notifications.
  void OnTreeRequestEdit(XTP_NM_REPORTREQUESTEDIT* nm);
  void OnTreeValueChanged(XTP_NM_REPORTRECORDITEM* nm);
  void OnTreeCellButton(XTP_NM_REPORTITEMCONTROL* nm);
  // Handlers.
  void OnRefreshCmd();           // 379
  void OnAddChildRow();          // 32779; 543 once allowed
  void OnAddSiblingRow();        // 32780, 546
  void OnCreateReposClicked();   // 32776
  void OnDeleteRowsCmd();        // 1071, 576
  void OnEditTreeNameCmd();      // 578
  void OnEditTreeCommentCmd();   // 579
  void OnInitRepositoryCmd();    // 595
  // What the last scan found: the repository level, the deepest repository,
  // the number of repositories and the row it selected (null: none).
  int RepositoryDepth() const { return m_nRepoDepth; }
  int DeepestRepository() const { return m_nDeepestRepo; }
  int RepositoryCount() const { return m_nRepoCount; }
  CXTPReportRecord* ScanSelectedRecord() const { return m_pSelRecord; }
  // The empty row that waits for a name.
  CSVNRepoRecord* PendingRow() const { return m_pPendingRow; }
  // The repository SelectFirstRepository made current.
  const std::u16string& CurrentRepository() const { return m_strCurRepo; }

  // Page fields (defaults as the page starts).
  WORD m_nPort = 3690;
  WORD m_nAdminPort = 5001;
  int m_nMaxDepth = 1;
  BOOL m_bSharedAccessFiles = FALSE;
  BOOL m_bStartServerOnCreated = FALSE;

 protected:
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnTimer(UINT_PTR id) override;
  void OnPaint() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  HBRUSH OnCtlColor(HDC dc, CWnd* control, UINT kind) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // Window part.
  void CreateLists();
  void ShowListMenu(UINT listId, XTP_NM_REPORTRECORDITEM* nm);
  void ShowButtonMenu(UINT buttonId, int subMenu);
  void OnMenuCommandUpdate(HMENU menu);
  void PutLogView(const std::u16string& text);
  int TickedRepositoryRows();
  CXTPBrowseEdit m_folderEdit;
  CEdit m_portEdit, m_restoreEdit, m_logView;
  CComboBox m_depthCombo;
  CButtonST m_btnStart, m_btnRefresh, m_btnLoad, m_btnSaveAuth;
  CButton m_chkAutoStart, m_chkShared, m_chkAnonRead, m_chkAnonWrite;
  CStatic m_clock;
  CProgressCtrl m_progress;
  CXTPTabControl m_tabRepo, m_tabGroup, m_tabAuth;
  CMyReportCtrl m_listRepo, m_listGroup, m_listAuth, m_listScore;
  CMenu m_menu;
  MenuContext m_menuCtx;
  std::thread::id m_uiThread;
  HICON m_hPageIcon = nullptr;
  std::vector<std::u16string> m_viewQueue;  // log-view texts of worker threads (under m_logLock)

  // Server runner, backup and restore state (svn_server_run.cpp).
  std::atomic<BOOL> m_bServerRunning{FALSE};
  std::atomic<BOOL> m_bServerWasRunning{FALSE};
  std::atomic<BOOL> m_bBackupRunning{FALSE};
  std::atomic<BOOL> m_bBackupStop{FALSE};
  std::thread m_runner, m_backupThread;
  int m_nExitCode = 0;
  std::u16string m_strExitText;
  BOOL m_bInitFoldersPending = FALSE;
  std::u16string m_strInitFoldersRepo;
  std::vector<std::u16string> m_backupList;
  std::u16string m_cmdCreate = kSvnCmdCreate, m_cmdCheckoutFolders = kSvnCmdCheckoutFolders,
                 m_cmdCheckout = kSvnCmdCheckout, m_cmdUpdate = kSvnCmdUpdate, m_cmdList = kSvnCmdList,
                 m_cmdCleanup = kSvnCmdCleanup, m_cmdMkdir = kSvnCmdMakeFolder,
                 m_cmdInitFolders = kSvnCmdInitialFolders, m_strTrunkName = kSvnDefaultTrunk;
  // The svnserve process (owned by the runner thread, which closes it; the
  // UI thread only ends it) and the rest of the runner's state, under m_runLock.
  mutable std::mutex m_runLock;
  bool m_bStopRequested = false;  // a stop that came before the runner started svnserve
  HANDLE m_hSvnProcess = nullptr;
  std::atomic<bool> m_bRunnerDone{true}, m_bBackupDone{true}, m_bClosing{false};
  std::string m_strListenHost;
  std::u16string m_strBackupDir, m_strRestoreName;
  void JoinRunner();
  void ClearRunner(int exitCode, BOOL log);
  void RestartServerSilently();
  WORD PortFromControls();
  void OnConsoleOutput(const char* data, int length);
  static int ConsoleOutput(void* context, const char* data, int length, int, int, int);
  int RunConsoleCommand(const struct svn_command_s& cmd, const std::u16string& folder, const std::u16string& inputFile,
                        DWORD timeoutMs, DWORD* status, std::string* output);
  std::vector<std::u16string> TickedRepositoryPaths(TCHAR joiner, BOOL focusedOnly, std::vector<CXTPReportRow*>* rows);

  // Repository tree state (svn_server_tree.cpp).
  CSVNRepoRecord* m_pPendingRow = nullptr;
  CXTPReportRecord* m_pSelRecord = nullptr;
  int m_nRepoCount = 0;
  BOOL m_bTreeScanning = FALSE;  // rows are populated once the scan ends
  // svnadmin of the tools folder creates `folder` (run in `workFolder` when
  // given, its output to the log with `toLog`): the exit code, -1 when it could not start.
  int RunSvnadminCreate(const std::u16string& folder, const std::u16string& workFolder, BOOL toLog);
  // trunk, branches and tags made in the repository through svnserve on the
  // page's port, the password on svn's standard input. Commands that
  // succeeded; " : <status>" per failed one goes to *failed.
  int RunInitialFolderCommands(const std::u16string& repoPath, const std::string& uid, const std::string& pwd,
                               std::u16string* failed);

  // Page part.
  int Company() const;
  int Type(int type) const { return type < 1 ? m_nTypeIndex : type; }
  bool FillSectionTreeFromRules();
  void RewriteLevel(const std::u16string& folder, int level, int* count);

  const app_run_setting_s* m_pRunSettings = nullptr;
  const int* m_pCompanyIndex = nullptr;
  int m_nTypeIndex = 1;
  sqlite3* m_pDb = nullptr;
  std::u16string m_strRoot;
  std::u16string m_strCurRepo;
  std::u16string m_strLocalRepo, m_strToolsDir, m_strSvnadmin, m_strSelPath;
  int m_nSelDepth = 0;
  BOOL m_bScanStop = FALSE;
  int m_nRepoDepth = -1;    // level of the repositories, -1 until the first scan
  int m_nDeepestRepo = -1;  // deepest repository the scan found
  SYSTEMTIME m_lastBackup{};
  // The backup schedule the status clock shows; nothing changes it yet.
  int m_nSchedule = 3, m_nShutdownKind = 1, m_nCountdown = 0;
  SYSTEMTIME m_schedTime{}, m_shutdownTime{};
  std::u16string m_strLog;
  mutable std::mutex m_logLock;  // one append at a time
  BOOL m_bAnonRead = FALSE, m_bAnonWrite = FALSE;
  std::vector<SvnUserGroup> m_groups;
  std::vector<SvnAuthRow> m_accessRows;
  std::map<std::u16string, CMyTreeItem> m_sectionTree;  // ordered by code unit
  std::string m_adminId, m_adminPwd;
  int m_nAdminIdx = 0;

  // Last member, so destroyed first: the workers end while all they use exists.
  struct WorkerGuard {
    CSVNServerDlg* page;
    ~WorkerGuard() { page->EndWorkers(); }
  } m_workerGuard{this};
};
