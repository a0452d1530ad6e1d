// Bound value items: the text of each value, the reading of edited text, the
// bound variable following both, and the binding directions.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "platform/kits/propgrid/propgrid.h"
#include "propgrid_items.h"

namespace {

std::u16string Str(const CString& s) { return std::u16string(s.GetString()); }

// One number item of a named class over a bound variable, seen through
// type-free calls.
struct NumberProbe {
  std::function<void(const char16_t*)> type;
  std::function<uint32_t()> value;
  std::function<uint32_t()> bound;
  std::function<std::u16string()> text;
  std::function<std::u16string()> defaultText;
  std::shared_ptr<CXTPPropertyGridItem> item;
};

template <class Item>
NumberProbe MakeProbe(uint32_t initial) {
  using T = typename Item::value_type;
  auto var = std::make_shared<T>(T{});
  auto item = std::make_shared<Item>(u"n", static_cast<T>(initial), var.get());
  NumberProbe p;
  p.item = item;
  p.type = [item](const char16_t* t) { item->SetValue(t); };
  p.value = [item] { return static_cast<uint32_t>(item->GetNumber()); };
  p.bound = [var] { return static_cast<uint32_t>(*var); };
  p.text = [item] { return Str(item->GetValue()); };
  p.defaultText = [item] { return Str(item->GetDefaultValue()); };
  return p;
}

NumberProbe ProbeOf(const std::string& cls, uint32_t initial) {
  if (cls == "NumberByte") return MakeProbe<CXTPPropertyGridItemNumberByte>(initial);
  if (cls == "HexByte") return MakeProbe<CXTPPropertyGridItemHexByte>(initial);
  if (cls == "HexWord") return MakeProbe<CXTPPropertyGridItemHexWord>(initial);
  if (cls == "NumberInt") return MakeProbe<CXTPPropertyGridItemNumberInt>(initial);
  return MakeProbe<CXTPPropertyGridItemNumberDWord>(initial);
}

struct ShowRow {
  const char* cls;
  uint32_t value;
  const char16_t* text;
};

TEST(PropGridNumberItems, ShowTheirValue) {
  const ShowRow rows[] = {
      {"HexByte", 255, u"0xFF"},
      {"HexByte", 0, u"0x0"},
      {"HexWord", 10, u"0x000A"},
      {"HexWord", 0xBEEF, u"0xBEEF"},
      {"NumberByte", 200, u"200"},
      {"NumberInt", static_cast<uint32_t>(-42), u"-42"},
      {"NumberDWord", 2147483648u, u"2147483648"},
      {"NumberDWord", 4294967295u, u"4294967295"},
  };
  for (const ShowRow& r : rows) {
    SCOPED_TRACE(std::string(r.cls) + " " + std::to_string(r.value));
    NumberProbe p = ProbeOf(r.cls, r.value);
    EXPECT_EQ(p.text(), r.text);
    EXPECT_EQ(p.defaultText(), r.text);  // the construction text is the default
    EXPECT_EQ(p.bound(), r.value);       // construction writes the variable
  }
}

struct ReadRow {
  const char* cls;
  const char16_t* typed;
  uint32_t value;
  const char16_t* text;
};

TEST(PropGridNumberItems, ReadEditedText) {
  const ReadRow rows[] = {
      {"HexByte", u"0x1F", 31, u"0x1F"},
      {"HexByte", u"#1F", 31, u"0x1F"},
      {"HexByte", u"1F", 31, u"0x1F"},
      {"HexByte", u"0A", 10, u"0xA"},
      {"HexByte", u"0X0a", 10, u"0xA"},
      {"HexByte", u"255", 0x55, u"0x55"},  // hex digits, modulo 256
      {"HexByte", u"zz", 0, u"0x0"},
      {"HexWord", u"10", 16, u"0x0010"},
      {"HexWord", u"#FFFF1", 0xFFF1, u"0xFFF1"},
      // Only the first 19 characters count: the "F" after them is not read.
      {"HexWord", u"0000000000000000001F", 1, u"0x0001"},
      {"NumberByte", u"300", 44, u"44"},
      {"NumberByte", u"  -1", 255, u"255"},
      {"NumberByte", u"12abc", 12, u"12"},
      {"NumberInt", u"1,234", 1234, u"1234"},
      {"NumberInt", u"12abc", 12, u"12"},
      {"NumberInt", u"-2,147,483,648", 0x80000000u, u"-2147483648"},
      {"NumberInt", u"", 0, u"0"},
      {"NumberDWord", u"3000000000", 3000000000u, u"3000000000"},
      {"NumberDWord", u"4,294,967,295", 4294967295u, u"4294967295"},
      {"NumberDWord", u"-1", 4294967295u, u"4294967295"},
      {"NumberDWord", u"99999999999", 4294967295u, u"4294967295"},
      {"NumberDWord", u"1,024", 1024, u"1024"},
  };
  for (const ReadRow& r : rows) {
    SCOPED_TRACE(std::string(r.cls));
    NumberProbe p = ProbeOf(r.cls, 7);
    const std::u16string before = p.defaultText();
    p.type(r.typed);
    EXPECT_EQ(p.value(), r.value);
    EXPECT_EQ(p.bound(), r.value);
    EXPECT_EQ(p.text(), r.text);
    EXPECT_EQ(p.defaultText(), before);  // editing leaves the default text
  }
}

TEST(PropGridNumberItems, SetNumberFlagsChooseDefaultAndVariable) {
  DWORD var = 5;
  CXTPPropertyGridItemNumberDWord item(17u, 5, &var);
  EXPECT_EQ(item.GetID(), 17u);
  item.SetNumber(9, 0, 0);
  EXPECT_EQ(var, 5u);
  EXPECT_EQ(Str(item.GetValue()), u"9");
  EXPECT_EQ(Str(item.GetDefaultValue()), u"5");
  item.SetNumber(3000000000u, 1, 1);
  EXPECT_EQ(var, 3000000000u);
  EXPECT_EQ(Str(item.GetDefaultValue()), u"3000000000");
  EXPECT_TRUE(item.IsKindOf(RUNTIME_CLASS(CXTPPropertyGridItem)));
  EXPECT_STREQ(item.GetRuntimeClass()->m_lpszClassName, "CXTPPropertyGridItemNumberDWord");
}

TEST(PropGridNumberItems, UnboundItemsWork) {
  CXTPPropertyGridItemHexWord item(u"w", 0x1234, nullptr);
  item.SetValue(u"#ABCD");
  EXPECT_EQ(item.GetNumber(), 0xABCD);
  item.BindToNumber(nullptr);
  EXPECT_EQ(Str(item.GetValue()), u"0xABCD");
}

// ---------------------------------------------------------------------------
// Two-state items.

struct TwoStateRow {
  const char16_t* typed;
  BYTE value;
  const char16_t* text;
};

template <class Item, class Set, class Get>
void CheckTwoState(Set set, Get get) {
  BYTE var = 0;
  Item item(u"b", 7, &var, u"True", u"False");
  EXPECT_EQ(Str(item.GetValue()), u"True");  // any non-zero is true
  EXPECT_EQ(var, 7);                         // and the variable keeps it
  EXPECT_EQ(Str(item.GetDefaultValue()), u"True");
  EXPECT_EQ(item.GetFlags(), 5u);
  ASSERT_EQ(item.GetConstraints()->GetCount(), 2);
  EXPECT_EQ(Str(item.GetConstraints()->GetConstraintAt(0)->m_strConstraint), u"True");
  EXPECT_EQ(Str(item.GetConstraints()->GetConstraintAt(1)->m_strConstraint), u"False");
  const TwoStateRow rows[] = {
      {u"False", 0, u"False"}, {u"True", 1, u"True"}, {u"TRUE", 1, u"True"},
      {u"yes", 0, u"False"},   {u"true ", 0, u"False"}, {u"tRuE", 1, u"True"},
  };
  for (const TwoStateRow& r : rows) {
    item.SetValue(r.typed);
    EXPECT_EQ(get(item), r.value);
    EXPECT_EQ(var, r.value);
    EXPECT_EQ(Str(item.GetValue()), r.text);
  }
  set(item, 0);
  EXPECT_EQ(var, 0);
  EXPECT_EQ(item.GetConstraints()->GetCurrent(), 1);  // the drop-down opens on the shown caption
  // Captions replaced: the constraints and the shown text follow.
  EXPECT_EQ(item.SetTrueFalseText(u"On", u"Off"), 1);
  EXPECT_EQ(Str(item.GetValue()), u"Off");
  EXPECT_EQ(Str(item.GetConstraints()->GetConstraintAt(0)->m_strConstraint), u"On");
  EXPECT_EQ(Str(item.GetConstraints()->GetConstraintAt(1)->m_strConstraint), u"Off");
  item.SetValue(u"on");
  EXPECT_EQ(var, 1);
  // A true caption that is no longer a constraint: 0, and the false caption stays.
  item.GetConstraints()->GetConstraintAt(0)->m_strConstraint = u"Changed";
  EXPECT_EQ(item.SetTrueFalseText(u"Yes", u"No"), 0);
  EXPECT_EQ(Str(item.GetConstraints()->GetConstraintAt(1)->m_strConstraint), u"Off");
  EXPECT_EQ(item.SetTrueFalseText(nullptr, u"No"), 0);
  // Check-box style: no edit box, no combo button, no text.
  item.SetCheckBoxStyle(1);
  EXPECT_EQ(item.IsCheckBoxStyle(), 1);
  EXPECT_EQ(item.GetFlags(), 0u);
  EXPECT_TRUE(item.GetViewValue().IsEmpty());
  item.SetCheckBoxStyle(0);
  EXPECT_EQ(item.GetFlags(), 5u);
  EXPECT_EQ(Str(item.GetViewValue()), u"On");
}

TEST(PropGridTwoStateItems, ShowAndReadTheirCaptions) {
  CheckTwoState<CXTPPropertyGridItemByte>([](CXTPPropertyGridItemByte& i, BYTE v) { i.SetBool(v); },
                                          [](CXTPPropertyGridItemByte& i) { return i.GetBool(); });
  CheckTwoState<CXTPPropertyGridItemBoolByte>([](CXTPPropertyGridItemBoolByte& i, BYTE v) { i.SetByte(v); },
                                              [](CXTPPropertyGridItemBoolByte& i) { return i.GetByte(); });
}

TEST(PropGridTwoStateItems, BoolByteDefaults) {
  CXTPPropertyGridItemBoolByte item;
  EXPECT_EQ(Str(item.GetCaption()), u"");
  EXPECT_EQ(item.GetByte(), 0);
  EXPECT_EQ(Str(item.GetValue()), u"False");
  item.SetValue(u"TRUE");
  EXPECT_EQ(item.GetByte(), 1);
  BYTE var = 9;
  item.BindToByte(&var);  // item to variable
  EXPECT_EQ(var, 1);
}

// ---------------------------------------------------------------------------
// Enum items.

TEST(PropGridEnumItems, TakeTheirTextFromConstraints) {
  BYTE var = 0;
  CXTPPropertyGridItemEnumByte item(u"e", 3, &var, u"the mode");
  EXPECT_EQ(var, 3);
  EXPECT_EQ(Str(item.GetDescription()), u"the mode");
  EXPECT_TRUE(item.GetValue().IsEmpty());  // no constraints yet
  EXPECT_EQ(item.GetFlags(), 5u);
  item.GetConstraints()->AddConstraint(u"One", 1);
  item.GetConstraints()->AddConstraint(u"Two", 2);
  item.GetConstraints()->AddConstraint(u"Three", 3);
  EXPECT_EQ(Str(item.GetValue()), u"Three");
  EXPECT_EQ(Str(item.GetDefaultValue()), u"Three");

  item.SetValue(u"Two");
  EXPECT_EQ(item.GetEnum(), 2);
  EXPECT_EQ(item.GetConstraints()->GetCurrent(), 1);
  EXPECT_EQ(var, 2);
  item.SetValue(u"Four");  // no such constraint: nothing changes
  EXPECT_EQ(item.GetEnum(), 2);
  EXPECT_EQ(Str(item.GetValue()), u"Two");
  item.SetEnum(static_cast<BYTE>(9));  // no constraint with that data: empty text
  EXPECT_EQ(var, 9);
  EXPECT_TRUE(item.GetValue().IsEmpty());
  item.SetEnum(static_cast<CXTPPropertyGridItemConstraint*>(nullptr));
  EXPECT_EQ(item.GetEnum(), 9);
}

TEST(PropGridEnumItems, DWordDataAboveTheSignedRange) {
  DWORD var = 0;
  CXTPPropertyGridItemEnumDWord item(5u, 0xF0000000u, &var);
  item.GetConstraints()->AddConstraint(u"Low", 1);
  item.GetConstraints()->AddConstraint(u"High", 0xF0000000u);
  EXPECT_EQ(Str(item.GetValue()), u"High");
  item.SetValue(u"Low");
  EXPECT_EQ(var, 1u);
  item.SetEnum(item.GetConstraints()->GetConstraintAt(1));
  EXPECT_EQ(var, 0xF0000000u);
  EXPECT_EQ(Str(item.GetValue()), u"High");
}

// ---------------------------------------------------------------------------
// Binding directions.

TEST(PropGridBinding, BindCopiesItemToVariableAndInsertTakesTheVariable) {
  CXTPPropertyGrid grid;
  CXTPPropertyGridItem* category = grid.AddCategory(u"c");
  int first = 1, second = 50;
  auto* item = new CXTPPropertyGridItemNumberInt(u"i", 10, &first);
  EXPECT_EQ(first, 10);
  item->BindToNumber(&second);  // item to variable
  EXPECT_EQ(second, 10);
  second = 77;                  // later change of the variable
  first = 1;
  category->AddChildItem(item);  // variable to item on insertion
  EXPECT_EQ(item->GetNumber(), 77);
  EXPECT_EQ(Str(item->GetValue()), u"77");
  EXPECT_EQ(Str(item->GetDefaultValue()), u"10");
  EXPECT_EQ(first, 1);

  BYTE flag = 0;
  auto* two = new CXTPPropertyGridItemByte(u"b", 1, nullptr, u"Yes", u"No");
  two->BindToBool(&flag);
  EXPECT_EQ(flag, 1);
  flag = 0;
  category->AddChildItem(two);
  EXPECT_EQ(Str(two->GetValue()), u"No");

  DWORD option = 0;
  auto* opt = new CXTPPropertyGridItemOptionDWord(u"o", 4, &option);
  EXPECT_EQ(option, 4u);
  option = 6;
  category->AddChildItem(opt);
  EXPECT_EQ(opt->GetOption(), 6u);
  EXPECT_EQ(Str(opt->GetValue()), u"6");
}

}  // namespace
