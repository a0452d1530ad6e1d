// The property grid's model without a window: tree, search, constraints,
// flags, the stock items' value texts, parsing and bindings.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/kits/propgrid/propgrid.h"

namespace {

std::u16string S(const CString& s) { return std::u16string(s.GetString(), static_cast<size_t>(s.GetLength())); }

TEST(PropGridModel, TreeFindAndReset) {
  CXTPPropertyGrid grid;
  CXTPPropertyGridItem* general = grid.AddCategory(u"General");
  CXTPPropertyGridItem* layout = grid.AddCategory(10u);
  layout->SetCaption(u"Layout");
  CXTPPropertyGridItem* name = general->AddChildItem(new CXTPPropertyGridItem(1u, u"abc"));
  CXTPPropertyGridItem* size = layout->AddChildItem(new CXTPPropertyGridItemNumber(u"Size", 12));
  size->SetID(2);
  CXTPPropertyGridItem* inner = size->AddChildItem(new CXTPPropertyGridItem(u"Inner"));
  inner->SetID(3);
  EXPECT_EQ(grid.GetCategories()->GetCount(), 2);
  EXPECT_TRUE(general->IsCategory());
  EXPECT_EQ(grid.FindItem(1u), name);
  EXPECT_EQ(grid.FindItem(3u), inner);
  EXPECT_EQ(grid.FindItem(10u), layout);
  EXPECT_EQ(grid.FindItem(u"Inner"), inner);
  EXPECT_EQ(grid.FindItem(99u), nullptr);
  EXPECT_EQ(inner->GetParentItem(), size);
  EXPECT_EQ(inner->GetIndent(), 2);
  EXPECT_EQ(inner->GetPropertyGrid(), &grid);
  EXPECT_EQ(general->AddChildItem(nullptr), nullptr);
  // Categories open, items closed: the rows are the categories, their items and no grandchildren.
  EXPECT_EQ(grid.GetGridView().GetCount(), 4);
  size->Expand();
  EXPECT_EQ(grid.GetGridView().GetCount(), 5);
  EXPECT_EQ(grid.GetGridView().GetItem(4), inner);
  inner->SetHidden(TRUE);
  EXPECT_EQ(grid.GetGridView().GetCount(), 4);
  EXPECT_FALSE(size->IsExpandable());
  name->Remove();
  EXPECT_EQ(grid.FindItem(1u), nullptr);
  EXPECT_EQ(general->GetChilds()->GetCount(), 0);
  grid.ResetContent();
  EXPECT_EQ(grid.GetCategories()->GetCount(), 0);
  EXPECT_EQ(grid.FindItem(2u), nullptr);
  EXPECT_EQ(grid.GetGridView().GetCount(), 0);
}

// Each stock item's text at construction and after SetValue with an edited text.
struct ValueCase {
  const char* name;
  std::function<CXTPPropertyGridItem*()> make;
  std::u16string shown;
  std::u16string typed;
  std::u16string after;
};

LOGFONT Tahoma(int height) {
  LOGFONT lf{};
  lf.lfHeight = height;
  const char16_t face[] = u"Tahoma";
  for (size_t i = 0; i < 7; ++i) lf.lfFaceName[i] = static_cast<WCHAR>(face[i]);
  return lf;
}

TEST(PropGridModel, StockValueTextsAndParsing) {
  const std::vector<ValueCase> cases = {
      {"text", [] { return new CXTPPropertyGridItem(u"t", u"abc"); }, u"abc", u"x y", u"x y"},
      {"bool", [] { return new CXTPPropertyGridItemBool(u"b", TRUE); }, u"True", u"false", u"False"},
      {"bool any", [] { return new CXTPPropertyGridItemBool(u"b", FALSE); }, u"False", u"TRUE", u"True"},
      {"bool other", [] { return new CXTPPropertyGridItemBool(u"b", TRUE); }, u"True", u"yes", u"False"},
      {"number", [] { return new CXTPPropertyGridItemNumber(u"n", -42); }, u"-42", u"  17abc", u"17"},
      {"number none", [] { return new CXTPPropertyGridItemNumber(u"n", 5); }, u"5", u"abc", u"0"},
      {"double", [] { return new CXTPPropertyGridItemDouble(u"d", 1.5); }, u"1.50", u"2.345", u"2.35"},
      {"double fmt", [] { return new CXTPPropertyGridItemDouble(u"d", 0.25, u"%.1lf"); }, u"0.2", u"-3e1", u"-30.0"},
      {"date", [] { return new CXTPPropertyGridItemDate(u"d", COleDateTime(2024, 2, 29, 0, 0, 0)); }, u"2024-02-29",
       u"2023/7/4", u"2023-07-04"},
      {"date bad", [] { return new CXTPPropertyGridItemDate(u"d", COleDateTime(2024, 2, 29, 0, 0, 0)); },
       u"2024-02-29", u"2023-02-30", u"2024-02-29"},
      {"color", [] { return new CXTPPropertyGridItemColor(u"c", RGB(1, 2, 3)); }, u"1; 2; 3", u"255;0; 300",
       u"255; 0; 255"},
      {"font", [] { return new CXTPPropertyGridItemFont(u"f", Tahoma(-16)); }, u"Tahoma; 12pt", u"Arial", u"Tahoma; 12pt"},
      {"multi", [] { return new CXTPPropertyGridItemMultilineString(u"m", u"one\r\ntwo"); }, u"one\r\ntwo", u"a\nb",
       u"a\nb"},
  };
  for (const ValueCase& c : cases) {
    std::unique_ptr<CXTPPropertyGridItem> item(c.make());
    EXPECT_EQ(S(item->GetValue()), c.shown) << c.name;
    EXPECT_EQ(S(item->GetDefaultValue()), c.shown) << c.name;
    item->SetValue(CString(c.typed.c_str()));
    EXPECT_EQ(S(item->GetValue()), c.after) << c.name;
    EXPECT_EQ(item->IsValueChanged(), c.after != c.shown) << c.name;
  }
}

TEST(PropGridModel, EnumTakesItsConstraintsCaption) {
  int bound = 7;
  CXTPPropertyGridItemEnum item(u"e", 3, &bound);
  EXPECT_EQ(bound, 3);
  EXPECT_TRUE(item.GetValue().IsEmpty());  // no constraints yet
  CXTPPropertyGridItemConstraints* list = item.GetConstraints();
  list->AddConstraint(u"one", 1);
  list->AddConstraint(u"two", 2);
  list->AddConstraint(u"three", 3);
  EXPECT_EQ(S(item.GetValue()), u"three");
  EXPECT_EQ(list->GetCurrent(), 2);
  item.SetValue(u"two");
  EXPECT_EQ(item.GetEnum(), 2);
  EXPECT_EQ(bound, 2);
  item.SetValue(u"none");  // not a constraint: unchanged
  EXPECT_EQ(item.GetEnum(), 2);
  EXPECT_EQ(list->FindConstraint(u"three"), 2);
  EXPECT_EQ(list->FindConstraint(static_cast<DWORD_PTR>(1)), 0);
  EXPECT_EQ(list->FindConstraintNoCase(u"ONE"), 0);
  EXPECT_EQ(S(list->GetAt(5)), u"");
  EXPECT_EQ(list->GetConstraintAt(-1), nullptr);
  list->RemoveAt(0);
  EXPECT_EQ(list->GetConstraintAt(1)->GetIndex(), 1);
  EXPECT_EQ(list->GetCurrent(), 0);  // "two" moved up
}

TEST(PropGridModel, EnumFindsNegativeChoicesHoweverTheirDataWasStored) {
  int bound = -3;
  CXTPPropertyGridItemEnum item(u"e", -3, &bound);
  CXTPPropertyGridItemConstraints* list = item.GetConstraints();
  list->AddConstraint(u"none", 0);
  list->AddConstraint(u"minus two", static_cast<DWORD_PTR>(static_cast<INT_PTR>(-2)));     // sign-extended
  list->AddConstraint(u"minus three", static_cast<DWORD_PTR>(static_cast<uint32_t>(-3)));  // 32-bit pattern
  EXPECT_EQ(S(item.GetValue()), u"minus three");
  item.SetValue(u"minus two");
  EXPECT_EQ(item.GetEnum(), -2);
  EXPECT_EQ(bound, -2);
  EXPECT_EQ(list->GetCurrent(), 1);
  item.SetEnum(-3);
  EXPECT_EQ(S(item.GetValue()), u"minus three");
  item.SetEnum(-4);  // no such choice: no caption, the value is kept
  EXPECT_TRUE(item.GetValue().IsEmpty());
  EXPECT_EQ(bound, -4);
}

TEST(PropGridModel, NextConstraintSkipsDisabledOnes) {
  CXTPPropertyGrid grid;
  CXTPPropertyGridItem* cat = grid.AddCategory(u"c");
  auto* item = static_cast<CXTPPropertyGridItemEnum*>(cat->AddChildItem(new CXTPPropertyGridItemEnum(u"e", 1)));
  item->GetConstraints()->AddConstraint(u"a", 1);
  item->GetConstraints()->AddConstraint(u"b", 2)->SetEnabled(FALSE);
  item->GetConstraints()->AddConstraint(u"c", 3);
  std::vector<std::pair<UINT, CXTPPropertyGridItem*>> notes;
  grid.SetNotifyHandler([&](UINT code, CXTPPropertyGridItem* it) { notes.emplace_back(code, it); });
  EXPECT_TRUE(item->SelectNextConstraint());
  EXPECT_EQ(item->GetEnum(), 3);
  EXPECT_TRUE(item->SelectNextConstraint());
  EXPECT_EQ(item->GetEnum(), 1);
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[0].first, static_cast<UINT>(XTP_PGN_ITEMVALUE_CHANGED));
  EXPECT_EQ(notes[0].second, item);
  item->SetReadOnly(TRUE);
  EXPECT_FALSE(item->OnRequestEdit());
  // Limited to the list: a typed text must be a choice (its case is taken from the list).
  item->SetConstraintEdit(FALSE);
  item->SetEditLimitedToConstraints(TRUE);
  CString typed = u"C";
  EXPECT_TRUE(item->OnAfterEdit(typed));
  EXPECT_EQ(S(typed), u"c");
  typed = u"zz";
  EXPECT_FALSE(item->OnAfterEdit(typed));
}

