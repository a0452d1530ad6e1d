// Writing the book model as a binary (.xls, BIFF8) workbook: the Workbook
// stream (globals, then one substream per sheet) is built in memory, then
// wrapped in a compound file through the same temporary-file-then-replace
// path as the .xlsx writer.
#include "xls_write.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cfb_write.h"
#include "internal.h"

namespace platform::workbook::detail {

namespace {

// putField and the put functions copy values straight from memory, and the file format stores them
// low byte first, so a big-endian host would write every multi-byte field reversed.
static_assert(std::endian::native == std::endian::little, "records are written in the host's byte order");

constexpr int kXlsRows = 65536;
constexpr int kXlsCols = 256;
// Counts the data only; the 4 bytes of type and length in front come on top. Biff::room() measures
// against this figure.
constexpr size_t kMaxRecord = 8224;  // data bytes of one record
constexpr int kStyleXfs = 15;        // XF 0..14 are style XFs; cell formats start at 15
// Together with the 15 style XFs this gives indexes up to 15 + 3999 = 4014, which still fit the 12
// bits that rowRecord keeps of an XF index.
constexpr int kMaxCellXfs = 4000;
// Checked before a sheet is written, so the length of a cell text fits the 16-bit count in front
// of it.
constexpr size_t kMaxCellText = 32767;
// A full record holds 2 + 1026 * 8 = 8210 data bytes, within kMaxRecord.
constexpr size_t kMergesPerRecord = 1026;

enum : uint16_t {
  kRecFormula = 0x0006,
  kRecEof = 0x000A,
  kRecCalcCount = 0x000C,
  kRecCalcMode = 0x000D,
  kRecPrecision = 0x000E,
  kRecRefMode = 0x000F,
  kRecDelta = 0x0010,
  kRecIteration = 0x0011,
  kRecProtect = 0x0012,
  kRecPassword = 0x0013,
  kRecWindowProtect = 0x0019,
  kRecDateMode = 0x0022,
  kRecFont = 0x0031,
  kRecWindow1 = 0x003D,
  kRecContinue = 0x003C,
  kRecBackup = 0x0040,
  kRecCodePage = 0x0042,
  kRecDefColWidth = 0x0055,
  kRecSaveRecalc = 0x005F,
  kRecColInfo = 0x007D,
  kRecWsBool = 0x0081,
  kRecBoundSheet = 0x0085,
  kRecHideObj = 0x008D,
  kRecMulRk = 0x00BD,
  kRecMulBlank = 0x00BE,
  kRecBookBool = 0x00DA,
  kRecXf = 0x00E0,
  kRecMergedCells = 0x00E5,
  kRecSst = 0x00FC,
  kRecLabelSst = 0x00FD,
  kRecExtSst = 0x00FF,
  kRecDimensions = 0x0200,
  kRecBlank = 0x0201,
  kRecNumber = 0x0203,
  kRecBoolErr = 0x0205,
  kRecString = 0x0207,
  kRecRow = 0x0208,
  kRecDefaultRowHeight = 0x0225,
  kRecWindow2 = 0x023E,
  kRecRk = 0x027E,
  kRecStyle = 0x0293,
  kRecFormat = 0x041E,
  kRecBof = 0x0809,
};

// A record stream with CONTINUE records for texts that do not fit.
class Biff {
 public:
  // The finished bytes. A position in this string is also an offset into the stream part being
  // built, which sst() and globals() use for stored positions.
  std::string s;

  void put8(uint8_t v) { s.push_back(static_cast<char>(v)); }
  void put16(uint16_t v) { s.append(reinterpret_cast<const char*>(&v), 2); }
  void put32(uint32_t v) { s.append(reinterpret_cast<const char*>(&v), 4); }
  void putF64(double v) { s.append(reinterpret_cast<const char*>(&v), 8); }
  void zeros(size_t n) { s.append(n, '\0'); }
  // Overwrites four bytes that were already put, for a value known only later. `at` must be the
  // position of a 32-bit field written earlier.
  void patch32(size_t at, uint32_t v) { std::memcpy(&s[at], &v, 4); }

  // Opens a record with a length of 0, which end() fills in. Records do not nest: there is one
  // start_, so a second begin() before end() would leave the first length at 0.
  void begin(uint16_t type) {
    start_ = s.size();
    put16(type);
    put16(0);
  }
  // The length leaves out the 4 header bytes. It is not checked against kMaxRecord here; only
  // putChars splits by itself, so other callers must keep their records small enough.
  void end() {
    const auto len = static_cast<uint16_t>(s.size() - start_ - 4);
    std::memcpy(&s[start_ + 2], &len, 2);
  }
  // Data bytes left in the open record. The subtraction is unsigned, so it holds only while the
  // record is not beyond kMaxRecord.
  size_t room() const { return kMaxRecord - (s.size() - start_ - 4); }
  size_t recordStart() const { return start_; }

