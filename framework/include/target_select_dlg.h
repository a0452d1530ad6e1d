#pragma once
// CTargetSelectDlg: the skinned deploy dialog (template 132). It copies a file
// or a whole folder from the PC to an Android device with adb (push, or
// install for APK files), converts movie and audio files with an
// ffmpeg-compatible converter, converts image files in process, or runs
// another tool with the device as input.
//
// Company rule, applied before anything runs: source-code files, and archives
// that contain them, are refused; every transfer is described to the host's
// operation check (SetUserOperationCheckCallback), which may refuse it and
// records it (tables WX_ADB_LOG and WX_ADB_LOG_DETAIL); files above the run
// settings' size limit are refused. Without a host check every operation is
// refused.
//
// A host constructs it, configures it through the setters and shows it
// modally (DoModal; Create gives the same window modeless). The work runs on
// one worker thread and reports into the log pane (edit 748).
//
// The dialog's sources:
//   target_select_dlg.cpp        construction, setters, showing, the window's
//                                messages, log pane, drops, devices, adb restart;
//   target_select_dlg_start.cpp  StartOperationCmd (checks, commands, worker start/stop);
//   target_select_worker*.cpp    the transfer worker (the block marked
//                                "Transfer worker" below).
//
// Commands never pass through a shell: every command is an argument vector
// (m_cmdArgs). m_szCmd holds the same command as the system's command text for
// the log ("\"C:\\tools\\adb.exe\" -s SERIAL push \"a\" \"b\""). A path, serial
// or target that holds '"' is refused before a command is made; the device
// target also refuses ';', '|' and '`'.
//
// Threads: everything runs on the dialog's UI thread except the worker
// (RunCmd_Proc and what it calls). The worker reads the dialog's fields
// without locks (the UI changes none of them while it runs, except
// m_nStopRequest), writes to the log only through AddLogMsg / AddLogMsgW
// (which post to the UI thread when called elsewhere) and never sends a
// message to the window (the UI thread may be waiting for it).
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "app_run_setting.h"
#include "brennic_api.h"
#include "button_st.h"
#include "login_info.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/dialog.h"
#include "process_helpers.h"
#include "work_callback.h"

// ---- resources
#define IDD_TARGET_SELECT_DLG 132
#define IDB_TARGET_SELECT_DLG_BG 103  // the built-in background (shared with the login window)
enum : UINT {
  IDC_TSD_DEVICE_LABEL = 928,   // "Device List:"
  IDC_TSD_DEVICE_COMBO = 409,   // drop-down list
  IDC_TSD_TARGET_LABEL = 742,   // "Target Dir :"
  IDC_TSD_TARGET_COMBO = 907,   // editable drop-down
  IDC_TSD_SOURCE_EDIT = 298,    // read-only
  IDC_TSD_REFRESH_BUTTON = 481, // "Refresh Android Devices", icon 164
  IDC_TSD_RESTART_BUTTON = 238, // "Restart Daemon App", icon 177
  IDC_TSD_START_BUTTON = 1,     // IDOK, 48 x 48, "Start Download", icon 148
  IDC_TSD_EXIT_BUTTON = 271,    // "Exit Application", icon 144
  IDC_TSD_POST_CMD_CHECK = 867, // "Run Post-Cmd"
  IDC_TSD_LOGIN_ID_EDIT = 942,  // hidden
  IDC_TSD_LOGIN_PWD_EDIT = 953, // hidden
  IDC_TSD_TAB = 906,            // one tab "Log..."
  IDC_TSD_LOG_EDIT = 748,       // multi-line log
};
#define IDI_TSD_REFRESH 164
#define IDI_TSD_RESTART 177
#define IDI_TSD_START 148
#define IDI_TSD_EXIT 144

// ---- operation modes (the constructor's int, SetTargetDeviceType)
#define TSD_MODE_DEVICE 1   // adb push, or adb install with the install flag
#define TSD_MODE_MEDIA 6    // movie or audio conversion with the converter
#define TSD_MODE_IMAGE 7    // image conversion in process (the tool path must still name a file)

