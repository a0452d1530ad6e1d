// Reading an .xlsx package into the book model. Small parts (content types,
// relationships, workbook, styles) go through TinyXML; worksheets and shared
// strings, which can be large, through the pull parser.
#include <tinyxml.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <set>
#include <unordered_map>

#include "internal.h"
#include "xml_pull.h"
#include "zip_io.h"

namespace platform::workbook::detail {

namespace {

// Relationship types are matched by these endings, so the part of the type before them does not
// matter.
constexpr const char* kRelOfficeDoc = "/officeDocument";
constexpr const char* kRelWorksheet = "/worksheet";
constexpr const char* kRelStyles = "/styles";
constexpr const char* kRelSharedStrings = "/sharedStrings";
constexpr const char* kRelCalcChain = "/calcChain";
constexpr const char* kRelChartsheet = "/chartsheet";

bool EndsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The name after its last colon, "x:sheet" giving "sheet". Prefixes are not looked up, so an
// element matches whatever namespace its prefix stands for.
std::string_view Local(const char* qname) {
  std::string_view q(qname ? qname : "");
  const size_t colon = q.rfind(':');
  return colon == std::string_view::npos ? q : q.substr(colon + 1);
}

// The attribute of this local name; prefixed attributes match too.
const char* AttrLocal(const TiXmlElement* e, std::string_view local) {
  for (const TiXmlAttribute* a = e->FirstAttribute(); a; a = a->Next())
    if (Local(a->Name()) == local && std::string_view(a->Name()).substr(0, 5) != "xmlns") return a->Value();
  return nullptr;
}

// The first direct child of this local name. A null e has no children, so calls can be nested
// without testing the inner result.
const TiXmlElement* Child(const TiXmlElement* e, std::string_view local) {
  for (const TiXmlElement* c = e ? e->FirstChildElement() : nullptr; c; c = c->NextSiblingElement())
    if (Local(c->Value()) == local) return c;
  return nullptr;
}

// Runs f on the matching direct children in document order. There is no way for f to end the walk;
// readWorkbook() keeps a flag for that.
template <typename F>
void ForChildren(const TiXmlElement* e, std::string_view local, F f) {
  for (const TiXmlElement* c = e ? e->FirstChildElement() : nullptr; c; c = c->NextSiblingElement())
    if (Local(c->Value()) == local) f(c);
}

// Reads a leading whole number and ignores what follows: "12px" gives 12. A leading space or plus
// sign, an overflow or no number at all gives the fallback.
int ToInt(const char* s, int fallback) {
  if (!s) return fallback;
  int v = 0;
  const char* end = s + std::strlen(s);
  auto r = std::from_chars(s, end, v);
  return r.ec == std::errc() ? v : fallback;
}

double ToDouble(std::string_view s, double fallback) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '+')) s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  double v = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  return (r.ec == std::errc() && std::isfinite(v)) ? v : fallback;
}

double ToDouble(const char* s, double fallback) { return s ? ToDouble(std::string_view(s), fallback) : fallback; }

// A whole number attribute, clamped so that any text gives a usable int.
int ToIndex(std::string_view s) {
  // The limits are applied to the double, because converting one outside the range of int is
  // undefined. "5.7" gives 5, unreadable text -1, and 1e12 gives 1000000000.
  const double d = ToDouble(s, -1.0);
  return d < -1.0 ? -1 : d > 1e9 ? 1000000000 : static_cast<int>(d);
}

bool ToBool(const char* s, bool fallback) {
  if (!s) return fallback;
  return !(std::strcmp(s, "0") == 0 || std::strcmp(s, "false") == 0);
}

// A flag element such as <b/> or <b val="0"/>.
bool FlagElement(const TiXmlElement* e) { return e && ToBool(AttrLocal(e, "val"), true); }

std::string Serialize(const TiXmlElement* e) {
  if (!e) return std::string();
  TiXmlPrinter printer;
  printer.SetIndent("");
  printer.SetLineBreak("");
  e->Accept(&printer);
  return printer.CStr();
}

// Keeps the final slash, so a file name can be appended directly: "xl/workbook.xml" gives "xl/",
// and a name without a folder gives an empty string.
std::string FolderOf(const std::string& part) {
  const size_t slash = part.rfind('/');
  return slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
}

// A relationship target made into a part name (no leading '/').
std::string ResolvePart(const std::string& baseFolder, std::string_view target) {
  std::string path = (!target.empty() && target.front() == '/') ? std::string(target.substr(1))
                                                                 : baseFolder + std::string(target);
  std::vector<std::string> parts;
  size_t i = 0;
  // Rebuilds the path segment by segment: "xl/worksheets/" with "../drawings/d1.xml" gives
  // "xl/drawings/d1.xml". A ".." with nothing left to remove is dropped, so the result stays
  // within the package.
  while (i <= path.size()) {
    size_t j = path.find('/', i);
    if (j == std::string::npos) j = path.size();
    const std::string seg = path.substr(i, j - i);
    if (seg == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!seg.empty() && seg != ".") {
      parts.push_back(seg);
    }
    i = j + 1;
  }
  std::string out;
  for (const auto& p : parts) {
    if (!out.empty()) out.push_back('/');
    out += p;
  }
  return out;
}

// "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels". An empty part gives "_rels/.rels", the
// relationships of the package itself, which run() asks for in this way.
std::string RelsPathOf(const std::string& part) {
  const std::string folder = FolderOf(part);
  return folder + "_rels/" + part.substr(folder.size()) + ".rels";
}

// Fills one BookData from one package. run() drives the order: content types, package
// relationships, the workbook part and through it styles, shared strings and sheets, then whatever
// remains. used_ gathers the names of parts dealt with on the way, and the last step copies the
// entries that are not in it.
class Reader {
 public:
  Reader(BookData& b, const void* data, size_t size) : b_(b), zip_(data, size) {}
  bool run();

 private:
  bool fail(Error e, const std::string& msg) { return b_.fail(e, msg); }
  bool zipFail() { return fail(zip_.tooLarge() ? Error::TooLarge : Error::BadPackage, zip_.error()); }
  bool readPart(const std::string& name, uint64_t limit, std::string* out) {
    if (!zip_.read(name, limit, out)) return zipFail();
    used_.insert(name);
    return true;
  }
  bool readDom(const std::string& name, TiXmlDocument* doc);
  bool readRels(const std::string& part, std::vector<Relationship>* rels);
  bool readContentTypes();
  bool readStyles(const std::string& part);
  bool readSharedStrings(const std::string& part);
  bool readWorkbook(const std::string& part);
  bool readSheet(SheetData& sd, const std::string& part);
  uint32_t internXString(std::string_view utf8);

