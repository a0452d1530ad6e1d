// The launcher's start-up and exit.
#include "korvath_app.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>

#include "download_dlg.h"
#include "file_checks.h"
#include "launcher_log.h"
#include "main_wnd.h"
#include "platform/base/codepage.h"
#include "platform/base/format.h"
#include "platform/base/lasterror.h"
#include "platform/base/tchar.h"
#include "platform/fs/path.h"
#include "platform/sys/instance.h"
#include "platform/sys/module.h"
#include "platform/sys/profile.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/window.h"
#include "project_save.h"
#include "run_settings.h"
#include "settings_db.h"
#include "settings_modules.h"
#include "settings_words.h"
#include "startup_file.h"
#include "window_helpers.h"

namespace {

constexpr char16_t kAlreadyRunning[] =
    u"이미 실행중인 화면을 표시합니다.(중복 실행되지 않습니다.)\n이전에 실행한 어플 화면이 정상적으로 표시되었나요?\n\n"
    u"혹시 어플 화면이 표시되지 않는다면, \n우측 하단(Tray)의 어플 실행 아이콘을 더블클릭 하세요.\n\n"
    u"혹은 작업관리자에서 프로세스를 종료하시기 부탁드립니다.";
constexpr char16_t kAlreadyRunningCaption[] = u"이미 실행중입니다";
constexpr char16_t kAlreadyRunningNoMsg[] =
    u"프로그램이 이미 실행 중 입니다.\n트레이 영역을 보시면, 어플 아이콘이 있습니다.\n\n해당 아이콘을 더블클릭하거나, "
    u"오른쪽 버튼을 누르시면\r\n프로그램 화면을 표시할 수 있습니다.\n==========================\n어플 코드 : %s-%s";

int CreatedFunctionReturningZero(void*, int, UINT, int, CWnd*, int, void*, void*, TCHAR*, DWORD, int) { return 0; }
int ReservedReturningZero(void*, int, void*) { return 0; }

std::string U8(const std::u16string& s) { return platform::WideToUtf8(s); }

}  // namespace

CBXAppRegisterApp::CBXAppRegisterApp() : CWinApp(u"Korvath") {}

CBXAppRegisterApp::~CBXAppRegisterApp() {
  delete m_pMainWndObj;
  DestroyCaptureWnds(&m_captureWnds);
  if (m_pSettingsDb) sqlite3_close(m_pSettingsDb);
  if (m_pDataDb) sqlite3_close(m_pDataDb);
  if (m_hMutex) CloseHandle(m_hMutex);
  GfxClearAppRunSettings(&m_settings, 0);
}