// ---- auto-run bits (SetAutoRun)
#define TSD_AUTORUN_START 0x01  // start at once when shown (with a device serial known)
#define TSD_AUTORUN_CLOSE 0x02  // close after a successful run

// ---- run state (m_nRunState)
#define TSD_RUN_FAILED 0
#define TSD_RUN_FINISHED 1          // at least one success
#define TSD_RUN_BYTES_MATCHED 3     // the expected byte count was transferred
#define TSD_RUN_POST_WARNING 0x4000 // the post command printed "Warning:"

// ---- timers and private messages
#define TSD_CLOSE_TIMER_ID 2  // closes the dialog 100 ms after an auto-close run
#define TSD_CLOSE_TIMER_MS 100
#define WM_TSD_LOG_PENDING (WM_USER + 0x2710)   // drains the log texts posted by other threads
#define WM_TSD_WORKER_ENDED (WM_USER + 0x2711)  // wParam: the run serial of the ended worker
#define WM_TSD_AUTO_START (WM_USER + 0x2712)    // auto-run bit 0: StartOperationCmd(1) once shown

// ---- file rules ("." before and after every extension)
#define TSD_FORBIDDEN_EXTS_DROP u".c.cpp.h.c++.h++.java.php.aspx.jsp.asp.vb.cs."
#define TSD_FORBIDDEN_EXTS_SCAN u".c.cpp.h.c++.h++.java.php.aspx.jsp.asp.vb.cs.gz.tar.dwg.psd."
#define TSD_WANTED_EXTS_IMAGE u".jpg.jpeg.bmp.png.gif."
#define TSD_WANTED_EXTS_MEDIA u".mp4.mov."

// ---- widths (characters with the terminator)
#define TSD_PATH_CHARS 260
#define TSD_TARGET_LIST_CHARS 702
#define TSD_TARGET_ENTRY_CHARS 500   // one target-box entry: at most 499 characters
#define TSD_OPTION_CHARS 300         // mode-6 converter options: at most 299 characters
#define TSD_DEVICE_CHARS 50
#define TSD_TARGET_CHARS 200
#define TSD_CMD_CHARS 1000
#define TSD_ZIP_NAMES_CHARS 6002
#define TSD_FORBIDDEN_NAMES_CHARS 6000
#define TSD_MAC_LIST_BYTES 100
#define TSD_LOCAL_IP_BYTES 32
#define TSD_LOG_REPLACE_CHARS 29999  // a pane holding more is replaced by the next message

// The default entries of the target box (';'-separated; see SetTargetList).
BRENNIC_API extern const char16_t* const kTargetSelectDefaultTargets;

// The host's operation check: (context, 0, an empty text, user id, null, null,
// 4, the run settings' host-check value, 0, 0, 0, SQL insert statement, work
// area). Non-zero allows the operation.
typedef int (*callbackdef_user_op_check)(void* context, int first, LPCTSTR text, LPCTSTR userId, LPCTSTR text3,
                                         LPCTSTR text4, int kind, int value, int a, int b, BYTE c,
                                         LPCTSTR statement, int* workArea);

class BRENNIC_API CTargetSelectDlg : public CDialog {
 public:
  // settings: the run settings (their Android tools folder, android_sdk_dir,
  // with '\' ensured, is the tools folder); exeDir: the program folder of the
  // pictures ("res\\target_dlg_bg.png", "res\\w_close_n.bmp", ...).
  CTargetSelectDlg(CWnd* parent = nullptr, app_run_setting_s* settings = nullptr, int mode = TSD_MODE_DEVICE,
                   LPCTSTR exeDir = nullptr);
  ~CTargetSelectDlg() override;

  // The modeless window from template 132 (DoModal shows it modally).
  virtual BOOL Create(CWnd* parent);
  using CDialog::Create;
  BOOL DestroyWindow() override;
  BOOL PreTranslateMessage(MSG* msg) override;

