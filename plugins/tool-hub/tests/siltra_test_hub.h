#pragma once
// The test hub: makes the tool views as the hub plug-in will (module numbers,
// control ids, the shared record, run settings and login record copied in),
// hides them, lays them out right of a 130-pixel task panel, shows one, and
// saves the views' settings before it destroys its window.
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
#include <memory>
#include <string>

#include "build_bot_wnd.h"
#include "court_doc_wnd.h"
#include "gelphin_test_host.h"
#include "modbus_poll_dlg.h"
#include "name_card_wnd.h"
#include "ocr_capture_mngr_wnd.h"
#include "platform/ui/ctrls.h"
#include "uart_sim_wnd.h"

namespace siltra_test {

// ---- tview (siltra_test_hub.cpp)

class TestHub : public CWnd {
 public:
  static constexpr int kBuildBot = 0;
  static constexpr int kCourtDoc = 1;
  static constexpr int kMonitor = 2;
  static constexpr int kSimulator = 3;
  static constexpr int kPanelWidth = 130;
  static constexpr UINT kBuildBotCtrlId = 3678;
  static constexpr UINT kCourtDocCtrlId = 3685;
  static constexpr UINT kMonitorCtrlId = 3689;
  static constexpr UINT kNameCardCtrlId = 3690;
  static constexpr UINT kSimulatorCtrlId = 3677;
  // The simulator's toolbar button that runs the Modbus poll dialog (a push
  // button in the task panel until the simulator view lands).
  static constexpr UINT kModbusButtonId = 1539;

  TestHub();
  ~TestHub() override;

  // Makes the hub window (a child of `parent` filling its client area, or a
  // top-level 820 x 720 window when `parent` is null), copies the records
  // into the views, creates them with their module numbers and control ids
  // (the simulator, the monitor, the name cards, the build bot, the court
  // view, in the hub's order) and hides them. True when the hub window and the views exist.
  bool Open(SharedWnds_s* shared, app_run_setting_s* settings, const login_info_s& login,
            const std::u16string& programFolder, CWnd* parent = nullptr);
  // Hides the others and shows view `index` (kBuildBot, kCourtDoc,
  // kMonitor, kSimulator), laid out. The name-card view is never shown.
  void Show(int index);
  int Shown() const { return shown_; }
  // Saves the settings of the court view and the build bot (the hub's
  // save), stops the workers, then destroys the hub window (the views'
  // windows go with it; the monitor writes its own settings as it goes).
  void Close();
  // Where the views go: right of the panel, the full client height.
  CRect ViewRect() const;

  void OnSize(UINT type, int cx, int cy) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  siltra::CUARTSimulateWnd simulator;
  siltra::OcrCaptureMngrWnd monitor;
  siltra::NameCardMngrWnd namecard;
  siltra::CBuildBotWnd bot;
  siltra::CSCourtDocWnd court;
  siltra::ModbusPollDefDlg modbus;  // no parent, kept for the hub's life
  CButton modbusButton;             // 1539, in the task panel
  INT_PTR lastModbusResult = 0;
  BOOL simulatorCreated = FALSE;
  BOOL monitorCreated = FALSE;
  BOOL namecardCreated = FALSE;
  BOOL botCreated = FALSE;
  BOOL courtCreated = FALSE;

 private:
  void Place();
  int shown_ = -1;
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
