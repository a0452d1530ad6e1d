// Serial-monitor text into the "DEBUG_LOG" workbook.
#include "comm_log_convert.h"

#include <memory>

#include "codegen_excel.h"
#include "platform/fs/files.h"
#include "platform/kits/workbook.h"

namespace siltra {
namespace {

// Turns monitor text into rows and rows into a saved workbook, two separate steps joined only by
// the row vector. SplitCommLogText cuts the text into lines, keeps those IsCommLogLine accepts,
// has SplitLine fill the fields, then compares TICK with the previous kept line to decide the MS
// cell. WriteCommLogBook prints the fields as text and puts the gap over MS where a row is
// flagged. No state survives a call.
constexpr std::u16string_view kKeywords[] = {u"> SEND :",    u"> SEND:",    u">SEND:",
                                             u"> RECEIVE :", u"> RECEIVE:", u">RECEIVE:"};
// Zero-based positions that serve both as indexes into `fields` and, for MS, as the sheet column,
// so they must follow the order of titles in kCommLogColumns.
constexpr int kMs = 2, kTick = 3, kComment = 8, kData = 9;

// Palette: black 8, blue 12; the header fill is palette colour 31.
constexpr int kBlack = 8, kBlue = 12, kHeaderFill = 31;

size_t FirstNonBlank(std::u16string_view s) {
  size_t i = 0;
  while (i < s.size() && (s[i] == u' ' || s[i] == u'\t')) ++i;
  return i;
}

// Reads the leading number and stops at the first other character: "120ms" gives 120, while empty
// or plain text gives 0, which the caller treats as not positive.
long long ParseDecimal(std::u16string_view s) {
  size_t i = FirstNonBlank(s);
  bool negative = false;
  if (i < s.size() && (s[i] == u'-' || s[i] == u'+')) negative = s[i++] == u'-';
  long long v = 0;
  for (; i < s.size() && s[i] >= u'0' && s[i] <= u'9'; ++i) {
    const int d = s[i] - u'0';
    // Tested before the multiplication, so v * 10 + d cannot overflow; a longer number sticks at
    // the limit. With v = 922337203685477580, a next digit of 7 still fits and 8 returns the
    // limit.
    if (v > (INT64_MAX - d) / 10) return negative ? INT64_MIN : INT64_MAX;
    v = v * 10 + d;
  }
  return negative ? -v : v;
}

comm_log_row_s SplitLine(std::u16string_view line) {
  comm_log_row_s row;
  size_t pos = 0;
  // Once a field ends without a comma the loop stops: "> SEND:,10:00,0,150" fills fields 0 to 3
  // and leaves 4 to 9 empty.
  bool more = true;  // a comma ended the previous field
  for (int i = 0; i < kCommLogFields && more; ++i) {
    std::u16string_view value;
    // After a trailing comma `pos` equals the line's length, so the bound is checked before the
    // character is read.
    if (i == kComment && pos < line.size() && line[pos] == u'"') {
      const size_t close = line.find(u'"', pos + 1);
      if (close == std::u16string_view::npos) {
        value = line.substr(pos + 1);
        more = false;
      } else {
        value = line.substr(pos + 1, close - pos - 1);
        // Whatever stands between the closing quote and the next comma is dropped: "a,b" x,01
        // gives the comment a,b and then the data 01.
        const size_t comma = line.find(u',', close + 1);
        if (comma == std::u16string_view::npos)
          more = false;
        else
          pos = comma + 1;
      }
    } else if (i == kData && pos < line.size() && line[pos] == u'"') {
      value = line.substr(pos + 1);
      if (!value.empty() && value.back() == u'\r') value.remove_suffix(1);
      if (!value.empty() && value.back() == u'"') value.remove_suffix(1);
      more = false;
    } else {
      const size_t comma = line.find(u',', pos);
      if (comma == std::u16string_view::npos) {
        value = line.substr(pos);
        more = false;
      } else {
        value = line.substr(pos, comma - pos);
        pos = comma + 1;
      }
    }
    row.fields[i] = std::u16string(value);
  }
  return row;
}

}  // namespace

bool IsCommLogLine(std::u16string_view line) {
  const std::u16string_view body = line.substr(FirstNonBlank(line));
  for (std::u16string_view k : kKeywords)
    if (body.substr(0, k.size()) == k) return true;
  return false;
}

std::vector<comm_log_row_s> SplitCommLogText(std::u16string_view text) {
  std::vector<comm_log_row_s> rows;
  // Kept across counted lines only; lines without a keyword neither set nor reset it.
  long long previousTick = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find(u'\n', pos);
    if (end == std::u16string_view::npos) end = text.size();
    std::u16string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    if (!line.empty() && line.back() == u'\r') line.remove_suffix(1);
    if (!IsCommLogLine(line)) continue;
    comm_log_row_s row = SplitLine(line.substr(FirstNonBlank(line)));
    const long long ms = ParseDecimal(row.fields[kMs]);
    const long long tick = ParseDecimal(row.fields[kTick]);
    // Both ticks must be positive, which also keeps the subtraction from overflowing. Ticks 100
    // then 150 with an MS of 0 give a gap of 50.
    const long long gap = tick > 0 && previousTick > 0 ? tick - previousTick : 0;
    // Stored even when it is 0, so the line after one without a TICK gets no gap instead of one
    // that spans two lines.
    previousTick = tick;
    if (ms <= 0 && gap > 0) {
      row.ms_is_gap = true;
      row.gap = gap;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

std::u16string CommLogFolderOf(const std::u16string& path) {
  const size_t slash = path.find_last_of(u"\\/");
  return slash == std::u16string::npos ? std::u16string() : path.substr(0, slash + 1);
}

bool WriteCommLogBook(const std::vector<comm_log_row_s>& rows, const std::u16string& path) {
  using namespace platform::workbook;
  if (path.empty()) return false;
  const std::u16string folder = CommLogFolderOf(path);
  // CreateDirectoryW makes one level only, so the parent of this folder must already exist.
  if (!folder.empty() && ::GetFileAttributesW(folder.c_str()) == INVALID_FILE_ATTRIBUTES)
    ::CreateDirectoryW(folder.c_str(), nullptr);

  // The book stays owned here until the function returns; the sheet, fonts and formats taken from
  // it are used as plain pointers and are not deleted separately.
  std::unique_ptr<Book> book = Book::Create(BookKind::Xml);
  if (!book) return false;
  Sheet* sheet = book->addSheet(kCommLogSheet);
  if (!sheet) return false;

  Font* headerFont = book->addFont();
  headerFont->setName(u"Times New Roman");
  headerFont->setSize(11);
  headerFont->setColor(kBlue);
  headerFont->setBold(true);
  Font* dataFont = book->addFont();
  dataFont->setName(u"Times New Roman");
  dataFont->setSize(9);

  Format* header = book->addFormat();
  header->setFont(headerFont);
  header->setAlignH(HAlign::Center);
  header->setAlignV(VAlign::Center);
  header->setBorder(BorderStyle::Thin);
  header->setBorderColor(kBlack);
  header->setFillPattern(FillPattern::Solid);
  header->setPatternForegroundColor(kHeaderFill);

  Format* data = book->addFormat();
  data->setFont(dataFont);
  data->setAlignH(HAlign::Left);
  data->setAlignV(VAlign::Center);
  data->setBorder(BorderStyle::Thin);
  data->setBorderColor(kBlack);
  data->setWrap(true);

  // The separators match kCommLogColumns: ';' ends a column and ':' parts its title from its
  // width. The header takes row 0, so data starts at row 1.
  CodeGenWriteRowDataToExcel(sheet, 0, 0, kCommLogColumns, u';', u':', header);
  int r = 1;
  for (const comm_log_row_s& row : rows) {
    for (int i = 0; i < kCommLogFields; ++i) sheet->writeStr(r, i, row.fields[i], data);
    // Has to follow the loop above, which has just written the MS text into this same cell; the
    // other order would leave the text there.
    if (row.ms_is_gap) sheet->writeNum(r, kMs, static_cast<double>(row.gap), data);
    ++r;
  }
  return book->save(path);
}

}  // namespace siltra
