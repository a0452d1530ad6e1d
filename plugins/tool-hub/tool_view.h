#pragma once
// The tool view template of the hub plug-in Siltra: one form view shape that
// the build bot, the court-document view and the other tool views share.
//
// A tool view is a form (an empty dialog template; every control is made in
// code) with a toolbar across the top, a status row under it (a text progress
// control, labels, an edit, two check boxes and a button), a main tab control
// holding the view's lists, a log tab control holding the log edit, and one
// worker thread that runs the view's jobs. The hub holds the views as members,
// creates them hidden, lays them out and shows one at a time.
//
// Threads: windows and controls belong to the UI thread. The worker never
// touches them: it posts log lines and cell texts (PostLogLine,
// PostCellText, PostToUi), which the UI thread applies when it drains the
// queue. The state words are atomic; the UI thread sets them before it
// signals an event, the worker clears its bit when the job ends.
//
// Settings live in the application profile, section "Settings", under the
// view's key prefix; they are read when the controls are built and written by
// SaveViewSettings (from DestroyWindow and from the hub).
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base_views.h"
#include "log_buffer.h"
#include "login_info.h"
#include "my_report_ctrl.h"
#include "platform/fs/cfile.h"
#include "platform/kits/commandbars/toolbar.h"
#include "platform/kits/tabcontrol/tabcontrol.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/dc.h"
#include "platform/ui/imagelist.h"
#include "platform/ui/menu.h"
#include "text_progress_ctrl.h"
#include "tool_packet.h"
#include "tool_worker.h"

struct app_run_setting_s;

namespace siltra {

// Dialog templates (empty forms, 455 x 298 dialog units, font 9 "굴림").
inline constexpr UINT kFormUart = 3007;   // the simulator and the hub
inline constexpr UINT kFormTools = 3009;  // build bot, name cards, screen monitor
inline constexpr UINT kFormCourt = 3010;  // court documents

// Resources.
inline constexpr UINT kToolBarResource = 3053;
inline constexpr UINT kContextMenuResource = 1188;
inline constexpr UINT kToolBarId = 0xE800;

// Controls of the template.
inline constexpr UINT kLogEditId = 3060;
inline constexpr UINT kFirstReportId = 3061;
inline constexpr UINT kLastReportId = 3071;
inline constexpr UINT kMainTabId = 906;
inline constexpr UINT kLogTabId = 308;
inline constexpr UINT kProgressId = 3664;      // CTextProgressCtrl
inline constexpr UINT kLabel3659 = 3659;       // title of edit 3658
inline constexpr UINT kLabel3679 = 3679;       // right of edit 3658
inline constexpr UINT kLabelCountId = 3665;    // "--/--"
inline constexpr UINT kLabelValueId = 3666;    // "0"
inline constexpr UINT kLabelStatusId = 3667;   // blue status text
inline constexpr UINT kLabelDelayId = 3668;    // "지연", hidden
inline constexpr UINT kEditServerId = 3658;    // the view's server or folder text
inline constexpr UINT kEditDelayId = 3669;     // delay value, hidden
inline constexpr UINT kCheckRunId = 3660;      // the view's run check box
inline constexpr UINT kCheckLogFullId = 3663;  // log full
inline constexpr UINT kButtonGoId = 3680;      // the view's push button
inline constexpr UINT kTimePickerId = 899;     // the toolbar's time of day

// Commands.
inline constexpr UINT kCmdRefresh = 379;
inline constexpr UINT kCmdRunToggle = 415;
inline constexpr UINT kCmdImport = 57601;  // ID_FILE_OPEN
inline constexpr UINT kCmdExport = 57603;  // ID_FILE_SAVE
inline constexpr UINT kCmdPrint = 57607;
inline constexpr UINT kCmdPrintDirect = 57608;
inline constexpr UINT kCmdPrintPreview = 57609;
inline constexpr UINT kCmdPageSetup = 57605;

// The log window: the buffer's size and where an append starts over.
inline constexpr size_t kLogBufferChars = 10240000;
inline constexpr size_t kLogWrapChars = 5000000;

// State-word bits: a single (manual) job and an automatic run.
inline constexpr int kJobManual = 1;
inline constexpr int kJobAutomatic = 2;

// Log pages.
inline constexpr char16_t kLogPageCaption[] = u"로그 텍스트(Logs-Text)";

// Gives the toolbar's visible buttons their pictures (tool_view_resources.cpp);
// the number of buttons that got one.
int SetToolBarIcons(CXTPToolBar& toolBar);

class CToolViewBase : public CDbBaseFormView {
  DECLARE_DYNAMIC(CToolViewBase)

