// The words dictionary of the column-definition dialog: the words grid (837)
// over WORD_CODE of the settings database, the download of the server's word
// list, the save with the optional upload of the changed words, and the
// imports of strings files and of the clipboard.
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "app_run_setting.h"
#include "authoring_db.h"
#include "business_results.h"
#include "coldef_source_codes.h"
#include "coldef_word_records.h"
#include "http_client.h"
#include "http_form.h"
#include "login_info.h"
#include "plugin_coldef_dlg.h"
#include "server_lists.h"
#include "str_clipboard.h"
#include "str_codegen.h"
#include "web_page_wnd.h"

using kv_settings::Savepoint;
using kv_settings::Statement;

namespace {

// The words grid's column-definition text; cell i of a row is column i.
constexpr const TCHAR kWordColumns[] =
    u":$#10;IDX:?0;com:?20;Seq:#30;Use:30;Share:30;Reviewing:30; RTL:?c30;CODE:120;Group:gc40;Value:?0;Filters:?#;"
    u"C++ Define:?;Comment;English:150;Korean:150;Chinese:150;Japanese:150;Vietnam:150;Thailand:150;Indonesia:150;"
    u"India:150;Espanya:150";
// The error-code grid's column-definition text.
constexpr const TCHAR kCodeColumns[] =
    u":$#10;IDX:?0;com:?20;Seq:#30;Use:30;CODE:220;Group:gc40;Sub:?;Value:?80;Type:c60;Hexa Decimal:30; Define "
    u"Text:?100;Ref ID:?; Title(Eng):?;Title/Value; Comment(Eng):150;Comment(Locale):150;Sample:150;Importance:?";

const struct {
  LPCTSTR caption;
  DWORD data;
} kWordGroups[] = {{u"", 0},        {u"APP Menu", 1},   {u"Document", 2}, {u"Name List", 3},
                   {u"Strings", 4}, {u"Dimensions", 6}, {u"Colors", 5}};

const struct {
  LPCTSTR caption;
  DWORD data;
} kCodeTypes[] = {{u"byte", 3}, {u"short", 5}, {u"int", 7}, {u"long", 11}, {u"int64", 10}, {u"String", 22}};

constexpr char kWordListScript[] = "api/prj/code-list.aspx";
constexpr char kWordUpdateScript[] = "api/prj/code-update.aspx";
constexpr char kBrowserAgent[] =
    "Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 10.0; WOW64; Trident/7.0; NP02; rv:11.0) like Gecko";
constexpr int kUploadTimeoutMs = 10000;

constexpr char kDownloadInsertSql[] =
    "INSERT INTO WORD_CODE (word_idx, project_idx, com_idx, branch_idx, cate_idx, group_idx, type_idx, num, code, "
    "def_name, title, description, is_valid, is_public, review_status, flag, title_kor, title_jpn, title_chn, "
    "title_eng, title_esp, title_vtn, title_tai, title_my, title_ind, writer_idx, writer_name, importance, ref_id) "
    "VALUES (?1, 1, ?2, 1, 1, ?3, 1, 1, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, "
    "?20, 1, '', 1, 0)";
constexpr char kUpdateSql[] =
    "UPDATE WORD_CODE SET num = 0, code = ?1, def_name = ?2, review_status = ?3, title = ?4, title_eng = ?5, "
    "description = ?6, title_kor = ?7, title_jpn = ?8, title_chn = ?9, title_esp = ?10, title_vtn = ?11, "
    "title_tai = ?12, title_my = ?13, title_ind = ?14, group_idx = ?17, is_valid = ?18, is_public = ?19, flag = ?20 "
    "WHERE word_idx = ?15 AND com_idx = ?16";
constexpr char kInsertSql[] =
    "INSERT INTO WORD_CODE (word_idx, project_idx, com_idx, branch_idx, cate_idx, group_idx, type_idx, num, code, "
    "def_name, title, description, is_valid, is_public, review_status, flag, title_kor, title_jpn, title_chn, "
    "title_eng, title_esp, title_vtn, title_tai, title_my, title_ind, writer_idx, writer_name, importance) VALUES "
    "(?1, ?2, ?3, ?4, 0, ?5, 0, 0, ?6, ?7, ?8, ?9, 1, ?10, 0, 0, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20, "
    "'', 0)";

CString Trimmed(CString text) {
  text.Trim();
  return text;
}

TCHAR* HeapCopy(LPCTSTR text) {
  if (!text) return nullptr;
  const size_t n = std::char_traits<TCHAR>::length(text);
  auto* out = static_cast<TCHAR*>(std::malloc((n + 1) * sizeof(TCHAR)));
  if (!out) return nullptr;
  std::memcpy(out, text, n * sizeof(TCHAR));
  out[n] = 0;
  return out;
}

void ReplaceHeapText(TCHAR** slot, LPCTSTR text) {
  std::free(*slot);
  *slot = HeapCopy(text);
}

// The text field of a word record for a language of the imports (1 English
// ... 7 the own locale, any other English).
TCHAR** WordTextSlot(multilingual_values_s* rec, int language) {
  switch (language) {
    case 2:
      return &rec->title_kor;
    case 3:
      return &rec->title_chn;
    case 4:
      return &rec->title_jpn;
    case 5:
      return &rec->title_vtn;
    case 6:
      return &rec->title_tai;
    case 7:
      return &rec->title_my;
    default:
      return &rec->title_eng;
  }
}

// The WORD_CODE title column searched in a current language.
const char* TitleColumnOf(int language) {
  switch (language) {
    case 2:
      return "title_kor";
    case 3:
      return "title_chn";
    case 4:
      return "title_jpn";
    case 5:
      return "title_vtn";
    case 6:
      return "title_tai";
    case 7:
      return "title_my";
    default:
      return "title_eng";
  }
}

// "http://host/path" on the maker's web server; empty when no host is set.
std::string MakerScriptUrl(const char* path) {
  TCHAR host[256] = {};
  if (GfxGetMakerWebHost(host, 256) <= 0) return {};
  std::string url = kv_settings::ToUtf8(host);
  if (url.empty()) return {};
  if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) url = "http://" + url;
  if (url.back() != '/') url += '/';
  return url + path;
}

}  // namespace

