// The menu tree of the column-definition dialog: the columns of the menu-tree
// grid, loading the groups, modules and sub-menus of the application from the
// settings database with the placeholder rows for new entries, saving the
// changed rows, and the module list of the module selector.
#include <map>
#include <string>

#include "app_run_setting.h"
#include "authoring_db.h"
#include "coldef_menu_records.h"
#include "login_info.h"
#include "platform/fs/path.h"
#include "platform/kits/ximage.h"
#include "plugin_coldef_dlg.h"
#include "rel_path.h"
#include "str_version.h"

namespace {

using kv_settings::Savepoint;
using kv_settings::Statement;

// Users below this level can neither load nor save the tree: the methods return 0 or leave before
// they touch the database.
constexpr int kMinLevel = 50;
// The first limit caps the stored groups that are read, the second is the row count up to which
// placeholders fill the grid. With 3 stored groups, 7 placeholder groups follow; with 10 or more,
// none do.
constexpr int kMaxGroups = 30;
constexpr int kPlaceholderGroups = 10;
// A module width or height of 20 or less counts as unset and gives way to that of its group.
constexpr int kMinModuleSize = 21;
constexpr int kNewWidth = 90;
constexpr int kNewHeight = 60;
constexpr int kPlaceholderStyle = 1;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kMagenta = 0xFF00FF;  // red and blue bytes 255, green 0
// A version packs four parts into one DWORD, one byte each with the major part highest, so
// 0x01000000 is 1.0.0.0. kDefaultVersionText spells the same version for the grid cell; change the
// two together.
constexpr DWORD kDefaultVersion = 0x01000000;
constexpr const TCHAR kPlaceholderCode[] = u"com.tarvel.?";
constexpr const TCHAR kDefaultVersionText[] = u"1.0.0.0";

// The entries are split at semicolons, and their order is the cell order that the row constructor
// builds. An entry inserted here without its cell there would shift the later captions against
// their values.
constexpr const TCHAR kMenuGridColumns[] =
    u":$#8;IDX:?0;com:?20;Use:25;Group:?0;Group:?0;Depth:?0;Pos:25;그룹명:?;Title-English:t140;Korean:80;"
    u"Chinese:?;Japanese:?;Vietnamese:?;Thailand:?;Home:20;Mobile:20;Top:20;Footer:20;Menu:80;Path:?80;"
    u"Module Name:120;Code;Version:>50;Module-ON:70;Parameter:50;Sub-Modules/Description:140;Image Ref:80;"
    u"Banner:80;Style:c70;:?100;Image:?100;Image:100;BGcolor:40;Text Color:40;Width:>50;Height:>50;Child:?;"
    u"Length:?";
constexpr const TCHAR kStyleConstraints[] = u"3:1 Grid;4:2 Grid;5:Tree+Grid;6:Grid+Chart;7:Grid+Track;8:Tree+Track";

// A missing user has level 0. Once a method has passed its kMinLevel check, m_pUser is therefore
// known to be non-null and is used without another test.
int Level(const login_info_s* user) { return user ? user->level : 0; }

// The folder part of a path, with its trailing separator; the program folder
// for an empty path or a bare name.
std::u16string FolderPart(LPCTSTR path) {
  // Null is turned into an empty string first, because building a u16string from a null pointer is
  // undefined. A path such as data/menu.db gives data/, while menu.db alone gives the program
  // folder.
  const std::u16string text = path ? path : u"";
  const size_t cut = text.find_last_of(u"\\/");
  if (text.empty() || cut == std::u16string::npos) return platform::ProgramFolderW();
  return text.substr(0, cut + 1);
}

bool IsAbsolute(const CString& path) {
  // A colon in second place or a leading slash makes a path absolute, so D:/img/a.png and
  // /img/a.png are, and img/a.png is not. The length is tested before each character is read.
  const int n = path.GetLength();
  return (n >= 2 && path[1] == u':') || (n >= 1 && path[0] == u'/');
}

// A stored relative path resolved against the base folder.
CString Resolve(const std::u16string& rel, const CString& base) {
  // An empty stored path stays empty. Resolved against the base it could come out as the folder
  // itself, and the caller would then try to load that as a picture.
  if (rel.empty()) return CString();
  TCHAR out[260] = {};
  Rel2Abs(rel.c_str(), out, base, FALSE, nullptr);
  return CString(out);
}

// A path of a cell made relative to the base folder before it is stored; a
// path that is already relative is stored as it is.
CString MakeRelative(const CString& path, const CString& base) {
  // With no base folder there is nothing to be relative to, so an absolute path is stored
  // unchanged as well.
  if (!IsAbsolute(path) || base.IsEmpty()) return path;
  CString folder = base;
  // The base comes from FolderPart with its trailing separator, which is cut off before the
  // conversion. The length test leaves at least one character, so a base of just / survives.
  while (folder.GetLength() > 1 && (folder[folder.GetLength() - 1] == u'\\' || folder[folder.GetLength() - 1] == u'/'))
    folder = folder.Left(folder.GetLength() - 1);
  TCHAR out[260] = {};
  Abs2Rel(path, out, folder, nullptr, nullptr);
  return CString(out);
}

CString VersionText(DWORD version) {
  TCHAR out[32] = {};
  StrNumber2VersionText(version, out, 4, 0, u'.');
  return CString(out);
}

CString Trimmed(const CString& text) {
  // Trim works on the string it is called on, so a copy is trimmed and the caller's text keeps its
  // blanks.
  CString copy = text;
  copy.Trim();
  return copy;
}

// The column numbers passed to these helpers are zero-based places in the SELECT list. A column
// inserted in the middle of a query shifts the numbers after it, and nothing but the wrong cells
// would show it.
CString Col(const Statement& st, int column) { return CString(st.ColumnText(column).c_str()); }
int ColI(const Statement& st, int column) { return static_cast<int>(st.ColumnInt(column)); }
COLORREF ColC(const Statement& st, int column) { return static_cast<COLORREF>(st.ColumnInt(column)); }

// The cast gives null for a null record and for a record of another class, so callers test the
// result before using it.
CVexaColDefReportRecord* AsMenuRow(CXTPReportRecord* record) { return dynamic_cast<CVexaColDefReportRecord*>(record); }

// The count of a row's visible children with a Korean title.
int TitledChildCount(CXTPReportRecord* record) {
  // GetChilds is reached only after HasChildren has confirmed that there are children to count.
  if (!record->HasChildren()) return 0;
  int count = 0;
  CXTPReportRecords* children = record->GetChilds();
  for (int i = 0; i < children->GetCount(); ++i) {
    CVexaColDefReportRecord* child = AsMenuRow(children->GetAt(i));
    // The blank placeholder module has no Korean title and hidden rows are deleted ones, so
    // neither counts: a group with 3 titled modules, 1 hidden module and its placeholder gives 3
    // if the hidden one is among the titled, 2.
    if (child && child->IsVisible() && !Trimmed(child->GetTitleKor()).IsEmpty()) ++count;
  }
  return count;
}

long long MaxIndex(sqlite3* db, const char* sql) {
  Statement st(db, sql);
  // MAX over an empty table still returns one row, holding NULL, which SQLite reads as integer 0.
  // An empty table thus gives 0, and the first new index becomes 1. A failed query gives 0 too.
  return st.Step() == SQLITE_ROW ? st.ColumnInt(0) : 0;
}

// The values of a row that the save writes.
struct RowValues {
  // An index of 0 means the row has no database record yet; the save then inserts it, and
  // otherwise updates the record with that index.
  int index, company, use, position, groupIndex;
  CString kor, eng, chn, jpn, vtn, tha;
  int home, mobile, top, footer;
  COLORREF bg, text;
  int width, height, style, children;
  DWORD version;
  CString link, image, code, parameter, subModules, menu, imageRef, banner, modulesOn;
};

}  // namespace