 public:
  // The hub's one argument is ignored; the form is the view's template.
  explicit CToolViewBase(UINT templateId);
  ~CToolViewBase() override;

  // ---- window, controls and lifecycle (tool_view.cpp)
  using CDbBaseFormView::Create;
  // Stores the module number and the user record, then makes the form (class
  // name as text, child and visible, (0, 0, 100, 100), parent, id). The
  // trailing values are ignored.
  virtual BOOL Create(int module, CWnd* parent, login_info_s* user, int unused, UINT id, int unused2 = 0,
                      int unused3 = 0, int unused4 = 0, int unused5 = 0);
  UINT GetCurDlgTemplateId() override { return m_nTemplateId; }
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnInitialUpdate() override;
  // Saves the settings, stops the worker (joined), then destroys the window.
  BOOL DestroyWindow() override;
  // The hub owns its views: the window going does not delete the object.
  void PostNcDestroy() override {}
  void OnDraw(CDC*) override {}
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnSize(UINT type, int cx, int cy) override;
  HBRUSH OnCtlColor(HDC dc, CWnd* control, UINT kind) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnTimer(UINT_PTR id) override;
  void OnDropFiles(HDROP drop) override;
  // Builds the controls once (the 0x10000 state bit): steps 1-15 below.
  virtual void CreateViewControls();
  bool ControlsBuilt() const { return (m_dwStateFlags & 0x10000) != 0; }
  // How many times the controls were built (once per view).
  int m_nControlsBuiltCount = 0;
  // The toolbar's create-control notification: the combo boxes, edits, time
  // picker and progress control of the id table; FALSE keeps a plain button.
  virtual BOOL OnCreateToolControl(XTP_CREATECONTROLSTRUCT* cs);
  // The log-full check box (3663): stores the state, lays out and writes
  // "<prefix>LogFullWndMode" at once.
  void SetLogFullMode(BOOL on);
  // The program folder the view works in ('\\'-terminated; the program's
  // folder unless the hub or a test set one before Create).
  void SetProgramFolder(const std::u16string& folder) { m_szExeDir = folder; }
  const std::u16string& ProgramFolder() const { return m_szExeDir; }
  const std::u16string& LogFolder() const { return m_szLogDir; }
  // The records the hub hands in before Create.
  void SetRunSettings(app_run_setting_s* settings) { m_pRunSettings = settings; }
  app_run_setting_s* RunSettings() const { return m_pRunSettings; }
  login_info_s* UserRecord() const { return m_pUser; }
  login_info_s& LoginCopy() { return m_loginInfo; }
  void SetLoginCopy(const login_info_s& login) { m_loginInfo = login; }

