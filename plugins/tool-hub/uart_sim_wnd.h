#pragma once
// CUARTSimulateWnd: the hub's command simulator (form 3007, hub module 1,
// control id 3677, profile prefix "UART_"). A list of serial and Android
// command rows ("commands.xlsx" or the profile's "LOG-UART-CMDS"); one COM
// port; a reply server that answers received frames from the checked RECV
// rows; a playback of recorded simulation logs; the conversion of
// serial-monitor text into the playback workbook; single rows run by hand;
// all traffic and console output in the log panel.
//
// Threads: the UI thread owns the windows, the rows and the schedule's
// shape (built and cleared only while no run is active). The serial port's
// reader thread calls OnSerialDataReceived; the view's send thread waits on
// four manual-reset events (quit, reply server, command sequence, playback:
// the lowest signalled wins) and runs one step per pass. Both reach windows
// only by posting (PostLogLine, PostCellText, PostToUi). The entry fields
// they share (matched, match_tick, received, the last-matched entry) sit
// under m_schedLock.
//
// Clock: m_fnTicks (milliseconds) and m_fnLocalNow replace the system's in
// tests; unset, the system's.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "logcat_grid.h"
#include "modbus_poll_dlg.h"
#include "my_report_ctrl.h"
#include "row_run.h"
#include "sim_schedule.h"
#include "tool_view.h"

class CCmdMessageRecord;
class CSerialComm;

namespace siltra {

inline constexpr UINT kSimulatorCtrlId = 3677;
inline constexpr UINT kCmdListId = 3062;     // the command list
inline constexpr UINT kLogcatGridId = 2020;  // the logcat grid, left empty here
inline constexpr UINT kCmdModbusPoll = 1539;

// Run states.
inline constexpr int kRunIdle = 0;
inline constexpr int kRunReplyServer = 2;
inline constexpr int kRunPlayback = 3;

// The send thread's events, in wait order.
enum SimEvent { kEventQuit = 0, kEventReplyServer = 1, kEventCommandSeq = 2, kEventPlayback = 3, kEventCount = 4 };

class CUARTSimulateWnd : public CToolViewBase {
  DECLARE_DYNCREATE(CUARTSimulateWnd)

 public:
  explicit CUARTSimulateWnd(int unused = 0);
  ~CUARTSimulateWnd() override;

  // ---- shared state (every section reads these; the owners named per member)
  int m_nOperationMode = 1;                // 1 serial port, 2 Android device (simview)
  int m_nCommMode = 1;                     // 1 general serial, 2 Modbus (simview)
  int m_nComPort = 6;                      // 1-39 (simview)
  std::atomic<int> m_nRunState{kRunIdle};  // (reply, playback)
  int m_nEchoLength = kSimEchoLength;
  int m_nResponseTimeout = 300;  // ms, playback
  int m_nForcedDelay = 0;        // ms, edit 3669
  int m_bLoop = 1;
  int m_bReverseMode = 0;               // 3661
  int m_bConfirmPopup = 1;              // 3682
  int m_bWaitRecvPkt = 1;               // 3684
  int m_bAutoConnect = 0;               // 399
  int m_bFlag419 = 0;                   // 419
  std::u16string m_szSOT = u"#02 #03";  // toolbar 418
  std::u16string m_szEOT = u"#0C #0A";  // toolbar 405
  // The reply frame's marks as parsed from the SOT and EOT texts (0-2 bytes each).
  BYTE m_sotBytes[2] = {};
  int m_nSotCount = 0;
  BYTE m_eotBytes[2] = {};
  int m_nEotCount = 0;
  std::u16string m_szSimLogPath;        // 3658, "UART_SimulateLogFilePath"
  std::u16string m_szCommandsPath;      // "%scommands.xlsx"
  std::u16string m_szWeeklyReportPath;  // "UART_WeeklyReportFilePath"

  // The schedule (reply).
  SimItemList m_vSimItems;
  int m_nCurIndex = -1;
  uart_sim_item_s* m_pCurItem = nullptr;
  uart_sim_item_s* m_pPrevItem = nullptr;
  uart_sim_item_s* m_pLastMatched = nullptr;
  int m_nTotalCount = 0;
  std::mutex m_schedLock;

