// The grids' editing events of the column-definition dialog on its row models
// (no window): the derivations of the field-definition, tab-title, words and
// menu-tree edits, the blank rows that follow, drops on the menu tree, the
// module chosen by a menu-tree row, the width row, the hexadecimal flag and
// the popup menus a right click opens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_run_setting.h"
#include "coldef_menu_records.h"
#include "coldef_records.h"
#include "coldef_word_records.h"
#include "login_info.h"
#include "platform/base/codepage.h"
#include "platform/ui/menu.h"
#include "plugin_coldef_dlg.h"

namespace {

std::u16string S(const CString& s) { return std::u16string(s.GetString()); }

CXTPReportColumn* Column(CMyReportCtrl& grid, int itemIndex) {
  CXTPReportColumns* columns = grid.GetColumns();
  for (int i = 0; i < columns->GetCount(); ++i)
    if (columns->GetAt(i)->GetItemIndex() == itemIndex) return columns->GetAt(i);
  return nullptr;
}

CXTPReportRow* RowOf(CMyReportCtrl& grid, CXTPReportRecord* record) {
  CXTPReportRows* rows = grid.GetRows();
  for (int i = 0; i < rows->GetCount(); ++i)
    if (rows->GetAt(i)->GetRecord() == record) return rows->GetAt(i);
  return nullptr;
}

class EventsGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    user_.com_idx = 3;
    user_.user_idx = 7;
    user_.level = 90;
    dlg_.SetUserInfo(&user_);
    dlg_.SetUpGrids();
  }

  CMyReportCtrl& Grid(UINT id) { return *dlg_.GridOf(id); }

  // Types the text into the cell as the grid's in-place editor does, then
  // sends the value-changed notification.
  LRESULT Edit(UINT id, CXTPReportRecord* record, int column, const char16_t* text) {
    auto* row = static_cast<CMyReportRecordBase*>(record);
    row->SetTextValue(column, text);
    return Notify(id, XTP_NM_REPORT_VALUECHANGED, record, column);
  }
  LRESULT Notify(UINT id, UINT code, CXTPReportRecord* record, int column) {
    Grid(id).Populate();
    XTP_NM_REPORTRECORDITEM nm{};
    nm.hdr.idFrom = id;
    nm.hdr.code = code;
    nm.pRow = record ? RowOf(Grid(id), record) : nullptr;
    nm.pColumn = column >= 0 ? Column(Grid(id), column) : nullptr;
    nm.pItem = record && column >= 0 ? record->GetItem(column) : nullptr;
    LRESULT result = -5;
    EXPECT_TRUE(dlg_.OnGridNotify(id, &nm.hdr, &result));
    return result;
  }
  CString Cell(int row, int column) { return dlg_.m_pColsRows[row]->GetTextValue(column); }

  login_info_s user_{};
  app_run_setting_s settings_{};
  CPlugInColDefDlg dlg_{nullptr, &settings_, nullptr};
};

TEST_F(EventsGridTest, CaptionFillsTheEmptyRowsOfItsColumn) {
  dlg_.m_pColsRows[COLDEF_ROW_JPN]->SetTextValue(6, u"顧客名");  // a typed caption stays
  dlg_.m_pColsRows[COLDEF_ROW_CHN]->SetTextValue(6, u"(NULL)");  // counts as empty
  Edit(IDC_COLDEF_FIELD_GRID, dlg_.m_pColsRows[COLDEF_ROW_ENG], 6, u" Customer Name; ");
  EXPECT_TRUE(dlg_.m_pColsRows[COLDEF_ROW_ENG]->IsModified());
  for (int row : {COLDEF_ROW_KOR, COLDEF_ROW_CHN, COLDEF_ROW_VTN, COLDEF_ROW_THA, COLDEF_ROW_MY})
    EXPECT_EQ(S(Cell(row, 6)), u"Customer Name") << row;
  EXPECT_EQ(S(Cell(COLDEF_ROW_JPN, 6)), u"顧客名");
  EXPECT_EQ(S(Cell(COLDEF_ROW_TYPES, 6)), u"text");
  EXPECT_EQ(S(Cell(COLDEF_ROW_FIELDS, 6)), u"Customer_Name");
  EXPECT_EQ(S(Cell(COLDEF_ROW_CONSTRAINTS, 6)), u"");  // not a combo
  EXPECT_EQ(S(Cell(COLDEF_ROW_WIDTHS, 6)), u"");       // the visit ends at the field row
  // Only the rows after the edited one are visited.
  Edit(IDC_COLDEF_FIELD_GRID, dlg_.m_pColsRows[COLDEF_ROW_THA], 7, u"Qty");
  EXPECT_EQ(S(Cell(COLDEF_ROW_ENG, 7)), u"");
  EXPECT_EQ(S(Cell(COLDEF_ROW_MY, 7)), u"Qty");
  EXPECT_EQ(S(Cell(COLDEF_ROW_FIELDS, 7)), u"Qty");
  // An emptied caption derives nothing.
  Edit(IDC_COLDEF_FIELD_GRID, dlg_.m_pColsRows[COLDEF_ROW_ENG], 8, u" ; ");
  EXPECT_EQ(S(Cell(COLDEF_ROW_KOR, 8)), u"");
  EXPECT_EQ(S(Cell(COLDEF_ROW_TYPES, 8)), u"");
}

