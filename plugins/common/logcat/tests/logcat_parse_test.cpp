// The threadtime parser: which lines are threadtime lines, the six words and
// their limits, the tag and message copies, and the record list.
#include <gtest/gtest.h>

#include <string>

#include "logcat_record.h"

namespace {

using kvlog::logcat_record_s;
using kvlog::LogcatRecordList;

// A text of the record, "(none)" for a null pointer.
std::u16string Text(const char16_t* s) { return s ? std::u16string(s) : u"(none)"; }

std::u16string Repeat(char16_t c, size_t n) { return std::u16string(n, c); }

// "12-17 07:33:52.123  4821  5678 <level> <rest>": blanks at 5, 18, 24, 30, 32.
std::u16string Threadtime(char16_t level, const std::u16string& rest) {
  return u"12-17 07:33:52.123  4821  5678 " + std::u16string(1, level) + u" " + rest;
}

struct Case {
  const char* what;
  std::u16string line;
  std::u16string date, time, pid, tid, level, tag, message;
};

class ParseLines : public ::testing::Test {
 protected:
  void TearDown() override { kvlog::FreeLogcatRecords(&list); }
  LogcatRecordList list;
};

TEST_F(ParseLines, FieldsOfEachLine) {
  const std::u16string none = u"(none)";
  const std::u16string thirtyThree = u"12-17 07:33:52.123  4821  5678 I ";
  ASSERT_EQ(thirtyThree.size(), 33u);
  const Case cases[] = {
      {"the example line", u"12-17 07:33:52.123  4821  5678 I ActivityManager: Start proc", u"12-17", u"07:33:52.123",
       u"4821", u"5678", u"I", u"ActivityManager", u"Start proc"},
      {"34 characters", thirtyThree + u"X", u"12-17", u"07:33:52.123", u"4821", u"5678", u"I", u"X", none},
      {"33 characters", thirtyThree, u"", u"", u"", u"", u"", u"12-17 07:33:52.123  4821  5678 I", none},
      {"level V", Threadtime(u'V', u"T: m"), u"12-17", u"07:33:52.123", u"4821", u"5678", u"V", u"T", u"m"},
      {"level D", Threadtime(u'D', u"T: m"), u"12-17", u"07:33:52.123", u"4821", u"5678", u"D", u"T", u"m"},
      {"level I", Threadtime(u'I', u"T: m"), u"12-17", u"07:33:52.123", u"4821", u"5678", u"I", u"T", u"m"},
      {"level W", Threadtime(u'W', u"T: m"), u"12-17", u"07:33:52.123", u"4821", u"5678", u"W", u"T", u"m"},
      {"level E", Threadtime(u'E', u"T: m"), u"12-17", u"07:33:52.123", u"4821", u"5678", u"E", u"T", u"m"},
      {"level F", Threadtime(u'F', u"T: m"), u"12-17", u"07:33:52.123", u"4821", u"5678", u"F", u"T", u"m"},
      {"level A is no level", Threadtime(u'A', u"T: m"), u"", u"", u"", u"", u"",
       u"12-17 07:33:52.123  4821  5678 A T: m", none},
      {"a lower-case level", Threadtime(u'i', u"T: m"), u"", u"", u"", u"", u"",
       u"12-17 07:33:52.123  4821  5678 i T: m", none},
      {"a CR-only line", u"\r", u"", u"", u"", u"", u"", u"", none},
      {"an empty line", u"", u"", u"", u"", u"", u"", none, none},
      {"a long tag keeps 99", Threadtime(u'W', Repeat(u'x', 130) + u" msg"), u"12-17", u"07:33:52.123", u"4821",
       u"5678", u"W", Repeat(u'x', 99), u"msg"},
      {"a colon past 99 is not seen", Threadtime(u'W', Repeat(u'y', 100) + u":z msg"), u"12-17", u"07:33:52.123",
       u"4821", u"5678", u"W", Repeat(u'y', 99), u"msg"},
      {"a tag without a colon", Threadtime(u'D', u"MyTag msg text"), u"12-17", u"07:33:52.123", u"4821", u"5678", u"D",
       u"MyTag", u"msg text"},
      {"a tag ends at its first colon", Threadtime(u'D', u"a:b:c m"), u"12-17", u"07:33:52.123", u"4821", u"5678", u"D",
       u"a", u"m"},
      {"a tag beginning with a colon", Threadtime(u'E', u":Tag msg"), u"12-17", u"07:33:52.123", u"4821", u"5678", u"E",
       none, u"msg"},
      {"a padded tag leaves its colon to the message", Threadtime(u'I', u"chatty  : uid=1000"), u"12-17",
       u"07:33:52.123", u"4821", u"5678", u"I", u"chatty", u": uid=1000"},
      {"tabs between words", Threadtime(u'I', u"\tTag:\t \tmsg\twith  tabs"), u"12-17", u"07:33:52.123", u"4821",
       u"5678", u"I", u"Tag", u"msg\twith  tabs"},
      {"a trailing CR stays in the message", Threadtime(u'I', u"Tag: hello\r"), u"12-17", u"07:33:52.123", u"4821",
       u"5678", u"I", u"Tag", u"hello\r"},
      {"a tag word with a CR", Threadtime(u'I', u"Tag\r"), u"12-17", u"07:33:52.123", u"4821", u"5678", u"I", u"Tag",
       none},
      {"nothing after the level", thirtyThree + u" \t ", u"12-17", u"07:33:52.123", u"4821", u"5678", u"I", none, none},
      {"a line without its date keeps 9 of its first word", Repeat(u' ', 5) + Threadtime(u'I', u"Tag: m").substr(5),
       u"07:33:52.", u"4821", u"5678", u"I", u"Tag:", u"m", none},
      {"another line is trimmed into the tag", u" \t--------- beginning of main\r\n", u"", u"", u"", u"", u"",
       u"--------- beginning of main", none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    logcat_record_s* r = kvlog::ParseLogcatLine(&list, c.line.c_str(), static_cast<int>(c.line.size()));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(Text(r->date), c.date);
    EXPECT_EQ(Text(r->time), c.time);
    EXPECT_EQ(Text(r->pid), c.pid);
    EXPECT_EQ(Text(r->tid), c.tid);
    EXPECT_EQ(Text(r->level), c.level);
    EXPECT_EQ(Text(r->tag), c.tag);
    EXPECT_EQ(Text(r->message), c.message);
  }
}

TEST_F(ParseLines, LineIndexesCountTheListAndTheListOwnsTheRecords) {
  const std::u16string line = Threadtime(u'I', u"Tag: m");
  for (int i = 0; i < 3; ++i) {
    logcat_record_s* r = kvlog::ParseLogcatLine(&list, line.c_str(), static_cast<int>(line.size()));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->line, i);
    EXPECT_EQ(list.back(), r);
  }
  EXPECT_EQ(list.size(), 3u);
  kvlog::FreeLogcatRecords(&list);
  EXPECT_TRUE(list.empty());
  kvlog::FreeLogcatRecords(nullptr);  // ignored
}

TEST_F(ParseLines, MissingListOrLineAppendsNothing) {
  const std::u16string line = Threadtime(u'I', u"Tag: m");
  EXPECT_EQ(kvlog::ParseLogcatLine(nullptr, line.c_str(), static_cast<int>(line.size())), nullptr);
  EXPECT_EQ(kvlog::ParseLogcatLine(&list, nullptr, 40), nullptr);
  EXPECT_TRUE(list.empty());
}

TEST_F(ParseLines, TheLengthBoundsTheLine) {
  // Only the given characters are read: cut before the level, the line is no threadtime line.
  const std::u16string line = Threadtime(u'I', u"Tag: message");
  logcat_record_s* cut = kvlog::ParseLogcatLine(&list, line.c_str(), 31);
  ASSERT_NE(cut, nullptr);
  EXPECT_EQ(Text(cut->tag), u"12-17 07:33:52.123  4821  5678");
  const std::u16string shortMessage = Threadtime(u'I', u"Tag: mess");
  logcat_record_s* part = kvlog::ParseLogcatLine(&list, line.c_str(), static_cast<int>(shortMessage.size()));
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(Text(part->message), u"mess");
  // A negative length reads up to the terminator.
  logcat_record_s* whole = kvlog::ParseLogcatLine(&list, line.c_str(), -1);
  ASSERT_NE(whole, nullptr);
  EXPECT_EQ(Text(whole->message), u"message");
}

}  // namespace
