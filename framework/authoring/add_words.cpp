// The registration dialog's word table: report 837 over WORD_CODE of the
// settings database, loading with the word filter and the search text, the
// download of the server's word list, saving (and optionally uploading) the
// modified words, and the edit rules of a word row.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "add_word_record.h"
#include "app_run_setting.h"
#include "authoring_db.h"
#include "business_results.h"
#include "http_client.h"
#include "http_form.h"
#include "login_info.h"
#include "plugin_add_dlg.h"
#include "server_lists.h"
#include "str_webapi.h"

using kv_settings::Statement;

namespace {

// The word report's column-definition text; cell i of a row is column i.
constexpr const TCHAR kWordColumns[] =
    u":$#10;IDX:?0;com:?20;Seq:?30;Use:30;Share:30;Reviewing:30; RTL:?c30;CODE:110;Group:gc40;Value:?0;Filters:?#;"
    u"C++ Define:?;Comment:90;Base.Title:100;English:110;Korean:110;Chinese:110;Japanese:110;Vietnam:110;"
    u"Thailand:110;Indonesia:110;India:110;Espanya:110";

// The data values are what the group cell holds and what group_idx stores. They also index
// m_pWordBlankRows, so another group needs the 0 to 3 checks and the loop over the blank rows
// widened with it.
const struct {
  LPCTSTR caption;
  DWORD data;
} kWordGroups[] = {{u"", 0}, {u"APP Menu", 1}, {u"Document", 2}, {u"Name List", 3}};

constexpr const TCHAR kWordListScript[] = u"prj/code_list";
constexpr const TCHAR kWordUploadScript[] = u"prj/code_up";
constexpr char kBrowserAgent[] =
    "Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 10.0; WOW64; Trident/7.0; NP02; rv:11.0) like Gecko";
constexpr int kUploadTimeoutMs = 10000;
constexpr TCHAR kNoRightsMessage[] = u"로그인 하지 않았거나, 권한이 없습니다.";
constexpr int kMessageRoom = 256;  // the callers' message buffers hold at least this much

// The languages run Korean, Japanese, Chinese, English here, which is not the cell order, so the
// download binds each title by its own number instead of in a loop.
constexpr char kDownloadInsertSql[] =
    "INSERT INTO WORD_CODE (word_idx, project_idx, com_idx, branch_idx, cate_idx, group_idx, type_idx, num, code, "
    "def_name, title, description, is_valid, is_public, review_status, flag, title_kor, title_jpn, title_chn, "
    "title_eng, title_esp, title_vtn, title_tai, title_my, title_ind, writer_idx, writer_name, importance, ref_id) "
    "VALUES (?1, ?2, ?3, 1, 1, ?4, 1, 1, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20, "
    "?21, 1, '', 1, 0)";
// Parameters ?6 to ?14 follow the cells from ADD_WORD_ENG to ADD_WORD_ESP, because the save binds
// them in a loop; reordering the columns here would store titles under the wrong language. A row
// is hit only when both its word index and its company match.
constexpr char kUpdateSql[] =
    "UPDATE WORD_CODE SET num = 0, code = ?1, def_name = ?2, review_status = ?3, title = ?4, description = ?5, "
    "title_eng = ?6, title_kor = ?7, title_chn = ?8, title_jpn = ?9, title_vtn = ?10, title_tai = ?11, "
    "title_my = ?12, title_ind = ?13, title_esp = ?14 WHERE word_idx = ?15 AND com_idx = ?16";
// Parameters ?10 to ?18 follow the same language cell order as the update, for the same kind of
// loop.
constexpr char kInsertSql[] =
    "INSERT INTO WORD_CODE (word_idx, project_idx, com_idx, branch_idx, cate_idx, group_idx, type_idx, num, code, "
    "def_name, title, description, is_valid, is_public, review_status, flag, title_eng, title_kor, title_chn, "
    "title_jpn, title_vtn, title_tai, title_my, title_ind, title_esp, writer_idx, writer_name, importance) VALUES "
    "(?1, ?2, ?3, ?4, 0, ?5, 0, 0, ?6, ?7, ?8, ?9, 1, 0, 0, 0, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, "
    "'', 0)";

// The language tag a language cell adds to the filters cell.
LPCTSTR LanguageTag(int cell) {
  // Null for any other cell is how ApplyWordRecordChanged knows that the edit was not in a
  // language column.
  switch (cell) {
    case ADD_WORD_ENG:
      return u"eng.";
    case ADD_WORD_KOR:
      return u"kor.";
    case ADD_WORD_CHN:
      return u"chn.";
    case ADD_WORD_JPN:
      return u"jpn.";
    case ADD_WORD_VTN:
      return u"vtn.";
    case ADD_WORD_TAI:
      return u"tai.";
    case ADD_WORD_MY:
      return u"inn.";
    case ADD_WORD_IND:
      return u"ind.";
    case ADD_WORD_ESP:
      return u"esp.";
    default:
      return nullptr;
  }
}

// The WORD_CODE title column searched for a Windows language id; null for the
// languages without one of their own (code and five titles are searched).
const char* SearchColumnOf(int language) {
  // The result is pasted into the SQL text as a column name, which cannot be a bound parameter, so
  // it must stay one of these literals.
  switch (language) {
    case 1029:
      return "title_esp";
    case 1033:
      return "title_eng";
    case 1041:
      return "title_jpn";
    case 1042:
      return "title_kor";
    case 1054:
      return "title_tai";
    case 1057:
      return "title_my";
    case 1066:
      return "title_vtn";
    case 2052:
      return "title_chn";
    default:
      return nullptr;
  }
}

CString Trimmed(CString text) {
  text.Trim();
  return text;
}

// "IDZ_ITEM_" and the code with the separator characters turned into '_',
// upper-cased.
CString DefineNameOf(const CString& code) {
  // The array's closing NUL is left out of the search by the minus 1 below. As an example,
  // "file-open v2" becomes IDZ_ITEM_FILE_OPEN_V2; characters outside a to z and the separators are
  // kept as they are.
  static const char16_t kSeparators[] = u" \t,-\r.><[]\\+";
  std::u16string name(code.GetString());
  for (char16_t& c : name) {
    if (std::char_traits<char16_t>::find(kSeparators, sizeof kSeparators / sizeof kSeparators[0] - 1, c))
      c = u'_';
    else if (c >= u'a' && c <= u'z')
      c = static_cast<char16_t>(c - u'a' + u'A');
  }
  CString out(u"IDZ_ITEM_");
  out += name.c_str();
  return out;
}

void CopyMessage(TCHAR* out, LPCTSTR text) {
  if (!out) return;
  // At most 255 characters are copied, which leaves room for the terminator; a longer text is cut.
  const size_t n = std::min<size_t>(std::char_traits<TCHAR>::length(text), kMessageRoom - 1);
  std::memcpy(out, text, n * sizeof(TCHAR));
  out[n] = 0;
}

// The web-API address of a script from the run settings; empty without a base.
std::string ScriptUrl(const app_run_setting_s* config, LPCTSTR script) {
  // Callers test for the empty string: the download then counts as failed and the upload ends with
  // 0.
  if (!config || !config->web_api_url || !config->web_api_url[0]) return {};
  // The buffer gets three bytes per character of the base address and 256 more for what the script
  // adds; a base of 40 characters gives 376 bytes. The zero fill keeps the result an empty string
  // if nothing is written.
  std::vector<char> url(std::char_traits<TCHAR>::length(config->web_api_url) * 3 + 256, 0);
  StrMakeScriptApiUrl(url.data(), config->web_api_url, script, config->server_script_type, nullptr, nullptr, nullptr);
  return std::string(url.data());
}

// The value-change handler of report 837, in the dialog's notification table.
[[maybe_unused]] const bool kWordHandlerRegistered = CPlugInAddDlg::AddReportNotifyHandler(
    IDC_ADD_WORD_REPORT, XTP_NM_REPORT_VALUECHANGED, [](CPlugInAddDlg& dlg, NMHDR* header, LRESULT* result) -> BOOL {
      dlg.OnWordReportValueChanged(header, result);
      return TRUE;
    });

}  // namespace

