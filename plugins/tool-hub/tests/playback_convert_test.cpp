// Serial-monitor text into the "DEBUG_LOG" workbook: the counted lines, the
// field split and the MS rule; the book read back by python3-openpyxl.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comm_log_convert.h"
#include "playback_test_util.h"

namespace siltra {
namespace {

using playback_test::U16;

TEST(PlaybackConvert, CountedLinesByTheirKeyword) {
  struct Case {
    const char16_t* line;
    bool counted;
  } cases[] = {
      {u"> SEND : a,b", true},
      {u"> SEND: a", true},
      {u">SEND: a", true},
      {u"> RECEIVE : a", true},
      {u"> RECEIVE: a", true},
      {u">RECEIVE: a", true},
      {u"  \t> RECEIVE: a", true},
      {u">SEND : a", false},
      {u"> send : a", false},
      {u"x > SEND : a", false},
      {u"", false},
      {u"> SENT : a", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsCommLogLine(c.line), c.counted) << std::string(c.line, c.line + 12);
}

TEST(PlaybackConvert, FieldsOfACountedLine) {
  struct Case {
    const char* name;
    const char16_t* line;
    std::vector<std::u16string> fields;
  } cases[] = {
      {"ten plain fields",
       u"> SEND : 2022-10-26 14:52:27,638,123,PC,W,COM1,HEX,c,01 02",
       {u"> SEND : 2022-10-26 14:52:27", u"638", u"123", u"PC", u"W", u"COM1", u"HEX", u"c", u"01 02", u""}},
      {"quoted comment keeps its commas",
       u"T,t,0,1,PC,W,COM1,HEX,\"a, b, c\",01",
       {u"T", u"t", u"0", u"1", u"PC", u"W", u"COM1", u"HEX", u"a, b, c", u"01"}},
      {"quoted DATA is the rest of the line",
       u"T,t,0,1,PC,W,COM1,HEX,c,\"x, y, z\"\r",
       {u"T", u"t", u"0", u"1", u"PC", u"W", u"COM1", u"HEX", u"c", u"x, y, z"}},
      {"short line: the rest empty",
       u"> RECEIVE: only",
       {u"> RECEIVE: only", u"", u"", u"", u"", u"", u"", u"", u"", u""}},
      {"more than ten fields: the rest dropped",
       u"0,1,2,3,4,5,6,7,8,9,10,11",
       {u"0", u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"9"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Counted lines only: prefix the keyword when the case has none.
    std::u16string line = c.line;
    if (!IsCommLogLine(line)) line = u"> SEND : " + line;
    std::vector<comm_log_row_s> rows = SplitCommLogText(line + u"\n");
    ASSERT_EQ(rows.size(), 1u);
    for (int i = 1; i < kCommLogFields; ++i)
      EXPECT_EQ(rows[0].fields[i], c.fields[static_cast<size_t>(i)]) << "field " << i;
  }
}

TEST(PlaybackConvert, MsCellGetsTheTickGapWhenMsIsNotPositive) {
  const std::u16string text =
      u"header line\r\n"
      u"> SEND : x,t,0,1000,PC,W,COM1,HEX,,01\r\n"
      u"  > RECEIVE: x,t,0,1250,PC,R,COM1,HEX,,02\r\n"
      u"> SEND : x,t,7,1300,PC,W,COM1,HEX,,03\r\n"  // MS given: kept as text
      u"> SEND : x,t,0,1200,PC,W,COM1,HEX,,04\r\n"  // TICK went down: no gap
      u"> SEND : x,t,0,0,PC,W,COM1,HEX,,05\r\n"     // TICK 0: no gap
      u"> SEND : x,t,0,100,PC,W,COM1,HEX,,06";      // previous TICK 0: no gap
  std::vector<comm_log_row_s> rows = SplitCommLogText(text);
  ASSERT_EQ(rows.size(), 6u);
  const bool gap[] = {false, true, false, false, false, false};
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].ms_is_gap, gap[i]) << i;
  EXPECT_EQ(rows[1].gap, 250);
  EXPECT_EQ(rows[0].fields[2], u"0");
}

class PlaybackConvertBook : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!playback_test::HaveOpenpyxl()) GTEST_SKIP() << "python3-openpyxl is missing";
    dir_ = korvath::testing::MakeTempDir("playback_convert");
  }
  std::string dir_;
};