void CPlugInColDefCore::SetUpWordGrids() {
  m_wndWordGrid.InitReportColumns2(kWordColumns, 80, u';', 1, -1, 0);
  m_wndWordGrid.SetFreezeColumnsCount(6);
  if (CXTPReportColumn* group = m_wndWordGrid.GetColumns()->Find(WORD_CELL_GROUP)) {
    CXTPReportRecordItemEditOptions* options = group->GetEditOptions();
    options->GetConstraints()->RemoveAll();
    for (const auto& g : kWordGroups) options->AddConstraint(g.caption, g.data);
    options->m_bConstraintEdit = TRUE;  // only the listed groups
  }
  m_wndWordGrid.EnableDragDrop(u"PLUGIN_WORD", xtpReportAllowDrop | xtpReportAllowDrag);

  m_wndCodeGrid.InitReportColumns2(kCodeColumns, 80, u';', 1, -1, 0);
  m_wndCodeGrid.SetFreezeColumnsCount(5);
  if (CXTPReportColumn* group = m_wndCodeGrid.GetColumns()->Find(CODE_CELL_GROUP)) {
    CXTPReportRecordItemEditOptions* options = group->GetEditOptions();
    options->GetConstraints()->RemoveAll();
    for (int g = 1; g <= 90; ++g) {
      CString caption;
      caption.Format(u"%02d", g);
      options->AddConstraint(caption, static_cast<DWORD_PTR>(g));
    }
    options->m_bConstraintEdit = FALSE;  // free text too
  }
  if (CXTPReportColumn* type = m_wndCodeGrid.GetColumns()->Find(CODE_CELL_TYPE)) {
    CXTPReportRecordItemEditOptions* options = type->GetEditOptions();
    options->GetConstraints()->RemoveAll();
    for (const auto& t : kCodeTypes) options->AddConstraint(t.caption, t.data);
  }
  m_wndCodeGrid.EnableDragDrop(u"PLUGIN_WORD", xtpReportAllowDrop | xtpReportAllowDrag);
}

