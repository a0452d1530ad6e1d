#pragma once
// The settings-database reads of the per-language column source: one row of
// APP_MENU_VIEW and a word of WORD_CODE (private to the report subsystem).
#include <string>

#include "platform/base/types.h"

struct sqlite3;

namespace report {

struct MenuViewRow {
  int menuIndex = 0;
  int childCount = 0;
  int childColumnCount = 0;
  std::u16string titles;  // the child titles of the language ("...2" column when not null)
  bool hasTitles = false;
  std::u16string widths;  // child_cols
  std::u16string types;   // col_types
  std::u16string constraints;  // col_constraints
  bool hasConstraints = false;
};

// The row of that menu code, valid rows first. False when there is none (or no database or code).
bool ReadMenuViewRow(sqlite3* db, const TCHAR* menuCode, int language, MenuViewRow* out);

// The word's title in the language (1 English, 2 Korean, 3 Chinese, 4 Japanese,
// 5 Vietnamese, 6 Thai, 7 "_my"; others English), looked up by code, else by
// title. A word that is not found is added with the default text as its title
// (when that is not empty) and the default is the result. False when there is
// no text.
bool LookupWordText(sqlite3* db, int company, const std::u16string& code, const std::u16string& fallback,
                    int language, std::u16string* out);

// The column lists of child window `line` (1 the first) of a menu entry in
// the language: captions, constraints (a "key @ default" line replaced by
// that word's text), types and widths. False when the entry has no row; the
// lists are empty when it has no titles for that line.
struct LangColumnLists {
  int menuIndex = 0;
  std::u16string captions, constraints, types, widths;
};
bool ReadLangColumnLists(sqlite3* db, int company, const TCHAR* menuCode, int language, int line, int* childCount,
                         int* childColumnCount, LangColumnLists* out);

}  // namespace report
