// Reading a binary (.xls) workbook through freexl: sheet names, cell values
// and their types. freexl gives no fonts, formats, widths or merges; dates come
// as texts and are made serial numbers with a date format here. freexl skips
// formula cells, so their cached results are read here from the Workbook
// stream itself (compound file and records, BIFF8 only).
//
// freexl 1.0.6 reads past its buffers on some damaged files and can take the
// process down with it. So the file is read by a child process (fork), which
// sends the sheets and cells back through a pipe as a flat record; a child that
// dies, hangs past the time limit or sends a malformed record makes the book
// fail to load, and the program goes on.
#include <fcntl.h>
#include <freexl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <functional>
#include <charconv>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "internal.h"

namespace platform::workbook::detail {

namespace {

bool Num(const char* s, size_t pos, size_t len, int* v) {
  if (std::strlen(s) < pos + len) return false;
  auto r = std::from_chars(s + pos, s + pos + len, *v);
  return r.ec == std::errc() && r.ptr == s + pos + len;
}

// "YYYY-MM-DD", "YYYY-MM-DD HH:MM:SS" or "HH:MM:SS" as a serial; -1 if not.
double SerialOf(const char* s, int type) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, se = 0;
  if (type == FREEXL_CELL_TIME) {
    if (!Num(s, 0, 2, &h) || !Num(s, 3, 2, &mi) || !Num(s, 6, 2, &se)) return -1;
    return DatePack(0, 0, 0, h, mi, se);
  }
  if (!Num(s, 0, 4, &y) || !Num(s, 5, 2, &mo) || !Num(s, 8, 2, &d)) return -1;
  if (type == FREEXL_CELL_DATETIME && (!Num(s, 11, 2, &h) || !Num(s, 14, 2, &mi) || !Num(s, 17, 2, &se)))
    return -1;
  return DatePack(y, mo, d, h, mi, se);
}

// ---- the record the child sends --------------------------------------------------
// 'E' error code (u32) message (text) | 'S' name (text) | 'C' row (u32) col (u32)
// type (u32) number (f64) text (text) | 'Z' end. A text is a u32 length and its
// UTF-8 bytes. Everything in the host's byte order (parent and child are one
// program).
constexpr auto kChildTimeLimit = std::chrono::seconds(60);
constexpr size_t kMaxRecordBytes = size_t{1} << 30;

class Writer {
 public:
  explicit Writer(int fd) : fd_(fd) {}
  ~Writer() { Flush(); }
  void U32(uint32_t v) { Put(&v, sizeof v); }
  void F64(double v) { Put(&v, sizeof v); }
  void Tag(char t) { Put(&t, 1); }
  void Text(const char* s) {
    const size_t n = s ? std::strlen(s) : 0;
    U32(static_cast<uint32_t>(n));
    Put(s, n);
  }
  bool Ok() const { return ok_; }
  void Flush() {
    size_t off = 0;
    while (ok_ && off < buf_.size()) {
      const ssize_t w = ::write(fd_, buf_.data() + off, buf_.size() - off);
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) {
        ok_ = false;
        break;
      }
      off += static_cast<size_t>(w);
    }
    buf_.clear();
  }

 private:
  void Put(const void* p, size_t n) {
    if (!n) return;
    const auto* c = static_cast<const char*>(p);
    buf_.insert(buf_.end(), c, c + n);
    if (buf_.size() >= 64 * 1024) Flush();
  }
  int fd_;
  bool ok_ = true;
  std::vector<char> buf_;
};

class Reader {
 public:
  explicit Reader(const std::string& data) : p_(data.data()), end_(data.data() + data.size()) {}
  bool Tag(char* t) { return Get(t, 1); }
  bool U32(uint32_t* v) { return Get(v, sizeof *v); }
  bool F64(double* v) { return Get(v, sizeof *v); }
  bool Text(std::string* s) {
    uint32_t n = 0;
    if (!U32(&n) || static_cast<size_t>(end_ - p_) < n) return false;
    s->assign(p_, n);
    p_ += n;
    return true;
  }

 private:
  bool Get(void* out, size_t n) {
    if (static_cast<size_t>(end_ - p_) < n) return false;
    std::memcpy(out, p_, n);
    p_ += n;
    return true;
  }
  const char* p_;
  const char* end_;
};

// ---- formula results -------------------------------------------------------------

uint16_t Le16(const std::string& d, size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(d[at]) | (static_cast<unsigned char>(d[at + 1]) << 8));
}
uint32_t Le32(const std::string& d, size_t at) { return Le16(d, at) | (static_cast<uint32_t>(Le16(d, at + 2)) << 16); }

