#pragma once
// OcrCaptureMngrWnd: the hub's screen-area monitor (form 3009, hub module 2,
// control id 3689, profile prefix "OCR_CAPTURE_"). A list of watched screen
// areas kept in "capture_setting.xlsx", each marked on the desktop by an
// area window (OcrCaptureWnd); a monitoring run copies every area in use,
// recognises its text, checks its number against the row's minimum and
// maximum, keeps failed images and logs every cycle to a CSV or tab file.
//
// Threads: the rows, the area windows and every control belong to the UI
// thread. The worker owns the engine and the log file while a run is on; it
// asks the UI thread for the screen copies (CallOnUi) and posts the results,
// which the UI thread writes into the rows it finds by window id. A reload
// or import re-binds the windows to the new rows by window id.
#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "area_check.h"
#include "error_images.h"
#include "monitor_log.h"
#include "my_report_ctrl.h"
#include "ocr_capture_wnd.h"
#include "ocr_engine.h"
#include "platform/ui/ctrls.h"
#include "tool_records.h"
#include "tool_logcat.h"
#include "tool_view.h"
#include "x_picture.h"

namespace siltra {

inline constexpr UINT kAreaListId = 3062;
inline constexpr char16_t kAreaSheet[] = u"감시 영역 설정";
inline constexpr char16_t kAreaListColumns[] =
    u":#5;:#25; 사용:30; 명칭:80; 윈도우 ID:60; 구분:?40; 감시 영역:180; 인식형태:c70;최소값:60; 최대값:60; "
    u"현재값:80;판별:40; 주석:40;검출값:#140;";
inline constexpr int kAreaBaseId = 4000;
inline constexpr int kAreaBlankRows = 20;
// Controls of the monitor's status row (besides the template's 3658-3666).
inline constexpr UINT kOcrDelayCombo = 3712;
inline constexpr UINT kOcrCommaCombo = 3714;
inline constexpr UINT kOcrLanguageCombo = 3710;
inline constexpr UINT kOcrSeparatorCombo = 3708;
inline constexpr UINT kOcrAlphaCombo = 3707;
inline constexpr UINT kOcrCheckUtf8 = 3711;
inline constexpr UINT kOcrCheckTitle = 3066;
inline constexpr UINT kOcrCheckAreas = 3706;
inline constexpr UINT kOcrCheckErrorSave = 3713;
inline constexpr UINT kOcrButtonGoDir = 3709;
inline constexpr UINT kOcrEditLogName = 3679;

// What the worker needs of one area window in use (taken on the UI thread).
struct ocr_area_shot_s {
  int id = 0;
  std::u16string name;
  CRect rect{0, 0, 0, 0};
  int type = 0;
  std::u16string minText, maxText;
  std::string bmpNative;  // the capture file, written when `grabbed`
  bool grabbed = false;
};

// What a capture and check gave (applied on the UI thread by window id).
struct ocr_area_result_s {
  int id = 0;
  int result = -1;  // -1 nothing recognised, 0 passed or not compared, 1 failed
  bool recognised = false;
  std::u16string detected;
  area_check_s check;
};

class OcrCaptureMngrWnd : public CToolViewBase {
  DECLARE_DYNCREATE(OcrCaptureMngrWnd)

 public:
  explicit OcrCaptureMngrWnd(int unused = 0);
  // Stops the worker first: its jobs use the engine and the windows' map.
  ~OcrCaptureMngrWnd() override;

  // ---- ocrview: view, settings, layout (ocr_mngr_view.cpp)
  const char16_t* ProfilePrefix() const override { return u"OCR_CAPTURE_"; }
  int OnCreate(LPCREATESTRUCT cs) override;
  void LoadViewSettings() override { LoadOcrSettings(); }
  void SaveViewSettings(int unused) override { SaveOcrSettings(); }
  virtual void LoadOcrSettings();
  virtual void SaveOcrSettings();
  void OnLogFolderReady() override;
  std::vector<UINT> VisibleToolbarIds() const override { return {57601, 57603, 379, 415, 899}; }
  std::u16string RunCommandTip() const override { return u"Start or Stop Monitoring"; }
  void CreateStatusRow() override;
  void CreateViewReports() override;
  void FillMainTabPages() override;
  void OnControlsBuilt() override;
  void RecalcLayout() override;
  BOOL OnViewCommand(UINT id, UINT code) override;
  CMyReportCtrl* ReportById(UINT id) override;
  // The view's window goes: the worker ends, the engine goes, the settings
  // are written, the area windows are destroyed.
  BOOL DestroyWindow() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  int ShowMessage(const std::u16string& text, const char16_t* caption, UINT type);
  // The time picker's time as hours * 10000 + minutes * 100 + seconds.
  int ReadTimePickerHxMxS();
  void OnGoDir();
  // A selection of one of the status row's combos ended: the value taken,
  // applied and written at once.
  void OnComboSelected(UINT id);
  // Once, from DestroyWindow or WM_DESTROY (whichever comes first): the
  // worker stopped, the engine deleted, the settings written, the area
  // windows destroyed.
  void TearDownMonitor();

