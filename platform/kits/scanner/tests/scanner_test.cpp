// Scanner input over SANE's "test" backend: source selection, acquisitions
// of a given count and of any number, the check-status fallback, cancel,
// and a default source that is gone.
#include <gtest/gtest.h>

#include <string>

#include "event_spin.h"
#include "platform/sys/ini_profile.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"
#include "scan_window.h"

using platform::scanner::SetSourceSelectTestHook;
using platform::scanner::SourceSelectRequest;
using scantest::ScanWindow;

namespace {

// Global environments are set up before the first test runs, so the SANE folder is in place before
// a fixture loads the manager.
class SaneEnv : public ::testing::Environment {
 public:
  void SetUp() override { scantest::UseSaneConfig("test\n", scantest::kTestConf); }
};
// The initializer registers the environment before main starts the tests; the variable exists for
// that call. GoogleTest owns the object and deletes it.
const auto* const kEnv = ::testing::AddGlobalTestEnvironment(new SaneEnv);

// Gives each test its own window with the link up and no default source. Selection goes through
// the hook, so no dialog waits for a user.
class Scanner : public ::testing::Test {
 protected:
  void SetUp() override {
    // Selecting stores the choice in the profile, which outlives a test; without this reset the
    // preselected device would depend on the test order.
    WriteProfileString(u"TWAIN", u"DEFAULT SOURCE", nullptr);
    ASSERT_TRUE(w.Make());
    ASSERT_TRUE(w.InitTwain(w.m_hWnd));
  }
  void TearDown() override {
    // The hook set by Select captures this fixture and must not outlive it. The link is then
    // released while its window still exists.
    SetSourceSelectTestHook(nullptr);
    w.ReleaseTwain();
    w.DestroyWindow();
  }
  // Selects test device `index` through the hook; the requests are kept.
  bool Select(int index) {
    // The returned number is the position in the offered list; -1 stands for a cancel.
    SetSourceSelectTestHook([this, index](const SourceSelectRequest& r) {
      requests.push_back(r);
      return index;
    });
    return w.SelectSource() != FALSE;
  }
  // Handles events until the link has closed the source by itself after its last picture. Running
  // out of time reports nothing here, so the expectations after each call have to catch it.
  void WaitClosed() {
    korvath::testing::Spin(10000, [this] { return !w.DSOpen(); });
  }
  ScanWindow w;
  std::vector<SourceSelectRequest> requests;
};

TEST_F(Scanner, TheSelectionListsTheDevicesAndRemembersTheChoice) {
  ASSERT_TRUE(Select(1));
  ASSERT_EQ(requests.size(), 1u);
  ASSERT_EQ(requests[0].sources.size(), 2u);
  EXPECT_EQ(requests[0].sources[0].name, "test:0");
  EXPECT_EQ(requests[0].sources[1].name, "test:1");
  EXPECT_EQ(requests[0].owner, w.m_hWnd);
  EXPECT_EQ(requests[0].preselected, 0);  // no default yet: the first device
  EXPECT_TRUE(w.SourceSelected());
  EXPECT_NE(w.GetSourceIdentity().Id, 0u);
  EXPECT_STREQ(w.GetSourceIdentity().Version.Info, "test:1");

  // The choice is the default source from now on.
  ASSERT_TRUE(Select(0));
  // The request is recorded before the hook answers, so it shows the earlier choice, 1, and not
  // the 0 being picked now.
  EXPECT_EQ(requests[1].preselected, 1);
}

TEST_F(Scanner, CancelOfTheSelectionAcquiresNothing) {
  ASSERT_TRUE(Select(0));
  // A source is already selected at this point, so the checks below also show that a cancel drops
  // the earlier selection.
  SetSourceSelectTestHook([](const SourceSelectRequest&) { return -1; });
  EXPECT_FALSE(w.SelectSource());
  EXPECT_FALSE(w.SourceSelected());
  EXPECT_EQ(w.GetRC(), TWRC_CANCEL);
  EXPECT_FALSE(w.DSOpen());
  korvath::testing::Spin(100);
  EXPECT_TRUE(w.images.empty());
}

TEST_F(Scanner, OneAcquisitionOfTwoPicturesReachesSetImageInTurn) {
  ASSERT_TRUE(Select(0));
  ASSERT_TRUE(w.Acquire(2));
  // Acquire returns with the source enabled and the pictures still to come, so these state checks
  // must stand before the wait.
  EXPECT_TRUE(w.DSOpen());
  EXPECT_TRUE(w.SourceEnabled());
  EXPECT_FALSE(w.ModalUI());
  EXPECT_EQ(w.GetImageCount(), 2);
  WaitClosed();
  EXPECT_FALSE(w.SourceEnabled());
  ASSERT_EQ(w.images.size(), 2u);
  for (const auto& r : w.images) {
    EXPECT_EQ(r.header.biSize, 40u);
    EXPECT_EQ(r.header.biBitCount, 24);
    // The configured area of 20 x 10 mm at 10 dpi is about 7.9 x 3.9 pixels; the lower bounds
    // leave room for rounding by the device.
    EXPECT_GT(r.header.biWidth, 4);
    EXPECT_GT(r.header.biHeight, 2);  // bottom-up rows
    EXPECT_EQ(r.info.ImageWidth, r.header.biWidth);
    EXPECT_EQ(r.info.ImageLength, r.header.biHeight);
    EXPECT_EQ(r.info.PixelType, TWPT_RGB);
    EXPECT_EQ(r.info.SamplesPerPixel, 3);
    EXPECT_EQ(r.info.XResolution.Whole, 10);
    // DIB rows are padded to four bytes: a row of 7 pixels has 21 bytes and takes (21 + 3) / 4 * 4
    // = 24. With 3 such rows the block needs at least 40 + 72 = 112 bytes.
    EXPECT_GE(r.bytes, 40u + static_cast<size_t>((r.header.biWidth * 3 + 3) / 4 * 4) * r.header.biHeight);
  }
}

TEST_F(Scanner, AnyNumberFromTheFeederReadsUntilNoMoreDocuments) {
  ASSERT_TRUE(Select(0));
  ASSERT_TRUE(w.OpenSource());
  // A capability is negotiated with an open source, hence OpenSource before this and before
  // Acquire.
  ASSERT_TRUE(w.EnableFeeder(TRUE));
  ASSERT_TRUE(w.Acquire(-1));
  EXPECT_EQ(w.GetImageCount(), -1);
  WaitClosed();
  // The test device's feeder is empty after ten sheets.
  EXPECT_EQ(w.images.size(), 10u);
}

TEST_F(Scanner, AFlatbedRejectsAnyNumberWithCheckStatusAndTakesItsOwnCount) {
  ASSERT_TRUE(Select(0));
  ASSERT_TRUE(w.OpenSource());
  ASSERT_TRUE(w.EnableFeeder(FALSE));  // the device keeps its options between openings
  ASSERT_TRUE(w.Acquire(-1));
  // The request for any number, -1, has been replaced by the one picture that the source can give.
  EXPECT_EQ(w.GetImageCount(), 1);
  WaitClosed();
  EXPECT_EQ(w.images.size(), 1u);
}

TEST_F(Scanner, ACountOfZeroFailsTheAcquisition) {
  ASSERT_TRUE(Select(0));
  EXPECT_FALSE(w.Acquire(0));
  EXPECT_EQ(w.GetRC(), TWRC_FAILURE);
  EXPECT_EQ(w.GetStatus().ConditionCode, TWCC_BADVALUE);
  EXPECT_FALSE(w.SourceEnabled());
  // No transfer was started that could end and close the source, so the test closes it itself.
  w.CloseDS();
  EXPECT_FALSE(w.DSOpen());
}

TEST_F(Scanner, ADefaultSourceThatIsGoneFailsToOpen) {
  // The configuration has two devices, test:0 and test:1. Nothing is selected in this test, so
  // Acquire falls back on this stored name.
  WriteProfileString(u"TWAIN", u"DEFAULT SOURCE", u"test:9");
  EXPECT_FALSE(w.Acquire(-1));
  EXPECT_FALSE(w.DSOpen());
  EXPECT_EQ(w.GetRC(), TWRC_FAILURE);
  EXPECT_EQ(w.GetStatus().ConditionCode, TWCC_NODS);
}

TEST_F(Scanner, ClosingTheSourceWhileItScansStopsItsWorker) {
  ASSERT_TRUE(Select(0));
  ASSERT_TRUE(w.OpenSource());
  ASSERT_TRUE(w.EnableFeeder(TRUE));
  ASSERT_TRUE(w.Acquire(-1));
  // The feeder still has sheets to deliver, so the close meets a running acquisition.
  w.CloseDS();  // before any event was handled
  EXPECT_FALSE(w.DSOpen());
  EXPECT_FALSE(w.SourceEnabled());
  korvath::testing::Spin(200);  // the late events of the closed source are not taken
  EXPECT_TRUE(w.images.empty());
}

TEST_F(Scanner, WithoutAWindowTheLinkStaysDown) {
  // This window is never created and is separate from the fixture's, whose link is up; each call
  // must fail on its own without a handle.
  ScanWindow other;
  EXPECT_FALSE(other.InitTwain(nullptr));
  EXPECT_FALSE(other.DSMOpen());
  EXPECT_FALSE(other.SelectSource());
  EXPECT_FALSE(other.Acquire(-1));
}

}  // namespace
