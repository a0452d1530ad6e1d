// Words of WORD_CODE and the per-language texts of APP_MENU_VIEW.
#include "settings_words.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "settings_db_sqlite.h"
#include "shared_records.h"

using kv_settings::HeapText;
using kv_settings::Statement;
using kv_settings::View;

namespace {

// The WORD_CODE column of a language id; English for every id but 2 to 7.
const char* WordColumn(int language) {
  switch (language) {
    case 2: return "title_kor";
    case 3: return "title_chn";
    case 4: return "title_jpn";
    case 5: return "title_vtn";
    case 6: return "title_tai";
    case 7: return "title_my";
    default: return "title_eng";
  }
}

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

std::u16string_view TrimBlanks(std::u16string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// The look-up statements by key kind and project condition, one text each so
// that the statement cache keeps one statement per form. Columns: word_idx,
// title, then the language columns in the order of kLangColumns.
enum class WordKey { kRefId, kCode, kTitle };
#define KV_WORD_SELECT                                                                               \
  "SELECT word_idx, title, title_eng, title_kor, title_chn, title_jpn, title_vtn, title_tai, title_my, " \
  "title_esp FROM WORD_CODE WHERE "
const char* const kLookupSql[3][2] = {
    {KV_WORD_SELECT "ref_id = ?1 LIMIT 1", KV_WORD_SELECT "ref_id = ?1 AND project_idx = ?2 LIMIT 1"},
    {KV_WORD_SELECT "code = ?1 LIMIT 1", KV_WORD_SELECT "code = ?1 AND project_idx = ?2 LIMIT 1"},
    {KV_WORD_SELECT "title = ?1 LIMIT 1", KV_WORD_SELECT "title = ?1 AND project_idx = ?2 LIMIT 1"},
};
#undef KV_WORD_SELECT
const char* const kLangColumns[8] = {"title_eng", "title_kor", "title_chn", "title_jpn",
                                     "title_vtn", "title_tai", "title_my",  "title_esp"};

int LangColumnIndex(const char* column) {
  for (int i = 0; i < 8; ++i)
    if (std::strcmp(kLangColumns[i], column) == 0) return i;
  return 0;
}

// What step 4 of the look-up keeps of the first matching word.
struct FoundWord {
  long long wordIdx = 0;
  std::u16string chosen;  // text of the language column
  bool chosenNull = true;
  std::u16string english;
};

bool ReadWord(sqlite3* db, WordKey kind, bool withProject, int refId, std::u16string_view key, int project,
              int langIndex, multilingual_values_s* values, FoundWord* out) {
  Statement st(db, kLookupSql[static_cast<int>(kind)][withProject ? 1 : 0], Statement::kCached);
  if (!st.ok()) return false;
  if (kind == WordKey::kRefId)
    st.BindInt(1, refId);
  else
    st.BindText(1, key);
  if (withProject) st.BindInt(2, project);
  if (st.Step() != SQLITE_ROW) return false;
  out->wordIdx = st.ColumnInt(0);
  out->chosenNull = st.IsNull(2 + langIndex);
  out->chosen = st.ColumnText(2 + langIndex);
  out->english = st.ColumnText(2);
  if (values) {
    TCHAR** slots[9] = {&values->title,     &values->title_eng, &values->title_kor,
                        &values->title_chn, &values->title_jpn, &values->title_vtn,
                        &values->title_tai, &values->title_my,  &values->title_esp};
    for (int i = 0; i < 9; ++i)
      if (!st.IsNull(1 + i)) kv_settings::ReplaceText(slots[i], st.ColumnText(1 + i));
  }
  return true;
}

// A missing word with its texts: the title (or the Korean text) in every
// language column, the Korean text where given in title_kor and title_my.
bool InsertWord(sqlite3* db, int company, int group, std::u16string_view code, std::u16string_view title,
                std::u16string_view langText, bool korean, int project) {
  Statement st(db,
               "INSERT INTO WORD_CODE (word_idx, project_idx, com_idx, branch_idx, cate_idx, group_idx, type_idx, "
               "num, code, def_name, title, description, is_valid, is_public, review_status, flag, title_kor, "
               "title_jpn, title_chn, title_eng, title_esp, title_vtn, title_tai, title_my, title_ind, writer_idx, "
               "writer_name, importance, ref_id) VALUES ((SELECT IFNULL(MAX(word_idx), 0) + 1 FROM WORD_CODE), ?1, "
               "?2, 0, 1, ?3, 1, 1, ?4, '', ?5, '', 1, 1, 0, 0, ?6, ?7, ?7, ?7, ?7, ?7, ?7, ?6, ?7, 1, '', 1, 0)");
  const std::u16string_view local = langText.empty() ? title : langText;
  st.BindInt(1, project < 1 ? 2 : project);
  st.BindInt(2, company);
  st.BindInt(3, group);
  st.BindText(4, code);
  st.BindText(5, korean ? local : title);
  st.BindText(6, local);
  st.BindText(7, title);
  return st.Exec() == SQLITE_OK;
}

// Line n (from 1) of a text of LF-separated lines, without its LF and a CR
// before it; empty when the text has fewer lines.
std::u16string_view LineOf(std::u16string_view text, int n) {
  if (n < 1) return {};
  size_t start = 0;
  for (int i = 1; i < n; ++i) {
    const size_t lf = text.find(u'\n', start);
    if (lf == std::u16string_view::npos) return {};
    start = lf + 1;
  }
  size_t end = text.find(u'\n', start);
  if (end == std::u16string_view::npos) end = text.size();
  std::u16string_view line = text.substr(start, end - start);
  if (!line.empty() && line.back() == u'\r') line.remove_suffix(1);
  return line;
}

TCHAR* HeapOrNull(std::u16string_view text) { return text.empty() ? nullptr : HeapText(text); }

void SetOut(TCHAR** out, std::u16string_view text) {
  if (out) *out = HeapOrNull(text);
}

// A constraint line with its word items translated; false when no word was found.
bool TranslateConstraints(sqlite3* db, int company, int language, std::u16string_view line, std::u16string* out) {
  bool any = false;
  size_t start = 0;
  for (;;) {
    const size_t tab = line.find(u'\t', start);
    const std::u16string_view item = line.substr(start, tab == std::u16string_view::npos ? tab : tab - start);
    TCHAR* word = nullptr;
    const size_t eq = item.find(u'=');
    if (eq != std::u16string_view::npos) {
      const std::u16string key(TrimBlanks(item.substr(0, eq)));
      const std::u16string text(TrimBlanks(item.substr(eq + 1)));
      word = GfxVexaGetTextByLangId(db, company, 3, key.c_str(), text.c_str(), nullptr, 0, language, TRUE, 0, nullptr);
    } else if (!item.empty() && item.front() == u'@') {
      const std::u16string key(item.substr(1));
      word = GfxVexaGetTextByLangId(db, company, 3, key.c_str(), nullptr, nullptr, 0, language, FALSE, 0, nullptr);
    }
    if (word) {
      any = true;
      out->append(word);
      free(word);
    } else {
      out->append(item);
    }
    if (tab == std::u16string_view::npos) break;
    out->push_back(u'\t');
    start = tab + 1;
  }
  return any;
}

}  // namespace

TCHAR* GfxVexaGetTextByLangId(sqlite3* db, int company, int group, const TCHAR* code, const TCHAR* title,
                              const TCHAR* langText, int refId, int language, BOOL write, int project,
                              multilingual_values_s* values) {
  if (!db) return nullptr;
  try {
    const std::u16string_view trimmed = TrimBlanks(View(title));
    const std::u16string_view codeText = View(code);
    const std::u16string_view local = View(langText);
    WordKey kind;
    std::u16string_view key;
    if (refId >= 1) {
      kind = WordKey::kRefId;
    } else if (!codeText.empty()) {
      kind = WordKey::kCode;
      key = codeText;
    } else if (!trimmed.empty()) {
      kind = WordKey::kTitle;
      key = trimmed;
    } else {
      return nullptr;
    }
    const char* column = WordColumn(language);
    const int langIndex = LangColumnIndex(column);
    const bool withProject = project > 0;

    FoundWord word;
    bool found = ReadWord(db, kind, withProject, refId, key, project, langIndex, values, &word);
    if (!found && !trimmed.empty()) {
      if (kind != WordKey::kTitle)
        found = ReadWord(db, WordKey::kTitle, withProject, 0, trimmed, project, langIndex, values, &word);
      if (!found && withProject)
        found = ReadWord(db, WordKey::kTitle, false, 0, trimmed, project, langIndex, values, &word);
    }

    TCHAR* result = nullptr;
    bool untranslated = false;
    if (found) {
      if (!values && !word.chosenNull) result = HeapOrNull(word.chosen);
      untranslated = langIndex != 0 && !local.empty() && word.chosen == word.english;
    }
    if (!write || trimmed.empty()) return result;

    const bool korean = language == 2;
    if (found) {
      if (!untranslated || trimmed == local) return result;
      const std::u16string_view text = korean ? local : trimmed;
      const std::string sql = std::string("UPDATE WORD_CODE SET ") + column + " = ?1 WHERE word_idx = ?2";
      Statement st(db, sql.c_str());
      st.BindText(1, text);
      st.BindInt(2, word.wordIdx);
      if (st.Exec() != SQLITE_OK) return result;
      free(result);
      return HeapText(text);
    }
    if (!InsertWord(db, company, group, codeText, trimmed, local, korean, project)) return nullptr;
    return HeapText(korean && !local.empty() ? local : trimmed);
  } catch (...) {
    return nullptr;
  }
}

int GfxVexaGetChildTitlesAll(sqlite3* db, int /*user*/, int /*app*/, int menuIndex, TCHAR* menuCode,
                             DWORD* resVersion, int* childCount, int* childColumnCount, TCHAR** tabTitles,
                             TCHAR** unused, TCHAR** contextMenu, TCHAR** childCols, TCHAR** colFlags,
                             TCHAR** titleKor, TCHAR** colTypes, TCHAR** colFields, TCHAR** colConstraints,
                             TCHAR** titlesKor, TCHAR** titlesEng, TCHAR** titlesJpn, TCHAR** titlesChn,
                             TCHAR** titlesVtn, TCHAR** titlesTai, TCHAR** titlesMy) {
  // Columns 5.. of the query, in the order of the outs.
  TCHAR** texts[8] = {tabTitles, contextMenu, childCols, colFlags, titleKor,
                       colTypes,  colFields,   colConstraints};
  TCHAR** titles[7] = {titlesKor, titlesEng, titlesJpn, titlesChn, titlesVtn, titlesTai, titlesMy};
  for (TCHAR** out : texts)
    if (out) *out = nullptr;
  for (TCHAR** out : titles)
    if (out) *out = nullptr;
  if (unused) *unused = nullptr;
  if (!db) return 0;
  const bool byIndex = menuIndex > 0;
  if (!byIndex && (!menuCode || !*menuCode)) return 0;
  try {
    static const char* const kColumns =
        "SELECT menu_idx, child_cnt, child_col_cnt, menu_code, res_version, tab_titles, context_menu, child_cols, "
        "col_flags, title_kor, col_types, col_fields, col_constraints, child_titles_kor2, child_titles_kor, "
        "child_titles_eng2, child_titles_eng, child_titles_jpn2, child_titles_jpn, child_titles_chn2, "
        "child_titles_chn, child_titles_vtn2, child_titles_vtn, child_titles_tai2, child_titles_tai, "
        "child_titles_my2, child_titles_my FROM APP_MENU_VIEW WHERE ";
    const std::string sql = std::string(kColumns) + (byIndex ? "menu_idx = ?1" : "menu_code = ?1") +
                            " ORDER BY is_valid DESC LIMIT 1";
    Statement st(db, sql.c_str());
    if (byIndex)
      st.BindInt(1, menuIndex);
    else
      st.BindText(1, menuCode);
    if (st.Step() != SQLITE_ROW) return 0;
    const int found = static_cast<int>(st.ColumnInt(0));
    if (childCount) *childCount = static_cast<int>(st.ColumnInt(1));
    if (childColumnCount) *childColumnCount = static_cast<int>(st.ColumnInt(2));
    if (menuCode && !*menuCode) kv_settings::CopyInline(menuCode, VEXA_MENU_CODE_LEN, st.ColumnText(3));
    if (resVersion) *resVersion = static_cast<DWORD>(st.ColumnInt(4));
    for (int i = 0; i < 8; ++i)
      if (texts[i] && !st.IsNull(5 + i)) *texts[i] = st.ColumnHeapText(5 + i);
    for (int i = 0; i < 7; ++i) {
      if (!titles[i]) continue;
      const int second = 13 + 2 * i;
      // The sub-menu's own titles count when they hold a text.
      const int column = st.IsNull(second) || !*st.ColumnBytes(second) ? second + 1 : second;
      if (!st.IsNull(column)) *titles[i] = st.ColumnHeapText(column);
    }
    return found;
  } catch (...) {
    return 0;
  }
}

int GfxVexaGetChildTitleByLang(sqlite3* db, int company, int /*unused*/, int menuIndex, TCHAR* menuCode,
                               DWORD* resVersion, int* childCount, int* childColumnCount, TCHAR** tabTitle,
                               TCHAR** childKey, TCHAR** contextMenu, TCHAR** childColSpec, TCHAR** colFlags,
                               TCHAR** titleKor, TCHAR** colTypes, TCHAR** colFields, TCHAR** colConstraints,
                               TCHAR** childTitle, int childNum, int language) {
  for (TCHAR** out : {tabTitle, childKey, contextMenu, childColSpec, colFlags, titleKor, colTypes, colFields,
                      colConstraints, childTitle})
    if (out) *out = nullptr;
  const int n = childNum < 1 ? 1 : childNum > 20 ? 20 : childNum;
  TCHAR* tabs = nullptr;
  TCHAR* menu = nullptr;
  TCHAR* cols = nullptr;
  TCHAR* flags = nullptr;
  TCHAR* kor = nullptr;
  TCHAR* types = nullptr;
  TCHAR* fields = nullptr;
  TCHAR* constraints = nullptr;
  TCHAR* titles = nullptr;
  // Only the chosen language's child titles are read: 2 to 6, else English.
  TCHAR** lang[7] = {};
  const int slot = language == 2 ? 0 : language == 4 ? 2 : language == 3 ? 3 : language == 5 ? 4 : language == 6 ? 5 : 1;
  lang[slot] = &titles;
  const int found = GfxVexaGetChildTitlesAll(db, company, 0, menuIndex, menuCode, resVersion, childCount,
                                             childColumnCount, &tabs, nullptr, &menu, &cols, &flags, &kor, &types,
                                             &fields, &constraints, lang[0], lang[1], lang[2], lang[3], lang[4],
                                             lang[5], lang[6]);
  try {
    if (found) {
      const std::u16string_view line = LineOf(View(titles), n);
      const size_t semi = line.find(u';');
      if (semi == std::u16string_view::npos) {
        SetOut(childTitle, line);
      } else {
        SetOut(childKey, line.substr(0, semi));
        std::u16string_view title = line.substr(semi + 1);
        while (!title.empty() && IsBlank(title.front())) title.remove_prefix(1);
        SetOut(childTitle, title);
      }
      SetOut(tabTitle, LineOf(View(tabs), n));
      if (contextMenu) std::swap(*contextMenu, menu);
      const std::u16string_view constraintLine = LineOf(View(constraints), n);
      if (colConstraints && !constraintLine.empty()) {
        std::u16string translated;
        *colConstraints = HeapOrNull(TranslateConstraints(db, company, language, constraintLine, &translated)
                                         ? std::u16string_view(translated)
                                         : constraintLine);
      }
      SetOut(childColSpec, LineOf(View(cols), n));
      SetOut(colFlags, LineOf(View(flags), n));
      SetOut(titleKor, LineOf(View(kor), n));
      SetOut(colTypes, LineOf(View(types), n));
      SetOut(colFields, LineOf(View(fields), n));
    }
  } catch (...) {
  }
  for (TCHAR* p : {tabs, menu, cols, flags, kor, types, fields, constraints, titles}) free(p);
  return found;
}
