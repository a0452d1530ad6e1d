// The hub tried as a new user would, on a private Xvfb desktop: the hub in
// the host's main window with its task panel, the remembered view, then the
// simulator and the build bot chosen by clicking their panel rows. PNG files
// go to the folder KORVATH_SHOTS names (skipped when it is not set).
#include <QImage>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "digit_window.h"
#include "platform/ui/win_qt.h"
#include "siltra_test_hub.h"
#include "window_shot.h"
#include "xvfb_display.h"

class HubXvfbEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    const char* folder = std::getenv("KORVATH_SHOTS");
    if (folder && *folder) korvath::testing::XvfbDisplay::Start();
  }
};
const ::testing::Environment* const kHubXvfb [[maybe_unused]] =
    ::testing::AddGlobalTestEnvironment(new HubXvfbEnvironment);

namespace {

namespace fs = std::filesystem;
using korvath::testing::SettleScreen;

const char* ShotsFolder() {
  const char* folder = std::getenv("KORVATH_SHOTS");
  return folder && *folder ? folder : nullptr;
}

class HubShots : public siltra_test::HubFixture {
 protected:
  void SetUp() override {
    siltra_test::HubFixture::SetUp();
    KORVATH_SKIP_WITHOUT_XVFB();
    if (!ShotsFolder()) GTEST_SKIP() << "KORVATH_SHOTS is not set";
    fs::create_directories(ShotsFolder());
  }
  QImage Save(const std::string& name) {
    SettleScreen();
    QImage shot = korvath::testing::GrabImage(hub().m_hWnd);
    EXPECT_FALSE(shot.isNull()) << name;
    EXPECT_TRUE(shot.save(QString::fromStdString((fs::path(ShotsFolder()) / name).string()), "PNG"));
    return shot;
  }
  // A real click on the panel's row of command `id`.
  void ClickItem(int id) {
    CXTPTaskPanelItem* item = hub().m_wndTaskPanel.FindItem(id);
    ASSERT_NE(item, nullptr) << id;
    hub().m_wndTaskPanel.EnsureVisible(item);
    SettleScreen();
    const CRect r = item->GetItemRect();
    QWidget* panel = platform::ui::WidgetOf(hub().m_wndTaskPanel.m_hWnd);
    ASSERT_NE(panel, nullptr);
    QTest::mouseClick(panel, Qt::LeftButton, Qt::NoModifier, QPoint(r.CenterPoint().x, r.CenterPoint().y));
  }
};

TEST_F(HubShots, ThePanelAndTheViewsItShows) {
  main_.MoveWindow(0, 0, 1100, 780, TRUE);
  hub().MoveWindow(0, 0, 1100, 780, TRUE);
  main_.ShowWindow(SW_SHOW);
  const QImage first = Save("hub_1_monitor.png");
  ASSERT_FALSE(first.isNull());
  // The panel's ground left of the views; the view area right of it is not the panel's.
  EXPECT_EQ(korvath::testing::ColourAt(first, 3, first.height() - 3), RGB(214, 223, 247));
  EXPECT_NE(korvath::testing::ColourAt(first, 400, first.height() - 40), RGB(214, 223, 247));
  EXPECT_TRUE(hub().monitor.IsWindowVisible());

  ClickItem(3676);
  EXPECT_TRUE(hub().simulator.IsWindowVisible());
  EXPECT_FALSE(hub().monitor.IsWindowVisible());
  Save("hub_2_simulator.png");

  ClickItem(133);
  EXPECT_TRUE(hub().bot.IsWindowVisible());
  Save("hub_3_buildbot.png");
  EXPECT_EQ(hub().CurrentViewId(), 133);
}

}  // namespace
