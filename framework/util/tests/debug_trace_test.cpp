#include "debug_trace.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/base/codepage.h"
#include "platform/base/debug_output.h"

namespace {

TEST(DebugTrace, LineLayout) {
  platform::ScopedDebugOutputCapture out;
  struct Case {
    const char* tag;
    const char* file;
    const char* message;
    std::string line;
  } cases[] = {
      {"UI", "view", "ok", "\nUI: [I] [view:12] ok\n"},
      {nullptr, "view", "ok", "\n[I] [view:12] ok\n"},
      {"", "view", "ok", "\n[I] [view:12] ok\n"},
      {"UI", nullptr, nullptr, "\nUI: [I] [:12] \n"},
  };
  for (const Case& c : cases) {
    out.Clear();
    _logPrintOutA(c.tag, 'I', "unused", c.file, 12, c.message);
    EXPECT_EQ(out.Text(), c.line);
  }
}

TEST(DebugTrace, LongLinesAreCutAt2499) {
  platform::ScopedDebugOutputCapture out;
  const std::string longFile(3000, 'f');
  _logPrintOutA("T", 'E', nullptr, longFile.c_str(), 1, "m");
  EXPECT_EQ(out.Text().size(), 2499u);
  EXPECT_EQ(out.Text().substr(0, 9), "\nT: [E] [");
  // A line of exactly 2,499 characters is whole.
  out.Clear();
  const std::string file(2499 - std::string("\n[E] [:1] m\n").size(), 'g');
  _logPrintOutA(nullptr, 'E', nullptr, file.c_str(), 1, "m");
  EXPECT_EQ(out.Text(), "\n[E] [" + file + ":1] m\n");
}

TEST(DebugTrace, TraceAFormatsAndCutsAt1999) {
  platform::ScopedDebugOutputCapture out;
  _traceA("NET", 'W', "", "conn.cpp", 7, "%s=%d", "port", 80);
  EXPECT_EQ(out.Text(), "\nNET: [W] [conn.cpp:7] port=80\n");

  out.Clear();
  const std::string big(3000, 'x');
  _traceA(nullptr, 'I', nullptr, "f", 1, "%s", big.c_str());
  EXPECT_EQ(out.Text(), "\n[I] [f:1] " + std::string(1999, 'x') + "\n");

  out.Clear();
  _traceA("T", 'I', nullptr, nullptr, 1, "no file");  // no source file: nothing
  _traceA("T", 'I', nullptr, "f", 1, "");             // empty message: nothing
  _traceA("T", 'I', nullptr, "f", 1, "%s", "");
  _traceA("T", 'I', nullptr, "f", 1, nullptr);
  EXPECT_EQ(out.Count(), 0);
}

TEST(DebugTrace, TraceWConvertsToAnsiAndDropsWhatDoesNotFit) {
  platform::ScopedDebugOutputCapture out;
  _traceW("UI", 'I', nullptr, "timer.cpp", 42, u"타이머 %d %s", 3, u"끝");
  EXPECT_EQ(out.Text(), "\nUI: [I] [timer.cpp:42] " + platform::WideToAnsi(u"타이머 3 끝") + "\n");

  out.Clear();
  const std::u16string big(3000, u'x');
  _traceW(nullptr, 'I', nullptr, "f", 1, u"%s", big.c_str());  // does not fit: nothing
  const std::u16string edge(2000, u'y');
  _traceW(nullptr, 'I', nullptr, "f", 1, u"%s", edge.c_str());
  _traceW(nullptr, 'I', nullptr, nullptr, 1, u"no file");
  _traceW(nullptr, 'I', nullptr, "f", 1, u"");
  EXPECT_EQ(out.Count(), 0);
  const std::u16string fits(1999, u'z');
  _traceW(nullptr, 'I', nullptr, "f", 1, u"%s", fits.c_str());
  EXPECT_EQ(out.Text(), "\n[I] [f:1] " + std::string(1999, 'z') + "\n");
}

}  // namespace
