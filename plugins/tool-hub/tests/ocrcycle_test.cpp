// The screen-area monitor's runs under the test hub (offscreen): the
// messages and questions of starting and stopping, cycles without an
// engine, the log file's name, header and cycle lines under a manual clock,
// the file of a new day, the error images and their cap, a stop during a
// cycle, and the engine's language set-up with its fallback.
#include "message_boxes.h"
#include "ocrcycle_fixture.h"
#include "platform/sys/profile.h"

namespace {

using namespace ocrcycle_test;
using korvath::testing::MessageBoxes;

constexpr char16_t kPosA[] = u"100, 100, 120 x 30";
constexpr char16_t kPosB[] = u"100, 200, 120 x 30";
constexpr char16_t kPosC[] = u"100, 300, 120 x 30";
constexpr char16_t kPosD[] = u"100, 400, 120 x 30";

class OcrCycleTest : public MonitorRunFixture {};

// With an engine: a tessdata folder linking the system's English data.
class OcrCycleEngineTest : public MonitorRunFixture {
 protected:
  void BeforeOpen() override { haveEng_ = MakeTessdata(true); }
  void SetUp() override {
    MonitorRunFixture::SetUp();
    if (!haveEng_) GTEST_SKIP() << "tesseract-ocr-eng is not installed";
    ASSERT_TRUE(mon().WaitIdle(20000));
  }
  bool haveEng_ = false;
};

TEST_F(OcrCycleTest, WithoutAreasTheRunIsRefusedWithEitherMessage) {
  MessageBoxes boxes;
  EXPECT_EQ(mon().ToggleMonitoring(1), 0);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.Last(), u"감시할 영역이 없습니다\n먼저 영역을 등록해 주세요");
  EXPECT_EQ(boxes.LastCaption(), u"ERROR");
  EXPECT_EQ(mon().m_chkRun.GetCheck(), BST_UNCHECKED);

  EXPECT_EQ(mon().StartStopMonitoring(2, 1), 0);
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.Last(), u"영역이 없습니다\n먼저 영역을 등록해 주세요");
  EXPECT_EQ(boxes.LastCaption(), u"ERROR");
  // Without asking the refusal is silent.
  EXPECT_EQ(mon().StartStopMonitoring(2, 0), 0);
  EXPECT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(mon().ArmedMode(), 0);
}

TEST_F(OcrCycleTest, StartAndStopAskTheirQuestions) {
  ASSERT_TRUE(SetRow(0, kPosA, 7, u"1", u"9"));
  ASSERT_TRUE(SetRow(1, kPosB, 7, u"1", u"9"));
  mon().m_editServer.SetWindowText(u"");
  MessageBoxes boxes;
  boxes.answers = {IDNO};
  EXPECT_EQ(mon().ToggleMonitoring(1), 0);
  ASSERT_EQ(boxes.shown.size(), 1u);
  const std::u16string folder = programFolderW_ + u"logs\\";
  EXPECT_EQ(boxes.Last(),
            u"영역 감시를 시작할까요?\n------------------\n전체 감시 개수: 2\n------------------\n로그파일 : " +
                folder + mon().m_szOcrLogFileName +
                u"\n(모니터링 결과는 csv 파일로 저장 저장됩니다)\n------------------\n\nStart?");
  EXPECT_EQ(boxes.LastCaption(), u"QUESTION");
  // Before the view's first run the job counter is -1.
  EXPECT_EQ(mon().m_lblCount.GetWindowText(), u"-1/2");
  EXPECT_EQ(mon().m_lblValue.GetWindowText(), u"0.0/0.0");
  EXPECT_EQ(mon().ArmedMode(), 0);
  EXPECT_EQ(mon().m_chkRun.GetCheck(), BST_UNCHECKED);

  mon().m_bShowTitle = TRUE;
  boxes.answers = {IDYES};
  EXPECT_EQ(mon().ToggleMonitoring(1), 2);
  EXPECT_EQ(mon().m_chkRun.GetCheck(), BST_CHECKED);
  EXPECT_FALSE(mon().m_bShowTitle);
  for (const auto& [id, wnd] : mon().m_areaWnds) EXPECT_FALSE(wnd->IsWindowVisible()) << id;
  EXPECT_NE(LogText().find(u"영역 감시 Started...\r\n"), std::u16string::npos);
  ASSERT_TRUE(mon().WaitCycles(1, 20000));

  boxes.answers = {IDNO};
  EXPECT_EQ(mon().ToggleMonitoring(1), 2);
  EXPECT_EQ(boxes.Last(), u"영역 감시를 중지할까요?");
  EXPECT_EQ(boxes.LastCaption(), u"QUESTION");
  EXPECT_EQ(mon().m_chkRun.GetCheck(), BST_CHECKED);
  boxes.answers = {IDYES};
  EXPECT_EQ(mon().ToggleMonitoring(1), 0);
  EXPECT_EQ(mon().m_chkRun.GetCheck(), BST_UNCHECKED);
  ASSERT_TRUE(mon().WaitIdle(20000));

  // The next start shows the counter of a view that ran.
  boxes.answers = {IDNO};
  mon().ToggleMonitoring(1);
  EXPECT_EQ(mon().m_lblCount.GetWindowText(), u"0/2");
}

