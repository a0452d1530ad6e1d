/*
 * Turns lottery games into text and back: text files and list workbooks become CR LF games text,
 * and a bet's games text becomes a workbook of checked rows. Files and workbooks are reached
 * through the platform layer, while small parsing and formatting helpers sit in the unnamed
 * namespace and are shared by the public functions. No state is kept between calls; results come
 * back through return values and output parameters. The longest path is the checked-bet one: lines
 * are split, read as numbers, handed to the caller's checker, written as rows, and the totals are
 * filled in last, just before saving.
 */
#include "num_files.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "excel_cards.h"
#include "file_data.h"
#include "platform/base/codepage.h"
#include "platform/fs/path.h"
#include "platform/kits/workbook.h"

namespace murvane {

namespace wb = platform::workbook;

namespace {

template <class... A>
std::u16string Format(const char* format, A... args) {
  // The first call only measures. The buffer gets one more byte for the terminating zero, which
  // resize drops again afterwards. An error and an empty result both give an empty string. The
  // result is decoded from UTF-8, so a wide text passed for %s must first go through WideToUtf8.
  const int n = std::snprintf(nullptr, 0, format, args...);
  if (n <= 0) return {};
  std::string buffer(static_cast<std::size_t>(n) + 1, '\0');
  std::snprintf(buffer.data(), buffer.size(), format, args...);
  buffer.resize(static_cast<std::size_t>(n));
  return platform::Utf8ToWide(buffer);
}

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f'; }

// Cut to `max` characters without splitting a surrogate pair.
std::u16string Cut(std::u16string text, std::size_t max) {
  if (text.size() <= max) return text;
  std::size_t n = max;
  // A high surrogate in the last kept place would lose its partner, so it goes too: with max 200
  // and such a unit at index 199, 199 units remain.
  if (n > 0 && text[n - 1] >= 0xD800 && text[n - 1] <= 0xDBFF) --n;
  text.resize(n);
  return text;
}

// A cell as text: texts as they are, whole numbers without a fraction, others in the shortest form.
std::u16string CellText(const wb::Sheet& sheet, int row, int col) {
  switch (sheet.cellType(row, col)) {
    case wb::CellType::String: {
      const char16_t* s = sheet.readStr(row, col);
      return Cut(s ? std::u16string(s) : std::u16string(), kListCellMax);
    }
    case wb::CellType::Number: {
      const double v = sheet.readNum(row, col);
      // Below 1e15 a double holds whole numbers exactly, so 12.0 prints as "12". Everything else
      // goes through %g with six significant digits: 1234.567 becomes "1234.57".
      if (v == std::floor(v) && std::fabs(v) < 1e15) return Format("%.0f", v);
      return Format("%g", v);
    }
    // Other cell types count as empty text, which makes ListWorkbookGames skip a row when it
    // happens in the numbers column.
    default: return {};
  }
}

// Atoi over UTF-16: leading blanks, a sign, digits; 0 without digits.
int LeadingNumber(std::u16string_view s) {
  std::size_t i = 0;
  while (i < s.size() && (s[i] == u' ' || s[i] == u'\t')) ++i;
  bool negative = false;
  // The increment consumes either sign, but only '-' sets the flag. A sign with no digit behind it
  // still gives 0.
  if (i < s.size() && (s[i] == u'-' || s[i] == u'+')) negative = s[i++] == u'-';
  long value = 0;
  for (; i < s.size() && s[i] >= u'0' && s[i] <= u'9'; ++i) value = std::min(value * 10 + (s[i] - u'0'), 1000000000L);
  return static_cast<int>(negative ? -value : value);
}

std::u16string LowerExtension(std::u16string_view path) {
  const std::size_t dot = path.rfind(u'.');
  const std::size_t slash = path.find_last_of(u"\\/");
  // A dot before the last separator belongs to a folder: "v1.2\list" has no extension. Both slash
  // kinds count as separators.
  if (dot == std::u16string_view::npos || (slash != std::u16string_view::npos && dot < slash)) return {};
  std::u16string ext(path.substr(dot + 1));
  for (char16_t& c : ext)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  return ext;
}

// Column headers "name:width;..." with each width divided by 6, written into `row` from column `firstCol`.
void WriteHeaders(wb::Sheet& sheet, int row, int firstCol, std::u16string_view columns, wb::Format* format) {
  int col = firstCol;
  std::size_t start = 0;
  while (start < columns.size()) {
    std::size_t end = columns.find(u';', start);
    if (end == std::u16string_view::npos) end = columns.size();
    const std::u16string_view item = columns.substr(start, end - start);
    start = end + 1;
    // Empty items use up no column, so the closing ';' of a header list adds nothing.
    if (item.empty()) continue;
    // The last colon separates the width, so a name may itself contain colons: "a:b:30" is the
    // name "a:b" with width 30 / 6 = 5.
    const std::size_t colon = item.rfind(u':');
    const std::u16string_view name = colon == std::u16string_view::npos ? item : item.substr(0, colon);
    const int width = colon == std::u16string_view::npos ? 0 : LeadingNumber(item.substr(colon + 1));
    sheet.writeStr(row, col, name, format);
    if (width > 0) sheet.setCol(col, col, width / 6.0);
    ++col;
  }
}

// The pointers come from the book given to MakeFormats and are meant for sheets of that same book;
// this code does not release them.
struct BetFormats {
  wb::Format* normal = nullptr;
  wb::Format* title = nullptr;
  wb::Format* header = nullptr;
  wb::Format* highlight = nullptr;
  wb::Format* rankHigh = nullptr;  // ranks 1 and 2
  wb::Format* rankLow = nullptr;   // ranks 3 to 5 and prizes
};

constexpr int kBlack = 8;
constexpr int kRed = 10;
constexpr int kBlue = 12;

BetFormats MakeFormats(wb::Book& book) {
  BetFormats f;
  wb::Font* plain = book.addFont();
  plain->setName(u"Times New Roman");
  plain->setSize(9);
  // The normal format is set up completely before the header, highlight and rank formats are made
  // from it; each of those then changes just its font, border colour or fill. A change here
  // therefore reaches beyond the plain cells.
  f.normal = book.addFormat();
  f.normal->setFont(plain);
  f.normal->setAlignH(wb::HAlign::Center);
  f.normal->setAlignV(wb::VAlign::Center);
  f.normal->setBorder(wb::BorderStyle::Thin);
  f.normal->setBorderColor(kBlack);
  f.normal->setWrap(true);

  wb::Font* titleFont = book.addFont();
  titleFont->setName(u"Arial");
  titleFont->setSize(13);
  titleFont->setBold(true);
  f.title = book.addFormat();
  f.title->setFont(titleFont);
  f.title->setAlignH(wb::HAlign::Left);
  f.title->setAlignV(wb::VAlign::Center);
  f.title->setFillPattern(wb::FillPattern::Solid);
  f.title->setPatternForegroundColor(42);

  f.header = book.addFormat(f.normal);
  f.header->setFillPattern(wb::FillPattern::Solid);
  f.header->setPatternForegroundColor(26);

  auto boldFont = [&](int color) {
    wb::Font* font = book.addFont(plain);
    font->setSize(11);
    font->setBold(true);
    font->setColor(color);
    return font;
  };
  f.highlight = book.addFormat(f.normal);
  f.highlight->setFont(boldFont(kRed));
  f.highlight->setBorderColor(kRed);

  f.rankHigh = book.addFormat(f.normal);
  f.rankHigh->setFont(boldFont(kRed));
  f.rankHigh->setFillPattern(wb::FillPattern::Solid);
  f.rankHigh->setPatternForegroundColor(22);

  f.rankLow = book.addFormat(f.normal);
  f.rankLow->setFont(boldFont(kBlue));
  f.rankLow->setFillPattern(wb::FillPattern::Solid);
  f.rankLow->setPatternForegroundColor(22);
  return f;
}

// The lines of a games text (split at LF, CR LF or CR), empty lines included, the last one when not empty.
std::vector<std::u16string> TextLines(const std::u16string& text) {
  std::vector<std::u16string> lines;
  std::u16string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == u'\r' || c == u'\n') {
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      lines.push_back(std::move(line));
      // A moved-from string has an unspecified value, so it is cleared before the next line is
      // collected.
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

}  // namespace

// ---- Game text files

bool AppendGameTextFile(const std::u16string& path, std::u16string& games) {
  if (path.empty()) return false;
  // The open attempt decides the return value before anything is loaded, since the loader's own
  // result is not looked at below.
  std::FILE* probe = std::fopen(platform::ResolveExisting(platform::NativePath(path)).c_str(), "rb");
  if (!probe) return false;
  std::fclose(probe);
  TCHAR* wide = nullptr;
  GfxLoadFileTextData(path.c_str(), &wide, nullptr, nullptr, nullptr, nullptr);
  // TCHAR has to be char16_t for this conversion. Null is tested first because a string cannot be
  // built from a null pointer.
  const std::u16string text = wide ? std::u16string(wide) : std::u16string();
  // The buffer is released here once its text has been copied; free accepts null as well.
  std::free(wide);
  std::size_t start = 0;
  while (start < text.size()) {
    // Splitting at LF leaves the CR of a CR LF at the line's end, where the blank trimming removes
    // it, so it is not doubled. Inner empty lines are kept, and a final LF adds no extra line.
    std::size_t end = text.find(u'\n', start);
    if (end == std::u16string::npos) end = text.size();
    std::u16string line = text.substr(start, end - start);
    start = end + 1;
    while (!line.empty() && IsBlank(line.back())) line.pop_back();
    // The first line goes directly behind what `games` already holds, so a caller who appends
    // needs that text to be empty or finished by a line end.
    games += line;
    games += u"\r\n";
  }
  return true;
}

bool WriteGameTextFile(const std::u16string& path, const std::u16string& games) {
  if (path.empty()) return false;
  // Line ends as a text-mode write gives them: a lone LF becomes CR LF, a CR LF stays one CR LF.
  std::u16string text;
  text.reserve(games.size() + games.size() / 16);
  for (std::size_t i = 0; i < games.size(); ++i) {
    // The look back at the previous unit tells the two cases apart: "a\nb\r\n" becomes
    // "a\r\nb\r\n".
    if (games[i] == u'\n' && (i == 0 || games[i - 1] != u'\r')) text += u'\r';
    text += games[i];
  }
  std::string bytes;
  if (!text.empty()) bytes = "\xEF\xBB\xBF" + platform::WideToUtf8(text);
  return platform::WriteFileAtomically(platform::NativePath(path), bytes.data(), bytes.size());
}

std::u16string DefaultGameFileName(int year, int month, int day, int hour, int minute, int second) {
  // Fields are padded with zeros to a fixed width, so month 3 and day 7 give "0307" and names of
  // different times do not run together.
  return Format("로또번호_%04d%02d%02d_%02d%02d%02d.txt", year, month, day, hour, minute, second);
}

// ---- The list workbook

std::u16string ListWorkbookGames(const std::u16string& path, int* rows) {
  // Cleared before the first early return, so each failure path reports 0.
  if (rows) *rows = 0;
  std::u16string games;
  std::unique_ptr<wb::Book> book = wb::Book::CreateForPath(path);
  if (!book || !book->load(path)) return games;
  const wb::Sheet* sheet = book->sheet(0);
  if (!sheet) return games;
  // The date lives outside the loop on purpose of the result: a row without a readable date in
  // column 7 takes the last one read above it. Until one is found, the zeros are printed.
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  int taken = 0;
  for (int row = 1; row < sheet->lastRow(); ++row) {
    std::u16string first;
    // A positive number in column 0 wins over the text of column 1. It is capped at the largest
    // int before the cast, as casting a larger double is undefined, and its fraction is dropped:
    // 12.7 gives "12".
    if (sheet->cellType(row, 0) == wb::CellType::Number && sheet->readNum(row, 0) > 0)
      first = Format("%d", static_cast<int>(std::min(sheet->readNum(row, 0), 2147483647.0)));
    else
      first = CellText(*sheet, row, 1);
    const std::u16string second2 = CellText(*sheet, row, 2);
    const std::u16string third = CellText(*sheet, row, 3);
    const std::u16string numbers = CellText(*sheet, row, 4);
    if (sheet->cellType(row, 7) == wb::CellType::Number) {
      int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
      // Read into separate variables, so that a failed read leaves the carried date intact.
      if (sheet->readDate(row, 7, &y, &mo, &d, &h, &mi, &s)) {
        year = y, month = mo, day = d, hour = h, minute = mi, second = s;
      }
    }
    // This test comes after the date has been read, so a row without numbers can still set the
    // date for the rows below it.
    if (numbers.empty()) continue;
    games += first + u"/" + second2 + u"/" + third + u"=" + numbers +
             Format("/%04d-%02d-%02d %02d:%02d:%02d\r\n", year, month, day, hour, minute, second);
    ++taken;
  }
  if (rows) *rows = taken;
  return games;
}

// ---- Dropped files

int PickDroppedFile(const std::vector<std::u16string>& paths) {
  for (std::size_t i = 0; i < paths.size(); ++i) {
    // An overlong path is passed over and the search goes on with the next one.
    if (paths[i].size() > static_cast<std::size_t>(kDroppedPathMax)) continue;
    const std::u16string ext = LowerExtension(paths[i]);
    if (ext == u"xlsx" || ext == u"xls" || ext == u"csv" || ext == u"txt") return static_cast<int>(i);
  }
  return -1;
}

bool IsListWorkbookPath(std::u16string_view path) {
  const std::u16string ext = LowerExtension(path);
  return ext == u"xlsx" || ext == u"xls";
}

// ---- The checked-bet workbook

std::vector<int> BetLineNumbers(std::u16string_view line) {
  std::vector<int> numbers;
  std::size_t start = 0;
  // The bound includes the size because a line ending in a comma leaves `start` there; the last
  // part is then empty and reads as 0.
  while (start <= line.size() && numbers.size() < 6) {
    std::size_t end = line.find(u',', start);
    if (end == std::u16string_view::npos) end = line.size();
    std::u16string_view part = line.substr(start, end - start);
    start = end + 1;
    std::size_t i = 0;
    while (i < part.size() && (part[i] == u' ' || part[i] == u'\t')) ++i;
    // The opening bracket must go before the cut at '(' below, otherwise "(5" would be cut to
    // nothing. In "[3, 11(x), 20]" the parts read as 3, 11 and 20.
    if (i < part.size() && (part[i] == u'[' || part[i] == u'(')) ++i;
    part = part.substr(i);
    part = part.substr(0, part.find(u'('));
    const int n = LeadingNumber(part);
    // Words read as 0 and are dropped, so a plain heading line yields an empty list and gets no
    // row in the workbook.
    if (n >= 1) numbers.push_back(n);
    if (end == line.size()) break;
  }
  return numbers;
}

std::vector<int> DrawTextNumbers(std::u16string_view text) {
  std::vector<int> numbers;
  std::size_t i = 0;
  while (i < text.size() && numbers.size() < 6) {
    while (i < text.size() && (text[i] == u',' || text[i] == u'\t' || text[i] == u' ')) ++i;
    const std::size_t start = i;
    while (i < text.size() && text[i] != u',' && text[i] != u'\t' && text[i] != u' ') ++i;
    // Runs of separators count as one, so "3,, 11" gives 3 and 11. A word without digits keeps its
    // place as 0.
    if (i > start) numbers.push_back(LeadingNumber(text.substr(start, i - start)));
  }
  // The loop stops at six, so this only pads: "3, 11" ends as 3, 11, 0, 0, 0, 0.
  numbers.resize(6, 0);
  return numbers;
}

int WriteBetCheckWorkbook(const BetCheckBook& in, const GameChecker& check) {
  // `gameCount` serves as a gate only; the rows written come from the lines of `games`.
  if (in.path.empty() || in.sheetName.empty() || in.gameCount < 1) return 0;
  std::unique_ptr<wb::Book> book = wb::Book::Create(wb::BookKind::Xml);
  wb::Sheet* sheet = nullptr;
  if (book->load(in.path) && book->sheetCount() > 0) {
    // The first sheet starts over empty under its own name.
    const std::u16string name = book->sheet(0)->name();
    // The empty sheet goes in first, which moves the old one to index 1, where it is deleted. The
    // old name can be given back only after that, since sheet names in a workbook are unique.
    // Further sheets stay. If either step fails, `sheet` remains null and nothing is saved.
    if (book->insertSheet(0, u"~kv-empty~") && book->deleteSheet(1)) {
      sheet = book->sheet(0);
      sheet->setName(name);
    }
  } else {
    book = wb::Book::Create(wb::BookKind::Xml);
    sheet = book->addSheet(in.sheetName);
  }
  if (!sheet) return 0;
  // Made after the choice of book is final, because the branch above may have replaced the book.
  const BetFormats f = MakeFormats(*book);

  sheet->writeStr(0, 0, Format("%d회 배팅 (추출일: %s)", in.betDrawNth, platform::WideToUtf8(in.extractDate).c_str()),
                  f.title);
  // The covered cells get the format too, so that the whole merged area carries it. setMerge takes
  // first row, last row, first column, last column.
  for (int col = 1; col <= 12; ++col) sheet->writeBlank(0, col, f.title);
  sheet->setMerge(0, 0, 0, 12);

  sheet->writeStr(1, 0, u"검증회차:", f.normal);
  sheet->writeNum(1, 1, in.checkDrawNth, f.normal);
  sheet->writeStr(1, 2, u"당첨번호:", f.normal);
  sheet->writeStr(1, 3, in.checkDrawNums, f.normal);
  for (int col = 4; col <= 6; ++col) sheet->writeBlank(1, col, f.normal);
  sheet->setMerge(1, 1, 3, 6);
  sheet->writeStr(1, 7, u"보너스번호:", f.normal);
  sheet->writeBlank(1, 8, f.normal);
  sheet->setMerge(1, 1, 7, 8);
  sheet->writeNum(1, 9, in.specialNum, f.normal);
  sheet->writeStr(1, 10, u"※미추첨 회차로 체크한 것은 당첨이 적을수록 좋습니다", f.normal);
  for (int col = 11; col <= 12; ++col) sheet->writeBlank(1, col, f.normal);
  sheet->setMerge(1, 1, 10, 12);

  // Starting at column 3 puts rank r in column 2 + r; the counts written below these headers after
  // the loop rely on that.
  WriteHeaders(*sheet, 2, 3, u"1등:30;2등:30;3등:30;4등:30;5등:30;", f.normal);
  sheet->writeStr(2, 10, u"예상당청금:", f.normal);
  sheet->writeBlank(3, 10, f.normal);
  sheet->setMerge(2, 3, 10, 10);
  sheet->setMerge(2, 3, 11, 11);
  WriteHeaders(*sheet, 5, 0,
               u"No:50;용지번호:50;인쇄자:50;숫자1:30;숫자2:30;숫자3:30;숫자4:30;숫자5:30;숫자6:30;일치개수:55;당첨순위:55;"
               u"당첨금액:100;비고:200;",
               f.header);

  const std::vector<int> winning = DrawTextNumbers(in.checkDrawNums);
  // The test for n > 0 keeps the zeros that pad a short draw from counting as hits.
  auto isWinning = [&](int n) { return n > 0 && std::find(winning.begin(), winning.end(), n) != winning.end(); };
  int rankCounts[6] = {};
  double totalPrize = 0;
  int written = 0;
  int row = 6;
  int groupStart = -1, groupSheet = 0;
  const std::vector<std::u16string> lines = TextLines(in.games);
  // Merges columns 1 and 2 over the rows of one sheet number. It does nothing before the first
  // group or for a group of a single row.
  auto closeGroup = [&](int lastRow) {
    if (groupStart >= 0 && lastRow > groupStart) {
      sheet->setMerge(groupStart, lastRow, 1, 1);
      sheet->setMerge(groupStart, lastRow, 2, 2);
    }
  };
  for (std::size_t index = 0; index < lines.size(); ++index) {
    const std::u16string line = Cut(lines[index], kBetLineMax);
    const std::vector<int> numbers = BetLineNumbers(line);
    if (numbers.empty()) continue;
    // The game is checked as the numbers its row shows, so that a leading '[' or a header never hides one.
    std::u16string game;
    for (int n : numbers) game += (game.empty() ? u"" : u", ") + Format("%d", n);
    // Calling an empty std::function would throw, so without a checker the row shows no match, no
    // rank and no prize.
    const GameCheck result = check ? check(game) : GameCheck{};
    // The range test also guards the array index, as a game without a rank carries -1.
    if (result.rank >= 1 && result.rank <= 5) ++rankCounts[result.rank];
    totalPrize += result.prize;
    const int sheetNo = static_cast<int>(index / 5) + 1;
    if (groupStart < 0 || sheetNo != groupSheet) {
      // The current row is not written yet, so the previous group ends one row above it.
      closeGroup(row - 1);
      groupStart = row;
      groupSheet = sheetNo;
    }
    // Numbered by rows written, so skipped lines leave no gaps here, unlike in the sheet number.
    sheet->writeNum(row, 0, written + 1, f.normal);
    sheet->writeNum(row, 1, sheetNo, f.normal);
    sheet->writeBlank(row, 2, f.normal);
    for (int k = 0; k < 6; ++k) {
      if (k < static_cast<int>(numbers.size()))
        sheet->writeNum(row, 3 + k, numbers[static_cast<std::size_t>(k)],
                        isWinning(numbers[static_cast<std::size_t>(k)]) ? f.highlight : f.normal);
      else
        sheet->writeBlank(row, 3 + k, f.normal);
    }
    sheet->writeNum(row, 9, result.match, result.match >= 3 ? f.highlight : f.normal);
    if (result.rank >= 1)
      sheet->writeNum(row, 10, result.rank, result.rank <= 2 ? f.rankHigh : f.rankLow);
    else
      sheet->writeBlank(row, 10, f.normal);
    sheet->writeNum(row, 11, result.prize, result.prize > 0 ? f.rankLow : f.normal);
    sheet->writeBlank(row, 12, f.normal);
    sheet->setRow(row, 18);
    ++row;
    ++written;
  }
  // Groups are closed when the sheet number changes, so the last one has to be closed after the
  // loop.
  closeGroup(row - 1);
  // The sums are complete only now; they fill the cells reserved beside and below the headers of
  // row 2.
  sheet->writeNum(2, 11, totalPrize, f.highlight);
  for (int rank = 1; rank <= 5; ++rank)
    sheet->writeNum(3, 2 + rank, rankCounts[rank], rankCounts[rank] >= 1 ? f.highlight : f.normal);
  // Without a game row the book is dropped unsaved, and an existing file keeps its content.
  if (written < 1) return 0;
  return book->save(in.path) ? written : 0;
}

// ---- Name cards

NameCardRun MakeNameCards(const std::u16string& workbook, bool swapEnglishLastName) {
  TCHAR lastFile[EXCEL_CARDS_PATH_MAX] = {};
  TCHAR folder[EXCEL_CARDS_PATH_MAX] = {};
  TCHAR message[EXCEL_CARDS_MSG_MAX] = {};
  int sheetCards = 0, replacements = 0;
  NameCardRun run;
  // The success value is passed on as it is; the caller tests it for being above 0. The buffers
  // start zeroed, so text the generator leaves unset reads as empty.
  run.made = GfxGenerateNameCardSVGFile(workbook.c_str(), 5, swapEnglishLastName ? 1 : 0, 0, lastFile, folder, message,
                                        &sheetCards, &run.sheets, &run.cards, &replacements, 4, 5, 0, nullptr, 180, 1,
                                        1.2);
  run.folder = folder;
  run.file = lastFile;
  run.message = message;
  return run;
}

std::u16string NameCardsQuestion(int sheets, int cards, const std::u16string& folder, const std::u16string& file) {
  // The arguments must follow the order of the placeholders. The converted temporaries live until
  // the full expression ends, so their c_str() pointers stay valid throughout Format.
  return Format("%d개의 Sheet, 총 %d개의 명함 디자인이 생성 되었습니다.\n-----\n%s\n%s\n\n결과 파일 폴더를 바로 열까요?",
                sheets, cards, platform::WideToUtf8(folder).c_str(), platform::WideToUtf8(file).c_str());
}

}  // namespace murvane