TEST_F(PlaybackConvertBook, DebugLogSheetWithHeaderFormatsAndRows) {
  const std::u16string text =
      u"> SEND : 1,2022-10-26 14:52:27,0,638023927479564549,PC,W,COM1,HEX,\"a, b\",14 55 07\r\n"
      u"> RECEIVE : 2,2022-10-26 14:52:28,0,638023927484715048,PC,R,COM1,HEX,,\"14 55, 07\"\r\n"
      u"noise\n";
  const std::string book = dir_ + "/out/simulate_log.xlsx";  // the folder is made
  ASSERT_TRUE(WriteCommLogBook(SplitCommLogText(text), U16(book)));
  const std::string script = R"PY(
import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
assert wb.sheetnames == ["DEBUG_LOG"], wb.sheetnames
ws = wb["DEBUG_LOG"]
def row(r):
    return [ws.cell(row=r, column=c).value for c in range(1, 11)]
assert row(1) == ["TYPE", "TIME", "MS", "TICK", "DEVICE", "R/W", "PORT", "HEX", "COMMENT", "DATA"], row(1)
assert ws.max_row == 3, ws.max_row
assert row(2) == ["> SEND : 1", "2022-10-26 14:52:27", "0", "638023927479564549", "PC", "W", "COM1", "HEX",
                  "a, b", "14 55 07"], row(2)
r3 = row(3)
assert r3[0] == "> RECEIVE : 2" and r3[8] in ("", None), r3
assert r3[2] == 5150499 and isinstance(r3[2], (int, float)), r3
assert r3[3] == "638023927484715048" and r3[9] == "14 55, 07", r3
widths = {k: d.width for k, d in ws.column_dimensions.items()}
for letter, w in zip("ABCDEFGHIJ", [10, 16, 6, 16, 8, 5, 8, 6, 15, 83]):
    assert abs(widths.get(letter, 0) - w) < 1, (letter, widths)
for c in range(1, 11):
    h = ws.cell(row=1, column=c)
    assert h.font.name == "Times New Roman" and float(h.font.sz) == 11 and h.font.b, h.font
    assert h.font.color.indexed == 12, h.font.color
    assert h.alignment.horizontal == "center" and h.alignment.vertical == "center", h.alignment
    assert h.fill.fill_type == "solid" and h.fill.fgColor.indexed == 31, h.fill
    for side in (h.border.left, h.border.right, h.border.top, h.border.bottom):
        assert side.style == "thin" and side.color.indexed == 8, side
    d = ws.cell(row=3, column=c)
    assert d.font.name == "Times New Roman" and float(d.font.sz) == 9 and not d.font.b, d.font
    assert d.alignment.horizontal == "left" and d.alignment.vertical == "center" and d.alignment.wrap_text, d.alignment
    assert d.fill.fill_type is None, d.fill
    for side in (d.border.left, d.border.right, d.border.top, d.border.bottom):
        assert side.style == "thin" and side.color.indexed == 8, side
)PY";
  const auto r = playback_test::RunPython(dir_, script, book);
  EXPECT_EQ(r.status, 0) << r.output;
}

TEST_F(PlaybackConvertBook, NoCountedLineLeavesTheHeaderOnly) {
  const std::string book = dir_ + "/empty.xlsx";
  const std::vector<comm_log_row_s> rows = SplitCommLogText(u"nothing here\r\n> SENT : x\r\n");
  EXPECT_TRUE(rows.empty());
  ASSERT_TRUE(WriteCommLogBook(rows, U16(book)));
  const auto r = playback_test::RunPython(dir_, R"PY(
import sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1])["DEBUG_LOG"]
assert ws.max_row == 1 and ws.cell(row=1, column=10).value == "DATA", ws.max_row
)PY",
                                          book);
  EXPECT_EQ(r.status, 0) << r.output;
  // A folder in the way of the file: not saved.
  EXPECT_FALSE(WriteCommLogBook(rows, U16(dir_)));
}

}  // namespace
}  // namespace siltra
