// The design text reader: lines, keys, type codes, control values with their
// bracket parts and text areas, and the whole file with scenes and groups.
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "design_text.h"
#include "platform/base/codepage.h"
#include "platform/fs/path.h"
#include "rel_path.h"

namespace {

using sv = std::u16string_view;

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

sv TrimLeft(sv s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  return s;
}
sv TrimRight(sv s) {
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}
sv Trim(sv s) { return TrimRight(TrimLeft(s)); }

// Folds ASCII letters only, so digits, signs and Hangul come back unchanged.
char16_t Upper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; }

// A C-heap copy (the records' texts).
TCHAR* Dup(sv s) {
  // The extra element holds the terminator, so an empty text still yields a valid zero-length
  // string. The memory must be released with std::free, as SetText does.
  auto* p = static_cast<TCHAR*>(std::malloc((s.size() + 1) * sizeof(TCHAR)));
  if (!p) return nullptr;
  std::copy(s.begin(), s.end(), p);
  p[s.size()] = 0;
  return p;
}
// Replaces an owned text. The old text is freed before the copy is made, so `s` must not be a view
// into *slot. If allocation fails, the slot is left null.
void SetText(TCHAR** slot, sv s) {
  std::free(*slot);
  *slot = Dup(s);
}

// The leading integer of a text (blanks skipped, a sign allowed); the characters read in *used.
long ReadInt(sv s, size_t* used = nullptr) {
  size_t i = 0;
  while (i < s.size() && IsBlank(s[i])) ++i;
  bool neg = false;
  // The comparison runs on the sign character before it is skipped, so "+5" gives 5 and "-5" gives
  // -5.
  if (i < s.size() && (s[i] == u'-' || s[i] == u'+')) neg = s[i++] == u'-';
  long v = 0;
  const size_t start = i;
  while (i < s.size() && s[i] >= u'0' && s[i] <= u'9') {
    // Digits past the cap are still consumed but no longer change the value, which keeps it at
    // 999999999 or less and inside a 32-bit long. "1234567890" gives 123456789 with all ten
    // characters counted.
    if (v < 100000000) v = v * 10 + (s[i] - u'0');
    ++i;
  }
  // Reports 0 when no digit was found, even if blanks or a sign were passed, so a caller can tell
  // a missing number from a written 0.
  if (used) *used = i == start ? 0 : i;
  return neg ? -v : v;
}

// The integers of a text in order, any other character a separator (a '-'
// right before a digit is a sign); at most `max`.
int ReadInts(sv s, long* out, int max) {
  // "10,-5 x 20" gives 10, -5, 20. Entries of `out` past the returned count are left untouched, so
  // callers either zero the array first or check the count.
  int n = 0;
  for (size_t i = 0; i < s.size() && n < max;) {
    const bool digit = s[i] >= u'0' && s[i] <= u'9';
    // The '-' counts as a sign even straight after another number: "5-3" reads as 5 and -3.
    const bool sign = s[i] == u'-' && i + 1 < s.size() && s[i + 1] >= u'0' && s[i + 1] <= u'9';
    if (!digit && !sign) {
      ++i;
      continue;
    }
    size_t used = 0;
    out[n++] = ReadInt(s.substr(i), &used);
    i += used ? used : 1;
  }
  return n;
}

// "a~b" into two ints.
void ReadRange(sv s, int* out) {
  // "0~100" sets both ends. Without a '~' the whole text is the first number and out[1] keeps its
  // old value. An end with no digits becomes 0.
  const size_t tilde = s.find(u'~');
  out[0] = static_cast<int>(ReadInt(s.substr(0, tilde)));
  if (tilde != sv::npos) out[1] = static_cast<int>(ReadInt(s.substr(tilde + 1)));
}

// "WxH" into a size (nothing written without two numbers).
void ReadSize(sv s, SIZE* out) {
  long v[2];
  if (ReadInts(s, v, 2) == 2) {
    out->cx = v[0];
    out->cy = v[1];
  }
}

// The size test comes first, so a text shorter than the prefix simply does not match.
bool StartsWith(sv s, sv p) { return s.size() >= p.size() && s.substr(0, p.size()) == p; }

// Cuts the inside of a bracket part to its kept length.
sv Inside(sv s) { return s.substr(0, std::min<size_t>(s.size(), DESIGN_TEXT_MAX_PART_CHARS)); }

// One type code of the table: `pattern` letters in upper case match either
// case, lower-case letters only themselves; `exact` makes every letter match
// only itself.
struct CodeEntry {
  const char16_t* pattern;
  int type;  // -1 keeps the type
  bool exact;
};
// Several patterns are prefixes of others (R, RP, RPT, RPT2), which MatchCode settles by length,
// so a new row can go anywhere as long as no row of the same length matches the same text. The
// exact rows keep "T" (31) apart from "t" (32).
constexpr CodeEntry kCodes[] = {
    {u"A", 11, false},    {u"~", 11, false},    {u"B", 13, false},    {u"B2", 13, false},  {u"BM", 9, false},
    {u"BR", 57, false},   {u"C", 23, false},    {u"CK", 23, false},   {u"CA", 55, false},  {u"CAL", 55, false},
    {u"CB", 18, false},   {u"CP", 56, false},   {u"D", 36, false},    {u"E", 14, false},   {u"E2", 14, false},
    {u"E1", 15, false},   {u"F", 64, false},    {u"FL", 64, false},   {u"G", 29, false},   {u"GX", 29, false},
    {u"I", 10, false},    {u"I9", 10, false},   {u"IX", 10, false},   {u"IM", 10, false},  {u"IA", 11, false},
    {u"K", 18, false},    {u"U", 61, false},    {u"V", 24, false},    {u"W", 59, false},   {u"WX", 59, false},
    {u"W1", 62, false},   {u"W2", 63, false},   {u"WC", 76, false},   {u"WC2", 77, false}, {u"Z", 13, false},
    {u"L", 7, false},     {u"Lx", 7, false},    {u"Li", 61, false},   {u"Ls", 60, false},  {u"Mix", 6, false},
    {u"M", -1, false},    {u"N", 37, false},    {u"N1", 37, false},   {u"N2", 37, false},  {u"N3", 37, false},
    {u"O", -1, false},    {u"P", 39, false},    {u"PG", 39, false},   {u"PV", 75, false},  {u"R", 20, false},
    {u"RS", 20, false},   {u"RC", 96, false},   {u"RP", 50, false},   {u"RPT", 50, false}, {u"RP2", 51, false},
    {u"RPT2", 51, false}, {u"RP3", 52, false},  {u"RPT3", 52, false}, {u"Rsz", 5, false},  {u"S", 25, false},
    {u"S+", 25, false},   {u"S-", 25, false},   {u"SH", 25, false},   {u"SV", 25, false},  {u"SL", 25, false},
    {u"S1", 62, false},   {u"S2", 63, false},   {u"SW", 22, false},   {u"Sp", 59, false},  {u"T", 31, true},
    {u"t", 32, true},     {u"T2", 33, false},   {u"TAB", 26, false},  {u"TC", 26, false},  {u"TBL", 27, false},
    {u"TB", 58, false},   {u"TR", 28, false},
};