// The "Workbook" (or "Book") stream of a compound file; false when the file
// is not one or the stream cannot be followed.
bool WorkbookStream(const std::string& f, std::string* out) {
  if (f.size() < 512 || f.compare(0, 8, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1") != 0) return false;
  const int shift = Le16(f, 30);
  if (shift != 9 && shift != 12) return false;
  const size_t ss = size_t{1} << shift;
  const size_t sectors = f.size() / ss;  // upper bound of sector ids
  auto sectorAt = [&](uint32_t id) -> const char* {
    const uint64_t off = (uint64_t{id} + 1) * ss;
    return off + ss <= f.size() ? f.data() + off : nullptr;
  };
  // The FAT: its first 109 sectors listed in the header, more in DIFAT sectors.
  std::vector<uint32_t> fatSectors;
  const uint32_t fatCount = Le32(f, 44);
  for (uint32_t i = 0; i < 109 && fatSectors.size() < fatCount; ++i) fatSectors.push_back(Le32(f, 76 + 4 * i));
  uint32_t difat = Le32(f, 68);
  for (uint32_t n = 0; n < Le32(f, 72) && n <= sectors && fatSectors.size() < fatCount; ++n) {
    const char* p = sectorAt(difat);
    if (!p) return false;
    const std::string sec(p, ss);
    for (size_t i = 0; i + 4 < ss && fatSectors.size() < fatCount; i += 4) fatSectors.push_back(Le32(sec, i));
    difat = Le32(sec, ss - 4);
  }
  if (fatSectors.size() > sectors) return false;
  std::vector<uint32_t> fat;
  for (uint32_t id : fatSectors) {
    const char* p = sectorAt(id);
    if (!p) return false;
    const std::string sec(p, ss);
    for (size_t i = 0; i < ss; i += 4) fat.push_back(Le32(sec, i));
  }
  // A chain of sectors of `table` in `data` (unit bytes each), at most `limit` bytes.
  auto chain = [](const std::vector<uint32_t>& table, uint32_t start, size_t unit, size_t limit,
                  const std::function<const char*(uint32_t)>& at, std::string* bytes) {
    bytes->clear();
    for (size_t n = 0; start < 0xFFFFFFFA && bytes->size() < limit; ++n) {
      const char* p = at(start);
      if (!p || n > table.size() || start >= table.size()) return false;
      bytes->append(p, unit);
      start = table[start];
    }
    return true;
  };
  std::string dir;
  if (!chain(fat, Le32(f, 48), ss, size_t{1} << 24, sectorAt, &dir)) return false;
  for (size_t e = 0; e + 128 <= dir.size(); e += 128) {
    const size_t nameBytes = std::min<size_t>(Le16(dir, e + 64), 64);
    std::u16string name;
    for (size_t i = 0; i + 2 <= nameBytes; i += 2) {
      const char16_t c = Le16(dir, e + i);
      if (c) name.push_back(c);
    }
    if (dir[e + 66] != 2 || (name != u"Workbook" && name != u"Book")) continue;
    const uint32_t start = Le32(dir, e + 116);
    const size_t size = Le32(dir, e + 120);
    if (size > f.size()) return false;
    if (size >= Le32(f, 56)) {
      if (!chain(fat, start, ss, size, sectorAt, out) || out->size() < size) return false;
    } else {
      // In the mini stream: 64-byte sectors inside the root entry's stream.
      std::string mini, miniFatBytes;
      if (!chain(fat, Le32(dir, 116), ss, Le32(dir, 120), sectorAt, &mini)) return false;
      if (!chain(fat, Le32(f, 60), ss, size_t{Le32(f, 64)} * ss, sectorAt, &miniFatBytes)) return false;
      std::vector<uint32_t> miniFat;
      for (size_t i = 0; i + 4 <= miniFatBytes.size(); i += 4) miniFat.push_back(Le32(miniFatBytes, i));
      auto miniAt = [&](uint32_t id) -> const char* {
        return (uint64_t{id} + 1) * 64 <= mini.size() ? mini.data() + size_t{id} * 64 : nullptr;
      };
      if (!chain(miniFat, start, 64, size, miniAt, out) || out->size() < size) return false;
    }
    out->resize(size);
    return true;
  }
  return false;
}

struct FormulaResult {
  uint32_t sheet, row, col, kind;  // kind 0 number, 1 text, 2 boolean, 3 error code
  double number;
  std::string text;
};

// The cached result of every formula cell of a BIFF8 stream.
std::vector<FormulaResult> ExtractFormulaResults(const std::string& path) {
  std::vector<FormulaResult> results;
  std::string file, s;
  {
    FILE* fp = std::fopen(path.c_str(), "rb");
    if (!fp) return results;
    char buf[1 << 16];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, fp)) > 0 && file.size() <= kMaxFileSize) file.append(buf, n);
    std::fclose(fp);
  }
  if (file.size() > kMaxFileSize || !WorkbookStream(file, &s)) return results;
  file.clear();
  std::vector<uint32_t> sheetAt;  // stream offsets of the sheets' BOF records
  int sheet = -1;
  bool biff8 = false;
  uint32_t pendingRow = 0, pendingCol = 0;
  bool pending = false;
  size_t pos = 0;
  auto send = [&](uint32_t row, uint32_t col, uint32_t kind, double num, const std::string& text) {
    if (results.size() < kMaxCellsPerBook)
      results.push_back(FormulaResult{static_cast<uint32_t>(sheet), row, col, kind, num, text});
  };
  while (pos + 4 <= s.size()) {
    const uint16_t type = Le16(s, pos), len = Le16(s, pos + 2);
    const size_t at = pos + 4;
    if (at + len > s.size()) break;
    if (type == 0x0809 && len >= 4) {  // BOF
      if (pos == 0) biff8 = Le16(s, at) == 0x0600;
      sheet = -1;
      for (size_t i = 0; i < sheetAt.size(); ++i)
        if (sheetAt[i] == pos) sheet = static_cast<int>(i);
    } else if (type == 0x0085 && len >= 4 && sheet < 0) {  // BOUNDSHEET
      sheetAt.push_back(Le32(s, at));
    } else if (type == 0x0006 && len >= 20 && sheet >= 0 && biff8) {  // FORMULA
      const uint32_t row = Le16(s, at), col = Le16(s, at + 2);
      pending = false;
      if (Le16(s, at + 12) != 0xFFFF) {
        double v;
        std::memcpy(&v, s.data() + at + 6, 8);
        if (std::isfinite(v)) send(row, col, 0, v, {});
      } else {
        const auto kind = static_cast<unsigned char>(s[at + 6]);
        const auto value = static_cast<unsigned char>(s[at + 8]);
        if (kind == 0) pending = true, pendingRow = row, pendingCol = col;
        else if (kind == 1) send(row, col, 2, value ? 1 : 0, {});
        else if (kind == 2) send(row, col, 3, value, {});
        else if (kind == 3) send(row, col, 1, 0, {});
      }
    } else if (type == 0x0207 && pending && len >= 3) {  // STRING: the text result, maybe continued
      const size_t count = Le16(s, at);
      bool wide = (s[at + 2] & 1) != 0;
      std::u16string text;
      size_t p = at + 3, end = at + len, next = end;
      while (text.size() < count) {
        if (p + (wide ? 2 : 1) > end) {
          // The rest in a CONTINUE record, led by its option byte.
          if (next + 5 > s.size() || Le16(s, next) != 0x003C) break;
          const size_t clen = Le16(s, next + 2);
          if (clen < 1 || next + 4 + clen > s.size()) break;
          wide = (s[next + 4] & 1) != 0;
          p = next + 5;
          end = next + 4 + clen;
          next = end;
          continue;
        }
        text.push_back(wide ? Le16(s, p) : static_cast<unsigned char>(s[p]));
        p += wide ? 2 : 1;
      }
      std::string utf8;
      AppendUtf8(utf8, text);
      send(pendingRow, pendingCol, 1, 0, utf8);
      pending = false;
    }
    pos = at + len;
  }
  return results;
}