  BookData& b_;
  ZipReader zip_;
  std::set<std::string> used_;
  // Maps a position in the shared string part to the book's own string id, which is what cells
  // store.
  std::vector<uint32_t> sst_;
  std::string scratch_;
};

bool Reader::readDom(const std::string& name, TiXmlDocument* doc) {
  std::string xml;
  if (!readPart(name, kMaxDomPartSize, &xml)) return false;
  // TinyXML parses and frees nested elements recursively: the layer's check,
  // which bounds the depth and refuses declarations, looks at the part first.
  std::string why;
  if (!CheckXmlText(xml, &why)) return fail(Error::Malformed, name + ": " + why);
  doc->Parse(xml.c_str(), nullptr, TIXML_ENCODING_UTF8);
  if (doc->Error() || !doc->RootElement()) return fail(Error::Malformed, "malformed XML in " + name);
  return true;
}

bool Reader::readRels(const std::string& part, std::vector<Relationship>* rels) {
  rels->clear();
  const std::string path = RelsPathOf(part);
  // A part without a relationship part simply has none, so this succeeds with an empty list.
  if (!zip_.has(path)) return true;
  TiXmlDocument doc;
  if (!readDom(path, &doc)) return false;
  const std::string base = FolderOf(part);
  ForChildren(doc.RootElement(), "Relationship", [&](const TiXmlElement* e) {
    Relationship r;
    const char* id = e->Attribute("Id");
    const char* type = e->Attribute("Type");
    const char* target = e->Attribute("Target");
    const char* mode = e->Attribute("TargetMode");
    if (!id || !type || !target) return;
    r.id = id;
    r.type = type;
    r.external = mode && std::strcmp(mode, "External") == 0;
    // A target inside the package is stored as "/" and the full part name, whatever form it had;
    // an outside one stays as written. Callers take the zip name with substr(1), which the slash
    // makes valid even for an empty name.
    r.target = r.external ? std::string(target) : "/" + ResolvePart(base, target);
    rels->push_back(std::move(r));
  });
  return true;
}

bool Reader::readContentTypes() {
  if (!zip_.has("[Content_Types].xml")) return true;
  TiXmlDocument doc;
  if (!readDom("[Content_Types].xml", &doc)) return false;
  ForChildren(doc.RootElement(), "Default", [&](const TiXmlElement* e) {
    const char* ext = e->Attribute("Extension");
    const char* type = e->Attribute("ContentType");
    if (ext && type) {
      std::string x = ext;
      // Extensions compare without regard to case, so the key is in lower case. The parameter is
      // unsigned char because tolower is undefined for negative values.
      std::transform(x.begin(), x.end(), x.begin(), [](unsigned char c) { return std::tolower(c); });
      b_.contentDefaults[x] = type;
    }
  });
  ForChildren(doc.RootElement(), "Override", [&](const TiXmlElement* e) {
    const char* part = e->Attribute("PartName");
    const char* type = e->Attribute("ContentType");
    if (part && type) b_.contentOverrides[part] = type;
  });
  return true;
}

// The first of rgb, indexed and theme that is present decides, and auto is looked at when none is.
// An rgb value that cannot be read leaves the color unset; the others are not tried.
Color ReadColor(const TiXmlElement* e) {
  Color c;
  if (!e) return c;
  if (const char* rgb = AttrLocal(e, "rgb")) {
    uint32_t v = 0;
    const size_t n = std::strlen(rgb);
    auto r = std::from_chars(rgb, rgb + n, v, 16);
    if (r.ec == std::errc()) {
      // Six digits or fewer carry no alpha, so it is set to opaque: "FF0000" becomes 0xFFFF0000,
      // while "80FF0000" stays as it is.
      if (n <= 6) v |= 0xFF000000u;
      c = Color{Color::Rgb, v, 0.0};
    }
  } else if (const char* idx = AttrLocal(e, "indexed")) {
    c = Color{Color::Indexed, static_cast<uint32_t>(std::clamp(ToInt(idx, 64), 0, 65)), 0.0};
  } else if (const char* th = AttrLocal(e, "theme")) {
    c = Color{Color::Theme, static_cast<uint32_t>(std::clamp(ToInt(th, 1), 0, 255)), 0.0};
  } else if (ToBool(AttrLocal(e, "auto"), false)) {
    c = Color{Color::Auto, 0, 0.0};
  }
  if (c.kind != Color::None) c.tint = std::clamp(ToDouble(AttrLocal(e, "tint"), 0.0), -1.0, 1.0);
  return c;
}

// The position of the name in the array is the value of the enumerator, so arrays and enumerations
// must keep the same order. Missing and unknown names give the fallback; n has to be the array's
// length.
template <typename E>
E EnumFrom(const char* s, const char* const* names, size_t n, E fallback) {
  if (!s) return fallback;
  for (size_t i = 0; i < n; ++i)
    if (std::strcmp(s, names[i]) == 0) return static_cast<E>(i);
  return fallback;
}

// Used both ways: EnumFrom() finds the position of a name, BorderName() the name at a position. A
// new entry also needs the count passed in readStyles() changed, 14 here.
const char* const kBorderNames[] = {"none",         "thin",    "medium",        "dashed",     "dotted",
                                    "thick",        "double",  "hair",          "mediumDashed", "dashDot",
                                    "mediumDashDot", "dashDotDot", "mediumDashDotDot", "slantDashDot"};
const char* const kFillNames[] = {"none",          "solid",          "mediumGray",     "darkGray",
                                  "lightGray",     "darkHorizontal", "darkVertical",   "darkDown",
                                  "darkUp",        "darkGrid",       "darkTrellis",    "lightHorizontal",
                                  "lightVertical", "lightDown",      "lightUp",        "lightGrid",
                                  "lightTrellis",  "gray125",        "gray0625"};
const char* const kHNames[] = {"general", "left", "center", "right", "fill", "justify", "centerContinuous",
                               "distributed"};
const char* const kVNames[] = {"top", "center", "bottom", "justify", "distributed"};
const char* const kUnderlineNames[] = {"none", "single", "double", "singleAccounting", "doubleAccounting"};

}  // namespace

// Exposed for the writer: the file format's names of the enumerations.
const char* BorderName(BorderStyle s) { return kBorderNames[static_cast<int>(s)]; }
const char* FillName(FillPattern p) { return kFillNames[static_cast<int>(p)]; }
const char* HAlignName(HAlign a) { return kHNames[static_cast<int>(a)]; }
const char* VAlignName(VAlign a) { return kVNames[static_cast<int>(a)]; }
const char* UnderlineName(Underline u) { return kUnderlineNames[static_cast<int>(u)]; }

