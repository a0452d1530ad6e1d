// Phelmor tried in Korvath as a new user would: the launcher started for real
// on a private X server with PlugIn/Phelmor.so, a stand-in adb in the SDK
// folder (the scripted tool as <sdk>/platform-tools/adb: a device list and a
// few hundred threadtime lines with CP949 Korean, then it waits to be ended),
// devices refreshed, a capture started, watched and stopped, the log file and
// the timing file read back. Screenshots go to the folder KORVATH_SHOTS names
// (skipped without it); KORVATH_TRY_HOLD keeps the launcher up after the
// scripted steps until <shots>/release exists.
#include <gtest/gtest.h>

#include "try_siltra_launcher.h"

KORVATH_XVFB_ENVIRONMENT();

namespace {

using namespace try46;

constexpr char kInit[] =
    "DLL_PATH = PlugIn\\Phelmor.dll\n"
    "WND_SYSTEM_UI_ON = 3\n"
    "DLL_SHOW_ALL_WNDS = ON\n"
    "APP_WND_SIZE = 1260,980\n"
    "TIME_SHOW_SIZE = 150,24\n"
    "TITLE_SHOW_SIZE = 300,24\n";

// "안녕 로그" in CP949.
const std::string kKorean = "\xBE\xC8\xB3\xE7 \xB7\xCE\xB1\xD7";

std::string LogcatLines(int n) {
  static const char* levels = "VDIWEF";
  std::string out;
  char line[256];
  for (int i = 0; i < n; ++i) {
    const std::string tag = i % 7 == 3 ? "한글태그" : (i % 2 ? "ActivityManager" : "SurfaceFlinger");
    std::snprintf(line, sizeof line, "12-30 21:%02d:%02d.%03d  %4d  %4d %c %s: line %d %s\n", 10 + i / 600,
                  (i / 10) % 60, (i * 37) % 1000, 1200 + i % 5, 1300 + i % 11, levels[i % 6],
                  i % 7 == 3 ? "\xC7\xD1\xB1\xDB\xC5\xC2\xB1\xD7" : tag.c_str(), i,
                  i % 5 == 0 ? kKorean.c_str() : "ok");
    out += line;
  }
  return out;
}

void Hold() {
  if (!std::getenv("KORVATH_TRY_HOLD")) return;
  std::printf("holding on DISPLAY=%s; touch %s/release to go on\n", korvath::testing::XvfbDisplay::Display().c_str(),
              ShotsDir().c_str());
  std::fflush(stdout);
  const std::string release = ShotsDir() + "/release";
  while (!fs::exists(release)) Pause(200);
  fs::remove(release);
}

TEST(TryPhelmor, RefreshCaptureStopAndTheFiles) {
  if (ShotsDir().empty()) GTEST_SKIP() << "KORVATH_SHOTS is not set";
  KORVATH_SKIP_WITHOUT_XVFB();
  TryLauncher k;
  k.Prepare("try_phelmor", kInit);
  const fs::path sdk = fs::path(k.stage).parent_path() / "sdk";
  const fs::path adb = sdk / "platform-tools" / "adb";
  fs::create_directories(adb.parent_path());
  fs::copy_file(KV_SCRIPTED_TOOL, adb);
  fs::permissions(adb, fs::perms::owner_all);
  const std::string lines = LogcatLines(300);
  std::ofstream(sdk / "logcat.txt", std::ios::binary) << lines;
  std::ofstream(adb.string() + ".script", std::ios::binary)
      << "when devices -l\n"
         "stdout List of devices attached\n"
         "stdout SER1           device usb:1-1 product:p model:Pixel_7 device:d\n"
         "when -s SER1 logcat -v threadtime\n"
         "stdout-file " +
             (sdk / "logcat.txt").string() +
             "\n"
             "sleep 120000\n"
             "when\n";
  // The SDK folder as the user typed it last time into "Android SDK Dir".
  platform::AppProfile().WriteProfileString(u"Settings", u"APP-AndroidSdkDir",
                                            platform::Utf8ToWide(sdk.string() + "/").c_str());

  ASSERT_TRUE(k.Start({"/dll:PlugIn\\Phelmor.dll"})) << k.process.Output();
  Pause(2500);
  Shot("try_phelmor_1_view");
  Click(818, 394);  // the login dialog's X
  Pause(500);
  Shot("try_phelmor_2_view");
  Click(894, 85);  // "기기 새로고침"
  Pause(1500);
  Shot("try_phelmor_3_devices");
  Click(894, 123);  // "로그 모니터링": the start question
  EXPECT_TRUE(WaitFor([] { return WindowNames().find("QUESTION") != std::string::npos; }));
  Shot("try_phelmor_4_start_question");
  Key("Return");
  const fs::path logs = fs::path(k.stage) / "logs";
  auto logFile = [&]() -> fs::path {
    if (fs::is_directory(logs))
      for (const auto& e : fs::directory_iterator(logs))
        if (e.path().extension() == ".txt") return e.path();
    return {};
  };
  // The stand-in's lines reach the file (unchanged bytes) and the grid.
  EXPECT_TRUE(
      WaitFor([&] { return !logFile().empty() && ReadAll(logFile()).find("line 299 ok") != std::string::npos; }));
  Pause(1500);
  Shot("try_phelmor_5_capture_running");
  const std::string captured = ReadAll(logFile());
  EXPECT_NE(captured.find(lines), std::string::npos) << "the adb output is not in the log file unchanged";
  EXPECT_NE(captured.find("LOG-CAT STARTED(1)"), std::string::npos);
  EXPECT_NE(captured.find("PROCESS STARTED(1)"), std::string::npos);
  // Stop: the question, then both files closed, adb ended, no timing row.
  Click(894, 123);
  EXPECT_TRUE(WaitFor([] { return WindowNames().find("QUESTION") != std::string::npos; }));
  Shot("try_phelmor_6_stop_question");
  Key("Return");
  Pause(1500);
  Shot("try_phelmor_7_stopped");
  const fs::path timing = logFile().string() + "_time.csv";
  EXPECT_EQ(ReadAll(timing), "Boot-Cnt,Log-Count,Capture-Count,Start-Time,End-Time,Gap,Start-Tick,End-Tick\r\n");
  SaveText("try_phelmor_log_file.txt", ReadAll(logFile()));
  SaveText("try_phelmor_timing.csv", ReadAll(timing));
  // The filter bar: level "E" (that level only), then a Korean tag on top of it.
  Click(418, 242);
  Type("E");
  Key("Return");
  Pause(800);
  Shot("try_phelmor_9_level_filter");
  Click(795, 242);
  Type("한글");
  Key("Return");
  Pause(800);
  Shot("try_phelmor_10_tag_filter");
  Hold();
  // A second capture, then EXIT while it runs: the launcher ends, and so does adb.
  Pause(1200);  // a new start second: a new log name
  Click(894, 123);
  EXPECT_TRUE(WaitFor([] { return WindowNames().find("QUESTION") != std::string::npos; }));
  Key("Return");
  Pause(2000);
  Shot("try_phelmor_11_second_capture");
  Click(1241, 39);
  Pause(1000);
  SaveText("try_phelmor_windows_exit.txt", WindowNames());
  if (WindowNames().find("QUESTION") != std::string::npos) Key("Return");
  EXPECT_EQ(k.process.Wait(20s), 0) << k.process.Output();
  SaveText("try_phelmor_launcher_out.txt", k.process.Output());
  // Processes whose program is the stand-in adb (argv[0] as the runner started it).
  std::string left;
  for (const auto& e : fs::directory_iterator("/proc")) {
    const std::string cmd = ReadAll(e.path() / "cmdline");
    if (!cmd.empty() && cmd.substr(0, cmd.find('\0')) == adb.string())
      left += e.path().filename().string() + ": " + cmd + "\n";
  }
  EXPECT_EQ(left, "") << "adb still runs after the launcher closed";
  int txt = 0;
  for (const auto& e : fs::directory_iterator(logs)) txt += e.path().extension() == ".txt";
  EXPECT_EQ(txt, 2);
}

}  // namespace