// Tests a prefix: characters after the pattern are ignored here and left to the caller.
bool CodeMatches(const CodeEntry& e, sv s) {
  const size_t n = std::char_traits<char16_t>::length(e.pattern);
  if (s.size() < n) return false;
  for (size_t i = 0; i < n; ++i) {
    const char16_t p = e.pattern[i];
    const char16_t c = s[i];
    // Lower-case letters, digits and signs in the pattern take this branch too, so "Lx" matches
    // "lx" but not "LX".
    if (e.exact || !(p >= u'A' && p <= u'Z')) {
      if (c != p) return false;
    } else if (Upper(c) != p) {
      return false;
    }
  }
  return true;
}

// The longest table code at the start of `s`: its type (keep for -1) and length.
int MatchCode(sv s, int keep, size_t* length) {
  // "RPT2" matches R, RP, RPT and RPT2 in turn. The longest wins, giving type 51 and length 4.
  const CodeEntry* best = nullptr;
  size_t bestLen = 0;
  for (const CodeEntry& e : kCodes) {
    const size_t n = std::char_traits<char16_t>::length(e.pattern);
    // The strict comparison lets the first of two equally long matches stand.
    if (n > bestLen && CodeMatches(e, s)) {
      best = &e;
      bestLen = n;
    }
  }
  if (!best) {
    // Any other code: type 12, its letters and digits taken as the code.
    size_t n = 0;
    while (n < s.size() && ((Upper(s[n]) >= u'A' && Upper(s[n]) <= u'Z') || (s[n] >= u'0' && s[n] <= u'9'))) ++n;
    *length = n;
    // `keep` plays no part for an unknown code. The length may be 0 when the text starts with
    // neither a letter nor a digit.
    return 12;
  }
  *length = bestLen;
  // The M and O rows hold -1, so they return the type the caller already had.
  return best->type < 0 ? keep : best->type;
}

// The box of a value "x,y,cx,cy" or "x,y, WxH".
Box_s ReadBox(sv s) {
  // The zeros stand in for numbers that are not written: "10,20" gives a box of width and height
  // 0, while "10,20, 300x40" fills all four.
  long v[4] = {0, 0, 0, 0};
  ReadInts(s, v, 4);
  Box_s b{};
  b.x = static_cast<int>(v[0]);
  b.y = static_cast<int>(v[1]);
  b.width = static_cast<int>(v[2]);
  b.height = static_cast<int>(v[3]);
  return b;
}

// "n" or "n:box".
void ReadNumberAndBox(sv value, DesignTextLine* line) {
  // "3:0,0,720x1280" gives number 3 and a box. With no ':' the whole value is the number, and
  // has_box stays as it was, which is how the reader knows to leave existing rectangles alone.
  const size_t colon = value.find(u':');
  line->number = static_cast<int>(ReadInt(value.substr(0, colon)));
  if (colon != sv::npos) {
    line->has_box = true;
    line->box = ReadBox(value.substr(colon + 1));
  }
}

// Every character of `set` in the text replaced by `with`.
std::u16string ReplaceSet(sv s, sv set, char16_t with) {
  // Replaces one for one, so the length stays the same and runs of separators are not merged.
  std::u16string out(s);
  for (char16_t& c : out)
    if (set.find(c) != sv::npos) c = with;
  return out;
}

// The bracket part opened by `open` and closed by `close` in `t` (first open, first close after it).
bool FindPart(sv t, char16_t open, char16_t close, size_t* from, size_t* to) {
  // Nesting is not followed: the part ends at the first closer, even if another opener comes
  // before it. When either bracket is missing, *from and *to are not written.
  const size_t a = t.find(open);
  if (a == sv::npos) return false;
  const size_t b = t.find(close, a + 1);
  if (b == sv::npos) return false;
  *from = a;
  *to = b;
  return true;
}