void CPlugInAddDlg::SetupWordReport() {
  m_wndWordReport.InitReportColumns2(kWordColumns, 80, u';', 1, -1, 0);
  m_wndWordReport.SetFreezeColumnsCount(5);
  // The columns must exist before this lookup, so it follows InitReportColumns2.
  if (CXTPReportColumn* group = m_wndWordReport.GetColumns()->Find(ADD_WORD_GROUP)) {
    CXTPReportRecordItemEditOptions* options = group->GetEditOptions();
    // Clearing first keeps the choices from doubling when the report is set up again.
    options->GetConstraints()->RemoveAll();
    for (const auto& g : kWordGroups) options->AddConstraint(g.caption, g.data);
    options->m_bAllowEdit = TRUE;
    // Editing is limited to the listed choices, which keeps the group value within the range used
    // as an array index.
    options->m_bConstraintEdit = TRUE;
  }
}

CXTPReportRecord* CPlugInAddDlg::AppendBlankWordRow(int group) {
  // The group indexes m_pWordBlankRows below, so anything outside its four slots is refused with
  // null.
  if (group < 0 || group > 3) return nullptr;
  const int company = m_pUser ? static_cast<int>(m_pUser->com_idx) : 0;
  // Word index 0 marks a word that is not stored yet, and SaveLanguageCodeList inserts such rows
  // instead of updating them. The row starts valid and under review but unmodified, so a blank row
  // nobody touched is not saved.
  auto* row = new CLanguageCodeRecord(0, company, 0, group, 1, 0, 0, 1, 0, nullptr, nullptr, nullptr, nullptr, nullptr,
                                      nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0);
  m_wndWordReport.AddRecord(row);
  // The report owns the record; this pointer only remembers which row is the group's current blank
  // one, so that an edit to it can bring up the next.
  m_pWordBlankRows[group] = row;
  return row;
}

