// Writing the book model as an .xlsx package, streamed into the zip so that
// a big sheet never exists as one XML text in memory.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdio>
#include <set>

#include "internal.h"
#include "zip_io.h"

namespace platform::workbook::detail {

// Turns a book model into the zip parts of a spreadsheet package and puts the finished file at its
// path. WriteXlsx opens a zip on a temporary file through WriteThroughTemp and hands it to
// Package, which streams the sheets first, then shared strings, styles, workbook, relationships,
// carried-over parts and content types. Sheets must come before shared strings because SheetWriter
// assigns the string indices while it writes cells, through vectors that Package owns and passes
// from sheet to sheet. Styles are built as one text, and positions in the model's font and format
// lists serve directly as the ids that cells refer to. The small Append helpers add escaped text,
// numbers, references and colours to a growing string.
const char* BorderName(BorderStyle s);
const char* FillName(FillPattern p);
const char* HAlignName(HAlign a);
const char* VAlignName(VAlign a);
const char* UnderlineName(Underline u);

namespace {

constexpr const char* kNsMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr const char* kNsRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr const char* kNsPkgRel = "http://schemas.openxmlformats.org/package/2006/relationships";
// Ends in a slash because the bare type name, such as "worksheet" or "styles", is appended to form
// a relationship type.
constexpr const char* kRelBase = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
constexpr const char* kXmlDecl = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

// AppendEscaped calls this per UTF-16 unit, so surrogate halves (D800 to DFFF) count as allowed.
// That keeps a pair inside one run, and both halves reach AppendUtf8 together.
bool XmlChar(uint32_t c) { return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c != 0xFFFE && c != 0xFFFF); }

bool IsHex(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }

// Escapes a text for element content or an attribute value. `xstring` also
// applies the "_xHHHH_" form for characters XML cannot carry (cell texts).
void AppendEscaped(std::string& out, std::u16string_view s, bool xstring) {
  size_t run = 0;  // start of a run of characters that need no escaping
  // Copies the pending run as one conversion to UTF-8. It does not move `run`; callers set that
  // past the character they have just replaced.
  auto flush = [&](size_t i) {
    if (i > run) AppendUtf8(out, s.substr(run, i - run));
  };
  for (size_t i = 0; i < s.size(); ++i) {
    const char16_t c = s[i];
    const char* rep = nullptr;
    if (c == u'&') rep = "&amp;";
    else if (c == u'<') rep = "&lt;";
    else if (c == u'>') rep = "&gt;";
    else if (c == u'"') rep = "&quot;";
    if (rep) {
      flush(i);
      out += rep;
      run = i + 1;
      continue;
    }
    // Text that already looks like an escape must have its underscore escaped, or a reader would
    // decode it into another character. "_x0041_" becomes "_x005F_x0041_": only the "_" is
    // replaced and the rest is copied as plain text. Hex digits count in either case, and a match
    // needs seven units, hence the bound on i + 6.
    const bool literalEscape = xstring && c == u'_' && i + 6 < s.size() && s[i + 1] == u'x' && IsHex(s[i + 2]) &&
                               IsHex(s[i + 3]) && IsHex(s[i + 4]) && IsHex(s[i + 5]) && s[i + 6] == u'_';
    if (literalEscape || !XmlChar(c)) {
      flush(i);
      // Without `xstring` the character is dropped, since plain XML has no way to carry it, not
      // even as a numeric reference. With it, U+0001 becomes "_x0001_".
      if (xstring) {
        char buf[12];
        std::snprintf(buf, sizeof buf, "_x%04X_", static_cast<unsigned>(c));
        out += buf;
      }
      run = i + 1;
    }
  }
  flush(s.size());
}

// For text that is UTF-8 already. Working byte by byte is correct because the bytes of a
// multi-byte sequence are 0x80 or above and cannot equal one of the four escaped characters.
// Control characters are passed through unchanged.
void AppendEscaped8(std::string& out, std::string_view s) {
  for (char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out.push_back(c);
    }
  }
}

// to_chars gives the shortest text that reads back as the same double and ignores the locale, so
// the decimal separator is a point whatever the process has set. The shortest form of a double
// takes at most 24 characters, so the buffer is large enough.
void AppendNum(std::string& out, double v) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, r.ptr);
}

void AppendInt(std::string& out, long long v) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, r.ptr);
}

// Column letters count in base 26 without a zero digit, hence the 1-based value and the "- 1"
// before both the remainder and the division. Column 27 becomes 28: 27 % 26 gives 'B', 27 / 26
// leaves 1, which gives 'A'. The letters come out last first and are then reversed to "AB".
void AppendColName(std::string& out, int col) {
  char buf[4];
  int n = 0;
  ++col;
  while (col > 0 && n < 4) {
    buf[n++] = static_cast<char>('A' + (col - 1) % 26);
    col = (col - 1) / 26;
  }
  while (n) out.push_back(buf[--n]);
}