  // The 8 bytes of a formula result that is not a number: its kind (0 text,
  // 1 boolean, 2 error, 3 empty text), its value, and 0xFFFF at the end
  // where a number's exponent would be.
  void putResult(uint8_t kind, uint8_t value) {
    put8(kind);
    put8(0);
    put8(value);
    zeros(3);
    put16(0xFFFF);
  }

  // A record of fixed fields.
  template <typename... T>
  void record(uint16_t type, T... fields) {
    // The field widths come from the argument types through the putField overloads, which is why
    // callers spell out uint16_t{0}: a plain int fits several overloads equally well and does not
    // compile. The fold over the comma writes the fields from left to right.
    begin(type);
    (putField(fields), ...);
    end();
  }

  // The characters of a text, 1 byte each (`wide` false) or 2; where the
  // record is full, a CONTINUE record goes on, led by the option byte. A
  // character (and a surrogate pair) is never split.
  void putChars(std::u16string_view t, bool wide) {
    const size_t w = wide ? 2 : 1;
    size_t i = 0;
    while (i < t.size()) {
      // `take` counts UTF-16 units. A fresh CONTINUE record has 8224 - 1 = 8223 bytes after its
      // option byte, so 4111 wide units fit and one byte stays unused.
      size_t take = std::min(room() / w, t.size() - i);
      // When the cut would fall right after a high surrogate, that unit moves to the next record
      // with its partner. With room for that one unit only, `take` drops to 0 and the branch below
      // opens the next record.
      if (take < t.size() - i && take > 0 && t[i + take - 1] >= 0xD800 && t[i + take - 1] <= 0xDBFF) --take;
      if (take == 0) {
        // The caller's record is closed here, and the caller's own end() then closes the last
        // CONTINUE record instead. Code that runs after putChars must not assume that the record
        // it began is still open.
        end();
        begin(kRecContinue);
        put8(wide ? 1 : 0);
        continue;
      }
      if (wide) {
        s.append(reinterpret_cast<const char*>(t.data() + i), take * 2);
      } else {
        // Dropping the high byte loses nothing, because callers pass `wide` false only when Wide()
        // found no unit above 0xFF.
        for (size_t k = 0; k < take; ++k) s.push_back(static_cast<char>(t[i + k]));
      }
      i += take;
    }
  }

 private:
  void putField(uint8_t v) { put8(v); }
  void putField(uint16_t v) { put16(v); }
  void putField(uint32_t v) { put32(v); }
  void putField(double v) { putF64(v); }

