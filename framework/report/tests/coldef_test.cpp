// The column-definition text: specifications one by one, whole texts of the
// system's lists as CMyReportCtrl builds them, and constraint lists.
#include <gtest/gtest.h>

#include <string>

#include "my_report_ctrl.h"
#include "report_coldef.h"

namespace {

struct SpecCase {
  const char16_t* spec;  // null: none
  int width;
  bool hidden, readOnly, autoSize, password, groupBy, tree, combo, comboOutside, spin, strict;
  int align;
};

// hidden means the column is not shown (by '?' or a width of 0 or less).
const SpecCase kSpecs[] = {
    // spec             width hid    ro     auto   pwd    grp    tree   combo  out    spin   strict align
    {u"25", 25, false, false, true, false, false, false, false, false, false, false, 0},
    {u"?", 80, true, false, true, false, false, false, false, false, false, false, 0},
    {u"#5", 5, false, true, true, false, false, false, false, false, false, false, 0},
    {u"?>50", 50, true, false, true, false, false, false, false, false, false, false, 2},
    {u"-45", 45, false, false, true, false, false, false, false, false, false, false, 1},
    {u"_45", 45, false, false, true, false, false, false, false, false, false, false, 1},
    {u"<45", 45, false, false, true, false, false, false, false, false, false, false, 0},
    {u"?gc65", 65, true, false, true, false, true, false, true, false, false, false, 0},
    {u"g65", 65, false, false, true, false, true, false, false, false, false, false, 0},
    {u"d/recv_date/90", 90, false, false, true, false, false, false, true, false, false, false, 0},
    {u"/cate/50", 50, false, false, true, false, false, false, false, false, false, false, 0},
    {u"0", 0, true, false, true, false, false, false, false, false, false, false, 0},
    {u"?0", 0, true, false, true, false, false, false, false, false, false, false, 0},
    {u"K", 30, false, false, true, false, false, false, false, false, false, false, 0},
    {u"K50", 50, false, false, true, false, false, false, false, false, false, false, 0},
    {u"x30", 30, false, false, true, false, false, false, false, false, false, false, 0},
    {u"c*", 80, false, false, true, false, false, false, true, false, false, true, 0},
    {u"*c", 0, true, false, true, false, false, false, false, false, false, true, 0},
    {u"C100", 100, false, false, true, false, false, false, true, true, false, false, 0},
    {u"D60", 60, false, false, true, false, false, false, true, true, false, false, 0},
    {u"d60", 60, false, false, true, false, false, false, true, false, false, false, 0},
    {u"c100", 100, false, false, true, false, false, false, true, false, false, false, 0},
    {u"r40", 40, false, false, true, false, false, false, false, false, true, false, 0},
    {u"@70", 70, false, false, true, true, false, false, false, false, false, false, 0},
    {u"p70", 70, false, false, true, true, false, false, false, false, false, false, 0},
    {u"t150", 150, false, false, true, false, false, true, false, false, false, false, 0},
    {u"$#10", 10, false, true, false, false, false, false, false, false, false, false, 0},
    {u"$7", 7, false, false, false, false, false, false, false, false, false, false, 0},
    {u"?d60", 60, true, false, true, false, false, false, true, false, false, false, 0},
    {u"b42", 42, false, false, true, false, false, false, false, false, false, false, 0},
    {u"uF20", 20, false, false, true, false, false, false, false, false, false, false, 0},
    // 'z' takes the hex digit '2' with it: the width text is "0".
    {u"z20", 0, true, false, true, false, false, false, false, false, false, false, 0},
    {u"s40", 0, true, false, true, false, false, false, false, false, false, false, 0},
    {u"#/80", 80, false, true, true, false, false, false, false, false, false, false, 0},
    {u"/250", 250, false, false, true, false, false, false, false, false, false, false, 0},
    {u">40", 40, false, false, true, false, false, false, false, false, false, false, 2},
    {u" 90", 90, false, false, true, false, false, false, false, false, false, false, 0},
    // 40 characters of width text: not read, the default width stays.
    {u"1234567890123456789012345678901234567890", 80, false, false, true, false, false, false, false, false, false,
     false, 0},
    {u"123456789012345678901234567890123456789", 1000000, false, false, true, false, false, false, false, false, false,
     false, 0},
    {nullptr, 80, false, false, true, false, false, false, false, false, false, false, 0},
};

TEST(ColumnSpec, EachSpecificationGivesItsColumn) {
  for (const auto& c : kSpecs) {
    const report::ColumnSpec s = report::ParseColumnSpec(c.spec, nullptr, 80);
    const std::u16string spec = c.spec ? c.spec : u"(null)";
    EXPECT_EQ(s.width, c.width) << std::string(spec.begin(), spec.end());
    EXPECT_EQ(s.hidden, c.hidden) << std::string(spec.begin(), spec.end());
    EXPECT_EQ(s.readOnly, c.readOnly);
    EXPECT_EQ(s.autoSize, c.autoSize);
    EXPECT_EQ(s.password, c.password);
    EXPECT_EQ(s.groupBy, c.groupBy);
    EXPECT_EQ(s.tree, c.tree);
    EXPECT_EQ(s.combo, c.combo);
    EXPECT_EQ(s.comboOutside, c.comboOutside);
    EXPECT_EQ(s.spin, c.spin);
    EXPECT_EQ(s.strict, c.strict);
    EXPECT_EQ(s.align, c.align);
  }
}

TEST(ColumnSpec, EndPositionBoundsTheSpecification) {
  const char16_t* text = u"35;99";
  const report::ColumnSpec s = report::ParseColumnSpec(text, text + 2, 80);
  EXPECT_EQ(s.width, 35);
}

// One column of a built control, as the table rows compare it.
struct Col {
  int item;
  std::u16string caption;
  int width;
  bool visible;
  bool editable;
};

struct TextCase {
  const char16_t* text;
  char16_t sep;
  int leading;
  std::vector<Col> columns;
};

std::vector<Col> Build(const TextCase& c, CMyReportCtrl& report) {
  report.InitReportColumns2(c.text, 80, c.sep, 1, -1, c.leading);
  std::vector<Col> out;
  CXTPReportColumns* cols = report.GetColumns();
  for (int i = 0; i < cols->GetCount(); ++i) {
    CXTPReportColumn* col = cols->GetAt(i);
    out.push_back(Col{col->GetItemIndex(), col->GetCaption().ToStdString(), col->GetWidth(), col->IsVisible() != 0,
                      col->IsEditable() != 0});
  }
  return out;
}

std::string Narrow(const std::u16string& s) {
  std::string out;
  for (char16_t c : s) out += c < 128 ? static_cast<char>(c) : '?';
  return out;
}

TEST(ColumnDefinitionText, TextsOfTheSystemsLists) {
  const TextCase cases[] = {
      {u":?;No:25;데이터:250;정보:500", u';', 0,
       {{0, u"", 80, false, true}, {1, u"No", 25, true, true}, {2, u"데이터", 250, true, true},
        {3, u"정보", 500, true, true}}},
      {u":#20,IDX:?20,ID:50,이름:50", u',', 0,
       {{0, u"", 20, true, false}, {1, u"IDX", 20, false, true}, {2, u"ID", 50, true, true},
        {3, u"이름", 50, true, true}}},
      {u":#5;:#25;그룹:g65; 사용:30; 종류/수신:c100; HEX:42", u';', 0,
       {{0, u"", 5, true, false}, {1, u"", 25, true, false}, {2, u"그룹", 65, true, true}, {3, u"사용", 30, true, true},
        {4, u"종류/수신", 100, true, true}, {5, u"HEX", 42, true, true}}},
      {u":?5;-5레벨:-45;기본레벨:-55;+1레벨:-45;", u';', 0,
       {{0, u"", 5, false, true}, {1, u"-5레벨", 45, true, true}, {2, u"기본레벨", 55, true, true},
        {3, u"+1레벨", 45, true, true}}},
      {u":?;No:#20;형태:?58;보정(Offset)-X;보정(Offset)-Y;비고:200", u';', 0,
       {{0, u"", 80, false, true}, {1, u"No", 20, true, false}, {2, u"형태", 58, false, true},
        {3, u"보정(Offset)-X", 80, true, true}, {4, u"보정(Offset)-Y", 80, true, true}, {5, u"비고", 200, true, true}}},
      {u"No:#15;Year:?; Type:/cate/50;Port:0;Date:d/recv_date/90;Name:80", u';', 0,
       {{0, u"No", 15, true, false}, {1, u"Year", 80, false, true}, {2, u"Type", 50, true, true},
        {3, u"Port", 0, false, true}, {4, u"Date", 90, true, true}, {5, u"Name", 80, true, true}}},
      // Leading columns: the first read-only of width 8, the second hidden of width 0.
      {u"A:10;B:20", u';', 2,
       {{0, u"", 8, true, false}, {1, u"", 0, false, true}, {2, u"A", 10, true, true}, {3, u"B", 20, true, true}}},
      {u"A:10", u';', 1, {{0, u"", 8, true, false}, {1, u"A", 10, true, true}}},
      {u"A:10", u';', -3, {{0, u"", 8, true, false}, {1, u"A", 10, true, true}}},
      // An empty item between two separators, a trailing separator, a blank last caption.
      {u"A:10;;B:20", u';', 0, {{0, u"A", 10, true, true}, {1, u"", 80, true, true}, {2, u"B", 20, true, true}}},
      {u"A:10;B:20;", u';', 0, {{0, u"A", 10, true, true}, {1, u"B", 20, true, true}}},
      {u"A:10;B:20; :30", u';', 0, {{0, u"A", 10, true, true}, {1, u"B", 20, true, true}}},
      {u"진행률:s40;진입개수:?0", u';', 0, {{0, u"진행률", 0, false, true}, {1, u"진입개수", 0, false, true}}},
      {u"COMMENT: 90; DATA:500;", u';', 0, {{0, u"COMMENT", 90, true, true}, {1, u"DATA", 500, true, true}}},
  };
  for (const auto& c : cases) {
    CMyReportCtrl report;
    const std::vector<Col> got = Build(c, report);
    SCOPED_TRACE(Narrow(c.text));
    ASSERT_EQ(got.size(), c.columns.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].item, c.columns[i].item) << i;
      EXPECT_EQ(got[i].caption, c.columns[i].caption) << i;
      EXPECT_EQ(got[i].width, c.columns[i].width) << i;
      EXPECT_EQ(got[i].visible, c.columns[i].visible) << i;
      EXPECT_EQ(got[i].editable, c.columns[i].editable) << i;
    }
  }
}

