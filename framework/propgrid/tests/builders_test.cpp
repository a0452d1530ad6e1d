// Builders of property-grid items: find-or-create by id with captions from a
// lookup callback, re-titling, constraint lists on the first and later calls,
// time lists, the child adders, and texts longer than the caption buffers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QWidget>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/kits/propgrid/propgrid.h"
#include "platform/ui/app.h"
#include "platform/ui/win_qt.h"
#include "platform/ui/window.h"
#include "propgrid_builders.h"
#include "propgrid_test_grid.h"
#include "window_shot.h"

namespace {

using propgrid_test::Str;
using propgrid_test::WaitFor;

// The keyword service of a calling view: answers a key with "<language>:<key>"
// (nothing for keys starting "none"), and records every call.
struct Call {
  void* context;
  DWORD passThrough, reserved;
  // Copies, not pointers, so a record stays valid after the callback returns. A null English or
  // Korean text is stored as an empty string, so a record can't tell the two apart.
  std::u16string key, english, korean;
  int reserved2, language;
  bool outZeroed;
  long* outCode;
};
// Shared by the callback and the tests, in call order. SetUp empties it after the category is
// built, so a test counts from its own first builder call.
std::vector<Call> g_calls;
// It outlives a single test, so SetUp puts it back to 0. A test may change it between two builder
// calls.
int g_fillChars = 0;  // > 0: the answer is that many 'x' with no terminating zero

int Lookup(void* context, DWORD passThrough, DWORD reserved, const TCHAR* key, const TCHAR* english,
           const TCHAR* korean, int reserved2, int language, TCHAR* out, long* outCode) {
  bool zeroed = true;
  // Runs before anything is written, so it sees the buffer as the builder handed it over. It reads
  // kPropGridCaptionChars units, which means that a buffer for a list line must be at least as
  // long as one for a caption.
  for (int i = 0; i < kPropGridCaptionChars; ++i) zeroed = zeroed && out[i] == 0;
  // The English and Korean texts may be null, the key may not: a std::u16string can't be built
  // from a null pointer. The helper therefore relies on the builders not calling it for a null
  // key, which EnglishTextWithoutLookup checks with a call count of 0.
  g_calls.push_back({context, passThrough, reserved, key, english ? english : u"", korean ? korean : u"", reserved2,
                     language, zeroed, outCode});
  // Comes before the "none" test, so in this mode any key gets an answer. Nothing here limits the
  // count to the buffer, so a test must choose a number that fits in it.
  if (g_fillChars > 0) {
    for (int i = 0; i < g_fillChars; ++i) out[i] = u'x';
    return 1;
  }
  // rfind with position 0 can match only at the start, so this is a prefix test. The buffer stays
  // untouched and the call is already recorded, which lets a test tell "asked without an answer"
  // from "not asked".
  if (std::u16string(key).rfind(u"none", 0) == 0) return 0;
  std::u16string answer = std::u16string(language == 1 ? u"ko:" : u"en:") + key;
  // The + 1 copies the terminating zero too. For language 1 and "doc.code" the answer is
  // "ko:doc.code", 11 characters, so 12 units are copied.
  std::memcpy(out, answer.c_str(), (answer.size() + 1) * sizeof(TCHAR));
  return 1;
}

// Fixture with a live grid window, one expanded category and an empty id map. Tests pass the same
// map to a builder again to reach its second path, where the id is found and the item is updated
// instead of created.
class Builders : public propgrid_test::PropGridWindow<CWnd> {
 protected:
  Builders() : PropGridWindow(420, 360) {}
  void SetUp() override {
    // A fatal assertion in the base SetUp leaves only that function. The macro makes this one stop
    // as well, before it uses a grid that may not have been set up.
    ASSERT_NO_FATAL_FAILURE(PropGridWindow::SetUp());
    // The category comes from a builder too, so id 1 is taken in the map and the tests use other
    // ids. Its caption goes through Lookup, which leaves a record in g_calls.
    category = GfxPropertyGridAddCategory(&map, &grid, nullptr, 1, u"cat.doc", u"Document", u"문서", 0, 7, &owner,
                                          Lookup, 0, 0);
    ASSERT_NE(category, nullptr);
    // Child items have to be shown to count as rows; the check that a hidden item lowers Rows() by
    // one depends on it.
    category->Expand();
    // Drops the record of the category's own lookup; otherwise the first test would find two calls
    // where it expects one.
    g_calls.clear();
    g_fillChars = 0;
  }
  int Rows() { return grid.GetGridView().GetCount(); }

