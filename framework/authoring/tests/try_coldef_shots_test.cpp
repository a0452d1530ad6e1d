// The column-definition dialog tried as a new developer would, on a private
// Xvfb desktop: an application with two modules in the settings database, a
// user of level 90, the window at 1,280 x 800. The developer looks at the
// window, picks a module, switches screens and tabs, types captions, types and
// field names into the field grid with the mouse and the keyboard, drags the
// splitter, hides and shows the left panel, shows hidden columns, pastes a SQL
// column list, runs a statement, adds a word and an error code, edits the menu
// tree, saves, closes and opens again. PNG files go to the folder
// KORVATH_SHOTS names (the test is skipped when it is not set); each step also
// checks what a user would see.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "coldef_dlg_fixture.h"
#include "coldef_menu_records.h"
#include "coldef_records.h"
#include "coldef_word_records.h"
#include "digit_window.h"
#include "platform/base/codepage.h"
#include "platform/ui/win_qt.h"
#include "str_clipboard.h"
#include "window_shot.h"
#include "xvfb_display.h"

// The X server only when pictures are asked for.
class TryColDefXvfb : public ::testing::Environment {
 public:
  // Google Test runs this ahead of the first test, so the display is up before any dialog opens.
  // An unset variable and an empty one are treated alike: no X server is started.
  void SetUp() override {
    const char* folder = std::getenv("KORVATH_SHOTS");
    if (folder && *folder) korvath::testing::XvfbDisplay::Start();
  }
};
// Registered while the program's globals are set up, before the tests run. Google Test takes
// ownership of the environment and deletes it, so nothing here may delete it. The pointer exists
// just to make the call happen at namespace scope.
const ::testing::Environment* const kTryColDefXvfb [[maybe_unused]] =
    ::testing::AddGlobalTestEnvironment(new TryColDefXvfb);

namespace {

namespace fs = std::filesystem;
using korvath::testing::SettleScreen;

// OpenBig gives the window this size. The fixed coordinates below count on it: the splitter is
// grabbed at y 400, half of the height, and dragged to x values up to 700.
constexpr int kWidth = 1280;
constexpr int kHeight = 800;

// Returns null for an unset and for an empty variable, so callers need a single test. The text
// belongs to the environment and must not be freed.
const char* ShotsFolder() {
  const char* folder = std::getenv("KORVATH_SHOTS");
  return folder && *folder ? folder : nullptr;
}
std::string U8(const CString& text) { return platform::WideToUtf8(std::u16string(text.GetString())); }
std::string U8(const std::u16string& text) { return platform::WideToUtf8(text); }
// Null is taken as empty text.
[[maybe_unused]] std::string U8(const char16_t* text) {
  return platform::WideToUtf8(std::u16string(text ? text : u""));
}

// Looks the column up by item index, the number that also selects a cell in a record, and not by
// its position in the grid. The two part as soon as a header is dragged to another place. Returns
// null when no column has that index.
CXTPReportColumn* ColumnOf(CMyReportCtrl& grid, int itemIndex) {
  CXTPReportColumns* columns = grid.GetColumns();
  for (int i = 0; i < columns->GetCount(); ++i)
    if (columns->GetAt(i)->GetItemIndex() == itemIndex) return columns->GetAt(i);
  return nullptr;
}
// Null means that the grid has no row for the record at the moment. The language step relies on
// that to tell whether a caption row is filtered out.
CXTPReportRow* RowOf(CMyReportCtrl& grid, CXTPReportRecord* record) {
  CXTPReportRows* rows = grid.GetRows();
  for (int i = 0; i < rows->GetCount(); ++i)
    if (rows->GetAt(i)->GetRecord() == record) return rows->GetAt(i);
  return nullptr;
}

// Drives the dialog through mouse and key events, then reads the result back from the grids, the
// boxes and the database. The helpers that name no grid work on dlg_, the dialog opened last, so
// they need it open. Log lines are a record for the reader and fail nothing; a step fails only
// through its EXPECT or ASSERT.
class TryColDefShots : public coldef_test::ColDefDlgTest {
 protected:
  void SetUp() override {
    // Both skip checks stand before the base SetUp, so a skipped run prepares no dialog or
    // database. A skip leaves this function and Google Test then passes over the test body, though
    // it still calls TearDown.
    KORVATH_SKIP_WITHOUT_XVFB();
    if (!ShotsFolder()) GTEST_SKIP() << "KORVATH_SHOTS is not set";
    fs::create_directories(ShotsFolder());
    coldef_test::ColDefDlgTest::SetUp();
  }

  // Two modules of application 1 in the prepared group 1 (company 0, as the
  // group), the first with a defined list.
  void Seed() {
    // The caption lists hold seven parts, one more than child_col_cnt, while types, fields and
    // widths hold six. An ASSERT in here leaves just this helper, so each test that calls it must
    // look at HasFatalFailure before going on.
    ASSERT_TRUE(ExecDb(
        "INSERT INTO APP_MENU_INFO (menu_idx, com_idx, app_idx, group_idx, menu_pos, menu_code, menu_title, "
        "title_eng, is_valid, child_cnt, child_col_cnt, child_titles_eng, child_titles_kor, col_types, col_fields, "
        "child_cols, res_version) VALUES (900, 0, 1, 1, 1, 'shop.orders', '주문', 'Orders', 1, 2, 6, "
        "'Orders;No;Date;Customer;Amount;State;Memo', '주문;번호;일자;고객;금액;상태;메모', "
        "'int;date;text;money;combo;text', "
        "'order_no;order_date;customer;amount;state;memo', '60;90;160;90;70;200', 16777217)",
        900));
    // This module has a column count but no stored captions, types or widths, so picking it shows
    // how the field grid looks when there is no list to load.
    ASSERT_TRUE(
        ExecDb("INSERT INTO APP_MENU_INFO (menu_idx, com_idx, app_idx, group_idx, menu_pos, menu_code, menu_title, "
               "title_eng, is_valid, child_cnt, child_col_cnt, res_version) VALUES (901, 0, 1, 1, 2, 'shop.stock', "
               "'재고', 'Stock', 1, 1, 5, 16777218)",
               901));
  }

  // Opens the dialog on the module with this index; 0 names no module. The index is set in
  // OpenWith's callback and the window is resized afterwards. The screen has to settle before
  // returning, because the callers go on to measure columns and click at the measured places.
  CPlugInColDefDlg& OpenBig(int menuIdx) {
    CPlugInColDefDlg& dlg = OpenWith([menuIdx](CPlugInColDefDlg& d) { d.m_curModule.menu_idx = menuIdx; });
    dlg.SetWindowPos(nullptr, 0, 0, kWidth, kHeight, SWP_NOZORDER);
    SettleScreen();
    return dlg;
  }

  // The ASSERT ends this helper alone, so a picture that can't be grabbed marks the test as failed
  // and the walk goes on with its next step.
  void Shot(const std::string& name) {
    SettleScreen();
    const QImage shot = korvath::testing::GrabImage(dlg_->m_hWnd);
    ASSERT_FALSE(shot.isNull()) << name;
    // Saving under a name already in the folder replaces that picture, so names have to differ
    // between the tests too. Each test keeps to its own range of numbers: 01 to 16, 20 and 21, 30
    // to 33, 40, 50.
    const fs::path file = fs::path(ShotsFolder()) / (name + ".png");
    EXPECT_TRUE(shot.save(QString::fromStdString(file.string()), "PNG")) << file;
  }

