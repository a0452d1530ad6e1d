#pragma once
// NameCardMngrWnd: the hub's name-card view (form 3009, hub module 2, control
// id 3690). The hub makes it hidden and never shows it.
//
// A list of screen capture areas ("캡쳐영역 설정", report 3062 of
// CCheckAreaRecord rows). While its area watch runs, timer 2 counts down to
// the start time of day and, whenever no capture is in progress, has the
// worker take one: the worker asks the UI thread to copy the bounding
// rectangle of the areas in use into "%stemp_image.bmp", crops the top-left
// 100 x 20 pixels (clipped to the copy) into "%stemp_image_2.bmp" and hands
// that to the view's text-recognition engine. Rows with a window id above
// 4000 and a position get a capture window at set-up that writes its moves
// back into the row. The view shares the build bot's "BUILDBOT_" keys.
//
// A hidden view starts no watch and takes no capture: a stored running watch
// is restored the first time the view is shown, and a tick of a watch while
// the view is hidden only counts down.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "my_report_ctrl.h"
#include "tool_logcat.h"
#include "tool_view.h"

class CCheckAreaRecord;

namespace siltra {

class OcrCaptureWnd;
class OcrEngine;

// ---- namecard (name_card_view.cpp, name_card_capture.cpp)
inline constexpr UINT kCardListId = 3062;
inline constexpr UINT kCardTimerId = 2;
inline constexpr int kCardDefaultRows = 20;
inline constexpr BYTE kCardWindowAlpha = 127;
inline constexpr char16_t kCardSheet[] = u"캡쳐영역 설정";
inline constexpr char16_t kCardRowName[] = u"5.캡쳐영역";

class NameCardMngrWnd : public CToolViewBase {
  DECLARE_DYNCREATE(NameCardMngrWnd)

 public:
  explicit NameCardMngrWnd(int unused = 0);
  ~NameCardMngrWnd() override;
  const char16_t* ProfilePrefix() const override { return u"BUILDBOT_"; }

  // ---- set-up, list, commands, watch, settings (name_card_view.cpp)
  // The engine object is made between the window's default creation and
  // the building of the controls.
  int OnCreate(LPCREATESTRUCT cs) override;
  // Stops the worker, releases the engine, saves the settings, destroys.
  BOOL DestroyWindow() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void LoadViewSettings() override;
  void SaveViewSettings(int unused) override;
  void ApplyRunSettingDefaults() override;
  void OnLogFolderReady() override;
  std::u16string RunCommandTip() const override { return u"Start or Stop Auto-Build"; }
  std::u16string RunCheckCaption() const override { return u"변화 감시 시작"; }
  std::u16string GoButtonCaption() const override { return u"감시창 표시"; }
  std::u16string ServerLabelCaption() const override { return u"빌드 로그 서버"; }
  std::u16string ServerLabel2Caption() const override;
  std::u16string ServerEditText() const override { return m_szWebReportUrl; }
  void CreateViewReports() override;
  void FillMainTabPages() override;
  void RestoreRunningMode() override;
  void OnControlsBuilt() override;
  BOOL OnViewCommand(UINT id, UINT code) override;
  void OnImportList() override;
  void OnExportList() override;
  void OnDroppedFiles(const std::vector<std::u16string>& paths) override;
  void OnToolTimer(UINT_PTR id) override;
  bool UsesRowContextMenu() const override { return false; }
  bool UsesHexNormalisation() const override { return false; }
  CMyReportCtrl* ReportById(UINT id) override { return id == kCardListId ? &m_wndAreaList : nullptr; }

