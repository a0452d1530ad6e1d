// Field definitions of a module in the settings database: loading, refreshing
// the rows of a tab, saving, typed statements and pasted SQL column lists.
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "app_run_setting.h"
#include "authoring_db.h"
#include "coldef_records.h"
#include "coldef_statement.h"
#include "login_info.h"
#include "platform/ui/msgbox.h"
#include "plugin_coldef_dlg.h"
#include "settings_words.h"
#include "str_clipboard.h"
#include "str_lines.h"
#include "str_version.h"

namespace {

// Column-definition texts of the field-definition grid (its first five
// columns; the numbered columns follow) and of the tab-title grid.
constexpr const TCHAR kFieldGridColumns[] = u":$10;IDX:?0; 사용:?30;Language:#60; Title:60";
constexpr const TCHAR kTabTitleGridColumns[] = u":$10;Language:#/80; Title:/250; Context Menus:200";
constexpr int kTabTitleRows = 7;
// Item indexes 0 to 4 belong to the fixed columns, so numbered column n sits at item index n + 4.
// That offset is used again wherever a caption is turned into a cell.
constexpr int kFixedColumns = 5;
constexpr int kNumberedColumnWidth = 70;

// The language rows, in the order of the kept caption texts.
const TCHAR* const kLanguageNames[7] = {u"English",    u"한국어(KOR)", u"中國語(CHN)", u"日本語(JPN)",
                                        u"Vietnamese", u"Thailand",    u"My Locale"};
// Titles of the rows after the language rows.
const TCHAR* const kOtherRowTitles[5] = {u"Cell-Type", u"DB-필드명", u"폭(Width)", u"Flags", u"Constraints"};

bool IsBlank(TCHAR c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

// Keeps the first five columns of the field-definition grid and adds the
// numbered columns "1" to "125" (item indexes 5 to 129) again.
void ResetNumberedColumns(CMyReportCtrl& grid) {
  // Columns are removed from the end until five are left. This also drops any order or width the
  // user gave the numbered columns, because the new ones start in number order at the default
  // width.
  CXTPReportColumns* columns = grid.GetColumns();
  while (columns->GetCount() > kFixedColumns) columns->Remove(columns->GetAt(columns->GetCount() - 1));
  for (int n = 1; n <= VEXA_COLS_MAX_COLUMNS; ++n) {
    CString caption;
    caption.Format(u"%d", n);
    // Caption "1" gets item index 5 and caption "125" gets 129. SaveFieldDefines reverses this
    // with the same + 4, so both places have to change together.
    columns->Add(new CXTPReportColumn(n + 4, caption, kNumberedColumnWidth, TRUE, XTP_REPORT_NOICON, TRUE, TRUE));
  }
  grid.SetFreezeColumnsCount(kFixedColumns);
}

}  // namespace

// Closing first means a second call does not lose an open handle. A result of 0 means there is no
// handle to work with, and callers still run CloseConfigDB afterwards.
int CPlugInColDefCore::OpenConfigDB() {
  CloseConfigDB();
  m_pConfigDb = kv_authoring::OpenAuthoringDb(m_szConfigDbPath);
  return m_pConfigDb ? 1 : 0;
}

void CPlugInColDefCore::CloseConfigDB() { kv_authoring::CloseAuthoringDb(m_pConfigDb); }

// Builds both grids from nothing and records each row in m_pTabRows and m_pColsRows. The pointers
// are cleared before the grids are emptied, so none is left pointing at a row of the earlier
// content. The constraints row is created last, which is why the refresh, save and paste methods
// test that one pointer to learn whether the rows exist.
void CPlugInColDefCore::SetUpFieldGrids() {
  for (CVexaColsRecord*& row : m_pColsRows) row = nullptr;
  for (CVexaTabTitleRecord*& row : m_pTabRows) row = nullptr;
  for (bool& refused : m_bLineRefused) refused = false;
  m_wndFieldGrid.ResetContent(FALSE);
  m_wndFieldGrid.InitReportColumns2(kFieldGridColumns, 80, u';', 1, -1, 0);
  m_wndFieldGrid.SetFreezeColumnsCount(1);
  // Has to follow InitReportColumns2, because it keeps the first five columns that call laid out.
  // It also raises the frozen columns from one to five.
  ResetNumberedColumns(m_wndFieldGrid);
  m_wndTabTitleGrid.ResetContent(FALSE);
  m_wndTabTitleGrid.InitReportColumns2(kTabTitleGridColumns, 80, u';', 1, -1, 0);
  m_wndTabTitleGrid.SetFreezeColumnsCount(1);

  for (int i = 0; i < kTabTitleRows; ++i) {
    // The first screen's text goes whole into the English row at this point. RefreshFieldDefines
    // later splits it at ';' over the seven rows.
    auto* row = new CVexaTabTitleRecord(kLanguageNames[i], i == 0 ? m_strScreenTabTitles[0].GetString() : u"",
                                        i == 0 ? m_strScreenContextMenus[0].GetString() : u"", 0);
    m_wndTabTitleGrid.AddRecord(row);
    m_pTabRows[i] = row;
  }
  for (int i = 0; i < COLDEF_ROW_COUNT; ++i) {
    const bool language = i < COLDEF_ROW_TYPES;
    // Language rows get the codes 1 to 7 in the order of kLanguageNames, and the rows after them
    // share one code. The first of those, at i = COLDEF_ROW_TYPES, takes title 0, "Cell-Type".
    const DWORD code = language ? static_cast<DWORD>(i + 1) : VEXA_COLS_CODE_OTHER;
    const TCHAR* title = language ? kLanguageNames[i] : kOtherRowTitles[i - COLDEF_ROW_TYPES];
    // Constraints are separated by a tab, so a ';' inside a constraint does not split it. Loading
    // and saving that row must both use the tab.
    const TCHAR separator = i == COLDEF_ROW_CONSTRAINTS ? u'\t' : u';';
    // Indexing with COLDEF_TEXT_ENG + i works only while the grid rows and the kept texts are
    // numbered in the same order.
    auto* row =
        new CVexaColsRecord(code, 1, title, static_cast<int>(code), 0, m_pszKept[COLDEF_TEXT_ENG + i], separator, 0);
    m_wndFieldGrid.AddRecord(row);
    m_pColsRows[i] = row;
  }
  m_wndTabTitleGrid.Populate();
  m_wndFieldGrid.Populate();
}

// Splits the text into trimmed pieces first and writes to the rows only afterwards, so a refusal
// halfway changes nothing. Returns the number of rows reached, 0 for an empty text and -1 for a
// refusal. For example "Home; Edit ;;" gives "Home", "Edit" and an empty piece, and returns 3.
int CPlugInColDefCore::FillTabTitleRecords(LPCTSTR text, int cell, CVexaTabTitleRecord** rows, TCHAR separator) {
  if (!text || !*text || !rows) return 0;
  std::vector<CString> pieces;
  for (const TCHAR* p = text; *p;) {
    const TCHAR* end = p;
    while (*end && *end != separator) ++end;
    // The length is measured before trimming, so blanks around a piece count toward the limit.
    if (end - p > VEXA_TAB_TITLE_MAX_PIECE) return -1;  // refused: the rows stay as they were
    CString piece(p, static_cast<int>(end - p));
    int lead = 0;
    while (lead < piece.GetLength() && IsBlank(piece[lead])) ++lead;
    piece = piece.Mid(lead);
    piece.TrimRight(u" \t\r\n");
    pieces.push_back(piece);
    // At the end of the text p stays on the terminator instead of moving past it. A separator that
    // ends the text therefore adds no empty piece.
    p = *end ? end + 1 : end;
  }
  // One row per language: further pieces have no row to go to.
  const int used = static_cast<int>(pieces.size()) < kTabTitleRows ? static_cast<int>(pieces.size()) : kTabTitleRows;
  // Rows after the last piece are not touched. A caller that wants them blank has to clear them
  // first, as RefreshFieldDefines does.
  for (int i = 0; i < used; ++i)
    if (rows[i]) rows[i]->SetTextValue(cell, pieces[static_cast<size_t>(i)]);
  return used;
}

// Offers a left and a right tab for each screen. The list position counts from 0 while the item
// data counts from 1: with two screens the positions are 0 to 3 and the data 1 to 4, and the right
// tab of screen 2 is position 3 with data 4.
void CPlugInColDefCore::ResetTabList() {
  m_lstTabs.Reset();
  const int screens = m_nScreenCount < 1 ? 1 : m_nScreenCount > 4 ? 4 : m_nScreenCount;
  for (int m = 1; m <= screens; ++m) {
    CString left, right;
    left.Format(m == 1 ? u"%d. 화면(%d)-좌측 탭(*필수)" : u"%d. 화면(%d)-좌측 탭", 2 * m - 1, m);
    right.Format(m == 1 ? u"%d. 화면(%d)-우측 탭(*필수)" : u"%d. 화면(%d)-우측 탭", 2 * m, m);
    m_lstTabs.Add(left, static_cast<DWORD_PTR>(2 * m - 1));
    m_lstTabs.Add(right, static_cast<DWORD_PTR>(2 * m));
  }
  // The kept tab may lie beyond a module with fewer screens. With one screen the list has two
  // entries, so a kept index of 5 falls back to 0.
  if (m_nTabIdx < 0 || m_nTabIdx >= m_lstTabs.Count()) m_nTabIdx = 0;
  m_lstTabs.sel = m_nTabIdx;
  m_nTabValue = static_cast<int>(m_lstTabs.SelData(0));
}

namespace {

using kv_settings::Savepoint;
using kv_settings::Statement;

// Below this user level the load, refresh and save methods return before they change anything.
constexpr int kMinLevel = 50;
constexpr int kMaxTab = 7;  // four screens, a left and a right tab each

// Line n (from 1) of an LF-separated text; empty when the text is shorter.
CString LineOf(const TCHAR* text, int n) {
  if (!text || n < 1) return CString();
  const TCHAR* p = text;
  for (int i = 1; i < n; ++i) {
    while (*p && *p != u'\n') ++p;
    if (!*p) return CString();
    ++p;
  }
  const TCHAR* end = p;
  while (*end && *end != u'\n') ++end;
  return CString(p, static_cast<int>(end - p));
}

// Replaces line n (from 1) of a kept heap text; missing lines are added empty.
void ReplaceKeptLine(TCHAR*& kept, int n, const CString& line) {
  TCHAR empty[1] = {0};
  TCHAR* fresh = nullptr;
  int length = 0;
  StrReplaceTextByLineNum(kept ? kept : empty, n, line, &fresh, &length);
  // Without a new text the old one stays in place. The old text is freed only now because the new
  // one was made from it, and both must come from the malloc family as they are released with
  // free.
  if (!fresh) return;
  free(kept);
  kept = fresh;
}

// "code/a.b.c.d", or "code/a.b.c" when the lowest byte is 0.
CString CodeWithVersion(const CString& code, DWORD version) {
  CString text;
  const int a = static_cast<int>(version >> 24), b = static_cast<int>((version >> 16) & 0xFF),
            c = static_cast<int>((version >> 8) & 0xFF), d = static_cast<int>(version & 0xFF);
  if (d == 0)
    text.Format(u"%s/%d.%d.%d", code.GetString(), a, b, c);
  else
    text.Format(u"%s/%d.%d.%d.%d", code.GetString(), a, b, c, d);
  return text;
}

// The characters a module code does not keep (each becomes '.').
bool IsCodeSeparator(TCHAR c) {
  static const char16_t kChars[] = u" \t\r:;.,/-+&*^%$#@!<>?[]\\~";
  for (const char16_t* p = kChars; *p; ++p)
    if (*p == c) return true;
  return false;
}

// Copies at most units - 1 characters and terminates the result, so a longer code is cut. The
// buffer must have room for at least one unit, since units - 1 is computed without a sign.
void CopyCode(TCHAR* out, size_t units, const CString& code) {
  size_t n = static_cast<size_t>(code.GetLength());
  if (n > units - 1) n = units - 1;
  for (size_t i = 0; i < n; ++i) out[i] = code[static_cast<int>(i)];
  out[n] = 0;
}

// Empty texts keep their separators, so a text's position is preserved: four empty texts give
// three separators. The loading code depends on this when it assigns pieces by position.
CString Joined(const CString* texts, int count, TCHAR separator) {
  CString out;
  for (int i = 0; i < count; ++i) {
    if (i) out.AppendChar(separator);
    out.Append(texts[i]);
  }
  return out;
}

// The number a numbered column's caption shows; 0 for any other caption.
int CaptionNumber(const CString& caption) {
  // The bound is checked before multiplying, so n never exceeds 1000009 and cannot overflow an
  // int. An empty caption gives 0, which callers treat as not numbered.
  int n = 0;
  for (int i = 0; i < caption.GetLength(); ++i) {
    if (caption[i] < u'0' || caption[i] > u'9' || n > 100000) return 0;
    n = n * 10 + (caption[i] - u'0');
  }
  return n;
}

// Lets a text that was never loaded be used as an empty one. The result points into the kept text
// and is good only until that text is replaced or freed.
const TCHAR* Kept(TCHAR* const* kept, int index) { return kept[index] ? kept[index] : u""; }

// The kept-text columns of the module row, in the order of COLDEF_TEXT_ENG..
// COLDEF_TEXT_CONSTRAINTS.
const char* const kKeptColumns[COLDEF_TEXT_TAB_TITLES] = {"child_titles_eng", "child_titles_kor", "child_titles_chn",
                                                          "child_titles_jpn", "child_titles_vtn", "child_titles_tai",
                                                          "child_titles_my",  "col_types",        "col_fields",
                                                          "child_cols",       "col_flags",        "col_constraints"};

// What a module row is written with.
struct module_row_s {
  int app = 1;
  int menu = 0;  // the current menu index (0 or less: none yet)
  // Project, company and title reach the table only when a row is inserted. An update leaves the
  // stored ones alone.
  int project = 0;
  int company = 0;
  int columns = 125;
  int screens = 4;
  DWORD version = 0;
  bool full = true;  // a whole save: code, versions, tab titles and context menus too
  CString code;
  CString title;  // for a new row
  CString tabTitles;
  CString contextMenus;
  // Borrowed pointers in the order of kKeptColumns, so the texts they point to must not be
  // replaced before WriteModuleRow returns. A null is stored as an empty text.
  const TCHAR* texts[COLDEF_TEXT_TAB_TITLES] = {};
};

// A free menu index for a new module of the application: one above its
// largest, or, when another application's row already holds that index
// (menu_idx is the table's key), one above the largest of the table.
int NewMenuIndex(sqlite3* db, int app) {
  // If the application's largest index is 12, the first choice is 13. If another application
  // already holds 13 and the table's largest is 40, the result is 41. An application without rows
  // starts from 1 through the COALESCE.
  Statement mine(db, "SELECT COALESCE(MAX(menu_idx), 0) FROM APP_MENU_INFO WHERE app_idx = ?1");
  mine.BindInt(1, app);
  int next = mine.Step() == SQLITE_ROW ? static_cast<int>(mine.ColumnInt(0)) + 1 : 1;
  Statement taken(db, "SELECT 1 FROM APP_MENU_INFO WHERE menu_idx = ?1");
  taken.BindInt(1, next);
  if (taken.Step() == SQLITE_ROW) {
    Statement all(db, "SELECT COALESCE(MAX(menu_idx), 0) FROM APP_MENU_INFO");
    if (all.Step() == SQLITE_ROW) next = static_cast<int>(all.ColumnInt(0)) + 1;
  }
  return next;
}

// Updates the module's APP_MENU_INFO row or inserts a new one, then lets an
// older file's APP_MENU_VIEW table follow, all in one transaction. 1 when
// stored (the row's menu index in *menuOut), 0 when a statement failed
// (nothing changed).
int WriteModuleRow(sqlite3* db, const module_row_s& row, int* menuOut) {
  try {
    Savepoint sp(db);
    if (sp.startResult() != SQLITE_OK) return 0;
    bool found = false;
    // A positive index that this application does not have is treated like no index at all: the
    // row is inserted under a new one. The index handed back can therefore differ from row.menu.
    if (row.menu > 0) {
      Statement look(db, "SELECT 1 FROM APP_MENU_INFO WHERE app_idx = ?1 AND menu_idx = ?2");
      look.BindInt(1, row.app);
      look.BindInt(2, row.menu);
      found = look.Step() == SQLITE_ROW;
    }
    int menu = row.menu;
    std::string sql;
    if (found) {
      // The parameter numbers are fixed for both statements. The twelve kept texts take ?3 to ?14,
      // as 3 + i runs from 3 to 14, and the module code follows at ?15. Another kept text would
      // shift all the later numbers.
      sql = "UPDATE APP_MENU_INFO SET child_col_cnt = ?1, child_cnt = ?2";
      for (int i = 0; i < COLDEF_TEXT_TAB_TITLES; ++i)
        sql += std::string(", ") + kKeptColumns[i] + " = ?" + std::to_string(3 + i);
      // Both version columns share ?16. When this clause is left out, ?15 to ?18 do not occur in
      // the update, and ?19 and ?20 keep their numbers because SQLite allows gaps.
      if (row.full)
        sql += ", menu_code = ?15, res_version = ?16, release_version = ?16, tab_titles = ?17, context_menu = ?18";
      sql += " WHERE app_idx = ?19 AND menu_idx = ?20";
    } else {
      // The index is chosen inside the same transaction as the insert that uses it.
      menu = NewMenuIndex(db, row.app);
      sql = "INSERT INTO APP_MENU_INFO (child_col_cnt, child_cnt";
      for (int i = 0; i < COLDEF_TEXT_TAB_TITLES; ++i) sql += std::string(", ") + kKeptColumns[i];
      sql +=
          ", menu_code, res_version, release_version, tab_titles, context_menu, app_idx, menu_idx, project_idx, "
          "group_idx, is_valid, menu_type, width, height, bg_color, menu_title, menu_desc, child_titles, menu_url, "
          "menu_param, menu_link, menu_img1, menu_pos, wnd_type, com_idx) VALUES (?1, ?2";
      for (int i = 0; i < COLDEF_TEXT_TAB_TITLES; ++i) sql += ", ?" + std::to_string(3 + i);
      // The values must follow the column list above one for one. After ?21 for project_idx come
      // group_idx to height (0, 1, 0, 60, 60), the colour and the title, six empty texts for
      // menu_desc to menu_img1, then menu_pos 0, wnd_type 4 and the company.
      sql += ", ?15, ?16, ?16, ?17, ?18, ?19, ?20, ?21, 0, 1, 0, 60, 60, ?22, ?23, '', '', '', '', '', '', 0, 4, ?24)";
    }
    Statement st(db, sql.c_str());
    st.BindInt(1, row.columns);
    st.BindInt(2, row.screens);
    for (int i = 0; i < COLDEF_TEXT_TAB_TITLES; ++i) st.BindText(3 + i, row.texts[i] ? row.texts[i] : u"");
    // An insert names these four columns even when row.full is false, so they are bound then too.
    // This is why a caller that saves only the column texts still fills in code, version, tab
    // titles and context menus.
    if (row.full || !found) {
      st.BindText(15, row.code.GetString());
      st.BindInt(16, static_cast<long long>(row.version));
      st.BindText(17, row.tabTitles.GetString());
      st.BindText(18, row.contextMenus.GetString());
    }
    st.BindInt(19, row.app);
    st.BindInt(20, menu);
    if (!found) {
      st.BindInt(21, row.project);
      st.BindInt(22, 0xFFFFFF);  // white
      st.BindText(23, row.title.GetString());
      st.BindInt(24, row.company);
    }
    if (st.Exec() != SQLITE_OK) return 0;
    // Runs before the commit, so the module row and its copy in the older table are stored
    // together or not at all.
    if (!kv_authoring::MirrorMenuInfoToLegacyView(db, menu)) return 0;
    if (sp.Commit() != SQLITE_OK) return 0;
    // Set only after the commit, so after a failure the caller's variable still holds its earlier
    // value.
    if (menuOut) *menuOut = menu;
    return 1;
  } catch (...) {
    // Building the SQL text can throw, for instance when memory runs out. Callers see this as the
    // same 0 as a failed statement.
    return 0;
  }
}

}  // namespace

void CPlugInColDefCore::LoadData(int menuIndex, int tab) {
  if (UserLevel() < kMinLevel) return;
  if (OpenConfigDB()) {
    // One read transaction: the module, its words and codes as of one moment.
    Savepoint sp(m_pConfigDb);
    LoadDataFromDb(m_pConfigDb, menuIndex, tab);
    LoadLanguageCodeList(m_pConfigDb, 0, 0);
    LoadProjectCodeList(m_pConfigDb, m_pUser->project_idx, 0, 0);
    sp.Commit();
  }
  // The Savepoint lives in the inner block, so it is gone before the connection closes. The close
  // and the state change below run even when the database did not open.
  CloseConfigDB();
  OnCoreStateChanged();
}

void CPlugInColDefCore::LoadDataFromDb(sqlite3* db, int menuIndex, int tab) {
  if (UserLevel() < kMinLevel) return;
  // The old texts have to be released before the query below fills the same pointers, or they
  // would be lost.
  FreeKeptTexts();
  TCHAR code[VEXA_MENU_CODE_LEN] = {};
  // Only the part before the slash identifies the module: "shop.main/1.2.0" is looked up as
  // "shop.main".
  const int slash = m_strCodeField.Find(u'/');
  CopyCode(code, VEXA_MENU_CODE_LEN, slash < 0 ? m_strCodeField : m_strCodeField.Left(slash));
  // A menuIndex of 0 or less keeps the current module, so the same call also serves to reload it.
  if (menuIndex > 0) m_nCurMenuIdx = menuIndex;
  if (m_curModule.app_idx == 0) m_curModule.app_idx = 1;
  m_nTabIdx = tab < 0 ? 0 : tab;

  DWORD version = 0;
  int screens = 0, columns = 0;
  TCHAR** k = m_pszKept;
  const int found = GfxVexaGetChildTitlesAll(
      db, static_cast<int>(m_pUser->com_idx), m_curModule.app_idx, m_nCurMenuIdx, code, &version, &screens, &columns,
      &k[COLDEF_TEXT_TAB_TITLES], nullptr, &k[COLDEF_TEXT_CONTEXT], &k[COLDEF_TEXT_WIDTHS], &k[COLDEF_TEXT_FLAGS],
      &k[COLDEF_TEXT_TITLE], &k[COLDEF_TEXT_TYPES], &k[COLDEF_TEXT_FIELDS], &k[COLDEF_TEXT_CONSTRAINTS],
      &k[COLDEF_TEXT_KOR], &k[COLDEF_TEXT_ENG], &k[COLDEF_TEXT_JPN], &k[COLDEF_TEXT_CHN], &k[COLDEF_TEXT_VTN],
      &k[COLDEF_TEXT_THA], &k[COLDEF_TEXT_MY]);
  // With an index of 0 or less here, the next save finds no row to update and inserts one.
  m_nCurMenuIdx = found;
  m_curModule.menu_idx = found;
  m_curModule.version = version;

  // Counts outside 1 to 125 become 125 and counts below 5 become 5: 0 and 200 both give 125, 3
  // gives 5 and 40 stays 40. RefreshFieldDefines applies the same rule, since the count may have
  // changed in between.
  m_nColCount = columns < 1 || columns > VEXA_COLS_MAX_COLUMNS ? VEXA_COLS_MAX_COLUMNS : columns < 5 ? 5 : columns;
  m_nScreenCount = screens < 1 || screens > 4 ? 4 : screens;
  m_strModuleCode = code;
  // A module without a code gets one made from its indexes, such as "module.1.12" for application
  // 1 and menu 12.
  if (m_strModuleCode.IsEmpty()) m_strModuleCode.Format(u"module.%d.%d", m_curModule.app_idx, m_nCurMenuIdx);
  CopyCode(m_curModule.module_code, std::size(m_curModule.module_code), m_strModuleCode);
  m_lstModules.SelectByData(static_cast<DWORD_PTR>(m_nCurMenuIdx));

  m_lstScreens.Reset();
  for (int n = 1; n <= 4; ++n) {
    CString text;
    text.Format(u"%d", n);
    m_lstScreens.Add(text, static_cast<DWORD_PTR>(n));
  }
  m_lstScreens.sel = 0;
  // Must come before the refresh at the end, because it may set m_nTabIdx back to 0 when the
  // module has fewer tabs than asked for.
  ResetTabList();

  const TCHAR* sources[2] = {m_pszKept[COLDEF_TEXT_TAB_TITLES], m_pszKept[COLDEF_TEXT_CONTEXT]};
  CString* targets[2] = {m_strScreenTabTitles, m_strScreenContextMenus};
  for (int t = 0; t < 2; ++t) {
    for (int i = 0; i < 4; ++i) targets[t][i].Empty();
    const CString text = sources[t] ? sources[t] : u"";
    int start = 0;
    // Each screen has one CR-separated piece. For "A\rB" the first two screens are filled, then
    // start becomes 4, past the length of 3, and the loop ends with the other two left empty.
    for (int i = 0; i < 4 && start <= text.GetLength() && !text.IsEmpty(); ++i) {
      int end = text.Find(u'\r', start);
      if (end < 0) end = text.GetLength();
      targets[t][i] = text.Mid(start, end - start);
      targets[t][i].Trim();
      start = end + 1;
    }
  }
  RefreshFieldDefines(m_nTabIdx, 0, 1);
}

// Shows one tab: takes its line from every kept text, spreads it over the rows and then marks the
// rows unmodified. Whatever was edited in the rows is overwritten, so SaveFieldDefines has to run
// first if those edits are to be kept.
void CPlugInColDefCore::RefreshFieldDefines(int tab, int, int showVersion) {
  if (UserLevel() < kMinLevel || tab < 0 || tab > kMaxTab || !m_pColsRows[COLDEF_ROW_CONSTRAINTS]) return;
  // The columns are rebuilt before any text is set, because the field names and the widths below
  // are applied to the new columns.
  ResetNumberedColumns(m_wndFieldGrid);
  CXTPReportColumns* columns = m_wndFieldGrid.GetColumns();

  // Tabs 0 and 1 belong to screen 0, tabs 6 and 7 to screen 3. Both tabs of a screen share its
  // titles and context menus.
  const int screen = tab / 2;
  for (CVexaTabTitleRecord* row : m_pTabRows)
    if (row) row->SetTitle(u"");
  FillTabTitleRecords(m_strScreenTabTitles[screen], 2, m_pTabRows, u';');
  if (m_pTabRows[0]) m_pTabRows[0]->SetContextMenus(m_strScreenContextMenus[screen]);

  const int line = tab + 1;
  // A row that refuses its stored line shows empty rather than what it held
  // before (another tab or module).
  auto taken = [this](int row, bool ok) {
    // SaveFieldDefines reads this flag to avoid overwriting a stored line that could not be shown.
    m_bLineRefused[row] = !ok;
    if (!ok)
      for (int cell = VEXA_COLS_CELL_TAB_TITLE; cell <= VEXA_COLS_CELL_LAST; ++cell)
        m_pColsRows[row]->SetTextValue(cell, u"");
  };
  // Language rows start at cell 4, the last fixed column, so the first piece of their line is the
  // tab's own title and the numbered cells follow. The other rows start at cell 5.
  for (int i = COLDEF_ROW_ENG; i <= COLDEF_ROW_MY; ++i)
    taken(i, m_pColsRows[i]->SetUserTexts(LineOf(m_pszKept[COLDEF_TEXT_ENG + i], line), 4, 0, nullptr, u';', 0, 0, 0, 0,
                                          1) >= 0);

  m_nColCount = m_nColCount < 1 || m_nColCount > VEXA_COLS_MAX_COLUMNS ? VEXA_COLS_MAX_COLUMNS
                : m_nColCount < 5                                      ? 5
                                                                       : m_nColCount;
  m_strColCountField.Format(u"%d", m_nColCount);

  // SetDataTypes reports a refusal with 0, whereas SetUserTexts reports it with a negative number.
  // Hence the different test.
  taken(COLDEF_ROW_TYPES, m_pColsRows[COLDEF_ROW_TYPES]->SetDataTypes(LineOf(m_pszKept[COLDEF_TEXT_TYPES], line)) != 0);
  taken(COLDEF_ROW_FIELDS, m_pColsRows[COLDEF_ROW_FIELDS]->SetUserTexts(LineOf(m_pszKept[COLDEF_TEXT_FIELDS], line), 5,
                                                                        1, columns, u';', 0, 0, 0, 0, 1) >= 0);
  const CString widths = LineOf(m_pszKept[COLDEF_TEXT_WIDTHS], line);
  taken(COLDEF_ROW_WIDTHS,
        m_pColsRows[COLDEF_ROW_WIDTHS]->SetUserTexts(widths, 5, 0, nullptr, u';', 0, 0, 0, 0, 1) >= 0);
  // With an empty or refused line the columns keep the default width they were just created with.
  if (!widths.IsEmpty() && !m_bLineRefused[COLDEF_ROW_WIDTHS])
    m_wndFieldGrid.ResetColumnWidthByText(widths, 5, 70, m_bShowHidden ? 19 : 0, 0, u';');
  taken(COLDEF_ROW_FLAGS, m_pColsRows[COLDEF_ROW_FLAGS]->SetUserTexts(LineOf(m_pszKept[COLDEF_TEXT_FLAGS], line), 5, 0,
                                                                      nullptr, u';', 0, 0, 0, 0, 1) >= 0);
  taken(COLDEF_ROW_CONSTRAINTS,
        m_pColsRows[COLDEF_ROW_CONSTRAINTS]->SetUserTexts(LineOf(m_pszKept[COLDEF_TEXT_CONSTRAINTS], line), 5, 0,
                                                          nullptr, u'\t', 0, 0, 0, 0, 1) >= 0);

  // Passing 0 leaves the module-code field as the user typed it, which is what happens after a
  // typed statement is applied.
  if (showVersion) {
    m_dwDllVersion = StrText2VersionNumber(m_strDllVersion);
    m_strCodeField = CodeWithVersion(m_strModuleCode, m_curModule.version);
  }
  m_strRevisionField.Format(u"%d", m_pConfig ? m_pConfig->last_version : 0);
  // The rows now show the stored texts of the tab: only edits made from here
  // on mark them, so leaving the tab writes back only what was edited on it.
  for (CVexaTabTitleRecord* r : m_pTabRows)
    if (r) r->SetModified(0, -1, -1);
  for (CVexaColsRecord* r : m_pColsRows)
    if (r) r->SetModified(0, -1, -1);
  m_wndFieldGrid.Populate();
  m_wndTabTitleGrid.Populate();
  OnCoreStateChanged();
}

// Works in two stages: the rows are always written back into the kept texts, and the database is
// written only when toDb is set. The result is 1 only when the module row was stored, so a call
// without toDb returns 0 although the kept texts have changed.
int CPlugInColDefCore::SaveFieldDefines(int tab, int toDb, int* menuResult, int* wordCount) {
  if (UserLevel() < kMinLevel || tab < 0 || tab > kMaxTab || !m_pColsRows[COLDEF_ROW_CONSTRAINTS]) return 0;
  // The tab titles and context menus of the tab's screen from the tab-title rows.
  const int screen = tab / 2;
  CString titles[7];
  for (int i = 0; i < 7; ++i) titles[i] = m_pTabRows[i] ? m_pTabRows[i]->GetTitle() : CString();
  // All seven titles are joined, empty ones included, so each returns to its own language row on
  // the next refresh.
  m_strScreenTabTitles[screen] = Joined(titles, 7, u';');
  if (m_pTabRows[0]) m_strScreenContextMenus[screen] = m_pTabRows[0]->GetContextMenus();
  const CString tabTitles = Joined(m_strScreenTabTitles, 4, u'\r');
  const CString contextMenus = Joined(m_strScreenContextMenus, 4, u'\r');
  free(m_pszKept[COLDEF_TEXT_TAB_TITLES]);
  m_pszKept[COLDEF_TEXT_TAB_TITLES] =
      kv_settings::HeapText({tabTitles.GetString(), static_cast<size_t>(tabTitles.GetLength())});
  free(m_pszKept[COLDEF_TEXT_CONTEXT]);
  m_pszKept[COLDEF_TEXT_CONTEXT] =
      kv_settings::HeapText({contextMenus.GetString(), static_cast<size_t>(contextMenus.GetLength())});

  // The module code and version from the module-code field.
  CString field = m_strCodeField;
  field.Trim();
  // The length counts the version part as well. A field outside 4 to 50 characters is ignored, and
  // the earlier code and version stay in force.
  if (field.GetLength() >= 4 && field.GetLength() <= 50) {
    const int slash = field.Find(u'/');
    CString code = slash < 0 ? field : field.Left(slash);
    const CString versionText = slash < 0 ? CString() : field.Mid(slash + 1);
    for (int i = 0; i < code.GetLength(); ++i)
      if (IsCodeSeparator(code[i])) code.SetAt(i, u'.');
    // A module that has a code but no stored row yet keeps that code, whatever the field says.
    if (m_strModuleCode.IsEmpty() || m_nCurMenuIdx > 0) {
      m_strModuleCode = code;
      CopyCode(m_curModule.module_code, std::size(m_curModule.module_code), code);
      m_curModule.version = StrText2VersionNumber(versionText);
      m_strCodeField = CodeWithVersion(code, m_curModule.version);
      if (m_nCurMenuIdx > 0 && m_lstModules.sel >= 0 && m_lstModules.sel < m_lstModules.Count()) {
        CString& entry = m_lstModules.items[static_cast<size_t>(m_lstModules.sel)].text;
        // Only the part after the '@' is replaced, so the entry's title stays. An entry without
        // '@' is left unchanged.
        const int at = entry.Find(u'@');
        if (at >= 0) entry = entry.Left(at + 1) + m_strCodeField;
      }
    }
  }

  // The rows in the order the grid shows the numbered columns.
  std::vector<DWORD> cells;
  CXTPReportColumns* columns = m_wndFieldGrid.GetColumns();
  for (int i = 5; i < columns->GetCount(); ++i) {
    // The caption, not the position, tells which cell a column shows: caption "7" is cell 11. If
    // column 3 was dragged in front of column 1, the list starts 7, 5, 6, and the texts are saved
    // in that order. The next refresh then numbers them anew from 1.
    const int number = CaptionNumber(columns->GetAt(i)->GetCaption());
    if (number >= 1 && number <= VEXA_COLS_MAX_COLUMNS) cells.push_back(static_cast<DWORD>(number + 4));
  }
  const int line = tab + 1;
  // A row whose stored line was refused keeps that line until it is edited.
  auto keeps = [this](int row) { return m_bLineRefused[row] && !m_pColsRows[row]->IsModified(); };
  CString text;
  for (int i = COLDEF_ROW_ENG; i <= COLDEF_ROW_MY; ++i) {
    if (keeps(i)) continue;
    m_pColsRows[i]->GetUserTexts(&text, &cells, VEXA_COLS_CELL_TAB_TITLE, u';');
    ReplaceKeptLine(m_pszKept[COLDEF_TEXT_ENG + i], line, text);
  }
  if (!keeps(COLDEF_ROW_TYPES)) {
    m_pColsRows[COLDEF_ROW_TYPES]->GetDataTypes(&text, &cells, 0, u';');
    ReplaceKeptLine(m_pszKept[COLDEF_TEXT_TYPES], line, text);
  }
  if (!keeps(COLDEF_ROW_FIELDS)) {
    m_pColsRows[COLDEF_ROW_FIELDS]->GetUserTexts(&text, &cells, -1, u';');
    ReplaceKeptLine(m_pszKept[COLDEF_TEXT_FIELDS], line, text);
  }
  if (!keeps(COLDEF_ROW_WIDTHS)) {
    m_pColsRows[COLDEF_ROW_WIDTHS]->GetWidthTexts(&text, columns, &cells, u';');
    ReplaceKeptLine(m_pszKept[COLDEF_TEXT_WIDTHS], line, text);
  }
  if (!keeps(COLDEF_ROW_FLAGS)) {
    m_pColsRows[COLDEF_ROW_FLAGS]->GetUserTexts(&text, &cells, -1, u';');
    ReplaceKeptLine(m_pszKept[COLDEF_TEXT_FLAGS], line, text);
  }
  if (!keeps(COLDEF_ROW_CONSTRAINTS)) {
    m_pColsRows[COLDEF_ROW_CONSTRAINTS]->GetUserTexts(&text, &cells, -1, u'\t');
    ReplaceKeptLine(m_pszKept[COLDEF_TEXT_CONSTRAINTS], line, text);
  }

  int stored = 0;
  int words = 0;
  if (toDb) {
    if (OpenConfigDB()) {
      int failures = 0;
      const int menus = SaveMenuDataToFile(m_pConfigDb, &failures);
      // These two results are written only when the database opened, so the caller should set them
      // beforehand.
      if (menuResult) *menuResult = menus;
      words = SaveLanguageCodeList(m_pConfigDb, 0);
      if (wordCount) *wordCount = words;
      module_row_s row;
      row.app = m_curModule.app_idx ? m_curModule.app_idx : 1;
      row.menu = m_nCurMenuIdx;
      row.project = m_pConfig ? m_pConfig->project_idx : 0;
      row.company = m_pConfig ? m_pConfig->site_idx : 0;
      row.columns = m_nColCount;
      row.screens = m_nScreenCount;
      row.version = m_curModule.version;
      row.code = m_strModuleCode;
      row.title = Kept(m_pszKept, COLDEF_TEXT_TITLE);
      row.tabTitles = tabTitles;
      row.contextMenus = contextMenus;
      // The kept texts stay in place until WriteModuleRow returns, so lending the pointers is
      // enough.
      for (int i = 0; i < COLDEF_TEXT_TAB_TITLES; ++i) row.texts[i] = m_pszKept[i];
      int menu = 0;
      stored = WriteModuleRow(m_pConfigDb, row, &menu);
      if (stored) {
        // An insert assigns a new index. Keeping it makes the next save update this row instead of
        // inserting another.
        m_nCurMenuIdx = menu;
        m_curModule.menu_idx = menu;
        // A module stored for the first time joins the module list.
        LoadMenuGroupsFromDb(m_pConfigDb);
      }
    }
    // Only a stored definition is clean: a failed save keeps the rows marked.
    if (stored) {
      for (CVexaTabTitleRecord* r : m_pTabRows)
        if (r) r->SetModified(0, -1, -1);
      for (CVexaColsRecord* r : m_pColsRows)
        if (r) r->SetModified(0, -1, -1);
    }
    CloseConfigDB();
  }
  m_wndFieldGrid.RedrawControl();
  m_wndTabTitleGrid.RedrawControl();
  m_wndMenuGrid.RedrawControl();
  if (words > 0) m_wndWordGrid.RedrawControl();
  OnCoreStateChanged();
  return stored;
}

// Replaces the tab's line in the kept texts straight from a typed statement, bypassing the grid
// rows. A statement that does not parse changes nothing. The result is 1 only when the row was
// written to the database.
int CPlugInColDefCore::SaveFieldDefinesByText(int tab, LPCTSTR statement, int toDb, int*, int*) {
  if (UserLevel() < kMinLevel || tab < 0 || tab > kMaxTab) return 0;
  kv_authoring::coldef_statement_s values;
  if (kv_authoring::ParseColDefStatement(statement, &values) != 1) return 0;
  const int line = tab + 1;
  for (int i = 0; i < 7; ++i) {
    // A language the statement leaves out takes the English titles, so no language line is left
    // with the previous definition.
    const CString& value = values.values[i].IsEmpty() ? values.values[kv_authoring::COLDEF_KEY_ENG] : values.values[i];
    ReplaceKeptLine(m_pszKept[COLDEF_TEXT_ENG + i], line, value);
  }
  // Maps the statement keys onto the kept texts by their distance from the first one, so both
  // enumerations must list types to constraints in the same order.
  for (int key = kv_authoring::COLDEF_KEY_TYPES; key <= kv_authoring::COLDEF_KEY_CONSTR; ++key)
    ReplaceKeptLine(m_pszKept[COLDEF_TEXT_TYPES + key - kv_authoring::COLDEF_KEY_TYPES], line, values.values[key]);
  // The screens' tab titles stay as they are: a statement carries none.
  if (!toDb) return 0;
  int stored = 0;
  if (OpenConfigDB()) {
    module_row_s row;
    // Only the counts and the column texts of an existing row are updated. Its code, versions, tab
    // titles and context menus stay as stored.
    row.full = false;
    row.app = m_curModule.app_idx ? m_curModule.app_idx : 1;
    row.menu = m_nCurMenuIdx;
    row.project = m_pConfig ? m_pConfig->project_idx : 0;
    row.company = m_pConfig ? m_pConfig->site_idx : 0;
    row.columns = m_nColCount;
    row.screens = m_nScreenCount;
    row.version = m_curModule.version;
    row.code = m_strModuleCode;
    // Used only if the module has no row yet and one has to be inserted.
    row.tabTitles = Joined(m_strScreenTabTitles, 4, u'\r');
    row.contextMenus = Joined(m_strScreenContextMenus, 4, u'\r');
    for (int i = 0; i < COLDEF_TEXT_TAB_TITLES; ++i) row.texts[i] = m_pszKept[i];
    int menu = 0;
    stored = WriteModuleRow(m_pConfigDb, row, &menu);
    if (stored) {
      m_nCurMenuIdx = menu;
      m_curModule.menu_idx = menu;
    }
  }
  CloseConfigDB();
  return stored;
}

void CPlugInColDefCore::OnRunSqlCmdBtn() {
  CString text = m_strSqlField;
  text.Trim();
  // With nothing selected this is negative, and SaveFieldDefinesByText then refuses the call.
  const int tab = m_lstTabs.sel;
  if (text.IsEmpty()) {
    ShowMessage(u"칼럼 정의 구문을 입력해 주세요", u"ERROR", MB_OK | MB_ICONERROR);
    return;
  }
  if (ShowMessage(u"칼럼 정의 구문을 적용할까요?", u"QUESTION", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  const int result = SaveFieldDefinesByText(tab, text, 1, nullptr, nullptr);
  // The shown rows take the applied definition at once; left as they were,
  // they would be written back over it when the tab is left or saved.
  if (tab >= 0) RefreshFieldDefines(tab, 0, 0);
  if (result) {
    CString message;
    message.Format(u"Saved : %d (Menu : %d / Word : %d)", result, 0, 0);
    ShowMessage(message, u"INFORMATION", MB_OK | MB_ICONINFORMATION);
  } else {
    ShowMessage(u"Error", u"ERROR", MB_OK | MB_ICONERROR);
  }
}

// Writes the column list from the clipboard into the grid rows from the chosen cell onward. The
// kept texts are not changed here, so the paste lasts only if SaveFieldDefines runs before the
// next refresh. Returns 0, with the rows untouched, when the clipboard holds no column list.
int CPlugInColDefCore::PasteColumnSqlTexts(CXTPReportColumns* columns) {
  if (!m_pColsRows[COLDEF_ROW_CONSTRAINTS]) return 0;
  std::vector<kv_authoring::sql_column_s> list;
  const CString clip = StrGetTextFromClipboard(nullptr, FALSE);
  if (kv_authoring::ParseSqlColumnList(clip, &list) != 1) return 0;
  if (!columns) columns = m_wndFieldGrid.GetColumns();
  // The cell and row last selected; without a selection, those of the right
  // click that opened the grid's menu; the English row at the first column
  // when there is neither.
  const int lastCell = m_nLastSelCell >= 0 ? m_nLastSelCell : m_nClickedCol;
  const int lastRow = m_nLastSelRow >= 0 ? m_nLastSelRow : m_nClickedRow;
  // A click on a fixed column, or no cell at all, starts the paste at the first numbered column.
  int cell = lastCell < VEXA_COLS_CELL_FIRST ? VEXA_COLS_CELL_FIRST : lastCell;
  int target = lastRow < 0 ? COLDEF_ROW_ENG : lastRow;
  // A selection on the widths, flags or constraints row is moved up to the field-name row, since
  // column names have no place there.
  if (target > COLDEF_ROW_FIELDS) target = COLDEF_ROW_FIELDS;
  // On the English to Thailand rows, each pasted column fills in a full definition: all titles,
  // field name, width and type. On a later row only that row takes the names.
  const bool spread = target <= COLDEF_ROW_THA;
  for (const kv_authoring::sql_column_s& column : list) {
    // Names that do not fit before the last cell are dropped.
    if (cell >= VEXA_COLS_CELL_END) break;
    m_pColsRows[target]->SetTextValue(cell, column.name);
    if (spread) {
      for (int i = COLDEF_ROW_ENG; i <= COLDEF_ROW_MY; ++i) m_pColsRows[i]->SetTextValue(cell, column.name);
      m_pColsRows[COLDEF_ROW_FIELDS]->SetTextValue(cell, column.name);
      // SqlColumnCellType gets the address of width and may change it, so the type has to be
      // worked out before the width is written to the row and the column.
      int width = column.width;
      const CString type = kv_authoring::SqlColumnCellType(column.type, &width);
      CString widthText;
      widthText.Format(u"%d", width);
      m_pColsRows[COLDEF_ROW_WIDTHS]->SetTextValue(cell, widthText);
      // Find searches by item index, so the right column gets the width even after the user has
      // moved columns. A hidden column is shown again.
      if (CXTPReportColumn* c = columns->Find(cell)) {
        c->SetWidth(width);
        c->SetVisible(TRUE);
      }
      m_pColsRows[COLDEF_ROW_TYPES]->SetTextValue(cell, type);
    }
    ++cell;
  }
  // Continues from the cell after the last pasted one, so a shorter list does not leave the tail
  // of an earlier definition behind it.
  for (; cell <= VEXA_COLS_CELL_LAST_MOVING; ++cell) {
    for (int i = COLDEF_ROW_ENG; i <= COLDEF_ROW_MY; ++i) m_pColsRows[i]->SetTextValue(cell, u"");
    m_pColsRows[COLDEF_ROW_FIELDS]->SetTextValue(cell, u"");
    m_pColsRows[COLDEF_ROW_WIDTHS]->SetTextValue(cell, u"");
  }
  m_wndFieldGrid.RedrawControl();
  OnCoreStateChanged();
  return 1;
}