int CPlugInAddDlg::LoadLanguageCodeList(int filter, int download) {
  // Resetting the report drops its records, so the remembered blank rows must be forgotten with
  // them or they would point to deleted rows.
  m_wndWordReport.ResetContent();
  for (CXTPReportRecord*& row : m_pWordBlankRows) row = nullptr;
  // The map is emptied before a fetch so that words of an earlier download are not shown or stored
  // again.
  if (m_pLangCodeMap) GfxLanguageCodeMapClear(m_pLangCodeMap);

  // The connection can be null, and each use below checks for that; a download then still fills
  // the table but stores nothing.
  kv_authoring::StepDb step(nullptr, m_pConfigDb, m_szConfigDbPath);
  const int project = m_nProjectFilter;
  int loaded = 0;
  bool blankRows = true;

  if (download) {
    // The stored words of the project go only once a reply with words has
    // been read: a failed or empty fetch keeps them.
    const std::string url = ScriptUrl(m_pConfig, kWordListScript);
    // Starting at -1 makes a skipped fetch, without an address or a map, look the same as a failed
    // one.
    int error = -1;
    if (!url.empty() && m_pLangCodeMap)
      GfxFetchLanguageCodeListData(url.c_str(), 0, m_pUser, m_pLangCodeMap, nullptr, filter ? 1 : -1, &error, nullptr,
                                   1, 1000);
    if (error == 0 && m_pLangCodeMap && !m_pLangCodeMap->empty()) {
      // The delete and all inserts run inside one savepoint, committed after the last word.
      kv_settings::Savepoint save(step.get());
      // Without a project filter no stored words are deleted.
      if (step.get() && project > 0) {
        Statement del(step.get(), "DELETE FROM WORD_CODE WHERE project_idx = ?1");
        del.BindInt(1, project);
        del.Exec();
      }
      for (const auto& [key, w] : *m_pLangCodeMap) {
        if (!w) continue;
        // A word without a comment shows its text instead, and the same choice goes into the
        // description column, so a later load from the database shows the same comment.
        const LPCTSTR comment = w->comment ? w->comment : w->text;
        m_wndWordReport.AddRecord(new CLanguageCodeRecord(
            static_cast<DWORD>(w->idx), w->co, 0, w->group, w->valid, w->flag, w->is_public, w->review, w->value,
            w->code, w->def_name, comment, w->title, w->title_eng, w->title_kor, w->title_chn, w->title_jpn,
            w->title_vtn, w->title_tai, w->title_my, w->title_ind, w->title_esp, 0));
        // Counted before the database check, so the result is the number of words listed, not the
        // number stored.
        ++loaded;
        if (!step.get()) continue;
        Statement insert(step.get(), kDownloadInsertSql);
        insert.BindInt(1, static_cast<unsigned>(w->idx));
        insert.BindInt(2, project);
        insert.BindInt(3, w->co);
        insert.BindInt(4, w->group);
        insert.BindText(5, w->code);
        insert.BindText(6, w->def_name);
        insert.BindText(7, w->title);
        insert.BindText(8, comment);
        insert.BindInt(9, w->valid);
        insert.BindInt(10, w->is_public);
        insert.BindInt(11, w->review);
        insert.BindInt(12, w->flag);
        insert.BindText(13, w->title_kor);
        insert.BindText(14, w->title_jpn);
        insert.BindText(15, w->title_chn);
        insert.BindText(16, w->title_eng);
        insert.BindText(17, w->title_esp);
        insert.BindText(18, w->title_vtn);
        insert.BindText(19, w->title_tai);
        insert.BindText(20, w->title_my);
        insert.BindText(21, w->title_ind);
        insert.Exec();
      }
      save.Commit();
    }
  } else {
    const CString search = Trimmed(m_strSearchText);
    std::string sql =
        "SELECT word_idx, project_idx, com_idx, branch_idx, cate_idx, group_idx, type_idx, num, code, def_name, "
        "title, description, is_valid, is_public, review_status, flag, title_kor, title_jpn, title_chn, title_eng, "
        "title_esp, title_vtn, title_tai, title_my, title_ind, writer_idx, writer_name, importance, ref_id "
        "FROM WORD_CODE";
    // Each condition keeps its fixed parameter number even when others are left out. The tests
    // that add a condition must therefore be repeated exactly where the values are bound.
    std::vector<std::string> where;
    // Bit 0x10 asks for review status 0 and bit 0x20 for 1; with both set 0x20 wins, and with
    // neither the status is not tested.
    if (filter & 0x30) where.push_back("review_status = ?1");
    if (!search.IsEmpty()) {
      // instr finds the text anywhere in the value and is case-sensitive. Only the column name is
      // part of the SQL; the search text itself is bound, so quotes in it do no harm to the
      // statement.
      if (const char* column = SearchColumnOf(m_nLanguage))
        where.push_back(std::string("(instr(code, ?2) > 0 OR instr(") + column + ", ?2) > 0)");
      else
        where.push_back(
            "(instr(code, ?2) > 0 OR instr(title_eng, ?2) > 0 OR instr(title_kor, ?2) > 0 OR "
            "instr(title_jpn, ?2) > 0 OR instr(title_chn, ?2) > 0 OR instr(title_vtn, ?2) > 0)");
    }
    // The group choices (1 application words, 2 document keywords, 3 name
    // lists) list the words of that group.
    const int group = filter & 0x0F;
    // A group of 0, or one above 3, adds no condition and lists the words of every group.
    if (group >= 1 && group <= 3) where.push_back("group_idx = ?3");
    if (project > 0) where.push_back("project_idx = ?4");
    // Filter 0x21 with project 7 and no search text gives WHERE review_status = ?1 and group_idx =
    // ?3 and project_idx = ?4, bound to 1, 1 and 7.
    for (size_t i = 0; i < where.size(); ++i) sql += (i ? " and " : " WHERE ") + where[i];
    if (step.get()) {
      Statement q(step.get(), sql.c_str());
      if (filter & 0x30) q.BindInt(1, (filter & 0x20) ? 1 : 0);
      if (!search.IsEmpty()) q.BindText(2, search.GetString());
      if (group >= 1 && group <= 3) q.BindInt(3, group);
      if (project > 0) q.BindInt(4, project);
      while (q.Step() == SQLITE_ROW) {
        std::u16string t[16];
        // code, def_name, title, description, then the nine titles by their cells.
        const int columns[] = {8, 9, 10, 11, 19, 16, 18, 17, 21, 22, 23, 24, 20};
        // The numbers are positions in the SELECT list, so changing that list means changing them
        // too; English, the first language cell, is position 19. The strings are held in t while
        // the record is built. The call below passes t[3] before t[2], because the constructor
        // takes the comment ahead of the title.
        for (int i = 0; i < 13; ++i) t[i] = q.ColumnText(columns[i]);
        m_wndWordReport.AddRecord(new CLanguageCodeRecord(
            static_cast<DWORD>(q.ColumnInt(0)), static_cast<int>(q.ColumnInt(2)), 0, static_cast<int>(q.ColumnInt(5)),
            static_cast<int>(q.ColumnInt(12)), static_cast<int>(q.ColumnInt(15)), static_cast<int>(q.ColumnInt(13)),
            static_cast<int>(q.ColumnInt(14)), static_cast<int>(q.ColumnInt(7)), t[0].c_str(), t[1].c_str(),
            t[3].c_str(), t[2].c_str(), t[4].c_str(), t[5].c_str(), t[6].c_str(), t[7].c_str(), t[8].c_str(),
            t[9].c_str(), t[10].c_str(), t[11].c_str(), t[12].c_str(), 0));
        ++loaded;
      }
    }
    // A search shows its matches alone; the blank rows for new words come with an unfiltered text
    // or a download.
    blankRows = search.IsEmpty();
  }
  if (blankRows)
    for (int g = 0; g < 4; ++g) AppendBlankWordRow(g);
  // Added records become visible rows only here, so this must come after the last AddRecord.
  m_wndWordReport.Populate();
  // The blank rows are not part of the count.
  return loaded;
}

