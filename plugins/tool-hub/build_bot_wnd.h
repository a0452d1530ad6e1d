#pragma once
// CBuildBotWnd: the hub's build bot (form 3009, hub module 2, control id
// 3678, profile prefix "BUILDBOT_"). A list of build schedules kept in
// "auto_builds.xlsx"; a daily watch that rebuilds every row in use at a time
// of day and uploads each result with its log; manual builds of one row.
#include <cstdint>
#include <string>
#include <vector>

#include "build_upload.h"
#include "build_worker.h"
#include "my_report_ctrl.h"
#include "tool_logcat.h"
#include "tool_view.h"
#include "watch_schedule.h"

class CCmdMessageRecord;

namespace siltra {

inline constexpr UINT kBuildListId = 3062;    // schedules
inline constexpr UINT kReleaseListId = 3061;  // release information
inline constexpr UINT kWatchTimerId = 2;
inline constexpr char16_t kBuildSheet[] = u"자동 빌드 설정";

class CBuildBotWnd : public CToolViewBase {
  DECLARE_DYNCREATE(CBuildBotWnd)

 public:
  explicit CBuildBotWnd(int unused = 0);
  ~CBuildBotWnd() override;

  // ---- view, lists, commands, watch, settings (build_bot_view.cpp, build_bot_commands.cpp, build_bot_watch.cpp)
  const char16_t* ProfilePrefix() const override { return u"BUILDBOT_"; }
  void LoadViewSettings() override;
  void SaveViewSettings(int unused) override;
  void ApplyRunSettingDefaults() override;
  std::u16string RunCommandTip() const override { return u"Start or Stop Auto-Build"; }
  std::u16string RunCheckCaption() const override { return u"자동 빌드 ON"; }
  std::u16string GoButtonCaption() const override { return u"GO"; }
  std::u16string ServerLabelCaption() const override { return u"빌드 로그 서버"; }
  std::u16string ServerLabel2Caption() const override;
  std::u16string ServerEditText() const override { return m_szWebReportUrl; }
  void CreateViewReports() override;
  void FillMainTabPages() override;
  void RestoreRunningMode() override;
  BOOL OnViewCommand(UINT id, UINT code) override;
  // The toolbar's update pass checks command 415 while the watch is armed.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnImportList() override;
  void OnExportList() override;
  void OnDroppedFiles(const std::vector<std::u16string>& paths) override;
  void OnToolTimer(UINT_PTR id) override;
  void OnContextCommand(UINT id) override;
  BOOL OnReportItemButton(UINT listId, CXTPReportRecord* record, CXTPReportRecordItem* item, int column,
                          int button) override;
  CMyReportCtrl* ReportById(UINT id) override;
  // Reloads list 3062 from the workbook, then 20 new rows: the imported count.
  virtual int ReloadBuildList(const std::u16string& path);
  virtual void ToggleAutoBuild(bool ask);
  virtual void StartAutoBuildWatch(int mode, bool ask);
  virtual void StopAutoBuildWatch();
  virtual void RequestManualBuild(CCmdMessageRecord* record);
  // The local time; tests replace it (the watch's clock): a derived view
  // overrides it, or a test of the hub's own view sets m_fnLocalNow.
  virtual SYSTEMTIME LocalNow() const;
  std::function<SYSTEMTIME()> m_fnLocalNow;

  // Rows: a new schedule row with the defaults (group 5, in use, Git, Win32,
  // Release, the version and output patterns, base date today, delay after
  // 2.01 s); `count` new rows numbered from `firstNo`.
  CCmdMessageRecord* NewBuildRecord(int rowNo, bool copyMode, const std::u16string& title, const std::u16string& cmd,
                                    const std::u16string& srcDir);
  void AppendNewRows(int firstNo, int count, bool copyMode);
  // The record of a row index of list 3062 (null when none).
  CCmdMessageRecord* BuildRecordAt(int rowIndex);
  // Rows in use with a command text (what arming needs).
  int CountSchedulableRows();
  // The armed mode, the job word or the watch timer say the view is busy.
  bool BuildBusy() const;
  // The time picker's time of day (the stored one when there is no picker).
  SYSTEMTIME ReadTimePicker();
  // Edit 3658 into the web report URL (an empty one takes the run settings'
  // web-API base); at most 200 characters.
  void ReadWebReportUrl();
  // The upload address of the start question.
  std::u16string UploadUrl() const;
  // While the watch is armed the list cannot be edited, sorted or dragged.
  void LockBuildList(bool locked);
  // The toolbar's time picker (its toolbar control and its window).
  void EnableTimePicker(bool enable);
  void UpdateRunCheck();
  // Whether command 415 shows checked (armed mode 2).
  bool IsRunCommandChecked() const { return m_nArmedMode.load() == kJobAutomatic; }
  void OnGoButton();
  void OpenClickedCellFolder();
  void ChooseSolutionFile(CCmdMessageRecord* record);
  void OnReloadCommand();
  int ShowMessage(const std::u16string& text, const char16_t* caption, UINT type);

  CMyReportCtrl m_wndBuildList;         // 3062
  CMyReportCtrl m_wndReleaseList;       // 3061
  std::u16string m_szWebReportUrl;      // "BUILDBOT_WebReportUrl" (at most 200 characters)
  std::u16string m_szBuildLogFilePath;  // "BUILDBOT_BuildLogFilePath"
  std::u16string m_szWorkbookPath;      // "%sauto_builds.xlsx" or the last import
  int m_nAutoBuildHxMxS = 0;            // "BUILDBOT_AutoBuildHxMxS"
  UINT_PTR m_nWatchTimer = 0;
  int64_t m_nNextRunTime = 0;      // local seconds
  WatchSchedule m_watch;           // the due rule of the daily run
  bool m_bWatchOn = false;         // armed by the user (the timer runs)
  int m_nStoredArmedMode = 0;      // "BUILDBOT_m_bAutoBuilding" as read
  int m_nDevenvTimeoutSec = 7200;  // "BUILDBOT_DevenvTimeoutSec"
  upload_ctx_s m_uploadCtx;        // filled before the watch is armed

  // ---- packets and the worker's job (build_bot_worker.cpp, bworker)
  // A packet from a row: 1 when made (appended to `list`, else handed out in
  // `out`, else freed), 0 when the row gives none.
  virtual int MakeBuildPacket(std::vector<tool_packet_s*>* list, tool_packet_s** out, CCmdMessageRecord* record);
  // Frees the packet list, then makes the packet of `record` or of every row
  // of list 3062 in display order; the number made.
  virtual int MakeBuildPacketList(CCmdMessageRecord* record);
  int RunPacket(tool_packet_s* packet, int index, bool automatic) override;
  // The build's view of this window, taken on the UI thread before the
  // worker is signalled: m_buildEnv serves the automatic runs (taken with the
  // packet list), m_manualEnv the manual build (taken with its packet).
  void TakeBuildEnvSnapshot(build_env_s& env);
  build_env_s m_buildEnv;
  build_env_s m_manualEnv;
  double m_dPacketDelaySum = 0;  // the delays after of the last packet list, seconds

  // The log grid and its records (freed with the view).
  ToolLogcatList m_logcat;
};

}  // namespace siltra
