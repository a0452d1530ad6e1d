// The window-free parts of the tool view template: the log buffer and the
// worker thread's events.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "log_buffer.h"
#include "tool_worker.h"

namespace {

using siltra::ToolLogBuffer;

// Copies by length instead of stopping at the terminator, so a wrong Length() or a stray zero
// inside the text makes the comparison fail.
std::u16string Text(const ToolLogBuffer& b) { return std::u16string(b.Data(), b.Length()); }

// The steps of a case run on one buffer, so each expected text builds on the step before it.
TEST(ToolLogBuffer, AppendsWrapsAndKeepsTheTailOfLongTexts) {
  struct Step {
    const char16_t* text;
    // Mode 2 adds CR LF after the text; modes 0 and 1 add nothing in these cases.
    int lineMode;
    bool wrapped;
    const char16_t* after;
  };
  struct Case {
    const char* name;
    // An append that would bring the length up to the wrap value drops the old text first: with
    // wrap 10, 5 + 5 starts over while 5 + 4 stays. The capacity includes the terminator, so a
    // capacity of 8 keeps 7 characters of "0123456789".
    size_t capacity, wrap;
    std::vector<Step> steps;
  } cases[] = {
      {"appends at the end", 64, 20, {{u"ab", 0, false, u"ab"}, {u"cd", 0, false, u"abcd"}}},
      {"line mode 2 adds CR LF", 64, 20, {{u"ab", 2, false, u"ab\r\n"}, {u"c", 1, false, u"ab\r\nc"}}},
      {"reaching the wrap starts over with the text",
       64,
       10,
       {{u"12345", 0, false, u"12345"}, {u"67890", 0, true, u"67890"}, {u"x", 0, false, u"67890x"}}},
      {"one short of the wrap stays", 64, 10, {{u"12345", 0, false, u"12345"}, {u"6789", 0, false, u"123456789"}}},
      {"the CR LF counts toward the wrap", 64, 10, {{u"1234567", 0, false, u"1234567"}, {u"8", 2, true, u"8\r\n"}}},
      {"a text longer than the wrap keeps its tail",
       64,
       8,
       {{u"abc", 0, false, u"abc"}, {u"0123456789AB", 0, true, u"456789AB"}}},
      {"a text longer than the buffer keeps its tail", 8, 100, {{u"0123456789", 0, true, u"3456789"}}},
      {"the tail may be the line end alone", 4, 100, {{u"abcdef", 2, true, u"f\r\n"}}},
      {"an empty text changes nothing", 16, 8, {{u"ab", 0, false, u"ab"}, {u"", 0, false, u"ab"}}},
  };
  for (const Case& c : cases) {
    ToolLogBuffer buffer(c.capacity, c.wrap);
    buffer.Reset();
    for (const Step& s : c.steps) {
      EXPECT_EQ(buffer.Append(s.text, 0, s.lineMode), s.wrapped) << c.name << " / " << buffer.Length();
      EXPECT_EQ(Text(buffer), s.after) << c.name;
      // The terminator sits just past the counted text, which is why the length has to stay below
      // the capacity even after a text was cut to its tail.
      EXPECT_EQ(buffer.Data()[buffer.Length()], u'\0') << c.name;
      EXPECT_LT(buffer.Length(), c.capacity) << c.name;
    }
  }
}

TEST(ToolLogBuffer, LengthLimitsTheCopyAndMissingBuffersDropText) {
  ToolLogBuffer buffer(32, 16);
  EXPECT_FALSE(buffer.Append(u"lost", 0, 0));  // not allocated yet
  EXPECT_EQ(buffer.Length(), 0u);
  buffer.Reset();
  // A length of 3 cuts the text before "def"; the 0 passed elsewhere means up to the terminator.
  // The CR LF of mode 2 comes on top of those three characters.
  buffer.Append(u"abcdef", 3, 2);
  EXPECT_EQ(Text(buffer), u"abc\r\n");
  // A null text adds nothing at all, not even the line end that mode 2 asks for.
  EXPECT_FALSE(buffer.Append(nullptr, 0, 2));
  EXPECT_EQ(Text(buffer), u"abc\r\n");
  buffer.Release();
  EXPECT_FALSE(buffer.Allocated());
  EXPECT_FALSE(buffer.Append(u"x", 0, 0));
}

TEST(ToolLogBuffer, ChangesTellTheNewTextOrAWrap) {
  ToolLogBuffer buffer(64, 10);
  buffer.Reset();
  EXPECT_TRUE(buffer.TakeChange().wrapped);  // a reset shows everything again
  buffer.Append(u"abc", 0, 0);
  buffer.Append(u"de", 0, 0);
  // Two appends since the last take are reported as one change, starting where the first of them
  // began.
  ToolLogBuffer::Change c = buffer.TakeChange();
  EXPECT_FALSE(c.wrapped);
  EXPECT_EQ(c.from, 0u);
  buffer.Append(u"fg", 0, 0);
  c = buffer.TakeChange();
  EXPECT_FALSE(c.wrapped);
  // Taking a change also consumes it: "abcde" was reported before, so the new text starts at 5.
  EXPECT_EQ(c.from, 5u);
  buffer.Append(u"hijk", 0, 0);  // 7 + 4 reaches 10
  c = buffer.TakeChange();
  EXPECT_TRUE(c.wrapped);
  EXPECT_EQ(c.from, 0u);
  EXPECT_EQ(Text(buffer), u"hijk");
}

TEST(ToolLogBuffer, TheDefaultSizesHoldFiveMillionCharacters) {
  // The capacity is more than twice the wrap length, so the wrap length decides here and not the
  // end of the allocation.
  ToolLogBuffer buffer(10240000, 5000000);
  buffer.Reset();
  const std::u16string line(1000, u'x');
  int wraps = 0;
  for (int i = 0; i < 5001; ++i) wraps += buffer.Append(line.c_str(), 0, 0) ? 1 : 0;
  EXPECT_EQ(wraps, 1);
  // The 5,000th line reaches the limit and starts over; the 5,001st follows it.
  EXPECT_EQ(buffer.Length(), 2000u);
}

// What the worker ran, in order.
struct Recorder {
  // The jobs add from the worker thread while the test thread polls, so both go through this lock.
  std::mutex lock;
  std::vector<std::string> ran;
  void Add(const char* what) {
    std::lock_guard<std::mutex> g(lock);
    ran.push_back(what);
  }
  // Returns a copy and leaves the record as it is, so a polling loop can call it repeatedly
  // without losing entries.
  std::vector<std::string> Take() {
    std::lock_guard<std::mutex> g(lock);
    return ran;
  }
};

// Polls on the calling thread every 2 ms. The condition is tested before the deadline, so one that
// already holds succeeds even with a timeout of 0.
bool WaitFor(const std::function<bool()>& done, int ms = 3000) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

TEST(ToolWorker, StopComesBeforeRunAllBeforeRunOne) {
  {
    // All three signalled before the thread starts: stop wins, nothing runs.
    Recorder r;
    // The first callback is the run-all job, the second the run-one job. The worker is declared
    // after the recorder and so destroyed before it, which matters because the jobs hold a
    // reference to the recorder.
    siltra::ToolWorker worker({[&] { r.Add("all"); }, [&] { r.Add("one"); }});
    worker.SignalRunOne();
    worker.SignalRunAll();
    worker.SignalStop();
    worker.Start();
    // Stop was signalled before the start, so the thread may have finished by now; Running() still
    // has to be true until the join.
    ASSERT_TRUE(worker.Running());
    worker.StopAndJoin();
    EXPECT_TRUE(r.Take().empty());
  }
  {
    // Run-one and run-all signalled: run-all first, each once (the events
    // are reset before the job runs).
    Recorder r;
    siltra::ToolWorker worker({[&] { r.Add("all"); }, [&] { r.Add("one"); }});
    worker.SignalRunOne();
    worker.SignalRunAll();
    worker.Start();
    ASSERT_TRUE(WaitFor([&] { return r.Take().size() >= 2; }));
    // The wait above ends at the second entry. The pause gives a job that wrongly ran twice time
    // to add a third.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(r.Take(), (std::vector<std::string>{"all", "one"}));
    worker.StopAndJoin();
    EXPECT_FALSE(worker.Running());
  }
}

TEST(ToolWorker, TheDestructorEndsAnIdleThread) {
  const auto start = std::chrono::steady_clock::now();
  {
    siltra::ToolWorker worker({nullptr, nullptr});
    worker.Start();
    worker.SignalRunAll();  // no job: nothing happens
  }
  // The inner scope has closed by now, so the measured time includes the destructor's wait for the
  // thread.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

}  // namespace
