// The simulator's playback start, skip button and communication-log
// conversion under the hub fixture: questions and messages recorded, the
// clipboard and file dialog real or hooked, the workbooks read back by
// python3-openpyxl.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "message_boxes.h"
#include "platform/sys/profile.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "playback_test_util.h"
#include "siltra_test_hub.h"
#include "sim_log_reader.h"
#include "str_clipboard.h"
#include "test_env.h"

namespace {

using korvath::testing::MessageBoxes;
using playback_test::U16;

// A native path in the system form that file dialogs hand back ('\\').
std::u16string Sys(const std::string& native) {
  std::u16string s = U16(native);
  for (char16_t& c : s)
    if (c == u'/') c = u'\\';
  return s;
}

constexpr char kThreeLines[] =
    "# a recorded conversation\n"
    "T,2022-10-26 14:52:27,0,1000,PC,W,COM1,HEX,first,01 02 03 04\n"
    "T,2022-10-26 14:52:27,0,1260,PC,R,COM1,HEX,answer,01 02 AA BB\n"
    "T,2022-10-26 14:52:28,0,1500,PC,W,COM1,HEX,last,05\n";

class PlaybackViewTest : public siltra_test::HubFixture {
 protected:
  void SetUp() override {
    HubFixture::SetUp();
    sim().m_fnLocalNow = [] {
      SYSTEMTIME t{};
      t.wYear = 2026;
      t.wMonth = 12;
      t.wDay = 30;
      t.wHour = 21;
      t.wMinute = 5;
      t.wSecond = 9;
      return t;
    };
    platform::ui::SetShellExecuteTestHook([this](const platform::ui::ShellExecuteRequest& r) {
      opened_.push_back(r.operation + u" " + r.file);
      return true;
    });
  }
  void TearDown() override {
    platform::ui::SetShellExecuteTestHook(nullptr);
    platform::ui::SetFileDialogTestHook(nullptr);
    if (sim().m_nRunState.load() != siltra::kRunIdle) sim().StopRun();
    HubFixture::TearDown();
  }
  siltra::CUARTSimulateWnd& sim() { return hub().simulator; }
  void SetLogPath(const std::u16string& path) {
    sim().m_szSimLogPath = path;
    if (sim().m_editServer.GetSafeHwnd()) sim().m_editServer.SetWindowText(path.c_str());
  }
  std::u16string EditPath() {
    return sim().m_editServer.GetSafeHwnd() ? sim().m_editServer.GetWindowText() : sim().m_szSimLogPath;
  }
  std::u16string Text(CWnd& w) { return w.GetSafeHwnd() ? w.GetWindowText() : u"<no window>"; }
  std::u16string LogText() {
    const auto& b = sim().LogBuffer();
    return b.Data() ? std::u16string(b.Data(), b.Length()) : std::u16string();
  }
  int Index() {
    std::lock_guard<std::mutex> lock(sim().m_schedLock);
    return sim().m_nCurIndex;
  }
  std::vector<std::u16string> opened_;
};

TEST_F(PlaybackViewTest, StartWithoutAPathOrFileDoesNothing) {
  MessageBoxes boxes;
  for (const std::u16string& path : {std::u16string(), U16(programFolder_ + "/missing.csv")}) {
    SetLogPath(path);
    EXPECT_EQ(sim().StartPlayback(TRUE), siltra::kRunIdle);
  }
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(PlaybackViewTest, StartWithNoKeptLineShowsTheFormatMessage) {
  MessageBoxes boxes;
  SetLogPath(U16(WriteProgramFile("empty.csv", "# nothing\nT,t,0,1,PC,W,COM1,HEX,\n")));
  EXPECT_EQ(sim().StartPlayback(TRUE), siltra::kRunIdle);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.LastCaption(), u"ERROR");
  EXPECT_EQ(
      boxes.Last().rfind(u"로그 파일이 내용이 없거나, 잘못된 포맷 입니다.\n----\nWRITE : 2022-10-26 14:52:27,", 0), 0u);
  EXPECT_NE(boxes.Last().find(u"\n\n파일을 확인 부탁드립니다."), std::u16string::npos);
  EXPECT_EQ(Text(sim().m_lblCount), u"0/0");
}

TEST_F(PlaybackViewTest, StartAsksWithCountPathAndForcedDelayAndRunsOnYes) {
  const std::string over = "T,t,0,1,PC,W,COM1,,c," + std::string(siltra::kSimLogMaxChars, 'x') + "\n";
  const std::u16string path = U16(WriteProgramFile("sim.csv", std::string(kThreeLines) + over));
  SetLogPath(path);
  sim().m_nForcedDelay = 25;
  MessageBoxes boxes;
  boxes.answers = {IDNO, IDYES};
  EXPECT_EQ(sim().StartPlayback(TRUE), siltra::kRunIdle);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.LastCaption(), u"QUESTION");
  EXPECT_EQ(boxes.Last(),
            u"로그 시뮬레이션(3개)을 시작할까요?\n------------------\n로그파일 : " + path +
                u"\n데이터 개수 : 3\n강제 지연 시간 : 25 ms\n\n------------------\n\n시뮬레이션을 시작할까요?");
  // The oversize line is skipped and counted, and the log panel says so.
  EXPECT_EQ(sim().m_nSimLogOversized, 1);
  EXPECT_NE(LogText().find(u"SKIPPED :\t1 line(s) over 49999 characters in " + path), std::u16string::npos);
  EXPECT_EQ(Text(sim().m_lblCount), u"0/3");
  EXPECT_EQ(Text(sim().m_lblValue), u"0.0/0.0");

