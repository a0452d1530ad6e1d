// Selectors and navigation of the column-definition dialog: the screen and
// tab lists, the language filter, the module list and SetCurMenuIdx, Find and
// Refresh, on the core's lists and through the dialog's window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_run_setting.h"
#include "coldef_dlg_fixture.h"
#include "coldef_menu_records.h"
#include "coldef_records.h"
#include "login_info.h"
#include "platform/ui/menu.h"
#include "plugin_coldef_dlg.h"

namespace {

// Drives the selector handlers of CPlugInColDefDlg in two ways and checks what they leave in its
// lists, grid records and kept texts. The first group fills the lists by hand, sets a selection
// and calls the handler itself, since assigning sel runs nothing. The second group opens the real
// window, so choices, clicks and grid notifications arrive as messages and the results are read
// back from both controls and members. The tests share one numbering: screen n owns tabs 2(n-1)
// and 2(n-1)+1, tab t owns title records 2t and 2t+1, and its captions sit on line t+1 of the kept
// text.
std::u16string S(const CString& s) { return std::u16string(s.GetString()); }

// Holds a dialog object whose lists the tests fill and select directly, so a handler can be
// checked without sending it a message.
class EventsSelectTest : public ::testing::Test {
 protected:
  // The user and the grids must be in place before a test runs, because the handlers work on the
  // records in m_pColsRows and m_pTabRows.
  void SetUp() override {
    user_.com_idx = 3;
    user_.user_idx = 7;
    user_.level = 90;
    dlg_.SetUserInfo(&user_);
    dlg_.SetUpGrids();
    const char16_t* languages[] = {u"*All Language*", u"English",    u"한국어(KOR)", u"中國語(CHN)",
                                   u"日本語(JPN)",    u"Vietnamese", u"Thailand",    u"My Locale"};
    // The item data equals the list position here, so a selection of 7 and the language index 7
    // are the same number.
    for (int i = 0; i < 8; ++i) dlg_.m_lstLanguage.Add(languages[i], static_cast<DWORD_PTR>(i));
    // Here data and position differ by one: position 2 holds screen 3. A handler that took sel for
    // the screen number would show the wrong tab.
    for (int n = 1; n <= 4; ++n) dlg_.m_lstScreens.Add(CString(std::u16string(1, u'0' + n).c_str()), n);
  }
  // Counts the grid's rows, which cover visible records only; hidden records stay reachable
  // through m_pColsRows. The tests do not populate the grid after a filter change, so the handler
  // has to rebuild the rows itself.
  int VisibleFieldRows() { return dlg_.m_wndFieldGrid.GetRows()->GetCount(); }
  // Looks the column up by item index, as its position among the columns need not match.
  BOOL MenuColumnVisible(int itemIndex) {
    CXTPReportColumns* columns = dlg_.m_wndMenuGrid.GetColumns();
    for (int i = 0; i < columns->GetCount(); ++i)
      if (columns->GetAt(i)->GetItemIndex() == itemIndex) return columns->GetAt(i)->IsVisible();
    // A missing column is reported as a failure here, because the FALSE returned below would
    // otherwise satisfy an EXPECT_FALSE.
    ADD_FAILURE() << "no column " << itemIndex;
    return FALSE;
  }

