// Games and files: game text files in and out, the list workbook, dropped
// files, the checked-bet workbook.
#include "num_files.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/base/codepage.h"
#include "platform/kits/workbook.h"
#include "test_env.h"

using namespace murvane;
namespace wb = platform::workbook;
using korvath::testing::MakeTempDir;
using korvath::testing::ReadFile;
using korvath::testing::WriteFile;

namespace {

// Paths and expected texts are UTF-8 std::string here, while the functions under test take UTF-16,
// so this conversion stands at nearly every call.
std::u16string W(const std::string& s) { return platform::Utf8ToWide(s); }

// A byte order mark is dropped on reading, bytes that are not UTF-8 are read as CP949, and each
// line read comes out with CR LF, whatever end it had.
TEST(GameTextFiles, LinesAreReadWholeByTheDecodingRule) {
  const std::string dir = MakeTempDir("games-in");
  // The line is 602 bytes long, so a reader with a fixed 254-byte buffer would split it and put
  // extra CR LF pairs into the result.
  const std::string longLine = "[" + std::string(600, '7') + "]";
  struct Case {
    const char* what;
    std::string bytes;
    std::u16string games;
  } cases[] = {
      {"UTF-8 with a mark", "\xEF\xBB\xBF[01, 02]\r\n\xEA\xB9\x80/a/b=1, 2\r\n", u"[01, 02]\r\n김/a/b=1, 2\r\n"},
      {"UTF-8 without a mark", "\xEA\xB9\x80=3, 4\n", u"김=3, 4\r\n"},
      {"CP949", "\xB0\xA1\xB3\xAA/x/y=5, 6\r\n", u"가나/x/y=5, 6\r\n"},
      {"a line longer than 254 bytes stays one line", longLine + "\r\n", W(longLine) + u"\r\n"},
      {"ends trimmed, inner blanks kept", "1, 2 \t\r\n  3, 4  \r\n", u"1, 2\r\n  3, 4\r\n"},
      {"last line without an end", "a\nb", u"a\r\nb\r\n"},
      {"empty lines kept", "a\r\n\r\nb\r\n", u"a\r\n\r\nb\r\n"},
      {"empty file", "", u""},
  };
  int i = 0;
  for (const Case& c : cases) {
    // The running index gives each case its own file, g0.txt to g7.txt, so no case can read the
    // bytes of another.
    const std::string path = WriteFile(dir + "/g" + std::to_string(i++) + ".txt", c.bytes);
    // The text starts non-empty because the function appends: the old line must still stand in
    // front of what the file adds, even when the file is empty.
    std::u16string games = u"[old]\r\n";
    EXPECT_TRUE(AppendGameTextFile(W(path), games)) << c.what;
    EXPECT_EQ(games, u"[old]\r\n" + c.games) << c.what;
  }
  std::u16string games = u"kept";
  EXPECT_FALSE(AppendGameTextFile(W(dir + "/missing.txt"), games));
  EXPECT_EQ(games, u"kept") << "a file that cannot be opened adds nothing";
}

TEST(GameTextFiles, WrittenAsUtf8WithAMarkAndReadBackTheSame) {
  const std::string dir = MakeTempDir("games-out");
  const std::u16string games = u"홍길동/a/b=1, 2, 3, 4, 5, 6/2024-01-02 03:04:05\r\n[07, 08, 09, 10, 11, 12]\r\n";
  ASSERT_TRUE(WriteGameTextFile(W(dir + "/out.txt"), games));
  // The mark is added to the expected bytes by hand, since the games text itself never holds it.
  // The read below must strip it again for the round trip to match.
  EXPECT_EQ(ReadFile(dir + "/out.txt"), "\xEF\xBB\xBF" + platform::WideToUtf8(games)) << "CR LF kept, not doubled";
  std::u16string back;
  ASSERT_TRUE(AppendGameTextFile(W(dir + "/out.txt"), back));
  EXPECT_EQ(back, games);

  // The ends are mixed on purpose: the lone LF after a and c gains a CR, while the CR LF after b
  // must not become CR CR LF.
  ASSERT_TRUE(WriteGameTextFile(W(dir + "/lf.txt"), u"a\nb\r\nc\n"));
  EXPECT_EQ(ReadFile(dir + "/lf.txt"), "\xEF\xBB\xBF" "a\r\nb\r\nc\r\n") << "LF ends written as CR LF";

  // Old content is put there first, so the empty result proves that the file was cut to nothing.
  // An empty text gets no mark either.
  WriteFile(dir + "/empty.txt", "old content");
  ASSERT_TRUE(WriteGameTextFile(W(dir + "/empty.txt"), u""));
  EXPECT_EQ(ReadFile(dir + "/empty.txt"), "") << "an empty games text writes an empty file";
  EXPECT_FALSE(WriteGameTextFile(W(dir + "/no/such/folder/out.txt"), games));
  // Month, day and time parts are padded to two digits, so 3, 4 and 5, 6, 7 become 0304 and
  // 050607.
  EXPECT_EQ(DefaultGameFileName(2026, 3, 4, 5, 6, 7), u"로또번호_20260304_050607.txt");
}

TEST(ListWorkbook, RowsBecomeGameLinesWithTheLastDateSeen) {
  const std::string dir = MakeTempDir("list-book");
  const std::u16string path = W(dir + "/list.xlsx");
  {
    // The inner block ends the writing book before ListWorkbookGames opens the same path.
    auto book = wb::Book::Create(wb::BookKind::Xml);
    wb::Sheet* s = book->addSheet(u"list");
    wb::Format* date = book->addFormat();
    date->setNumFormat(book->addCustomNumFormat(u"yyyy-mm-dd hh:mm:ss"));
    // The title row has text in the numbers column too, yet it must give no game line: reading
    // starts at row 1.
    s->writeStr(0, 0, u"번호");  // title row
    s->writeStr(0, 4, u"numbers");
    // A number in column 0 is the label of the line and wins over the text in column 1, so
    // "unused" does not show up in the result.
    s->writeNum(1, 0, 12);
    s->writeStr(1, 1, u"unused");
    s->writeStr(1, 2, u"김철수");
    s->writeNum(1, 3, 1012345678);
    s->writeStr(1, 4, u"1, 2, 3, 4, 5, 6");
    s->writeDate(1, 7, 2024, 3, 5, date, 10, 20, 30);
    // A 0 in column 0 counts as no label, so column 1 supplies "B-1". The missing name and
    // telephone still leave their slashes, giving "B-1//=". With no date cell of its own, the row
    // takes the date of row 1.
    s->writeNum(2, 0, 0);
    s->writeStr(2, 1, u"B-1");
    s->writeStr(2, 4, u"7, 8, 9, 10, 11, 12");
    // Without text in column 4 the row gives no line and is not counted.
    s->writeStr(3, 1, u"skipped: no numbers");
    // The label is longer than kListCellMax and is cut to that many characters in the expected
    // text.
    s->writeStr(4, 1, std::u16string(250, u'가'));
    s->writeStr(4, 4, u"13, 14");
    s->writeStr(5, 1, u"E");
    s->writeStr(5, 4, u"15");
    // A row with its own date replaces the one carried down, so only this line ends in 2025-12-31.
    s->writeDate(5, 7, 2025, 12, 31, date, 23, 59, 58);
    ASSERT_TRUE(book->save(path));
  }
  int rows = -1;
  const std::u16string games = ListWorkbookGames(path, &rows);
  // Sheet rows 1, 2, 4 and 5 count; the title row and row 3 do not.
  EXPECT_EQ(rows, 4);
  EXPECT_EQ(games, u"12/김철수/1012345678=1, 2, 3, 4, 5, 6/2024-03-05 10:20:30\r\n"
                   u"B-1//=7, 8, 9, 10, 11, 12/2024-03-05 10:20:30\r\n" +
                       std::u16string(kListCellMax, u'가') +
                       u"//=13, 14/2024-03-05 10:20:30\r\n"
                       u"E//=15/2025-12-31 23:59:58\r\n");

  WriteFile(dir + "/broken.xlsx", "not a workbook");
  // A file that is no workbook gives an empty text, and the count left at 4 by the call before
  // must be set back to 0.
  EXPECT_EQ(ListWorkbookGames(W(dir + "/broken.xlsx"), &rows), u"");
  EXPECT_EQ(rows, 0);
  EXPECT_EQ(ListWorkbookGames(W(dir + "/missing.xls"), &rows), u"");
}

TEST(DroppedFiles, TheFirstListOrTextFileIsTaken) {
  // This path has 275 characters. It ends in .txt but is passed over for its length, so the case
  // below picks index 1.
  const std::u16string longPath = u"/" + std::u16string(270, u'a') + u".txt";
  struct Case {
    std::vector<std::u16string> paths;
    int pick;
  } cases[] = {
      {{u"/a/pic.png", u"/a/NUMS.TXT", u"/a/list.xlsx"}, 1},
      {{u"/a/list.XLS"}, 0},
      {{u"/a/x.csv"}, 0},
      {{u"/a/x.xlsm", u"/a.txt/noext"}, -1},
      {{longPath, u"/b/list.xlsx"}, 1},
      {{}, -1},
  };
  // The result is an index into the dropped paths, or -1 when none fits. Letter case of the
  // extension is ignored, .xlsm is not accepted, and the dot in the folder name "/a.txt/noext"
  // does not count as an extension.
  for (const Case& c : cases) EXPECT_EQ(PickDroppedFile(c.paths), c.pick);
  EXPECT_TRUE(IsListWorkbookPath(u"C:\\a\\B.XLSX"));
  EXPECT_FALSE(IsListWorkbookPath(u"/a/B.TXT"));
}

TEST(BetLines, NumbersAreReadFromTheCommaSeparatedParts) {
  struct Case {
    std::u16string line;
    std::vector<int> numbers;
  } cases[] = {
      {u"[01, 02, 03, 04, 05, 06]", {1, 2, 3, 4, 5, 6}},
      {u"12(3), (7, 0, -4, 9", {12, 7, 9}},
      {u"1, 2, 3, 4, 5, 6, 7, 8", {1, 2, 3, 4, 5, 6}},
      {u"  (  5, x, 8 ", {5, 8}},
      {u"no numbers", {}},
      {u"", {}},
  };
  // Each part gives the number at its start after blanks and an opening bracket, so "12(3)" gives
  // 12 and "(7" gives 7. Parts such as 0, -4 and x are dropped without ending the line, and
  // reading stops at six numbers.
  for (const Case& c : cases) EXPECT_EQ(BetLineNumbers(c.line), c.numbers) << platform::WideToUtf8(c.line);
  // Here tabs and blanks separate as commas do, and a run of them counts as one separator.
  EXPECT_EQ(DrawTextNumbers(u"3,\t11 ,20  33,41,45"), (std::vector<int>{3, 11, 20, 33, 41, 45}));
  // The draw numbers are filled up with zeros to six, unlike BetLineNumbers, which returns just
  // what it found.
  EXPECT_EQ(DrawTextNumbers(u"1,2"), (std::vector<int>{1, 2, 0, 0, 0, 0}));
}

// The check of each game line, as the analysis answers it for the test's draw.
GameChecker FixedChecks(std::map<std::u16string, GameCheck> table) {
  // The table is captured by value because the parameter ends with this call while the checker
  // lives on. A line without an entry gets a default GameCheck, which the workbook test counts in
  // no rank.
  return [table](const std::u16string& line) {
    const auto it = table.find(line);
    return it == table.end() ? GameCheck{} : it->second;
  };
}

TEST(BetCheckWorkbook, HeaderGamesRanksAndFormats) {
  const std::string dir = MakeTempDir("bet-book");
  BetCheckBook in;
  in.path = W(dir + "/bet.xlsx");
  in.betDrawNth = 1100;
  in.extractDate = u"2024-01-01";
  in.checkDrawNth = 1101;
  in.checkDrawNums = u"3, 11, 20, 33, 41, 45";
  in.specialNum = 7;
  in.sheetName = u"검증";
  // The count covers text lines, not games: "header only" is one of the seven.
  in.gameCount = 7;
  in.games = u"[03, 11, 20, 33, 41, 45]\r\n[01, 02, 03, 04, 05, 06]\r\nheader only\r\n[03, 11, 20, 01, 02, 04]\r\n"
             u"[08, 09, 10, 12, 13, 14]\r\n[15, 16, 17, 18, 19, 21]\r\n[22, 23, 24, 25, 26, 27]\r\n";
  // The check gets each row's numbers, whatever brackets the line has.
  const GameChecker check = FixedChecks({{u"3, 11, 20, 33, 41, 45", {6, 1, 2000000000}},
                                         {u"1, 2, 3, 4, 5, 6", {1, -1, 0}},
                                         {u"3, 11, 20, 1, 2, 4", {3, 5, 5000}}});
  // The numberless line writes no row but keeps its line index, so from there on the row position
  // and the line index differ by one more.
  ASSERT_EQ(WriteBetCheckWorkbook(in, check), 6) << "the line without numbers writes no row";

  // A fresh book loads the saved file, so the checks below see what is on disk.
  auto book = wb::Book::Create(wb::BookKind::Xml);
  ASSERT_TRUE(book->load(in.path));
  ASSERT_EQ(book->sheetCount(), 1);
  const wb::Sheet* s = book->sheet(0);
  EXPECT_EQ(std::u16string(s->name()), u"검증");
  EXPECT_EQ(std::u16string(s->readStr(0, 0)), u"1100회 배팅 (추출일: 2024-01-01)");
  int r1, r2, c1, c2;
  // A merge is found from a cell inside it, so column 5 stands for the whole title, which spans
  // columns 0 to 12.
  ASSERT_TRUE(s->getMerge(0, 5, &r1, &r2, &c1, &c2));
  EXPECT_EQ(std::make_tuple(r1, r2, c1, c2), std::make_tuple(0, 0, 0, 12));
  EXPECT_EQ(std::u16string(s->readStr(1, 0)), u"검증회차:");
  EXPECT_EQ(s->readNum(1, 1), 1101);
  EXPECT_EQ(std::u16string(s->readStr(1, 3)), u"3, 11, 20, 33, 41, 45");
  EXPECT_EQ(std::u16string(s->readStr(1, 7)), u"보너스번호:");
  EXPECT_EQ(s->readNum(1, 9), 7);
  EXPECT_EQ(std::u16string(s->readStr(1, 10)), u"※미추첨 회차로 체크한 것은 당첨이 적을수록 좋습니다");
  for (int k = 0; k < 5; ++k) EXPECT_EQ(std::u16string(s->readStr(2, 3 + k)), W(std::to_string(k + 1) + "등"));
  EXPECT_DOUBLE_EQ(s->colWidth(3), 5.0);
  EXPECT_EQ(std::u16string(s->readStr(2, 10)), u"예상당청금:");
  // The sum is 2000000000 + 0 + 5000; the three games missing from the table add nothing.
  EXPECT_EQ(s->readNum(2, 11), 2000005000.0) << "total prize";
  ASSERT_TRUE(s->getMerge(3, 11, &r1, &r2, &c1, &c2));
  EXPECT_EQ(std::make_tuple(r1, r2, c1, c2), std::make_tuple(2, 3, 11, 11));
  // One game has rank 1 and one has rank 5. The game with rank -1 and the unlisted ones are
  // counted nowhere.
  const std::vector<double> rankCounts = {1, 0, 0, 0, 1};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(s->readNum(3, 3 + k), rankCounts[static_cast<std::size_t>(k)]) << k + 1;
  EXPECT_EQ(std::u16string(s->readStr(5, 12)), u"비고");
  EXPECT_NEAR(s->colWidth(12), 200 / 6.0, 0.01);

  // Game rows: running number, sheet number by line index, numbers, match, rank, prize.
  EXPECT_EQ(s->readNum(6, 0), 1);
  // The sheet number is line index / 5 + 1, so indexes 0 to 4 belong to sheet 1 and indexes 5 and
  // 6 to sheet 2.
  EXPECT_EQ(s->readNum(6, 1), 1);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(s->readNum(6, 3 + k), std::vector<int>({3, 11, 20, 33, 41, 45})[k]);
  EXPECT_EQ(s->readNum(6, 9), 6);
  EXPECT_EQ(s->readNum(6, 10), 1);
  EXPECT_EQ(s->readNum(6, 11), 2000000000.0);
  // Rank -1 is written as a blank cell, which keeps its format but shows no number.
  EXPECT_EQ(s->cellType(7, 10), wb::CellType::Blank) << "no rank";
  // Line index 3 is the third game, because index 2 wrote no row: the running number counts rows,
  // the sheet number counts lines.
  EXPECT_EQ(s->readNum(8, 0), 3);
  EXPECT_EQ(s->readNum(8, 1), 1) << "line index 3";
  EXPECT_EQ(s->readNum(10, 1), 2) << "line index 5";
  // lastRow is one past the last used row: six games fill rows 6 to 11.
  EXPECT_EQ(s->lastRow(), 12);
  EXPECT_DOUBLE_EQ(s->rowHeight(6), 18);
  ASSERT_TRUE(s->getMerge(7, 1, &r1, &r2, &c1, &c2));
  // Sheet 1 has four rows instead of five, since the numberless line used up one of its places.
  EXPECT_EQ(std::make_tuple(r1, r2, c1, c2), std::make_tuple(6, 9, 1, 1)) << "one sheet's rows";
  ASSERT_TRUE(s->getMerge(11, 2, &r1, &r2, &c1, &c2));
  EXPECT_EQ(std::make_tuple(r1, r2, c1, c2), std::make_tuple(10, 11, 2, 2));

  // Formats: winning numbers and the 6-match in bold red, rank 1 red and rank 5 blue on fill 22.
  auto fontOf = [&](int row, int col) { return s->cellFormat(row, col)->font(); };
  // Row 7 holds 1 to 6 in columns 3 to 8, so column 5 is the 3, which is also in checkDrawNums.
  EXPECT_EQ(fontOf(7, 5)->color(), 10) << "3 is a winning number";
  EXPECT_TRUE(fontOf(7, 5)->bold());
  EXPECT_NE(fontOf(7, 3)->color(), 10) << "1 is not";
  EXPECT_EQ(std::u16string(fontOf(7, 3)->name()), u"Times New Roman");
  EXPECT_EQ(fontOf(7, 3)->size(), 9);
  EXPECT_EQ(s->cellFormat(7, 3)->borderLeft(), wb::BorderStyle::Thin);
  EXPECT_EQ(fontOf(6, 9)->color(), 10);
  EXPECT_EQ(fontOf(6, 10)->color(), 10);
  EXPECT_EQ(s->cellFormat(6, 10)->patternForegroundColor(), 22);
  EXPECT_EQ(fontOf(8, 10)->color(), 12);
  EXPECT_EQ(fontOf(8, 11)->color(), 12) << "a prize above 0";
  EXPECT_EQ(fontOf(3, 3)->color(), 10) << "a rank count of 1";
  EXPECT_NE(fontOf(3, 4)->color(), 10);
  EXPECT_EQ(s->cellFormat(5, 0)->patternForegroundColor(), 26);
  EXPECT_EQ(s->cellFormat(0, 0)->patternForegroundColor(), 42);
  EXPECT_EQ(std::u16string(fontOf(0, 0)->name()), u"Arial");

  // Written again into the same file: the first sheet starts over under its own name.
  in.games = u"[45, 44, 43, 42, 41, 40]\r\n";
  in.sheetName = u"other";
  // The game count is still 7, but the text has one line: the shorter text decides, and one row is
  // written.
  ASSERT_EQ(WriteBetCheckWorkbook(in, check), 1);
  ASSERT_TRUE(book->load(in.path));
  EXPECT_EQ(std::u16string(book->sheet(0)->name()), u"검증");
  // Row 6 is now the last one used, so the five further game rows of the first run are gone.
  EXPECT_EQ(book->sheet(0)->lastRow(), 7);
}

TEST(BetCheckWorkbook, NothingIsWrittenWithoutWhatItNeeds) {
  const std::string dir = MakeTempDir("bet-none");
  BetCheckBook in;
  in.path = W(dir + "/none.xlsx");
  in.sheetName = u"s";
  in.gameCount = 1;
  in.games = u"no numbers here\r\n";
  EXPECT_EQ(WriteBetCheckWorkbook(in, {}), 0) << "no game row";
  in.games = u"[1, 2, 3, 4, 5, 6]";
  // Each copy breaks one field of an input that is otherwise complete, so each 0 below has a
  // single cause.
  BetCheckBook noPath = in, noSheet = in, noGames = in, badFolder = in;
  noPath.path.clear();
  noSheet.sheetName.clear();
  noGames.gameCount = 0;
  badFolder.path = W(dir + "/no/such/x.xlsx");
  for (const BetCheckBook* b : {&noPath, &noSheet, &noGames, &badFolder}) EXPECT_EQ(WriteBetCheckWorkbook(*b, {}), 0);
  // This must come before the last call, which does create none.xlsx.
  EXPECT_EQ(ReadFile(dir + "/none.xlsx"), "");
  // The same input unbroken writes its row, even with an empty checker.
  EXPECT_EQ(WriteBetCheckWorkbook(in, {}), 1);
}

// A customer workbook as the cards command reads it: headers in row 4, people from row 5, from column 0;
// the English telephone placeholder drops one leading character.
TEST(NameCards, CustomerRowsBecomeCardDesigns) {
  const std::string dir = MakeTempDir("cards");
  const std::string path = dir + "/고객.xlsx";
  {
    auto book = wb::Book::Create(wb::BookKind::Xml);
    wb::Sheet* s = book->addSheet(u"고객");
    // Only column 0 gets a header cell, yet ${NAME} is filled from column 4 and ${TEL} from column
    // 9.
    s->writeStr(4, 0, u"${이름}");
    const std::vector<std::vector<std::u16string>> people = {
        {u"김철수", u"개발팀", u"과장", u"", u"Chulsoo Kim", u"Dev", u"Manager", u"", u"", u"82 2-123-4567"},
        {u"이영", u"영업팀", u"대리", u"", u"Young Lee"}};
    // Empty strings are skipped, so those cells do not exist in the sheet at all.
    for (std::size_t r = 0; r < people.size(); ++r)
      for (std::size_t c = 0; c < people[r].size(); ++c)
        if (!people[r][c].empty()) s->writeStr(5 + static_cast<int>(r), static_cast<int>(c), people[r][c]);
    ASSERT_TRUE(book->save(W(path)));
  }
  // MakeNameCards gets only the workbook path, so the design is found beside it by name: the
  // workbook's name followed by _디자인.svg.
  WriteFile(dir + "/고객_디자인.svg",
            "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<svg width=\"300px\" height=\"180px\" viewBox=\"0 0 300 180\">\n"
            "<text>${이름}|${NAME}|${TEL}</text>\n</svg>\n");
  for (const bool swap : {false, true}) {
    const NameCardRun run = MakeNameCards(W(path), swap);
    ASSERT_GT(run.made, 0) << platform::WideToUtf8(run.message);
    EXPECT_EQ(run.sheets, 1);
    EXPECT_EQ(run.cards, 2);
    EXPECT_EQ(platform::WideToUtf8(run.folder), dir + "/output\\");
    // The returned path has a backslash after "/output", at position dir.size() + 7. It is turned
    // into a slash so that ReadFile can open the file.
    const std::string svg = ReadFile(platform::WideToUtf8(run.file).replace(dir.size() + 7, 1, "/"));
    // Swapping turns "Chulsoo Kim" into "Kim Chulsoo" and leaves the Korean name alone.
    EXPECT_NE(svg.find(swap ? "김철수|Kim Chulsoo|2 2-123-4567" : "김철수|Chulsoo Kim|2 2-123-4567"), std::string::npos)
        << svg;
    // The second person has no telephone cell, so the text is checked up to the last bar.
    EXPECT_NE(svg.find(swap ? "이영|Lee Young|" : "이영|Young Lee|"), std::string::npos);
  }
  const NameCardRun none = MakeNameCards(W(dir + "/missing.xlsx"), false);
  EXPECT_EQ(none.made, 0);
  EXPECT_FALSE(none.message.empty());
}

TEST(NameCards, TheQuestionNamesTheCountsAndBothPaths) {
  EXPECT_EQ(NameCardsQuestion(2, 14, u"/out/cards", u"/out/cards/a.svg"),
            u"2개의 Sheet, 총 14개의 명함 디자인이 생성 되었습니다.\n-----\n/out/cards\n/out/cards/a.svg\n\n결과 파일 폴더를 "
            u"바로 열까요?");
}

}  // namespace
