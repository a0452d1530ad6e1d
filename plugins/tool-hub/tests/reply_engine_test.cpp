// The simulator's schedule without windows: entries built from row
// snapshots, the rule match, the reply frame and the send thread's wait.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/sync.h"
#include "serial_modbus.h"
#include "sim_schedule.h"

namespace {

using namespace siltra;
using Bytes = std::vector<BYTE>;

Bytes Data(const uart_sim_item_s& item) { return item.data; }

sim_row_snapshot_s Row(int use, DWORD type, int hex, const char16_t* command) {
  sim_row_snapshot_s row;
  row.use = use;
  row.type = type;
  row.hex = hex;
  row.command = command;
  return row;
}

TEST(BuildSimItem, WhichRowsQualifyAndWhatBytesTheyGive) {
  struct Case {
    const char* name;
    sim_row_snapshot_s row;
    sim_build_opts_s opts;
    bool built;
    Bytes data;
    int compare;
  };
  sim_build_opts_s serial;           // operation mode 1, no marks, any run
  sim_build_opts_s server = serial;  // the reply server
  server.run_value = 2;
  sim_build_opts_s marks = serial;  // marks on: their low bytes around hex frames
  marks.use_stx_etx = 1;
  marks.start_mark = 0x01FD;
  marks.end_mark = 0x02FE;
  sim_build_opts_s android = marks;  // operation mode 2: no frame bytes
  android.operation_mode = 2;
  const Case cases[] = {
      {"use off", Row(0, 1, 1, u"01 02"), serial, false, {}, 0},
      {"empty text", Row(1, 1, 1, u"  \t"), serial, false, {}, 0},
      {"empty text of type 11 is taken", Row(1, 11, 0, u""), serial, true, {}, 0},
      {"reply server skips SEND rows", Row(1, 1, 1, u"01 02"), server, false, {}, 0},
      {"reply server skips an empty type-11 row", Row(1, 11, 0, u""), server, false, {}, 0},
      {"reply server takes RECV rows", Row(1, 4, 1, u"01 02"), server, true, {1, 2}, 2},
      {"hex, trimmed", Row(1, 1, 1, u" 0a-1B ff\r\n"), serial, true, {0x0A, 0x1B, 0xFF}, 3},
      {"hex with the marks' low bytes", Row(1, 1, 1, u"01 02 03"), marks, true, {0xFD, 1, 2, 3, 0xFE}, 2},
      {"text is ANSI, marks not added", Row(1, 1, 0, u"AB C"), marks, true, {'A', 'B', ' ', 'C'}, 2},
      {"Korean text in the ANSI code page", Row(1, 1, 0, u"가"), serial, true, {0xB0, 0xA1}, 2},
      {"eight bytes compare four", Row(1, 1, 1, u"1 2 3 4 5 6 7 8"), serial, true, {1, 2, 3, 4, 5, 6, 7, 8}, 4},
      {"Android mode: hex row without bytes", Row(1, 4, 1, u"01 02"), android, true, {}, 0},
      {"Android mode: text row without bytes", Row(1, 1, 0, u"tap 10,20"), android, true, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<uart_sim_item_s> item(BuildSimItem(c.row, c.opts));
    ASSERT_EQ(item != nullptr, c.built);
    if (!item) continue;
    EXPECT_EQ(Data(*item), c.data);
    EXPECT_EQ(item->length, static_cast<int>(c.data.size()));
    EXPECT_EQ(item->compare_length, c.compare);
    EXPECT_EQ(item->is_receive, c.row.type == 4 ? 1 : 0);
    EXPECT_EQ(item->send_count, 0);
    EXPECT_EQ(item->matched, 0);
  }
}

TEST(BuildSimItem, CarriesCodesDelaysAndTextsOfTheRow) {
  struct Case {
    int codeLength;
    Bytes code;  // what the entry keeps of 11 22 33 44 55 66 77 88
  } cases[] = {{0, {0, 0, 0, 0, 0, 0, 0, 0}},
               {1, {0x11, 0, 0, 0, 0, 0, 0, 0}},
               {2, {0x11, 0x22, 0, 0, 0, 0, 0, 0}},
               {12, {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.codeLength);
    sim_row_snapshot_s row = Row(1, 4, 1, u"AA");
    row.code_length = c.codeLength;
    const BYTE code[8] = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88};
    std::copy(code, code + 8, row.code);
    std::copy(code, code + 8, row.response_code);
    row.pre_command = u"pre";
    row.reply_text = u"OK$(PARAM)";
    row.response_delay = 1.5;
    row.sleep_after = 2.01;
    std::unique_ptr<uart_sim_item_s> item(BuildSimItem(row, sim_build_opts_s()));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->code_length, c.codeLength);
    EXPECT_EQ(Bytes(item->code, item->code + 8), c.code);
    EXPECT_EQ(Bytes(item->response_code, item->response_code + 8), c.code);
    EXPECT_EQ(item->code[8], 0);
    EXPECT_EQ(item->pre_command, u"pre");
    EXPECT_EQ(item->reply_text, u"OK$(PARAM)");
    EXPECT_DOUBLE_EQ(item->response_delay, 1.5);
    EXPECT_DOUBLE_EQ(item->sleep_after, 2.01);
  }
}

// A schedule of rules: (code length, first two code bytes).
struct Rules {
  SimItemList list;
  explicit Rules(std::initializer_list<std::pair<int, Bytes>> rules) {
    for (const auto& r : rules) {
      auto* item = new uart_sim_item_s();
      item->code_length = static_cast<BYTE>(r.first);
      std::copy(r.second.begin(), r.second.end(), item->code);
      list.push_back(item);
    }
  }
  ~Rules() { ClearSimItemList(&list); }
  int IndexOf(const uart_sim_item_s* item) const {
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i] == item) return static_cast<int>(i);
    return -1;
  }
};

