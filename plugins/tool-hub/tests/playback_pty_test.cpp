// The playback end to end: the simulator in the hub, its port a "COM n" that
// the profile maps to one end of a pty pair, a scripted device on the other
// end; the send thread steps on a manual millisecond clock that the test
// moves, so every gap and time-out is exact.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app_run_setting.h"
#include "message_boxes.h"
#include "platform/base/format.h"
#include "platform/sys/profile.h"
#include "pty_device.h"
#include "pty_link.h"
#include "serial_comm.h"
#include "siltra_test_hub.h"
#include "test_env.h"
#include "test_helpers.h"

namespace {

using Bytes = std::vector<uint8_t>;
using korvath::testing::MessageBoxes;

constexpr int kComNumber = 8;

// Written 31 22 33 44, then the device's answer is awaited (its first half
// is the written frame's), then 55 66 after 200 ms. No frame holds 11 or
// 13: the port's default software flow control takes them as XON/XOFF.
constexpr char kLog[] =
    "SEND,2022-10-26 14:52:27,0,638023927479564549,PC,W,COM1,HEX,ask,31 22 33 44\n"
    "RECV,2022-10-26 14:52:27,0,638023927480564549,PC,R,COM1,HEX,answer,31 22 99 99\n"
    "SEND,2022-10-26 14:52:27,0,638023927482564549,PC,W,COM1,HEX,next,55 66\n";

class PlaybackPtyTest : public siltra_test::HubFixture {
 protected:
  void BeforeOpen() override {
    ASSERT_TRUE(link_.ok());
    ASSERT_TRUE(platform::AppProfile().WriteProfileString(u"SerialPorts",
                                                          platform::StrFormatT(u"COM%d", kComNumber).c_str(),
                                                          korvath::testing::W(link_.PortPath()).c_str()));
    settings_.uart_option.use_stx_etx = 0;  // each read is one frame
  }
  void SetUp() override {
    HubFixture::SetUp();
    sim().m_fnTicks = [this] { return now_.load(); };
  }
  void TearDown() override {
    if (sim().m_nRunState.load() != siltra::kRunIdle) sim().StopRun();
    device_.Stop();
    HubFixture::TearDown();
  }
  siltra::CUARTSimulateWnd& sim() { return hub().simulator; }

  // Connected, the log chosen in edit 3658.
  void Prepare(const std::string& log) {
    sim().m_nComPort = kComNumber;
    ASSERT_EQ(sim().ConnectComPort(FALSE, FALSE), 1);
    const std::u16string path = korvath::testing::W(WriteProgramFile("sim.csv", log));
    sim().m_szSimLogPath = path;
    sim().m_editServer.SetWindowText(path.c_str());
  }
  // Prepared, then the playback started (its question answered Yes).
  void Start(const std::string& log) {
    ASSERT_NO_FATAL_FAILURE(Prepare(log));
    MessageBoxes boxes;
    ASSERT_EQ(sim().StartStopRun(siltra::kRunPlayback, TRUE, nullptr, nullptr), siltra::kRunPlayback)
        << (boxes.shown.empty() ? std::string("no box") : korvath::testing::U(boxes.Last()));
  }
  void Advance(uint32_t ms) { now_ += ms; }
  // What the device read within `ms`, once `count` bytes came (and no more for 30 ms).
  Bytes Received(size_t count, int ms = 2000) {
    device_.WaitFor(count, ms);
    device_.StaysQuiet(30);
    return device_.Take();
  }
  template <class Pred>
  bool Eventually(Pred pred, int ms = 2000) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    do {
      sim().DrainPosted();
      if (pred()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    } while (std::chrono::steady_clock::now() < until);
    return false;
  }
  int Index() {
    std::lock_guard<std::mutex> lock(sim().m_schedLock);
    return sim().m_nCurIndex;
  }
  bool CurrentMatched() {
    std::lock_guard<std::mutex> lock(sim().m_schedLock);
    return sim().m_pCurItem && sim().m_pCurItem->matched;
  }
  std::u16string Log() {
    sim().DrainPosted();
    const auto& b = sim().LogBuffer();
    return b.Data() ? std::u16string(b.Data(), b.Length()) : std::u16string();
  }

