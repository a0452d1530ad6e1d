// Size, rectangle and box items: value texts and the reading of edited text
// per family, the child rows on the real grid window, binding and the
// value-changed callback of the rectangle and box items.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <array>
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/kits/propgrid/propgrid.h"
#include "platform/ui/app.h"
#include "platform/ui/win_qt.h"
#include "platform/ui/window.h"
#include "propgrid_size_items.h"
#include "propgrid_test_grid.h"

namespace {

using propgrid_test::ChildRows;
using propgrid_test::ParseRow;
using propgrid_test::Probe;
using propgrid_test::Str;

// Checks size, rectangle and box items: how typed text becomes numbers, and how value, default,
// child rows, bound record and callback follow each other. ProbeOf gives the table test one view
// of four doubles for the families, with Size2 filling two and leaving the rest 0; a name it does
// not list gives an FBox. The lambdas share ownership of item and record, since the item is given
// only a bare pointer. Here the constructor writes the record, and inserting an item into the grid
// reads the record back, so the order of binding, changing and inserting decides which numbers
// win.
Probe ProbeOf(const std::string& family) {
  Probe p;
  if (family == "Size2") {
    auto var = std::make_shared<SIZE>(SIZE{});
    auto item = std::make_shared<CXTPPropertyGridItemSize2>(u"s", SIZE{9, 9}, var.get());
    p.item = item;
    p.value = [item] { SIZE s = item->GetSize(); return std::array<double, 4>{1.0 * s.cx, 1.0 * s.cy, 0, 0}; };
    p.bound = [var] { return std::array<double, 4>{1.0 * var->cx, 1.0 * var->cy, 0, 0}; };
  } else if (family == "FRect") {
    auto var = std::make_shared<tagFRECT>(tagFRECT{});
    auto item = std::make_shared<CXTPPropertyGridItemFRect>(u"r", nullptr, tagFRECT{9, 9, 9, 9}, var.get());
    p.item = item;
    p.value = [item] { tagFRECT r = item->GetRect(); return std::array<double, 4>{r.left, r.top, r.right, r.bottom}; };
    p.bound = [var] { return std::array<double, 4>{var->left, var->top, var->right, var->bottom}; };
  } else if (family == "Box") {
    auto var = std::make_shared<Box_s>(Box_s{});
    auto item = std::make_shared<CXTPPropertyGridItemBox>(u"b", nullptr, 9, 9, 9, 9, var.get());
    p.item = item;
    p.value = [item] { Box_s b = item->GetBox(); return std::array<double, 4>{1.0 * b.x, 1.0 * b.y, 1.0 * b.width, 1.0 * b.height}; };
    p.bound = [var] { return std::array<double, 4>{1.0 * var->x, 1.0 * var->y, 1.0 * var->width, 1.0 * var->height}; };
  } else {
    auto var = std::make_shared<FBox_s>(FBox_s{});
    auto item = std::make_shared<CXTPPropertyGridItemFBox>(u"f", nullptr, 9, 9, 9, 9, var.get());
    p.item = item;
    p.value = [item] { FBox_s b = item->GetBox(); return std::array<double, 4>{b.x, b.y, b.width, b.height}; };
    p.bound = [var] { return std::array<double, 4>{var->x, var->y, var->width, var->height}; };
  }
  return p;
}

// Size2 splits at semicolons and drops a third field. The other families pick numbers out of the
// text whatever stands between them, so ".5x-.25" gives 0.5 and -0.25, and a minus without digits
// gives nothing. Box cuts fractions toward zero, -2.9 to -2, and holds huge numbers at the int
// limits. FRect and FBox round only the text: 0.1235 is kept but shown as 0.124.
TEST(PropGridSizeItems, ReadEditedTextAndShowIt) {
  const ParseRow rows[] = {
      {"Size2", u"800;600", {800, 600, 0, 0}, u"800; 600"},
      {"Size2", u"800", {800, 0, 0, 0}, u"800; 0"},
      {"Size2", u"  12 ; -3;7", {12, -3, 0, 0}, u"12; -3"},
      {"Size2", u"", {0, 0, 0, 0}, u"0; 0"},
      {"FRect", u"5 6 7 8", {5, 6, 7, 8}, u"5.000; 6.000; 7.000; 8.000"},
      {"FRect", u"-1.5;2", {-1.5, 2, 0, 0}, u"-1.500; 2.000; 0.000; 0.000"},
      {"FRect", u"(1) (2) (3) (4)", {1, 2, 3, 4}, u"1.000; 2.000; 3.000; 4.000"},
      {"FRect", u"1, 2, 3, 4", {1, 2, 3, 4}, u"1.000; 2.000; 3.000; 4.000"},
      {"FRect", u".5x-.25", {0.5, -0.25, 0, 0}, u"0.500; -0.250; 0.000; 0.000"},
      // A second "." starts the fraction again at tenths: 1 + .2 + .05 + .5.
      {"FRect", u"1.25.5", {1.75, 0, 0, 0}, u"1.750; 0.000; 0.000; 0.000"},
      {"FRect", u"a-b;-", {0, 0, 0, 0}, u"0.000; 0.000; 0.000; 0.000"},
      {"FRect", u"", {0, 0, 0, 0}, u"0.000; 0.000; 0.000; 0.000"},
      {"Box", u"1.9;-2.9;3;4;5", {1, -2, 3, 4}, u"1; -2; 3; 4"},
      {"Box", u"x=10 y=20 w=300 h=200", {10, 20, 300, 200}, u"10; 20; 300; 200"},
      {"Box", u"99999999999 -99999999999", {INT_MAX, INT_MIN, 0, 0}, u"2147483647; -2147483648; 0; 0"},
      {"FBox", u"0;0;100;100", {0, 0, 100, 100}, u"0.000; 0.000; 100.000; 100.000"},
      {"FBox", u"[0.1235, 2]", {0.1235, 2, 0, 0}, u"0.124; 2.000; 0.000; 0.000"},
  };
  for (const ParseRow& r : rows) {
    SCOPED_TRACE(std::string(r.family) + " " + std::string(r.typed, r.typed + std::u16string(r.typed).size()));
    Probe p = ProbeOf(r.family);
    // The family is a char pointer, so it is wrapped in a std::string to compare the letters and
    // not the addresses. Size2 has no third and fourth number, hence 0 there instead of 9.
    EXPECT_EQ(p.bound(), (std::array<double, 4>{9, 9, r.family == std::string("Size2") ? 0.0 : 9, r.family == std::string("Size2") ? 0.0 : 9}))
        << "the constructor writes the bound record";
    p.item->SetValue(r.typed);
    for (int i = 0; i < 4; ++i) {
      // A tolerance is used because a fraction added up digit by digit may differ from the literal
      // in its last bits.
      EXPECT_NEAR(p.value()[i], r.value[i], 1e-9) << i;
      EXPECT_NEAR(p.bound()[i], r.value[i], 1e-9) << i;
    }
    EXPECT_EQ(Str(p.item->GetValue()), std::u16string(r.text));
  }
}

TEST(PropGridSizeItems, SettersDefaultsAndBinding) {
  SIZE size{};
  CXTPPropertyGridItemSize2 item(u"Page", SIZE{640, 480}, &size);
  EXPECT_EQ(Str(item.GetValue()), u"640; 480");
  EXPECT_EQ(Str(item.GetDefaultValue()), u"640; 480");
  // The two flags are set-default and write-record. With both at 0 only the item changes, so the
  // record stays at 640 and the default at "640; 480".
  item.SetSize(SIZE{1, 2}, 0, 0);
  EXPECT_EQ(size.cx, 640) << "write-bound 0 leaves the record";
  EXPECT_EQ(Str(item.GetDefaultValue()), u"640; 480");
  size = SIZE{3, 4};
  // The argument 1 makes the refreshed value the default as well, so both texts become "3; 4".
  item.RefreshByBindedPtr(1);
  EXPECT_EQ(Str(item.GetValue()), u"3; 4");
  EXPECT_EQ(Str(item.GetDefaultValue()), u"3; 4");
  SIZE other{7, 7};
  // Binding copies the item's 3 and 4 over the 7 and 7 already in the new record.
  item.BindToSize(&other);
  EXPECT_EQ(other.cx, 3);
  EXPECT_EQ(other.cy, 4);

  tagFRECT margins{};
  CXTPPropertyGridItemFRect rect(u"Margins", nullptr, tagFRECT{10, 20, 10, 20}, &margins);
  EXPECT_EQ(Str(rect.GetValue()), u"10.000; 20.000; 10.000; 20.000");
  EXPECT_EQ(margins.top, 20);
  // Flags 1 and 0: the default follows to four ones, while the record keeps the 20 that the
  // constructor wrote.
  rect.SetRect(tagFRECT{1, 1, 1, 1}, 1, 0);
  EXPECT_EQ(margins.top, 20);
  EXPECT_EQ(Str(rect.GetDefaultValue()), u"1.000; 1.000; 1.000; 1.000");

  // The box setters always write the record and never set the default.
  Box_s box{};
  CXTPPropertyGridItemBox b(u"Area", nullptr, 1, 2, 3, 4, &box);
  EXPECT_EQ(Str(b.GetDefaultValue()), u"");
  b.SetBox(5, 6, 7, 8);
  EXPECT_EQ(box.height, 8);
  EXPECT_EQ(Str(b.GetDefaultValue()), u"");
  FBox_s fbox{};
  CXTPPropertyGridItemFBox fb(u"Area", nullptr, 0.5, 0, 0, 0, nullptr);
  fb.BindToBox(&fbox);
  EXPECT_EQ(fbox.x, 0.5);
  fb.SetNthValue(9, u"3");  // out of range: nothing
  fb.SetNthValue(-1, u"3");
  EXPECT_EQ(Str(fb.GetValue()), u"0.500; 0.000; 0.000; 0.000");
  // Indexes run from 0 to 3, so 3 is the height; a valid index also writes the bound record.
  fb.SetNthValue(3, u"2.5");
  EXPECT_EQ(fbox.height, 2.5);
}

// Uses the default owner, which is visible and counts notifications, since these tests type into
// real in-place editors.
class SizeGrid : public propgrid_test::PropGridWindow<> {
 protected:
  SizeGrid() : PropGridWindow(420, 460, u"Layout") {}
  // Types `typed` into the in-place editor of `item` and presses Enter.
  void TypeInto(CXTPPropertyGridItem* item, const char* typed) {
    category->Expand();
    // A child row is reachable only when both the category and its parent item are open, so the
    // parent is expanded as well before the pending messages are run.
    if (item->GetParentItem() != category) item->GetParentItem()->Expand();
    platform::ui::PumpMessages();
    // Passing true sends Ctrl+A first, so the typed text replaces what the editor holds instead of
    // being added to it.
    TypeInPlace(item, typed, true);
  }
};

TEST_F(SizeGrid, SizeChildRowsFollowAndEditTheRecord) {
  SIZE size{640, 480};
  auto* item = static_cast<CXTPPropertyGridItemSize2*>(
      category->AddChildItem(new CXTPPropertyGridItemSize2(u"Page", SIZE{640, 480}, &size)));
  ASSERT_EQ(item->GetChilds()->GetCount(), 2);
  EXPECT_EQ(ChildRows(item), u"Width=640 Height=480 ");
  EXPECT_EQ(Str(item->GetChilds()->GetAt(1)->GetDefaultValue()), u"480");

  // Typing in a child goes through the parent: its text and the record take the 500, and the owner
  // hears of one change, not one for the child and another for the parent.
  TypeInto(item->GetChilds()->GetAt(1), "500");
  EXPECT_EQ(Str(item->GetValue()), u"640; 500");
  EXPECT_EQ(size.cy, 500);
  EXPECT_EQ(owner.changes, 1) << "the parent's change reaches the owner";

  TypeInto(item, "800;600");
  EXPECT_EQ(size.cx, 800);
  EXPECT_EQ(size.cy, 600);
  EXPECT_EQ(ChildRows(item), u"Width=800 Height=600 ");

  // Own captions, and a read-only parent makes its children read-only.
  auto* own = category->AddChildItem(new CXTPPropertyGridItemSize2(u"Cell", SIZE{1, 2}, nullptr, u"W", nullptr));
  // Only the first caption is given; the null one falls back to "Height".
  EXPECT_EQ(ChildRows(own), u"W=1 Height=2 ");
  EXPECT_FALSE(own->GetChilds()->GetAt(0)->GetReadOnly());
  // The flag is set after insertion, so it has to reach rows that already exist, and such a row
  // then refuses to open an editor.
  own->SetReadOnly(TRUE);
  EXPECT_TRUE(own->GetChilds()->GetAt(0)->GetReadOnly());
  EXPECT_FALSE(own->GetChilds()->GetAt(0)->OnRequestEdit());
}

// Logs each call as the kind digit, a colon and the text, with "!" added when the number is not 0
// or the item is null. Kind 3 with text "a" gives "3:a", or "3:a!" when one of those two is wrong,
// so one string comparison checks all the arguments. The kind must stay below 10 to give a digit.
struct CallbackLog {
  std::vector<std::u16string> calls;
  static int Record(void* context, int number, BYTE kind, const TCHAR* text, void* item) {
    auto* log = static_cast<CallbackLog*>(context);
    log->calls.push_back(std::u16string(1, static_cast<char16_t>(u'0' + kind)) + u":" + (text ? text : u"") +
                         (number == 0 && item ? u"" : u"!"));
    return 0;
  }
};

TEST_F(SizeGrid, RectangleAndBoxChildRowsAndTheirCallbacks) {
  tagFRECT margins{10, 20, 10, 20};
  auto* rect = new CXTPPropertyGridItemFRect(u"Margins", nullptr, tagFRECT{10, 20, 10, 20}, &margins);
  CallbackLog rectLog;
  rect->SetValueChangedCallback(&rectLog, &CallbackLog::Record);
  category->AddChildItem(rect);
  EXPECT_EQ(ChildRows(rect), u"Left=10.000 Top=20.000 Right=10.000 Bottom=20.000 ");
  // Emptied after insertion, so that the comparison below sees the calls of the edit alone.
  rectLog.calls.clear();

  TypeInto(rect->GetChilds()->GetAt(2), "7.25");
  EXPECT_EQ(margins.right, 7.25);
  EXPECT_EQ(Str(rect->GetValue()), u"10.000; 20.000; 7.250; 20.000");
  // The rectangle reports kind 1 with the text "xxx", not its new value; the box further down
  // reports kind 3 with its full value text.
  EXPECT_EQ(rectLog.calls, std::vector<std::u16string>{u"1:xxx"});

  CStringArray two;
  two.Add(u"Column");
  two.Add(u"Row");
  Box_s box{};
  // The array holds two captions for four rows, so the last two rows get empty ones and are listed
  // as "=300" and "=200".
  auto* b = new CXTPPropertyGridItemBox(u"Cell", &two, 10, 20, 300, 200, &box);
  CallbackLog boxLog;
  b->SetValueChangedCallback(&boxLog, &CallbackLog::Record);
  category->AddChildItem(b);
  EXPECT_EQ(ChildRows(b), u"Column=10 Row=20 =300 =200 ");
  boxLog.calls.clear();
  b->GetChilds()->GetAt(2)->OnValueChanged(u"320");
  EXPECT_EQ(box.width, 320);
  EXPECT_EQ(ChildRows(b), u"Column=10 Row=20 =320 =200 ");
  EXPECT_EQ(boxLog.calls, std::vector<std::u16string>{u"3:10; 20; 320; 200"});

  // Callback without a context: not called.
  auto* fb = new CXTPPropertyGridItemFBox(u"F", nullptr, 1, 2, 3, 4, nullptr);
  CallbackLog none;
  // Record writes through its context, so a call with a null one would fail; the edit below must
  // change the value without calling it.
  fb->SetValueChangedCallback(nullptr, &CallbackLog::Record);
  category->AddChildItem(fb);
  EXPECT_EQ(ChildRows(fb), u"x=1.000 y=2.000 Width=3.000 Height=4.000 ");
  fb->GetChilds()->GetAt(0)->OnValueChanged(u"-0.5");
  EXPECT_EQ(Str(fb->GetValue()), u"-0.500; 2.000; 3.000; 4.000");
  fb->SetReadOnly(TRUE);
  EXPECT_TRUE(fb->GetChilds()->GetAt(3)->GetReadOnly());
}

TEST_F(SizeGrid, InsertingTakesTheBoundRecord) {
  tagFRECT margins{1, 2, 3, 4};
  auto* rect = new CXTPPropertyGridItemFRect(u"Margins", nullptr, tagFRECT{}, nullptr);
  rect->BindToRect(&margins);
  EXPECT_EQ(margins.left, 0) << "binding overwrites the record";
  // Changed behind the item's back after binding: the item still holds zeros, and only the
  // insertion that follows can bring in 5, 6, 7 and 8.
  margins = tagFRECT{5, 6, 7, 8};
  category->AddChildItem(rect);
  EXPECT_EQ(Str(rect->GetValue()), u"5.000; 6.000; 7.000; 8.000");
  EXPECT_EQ(ChildRows(rect), u"Left=5.000 Top=6.000 Right=7.000 Bottom=8.000 ");

  Box_s box{0, 0, 0, 0};
  auto* b = new CXTPPropertyGridItemBox(u"B", nullptr, 1, 1, 1, 1, &box);
  // The constructor has just written four ones here, so "4; 3; 2; 1" can come only from the record
  // being read on insertion.
  box = Box_s{4, 3, 2, 1};
  category->AddChildItem(b);
  EXPECT_EQ(Str(b->GetValue()), u"4; 3; 2; 1");
  SIZE size{};
  auto* s = new CXTPPropertyGridItemSize2(7u, SIZE{2, 3}, &size);
  size = SIZE{20, 30};
  category->AddChildItem(s);
  // The rows are expected to show the record's 20 and 30, not the 2 and 3 given to the
  // constructor.
  EXPECT_EQ(ChildRows(s), u"Width=20 Height=30 ");
}

}  // namespace
