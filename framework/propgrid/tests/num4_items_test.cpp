// Four-number items: value texts, the reading of edited text per family, the
// child rows and the bound record following edits made through the grid.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "platform/kits/propgrid/propgrid.h"
#include "platform/ui/app.h"
#include "platform/ui/window.h"
#include "propgrid_num4_items.h"
#include "propgrid_test_grid.h"

namespace {

using propgrid_test::ChildRows;
using propgrid_test::ParseRow;
using propgrid_test::Probe;
using propgrid_test::Str;

// Checks that four-number property items keep their value text, their four child rows and the
// bound record in step. ProbeOf hides the family behind two lambdas returning doubles, so one
// table of typed texts serves Box, Point2, Rect, Num4 and, for any other name, Float4. The item is
// given a bare pointer to its record, so the lambdas share ownership of item and record. Items
// start at 9 and records at 0, which shows whether the constructor has written. The grid tests
// edit rows by calling OnValueChanged directly, without keyboard input.
Probe ProbeOf(const std::string& family) {
  Probe p;
  if (family == "Box") {
    auto var = std::make_shared<Box_s>(Box_s{});
    auto item = std::make_shared<CMyPropertyGridItemBox>(u"b", Box_s{9, 9, 9, 9}, var.get());
    p.item = item;
    // Multiplying by 1.0 gives doubles, because a braced list of doubles does not accept integer
    // variables as they are.
    p.value = [item] { Box_s b = item->GetBox(); return std::array<double, 4>{1.0 * b.x, 1.0 * b.y, 1.0 * b.width, 1.0 * b.height}; };
    p.bound = [var] { return std::array<double, 4>{1.0 * var->x, 1.0 * var->y, 1.0 * var->width, 1.0 * var->height}; };
  } else if (family == "Point2") {
    auto var = std::make_shared<Point2_s>(Point2_s{});
    auto item = std::make_shared<CMyPropertyGridItemPoint2>(u"p", Point2_s{9, 9, 9, 9}, var.get());
    p.item = item;
    p.value = [item] { Point2_s b = item->GetPoint2(); return std::array<double, 4>{1.0 * b.from_x, 1.0 * b.from_y, 1.0 * b.to_x, 1.0 * b.to_y}; };
    p.bound = [var] { return std::array<double, 4>{1.0 * var->from_x, 1.0 * var->from_y, 1.0 * var->to_x, 1.0 * var->to_y}; };
  } else if (family == "Rect") {
    auto var = std::make_shared<RECT>(RECT{});
    auto item = std::make_shared<CMyPropertyGridItemRect>(u"r", RECT{9, 9, 9, 9}, var.get());
    p.item = item;
    p.value = [item] { RECT b = item->GetRect(); return std::array<double, 4>{1.0 * b.left, 1.0 * b.top, 1.0 * b.right, 1.0 * b.bottom}; };
    p.bound = [var] { return std::array<double, 4>{1.0 * var->left, 1.0 * var->top, 1.0 * var->right, 1.0 * var->bottom}; };
  } else if (family == "Num4") {
    auto var = std::make_shared<Num4_s>(Num4_s{});
    auto item = std::make_shared<CMyPropertyGridItemNum4>(u"n", nullptr, Num4_s{{9, 9, 9, 9}}, var.get());
    p.item = item;
    p.value = [item] { Num4_s b = item->GetNum4(); return std::array<double, 4>{1.0 * b.n[0], 1.0 * b.n[1], 1.0 * b.n[2], 1.0 * b.n[3]}; };
    p.bound = [var] { return std::array<double, 4>{1.0 * var->n[0], 1.0 * var->n[1], 1.0 * var->n[2], 1.0 * var->n[3]}; };
  } else {
    auto var = std::make_shared<Float4_s>(Float4_s{});
    auto item = std::make_shared<CMyPropertyGridItemFloat4>(u"f", nullptr, Float4_s{{9, 9, 9, 9}}, var.get());
    p.item = item;
    p.value = [item] { Float4_s b = item->GetFloat4(); return std::array<double, 4>{b.f[0], b.f[1], b.f[2], b.f[3]}; };
    p.bound = [var] { return std::array<double, 4>{var->f[0], var->f[1], var->f[2], var->f[3]}; };
  }
  return p;
}

// Position counts when the text is split at semicolons: an empty or unreadable field gives 0 but
// keeps its place, so "  7;x;-3" reads as 7, 0, -3, 0. Missing fields become 0 and a fifth one is
// dropped. Float4 also reads exponents and rounds only the text it shows: -0.126 is stored as
// typed and shown as -0.13.
TEST(PropGridNum4Items, ReadEditedTextAndShowIt) {
  const ParseRow rows[] = {
      {"Box", u"10; 20; 300; 200", {10, 20, 300, 200}, u"10; 20; 300; 200"},
      {"Box", u"  7;x;-3", {7, 0, -3, 0}, u"7; 0; -3; 0"},
      {"Box", u"", {0, 0, 0, 0}, u"0; 0; 0; 0"},
      {"Rect", u"5;6", {5, 6, 0, 0}, u"5; 6; 0; 0"},
      {"Rect", u"1;2;3;4;5", {1, 2, 3, 4}, u"1; 2; 3; 4"},
      {"Point2", u"1 ;  2;3 ; 4 ", {1, 2, 3, 4}, u"1; 2; 3; 4"},
      {"Point2", u"1;2;3;4;5", {1, 2, 3, 4}, u"1; 2; 3; 4"},
      {"Point2", u"8", {8, 0, 0, 0}, u"8; 0; 0; 0"},
      {"Num4", u"1;22 ;333;4444", {1, 22, 333, 4444}, u"1; 22; 333; 4444"},
      {"Num4", u";;;-1", {0, 0, 0, -1}, u"0; 0; 0; -1"},
      {"Float4", u"1.5;2", {1.5, 2, 0, 0}, u"1.50; 2.00; 0.00; 0.00"},
      {"Float4", u" -0.126; 3e2;abc; 7.006", {-0.126, 300, 0, 7.006}, u"-0.13; 300.00; 0.00; 7.01"},
  };
  for (const ParseRow& r : rows) {
    SCOPED_TRACE(std::string(r.family) + " " + std::string(r.typed, r.typed + std::u16string(r.typed).size()));
    Probe p = ProbeOf(r.family);
    EXPECT_EQ(p.bound(), (std::array<double, 4>{0, 0, 0, 0})) << "the constructor left the record alone";
    // The item still holds 9 in each place here, so numbers absent from the text have to be reset:
    // a leftover from "5;6" would show as "5; 6; 9; 9".
    p.item->SetValue(r.typed);
    EXPECT_EQ(p.value(), r.value);
    EXPECT_EQ(p.bound(), r.value);
    EXPECT_EQ(Str(p.item->GetValue()), std::u16string(r.text));
  }
}

TEST(PropGridNum4Items, SettersBindingAndDefaults) {
  Num4_s var{{0, 0, 0, 0}};
  CMyPropertyGridItemNum4 num(u"n", nullptr, Num4_s{{1, 2, 3, 4}}, &var);
  EXPECT_EQ(Str(num.GetValue()), u"1; 2; 3; 4");
  EXPECT_EQ(Str(num.GetDefaultValue()), u"");
  // The second argument makes the new value the default, the third writes the bound record. With 1
  // and 0 the default text becomes "5; 6; 7; 8" while var keeps its zeros.
  num.SetNum4(Num4_s{{5, 6, 7, 8}}, 1, 0);
  EXPECT_EQ(var.n[0], 0);
  EXPECT_EQ(Str(num.GetDefaultValue()), u"5; 6; 7; 8");
  var = Num4_s{{-1, -2, -3, -4}};
  // Refreshing goes the other way, from the record into the item; the argument 0 leaves the
  // default at "5; 6; 7; 8".
  num.RefreshByBindedPtr(0);
  EXPECT_EQ(Str(num.GetValue()), u"-1; -2; -3; -4");
  EXPECT_EQ(Str(num.GetDefaultValue()), u"5; 6; 7; 8");
  Num4_s other{};
  // Binding writes the item's current value into the new record at once, so whatever that record
  // held is lost.
  num.BindToNum4(&other);
  EXPECT_EQ(other.n[3], -4);

  Box_s box{};
  CMyPropertyGridItemBox item(u"b", Box_s{10, 20, 300, 200}, &box);
  EXPECT_EQ(Str(item.GetValue()), u"10; 20; 300; 200");
  EXPECT_EQ(box.width, 0);
  // With the value alone given, the setter writes the record too, unlike the constructor above.
  item.SetBox(Box_s{1, 2, 3, 4});
  EXPECT_EQ(box.height, 4);

  Float4_s f{};
  CMyPropertyGridItemFloat4 fl(u"f", nullptr, Float4_s{{1.5, 2, 0, 0}}, &f);
  EXPECT_EQ(Str(fl.GetValue()), u"1.50; 2.00; 0.00; 0.00");
  fl.SetFloat4(Float4_s{{0.5, 0, 0, 0}}, 0, 1);
  EXPECT_EQ(f.f[0], 0.5);
}

// The owner is a plain CWnd without WS_VISIBLE: these tests neither count notifications nor type
// keys, so the window need not be shown.
class Num4Grid : public propgrid_test::PropGridWindow<CWnd> {
 protected:
  Num4Grid() : PropGridWindow(420, 360, u"Layout", WS_POPUP) {}
};

TEST_F(Num4Grid, ChildRowsEditTheBoundRecord) {
  Box_s box{};
  auto* item = static_cast<CMyPropertyGridItemBox*>(
      category->AddChildItem(new CMyPropertyGridItemBox(u"Area", Box_s{10, 20, 300, 200}, &box)));
  ASSERT_EQ(item->GetChilds()->GetCount(), 4);
  EXPECT_EQ(ChildRows(item), u"X=10 Y=20 Width=300 Height=200 ");
  // A row edit rebuilds the parent's value from all four numbers. The record began as zeros and
  // the constructor does not write it, so finding x at 10 afterwards shows that the numbers not
  // edited reach it as well.
  item->GetChilds()->GetAt(2)->OnValueChanged(u"320");
  EXPECT_EQ(Str(item->GetValue()), u"10; 20; 320; 200");
  EXPECT_EQ(box.width, 320);
  EXPECT_EQ(box.x, 10);
  // The opposite direction: text given to the parent has to refresh the captions' values in the
  // rows that already exist.
  item->OnValueChanged(u"1;2;3;4");
  EXPECT_EQ(ChildRows(item), u"X=1 Y=2 Width=3 Height=4 ");

  RECT rc{};
  auto* r = category->AddChildItem(new CMyPropertyGridItemRect(u"R", RECT{1, 2, 3, 4}, &rc));
  EXPECT_EQ(ChildRows(r), u"Left=1 Top=2 Right=3 Bottom=4 ");
  r->GetChilds()->GetAt(3)->OnValueChanged(u"40");
  EXPECT_EQ(rc.bottom, 40);
  Point2_s pt{};
  auto* p = category->AddChildItem(new CMyPropertyGridItemPoint2(u"P", Point2_s{1, 2, 3, 4}, &pt));
  EXPECT_EQ(ChildRows(p), u"From-X=1 From-Y=2 To-X=3 To-Y=4 ");
  p->GetChilds()->GetAt(0)->OnValueChanged(u"-5");
  EXPECT_EQ(Str(p->GetValue()), u"-5; 2; 3; 4");
  EXPECT_EQ(pt.from_x, -5);
}

// The format receives the row number counted from 1, while GetAt counts from 0, so "Ch 2" is the
// row at index 1.
TEST_F(Num4Grid, ChildCaptionsFollowTheFormat) {
  Num4_s n{};
  auto* num = category->AddChildItem(new CMyPropertyGridItemNum4(u"N", u"Ch %d", Num4_s{{1, 2, 3, 4}}, &n));
  EXPECT_EQ(ChildRows(num), u"Ch 1=1 Ch 2=2 Ch 3=3 Ch 4=4 ");
  num->GetChilds()->GetAt(1)->OnValueChanged(u"22");
  EXPECT_EQ(n.n[1], 22);
  EXPECT_EQ(Str(num->GetValue()), u"1; 22; 3; 4");

  // A format longer than 29 characters is cut there.
  Float4_s f{};
  auto* fl = category->AddChildItem(new CMyPropertyGridItemFloat4(
      u"F", u"%d abcdefghijklmnopqrstuvwxyz0123", Float4_s{{1.5, 2, 0, 0}}, &f));
  // The "%d" and the space take 3 characters and the alphabet 26, which makes 29, so "0123" is
  // lost. The caption itself has 28 characters, as "%d" shrinks to "1".
  EXPECT_EQ(Str(fl->GetChilds()->GetAt(0)->GetCaption()), u"1 abcdefghijklmnopqrstuvwxyz");
  EXPECT_EQ(Str(fl->GetChilds()->GetAt(0)->GetValue()), u"1.50");
  fl->GetChilds()->GetAt(3)->OnValueChanged(u"0.25");
  EXPECT_EQ(f.f[3], 0.25);
  EXPECT_EQ(Str(fl->GetValue()), u"1.50; 2.00; 0.00; 0.25");
  // A null format falls back to "Num" and the row number, and a null record is accepted for an
  // item that is bound to nothing.
  auto* def = category->AddChildItem(new CMyPropertyGridItemFloat4(u"D", nullptr, Float4_s{}, nullptr));
  EXPECT_EQ(Str(def->GetChilds()->GetAt(3)->GetCaption()), u"Num 4");
}

}  // namespace
