#pragma once
// The test hub: the plug-in's real hub window (siltra::CSiltraDlg) made
// in-process as the frame makes it (form 3007 as a child of the host's main
// window, then WM_INITIALUPDATE and WM_VEXA_INITIALIZED), owned by the
// fixture. The hub makes the tool views (module numbers, control ids, the
// shared record, run settings and login record copied in), hides them, lays
// them out right of its 130-pixel task panel, shows the remembered one, and
// saves the settings before it destroys its window. TestHub adds the names
// the view tests use (`simulator`, `bot`, `Show(kX)` ...).
//
// Use in a view test (offscreen Qt):
//
//   #include "siltra_test_hub.h"
//   class MyViewTest : public siltra_test::HubFixture {};
//   TEST_F(MyViewTest, Something) {
//     siltra::CBuildBotWnd& bot = hub().bot;       // created, hidden
//     hub().Show(siltra_test::TestHub::kBuildBot); // shown, laid out
//     ...
//     ASSERT_TRUE(bot.WaitIdle(5000));             // worker done, posts applied
//   }
//
// HubFixture::SetUp opens the host (gelphin_test::HostFixture: main window
// 820 x 720, run settings, a logged-in manager, the shared record), points
// the application profile at a file of its own (so settings round-trip and
// never touch the user's), makes a program folder (programFolder_, native;
// programFolderW_, the system form with a trailing '\\') and opens the hub in
// the main window. A test that needs something in place before the views are
// made (a workbook in the program folder, profile keys, a web API) overrides
// BeforeOpen(), or sets `openInSetUp_ = false` in its constructor and calls
// OpenHub() itself. TearDown closes the hub (settings saved, windows
// destroyed), then the host.
//
// Reopening: CloseHub() then OpenHub() makes fresh views with the same
// profile and program folder (settings written by the first are read by the
// second).
#include <functional>
#include <memory>
#include <string>

#include "gelphin_test_host.h"
#include "hub_dlg.h"
#include "param_edit_dlg.h"

namespace siltra_test {

// ---- tview (siltra_test_hub.cpp)

class TestHub : public siltra::CSiltraDlg {
 public:
  static constexpr int kBuildBot = 0;
  static constexpr int kCourtDoc = 1;
  static constexpr int kMonitor = 2;
  static constexpr int kSimulator = 3;
  static constexpr int kPanelWidth = siltra::kHubPanelWidth;
  static constexpr UINT kBuildBotCtrlId = siltra::kBuildBotCtrlId;
  static constexpr UINT kCourtDocCtrlId = siltra::kCourtDocCtrlId;
  static constexpr UINT kMonitorCtrlId = siltra::kMonitorCtrlId;
  static constexpr UINT kNameCardCtrlId = siltra::kNameCardCtrlId;
  static constexpr UINT kSimulatorCtrlId = siltra::kSimulatorCtrlId;

  TestHub();
  ~TestHub() override;

  // Makes the hub window (a child of `parent` filling its client area, or a
  // hidden top-level 820 x 720 window when `parent` is null) with the
  // records, the login copy and the program folder, and runs its first
  // update (the views made and hidden, the remembered one shown). True when
  // the hub window and the five views exist.
  bool Open(SharedWnds_s* shared, app_run_setting_s* settings, const login_info_s& login,
            const std::u16string& programFolder, CWnd* parent = nullptr);
  // Shows view `index` (kBuildBot, kCourtDoc, kMonitor, kSimulator) through
  // the hub's command. The name-card view is never shown.
  void Show(int index);
  // The view the hub shows now (its current view id), -1 for none of these.
  int Shown() const;
  // The hub's DestroyWindow: its settings and the views' saved, the views'
  // threads ended, the windows destroyed.
  void Close();
  // Where the views go: right of the panel, the full client height.
  CRect ViewRect() const;

  // The parameter dialog of the hub's tools: when set, called instead of
  // DoModal (it may run dlg.DoModal() itself); unset, the dialog is not shown
  // and counts as cancelled, so that a fixture never waits on it.
  std::function<INT_PTR(CParameterEditDlg&)> paramDialog;
  int paramDialogCount = 0;
  INT_PTR RunParamDialog(CParameterEditDlg& dlg) override;
  // The fixture owns the hub: its window going does not delete it.
  void PostNcDestroy() override {}

  siltra::CUARTSimulateWnd& simulator;
  siltra::OcrCaptureMngrWnd& monitor;
  siltra::NameCardMngrWnd& namecard;
  siltra::CBuildBotWnd& bot;
  siltra::CSCourtDocWnd& court;
  const BOOL& simulatorCreated;
  const BOOL& monitorCreated;
  const BOOL& namecardCreated;
  const BOOL& botCreated;
  const BOOL& courtCreated;

 private:
  login_info_s login_{};
};

// A gtest fixture with the host and the hub open (see above).
class HubFixture : public gelphin_test::HostFixture<> {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Before the hub opens (the profile and program folder exist already).
  virtual void BeforeOpen() {}
  void OpenHub();
  void CloseHub();
  TestHub& hub() { return *hub_; }
  // A file below the program folder, written with its parent folders.
  std::string WriteProgramFile(const std::string& relative, const std::string& bytes);

  std::unique_ptr<TestHub> hub_;
  std::string programFolder_;      // native, no trailing '/'
  std::u16string programFolderW_;  // the system form, '\\'-terminated
  std::string profileFile_;
  bool openInSetUp_ = true;
};

}  // namespace siltra_test