// Runs in the child: the whole book through freexl into the record.
void ExtractXls(const std::string& path, Writer& w) {
  // Read before freexl, which may take the child down on a damaged file.
  const std::vector<FormulaResult> formulas = ExtractFormulaResults(path);
  auto fail = [&](Error e, const char* msg) {
    w.Tag('E');
    w.U32(static_cast<uint32_t>(e));
    w.Text(msg);
  };
  const void* h = nullptr;
  if (freexl_open(path.c_str(), &h) != FREEXL_OK || !h) {
    if (h) freexl_close(h);
    return fail(Error::BadPackage, "damaged or unreadable binary workbook");
  }
  struct Closer {
    const void* h;
    ~Closer() { freexl_close(h); }
  } closer{h};

  unsigned int info = 0;
  if (freexl_get_info(h, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED)
    return fail(Error::Unsupported, "password-protected binary workbook");
  unsigned int count = 0;
  if (freexl_get_info(h, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK)
    return fail(Error::BadPackage, "damaged binary workbook");
  if (count > static_cast<unsigned>(kMaxSheets)) return fail(Error::TooLarge, "too many sheets");

  size_t cells = 0;
  for (unsigned int i = 0; i < count; ++i) {
    const char* name = nullptr;
    if (freexl_get_worksheet_name(h, static_cast<unsigned short>(i), &name) != FREEXL_OK)
      return fail(Error::BadPackage, "damaged sheet directory");
    w.Tag('S');
    w.Text(name);
    if (freexl_select_active_worksheet(h, static_cast<unsigned short>(i)) != FREEXL_OK)
      return fail(Error::BadPackage, "damaged sheet");
    unsigned int rows = 0;
    unsigned short cols = 0;
    if (freexl_worksheet_dimensions(h, &rows, &cols) != FREEXL_OK) return fail(Error::BadPackage, "damaged sheet");
    if (rows > static_cast<unsigned>(kMaxRows) || cols > kMaxCols) return fail(Error::TooLarge, "sheet too large");
    for (unsigned int r = 0; r < rows && w.Ok(); ++r) {
      for (unsigned short c = 0; c < cols; ++c) {
        FreeXL_CellValue v{};
        if (freexl_get_cell_value(h, r, c, &v) != FREEXL_OK) continue;
        if (v.type == FREEXL_CELL_NULL) continue;
        if (++cells > kMaxCellsPerBook) return fail(Error::TooLarge, "too many cells in the workbook");
        double number = 0;
        const char* text = nullptr;
        switch (v.type) {
          case FREEXL_CELL_INT:
            number = v.value.int_value;
            break;
          case FREEXL_CELL_DOUBLE:
            number = v.value.double_value;
            break;
          case FREEXL_CELL_TEXT:
          case FREEXL_CELL_SST_TEXT:
          case FREEXL_CELL_DATE:
          case FREEXL_CELL_DATETIME:
          case FREEXL_CELL_TIME:
            text = v.value.text_value;
            break;
          default:
            continue;
        }
        w.Tag('C');
        w.U32(r);
        w.U32(c);
        w.U32(static_cast<uint32_t>(v.type));
        w.F64(number);
        w.Text(text);
      }
    }
  }
  for (const FormulaResult& f : formulas) {
    w.Tag('F');
    w.U32(f.sheet);
    w.U32(f.row);
    w.U32(f.col);
    w.U32(f.kind);
    w.F64(f.number);
    w.Text(f.text.c_str());
  }
}

// Reads the child's record from `fd` until it closes; false on a time-out or an
// oversized record.
bool ReadAll(int fd, std::string* out) {
  const auto deadline = std::chrono::steady_clock::now() + kChildTimeLimit;
  char buf[64 * 1024];
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd p{fd, POLLIN, 0};
    const int pr = ::poll(&p, 1, static_cast<int>(left.count()));
    if (pr < 0 && errno == EINTR) continue;
    if (pr <= 0) return false;
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    if (out->size() + static_cast<size_t>(n) > kMaxRecordBytes) return false;
    out->append(buf, static_cast<size_t>(n));
  }
}

// Runs ExtractXls in a child; the record it sent, or false when the child did
// not end normally with a complete record.
bool ExtractIsolated(const std::string& path, std::string* record) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return false;
  const pid_t pid = ::fork();
  if (pid < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    return false;
  }
  if (pid == 0) {
    ::close(fds[0]);
    // A fault in the reader ends the child quietly: no crash handler of the
    // parent's (sanitizers, fuzzers) and no core file.
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    for (int sig : {SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL}) ::sigaction(sig, &dfl, nullptr);
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    {
      Writer w(fds[1]);
      ExtractXls(path, w);
      w.Tag('Z');
      w.Flush();
    }
    ::_exit(0);  // no exit handlers, no leak checks: the parent owns everything
  }
  ::close(fds[1]);
  const bool read = ReadAll(fds[0], record);
  ::close(fds[0]);
  if (!read) ::kill(pid, SIGKILL);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return read && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

bool ReadXls(BookData& b, const std::string& path) {
  std::string record;
  if (!ExtractIsolated(path, &record)) return b.fail(Error::BadPackage, "damaged or unreadable binary workbook");

  int dateFmt = 0, dateTimeFmt = 0, timeFmt = 0;
  auto formatFor = [&](int type) {
    int* slot = type == FREEXL_CELL_DATE ? &dateFmt : type == FREEXL_CELL_DATETIME ? &dateTimeFmt : &timeFmt;
    if (!*slot) {
      Format* f = b.newFormat(&BookData::formatData(b.formats[0].get()));
      BookData::formatData(f).numFmt = type == FREEXL_CELL_DATE       ? b.numFmtId(u"yyyy-mm-dd")
                                       : type == FREEXL_CELL_DATETIME ? b.numFmtId(u"yyyy-mm-dd hh:mm:ss")
                                                                      : kNumTimeSec;
      *slot = BookData::formatData(f).index;
    }
    return static_cast<uint32_t>(*slot);
  };

  Reader in(record);
  SheetData* sd = nullptr;
  std::vector<SheetData*> sheetList;
  int sheets = 0;
  size_t cells = 0;
  for (;;) {
    char tag = 0;
    if (!in.Tag(&tag)) return b.fail(Error::BadPackage, "damaged binary workbook");
    if (tag == 'Z') return true;
    if (tag == 'E') {
      uint32_t code = 0;
      std::string msg;
      if (!in.U32(&code) || !in.Text(&msg) || code > static_cast<uint32_t>(Error::SheetNotFound))
        return b.fail(Error::BadPackage, "damaged binary workbook");
      return b.fail(static_cast<Error>(code), msg.c_str());
    }
    if (tag == 'S') {
      std::string name;
      if (!in.Text(&name) || ++sheets > kMaxSheets) return b.fail(Error::BadPackage, "damaged sheet directory");
      std::u16string sheetName = Utf8To16(name);
      if (sheetName.empty()) sheetName = u"Sheet" + Utf8To16(std::to_string(sheets));
      sd = &BookData::sheetData(b.newSheet(sheetName, -1));
      sheetList.push_back(sd);
      continue;
    }
    if (tag == 'F') {
      uint32_t si = 0, r = 0, c = 0, kind = 0;
      double number = 0;
      std::string text;
      if (!in.U32(&si) || !in.U32(&r) || !in.U32(&c) || !in.U32(&kind) || !in.F64(&number) || !in.Text(&text) ||
          si >= sheetList.size() || r >= static_cast<uint32_t>(kMaxRows) || c >= static_cast<uint32_t>(kMaxCols) ||
          kind > 3 || ++cells > kMaxCellsPerBook)
        return b.fail(Error::BadPackage, "damaged binary workbook");
      static const struct {
        uint8_t code;
        const char16_t* text;
      } kErrors[] = {{0x00, u"#NULL!"}, {0x07, u"#DIV/0!"}, {0x0F, u"#VALUE!"}, {0x17, u"#REF!"},
                     {0x1D, u"#NAME?"}, {0x24, u"#NUM!"},   {0x2A, u"#N/A"}};
      Cell& dst = sheetList[si]->cellAt(static_cast<int>(r), static_cast<int>(c));
      switch (kind) {
        case 0: dst.kind = kNumber; dst.v.num = number; break;
        case 1: dst.kind = kString; dst.v.str = b.intern(Utf8To16(text)); break;
        case 2: dst.kind = kBoolean; dst.v.b = number != 0; break;
        default: {
          dst.kind = kError;
          dst.v.str = b.intern(u"#N/A");
          for (const auto& e : kErrors)
            if (number == e.code) dst.v.str = b.intern(e.text);
        }
      }
      continue;
    }
    uint32_t r = 0, c = 0, type = 0;
    double number = 0;
    std::string text;
    if (tag != 'C' || !sd || !in.U32(&r) || !in.U32(&c) || !in.U32(&type) || !in.F64(&number) || !in.Text(&text) ||
        r >= static_cast<uint32_t>(kMaxRows) || c >= static_cast<uint32_t>(kMaxCols) || ++cells > kMaxCellsPerBook)
      return b.fail(Error::BadPackage, "damaged binary workbook");
    Cell cell;
    switch (type) {
      case FREEXL_CELL_INT:
      case FREEXL_CELL_DOUBLE:
        cell.kind = kNumber;
        cell.v.num = number;
        break;
      case FREEXL_CELL_TEXT:
      case FREEXL_CELL_SST_TEXT:
        cell.kind = kString;
        cell.v.str = b.intern(Utf8To16(text));
        break;
      case FREEXL_CELL_DATE:
      case FREEXL_CELL_DATETIME:
      case FREEXL_CELL_TIME: {
        const double serial = SerialOf(text.c_str(), static_cast<int>(type));
        if (serial >= 0) {
          cell.kind = kNumber;
          cell.v.num = serial;
          cell.format = formatFor(static_cast<int>(type));
        } else {
          cell.kind = kString;
          cell.v.str = b.intern(Utf8To16(text));
        }
        break;
      }
      default:
        return b.fail(Error::BadPackage, "damaged binary workbook");
    }
    Cell& dst = sd->cellAt(static_cast<int>(r), static_cast<int>(c));
    const uint16_t col = dst.col;
    dst = cell;
    dst.col = col;
  }
}

}  // namespace platform::workbook::detail
