// The playback stepper with explicit millisecond ticks: recorded gaps, the
// wait for an answer with and without the wait-for-packet flag, the 300 ms
// response time-out, the comparison, reverse mode, the loop and the skip.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "sim_playback.h"

namespace siltra {
namespace {

std::vector<BYTE> Bytes(std::initializer_list<int> values) {
  std::vector<BYTE> v;
  for (int x : values) v.push_back(static_cast<BYTE>(x));
  return v;
}

struct RecordingIo : SimPlaybackIo {
  uint32_t* clock = nullptr;
  bool canWrite = true;
  bool running = true;
  std::vector<std::pair<uint32_t, std::vector<BYTE>>> written;  // tick, bytes
  std::vector<std::u16string> log;
  int index = -1, total = -1;
  std::u16string times, entry;

  bool CanWrite() override { return canWrite; }
  int Write(const uart_sim_item_s& item) override {
    written.emplace_back(*clock, item.data);
    return item.length;
  }
  bool Running() override { return running; }
  std::u16string TimeText() override { return u"T"; }
  void Log(std::u16string line) override { log.push_back(std::move(line)); }
  void ShowIndex(int i, int t) override {
    index = i;
    total = t;
  }
  void ShowTimes(double elapsed, double delay) override { times = SimTimesText(elapsed, delay); }
  void ShowEntry(const uart_sim_item_s& item) override { entry = SimEntryText(item); }
};

class PlaybackStepper : public ::testing::Test {
 protected:
  PlaybackStepper() { io_.clock = &now_; }
  ~PlaybackStepper() override { ClearSimItemList(&items_); }
  // A log line: read or written, its bytes and its gap from the previous line.
  uart_sim_item_s* Add(bool read, std::vector<BYTE> data, double gapMs, std::u16string comment = u"") {
    auto* e = new uart_sim_item_s();
    e->is_receive = read ? 1 : 0;
    e->data = std::move(data);
    e->length = static_cast<int>(e->data.size());
    e->compare_length = e->length < 4 ? e->length : e->length / 2;
    e->delay_before_ms = items_.empty() ? 0 : gapMs;
    if (!items_.empty()) items_.back()->delay_after_ms = e->delay_before_ms;
    e->comment = std::move(comment);
    items_.push_back(e);
    return e;
  }
  SimPlayback Stepper() { return SimPlayback(items_, index_, current_, previous_, options_); }
  // One step a millisecond from now_ up to `end` (inclusive); now_ ends one past it.
  void RunUntil(uint32_t end) {
    while (now_ != end + 1) {
      Stepper().Step(now_, io_);
      ++now_;
    }
  }
  std::vector<uint32_t> WriteTicks() const {
    std::vector<uint32_t> t;
    for (const auto& w : io_.written) t.push_back(w.first);
    return t;
  }