int CPlugInAddDlg::SaveLanguageCodeList(int upload, TCHAR* message) {
  // The message is cleared first, so the caller finds text in it only when the save was refused
  // for missing rights.
  if (message) message[0] = 0;
  // Saving needs a signed-in user with a level other than 0, and this is checked before the
  // database or the form is touched.
  if (!m_pUser || !m_pUser->user_idx || m_pUser->level == 0) {
    CopyMessage(message, kNoRightsMessage);
    return 0;
  }
  kv_authoring::StepDb step(nullptr, m_pConfigDb, m_szConfigDbPath);
  // The loop below walks rows, not records, so a report that was filled but never populated would
  // seem to have nothing to save.
  if (m_wndWordReport.GetRows()->GetCount() == 0 && m_wndWordReport.GetRecords()->GetCount() > 0)
    m_wndWordReport.Populate();

  long long largest = 0;
  if (step.get()) {
    // COALESCE turns the NULL of an empty table into 0, so the first new word gets index 1. With
    // 41 as the largest index, two new words get 42 and 43, since largest grows after each
    // successful insert.
    Statement q(step.get(), "SELECT COALESCE(MAX(word_idx), 0) FROM WORD_CODE");
    if (q.Step() == SQLITE_ROW) largest = q.ColumnInt(0);
  }
  const int project = m_pConfig ? m_pConfig->project_idx : 0;

  curl_httppost* first = nullptr;
  curl_httppost* last = nullptr;
  // The login fields open the form, so the list is no longer empty even if no word turns out to be
  // modified.
  if (upload) GfxHttpFillLoginData(&first, &last, m_pUser, 0, -1, 0, -1, -1, -1, -1, -1);

  int n = 0;
  CXTPReportRows* rows = m_wndWordReport.GetRows();
  for (int pos = 0; pos < rows->GetCount(); ++pos) {
    CXTPReportRow* reportRow = rows->GetAt(pos);
    // Rows without a word record give null here and are skipped.
    auto* row = reportRow ? dynamic_cast<CLanguageCodeRecord*>(reportRow->GetRecord()) : nullptr;
    if (!row || !row->IsModified()) continue;
    const CString code = Trimmed(row->GetTextValue(ADD_WORD_CODE));
    // A code of one character or none is not saved. The row keeps its modified mark, so it is
    // picked up once the code is longer.
    if (code.GetLength() <= 1) continue;
    // The count doubles as the suffix of the form fields: the second saved word is sent as
    // in_code_2, whatever its position in the table.
    ++n;
    CString text[ADD_WORD_COUNT];
    // The cells from the filters on are all text. The code cell lies before them, so it is trimmed
    // separately and chosen separately when the form is filled.
    for (int c = ADD_WORD_FILTERS; c < ADD_WORD_COUNT; ++c) text[c] = Trimmed(row->GetTextValue(c));
    const DWORD wordIdx = row->GetDWordValue(ADD_WORD_IDX);
    const int company = static_cast<int>(row->GetNumberValue(ADD_WORD_COM));
    const int group = static_cast<int>(row->GetOptionsValue(ADD_WORD_GROUP));

    if (upload) {
      CURL_FORMADD_INT_FMT(&first, &last, "in_row_%d", n, pos);
      // The index is read before the word is stored, so a new word is sent with 0 even though it
      // gets a local index below.
      CURL_FORMADD_UINT_FMT(&first, &last, "in_idx_%d", n, wordIdx);
      CURL_FORMADD_INT_FMT(&first, &last, "in_co_%d", n, company);
      CURL_FORMADD_INT_FMT(&first, &last, "in_seq_%d", n, pos);
      CURL_FORMADD_INT_FMT(&first, &last, "in_valid_%d", n, row->GetCheckValue(ADD_WORD_USE) ? 1 : 0);
      CURL_FORMADD_INT_FMT(&first, &last, "in_flag_%d", n, row->GetCheckValue(ADD_WORD_FLAG) ? 1 : 0);
      CURL_FORMADD_INT_FMT(&first, &last, "in_review_%d", n, row->GetCheckValue(ADD_WORD_REVIEW) ? 1 : 0);
      CURL_FORMADD_INT_FMT(&first, &last, "in_public_%d", n, row->GetCheckValue(ADD_WORD_SHARE) ? 1 : 0);
      CURL_FORMADD_INT_FMT(&first, &last, "in_grp_%d", n, group);
      static const struct {
        const char* name;
        int cell;
      } kTexts[] = {
          {"in_filters_%d", ADD_WORD_FILTERS}, {"in_defname_%d", ADD_WORD_DEFNAME}, {"in_cmt_%d", ADD_WORD_COMMENT},
          {"in_code_%d", ADD_WORD_CODE},       {"in_tit_eng_%d", ADD_WORD_ENG},     {"in_tit_kor_%d", ADD_WORD_KOR},
          {"in_tit_chn_%d", ADD_WORD_CHN},     {"in_tit_jpn_%d", ADD_WORD_JPN},     {"in_tit_vtn_%d", ADD_WORD_VTN},
          {"in_tit_tai_%d", ADD_WORD_TAI},     {"in_tit_ida_%d", ADD_WORD_MY},      {"in_tit_ind_%d", ADD_WORD_IND},
          {"in_tit_esp_%d", ADD_WORD_ESP}};
      for (const auto& f : kTexts) {
        const CString& value = f.cell == ADD_WORD_CODE ? code : text[f.cell];
        CURL_FORMADD_TEXT_FMTW(&first, &last, f.name, n, value.GetString(), TRUE);
      }
    }

    // The form fields are already added at this point, so an upload still carries the word when
    // there is no database.
    if (!step.get()) continue;
    bool ok;
    long long storedIdx = wordIdx;
    if (wordIdx) {
      Statement update(step.get(), kUpdateSql);
      update.BindText(1, code.GetString());
      update.BindText(2, text[ADD_WORD_DEFNAME].GetString());
      update.BindInt(3, row->GetCheckValue(ADD_WORD_REVIEW) ? 1 : 0);
      update.BindText(4, text[ADD_WORD_TITLE].GetString());
      update.BindText(5, text[ADD_WORD_COMMENT].GetString());
      // The first language lands on ?6 and the ninth on ?14, just before the two keys of the WHERE
      // clause.
      for (int c = ADD_WORD_ENG; c <= ADD_WORD_ESP; ++c) update.BindText(6 + c - ADD_WORD_ENG, text[c].GetString());
      update.BindInt(15, wordIdx);
      update.BindInt(16, company);
      // An update that matches no row still succeeds in SQLite, so the change count is checked as
      // well. It must be read right after the statement, before anything else changes rows on this
      // connection.
      ok = update.Exec() == SQLITE_OK && sqlite3_changes(step.get()) > 0;
    } else {
      storedIdx = largest + 1;
      Statement insert(step.get(), kInsertSql);
      // The new word belongs to the user's company and branch, not to the values in the row's
      // cells.
      insert.BindInt(1, storedIdx);
      insert.BindInt(2, project);
      insert.BindInt(3, m_pUser->com_idx);
      insert.BindInt(4, m_pUser->branch_idx);
      insert.BindInt(5, group);
      insert.BindText(6, code.GetString());
      insert.BindText(7, text[ADD_WORD_DEFNAME].GetString());
      insert.BindText(8, text[ADD_WORD_TITLE].GetString());
      insert.BindText(9, text[ADD_WORD_COMMENT].GetString());
      // Here the nine languages take ?10 to ?18, and ?19 is the writer.
      for (int c = ADD_WORD_ENG; c <= ADD_WORD_ESP; ++c) insert.BindText(10 + c - ADD_WORD_ENG, text[c].GetString());
      insert.BindInt(19, m_pUser->user_idx);
      ok = insert.Exec() == SQLITE_OK;
      if (ok) ++largest;
    }
    // A stored word keeps its index and loses its mark, so a second save
    // updates it instead of inserting it again; a failed one stays marked.
    if (ok) {
      row->SetNumberValue(ADD_WORD_IDX, static_cast<double>(storedIdx));
      row->SetModified(0, ADD_WORD_BLANK, -1);
    }
  }

  if (n == 0) {
    // With upload set the list already holds the login fields and nothing will post it, so it has
    // to be released here.
    if (first) curl_formfree(first);
    m_wndWordReport.RedrawControl();
    return 0;
  }
  if (!upload) {
    m_wndWordReport.RedrawControl();
    return n;
  }
  // The number of words is known only after the loop, so this field follows the word fields.
  CURL_FORMADD_INT(&first, &last, "in_cnt", n);
  CURL_FORMADD_INT(&first, &last, "type", 1);
  const std::string url = ScriptUrl(m_pConfig, kWordUploadScript);
  // Words already written to the database stay stored; only the upload is dropped, and its form is
  // freed.
  if (url.empty()) {
    curl_formfree(first);
    return 0;
  }
  char* reply = nullptr;
  size_t length = 0;
  int status = -1;
  GfxHttpPostDataUsingCurl9(url.c_str(), first, TRUE, &reply, &length, &status, nullptr, nullptr, 0, 0,
                            kUploadTimeoutMs, nullptr, nullptr, kBrowserAgent);
  int result = 0;
  // Anything but status 200 with a non-empty reply leaves the result at 0.
  if (status == 200 && reply && length > 0) {
    // The reply comes as a pointer and a length, and the copy gives the parser a text that surely
    // ends in NUL.
    const std::string body(reply, length);
    // The server's word index goes into the index cell.
    result = GfxParseSaveResultXMLWithReport(&m_wndWordReport, body.c_str(), ADD_WORD_FILTERS, -1, -1);
  }
  // The reply buffer is released here on every path after the post; free accepts null when none
  // arrived.
  std::free(reply);
  return result;
}

