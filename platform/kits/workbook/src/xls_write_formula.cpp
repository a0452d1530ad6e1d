// Cell formulas as tokens in reverse Polish order, the way .xls files store
// them: references (relative or $absolute parts), areas, numbers, texts,
// booleans, error values, the arithmetic, text and comparison operators,
// unary signs, percent, parentheses and a table of common functions.
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>

#include "xls_write.h"

namespace platform::workbook::detail {

namespace {

// Token ids.
enum : uint8_t {
  // The values are the file format's own, and the operators count up from 0x03 in its order, so
  // kNe comes out as 0x0E; a new enumerator among them would shift the rest.
  kAdd = 0x03,
  kSub,
  kMul,
  kDiv,
  kPower,
  kConcat,
  kLt,
  kLe,
  kEq,
  kGe,
  kGt,
  kNe,
  kUplus = 0x12,
  kUminus = 0x13,
  kPercent = 0x14,
  kParen = 0x15,
  kMissArg = 0x16,
  kStr = 0x17,
  kErr = 0x1C,
  kBool = 0x1D,
  kInt = 0x1E,
  kNum = 0x1F,
  kFuncV = 0x41,
  kFuncVarV = 0x42,
  kRefV = 0x44,
  kAreaV = 0x45,
};
// Subtracted from a value-class id it gives the reference-class one: kRefV 0x44 becomes 0x24,
// kAreaV 0x45 becomes 0x25.
constexpr uint8_t kReferenceClass = 0x20;
constexpr uint8_t kAttr = 0x19, kAttrIf = 0x02, kAttrSkip = 0x08;
constexpr uint16_t kIfId = 1;  // ptgRef/ptgArea as references (SUM's arguments)

// One row of the table call() searches. Where fixed is set, minArgs equals maxArgs, since the
// token of such a function carries no count.
struct Function {
  const char* name;
  uint16_t id;
  uint8_t minArgs, maxArgs;
  bool fixed;      // fixed argument count (ptgFunc), else ptgFuncVar
  bool takesRefs;  // its arguments are references (ranges) rather than values
};

constexpr Function kFunctions[] = {
    {"COUNT", 0, 0, 30, false, true},    {"IF", 1, 2, 3, false, false},
    {"ISNA", 2, 1, 1, true, false},      {"ISERROR", 3, 1, 1, true, false},
    {"SUM", 4, 1, 30, false, true},      {"AVERAGE", 5, 1, 30, false, true},
    {"MIN", 6, 1, 30, false, true},      {"MAX", 7, 1, 30, false, true},
    {"NA", 10, 0, 0, true, false},       {"SQRT", 20, 1, 1, true, false},
    {"ABS", 24, 1, 1, true, false},      {"INT", 25, 1, 1, true, false},
    {"ROUND", 27, 2, 2, true, false},    {"LEN", 32, 1, 1, true, false},
    {"AND", 36, 1, 30, false, true},     {"OR", 37, 1, 30, false, true},
    {"NOT", 38, 1, 1, true, false},      {"MOD", 39, 2, 2, true, false},
    {"NOW", 74, 0, 0, true, false},      {"COUNTA", 169, 0, 30, false, true},
    {"ROUNDUP", 212, 2, 2, true, false}, {"ROUNDDOWN", 213, 2, 2, true, false},
    {"TODAY", 221, 0, 0, true, false},   {"CONCATENATE", 336, 1, 30, false, false},
};

struct ErrorLiteral {
  const char16_t* text;
  uint8_t code;
};
constexpr ErrorLiteral kErrors[] = {{u"#NULL!", 0x00}, {u"#DIV/0!", 0x07}, {u"#VALUE!", 0x0F}, {u"#REF!", 0x17},
                                    {u"#NAME?", 0x1D}, {u"#NUM!", 0x24},   {u"#N/A", 0x2A}};

// Limits the recursion through parentheses, function arguments and unary signs, and with it the
// stack a long formula can take.
constexpr int kMaxDepth = 64;
// Tested once, when run() has read the whole text. It also covers the 16-bit jump distances of IF:
// a formula long enough to overflow one is refused by this limit.
constexpr size_t kMaxTokens = 6000;  // stays inside one record

char16_t Upper(char16_t c) { return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c; }
bool IsLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// A recursive descent parser that writes while it reads: a parsing method that returns true has
// moved i_ past its piece and appended that piece's tokens. After false, position and output are
// left half way and the whole compilation is given up.
class Compiler {
 public:
  Compiler(std::u16string_view text, std::string* out) : s_(text), out_(out) {}

