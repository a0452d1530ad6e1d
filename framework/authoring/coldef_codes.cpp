// The error-code and terminology list of the column-definition dialog: the
// code grid (840) over PROJECT_ENUMS of the settings database, the download
// of the server's code list and the import of constants from source text.
#include <cstdlib>
#include <string>

#include "authoring_db.h"
#include "coldef_source_codes.h"
#include "coldef_word_records.h"
#include "login_info.h"
#include "plugin_coldef_dlg.h"
#include "server_lists.h"
#include "str_clipboard.h"
#include "web_page_wnd.h"

using kv_settings::Savepoint;
using kv_settings::Statement;

namespace {

constexpr char kCodeListScript[] = "api/prj/code-list.aspx";

// The numbers ?1 to ?15 are bound one by one in LoadProjectCodeList, so a column added here needs
// its bind call there. The writer is fixed to 0 and an empty name, and is_valid is not listed, so
// it takes the table's default.
constexpr char kDownloadInsertSql[] =
    "INSERT INTO PROJECT_ENUMS (code_idx, project_idx, com_idx, group_idx, data_type, sub_idx, num, code, def_name, "
    "title, description, title_eng, flag, importance, ref_id, writer_idx, writer_name) VALUES (?1, ?2, ?3, ?4, ?5, "
    "?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, 0, '')";

// Returns an empty string when no host is known, which the caller takes as "do not fetch". A host
// without a scheme gets the http one, and a missing closing slash is added before the path.
std::string MakerScriptUrl(const char* path) {
  TCHAR host[256] = {};
  if (GfxGetMakerWebHost(host, 256) <= 0) return {};
  std::string url = kv_settings::ToUtf8(host);
  if (url.empty()) return {};
  // rfind with position 0 can match at the start only, so this is a prefix test.
  if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) url = "http://" + url;
  if (url.back() != '/') url += '/';
  return url + path;
}

}  // namespace

// Adds the empty entry row at the end, with code index 0, and keeps it in m_pNewCodeRow. With 12
// records in the grid it gets row number 13. It does not call Populate; the callers do that once
// after all their rows are in.
void CPlugInColDefCore::AppendBlankCodeRow(int group) {
  const int company = m_pUser ? static_cast<int>(m_pUser->com_idx) : 0;
  const int rowNum = m_wndCodeGrid.GetRecords()->GetCount() + 1;
  auto* row = new CDefineCodeRecord(0, company, rowNum, group, 1, 0, 0.0, 0, nullptr, nullptr, 0, nullptr, nullptr,
                                    nullptr, nullptr, nullptr, 0, 0, 0);
  m_wndCodeGrid.AddRecord(row);
  m_pNewCodeRow = row;
}

