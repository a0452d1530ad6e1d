#pragma once
// CPhelmorDlg: the log viewer, module 1 of Phelmor. It finds the adb program
// of an Android SDK, lists the attached devices and, on the user's command,
// captures the device log ("logcat -v threadtime") into a log file under the
// program's logs folder, a timing file with a row per process end and the
// filterable log grid.
//
// The capture itself (logcat_capture.h) runs on its own thread and never
// touches a window: its reports are queued here and applied by the window's
// thread when the posted message arrives, and only while the window lives.
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "base_views.h"
#include "button_st.h"
#include "logcat_capture.h"
#include "logcat_grid.h"
#include "platform/kits/browseedit/browseedit.h"
#include "platform/kits/commandbars/toolbar.h"
#include "platform/kits/taskpanel/taskpanel.h"
#include "platform/ui/ctrls.h"
#include "x_picture.h"

struct app_run_setting_s;

#define IDD_PHELMOR_FORM 3007
#define IDC_PHELMOR_SDK_DIR 3038    // folder browse box "Android SDK Dir"
#define IDC_PHELMOR_NDK_DIR 3039    // folder browse box "Android NDK Dir"
#define IDC_PHELMOR_APK_FILE 3037   // file browse box "APK FILE"
#define IDC_PHELMOR_DEVICES 3653    // the device list
#define IDC_PHELMOR_REFRESH 3654    // "기기 새로고침"
#define IDC_PHELMOR_LOGCAT 3655     // "로그 모니터링" (checked while a capture runs)
#define IDC_PHELMOR_SAVE_FILE 3016  // "파일\n저장" (no action)
#define IDC_PHELMOR_LOG_NAME 3657   // the current log file name, in red
#define IDC_PHELMOR_EDIT 3656       // read-only while a capture runs
#define IDC_PHELMOR_SDK_LABEL 3040
#define IDC_PHELMOR_NDK_LABEL 3041
#define IDC_PHELMOR_APK_LABEL 3042
#define IDR_PHELMOR_TOOLBAR 3500
#define IDC_PHELMOR_TOOLBAR 0xE800
#define IDC_PHELMOR_TASKPANEL 9999
#define IDC_PHELMOR_GRID 2020

// Task panel groups and items (string resources of the plug-in).
#define IDS_PHELMOR_GROUP_QT 146
#define IDS_PHELMOR_GROUP_SERVICE 147
#define IDS_PHELMOR_ITEM_DESIGNER 131
#define IDS_PHELMOR_ITEM_DOWNLOAD 144
#define IDS_PHELMOR_ITEM_MANUAL 139
#define IDS_PHELMOR_ITEM_CUSTOMER 134

// The task panel's width and the grid's top edge after a size change, in pixels.
#define PHELMOR_PANEL_WIDTH 120
#define PHELMOR_GRID_TOP 150

class CPhelmorDlg : public CDbBaseFormView {
  DECLARE_DYNCREATE(CPhelmorDlg)

 public:
  CPhelmorDlg();
  ~CPhelmorDlg() override;

  UINT GetCurDlgTemplateId() override { return IDD_PHELMOR_FORM; }
  // Records the module number and the value given by the host; creates nothing, 0.
  virtual int CreateView(DWORD module, int value);
  // The layer's preview window, or the framework's command-failure message.
  virtual void OnFilePrintPreview();
  virtual void OnFilePageSetup() {}

  BOOL DestroyWindow() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnInitialUpdate() override;
  void OnDraw(CDC*) override {}
  BOOL OnPreparePrinting(CPrintInfo* info) override;
  void OnBeginPrinting(CDC*, CPrintInfo*) override {}
  void OnPrint(CDC*, CPrintInfo*) override {}
  void OnEndPrinting(CDC*, CPrintInfo*) override {}
  void OnSize(UINT type, int cx, int cy) override;
  void OnDropFiles(HDROP drop) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // ---- view (phelmor_view.cpp)
  void LoadLogcatSettings();
  void SaveLogcatSettings();
  void LayoutLogcatView();
  LRESULT OnTaskPanelNotify(WPARAM wParam, LPARAM lParam);
  void RunViewerCommand(int id);
  // The adb path of the SDK folder (the run settings' SDK folder when ours is
  // empty and `useSettings`); true when one was found.
  bool FindAdbPath(bool useSettings);
  void RefreshDevices();
  // The device count; the selected entry split at "/" into serial and model.
  int GetSelectedDevice();
  void StartStopLogcat();
  // The tombstones of the device next to the log path; the number pulled.
  int PullTombstones();

