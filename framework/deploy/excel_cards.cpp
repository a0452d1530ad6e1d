// Cell merges down columns of a sheet and SVG name cards from workbook rows.
#include "excel_cards.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <dirent.h>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "platform/base/cstring.h"
#include "platform/base/format.h"
#include "platform/fs/path.h"
#include "platform/kits/workbook.h"
#include "str_encoding.h"
#include "template_lines.h"

namespace {

using platform::workbook::Book;
using platform::workbook::CellType;
using platform::workbook::Sheet;

// Buffers of the interface hold this many characters before the terminator.
constexpr int kPathChars = EXCEL_CARDS_PATH_MAX - 1;
constexpr int kMsgChars = EXCEL_CARDS_MSG_MAX - 1;
// A design file larger than this is not a name-card design.
constexpr long kDesignMax = 64L << 20;

// Used for paths that are read or tested. The code that creates files or folders calls NativePath
// alone, since its target need not exist yet.
std::string Native(const std::u16string& path) { return platform::ResolveExisting(platform::NativePath(path)); }

bool FileExists(const std::u16string& path) {
  struct stat st {};
  return stat(Native(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FolderExists(const std::u16string& path) {
  struct stat st {};
  return stat(Native(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A path taken apart at its last '\' or '/': the folder with that separator,
// the title (name before its last '.') and the extension without the dot.
struct PathParts {
  // Keeps its trailing separator, so folder + name gives a path again. Empty when the path has no
  // separator.
  std::u16string folder;
  std::u16string title;
  std::u16string ext;
};

// "a\list.v2.xlsx" gives folder "a\", title "list.v2" and ext "xlsx". The dot is looked for in the
// name only, so a dot in a folder name does not count.
PathParts SplitPath(const std::u16string& path) {
  PathParts p;
  size_t sep = path.find_last_of(u"\\/");
  p.folder = sep == std::u16string::npos ? std::u16string() : path.substr(0, sep + 1);
  std::u16string name = sep == std::u16string::npos ? path : path.substr(sep + 1);
  size_t dot = name.rfind(u'.');
  p.title = dot == std::u16string::npos ? name : name.substr(0, dot);
  p.ext = dot == std::u16string::npos ? std::u16string() : name.substr(dot + 1);
  return p;
}

// Folds the ASCII letters A to Z only; other characters compare exactly as they are.
char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

bool SameNoCase(const std::u16string& a, const std::u16string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

// 0x3000 is the full-width space of East Asian text.
bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == 0x3000; }

std::u16string SkipLeadingBlanks(const std::u16string& s) {
  size_t i = 0;
  while (i < s.size() && IsBlank(s[i])) ++i;
  return s.substr(i);
}

std::u16string Trim(const std::u16string& s) {
  std::u16string t = SkipLeadingBlanks(s);
  while (!t.empty() && IsBlank(t.back())) t.pop_back();
  return t;
}

// The cell as text: a text as it stands, a number in its shortest form.
std::u16string CellText(const Sheet* sheet, int row, int col) {
  // A negative position reads as an empty cell instead of reaching the sheet.
  if (row < 0 || col < 0) return {};
  switch (sheet->cellType(row, col)) {
    case CellType::String: {
      const char16_t* s = sheet->readStr(row, col);
      return s ? std::u16string(s) : std::u16string();
    }
    case CellType::Number: {
      double v = sheet->readNum(row, col);
      // A whole number below 1e15 is written with all its digits, so 1012345678 stays as it is.
      // Everything else goes through %g, which keeps six significant digits: 1234.567 becomes
      // "1234.57".
      if (std::fabs(v) < 1e15 && v == std::floor(v)) return platform::StrFormatW(u"%lld", static_cast<long long>(v));
      return platform::StrFormatW(u"%g", v);
    }
    default:
      return {};
  }
}

// A whole number from a text or number cell; `fallback` when there is none.
int CellInt(const Sheet* sheet, int row, int col, int fallback) {
  if (sheet->cellType(row, col) == CellType::Number) {
    double v = sheet->readNum(row, col);
    // The fraction is cut off toward zero, and the bound keeps the value inside the range of int
    // before the cast.
    return std::fabs(v) < 1e9 ? static_cast<int>(v) : fallback;
  }
  std::u16string t = Trim(CellText(sheet, row, col));
  if (t.empty()) return fallback;
  long v = 0;
  size_t i = 0;
  bool neg = t[0] == u'-';
  if (neg) i = 1;
  if (i >= t.size() || t[i] < u'0' || t[i] > u'9') return fallback;
  // Reads leading digits and ignores what follows, so "12abc" gives 12. The loop takes no further
  // digit once v reaches 100000000, so v is at most 999999999 and fits an int.
  for (; i < t.size() && t[i] >= u'0' && t[i] <= u'9' && v < 100000000; ++i) v = v * 10 + (t[i] - u'0');
  return static_cast<int>(neg ? -v : v);
}

// Tells only whether the cell belongs to a merged range; the bounds of the range are dropped.
bool InMerge(const Sheet* sheet, int row, int col) {
  int r0, r1, c0, c1;
  return sheet->getMerge(row, col, &r0, &r1, &c0, &c1);
}

// A null target means the caller does not want this value, so it may be passed freely.
void CopyOut(TCHAR* target, const std::u16string& text, int chars) {
  if (target) StrSafeCopyW(target, text.c_str(), chars);
}

void SetInt(int* out, int v) {
  if (out) *out = v;
}

// Returns null both when no book can be made for the path and when loading fails; callers see one
// kind of failure.
std::unique_ptr<Book> LoadBook(const std::u16string& path) {
  auto book = Book::CreateForPath(path);
  if (!book || !book->load(path)) return nullptr;
  return book;
}

// A text of the workbook made fit for a file name: no folder separators, no
// "..", no control characters.
std::u16string SafeName(const std::u16string& text) {
  std::u16string out;
  for (char16_t c : text)
    if (c != u'/' && c != u'\\' && c >= 0x20 && c != 0x7F) out += c;
  // Runs after the separators are gone, because dropping the slash of "./." creates a new "..".
  // The search repeats until no pair is left: four dots vanish, three leave one.
  for (size_t dots; (dots = out.find(u"..")) != std::u16string::npos;) out.erase(dots, 2);
  return out;
}

// ---- Cell merge

int MergeColumn(Sheet* sheet, int col, int first, int last, bool clear) {
  // Walks the rows once and keeps an open run that starts at runStart. An empty cell or a repeat
  // of the run's text extends it; a different text closes it and opens the next. Rows 0 to 5
  // holding "A", "a", "", "B", "", "" give the merges 0-2 and 3-5, so the result is 2.
  int merges = 0;
  int runStart = -1;
  std::u16string prev;
  auto close = [&](int runLast) {
    // runStart is still -1 for blank rows above the first text, and a run of a single row has
    // nothing to merge.
    if (runStart < 0 || runLast - runStart < 1) return;
    // A run that touches an existing merge at either end is left alone.
    if (InMerge(sheet, runStart, col) || InMerge(sheet, runLast, col)) return;
    // The first row of the run keeps its text; only the rows below it are blanked, before the
    // cells are joined.
    if (clear)
      for (int r = runStart + 1; r <= runLast; ++r)
        if (sheet->cellType(r, col) != CellType::Empty) sheet->writeStr(r, col, u"");
    if (sheet->setMerge(runStart, runLast, col, col)) ++merges;
  };
  for (int row = first; row <= last; ++row) {
    // Only leading blanks are ignored in the comparison, so "A" and "A " count as different texts.
    std::u16string text = SkipLeadingBlanks(CellText(sheet, row, col));
    bool merged = InMerge(sheet, row, col);
    // A row already in a merge never extends a run. It closes the run before it and opens one with
    // an empty prev, which the next text cannot equal. Blank rows that follow join that run, and
    // close() then refuses it because its first row is merged.
    if (!merged && (text.empty() || SameNoCase(text, prev))) continue;
    close(row - 1);
    runStart = row;
    prev.clear();
    if (!text.empty() && !merged) prev = text;
  }
  // The last run has no following text to close it, so it is closed here.
  close(last);
  return merges;
}

// Puts the result beside the source, with local time in the name: "book.xlsx" becomes
// "book_YYYYMMDD_HHMMSS.xlsx". The source's own extension wins; the kind of book decides only when
// there is none.
std::u16string TimeStampedPath(const PathParts& parts, platform::workbook::BookKind kind) {
  std::time_t now = std::time(nullptr);
  std::tm tm {};
  localtime_r(&now, &tm);
  std::u16string ext = !parts.ext.empty()                             ? parts.ext
                       : kind == platform::workbook::BookKind::Xml ? std::u16string(u"xlsx")
                                                                   : std::u16string(u"xls");
  return platform::StrFormatW(u"%s%s_%04d%02d%02d_%02d%02d%02d.%s", parts.folder.c_str(), parts.title.c_str(),
                              tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                              ext.c_str());
}

// ---- Name cards

enum Field {
  // The values serve both as column offsets from the first data column and as indexes into the
  // placeholder arrays. Reordering them changes the expected sheet layout and must be matched in
  // DefaultPlaceholders.
  kName,
  kTeam,
  kRank,
  kPosition,
  kEnName,
  kEnTeam,
  kEnRank,
  kEnPosition,
  kHomepage,
  kTel,
  kFax,
  kMobile,
  kEmail,
  kFieldCount
};

// The tokens searched for in the design, one per field. Entries of `english` outside the three
// phone fields stay empty.
struct Placeholders {
  std::u16string local[kFieldCount];
  std::u16string english[kFieldCount];  // tel, fax and mobile only
};

Placeholders DefaultPlaceholders() {
  Placeholders p;
  // Listed in the order of Field, as the loop below pairs them by index.
  const char16_t* const names[kFieldCount] = {u"${이름}",     u"${팀명}",       u"${직급}",     u"${직책}",
                                              u"${NAME}",     u"${TEAM}",       u"${OFFICE_POS}", u"${WORK_POS}",
                                              u"${HOMEPAGE}", u"${전화}",       u"${팩스}",     u"${휴대전화}",
                                              u"${EMAIL}"};
  for (int i = 0; i < kFieldCount; ++i) p.local[i] = names[i];
  p.english[kTel] = u"${TEL}";
  p.english[kFax] = u"${FAX}";
  p.english[kMobile] = u"${MOBILE}";
  return p;
}

// The header row renames placeholders; tel, fax and mobile hold "local/English".
void ReadPlaceholders(const Sheet* sheet, int headerRow, int firstCol, Placeholders* p) {
  for (int i = 0; i < kFieldCount; ++i) {
    std::u16string cell = Trim(CellText(sheet, headerRow, firstCol + i));
    // An empty header cell leaves the default placeholder in force.
    if (cell.empty()) continue;
    if (i == kTel || i == kFax || i == kMobile) {
      // "A/B" sets local to "A" and english to "B". "A" alone keeps the default English token, and
      // "/B" keeps the default local one.
      size_t slash = cell.find(u'/');
      std::u16string local = Trim(slash == std::u16string::npos ? cell : cell.substr(0, slash));
      std::u16string english = slash == std::u16string::npos ? std::u16string() : Trim(cell.substr(slash + 1));
      if (!local.empty()) p->local[i] = local;
      if (!english.empty()) p->english[i] = english;
    } else {
      // The text is taken literally, so the header cell must hold the very token used in the
      // design, including any "${" and "}".
      p->local[i] = cell;
    }
  }
}

// Rows and columns count from 0. A headerRow of -1 means no header, and spacing[i] applies to
// names of i + 2 characters.
struct SheetSettings {
  bool familyFirst = false;
  int headerRow = -1;
  int dataRow = 0;
  int firstCol = 0;
  int offset = 0;
  int spacing[3] = {0, 0, 0};
};

// The name with `spaces` spaces after each of its characters (blanks dropped,
// trailing spaces removed) when it has 2, 3 or 4 characters.
std::u16string SpacedName(const std::u16string& name, const int spacing[3]) {
  std::u16string chars;
  for (char16_t c : name)
    if (!IsBlank(c)) chars += c;
  if (chars.size() < 2 || chars.size() > 4) return name;
  // With spacing {2, 1, 0}, "AB" becomes "A  B", "ABC" becomes "A B C", and a name of four
  // characters is returned unchanged.
  int spaces = spacing[chars.size() - 2];
  if (spaces < 1) return name;
  std::u16string out;
  for (char16_t c : chars) {
    out += c;
    // Capped at 100 so that a wild number in the sheet cannot blow up the text.
    out.append(static_cast<size_t>(std::min(spaces, 100)), u' ');
  }
  while (!out.empty() && out.back() == u' ') out.pop_back();
  return out;
}

// Moves the first word to the end: "AA BB CC" becomes "BB CC AA". A name without a space is
// returned as it is.
std::u16string ReorderEnglishName(const std::u16string& name) {
  size_t space = name.find(u' ');
  if (space == std::u16string::npos) return name;
  return platform::StrFormatW(u"%s %s", name.substr(space + 1).c_str(), name.substr(0, space).c_str());
}

// With count 1, "02-123" becomes "2-123". A value no longer than count becomes empty, and a count
// of 0 or less changes nothing.
std::u16string DropLeading(const std::u16string& value, int count) {
  if (count <= 0) return value;
  return value.size() > static_cast<size_t>(count) ? value.substr(static_cast<size_t>(count)) : std::u16string();
}

// The design's three parts and the size read from its start tag.
struct Design {
  // Everything before "<svg", such as an XML declaration; it is written again ahead of each new
  // start tag.
  std::u16string header;
  // The content between the start tag and "</svg>", without either tag, so that it can be placed
  // inside a group for each card.
  std::u16string body;
  double width = 0;
  double height = 0;
};

// On false, bytes may hold part of the file and must not be used.
bool ReadFileBytes(const std::u16string& path, std::string* bytes) {
  FILE* f = std::fopen(Native(path).c_str(), "rb");
  if (!f) return false;
  bytes->clear();
  char buf[65536];
  size_t n;
  bool ok = true;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
    // Checked before appending, so the buffer never grows past the limit, even if the file grows
    // while it is read.
    if (bytes->size() + n > static_cast<size_t>(kDesignMax)) {
      ok = false;
      break;
    }
    bytes->append(buf, n);
  }
  // fread returns 0 at the end of the file and on an error alike; ferror tells them apart.
  if (std::ferror(f)) ok = false;
  std::fclose(f);
  return ok;
}

// Tries the encodings from most to least certain: a UTF-8 mark, which is stripped, then text
// detected as UTF-8, then the ANSI code page.
std::u16string DecodeDesign(const std::string& bytes) {
  if (bytes.size() >= 3 && StrIsUTF8Mark(bytes.data())) return platform::Utf8ToWide(std::string_view(bytes).substr(3));
  std::string text(bytes.c_str());  // up to a NUL, as the text checks read it
  if (StrIsUTF8TextDetected(text.c_str())) return platform::Utf8ToWide(text);
  return platform::AnsiToWide(text);
}

// The number of an attribute of the start tag (`name="12.5px"`), 0 without one.
double TagNumber(const std::u16string& tag, const std::u16string& name) {
  for (size_t at = 0; (at = tag.find(name, at)) != std::u16string::npos; at += name.size()) {
    // The name must follow a blank, so "stroke-width" does not pass for "width".
    if (at > 0 && !IsBlank(tag[at - 1])) continue;
    size_t p = at + name.size();
    while (p < tag.size() && IsBlank(tag[p])) ++p;
    if (p >= tag.size() || tag[p] != u'=') continue;
    ++p;
    while (p < tag.size() && IsBlank(tag[p])) ++p;
    if (p < tag.size() && (tag[p] == u'"' || tag[p] == u'\'')) ++p;
    std::string digits;
    // Reading stops at the unit, so "12.5px" gives 12.5; the unit itself is not looked at.
    while (p < tag.size() && digits.size() < 32 &&
           ((tag[p] >= u'0' && tag[p] <= u'9') || tag[p] == u'.' || tag[p] == u'-'))
      digits += static_cast<char>(tag[p++]);
    return digits.empty() ? 0 : std::atof(digits.c_str());
  }
  return 0;
}

// The last two numbers of the viewBox, for a design that gives no width or height.
void ViewBoxSize(const std::u16string& tag, double* w, double* h) {
  size_t at = tag.find(u"viewBox");
  if (at == std::u16string::npos) return;
  size_t open = tag.find_first_of(u"\"'", at);
  if (open == std::u16string::npos) return;
  // The value ends at the same kind of quote that opened it.
  size_t close = tag.find(tag[open], open + 1);
  if (close == std::u16string::npos) return;
  std::string box = platform::WideToUtf8(tag.substr(open + 1, close - open - 1));
  double v[4] = {0, 0, 0, 0};
  // The numbers may be parted by spaces, commas or both, and all four must be there. "0 0 340 190"
  // offers width 340 and height 190, each used only where the value so far is 0 or less.
  if (std::sscanf(box.c_str(), "%lf%*[ ,]%lf%*[ ,]%lf%*[ ,]%lf", &v[0], &v[1], &v[2], &v[3]) == 4) {
    if (*w <= 0) *w = v[2];
    if (*h <= 0) *h = v[3];
  }
}

// Cuts the text at the first "<svg", the ">" that ends that tag, and the next "</svg>". Returns
// false if one of them is missing; what follows the end tag is dropped.
bool ParseDesign(const std::u16string& text, Design* d) {
  size_t start = text.find(u"<svg");
  if (start == std::u16string::npos) return false;
  size_t tagEnd = text.find(u'>', start);
  if (tagEnd == std::u16string::npos) return false;
  size_t end = text.find(u"</svg>", tagEnd);
  if (end == std::u16string::npos) return false;
  std::u16string tag = text.substr(start, tagEnd - start + 1);
  d->header = text.substr(0, start);
  size_t bodyStart = tagEnd + 1;
  while (bodyStart < end && IsBlank(text[bodyStart])) ++bodyStart;
  d->body = text.substr(bodyStart, end - bodyStart);
  d->width = TagNumber(tag, u"width");
  d->height = TagNumber(tag, u"height");
  // Must come after the two attribute reads, since it fills only what they left unset.
  ViewBoxSize(tag, &d->width, &d->height);
  return true;
}

// The design beside the workbook, else the first other design in its folder.
std::u16string FindDesign(const PathParts& parts, std::u16string* expected) {
  *expected = platform::StrFormatW(u"%s%s_디자인.svg", parts.folder.c_str(), parts.title.c_str());
  if (FileExists(*expected)) return *expected;
  // An empty folder means the current directory, which opendir needs spelled out. The paths
  // returned still use the empty prefix.
  std::u16string folder = parts.folder.empty() ? std::u16string(u".") : parts.folder;
  DIR* dir = opendir(Native(folder).c_str());
  if (!dir) return {};
  std::vector<std::u16string> names;
  while (dirent* e = readdir(dir)) names.push_back(platform::Utf8ToWide(e->d_name));
  closedir(dir);
  // readdir gives no fixed order; sorting makes the choice the same on each run.
  std::sort(names.begin(), names.end());
  for (const auto& name : names) {
    PathParts np = SplitPath(name);
    // Skips names that carry the suffix of the combined output, so a generated result lying here
    // is not taken for a design.
    if (!SameNoCase(np.ext, u"svg") || name.find(u"_결과_출력_디자인.svg") != std::u16string::npos) continue;
    std::u16string path = parts.folder + name;
    if (FileExists(path)) return path;
  }
  return {};
}

// Settings live in the sheet's second row, columns C to J. For rows, first column, offset and
// spacing an argument wins over its cell; a negative number or a null spacing means "read the
// cell".
SheetSettings ReadSettings(const Sheet* sheet, int familyFirst, int headerRow, int dataRow, int firstCol,
                           const int* spacing, int offset) {
  SheetSettings s;
  s.familyFirst = familyFirst != 0;
  std::u16string order = Trim(CellText(sheet, 1, 2));
  // Here the cell wins over the argument: text starting with O or o turns the option on, and other
  // text turns it off.
  if (!order.empty()) s.familyFirst = order[0] == u'O' || order[0] == u'o';
  if (headerRow >= 0) {
    s.headerRow = headerRow;
  } else {
    int v = CellInt(sheet, 1, 3, -1);
    // The cell counts rows from 1: 4 becomes index 3. Values of 1 or less pass unchanged, so -1
    // still means no header.
    s.headerRow = v > 1 ? v - 1 : v;
  }
  if (dataRow >= 0) {
    s.dataRow = dataRow;
  } else {
    int v = CellInt(sheet, 1, 4, 0);
    // 6 becomes index 5, while 4 or less is taken as it stands.
    s.dataRow = v > 4 ? v - 1 : v;
  }
  if (firstCol >= 0) {
    s.firstCol = firstCol;
  } else {
    int v = CellInt(sheet, 1, 5, 0);
    s.firstCol = v < 2 ? 0 : v - 1;
  }
  if (offset >= 0) {
    s.offset = offset;
  } else {
    int v = CellInt(sheet, 1, 6, 0);
    // A cell value under 50, or an empty cell, gives 180, so this branch never yields less than
    // 50.
    s.offset = v < 50 ? 180 : v;
  }
  for (int i = 0; i < 3; ++i) s.spacing[i] = spacing ? spacing[i] : CellInt(sheet, 1, 7 + i, 0);
  // Without a usable data row the whole layout falls back to data from index 5, first column 0 and
  // no header, even if a header row or first column was passed in. Offset and spacing are kept.
  if (s.dataRow < 1) {
    s.headerRow = -1;
    s.firstCol = 0;
    s.dataRow = 5;
  }
  return s;
}

}  // namespace

// Assembles header, a new start tag, body and end tag, then writes them as UTF-8, replacing an
// existing file. header and body may be null. `height` sets both the size and the viewBox, so a
// caller stacking cards passes the total height. Returns 1 on success, else 0.
int GfxWriteNameCardSvgToFile(const TCHAR* path, const TCHAR* header, int layer, double width, double sizeHeight,
                              const TCHAR* body, double height) {
  (void)sizeHeight;
  if (!path || !*path) return 0;
  std::u16string text = header ? std::u16string(header) : std::u16string();
  text += platform::StrFormatW(
      u"<svg version=\"1.1\" id=\"Layer_%d\" xmlns=\"http://www.w3.org/2000/svg\" "
      u"xmlns:xlink=\"http://www.w3.org/1999/xlink\" x=\"0px\" y=\"0px\" width=\"%.3fpx\" height=\"%.3fpx\" "
      u"viewBox=\"0 0 %.3f %.3f\" enable-background=\"new 0 0 %.3f %.3f\" xml:space=\"preserve\">\n",
      layer + 1, width, height, width, height, width, height);
  if (body) text += body;
  text += u"\n</svg>\n";
  std::string utf8 = platform::WideToUtf8(text);
  FILE* f = std::fopen(platform::NativePath(path).c_str(), "wb");
  if (!f) return 0;
  // Begins with the UTF-8 mark. DecodeDesign strips the mark from a design, so it is not doubled
  // through the header.
  bool ok = std::fwrite("\xEF\xBB\xBF", 1, 3, f) == 3 && std::fwrite(utf8.data(), 1, utf8.size(), f) == utf8.size();
  // fclose stands first so the file is closed even after a failed write, and a failure to flush
  // also counts.
  ok = std::fclose(f) == 0 && ok;
  return ok ? 1 : 0;
}

// Returns the number of merges made, or 0 on failure or when nothing was merged. The result is
// saved under a new time-stamped name, and rows are zero-based with both ends included.
int GfxExcelCellMerge(const TCHAR* sourcePath, TCHAR* outputPath, const TCHAR* sheetName, int* columns,
                      int columnCount, int firstRow, int lastRow, int unused, int clearDuplicates) {
  (void)unused;
  // Cleared first, so each early return leaves an empty path.
  if (outputPath) outputPath[0] = 0;
  if (!sourcePath || !*sourcePath || !columns || columnCount <= 0) return 0;
  std::u16string source(sourcePath);
  if (!FileExists(source)) return 0;
  auto book = LoadBook(source);
  if (!book || book->sheetCount() < 1) return 0;
  std::u16string output = TimeStampedPath(SplitPath(source), book->kind());
  // A missing or unknown sheet name falls back to the first sheet.
  Sheet* sheet = sheetName && *sheetName ? book->findSheet(sheetName, true) : nullptr;
  if (!sheet) sheet = book->sheet(0);
  if (!sheet) return 0;
  int first = firstRow < 0 ? 0 : firstRow;
  int used = sheet->lastRow() - 1;
  // lastRow() is treated as one past the last row: for 20, used is 19, and a request of 50 or -1
  // ends at 19.
  int last = lastRow < 0 || lastRow > used ? used : lastRow;
  int merges = 0;
  for (int i = 0; i < columnCount; ++i)
    if (columns[i] >= 0) merges += MergeColumn(sheet, columns[i], first, last, clearDuplicates != 0);
  // Nothing is saved when no cells were merged.
  if (merges < 1 || !book->save(output)) return 0;
  CopyOut(outputPath, output, kPathChars);
  return merges;
}

// Finds and splits the design, then fills one copy of its body for each usable row of each sheet.
// Copies become separate files, or one stacked file per sheet when filePerCard is 0. The counters
// are set only at the end, so a return before the sheet loop leaves them untouched.
int GfxGenerateNameCardSVGFile(const TCHAR* workbookPath, int unused, int familyNameFirst, int filePerCard,
                               TCHAR* lastOutputPath, TCHAR* outputFolder, TCHAR* message, int* sheetCards,
                               int* filesWritten, int* cardsWritten, int* lastReplacements, int headerRow,
                               int dataRow, int firstCol, int* spacing, int offset, int telSkip,
                               double lineSpacing) {
  (void)unused;
  if (lastOutputPath) lastOutputPath[0] = 0;
  if (outputFolder) outputFolder[0] = 0;
  std::u16string msg;
  // Each exit goes through this, so the message reaches the caller on failure as well as on
  // success.
  auto finish = [&](int result) {
    CopyOut(message, msg, kMsgChars);
    return result;
  };
  if (!workbookPath || !*workbookPath) {
    msg = u"파일을 선택하지 않았습니다";
    return finish(0);
  }
  std::u16string workbook(workbookPath);
  PathParts parts = SplitPath(workbook);
  std::u16string expected;
  // `expected` is filled even when no design is found, so the message can name the file that was
  // looked for first.
  std::u16string designPath = FindDesign(parts, &expected);
  if (designPath.empty()) {
    msg = platform::StrFormatW(u"디자인(*.svg) 파일이 없습니다.\n-----\n%s", expected.c_str());
    return finish(0);
  }
  std::u16string folder = platform::StrFormatW(u"%soutput\\", parts.folder.c_str());
  if (!FolderExists(folder)) mkdir(platform::NativePath(folder).c_str(), 0755);

  std::string bytes;
  if (!ReadFileBytes(designPath, &bytes)) {
    msg = platform::StrFormatW(u"잘못된 디자인 파일입니다\n%s", designPath.c_str());
    return finish(0);
  }
  Design design;
  if (!ParseDesign(DecodeDesign(bytes), &design)) {
    msg = platform::StrFormatW(u"잘못된 디자인 파일(*.SVG)입니다(문자열 오류)\n%s", designPath.c_str());
    return finish(0);
  }
  auto book = LoadBook(workbook);
  if (!book) {
    msg = platform::StrFormatW(u"잘못된 엑셀 파일이거나 파일이 열려 있습니다(엑셀 오류)\n---------\n%s",
                               workbook.c_str());
    return finish(0);
  }

  int files = 0, cards = 0, lastCards = 0, replacements = 0;
  bool lastWritten = false, lacking = false;
  std::u16string lastPath;
  for (int si = 0; si < book->sheetCount(); ++si) {
    const Sheet* sheet = book->sheet(si);
    SheetSettings st = ReadSettings(sheet, familyNameFirst, headerRow, dataRow, firstCol, spacing, offset);
    // Only an offset argument of exactly 0 leads here, as the cell route gives at least 50.
    if (st.offset <= 0) {
      lacking = true;
      continue;
    }
    // Made anew for each sheet, so names from one header row do not carry over to the next sheet.
    Placeholders ph = DefaultPlaceholders();
    if (st.headerRow > 0 && st.headerRow < sheet->lastRow()) ReadPlaceholders(sheet, st.headerRow, st.firstCol, &ph);

    int sheetCount = 0;
    CString combined;
    for (int row = st.dataRow; row < sheet->lastRow(); ++row) {
      std::u16string v[kFieldCount];
      for (int i = 0; i < kFieldCount; ++i) v[i] = Trim(CellText(sheet, row, st.firstCol + i));
      // A card needs both names. Skipped rows take no number, so the stack has no gaps.
      if (v[kName].empty() || v[kEnName].empty()) continue;
      std::u16string name = SpacedName(v[kName], st.spacing);
      std::u16string enName = st.familyFirst ? ReorderEnglishName(v[kEnName]) : v[kEnName];
      // Starts from the untouched body each time, as the replacements change the card in place.
      CString card(design.body.c_str());
      int made = 0;
      auto put = [&](const std::u16string& placeholder, const std::u16string& value, double em) {
        made += StrReplaceText4SVGHTML(&card, placeholder.c_str(), value.c_str(), em);
      };
      put(ph.local[kName], name, 1.2);
      put(ph.local[kTeam], v[kTeam], 1.2);
      put(ph.local[kRank], v[kRank], 1.2);
      put(ph.local[kPosition], v[kPosition], 1.2);
      put(ph.local[kEnName], enName, 1.2);
      put(ph.local[kEnTeam], v[kEnTeam], 1.2);
      // Only the English rank and position use the caller's line spacing; the other fields use
      // 1.2.
      put(ph.local[kEnRank], v[kEnRank], lineSpacing);
      put(ph.local[kEnPosition], v[kEnPosition], lineSpacing);
      put(ph.local[kHomepage], v[kHomepage], 1.2);
      for (int f : {kTel, kFax, kMobile}) {
        put(ph.local[f], v[f], 1.2);
        put(ph.english[f], DropLeading(v[f], telSkip), 1.2);
      }
      put(ph.local[kEmail], v[kEmail], 1.2);
      // Extra tokens for email and mobile that work whatever the header row says.
      put(u"${이메일}", v[kEmail], 1.2);
      put(u"${전자우편}", v[kEmail], 1.2);
      put(u"${모바일}", v[kMobile], 1.2);
      put(u"${휴대폰}", v[kMobile], 1.2);
      // Overwritten for each card, so the caller gets the count of the last card, not a total.
      replacements = made;
      ++sheetCount;
      ++cards;
      if (filePerCard) {
        std::u16string body =
            platform::StrFormatW(u"\n<g transform=\"translate(0, 0)\"><!--%d-->\n%s\n</g>\n", sheetCount,
                                 card.GetString());
        // The name comes from a cell, so SafeName keeps it from changing the folder. It is the
        // name as typed, without the added spacing.
        std::u16string path = platform::StrFormatW(u"%s%s_%d_%s.svg", folder.c_str(), parts.title.c_str(),
                                                   sheetCount, SafeName(Trim(v[kName])).c_str());
        lastWritten = GfxWriteNameCardSvgToFile(path.c_str(), design.header.c_str(), si, design.width,
                                                design.height, body.c_str(), design.height) > 0;
        if (lastWritten) ++files;
        lastPath = path;
      } else {
        // With an offset of 180 the cards sit at 0, 180 and 360. Widening before the
        // multiplication avoids int overflow.
        std::u16string shift = platform::StrFormatW(u"0, %lld", static_cast<long long>(st.offset) * (sheetCount - 1));
        combined.AppendFormat(u"\n<g transform=\"translate(%s)\"><!--%d-->\n%s\n</g>\n", shift.c_str(), sheetCount,
                              card.GetString());
      }
    }
    lastCards = sheetCount;
    // This message survives only if no write succeeded; otherwise the summary after the loop
    // replaces it.
    if (sheetCount == 0) {
      msg = platform::StrFormatW(u"엑셀에 정보가 없습니다(엑셀 오류)\n---------\n%s", workbook.c_str());
      continue;
    }
    if (!filePerCard) {
      std::u16string path =
          platform::StrFormatW(u"%s%s_%d_결과_출력_디자인.svg", folder.c_str(), parts.title.c_str(), si + 1);
      // Three cards at offset 180 give a height of 540, while the width stays that of the design.
      lastWritten = GfxWriteNameCardSvgToFile(path.c_str(), design.header.c_str(), si, design.width, design.height,
                                              combined.GetString(), static_cast<double>(st.offset) * sheetCount) > 0;
      if (lastWritten) ++files;
      lastPath = path;
    }
  }

  // lastWritten holds the outcome of the latest write attempt; sheets without cards do not change
  // it. It decides both the message and the result.
  if (lastWritten)
    msg = platform::StrFormatW(u"%d개의 Sheet, 총 %d개의 명함 디자인이 생성 되었습니다.\n-----\n%s", files, cards,
                               lastPath.c_str());
  else if (msg.empty())
    msg = lacking ? u"엑셀 시트에 E2(자료 시작행), G2(오프셋 Y값) 값은 필수입니다."
                  : u"잘못된 엑셀 파일이거나 디자인 파일이 없습니다.";
  // This is the count of the last sheet that passed the offset check, while filesWritten and
  // cardsWritten are totals over the workbook.
  SetInt(sheetCards, lastCards);
  SetInt(filesWritten, files);
  SetInt(cardsWritten, cards);
  SetInt(lastReplacements, replacements);
  CopyOut(lastOutputPath, lastPath, kPathChars);
  CopyOut(outputFolder, folder, kPathChars);
  return finish(lastWritten ? 1 : 0);
}