// Takes 0-based indices and writes the 1-based form: row 2, column 1 gives "B3".
void AppendRef(std::string& out, int row, int col) {
  AppendColName(out, col);
  AppendInt(out, row + 1);
}

// Writes nothing for a colour of kind None, so callers need no test of their own. `tag` is the
// element name, because the same attributes serve "color", "fgColor" and "bgColor".
void AppendColor(std::string& out, const char* tag, const Color& c) {
  if (c.kind == Color::None) return;
  out += "<";
  out += tag;
  switch (c.kind) {
    case Color::Auto: out += " auto=\"1\""; break;
    case Color::Indexed: out += " indexed=\""; AppendInt(out, c.value); out += "\""; break;
    case Color::Rgb: {
      char buf[16];
      // Eight digits with leading zeros, alpha first: 0xFFFF0000 is written as "FFFF0000", an
      // opaque red.
      std::snprintf(buf, sizeof buf, "%08X", c.value);
      out += " rgb=\"";
      out += buf;
      out += "\"";
      break;
    }
    case Color::Theme: out += " theme=\""; AppendInt(out, c.value); out += "\""; break;
    default: break;
  }
  if (c.tint != 0.0) {
    out += " tint=\"";
    AppendNum(out, c.tint);
    out += "\"";
  }
  out += "/>";
}