TEST_F(EventsGridTest, TitleColumnFillsLanguageRowsOnly) {
  Edit(IDC_COLDEF_FIELD_GRID, dlg_.m_pColsRows[COLDEF_ROW_ENG], 4, u"Orders");
  EXPECT_EQ(S(Cell(COLDEF_ROW_MY, 4)), u"Orders");
  EXPECT_EQ(S(Cell(COLDEF_ROW_TYPES, 4)), u"");
  EXPECT_EQ(S(Cell(COLDEF_ROW_FIELDS, 4)), u"");
}

TEST_F(EventsGridTest, ComboTypesGetTheirConstraintKey) {
  struct Case {
    const char16_t* field;
    const char16_t* type;
    const char16_t* constraints;  // before the edit
    const char16_t* key;          // after it
  } cases[] = {
      {u"state", u"c", u"", u"@state.list="},
      {u"user-id", u" co ", u"", u"@user.id.list="},
      {u"state", u"combo", u"@kept.list=", u"@kept.list="},
      {u"", u"c", u"", u""},       // no field name, no key
      {u"state", u"x", u"", u""},  // check box, no key
  };
  int column = 10;
  for (const Case& c : cases) {
    dlg_.m_pColsRows[COLDEF_ROW_FIELDS]->SetTextValue(column, c.field);
    dlg_.m_pColsRows[COLDEF_ROW_CONSTRAINTS]->SetTextValue(column, c.constraints);
    Edit(IDC_COLDEF_FIELD_GRID, dlg_.m_pColsRows[COLDEF_ROW_TYPES], column, c.type);
    EXPECT_EQ(S(Cell(COLDEF_ROW_CONSTRAINTS, column)), c.key) << std::string(platform::WideToUtf8(c.type));
    ++column;
  }
  EXPECT_EQ(S(Cell(COLDEF_ROW_TYPES, 10)), u"combo");
  EXPECT_EQ(S(Cell(COLDEF_ROW_TYPES, 14)), u"check");
  // A field name typed into a combo column gets the key; a caption of a combo column too.
  dlg_.m_pColsRows[COLDEF_ROW_TYPES]->SetTextValue(20, u"COMBO");
  Edit(IDC_COLDEF_FIELD_GRID, dlg_.m_pColsRows[COLDEF_ROW_FIELDS], 20, u"pay_type");
  EXPECT_EQ(S(Cell(COLDEF_ROW_CONSTRAINTS, 20)), u"@pay.type.list=");
  dlg_.m_pColsRows[COLDEF_ROW_TYPES]->SetTextValue(21, u"combo");
  Edit(IDC_COLDEF_FIELD_GRID, dlg_.m_pColsRows[COLDEF_ROW_ENG], 21, u"Pay Mode");
  EXPECT_EQ(S(Cell(COLDEF_ROW_CONSTRAINTS, 21)), u"@Pay.Mode.list=");
  EXPECT_EQ(S(Cell(COLDEF_ROW_FIELDS, 21)), u"Pay_Mode");
}

