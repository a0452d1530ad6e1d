/*
 * Feeds work log entries, logcat lines and console output to the text parsers and checks the
 * fields they extract. Positions are compared as offsets into the input, with -1 for a text in
 * which nothing is found. Outputs are mostly preset to values no row expects, so a field that a
 * parser fails to write shows up. The Korean literals and the narrow byte strings are part of the
 * cases, so the encoding of this source matters.
 */
#include "str_worklog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "test_helpers.h"

namespace {

using korvath::testing::Off;

TEST(WorkLogTest, IssueSymbolAtFirstBracket) {
  struct Case {
    const TCHAR* text;
    long offset;
    // The progress comes from the marker word: 진행중 gives 10, 진행 and ISSUE 20, 절반 50, 거의완료 90 and
    // 완료 100. ISSUE is accepted in all capitals or all small letters, but not as "Issue".
    int progress;
  } cases[] = {
      {u"x [완료 #3]", 2, 100}, {u"[진행중 #1]", 0, 10},  {u"[진행 #1]", 0, 20},    {u"[done]", -1, 0},
      {u"[ISSUE #4]", 0, 20},   {u"[issue #4]", 0, 20},   {u"[Issue #4]", -1, 0}, {u"[해결]", 0, 100},
      {u"[RESOLVED]", 0, 100},  {u"[절반]", 0, 50},       {u"[반절]", 0, 50},     {u"[FIXED]", 0, 100},
      {u"[거의완료]", 0, 90},   {u"[x] [완료]", -1, 0},   {u"no tag", -1, 0},     {u"", -1, 0},
  };
  for (const auto& c : cases) {
    // Starts at a value no marker has, so the 0 expected for a text without a marker must have
    // been written by the call.
    int progress = -5;
    // Just the first bracket is judged: in "[x] [완료]" the second one is not considered.
    EXPECT_EQ(Off(c.text, StrGetLogIssueSymbolTextPos(c.text, &progress)), c.offset) << c.offset;
    EXPECT_EQ(progress, c.progress);
  }
  EXPECT_EQ(StrGetLogIssueSymbolTextPos(nullptr, nullptr), nullptr);
}

// One entry with the fields expected from its status tag. A text without a tag still yields a
// title, taken from behind a leading "[제목]" or "제목]" label.
struct TagCase {
  const TCHAR* text;
  long offset;
  // The id runs from behind the '#' to a blank, tab, comma, ')' or the closing bracket, so
  // "abc-12" stays whole.
  const TCHAR* id;
  // Blanks in front of the title are dropped, but one before the next tag is kept, as in "Title ".
  const TCHAR* title;
  // A number in the tag wins over the marker: "거의완료 #9 95" gives 95, not 90. Without a number the
  // marker's value counts, so a plain ISSUE gives 20.
  int progress;
  // A day counts as 8 hours: 2d3h30m is 16 + 3 + 0.5 = 19.5, and 45m is 0.75.
  double hours;
  // Category words are matched in several spellings: RnD, R&D and rnd all give 1, and both skip
  // and No.Report give 7. An unlisted word such as "other" gives 0.
  int category;
};

TEST(WorkLogTest, StatusTagFields) {
  const TagCase cases[] = {
      {u"[ISSUE #12 50%, 2d3h30m, RnD] Fix login", 0, u"12", u"Fix login", 50, 19.5, 1},
      {u"[ISSUE #12 50%, 2d3h30m, R&D] Fix login", 0, u"12", u"Fix login", 50, 19.5, 1},
      {u"[ISSUE #12 50%, 2d30m, rnd] Fix", 0, u"12", u"Fix", 50, 16.5, 1},
      {u"[진행 #87, 30, 4H, 중요]  로그인 수정", 0, u"87", u"로그인 수정", 30, 4, 6},
      {u"[완료 #5 done, 1D, weekreport] x", 0, u"5", u"x", 100, 8, 4},       // no number: the marker's
      {u"[ISSUE #7 10-, 45m-, skip]", 0, u"7", u"", 10, 0.75, 7},            // '-' before ',' dropped
      {u"[ISSUE #7) 10, 1h, No.Report]", 0, u"7", u"", 10, 1, 7},
      {u"[ISSUE #7\t10,,MonthReport]", 0, u"7", u"", 10, 0, 5},
      {u"[ISSUE #7 10, 1h, other]", 0, u"7", u"", 10, 1, 0},
      {u"[ISSUE #abc-12]  Title [완료 #3] next", 0, u"abc-12", u"Title ", 20, 0, 0},  // cut at the next tag
      {u"note [거의완료 #9 95] body", 5, u"9", u"body", 95, 0, 0},
      {u"[x] [해결 #1] t", 4, u"1", u"t", 100, 0, 0},
      {u"[완료] done", 0, u"", u"done", 100, 0, 0},                           // no '#'
      {u"[완료 done] #1", 0, u"", u"#1", 100, 0, 0},                          // '#' behind the ']'
      {u"  [제목] Plain title", -1, u"", u"Plain title", 0, 0, 0},
      {u"제목]Plain", -1, u"", u"Plain", 0, 0, 0},
      {u"", -1, u"", u"", 0, 0, 0},
  };
  for (const auto& c : cases) {
    // The id buffer holds 199 characters and a terminator, the cut that the limits test below
    // relies on.
    TCHAR id[200] = u"junk", title[1000] = u"junk";
    int progress = -1, category = -1;
    double hours = -1;
    EXPECT_EQ(Off(c.text, StrGetLogTagStartPos(c.text, id, title, &progress, &hours, &category)), c.offset)
        << "case " << (&c - cases);
    EXPECT_EQ(std::u16string(id), c.id);
    EXPECT_EQ(std::u16string(title), c.title);
    EXPECT_EQ(progress, c.progress);
    EXPECT_DOUBLE_EQ(hours, c.hours);
    EXPECT_EQ(category, c.category);
  }
  // Each output is optional; the position is returned even when no field is asked for.
  EXPECT_EQ(StrGetLogTagStartPos(u"[ISSUE #1 5]", nullptr, nullptr, nullptr, nullptr, nullptr) != nullptr, true);
  EXPECT_EQ(StrGetLogTagStartPos(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), nullptr);
}

TEST(WorkLogTest, StatusTagLimits) {
  // The id is cut at 199 characters, the inside read up to 1,989.
  std::u16string text = u"[ISSUE #" + std::u16string(300, u'7') + u"]";
  TCHAR id[200];
  StrGetLogTagStartPos(text.c_str(), id, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(std::u16string(id), std::u16string(199, u'7'));
  // The closing bracket and the 3h stand behind 2,000 filler characters, so the id in front is
  // still read while the hours come out as 0.
  text = u"[ISSUE #1 " + std::u16string(2000, u'x') + u", 3h]";  // fields beyond 1,989: not read
  double hours = -1;
  StrGetLogTagStartPos(text.c_str(), id, nullptr, nullptr, &hours, nullptr);
  EXPECT_EQ(std::u16string(id), u"1");
  EXPECT_EQ(hours, 0);
  text = u"[ISSUE #1 99999999999999999999%, 99999999999d]";  // numbers saturate, never overflow
  int progress = 0;
  // Both numbers are too large for 32 bits; a wrapped result could turn negative, which the two
  // checks would catch.
  StrGetLogTagStartPos(text.c_str(), id, nullptr, &progress, &hours, nullptr);
  EXPECT_GT(progress, 0);
  EXPECT_GT(hours, 0);
}

// The order matters: cause, improvement, fourth section, remaining work, attachments. Split passes
// them by index, in the same order as the section buffers.
const TCHAR* const kCommitMarkers[5] = {u"[원인]", u"[개선내용]", u"[검증방법]", u"[TODO]", u"[첨부그림]"};

// Holds the outputs of one split. The text buffers have no initial value, so they may be read only
// after Split has filled them. Each holds 999 characters and a terminator.
struct Sections {
  TCHAR title[1000], cause[1000], improvement[1000], fourth[1000], remaining[1000], attachments[1000];
  int progress = 0;
  void Split(const TCHAR* entry, const TCHAR* const markers[5] = kCommitMarkers) {
    StrSplitLogText(entry, title, cause, improvement, fourth, remaining, attachments, nullptr, markers[0], markers[1],
                    markers[2], markers[3], markers[4], &progress);
  }
};

TEST(WorkLogTest, SplitsEntryWithKoreanMarkers) {
  struct Case {
    const TCHAR* entry;
    // Set just by digits joined to the marker, as in 진행30. The 50% of "[ISSUE #3 50%]" is not
    // taken, and the result is then -1, which differs from the 0 that the member starts with.
    int progress;
    // Section headings are found in more forms than the markers passed in: "원인:" without brackets,
    // and variants such as 개선내역, 남은일, "to do" and 파일첨부.
    const TCHAR *title, *cause, *improvement, *fourth, *remaining, *attachments;
  } cases[] = {
      {u"[진행30 #7] Title\n원인: a\n[개선내용] b\n[TODO] c", 30, u"Title", u"a", u"b", u"", u"c", u""},
      {u"[제목] 로그인 오류\n[원인] 세션 만료\n[개선내용] 재시도\n[검증방법] 수동 확인\n[TODO] 문서\n[첨부그림] a.png", -1,
       u"로그인 오류", u"세션 만료", u"재시도", u"수동 확인", u"문서", u"a.png"},
      {u"[완료 #3] 제목만", -1, u"제목만", u"", u"", u"", u"", u""},
      {u"[진행중 #3] T\n개선내역: x\n남은일: y", -1, u"T", u"", u"x", u"", u"y", u""},
      {u"[ISSUE #3 50%] T [개선 내역] x [to do] y [파일첨부] z", -1, u"T", u"", u"x", u"", u"y", u"z"},
      {u"[FIXED #3] T", -1, u"[FIXED #3] T", u"", u"", u"", u"", u""},  // only the listed markers are skipped
      {u"[진행 7] T", -1, u"[진행 7] T", u"", u"", u"", u"", u""},       // no '#': not a tag
      // A section whose next marker stands before it runs to the end.
      {u"T\n[TODO] later\n[개선내용] now", -1, u"T", u"", u"now", u"", u"later\n[개선내용] now", u""},
      {u"   \t", -1, u"", u"", u"", u"", u"", u""},
  };
  for (const auto& c : cases) {
    // A fresh object for each row, so no section text is carried over from the row before.
    Sections s;
    s.Split(c.entry);
    EXPECT_EQ(s.progress, c.progress);
    EXPECT_EQ(std::u16string(s.title), c.title);
    EXPECT_EQ(std::u16string(s.cause), c.cause);
    EXPECT_EQ(std::u16string(s.improvement), c.improvement);
    EXPECT_EQ(std::u16string(s.fourth), c.fourth);
    EXPECT_EQ(std::u16string(s.remaining), c.remaining);
    EXPECT_EQ(std::u16string(s.attachments), c.attachments);
  }
}

TEST(WorkLogTest, SplitNeedsMarkersAndCutsSections) {
  Sections s;
  // An empty fourth marker makes the split refuse the entry: the sections come back empty and the
  // progress is -1.
  const TCHAR* noFourth[5] = {u"[원인]", u"[개선내용]", u"", u"[TODO]", u"[첨부그림]"};
  // Puts a title in place first, so the check below proves that a refused split clears it.
  s.title[0] = u'x';
  s.title[1] = 0;
  s.Split(u"T\n[원인] a", noFourth);
  EXPECT_EQ(s.title[0], 0);
  EXPECT_EQ(s.cause[0], 0);
  EXPECT_EQ(s.progress, -1);
  // A null attachment marker is refused as well, unlike the empty one further down.
  const TCHAR* noAttach[5] = {u"[원인]", u"[개선내용]", u"[검증]", u"[TODO]", nullptr};
  s.Split(u"T\n[원인] a", noAttach);
  EXPECT_EQ(s.cause[0], 0);
  const TCHAR* emptyAttach[5] = {u"[원인]", u"[개선내용]", u"[검증]", u"[TODO]", u""};
  s.Split(u"T\n[원인] a [첨부파일] f", emptyAttach);  // an empty attachment marker: built-ins only
  EXPECT_EQ(std::u16string(s.cause), u"a");
  EXPECT_EQ(std::u16string(s.attachments), u"f");

  const std::u16string longCause = u"T\n[원인] " + std::u16string(1500, u'원') + u"\n[TODO] t";
  s.Split(longCause.c_str());
  EXPECT_EQ(std::u16string(s.cause), std::u16string(999, u'원'));
  EXPECT_EQ(std::u16string(s.remaining), u"t");
  EXPECT_EQ(StrSplitLogText(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                            nullptr, nullptr, nullptr, nullptr),
            0);
}

// One logcat line with the expected parts. Layout 1 has the level and tag joined by a slash,
// layout 2 has two number columns before the level, and 0 means that neither fits.
struct LineCase {
  const char* line;
  int layout;
  char level;
  // In layout 1 the bracketed number stays part of the tag, as in "AndroidRuntime( 1234)".
  const char* tag;
  // Date and time can be filled although the line is rejected: a bad level letter is met after
  // both were read, while "12/17" fails at the date and leaves them empty.
  const char* date;
  const char* time;
  const char* message;  // null: not a logcat line; "" + tag null: tag start
};

TEST(LogcatLineTest, BothLayouts) {
  const LineCase cases[] = {
      {"12-17 03:40:37.123  2051  2078 I MyTag: hello", 2, 'I', "MyTag", "12-17", "03:40:37.123", "hello"},
      {"12-17 03:40:37.123  2051  2078 W ActivityManager  :   Slow op", 2, 'W', "ActivityManager", "12-17",
       "03:40:37.123", "Slow op"},
      {"01-02 23:59:59.999 E/AndroidRuntime( 1234): FATAL EXCEPTION", 1, 'E', "AndroidRuntime( 1234)", "01-02",
       "23:59:59.999", "FATAL EXCEPTION"},
      {"01-02 23:59:59.999 D/Tag(  77): 한글 메시지", 1, 'D', "Tag(  77)", "01-02", "23:59:59.999", "한글 메시지"},
      {"12-17 03:40:37.123  2051  2078 E \xC7\xD1\xB1\xDB : \xB8\xDE\xBD\xC3\xC1\xF6", 2, 'E', "\xC7\xD1\xB1\xDB",
       "12-17", "03:40:37.123", "\xB8\xDE\xBD\xC3\xC1\xF6"},  // CP949 tag and message
      {"12-17 03:40:37.123  2051  2078 X MyTag: hello", 0, 0, "", "12-17", "03:40:37.123", nullptr},  // bad level
      {"12-17 03:40:37.123 Q/Tag( 1): message here", 0, 0, "", "12-17", "03:40:37.123", nullptr},
      {"12/17 03:40:37.123  2051  2078 I MyTag: hello", 0, 0, "", "", "", nullptr},
      {"12-17 03:40:37.123  2051  2078 I", 0, 0, "", "12-17", "03:40:37.123", nullptr},  // no blank at 32
      {"12-17 03:40:37.123 I/x", 0, 0, "", "", "", nullptr},            // too short
      {"", 0, 0, "", "", "", nullptr},
  };
  for (const auto& c : cases) {
    int layout = -1, level = -1;
    // Date and time are exact fits: "12-17" needs 6 and "03:40:37.123" needs 13 characters with
    // the terminator.
    char tag[100] = "junk", date[6] = "junk", time[13] = "junk";
    // A length of 0 means that the line runs to its terminator.
    const char* got = StrIsPhelmorMsgLineA(c.line, 0, &layout, &level, tag, date, time);
    if (c.message)
      EXPECT_STREQ(got, c.message) << c.line;
    else
      EXPECT_EQ(got, nullptr) << c.line;
    EXPECT_EQ(layout, c.layout) << c.line;
    EXPECT_EQ(level, c.level) << c.line;
    EXPECT_STREQ(tag, c.tag) << c.line;
    EXPECT_STREQ(date, c.date) << c.line;
    EXPECT_STREQ(time, c.time) << c.line;
  }
}

TEST(LogcatLineTest, TagStartWithoutTagOutOrColonAndLengths) {
  const char* line = "12-17 03:40:37.123  2051  2078 I MyTag: hello";
  // Without a tag buffer the result is the start of the tag and not of the message. The level
  // stands at 31 and a blank at 32, so the tag begins at 33.
  EXPECT_EQ(Off(line, StrIsPhelmorMsgLineA(line, 0, nullptr, nullptr, nullptr, nullptr, nullptr)), 33);
  char tag[100] = "junk";
  const char* noColon = "12-17 03:40:37.123  2051  2078 I just text";
  // Without a ':' there is no tag to split off, so the result is again offset 33 and the tag is
  // emptied.
  EXPECT_EQ(Off(noColon, StrIsPhelmorMsgLineA(noColon, 0, nullptr, nullptr, tag, nullptr, nullptr)), 33);
  EXPECT_STREQ(tag, "");
  // A given length ends the line: the ':' behind it is not seen.
  EXPECT_EQ(Off(line, StrIsPhelmorMsgLineA(line, 37, nullptr, nullptr, tag, nullptr, nullptr)), 33);
  // 31 characters end right before the level letter, so the line is rejected.
  EXPECT_EQ(StrIsPhelmorMsgLineA(line, 31, nullptr, nullptr, tag, nullptr, nullptr), nullptr);
  // The tag is cut at 99 characters.
  const std::string longTag = std::string("12-17 03:40:37.123  2051  2078 V ") + std::string(150, 'T') + ": m";
  // The message behind the ':' is found although the tag does not fit its buffer.
  EXPECT_STREQ(StrIsPhelmorMsgLineA(longTag.c_str(), 0, nullptr, nullptr, tag, nullptr, nullptr), "m");
  EXPECT_EQ(std::string(tag), std::string(99, 'T'));

  const TCHAR* w = u"12-17 03:40:37.123  2051  2078 F 태그: 메시지";
  int layout = 0, level = 0;
  TCHAR wtag[100], date[6], time[13];
  const TCHAR* msg = StrIsPhelmorMsgLine(w, 0, &layout, &level, wtag, date, time);
  ASSERT_NE(msg, nullptr);
  EXPECT_EQ(std::u16string(msg), u"메시지");
  EXPECT_EQ(std::u16string(wtag), u"태그");
  EXPECT_EQ(std::u16string(date), u"12-17");
  EXPECT_EQ(std::u16string(time), u"03:40:37.123");
  EXPECT_EQ(layout, PHELMOR_LAYOUT_THREADTIME);
  EXPECT_EQ(level, 'F');
  EXPECT_EQ(StrIsPhelmorMsgLine(nullptr, 0, &layout, &level, wtag, date, time), nullptr);
  // The call before left the threadtime layout here, so the 0 was written by the null call.
  EXPECT_EQ(layout, 0);
}

TEST(ConsoleResultTest, JudgesAndAbbreviates) {
  struct Case {
    const char* text;
    // 0 is a failure and 1 a success. Words such as "error" or "failed" count at the start of the
    // text, and with the case shown, so " error: x" and "all failed" pass. "failed to" also counts
    // further in.
    int result;
  } cases[] = {{"Build failed to start", 0}, {"error: x", 0},   {"OK", 1},         {"cannot open", 0},
               {"failed", 0},                {"Invalid arg", 0}, {"invalid arg", 1}, {" error: x", 1},
               {"all failed", 1},            {"", 1}};
  for (const auto& c : cases) EXPECT_EQ(StrParseResultLogMsgA(c.text, 0, nullptr, nullptr, 0), c.result) << c.text;
  EXPECT_EQ(StrParseResultLogMsgA(nullptr, 0, nullptr, nullptr, 10), 0);
  // The three characters "OK " end before the failing phrase.
  EXPECT_EQ(StrParseResultLogMsgA("OK failed to ", 3, nullptr, nullptr, 10), 1);  // the length ends the text

  TCHAR out[300];
  int len = -1;
  EXPECT_EQ(StrParseResultLogMsgA("빌드 성공", 0, out, &len, 100), 1);
  EXPECT_EQ(std::u16string(out), u"빌드 성공");
  // The length counts wide characters, not the bytes of the narrow input.
  EXPECT_EQ(len, 5);

  const std::string text = "line one\nline two\nlast line\n";  // 28 characters
  EXPECT_EQ(StrParseResultLogMsgA(text.c_str(), 0, out, &len, 10), 1);
  // The limit of 10 sets the head, "line one" with its LF and one more letter; the last line is
  // then added behind the note, so the result is longer than the limit.
  const std::u16string want = u"line one\nl\n....(**abbreviated**)....\nlast line\n";
  EXPECT_EQ(std::u16string(out), want);
  EXPECT_EQ(len, static_cast<int>(want.size()));

  const std::string big = std::string(500, 'x') + "\n" + std::string(300, 'y');  // one LF: the tail behind it
  EXPECT_EQ(StrParseResultLogMsgA(big.c_str(), 0, out, &len, 50), 1);
  EXPECT_EQ(std::u16string(out), std::u16string(50, u'x') + u"\n....(**abbreviated**)....\n" +
                                     std::u16string(100, u'y'));
  // 50 characters of head, 27 for the note with its two LFs and 100 of the tail make 177.
  EXPECT_EQ(len, 177);
  out[0] = u'#';
  // With a limit of 0 the text is judged as usual, but the output is emptied.
  EXPECT_EQ(StrParseResultLogMsgA("x", 0, out, &len, 0), 1);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(len, 0);
}

}  // namespace
