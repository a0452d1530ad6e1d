// The registration dialog's menu tree: the columns of report 816, loading the
// groups, modules and sub-menus of one application kind from the settings
// database with a placeholder row for a new module under every group, saving
// the edited rows, the edit rules and cell buttons, reordering by drag and
// drop, deleting, the XML menu file, the PDF export, the module list and the
// version resource text of a module.
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamWriter>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "add_menu_record.h"
#include "app_run_setting.h"
#include "authoring_db.h"
#include "ctrl_tower_packets.h"
#include "html_print.h"
#include "login_info.h"
#include "platform/fs/path.h"
#include "platform/kits/ximage.h"
#include "platform/ui/msgbox.h"
#include "plugin_add_dlg.h"
#include "rel_path.h"
#include "report_record_ops.h"
#include "str_clipboard.h"
#include "str_version.h"
#include "vexa_src_gen_packet.h"

namespace {

using kv_authoring::StepDb;
using kv_settings::Savepoint;
using kv_settings::Statement;

// The load shows at most 30 stored groups, while empty groups are added only up to number 10.
// Groups numbered above 10 get a placeholder row but no slot in m_pGroupPlaceholders.
constexpr int kMaxGroups = 30;
constexpr int kPlaceholderGroups = 10;
// A module narrower or lower than this takes the group's measure instead: 20 is replaced, 21
// stays.
constexpr int kMinModuleSize = 21;
constexpr int kNewWidth = 90;
constexpr int kNewHeight = 60;
constexpr int kNewWndType = 1;
constexpr int kMaxPacketChildren = 20;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kMagenta = 0xFF00FF;
constexpr DWORD kDefaultVersion = 0x01000000;
constexpr const TCHAR kPlaceholderCode[] = u"com.tarvel.?";
constexpr const TCHAR kDefaultVersionText[] = u"1.0.0.0";
constexpr const TCHAR kVersionCompany[] = u"Tarvel";

// Column i shows item i; the display copy of the title (item 16) has a
// column of its own between the group name and the English title.
constexpr const TCHAR kMenuColumns[] =
    u":$#10;IDX:?0;com:?20;Use:30;Doc:30;Group:?30;Group:?30;Depth:?40;Pos:30;Sub:30;Home:25;Mobile:25;Top:25;"
    u"Footer:25;노출아이콘:c60;그룹명:?;Title:140;Title-English:t140;Korean:80;Chinese:?;Japanese:?;Vietnamese:?;"
    u"Thailand:?;"
    u"경로:?0;Module Path/Name:120;HTML:30;부제목;간략한설명;특징설명;Code / Parameter;Version:>100;"
    u"Res-Version:>50;Sub-Modules/Description:140;Style:c70;:?100;Image:?100;Image:100;BGcolor:40;"
    u"Text Color:40;Width:>50;Height:>50;Child:?;Length:?";
// The values are single bits, so several icons can be set at once: 5 is New and Hot.
constexpr const TCHAR kNotiIconChoices[] = u"0:;1:New;2:Event;4:Hot;8:Best;16:Updated";
constexpr const TCHAR kWndTypeChoices[] = u"3:1 Grid;4:2 Grid;5:Tree+Grid;6:Grid+Chart;7:Grid+Track;8:Tree+Track";

CVexaReportRecord* AsRow(CXTPReportRecord* record) { return dynamic_cast<CVexaReportRecord*>(record); }

int Company(const login_info_s* user) { return user ? static_cast<int>(user->com_idx) : 0; }

CString Trimmed(const CString& text) {
  CString copy = text;
  copy.Trim();
  return copy;
}

CString VersionText(DWORD version) {
  if (version == 0) return CString();
  TCHAR out[32] = {};
  StrNumber2VersionText(version, out, 4, 0, u'.');
  return CString(out);
}

// The folder part of a path with its trailing separator; empty for a bare name.
CString FolderOf(LPCTSTR path) {
  // The separator stays at the end: "a/b/c.db" gives "a/b/".
  const std::u16string text = path ? path : u"";
  const size_t cut = text.find_last_of(u"\\/");
  if (cut == std::u16string::npos) return CString();
  return CString(text.substr(0, cut + 1).c_str());
}

// The name of a path without folder and extension.
CString FileTitle(const CString& path) {
  // The folder is cut off first, so a dot in a folder name is not taken for the extension:
  // "lib.d/Foo" gives "Foo". Only the last extension goes: "Foo.Bar.dll" gives "Foo.Bar".
  std::u16string text = path.GetString();
  const size_t cut = text.find_last_of(u"\\/");
  if (cut != std::u16string::npos) text = text.substr(cut + 1);
  const size_t dot = text.find_last_of(u'.');
  if (dot != std::u16string::npos) text = text.substr(0, dot);
  return CString(text.c_str());
}

// A colon as the second character or a separator as the first one makes a path absolute, so both
// "C:x" and "/x" count.
bool IsAbsolute(const CString& path) {
  const int n = path.GetLength();
  return (n >= 2 && path[1] == u':') || (n >= 1 && (path[0] == u'/' || path[0] == u'\\'));
}

// A stored relative path made absolute against a folder ('/' read as '\').
CString Resolve(const CString& stored, const CString& base) {
  // An empty stored path stays empty; resolved, it would turn into the folder itself and look like
  // a file that is set.
  if (stored.IsEmpty()) return CString();
  CString rel = stored;
  rel.Replace(u'/', u'\\');
  TCHAR out[260] = {};
  Rel2Abs(rel, out, base, FALSE, nullptr);
  return CString(out);
}

// A path made relative to a folder; a path that is already relative stays.
CString Relative(const CString& path, const CString& base) {
  if (!IsAbsolute(path) || base.IsEmpty()) return path;
  CString folder = base;
  // Trailing separators are taken off before the comparison, but a folder that is just "/" keeps
  // its one character.
  while (folder.GetLength() > 1 && (folder[folder.GetLength() - 1] == u'\\' || folder[folder.GetLength() - 1] == u'/'))
    folder = folder.Left(folder.GetLength() - 1);
  TCHAR out[260] = {};
  Abs2Rel(path, out, folder, nullptr, nullptr);
  return CString(out);
}

CString Col(const Statement& st, int column) { return CString(st.ColumnText(column).c_str()); }
int ColI(const Statement& st, int column) { return static_cast<int>(st.ColumnInt(column)); }

// MAX over an empty table yields one row holding NULL, which SQLite reads as 0, so the first new
// index is 1.
long long MaxIndex(sqlite3* db, const char* sql) {
  Statement st(db, sql);
  return st.Step() == SQLITE_ROW ? st.ColumnInt(0) : 0;
}

// Module columns that settings files of the prepared layout lack, with the
// value a row reads in their place.
struct OptionalColumn {
  const char* name;
  const char* fallback;
};
constexpr OptionalColumn kOptionalModuleColumns[] = {{"sub_pos", "0"},    {"on_html", "0"},    {"noti_icon_type", "0"},
                                                     {"sub_title", "''"}, {"brief_msg", "''"}, {"feature_msg", "''"}};

// The select term of a module column: the column, or its fallback under the
// column's name when APP_MENU_INFO lacks it.
std::string ModuleColumn(sqlite3* db, const char* name) {
  // A missing sub_pos becomes "0 AS sub_pos". The term keeps its place in the select, so reads by
  // column number still fit, and the alias lets ORDER BY use the name as before. A missing column
  // that is not in the list keeps its plain name, and the statement then cannot be prepared.
  if (kv_authoring::HasColumn(db, "APP_MENU_INFO", name)) return name;
  for (const OptionalColumn& c : kOptionalModuleColumns)
    if (std::string(c.name) == name) return std::string(c.fallback) + " AS " + name;
  return name;
}

// A column and the value written to it ("?n" or a constant).
struct ColumnValue {
  const char* column;
  const char* value;
};

// "c1 = v1, c2 = v2" over the columns `table` has.
std::string Assignments(sqlite3* db, const char* table, std::initializer_list<ColumnValue> cells) {
  std::string out;
  for (const ColumnValue& c : cells) {
    // A column the table lacks is dropped together with its value. The other parameters keep their
    // numbers, so the same binding code serves every table layout.
    if (!kv_authoring::HasColumn(db, table, c.column)) continue;
    if (!out.empty()) out += ", ";
    out += std::string(c.column) + " = " + c.value;
  }
  return out;
}

// "INSERT INTO table (c1, c2) VALUES (v1, v2)" over the columns `table` has.
std::string Insertion(sqlite3* db, const char* table, std::initializer_list<ColumnValue> cells,
                      std::initializer_list<ColumnValue> more) {
  std::string columns, values;
  // Both lists go through the same test, and columns and values grow side by side, so the two stay
  // equally long.
  for (auto list : {cells, more})
    for (const ColumnValue& c : list) {
      if (!kv_authoring::HasColumn(db, table, c.column)) continue;
      if (!columns.empty()) {
        columns += ", ";
        values += ", ";
      }
      columns += c.column;
      values += c.value;
    }
  return std::string("INSERT INTO ") + table + " (" + columns + ") VALUES (" + values + ")";
}

// The titled children of a row (the placeholders have no title).
int TitledChildCount(CXTPReportRecord* record) {
  // Checked before GetChilds is called, so a row without children is answered at once. The result
  // is what a save stores as child_cnt.
  if (!record->HasChildren()) return 0;
  int count = 0;
  CXTPReportRecords* children = record->GetChilds();
  for (int i = 0; i < children->GetCount(); ++i) {
    CVexaReportRecord* child = AsRow(children->GetAt(i));
    if (child && !Trimmed(child->GetTextValue(VEXA_ITEM_TITLE)).IsEmpty()) ++count;
  }
  return count;
}

// A new row from the few values a placeholder or a new entry has.
CVexaReportRecord* NewRow(int index, int company, int use, int groupIdx, int number, int depth, int position,
                          LPCTSTR groupTitle, LPCTSTR code, LPCTSTR version, int width, int height, int wndType,
                          COLORREF bg, int modified) {
  // The version text goes into both version cells, and document, sub-position and flags start at
  // 0. With modified 0 the row is not saved until it is edited.
  return new CVexaReportRecord(index, company, use, 0, groupIdx, number, depth, position, 0, groupTitle, code, u"", u"",
                               u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", version, version, u"", u"", u"",
                               width, height, wndType, 0, static_cast<int>(bg), 0, 0, 0, 0, 0, 0, 0, modified);
}

void CopyText(TCHAR* out, int room, const CString& text) {
  // room counts the terminator too, so at most room - 1 characters are copied: a room of 30 takes
  // 29.
  const int n = std::min(text.GetLength(), room - 1);
  for (int i = 0; i < n; ++i) out[i] = text[i];
  out[n] = 0;
}

}  // namespace