  // The dialog is given pointers to user_ and settings_, so both are declared before it: members
  // are built in this order and destroyed in reverse, and the pointers stay valid for the dialog's
  // whole life.
  login_info_s user_{};
  app_run_setting_s settings_{};
  CPlugInColDefDlg dlg_{nullptr, &settings_, nullptr};
};

// Choosing screen 3 with two screens set raises the count to 4, which gives 4 * 2 = 8 tabs. The
// left tab of screen 3 is (3 - 1) * 2 = 4, and m_nTabValue is one higher.
TEST_F(EventsSelectTest, ScreenThreeShowsItsLeftTabOfFourScreens) {
  dlg_.m_nScreenCount = 2;
  dlg_.ResetTabList();
  ASSERT_EQ(dlg_.m_lstTabs.Count(), 4);
  dlg_.m_lstScreens.sel = 2;  // "3"
  dlg_.OnCbnSelchangeTotalCntCombo();
  EXPECT_EQ(dlg_.m_nScreenCount, 4);
  EXPECT_EQ(dlg_.m_lstTabs.Count(), 8);
  EXPECT_EQ(dlg_.m_lstTabs.sel, 4);
  EXPECT_EQ(dlg_.m_nTabIdx, 4);
  EXPECT_EQ(dlg_.m_nTabValue, 5);
  // Screen 1 shows tab 0; no selection changes nothing.
  dlg_.m_lstScreens.sel = 0;
  dlg_.OnCbnSelchangeTotalCntCombo();
  EXPECT_EQ(dlg_.m_nTabIdx, 0);
  EXPECT_EQ(dlg_.m_nTabValue, 1);
  dlg_.m_lstScreens.sel = -1;
  // Tab 3 differs from the 0 left by the step before, so a handler that ran on without a selection
  // would be noticed.
  dlg_.m_nTabIdx = 3;
  dlg_.OnCbnSelchangeTotalCntCombo();
  EXPECT_EQ(dlg_.m_nTabIdx, 3);
}

TEST_F(EventsSelectTest, TabListSelectionBecomesTheShownTab) {
  dlg_.ResetTabList();
  dlg_.m_lstTabs.sel = 3;
  dlg_.OnCbnSelchangeCategoryCombo();
  EXPECT_EQ(dlg_.m_nTabIdx, 3);
  EXPECT_EQ(dlg_.m_nTabValue, 4);
  EXPECT_FALSE(dlg_.IsShownTabModified());
  // Record 6 is the first title record of tab 3 (3 * 2), so marking it alone must count as a
  // change of the shown tab.
  dlg_.m_wndTabTitleGrid.SetRecordModified(0, nullptr, dlg_.m_pTabRows[6], 1, -1, 0);
  EXPECT_TRUE(dlg_.IsShownTabModified());
  // The title mark is cleared first, so the next check can succeed only through the constraints
  // row of the field grid.
  dlg_.m_pTabRows[6]->SetModified(0, 0, 0);
  dlg_.m_pColsRows[COLDEF_ROW_CONSTRAINTS]->SetModified(1, 0, -1);
  EXPECT_TRUE(dlg_.IsShownTabModified());
}

// Types a caption into the English row of the shown tab as the grid does.
void TypeCaption(CPlugInColDefDlg& dlg, int column, const char16_t* text) {
  // Rows exist only after Populate, and the notification built below needs one.
  CMyReportCtrl& grid = dlg.m_wndFieldGrid;
  grid.Populate();
  dlg.m_pColsRows[COLDEF_ROW_ENG]->SetTextValue(column, text);
  XTP_NM_REPORTRECORDITEM nm{};
  nm.hdr.idFrom = IDC_COLDEF_FIELD_GRID;
  nm.hdr.code = XTP_NM_REPORT_VALUECHANGED;
  // The first row stands for the English one, so this helper fits only while the language filter
  // leaves that row on top.
  nm.pRow = grid.GetRows()->GetAt(0);
  for (int i = 0; i < grid.GetColumns()->GetCount(); ++i)
    if (grid.GetColumns()->GetAt(i)->GetItemIndex() == column) nm.pColumn = grid.GetColumns()->GetAt(i);
  LRESULT result = 0;
  // The value is already in the record at this point; the call tells the dialog about it, as a
  // finished edit would.
  dlg.OnGridNotify(IDC_COLDEF_FIELD_GRID, &nm.hdr, &result);
}

std::u16string KeptLine(const TCHAR* text, int line) {
  std::u16string all = text ? text : u"";
  size_t at = 0;
  for (int i = 1; i < line && at != std::u16string::npos; ++i) {
    at = all.find(u'\n', at);
    if (at != std::u16string::npos) ++at;
  }
  if (at == std::u16string::npos) return {};
  // On the last line find returns npos; the count is then larger than the rest of the text, and
  // substr stops at the end.
  return all.substr(at, all.find(u'\n', at) - at);
}

TEST_F(EventsSelectTest, SwitchingTabsSavesAnEditedTabFirst) {
  dlg_.ResetTabList();
  dlg_.m_lstTabs.sel = 0;
  dlg_.RefreshData(0);
  // Without edits nothing is saved.
  dlg_.m_lstTabs.sel = 1;
  dlg_.OnCbnSelchangeCategoryCombo();
  EXPECT_EQ(dlg_.m_nTabIdx, 1);
  // A null pointer, rather than an empty text, shows that no save has taken place at all.
  EXPECT_EQ(dlg_.m_pszKept[COLDEF_TEXT_TAB_TITLES], nullptr);
  EXPECT_EQ(dlg_.m_pszKept[COLDEF_TEXT_ENG], nullptr);

  // An edited caption goes into the kept texts of its tab before the next tab shows.
  TypeCaption(dlg_, 5, u"Customer Name");
  ASSERT_TRUE(dlg_.IsShownTabModified());
  dlg_.m_lstTabs.sel = 2;
  dlg_.OnCbnSelchangeCategoryCombo();
  EXPECT_EQ(dlg_.m_nTabIdx, 2);
  EXPECT_NE(KeptLine(dlg_.m_pszKept[COLDEF_TEXT_ENG], 2).find(u"Customer Name"), std::u16string::npos);
  EXPECT_EQ(KeptLine(dlg_.m_pszKept[COLDEF_TEXT_ENG], 3).find(u"Customer Name"), std::u16string::npos);
  EXPECT_EQ(std::u16string(dlg_.m_pColsRows[COLDEF_ROW_ENG]->GetTextValue(5).GetString()), u"");  // tab 2 shows
  // Back on that tab the caption is there again.
  dlg_.m_lstTabs.sel = 1;
  dlg_.OnCbnSelchangeCategoryCombo();
  EXPECT_EQ(std::u16string(dlg_.m_pColsRows[COLDEF_ROW_ENG]->GetTextValue(5).GetString()), u"Customer Name");
}

TEST_F(EventsSelectTest, ChangingTheScreenSavesTheEditedTabUnderItsOwnIndex) {
  dlg_.ResetTabList();
  // The selection is set without running the tab handler, yet the caption typed below has to end
  // up under tab 1.
  dlg_.m_lstTabs.sel = 1;
  dlg_.RefreshData(0);
  TypeCaption(dlg_, 6, u"Amount");
  dlg_.m_lstScreens.sel = 1;  // "2"
  dlg_.OnCbnSelchangeTotalCntCombo();
  EXPECT_EQ(dlg_.m_nTabIdx, 2);
  EXPECT_NE(KeptLine(dlg_.m_pszKept[COLDEF_TEXT_ENG], 2).find(u"Amount"), std::u16string::npos);
}

TEST_F(EventsSelectTest, LanguageFilterShowsRowsAndMenuColumns) {
  dlg_.m_lstLanguage.sel = 7;  // My Locale
  dlg_.OnCbnSelchangeLanguageCombo();
  EXPECT_EQ(dlg_.m_nLangIdx, 7);
  EXPECT_EQ(VisibleFieldRows(), 6);  // My Locale and the five other rows
  // The row count is 6 for any single language, so the records are checked too, to show which
  // language row remained.
  EXPECT_TRUE(dlg_.m_pColsRows[COLDEF_ROW_MY]->IsVisible());
  EXPECT_FALSE(dlg_.m_pColsRows[COLDEF_ROW_ENG]->IsVisible());
  EXPECT_TRUE(dlg_.m_pColsRows[COLDEF_ROW_FLAGS]->IsVisible());
  for (int c = 10; c <= 14; ++c) EXPECT_FALSE(MenuColumnVisible(c)) << c;

  dlg_.m_lstLanguage.sel = 1;  // English keeps the Korean column
  dlg_.OnCbnSelchangeLanguageCombo();
  EXPECT_EQ(VisibleFieldRows(), 6);
  EXPECT_TRUE(dlg_.m_pColsRows[COLDEF_ROW_ENG]->IsVisible());
  EXPECT_TRUE(MenuColumnVisible(10));
  EXPECT_FALSE(MenuColumnVisible(11));

  dlg_.m_lstLanguage.sel = 0;
  dlg_.OnCbnSelchangeLanguageCombo();
  // Seven language rows and the five rows that do not depend on the language.
  EXPECT_EQ(VisibleFieldRows(), 12);
  dlg_.m_lstLanguage.sel = -1;  // no selection: nothing changes
  // Set to a value that matches neither the list nor the last filter, so any write by the handler
  // would show.
  dlg_.m_nLangIdx = 5;
  dlg_.OnCbnSelchangeLanguageCombo();
  EXPECT_EQ(dlg_.m_nLangIdx, 5);
}

TEST_F(EventsSelectTest, ModuleListAndSetCurMenuIdx) {
  dlg_.m_lstModules.Add(u"+1.1 - Orders @com.acme.orders/2.1.0.5", 120);
  dlg_.m_lstModules.Add(u"  1.2 - Stock @com.acme.stock/1.0.0.0", 130);
  dlg_.m_lstModules.Add(u"Loose item", 140);
  dlg_.m_lstModules.sel = 0;
  dlg_.OnCbnSelchangeVexaMenuCombo();
  EXPECT_EQ(dlg_.m_nCurMenuIdx, 120);
  EXPECT_EQ(S(dlg_.m_strDllVersion), u"2.1.0.5");
  EXPECT_EQ(S(dlg_.m_strModuleCode), u"com.acme.orders");
  EXPECT_EQ(std::u16string(dlg_.m_curModule.module_code), u"com.acme.orders");
  EXPECT_EQ(dlg_.m_curModule.version, 0x02010005u);
  EXPECT_EQ(S(dlg_.m_strCodeField), u"com.acme.orders/2.1.0.5");
  // An item without '@' changes only the menu index.
  dlg_.m_lstModules.sel = 2;
  dlg_.OnCbnSelchangeVexaMenuCombo();
  EXPECT_EQ(dlg_.m_nCurMenuIdx, 140);
  // The code of the item chosen before stays, so m_nCurMenuIdx and m_strModuleCode can belong to
  // different items after such a choice.
  EXPECT_EQ(S(dlg_.m_strModuleCode), u"com.acme.orders");

  // The argument is item data and the result is a list position: 130 is found at position 1.
  EXPECT_EQ(dlg_.SetCurMenuIdx(130), 1);
  EXPECT_EQ(dlg_.m_lstModules.sel, 1);
  EXPECT_EQ(dlg_.m_nCurMenuIdx, 140);  // the handler is not run
  EXPECT_EQ(dlg_.SetCurMenuIdx(0), -1);
  EXPECT_EQ(dlg_.m_lstModules.sel, 1);  // 0 changes nothing
  // An unknown index also returns -1 but clears the selection, unlike 0, so the return value alone
  // does not tell the two cases apart.
  EXPECT_EQ(dlg_.SetCurMenuIdx(999), -1);
  EXPECT_EQ(dlg_.m_lstModules.sel, -1);
}

TEST_F(EventsSelectTest, FindAndRefreshSetTheKeywordAndCode) {
  dlg_.m_strKeywordField = u"order";
  dlg_.OnSearch();
  EXPECT_EQ(S(dlg_.m_strSearchKeyword), u"order");
  // Refresh takes the module code from the input field and drops the keyword, whereas Find takes
  // over the keyword.
  dlg_.m_strCodeField = u"com.acme.stock";
  dlg_.OnRefresh();
  EXPECT_EQ(S(dlg_.m_strSearchKeyword), u"");
  EXPECT_EQ(S(dlg_.m_strModuleCode), u"com.acme.stock");
  dlg_.m_lstMenuType.Add(u"PC App's Menu Edit", 1);
  dlg_.m_lstMenuType.Add(u"Web Page's Menu + Keyword", 2);
  dlg_.m_lstMenuType.sel = 1;
  dlg_.OnCbnSelchangeAppListCombo();
  // The type is the item data 2, not the list position 1.
  EXPECT_EQ(dlg_.m_nMenuType, 2);
}

// ---- through the window ------------------------------------------------------------------------

class EventsSelectWindowTest : public coldef_test::ColDefDlgTest {};

TEST_F(EventsSelectWindowTest, SelectorsReachTheCoreAndBack) {
  CPlugInColDefDlg& dlg = Open();
  ASSERT_TRUE(dlg.m_hWnd);
  Choose(IDC_COLDEF_SCREENS, 3);
  EXPECT_EQ(dlg.m_nScreenCount, 4);
  EXPECT_EQ(::SendMessage(Item(IDC_COLDEF_TABS), CB_GETCOUNT, 0, 0), 8);
  // Selected gives the item data of the control: 5 for the tab at index 4, in line with
  // m_nTabValue.
  EXPECT_EQ(Selected(IDC_COLDEF_TABS), 5);
  EXPECT_EQ(dlg.m_nTabIdx, 4);

  Choose(IDC_COLDEF_LANGUAGE, 7);
  EXPECT_EQ(dlg.m_nLangIdx, 7);
  EXPECT_EQ(dlg.m_wndFieldGrid.GetRows()->GetCount(), 6);

  SetItemText(IDC_COLDEF_KEYWORD, u"stock");
  Click(IDC_COLDEF_BTN_FIND);
  EXPECT_EQ(S(dlg.m_strSearchKeyword), u"stock");
  Click(IDC_COLDEF_BTN_REFRESH);
  EXPECT_EQ(S(dlg.m_strSearchKeyword), u"");

  dlg.m_lstModules.Reset();
  dlg.m_lstModules.Add(u"+1.1 - Orders @com.acme.orders/2.1.0.5", 120);
  // The module list was changed in the core only; the combo box has to receive it before its
  // selection can be checked.
  dlg.PushControls();
  EXPECT_EQ(dlg.SetCurMenuIdx(120), 0);
  EXPECT_EQ(Selected(IDC_COLDEF_MODULES), 120);
  EXPECT_EQ(dlg.SetCurMenuIdx(77), -1);
  EXPECT_EQ(Selected(IDC_COLDEF_MODULES), -1);
}

TEST_F(EventsSelectWindowTest, EditsInTheGridWindowsReachTheDialog) {
  CPlugInColDefDlg& dlg = Open();
  ASSERT_TRUE(dlg.m_hWnd);
  CMyReportCtrl& grid = dlg.m_wndFieldGrid;
  grid.Populate();
  CXTPReportRow* english = nullptr;
  // The row is found through its record, since row positions shift with the rows that are visible.
  for (int i = 0; i < grid.GetRows()->GetCount(); ++i)
    if (grid.GetRows()->GetAt(i)->GetRecord() == dlg.m_pColsRows[COLDEF_ROW_ENG]) english = grid.GetRows()->GetAt(i);
  ASSERT_NE(english, nullptr);
  CXTPReportColumn* column = nullptr;
  for (int i = 0; i < grid.GetColumns()->GetCount(); ++i)
    if (grid.GetColumns()->GetAt(i)->GetItemIndex() == 12) column = grid.GetColumns()->GetAt(i);
  ASSERT_NE(column, nullptr);
  grid.CommitEdit(english, column, u"Unit Price");  // as the in-place editor ends
  // A single caption edit also fills the derived rows of the same column: the space becomes an
  // underscore in the field name, and the type is set to text.
  EXPECT_EQ(S(dlg.m_pColsRows[COLDEF_ROW_FIELDS]->GetTextValue(12)), u"Unit_Price");
  EXPECT_EQ(S(dlg.m_pColsRows[COLDEF_ROW_TYPES]->GetTextValue(12)), u"text");
  EXPECT_TRUE(dlg.m_pColsRows[COLDEF_ROW_ENG]->IsModified());
  // Resizing the column writes the width row.
  grid.ResizeColumn(column, 95);
  EXPECT_EQ(S(dlg.m_pColsRows[COLDEF_ROW_WIDTHS]->GetTextValue(12)), u"95");
  // The tab-title grid's edits too.
  CMyReportCtrl& titles = dlg.m_wndTabTitleGrid;
  titles.Populate();
  CXTPReportColumn* title = nullptr;
  for (int i = 0; i < titles.GetColumns()->GetCount(); ++i)
    if (titles.GetColumns()->GetAt(i)->GetItemIndex() == 2) title = titles.GetColumns()->GetAt(i);
  ASSERT_NE(title, nullptr);
  ASSERT_GT(titles.GetRows()->GetCount(), 1);
  titles.CommitEdit(titles.GetRows()->GetAt(0), title, u"Main Menu");
  // One edit fills both title records of tab 0: the first holds the identifier in lower case with
  // a dot for the space, the second the text as typed.
  EXPECT_EQ(S(dlg.m_pTabRows[0]->GetTitle()), u"main.menu");
  EXPECT_EQ(S(dlg.m_pTabRows[1]->GetTitle()), u"Main Menu");
}

TEST_F(EventsSelectWindowTest, AMenuTreeRowEnablesTheWorkAreaForAModule) {
  CPlugInColDefDlg& dlg = Open();
  ASSERT_TRUE(dlg.m_hWnd);
  CMyReportCtrl& tree = dlg.m_wndMenuGrid;
  tree.ResetContent();
  // Only the menu index, depth, code and two counts of the tree matter to the checks below: a
  // group has an empty code, a module has one, and both carry version 3.0.0.1.
  auto row = [](int index, int depth, LPCTSTR code) {
    return new CVexaColDefReportRecord(index, 1, 1, 11, 1, depth, 1, u"G", code, u"", u"T", u"", u"", u"", u"", u"",
                                       u"", u"", u"", u"", u"3.0.0.1", u"", u"", 90, 60, 3, 0, RGB(255, 255, 255), 0, 0,
                                       0, 1, 0, u"", u"", u"", 0);
  };
  CVexaColDefReportRecord* group = row(11, 1, u"");
  CVexaColDefReportRecord* module = row(140, 2, u"orlesk");
  tree.AddRecord(group);
  // The module is attached before Populate, so that the rows are built with the child in place.
  // The test deletes neither record; both are handed to the tree.
  group->GetChilds()->Add(module);
  tree.Populate();
  dlg.m_curModule.menu_idx = 0;
  // Focuses the row of the record and then reports the change. If the record had no row, the focus
  // would stay where it was and the message would still go out.
  auto select = [&](CXTPReportRecord* record) {
    for (int i = 0; i < tree.GetRows()->GetCount(); ++i)
      if (tree.GetRows()->GetAt(i)->GetRecord() == record) tree.SetFocusedRow(tree.GetRows()->GetAt(i));
    // This header names the grid and the event but no row, so the dialog must get the row from the
    // grid's focus; that is why the focus is set first.
    NMHDR nm{tree.m_hWnd, IDC_COLDEF_MENU_GRID, XTP_NM_REPORT_SELCHANGED};
    ::SendMessage(dlg.m_hWnd, WM_NOTIFY, IDC_COLDEF_MENU_GRID, reinterpret_cast<LPARAM>(&nm));
  };
  select(group);
  // A group yields 0 and not its own index 11, and the work area is disabled with it.
  EXPECT_EQ(dlg.m_nCurMenuIdx, 0);
  EXPECT_FALSE(::IsWindowEnabled(dlg.m_wndWorkTab.m_hWnd));
  select(module);
  EXPECT_EQ(dlg.m_nCurMenuIdx, 140);
  EXPECT_TRUE(::IsWindowEnabled(dlg.m_wndWorkTab.m_hWnd));
  EXPECT_EQ(ItemText(IDC_COLDEF_MODULE_CODE), u"orlesk/3.0.0.1");
}

// Records the commands that reach the dialog.
class CommandRecordingDlg : public CPlugInColDefDlg {
 public:
  using CPlugInColDefDlg::CPlugInColDefDlg;
  // Notes the command id from the low word and passes the message on, so the dialog still carries
  // the command out.
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    commands.push_back(LOWORD(wParam));
    return CPlugInColDefDlg::OnCommand(wParam, lParam);
  }
  std::vector<UINT> commands;
};