  std::unique_ptr<CSerialComm> m_pSerial;
  HANDLE m_hEvents[kEventCount] = {};
  std::thread m_sendThread;

  CMyReportCtrl m_wndCmdList;             // 3062 (simview)
  kvlog::CFilterBarGridCtrl m_wndLogcat;  // 2020
  kvlog::LogcatRecordList m_logcatRecords;
  ModbusPollDefDlg m_dlgModbus;  // 1539

  // Injected clock (tests); unset: the system's.
  std::function<uint32_t()> m_fnTicks;
  std::function<SYSTEMTIME()> m_fnLocalNow;
  uint32_t Ticks() const;
  SYSTEMTIME LocalNow() const;

  // ---- simview (uart_sim_view.cpp, uart_sim_list.cpp)
  const char16_t* ProfilePrefix() const override { return u"UART_"; }
  virtual BOOL CreateView(int module, CWnd* parent, int unused, int unused2, UINT id);
  BOOL DestroyWindow() override;
  void LoadViewSettings() override;
  void SaveViewSettings(int unused) override;
  std::vector<UINT> VisibleToolbarIds() const override;
  void CreateViewReports() override;
  void FillMainTabPages() override;
  bool HasWorker() const override { return false; }
  void OnControlsBuilt() override;
  void RecalcLayout() override;
  BOOL OnViewCommand(UINT id, UINT code) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnImportList() override;
  void OnExportList() override;
  void OnDroppedFiles(const std::vector<std::u16string>& paths) override;
  void OnContextCommand(UINT id) override;
  BOOL OnReportItemButton(UINT listId, CXTPReportRecord* record, CXTPReportRecordItem* item, int column,
                          int button) override;
  CMyReportCtrl* ReportById(UINT id) override;
  // Asks (when `ask`), checks and opens the port: 1 when open.
  virtual int ConnectComPort(BOOL ask, BOOL report);
  // The toolbar's port, rate, mode and marks into the view and the run settings.
  virtual void ApplyToolbarSettings();
  // The command list is locked while a run is active.
  virtual void LockCommandList(bool locked);
  int ShowMessage(const std::u16string& text, const char16_t* caption, UINT type);
  BOOL OnCreateToolControl(XTP_CREATECONTROLSTRUCT* cs) override;
  void ApplyRunSettingDefaults() override;
  void CreateStatusRow() override;
  std::u16string RunCommandTip() const override { return u"Start or Stop Simulation"; }
  HBRUSH OnCtlColor(HDC dc, CWnd* control, UINT kind) override;
  // The profile keys of the view (section "Settings").
  void LoadUartSettings();
  // With `takeControls` the path, reverse mode and forced delay are read
  // from their controls and the toolbar applied first.
  void SaveUartSettings(BOOL takeControls);
  // 303: asks, then closes the port.
  void DisconnectComPort(BOOL ask);
  // 296 and 416: the combo's value taken and acted on.
  void OnOperationModeChanged();
  void OnCommModeChanged();
  // The connect and disconnect buttons and the port combo for a port that is open or not.
  void ShowPortState(bool open);
  // The toolbar's enabled and checked states (the update pass).
  BOOL UpdateToolbarCommand(CCmdUI* ui);
  CXTPControl* ToolControl(UINT id) const;
  // A right click on the toolbar offers the items hidden at start (the
  // reply server's 417 among them) as a check list; the one chosen shows or
  // hides. Other messages go to the template.
  BOOL PreTranslateMessage(MSG* msg) override;
  void ShowToolbarItemsMenu(CPoint screenPoint);
  // The command list.
  void CreateCommandList();
  void FillCommandList();
  // Rows of a commands workbook, then two blank rows: the rows read.
  int ImportCommandFile(const std::u16string& path);
  // Rows of the profile text "LOG-UART-CMDS" while the count stays below 4:
  // the count after.
  int AddProfileCommandRows(const std::u16string& text, int count);
  void AddBlankCommandRows(int count);
  int NextCommandRowNo();
  void DuplicateCommandRow(CXTPReportRow* row);
  void ShowAllCommandRows();
  void SaveCommandFile();
  // 1349: the folder of the clicked cell in the shell.
  void OpenClickedCellFolder();
  CCmdMessageRecord* CommandRecordAt(int rowIndex);
  // The main tab's current page (0 the command list).
  int CurrentMainPage();
  // Closes the port and ends the send thread (once: DestroyWindow or WM_DESTROY).
  void TearDownSimulator();

