#pragma once
// CDownloadDlg: the update dialog. It turns the reply of the release check
// ("app/release_check2") into a list of release files, downloads the checked
// ones on a worker thread, places them in their target folders (unpacking
// archives), reports each installed module to the owner's callback and closes,
// so that the owner can record the new versions. In full-install mode it
// downloads one setup package into the program folder instead. The window is
// never shown when the reply blocks the PC or lists nothing.
//
// Contract
//  - Target folders: `install_dir` without '$' is relative to the program
//    folder; "${EXE}" is the program folder, "${DOC}", "${CFG}" and "${VEXA}"
//    the search record's first, second and third text (each only when set).
//    The resolved folder must lie inside the folder its placeholder names (the
//    program folder without one); file names are plain names. A row whose
//    folder or name leaves that root is not fetched and shows "FAIL".
//  - Every transfer streams to a temporary file ("<name>.~part") beside its
//    target and only a complete, checked file is renamed over the target: a
//    failed, cancelled or refused transfer leaves nothing behind. Archives are
//    unpacked into a staging folder inside the target folder and their files
//    are moved into place only when the whole archive unpacked cleanly (an
//    entry that would leave the folder fails the archive).
//  - A "FAIL" row and an "ERR" row (archive not unpacked) both count as failed;
//    any failure ends the dialog with Cancel, so the owner records nothing.
//  - `last_version` of the run settings becomes the highest version installed.
//  - The package's `checksum` is the hex SHA-256 of the file, compared without
//    regard to case; a package without one fails.
//  - `file_pwd` is base64 of at most 99 characters decoding to at most 29
//    bytes; an item beyond that is refused (no row).
//  - The worker never touches a window: it asks the UI thread for each row and
//    reports each result through sent messages; the UI thread runs the module
//    callback and writes the cells.
#include <atomic>
#include <cstdio>
#include <string>
#include <thread>

#include "brennic_api.h"
#include "my_report_ctrl.h"
#include "my_report_record.h"
#include "picture_ctrl.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/dialog.h"

struct app_run_setting_s;
struct login_info_s;
struct search_condition_s;

#define IDD_DOWNLOAD_DLG 116
#define IDC_DOWNLOAD_GUIDE 297
#define IDC_DOWNLOAD_STATUS 900
#define IDC_DOWNLOAD_PROGRESS 980
#define IDC_DOWNLOAD_LIST 441
#define IDC_DOWNLOAD_WAIT 985
#define IDB_DOWNLOAD_BG 101
#ifndef WM_BACKGROUND_CMD_THREAD_FINISHED
#define WM_BACKGROUND_CMD_THREAD_FINISHED 0x800B
#endif

#define DOWNLOAD_AGENT "TARVEL-PC-AGENT-TOOL-by HTTP"
#define DOWNLOAD_COLUMNS                                                                                           \
  u"다운:30;IDX:?20;SUB-IDX:?20;DIR:?100;파일명:?100;링크:?100;모듈코드:100;모듈 제목:t120;버전:?40;버전:50;크기:>70;" \
  u"진행:35;성공:30;등록일:80;암호:?30"

// Columns of a row (DL_COL_UNZIP has no column).
enum {
  DL_COL_CHECK = 0,
  DL_COL_IDX,
  DL_COL_SUBIDX,
  DL_COL_DIR,
  DL_COL_FILENAME,
  DL_COL_URL,
  DL_COL_CODE,
  DL_COL_TITLE,
  DL_COL_VERSION,
  DL_COL_VERSION_NAME,
  DL_COL_SIZE,
  DL_COL_PROGRESS,
  DL_COL_RESULT,
  DL_COL_REGDATE,
  DL_COL_PASSWORD,
  DL_COL_UNZIP
};

// The caption lookup: (context, key, English text, Korean text, a further
// text, a, language, output buffer of DOWNLOAD_TEXT_CAPACITY characters,
// unused); 1 when the buffer got a text.
#define DOWNLOAD_TEXT_CAPACITY 260
typedef int (*callbackdef_download_keyword)(void* context, const TCHAR* key, const TCHAR* english,
                                            const TCHAR* korean, const TCHAR* extra, int a, int language, TCHAR* out,
                                            void* unused);
// The module callback, once per installed file: (context, 12, type, company,
// branch, user, project, sub index, module code, title, version name, file
// index, version, unpack result).
typedef int (*callbackdef_download_module)(void* context, int service, int type, int company, int branch, int user,
                                           int project, int subIndex, const TCHAR* moduleCode, const TCHAR* title,
                                           const TCHAR* versionName, int fileIndex, int version, int unpackResult);