  // Links an id to its item and decides between creating and finding. Googletest makes a new
  // fixture object for each test, so ids from one test can't be found in another.
  PropGridItemMap map;
};

// Three calls with one id: the first creates, the second re-titles in another language, the third
// finds the item without being given a parent. The last two arguments are the read-only and the
// hidden state, in that order.
TEST_F(Builders, FindOrCreateByIdWithLookedUpCaptions) {
  int code = 5;
  CXTPPropertyGridItemNumberInt* first = GfxPropertyGridAddItemNumInt(&map, category, 10, &code, u"doc.code",
                                                                      u"Document Code", u"문서코드", 0, 42, &owner,
                                                                      Lookup, 0, 0);
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(g_calls.size(), 1u);
  const Call& c = g_calls[0];
  EXPECT_EQ(c.context, &owner);
  // The caller's number reaches the callback unchanged; the builder gives it no meaning of its
  // own.
  EXPECT_EQ(c.passThrough, 42u);
  EXPECT_EQ(c.reserved, 0u);
  EXPECT_EQ(c.key, u"doc.code");
  EXPECT_EQ(c.english, u"Document Code");
  EXPECT_EQ(c.korean, u"문서코드");
  EXPECT_EQ(c.reserved2, 0);
  EXPECT_EQ(c.language, 0);
  EXPECT_TRUE(c.outZeroed);
  EXPECT_EQ(c.outCode, nullptr);

  EXPECT_EQ(Str(first->GetCaption()), u"en:doc.code");
  EXPECT_EQ(Str(first->GetDescription()), u"");  // a new item has no description
  EXPECT_EQ(first->GetID(), 10u);
  EXPECT_EQ(map.at(10), first);
  EXPECT_EQ(Str(first->GetValue()), u"5");
  // Counted once the item exists, so an equal count after the second call shows that no second row
  // was added.
  const int rows = Rows();

  // Again in Korean, after the variable changed: the same row, re-titled; the value stays the item's.
  code = 9;
  // Only the variable, the language and the read-only flag differ from the first call. The
  // returned pointer must be the same, since callers may hold on to it.
  CXTPPropertyGridItemNumberInt* again = GfxPropertyGridAddItemNumInt(&map, category, 10, &code, u"doc.code",
                                                                      u"Document Code", u"문서코드", 1, 42, &owner,
                                                                      Lookup, 1, 0);
  EXPECT_EQ(again, first);
  EXPECT_EQ(Rows(), rows);
  EXPECT_EQ(category->GetChilds()->GetCount(), 1);
  EXPECT_EQ(Str(again->GetCaption()), u"ko:doc.code");
  // The description is filled on the later call only; after the first one it was still empty.
  EXPECT_EQ(Str(again->GetDescription()), u"ko:doc.code");
  // The variable is 9 by now, but the item still holds the 5 it was created with: finding an item
  // doesn't read the variable again.
  EXPECT_EQ(again->GetNumber(), 5);
  EXPECT_TRUE(again->GetReadOnly());

  // Found without a parent too; hidden on the later call.
  EXPECT_EQ(GfxPropertyGridAddItemNumInt(&map, nullptr, 10, &code, u"doc.code", u"Document Code", u"", 0, 0, &owner,
                                         Lookup, 0, 1),
            first);
  EXPECT_TRUE(first->IsHidden());
  // The second call had made the item read-only, and the 0 in this call clears that. Both states
  // are applied anew on a later call, so a caller must pass the wanted state again.
  EXPECT_FALSE(first->GetReadOnly());
  // The item stays in the map and under its category; it only leaves the rows that the view
  // counts.
  EXPECT_EQ(Rows(), rows - 1);
}

// Each row takes away one thing that the lookup needs, and the caption must then be the English
// text. The number of calls separates the four cases in which the callback isn't asked from the
// last one, in which it is asked and has no answer.
TEST_F(Builders, EnglishTextWithoutLookup) {
  struct Row {
    const char* name;
    const TCHAR* key;
    CWnd* context;
    PropGridTextLookupFn lookup;
    size_t calls;
  };
  const Row rows[] = {
      {"empty key", u"", &owner, Lookup, 0},
      {"null key", nullptr, &owner, Lookup, 0},
      {"no callback", u"doc.name", &owner, nullptr, 0},
      {"no context", u"doc.name", nullptr, Lookup, 0},
      {"no answer", u"none.name", &owner, Lookup, 1},
  };
  // Goes up for each row, so each one takes the creating path. With a repeated id the later rows
  // would find the first item and test re-titling instead.
  DWORD id = 100;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    g_calls.clear();
    CString text = u"abc";
    CXTPPropertyGridItem* item = GfxPropertyGridAddItemText(&map, category, id++, &text, r.key, u"Name", u"이름", 0,
                                                            0, r.context, r.lookup, 0, 0);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(Str(item->GetCaption()), u"Name");
    EXPECT_EQ(Str(item->GetValue()), u"abc");
    EXPECT_EQ(g_calls.size(), r.calls);
  }
}

// Refusals come back as null, and the map and the items already in it must be left as they were.
// The cases are a null map, a null English text, a null grid, a missing parent and an id held by
// another class.
TEST_F(Builders, NullInputGivesNull) {
  int v = 0;
  EXPECT_EQ(GfxPropertyGridAddItemNumInt(nullptr, category, 20, &v, u"k", u"K", u"", 0, 0, &owner, Lookup, 0, 0),
            nullptr);
  EXPECT_EQ(GfxPropertyGridAddItemNumInt(&map, category, 20, &v, u"k", nullptr, u"", 0, 0, &owner, Lookup, 0, 0),
            nullptr);
  EXPECT_EQ(GfxPropertyGridAddCategory(&map, nullptr, nullptr, 21, u"k", u"K", u"", 0, 0, &owner, Lookup, 0, 0),
            nullptr);
  // A new id without a parent: nothing is created.
  EXPECT_EQ(GfxPropertyGridAddItemNumInt(&map, nullptr, 22, &v, u"k", u"K", u"", 0, 0, &owner, Lookup, 0, 0), nullptr);
  // Looking the id up must not leave an empty entry behind, because a later call with a proper
  // parent would then find the id without an item.
  EXPECT_EQ(map.count(22), 0u);
  // An id of another class: not cast, not touched.
  ASSERT_NE(GfxPropertyGridAddItemNumInt(&map, category, 23, &v, u"", u"Int", u"", 0, 0, nullptr, nullptr, 0, 0),
            nullptr);
  // Id 23 already belongs to an int item. The builder has to compare the item's class before it
  // returns its own pointer type, so the caller gets null here.
  long l = 0;
  EXPECT_EQ(GfxPropertyGridAddItemNumLong(&map, category, 23, &l, u"", u"Long", u"", 0, 0, nullptr, nullptr, 0, 0),
            nullptr);
  // The caption is still "Int", so the class is checked before the title is changed.
  EXPECT_EQ(Str(map.at(23)->GetCaption()), u"Int");
  // A null bound variable gives the type's zero.
  CXTPPropertyGridItemNumberDWord* d =
      GfxPropertyGridAddItemDword(&map, category, 24, nullptr, u"", u"D", u"", 0, 0, nullptr, nullptr, 0, 0);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(Str(d->GetValue()), u"0");
}

