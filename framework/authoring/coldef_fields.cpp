// Field definitions of a module in the settings database: loading, refreshing
// the rows of a tab, saving, typed statements and pasted SQL column lists.
#include <vector>

#include "authoring_db.h"
#include "coldef_records.h"
#include "plugin_coldef_dlg.h"

namespace {

// Column-definition texts of the field-definition grid (its first five
// columns; the numbered columns follow) and of the tab-title grid.
constexpr const TCHAR kFieldGridColumns[] = u":$10;IDX:?0; 사용:?30;Language:#60; Title:60";
constexpr const TCHAR kTabTitleGridColumns[] = u":$10;Language:#/80; Title:/250; Context Menus:200";
constexpr int kTabTitleRows = 7;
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
  CXTPReportColumns* columns = grid.GetColumns();
  while (columns->GetCount() > kFixedColumns) columns->Remove(columns->GetAt(columns->GetCount() - 1));
  for (int n = 1; n <= VEXA_COLS_MAX_COLUMNS; ++n) {
    CString caption;
    caption.Format(u"%d", n);
    columns->Add(new CXTPReportColumn(n + 4, caption, kNumberedColumnWidth, TRUE, XTP_REPORT_NOICON, TRUE, TRUE));
  }
  grid.SetFreezeColumnsCount(kFixedColumns);
}

}  // namespace

int CPlugInColDefCore::OpenConfigDB() {
  CloseConfigDB();
  m_pConfigDb = kv_authoring::OpenAuthoringDb(m_szConfigDbPath);
  return m_pConfigDb ? 1 : 0;
}

void CPlugInColDefCore::CloseConfigDB() { kv_authoring::CloseAuthoringDb(m_pConfigDb); }

void CPlugInColDefCore::LoadData(int, int) {}
void CPlugInColDefCore::LoadDataFromDb(sqlite3*, int, int) {}
void CPlugInColDefCore::RefreshFieldDefines(int, int, int) {}
int CPlugInColDefCore::SaveFieldDefines(int, int, int*, int*) { return 0; }
int CPlugInColDefCore::SaveFieldDefinesByText(int, LPCTSTR, int, int*, int*) { return 0; }
void CPlugInColDefCore::OnRunSqlCmdBtn() {}
int CPlugInColDefCore::PasteColumnSqlTexts(CXTPReportColumns*) { return 0; }

void CPlugInColDefCore::SetUpFieldGrids() {
  for (CVexaColsRecord*& row : m_pColsRows) row = nullptr;
  for (CVexaTabTitleRecord*& row : m_pTabRows) row = nullptr;
  m_wndFieldGrid.ResetContent(FALSE);
  m_wndFieldGrid.InitReportColumns2(kFieldGridColumns, 80, u';', 1, -1, 0);
  m_wndFieldGrid.SetFreezeColumnsCount(1);
  ResetNumberedColumns(m_wndFieldGrid);
  m_wndTabTitleGrid.ResetContent(FALSE);
  m_wndTabTitleGrid.InitReportColumns2(kTabTitleGridColumns, 80, u';', 1, -1, 0);
  m_wndTabTitleGrid.SetFreezeColumnsCount(1);

  for (int i = 0; i < kTabTitleRows; ++i) {
    auto* row = new CVexaTabTitleRecord(kLanguageNames[i], i == 0 ? m_strScreenTabTitles[0].GetString() : u"",
                                        i == 0 ? m_strScreenContextMenus[0].GetString() : u"", 0);
    m_wndTabTitleGrid.AddRecord(row);
    m_pTabRows[i] = row;
  }
  for (int i = 0; i < COLDEF_ROW_COUNT; ++i) {
    const bool language = i < COLDEF_ROW_TYPES;
    const DWORD code = language ? static_cast<DWORD>(i + 1) : VEXA_COLS_CODE_OTHER;
    const TCHAR* title = language ? kLanguageNames[i] : kOtherRowTitles[i - COLDEF_ROW_TYPES];
    const TCHAR separator = i == COLDEF_ROW_CONSTRAINTS ? u'\t' : u';';
    auto* row =
        new CVexaColsRecord(code, 1, title, static_cast<int>(code), 0, m_pszKept[COLDEF_TEXT_ENG + i], separator, 0);
    m_wndFieldGrid.AddRecord(row);
    m_pColsRows[i] = row;
  }
  m_wndTabTitleGrid.Populate();
  m_wndFieldGrid.Populate();
}

int CPlugInColDefCore::FillTabTitleRecords(LPCTSTR text, int cell, CVexaTabTitleRecord** rows, TCHAR separator) {
  if (!text || !*text || !rows) return 0;
  std::vector<CString> pieces;
  for (const TCHAR* p = text; *p;) {
    const TCHAR* end = p;
    while (*end && *end != separator) ++end;
    if (end - p > VEXA_TAB_TITLE_MAX_PIECE) return -1;  // refused: the rows stay as they were
    CString piece(p, static_cast<int>(end - p));
    int lead = 0;
    while (lead < piece.GetLength() && IsBlank(piece[lead])) ++lead;
    piece = piece.Mid(lead);
    piece.TrimRight(u" \t\r\n");
    pieces.push_back(piece);
    p = *end ? end + 1 : end;
  }
  // One row per language: further pieces have no row to go to.
  const int used = static_cast<int>(pieces.size()) < kTabTitleRows ? static_cast<int>(pieces.size()) : kTabTitleRows;
  for (int i = 0; i < used; ++i)
    if (rows[i]) rows[i]->SetTextValue(cell, pieces[static_cast<size_t>(i)]);
  return used;
}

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
  if (m_nTabIdx < 0 || m_nTabIdx >= m_lstTabs.Count()) m_nTabIdx = 0;
  m_lstTabs.sel = m_nTabIdx;
  m_nTabValue = static_cast<int>(m_lstTabs.SelData(0));
}