class BRENNIC_API CDownloadFileRecord : public CMyReportRecordBase {
 public:
  CDownloadFileRecord(int fileIndex, int subIndex, LPCTSTR folder, LPCTSTR fileName, LPCTSTR url, double size,
                      LPCTSTR moduleCode, LPCTSTR title, int version, LPCTSTR versionName, double progress,
                      LPCTSTR regDate, LPCTSTR password, int unzip);
  BOOL IsDownloadable() { return GetCheckValue(DL_COL_CHECK) ? TRUE : FALSE; }
  int GetFileIndex() { return static_cast<int>(GetNumberValue(DL_COL_IDX)); }
  int GetSubIndex() { return static_cast<int>(GetNumberValue(DL_COL_SUBIDX)); }
  CString GetFileDir() { return GetTextValue(DL_COL_DIR); }
  CString GetFileName() { return GetTextValue(DL_COL_FILENAME); }
  CString GetFileUrl() { return GetTextValue(DL_COL_URL); }
  CString GetModuleCode() { return GetTextValue(DL_COL_CODE); }
  CString GetFileTitle() { return GetTextValue(DL_COL_TITLE); }
  int GetVersion() { return static_cast<int>(GetNumberValue(DL_COL_VERSION)); }
  CString GetVersionName() { return GetTextValue(DL_COL_VERSION_NAME); }
  double GetFileSize() { return GetNumberValue(DL_COL_SIZE); }
  void SetProgress(double progress) { SetNumberValue(DL_COL_PROGRESS, progress); }
  void SetFinishText(LPCTSTR text) { SetTextValue(DL_COL_RESULT, text); }
  CString GetFilePassword() { return GetTextValue(DL_COL_PASSWORD); }
  BOOL IsUnzipDeploy() { return GetNumberValue(DL_COL_UNZIP) != 0 ? TRUE : FALSE; }
};

// The folder a row's `install_dir` names (with a trailing '\'), or empty when
// it resolves outside its root (see the contract). `search` may be null.
BRENNIC_CAPI int GfxResolveDownloadFolder(LPCTSTR installDir, LPCTSTR exeFolder, const search_condition_s* search,
                                          TCHAR* out, int capacity);

class BRENNIC_API CDownloadDlg : public CDialog {
 public:
  CDownloadDlg(CWnd* parent, app_run_setting_s* settings, LPCTSTR exeFolder, login_info_s* user,
               search_condition_s* search);
  ~CDownloadDlg() override;

  // ---- before DoModal
  void SetXMLPtr(const char* reply) { m_pXml = reply; }
  void SetCurAppInfo(LPCTSTR appName, LPCTSTR version, LPCTSTR package);
  void SetButtonText(LPCTSTR ok, LPCTSTR cancel);
  void SetBackgroundFile(LPCTSTR path) { m_strBgFile = path ? path : u""; }
  void SetTitleBoxArea(int left, int top, int right, int bottom) { m_rcTitle.SetRect(left, top, right, bottom); }
  void SetTitleBoxArea(const RECT& rc) { m_rcTitle = rc; }
  void SetFontName(LPCTSTR name) { m_strFontName = name ? name : u""; }
  void SetFontSize(int height) { m_nFontSize = height; }
  void SetKeywordCheckCallback(void* context, callbackdef_download_keyword fx) {
    m_pKeywordContext = context;
    m_pfnKeyword = fx;
  }
  void SetCallbackFx(void* context, callbackdef_download_module fx) {
    m_pModuleContext = context;
    m_pfnModule = fx;
  }
  void SetConfigPtr(app_run_setting_s* settings, int unused = 0) {
    m_pSettings = settings;
    (void)unused;
  }
  void SetLoginInfoPtr(login_info_s* user) { m_pUser = user; }
  void SetComment(LPCTSTR text) { m_strComment = text ? text : u""; }
  void ShowComment(BOOL show) { m_bShowComment = show; }
  void SetReportResult(BOOL on) { m_bReportResult = on; }

  // ---- results (after DoModal)
  BOOL IsBlocked() const { return m_nBlocked == 1; }
  BOOL IsFullInstall() const { return m_nFullInstall == 1; }
  const CString& GetPkgUrl() const { return m_strPkgUrl; }
  const CString& GetPkgFilePath() const { return m_strPkgFilePath; }
  int GetPkgVersion() const { return m_nPkgVersion; }
  const CString& GetPkgVersionName() const { return m_strPkgVersionName; }
  const CString& GetPkgRegDate() const { return m_strPkgRegDate; }
  int GetMinVersion() const { return m_nMinVersion; }
  int GetAutoLoginFlag() const { return m_nAutoLogin; }
  const std::string& GetToken() const { return m_strToken; }
  int GetDownloadedCount() const { return m_nDownloaded; }
  int GetFailedCount() const { return m_nFailed; }
  int GetInstalledCount() const { return m_nInstalled; }
  int GetRowCount() const { return m_nRows; }
  BOOL IsStopped() const { return m_bStopped; }
  BOOL IsRunning() const { return (m_nRunState.load() & 1) != 0; }

