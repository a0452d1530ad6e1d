// The parameter text parsed into rows and written back, over the formats.
#include "param_edit_text.h"

#include <gtest/gtest.h>

using namespace kv_params;

namespace {

// Makes UTF-16 text printable for gtest. A unit of 0x80 or above becomes '#', so two different
// non-ASCII texts of the same length would compare equal; keep the texts in these tests ASCII.
std::string U8(const std::u16string& s) {
  std::string out;
  for (char16_t c : s) out.push_back(c < 0x80 ? static_cast<char>(c) : '#');
  return out;
}

struct RoundTrip {
  int format;
  char16_t nameSep, fieldSep;
  std::u16string text;      // parsed
  std::u16string written;   // written back (column -1)
  int rows;
  std::u16string checked;   // the checked list
  std::u16string first;
};

}  // namespace

// Parses each text, writes it back, then parses the written text again, so a case has to survive
// two passes. The row count includes unchecked entries and those the writer leaves out: the format
// 1 case parses to 2 rows but writes 1.
TEST(ParamEditText, ParsesAndWritesEachFormat) {
  const RoundTrip cases[] = {
      {3, u'=', u',', u"a=b; ?c=d", u" a=b; ?c=d", 2, u"a=b", u"a"},
      // a name without a value is written as the bare name
      {3, u'=', u',', u"  x ;y=  z ", u" x;  y=z", 2, u"x; y=z", u"x"},
      // ':' takes over from '=' for the rest of the text and for writing
      {3, u'=', u',', u"k:v; m:n", u" k:v;  m:n", 2, u"k:v; m:n", u"k"},
      {10, u'=', u'|', u"p=q|r", u" p=q", 1, u"p=q", u"p"},
      // format 1: class / module id; a row without parameter is not written
      {1, u'=', u',', u"w=CMainWnd/12; ?e=/3", u" w=CMainWnd/12", 2, u"w=CMainWnd/12", u"w"},
      {4, u';', u',', u"first;?second; third", u" first; ?second;  third", 3, u"first; third", u"first"},
      // format 5 keeps the value's leading blanks; the title is written after the separator
      {5, u'\t', u',', u"repo\t/src/a;?b", u" repo\t/src/a; ?b", 2, u"repo\t/src/a", u"repo"},
      {2, u'=', u',', u"btn=1,2,30x40, Hello, l+vc, Arial, #fff, #000,12, #111,btl, 1,2,3,4",
       u" btn=1,2,30x40, Hello, L+VC, Arial, #fff, #000,12, #111,LTB, 1,2,3,4", 1,
       u"btn=1,2,30x40, Hello, L+VC, Arial, #fff, #000,12, #111,LTB, 1,2,3,4",
       u"btn"},
      {0, u'=', u',', u"a=5; b", u" a;  b", 2, u"a; b", u"a"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(U8(c.text));
    // Not const, since parsing can change it: "k:v; m:n" starts with '=' here and leaves ':'
    // behind, which the writer and the second layout below both rely on.
    ParamTextLayout layout{c.format, c.nameSep, u';', c.fieldSep};
    std::vector<ParamRow> rows;
    ASSERT_EQ(ParamTextParse(c.text.c_str(), layout, 2, rows), c.rows);
    ParamTextResult out = ParamTextWrite(rows, layout, -1);
    EXPECT_EQ(U8(out.text), U8(c.written));
    EXPECT_EQ(U8(out.checked), U8(c.checked));
    EXPECT_EQ(U8(out.firstChecked), U8(c.first));
    // What was written parses back to the same rows and checks.
    ParamTextLayout again{c.format, layout.nameSep, u';', c.fieldSep};
    std::vector<ParamRow> back;
    ParamTextParse(out.text.c_str(), again, 2, back);
    std::vector<ParamRow> kept;
    // Drops the rows the writer skips, so that index i means the same entry in both lists. "?e=/3"
    // in format 1 has a module id but no class, and would leave the sizes unequal.
    for (const auto& r : rows)
      if (!r.name.empty() && !(c.format == 1 && r.param.empty())) kept.push_back(r);
    ASSERT_EQ(back.size(), kept.size());
    for (size_t i = 0; i < kept.size(); ++i) {
      EXPECT_EQ(back[i].use, kept[i].use);
      // Compares rows by writing each one alone, which covers the cells its format writes and
      // evens out spelling: "btl" and "LTB" both come out as "LTB".
      EXPECT_EQ(ParamTextWrite({back[i]}, again, -1).text, ParamTextWrite({kept[i]}, layout, -1).text);
    }
  }
}

TEST(ParamEditText, RowsCarryTheCellsOfTheirFormat) {
  ParamTextLayout layout{1, u'=', u';', u','};
  std::vector<ParamRow> rows;
  // The '?' clears the check, blanks around name and class go, and the number after '/' becomes
  // the module id. The index counts from 1, and the 2 passed in comes back as the sector kind.
  ASSERT_EQ(ParamTextParse(u"?w = CView/12", layout, 2, rows), 1);
  EXPECT_FALSE(rows[0].use);
  EXPECT_EQ(rows[0].index, 1u);
  EXPECT_EQ(rows[0].sectorKind, 2);
  EXPECT_EQ(U8(rows[0].name), "w");
  EXPECT_EQ(U8(rows[0].param), "CView");
  EXPECT_EQ(rows[0].moduleId, 12);

  layout = {2, u'=', u';', u','};
  rows.clear();
  // Alignment and border flags stay as typed here; the capitals and fixed order seen in the first
  // test come from the writer. The surplus last field disturbs none of the cells checked below.
  ASSERT_EQ(ParamTextParse(u"b=-3, 7,5 x 6, T, R, F, #1, #2, 14, #3, tr, 9, 8, 7, 6, extra", layout, 0, rows), 1);
  const ParamRow& r = rows[0];
  EXPECT_EQ(r.x, -3);
  EXPECT_EQ(r.y, 7);
  EXPECT_EQ(U8(r.size), "5 x 6");
  EXPECT_EQ(U8(r.title), "T");
  EXPECT_EQ(U8(r.align), "R");
  EXPECT_EQ(U8(r.font), "F");
  EXPECT_EQ(U8(r.bgColor), "#1");
  EXPECT_EQ(U8(r.textColor), "#2");
  EXPECT_EQ(r.textSize, 14u);
  EXPECT_EQ(U8(r.borderColor), "#3");
  EXPECT_EQ(U8(r.borderFlags), "tr");
  // Gives each padding its own decimal place so that a swap shows: left and top exchanged would
  // make 6798 instead of 6789.
  EXPECT_EQ(r.padLeft + r.padTop * 10 + r.padRight * 100 + r.padBottom * 1000, 9 + 80 + 700 + 6000);

  // An entry without a name in format 2: field 0 is the name.
  rows.clear();
  // "lonely" is read as the x field as well, where a text that is no number gives 0.
  ASSERT_EQ(ParamTextParse(u"lonely , 4", layout, 0, rows), 1);
  EXPECT_EQ(U8(rows[0].name), "lonely");
  EXPECT_EQ(rows[0].x, 0);
  EXPECT_EQ(rows[0].y, 4);
}

TEST(ParamEditText, BadAndOverLongTextsAreCutNeverOverrun) {
  ParamTextLayout layout{3, u'=', u';', u','};
  std::vector<ParamRow> rows;
  EXPECT_EQ(ParamTextParse(nullptr, layout, 0, rows), 0);
  EXPECT_EQ(ParamTextParse(u"", layout, 0, rows), 0);
  EXPECT_EQ(ParamTextParse(u" ;;; \r\n ; ?", layout, 0, rows), 0);
  EXPECT_TRUE(rows.empty());

  std::u16string longName(3000, u'n'), longValue(3000, u'v');
  std::u16string text = longName + u"=" + longValue + u"; tail=1";
  // The '=' stands at 3000, past the cut, so the whole value is lost with it.
  ASSERT_EQ(ParamTextParse(text.c_str(), layout, 0, rows), 2);
  EXPECT_EQ(rows[0].name.size(), kParamWidthName);  // the entry itself is cut at 999
  EXPECT_TRUE(rows[0].param.empty());
  EXPECT_EQ(U8(rows[1].name), "tail");  // parsing goes on after the cut entry

  rows.clear();
  text = u"n=" + longValue;
  ASSERT_EQ(ParamTextParse(text.c_str(), layout, 0, rows), 1);
  // The two units taken off are "n=", which shares the entry's limit with the value.
  EXPECT_EQ(rows[0].param.size(), kParamWidthEntry - 2);
  ParamTextResult out = ParamTextWrite(rows, layout, -1);
  EXPECT_EQ(out.text.size(), kParamWidthWritten + 1);  // mark + cut entry
  EXPECT_EQ(U8(out.firstChecked), "n");  // the row's name, not its entry
  rows[0].name.assign(300, u'm');
  EXPECT_EQ(ParamTextWrite(rows, layout, -1).firstChecked, std::u16string(kParamWidthFirstName, u'm'));

  layout = {2, u'=', u';', u','};
  rows.clear();
  std::u16string big(120, u'z');  // each field over its width, the entry under 999
  // Eight fields of 120 make 960. Past the entry limit the last fields would be cut by the entry
  // and prove nothing about their own widths. The oversized number must not keep the fields after
  // it from being read.
  text = u"a=1,2," + big + u"," + big + u"," + big + u"," + big + u"," + big + u"," + big + u",99999999999999," + big +
         u"," + big;
  ASSERT_LT(text.size(), kParamWidthEntry);
  ASSERT_EQ(ParamTextParse(text.c_str(), layout, 0, rows), 1);
  EXPECT_EQ(rows[0].size.size(), kParamWidthSize);
  EXPECT_EQ(rows[0].title.size(), kParamWidthText);
  EXPECT_EQ(rows[0].align.size(), kParamWidthAlign);
  EXPECT_EQ(rows[0].font.size(), kParamWidthText);
  EXPECT_EQ(rows[0].bgColor.size(), kParamWidthText);
  EXPECT_EQ(rows[0].textColor.size(), kParamWidthText);
  EXPECT_EQ(rows[0].borderColor.size(), kParamWidthBorder);
  EXPECT_EQ(rows[0].borderFlags.size(), kParamWidthBorder);
}

TEST(ParamEditText, ColumnTextsGiveOnlyTheCheckedList) {
  ParamTextLayout layout{5, u'\t', u';', u','};
  std::vector<ParamRow> rows;
  ParamTextParse(u"a\tA; ?b\tB; c\tC; d", layout, 1, rows);
  // Column 3 lists names. The unchecked b counts as an entry but stays out of the list, hence 4
  // entries and 3 checked.
  ParamTextResult out = ParamTextWrite(rows, layout, 3);
  EXPECT_TRUE(out.text.empty());
  EXPECT_EQ(U8(out.checked), "a; c; d");
  EXPECT_EQ(out.checkedCount, 3);
  EXPECT_EQ(out.entryCount, 4);
  EXPECT_EQ(U8(out.firstChecked), "a");
  out = ParamTextWrite(rows, layout, 9);  // titles: d has none
  EXPECT_EQ(U8(out.checked), "A; C");
  EXPECT_EQ(out.entryCount, 3);
}

TEST(ParamEditText, ComboTextsAndColumns) {
  // Values are hundredths of an hour: 950 is 9.5 hours, and 50 hundredths are 30 minutes. -50
  // checks that the sign survives when the hour part is 0.
  const std::pair<int, const char*> zones[] = {{-1200, "-12h"}, {-50, "-0h 30m"}, {0, "0h"},       {1200, "12h"},
                                               {950, "9h 30m"}, {-950, "-9h 30m"}, {-900, "-9h"}};
  for (auto [v, t] : zones) EXPECT_EQ(U8(ParamTimeZoneText(v)), t) << v;
  std::vector<int> days = ParamDayCountValues();
  // 31 values come first, then ten in steps of 30 from 60 to 330 (60 + 9 * 30), then three long
  // spans.
  ASSERT_EQ(days.size(), 31u + 10u + 3u);
  EXPECT_EQ(days[31], 60);
  EXPECT_EQ(days[40], 330);
  EXPECT_EQ(std::vector<int>(days.end() - 3, days.end()), (std::vector<int>{365, 548, 730}));

  struct Col {
    int column, format, mode;
    bool visible;
    int width;
  };
  // The 70 and 200 passed below come back as the widths of columns 3 and 4, except that format 1
  // gives column 3 a width of 150. A hidden column 4 still reports its width; the other columns
  // here report -1.
  const Col cols[] = {{3, 1, 0, true, 150},  {3, 3, 0, true, 70},   {4, 3, 0, true, 200}, {4, 2, 0, false, 200},
                      {5, 1, 0, true, -1},   {5, 3, 0, false, -1},  {9, 5, 0, true, -1},  {9, 2, 101, false, -1},
                      {9, 4, 0, false, -1},  {6, 2, 0, true, -1},   {6, 5, 0, false, -1}, {20, 2, 101, false, -1},
                      {12, 0, 0, true, -1}};
  for (const Col& c : cols) {
    ParamColumnState s = ParamColumnLayout(c.column, c.format, c.mode, 70, 200);
    EXPECT_EQ(s.visible, c.visible) << c.column << " " << c.format;
    EXPECT_EQ(s.width, c.width) << c.column << " " << c.format;
  }
}