// Fills the grid from the server (download set) or from the table. In filter the low four bits
// pick a group and the bits 0x30 limit the list to the user's company. Returns the fetch's count
// or the number of rows read, and 0 when a download was not stored, although the stored codes are
// then shown.
int CPlugInColDefCore::LoadProjectCodeList(sqlite3* db, int projectIndex, int filter, int download) {
  m_wndCodeGrid.ResetContent();
  // The pointer refers to a record of the grid just emptied, so it is cleared together with the
  // content.
  m_pNewCodeRow = nullptr;
  GfxStringWithCodesMapClear(m_pStrCodeMap1);
  // Without a login of level 50 or more the grid stays empty, without even the blank entry row.
  if (!m_pUser || UserLevel() < 50) {
    m_wndCodeGrid.Populate();
    OnCoreStateChanged();
    return 0;
  }
  const int company = static_cast<int>(m_pUser->com_idx);
  int result = 0;
  bool read = !download;
  if (download) {
    // Fetched first: the project's stored codes are replaced only by a good
    // fetch, and the fetched codes are stored under the project index given.
    const std::string url = MakerScriptUrl(kCodeListScript);
    // Starts as a failure: with an empty URL no fetch is made, the value stays -1 and the test
    // below leaves the stored codes alone.
    int error = -1;
    const int fetched = url.empty() ? 0
                                    : GfxFetchDefineCodeListData(url.c_str(), 0, m_pUser, m_pStrCodeMap1, nullptr,
                                                                 filter ? 1 : -1, &error, nullptr, 1, 1000);
    kv_authoring::StepDb step(db, m_pConfigDb, m_szConfigDbPath);
    bool stored = false;
    if (error == 0 && !m_pStrCodeMap1->empty() && step.get()) {
      // The delete and the inserts share one savepoint, and stored is set only after a successful
      // commit. An empty code map never gets here, so it cannot wipe the project's codes.
      Savepoint txn(step.get());
      Statement del(step.get(), "DELETE FROM PROJECT_ENUMS WHERE com_idx = ?1 AND project_idx = ?2");
      del.BindInt(1, company);
      del.BindInt(2, projectIndex);
      if (txn.startResult() == SQLITE_OK && del.Exec() == SQLITE_OK) {
        for (const auto& [key, c] : *m_pStrCodeMap1) {
          if (!c) continue;
          // A code that cannot be stored (its index taken) is left out; it is still shown.
          Statement insert(step.get(), kDownloadInsertSql, Statement::kCached);
          insert.BindInt(1, static_cast<unsigned>(c->idx));
          insert.BindInt(2, projectIndex);
          insert.BindInt(3, c->co);
          insert.BindInt(4, c->group);
          insert.BindInt(5, c->type);
          insert.BindInt(6, 0);
          insert.BindInt(7, static_cast<long long>(c->value));
          insert.BindText(8, c->code);
          insert.BindText(9, c->def_name);
          insert.BindText(10, c->title);
          insert.BindText(11, c->comment);
          insert.BindText(12, c->title_eng);
          insert.BindInt(13, c->flag);
          insert.BindInt(14, c->importance);
          insert.BindInt(15, c->ref);
          insert.Exec();
        }
        stored = txn.Commit() == SQLITE_OK;
      }
    }
    if (stored) {
      int n = 0;
      // The rows come from the fetched map and not from the table, which is why a code whose
      // insert failed still appears. Null entries are skipped and use up no row number.
      for (const auto& [key, c] : *m_pStrCodeMap1) {
        if (!c) continue;
        m_wndCodeGrid.AddRecord(new CDefineCodeRecord(static_cast<DWORD>(c->idx), c->co, ++n, c->group, 0, c->valid,
                                                      static_cast<double>(static_cast<long long>(c->value)), c->type,
                                                      c->code, c->def_name, c->ref, c->comment_eng, c->comment,
                                                      c->title_eng, c->title, c->sample, c->hex, c->importance, 0));
      }
      result = fetched;
    } else {
      // The map is emptied so that it does not hold codes that were never stored, and the filter
      // is dropped so that the fallback list shows all groups and companies.
      GfxStringWithCodesMapClear(m_pStrCodeMap1);
      read = true;  // nothing replaced: the stored codes are shown
      filter = 0;
    }
  }

  if (read) {
    kv_authoring::StepDb step(db, m_pConfigDb, m_szConfigDbPath);
    CString search = m_strSearchKeyword;
    search.Trim();
    int count = 0;
    if (step.get()) {
      // The placeholders are positional, so the binds below must follow the order of the clauses.
      // With filter 0x12 and a search word the company is bound as 1, the word as 2 to 4 and group
      // 2 as 5; with filter 0x02 the word is 1 and 2 and the group 3.
      const bool own = (filter & 0x30) != 0;
      std::string sql =
          "SELECT code_idx, project_idx, com_idx, branch_idx, group_idx, sub_idx, data_type, num, code, def_name, "
          "title, description, is_valid, flag, title_eng, ref_id, importance FROM PROJECT_ENUMS WHERE 1 = 1";
      if (own) sql += " AND com_idx = ?";
      if (!search.IsEmpty())
        sql += own ? " AND (instr(code, ?) > 0 OR instr(title, ?) > 0 OR instr(title_eng, ?) > 0)"
                   : " AND (instr(code, ?) > 0 OR instr(title, ?) > 0)";
      if (filter & 0x0F) sql += " AND group_idx = ?";
      sql += " ORDER BY group_idx, code";
      Savepoint txn(step.get());
      Statement q(step.get(), sql.c_str());
      int p = 1;
      if (own) q.BindInt(p++, company);
      if (!search.IsEmpty())
        for (int i = own ? 3 : 2; i > 0; --i) q.BindText(p++, search.GetString());
      if (filter & 0x0F) q.BindInt(p++, filter & 0x0F);
      while (q.Step() == SQLITE_ROW) {
        const std::u16string code = q.ColumnText(8);
        const std::u16string defName = q.ColumnText(9);
        const std::u16string title = q.ColumnText(10);
        const std::u16string description = q.ColumnText(11);
        const std::u16string titleEng = q.ColumnText(14);
        m_wndCodeGrid.AddRecord(new CDefineCodeRecord(
            static_cast<DWORD>(q.ColumnInt(0)), static_cast<int>(q.ColumnInt(2)), ++count,
            static_cast<int>(q.ColumnInt(4)), static_cast<int>(q.ColumnInt(5)), static_cast<int>(q.ColumnInt(12)),
            q.ColumnDouble(7), static_cast<int>(q.ColumnInt(6)), code.c_str(), defName.c_str(),
            static_cast<int>(q.ColumnInt(15)), u"", description.c_str(), titleEng.c_str(), title.c_str(), u"", 0,
            static_cast<int>(q.ColumnInt(16)), 0));
      }
      txn.Commit();
    }
    // After a failed download the result stays 0, so the caller can tell the fallback from a good
    // fetch.
    if (!download) result = count;
  }
  AppendBlankCodeRow(0);
  m_wndCodeGrid.Populate();
  OnCoreStateChanged();
  return result;
}

