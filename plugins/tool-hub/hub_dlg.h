#pragma once
// CSiltraDlg: the hub window of the tool plug-in (module 1, form 3007). It
// hosts the plug-in's tool views as hidden children and shows one at a time
// right of a 130-pixel task panel (control 9999). A panel item shows a view,
// runs a one-shot tool through the parameter dialog, or asks the host to open
// one of its windows. The last view shown is remembered ("UART_VexaLastMenu")
// and shown again at the next start.
//
// The hub owns its views (members, built and destroyed with it). When its
// window goes it saves its own keys, then the court view's, the simulator's
// and the build bot's settings, then the window goes with its children.
#include <functional>
#include <string>

#include "base_views.h"
#include "build_bot_wnd.h"
#include "court_doc_wnd.h"
#include "name_card_wnd.h"
#include "ocr_capture_mngr_wnd.h"
#include "platform/kits/taskpanel/taskpanel.h"
#include "uart_sim_wnd.h"

struct app_run_setting_s;
class CParameterEditDlg;

namespace siltra {

inline constexpr UINT kHubTaskPanelId = 9999;
inline constexpr int kHubPanelWidth = 130;

// Panel commands (also the string resources of their captions).
inline constexpr int kHubCmdSimulator = 3676;
inline constexpr int kHubCmdUiEditor = 131;
inline constexpr int kHubCmdMonitor = 141;
inline constexpr int kHubCmdNameCard = 2141;
inline constexpr int kHubCmdBuildBot = 133;
inline constexpr int kHubCmdWeeklyReport = 135;
inline constexpr int kHubCmdCellMerge = 3703;
inline constexpr int kHubCmdAttendance = 138;
inline constexpr int kHubCmdAnalysisLog = 136;
inline constexpr int kHubCmdManual = 139;
inline constexpr int kHubCmdCustomer = 134;
inline constexpr int kHubCmdLogin = 132;
inline constexpr int kHubCmdCourtDoc = 144;
// Panel groups.
inline constexpr int kHubGroupTools = 146;
inline constexpr int kHubGroupService = 147;

// The hosted views' control ids (the simulator's is kSimulatorCtrlId).
inline constexpr UINT kMonitorCtrlId = 3689;
inline constexpr UINT kNameCardCtrlId = 3690;
inline constexpr UINT kBuildBotCtrlId = 3678;
inline constexpr UINT kCourtDocCtrlId = 3685;

// The host's windows the hub asks for (code, value of SendNotifyMsgToMainFrame).
inline constexpr BYTE kHostUiEditorCode = 13;
inline constexpr DWORD kHostUiEditorValue = 97;
inline constexpr BYTE kHostLoginCode = 15;
inline constexpr DWORD kHostLoginValue = 77;

inline constexpr char16_t kDefaultReportPath[] = u"C:\\WORK\\WeeklyReport_{DATE}.xlsx";
inline constexpr size_t kRepoListMax = 999;

// Draws the task panel's item icons (hub_resources.cpp): registers the icon
// resources once; the number registered.
int RegisterHubIcons();

class CSiltraDlg : public CDbBaseFormView {
  DECLARE_DYNCREATE(CSiltraDlg)

 public:
  CSiltraDlg();
  ~CSiltraDlg() override;

  // ---- hub (hub_dlg.cpp)
  UINT GetCurDlgTemplateId() override { return kFormUart; }
  BOOL DestroyWindow() override;
  void DoDataExchange(CDataExchange*) override {}
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnInitialUpdate() override;
  void OnDraw(CDC*) override {}
  BOOL OnPreparePrinting(CPrintInfo* info) override;
  void OnBeginPrinting(CDC*, CPrintInfo*) override {}
  void OnPrint(CDC*, CPrintInfo*) override {}
  void OnEndPrinting(CDC*, CPrintInfo*) override {}
  // Creates nothing: records the id and the value, returns 0.
  virtual BOOL CreateView(int module, CWnd* parent, int value, int unused, UINT id);
  virtual void OnFilePrintPreview();
  virtual void OnFilePageSetup() {}
  // Redraws the court view at once (when it exists); -1.
  int RefreshWindow(int scene, int msgCode, SYSTEMTIME* start, SYSTEMTIME* end, LPCTSTR keyword, void* params,
                    TCHAR separator, BYTE paramType) override;
  void OnSize(UINT type, int cx, int cy) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // Click: RunHubCommand with the item's id; right click: handled, nothing else.
  LRESULT OnTaskPanelNotify(WPARAM code, LPARAM item);