TEST(PropGridModel, BindingsWriteTheVariableAndReadItWhenInserted) {
  BOOL flag = FALSE;
  long number = 0;
  double real = 0;
  COLORREF color = 0;
  CString text;
  COleDateTime date(2020, 1, 2, 0, 0, 0);
  auto* b = new CXTPPropertyGridItemBool(u"b", TRUE, &flag);
  auto* n = new CXTPPropertyGridItemNumber(u"n", 5, &number);
  auto* d = new CXTPPropertyGridItemDouble(u"d", 2.5, nullptr, &real);
  auto* c = new CXTPPropertyGridItemColor(u"c", RGB(9, 8, 7), &color);
  auto* t = new CXTPPropertyGridItem(u"t", u"hello", &text);
  auto* dt = new CXTPPropertyGridItemDate(u"dt", COleDateTime(2021, 5, 6, 0, 0, 0), &date);
  EXPECT_TRUE(flag);
  EXPECT_EQ(number, 5);
  EXPECT_EQ(real, 2.5);
  EXPECT_EQ(color, RGB(9, 8, 7));
  EXPECT_EQ(S(text), u"hello");
  EXPECT_EQ(date.GetYear(), 2021);
  // The caller changes the variables before the items go into the grid.
  flag = FALSE;
  number = 77;
  real = -1;
  color = RGB(1, 1, 1);
  text = u"bye";
  date = COleDateTime(1999, 12, 31, 0, 0, 0);
  CXTPPropertyGrid grid;
  CXTPPropertyGridItem* cat = grid.AddCategory(u"c");
  for (CXTPPropertyGridItem* item : std::vector<CXTPPropertyGridItem*>{b, n, d, c, t, dt}) cat->AddChildItem(item);
  EXPECT_EQ(S(b->GetValue()), u"False");
  EXPECT_EQ(S(n->GetValue()), u"77");
  EXPECT_EQ(S(d->GetValue()), u"-1.00");
  EXPECT_EQ(S(c->GetValue()), u"1; 1; 1");
  EXPECT_EQ(S(t->GetValue()), u"bye");
  EXPECT_EQ(S(dt->GetValue()), u"1999-12-31");
  n->SetValue(u"12");
  t->SetValue(u"new");
  EXPECT_EQ(number, 12);
  EXPECT_EQ(S(text), u"new");
}