TEST_F(Builders, SubCategoryAndTopLevelCategory) {
  // Taken before either category is added. The nested one must leave this count alone and the
  // top-level one must raise it by one.
  const int top = grid.GetCategories()->GetCount();
  CXTPPropertyGridItemCategory* sub =
      GfxPropertyGridAddCategory(&map, &grid, category, 2, u"", u"Sub", u"", 0, 0, nullptr, nullptr, 0, 0);
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(sub->GetParentItem(), category);
  EXPECT_EQ(grid.GetCategories()->GetCount(), top);
  EXPECT_EQ(GfxPropertyGridAddCategory(&map, &grid, nullptr, 3, u"", u"Top", u"", 0, 0, nullptr, nullptr, 0, 0)
                ->GetParentItem(),
            nullptr);
  EXPECT_EQ(grid.GetCategories()->GetCount(), top + 1);
  // Found through the grid by number, so the builder's id is also set on the item itself and not
  // just kept in the map.
  EXPECT_EQ(Str(grid.FindItem(3u)->GetCaption()), u"Top");
}

// What a later call does with the list depends on the builder. The two-line option builder keeps
// the list from the first call, while the eight-line option and enum builders fill theirs again
// from the new arguments.
TEST_F(Builders, ConstraintListsOnTheFirstAndLaterCalls) {
  BYTE opt = 1;
  // With a null callback the English texts a and b become the lines, although the keys "opt.a" and
  // "opt.b" are given. The last varying argument is the check box style.
  auto option2 = [&](const TCHAR* a, const TCHAR* b, int style) {
    return GfxPropertyGridAddItemOptionByte2(&map, category, 30, &opt, u"", u"Flags", u"", 0, 1, u"opt.a", a, u"",
                                             2, u"opt.b", b, u"", style, 0, nullptr, nullptr, 0, 0);
  };
  CXTPPropertyGridItemOptionByte* o = option2(u"A", u"B", 1);
  ASSERT_NE(o, nullptr);
  ASSERT_EQ(o->GetConstraints()->GetCount(), 2);
  EXPECT_EQ(o->IsCheckBoxStyle(), 1);
  EXPECT_EQ(option2(u"C", u"D", 0), o);
  ASSERT_EQ(o->GetConstraints()->GetCount(), 2);  // kept from the first call
  EXPECT_EQ(Str(o->GetConstraints()->GetAt(0)), u"A");
  // The number in front of a group's key becomes the data of its line, here 2 for the second
  // group.
  EXPECT_EQ(o->GetConstraints()->GetConstraintAt(1)->m_dwData, 2u);
  EXPECT_EQ(o->IsCheckBoxStyle(), 0);  // set on both paths

  BYTE e = 3;
  // Of the nine groups only 1, 3 and 9 can give a line, since the others have an empty or null key
  // and are left out whatever their text says. With k9 empty the list has two lines, and with a
  // key for it three.
  auto enum8 = [&](const TCHAR* k3, const TCHAR* e3, const TCHAR* k9) {
    return GfxPropertyGridAddItemEnumByte8(
        &map, category, 31, &e, u"", u"Kind", u"", 1, 1, u"kind.a", u"A", u"", 2, u"", u"skipped", u"", 3, k3, e3,
        u"", 4, nullptr, u"null key", u"", 5, u"", u"", u"", 6, u"", u"", u"", 7, u"", u"", u"", 8, u"", u"", u"", 9,
        k9, u"Nine", u"", 0, &owner, Lookup, 0, 0);
  };
  CXTPPropertyGridItemEnumByte* en = enum8(u"kind.c", u"C", u"");
  ASSERT_NE(en, nullptr);
  ASSERT_EQ(en->GetConstraints()->GetCount(), 2);
  EXPECT_EQ(Str(en->GetConstraints()->GetAt(0)), u"ko:kind.a");  // looked up in the given language
  // The variable holds 3, so the shown value is the text of the line whose data is 3, not the
  // third line.
  EXPECT_EQ(Str(en->GetValue()), u"ko:kind.c");
  EXPECT_EQ(enum8(u"none.c", u"See", u"kind.i"), en);  // rebuilt
  ASSERT_EQ(en->GetConstraints()->GetCount(), 3);
  EXPECT_EQ(Str(en->GetConstraints()->GetAt(1)), u"See");  // no answer: the English text
  EXPECT_EQ(Str(en->GetConstraints()->GetAt(2)), u"ko:kind.i");
  EXPECT_EQ(en->GetConstraints()->GetConstraintAt(2)->m_dwData, 9u);
  EXPECT_EQ(en->GetConstraints()->GetConstraintAt(2)->m_nImage, -1);
  // The value is still 3, but its line has a new text after the rebuild, and the shown value
  // follows it.
  EXPECT_EQ(Str(en->GetValue()), u"See");
  // Filling the list again must not count as an edit, even though the displayed text is different.
  EXPECT_FALSE(en->IsValueChanged());

  // One group with an empty key: the line carries the item's caption.
  BYTE one = 0;
  // An empty key normally drops a group. With a single group that would leave no line at all, so
  // the caption "en:opt.on" is used and the group's own text is not.
  CXTPPropertyGridItemOptionByte* single = GfxPropertyGridAddItemOptionByte(
      &map, category, 32, &one, u"opt.on", u"On", u"", 0, 1, u"", u"ignored", u"", 1, 0, &owner, Lookup, 0, 0);
  ASSERT_NE(single, nullptr);
  ASSERT_EQ(single->GetConstraints()->GetCount(), 1);
  EXPECT_EQ(Str(single->GetConstraints()->GetAt(0)), u"en:opt.on");
  EXPECT_EQ(single->GetConstraints()->GetConstraintAt(0)->m_dwData, 1u);

  BYTE o8 = 0;
  // Only the first two groups can have a key. With "o.1" the lines are One and Two; with an empty
  // k1 only Two is left, which shows that the second call doesn't keep the old list.
  auto option8 = [&](const TCHAR* k1) {
    return GfxPropertyGridAddItemOptionByte8(&map, category, 33, &o8, u"", u"Eight", u"", 0, 1, k1, u"One", u"", 2,
                                             u"o.2", u"Two", u"", 4, u"", u"", u"", 8, u"", u"", u"", 16, u"", u"", u"",
                                             32, u"", u"", u"", 64, u"", u"", u"", 128, u"", u"", u"", 0, u"", u"",
                                             u"", 1, 0, nullptr, nullptr, 0, 0);
  };
  EXPECT_EQ(option8(u"o.1")->GetConstraints()->GetCount(), 2);
  EXPECT_EQ(option8(u"")->GetConstraints()->GetCount(), 1);  // rebuilt on the later call
}