  // The hub's one command entry (panel items and the first update).
  void RunHubCommand(int id);
  // Panel 130 pixels wide on the left; every hosted view right of it.
  void LayoutHubViews();
  void LoadHubSettings();
  void SaveHubSettings();
  // Hides the other hosted views and shows `view` (when its window exists).
  void ShowHostedView(CWnd* view);

  // The program folder (the process's unless set before the first update).
  void SetProgramFolder(const std::u16string& folder) { m_szExeDir = folder; }
  const std::u16string& ProgramFolder() const { return m_szExeDir; }
  const std::u16string& LogFolder() const { return m_szLogDir; }
  int CurrentViewId() const { return m_nCurViewId; }
  app_run_setting_s* RunSettings() const { return m_pRunSettings; }

  CUARTSimulateWnd m_wndSimulator;
  OcrCaptureMngrWnd m_wndMonitor;
  NameCardMngrWnd m_wndNameCard;
  CBuildBotWnd m_wndBuildBot;
  CSCourtDocWnd m_wndCourtDoc;
  BOOL m_bSimulatorCreated = FALSE;
  BOOL m_bMonitorCreated = FALSE;
  BOOL m_bNameCardCreated = FALSE;
  BOOL m_bBuildBotCreated = FALSE;
  BOOL m_bCourtDocCreated = FALSE;
  CXTPTaskPanel m_wndTaskPanel;

  int m_nCurViewId = kHubCmdMonitor;
  std::u16string m_szExeDir;
  std::u16string m_szLogDir;
  app_run_setting_s* m_pRunSettings = nullptr;
  std::u16string m_szReportPath = kDefaultReportPath;
  std::u16string m_szGitRepoDirs;      // UART_GitRepoDirs
  std::u16string m_szLogFiles;         // UART_LogFiles
  std::u16string m_szWorkLogFiles;     // UART_szWorkLogFiles
  std::u16string m_szNameCardFiles;    // UART_szNameCardFiles
  std::u16string m_szExcelMergeFiles;  // UART_szExcelMergeFiles
  // What CreateView recorded.
  UINT m_nCreateViewId = 0;
  int m_nCreateViewValue = 0;

 protected:
  void CreateHubTaskPanel();
  void CreateHostedViews();
  // The hub's keys, then the court view's, the simulator's and the build
  // bot's settings; the views' threads ended. Once.
  void SaveAndStopViews();
  bool m_bSetUp = false;
  bool m_bSaved = false;

 public:
  // ---- tools (hub_tools.cpp)
  void RunWeeklyReportTool();
  void RunAnalysisLogTool();
  void RunAttendanceTool();
  void RunNameCardTool();
  void RunCellMergeTool();
  // Shows the parameter dialog modally (a test replaces it); the dialog's result.
  virtual INT_PTR RunParamDialog(CParameterEditDlg& dlg);
  // The local time the tools read (a test replaces it).
  std::function<SYSTEMTIME()> m_fnLocalNow;

 protected:
  SYSTEMTIME ToolNow() const;
  // "QUESTION" Yes/No; Yes opens `file` with the shell.
  void AskToOpen(const std::u16string& question, const std::u16string& file);
  // "ERROR" with the error icon, in front.
  void ShowToolError(const std::u16string& text);
};

}  // namespace siltra