TEST_F(OcrCycleTest, WithoutEngineEveryAreaFailsAndWritesNoField) {
  ASSERT_FALSE(mon().EngineReady());
  CCheckAreaRecord* zeta = SetRow(0, kPosA, 7, u"1", u"9");
  CCheckAreaRecord* unused = SetRow(1, kPosB, 7, u"1", u"9");
  CCheckAreaRecord* alpha = SetRow(2, kPosC, 14, u"1", u"9");
  ASSERT_TRUE(zeta && unused && alpha);
  zeta->SetTextValue(3, u"Zeta");
  alpha->SetTextValue(3, u"Alpha");
  unused->SetCheckValue(2, 0);  // its window is made, not in use
  zeta->SetDetectedText(u"old");
  UseManualClock(At(2026, 3, 4, 5, 6, 7, 89), 1, 250);
  RunCycles(2);

  EXPECT_EQ(mon().m_szOcrLogFileName, u"20260304_050607.csv");
  EXPECT_EQ(mon().m_editLogName.GetWindowText(), u"20260304_050607.csv");
  const std::vector<std::string> lines = CrLfLines(ReadAll(LogFolder() / "20260304_050607.csv"));
  ASSERT_EQ(lines.size(), 3u);
  // Names and ids in ascending id, the window not in use left out.
  EXPECT_EQ(lines[0], "No,TIME,milliseconds,Ticks:1000,Gap(ms),Zeta(4000),Alpha(4002),Error.Count");
  EXPECT_EQ(lines[1], "1,2026-03-04 05:06:07,089,1000,0,2");
  EXPECT_EQ(lines[2], "2,2026-03-04 05:06:08,089,1250,250,2");
  // The log window: the prefix and the count of failures over examined areas.
  const std::u16string log = LogText();
  EXPECT_NE(log.find(u"1,2026-03-04 05:06:07,089,1000,0\tError Count : 2/2\r\n"), std::u16string::npos);
  EXPECT_EQ(mon().m_lblValue.GetWindowText(), u"2");
  EXPECT_EQ(mon().m_lblCount.GetWindowText(), u"100.0");
  EXPECT_EQ(Narrow(zeta->GetDetectedText()), "");

  // The recognise button without an engine: nothing recognised, no log line.
  alpha->SetDetectedText(u"old");
  const int singles = mon().SinglesDone();
  mon().RecogniseRow(4002);
  ASSERT_TRUE(PumpUntil(
      mon(), [&] { return mon().SinglesDone() == singles + 1; }, 20000));
  EXPECT_EQ(Narrow(alpha->GetDetectedText()), "");
  EXPECT_EQ(CrLfLines(ReadAll(LogFolder() / "20260304_050607.csv")).size(), 3u);

  // A row with a position and no window yet: the button makes it, shown.
  ASSERT_TRUE(SetRow(3, kPosD, 7, u"1", u"9"));
  ASSERT_EQ(mon().FindAreaWnd(4003), nullptr);
  mon().RecogniseRow(4003);
  ASSERT_NE(mon().FindAreaWnd(4003), nullptr);
  EXPECT_TRUE(mon().FindAreaWnd(4003)->IsWindowVisible());
  ASSERT_TRUE(PumpUntil(
      mon(), [&] { return mon().SinglesDone() == singles + 2; }, 20000));
}

