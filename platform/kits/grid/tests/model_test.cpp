// The grid model without a window: cell values, columns, header cells of a
// header of several lines, rows and items taking edited texts.
#include <gtest/gtest.h>

#include "platform/kits/grid/grid_model.h"

namespace {

struct TextCase {
  _variant_t value;
  const char16_t* text;
};

TEST(GridVariant, ValuesShowAsTexts) {
  const TextCase cases[] = {
      {_variant_t(), u""},
      {_variant_t(-42L), u"-42"},
      {_variant_t(4000000000UL), u"4000000000"},
      {_variant_t(2.5), u"2.5"},
      {_variant_t(true), u"True"},
      {_variant_t(u"abc"), u"abc"},
      {_variant_t(45000.0, VT_DATE), u"2023-03-15"},
      {_variant_t(45000.5, VT_DATE), u"2023-03-15 12:00:00"},
      {_variant_t(-5LL), u"-5"},
      {_variant_t(7, VT_INT), u"7"},
      {_variant_t(static_cast<short>(-3)), u"-3"},  // a type of other sources: its COM text
  };
  for (const TextCase& c : cases) EXPECT_EQ(GridValueText(c.value), CString(c.text)) << static_cast<int>(c.value.vt);
}

TEST(GridVariant, ChangeTypeRefusesWhatDoesNotFit) {
  struct Case {
    _variant_t in;
    VARTYPE to;
    bool ok;
    long long expected;  // as a 64-bit value of the result
  };
  const Case cases[] = {
      {_variant_t(7UL), VT_I4, true, 7},
      {_variant_t(0x80000000UL), VT_I4, false, 0},  // above the signed range
      {_variant_t(-1L), VT_UI4, false, 0},
      {_variant_t(u" 12 "), VT_I4, true, 12},
      {_variant_t(u"12x"), VT_I4, false, 0},
      {_variant_t(2.6), VT_I4, true, 3},
      {_variant_t(1LL << 40), VT_I4, false, 0},
      {_variant_t(-(1LL << 40)), VT_I4, false, 0},  // below the signed range
      {_variant_t(u"-3000000000"), VT_I4, false, 0},
      {_variant_t(1LL << 40), VT_I8, true, 1LL << 40},
      {_variant_t(), VT_I4, true, 0},
      {_variant_t(u"TRUE"), VT_BOOL, true, -1},
      {_variant_t(u"yes"), VT_BOOL, false, 0},
      {_variant_t(static_cast<short>(4)), VT_I4, false, 0},  // not a type the grid edits
  };
  for (const Case& c : cases) {
    _variant_t value = c.in;
    EXPECT_EQ(GridChangeType(&value, c.to) != FALSE, c.ok) << static_cast<int>(c.in.vt) << " to " << c.to;
    if (c.ok) {
      EXPECT_EQ(value.vt, c.to);
      const long long got = c.to == VT_I8 ? value.llVal : c.to == VT_BOOL ? value.boolVal : value.lVal;
      EXPECT_EQ(got, c.expected);
    } else {
      EXPECT_TRUE(value == c.in) << "a refused conversion leaves the value as it was";
    }
  }
  EXPECT_FALSE(GridChangeType(nullptr, VT_I4));
  _variant_t text(12.5);
  ASSERT_TRUE(GridChangeType(&text, VT_BSTR));
  EXPECT_EQ(text.vt, VT_BSTR);
  EXPECT_EQ(_bstr_t(text).Text(), CString(u"12.5"));
}

TEST(GridVariant, CompareOrdersNumbersByValueAndTextsWithoutCase) {
  EXPECT_LT(GridCompareValues(_variant_t(9L), _variant_t(10L)), 0);
  EXPECT_GT(GridCompareValues(_variant_t(4000000000UL), _variant_t(5L)), 0);
  EXPECT_LT(GridCompareValues(_variant_t(1.5), _variant_t(2L)), 0);
  EXPECT_EQ(GridCompareValues(_variant_t(u"abc"), _variant_t(u"ABC")), 0);
  EXPECT_LT(GridCompareValues(_variant_t(u"10"), _variant_t(9L)), 0);  // a text and a number: as texts
  EXPECT_GT(GridCompareValues(_variant_t(9L), _variant_t(u"10")), 0);
  EXPECT_LT(GridCompareValues(_variant_t(u"Kim"), _variant_t(u"lee")), 0);
  EXPECT_LT(GridCompareValues(_variant_t(), _variant_t(u"a")), 0);
  EXPECT_LT(GridCompareValues(_variant_t::Null(), _variant_t(-5L)), 0);
  EXPECT_EQ(GridCompareValues(_variant_t::Null(), _variant_t()), 0);
  EXPECT_GT(GridCompareValues(_variant_t(18446744073709551615ULL), _variant_t(-1LL)), 0);
  EXPECT_LT(GridCompareValues(_variant_t(static_cast<short>(3)), _variant_t(4L)), 0);
}

TEST(GridColumns, InsertKeepsEverySetting) {
  CBCGPGridColumnsInfo info;
  EXPECT_EQ(info.InsertColumn(-1, u"A", 50), 0);
  EXPECT_EQ(info.InsertColumn(99, u"C", 70, 2, FALSE), 1);
  EXPECT_EQ(info.InsertColumn(1, u"B", 60), 1);
  ASSERT_EQ(info.GetColumnCount(), 3);
  EXPECT_EQ(info.GetColumnName(1), CString(u"B"));
  EXPECT_EQ(info.GetColumnWidth(2), 70);
  EXPECT_EQ(info.GetColumnImage(2), 2);
  EXPECT_FALSE(info.GetColumn(2)->m_bHideNameWithImage);
  EXPECT_TRUE(info.SetColumnAlign(0, HDF_RIGHT));
  EXPECT_TRUE(info.SetHeaderAlign(0, HDF_CENTER));
  EXPECT_TRUE(info.SetColumnEditable(0, FALSE));
  EXPECT_TRUE(info.SetColumnVisible(1, FALSE));
  EXPECT_EQ(info.GetColumnAlign(0), HDF_RIGHT);
  EXPECT_EQ(info.GetHeaderAlign(0), HDF_CENTER);
  EXPECT_FALSE(info.GetColumnEditable(0));
  EXPECT_FALSE(info.GetColumnVisible(1));
  // Missing columns give the neutral answers.
  EXPECT_FALSE(info.SetColumnWidth(3, 10));
  EXPECT_EQ(info.GetColumnWidth(-1), 0);
  EXPECT_EQ(info.GetColumnName(5), CString());
  EXPECT_FALSE(info.GetColumnVisible(7));
}

TEST(GridColumns, HeaderCellsSpanColumnsAndLines) {
  CBCGPGridColumnsInfoEx info;
  for (int c = 0; c < 4; ++c) info.InsertColumn(c, u"c", 50);
  info.SetHeaderLineCount(2);
  CUIntArray span;
  span.Add(1);
  span.Add(2);
  EXPECT_EQ(info.AddHeaderItem(&span, 0, 1, u"Group"), 0);
  CUIntArray tall;
  tall.Add(3);
  EXPECT_EQ(info.AddHeaderItem(&tall, 0, 2, u"Tall"), 1);
  // Refused: no columns, a missing column, lines outside the header.
  CUIntArray empty, missing;
  missing.Add(9);
  EXPECT_EQ(info.AddHeaderItem(nullptr, 0, 1, u"x"), -1);
  EXPECT_EQ(info.AddHeaderItem(&empty, 0, 1, u"x"), -1);
  EXPECT_EQ(info.AddHeaderItem(&missing, 0, 1, u"x"), -1);
  EXPECT_EQ(info.AddHeaderItem(&span, 1, 2, u"x"), -1);
  EXPECT_EQ(info.GetHeaderItemCount(), 2);

  struct Lines {
    int column, first, count;
  };
  const Lines expected[] = {{0, 0, 2}, {1, 1, 1}, {2, 1, 1}, {3, 2, 0}};
  for (const Lines& e : expected) {
    int first = -1, count = -1;
    info.GetColumnCaptionLines(e.column, &first, &count);
    EXPECT_EQ(first, e.first) << e.column;
    EXPECT_EQ(count, e.count) << e.column;
  }
  // One column's caption may wrap while the others keep one line; the whole-header switch covers them all.
  info.SetColumnMultiLine(3, TRUE);
  info.SetColumnMultiLine(3, TRUE);
  EXPECT_TRUE(info.IsColumnMultiLine(3));
  EXPECT_FALSE(info.IsColumnMultiLine(2));
  info.SetColumnMultiLine(3, FALSE);
  EXPECT_FALSE(info.IsColumnMultiLine(3));
  info.SetColumnMultiLine(1, TRUE);
  info.SetHeaderMultiLine(TRUE);
  EXPECT_TRUE(info.IsColumnMultiLine(0));
  info.SetHeaderMultiLine(FALSE);
  info.DeleteAllColumns();
  EXPECT_EQ(info.GetHeaderItemCount(), 0);
  EXPECT_FALSE(info.IsColumnMultiLine(1));  // the marks went with the columns
}

TEST(GridRows, ItemsTakeEditedTextsOfTheirType) {
  CBCGPGridRow row(3);
  ASSERT_EQ(row.GetItemCount(), 3);
  EXPECT_EQ(row.GetItem(3), nullptr);
  EXPECT_EQ(row.GetItem(1)->GetParentRow(), &row);
  EXPECT_EQ(row.GetItem(2)->GetColumnId(), 2);
  row.GetItem(0)->SetValue(_variant_t(5L));
  row.GetItem(1)->SetValue(_variant_t(1.5));
  row.GetItem(2)->SetValue(_variant_t(u"t"));
  EXPECT_FALSE(row.GetItem(0)->SetLabel(u"five"));
  EXPECT_EQ(row.GetItem(0)->GetValue().lVal, 5);
  EXPECT_TRUE(row.GetItem(0)->SetLabel(u"17"));
  EXPECT_EQ(row.GetItem(0)->GetValue().vt, VT_I4);
  EXPECT_EQ(row.GetItem(0)->GetLabel(), CString(u"17"));
  EXPECT_TRUE(row.GetItem(1)->SetLabel(u"0.25"));
  EXPECT_DOUBLE_EQ(row.GetItem(1)->GetValue().dblVal, 0.25);
  EXPECT_TRUE(row.GetItem(2)->SetLabel(u"any 12"));
  EXPECT_EQ(row.GetItem(2)->GetLabel(), CString(u"any 12"));
  EXPECT_TRUE(row.ReplaceItem(5, new CBCGPGridItem(_variant_t(true))));
  EXPECT_EQ(row.GetItemCount(), 6);
  EXPECT_EQ(row.GetItem(5)->GetColumnId(), 5);
  EXPECT_FALSE(row.ReplaceItem(0, nullptr));
}

// Text cells hold BSTRs: edits, conversions and the row's end free them all.
TEST(GridRows, TextCellsFreeTheirStrings) {
  const long before = SysLiveStringCount();
  {
    CBCGPGridRow row(2);
    row.GetItem(0)->SetValue(_variant_t(u"first"));
    row.GetItem(1)->SetValue(_variant_t(3L));
    EXPECT_TRUE(row.GetItem(0)->SetLabel(u"second"));
    EXPECT_FALSE(row.GetItem(1)->SetLabel(u"x"));
    _variant_t copy = row.GetItem(0)->GetValue();
    ASSERT_TRUE(GridChangeType(&copy, VT_I4) == FALSE);
    ASSERT_TRUE(GridChangeType(&copy, VT_BOOL) == FALSE);
    EXPECT_EQ(GridValueText(copy), CString(u"second"));
    EXPECT_GT(SysLiveStringCount(), before);
  }
  EXPECT_EQ(SysLiveStringCount(), before);
}

}  // namespace
