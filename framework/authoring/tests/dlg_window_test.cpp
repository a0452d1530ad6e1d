// The column-definition dialog's window offscreen: its controls and grids
// over the core's state, the mirroring of the core's lists and fields.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <fstream>
#include <vector>

#include "coldef_dlg_fixture.h"
#include "coldef_records.h"
#include "event_spin.h"
#include "platform/base/codepage.h"
#include "platform/ui/shell.h"
#include "platform/ui/win_qt.h"
#include "str_clipboard.h"

namespace {

class DlgWindowTest : public coldef_test::ColDefDlgTest {};

TEST_F(DlgWindowTest, OpensWithEveryControlAndTheGridsOverTheCore) {
  CPlugInColDefDlg& dlg = Open();
  ASSERT_TRUE(dlg.m_hWnd);
  const UINT ids[] = {
      IDC_COLDEF_MENU_TYPE,    IDC_COLDEF_LANGUAGE,     IDC_COLDEF_MODULES,         IDC_COLDEF_SCREENS,
      IDC_COLDEF_TABS,         IDC_COLDEF_MODULE_CODE,  IDC_COLDEF_KEYWORD,         IDC_COLDEF_COL_COUNT,
      IDC_COLDEF_REVISION,     IDC_COLDEF_SQL_TEXT,     IDC_COLDEF_LBL_COL_COUNT,   IDC_COLDEF_LBL_TAB_COUNT,
      IDC_COLDEF_LBL_CODE,     IDC_COLDEF_LBL_KEYWORD,  IDC_COLDEF_LBL_REV,         IDC_COLDEF_BTN_SAVE,
      IDC_COLDEF_BTN_RUN,      IDC_COLDEF_BTN_DELETE,   IDC_COLDEF_BTN_UPLOAD,      IDC_COLDEF_BTN_FIND,
      IDC_COLDEF_BTN_REFRESH,  IDC_COLDEF_BTN_DOWNLOAD, IDC_COLDEF_CHK_SHOW_HIDDEN, IDC_COLDEF_CHK_LEFT_PANEL,
      IDC_COLDEF_BTN_GENERATE, IDC_COLDEF_BTN_SVN,      IDC_COLDEF_BTN_WEB,         IDC_COLDEF_LEFT_TAB,
      IDC_COLDEF_WORK_TAB};
  for (UINT id : ids) EXPECT_TRUE(Item(id)) << id;
  EXPECT_EQ(ItemText(IDC_COLDEF_LBL_TAB_COUNT), u"열 개수");
  EXPECT_EQ(ItemText(IDC_COLDEF_LBL_CODE), u"모듈코드");
  EXPECT_EQ(platform::ui::GetWindowTextString(dlg.m_hWnd), u"Plug-in Column Define : dev.kim");
  EXPECT_TRUE(dlg.GetExStyle() & WS_EX_APPWINDOW);
  CRect frame;
  dlg.GetWindowRect(&frame);
  EXPECT_NEAR(frame.left + frame.Width() / 2, ::GetSystemMetrics(SM_CXSCREEN) / 2, 1);

  // The grids' windows are the core's grids, inside the tab controls, with the core's columns and rows kept.
  struct {
    CMyReportCtrl* grid;
    UINT id;
    HWND tab;
  } const grids[] = {{&dlg.m_wndMenuGrid, IDC_COLDEF_MENU_GRID, dlg.m_wndLeftTab.m_hWnd},
                     {&dlg.m_wndWordGrid, IDC_COLDEF_WORD_GRID, dlg.m_wndLeftTab.m_hWnd},
                     {&dlg.m_wndCodeGrid, IDC_COLDEF_CODE_GRID, dlg.m_wndLeftTab.m_hWnd},
                     {&dlg.m_wndFieldGrid, IDC_COLDEF_FIELD_GRID, dlg.m_wndWorkTab.m_hWnd},
                     {&dlg.m_wndTabTitleGrid, IDC_COLDEF_TAB_GRID, dlg.m_wndWorkTab.m_hWnd}};
  for (const auto& g : grids) {
    ASSERT_TRUE(g.grid->m_hWnd) << g.id;
    EXPECT_EQ(::GetParent(g.grid->m_hWnd), g.tab) << g.id;
    EXPECT_EQ(::GetDlgCtrlID(g.grid->m_hWnd), static_cast<int>(g.id));
    EXPECT_EQ(dlg.GridOf(g.id), g.grid);
  }
  EXPECT_EQ(dlg.m_wndLeftTab.GetItemCount(), 3);
  EXPECT_EQ(dlg.m_wndLeftTab.GetItem(1)->GetCaption(), CString(u"Words Dictionary"));
  EXPECT_EQ(dlg.m_wndWorkTab.GetItemCount(), 2);
  EXPECT_EQ(dlg.m_wndWorkTab.GetCurSel(), 1);
  EXPECT_EQ(dlg.m_wndWorkTab.GetItem(1)->GetCaption(), CString(u"필드(열/Column) 정의"));
  EXPECT_EQ(dlg.m_wndLeftTab.GetCurSel(), 0);

  // Selector lists as the dialog fills them.
  EXPECT_EQ(::SendMessage(Item(IDC_COLDEF_MENU_TYPE), CB_GETCOUNT, 0, 0), 2);
  EXPECT_EQ(Selected(IDC_COLDEF_MENU_TYPE), 1);
  EXPECT_EQ(::SendMessage(Item(IDC_COLDEF_LANGUAGE), CB_GETCOUNT, 0, 0), 8);
  EXPECT_EQ(Selected(IDC_COLDEF_LANGUAGE), 0);
  EXPECT_EQ(::SendMessage(Item(IDC_COLDEF_SCREENS), CB_GETCOUNT, 0, 0), 4);
  EXPECT_EQ(Selected(IDC_COLDEF_SCREENS), 1);
  EXPECT_EQ(dlg.m_nTabIdx, 0);
  ASSERT_EQ(::SendMessage(Item(IDC_COLDEF_TABS), CB_GETCOUNT, 0, 0), 8);
  EXPECT_EQ(Selected(IDC_COLDEF_TABS), 1);
  const char16_t* const tabs[] = {u"1. Tab(1)-Left (*Mandatory)",
                                  u"2. Tab(1)-Right (*Mandatory)",
                                  u"3. Tab(2)-Left",
                                  u"4. Tab(2)-Right",
                                  u"7. Tab(4)-Left",
                                  u"8. Tab(4)-Right"};
  const int at[] = {0, 1, 2, 3, 6, 7};
  for (int i = 0; i < 6; ++i) {
    CComboBox& combo = dlg.m_cmbTabs;
    EXPECT_EQ(combo.GetLBText(at[i]), std::u16string(tabs[i]));
    EXPECT_EQ(static_cast<int>(combo.GetItemData(at[i])), at[i] + 1);
  }
  EXPECT_EQ(::IsDlgButtonChecked(dlg.m_hWnd, IDC_COLDEF_CHK_SHOW_HIDDEN), static_cast<UINT>(BST_CHECKED));
  EXPECT_EQ(::IsDlgButtonChecked(dlg.m_hWnd, IDC_COLDEF_CHK_LEFT_PANEL), static_cast<UINT>(BST_CHECKED));
}

TEST_F(DlgWindowTest, CoreStateAndControlsMirrorBothWays) {
  CPlugInColDefDlg& dlg = Open();
  dlg.m_lstModules.Reset();
  dlg.m_lstModules.Add(u"Approval@doc.approval/1.0.0.1", 120);
  dlg.m_lstModules.Add(u"Orders@shop.orders/1.0.0.2", 121);
  dlg.m_lstModules.sel = 1;
  dlg.m_strKeywordField = u"needle";
  dlg.m_strSqlField = u"SELECT 1";
  dlg.m_strRevisionField = u"42";
  dlg.OnCoreStateChanged();
  EXPECT_EQ(::SendMessage(Item(IDC_COLDEF_MODULES), CB_GETCOUNT, 0, 0), 2);
  EXPECT_EQ(Selected(IDC_COLDEF_MODULES), 121);
  EXPECT_EQ(ItemText(IDC_COLDEF_KEYWORD), u"needle");
  EXPECT_EQ(ItemText(IDC_COLDEF_SQL_TEXT), u"SELECT 1");
  EXPECT_EQ(ItemText(IDC_COLDEF_REVISION), u"42");

  // The user's edits reach the core before a step.
  ::SendMessage(Item(IDC_COLDEF_MODULES), CB_SETCURSEL, 0, 0);
  SetItemText(IDC_COLDEF_KEYWORD, u"other");
  SetItemText(IDC_COLDEF_MODULE_CODE, u"my.code/1.2.3");
  dlg.PullControls();
  EXPECT_EQ(dlg.m_lstModules.sel, 0);
  EXPECT_EQ(dlg.m_lstModules.SelData(0), 120u);
  EXPECT_EQ(dlg.m_strKeywordField, CString(u"other"));
  EXPECT_EQ(dlg.m_strCodeField, CString(u"my.code/1.2.3"));
}

// A module row of the settings database with the given counts and texts.
std::string ModuleRow(int menuIdx, const std::string& code, int screens, int columns, const std::string& extra = "",
                      const std::string& extraValues = "") {
  return "INSERT INTO APP_MENU_INFO (menu_idx, app_idx, menu_code, menu_title, is_valid, child_cnt, child_col_cnt" +
         extra + ") VALUES (" + std::to_string(menuIdx) + ", 1, '" + code + "', 'title', 1, " +
         std::to_string(screens) + ", " + std::to_string(columns) + extraValues + ")";
}

TEST_F(DlgWindowTest, OpeningClampsTheStoredCounts) {
  const struct {
    int screens, columns;
    int wantScreens, wantColumns;
  } cases[] = {{0, 0, 4, 125}, {5, 200, 4, 125}, {2, 3, 2, 5}, {3, 64, 3, 64}, {1, 125, 1, 125}, {4, -1, 4, 125}};
  int menuIdx = 500;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screens << " screens, " << c.columns << " columns");
    ++menuIdx;
    ASSERT_TRUE(ExecDb(ModuleRow(menuIdx, "clamp.mod", c.screens, c.columns), menuIdx));
    CPlugInColDefDlg& dlg = OpenWith([&](CPlugInColDefDlg& d) { d.m_curModule.menu_idx = menuIdx; });
    EXPECT_EQ(dlg.m_curModule.menu_idx, menuIdx);
    EXPECT_EQ(dlg.m_nScreenCount, c.wantScreens);
    ASSERT_EQ(::SendMessage(Item(IDC_COLDEF_SCREENS), CB_GETCOUNT, 0, 0), c.wantScreens);
    for (int i = 0; i < c.wantScreens; ++i)
      EXPECT_EQ(static_cast<int>(::SendMessage(Item(IDC_COLDEF_SCREENS), CB_GETITEMDATA, i, 0)), i + 1);
    EXPECT_EQ(Selected(IDC_COLDEF_SCREENS), 1);
    EXPECT_EQ(dlg.m_nColCount, c.wantColumns);
    EXPECT_EQ(ItemText(IDC_COLDEF_COL_COUNT), platform::Utf8ToWide(std::to_string(c.wantColumns)));
    EXPECT_EQ(dlg.m_strModuleCode, CString(u"clamp.mod"));
  }
}