  // The grid's window may be the scroll area itself or may hold one as a child. Mouse positions
  // are meant for the viewport inside it, key presses for the area, so callers choose between the
  // two. Null when neither is found.
  QAbstractScrollArea* ViewOf(CMyReportCtrl& grid) {
    QWidget* w = platform::ui::WidgetOf(grid.GetSafeHwnd());
    if (!w) return nullptr;
    if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) return area;
    return w->findChild<QAbstractScrollArea*>();
  }
  // The visible in-place editor of the grid, null when none is open.
  QWidget* EditorOf(CMyReportCtrl& grid) {
    QAbstractScrollArea* view = ViewOf(grid);
    if (!view) return nullptr;
    // Combo boxes are looked for first, because an editable one has a line edit inside it that
    // could be mistaken for a plain text editor. Editors that are kept but hidden don't count.
    for (QComboBox* c : view->viewport()->findChildren<QComboBox*>())
      if (c->isVisible()) return c;
    // A line edit whose parent is a combo box is that combo's inner field, not an editor of its
    // own.
    for (QLineEdit* e : view->viewport()->findChildren<QLineEdit*>())
      if (e->isVisible() && !qobject_cast<QComboBox*>(e->parent())) return e;
    return nullptr;
  }
  // Clicks the cell with the mouse (left or right button).
  bool ClickCell(CMyReportCtrl& grid, CXTPReportRecord* record, int itemIndex,
                 Qt::MouseButton button = Qt::LeftButton) {
    // The rows are looked up after Populate, so that a record added or changed since the last one
    // is found through its present row.
    grid.Populate();
    SettleScreen(2);
    CXTPReportRow* row = RowOf(grid, record);
    CXTPReportColumn* column = ColumnOf(grid, itemIndex);
    if (!row || !column) return false;
    // Scrolling up or down comes before the row's rectangle is read. The loop below moves the grid
    // sideways only, so the top and bottom in r stay good and just the column is measured again.
    grid.EnsureVisible(row);
    const CRect r = grid.GetRowRect(row);
    QAbstractScrollArea* view = ViewOf(grid);
    if (!view) return false;
    // Scrolls as a user does until the cell lies right of the frozen columns
    // and inside the view.
    const int shown = view->viewport()->width();
    CRect c = grid.GetColumnRect(column);
    // At most three attempts. A frozen column at the left edge never passes the 170 limit, but it
    // doesn't move either: with the offset at 0 and left at 100 the new offset is max(0, -100),
    // again 0, and the cell is clicked where it lies.
    for (int tries = 0; tries < 3 && (c.IsRectEmpty() || c.right > shown || c.left < 170); ++tries) {
      // A column without a rectangle is searched for in steps of 400. With a view 500 wide, a
      // column at 520 to 610 shifts by 610 - 500 + 20 = 130 and ends at 390 to 480, 20 short of
      // the edge. One starting at 100 shifts by -100 and ends at 200, clear of the limit.
      const int shift = c.IsRectEmpty() ? 400 : c.right > shown ? c.right - shown + 20 : c.left - 200;
      grid.SetScrollOffsetH(std::max(0, grid.GetScrollOffsetH() + shift));
      SettleScreen(2);
      c = grid.GetColumnRect(column);
    }
    // An empty rectangle has no centre to click; a click at its coordinates would hit some other
    // cell.
    if (r.IsRectEmpty() || c.IsRectEmpty()) return false;
    const QPoint at((c.left + c.right) / 2, (r.top + r.bottom) / 2);
    QTest::mouseClick(view->viewport(), button, {}, at);
    SettleScreen(2);
    // The focused column shows where the click really landed, so a hit on a neighbour returns
    // false and the caller types nothing there. The log gives -1 when no column has the focus.
    if (grid.GetFocusedColumn() != column) {
      Log("click meant for column " + std::to_string(itemIndex) + " focused column " +
          std::to_string(grid.GetFocusedColumn() ? grid.GetFocusedColumn()->GetItemIndex() : -1));
      return false;
    }
    return true;
  }
  // Types the text key by key; letters outside ASCII come as key events that
  // carry only their text, as an input method delivers them.
  static void TypeText(QWidget* widget, const QString& text) {
    // Goes by UTF-16 unit. A Hangul syllable such as 주 is one unit and so one key press with its
    // release.
    for (const QChar ch : text) {
      if (ch.unicode() < 128) {
        QTest::keyClicks(widget, QString(ch));
      } else {
        // sendEvent delivers at once and doesn't take the event over, so both events can live on
        // the stack.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &release);
      }
    }
  }
  // Clicks the cell, presses F2 and types the text, then Enter; a combo
  // editor takes the item of that text.
  bool TypeCell(CMyReportCtrl& grid, CXTPReportRecord* record, int itemIndex, const QString& text) {
    // True means that the text and Enter were sent to an editor, not that the cell accepted them;
    // the callers read the cells back for that. False comes from a cell that can't be clicked,
    // from no editor opening after F2, or from a combo box that lacks the item.
    if (!ClickCell(grid, record, itemIndex)) return false;
    QAbstractScrollArea* view = ViewOf(grid);
    QTest::keyClick(view, Qt::Key_F2);
    SettleScreen(2);
    QWidget* editor = EditorOf(grid);
    if (!editor) return false;
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
      // An editable combo box is typed into like a text field. A fixed one must already offer the
      // text, so "int" has to be among its items; findText returns -1 otherwise and the cell is
      // given up with its editor still open.
      if (combo->isEditable()) {
        combo->lineEdit()->selectAll();
        TypeText(combo->lineEdit(), text);
        QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
      } else {
        const int at = combo->findText(text);
        if (at < 0) return false;
        combo->setCurrentIndex(at);
        QTest::keyClick(combo, Qt::Key_Return);
      }
    } else {
      // The cast holds because EditorOf returns either a combo box, handled above, or a line edit.
      auto* edit = static_cast<QLineEdit*>(editor);
      // Selecting everything makes the first typed letter replace the old text instead of adding
      // to it.
      edit->selectAll();
      TypeText(edit, text);
      QTest::keyClick(edit, Qt::Key_Return);
    }
    SettleScreen(3);
    return true;
  }
  // The cast needs a record derived from CMyReportRecordBase, and record must not be null. The
  // index is the item index that ColumnOf takes, whatever place the column has on the screen.
  static CString Cell(CXTPReportRecord* record, int itemIndex) {
    return static_cast<CMyReportRecordBase*>(record)->GetTextValue(itemIndex);
  }

  // Clicks the tab of the tab control whose index is given, as the mouse does.
  bool ClickTab(CXTPTabControl& tabs, int index) {
    QWidget* w = platform::ui::WidgetOf(tabs.GetSafeHwnd());
    if (!w) return false;
    // Probes the top 30 pixels until HitTest names the wanted tab, so no tab width has to be
    // known. Steps of 4 from the left find the tab near its left edge: one that begins at x 61 is
    // first hit at 62.
    for (int y = 2; y < 30; y += 3)
      for (int x = 2; x < w->width(); x += 4)
        if (tabs.HitTest(CPoint(x, y)) == index) {
          // Clicks 4 pixels further right than the first hit, to be inside the tab and not on its
          // border. The result is whether the selection followed the click, so a tab that refuses
          // to change also gives false.
          QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(x + 4, y));
          SettleScreen(3);
          return tabs.GetCurSel() == index;
        }
    return false;
  }
  // Presses a button or check box of the dialog as a click does.
  void Press(UINT id) {
    ::SendMessage(Item(id), BM_CLICK, 0, 0);
    // SendMessage has returned by now, so the button's handler is done; the wait lets the layout
    // and the painting catch up before anything is measured.
    SettleScreen(3);
  }
  // Drags the splitter bar from its centre to client x `to` with the mouse.
  void DragSplitter(int to) {
    QWidget* w = platform::ui::WidgetOf(dlg_->m_hWnd);
    const int y = 400;
    // Starts from the position the dialog holds now, so drags can follow one another without the
    // caller knowing where the last one ended.
    const QPoint from(dlg_->m_nTrackerPos, y);
    QTest::mousePress(w, Qt::LeftButton, {}, from);
    // Five moves on the way, the last one at the target: from 250 to 350 they are at 270, 290,
    // 310, 330 and 350. Multiplying before dividing keeps whole-number rounding from building up.
    for (int step = 1; step <= 5; ++step) QTest::mouseMove(w, QPoint(from.x() + (to - from.x()) * step / 5, y));
    QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(to, y));
    SettleScreen(4);
  }
  CXTPReportColumn* Col(CMyReportCtrl& grid, int itemIndex) { return ColumnOf(grid, itemIndex); }
  std::string MenuRows(CMyReportCtrl& grid) {
    std::string out;
    CXTPReportRows* rows = grid.GetRows();
    // Lists 14 rows at most. These are the rows the grid shows, so children of a closed group do
    // not appear, and a row without a record is passed over.
    for (int i = 0; i < rows->GetCount() && i < 14; ++i) {
      CXTPReportRow* row = rows->GetAt(i);
      CXTPReportRecord* rec = row->GetRecord();
      if (!rec) continue;
      out += "  row " + std::to_string(i) + (row->IsExpanded() ? " [open]" : " [shut]") + " idx=" + U8(Cell(rec, 1)) +
             " pos=" + U8(Cell(rec, 7)) + " eng=" + U8(Cell(rec, 9)) + " kor=" + U8(Cell(rec, 10)) +
             " code=" + U8(Cell(rec, 22)) + " ver=" + U8(Cell(rec, 23)) + "\n";
    }
    return out;
  }
  // Gives the cells from..to of one definition row, each followed by a bar. Data column n is item
  // n + 4, so 10 to 11 reads the sixth and the seventh data column.
  std::string FieldRow(int row, int from = 4, int to = 12) {
    std::string out;
    for (int c = from; c <= to; ++c) out += U8(Cell(dlg_->m_pColsRows[row], c)) + "|";
    return out;
  }
  // Writes a column as item, v or h for visible or hidden, width, and left-right edges:
  // "11:v80@700-780" is item 11, visible, 80 wide. The edges follow the scroll position, so they
  // can be negative. An index without a column is left out.
  std::string Columns(CMyReportCtrl& grid, int from, int to) {
    std::string out;
    for (int i = from; i <= to; ++i) {
      CXTPReportColumn* c = ColumnOf(grid, i);
      if (!c) continue;
      const CRect r = grid.GetColumnRect(c);
      out += std::to_string(i) + (c->IsVisible() ? ":v" : ":h") + std::to_string(c->GetWidth()) + "@" +
             std::to_string(r.left) + "-" + std::to_string(r.right) + " ";
    }
    return out;
  }
  // Each item appears as [text=item data]. The number after sel is a position counted from 0, not
  // item data, and is -1 when nothing is selected.
  std::string ComboItems(UINT id) {
    HWND h = Item(id);
    const int n = static_cast<int>(::SendMessage(h, CB_GETCOUNT, 0, 0));
    std::string out;
    for (int i = 0; i < n; ++i) {
      char16_t buf[300] = {};
      ::SendMessage(h, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(buf));
      out += "[" + U8(std::u16string(buf)) + "=" + std::to_string(::SendMessage(h, CB_GETITEMDATA, i, 0)) + "]";
    }
    return out + " sel=" + std::to_string(::SendMessage(h, CB_GETCURSEL, 0, 0));
  }
  // Lists what has been shown since boxes_.shown was last cleared, so a step that wants only its
  // own boxes clears the list first. Line breaks turn into slashes to keep the result on one log
  // line.
  std::string Boxes() {
    std::string out;
    for (const auto& b : boxes_.shown) out += "{" + U8(b.caption) + ": " + U8(b.text) + "}";
    for (char& c : out)
      if (c == '\n' || c == '\r') c = '/';
    return out;
  }
  void Log(const std::string& line) { std::printf("[try] %s\n", line.c_str()); }
  // The stored definition of a module as the settings database holds it.
  std::string DbModule(int menuIdx) {
    // Reads through a connection of its own, opened read-only, so it sees what the dialog has
    // committed and can't change it. Returns "?" when the database doesn't open and empty text
    // when there is no such module.
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(db_path_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return "?";
    sqlite3_stmt* st = nullptr;
    std::string out;
    if (sqlite3_prepare_v2(db,
                           "SELECT res_version, release_version, child_cnt, child_col_cnt, child_titles_eng, "
                           "col_types, child_cols, tab_titles, com_idx FROM APP_MENU_INFO WHERE menu_idx = ?",
                           -1, &st, nullptr) == SQLITE_OK) {
      sqlite3_bind_int(st, 1, menuIdx);
      if (sqlite3_step(st) == SQLITE_ROW)
        for (int i = 0; i < 9; ++i) {
          // The loop limit 9 is the number of columns in the SELECT, so the two change together. A
          // NULL column has no text and is shown as empty.
          const unsigned char* t = sqlite3_column_text(st, i);
          std::string v = t ? reinterpret_cast<const char*>(t) : "";
          for (char& c : v)
            if (c == '\n') c = '/';
          out += std::string(sqlite3_column_name(st, i)) + "=" + v + " ";
        }
    }
    // Finalize comes first, because sqlite3_close refuses while a statement is still open. After a
    // failed prepare st is null, which finalize accepts.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
  }
};