// Adds the constants found in source text as rows with code index 0. Empty text returns before the
// reset, so the grid then keeps its rows.
int CPlugInColDefCore::LoadDefineCodeListFromText(const TCHAR* text, int reset) {
  if (!text || !*text) return 0;
  if (reset) {
    m_wndCodeGrid.ResetContent();
    m_pNewCodeRow = nullptr;
  }
  kv_coldef::source_constants_s found;
  kv_coldef::ReadSourceConstants(text, &found);
  const int company = m_pUser ? static_cast<int>(m_pUser->com_idx) : 0;
  // Numbering goes on after the rows present, a blank entry row included: with 4 records in the
  // grid the first constant becomes row 5.
  int rowNum = m_wndCodeGrid.GetRecords()->GetCount();
  for (const kv_coldef::source_constant_s& c : found.items) {
    // A constant has one name, one comment and one value text, so each fills two fields: code and
    // definition name, and both languages of the description and of the title.
    m_wndCodeGrid.AddRecord(new CDefineCodeRecord(0, company, ++rowNum, c.group, 0, 0, c.value, c.type, c.name.c_str(),
                                                  c.name.c_str(), 0, c.comment.c_str(), c.comment.c_str(),
                                                  c.valueText.c_str(), c.valueText.c_str(), u"", c.hex, 0, 0));
  }
  // Title lines name their groups in the "Group" column's list.
  if (CXTPReportColumn* column = m_wndCodeGrid.GetColumns()->Find(CODE_CELL_GROUP)) {
    CXTPReportRecordItemEditOptions* options = column->GetEditOptions();
    for (const auto& [group, title] : found.groupTitles) {
      // The group number is the key: a known group is renamed and a new one added, so loading the
      // same text twice gives no double entries.
      if (CXTPReportRecordItemConstraint* entry = options->FindConstraint(static_cast<DWORD_PTR>(group)))
        entry->m_strConstraint = title.c_str();
      else
        options->AddConstraint(title.c_str(), static_cast<DWORD_PTR>(group));
    }
  }
  const int added = static_cast<int>(found.items.size());
  if (added) AppendBlankCodeRow(found.lastGroup);
  m_wndCodeGrid.Populate();
  OnCoreStateChanged();
  // The blank row is counted too: 3 constants return 4, and no constant returns 0.
  return added ? added + 1 : 0;
}

// An empty clipboard text ends here with 0 and leaves the grid as it is, even when reset is set.
int CPlugInColDefCore::LoadDefineCodeListFromClipboard(int reset) {
  const CString text = StrGetTextFromClipboard(nullptr, FALSE);
  if (text.IsEmpty()) return 0;
  return LoadDefineCodeListFromText(text.GetString(), reset);
}