  // ---- variation points (defaults in tool_view.cpp)
  // The profile key prefix ("BUILDBOT_", "SCOURT_DOC_", ...).
  virtual const char16_t* ProfilePrefix() const = 0;
  // Step 4: the view's own keys (the template reads only
  // "<prefix>LogFullWndMode", just before).
  virtual void LoadViewSettings() {}
  // Writes the view's keys; `unused` is the hub's 1.
  virtual void SaveViewSettings(int unused);
  // Step 5: defaults that depend on the run settings.
  virtual void ApplyRunSettingDefaults() {}
  // After step 6 (the log folder exists): e.g. the workbook path.
  virtual void OnLogFolderReady() {}
  // Step 8: the toolbar ids left visible (415, 379, 899, 57601, 57603).
  virtual std::vector<UINT> VisibleToolbarIds() const;
  // The tool tip of command 415.
  virtual std::u16string RunCommandTip() const { return u""; }
  // Step 9 (the court view skips it).
  virtual bool UsesTimePicker() const { return true; }
  // Step 10: the status row (the court view makes its own controls).
  virtual void CreateStatusRow();
  // Step 10 captions of the status row.
  virtual std::u16string RunCheckCaption() const { return u""; }          // 3660
  virtual std::u16string GoButtonCaption() const { return u""; }          // 3680
  virtual std::u16string LogFullCaption() const { return u"로그 FULL"; }  // 3663
  virtual std::u16string ServerLabelCaption() const { return u""; }       // 3659
  virtual std::u16string ServerLabel2Caption() const { return u""; }      // 3679
  virtual std::u16string ServerEditText() const { return u""; }           // 3658
  // Step 11: the view's report controls, filled, with their drag key.
  virtual void CreateViewReports() {}
  // Step 13: the main tab control's pages (page 0 the main list, icon 0).
  virtual void FillMainTabPages() {}
  // Step 14: a running mode restored from the settings.
  virtual void RestoreRunningMode() {}
  // Step 15: the court view has no worker.
  virtual bool HasWorker() const { return true; }
  // After step 15 (the court view loads its workbook and documents here).
  virtual void OnControlsBuilt() {}
  // The layout on WM_SIZE; the court view has its own.
  virtual void RecalcLayout();
  // The toolbar's height for the view's width: 42 pixels, or more when its
  // controls take further rows in a narrow view.
  int ToolBarHeight();
  // The view's commands (379, 415, 3660, 3663, 3680 ...): TRUE when handled.
  virtual BOOL OnViewCommand(UINT id, UINT code) { return FALSE; }
  // 57601 / 57603 (Ctrl+S).
  virtual void OnImportList() {}
  virtual void OnExportList() {}
  // Dropped files, in drop order (native or Windows form as dropped).
  virtual void OnDroppedFiles(const std::vector<std::u16string>& paths) {}
  // A window timer of the view.
  virtual void OnToolTimer(UINT_PTR id) {}
  // Worker thread: one packet of the packet list (automatic) or the single
  // packet (manual). Never touches windows.
  virtual int RunPacket(tool_packet_s* packet, int index, bool automatic) { return 0; }
  // A command of the right-click sub-menu (the chosen id).
  virtual void OnContextCommand(UINT id) {}
  // Whether the right click opens the sub-menu and the value changes of the
  // command text normalise hexadecimal texts (the build bot and simulator).
  virtual bool UsesRowContextMenu() const { return true; }
  virtual bool UsesHexNormalisation() const { return true; }
  // The item button of a cell (item index of the button clicked); TRUE when handled.
  virtual BOOL OnReportItemButton(UINT listId, CXTPReportRecord* record, CXTPReportRecordItem* item, int column,
                                  int button) {
    return FALSE;
  }

  // ---- log window (tool_view_log.cpp; UI thread)
  // Clears the edit and the buffer.
  virtual void ResetLogBuffer();
  // Appends at the end of the buffer (`length` 0: the whole text); line mode
  // 2 adds CR LF; with `refresh` the edit shows it. TRUE when it wrapped.
  virtual BOOL AppendLogText(const char16_t* text, int length, int lineMode, BOOL refresh);
  // A job line: counted, written to the open log file, then appended.
  virtual void AddLogLine(const char16_t* text, int length, BOOL toFile, BOOL count);
  // "%04d-%02d-%02d %02d:%02d:%02d.%03d" of the local time.
  static std::u16string LogTimeStamp();
  // The view's log file (opened by a view's job; closed by the watch's stop).
  virtual BOOL OpenLogFile(const std::u16string& path);
  virtual void CloseLogFile();
  const ToolLogBuffer& LogBuffer() const { return m_logBuffer; }
  // Where the log starts over (5,000,000 characters unless a view keeps less).
  void SetLogWrap(size_t wrap) { m_logBuffer.SetWrap(wrap); }
  int LogLineCount() const { return m_nLogLineCount; }

