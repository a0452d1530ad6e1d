// The test hub and its fixture.
#include "siltra_test_hub.h"

#include "platform/sys/registry.h"
#include "platform/ui/app.h"
#include "test_env.h"
#include "test_helpers.h"

namespace siltra_test {

TestHub::TestHub() = default;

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
  if (!CreateEx(0, AfxRegisterWndClass(0), u"siltra", style, area.left, area.top, area.Width(), area.Height(),
                parent ? parent->GetSafeHwnd() : nullptr, nullptr))
    return false;
  struct Entry {
    siltra::CToolViewBase* view;
    int module;
    UINT id;
    BOOL* created;
  } entries[] = {{&simulator, 1, kSimulatorCtrlId, &simulatorCreated},
                 {&monitor, 2, kMonitorCtrlId, &monitorCreated},
                 {&namecard, 2, kNameCardCtrlId, &namecardCreated},
                 {&bot, 2, kBuildBotCtrlId, &botCreated},
                 {&court, 3, kCourtDocCtrlId, &courtCreated}};
  for (const Entry& e : entries) {
    e.view->SetSharedWnds(shared);
    e.view->SetRunSettings(settings);
    e.view->SetLoginCopy(login);
    e.view->SetProgramFolder(programFolder);
    *e.created = e.view->Create(e.module, this, nullptr, 0, e.id, 0, 59, 1, 0);
    if (*e.created) e.view->ShowWindow(SW_HIDE);
  }
  modbusButton.Create(u"Modbus", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(8, 8, kPanelWidth - 8, 32), this,
                      kModbusButtonId);
  Place();
  return simulatorCreated && monitorCreated && namecardCreated && botCreated && courtCreated;
}

CRect TestHub::ViewRect() const {
  CRect client(0, 0, 0, 0);
  if (m_hWnd) GetClientRect(&client);
  return CRect(client.left + kPanelWidth, client.top, client.right, client.bottom);
}

void TestHub::Place() {
  const CRect r = ViewRect();
  for (CWnd* view : {static_cast<CWnd*>(&simulator), static_cast<CWnd*>(&monitor), static_cast<CWnd*>(&namecard),
                     static_cast<CWnd*>(&bot), static_cast<CWnd*>(&court)})
    if (view->GetSafeHwnd()) view->MoveWindow(r.left, r.top, std::max(0, r.Width()), std::max(0, r.Height()));
}

void TestHub::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  Place();
}

BOOL TestHub::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kModbusButtonId && HIWORD(wParam) == BN_CLICKED) {
    lastModbusResult = modbus.DoModal();
    return TRUE;
  }
  return CWnd::OnCommand(wParam, lParam);
}

void TestHub::Show(int index) {
  siltra::CToolViewBase* views[] = {&bot, &court, &monitor, &simulator};
  if (namecard.GetSafeHwnd()) namecard.ShowWindow(SW_HIDE);
  for (int i = 0; i < 4; ++i)
    if (i != index && views[i]->GetSafeHwnd()) views[i]->ShowWindow(SW_HIDE);
  if (index >= 0 && index < 4 && views[index]->GetSafeHwnd()) {
    Place();
    views[index]->ShowWindow(SW_SHOW);
    views[index]->RecalcLayout();
    shown_ = index;
  }
}

void TestHub::Close() {
  if (!m_hWnd) return;
  // The court view, the simulator, then the build bot, as the hub saves them.
  if (court.GetSafeHwnd()) court.SaveViewSettings(1);
  if (simulator.GetSafeHwnd()) simulator.SaveViewSettings(1);
  if (bot.GetSafeHwnd()) bot.SaveViewSettings(1);
  // The workers end before the windows go; the views' windows are destroyed
  // with the hub's, without their own DestroyWindow.
  simulator.StopSendThread();
  monitor.StopWorker();
  namecard.StopWorker();
  bot.StopWorker();
  court.StopWorker();
  DestroyWindow();
  shown_ = -1;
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
  platform::SetRegistryFileForTesting("");
}

std::string HubFixture::WriteProgramFile(const std::string& relative, const std::string& bytes) {
  return korvath::testing::WriteFile(programFolder_ + "/" + relative, bytes);
}

}  // namespace siltra_test