LPCTSTR CPlugInColDefCore::MenuGridColumnText() { return kMenuGridColumns; }
LPCTSTR CPlugInColDefCore::MenuStyleConstraints() { return kStyleConstraints; }

void CPlugInColDefCore::SetUpMenuGrid() {
  m_wndMenuGrid.ResetContent(FALSE);
  // The slots hold plain pointers to records of the grid, so they are emptied whenever its content
  // is reset. Left alone, they would point to rows that are gone.
  for (CVexaColDefReportRecord*& slot : m_pNewMenuRows) slot = nullptr;
  m_wndMenuGrid.InitReportColumns2(kMenuGridColumns, 80, u';', 1, -1, 0);
  m_wndMenuGrid.ResetColumnConstraints(COLDEF_MENU_CELL_STYLE, kStyleConstraints, nullptr, TRUE);
  // The first four columns, from the marker to Use, stay in view while the rest of the wide grid
  // scrolls sideways.
  m_wndMenuGrid.SetFreezeColumnsCount(4);
}

// ---- the module list --------------------------------------------------------

void CPlugInColDefCore::LoadMenuGroupsFromDb(sqlite3* db) {
  // The list is emptied before the database is looked at, so a call with null leaves an empty list
  // and still reports the change of state.
  m_lstModules.Reset();
  if (!db) {
    OnCoreStateChanged();
    return;
  }
  int firstMenuIdx = 0;
  {
    Savepoint sp(db);
    // The LEFT JOIN gives modules without a matching group NULL in the G columns. The test for
    // G.group_idx IS NULL is what keeps them: comparing G.app_idx alone would drop those rows
    // again.
    Statement st(db,
                 "SELECT G.group_pos, G.group_idx, M.menu_pos, M.menu_idx, M.res_version, M.release_version, "
                 "M.menu_title, M.title_eng, M.menu_code FROM APP_MENU_INFO M LEFT JOIN APP_MENU_GROUP G ON "
                 "G.group_idx = M.group_idx WHERE M.app_idx = ?1 AND (G.app_idx = ?1 OR G.group_idx IS NULL) "
                 // Modules of no stored group (a definition saved before its
                 // module was placed in the tree) come last, so they stay
                 // reachable.
                 "ORDER BY G.group_idx IS NULL, G.group_pos, G.group_idx, M.menu_pos, M.menu_idx");
    st.BindInt(1, 1);
    // A NULL group_idx reads as 0, which differs from the starting -1, so modules without a group
    // open a number of their own even when no grouped module comes before them.
    long long lastGroup = -1;
    int groupNumber = 0;
    int moduleNumber = 0;
    while (st.Step() == SQLITE_ROW) {
      const long long groupIdx = st.ColumnInt(1);
      // The rows arrive sorted by group, so a change of index starts the next group and restarts
      // the module count. Modules of groups 7, 7 and 9 are numbered 1.1, 1.2 and 2.1; the numbers
      // are places in the list, not stored indexes.
      if (groupIdx != lastGroup) {
        lastGroup = groupIdx;
        ++groupNumber;
        moduleNumber = 0;
      }
      ++moduleNumber;
      const int menuIdx = ColI(st, 3);
      const long long res = st.ColumnInt(4);
      const long long release = st.ColumnInt(5);
      // The release version wins when it is set, then the resource version, then the default. Zero
      // or negative values count as not set.
      const DWORD version =
          release >= 1 ? static_cast<DWORD>(release) : (res >= 1 ? static_cast<DWORD>(res) : kDefaultVersion);
      const CString title = Col(st, 7);
      const CString code = Col(st, 8);
      // The four bytes are taken apart from the top, and a last part of zero is left out of the
      // text: 0x01020300 shows as 1.2.3 and 0x01020304 as 1.2.3.4.
      const int a = static_cast<int>(version >> 24), b = static_cast<int>((version >> 16) & 0xFF),
                c = static_cast<int>((version >> 8) & 0xFF), d = static_cast<int>(version & 0xFF);
      // The first module of a group is marked with a plus, the others are set in by two blanks.
      const TCHAR* lead = moduleNumber == 1 ? u"+" : u"  ";
      CString text;
      if (d)
        text.Format(u"%s%d.%d - %s @%s/%d.%d.%d.%d", lead, groupNumber, moduleNumber, title.GetString(),
                    code.GetString(), a, b, c, d);
      else
        text.Format(u"%s%d.%d - %s @%s/%d.%d.%d", lead, groupNumber, moduleNumber, title.GetString(), code.GetString(),
                    a, b, c);
      // The item carries the menu index as its data, and SelectByData below finds the module by
      // it, so the wording of the text can change freely.
      m_lstModules.Add(text, static_cast<DWORD_PTR>(menuIdx));
      if (m_lstModules.Count() == 1) firstMenuIdx = menuIdx;
    }
    sp.Commit();
  }
  if (m_lstModules.Count() > 0) {
    // The module of the current record is the one whose definition the
    // dialog holds: it becomes the current menu index when none is set. The
    // selection shows the current module, else the first of the list. A
    // first module that was never loaded is not made current, so that a save
    // of the field definitions never writes an empty definition over it.
    if (m_nCurMenuIdx <= 0 && m_curModule.menu_idx > 0) m_nCurMenuIdx = m_curModule.menu_idx;
    const int preset = m_nCurMenuIdx > 0 ? m_nCurMenuIdx : firstMenuIdx;
    m_lstModules.SelectByData(static_cast<DWORD_PTR>(preset));
  }
  OnCoreStateChanged();
}