TEST(PropGridModel, BoolCaptionsAndFlags) {
  CXTPPropertyGridItemBool item(u"b", TRUE);
  EXPECT_EQ(item.GetFlags(), static_cast<UINT>(xtpGridItemHasEdit | xtpGridItemHasComboButton));
  EXPECT_TRUE(item.GetConstraintEdit());
  EXPECT_TRUE(item.SetTrueFalseText(u"On", u"Off"));
  EXPECT_EQ(S(item.GetValue()), u"On");
  EXPECT_EQ(S(item.GetConstraints()->GetAt(1)), u"Off");
  item.SetValue(u"off");
  EXPECT_FALSE(item.GetBool());
  EXPECT_EQ(S(item.GetValue()), u"Off");

  CXTPPropertyGridItem pass(u"p", u"secret");
  pass.SetPasswordMask(0);
  EXPECT_EQ(S(pass.GetViewValue()), u"******");
  EXPECT_EQ(S(pass.GetValue()), u"secret");
  CXTPPropertyGridItemMultilineString multi(u"m", u"first\nsecond");
  EXPECT_EQ(multi.GetEditStyle(), 0x1044u);
  EXPECT_EQ(S(multi.GetViewValue()), u"first...");
  multi.SetMultiLinesCount(3);
  EXPECT_EQ(multi.MeasureItem(), 3 * multi.GetSingleLineHeight());
  CXTPPropertyGridItemFont font(u"f", Tahoma(-12));
  EXPECT_EQ(font.GetFlags(), static_cast<UINT>(xtpGridItemHasExpandButton));
}

