// The ADO criteria parser and evaluator of the client cursor (see criteria.h).
#include "platform/kits/ado/criteria.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace ado {
namespace {

// Turns an ADO filter text into a flat vector of nodes and tests rows against it, and reads sort
// lists with the same lexer. Criteria::Parse runs a recursive-descent parser that appends nodes
// and links them by index. Bind then maps field names to column numbers through a callback, and
// must succeed before Matches, because Eval hands those numbers to the value callback. Eval walks
// the tree from the root, bringing field and literal to a common kind before comparing them.
// Failures come back as an empty optional or false, with an error offset or the unknown field name
// where the caller passed a pointer for it.
char Fold(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Fold(a[i]) != Fold(b[i])) return false;
  return true;
}

// Orders by folded bytes, with a prefix before the longer text ("ab" before "ABC"). Only A to Z
// fold, so the result doesn't depend on the locale. The unsigned cast puts bytes from 0x80 up
// after ASCII whether or not char is signed.
int CompareText(std::string_view a, std::string_view b) {
  const size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    const auto x = static_cast<unsigned char>(Fold(a[i]));
    const auto y = static_cast<unsigned char>(Fold(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Days from 1899-12-30 (the OLE epoch) to the civil date.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // The year is counted from March, so January and February belong to the year before and a leap
  // day falls at the very end. For 1970-01-01, y becomes 1969, era 4, yoe 369, doy 306 and doe
  // 135080; 4 * 146097 + 135080 - 719468 is 0, and adding 25569 gives the OLE day.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468 + 25569;  // 25569: 1970-01-01
}

// Must pass before DaysFromCivil is called, which doesn't check its arguments. The month test has
// to come before the kDays lookup, as it keeps the index in range.
bool ValidDate(int y, int m, int d) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (y < 100 || y > 9999 || m < 1 || m > 12 || d < 1) return false;
  int days = kDays[m - 1];
  if (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0)) days = 29;
  return d <= days;
}

// Accepts a text only if the whole of it is a number; blanks are not skipped. Integer is tried
// first to keep exact 64-bit values. "1.5" stops the integer read at the point and becomes a Real,
// as does an integer too large for int64_t.
std::optional<CriteriaValue> ReadNumber(std::string_view t) {
  if (t.empty()) return std::nullopt;
  int64_t i = 0;
  const char* b = t.data();
  const char* e = b + t.size();
  // from_chars takes a leading minus but not a plus, so the plus is stepped over here.
  if (*b == '+') ++b;
  auto r = std::from_chars(b, e, i);
  if (r.ec == std::errc() && r.ptr == e) return CriteriaValue::Int(i);
  double d = 0;
  auto rd = std::from_chars(b, e, d);
  // from_chars also reads "inf" and "nan"; the isfinite test keeps them from becoming numbers.
  if (rd.ec == std::errc() && rd.ptr == e && std::isfinite(d)) return CriteriaValue::Dbl(d);
  return std::nullopt;
}

double AsReal(const CriteriaValue& v) {
  return v.kind == CriteriaValue::Kind::Integer ? static_cast<double>(v.integer) : v.real;
}

bool IsNumeric(const CriteriaValue& v) {
  return v.kind == CriteriaValue::Kind::Integer || v.kind == CriteriaValue::Kind::Real;
}

// A cursor over text it doesn't own, so the text must outlive it. Peek, AtEnd, Keyword and Name
// skip blanks first, and a failed Keyword consumes nothing else. Rest and Advance skip none, which
// lets quoted text keep its spaces.
class Lexer {
 public:
  explicit Lexer(std::string_view s) : m_s(s) {}
  void Blank() {
    while (m_p < m_s.size() && std::isspace(static_cast<unsigned char>(m_s[m_p]))) ++m_p;
  }
  bool AtEnd() {
    Blank();
    return m_p >= m_s.size();
  }
  char Peek() {
    Blank();
    return m_p < m_s.size() ? m_s[m_p] : '\0';
  }
  size_t Pos() const { return m_p; }
  // There is no bounds check: callers advance only over characters they have already seen. Beyond
  // the end, substr in Rest would throw and the subtraction in Keyword would wrap.
  void Advance(size_t n = 1) { m_p += n; }
  std::string_view Rest() { return m_s.substr(m_p); }