void CPlugInColDefCore::AppendBlankWordRows(int firstRowNum) {
  const int company = m_pUser ? static_cast<int>(m_pUser->com_idx) : 0;
  for (int g = 0; g < 4; ++g) {
    auto* row =
        new CLanguageCodeRecord2(0, company, firstRowNum + g, g, 1, 0, 0, 1, 0, nullptr, nullptr, nullptr, nullptr,
                                 nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0);
    m_wndWordGrid.AddRecord(row);
    m_pNewWordRows[g] = row;
  }
}

int CPlugInColDefCore::LoadLanguageCodeList(sqlite3* db, int filter, int download) {
  m_wndWordGrid.ResetContent();
  for (CLanguageCodeRecord2*& row : m_pNewWordRows) row = nullptr;
  GfxLanguageCodeMapClear(m_pLangCodeMap);
  if (!m_pUser || UserLevel() < 50) {
    m_wndWordGrid.Populate();
    OnCoreStateChanged();
    return 0;
  }

  int result = 0;
  bool read = !download;
  if (download) {
    // The stored words are replaced only by a good fetch: the list is fetched
    // first, and the delete and the inserts land together or not at all.
    const std::string url = MakerScriptUrl(kWordListScript);
    int error = -1;
    const int fetched = url.empty() ? 0
                                    : GfxFetchLanguageCodeListData(url.c_str(), 0, m_pUser, m_pLangCodeMap, nullptr,
                                                                   filter ? 1 : -1, &error, nullptr, 1, 1000);
    kv_authoring::StepDb step(db, m_pConfigDb, m_szConfigDbPath);
    bool stored = false;
    if (error == 0 && !m_pLangCodeMap->empty() && step.get()) {
      Savepoint save(step.get());
      bool ok = save.startResult() == SQLITE_OK && Statement(step.get(), "DELETE FROM WORD_CODE").Exec() == SQLITE_OK;
      for (auto it = m_pLangCodeMap->begin(); ok && it != m_pLangCodeMap->end(); ++it) {
        const multilingual_values_s* w = it->second;
        if (!w) continue;
        Statement insert(step.get(), kDownloadInsertSql, Statement::kCached);
        insert.BindInt(1, static_cast<unsigned>(w->idx));
        insert.BindInt(2, w->co);
        insert.BindInt(3, w->group);
        insert.BindText(4, w->code);
        insert.BindText(5, w->def_name);
        insert.BindText(6, w->title_kor);
        insert.BindText(7, w->comment ? w->comment : w->text);
        insert.BindInt(8, w->valid);
        insert.BindInt(9, w->is_public);
        insert.BindInt(10, w->review);
        insert.BindInt(11, w->flag);
        insert.BindText(12, w->title_kor);
        insert.BindText(13, w->title_jpn);
        insert.BindText(14, w->title_chn);
        insert.BindText(15, w->title_eng);
        insert.BindText(16, w->title_esp);
        insert.BindText(17, w->title_vtn);
        insert.BindText(18, w->title_tai);
        insert.BindText(19, w->title_my);
        insert.BindText(20, w->title_ind);
        ok = insert.Exec() == SQLITE_OK;
      }
      stored = ok && save.Commit() == SQLITE_OK;
    }
    if (stored) {
      int n = 0;
      for (const auto& [key, w] : *m_pLangCodeMap) {
        if (!w) continue;
        auto* row = new CLanguageCodeRecord2(
            static_cast<DWORD>(w->idx), w->co, ++n, w->group, w->valid, w->flag, w->is_public, w->review, w->value,
            w->code, w->def_name, w->comment ? w->comment : w->text, w->title_eng, w->title_kor, w->title_chn,
            w->title_jpn, w->title_vtn, w->title_tai, w->title_my, w->title_ind, w->title_esp, 0);
        m_wndWordGrid.AddRecord(row);
      }
      AppendBlankWordRows(n + 1);
      result = fetched;
    } else {
      // Nothing replaced: the stored words are shown again.
      GfxLanguageCodeMapClear(m_pLangCodeMap);
      read = true;
      filter = 0;
    }
  }

  if (read) {
    kv_authoring::StepDb step(db, m_pConfigDb, m_szConfigDbPath);
    const CString search = Trimmed(m_strSearchKeyword);
    int count = 0;
    if (step.get()) {
      std::string sql =
          "SELECT word_idx, com_idx, group_idx, num, code, def_name, description, is_valid, is_public, "
          "review_status, flag, title_eng, title_kor, title_chn, title_jpn, title_vtn, title_tai, title_my, "
          "title_ind, title_esp, title, project_idx, branch_idx, cate_idx, type_idx FROM WORD_CODE WHERE 1 = 1";
      if (filter & 0x30) sql += " AND review_status = ?";
      if (!search.IsEmpty())
        sql += std::string(" AND (instr(code, ?) > 0 OR instr(") + TitleColumnOf(m_nLangIdx) + ", ?) > 0)";
      if (filter & 0x0F) sql += " AND group_idx = ?";
      sql += " ORDER BY group_idx, code";
      Savepoint txn(step.get());
      Statement q(step.get(), sql.c_str());
      int p = 1;
      if (filter & 0x30) q.BindInt(p++, (filter & 0x20) ? 1 : 0);
      if (!search.IsEmpty()) {
        q.BindText(p++, search.GetString());
        q.BindText(p++, search.GetString());
      }
      if (filter & 0x0F) q.BindInt(p++, filter & 0x0F);
      while (q.Step() == SQLITE_ROW) {
        std::u16string t[12];
        for (int i = 0; i < 12; ++i) t[i] = q.ColumnText(4 + (i < 3 ? i : i + 4));
        // t: code, def_name, description, then the nine titles.
        auto* row = new CLanguageCodeRecord2(
            static_cast<DWORD>(q.ColumnInt(0)), static_cast<int>(q.ColumnInt(1)), ++count,
            static_cast<int>(q.ColumnInt(2)), static_cast<int>(q.ColumnInt(7)), static_cast<int>(q.ColumnInt(10)),
            static_cast<int>(q.ColumnInt(8)), static_cast<int>(q.ColumnInt(9)), static_cast<int>(q.ColumnInt(3)),
            t[0].c_str(), t[1].c_str(), t[2].c_str(), t[3].c_str(), t[4].c_str(), t[5].c_str(), t[6].c_str(),
            t[7].c_str(), t[8].c_str(), t[9].c_str(), t[10].c_str(), t[11].c_str(), 0);
        m_wndWordGrid.AddRecord(row);
      }
      txn.Commit();
    }
    if (search.IsEmpty()) AppendBlankWordRows(count + 1);
    if (!download) result = count;
  }
  m_wndWordGrid.Populate();
  OnCoreStateChanged();
  return result;
}