// Some settings are applied when the item is created and again when it is found. The date format
// and the line count are therefore each passed twice with different values.
TEST_F(Builders, TypedItemsAndTheirBothPathSettings) {
  COleDateTime date(2024, 3, 7, 0, 0, 0);
  // A null format selects the default form, year first. The pointer d stays good for the next
  // check because the second call returns to the same item.
  CXTPPropertyGridItemDate* d =
      GfxPropertyGridAddItemDate(&map, category, 40, &date, u"", u"Date", u"", 0, nullptr, 0, nullptr, nullptr, 0, 0);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(Str(d->GetValue()), u"2024-03-07");
  // The new format shows at once in the value text, with no new value being set.
  GfxPropertyGridAddItemDate(&map, category, 40, &date, u"", u"Date", u"", 0, u"%d/%m/%Y", 0, nullptr, nullptr, 0, 0);
  EXPECT_EQ(Str(d->GetValue()), u"07/03/2024");

  CString memo = u"a\r\nb";
  CXTPPropertyGridItemMultilineString* m = GfxPropertyGridAddItemMultilineText(
      &map, category, 41, &memo, u"", u"Memo", u"", 4, 0, 0, nullptr, nullptr, 0, 0);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->GetEditStyle(), 0x1044u);
  EXPECT_EQ(m->GetMultiLinesCount(), 4);
  // Moves the count away from the builder's 4 by hand, so the 3 that follows can only come from
  // the later call.
  m->SetMultiLinesCount(1);
  GfxPropertyGridAddItemMultilineText(&map, category, 41, &memo, u"", u"Memo", u"", 3, 0, 0, nullptr, nullptr, 0, 0);
  EXPECT_EQ(m->GetMultiLinesCount(), 3);

  double ratio = 2.25;
  CXTPPropertyGridItemDouble* r = GfxPropertyGridAddItemNumDouble(&map, category, 42, &ratio, u"", u"Ratio", u"", 0,
                                                                  u"%.1lf", 0, nullptr, nullptr, 0, 0);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(Str(r->GetFormat()), u"%.1lf");
  // The text is parsed and written through to the bound variable, so no separate call is needed to
  // store it. 3.5 has an exact binary form, which makes the plain comparison sound.
  r->SetValue(u"3.5");
  EXPECT_EQ(ratio, 3.5);

  int flag = 1;
  CXTPPropertyGridItemBool* b =
      GfxPropertyGridAddItemBool(&map, category, 43, &flag, u"", u"Flag", u"", 0, 0, nullptr, nullptr, 0, 0);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(Str(b->GetValue()), u"True");
  b->SetValue(u"False");
  EXPECT_EQ(flag, 0);

  long count = -7;
  EXPECT_EQ(Str(GfxPropertyGridAddItemNumLong(&map, category, 44, &count, u"", u"N", u"", 0, 0, nullptr, nullptr, 0, 0)
                    ->GetValue()),
            u"-7");
  // Above 2147483647, the largest signed 32-bit number. If it were formatted as signed, the text
  // would be -294967296.
  DWORD big = 4000000000u;
  EXPECT_EQ(Str(GfxPropertyGridAddItemDword(&map, category, 45, &big, u"", u"N", u"", 0, 0, nullptr, nullptr, 0, 0)
                    ->GetValue()),
            u"4000000000");
}

// Starts at 3 in the range 1 to 4: one click up reaches 4, a second changes nothing, and five
// clicks down need only three steps to get to 1. The clicks go through the real window, so the
// layout and hit areas of the button are tested too.
TEST_F(Builders, ByteCountSpinStepsWithinItsRange) {
  BYTE copies = 3;
  CXTPPropertyGridItemNumberByte* item = GfxPropertyGridAddItemNumByteCount(
      &map, category, 50, &copies, 1, 4, u"", u"Copies", u"", 0, 0, nullptr, nullptr, 0, 0);
  ASSERT_NE(item, nullptr);
  ASSERT_EQ(item->GetInplaceButtons()->GetCount(), 1);
  // The button list holds a general button type, so the cast also checks that the one button is a
  // spin.
  auto* spin = dynamic_cast<CXTPPropertyGridInplaceSpinButton*>(item->GetInplaceButtons()->GetAt(0));
  ASSERT_NE(spin, nullptr);
  EXPECT_EQ(spin->GetMinimum(), 1);
  EXPECT_EQ(spin->GetMaximum(), 4);
  // A later call keeps the one spin.
  GfxPropertyGridAddItemNumByteCount(&map, category, 50, &copies, 0, 9, u"", u"Copies", u"", 0, 0, nullptr, nullptr,
                                     0, 0);
  EXPECT_EQ(item->GetInplaceButtons()->GetCount(), 1);

  ASSERT_NE(view, nullptr);
  // The clicks and the grab below need a window that is on the screen, and showing it takes some
  // turns of the event loop.
  WaitFor([&] { return view->isVisible(); });
  // Selected first and then given time for its events, so that the button has a place in the row
  // when the rectangles are asked for.
  item->Select();
  QApplication::processEvents();
  CRect rect;
  for (const auto& b : grid.GetGridView().InplaceButtonRects(item))
    if (b.button == spin) rect = b.rect;
  // The rectangle stays empty if the loop above met no entry for this spin; the click points
  // computed from it would then be meaningless.
  ASSERT_FALSE(rect.IsRectEmpty());
  // Two pixels inside the top and the bottom edge, so the points lie well within the upper and the
  // lower half.
  const QPoint up(rect.left + rect.Width() / 2, rect.top + 2), down(rect.left + rect.Width() / 2, rect.bottom - 2);
  auto click = [&](QPoint p) {
    QTest::mouseClick(view, Qt::LeftButton, {}, p);
    QApplication::processEvents();
  };
  click(up);
  EXPECT_EQ(copies, 4);
  click(up);
  EXPECT_EQ(copies, 4);  // stays at the maximum
  for (int i = 0; i < 5; ++i) click(down);
  // The range is still 1 to 4, although the later call passed 0 and 9: with the new limits the
  // clicks would have ended at 0.
  EXPECT_EQ(copies, 1);
  EXPECT_EQ(Str(item->GetValue()), u"1");
  // The spin must refuse clicks on a read-only item. The value is at the minimum, so a click up
  // would show if it got through.
  item->SetReadOnly(TRUE);
  click(up);
  EXPECT_EQ(copies, 1);

  // Drawn as an up arrow over a down arrow in the text colour.
  platform::ui::PumpMessages();
  const QImage shot = korvath::testing::GrabImage(grid.GetGridView().m_hWnd);
  ASSERT_FALSE(shot.isNull());
  shot.save(QString::fromUtf8(KV_PROPGRID_OUTPUT_DIR "/byte_count_spin.png"));
  // Read from the paint manager, so the count follows whatever text colour the grid uses.
  const COLORREF text = grid.GetPaintManager()->m_clrText;
  // Counts pixels that match the text colour exactly, leaving out the first and last column, where
  // an edge may be drawn.
  auto inked = [&](int top, int bottom) {
    int n = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = rect.left + 1; x < rect.right - 1; ++x) n += korvath::testing::ColourAt(shot, x, y) == text;
    return n;
  };
  const int mid = rect.top + rect.Height() / 2;
  // Each half is checked separately, so one arrow drawn across the whole button can't pass for two
  // by its total alone. The item is read-only by now and the arrows are still expected in the text
  // colour.
  EXPECT_GE(inked(rect.top + 1, mid), 6);
  EXPECT_GE(inked(mid, rect.bottom - 1), 6);
}