  SimItemList items_;
  int index_ = 0;
  uart_sim_item_s* current_ = nullptr;
  uart_sim_item_s* previous_ = nullptr;
  sim_playback_options_s options_;
  RecordingIo io_;
  uint32_t now_ = 1000;
};

TEST_F(PlaybackStepper, WrittenLinesFollowTheirGapsAndTheLoopStartsAgain) {
  Add(false, Bytes({1}), 0);
  Add(false, Bytes({2}), 100);
  Add(false, Bytes({3}), 50, u"last");
  RunUntil(1160);
  // The first line again right after the last: the loop never ends.
  EXPECT_EQ(WriteTicks(), (std::vector<uint32_t>{1000, 1100, 1150, 1151}));
  EXPECT_EQ(io_.written[3].second, Bytes({1}));
  EXPECT_EQ(io_.log[0], u"T\tSENT(W) :\t01\r\n");
  EXPECT_EQ(items_[0]->write_result, 1);
}

TEST_F(PlaybackStepper, DisplaysOfTheEntryThatBecameCurrent) {
  Add(false, Bytes({1, 2, 3, 4}), 0);
  Add(true, Bytes({5, 6}), 1520, u"answer");
  Add(false, Bytes({7}), 260);
  Stepper().Step(now_, io_);  // the first frame goes at once
  EXPECT_EQ(io_.index, 1);
  EXPECT_EQ(io_.total, 3);
  EXPECT_EQ(SimIndexText(io_.index, io_.total), u"1/3");
  EXPECT_EQ(io_.entry, u"Len:2 BS:1.5 AS:0.3 (answer)");
  EXPECT_EQ(io_.times, u"0.0/1.5");
  EXPECT_EQ(current_, items_[1]);
  EXPECT_EQ(previous_, items_[0]);
  EXPECT_EQ(SimHexText(items_[0]->data.data(), 4), u"01 02 03 04");
}

TEST_F(PlaybackStepper, ReadLineWaitsForItsAnswerWhileTheWaitFlagIsOn) {
  Add(false, Bytes({1, 2, 3, 4}), 0);
  Add(true, Bytes({1, 2, 0xAA, 0xBB}), 10);
  Add(false, Bytes({5}), 20);
  RunUntil(6000);  // far past the 300 ms response time-out
  EXPECT_EQ(WriteTicks(), (std::vector<uint32_t>{1000}));
  ASSERT_EQ(io_.log.size(), 2u);
  EXPECT_EQ(io_.log[1], u"T\tWAIT(R) :\t01 02 AA BB\r\n");
  EXPECT_EQ(items_[1]->wait_tick, 1001u);

  // The answer starts with the written frame's first half: ready once the
  // next line's gap (delay_after_ms) has passed, then that line follows
  // after its own gap.
  EXPECT_TRUE(Stepper().Compare(Bytes({1, 2, 0x99}).data(), 3, 6000));
  EXPECT_EQ(items_[1]->matched, 1);
  RunUntil(6040);
  EXPECT_EQ(WriteTicks(), (std::vector<uint32_t>{1000, 6040}));
  EXPECT_EQ(items_[1]->matched, 0);
  EXPECT_EQ(items_[1]->wait_logged, 0);
}

TEST_F(PlaybackStepper, ForcedDelayAddsToEveryWait) {
  options_.forced_delay_ms = 100;
  Add(false, Bytes({1, 2}), 0);
  Add(true, Bytes({1, 2}), 0);
  Add(false, Bytes({3}), 20);
  RunUntil(1150);
  EXPECT_EQ(WriteTicks(), (std::vector<uint32_t>{1100}));
  EXPECT_TRUE(Stepper().Compare(Bytes({1, 2}).data(), 2, 1150));
  RunUntil(1390);
  // Ready at 1150 + 100 + 20; the next line after 100 + 20 more.
  EXPECT_EQ(WriteTicks(), (std::vector<uint32_t>{1100, 1390}));
}

TEST_F(PlaybackStepper, WithoutTheWaitFlagAnUnansweredReadTimesOutAfter300ms) {
  options_.wait_for_packet = false;
  Add(false, Bytes({1, 2, 3, 4}), 0);
  Add(true, Bytes({9, 9}), 10);
  Add(true, Bytes({8, 8}), 10);  // two reads in a row: each waits on its own
  Add(false, Bytes({5}), 20);
  RunUntil(1301);
  EXPECT_EQ(index_, 1);  // still waiting at 300 ms
  RunUntil(1302);
  EXPECT_EQ(index_, 2);  // passed after 301 ms
  EXPECT_EQ(items_[2]->wait_tick, 1302u);
  RunUntil(1603);
  EXPECT_EQ(index_, 3);
  RunUntil(1624);
  // The last line, then the first again at once (the loop).
  EXPECT_EQ(WriteTicks(), (std::vector<uint32_t>{1000, 1623, 1624}));
  EXPECT_EQ(items_[1]->timed_out, 0);  // cleared on moving on
}

TEST_F(PlaybackStepper, ReverseModeSendsReadLinesAndWaitsForWrittenOnes) {
  options_.reverse = true;
  options_.wait_for_packet = false;
  Add(false, Bytes({1, 2}), 0);
  Add(true, Bytes({3, 4}), 5);
  RunUntil(1400);
  ASSERT_FALSE(io_.log.empty());
  EXPECT_EQ(io_.log[0], u"T\tWAIT(R) :\t01 02\r\n");
  ASSERT_GE(io_.written.size(), 1u);
  EXPECT_EQ(io_.written[0].second, Bytes({3, 4}));
  EXPECT_EQ(io_.written[0].first, 1000u + 301 + 5);
}

TEST_F(PlaybackStepper, ClosedPortSkipsWrittenFramesAndGoesOn) {
  io_.canWrite = false;
  Add(false, Bytes({1}), 0);
  Add(false, Bytes({2}), 10);
  RunUntil(1010);
  EXPECT_EQ(index_, 2);  // both passed
  EXPECT_EQ(current_, items_[1]);
  RunUntil(1011);
  EXPECT_EQ(index_, 1);  // the loop passed the first line again
  EXPECT_EQ(previous_, items_[0]);
  EXPECT_TRUE(io_.written.empty());
  EXPECT_TRUE(io_.log.empty());
}

TEST_F(PlaybackStepper, TickWrapAroundDoesNotStall) {
  now_ = 0xFFFFFFF0u;
  Add(false, Bytes({1}), 0);
  Add(false, Bytes({2}), 50);
  RunUntil(0x22);
  EXPECT_EQ(WriteTicks(), (std::vector<uint32_t>{0xFFFFFFF0u, 0x22u}));
}

TEST_F(PlaybackStepper, ComparisonWithThePreviousEntry) {
  struct Case {
    const char* name;
    std::vector<BYTE> frame;
    bool match;
  } cases[] = {
      {"first half equal", Bytes({1, 2, 7, 7}), true},  {"exactly the compared bytes", Bytes({1, 2}), true},
      {"shifted right by one", Bytes({0, 1, 9}), true}, {"shifted left by one", Bytes({2, 9}), true},
      {"different", Bytes({3, 4, 1, 2}), false},        {"too short for every form", Bytes({1}), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearSimItemList(&items_);
    uart_sim_item_s* sent = Add(false, Bytes({1, 2, 3, 4}), 0);
    uart_sim_item_s* wait = Add(true, Bytes({0xEE, 0xEE}), 0);
    previous_ = sent;
    current_ = wait;
    EXPECT_EQ(Stepper().Compare(c.frame.data(), static_cast<int>(c.frame.size()), 777), c.match);
    EXPECT_EQ(wait->matched, c.match ? 1 : 0);
    EXPECT_EQ(wait->match_tick, 777u);  // stamped whether or not it matched
  }
}

TEST_F(PlaybackStepper, ComparisonReferenceAndWhenNothingIsCompared) {
  uart_sim_item_s* wait = Add(true, Bytes({5, 6, 7, 8}), 0);
  // No previous entry: the waiting entry's own bytes.
  current_ = wait;
  EXPECT_TRUE(Stepper().Compare(Bytes({5, 6}).data(), 2, 10));
  // A one-byte reference compares nothing, but the wait is stamped.
  uart_sim_item_s* one = Add(false, Bytes({5}), 0);
  wait->matched = 0;
  previous_ = one;
  EXPECT_FALSE(Stepper().Compare(Bytes({5, 6}).data(), 2, 20));
  EXPECT_EQ(wait->match_tick, 20u);
  // A current entry that does not wait: nothing touched. A set flag stays set.
  current_ = one;
  EXPECT_FALSE(Stepper().Compare(Bytes({5}).data(), 1, 30));
  EXPECT_EQ(one->match_tick, 0u);
  current_ = nullptr;
  EXPECT_FALSE(Stepper().Compare(Bytes({5}).data(), 1, 30));
  wait->matched = 1;
  current_ = wait;
  previous_ = nullptr;
  Stepper().Compare(Bytes({0, 0}).data(), 2, 40);
  EXPECT_EQ(wait->matched, 1);
}

TEST_F(PlaybackStepper, SkipMovesToTheNextEntryUntilTheLast) {
  Add(false, Bytes({1}), 0);
  Add(true, Bytes({2, 2}), 5000);
  Add(false, Bytes({3}), 7000, u"third");
  RunUntil(1001);  // the first sent, the read line waiting
  ASSERT_EQ(index_, 1);
  ASSERT_EQ(items_[1]->wait_logged, 1);
  EXPECT_TRUE(Stepper().Skip(2000, io_));
  EXPECT_EQ(index_, 2);
  EXPECT_EQ(current_, items_[2]);
  EXPECT_EQ(previous_, items_[1]);
  EXPECT_EQ(items_[2]->start_tick, 2000u);
  EXPECT_EQ(io_.index, 2);
  EXPECT_EQ(io_.entry, u"Len:1 BS:7.0 AS:0.0 (third)");
  EXPECT_EQ(items_[1]->wait_logged, 0);  // it waits afresh on the next loop
  EXPECT_FALSE(Stepper().Skip(2001, io_));
  EXPECT_EQ(index_, 2);
}

TEST_F(PlaybackStepper, FirstPassWithAnIndexOutsideTheSchedule) {
  Add(false, Bytes({1}), 0);
  Add(false, Bytes({2}), 0);
  index_ = -1;  // a negative index starts at the last entry
  Stepper().Step(now_, io_);
  ASSERT_EQ(io_.written.size(), 1u);
  EXPECT_EQ(io_.written[0].second, Bytes({2}));
  ClearSimItemList(&items_);
  current_ = previous_ = nullptr;
  index_ = 0;
  Stepper().Step(now_, io_);  // an empty schedule does nothing
  EXPECT_EQ(io_.written.size(), 1u);
}

}  // namespace
}  // namespace siltra
