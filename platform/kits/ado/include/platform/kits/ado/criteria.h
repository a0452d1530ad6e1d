#pragma once
// Criteria of the recordset's Find, Filter and Sort: a parser of the ADO
// criteria texts into a compiled form that the client cursor evaluates row by
// row, without any COM shape (values come in as CriteriaValue).
//
// Contract
//   - Filter/Find: comparisons "field op value" with op one of = <> < > <= >=
//     or LIKE; "field IS NULL", "field IS NOT NULL" (and "= NULL", "<> NULL");
//     joined by AND and OR (AND binds tighter) with parentheses. Keywords are
//     case-insensitive. A field is a plain name (letters, digits, '_', '$',
//     '.'), a [bracketed name] or a `back-quoted name`.
//   - Values: 'texts' (a doubled quote stands for one), numbers (optional
//     sign, decimals, exponent), #dates# (#yyyy-mm-dd#, #mm/dd/yyyy#, either
//     followed by hh:mm[:ss] [AM|PM]) and NULL.
//   - LIKE patterns: '*' and '%' match any run of characters, anywhere in the
//     pattern; every other character matches itself.
//   - Texts compare without regard to ASCII case; a text field compared with a
//     number or a date is read as one (no match when it does not read); a null
//     field matches only the null tests.
//   - Sort: "name [ASC|DESC], ..." (ascending by default); nulls sort first.
//   - Bad text gives an empty result (std::nullopt) and the offset of the
//     fault; nothing throws.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ado {

// One value as the cursor hands it to the evaluator. Text is UTF-8 and only
// borrowed for the call.
struct CriteriaValue {
  enum class Kind : uint8_t { Null, Integer, Real, Text, Date };
  Kind kind = Kind::Null;
  int64_t integer = 0;
  double real = 0.0;  // Real, and Date as an OLE date number
  std::string_view text;

  static CriteriaValue Null() { return {}; }
  static CriteriaValue Int(int64_t v) { return {Kind::Integer, v, 0.0, {}}; }
  static CriteriaValue Dbl(double v) { return {Kind::Real, 0, v, {}}; }
  static CriteriaValue Str(std::string_view v) { return {Kind::Text, 0, 0.0, v}; }
  static CriteriaValue Dt(double v) { return {Kind::Date, 0, v, {}}; }
};

enum class CriteriaOp : uint8_t { Eq, Ne, Lt, Gt, Le, Ge, Like, IsNull, IsNotNull };

// A parsed filter: a tree of comparisons kept flat (children by index).
class Criteria {
 public:
  struct Node {
    enum class Type : uint8_t { And, Or, Compare } type = Type::Compare;
    int left = -1, right = -1;  // And / Or
    std::string field;          // Compare: the name as written
    int column = -1;            // Compare: set by Bind
    CriteriaOp op = CriteriaOp::Eq;
    std::string literalText;    // owns the text of `literal`
    CriteriaValue literal;
  };

  // Parses `text` (UTF-8). An empty or blank text is an error here: callers
  // treat an empty filter as "no filter" before parsing.
  static std::optional<Criteria> Parse(std::string_view text, size_t* errorOffset = nullptr);

  // Resolves every field name to a column; false (and the name) when one is
  // unknown. `resolve` returns -1 for an unknown name.
  bool Bind(const std::function<int(std::string_view)>& resolve, std::string* unknown = nullptr);

  // Evaluates the bound criteria; `value(column)` gives the row's values.
  bool Matches(const std::function<CriteriaValue(int)>& value) const;

  const std::vector<Node>& Nodes() const { return m_nodes; }
  int Root() const { return m_root; }

 private:
  bool Eval(int node, const std::function<CriteriaValue(int)>& value) const;
  std::vector<Node> m_nodes;
  int m_root = -1;
};

struct SortKey {
  std::string field;
  int column = -1;
  bool descending = false;
};

// Parses a sort list; an empty or blank text gives an empty list.
std::optional<std::vector<SortKey>> ParseSort(std::string_view text, size_t* errorOffset = nullptr);

// Three-way comparison used by comparisons and sorting (nulls first).
int CompareCriteriaValues(const CriteriaValue& a, const CriteriaValue& b);

// True when `text` matches the LIKE pattern (both UTF-8).
bool LikeMatch(std::string_view text, std::string_view pattern);

// Reads a date as written between '#' signs (or a text field read as a date)
// into an OLE date number.
std::optional<double> ParseCriteriaDate(std::string_view text);

}  // namespace ado