TEST_F(EventsGridTest, WidthRowAndColumnWidthsFollowEachOther) {
  CXTPReportColumn* column = Column(Grid(IDC_COLDEF_FIELD_GRID), 9);
  ASSERT_NE(column, nullptr);
  Edit(IDC_COLDEF_FIELD_GRID, dlg_.m_pColsRows[COLDEF_ROW_WIDTHS], 9, u"?80");
  EXPECT_EQ(column->GetWidth(), 80);
  Edit(IDC_COLDEF_FIELD_GRID, dlg_.m_pColsRows[COLDEF_ROW_WIDTHS], 9, u"5");
  EXPECT_EQ(column->GetWidth(), 20);
  // A resized column writes its width into the width row: 0 below 20.
  for (auto [width, text] : {std::pair<int, const char16_t*>{15, u"0"}, {20, u"20"}, {133, u"133"}}) {
    XTP_NM_REPORTCOLUMNRESIZE nm{};
    nm.hdr.idFrom = IDC_COLDEF_FIELD_GRID;
    nm.hdr.code = XTP_NM_REPORT_COLUMNWIDTHCHANGED;
    nm.pColumn = column;
    nm.nPrevWidth = 70;
    nm.nNewWidth = width;
    LRESULT result = -5;
    EXPECT_TRUE(dlg_.OnGridNotify(IDC_COLDEF_FIELD_GRID, &nm.hdr, &result));
    EXPECT_EQ(S(Cell(COLDEF_ROW_WIDTHS, 9)), text);
  }
}

TEST_F(EventsGridTest, HiddenLanguageRowsKeepTheirKind) {
  // With only Korean shown, the Korean row is the second row on screen but still the Korean row.
  dlg_.m_lstLanguage.Add(u"*All Language*", 0);
  dlg_.m_lstLanguage.Add(u"English", 1);
  dlg_.m_lstLanguage.Add(u"한국어(KOR)", 2);
  dlg_.m_lstLanguage.sel = 2;
  dlg_.OnCbnSelchangeLanguageCombo();
  ASSERT_FALSE(dlg_.m_pColsRows[COLDEF_ROW_ENG]->IsVisible());
  Edit(IDC_COLDEF_FIELD_GRID, dlg_.m_pColsRows[COLDEF_ROW_KOR], 6, u"고객명");
  EXPECT_EQ(S(Cell(COLDEF_ROW_ENG, 6)), u"");
  EXPECT_EQ(S(Cell(COLDEF_ROW_CHN, 6)), u"고객명");
  EXPECT_EQ(S(Cell(COLDEF_ROW_FIELDS, 6)), u"고객명");
}

TEST_F(EventsGridTest, TabTitlesAndContextMenus) {
  dlg_.m_pTabRows[3]->SetTitle(u"Kept");
  Edit(IDC_COLDEF_TAB_GRID, dlg_.m_pTabRows[0], 2, u"Main Menu");
  EXPECT_EQ(S(dlg_.m_pTabRows[0]->GetTitle()), u"main.menu");
  EXPECT_EQ(S(dlg_.m_pTabRows[1]->GetTitle()), u"Main Menu");
  EXPECT_EQ(S(dlg_.m_pTabRows[3]->GetTitle()), u"Kept");
  EXPECT_EQ(S(dlg_.m_pTabRows[6]->GetTitle()), u"Main Menu");
  EXPECT_TRUE(dlg_.m_pTabRows[0]->IsModified());
  // Only the first row keeps context menus.
  Edit(IDC_COLDEF_TAB_GRID, dlg_.m_pTabRows[2], 3, u"copy;paste");
  EXPECT_EQ(S(dlg_.m_pTabRows[2]->GetTextValue(3)), u"");
  Edit(IDC_COLDEF_TAB_GRID, dlg_.m_pTabRows[0], 3, u"copy;paste");
  EXPECT_EQ(S(dlg_.m_pTabRows[0]->GetTextValue(3)), u"copy;paste");
  // A title with nothing of an identifier in it stays as typed.
  Edit(IDC_COLDEF_TAB_GRID, dlg_.m_pTabRows[1], 2, u"주문 목록");
  EXPECT_EQ(S(dlg_.m_pTabRows[1]->GetTitle()), u"주문 목록");
}

