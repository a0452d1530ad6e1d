#pragma once
// Texts by language from the settings database (settings_db.h): the words of
// WORD_CODE and the per-language child (tab) titles and column definitions of
// the plug-in menu entries in APP_MENU_VIEW.
//
// Languages (the `language` argument) and their WORD_CODE columns:
//   1 title_eng (also every id other than 2 to 7), 2 title_kor, 3 title_chn,
//   4 title_jpn, 5 title_vtn, 6 title_tai, 7 title_my.
// The multi-line texts of APP_MENU_VIEW hold one line per child, lines ended
// by LF and counted from 1; a line of the child titles is key ';' title.
//
// Every text returned or put into an out is a new UTF-16 heap text released by
// the caller with free(), or null. Values always go to SQLite as bound
// parameters. The word look-up keeps its prepared statements on the
// connection for the next call; they are finalized when the connection
// closes (sqlite3_close and sqlite3_close_v2 both succeed as usual): the
// look-up sets the connection's sqlite3_trace_v2 callback for the close event,
// so a connection that needs a trace callback of its own is not one to pass.
#include "brennic_api.h"
#include "platform/base/types.h"

struct sqlite3;
struct multilingual_values_s;

// Code units of the menu code buffer of the menu-entry reads, terminator
// included; a code read into an empty buffer is cut to one unit less.
#define VEXA_MENU_CODE_LEN 128

// A word in the language. The key is `refId` when it is 1 or more, else the
// code when not empty, else the title (trimmed of blanks); with a project
// index above 0 only that project's words count. A word not found by its
// key is looked for by title (in the project, then in every project).
//  - With `values`: its nine texts (title and the eight language columns,
//    title_esp included) take the word's texts that are not NULL; null result.
//  - Else: a copy of the language's text, null when that text is NULL or empty.
//  - With `write` and a non-empty title: a found word whose text in the
//    language (2 to 7) equals its English text, when `langText` is given and
//    differs from the title, takes `langText` (Korean) or the title in that
//    column, and a copy of it is returned; a missing word is added (the next
//    word_idx, the project or 2, the company, the group, the code, the title
//    texts) and a copy of `langText` (Korean, when given) or of the title is
//    returned.
// Null without a database, without any key, or when nothing is found.
BRENNIC_CAPI TCHAR* GfxVexaGetTextByLangId(sqlite3* db, int company, int group, const TCHAR* code, const TCHAR* title,
                                           const TCHAR* langText, int refId, int language, BOOL write, int project,
                                           multilingual_values_s* values);

// The APP_MENU_VIEW row of a menu entry: by menu_idx when `menuIndex` is above
// 0, else by menu_code when `menuCode` is not empty; the row with the highest
// is_valid. Every out is optional; each text out is set to null first and
// receives a copy of its column (null for NULL). The menu code is written into
// `menuCode` (VEXA_MENU_CODE_LEN units) only when that buffer was empty. The
// child titles of each language come from its "...2" column when that is not
// NULL, else from the plain one. `unused` is only set to null.
// Returns the row's menu_idx; 0 without a row, a database or a key.
BRENNIC_CAPI int GfxVexaGetChildTitlesAll(sqlite3* db, int user, int app, int menuIndex, TCHAR* menuCode,
                                          DWORD* resVersion, int* childCount, int* childColumnCount,
                                          TCHAR** tabTitles, TCHAR** unused, TCHAR** contextMenu, TCHAR** childCols,
                                          TCHAR** colFlags, TCHAR** titleKor, TCHAR** colTypes, TCHAR** colFields,
                                          TCHAR** colConstraints, TCHAR** titlesKor, TCHAR** titlesEng,
                                          TCHAR** titlesJpn, TCHAR** titlesChn, TCHAR** titlesVtn, TCHAR** titlesTai,
                                          TCHAR** titlesMy);

// Child `childNum` (clamped to 1..20) of a menu entry in one language (the
// child titles of 2 to 6; English for every other id):
//  - child key and child title: its line of the child titles split at ';'
//    (a line without ';' is all title);
//  - tab title: its line of tab_titles; context menu: the whole text;
//  - constraints: its line of col_constraints with each TAB-separated item
//    "key=text" replaced by GfxVexaGetTextByLangId(company, group 3, key,
//    text, write) and each "@code" by the word of that code (no write); an
//    item whose word is not found stays as it is; the line as read when no
//    word was found;
//  - column spec, flags, Korean title, types and fields: its line of
//    child_cols, col_flags, title_kor, col_types and col_fields.
// Empty parts give null. Returns what GfxVexaGetChildTitlesAll returns.
BRENNIC_CAPI int GfxVexaGetChildTitleByLang(sqlite3* db, int company, int unused, int menuIndex, TCHAR* menuCode,
                                            DWORD* resVersion, int* childCount, int* childColumnCount,
                                            TCHAR** tabTitle, TCHAR** childKey, TCHAR** contextMenu,
                                            TCHAR** childColSpec, TCHAR** colFlags, TCHAR** titleKor,
                                            TCHAR** colTypes, TCHAR** colFields, TCHAR** colConstraints,
                                            TCHAR** childTitle, int childNum, int language);