// Order matters in two ways here. Sections follow the sequence the stylesheet schema demands, and
// list positions are ids: the n-th font, fill, border and cellXfs entry is number n for whatever
// refers to it. Skipping or reordering an entry in a loop would therefore restyle cells without
// any error.
std::string StylesXml(const BookData& b) {
  std::string x = kXmlDecl;
  x += "<styleSheet xmlns=\"";
  x += kNsMain;
  x += "\">";
  if (!b.numFmts.empty()) {
    x += "<numFmts count=\"";
    AppendInt(x, static_cast<long long>(b.numFmts.size()));
    x += "\">";
    for (const auto& [id, code] : b.numFmts) {
      x += "<numFmt numFmtId=\"";
      AppendInt(x, id);
      x += "\" formatCode=\"";
      AppendEscaped(x, code, false);
      x += "\"/>";
    }
    x += "</numFmts>";
  }
  x += "<fonts count=\"";
  AppendInt(x, static_cast<long long>(b.fonts.size()));
  x += "\">";
  for (const auto& fp : b.fonts) {
    const FontData& f = BookData::fontData(fp.get());
    x += "<font>";
    if (f.bold) x += "<b/>";
    if (f.italic) x += "<i/>";
    if (f.strike) x += "<strike/>";
    if (f.underline != Underline::None) {
      x += "<u";
      // A "u" element without a value already means a single underline, so the attribute is
      // written for the other kinds only.
      if (f.underline != Underline::Single) {
        x += " val=\"";
        x += UnderlineName(f.underline);
        x += "\"";
      }
      x += "/>";
    }
    if (f.script == Script::Superscript) x += "<vertAlign val=\"superscript\"/>";
    if (f.script == Script::Subscript) x += "<vertAlign val=\"subscript\"/>";
    x += "<sz val=\"";
    AppendNum(x, f.size);
    x += "\"/>";
    AppendColor(x, "color", f.color);
    x += "<name val=\"";
    AppendEscaped(x, f.name, false);
    x += "\"/>";
    // A negative family or charset means not set and leaves the element out, whereas 0 is a real
    // value and is written.
    if (f.family >= 0) {
      x += "<family val=\"";
      AppendInt(x, f.family);
      x += "\"/>";
    }
    if (f.charset >= 0) {
      x += "<charset val=\"";
      AppendInt(x, f.charset);
      x += "\"/>";
    }
    if (!f.scheme.empty()) {
      x += "<scheme val=\"";
      AppendEscaped8(x, f.scheme);
      x += "\"/>";
    }
    x += "</font>";
  }
  x += "</fonts>";

  // Fills and borders are stored once each; the first two fills are the ones
  // every spreadsheet program expects there.
  std::vector<FillData> fills(2);
  fills[1].pattern = FillPattern::Gray12P5;
  // Border 0 is the default, empty border. The cellStyleXfs entry refers to it, and formats
  // without borders find it in the search below.
  std::vector<BorderData> borders(1);
  // Both run parallel to b.formats: entry i holds the fill or border id that the cellXfs loop
  // writes for format i.
  std::vector<int> fillOf, borderOf;
  for (const auto& fp : b.formats) {
    const FormatData& f = BookData::formatData(fp.get());
    int fi = -1;
    // Any fill with pattern None maps to entry 0, even if it still holds colours, because those
    // would not show. Other fills are compared whole, and the search stops at the first match.
    if (f.fill.pattern == FillPattern::None) fi = 0;
    for (size_t i = 0; fi < 0 && i < fills.size(); ++i)
      if (fills[i] == f.fill) fi = static_cast<int>(i);
    if (fi < 0) {
      fills.push_back(f.fill);
      fi = static_cast<int>(fills.size() - 1);
    }
    fillOf.push_back(fi);
    int bi = -1;
    for (size_t i = 0; bi < 0 && i < borders.size(); ++i)
      if (borders[i] == f.border) bi = static_cast<int>(i);
    if (bi < 0) {
      borders.push_back(f.border);
      bi = static_cast<int>(borders.size() - 1);
    }
    borderOf.push_back(bi);
  }
  x += "<fills count=\"";
  AppendInt(x, static_cast<long long>(fills.size()));
  x += "\">";
  for (const FillData& f : fills) {
    x += "<fill><patternFill patternType=\"";
    x += FillName(f.pattern);
    x += "\"";
    // Without colours the element closes itself. The two leading fills take this path.
    if (f.fg.kind == Color::None && f.bg.kind == Color::None) {
      x += "/></fill>";
      continue;
    }
    x += ">";
    AppendColor(x, "fgColor", f.fg);
    AppendColor(x, "bgColor", f.bg);
    x += "</patternFill></fill>";
  }
  x += "</fills><borders count=\"";
  AppendInt(x, static_cast<long long>(borders.size()));
  x += "\">";
  for (const BorderData& bd : borders) {
    x += "<border>";
    // Writes one side of the border. A side without a line still gets its empty element, and its
    // colour is left out.
    auto side = [&](const char* tag, const BorderSide& s) {
      x += "<";
      x += tag;
      if (s.style == BorderStyle::None) {
        x += "/>";
        return;
      }
      x += " style=\"";
      x += BorderName(s.style);
      x += "\">";
      AppendColor(x, "color", s.color);
      x += "</";
      x += tag;
      x += ">";
    };
    side("left", bd.left);
    side("right", bd.right);
    side("top", bd.top);
    side("bottom", bd.bottom);
    x += "<diagonal/></border>";
  }
  x += "</borders>";
  // The single base style that the xfId="0" of the cell formats and the "Normal" cell style below
  // point to. It uses font 0, so b.fonts should hold at least one entry.
  x += "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>";
  x += "<cellXfs count=\"";
  AppendInt(x, static_cast<long long>(b.formats.size()));
  x += "\">";
  for (size_t i = 0; i < b.formats.size(); ++i) {
    const FormatData& f = BookData::formatData(b.formats[i].get());
    x += "<xf numFmtId=\"";
    AppendInt(x, f.numFmt);
    x += "\" fontId=\"";
    AppendInt(x, f.font);
    x += "\" fillId=\"";
    AppendInt(x, fillOf[i]);
    x += "\" borderId=\"";
    AppendInt(x, borderOf[i]);
    x += "\" xfId=\"0\"";
    // The apply flags are set where the id differs from 0, the entry the base style uses. They
    // tell a reader that the cell format's own setting counts, not the one from the base style.
    if (f.numFmt) x += " applyNumberFormat=\"1\"";
    if (f.font) x += " applyFont=\"1\"";
    if (fillOf[i]) x += " applyFill=\"1\"";
    if (borderOf[i]) x += " applyBorder=\"1\"";
    // Compares with the defaults of the file format: general horizontal, bottom vertical, no wrap,
    // shrink, indent or rotation. A format that matches them needs no alignment element.
    const bool align = f.h != HAlign::General || f.v != VAlign::Bottom || f.wrap || f.shrink || f.indent ||
                       f.rotation;
    // Cells are locked and not hidden by default, so only a departure from that is written.
    const bool prot = !f.locked || f.hidden;
    if (align) x += " applyAlignment=\"1\"";
    if (prot) x += " applyProtection=\"1\"";
    if (!align && !prot) {
      x += "/>";
      continue;
    }
    x += ">";
    if (align) {
      x += "<alignment";
      if (f.h != HAlign::General) {
        x += " horizontal=\"";
        x += HAlignName(f.h);
        x += "\"";
      }
      if (f.v != VAlign::Bottom) {
        x += " vertical=\"";
        x += VAlignName(f.v);
        x += "\"";
      }
      if (f.rotation) {
        x += " textRotation=\"";
        AppendInt(x, f.rotation);
        x += "\"";
      }
      if (f.wrap) x += " wrapText=\"1\"";
      if (f.indent) {
        x += " indent=\"";
        AppendInt(x, f.indent);
        x += "\"";
      }
      if (f.shrink) x += " shrinkToFit=\"1\"";
      x += "/>";
    }
    if (prot) {
      x += "<protection";
      if (!f.locked) x += " locked=\"0\"";
      if (f.hidden) x += " hidden=\"1\"";
      x += "/>";
    }
    x += "</xf>";
  }
  x += "</cellXfs>";
  x += "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>";
  // These four texts are appended as they are, without escaping, so they must be complete XML
  // elements or empty. Their order is the one the schema sets after cellStyles.
  x += b.stylesDxfs;
  x += b.stylesTableStyles;
  x += b.stylesColors;
  x += b.stylesExtLst;
  x += "</styleSheet>";
  return x;
}