  EXPECT_EQ(sim().StartPlayback(TRUE), siltra::kRunPlayback);
  EXPECT_EQ(sim().m_nTotalCount, 3);
  sim().StopRun();
  // The entries stay after the stop.
  std::lock_guard<std::mutex> lock(sim().m_schedLock);
  EXPECT_EQ(sim().m_vSimItems.size(), 3u);
}

TEST_F(PlaybackViewTest, SkipAsksAndMovesToTheNextEntry) {
  MessageBoxes boxes;
  sim().SkipCurrentItem();
  EXPECT_EQ(boxes.Last(), u"스케줄이 없습니다. 시뮬레이션 파일을 등록해 주세요");
  EXPECT_EQ(boxes.LastCaption(), u"ERROR");

  ASSERT_EQ(sim().LoadSimulationLog(U16(WriteProgramFile("sim.csv", kThreeLines))), 3);
  {
    std::lock_guard<std::mutex> lock(sim().m_schedLock);
    sim().m_nCurIndex = 0;
  }
  boxes.answers = {IDNO, IDYES};
  sim().SkipCurrentItem();
  EXPECT_EQ(boxes.Last(), u"현재 명령(1)를 SKIP하고, 다음 명령어(2)를 실행할까요?");
  EXPECT_EQ(Index(), 0);
  sim().SkipCurrentItem();
  EXPECT_EQ(Index(), 1);
  sim().DrainPosted();
  EXPECT_EQ(Text(sim().m_lblCount), u"1/3");
  EXPECT_EQ(Text(sim().m_lblStatus), u"Len:4 BS:0.3 AS:0.2 (answer)");

  // Without the confirmation no question; at the last entry nothing happens.
  sim().m_bConfirmPopup = 0;
  const size_t asked = boxes.shown.size();
  sim().SkipCurrentItem();
  EXPECT_EQ(Index(), 2);
  sim().SkipCurrentItem();
  EXPECT_EQ(Index(), 2);
  EXPECT_EQ(boxes.shown.size(), asked);
}

