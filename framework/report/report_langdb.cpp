// APP_MENU_VIEW and WORD_CODE reads for the column lists; values are bound.
#include "report_langdb.h"

#include <sqlite3.h>

#include "platform/base/codepage.h"

namespace report {
namespace {

// The result becomes part of a column name in the SQL text, where a bound parameter is not
// possible. It is one of these fixed literals whatever number comes in; 1 and unknown numbers give
// "eng".
const char* TitleColumn(int language) {
  switch (language) {
    case 2: return "kor";
    case 3: return "chn";
    case 4: return "jpn";
    case 5: return "vtn";
    case 6: return "tai";
    case 7: return "my";
    default: return "eng";
  }
}

// False means NULL, and then *out keeps what it held. An empty text is not NULL: it gives true and
// an empty string.
bool Text(sqlite3_stmt* st, int col, std::u16string* out) {
  if (sqlite3_column_type(st, col) == SQLITE_NULL) return false;
  const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
  // The byte count is asked for after the text, because sqlite3_column_text may convert the value
  // and the count must be that of the UTF-8 form.
  const int n = sqlite3_column_bytes(st, col);
  *out = platform::Utf8ToWide(std::string_view(p ? p : "", static_cast<size_t>(n)));
  return true;
}

}  // namespace

bool ReadMenuViewRow(sqlite3* db, const TCHAR* menuCode, int language, MenuViewRow* out) {
  if (!db || !menuCode || !*menuCode || !out) return false;
  const std::string lang = TitleColumn(language);
  // Language 2 selects child_titles_kor2 and then child_titles_kor. The reads below go by position
  // in this list, so a column added in the middle renumbers them.
  const std::string sql = "SELECT menu_idx, child_cnt, child_col_cnt, child_titles_" + lang + "2, child_titles_" + lang +
                          ", child_cols, col_types, col_constraints FROM APP_MENU_VIEW WHERE menu_code = ?1 "
                          "ORDER BY is_valid DESC LIMIT 1";
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) return false;
  const std::string code = platform::WideToUtf8(menuCode);
  // SQLITE_TRANSIENT makes SQLite take its own copy of the text, so the binding does not depend on
  // the life of the local string.
  sqlite3_bind_text(st, 1, code.c_str(), static_cast<int>(code.size()), SQLITE_TRANSIENT);
  bool found = false;
  if (sqlite3_step(st) == SQLITE_ROW) {
    found = true;
    out->menuIndex = sqlite3_column_int(st, 0);
    out->childCount = sqlite3_column_int(st, 1);
    out->childColumnCount = sqlite3_column_int(st, 2);
    // The plain column is read only when the "2" column is NULL; an empty "2" column still wins
    // and counts as having titles.
    out->hasTitles = Text(st, 3, &out->titles) || Text(st, 4, &out->titles);
    Text(st, 5, &out->widths);
    Text(st, 6, &out->types);
    out->hasConstraints = Text(st, 7, &out->constraints);
  }
  sqlite3_finalize(st);
  return found;
}

bool LookupWordText(sqlite3* db, int company, const std::u16string& code, const std::u16string& fallback,
                    int language, std::u16string* out) {
  if (!db || !out) return false;
  const std::string column = std::string("title_") + TitleColumn(language);
  const std::string key = platform::WideToUtf8(code);
  // The first pass compares the key with code, the second with title. A row found in either pass
  // ends the search: if its text in the language is NULL or empty, the result is false, and
  // neither the other pass nor the default is tried.
  for (const char* by : {"code", "title"}) {
    const std::string sql = "SELECT " + column + " FROM WORD_CODE WHERE " + by + " = ?1 LIMIT 1";
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) return false;
    sqlite3_bind_text(st, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
      std::u16string text;
      const bool has = Text(st, 0, &text) && !text.empty();
      sqlite3_finalize(st);
      if (!has) return false;
      *out = text;
      return true;
    }
    sqlite3_finalize(st);
  }
  if (fallback.empty()) return false;
  // A new word: the next free index, project 2, the company, the code and the default as its title.
  sqlite3_stmt* st = nullptr;
  // The index is worked out inside the insert itself: a highest index of 41 gives 42, and an empty
  // table gives 1 through IFNULL.
  const char* insert =
      "INSERT INTO WORD_CODE (word_idx, project_idx, com_idx, code, title) "
      "VALUES ((SELECT IFNULL(MAX(word_idx), 0) + 1 FROM WORD_CODE), 2, ?1, ?2, ?3)";
  if (sqlite3_prepare_v2(db, insert, -1, &st, nullptr) == SQLITE_OK) {
    const std::string title = platform::WideToUtf8(fallback);
    sqlite3_bind_int(st, 1, company);
    sqlite3_bind_text(st, 2, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 3, title.c_str(), static_cast<int>(title.size()), SQLITE_TRANSIENT);
    sqlite3_step(st);
    sqlite3_finalize(st);
  }
  *out = fallback;
  return true;
}

}  // namespace report