  size_t start_ = 0;
};

// Decides the width for a whole text: one unit above 0xFF makes all of it 2 bytes per unit. "café"
// stays at 4 bytes, while a text of 4 units with a euro sign takes 8.
bool Wide(std::u16string_view t) {
  for (char16_t c : t)
    if (c > 0xFF) return true;
  return false;
}

// ShortXLUnicodeString: 8-bit length.
void PutShortString(Biff& b, std::u16string_view t) {
  // The length field is one byte, so the rest of a longer text is dropped. The cut comes before
  // Wide(), so that only the units kept decide the width.
  t = t.substr(0, 255);
  const bool wide = Wide(t);
  b.put8(static_cast<uint8_t>(t.size()));
  b.put8(wide ? 1 : 0);
  b.putChars(t, wide);
}

// XLUnicodeString: 16-bit length.
void PutString(Biff& b, std::u16string_view t) {
  const bool wide = Wide(t);
  // The count is in UTF-16 units, not bytes or code points, and must fit 16 bits. The callers see
  // to that: format codes are cut to 255 and cell texts are checked by checkLimits.
  b.put16(static_cast<uint16_t>(t.size()));
  b.put8(wide ? 1 : 0);
  b.putChars(t, wide);
}

// Points to twentieths of a point, rounded: 12.75 becomes 255. Callers pass 409 as the limit, so
// the largest result is 8180; negative sizes become 0.
uint16_t Twips(double points, double maxPoints) {
  return static_cast<uint16_t>(std::lround(std::clamp(points, 0.0, maxPoints) * 20.0));
}

// A palette index for a colour slot: 7 bits, `fallback` (64 system foreground,
// 65 system background) for none or automatic.
uint16_t Icv(const Color& c, int fallback) {
  // An index above 65 gives the fallback as well, so that the result fits the 7 bits that the XF
  // fields leave for a colour.
  const int i = ColorIndex(c, fallback);
  return static_cast<uint16_t>(i >= 0 && i <= 65 ? i : fallback);
}

uint8_t ErrorCode(std::u16string_view text) {
  static const struct {
    const char16_t* text;
    uint8_t code;
  } kCodes[] = {{u"#NULL!", 0x00}, {u"#DIV/0!", 0x07}, {u"#VALUE!", 0x0F}, {u"#REF!", 0x17},
                {u"#NAME?", 0x1D}, {u"#NUM!", 0x24},   {u"#N/A", 0x2A}};
  // The match is exact, including case. A text not in the table is written with the code of #N/A,
  // so a cell of kind error remains an error in the file.
  for (const auto& c : kCodes)
    if (text == c.text) return c.code;
  return 0x2A;
}

// The RK form of a number (a 30-bit integer or the high half of a double,
// either optionally times 100) when it holds the number exactly.
bool RkOf(double v, uint32_t* rk) {
  // The first pass tries the value itself, the second the value times 100, with bit 0 telling the
  // reader to divide again. Bit 1 marks an integer. So 5 becomes (5 << 2) | 2 = 22, and 0.01 fails
  // the first pass, then becomes (1 << 2) | 2 | 1 = 7.
  for (int scaled = 0; scaled < 2; ++scaled) {
    const double x = scaled ? v * 100.0 : v;
    // Multiplying by 100 can round, so the scaled form counts only if dividing gives back the very
    // same double; otherwise the cell would read back changed.
    if (scaled && (!std::isfinite(x) || x / 100.0 != v)) break;
    // The bounds are those of a signed 30-bit integer, -2^29 to 2^29 - 1. They are tested before
    // the cast, which would be undefined for a value out of range of int32_t.
    if (x >= -536870912.0 && x <= 536870911.0 && x == std::floor(x)) {
      const auto i = static_cast<int32_t>(x);
      *rk = (static_cast<uint32_t>(i) << 2) | 2u | static_cast<uint32_t>(scaled);
      return true;
    }
    uint64_t bits;
    std::memcpy(&bits, &x, 8);
    // Only the upper 30 bits of the double are stored, so the 34 below must be zero. 0.25 passes
    // with the high half 0x3FD00000, which is then the RK value as it stands.
    if ((bits & 0xFFFFFFFFull) == 0 && ((bits >> 32) & 3u) == 0) {
      *rk = static_cast<uint32_t>(bits >> 32) | static_cast<uint32_t>(scaled);
      return true;
    }
  }
  return false;
}

// What went wrong, filled in by XlsWriter::fail; its content is an error only when build()
// returned false.
struct Failure {
  Error code;
  std::string message;
};

// Builds the two parts of the stream in separate buffers, sheets first and globals second, though
// the globals come first in the file. The sheets collect the shared texts that the globals list,
// and the globals need to know where each sheet starts. An instance is meant for one build(),
// since the buffers and the text table are not reset.
class XlsWriter {
 public:
  // Keeps a reference to the book, which must outlive the writer. The table has one entry per
  // string of the book, -1 meaning that no cell written so far uses it.
  explicit XlsWriter(const BookData& b) : b_(b), sstOf_(b.strings.size(), -1) {}

  bool build(Failure* f) {
    if (b_.sheets.empty()) return fail(f, Error::InvalidArgument, "a workbook needs at least one sheet");
    if (b_.formats.size() > kMaxCellXfs)
      return fail(f, Error::InvalidArgument, "more cell formats than an .xls book holds");
    // The first visible sheet becomes the active one. If all are hidden, sheet 0 is taken, and
    // globals() then writes it as visible, so the book has at least one sheet to show.
    size_t active = 0;
    while (active < b_.sheets.size() && BookData::sheetData(b_.sheets[active].get()).hidden) ++active;
    if (active == b_.sheets.size()) active = 0;
    active_ = active;
    std::vector<size_t> sheetStart;
    for (size_t i = 0; i < b_.sheets.size(); ++i) {
      // Taken before the sheet is written, so it is the position of its BOF record within sheets_.
      // globals() turns it into a stream position.
      sheetStart.push_back(sheets_.s.size());
      if (!sheet(BookData::sheetData(b_.sheets[i].get()), i == active, f)) return false;
    }
    globals(sheetStart);
    return true;
  }

  // This view and the next point into the writer's own buffers: take them after build() and use
  // them while the writer lives.
  std::string_view globalsBytes() const { return g_.s; }
  std::string_view sheetBytes() const { return sheets_.s; }

 private:
  // Returns false so that callers can report and leave in one statement.
  static bool fail(Failure* f, Error e, std::string msg) {
    f->code = e;
    f->message = std::move(msg);
    return false;
  }

  // ---- globals ----

