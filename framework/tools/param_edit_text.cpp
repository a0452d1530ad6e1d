// Parsing and writing the parameter editor's text.
#include "param_edit_text.h"

#include <cstdio>
#include <string_view>

namespace kv_params {
namespace {

using View = std::u16string_view;

// Just these four characters count as blank, so a no-break or ideographic space stays part of a
// name or title.
bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

// Returns a view into the same buffer and copies nothing, so the result lives as long as the text
// behind `v`. A text of blanks alone gives an empty view.
View SkipBlanks(View v) {
  size_t i = 0;
  while (i < v.size() && IsBlank(v[i])) ++i;
  return v.substr(i);
}

View CutTrailing(View v) {
  size_t n = v.size();
  while (n > 0 && IsBlank(v[n - 1])) --n;
  return v.substr(0, n);
}

// Still a view into the argument: callers copy the result into a string before a temporary source
// goes away.
View Trim(View v) { return CutTrailing(SkipBlanks(v)); }

// The text cut at `width` characters.
std::u16string Cut(View v, size_t width) { return std::u16string(v.substr(0, width)); }

// A decimal integer after optional blanks and sign; 0 without digits. Digits
// past the range of int saturate.
long long ReadLong(View v) {
  v = SkipBlanks(v);
  size_t i = 0;
  bool negative = false;
  // One sign at most is consumed, so "-+5" stops at the plus and reads as 0.
  if (i < v.size() && (v[i] == u'-' || v[i] == u'+')) negative = v[i++] == u'-';
  long long n = 0;
  for (; i < v.size() && v[i] >= u'0' && v[i] <= u'9'; ++i) {
    // The guard keeps `n` from overflowing: once it has reached 10,000,000,000, further digits are
    // passed over. "123456789012" stops at 12345678901, which is still above the int and unsigned
    // ranges, so the callers clamp it correctly.
    if (n < 10'000'000'000LL) n = n * 10 + (v[i] - u'0');
  }
  return negative ? -n : n;
}

// Clamps instead of wrapping: "3000000000" gives 2147483647. ReadLong's own limit lies well
// outside the int range, so a very long number ends up here too.
int ReadInt(View v) {
  long long n = ReadLong(v);
  if (n > 2147483647LL) return 2147483647;
  // The minimum is written as a subtraction because 2147483648 does not fit an int literal.
  if (n < -2147483647LL - 1) return -2147483647 - 1;
  return static_cast<int>(n);
}

std::u16string FromAscii(const char* s) {
  std::u16string out;
  // The cast to unsigned char keeps a byte above 0x7F from being sign-extended into a 0xFFxx
  // character.
  for (; *s; ++s) out.push_back(static_cast<unsigned char>(*s));
  return out;
}

// The longest long long takes 20 characters, so 32 bytes leave room for the terminating NUL.
std::u16string Number(long long n) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%lld", n);
  return FromAscii(buf);
}

// Changes a to z and nothing else; other letters pass through, and the length stays the same.
std::u16string Upper(View v) {
  std::u16string out(v);
  for (auto& c : out)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  return out;
}

// The border flags as written: L, T, R and B in that order, each when present.
std::u16string BorderLetters(View flags) {
  std::u16string up = Upper(flags), out;
  // Walking the fixed list gives the order and drops repeats and unknown letters: "brbx" becomes
  // "RB".
  for (char16_t c : {u'L', u'T', u'R', u'B'})
    if (up.find(c) != std::u16string::npos) out.push_back(c);
  return out;
}

// Stores value field `pos` (0 handled by the caller) in the row.
void StoreField(ParamRow& row, int format, int pos, View field) {
  switch (pos) {
    case 1:
      // In format 5 an entry without a name separator has its name in field 0 and its title here.
      if (format == 5)
        row.title = Cut(field, kParamWidthText);
      else
        row.y = ReadInt(field);
      break;
    case 2: row.size = Cut(field, kParamWidthSize); break;
    case 3: row.title = Cut(field, kParamWidthText); break;
    case 4: row.align = Cut(field, kParamWidthAlign); break;
    case 5: row.font = Cut(field, kParamWidthText); break;
    case 6: row.bgColor = Cut(field, kParamWidthText); break;
    case 7: row.textColor = Cut(field, kParamWidthText); break;
    case 8: {
      // ReadLong rather than ReadInt, since a text size may go past the int maximum, up to
      // 4294967295. A negative number becomes 0.
      long long n = ReadLong(field);
      row.textSize = n < 0 ? 0u : (n > 4294967295LL ? 4294967295u : static_cast<unsigned>(n));
      break;
    }
    case 9: row.borderColor = Cut(field, kParamWidthBorder); break;
    case 10: row.borderFlags = Cut(field, kParamWidthBorder); break;
    case 11: row.padLeft = ReadInt(field); break;
    case 12: row.padTop = ReadInt(field); break;
    case 13: row.padRight = ReadInt(field); break;
    case 14: row.padBottom = ReadInt(field); break;
    default: break;
  }
}

// Field 0 of the value by format.
void StoreFirstField(ParamRow& row, int format, bool named, View field) {
  switch (format) {
    case 1: {
      // "abc/12" gives param "abc" and module 12. Without a slash the whole field is the param and
      // moduleId keeps its initial value.
      size_t slash = field.find(u'/');
      View param = field.substr(0, slash);
      row.param = Cut(param, kParamWidthName);
      if (slash != View::npos) row.moduleId = ReadInt(field.substr(slash + 1, kParamWidthModuleId));
      break;
    }
    case 3:
    case 4:
    case 10:
      // With a name separator the name is already stored, so field 0 is the param; without one,
      // field 0 is the name itself.
      if (named)
        row.param = Cut(field, kParamWidthName);
      else
        row.name = Cut(CutTrailing(field), kParamWidthName);
      break;
    case 5:
      if (named)
        row.title = Cut(field, kParamWidthText);
      else
        row.name = Cut(CutTrailing(field), kParamWidthName);
      break;
    default:
      if (named)
        row.x = ReadInt(field);
      else
        row.name = Cut(CutTrailing(field), kParamWidthName);
      break;
  }
}

}  // namespace

// Cuts the text into entries, each entry into name and value, and the value into up to 15 fields
// for StoreFirstField and StoreField. Rows are appended to `rows`, and the return value is how
// many were added by this call. `layout` is in and out: nameSep may be changed here, and the
// caller keeps the change.
int ParamTextParse(const char16_t* text, ParamTextLayout& layout, int sectorKind, std::vector<ParamRow>& rows) {
  if (!text) return 0;
  View rest = SkipBlanks(View(text));
  int added = 0;
  while (!rest.empty()) {
    size_t end = rest.find(layout.entrySep);
    View entry = rest.substr(0, end);
    // Blanks after the separator are dropped so that the '?' test below sees the entry's first
    // real character. ParamTextWrite puts a blank before the entries in use, which this also
    // removes.
    rest = end == View::npos ? View() : SkipBlanks(rest.substr(end + 1));
    // The cut comes after `rest` has moved on, so an overlong entry loses its tail but the next
    // one still starts in the right place.
    entry = entry.substr(0, kParamWidthEntry);

    ParamRow row;
    row.sectorKind = sectorKind;
    if (!entry.empty() && entry[0] == u'?') {
      row.use = false;
      entry.remove_prefix(1);
    }
    size_t sep = entry.find(layout.nameSep);
    // The first entry that has a colon but no '=' switches the separator to ':' for itself and all
    // that follow. There is no switch back within the call.
    if (sep == View::npos && layout.nameSep == u'=' && entry.find(u':') != View::npos) {
      layout.nameSep = u':';
      sep = entry.find(u':');
    }
    bool named = sep != View::npos;
    View value = entry;
    if (named) {
      row.name = Cut(CutTrailing(entry.substr(0, sep)), kParamWidthName);
      value = entry.substr(sep + 1);
    }
    // In format 5 the value is a title, whose leading blanks are kept.
    if (layout.format != 5) value = SkipBlanks(value);
    for (int pos = 0; pos <= 14; ++pos) {
      size_t cut = value.find(layout.fieldSep);
      // The field is shortened for storing only; `cut` still refers to the full value, so the
      // following fields keep their positions.
      View field = value.substr(0, cut).substr(0, kParamWidthField);
      if (pos == 0)
        StoreFirstField(row, layout.format, named, field);
      else
        StoreField(row, layout.format, pos, field);
      // Fields that are not written leave the row's initial values alone.
      if (cut == View::npos) break;
      value = SkipBlanks(value.substr(cut + 1));
    }
    if (!row.name.empty() || !row.param.empty()) {
      // Counts from 1 within this call and skips dropped entries, so the numbers have no gaps.
      row.index = static_cast<unsigned>(added + 1);
      rows.push_back(std::move(row));
      ++added;
    }
  }
  return added;
}

// Item numbers are the column numbers that ParamColumnLayout and the column mode of ParamTextWrite
// use. An unknown item gives an empty text.
std::u16string ParamRowItemText(const ParamRow& row, int item) {
  switch (item) {
    case 2: return Number(row.index);
    case 3: return row.name;
    case 4: return row.param;
    case 5: return Number(row.moduleId);
    case 6: return Number(row.x);
    case 7: return Number(row.y);
    case 8: return row.size;
    case 9: return row.title;
    case 10: return row.align;
    case 11: return row.font;
    case 12: return row.bgColor;
    case 13: return row.textColor;
    case 14: return Number(row.textSize);
    case 15: return row.borderColor;
    case 16: return row.borderFlags;
    case 17: return Number(row.padLeft);
    case 18: return Number(row.padTop);
    case 19: return Number(row.padRight);
    case 20: return Number(row.padBottom);
    default: return {};
  }
}

// "120x40" gives 120 and 40, while "120" gives 120 and 0. Either pointer may be null.
void ParamSizeSplit(const std::u16string& size, int* width, int* height) {
  View v(size);
  size_t x = v.find_first_of(u"xX");
  if (width) *width = ReadInt(v.substr(0, x));
  if (height) *height = x == View::npos ? 0 : ReadInt(v.substr(x + 1));
}

namespace {

std::u16string EntryText(const ParamRow& row, const ParamTextLayout& layout) {
  std::u16string name(Trim(row.name)), param(Trim(row.param)), title(Trim(row.title));
  std::u16string out = name;
  switch (layout.format) {
    case 1:
      out += layout.nameSep;
      out += param + u"/" + Number(row.moduleId);
      break;
    case 2: {
      int w = 0, h = 0;
      ParamSizeSplit(row.size, &w, &h);
      out += layout.nameSep;
      // The order must match the field numbers of StoreFirstField and StoreField, from x as 0 and
      // y as 1 to padBottom as 14. A size without height is written out in full, "120" as "120x0".
      out += Number(row.x) + u"," + Number(row.y) + u"," + Number(w) + u"x" + Number(h) + u", " + title + u", " +
             Upper(Trim(row.align)) + u", " + std::u16string(Trim(row.font)) + u", " +
             std::u16string(Trim(row.bgColor)) + u", " + std::u16string(Trim(row.textColor)) + u"," +
             Number(row.textSize) + u", " + std::u16string(Trim(row.borderColor)) + u"," +
             BorderLetters(Trim(row.borderFlags)) + u", " + Number(row.padLeft) + u"," + Number(row.padTop) + u"," +
             Number(row.padRight) + u"," + Number(row.padBottom);
      break;
    }
    case 3:
    case 10:
      if (!param.empty()) {
        out += layout.nameSep;
        out += param;
      }
      break;
    case 5:
      if (!title.empty()) {
        out += layout.nameSep;
        out += title;
      }
      break;
    default: break;
  }
  // The limit holds for one entry, not for the joined text.
  if (out.size() > kParamWidthWritten) out.resize(kParamWidthWritten);
  return out;
}

// `name` is what the OK question shows for the first checked row.
void AddChecked(ParamTextResult& r, const std::u16string& text, const std::u16string& name) {
  if (!r.checked.empty()) r.checked += u"; ";
  r.checked += text;
  if (r.checkedCount == 0) r.firstChecked = name.substr(0, kParamWidthFirstName);
  ++r.checkedCount;
}

}  // namespace

ParamTextResult ParamTextWrite(const std::vector<ParamRow>& rows, const ParamTextLayout& layout, int column) {
  ParamTextResult r;
  if (column >= 0) {
    for (const ParamRow& row : rows) {
      std::u16string text(Trim(ParamRowItemText(row, column)));
      if (text.empty()) continue;
      ++r.entryCount;
      if (row.use) AddChecked(r, text, text);
    }
    return r;
  }
  for (const ParamRow& row : rows) {
    if (Trim(row.name).empty()) continue;
    if (layout.format == 1 && Trim(row.param).empty()) continue;
    std::u16string entry = EntryText(row, layout);
    // A used row a and an unused row b give " a; ?b": the character before each entry is its use
    // mark.
    if (r.entryCount > 0) r.text += u"; ";
    r.text += row.use ? u' ' : u'?';
    r.text += entry;
    ++r.entryCount;
    if (row.use) AddChecked(r, entry, std::u16string(Trim(row.name)));
  }
  return r;
}

// Reads the value as hours times 100 plus a rest, where a rest of 50 means half an hour: 950 gives
// "9h 30m", 545 gives "5h 45m". Division truncates toward zero, so -350 splits into -3 and -50 and
// gives "-3h 30m".
std::u16string ParamTimeZoneText(int value) {
  int h = value / 100;
  int rem = value - 100 * h;
  int m = (rem == 50 || rem == -50) ? 30 : rem;
  char buf[48];
  if (rem >= 0 && h >= 0) {
    if (m == 0)
      std::snprintf(buf, sizeof buf, "%dh", h);
    else
      std::snprintf(buf, sizeof buf, "%dh %dm", h, m);
  } else {
    int ah = h < 0 ? -h : h, am = m < 0 ? -m : m;
    if (m == 0)
      std::snprintf(buf, sizeof buf, "-%dh", ah);
    else
      std::snprintf(buf, sizeof buf, "-%dh %dm", ah, am);
  }
  return FromAscii(buf);
}

// Gives 44 ascending values: 1 to 31, then 60 to 330 in steps of 30, then 365, 548 and 730.
std::vector<int> ParamDayCountValues() {
  std::vector<int> v;
  for (int d = 1; d <= 31; ++d) v.push_back(d);
  for (int d = 60; d <= 330; d += 30) v.push_back(d);
  v.push_back(365);
  v.push_back(548);
  v.push_back(730);
  return v;
}

// Columns without a branch here keep the defaults of ParamColumnState.
ParamColumnState ParamColumnLayout(int column, int format, int columnMode, int sectorWidth, int mainWidth) {
  ParamColumnState s;
  const bool listFormat = format == 1 || format == 3 || format == 4 || format == 10;
  if (column == 3) {
    s.width = format == 1 ? 150 : sectorWidth;
  } else if (column == 4) {
    if (mainWidth > 0) s.width = mainWidth;
    s.visible = format == 1 || format == 3 || format == 10;
  } else if (column == 5) {
    s.visible = format == 1;
  } else if (column == 9) {
    // The title column differs from its neighbours in one point: it stays visible in format 5.
    s.visible = !(columnMode == 101 || listFormat);
  } else if ((column >= 6 && column <= 8) || (column >= 10 && column <= 20)) {
    s.visible = !(columnMode == 101 || listFormat || format == 5);
  }
  return s;
}

}  // namespace kv_params
