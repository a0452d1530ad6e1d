// Rows of the simulator run by hand, through the simulator view of the hub:
// programs and batch files made in the program folder, frames read back on a
// pty pair, the Android confirmations, the copied command line and its
// private batch file, the log panel.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "app_run_setting.h"
#include "cmd_message_record.h"
#include "message_boxes.h"
#include "platform/base/codepage.h"
#include "platform/fs/path.h"
#include "platform/sys/profile.h"
#include "platform/ui/window.h"
#include "pty_link.h"
#include "serial_comm.h"
#include "siltra_test_hub.h"
#include "str_clipboard.h"
#include "test_env.h"
#include "test_helpers.h"

namespace {

using korvath::testing::MessageBoxes;
using korvath::testing::ReadFile;
using korvath::testing::W;
using siltra::CUARTSimulateWnd;

std::string U8(const std::u16string& s) { return platform::WideToUtf8(s); }

bool Exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

// A row with the fields a run reads.
std::unique_ptr<CCmdMessageRecord> Row(int type, const std::u16string& command, const std::u16string& reply = u"",
                                       bool hex = false, bool console = false) {
  auto r = std::make_unique<CCmdMessageRecord>();
  r->SetCmdType(static_cast<DWORD>(type));
  r->SetCmd(command.c_str());
  r->SetTextValue(40, reply.c_str());
  r->SetCheckValue(5, hex ? 1 : 0);
  r->SetCheckValue(6, console ? 1 : 0);
  return r;
}

class RowRunTest : public siltra_test::HubFixture {
 protected:
  CUARTSimulateWnd& sim() { return hub().simulator; }
  std::u16string Log() { return std::u16string(sim().LogBuffer().Data(), sim().LogBuffer().Length()); }
  std::string LogU8() { return U8(Log()); }
  // The row runner's thread done and what it posted applied.
  bool WaitRun(int ms = 10000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (sim().RowRunBusy()) {
      if (std::chrono::steady_clock::now() > end) return false;
      sim().WaitIdle(20);
    }
    return sim().WaitIdle(2000);
  }
  bool WaitFile(const std::string& path, int ms = 5000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!Exists(path) || ReadFile(path).empty()) {
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
  }
  std::string Script(const std::string& name, const std::string& body) {
    const std::string path = WriteProgramFile(name, "#!/bin/sh\n" + body);
    ::chmod(path.c_str(), 0755);
    return path;
  }
  MessageBoxes boxes_;
};

TEST_F(RowRunTest, ProgramRowsGetTheirParameterAsOneArgumentAndShowTheirOutput) {
  const std::string cmd = Script("tools/run.cmd", "echo \"args=$# [$1]\"\n");
  WriteProgramFile("tools/in.txt", "x");
  const struct {
    const char* name;
    int type;
    std::u16string command, reply;
    std::string shown;
  } cases[] = {
      {"a type-0 row naming a .cmd file", 0, W(cmd), u"two words; rm -rf x", "args=1 [two words; rm -rf x]"},
      {"type 3 under the program folder, reply file made absolute", 3, u"tools\\run.cmd", u"in.txt",
       "args=1 [" + programFolder_ + "/tools/in.txt]"},
      {"no reply: no parameter", 3, u"tools/run.cmd", u"", "args=0 []"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto row = Row(c.type, c.command, c.reply);
    ASSERT_EQ(sim().RunCommandRow(row.get(), nullptr), 1);
    ASSERT_TRUE(WaitRun());
    const std::string log = LogU8();
    EXPECT_NE(log.find(c.shown), std::string::npos) << log;
    const size_t starting = log.find("I/ZUVAZAVURA( 0): PROCESS STARTING(0)\r\n");
    const size_t started = log.find("I/ZUVAZAVURA( 0): PROCESS STARTED(0)\r\n");
    EXPECT_NE(starting, std::string::npos) << log;
    EXPECT_LT(starting, started) << log;
    EXPECT_LT(started, log.find("args=")) << log;
  }
  EXPECT_TRUE(boxes_.shown.empty()) << U8(boxes_.Last());
}

TEST_F(RowRunTest, AProgramThatCannotStartLeavesNoMarker) {
  auto row = Row(3, u"tools\\nothere.exe", u"x");
  sim().m_nOperationMode = 1;
  ASSERT_EQ(sim().RunCommandRow(row.get(), nullptr), 1);
  ASSERT_TRUE(WaitRun());
  EXPECT_EQ(LogU8().find("PROCESS"), std::string::npos) << LogU8();
  EXPECT_TRUE(boxes_.shown.empty()) << U8(boxes_.Last());
}

TEST_F(RowRunTest, StatusEventsFromTheRunnersThread) {
  sim().ResetLogBuffers();
  std::thread runner([this] {
    CUARTSimulateWnd::OnConsoleStatus(&sim(), 10, 0, 0, "raw text|", nullptr, 0, 0);
    CUARTSimulateWnd::OnConsoleStatus(&sim(), 1, 1, 0, "..FAILED..\r\n", nullptr, 0, 0);
    CUARTSimulateWnd::OnConsoleStatus(&sim(), 1, 2, 42, "started by name\r\n", nullptr, 0, 0);
    CUARTSimulateWnd::OnConsoleStatus(&sim(), 2, 0x200000, 0, nullptr, nullptr, 0, 0);
    CUARTSimulateWnd::OnConsoleOutput(&sim(), "out", 3, 0, 0, 2);
  });
  runner.join();
  EXPECT_TRUE(boxes_.shown.empty());  // posted, not shown from the runner's thread
  ASSERT_TRUE(sim().WaitIdle(2000));
  EXPECT_EQ(LogU8(), "raw text|..FAILED..\r\nstarted by name\r\nout");
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(U8(boxes_.Last()), "로그인 성공했습니다");
  EXPECT_EQ(U8(boxes_.LastCaption()), "INFORMATION");
}

TEST_F(RowRunTest, ConsoleWindowRowRunsWhileTheViewWaits) {
  const std::string cmd = Script("wait.cmd", "sleep 0.2\necho done-waiting\n");
  auto row = Row(0, W(cmd), u"", false, true);
  ASSERT_EQ(sim().RunCommandRow(row.get(), nullptr), 1);
  EXPECT_FALSE(sim().RowRunBusy());
  EXPECT_NE(LogU8().find("done-waiting"), std::string::npos) << LogU8();  // no message pumped
  // The log edit shows it too.
  EXPECT_NE(U8(platform::ui::GetWindowTextString(sim().m_editLog.GetSafeHwnd())).find("done-waiting"),
            std::string::npos);
}

TEST_F(RowRunTest, BatRowStartsDetachedAndNeverGetsTheReplyText) {
  const std::string out = programFolder_ + "/bat.txt";
  const std::string bat = Script("go.bat", "sleep 0.4\necho \"$#\" > '" + out + "'\n");
  auto row = Row(0, W(bat), u"reply-text", false, true);
  const auto before = std::chrono::steady_clock::now();
  ASSERT_EQ(sim().RunCommandRow(row.get(), nullptr), 1);
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(300));
  EXPECT_FALSE(Exists(out));
  ASSERT_TRUE(WaitFile(out));
  EXPECT_EQ(ReadFile(out), "0\n");
  EXPECT_NE(LogU8().find("PROCESS STARTED(0)"), std::string::npos) << LogU8();
}

TEST_F(RowRunTest, QuotesAndLineBreaksAreRefusedAndNothingRuns) {
  const std::string flag = programFolder_ + "/ran.txt";
  const std::string cmd = Script("run.cmd", "echo ran > '" + flag + "'\n");
  const struct {
    const char* name;
    int type;
    std::u16string command, reply;
  } cases[] = {
      {"quote in the reply", 0, W(cmd), u"a\" ; touch x \""},
      {"line break in the command", 3, u"run.cmd\necho hi", u""},
      {"carriage return in the reply", 3, u"run.cmd", u"a\rb"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    boxes_.shown.clear();
    auto row = Row(c.type, c.command, c.reply);
    EXPECT_EQ(sim().RunCommandRow(row.get(), nullptr), 0);
    ASSERT_EQ(boxes_.shown.size(), 1u);
    EXPECT_EQ(U8(boxes_.Last()).rfind("A command text with a double quote (\") or a line break is not run.", 0), 0u);
    EXPECT_EQ(U8(boxes_.LastCaption()), "ERROR");
    EXPECT_FALSE(sim().RowRunBusy());
    EXPECT_EQ(LogU8().find("PROCESS"), std::string::npos);
  }
  EXPECT_FALSE(Exists(flag));
}

TEST_F(RowRunTest, MessagesOfTheSerialMode) {
  const struct {
    const char* name;
    int runState;
    std::u16string command;
    int type;
    const char* message;  // null: nothing shown
  } cases[] = {
      {"empty command", 0, u"", 0, "Command is empty. Please fill command text"},
      {"closed port", 0, u"01 02 03", 1, "Please connect COM PORT or Android Device"},
      {"a run is active", 2, u"", 0, nullptr},
  };
  sim().m_nOperationMode = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    boxes_.shown.clear();
    sim().m_nRunState = c.runState;
    auto row = Row(c.type, c.command, u"", true);
    EXPECT_EQ(sim().RunCommandRow(row.get(), nullptr), 0);
    if (!c.message) {
      EXPECT_TRUE(boxes_.shown.empty());
      continue;
    }
    ASSERT_EQ(boxes_.shown.size(), 1u);
    EXPECT_EQ(U8(boxes_.Last()), c.message);
    EXPECT_EQ(U8(boxes_.LastCaption()), "ERROR");
  }
  sim().m_nRunState = 0;
}

TEST_F(RowRunTest, FramesAreWrittenToThePortAndShownInTheRow) {
  testing_support::PtyLink link;
  ASSERT_TRUE(link.ok());
  ASSERT_TRUE(platform::AppProfile().WriteProfileString(u"SerialPorts", u"COM7", W(link.PortPath()).c_str()));
  if (!sim().m_pSerial) sim().m_pSerial = std::make_unique<CSerialComm>();
  TCHAR msg[100] = {};
  ASSERT_EQ(sim().m_pSerial->OpenPort(7, 115200, 8, 0, 0, 0, nullptr, -1, msg), 1) << U8(msg);
  settings_.uart_option.use_stx_etx = 1;
  settings_.uart_option.start_mark = 0x02FD;
  settings_.uart_option.end_mark = 0x03FE;
  sim().m_nOperationMode = 1;
  const struct {
    const char* name;
    std::u16string text;
    bool hex;
    std::string bytes;
    const char* cell;
  } cases[] = {
      {"three hex bytes in the marks", u"0a 1b 2c", true, std::string("\xFD\x0A\x1B\x2C\xFE", 5), "FD-0A-1B-2C-FE"},
      {"text without hex", u"AT+X", false, "AT+X", "41-54-2B-58"},
      {"no hex digits", u"zz", true, "", "Error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto row = Row(1, c.text, u"", c.hex);
    EXPECT_EQ(sim().RunCommandRow(row.get(), nullptr), c.bytes.empty() ? 0 : 1);
    if (!c.bytes.empty()) {
      EXPECT_EQ(link.PeerRead(c.bytes.size()), c.bytes);
    }
    EXPECT_EQ(U8(std::u16string(row->GetTextValue(43).GetString())), c.cell);
  }
  EXPECT_TRUE(boxes_.shown.empty()) << U8(boxes_.Last());
  sim().m_pSerial->ClosePort();
  platform::AppProfile().WriteProfileString(u"SerialPorts", nullptr, nullptr);
}

TEST_F(RowRunTest, AndroidRowsAreConfirmedNeverRunAndSaySo) {
  const struct {
    const char* name;
    int type;
    std::u16string command;
    std::u16string device;
    int runOption;
    int answer;
    const char* first;  // start of the first message
    const char* firstCaption;
    bool logged;  // the log holds the run's information
  } cases[] = {
      {"tap without a device", 0, u"tap 100,200", u"", 0, IDYES, "Please check device connection\n-----------", "ERROR",
       false},
      {"missing batch file is a DosBatchCmd", 3, u"missing.bat --x", u"", 0, IDYES,
       "명령어를  실행할까요 ?\n - 명령종류 : DosBatchCmd\n", "QUESTION", true},
      {"resource check, answered no", 14, u"UiResVerifyCmd a.exsln", u"", 0, IDNO,
       "명령어를  실행할까요 ?\n - 명령종류 : UiResVerifyCmd\n", "QUESTION", false},
      {"reverse run", 5, u"CONVERSION in.log", u"", 8, IDYES,
       "명령어를 *반대 모드로* 실행할까요 ?\n - 명령종류 : CONVERSION", "QUESTION", true},
      {"tap with a device chosen", 0, u"tap 1,2", u"emulator-5554", 0, IDYES,
       "명령어를  실행할까요 ?\n - 명령종류 : tap\n - 장치 : emulator-5554\n", "QUESTION", true},
      {"no keyword", 0, u"CAPTURE", u"", 0, IDYES, "Unsupported command type\n--------------------\nType = ", "ERROR",
       false},
  };
  sim().m_nOperationMode = 2;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    boxes_.shown.clear();
    boxes_.answers = {c.answer};
    sim().m_szDeviceId = c.device;
    sim().ResetLogBuffers();
    auto row = Row(c.type, c.command);
    sim().RunCommandRow(row.get(), nullptr, c.runOption);
    ASSERT_FALSE(boxes_.shown.empty());
    EXPECT_EQ(U8(boxes_.shown[0].text).rfind(c.first, 0), 0u) << U8(boxes_.shown[0].text);
    EXPECT_EQ(U8(boxes_.shown[0].caption), c.firstCaption);
    EXPECT_EQ(LogU8().rfind("실행한 명령의 정보는 아래와 같습니다.\r\n명령 종류 : ", 0) == 0, c.logged) << LogU8();
    if (c.logged) {
      ASSERT_EQ(boxes_.shown.size(), 2u);
      EXPECT_EQ(U8(boxes_.Last()).rfind("Nothing was run", 0), 0u);
      EXPECT_EQ(U8(boxes_.LastCaption()), "INFORMATION");
    } else {
      EXPECT_EQ(boxes_.shown.size(), 1u);
    }
  }
  sim().m_szDeviceId.clear();
}

TEST_F(RowRunTest, ListContextCommandsAndButtonsReachTheRowRun) {
  // The first row of a record (a group row holds none).
  int index = 0;
  while (index < 10 && !sim().CommandRecordAt(index)) ++index;
  CCmdMessageRecord* record = sim().CommandRecordAt(index);
  ASSERT_NE(record, nullptr);
  record->SetCmdType(5);
  record->SetCmd(u"CONVERSION in.log");
  sim().m_nOperationMode = 2;
  sim().m_nClickedRow = index;
  const struct {
    const char* name;
    UINT command;  // 0: the row's "Run " button
    const char* question;
  } cases[] = {
      {"reverse run", 1348, "명령어를 *반대 모드로* 실행할까요 ?"},
      {"run", 866, "명령어를  실행할까요 ?"},
      {"the run button after a reverse run", 0, "명령어를  실행할까요 ?"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    boxes_.shown.clear();
    boxes_.answers = {IDNO};
    if (c.command) {
      sim().OnContextCommand(c.command);
    } else {
      sim().OnContextCommand(1348);
      boxes_.shown.clear();
      boxes_.answers = {IDNO};
      sim().OnReportItemButton(siltra::kCmdListId, record, nullptr, 12, 1);
    }
    ASSERT_EQ(boxes_.shown.size(), 1u);
    EXPECT_EQ(U8(boxes_.Last()).rfind(c.question, 0), 0u) << U8(boxes_.Last());
  }
}

TEST_F(RowRunTest, CopiedCommandLineRunsFromAPrivateBatchFileThatGoesAway) {
  const std::string tmp = korvath::testing::MakeTempDir("rowrun-tmp");
  ::setenv("TMPDIR", tmp.c_str(), 1);
  const std::string probe = programFolder_ + "/probe.txt";
  Script("probe.sh", "for f in \"$TMPDIR\"/siltra-run-*.sh; do stat -c '%a' \"$f\"; done > '" + probe +
                         "'\necho \"[$1]\" >> '" + probe + "'\n");
  auto row = Row(0, u"probe.sh", u"-v");

  boxes_.answers = {IDNO};
  sim().CopyCommandLine(row.get());
  const std::string copied = U8(std::u16string(StrGetTextFromClipboard(nullptr, FALSE).GetString()));
  EXPECT_EQ(platform::NativePath(W(copied)), "\"" + programFolder_ + "/probe.sh\" -v") << copied;
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_NE(U8(boxes_.Last()).find("자동으로 실행할까요?"), std::string::npos);
  EXPECT_FALSE(sim().RowRunBusy());
  EXPECT_FALSE(Exists(probe));

  boxes_.answers = {IDYES};
  sim().CopyCommandLine(row.get());
  ASSERT_TRUE(WaitRun());
  EXPECT_EQ(ReadFile(probe), "700\n[-v]\n");
  // Nothing left in the temporary folder, nothing written to the program folder.
  EXPECT_EQ(korvath::testing::Shell("ls -A '" + tmp + "'"), "");
  EXPECT_EQ(korvath::testing::Shell("ls '" + programFolder_ + "' | grep -c tmp_run_cmd"), "0\n");
  ::unsetenv("TMPDIR");

  boxes_.shown.clear();
  auto missing = Row(0, u"adb devices -l");
  sim().CopyCommandLine(missing.get());
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(U8(boxes_.Last()), "클립보드에 성공적으로 복사했습니다.\n------\nadb devices -l\n------\n");
  EXPECT_EQ(U8(boxes_.LastCaption()), "INFORMATION");

  boxes_.shown.clear();
  auto quoted = Row(0, u"probe.sh", u"\"$(id)\"");
  sim().CopyCommandLine(quoted.get());
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(U8(boxes_.LastCaption()), "ERROR");
}

TEST_F(RowRunTest, LogPanelStartsOverAndShowsTheFrameCount) {
  const std::u16string filler(4999990, u'.');
  sim().ResetLogBuffers();
  sim().AppendLogText(filler.c_str(), static_cast<int>(filler.size()), 0, TRUE);
  sim().WriteCaptureData("0123456789ABCDEFGHIJ", 20);
  EXPECT_EQ(LogU8(), "0123456789ABCDEFGHIJ");
  // A double-byte character cut between two pieces arrives whole.
  platform::SetAnsiCodeSetForTesting("CP949");
  sim().WriteCaptureData("\xB0", 1);
  sim().WriteCaptureData("\xA1!", 2);
  platform::SetAnsiCodeSetForTesting("");
  EXPECT_EQ(Log(), u"0123456789ABCDEFGHIJ가!");

  sim().m_nRecvFrameCount = 7;
  auto row = Row(0, u"");
  sim().RunCommandRow(row.get(), nullptr);
  ASSERT_NE(sim().m_pLogPage, nullptr);
  EXPECT_EQ(U8(std::u16string(sim().m_pLogPage->GetCaption().GetString())), "로그 텍스트(Logs-Text)) @R=7");
}

TEST_F(RowRunTest, ClosingTheHubEndsARunningRow) {
  const std::string pidFile = programFolder_ + "/pid.txt";
  const std::string cmd = Script("long.cmd", "echo $$ > '" + pidFile + "'\nexec sleep 30\n");
  auto row = Row(0, W(cmd));
  ASSERT_EQ(sim().RunCommandRow(row.get(), nullptr), 1);
  ASSERT_TRUE(WaitFile(pidFile));
  const pid_t pid = static_cast<pid_t>(std::stoi(ReadFile(pidFile)));
  const auto before = std::chrono::steady_clock::now();
  CloseHub();
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(5));
  bool gone = false;
  for (int i = 0; i < 200 && !gone; ++i) {
    gone = ::kill(pid, 0) != 0;
    if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(gone);
}

}  // namespace