  // ---- worker and posting (tool_view_worker.cpp)
  // Any thread: queued, applied on the UI thread in posting order.
  void PostLogLine(std::u16string text, bool toFile, bool count);
  // A text into item `item` of the main list's row numbered `rowNo` (item 1).
  void PostCellText(int rowNo, int item, std::u16string text);
  void PostToUi(std::function<void()> call);
  // Worker thread: runs `call` on the UI thread and waits for it to end.
  // False, with `call` not run or left to run later, when the view has no
  // window, the stop switch is set or `timeoutMs` passed (the call holds
  // only what it captured by value). On the UI thread it runs at once.
  bool CallOnUi(std::function<void()> call, int timeoutMs);
  // UI thread: applies what is queued now (also run by the posted message).
  void DrainPosted();
  // UI thread: set the words first, then signal.
  void SignalStop();
  void SignalRunAll();
  void SignalRunOne();
  ToolWorker* Worker() { return m_pWorker.get(); }
  // Sets the stop switch, signals stop and joins the worker (DestroyWindow,
  // WM_DESTROY, the destructor and the hub before it destroys its window). A
  // view whose worker uses the view's own members calls it first in its
  // destructor: the base destructor runs after those members are gone.
  void StopWorker();
  // Set before the worker is joined: a view's job checks it (and passes it
  // to what it runs) so that destroying the view ends a running job.
  std::atomic<bool> m_bStopJobs{false};
  // Tests: pumps messages and drains the posted queue until both state
  // words are 0 and the queue is empty; false after `ms` milliseconds.
  bool WaitIdle(int ms);
  int ArmedMode() const { return m_nArmedMode.load(); }
  int JobWord() const { return m_nJobWord.load(); }
  // The message the worker posts to the view's window when it queues work.
  static UINT PostedMessageId();
  // The packet list (automatic runs) and the single packet (manual job).
  std::vector<tool_packet_s*>& Packets() { return m_packets; }
  void FreePackets();
  // The single packet is handed over atomically: the worker takes it when
  // the run-one job starts, so a packet set meanwhile waits for the next.
  void SetSinglePacket(tool_packet_s* packet);  // frees the previous one
  tool_packet_s* SinglePacket() const { return m_pSinglePacket.load(); }

  // ---- reports and keys (tool_view_reports.cpp)
  BOOL PreTranslateMessage(MSG* msg) override;
  // The report notifications over 3061-3071 (returns the notification result).
  virtual LRESULT OnToolReportNotify(UINT id, NMHDR* nm);
  // Sub-menu of menu 1188 for a command type (11 → 34, 14 → 33, 16/17 → 36, 5 → 41, else 32).
  // The sub-menu is tracked with TPM_RETURNCMD: tests answer it through
  // platform::ui::SetPopupMenuTestHook (platform/ui/menu.h) and see the
  // sub-menu's handle in the request; the id chosen goes to OnContextCommand.
  static int ContextSubMenuFor(DWORD commandType);
  // The list under a report id (null when the view has none).
  virtual CMyReportCtrl* ReportById(UINT id);
  // Where the last right click was.
  UINT m_nClickedList = 0;
  int m_nClickedColumn = -1;
  int m_nClickedRow = -1;

  // ---- printing (tool_view_print.cpp)
  BOOL OnPreparePrinting(CPrintInfo* info) override;
  void OnBeginPrinting(CDC* dc, CPrintInfo* info) override;
  void OnPrint(CDC*, CPrintInfo*) override {}
  void OnEndPrinting(CDC*, CPrintInfo*) override {}
  virtual void OnFilePrintPreview();
  virtual void OnFilePageSetup() {}
  // The page count the print dialog offers (0 unless a view sets it).
  int m_nPrintPageCount = 0;