// Where kept worksheet elements go among the regenerated ones.
int SchemaRank(const std::string& name) {
  static const char* const kOrder[] = {
      "sheetPr", "dimension", "sheetViews", "sheetFormatPr", "cols", "sheetData", "sheetCalcPr",
      "sheetProtection", "protectedRanges", "scenarios", "autoFilter", "sortState", "dataConsolidate",
      "customSheetViews", "mergeCells", "phoneticPr", "conditionalFormatting", "dataValidations", "hyperlinks",
      "printOptions", "pageMargins", "pageSetup", "headerFooter", "rowBreaks", "colBreaks", "customProperties",
      "cellWatches", "ignoredErrors", "smartTags", "drawing", "legacyDrawing", "legacyDrawingHF", "drawingHF",
      "picture", "oleObjects", "controls", "webPublishItems", "tableParts", "extLst"};
  for (size_t i = 0; i < sizeof kOrder / sizeof kOrder[0]; ++i)
    if (name == kOrder[i]) return static_cast<int>(i);
  // 37 is also the rank of "tableParts", and "extLst" has 38. The stable sort keeps elements of
  // equal rank in the order they were stored.
  return 37;  // unknown (alternate content and the like): before the extension list
}

// Streams one worksheet part. It holds references only, so the book, sheet, zip and the three
// shared-string variables must outlive it. Those three are shared by the writers of one package,
// which makes a string index valid across its sheets.
class SheetWriter {
 public:
  SheetWriter(const BookData& b, const SheetData& s, ZipWriter& zip, std::vector<int32_t>& sstOf,
              std::vector<uint32_t>& sstList, size_t& sstRefs)
      : b_(b), s_(s), zip_(zip), sstOf_(sstOf), sstList_(sstList), sstRefs_(sstRefs) {}

  // Alternates between kept raw elements and those regenerated from the model, in schema order.
  // The part is opened in the zip at the start and ended by the last statement. After a false
  // return it may still be open, so the caller has to give up the whole package.
  bool write(const std::string& part) {
    if (!zip_.begin(part)) return false;
    // Twice the size at which flushIfBig empties the buffer, so ordinary sheets are written
    // without it having to grow again.
    out_.reserve(1 << 21);
    out_ = kXmlDecl;
    out_ += "<worksheet";
    if (s_.rootAttrs.empty()) {
      out_ += " xmlns=\"";
      out_ += kNsMain;
      out_ += "\" xmlns:r=\"";
      out_ += kNsRel;
      out_ += "\"";
    } else {
      // Kept root attributes go in unescaped and right after the element name, so the text must
      // begin with a space. They carry the namespace prefixes that the kept raw elements may use.
      out_ += s_.rootAttrs;
    }
    out_ += ">";
    // Pointers are sorted, not the elements, which leaves the model untouched and avoids copying
    // their XML.
    std::vector<const RawElement*> raw;
    for (const RawElement& e : s_.raw) raw.push_back(&e);
    std::stable_sort(raw.begin(), raw.end(),
                     [](const RawElement* a, const RawElement* b) { return SchemaRank(a->name) < SchemaRank(b->name); });
    size_t ri = 0;
    // Emits the kept elements ranked below `rank` and moves `ri` past them. Since `raw` is sorted,
    // calls with rising ranks write each element once, in its place.
    auto rawUpTo = [&](int rank) {
      while (ri < raw.size() && SchemaRank(raw[ri]->name) < rank) out_ += raw[ri++]->xml;
    };
    rawUpTo(1);
    // Must run before the bounds are read. The upper bounds are exclusive and dimR2 == 0 stands
    // for a sheet without cells. With R1 = 0, C1 = 0, R2 = 3, C2 = 2 the reference is "A1:B3"; for
    // a single cell the second half is left out.
    s_.computeDims();
    out_ += "<dimension ref=\"";
    if (s_.dimR2 > 0) {
      AppendRef(out_, s_.dimR1, s_.dimC1);
      if (s_.dimR2 - 1 != s_.dimR1 || s_.dimC2 - 1 != s_.dimC1) {
        out_ += ":";
        AppendRef(out_, s_.dimR2 - 1, s_.dimC2 - 1);
      }
    } else {
      out_ += "A1";
    }
    out_ += "\"/>";
    rawUpTo(2);
    // A kept "sheetViews" is used as it came; otherwise a minimal one is written, tied to the one
    // workbookView that Package creates.
    if (ri < raw.size() && raw[ri]->name == "sheetViews") {
      out_ += raw[ri++]->xml;
    } else {
      out_ += "<sheetViews><sheetView workbookViewId=\"0\"/></sheetViews>";
    }
    rawUpTo(3);
    out_ += "<sheetFormatPr defaultRowHeight=\"";
    AppendNum(out_, s_.defaultRowHeight);
    out_ += "\"";
    if (s_.defaultColWidth >= 0) {
      out_ += " defaultColWidth=\"";
      AppendNum(out_, s_.defaultColWidth);
      out_ += "\"";
    }
    out_ += "/>";
    writeCols();
    rawUpTo(5);
    if (!writeData()) return false;
    // Ranks 5 to 13, which belong between the cell data and the merged ranges.
    rawUpTo(14);
    if (!s_.merges.empty()) {
      out_ += "<mergeCells count=\"";
      AppendInt(out_, static_cast<long long>(s_.merges.size()));
      out_ += "\">";
      for (const Range& m : s_.merges) {
        out_ += "<mergeCell ref=\"";
        AppendRef(out_, m.r1, m.c1);
        out_ += ":";
        AppendRef(out_, m.r2, m.c2);
        out_ += "\"/>";
      }
      out_ += "</mergeCells>";
    }
    // A bound above any rank, so whatever is left is written.
    rawUpTo(1000);
    out_ += "</worksheet>";
    return zip_.write(out_) && zip_.end();
  }