namespace {

// Fonts, fills and borders are collected before cellXfs, whose entries point to them by position.
// The resulting b_.formats is in turn indexed by the style numbers of cells, rows and columns, so
// this runs before a sheet is read.
bool Reader::readStyles(const std::string& part) {
  TiXmlDocument doc;
  if (!readDom(part, &doc)) return false;
  const TiXmlElement* root = doc.RootElement();

  ForChildren(Child(root, "numFmts"), "numFmt", [&](const TiXmlElement* e) {
    const int id = ToInt(AttrLocal(e, "numFmtId"), -1);
    const char* code = AttrLocal(e, "formatCode");
    if (id >= 0 && id < 65536 && code) b_.numFmts[id] = Utf8To16(code);
  });

  std::vector<FontData> fonts;
  ForChildren(Child(root, "fonts"), "font", [&](const TiXmlElement* e) {
    // Fonts past the limit are ignored rather than refused, and the formats naming them fall back
    // to font 0 below.
    if (fonts.size() >= static_cast<size_t>(kMaxStyles)) return;
    FontData f;
    f.name = u"";
    if (const TiXmlElement* n = Child(e, "name")) f.name = Utf8To16(AttrLocal(n, "val") ? AttrLocal(n, "val") : "");
    if (const TiXmlElement* n = Child(e, "sz")) f.size = std::clamp(ToDouble(AttrLocal(n, "val"), 11.0), 1.0, 409.0);
    f.bold = FlagElement(Child(e, "b"));
    f.italic = FlagElement(Child(e, "i"));
    f.strike = FlagElement(Child(e, "strike"));
    // A u element without a value means a single underline, and so does a value not in the list.
    if (const TiXmlElement* u = Child(e, "u"))
      f.underline = AttrLocal(u, "val") ? EnumFrom(AttrLocal(u, "val"), kUnderlineNames, 5, Underline::Single)
                                        : Underline::Single;
    if (const TiXmlElement* va = Child(e, "vertAlign")) {
      const char* v = AttrLocal(va, "val");
      if (v && std::strcmp(v, "superscript") == 0) f.script = Script::Superscript;
      if (v && std::strcmp(v, "subscript") == 0) f.script = Script::Subscript;
    }
    f.color = ReadColor(Child(e, "color"));
    if (const TiXmlElement* n = Child(e, "family")) f.family = ToInt(AttrLocal(n, "val"), -1);
    if (const TiXmlElement* n = Child(e, "charset")) f.charset = ToInt(AttrLocal(n, "val"), -1);
    if (const TiXmlElement* n = Child(e, "scheme"))
      if (const char* v = AttrLocal(n, "val")) f.scheme = v;
    fonts.push_back(std::move(f));
  });

  std::vector<FillData> fills;
  ForChildren(Child(root, "fills"), "fill", [&](const TiXmlElement* e) {
    if (fills.size() >= static_cast<size_t>(kMaxStyles)) return;
    FillData f;
    if (const TiXmlElement* p = Child(e, "patternFill")) {
      f.pattern = EnumFrom(AttrLocal(p, "patternType"), kFillNames, 19, FillPattern::None);
      f.fg = ReadColor(Child(p, "fgColor"));
      f.bg = ReadColor(Child(p, "bgColor"));
    }
    fills.push_back(f);
  });

  std::vector<BorderData> borders;
  ForChildren(Child(root, "borders"), "border", [&](const TiXmlElement* e) {
    if (borders.size() >= static_cast<size_t>(kMaxStyles)) return;
    BorderData bd;
    // Tries the first name and then the second, as the left and right sides may also be called
    // start and end. A side found under neither name keeps the defaults of BorderSide.
    auto side = [&](const char* a, const char* b2, BorderSide* s) {
      const TiXmlElement* x = Child(e, a);
      if (!x) x = Child(e, b2);
      if (!x) return;
      s->style = EnumFrom(AttrLocal(x, "style"), kBorderNames, 14, BorderStyle::None);
      s->color = ReadColor(Child(x, "color"));
    };
    side("left", "start", &bd.left);
    side("right", "end", &bd.right);
    side("top", "top", &bd.top);
    side("bottom", "bottom", &bd.bottom);
    borders.push_back(bd);
  });

  if (!fonts.empty()) {
    b_.fonts.clear();
    for (const FontData& f : fonts) b_.newFont(&f);
  }
  const TiXmlElement* xfs = Child(root, "cellXfs");
  // Clearing waits until there is at least one xf to put in, so a part without cell formats leaves
  // the book's existing ones in place.
  if (xfs && Child(xfs, "xf")) {
    b_.formats.clear();
    ForChildren(xfs, "xf", [&](const TiXmlElement* e) {
      if (b_.formats.size() >= static_cast<size_t>(kMaxStyles)) return;
      FormatData f;
      f.numFmt = std::clamp(ToInt(AttrLocal(e, "numFmtId"), 0), 0, 65535);
      const int font = ToInt(AttrLocal(e, "fontId"), 0);
      // A fontId that points nowhere becomes font 0. For fills and borders the same case leaves
      // the format's defaults.
      f.font = (font >= 0 && font < static_cast<int>(b_.fonts.size())) ? font : 0;
      const int fill = ToInt(AttrLocal(e, "fillId"), 0);
      if (fill >= 0 && fill < static_cast<int>(fills.size())) f.fill = fills[fill];
      const int border = ToInt(AttrLocal(e, "borderId"), 0);
      if (border >= 0 && border < static_cast<int>(borders.size())) f.border = borders[border];
      if (const TiXmlElement* a = Child(e, "alignment")) {
        f.h = EnumFrom(AttrLocal(a, "horizontal"), kHNames, 8, HAlign::General);
        f.v = EnumFrom(AttrLocal(a, "vertical"), kVNames, 5, VAlign::Bottom);
        f.wrap = ToBool(AttrLocal(a, "wrapText"), false);
        f.shrink = ToBool(AttrLocal(a, "shrinkToFit"), false);
        f.indent = std::clamp(ToInt(AttrLocal(a, "indent"), 0), 0, 250);
        const int rot = ToInt(AttrLocal(a, "textRotation"), 0);
        f.rotation = ((rot >= 0 && rot <= 180) || rot == 255) ? rot : 0;
      }
      if (const TiXmlElement* p = Child(e, "protection")) {
        f.locked = ToBool(AttrLocal(p, "locked"), true);
        f.hidden = ToBool(AttrLocal(p, "hidden"), false);
      }
      b_.newFormat(&f);
    });
  }
  // These blocks are not interpreted. They are kept as XML text, empty when absent.
  b_.stylesDxfs = Serialize(Child(root, "dxfs"));
  b_.stylesTableStyles = Serialize(Child(root, "tableStyles"));
  b_.stylesColors = Serialize(Child(root, "colors"));
  b_.stylesExtLst = Serialize(Child(root, "extLst"));
  return true;
}

// Decodes a text of the file format: UTF-8 with "_xHHHH_" escapes for
// characters XML cannot carry.
uint32_t Reader::internXString(std::string_view utf8) {
  std::u16string s = Utf8To16(utf8);
  if (s.find(u"_x") != std::u16string::npos) {
    std::u16string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
      // An escape takes the seven characters from i to i+6, hence the length test before the look
      // ahead. "_x000D_" becomes a carriage return. In "_x005F_x000D_" the first seven give an
      // underscore and reading goes on after them, so the result is the literal text "_x000D_".
      if (s[i] == u'_' && i + 6 < s.size() && s[i + 1] == u'x' && s[i + 6] == u'_') {
        uint32_t v = 0;
        bool hex = true;
        for (size_t k = i + 2; k < i + 6; ++k) {
          const char16_t c = s[k];
          int d;
          if (c >= u'0' && c <= u'9') d = c - u'0';
          else if (c >= u'a' && c <= u'f') d = c - u'a' + 10;
          else if (c >= u'A' && c <= u'F') d = c - u'A' + 10;
          else {
            hex = false;
            break;
          }
          v = v * 16 + static_cast<uint32_t>(d);
        }
        if (hex) {
          out.push_back(static_cast<char16_t>(v));
          i += 6;
          continue;
        }
      }
      out.push_back(s[i]);
    }
    s.swap(out);
  }
  // Once the table is full, a string already in it still gets its id, while a new one gets id 0,
  // as does a cell whose shared string index is out of range.
  if (b_.strings.size() >= kMaxStrings && b_.stringIndex.find(s) == b_.stringIndex.end()) return 0;
  return b_.intern(s);
}

