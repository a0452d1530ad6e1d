#pragma once
// The launcher's Subversion server page: the repository root, its svnserve
// access files and the Subversion tables of the page's database.
//
// This header holds the page's state and its access-file and table
// operations, which need no window: the window part calls them.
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

#include "platform/base/types.h"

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

class CSVNServerDlg {
 public:
  CSVNServerDlg();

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

  // ---- Access files and tables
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
  void SetWindow(HWND wnd) { m_hWnd = wnd; }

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

  // Page fields (defaults as the page starts).
  WORD m_nPort = 3690;
  WORD m_nAdminPort = 5001;
  int m_nMaxDepth = 1;
  BOOL m_bSharedAccessFiles = FALSE;
  BOOL m_bStartServerOnCreated = FALSE;

 private:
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
  HWND m_hWnd = nullptr;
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
};