 private:
  // Passes the buffer on once it holds 1 MiB; clear() normally keeps its capacity for the next
  // rows. False means the zip refused the data.
  bool flushIfBig() {
    if (out_.size() < (1u << 20)) return true;
    if (!zip_.write(out_)) return false;
    out_.clear();
    return true;
  }

  // Neighbouring columns with equal settings share one "col" element. If 0, 1 and 2 are equal and
  // 3 differs, the first element gets min="1" max="3" and the loop resumes at 3. A gap in the
  // column numbers also ends a run, so columns without an entry are not given settings.
  void writeCols() {
    if (s_.cols.empty()) return;
    out_ += "<cols>";
    auto it = s_.cols.begin();
    while (it != s_.cols.end()) {
      const int first = it->first;
      const ColInfo ci = it->second;
      int last = first;
      auto next = std::next(it);
      while (next != s_.cols.end() && next->first == last + 1 && next->second == ci) {
        last = next->first;
        ++next;
      }
      out_ += "<col min=\"";
      AppendInt(out_, first + 1);
      out_ += "\" max=\"";
      AppendInt(out_, last + 1);
      out_ += "\"";
      // A negative width means none was set; the same convention holds for row heights and the
      // default column width.
      if (ci.width >= 0) {
        out_ += " width=\"";
        AppendNum(out_, ci.width);
        out_ += "\" customWidth=\"1\"";
      }
      if (ci.hasFormat) {
        out_ += " style=\"";
        AppendInt(out_, ci.format);
        out_ += "\"";
      }
      if (ci.hidden) out_ += " hidden=\"1\"";
      out_ += "/>";
      it = next;
    }
    out_ += "</cols>";
  }

  bool writeData() {
    out_ += "<sheetData>";
    for (const Row& r : s_.rows) {
      // A row with no cells and no setting of its own says nothing, so it is left out. Readers go
      // by the "r" number, which allows gaps.
      if (r.cells.empty() && r.height < 0 && !r.hidden && !r.hasFormat) continue;
      out_ += "<row r=\"";
      AppendInt(out_, r.index + 1);
      out_ += "\"";
      if (r.height >= 0) {
        out_ += " ht=\"";
        AppendNum(out_, r.height);
        out_ += "\" customHeight=\"1\"";
      }
      if (r.hidden) out_ += " hidden=\"1\"";
      if (r.hasFormat) {
        out_ += " s=\"";
        AppendInt(out_, r.format);
        out_ += "\" customFormat=\"1\"";
      }
      if (r.cells.empty()) {
        out_ += "/>";
        continue;
      }
      out_ += ">";
      for (const Cell& c : r.cells) writeCell(r.index, c);
      out_ += "</row>";
      // Checked between rows, so the buffer can exceed the limit by the length of one row.
      if (!flushIfBig()) return false;
    }
    out_ += "</sheetData>";
    return true;
  }