// Reads the texts of <si> or <is>: <t> directly or within runs (<r>); the
// phonetic runs (<rPh>) are left out.
bool CollectRichText(XmlPull& p, std::string* out) {
  out->clear();
  // To be called right after the start event of an element that is not self-closing. The end event
  // that brings the depth below this value is then the element's own, and the parser is left
  // there.
  const int base = p.depth();
  bool inT = false, inPh = false;
  for (;;) {
    const XmlPull::Event e = p.next();
    if (e == XmlPull::kError || e == XmlPull::kDone) return false;
    if (e == XmlPull::kStart) {
      // Text elements occur inside a phonetic run as well; the flag keeps them from being appended
      // to the visible text.
      if (p.name() == "rPh") inPh = true;
      if (p.name() == "t" && !inPh) inT = true;
    } else if (e == XmlPull::kText) {
      if (inT) out->append(p.text());
    } else if (e == XmlPull::kEnd) {
      if (p.depth() < base) return true;
      if (p.name() == "t") inT = false;
      if (p.name() == "rPh") inPh = false;
    }
  }
}

bool Reader::readSharedStrings(const std::string& part) {
  std::string xml;
  if (!readPart(part, kMaxEntrySize, &xml)) return false;
  XmlPull p(xml.data(), xml.size());
  std::string text;
  for (;;) {
    const XmlPull::Event e = p.next();
    if (e == XmlPull::kDone) break;
    if (e == XmlPull::kError) return fail(Error::Malformed, "shared strings: " + p.error());
    if (e == XmlPull::kStart && p.name() == "si") {
      // A self-closing element is followed by an end event of its own, which next() takes here.
      // The entry must still be added, or the strings after it would move to a wrong index.
      if (p.selfClosing()) {
        p.next();
        text.clear();
      } else if (!CollectRichText(p, &text)) {
        return fail(Error::Malformed, "shared strings: " + p.error());
      }
      if (sst_.size() >= kMaxStrings) return fail(Error::TooLarge, "too many shared strings");
      // One entry for each si, duplicates included, because cells refer to it by position.
      sst_.push_back(internXString(text));
    }
  }
  return true;
}

// Gives zero-based numbers: "$B$7" becomes row 6, column 1. The limits of three letters and seven
// digits keep both sums from overflowing, but they do not test the size of the sheet; callers do
// that themselves.
bool ParseCellRef(std::string_view ref, int* row, int* col) {
  size_t i = 0;
  if (i < ref.size() && ref[i] == '$') ++i;
  int c = 0, letters = 0;
  while (i < ref.size() && ((ref[i] >= 'A' && ref[i] <= 'Z') || (ref[i] >= 'a' && ref[i] <= 'z'))) {
    c = c * 26 + ((ref[i] | 0x20) - 'a' + 1);
    ++i;
    if (++letters > 3) return false;
  }
  if (i < ref.size() && ref[i] == '$') ++i;
  int r = 0, digits = 0;
  while (i < ref.size() && ref[i] >= '0' && ref[i] <= '9') {
    r = r * 10 + (ref[i] - '0');
    ++i;
    if (++digits > 7) return false;
  }
  if (i != ref.size() || letters == 0 || digits == 0 || r < 1 || c < 1) return false;
  *row = r - 1;
  *col = c - 1;
  return true;
}

bool ParseRange(std::string_view ref, Range* out) {
  // A single address is a range of one cell, and the corners may come in either order: "C5:A2"
  // becomes rows 1 to 4 and columns 0 to 2. The range is written before the size check, so a
  // caller must not use it after false.
  const size_t colon = ref.find(':');
  int r1, c1, r2, c2;
  if (colon == std::string_view::npos) {
    if (!ParseCellRef(ref, &r1, &c1)) return false;
    r2 = r1, c2 = c1;
  } else if (!ParseCellRef(ref.substr(0, colon), &r1, &c1) || !ParseCellRef(ref.substr(colon + 1), &r2, &c2)) {
    return false;
  }
  *out = Range{std::min(r1, r2), std::max(r1, r2), std::min(c1, c2), std::max(c1, c2)};
  return out->r2 < kMaxRows && out->c2 < kMaxCols;
}