// ---- columns -----------------------------------------------------------------------------------

void CPlugInAddDlg::SetupMenuReport() {
  // Content, slots and columns are cleared before the columns are built again, because the slots
  // point at records of the old content and the old columns would otherwise stay beside the new
  // ones.
  m_wndMenuReport.ResetContent(FALSE);
  for (CXTPReportRecord*& slot : m_pGroupPlaceholders) slot = nullptr;
  m_wndMenuReport.GetColumns()->Clear();
  m_wndMenuReport.InitReportColumns2(kMenuColumns, 80, u';', 1, -1, 0);
  // The constraints are given by item number. That works because column i shows item i, so a
  // column added to the text above must have its cell at the same place in CVexaReportRecord.
  m_wndMenuReport.ResetColumnConstraints(VEXA_ITEM_NOTI_ICON, kNotiIconChoices, nullptr, TRUE);
  m_wndMenuReport.ResetColumnConstraints(VEXA_ITEM_WND_TYPE, kWndTypeChoices, nullptr, TRUE);
  m_wndMenuReport.SetFreezeColumnsCount(3);
  m_wndMenuReport.SetPlusMinusColumn(VEXA_ITEM_MODULE, VEXA_ITEM_FEATURE - VEXA_ITEM_MODULE, TRUE, 1);
}

void CPlugInAddDlg::RefreshMenuGridColumns(int appKind) {
  CXTPReportColumns* columns = m_wndMenuReport.GetColumns();
  // Columns before VEXA_ITEM_HOME are left as they are. The numbers below are item positions from
  // the record's constructor, so they have to move along when an item is inserted there.
  for (int i = VEXA_ITEM_HOME; i < VEXA_ITEM_COUNT; ++i) {
    CXTPReportColumn* column = columns->GetAt(i);
    if (!column) continue;
    bool show;
    // Kind 4 is the document contents, which need only a few text columns; other kinds show the
    // menu flags, paths, code, versions and the columns for images, colours and sizes.
    if (appKind == 4) {
      show = i == 16 || i == 17 || i == 26 || i == 27 || i == 30;
    } else {
      show = (i >= 10 && i <= 13) || i == 17 || (i >= 23 && i <= 26) || (i >= 29 && i <= 33) || i >= 35;
    }
    column->SetVisible(show ? TRUE : FALSE);
  }
}

// ---- loading the tree ----------------------------------------------------------------------------