TEST_F(OcrCycleTest, ANewDayOpensANewFileAndTabSeparatesEverything) {
  ASSERT_TRUE(SetRow(0, kPosA, 7, u"1", u"9"));
  mon().m_nLogSeparator = 9;
  UseManualClock(At(2026, 3, 4, 23, 59, 59, 5), 1, 100);
  RunCycles(2);
  EXPECT_EQ(FileNames(LogFolder()), (std::vector<std::string>{"20260304_235959.txt", "20260305_000000.txt"}));
  const auto first = CrLfLines(ReadAll(LogFolder() / "20260304_235959.txt"));
  const auto second = CrLfLines(ReadAll(LogFolder() / "20260305_000000.txt"));
  ASSERT_EQ(first.size(), 2u);
  ASSERT_EQ(second.size(), 2u);
  EXPECT_EQ(first[0], "No\tTIME\tmilliseconds\tTicks:1000\tGap(ms)\tAREA 1(4000)\tError.Count");
  EXPECT_EQ(first[1], "1\t2026-03-04 23:59:59\t005\t1000\t0\t1");
  // The new file's header carries the tick at its opening; the gap goes on.
  EXPECT_EQ(second[0], "No\tTIME\tmilliseconds\tTicks:1100\tGap(ms)\tAREA 1(4000)\tError.Count");
  EXPECT_EQ(second[1], "2\t2026-03-05 00:00:00\t005\t1100\t100\t1");
  EXPECT_EQ(mon().m_szOcrLogFileName, u"20260305_000000.txt");
}