  // A default row: in use, "5.캡쳐영역", the window id, no position.
  static CCheckAreaRecord* NewAreaRecord(int rowNo, int windowId);
  // The record at a place of the list's records (null when none).
  CCheckAreaRecord* AreaRecordAt(int index);
  // Rows in use with a position text (what a watch from the toolbar needs).
  int CountPositionedRows();
  // A capture window for every row with a window id above 4000 and a valid
  // position (made once at set-up); the number made.
  int CreateCaptureWindows();
  // A capture window moved or sized: the position goes into the first row of
  // that window id. 0.
  int OnCaptureWindowMoved(int windowId, int left, int top, int right, int bottom);
  // The watch (commands 415 and 3660).
  void ToggleAreaWatch(bool ask);
  // The armed-mode word.
  int StartAreaWatch(int mode, bool ask);
  void StopAreaWatch();
  bool Watching() const { return m_nWatchTimer != 0; }
  // One tick of timer 2: the countdown and, while the view shows and no
  // capture is in progress, the next capture.
  void OnWatchTick();
  // Command 3680: the server's log list page.
  void OnShowLogPage();
  // Loads the capture areas of a workbook ("캡쳐영역 설정" or its first
  // sheet) in place of the list's rows; the number of rows read.
  int LoadCaptureBook(const std::u16string& path);
  // The time picker's time of day (the stored one without a picker).
  SYSTEMTIME ReadTimePicker();
  // The target moment of the watch: today's time of the picker, one day
  // later when it lies before now (local seconds).
  int64_t WatchTargetFromPicker();
  void ReadWebReportUrl();
  std::u16string ScriptUrl(const char16_t* path) const;
  void LockAreaList(bool locked);
  void EnableTimePicker(bool enable);
  void UpdateRunCheck();
  int ShowMessage(const std::u16string& text, const char16_t* caption, UINT type);
  // The local time; tests replace it.
  SYSTEMTIME LocalNow() const;
  std::function<SYSTEMTIME()> m_fnLocalNow;

  CMyReportCtrl m_wndAreaList;             // 3062
  std::vector<OcrCaptureWnd*> m_areaWnds;  // made at set-up, in creation order
  std::u16string m_szWebReportUrl;         // "BUILDBOT_WebReportUrl" (at most 200 characters)
  std::u16string m_szBuildLogFilePath;     // "BUILDBOT_BuildLogFilePath" (kept, unused)
  std::u16string m_szWorkbookPath;         // "%scapture_setting.xlsx" or the last import
  std::u16string m_szCaptureFile;          // "%stemp_image.bmp"
  std::u16string m_szCropFile;             // "%stemp_image_2.bmp"
  int m_nAutoBuildHxMxS = 0;               // "BUILDBOT_AutoBuildHxMxS"
  int m_nStoredArmedMode = 0;              // "BUILDBOT_m_bAutoBuilding" as read
  bool m_bRestorePending = false;          // a stored watch waits for the view to show
  UINT_PTR m_nWatchTimer = 0;
  int64_t m_nTargetTime = 0;   // local seconds
  int m_nCaptureCounter = -1;  // label 3665: -1 before the first start
  int m_nAreaCount = 0;        // N of the last start

  // ---- capture and recognition (name_card_capture.cpp)
  // The capture rectangle from the rows in use (UI thread); N.
  int CollectCaptureAreas();
  RECT CaptureRect() const;
  // Sets up the engine on "%stessdata" in English; false leaves the view
  // without one.
  bool SetupEngine();
  void ReleaseEngine();
  bool HasEngine() const { return m_pEngine != nullptr; }
  // Worker: one capture (the run-all job).
  void RunAllJob() override;
  void TakeOneCapture();
  // UI thread: the screen copy of the capture rectangle into the capture
  // file with the capture windows out of the picture; 1 when written.
  int CopyScreenToCaptureFile(int left, int top, int width, int height);
  void DestroyCaptureWindows();
  // What the last recognition read (the view itself uses none of it).
  std::u16string RecognisedText();
  // Finished captures, saved capture files, recognitions handed to the engine.
  std::atomic<int> m_nCapturesDone{0};
  std::atomic<int> m_nCapturesSaved{0};
  std::atomic<int> m_nRecognitions{0};
  // The crop of the last capture handed on (image coordinates).
  RECT LastCrop();

 private:
  mutable std::mutex m_captureLock;  // the capture rectangle, the text and the crop
  RECT m_rcCapture{0, 0, 0, 0};
  RECT m_rcLastCrop{0, 0, 0, 0};
  std::u16string m_szRecognised;
  std::unique_ptr<OcrEngine> m_pEngine;

  // The log grid and its records (freed with the view).
  ToolLogcatList m_logcat;
};

}  // namespace siltra