TEST_F(DlgWindowTest, WithoutAReadTheModuleCodeIsMadeUp) {
  ASSERT_TRUE(ExecDb(ModuleRow(610, "stored.mod", 2, 30), 610));
  const struct {
    bool user;
    int level;
    int menuIdx;
    const char16_t* code;
    int screens;
  } cases[] = {
      {false, 90, 610, u"module.1.610", 4},  // no user record: nothing read
      {true, 49, 610, u"module.1.610", 4},   // level too low
      {true, 50, 610, u"stored.mod", 2},     // read
      {true, 90, 611, u"module.1.0", 4},     // no such module: the read gives index 0
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " menu " << c.menuIdx);
    user_.level = static_cast<uint8_t>(c.level);
    CPlugInColDefDlg& dlg = OpenWith([&](CPlugInColDefDlg& d) { d.m_curModule.menu_idx = c.menuIdx; }, c.user);
    EXPECT_EQ(dlg.m_strModuleCode, CString(c.code));
    EXPECT_EQ(dlg.m_nScreenCount, c.screens);
  }
}

TEST_F(DlgWindowTest, OpeningKeepsTheTabTitlesOfEveryScreen) {
  // Four screen texts joined by CR; a save after opening joins the four again.
  ASSERT_TRUE(ExecDb(ModuleRow(620, "tabs.mod", 3, 10, ", tab_titles, context_menu",
                               ", 'Main;메인' || char(13) || ' Detail;상세 ' || char(13) || 'Third', "
                               "'copy;paste' || char(13) || char(13) || 'three'"),
                     620));
  CPlugInColDefDlg& dlg = OpenWith([](CPlugInColDefDlg& d) { d.m_curModule.menu_idx = 620; });
  EXPECT_EQ(dlg.m_strScreenTabTitles[0], CString(u"Main;메인"));
  EXPECT_EQ(dlg.m_strScreenTabTitles[1], CString(u"Detail;상세"));
  EXPECT_EQ(dlg.m_strScreenTabTitles[2], CString(u"Third"));
  EXPECT_EQ(dlg.m_strScreenTabTitles[3], CString());
  EXPECT_EQ(dlg.m_strScreenContextMenus[0], CString(u"copy;paste"));
  EXPECT_EQ(dlg.m_strScreenContextMenus[2], CString(u"three"));
}