TEST_F(EventsGridTest, WordCodesAndTheBlankRowOfEachGroup) {
  CMyReportCtrl& grid = Grid(IDC_COLDEF_WORD_GRID);
  dlg_.AppendBlankWordRows(1);
  CLanguageCodeRecord2* blank = dlg_.m_pNewWordRows[2];
  ASSERT_NE(blank, nullptr);
  blank->SetTextValue(WORD_CELL_KOR, u"고객");
  const int before = grid.GetRecords()->GetCount();
  Edit(IDC_COLDEF_WORD_GRID, blank, WORD_CELL_CODE, u" Customer Name; ");
  EXPECT_EQ(S(blank->GetCode()), u"customer.name");
  EXPECT_EQ(S(blank->GetTextValue(WORD_CELL_ENG)), u"customer.name");
  EXPECT_EQ(S(blank->GetTextValue(WORD_CELL_KOR)), u"고객");
  EXPECT_EQ(S(blank->GetTextValue(WORD_CELL_ESP)), u"customer.name");
  EXPECT_TRUE(blank->IsModified());
  // The group got a new blank row of its own group, made like the rows of a load.
  ASSERT_EQ(grid.GetRecords()->GetCount(), before + 1);
  CLanguageCodeRecord2* next = dlg_.m_pNewWordRows[2];
  ASSERT_NE(next, blank);
  EXPECT_EQ(grid.GetRecords()->GetAt(before), next);
  EXPECT_EQ(next->GetGroup(), 2);
  EXPECT_EQ(next->GetCompany(), 3);
  EXPECT_EQ(next->GetCheckValue(WORD_CELL_USE), 1);
  EXPECT_EQ(next->GetCheckValue(WORD_CELL_REVIEW), 1);
  EXPECT_EQ(next->GetCheckValue(WORD_CELL_SHARE), 0);
  EXPECT_FALSE(next->IsModified());
  // A word that is not a blank row adds nothing.
  Edit(IDC_COLDEF_WORD_GRID, blank, WORD_CELL_COMMENT, u"note");
  EXPECT_EQ(grid.GetRecords()->GetCount(), before + 1);
  // A group without a blank row gets none.
  dlg_.m_pNewWordRows[1] = nullptr;
  CLanguageCodeRecord2* one = static_cast<CLanguageCodeRecord2*>(grid.GetRecords()->GetAt(1));
  Edit(IDC_COLDEF_WORD_GRID, one, WORD_CELL_COMMENT, u"x");
  EXPECT_EQ(grid.GetRecords()->GetCount(), before + 1);
}

// A group with modules at positions 1, 2 and 3 and its blank module at 4.
class EventsMenuTest : public EventsGridTest {
 protected:
  void SetUp() override {
    EventsGridTest::SetUp();
    CMyReportCtrl& grid = Grid(IDC_COLDEF_MENU_GRID);
    group_ = Row(11, 1, 1, 0, u"Sales KOR");
    grid.AddRecord(group_);
    for (int i = 1; i <= 3; ++i) {
      modules_.push_back(Row(100 + i, 1, 2, i, (u"Module " + std::u16string(1, u'0' + i)).c_str()));
      group_->GetChilds()->Add(modules_.back());
    }
    blank_ = Row(0, 1, 2, 4, u"");
    blank_->SetTextValue(COLDEF_MENU_CELL_CODE, u"com.tarvel.?");
    group_->GetChilds()->Add(blank_);
    dlg_.m_pNewMenuRows[0] = blank_;
    grid.Populate();
  }
  static CVexaColDefReportRecord* Row(int index, int groupNumber, int depth, int position, LPCTSTR korean) {
    return new CVexaColDefReportRecord(index, 3, 1, 11, groupNumber, depth, position, u"Sales", u"", u"", korean, u"",
                                       u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", 90, 60, 3, 0,
                                       RGB(255, 255, 255), 0, 0, 0, 1, 0, u"", u"", u"", 0);
  }
  CVexaColDefReportRecord* group_ = nullptr;
  CVexaColDefReportRecord* blank_ = nullptr;
  std::vector<CVexaColDefReportRecord*> modules_;
};

TEST_F(EventsMenuTest, VersionAndEnglishTitleEdits) {
  CVexaColDefReportRecord* m = modules_[0];
  m->SetTextValue(COLDEF_MENU_CELL_TITLE_CHN, u"销售");
  Edit(IDC_COLDEF_MENU_GRID, m, COLDEF_MENU_CELL_VERSION, u"2.1");
  EXPECT_EQ(S(m->GetVersionText()), u"2.1.0.0");
  Edit(IDC_COLDEF_MENU_GRID, m, COLDEF_MENU_CELL_TITLE_ENG, u"Orders");
  EXPECT_EQ(S(m->GetTitleKor()), u"Module 1");  // typed titles stay
  EXPECT_EQ(S(m->GetTextValue(COLDEF_MENU_CELL_TITLE_CHN)), u"销售");
  for (int t : {COLDEF_MENU_CELL_TITLE_JPN, COLDEF_MENU_CELL_TITLE_VTN, COLDEF_MENU_CELL_TITLE_THA})
    EXPECT_EQ(S(m->GetTextValue(t)), u"Orders") << t;
}