  bool run() {
    out_->clear();
    if (!expr(0)) return false;
    skipSpace();
    // Text left over after a complete expression is a failure: in "A1 B1" expr() stops at the B.
    return i_ == s_.size() && out_->size() <= kMaxTokens;
  }

 private:
  void put8(uint8_t v) { out_->push_back(static_cast<char>(v)); }
  void put16(uint16_t v) {
    put8(static_cast<uint8_t>(v));
    put8(static_cast<uint8_t>(v >> 8));
  }

  void skipSpace() {
    while (i_ < s_.size() && (s_[i_] == u' ' || s_[i_] == u'\n' || s_[i_] == u'\r' || s_[i_] == u'\t')) ++i_;
  }
  // Moves past white space even when the answer is false. After true, i_ stands on c itself, which
  // is why callers may step over it with a bare ++i_.
  bool peek(char16_t c) {
    skipSpace();
    return i_ < s_.size() && s_[i_] == c;
  }
  bool eat(char16_t c) {
    if (!peek(c)) return false;
    ++i_;
    return true;
  }

  // Binary operators by level, lowest first: comparisons, &, + -, * /, ^.
  bool expr(int depth) {
    if (depth > kMaxDepth) return false;
    if (!concat(depth)) return false;
    for (;;) {
      skipSpace();
      uint8_t op = 0;
      std::u16string_view rest = s_.substr(i_);
      size_t len = 1;
      // The two-character operators are tried first; otherwise "<=" would be taken as "<" and the
      // next operand would start with "=", which primary() refuses.
      if (rest.starts_with(u"<>"))
        op = kNe, len = 2;
      else if (rest.starts_with(u"<="))
        op = kLe, len = 2;
      else if (rest.starts_with(u">="))
        op = kGe, len = 2;
      else if (rest.starts_with(u"<"))
        op = kLt;
      else if (rest.starts_with(u">"))
        op = kGt;
      else if (rest.starts_with(u"="))
        op = kEq;
      if (!op) return true;
      i_ += len;
      if (!concat(depth)) return false;
      put8(op);
    }
  }
  bool concat(int depth) {
    if (!additive(depth)) return false;
    while (eat(u'&')) {
      if (!additive(depth)) return false;
      put8(kConcat);
    }
    return true;
  }
  bool additive(int depth) {
    if (!term(depth)) return false;
    for (;;) {
      const uint8_t op = peek(u'+') ? kAdd : peek(u'-') ? kSub : 0;
      if (!op) return true;
      ++i_;
      if (!term(depth)) return false;
      // The operator follows its right operand at once, so equal levels group to the left: 1-2+3
      // becomes 1 2 - 3 +.
      put8(op);
    }
  }
  bool term(int depth) {
    if (!power(depth)) return false;
    for (;;) {
      const uint8_t op = peek(u'*') ? kMul : peek(u'/') ? kDiv : 0;
      if (!op) return true;
      ++i_;
      if (!power(depth)) return false;
      put8(op);
    }
  }
  bool power(int depth) {
    if (!percent(depth)) return false;
    // Groups to the left as well: 2^3^2 becomes 2 3 ^ 2 ^, which is 64 and not 512.
    while (eat(u'^')) {
      if (!percent(depth)) return false;
      put8(kPower);
    }
    return true;
  }
  bool percent(int depth) {
    // Signs are read below percent and power, so they bind tighter: -2^2 becomes 2, unary minus,
    // 2, ^, which gives 4.
    if (!unary(depth)) return false;
    while (eat(u'%')) put8(kPercent);
    return true;
  }
  bool unary(int depth) {
    // A run of signs such as ---1 recurses here without passing through expr(), so the depth is
    // tested again.
    if (depth > kMaxDepth) return false;
    if (eat(u'-')) {
      if (!unary(depth + 1)) return false;
      put8(kUminus);
      return true;
    }
    if (eat(u'+')) {
      if (!unary(depth + 1)) return false;
      put8(kUplus);
      return true;
    }
    return primary(depth);
  }