  // ---- the host's setters (before the dialog is shown)
  void SetTargetDeviceType(int mode, int install);
  // A null tool path empties it; a null aapt path keeps the old one.
  void SetAdbPath(LPCTSTR toolPath, LPCTSTR aaptPath);
  // The command format (an operation starts only when it is set), the source
  // path and the source name (either may be null: kept).
  void SetCmdsFmt(LPCTSTR commandFormat, LPCTSTR sourcePath, LPCTSTR sourceName);
  // Non-null also ticks the run-post-command flag; null clears both.
  void SetPostCmdsFmt(LPCTSTR format);
  // Also shown in the source edit.
  void SetSourceFilePath(LPCTSTR path);
  // The target (cut to 199 characters; null empties it); with `apply` and a
  // window, also the target box's text.
  void SetCurTargetUrl(LPCTSTR target, int apply);
  // The entries of the target box, ';'-separated (cut to 701 characters; a
  // leading '*' of an entry is dropped when shown); null: the default list.
  void SetTargetList(LPCTSTR list);
  // The current target into out (TSD_TARGET_CHARS); its length.
  int GetCurTargetUrl(LPTSTR out) const;
  void SetAutoRun(int startNow, int closeAfter);
  void SetWndTitle(LPCTSTR title);
  void SetBgFilePath(LPCTSTR path);
  void SetBgColor(COLORREF color);  // the brush behind the labels
  void SetCtrlTextColor(COLORREF color) { m_crCtrlText = color; }
  void SetFontName(LPCTSTR name);
  void SetFontSize(int size) { m_nFontSize = size; }
  void SetExeDir(LPCTSTR folder);
  void SetAppRunSettingInfo(app_run_setting_s* settings);
  app_run_setting_s* GetAppRunSettingInfo() const { return m_pRunSetting; }
  void SetLoginInfo(login_info_s* login) { m_pLoginInfo = login; }
  login_info_s* GetLoginInfo() const { return m_pLoginInfo; }
  // Fill the two hidden edits (now, or when the window is made).
  void SetLoginId(LPCTSTR id);
  void SetLoginPwd(LPCTSTR password);
  void SetShowSplashOnLogined(int value) { m_bShowSplashOnLogined = value; }
  void SetUserOperationCheckCallback(void* context, callbackdef_user_op_check callback);
  // Told of a cancel: (window, 1, 0, 0x800000, "CANCELLED", null, null, null).
  void SetWorkEndedNotiCallback(CWnd* window, callbackdef_on_work_noti callback);

  // ---- work
  // Checks, asks and starts the worker thread, or (while it runs) asks
  // "Stop Operation?\n" and stops it. Always 0.
  DWORD StartOperationCmd(int noConfirm);
  // 8-bit text (ANSI code page); length < 0: up to the NUL. Any thread.
  void AddLogMsg(const BYTE* text, int length, int addLineBreak);
  // Appends at the end and scrolls there; a pane already holding more than
  // 29,999 characters is replaced by the message. Any thread (posted to the
  // UI thread from others, in order).
  void AddLogMsgW(LPCTSTR text, int length, int addLineBreak);
  // Stops a running worker: the stop request, the console runner asked to
  // stop, the worker waited for and its handle closed. Then the texts it
  // posted are in the log and the queue is empty. UI thread; nothing when idle.
  void StopOperation();
  BOOL IsWorkerRunning() const { return m_hWorkerThread != nullptr; }
  // The worker's last step (SetThreadEnded, on the worker): tells the UI
  // thread that this run's thread ended (its handle is closed there).
  void NotifyWorkerEnded();
  // The button handlers (also reached through their controls).
  void OnBnClickedStart();
  void OnBnClickedExit();
  void OnBnClickedRefreshDevices();
  void OnBnClickedRestartAdb();
  void OnBnClickedPostCmdCheck();
  // Drop handling for a list of paths (the first counts); WM_DROPFILES lands here.
  void DropPaths(const std::vector<std::u16string>& paths);
  // Deletes the drawing objects (brush, fonts, pictures, region).
  void ReleaseGdiObjects();