  // A keyword ends at a character that cannot continue a name.
  bool Keyword(std::string_view kw) {
    Blank();
    if (m_s.size() - m_p < kw.size() || !EqualsNoCase(m_s.substr(m_p, kw.size()), kw)) return false;
    const size_t end = m_p + kw.size();
    // Without this test a name such as "ORDER" would be taken for the keyword OR followed by
    // "DER".
    if (end < m_s.size() && NameChar(m_s[end])) return false;
    m_p = end;
    return true;
  }
  static bool NameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || c == '.' ||
           (static_cast<unsigned char>(c) >= 0x80);
  }

  std::optional<std::string> Name() {
    Blank();
    if (m_p >= m_s.size()) return std::nullopt;
    const char open = m_s[m_p];
    // Brackets or backquotes allow names with spaces or punctuation. There is no escape for the
    // closing mark, and an empty or unclosed name fails with the position still on the opening
    // mark.
    if (open == '[' || open == '`') {
      const char close = open == '[' ? ']' : '`';
      const size_t end = m_s.find(close, m_p + 1);
      if (end == std::string_view::npos || end == m_p + 1) return std::nullopt;
      std::string name(m_s.substr(m_p + 1, end - m_p - 1));
      m_p = end + 1;
      return name;
    }
    const size_t start = m_p;
    while (m_p < m_s.size() && NameChar(m_s[m_p])) ++m_p;
    if (m_p == start) return std::nullopt;
    return std::string(m_s.substr(start, m_p - start));
  }

 private:
  std::string_view m_s;
  size_t m_p = 0;
};

// Precedence comes from the call chain: Expression handles OR, Term handles AND, Factor handles
// parentheses. Each returns a node index, or -1 for a syntax error, which is passed straight up.
// For "a=1 OR b=2 AND c=3" the comparisons become nodes 0, 1 and 2, And(1,2) is node 3 and Or(0,3)
// is node 4, the root. Links are indexes because pointers would break when the vector grows.
class Parser {
 public:
  Parser(std::string_view s, std::vector<Criteria::Node>& nodes) : m_lex(s), m_nodes(nodes) {}

  int Expression(int depth) {
    // Depth rises by one per open parenthesis, so this bounds the recursion on deeply nested
    // input.
    if (depth > 200) return -1;
    int left = Term(depth);
    while (left >= 0 && m_lex.Keyword("OR")) {
      const int right = Term(depth);
      if (right < 0) return -1;
      left = Join(Criteria::Node::Type::Or, left, right);
    }
    return left;
  }
  size_t Pos() const { return m_lex.Pos(); }
  bool AtEnd() { return m_lex.AtEnd(); }

 private:
  int Join(Criteria::Node::Type type, int left, int right) {
    Criteria::Node n;
    n.type = type;
    n.left = left;
    n.right = right;
    m_nodes.push_back(std::move(n));
    return static_cast<int>(m_nodes.size() - 1);
  }

  int Term(int depth) {
    int left = Factor(depth);
    while (left >= 0 && m_lex.Keyword("AND")) {
      const int right = Factor(depth);
      if (right < 0) return -1;
      left = Join(Criteria::Node::Type::And, left, right);
    }
    return left;
  }

  int Factor(int depth) {
    if (m_lex.Peek() == '(') {
      m_lex.Advance();
      const int inner = Expression(depth + 1);
      if (inner < 0 || m_lex.Peek() != ')') return -1;
      m_lex.Advance();
      return inner;
    }
    return Comparison();
  }