int CBXAppRegisterApp::OpenSettingsDb(LPCTSTR path) {
  if (m_pSettingsDb) {
    sqlite3_close(m_pSettingsDb);
    m_pSettingsDb = nullptr;
  }
  const std::string native = platform::NativePath(path ? std::u16string(path) : m_strSettingsDb);
  if (native.empty()) return 0;
  if (sqlite3_open_v2(native.c_str(), &m_pSettingsDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    sqlite3_close(m_pSettingsDb);
    m_pSettingsDb = nullptr;
    return 0;
  }
  return 1;
}

TCHAR* CBXAppRegisterApp::GetTextByLangId(LPCTSTR key, LPCTSTR english, LPCTSTR korean, int refId, int language,
                                          BOOL recordFlag, int project, multilingual_values_s* values) {
  if (language < 1) language = m_nDefaultLanguage;
  if (!m_pSettingsDb && !OpenSettingsDb(nullptr)) return nullptr;
  return GfxVexaGetTextByLangId(m_pSettingsDb, static_cast<int>(m_user.com_idx), 0, key, english, korean, refId,
                                language, recordFlag, project, values);
}

TCHAR* CBXAppRegisterApp::TextLookup(void* app, LPCTSTR key, LPCTSTR english, LPCTSTR korean, int refId,
                                     int language, BOOL recordFlag, int project, multilingual_values_s* values) {
  if (!app) return nullptr;
  return static_cast<CBXAppRegisterApp*>(app)->GetTextByLangId(key, english, korean, refId, language, recordFlag,
                                                               project, values);
}

int CBXAppRegisterApp::DownloadTextCallback(void* app, const TCHAR* key, const TCHAR* english, const TCHAR* korean,
                                            const TCHAR* unused, int a, int language, TCHAR* out, void* unused2) {
  (void)unused;
  (void)unused2;
  if (!out) return 0;
  out[0] = 0;
  TCHAR* text = TextLookup(app, key, english, korean, a, language, TRUE, 0, nullptr);
  if (!text) return 0;
  const std::u16string t = std::u16string(text).substr(0, DOWNLOAD_TEXT_CAPACITY - 1);
  std::memcpy(out, t.c_str(), (t.size() + 1) * sizeof(TCHAR));
  std::free(text);
  return 1;
}

int CBXAppRegisterApp::DownloadVersionCallback(void* app, int service, int type, int company, int branch, int user,
                                               int fourth, int subIndex, const TCHAR* moduleCode, const TCHAR* title,
                                               const TCHAR* versionName, int fileIndex, int version,
                                               int unpackResult) {
  (void)branch;
  (void)user;
  (void)subIndex;
  auto* self = static_cast<CBXAppRegisterApp*>(app);
  if (!self || service != 12) return 0;
  sqlite3* db = self->m_shared.m_db;
  if (!db && (self->m_pSettingsDb || self->OpenSettingsDb(nullptr))) db = self->m_pSettingsDb;
  switch (type) {
    case 2:
      return GfxUpdateAppModuleInfo(db, company, fourth, fileIndex, 0, 5, moduleCode, title, versionName, version,
                                    unpackResult);
    case 3: {
      int unused = 0;
      return GfxGetModuleLastVersion(db, company, fourth, fileIndex, &unused, FALSE);
    }
    case 5:
      return GfxUpdateAppMenuModuleVersion(db, company, self->m_settings.project_idx, moduleCode, title, versionName,
                                           version, unpackResult);
    default:
      return 0;
  }
}

void CBXAppRegisterApp::RunDownloadDialog(const kv_release_check_s& check) {
  CDownloadDlg dlg(nullptr, &m_settings, m_paths.programFolder.c_str(), &m_user, &m_search);
  dlg.SetTitleBoxArea(18, 11, 500, 40);
  dlg.SetKeywordCheckCallback(this, &CBXAppRegisterApp::DownloadTextCallback);
  const int language = m_settings.language_type;
  TCHAR* ok = GetTextByLangId(u"download.install", u"Download + Install", u"다운로드 + 설치", 0, language, TRUE, 0,
                              nullptr);
  TCHAR* cancel = GetTextByLangId(u"cancel", u"Cancel", u"취소", 0, language, TRUE, 0, nullptr);
  dlg.SetButtonText(ok, cancel);
  std::free(ok);
  std::free(cancel);
  dlg.SetXMLPtr(check.reply);

  std::u16string bg = m_paths.programFolder + u"res\\download-bg.png";
  if (!FILEEXISTS_W(bg.c_str())) bg = m_paths.programFolder + u"res\\download_bg.png";
  m_nPkgVersion = check.pkgVersion > 0 ? check.pkgVersion : 0;
  m_nMinAccessLevel = check.minAccessLevel;
  if (check.totalCount <= 0) return;
  if (FILEEXISTS_W(bg.c_str())) dlg.SetBackgroundFile(bg.c_str());
  dlg.SetCallbackFx(this, &CBXAppRegisterApp::DownloadVersionCallback);
  dlg.SetCurAppInfo(m_settings.app_title, m_settings.app_version, m_settings.app_pkg_name);
  if (m_shared.m_db) {
    sqlite3_close(m_shared.m_db);
    m_shared.m_db = nullptr;
  }
  if (m_pSettingsDb) {
    sqlite3_close(m_pSettingsDb);
    m_pSettingsDb = nullptr;
  }
  const INT_PTR result = dlg.DoModal();
  KvLog("release check: download dialog ended with %d (blocked %d, full install %d, installed %d, failed %d)",
        static_cast<int>(result), dlg.IsBlocked() ? 1 : 0, dlg.IsFullInstall() ? 1 : 0, dlg.GetInstalledCount(),
        dlg.GetFailedCount());
  // The callback may have opened the settings database: start from a fresh handle.
  if (!OpenSettingsDb(nullptr)) return;
  const std::u16string name(dlg.GetPkgVersionName().GetString());
  const std::u16string path(dlg.GetPkgFilePath().GetString());
  if (result == IDOK && dlg.IsFullInstall() && !path.empty() && !name.empty()) {
    // The database is closed by the call: reopen it for the rest of the start-up.
    GfxUpdateAppVersion(m_pSettingsDb, &m_settings, nullptr, name.c_str(), dlg.GetPkgVersion(), path.c_str(), TRUE,
                        nullptr, nullptr, -1, nullptr, -1, TRUE);
    m_pSettingsDb = nullptr;
    OpenSettingsDb(nullptr);
    KvLog("release check: package %s downloaded for installation", U8(path).c_str());
  } else if (result == IDOK && dlg.GetInstalledCount() > 0) {
    // Modules were installed: the highest version now installed, and its text.
    const int version = dlg.GetPkgVersion() > 0 ? dlg.GetPkgVersion() : m_settings.last_version;
    const std::u16string text = !name.empty() ? name : std::u16string(m_settings.app_version ? m_settings.app_version : u"");
    TCHAR title[MAX_PATH] = {}, fullTitle[MAX_PATH] = {};
    GfxUpdateAppVersion(m_pSettingsDb, &m_settings, nullptr, text.empty() ? nullptr : text.c_str(), version,
                        path.empty() ? nullptr : path.c_str(), FALSE, title, fullTitle, -1, nullptr, -1, TRUE);
    KvLog("release check: version %d recorded", m_settings.last_version);
  }
}

BOOL CBXAppRegisterApp::InitInstance() {
  platform::ui::EnsureApplication();

  // Where the program lives, and the outside tools beside it or on PATH.
  TCHAR exe[MAX_PATH * 4] = {};
  GetModuleFileName(nullptr, exe, MAX_PATH * 4);
  m_paths = KvSplitExePath(exe);
  if (!m_paths.parentFolder.empty() || m_paths.programFolder.find(u'\\') != std::u16string::npos)
    m_tools = KvFindLauncherTools(m_paths);
  KvLog("program folder %s; 7-Zip \"%s\", rh \"%s\", signtool \"%s\"", U8(m_paths.programFolder).c_str(),
        U8(m_tools.sevenZip).c_str(), U8(m_tools.rhPath).c_str(), U8(m_tools.signtoolPath).c_str());

  platform::AppProfile().SetRegistryKey(KV_REGISTRY_KEY);
  m_cmdInfo.ParseCommandLine(m_args);

  GfxSetExeFolder(m_paths.programFolder.c_str());
  m_strSettingsFolder = m_paths.programFolder + u"Settings\\";
  ::mkdir(platform::NativePath(m_paths.programFolder + u"logs").c_str(), 0755);

  // The data database, open until exit, with its tables.
  m_strSettingsDb = m_strSettingsFolder + u"app-settings.db";
  m_strDataDb = m_strSettingsFolder + u"data.db";
  if (m_pDataDb) sqlite3_close(m_pDataDb);
  m_pDataDb = KvOpenDataDb(m_strDataDb);
  KvLog(m_pDataDb ? "data database open: %s" : "data database not opened: %s", U8(m_strDataDb).c_str());

  // The single-instance name: company code and application code.
  m_strAppCode = m_cmdInfo.m_bSignage ? u"TQAPP_SIGNAGE" : m_cmdInfo.m_bNotepad ? u"TQAPP_NOTEPAD" : u"TQ_VEXA_SINGLE_APP";
  GfxLoadCompanyInfoFromSettingDb(m_strSettingsDb.c_str(), &m_settings, TRUE);
  if (m_settings.app_pkg_name && m_settings.app_pkg_name[0]) m_strAppCode = m_settings.app_pkg_name;

  const std::u16string mutexName = platform::StrFormatW(u"%s.%s", KV_COMPANY_CODE, m_strAppCode.c_str());
  m_hMutex = CreateMutex(nullptr, TRUE, mutexName.c_str());
  if (m_hMutex && GetLastError() == ERROR_ALREADY_EXISTS) {
    CloseHandle(m_hMutex);
    m_hMutex = nullptr;
    KvLog("another instance holds %s", U8(mutexName).c_str());
    m_nOneAppMsg = RegisterWindowMessage(KV_ONE_APP_MSG_NAME);
    if (m_nOneAppMsg) {
      DWORD_PTR answer = 0;
      SendMessageTimeout(HWND_BROADCAST, m_nOneAppMsg, ID_KV_SHOW_WND, 0, SMTO_NORMAL, 1000, &answer);
      MessageBox(nullptr, kAlreadyRunning, kAlreadyRunningCaption, MB_OK | MB_ICONINFORMATION);
      return FALSE;
    }
    if (HWND running = FindWindow(KV_MAIN_WND_CLASS, nullptr)) {
      PostMessage(running, WM_COMMAND, ID_KV_SHOW_WND, 0);
      return FALSE;
    }
    const std::u16string text = platform::StrFormatW(kAlreadyRunningNoMsg, KV_COMPANY_CODE, m_strAppCode.c_str());
    MessageBox(nullptr, text.c_str(), u"ERROR", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
    return FALSE;
  }
  KvLog("single-instance guard %s", U8(mutexName).c_str());

  // Initial settings from the settings database, for the command line's company when it names one.
  std::u16string coId = m_cmdInfo.m_szCoId, coName = m_cmdInfo.m_szCoName;
  if (coId.empty() || coName.empty()) {
    coId = m_settings.sid ? m_settings.sid : u"";
    coName = m_settings.com_name ? m_settings.com_name : u"";
  }
  GfxLoadAppInitialSettingsFromFile(m_strSettingsDb.c_str(), coId.empty() ? nullptr : coId.c_str(),
                                    coName.empty() ? nullptr : coName.c_str(), m_cmdInfo.m_pszPrj, m_cmdInfo.m_pszMsg,
                                    m_cmdInfo.m_pszMsg2, &m_settings, nullptr, 1, FALSE);
  m_pc = KvReadPcIdentity();

  // The start-up file first, so that its web-API and upgrade keys reach the release check.
  GfxLoadVexaSettingsFromTextFile(&m_settings, &m_user, m_paths.programFolder.c_str(), nullptr, nullptr, nullptr);

  // The release check; without a reply start-up goes on.
  kv_release_check_s check;
  KvReleaseCheck(m_settings, m_user, m_pc, 5000, &check);
  if (!check.asked) {
    KvLog("release check: no web API configured");
  } else if (!check.reply || check.result != 1) {
    KvLog("release check: no reply (status %d)", check.status);
  } else {
    KvLog("release check: %d release(s), package version %d, minimum access level %d", check.totalCount,
          check.pkgVersion, check.minAccessLevel);
    if (m_settings.auto_upgrade) RunDownloadDialog(check);
  }
  KvFreeReleaseCheck(&check);

  m_pMainWndObj = new CMainWnd(nullptr, &m_settings, &m_user);
  m_pMainWndObj->SetProgramFolder(m_paths.programFolder);
  m_pMainWndObj->SetSettingsDbPath(m_strSettingsDb);
  m_pMainWndObj->SetCmdLineDllPaths(m_cmdInfo.m_szDll, m_cmdInfo.m_szDll2);
  m_pMainWndObj->SetGitDatabase(m_pDataDb);  // the Git page's events
  // The registration dialog's databases: data.db, and app-settings.db opened when it is not open.
  m_pMainWndObj->SetDataDatabase(m_pDataDb);
  m_pMainWndObj->SetSettingsDbOpener([this]() -> sqlite3* {
    if (!m_pSettingsDb) OpenSettingsDb(nullptr);
    return m_pSettingsDb;
  });
  // The capture frame, hidden until command 32799 shows it.
  if (CreateStartupCaptureWnd(&m_captureWnds))
    KvLog("capture window created at 0,0 size 100x50, hidden");
  else
    KvLog("capture window not created");
  m_pMainWndObj->SetCaptureWndList(&m_captureWnds);

  // The record every plug-in view receives; the document and database stay empty.
  m_shared = SharedWnds_s{};
  m_shared.mainwnd = m_pMainWndObj;
  m_shared.cbwnd = m_pMainWndObj;
  m_shared.notiwnd = m_pMainWndObj;
  m_shared.user = &m_user;
  m_shared.config_data = &m_settings;
  m_shared.search = &m_search;
  m_shared.OnReserved = &ReservedReturningZero;
  m_shared.OnCreated = &CreatedFunctionReturningZero;
  m_shared.OnNotifyMsg = &CMainWnd::callback_notify_msg;
  m_shared.OnMainFrameFunc = &CMainWnd::callback_main_frame_func;
  m_pMainWndObj->SetSharedRecord(&m_shared);
  m_pMainWndObj->SetTextLookup(this, &CBXAppRegisterApp::TextLookup);
  m_pMainWndObj->SetDualLoginRecord(&m_dualLogin);

  const RECT rc{0, 0, 820, 720};
  if (!m_pMainWndObj->Create(&rc, m_settings.wnd_resize_on ? TRUE : FALSE)) {
    KvLog("main window not created");
    return FALSE;
  }
  m_pMainWndObj->CenterWindow();
  m_pMainWnd = m_pMainWndObj;
  m_pMainWndObj->ShowWindow(m_settings.wnd_fullscreen_mode ? SW_SHOWMAXIMIZED : SW_SHOW);
  m_pMainWndObj->UpdateWindow();
  RECT wr{};
  m_pMainWndObj->GetWindowRect(&wr);
  KvLog("main window shown at %d,%d size %dx%d with %d module tab(s); first module window %s", static_cast<int>(wr.left),
        static_cast<int>(wr.top), static_cast<int>(wr.right - wr.left), static_cast<int>(wr.bottom - wr.top),
        m_pMainWndObj->Tabs().GetItemCount(),
        m_pMainWndObj->FirstModuleWnd() && m_pMainWndObj->FirstModuleWnd()->IsWindowVisible() ? "visible" : "hidden");
  return TRUE;
}

int CBXAppRegisterApp::ExitInstance() {
  if (m_settings.change_flags && OpenSettingsDb(nullptr)) GfxSaveProjectSettings2(m_pSettingsDb, &m_settings, nullptr);
  if (m_pSettingsDb) {
    sqlite3_close(m_pSettingsDb);
    m_pSettingsDb = nullptr;
  }
  if (m_pDataDb) {
    sqlite3_close(m_pDataDb);
    m_pDataDb = nullptr;
  }
  KvLog("exit: settings and data databases closed");
  delete m_pMainWndObj;
  m_pMainWndObj = nullptr;
  m_pMainWnd = nullptr;
  DestroyCaptureWnds(&m_captureWnds);
  if (m_hMutex) {
    CloseHandle(m_hMutex);
    m_hMutex = nullptr;
    KvLog("exit: single-instance guard released");
  }
  return CWinApp::ExitInstance();
}