  CButton m_chkReverse;   // 3661
  CButton m_btnSkip;      // 3662
  CButton m_chkConfirm;   // 3682
  CButton m_btnClipLog;   // 3683
  CButton m_chkWaitRecv;  // 3684
  CButton m_btnFileLog;   // 3688
  INT_PTR m_nLastModbusResult = 0;
  int m_nCreateValue = 0;  // CreateView's third argument
  bool m_bTornDown = false;
  bool m_bCmdListLocked = false;
  // Profile values loaded (and partly saved) that this view does not use otherwise.
  int m_bDeviceImageCaptureOn = 0;
  int m_bTombstoneLogCheck = 0;
  int m_bAdbTimerOn = 0;
  int m_bAdbLogShowOn = 1;
  int m_bShowSystemApp = 0;
  std::u16string m_szFileFilters, m_szAntDir, m_szApkFile, m_szAndroidSdkDir, m_szAndroidNdkDir, m_szJarFile;
  std::u16string m_szLastDeviceId, m_szLastSelectedDeviceId, m_szLastAppModelId;

  // ---- reply (uart_sim_run.cpp)
  // Clears the schedule, then one entry per qualifying row (or of `record` only).
  virtual int BuildSimItems(int runValue, double* totalDelay, double* totalSleep, CXTPReportRow* row,
                            CCmdMessageRecord* record);
  virtual void ClearSimItems();
  // The serial port's receive callback (reader thread). In run state 3 it
  // hands the frame to PlaybackCompare without holding m_schedLock (the
  // comparison takes it); the log line is posted in every state.
  virtual void OnSerialDataReceived(const BYTE* frame, int length);
  virtual uart_sim_item_s* FindRuleByCode(const BYTE* frame, int n);
  virtual int StartStopRun(int value, BOOL ask, CXTPReportRow* row, CCmdMessageRecord* record);
  virtual void StopRun();
  // Starts the send thread (once) and ends it (quit, joined).
  void StartSendThread();
  void StopSendThread();
  bool IsWaitItem(const uart_sim_item_s* item) const { return (item->is_receive != 0) != (m_bReverseMode != 0); }
  // The serial port's receive callback (simview registers it with the view as
  // context): hands the frame to OnSerialDataReceived.
  static int SerialReceiveThunk(void* context, int a, int b, double c, double d, int e, DWORD f, int g, LPCTSTR bytes,
                                int count, void* data);
  // The send thread's loop and its reply-server step.
  void SendThreadProc();
  void ReplyStep();
  // "%04d-%02d-%02d %02d:%02d:%02d.%03d\tRECV(R) :\t" of the local time.
  std::u16string ReceiveLogPrefix() const;
  // One row as the schedule reads it.
  static void SnapshotRow(CCmdMessageRecord* record, CXTPReportRow* row, sim_row_snapshot_s* out);
  // The reply marks in effect for the running server, taken from the parsed
  // SOT and EOT texts when the run starts (under m_schedLock).
  sim_reply_marks_s m_replyMarks;
  // Replies written, and replies refused for their size (tests, the log).
  std::atomic<int> m_nRepliesSent{0};
  std::atomic<int> m_nRepliesRefused{0};