  int Comparison() {
    auto name = m_lex.Name();
    if (!name || EqualsNoCase(*name, "AND") || EqualsNoCase(*name, "OR")) return -1;
    Criteria::Node n;
    n.field = std::move(*name);
    if (m_lex.Keyword("IS")) {
      n.op = m_lex.Keyword("NOT") ? CriteriaOp::IsNotNull : CriteriaOp::IsNull;
      if (!m_lex.Keyword("NULL")) return -1;
      return Push(std::move(n));
    }
    if (m_lex.Keyword("LIKE")) {
      n.op = CriteriaOp::Like;
    } else {
      // The Peek is there for its side effect: it skips blanks so that Rest starts at the
      // operator.
      const std::string_view r = (m_lex.Peek(), m_lex.Rest());
      // The two-character operators must be tested first; otherwise "<=" would match "<" and leave
      // "=" to be read as the literal.
      if (r.substr(0, 2) == "<>") n.op = CriteriaOp::Ne, m_lex.Advance(2);
      else if (r.substr(0, 2) == "<=") n.op = CriteriaOp::Le, m_lex.Advance(2);
      else if (r.substr(0, 2) == ">=") n.op = CriteriaOp::Ge, m_lex.Advance(2);
      else if (r.substr(0, 1) == "=") n.op = CriteriaOp::Eq, m_lex.Advance();
      else if (r.substr(0, 1) == "<") n.op = CriteriaOp::Lt, m_lex.Advance();
      else if (r.substr(0, 1) == ">") n.op = CriteriaOp::Gt, m_lex.Advance();
      else return -1;
    }
    if (!Literal(n)) return -1;
    // Comparing with NULL is rewritten as a null test, since Eval fails any other operator on a
    // null field. "x = NULL" acts as "x IS NULL" and "x <> NULL" as "x IS NOT NULL"; other
    // operators with NULL are a syntax error.
    if (n.literal.kind == CriteriaValue::Kind::Null) {
      if (n.op == CriteriaOp::Eq) n.op = CriteriaOp::IsNull;
      else if (n.op == CriteriaOp::Ne) n.op = CriteriaOp::IsNotNull;
      else return -1;
    }
    if (n.op == CriteriaOp::Like && n.literal.kind != CriteriaValue::Kind::Text) return -1;
    return Push(std::move(n));
  }

  int Push(Criteria::Node n) {
    m_nodes.push_back(std::move(n));
    return static_cast<int>(m_nodes.size() - 1);
  }

  bool Literal(Criteria::Node& n) {
    const char c = m_lex.Peek();
    if (c == '\'' || c == '"') {
      m_lex.Advance();
      std::string text;
      for (;;) {
        const std::string_view r = m_lex.Rest();
        if (r.empty()) return false;
        // A doubled quote stands for one quote character, so 'it''s' yields it's. The other kind
        // of quote needs no doubling.
        if (r[0] == c) {
          if (r.size() > 1 && r[1] == c) {
            text += c;
            m_lex.Advance(2);
            continue;
          }
          m_lex.Advance();
          break;
        }
        text += r[0];
        m_lex.Advance();
      }
      n.literalText = std::move(text);
      // Only the kind is set here. The characters stay in literalText, and literal.text is filled
      // from it after parsing, once the vector has stopped moving its nodes.
      n.literal = CriteriaValue::Str({});
      return true;
    }
    if (c == '#') {
      m_lex.Advance();
      const std::string_view r = m_lex.Rest();
      const size_t end = r.find('#');
      if (end == std::string_view::npos) return false;
      auto date = ParseCriteriaDate(r.substr(0, end));
      if (!date) return false;
      m_lex.Advance(end + 1);
      n.literal = CriteriaValue::Dt(*date);
      return true;
    }
    if (m_lex.Keyword("NULL")) {
      n.literal = CriteriaValue::Null();
      return true;
    }
    const std::string_view r = m_lex.Rest();
    size_t len = 0;
    // A sign belongs to the number only at its start or right after an e, so "1e-5" is one literal
    // while "5-3" ends after the 5. Letters are gathered too, which makes "5abc" fail as a whole
    // instead of leaving "abc" behind.
    while (len < r.size() && (std::isalnum(static_cast<unsigned char>(r[len])) || r[len] == '.' ||
                              ((r[len] == '-' || r[len] == '+') &&
                               (len == 0 || r[len - 1] == 'e' || r[len - 1] == 'E'))))
      ++len;
    auto number = ReadNumber(r.substr(0, len));
    if (!number) return false;
    m_lex.Advance(len);
    n.literal = *number;
    return true;
  }

