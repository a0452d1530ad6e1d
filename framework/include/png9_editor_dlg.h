#pragma once
// CPng9EditorDlg: the one window of the UI resource editor ("UI Guide
// Designer/Editor"), a modeless, resizable top-level dialog (template 126,
// 600 x 340 dialog units) in which a developer lays out application screens
// over background images on the canvas (CxImageView), edits the controls in
// the design report and runs the image, generation and build commands.
//
// Host contract (the launcher calls in this order):
//   new CPng9EditorDlg(nullptr, login, runSettings, sharedWnds);
//   SetExeDir(programFolder); SetPdfConvertorPath(u"<folder>wkhtmltopdf.exe");
//   if (!dlg->Create(nullptr)) delete dlg;           // no editor this run
//   ... ShowWindow / SetForegroundWindow on request ...
//   dlg->SaveSettings(0); delete dlg;                // main window closes
//   dlg->Clear(); delete dlg;                        // exit command
// Closing the editor window only hides it (close mode 0, the default); close
// mode other than 0 clears and destroys it. The dialog never owns the host's
// records (login, run settings, shared record, main window); it owns its
// child windows, the canvas, the popup menu 195 and its file lists.
//
// Commands: every command, update and notification id reaches one handler
// through the dialog's routing table (png9_editor_commands.cpp). Files of
// later features add their routes from static objects:
//   static const CPng9EditorDlg::CommandRoute kRoute(487, &CPng9EditorDlg::OnFileSaveTo9PNGLeftAligned);
// A command without a route does nothing. Menu entries that carry no action
// are greyed in menu 195 itself.
//
// Sections below: ids; host interface; window; layout and keys; settings;
// log pane and worker; document state; command routing; handlers by feature.
#include <atomic>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app_run_setting.h"
#include "brennic_api.h"
#include "codegen_string_table.h"
#include "login_info.h"
#include "platform/base/cstring.h"
#include "platform/base/sync.h"
#include "platform/base/types.h"
#include "platform/kits/scanner/ctwain.h"
#include "platform/ui/dialog.h"
#include "platform/ui/geometry.h"
#include "platform/ui/menu.h"
#include "platform/ui/wnd.h"

class CCmdUI;
class CEdit;
class CMyReportCtrl;
class CRulerWnd;
class CXTPBrowseEdit;
class CXTPControl;
class CXTPControlComboBox;
class CXTPControlEdit;
class CXTPControlProgress;
class CXTPTabControl;
class CXTPToolBar;
class CXTPReportRecord;
class CxUICtlDefRecord;
class CxImageView;
class CxImage;
struct UIDesignTextSource;
class CImageColorizeDlg;
class CImageRotateDlg;
struct SharedWnds_s;
struct sqlite3;
struct ui_res_info_s;
struct ui_res_info_list_pkg_s;
struct ui_res_scene_info_s;
struct ui_res_group_info_s;
struct print_raw_data_s;
struct XTP_CREATECONTROLSTRUCT;
struct NMHDR;
struct tagFSIZE;
class CxImage;
namespace platform::workbook {
class Sheet;
}

// ---- resources
#define IDD_PNG9_EDITOR_DLG 126
#define IDR_PNG9_EDITOR_TOOLBAR 208
#define IDR_PNG9_EDITOR_POPUP_MENU 195
#define IDI_PNG9_EDITOR_ICON 140
#define IDC_PNG9_SPLIT_CURSOR 9970
#define PNG9_EDITOR_WND_CLASS u"PNG_9PATCH_EDITOR_DLG"
#define PNG9_EDITOR_CTRL_MSG u"MM_TARVEL_MAIN_APP_CTRL_MSG_v1"

// ---- child windows made in code
#define IDC_PNG9_CANVAS 540
#define IDC_PNG9_HRULER 864
#define IDC_PNG9_VRULER 865
#define IDC_PNG9_TAB 906
#define IDC_PNG9_DESIGN_RPT 930
#define IDC_PNG9_PRINT_DATA_RPT 785
#define IDC_PNG9_DB_SCRIPT_EDIT 1077
#define IDC_PNG9_LOG_EDIT 748
#define IDC_PNG9_FILE_EDIT 469

// ---- toolbar controls (made in place of buttons of toolbar 208)
#define IDC_PNG9_TB_BASE_RATIO 377
#define IDC_PNG9_TB_TARGET_RATIO 378
#define IDC_PNG9_TB_OUTPUT_TYPE 393
#define IDC_PNG9_TB_MODULE 557
#define IDC_PNG9_TB_HALIGN 593
#define IDC_PNG9_TB_CLASS_SEARCH 597
#define IDC_PNG9_TB_QUALITY 647
#define IDC_PNG9_TB_ITEM_STATE 698
#define IDC_PNG9_TB_VALIGN 721
#define IDC_PNG9_TB_ZOOM 725
#define IDC_PNG9_TB_ROTATION 863
#define IDC_PNG9_TB_COMPILE_MODE 898
#define IDC_PNG9_TB_PROGRESS 980
#define IDC_PNG9_TB_PRINTER 1119
#define IDC_PNG9_TB_ZIP_PWD 458

// ---- timers
#define PNG9_TIMER_JOB_REPORT 1
#define PNG9_TIMER_FOCUS_ROW 2
#define PNG9_TIMER_VCPP_OPEN 256
#define PNG9_TIMER_VCPP_FAILED 257
#define PNG9_TIMER_REMOVE_CTRLS 999

// ---- layout constants (pixels)
#define PNG9_TOOLBAR_HEIGHT 42
#define PNG9_SPLITTER_WIDTH 5
#define PNG9_LOG_HEIGHT 100
#define PNG9_LOG_BUF_CHARS 10240
#define PNG9_LOG_SHOWN_LIMIT 5000

// The second base is the TWAIN link of scanner input (png9_editor_scan.cpp):
// the link is set up with the window and released with it; while a source is
// enabled the message filter hands every message to ProcessMessage.
class BRENNIC_API CPng9EditorDlg : public CDialog, public CTwain {
 public:
  // Wide log callback (context: the dialog; text, count below 1 = whole text;
  // path of a result; new-line flag; code: 0x800 | percent for progress, 256
  // and 257 for the VC++ result). 8-bit log callback: context, text, count, a
  // second text and two ints that it ignores.
  using log_text2_fn = int (*)(void* context, const TCHAR* text, int count, const TCHAR* path, int newLine,
                               int code);
  using log_text_fn = int (*)(void* context, const char* text, int count, const char* text2, int a, int b);

  // ======== host interface
  CPng9EditorDlg(CWnd* parent, login_info_s* login, app_run_setting_s* runSettings, SharedWnds_s* shared);
  ~CPng9EditorDlg() override;
  CPng9EditorDlg(const CPng9EditorDlg&) = delete;
  CPng9EditorDlg& operator=(const CPng9EditorDlg&) = delete;

  // Copies up to 260 characters; null empties the value.
  void SetExeDir(const TCHAR* dir);
  void SetPdfConvertorPath(const TCHAR* path);
  void SetANTDir(const TCHAR* dir);
  // Registers the window class when needed (a failed registration throws the
  // framework's resource exception) and creates the modeless dialog hidden;
  // nonzero on success.
  BOOL Create(CWnd* parent);
  using CDialog::Create;
  void SetAppRunSettingInfo(app_run_setting_s* runSettings) { m_pRunSetting = runSettings; }
  void SetMainWndPtr(CWnd* mainWnd, BOOL enable);
  void SetWindowCloseMode(int mode) { m_nWndCloseMode = mode; }
  // SaveSettings (the host's call).
  void SaveSettingsFromHost(int all);
  // Frees the log buffer and the merge texts, clears the canvas, frees the
  // file lists. The window stays.
  void Clear();
  // Reloads the document of the file edit (workbook or image); `flag` goes on
  // to the workbook import.
  void Refresh(int flag);

  login_info_s* GetLoginInfo() const { return m_pLoginInfo; }
  app_run_setting_s* GetRunSetting() const { return m_pRunSetting; }
  SharedWnds_s* GetSharedWnds() const { return m_pSharedWnds; }
  CxImageView* GetImageView() const { return m_pImgView; }
  CMyReportCtrl* GetDesignReport() const { return m_pDesignReport.get(); }
  // Needle rotation: the modeless dialog made with the window (null before).
  CImageRotateDlg* GetRotateDlg() const { return m_pRotateDlg; }
  CMyReportCtrl* GetPrintDataReport() const { return m_pPrintDataReport.get(); }
  CXTPToolBar* GetToolBar() const { return m_pToolBar.get(); }
  CMenu* GetPopupMenu() { return m_menuPopup.m_hMenu ? &m_menuPopup : nullptr; }
  const TCHAR* GetExeDir() const { return m_szExeDir; }
  const TCHAR* GetPdfConvertorPath() const { return m_szPdfConvertorPath; }
  const TCHAR* GetANTDir() const { return m_szANTDir; }
  const TCHAR* GetDecorationDir() const { return m_szDecorationDir; }
  UINT GetCtrlMsgId() const { return m_nCtrlMsgId; }