  // ---- list and parsing
  int ParseAppReleaseXMLData(LPCTSTR xml, int encoding);
  CDownloadFileRecord* AddAppReleasedItem(int fileIndex, int subIndex, LPCTSTR code, LPCTSTR title, int version,
                                          LPCTSTR versionName, LPCTSTR folder, LPCTSTR fileName, LPCTSTR url,
                                          double size, LPCTSTR regDate, LPCTSTR password, int unzip,
                                          CXTPReportRecord* parent, BOOL populate);
  BOOL CreateReportCtrl(const RECT& rc);
  void Clear();
  int LoadImages();
  HBITMAP LoadBitmapFromPNG(HMODULE module, UINT id, BOOL* alpha);
  void ResizeCtrls();
  CMyReportCtrl& List() { return m_wndList; }

  // ---- the background work
  int StartBackgroundCmdByThread();
  void StopBackgroundCmd() { m_nRunState |= 4; }
  int StartBackgroundCmd();
  void SetBackgroundCmdEnded();
  static size_t callback_curl_response_write(char* data, size_t size, size_t count, void* context);

  // Starts the download (button 1) and asks to cancel (button 2), as the buttons do.
  void OnBnClickedDownload();
  void OnBnClickedCancel();

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnPaint() override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnClose() override;
  void OnTimer(UINT_PTR id) override;
  void OnLButtonDown(UINT flags, CPoint point) override;
  void OnWindowPosChanging(WINDOWPOS* pos) override;
  void OnWindowPosChanged(WINDOWPOS* pos) override;
  void OnOK() override {}
  void OnCancel() override {}

 public:
  struct RowJob;  // one row as the worker sees it
  struct Transfer;

 private:
  LRESULT OnRowBegin(RowJob* job);
  LRESULT OnRowEnd(RowJob* job);
  LRESULT OnStatus(const CString* text, int progress);
  LRESULT OnThreadFinished();
  void RunModuleRows();
  void RunPackage();
  void PostStatus(const CString& text, int progress);
  CString Caption(LPCTSTR key, LPCTSTR english, LPCTSTR korean);

  app_run_setting_s* m_pSettings = nullptr;
  login_info_s* m_pUser = nullptr;
  search_condition_s* m_pSearch = nullptr;
  TCHAR m_szExeFolder[MAX_PATH] = {};
  const char* m_pXml = nullptr;

  // package fields of the reply
  std::string m_strToken;
  CString m_strBaseUrl, m_strPkgUrl, m_strPkgVersionName, m_strPkgRegDate, m_strChecksum, m_strGuide;
  int m_nPkgSize = 0, m_nPkgVersion = -1, m_nBlocked = 0, m_nAutoLogin = 0, m_nMinVersion = 0, m_nFullInstall = 0;
  CString m_strPkgFilePath, m_strPkgPartPath;
  std::u16string m_pkgPartW;  // the package's temporary file, read by the worker

  std::atomic<int> m_nDownloaded{0}, m_nFailed{0};
  int m_nInstalled = 0, m_nRows = 0, m_nListRows = 0;
  std::atomic<unsigned> m_nRunState{0};  // 1 running, 4 stop requested
  BOOL m_bStopped = FALSE;
  std::atomic<bool> m_bCancelled{false};
  std::thread m_thread;
  BOOL m_bTimer3 = FALSE;
  BOOL m_bDownloadStarted = FALSE;

  CString m_strWndTitle = u"Upgrade", m_strTitleLine;
  CRect m_rcTitle{18, 11, 200, 40};
  CString m_strFontName = u"Times New Roman";
  int m_nFontSize = 17;
  HFONT m_hTitleFont = nullptr;
  CString m_strOkText, m_strCancelText;
  void* m_pKeywordContext = nullptr;
  callbackdef_download_keyword m_pfnKeyword = nullptr;
  void* m_pModuleContext = nullptr;
  callbackdef_download_module m_pfnModule = nullptr;
  BOOL m_bShow = TRUE;
  BOOL m_bReportResult = FALSE;
  int m_nModuleCallbackType = 5;
  CString m_strComment;
  BOOL m_bShowComment = FALSE;
  CString m_strAppName, m_strCurVersion, m_strCurPackage, m_strBgFile;

  HBITMAP m_hBg = nullptr, m_hLoading = nullptr;
  int m_nBgWidth = 0, m_nBgHeight = 0;
  CMyReportCtrl m_wndList;
  CPictureCtrl m_wndWait;
};
