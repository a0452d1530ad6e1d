// The screen-area monitor end to end on a private Xvfb desktop: windows
// showing known digits, rows whose area windows cover them, runs that copy,
// recognise (Tesseract, English data linked into the program's tessdata),
// check, colour the rows, keep the failed image and write the log; a
// language change and the recognise button during a run.
#include "digit_window.h"
#include "message_boxes.h"
#include "ocrcycle_fixture.h"
#include "xvfb_display.h"

KORVATH_XVFB_ENVIRONMENT();

namespace {

using namespace ocrcycle_test;
using korvath::testing::ShowDigitWindow;

constexpr char16_t kPosPass[] = u"200, 200, 300 x 100";
constexpr char16_t kPosFail[] = u"200, 400, 300 x 100";

std::string Trimmed(const CString& text) {
  std::string s = Narrow(text);
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
  return s;
}

class OcrCycleXvfbTest : public MonitorRunFixture {
 protected:
  void BeforeOpen() override { haveEng_ = MakeTessdata(true); }
  void SetUp() override {
    MonitorRunFixture::SetUp();
    KORVATH_SKIP_WITHOUT_XVFB();
    if (!haveEng_) GTEST_SKIP() << "tesseract-ocr-eng is not installed";
    ASSERT_TRUE(mon().WaitIdle(20000));
    ASSERT_TRUE(mon().EngineReady());
    pass_ = ShowDigitWindow(QStringLiteral("4821"), QRect(200, 200, 300, 100));
    fail_ = ShowDigitWindow(QStringLiteral("77"), QRect(200, 400, 300, 100));
    // In the range 1,000 to 5,000 and outside 100 to 200.
    passRow_ = SetRow(0, kPosPass, 7, u"1,000", u"5,000");
    failRow_ = SetRow(1, kPosFail, 7, u"100", u"200");
    ASSERT_TRUE(passRow_ && failRow_);
  }
  void TearDown() override {
    pass_.reset();
    fail_.reset();
    MonitorRunFixture::TearDown();
  }

  std::unique_ptr<korvath::testing::DigitWindow> pass_, fail_;
  CCheckAreaRecord* passRow_ = nullptr;
  CCheckAreaRecord* failRow_ = nullptr;
  bool haveEng_ = false;
};

TEST_F(OcrCycleXvfbTest, ARunReadsTheDigitsChecksThemAndLogsEveryCycle) {
  UseManualClock(At(2026, 5, 6, 7, 8, 9, 10), 1, 300);
  RunCycles(3);

  const auto lines = CrLfLines(ReadAll(LogFolder() / "20260506_070809.csv"));
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "No,TIME,milliseconds,Ticks:1000,Gap(ms),AREA 1(4000),AREA 2(4001),Error.Count");
  EXPECT_EQ(lines[1], "1,2026-05-06 07:08:09,010,1000,0,4821 ,77 ,1");
  EXPECT_EQ(lines[3], "3,2026-05-06 07:08:11,010,1600,300,4821 ,77 ,1");

  EXPECT_EQ(Narrow(passRow_->GetCheckValueData()), "4821");
  EXPECT_EQ(passRow_->GetItem(10)->GetTextColor(), static_cast<COLORREF>(0xFF0000));  // blue
  EXPECT_EQ(Narrow(failRow_->GetCheckValueData()), "77");
  EXPECT_EQ(failRow_->GetItem(10)->GetTextColor(), static_cast<COLORREF>(0x0000FF));  // red
  EXPECT_EQ(Trimmed(passRow_->GetDetectedText()), "4821");
  EXPECT_EQ(Trimmed(failRow_->GetDetectedText()), "77");

  // Each failure's image under the error name; the passed capture stays.
  EXPECT_EQ(FileNames(ErrorFolder()),
            (std::vector<std::string>{"capture_4001_1_20260506_070809.bmp", "capture_4001_2_20260506_070810.bmp",
                                      "capture_4001_3_20260506_070811.bmp"}));
  EXPECT_TRUE(fs::exists(CaptureFolder() / "capture_4000.bmp"));
  EXPECT_FALSE(fs::exists(CaptureFolder() / "capture_4001.bmp"));
  EXPECT_NE(LogText().find(u"3,2026-05-06 07:08:11,010,1600,300\tError Count : 1/2\r\n"), std::u16string::npos)
      << platform::WideToUtf8(LogText());
}

TEST_F(OcrCycleXvfbTest, TheRunBoxStartsAndStopsARunAsAUserWould) {
  hub().Show(siltra_test::TestHub::kMonitor);
  korvath::testing::MessageBoxes boxes;
  boxes.answers = {IDYES};
  ::SendMessage(mon().m_hWnd, WM_COMMAND, MAKEWPARAM(siltra::kCheckRunId, BN_CLICKED),
                reinterpret_cast<LPARAM>(mon().m_chkRun.m_hWnd));
  ASSERT_EQ(mon().ArmedMode(), 2);
  EXPECT_EQ(mon().m_chkRun.GetCheck(), BST_CHECKED);
  ASSERT_TRUE(mon().WaitCycles(2, 30000));
  EXPECT_EQ(Narrow(passRow_->GetCheckValueData()), "4821");
  EXPECT_EQ(Narrow(failRow_->GetCheckValueData()), "77");
  boxes.answers = {IDYES};
  ::SendMessage(mon().m_hWnd, WM_COMMAND, MAKEWPARAM(siltra::kCmdRunToggle, 0), 0);
  EXPECT_EQ(boxes.Last(), u"영역 감시를 중지할까요?");
  EXPECT_EQ(mon().ArmedMode(), 0);
  EXPECT_EQ(mon().m_chkRun.GetCheck(), BST_UNCHECKED);
  ASSERT_TRUE(mon().WaitIdle(30000));
  ASSERT_FALSE(mon().m_szOcrLogFileName.empty());
  EXPECT_GE(CrLfLines(ReadAll(LogFolder() / Narrow(mon().m_szOcrLogFileName.c_str()))).size(), 3u);
}

