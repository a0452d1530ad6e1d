#pragma once
// The settings database as the authoring tools use it: opened for one load or
// save step, brought up to the columns the tools read and write, and closed at
// the end of the step. Internal to the framework library (exported for its
// tests).
#include <sqlite3.h>

#include "../storage/settings_db_sqlite.h"
#include "brennic_api.h"
#include "platform/base/types.h"

namespace kv_authoring {

// Opens the settings database at `path` (UTF-16, '\' or '/'), read-write,
// creating a missing file, with the settings pragmas, and makes sure it has
// the authoring columns and views (EnsureAuthoringSchema). Null on failure
// (nothing is left open then).
BRENNIC_API sqlite3* OpenAuthoringDb(const TCHAR* path);
// Closes a handle of OpenAuthoringDb (null is allowed) and nulls it.
BRENNIC_API void CloseAuthoringDb(sqlite3*& db);

// The database of one step: the handle given, else the one already open,
// else the file at `path` opened for the step (and closed with it).
class BRENNIC_API StepDb {
 public:
  StepDb(sqlite3* given, sqlite3* held, const TCHAR* path) : db_(given ? given : held) {
    if (!db_) {
      db_ = OpenAuthoringDb(path);
      owned_ = db_ != nullptr;
    }
  }
  ~StepDb() {
    if (owned_) CloseAuthoringDb(db_);
  }
  StepDb(const StepDb&) = delete;
  StepDb& operator=(const StepDb&) = delete;
  sqlite3* get() const { return db_; }

 private:
  sqlite3* db_ = nullptr;
  bool owned_ = false;
};

// Brings an opened settings database up to the tables, columns and views of
// the authoring tools: the menu tables gain their missing columns (older files
// lack most of them; nothing is dropped or changed), PROJECT_ENUMS is created
// when missing, and the views APP_MENU_INFO_VIEW and, where the name is free,
// APP_MENU_VIEW are created. Safe to run on every open: it only adds what is
// missing, all or nothing. 1 on success, 0 when a step failed (the file is
// left as it was).
BRENNIC_API int EnsureAuthoringSchema(sqlite3* db);

// Older settings files keep APP_MENU_VIEW as a table of its own instead of a
// view over APP_MENU_INFO. Writers of a module's column definition call this
// after writing its APP_MENU_INFO row, so that the readers of APP_MENU_VIEW see
// the new definition there too: the row of `menuIdx` is copied over (inserted
// or replaced). Nothing happens (result 1) when APP_MENU_VIEW is a view; 0 when
// the copy failed.
BRENNIC_API int MirrorMenuInfoToLegacyView(sqlite3* db, int menuIdx);

// True when `table` (a table or a view) has a column `column`.
BRENNIC_API bool HasColumn(sqlite3* db, const char* table, const char* column);
// "table" or "view" for an existing object of that name, else "".
BRENNIC_API const char* ObjectType(sqlite3* db, const char* name);

}  // namespace kv_authoring