  void globals(const std::vector<size_t>& sheetStart) {
    Biff& g = g_;
    // The order of the records below is part of the format: fonts and number formats come before
    // the XFs that refer to them, and the shared texts after the sheet list.
    g.record(kRecBof, uint16_t{0x0600}, uint16_t{0x0005}, uint16_t{0x0DBB}, uint16_t{0x07CC}, uint32_t{0},
             uint32_t{0x06});
    g.record(kRecCodePage, uint16_t{1200});
    g.record(kRecWindowProtect, uint16_t{0});
    g.record(kRecProtect, uint16_t{0});
    g.record(kRecPassword, uint16_t{0});
    g.record(kRecWindow1, uint16_t{0}, uint16_t{0}, uint16_t{0x4000}, uint16_t{0x2000}, uint16_t{0x0038},
             static_cast<uint16_t>(active_), uint16_t{0}, uint16_t{1}, uint16_t{600});
    g.record(kRecBackup, uint16_t{0});
    g.record(kRecHideObj, uint16_t{0});
    g.record(kRecDateMode, static_cast<uint16_t>(b_.date1904 ? 1 : 0));
    g.record(kRecPrecision, uint16_t{1});
    g.record(kRecBookBool, uint16_t{0});
    fonts();
    // The ids are written as the book has them, since the XF records refer to number formats by id
    // and not by position.
    for (const auto& [id, code] : b_.numFmts) {
      g.begin(kRecFormat);
      g.put16(static_cast<uint16_t>(id));
      PutString(g, code.substr(0, 255));
      g.end();
    }
    xfs();
    g.record(kRecStyle, uint16_t{0x8000}, uint8_t{0}, uint8_t{0xFF});  // "Normal" on XF 0
    std::vector<size_t> offsetAt;
    for (const auto& sp : b_.sheets) {
      const SheetData& s = BookData::sheetData(sp.get());
      g.begin(kRecBoundSheet);
      // Remembers where this sheet's offset field lies. The offset depends on the length of the
      // whole globals part, so 0 stands in until the loop after EOF.
      offsetAt.push_back(g.s.size());
      g.put32(0);
      g.put8(s.hidden && &s != &BookData::sheetData(b_.sheets[active_].get()) ? 1 : 0);
      g.put8(0);  // worksheet
      PutShortString(g, s.name);
      g.end();
    }
    sst();
    g.record(kRecEof);
    // Must run after the EOF record, when the globals have their final length. The sheets follow
    // directly, so with 3000 bytes of globals a sheet at 500 in sheets_ gets 3500. Anything put
    // into g_ after this would make the offsets wrong.
    for (size_t i = 0; i < offsetAt.size(); ++i)
      g.patch32(offsetAt[i], static_cast<uint32_t>(g.s.size() + sheetStart[i]));
  }

  // Font 4 does not exist in the file: indexes from 4 on skip it. Fonts 0..3
  // are always present (copies of the default font where the book has fewer).
  static uint16_t FontIndex(int model) { return static_cast<uint16_t>(model < 4 ? model : model + 1); }

  // Writes at least four FONT records, repeating the book's first font, so the book must have one.
  // This keeps FontIndex valid: model font 4 is the fifth record written and is addressed as 5.
  void fonts() {
    const size_t n = std::max<size_t>(b_.fonts.size(), 4);
    for (size_t i = 0; i < n; ++i) {
      const FontData& f = BookData::fontData(b_.fonts[i < b_.fonts.size() ? i : 0].get());
      uint16_t grbit = f.bold ? 0x01 : 0;  // the weight says it too
      if (f.italic) grbit |= 0x02;
      if (f.strike) grbit |= 0x08;
      uint8_t uls = 0;
      switch (f.underline) {
        case Underline::Single:
          uls = 0x01;
          break;
        case Underline::Double:
          uls = 0x02;
          break;
        case Underline::SingleAccounting:
          uls = 0x21;
          break;
        case Underline::DoubleAccounting:
          uls = 0x22;
          break;
        default:
          break;
      }
      const int color = ColorIndex(f.color, 0x7FFF);
      g_.begin(kRecFont);
      g_.put16(Twips(f.size, 409.0));
      g_.put16(grbit);
      // Only palette indexes below 64 are kept; everything else becomes 0x7FFF, the automatic font
      // colour.
      g_.put16(static_cast<uint16_t>(color >= 0 && color < 64 ? color : 0x7FFF));
      g_.put16(f.bold ? 700 : 400);
      g_.put16(f.script == Script::Superscript ? 1 : f.script == Script::Subscript ? 2 : 0);
      g_.put8(uls);
      g_.put8(static_cast<uint8_t>(f.family >= 0 ? f.family : 0));
      g_.put8(static_cast<uint8_t>(f.charset >= 0 ? f.charset : 1));
      g_.put8(0);
      PutShortString(g_, f.name);
      g_.end();
    }
  }