TEST_F(EventsMenuTest, EditsMarkTheRowAndKeepOneBlankRowAtTheGroupsEnd) {
  CVexaColDefReportRecord* m = modules_[1];
  m->SetUse(0);
  group_->SetUse(0);
  Edit(IDC_COLDEF_MENU_GRID, m, COLDEF_MENU_CELL_PARAMETER, u"x=1");
  EXPECT_TRUE(m->IsModified());
  EXPECT_EQ(m->IsUse(), 1);
  EXPECT_TRUE(group_->IsModified());
  EXPECT_EQ(group_->IsUse(), 1);
  // The slot holds another row: no new blank row.
  EXPECT_EQ(group_->GetChilds()->GetCount(), 4);

  // Typing into the blank row makes it a row and a new blank row follows it.
  Edit(IDC_COLDEF_MENU_GRID, blank_, COLDEF_MENU_CELL_TITLE_KOR, u"New module");
  ASSERT_EQ(group_->GetChilds()->GetCount(), 5);
  auto* next = static_cast<CVexaColDefReportRecord*>(group_->GetChilds()->GetAt(4));
  EXPECT_EQ(dlg_.m_pNewMenuRows[0], next);
  EXPECT_EQ(next->GetIndex(), 0);
  EXPECT_EQ(next->GetCompany(), 3);
  EXPECT_EQ(next->IsUse(), 1);
  EXPECT_EQ(next->GetGroupIndex(), 11);
  EXPECT_EQ(next->GetGroupNumber(), 1);
  EXPECT_EQ(next->GetDepth(), 2);
  EXPECT_EQ(next->GetPosition(), 5);
  EXPECT_EQ(S(next->GetGroupName()), u"Sales KOR");  // the parent's Korean title
  EXPECT_EQ(S(next->GetCode()), u"com.tarvel.?");
  EXPECT_EQ(next->GetWidth(), 90);
  EXPECT_EQ(next->GetHeight(), 60);
  EXPECT_FALSE(next->IsModified());
  // A second edit of a row already marked changes nothing more.
  Edit(IDC_COLDEF_MENU_GRID, blank_, COLDEF_MENU_CELL_PARAMETER, u"y");
  EXPECT_EQ(group_->GetChilds()->GetCount(), 5);
}

TEST_F(EventsMenuTest, DropBeforeAChildInsertsAndRenumbers) {
  CMyReportCtrl& grid = Grid(IDC_COLDEF_MENU_GRID);
  // The grid has put the two dropped records in (here at the top level).
  CVexaColDefReportRecord* a = Row(201, 1, 2, 9, u"Dropped A");
  CVexaColDefReportRecord* b = Row(202, 1, 2, 9, u"Dropped B");
  grid.AddRecord(a);
  grid.AddRecord(b);
  grid.Populate();
  CXTPReportRecords dropped(TRUE);
  dropped.Add(a);
  dropped.Add(b);
  XTP_NM_REPORTDRAGDROP nm{};
  nm.hdr.idFrom = IDC_COLDEF_MENU_GRID;
  nm.hdr.code = XTP_NM_REPORT_RECORDS_DROPPED;
  nm.pRecords = &dropped;
  nm.pTargetRecord = modules_[2];
  LRESULT result = -5;
  ASSERT_TRUE(dlg_.OnGridNotify(IDC_COLDEF_MENU_GRID, &nm.hdr, &result));
  EXPECT_EQ(result, 1);
  // The dropped records left the top level; new rows with their cells stand before the third child.
  EXPECT_EQ(grid.GetRecords()->GetCount(), 1);
  CXTPReportRecords* children = group_->GetChilds();
  ASSERT_EQ(children->GetCount(), 6);
  const char16_t* order[] = {u"Module 1", u"Module 2", u"Dropped B", u"Dropped A", u"Module 3", u""};
  for (int k = 0; k < 6; ++k) {
    auto* r = static_cast<CVexaColDefReportRecord*>(children->GetAt(k));
    EXPECT_EQ(S(r->GetTitleKor()), order[k]) << k;
    EXPECT_EQ(r->GetPosition(), k + 1) << k;
  }
  auto* newB = static_cast<CVexaColDefReportRecord*>(children->GetAt(2));
  EXPECT_EQ(newB->GetIndex(), 202);
  EXPECT_TRUE(newB->IsModified());
  EXPECT_FALSE(static_cast<CVexaColDefReportRecord*>(children->GetAt(0))->IsModified());  // position unchanged
  EXPECT_TRUE(static_cast<CVexaColDefReportRecord*>(children->GetAt(4))->IsModified());   // 3 became 5
  EXPECT_EQ(grid.GetSelectedRows()->GetCount(), 0);

  // Without a target the grid handles the drop itself.
  nm.pTargetRecord = nullptr;
  result = -5;
  dlg_.OnGridNotify(IDC_COLDEF_MENU_GRID, &nm.hdr, &result);
  EXPECT_EQ(result, 0);
}