void AppendColName(std::string& out, int col) {
  char buf[4];
  int n = 0;
  // The name is a number in base 26 whose digits run from 1 to 26, so one is taken off before each
  // division. Column 27 becomes 28: 27%26 = 1 gives B, then 27/26 = 1 gives A. The letters arrive
  // last first and are written out backwards as AB.
  ++col;
  while (col > 0 && n < 4) {
    buf[n++] = static_cast<char>('A' + (col - 1) % 26);
    col = (col - 1) / 26;
  }
  while (n) out.push_back(buf[--n]);
}

// The formula of a cell that shares the formula of its group's first cell:
// relative references move by the cell's distance from that first cell.
std::string ShiftFormula(std::string_view f, int dr, int dc) {
  // Scans the text without parsing it. With dr = 2 and dc = 0, "A1*$B$1" becomes "A3*$B$1": parts
  // marked with $ stay, the others move.
  std::string out;
  out.reserve(f.size() + 8);
  auto isWord = [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
           (static_cast<unsigned char>(c) >= 0x80);
  };
  size_t i = 0;
  while (i < f.size()) {
    const char c = f[i];
    // Texts and quoted sheet names are copied unchanged, so an A1 inside them does not move. A
    // doubled quote does not end them.
    if (c == '"' || c == '\'') {
      const size_t start = i++;
      while (i < f.size()) {
        if (f[i] == c) {
          if (i + 1 < f.size() && f[i + 1] == c) {
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        ++i;
      }
      out.append(f.substr(start, i - start));
      continue;
    }
    if (c == '$' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
      // A letter right after a word character is the tail of something already copied. In 1E5 the
      // 1 has gone out, and without this test E5 would be taken for a cell.
      if (i > 0 && isWord(f[i - 1])) {
        out.push_back(c);
        ++i;
        continue;
      }
      size_t j = i;
      const bool colAbs = f[j] == '$';
      if (colAbs) ++j;
      const size_t ls = j;
      while (j < f.size() && ((f[j] >= 'A' && f[j] <= 'Z') || (f[j] >= 'a' && f[j] <= 'z')) && j - ls < 4) ++j;
      const size_t le = j;
      const bool rowAbs = j < f.size() && f[j] == '$';
      if (rowAbs) ++j;
      const size_t ds = j;
      while (j < f.size() && f[j] >= '0' && f[j] <= '9' && j - ds < 8) ++j;
      const size_t de = j;
      // A further word character or a bracket rules out a reference: LOG10( is a function although
      // LOG10 looks like a cell.
      const bool follows = j < f.size() && (isWord(f[j]) || f[j] == '(');
      if (le > ls && le - ls <= 3 && de > ds && !follows) {
        // At most three letters and eight digits reach this point, so both numbers fit an int.
        // They are made zero-based before the shift, and the row gets its 1 back when written.
        int col = 0, row = 0;
        for (size_t k = ls; k < le; ++k) col = col * 26 + ((f[k] | 0x20) - 'a' + 1);
        for (size_t k = ds; k < de; ++k) row = row * 10 + (f[k] - '0');
        --col;
        --row;
        if (!colAbs) col += dc;
        if (!rowAbs) row += dr;
        if (col < 0 || col >= kMaxCols || row < 0 || row >= kMaxRows) {
          out += "#REF!";
        } else {
          if (colAbs) out.push_back('$');
          AppendColName(out, col);
          if (rowAbs) out.push_back('$');
          out += std::to_string(row + 1);
        }
        i = j;
        continue;
      }
      // Not a reference: copy the word whole so that its tail is not taken for one.
      size_t k = i + (colAbs ? 1 : 0);
      while (k < f.size() && isWord(f[k])) ++k;
      if (k == i) k = i + 1;
      out.append(f.substr(i, k - i));
      i = k;
      continue;
    }
    out.push_back(c);
    ++i;
  }
  return out;
}

// ISO 8601 date and time ("2021-05-06T10:20:30", parts optional) as a serial.
double IsoToSerial(std::string_view s, bool date1904) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0;
  double sec = 0;
  // True if a number fills exactly these len characters; a field cut short or holding something
  // else makes the function return -1.
  auto num = [&](size_t pos, size_t len, int* v) {
    if (pos + len > s.size()) return false;
    auto r = std::from_chars(s.data() + pos, s.data() + pos + len, *v);
    return r.ec == std::errc() && r.ptr == s.data() + pos + len;
  };
  // Where the time starts. It stays 0 when the text has no date in front, so a lone time is looked
  // for from the first character.
  size_t t = 0;
  if (s.size() >= 10 && s[4] == '-' && s[7] == '-') {
    if (!num(0, 4, &y) || !num(5, 2, &mo) || !num(8, 2, &d)) return -1;
    t = 10;
    if (t < s.size() && (s[t] == 'T' || s[t] == ' ')) ++t;
  }
  if (t + 5 <= s.size() && s[t + 2] == ':') {
    if (!num(t, 2, &h) || !num(t + 3, 2, &mi)) return -1;
    if (t + 6 <= s.size() && s[t + 5] == ':') sec = ToDouble(s.substr(t + 6, std::min<size_t>(6, s.size() - t - 6)), 0);
  }
  const int whole = static_cast<int>(sec);
  // DatePack() receives whole seconds; the fraction is added afterwards as a part of a day, half a
  // second being 0.5/86400.
  double serial = DatePack(y, mo, d, h, mi, std::clamp(whole, 0, 59), 0, date1904);
  if (serial < 0) return -1;
  return serial + (sec - whole) / 86400.0;
}

// Reads the sheet in one pass. Formats and shared strings must be loaded already, because style
// and string indexes are checked against them here, and date1904 must be set for cells of type d.
bool Reader::readSheet(SheetData& sd, const std::string& part) {
  std::string xml;
  if (!readPart(part, kMaxEntrySize, &xml)) return false;
  XmlPull p(xml.data(), xml.size());
  // Reused by the attribute lookups below, so a value needed after the next lookup is first copied
  // or converted.
  std::string_view v;
  std::string scratch, text, ftext, ftype, fsi;
  // The formula text of a shared group and the cell it was written for, from which the distance of
  // the other cells is measured.
  struct Shared {
    std::string formula;
    int row, col;
  };
  std::unordered_map<std::string, Shared> shared;
  auto bad = [&](const std::string& why) { return fail(Error::Malformed, part + ": " + why); };

  // The root element.
  XmlPull::Event e = p.next();
  if (e != XmlPull::kStart) return bad(e == XmlPull::kError ? p.error() : "no worksheet element");
  // The root's attributes are rebuilt as text, because the raw elements kept further down may use
  // the namespace prefixes declared here. Values are escaped again so that the text can stand in a
  // start tag.
  for (size_t i = 0; i < p.attrCount(); ++i) {
    const std::string_view q = p.attrQName(i);
    sd.rootAttrs += " ";
    sd.rootAttrs += q;
    sd.rootAttrs += "=\"";
    std::string raw(p.attrValue(i, scratch));
    std::string esc;
    for (char c : raw) {
      if (c == '&') esc += "&amp;";
      else if (c == '"') esc += "&quot;";
      else if (c == '<') esc += "&lt;";
      else esc.push_back(c);
    }
    sd.rootAttrs += esc;
    sd.rootAttrs += "\"";
  }
  if (p.selfClosing()) return true;

  // The row for a row element that does not give its number: one after the previous row.
  int nextRow = 0;
  for (;;) {
    e = p.next();
    if (e == XmlPull::kError) return bad(p.error());
    if (e == XmlPull::kDone) break;
    if (e == XmlPull::kEnd && p.depth() == 0) continue;
    // Each branch below reads its element whole, so only children of the
    // root come here.
    if (e != XmlPull::kStart) continue;
    const std::string name(p.name());
    // Taken before the element is read, while the parser still stands on its start tag; the last
    // branch cuts the raw XML from here.
    const size_t begin = p.tagBegin();
    if (name == "sheetFormatPr") {
      if (p.attr("defaultRowHeight", &v, scratch)) sd.defaultRowHeight = std::clamp(ToDouble(v, 15.0), 0.0, 409.5);
      if (p.attr("defaultColWidth", &v, scratch)) sd.defaultColWidth = std::clamp(ToDouble(v, -1.0), -1.0, 255.0);
      if (!p.skipElement()) return bad(p.error());
    } else if (name == "dimension") {
      // Skipped in a branch of its own, so that it is not stored among the raw elements.
      if (!p.skipElement()) return bad(p.error());
    } else if (name == "cols") {
      if (p.selfClosing()) {
        p.next();
        continue;
      }
      for (;;) {
        e = p.next();
        if (e == XmlPull::kError || e == XmlPull::kDone) return bad(p.error());
        if (e == XmlPull::kEnd && p.name() == "cols") break;
        if (e == XmlPull::kStart && p.name() == "col") {
          int lo = 0, hi = 0;
          if (p.attr("min", &v, scratch)) lo = ToIndex(v);
          if (p.attr("max", &v, scratch)) hi = ToIndex(v);
          // Checked before the loop below, which fills one entry for each column and is thereby
          // bounded by kMaxCols. A missing or unreadable number is 0 or -1 and fails too.
          if (lo < 1 || hi < lo || hi > kMaxCols) return bad("column range out of bounds");
          ColInfo ci;
          if (p.attr("width", &v, scratch)) ci.width = std::clamp(ToDouble(v, -1.0), -1.0, 255.0);
          if (p.attr("style", &v, scratch)) {
            const int s = ToIndex(v);
            if (s > 0 && s < static_cast<int>(b_.formats.size())) ci.format = static_cast<uint32_t>(s), ci.hasFormat = true;
          }
          if (p.attr("hidden", &v, scratch)) ci.hidden = v == "1" || v == "true";
          // Columns without any setting are not stored. The file counts from 1 and sd.cols from 0:
          // min 2 and max 4 fill entries 1 to 3.
          if (ci.width >= 0 || ci.hasFormat || ci.hidden)
            for (int c = lo - 1; c <= hi - 1; ++c) sd.cols[c] = ci;
        }
      }
    } else if (name == "sheetData") {
      if (p.selfClosing()) {
        p.next();
        continue;
      }
      // Rows are not read as nested blocks: a row element sets this pointer, and the cells that
      // follow go to it until the next one.
      Row* row = nullptr;
      int nextCol = 0;
      for (;;) {
        e = p.next();
        if (e == XmlPull::kError || e == XmlPull::kDone) return bad(p.error());
        if (e == XmlPull::kEnd) {
          if (p.name() == "sheetData") break;
          continue;
        }
        if (e != XmlPull::kStart) continue;
        if (p.name() == "row") {
          int r = nextRow;
          if (p.attr("r", &v, scratch)) {
            int rv = 0;
            auto res = std::from_chars(v.data(), v.data() + v.size(), rv);
            if (res.ec != std::errc() || rv < 1 || rv > kMaxRows) return bad("row number out of range");
            r = rv - 1;
          }
          // Catches the implied number, which passes the end of the sheet when the previous row
          // was the last possible one.
          if (r >= kMaxRows) return bad("row number out of range");
          nextRow = r + 1;
          nextCol = 0;
          row = &sd.rowAt(r);
          // The height counts only when marked as custom. The flag is computed first because both
          // lookups write to v.
          const bool custom = p.attr("customHeight", &v, scratch) && (v == "1" || v == "true");
          if (p.attr("ht", &v, scratch) && custom) row->height = std::clamp(ToDouble(v, -1.0), -1.0, 409.5);
          if (p.attr("hidden", &v, scratch)) row->hidden = v == "1" || v == "true";
          if (p.attr("customFormat", &v, scratch) && (v == "1" || v == "true") && p.attr("s", &v, scratch)) {
            const int s = ToIndex(v);
            if (s > 0 && s < static_cast<int>(b_.formats.size())) row->format = static_cast<uint32_t>(s), row->hasFormat = true;
          }
          if (p.selfClosing()) p.next();
          continue;
        }
        if (p.name() != "c") {
          if (!p.skipElement()) return bad(p.error());
          continue;
        }
        if (!row) {
          row = &sd.rowAt(nextRow);
          nextRow++;
        }
        // A cell.
        int r = row->index, c = nextCol;
        if (p.attr("r", &v, scratch)) {
          int rr, cc;
          if (!ParseCellRef(v, &rr, &cc) || cc >= kMaxCols || rr >= kMaxRows) return bad("bad cell reference");
          c = cc;  // the row element decides the row
          (void)rr;
        }
        if (c >= kMaxCols) return bad("column out of range");
        nextCol = c + 1;
        uint32_t style = 0;
        if (p.attr("s", &v, scratch)) {
          int s = 0;
          std::from_chars(v.data(), v.data() + v.size(), s);
          if (s > 0 && s < static_cast<int>(b_.formats.size())) style = static_cast<uint32_t>(s);
        }
        // One letter for the cell type, 'n' when the attribute is absent or unknown. The letters
        // are internal: 'f' stands for the file's "str", the text result of a formula.
        char type = 'n';
        std::string typeName;
        if (p.attr("t", &v, scratch)) {
          typeName = std::string(v);
          if (v == "s") type = 's';
          else if (v == "str") type = 'f';
          else if (v == "inlineStr") type = 'i';
          else if (v == "b") type = 'b';
          else if (v == "e") type = 'e';
          else if (v == "d") type = 'd';
        }
        bool hasV = false, hasF = false, hasIs = false;
        text.clear();
        ftext.clear();
        ftype.clear();
        fsi.clear();
        std::string inl;
        if (!p.selfClosing()) {
          // The children are gathered first and interpreted after the loop, so f, v and is may
          // come in any order.
          for (;;) {
            e = p.next();
            if (e == XmlPull::kError || e == XmlPull::kDone) return bad(p.error());
            if (e == XmlPull::kEnd && p.name() == "c") break;
            if (e != XmlPull::kStart) continue;
            if (p.name() == "v") {
              hasV = true;
              if (p.selfClosing()) {
                p.next();
                continue;
              }
              // The text may arrive in several pieces. Nested elements are skipped whole, so the
              // first end event seen here is that of v itself.
              for (;;) {
                e = p.next();
                if (e == XmlPull::kError || e == XmlPull::kDone) return bad(p.error());
                if (e == XmlPull::kText) text += p.text();
                if (e == XmlPull::kEnd) break;
                if (e == XmlPull::kStart && !p.skipElement()) return bad(p.error());
              }
            } else if (p.name() == "f") {
              hasF = true;
              if (p.attr("t", &v, scratch)) ftype = std::string(v);
              if (p.attr("si", &v, scratch)) fsi = std::string(v);
              if (p.selfClosing()) {
                p.next();
                continue;
              }
              for (;;) {
                e = p.next();
                if (e == XmlPull::kError || e == XmlPull::kDone) return bad(p.error());
                if (e == XmlPull::kText) ftext += p.text();
                if (e == XmlPull::kEnd) break;
                if (e == XmlPull::kStart && !p.skipElement()) return bad(p.error());
              }
            } else if (p.name() == "is") {
              hasIs = true;
              if (p.selfClosing()) {
                p.next();
                continue;
              }
              if (!CollectRichText(p, &inl)) return bad(p.error());
            } else if (!p.skipElement()) {
              return bad(p.error());
            }
          }
        } else {
          p.next();  // the end of the empty cell
        }
        if (b_.cellCount >= kMaxCellsPerBook) return fail(Error::TooLarge, "too many cells in the workbook");
        Cell& cell = sd.cellAt(r, c);
        cell.format = style;
        cell.hasFormula = 0;
        // Formulas: a cell of a shared group without its own text takes the
        // group's formula moved to its place.
        if (hasF) {
          std::string formula = ftext;
          if (ftype == "shared" && !fsi.empty()) {
            // The cell that brings text with its si defines the group; one without text takes the
            // group's formula. If C1 holds "A1*2", C3 gets "A3*2". The defining cell has to come
            // first: before it, a member keeps its value and gets no formula.
            auto it = shared.find(fsi);
            if (!formula.empty()) {
              if (shared.size() < 100000) shared[fsi] = Shared{formula, r, c};
            } else if (it != shared.end()) {
              formula = ShiftFormula(it->second.formula, r - it->second.row, c - it->second.col);
            }
          }
          if (!formula.empty()) {
            cell.hasFormula = 1;
            cell.formula = internXString(formula);
          }
        }
        switch (type) {
          case 's': {
            // Starts from -1 so that an unreadable index ends up as string 0, like one out of
            // range.
            int idx = -1;
            std::from_chars(text.data(), text.data() + text.size(), idx);
            cell.kind = kString;
            cell.v.str = (idx >= 0 && static_cast<size_t>(idx) < sst_.size()) ? sst_[idx] : 0;
            break;
          }
          case 'f':
            cell.kind = kString;
            cell.v.str = internXString(text);
            break;
          case 'i':
            cell.kind = kString;
            // Falls back to the v text when the cell has no is element.
            cell.v.str = internXString(hasIs ? inl : text);
            break;
          case 'b':
            cell.kind = kBoolean;
            cell.v.b = (text == "1" || text == "true") ? 1 : 0;
            break;
          case 'e':
            cell.kind = kError;
            cell.v.str = internXString(text);
            break;
          case 'd': {
            const double serial = IsoToSerial(text, b_.date1904);
            // A date that cannot be read keeps its text instead of failing the sheet.
            if (serial >= 0) {
              cell.kind = kNumber;
              cell.v.num = serial;
            } else {
              cell.kind = kString;
              cell.v.str = internXString(text);
            }
            break;
          }
          default:
            // An unreadable number becomes 0. A formula stored without a result counts as the
            // number 0, and a cell with neither is blank, though it keeps its format.
            if (hasV && !text.empty()) {
              cell.kind = kNumber;
              cell.v.num = ToDouble(text, 0.0);
            } else if (cell.hasFormula) {
              cell.kind = kNumber;
              cell.v.num = 0.0;
            } else {
              cell.kind = kBlank;
              cell.v.num = 0.0;
            }
        }
        (void)typeName;
      }
    } else if (name == "mergeCells") {
      if (p.selfClosing()) {
        p.next();
        continue;
      }
      for (;;) {
        e = p.next();
        if (e == XmlPull::kError || e == XmlPull::kDone) return bad(p.error());
        if (e == XmlPull::kEnd && p.name() == "mergeCells") break;
        if (e == XmlPull::kStart && p.name() == "mergeCell" && p.attr("ref", &v, scratch)) {
          Range m;
          if (!ParseRange(v, &m)) return bad("bad merge range");
          // A merge of a single cell is dropped as it joins nothing; past a million entries
          // further ones are ignored.
          if (sd.merges.size() < 1000000 && (m.r1 != m.r2 || m.c1 != m.c2)) sd.merges.push_back(m);
        }
      }
    } else {
      // Kept as it stands and written back on save.
      if (!p.skipElement()) return bad(p.error());
      // Valid once skipElement() has moved to the end of the element; the bytes from begin to here
      // are copied unchanged.
      const size_t end = p.tagEnd();
      RawElement raw;
      raw.name = name;
      raw.xml.assign(xml.data() + begin, end - begin);
      // Found by a plain text search for an attribute like r:id=, whatever its prefix.
      raw.usesRelationships = raw.xml.find(":id=") != std::string::npos;
      sd.raw.push_back(std::move(raw));
    }
  }
  return true;
}

bool Reader::readWorkbook(const std::string& part) {
  TiXmlDocument doc;
  if (!readDom(part, &doc)) return false;
  const TiXmlElement* root = doc.RootElement();
  if (Local(root->Value()) != "workbook") return fail(Error::Malformed, "no workbook element");
  if (const TiXmlElement* pr = Child(root, "workbookPr")) b_.date1904 = ToBool(AttrLocal(pr, "date1904"), false);

  std::vector<Relationship> rels;
  if (!readRels(part, &rels)) return false;
  used_.insert(RelsPathOf(part));
  std::string styles, strings;
  // Sorts the relationships: styles and strings are noted for reading, worksheets are reached
  // through the sheets element below, and external or unknown ones are kept in the book.
  for (const Relationship& r : rels) {
    if (r.external) {
      b_.workbookRels.push_back(r);
    } else if (EndsWith(r.type, kRelStyles)) {
      styles = r.target.substr(1);
    } else if (EndsWith(r.type, kRelSharedStrings)) {
      strings = r.target.substr(1);
    } else if (EndsWith(r.type, kRelCalcChain)) {
      used_.insert(r.target.substr(1));  // dropped: it would no longer match the cells
    } else if (!EndsWith(r.type, kRelWorksheet) && !EndsWith(r.type, kRelChartsheet)) {
      b_.workbookRels.push_back(r);
    }
  }
  // Styles before cells, which refer to them by index.
  if (!styles.empty() && zip_.has(styles) && !readStyles(styles)) return false;
  if (!strings.empty() && zip_.has(strings) && !readSharedStrings(strings)) return false;

  // Sheets in book order; the position of each in <sheets> for defined names.
  std::vector<SheetData*> byPosition;
  const TiXmlElement* sheets = Child(root, "sheets");
  // ForChildren() cannot be stopped, so after a failure this flag turns the remaining calls into
  // no-ops and carries the result out.
  bool good = true;
  ForChildren(sheets, "sheet", [&](const TiXmlElement* e) {
    if (!good) return;
    const char* name = AttrLocal(e, "name");
    const char* rid = nullptr;
    // The relationship id is told apart by its prefix, so an unprefixed id attribute is passed
    // over.
    for (const TiXmlAttribute* a = e->FirstAttribute(); a; a = a->Next())
      if (std::strchr(a->Name(), ':') && Local(a->Name()) == "id") rid = a->Value();
    const Relationship* rel = nullptr;
    for (const Relationship& r : rels)
      if (rid && r.id == rid) rel = &r;
    if (!name || !rel || rel->external || !EndsWith(rel->type, kRelWorksheet)) {
      byPosition.push_back(nullptr);  // a chart sheet or a dangling entry: not kept
      return;
    }
    if (b_.sheets.size() >= static_cast<size_t>(kMaxSheets)) {
      good = fail(Error::TooLarge, "too many sheets");
      return;
    }
    const std::string target = rel->target.substr(1);
    Sheet* s = b_.newSheet(Utf8To16(name), -1);
    SheetData& sd = BookData::sheetData(s);
    const char* state = AttrLocal(e, "state");
    sd.hidden = state && std::strcmp(state, "visible") != 0;
    // Relies on the sheet data staying at its address while more sheets are added; the defined
    // names below keep these pointers too.
    byPosition.push_back(&sd);
    // Unlike missing styles or strings, a missing worksheet fails the whole read.
    if (!zip_.has(target)) {
      good = fail(Error::Malformed, "missing worksheet part " + target);
      return;
    }
    if (!readSheet(sd, target)) {
      good = false;
      return;
    }
    // Kept with the sheet for the raw elements that refer to them by id.
    if (!readRels(target, &sd.rels)) {
      good = false;
      return;
    }
    used_.insert(RelsPathOf(target));
  });
  if (!good) return false;

  ForChildren(Child(root, "definedNames"), "definedName", [&](const TiXmlElement* e) {
    DefinedName n;
    for (const TiXmlAttribute* a = e->FirstAttribute(); a; a = a->Next()) {
      // The position in the sheets element is replaced by a pointer to the sheet. A name that
      // belongs to a sheet not kept is dropped.
      if (std::strcmp(a->Name(), "localSheetId") == 0) {
        const int pos = ToInt(a->Value(), -1);
        if (pos < 0 || pos >= static_cast<int>(byPosition.size()) || !byPosition[pos]) return;
        n.sheet = byPosition[pos];
        continue;
      }
      std::string val;
      // TinyXML hands out decoded text; encoding it again makes attrs valid inside a tag.
      TiXmlBase::EncodeString(a->ValueStr(), &val);
      n.attrs += " " + std::string(a->Name()) + "=\"" + val + "\"";
    }
    const char* t = e->GetText();
    if (t) TiXmlBase::EncodeString(t, &n.text);
    b_.definedNames.push_back(std::move(n));
  });
  return true;
}

bool Reader::run() {
  if (!zip_.open()) return fail(zip_.tooLarge() ? Error::TooLarge : Error::BadPackage, zip_.error());
  if (!readContentTypes()) return false;
  used_.insert("[Content_Types].xml");

  // Used when the package relationships name no workbook.
  std::string main = "xl/workbook.xml";
  if (zip_.has("_rels/.rels")) {
    std::vector<Relationship> rels;
    if (!readRels("", &rels)) return false;
    used_.insert("_rels/.rels");
    for (const Relationship& r : rels) {
      // A relationship to the main document is not kept in packageRels; if several match, the last
      // one decides.
      if (!r.external && EndsWith(r.type, kRelOfficeDoc) && r.type.find("/relationships/") != std::string::npos)
        main = r.target.substr(1);
      else
        b_.packageRels.push_back(r);
    }
  }
  if (!zip_.has(main)) return fail(Error::Malformed, "the package has no workbook part");
  auto ct = b_.contentOverrides.find("/" + main);
  if (ct != b_.contentOverrides.end()) b_.workbookContentType = ct->second;
  if (!readWorkbook(main)) return false;
  used_.insert(main);

  // Everything else is kept as it is.
  for (const auto& [name, size] : zip_.entries()) {
    if (used_.count(name) || name.empty() || name.back() == '/') continue;
    std::string bytes;
    if (!zip_.read(name, kMaxEntrySize, &bytes)) return zipFail();
    b_.otherParts.emplace(name, std::move(bytes));
  }
  return true;
}

}  // namespace

// On false the book may already be partly filled, as the parts are stored in it while they are
// read.
bool ReadXlsx(BookData& book, const void* data, size_t size) {
  Reader r(book, data, size);
  return r.run();
}

}  // namespace platform::workbook::detail