// The brace and square parts: a range after ':', then a box (with 'x') or a point.
void ReadBoxPart(sv inside, Box_s* box, POINT* point, SIZE* pointAsSize, int* range) {
  // "5,6,30x40:0~9" gives the box 5,6,30,40 and the range 0 to 9. With a null `range`, the text
  // after ':' is dropped.
  const size_t colon = inside.find(u':');
  if (colon != sv::npos && range) ReadRange(inside.substr(colon + 1), range);
  const sv body = inside.substr(0, colon);
  long v[4] = {0, 0, 0, 0};
  // The 'x' alone decides the form. Without it only two numbers are taken, and the box keeps its
  // previous width and height.
  if (body.find(u'x') != sv::npos || body.find(u'X') != sv::npos) {
    ReadInts(body, v, 4);
    box->x = static_cast<int>(v[0]);
    box->y = static_cast<int>(v[1]);
    box->width = static_cast<int>(v[2]);
    box->height = static_cast<int>(v[3]);
  } else {
    ReadInts(body, v, 2);
    // The brace part passes `point` and the square part passes `pointAsSize`, so the same two
    // numbers land in different fields. Both also set the box's x and y.
    if (point) {
      point->x = v[0];
      point->y = v[1];
    }
    if (pointAsSize) {
      pointAsSize->cx = v[0];
      pointAsSize->cy = v[1];
    }
    box->x = static_cast<int>(v[0]);
    box->y = static_cast<int>(v[1]);
  }
}

