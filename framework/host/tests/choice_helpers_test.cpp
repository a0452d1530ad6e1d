// The choice fillers over real combo boxes, edit boxes, property-grid and report-column choices.
#include "choice_helpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "platform/base/tchar.h"
#include "platform/kits/propgrid/propgrid_item.h"
#include "platform/kits/report/report_model.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/window.h"
#include "platform/ui/wnd.h"
#include "window_helpers.h"

namespace {

struct Item {
  std::u16string text;
  int data;
  bool operator==(const Item&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Item& i) { return os << platform::WideToUtf8(i.text) << "=" << i.data; }

class ChoiceHelpersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::EnsureApplication();
    GfxRegisterCustomWndClass(u"KvChoiceTestClass", nullptr, 0, nullptr);
    ASSERT_TRUE(parent_.CreateEx(0, u"KvChoiceTestClass", u"p", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr));
    ASSERT_TRUE(combo_.Create(WS_CHILD | CBS_DROPDOWNLIST, RECT{0, 0, 80, 200}, &parent_, 5));
    ASSERT_TRUE(edit_.Create(WS_CHILD, RECT{0, 0, 80, 20}, &parent_, 6));
  }
  std::vector<Item> Items() {
    std::vector<Item> out;
    for (int i = 0; i < combo_.GetCount(); ++i)
      out.push_back({combo_.GetLBText(i), static_cast<int>(combo_.GetItemData(i))});
    return out;
  }
  std::u16string Selected() { return combo_.GetCurSel() < 0 ? u"<none>" : combo_.GetLBText(combo_.GetCurSel()); }
  CWnd parent_;
  CComboBox combo_;
  CEdit edit_;
};

TEST_F(ChoiceHelpersTest, ResetConstraintsSelection) {
  struct Row {
    const char16_t* list;
    const char16_t* first;
    int cur;
    const char16_t* curText;
    BOOL selectFirst;
    const char16_t* selected;
    int count;
  };
  const Row rows[] = {
      {u"1:Red;*2:Green;3:Blue", nullptr, 3, nullptr, FALSE, u"Blue", 3},  // default first, later match wins
      {u"1:Red;*2:Green;3:Blue", nullptr, 0, nullptr, FALSE, u"Green", 3},
      {u"1:Red;2:Green;3:Blue", u"(all)", 9, nullptr, FALSE, u"(all)", 3},
      {u"1:Red;2:Green;3:Blue", u"(all)", 9, nullptr, TRUE, u"Red", 3},
      {u"1:Red;2:Green;3:Blue", nullptr, 9, u"green", FALSE, u"Green", 3},
      {u"1:Red;2:Green", nullptr, 9, nullptr, FALSE, u"<none>", 2},
      {u"abc;2:two", nullptr, 9, nullptr, FALSE, u"abc", 2},  // an item without ':' that comes first
      {u"x:;;y:Why", nullptr, 0, u"x", FALSE, u"x", 2},        // empty caption shows the value part
      {u"1:a;:Cap;:", nullptr, 0, u"cap", FALSE, u"Cap", 2},  // an empty value part; an empty item
      {u"", nullptr, 0, nullptr, TRUE, u"<none>", 0},
  };
  for (const Row& r : rows) {
    int sel = -7;
    EXPECT_EQ(GfxComboBoxResetConstraints(&combo_, r.list, r.first, r.cur, r.curText, &sel, r.selectFirst), r.count)
        << platform::WideToUtf8(r.list);
    EXPECT_EQ(Selected(), r.selected) << platform::WideToUtf8(r.list);
    EXPECT_EQ(sel, combo_.GetCurSel());
  }
  GfxComboBoxResetConstraints(&combo_, u" +4 : Four ; abc ; -2:Minus ; name:Shown", u"first", 0, nullptr, nullptr,
                              FALSE);
  EXPECT_EQ(Items(), (std::vector<Item>{{u"first", 0}, {u"Four", 4}, {u"abc", 2}, {u"Minus", -2}, {u"Shown", 0}}));
  int sel = 5;
  EXPECT_EQ(GfxComboBoxResetConstraints(nullptr, u"1:a", nullptr, 0, nullptr, &sel, TRUE), 0);
  EXPECT_EQ(sel, -1);
}

TEST_F(ChoiceHelpersTest, AddFindAndReadValues) {
  EXPECT_EQ(GfxComboBoxAddTextValue(&combo_, u"Seoul/KR ", 10, 0), 0);
  EXPECT_EQ(GfxAddTextToCombo(&combo_, u"Busan", 20, 20), 1);
  EXPECT_EQ(combo_.GetCurSel(), 1);
  EXPECT_EQ(GfxComboBoxAddTextValue(nullptr, u"x", 1, 1), -1);
  EXPECT_EQ(GfxComboBoxFindText(&combo_, u"seoul", nullptr, FALSE), 0);
  EXPECT_EQ(combo_.GetCurSel(), 1);
  EXPECT_EQ(GfxComboBoxFindText(&combo_, u"nowhere", u"SEOUL", TRUE), 0);
  EXPECT_EQ(combo_.GetCurSel(), 0);
  EXPECT_EQ(GfxComboBoxFindText(&combo_, u"KR", nullptr, TRUE), -1);
  EXPECT_EQ(GfxComboBoxFindText(&combo_, nullptr, nullptr, TRUE), -1);
  EXPECT_EQ(GfxComboBoxFindText(nullptr, u"seoul", nullptr, TRUE), -1);

  EXPECT_EQ(GfxComboBoxGetCurValue(&combo_, -1), 10);
  EXPECT_EQ(GfxComboBoxSetCurSelByValue(&combo_, 20), 1);
  EXPECT_EQ(GfxComboBoxGetSelectedItemData(&combo_, -1), 20);
  EXPECT_EQ(GfxComboBoxSetCurSelByValue(&combo_, 30), -1);
  combo_.SetCurSel(-1);
  EXPECT_EQ(GfxComboBoxGetCurValue(&combo_, -5), -5);
  EXPECT_EQ(GfxComboBoxGetSelectedItemData(nullptr, -6), -6);
  CComboBox windowless;
  EXPECT_EQ(GfxComboBoxGetCurValue(&windowless, -4), -4);
}

