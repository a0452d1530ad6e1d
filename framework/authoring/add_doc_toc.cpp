// The registration dialog's document table of contents: the items of
// WX_DOCUMENT_TOC of the data database shown as a tree in the menu report
// (816) with the application kind 4, and the modified items written back.
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <string>

#include "add_menu_record.h"
#include "app_run_setting.h"
#include "authoring_db.h"
#include "login_info.h"
#include "plugin_add_dlg.h"

using kv_settings::Statement;

namespace {

// LoadDocTocFromFile reads these columns by position (0 to 2, 5 to 7 and 11 to 14), so a column
// put in anywhere but at the end shifts the reads. The statement sets no order; the loader
// therefore copes with a child that arrives before its parent.
constexpr char kTocSelectSql[] =
    "SELECT idx, doc_idx, com_idx, agency_idx, project_idx, parent_idx, depth, level, app_idx, seq_num, seq_id, "
    "title, title_eng, content, content_draft, content_merged, content_backup, reg_date, mod_date, author_idx, "
    "editor_idx, is_editing, status, auth_user_ids, auth_user_names FROM WX_DOCUMENT_TOC "
    "WHERE com_idx = ?1 AND agency_idx = ?2 AND doc_idx = ?3 LIMIT ?4 OFFSET ?5";
// The row is looked up by company, document and index, while the update below also asks for the
// agency.
constexpr char kTocExistsSql[] = "SELECT idx FROM WX_DOCUMENT_TOC WHERE com_idx = ?1 AND doc_idx = ?2 AND idx = ?3";
// An update leaves the depth, both dates and the merged and backup contents as they are stored.
constexpr char kTocUpdateSql[] =
    "UPDATE WX_DOCUMENT_TOC SET app_idx = 1, parent_idx = ?1, group_idx = ?2, group_pos = ?3, seq_num = 0, "
    "seq_id = '', title = ?4, title_eng = ?5, content = ?6, content_draft = ?7, author_idx = ?8, editor_idx = ?9, "
    "is_editing = 0, status = 0 WHERE com_idx = ?10 AND doc_idx = ?11 AND agency_idx = ?12 AND idx = ?13";
// ?10 fills both dates and ?11 both author and editor, so 14 parameters serve 24 columns. Project,
// application, sequence and status get fixed values.
constexpr char kTocInsertSql[] =
    "INSERT INTO WX_DOCUMENT_TOC (idx, doc_idx, com_idx, agency_idx, parent_idx, project_idx, app_idx, seq_num, "
    "seq_id, title, title_eng, content, content_draft, content_merged, content_backup, reg_date, mod_date, "
    "author_idx, editor_idx, is_editing, status, group_idx, group_pos, depth) VALUES (?1, ?2, ?3, ?4, ?5, 0, 1, 0, "
    "'', ?6, ?7, ?8, ?9, '', '', ?10, ?10, ?11, ?11, 0, 0, ?12, ?13, ?14)";

constexpr LPCTSTR kPlaceholderCode = u"com.tarvel.?";
constexpr LPCTSTR kPlaceholderVersion = u"1.0.0.0";

// A contents or group row: the numbers and texts that differ between them.
CVexaReportRecord* NewTocRecord(int idx, int company, int use, int doc, int group, int groupNum, int depth, int pos,
                                LPCTSTR groupTitle, LPCTSTR code, LPCTSTR showTitle, LPCTSTR title, LPCTSTR titleEng,
                                LPCTSTR titles, LPCTSTR draft, LPCTSTR content, LPCTSTR version, int width, int height,
                                int wndType, int bgColor, int html) {
  // The one text in titles fills four title cells, and version fills both version cells. A null
  // text becomes an empty cell in the constructor. The closing 0 leaves the row unmodified, so a
  // save passes it by until it is edited.
  return new CVexaReportRecord(idx, company, use, doc, group, groupNum, depth, pos, 0, groupTitle, code, showTitle,
                               title, titleEng, titles, titles, titles, titles, nullptr, draft, content, nullptr,
                               nullptr, nullptr, version, version, nullptr, nullptr, nullptr, width, height, wndType, 0,
                               bgColor, 0, 0, 0, 0, 0, html, 0, 0);
}

// The local date as year-month-day. tm_year counts from 1900 and tm_mon from 0, so 124, 2 and 7
// give "2024-03-07".
std::string Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
  return text;
}

