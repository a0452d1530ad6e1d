// The test hub and its fixture.
#include "siltra_test_hub.h"

#include "platform/sys/registry.h"
#include "platform/ui/app.h"
#include "test_env.h"
#include "test_helpers.h"

namespace siltra_test {

// The references bind to the base's own members, so a test sees the live windows and flags, not
// copies taken at this moment; the flags tell whether Open has made each view yet.
TestHub::TestHub()
    : simulator(m_wndSimulator),
      monitor(m_wndMonitor),
      namecard(m_wndNameCard),
      bot(m_wndBuildBot),
      court(m_wndCourtDoc),
      simulatorCreated(m_bSimulatorCreated),
      monitorCreated(m_bMonitorCreated),
      namecardCreated(m_bNameCardCreated),
      botCreated(m_bBuildBotCreated),
      courtCreated(m_bCourtDocCreated) {}

// Close runs while the object is still a TestHub, so the window's last virtual calls reach its
// overrides, PostNcDestroy among them; from the base's destructor they would not.
TestHub::~TestHub() { Close(); }

bool TestHub::Open(SharedWnds_s* shared, app_run_setting_s* settings, const login_info_s& login,
                   const std::u16string& programFolder, CWnd* parent) {
  platform::ui::EnsureApplication();
  CRect area(0, 0, 820, 720);
  DWORD style = WS_POPUP;
  if (parent && parent->GetSafeHwnd()) {
    parent->GetClientRect(&area);
    style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN;
  }
  // What the frame hands a module before its first update.
  login_ = login;
  // The fallback is the address of the member login_, which lives as long as the hub; the caller's
  // `login` may be gone once Open has returned.
  SetLoginInfo(shared && shared->user ? shared->user : &login_, shared ? shared->search : nullptr, 0xE901);
  SetSharedData(shared ? shared->doc : nullptr, shared, settings);
  SetProgramFolder(programFolder);
  if (!Create(nullptr, nullptr, style, area, parent && parent->GetSafeHwnd() ? parent : nullptr, 0xE901)) return false;
  // SendMessage returns only after the handler has run, so the flags read below are already
  // settled. The two messages keep the frame's order.
  SendMessage(WM_INITIALUPDATE, 0, 0);
  SendMessage(WM_VEXA_INITIALIZED, 0, 0);
  return simulatorCreated && monitorCreated && namecardCreated && botCreated && courtCreated;
}

CRect TestHub::ViewRect() const {
  CRect client(0, 0, 0, 0);
  if (m_hWnd) GetClientRect(&client);
  return CRect(client.left + kPanelWidth, client.top, client.right, client.bottom);
}

namespace {
// Indexed by kBuildBot to kSimulator, so the order must follow those constants: Show(1) runs
// kHubCmdCourtDoc, and Shown finds that id at place 1 again.
constexpr int kShowCommands[] = {siltra::kHubCmdBuildBot, siltra::kHubCmdCourtDoc, siltra::kHubCmdMonitor,
                                 siltra::kHubCmdSimulator};
}

void TestHub::Show(int index) {
  if (index >= 0 && index < 4) RunHubCommand(kShowCommands[index]);
}

int TestHub::Shown() const {
  for (int i = 0; i < 4; ++i)
    if (CurrentViewId() == kShowCommands[i]) return i;
  return -1;
}

INT_PTR TestHub::RunParamDialog(CParameterEditDlg& dlg) {
  ++paramDialogCount;
  return paramDialog ? paramDialog(dlg) : IDCANCEL;
}

void TestHub::Close() {
  if (m_hWnd) DestroyWindow();
}

// ---- the fixture ------------------------------------------------------------------------------------

void HubFixture::SetUp() {
  OpenHost();
  main_.ShowWindow(SW_SHOW);
  const std::string root = korvath::testing::MakeTempDir("siltra-hub");
  profileFile_ = root + "/registry.dat";
  platform::SetRegistryFileForTesting(profileFile_);
  programFolder_ = root + "/program";
  korvath::testing::WriteFile(programFolder_ + "/.keep", "");
  programFolderW_ = korvath::testing::W(programFolder_) + u"\\";
  if (openInSetUp_) {
    BeforeOpen();
    OpenHub();
  }
}

void HubFixture::OpenHub() {
  hub_ = std::make_unique<TestHub>();
  ASSERT_TRUE(hub_->Open(&shared_, &settings_, user_, programFolderW_, &main_));
}

void HubFixture::CloseHub() {
  if (hub_) hub_->Close();
  hub_.reset();
}

void HubFixture::TearDown() {
  CloseHub();
  CloseHost();
  // The profile stays redirected until here because closing the hub still writes its settings;
  // reset any earlier, that save would miss the test's own file.
  platform::SetRegistryFileForTesting("");
}

std::string HubFixture::WriteProgramFile(const std::string& relative, const std::string& bytes) {
  return korvath::testing::WriteFile(programFolder_ + "/" + relative, bytes);
}

}  // namespace siltra_test