void CPlugInColDefCore::LoadMenuGroupsFromDb() {
  if (Level(m_pUser) < kMinLevel) return;
  // The connection is opened here only if none is open, and closed only by the call that opened
  // it. Closing it regardless would take it away from a caller still working on it. The other
  // methods that open the database follow the same rule.
  const bool own = m_pConfigDb == nullptr;
  if (own && !OpenConfigDB()) return;
  LoadMenuGroupsFromDb(m_pConfigDb);
  if (own) CloseConfigDB();
}

// ---- loading the tree -------------------------------------------------------

int CPlugInColDefCore::LoadSettingsFromFile(int withLists, char*) {
  if (Level(m_pUser) < kMinLevel) return 0;
  const bool own = m_pConfigDb == nullptr;
  if (own && !OpenConfigDB()) return 0;
  sqlite3* db = m_pConfigDb;
  int count = 0;
  {
    // The calls below open savepoints of their own. SQLite nests them, so their commits stay
    // inside this outer one, and the tree and the lists are read within a single transaction.
    Savepoint sp(db);
    // The folder that holds the settings file is the base for relative module and image paths; the
    // folder of the configuration database serves when no settings file is set.
    count = LoadSettingsFromFile(db, m_szSettingsFile[0] ? m_szSettingsFile : m_szConfigDbPath, nullptr);
    LoadMenuGroupsFromDb(db);
    if (withLists) {
      LoadLanguageCodeList(db, 0, 0);
      LoadProjectCodeList(db, m_pUser->project_idx, 0, 0);
    }
    sp.Commit();
  }
  // The block above ends the savepoint first, because it works on the connection that is closed
  // here.
  if (own) CloseConfigDB();
  return count;
}