  bool primary(int depth) {
    skipSpace();
    if (i_ >= s_.size()) return false;
    const char16_t c = s_[i_];
    if (c == u'(') {
      ++i_;
      if (!expr(depth + 1) || !eat(u')')) return false;
      put8(kParen);
      return true;
    }
    if (c == u'"') return text();
    if (IsDigit(c) || c == u'.') return number();
    if (c == u'#') {
      for (const ErrorLiteral& e : kErrors) {
        const std::u16string_view t(e.text);
        if (s_.substr(i_, t.size()).size() == t.size() &&
            std::equal(t.begin(), t.end(), s_.begin() + i_, [](char16_t a, char16_t b) { return a == Upper(b); })) {
          i_ += t.size();
          put8(kErr);
          put8(e.code);
          return true;
        }
      }
      return false;
    }
    if (IsLetter(c) || c == u'$' || c == u'_') return word(depth);
    return false;
  }

  // Called with i_ on the opening quote. A doubled quote stands for one: "a""b" yields the three
  // characters a"b. A text without its closing quote fails.
  bool text() {
    std::u16string t;
    ++i_;
    for (;;) {
      if (i_ >= s_.size()) return false;
      if (s_[i_] == u'"') {
        if (i_ + 1 < s_.size() && s_[i_ + 1] == u'"') {
          t.push_back(u'"');
          i_ += 2;
          continue;
        }
        ++i_;
        break;
      }
      t.push_back(s_[i_++]);
    }
    if (t.size() > 255) return false;
    // One character above 0xFF makes the whole text two bytes per character; the byte after the
    // length tells which form follows. The length counts characters in both.
    bool wide = false;
    for (char16_t ch : t) wide = wide || ch > 0xFF;
    put8(kStr);
    put8(static_cast<uint8_t>(t.size()));
    put8(wide ? 1 : 0);
    for (char16_t ch : t) wide ? put16(ch) : put8(static_cast<uint8_t>(ch));
    return true;
  }

  bool number() {
    std::string a;
    while (i_ < s_.size() && (IsDigit(s_[i_]) || s_[i_] == u'.')) a.push_back(static_cast<char>(s_[i_++]));
    if (i_ < s_.size() && (s_[i_] == u'e' || s_[i_] == u'E')) {
      size_t j = i_ + 1;
      std::string e = "e";
      if (j < s_.size() && (s_[j] == u'+' || s_[j] == u'-')) e.push_back(static_cast<char>(s_[j++]));
      if (j < s_.size() && IsDigit(s_[j])) {
        while (j < s_.size() && IsDigit(s_[j])) e.push_back(static_cast<char>(s_[j++]));
        a += e;
        i_ = j;
      }
    }
    double v = 0;
    const auto r = std::from_chars(a.data(), a.data() + a.size(), v);
    if (r.ec != std::errc() || r.ptr != a.data() + a.size()) return false;
    // Whole numbers up to 65535 take 3 bytes rather than 9, so 2e3 is stored as the integer 2000.
    // The range is tested before the cast, as converting a double outside it to uint16_t is
    // undefined.
    if (v >= 0 && v <= 65535 && v == static_cast<double>(static_cast<uint16_t>(v))) {
      put8(kInt);
      put16(static_cast<uint16_t>(v));
    } else {
      put8(kNum);
      char b[8];
      std::memcpy(b, &v, 8);
      out_->append(b, 8);
    }
    return true;
  }