  // Writes one XF record of 20 data bytes: a style XF for a null pointer, otherwise a cell format.
  // Both branches must fill the same 20 bytes, as the fields have no marks of their own.
  void xf(const FormatData* f) {
    Biff& g = g_;
    g.begin(kRecXf);
    if (!f) {  // a style XF of the default font and format
      g.put16(0);
      g.put16(0);
      g.put16(0xFFF5);  // locked, style, no parent
      g.put8(0x20);     // bottom aligned
      g.zeros(3);
      g.put32(0);
      g.put32(0);
      g.put16(0x20C0);  // pattern colours 64 / 65
      g.end();
      return;
    }
    // A font index outside the book's list falls back to font 0, so that the record never names a
    // font that was not written.
    const int font = f->font >= 0 && f->font < static_cast<int>(b_.fonts.size()) ? f->font : 0;
    g.put16(FontIndex(font));
    g.put16(static_cast<uint16_t>(f->numFmt));
    g.put16(static_cast<uint16_t>((f->locked ? 1 : 0) | (f->hidden ? 2 : 0)));  // parent: XF 0
    // Horizontal alignment in bits 0 to 2, wrapping in bit 3, vertical alignment from bit 4. The
    // enum values go in unchanged, so they have to match the numbers of the file format.
    g.put8(static_cast<uint8_t>(static_cast<int>(f->h) | (f->wrap ? 0x08 : 0) | (static_cast<int>(f->v) << 4)));
    // 255 stands for stacked letters and bypasses the clamp, which would turn it into 180.
    g.put8(static_cast<uint8_t>(f->rotation == 255 ? 255 : std::clamp(f->rotation, 0, 180)));
    g.put8(static_cast<uint8_t>(std::clamp(f->indent, 0, 15) | (f->shrink ? 0x10 : 0)));
    g.put8(0xFC);  // every attribute group is the cell's own
    const BorderData& bd = f->border;
    // Four line styles of 4 bits each, then the left and right colours of 7 bits each. With all
    // styles 0 and both colours 64 this gives 0x20400000. The enum values of the styles are
    // written as they are.
    const uint32_t border1 = static_cast<uint32_t>(bd.left.style) | (static_cast<uint32_t>(bd.right.style) << 4) |
                             (static_cast<uint32_t>(bd.top.style) << 8) |
                             (static_cast<uint32_t>(bd.bottom.style) << 12) |
                             (static_cast<uint32_t>(Icv(bd.left.color, 64) & 0x7F) << 16) |
                             (static_cast<uint32_t>(Icv(bd.right.color, 64) & 0x7F) << 23);
    // Top and bottom colours, the diagonal colour fixed at 64, and the fill pattern in the top 6
    // bits.
    const uint32_t border2 = static_cast<uint32_t>(Icv(bd.top.color, 64) & 0x7F) |
                             (static_cast<uint32_t>(Icv(bd.bottom.color, 64) & 0x7F) << 7) |
                             (static_cast<uint32_t>(64) << 14) | (static_cast<uint32_t>(f->fill.pattern) << 26);
    g.put32(border1);
    g.put32(border2);
    // Foreground in the low 7 bits, background above it. The fallbacks give 64 | (65 << 7) =
    // 0x20C0, the same value that the style XFs carry.
    g.put16(static_cast<uint16_t>((Icv(f->fill.fg, 64) & 0x7F) | ((Icv(f->fill.bg, 65) & 0x7F) << 7)));
    g.end();
  }

  void xfs() {
    // The style XFs have to come first: Xf() adds 15 to a format index on the assumption that cell
    // format 0 is the sixteenth record.
    for (int i = 0; i < kStyleXfs; ++i) xf(nullptr);
    for (const auto& fp : b_.formats) xf(&BookData::formatData(fp.get()));
  }

  // Writes the texts in the order in which the cells first used them, which is the order of the
  // indexes handed out by sstIndex(). It can run only after all sheets are written.
  void sst() {
    Biff& g = g_;
    const size_t unique = sstList_.size();
    // The index after the table notes the place of every perBucket-th text. Rounding up keeps it
    // to 128 entries at most, so it fits one record: 2000 texts give 16 per bucket and 125
    // buckets, 100 texts give 8 and 13.
    const size_t perBucket = std::max<size_t>(8, (unique + 127) / 128);
    std::vector<std::pair<uint32_t, uint16_t>> buckets;
    g.begin(kRecSst);
    g.put32(static_cast<uint32_t>(sstRefs_));
    g.put32(static_cast<uint32_t>(unique));
    for (size_t k = 0; k < unique; ++k) {
      const std::u16string& t = b_.str(sstList_[k]);
      const bool wide = Wide(t);
      // The length and option byte stay with the first character. A text
      // that would run over three records starts a new one, so that it
      // spans two at most as long as it can (freexl reads no text over
      // more than two records).
      const size_t bytes = 3 + t.size() * (wide ? 2 : 1);
      // A record with room r and the next one hold r + 8223 bytes, one being lost to the option
      // byte. In a new table r is 8216, so 5000 wide characters (10003 bytes) start there and go
      // on in one CONTINUE record. The test for room below kMaxRecord keeps an empty record from
      // being closed for another empty one. The new record has no option byte of its own, as it
      // starts with a whole text.
      if (g.room() < 3 + (wide ? 2 : 1) || (g.room() < kMaxRecord && bytes > g.room() + kMaxRecord - 1)) {
        g.end();
        g.begin(kRecContinue);
      }
      // Noted after a possible change of record, so that it points at the text's length field. The
      // first number is the position in the stream, which equals that in g_ because the globals
      // come first; the second counts from the record's header, 4 + 8 = 12 for the first text.
      if (k % perBucket == 0)
        buckets.emplace_back(static_cast<uint32_t>(g.s.size()), static_cast<uint16_t>(g.s.size() - g.recordStart()));
      g.put16(static_cast<uint16_t>(t.size()));
      g.put8(wide ? 1 : 0);
      g.putChars(t, wide);
    }
    g.end();
    g.begin(kRecExtSst);
    g.put16(static_cast<uint16_t>(perBucket));
    for (const auto& [pos, off] : buckets) {
      g.put32(pos);
      g.put16(off);
      g.put16(0);
    }
    g.end();
  }