TEST_F(EventsMenuTest, DropOnTopLevelAppendsGroups) {
  CMyReportCtrl& grid = Grid(IDC_COLDEF_MENU_GRID);
  CVexaColDefReportRecord* moved = modules_[0];
  CXTPReportRecords dropped(TRUE);
  dropped.Add(moved);
  XTP_NM_REPORTDRAGDROP nm{};
  nm.hdr.idFrom = IDC_COLDEF_MENU_GRID;
  nm.hdr.code = XTP_NM_REPORT_RECORDS_DROPPED;
  nm.pRecords = &dropped;
  nm.pTargetRecord = group_;
  LRESULT result = 0;
  ASSERT_TRUE(dlg_.OnGridNotify(IDC_COLDEF_MENU_GRID, &nm.hdr, &result));
  EXPECT_EQ(result, 1);
  ASSERT_EQ(grid.GetRecords()->GetCount(), 2);
  auto* made = static_cast<CVexaColDefReportRecord*>(grid.GetRecords()->GetAt(1));
  EXPECT_EQ(S(made->GetTitleKor()), u"Module 1");
  EXPECT_EQ(made->GetPosition(), 2);              // renumbered on its level
  EXPECT_EQ(group_->GetChilds()->GetCount(), 3);  // the dropped record left its group
}

TEST_F(EventsMenuTest, SelectingAModuleLoadsItAndAGroupKeepsTheCurrentOne) {
  CMyReportCtrl& grid = Grid(IDC_COLDEF_MENU_GRID);
  CVexaColDefReportRecord* m = modules_[1];
  m->SetTextValue(COLDEF_MENU_CELL_CODE, u"com.acme.orders");
  m->SetTextValue(COLDEF_MENU_CELL_VERSION, u"2.1.0.5");
  grid.SetFocusedRow(RowOf(grid, m));
  EXPECT_EQ(Notify(IDC_COLDEF_MENU_GRID, XTP_NM_REPORT_SELCHANGED, nullptr, -1), 1);
  EXPECT_EQ(dlg_.m_nCurMenuIdx, 102);
  EXPECT_EQ(dlg_.m_curModule.menu_idx, 102);
  EXPECT_EQ(dlg_.m_curModule.version, 0x02010005u);
  EXPECT_EQ(S(dlg_.m_strModuleCode), u"com.acme.orders");
  EXPECT_EQ(std::u16string(dlg_.m_curModule.module_code), u"com.acme.orders");
  EXPECT_EQ(S(dlg_.m_strCodeField), u"com.acme.orders/2.1.0.5");
  // A group row has no module: the current one stays.
  grid.SetFocusedRow(RowOf(grid, group_));
  Notify(IDC_COLDEF_MENU_GRID, XTP_NM_REPORT_SELCHANGED, nullptr, -1);
  EXPECT_EQ(dlg_.m_nCurMenuIdx, 102);
  EXPECT_EQ(S(dlg_.m_strCodeField), u"com.acme.orders/2.1.0.5");  // its version stays for the next save
  m->SetTextValue(COLDEF_MENU_CELL_VERSION, u"1.2.3.0");
  grid.SetFocusedRow(RowOf(grid, m));
  Notify(IDC_COLDEF_MENU_GRID, XTP_NM_REPORT_SELCHANGED, nullptr, -1);
  grid.SetFocusedRow(RowOf(grid, group_));
  Notify(IDC_COLDEF_MENU_GRID, XTP_NM_REPORT_SELCHANGED, nullptr, -1);
  EXPECT_EQ(S(dlg_.m_strCodeField), u"com.acme.orders/1.2.3");
}