// Re-titles one item through both functions. The first needs an English text and sets both states;
// the second may leave out single parts.
TEST_F(Builders, Retitling) {
  int v = 0;
  CXTPPropertyGridItem* item =
      GfxPropertyGridAddItemNumInt(&map, category, 60, &v, u"", u"Old", u"", 0, 0, nullptr, nullptr, 0, 0);
  ASSERT_NE(item, nullptr);
  // The leading @ is a mark and not part of the title: "@Total" gives "Total" as caption and as
  // description.
  EXPECT_EQ(GfxPropertyGridSetItemTitle(&map, 60, u"", u"@Total", u"", 0, 0, nullptr, nullptr, 0, 0), item);
  EXPECT_EQ(Str(item->GetCaption()), u"Total");
  EXPECT_EQ(Str(item->GetDescription()), u"Total");
  g_calls.clear();
  EXPECT_EQ(GfxPropertyGridSetItemTitle(&map, 60, u"sum.total", u"@Total", u"합계", 1, 3, &owner, Lookup, 1, 1), item);
  EXPECT_EQ(Str(item->GetCaption()), u"ko:sum.total");
  ASSERT_EQ(g_calls.size(), 1u);
  EXPECT_EQ(g_calls[0].english, u"@Total");  // the English text is passed whole
  EXPECT_EQ(g_calls[0].passThrough, 3u);
  EXPECT_TRUE(item->IsHidden());
  EXPECT_TRUE(item->GetReadOnly());
  // The callback is asked and has no answer, so the English text is used. The two zeros also clear
  // the hidden and read-only states set by the call before.
  EXPECT_EQ(GfxPropertyGridSetItemTitle(&map, 60, u"none.x", u"Plain", u"", 0, 0, &owner, Lookup, 0, 0), item);
  EXPECT_EQ(Str(item->GetCaption()), u"Plain");
  EXPECT_EQ(GfxPropertyGridSetItemTitle(&map, 61, u"", u"X", u"", 0, 0, nullptr, nullptr, 0, 0), nullptr);
  EXPECT_EQ(GfxPropertyGridSetItemTitle(nullptr, 60, u"", u"X", u"", 0, 0, nullptr, nullptr, 0, 0), nullptr);

  // -1 leaves a state; empty texts leave caption and description.
  GfxPropertyGridItemSetTitle2(&map, 60, u"", u"Help", -1, 0);
  EXPECT_EQ(Str(item->GetCaption()), u"Plain");
  EXPECT_EQ(Str(item->GetDescription()), u"Help");
  EXPECT_FALSE(item->IsHidden());
  EXPECT_FALSE(item->GetReadOnly());
  // Sets the state to true first, so that the next call with -1 shows it being left alone and not
  // merely being false by default.
  item->SetReadOnly(TRUE);
  GfxPropertyGridItemSetTitle2(&map, 60, u"New", nullptr, -1, -1);
  EXPECT_EQ(Str(item->GetCaption()), u"New");
  EXPECT_TRUE(item->GetReadOnly());
  GfxPropertyGridItemSetTitle2(&map, 99, u"New", nullptr, 0, 0);  // not in the map: nothing
  GfxPropertyGridItemSetTitle2(nullptr, 60, u"X", nullptr, 0, 0);
  // Neither the unknown id nor the null map has touched the item.
  EXPECT_EQ(Str(item->GetCaption()), u"New");
}