int CPlugInColDefCore::LoadSettingsFromFile(sqlite3* db, LPCTSTR folderPath, char*) {
  if (Level(m_pUser) < kMinLevel || !db) return 0;
  const CString base(FolderPart(folderPath).c_str());
  // The base folder is remembered so that the save turns paths back into relative ones against the
  // same folder that resolved them here.
  m_strMenuBaseFolder = base;
  // The rows go with the grid's records; the placeholder slots point into them.
  for (CVexaColDefReportRecord*& slot : m_pNewMenuRows) slot = nullptr;
  m_wndMenuGrid.ResetContent(FALSE);

  // Without a current module the application index falls back to 1. The save uses the same rule,
  // so both work on the same set of rows.
  const int app = m_curModule.app_idx > 0 ? m_curModule.app_idx : 1;
  const int userCompany = static_cast<int>(m_pUser->com_idx);
  Savepoint sp(db);

  // The company: the user's when it owns groups of the application, else the
  // first one met; with no group of that company at all, every company's.
  int company = userCompany;
  {
    Statement st(db, "SELECT com_idx FROM APP_MENU_GROUP WHERE app_idx = ?1 ORDER BY group_pos, group_idx");
    st.BindInt(1, app);
    bool found = false, any = false;
    int firstMet = 0;
    while (st.Step() == SQLITE_ROW) {
      // Say the groups belong to companies 5, 5 and 8. A user of company 8 keeps 8, since it is
      // found; a user of company 3 gets 5, the first one met. With no groups for the application,
      // the user's own company stays.
      const int c = ColI(st, 0);
      if (!any) firstMet = c;
      any = true;
      if (c == userCompany) found = true;
    }
    if (any && !found) company = firstMet;
  }
  bool allCompanies = false;
  {
    Statement st(db, "SELECT 1 FROM APP_MENU_GROUP WHERE com_idx = ?1 LIMIT 1");
    st.BindInt(1, company);
    allCompanies = st.Step() != SQLITE_ROW;
  }

  // What later steps need of a group: its row to hang the modules under, its size as their
  // fallback and its title for their group name cell. The grid owns the row; the pointer is only
  // borrowed.
  struct Group {
    CVexaColDefReportRecord* row;
    int groupIdx, number, width, height;
    CString title;
  };
  std::vector<Group> groups;
  int loaded = 0;
  {
    Statement st(db, allCompanies
                         ? "SELECT group_idx, com_idx, is_valid, group_pos, group_width, group_height, group_title, "
                           "title_eng, title_chn, title_jpn, title_vtn, title_tai, group_desc, child_cnt, bg_color, "
                           "txt_color, on_home, on_mobile, on_top, on_footer FROM APP_MENU_GROUP WHERE app_idx = ?1 "
                           "ORDER BY group_pos LIMIT ?3"
                         : "SELECT group_idx, com_idx, is_valid, group_pos, group_width, group_height, group_title, "
                           "title_eng, title_chn, title_jpn, title_vtn, title_tai, group_desc, child_cnt, bg_color, "
                           "txt_color, on_home, on_mobile, on_top, on_footer FROM APP_MENU_GROUP WHERE app_idx = ?1 "
                           "AND com_idx = ?2 ORDER BY group_pos LIMIT ?3");
    st.BindInt(1, app);
    // In the text for all companies ?2 does not occur, but SQLite sizes the parameter list by the
    // highest number used, here ?3, so this bind is valid for both texts.
    st.BindInt(2, company);
    st.BindInt(3, kMaxGroups);
    while (st.Step() == SQLITE_ROW) {
      // The number is the place of the group in this result, from 1, and not its index: groups 12
      // and 4, in that order, become 1 and 2.
      const int number = static_cast<int>(groups.size()) + 1;
      const int groupIdx = ColI(st, 0);
      const CString title = Col(st, 6);
      // group_desc (12) is read but not shown: the save leaves it unless the
      // row's description cell was filled.
      auto* row = new CVexaColDefReportRecord(
          groupIdx, ColI(st, 1), ColI(st, 2), groupIdx, number, COLDEF_MENU_DEPTH_GROUP, ColI(st, 3), title, u"", u"",
          title, Col(st, 7), Col(st, 8), Col(st, 9), Col(st, 10), Col(st, 11), u"", u"", u"", u"", u"", u"", u"",
          ColI(st, 4), ColI(st, 5), 0, ColI(st, 13), ColC(st, 14), ColC(st, 15), ColI(st, 16), ColI(st, 17),
          ColI(st, 18), ColI(st, 19), u"", u"", u"", 0);
      m_wndMenuGrid.AddRecord(row);
      groups.push_back(Group{row, groupIdx, number, ColI(st, 4), ColI(st, 5), title});
      // Counts stored rows of the three levels. Placeholder rows are left out, so the returned
      // total tells how much came from the database.
      ++loaded;
    }
  }

  long long maxGroupIdx = 0;
  for (const Group& g : groups)
    if (g.groupIdx > maxGroupIdx) maxGroupIdx = g.groupIdx;

  // The two texts differ only in the company filter and must list the same columns in the same
  // order, since one loop reads both. In the row constructor logo_ref (31) is passed before
  // banner_ref (30), the reverse of their order here.
  const char* moduleSql =
      allCompanies
          ? "SELECT menu_idx, group_idx, com_idx, is_valid, menu_pos, menu_type, width, height, menu_title, "
            "title_eng, title_chn, title_jpn, title_vtn, title_tai, menu_code, menu_desc, child_titles, menu_url, "
            "menu_param, menu_link, menu_img1, wnd_type, res_version, child_cnt, bg_color, txt_color, on_home, "
            "on_mobile, on_top, on_footer, banner_ref, logo_ref, modules_on FROM APP_MENU_INFO WHERE group_idx = ?1 "
            "AND app_idx = ?2 ORDER BY menu_pos"
          : "SELECT menu_idx, group_idx, com_idx, is_valid, menu_pos, menu_type, width, height, menu_title, "
            "title_eng, title_chn, title_jpn, title_vtn, title_tai, menu_code, menu_desc, child_titles, menu_url, "
            "menu_param, menu_link, menu_img1, wnd_type, res_version, child_cnt, bg_color, txt_color, on_home, "
            "on_mobile, on_top, on_footer, banner_ref, logo_ref, modules_on FROM APP_MENU_INFO WHERE group_idx = ?1 "
            "AND app_idx = ?2 AND com_idx = ?3 ORDER BY menu_pos";
  // These two texts also share one column order. The sub-menu query selects no titles in other
  // languages, so those cells of a sub-menu row start out empty.
  const char* subSql =
      allCompanies
          ? "SELECT sub_menu_idx, com_idx, is_valid, menu_pos, menu_type, width, height, menu_title, menu_code, "
            "menu_desc, child_titles, menu_url, menu_param, menu_link, menu_img1, bg_color, wnd_type, res_version "
            "FROM APP_MENU_SUB WHERE group_idx = ?1 AND menu_idx = ?2 AND app_idx = ?3 ORDER BY menu_pos, sub_pos"
          : "SELECT sub_menu_idx, com_idx, is_valid, menu_pos, menu_type, width, height, menu_title, menu_code, "
            "menu_desc, child_titles, menu_url, menu_param, menu_link, menu_img1, bg_color, wnd_type, res_version "
            "FROM APP_MENU_SUB WHERE group_idx = ?1 AND menu_idx = ?2 AND app_idx = ?3 AND com_idx = ?4 ORDER BY "
            "menu_pos, sub_pos";

  auto addPlaceholderModule = [&](CVexaColDefReportRecord* group, int groupIdx, int number, int position,
                                  const CString& title) {
    // Index 0 makes the save insert this row instead of updating one. The Korean title is left
    // blank, and the save passes over rows without it, so the row is stored only after the user
    // has named it.
    auto* row = new CVexaColDefReportRecord(0, company, 0, groupIdx, number, COLDEF_MENU_DEPTH_MODULE, position, title,
                                            kPlaceholderCode, u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"",
                                            kDefaultVersionText, u"", u"", kNewWidth, kNewHeight, kPlaceholderStyle, 0,
                                            kWhite, kBlack, 0, 0, 1, 0, u"", u"", u"", 0);
    group->GetChilds()->Add(row);
    // Only the first ten groups have a slot for their placeholder. With more stored groups the
    // placeholder row is still added, and the test keeps the write inside those ten slots.
    if (number >= 1 && number <= kPlaceholderGroups) m_pNewMenuRows[number - 1] = row;
  };

  for (const Group& g : groups) {
    int maxPos = 0;
    bool hasModules = false;
    Statement st(db, moduleSql, Statement::kCached);
    st.BindInt(1, g.groupIdx);
    st.BindInt(2, app);
    st.BindInt(3, company);
    while (st.Step() == SQLITE_ROW) {
      const int menuIdx = ColI(st, 0);
      const int position = ColI(st, 4);
      // The first module sets the maximum whatever its position is, so negative positions work
      // too. Positions 1, 2 and 5 put the placeholder at 6; a group without modules puts it at 1.
      if (!hasModules || position > maxPos) maxPos = position;
      hasModules = true;
      const std::u16string link = st.ColumnText(19);
      const std::u16string image = st.ColumnText(20);
      // The row gets both forms of a path: the absolute one for the hidden path cell, the stored
      // one for the visible cell that the save reads.
      const CString absLink = Resolve(link, base);
      const CString absImage = Resolve(image, base);
      int width = ColI(st, 6);
      int height = ColI(st, 7);
      if (!absImage.IsEmpty()) {
        CxImage picture;
        // The true size of the picture replaces the stored width and height. If it can't be
        // loaded, the stored values stand.
        if (picture.Load(absImage) && picture.IsValid()) {
          width = static_cast<int>(picture.GetWidth());
          height = static_cast<int>(picture.GetHeight());
        }
      }
      // Width and height are checked one by one. A picture of 16 by 40 in a group of 90 by 60
      // gives a module of 90 by 40.
      if (width < kMinModuleSize) width = g.width;
      if (height < kMinModuleSize) height = g.height;
      // context_menu is not shown: the "Menu" cell starts empty and the save
      // keeps the stored context menus while it stays empty.
      auto* row = new CVexaColDefReportRecord(
          menuIdx, company, ColI(st, 3), ColI(st, 1), g.number, COLDEF_MENU_DEPTH_MODULE, position, g.title,
          Col(st, 14), Col(st, 18), Col(st, 8), Col(st, 9), Col(st, 10), Col(st, 11), Col(st, 12), Col(st, 13),
          Col(st, 16), Col(st, 32), absLink, CString(link.c_str()), VersionText(static_cast<DWORD>(st.ColumnInt(22))),
          absImage, CString(image.c_str()), width, height, ColI(st, 21), ColI(st, 23), ColC(st, 24), ColC(st, 25),
          ColI(st, 26), ColI(st, 27), ColI(st, 28), ColI(st, 29), u"", Col(st, 31), Col(st, 30), 0);
      // The module has to be in the tree for the save to work later: it asks a row for its parent
      // record to find the index of the group.
      g.row->GetChilds()->Add(row);
      ++loaded;

      // The sub-menus are read while the module query is still in the middle of its rows; the two
      // are separate statements and don't disturb each other.
      Statement sub(db, subSql, Statement::kCached);
      sub.BindInt(1, g.groupIdx);
      sub.BindInt(2, menuIdx);
      sub.BindInt(3, app);
      sub.BindInt(4, company);
      bool hasSubs = false;
      while (sub.Step() == SQLITE_ROW) {
        const std::u16string subLink = sub.ColumnText(13);
        const std::u16string subImage = sub.ColumnText(14);
        // A sub-menu shows its stored parameter and background colour, so
        // that saving the row keeps them unless they were edited.
        auto* child = new CVexaColDefReportRecord(
            ColI(sub, 0), userCompany, ColI(sub, 2), g.groupIdx, g.number, COLDEF_MENU_DEPTH_SUB, ColI(sub, 3), g.title,
            Col(sub, 8), Col(sub, 12), Col(sub, 7), u"", u"", u"", u"", u"", Col(sub, 10), u"", Resolve(subLink, base),
            CString(subLink.c_str()), VersionText(static_cast<DWORD>(sub.ColumnInt(17))), Resolve(subImage, base),
            CString(subImage.c_str()), ColI(sub, 5), ColI(sub, 6), ColI(sub, 16), 0, ColC(sub, 15), kBlack, 0, 0, 1, 0,
            u"", u"", u"", 0);
        row->GetChilds()->Add(child);
        hasSubs = true;
        ++loaded;
      }
      // A module opens only if it has sub-menus, and a group below only if it has stored modules,
      // so a group that holds just its placeholder stays closed.
      row->SetExpanded(hasSubs ? TRUE : FALSE);
    }
    // Added after the stored modules, so the blank row for a new entry is the last one in its
    // group.
    addPlaceholderModule(g.row, g.groupIdx, g.number, (hasModules ? maxPos : 0) + 1, g.title);
    g.row->SetExpanded(hasModules ? TRUE : FALSE);
  }

  // Placeholder groups up to ten, each with its placeholder module.
  long long nextGroupIdx = MaxIndex(db, "SELECT MAX(group_idx) FROM APP_MENU_GROUP");
  // MaxIndex gives 0 when its query fails. The highest index among the loaded groups then serves
  // as the floor, so that a placeholder can't share an index with a group in the grid.
  if (nextGroupIdx < maxGroupIdx) nextGroupIdx = maxGroupIdx;
  for (int number = static_cast<int>(groups.size()) + 1; number <= kPlaceholderGroups; ++number) {
    // Unlike a placeholder module, a placeholder group has a Korean title from the start. What
    // keeps an untouched one out of the database is that it isn't marked as modified.
    CString title;
    title.Format(u"Group %d", number);
    // A provisional index, written to the group cell while the index cell stays 0. With a highest
    // index of 12, the first placeholder group gets 13. The save works out the real one again when
    // it inserts the group.
    const int groupIdx = static_cast<int>(++nextGroupIdx);
    auto* row =
        new CVexaColDefReportRecord(0, company, 0, groupIdx, number, COLDEF_MENU_DEPTH_GROUP, number, title, u"", u"",
                                    title, title, title, title, title, title, u"", u"", u"", u"", u"", u"", u"",
                                    kNewWidth, kNewHeight, 0, 0, kWhite, kBlack, 0, 0, 1, 0, u"", u"", u"", 0);
    m_wndMenuGrid.AddRecord(row);
    addPlaceholderModule(row, groupIdx, number, 1, title);
    row->SetExpanded(FALSE);
  }
  sp.Commit();
  // The records were added without drawing; Populate builds the visible rows from them, so it
  // comes after the last change to the tree.
  m_wndMenuGrid.Populate();
  m_nItemCount = loaded;
  return loaded;
}

