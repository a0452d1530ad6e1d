// The rows of the menu-tree grid and the grid's columns, without a window.
#include <gtest/gtest.h>

#include <string>

#include "coldef_menu_records.h"
#include "platform/sys/archive.h"
#include "plugin_coldef_dlg.h"
#include "test_env.h"
#include "test_helpers.h"

namespace {

std::u16string S(const CString& text) { return std::u16string(text.GetString()); }

// A module row with every argument distinct.
CVexaColDefReportRecord* MakeModule(int added) {
  return new CVexaColDefReportRecord(11, 2, 1, 3, 4, COLDEF_MENU_DEPTH_MODULE, 5, u"grp", u"com.x.orders", u"p=1",
                                     u"주문", u"Orders", u"订单", u"注文", u"Don", u"Thai", u"subs", u"on",
                                     u"/abs/o.dll", u"o.dll", u"1.2.3.4", u"/abs/o.png", u"o.png", 120, 80, 5, 2,
                                     0x00FF00, 0x0000FF, 1, 0, 1, 0, u"Open;Close", u"logo", u"banner", added);
}

TEST(MenuRecord, CellsFollowTheConstructorArguments) {
  std::unique_ptr<CVexaColDefReportRecord> row(MakeModule(0));
  ASSERT_EQ(row->GetItemCount(), COLDEF_MENU_CELL_COUNT);
  const struct {
    int cell;
    const char16_t* text;
  } texts[] = {
      {0, u""},       {8, u"grp"},           {9, u"Orders"},   {10, u"주문"},       {11, u"订单"},
      {12, u"注文"},  {13, u"Don"},          {14, u"Thai"},    {19, u"Open;Close"}, {20, u"/abs/o.dll"},
      {21, u"o.dll"}, {22, u"com.x.orders"}, {23, u"1.2.3.4"}, {24, u"on"},         {25, u"p=1"},
      {26, u"subs"},  {27, u"logo"},         {28, u"banner"},  {30, u""},           {31, u"/abs/o.png"},
      {32, u"o.png"},
  };
  for (const auto& t : texts) EXPECT_EQ(S(row->GetTextValue(t.cell)), t.text) << "cell " << t.cell;
  const struct {
    int cell;
    double value;
  } numbers[] = {{1, 11}, {2, 2}, {4, 3}, {5, 4}, {6, 2}, {7, 5}, {35, 120}, {36, 80}, {37, 2}, {38, 0}};
  for (const auto& n : numbers) EXPECT_EQ(row->GetNumberValue(n.cell), n.value) << "cell " << n.cell;
  const struct { int cell, on; } checks[] = {{3, 1}, {15, 1}, {16, 0}, {17, 1}, {18, 0}};
  for (const auto& c : checks) {
    EXPECT_TRUE(row->GetItem(c.cell)->GetHasCheckbox()) << "cell " << c.cell;
    EXPECT_EQ(row->GetCheckValue(c.cell), c.on) << "cell " << c.cell;
  }
  EXPECT_EQ(row->GetOptionsValue(29), 5u);
  EXPECT_EQ(row->GetColorValue(33), 0x00FF00u);
  EXPECT_EQ(row->GetColorValue(34), 0x0000FFu);
  EXPECT_EQ(row->GetItem(23)->GetTextColor(), 0xFF0000u);  // the version is drawn blue
  EXPECT_EQ(S(row->GetItem(35)->GetCaption()), u"120");

  EXPECT_EQ(row->GetIndex(), 11);
  EXPECT_EQ(row->GetCompany(), 2);
  EXPECT_EQ(row->GetGroupIndex(), 3);
  EXPECT_EQ(row->GetGroupNumber(), 4);
  EXPECT_EQ(row->GetDepth(), 2);
  EXPECT_EQ(row->GetPosition(), 5);
  EXPECT_EQ(row->GetStyle(), 5);
  EXPECT_EQ(row->GetWidth(), 120);
  EXPECT_EQ(row->GetHeight(), 80);
  EXPECT_EQ(row->GetVersionNumber(), 0x01020304u);
  EXPECT_EQ(S(row->GetTitle(2)), u"주문");
  EXPECT_EQ(S(row->GetTitle(6)), u"Thai");
  EXPECT_EQ(S(row->GetTitle(7)), u"");
  EXPECT_TRUE(row->IsModuleRow());
  EXPECT_FALSE(row->IsModified());
}

TEST(MenuRecord, AddedRowIsMarked) {
  std::unique_ptr<CVexaColDefReportRecord> row(MakeModule(1));
  EXPECT_TRUE(row->IsModified());
  EXPECT_TRUE(row->GetBookMarkValue() & MY_REPORT_FLAG_ADDED);
}

TEST(MenuRecord, ButtonsAndEditableCellsByDepth) {
  const int buttonCells[] = {21, 26, 27, 28, 32};
  const char16_t* captions[] = {u"DLL", u"HTML", u"Sync", u"Sync", u"IMG"};
  const int widths[] = {30, 30, 32, 32, 30};
  for (int depth = 1; depth <= 3; ++depth) {
    std::unique_ptr<CVexaColDefReportRecord> row(
        new CVexaColDefReportRecord(1, 1, 1, 1, 1, depth, 1, u"", u"", u"", u"k", u"", u"", u"", u"", u"", u"", u"",
                                    u"", u"", u"", u"", u"", 90, 60, 3, 0, 0xFFFFFF, 0, 0, 0, 1, 0, u"", u"", u"", 0));
    for (int i = 0; i < 5; ++i) {
      CXTPReportRecordItem* cell = row->GetItem(buttonCells[i]);
      if (depth == 2) {
        ASSERT_TRUE(cell->HasItemControls()) << buttonCells[i];
        ASSERT_EQ(cell->GetItemControls()->GetSize(), 1);
        CXTPReportRecordItemControl* button = cell->GetItemControls()->GetAt(0);
        EXPECT_EQ(S(button->GetCaption()), captions[i]);
        EXPECT_EQ(button->GetSize().cx, widths[i]);
        EXPECT_EQ(button->GetIconIndex(), buttonCells[i]);
      } else {
        EXPECT_FALSE(cell->HasItemControls()) << "depth " << depth << " cell " << buttonCells[i];
      }
    }
    for (int cell : {23, 26, 27, 28, 29, 35, 36})
      EXPECT_EQ(row->GetItem(cell)->IsEditable(), depth >= 2) << "depth " << depth << " cell " << cell;
    EXPECT_EQ(row->GetItem(32)->IsEditable(), depth == 2) << "depth " << depth;
    EXPECT_TRUE(row->GetItem(10)->IsEditable());
  }
}

// Rows dragged between grids travel through an archive ("PLUGIN_ADD").
TEST(MenuRecord, ComesBackFromAnArchive) {
  std::unique_ptr<CVexaColDefReportRecord> row(MakeModule(0));
  const std::string path = korvath::testing::MakeTempDir("menu_archive") + "/row.bin";
  {
    CFile file(korvath::testing::W(path).c_str(), CFile::modeCreate | CFile::modeWrite);
    CArchive ar(&file, CArchive::store);
    ar << static_cast<const CObject*>(row.get());
    ar.Close();
  }
  CFile file(korvath::testing::W(path).c_str(), CFile::modeRead);
  CArchive ar(&file, CArchive::load);
  std::unique_ptr<CObject> object(ar.ReadObject(nullptr));
  auto* back = dynamic_cast<CVexaColDefReportRecord*>(object.get());
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->GetItemCount(), COLDEF_MENU_CELL_COUNT);
  for (int cell = 0; cell < COLDEF_MENU_CELL_COUNT; ++cell)
    EXPECT_EQ(S(back->GetItem(cell)->GetCaption()), S(row->GetItem(cell)->GetCaption())) << cell;
  EXPECT_EQ(back->GetOptionsValue(29), 5u);
  EXPECT_EQ(back->GetColorValue(33), 0x00FF00u);
  EXPECT_EQ(back->GetCheckValue(17), 1);
  EXPECT_EQ(back->GetNumberValue(35), 120);
  EXPECT_EQ(back->GetVersionNumber(), 0x01020304u);
}

