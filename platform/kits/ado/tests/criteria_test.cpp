// The criteria parser of Find / Filter / Sort, on a table of criteria over one row.
#include "platform/kits/ado/criteria.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using ado::Criteria;
using ado::CriteriaValue;

// One row: Id 7, Name "O'Brien", Price 12.5, Born 1999-12-31 10:30, Note NULL, Code text "42".
CriteriaValue RowValue(int column) {
  // The column numbers are those that Resolve returns. Column 6, "Full Name", has no case of its
  // own and reads as null through the default, which is why "[Full Name] IS NULL" matches.
  switch (column) {
    case 0: return CriteriaValue::Int(7);
    case 1: return CriteriaValue::Str("O'Brien");
    case 2: return CriteriaValue::Dbl(12.5);
    case 3: return CriteriaValue::Dt(*ado::ParseCriteriaDate("1999-12-31 10:30"));
    case 4: return CriteriaValue::Null();
    case 5: return CriteriaValue::Str("42");
    default: return CriteriaValue::Null();
  }
}

// The comparison is exact, so "id" does not find "Id". The result -1 tells Bind that the field is
// unknown. The loop bound must follow the length of the name list.
int Resolve(std::string_view name) {
  static const char* kNames[] = {"Id", "Name", "Price", "Born", "Note", "Code", "Full Name"};
  for (int i = 0; i < 7; ++i)
    if (name == kNames[i]) return i;
  return -1;
}

struct Case {
  const char* criteria;
  bool matches;
};

TEST(AdoCriteria, MatchesTableOfCriteria) {
  // A date without a time means midnight, so Born at 10:30 is greater than #12/31/1999#. Doubled
  // quotes inside a text literal stand for one quote.
  const Case cases[] = {
      {"Id = 7", true},
      {"Id <> 7", false},
      {"Id > 6 AND Id < 8", true},
      {"Id >= 7", true},
      {"Id <= 6", false},
      {"Id = 7.0", true},
      {"Id = -7", false},
      {"Price > 12.25", true},
      {"Price = 1.25e1", true},
      {"Name = 'O''Brien'", true},
      {"Name = 'o''brien'", true},  // ASCII case does not count
      {"Name = \"O'Brien\"", true},
      {"Name < 'P'", true},
      {"Name LIKE 'O*'", true},
      {"Name LIKE '%bri%'", true},
      {"Name LIKE '*n'", true},
      {"Name LIKE 'B*'", false},
      {"Name LIKE 'O''B*n'", true},
      {"Born = #1999-12-31 10:30#", true},
      {"Born > #12/31/1999#", true},
      {"Born < #2000-01-01#", true},
      {"Born = #12/31/1999 10:30:00 AM#", true},
      {"Note IS NULL", true},
      {"Note = NULL", true},
      {"Note <> NULL", false},
      {"Note IS NOT NULL", false},
      {"Note = 'x'", false},  // a null matches only the null tests
      {"Name IS NOT NULL", true},
      {"Code = 42", true},    // a text field read as a number
      {"Code > 100", false},
      {"Id = '7'", true},     // a text literal read as the field's number
      {"Id = 'seven'", false},
      {"Id = 1 OR Id = 7", true},
      {"Id = 1 OR Id = 2 AND Id = 7", false},  // AND binds tighter
      {"(Id = 1 OR Id = 7) AND Price < 20", true},
      {"((Id = 7))", true},
      {"[Full Name] IS NULL", true},
      {"id = 7 and NAME like 'o*'", false},  // names are case-sensitive in this table: unknown -> no bind
  };
  for (const Case& c : cases) {
    auto parsed = Criteria::Parse(c.criteria);
    ASSERT_TRUE(parsed.has_value()) << c.criteria;
    // A criterion that parses but does not bind must be marked false in the table, and it is not
    // evaluated.
    if (!parsed->Bind(Resolve)) {
      EXPECT_FALSE(c.matches) << c.criteria;
      continue;
    }
    EXPECT_EQ(parsed->Matches(RowValue), c.matches) << c.criteria;
  }
}