  void writeCell(int row, const Cell& c) {
    out_ += "<c r=\"";
    AppendRef(out_, row, c.col);
    out_ += "\"";
    // Format 0 is what a cell without the attribute has anyway.
    if (c.format) {
      out_ += " s=\"";
      AppendInt(out_, c.format);
      out_ += "\"";
    }
    // The schema wants the formula before the value, so each branch that calls this does so ahead
    // of its "v" element. It adds nothing for a plain cell.
    const auto formula = [&] {
      if (!c.hasFormula) return;
      out_ += "<f>";
      AppendEscaped(out_, b_.str(c.formula), false);
      out_ += "</f>";
    };
    switch (c.kind) {
      case kNumber:
        out_ += ">";
        formula();
        out_ += "<v>";
        AppendNum(out_, c.v.num);
        out_ += "</v></c>";
        break;
      case kString:
        if (c.hasFormula) {
          // A formula's text result is written in place, as the format asks.
          out_ += " t=\"str\">";
          formula();
          out_ += "<v>";
          AppendEscaped(out_, b_.str(c.v.str), true);
          out_ += "</v></c>";
        } else {
          // sstOf_ maps a text's index in the book to its index in the shared strings, with -1 for
          // not used yet. If cells hold texts 7, 3 and 7, sstList_ becomes {7, 3}, the cells get
          // 0, 1 and 0, and sstRefs_ ends at 3. The reference writes the new index back for later
          // cells and sheets.
          int32_t& idx = sstOf_[c.v.str];
          if (idx < 0) {
            idx = static_cast<int32_t>(sstList_.size());
            sstList_.push_back(c.v.str);
          }
          ++sstRefs_;
          out_ += " t=\"s\"><v>";
          AppendInt(out_, idx);
          out_ += "</v></c>";
        }
        break;
      case kBoolean:
        out_ += " t=\"b\">";
        formula();
        out_ += c.v.b ? "<v>1</v></c>" : "<v>0</v></c>";
        break;
      case kError:
        out_ += " t=\"e\">";
        formula();
        out_ += "<v>";
        AppendEscaped(out_, b_.str(c.v.str), false);
        out_ += "</v></c>";
        break;
      default:
        out_ += "/>";
    }
  }

  const BookData& b_;
  const SheetData& s_;
  ZipWriter& zip_;
  std::vector<int32_t>& sstOf_;
  std::vector<uint32_t>& sstList_;
  size_t& sstRefs_;
  std::string out_;
};

std::string RelsXml(const std::vector<Relationship>& rels) {
  std::string x = kXmlDecl;
  x += "<Relationships xmlns=\"";
  x += kNsPkgRel;
  x += "\">";
  for (const Relationship& r : rels) {
    x += "<Relationship Id=\"";
    AppendEscaped8(x, r.id);
    x += "\" Type=\"";
    AppendEscaped8(x, r.type);
    x += "\" Target=\"";
    AppendEscaped8(x, r.target);
    x += "\"";
    if (r.external) x += " TargetMode=\"External\"";
    x += "/>";
  }
  x += "</Relationships>";
  return x;
}