TEST_F(Builders, CaptionsLongerThanTheBuffersAreCut) {
  int v = 0;
  // No zero is written, so the builder must end the text itself. One unit is needed for that,
  // which is why the caption is one shorter than the buffer.
  g_fillChars = kPropGridCaptionChars;  // a callback that fills the whole buffer
  CXTPPropertyGridItem* item =
      GfxPropertyGridAddItemNumInt(&map, category, 70, &v, u"long", u"Long", u"", 0, 0, &owner, Lookup, 0, 0);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->GetCaption().GetLength(), kPropGridCaptionChars - 1);

  // The item's own key is empty in the next call, so the callback runs for the group with key "k"
  // only. It writes 500 units, and the buffer given to it has to hold them before the text is cut
  // to a line's length.
  g_fillChars = 500;
  BYTE e = 0;
  const std::u16string english(300, u'e');
  CXTPPropertyGridItemEnumByte* looked = GfxPropertyGridAddItemEnumByte8(
      &map, category, 71, &e, u"", u"E", u"", 0, 0, u"k", u"", u"", 0, u"", u"", u"", 0, u"", u"", u"", 0, u"", u"",
      u"", 0, u"", u"", u"", 0, u"", u"", u"", 0, u"", u"", u"", 0, u"", u"", u"", 0, u"", u"", u"", 0, &owner,
      Lookup, 0, 0);
  ASSERT_NE(looked, nullptr);
  EXPECT_EQ(looked->GetConstraints()->GetAt(0).GetLength(), kPropGridConstraintChars - 1);
  g_fillChars = 0;
  // The same limit on the other path: with no callback the 300 letters are an English text and
  // must be cut as well. The short second line shows that the long one doesn't spill into its
  // neighbour.
  CXTPPropertyGridItemOptionByte* plain = GfxPropertyGridAddItemOptionByte2(
      &map, category, 72, &e, u"", u"O", u"", 0, 1, u"k", english.c_str(), u"", 2, u"k2", u"short", u"", 0, 0,
      nullptr, nullptr, 0, 0);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(Str(plain->GetConstraints()->GetAt(0)), english.substr(0, kPropGridConstraintChars - 1));
  EXPECT_EQ(Str(plain->GetConstraints()->GetAt(1)), u"short");
}

// Needs no window, since the function fills a bare list. The arguments are title, first hour, last
// hour, last minute, step and a flag for single minutes at the start of hour 9.
TEST(PropGridTimeLimits, TradingDayTimes) {
  CXTPPropertyGridItemConstraints list;
  list.AddConstraint(u"stale");
  // The stale line is dropped and the title is not counted. Hour 9 gives 09:00 to 09:04 by single
  // minutes and six steps from 09:05 to 09:30, which is 11; hour 10 gives 10:00 and 10:30, so 13
  // in total.
  EXPECT_EQ(GfxPropertyGridSetTimeLimits(&list, u"*전체시간 허용*", 9, 10, 30, 5, 1), 13);
  std::vector<std::u16string> texts;
  for (int i = 0; i < list.GetCount(); ++i) texts.push_back(Str(list.GetAt(i)));
  const std::vector<std::u16string> want = {u"*전체시간 허용*", u"09:00", u"09:01", u"09:02", u"09:03",
                                            u"09:04",          u"09:05", u"09:10", u"09:15", u"09:20",
                                            u"09:25",          u"09:30", u"10:00", u"10:30"};
  EXPECT_EQ(texts, want);
  EXPECT_EQ(list.GetConstraintAt(0)->m_dwData, 0u);
  // The data is hour times 100 plus minute: 9 * 100 + 2 = 902, and 1030 for the last line. The
  // title has 0, the same number that midnight would give.
  EXPECT_EQ(list.GetConstraintAt(3)->m_dwData, 902u);
  EXPECT_EQ(list.GetConstraintAt(13)->m_dwData, 1030u);
  EXPECT_EQ(list.GetConstraintAt(13)->m_nImage, -1);

  struct Row {
    int first, last, lastMinute, step, expand, count;
  };
  // The second row shows that the single minutes come even when the last minute is 0. The third
  // gives 15:00, 15:10, 15:20, 15:30 and 15:40, and the fourth 11:00, 11:30, 12:00 and 12:30.
  const Row rows[] = {
      {9, 9, 0, 5, 0, 1},      // 09:00
      {9, 9, 0, 5, 1, 5},      // 09:00 to 09:04
      {15, 15, 40, 10, 0, 5},  // every step of hour 15
      {11, 12, 59, 0, 0, 4},   // step 0 counts as 1; other hours :00 and :30
      {9, 15, -1, 5, 1, 0},    // no minutes
      {10, 9, 30, 5, 0, 0},    // no hours
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.first * 1000 + r.lastMinute);
    EXPECT_EQ(GfxPropertyGridSetTimeLimits(&list, nullptr, r.first, r.last, r.lastMinute, r.step, r.expand), r.count);
    // The one extra line is the title. It is there even for a null title, as an empty text, and
    // even when no time fits.
    EXPECT_EQ(list.GetCount(), r.count + 1);
    EXPECT_EQ(Str(list.GetAt(0)), u"");
  }
  EXPECT_EQ(GfxPropertyGridSetTimeLimits(nullptr, u"x", 9, 15, 30, 5, 1), 0);
}

// ---- child adders --------------------------------------------------------------------------------

struct AdderRow {
  const char* name;
  // Returns the base type, so adders of many item classes fit in one table. The parent is a
  // parameter because each adder is also called with null.
  std::function<CXTPPropertyGridItem*(CXTPPropertyGridItem*)> add;
  const char* cls;
  const char16_t* value;
  const char16_t* description;
};