// One long session whose steps build on each other: the save in step 11 stores what steps 4 to 10
// typed, and step 12 opens a new dialog to read it back. EXPECT lets the walk go on after a miss,
// while ASSERT stops it where the next step would have no tab or cell to work on.
TEST_F(TryColDefShots, AsANewDeveloperUsesIt) {
  Seed();
  // A failed ASSERT inside Seed returned to this point, so without this check the test would go on
  // with no modules.
  if (HasFatalFailure()) return;
  // Questions raised from here on are answered with Yes, among them the one the Save button asks.
  boxes_.answer = IDYES;
  CPlugInColDefDlg& dlg = OpenBig(900);
  // 1. The open window.
  Log("title: " + U8(CString(dlg.GetWindowText())));
  Log("module code field: " + U8(ItemText(IDC_COLDEF_MODULE_CODE)));
  Log("modules: " + ComboItems(IDC_COLDEF_MODULES));
  Log("screens: " + ComboItems(IDC_COLDEF_SCREENS));
  Log("tabs: " + ComboItems(IDC_COLDEF_TABS));
  Log("menu tree:\n" + MenuRows(dlg.m_wndMenuGrid));
  Log("eng row: " + FieldRow(COLDEF_ROW_ENG));
  Log("types row: " + FieldRow(COLDEF_ROW_TYPES));
  // The stored version 16777217 is 0x01000001, and its four bytes are shown as 1.0.0.1.
  EXPECT_EQ(U8(ItemText(IDC_COLDEF_MODULE_CODE)), "shop.orders/1.0.0.1");
  Shot("try47_01_open");

  // 2. The second module picked in the module list, then the first again.
  Choose(IDC_COLDEF_MODULES, 901);
  SettleScreen();
  // Nothing has cleared the boxes yet, so this line also shows any that appeared while the dialog
  // opened.
  Log("after picking 901: code=" + U8(ItemText(IDC_COLDEF_MODULE_CODE)) + " cur=" + std::to_string(dlg.m_nCurMenuIdx) +
      " eng=" + FieldRow(COLDEF_ROW_ENG) + " boxes=" + Boxes());
  Shot("try47_02_module_stock");
  Choose(IDC_COLDEF_MODULES, 900);
  Log("db at start: " + DbModule(900));
  Log("back on 900: code=" + U8(ItemText(IDC_COLDEF_MODULE_CODE)) + " eng=" + FieldRow(COLDEF_ROW_ENG) +
      " boxes=" + Boxes());

  // 3. Two screens, then the right tab of screen 1 and back to the left one.
  Choose(IDC_COLDEF_SCREENS, 2);
  Log("screens=2: tabs " + ComboItems(IDC_COLDEF_TABS) + " count=" + std::to_string(dlg.m_nScreenCount));
  Choose(IDC_COLDEF_TABS, 2);
  Log("tab 1-right: idx=" + std::to_string(dlg.m_nTabIdx) + " eng=" + FieldRow(COLDEF_ROW_ENG) + " boxes=" + Boxes());
  Shot("try47_03_tab_right");
  Choose(IDC_COLDEF_TABS, 1);
  Log("tab 1-left: idx=" + std::to_string(dlg.m_nTabIdx) + " eng=" + FieldRow(COLDEF_ROW_ENG) + " boxes=" + Boxes());

  // 4. A seventh column typed in: English caption, Korean caption, type, field name.
  boxes_.shown.clear();
  CMyReportCtrl& fields = dlg.m_wndFieldGrid;
  ::SetWindowText(Item(IDC_COLDEF_COL_COUNT), u"7");
  // Here Click carries a notification code: EN_CHANGE reports an edited count, and it is sent once
  // the box already holds the new number.
  Click(IDC_COLDEF_COL_COUNT, EN_CHANGE);
  SettleScreen();
  Log("col count 7: count=" + std::to_string(dlg.m_nColCount) + " " + Columns(fields, 9, 12) +
      " col11 visible=" + std::to_string(Col(fields, 11) ? Col(fields, 11)->IsVisible() : -1));
  // Item 11 is the seventh data column. The log that follows reads the same column in the other
  // rows as well, to show what the dialog fills in from an English caption alone.
  EXPECT_TRUE(TypeCell(fields, dlg.m_pColsRows[COLDEF_ROW_ENG], 11, "Discount Rate"));
  Log("after English caption: " + std::string("eng=") + FieldRow(COLDEF_ROW_ENG, 10, 11) +
      " kor=" + FieldRow(COLDEF_ROW_KOR, 10, 11) + " chn=" + FieldRow(COLDEF_ROW_CHN, 10, 11) +
      " fields=" + FieldRow(COLDEF_ROW_FIELDS, 10, 11) + " widths=" + FieldRow(COLDEF_ROW_WIDTHS, 10, 11) +
      " types=" + FieldRow(COLDEF_ROW_TYPES, 10, 11));
  EXPECT_TRUE(TypeCell(fields, dlg.m_pColsRows[COLDEF_ROW_KOR], 11, QString::fromUtf8("할인율")));
  // The outcome is logged and not checked. If the editor is a combo box with fixed items, "int"
  // has to be one of them.
  const bool typed = TypeCell(fields, dlg.m_pColsRows[COLDEF_ROW_TYPES], 11, "int");
  Log(std::string("type typed: ") + (typed ? "yes" : "no") + " types=" + FieldRow(COLDEF_ROW_TYPES, 10, 11) +
      " constraints=" + FieldRow(COLDEF_ROW_CONSTRAINTS, 10, 11));
  EXPECT_TRUE(TypeCell(fields, dlg.m_pColsRows[COLDEF_ROW_FIELDS], 11, "discount_rate"));
  EXPECT_TRUE(TypeCell(fields, dlg.m_pColsRows[COLDEF_ROW_WIDTHS], 11, "80"));
  Log("after typing: eng=" + FieldRow(COLDEF_ROW_ENG, 10, 11) + " kor=" + FieldRow(COLDEF_ROW_KOR, 10, 11) +
      " fields=" + FieldRow(COLDEF_ROW_FIELDS, 10, 11) + " widths=" + FieldRow(COLDEF_ROW_WIDTHS, 10, 11) + " cols " +
      Columns(fields, 10, 12) + " boxes=" + Boxes());
  Shot("try47_04_typed_column");

  // 5. The splitter dragged to 350, the left panel hidden and shown again.
  DragSplitter(350);
  Log("after drag: pos=" + std::to_string(dlg.m_nTrackerPos) + " saved=" + std::to_string(dlg.m_nTrackerPosSaved) +
      " profile=" + std::to_string(ProfileInt(u"My-TrackerPos")));
  Shot("try47_05_splitter_350");
  Press(IDC_COLDEF_CHK_LEFT_PANEL);
  Log("left panel hidden: flag=" + std::to_string(dlg.m_bLeftPanel) + " pos=" + std::to_string(dlg.m_nTrackerPos) +
      " leftTab visible=" + std::to_string(dlg.m_wndLeftTab.IsWindowVisible()));
  Shot("try47_06_left_hidden");
  Press(IDC_COLDEF_CHK_LEFT_PANEL);
  Log("left panel shown: flag=" + std::to_string(dlg.m_bLeftPanel) + " pos=" + std::to_string(dlg.m_nTrackerPos));
  // Hiding and showing the panel has to bring back the place the drag gave the bar, not a default
  // one.
  EXPECT_EQ(dlg.m_nTrackerPos, 350);
  Shot("try47_07_left_shown");

  // 6. Hidden (zero-width) columns: off, then on again.
  Press(IDC_COLDEF_CHK_SHOW_HIDDEN);
  // Seven data columns end at item 11, so items 12 and 13 in this log show how columns beyond the
  // count are treated.
  Log("show hidden off: flag=" + std::to_string(dlg.m_bShowHidden) + " " + Columns(fields, 9, 13));
  Log("hidden off: scroll=" + std::to_string(fields.GetScrollOffsetH()) + " " + Columns(fields, 4, 11));
  Shot("try47_08_hidden_off");
  Press(IDC_COLDEF_CHK_SHOW_HIDDEN);
  Log("show hidden on: flag=" + std::to_string(dlg.m_bShowHidden) + " " + Columns(fields, 9, 13));
  Shot("try47_08b_hidden_on");

  // 7. A SQL column list pasted on the English row from data column 8 (the
  // column count raised to 12 first so that the pasted columns show).
  ::SetWindowText(Item(IDC_COLDEF_COL_COUNT), u"12");
  // Twelve data columns are items 5 to 16, which leaves room for the four pasted ones at items 12
  // to 15. The log reads up to 17, one past the end.
  Click(IDC_COLDEF_COL_COUNT, EN_CHANGE);
  Log("count 12: " + Columns(fields, 9, 17));
  // The four lines cover a type with a length, NOT NULL and NULL, a trailing comment, and a last
  // line without a comma.
  StrCopyTextToClipboard(
      u"[item_code] [varchar](20) NOT NULL,\n[qty] [int] NULL, -- count\n[price] [bigint],\n"
      u"[is_sold] [tinyint]",
      dlg.m_hWnd);
  // The left click scrolls to the cell and focuses it, so the right click below finds it in place.
  ASSERT_TRUE(ClickCell(fields, dlg.m_pColsRows[COLDEF_ROW_ENG], 12));
  UINT chosen = 0;
  std::string menuSeen;
  // Stands in for the user in the popup menu: it gets the menu and returns the command to run,
  // found by its caption. It has to be set before the right click and taken off after it, since it
  // refers to local variables and would answer later menus too.
  platform::ui::SetPopupMenuTestHook([&](const platform::ui::PopupMenuRequest& r) -> UINT {
    chosen = platform::ui::FindMenuCommand(r.menu, u"Paste SQL(Q)");
    menuSeen = "menu at " + std::to_string(r.x) + "," + std::to_string(r.y);
    return chosen;
  });
  ClickCell(fields, dlg.m_pColsRows[COLDEF_ROW_ENG], 12, Qt::RightButton);
  platform::ui::SetPopupMenuTestHook(nullptr);
  Log("paste sql: " + menuSeen + " chosen=" + std::to_string(chosen) + " eng=" + FieldRow(COLDEF_ROW_ENG, 11, 17) +
      " types=" + FieldRow(COLDEF_ROW_TYPES, 11, 17) + " fields=" + FieldRow(COLDEF_ROW_FIELDS, 11, 17) +
      " widths=" + FieldRow(COLDEF_ROW_WIDTHS, 11, 17) + " count=" + std::to_string(dlg.m_nColCount));
  Shot("try47_09_sql_pasted");

  // 8. A statement typed and RUN on tab 2 (screen 1, right).
  Choose(IDC_COLDEF_TABS, 2);
  boxes_.shown.clear();
  // Each line gives one row of the definition as KEY=list. The captions have three parts here, as
  // many as the types, where a stored list has one more; the log therefore starts at item 4 to
  // show where "Code" lands.
  SetItemText(IDC_COLDEF_SQL_TEXT,
              u"ENG=Code;Name;Qty\nKOR=코드;이름;수량\nTYPES=text;text;int\nFIELDS=code;name;qty\n"
              u"WIDTHS=80;160;60");
  Press(IDC_COLDEF_BTN_RUN);
  Log("run: boxes=" + Boxes() + " eng=" + FieldRow(COLDEF_ROW_ENG, 4, 8));
  Log("db after run: " + DbModule(900));
  Shot("try47_10_run_statement");
  Choose(IDC_COLDEF_TABS, 1);
  Log("kept eng after tab switch: " +
      U8(CString(dlg.m_pszKept[COLDEF_TEXT_ENG] ? dlg.m_pszKept[COLDEF_TEXT_ENG] : u"")).substr(0, 60) +
      " ... line2=" + [&] {
        std::string k = U8(CString(dlg.m_pszKept[COLDEF_TEXT_ENG] ? dlg.m_pszKept[COLDEF_TEXT_ENG] : u""));
        const size_t nl = k.find('\n');
        return nl == std::string::npos ? std::string("<none>") : k.substr(nl + 1, 40);
      }());
  Log("back on tab 1: eng=" + FieldRow(COLDEF_ROW_ENG, 4, 12) + " boxes=" + Boxes());

  // 9. A word and an error code added in the left panel.
  ASSERT_TRUE(ClickTab(dlg.m_wndLeftTab, 1));
  CMyReportCtrl& words = dlg.m_wndWordGrid;
  Log("word rows: " + std::to_string(words.GetRecords()->GetCount()) +
      " blank0=" + std::to_string(dlg.m_pNewWordRows[0] != nullptr));
  // Prefers the blank row for new words and falls back on the first record. With an empty grid and
  // no blank row word is null, and the typing is passed over.
  CXTPReportRecord* word = dlg.m_pNewWordRows[0]
                               ? dlg.m_pNewWordRows[0]
                               : (words.GetRecords()->GetCount() ? words.GetRecords()->GetAt(0) : nullptr);
  if (word) {
    EXPECT_TRUE(TypeCell(words, word, 8, "BTN_SAVE"));
    EXPECT_TRUE(TypeCell(words, word, 14, "Save"));
    EXPECT_TRUE(TypeCell(words, word, 15, QString::fromUtf8("저장")));
    Log("word typed: code=" + U8(Cell(word, 8)) + " eng=" + U8(Cell(word, 14)) + " kor=" + U8(Cell(word, 15)) +
        " rows now " + std::to_string(words.GetRecords()->GetCount()));
  }
  // Typing into cells 14 and 15 may have scrolled the grid sideways; the picture is to start at
  // its first columns.
  words.SetScrollOffsetH(0);
  Shot("try47_11_word_added");
  ASSERT_TRUE(ClickTab(dlg.m_wndLeftTab, 2));
  CMyReportCtrl& codes = dlg.m_wndCodeGrid;
  Log("code rows: " + std::to_string(codes.GetRecords()->GetCount()) +
      " blank=" + std::to_string(dlg.m_pNewCodeRow != nullptr));
  CXTPReportRecord* code = dlg.m_pNewCodeRow
                               ? static_cast<CXTPReportRecord*>(dlg.m_pNewCodeRow)
                               : (codes.GetRecords()->GetCount() ? codes.GetRecords()->GetAt(0) : nullptr);
  if (code) {
    EXPECT_TRUE(TypeCell(codes, code, 5, "ERR_NO_STOCK"));
    // The number goes into cell 14, while the log reads cell 8 too, the one the reopened dialog is
    // asked for as the code's value.
    EXPECT_TRUE(TypeCell(codes, code, 14, "1501"));
    Log("code typed: code=" + U8(Cell(code, 5)) + " value=" + U8(Cell(code, 8)) + " title/value=" + U8(Cell(code, 14)) +
        " type=" + U8(Cell(code, 9)) + " group=" + U8(Cell(code, 6)) + " rows now " +
        std::to_string(codes.GetRecords()->GetCount()));
  }
  Log("code grid columns: " + Columns(codes, 0, 19));
  // Here i is a position in the grid, not an item index, so the log pairs the two, and hidden
  // columns are listed as well.
  for (int i = 0; i < codes.GetColumns()->GetCount(); ++i) {
    CXTPReportColumn* c = codes.GetColumns()->GetAt(i);
    Log("  code col pos " + std::to_string(i) + " item " + std::to_string(c->GetItemIndex()) + " '" +
        U8(CString(c->GetCaption())) + "' w=" + std::to_string(c->GetWidth()) +
        (c->IsVisible() ? " shown" : " hidden") + "");
  }
  codes.SetScrollOffsetH(0);
  Shot("try47_12_code_added");

  // 10. The menu tree: a new module typed into the placeholder of group 1.
  ASSERT_TRUE(ClickTab(dlg.m_wndLeftTab, 0));
  // Widens the left panel, so that tree cells 9, 10 and 22 can be reached with little scrolling.
  DragSplitter(700);
  CMyReportCtrl& menu = dlg.m_wndMenuGrid;
  Log("menu tree before edit:\n" + MenuRows(menu));
  // The placeholder row for a new module. When there is none, the tree edit is left out and the
  // later look-up of module 902 comes back empty.
  CXTPReportRecord* place = dlg.m_pNewMenuRows[0];
  if (place) {
    EXPECT_TRUE(TypeCell(menu, place, 10, QString::fromUtf8("출고")));
    EXPECT_TRUE(TypeCell(menu, place, 9, "Shipping"));
    EXPECT_TRUE(TypeCell(menu, place, 22, "shop.ship"));
    Log("menu tree after edit:\n" + MenuRows(menu));
    // The clicks above went to another row of the tree, so the current module is logged again to
    // show whether they changed it.
    Log("after tree edit: code field=" + U8(ItemText(IDC_COLDEF_MODULE_CODE)) +
        " cur=" + std::to_string(dlg.m_nCurMenuIdx) + " version=" + std::to_string(dlg.m_curModule.version));
  }
  Shot("try47_13_menu_tree");

  // 10b. The language filter on Korean, the web menu type, then back.
  Choose(IDC_COLDEF_LANGUAGE, 2);
  Log("language Korean: eng row visible=" + std::to_string(RowOf(fields, dlg.m_pColsRows[COLDEF_ROW_ENG]) != nullptr) +
      " kor row visible=" + std::to_string(RowOf(fields, dlg.m_pColsRows[COLDEF_ROW_KOR]) != nullptr));
  Shot("try47_13b_language_korean");
  // All languages have to be back before the later steps, which click the English and the Chinese
  // row: ClickCell fails on a record that has no row.
  Choose(IDC_COLDEF_LANGUAGE, 0);
  Choose(IDC_COLDEF_MENU_TYPE, 2);
  Log("menu type 2: work tab visible=" + std::to_string(dlg.m_wndWorkTab.IsWindowVisible()) +
      " menu rows=" + std::to_string(dlg.m_wndMenuGrid.GetRows()->GetCount()));
  Shot("try47_13c_menu_type_web");
  Choose(IDC_COLDEF_MENU_TYPE, 1);
  Log("menu type 1 again: work tab visible=" + std::to_string(dlg.m_wndWorkTab.IsWindowVisible()) +
      " menu rows=" + std::to_string(dlg.m_wndMenuGrid.GetRows()->GetCount()) +
      " cur=" + std::to_string(dlg.m_nCurMenuIdx) + " code=" + U8(ItemText(IDC_COLDEF_MODULE_CODE)));
  Shot("try47_13d_menu_type_pc");

  // 10c. Tab titles of screen 1 typed on "하단 탭 타이틀", then an inserted column
  // from the field grid's popup menu.
  ASSERT_TRUE(ClickTab(dlg.m_wndWorkTab, 0));
  CMyReportCtrl& titles = dlg.m_wndTabTitleGrid;
  EXPECT_TRUE(TypeCell(titles, dlg.m_pTabRows[0], 2, "Order List"));
  EXPECT_TRUE(TypeCell(titles, dlg.m_pTabRows[1], 2, QString::fromUtf8("주문 목록")));
  EXPECT_TRUE(TypeCell(titles, dlg.m_pTabRows[0], 3, "Open;Print"));
  Log("tab titles: " + U8(Cell(dlg.m_pTabRows[0], 2)) + " / " + U8(Cell(dlg.m_pTabRows[1], 2)) + " / " +
      U8(Cell(dlg.m_pTabRows[2], 2)) + " menus " + U8(Cell(dlg.m_pTabRows[0], 3)));
  Shot("try47_13e_tab_titles");
  ASSERT_TRUE(ClickTab(dlg.m_wndWorkTab, 1));
  // Item 6 is the second data column. The log after the insert reads items 4 to 8, so the
  // captions, field names and widths can be seen to move together.
  ASSERT_TRUE(ClickCell(fields, dlg.m_pColsRows[COLDEF_ROW_ENG], 6));
  // Must be in place before the right click, and is removed straight after so that no later menu
  // is answered with this command.
  platform::ui::SetPopupMenuTestHook([&](const platform::ui::PopupMenuRequest& r) -> UINT {
    return platform::ui::FindMenuCommand(r.menu, u"Insert Column");
  });
  ClickCell(fields, dlg.m_pColsRows[COLDEF_ROW_ENG], 6, Qt::RightButton);
  platform::ui::SetPopupMenuTestHook(nullptr);
  Log("inserted column at 6: eng=" + FieldRow(COLDEF_ROW_ENG, 4, 8) + " fields=" + FieldRow(COLDEF_ROW_FIELDS, 4, 8) +
      " widths=" + FieldRow(COLDEF_ROW_WIDTHS, 4, 8) + " count=" + std::to_string(dlg.m_nColCount) + " cols " +
      Columns(fields, 5, 8));
  Shot("try47_13f_column_inserted");

  // 11. Save (the button asks first), then close with Cancel.
  ASSERT_TRUE(ClickTab(dlg.m_wndLeftTab, 0));
  boxes_.shown.clear();
  Press(IDC_COLDEF_BTN_SAVE);
  Log("save: boxes=" + Boxes());
  Log("db after save: " + DbModule(900));
  // 902 is the index that follows the seeded 900 and 901. The result is empty if the new module
  // was not stored or got another index.
  Log("db new module: " + DbModule(902));
  Shot("try47_14_saved");
  // Prints 1 while the window still exists after the save, and the steps below need it open.
  Log("closed: hwnd=" + std::to_string(dlg_ && dlg_->m_hWnd != nullptr));

  // 11b. Ctrl+S in the field grid after one more caption: saved without a question.
  Choose(IDC_COLDEF_TABS, 1);
  boxes_.shown.clear();
  // Ctrl+S is sent only if the caption went in. By then Enter has been sent to the editor, so the
  // key press goes to the grid's view.
  if (TypeCell(fields, dlg.m_pColsRows[COLDEF_ROW_CHN], 9, QString::fromUtf8("客户"))) {
    QTest::keyClick(ViewOf(fields), Qt::Key_S, Qt::ControlModifier);
    SettleScreen(3);
  }
  // The database is read right after the key press, so the text shows whether the save reached it.
  // A "?" stays when the database can't be read or the column is NULL.
  Log("ctrl+s: boxes=" + Boxes() + " db chn=" + [&] {
    sqlite3* db = nullptr;
    std::string v = "?";
    if (sqlite3_open_v2(db_path_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_stmt* st = nullptr;
      if (sqlite3_prepare_v2(db, "SELECT substr(child_titles_chn, 1, 40) FROM APP_MENU_INFO WHERE menu_idx = 900", -1,
                             &st, nullptr) == SQLITE_OK &&
          sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0))
        v = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      // The text was copied into v before this, because the pointer SQLite hands out ends with the
      // statement.
      sqlite3_finalize(st);
      sqlite3_close(db);
    }
    return v;
  }());
  // 11c. The bar dragged to the left edge: the panel flag goes off.
  DragSplitter(2);
  Log("drag to 2: flag=" + std::to_string(dlg.m_bLeftPanel) + " pos=" + std::to_string(dlg.m_nTrackerPos) +
      " leftTab visible=" + std::to_string(dlg.m_wndLeftTab.IsWindowVisible()) +
      " check=" + std::to_string(::SendMessage(Item(IDC_COLDEF_CHK_LEFT_PANEL), BM_GETCHECK, 0, 0)));
  Shot("try47_14b_dragged_to_edge");
  // The bar is picked up wherever the drag to the edge left it, and the log shows whether the
  // panel comes back with it.
  DragSplitter(300);
  Log("drag back to 300: flag=" + std::to_string(dlg.m_bLeftPanel) + " pos=" + std::to_string(dlg.m_nTrackerPos));
  // The references to the first dialog's grids end here; what follows goes through the newly
  // opened one.
  Click(IDCANCEL);
  SettleScreen();

  // 12. Opened again on the same module: is everything still there?
  boxes_.shown.clear();
  // A second dialog on the same database: what it shows now has come back from storage and not
  // from the first dialog's memory.
  CPlugInColDefDlg& again = OpenBig(900);
  Log("reopen: code=" + U8(ItemText(IDC_COLDEF_MODULE_CODE)) + " pos=" + std::to_string(again.m_nTrackerPos) +
      " count=" + std::to_string(again.m_nColCount));
  Log("reopen eng: " + FieldRow(COLDEF_ROW_ENG, 4, 16));
  Log("reopen kor: " + FieldRow(COLDEF_ROW_KOR, 4, 16));
  Log("reopen types: " + FieldRow(COLDEF_ROW_TYPES, 4, 16));
  Log("reopen fields: " + FieldRow(COLDEF_ROW_FIELDS, 4, 16));
  Log("reopen widths: " + FieldRow(COLDEF_ROW_WIDTHS, 4, 16));
  Log("reopen modules: " + ComboItems(IDC_COLDEF_MODULES));
  Log("reopen menu tree:\n" + MenuRows(again.m_wndMenuGrid));
  Log("reopen words: " + std::to_string(again.m_wndWordGrid.GetRecords()->GetCount()) +
      " codes: " + std::to_string(again.m_wndCodeGrid.GetRecords()->GetCount()));
  for (int i = 0; i < again.m_wndWordGrid.GetRecords()->GetCount() && i < 4; ++i)
    Log("  word " + U8(Cell(again.m_wndWordGrid.GetRecords()->GetAt(i), 8)) + " / " +
        U8(Cell(again.m_wndWordGrid.GetRecords()->GetAt(i), 14)) + " / " +
        U8(Cell(again.m_wndWordGrid.GetRecords()->GetAt(i), 15)));
  for (int i = 0; i < again.m_wndCodeGrid.GetRecords()->GetCount() && i < 4; ++i)
    Log("  code " + U8(Cell(again.m_wndCodeGrid.GetRecords()->GetAt(i), 5)) + " = " +
        U8(Cell(again.m_wndCodeGrid.GetRecords()->GetAt(i), 8)));
  Log("boxes: " + Boxes());
  Shot("try47_15_reopened");
  Choose(IDC_COLDEF_TABS, 2);
  Log("reopen tab 2 eng: " + FieldRow(COLDEF_ROW_ENG, 4, 8));
  Choose(IDC_COLDEF_TABS, 1);
  // tab_titles is the last but one column of DbModule, so the cut leaves it and com_idx. The
  // module must exist: for an empty result find gives npos, and substr throws on that.
  Log("reopen tab titles: " + U8(Cell(again.m_pTabRows[0], 2)) + " / " + U8(Cell(again.m_pTabRows[1], 2)) + " menus " +
      U8(Cell(again.m_pTabRows[0], 3)) + " db " + DbModule(900).substr(DbModule(900).find("tab_titles")));
  Shot("try47_16_reopened_tab2");
}

}  // namespace