TEST_F(OcrCycleXvfbTest, LanguageChangeAndRecogniseDuringARunWaitForTheCycle) {
  ASSERT_EQ(mon().ToggleMonitoring(0), 2);
  ASSERT_TRUE(mon().WaitCycles(1, 30000));
  passRow_->SetDetectedText(u"");
  passRow_->SetCheckValueData(u"", 0);
  const int singles = mon().SinglesDone();
  mon().SetLanguageType(2);  // no Korean data here: English again
  mon().RecogniseRow(4000);
  ASSERT_TRUE(mon().WaitCycles(2, 30000));
  ASSERT_TRUE(PumpUntil(
      mon(), [&] { return mon().SinglesDone() == singles + 1; }, 30000));
  EXPECT_EQ(Trimmed(passRow_->GetDetectedText()), "4821");
  EXPECT_EQ(Narrow(passRow_->GetCheckValueData()), "4821");
  EXPECT_TRUE(mon().EngineReady());
  EXPECT_EQ(mon().m_szLanguage, "eng");
  mon().StopMonitoring();
  ASSERT_TRUE(mon().WaitIdle(30000));
  for (const std::string& line : CrLfLines(ReadAll(LogFolder() / Narrow(mon().m_szOcrLogFileName.c_str()))))
    if (line.rfind("No,", 0) != 0) {
      EXPECT_NE(line.find(",4821 ,77 ,1"), std::string::npos) << line;
    }
}

TEST_F(OcrCycleXvfbTest, RecogniseButtonReadsItsAreaAndShowsTheTitleAgain) {
  // A tight area whose title strip, while shown, lies over the digits.
  auto tight = ShowDigitWindow(QStringLiteral("63"), QRect(700, 200, 240, 44), 30);
  CCheckAreaRecord* row = SetRow(2, u"700, 200, 240 x 44", 7, u"60", u"70");
  ASSERT_NE(row, nullptr);
  row->SetTextValue(3, u"TITLE TITLE TITLE TITLE TITLE");
  mon().m_bShowTitle = TRUE;
  mon().ShowRowAreaWnd(4002, row, TRUE);
  siltra::OcrCaptureWnd* wnd = mon().FindAreaWnd(4002);
  ASSERT_NE(wnd, nullptr);
  wnd->ShowTitle(TRUE);
  ASSERT_TRUE(PumpUntil(
      mon(), [&] { return wnd->IsWindowVisible() != FALSE; }, 5000));
  PumpUntil(
      mon(), [] { return false; }, 200);
  const int singles = mon().SinglesDone();
  mon().RecogniseRow(4002);
  ASSERT_TRUE(PumpUntil(
      mon(), [&] { return mon().SinglesDone() == singles + 1; }, 30000));
  EXPECT_EQ(Trimmed(row->GetDetectedText()), "63");
  EXPECT_EQ(row->GetItem(10)->GetTextColor(), static_cast<COLORREF>(0xFF0000));
  EXPECT_TRUE(wnd->m_bShowTitle);
  // Nothing of a single recognition goes to a log file.
  EXPECT_TRUE(FileNames(LogFolder()).empty());
}

TEST_F(OcrCycleXvfbTest, ShownAreaWindowsNeverShowInTheCopies) {
  // Both windows shown over their digits with their titles, as after "확인".
  mon().m_bShowTitle = TRUE;
  mon().ShowRowAreaWnd(4000, passRow_, TRUE);
  mon().ShowRowAreaWnd(4001, failRow_, TRUE);
  siltra::OcrCaptureWnd* wnd = mon().FindAreaWnd(4000);
  ASSERT_TRUE(wnd && mon().FindAreaWnd(4001));
  ASSERT_TRUE(PumpUntil(
      mon(), [&] { return wnd->IsWindowVisible() != FALSE; }, 5000));
  korvath::testing::SettleScreen();
  const int singles = mon().SinglesDone();
  mon().RecogniseRow(4000);
  ASSERT_TRUE(PumpUntil(
      mon(), [&] { return mon().SinglesDone() == singles + 1; }, 30000));
  EXPECT_EQ(Trimmed(passRow_->GetDetectedText()), "4821");
  EXPECT_TRUE(wnd->IsWindowVisible());  // shown again after the copy
  EXPECT_TRUE(FileNames(ErrorFolder()).empty());

  // A run started with the windows on the screen reads clean copies from its first cycle.
  UseManualClock(At(2026, 5, 6, 7, 8, 9, 10), 1, 300);
  EXPECT_EQ(mon().m_chkTitle.GetCheck(), BST_CHECKED);
  RunCycles(1);
  // The run hides the titles: the "타이틀 ON" box says so.
  EXPECT_FALSE(mon().m_bShowTitle);
  EXPECT_EQ(mon().m_chkTitle.GetCheck(), BST_UNCHECKED);
  const auto lines = CrLfLines(ReadAll(LogFolder() / "20260506_070809.csv"));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], "1,2026-05-06 07:08:09,010,1000,0,4821 ,77 ,1");
}

}  // namespace