TEST_F(DlgWindowTest, TitleFollowsTheModeAndTheUser) {
  CPlugInColDefDlg& editor = OpenWith([](CPlugInColDefDlg& d) { d.SetUIMode(4); });
  const std::u16string title = platform::ui::GetWindowTextString(editor.m_hWnd);
  EXPECT_EQ(title.rfind(u"BX-CodeEditor v1.0 (", 0), 0u) << platform::WideToUtf8(title);
  EXPECT_GT(title.size(), 25u);
  EXPECT_NE(title.back(), u')');
  EXPECT_EQ(editor.m_wndLeftTab.GetCurSel(), 2);  // the error-code tab in front

  user_.user_idx = 0;
  CPlugInColDefDlg& loggedOut = Open();
  EXPECT_EQ(platform::ui::GetWindowTextString(loggedOut.m_hWnd), u"Plug-in Column Define");
  EXPECT_EQ(loggedOut.m_wndLeftTab.GetCurSel(), 0);
  CPlugInColDefDlg& noUser = Open(false);
  EXPECT_EQ(platform::ui::GetWindowTextString(noUser.m_hWnd), u"Plug-in Column Define");
}

TEST_F(DlgWindowTest, ProfileIsReadWithTheDialogsValuesAsDefaults) {
  platform::ApplicationProfile& p = platform::AppProfile();
  p.WriteProfileString(COLDEF_PROFILE_SECTION, u"DLL-Name", u"MyPlugin");
  p.WriteProfileString(COLDEF_PROFILE_SECTION, u"DLL-Version", u"1.2.3.4-0123456789ABCDEFGH");
  p.WriteProfileString(COLDEF_PROFILE_SECTION, u"Last-Dir", std::u16string(300, u'd').c_str());
  p.WriteProfileInt(COLDEF_PROFILE_SECTION, u"Last-ShowZeroCol", 0);
  p.WriteProfileInt(COLDEF_PROFILE_SECTION, u"My-CurAppIdx", 2);
  p.WriteProfileInt(COLDEF_PROFILE_SECTION, u"My-TrackerPos", 260);
  CPlugInColDefDlg& dlg = Open();
  EXPECT_EQ(dlg.m_strDllName, CString(u"MyPlugin"));
  EXPECT_EQ(dlg.m_strDllVersion, CString(u"1.2.3.4-0123456789ABC"));  // 21 characters
  EXPECT_EQ(std::u16string(dlg.GetPathName()), std::u16string(259, u'd'));
  EXPECT_FALSE(dlg.m_bShowHidden);
  EXPECT_EQ(::IsDlgButtonChecked(dlg.m_hWnd, IDC_COLDEF_CHK_SHOW_HIDDEN), static_cast<UINT>(BST_UNCHECKED));
  EXPECT_EQ(dlg.m_nMenuType, 2);
  EXPECT_EQ(Selected(IDC_COLDEF_MENU_TYPE), 2);
  EXPECT_EQ(dlg.m_nTrackerPos, 260);

  // Missing keys keep what the host set before opening.
  platform::SetRegistryFileForTesting(temp_ + "/registry-empty.db");
  CPlugInColDefDlg& fresh = Open();
  EXPECT_EQ(std::u16string(fresh.GetPathName()), u"/tmp/coldef-work");
  EXPECT_EQ(fresh.m_strDllVersion, CString(u"1.0.0.1"));
  EXPECT_EQ(fresh.m_nTrackerPos, 200);
  EXPECT_TRUE(fresh.m_bShowHidden);
  EXPECT_EQ(fresh.m_nMenuType, 1);
}

