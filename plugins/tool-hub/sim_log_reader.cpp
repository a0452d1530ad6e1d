// Simulation logs read into playback entries (text and workbook forms).
#include "sim_log_reader.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

#include "file_data.h"
#include "platform/kits/workbook.h"
#include "str_base64.h"
#include "str_date.h"
#include "str_encoding.h"
#include "str_hex.h"

namespace siltra {
namespace {

constexpr int kFieldCount = 10;
enum Field { kType = 0, kTime = 1, kMs = 2, kTick = 3, kReadWrite = 5, kEncoding = 7, kComment = 8, kData = 9 };

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

std::u16string_view Trim(std::u16string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool EqualsNoCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char16_t x = a[i], y = b[i];
    if (x >= u'a' && x <= u'z') x = static_cast<char16_t>(x - 32);
    if (y >= u'a' && y <= u'z') y = static_cast<char16_t>(y - 32);
    if (x != y) return false;
  }
  return true;
}

// Leading sign and decimal digits; saturates instead of overflowing.
int64_t ParseInt64(std::u16string_view s) {
  s = Trim(s);
  bool negative = false;
  if (!s.empty() && (s.front() == u'-' || s.front() == u'+')) {
    negative = s.front() == u'-';
    s.remove_prefix(1);
  }
  int64_t v = 0;
  for (char16_t c : s) {
    if (c < u'0' || c > u'9') break;
    const int d = c - u'0';
    if (v > (INT64_MAX - d) / 10) return negative ? INT64_MIN : INT64_MAX;
    v = v * 10 + d;
  }
  return negative ? -v : v;
}

std::string ToAnsi(const std::u16string& text) {
  if (text.empty()) return {};
  int length = 0;
  char* ansi = StrWideChar2MultiByteChar(text.c_str(), &length, 0);
  if (!ansi) return {};
  std::string out(ansi);
  free(ansi);
  return out;
}

std::vector<BYTE> DecodeData(std::u16string_view encoding, const std::u16string& data) {
  const std::string ansi = ToAnsi(data);
  std::vector<BYTE> bytes;
  if (ansi.empty()) return bytes;
  if (EqualsNoCase(encoding, u"B64")) {
    char* decoded = nullptr;
    int count = 0;
    if (base64_decode_alloc(ansi.c_str(), static_cast<int>(ansi.size()), &decoded, &count) && decoded) {
      bytes.assign(reinterpret_cast<BYTE*>(decoded), reinterpret_cast<BYTE*>(decoded) + count);
    }
    free(decoded);
  } else if (EqualsNoCase(encoding, u"HEX")) {
    bytes.resize(ansi.size() / 2 + 1);
    const int count = StrHexTextToByteArrayA(ansi.c_str(), bytes.data(), static_cast<int>(bytes.size()), nullptr, '-');
    bytes.resize(count > 0 ? static_cast<size_t>(count) : 0);
  } else {
    bytes.assign(ansi.begin(), ansi.end());
  }
  return bytes;
}

// Gap between two TICK values in milliseconds, never negative.
double TickGap(int64_t tick, int64_t previous) {
  int64_t diff = 0;
  if (__builtin_sub_overflow(tick, previous, &diff)) diff = tick > previous ? INT64_MAX : 0;
  if (diff <= 0) return 0;
  double gap = static_cast<double>(diff);
  if (tick > kSimLogTick100nsAbove) gap /= 10000.0;
  return gap;
}

uart_sim_item_s* NewLogEntry(const std::u16string& data, std::u16string_view encoding, bool read,
                             std::u16string comment) {
  auto* item = new uart_sim_item_s();
  item->data = DecodeData(encoding, data);
  item->length = static_cast<int32_t>(item->data.size());
  item->compare_length = SimCompareLength(item->length);
  item->is_receive = read ? 1 : 0;
  item->comment = std::move(comment);
  return item;
}

// Appends the entry with its delay from the previous kept line; the previous
// entry's delay_after_ms becomes this delay.
void AppendEntry(uart_sim_item_s* item, int64_t tick, bool* first, int64_t* previousTick, SimItemList* out,
                 uart_sim_item_s** previousEntry) {
  item->delay_before_ms = *first ? 0 : TickGap(tick, *previousTick);
  if (*previousEntry) (*previousEntry)->delay_after_ms = item->delay_before_ms;
  *first = false;
  *previousTick = tick;
  *previousEntry = item;
  out->push_back(item);
}

std::u16string DecodeText(const char* bytes, size_t length) {
  if (!bytes || length == 0) return {};
  int outLength = 0;
  char16_t* wide = nullptr;
  if (length >= 3 && StrIsUTF8Mark(bytes)) {
    if (length == 3) return {};
    wide = StrUTF8toWideChar(bytes + 3, static_cast<int>(length - 3), FALSE, &outLength);
  } else {
    wide = StrANSItoWideChar(bytes, &outLength, static_cast<int>(length));
  }
  if (!wide) return {};
  std::u16string text(wide, outLength > 0 ? static_cast<size_t>(outLength) : 0);
  free(wide);
  return text;
}

std::u16string CellText(const platform::workbook::CellValue& cell) {
  using platform::workbook::CellType;
  if (cell.type == CellType::String && cell.str) return std::u16string(Trim(cell.str));
  if (cell.type == CellType::Number || cell.type == CellType::Boolean) {
    char buf[64];
    const double v = cell.num;
    if (v == static_cast<double>(static_cast<long long>(v)) && v > -9.2e18 && v < 9.2e18)
      snprintf(buf, sizeof buf, "%lld", static_cast<long long>(v));
    else
      snprintf(buf, sizeof buf, "%.15g", v);
    return std::u16string(buf, buf + strlen(buf));
  }
  return {};
}

bool StartsWithHashOrIsHeader(const std::u16string& time) {
  return (!time.empty() && time.front() == u'#') || EqualsNoCase(time, u"Time");
}

}  // namespace