  // ---- read back (tests, the host)
  int GetMode() const { return m_nMode; }
  int GetRunState() const { return m_nRunState; }
  // The log: the pane's text (line breaks as CR LF) and the texts still on their way to it.
  CString GetLogText() const;

  // ======================================================================
  // Transfer worker
  // (the worker side of the dialog: its members are defined in
  // target_select_worker*.cpp)
  // ======================================================================
  // The worker thread's start routine (param: the dialog): RunCmd, then SetThreadEnded.
  static DWORD RunCmd_Proc(LPVOID param);
  // The work of one operation; the length of the collected console output.
  DWORD RunCmd(int* warning, WCHAR* warningText);
  // Transfers the queue; the number of files done.
  int DownloadQueuedFilesToDevice();
  // Queues a file (path less the base folder, the last archive results, size,
  // forbidden count); the queue length.
  int AddFileToCmdQueue(LPCTSTR path, DWORD size);
  void ClearFileCmdQueue();
  // Frees the drawing objects (ReleaseGdiObjects) and the queue.
  void Clear();
  // 1 when the limit's high half is 0 and its low half is below size.
  int IsFileSizeLimited(DWORD size);
  // The archive check of one file (GfxCheckZipFileInfo with the drop-time
  // list) into the archive results; 1 when it finds source, drawing or
  // forbidden entries.
  int IsViolated(LPCTSTR path);
  // Describes an operation to the host's check as a log-table row; its answer.
  int IsUserOpAllowed(int kind, DWORD tick, int detail, int number, LPCTSTR path, LPCTSTR name, LPCTSTR ext,
                      DWORD size, UINT64 total, LPCTSTR target, LPCTSTR zipNames, int zipCount, int srcCount,
                      int dwgCount, LPCTSTR forbiddenNames, int forbiddenCount);
  // Removes the APK's installed package (aapt badging names it); 1 when the
  // uninstall printed something.
  int UninstallAPK(LPCTSTR apkPath, LPCTSTR device);
  // The worker's end: log, close timer, NotifyWorkerEnded.
  void SetThreadEnded();
  // Console output into the log.
  static int callback_adb_log_text(void* context, const char* data, int length, int a, int b, int stage);
  // One file of the folder scan (GfxCheckFilesWithDirRecursive).
  static int callback_check_file_op(void* context, int callerInt, const TCHAR* folder, const TCHAR* name,
                                    const TCHAR* ext, const TCHAR* path, DWORD size, DWORD attributes, int code);
  // Progress texts into the log, with a line break.
  static int callback_work_progress2(void* context, int kind, int event, DWORD processId, const char* text,
                                     HANDLE process, int a, int b);

  // the queue: five parallel lists of equal length
  std::vector<std::u16string> m_queuePaths;           // relative to the base folder
  std::vector<std::u16string> m_queueZipNames;        // or a single blank
  std::vector<std::u16string> m_queueForbiddenNames;  // or a single blank
  std::vector<DWORD> m_queueSizes;
  std::vector<int> m_queueForbiddenCnts;
  // counters
  int m_nFileCnt = 0;      // files scanned
  UINT64 m_nTotalSize = 0; // of the unmarked files scanned
  int m_nHostWorkArea = 0; // the host check's work area
  bool m_bMacTaken = false;  // the MAC list taken for the log rows
  std::string m_collectedOutput;  // console output of the single-file command
  bool m_bScanStopped = false;    // the folder scan met a refused file
  bool m_bUninstallRan = false;   // the last UninstallAPK ran adb uninstall
  static constexpr size_t kWarningTextChars = 1000;  // RunCmd_Proc's warning text