  // ---- sheets ----

  uint16_t Xf(uint32_t format) const { return static_cast<uint16_t>(kStyleXfs + format); }

  // Gives a book string its index in the file's table, adding it on first use. Strings that no
  // written text cell uses are thus left out.
  uint32_t sstIndex(uint32_t str) {
    int32_t& idx = sstOf_[str];
    if (idx < 0) {
      idx = static_cast<int32_t>(sstList_.size());
      sstList_.push_back(str);
    }
    // Counts every use, repeated ones too; the SST record holds this total next to the number of
    // distinct entries.
    ++sstRefs_;
    return static_cast<uint32_t>(idx);
  }

  // A row with no cells and no properties of its own gets no ROW record, and checkLimits ignores
  // it even beyond the last row.
  static bool RowUsed(const Row& r) { return !r.cells.empty() || r.height >= 0 || r.hidden || r.hasFormat; }

  // Runs before anything of the sheet is written, because the row and column casts further on
  // would silently wrap larger indexes.
  bool checkLimits(const SheetData& s, Failure* f) const {
    const auto beyond = [&](const char* what) {
      return fail(
          f, Error::InvalidArgument,
          "sheet \"" + Utf16To8(s.name) + "\" has " + what + " beyond the .xls limits (65,536 rows, 256 columns)");
    };
    for (const Row& r : s.rows) {
      if (!RowUsed(r)) continue;
      if (r.index >= kXlsRows) return beyond("cells");
      // Looks at the last cell alone, which relies on the cells being sorted by column.
      if (!r.cells.empty() && r.cells.back().col >= kXlsCols) return beyond("cells");
      for (const Cell& c : r.cells) {
        const bool text = c.kind == kString || c.kind == kError;
        if (text && b_.str(c.v.str).size() > kMaxCellText)
          return fail(f, Error::InvalidArgument,
                      "sheet \"" + Utf16To8(s.name) + "\" has a text longer than 32,767 characters");
      }
    }
    for (const Range& m : s.merges)
      if (m.r2 >= kXlsRows || m.c2 >= kXlsCols) return beyond("merged cells");
    return true;
  }

  bool sheet(const SheetData& s, bool selected, Failure* f) {
    if (!checkLimits(s, f)) return false;
    Biff& o = sheets_;
    o.record(kRecBof, uint16_t{0x0600}, uint16_t{0x0010}, uint16_t{0x0DBB}, uint16_t{0x07CC}, uint32_t{0},
             uint32_t{0x06});
    o.record(kRecCalcMode, uint16_t{1});
    o.record(kRecCalcCount, uint16_t{100});
    o.record(kRecRefMode, uint16_t{1});
    o.record(kRecIteration, uint16_t{0});
    o.record(kRecDelta, 0.001);
    o.record(kRecSaveRecalc, uint16_t{1});
    o.record(kRecDefaultRowHeight, uint16_t{0}, Twips(s.defaultRowHeight, 409.0));
    o.record(kRecWsBool, uint16_t{0x04C1});
    o.record(kRecDefColWidth,
             static_cast<uint16_t>(s.defaultColWidth >= 0 ? std::lround(std::min(s.defaultColWidth, 255.0)) : 8));
    colInfos(s);
    // Has to come before the dim fields are read, as it works them out from the sheet.
    s.computeDims();
    o.record(kRecDimensions, static_cast<uint32_t>(s.dimR1), static_cast<uint32_t>(s.dimR2),
             static_cast<uint16_t>(s.dimC1), static_cast<uint16_t>(s.dimC2), uint16_t{0});
    // Rows in blocks of 32: the block's ROW records, then its cells.
    size_t i = 0;
    // Relies on rows being sorted by index. Blocks go by row number, not by count: rows 0 and 31
    // share a block while row 32 opens the next, and a gap just makes a block smaller.
    while (i < s.rows.size()) {
      const int block = s.rows[i].index / 32;
      size_t j = i;
      while (j < s.rows.size() && s.rows[j].index / 32 == block) ++j;
      for (size_t k = i; k < j; ++k)
        if (RowUsed(s.rows[k])) rowRecord(s, s.rows[k]);
      for (size_t k = i; k < j; ++k) cells(s.rows[k]);
      i = j;
    }
    // A sheet without merged ranges writes no record at all; 2000 ranges make two records, of 1026
    // and 974.
    for (size_t m = 0; m < s.merges.size(); m += kMergesPerRecord) {
      const size_t n = std::min(kMergesPerRecord, s.merges.size() - m);
      o.begin(kRecMergedCells);
      o.put16(static_cast<uint16_t>(n));
      for (size_t k = m; k < m + n; ++k) {
        const Range& r = s.merges[k];
        o.put16(static_cast<uint16_t>(r.r1));
        o.put16(static_cast<uint16_t>(r.r2));
        o.put16(static_cast<uint16_t>(r.c1));
        o.put16(static_cast<uint16_t>(r.c2));
      }
      o.end();
    }
    // Grid lines, headers, zeros, outline symbols; the active sheet selected.
    o.record(kRecWindow2, static_cast<uint16_t>(selected ? 0x06B6 : 0x00B6), uint16_t{0}, uint16_t{0}, uint16_t{64},
             uint16_t{0}, uint16_t{0}, uint16_t{0}, uint32_t{0});
    o.record(kRecEof);
    return true;
  }

