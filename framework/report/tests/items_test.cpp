// Typed cells (captions, edits), the row base (dirty flags, typed access).
#include <gtest/gtest.h>

#include <memory>

#include "my_report_ctrl.h"
#include "my_report_items.h"
#include "my_report_record.h"

namespace {

// Checks typed report cells and the row base by their texts, values and flags, without any report
// window. Three small helpers reach a cell by the ways a report would: asking for its caption,
// handing it edited text, and drawing it. The cell tests compare these results with each other,
// since caption and drawn text may differ for the same value. The later tests put cells into a row
// and reach them by index through the row's own methods.
CString Caption(CXTPReportRecordItem& item, CXTPReportColumn* column = nullptr) { return item.GetCaption(column); }
// Only the column and the item are filled in, so a cell has to apply the edit without row or
// control. The column matters to the option cell, which finds its choices there.
void Edit(CXTPReportRecordItem& item, LPCTSTR text, CXTPReportColumn* column = nullptr) {
  XTP_REPORTRECORDITEM_DRAWARGS args;
  args.pColumn = column;
  args.pItem = &item;
  item.OnEditChanged(&args, text);
}
// Draws with null draw arguments and takes the text from the metrics, which is where a cell leaves
// what is to be painted.
CString Drawn(CXTPReportRecordItem& item) {
  XTP_REPORTRECORDITEM_METRICS m;
  item.OnDrawCaption(nullptr, &m);
  return m.strText;
}

TEST(NumberText, FormatNumber2Rules) {
  // A whole value loses its fraction (12.0 gives "12"), while 12.5 at three decimals gives
  // "12.50". -0.001 at two decimals rounds to zero and must not keep its minus sign. A null suffix
  // acts like an empty one.
  struct {
    double value;
    int decimals;
    const char16_t* suffix;
    const char16_t* text;
  } cases[] = {
      {1234567.5, 2, u"", u"1,234,567.5"}, {12.0, 2, u"", u"12"},      {12.5, 3, u"", u"12.50"},
      {25.6, 1, u"%", u"25.6%"},           {-1234.25, 2, u"원", u"-1,234.25원"}, {0, 0, u"", u"0"},
      {-0.001, 2, u"", u"0"},              {999, 0, u"", u"999"},       {1000, 0, nullptr, u"1,000"},
  };
  for (const auto& c : cases) EXPECT_EQ(report::FormatNumber2(c.value, c.decimals, c.suffix), c.text) << c.value;
}

TEST(NumberCell, CaptionByKindAndEditing) {
  // The last argument selects the kind. Here the value is a fraction: 0.256 times 100 at one
  // decimal gives 25.6, then the suffix follows.
  CMyReportRecordItemNumber percent(0.256, 1, u"%.0lf", u"%", 0xE0E0E0, 15);
  EXPECT_EQ(Caption(percent), u"25.6%");
  CMyReportRecordItemNumber hex(255, 0, u"%.0lf", u"h", 0xE0E0E0, 14);
  EXPECT_EQ(Caption(hex), u"0x000000FFh");
  // This kind prints the number's hex digits as they stand, unlike the colour cell further down,
  // which reads a COLORREF with red in its low byte.
  CMyReportRecordItemNumber color(0x123456, 0, u"%.0lf", u"", 0xE0E0E0, 22);
  EXPECT_EQ(Caption(color), u"#123456");
  // A negative number saturates to all ones. Wrapping -5 to 32 bits would give 0xFFFFFFFB instead.
  CMyReportRecordItemNumber big(-5, 0, u"%.0lf", u"", 0xE0E0E0, 14);
  EXPECT_EQ(Caption(big), u"0xFFFFFFFF");
  CMyReportRecordItemNumber plain(1234567.5, 2);
  EXPECT_EQ(Caption(plain), u"1,234,567.5");
  EXPECT_EQ(Drawn(plain), u"1,234,567.5");
  // Brackets and the thousands comma are dropped before parsing, and the brackets do not make the
  // number negative.
  Edit(plain, u"(1,234.5)");
  EXPECT_DOUBLE_EQ(plain.GetValue(), 1234.5);
  Edit(plain, u"");
  EXPECT_DOUBLE_EQ(plain.GetValue(), 0);
  // Quotes, blank and percent sign are dropped too. The sign does not scale the value: the result
  // is 12, not 0.12.
  Edit(plain, u"'12 %'");
  EXPECT_DOUBLE_EQ(plain.GetValue(), 12);
  Edit(plain, u"abc");
  EXPECT_DOUBLE_EQ(plain.GetValue(), 0);
}

TEST(NumberCell, SecondNumberSwitchesAtOneHundred) {
  // The value picks the kind: up to and including 100 it is shown as a percentage (kind 15), above
  // that as an amount (kind 13). 100.01 at one decimal rounds to 100.0 and is shown as "100" with
  // the amount's suffix.
  CMyReportRecordItemNumber2 small(12.34, 0, 1);
  EXPECT_EQ(Caption(small), u"12.3%");
  CMyReportRecordItemNumber2 hundred(100, 0, 1);
  EXPECT_EQ(Caption(hundred), u"100.0%");
  EXPECT_EQ(hundred.GetKind(), 15);
  CMyReportRecordItemNumber2 large(100.01, 1, 1, u"%.0lf", u"원", u"%%");
  EXPECT_EQ(Caption(large), u"100원");
  EXPECT_EQ(large.GetKind(), 13);
  // An edit must choose the kind again, otherwise 50 would still be shown as an amount.
  Edit(large, u"50");
  EXPECT_EQ(large.GetKind(), 15);
  EXPECT_EQ(Drawn(large), u"50.0%");
}

TEST(HexCell, BytesTextAndEdits) {
  const BYTE two[] = {0x12, 0x34};
  CMyReportRecordItemHexNum fromBytes(two, 2, 0xE0E0E0);
  // Bytes are packed from the top of the 64-bit value: 0x12 becomes the highest byte, 0x34 the
  // next, and the six unused bytes stay zero.
  EXPECT_EQ(fromBytes.GetValue(), 0x1234000000000000ull);
  EXPECT_EQ(Caption(fromBytes), u"12 34");
  EXPECT_EQ(fromBytes.GetByteValues()[1], 0x34);
  const BYTE zeros[] = {0, 0};
  CMyReportRecordItemHexNum zero(zeros, 2, 0xE0E0E0);
  // An all-zero value collapses to a single "00", whatever its length.
  EXPECT_EQ(Caption(zero), u"00");
  CMyReportRecordItemHexNum fromText(u"AB CD EF", 3, 0xE0E0E0);
  EXPECT_EQ(Caption(fromText), u"AB CD EF");
  BYTE out[8] = {};
  EXPECT_EQ(fromText.GetValueByBytes(out), 0);
  EXPECT_EQ(out[0], 0xAB);
  EXPECT_EQ(out[2], 0xEF);
  CMyReportRecordItemHexNum one(uint64_t{0x7F}, 4, 0xE0E0E0);
  EXPECT_EQ(Caption(one), u"7F");
  EXPECT_EQ(one.GetValueByBytes(out), 1);
  EXPECT_EQ(out[0], 0x7F);
  // The edit supplies two bytes, but the cell keeps its length of four. The caption is therefore
  // padded with "00 00", while drawing stops after the two bytes read.
  Edit(one, u"01 02");
  EXPECT_EQ(one.GetValue(), 0x0102000000000000ull);
  EXPECT_EQ(Caption(one), u"01 02 00 00");
  EXPECT_EQ(Drawn(one), u"01 02");  // drawn with the count the edit read
  Edit(one, u"");
  EXPECT_EQ(one.GetValue(), 0u);
}

TEST(TimeCell, KindsAndEdits) {
  // 90061 is 25 * 3600 + 60 + 1. Hours do not wrap at 24, so the cell shows a duration and not a
  // time of day.
  CMyReportRecordItemTimeNum hms(90061, 3, 0xE0E0E0);
  EXPECT_EQ(Caption(hms), u"25:01:01");
  EXPECT_EQ(hms.GetSeconds(), 90061u);
  CMyReportRecordItemTimeNum hm(90061, 2, 0xE0E0E0);
  EXPECT_EQ(Caption(hm), u"25:01");
  CMyReportRecordItemTimeNum ms(125, 1, 0xE0E0E0);
  EXPECT_EQ(Caption(ms), u"02:05");
  // The kind decides what two fields mean: "03:20" is 3 * 60 + 20 = 200 here, while "10:30" in the
  // hour cell is 10 * 3600 + 30 * 60 = 37800.
  Edit(ms, u"03:20");
  EXPECT_EQ(ms.GetSeconds(), 200u);  // kind 1 reads minutes and seconds
  Edit(hm, u"10:30");
  EXPECT_EQ(hm.GetSeconds(), 37800u);  // kind 2 reads hours and minutes
  Edit(hm, u"");
  EXPECT_EQ(hm.GetSeconds(), 0u);
  CMyReportRecordItemTimeNum text(u"01:02:03", 3, 0xE0E0E0);
  EXPECT_EQ(text.GetSeconds(), 3723u);
}

TEST(VersionAndUInt64Cells, TextsAndEdits) {
  CMyReportRecordItemVersionNum version(u"1.2.3", 6, 0xE0E0E0);
  EXPECT_EQ(Caption(version), u"1.2.3");
  Edit(version, u"2.0.1");
  EXPECT_EQ(Caption(version), u"2.0.1");
  Edit(version, u"");
  EXPECT_EQ(version.GetValue(), 0u);
  CMyReportRecordItemUInt64 big(0);
  Edit(big, u"1,000");
  EXPECT_EQ(big.GetValue(), 1000u);
  EXPECT_EQ(Drawn(big), u"1,000");
  EXPECT_EQ(Caption(big), u"1000");
  // Adding the largest 64-bit value wraps around and works as subtracting one, so 1000 becomes
  // 999.
  big.AddValue(~uint64_t{0});
  EXPECT_EQ(big.GetValue(), 999u);
  CMyReportRecordItemUInt64 other(5);
  EXPECT_GT(big.Compare(nullptr, &other), 0);
}

TEST(OtherCells, PasswordColourGeometryTextOptionsDates) {
  // The password cell masks its caption only under a column whose edit style has ES_PASSWORD. The
  // share 0.5 leaves four of eight characters readable.
  CXTPReportColumn passwordColumn(0, u"P", 50);
  passwordColumn.GetEditOptions()->m_dwEditStyle |= ES_PASSWORD;
  CXTPReportColumn plainColumn(0, u"T", 50);
  CMyReportRecordItemPassword pw(u"abcdefgh", 0.5);
  EXPECT_EQ(Caption(pw, &passwordColumn), u"abcd****");
  EXPECT_EQ(Caption(pw, &plainColumn), u"abcdefgh");
  // Shares outside 0 to 1 are clamped: 2 leaves the whole text readable, -1 masks all of it.
  EXPECT_EQ(CMyReportRecordItemPassword::Mask(u"abc", 2), u"abc");
  EXPECT_EQ(CMyReportRecordItemPassword::Mask(u"abc", -1), u"***");

  CMyReportRecordItemColor color(RGB(0x12, 0x34, 0x56));
  EXPECT_EQ(Caption(color), u"#123456");
  Edit(color, u"#ff0000");
  EXPECT_EQ(color.GetValue(), RGB(255, 0, 0));
  // The order follows the raw COLORREF, where blue is the high byte: red is 0x0000FF and so sorts
  // before blue, 0xFF0000.
  CMyReportRecordItemColor blue(RGB(0, 0, 255));
  EXPECT_LT(color.Compare(nullptr, &blue), 0);

  CMyReportRecordItemPoint point;
  EXPECT_EQ(Caption(point), u"0, 0");
  Edit(point, u"3,4");
  EXPECT_EQ(Caption(point), u"3, 4");
  CMyReportRecordItemRect rect;
  Edit(rect, u"1,2,3,4");
  EXPECT_EQ(Caption(rect), u"1, 2, 3, 4");
  CMyReportRecordItemSize size;
  Edit(size, u"10,20");
  EXPECT_EQ(Caption(size), u"10, 20");

  CMyReportRecordItemText text(u"x");
  // An edit drops the apostrophe. Text given to the constructor keeps it, as the O'Neil cell of
  // the row tests shows.
  Edit(text, u"it's");
  EXPECT_EQ(text.GetValue(), u"its");

  CXTPReportColumn options(0, u"O", 50);
  options.GetEditOptions()->AddConstraint(u"하나", 1);
  options.GetEditOptions()->AddConstraint(u"둘", 2);
  CMyRecItemOptions option(2);
  EXPECT_EQ(Caption(option, &options), u"둘");
  // Text is matched against the column's constraints. An unknown text leaves the value at 1, and a
  // value without a constraint, such as 7, has an empty caption.
  Edit(option, u"하나", &options);
  EXPECT_EQ(option.GetValue(), 1u);
  Edit(option, u"셋", &options);
  EXPECT_EQ(option.GetValue(), 1u);
  option.SetValue(7);
  EXPECT_EQ(Caption(option, &options), u"");

  CMyReportRecordItemDate nullDate(nullptr, nullptr);
  EXPECT_NE(nullDate.GetValue().GetStatus(), COleDateTime::valid);
  EXPECT_EQ(nullDate.GetGroupCaptionID(nullptr), 4);
  EXPECT_EQ(Caption(nullDate), u"");
  // SYSTEMTIME lists the day of the week before the day, so the 0 is the weekday and 18 the day.
  // The wrong weekday does not disturb the caption.
  SYSTEMTIME st{2026, 12, 0, 18, 9, 30, 0, 0};
  CMyReportRecordItemDate date(&st, nullptr);
  EXPECT_EQ(Caption(date), u"2026-12-18");
  // 30 February must give a date that is not valid, not roll over into March.
  SYSTEMTIME bad{2026, 2, 0, 30, 0, 0, 0, 0};
  CMyReportRecordItemDate badDate(&bad, nullptr);
  EXPECT_NE(badDate.GetValue().GetStatus(), COleDateTime::valid);

  CMyReportRecordItemIcon read(1), unread(0);
  EXPECT_EQ(read.GetIconIndex(), 4);
  EXPECT_EQ(unread.GetIconIndex(), 3);
  EXPECT_EQ(read.GetGroupCaption(nullptr), u"Message status: Read");
  EXPECT_GT(read.Compare(nullptr, &unread), 0);

  CMyReportRecordItemPrice price(25);
  EXPECT_EQ(price.GetGroupCaption(nullptr), u"Record Price > 20");
  EXPECT_EQ(Caption(price), u"$ 25.00");
}

TEST(CellsAreCreatableByName, RunTimeClasses) {
  for (const char* name : {"CMyReportRecordItemNumber", "CMyReportRecordItemHexNum", "CMyRecItemOptions",
                           "CMyReportRecordItemCheck", "CMyReportRecordItemTimeNum"}) {
    // Creation by name needs each class registered with the run-time class system. The caller owns
    // the new object, hence the unique_ptr.
    std::unique_ptr<CObject> object(CRuntimeClass::CreateObject(name));
    ASSERT_NE(object, nullptr) << name;
    EXPECT_TRUE(object->IsKindOf(RUNTIME_CLASS(CXTPReportRecordItem))) << name;
    EXPECT_EQ(object->GetRuntimeClass()->m_wSchema, MY_REPORT_ITEM_SCHEMA);
  }
}

// ---- dirty flags --------------------------------------------------------------------
TEST(DirtyFlag, Transitions) {
  // An argument of -1 leaves its state alone, and modified = 1 wins over flagged. Only the 0xF0
  // bits are replaced: 0x7F0 with modified 0 becomes 0x700. For 0x80 with modified 1 the flags
  // stay as they are, yet the marker is "*".
  struct {
    int flags, modified, flagged;
    int result, changed;
    const char16_t* marker;
  } cases[] = {
      {0, 1, -1, 0xF0, 1, u"*"},      {0xF0, 1, -1, 0xF0, 0, u"*"},   {0x80, 1, -1, 0x80, 0, u"*"},
      {0xF0, 0, 1, 0x80, 1, u"!"},    {0, -1, 1, 0x80, 1, u"!"},       {0, 1, 1, 0xF0, 1, u"*"},
      {0x700, 1, -1, 0x7F0, 1, u"*"}, {0x7F0, 0, -1, 0x700, 1, u""},   {0x80, -1, 0, 0, 1, u""},
      {0, 0, 0, 0, 0, u""},
  };
  for (const auto& c : cases) {
    // Both outputs start with values the function never gives, so an empty marker or an unchanged
    // 0 proves that it wrote them.
    TCHAR marker[2] = {u'x', 0};
    int changed = -1;
    EXPECT_EQ(_GetReportDirtyFlag(c.flags, c.modified, c.flagged, &changed, marker), c.result) << c.flags;
    EXPECT_EQ(changed, c.changed) << c.flags;
    EXPECT_EQ(std::u16string(marker), c.marker) << c.flags;
  }
}

// The row tests address these cells by number: 0 takes the dirty marker, 1 is text, 2 a number, 3
// a null date, 4 a check, 5 and 6 the operands of a percentage. A new cell belongs at the end.
class Row : public CMyReportRecordBase {
 public:
  Row() {
    AddItem(new CXTPReportRecordItemText(u""));
    AddItem(new CMyReportRecordItemText(u"O'Neil"));
    AddItem(new CMyReportRecordItemNumber(3.9));
    AddItem(new CMyReportRecordItemDate(nullptr, nullptr));
    AddItem(new CMyReportRecordItemCheck(1));
    AddItem(new CMyReportRecordItemNumber(10));
    AddItem(new CMyReportRecordItemNumber(0));
  }
};

TEST(RecordBase, SetModifiedWritesTheMarker) {
  Row row;
  row.SetModified(1, 0, -1);
  EXPECT_EQ(row.GetBookMarkValue(), 0xF0);
  EXPECT_EQ(row.GetItem(0)->GetCaption(nullptr), u"*");
  row.SetModified(0, 0, -1);
  EXPECT_EQ(row.GetBookMarkValue(), 0);
  EXPECT_EQ(row.GetItem(0)->GetCaption(nullptr), u"");
  // The second argument names the cell for the marker. With -1 the flags still change, but cell 0
  // keeps its empty text.
  row.SetModified(1, -1, -1);
  EXPECT_EQ(row.GetBookMarkValue(), 0xF0);
  EXPECT_EQ(row.GetItem(0)->GetCaption(nullptr), u"");
}

TEST(RecordBase, TypedAccess) {
  Row row;
  // The apostrophe is doubled for use inside an SQL literal; a cell with empty text gives empty
  // text.
  EXPECT_EQ(row.GetTextValueForSQL(1), u"O''Neil");
  EXPECT_EQ(row.GetTextValueForSQL(0), u"");
  // Conversion cuts the fraction off: 3.9 gives 3 and -0.5 gives 0. From -1 downwards the result
  // is all ones.
  EXPECT_EQ(row.GetDWordValue(2), 3u);
  row.SetNumberValue(2, -0.5);
  EXPECT_EQ(row.GetDWordValue(2), 0u);
  row.SetNumberValue(2, -1.0);
  EXPECT_EQ(row.GetDWordValue(2), 0xFFFFFFFFu);
  row.SetNumberValue(2, -5);
  EXPECT_EQ(row.GetDWordValue(2), 0xFFFFFFFFu);
  SYSTEMTIME st;
  TCHAR text[16];
  // On failure the text buffer is still filled, with zeros and the wanted separator, so it can be
  // shown without checking the result.
  EXPECT_EQ(row.GetDateValue(3, st, text, u'-'), 0);
  EXPECT_EQ(std::u16string(text), u"0000-00-00");
  EXPECT_EQ(row.GetDateValue(40, st, text, u'-'), 0);  // no cell
  SYSTEMTIME day{2026, 12, 0, 18, 0, 0, 0, 0};
  row.SetDateValue(3, day);
  EXPECT_EQ(row.GetDateValue(3, st, text, u'/'), 1);
  EXPECT_EQ(std::u16string(text), u"2026/12/18");
  EXPECT_EQ(row.GetDateValueAsText(3), u"2026-12-18");
  EXPECT_EQ(row.GetCheckValue(4), 1);
  row.SetCheckValue(4, 0);
  EXPECT_EQ(row.GetCheckValue(4), 0);
  // A zero divisor counts as done and stores 0. After the divisor becomes 4 the result is 10 / 4 *
  // 100 = 250. Only a missing cell gives 0 as return value.
  EXPECT_EQ(row.CalcPercentage(5, 6, 2, 100, u"%.1f"), 1);
  EXPECT_DOUBLE_EQ(row.GetNumberValue(2), 0);  // zero divisor
  row.SetNumberValue(6, 4);
  EXPECT_EQ(row.CalcPercentage(5, 6, 2, 100, u"%.1f"), 1);
  EXPECT_DOUBLE_EQ(row.GetNumberValue(2), 250);
  EXPECT_EQ(row.CalcPercentage(5, 60, 2, 100, u"%.1f"), 0);
  EXPECT_EQ(row.SetTextValue(-1, u"x"), nullptr);
  row.SetTextValue(1, u"abc");
  EXPECT_EQ(row.GetTextValue(1), u"abc");
  row.SetDateValue2Text(1, day);
  EXPECT_EQ(row.GetTextValue(1), u"2026-12-18 00:00:00");
  EXPECT_EQ(row.GetDateValueFromText(1, st), 1);
  EXPECT_EQ(st.wDay, 18);
}

TEST(RecordBase, ColoursAndStyle) {
  Row row;
  // The last argument switches the colours on: 3 sets background and text in every cell, 0 leaves
  // the cells at their defaults.
  row.SetColors(RGB(1, 2, 3), RGB(4, 5, 6), 3);
  for (int i = 0; i < row.GetItemCount(); ++i) {
    EXPECT_EQ(row.GetItem(i)->GetBackgroundColor(), RGB(1, 2, 3));
    EXPECT_EQ(row.GetItem(i)->GetTextColor(), RGB(4, 5, 6));
  }
  Row plain;
  plain.SetColors(RGB(1, 2, 3), RGB(4, 5, 6), 0);
  EXPECT_EQ(plain.GetItem(0)->GetBackgroundColor(), XTP_REPORT_COLOR_DEFAULT);
  EXPECT_NE(plain.SetBgAndTextColorByIndex(1, 0xFFFFFFFF, RGB(9, 9, 9)), nullptr);
  EXPECT_EQ(plain.GetItem(1)->GetBackgroundColor(), XTP_REPORT_COLOR_DEFAULT);
  EXPECT_EQ(plain.GetItem(1)->GetTextColor(), RGB(9, 9, 9));
  EXPECT_EQ(plain.SetBgAndTextColorByIndex(99, 1, 1), nullptr);
  XTP_REPORTRECORDITEM_METRICS m;
  plain.SetTextStrikeOut();
  plain.GetItemMetrics(nullptr, &m);
  EXPECT_EQ(m.fontStyle, 2);
  EXPECT_EQ(m.clrForeground, 0x808080u);
}

}  // namespace