TEST(AdoCriteria, RefusesMalformedCriteriaWithTheOffset) {
  // Some of these are well formed up to a point: 2001-02-30 has the shape of a date but names no
  // real day, and "Id = 7)" is a complete criterion with something left over.
  const char* bad[] = {"", "   ", "Id", "Id =", "Id = 'open", "= 7", "Id == 7", "Id = 7 AND", "(Id = 7",
                       "Id = 7)", "Born = #2001-02-30#", "Born = #yesterday#", "Id LIKE 7", "Id > NULL",
                       "[] = 1", "Id = 7 Name = 'x'", "Id IS 7", "Id = 0x10"};
  for (const char* text : bad) {
    // The start value is larger than the length of these texts, so the check below also fails if
    // the parser leaves the offset unwritten.
    size_t offset = 9999;
    EXPECT_FALSE(Criteria::Parse(text, &offset).has_value()) << text;
    // An offset equal to the size is allowed, since the empty text has no other offset than 0.
    EXPECT_LE(offset, std::string_view(text).size()) << text;
  }
}

TEST(AdoCriteria, UnknownFieldIsNamedByBind) {
  auto c = Criteria::Parse("Id = 1 AND Missing = 2");
  ASSERT_TRUE(c);
  std::string unknown;
  EXPECT_FALSE(c->Bind(Resolve, &unknown));
  EXPECT_EQ(unknown, "Missing");
}

TEST(AdoCriteria, DeepNestingIsRefusedNotOverflowed) {
  // The criterion inside is valid and the parentheses balance, so depth alone is the reason to
  // refuse it. Two levels are accepted in the table above.
  std::string deep(5000, '(');
  deep += "Id = 7";
  deep += std::string(5000, ')');
  EXPECT_FALSE(Criteria::Parse(deep).has_value());
}

TEST(AdoCriteria, DatesReadAsOleDateNumbers) {
  // Values are days since 1899-12-30 with the time as a fraction. Before that day the fraction
  // still counts forward from midnight but is written with the day's sign: 06:00 on day -1 is
  // -1.25, not -0.75.
  struct D {
    const char* text;
    double value;
  } dates[] = {{"1899-12-30", 0.0},      {"1900-01-01", 2.0},       {"2000-01-01", 36526.0},
               {"1/1/2000", 36526.0},    {"2000-01-01 12:00", 36526.5}, {"2000-01-01T18:00:00", 36526.75},
               {"1899-12-29 06:00", -1.25}, {"01/02/2000 12:00 AM", 36527.0}};
  for (const D& d : dates) {
    auto v = ado::ParseCriteriaDate(d.text);
    ASSERT_TRUE(v) << d.text;
    // One second is about 1.2e-5 of a day, so this tolerance hides rounding but not a wrong
    // second.
    EXPECT_NEAR(*v, d.value, 1e-9) << d.text;
  }
}

TEST(AdoCriteria, SortLists) {
  auto keys = ado::ParseSort(" Name DESC, [Full Name], Id asc ");
  ASSERT_TRUE(keys);
  ASSERT_EQ(keys->size(), 3u);
  EXPECT_EQ((*keys)[0].field, "Name");
  EXPECT_TRUE((*keys)[0].descending);
  EXPECT_EQ((*keys)[1].field, "Full Name");
  EXPECT_FALSE((*keys)[1].descending);
  EXPECT_FALSE((*keys)[2].descending);
  // An empty text is a valid sort without keys, whereas a comma must be followed by another field.
  EXPECT_TRUE(ado::ParseSort("")->empty());
  EXPECT_FALSE(ado::ParseSort("Name,").has_value());
  EXPECT_FALSE(ado::ParseSort("Name DESC Id").has_value());
}

TEST(AdoCriteria, NullsSortFirstAndTextsAfterNumbers) {
  EXPECT_LT(ado::CompareCriteriaValues(CriteriaValue::Null(), CriteriaValue::Int(-5)), 0);
  EXPECT_EQ(ado::CompareCriteriaValues(CriteriaValue::Null(), CriteriaValue::Null()), 0);
  EXPECT_LT(ado::CompareCriteriaValues(CriteriaValue::Int(2), CriteriaValue::Dbl(2.5)), 0);
  EXPECT_GT(ado::CompareCriteriaValues(CriteriaValue::Str("b"), CriteriaValue::Str("A")), 0);
  // Here the kind decides before the value, so the text "1" comes after the number 9. Criteria
  // differ: there "Code = 42" reads the text as a number.
  EXPECT_GT(ado::CompareCriteriaValues(CriteriaValue::Str("1"), CriteriaValue::Int(9)), 0);
}

}  // namespace