// Runs each adder once with a parent and once without. The table holds the class, the first value
// text and the description that the new item must have.
TEST_F(Builders, ChildAdders) {
  // Several rows share b, i and dw, so their final contents depend on the order of the table and
  // are not checked below.
  BYTE b = 0;
  WORD w = 0;
  int i = 0;
  DWORD dw = 0;
  double d = 0;
  COLORREF clr = 0;
  CString s, pw, memo;
  Box_s box{};
  Point2_s p2{};
  RECT rc{};
  SIZE sz{};
  CString file, folder;
  LOGFONTW font{};
  // A negative height is the character height in pixels. At 96 dots per inch, 16 * 72 / 96 = 12,
  // hence "12pt" in the table.
  font.lfHeight = -16;
  // Ten bytes are the four letters and the terminating zero at two bytes each.
  std::memcpy(font.lfFaceName, u"Sans", 10);
  // A null description isn't treated alike everywhere: the bool adder uses the caption instead,
  // while the byte number adder leaves it empty. The combo and enum rows show an empty value
  // because they have no lines yet to take a text from.
  const AdderRow rows[] = {
      {"bool", [&](auto* p) { return XTPGRID_ADD_BOOL_ITEM(p, u"On", 1, &b, u"Turns it on", u"Yes", u"No"); },
       "CXTPPropertyGridItemBoolByte", u"Yes", u"Turns it on"},
      {"bool, null description", [&](auto* p) { return XTPGRID_ADD_BOOL_ITEM(p, u"On", 0, &b, nullptr, nullptr, nullptr); },
       "CXTPPropertyGridItemBoolByte", u"False", u"On"},
      {"bool, empty caption", [&](auto* p) { return XTPGRID_ADD_BOOL_ITEM(p, u"", 0, &b, u"", u"Y", u"N"); },
       "CXTPPropertyGridItemBoolByte", u"N", u""},
      {"byte combo", [&](auto* p) { return XTPGRID_ADD_BYTE_COMBO(p, u"Kind", 2, &b, u""); },
       "CXTPPropertyGridItemEnumByte", u"", u""},
      {"byte hex", [&](auto* p) { return XTPGRID_ADD_BYTE_HEX_ITEM(p, u"H", 31, &b, u"hex"); },
       "CXTPPropertyGridItemHexByte", u"0x1F", u"hex"},
      {"byte number", [&](auto* p) { return XTPGRID_ADD_BYTE_NUM_ITEM(p, u"N", 200, &b, nullptr); },
       "CXTPPropertyGridItemNumberByte", u"200", u""},
      {"word hex", [&](auto* p) { return XTPGRID_ADD_WORD_HEX_ITEM(p, u"W", 10, &w, nullptr); },
       "CXTPPropertyGridItemHexWord", u"0x000A", u""},
      {"int", [&](auto* p) { return XTPGRID_ADD_INT_NUM_ITEM(p, u"I", -3, &i, u"d"); },
       "CXTPPropertyGridItemNumberInt", u"-3", u"d"},
      {"dword", [&](auto* p) { return XTPGRID_ADD_DWORD_NUM_ITEM(p, u"D", 3000000000u, &dw, u"d"); },
       "CXTPPropertyGridItemNumberDWord", u"3000000000", u"d"},
      {"dword combo", [&](auto* p) { return XTPGRID_ADD_DWORD_COMBO(p, u"C", 5, &dw, u"d"); },
       "CXTPPropertyGridItemEnumDWord", u"", u"d"},
      {"enum", [&](auto* p) { return XTPGRID_ADD_ENUM_ITEM(p, u"E", 1, &i, u"d", 0, 0); },
       "CXTPPropertyGridItemEnum", u"", u"d"},
      {"double", [&](auto* p) { return XTPGRID_ADD_DOUBLE_NUM_ITEM(p, u"F", 1.25, u"%.3f", &d, u"d"); },
       "CXTPPropertyGridItemDouble", u"1.250", u"d"},
      {"color", [&](auto* p) { return XTPGRID_ADD_COLOR_ITEM(p, u"C", RGB(1, 2, 3), &clr, u"d"); },
       "CXTPPropertyGridItemColor", u"1; 2; 3", u"d"},
      {"font", [&](auto* p) { return XTPGRID_ADD_FONT_ITEM(p, u"Font", font, u"d"); }, "CXTPPropertyGridItemFont",
       u"Sans; 12pt", u"d"},
      {"text", [&](auto* p) { return XTPGRID_ADD_CSTRING_ITEM(p, u"T", u"hello", &s, u"d"); }, "CXTPPropertyGridItem",
       u"hello", u"d"},
      {"password", [&](auto* p) { return XTPGRID_ADD_PASSWORD_ITEM(p, u"P", u"secret", &pw, u"d", 0); },
       "CXTPPropertyGridItem", u"secret", u"d"},
      {"multi-line", [&](auto* p) { return XTPGRID_ADD_MULTILINE_TEXT_ITEM(p, u"M", u"a", &memo, u"d", 3); },
       "CXTPPropertyGridItemMultilineString", u"a", u"d"},
      {"file", [&](auto* p) { return XTPGRID_ADD_FILE_ITEM(p, u"F", u"/tmp/a.txt", &file, u"d"); },
       "CCustomItemFileBox", u"/tmp/a.txt", u"d"},
      {"folder", [&](auto* p) { return XTPGRID_ADD_FOLDER_ITEM(p, u"F", u"/tmp", &folder, nullptr); },
       "CCustomItemFolderBox", u"/tmp", u""},
      {"size", [&](auto* p) { return XTPGRID_ADD_SIZE_ITEM(p, u"S", SIZE{640, 480}, &sz, u"d", u"W", u"H"); },
       "CXTPPropertyGridItemSize2", u"640; 480", u"d"},
      {"box", [&](auto* p) { return XTPGRID_ADD_BOX_ITEM(p, u"B", Box_s{1, 2, 3, 4}, &box, u"d"); },
       "CMyPropertyGridItemBox", u"1; 2; 3; 4", u"d"},
      {"point2", [&](auto* p) { return XTPGRID_ADD_POINT2_ITEM(p, u"L", Point2_s{5, 6, 7, 8}, &p2, u"d"); },
       "CMyPropertyGridItemPoint2", u"5; 6; 7; 8", u"d"},
      {"rect", [&](auto* p) { return XTPGRID_ADD_RECT_ITEM(p, u"R", RECT{0, 1, 20, 30}, &rc, u"d"); },
       "CMyPropertyGridItemRect", u"0; 1; 20; 30", u"d"},
  };
  for (const AdderRow& r : rows) {
    SCOPED_TRACE(r.name);
    // Counted again for each row, as the items of earlier rows stay in the category.
    const int before = category->GetChilds()->GetCount();
    CXTPPropertyGridItem* item = r.add(category);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetParentItem(), category);
    EXPECT_EQ(category->GetChilds()->GetCount(), before + 1);
    // The run-time class is compared by its exact name, so a derived or a base class in its place
    // would be noticed.
    EXPECT_STREQ(item->GetRuntimeClass()->m_lpszClassName, r.cls);
    EXPECT_EQ(Str(item->GetValue()), r.value);
    EXPECT_EQ(Str(item->GetDescription()), r.description);
    EXPECT_EQ(r.add(nullptr), nullptr);
  }
  // Nothing was edited here, so these variables got their contents from the adders themselves.
  EXPECT_EQ(s, CString(u"hello"));
  EXPECT_EQ(sz.cx, 640);
  EXPECT_EQ(file, CString(u"/tmp/a.txt"));
  EXPECT_EQ(folder, CString(u"/tmp"));
  // The caption "S" belongs to the size row alone, so the search can't hit another item. Its two
  // children carry the captions given for width and height.
  CXTPPropertyGridItem* size = category->GetChilds()->FindItem(u"S");
  ASSERT_NE(size, nullptr);
  ASSERT_EQ(size->GetChilds()->GetCount(), 2);
  EXPECT_EQ(Str(size->GetChilds()->GetAt(1)->GetCaption()), u"H");
  EXPECT_EQ(box.width, 0);  // the four-number items write their record on edits only
}