TEST(MenuGrid, ColumnsWithoutAWindow) {
  CPlugInColDefCore core(nullptr, nullptr);
  core.SetUpMenuGrid();
  CXTPReportColumns* columns = core.m_wndMenuGrid.GetColumns();
  ASSERT_EQ(columns->GetCount(), COLDEF_MENU_CELL_COUNT);
  const struct {
    int index;
    const char16_t* caption;
    int width;
    bool visible;
  } table[] = {
      {0, u"", 8, true},
      {1, u"IDX", 0, false},
      {2, u"com", 20, false},
      {3, u"Use", 25, true},
      {4, u"Group", 0, false},
      {5, u"Group", 0, false},
      {6, u"Depth", 0, false},
      {7, u"Pos", 25, true},
      {8, u"그룹명", -1, false},
      {9, u"Title-English", 140, true},
      {10, u"Korean", 80, true},
      {11, u"Chinese", -1, false},
      {14, u"Thailand", -1, false},
      {15, u"Home", 20, true},
      {18, u"Footer", 20, true},
      {19, u"Menu", 80, true},
      {20, u"Path", 80, false},
      {21, u"Module Name", 120, true},
      {22, u"Code", 80, true},
      {23, u"Version", 50, true},
      {24, u"Module-ON", 70, true},
      {25, u"Parameter", 50, true},
      {26, u"Sub-Modules/Description", 140, true},
      {27, u"Image Ref", 80, true},
      {28, u"Banner", 80, true},
      {29, u"Style", 70, true},
      {30, u"", 100, false},
      {31, u"Image", 100, false},
      {32, u"Image", 100, true},
      {33, u"BGcolor", 40, true},
      {34, u"Text Color", 40, true},
      {35, u"Width", 50, true},
      {36, u"Height", 50, true},
      {37, u"Child", -1, false},
      {38, u"Length", -1, false},
  };
  for (const auto& t : table) {
    CXTPReportColumn* column = columns->Find(t.index);
    ASSERT_NE(column, nullptr) << t.index;
    EXPECT_EQ(column->GetIndex(), t.index);
    EXPECT_EQ(S(column->GetCaption()), t.caption) << t.index;
    if (t.width >= 0) {
      EXPECT_EQ(column->GetWidth(), t.width) << t.index;
    }
    EXPECT_EQ(column->IsVisible() != 0, t.visible) << t.index;
    EXPECT_EQ(column->IsTreeColumn() != 0, t.index == 9) << t.index;
  }
  EXPECT_FALSE(columns->Find(0)->IsEditable());
  EXPECT_FALSE(columns->Find(0)->IsAutoSize());
  for (int right : {23, 35, 36}) EXPECT_TRUE(columns->Find(right)->GetAlignment() & DT_RIGHT) << right;

  CXTPReportRecordItemEditOptions* style = columns->Find(29)->GetEditOptions();
  EXPECT_NE(style->FindButton(XTP_ID_REPORT_COMBOBUTTON), nullptr);
  const struct {
    int value;
    const char16_t* text;
  } styles[] = {{3, u"1 Grid"},     {4, u"2 Grid"},     {5, u"Tree+Grid"},
                {6, u"Grid+Chart"}, {7, u"Grid+Track"}, {8, u"Tree+Track"}};
  ASSERT_EQ(style->GetConstraints()->GetCount(), 6);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(style->GetConstraints()->GetAt(i)->m_dwData, static_cast<DWORD_PTR>(styles[i].value));
    EXPECT_EQ(S(style->GetConstraints()->GetAt(i)->m_strConstraint), styles[i].text);
  }
  EXPECT_EQ(core.m_wndMenuGrid.GetFreezeColumnsCount(), 4);

  // An option cell shows its style through the column's list.
  std::unique_ptr<CVexaColDefReportRecord> row(MakeModule(0));
  EXPECT_EQ(S(row->GetOptionsText(29, columns)), u"Tree+Grid");
}

}  // namespace