TEST_F(EventsSelectWindowTest, PopupCommandsGoToTheDialog) {
  auto& dlg = Open<CommandRecordingDlg>();
  ASSERT_TRUE(dlg.m_hWnd);
  // Answers for the user who would pick an item. The sum relies on a menu having just one of the
  // two items and on a missing one counting as 0; a menu with both would give a meaningless id.
  platform::ui::SetPopupMenuTestHook([&](const platform::ui::PopupMenuRequest& r) -> UINT {
    EXPECT_EQ(r.owner, dlg.m_hWnd);
    return platform::ui::FindMenuCommand(r.menu, u"Insert Column") +
           platform::ui::FindMenuCommand(r.menu, u"Sort Ascending");
  });
  struct Case {
    CMyReportCtrl* grid;
    UINT id;
    int column;
    UINT command;  // 0: no menu
  } cases[] = {{&dlg.m_wndFieldGrid, IDC_COLDEF_FIELD_GRID, 7, CPlugInColDefDlg::ID_COLDEF_INSERT_COLUMN},
               {&dlg.m_wndCodeGrid, IDC_COLDEF_CODE_GRID, 8, CPlugInColDefDlg::ID_COLDEF_SORT_ASCENDING},
               {&dlg.m_wndMenuGrid, IDC_COLDEF_MENU_GRID, 9, 0}};
  for (const Case& c : cases) {
    // Commands from opening the dialog or from the previous case are dropped, so the count below
    // covers this click alone.
    dlg.commands.clear();
    c.grid->Populate();
    XTP_NM_REPORTRECORDITEM nm{};
    nm.hdr.hwndFrom = c.grid->m_hWnd;
    nm.hdr.idFrom = c.id;
    nm.hdr.code = NM_RCLICK;
    // An empty grid sends the click with a null row; the column is required in every case.
    nm.pRow = c.grid->GetRows()->GetCount() > 0 ? c.grid->GetRows()->GetAt(0) : nullptr;
    CXTPReportColumns* all = c.grid->GetColumns();
    for (int i = 0; i < all->GetCount(); ++i)
      if (all->GetAt(i)->GetItemIndex() == c.column) nm.pColumn = all->GetAt(i);
    ASSERT_NE(nm.pColumn, nullptr);
    ::SendMessage(dlg.m_hWnd, WM_NOTIFY, c.id, reinterpret_cast<LPARAM>(&nm));
    // The clicked column and grid are remembered even for the menu grid, where no command follows.
    EXPECT_EQ(dlg.m_nClickedCol, c.column);
    EXPECT_EQ(dlg.m_nContextGrid, static_cast<int>(c.id));
    if (c.command) {
      ASSERT_EQ(dlg.commands.size(), 1u) << c.id;
      EXPECT_EQ(dlg.commands[0], c.command);
    } else {
      EXPECT_TRUE(dlg.commands.empty()) << c.id;
    }
  }
}

}  // namespace