namespace {

// A hidden (zero-width) column of a stored list, with "Show Hidden Column" on
// as the dialog opens by default: opened, one caption typed, saved, reopened.
TEST_F(TryColDefShots, HiddenColumnKeepsItsWidthThroughASave) {
  // In the widths 60;0;120 the middle column, Secret, is the hidden one. It is data column 2 and
  // so item 6 in the grid.
  ASSERT_TRUE(
      ExecDb("INSERT INTO APP_MENU_INFO (menu_idx, com_idx, app_idx, group_idx, menu_pos, menu_code, menu_title, "
             "title_eng, is_valid, child_cnt, child_col_cnt, child_titles_eng, col_types, col_fields, child_cols, "
             "res_version) VALUES (910, 0, 1, 1, 1, 'shop.keys', '키', 'Keys', 1, 1, 3, 'Keys;Id;Secret;Name', "
             "'int;text;text', 'id;secret;name', '60;0;120', 16777217)",
             910));
  boxes_.answer = IDYES;
  CPlugInColDefDlg& dlg = OpenBig(910);
  Log("opened: widths row " + FieldRow(COLDEF_ROW_WIDTHS, 5, 7) + " cols " + Columns(dlg.m_wndFieldGrid, 5, 7));
  Shot("try47_20_hidden_column");
  // The caption goes to the third column and leaves the hidden one alone. It gives the save a real
  // change, after which the whole width list can be compared.
  EXPECT_TRUE(TypeCell(dlg.m_wndFieldGrid, dlg.m_pColsRows[COLDEF_ROW_KOR], 7, QString::fromUtf8("이름")));
  Press(IDC_COLDEF_BTN_SAVE);
  Log("saved: " + Boxes() + " db " + DbModule(910));
  Click(IDCANCEL);
  CPlugInColDefDlg& again = OpenBig(910);
  Log("reopened: widths row " + FieldRow(COLDEF_ROW_WIDTHS, 5, 7) + " cols " + Columns(again.m_wndFieldGrid, 5, 7));
  const std::string stored = DbModule(910);
  // With hidden columns on display the grid may draw this one with some width. What is stored must
  // still be 0, or the column would stop being hidden after a single save.
  EXPECT_NE(stored.find("child_cols=60;0;120"), std::string::npos) << stored;

  // The empty right tab of screen 1 looked at and saved as it is.
  Choose(IDC_COLDEF_TABS, 2);
  Log("tab 2: types " + FieldRow(COLDEF_ROW_TYPES, 5, 8) + " widths " + FieldRow(COLDEF_ROW_WIDTHS, 5, 8) + " cols " +
      Columns(again.m_wndFieldGrid, 5, 8));
  Shot("try47_21_empty_tab");
  Press(IDC_COLDEF_BTN_SAVE);
  Log("saved empty tab: " + Boxes() + " db " + DbModule(910));
}

}  // namespace