  // ---- ocrview: area windows (ocr_mngr_areas.cpp)
  OcrCaptureWnd* CreateOrShowAreaWnd(int id, const std::u16string& name, CCheckAreaRecord* row, const CRect& rect,
                                     BYTE alpha, int inUse, int title, BOOL show);
  OcrCaptureWnd* FindAreaWnd(int id);
  void ShowRowAreaWnd(int id, CCheckAreaRecord* row, BOOL show);
  int ShowAreaWindows(BOOL show, int title);
  void SetAreaWndAlpha(BYTE alpha);
  void SetAreaWndTitle(BOOL show);
  // The owner callback of every area window (ctx = the view).
  static int UpdateAreaPos(void* ctx, int id, int left, int top, int right, int bottom);
  int OnAreaMoved(int id, int left, int top, int right, int bottom);
  // Whether a row takes part in "감시영역 ON", alpha and title (id >= 100,
  // a position with left >= 0, left < right, top >= 1); the rectangle.
  static bool RowQualifies(CCheckAreaRecord* row, CRect* rect);
  // After the list was reloaded: each window's row is the row of its id, or none.
  void RebindAreaWindows();
  void DestroyAreaWindows();
  CCheckAreaRecord* RowOfId(int id);
  CCheckAreaRecord* AreaRowAt(int index);

  // ---- ocrview: the list, import, export, drops, notifications (ocr_mngr_lists.cpp)
  static constexpr char16_t kAreaTypeChoices[] = u"7:int(정수);14:float(실수);24:color(색깔);22:text(글자)";
  static constexpr char16_t kAreaDragKey[] = u"CAPTURE_AREA_REPORT";
  static constexpr DWORD kAreaDragFlags = 7;
  static constexpr int kAreaFirstRow = 5;  // the first data row of the sheet (from 0)
  static constexpr char16_t kMonitorBusyText[] = u"감시가 진행중이거나 감시중입니다.";
  // Reads the sheet into the emptied list, then 20 blank rows; the rows read.
  virtual int LoadAreas(const std::u16string& path);
  void AppendBlankRows(int rowsRead);
  void OnImportList() override;
  void OnExportList() override;
  void OnDroppedFiles(const std::vector<std::u16string>& paths) override;
  LRESULT OnToolReportNotify(UINT id, NMHDR* nm) override;
  BOOL OnReportItemButton(UINT listId, CXTPReportRecord* record, CXTPReportRecordItem* item, int column,
                          int button) override;
  bool UsesRowContextMenu() const override { return false; }
  bool UsesHexNormalisation() const override { return false; }
  // A run is on or a cycle is busy.
  bool MonitorBusy() const;
  void LockAreaList(bool locked);

  // ---- ocrcycle: runs, the worker's cycles, captures (ocr_mngr_cycle.cpp)
  virtual int ToggleMonitoring(int ask);
  virtual int StartStopMonitoring(int mode, int ask);
  virtual void StopMonitoring();
  // The worker's jobs: the run's cycles; the single requests and engine set-ups.
  void RunAllJob() override;
  void RunOneJob() override;
  // One capture and check on the UI thread's side and the worker's (see
  // ocr_mngr_cycle.cpp): the single-area recognise button of a row.
  virtual void RecogniseRow(int id);
  // UI thread: copies the screen rectangle into a BMP file; 1 or 0.
  int CaptureScreenToBmp(const std::u16string& path, int x, int y, int width, int height);
  // Worker thread (or the UI thread when no worker runs): (re)initialises the
  // engine in the current language; whether an engine is ready.
  bool InitOcrEngine();
  // The language combo's value: language text (with the eng fallback), the
  // engine set up again (by the worker, between cycles), saved at once.
  void SetLanguageType(int type);
  int CountUsedAreas();
  // Applies a capture's result to the row of its window id (UI thread).
  void ApplyAreaResult(const ocr_area_result_s& result);
  // Tests: cycles finished since the view was made, and a wait for more
  // (pumping and draining); false after `ms`.
  int CyclesDone() const { return m_nCyclesDone.load(); }
  bool WaitCycles(int count, int ms);
  // Tests: single recognitions finished.
  int SinglesDone() const { return m_nSinglesDone.load(); }
  // UI thread: the engine is (re)initialised by the worker, at once when no
  // run is on, else between two cycles.
  void RequestEngineSetup();
  // The clock of the cycles (local time, tick count); tests set them.
  std::function<SYSTEMTIME()> m_fnLocalNow;
  std::function<DWORD()> m_fnTickCount;
  SYSTEMTIME LocalNow() const;
  DWORD TickNow() const;
  // Whether the last (re)initialisation left an engine (any thread).
  bool EngineReady() const { return m_bEngineReady.load(); }