TEST_F(ChoiceHelpersTest, EditNumbers) {
  const std::pair<int, const char16_t*> rows[] = {{1000, u"1000"}, {1001, u"1,001"}, {-5000, u"-5000"},
                                                  {1234567, u"1,234,567"}, {0, u"0"}};
  for (auto [value, text] : rows) {
    GfxEditSetIntValue(&edit_, value);
    EXPECT_EQ(edit_.GetWindowText(), text);
  }
  GfxEditSetIntValue(&edit_, 1234567);
  EXPECT_EQ(GfxEditGetIntValue(&edit_, 9), 1);  // "1,234,567": the separator ends the number
  edit_.SetWindowText(u"  42 pcs");
  EXPECT_EQ(GfxEditGetIntValue(&edit_, 9), 42);
  EXPECT_EQ(GfxEditGetIntValue(nullptr, 9), 9);
  GfxEditSetIntValue(nullptr, 3);
}

TEST(ChoiceConstraintsTest, PropertyGridChoices) {
  CXTPPropertyGridItemConstraints c;
  c.AddConstraint(u"old", 1);
  EXPECT_EQ(GfxXTPPropertyGridItemResetConstraints(&c, u"3:Three|x|7:|y:Why", u'|', u"none", 0), 4);
  std::vector<Item> got;
  for (int i = 0; i < c.GetCount(); ++i)
    got.push_back({std::u16string(c.GetAt(i)), static_cast<int>(c.GetConstraintAt(i)->m_dwData)});
  EXPECT_EQ(got, (std::vector<Item>{{u"none", 0}, {u"Three", 3}, {u"x", 2}, {u"", 7}, {u"Why", 4}}));

  std::map<DWORD, TCHAR*> map{{9, const_cast<TCHAR*>(u"nine")}, {4, const_cast<TCHAR*>(u"four")}};
  DWORD first = 77;
  EXPECT_EQ(GfxXTPPropertyGridItemResetByStringMap(&c, &map, nullptr, 0, &first), 2);
  EXPECT_EQ(first, 4u);
  EXPECT_EQ(std::u16string(c.GetAt(0)), u"four");
  std::map<DWORD, TCHAR*> empty;
  EXPECT_EQ(GfxXTPPropertyGridItemResetByStringMap(&c, &empty, u"only", 0, &first), 0);
  EXPECT_EQ(first, 0u);
  EXPECT_EQ(c.GetCount(), 1);
}

TEST(ChoiceConstraintsTest, ReportColumnChoices) {
  auto items = [](CXTPReportRecordItemEditOptions* o) {
    std::vector<Item> got;
    for (int i = 0; i < o->GetConstraints()->GetCount(); ++i)
      got.push_back({std::u16string(o->GetConstraints()->GetAt(i)->m_strConstraint),
                     static_cast<int>(o->GetConstraints()->GetAt(i)->m_dwData)});
    return got;
  };
  CXTPReportRecordItemEditOptions o;
  EXPECT_EQ(GfxXTPReportItemEditOptionsResetByConstraints(&o, u"5:x;b;c", u';', nullptr, 0, FALSE, TRUE), 3);
  EXPECT_EQ(items(&o), (std::vector<Item>{{u"x", 5}, {u"b", 6}, {u"c", 6}}));
  EXPECT_FALSE(o.m_bAllowEdit);
  EXPECT_TRUE(o.m_bConstraintEdit);
  // '-' is not a number here; positions win over a smaller automatic value.
  EXPECT_EQ(GfxXTPReportItemEditOptionsResetByConstraints(&o, u"a;-1:m;0:z;d;e", u';', u"-", 0, TRUE, FALSE), 5);
  EXPECT_EQ(items(&o), (std::vector<Item>{{u"-", 0}, {u"a", 1}, {u"m", 2}, {u"z", 0}, {u"d", 4}, {u"e", 5}}));
  EXPECT_TRUE(o.m_bAllowEdit);

  CXTPReportColumns columns(nullptr);
  CXTPReportColumn* col = columns.Add(new CXTPReportColumn(3, u"Kind", 50));
  std::map<DWORD, TCHAR*> map{{2, const_cast<TCHAR*>(u"two")}};
  EXPECT_EQ(GfxXTPReportItemEditOptionsResetByStringMap2(&columns, 3, &map, u"any", 0, TRUE, TRUE), 1);
  EXPECT_EQ(items(col->GetEditOptions()), (std::vector<Item>{{u"any", 0}, {u"two", 2}}));
  EXPECT_EQ(GfxXTPReportItemEditOptionsResetByStringMap2(&columns, 4, &map, u"any", 0, TRUE, TRUE), 0);
  EXPECT_EQ(GfxXTPReportItemEditOptionsResetByConstraints2(&columns, 3, u"1:one", u';', nullptr, 0, TRUE, TRUE), 1);
  EXPECT_EQ(GfxXTPReportItemEditOptionsResetByConstraints2(nullptr, 3, u"1:one", u';', nullptr, 0, TRUE, TRUE), 0);
}

}  // namespace
