// The name-card view's capture on a real X screen (a private Xvfb): the
// capture windows stay out of the picture, the crop handed to the engine is
// the top-left 100 x 20 of the capture (clipped for a smaller one), and the
// engine reads a test window's digits.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "digit_window.h"
#include "message_boxes.h"
#include "name_card_wnd.h"
#include "ocr_capture_wnd.h"
#include "platform/ui/app.h"
#include "screen_grab.h"
#include "siltra_test_hub.h"
#include "test_helpers.h"
#include "tool_records.h"
#include "xvfb_display.h"

KORVATH_XVFB_ENVIRONMENT();

namespace {

using korvath::testing::SettleScreen;
using korvath::testing::ShowDigitWindow;
using korvath::testing::W;

constexpr char kEngData[] = "/usr/share/tesseract-ocr/5/tessdata/eng.traineddata";

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
int Le32(const std::string& d, size_t at) {
  return static_cast<int>(static_cast<unsigned char>(d[at]) | static_cast<unsigned char>(d[at + 1]) << 8 |
                          static_cast<unsigned char>(d[at + 2]) << 16 | static_cast<unsigned char>(d[at + 3]) << 24);
}

class NameCardXvfb : public siltra_test::HubFixture {
 protected:
  void SetUp() override {
    KORVATH_SKIP_WITHOUT_XVFB();
    if (!std::filesystem::exists(kEngData)) GTEST_SKIP() << "tesseract-ocr-eng is missing";
    ::setenv("OMP_THREAD_LIMIT", "1", 0);  // before the engine starts
    HubFixture::SetUp();
  }
  void BeforeOpen() override {
    std::filesystem::create_directories(programFolder_ + "/tessdata");
    std::filesystem::create_symlink(kEngData, programFolder_ + "/tessdata/eng.traineddata");
  }
  siltra::NameCardMngrWnd& view() { return hub().namecard; }
  void Pump() {
    for (int i = 0; i < 5; ++i) {
      platform::ui::PumpMessages();
      view().DrainPosted();
    }
  }
  // One capture of the running watch, ticked by the test.
  void Capture() {
    const int before = view().m_nCapturesDone.load();
    view().OnWatchTick();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (view().m_nCapturesDone.load() == before && std::chrono::steady_clock::now() < deadline) {
      Pump();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    Pump();
    ASSERT_GT(view().m_nCapturesDone.load(), before);
    ASSERT_EQ(view().JobWord(), 0);
  }
  void StartWatch() {
    boxes.answers.push_back(IDYES);
    view().SendMessage(WM_COMMAND, MAKEWPARAM(siltra::kCmdRunToggle, BN_CLICKED), 0);
    ASSERT_TRUE(view().Watching());
    view().KillTimer(siltra::kCardTimerId);
  }
  std::string File(const char* name) const { return programFolder_ + "/" + name; }

  korvath::testing::MessageBoxes boxes;
};

TEST_F(NameCardXvfb, CaptureLeavesTheWindowsOutAndTheEngineReadsTheCrop) {
  ASSERT_TRUE(view().HasEngine());
  auto digits = ShowDigitWindow(QStringLiteral("4213"), QRect(950, 300, 100, 20), 16);
  view().ShowWindow(SW_SHOW);
  Pump();
  // Row 4000 is the area (never a window); a capture window of row 4001 lies over it.
  view().AreaRecordAt(0)->SetPos(u"950, 300, 100 x 20");
  view().AreaRecordAt(1)->SetPos(u"950, 300, 100 x 20");
  ASSERT_EQ(view().CreateCaptureWindows(), 1);
  SettleScreen();
  HWND area = view().m_areaWnds[0]->GetSafeHwnd();
  ASSERT_TRUE(::IsWindowVisible(area));

  StartWatch();
  Capture();
  ASSERT_EQ(view().m_nCapturesSaved.load(), 1);
  EXPECT_TRUE(::IsWindowVisible(area)) << "shown again after the copy";
  const std::string shot = ReadAll(File("temp_image.bmp"));
  ASSERT_GE(shot.size(), 54u);
  EXPECT_EQ(Le32(shot, 18), 100);
  EXPECT_EQ(Le32(shot, 22), 20);
  // The same rectangle without the window: the same picture.
  ::ShowWindow(area, SW_HIDE);
  SettleScreen();
  ASSERT_EQ(siltra::CaptureScreenToBmpFile(W(File("bare.bmp")), 950, 300, 100, 20), 1);
  ::ShowWindow(area, SW_SHOWNA);
  SettleScreen();
  EXPECT_EQ(shot, ReadAll(File("bare.bmp"))) << "the capture window showed in the capture";

  const RECT crop = view().LastCrop();
  EXPECT_EQ(crop.right, 100);
  EXPECT_EQ(crop.bottom, 20);
  EXPECT_EQ(view().m_nRecognitions.load(), 1);
  EXPECT_NE(view().RecognisedText().find(u"4213"), std::u16string::npos)
      << std::string(view().RecognisedText().begin(), view().RecognisedText().end());

  // A capture smaller than the crop: the crop is the whole capture.
  boxes.answers.push_back(IDYES);
  view().SendMessage(WM_COMMAND, MAKEWPARAM(siltra::kCmdRunToggle, BN_CLICKED), 0);  // stop
  ASSERT_FALSE(view().Watching());
  view().AreaRecordAt(0)->SetPos(u"950, 300, 40 x 12");
  view().AreaRecordAt(1)->SetCheckValue(2, FALSE);
  StartWatch();
  Capture();
  ASSERT_EQ(view().m_nCapturesSaved.load(), 2);
  const RECT small = view().LastCrop();
  EXPECT_EQ(small.right, 40);
  EXPECT_EQ(small.bottom, 12);
  const std::string part = ReadAll(File("temp_image_2.bmp"));
  ASSERT_GE(part.size(), 54u);
  EXPECT_EQ(Le32(part, 18), 40);
  EXPECT_EQ(std::abs(Le32(part, 22)), 12);
  EXPECT_EQ(view().m_nRecognitions.load(), 2);
}

}  // namespace