int CPlugInColDefCore::SaveLanguageCodeList(sqlite3* db, int upload) {
  if (!m_pUser || UserLevel() < 50) return 0;
  kv_authoring::StepDb step(db, m_pConfigDb, m_szConfigDbPath);
  if (!step.get()) return 0;
  if (m_wndWordGrid.GetRows()->GetCount() == 0 && m_wndWordGrid.GetRecords()->GetCount() > 0) m_wndWordGrid.Populate();

  curl_httppost* first = nullptr;
  curl_httppost* last = nullptr;
  if (upload) GfxHttpFillLoginData(&first, &last, m_pUser, 0, -1, 0, -1, -1, -1, -1, -1);

  Savepoint txn(step.get());
  if (txn.startResult() != SQLITE_OK) {
    if (first) curl_formfree(first);
    return 0;
  }
  long long nextIdx = 1;
  {
    Statement q(step.get(), "SELECT COALESCE(MAX(word_idx), 0) + 1 FROM WORD_CODE");
    if (q.Step() == SQLITE_ROW) nextIdx = q.ColumnInt(0);
  }
  const int project = m_pConfig ? m_pConfig->project_idx : 0;

  struct Saved {
    CLanguageCodeRecord2* row;
    long long newIdx;  // 0 for an update
  };
  std::vector<Saved> saved;
  CXTPReportRows* rows = m_wndWordGrid.GetRows();
  for (int pos = 0; pos < rows->GetCount(); ++pos) {
    CXTPReportRow* gridRow = rows->GetAt(pos);
    auto* row = gridRow ? dynamic_cast<CLanguageCodeRecord2*>(gridRow->GetRecord()) : nullptr;
    if (!row || !row->IsModified()) continue;
    const CString code = Trimmed(row->GetTextValue(WORD_CELL_CODE));
    if (code.GetLength() < 2) continue;
    CString text[WORD_CELL_COUNT];
    for (int c = WORD_CELL_FILTERS; c < WORD_CELL_COUNT; ++c) text[c] = Trimmed(row->GetTextValue(c));
    const DWORD wordIdx = row->GetWordIdx();
    const int company = row->GetCompany();
    bool ok;
    long long newIdx = 0;
    if (wordIdx) {
      Statement update(step.get(), kUpdateSql, Statement::kCached);
      update.BindText(1, code.GetString());
      update.BindText(2, text[WORD_CELL_DEFNAME].GetString());
      update.BindInt(3, row->GetCheckValue(WORD_CELL_REVIEW) ? 1 : 0);
      update.BindText(4, text[WORD_CELL_ENG].GetString());
      update.BindText(5, text[WORD_CELL_ENG].GetString());
      update.BindText(6, text[WORD_CELL_COMMENT].GetString());
      update.BindText(7, text[WORD_CELL_KOR].GetString());
      update.BindText(8, text[WORD_CELL_JPN].GetString());
      update.BindText(9, text[WORD_CELL_CHN].GetString());
      update.BindText(10, text[WORD_CELL_ESP].GetString());
      update.BindText(11, text[WORD_CELL_VTN].GetString());
      update.BindText(12, text[WORD_CELL_THA].GetString());
      update.BindText(13, text[WORD_CELL_IDN].GetString());
      update.BindText(14, text[WORD_CELL_IND].GetString());
      update.BindInt(15, wordIdx);
      update.BindInt(16, company);
      // The group and the checks as edited (they are sent with the upload too).
      update.BindInt(17, row->GetGroup());
      update.BindInt(18, row->GetCheckValue(WORD_CELL_USE) ? 1 : 0);
      update.BindInt(19, row->GetCheckValue(WORD_CELL_SHARE) ? 1 : 0);
      update.BindInt(20, row->GetCheckValue(WORD_CELL_FLAG) ? 1 : 0);
      // An update that met no row stored nothing: the row stays marked.
      ok = update.Exec() == SQLITE_OK && sqlite3_changes(step.get()) > 0;
    } else {
      newIdx = nextIdx;
      Statement insert(step.get(), kInsertSql, Statement::kCached);
      insert.BindInt(1, newIdx);
      insert.BindInt(2, project);
      insert.BindInt(3, m_pUser->com_idx);
      insert.BindInt(4, m_pUser->branch_idx);
      insert.BindInt(5, row->GetGroup());
      insert.BindText(6, code.GetString());
      insert.BindText(7, text[WORD_CELL_DEFNAME].GetString());
      insert.BindText(8, text[WORD_CELL_ENG].GetString());
      insert.BindText(9, text[WORD_CELL_COMMENT].GetString());
      insert.BindInt(10, row->GetCheckValue(WORD_CELL_SHARE) ? 1 : 0);
      insert.BindText(11, text[WORD_CELL_KOR].GetString());
      insert.BindText(12, text[WORD_CELL_JPN].GetString());
      insert.BindText(13, text[WORD_CELL_CHN].GetString());
      insert.BindText(14, text[WORD_CELL_ENG].GetString());
      insert.BindText(15, text[WORD_CELL_ESP].GetString());
      insert.BindText(16, text[WORD_CELL_VTN].GetString());
      insert.BindText(17, text[WORD_CELL_THA].GetString());
      insert.BindText(18, text[WORD_CELL_IDN].GetString());
      insert.BindText(19, text[WORD_CELL_IND].GetString());
      insert.BindInt(20, m_pUser->user_idx);
      ok = insert.Exec() == SQLITE_OK;
      if (ok) ++nextIdx;
    }
    if (!ok) continue;  // the row stays marked; the next one is saved
    saved.push_back({row, newIdx});
    if (!upload) continue;
    const int n = static_cast<int>(saved.size());
    CURL_FORMADD_INT_FMT(&first, &last, "in_row_%d", n, pos);
    CURL_FORMADD_UINT_FMT(&first, &last, "in_idx_%d", n, wordIdx);
    CURL_FORMADD_INT_FMT(&first, &last, "in_co_%d", n, company);
    CURL_FORMADD_INT_FMT(&first, &last, "in_seq_%d", n, pos);
    CURL_FORMADD_INT_FMT(&first, &last, "in_valid_%d", n, row->GetCheckValue(WORD_CELL_USE) ? 1 : 0);
    CURL_FORMADD_INT_FMT(&first, &last, "in_flag_%d", n, row->GetCheckValue(WORD_CELL_FLAG) ? 1 : 0);
    CURL_FORMADD_INT_FMT(&first, &last, "in_review_%d", n, row->GetCheckValue(WORD_CELL_REVIEW) ? 1 : 0);
    CURL_FORMADD_INT_FMT(&first, &last, "in_public_%d", n, row->GetCheckValue(WORD_CELL_SHARE) ? 1 : 0);
    CURL_FORMADD_INT_FMT(&first, &last, "in_grp_%d", n, row->GetGroup());
    static const struct {
      const char* name;
      int cell;
    } kTexts[] = {
        {"in_filters_%d", WORD_CELL_FILTERS}, {"in_defname_%d", WORD_CELL_DEFNAME}, {"in_cmt_%d", WORD_CELL_COMMENT},
        {"in_code_%d", WORD_CELL_CODE},       {"in_tit_eng_%d", WORD_CELL_ENG},     {"in_tit_kor_%d", WORD_CELL_KOR},
        {"in_tit_chn_%d", WORD_CELL_CHN},     {"in_tit_jpn_%d", WORD_CELL_JPN},     {"in_tit_vtn_%d", WORD_CELL_VTN},
        {"in_tit_tai_%d", WORD_CELL_THA},     {"in_tit_ida_%d", WORD_CELL_IDN},     {"in_tit_ind_%d", WORD_CELL_IND},
        {"in_tit_esp_%d", WORD_CELL_ESP}};
    for (const auto& f : kTexts) {
      const CString& value = f.cell == WORD_CELL_CODE ? code : text[f.cell];
      CURL_FORMADD_TEXT_FMTW(&first, &last, f.name, n, value.GetString(), TRUE);
    }
  }
  const int count = static_cast<int>(saved.size());
  if (count == 0 || txn.Commit() != SQLITE_OK) {
    if (first) curl_formfree(first);
    return 0;
  }
  // Stored: the marks go, and a new word keeps the index it was stored under.
  for (const Saved& s : saved) {
    if (s.newIdx) s.row->SetNumberValue(WORD_CELL_IDX, static_cast<double>(s.newIdx));
    s.row->SetModified(0, WORD_CELL_BLANK, -1);
  }
  if (!upload) {
    OnCoreStateChanged();
    return count;
  }

  CURL_FORMADD_INT(&first, &last, "in_cnt", count);
  CURL_FORMADD_INT(&first, &last, "type", 1);
  const std::string url = MakerScriptUrl(kWordUpdateScript);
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
  if (status == 200 && reply && length > 0) {
    const std::string body(reply, length);
    result = GfxParseSaveResultXMLWithReport(&m_wndWordGrid, body.c_str(), WORD_CELL_IDX, -1, -1);
  }
  std::free(reply);
  OnCoreStateChanged();
  return result;
}

