// Simulation logs read into playback entries: the text form's fields, ticks,
// encodings and skipped lines; the workbook form's rows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/kits/workbook.h"
#include "playback_test_util.h"
#include "sim_log_reader.h"

namespace siltra {
namespace {

using playback_test::U16;

struct Loaded {
  SimItemList items;
  sim_log_stats_s stats;
  ~Loaded() { ClearSimItemList(&items); }
};

std::unique_ptr<Loaded> ParseText(const std::string& text) {
  auto l = std::make_unique<Loaded>();
  ParseSimulationLogText(text.data(), text.size(), &l->items, &l->stats);
  return l;
}

std::vector<BYTE> Bytes(std::initializer_list<int> values) {
  std::vector<BYTE> v;
  for (int x : values) v.push_back(static_cast<BYTE>(x));
  return v;
}

TEST(PlaybackReader, TicksGiveGapsInMilliseconds) {
  struct Case {
    const char* name;
    const char* tick1;
    const char* tick2;
    double gap;
  } cases[] = {
      {"100-ns stamps (18 digits)", "638023927479564549", "638023927484715048", 515.0499},
      {"millisecond ticks", "1000", "1250", 250.0},
      {"a smaller tick never gives a negative gap", "5000", "4000", 0.0},
      {"just above 10^15 is 100-ns", "1000000000000000", "1000000000010000", 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = std::string("T,2022-10-26 14:52:27,0,") + c.tick1 + ",PC,W,COM1,HEX,,01 02\n" +
                             "T,2022-10-26 14:52:28,0," + c.tick2 + ",PC,R,COM1,HEX,,01 02 03\n";
    auto l = ParseText(text);
    ASSERT_EQ(l->items.size(), 2u);
    EXPECT_EQ(l->items[0]->delay_before_ms, 0.0);
    EXPECT_NEAR(l->items[1]->delay_before_ms, c.gap, 1e-6);
    EXPECT_NEAR(l->items[0]->delay_after_ms, c.gap, 1e-6);
    EXPECT_EQ(l->items[1]->delay_after_ms, 0.0);
  }
}

TEST(PlaybackReader, LinesKeptOrSkipped) {
  struct Case {
    const char* name;
    const char* line;
    bool kept;
    std::vector<BYTE> data;
    int read;
  } cases[] = {
      {"ten fields, hex", "T,t,0,1,PC,W,COM1,HEX,c,14 55 07 D3", true, Bytes({0x14, 0x55, 0x07, 0xD3}), 0},
      {"lower-case hex with dashes", "T,t,0,1,PC,R,COM1,hex,c,0a-1b-FF", true, Bytes({0x0A, 0x1B, 0xFF}), 1},
      {"base64", "T,t,0,1,PC,W,COM1,b64,c,AQID", true, Bytes({1, 2, 3}), 0},
      {"empty HEX field: raw characters", "T,t,0,1,PC,W,COM1,,c,AB,C", true, Bytes({'A', 'B', ',', 'C'}), 0},
      {"nine fields: kept with an empty frame", "T,t,0,1,PC,W,COM1,HEX,comment", true, {}, 0},
      {"nine fields with an empty last field", "T,t,0,1,PC,W,COM1,HEX,", false, {}, 0},
      {"ten fields with an empty DATA", "T,t,0,1,PC,W,COM1,HEX,c,", false, {}, 0},
      {"eight fields", "T,t,0,1,PC,W,COM1,HEX", false, {}, 0},
      {"only a lower-case r is not a read", "T,t,0,1,PC,r,COM1,HEX,c,01", true, Bytes({1}), 0},
      {"blanks around fields", "  T , t , 0 , 1 , PC , R , COM1 , HEX , c ,  01 02  ", true, Bytes({1, 2}), 1},
      {"comment line", "  # T,t,0,1,PC,W,COM1,HEX,c,01", false, {}, 0},
      {"blank line", "   \t ", false, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto l = ParseText(std::string(c.line) + "\r\n");
    ASSERT_EQ(l->items.size(), c.kept ? 1u : 0u);
    EXPECT_EQ(l->stats.kept, c.kept ? 1 : 0);
    if (!c.kept) continue;
    const uart_sim_item_s& e = *l->items[0];
    EXPECT_EQ(e.data, c.data);
    EXPECT_EQ(e.length, static_cast<int>(c.data.size()));
    EXPECT_EQ(e.is_receive, c.read);
    EXPECT_EQ(e.compare_length, SimCompareLength(e.length));
    EXPECT_EQ(e.row_record, nullptr);
  }
}

TEST(PlaybackReader, CompareLengthIsHalfFromFourBytes) {
  const int cases[][2] = {{0, 0}, {1, 1}, {3, 3}, {4, 2}, {5, 2}, {10, 5}};
  for (const auto& c : cases) EXPECT_EQ(SimCompareLength(c[0]), c[1]) << c[0];
}

TEST(PlaybackReader, TimeAndMillisecondsAndComment) {
  auto l = ParseText("SEND,2022-10-26 14:52:27,638,1,PC,W,COM1,HEX,first frame,01\n");
  ASSERT_EQ(l->items.size(), 1u);
  const SYSTEMTIME& t = l->items[0]->log_time;
  EXPECT_EQ(t.wYear, 2022);
  EXPECT_EQ(t.wMonth, 10);
  EXPECT_EQ(t.wDay, 26);
  EXPECT_EQ(t.wHour, 14);
  EXPECT_EQ(t.wMinute, 52);
  EXPECT_EQ(t.wSecond, 27);
  EXPECT_EQ(t.wMilliseconds, 638);
  EXPECT_EQ(l->items[0]->comment, u"first frame");
}

TEST(PlaybackReader, Utf8MarkOrAnsiCodePage) {
  // "한글" as UTF-8 behind the mark, and as CP949 without it.
  const std::string utf8 = "\xEF\xBB\xBFT,t,0,1,PC,W,COM1,HEX,\xED\x95\x9C\xEA\xB8\x80,01\n";
  const std::string ansi = "T,t,0,1,PC,W,COM1,HEX,\xC7\xD1\xB1\xDB,01\n";
  for (const std::string& text : {utf8, ansi}) {
    auto l = ParseText(text);
    ASSERT_EQ(l->items.size(), 1u);
    EXPECT_EQ(l->items[0]->comment, u"한글");
  }
  // Raw DATA goes out in the ANSI code page.
  auto l = ParseText("\xEF\xBB\xBFT,t,0,1,PC,W,COM1,RAW,c,\xED\x95\x9C\n");
  ASSERT_EQ(l->items.size(), 1u);
  EXPECT_EQ(l->items[0]->data, Bytes({0xC7, 0xD1}));
}

TEST(PlaybackReader, OversizeLinesAreSkippedAndCounted) {
  const std::string head = "T,t,0,1,PC,W,COM1,,c,";
  const std::string fits = head + std::string(kSimLogMaxChars - head.size(), 'x');
  const std::string overHead = "T,t,0,200,PC,W,COM1,,c,";
  const std::string over = overHead + std::string(kSimLogMaxChars + 1 - overHead.size(), 'y');
  auto l = ParseText("T,t,0,100,PC,W,COM1,HEX,c,01\n" + over + "\n" + fits + "\n" + over + "\n" +
                     "T,t,0,300,PC,W,COM1,HEX,c,02\n");
  EXPECT_EQ(l->stats.oversized, 2);
  EXPECT_EQ(l->stats.kept, 3);
  ASSERT_EQ(l->items.size(), 3u);
  EXPECT_EQ(l->items[1]->length, kSimLogMaxChars - static_cast<int>(head.size()));
  // The gap runs from the last kept line (tick 1), not from the skipped ones (tick 200).
  EXPECT_EQ(l->items[2]->delay_before_ms, 299.0);
}

class PlaybackBookTest : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = korvath::testing::MakeTempDir("playback_book"); }
  std::string dir_;
};

TEST_F(PlaybackBookTest, RowsOfTheFirstSheetInBothBookKinds) {
  using namespace platform::workbook;
  for (const char* name : {"log.xlsx", "log.XLS"}) {
    SCOPED_TRACE(name);
    const std::string path = dir_ + "/" + name;
    auto book = Book::CreateForPath(U16(path));
    Sheet* s = book->addSheet(u"DEBUG_LOG");
    const char16_t* header[] = {u"TYPE", u"TIME", u"MS",  u"TICK",    u"DEVICE",
                                u"R/W",  u"PORT", u"HEX", u"COMMENT", u"DATA"};
    for (int c = 0; c < 10; ++c) s->writeStr(0, c, header[c]);
    auto row = [&](int r, const char16_t* type, const char16_t* time, const char16_t* rw, const char16_t* hex,
                   const char16_t* data) {
      s->writeStr(r, 0, type);
      s->writeStr(r, 1, time);
      s->writeStr(r, 5, rw);
      s->writeStr(r, 7, hex);
      s->writeStr(r, 8, u"note");
      s->writeStr(r, 9, data);
    };
    row(1, u"> SEND : x", u"2022-10-26", u"W", u"HEX", u"01 02 03 04");
    s->writeNum(1, 3, 1000);
    row(2, u"> RECEIVE : x", u"2022-10-26", u"W", u"HEX", u"01 02");  // TYPE wins over R/W
    s->writeStr(2, 3, u"1400");
    row(3, u"", u"#skipped", u"W", u"HEX", u"09");
    row(4, u"", u"TIME", u"W", u"HEX", u"09");        // a second header row
    row(5, u"", u"2022-10-26", u"W", u"", u"09");     // no HEX: skipped
    row(6, u"", u"2022-10-26", u"R", u"HEX", u"");    // no DATA: skipped
    row(7, u"", u"2022-10-26", u"R", u"RAW", u"AB");  // R/W decides
    s->writeStr(7, 3, u"1500");
    row(8, u"> SEND : x", u"2022-10-26", u"R", u"HEX", u"0A");  // TYPE wins over R/W
    s->writeNum(8, 3, 2000);
    ASSERT_TRUE(book->save(U16(path))) << book->errorMessage();

    SimItemList items;
    sim_log_stats_s stats;
    EXPECT_EQ(ReadSimulationLogFile(U16(path), &items, &stats), 4);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0]->data, Bytes({1, 2, 3, 4}));
    EXPECT_EQ(items[0]->compare_length, 2);
    EXPECT_EQ(items[0]->is_receive, 0);
    EXPECT_EQ(items[1]->is_receive, 1);
    EXPECT_EQ(items[1]->delay_before_ms, 400.0);
    EXPECT_EQ(items[0]->delay_after_ms, 400.0);
    EXPECT_EQ(items[2]->is_receive, 1);
    EXPECT_EQ(items[2]->data, Bytes({'A', 'B'}));
    EXPECT_EQ(items[2]->delay_before_ms, 100.0);
    EXPECT_EQ(items[3]->is_receive, 0);
    EXPECT_EQ(items[3]->delay_before_ms, 500.0);
    EXPECT_EQ(items[3]->comment, u"note");
    ClearSimItemList(&items);
  }
}