// Properties that don't fit in the table above: the mask, the line count and the limits on typed
// enum text.
TEST_F(Builders, AdderDetails) {
  CString pw;
  // A mask of 0 selects the asterisk. The view value has one mask character for each character of
  // the text, while the stored value stays readable to the program.
  CXTPPropertyGridItem* p = XTPGRID_ADD_PASSWORD_ITEM(category, u"P", u"abc", &pw, nullptr, 0);
  EXPECT_TRUE(p->IsPasswordMask());
  EXPECT_EQ(p->GetPasswordMask(), u'*');
  EXPECT_EQ(Str(p->GetViewValue()), u"***");
  EXPECT_EQ(XTPGRID_ADD_PASSWORD_ITEM(category, u"P", u"abc", &pw, nullptr, u'#')->GetPasswordMask(), u'#');

  CString memo;
  CXTPPropertyGridItem* m = XTPGRID_ADD_MULTILINE_TEXT_ITEM(category, u"M", u"", &memo, nullptr, 5);
  EXPECT_EQ(m->GetEditStyle(), 0x1044u);
  EXPECT_EQ(m->GetMultiLinesCount(), 5);

  // The enum item takes only its constraints' captions, typed or chosen.
  int kind = 1;
  // The lines are added after the item exists. The value text was empty until then and becomes
  // "First" as soon as a line with data 1 is there.
  CXTPPropertyGridItem* e = XTPGRID_ADD_ENUM_ITEM(category, u"Kind", 1, &kind, nullptr, 7, 8);
  e->GetConstraints()->AddConstraint(u"First", 1);
  e->GetConstraints()->AddConstraint(u"Second", 2);
  EXPECT_FALSE(e->GetConstraintEdit());
  EXPECT_TRUE(e->GetEditLimitedToConstraints());
  EXPECT_EQ(Str(e->GetValue()), u"First");
  CString typed = u"Third";
  // OnAfterEdit only judges the text. The caller has to store an accepted one with OnValueChanged,
  // which is why the two calls come in this order.
  EXPECT_FALSE(e->OnAfterEdit(typed));
  typed = u"second";
  // Accepted although the line is spelled "Second": the comparison ignores case. The stored number
  // is that line's data, 2.
  EXPECT_TRUE(e->OnAfterEdit(typed));
  e->OnValueChanged(typed);
  EXPECT_EQ(kind, 2);
}

// The float adder gives a working item bound to the float.
TEST_F(Builders, FloatAdderWritesTheFloat) {
  float scale = 0.0f;
  CXTPPropertyGridItem* item = XTPGRID_ADD_FLOAT_NUM_ITEM(category, u"Scale", 1.5f, &scale, u"d");
  ASSERT_NE(item, nullptr);
  auto* f = dynamic_cast<CMyPropertyGridItemFloat*>(item);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(scale, 1.5f);  // the initial value reaches the variable
  // Shown with two decimals. The numbers in this test all have exact binary forms, so they can be
  // compared with ==.
  EXPECT_EQ(Str(item->GetValue()), u"1.50");
  item->OnValueChanged(u"2.25");
  EXPECT_EQ(scale, 2.25f);
  EXPECT_EQ(f->GetFloat(), 2.25f);
  EXPECT_EQ(Str(item->GetValue()), u"2.25");
  // The variable changed by the caller is read when the item enters a grid.
  float other = 4.0f;
  CMyPropertyGridItemFloat* detached = new CMyPropertyGridItemFloat(u"Other", 0.5f, nullptr);
  // Binding writes the item's value out first, so other drops from 4 to 0.5. The direction is
  // reversed when the item joins the category: then the 8 is read in.
  detached->BindToFloat(&other);
  EXPECT_EQ(other, 0.5f);
  other = 8.0f;
  category->AddChildItem(detached);
  EXPECT_EQ(detached->GetFloat(), 8.0f);
  EXPECT_EQ(Str(detached->GetValue()), u"8.00");
}

// The IP-address adder shows its value and writes edits into the variable.
TEST_F(Builders, IPAddressAdderShowsAndWritesItsValue) {
  UINT64 address = 0;
  const UINT64 high = 0x0000000500000000ull;
  CXTPPropertyGridItem* item =
      XTPGRID_ADD_IPADDRESS_ITEM(category, u"Server", high | 0xC0A80001u, &address, u"Address of the server");
  ASSERT_NE(item, nullptr);
  auto* ip = dynamic_cast<CCustomItemIPAddress*>(item);
  ASSERT_NE(ip, nullptr);
  EXPECT_EQ(Str(item->GetValue()), u"192.168.0.1");
  EXPECT_EQ(Str(item->GetDescription()), u"Address of the server");
  // Only the low half is compared, as the high half isn't settled until the next line sets it.
  EXPECT_EQ(address & 0xFFFFFFFFu, 0xC0A80001u);
  address |= high;
  item->OnValueChanged(u"10.0.0.2");
  EXPECT_EQ(address, high | 0x0A000002u);  // the high 32 bits stay the caller's
  EXPECT_EQ(ip->GetAddress(), 0x0A000002u);
  // Without a variable the value is still shown.
  EXPECT_EQ(Str(XTPGRID_ADD_IPADDRESS_ITEM(category, u"Other", 0x7F000001u, nullptr, nullptr)->GetValue()),
            u"127.0.0.1");
  EXPECT_EQ(XTPGRID_ADD_IPADDRESS_ITEM(nullptr, u"Other", 0, nullptr, nullptr), nullptr);
}

}  // namespace