// Every record of the tree, parents before their children.
void CollectRecords(CXTPReportRecords* records, std::vector<CVexaReportRecord*>& out) {
  if (!records) return;
  for (int i = 0; i < records->GetCount(); ++i) {
    CXTPReportRecord* record = records->GetAt(i);
    // A record of another class is left out of the list, but its children are still visited.
    if (auto* row = dynamic_cast<CVexaReportRecord*>(record)) out.push_back(row);
    if (record && record->HasChildren()) CollectRecords(record->GetChilds(), out);
  }
}

// A null record or one of another class reads as 0, which a save treats as "no index".
int ItemInt(CXTPReportRecord* record, int item) {
  auto* row = dynamic_cast<CVexaReportRecord*>(record);
  return row ? row->GetItemInt(item) : 0;
}

}  // namespace

// Shows one page of the contents of the document with the highest index, then adds the rows for
// new entries. The result is 0 in every case, so it tells nothing about how many rows were loaded.
int CPlugInAddDlg::LoadDocTocFromFile(sqlite3* db, LPCTSTR, int page, int pageSize, char*) {
  if (!db) return 0;
  m_wndMenuReport.ResetContent();
  // The slots point at records of the old content, so they are cleared together with it.
  for (CXTPReportRecord*& slot : m_pGroupPlaceholders) slot = nullptr;

  long long largestDoc = 0;
  {
    Statement q(db, "SELECT COALESCE(MAX(idx), 0) FROM WX_DOCUMENTS");
    if (q.Step() == SQLITE_ROW) largestDoc = q.ColumnInt(0);
  }
  // With no documents the maximum is 0 and document 1 is used.
  m_nDocIdx = static_cast<int>(std::max<long long>(largestDoc, 1));

  // A page holds at least 5 rows and pages count from 1: page 3 with a page size of 2 gives size 5
  // and offset 10. A page below 1 starts at offset 0.
  const int size = std::max(pageSize, 5);
  const long long offset = page >= 1 ? static_cast<long long>(page - 1) * size : 0;
  const int company = m_pUser ? static_cast<int>(m_pUser->com_idx) : 0;
  const int agency = m_pConfig ? m_pConfig->stock_agency : 0;

  std::map<long long, CVexaReportRecord*> byIdx;
  std::vector<CVexaReportRecord*> parents;
  {
    Statement q(db, kTocSelectSql);
    q.BindInt(1, company);
    q.BindInt(2, agency);
    q.BindInt(3, m_nDocIdx);
    q.BindInt(4, size);
    q.BindInt(5, offset);
    while (q.Step() == SQLITE_ROW) {
      const long long idx = q.ColumnInt(0);
      const long long parentIdx = q.ColumnInt(5);
      const std::u16string title = q.ColumnText(11);
      const std::u16string titleEng = q.ColumnText(12);
      const std::u16string content = q.ColumnText(13);
      const std::u16string draft = q.ColumnText(14);
      // The row's own company goes into the company item, so that a save of
      // a loaded item finds its row again.
      auto* row = new CVexaReportRecord(static_cast<int>(idx), static_cast<int>(q.ColumnInt(2)), 1,
                                        static_cast<int>(q.ColumnInt(1)), 0, 0, static_cast<int>(q.ColumnInt(6)),
                                        static_cast<int>(q.ColumnInt(7)), 0, title.c_str(), title.c_str(), u"",
                                        title.c_str(), titleEng.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr,
                                        draft.c_str(), content.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr,
                                        nullptr, nullptr, nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0);
      // A row goes under its parent only if the parent was read earlier on this page. A row with
      // no parent, with itself as parent, or with a parent not read yet goes to the top level.
      auto parent = parentIdx > 0 && parentIdx != idx ? byIdx.find(parentIdx) : byIdx.end();
      if (parent != byIdx.end()) {
        // Tested before the child is added, so each parent enters the list once, at its first
        // child.
        if (!parent->second->HasChildren()) parents.push_back(parent->second);
        parent->second->GetChilds()->Add(row);
      } else {
        m_wndMenuReport.AddRecord(row);
      }
      byIdx.emplace(idx, row);
    }
  }

  // An item with children gets one more child for a new entry.
  for (CVexaReportRecord* parent : parents) {
    parent->SetExpanded(TRUE);
    const CString parentTitle = parent->GetTextValue(VEXA_ITEM_GROUP_NAME);
    // Index 0 makes a later save insert this row, and the save takes its parent and group from the
    // record above it. It has no title, so it is skipped until one is typed.
    parent->GetChilds()->Add(NewTocRecord(0, company, 0, parent->GetItemInt(VEXA_ITEM_DOC),
                                          parent->GetItemInt(VEXA_ITEM_GROUP), 0, 1, 0, parentTitle.GetString(),
                                          nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 90,
                                          60, 1, 0xFFFFFF, 0));
  }

  // Ten groups for new entries, each with a placeholder.
  for (int n = 1; n <= 10; ++n) {
    CString name;
    name.Format(u"Group %d", n);
    // Numbers continue after the highest document index: 12 gives groups 13 to 22, and an empty
    // table gives 1 to 10.
    const int groupIdx = static_cast<int>(largestDoc) + n;
    CVexaReportRecord* group =
        NewTocRecord(0, company, 0, m_nDocIdx, groupIdx, n, 1, n, name.GetString(), nullptr, name.GetString(),
                     name.GetString(), name.GetString(), name.GetString(), nullptr, nullptr, nullptr, 90, 60, 0, 0, 0);
    m_wndMenuReport.AddRecord(group);
    CVexaReportRecord* placeholder =
        NewTocRecord(0, company, 0, m_nDocIdx, groupIdx, n, 2, 1, name.GetString(), kPlaceholderCode, nullptr, nullptr,
                     nullptr, nullptr, nullptr, nullptr, kPlaceholderVersion, 90, 60, 1, 0xFFFFFF, 0);
    group->GetChilds()->Add(placeholder);
    group->SetExpanded(TRUE);
    // Slots are used from 1 to 10 to match the group number; slot 0 stays null.
    m_pGroupPlaceholders[n] = placeholder;
  }
  m_wndMenuReport.Populate();
  return 0;
}