  std::atomic<uint32_t> now_{100000};
  testing_support::PtyLink link_;
  testing_support::PtyDevice device_{link_};
};

TEST_F(PlaybackPtyTest, ReplaysWithTheRecordedGapsAndWaitsForTheAnswer) {
  ASSERT_NO_FATAL_FAILURE(Start(kLog));
  EXPECT_EQ(Received(4), (Bytes{0x31, 0x22, 0x33, 0x44}));
  // The read line waits without a time limit (the wait-for-packet flag).
  ASSERT_TRUE(Eventually([&] { return Index() == 1; }));
  Advance(5000);
  EXPECT_TRUE(device_.StaysQuiet(100));

  // The answer matches the written frame's first half; the next line goes
  // after the read line's delay_after_ms (200) and its own gap (200).
  device_.Send({0x31, 0x22, 0x77});
  ASSERT_TRUE(Eventually([&] { return CurrentMatched(); }));
  Advance(199);
  EXPECT_TRUE(device_.StaysQuiet(50));
  Advance(1);
  ASSERT_TRUE(Eventually([&] { return Index() == 2; }));
  Advance(199);
  EXPECT_TRUE(device_.StaysQuiet(50));
  Advance(1);
  // After the last line the first comes again at once.
  EXPECT_EQ(Received(6), (Bytes{0x55, 0x66, 0x31, 0x22, 0x33, 0x44}));

  const std::u16string log = Log();
  EXPECT_NE(log.find(u"\tSENT(W) :\t31 22 33 44\r\n"), std::u16string::npos);
  EXPECT_NE(log.find(u"\tWAIT(R) :\t31 22 99 99\r\n"), std::u16string::npos);
  EXPECT_NE(log.find(u"RECV(R) :\t\t31 22 77\r\n"), std::u16string::npos) << korvath::testing::U(log);
  EXPECT_NE(log.find(u"\tSENT(W) :\t55 66\r\n"), std::u16string::npos);
  // 100-ns stamps: the read line's gaps are 100 and 200 ms.
  EXPECT_TRUE(Eventually([&] { return sim().m_lblStatus.GetWindowText() == u"Len:4 BS:0.1 AS:0.2 (answer)"; }));
  EXPECT_EQ(sim().m_lblCount.GetWindowText(), u"1/3");

  // Stopped: nothing more goes out, the entries stay.
  sim().StopRun();
  Advance(100000);
  EXPECT_TRUE(device_.StaysQuiet(100));
  std::lock_guard<std::mutex> lock(sim().m_schedLock);
  ASSERT_EQ(sim().m_vSimItems.size(), 3u);
  EXPECT_EQ(sim().m_vSimItems[0]->write_result, 4);  // what the port took
  EXPECT_EQ(sim().m_vSimItems[2]->write_result, 2);
}

TEST_F(PlaybackPtyTest, ToolbarRunToggleStartsAndStopsThePlayback) {
  ASSERT_NO_FATAL_FAILURE(Prepare(kLog));
  MessageBoxes boxes;  // every question answered Yes
  sim().SendMessage(WM_COMMAND, siltra::kCmdRunToggle, 0);
  EXPECT_EQ(sim().m_nRunState.load(), siltra::kRunPlayback);
  EXPECT_EQ(sim().m_chkRun.GetCheck(), BST_CHECKED);
  EXPECT_EQ(Received(4), (Bytes{0x31, 0x22, 0x33, 0x44}));
  sim().SendMessage(WM_COMMAND, siltra::kCmdRunToggle, 0);
  EXPECT_EQ(boxes.Last(), u"시뮬레이션을 종료할까요 ?");
  EXPECT_EQ(sim().m_nRunState.load(), siltra::kRunIdle);
  EXPECT_EQ(sim().m_chkRun.GetCheck(), BST_UNCHECKED);
}

TEST_F(PlaybackPtyTest, WithoutTheWaitFlagTheReadLineTimesOutAfter300ms) {
  sim().m_bWaitRecvPkt = 0;
  ASSERT_NO_FATAL_FAILURE(Start(kLog));
  EXPECT_EQ(Received(4), (Bytes{0x31, 0x22, 0x33, 0x44}));
  ASSERT_TRUE(Eventually([&] {
    std::lock_guard<std::mutex> lock(sim().m_schedLock);
    return sim().m_pCurItem && sim().m_pCurItem->wait_logged;
  }));
  Advance(300);
  EXPECT_TRUE(device_.StaysQuiet(60));
  EXPECT_EQ(Index(), 1);
  Advance(1);  // passed: the next line follows after its own 200 ms
  ASSERT_TRUE(Eventually([&] { return Index() == 2; }));
  Advance(199);
  EXPECT_TRUE(device_.StaysQuiet(50));
  Advance(1);
  EXPECT_EQ(Received(6), (Bytes{0x55, 0x66, 0x31, 0x22, 0x33, 0x44}));
}

TEST_F(PlaybackPtyTest, ClosedPortSkipsTheWritesAndTheSkipButtonMovesOn) {
  ASSERT_NO_FATAL_FAILURE(Start(kLog));
  EXPECT_EQ(Received(4), (Bytes{0x31, 0x22, 0x33, 0x44}));
  ASSERT_TRUE(Eventually([&] { return Index() == 1; }));
  sim().m_bConfirmPopup = 0;
  sim().SkipCurrentItem();  // past the read line without an answer
  EXPECT_EQ(Index(), 2);
  ASSERT_TRUE(Eventually([&] { return sim().m_lblCount.GetWindowText() == u"2/3"; }));
  sim().m_pSerial->ClosePort();
  Advance(1000);
  ASSERT_TRUE(Eventually([&] { return Index() == 1; }));  // went round without writing
  EXPECT_TRUE(device_.Take().empty());
}

}  // namespace
