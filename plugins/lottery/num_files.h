#pragma once
// Games exchanged with files, free of any window: game text files, the list
// workbook of customers and their numbers, the checked-bet workbook, the
// choice among dropped files and the texts of the file commands.
//
// Game text files are read whole and decoded by the system's rule for 8-bit
// text (UTF-8 behind a mark or when well-formed, else the ANSI code page);
// every line is taken whole, whatever its length. They are written as UTF-8
// with a mark, each line ended by one CR LF. Workbooks
// go through the workbook layer only.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace murvane {

constexpr int kListCellMax = 200;      // a list-workbook text is cut to this many characters
constexpr int kBetLineMax = 499;       // a games-text line of the checked-bet workbook is cut to this
constexpr int kDroppedPathMax = 259;   // longest dropped path taken

// ---- Game text files

// The file's lines, each trimmed at its end and ended by CR LF, appended to `games`. False (games untouched)
// when the file cannot be read.
bool AppendGameTextFile(const std::u16string& path, std::u16string& games);
// Writes `games` as the whole file: UTF-8 behind the mark EF BB BF, every line ended by CR LF (a lone LF
// becomes CR LF, a CR LF is never doubled); an empty text gives an empty file.
// False when the file cannot be written (an existing file is then unchanged).
bool WriteGameTextFile(const std::u16string& path, const std::u16string& games);
// "로또번호_%04d%02d%02d_%02d%02d%02d.txt" of the given local time.
std::u16string DefaultGameFileName(int year, int month, int day, int hour, int minute, int second);

// ---- The list workbook

// The games text of a list workbook (first sheet, row 0 skipped): a line
// "%s/%s/%s=%s/%04d-%02d-%02d %02d:%02d:%02d\r\n" per row with numbers in column 4. `rows` gets the lines
// made. An unreadable workbook or one without sheets gives an empty text and 0.
std::u16string ListWorkbookGames(const std::u16string& path, int* rows);

// ---- Dropped files

// Index of the first path whose extension is xlsx, xls, csv or txt (any case) and that is at most
// kDroppedPathMax characters long; -1 when none.
int PickDroppedFile(const std::vector<std::u16string>& paths);
// True for an "xlsx" or "xls" path (imported at once when dropped).
bool IsListWorkbookPath(std::u16string_view path);

// ---- The checked-bet workbook

// One game checked against the checking draw: shared count, rank (1..5, or -1) and prize.
struct GameCheck {
  int match = 0;
  int rank = -1;
  double prize = 0;
};
using GameChecker = std::function<GameCheck(const std::u16string& numbers)>;

// The numbers of a games-text line: its comma-separated parts, leading blanks and one leading '[' or '('
// skipped, each cut at '(', read as a number; numbers below 1 are skipped, at most six are taken.
std::vector<int> BetLineNumbers(std::u16string_view line);
// The six numbers of a draw's numbers text split at commas, tabs and blanks (0 for missing ones).
std::vector<int> DrawTextNumbers(std::u16string_view text);

struct BetCheckBook {
  std::u16string path;
  int betDrawNth = 0;            // the bet's draw
  std::u16string extractDate;    // its extraction date
  std::u16string games;          // the bet's games text
  int checkDrawNth = 0;          // m_nSelDrawNth
  std::u16string checkDrawNums;  // m_szDrawNums
  int specialNum = 0;            // m_nDrawBonus
  std::u16string sheetName;
  int gameCount = 0;
  bool flag1 = false;  // carried for the caller; the layout does not depend on them
  bool flag2 = false;
};

// Writes the checked-bet workbook; returns the game rows written (0 when nothing was written or the file was
// not saved). `check` checks one game against the checking draw; it gets the numbers of the game's row
// ("3, 11, 20, 33, 41, 45"), not the raw line.
int WriteBetCheckWorkbook(const BetCheckBook& book, const GameChecker& check);

// ---- Name cards

// What the name-card generator made of a customer workbook.
struct NameCardRun {
  int made = 0;             // above 0 on success
  int sheets = 0;           // card files written (one per sheet)
  int cards = 0;            // cards written
  std::u16string folder;    // the result folder
  std::u16string file;      // the last file written
  std::u16string message;   // why nothing was made
};
// Name-card designs of the customer workbook at `workbook`: header row 4, data from row 5, first column 0,
// card offset 180, one leading character dropped from the telephone numbers for the English placeholders,
// line spacing 1.2; `swapEnglishLastName` puts the family name first.
NameCardRun MakeNameCards(const std::u16string& workbook, bool swapEnglishLastName);

// The question after name cards were made: sheets, cards, the result folder and file.
std::u16string NameCardsQuestion(int sheets, int cards, const std::u16string& folder, const std::u16string& file);

}  // namespace murvane