namespace {

// The prepared database as it comes (no module of application 1): what a
// brand-new developer sees, a first list typed and saved, and reopened.
TEST_F(TryColDefShots, FirstOpenOnThePreparedDatabase) {
  boxes_.answer = IDYES;
  // Index 0 names no module, so the dialog decides for itself what to show.
  CPlugInColDefDlg& dlg = OpenBig(0);
  Log("fresh: title=" + U8(CString(dlg.GetWindowText())) + " code=" + U8(ItemText(IDC_COLDEF_MODULE_CODE)) +
      " cur=" + std::to_string(dlg.m_nCurMenuIdx) + " modules " + ComboItems(IDC_COLDEF_MODULES) + " count " +
      U8(ItemText(IDC_COLDEF_COL_COUNT)) + " work tab enabled=" + std::to_string(dlg.m_wndWorkTab.IsWindowEnabled()));
  Log("fresh menu tree:\n" + MenuRows(dlg.m_wndMenuGrid));
  Shot("try47_30_fresh_open");
  // Item 5 is the first data column. Whether typing works with no module picked is logged, not
  // required.
  const bool typed = TypeCell(dlg.m_wndFieldGrid, dlg.m_pColsRows[COLDEF_ROW_ENG], 5, "Name");
  Log(std::string("typed first caption: ") + (typed ? "yes" : "no") + " eng=" + FieldRow(COLDEF_ROW_ENG, 4, 6) +
      " fields=" + FieldRow(COLDEF_ROW_FIELDS, 4, 6));
  Press(IDC_COLDEF_BTN_SAVE);
  Log("fresh save: " + Boxes() + " cur=" + std::to_string(dlg.m_nCurMenuIdx) +
      " code=" + U8(ItemText(IDC_COLDEF_MODULE_CODE)));
  // A current index of 0 or less means that there is no module row to read.
  if (dlg.m_nCurMenuIdx > 0) Log("fresh db: " + DbModule(dlg.m_nCurMenuIdx));
  Shot("try47_31_fresh_saved");
  Click(IDCANCEL);
  // Read after the window was closed with Cancel, which is when the flag is written.
  Log("cancel wrote Last-ShowZeroCol=" + std::to_string(ProfileInt(u"Last-ShowZeroCol")));
  CPlugInColDefDlg& again = OpenBig(0);
  Log("fresh reopen: code=" + U8(ItemText(IDC_COLDEF_MODULE_CODE)) + " cur=" + std::to_string(again.m_nCurMenuIdx) +
      " modules " + ComboItems(IDC_COLDEF_MODULES) + " eng=" + FieldRow(COLDEF_ROW_ENG, 4, 6));
  Shot("try47_32_fresh_reopened");

  // A word added and saved, then selected and deleted with the Delete button.
  ASSERT_TRUE(ClickTab(again.m_wndLeftTab, 1));
  CMyReportCtrl& words = again.m_wndWordGrid;
  // The word is typed into the blank row at the end of the list, so the test can't go on without
  // one.
  ASSERT_NE(again.m_pNewWordRows[0], nullptr);
  CXTPReportRecord* word = again.m_pNewWordRows[0];
  EXPECT_TRUE(TypeCell(words, word, 8, "OK_BUTTON"));
  boxes_.shown.clear();
  Press(IDC_COLDEF_BTN_SAVE);
  // Opens the database anew on each call and so counts what has been committed by then. -1 means
  // that the count failed, which keeps it apart from an empty table.
  auto wordCount = [&] {
    sqlite3* db = nullptr;
    int n = -1;
    if (sqlite3_open_v2(db_path_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_stmt* st = nullptr;
      if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM WORD_CODE", -1, &st, nullptr) == SQLITE_OK &&
          sqlite3_step(st) == SQLITE_ROW)
        n = sqlite3_column_int(st, 0);
      sqlite3_finalize(st);
      sqlite3_close(db);
    }
    return n;
  };
  Log("word saved: " + Boxes() + " WORD_CODE rows=" + std::to_string(wordCount()));
  boxes_.shown.clear();
  // The click selects the row that the Delete button then works on. The boxes were cleared just
  // before, so the log holds the deletion's own question.
  ASSERT_TRUE(ClickCell(words, word, 8));
  Press(IDC_COLDEF_BTN_DELETE);
  Log("word deleted: " + Boxes() + " grid rows=" + std::to_string(words.GetRecords()->GetCount()) +
      " WORD_CODE rows=" + std::to_string(wordCount()));
  Shot("try47_33_word_deleted");

  // Find with a keyword typed into edit 597 and Enter.
  ::SetFocus(Item(IDC_COLDEF_KEYWORD));
  SetItemText(IDC_COLDEF_KEYWORD, u"Name");
  // Enter goes to the keyword box itself, after its text is set. The log then shows whether the
  // dialog took the keyword over and what it reported.
  QTest::keyClick(platform::ui::WidgetOf(Item(IDC_COLDEF_KEYWORD)), Qt::Key_Return);
  SettleScreen(3);
  Log("find: keyword=" + U8(again.m_strSearchKeyword) + " boxes=" + Boxes() + " eng=" + FieldRow(COLDEF_ROW_ENG, 4, 6));
}

}  // namespace