 private:
  // RunCmd with the size of warningText (characters with the terminator).
  DWORD RunCmdBounded(int* warning, WCHAR* warningText, size_t warningChars);
  // One file of the scan: logged, counted, queued or refused.
  int CheckScannedFile(const TCHAR* name, const TCHAR* path, DWORD size, int mark);
  // The APK's package name by aapt, only when it fits Android's rule; else empty.
  std::u16string ApkPackageName(const std::u16string& apkPath);
  // adb install -r; only when that is refused, the old package is removed and
  // the install tried again. With `stream` the output goes to the log as it
  // comes, else it is collected into *output (when given).
  bool InstallApk(const std::u16string& apkPath, bool stream, std::string* output);
  // Mode 7: the picture converted beside it to the chosen format.
  bool ConvertImage(const std::u16string& path, std::u16string* outPath);
  // Mode 6: the converter's argument vector for one source (and its output path).
  std::vector<std::u16string> ConverterArgs(const std::u16string& source, std::u16string* output);
  static std::u16string JoinForLog(const std::vector<std::u16string>& args);
  void RunPostCmd(int* warning, WCHAR* warningText, size_t warningChars);
  void WorkerLog(const std::u16string& text);
  void WorkerLog8(const std::string& bytes);

 public:
  // ======================================================================
  // end of Transfer worker
  // ======================================================================

  // ---- controls (attached at initialisation)
  CStatic m_labelDevice;     // 928
  CComboBox m_comboDevice;   // 409
  CStatic m_labelTarget;     // 742
  CComboBox m_comboTarget;   // 907
  CEdit m_editSource;        // 298
  CButtonST m_btnRefresh;    // 481
  CButtonST m_btnRestart;    // 238
  CButtonST m_btnStart;      // 1
  CButtonST m_btnExit;       // 271
  CButton m_chkRunPostCmd;   // 867
  CEdit m_editLoginId;       // 942
  CEdit m_editLoginPwd;      // 953
  CTabCtrl m_tabLog;         // 906
  CEdit m_editLog;           // 748

  // ---- host links (borrowed)
  app_run_setting_s* m_pRunSetting = nullptr;
  login_info_s* m_pLoginInfo = nullptr;
  void* m_pUserOpContext = nullptr;
  callbackdef_user_op_check m_pfnUserOpCheck = nullptr;
  CWnd* m_pWorkEndedWnd = nullptr;
  callbackdef_on_work_noti m_pfnWorkEnded = nullptr;