TEST_F(DlgWindowTest, SaveAsksFirstButCtrlSDoesNot) {
  Open();
  boxes_.answers = {IDNO};
  Click(IDC_COLDEF_BTN_SAVE);
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(boxes_.shown[0].text, u"데이터를 저장할까요?");
  EXPECT_EQ(boxes_.shown[0].caption, u"QUESTION");
  EXPECT_EQ(boxes_.shown[0].type & 0xFu, static_cast<UINT>(MB_YESNO));

  // Ctrl+S in any control: no question and no message.
  boxes_.shown.clear();
  QWidget* edit = platform::ui::WidgetOf(Item(IDC_COLDEF_KEYWORD));
  ASSERT_TRUE(edit);
  QTest::keyClick(edit, Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(boxes_.shown.empty()) << platform::WideToUtf8(boxes_.Last());
  EXPECT_EQ(ItemText(IDC_COLDEF_KEYWORD), u"");  // the key went no further
}

TEST_F(DlgWindowTest, CancelStoresTheZeroColumnFlagAndOkDoesNot) {
  CPlugInColDefDlg& dlg = Open();
  Click(IDC_COLDEF_CHK_SHOW_HIDDEN);
  EXPECT_FALSE(dlg.m_bShowHidden);
  dlg.m_strDllName = u"Gen.dll";
  dlg.OnOK();
  EXPECT_EQ(ProfileInt(u"Last-ShowZeroCol"), -12345);
  EXPECT_EQ(ProfileText(u"DLL-Name"), u"Gen.dll");
  EXPECT_EQ(ProfileText(u"DLL-Version"), u"1.0.0.1");
  EXPECT_EQ(ProfileText(u"Last-Dir"), u"/tmp/coldef-work");

  CPlugInColDefDlg& again = Open();
  EXPECT_TRUE(again.m_bShowHidden);
  Click(IDC_COLDEF_CHK_SHOW_HIDDEN);
  again.m_strDllVersion = u"2.0.0.0";
  Click(IDCANCEL);
  EXPECT_EQ(ProfileInt(u"Last-ShowZeroCol"), 0);
  EXPECT_EQ(ProfileText(u"DLL-Version"), u"2.0.0.0");
  EXPECT_EQ(ProfileText(u"DLL-Name"), u"Gen.dll");
}

// Records the workbooks it is asked to import.
class RecordingDlg : public CPlugInColDefDlg {
 public:
  using CPlugInColDefDlg::CPlugInColDefDlg;
  int ImportExcelFile(LPCTSTR path) override {
    imported.emplace_back(path);
    return 1;
  }
  std::vector<std::u16string> imported;
};

TEST_F(DlgWindowTest, DroppedFilesFirstReadableOneOnlyAndOnlyXlsIsImported) {
  auto file = [&](const std::string& name, const std::string& bytes) {
    const std::string path = temp_ + "/" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  };
  const std::string empty = file("empty.xls", ""), book = file("Book.XLS", "workbook"),
                    third = file("third.xls", "more"), modern = file("new.xlsx", "zip");
  auto drop = [](CWnd& wnd, const std::vector<std::string>& paths) {
    QMimeData mime;
    QList<QUrl> urls;
    for (const auto& p : paths) urls.push_back(QUrl::fromLocalFile(QString::fromStdString(p)));
    mime.setUrls(urls);
    QWidget* widget = platform::ui::WidgetOf(wnd.m_hWnd);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &enter);
    QDropEvent event(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
  };

  RecordingDlg& dlg = Open<RecordingDlg>();
  dlg.m_wndLeftTab.SetCurSel(1);
  const int before = dlg.m_nItemCount;  // the menu tree's load counts its items too
  drop(dlg, {empty, book, third, temp_ + "/missing.xls"});
  EXPECT_EQ(dlg.imported, std::vector<std::u16string>{platform::Utf8ToWide(book)});
  EXPECT_EQ(dlg.m_nItemCount, before + 1);
  EXPECT_EQ(dlg.m_nContextGrid, static_cast<int>(IDC_COLDEF_WORD_GRID));

  // Other kinds change the counter and the context grid only.
  dlg.imported.clear();
  dlg.m_wndLeftTab.SetCurSel(2);
  drop(dlg, {modern});
  EXPECT_TRUE(dlg.imported.empty());
  EXPECT_EQ(dlg.m_nItemCount, before + 2);
  EXPECT_EQ(dlg.m_nContextGrid, static_cast<int>(IDC_COLDEF_CODE_GRID));
  // Nothing readable: nothing counted.
  drop(dlg, {empty, temp_ + "/missing.xls"});
  EXPECT_EQ(dlg.m_nItemCount, before + 2);
  EXPECT_TRUE(boxes_.shown.empty());
}

TEST_F(DlgWindowTest, FocusedRecordAndCellOfTheFieldGrid) {
  CPlugInColDefDlg& dlg = Open();
  CMyReportCtrl& grid = dlg.m_wndFieldGrid;
  int row = 9, column = 9;
  EXPECT_EQ(dlg.GetFocusedRecordAndCell(&row, &column), nullptr);  // nothing focused
  EXPECT_EQ(row, -1);
  EXPECT_EQ(column, -1);
  ASSERT_GT(grid.GetRows()->GetCount(), 3);
  grid.SetFocusedRow(grid.GetRows()->GetAt(3));
  grid.SetFocusedColumn(nullptr);
  EXPECT_EQ(dlg.GetFocusedRecordAndCell(&row, &column), dlg.m_pColsRows[3]);  // a row but no column
  EXPECT_EQ(row, -1);
  EXPECT_EQ(column, -1);
  grid.SetFocusedColumn(grid.GetColumns()->GetAt(8));
  EXPECT_EQ(dlg.GetFocusedRecordAndCell(&row, &column), dlg.m_pColsRows[3]);
  EXPECT_EQ(row, 3);
  EXPECT_EQ(column, 8);
  EXPECT_EQ(dlg.GetFocusedRecordAndCell(nullptr, nullptr), dlg.m_pColsRows[3]);
}

TEST_F(DlgWindowTest, CreateRegistersTheWindowClassAndTheCursorFallsBack) {
  CPlugInColDefDlg& dlg = Open();
  WNDCLASS wc{};
  ASSERT_TRUE(::GetClassInfo(nullptr, u"CPlugInColDefDlg", &wc));
  EXPECT_EQ(wc.style, static_cast<UINT>(CS_HREDRAW | CS_VREDRAW));
  EXPECT_EQ(wc.hbrBackground, reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_BTNFACE + 1)));
  EXPECT_EQ(wc.hCursor, nullptr);
  // No host cursor 9970 here: the system's sizing cursor.
  EXPECT_EQ(dlg.m_hSplitterCursor, ::LoadCursor(nullptr, IDC_SIZEWE));
  // A second dialog finds the class registered.
  CPlugInColDefDlg second(nullptr, &settings_, nullptr);
  EXPECT_TRUE(second.Create(nullptr));
  second.DestroyWindow();
}