 private:
  // The worker's side (ocr_mngr_cycle.cpp).
  void RunOneCycle();
  void ServeWorkerRequests();
  void RunSingleRecognition(int id);
  ocr_area_result_s RecogniseShot(const ocr_area_shot_s& shot, int cycle, const std::string& stamp, int commaMode,
                                  bool writeLog, bool errorSave, int errorMax);
  // UI thread: the copy of one window's area into its capture file.
  bool GrabAreaShot(OcrCaptureWnd* wnd, ocr_area_shot_s* shot);
  void EnableTimeControls(bool enable);
  void UpdateRunCheckBox();
  bool SleepSliced(int ms);

 public:

  // ---- members
  CMyReportCtrl m_wndAreaList;  // 3062
  std::map<int, OcrCaptureWnd*> m_areaWnds;  // owned; ascending id
  int m_nBaseWndId = kAreaBaseId;
  std::u16string m_szAreaBookPath;  // "%scapture_setting.xlsx" or the last import
  std::u16string m_szCaptureDir;    // "%simgs\\"
  std::u16string m_szErrorDir;      // "%serr_imgs\\"
  // Settings.
  std::u16string m_szOcrLogFileDir;     // OCR_CAPTURE_OcrLogFileDir (<= 259)
  std::u16string m_szOcrLogFileName;    // OCR_CAPTURE_OcrLogFileName (<= 199)
  std::u16string m_szBuildLogFilePath;  // OCR_CAPTURE_BuildLogFilePath
  int m_nAutoBuildHxMxS = 0;
  int m_nCaptureWndAlpha = 255;
  int m_nLogSeparator = 44;
  std::atomic<int> m_nLanguageType{1};
  int m_nMustDelay = 50;
  int m_bErrorSaveOn = 1;
  int m_nCommaParseOn = 0;
  int m_nErrorImageMax = kErrorImagesDefaultMax;  // OCR_CAPTURE_m_nErrorImageMax
  BOOL m_bShowTitle = TRUE;
  BOOL m_bUtf8On = FALSE;
  // Controls of the status row.
  CxComboBox m_cmbDelay, m_cmbComma, m_cmbLanguage, m_cmbSeparator, m_cmbAlpha;
  CButton m_chkUtf8, m_chkTitle, m_chkAreas, m_chkErrorSave;
  CButton m_btnGoDir;
  CEdit m_editLogName;  // 3679
  // The thread that made the view's window: the only one that makes area windows.
  std::thread::id m_uiThread;
  bool m_bTornDown = false;

  // Run state (run mode = m_nArmedMode 2; busy bit 2 = m_nJobWord).
  std::atomic<int> m_nCycle{0};
  std::atomic<int> m_nJobCounter{-1};
  std::atomic<int> m_nCyclesDone{0};
  std::atomic<int> m_nSinglesDone{0};
  // Read by the worker at a run's start (taken on the UI thread).
  std::atomic<int> m_nRunDelay{50};
  std::atomic<int> m_nRunSeparator{44};
  std::atomic<int> m_nRunCommaMode{0};
  std::atomic<bool> m_bRunErrorSave{true};
  std::atomic<int> m_nRunErrorMax{kErrorImagesDefaultMax};
  std::atomic<bool> m_bEngineReady{false};
  // From the run's start until the worker's run job has closed the log
  // (set by the UI thread, cleared by the worker under m_requestLock).
  std::atomic<bool> m_bRunJobActive{false};

  // The worker's (the UI thread sets them only while no job runs).
  std::unique_ptr<OcrEngine> m_pEngine;
  std::string m_szLanguage = "eng";  // the language the engine is set up for
  MonitorLog m_log;
  // Requests for the worker, under m_requestLock: a language set-up, single
  // recognitions (window ids).
  std::mutex m_requestLock;
  bool m_bEngineSetupPending = false;
  std::deque<int> m_singleRequests;

  // The log grid and its records (freed with the view).
  ToolLogcatList m_logcat;
};

}  // namespace siltra