void CPlugInAddDlg::ApplyWordRecordChanged(CXTPReportRow* reportRow, CXTPReportRecord* record, int column) {
  auto* row = dynamic_cast<CLanguageCodeRecord*>(record);
  if (!row) return;
  if (column == ADD_WORD_CODE) {
    const CString code = row->GetTextValue(ADD_WORD_CODE);
    // The code only fills cells that are still empty, so an English title or define name that was
    // typed in is kept.
    if (row->GetTextValue(ADD_WORD_ENG).IsEmpty()) row->SetTextValue(ADD_WORD_ENG, code);
    if (row->GetTextValue(ADD_WORD_DEFNAME).IsEmpty()) row->SetTextValue(ADD_WORD_DEFNAME, DefineNameOf(code));
  } else if (LPCTSTR tag = LanguageTag(column)) {
    CString filters = row->GetTextValue(ADD_WORD_FILTERS);
    // Each tag is added once: editing English, Korean and English again leaves "eng.kor." in the
    // cell.
    if (filters.Find(tag) < 0) {
      filters += tag;
      row->SetTextValue(ADD_WORD_FILTERS, filters);
    }
  }
  // This mark is what makes SaveLanguageCodeList pick up the row.
  m_wndWordReport.SetRecordModified(0, reportRow, row, 1, -1, ADD_WORD_BLANK);
  // The group is read after the edit, so a change of the group cell itself already counts.
  const int group = static_cast<int>(row->GetOptionsValue(ADD_WORD_GROUP));
  if (group < 0 || group > 3) return;
  // Filling in a group's blank row brings up the next one, so there is a place for another word.
  // The same happens when the group has no blank row yet, as after a search; edits to other rows
  // add nothing.
  if (!m_pWordBlankRows[group] || m_pWordBlankRows[group] == row) {
    AppendBlankWordRow(group);
    m_wndWordReport.Populate();
  }
}

void CPlugInAddDlg::OnWordReportValueChanged(NMHDR* header, LRESULT* result) {
  if (result) *result = 0;
  auto* nm = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(header);
  // A notification without a row or column has no cell to apply the edit rules to.
  if (!nm || !nm->pRow || !nm->pColumn) return;
  CXTPReportRecord* record = nm->pRow->GetRecord();
  if (!record) return;
  // The item index names the cell in the record, so the rules still apply to the right cell when
  // columns have been moved on screen.
  ApplyWordRecordChanged(nm->pRow, record, nm->pColumn->GetItemIndex());
}