// Handlers registered by this test program only, for ids no other file of the dialog serves.
constexpr UINT kProbeId = 0xE9F0;
int g_probeCalls = 0;
CString g_probeKeyword;
int g_uploadCalls = 0;
const bool kProbesAdded = CPlugInColDefDlg::AddCommandHandlers({
    {kProbeId, BN_CLICKED,
     [](CPlugInColDefDlg& d) {
       ++g_probeCalls;
       g_probeKeyword = d.m_strKeywordField;  // pulled from the edit before the handler runs
       d.m_strRevisionField = u"77";          // pushed into the edit after it
       return TRUE;
     }},
    {CPlugInColDefDlg::ID_COLDEF_UPLOAD_MENU_DATA, BN_CLICKED,
     [](CPlugInColDefDlg&) {
       ++g_uploadCalls;
       return TRUE;
     }},
});

TEST_F(DlgWindowTest, CommandTableRunsRegisteredHandlersBetweenPullAndPush) {
  ASSERT_TRUE(kProbesAdded);
  CPlugInColDefDlg& dlg = Open();
  g_probeCalls = 0;
  SetItemText(IDC_COLDEF_KEYWORD, u"typed");
  Click(kProbeId);
  EXPECT_EQ(g_probeCalls, 1);
  EXPECT_EQ(g_probeKeyword, CString(u"typed"));
  EXPECT_EQ(ItemText(IDC_COLDEF_REVISION), u"77");
  Click(kProbeId, EN_CHANGE);  // another notification code: not this handler
  EXPECT_EQ(g_probeCalls, 1);
  EXPECT_FALSE(dlg.RouteCommand(kProbeId + 1));
  EXPECT_TRUE(::IsWindow(dlg.m_hWnd));
}