TEST_F(PlaybackBookTest, OversizeCellSkipsItsRowAndMissingFilesGiveNothing) {
  using namespace platform::workbook;
  const std::string path = dir_ + "/big.xlsx";
  auto book = Book::CreateForPath(U16(path));
  Sheet* s = book->addSheet(u"S");
  for (int r = 0; r < 2; ++r) {
    s->writeStr(r, 1, u"2022");
    s->writeStr(r, 7, u"HEX");
    s->writeStr(r, 9, u"01");
  }
  s->writeStr(1, 8, std::u16string(kSimLogMaxChars + 1, u'c'));
  ASSERT_TRUE(book->save(U16(path)));
  SimItemList items;
  sim_log_stats_s stats;
  EXPECT_EQ(ReadSimulationLogFile(U16(path), &items, &stats), 1);
  EXPECT_EQ(stats.oversized, 1);
  ClearSimItemList(&items);

  for (const char* missing : {"/none.xlsx", "/none.csv"})
    EXPECT_EQ(ReadSimulationLogFile(U16(dir_ + missing), &items, &stats), 0) << missing;
  // A text file named .xlsx is not a book.
  korvath::testing::WriteFile(dir_ + "/text.xlsx", "T,t,0,1,PC,W,COM1,HEX,c,01\n");
  EXPECT_EQ(ReadSimulationLogFile(U16(dir_ + "/text.xlsx"), &items, &stats), 0);
  EXPECT_TRUE(items.empty());
}

}  // namespace
}  // namespace siltra