  // Merges neighbouring columns with equal settings into one record: columns 2, 3, 4 and 6 with
  // the same settings give 2 to 4 and 6 to 6. The map must be ordered by column. Columns from 256
  // on are left out without an error, unlike cells there.
  void colInfos(const SheetData& s) {
    auto it = s.cols.begin();
    while (it != s.cols.end() && it->first < kXlsCols) {
      const int first = it->first;
      const ColInfo ci = it->second;
      int last = first;
      auto next = std::next(it);
      while (next != s.cols.end() && next->first == last + 1 && next->first < kXlsCols && next->second == ci) {
        last = next->first;
        ++next;
      }
      // Widths are in 1/256 of a character, so 10 becomes 2560. The limit of 255 gives 65280 and
      // keeps the value within 16 bits; a negative width means none was set.
      const long width = ci.width >= 0 ? std::lround(std::min(ci.width, 255.0) * 256.0) : 2340;
      sheets_.record(kRecColInfo, static_cast<uint16_t>(first), static_cast<uint16_t>(last),
                     static_cast<uint16_t>(width), Xf(ci.hasFormat ? ci.format : 0),
                     static_cast<uint16_t>(ci.hidden ? 1 : 0), uint16_t{0});
      it = next;
    }
  }

  // Writes the row's extent and properties. The extent's end is one past the last column, and a
  // row without cells has 0 and 0.
  void rowRecord(const SheetData& s, const Row& r) {
    uint16_t grbit = 0x0100;
    if (r.hidden) grbit |= 0x0020;
    if (r.height >= 0) grbit |= 0x0040;
    if (r.hasFormat) grbit |= 0x0080;
    const uint16_t first = r.cells.empty() ? 0 : r.cells.front().col;
    const uint16_t last = r.cells.empty() ? 0 : static_cast<uint16_t>(r.cells.back().col + 1);
    // A row without its own format gets 0x0F, which is XF 15, the book's first cell format. The
    // height is written even if not set, as the sheet's default; bit 0x0040 tells the two apart.
    sheets_.record(kRecRow, static_cast<uint16_t>(r.index), first, last,
                   Twips(r.height >= 0 ? r.height : s.defaultRowHeight, 409.0), uint16_t{0}, uint16_t{0}, grbit,
                   static_cast<uint16_t>(r.hasFormat ? (Xf(r.format) & 0x0FFF) : 0x0F));
  }

  // A cell written as its value: text, number, boolean, error or blank.
  enum class Plain { Blank, Rk, Number, Text, BoolErr };
  // An empty text is written as a blank cell: freexl refuses a shared text
  // of no characters.
  Plain PlainKind(const Cell& c, uint32_t* rk) const {
    switch (c.kind) {
      case kNumber:
        return RkOf(c.v.num, rk) ? Plain::Rk : Plain::Number;
      case kString:
        // Blank here means that the text never reaches sstIndex(), so the shared table holds no
        // empty text.
        return b_.str(c.v.str).empty() ? Plain::Blank : Plain::Text;
      case kBoolean:
      case kError:
        return Plain::BoolErr;
      default:
        return Plain::Blank;
    }
  }