  Lexer m_lex;
  std::vector<Criteria::Node>& m_nodes;
};

bool CompareResult(CriteriaOp op, int c) {
  switch (op) {
    case CriteriaOp::Eq: return c == 0;
    case CriteriaOp::Ne: return c != 0;
    case CriteriaOp::Lt: return c < 0;
    case CriteriaOp::Gt: return c > 0;
    case CriteriaOp::Le: return c <= 0;
    case CriteriaOp::Ge: return c >= 0;
    // Like and the null tests land here; Eval settles them before it calls this.
    default: return false;
  }
}

// Brings a field value to the literal's kind where it can be read as one.
std::optional<CriteriaValue> Coerce(const CriteriaValue& v, const CriteriaValue& lit) {
  using K = CriteriaValue::Kind;
  if (lit.kind == K::Text) {
    if (v.kind == K::Text) return v;
    return std::nullopt;  // numbers and dates against a text: handled by the caller
  }
  if (lit.kind == K::Date) {
    if (v.kind == K::Date) return v;
    // A plain number is taken as an OLE day count, the same scale ParseCriteriaDate returns.
    if (IsNumeric(v)) return CriteriaValue::Dt(AsReal(v));
    if (v.kind == K::Text) {
      auto d = ParseCriteriaDate(v.text);
      if (d) return CriteriaValue::Dt(*d);
    }
    return std::nullopt;
  }
  // numeric literal
  if (IsNumeric(v)) return v;
  if (v.kind == K::Date) return CriteriaValue::Dbl(v.real);
  if (v.kind == K::Text) return ReadNumber(v.text);
  return std::nullopt;
}

}  // namespace

// Reads y-m-d or m/d/y with an optional time, and returns OLE days with the time as a fraction.
// Blanks around the text are ignored; any other leftover character makes it fail.
std::optional<double> ParseCriteriaDate(std::string_view t) {
  auto trim = [](std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
  };
  t = trim(t);
  int f[6] = {0, 0, 0, 0, 0, 0};
  char seps[2] = {0, 0};
  size_t p = 0;
  auto readInt = [&](int& out, int maxDigits) {
    size_t start = p;
    long v = 0;
    while (p < t.size() && std::isdigit(static_cast<unsigned char>(t[p])) && p - start < static_cast<size_t>(maxDigits))
      v = v * 10 + (t[p++] - '0');
    out = static_cast<int>(v);
    return p > start;
  };
  if (!readInt(f[0], 4) || p >= t.size()) return std::nullopt;
  seps[0] = t[p];
  if (seps[0] != '-' && seps[0] != '/') return std::nullopt;
  ++p;
  if (!readInt(f[1], 2) || p >= t.size() || t[p] != seps[0]) return std::nullopt;
  ++p;
  if (!readInt(f[2], 4)) return std::nullopt;
  int year, month, day;
  if (seps[0] == '-') year = f[0], month = f[1], day = f[2];
  else year = f[2], month = f[0], day = f[1];  // US order m/d/y, as ADO reads it
  // Two-digit years pivot at 30 in the slash form only: 29 becomes 2029 and 30 becomes 1930. With
  // dashes the year is kept as written, so ValidDate refuses one below 100.
  if (seps[0] == '/' && year < 100) year += year < 30 ? 2000 : 1900;
  int hour = 0, minute = 0, second = 0;
  std::string_view rest = trim(t.substr(p));
  if (!rest.empty() && (rest[0] == 'T' || rest[0] == 't')) rest = rest.substr(1);
  if (!rest.empty()) {
    // readInt captures t and p by reference, so resetting both makes it read the time part from
    // its start.
    t = rest;
    p = 0;
    if (!readInt(hour, 2) || p >= t.size() || t[p] != ':') return std::nullopt;
    ++p;
    if (!readInt(minute, 2)) return std::nullopt;
    if (p < t.size() && t[p] == ':') {
      ++p;
      if (!readInt(second, 2)) return std::nullopt;
    }
    std::string_view tail = trim(t.substr(p));
    if (!tail.empty()) {
      const bool pm = EqualsNoCase(tail, "PM");
      if (!pm && !EqualsNoCase(tail, "AM")) return std::nullopt;
      if (hour < 1 || hour > 12) return std::nullopt;
      // The remainder turns 12 into 0 before the PM offset is added: 12 AM gives 0, 12 PM gives 12
      // and 1 PM gives 13.
      hour = hour % 12 + (pm ? 12 : 0);
    }
    if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
  }
  if (!ValidDate(year, month, day)) return std::nullopt;
  const int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  const double frac = (hour * 3600 + minute * 60 + second) / 86400.0;
  // OLE dates before the epoch carry the time as a positive fraction after the minus sign.
  return days >= 0 ? static_cast<double>(days) + frac : static_cast<double>(days) - frac;
}