class PlaybackConvertViewTest : public PlaybackViewTest {
 protected:
  void SetUp() override {
    if (!playback_test::HaveOpenpyxl()) GTEST_SKIP() << "python3-openpyxl is missing";
    PlaybackViewTest::SetUp();
  }
  ::testing::AssertionResult Checked(const std::string& book, const std::string& checks) {
    const auto r = playback_test::RunPython(programFolder_,
                                            "import sys, openpyxl\n"
                                            "ws = openpyxl.load_workbook(sys.argv[1])['DEBUG_LOG']\n" +
                                                checks,
                                            book);
    if (r.status == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << r.output;
  }
};

constexpr char16_t kMonitorText[] =
    u"serial monitor 1.0\r\n"
    u"> SEND : 1,2022-10-26 14:52:27,0,1000,PC,W,COM1,HEX,\"a, b\",01 02 03 04\r\n"
    u"   > RECEIVE: 2,2022-10-26 14:52:27,0,1250,PC,R,COM1,HEX,,01 02 AA BB\r\n";

TEST_F(PlaybackConvertViewTest, ClipboardTextBecomesTheSimulationLog) {
  MessageBoxes boxes;
  ASSERT_EQ(StrCopyTextToClipboard(u"", nullptr), 1);
  sim().ConvertCommLogFromClipboard();
  EXPECT_EQ(boxes.Last(), u"클립보드가 비워져 있습니다");
  EXPECT_EQ(boxes.LastCaption(), u"ERROR");

  ASSERT_EQ(StrCopyTextToClipboard(kMonitorText, nullptr), 1);
  const std::u16string out = programFolderW_ + u"simulate_log\\simulate_log_20261230_210509.xlsx";
  const std::string native = programFolder_ + "/simulate_log/simulate_log_20261230_210509.xlsx";
  boxes.shown.clear();
  boxes.answers = {IDYES, IDYES};
  sim().ConvertCommLogFromClipboard();
  ASSERT_EQ(boxes.shown.size(), 2u);
  const std::u16string length = U16(std::to_string(std::u16string(kMonitorText).size()));
  EXPECT_EQ(boxes.shown[0].text, length + u" 길이의 텍스트에서 로그를 뽑아내서, 파일로 저장할까요?\n----\n엑셀파일(" +
                                     out + u")은 새롭게 생성됩니다.");
  EXPECT_EQ(boxes.shown[0].caption, u"QUESTION");
  EXPECT_EQ(boxes.shown[1].text,
            u"2개의 로그가 파싱되었습니다.\n파일이름 : " + out +
                u"\n이 파일을 시뮬레이션 로그파일로 설정할까요?\n(예를 선택하시면, 파일이 바로 열립니다)");
  EXPECT_EQ(EditPath(), out);
  EXPECT_EQ(platform::AppProfile().GetProfileString(u"Settings", u"UART_SimulateLogFilePath"), out);
  EXPECT_EQ(opened_, (std::vector<std::u16string>{u"open " + out}));
  EXPECT_TRUE(Checked(native, R"PY(
assert ws.max_row == 3, ws.max_row
assert [c.value for c in ws[2]] == ["> SEND : 1", "2022-10-26 14:52:27", "0", "1000", "PC", "W", "COM1", "HEX", "a, b", "01 02 03 04"], [c.value for c in ws[2]]
assert ws.cell(row=3, column=1).value == "> RECEIVE: 2" and ws.cell(row=3, column=3).value == 250, [c.value for c in ws[3]]
)PY"));

  // The workbook is a playback input as it stands.
  boxes.answers = {IDYES};
  EXPECT_EQ(sim().StartPlayback(TRUE), siltra::kRunPlayback);
  std::lock_guard<std::mutex> lock(sim().m_schedLock);
  ASSERT_EQ(sim().m_vSimItems.size(), 2u);
  EXPECT_EQ(sim().m_vSimItems[1]->is_receive, 1);
  EXPECT_EQ(sim().m_vSimItems[1]->delay_before_ms, 250.0);
}

TEST_F(PlaybackConvertViewTest, AnswersNoAndTextsWithoutKeywords) {
  MessageBoxes boxes;
  const std::string native = programFolder_ + "/simulate_log/simulate_log_20261230_210509.xlsx";
  ASSERT_EQ(StrCopyTextToClipboard(kMonitorText, nullptr), 1);
  boxes.answers = {IDNO};
  sim().ConvertCommLogFromClipboard();
  EXPECT_EQ(boxes.shown.size(), 1u);
  EXPECT_TRUE(korvath::testing::ReadFile(native).empty());

  ASSERT_EQ(StrCopyTextToClipboard(u"no keyword here\r\n>SEND : wrong form\r\n", nullptr), 1);
  boxes.answers = {IDYES};
  sim().ConvertCommLogFromClipboard();
  EXPECT_EQ(boxes.Last(),
            u"로그 내용에 아래의 키워드가 없습니다.\n-----------\n> SEND : / > RECEIVE : 로 시작되는 문구가 없습니다.");
  EXPECT_EQ(boxes.LastCaption(), u"ERROR");
  EXPECT_TRUE(Checked(native, "assert ws.max_row == 1, ws.max_row\n"));
  EXPECT_TRUE(opened_.empty());

  // Too short a text, or no output path: nothing at all.
  const size_t shown = boxes.shown.size();
  EXPECT_EQ(sim().ConvertCommLogToExcel(u"> S", 2, U16(native), TRUE), 0);
  EXPECT_EQ(sim().ConvertCommLogToExcel(kMonitorText, 40, u"", TRUE), 0);
  EXPECT_EQ(boxes.shown.size(), shown);
}

TEST_F(PlaybackConvertViewTest, FileLogReadWithItsMarkAndSavedBesideIt) {
  const std::string input =
      WriteProgramFile("monitor.txt", "\xEF\xBB\xBF> SEND : 1,t,5,100,PC,W,COM1,HEX,\xED\x95\x9C\xEA\xB8\x80,01 02\n");
  std::vector<platform::ui::FileDialogRequest> requests;
  std::u16string chosen = U16(input);
  platform::ui::SetFileDialogTestHook([&](const platform::ui::FileDialogRequest& r, std::vector<std::u16string>& out) {
    requests.push_back(r);
    if (chosen.empty()) return false;
    out.push_back(chosen);
    return true;
  });
  MessageBoxes boxes;
  boxes.answers = {IDYES, IDNO};
  const std::u16string before = EditPath();
  sim().ConvertCommLogFromFile();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_TRUE(requests[0].open);
  using Filter = std::pair<std::u16string, std::u16string>;
  EXPECT_EQ(requests[0].filters, (std::vector<Filter>{{u"로그(Log) File(*.txt;*.csv)", u"*.txt;*.csv"},
                                                      {u"로그 Excel File(*.xlsx)", u"*.xlsx"},
                                                      {u"All Files (*.*)", u"*.*"}}));
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_NE(boxes.shown[1].text.find(u"1개의 로그가 파싱되었습니다.\n파일이름 : " + Sys(input) + u".xlsx"),
            std::u16string::npos);
  EXPECT_EQ(EditPath(), before);  // No: the path stays
  EXPECT_TRUE(opened_.empty());
  EXPECT_TRUE(Checked(input + ".xlsx",
                      "assert ws.cell(row=2, column=9).value == '한글', ws.cell(row=2, column=9).value\n"
                      "assert ws.cell(row=2, column=3).value == '5'\n"));

  // Cancel does nothing; a folder where the workbook should go fails to save.
  chosen.clear();
  boxes.shown.clear();
  sim().ConvertCommLogFromFile();
  EXPECT_TRUE(boxes.shown.empty());
  const std::string blocked = WriteProgramFile("blocked/monitor.csv", "> SEND : 1,t,0,1,PC,W,COM1,HEX,,01\n");
  korvath::testing::WriteFile(blocked + ".xlsx/inside", "x");
  chosen = U16(blocked);
  boxes.answers = {IDYES};
  sim().ConvertCommLogFromFile();
  EXPECT_EQ(boxes.Last(),
            u"파일 생성에 실패 했습니다.\n생성하려는 파일(" + Sys(blocked) + u".xlsx)이 열려있는지 확인 부탁드립니다.");
  EXPECT_EQ(boxes.LastCaption(), u"ERROR");
}

}  // namespace