  // ======== window
  BOOL DestroyWindow() override;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  int OnCreate(LPCREATESTRUCT cs) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnPaint() override;
  BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) override;
  HBRUSH OnCtlColor(HDC dc, CWnd* wnd, UINT ctlColor) override;
  void OnDropFiles(HDROP drop) override;
  void OnClose() override;
  void OnDestroy() override;
  void OnTimer(UINT_PTR id) override;
  void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
  void OnLButtonDown(UINT flags, CPoint point) override;
  void OnLButtonUp(UINT flags, CPoint point) override;
  void OnMouseMove(UINT flags, CPoint point) override;
  // WM_XTP_CREATECONTROL: the toolbar's combo, edit and progress controls.
  int OnCreateControl(XTP_CREATECONTROLSTRUCT* cs);
  // The split buttons' drop-down (57603, 866, 542, 1118): the popup of menu
  // 195 at the button's position, its choice routed like any command.
  void ShowSplitButtonPopup(UINT id);
  // The popup of menu 195 for a split button; -1 for other ids.
  static int SplitButtonPopupIndex(UINT id);

  // ======== layout and keys
  // Lays the children out for the client area (toolbar, splitter, rulers,
  // canvas, panel rows, tab control, move strip, log pane).
  void RecalcLayout();
  void LayoutPanelRows(int panelX);
  int GetTrackerPos() const { return m_nTrackerPos; }
  int GetTrackerWidth() const { return m_nTrackerWidth; }
  void SetTrackerPos(int x);
  CRect GetSplitterRect() const { return m_rcSplitter; }
  // Clamped start values of the splitter read at window creation.
  static int ClampTrackerPos(int pos);
  static int ClampTrackerWidth(int width);
  // Return typed into the zoom combo's edit: 11..1000 zooms to value / 100.
  BOOL ApplyZoomText(const TCHAR* text);
  // Sends the registered message to all top-level windows (settings, 572).
  void BroadcastSettingsMsg();

  // ======== canvas (control 540)
  // The canvas's tracker and zoom callback (context: the dialog). Kind 2: the
  // zoom changed (the zoom combo shows it). Kind 1: the tracker rectangle of
  // `ctrl`; a control other than a background takes it as its position and
  // size unless it is narrower or lower than 3 pixels (then a skip line is
  // logged and the control stays). The control's row (else the first
  // selected row) gets the rectangle in column 22 and, with the optimised
  // rectangle shown, the optimised one in column 23. Always 0.
  static int callback_tracker_wnd_resized(void* context, unsigned kind, ui_res_info_s* ctrl, int reserved,
                                          double zoom, int left, int top, int right, int bottom);
  // The zoom combo's text: the percentage of `zoom` (stored as the zoom
  // factor) with `store`, else the stored percentage.
  void RefreshZoomScale(double zoom, BOOL store);
  // The canvas zoom (1.0 = 100 %); the rulers follow.
  void SetZoomFactor(double zoom, BOOL redraw);
  // The image file into the canvas as the document's picture: the stored
  // zoom, the background-on-top switch and the nine-patch switch go with it;
  // the alignment combos show the picture's nine-patch bytes. Nonzero when loaded.
  int LoadImageIntoCanvas(const TCHAR* path);
  // The workbook into the canvas (`sheet` or null for the first); the current
  // package and group, the package switches and the group's background follow.
  // The number of controls loaded.
  int ImportWorkbookIntoCanvas(const TCHAR* path, const TCHAR* sheet, int flag);
  // Arrow-key move of the canvas tracker: Ctrl resizes, Shift moves the left and top edges.
  void MoveCanvasTracker(int dx, int dy, BOOL ctrl, BOOL shift);
  // The nine-patch switch (command 822): set by opening a file named "*.9.*",
  // cleared by other files, flipped by the command; handed to the canvas loads.
  BOOL IsNinePatchOn() const { return m_bNinePatchOn; }
  void SetNinePatchOn(BOOL on) { m_bNinePatchOn = on ? TRUE : FALSE; }
  BOOL m_bNinePatchOn = FALSE;
  BOOL m_bBgFromClipboard = FALSE;  // the canvas background came from the clipboard

  // ======== settings (png9_editor_settings.cpp)
  void LoadSettings();
  void SaveSettings(int all);
  // Sets the panel's check boxes, watermark edit and combos from the options.
  void ApplySettingsToCtrls();
  // Fills the option combos (values as the settings use them).
  void FillOptionCombos();

  // Options stored in section "Settings" (defaults set by InitOptions).
  void InitOptions();
  int m_nTargetResizeRatio = 7;  // "UI-Editor-TargetResizeRatio"
  int m_nBaseSizeRatio = 1;      // "UI-Editor-BaseSizeRatio"
  int m_nOutSrcType = 1;         // "UI-Editor-OutSrcType": 1 Android, 2 VC++, 5 QT-5, 6 QT-5 (QML)
  int m_nCompileMode = 2;        // "UI-Editor-CompileMode"
  std::u16string m_strDbScript;  // "IMG-EDIT-DB-SCRIPT"
  std::u16string m_strQtStringFiles;                  // "IMG-EDIT-m_szQtStringFiles"
  TCHAR m_szQtStringOutputDir[260] = {};              // "IMG-EDIT-m_szQtStringOutputDir"
  TCHAR m_szQtStringOutputDir2[260] = {};             // "IMG-EDIT-m_szQtStringOutputDir2"
  std::u16string m_strQtStringLastDir;                // "IMG-EDIT-m_szQtStringLastDir"
  std::u16string m_strMruFile;                        // "IMG-EDIT-MRU-FILE"
  TCHAR m_szBaseRatio[30] = {};                       // "IMG-BASE-RATIO"
  TCHAR m_szTargetRatio[60] = {};                     // "IMG-TARGET-RATIO"
  CRect m_rcSavedWnd;                                 // "IMG-EDIT-WND-RECT"
  int m_nZoomFactor = 100;                            // "IMG-EDIT-ZoomFactor"
  BOOL m_bVarSuffixOn = FALSE;                        // "IMG-EDIT-VAR-SUFFIX"
  BOOL m_bZoom1x1 = FALSE;                            // "IMG-EDIT-VAR-ZOOM_1X1"
  BOOL m_bStartPkgOn = FALSE;                         // "IMG-EDIT-StartPkgOn"
  BOOL m_bStackedWnd = FALSE;                         // "IMG-EDIT-StackedWnd"
  BOOL m_bShowLogWnd = TRUE;                          // "IMG-EDIT-ShowLogWnd"
  BOOL m_bBgGenerateOn = FALSE;                       // "IMG-EDIT-BG-GENERATE"
  BOOL m_bGridColumnExpand = FALSE;                   // "IMG-EDIT-GRID-COLUMN-EXPAND"
  BOOL m_bCtrlUidAutoGen = FALSE;                     // "IMG-EDIT-CTRL-UID-AUTO-GEN"
  BOOL m_bUICtrlMultiSelectOn = TRUE;                 // "IMG-EDIT-UICtrlMultiSelectOn"
  TCHAR m_szTransparentRect[40] = {};                 // "IMG-EDIT-TransparentRect"
  TCHAR m_szImgResizeWidthHeight[20] = {};            // "IMG-EDIT-ImgResizeWidthHeight"
  TCHAR m_szWaterMarkText[50] = {};                   // "IMG-EDIT-WaterMarkText"
  BOOL m_bUiBtnBg1PxGapOn = TRUE;                     // "IMG-EDIT-UiBtnBg1PxGapOn"
  BOOL m_bResourceFolderNameAllowed = FALSE;          // "IMG-EDIT-ResourceFolderNameAllowed"
  BOOL m_bExcelCellMergeOn = TRUE;                    // "IMG-EDIT-ExcelCellMergeOn"
  int m_nQuality = 75;                                // "IMG-EDIT-Quality"
  BOOL m_bToJpeg = FALSE;                             // "IMG-EDIT-ToJPEG"
  BOOL m_bAutoCalcImageBoundBox = TRUE;               // "IMG-EDIT-AutoCalcImageBoundBox"
  BOOL m_bShowCtrlsLayout = TRUE;                     // "IMG-EDIT-ShowCtrlsLayout"
  BOOL m_bAddSurfaceViewBg = TRUE;                    // "IMG-EDIT-AddSurfaceViewBg"
  BOOL m_bSrcUtf8ModeOn = TRUE;                       // "IMG-EDIT-m_bSrcUtf8ModeOn"
  BOOL m_bCrLfAfterSpcRemove = TRUE;                  // "IMG-EDIT-m_bCrLfAfterSpcRemove"
  BOOL m_bLockPwdEnable = FALSE;                      // "IMG-EDIT-LockPwdEnable"
  // Options of the dialog's lifetime only.
  BOOL m_bUICtrlEditing = FALSE;      // check 580
  BOOL m_bShowOptimizedRect = TRUE;   // check 685
  BOOL m_bImageOverlay = TRUE;        // check 624
  BOOL m_bDbUse = FALSE;              // check 902
  int m_nItemState = 110;             // combo 698
  TCHAR m_szLastAngle[20] = {};       // combo 863's text, "0.0"
  TCHAR m_szSplitPattern[20] = {};    // "1x1"
  int m_nScreenIndex = 0;             // combo 1125
  int m_nSubScreen = 1;               // combo 585
  // Set when a package switch changed the current sheet's package (a change
  // of sheet then offers to save first); the sheet part clears it.
  BOOL m_bSheetChanged = FALSE;

  // Option switches.
  void OnBnClickedColExpand();
  void OnBnClickedCrLfAfterSpcRemoveBtn();
  void OnBnClickedCtrlUidAutoGen();
  void OnBnClickedRealtimeRefresh();
  void OnBnClickedUtf8BomOn();
  void OnBnClickedVarSuffixAdd();
  void OnResFolderNameOn();
  void OnExcelCellMergeOn();
  void OnBnClickedShowLogWndOn();
  void OnBnClickedFileLockOn();
  void OnCbnSelchangeOutputTypeCombo();
  void OnCbnSelchangeCompileModeCombo();
  void OnCbnSelchangeSingletonApp();
  void OnSerialCommOn();
  void OnSplashScreenOn();
  void OnBnClickedDbUseCheck();
  void OnBnClickedStackedWndOn();
  void OnCbnSelchangeAnimationTypeCombo();
  void OnCbnSelchangeWndStyleFlagCombo();
  void OnCbnSelchangeWndPosFlagCombo();
  void OnCbnSelchangeWndModalModeCombo();

  // ======== log pane and worker (png9_editor_log.cpp)
  int AddLogMsgW(const TCHAR* text, int count, int reserved, int countLine, int newLine);
  int AddLogMsg(const char* text, int count, int reserved);
  void AddLogChar(TCHAR ch, int newLine);
  static int callback_cmd_log_text(void* context, const char* text, int count, const char* text2, int a, int b);
  static int callback_cmd_log_text2(void* context, const TCHAR* text, int count, const TCHAR* path, int newLine,
                                    int code);
  static void SetLogMsgCallback(CWnd* wnd, log_text2_fn callback);
  static log_text2_fn GetLogMsgCallback() { return s_pLogMsgCallback; }
  static CWnd* GetLogMsgCallbackWnd() { return s_pLogMsgCallbackWnd; }
  void SetWorkProgress(int percent);
  void SetThreadEnded();
  void StartOrStopCmdByThread(int mode, const TCHAR* jobName);
  // Starts the worker for `mode` (steps 3-5 of the slot protocol); FALSE when
  // a worker runs or the thread cannot start.
  BOOL StartWorker(int mode, const TCHAR* startLine, BOOL buildJob);
  // A running worker: asks "Stop %s?\n\nStop?"; on Yes stops it and resets the slot. TRUE when one ran.
  BOOL StopWorkerIfRunning(const TCHAR* jobName);
  // Tells the running worker to stop (its console command ended) and resets
  // the slot without a question; a build's lock of the controls is released.
  void StopRunningWorker();
  // Read under m_csLog: the worker clears the slot as its last step.
  BOOL IsWorkerRunning() const;
  // TRUE on a worker that was told to stop (or whose slot was given to a
  // newer worker): jobs test it between their steps and then return.
  BOOL IsStopRequested() const;
  static DWORD ParseWebFiles_Proc(LPVOID param);
  // The job of the current mode (the generators set theirs with SetWorkerJob);
  // returns the result code. A mode without a job gives 0.
  int ParseWebFiles();
  using worker_job_fn = int (*)(CPng9EditorDlg* dlg, int mode);
  // Sets the job run for `mode` on the worker thread (null removes it);
  // returns the job it replaces.
  static worker_job_fn SetWorkerJob(int mode, worker_job_fn job);
  // The window is going: a running worker is told to stop and waited for
  // (bounded), the log files close, the log edit's queue goes.
  void OnLogWindowDestroy();
  // Runs the edit box operations that appends queued (UI thread only).
  void FlushLogEditQueue();
  void ReportJobResult();       // timer 1
  void ReportVcppResult(int code);  // timers 256 and 257
  void ClearLogBuffer();
  void FreeLogBuffer();
  void CloseLogFiles();
  void OnLogMsgClear();
  void OnOutputDirGo();
  void OnOutputFileRun();
  void OnWorkDirGo();

  TCHAR* m_pLogBuf = nullptr;  // PNG9_LOG_BUF_CHARS wide characters, or null
  int m_nLogBufLen = 0;
  int m_nLogLineCount = 0;
  int m_nQuietMode = 0;  // 4: texts counted, not shown
  FILE* m_fpBuildLog = nullptr;
  FILE* m_fpErrorLog = nullptr;
  BOOL m_bErrorScanOn = FALSE;
  TCHAR m_szFirstError[300] = {};
  TCHAR m_szFirstWarning[300] = {};
  static int s_nResultCode;  // 1 success, 1001 model check failed, else the job's code
  TCHAR m_szResultFile[260] = {};
  TCHAR m_szResultDir[260] = {};
  TCHAR m_szVcppResultPath[260] = {};
  HANDLE m_hThread = nullptr;
  DWORD m_dwThreadId = 0;
  BYTE m_nJobMode = 0;  // 4 Android, 5 VC++, 7 Qt, 20 resize, 77 string table, ...
  // The job kind whose result s_nResultCode holds (the end-of-job report
  // offers the APK install only after an Android job, kind 4).
  int m_nReportedJobKind = 0;
  std::atomic<bool> m_bStopRequested{false};
  CRITICAL_SECTION m_csLog;
  TCHAR m_szDeviceSerial[100] = {};
  TCHAR m_szAdbPath[260] = {};
  TCHAR m_szAaptPath[260] = {};
  TCHAR m_szApkPath[260] = {};
  TCHAR m_szApkPackageName[100] = {};
  // Edit box operations queued by appends (both threads, under m_csLog) and
  // run on the UI thread through the hidden sink window; owned.
  struct LogEditQueue;
  LogEditQueue* m_pLogEditQueue = nullptr;
  HWND m_hLogSink = nullptr;
  static log_text2_fn s_pLogMsgCallback;
  static CWnd* s_pLogMsgCallbackWnd;

  // ======== document state
  const TCHAR* GetDocPath();  // text of the file edit 469
  void SetDocPath(const TCHAR* path);
  BOOL IsModified() const { return m_bModified; }
  void SetModified(BOOL on) { m_bModified = on; }
  ui_res_info_list_pkg_s* m_pCurPkg = nullptr;  // not owned
  ui_res_scene_info_s* m_pCurScene = nullptr;   // not owned
  ui_res_group_info_s* m_pCurGroup = nullptr;   // not owned
  CXTPReportRecord* m_pLastRecord = nullptr;
  CXTPReportRecord* m_pFocusedRecord = nullptr;
  std::vector<TCHAR*> m_listFiles1;  // owned C-heap texts (image commands)
  std::vector<TCHAR*> m_listFiles2;  // owned C-heap texts (generation commands)
  std::vector<std::u16string> m_listFiles3;
  TCHAR* m_pMergeText1 = nullptr;  // owned C-heap texts of the merge command
  TCHAR* m_pMergeText2 = nullptr;
  BOOL m_bRemovePending = FALSE;  // timer 999 armed
  // Fills combo 557 with the decoration folder's "*.png" files after "* No Bg & Bg Select *".
  void FillDecorationBgCombo(const TCHAR* selected);
  // Rebuilds the design report from the canvas's current package (one empty record at the end).
  void RebuildDesignReport();

  // ======== control list report 930 (png9_editor_report.cpp)
  // One row per layout control, grouped by scene and group; a row's group
  // cell holds scene * 100 + group, so group numbers run 0..99 per scene.
  // A new control on the canvas and its row (see the source for the texts);
  // the current row when the canvas refuses the control or the group number
  // is 100 or more (refused with a message). `clear` empties the report and
  // drops the canvas's control images first.
  CxUICtlDefRecord* AddFileToList(const TCHAR* imageDir, int type, int pkgNum, int sceneNum, int groupNum,
                                  int ctrlNum, RECT rect, BOOL clear);
  // A copy of `source` in the group and its row; the new row becomes the
  // current row. Null when nothing could be copied (group 100 or more refused).
  CxUICtlDefRecord* AddFileToListFromObj(ui_res_info_s* source, int pkgNum, int sceneNum, int groupNum, int ctrlNum,
                                         BOOL clear, BOOL populate);
  // The background control (type 1) of a new group or scene and its row:
  // the group's rectangle is read as x, y, width, height (60 where the width
  // or height is below 1). AddFileToList's result.
  CxUICtlDefRecord* AddGroupBgToList(const TCHAR* imageDir, int pkgNum, const ui_res_group_info_s* group, int ctrlNum);
  // The row of an existing control (null for a null control or group); not repopulated.
  CxUICtlDefRecord* AddUICtrlDataToReport(ui_res_info_s* ctrl, int pkgNum, int sceneNum, ui_res_group_info_s* group);
  void RefreshUICtrlGroups(ui_res_info_list_pkg_s* pkg, BOOL fill, BOOL populate);
  void RefreshUICtrlGroups(BOOL populate);  // the canvas's current package, fill flag on, guarded
  void RefreshGroupListsAfterLoad() { RefreshUICtrlGroups(TRUE); }
  void RefreshUICtrlTypes();
  void RefreshScreenList(BOOL keep);
  void EnableUICtrlGroupingOnOff(BOOL on);
  BOOL IsUICtrlGroupingOn() const { return m_bUICtrlGrouping; }
  void ResetUIDesignReportColumns();
  // 1 when an option entry got the new caption, -1 otherwise.
  int UpdateReportGroupClassName(int sceneNum, int groupNum, const TCHAR* oldName, const TCHAR* newName);
  void ReportDataToUICtrls();
  // Before controls are freed: every row linked to one of them is removed
  // from the report (current and last rows reset when they were among them).
  // The number of rows removed.
  int UnlinkReportRows(const std::vector<const ui_res_info_s*>& ctrls);
  // UnlinkReportRows of every control of the group.
  int UnlinkReportRowsOfGroup(const ui_res_group_info_s* group);
  // The report's text buffer of an edit id beside the report (null when the id is none of them).
  const TCHAR* GetReportFieldText(int editId) const;
  CxUICtlDefRecord* GetCurRecord() const;
  BOOL m_bRefreshGuard = FALSE;  // the editor writes the fields beside the report
  BOOL m_bUICtrlGrouping = TRUE;
  int m_nLastCtrlNum = 0;
  int m_nSelMonitor = 0;
  // Buffers of the edit controls beside the report, in the order of kReportFieldIds.
  TCHAR m_szReportFields[18][50] = {};
  // Controls rebuilt from the rows (ReportDataToUICtrls): the canvas's current list while it works on them; owned.
  std::vector<ui_res_info_s*> m_listRebuiltCtrls;
  void FreeRebuiltCtrls();
  void SetupDesignReport();
  void FocusLastAddedRow();
  void ShowReportFields();
  // The package's header texts whole into their boxes (and the DB script into
  // its tab with `withDbScript`), after the 50-character buffers were shown.
  void ShowPackageTextsWhole(const ui_res_info_list_pkg_s* pkg, BOOL withDbScript);

  // ======== command routing (png9_editor_commands.cpp)
  using command_handler_t = void (CPng9EditorDlg::*)();
  using range_handler_t = void (CPng9EditorDlg::*)(UINT id);
  using update_handler_t = void (CPng9EditorDlg::*)(CCmdUI* ui);
  using notify_handler_t = void (CPng9EditorDlg::*)(NMHDR* hdr, LRESULT* result);
  // A command (code 0: menu, toolbar and button clicks; else a WM_COMMAND
  // notification code such as CBN_SELCHANGE, EN_UPDATE, EN_KILLFOCUS).
  struct CommandRoute {
    CommandRoute(UINT id, command_handler_t handler, UINT code = 0);
    CommandRoute(UINT first, UINT last, range_handler_t handler, UINT code = 0);
  };
  struct UpdateRoute {
    UpdateRoute(UINT id, update_handler_t handler);
    UpdateRoute(UINT first, UINT last, update_handler_t handler);
  };
  // A WM_NOTIFY code from ids first..last.
  struct NotifyRoute {
    NotifyRoute(UINT first, UINT last, int code, notify_handler_t handler);
  };
  // Runs the route of (id, code); FALSE when there is none.
  BOOL RouteCommand(UINT id, UINT code = 0);
  BOOL RouteUpdate(UINT id, CCmdUI* ui);
  BOOL RouteNotify(UINT id, int code, NMHDR* hdr, LRESULT* result);
  static BOOL HasCommandRoute(UINT id, UINT code = 0);
  static BOOL HasUpdateRoute(UINT id);

  // ======== handlers of the frame and view switches
  void OnCfgSettings();              // 572
  void OnBnClickedVisitWebSite();    // 978
  void OnBnClickedFileRefresh();     // 600
  void OnRemoveSelectedCtrls();      // timer 999
  void OnFocusLastAddedRow();        // timer 2
  void OnCbnSelchangeZoomCombo();    // 725
  void OnBnClickedZoom1x1();         // 1162
  void OnBnClickedShowOptimizedRect();  // 685
  void OnBnClickedShowUICtrls();        // 678
  void OnBnClickedBgGenerateOn();       // 777
  void OnBnClickedBgToTop();            // 551
  void OnBnClickedBgRefresh();          // 379
  void OnCbnSelchangeBgOrSheetChanged();  // 557
  void OnCbnSelchangeQualityCombo();      // 647
  void OnCbnSelchangeHorizontalFlagCombo();  // 593
  void OnCbnSelchangeVerticalFlagCombo();    // 721
  void OnCbnSelchangeItemStatesCombo();      // 698
  void OnScreenUIButtonClicked(UINT id);     // 528-532
  void OnUpdateEdit();                       // EN_UPDATE of 469
  void OnUpdateUICtrlEditing(CCmdUI* ui);    // 580
  void OnUpdateUISceneType(CCmdUI* ui);
  void OnUpdateUICtrlReportGrouping(CCmdUI* ui);  // 591
  void OnUpdateDisabled(CCmdUI* ui);               // entries without action
  void OnKeywordSearchNotify(NMHDR* hdr, LRESULT* result);  // notification 100 of the toolbar

  // ======== handlers of editing modes and layout editing (control list and commands)
  void OnItemMoveOn();
  void OnUICtrlEditing();
  void OnUICtrlMultiSelection();
  void OnUICtrlMoveLeft();
  void OnUICtrlMoveRight();
  void OnUICtrlMoveUp();
  void OnUICtrlMoveDown();
  void OnCtrlAdd();
  void OnCtrlRemove();
  void OnGroupClassAdd();
  void OnGroupClassDelete();
  void OnGroupClassEnlarge();
  void OnSceneAdd();
  void OnSceneTypeActivity();
  void OnSceneTypeFragmentActivity();
  void OnSceneTypeListActivity();
  void OnSceneTypeLiveWallpaperActivity();
  void OnSceneTypePreferenceActivity();
  void OnUICtrlCopy();
  void OnUICtrlPaste();
  void OnUICtrlReportGrouping();
  void OnUICtrlMatchContinue_X_Left();
  void OnUICtrlMatchContinue_X_Right();
  void OnUICtrlMatchContinue_Y_Up();
  void OnUICtrlMatchContinue_Y_Down();
  void OnUICtrlAlign_X_Left();
  void OnUICtrlAlign_X_Right();
  void OnUICtrlAlign_Y_Top();
  void OnUICtrlAlign_Y_Bottom();
  void OnUICtrlMatchSameWidth();
  void OnUICtrlMatchSameHeight();
  void OnSearch();
  void OnKeywordSearch();
  void OnSceneClassNameSave();
  void OnGroupClassNameSave();
  void OnKillFocusClassCommentEdit();
  void OnKillFocusSceneClassNameEdit();
  void OnKillFocusGroupClassNameEdit();
  void OnKillFocusPrevClassNameEdit();
  void OnKillFocusClassUiPathEdit();
  void OnKillFocusPkgClassNameEdit();
  void OnKillFocusPkgBaseClassNameEdit();
  void OnKillFocusBaseClassNameEdit();
  void OnKillFocusModuleNameEdit();
  void OnKillFocusResDirEdit();
  void OnKillFocusCoreClassNameEdit();
  void _OnReportValueChecked(NMHDR* hdr, LRESULT* result);
  void _OnReportSelChanged(NMHDR* hdr, LRESULT* result);
  void _OnReportValueChanged(NMHDR* hdr, LRESULT* result);
  void _OnReportInPlaceButtonClick(NMHDR* hdr, LRESULT* result);
  void _OnReportButtonClick(NMHDR* hdr, LRESULT* result);
  void _OnReportRecordDrop(NMHDR* hdr, LRESULT* result);
  void _OnReportItemRClick(NMHDR* hdr, LRESULT* result);
  // Copies the selected design-report controls to the clipboard (Ctrl+C).
  void CopySelectedCtrlsToClipboard();

  // ---- control list editing events (png9_editor_report_events.cpp)
  // The handlers above serve reports 930 and 785 (the right-click menu and
  // dropped records of both; the rest acts on 930 only). A row never keeps
  // its control alive: the control is looked up in the canvas's model by the
  // row's package, scene, group and control numbers every time.
  ui_res_info_s* GetRowCtrl(CxUICtlDefRecord* row) const;
  // The open-file dialog for the row's image; the path relative to `baseDir`
  // goes into column 28 and the control's `image_path` (`image_status` 1).
  // 1 when a file was chosen, else 0.
  int SelectImageFile(CxUICtlDefRecord* row, ui_res_info_s* ctrl, const TCHAR* baseDir);
  // ID (column 7, `ctrl_id_text`) and variable name (column 9, `var_name`)
  // from the file name of `imagePath`; without `force` a row whose ID is
  // already filled is left. 1 when both were set, else 0.
  int UpdateVarNameAndIdByFileName(CxUICtlDefRecord* row, ui_res_info_s* ctrl, const TCHAR* imagePath, BOOL force);
  // Moves the first row's control to the place of the second row's control
  // in their group's list (`above`: in front of it). The control moved; null
  // for a null row, a missing group or rows of different groups.
  ui_res_info_s* SwapTwoUiCtrlsByRecord(CXTPReportRecord* first, CXTPReportRecord* second, BOOL above);
  // 611 (direction -1) and 607 (+1) of the control list's menu: the first
  // selected row moves one place and its control follows in the group.
  void MoveReportRowUpOrDown(int direction);
  // A command chosen in the control list's (or print-data list's) menu.
  void RunReportMenuCommand(UINT id);
  // The group's background on the canvas: its background control's image
  // (folder and file kept in m_szBgImageDir / m_szBgImageFile), else a blank
  // one of the group's size when that is larger than 4 x 4. 1 when shown.
  int ShowGroupBackground(ui_res_group_info_s* group);
  // The dimming box's answer: the alpha after '@' (0 without one), then the
  // size after a '*' (or from the start) with ',' as separator. 1 when read.
  static int ParseDimmingSize(const TCHAR* text, int* width, int* height, BYTE* alpha);
  // The canvas's points factor (vertical dots per inch / 72, whole, at least 1).
  int GetPointsFactor() const;
  // Steps of image work that the list's cell buttons start, set by the files
  // that carry them out (a step left null counts as nothing done, so the
  // button shows its failure message):
  //   optimizeRect: the optimised rectangle of `rect` for the row; 1 when found.
  //   splitCtrlImages: the state images of the control cut into `outDir`; files written.
  //   splitImageFile: the control's image cut by `rect` (base name `baseName`); files written.
  //   createDimmingImage: the image `name` of `folder` padded to width x height
  //     with the colour and opacity (out: the offset); images written.
  //   generatePressedImages: the control's pressed-state images; files written.
  struct ReportImageSteps {
    int (CPng9EditorDlg::*optimizeRect)(CxUICtlDefRecord* row, const RECT& rect, RECT* out) = nullptr;
    int (CPng9EditorDlg::*splitCtrlImages)(ui_res_group_info_s* group, ui_res_info_s* ctrl, const TCHAR* outDir) =
        nullptr;
    int (CPng9EditorDlg::*splitImageFile)(CxUICtlDefRecord* row, ui_res_info_s* ctrl, const TCHAR* folder,
                                          const TCHAR* filePath, const TCHAR* baseName, RECT rect) = nullptr;
    int (CPng9EditorDlg::*createDimmingImage)(ui_res_group_info_s* group, ui_res_info_s* ctrl, const TCHAR* folder,
                                              const TCHAR* name, int width, int height, BYTE red, BYTE green,
                                              BYTE blue, BYTE alpha, int* dx, int* dy) = nullptr;
    int (CPng9EditorDlg::*generatePressedImages)(ui_res_info_s* bgCtrl, ui_res_info_s* ctrl, const TCHAR* folder,
                                                 BOOL ask, BOOL overwrite) = nullptr;
  };
  static ReportImageSteps& ImageSteps();
  // ======== the cell buttons' steps carried out by the image work (png9_editor_image_steps.cpp)
  // The defaults of ImageSteps(): each hands the button's arguments to the
  // image work function the button stands for.
  //   optimizeRect: OptimizeRect without redraw (the button redraws).
  //   splitCtrlImages: SplitUIImageFromCtrl on the group's background with
  //     the package's folders and the output type "UI-Editor-OutSrcType".
  //   splitImageFile: SplitImageFile without its own question (the button asked).
  //   createDimmingImage: CreateDimmingImageOfFileBySize.
  //   generatePressedImages: GeneratePressedImages itself.
  static ReportImageSteps DefaultImageSteps();
  int ImageStepOptimizeRect(CxUICtlDefRecord* row, const RECT& rect, RECT* out);
  int ImageStepSplitCtrlImages(ui_res_group_info_s* group, ui_res_info_s* ctrl, const TCHAR* outDir);
  int ImageStepSplitImageFile(CxUICtlDefRecord* row, ui_res_info_s* ctrl, const TCHAR* folder, const TCHAR* filePath,
                              const TCHAR* baseName, RECT rect);
  int ImageStepCreateDimmingImage(ui_res_group_info_s* group, ui_res_info_s* ctrl, const TCHAR* folder,
                                  const TCHAR* name, int width, int height, BYTE red, BYTE green, BYTE blue, BYTE alpha,
                                  int* dx, int* dy);
  TCHAR m_szBgImageDir[260] = {};   // folder of the background shown last
  TCHAR m_szBgImageFile[260] = {};  // its file name
  TCHAR m_szDimmingSize[100] = u"640 x 480 @ 127";  // the last answer of the dimming box
  // The right-click: report id, column index (-1 none), row index and record.
  UINT m_nRClickReportId = 0;
  int m_nRClickColumn = -1;
  int m_nRClickRow = -1;
  CXTPReportRecord* m_pRClickRecord = nullptr;

  // ======== layout editing commands (png9_editor_edit*.cpp)
  // Scenes, groups and controls added from the selected row; removal, copy
  // and paste of controls; alignment and one-pixel moves; a group's window
  // enlarged or moved; names written back from the fields beside the report;
  // scene kinds; the class search.
  void OnGroupWndAdd();               // a group for the selected row's scene, without asking
  void OnUiItemsMoveTo();             // 1194
  void OnUpdateUIPkgSwitch(CCmdUI* ui);  // 1163, 1164, 221
  void OnUpdateUISimulate(CCmdUI* ui);   // 687
  void OnUICtrlMoveByButton(UINT id);    // 607, 608, 610, 611
  void OnSceneType(UINT id);             // 870-874
  void OnUICtrlMatch(UINT id);           // 1048-1051, 1148-1153
  void OnKillFocusPanelEdit(UINT id);    // EN_KILLFOCUS of the name and folder edits (table in the source)
  // Removes the controls of the selected rows from the canvas and their rows
  // (from the last selected to the first); the number removed.
  int RemoveSelectedUICtrls(BOOL ask, BOOL reportErrors);
  // Removes the rows of one group (with `fromCanvas` only those whose control
  // the canvas removed); the report is not repopulated. The number removed.
  int RemoveUICtrlsByGroup(int pkgNum, int sceneNum, int groupNum, BOOL fromCanvas, BOOL ask);
  // Fills the copy buffer with copies of the selected rows' controls; the count.
  int CopySelectedReportObjsToClipboard(BOOL showMessage);
  // Matches the selected rows' positions (GfxReportUIRecordMatchPosition); the count changed.
  int DoReportUIRecordMatchPosition(int horizontal, int vertical, const TCHAR* caption, int mode);
  // Moves the selected rows' controls by (dx, dy) and rewrites their position cells.
  void MoveUICtrls(int dx, int dy);
  // Moves the selected records together up (direction < 0) or down in the record list; 0.
  int MoveRecordsUpOrDown(CMyReportCtrl* report, int direction);
  // The selected rows that are control rows, in selection order.
  std::vector<CxUICtlDefRecord*> GetSelectedCtrlRows() const;
  // The row the commands work from: the first selected control row, else the current row.
  CxUICtlDefRecord* GetSelectedCtrlRow() const;
  // FALSE (after the message) for a group number outside 0..99.
  BOOL CheckGroupNumber(int groupNum);
  // The text of the module combo 557 (the sheet name), empty without one.
  std::u16string GetModuleComboText() const;
  // The control-list row linked to the control (searched in the report), or null.
  CxUICtlDefRecord* FindCtrlRow(const ui_res_info_s* ctrl) const;

  // The copy buffer: owned copies of the copied controls (never the live
  // controls, which a removal or a new sheet may free).
  struct CopiedCtrlDeleter {
    void operator()(ui_res_info_s* ctrl) const;
  };
  std::vector<std::unique_ptr<ui_res_info_s, CopiedCtrlDeleter>> m_listCopiedCtrls;
  TCHAR m_szMoveToAnswer[100] = {};       // the last answer of the move-to box
  TCHAR m_szSearchedClassName[100] = {};  // the class found by the class search

  // ======== handlers of documents, guide, resource images, worksheets and scanning
  void OnFileNew();
  void OnFileNewWithBgs();
  void OnFileOpen();
  void OnBackGroundNewWithFile();
  void OnSave();
  void OnSheetSave();
  void OnSaveAs();
  void OnBnClickedFileAdd();
  void OnBnClickedProjectSave();
  // Saves the document of the file edit (Ctrl+S); `mergeCells` as the workbook writer takes it.
  void SaveDocument(BOOL mergeCells);
  void OnWorksheetAdd();
  void OnWorksheetCopy();
  void OnWorksheetDelete();
  void OnBnClickedStartPkgOn();
  void OnUiResCopyFromTemplate();
  void OnBnClickedExportUILayoutHTML();
  void OnUiResGenFromBG();
  void OnUiResGenFromCapture();
  // 270 "Scan(스캔) Image...": the source selection, then an acquisition of any number of pictures.
  void OnBnClickedFileImport();
  void OnFileSelectsource();  // SelectSource only
  void OnFileAcquire();       // Acquire(-1) only
  // Each scanned picture (a packed-DIB handle the link frees) replaces the canvas image.
  void SetImage(HANDLE dib, TW_IMAGEINFO& info) override;
  // Pastes a device-independent bitmap of the clipboard into the canvas (Ctrl+V).
  void PasteClipboardImage();
  // Marks the background as coming from the clipboard and loads the
  // clipboard's picture into the canvas (CxImageView::LoadFromClipboard with
  // both values); its result, 0 without a canvas. A file loaded into the
  // canvas afterwards clears the mark.
  int LoadFromClipboard(BOOL ninePatch, int unused);
  BOOL IsBgFromClipboard() const { return m_bBgFromClipboard; }

  // ======== handlers of image runs and nine-patch files
  void OnBnClickedFileSplitAll();
  void OnBnClickedFileSplitVcppPngAll();
  void OnBnClickedFileSplitBmpAll();
  void OnBnClickedFileSimulate();
  void OnBnClickedToJpeg();
  void OnBnClickedImageResizeMenu();
  void OnBnClickedImageOverlay();
  void OnImageConvertToICO();
  void OnImageConvertToPNG();
  void OnImageConvertToPNG9X();
  void OnImageConvertToJPG();
  void OnImageConvertToBMP();
  void OnImageConvertToBMP32();
  void OnImageOptimize();
  void OnBnClickedImageColorize();

  // ---- the colorize dialog
  // The function installed in the colorize dialog (image_colorize_dlg.h): the
  // owner is this dialog; operations 1 and 2 recolour the canvas (scope 0) and
  // save the backgrounds of the scope (SaveWithColorize); 9 restores backups
  // (RestoreFilesWithTime). 0 without a canvas or for another operation.
  static int callback_image_colorize_op(CWnd* owner, int operation, int a, int b, int c, int reload, int scope,
                                        SYSTEMTIME* time, const TCHAR* tag, int* count, int* reserved);
  CImageColorizeDlg* GetColorizeDialog() const { return m_pColorizeDlg; }
  void CreateColorizeDialog();
  void DestroyColorizeDialog();

  // ======== conversion, optimisation and colorize runs (png9_editor_convert.cpp; the window-free
  // file steps in framework/editor/image-work/image_convert_runs.cpp)
  // Commands 1095-1100: the image files chosen in a file dialog become `format` (1 BMP, 6 JPEG,
  // 7 PNG, 8 ICO, 24 nine-patch PNG) at `bpp` bits beside their sources, after a question; with
  // `backup` a source the result replaces is kept as "<source>.bak" ("<source>.bak.<ext>" with
  // `backupKeepExt`). Files that do not load or save are skipped. The number of files written.
  int ConvertImageTo(int format, int bpp, int backup, int backupKeepExt);
  // One file of a conversion: `source` (format from its name) written to `target`. The result is
  // saved as "<target>.new" first and takes the target's name only after a good save; a failed
  // save or rename leaves the source and any older target as they were. TRUE when written.
  static BOOL ConvertImageFile(const TCHAR* source, const TCHAR* target, int format, int bpp, BOOL backup,
                               BOOL backupKeepExt);
  // The converted picture: for 24 a (w + 2) x (h + 2) PNG canvas, transparent, the source one
  // pixel in from each edge and four opaque black marks at the middle of the edges; for other
  // formats a canvas of the source's size. Pixels keep their alpha (255 from a source below 32
  // bits). FALSE when the canvas cannot be made.
  static BOOL MakeConvertedImage(CxImage* source, int format, int bpp, CxImage* out);
  // One file of the margin optimisation (1114): `source` cut to the pixels darker than
  // `threshold` found from `start` (GfxGetOptimizedRect3, the whole picture when none is found),
  // resampled to width x height when both exceed 10, saved as the PNG `target` (written whole,
  // then renamed). The source is never changed. TRUE when written.
  static BOOL OptimizeImageFile(const TCHAR* source, const TCHAR* target, POINT start, COLORREF threshold,
                                double width, double height);
  // The target-size text "W x H" ('X' counts as 'x'); a missing number is 0.
  static void ParseTargetSizeText(const TCHAR* text, double* width, double* height);
  // The colorize backups under `tag` of the background `imagePath` (absolute): "<t>.<tag>.<e>"
  // back to "<t>.<e>" and, for each state letter c, "<t>_ui_ctrls_<c>.<tag>.<e>" back to
  // "<t>_ui_ctrls_<c>.<e>", each only where both files exist (the backup replaces the current
  // file in one rename). The number of files restored; 0 for an empty tag.
  static int RestoreColorizeBackups(const TCHAR* imagePath, const TCHAR* tag);
  // A layout's image path made absolute below `layoutDir`; empty when the stored path would leave
  // that folder (absolute, a drive or a ".." part), as for every run that rewrites layout images.
  static std::u16string LayoutImagePath(const TCHAR* imagePath, const TCHAR* layoutDir);
  // The colorize dialog's saves: scope 1 the current group's background in the current state,
  // 3 in all six states, 5 every group background of every sheet of the workbook in the file
  // edit (each background file once). Backups named by `time` are written by the canvas's
  // colorize save. The number of images saved (also into `count`).
  int SaveWithColorize(int operation, int a, int b, int c, int scope, SYSTEMTIME* time, int* count, int* reserved);
  // The colorize backups under `tag` restored for every group background of every sheet of the
  // workbook in the file edit. The number of files restored (also into `count`).
  int RestoreFilesWithTime(int scope, SYSTEMTIME* time, const TCHAR* tag, int* count, int* reserved);
  BOOL m_bSimulate = FALSE;  // command 687: the simulate view with the package's control images

  void OnImageMergeToAndroidBoot();
  void OnImageGifToAndroidBoot();
  void OnBnClickedFileMerge();
  void OnBnClickedFileSplit();
  void OnBnClickedFileCrop();
  void OnImageMergeHor();
  void OnImageMergeVer();
  void OnImageSplit();
  void OnImageSplitVertical();
  void OnImageSplitToIcon();
  void OnFileSaveTo9PNGLeftAligned();
  void OnFileSaveTo9PNGCenterAligned();
  void OnFileSaveTo9PNGCenterOptimized();
  void OnFileSaveTo9PNGRightAligned();
  void OnBnClickedFileSaveTo9PNGAll();
  void OnBnClickedFileSaveTo9PNGType2All();
  void OnBnClickedFileSplitAllPng9();
  void OnBnClickedEnable9PNG();
  void OnBnClickedValidCheck9PNG();
  void OnUpdateEnable9PNG(CCmdUI* ui);  // 822 checked with the switch
  // Saves the canvas image as one nine-patch file (canvas nine-patch mode 1-3,
  // centre-area optimised with `optimize`); the canvas save result, or 0.
  int SaveTo9PNG(int mode, int optimize);
  // Nine-patch files for all state images of the opened image's name; the count written, or 0.
  int SaveTo9PNGAll(BYTE hAlign, BYTE vAlign);
  // Opens `image` in the outside nine-patch drawing tool (null paths: the
  // settings' JDK and SDK folders, then the program folder); 1 when started.
  int Check9PNGValid(const TCHAR* image, const TCHAR* java, const TCHAR* archive);

  // ======== batch resize and cut runs (dialog/png9_editor_batch.cpp, image-work/batch_resize_runs.cpp)
  // Run kinds of the worker: 2 cut all sheets, 3 resize or cut the current
  // sheet, 9 nine-patch cut of the current sheet, 20 file-list resize (6 and
  // 10 are the VC++ generators' kinds, started here too).
  // Validates the base (377) and target (378) size texts for `mode` (1
  // resize, 2 cut, 6, 9, 10), asks, then starts the layout-wide run on the
  // worker, or stops the running worker instead (no second question). The
  // four reserved values are not used. Always 0.
  int ResizeOrSplitImages(BYTE mode, int imageFormat, int reserved1, int reserved2, int reserved3, int reserved4);
  // Resizes (`subMode` 1) or cuts (any other) every control of the package's
  // named groups (a name beginning with '#' skips the group); the log goes
  // through the log callback, the background load errors into m_nErrCode.
  // With `writeDesignText` the package's "<project><sheet>_ui_pos.txt" is
  // written as well (the old one kept as ".bak"). A run on the worker stops
  // between two controls when told to. The number of controls resized or cut.
  static int ResizeOrSplitImages_Proc(ui_res_info_list_pkg_s* pkg, const TCHAR* projectDir, const TCHAR* outputDir,
                                      int subMode, int outKind, int imageFormat, FILE* codeFile,
                                      CString* textBuffer, std::vector<TCHAR*>* fileList, tagFSIZE* ratio,
                                      SIZE fixedSize, int reserved, int bgGenerateMode, int bgGenerateFlag,
                                      BOOL writeDesignText);
  // Asks for the size or ratio ("IMG-EDIT-ImgResizeWidthHeight"), confirms,
  // lets the user choose files and starts the file-list resize (run kind 20);
  // `listMode` 0 resize, 50 centre into the size, 1 widen, others heighten
  // by `pixels`. A running worker is offered to be stopped instead.
  void ResizeImagesWithRatio(int listMode, int pixels);
  // Resizes every file of the list (see the source for the modes); each file
  // is replaced only after its new picture was saved, the old one kept as
  // ".bak"; a "*.bak" file is restored into its picture name. The number of
  // files written; 0 (log "Nothing") when the list, ratio or size is null.
  static int ResizeImagesWithFileList(std::vector<TCHAR*>* fileList, int listMode, int pixels, tagFSIZE* ratio,
                                      SIZE* fixedSize);
  // The resize of the current sheet's control images (mode 1, PNG).
  void OnResizeImages();
  // The error bits of the last layout-wide run (1: a background did not load).
  static int m_nErrCode;
  // Ratio and fixed size of a run: one record, zeroed together.
  struct BatchResizeSize {
    double ratio_cx = 0, ratio_cy = 0;
    LONG width = 0, height = 0;
  };
  BatchResizeSize m_batchSize;
  BYTE m_nRunSubMode = 0;      // the mode given to ResizeOrSplitImages
  int m_nRunImageFormat = 0;   // 0: each group's background format
  int m_nListMode = 0;         // of the file-list resize
  int m_nListPixels = 0;
  int m_nLayoutLoadOption = 1;  // the workbook load option of the runs: 1 Android, 2 Visual C++
  TCHAR m_szRunSheet[100] = {};  // the sheet a run loads (module combo 557)
  // What a started run works on, copied on the UI thread; the worker keeps its own reference.
  struct BatchRunParams;
  std::shared_ptr<BatchRunParams> m_pBatchRun;
  // ======== boot animations, merges, split, crop and icons (png9_editor_merge.cpp)
  // The image work itself is window-free (ui_image_merge_split.h); these ask,
  // choose the files and show the results.
  // Images chosen in a multi-selection dialog: mode 1 merged into one image
  // (`rate` nonzero stacks them; `imageFormat` below 1 takes the first file's
  // format; `fillColour` 0xFFFFFFFF none; `slotMode` 2 sizes the canvas by
  // the images, else equal slots of the first; side by side also writes the
  // folder's toolbar script "<folder>\<name>_ui_res.inl"), mode 3 the boot
  // animation "bootanimation.zip" of the folder at `rate` frames a second,
  // mode 9 an animated GIF through ImageMagick with `delay`, any other mode
  // only the total size. `report` is not used. The number of images processed.
  int MergeOrCheckImageFiles(CMyReportCtrl* report, BYTE mode, int rate, int delay, int imageFormat,
                             COLORREF fillColour, BYTE slotMode);
  // `kind` 1 PNG tiles, 2 ICO tiles (`convertTarget` 1: the single-icon
  // conversion instead), 3 a batch conversion of chosen files to the format
  // `convertTarget` (GIF: one animated GIF of at most 200 frames, each frame
  // `frameDelay`); `splitKind` 1 a horizontal strip, 2 a vertical strip, 0 the
  // split grid. The number of files written.
  int SplitImage(BYTE kind, int convertTarget, int splitKind, int frameDelay, int reserved);
  // The rotation combo's text as the rotation text; the canvas image turned
  // by it when it is not 0.
  void OnBnClickedFileRotate();
  void RotateImages(double angle);

  // ======== handlers of generation, builds and printing
  void OnBnClickedBuildToAndroid();
  void OnBnClickedGenerateQtSrc();
  void OnBnClickedFileExportAndroid();
  void OnBnClickedVCppCodeGenerate();
  void OnBnClickedVCppCodeGenerateAll();
  void OnUiStringTableGenerate();
  void OnBnClickedQt2VcProject();
  void OnPhpGenerateBtn();
  void OnPrintLabel();
  void OnPrintSample();
  void OnPrintLabelToWeb();
  // Label-printer command text (label_print_text.h) with the editor's print
  // calibration: positions through MM2DOT2_X / MM2DOT2_Y, a box round a
  // bordered text (its text at the cell-text start point), TSPL text fonts
  // from the run settings; a dpi of 0 or less takes the settings' resolution.
  // 0 for a null control or buffer, else 1.
  int GetLabelPrintTextByCtrl(ui_res_info_s* ctrl, TCHAR* out, const TCHAR* value, int language, int dpi);
  // Sets the module's printer resolution, print scale, print start point and
  // cell-text start point from the group, then joins its controls' commands
  // into `out` (LABEL_GROUP_TEXT_SIZE units); the number of commands written.
  int GetLabelPrintTextByCtrls(ui_res_group_info_s* group, TCHAR* out, int language, int dpi);
  void OnBnClickedFileMakeZip();
  void OnBnClickedFileUpload();

  // ======== label print jobs, the print-data report, web printing and design upload
  // (framework/editor/printing/png9_editor_label_jobs.cpp, png9_editor_web_print.cpp)
  //
  // Labels of the current group: every data row (the open layout workbook in
  // sheet-load mode 3, the merge text, the design's workbook or web data
  // source; one label of the controls' own texts without a data source)
  // becomes one framed label (TSPL, or ZPL for language 1). Each label is added
  // to `jobs` (may be null), made a row of `report` (may be null) and appended
  // to `text` (may be null). `sheetName` may be null; a data-source control's
  // sheet name overrides it. W and H (mm) go to `width` / `height`; the TSPL job
  // header to `header` (PRINT_HEADER_SIZE bytes, may be null) and its length to
  // `headerLen`. The number of labels; 0 (W and H 0) without a current group or
  // without both `text` and `report`. Commands are made at the job's resolution;
  // a label or merge line beyond its limit is left out whole and logged.
  int GetPrintingWorkDataToText(std::vector<print_raw_data_s*>* jobs, const TCHAR* sheetName, CString* text,
                                CString* unused, CMyReportCtrl* report, int language, int* width, int* height,
                                char* header, int* headerLen);
  // The labels of the report's ticked rows (selection 0, with their post
  // parameters) or of its selected rows (selection above 0) as jobs and text;
  // the job header (ZPL or TSPL) into `header`. The number of rows taken.
  int GetPrintingWorkDataFromReport(std::vector<print_raw_data_s*>* jobs, CMyReportCtrl* report, CString* text,
                                    CString* unused, int language, int selection, int* width, int* height,
                                    char* header, int* headerLen);
  // Prints the report's rows on the settings' printer after asking (selection
  // 0 rebuilds the report first; `samplePages` above 0 prints that many first
  // pages). The number of rows reported back after a good print, else the
  // number of rows found.
  int DoPrintByMode(CMyReportCtrl* report, int selection, int samplePages);
  // Rebuilds the print-data report and shows its summary; the number of labels.
  int DoPreparePrintData();
  // Reports the printed rows' post values to the finish address in requests
  // of at most 30 values (and PRINT_FINISH_URL_MAX bytes); every reply is read.
  // The number of values the service took; GetPrintFinishFailures() tells the
  // values whose request failed in the last run.
  int DoFinishPrintingWorkFromReport(std::vector<print_raw_data_s*>* jobs, CMyReportCtrl* report, int selection);
  int GetPrintFinishFailures() const { return m_nPrintFinishFailures; }
  // Keeps copies of the merge title line and body (tab-separated fields), freeing the old ones.
  void SetMergeDataTitleAndBody(const TCHAR* title, const TCHAR* body);
  // Posts the print-upload form to `url` (null or empty: the web-API address
  // of "data/print_up"). The document number of the reply, 0 when none; the
  // reply's error (or -5) to `outError` and its message to `outMsg`
  // (PRINT_WEB_MSG_SIZE units), both may be null.
  int SavePrintDataToWeb(const char* url, int item, const TCHAR* title, const TCHAR* contents, int kind,
                         const TCHAR* postRun, TCHAR* outMsg, int* outError);
  // 470, 475, 491, 492 and 493 of the print-data report's menu; FALSE for other ids.
  BOOL RunPrintDataMenuCommand(UINT id, CMyReportCtrl* report);
  // 491 (save the print design), 492 (selected rows) and 493 (ticked rows) through the web server.
  void RunPrintDataWebCommand(UINT id, CMyReportCtrl* report);
  void OnPreparePrintData();  // 643
  // The finish address of the last build ("{WEB}/" data sources), empty when none.
  const std::u16string& GetPrintFinishUrl() const { return m_strPrintFinishUrl; }
  const char* GetPrintHeader() const { return m_szPrintHeader; }
  const char* GetPrintTrailer() const { return m_szPrintTrailer; }
  void SetPrintDirection(int direction) { m_nPrintDirection = direction; }
  // A fresh archive password: one number r from the system's cryptographic
  // random generator written "%X%d" (r in upper-case hexadecimal, then in
  // decimal; `size` at least 20); FALSE (an empty text) when it fails.
  static BOOL MakeArchivePassword(char* out, int size);
  // The zip command's Lock On password: two such numbers written "%x%x"
  // (lower-case hexadecimal, up to 16 digits); FALSE (an empty text) when the
  // generator fails.
  static BOOL MakeLockOnPassword(char* out, int size);
  // The design-zip run the upload packs with (the VC++ generation's zip step,
  // set by the file that carries it out; null packs nothing): workbook path ->
  // archive path (MAX_PATH units), archive password (PRINT_ARCHIVE_PWD_SIZE
  // bytes), files packed; the result is the number of files packed.
  using design_zip_fn = int (*)(CPng9EditorDlg* dlg, const TCHAR* docPath, TCHAR* zipPath, char* password,
                                int* count);
  static design_zip_fn s_pfnDesignZip;
  // Design upload packing: the VC++ generation's design-zip step (run flag 2)
  // on the workbook with the editor's settings and user; the default of s_pfnDesignZip.
  static int PackDesignForUpload(CPng9EditorDlg* dlg, const TCHAR* docPath, TCHAR* zipPath, char* password,
                                 int* count);
  static constexpr int PRINT_HEADER_SIZE = 500;
  static constexpr int PRINT_TRAILER_SIZE = 100;
  static constexpr int PRINT_WEB_MSG_SIZE = 300;
  static constexpr int PRINT_ARCHIVE_PWD_SIZE = 64;
  static constexpr int PRINT_LABEL_CMDS_MAX = 19999;  // joined commands of one label
  static constexpr int PRINT_LABEL_MAX = 2999;        // one framed label
  static constexpr int PRINT_MERGE_LINE_MAX = 999;    // one merge line
  static constexpr int PRINT_FINISH_URL_MAX = 9999;   // one finish request
  char m_szPrintHeader[PRINT_HEADER_SIZE] = {};
  int m_nPrintHeaderLen = 0;
  char m_szPrintTrailer[PRINT_TRAILER_SIZE] = "SET CUTTER ON\r\nCUT\r\n";
  int m_nPrintTrailerLen = 20;
  int m_nPrintDirection = 0;
  int m_nPrintFinishFailures = 0;
  std::u16string m_strPrintFinishUrl;
  // ======== Qt project generation and build, job kind 7 (png9_editor_qtgen.cpp)
  // The start of the job (command 232 after its login check): a running worker
  // is offered to stop; otherwise the checks, the question and the log files,
  // then the worker.
  void CodeGenerateQtSrc();
  // The fourteen code-generation buffers of CODEGEN_BUF_CHARS zero-filled
  // characters each (an earlier set is freed first); FALSE when out of memory.
  BOOL AllocCodeGenBuffer();
  void ClearCodeGenBuffer();
  // The job body on the worker: generation, build and the common end. The result code.
  int RunQtGenerationJob();
  // Posted by the job's end (an internal command, PNG9_CMD_QT_JOB_ENDED): on
  // the UI thread the editor controls are unlocked, the current package is
  // restored and the output edits show the result.
