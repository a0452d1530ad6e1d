// Siltra tried in Korvath as a new user would: the launcher started for real
// on a private X server with PlugIn/Siltra.so, the hub looked at, its panel
// clicked, the simulator connected to a pty "COM 7" and sent a frame from the
// far side. Screenshots go to the folder KORVATH_SHOTS names (skipped
// without it). With KORVATH_TRY_HOLD set the launcher stays up after the
// scripted steps until the file <shots>/release exists (for looking around
// by hand on the display the program prints).
#include <gtest/gtest.h>

#include "pty_link.h"
#include "try_siltra_launcher.h"

KORVATH_XVFB_ENVIRONMENT();

namespace {

using namespace try46;

constexpr char kInit[] =
    "DLL_PATH = PlugIn\\Siltra.dll\n"
    "WND_SYSTEM_UI_ON = 3\n"
    "DLL_SHOW_ALL_WNDS = ON\n"
    "APP_WND_SIZE = 1260,980\n"
    "TIME_SHOW_SIZE = 150,24\n"
    "TITLE_SHOW_SIZE = 300,24\n";

// The commands workbook a user keeps beside the program: a RECV row that
// answers "01 02 ..." with "OK", a SEND row and a row not in use.
constexpr char kMakeCommands[] = R"PY(
import sys, openpyxl
wb = openpyxl.Workbook()
ws = wb.active
ws.title = "시리얼통신 명령"
ws.cell(row=5, column=1, value="No")
def put(r, values):
    for c, v in values.items():
        ws.cell(row=r, column=c + 1, value=v)
put(6, {0: 1, 1: "O", 2: "1.통신", 3: "Receive", 5: 2, 6: "ping", 7: "01 02", 8: "O", 11: "01 02 03", 20: 0.5,
        21: "A1 B2", 22: "OK", 23: 1.25})
put(7, {0: 2, 1: "O", 2: "1.통신", 3: "Send", 5: 2, 6: "hello", 7: "05 06", 11: "HELLO"})
put(8, {0: 3, 1: "X", 2: "2.기타", 3: "Receive", 5: 2, 6: "off", 7: "09 09", 11: "OFF"})
wb.save(sys.argv[1])
)PY";

void Hold() {
  if (!std::getenv("KORVATH_TRY_HOLD")) return;
  std::printf("holding on DISPLAY=%s; touch %s/release to go on\n", korvath::testing::XvfbDisplay::Display().c_str(),
              ShotsDir().c_str());
  std::fflush(stdout);
  const std::string release = ShotsDir() + "/release";
  while (!fs::exists(release)) Pause(200);
  fs::remove(release);
}