int CPlugInColDefCore::LoadWordCodeListFromText(TCHAR* text, int language, int reset) {
  std::u16string source = text ? std::u16string(text) : std::u16string();
  if (!source.empty()) StrRemoveBlockComment(source.data(), u' ');
  if (reset) {
    m_wndWordGrid.ResetContent();
    for (CLanguageCodeRecord2*& row : m_pNewWordRows) row = nullptr;
    GfxLanguageCodeMapClear(m_pLangCodeMap);
    GfxStringWithCodesMapClear(m_pStrCodeMap2);
  }
  // The rows that show the words, by code (the first row of a code), looked
  // up afresh: rows may have been deleted or moved since the last import.
  std::map<std::u16string, CLanguageCodeRecord2*> shown;
  CXTPReportRecords* records = m_wndWordGrid.GetRecords();
  for (int i = 0; i < records->GetCount(); ++i) {
    auto* row = dynamic_cast<CLanguageCodeRecord2*>(records->GetAt(i));
    if (row) shown.emplace(std::u16string(row->GetCode().GetString()), row);
  }
  std::vector<kv_coldef::resource_entry_s> entries;
  kv_coldef::ReadStringsXml(source, &entries);

  const int company = m_pUser ? static_cast<int>(m_pUser->com_idx) : 0;
  const int cell = (language >= 1 && language <= 7) ? CLanguageCodeRecord2::LanguageCell(language) : -1;
  int read = 0;
  bool knownUpdated = false;
  for (const kv_coldef::resource_entry_s& e : entries) {
    ++read;
    const TCHAR* name = e.name.c_str();
    const TCHAR* value = e.text.c_str();
    if (e.kind == kv_coldef::kResourceString) {
      auto found = m_pLangCodeMap->find(const_cast<TCHAR*>(name));
      if (found != m_pLangCodeMap->end()) {
        if (found->second) ReplaceHeapText(WordTextSlot(found->second, language), value);
        auto row = shown.find(e.name);
        if (cell >= 0 && row != shown.end()) row->second->SetTextValue(cell, value);
        knownUpdated = true;
        continue;
      }
      auto* row = new CLanguageCodeRecord2(0, company, read, WORD_GROUP_STRINGS, 1, 0, 0, 0, 0, name, name, nullptr,
                                           value, value, value, value, value, value, value, value, value, 1);
      m_wndWordGrid.AddRecord(row);
      TCHAR* key = HeapCopy(name);
      auto* rec = new multilingual_values_s();
      std::memset(rec, 0, sizeof(*rec));
      rec->group = WORD_GROUP_STRINGS;
      rec->valid = 1;
      rec->co = company;
      rec->code = HeapCopy(name);
      rec->def_name = HeapCopy(name);
      *WordTextSlot(rec, language) = HeapCopy(value);
      m_pLangCodeMap->emplace(key, rec);
      shown.emplace(e.name, row);
    } else {
      if (m_pStrCodeMap2->count(const_cast<TCHAR*>(name))) continue;
      const int group = e.kind == kv_coldef::kResourceDimen ? WORD_GROUP_DIMENSIONS : WORD_GROUP_COLORS;
      auto* row = new CLanguageCodeRecord2(0, company, read, group, 1, 0, 0, 0, 0, name, name, nullptr, value, nullptr,
                                           nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0);
      m_wndWordGrid.AddRecord(row);
      auto* rec = new str_code_value_s();
      std::memset(rec, 0, sizeof(*rec));
      rec->group = group;
      rec->code = HeapCopy(name);
      rec->title = HeapCopy(value);
      m_pStrCodeMap2->emplace(HeapCopy(name), rec);
    }
  }
  if (!knownUpdated) AppendBlankWordRows(read + 1);
  m_wndWordGrid.Populate();
  OnCoreStateChanged();
  return read;
}

int CPlugInColDefCore::LoadWordCodeListFromClipboard(int reset) {
  CString text = StrGetTextFromClipboard(nullptr, FALSE);
  if (text.IsEmpty()) return 0;
  return LoadWordCodeListFromText(text.GetBuffer(), -1, reset);
}