  // A cell address such as A1, $B$2, C$3; false if the text is none.
  static bool ParseRef(std::u16string_view w, uint16_t* row, uint16_t* col) {
    size_t k = 0;
    const bool colAbs = k < w.size() && w[k] == u'$';
    if (colAbs) ++k;
    // Letters are digits of base 26 from A=1 to Z=26: AB gives 1*26+2 = 28, column index 27. The
    // loop admits a fourth letter so that the next test can refuse it.
    int c = 0, letters = 0;
    while (k < w.size() && IsLetter(w[k]) && letters < 4) c = c * 26 + (Upper(w[k++]) - u'A' + 1), ++letters;
    if (!letters || letters > 3) return false;
    const bool rowAbs = k < w.size() && w[k] == u'$';
    if (rowAbs) ++k;
    if (k >= w.size()) return false;
    long r = 0;
    for (; k < w.size(); ++k) {
      if (!IsDigit(w[k]) || r > 1000000) return false;
      r = r * 10 + (w[k] - u'0');
    }
    // After this test r-1 fits 16 bits and c-1 fits 8, leaving the top bits of col free to mark
    // relative parts: C$3 gives row 2 and col 0x4002, column relative and row absolute.
    if (r < 1 || r > 65536 || c > 256) return false;
    *row = static_cast<uint16_t>(r - 1);
    *col = static_cast<uint16_t>((c - 1) | (colAbs ? 0 : 0x4000) | (rowAbs ? 0 : 0x8000));
    return true;
  }

  std::u16string_view readWord() {
    const size_t start = i_;
    while (i_ < s_.size() &&
           (IsLetter(s_[i_]) || IsDigit(s_[i_]) || s_[i_] == u'$' || s_[i_] == u'_' || s_[i_] == u'.'))
      ++i_;
    return s_.substr(start, i_ - start);
  }

  bool word(int depth) {
    const std::u16string_view w = readWord();
    if (i_ < s_.size() && s_[i_] == u'(') {
      ++i_;
      return call(w, depth);
    }
    if (i_ < s_.size() && s_[i_] == u'!') return false;  // another sheet
    uint16_t r1, c1;
    if (ParseRef(w, &r1, &c1)) {
      if (i_ < s_.size() && s_[i_] == u':') {
        ++i_;
        uint16_t r2, c2;
        if (!ParseRef(readWord(), &r2, &c2)) return false;
        // Both rows come before both columns: A1:B2 becomes 45, 00 00, 01 00, 00 C0, 01 C0, nine
        // bytes in all.
        put8(kAreaV);
        put16(r1);
        put16(r2);
        put16(c1);
        put16(c2);
        return true;
      }
      put8(kRefV);
      put16(r1);
      put16(c1);
      return true;
    }
    std::u16string up;
    for (char16_t ch : w) up.push_back(Upper(ch));
    if (up == u"TRUE" || up == u"FALSE") {
      put8(kBool);
      put8(up == u"TRUE" ? 1 : 0);
      return true;
    }
    return false;  // a defined name
  }

  // One argument of a function; an empty one is a missing argument.
  bool argument(const Function& fn, int depth) {
    if (peek(u',') || peek(u')')) {
      put8(kMissArg);
      return true;
    }
    const size_t start = out_->size();
    if (!expr(depth + 1)) return false;
    // A lone reference or area given to SUM and the like is passed as a reference.
    const size_t len = out_->size() - start;
    const auto id = static_cast<uint8_t>((*out_)[start]);
    // The length shows that nothing follows the reference. A1+B1 also starts with kRefV but is 11
    // bytes long and stays a value.
    if (fn.takesRefs && ((id == kRefV && len == 5) || (id == kAreaV && len == 9)))
      (*out_)[start] = static_cast<char>(id - kReferenceClass);
    return true;
  }