TEST(TrySiltra, HubSimulatorAndAFrameFromTheFarSide) {
  if (ShotsDir().empty()) GTEST_SKIP() << "KORVATH_SHOTS is not set";
  KORVATH_SKIP_WITHOUT_XVFB();
  TryLauncher k;
  k.Prepare("try_siltra", kInit);
  {
    const std::string py = k.stage + "/make_commands.py";
    std::ofstream(py) << kMakeCommands;
    ASSERT_EQ(Sh("/usr/bin/python3 " + Quote(py) + " " + Quote(k.stage + "/commands.xlsx")), 0);
  }
  testing_support::PtyLink link;
  ASSERT_TRUE(link.ok());
  // The machine's serial table names the pty as COM7; the port combo was left on COM 7.
  platform::AppProfile().WriteProfileString(u"SerialPorts", u"COM7", platform::Utf8ToWide(link.PortPath()).c_str());
  platform::AppProfile().WriteProfileInt(u"Settings", u"UART_ComPort", 7);
  std::printf("peer of COM7: %s\n", link.PeerPath().c_str());
  std::fflush(stdout);

  ASSERT_TRUE(k.Start({"/dll:PlugIn\\Siltra.dll"})) << k.process.Output();
  Pause(2500);
  // The hub comes up on the screen-area watch (the remembered view of a new
  // user), under the launcher's login dialog.
  Shot("try_siltra_1_hub");
  Click(818, 394);  // the login dialog's X
  Click(55, 178);   // panel item 3676: the simulator
  Pause(1000);
  Shot("try_siltra_2_simulator");
  // The connect button (302) in the toolbar, shown by its tool tip.
  Sh(Xdo("mousemove --sync 440 81"));
  Pause(1500);
  Sh("import -display " + korvath::testing::XvfbDisplay::Display() + " -window root -crop 700x200+130+50 " +
     Quote(ShotsDir() + "/try_siltra_3_toolbar_hover.png"));
  Sh(Xdo("click 1"));
  EXPECT_TRUE(WaitFor([] { return WindowNames().find("QUESTION") != std::string::npos; }));
  Shot("try_siltra_4_connect_question");
  Key("Return");
  EXPECT_TRUE(WaitFor([] { return WindowNames().find("SUCCESS") != std::string::npos; }));
  Shot("try_siltra_5_connected");
  Key("Return");
  // A frame from the far side: logged in the log panel.
  const unsigned char frame[] = {0x01, 0x02, 0x33, 0x34};
  ASSERT_TRUE(link.PeerWrite(frame, sizeof frame));
  Pause(1500);
  Shot("try_siltra_6_frame_received");
  // "로그 FULL" off: the command list from commands.xlsx appears.
  Click(845, 113);
  Pause(1000);
  Shot("try_siltra_8_command_list");
  // Run on the SEND row: its text goes out on the port.
  Click(919, 283);
  EXPECT_EQ(link.PeerRead(5, 3000), "HELLO");
  Shot("try_siltra_9_row_run");
  // Open (57601): the dialog starts in the launcher's working folder, not the
  // program folder; the user types the workbook's path.
  Click(318, 81);
  EXPECT_TRUE(WaitFor([] { return WindowNames().find("Open") != std::string::npos; }));
  Shot("try_siltra_16_open_dialog");
  Type(k.stage + "/commands.xlsx");
  Key("Return");
  EXPECT_TRUE(WaitFor([] { return WindowNames().find("INFORMATION") != std::string::npos; }));
  Shot("try_siltra_17_opened");
  Key("Return");
  // "방식" to "MODBUS 통신": a valid RTU request is delivered and logged, one
  // with a bad CRC is dropped.
  Click(1170, 81);
  Key("Down Return");
  Pause(500);
  const unsigned char good[] = {0x11, 0x03, 0x00, 0x6B, 0x00, 0x03, 0x76, 0x87};
  const unsigned char bad[] = {0x11, 0x03, 0x00, 0x6B, 0x00, 0x03, 0x76, 0x88};
  ASSERT_TRUE(link.PeerWrite(good, sizeof good));
  Pause(600);
  ASSERT_TRUE(link.PeerWrite(bad, sizeof bad));
  Pause(1200);
  Shot("try_siltra_18_modbus");
  // The other views of the panel.
  Click(55, 318);  // 141 screen-area watch
  Pause(800);
  Shot("try_siltra_10_monitor");
  Click(55, 458);  // 133 build bot
  Pause(800);
  Shot("try_siltra_11_buildbot");
  Click(55, 528);  // 135 weekly report: a parameter dialog
  Pause(1500);
  Shot("try_siltra_12_weekly_report_dialog");
  SaveText("try_siltra_windows_12.txt", WindowNames());
  Hold();
  // Escape is swallowed by the dialog (by design); its Cancel button ends it.
  Key("Escape");
  Click(719, 728);
  EXPECT_EQ(WindowNames().find("파라미터 편집"), std::string::npos) << "Cancel did not close the parameter dialog";
  Click(55, 178);  // back to the simulator: the view to remember
  SaveText("try_siltra_launcher_out.txt", k.process.Output());
  // EXIT; then a second start shows the remembered simulator with its list.
  Click(1241, 39);
  Pause(1000);
  SaveText("try_siltra_windows_exit.txt", WindowNames());
  Shot("try_siltra_13_exit");
  Key("Return");
  EXPECT_GE(k.process.Wait(20s), 0) << k.process.Output();
  SaveText("try_siltra_launcher_out.txt", k.process.Output());
  launcher_test::LauncherProcess again;
  ASSERT_TRUE(again.Start(k.stage, {"/dll:PlugIn\\Siltra.dll"}));
  ASSERT_TRUE(again.WaitForLine("Korvath: main window shown", 30s)) << again.Output();
  Pause(2500);
  Click(818, 394);
  Pause(500);
  Shot("try_siltra_14_second_start");
  Click(1241, 39);
  Pause(1000);
  Key("Return");
  again.Wait(20s);
  SaveText("try_siltra_launcher_out_2.txt", again.Output());
}

}  // namespace