  // ---- playback (uart_sim_playback.cpp, uart_sim_convert.cpp)
  // Starts the playback of the simulation log (run value 3): the run state after.
  virtual int StartPlayback(BOOL ask);
  // One step of the playback (send thread).
  virtual void PlaybackStep();
  // The reader thread's comparison while the playback runs.
  virtual void PlaybackCompare(const BYTE* frame, int length);
  virtual void SkipCurrentItem();
  // 3683 (the clipboard) and 3688 (a file).
  virtual void ConvertCommLogFromClipboard();
  virtual void ConvertCommLogFromFile();
  // Clears the schedule and appends one entry per kept line or row of the
  // simulation log: the number of entries.
  virtual int LoadSimulationLog(const std::u16string& path);
  // The text's counted lines into a new "DEBUG_LOG" workbook at `outputPath`,
  // with the questions and messages (`ask`: the first question). Returns 0.
  virtual int ConvertCommLogToExcel(const char16_t* text, int length, const std::u16string& outputPath, BOOL ask);
  // Lines or rows of the last loaded log skipped for a text over 49,999
  // characters (also reported in the log panel).
  int m_nSimLogOversized = 0;
  // The last "%.1f/%.1f" posted to 3666 (under m_schedLock).
  std::u16string m_szPostedTimes;

  // ---- rowrun (uart_sim_rowrun.cpp)
  // Runs one command row by hand: the row's run button (no options) or a
  // context command of the list with its options (RowRunOptionsForCommand,
  // row_run.h). Does nothing while a run is active. A program row runs on
  // the row runner's thread, its output posted into the log panel; with the
  // row's console-window flag it runs on the UI thread, which waits; a ".bat"
  // row is started detached. 1 when something ran, was written or
  // confirmed, else 0.
  virtual int RunCommandRow(CCmdMessageRecord* record, CXTPReportRow* row, int runOption = 0, int consoleOption = 0,
                            UINT menuCommand = 0);
  // Copies the row's command line to the clipboard and, when its program
  // exists and the user agrees, runs it through a private batch file.
  virtual void CopyCommandLine(CCmdMessageRecord* record);
  // The console runner's callbacks (context: the view); any thread.
  static int OnConsoleOutput(void* view, const char* bytes, int length, int, int, int);
  static int OnConsoleStatus(void* view, int kind, int state, DWORD value, const char* text, HANDLE data, int, int);
  // UI thread: console bytes (ANSI) into the log panel.
  void WriteCaptureData(const char* bytes, int length);
  // UI thread: both log buffers replaced by empty ones, the log emptied (a
  // connect, a run start and every program row).
  void ResetLogBuffers();
  // The log tab's caption with the received-frame counter.
  void UpdateLogTabCaption();
  // Whether a row's program still runs on the row runner's thread; stopping
  // ends it (its process group) and joins.
  bool RowRunBusy() const { return m_rowRunner.Busy(); }
  void StopRowRun() { m_rowRunner.Stop(); }

  // The options of the last row run (run option 8: reverse).
  int m_nRowRunOption = 0;
  int m_nRowConsoleOption = 0;
  UINT m_nRowMenuCommand = 0;
  // Frames received, shown in the log tab's caption (counted by the receive path).
  std::atomic<int> m_nRecvFrameCount{0};
  // The chosen Android device: this view has no device list, so it stays
  // empty unless set.
  std::u16string m_szDeviceId;
  int m_nMarkerCount = 0;  // the console markers' counter
  // The running program's handle and id (runner thread; valid while it runs).
  std::atomic<HANDLE> m_hRowProcess{nullptr};
  std::atomic<DWORD> m_dwRowProcessId{0};
  // When a run's first output came (runner thread).
  uint32_t m_dwFirstOutputTick = 0;
  SYSTEMTIME m_stFirstOutput{};

 protected:
  int RunProgramRow(const row_run_row_s& row, const std::u16string& program);
  int RunAndroidRow(const row_run_row_s& row, int type);
  int WriteRowFrame(CCmdMessageRecord* record, const row_run_row_s& row);
  // Runs argv with the console callbacks (the calling thread waits).
  void RunConsoleProgram(const std::vector<std::string>& argv, std::atomic<bool>* stop);
  // Any thread: console bytes or a log line into the log panel (posted from
  // other threads, at once on the UI thread).
  void DeliverCapture(std::string bytes);
  void DeliverLogLine(std::u16string line);
  void WriteMarker(bool started);
  std::vector<char16_t> m_logBuffer2;  // the second log buffer: where console bytes become text
  ConsoleTextDecoder m_consoleText;
  std::atomic<bool> m_bOutputSeen{false};
  // Last: it goes first when the view goes, so its thread ends while the
  // view is whole.
  RowRunner m_rowRunner;
};

}  // namespace siltra