namespace {

// A module picked by clicking its row in the menu tree, an edit begun and
// escaped, then Escape on the window.
TEST_F(TryColDefShots, ModulePickedInTheTreeAndEscape) {
  Seed();
  if (HasFatalFailure()) return;
  CPlugInColDefDlg& dlg = OpenBig(900);
  CMyReportCtrl& menu = dlg.m_wndMenuGrid;
  CXTPReportRecord* stock = nullptr;
  // Walks the rows and not the records, so a module inside a closed group would not be found. Cell
  // 22 holds the module code; rows without a record are passed over.
  for (int i = 0; i < menu.GetRows()->GetCount(); ++i) {
    CXTPReportRecord* r = menu.GetRows()->GetAt(i)->GetRecord();
    if (r && Cell(r, 22) == u"shop.stock") stock = r;
  }
  ASSERT_NE(stock, nullptr);
  // A click on any cell of the row should do as a pick; cell 9 is the English title.
  ASSERT_TRUE(ClickCell(menu, stock, 9));
  Log("tree pick: code=" + U8(ItemText(IDC_COLDEF_MODULE_CODE)) + " cur=" + std::to_string(dlg.m_nCurMenuIdx) +
      " module combo sel=" + std::to_string(Selected(IDC_COLDEF_MODULES)) + " eng=" + FieldRow(COLDEF_ROW_ENG, 4, 6));
  Shot("try47_40_tree_pick");
  // An edit begun and left with Escape: the cell keeps its text, the window stays.
  CMyReportCtrl& fields = dlg.m_wndFieldGrid;
  ASSERT_TRUE(ClickCell(fields, dlg.m_pColsRows[COLDEF_ROW_ENG], 5));
  QTest::keyClick(ViewOf(fields), Qt::Key_F2);
  SettleScreen(2);
  // The keys go straight to the editor. If none opened they are left out, because an Escape
  // outside an editor is the window's own and closes it, which is tried further down.
  if (QWidget* editor = EditorOf(fields)) {
    QTest::keyClicks(editor, "xyz");
    QTest::keyClick(editor, Qt::Key_Escape);
  }
  SettleScreen(3);
  Log("escape in editor: window=" + std::to_string(::IsWindow(dlg.m_hWnd) && dlg.IsWindowVisible()) +
      " cell=" + U8(Cell(dlg.m_pColsRows[COLDEF_ROW_ENG], 5)));
  // Escape on the window closes it (and stores the show-hidden flag).
  Press(IDC_COLDEF_CHK_SHOW_HIDDEN);
  // Moves the focus out of the grid, so the next Escape can't be taken by a cell editor.
  QWidget* keyword = platform::ui::WidgetOf(Item(IDC_COLDEF_KEYWORD));
  QTest::mouseClick(keyword, Qt::LeftButton);
  SettleScreen(2);
  QWidget* focus = QApplication::focusWidget();
  Log(std::string("focus before escape: ") + (focus ? focus->metaObject()->className() : "none"));
  // Goes to whichever widget has the focus, as a real key press would, and to the dialog when none
  // has it.
  QTest::keyClick(focus ? focus : platform::ui::WidgetOf(dlg.m_hWnd), Qt::Key_Escape);
  SettleScreen(3);
  // IsWindow is asked first, so that a window already destroyed is not asked whether it is
  // visible.
  Log("escape on window: visible=" + std::to_string(::IsWindow(dlg.m_hWnd) && dlg.IsWindowVisible()) +
      " Last-ShowZeroCol=" + std::to_string(ProfileInt(u"Last-ShowZeroCol")));
}

}  // namespace