  // ---- dialog state
  int m_nMode = TSD_MODE_DEVICE;
  int m_bInstall = 0;           // install APK files instead of pushing them
  int m_nTargetImgFormat = 0;   // CXIMAGE_FORMAT_* of mode 7
  int m_nJpegQuality = 100;     // 10..100
  int m_nAutoRun = 0;           // TSD_AUTORUN_* bits
  int m_bShowSplashOnLogined = 0;  // stored only
  DWORD m_dwOpTick = 0;         // GetTickCount when the operation started
  WCHAR m_szBaseDir[TSD_PATH_CHARS] = {};     // the folder being transferred
  int m_nBaseDirLen = 0;                      // characters cut from a queued path
  WCHAR m_szSrcPath[TSD_PATH_CHARS] = {};     // file, or folder + "\*.*"
  WCHAR m_szOutputPath[TSD_PATH_CHARS] = {};  // device path or converted file
  WCHAR m_szToolsDir[TSD_PATH_CHARS] = {};    // with '\' at its end
  WCHAR m_szToolPath[TSD_PATH_CHARS] = {};    // adb or the converter
  WCHAR m_szAaptPath[TSD_PATH_CHARS] = {};
  WCHAR m_szSrcName[TSD_PATH_CHARS] = {};
  WCHAR m_szSrcExt[TSD_PATH_CHARS] = {};
  WCHAR m_szWndTitle[TSD_PATH_CHARS] = {};    // "Select Target"
  WCHAR m_szApkPath[TSD_PATH_CHARS] = {};     // a single APK to install
  WCHAR m_szBgFilePath[TSD_PATH_CHARS] = {};  // exe folder + "res\target_dlg_bg.png"
  WCHAR m_szFontName[32] = {};                // "Arial"
  int m_nFontSize = 18;
  WCHAR m_szExeDir[TSD_PATH_CHARS] = {};
  WCHAR m_szTargetList[TSD_TARGET_LIST_CHARS] = {};  // ';'-separated entries
  WCHAR m_szDeviceSerial[TSD_DEVICE_CHARS] = {};
  WCHAR m_szDeviceDesc[TSD_DEVICE_CHARS] = {};
  WCHAR m_szTarget[TSD_TARGET_CHARS] = {};     // device folder or conversion preset
  WCHAR m_szCmdFmt[TSD_CMD_CHARS] = {};
  WCHAR m_szPostCmdFmt[TSD_CMD_CHARS] = {};
  WCHAR m_szCmd[TSD_CMD_CHARS] = {};           // the command's text for the log
  // The command itself for GfxRunConsoleArgs (UTF-8): argv[0] the tool as
  // the system names it, local files as native paths, device paths as given.
  std::vector<std::string> m_cmdArgs;
  CString m_strLoginId, m_strLoginPwd;         // the hidden edits' texts
  // this PC (GfxGetMacAddressListOnPC)
  char m_szMacList[TSD_MAC_LIST_BYTES] = {};
  char m_szLocalIp[TSD_LOCAL_IP_BYTES] = {};
  UINT64 m_nMacNumber = 0;
  // the last archive check
  WCHAR m_szZipEntryNames[TSD_ZIP_NAMES_CHARS] = {};
  int m_nZipEntryCnt = 0;
  int m_nSrcFileCnt = 0;
  int m_nDwgFileCnt = 0;
  WCHAR m_szForbiddenNames[TSD_FORBIDDEN_NAMES_CHARS] = {};
  int m_nForbiddenCnt = 0;
  // the transfer
  int m_nViolationCnt = 0;
  int m_nSuccessCnt = 0;
  int m_nRunState = TSD_RUN_FAILED;
  UINT64 m_nSize = 0;
  UINT64 m_nSizeLimit = 0;  // 0: none
  int m_bSingleFile = 0;
  int m_bFolder = 0;
  int m_bRunPostCmd = 0;
  // the worker
  HANDLE m_hWorkerThread = nullptr;
  DWORD m_dwWorkerThreadId = 0;
  std::atomic<int> m_nStopRequest{0};  // set by StopOperation; the worker ends at its next step
  std::atomic<unsigned> m_nRunSerial{0};  // counts worker starts (WM_TSD_WORKER_ENDED)
  std::atomic<bool> m_bCloseAfterEnd{false};  // the worker's auto-close: timer 2 armed at its end
  bool m_bBusyCursor = false;             // the wait cursor (adb restart)

  // ---- look and drawing objects (owned)
  COLORREF m_crBg = RGB(255, 255, 255);
  COLORREF m_crCtrlText = RGB(0, 0, 0);
  HBRUSH m_hBgBrush = nullptr;
  HFONT m_hFont16 = nullptr;
  HFONT m_hFont20 = nullptr;
  HFONT m_hBoldFont = nullptr;
  HBITMAP m_hBgBitmap = nullptr;
  HBITMAP m_hCloseNormal = nullptr;   // res\w_close_n.bmp
  HBITMAP m_hClosePressed = nullptr;  // res\w_close_p.bmp
  HRGN m_hRgn = nullptr;
  int m_nBgWidth = 0, m_nBgHeight = 0;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;      // Enter: swallowed
  void OnCancel() override;  // Escape: swallowed
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnClose() override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(HDC dc) override;
  void OnTimer(UINT_PTR id) override;
  void OnDropFiles(HDROP drop) override;
  void OnLButtonDown(UINT flags, CPoint point) override;
  BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) override;
  void OnWindowPosChanging(WINDOWPOS* pos) override;
  HBRUSH OnCtlColor(HDC dc, CWnd* control, UINT kind) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void LoadPictures();
  void TakeMacList();  // this PC's MAC list, IP and MAC number, cut to their fields
  void PlaceControls();
  void FillTargetBox();
  void ShowStartNotice();
  void AppendLogNow(const std::u16string& text);
  std::u16string PaneText() const;
  void DrainPendingLog();
  void LeaveCancelled();
  void StartWorker();
  void OnWorkerEnded(unsigned serial);

  mutable std::mutex m_logLock;          // guards m_pendingLog
  std::vector<std::u16string> m_pendingLog;  // texts posted by other threads
};