TEST_F(OcrCycleTest, StopDuringACycleEndsAfterIt) {
  ASSERT_TRUE(SetRow(0, kPosA, 7, u"1", u"9"));
  // The second cycle's clock waits until the UI thread has stopped the run.
  std::atomic<int> calls{0};
  std::atomic<bool> inSecond{false}, stopped{false};
  mon().m_fnLocalNow = [&] {
    if (calls.fetch_add(1) == 1) {
      inSecond = true;
      for (int i = 0; i < 2000 && !stopped; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return At(2026, 3, 4, 5, 6, 7);
  };
  ASSERT_EQ(mon().ToggleMonitoring(0), 2);
  ASSERT_TRUE(PumpUntil(
      mon(), [&] { return inSecond.load(); }, 20000));
  mon().StopMonitoring();
  EXPECT_EQ(mon().ArmedMode(), 0);
  EXPECT_TRUE(mon().MonitorBusy());  // the cycle in progress is still on
  stopped = true;
  ASSERT_TRUE(mon().WaitIdle(20000));
  EXPECT_EQ(mon().CyclesDone(), 2);
  EXPECT_EQ(calls.load(), 2);
  const auto lines = CrLfLines(ReadAll(LogFolder() / "20260304_050607.csv"));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[2].substr(0, 2), "2,");
  EXPECT_EQ(lines[2].back(), '1');
  EXPECT_FALSE(mon().MonitorBusy());
}

TEST_F(OcrCycleTest, RecogniseDuringACycleWaitsForItsEnd) {
  ASSERT_TRUE(SetRow(0, kPosA, 7, u"1", u"9"));
  std::atomic<int> calls{0};
  std::atomic<bool> inSecond{false}, release{false};
  mon().m_fnLocalNow = [&] {
    if (calls.fetch_add(1) == 1) {
      inSecond = true;
      for (int i = 0; i < 2000 && !release; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return At(2026, 3, 4, 5, 6, 7);
  };
  ASSERT_EQ(mon().ToggleMonitoring(0), 2);
  ASSERT_TRUE(PumpUntil(
      mon(), [&] { return inSecond.load(); }, 20000));
  const int singles = mon().SinglesDone();
  mon().RecogniseRow(4000);
  PumpUntil(
      mon(), [] { return false; }, 300);
  EXPECT_EQ(mon().SinglesDone(), singles);  // the cycle in progress first
  EXPECT_EQ(mon().CyclesDone(), 1);
  release = true;
  ASSERT_TRUE(PumpUntil(
      mon(), [&] { return mon().SinglesDone() == singles + 1; }, 20000));
  EXPECT_GE(mon().CyclesDone(), 2);
  mon().StopMonitoring();
  ASSERT_TRUE(mon().WaitIdle(20000));
}

TEST_F(OcrCycleEngineTest, FailedChecksKeepCappedErrorImages) {
  for (int i = 0; i < 4; ++i)
    ASSERT_TRUE(SetRow(i, i == 0 ? kPosA : i == 1 ? kPosB : i == 2 ? kPosC : kPosD, 7, u"1,000", u"2,000"));
  mon().m_nErrorImageMax = 3;
  UseManualClock(At(2026, 3, 4, 5, 6, 7), 1, 250);
  RunCycles(2);
  // Every area fails, its image is kept, the folder keeps only the 3 newest.
  EXPECT_EQ(FileNames(ErrorFolder()),
            (std::vector<std::string>{"capture_4001_2_20260304_050608.bmp", "capture_4002_2_20260304_050608.bmp",
                                      "capture_4003_2_20260304_050608.bmp"}));
  EXPECT_FALSE(fs::exists(CaptureFolder() / "capture_4000.bmp"));
  const auto lines = CrLfLines(ReadAll(LogFolder() / "20260304_050607.csv"));
  ASSERT_EQ(lines.size(), 3u);
  // Whatever the offscreen screen shows there, no text passes 1,000 to 2,000.
  EXPECT_EQ(lines[2].rfind("2,2026-03-04 05:06:08,000,1250,250,", 0), 0u) << lines[2];
  EXPECT_EQ(lines[2].substr(lines[2].size() - 2), ",4");

  // The recognise button keeps its failure under cycle -1 and no stamp,
  // under the cap of the setting as it is now.
  mon().m_nErrorImageMax = 2;
  const int singles = mon().SinglesDone();
  mon().RecogniseRow(4000);
  ASSERT_TRUE(PumpUntil(
      mon(), [&] { return mon().SinglesDone() == singles + 1; }, 20000));
  EXPECT_EQ(FileNames(ErrorFolder()),
            (std::vector<std::string>{"capture_4000_-1_.bmp", "capture_4003_2_20260304_050608.bmp"}));

  // Error save off: the capture stays where it was taken.
  mon().m_bErrorSaveOn = 0;
  fs::remove_all(ErrorFolder());
  fs::create_directories(ErrorFolder());
  RunCycles(1);
  EXPECT_TRUE(FileNames(ErrorFolder()).empty());
  EXPECT_TRUE(fs::exists(CaptureFolder() / "capture_4000.bmp"));
}

TEST_F(OcrCycleEngineTest, ClosingTheHubDuringARunEndsTheWorkerFirst) {
  ASSERT_TRUE(SetRow(0, kPosA, 7, u"1", u"9"));
  ASSERT_TRUE(SetRow(1, kPosB, 14, u"1", u"9"));
  UseManualClock(At(2026, 3, 4, 5, 6, 7), 1, 250);
  ASSERT_EQ(mon().ToggleMonitoring(0), 2);
  ASSERT_TRUE(mon().WaitCycles(2, 20000));
  mon().RecogniseRow(4000);  // still queued or running as the view goes
  CloseHub();
  // Every line written is whole: the worker ended before the log went.
  const std::string text = ReadAll(LogFolder() / "20260304_050607.csv");
  ASSERT_GE(CrLfLines(text).size(), 3u);
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
}

TEST_F(OcrCycleEngineTest, LanguageWithoutDataFallsBackToEnglish) {
  EXPECT_TRUE(mon().EngineReady());
  mon().SetLanguageType(2);  // "kor": no data in this folder
  EXPECT_EQ(platform::AppProfile().GetProfileInt(u"Settings", u"OCR_CAPTURE_m_languageType", 0), 2);
  ASSERT_TRUE(mon().WaitIdle(20000));
  EXPECT_TRUE(mon().EngineReady());
  EXPECT_EQ(mon().m_szLanguage, "eng");

  // Without the folder's data the engine goes: captures then read nothing.
  fs::remove(fs::path(programFolder_) / "tessdata" / "eng.traineddata");
  mon().SetLanguageType(1);
  ASSERT_TRUE(mon().WaitIdle(20000));
  EXPECT_FALSE(mon().EngineReady());
  EXPECT_EQ(mon().m_pEngine, nullptr);
}

}  // namespace