// Gives a three-way order over mixed kinds: nulls first and equal to each other, then numbers and
// dates, then texts.
int CompareCriteriaValues(const CriteriaValue& a, const CriteriaValue& b) {
  using K = CriteriaValue::Kind;
  if (a.kind == K::Null || b.kind == K::Null) {
    if (a.kind == b.kind) return 0;
    return a.kind == K::Null ? -1 : 1;
  }
  if (a.kind == K::Text && b.kind == K::Text) return CompareText(a.text, b.text);
  // Integers are compared directly because a double can't tell all values beyond 2^53 apart.
  if (a.kind == K::Integer && b.kind == K::Integer) return a.integer < b.integer ? -1 : (a.integer > b.integer ? 1 : 0);
  if (a.kind != K::Text && b.kind != K::Text) {
    const double x = AsReal(a), y = AsReal(b);
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  // A text against a number or date: numbers and dates first.
  return a.kind == K::Text ? 1 : -1;
}

// Both * and % match any run, even an empty one, anywhere in the pattern; every other character
// matches itself, ignoring ASCII case. Text "aab" against "*ab" first matches the leading a, fails
// on b, then restarts with the star covering one character and succeeds. Going back to the latest
// wildcard is enough, since an earlier one could gain nothing by taking more.
bool LikeMatch(std::string_view text, std::string_view pattern) {
  // Iterative glob with backtracking to the last wildcard.
  size_t t = 0, p = 0, starP = std::string_view::npos, starT = 0;
  while (t < text.size()) {
    if (p < pattern.size() && (pattern[p] == '*' || pattern[p] == '%')) {
      starP = p++;
      starT = t;
    } else if (p < pattern.size() && Fold(pattern[p]) == Fold(text[t])) {
      ++p;
      ++t;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      t = ++starT;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && (pattern[p] == '*' || pattern[p] == '%')) ++p;
  return p == pattern.size();
}

std::optional<Criteria> Criteria::Parse(std::string_view text, size_t* errorOffset) {
  Criteria c;
  Parser parser(text, c.m_nodes);
  const int root = parser.Expression(0);
  // AtEnd rejects text left after a complete expression, as in "a=1 b=2", and its blank skipping
  // puts the reported offset on the leftover itself.
  if (root < 0 || !parser.AtEnd()) {
    if (errorOffset) *errorOffset = parser.Pos();
    return std::nullopt;
  }
  for (auto& n : c.m_nodes)
    if (n.type == Node::Type::Compare && n.literal.kind == CriteriaValue::Kind::Text) n.literal.text = n.literalText;
  c.m_root = root;
  return c;
}

// Calls resolve once per comparison, so a field used twice is looked up twice. A negative result
// means unknown and stops the loop, leaving earlier nodes bound and later ones not.
bool Criteria::Bind(const std::function<int(std::string_view)>& resolve, std::string* unknown) {
  for (auto& n : m_nodes) {
    if (n.type != Node::Type::Compare) continue;
    n.column = resolve(n.field);
    if (n.column < 0) {
      if (unknown) *unknown = n.field;
      return false;
    }
  }
  // Texts were re-pointed after the vector settled; keep them valid after copies too.
  for (auto& n : m_nodes)
    if (n.type == Node::Type::Compare && n.literal.kind == CriteriaValue::Kind::Text) n.literal.text = n.literalText;
  return true;
}

bool Criteria::Matches(const std::function<CriteriaValue(int)>& value) const {
  return m_root >= 0 && Eval(m_root, value);
}

bool Criteria::Eval(int index, const std::function<CriteriaValue(int)>& value) const {
  const Node& n = m_nodes[static_cast<size_t>(index)];
  if (n.type == Node::Type::And) return Eval(n.left, value) && Eval(n.right, value);
  if (n.type == Node::Type::Or) return Eval(n.left, value) || Eval(n.right, value);
  const CriteriaValue v = value(n.column);
  if (n.op == CriteriaOp::IsNull) return v.kind == CriteriaValue::Kind::Null;
  if (n.op == CriteriaOp::IsNotNull) return v.kind != CriteriaValue::Kind::Null;
  // A null field fails all remaining operators, including <>. The grammar has no way to negate a
  // condition, so false can stand in for an unknown result.
  if (v.kind == CriteriaValue::Kind::Null) return false;
  CriteriaValue lit = n.literal;
  if (lit.kind == CriteriaValue::Kind::Text) lit.text = n.literalText;
  if (n.op == CriteriaOp::Like) {
    if (v.kind != CriteriaValue::Kind::Text) {
      // A number matched against a pattern: by its decimal text.
      char buf[40];
      auto r = v.kind == CriteriaValue::Kind::Integer ? std::to_chars(buf, buf + sizeof buf, v.integer)
                                                       : std::to_chars(buf, buf + sizeof buf, v.real);
      return LikeMatch(std::string_view(buf, static_cast<size_t>(r.ptr - buf)), lit.text);
    }
    return LikeMatch(v.text, lit.text);
  }
  // Has to come before Coerce, which gives up on a text literal against another kind. Two texts
  // skip this branch and compare as text, so '10' sorts before '9'.
  if (lit.kind == CriteriaValue::Kind::Text && v.kind != CriteriaValue::Kind::Text) {
    // The literal text read as the field's kind ('5' against a number).
    std::optional<CriteriaValue> l2;
    if (v.kind == CriteriaValue::Kind::Date) {
      auto d = ParseCriteriaDate(lit.text);
      if (d) l2 = CriteriaValue::Dt(*d);
    } else {
      l2 = ReadNumber(lit.text);
    }
    if (!l2) return false;
    return CompareResult(n.op, CompareCriteriaValues(v, *l2));
  }
  auto cv = Coerce(v, lit);
  // A value that can't be read as the literal's kind fails every operator: a field holding "abc"
  // doesn't match <> 5 either.
  if (!cv) return false;
  return CompareResult(n.op, CompareCriteriaValues(*cv, lit));
}

// Reads "name [ASC|DESC], ..." with ascending as the default. Blank text is valid and gives an
// empty list, while a trailing comma fails because a name must follow it.
std::optional<std::vector<SortKey>> ParseSort(std::string_view text, size_t* errorOffset) {
  std::vector<SortKey> keys;
  Lexer lex(text);
  if (lex.AtEnd()) return keys;
  for (;;) {
    auto name = lex.Name();
    if (!name) {
      if (errorOffset) *errorOffset = lex.Pos();
      return std::nullopt;
    }
    SortKey key;
    key.field = std::move(*name);
    if (lex.Keyword("DESC")) key.descending = true;
    else lex.Keyword("ASC");
    keys.push_back(std::move(key));
    if (lex.AtEnd()) break;
    if (lex.Peek() != ',') {
      if (errorOffset) *errorOffset = lex.Pos();
      return std::nullopt;
    }
    lex.Advance();
  }
  return keys;
}

}  // namespace ado