int CPlugInAddDlg::LoadSettingsFromFile(sqlite3* db, LPCTSTR configDbPath, char*) {
  // Returns the number of stored groups, modules and sub-menus put into the tree. Placeholders and
  // empty groups are not counted, so 0 can still mean a tree with ten empty groups.
  if (!db) return 0;
  m_wndMenuReport.ResetContent(FALSE);
  for (CXTPReportRecord*& slot : m_pGroupPlaceholders) slot = nullptr;

  // Stored links and images are relative to the folder of the settings database, taken from the
  // path given here or, without one, from the dialog's own path.
  const CString base = FolderOf(configDbPath && configDbPath[0] ? configDbPath : m_szConfigDbPath);
  const int app = m_nAppKind;
  const int userCompany = Company(m_pUser);
  // One savepoint spans all the reads, so groups, modules and sub-menus come from the same state
  // of the database even if another connection writes meanwhile.
  Savepoint sp(db);

  // The maximum is taken over all application kinds, so that the provisional numbers of the empty
  // groups below meet no stored group.
  const long long maxGroupIdx = MaxIndex(db, "SELECT MAX(group_idx) FROM APP_MENU_GROUP");
  // If the user's company has at least one group, only its rows are shown. Otherwise the company
  // is left out of the conditions and the rows of all companies appear. The module and sub-menu
  // queries follow the same choice.
  bool byCompany = false;
  {
    Statement st(db, "SELECT 1 FROM APP_MENU_GROUP WHERE com_idx = ?1 LIMIT 1");
    st.BindInt(1, userCompany);
    byCompany = st.Step() == SQLITE_ROW;
  }

  struct Group {
    CVexaReportRecord* row;
    int groupIdx, number, width, height;
    CString title;
  };
  std::vector<Group> groups;
  int loaded = 0;
  {
    // Both forms select the same columns in the same order, since one reading loop serves both.
    // The second form does not use ?2 but keeps ?3 for the limit, so the parameters are bound
    // alike.
    Statement st(db, byCompany
                         ? "SELECT group_idx, com_idx, is_valid, group_pos, group_width, group_height, group_title, "
                           "title_eng, title_chn, title_jpn, title_vtn, title_tai, group_desc, child_cnt, bg_color, "
                           "txt_color, on_home, on_mobile, on_top, on_footer, on_html, noti_icon_type, sub_title, "
                           "brief_msg, feature_msg FROM APP_MENU_GROUP WHERE app_idx = ?1 AND com_idx = ?2 ORDER BY "
                           "group_pos LIMIT ?3"
                         : "SELECT group_idx, com_idx, is_valid, group_pos, group_width, group_height, group_title, "
                           "title_eng, title_chn, title_jpn, title_vtn, title_tai, group_desc, child_cnt, bg_color, "
                           "txt_color, on_home, on_mobile, on_top, on_footer, on_html, noti_icon_type, sub_title, "
                           "brief_msg, feature_msg FROM APP_MENU_GROUP WHERE app_idx = ?1 ORDER BY group_pos LIMIT ?3");
    st.BindInt(1, app);
    st.BindInt(2, userCompany);
    st.BindInt(3, kMaxGroups);
    while (st.Step() == SQLITE_ROW) {
      // The number is the group's place in this list, counted from 1. It is not the stored index
      // or position, and it selects the placeholder slot.
      const int number = static_cast<int>(groups.size()) + 1;
      const int groupIdx = ColI(st, 0);
      const CString title = Col(st, 6);
      // group_desc is selected but not passed on, so the module cell of a group starts empty. The
      // save relies on this: an empty cell there means "keep the stored description".
      auto* row = new CVexaReportRecord(
          groupIdx, ColI(st, 1), ColI(st, 2), 0, groupIdx, number, 1, ColI(st, 3), 0, title, u"", title, title,
          Col(st, 7), Col(st, 8), Col(st, 9), Col(st, 10), Col(st, 11), Col(st, 22), Col(st, 23), Col(st, 24), u"", u"",
          u"", u"", u"", u"", u"", u"", ColI(st, 4), ColI(st, 5), 0, ColI(st, 13), ColI(st, 14), ColI(st, 15),
          ColI(st, 16), ColI(st, 17), ColI(st, 18), ColI(st, 19), ColI(st, 20), ColI(st, 21), 0);
      m_wndMenuReport.AddRecord(row);
      groups.push_back(Group{row, groupIdx, number, ColI(st, 4), ColI(st, 5), title});
      ++loaded;
    }
  }

  // The module columns a settings file may lack read as 0 or empty.
  std::string moduleSql =
      "SELECT menu_idx, group_idx, com_idx, is_valid, menu_pos, " + ModuleColumn(db, "sub_pos") +
      ", menu_type, width, height, menu_title, title_eng, title_chn, title_jpn, title_vtn, title_tai, menu_code, "
      "menu_desc, child_titles, menu_url, menu_param, menu_link, menu_img1, bg_color, wnd_type, release_version, "
      "res_version, child_cnt, bg_color, txt_color, on_home, on_mobile, on_top, on_footer, " +
      ModuleColumn(db, "on_html") + ", " + ModuleColumn(db, "noti_icon_type") + ", " + ModuleColumn(db, "sub_title") +
      ", " + ModuleColumn(db, "brief_msg") + ", " + ModuleColumn(db, "feature_msg") +
      " FROM APP_MENU_INFO WHERE group_idx = ?1 AND app_idx = ?2";
  moduleSql += byCompany ? " AND com_idx = ?3 ORDER BY menu_pos, sub_pos" : " ORDER BY menu_pos, sub_pos";
  const char* subSql =
      byCompany ? "SELECT sub_menu_idx, com_idx, is_valid, menu_pos, menu_type, width, height, menu_title, menu_code, "
                  "menu_desc, child_titles, menu_url, menu_param, menu_link, menu_img1, bg_color, wnd_type, "
                  "release_version, res_version FROM APP_MENU_SUB WHERE group_idx = ?1 AND menu_idx = ?2 AND "
                  "app_idx = ?3 AND com_idx = ?4 ORDER BY menu_pos, sub_pos"
                : "SELECT sub_menu_idx, com_idx, is_valid, menu_pos, menu_type, width, height, menu_title, menu_code, "
                  "menu_desc, child_titles, menu_url, menu_param, menu_link, menu_img1, bg_color, wnd_type, "
                  "release_version, res_version FROM APP_MENU_SUB WHERE group_idx = ?1 AND menu_idx = ?2 AND "
                  "app_idx = ?3 ORDER BY menu_pos, sub_pos";

  // Each group gets one untitled row at its end to type a new module into. The slot remembers it,
  // so that ApplyReportRecordChanged can tell when it has been used up and add the next one.
  auto addPlaceholder = [&](CVexaReportRecord* group, int groupIdx, int number, int position, const CString& title) {
    CVexaReportRecord* row = NewRow(0, userCompany, 0, groupIdx, number, 2, position, title, kPlaceholderCode,
                                    kDefaultVersionText, kNewWidth, kNewHeight, kNewWndType, kWhite, 0);
    group->GetChilds()->Add(row);
    if (number >= 1 && number <= kPlaceholderGroups) m_pGroupPlaceholders[number] = row;
  };

  for (const Group& g : groups) {
    int maxPos = 0;
    bool hasModules = false;
    // Runs once per group, with the group's index as the first parameter. The optional columns
    // were settled in the text before the loop, so the table layout is not looked up for each
    // group.
    Statement st(db, moduleSql.c_str());
    st.BindInt(1, g.groupIdx);
    st.BindInt(2, app);
    st.BindInt(3, userCompany);
    while (st.Step() == SQLITE_ROW) {
      const int menuIdx = ColI(st, 0);
      const int position = ColI(st, 4);
      const int subPos = ColI(st, 5);
      // The highest position is kept for the placeholder, which has to come after the last module.
      if (position > maxPos) maxPos = position;
      hasModules = true;
      const CString link = Col(st, 20);
      const CString image = Col(st, 21);
      const CString absLink = Resolve(link, base);
      const CString absImage = Resolve(image, base);
      int width = ColI(st, 7);
      int height = ColI(st, 8);
      // The size of an image that loads replaces the stored one. With 90 by 60 stored and a 128 by
      // 128 image the module gets 128 by 128; if the image is missing or cannot be read, 90 by 60
      // stays.
      if (!absImage.IsEmpty()) {
        CxImage picture;
        if (picture.Load(absImage) && picture.IsValid()) {
          width = static_cast<int>(picture.GetWidth());
          height = static_cast<int>(picture.GetHeight());
        }
      }
      // Width and height are checked one by one, after the image, so a 16 by 40 image under a 90
      // by 60 group gives 90 by 40.
      if (width < kMinModuleSize) width = g.width;
      if (height < kMinModuleSize) height = g.height;
      const CString title = Col(st, 9);
      // The row carries the user's company rather than the stored one. It keeps each path twice:
      // resolved for opening the file and as stored for saving.
      auto* row = new CVexaReportRecord(menuIdx, userCompany, ColI(st, 3), 0, ColI(st, 1), g.number, 2, position,
                                        subPos, g.title, Col(st, 15), title, title, Col(st, 10), Col(st, 11),
                                        Col(st, 12), Col(st, 13), Col(st, 14), Col(st, 35), Col(st, 36), Col(st, 37),
                                        Col(st, 17), absLink, link, VersionText(static_cast<DWORD>(st.ColumnInt(24))),
                                        VersionText(static_cast<DWORD>(st.ColumnInt(25))), absImage, image, u"", width,
                                        height, ColI(st, 23), ColI(st, 26), ColI(st, 27), ColI(st, 28), ColI(st, 29),
                                        ColI(st, 30), ColI(st, 31), ColI(st, 32), ColI(st, 33), ColI(st, 34), 0);
      g.row->GetChilds()->Add(row);
      ++loaded;

      // This runs for every module of every group, so the cached form of the statement is asked
      // for.
      Statement sub(db, subSql, Statement::kCached);
      sub.BindInt(1, g.groupIdx);
      sub.BindInt(2, menuIdx);
      sub.BindInt(3, app);
      sub.BindInt(4, userCompany);
      bool hasSubs = false;
      while (sub.Step() == SQLITE_ROW) {
        const CString subLink = Col(sub, 13);
        const CString subImage = Col(sub, 14);
        const CString subTitle = Col(sub, 7);
        // A sub-menu row takes its sub-position from the module above it, since the query does not
        // select that column. Its background is always white here, and the update in the save does
        // not write it back.
        auto* child = new CVexaReportRecord(
            ColI(sub, 0), userCompany, ColI(sub, 2), 0, g.groupIdx, g.number, 3, ColI(sub, 3), subPos, g.title,
            Col(sub, 8), subTitle, subTitle, u"", u"", u"", u"", u"", u"", u"", u"", Col(sub, 10),
            Resolve(subLink, base), subLink, VersionText(static_cast<DWORD>(sub.ColumnInt(17))),
            VersionText(static_cast<DWORD>(sub.ColumnInt(18))), Resolve(subImage, base), subImage, u"", ColI(sub, 5),
            ColI(sub, 6), ColI(sub, 16), 0, kWhite, 0, 0, 0, 0, 0, 0, 0, 0);
        row->GetChilds()->Add(child);
        hasSubs = true;
        ++loaded;
      }
      row->SetExpanded(hasSubs ? TRUE : FALSE);
    }
    // The placeholder comes after the highest position, but never before 2: highest 4 gives 5, and
    // a group without modules gives 2.
    addPlaceholder(g.row, g.groupIdx, g.number, std::max(maxPos + 1, 2), g.title);
    g.row->SetExpanded(hasModules ? TRUE : FALSE);
  }

  long long nextGroupIdx = maxGroupIdx;
  // Empty groups fill the list up to number 10. With 3 stored groups and a highest index of 7,
  // groups 4 to 10 get the numbers 8 to 14. They are provisional: the row's own index stays 0, and
  // the save gives a new group its number when it is inserted.
  for (int number = static_cast<int>(groups.size()) + 1; number <= kPlaceholderGroups; ++number) {
    CString title;
    title.Format(u"Group %d", number);
    const int groupIdx = static_cast<int>(++nextGroupIdx);
    auto* row = new CVexaReportRecord(0, userCompany, 0, 0, groupIdx, number, 1, number, 0, title, u"", title, title,
                                      title, title, title, title, title, u"", u"", u"", u"", u"", u"", u"", u"", u"",
                                      u"", u"", kNewWidth, kNewHeight, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    m_wndMenuReport.AddRecord(row);
    addPlaceholder(row, groupIdx, number, 1, title);
    row->SetExpanded(FALSE);
  }
  sp.Commit();
  // The report builds its rows from the records here, once, after the whole tree is complete.
  m_wndMenuReport.Populate();
  return loaded;
}

// ---- saving the tree -----------------------------------------------------------------------------

CString CPlugInAddDlg::GetMenuSettingsFolder() const {
  // The folder set in the dialog comes first, then the platform's program folder. A separator is
  // added only where one is missing, so "C:/app" and "C:/app/" both give "C:/app/Settings/".
  // Stored paths are made relative to this folder.
  CString folder = m_szProgramFolder[0] ? CString(m_szProgramFolder) : CString(platform::ProgramFolderW().c_str());
  if (!folder.IsEmpty() && folder[folder.GetLength() - 1] != u'\\' && folder[folder.GetLength() - 1] != u'/')
    folder += u"/";
  folder += u"Settings/";
  return folder;
}

// The save follows the rule of the column-definition dialog's menu tree: an
// update never writes a value the load left out of the row (a group's
// description, a module's or sub-menu's description, address and parameter)
// over the stored one, and the fixed values of a new row (group size 90 by 60,
// a sub-menu's background, the empty description, address and parameter) are
// written by the insert only. The rows' indexes and marks change once the
// whole save is committed.
int CPlugInAddDlg::SaveMenuDataToFile(sqlite3* db, int* failures) {
  // Set before the first return, so that the caller can read it on every path.
  if (failures) *failures = 0;
  if (!db) return 0;
  Savepoint sp(db);
  // If the savepoint cannot start, nothing is written: without it a failed commit could not be
  // told apart from rows already stored.
  if (sp.startResult() != SQLITE_OK) return 0;
  const int app = m_nAppKind;
  const int project = m_pConfig ? m_pConfig->project_idx : 0;
  const CString settings = GetMenuSettingsFolder();
  // The highest indexes are read once and then carried on in memory. Each goes up only after a
  // successful insert, so a failed insert leaves no gap and the next new row tries the same
  // number.
  long long lastGroup = MaxIndex(db, "SELECT MAX(group_idx) FROM APP_MENU_GROUP");
  long long lastMenu = MaxIndex(db, "SELECT MAX(menu_idx) FROM APP_MENU_INFO");
  long long lastSub = MaxIndex(db, "SELECT MAX(sub_menu_idx) FROM APP_MENU_SUB");
  int failed = 0;
  std::vector<std::pair<CVexaReportRecord*, int>> stored;
  // Holds the indexes given out by this save. The cells cannot serve for that, because they change
  // only after the commit.
  std::map<CXTPReportRecord*, int> storedIndex;
  // A row's index as this save leaves it (a new parent's index before commit).
  auto indexOf = [&](CXTPReportRecord* record) -> int {
    if (!record) return 0;
    auto it = storedIndex.find(record);
    if (it != storedIndex.end()) return it->second;
    CVexaReportRecord* r = AsRow(record);
    return r ? r->GetItemInt(VEXA_ITEM_INDEX) : 0;
  };

  auto saveRow = [&](CVexaReportRecord* row) {
    // Only titled children count, so the placeholder under a group does not raise child_cnt.
    const int children = TitledChildCount(row);
    int depth = row->GetDepth();
    // A row with depth 0, such as those RefreshModuleHeaderFiles adds, is stored as a group.
    if (depth < 1) depth = 1;
    DWORD release = StrText2VersionNumber(row->GetTextValue(VEXA_ITEM_RELEASE));
    // A version that is empty or reads as 0 is stored as 1.0.0.0. The cell is filled at once, so
    // the text shown agrees with the number written.
    if (release == 0) {
      release = kDefaultVersion;
      row->SetTextValue(VEXA_ITEM_RELEASE, kDefaultVersionText);
    }
    DWORD res = StrText2VersionNumber(row->GetTextValue(VEXA_ITEM_RES_VERSION));
    if (res == 0) {
      res = kDefaultVersion;
      row->SetTextValue(VEXA_ITEM_RES_VERSION, kDefaultVersionText);
    }
    // An absolute path is made relative to the settings folder; one that is already relative is
    // stored as it stands.
    const CString link = Relative(Trimmed(row->GetTextValue(VEXA_ITEM_MODULE)), settings);
    const CString image = Relative(row->GetTextValue(VEXA_ITEM_IMAGE), settings);
    const CString title = Trimmed(row->GetTextValue(VEXA_ITEM_TITLE));
    auto text = [&](int item) { return row->GetTextValue(item); };
    auto num = [&](int item) { return row->GetItemInt(item); };

    CXTPReportRecord* parent = row->GetParentRecord();
    CXTPReportRecord* grand = parent ? parent->GetParentRecord() : nullptr;
    const int index = num(VEXA_ITEM_INDEX);
    int newIndex = index;
    int rc = SQLITE_ERROR;

    if (depth == 1) {
      const CString desc = Trimmed(text(VEXA_ITEM_MODULE));
      // These bindings are shared by the update and the insert, so a parameter number must mean
      // the same column in both statements. 22, the index, is bound separately because it differs,
      // and 24 to 27 exist only in the insert.
      auto bind = [&](Statement& s) {
        s.BindInt(1, num(VEXA_ITEM_USE));
        s.BindInt(2, num(VEXA_ITEM_POS));
        s.BindText(3, title.GetString());
        s.BindText(4, desc.GetString());
        s.BindInt(5, children);
        s.BindText(6, text(VEXA_ITEM_TITLE_ENG).GetString());
        s.BindText(7, text(VEXA_ITEM_TITLE_CHN).GetString());
        s.BindText(8, text(VEXA_ITEM_TITLE_JPN).GetString());
        s.BindText(9, text(VEXA_ITEM_TITLE_VTN).GetString());
        s.BindText(10, text(VEXA_ITEM_TITLE_THA).GetString());
        s.BindInt(11, num(VEXA_ITEM_BG_COLOR));
        s.BindInt(12, num(VEXA_ITEM_TXT_COLOR));
        s.BindInt(13, num(VEXA_ITEM_HOME));
        s.BindInt(14, num(VEXA_ITEM_TOP));
        s.BindInt(15, num(VEXA_ITEM_FOOTER));
        s.BindInt(16, num(VEXA_ITEM_HTML));
        s.BindInt(17, num(VEXA_ITEM_MOBILE));
        s.BindInt(18, num(VEXA_ITEM_NOTI_ICON));
        s.BindText(19, text(VEXA_ITEM_SUB_TITLE).GetString());
        s.BindText(20, text(VEXA_ITEM_BRIEF).GetString());
        s.BindText(21, text(VEXA_ITEM_FEATURE).GetString());
        s.BindInt(23, app);
      };
      if (index > 0) {
        // A group keeps its stored size and, while the cell is empty, its description.
        Statement st(db,
                     desc.IsEmpty()
                         ? "UPDATE APP_MENU_GROUP SET is_valid = ?1, group_pos = ?2, group_title = ?3, "
                           "child_cnt = ?5, title_eng = ?6, title_chn = ?7, title_jpn = ?8, title_vtn = ?9, "
                           "title_tai = ?10, bg_color = ?11, txt_color = ?12, on_home = ?13, on_top = ?14, "
                           "on_footer = ?15, on_html = ?16, on_mobile = ?17, noti_icon_type = ?18, sub_title = ?19, "
                           "brief_msg = ?20, feature_msg = ?21 WHERE group_idx = ?22 AND app_idx = ?23"
                         : "UPDATE APP_MENU_GROUP SET is_valid = ?1, group_pos = ?2, group_title = ?3, "
                           "group_desc = ?4, child_cnt = ?5, title_eng = ?6, title_chn = ?7, title_jpn = ?8, "
                           "title_vtn = ?9, title_tai = ?10, bg_color = ?11, txt_color = ?12, on_home = ?13, "
                           "on_top = ?14, on_footer = ?15, on_html = ?16, on_mobile = ?17, noti_icon_type = ?18, "
                           "sub_title = ?19, brief_msg = ?20, feature_msg = ?21 WHERE group_idx = ?22 AND "
                           "app_idx = ?23");
        bind(st);
        st.BindInt(22, index);
        rc = st.Exec();
        // An update that hits no row still returns SQLITE_OK. Turning that into an error counts
        // the row as failed and leaves it marked as edited, instead of reporting a save that never
        // happened.
        if (rc == SQLITE_OK && sqlite3_changes(db) == 0) rc = SQLITE_NOTFOUND;
      } else {
        // The provisional group number in the row is not used; the stored index continues from the
        // highest one. Modules below find it through indexOf.
        newIndex = static_cast<int>(lastGroup + 1);
        Statement st(
            db,
            "INSERT INTO APP_MENU_GROUP (is_valid, group_pos, group_title, group_desc, child_cnt, title_eng, "
            "title_chn, title_jpn, title_vtn, title_tai, bg_color, txt_color, on_home, on_top, on_footer, "
            "on_html, on_mobile, noti_icon_type, sub_title, brief_msg, feature_msg, group_idx, app_idx, "
            "project_idx, com_idx, group_width, group_height) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, "
            "?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20, ?21, ?22, ?23, ?24, ?25, ?26, ?27)");
        bind(st);
        st.BindInt(22, newIndex);
        st.BindInt(24, project);
        st.BindInt(25, num(VEXA_ITEM_COMPANY));
        st.BindInt(26, kNewWidth);
        st.BindInt(27, kNewHeight);
        rc = st.Exec();
        // Raised only now, so a failed insert does not use up the number.
        if (rc == SQLITE_OK) lastGroup = newIndex;
      }
    } else if (depth == 2) {
      // The group comes from the parent record and not from the module's own cell, because a new
      // group's number is known only once the group has been inserted above.
      const int group = parent ? indexOf(parent) : num(VEXA_ITEM_GROUP);
      auto bind = [&](Statement& s) {
        s.BindInt(1, num(VEXA_ITEM_USE));
        s.BindInt(2, num(VEXA_ITEM_WIDTH));
        s.BindInt(3, num(VEXA_ITEM_HEIGHT));
        s.BindText(4, text(VEXA_ITEM_TITLE_ENG).GetString());
        s.BindText(5, text(VEXA_ITEM_TITLE_CHN).GetString());
        s.BindText(6, text(VEXA_ITEM_TITLE_JPN).GetString());
        s.BindText(7, text(VEXA_ITEM_TITLE_VTN).GetString());
        s.BindText(8, text(VEXA_ITEM_TITLE_THA).GetString());
        s.BindText(9, title.GetString());
        s.BindText(10, text(VEXA_ITEM_CODE).GetString());
        s.BindText(11, text(VEXA_ITEM_CHILD_TITLES).GetString());
        s.BindInt(12, children);
        s.BindText(13, link.GetString());
        s.BindText(14, image.GetString());
        s.BindInt(15, num(VEXA_ITEM_POS));
        s.BindInt(16, num(VEXA_ITEM_SUB_POS));
        s.BindInt(17, num(VEXA_ITEM_WND_TYPE));
        s.BindInt(18, static_cast<long long>(res));
        s.BindInt(19, num(VEXA_ITEM_BG_COLOR));
        s.BindInt(20, num(VEXA_ITEM_TXT_COLOR));
        s.BindInt(21, num(VEXA_ITEM_HOME));
        s.BindInt(22, num(VEXA_ITEM_TOP));
        s.BindInt(23, num(VEXA_ITEM_FOOTER));
        s.BindInt(24, num(VEXA_ITEM_HTML));
        s.BindInt(25, num(VEXA_ITEM_MOBILE));
        s.BindInt(26, static_cast<long long>(release));
        s.BindInt(27, num(VEXA_ITEM_NOTI_ICON));
        s.BindText(28, text(VEXA_ITEM_SUB_TITLE).GetString());
        s.BindText(29, text(VEXA_ITEM_BRIEF).GetString());
        s.BindText(30, text(VEXA_ITEM_FEATURE).GetString());
        s.BindInt(31, group);
        s.BindInt(33, app);
      };
      // The cells an update and an insert share; a column the table lacks is left out.
      const std::initializer_list<ColumnValue> cells = {
          {"is_valid", "?1"},        {"menu_type", "0"},   {"width", "?2"},
          {"height", "?3"},          {"title_eng", "?4"},  {"title_chn", "?5"},
          {"title_jpn", "?6"},       {"title_vtn", "?7"},  {"title_tai", "?8"},
          {"menu_title", "?9"},      {"menu_code", "?10"}, {"child_titles", "?11"},
          {"child_cnt", "?12"},      {"menu_link", "?13"}, {"menu_img1", "?14"},
          {"menu_pos", "?15"},       {"sub_pos", "?16"},   {"wnd_type", "?17"},
          {"res_version", "?18"},    {"bg_color", "?19"},  {"txt_color", "?20"},
          {"on_home", "?21"},        {"on_top", "?22"},    {"on_footer", "?23"},
          {"on_html", "?24"},        {"on_mobile", "?25"}, {"release_version", "?26"},
          {"noti_icon_type", "?27"}, {"sub_title", "?28"}, {"brief_msg", "?29"},
          {"feature_msg", "?30"}};
      if (index > 0) {
        const std::string sql = "UPDATE APP_MENU_INFO SET " + Assignments(db, "APP_MENU_INFO", cells) +
                                " WHERE group_idx = ?31 AND menu_idx = ?32 AND app_idx = ?33";
        Statement st(db, sql.c_str());
        bind(st);
        st.BindInt(32, index);
        rc = st.Exec();
        if (rc == SQLITE_OK && sqlite3_changes(db) == 0) rc = SQLITE_NOTFOUND;
      } else {
        newIndex = static_cast<int>(lastMenu + 1);
        // The second list holds what a new row alone needs: the keys, the project, the company,
        // and the empty description, address and parameter that an update must not overwrite.
        const std::string sql = Insertion(db, "APP_MENU_INFO", cells,
                                          {{"menu_desc", "''"},
                                           {"menu_url", "''"},
                                           {"menu_param", "''"},
                                           {"group_idx", "?31"},
                                           {"menu_idx", "?32"},
                                           {"app_idx", "?33"},
                                           {"project_idx", "?34"},
                                           {"com_idx", "?35"}});
        Statement st(db, sql.c_str());
        bind(st);
        st.BindInt(32, newIndex);
        st.BindInt(34, project);
        st.BindInt(35, num(VEXA_ITEM_COMPANY));
        rc = st.Exec();
        if (rc == SQLITE_OK) lastMenu = newIndex;
      }
    } else {
      // A sub-menu needs two indexes, the module's from its parent and the group's from its
      // grandparent. Either may have been given out earlier in this same save.
      const int menu = parent ? indexOf(parent) : num(VEXA_ITEM_GROUP);
      const int group = grand ? indexOf(grand) : num(VEXA_ITEM_GROUP);
      auto bind = [&](Statement& s) {
        s.BindInt(1, num(VEXA_ITEM_USE));
        s.BindInt(2, num(VEXA_ITEM_WIDTH));
        s.BindInt(3, num(VEXA_ITEM_HEIGHT));
        s.BindInt(4, children);
        s.BindInt(5, group);
        s.BindInt(6, menu);
        s.BindText(7, title.GetString());
        s.BindText(8, text(VEXA_ITEM_CODE).GetString());
        s.BindText(9, text(VEXA_ITEM_CHILD_TITLES).GetString());
        s.BindText(10, link.GetString());
        s.BindText(11, image.GetString());
        s.BindInt(12, num(VEXA_ITEM_POS));
        s.BindInt(13, num(VEXA_ITEM_WND_TYPE));
        s.BindInt(14, static_cast<long long>(res));
        s.BindInt(15, static_cast<long long>(release));
        s.BindInt(17, app);
      };
      if (index > 0) {
        // A stored sub-menu keeps its background.
        Statement st(db,
                     "UPDATE APP_MENU_SUB SET is_valid = ?1, menu_type = 0, width = ?2, height = ?3, child_cnt = ?4, "
                     "group_idx = ?5, menu_idx = ?6, menu_title = ?7, menu_code = ?8, child_titles = ?9, "
                     "menu_link = ?10, menu_img1 = ?11, "
                     "menu_pos = ?12, wnd_type = ?13, res_version = ?14, release_version = ?15 WHERE "
                     "sub_menu_idx = ?16 AND app_idx = ?17");
        bind(st);
        st.BindInt(16, index);
        rc = st.Exec();
        if (rc == SQLITE_OK && sqlite3_changes(db) == 0) rc = SQLITE_NOTFOUND;
      } else {
        newIndex = static_cast<int>(lastSub + 1);
        Statement st(db,
                     "INSERT INTO APP_MENU_SUB (is_valid, menu_type, width, height, child_cnt, group_idx, menu_idx, "
                     "menu_title, menu_code, menu_desc, child_titles, menu_url, menu_param, menu_link, menu_img1, "
                     "menu_pos, wnd_type, res_version, release_version, sub_menu_idx, app_idx, project_idx, com_idx, "
                     "bg_color) VALUES (?1, 0, ?2, ?3, ?4, ?5, ?6, ?7, ?8, '', ?9, '', '', ?10, ?11, ?12, ?13, ?14, "
                     "?15, ?16, ?17, ?18, ?19, ?20)");
        bind(st);
        st.BindInt(16, newIndex);
        st.BindInt(18, project);
        st.BindInt(19, num(VEXA_ITEM_COMPANY));
        // A new sub-menu is stored with this background whatever its cell shows.
        st.BindInt(20, kMagenta);
        rc = st.Exec();
        if (rc == SQLITE_OK) lastSub = newIndex;
      }
    }
    if (rc == SQLITE_OK) {
      // The row is only noted down here. Its index and mark change after the commit, so that a
      // failed commit leaves the tree as it was before the save, still marked as edited.
      stored.emplace_back(row, newIndex);
      storedIndex[row] = newIndex;
    } else {
      ++failed;
    }
  };

  // Parents come before their children, so that a new group's index is known
  // when its new modules are written.
  auto walk = [&](auto&& self, CXTPReportRecords* records) -> void {
    for (int i = 0; i < records->GetCount(); ++i) {
      CXTPReportRecord* record = records->GetAt(i);
      CVexaReportRecord* row = AsRow(record);
      // DeleteSelectedRows sets the bookmark of a deleted row to 0, and this test keeps such a row
      // from being written again. The title test leaves out untouched placeholders.
      if (row && row->IsModified() && row->GetBookMarkValue() != 0 &&
          !Trimmed(row->GetTextValue(VEXA_ITEM_TITLE)).IsEmpty())
        saveRow(row);
      // Children are visited even when the row itself is not saved, since an edited module can
      // stand under an unchanged group.
      if (record && record->HasChildren()) self(self, record->GetChilds());
    }
  };
  walk(walk, m_wndMenuReport.GetRecords());
  int written = static_cast<int>(stored.size());
  // Rows that failed do not stop the others from being committed. If the commit itself fails
  // nothing was stored, so every row counts as failed: 3 written and 1 failed become 0 written and
  // 4 failed.
  if (sp.Commit() == SQLITE_OK) {
    for (auto& [row, index] : stored) {
      row->SetNumberValue(VEXA_ITEM_INDEX, index);
      row->SetModified(0, VEXA_ITEM_MARKER, -1);
    }
  } else {
    failed += written;
    written = 0;
  }
  if (failures) *failures = failed;
  if (m_wndMenuReport.GetSafeHwnd()) m_wndMenuReport.RedrawControl();
  return written;
}

// ---- edit rules ----------------------------------------------------------------------------------

void CPlugInAddDlg::OnVexaMenuReportValueChanged(NMHDR* header, LRESULT* result) {
  if (result) *result = 0;
  auto* nm = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(header);
  if (!nm || !nm->pRow) return;
  ApplyReportRecordChanged(nm->pRow, nm->pRow->GetRecord(), nm->pColumn);
}

void CPlugInAddDlg::ApplyReportRecordChanged(CXTPReportRow* row, CXTPReportRecord* record, CXTPReportColumn* column) {
  CVexaReportRecord* item = AsRow(record);
  if (!item) return;
  const int edited = column ? column->GetItemIndex() : -1;
  if (edited == VEXA_ITEM_RELEASE) {
    const DWORD version = StrText2VersionNumber(item->GetTextValue(VEXA_ITEM_RELEASE));
    // The text goes to a number and back, so the cell always shows the one spelling a save would
    // store. Text that gives 0 leaves the cell empty, and the save then fills in 1.0.0.0.
    item->SetTextValue(VEXA_ITEM_RELEASE, VersionText(version));
  } else if (edited == VEXA_ITEM_TITLE_ENG) {
    const CString english = item->GetTextValue(VEXA_ITEM_TITLE_ENG);
    // The English title fills only those title cells that are still empty, so a translation
    // already typed is never replaced.
    if (!english.IsEmpty())
      for (int t = VEXA_ITEM_TITLE; t <= VEXA_ITEM_TITLE_THA; ++t)
        if (item->GetTextValue(t).IsEmpty()) item->SetTextValue(t, english);
  }
  // The rest runs only if the report accepts the row as modified.
  if (!m_wndMenuReport.SetRecordModified(0, row, record, 1, -1, VEXA_ITEM_MARKER)) return;
  item->SetUse(1);
  CVexaReportRecord* parent = AsRow(record->GetParentRecord());
  if (!parent) return;
  // The row above has to be saved too, because its child_cnt is counted from its titled children
  // and may have changed. The grandparent is marked as well, but only the direct parent is
  // switched to "use".
  parent->SetModified(1, VEXA_ITEM_MARKER, -1);
  if (CVexaReportRecord* grandparent = AsRow(parent->GetParentRecord()))
    grandparent->SetModified(1, VEXA_ITEM_MARKER, -1);
  parent->SetUse(1);
  // Slots run from 1 to 10, so the group number is held within them before it is used as an index.
  const int slot = std::min(std::max(parent->GetItemInt(VEXA_ITEM_GROUP_NUM), 1), kPlaceholderGroups);
  // While the slot holds another row, an unused line for a new module is still there and no second
  // one is needed. The code goes on when the edited row was that line itself, or when the slot is
  // empty.
  if (m_pGroupPlaceholders[slot] && m_pGroupPlaceholders[slot] != record) return;
  // The new line continues after the edited one: an edit at position 5 gives a line at position 6
  // with the same depth and group. It has no title yet, so a save skips it.
  CVexaReportRecord* blank = NewRow(0, Company(m_pUser), 1, item->GetItemInt(VEXA_ITEM_GROUP), slot, item->GetDepth(),
                                    item->GetItemInt(VEXA_ITEM_POS) + 1, parent->GetTextValue(VEXA_ITEM_TITLE),
                                    kPlaceholderCode, u"", kNewWidth, kNewHeight, kNewWndType, kWhite, 0);
  parent->GetChilds()->Add(blank);
  // The slot moves on to the new line, so further edits in the old one add nothing.
  m_pGroupPlaceholders[slot] = blank;
  m_wndMenuReport.Populate();
}

// ---- cell buttons --------------------------------------------------------------------------------

void CPlugInAddDlg::ApplyModuleFile(CXTPReportRecord* record, LPCTSTR path) {
  CVexaReportRecord* row = AsRow(record);
  if (!row || !path) return;
  // A change in a module makes its group used and modified, as in ApplyReportRecordChanged,
  // because these cells are set by code and not typed into the report.
  if (CVexaReportRecord* parent = AsRow(record->GetParentRecord())) {
    parent->SetModified(1, VEXA_ITEM_MARKER, -1);
    parent->SetUse(1);
  }
  const CString full(path);
  // The path is relative to the source folder here, with '/' as separator. A later save finds it
  // already relative and stores it unchanged. If no source folder is set the full path stays.
  CString relative = Relative(full, CString(m_szSourceFolder));
  relative.Replace(u'\\', u'/');
  row->SetTextValue(VEXA_ITEM_ABS_MODULE, full);
  row->SetTextValue(VEXA_ITEM_MODULE, relative);
  const CString name = FileTitle(full);
  if (row->GetTextValue(VEXA_ITEM_TITLE).IsEmpty()) row->SetTextValue(VEXA_ITEM_TITLE, name);
  const CString code = row->GetTextValue(VEXA_ITEM_CODE);
  // The placeholder code counts as empty, so the file name replaces it. A code the user has typed
  // stays.
  if (code.IsEmpty() || code == kPlaceholderCode) row->SetTextValue(VEXA_ITEM_CODE, name);
  for (int t :
       {VEXA_ITEM_TITLE_ENG, VEXA_ITEM_TITLE_CHN, VEXA_ITEM_TITLE_JPN, VEXA_ITEM_TITLE_VTN, VEXA_ITEM_TITLE_THA})
    if (row->GetTextValue(t).IsEmpty()) row->SetTextValue(t, name);
  // This has to come after the code is set, since the image name is built from it: the code "Foo"
  // gives "../res/Foo.png". The file is not looked for.
  if (row->GetTextValue(VEXA_ITEM_IMAGE).IsEmpty()) {
    CString image;
    image.Format(u"../res/%s.png", row->GetTextValue(VEXA_ITEM_CODE).GetString());
    row->SetTextValue(VEXA_ITEM_IMAGE, image);
  }
  row->SetUse(1);
  row->SetModified(1, VEXA_ITEM_MARKER, -1);
  if (m_wndMenuReport.GetSafeHwnd()) m_wndMenuReport.RedrawControl();
}

void CPlugInAddDlg::ApplyImageFile(CXTPReportRecord* record, LPCTSTR path) {
  CVexaReportRecord* row = AsRow(record);
  if (!row || !path) return;
  if (CVexaReportRecord* parent = AsRow(record->GetParentRecord())) {
    parent->SetModified(1, VEXA_ITEM_MARKER, -1);
    parent->SetUse(1);
  }
  // Both forms are kept: the full path is what the XML file is written from, the relative one is
  // what the database stores.
  row->SetTextValue(VEXA_ITEM_ABS_IMAGE, path);
  row->SetTextValue(VEXA_ITEM_IMAGE, Relative(CString(path), CString(m_szSourceFolder)));
  row->SetUse(1);
  row->SetModified(1, VEXA_ITEM_MARKER, -1);
  if (m_wndMenuReport.GetSafeHwnd()) m_wndMenuReport.RedrawControl();
}

void CPlugInAddDlg::StepReleaseVersion(CXTPReportRecord* record) {
  CVexaReportRecord* row = AsRow(record);
  if (!row) return;
  // Adds 1 to the number as a whole, so 0x01000000 becomes 0x01000001. An empty version counts as
  // 0 and becomes 1.
  const DWORD version = StrText2VersionNumber(row->GetTextValue(VEXA_ITEM_RELEASE)) + 1;
  row->SetTextValue(VEXA_ITEM_RELEASE, VersionText(version));
  row->SetModified(1, VEXA_ITEM_MARKER, -1);
  if (m_wndMenuReport.GetSafeHwnd()) m_wndMenuReport.RedrawControl();
}

// Returns 1 when the text was copied, 0 on failure and -1 when the user declines, so that a
// refusal can be told from an error.
int CPlugInAddDlg::CopyModuleVersionText(CXTPReportRecord* record) {
  CVexaReportRecord* row = AsRow(record);
  if (!row) return 0;
  const CString module = FileTitle(row->GetTextValue(VEXA_ITEM_MODULE));
  const CString versionText = row->GetTextValue(VEXA_ITEM_RELEASE);
  const DWORD version = StrText2VersionNumber(versionText);
  CString question;
  question.Format(u"DLL(%s) 파일 VERSION(%s/%d) 속성 파일코드를 생성할까요?", module.GetString(),
                  versionText.GetString(), static_cast<int>(version));
  if (ShowMessage(question, nullptr, MB_YESNO | MB_ICONQUESTION) != IDYES) return -1;
  // The generator itself puts the text on the clipboard and returns an empty text when that fails,
  // which is why an empty result is reported as a failure here.
  const CString text = GenerateDllVersionDefineText(kVersionCompany, module, version);
  const int copied = text.IsEmpty() ? 0 : 1;
  ShowMessage(copied ? u"클립보드에 복사되었습니다.\nCtrl+V를 하시면 됩니다." : u"실패했습니다.", nullptr, MB_OK);
  return copied;
}

// Returns 1 with a filled packet or 0. The error text is set when the save or the title and code
// check fails, but not for a null packet or a record of another class.
int CPlugInAddDlg::MakeSrcGenPacket(CXTPReportRecord* record, IOPVexaPkt_s* packet, CString* error) {
  CVexaReportRecord* row = AsRow(record);
  if (!row || !packet) return 0;
  // The packet carries the stored menu index, so a new or edited row is saved first. This saves
  // all edited rows of the tree, not only this one.
  if (row->GetItemInt(VEXA_ITEM_INDEX) <= 0 || row->IsModified()) {
    int failures = 0;
    StepDb db(m_pConfigDb, nullptr, m_szConfigDbPath);
    const int saved = SaveMenuDataToFile(db.get(), &failures);
    // The index is read again because the save writes it into the cell after its commit. If it is
    // still 0, this row was not stored even though others may have been.
    if (saved == 0 || row->GetItemInt(VEXA_ITEM_INDEX) <= 0) {
      if (error)
        error->Format(
            u"First menu must be saved.\nPlease check title & code\n-----------------\nTitle : %s\nCode : "
            u"%s\n*Code english/num/dot only.",
            row->GetTextValue(VEXA_ITEM_TITLE).GetString(), row->GetTextValue(VEXA_ITEM_CODE).GetString());
      return 0;
    }
  }
  const CString title = row->GetTextValue(VEXA_ITEM_TITLE);
  const CString code = row->GetTextValue(VEXA_ITEM_CODE);
  // The placeholder code contains a '?', so this also stops a row whose code was never filled in.
  if (code.Find(u'?') >= 0 || Trimmed(title).IsEmpty() || Trimmed(code).IsEmpty()) {
    if (error)
      error->Format(u"Title & Code must be defined.\nTitle : %s\nCode : %s\n*Code english/num/dot only.",
                    title.GetString(), code.GetString());
    return 0;
  }
  auto moduleName = [](CVexaReportRecord* r) {
    CString name = FileTitle(r->GetTextValue(VEXA_ITEM_MODULE));
    if (name.IsEmpty()) name = u"LibModule";
    // ';' and ':' separate the entries and fields of the module list, so a name must not contain
    // them; blanks, commas and dots are replaced by '_' as well.
    for (TCHAR c : {u' ', u';', u':', u'\n', u'\t', u'\r', u',', u'.'}) name.Replace(c, u'_');
    return name;
  };
  const CString name = moduleName(row);
  CString shownTitle = title;
  shownTitle.Replace(u';', u' ');
  CString list;
  int entries = 0;
  if (record->HasChildren()) {
    CXTPReportRecords* children = record->GetChilds();
    for (int i = 0; i < children->GetCount() && entries < kMaxPacketChildren; ++i) {
      CVexaReportRecord* child = AsRow(children->GetAt(i));
      if (!child || Trimmed(child->GetTextValue(VEXA_ITEM_TITLE)).IsEmpty()) continue;
      CString childName = FileTitle(child->GetTextValue(VEXA_ITEM_MODULE));
      // The number is the child's place among all the children, untitled ones included, so after
      // one untitled row the first unnamed module is "SubModule2".
      if (childName.IsEmpty()) childName.Format(u"SubModule%d", i + 1);
      CString childTitles = child->GetTextValue(VEXA_ITEM_CHILD_TITLES);
      // ';' ends an entry in the list, so the titles inside an entry are parted by ','. A child
      // Foo.dll titled "Main" with "a;b" gives "Foo:Main:a,b".
      childTitles.Replace(u';', u',');
      if (entries) list += u";";
      list += childName + u":" + child->GetTextValue(VEXA_ITEM_TITLE) + u":" + childTitles;
      ++entries;
    }
  }
  // Without titled children the module stands in the list as its own single entry, with its name
  // in place of the title.
  if (entries == 0) {
    CString childTitles = row->GetTextValue(VEXA_ITEM_CHILD_TITLES);
    childTitles.Replace(u';', u',');
    list = name + u":" + name + u":" + childTitles;
  }
  // Cleared as a whole, so the fields not set below and the rest of each text are zero.
  memset(packet, 0, sizeof(*packet));
  packet->user_idx = m_pUser ? static_cast<int32_t>(m_pUser->user_idx) : 0;
  packet->app_idx = m_nAppKind;
  packet->menu_idx = row->GetItemInt(VEXA_ITEM_INDEX);
  CopyText(packet->module_code, 30, code);
  CopyText(packet->module_name, 50, name);
  CopyText(packet->title, 50, shownTitle);
  // A longer list is cut after 999 characters, wherever that falls within an entry.
  CopyText(packet->module_list, 1000, list);
  return 1;
}

int CPlugInAddDlg::SendSrcGenPacket(CXTPReportRecord* record) {
  IOPVexaPkt_s packet = {};
  CString error;
  if (!MakeSrcGenPacket(record, &packet, &error)) {
    ShowMessage(error, nullptr, MB_OK | MB_ICONWARNING);
    return 0;
  }
  // Reached only with a complete packet. The size goes along, and the result is that of the
  // sending function.
  return GfxSendVexaSrcGenPktToManagerWnd(GetSafeHwnd(), &packet, static_cast<int>(sizeof(packet)));
}

void CPlugInAddDlg::_OnReportButtonClick(UINT, NMHDR* header, LRESULT* result) {
  if (result) *result = 0;
  auto* nm = reinterpret_cast<XTP_NM_REPORTITEMCONTROL*>(header);
  if (!nm || !nm->pRow || !nm->pItem) return;
  CXTPReportRecord* record = nm->pRow->GetRecord();
  if (!AsRow(record)) return;
  // The handler is chosen by the cell's place in its record, so it depends on the item order in
  // the constructor of CVexaReportRecord.
  const int item = record->IndexOf(nm->pItem);
  switch (item) {
    case VEXA_ITEM_MODULE: {
      CFileDialog dialog(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                         u"DLL files (*.dll)|*.dll|All Files (*.*)|*.*||", this);
      if (dialog.DoModal() == IDOK) ApplyModuleFile(record, CString(dialog.GetPathName().c_str()));
      break;
    }
    case VEXA_ITEM_SUB_TITLE:
    case VEXA_ITEM_BRIEF:
    case VEXA_ITEM_FEATURE: {
      CString text = AsRow(record)->GetTextValue(item);
      const CString before = text;
      // Closing the popup without a change leaves the row unmarked, so a save does not write it
      // needlessly.
      if (m_wndMenuReport.Show_EditPopupCtrl(nm->pt.x, nm->pt.y, 400, 100, text, 0) > 0 && text != before) {
        AsRow(record)->SetTextValue(item, text);
        AsRow(record)->SetModified(1, VEXA_ITEM_MARKER, -1);
        m_wndMenuReport.RedrawControl();
      }
      break;
    }
    case VEXA_ITEM_RELEASE:
      // This cell has two buttons with nothing but the caption to tell them apart. The text must
      // stay the same as in the CVexaReportRecord constructor, or the click would fall through to
      // the version text.
      if (nm->pItemControl && nm->pItemControl->GetCaption() == u"[+]")
        StepReleaseVersion(record);
      else
        CopyModuleVersionText(record);
      break;
    case VEXA_ITEM_CHILD_TITLES:
      SendSrcGenPacket(record);
      break;
    case VEXA_ITEM_IMAGE: {
      CFileDialog dialog(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                         u"PNG/JPG/BMP files (*.png;*.jpg;*.bmp)|*.png;*.jpg;*.bmp|All Files (*.*)|*.*||", this);
      if (dialog.DoModal() == IDOK) ApplyImageFile(record, CString(dialog.GetPathName().c_str()));
      break;
    }
    default:
      break;
  }
}

// ---- drag and drop -------------------------------------------------------------------------------

int CPlugInAddDlg::MoveMenuRecords(CXTPReportRecords* dropped, CXTPReportRecord* target) {
  if (!dropped || dropped->GetCount() == 0) return 0;
  CXTPReportRecord* parent = target ? target->GetParentRecord() : nullptr;
  CXTPReportRecords* siblings = parent ? parent->GetChilds() : m_wndMenuReport.GetRecords();
  // A new record of the old one's depth (so that it has the same cell
  // buttons) takes over its cells; the old one's children come along as
  // copies of their own, keeping their modified state, and a placeholder
  // slot follows its row.
  auto copyOf = [&](auto&& self, CMyReportRecordBase* old, int skipItem) -> CVexaReportRecord* {
    CVexaReportRecord* oldRow = AsRow(old);
    const int depth = oldRow ? oldRow->GetDepth() : 0;
    // The swap exchanges only the captions of colour cells, and the "use"
    // check without its background.
    const int use = oldRow ? oldRow->GetItemInt(VEXA_ITEM_USE) : 0;
    const DWORD bg = oldRow ? static_cast<DWORD>(oldRow->GetColorValue(VEXA_ITEM_BG_COLOR)) : 0;
    const DWORD text = oldRow ? static_cast<DWORD>(oldRow->GetColorValue(VEXA_ITEM_TXT_COLOR)) : 0;
    // The depth is given to the constructor, where it decides which cells can be edited and which
    // have buttons; the other values come in with the swap.
    CVexaReportRecord* copy = NewRow(0, 0, 0, 0, 0, depth, 0, u"", u"", u"", 0, 0, 0, 0, 0);
    GfxReportSwapRecords(&m_wndMenuReport, copy, old, skipItem, 0);
    if (oldRow) {
      copy->SetUse(use);
      copy->SetColorValue(VEXA_ITEM_BG_COLOR, bg);
      copy->SetColorValue(VEXA_ITEM_TXT_COLOR, text);
    }
    for (CXTPReportRecord*& slot : m_pGroupPlaceholders)
      if (slot == old) slot = copy;
    if (old->HasChildren()) {
      CXTPReportRecords* children = old->GetChilds();
      for (int c = 0; c < children->GetCount(); ++c) {
        auto* child = dynamic_cast<CMyReportRecordBase*>(children->GetAt(c));
        if (!child) continue;
        CVexaReportRecord* childCopy = self(self, child, -1);
        // The bookmark is carried over by hand, so a child that DeleteSelectedRows has set to 0 is
        // still left out of a save.
        childCopy->m_vtBookmark.lVal = child->m_vtBookmark.lVal;
        copy->GetChilds()->Add(childCopy);
      }
      copy->SetExpanded(old->IsExpanded());
    }
    return copy;
  };
  std::vector<CXTPReportRecord*> moved;
  for (int i = 0; i < dropped->GetCount(); ++i) {
    auto* old = dynamic_cast<CMyReportRecordBase*>(dropped->GetAt(i));
    // A row dropped on itself stays where it is; copying it would remove the very record that the
    // others are placed before.
    if (!old || old == target) continue;
    CVexaReportRecord* copy = copyOf(copyOf, old, VEXA_ITEM_POS);
    copy->SetModified(1, VEXA_ITEM_MARKER, -1);
    // Looked up again for each row, since every insertion moves the target down by one. Rows A and
    // B dropped on T thus end as A, B, T.
    const int at = target ? siblings->IndexOf(target) : -1;
    if (at >= 0)
      siblings->InsertAt(at, copy);
    else
      siblings->Add(copy);
    moved.push_back(old);
  }
  // The old records (and their children) are removed.
  for (CXTPReportRecord* old : moved) {
    CXTPReportRecords* owner = old->GetRecords();
    if (owner) {
      const int at = owner->IndexOf(old);
      if (at >= 0) owner->RemoveAt(at);
    }
  }
  for (int i = 0; i < siblings->GetCount(); ++i) {
    CVexaReportRecord* row = AsRow(siblings->GetAt(i));
    // Positions are numbered from 1 in the new order, and only rows whose number changes are
    // marked. Moving the last of five rows to fourth place leaves the first three untouched.
    if (!row || row->GetItemInt(VEXA_ITEM_POS) == i + 1) continue;
    row->SetNumberValue(VEXA_ITEM_POS, i + 1);
    row->SetModified(1, VEXA_ITEM_MARKER, -1);
  }
  m_wndMenuReport.Populate();
  // The delete button works on whatever is selected, so the selection is emptied after the records
  // have changed.
  if (m_wndMenuReport.GetSelectedRows()) m_wndMenuReport.GetSelectedRows()->Clear();
  return static_cast<int>(moved.size());
}

void CPlugInAddDlg::_OnReportRecordDrop(NMHDR* header, LRESULT* result) {
  auto* nm = reinterpret_cast<XTP_NM_REPORTDRAGDROP*>(header);
  if (result) *result = 0;
  if (!nm || !nm->pRecords || nm->pRecords->GetCount() == 0) return;
  MoveMenuRecords(nm->pRecords, nm->pTargetRecord);
  // Set once the move has run, even if no row was moved; an empty drop returns earlier with 0.
  if (result) *result = 1;
}

int CPlugInAddDlg::AddDroppedFiles(const CStringArray& paths) {
  int added = 0;
  for (int i = 0; i < paths.GetSize(); ++i) {
    const CString& path = paths[i];
    const QFileInfo info(QString::fromUtf16(path.GetString()));
    // Folders, missing files and empty files are passed over and not counted.
    if (!info.isFile() || info.size() == 0) continue;
    const CString name(info.fileName().toStdU16String().c_str());
    // The file name becomes the code and the module name, and the full path is kept beside it. The
    // row stands at the top level without a title and unmarked, so nothing is stored until the
    // user edits it.
    auto* row = new CVexaReportRecord(0, Company(m_pUser), 1, 0, 0, 0, 1, 1, 0, u"", name, u"", u"", u"", u"", u"", u"",
                                      u"", u"", u"", u"", u"", path, name, u"", u"", u"", u"", u"", kNewWidth,
                                      kNewHeight, kNewWndType, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    m_wndMenuReport.AddRecord(row);
    ++added;
  }
  m_wndMenuReport.Populate();
  return added;
}

void CPlugInAddDlg::OnDropFiles(HDROP drop) {
  if (!drop) return;
  CStringArray paths;
  // With the index 0xFFFFFFFF the call returns the number of files instead of a name.
  const UINT count = DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    TCHAR path[1024] = {};
    if (DragQueryFile(drop, i, path, 1024)) paths.Add(CString(path));
  }
  // This frees the drop handle, so the paths are copied out before it and the rows are added after
  // it.
  DragFinish(drop);
  AddDroppedFiles(paths);
}

// ---- delete --------------------------------------------------------------------------------------

int CPlugInAddDlg::DeleteSelectedRows(sqlite3* db, int wordTab) {
  if (!db) return 0;
  // The same loop serves both reports, since the word rows also keep their index at
  // VEXA_ITEM_INDEX. Only the statement differs.
  CMyReportCtrl& report = wordTab ? m_wndWordReport : m_wndMenuReport;
  CXTPReportSelectedRows* selected = report.GetSelectedRows();
  if (!selected) return 0;
  const int app = m_nAppKind;
  int deleted = 0;
  for (int i = 0; i < selected->GetCount(); ++i) {
    CXTPReportRow* row = selected->GetAt(i);
    auto* record = row ? dynamic_cast<CMyReportRecordBase*>(row->GetRecord()) : nullptr;
    if (!record) continue;
    const int index = static_cast<int>(record->GetNumberValue(VEXA_ITEM_INDEX));
    // Index 0 marks a row that was never stored, such as a placeholder, so there is nothing to
    // delete.
    if (index <= 0) continue;
    int rc;
    if (wordTab) {
      Statement st(db, "DELETE FROM WORD_CODE WHERE word_idx = ?1");
      st.BindInt(1, index);
      rc = st.Exec();
    } else {
      const int depth = static_cast<int>(record->GetNumberValue(VEXA_ITEM_DEPTH));
      // The depth selects the table and its key column: up to 1 the groups, 2 the modules,
      // anything deeper the sub-menus.
      const char* sql = depth <= 1   ? "DELETE FROM APP_MENU_GROUP WHERE group_idx = ?1 AND app_idx = ?2"
                        : depth == 2 ? "DELETE FROM APP_MENU_INFO WHERE menu_idx = ?1 AND app_idx = ?2"
                                     : "DELETE FROM APP_MENU_SUB WHERE sub_menu_idx = ?1 AND app_idx = ?2";
      Statement st(db, sql);
      st.BindInt(1, index);
      st.BindInt(2, app);
      rc = st.Exec();
    }
    // A statement that removed no row is not counted, and its record keeps its mark and stays
    // savable.
    if (rc != SQLITE_OK || sqlite3_changes(db) == 0) continue;
    record->SetModified(0, VEXA_ITEM_MARKER, -1);
    // The record stays in the report. The zero bookmark, together with the cleared mark, keeps the
    // next save from writing it again.
    record->m_vtBookmark.lVal = 0;
    ++deleted;
  }
  report.Populate();
  return deleted;
}

void CPlugInAddDlg::OnBnClickedDataDelete() {
  // The user check comes before anything else, then the selection and the question, so the
  // database is opened only for a confirmed delete.
  if (!CheckDeveloperUser()) return;
  const int wordTab = m_wndTab.GetSafeHwnd() && m_wndTab.GetCurSel() == 2 ? 1 : 0;
  CMyReportCtrl& report = wordTab ? m_wndWordReport : m_wndMenuReport;
  const int count = report.GetSelectedRows() ? report.GetSelectedRows()->GetCount() : 0;
  if (count <= 0) return;
  CString question;
  question.Format(wordTab ? u"Do you want to delete Word data?\n(selected count=%d)."
                          : u"Do you want to delete App-menu data?\n(selected count=%d).",
                  count);
  if (ShowMessage(question, nullptr, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  // Words are in the data database and menus in the settings database, so the tab decides which
  // one is used.
  StepDb db(wordTab ? m_pDataDb : m_pConfigDb, nullptr, m_szConfigDbPath);
  const int deleted = DeleteSelectedRows(db.get(), wordTab);
  ShowMessage(deleted > 0 ? u"SUCCESS" : u"FAILED", nullptr, MB_OK);
}

// ---- XML menu file -------------------------------------------------------------------------------

int CPlugInAddDlg::SaveMenuDataToFile(LPCTSTR path) {
  if (!path || !path[0]) return 0;
  const CString settings = GetMenuSettingsFolder();
  const QString baseUrl = m_pConfig && m_pConfig->app_server ? QString::fromUtf16(m_pConfig->app_server) : QString();
  // QSaveFile writes to a temporary file and replaces the target only at commit, so a failed
  // export leaves an existing menu file as it was.
  QSaveFile file(QString::fromUtf16(path));
  if (!file.open(QIODevice::WriteOnly)) return 0;
  // The declaration names the encoding in lower case, as the menu readers expect.
  file.write("<?xml version=\"1.0\" encoding=\"utf-8\"?>");
  QXmlStreamWriter xml(&file);
  xml.setAutoFormatting(true);
  xml.writeStartElement(QStringLiteral("settings"));
  xml.writeAttribute(QStringLiteral("encoding"), QStringLiteral("utf-8"));
  xml.writeAttribute(QStringLiteral("base-url"), baseUrl);
  xml.writeStartElement(QStringLiteral("menus"));
  xml.writeAttribute(QStringLiteral("img-bgcolor"), QStringLiteral("#B4D6F1"));
  xml.writeAttribute(QStringLiteral("icon-width"), QStringLiteral("90"));
  xml.writeAttribute(QStringLiteral("icon-height"), QStringLiteral("60"));
  // True from the first "menu" element on; it stays true because each new menu is opened right
  // after the last one is closed.
  bool inItems = false;
  auto q = [](const CString& text) { return QString::fromUtf16(text.GetString()); };
  auto walk = [&](auto&& self, CXTPReportRecords* records) -> void {
    for (int i = 0; i < records->GetCount(); ++i) {
      CXTPReportRecord* record = records->GetAt(i);
      CVexaReportRecord* row = AsRow(record);
      // Rows not in use or without a module text are left out, but their children are still
      // visited below.
      if (row && row->GetItemInt(VEXA_ITEM_USE) && !row->GetTextValue(VEXA_ITEM_MODULE).IsEmpty()) {
        const QString width = QString::number(row->GetItemInt(VEXA_ITEM_WIDTH));
        const QString height = QString::number(row->GetItemInt(VEXA_ITEM_HEIGHT));
        // A row with children starts a new menu at the same level, never inside another one. The
        // two end calls close "menuitems" and then "menu" of the one before.
        if (record->HasChildren() && record->GetChilds()->GetCount() > 0) {
          if (inItems) xml.writeEndElement();  // menuitems
          if (inItems) xml.writeEndElement();  // menu
          xml.writeStartElement(QStringLiteral("menu"));
          xml.writeAttribute(QStringLiteral("enable"), QStringLiteral("1"));
          xml.writeAttribute(QStringLiteral("title"), q(row->GetTextValue(VEXA_ITEM_MODULE)));
          xml.writeAttribute(QStringLiteral("desc"), q(row->GetTextValue(VEXA_ITEM_TITLE)));
          xml.writeAttribute(QStringLiteral("img-bgcolor"), QStringLiteral("#B4D6F1"));
          xml.writeAttribute(QStringLiteral("icon-width"), width);
          xml.writeAttribute(QStringLiteral("icon-height"), height);
          xml.writeStartElement(QStringLiteral("menuitems"));
          inItems = true;
        } else if (inItems) {
          xml.writeStartElement(QStringLiteral("menuitem"));
          xml.writeAttribute(QStringLiteral("enable"), QStringLiteral("1"));
          xml.writeAttribute(QStringLiteral("title"), q(row->GetTextValue(VEXA_ITEM_MODULE)));
          xml.writeAttribute(QStringLiteral("desc"), q(row->GetTextValue(VEXA_ITEM_TITLE)));
          // The paths are taken from the full paths and made relative to the settings folder,
          // because the relative cells may refer to the source folder instead.
          xml.writeAttribute(QStringLiteral("dll-path"),
                             q(Relative(row->GetTextValue(VEXA_ITEM_ABS_MODULE), settings)));
          xml.writeAttribute(QStringLiteral("img-path"), q(Relative(row->GetTextValue(VEXA_ITEM_ABS_IMAGE), settings)));
          xml.writeAttribute(QStringLiteral("img-bgcolor"), QStringLiteral("#B4D6F1"));
          xml.writeAttribute(QStringLiteral("icon-width"), width);
          xml.writeAttribute(QStringLiteral("icon-height"), height);
          xml.writeAttribute(QStringLiteral("wnd-idx"), QStringLiteral("4"));
          xml.writeAttribute(QStringLiteral("type"), QStringLiteral("0"));
          xml.writeAttribute(QStringLiteral("modules-on"), QStringLiteral("0xFFFFFFFF"));
          xml.writeEndElement();
        }
      }
      if (record && record->HasChildren()) self(self, record->GetChilds());
    }
  };
  walk(walk, m_wndMenuReport.GetRecords());
  // Closes all elements that are still open, so the last menu needs no end calls of its own.
  xml.writeEndDocument();
  if (xml.hasError()) {
    file.cancelWriting();
    return 0;
  }
  return file.commit() ? 1 : 0;
}

// ---- PDF export, module list, version text ----------------------------------------------------

namespace {

// The dialog whose PDF button shows the progress of the conversion running
// on this thread, and the file being written.
thread_local CPlugInAddDlg* t_pdfDialog = nullptr;
// Points at the caller's text without copying it, so it is valid only while the conversion runs.
thread_local const TCHAR* t_pdfPath = nullptr;

int OnPdfProgress(void*, int position, int maximum, double, double, int, DWORD, int, const TCHAR*, int, void*) {
  // The callback is a plain function without a dialog of its own, so it finds the dialog through
  // the thread's variable, which is null outside a conversion.
  if (t_pdfDialog) t_pdfDialog->SetPDFProgress(position, maximum, t_pdfPath);
  return 0;
}

}  // namespace

int CPlugInAddDlg::DoDataExport(LPCTSTR pdfPath) {
  CString html;
  m_wndMenuReport.GetAllRecordsText(u"MENU-TREE", nullptr, CString(), html, 0, 1, 1, 1, nullptr, 0);
  if (html.IsEmpty()) return 0;
  // Without a path the PDF is skipped, and the HTML text still goes to the clipboard.
  if (pdfPath && pdfPath[0]) {
    t_pdfDialog = this;
    t_pdfPath = pdfPath;
    GfxHTMLTextToPDF(html, pdfPath, nullptr, 0, &OnPdfProgress);
    // Cleared right after the call, so that no later progress message reaches a dialog or a path
    // that is gone.
    t_pdfDialog = nullptr;
    t_pdfPath = nullptr;
  }
  return StrCopyHTMLToClipboard(html, GetSafeHwnd());
}

void CPlugInAddDlg::OnBnClickedDataExport() {
  CFileDialog dialog(FALSE, u"pdf", u"data-export.pdf", OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY,
                     u"PDF Files(*.pdf)|*.pdf|All Files(*.*)|*.*||", this);
  if (dialog.DoModal() != IDOK) return;
  const CString path(dialog.GetPathName().c_str());
  const int ok = DoDataExport(path) > 0 ? 1 : 0;
  ShowMessage(ok ? u"SUCCESS" : u"FAILED", nullptr, MB_OK);
}

int CPlugInAddDlg::RefreshModuleHeaderFiles(LPCTSTR folder, LPCTSTR) {
  m_wndMenuReport.ResetContent(FALSE);
  for (CXTPReportRecord*& slot : m_pGroupPlaceholders) slot = nullptr;
  QString dir = QString::fromUtf16(folder ? folder : u"");
  dir.replace(u'\\', u'/');
  // The folder name is appended directly, so the folder passed in must end with a separator:
  // "C:/app/" gives "C:/app/PlugIn".
  const QDir plugins(dir + QStringLiteral("PlugIn"));
  const QFileInfoList files = plugins.entryInfoList({QStringLiteral("*.dll")}, QDir::Files | QDir::NoDotAndDotDot,
                                                    QDir::Name | QDir::IgnoreCase);
  for (const QFileInfo& info : files) {
    const CString name(info.fileName().toStdU16String().c_str());
    const CString title(info.completeBaseName().toStdU16String().c_str());
    // The title is the file name without its last extension; the English and Chinese title cells
    // get the whole file name. Depth 0 gives the row no module buttons.
    auto* row = new CVexaReportRecord(0, Company(m_pUser), 1, 0, 0, 0, 0, 0, 0, u"", u"", title, title, name, name, u"",
                                      u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", kNewWidth,
                                      kNewHeight, kNewWndType, 0, static_cast<int>(kWhite), 0, 0, 0, 0, 0, 0, 0, 0);
    m_wndMenuReport.AddRecord(row);
  }
  // Thirty empty rows follow the list. They are not part of the result, which counts only the
  // files found.
  for (int i = 0; i < 30; ++i)
    m_wndMenuReport.AddRecord(new CVexaReportRecord(0, 0, 0, 0, 0, 0, 0, 0, 0, u"", u"", u"", u"", u"", u"", u"", u"",
                                                    u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", 0, 0, 0,
                                                    0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
  m_wndMenuReport.Populate();
  return static_cast<int>(files.size());
}

CString CPlugInAddDlg::GenerateDllVersionDefineText(LPCTSTR company, LPCTSTR moduleName, DWORD version) {
  TCHAR comma[32] = {};
  TCHAR dotted[32] = {};
  // The resource needs both spellings: the numeric FILEVERSION and PRODUCTVERSION lines take
  // commas, the text values take dots.
  StrNumber2VersionText(version, comma, 4, u'0', u',');
  StrNumber2VersionText(version, dotted, 4, u'0', u'.');
  const CString who = company ? company : u"";
  const CString module = moduleName ? moduleName : u"";
  const int year = QDate::currentDate().year();
  CString copyright;
  copyright.Format(u"Copyright (C) 2010-%d %s. All rights reserved.", year, who.GetString());
  CString text;
  text.Format(
      u"VS_VERSION_INFO VERSIONINFO\r\n FILEVERSION %s\r\n PRODUCTVERSION %s\r\n FILEFLAGSMASK 0x3fL\r\n#ifdef "
      u"_DEBUG\r\n FILEFLAGS 0x1L\r\n#else\r\n FILEFLAGS 0x0L\r\n#endif\r\n FILEOS 0x4L\r\n FILETYPE 0x2L\r\n "
      u"FILESUBTYPE 0x0L\r\nBEGIN\r\n    BLOCK \"StringFileInfo\"\r\n    BEGIN\r\n        BLOCK \"041203b5\"\r\n      "
      u"  BEGIN\r\n            VALUE \"CompanyName\", \"%s\"\r\n            VALUE \"FileDescription\", \"%s DLL\"\r\n "
      u"           VALUE \"FileVersion\", \"%s\"\r\n            VALUE \"InternalName\", \"%s\"\r\n            VALUE "
      u"\"LegalCopyright\", \"%s\"\r\n            VALUE \"OriginalFilename\", \"%s.DLL\"\r\n            VALUE "
      u"\"ProductName\", \"%s DLL\"\r\n            VALUE \"ProductVersion\", \"%s\"\r\n        END\r\n    END\r\n    "
      u"BLOCK \"VarFileInfo\"\r\n    BEGIN\r\n        VALUE \"Translation\", 0x412, 949\r\n    END\r\nEND\r\n",
      comma, comma, who.GetString(), module.GetString(), dotted, module.GetString(), copyright.GetString(),
      module.GetString(), module.GetString(), dotted);
  // A failed copy gives an empty text, which CopyModuleVersionText reads as failure.
  if (StrCopyTextToClipboard(text, GetSafeHwnd()) <= 0) return CString();
  return text;
}