  // ---- members every view gets
  CXTPToolBar m_wndToolBar;
  CMenu m_menuContext;              // menu 1188
  CFont m_font;                     // 15 pixels, "Times New Roman"
  CTextProgressCtrl m_wndProgress;  // 3664
  CStatic m_lbl3659, m_lbl3679, m_lblCount, m_lblValue, m_lblDelay, m_lblStatus;
  CEdit m_editServer;           // 3658
  CEdit m_editDelay;            // 3669
  CButton m_chkRun;             // 3660
  CButton m_chkLogFull;         // 3663
  CButton m_btnGo;              // 3680
  CXTPTabControl m_wndMainTab;  // 906
  CXTPTabControl m_wndLogTab;   // 308
  CXTPTabManagerItem* m_pLogPage = nullptr;
  CImageList m_tabImages;
  CEdit m_editLog;                // 3060
  CDateTimeCtrl m_wndTimePicker;  // 899, in the toolbar
  // Toolbar controls kept while visiting the toolbar (302, 303, 390, 399, 415, 417, 419).
  CXTPControl* m_pToolCtrl[7] = {};
  int m_nDelayValue = 300;  // edit 3669
  int m_bLogFullMode = 0;   // check box 3663
  int m_nBaudRate = 0;      // the view's copy of the run settings' baud rate

 protected:
  // Moves a control when its window exists (a negative size counts as 0).
  static void MoveIfExists(CWnd& wnd, int x, int y, int width, int height);
  // A list import (tool_view.cpp): the open dialog for one existing
  // file (default name `defaultName`, the list filters); `load` reads the
  // chosen file and gives the rows read. Rows read: the path becomes
  // *bookPath and "성공적으로 불러들였습니다"; none: "불러들인 데이터가 없습니다".
  // Cancel does nothing.
  void ImportBookWithDialog(const char16_t* defaultName, const std::function<int(const std::u16string&)>& load,
                            std::u16string* bookPath);
  // Where a list export writes: `bookPath` when it names an existing file,
  // else the save dialog's choice (default name `defaultName`, overwrite
  // prompt); empty when cancelled.
  std::u16string ExportBookPath(const std::u16string& bookPath, const char16_t* defaultName);
  // "Saved" (INFORMATION) or "Failed" (ERROR).
  void ShowSavedOrFailed(bool saved);
  UINT m_nTemplateId;
  app_run_setting_s* m_pRunSettings = nullptr;
  login_info_s* m_pUser = nullptr;
  login_info_s m_loginInfo{};
  std::u16string m_szExeDir;
  std::u16string m_szLogDir;
  SYSTEMTIME m_stTimeOfDay{};  // the toolbar time picker's stored time

  // Log window.
  ToolLogBuffer m_logBuffer;
  int m_nLogLineCount = 0;
  // What the log edit shows of the buffer: its length in the edit's own
  // characters (a CR LF is one line break there), valid while m_bEditInSync.
  int m_nEditShownChars = 0;
  bool m_bEditInSync = false;
  void RefreshLogEdit();
  std::unique_ptr<CStdioFile> m_pLogFile;
  std::u16string m_szLogFilePath;

  // Worker (tool_view_worker.cpp): the jobs it runs. A view whose worker
  // does more than run packets (the screen monitor's cycles) replaces the
  // jobs; the defaults run the packet list and the single packet.
  virtual void RunAllJob() { RunAllPackets(); }
  virtual void RunOneJob() { RunSinglePacket(); }
  void RunAllPackets();
  void RunSinglePacket();
  std::unique_ptr<ToolWorker> m_pWorker;
  std::vector<tool_packet_s*> m_packets;
  std::atomic<tool_packet_s*> m_pSinglePacket{nullptr};
  std::atomic<int> m_nArmedMode{0};     // what the user armed (bits kJobManual, kJobAutomatic)
  std::atomic<int> m_nJobWord{0};       // the job in progress
  std::atomic<int> m_nPacketIndex{-1};  // the packet in progress

  // Posted work (tool_view_worker.cpp).
  std::mutex m_postLock;
  std::vector<std::function<void()>> m_posted;
  bool m_bPostPending = false;
};

}  // namespace siltra