TEST(FindRuleByCode, FirstRuleWithACodeLengthWhoseTwoBytesMatch) {
  struct Case {
    const char* name;
    Bytes frame;
    int want;  // index of the rule found, -1 none
  } cases[] = {
      {"two rules share 01 02: the first answers", {0x01, 0x02, 0x09}, 1},
      {"code length 0 never matches", {0x07, 0x08}, -1},
      {"code length 1 still compares two bytes", {0x05, 0x06}, 3},
      {"code length 1, second byte differs", {0x05, 0x07}, -1},
      {"no rule", {0x0F, 0x0F, 0x0F}, -1},
      {"a frame shorter than two bytes", {0x01}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rules rules{{0, {0x07, 0x08}}, {2, {0x01, 0x02}}, {4, {0x01, 0x02, 0x0F}}, {1, {0x05, 0x06}}};
    uart_sim_item_s* found =
        FindRuleByCode(rules.list, c.frame.data(), static_cast<int>(c.frame.size()), kSimEchoLength);
    EXPECT_EQ(rules.IndexOf(found), c.want);
    for (size_t i = 0; i < rules.list.size(); ++i)
      EXPECT_EQ(rules.list[i]->matched, static_cast<int>(i) == c.want ? 1 : 0) << i;
  }
}

Bytes Repeat(BYTE b, size_t n) { return Bytes(n, b); }

TEST(BuildReplyFrame, MarksCodeTextAndParameterBytes) {
  sim_reply_marks_s defaults;  // "#02 #03" and "#0C #0A"
  defaults.sot[0] = 0x02;
  defaults.sot[1] = 0x03;
  defaults.sot_count = 2;
  defaults.eot[0] = 0x0C;
  defaults.eot[1] = 0x0A;
  defaults.eot_count = 2;
  sim_reply_marks_s none;
  sim_reply_marks_s one;
  one.sot[0] = 0x7E;
  one.sot_count = 1;
  one.eot[0] = 0x7F;
  one.eot_count = 1;
  const Bytes frame = {0x01, 0x02, 0x33, 0x34};
  const BYTE code56[20] = {0x05, 0x06, 0x07};
  const BYTE code0[20] = {0x00, 0x06};
  struct Case {
    const char* name;
    const BYTE* code;
    std::u16string text;
    Bytes received;
    sim_reply_marks_s marks;
    SimReply result;
    Bytes bytes;
  };
  const std::u16string prefix999(999, u'x'), prefix1000(1000, u'x');
  const Case cases[] = {
      {"two letters and $(PARAM)",
       code56,
       u"AB$(PARAM)",
       frame,
       defaults,
       SimReply::kSend,
       {0x02, 0x03, 0x05, 0x06, 'A', 'B', 0x33, 0x34, 0x0C, 0x0A}},
      {"what follows $(PARAM) is not sent",
       code56,
       u"A$(PARAM)tail",
       frame,
       none,
       SimReply::kSend,
       {0x05, 0x06, 'A', 0x33, 0x34}},
      {"a response code starting with 0 is left out",
       code0,
       u"OK",
       frame,
       one,
       SimReply::kSend,
       {0x7E, 'O', 'K', 0x7F}},
      {"empty text and code 0: nothing", code0, u"", frame, defaults, SimReply::kNothing, {}},
      {"empty text with a code sends the code",
       code56,
       u"",
       frame,
       defaults,
       SimReply::kSend,
       {0x02, 0x03, 0x05, 0x06, 0x0C, 0x0A}},
      {"$(PARAM) without a received frame", code0, u"P$(PARAM)", {}, none, SimReply::kSend, {'P'}},
      {"$(PARAM) of a frame of two bytes", code0, u"$(PARAM)", {0x01, 0x02}, none, SimReply::kSend, {}},
      {"Korean text in the ANSI code page", code0, u"가", frame, none, SimReply::kSend, {0xB0, 0xA1}},
      {"999 characters before $(PARAM) and one parameter byte",
       code0,
       prefix999 + u"$(PARAM)",
       {0x01, 0x02, 0x33},
       none,
       SimReply::kSend,
       [&] {
         Bytes b = Repeat('x', 999);
         b.push_back(0x33);
         return b;
       }()},
      {"1000 characters before $(PARAM) are refused",
       code0,
       prefix1000 + u"$(PARAM)",
       frame,
       none,
       SimReply::kPrefixTooLong,
       {}},
      {"a frame of exactly 1000 bytes", code56, std::u16string(994, u'y'), frame, defaults, SimReply::kSend,
       [&] {
         Bytes b = {0x02, 0x03, 0x05, 0x06};
         Bytes y = Repeat('y', 994);
         b.insert(b.end(), y.begin(), y.end());
         b.push_back(0x0C);
         b.push_back(0x0A);
         return b;
       }()},
      {"a frame of 1001 bytes is refused", code56, std::u16string(995, u'y'), frame, defaults, SimReply::kTooLong, {}},
      {"parameter bytes push the frame over 1000",
       code0,
       std::u16string(990, u'z') + u"$(PARAM)",
       [&] {
         Bytes b = {0x01, 0x02};
         Bytes p = Repeat(0x55, 11);
         b.insert(b.end(), p.begin(), p.end());
         return b;
       }(),
       none,
       SimReply::kTooLong,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const sim_reply_s reply =
        BuildReplyFrame(c.code, c.text, c.received, static_cast<int>(c.received.size()), c.marks, kSimEchoLength);
    EXPECT_EQ(reply.result, c.result);
    EXPECT_EQ(reply.bytes, c.bytes);
  }
}

TEST(BuildReplyFrame, RefusalsSayHowBig) {
  const BYTE code[20] = {0x05, 0x06};
  sim_reply_marks_s none;
  const Bytes frame = {0x01, 0x02};
  EXPECT_EQ(BuildReplyFrame(code, std::u16string(1200, u'a'), frame, 2, none, 2).size, 1202);
  EXPECT_EQ(BuildReplyFrame(code, std::u16string(1500, u'a') + u"$(PARAM)", frame, 2, none, 2).size, 1500);
}

TEST(SimHexText, UpperCaseJoined) {
  const BYTE b[] = {0x0A, 0xFF, 0x00};
  EXPECT_EQ(SimHexText(b, 3, u' '), u"0A FF 00");
  EXPECT_EQ(SimHexText(b, 3, u'-'), u"0A-FF-00");
  EXPECT_EQ(SimHexText(b, 0, u' '), u"");
}

TEST(ModbusCrc, HandVector) {
  const BYTE request[] = {0x11, 0x03, 0x00, 0x6B, 0x00, 0x03};
  const WORD crc = CSerialModbus::CalcModbusCRC(request, 6);
  EXPECT_EQ(crc & 0xFF, 0x76);
  EXPECT_EQ(crc >> 8, 0x87);
}

// ---- the send thread's wait -------------------------------------------------------------------------

struct SendLoop {
  HANDLE events[kSimEventCount] = {};
  std::mutex lock;
  std::vector<int> steps;
  std::atomic<int> count{0};
  std::thread thread;
  std::atomic<bool> ended{false};
  SendLoop() {
    EXPECT_TRUE(CreateSimEvents(events));
    thread = std::thread([this] {
      RunSimSendLoop(events, [this](int e) {
        std::lock_guard<std::mutex> l(lock);
        steps.push_back(e);
        ++count;
      });
      ended = true;
    });
  }
  ~SendLoop() {
    if (thread.joinable()) {
      SetEvent(events[0]);
      thread.join();
    }
    CloseSimEvents(events);
  }
  bool WaitSteps(int n, int ms) {
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (count.load() < n && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return count.load() >= n;
  }
  std::vector<int> Steps() {
    std::lock_guard<std::mutex> l(lock);
    return steps;
  }
};

TEST(SimSendLoop, LowestSignalledEventWinsAndRepeats) {
  SendLoop loop;
  SetEvent(loop.events[3]);
  SetEvent(loop.events[1]);
  // Until the reply event has run 15 steps (the playback may run a few first).
  auto replySteps = [&] {
    const std::vector<int> s = loop.Steps();
    return std::count(s.begin(), s.end(), 1);
  };
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (replySteps() < 15 && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ResetEvent(loop.events[3]);  // the playback's first, so that it cannot run after the reply's goes
  ResetEvent(loop.events[1]);
  // Only the playback may have run before the reply event was set; after it, never.
  const std::vector<int> steps = loop.Steps();
  int replies = 0;
  for (size_t i = 0; i < steps.size(); ++i) {
    EXPECT_TRUE(steps[i] == 1 || steps[i] == 3) << steps[i];
    if (i > 0 && steps[i - 1] == 1) {
      EXPECT_EQ(steps[i], 1) << i;
    }
    replies += steps[i] == 1;
  }
  EXPECT_GE(replies, 15);
}

TEST(SimSendLoop, PausesAboutOneMillisecondBetweenSteps) {
  SendLoop loop;
  const auto start = std::chrono::steady_clock::now();
  SetEvent(loop.events[2]);
  ASSERT_TRUE(loop.WaitSteps(50, 3000));
  ResetEvent(loop.events[2]);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  EXPECT_GE(ms.count(), 45);  // 50 steps with a 1 ms pause after each
}

TEST(SimSendLoop, QuitWinsOverRunEventsEndsAtOnceAndResetsItself) {
  SendLoop loop;
  SetEvent(loop.events[1]);
  ASSERT_TRUE(loop.WaitSteps(3, 3000));
  const auto start = std::chrono::steady_clock::now();
  SetEvent(loop.events[0]);
  loop.thread.join();
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  EXPECT_LT(ms.count(), 100);
  EXPECT_TRUE(loop.ended);
  EXPECT_EQ(WaitForSingleObject(loop.events[0], 0), static_cast<DWORD>(WAIT_TIMEOUT));
  EXPECT_EQ(WaitForSingleObject(loop.events[1], 0), WAIT_OBJECT_0);  // the run's event stays as it was
}

TEST(SimSendLoop, QuitBeforeAnyStepRunsNone) {
  SendLoop loop;
  SetEvent(loop.events[0]);
  SetEvent(loop.events[1]);
  SetEvent(loop.events[3]);
  loop.thread.join();
  EXPECT_EQ(loop.count.load(), 0);
}

}  // namespace