// stat follows symbolic links, and a directory of that name does not count as a file.
bool FileExists(const std::u16string& path) {
  struct stat st {};
  return ::stat(platform::NativePath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The piece ends of one line: pieces of at most the line limit, never inside a character.
template <class Emit>
void SplitPieces(std::string_view line, bool utf8, Emit emit) {
  // Stays null for UTF-8, where the lead-byte table has no meaning. A null table in the other
  // branch makes each byte count as one character.
  const bool* lead = utf8 ? nullptr : ::AnsiLeadByteTable();
  // Runs only while the line is over the limit. The remainder is emitted after the loop, so an
  // empty line still yields one empty piece.
  while (line.size() > DESIGN_TEXT_MAX_LINE_BYTES) {
    size_t cut = 0;
    if (utf8) {
      cut = DESIGN_TEXT_MAX_LINE_BYTES;
      // Back up over continuation bytes to the start of the character at the cut.
      size_t back = cut;
      while (back > 0 && (static_cast<unsigned char>(line[back]) & 0xC0) == 0x80 && cut - back < 3) --back;
      // Moves the cut only if a character start was found within three bytes. If the limit falls
      // on the third byte of a three-byte character, the cut goes back two bytes. Malformed input
      // without such a start is cut at the limit itself.
      if ((static_cast<unsigned char>(line[back]) & 0xC0) != 0x80 && back > 0) cut = back;
    } else {
      size_t i = 0;
      while (i < DESIGN_TEXT_MAX_LINE_BYTES) {
        // A lead byte and the byte after it are stepped over together, so the second byte is never
        // looked up as if it began a character.
        const size_t step = lead && lead[static_cast<unsigned char>(line[i])] ? 2 : 1;
        // Stops one byte short when a two-byte character would straddle the limit, and that
        // character opens the next piece.
        if (i + step > DESIGN_TEXT_MAX_LINE_BYTES) break;
        i += step;
      }
      // The cut must be above 0, or remove_prefix would not shorten the line and the loop would
      // not end.
      cut = i ? i : DESIGN_TEXT_MAX_LINE_BYTES;
    }
    emit(line.substr(0, cut));
    line.remove_prefix(cut);
  }
  emit(line);
}

}  // namespace

std::vector<std::u16string> DesignTextSplitLines(std::string_view bytes) {
  std::vector<std::u16string> lines;
  // The three bytes are the UTF-8 byte order mark. Without it the text is taken as ANSI, even if
  // it happens to be valid UTF-8.
  const bool utf8 = bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF";
  if (utf8) bytes.remove_prefix(3);
  auto emit = [&](std::string_view piece) {
    lines.push_back(utf8 ? platform::Utf8ToWide(piece) : platform::AnsiToWide(piece));
  };
  while (!bytes.empty()) {
    size_t nl = bytes.find('\n');
    std::string_view line = bytes.substr(0, nl);
    // Removes the newline along with the line, so a newline at the very end of the text adds no
    // empty line after it.
    bytes.remove_prefix(nl == std::string_view::npos ? bytes.size() : nl + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Splitting is done on the raw bytes, before conversion, because the limit counts bytes and
    // not characters.
    SplitPieces(line, utf8, emit);
  }
  return lines;
}

// Up to three marks are skipped in a fixed order, so "-$&CK" gives 23, but in "$-CK" the '-' stays
// and the result is 12. DesignTextParseLine skips the same marks and must be kept in step.
int DesignTextTypeOfCode(std::u16string_view code, int keep) {
  size_t i = 0;
  if (i < code.size() && (code[i] == u'-' || code[i] == u'!')) ++i;
  if (i < code.size() && code[i] == u'$') ++i;
  if (i < code.size() && code[i] == u'&') ++i;
  size_t len = 0;
  return MatchCode(code.substr(i), keep, &len);
}

DesignTextLine DesignTextParseLine(std::u16string_view input) {
  DesignTextLine line;
  sv s = TrimLeft(input);
  if (s.empty()) return line;
  std::u16string work(s);
  // Comments: "//" starts one unless it follows a web address's scheme; a
  // click script comment is kept apart.
  std::u16string click;
  size_t comment = work.find(u"//");
  while (comment != std::u16string::npos &&
         ((comment >= 5 && sv(work).substr(comment - 5, 5) == u"http:") ||
          (comment >= 6 && sv(work).substr(comment - 6, 6) == u"https:")))
    comment = work.find(u"//", comment + 2);
  if (comment != std::u16string::npos) {
    const sv rest = sv(work).substr(comment + 2);
    if (StartsWith(rest, u"*CLK=")) click = std::u16string(Trim(rest.substr(5)));
    work.resize(comment);
  }
  const size_t open = work.find(u"/*");
  if (open != std::u16string::npos) {
    const size_t close = work.find(u"*/", open + 2);
    if (close != std::u16string::npos) work.erase(open, close + 2 - open);
  }
  // Takes a fresh view because the edits above changed the string. From here `work` must stay
  // unchanged, since the key, code and variable name below are views into it.
  s = work;
  if (s.empty() || s.front() == u';') return line;
  if (s.front() == u'#') {
    if (StartsWith(s, u"#include")) {
      // The name is what stands between the first two quotes. Without both, include_name stays
      // empty and the reader adds nothing to its list.
      const size_t q1 = s.find(u'"');
      const size_t q2 = q1 == sv::npos ? sv::npos : s.find(u'"', q1 + 1);
      if (q2 != sv::npos) line.include_name = std::u16string(s.substr(q1 + 1, q2 - q1 - 1));
    }
    return line;
  }
  s = TrimRight(s);
  // Splits at the first '=', so the value may contain more of them.
  const size_t eq = s.find(u'=');
  if (eq == sv::npos) return line;
  sv key = s.substr(0, eq);
  // Keeps the key exactly as written, whereas `name` below loses its type word, marks and code.
  line.key = std::u16string(key);
  line.value = std::u16string(TrimLeft(s.substr(eq + 1)));

  // The key: '@' with a type word, then '*' and '%' cut it.
  int type = 12;
  const size_t at = key.find(u'@');
  if (at != sv::npos) {
    // Everything after '@' must equal one of the words, case included. Any other word leaves type
    // 12, but the '@' part is cut from the key all the same.
    const sv word = Trim(key.substr(at + 1));
    if (word == u"RECT") type = 96;
    else if (word == u"SIZE") type = 95;
    else if (word == u"POINT") type = 94;
    else if (word == u"PAPERVIEW") type = 75;
    key = key.substr(0, at);
  }
  // The cut covers the rest of the key, so a type code written after '*' or '%' is not seen.
  key = key.substr(0, key.find(u'*'));
  key = key.substr(0, key.find(u'%'));
  sv name = key;
  sv var;
  const size_t colon = key.find(u':');
  if (colon != sv::npos) {
    // "btn:-$CK~#m_ok" gives name "btn", type 23, type code "CK" and variable "m_ok".
    // "btn:CK:m_ok" gives the same four, with the variable taken from behind the second ':'.
    name = key.substr(0, colon);
    sv code = TrimLeft(key.substr(colon + 1));
    const size_t colon2 = code.find(u':');
    bool varAfterColon = false;
    if (colon2 != sv::npos) {
      var = code.substr(colon2 + 1);
      code = code.substr(0, colon2);
      varAfterColon = true;
    }
    size_t i = 0;
    if (i < code.size() && (code[i] == u'-' || code[i] == u'!')) ++i;
    if (i < code.size() && code[i] == u'$') ++i;
    if (i < code.size() && code[i] == u'&') ++i;
    size_t len = 0;
    type = MatchCode(code.substr(i), type, &len);
    size_t j = i + len;
    // The code as written: all of it before a second ':', else the letters read.
    line.type_code = std::u16string(varAfterColon ? Trim(code.substr(i)) : code.substr(i, len));
    // Each mark is skipped at most once and in this order, so "~#" is passed completely, while in
    // "#~" the '~' becomes part of the variable name.
    for (char16_t skip : {u'~', u'#', u'$', u'^', u'+'})
      if (j < code.size() && code[j] == skip) ++j;
    if (!varAfterColon) var = code.substr(std::min(j, code.size()));
  }
  name = name.substr(0, name.find(u'^'));
  line.name = std::u16string(Trim(name));
  line.var_name = std::u16string(Trim(var));
  line.ctrl_type = type;
  line.click_script = click;

  // A view into line.name, which must not change while `k` is in use.
  const sv k = line.name;
  static constexpr sv kHeaderKeys[] = {u"model_id",         u"FULL-SCREEN-IMGS", u"package_name", u"module_tag",
                                       u"inherit_option",   u"broadcast_msg_id", u"boot_msg_id",  u"baseclass",
                                       u"class",            u"module"};
  // The match is exact and case-sensitive on the trimmed name. Reader::Header handles the same
  // names, so a new header key has to be added in both places.
  for (const sv h : kHeaderKeys) {
    if (k == h) {
      line.kind = DesignTextLineKind::kHeader;
      return line;
    }
  }
  const sv value = line.value;
  // The scene, group and screen markers and the backgrounds each have a Korean and an English
  // spelling with the same effect.
  if (k == u"++영상화면" || k == u"++SCREEN-AREA") {
    line.kind = DesignTextLineKind::kScreenArea;
    line.has_box = true;
    line.box = ReadBox(value);
  } else if (k == u"++화면번호-시작" || k == u"++SCENE-NUM") {
    line.kind = DesignTextLineKind::kScene;
    ReadNumberAndBox(value, &line);
  } else if (k == u"++화면번호-끝" || k == u"++SCENE-NUM-END") {
    line.kind = DesignTextLineKind::kSceneEnd;
  } else if (k == u"++그룹번호-시작" || k == u"++SCENE-GROUP-NUM") {
    line.kind = DesignTextLineKind::kGroup;
    ReadNumberAndBox(value, &line);
  } else if (k == u"배경" || k == u"BG" || k == u"배경2" || k == u"BG2" || k == u"배경3" || k == u"BG3") {
    line.kind = DesignTextLineKind::kBackground;
    // The last character of the name decides: "BG2" gives 2, "BG3" gives 3 and plain "BG" gives 1.
    line.bg_index = k.back() == u'2' ? 2 : k.back() == u'3' ? 3 : 1;
    line.has_box = true;
    line.box = ReadBox(value.substr(0, value.find(u'@')));
  } else {
    // Any other key with an '=' becomes a control, so a misspelt marker or header key is read as
    // one too.
    line.kind = DesignTextLineKind::kControl;
  }
  return line;
}

void DesignTextParseTextArea(std::u16string_view text, ui_res_info_s* ctrl, int index, TCHAR sep) {
  if (!ctrl || index < 0 || index >= UI_RES_TEXT_AREAS) return;
  // The style is cleared even if the text stops before the style item. The other fields keep their
  // earlier values when their item is not reached.
  ctrl->font_style[index] = 0;
  sv rest = text;
  for (int item = 0; item < 10; ++item) {
    // The caption takes all the remaining text, separators included. The control has a single
    // caption, so a later area that reaches this item replaces it.
    if (item == 8) {
      SetText(&ctrl->caption, TrimLeft(rest));
      break;
    }
    const size_t cut = rest.find(sep);
    const sv part = rest.substr(0, cut);
    switch (item) {
      case 0: ctrl->text_area[index][0] = static_cast<int>(ReadInt(part)); break;
      case 1: ctrl->text_area[index][1] = static_cast<int>(ReadInt(part)); break;
      // Two values share this item, as in "100x20". With fewer than two numbers, both keep their
      // old values.
      case 2: {
        long v[2] = {0, 0};
        if (ReadInts(part, v, 2) == 2) {
          ctrl->text_area[index][2] = static_cast<int>(v[0]);
          ctrl->text_area[index][3] = static_cast<int>(v[1]);
        }
        break;
      }
      case 4: {
        sv size = TrimLeft(part);
        // ReadInt finds no number behind a '*', so "*14" must lose it to give 14.
        if (!size.empty() && size.front() == u'*') size.remove_prefix(1);
        ctrl->font_size[index] = static_cast<int>(ReadInt(size));
        break;
      }
      case 5:
      case 6: {
        // Str2Color is given a terminated string, and `part` is a view with no terminator of its
        // own. An empty item leaves the colour as it was.
        const std::u16string colour(Trim(part));
        if (colour.empty()) break;
        COLORREF c = 0;
        Str2Color(colour.c_str(), &c, 0, FALSE);
        // The five state colours hold one entry per area 0..4; area 5 has none.
        if (item == 6) ctrl->text_color_selected[index] = c;
        else if (index < 5) UIResTextColors(ctrl)[index] = c;
        break;
      }
      case 7: {
        const sv w = part;
        // A plain, case-sensitive substring test, so the words may be separated by anything that
        // is not the item separator.
        auto has = [&](sv word) { return w.find(word) != sv::npos; };
        UINT style = 0;
        if (has(u"italic")) style |= UI_FONT_ITALIC;
        if (has(u"underline")) style |= UI_FONT_UNDERLINE;
        if (has(u"strikeout")) style |= UI_FONT_STRIKEOUT;
        // "extrabold" contains "bold", so the longer word must be tested first, or it would set
        // the plain bold style.
        if (has(u"extrabold")) style |= UI_FONT_EXTRABOLD;
        else if (has(u"bold")) style |= UI_FONT_BOLD;
        ctrl->font_style[index] = style;
        // One of the two layout flags is set in any case, so an empty style item still gives
        // UI_TEXT_SINGLELINE.
        UINT fmt = has(u"wordbreak") || has(u"multiline") ? UI_TEXT_WORDBREAK : UI_TEXT_SINGLELINE;
        if (has(u"noprefix") || has(u"readonly")) fmt |= UI_TEXT_NOPREFIX;
        if (has(u"vcenter")) fmt |= UI_TEXT_VCENTER;
        const size_t centre = w.find(u"center");
        // "vcenter" contains "center", so a match right after a 'v' does not set UI_TEXT_CENTER.
        if (centre != sv::npos && (centre == 0 || w[centre - 1] != u'v')) fmt |= UI_TEXT_CENTER;
        if (has(u"bottom")) fmt |= UI_TEXT_BOTTOM;
        if (has(u"BG")) fmt |= UI_TEXT_BG;
        if (has(u"right")) fmt |= UI_TEXT_RIGHT;
        if (has(u"endellipsis")) fmt |= UI_TEXT_ENDELLIPSIS;
        if (has(u"tabstop")) fmt |= UI_TEXT_TABSTOP;
        if (has(u"calcrect")) fmt |= UI_TEXT_CALCRECT;
        ctrl->text_format[index] = fmt;
        break;
      }
      default: break;
    }
    // The text ran out with this item, so the remaining fields, the caption among them, are left
    // alone.
    if (cut == sv::npos) break;
    rest = rest.substr(cut + 1);
  }
}

void DesignTextParseValue(std::u16string_view value, ui_res_info_s* ctrl, DesignTextValueOut* out) {
  if (!ctrl) return;
  sv t = value;
  // 1. The size and kind after the last '%'.
  const size_t pct = t.rfind(u'%');
  if (pct != sv::npos) {
    sv tail = t.substr(pct + 1);
    t = t.substr(0, pct);
    const size_t paren = tail.rfind(u'(');
    if (paren != sv::npos) {
      const size_t close = tail.find(u')', paren);
      // With no closing bracket, the rest of the tail is read as the size and nothing is left for
      // bits and kind.
      ReadSize(Inside(tail.substr(paren + 1, close == sv::npos ? sv::npos : close - paren - 1)), &ctrl->size);
      tail = close == sv::npos ? sv() : tail.substr(close + 1);
    }
    tail = TrimLeft(tail);
    size_t used = 0;
    const long bits = ReadInt(tail, &used);
    const sv letters = tail.substr(used);
    if (out) {
      // Numbers outside 8 to 32 are ignored and leave the caller's value in place.
      if (used && bits >= 8 && bits <= 32) out->bits = static_cast<BYTE>(bits);
      const char16_t l = letters.empty() ? 0 : Upper(letters[0]);
      if (l == u'B') {
        out->kind = 1;
        if (letters.size() > 1 && letters[1] == u'8') out->bits = 8;
      } else if (l == u'G') {
        out->kind = 5;
      } else if (l == u'J') {
        out->kind = 6;
      } else if (l == u'P') {
        // "P9" and "9P" both give kind 24, and any other 'P' gives 7. In "9P" the 9 has already
        // been stored as a bit count, so the next line resets it to 0.
        out->kind = (letters.size() > 1 && letters[1] == u'9') || (used && bits == 9) ? 24 : 7;
        if (used && bits == 9) out->bits = 0;
      } else if (l == u'T') {
        out->kind = 9;
      }
    }
  }
  // 2. The second size after an arrow.
  for (size_t gt = t.rfind(u'>'); gt != sv::npos && gt > 0; gt = gt > 1 ? t.rfind(u'>', gt - 1) : sv::npos) {
    // A '>' without '-' before it closes an angle bracket, so the search moves on to the left.
    if (t[gt - 1] != u'-') continue;
    const sv after = t.substr(gt + 1);
    const size_t paren = after.rfind(u'(');
    if (paren != sv::npos) {
      const size_t close = after.find(u')', paren);
      ReadSize(Inside(after.substr(paren + 1, close == sv::npos ? sv::npos : close - paren - 1)), &ctrl->size_2);
    }
    // Drops the arrow and all that follows it, whether or not a size was found there.
    t = t.substr(0, gt - 1);
    break;
  }
  // 3. The image part.
  const size_t at = t.find(u'@');
  sv image;
  bool hasImage = false;
  if (at != sv::npos) {
    // Splits at the first '@', so a path may contain further ones.
    image = Trim(t.substr(at + 1));
    hasImage = true;
    t = t.substr(0, at);
  }
  // The round part is found first so that brackets inside its texts are not
  // taken for the other parts.
  std::u16string rest(t);
  // Reaches from the first '(' to the last ')', which keeps inner round brackets as part of the
  // text.
  size_t ro = rest.find(u'(');
  size_t rc = ro == std::u16string::npos ? ro : rest.rfind(u')');
  std::u16string round;
  bool hasRound = false;
  if (ro != std::u16string::npos && rc != std::u16string::npos && rc > ro) {
    round = rest.substr(ro + 1, rc - ro - 1);
    hasRound = true;
    // Overwrites the whole part with blanks, then puts back the '(' alone. Step 9 needs it as the
    // end of the position numbers: in "5,6(1)7,8" the 7 and 8 must not be read as a size.
    for (size_t i = ro; i <= rc; ++i) rest[i] = u' ';
    rest[ro] = u'(';
  }
  const sv r = rest;
  size_t a = 0, b = 0;
  // 4. Angle brackets: a value range after ':'.
  if (FindPart(r, u'<', u'>', &a, &b)) {
    sv inside = r.substr(a + 1, b - a - 1);
    // In a doubled bracket such as "<<0:1~9>>" the part starts at the outer '<', so the inner one
    // is still in front here.
    if (!inside.empty() && inside.front() == u'<') inside.remove_prefix(1);
    inside = Inside(inside);
    const size_t colon = inside.find(u':');
    if (colon != sv::npos) ReadRange(inside.substr(colon + 1), ctrl->value_range);
  }
  // 5. Braces: box 2 or the offset point.
  if (FindPart(r, u'{', u'}', &a, &b))
    ReadBoxPart(Inside(r.substr(a + 1, b - a - 1)), &ctrl->box_2, &ctrl->offset_pt, nullptr,
                out ? out->num_range : nullptr);
  // 6. Square brackets: box 1 or the third size.
  if (FindPart(r, u'[', u']', &a, &b))
    ReadBoxPart(Inside(r.substr(a + 1, b - a - 1)), &ctrl->box_1, nullptr, &ctrl->size_3, nullptr);
  // 7. Round brackets: the parameters and text areas.
  if (hasRound) {
    const sv inside = Inside(round);
    SetText(&ctrl->params, inside);
    // One ';' anywhere makes it the separator of the stored parameters, otherwise it is ','.
    ctrl->param_separator = inside.find(u';') != sv::npos ? u';' : u',';
    // Types 50 and 51 keep the text as parameters only. This relies on ctrl_type being set before
    // the value is parsed, as NewCtrl does.
    if (ctrl->ctrl_type != 50 && ctrl->ctrl_type != 51) {
      // Areas are separated by ';' and their items by ','. Areas beyond UI_RES_TEXT_AREAS are
      // ignored here, though they remain in the parameters.
      sv areas = inside;
      for (int i = 0; i < UI_RES_TEXT_AREAS; ++i) {
        const size_t semi = areas.find(u';');
        DesignTextParseTextArea(areas.substr(0, semi), ctrl, i, u',');
        if (semi == sv::npos) break;
        areas = areas.substr(semi + 1);
      }
    }
  }
  // 8. The image path.
  if (hasImage) SetText(&ctrl->image_path, image);
  // 9. Position and size.
  const size_t end = r.find_first_of(u"<{[(");
  long v[4];
  const int n = ReadInts(r.substr(0, end), v, 4);
  // `v` is not initialised, so the count must be checked before use. Three numbers set only the
  // position, and four also replace a size read in step 1.
  if (n >= 2) {
    ctrl->pos.x = v[0];
    ctrl->pos.y = v[1];
  }
  if (n >= 4) {
    ctrl->size.cx = v[2];
    ctrl->size.cy = v[3];
  }
  // Comes last because position and size may come from different steps. Right and bottom are sums,
  // not the width and height.
  ctrl->rect = RECT{ctrl->pos.x, ctrl->pos.y, ctrl->pos.x + ctrl->size.cx, ctrl->pos.y + ctrl->size.cy};
}

std::u16string DesignTextHeaderValue(std::u16string_view key, std::u16string_view value) {
  if (key == u"FULL-SCREEN-IMGS") {
    const size_t at = value.find(u'@');
    // Takes what follows the first '@', or the whole value if there is none.
    return std::u16string(Trim(at == sv::npos ? value : value.substr(at + 1)));
  }
  if (key == u"package_name") return std::u16string(Trim(value));
  if (key == u"module_tag") return std::u16string(TrimRight(value));
  // "my-app.v2" becomes "my_app_v2". The module set on the next line differs: it replaces '_' and
  // leaves '-', so "my_app.v2" becomes "my-app-v2".
  if (key == u"baseclass" || key == u"class") return ReplaceSet(value, u" \t,.-+(){}[]~!@#$%^&*/?`<>", u'_');
  if (key == u"module") return ReplaceSet(value, u" \t,._+(){}[]~!@#$%^&*/?`<>", u'-');
  return std::u16string(value);
}

BYTE DesignTextFullScreenMask(std::u16string_view images, const TCHAR* baseDir) {
  const std::u16string base = baseDir ? baseDir : u"";
  auto exists = [&](const std::u16string& name) {
    // An empty name counts as missing, and with no base directory the name is used as given.
    return !name.empty() && FileExists(base.empty() ? name : Rel2Abs(name, base));
  };
  const std::u16string f(images);
  // Without a '*' there is one image, reported in bit 0.
  if (f.find(u'*') == std::u16string::npos) return exists(f) ? 1 : 0;
  BYTE mask = 0;
  const char16_t letters[4] = {u'n', u'p', u'f', u'd'};
  for (int i = 0; i < 4; ++i) {
    std::u16string name = f;
    for (char16_t& c : name)
      if (c == u'*') c = letters[i];
    // Bits 0 to 3 stand for n, p, f and d. If "img_n.png" and "img_d.png" exist for "img_*.png",
    // the mask is 1 + 8 = 9.
    if (exists(name)) mask |= static_cast<BYTE>(1u << i);
  }
  return mask;
}

namespace {

// Carries the current scene and group from line to line, so lines must be fed in file order. Both
// start at 1, which places controls written before any marker in scene 1, group 1.
struct Reader {
  // DesignTextRead fills the first three members by position, so their order must not change.
  // Neither pointer may be null, as the methods use them unchecked.
  ui_res_info_list_pkg_s* pkg;
  DesignTextDocument* doc;
  std::u16string base;
  int scene = 1;
  int group = 1;
  int count = 0;

  // Returns the scene with this number, creating it on first use, so a repeated marker continues
  // the same scene.
  ui_res_scene_info_s* Scene(int num) {
    if (!pkg->scenes) pkg->scenes = new std::map<int, ui_res_scene_info_s*>();
    auto it = pkg->scenes->find(num);
    if (it != pkg->scenes->end()) return it->second;
    ui_res_scene_info_s* s = GfxNewUIResSceneInfo();
    s->scene_num = num;
    s->pkg = pkg;
    // Copied once at creation, so the package's ratio must be set before reading starts.
    s->px_dp_ratio = pkg->px_dp_ratio;
    const std::string n = "Scene_" + std::to_string(num);
    s->name = Dup(std::u16string(n.begin(), n.end()));
    // Skips the six characters of "Scene_" to reuse the digits. The text is plain ASCII, so
    // widening it character by character is enough.
    s->name_lower = Dup(u"scene_" + std::u16string(n.begin() + 6, n.end()));
    (*pkg->scenes)[num] = s;
    pkg->last_scene_num = std::max(pkg->last_scene_num, num);
    return s;
  }
  ui_res_group_info_s* Group(int sceneNum, int num) {
    // Creates the scene too if needed, so a group never exists without one.
    ui_res_scene_info_s* s = Scene(sceneNum);
    if (!s->groups) s->groups = new std::map<int, ui_res_group_info_s*>();
    auto it = s->groups->find(num);
    if (it != s->groups->end()) return it->second;
    ui_res_group_info_s* g = GfxNewUIResGroupInfo();
    g->group_num = num;
    g->scene_num = static_cast<BYTE>(sceneNum);
    g->scene = s;
    // The group starts with the scene's rectangle as it is now. A scene box read later does not
    // reach groups that already exist.
    std::memcpy(g->rect, s->rect, sizeof g->rect);
    const std::string n = std::to_string(num);
    g->name = Dup(u"Group_Wnd_" + std::u16string(n.begin(), n.end()));
    g->name_lower = Dup(u"group_wnd_" + std::u16string(n.begin(), n.end()));
    (*s->groups)[num] = g;
    s->last_group_num = std::max(s->last_group_num, num);
    return g;
  }
  // The same pointer goes into the group's list and the package's list, so cleanup must release it
  // once only.
  void Add(ui_res_info_s* c) {
    ui_res_group_info_s* g = Group(scene, group);
    c->scene_num = static_cast<BYTE>(scene);
    c->group_num = group;
    GfxUIResGroupCtrls(g)->push_back(c);
    if (!pkg->ctrls) pkg->ctrls = new std::vector<ui_res_info_s*>();
    pkg->ctrls->push_back(c);
    // Backgrounds pass through here as well, so they are part of the returned count.
    ++count;
  }
  ui_res_info_s* NewCtrl(const DesignTextLine& l, int type) {
    ui_res_info_s* c = GfxNewUIResInfoDefault();
    // Must come before DesignTextParseValue, which checks the type to decide whether the round
    // brackets hold text areas.
    c->ctrl_type = type;
    c->scale_percent = 100.0;
    c->is_used = 1;
    if (!l.var_name.empty()) c->var_name = Dup(l.var_name);
    c->title = Dup(l.name);
    // Stores at most the first two characters: "RPT2" is kept as "RP", although its type comes
    // from the full code.
    for (size_t i = 0; i < 2 && i < l.type_code.size(); ++i) c->var_type_code[i] = l.type_code[i];
    if (!l.click_script.empty()) c->click_script = Dup(l.click_script);
    DesignTextParseValue(l.value, c, nullptr);
    return c;
  }

  // Each value goes into the document's header, and all but model_id, module_tag and boot_msg_id
  // also into the package as an owned copy. A repeated key replaces the earlier value.
  void Header(const DesignTextLine& l) {
    DesignTextHeader& h = doc->header;
    const sv k = l.name;
    const std::u16string v = DesignTextHeaderValue(k, l.value);
    if (k == u"model_id") {
      h.model_id = v;
    } else if (k == u"FULL-SCREEN-IMGS") {
      h.fullscreen_imgs = v;
      SetText(&pkg->fullscreen_images, v);
      // The files are looked up while reading, so the mask shows what existed at that moment.
      doc->fullscreen_img_mask = DesignTextFullScreenMask(v, base.c_str());
    } else if (k == u"package_name") {
      h.package_name = v;
      SetText(&pkg->package_name, v);
    } else if (k == u"module_tag") {
      h.module_tag = v;
    } else if (k == u"inherit_option") {
      h.inherit_option = v;
      SetText(&pkg->inherit_option, v);
    } else if (k == u"broadcast_msg_id") {
      h.broadcast_msg_id = v;
      SetText(&pkg->broadcast_msg, v);
    } else if (k == u"boot_msg_id") {
      h.boot_msg_id = v;
    } else if (k == u"baseclass" || k == u"class") {
      (k == u"class" ? h.class_name : h.base_class) = v;
      SetText(k == u"class" ? &pkg->class_name : &pkg->base_class, v);
    } else if (k == u"module") {
      h.module = v;
      SetText(&pkg->module_name, v);
    }
  }

  void Line(const DesignTextLine& l) {
    switch (l.kind) {
      case DesignTextLineKind::kSkip:
        // Only the name is recorded; the included file is not opened here.
        if (!l.include_name.empty()) doc->includes.push_back(l.include_name);
        break;
      case DesignTextLineKind::kHeader: Header(l); break;
      case DesignTextLineKind::kScreenArea: doc->screen_area = l.box; break;
      case DesignTextLineKind::kScene:
        // Scene numbers are stored as a BYTE in groups and controls, so the clamp stops them from
        // wrapping: 300 becomes 255 and -1 becomes 0.
        scene = std::clamp(l.number, 0, 255);
        if (l.has_box) doc->screen_area = l.box;
        if (l.has_box) {
          ui_res_scene_info_s* s = Scene(scene);
          // The last two entries hold width and height, unlike a control's rect, which holds right
          // and bottom.
          s->rect[0] = l.box.x;
          s->rect[1] = l.box.y;
          s->rect[2] = l.box.width;
          s->rect[3] = l.box.height;
        } else {
          // Called for its side effect: the scene exists even if no control follows.
          Scene(scene);
        }
        break;
      // Only the scene goes back to 1. The group number stays, so after group 5 of scene 2 the
      // next control lands in scene 1, group 5, until a group marker changes it.
      case DesignTextLineKind::kSceneEnd: scene = 1; break;
      case DesignTextLineKind::kGroup: {
        group = l.number;
        ui_res_group_info_s* g = Group(scene, group);
        if (l.has_box) {
          doc->group_area = l.box;
          g->rect[0] = l.box.x;
          g->rect[1] = l.box.y;
          g->rect[2] = l.box.width;
          g->rect[3] = l.box.height;
        }
        break;
      }
      case DesignTextLineKind::kBackground: {
        // Background numbers 2 and 3 pick slots 1 and 2 in any scene. Number 1 follows the scene
        // instead: slot 1 in scene 2, slot 2 in scene 3, otherwise slot 0.
        const int slot = l.bg_index == 2 ? 1 : l.bg_index == 3 ? 2 : (scene == 2 ? 1 : scene == 3 ? 2 : 0);
        doc->bg_box[slot] = l.box;
        // The control type is the background number 1 to 3, not the type read from the key.
        ui_res_info_s* c = NewCtrl(l, l.bg_index);
        Add(c);
        ui_res_group_info_s* g = Group(scene, group);
        // The first background of a group stays its bg_ctrl. Later ones are still added to the
        // lists.
        if (!g->bg_ctrl) g->bg_ctrl = c;
        break;
      }
      case DesignTextLineKind::kControl: Add(NewCtrl(l, l.ctrl_type)); break;
    }
  }
};

}  // namespace

int DesignTextRead(std::string_view bytes, const TCHAR* baseDir, ui_res_info_list_pkg_s* pkg,
                   DesignTextDocument* doc) {
  if (!pkg) return 0;
  DesignTextDocument local;
  // Substitutes a throwaway document when the caller passes none, so Reader needs no null checks.
  Reader r{pkg, doc ? doc : &local, baseDir ? std::u16string(baseDir) : std::u16string()};
  for (const std::u16string& line : DesignTextSplitLines(bytes)) r.Line(DesignTextParseLine(line));
  // Counts the controls added by this call, not those already in the package.
  return r.count;
}

int DesignTextReadFile(const TCHAR* path, const TCHAR* baseDir, ui_res_info_list_pkg_s* pkg,
                       DesignTextDocument* doc) {
  // Failure is -1, which keeps it apart from 0 for a readable file without controls.
  if (!path || !pkg) return -1;
  // Binary mode hands the bytes over unchanged, leaving carriage returns and the byte order mark
  // to DesignTextSplitLines.
  std::ifstream in(platform::NativePath(path), std::ios::binary);
  if (!in) return -1;
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return -1;
  return DesignTextRead(bytes, baseDir, pkg, doc);
}
