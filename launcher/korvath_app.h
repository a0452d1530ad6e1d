#pragma once
// CBXAppRegisterApp: the launcher's application object. Start-up finds the
// outside tools, parses the command line, opens the data and settings
// databases, keeps the program to one instance, asks the web API for a newer
// release, fills the record every plug-in receives and creates the main
// window; the exit step saves the project settings, closes the databases,
// deletes the main window and releases the single-instance guard.
#include <cstdint>
#include <string>
#include <vector>

#include "app_run_setting.h"
#include "cmdline_info.h"
#include "launcher_setup.h"
#include "login_info.h"
#include "platform/ui/app.h"
#include "release_check.h"
#include "screen_windows.h"
#include "search_condition.h"
#include "vexa_contract.h"

class CMainWnd;
struct multilingual_values_s;

#define KV_COMPANY_CODE u"TARVEL"
#define KV_REGISTRY_KEY u"Tarvel"

class CBXAppRegisterApp : public CWinApp {
 public:
  CBXAppRegisterApp();
  ~CBXAppRegisterApp() override;

  void SetArguments(std::vector<std::u16string> args) { m_args = std::move(args); }
  BOOL InitInstance() override;
  int ExitInstance() override;

  // Opens the settings database (null: its default path), closing an open one first. 1 or 0.
  int OpenSettingsDb(LPCTSTR path);

  // The text of a word in a language, from the settings database (opened first
  // when it is not open): a heap text the caller frees, or null. A language
  // below 1 means the default language.
  TCHAR* GetTextByLangId(LPCTSTR key, LPCTSTR english, LPCTSTR korean, int refId, int language, BOOL recordFlag,
                         int project, multilingual_values_s* values);
  // The same for callers that hold the application object as a context.
  static TCHAR* TextLookup(void* app, LPCTSTR key, LPCTSTR english, LPCTSTR korean, int refId, int language,
                           BOOL recordFlag, int project, multilingual_values_s* values);
  void SetDefaultLanguage(int language) { m_nDefaultLanguage = language; }
  login_info_s& User() { return m_user; }

  // The update dialog's caption lookup: the text of (key, English, Korean) in
  // `out` (DOWNLOAD_TEXT_CAPACITY characters); 0 without a buffer or a text.
  static int DownloadTextCallback(void* app, const TCHAR* key, const TCHAR* english, const TCHAR* korean,
                                  const TCHAR* unused, int a, int language, TCHAR* out, void* unused2);
  // The update dialog's module callback (service 12): type 2 records a module
  // release, type 3 reads its version, type 5 sets the menu entry's release
  // version, each in the shared record's database or, while that is empty,
  // the settings database. The called function's result; 0 otherwise.
  static int DownloadVersionCallback(void* app, int service, int type, int company, int branch, int user,
                                     int fourth, int subIndex, const TCHAR* moduleCode, const TCHAR* title,
                                     const TCHAR* versionName, int fileIndex, int version, int unpackResult);
  // The release check's reply values: the package version (0 when none above
  // 0 was named) and the minimum access level (-1 when absent).
  int ReleasePackageVersion() const { return m_nPkgVersion; }
  int ReleaseMinAccessLevel() const { return m_nMinAccessLevel; }
  app_run_setting_s& Settings() { return m_settings; }
  SharedWnds_s& Shared() { return m_shared; }

  const CMyAppSharedCmdLineInfo& CmdLine() const { return m_cmdInfo; }
  const launcher_paths_s& Paths() const { return m_paths; }
  const launcher_tools_s& Tools() const { return m_tools; }
  CMainWnd* MainWindow() const { return m_pMainWndObj; }
  // The capture windows (start-up makes the first one; the main window toggles it).
  const OcrCaptureWndList& CaptureWnds() const { return m_captureWnds; }

  // ---- Git server events
  // One event of the Git server page in the data database (WX_GIT_LOG, and
  // the repository's WX_GIT_REPOSITORY row); nothing without the database or
  // a time. Safe from any thread. Returns 0.
  int WriteGitLog(int status, LPCTSTR kind, LPCTSTR user, LPCTSTR repo, LPCTSTR branch, LPCTSTR message,
                  LPCTSTR time, LPCTSTR remote, LPCTSTR commit, uint64_t size);
  sqlite3* DataDb() const { return m_pDataDb; }

 private:
  std::vector<std::u16string> m_args;
  CMyAppSharedCmdLineInfo m_cmdInfo;
  launcher_paths_s m_paths;
  launcher_tools_s m_tools;
  std::u16string m_strSettingsFolder, m_strSettingsDb, m_strDataDb, m_strAppCode;
  sqlite3* m_pSettingsDb = nullptr;
  sqlite3* m_pDataDb = nullptr;
  HANDLE m_hMutex = nullptr;
  UINT m_nOneAppMsg = 0;
  SharedWnds_s m_shared{};
  login_info_s m_user{};
  dual_login_s m_dualLogin{};  // the login dialog's record
  app_run_setting_s m_settings{};
  search_condition_s m_search{};
  kv_pc_identity_s m_pc;
  int m_nDefaultLanguage = 0;
  int m_nPkgVersion = 0;
  int m_nMinAccessLevel = -1;
  void RunDownloadDialog(const kv_release_check_s& check);
  CMainWnd* m_pMainWndObj = nullptr;
  OcrCaptureWndList m_captureWnds;
};