  void patch16(size_t at, size_t v) {
    (*out_)[at] = static_cast<char>(v & 0xFF);
    (*out_)[at + 1] = static_cast<char>((v >> 8) & 0xFF);
  }

  // IF(condition, then[, else]) with the jumps spreadsheet programs expect:
  // after the condition a conditional jump over the "then" branch, after each
  // branch a jump to the end.
  bool callIf(const Function& fn, int depth) {
    if (!argument(fn, depth) || !eat(u',')) return false;
    // The distances are unknown until the branches are written, so both jumps go out with 0 and
    // are patched later. In IF(A1,1,2) the condition takes bytes 0-4, this jump 5-8 and the number
    // 1 bytes 9-11.
    const size_t ifAt = out_->size();
    put8(kAttr);
    put8(kAttrIf);
    put16(0);
    if (!argument(fn, depth)) return false;
    const size_t skipAt = out_->size();
    put8(kAttr);
    put8(kAttrSkip);
    put16(0);
    // Counts from the end of the conditional jump to just past the skip after "then". In
    // IF(A1,1,2) the size is now 16 and ifAt is 5, which gives 7: 3 bytes of number and 4 of skip.
    patch16(ifAt + 2, out_->size() - (ifAt + 4));
    int args = 2;
    if (eat(u',')) {
      if (!argument(fn, depth)) return false;
      args = 3;
      put8(kAttr);
      put8(kAttrSkip);
      put16(3);  // over the function token (4 bytes) less one
    }
    if (!eat(u')')) return false;
    // With an else branch the first skip passes that branch, its own skip and this token. In
    // IF(A1,1,2) skipAt is 12 and the size ends at 27, so it holds 27-16-1 = 10; without an else
    // it passes this token alone and holds 3.
    put8(kFuncVarV);
    put8(static_cast<uint8_t>(args));
    put16(fn.id);
    // A skip counts the bytes it jumps over less one.
    patch16(skipAt + 2, args == 3 ? out_->size() - (skipAt + 4) - 1 : 3);
    return true;
  }

  bool call(std::u16string_view name, int depth) {
    const Function* fn = nullptr;
    for (const Function& f : kFunctions) {
      const size_t n = std::strlen(f.name);
      if (n != name.size()) continue;
      bool same = true;
      for (size_t k = 0; k < n && same; ++k) same = Upper(name[k]) == static_cast<char16_t>(f.name[k]);
      if (same) fn = &f;
    }
    if (!fn) return false;
    if (fn->id == kIfId) return callIf(*fn, depth);
    int args = 0;
    // An empty list has to be caught before argument(), which would record a missing argument and
    // count it: NA() takes none.
    if (!eat(u')')) {
      for (;;) {
        if (!argument(*fn, depth)) return false;
        ++args;
        if (eat(u')')) break;
        if (!eat(u',')) return false;
      }
    }
    if (args < fn->minArgs || args > fn->maxArgs) return false;
    // A fixed function needs no count, as its id implies it; the others store the count before the
    // id.
    if (fn->fixed) {
      put8(kFuncV);
      put16(fn->id);
    } else {
      put8(kFuncVarV);
      put8(static_cast<uint8_t>(args));
      put16(fn->id);
    }
    return true;
  }

  std::u16string_view s_;
  std::string* out_;
  size_t i_ = 0;
};

}  // namespace

// run() empties tokens first and a failure empties it again, so the caller sees either a whole
// formula or nothing. An empty text fails, since its first operand is missing.
bool CompileXlsFormula(std::u16string_view text, std::string* tokens) {
  if (!tokens) return false;
  Compiler c(text, tokens);
  if (c.run() && !tokens->empty()) return true;
  tokens->clear();
  return false;
}

}  // namespace platform::workbook::detail