// Writes the parts in sequence and stops at the first failure with `error` set. The zip is neither
// opened nor closed here; that is left to WriteXlsx.
bool Package(const BookData& b, ZipWriter& zip, std::string* error) {
  if (b.sheets.empty()) {
    *error = "a workbook needs at least one sheet";
    return false;
  }
  const size_t n = b.sheets.size();
  // Names of the parts generated here. A carried-over part with such a name is skipped, which
  // prevents two zip entries of one name. Each sheet's relationship name is reserved even when the
  // sheet has none, so a stale copy cannot attach itself to the sheet.
  std::set<std::string> ours = {"[Content_Types].xml", "_rels/.rels", "xl/workbook.xml",
                                "xl/_rels/workbook.xml.rels", "xl/styles.xml", "xl/sharedStrings.xml"};
  std::vector<std::string> sheetParts;
  for (size_t i = 0; i < n; ++i) {
    sheetParts.push_back("xl/worksheets/sheet" + std::to_string(i + 1) + ".xml");
    ours.insert(sheetParts.back());
    ours.insert("xl/worksheets/_rels/sheet" + std::to_string(i + 1) + ".xml.rels");
  }
  auto failed = [&](const std::string& what) {
    *error = "cannot write " + what;
    return false;
  };

  // Sheets first: they decide which texts go into the shared strings.
  std::vector<int32_t> sstOf(b.strings.size(), -1);
  std::vector<uint32_t> sstList;
  size_t sstRefs = 0;
  for (size_t i = 0; i < n; ++i) {
    const SheetData& s = BookData::sheetData(b.sheets[i].get());
    SheetWriter w(b, s, zip, sstOf, sstList, sstRefs);
    if (!w.write(sheetParts[i])) return failed(sheetParts[i]);
    if (!s.rels.empty() &&
        !zip.add("xl/worksheets/_rels/sheet" + std::to_string(i + 1) + ".xml.rels", RelsXml(s.rels)))
      return failed("sheet relationships");
  }

  {
    std::string x = kXmlDecl;
    x += "<sst xmlns=\"";
    x += kNsMain;
    x += "\" count=\"";
    // "count" is the number of cells referring to shared strings and "uniqueCount" the number of
    // distinct texts. Both are known only now that the sheets are written.
    AppendInt(x, static_cast<long long>(sstRefs));
    x += "\" uniqueCount=\"";
    AppendInt(x, static_cast<long long>(sstList.size()));
    x += "\">";
    if (!zip.begin("xl/sharedStrings.xml")) return failed("shared strings");
    for (uint32_t idx : sstList) {
      const std::u16string& s = b.str(idx);
      // Without the attribute a reader may trim or fold white space, so texts with a blank or tab
      // at either end, or a line break anywhere, ask for it to be kept.
      const bool keepSpace = !s.empty() && (s.front() == u' ' || s.back() == u' ' || s.front() == u'\t' ||
                                            s.back() == u'\t' || s.find(u'\n') != std::u16string::npos);
      x += keepSpace ? "<si><t xml:space=\"preserve\">" : "<si><t>";
      AppendEscaped(x, s, true);
      x += "</t></si>";
      if (x.size() > (1u << 20)) {
        if (!zip.write(x)) return failed("shared strings");
        x.clear();
      }
    }
    x += "</sst>";
    if (!zip.write(x) || !zip.end()) return failed("shared strings");
  }

  if (!zip.add("xl/styles.xml", StylesXml(b))) return failed("styles");

  // The workbook part and its relationships.
  std::vector<Relationship> wbRels;
  {
    std::string x = kXmlDecl;
    x += "<workbook xmlns=\"";
    x += kNsMain;
    x += "\" xmlns:r=\"";
    x += kNsRel;
    x += "\">";
    x += b.date1904 ? "<workbookPr date1904=\"1\"/>" : "<workbookPr/>";
    // The first visible sheet becomes the active one. If all are hidden, sheet 0 is chosen, and
    // the test in the loop below then leaves out its hidden state.
    size_t active = 0;
    while (active < n && BookData::sheetData(b.sheets[active].get()).hidden) ++active;
    if (active == n) active = 0;
    x += "<bookViews><workbookView activeTab=\"";
    AppendInt(x, static_cast<long long>(active));
    x += "\"/></bookViews><sheets>";
    for (size_t i = 0; i < n; ++i) {
      const SheetData& s = BookData::sheetData(b.sheets[i].get());
      const std::string id = "rIdSheet" + std::to_string(i + 1);
      x += "<sheet name=\"";
      AppendEscaped(x, s.name, false);
      x += "\" sheetId=\"";
      AppendInt(x, static_cast<long long>(i + 1));
      x += "\"";
      // A book shows at least one sheet.
      if (s.hidden && i != active) x += " state=\"hidden\"";
      x += " r:id=\"" + id + "\"/>";
      // The leading slash makes the target absolute within the package, so it does not depend on
      // the folder of the relationship part.
      wbRels.push_back(Relationship{id, std::string(kRelBase) + "worksheet", "/" + sheetParts[i], false});
    }
    x += "</sheets>";
    bool names = false;
    for (const DefinedName& dn : b.definedNames) {
      int local = -1;
      // A name bound to a sheet is written with that sheet's current position, found by comparing
      // addresses. If the sheet is not in the book, the name is dropped, since writing it without
      // localSheetId would make it global.
      if (dn.sheet) {
        for (size_t i = 0; i < n; ++i)
          if (&BookData::sheetData(b.sheets[i].get()) == dn.sheet) local = static_cast<int>(i);
        if (local < 0) continue;
      }
      if (!names) x += "<definedNames>";
      names = true;
      // Both attrs and text go in unescaped, so they must already be valid XML, and attrs must
      // begin with a space.
      x += "<definedName" + dn.attrs;
      if (local >= 0) x += " localSheetId=\"" + std::to_string(local) + "\"";
      x += ">" + dn.text + "</definedName>";
    }
    if (names) x += "</definedNames>";
    // Cached results of written formulas may be stale: have them recalculated.
    x += "<calcPr calcId=\"191029\" fullCalcOnLoad=\"1\"/></workbook>";
    if (!zip.add("xl/workbook.xml", x)) return failed("workbook part");
  }
  wbRels.push_back(Relationship{"rIdStyles", std::string(kRelBase) + "styles", "/xl/styles.xml", false});
  wbRels.push_back(
      Relationship{"rIdStrings", std::string(kRelBase) + "sharedStrings", "/xl/sharedStrings.xml", false});
  // Decides whether a stored relationship still has something to point to. Internal targets are
  // looked up without their leading slash: "/xl/theme/theme1.xml" is kept if otherParts holds
  // "xl/theme/theme1.xml". Targets generated here are refused because they have new relationships
  // already.
  auto kept = [&](const Relationship& r) {
    return r.external || (r.target.size() > 1 && b.otherParts.count(r.target.substr(1)) &&
                          !ours.count(r.target.substr(1)));
  };
  for (const Relationship& r : b.workbookRels)
    if (kept(r)) wbRels.push_back(r);
  if (!zip.add("xl/_rels/workbook.xml.rels", RelsXml(wbRels))) return failed("workbook relationships");

  std::vector<Relationship> pkgRels{
      Relationship{"rIdBook", std::string(kRelBase) + "officeDocument", "/xl/workbook.xml", false}};
  for (const Relationship& r : b.packageRels)
    if (kept(r)) pkgRels.push_back(r);
  if (!zip.add("_rels/.rels", RelsXml(pkgRels))) return failed("package relationships");

  // Parts the model does not hold, as they came.
  for (const auto& [name, bytes] : b.otherParts)
    if (!ours.count(name) && !zip.add(name, bytes)) return failed(name);

  {
    // A copy, so the two extensions that the generated parts rely on can be set whatever the
    // stored table says about them.
    std::map<std::string, std::string> defaults = b.contentDefaults;
    defaults["rels"] = "application/vnd.openxmlformats-package.relationships+xml";
    defaults["xml"] = "application/xml";
    std::string x = kXmlDecl;
    x += "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">";
    for (const auto& [ext, type] : defaults) {
      x += "<Default Extension=\"";
      AppendEscaped8(x, ext);
      x += "\" ContentType=\"";
      AppendEscaped8(x, type);
      x += "\"/>";
    }
    auto over = [&](const std::string& part, const std::string& type) {
      x += "<Override PartName=\"";
      AppendEscaped8(x, part);
      x += "\" ContentType=\"";
      AppendEscaped8(x, type);
      x += "\"/>";
    };
    const std::string ss = "application/vnd.openxmlformats-officedocument.spreadsheetml.";
    // A stored workbook type takes precedence over the plain workbook type.
    over("/xl/workbook.xml", b.workbookContentType.empty() ? ss + "sheet.main+xml" : b.workbookContentType);
    for (const std::string& p : sheetParts) over("/" + p, ss + "worksheet+xml");
    over("/xl/styles.xml", ss + "styles+xml");
    over("/xl/sharedStrings.xml", ss + "sharedStrings+xml");
    for (const auto& [part, type] : b.contentOverrides) {
      const std::string name = part.size() > 1 ? part.substr(1) : part;
      // Only parts that were really copied above keep their override; the others would name a part
      // that is absent or already listed.
      if (b.otherParts.count(name) && !ours.count(name)) over(part, type);
    }
    x += "</Types>";
    if (!zip.add("[Content_Types].xml", x)) return failed("content types");
  }
  return true;
}