TEST_F(EventsGridTest, HexadecimalCheckConvertsTheValue) {
  CMyReportCtrl& grid = Grid(IDC_COLDEF_CODE_GRID);
  auto* record =
      new CDefineCodeRecord(5, 3, 1, 1, 0, 1, 255, 7, u"MAX_COUNT", u"", 0, u"", u"", u"", u"255", u"", 1, 0, 0);
  grid.AddRecord(record);
  record->SetTextValue(14, u"255");
  Notify(IDC_COLDEF_CODE_GRID, XTP_NM_REPORT_CHECKED, record, 10);
  EXPECT_EQ(S(record->GetTextValue(14)), u"0xFF");
  EXPECT_EQ(record->GetNumberValue(8), 255);
  EXPECT_TRUE(record->IsModified());
  record->SetCheckValue(10, 0);
  Notify(IDC_COLDEF_CODE_GRID, XTP_NM_REPORT_CHECKED, record, 10);
  EXPECT_EQ(S(record->GetTextValue(14)), u"255");
  record->SetTextValue(14, u"10");
  Notify(IDC_COLDEF_CODE_GRID, XTP_NM_REPORT_CHECKED, record, 10);
  EXPECT_EQ(S(record->GetTextValue(14)), u"16");
  // Another check box only marks the row.
  record->SetTextValue(14, u"10");
  Notify(IDC_COLDEF_CODE_GRID, XTP_NM_REPORT_CHECKED, record, 4);
  EXPECT_EQ(S(record->GetTextValue(14)), u"10");
}

TEST_F(EventsGridTest, RightClicksOpenTheGridsMenus) {
  ASSERT_TRUE(dlg_.m_menuPopup.LoadMenu(CPlugInColDefDlg::IDR_COLDEF_POPUP_MENU));
  std::vector<UINT> firstItems;
  platform::ui::SetPopupMenuTestHook([&](const platform::ui::PopupMenuRequest& r) -> UINT {
    EXPECT_TRUE(r.flags & TPM_RETURNCMD);
    EXPECT_TRUE(r.flags & TPM_RIGHTBUTTON);
    firstItems.push_back(::GetMenuItemID(r.menu, 0));
    return 0;
  });
  dlg_.m_pColsRows[COLDEF_ROW_ENG]->SetTextValue(6, u"x");
  struct Case {
    UINT grid;
    int column;     // -1: the click names no column
    UINT menuItem;  // the first item of the menu opened, 0 for none
    int contextGrid;
  } cases[] = {
      {IDC_COLDEF_FIELD_GRID, 6, 596, 817}, {IDC_COLDEF_FIELD_GRID, 4, 0, 817},   {IDC_COLDEF_FIELD_GRID, 125, 0, 817},
      {IDC_COLDEF_FIELD_GRID, -1, 0, 0},    {IDC_COLDEF_WORD_GRID, 8, 363, 837},  {IDC_COLDEF_WORD_GRID, -1, 363, 837},
      {IDC_COLDEF_CODE_GRID, 5, 364, 840},  {IDC_COLDEF_CODE_GRID, -1, 364, 840}, {IDC_COLDEF_MENU_GRID, 9, 0, 819},
      {IDC_COLDEF_MENU_GRID, -1, 0, 0},
  };
  for (const Case& c : cases) {
    firstItems.clear();
    dlg_.m_nContextGrid = 1;
    CXTPReportRecord* record = c.grid == IDC_COLDEF_FIELD_GRID ? dlg_.m_pColsRows[COLDEF_ROW_KOR] : nullptr;
    Notify(c.grid, NM_RCLICK, record, c.column);
    if (c.menuItem) {
      ASSERT_EQ(firstItems.size(), 1u) << c.grid << "/" << c.column;
      EXPECT_EQ(firstItems[0], c.menuItem) << c.grid << "/" << c.column;
    } else {
      EXPECT_TRUE(firstItems.empty()) << c.grid << "/" << c.column;
    }
    EXPECT_EQ(dlg_.m_nContextGrid, c.contextGrid) << c.grid << "/" << c.column;
    EXPECT_EQ(dlg_.m_nClickedCol, c.column) << c.grid;
    EXPECT_EQ(dlg_.m_nClickedRow, record && c.column >= 0 ? 1 : -1) << c.grid << "/" << c.column;
  }
  platform::ui::SetPopupMenuTestHook(nullptr);
}

}  // namespace