  // What the view holds (tests and the host).
  const std::u16string& SdkFolder() const { return m_szSdkDir; }
  const std::u16string& NdkFolder() const { return m_szNdkDir; }
  const std::u16string& ApkPath() const { return m_szApkPath; }
  const std::u16string& AdbPath() const { return m_szAdbPath; }
  const std::u16string& DeviceSerial() const { return m_szSerial; }
  const std::u16string& DeviceModel() const { return m_szModel; }
  const std::u16string& LastSelectedDevice() const { return m_strLastSelected; }
  const std::u16string& LogsFolder() const { return m_szLogsDir; }
  const std::u16string& LogPath() const { return m_szLogPath; }
  const std::u16string& TimingPath() const { return m_szTimingPath; }
  int TombstoneCount() const { return m_nTombstoneCount; }
  int LastPulledCount() const { return m_nLastPulled; }
  DWORD ModuleNumber() const { return m_dwModule; }
  bool IsCapturing() const { return m_capture.IsRunning(); }
  phelmor::CLogcatCapture& Capture() { return m_capture; }
  kvlog::CFilterBarGridCtrl& Grid() { return m_wndGrid; }
  CXTPTaskPanel& TaskPanel() { return m_wndTaskPanel; }
  CXTPToolBar& ToolBar() { return m_wndToolBar; }
  CListBox& DeviceList() { return m_listDevices; }
  CButtonST& LogcatButton() { return m_btnLogcat; }
  CEdit& LogEdit() { return m_editLog; }
  CxPicture& LogNameLabel() { return m_wndLogName; }
  CXTPBrowseEdit& SdkBox() { return m_editSdk; }
  CXTPBrowseEdit& NdkBox() { return m_editNdk; }
  CXTPBrowseEdit& ApkBox() { return m_editApk; }
  // Applies what the capture has queued (the posted message does the same).
  void DrainPosted();
  // The local time of a capture start (tests fix it; empty: the system's).
  void SetStartClock(std::function<void(SYSTEMTIME*)> now) { m_fnLocalNow = std::move(now); }

 protected:
  // ---- capture (phelmor_capture.cpp)
  void StartLogcatCapture();
  void StopLogcatCapture(bool ask);
  void OnCaptureStateChangeUi(int state);
  void ShowNewRecords();
  void PostToView(std::function<void()> call);
  static void OnCaptureStateReport(void* context, int state);
  static void OnCaptureRecordsReport(void* context);
  static UINT PostedMessageId();

  // ---- view (phelmor_view.cpp)
  void CreateTaskPanel();
  void CreateBrowseBoxes();
  std::u16string BoxText(CXTPBrowseEdit& box, const std::u16string& fallback);
  // Ends a running capture, then takes the box texts and saves the settings (once).
  void CloseDown(bool pump);

  CXTPToolBar m_wndToolBar;
  CXTPTaskPanel m_wndTaskPanel;
  kvlog::CFilterBarGridCtrl m_wndGrid;
  CXTPBrowseEdit m_editSdk;
  CXTPBrowseEdit m_editNdk;
  CXTPBrowseEdit m_editApk;
  CListBox m_listDevices;
  CButton m_btnRefresh;
  CButtonST m_btnLogcat;
  CButton m_btnSave;
  CxPicture m_wndLogName;
  CEdit m_editLog;

  std::u16string m_szExeDir;
  std::u16string m_szLogsDir;
  app_run_setting_s* m_pSettings = nullptr;
  CDocument* m_pDocument = nullptr;
  std::u16string m_szSdkDir, m_szNdkDir, m_szApkPath, m_szAdbPath;
  std::u16string m_szSerial, m_szModel;
  std::u16string m_strLastSelected, m_strDeviceId, m_strModelId, m_strJarPath;
  int m_nTombstoneOn = 0;
  int m_nImageCaptureOn = 0;
  int m_nTombstoneCount = 0;
  int m_nLastPulled = 0;
  int m_bCrashSuspect = 0;
  int m_nBootCount = 0;
  bool m_bPulling = false;
  bool m_bStopping = false;
  SYSTEMTIME m_startTime{};
  std::u16string m_szLogPath, m_szTimingPath;
  std::function<void(SYSTEMTIME*)> m_fnLocalNow;
  DWORD m_dwModule = 0;
  int m_nHostValue = 0;
  bool m_bSetUp = false;
  bool m_bSaved = false;

  phelmor::CLogcatCapture m_capture;
  std::mutex m_postLock;
  std::vector<std::function<void()>> m_posted;
  bool m_bPostPending = false;
  std::atomic<bool> m_bLive{false};  // reports are applied only while this is set
  std::atomic<bool> m_bRowsPending{false};
};