TEST_F(DlgWindowTest, DropDownMenusAreTheHostsAndSendTheirCommandsToTheDialog) {
  // Without the host's menus the buttons open nothing.
  int tracked = 0;
  platform::ui::SetPopupMenuTestHook([&](const platform::ui::PopupMenuRequest&) {
    ++tracked;
    return CPlugInColDefDlg::ID_COLDEF_UPLOAD_MENU_DATA;
  });
  Open();
  g_uploadCalls = 0;
  ::SendMessage(Item(IDC_COLDEF_BTN_UPLOAD), BM_CLICK, 0, 0);
  korvath::testing::Spin(30);
  EXPECT_EQ(tracked, 0);
  EXPECT_EQ(g_uploadCalls, 0);

  // The host supplies menu 196: pressing "Upload" opens it and the choice reaches the dialog.
  const platform::ui::MenuItemTemplate items[] = {
      {MF_POPUP | MF_END, 0, u"Upload"},
      {MF_STRING, CPlugInColDefDlg::ID_COLDEF_UPLOAD_MENU_DATA, u"Upload Menu"},
      {MF_STRING, CPlugInColDefDlg::ID_COLDEF_UPLOAD_ALL, u"Upload All"},
      {MF_STRING | MF_END, CPlugInColDefDlg::ID_COLDEF_UPLOAD_WORDS, u"Upload Words"},
  };
  const platform::ui::MenuTemplate menu = {items, 4};
  platform::ui::RegisterMenuTemplate(CPlugInColDefDlg::IDR_COLDEF_UPLOAD_MENU, &menu);
  Open();
  ::SendMessage(Item(IDC_COLDEF_BTN_UPLOAD), BM_CLICK, 0, 0);
  korvath::testing::Spin(50, [] { return g_uploadCalls > 0; });
  platform::ui::UnregisterMenuTemplate(CPlugInColDefDlg::IDR_COLDEF_UPLOAD_MENU);
  EXPECT_EQ(tracked, 1);
  EXPECT_EQ(g_uploadCalls, 1);
}

