// Readers of strings files and of the constants of source text.
#include "coldef_source_codes.h"

#include <tinyxml.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "coldef_word_records.h"
#include "platform/base/codepage.h"
#include "str_charclass.h"
#include "str_codegen.h"
#include "xml_bounds.h"

namespace kv_coldef {

namespace {

constexpr int kMaxXmlDepth = 64;

bool IsBlank(TCHAR c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == 0xA0; }

std::u16string_view Trim(std::u16string_view s) {
  size_t b = 0;
  size_t e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

bool StartsWith(std::u16string_view s, std::u16string_view prefix) {
  return s.size() >= prefix.size() && s.substr(0, prefix.size()) == prefix;
}

bool IsIdentChar(TCHAR c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
}

// Position of the first `what` outside quoted texts of `s` at or after
// `from`; npos when none. Quotes are '"' and '\'' with backslash escapes.
size_t FindOutsideQuotes(std::u16string_view s, std::u16string_view what, size_t from = 0) {
  TCHAR quote = 0;
  for (size_t i = from; i < s.size(); ++i) {
    const TCHAR c = s[i];
    if (quote) {
      if (c == u'\\') {
        ++i;
      } else if (c == quote) {
        quote = 0;
      }
      continue;
    }
    if (c == u'"' || c == u'\'') {
      quote = c;
      continue;
    }
    if (s.substr(i, what.size()) == what) return i;
  }
  return std::u16string_view::npos;
}

// The end of the entry starting at `from`: the first ',' or ';' outside quotes, else the text's end.
size_t EntryEnd(std::u16string_view s, size_t from) {
  const size_t comma = FindOutsideQuotes(s, u",", from);
  const size_t semi = FindOutsideQuotes(s, u";", from);
  const size_t end = comma < semi ? comma : semi;
  return end == std::u16string_view::npos ? s.size() : end;
}

// Where reading starts: after the first standalone word "class", else 0.
size_t ClassStart(const std::u16string& text) {
  for (size_t pos = text.find(u"class"); pos != std::u16string::npos; pos = text.find(u"class", pos + 1)) {
    const TCHAR before = pos ? text[pos - 1] : 0;
    const TCHAR after = pos + 5 < text.size() ? text[pos + 5] : 0;
    if ((pos == 0 || StrIsWhiteSpaceChar(before, TRUE, FALSE)) && StrIsWhiteSpaceChar(after, TRUE, FALSE))
      return pos + 5;
  }
  return 0;
}

// The code of a character literal ('a', '\n'); -1 when the text is none.
int CharLiteral(std::u16string_view v) {
  if (v.size() >= 3 && v[0] == u'\'' && v[1] != u'\\' && v[2] == u'\'') return v[1];
  if (v.size() >= 4 && v[0] == u'\'' && v[1] == u'\\' && v[3] == u'\'') {
    switch (v[2]) {
      case u'n':
        return 10;
      case u't':
        return 9;
      case u'r':
        return 13;
      case u'0':
        return 0;
      case u'a':
        return 7;
      case u'b':
        return 8;
      case u'f':
        return 12;
      case u'v':
        return 11;
      default:
        return v[2];  // \\ \' \" and the like stand for themselves
    }
  }
  return -1;
}

bool IsWholeNumberType(int type) {
  switch (type) {
    case CODE_TYPE_CHAR:
    case CODE_TYPE_BYTE:
    case CODE_TYPE_SHORT:
    case CODE_TYPE_INT:
    case CODE_TYPE_UINT:
    case CODE_TYPE_INT64:
    case CODE_TYPE_LONG:
      return true;
    default:
      return false;
  }
}

std::string Ascii(std::u16string_view s) {
  std::string out;
  out.reserve(s.size());
  for (TCHAR c : s) out += c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}

// The value of a hexadecimal text after its "0x" (digits up to the first
// other character) by the type: 32-bit signed unless the type is wider or
// unsigned.
double HexValue(std::u16string_view digits, int type, bool negative) {
  const std::string a = Ascii(digits);
  const unsigned long long v = std::strtoull(a.c_str(), nullptr, 16);
  double value;
  if (type == CODE_TYPE_LONG || type == CODE_TYPE_INT64)
    value = static_cast<double>(static_cast<long long>(v));
  else if (type == CODE_TYPE_UINT)
    value = static_cast<double>(v);
  else
    value = static_cast<double>(static_cast<int32_t>(static_cast<uint32_t>(v)));
  return negative ? -value : value;
}

struct ReaderState {
  source_constants_s* out;
  bool blankSeparator = false;
  int group = 1;
  bool named = false;
  int prevType = 0;
  std::u16string title;
  bool gapSinceTitle = false;
};

void ReadEntry(ReaderState& st, std::u16string_view entry, const std::u16string& comment) {
  static const std::u16string_view kSkipped[] = {u"#if", u"#elif", u"#else", u"#end", u"#define"};
  for (std::u16string_view p : kSkipped)
    if (StartsWith(entry, p)) return;

  const size_t quote = entry.find(u'"');
  const std::u16string_view head = entry.substr(0, quote == std::u16string_view::npos ? entry.size() : quote);
  size_t sep = std::u16string_view::npos;
  if (!st.blankSeparator) {
    sep = head.rfind(u'=');
  } else {
    for (size_t i = head.size(); i-- > 0;)
      if (head[i] == u' ' || head[i] == u'\t') {
        sep = i;
        break;
      }
  }
  if (sep == std::u16string_view::npos) {
    if (!comment.empty()) {
      st.title = comment;
      st.gapSinceTitle = false;
    }
    return;
  }
  size_t e = sep;
  while (e > 0 && IsBlank(entry[e - 1])) --e;
  size_t b = e;
  while (b > 0 && !IsBlank(entry[b - 1]) && entry[b - 1] != u'=' && entry[b - 1] != u'}' && entry[b - 1] != u'{') --b;
  const std::u16string_view name = entry.substr(b, e - b);
  if (name.empty()) return;
  const std::u16string_view declaration = entry.substr(0, b);
  const std::u16string_view value = Trim(entry.substr(sep + 1));
  // Without '=' only a value that looks like one makes a constant ("MAX 20",
  // not every pair of words of a text).
  if (st.blankSeparator &&
      (value.empty() || !((value[0] >= u'0' && value[0] <= u'9') || value[0] == u'-' || value[0] == u'+' ||
                          value[0] == u'.' || value[0] == u'"' || value[0] == u'\'' || value[0] == u'(')))
    return;

  source_constant_s c;
  c.name = std::u16string(name);
  c.valueText = std::u16string(value);
  c.comment = comment;
  c.group = st.group;

  int type = 0;
  std::u16string_view number = value;
  const int ch = (!value.empty() && value[0] == u'\'') ? CharLiteral(value) : -1;
  if (!value.empty() && (value[0] == u'"' || (value[0] == u'\'' && ch < 0))) {
    type = CODE_TYPE_STRING;
  } else if (ch >= 0) {
    type = SourceTypeOf(declaration);
    if (type == 0 || type == CODE_TYPE_STRING) type = CODE_TYPE_CHAR;
    c.value = ch;
  } else {
    const size_t close = value.find(u')');
    if (close != std::u16string_view::npos) {
      type = SourceTypeOf(value.substr(0, close));
      number = Trim(value.substr(close + 1));
    } else {
      type = SourceTypeOf(declaration);
    }
    if (type == 0) type = (st.prevType && st.prevType != CODE_TYPE_STRING) ? st.prevType : CODE_TYPE_INT;
    bool negative = false;
    std::u16string_view digits = number;
    if (!digits.empty() && (digits[0] == u'-' || digits[0] == u'+')) {
      negative = digits[0] == u'-';
      digits = Trim(digits.substr(1));
    }
    if (StartsWith(digits, u"0x") || StartsWith(digits, u"0X")) {
      c.hex = 1;
      c.value = HexValue(digits.substr(2), type, negative);
    } else if (IsWholeNumberType(type)) {
      const std::string a = Ascii(number);
      c.value = static_cast<double>(std::strtoll(a.c_str(), nullptr, 10));
    } else if (type == CODE_TYPE_FLOAT || type == CODE_TYPE_DOUBLE) {
      const std::string a = Ascii(number);
      const double d = std::strtod(a.c_str(), nullptr);
      c.value = std::isfinite(d) ? d : 0;
    }
  }
  c.type = type;
  st.prevType = type;

  if (!st.title.empty()) {
    if (!st.named && !st.gapSinceTitle) st.out->groupTitles[st.group] = st.title;
    st.named = true;
    st.title.clear();
  }
  st.out->items.push_back(std::move(c));
}

}  // namespace

bool ReadStringsXml(std::u16string_view text, std::vector<resource_entry_s>* out) {
  if (!out || text.empty()) return false;
  const std::string utf8 = platform::WideToUtf8(text);
  if (!kv_xml::IsBoundedXml(utf8, kMaxXmlDepth)) return false;
  TiXmlDocument doc;
  doc.Parse(utf8.c_str(), nullptr, TIXML_ENCODING_UTF8);
  if (doc.Error()) return false;
  const TiXmlElement* root = doc.RootElement();
  if (!root || std::string(root->Value()) != "resources") return false;
  for (const TiXmlElement* el = root->FirstChildElement(); el; el = el->NextSiblingElement()) {
    const std::string tag = el->Value() ? el->Value() : "";
    int kind = 0;
    if (tag == "string")
      kind = kResourceString;
    else if (tag == "dimen")
      kind = kResourceDimen;
    else if (tag == "color")
      kind = kResourceColor;
    if (!kind) continue;
    const char* name = el->Attribute("name");
    if (!name || !*name) continue;
    resource_entry_s e;
    e.kind = kind;
    e.name = platform::Utf8ToWide(name);
    if (e.name.size() > kResourceNameMax) e.name.resize(kResourceNameMax);
    if (const char* t = el->GetText()) e.text = platform::Utf8ToWide(t);
    out->push_back(std::move(e));
  }
  return true;
}

int SourceTypeOf(std::u16string_view declaration) {
  static const struct {
    std::u16string_view word;
    int type;
  } kWords[] = {{u"uint", CODE_TYPE_UINT},   {u"int", CODE_TYPE_INT},      {u"byte", CODE_TYPE_BYTE},
                {u"short", CODE_TYPE_SHORT}, {u"char", CODE_TYPE_CHAR},    {u"long", CODE_TYPE_LONG},
                {u"float", CODE_TYPE_FLOAT}, {u"double", CODE_TYPE_DOUBLE}};
  // A word matches as a whole or with a width suffix ("int32_t", "uint8_t").
  auto hasWord = [&](std::u16string_view word) {
    for (size_t pos = declaration.find(word); pos != std::u16string_view::npos; pos = declaration.find(word, pos + 1)) {
      if (pos > 0 && IsIdentChar(declaration[pos - 1])) continue;
      size_t end = pos + word.size();
      while (end < declaration.size() && declaration[end] >= u'0' && declaration[end] <= u'9') ++end;
      if (declaration.substr(end, 2) == u"_t") end += 2;
      if (end < declaration.size() && IsIdentChar(declaration[end])) continue;
      return true;
    }
    return false;
  };
  for (const auto& w : kWords) {
    if (!hasWord(w.word)) continue;
    if (w.type == CODE_TYPE_INT && hasWord(u"unsigned")) return CODE_TYPE_UINT;
    return w.type;
  }
  return 0;
}

void ReadSourceConstants(std::u16string_view input, source_constants_s* out) {
  if (!out) return;
  std::u16string text(input);
  const size_t nul = text.find(u'\0');
  if (nul != std::u16string::npos) text.resize(nul);
  if (!text.empty()) StrRemoveBlockComment(text.data(), u' ');
  const std::u16string_view body = std::u16string_view(text).substr(ClassStart(text));

  ReaderState st;
  st.out = out;
  st.blankSeparator = body.find(u'=') == std::u16string_view::npos;
  size_t pos = 0;
  while (pos < body.size()) {
    int lineFeeds = 0;
    while (pos < body.size() && IsBlank(body[pos])) {
      if (body[pos] == u'\n') ++lineFeeds;
      ++pos;
    }
    if (lineFeeds >= 2) st.gapSinceTitle = true;  // an empty line
    if (pos >= body.size()) break;
    size_t eol = body.find(u'\n', pos);
    if (eol == std::u16string_view::npos) eol = body.size();
    std::u16string_view line = body.substr(pos, eol - pos);
    pos = eol;
    if (line.size() > kSourceLineMax) line = line.substr(0, kSourceLineMax);

    if (StartsWith(line, u"//")) {
      st.title = std::u16string(Trim(line.substr(2)));
      st.gapSinceTitle = false;
      continue;
    }
    std::u16string comment;
    std::u16string_view code = line;
    const size_t slash = FindOutsideQuotes(line, u"//");
    if (slash != std::u16string_view::npos) {
      comment = std::u16string(Trim(line.substr(slash + 2)));
      code = line.substr(0, slash);
    }
    size_t p = 0;
    while (true) {
      while (p < code.size() && IsBlank(code[p])) ++p;
      if (p >= code.size()) break;
      const size_t end = EntryEnd(code, p);
      ReadEntry(st, Trim(code.substr(p, end - p)), comment);
      if (end < code.size() && code[end] == u';') {
        ++st.group;
        st.named = false;
      }
      if (end >= code.size()) break;
      p = end + 1;
    }
  }
  out->lastGroup = st.group;
}

}  // namespace kv_coldef