// ---- saving the tree --------------------------------------------------------

int CPlugInColDefCore::SaveMenuDataToFile(int* failures) {
  // The count is reset before any early return, so a caller doesn't read a leftover value when
  // nothing was saved.
  if (failures) *failures = 0;
  if (Level(m_pUser) < kMinLevel) return 0;
  const bool own = m_pConfigDb == nullptr;
  if (own && !OpenConfigDB()) return 0;
  const int saved = SaveMenuDataToFile(m_pConfigDb, failures);
  if (own) CloseConfigDB();
  return saved;
}

int CPlugInColDefCore::SaveMenuDataToFile(sqlite3* db, int* failures) {
  if (failures) *failures = 0;
  if (Level(m_pUser) < kMinLevel || !db) return 0;
  Savepoint sp(db);
  // The savepoint is what makes the whole save one unit. If it can't be started, no row is
  // written.
  if (sp.startResult() != SQLITE_OK) return 0;

  const int app = m_curModule.app_idx > 0 ? m_curModule.app_idx : 1;
  const int project = m_pConfig ? m_pConfig->project_idx : 0;
  // The folder of the last load comes first. Before any load it is empty, and the base is then
  // worked out by the same choice of files that the load makes.
  const CString base = !m_strMenuBaseFolder.IsEmpty()
                           ? m_strMenuBaseFolder
                           : CString(FolderPart(m_szSettingsFile[0] ? m_szSettingsFile : m_szConfigDbPath).c_str());
  // The highest indexes are read once and then counted up in memory. A counter moves on only after
  // a successful insert: from 41, the first new row tries 42, and if that fails the next one tries
  // 42 again.
  long long nextGroup = MaxIndex(db, "SELECT MAX(group_idx) FROM APP_MENU_GROUP");
  long long nextMenu = MaxIndex(db, "SELECT MAX(menu_idx) FROM APP_MENU_INFO");
  long long nextSub = MaxIndex(db, "SELECT MAX(sub_menu_idx) FROM APP_MENU_SUB");

  // Rows stored by this save with their index; their marks are cleared and
  // their indexes shown only once the whole save is committed.
  std::vector<std::pair<CVexaColDefReportRecord*, int>> stored;
  // A new parent's index is not in its cell before the commit, yet its children need it within the
  // same save. They look it up here by record.
  std::map<CXTPReportRecord*, int> storedIndex;
  int failed = 0;

  auto indexOf = [&](CXTPReportRecord* record) -> int {
    if (!record) return 0;
    // An index given during this save goes before the one in the cell, which for a new row is
    // still 0. A row that was neither stored before nor now gives 0, and callers fall back on
    // that.
    auto it = storedIndex.find(record);
    if (it != storedIndex.end()) return it->second;
    CVexaColDefReportRecord* row = AsMenuRow(record);
    return row ? row->GetIndex() : 0;
  };

  auto saveRow = [&](CVexaColDefReportRecord* row) {
    // The cells are copied out first, then the depth picks the table and the index picks update or
    // insert. A failing row is counted and the walk goes on with the next one.
    RowValues v;
    v.index = row->GetIndex();
    v.company = row->GetCompany();
    v.use = row->IsUse();
    v.position = row->GetPosition();
    v.groupIndex = row->GetGroupIndex();
    v.kor = Trimmed(row->GetTitleKor());
    // The numbers are the language numbers of GetTitle. Number 2, Korean, is missing because that
    // title is read above, trimmed, as the one that decides whether a row is saved.
    v.eng = row->GetTitle(1);
    v.chn = row->GetTitle(3);
    v.jpn = row->GetTitle(4);
    v.vtn = row->GetTitle(5);
    v.tha = row->GetTitle(6);
    v.home = row->IsOnHome();
    v.mobile = row->IsOnMobile();
    v.top = row->IsOnTop();
    v.footer = row->IsOnFooter();
    v.bg = row->GetBgColor();
    v.text = row->GetTxtColor();
    v.width = row->GetWidth();
    v.height = row->GetHeight();
    v.style = row->GetStyle();
    v.children = TitledChildCount(row);
    v.link = MakeRelative(Trimmed(row->GetModuleLink()), base);
    v.image = MakeRelative(row->GetImagePath(), base);
    v.code = row->GetCode();
    v.parameter = row->GetParameter();
    v.subModules = row->GetSubModules();
    v.menu = row->GetMenuText();
    v.imageRef = row->GetImageRef();
    v.banner = row->GetBanner();
    v.modulesOn = row->GetModulesOn();
    int depth = row->GetDepth();
    // A depth below 1 is raised to 1, so a row whose depth cell was never filled is not taken for
    // a sub-menu by the last branch below.
    if (depth < 1) depth = 1;
    v.version = 0;
    if (depth >= COLDEF_MENU_DEPTH_MODULE) {
      v.version = row->GetVersionNumber();
      // A blank version, or one that yields 0, is stored as 1.0.0.0. The cell is filled in as
      // well, so the grid shows what was written. Groups keep 0 because their table has no version
      // in these statements.
      if (v.version == 0) {
        v.version = kDefaultVersion;
        row->SetTextValue(COLDEF_MENU_CELL_VERSION, kDefaultVersionText);
      }
    }

    // The result starts as an error, so a row counts as stored only once a statement has reported
    // success.
    int rc = SQLITE_ERROR;
    int index = v.index;
    if (depth == COLDEF_MENU_DEPTH_GROUP) {
      // A stored description stays while the row's description cell is empty.
      const CString desc = Trimmed(row->GetModuleLink());
      // The cells an update and an insert of a group share.
      auto bindCommon = [&](Statement& s) {
        // The parameter numbers are shared by the update and insert texts. 4 and 5 are absent
        // because the size has a different source in each, and 19 onwards are bound by the
        // branches.
        s.BindInt(1, v.use);
        s.BindInt(2, v.position);
        s.BindText(3, v.kor.GetString());
        s.BindInt(6, v.children);
        s.BindText(7, v.eng.GetString());
        s.BindText(8, v.chn.GetString());
        s.BindText(9, v.jpn.GetString());
        s.BindText(10, v.vtn.GetString());
        s.BindText(11, v.tha.GetString());
        s.BindInt(12, v.bg);
        s.BindInt(13, v.text);
        s.BindInt(14, v.home);
        s.BindInt(15, v.top);
        s.BindInt(16, v.footer);
        s.BindInt(17, v.mobile);
        // The update text without a description has no ?18, but it uses numbers up to ?20, so
        // binding 18 is still valid and has no effect.
        s.BindText(18, desc.GetString());
      };
      if (v.index > 0) {
        Statement st(db, desc.IsEmpty()
                             ? "UPDATE APP_MENU_GROUP SET is_valid = ?1, group_pos = ?2, group_title = ?3, "
                               "group_width = ?4, group_height = ?5, child_cnt = ?6, title_eng = ?7, title_chn = ?8, "
                               "title_jpn = ?9, title_vtn = ?10, title_tai = ?11, bg_color = ?12, txt_color = ?13, "
                               "on_home = ?14, on_top = ?15, on_footer = ?16, on_mobile = ?17 WHERE group_idx = ?19 "
                               "AND app_idx = ?20"
                             : "UPDATE APP_MENU_GROUP SET is_valid = ?1, group_pos = ?2, group_title = ?3, "
                               "group_width = ?4, group_height = ?5, child_cnt = ?6, title_eng = ?7, title_chn = ?8, "
                               "title_jpn = ?9, title_vtn = ?10, title_tai = ?11, bg_color = ?12, txt_color = ?13, "
                               "on_home = ?14, on_top = ?15, on_footer = ?16, on_mobile = ?17, group_desc = ?18 "
                               "WHERE group_idx = ?19 AND app_idx = ?20");
        // The stored sizes stay unless the row's cells were edited.
        st.BindInt(4, v.width);
        st.BindInt(5, v.height);
        st.BindInt(19, v.index);
        st.BindInt(20, app);
        bindCommon(st);
        rc = st.Exec();
        // An update that matches no row is still a success for SQLite. A change count of 0 means
        // the record no longer exists under this index and application, so it is reported as a
        // failure. Rewriting equal values counts as a change and passes.
        if (rc == SQLITE_OK && sqlite3_changes(db) == 0) rc = SQLITE_NOTFOUND;
      } else {
        index = static_cast<int>(nextGroup + 1);
        Statement st(db,
                     "INSERT INTO APP_MENU_GROUP (is_valid, group_pos, group_title, group_width, group_height, "
                     "child_cnt, title_eng, title_chn, title_jpn, title_vtn, title_tai, bg_color, txt_color, on_home, "
                     "on_top, on_footer, on_mobile, group_desc, group_idx, app_idx, project_idx, com_idx) VALUES "
                     "(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20, "
                     "?21, ?22)");
        bindCommon(st);
        // A new group is stored at 90 by 60, the size its placeholder row shows.
        st.BindInt(4, kNewWidth);
        st.BindInt(5, kNewHeight);
        st.BindInt(19, index);
        st.BindInt(20, app);
        st.BindInt(21, project);
        st.BindInt(22, v.company);
        rc = st.Exec();
        if (rc == SQLITE_OK) nextGroup = index;
      }
    } else if (depth == COLDEF_MENU_DEPTH_MODULE) {
      // The parent row decides the group, so a module moved under another group is stored there.
      // If that group has no index yet, the group number the row got at load time is used.
      int group = indexOf(row->GetParentRecord());
      if (group <= 0) group = v.groupIndex;
      // The stored context menus stay while the "Menu" cell is empty. A
      // module's child_cnt is its screen count, which the field definitions
      // keep: an update leaves it, a new module starts with its titled
      // sub-menus counted.
      const bool withMenu = !Trimmed(v.menu).IsEmpty();
      auto bind = [&](Statement& s) {
        s.BindInt(1, v.use);
        s.BindInt(2, v.width);
        s.BindInt(3, v.height);
        s.BindText(4, v.eng.GetString());
        s.BindText(5, v.chn.GetString());
        s.BindText(6, v.jpn.GetString());
        s.BindText(7, v.vtn.GetString());
        s.BindText(8, v.tha.GetString());
        s.BindText(9, v.kor.GetString());
        s.BindText(10, v.code.GetString());
        s.BindText(11, v.parameter.GetString());
        s.BindText(12, v.subModules.GetString());
        // The update texts skip ?13, so the count bound here reaches the table only through the
        // insert.
        s.BindInt(13, v.children);
        s.BindText(14, v.link.GetString());
        s.BindText(15, v.image.GetString());
        s.BindInt(16, v.position);
        s.BindInt(17, v.style);
        // The version is widened before binding. A version with a major part of 128 or more has
        // its top bit set and would turn negative as a 32-bit int.
        s.BindInt(18, static_cast<long long>(v.version));
        s.BindInt(19, v.bg);
        s.BindInt(20, v.text);
        s.BindInt(21, v.home);
        s.BindInt(22, v.top);
        s.BindInt(23, v.footer);
        s.BindInt(24, v.mobile);
        s.BindText(25, v.banner.GetString());
        s.BindText(26, v.imageRef.GetString());
        s.BindText(27, v.modulesOn.GetString());
        s.BindInt(28, group);
        s.BindText(29, v.menu.GetString());
        s.BindInt(31, app);
      };
      if (v.index > 0) {
        Statement st(db, withMenu
                             ? "UPDATE APP_MENU_INFO SET is_valid = ?1, menu_type = 0, width = ?2, height = ?3, "
                               "title_eng = ?4, title_chn = ?5, title_jpn = ?6, title_vtn = ?7, title_tai = ?8, "
                               "menu_title = ?9, menu_code = ?10, menu_param = ?11, child_titles = ?12, "
                               "menu_url = '', menu_desc = '', menu_link = ?14, menu_img1 = ?15, "
                               "menu_pos = ?16, wnd_type = ?17, res_version = ?18, bg_color = ?19, txt_color = ?20, "
                               "on_home = ?21, on_top = ?22, on_footer = ?23, on_mobile = ?24, banner_ref = ?25, "
                               "logo_ref = ?26, modules_on = ?27, group_idx = ?28, context_menu = ?29 WHERE "
                               "menu_idx = ?30 AND app_idx = ?31"
                             : "UPDATE APP_MENU_INFO SET is_valid = ?1, menu_type = 0, width = ?2, height = ?3, "
                               "title_eng = ?4, title_chn = ?5, title_jpn = ?6, title_vtn = ?7, title_tai = ?8, "
                               "menu_title = ?9, menu_code = ?10, menu_param = ?11, child_titles = ?12, "
                               "menu_url = '', menu_desc = '', menu_link = ?14, menu_img1 = ?15, "
                               "menu_pos = ?16, wnd_type = ?17, res_version = ?18, bg_color = ?19, txt_color = ?20, "
                               "on_home = ?21, on_top = ?22, on_footer = ?23, on_mobile = ?24, banner_ref = ?25, "
                               "logo_ref = ?26, modules_on = ?27, group_idx = ?28 WHERE menu_idx = ?30 AND "
                               "app_idx = ?31");
        bind(st);
        st.BindInt(30, v.index);
        rc = st.Exec();
        if (rc == SQLITE_OK && sqlite3_changes(db) == 0) rc = SQLITE_NOTFOUND;
      } else {
        // A new module takes the next free index; after the commit it is written to the row, which
        // makes the next save an update.
        index = static_cast<int>(nextMenu + 1);
        Statement st(db,
                     "INSERT INTO APP_MENU_INFO (is_valid, menu_type, width, height, title_eng, title_chn, "
                     "title_jpn, title_vtn, title_tai, menu_title, menu_code, menu_param, child_titles, child_cnt, "
                     "menu_url, menu_desc, menu_link, menu_img1, menu_pos, wnd_type, res_version, bg_color, "
                     "txt_color, on_home, on_top, on_footer, on_mobile, banner_ref, logo_ref, modules_on, group_idx, "
                     "context_menu, menu_idx, app_idx, project_idx, com_idx) VALUES (?1, 0, ?2, ?3, ?4, ?5, ?6, ?7, "
                     "?8, ?9, ?10, ?11, ?12, ?13, '', '', ?14, ?15, ?16, ?17, ?18, ?19, ?20, ?21, ?22, ?23, ?24, "
                     "?25, ?26, ?27, ?28, ?29, ?30, ?31, ?32, ?33)");
        bind(st);
        st.BindInt(30, index);
        st.BindInt(32, project);
        st.BindInt(33, v.company);
        rc = st.Exec();
        if (rc == SQLITE_OK) nextMenu = index;
      }
    } else {
      CXTPReportRecord* parent = row->GetParentRecord();
      // A sub-menu stores both its module and its group, so two levels are looked up. The walk
      // saves parents before children, which is why a module inserted a moment ago is already
      // known to indexOf.
      const int module = indexOf(parent);
      int group = indexOf(parent ? parent->GetParentRecord() : nullptr);
      if (group <= 0) group = v.groupIndex;
      auto bind = [&](Statement& s) {
        // Parameters 4 and 17 are left to the branches: an update writes the row's colour and
        // index, an insert the fixed start colour and a new index.
        s.BindInt(1, v.use);
        s.BindInt(2, v.width);
        s.BindInt(3, v.height);
        s.BindInt(5, v.children);
        s.BindInt(6, group);
        s.BindInt(7, module);
        s.BindText(8, v.kor.GetString());
        s.BindText(9, v.code.GetString());
        s.BindText(10, v.parameter.GetString());
        s.BindText(11, v.subModules.GetString());
        s.BindText(12, v.link.GetString());
        s.BindText(13, v.image.GetString());
        s.BindInt(14, v.position);
        s.BindInt(15, v.style);
        s.BindInt(16, static_cast<long long>(v.version));
        s.BindInt(18, app);
      };
      if (v.index > 0) {
        Statement st(db,
                     "UPDATE APP_MENU_SUB SET is_valid = ?1, menu_type = 0, width = ?2, height = ?3, bg_color = ?4, "
                     "child_cnt = ?5, group_idx = ?6, menu_idx = ?7, menu_title = ?8, menu_code = ?9, "
                     "menu_param = ?10, child_titles = ?11, menu_url = '', menu_desc = '', menu_link = ?12, "
                     "menu_img1 = ?13, menu_pos = ?14, wnd_type = ?15, res_version = ?16 WHERE sub_menu_idx = ?17 "
                     "AND app_idx = ?18");
        bind(st);
        // The stored background stays unless the row's colour was edited.
        st.BindInt(4, v.bg);
        st.BindInt(17, v.index);
        rc = st.Exec();
        if (rc == SQLITE_OK && sqlite3_changes(db) == 0) rc = SQLITE_NOTFOUND;
      } else {
        index = static_cast<int>(nextSub + 1);
        Statement st(db,
                     "INSERT INTO APP_MENU_SUB (is_valid, menu_type, width, height, bg_color, child_cnt, group_idx, "
                     "menu_idx, menu_title, menu_code, menu_param, child_titles, menu_url, menu_desc, menu_link, "
                     "menu_img1, menu_pos, wnd_type, res_version, sub_menu_idx, app_idx, project_idx, com_idx) "
                     "VALUES (?1, 0, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, '', '', ?12, ?13, ?14, ?15, ?16, ?17, "
                     "?18, ?19, ?20)");
        bind(st);
        // A new sub-menu is stored with magenta as its background, whatever colour its row shows.
        st.BindInt(4, kMagenta);
        st.BindInt(17, index);
        st.BindInt(19, project);
        st.BindInt(20, v.company);
        rc = st.Exec();
        if (rc == SQLITE_OK) nextSub = index;
      }
    }
    if (rc == SQLITE_OK) {
      // Both collections get the row: the list drives the work after the commit, the map serves
      // children that are saved later in this walk.
      stored.emplace_back(row, index);
      storedIndex[row] = index;
    } else {
      ++failed;
    }
  };

  // Rows in list order; a hidden row (deleted) is skipped with its children.
  auto walk = [&](auto&& self, CXTPReportRecords* records) -> void {
    for (int i = 0; i < records->GetCount(); ++i) {
      CXTPReportRecord* record = records->GetAt(i);
      if (!record || !record->IsVisible()) continue;
      CVexaColDefReportRecord* row = AsMenuRow(record);
      // An untouched row fails the modified test and an unnamed placeholder the title test, so
      // neither is written.
      if (row && row->IsModified() && !Trimmed(row->GetTitleKor()).IsEmpty()) saveRow(row);
      // The children are visited even if the row itself was not saved: a changed module under an
      // unchanged group is still found. Going down after the row is handled also gives new parents
      // their index first.
      if (record->HasChildren()) self(self, record->GetChilds());
    }
  };
  walk(walk, m_wndMenuGrid.GetRecords());

  int saved = static_cast<int>(stored.size());
  // The rows change only after a successful commit. New ones get their index, so that the next
  // save updates them instead of inserting them twice, and the modified marks go.
  if (sp.Commit() == SQLITE_OK) {
    for (auto& [row, index] : stored) {
      row->SetIndex(index);
      row->SetModified(0, COLDEF_MENU_CELL_MARKER, -1);
    }
  } else {
    // Nothing was kept, so the rows that seemed stored count as failures: 5 stored and 1 failed
    // become 0 and 6. Marks and indexes are untouched, and the next save tries the same rows
    // again.
    failed += saved;
    saved = 0;
  }
  if (failures) *failures = failed;
  // The repaint shows the new indexes and cleared marks; it is skipped while the grid has no
  // window.
  if (m_wndMenuGrid.GetSafeHwnd()) m_wndMenuGrid.Invalidate(FALSE);
  return saved;
}