int SimCompareLength(int length) { return length < 4 ? length : length / 2; }

int ParseSimulationLogText(const char* bytes, size_t length, SimItemList* out, sim_log_stats_s* stats) {
  if (!out) return 0;
  const std::u16string text = DecodeText(bytes, length);
  const std::u16string_view all(text);
  int kept = 0;
  bool first = true;
  int64_t previousTick = 0;
  uart_sim_item_s* previousEntry = nullptr;
  size_t pos = 0;
  while (pos < all.size()) {
    size_t end = all.find(u'\n', pos);
    if (end == std::u16string_view::npos) end = all.size();
    std::u16string_view line = all.substr(pos, end - pos);
    pos = end + 1;
    while (!line.empty() && IsBlank(line.back())) line.remove_suffix(1);
    if (line.size() > static_cast<size_t>(kSimLogMaxChars)) {
      if (stats) ++stats->oversized;
      continue;
    }
    const std::u16string_view body = Trim(line);
    if (body.empty() || body.front() == u'#') continue;

    std::u16string_view fields[kFieldCount];
    int count = 0;
    std::u16string_view rest = line;
    while (count < kFieldCount) {
      const size_t comma = count < kFieldCount - 1 ? rest.find(u',') : std::u16string_view::npos;
      if (comma == std::u16string_view::npos) {
        fields[count++] = Trim(rest);
        break;
      }
      fields[count++] = Trim(rest.substr(0, comma));
      rest.remove_prefix(comma + 1);
    }
    if (count < kFieldCount - 1 || fields[count - 1].empty()) continue;

    const bool read = !fields[kReadWrite].empty() && fields[kReadWrite].front() == u'R';
    auto* item = NewLogEntry(std::u16string(fields[kData]), fields[kEncoding], read, std::u16string(fields[kComment]));
    const std::u16string time(fields[kTime]);
    if (!time.empty()) Str2DateTimeW(time.c_str(), &item->log_time, nullptr, 1, nullptr, 0);
    if (!fields[kMs].empty()) {
      const int64_t ms = ParseInt64(fields[kMs]);
      item->log_time.wMilliseconds = static_cast<WORD>(ms < 0 ? 0 : (ms > 999 ? 999 : ms));
    }
    AppendEntry(item, ParseInt64(fields[kTick]), &first, &previousTick, out, &previousEntry);
    ++kept;
  }
  if (stats) stats->kept += kept;
  return kept;
}

int ReadSimulationLogBook(const std::u16string& path, SimItemList* out, sim_log_stats_s* stats) {
  using namespace platform::workbook;
  if (!out) return 0;
  std::unique_ptr<Book> book = Book::Create(Book::KindForPath(path));
  if (!book || !book->load(path) || book->sheetCount() < 1) return 0;
  const Sheet* sheet = book->sheet(0);
  if (!sheet) return 0;
  int kept = 0;
  bool first = true;
  int64_t previousTick = 0;
  uart_sim_item_s* previousEntry = nullptr;
  for (int r = sheet->firstRow(); r < sheet->lastRow(); ++r) {
    CellValue cells[kFieldCount];
    sheet->readRow(r, cells, kFieldCount);
    std::u16string texts[kFieldCount];
    bool oversized = false;
    for (int c = 0; c < kFieldCount; ++c) {
      texts[c] = CellText(cells[c]);
      if (texts[c].size() > static_cast<size_t>(kSimLogMaxChars)) oversized = true;
    }
    if (oversized) {
      if (stats) ++stats->oversized;
      continue;
    }
    if (StartsWithHashOrIsHeader(texts[kTime])) continue;
    if (texts[kEncoding].empty() || texts[kData].empty()) continue;
    bool read = !texts[kReadWrite].empty() && texts[kReadWrite].front() == u'R';
    if (texts[kType].find(u"> RECEIVE") != std::u16string::npos)
      read = true;
    else if (texts[kType].find(u"> SEND") != std::u16string::npos)
      read = false;
    auto* item = NewLogEntry(texts[kData], texts[kEncoding], read, texts[kComment]);
    int64_t tick = ParseInt64(texts[kTick]);
    if (cells[kTick].type == CellType::Number) {
      const double v = cells[kTick].num;
      tick = std::isnan(v) ? 0 : v >= 9.2e18 ? INT64_MAX : (v <= -9.2e18 ? INT64_MIN : static_cast<int64_t>(v));
    }
    AppendEntry(item, tick, &first, &previousTick, out, &previousEntry);
    ++kept;
  }
  if (stats) stats->kept += kept;
  return kept;
}

int ReadSimulationLogFile(const std::u16string& path, SimItemList* out, sim_log_stats_s* stats) {
  if (path.empty() || !out) return 0;
  const size_t dot = path.rfind(u'.');
  const std::u16string_view ext =
      dot == std::u16string::npos ? std::u16string_view() : std::u16string_view(path).substr(dot + 1);
  if (EqualsNoCase(ext, u"xlsx") || EqualsNoCase(ext, u"xls")) return ReadSimulationLogBook(path, out, stats);
  char* bytes = nullptr;
  const int length = GfxLoadFileData(path.c_str(), &bytes, nullptr);
  int kept = 0;
  if (bytes && length > 0) kept = ParseSimulationLogText(bytes, static_cast<size_t>(length), out, stats);
  free(bytes);
  return kept;
}

}  // namespace siltra