  // Writes the cells of one row from left to right. A formula that does not compile falls through
  // and is written as its last known value.
  void cells(const Row& r) {
    Biff& o = sheets_;
    const auto row = static_cast<uint16_t>(r.index);
    const std::vector<Cell>& cs = r.cells;
    size_t i = 0;
    while (i < cs.size()) {
      const Cell& c = cs[i];
      if (c.hasFormula && formula(row, c)) {
        ++i;
        continue;
      }
      uint32_t rk = 0;
      const Plain kind = PlainKind(c, &rk);
      // Runs of blanks and of RK numbers in adjacent columns share a record.
      if (kind == Plain::Blank || kind == Plain::Rk) {
        size_t j = i + 1;
        uint32_t rkj = 0;
        // A run needs adjacent columns and the same kind; formats may differ, since each entry has
        // its own XF. A formula cell ends the run, so that it gets its turn in formula() above.
        while (j < cs.size() && cs[j].col == cs[j - 1].col + 1 && !cs[j].hasFormula && PlainKind(cs[j], &rkj) == kind)
          ++j;
        if (j - i > 1) {
          o.begin(kind == Plain::Blank ? kRecMulBlank : kRecMulRk);
          o.put16(row);
          o.put16(c.col);
          for (size_t k = i; k < j; ++k) {
            o.put16(Xf(cs[k].format));
            if (kind == Plain::Rk) {
              // Worked out again because the search for the run's end kept only the last value,
              // which may belong to a cell outside the run. It succeeds here, as each cell in the
              // run was found to be RK.
              RkOf(cs[k].v.num, &rkj);
              o.put32(rkj);
            }
          }
          o.put16(cs[j - 1].col);
          o.end();
          i = j;
          continue;
        }
      }
      switch (kind) {
        case Plain::Blank:
          o.record(kRecBlank, row, c.col, Xf(c.format));
          break;
        case Plain::Rk:
          o.record(kRecRk, row, c.col, Xf(c.format), rk);
          break;
        case Plain::Number:
          o.record(kRecNumber, row, c.col, Xf(c.format), c.v.num);
          break;
        case Plain::Text:
          o.record(kRecLabelSst, row, c.col, Xf(c.format), sstIndex(c.v.str));
          break;
        case Plain::BoolErr:
          // The last byte tells a reader which of the two the value is: 0 a boolean, 1 an error
          // code.
          o.record(kRecBoolErr, row, c.col, Xf(c.format),
                   static_cast<uint8_t>(c.kind == kBoolean ? (c.v.b ? 1 : 0) : ErrorCode(b_.str(c.v.str))),
                   static_cast<uint8_t>(c.kind == kError ? 1 : 0));
          break;
      }
      ++i;
    }
  }

  // A FORMULA record with the cached result (and a STRING record after a
  // text result); false when the formula does not compile.
  bool formula(uint16_t row, const Cell& c) {
    // Compiled before the record is begun, so that a refusal leaves nothing in the stream and
    // cells() can write the plain value. tokens_ is a member so that its memory is reused from
    // cell to cell.
    if (!CompileXlsFormula(b_.str(c.formula), &tokens_)) return false;
    Biff& o = sheets_;
    o.begin(kRecFormula);
    o.put16(row);
    o.put16(c.col);
    o.put16(Xf(c.format));
    // An empty text has its own result kind, 3, and no STRING record. Kind 0 promises one, so this
    // flag has to steer both places.
    const bool text = c.kind == kString && !b_.str(c.v.str).empty();
    switch (c.kind) {
      case kNumber:
        o.putF64(c.v.num);
        break;
      case kBoolean:
        o.putResult(1, c.v.b ? 1 : 0);
        break;
      case kError:
        o.putResult(2, ErrorCode(b_.str(c.v.str)));
        break;
      case kString:
        o.putResult(text ? 0 : 3, 0);
        break;
      default:
        o.putResult(3, 0);
        break;  // no result yet: an empty text
    }
    o.put16(0x0001);  // always calculated
    o.put32(0);
    o.put16(static_cast<uint16_t>(tokens_.size()));
    o.s += tokens_;
    o.end();
    // A reader takes the text from the record right after the formula, so nothing may be written
    // between the two.
    if (text) {
      o.begin(kRecString);
      PutString(o, b_.str(c.v.str));
      o.end();
    }
    return true;
  }

  const BookData& b_;
  Biff g_, sheets_;
  size_t active_ = 0;
  std::vector<int32_t> sstOf_;
  // String ids of the book, listed by index in the file; sstOf_ is the reverse of it, and
  // sstIndex() changes both together.
  std::vector<uint32_t> sstList_;
  size_t sstRefs_ = 0;
  std::string tokens_;
};

}  // namespace

bool WriteXls(const BookData& b, const std::string& path, Error* code, std::string* error) {
  // The whole stream is built in memory first, so a book that cannot be written as .xls fails
  // before any file is created.
  XlsWriter w(b);
  Failure f{Error::WriteFailed, {}};
  if (!w.build(&f)) {
    *code = f.code;
    *error = f.message;
    return false;
  }
  *code = Error::WriteFailed;
  // A false return from the function reports a failed write through WriteThroughTemp. `code` was
  // set beforehand and holds WriteFailed after a success too, so it means something only when the
  // result is false.
  return WriteThroughTemp(path, error, [&](const std::string& temp, std::string* err) {
    FILE* out = std::fopen(temp.c_str(), "wb");
    if (!out) {
      *err = "cannot create " + temp;
      return false;
    }
    // The two parts must be passed in this order, as the sheet offsets count from the start of the
    // globals.
    bool good = WriteCompoundFile(out, u"Workbook", {w.globalsBytes(), w.sheetBytes()});
    // fclose stands first in the condition so that it runs even after a failed write. Its result
    // counts too, because buffered bytes may reach the disk only here.
    good = std::fclose(out) == 0 && good;
    if (!good) *err = "cannot write " + temp;
    return good;
  });
}

}  // namespace platform::workbook::detail