#define PNG9_CMD_QT_JOB_ENDED 31907
  void OnQtJobEnded();
  TCHAR* m_pCodeGenBufs[14] = {};
  int m_nSpareToolFlag = 0;                     // Shift or Ctrl held at command 232; 2 spare tool unpacked
  std::vector<std::u16string> m_listQtReleaseLinks, m_listQtDebugLinks;  // kept over runs, no repeats
  std::vector<std::u16string> m_listQtReleaseLibs, m_listQtDebugLibs;
  double m_dQtScaleX = 1.0, m_dQtScaleY = 1.0;  // the editor's Qt scale (resize ratio of the start)
  std::u16string m_strQtLanguages;              // language edit 1132 at the start
  ui_res_info_list_pkg_s* m_pQtSavedPkg = nullptr;  // current package restored at the end
  std::u16string m_strQtDocPath;                // the document of the running job

  // ======== string tables and language files (png9_editor_strtable.cpp)
  // Job kind 77 (command 1171) and the steps the Qt generation (job kind 7)
  // shares with it. Files: the string-table workbook ("String Table" and
  // "Error Code" sheets, codegen_string_table.h), the database "app_cfg.db"
  // in a "db/" folder (string_table_db.h), the Linguist files in "lang/".
  // Start of job kind 77 on the UI thread: the questions, the parameter
  // editor, the profile values, then the worker.
  void StringTableGenerateQtSrc();
  // The body of job kind 77 on the worker; the result code (1 success, 0 when
  // nothing was made or the job was stopped). Sets s_nResultCode.
  int RunStringTableJob();
  // Writes both tables into the database: every string entry into
  // STRING_TABLE (first with the clear flag, each after the host's text
  // lookup), its class added once to `classList` (items ending in ';'), then
  // every error entry into ERROR_CODE; `update` looks up existing rows. The
  // number of strings written when above 0, else the number of error entries
  // written; 0 for a null database or table. `reserved` is not read.
  int GenerateStringTableFile(sqlite3* db, multilingual_values_map_t* strings, multilingual_values_map_t* errors,
                              std::u16string* classList, int reserved, int update);
  // The language list of the language edit (1132, at most 90 characters):
  // codes as StrReplaceLangCodes gives them, ',' turned into ';'; when the
  // edit is empty the default list (CODEGEN_DEFAULT_LANGUAGES), which with
  // `fillEdit` the edit then shows.
  std::u16string GetStringTableLanguages(BOOL fillEdit);
  // The Qt generator's translation list from a language list: every
  // ';'-separated, trimmed, non-empty item as "lang/%s.ts", joined by " ";
  // kept in m_strQtTranslations and returned.
  std::u16string BuildQtTranslationList(const TCHAR* languages);
  std::u16string m_strQtTranslations;
  // Qt generation, string tables: the workbook "<workbookFolder>string_table_<variant>.xlsx"
  // when a variant is given and that file exists, else
  // "<workbookFolder>string_table.xlsx"; its "String Table" sheet into
  // `strings` and its "Error Code" sheet into `errors` (extension "ui", first
  // row 4, the editor's line-break option), then the texts of the layout
  // controls of `pkgs` (may be null) into `strings`. Returns the workbook path
  // (also when the file is missing: the tables then hold the controls' texts).
  std::u16string LoadQtStringTables(const TCHAR* workbookFolder, const TCHAR* variant, ui_res_pkg_map_t* pkgs,
                                    multilingual_values_map_t* strings, multilingual_values_map_t* errors);
  // Qt generation, database and language files: opens "<workbookFolder>db/app_cfg.db"
  // (folder made, tables STRING_TABLE and ERROR_CODE made); in compile modes
  // 1 and 2 writes the tables into it with the host's text lookup, the
  // Linguist files of GetStringTableLanguages into "<workFolder>lang/" and the
  // string table back into `stringWorkbook` (sheet "String Table"); in every
  // mode closes the database and copies it to "<modeFolder>db/app_cfg.db"
  // (replacing; folder made). Frees both tables. Folders end in '/'. 1 when
  // the database was opened and copied, 0 otherwise.
  int WriteQtStringTableFiles(const TCHAR* workbookFolder, const TCHAR* workFolder, const TCHAR* modeFolder,
                              const TCHAR* stringWorkbook, int compileMode, multilingual_values_map_t* strings,
                              multilingual_values_map_t* errors);
  // The rows of both tables (GenerateStringTableFile without its first log
  // line; the Qt generation logs its own).
  int StoreStringTables(sqlite3* db, multilingual_values_map_t* strings, multilingual_values_map_t* errors,
                        std::u16string* classList, int update);
  // The job's files, set by StringTableGenerateQtSrc: the Qt project file and the string-table workbook.
  std::u16string m_strQtStringProFile;
  std::u16string m_strQtStringWorkbook;
  // The language list last read from the language edit (normalised); the
  // worker uses it, as it does not read windows.
  std::u16string m_strStringTableLangs;

  // ======== documents (framework/editor/documents)
  // Writes the canvas's layout as the design text file `path`
  // (GfxWriteUIDesignText): with `structured` every package with its scenes
  // and groups, image paths relative to `baseDir`; without it the control
  // list is first rebuilt from the design report's rows and written flat.
  // The local time is not used. 1 when written, 0 when not. Without a file
  // name a background that came from the clipboard is saved as a PNG file
  // "<temp>\YYYYMMDD_HHMMSS_<ms>.png" named after `time` (the present
  // time when null), which becomes the document path: the save's result,
  // 0 when there is no such background.
  int WriteUIDesignTextFile(const TCHAR* path, const TCHAR* baseDir, const SYSTEMTIME* time, BOOL structured);
  // The writer's source: the canvas's design-text header values, package map
  // and current control list, and whether its background came from the
  // clipboard; without a canvas the current package alone (its header
  // texts, scenes and flat list).
  void GetDesignTextSource(UIDesignTextSource* out);

  // ======== control image cuts (framework/editor/image-work/ui_image_cuts*.cpp)
  // State letters n, p, c, q, d, s; a control's `image_path` holds '*' where
  // the letter goes. A group's state sheets lie beside its background image:
  // "<background less its extension>_ui_ctrls_<letter>.png", else
  // "_fullscreen_<letter>.png", else "<letter>.png". Every `image_path` read
  // here must stay inside the folder it is joined to: an absolute path, a
  // drive or a ".." part is refused (nothing written, result 0).
  //
  // Cuts the image files of one control from the group's state sheets and
  // background (`bgPath`, resolved against `layoutDir`; `bgImage` may be null
  // or empty, it is then loaded from that path). `targetKind`: 1 Android, 2
  // Visual C++, 5 Qt, others as the editor's output setting. `imageKind`: 0
  // by target (BMP for 2, else PNG), 1 BMP, 7 PNG. `ratio` (may be null)
  // scales the saved pieces when both values are above 0 and one differs
  // from 1 by 1e-4 or more. `codeFile`, `qtResFile`, `textBuf`, `needleDir`
  // go to the needle split of analogue clocks only; `otherFile` is not used.
  // Out: `resolvedBgPath` (MAX_PATH, may be null) the resolved background
  // path, `fileList` (may be null) the sheets found (C-heap texts, once
  // each, without case), `sheetCount` (may be null) their number. Sets the
  // control's `image_status` (the result) and `image_missing` (neither a
  // sheet nor the background could be read), and the group's
  // `bg_load_failed` when the background does not load. The number of
  // image files written.
  static int SplitUIImageFromCtrl(const TCHAR* bgPath, CxImage* bgImage, ui_res_scene_info_s* scene,
                                  ui_res_group_info_s* group, ui_res_info_s* ctrl, FILE* codeFile, FILE* qtResFile,
                                  FILE* otherFile, CString* textBuf, const TCHAR* projectDir, int targetKind,
                                  const TCHAR* layoutDir, const TCHAR* needleDir, const TCHAR* outputDir,
                                  const TCHAR* moduleName, const TCHAR* resDir, TCHAR* resolvedBgPath,
                                  std::vector<TCHAR*>* fileList, int imageKind, tagFSIZE* ratio, int* sheetCount,
                                  BOOL ninePatch, BOOL overwrite);
  // Crops the control's image (its `image_path` against `folder`) to the
  // row's position cell (column 22; `rect` when the row gives none), limited
  // to the image: a path without '*' in place, a path with '*' the image
  // "<base name>.png" beside it and, for each state letter, the state sheet
  // of exactly the image's size into the letter's file (check boxes and radio
  // buttons also their indicator square). `ask` asks first (No: 0). Shows the
  // count ("INFORMATION") or the failure ("ERROR"); the number of files written.
  int SplitImageFile(CxUICtlDefRecord* row, ui_res_info_s* ctrl, const TCHAR* folder, const TCHAR* unused,
                     const TCHAR* baseName, RECT rect, BOOL ask);
  // Measures the visible part of the row's control inside `ctrlRect` on the
  // group's state sheets (union over the letters) into `out` (else `out` is
  // the control rectangle), writes it to the row's position cell and the
  // control's `optimized_box`, the control rectangle to `pos`, `pos_orig`,
  // `size`, `size_orig`, and shows it on the canvas. 1 when a sheet was
  // measured; 0 without a package or `out`.
  int OptimizeRect(CxUICtlDefRecord* row, RECT ctrlRect, RECT* out, BOOL redraw);
  int OptimizeRect2(CxUICtlDefRecord* row, int left, int top, int right, int bottom, RECT* out, BOOL redraw);
  // Scales the control (`ratio`, or `fixedSize` with `useFixedSize`) and its
  // state image files under `layoutDir`: each file is written as "<file>.new"
  // first, the old one kept as "<file>.bak". The number of files replaced;
  // 1 for a control without image, 0 on bad arguments.
  static int ResizeUICtrl(ui_res_info_s* ctrl, const TCHAR* layoutDir, tagFSIZE* ratio, SIZE fixedSize,
                          BOOL useFixedSize);
  // The resize ratio from the base-size (377) and target-size (378) combo
  // texts ("800x480"; a target of one number is a scale). The smaller ratio;
  // 0 with the message in `message` (may be null) on bad input.
  double CalcUIResizeRatio(tagFSIZE* ratio, CString* message);
  // The editor's gauge and clock split: collects the clock images of
  // `imageFolder`, writes the background line for the target to `source`
  // (none given and `ownFile`: "<outputFolder><ctrl_id_text>_init.inl") and
  // cuts the images through the optimiser. Pieces written plus images found.
  static int SplitGaugeClockImageCtrl(ui_res_info_s* ctrl, int targetKind, FILE* source, FILE* qtResources,
                                      CString* appendText, BOOL ownFile, const TCHAR* imageFolder,
                                      const TCHAR* printedFolder, const TCHAR* outputFolder,
                                      std::vector<TCHAR*>* allFiles, tagFSIZE* ratio);

  // ======== UI guide page (framework/editor/documents/ui_guide_html.cpp)
  // Writes the canvas's current package as one HTML page to `path` (UTF-8,
  // CR LF line ends): per scene a heading, per named group its picture (the
  // background with a numbered box per control) and its control table. Every
  // layout value is escaped for where it stands (text, attribute, CSS url()).
  // Progress lines go to the log. 1 when written from a package; 0 when the
  // file cannot be opened or no package is loaded (the page is then closed
  // after its head).
  int ExportUILayoutHTML(const TCHAR* path);

  // ======== resource images (framework/editor/image-work/ui_resource_images.cpp)
  // All images are PNG. Output names come from the folder part and title T of
  // `folder` + `name` (the background control's image path): T.png,
  // T_ui_ctrls_n/p/d/c/q.png, T.bmp (a capture, deleted), T.bak.png.
  // The five state sheets of a group from its background picture (sourceMode
  // 0: the file folder + name; 1: the captured "T.bmp", also put on the
  // clipboard, and then saved as "T.png"); every control's own state images
  // on the way; the watermark (may be null or empty) drawn into the source
  // and the sheet. The number of image files written; 0 without group or
  // background control or when the source does not load.
  int CreateAllCtrlsImages(int sourceMode, ui_res_group_info_s* group, ui_res_info_s* bgCtrl, int width, int height,
                           const TCHAR* folder, const TCHAR* name, const TCHAR* waterMark, int reserved1 = 0,
                           int reserved2 = 0);
  // Captures width x height at the control's position inside the work area of
  // the monitor chosen in combo 1125 and makes the sheets from it (no
  // watermark). Files written; -1 when refused (no control, a size below 10,
  // the question answered No); 0 when the monitor could not be captured.
  int CaptureBgImageFile(ui_res_group_info_s* group, ui_res_info_s* bgCtrl, int width, int height,
                         const TCHAR* folder, const TCHAR* name, const TCHAR* waterMark);
  // The state images p, d (and c, q for check and radio boxes) of a control
  // whose image path holds '*', from its 'n' image, which is first cut from
  // the background image when missing. Existing files stay unless
  // `overwrite`. With `ask` a question comes first. Files written.
  int GeneratePressedImages(ui_res_info_s* bgCtrl, ui_res_info_s* ctrl, const TCHAR* folder, BOOL ask,
                            BOOL overwrite);
  // The watermark text at the image's bottom-right corner (kept visible on
  // transparent pixels). 1, or 0 without image or text.
  static int WriteWaterMark(CxImage* image, const TCHAR* text);
  // Pads (or crops) the background "T.png" to newWidth x newHeight, centred,
  // on a frame of the colour at `opacity` (alpha 0-255); the old file kept as
  // "T.bak.png". The offsets go to *outX, *outY whenever the image loaded.
  // Nonzero when the new image was saved.
  int CreateDimmingImageOfFileBySize(ui_res_group_info_s* group, ui_res_info_s* bgCtrl, const TCHAR* folder,
                                     const TCHAR* name, int newWidth, int newHeight, int red, int green, int blue,
                                     int opacity, int* outX, int* outY);
  // A chosen picture becomes "T_ui_ctrls_n.png" and a plain background of its
  // main corner colour "T.png" (background controls only, with `ask`
  // answered Yes). The number of files saved.
  int CreateBgImageFile(CxUICtlDefRecord* row, ui_res_info_s* ctrl, const TCHAR* folder, const TCHAR* name,
                        BOOL ask);
  // Black at `opacity` over the rectangle of "T.png" (with `outside`: over
  // the eight rectangles around it). 1 or the number of rectangles set; 0
  // when refused or not saved.
  int SetTransparentOfFileByRect(ui_res_group_info_s* group, ui_res_info_s* ctrl, const TCHAR* folder,
                                 const TCHAR* name, RECT rect, int opacity, BOOL outside);
  // ======== layout documents (framework/editor/documents/ui_layout_*.cpp)
  // One image file as the canvas background: the window title becomes `title`
  // ("Image Editor" when empty); the background comes from a file, the
  // background-on-top switch is stored and shown on check 551, the report's
  // columns 6, 9, 10, 31 and 36 are shown; the canvas zoom is `zoomPercent`
  // / 100 and the alignment combos 593 and 721 show the canvas's nine-patch
  // flags. Nonzero when the image was loaded (0 without a canvas).
  int LoadFile(const TCHAR* path, const TCHAR* title, DWORD imageType, int zoomPercent, BOOL bgToTop, BOOL ninePatch,
               BOOL redraw);
  // Loads a ".xls"/".xlsx" workbook into the canvas (the named sheet, or every
  // sheet with `allSheets`) and, with `fillReport`, puts every control of the
  // current package into the control list; the group named `selectGroup`
  // (without case) becomes the current group and its first row the focused
  // row. `loadMode` (may be null) receives the loader's sheet-load mode. The
  // number of controls put into the list; 0 for another extension.
  int ImportUIDataFromExcel(const TCHAR* path, const TCHAR* sheet, const TCHAR* selectGroup, int* loadMode,
                            BOOL allSheets, BOOL fillReport);
  // In sheet-load mode 3: the group of the package named exactly `sheetName`
  // (the last one when several are); the rows of every other group are hidden.
  // Null in other modes, for an empty name or without a match.
  ui_res_group_info_s* GetResGroupBySheetName(ui_res_info_list_pkg_s* pkg, const TCHAR* sheetName);
  // A new GUI_LAYOUT workbook "ui_guide.xlsx" from background pictures chosen in
  // a file dialog (several with `multi`): one sheet, sub-folder and package per
  // picture. The number of pictures used (0 on cancel or failure).
  int CreteNewUILayoutFileWithBgs(BOOL multi, int width, int height);
  // Reads one control row of a GUI_LAYOUT sheet: `texts` (12 entries) receive
  // new C-heap copies of the cells 4, 5, 6, 7, 8, 12, 15, 17, 18, 19, 20 and 21
  // in that order; cell 9 gives the flag words (`flags`), 10 the point "x,y",
  // 11 the size "w x h", 16 a number. Any output may be null. Always 0.
  static int ParseUIDataRowInExcel(const platform::workbook::Sheet* sheet, int row, TCHAR** texts, UINT* flags,
                                   POINT* pos, SIZE* size, int* number);
  // Saves the layout into the workbook: `writePath` (null or empty: `docPath`),
  // the current package alone or with `allSheets` every package of the canvas;
  // `ask` asks first, `showMessages` shows the result and errors. The header of
  // the current package is taken from the header boxes first. Nonzero only
  // when exactly one sheet was written. A failed save leaves the old file.
  int DoSave(const TCHAR* docPath, const TCHAR* writePath, BOOL ask, BOOL withDesignText, BOOL header, BOOL allSheets,
             BOOL showMessages, BOOL mergeCells);
  // Whether Save and Save-as merge cells: the merge switch on, or Shift not held.
  static BOOL SaveMergesCells(BOOL mergeSwitch, BOOL shiftHeld) { return mergeSwitch || !shiftHeld ? TRUE : FALSE; }
  // The name Save-as proposes: "<title>_YYYYMMDD_HHMMSS.<ext>".
  static std::u16string SaveAsProposedName(const TCHAR* title, const SYSTEMTIME& time, const TCHAR* ext);
  // Position data into the canvas (hook loadPositionData): a workbook through
  // ImportUIDataFromExcel, a design text through the canvas's loader.
  int LoadPositionDataFile(const TCHAR* path);
  // WM_DROPFILES (hook dropFiles): the first usable dropped file becomes the document.
  void DropFilesToDocument(HDROP drop);
  // One dropped or chosen name; TRUE when it was used.
  BOOL OpenDroppedFile(const TCHAR* path);
  // The design text beside a picture: "<folder><title cut at the first '-',
  // else '_'>_ui_pos.txt", else "...-ui-pos.txt" (empty when neither exists).
  static std::u16string PositionFileBesideImage(const TCHAR* imagePath);
  // The document's folder (with a trailing '\') and title from `path`.
  void SetDocFolderAndTitle(const TCHAR* path);
  // The path box set without its change notification, then the document reloaded.
  void OpenDocumentPath(const TCHAR* path);
  // Before the canvas frees its model (every load does): the control list
  // emptied and the current package, scene, group and rows forgotten.
  void ForgetModelBeforeLoad();
  const TCHAR* GetSheetNameCache() const { return m_szSheetNameCache; }
  int GetSheetLoadMode() const { return m_nSheetLoadMode; }
  BOOL IsUnsavedChange() const { return m_bSheetChanged; }
  void SetUnsavedChange(BOOL on) { m_bSheetChanged = on; }
  TCHAR m_szDocDir[260] = {};           // folder of the open document, with a trailing '\'
  TCHAR m_szDocTitle[260] = {};         // its name without the extension
  TCHAR m_szSheetNameCache[50] = {};    // box 1052, copied by every save
  int m_nSheetLoadMode = 0;             // the workbook loader's sheet-load mode (3: group by sheet name)
  BOOL m_bBgFromFile = FALSE;           // the background came from a file (LoadFile)
  BOOL m_bBgToTopStored = FALSE;        // the background-on-top switch of the last LoadFile
  // Copies of the class boxes read by every save (1141, 1058, 1054, 1186, 1191, 1188).
  TCHAR m_szParentClassBox[50] = {};
  TCHAR m_szGroupClassBox[50] = {};
  TCHAR m_szSceneClassBox[50] = {};
  TCHAR m_szPrevClassBox[50] = {};
  TCHAR m_szUiPathBox[50] = {};
  TCHAR m_szCommentBox[50] = {};

  // Steps of the frame that features of other files carry out, set by those
  // files at load time:
  //   static const bool kHooked = (CPng9EditorDlg::Hooks().saveDocument = &CPng9EditorDlg::SaveDocument, true);
  // A hook left null skips that step (the frame still works).
  struct PartHooks {
    // Position data (workbook, design text or position text) into the canvas; controls loaded.
    int (CPng9EditorDlg::*loadPositionData)(const TCHAR* path) = nullptr;
    void (CPng9EditorDlg::*rebuildDesignReport)() = nullptr;    // design report from the canvas
    void (CPng9EditorDlg::*refreshGroupLists)() = nullptr;      // group lists after a load
    void (CPng9EditorDlg::*removeSelectedCtrls)() = nullptr;    // timer 999
    void (CPng9EditorDlg::*copySelectedCtrls)() = nullptr;      // Ctrl+C in the design report
    void (CPng9EditorDlg::*saveDocument)(BOOL mergeCells) = nullptr;  // Ctrl+S
    void (CPng9EditorDlg::*focusLastAddedRow)() = nullptr;      // timer 2
    void (CPng9EditorDlg::*dropFiles)(HDROP drop) = nullptr;    // WM_DROPFILES
    // Fills and applies the design report's columns (type list, grouping, expand option).
    void (CPng9EditorDlg::*setupDesignReport)() = nullptr;
    // The canvas's control list rebuilt from the design report's rows (ReportDataToUICtrls).
    void (CPng9EditorDlg::*reportDataToUICtrls)() = nullptr;
  };
  static PartHooks& Hooks();

  // The pointer of the toolbar control with that id (null when absent).
  CXTPControl* FindToolbarControl(UINT id) const;

  // ======== SQL script splitter (sql_script_split.cpp)
  // Picks a script (".sql"), asks whether to split it and splits it on Yes;
  // `utf8` 1 reads a script without the byte-order mark as UTF-8, 0 from the
  // ANSI code page. Returns 0.
  int SplitSQLFileWithDlg(int utf8);
  // Writes the pieces of the script at `path` beside it (SplitSqlScriptFile). Returns 0.
  int SplitSQLFile(const TCHAR* path, int utf8);
  void OnSplitSQLFileUtf8();  // 1086
  void OnSplitSQLFileAnsi();  // 1087

  // ======== PHP and SQL generator (png9_editor_php.cpp)
  // Runs an entry of the WEB-PHP popup (1079-1082, 1196 generate; 1086, 1087
  // split an SQL file; 1088-1092 the DB-script text tools).
  void RunPhpMenuCommand(UINT id);
  // Generates the PHP scripts and the C++ client from the DB-script text:
  // `login` PHP_LOGIN_* bits, `db` PHP_DB_*, `listChoice` 1 (key, form and file
  // fields in the HTML list) or 0 (every field not hidden). The number of
  // fields written, 0 when nothing was written.
  int GeneratePhpFile2(int login, int db, int listChoice);
  // Writes the four outputs of the update-script path `path`; `shortName` and
  // `secondName` are not used. The number of fields processed.
  int GeneratePhpFile(const TCHAR* path, const TCHAR* shortName, const TCHAR* table, const TCHAR* secondName,
                      const TCHAR* fields, int login, int db, int listChoice);
  // A text tool (1088-1092) on the DB-script edit; the number of changes.
  int RunDbScriptTextTool(UINT id);
  // The host's display label of a field name (empty when it gives none).
  std::string PhpFieldLabel(const std::string& name);

  // ======== view switches, combos, splitter and build lock (png9_editor_view.cpp)
  // The canvas's background replaced by `file` of folder `dir` (package
  // `pkgNum`, made when missing with `makePkg`); the canvas's result (1
  // loaded, 0 not), -1 without a canvas.
  int ReplaceBgFile(const TCHAR* dir, int pkgNum, const TCHAR* file, int makePkg);
  // The current group's background control shown in state `letter` (the
  // current state for 0) from the background buffers (m_szBgImageDir,
  // m_szBgImageFile); the canvas's result,
  // 0 without a current group with a background control (or a canvas).
  int ReloadImageWithBg(TCHAR letter);
  // Stores the outline switch; the canvas is not told.
  void ShowCtrlsLayout(BOOL on) { m_bShowCtrlsLayout = on ? TRUE : FALSE; }
  // With FALSE the editing controls (command-bar combos, reports, canvas,
  // sheet, window and build buttons, package check boxes, combos and
  // edits) are disabled while a build runs; TRUE enables them again.
  void LockUiCtrlsForBuild(BOOL on);
  BOOL IsLockedForBuild() const { return m_bLockedForBuild; }
  // The splitter drag: a press inside the splitter starts it (TRUE), moves
  // follow the bar, the release ends it. The drop takes the bar's left edge
  // when moved to the right, its centre otherwise; an absolute x outside
  // 100..1100 keeps the old split, else the split and the absolute x are
  // stored ("UI-Editor-TrackerPos", "UI-Editor-TrackerWidth"), the children
  // are laid out again and the zoom applied again.
  BOOL BeginSplitterDrag(CPoint point);
  void MoveSplitterDrag(CPoint point);
  void EndSplitterDrag(CPoint point);
  BOOL IsSplitterDragging() const { return m_bSplitterDrag; }
  // The bar shown while dragging (client coordinates; empty when not dragging).
  CRect GetSplitterDragBar() const { return m_rcSplitterBar; }
  // The current sheet (module combo 557's text when a sheet was last switched or loaded).
  const TCHAR* GetCurSheetName() const { return m_szCurSheetName; }
  void SetCurSheetName(const TCHAR* name);
  TCHAR m_szCurSheetName[100] = {};
  BOOL m_bBgToTop = FALSE;         // check 551 (the dialog's lifetime)
  BOOL m_bViewReady = FALSE;       // set when the dialog is initialised
  BOOL m_bOwnPathWrite = FALSE;    // the editor writes the file edit 469
  BOOL m_bLockedForBuild = FALSE;
  CRect m_rcSplitterBar;
  int m_nSplitterDragStartX = 0;

  // ======== worksheets, start class and UI copy (framework/editor/documents/ui_worksheets.cpp)
  // Sheet add (385), copy (1129) and delete (1130) in the open GUI_LAYOUT
  // workbook, the start-class switch (1057) and the UI copy (1144). The
  // workbook file changes in one save through the workbook layer, only when
  // the change succeeded.
  // Saves the current sheet of the document in the file edit without a
  // question (DoSave: header from the boxes, cells merged with the cell-merge
  // option), its result and error boxes shown with `showMessages`. TRUE when
  // the sheet was written (the modified flags are then cleared).
  BOOL SaveLayoutWorkbook(BOOL showMessages);
  // The sheet-name cache, else the current package's sheet name.
  std::u16string CurrentSheetForCommands() const;
  // Add (copy FALSE) or copy (TRUE) of the current sheet: 385 and 1129.
  void AddOrCopyWorksheet(BOOL copy);

  // ======== VC++ and Android generation (framework/editor/generators/vcpp_codegen.cpp, android_codegen.cpp)
  // Run flags of CodeGenerateVCppSrcAll.
  enum : int {
    kVcppZipDesign = 2,     // pack the design files into a password-protected zip
    kVcppBuildProject = 4,  // unpack the template, run the code generator per sheet, splice and build
    kVcppCopyDlls = 8,      // after a good build, unpack the DLL zip beside the program
  };
  // Every sheet of the GUI_LAYOUT workbook `workbook` ("xls"/"xlsx" only, else
  // nothing happens) into the Visual C++ template project under
  // "<workbook folder>_vc_work\" (see the source for the steps, texts and
  // codes). `fileList` (may be null) is emptied first and collects the paths
  // to pack; the out arguments may be null: `outZip` (MAX_PATH) the design
  // zip, `outZipPwd` (at least 24 bytes) its password, `outCount` the packed
  // count, `outProgram` (MAX_PATH) the built program's path. The four files
  // are closed first when set. Log lines go to `logText2` (0x800 + percent
  // for progress; 256 or 257 with the program path for the build result).
  // Always 0.
  static int CodeGenerateVCppSrcAll(app_run_setting_s* settings, login_info_s* login, const TCHAR* workbook,
                                    const TCHAR* exeDir, int* sheetInfo, int reserved,
                                    std::vector<TCHAR*>* fileList, tagFSIZE* scale, int flags, TCHAR* outZip,
                                    char* outZipPwd, int* outCount, TCHAR* outProgram, FILE* out1, FILE* out2,
                                    FILE* out3, FILE* out4, void* context, log_text_fn logText,
                                    log_text2_fn logText2);
  // Start of the Android generation and build (job kind 4): the checks, the
  // question and the worker start of StartOrStopCmdByThread; a running job is
  // stopped instead.
  void CodeGenerateAndroidSrc();
  // aapt and adb of the Android SDK folder setting into m_szAaptPath and
  // m_szAdbPath (adb only when one exists); nothing without the setting.
  void CheckAdbFullPath();
  // The program folder with a trailing separator.
  static std::u16string GetExeDirOf(const CPng9EditorDlg* dlg);
  // The class-wide result text of the last generation job.
  static void SetJobResultText(const TCHAR* text);
  static std::u16string GetJobResultText();
  // The editor's open output files of the generators (closed before a full VC++ run).
  FILE* m_fpGenOutput[4] = {};
  // Sheet information handed to the workbook loader (packages loaded by the last VC++ run).
  int m_nSheetInfo = 0;
  // The scale of the image cuts of the generators (horizontal, vertical).
  double m_dGenScale[2] = {1.0, 1.0};
  // Panel texts of the model edit (553) and the language edit (1132), taken
  // on the UI thread when a VC++ or Android job starts.
  std::u16string m_strJobModelText;
  std::u16string m_strJobLangText;
  // The document and the sheet of a generation job, taken on the UI thread when it starts.
  std::u16string m_strJobDocPath;
  std::u16string m_strJobSheetName;

 protected:
  // Host links (not owned).
  login_info_s* m_pLoginInfo = nullptr;
  app_run_setting_s* m_pRunSetting = nullptr;
  SharedWnds_s* m_pSharedWnds = nullptr;
  CWnd* m_pMainWnd = nullptr;

  // Folders and tools.
  TCHAR m_szExeDir[260] = {};
  TCHAR m_szPdfConvertorPath[260] = {};
  TCHAR m_szANTDir[260] = {};
  TCHAR m_szDecorationDir[260] = {};

  // Window state.
  int m_nWndCloseMode = 0;  // 0 hide on close, other destroy on close
  int m_nTrackerPos = 200;
  int m_nTrackerWidth = 300;
  CRect m_rcSplitter;
  BOOL m_bSplitterDrag = FALSE;
  UINT m_nCtrlMsgId = 0;
  HCURSOR m_hSplitCursor = nullptr;
  HICON m_hIcon = nullptr;
  CRect m_rcInitWnd;
  CRect m_rcInitClient;

  // Child windows (owned).
  std::unique_ptr<CXTPToolBar> m_pToolBar;
  CxImageView* m_pImgView = nullptr;
  std::unique_ptr<CRulerWnd> m_pHRuler;
  std::unique_ptr<CRulerWnd> m_pVRuler;
  std::unique_ptr<CXTPTabControl> m_pTab;
  std::unique_ptr<CMyReportCtrl> m_pDesignReport;
  std::unique_ptr<CMyReportCtrl> m_pPrintDataReport;
  std::unique_ptr<CEdit> m_pDbScriptEdit;
  std::unique_ptr<CEdit> m_pLogEdit;
  std::unique_ptr<CXTPBrowseEdit> m_pFileEdit;
  CImageColorizeDlg* m_pColorizeDlg = nullptr;
  CImageRotateDlg* m_pRotateDlg = nullptr;
  CMenu m_menuPopup;

  // Toolbar controls (owned by the toolbar).
  CXTPControlComboBox* m_pCbBaseRatio = nullptr;      // 377
  CXTPControlComboBox* m_pCbTargetRatio = nullptr;    // 378
  CXTPControlComboBox* m_pCbOutputType = nullptr;     // 393
  CXTPControlComboBox* m_pCbModule = nullptr;         // 557
  CXTPControlComboBox* m_pCbHAlign = nullptr;         // 593
  CXTPControlComboBox* m_pCbQuality = nullptr;        // 647
  CXTPControlComboBox* m_pCbItemState = nullptr;      // 698
  CXTPControlComboBox* m_pCbVAlign = nullptr;         // 721
  CXTPControlComboBox* m_pCbZoom = nullptr;           // 725
  CXTPControlComboBox* m_pCbRotation = nullptr;       // 863
  CXTPControlComboBox* m_pCbCompileMode = nullptr;    // 898
  CXTPControlComboBox* m_pCbPrinter = nullptr;        // 1119
  CXTPControlEdit* m_pEdZipPwd = nullptr;             // 458
  CXTPControlEdit* m_pEdClassSearch = nullptr;        // 597
  CXTPControlProgress* m_pProgress = nullptr;         // 980

  BOOL m_bModified = FALSE;
  std::u16string m_strDocPath;

 private:
  void CreateChildWindows();
  void CreateCanvas();
  void LoadEditorToolbar();
  void FillToolbarCombos();
  void FillScreenCombo();
  void FillPrinterCombo();
  void HideStartToolbarControls();
  void RememberCloseState();
  void FreeFileLists();
  void RefreshWorkbook(const TCHAR* path, int flag);
  void RefreshImage(const TCHAR* path);
  BOOL HandleKeyFilter(MSG* msg);
};