namespace {

// A column header dragged to another place, then saved with Ctrl+S.
TEST_F(TryColDefShots, ColumnDraggedThenSaved) {
  Seed();
  if (HasFatalFailure()) return;
  CPlugInColDefDlg& dlg = OpenBig(900);
  CMyReportCtrl& fields = dlg.m_wndFieldGrid;
  QAbstractScrollArea* view = ViewOf(fields);
  ASSERT_NE(view, nullptr);
  // Both rectangles are measured before the drag, while the columns stand in their first order:
  // item 6 is Date and item 8 is Amount.
  const CRect date = fields.GetColumnRect(ColumnOf(fields, 6));
  const CRect amount = fields.GetColumnRect(ColumnOf(fields, 8));
  // y 10 lies in the header. The drop point is 5 pixels inside Amount's right edge, in its right
  // half, so that Date is let go behind it.
  const QPoint from((date.left + date.right) / 2, 10), to(amount.right - 5, 10);
  QTest::mousePress(view->viewport(), Qt::LeftButton, {}, from);
  // The moves between press and release make this a drag and not a click on the header. The sixth
  // one ends on the drop point.
  for (int step = 1; step <= 6; ++step) QTest::mouseMove(view->viewport(), from + (to - from) * step / 6);
  QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, to);
  SettleScreen(4);
  std::string order;
  // Lists item indexes by position, so a moved column stands out of sequence: with Date behind
  // Amount the order would read 5,7,8,6.
  for (int i = 0; i < fields.GetColumns()->GetCount() && i < 12; ++i)
    order += std::to_string(fields.GetColumns()->GetAt(i)->GetItemIndex()) + ",";
  Log("after header drag: order " + order + " eng=" + FieldRow(COLDEF_ROW_ENG, 4, 10));
  Shot("try47_50_column_dragged");
  QTest::keyClick(view, Qt::Key_S, Qt::ControlModifier);
  SettleScreen(3);
  // Set beside the order logged above, the stored captions, types and widths show whether the save
  // took the new order. A result shorter than 260 characters is printed whole.
  Log("ctrl+s: " + Boxes() + " db " + DbModule(900).substr(0, 260));
}

}  // namespace