// Atomic, so that saves running at once in several threads get different temporary names; the
// process id separates processes.
std::atomic<unsigned> gTempCounter{0};

}  // namespace

// `write` must have closed the temporary file by the time it returns, because the file is then
// reopened, synced and renamed. `error` must not be null.
bool WriteThroughTemp(const std::string& path, std::string* error,
                      const std::function<bool(const std::string& temp, std::string* error)>& write) {
  // Written beside the target, then moved over it: a reader never sees half a
  // file and a failed save leaves the old file as it was.
  const std::string temp = path + ".~" + std::to_string(getpid()) + "." + std::to_string(gTempCounter++) + ".tmp";
  bool good = write(temp, error);
  // Covers a writer that fails without giving a reason, as when zip.close() returns false in
  // WriteXlsx.
  if (!good && error->empty()) *error = "cannot write " + temp;
  if (good) {
    FILE* f = std::fopen(temp.c_str(), "rb");
    // The sync comes before the rename. The other way round, a crash could leave the new name
    // pointing to contents that never reached the disk.
    good = f && fsync(fileno(f)) == 0;
    if (f) std::fclose(f);
    if (!good) *error = "cannot flush " + temp;
  }
  if (good && std::rename(temp.c_str(), path.c_str()) != 0) {
    *error = "cannot replace " + path;
    good = false;
  }
  // Reached after a failure in any of the steps, so no partial file stays beside the target.
  if (!good) std::remove(temp.c_str());
  return good;
}

bool WriteXlsx(const BookData& b, const std::string& path, std::string* error) {
  return WriteThroughTemp(path, error, [&](const std::string& temp, std::string* err) {
    ZipWriter zip;
    if (!zip.open(temp)) {
      *err = "cannot create " + temp;
      return false;
    }
    // The zip is closed only after the package succeeded, and closing can still fail, so its
    // result counts towards the outcome.
    return Package(b, zip, err) && zip.close();
  });
}

}  // namespace platform::workbook::detail