// Writes the edited rows one by one and returns how many were stored; failures receives the number
// that were not. One failing row does not stop the others.
int CPlugInAddDlg::SaveDocTocDataToFile(sqlite3* db, int* failures) {
  if (failures) *failures = 0;
  if (!db) return 0;
  std::vector<CVexaReportRecord*> rows;
  CollectRecords(m_wndMenuReport.GetRecords(), rows);

  const int user = m_pUser ? static_cast<int>(m_pUser->user_idx) : 0;
  const int agency = m_pConfig ? m_pConfig->stock_agency : 0;
  const std::string today = Today();
  int written = 0;
  int failed = 0;
  for (CVexaReportRecord* row : rows) {
    // Unedited rows, rows with a zero bookmark and rows whose title is only blanks are not
    // written, which also keeps untouched placeholders out of the table.
    if (!row->IsModified() || row->GetBookMarkValue() == 0) continue;
    CString title = row->GetTextValue(VEXA_ITEM_TITLE);
    title.Trim();
    if (title.IsEmpty()) continue;

    long long idx = row->GetItemInt(VEXA_ITEM_INDEX);
    const int company = row->GetItemInt(VEXA_ITEM_COMPANY);
    const int depth = std::max(row->GetItemInt(VEXA_ITEM_DEPTH), 1);
    const int doc = row->GetItemInt(VEXA_ITEM_DOC);
    const int ownGroup = row->GetItemInt(VEXA_ITEM_GROUP);
    const int groupPos = row->GetItemInt(VEXA_ITEM_POS);
    const CString titleEng = row->GetTextValue(VEXA_ITEM_TITLE_ENG);
    const CString content = row->GetTextValue(VEXA_ITEM_FEATURE);
    const CString draft = row->GetTextValue(VEXA_ITEM_BRIEF);
    CXTPReportRecord* parent = row->GetParentRecord();
    CXTPReportRecord* grandparent = parent ? parent->GetParentRecord() : nullptr;
    const int parentIdx = parent ? ItemInt(parent, VEXA_ITEM_INDEX) : 0;
    int groupIdx = ownGroup;
    // A top-level row keeps its own group number. A child takes its parent's index as the group,
    // and a row of depth 3 its grandparent's: under grandparent 7 and parent 9 it is stored with
    // parent 9 and group 7.
    if (parent) groupIdx = depth == 3 ? (grandparent ? ItemInt(grandparent, VEXA_ITEM_INDEX) : ownGroup) : parentIdx;

    bool exists = false;
    // Index 0 means the row was never stored, so there is nothing to look up.
    if (idx != 0) {
      Statement q(db, kTocExistsSql);
      q.BindInt(1, company);
      q.BindInt(2, doc);
      q.BindInt(3, idx);
      exists = q.Step() == SQLITE_ROW;
    }
    bool ok;
    if (exists) {
      Statement update(db, kTocUpdateSql);
      update.BindInt(1, parentIdx);
      update.BindInt(2, groupIdx);
      update.BindInt(3, groupPos);
      update.BindText(4, title.GetString());
      update.BindText(5, titleEng.GetString());
      update.BindText(6, content.GetString());
      update.BindText(7, draft.GetString());
      update.BindInt(8, user);
      update.BindInt(9, user);
      update.BindInt(10, company);
      update.BindInt(11, doc);
      update.BindInt(12, agency);
      update.BindInt(13, idx);
      // An update that matches no row still succeeds in SQLite, so the change count is tested too,
      // for instance when the stored row belongs to another agency.
      ok = update.Exec() == SQLITE_OK && sqlite3_changes(db) > 0;
    } else {
      // Only a row without an index gets a new number; one whose index was not found is inserted
      // under that index. The maximum is read again for each new row, so two of them after 14 get
      // 15 and 16.
      if (idx == 0) {
        Statement q(db, "SELECT COALESCE(MAX(idx), 0) + 1 FROM WX_DOCUMENT_TOC WHERE com_idx = ?1 AND agency_idx = ?2");
        q.BindInt(1, company);
        q.BindInt(2, agency);
        idx = q.Step() == SQLITE_ROW ? q.ColumnInt(0) : 1;
      }
      Statement insert(db, kTocInsertSql);
      insert.BindInt(1, idx);
      insert.BindInt(2, doc);
      insert.BindInt(3, company);
      insert.BindInt(4, agency);
      insert.BindInt(5, parentIdx);
      insert.BindText(6, title.GetString());
      insert.BindText(7, titleEng.GetString());
      insert.BindText(8, content.GetString());
      insert.BindText(9, draft.GetString());
      insert.BindUtf8(10, today);
      insert.BindInt(11, user);
      insert.BindInt(12, groupIdx);
      insert.BindInt(13, groupPos);
      insert.BindInt(14, depth);
      ok = insert.Exec() == SQLITE_OK;
    }
    if (!ok) {
      // The row keeps its modified mark, so the next save tries it again.
      ++failed;
      continue;
    }
    // With the index in the cell, a second save updates the row instead of inserting it again.
    // Parents come first in the list, so a new child saved after this reads its parent's fresh
    // index from here.
    row->SetNumberValue(VEXA_ITEM_INDEX, static_cast<int>(idx));
    row->SetModified(0, VEXA_ITEM_MARKER, 0);
    ++written;
  }
  if (failures) *failures = failed;
  m_wndMenuReport.RedrawControl();
  return written;
}