TEST(ColumnDefinitionText, ColumnSwitchesReachTheToolkitColumn) {
  CMyReportCtrl report;
  ASSERT_EQ(report.InitReportColumns2(u"그룹:?gc65;Date:D60;Pw:@40;Tree:t100;Spin:r30;S:c*50;매수일:?>50;C:-30", 80,
                                      u';', 1, 7, 0),
            8);
  CXTPReportColumns* cols = report.GetColumns();
  CXTPReportColumn* group = cols->GetAt(0);
  EXPECT_FALSE(group->IsVisible());
  EXPECT_EQ(cols->GetGroupsOrder()->IndexOf(group), 0);
  ASSERT_EQ(group->GetEditOptions()->GetButtonCount(), 1);
  EXPECT_TRUE(group->GetEditOptions()->GetButton(0)->IsInsideCellButton());  // the caller's default
  EXPECT_FALSE(group->GetEditOptions()->m_bConstraintEdit);
  ASSERT_EQ(cols->GetAt(1)->GetEditOptions()->GetButtonCount(), 1);
  EXPECT_FALSE(cols->GetAt(1)->GetEditOptions()->GetButton(0)->IsInsideCellButton());  // 'D' is outside
  EXPECT_TRUE(cols->GetAt(2)->GetEditOptions()->m_dwEditStyle & ES_PASSWORD);
  EXPECT_TRUE(cols->GetAt(3)->IsTreeColumn());
  EXPECT_FALSE(cols->GetAt(2)->IsTreeColumn());
  EXPECT_EQ(cols->GetAt(4)->GetEditOptions()->GetButton(0)->GetID(), XTP_ID_REPORT_SPINBUTTON);
  EXPECT_TRUE(cols->GetAt(5)->GetEditOptions()->m_bConstraintEdit);
  EXPECT_EQ(cols->GetAt(6)->GetAlignment(), DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
  EXPECT_FALSE(cols->GetAt(6)->IsVisible());
  // Item index 7 is the hidden-column index.
  EXPECT_FALSE(cols->GetAt(7)->IsVisible());
  EXPECT_EQ(cols->GetAt(7)->GetAlignment(), DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

TEST(ColumnDefinitionText, CaptionAndSpecificationListsPairUp) {
  CMyReportCtrl report;
  // Fewer specifications than captions: the rest take the defaults; captions are kept as they stand.
  EXPECT_EQ(report.InitReportColumns(u"No;이름; 메모", u"#20;?60", 80, u';', 0, -1, 1), 4);
  CXTPReportColumns* cols = report.GetColumns();
  EXPECT_TRUE(cols->GetAt(0)->IsEditable());  // this builder leaves the leading column editable
  EXPECT_EQ(cols->GetAt(1)->GetCaption(), u"No");
  EXPECT_FALSE(cols->GetAt(1)->IsEditable());
  EXPECT_EQ(cols->GetAt(1)->GetWidth(), 20);
  EXPECT_FALSE(cols->GetAt(2)->IsVisible());
  EXPECT_EQ(cols->GetAt(2)->GetWidth(), 60);
  EXPECT_EQ(cols->GetAt(3)->GetCaption(), u" 메모");
  EXPECT_EQ(cols->GetAt(3)->GetWidth(), 80);
  // A negative leading count creates none here.
  EXPECT_EQ(report.InitReportColumns(u"A;B", u"10;20", 80, u';', 0, -1, -1), 2);
}

TEST(ColumnDefinitionText, AddNewColumnReturnsWhereTheNextSpecificationStarts) {
  CMyReportCtrl report;
  const char16_t* specs = u"10;20";
  const TCHAR* next = report.AddNewColumn(0, u"A", specs, specs + 2, 80, 0, -1);
  EXPECT_EQ(next, specs + 3);
  const TCHAR* end = report.AddNewColumn(1, u"B", next, nullptr, 80, 0, -1);
  EXPECT_EQ(*end, 0);
  EXPECT_EQ(report.AddNewColumn(2, u"C", nullptr, nullptr, 80, 0, -1), nullptr);
  EXPECT_EQ(report.GetColumns()->GetAt(1)->GetWidth(), 20);
}

TEST(ConstraintList, ItemsAndTheirValues) {
  struct Case {
    const char16_t* list;
    int count;
    std::vector<std::pair<int, std::u16string>> items;
  } cases[] = {
      {u"1:하나;2:둘;x:셋", 3, {{1, u"하나"}, {2, u"둘"}}},
      {u" 0:*선택*; 50000:5만원;30000000:3,000만원", 3, {{0, u"*선택*"}, {50000, u"5만원"}, {30000000, u"3,000만원"}}},
      {u"5", 1, {{5, u""}}},
      {u"1:a;;2:b", 3, {{1, u"a"}, {2, u"b"}}},
      {u"-3:-3%;-5:-5%", 2, {}},
      {u"", 0, {}},
  };
  for (const auto& c : cases) {
    std::vector<report::Constraint> got;
    EXPECT_EQ(report::ParseConstraintList(c.list, &got), c.count);
    ASSERT_EQ(got.size(), c.items.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].value, c.items[i].first);
      EXPECT_EQ(got[i].text, c.items[i].second);
    }
  }
  CMyReportCtrl report;
  report.InitReportColumns2(u"A:c40;B:40", 80, u';', 0, -1, 0);
  EXPECT_EQ(report.ResetColumnConstraints(0, u"1:a;2:b;z:c", u"(전체)", 0), 3);
  CXTPReportRecordItemEditOptions* options = report.GetColumns()->GetAt(0)->GetEditOptions();
  ASSERT_EQ(options->GetConstraints()->GetCount(), 3);
  EXPECT_EQ(options->GetConstraints()->GetAt(0)->m_strConstraint, u"(전체)");
  EXPECT_EQ(options->GetConstraints()->GetAt(0)->m_dwData, 0u);
  EXPECT_EQ(options->GetConstraints()->GetAt(2)->m_dwData, 2u);
  EXPECT_FALSE(options->m_bAllowEdit);
  EXPECT_EQ(report.ResetColumnConstraints(9, u"1:a", u"", 1), 0);
}

TEST(ConstraintList, FillFromAMapInKeyOrder) {
  std::map<DWORD, TCHAR*> map;
  char16_t b[] = u"비", a[] = u"에이";
  map[20] = b;
  map[10] = a;
  CXTPReportRecordItemEditOptions options;
  options.AddConstraint(u"old", 1);
  EXPECT_EQ(GfxFillStringConstraints(&map, &options, 0, 1), 2);
  EXPECT_EQ(options.GetConstraints()->GetAt(0)->m_strConstraint, u"에이");
  EXPECT_EQ(options.GetConstraints()->GetAt(1)->m_dwData, 20u);
  EXPECT_TRUE(options.m_bConstraintEdit);
  EXPECT_FALSE(options.m_bAllowEdit);
  EXPECT_EQ(GfxFillStringConstraints(nullptr, &options, 1, 1), 0);
  EXPECT_EQ(options.GetConstraints()->GetCount(), 2);
}

}  // namespace