TEST_F(DlgWindowTest, CtrlVInTheErrorCodeGridReadsTheClipboardsConstants) {
  CPlugInColDefDlg& dlg = Open();
  ASSERT_EQ(StrCopyTextToClipboard(u"enum {\n  ERR_NONE = 0,\n  ERR_FAIL = 0x10,  // failed\n};\n", dlg.m_hWnd), 1);
  const int before = dlg.m_wndCodeGrid.GetRecords()->GetCount();
  // Elsewhere Ctrl+V is the control's own paste.
  QTest::keyClick(platform::ui::WidgetOf(Item(IDC_COLDEF_KEYWORD)), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(dlg.m_wndCodeGrid.GetRecords()->GetCount(), before);
  dlg.m_wndLeftTab.SetCurSel(2);
  QWidget* grid = platform::ui::WidgetOf(dlg.m_wndCodeGrid.m_hWnd);
  ASSERT_TRUE(grid);
  QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
  EXPECT_GE(dlg.m_wndCodeGrid.GetRecords()->GetCount(), before + 2);
}

TEST_F(DlgWindowTest, RunsModalUntilCancelled) {
  CPlugInColDefDlg dlg(nullptr, &settings_, nullptr);
  dlg.SetConfigDbPath(wdb_path_.c_str());
  dlg.SetUserInfo(&user_);
  QTimer::singleShot(100, [&dlg] { ::PostMessage(dlg.m_hWnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(ProfileInt(u"Last-ShowZeroCol"), 1);
  const int rows = dlg.m_wndFieldGrid.GetRecords()->GetCount(), columns = dlg.m_wndFieldGrid.GetColumns()->GetCount();
  EXPECT_EQ(rows, 12);
  // Run again: the same rows and columns in new windows.
  QTimer::singleShot(100, [&dlg] { ::PostMessage(dlg.m_hWnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(dlg.m_wndFieldGrid.GetRecords()->GetCount(), rows);
  EXPECT_EQ(dlg.m_wndFieldGrid.GetColumns()->GetCount(), columns);
}

TEST_F(DlgWindowTest, SaveAndCtrlSStoreTheShownTab) {
  ASSERT_TRUE(ExecDb(ModuleRow(810, "save.mod", 1, 5, ", child_titles_eng", ", 'Orders;No;Date'"), 810));
  CPlugInColDefDlg& dlg = OpenWith([](CPlugInColDefDlg& d) { d.m_curModule.menu_idx = 810; });
  ASSERT_EQ(dlg.m_pColsRows[COLDEF_ROW_ENG]->GetTextValue(5), CString(u"No"));
  auto stored = [&] {
    authoring_test::Db db(db_path_);
    return db.Text("SELECT child_titles_eng FROM APP_MENU_INFO WHERE menu_idx = 810");
  };

  // Save: asked, stored, told.
  dlg.m_pColsRows[COLDEF_ROW_ENG]->SetTextValue(5, u"Number");
  boxes_.answers = {IDYES};
  Click(IDC_COLDEF_BTN_SAVE);
  ASSERT_EQ(boxes_.shown.size(), 2u);
  EXPECT_EQ(boxes_.shown[0].caption, u"QUESTION");
  EXPECT_EQ(boxes_.shown[1].caption, u"INFORMATION");
  EXPECT_EQ(boxes_.shown[1].text.rfind(u"Saved : 1 (Menu : ", 0), 0u) << platform::WideToUtf8(boxes_.shown[1].text);
  EXPECT_NE(stored().find("Number"), std::string::npos) << stored();

  // Ctrl+S: stored without a word.
  boxes_.shown.clear();
  dlg.m_pColsRows[COLDEF_ROW_ENG]->SetTextValue(5, u"OrderNo");
  QTest::keyClick(platform::ui::WidgetOf(Item(IDC_COLDEF_KEYWORD)), Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(boxes_.shown.empty()) << platform::WideToUtf8(boxes_.Last());
  EXPECT_NE(stored().find("OrderNo"), std::string::npos) << stored();

  // A save that stores nothing says so.
  user_.level = 10;
  boxes_.answers = {IDYES};
  Click(IDC_COLDEF_BTN_SAVE);
  ASSERT_EQ(boxes_.shown.size(), 2u);
  EXPECT_EQ(boxes_.shown[1].text, u"Error");
  EXPECT_EQ(boxes_.shown[1].caption, u"ERROR");
  EXPECT_EQ(boxes_.shown[1].type & MB_ICONERROR, static_cast<UINT>(MB_ICONERROR));
}

TEST_F(DlgWindowTest, KeysOfTheKeywordEditAndTheFieldGrid) {
  CPlugInColDefDlg& dlg = Open();
  // Enter in the keyword edit runs Find with its text.
  SetItemText(IDC_COLDEF_KEYWORD, u"needle");
  QTest::keyClick(platform::ui::WidgetOf(Item(IDC_COLDEF_KEYWORD)), Qt::Key_Return);
  EXPECT_EQ(dlg.m_strSearchKeyword, CString(u"needle"));
  // Enter elsewhere presses the default button, which is Find too.
  SetItemText(IDC_COLDEF_KEYWORD, u"other");
  QTest::keyClick(platform::ui::WidgetOf(Item(IDC_COLDEF_REVISION)), Qt::Key_Return);
  EXPECT_EQ(dlg.m_strSearchKeyword, CString(u"other"));

  // Delete in the field grid empties the focused cell.
  CMyReportCtrl& grid = dlg.m_wndFieldGrid;
  dlg.m_pColsRows[COLDEF_ROW_FIELDS]->SetTextValue(6, u"user_name");
  grid.Populate();
  CXTPReportRow* row = nullptr;
  for (int i = 0; i < grid.GetRows()->GetCount(); ++i)
    if (grid.GetRows()->GetAt(i)->GetRecord() == dlg.m_pColsRows[COLDEF_ROW_FIELDS]) row = grid.GetRows()->GetAt(i);
  ASSERT_TRUE(row);
  grid.SetFocusedRow(row);
  grid.SetFocusedColumn(grid.GetColumns()->Find(6));
  QTest::keyClick(platform::ui::WidgetOf(grid.m_hWnd), Qt::Key_Delete);
  EXPECT_EQ(dlg.m_pColsRows[COLDEF_ROW_FIELDS]->GetTextValue(6), CString());
}

}  // namespace
