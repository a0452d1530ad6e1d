// The column-definition text: one column entry into a column description,
// a whole text into its items, a constraint list into its choices.
#include "report_coldef.h"

#include <algorithm>

#include "report_list_text.h"

namespace report {
namespace {

// Working limits of the format; longer parts are cut (never overrun).
constexpr size_t kPartMax = 99;
// The cut is made on the whole item, before caption and specification are separated, so a very
// long caption can push the specification out.
constexpr size_t kItemMax = 2047;
// Applies to one entry of a constraint list, number and text together.
constexpr size_t kConstraintItemMax = 199;

bool IsHex(char16_t c) { return IsDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }

// Optional alignment character, then the width text (read when 1 to 39 characters long).
void ReadAlignAndWidth(std::u16string_view s, ColumnSpec& out, bool& widthRead, bool applyAlign) {
  if (!s.empty()) {
    const char16_t c = s[0];
    int align = -1;
    if (c == u'-' || c == u'_') align = 1;
    else if (c == u'>') align = 2;
    else if (c == u'<') align = 0;
    // The sign is removed even when applyAlign is off; otherwise it would stay in front of the
    // digits that are read as the width. The value -1 means that no sign was there, while 0 stands
    // for an explicit '<'.
    if (align >= 0) {
      if (applyAlign) out.align = align;
      s.remove_prefix(1);
    }
  }
  // An empty or overlong text keeps the width that the caller put into out, and widthRead stays as
  // it was.
  if (!s.empty() && s.size() < 40) {
    out.width = ReadInt(s);
    widthRead = true;
  }
}

// A constraint's number: leading decimal digits, at most INT_MAX.
int ReadNumber(std::u16string_view s) {
  long long v = 0;
  for (char16_t c : s) {
    if (!IsDigit(c)) break;
    v = v * 10 + (c - u'0');
    // Checked after each digit, so v never exceeds ten times INT_MAX plus 9 and cannot overflow a
    // long long. Reading stops at the first other character: "12ab" gives 12.
    if (v > 0x7FFFFFFF) return 0x7FFFFFFF;
  }
  return static_cast<int>(v);
}

}  // namespace

// Text of nothing but white space moves a up to b, the second loop then does not run, and the
// result is empty.
std::u16string TrimWhite(std::u16string_view text) {
  size_t a = 0, b = text.size();
  while (a < b && IsWhite(text[a])) ++a;
  while (b > a && IsWhite(text[b - 1])) --b;
  return std::u16string(text.substr(a, b - a));
}

// Reads one entry: flags in a fixed order, a type letter, '*', an alignment sign and a width.
// "$#c*>80" gives no auto size, read-only, a combo box, strict, right alignment and width 80. A
// null spec gives the defaults with defaultWidth. The end pointer is exclusive; an end before spec
// counts as an empty entry.
ColumnSpec ParseColumnSpec(const TCHAR* spec, const TCHAR* end, int defaultWidth) {
  ColumnSpec out;
  out.width = defaultWidth;
  if (!spec) return out;
  std::u16string_view all = end ? std::u16string_view(spec, static_cast<size_t>(std::max<std::ptrdiff_t>(0, end - spec)))
                                : std::u16string_view(spec);
  // A NUL inside the range ends the entry.
  all = all.substr(0, std::min(all.size(), all.find(u'\0')));

  // Sub-split at '/', else at ':'.
  std::u16string modifier(all);
  std::u16string sizePart;
  bool hasSize = false;
  // A ':' splits the entry only if there is no '/'. "c/name/100" takes the width from the third
  // part, and "c/100" takes it from the second.
  size_t cut = all.find(u'/');
  char16_t splitter = u'/';
  if (cut == std::u16string_view::npos) {
    cut = all.find(u':');
    splitter = u':';
  }
  if (cut != std::u16string_view::npos) {
    modifier = std::u16string(all.substr(0, cut));
    std::u16string_view rest = all.substr(cut + 1);
    const size_t second = rest.find(splitter);
    std::u16string field = TrimWhite(second == std::u16string_view::npos ? rest : rest.substr(0, second));
    sizePart = second == std::u16string_view::npos ? std::u16string() : TrimWhite(rest.substr(second + 1));
    // With two parts, the second is a size only if it starts with a digit. In "c/>80" it does not,
    // so the default width stays.
    if (sizePart.empty() && !field.empty() && IsDigit(field[0])) sizePart = field;
    if (field.size() > kPartMax) field.resize(kPartMax);
    if (sizePart.size() > kPartMax) sizePart.resize(kPartMax);
    hasSize = !sizePart.empty();
  }
  if (modifier.size() > kPartMax) modifier.resize(kPartMax);

  bool widthRead = false;
  bool capWidth = false;
  std::u16string_view m = SkipWhite(modifier);
  if (!m.empty()) {
    size_t i = 0;
    // Reading past the end yields NUL, which matches no flag, so the tests below need no length
    // checks.
    auto at = [&](size_t k) -> char16_t { return k < m.size() ? m[k] : u'\0'; };
    // Each stage looks at one position and moves on only on a match, so the order of the flags
    // matters: in "#$80" the '$' comes after its stage and is not taken as a flag.
    if (at(i) == u'$') {
      out.autoSize = false;
      ++i;
    } else if (at(i) == u'?') {
      out.hidden = true;
      ++i;
    }
    if (at(i) == u'#') {
      out.readOnly = true;
      ++i;
    }
    if (at(i) == u'@') {
      out.password = true;
      ++i;
    }
    if (at(i) == u'g') {
      out.groupBy = true;
      ++i;
    } else if (at(i) == u't') {
      out.tree = true;
      ++i;
    }
    switch (at(i)) {
      case u'C': case u'D': out.combo = true; out.comboOutside = true; ++i; break;
      case u'c': case u'd': out.combo = true; ++i; break;
      case u'r': out.spin = true; ++i; break;
      case u'K': case u'X': case u'k': case u'x': capWidth = true; ++i; break;
      case u'P': case u'p': out.password = true; ++i; break;
      case u'U': case u'Z': case u'u': case u'z':
        ++i;
        // One hex digit after the letter belongs to the type and not to the width: "u4120" leaves
        // 120, and "u120" leaves 20.
        if (IsHex(at(i))) ++i;
        break;
      case u'B': case u'b': case u'F': case u'N': case u'Q': case u'f': case u'n': case u'q': ++i; break;
      default: break;
    }
    if (at(i) == u'*') {
      out.strict = true;
      ++i;
    }
    // A separate size part wins over digits in the modifier: "c50/100" gets width 100.
    if (hasSize)
      ReadAlignAndWidth(sizePart, out, widthRead, true);
    else
      ReadAlignAndWidth(m.substr(std::min(i, m.size())), out, widthRead, true);
  } else if (hasSize) {
    // Without modifiers the alignment sign is skipped but not applied: "//>80" sets width 80 and
    // keeps the default alignment.
    ReadAlignAndWidth(sizePart, out, widthRead, false);
  }
  // Limits only a default width. With a default of 100, "k" becomes 30, while "k100" stays at 100.
  if (capWidth && !widthRead) out.width = std::min(out.width, 30);
  if (out.width <= 0) out.hidden = true;
  return out;
}

// Empty items between separators are kept, because each item takes a column index. Only a last
// item with a blank caption is dropped: "A;;B;" cut at ';' gives three items.
std::vector<ColumnItem> SplitColumnDefinition(const TCHAR* text, TCHAR separator) {
  std::vector<ColumnItem> items;
  if (!text) return items;
  auto read = [](std::u16string_view item) {
    if (item.size() > kItemMax) item = item.substr(0, kItemMax);
    ColumnItem out;
    // Only the first ':' separates the caption. In "Name:c:100" the specification is "c:100",
    // which ParseColumnSpec splits again.
    const size_t colon = item.find(u':');
    std::u16string_view caption = SkipWhite(colon == std::u16string_view::npos ? item : item.substr(0, colon));
    out.caption = std::u16string(caption);
    if (colon != std::u16string_view::npos) {
      std::u16string_view spec = SkipWhite(item.substr(colon + 1));
      out.hasSpec = !spec.empty();
      out.spec = std::u16string(spec);
    }
    return out;
  };
  std::u16string_view all(text);
  size_t start = 0;
  for (;;) {
    const size_t sep = all.find(separator, start);
    if (sep == std::u16string_view::npos) {
      std::u16string_view last = all.substr(start);
      ColumnItem item = read(last);
      if (!TrimWhite(item.caption).empty()) items.push_back(item);
      break;
    }
    items.push_back(read(all.substr(start, sep - start)));
    start = sep + 1;
  }
  return items;
}

// Returns the number of entries found, not the number stored: "1:Yes;x:No;2:Maybe" returns 3 but
// appends 2. The out vector is not cleared first, and it may be null when just the count is
// wanted.
int ParseConstraintList(const TCHAR* list, std::vector<Constraint>* out) {
  if (!list) return 0;
  std::u16string_view all(list);
  int count = 0;
  size_t start = 0;
  while (start < all.size()) {
    size_t sep = all.find(u';', start);
    if (sep == std::u16string_view::npos) sep = all.size();
    std::u16string_view item = all.substr(start, sep - start);
    start = sep + 1;
    ++count;
    if (item.size() > kConstraintItemMax) item = item.substr(0, kConstraintItemMax);
    std::u16string_view numberPart = item;
    std::u16string_view textPart;
    // A quoted number part runs to its matching quote.
    std::u16string_view lead = SkipWhite(item);
    size_t colon = std::u16string_view::npos;
    if (!lead.empty() && (lead[0] == u'"' || lead[0] == u'\'')) {
      const size_t close = lead.find(lead[0], 1);
      const size_t from = close == std::u16string_view::npos ? lead.size() : close + 1;
      colon = lead.find(u':', from);
      numberPart = lead.substr(0, colon == std::u16string_view::npos ? lead.size() : colon);
      if (colon != std::u16string_view::npos) textPart = lead.substr(colon + 1);
    } else {
      // The first ':' ends the number, so "3:10:30" gives 3 with the text "10:30". An entry
      // without ':' gets an empty text.
      colon = item.find(u':');
      numberPart = item.substr(0, colon == std::u16string_view::npos ? item.size() : colon);
      if (colon != std::u16string_view::npos) textPart = item.substr(colon + 1);
    }
    const std::u16string number = TrimWhite(numberPart);
    // Entries that do not start with a digit are skipped here, after they were counted.
    if (number.empty() || !IsDigit(number[0])) continue;
    if (out) out->push_back(Constraint{ReadNumber(number), TrimWhite(textPart)});
  }
  return count;
}

}  // namespace report