// An item that makes its child rows when it reaches the grid, as record items do.
class PairItem : public CXTPPropertyGridItem {
 public:
  explicit PairItem(std::vector<std::string>* log) : CXTPPropertyGridItem(u"pair"), log_(log) {}
  void OnBeforeInsert() override { log_->push_back(GetGrid() ? "before:in" : "before:out"); }
  void OnAddChildItem() override {
    log_->push_back("add");
    if (!HasChilds()) {
      AddChildItem(new CXTPPropertyGridItemNumber(u"first", 1));
      AddChildItem(new CXTPPropertyGridItemNumber(u"second", 2));
    }
  }
  std::vector<std::string>* log_;
};

TEST(PropGridModel, ItemsHearWhenTheyEnterTheGrid) {
  std::vector<std::string> log;
  CXTPPropertyGrid grid;
  auto* pair = new PairItem(&log);
  auto* orphanParent = new CXTPPropertyGridItem(u"parent");
  orphanParent->AddChildItem(pair);  // not in a grid yet: nothing happens
  EXPECT_TRUE(log.empty());
  grid.AddCategory(u"c")->AddChildItem(orphanParent);
  EXPECT_EQ(log, (std::vector<std::string>{"before:out", "add"}));
  ASSERT_EQ(pair->GetChilds()->GetCount(), 2);
  EXPECT_EQ(pair->GetChilds()->GetAt(1)->GetGrid(), &grid.GetGridView());
  EXPECT_EQ(pair->GetChilds()->GetAt(1)->GetIndent(), 3);
}

TEST(PropGridModel, InplaceButtons) {
  CXTPPropertyGridItem item(u"i");
  CXTPPropertyGridInplaceButtons* buttons = item.GetInplaceButtons();
  EXPECT_EQ(buttons->AddButton(nullptr), nullptr);
  CXTPPropertyGridInplaceButton* minus = buttons->AddButton(new CXTPPropertyGridInplaceButton(11, u"-"));
  EXPECT_EQ(minus->GetItem(), &item);
  EXPECT_EQ(buttons->Find(11), minus);
  EXPECT_EQ(buttons->Find(12), nullptr);
  EXPECT_EQ(S(minus->GetCaption()), u"-");
  buttons->Remove(minus);
  EXPECT_EQ(buttons->GetCount(), 0);
}

TEST(PropGridModel, SpinButtonStepsWithinItsRange) {
  CXTPPropertyGridItem item(u"i");
  CXTPPropertyGridInplaceSpinButton* spin = item.AddSpinButton(10, 1);  // reversed: swapped
  EXPECT_EQ(item.GetInplaceButtons()->GetAt(0), spin);
  EXPECT_EQ(spin->GetItem(), &item);
  EXPECT_EQ(spin->GetMinimum(), 1);
  EXPECT_EQ(spin->GetMaximum(), 10);
  struct Row {
    const char16_t* text;
    BOOL up;
    int result;
  };
  const Row rows[] = {{u"5", TRUE, 6}, {u"5", FALSE, 4}, {u"10", TRUE, 10}, {u"1", FALSE, 1},
                      {u"", TRUE, 1},  {u"-40", TRUE, 1}, {u"99999999999", FALSE, 10}, {u" 7 pcs", TRUE, 8}};
  for (const Row& r : rows) {
    SCOPED_TRACE(&r - rows);
    EXPECT_EQ(spin->Step(r.text, r.up), r.result);
  }
}

}  // namespace
