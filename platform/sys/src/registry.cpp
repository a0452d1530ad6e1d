/*
 * Implements the Reg* calls on top of an SQLite file, with keys as rows that point to their parent
 * and values as rows that point to their key. A call takes the store's lock, resolves the handle
 * to a row id, and runs cached statements; changes go through a transaction that rolls back unless
 * committed. Names are matched by an upper-case fold while the spelling given is kept for
 * enumeration. Text is stored as UTF-16 bytes, and the A variants convert on the way in and out.
 * SQLite failures travel as IoError up to Locked, which turns them into an error code.
 */
#include "platform/sys/registry.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "platform/base/systime.h"

namespace platform {
namespace {

// These two ids are written literally in kSchema and must stay equal to the ones there.
constexpr int64_t kCurrentUserId = 1;
constexpr int64_t kLocalMachineId = 2;

// Runs at each opening of the file, so every statement must be harmless when repeated. Parent 0
// marks a root, and UNIQUE(parent, fold) is what makes the repeated root inserts no-ops. PRIMARY
// KEY(key, fold) is the conflict target that SetRaw relies on to overwrite a value.
const char* const kSchema =
    "CREATE TABLE IF NOT EXISTS reg_keys("
    "  id INTEGER PRIMARY KEY, parent INTEGER NOT NULL, name TEXT NOT NULL, fold TEXT NOT NULL,"
    "  written INTEGER NOT NULL DEFAULT 0, UNIQUE(parent, fold));"
    "CREATE TABLE IF NOT EXISTS reg_values("
    "  key INTEGER NOT NULL, name TEXT NOT NULL, fold TEXT NOT NULL, type INTEGER NOT NULL,"
    "  data BLOB NOT NULL, PRIMARY KEY(key, fold));"
    "INSERT OR IGNORE INTO reg_keys(id, parent, name, fold) VALUES"
    "  (1, 0, 'HKEY_CURRENT_USER', 'HKEY_CURRENT_USER'), (2, 0, 'HKEY_LOCAL_MACHINE', 'HKEY_LOCAL_MACHINE');"
    // Roots added later take free ids: files written before already hold keys 3, 4, ...
    "INSERT OR IGNORE INTO reg_keys(parent, name, fold) VALUES"
    "  (0, 'HKEY_CLASSES_ROOT', 'HKEY_CLASSES_ROOT'), (0, 'HKEY_USERS', 'HKEY_USERS');";

// Root handles are fixed constants that have no entry in Store::keys, so they need no opening and
// closing them does nothing.
bool IsRootHandle(HKEY key) {
  return key == HKEY_CLASSES_ROOT || key == HKEY_CURRENT_USER || key == HKEY_LOCAL_MACHINE || key == HKEY_USERS;
}

// Upper-case fold of a name: ASCII, Latin-1, Greek and Cyrillic letters.
std::string Fold(std::u16string_view name) {
  std::u16string f(name);
  for (char16_t& c : f) {
    // Lower case lies 0x20 above upper case in these ranges, and 0x50 above in the Cyrillic range
    // handled below. 0xF7 is the division sign and 0x3C2 the final sigma; neither has a capital
    // 0x20 below it. The result is stored in the fold columns, so changing this mapping would make
    // names in existing files unreachable.
    if ((c >= u'a' && c <= u'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7) || (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) ||
        (c >= 0x430 && c <= 0x44F))
      c = static_cast<char16_t>(c - 0x20);
    else if (c >= 0x450 && c <= 0x45F)
      c = static_cast<char16_t>(c - 0x50);
  }
  return WideToUtf8(f);
}

// Empty parts vanish, so "\A\\B" gives A and B. A null or empty path gives no parts, which callers
// treat as the key itself.
std::vector<std::u16string> SplitPath(LPCWSTR path) {
  std::vector<std::u16string> parts;
  std::u16string cur;
  for (const char16_t* p = path; p && *p; ++p) {
    if (*p == u'\\') {
      if (!cur.empty()) parts.push_back(cur);
      cur.clear();
    } else {
      cur.push_back(*p);
    }
  }
  if (!cur.empty()) parts.push_back(cur);
  return parts;
}

// Null and empty value names both become the empty name, so they address the same unnamed value.
std::u16string Text(LPCWSTR s) { return s ? std::u16string(s) : std::u16string(); }

// What a handle stands for: a key row, the rights asked for at opening, and the store generation
// in which it was issued.
struct OpenKey {
  int64_t id;
  REGSAM access;
  uint64_t generation;
};

struct IoError {};  // an SQLite failure inside a registry operation

// Holds the connection, its prepared statements and the table of open handles. The connection is
// opened with SQLITE_OPEN_NOMUTEX, so `mutex` is what keeps threads apart. It is not recursive:
// code that holds it must not call a public Reg* function.
class Store {
 public:
  std::mutex mutex;

  // Everything below runs with `mutex` held.
  sqlite3* Db() {
    // The file is opened on first use. Each failure below closes everything again, so the next
    // call starts a fresh attempt.
    if (db_) return db_;
    const std::string path = File();
    const size_t slash = path.rfind('/');
    if (slash != std::string::npos && slash > 0) MakeFolders(path.substr(0, slash));
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
      // SQLite usually hands out a connection object even when opening fails, and it has to be
      // closed as well.
      Close();
      return nullptr;
    }
    // Waits up to five seconds for a lock held by another connection, such as a second process,
    // before reporting busy.
    sqlite3_busy_timeout(db_, 5000);
    // The write lock is taken before the schema runs, so two processes opening a new file set it
    // up one after the other.
    if (sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr) !=
            SQLITE_OK ||
        sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
      Close();
      return nullptr;
    }
    // The root ids are read after the schema has inserted the roots and before the commit; a file
    // without them is not accepted.
    if (sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK || !ReadRootIds() ||
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      Close();
      return nullptr;
    }
    return db_;
  }

  // The key id of a predefined root handle (file open), 0 for other handles.
  int64_t RootId(HKEY key) const {
    if (key == HKEY_CURRENT_USER) return kCurrentUserId;
    if (key == HKEY_LOCAL_MACHINE) return kLocalMachineId;
    if (key == HKEY_CLASSES_ROOT) return classesRootId_;
    if (key == HKEY_USERS) return usersRootId_;
    return 0;
  }
  // The ids of the two later roots start at -1, which matches no row, until the file has been
  // opened.
  bool IsRootId(int64_t id) const {
    return id == kCurrentUserId || id == kLocalMachineId || id == classesRootId_ || id == usersRootId_;
  }

  // The path is settled once and remembered, so later changes to the environment have no effect
  // until SetOverride clears it.
  std::string File() {
    if (path_.empty()) path_ = overridePath_.empty() ? DefaultFile() : overridePath_;
    return path_;
  }

  // Handles refer to row ids of the old file and would hit unrelated keys in the new one, so the
  // table is emptied and the generation raised. nextHandle runs on, which keeps old handle numbers
  // from being issued again.
  void SetOverride(const std::string& path) {
    Close();
    overridePath_ = path;
    path_.clear();
    ++generation;
    keys.clear();
  }

  void Close() {
    // Statements go first: sqlite3_close refuses to close a connection that still has unfinalized
    // ones.
    for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
    statements_.clear();
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
  }

  // The cache is keyed by the address of the text, not by its content. Callers must pass strings
  // that live at a fixed address for good, such as literals or static strings; a temporary's
  // address could be reused and return the wrong statement. The database must already be open.
  sqlite3_stmt* Statement(const char* sql) {
    auto it = statements_.find(sql);
    if (it != statements_.end()) return it->second;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) != SQLITE_OK) throw IoError{};
    statements_[sql] = stmt;
    return stmt;
  }

  uint64_t generation = 1;
  std::map<uintptr_t, OpenKey> keys;
  uintptr_t nextHandle = 0x10000;

 private:
  static std::string DefaultFile() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    std::string base;
    // XDG_CONFIG_HOME counts only as an absolute path; otherwise .config below HOME is used, or
    // below /tmp when HOME is unset.
    if (xdg && *xdg == '/') base = xdg;
    else base = std::string(std::getenv("HOME") ? std::getenv("HOME") : "/tmp") + "/.config";
    return base + "/korvath/registry.db";
  }
  // Creates each level in turn: "/a/b" makes "/a", then "/a/b". Results are ignored because
  // existing folders report an error too; a real failure shows when the database is opened.
  static void MakeFolders(const std::string& folder) {
    for (size_t i = 1; i <= folder.size(); ++i)
      if (i == folder.size() || folder[i] == '/') ::mkdir(folder.substr(0, i).c_str(), 0700);
  }

  // The ids of these two roots differ from file to file, as they took whatever id was free when
  // they were added.
  bool ReadRootIds() {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT fold, id FROM reg_keys WHERE parent = 0", -1, &stmt, nullptr) != SQLITE_OK)
      return false;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      const std::string fold = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
      if (fold == "HKEY_CLASSES_ROOT") classesRootId_ = sqlite3_column_int64(stmt, 1);
      else if (fold == "HKEY_USERS") usersRootId_ = sqlite3_column_int64(stmt, 1);
    }
    sqlite3_finalize(stmt);
    return classesRootId_ > 0 && usersRootId_ > 0;
  }

  sqlite3* db_ = nullptr;
  int64_t classesRootId_ = -1;
  int64_t usersRootId_ = -1;
  std::string path_;
  std::string overridePath_;
  std::map<const char*, sqlite3_stmt*> statements_;
};

// Never destroyed, so registry calls from destructors at exit still find a live store and mutex.
Store& TheStore() {
  static auto* s = new Store;
  return *s;
}

// One use of a cached statement: binds, steps, and resets on scope exit.
class Query {
 public:
  Query(Store& s, const char* sql) : stmt_(s.Statement(sql)) {}
  // The statement goes back to the cache, so it must be reset for its next user and must not keep
  // a read open. Two live Query objects with the same SQL address would share one statement and
  // disturb each other.
  ~Query() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  Query& Int(int i, int64_t v) {
    sqlite3_bind_int64(stmt_, i, v);
    return *this;
  }
  // SQLITE_TRANSIENT makes SQLite copy the bytes, so a temporary such as the result of Fold may be
  // passed.
  Query& Str(int i, const std::string& v) {
    sqlite3_bind_text(stmt_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    return *this;
  }
  Query& Blob(int i, const void* data, DWORD size) {
    // Binding a null pointer as a blob would store SQL NULL, which the NOT NULL column rejects; a
    // zero-length blob stores an empty value.
    if (size == 0) sqlite3_bind_zeroblob(stmt_, i, 0);
    else sqlite3_bind_blob(stmt_, i, data, static_cast<int>(size), SQLITE_TRANSIENT);
    return *this;
  }
  // True for a row, false when done; throws on an error.
  bool Step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw IoError{};
  }
  int64_t ColInt(int c) { return sqlite3_column_int64(stmt_, c); }
  std::string ColText(int c) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, c));
    // The byte count is asked for after the text, so it describes the UTF-8 form just returned.
    return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(stmt_, c))) : std::string();
  }
  std::string ColBlob(int c) {
    const void* p = sqlite3_column_blob(stmt_, c);
    // SQLite returns null for a zero-length blob, so an empty value arrives here as an empty
    // string.
    return p ? std::string(static_cast<const char*>(p), static_cast<size_t>(sqlite3_column_bytes(stmt_, c)))
             : std::string();
  }

 private:
  sqlite3_stmt* stmt_;
};

// Takes the write lock at the start, so what is read inside cannot be changed by another process
// before the commit. Leaving the scope early, by return or exception, undoes everything.
// Transactions cannot be nested.
class Transaction {
 public:
  explicit Transaction(Store& s) : s_(s) {
    if (sqlite3_exec(s_.Db(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) throw IoError{};
  }
  ~Transaction() {
    if (!done_) sqlite3_exec(s_.Db(), "ROLLBACK", nullptr, nullptr, nullptr);
  }
  void Commit() {
    if (sqlite3_exec(s_.Db(), "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) throw IoError{};
    // Set only after COMMIT succeeded; when it fails, the destructor still rolls back.
    done_ = true;
  }

 private:
  Store& s_;
  bool done_ = false;
};

bool KeyExists(Store& s, int64_t id) { return Query(s, "SELECT 1 FROM reg_keys WHERE id = ?").Int(1, id).Step(); }

// The unique pair of parent and fold allows at most one match.
std::optional<int64_t> Child(Store& s, int64_t parent, const std::u16string& name) {
  Query q(s, "SELECT id FROM reg_keys WHERE parent = ? AND fold = ?");
  q.Int(1, parent).Str(2, Fold(name));
  if (!q.Step()) return std::nullopt;
  return q.ColInt(0);
}

// Records the key's last write time in Unix milliseconds. Call it within the transaction that
// makes the change, so both are kept or lost together.
void Touch(Store& s, int64_t id) {
  Query(s, "UPDATE reg_keys SET written = ? WHERE id = ?").Int(1, platform::CurrentClock().NowUnixMs()).Int(2, id).Step();
}

// Resolves a handle to its key; LONG error otherwise (store lock held).
LONG Resolve(Store& s, HKEY key, REGSAM need, int64_t* id) {
  // Roots skip the access check. The file has to be open before RootId is asked, because two of
  // the ids are read from it.
  if (IsRootHandle(key)) {
    if (!s.Db()) return ERROR_REGISTRY_IO_FAILED;
    *id = s.RootId(key);
  } else {
    auto it = s.keys.find(reinterpret_cast<uintptr_t>(key));
    if (it == s.keys.end() || it->second.generation != s.generation) return ERROR_INVALID_HANDLE;
    // Every needed bit must be present; a `need` of 0 accepts any open handle.
    if ((it->second.access & need) != need) return ERROR_ACCESS_DENIED;
    *id = it->second.id;
  }
  if (!s.Db()) return ERROR_REGISTRY_IO_FAILED;
  // A handle does not keep its key alive, so the row may be gone by now, deleted through another
  // handle or by another process.
  return KeyExists(s, *id) ? ERROR_SUCCESS : ERROR_KEY_DELETED;
}

HKEY NewHandle(Store& s, int64_t id, REGSAM access) {
  // Handles count up in steps of 4: 0x10000, 0x10004 and so on. A request for no rights at all is
  // recorded as KEY_READ.
  const uintptr_t h = s.nextHandle;
  s.nextHandle += 4;
  s.keys[h] = OpenKey{id, access == 0 ? KEY_READ : access, s.generation};
  return reinterpret_cast<HKEY>(h);
}

// Runs a registry operation under the store lock; SQLite failures become ERROR_REGISTRY_IO_FAILED.
template <typename F>
LONG Locked(F&& f) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  // The lock is declared outside the try block, so a Transaction unwound by an exception rolls
  // back while it is still held.
  try {
    return f(s);
  } catch (const IoError&) {
    return ERROR_REGISTRY_IO_FAILED;
  }
}

bool IsText(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ; }

// The size protocol: copies data to the caller's buffer as far as allowed.
LONG Deliver(const std::string& data, DWORD type, LPBYTE out, LPDWORD size, size_t unit) {
  // Without a size pointer there is nothing to report, which is fine only if no buffer was given.
  // Without a buffer the call just tells the size. A buffer that is too small stays untouched and
  // the needed size is returned.
  if (!size) return out ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
  const DWORD needed = static_cast<DWORD>(data.size());
  if (!out) {
    *size = needed;
    return ERROR_SUCCESS;
  }
  if (*size < needed) {
    *size = needed;
    return ERROR_MORE_DATA;
  }
  std::memcpy(out, data.data(), data.size());
  // Terminate a text that was stored without its NUL when there is room.
  if (IsText(type) && *size >= needed + unit) {
    // Example with unit 2: "ab" stored as 4 bytes without a NUL, read into 6 bytes, gets two zero
    // bytes appended, yet the reported size remains 4. With a 5-byte buffer it is delivered
    // unterminated.
    bool terminated = data.size() >= unit;
    for (size_t i = 0; terminated && i < unit; ++i) terminated = data[data.size() - 1 - i] == 0;
    if (!terminated) std::memset(out + needed, 0, unit);
  }
  *size = needed;
  return ERROR_SUCCESS;
}

// Copies the value out, so conversion and delivery to the caller's buffer happen after the lock is
// released.
LONG QueryRaw(HKEY key, LPCWSTR valueName, DWORD* type, std::string* data) {
  return Locked([&](Store& s) -> LONG {
    int64_t id;
    if (LONG rc = Resolve(s, key, KEY_QUERY_VALUE, &id)) return rc;
    Query q(s, "SELECT type, data FROM reg_values WHERE key = ? AND fold = ?");
    q.Int(1, id).Str(2, Fold(Text(valueName)));
    if (!q.Step()) return ERROR_FILE_NOT_FOUND;
    *type = static_cast<DWORD>(q.ColInt(0));
    *data = q.ColBlob(1);
    return ERROR_SUCCESS;
  });
}

LONG SetRaw(HKEY key, LPCWSTR valueName, DWORD type, const void* data, DWORD size) {
  return Locked([&](Store& s) -> LONG {
    int64_t id;
    if (LONG rc = Resolve(s, key, KEY_SET_VALUE, &id)) return rc;
    Transaction t(s);
    // An existing value is updated in place, including its spelling: writing "COLOR" over "color"
    // leaves one row, now named "COLOR". The row keeps its rowid and so its place in RegEnumValue.
    Query(s,
          "INSERT INTO reg_values(key, name, fold, type, data) VALUES(?, ?, ?, ?, ?) "
          "ON CONFLICT(key, fold) DO UPDATE SET name = excluded.name, type = excluded.type, data = excluded.data")
        .Int(1, id)
        .Str(2, WideToUtf8(Text(valueName)))
        .Str(3, Fold(Text(valueName)))
        .Int(4, type)
        .Blob(5, data, size)
        .Step();
    Touch(s, id);
    t.Commit();
    return ERROR_SUCCESS;
  });
}

// Converts by length rather than up to the first NUL, since REG_MULTI_SZ data has NULs inside.
std::string AnsiBytesToWideBytes(const BYTE* data, DWORD size) {
  const std::u16string w = AnsiToWide(std::string_view(reinterpret_cast<const char*>(data), size));
  return std::string(reinterpret_cast<const char*>(w.data()), w.size() * sizeof(char16_t));
}

std::string WideBytesToAnsiBytes(const std::string& bytes) {
  // The bytes are copied into a char16_t string rather than cast, as the source need not be
  // aligned for it. An odd last byte is dropped: 5 bytes give 2 units.
  std::u16string w(bytes.size() / sizeof(char16_t), u'\0');
  std::memcpy(w.data(), bytes.data(), w.size() * sizeof(char16_t));
  return WideToAnsi(w);
}

std::u16string Wide(LPCSTR ansi) { return ansi ? AnsiToWide(ansi) : std::u16string(); }
// Keeps a null argument null after conversion. The result points into w, which must outlive the
// call it is passed to.
LPCWSTR OrNull(LPCSTR ansi, const std::u16string& w) { return ansi ? w.c_str() : nullptr; }

}  // namespace

// Switching files invalidates all open key handles; only the root handles carry over.
void SetRegistryFileForTesting(const std::string& nativePath) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  s.SetOverride(nativePath);
}

// Tells the path without opening or creating the file.
std::string RegistryFile() {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  return s.File();
}

}  // namespace platform

using namespace platform;

// Walks the path from `key`, opening the parts that exist and inserting the rest. For "A\B\C" with
// only A present, B and C are created in one transaction and the handle refers to C. The unnamed
// parameters are ignored.
LSTATUS RegCreateKeyEx(HKEY key, LPCWSTR subKey, DWORD, LPWSTR, DWORD, REGSAM desired, LPSECURITY_ATTRIBUTES,
                       PHKEY result, LPDWORD disposition) {
  if (!result) return ERROR_INVALID_PARAMETER;
  return Locked([&](Store& s) -> LONG {
    int64_t id;
    if (LONG rc = Resolve(s, key, 0, &id)) return rc;
    bool created = false;
    Transaction t(s);
    for (const auto& part : SplitPath(subKey)) {
      if (auto child = Child(s, id, part)) {
        id = *child;
        continue;
      }
      int64_t parentId = id;
      // The right to create is checked once, at the first missing part; later parts lie below keys
      // this call has just made. A path that exists entirely needs no such right. Returning here
      // rolls back.
      if (!created && !IsRootHandle(key)) {
        int64_t ignored;
        if (LONG rc = Resolve(s, key, KEY_CREATE_SUB_KEY, &ignored)) return rc;
      }
      Query(s, "INSERT INTO reg_keys(parent, name, fold, written) VALUES(?, ?, ?, ?)")
          .Int(1, parentId)
          .Str(2, WideToUtf8(part))
          .Str(3, Fold(part))
          .Int(4, CurrentClock().NowUnixMs())
          .Step();
      // The new row becomes the parent for the next part.
      id = sqlite3_last_insert_rowid(s.Db());
      created = true;
    }
    // The handle is issued after the commit, so a failed commit leaves no handle to a key that was
    // rolled back.
    t.Commit();
    *result = NewHandle(s, id, desired);
    if (disposition) *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    return ERROR_SUCCESS;
  });
}

LSTATUS RegCreateKeyExA(HKEY key, LPCSTR subKey, DWORD reserved, LPSTR, DWORD options, REGSAM desired,
                        LPSECURITY_ATTRIBUTES security, PHKEY result, LPDWORD disposition) {
  const std::u16string w = Wide(subKey);
  return RegCreateKeyEx(key, OrNull(subKey, w), reserved, nullptr, options, desired, security, result, disposition);
}

LSTATUS RegCreateKey(HKEY key, LPCWSTR subKey, PHKEY result) {
  return RegCreateKeyEx(key, subKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, result, nullptr);
}

// Like RegCreateKeyEx but without inserting: the first missing part ends the walk. An empty path
// yields a second, independent handle to the same key. The desired rights are stored with the
// handle, and Resolve checks them in later calls.
LSTATUS RegOpenKeyEx(HKEY key, LPCWSTR subKey, DWORD, REGSAM desired, PHKEY result) {
  if (!result) return ERROR_INVALID_PARAMETER;
  return Locked([&](Store& s) -> LONG {
    int64_t id;
    if (LONG rc = Resolve(s, key, 0, &id)) return rc;
    for (const auto& part : SplitPath(subKey)) {
      auto child = Child(s, id, part);
      if (!child) return ERROR_FILE_NOT_FOUND;
      id = *child;
    }
    *result = NewHandle(s, id, desired);
    return ERROR_SUCCESS;
  });
}

LSTATUS RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD options, REGSAM desired, PHKEY result) {
  const std::u16string w = Wide(subKey);
  return RegOpenKeyEx(key, OrNull(subKey, w), options, desired, result);
}

LSTATUS RegOpenKey(HKEY key, LPCWSTR subKey, PHKEY result) {
  return RegOpenKeyEx(key, subKey, 0, KEY_ALL_ACCESS, result);
}

LSTATUS RegCloseKey(HKEY key) {
  if (IsRootHandle(key)) return ERROR_SUCCESS;
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  // Only the handle table changes, so the database is not needed. Closing the same handle twice
  // gives ERROR_INVALID_HANDLE.
  return s.keys.erase(reinterpret_cast<uintptr_t>(key)) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LSTATUS RegSetValueEx(HKEY key, LPCWSTR valueName, DWORD, DWORD type, const BYTE* data, DWORD size) {
  // Null data is accepted with size 0 and stores an empty value.
  if (!data && size) return ERROR_NOACCESS;
  return SetRaw(key, valueName, type, data, size);
}

LSTATUS RegSetValueExA(HKEY key, LPCSTR valueName, DWORD, DWORD type, const BYTE* data, DWORD size) {
  if (!data && size) return ERROR_NOACCESS;
  const std::u16string name = Wide(valueName);
  // Only text types are converted; other data is stored byte for byte. The size must be taken anew
  // after conversion, as it counts UTF-16 bytes.
  if (!IsText(type)) return SetRaw(key, name.c_str(), type, data, size);
  const std::string wide = AnsiBytesToWideBytes(data, size);
  return SetRaw(key, name.c_str(), type, wide.data(), static_cast<DWORD>(wide.size()));
}

LSTATUS RegQueryValueEx(HKEY key, LPCWSTR valueName, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD size) {
  // Checked before the lookup, so the bad argument is reported even when the value does not exist.
  if (data && !size) return ERROR_INVALID_PARAMETER;
  DWORD t = 0;
  std::string bytes;
  if (LONG rc = QueryRaw(key, valueName, &t, &bytes)) return rc;
  if (type) *type = t;
  return Deliver(bytes, t, data, size, sizeof(char16_t));
}

LSTATUS RegQueryValueExA(HKEY key, LPCSTR valueName, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD size) {
  if (data && !size) return ERROR_INVALID_PARAMETER;
  const std::u16string name = Wide(valueName);
  DWORD t = 0;
  std::string bytes;
  if (LONG rc = QueryRaw(key, name.c_str(), &t, &bytes)) return rc;
  if (type) *type = t;
  // Converted before Deliver, so the size the caller sees counts ANSI bytes and the terminator is
  // one byte.
  if (IsText(t)) bytes = WideBytesToAnsiBytes(bytes);
  return Deliver(bytes, t, data, size, 1);
}

LSTATUS RegDeleteValue(HKEY key, LPCWSTR valueName) {
  return Locked([&](Store& s) -> LONG {
    int64_t id;
    if (LONG rc = Resolve(s, key, KEY_SET_VALUE, &id)) return rc;
    Transaction t(s);
    Query(s, "DELETE FROM reg_values WHERE key = ? AND fold = ?").Int(1, id).Str(2, Fold(Text(valueName))).Step();
    // If nothing was deleted, returning without a commit ends the transaction and leaves the key's
    // write time alone.
    if (sqlite3_changes(s.Db()) == 0) return ERROR_FILE_NOT_FOUND;
    Touch(s, id);
    t.Commit();
    return ERROR_SUCCESS;
  });
}

LSTATUS RegDeleteValueA(HKEY key, LPCSTR valueName) {
  const std::u16string w = Wide(valueName);
  return RegDeleteValue(key, w.c_str());
}

namespace {

// Collects the bound key and all its descendants as `sub`. The start id is the first parameter of
// any statement built on it.
const char* const kSubtree =
    "WITH RECURSIVE sub(id) AS (SELECT ? UNION ALL SELECT k.id FROM reg_keys k JOIN sub ON k.parent = sub.id) ";

LONG DeleteKeyImpl(HKEY key, LPCWSTR subKey, bool tree) {
  return Locked([&](Store& s) -> LONG {
    int64_t id;
    if (LONG rc = Resolve(s, key, 0, &id)) return rc;
    for (const auto& part : SplitPath(subKey)) {
      auto child = Child(s, id, part);
      if (!child) return ERROR_FILE_NOT_FOUND;
      id = *child;
    }
    const bool keepKey = tree && SplitPath(subKey).empty();  // RegDeleteTree(key, null) empties the key
    // A root may be emptied by a tree delete without a path, but its own row can never be removed.
    if (!keepKey && s.IsRootId(id)) return ERROR_ACCESS_DENIED;
    Transaction t(s);
    if (!tree) {
      // A plain delete refuses a key that still has subkeys, which would otherwise be left without
      // a parent.
      if (Query(s, "SELECT 1 FROM reg_keys WHERE parent = ? LIMIT 1").Int(1, id).Step()) return ERROR_ACCESS_DENIED;
      Query(s, "DELETE FROM reg_values WHERE key = ?").Int(1, id).Step();
      Query(s, "DELETE FROM reg_keys WHERE id = ?").Int(1, id).Step();
    } else {
      // Static, because Statement caches by address and these strings are built at run time.
      static const std::string values = std::string(kSubtree) + "DELETE FROM reg_values WHERE key IN sub";
      static const std::string keys = std::string(kSubtree) + "DELETE FROM reg_keys WHERE id IN sub AND id != ?";
      // Values go first: finding them depends on the key rows that the next statement removes. The
      // start key is part of `sub`, so its values are deleted even when the key itself is kept.
      Query(s, values.c_str()).Int(1, id).Step();
      // No row has id -1, so passing it excludes nothing and the start key goes too.
      Query(s, keys.c_str()).Int(1, id).Int(2, keepKey ? id : -1).Step();
    }
    t.Commit();
    return ERROR_SUCCESS;
  });
}

// Copies a name into a character buffer with the name-size protocol.
LONG DeliverName(const std::string& utf8, LPWSTR out, LPDWORD size) {
  const std::u16string w = Utf8ToWide(utf8);
  if (!out || !size) return ERROR_INVALID_PARAMETER;
  // On input the size is the room in characters including the NUL, on output the length without
  // it. "Run" needs 4 and reports 3; with less room it reports 4 and ERROR_MORE_DATA.
  if (*size < w.size() + 1) {
    *size = static_cast<DWORD>(w.size() + 1);
    return ERROR_MORE_DATA;
  }
  std::memcpy(out, w.data(), w.size() * sizeof(char16_t));
  out[w.size()] = 0;
  *size = static_cast<DWORD>(w.size());
  return ERROR_SUCCESS;
}

}  // namespace

LSTATUS RegDeleteKey(HKEY key, LPCWSTR subKey) {
  // Null is refused here, while RegDeleteTree accepts it to mean the contents of the key itself.
  if (!subKey) return ERROR_INVALID_PARAMETER;
  return DeleteKeyImpl(key, subKey, false);
}

LSTATUS RegDeleteKeyA(HKEY key, LPCSTR subKey) {
  if (!subKey) return ERROR_INVALID_PARAMETER;
  const std::u16string w = Wide(subKey);
  return RegDeleteKey(key, w.c_str());
}

LSTATUS RegDeleteTree(HKEY key, LPCWSTR subKey) { return DeleteKeyImpl(key, subKey, true); }

LSTATUS RegEnumKeyEx(HKEY key, DWORD index, LPWSTR name, LPDWORD nameSize, LPDWORD, LPWSTR keyClass,
                     LPDWORD classSize, FILETIME* lastWriteTime) {
  return Locked([&](Store& s) -> LONG {
    int64_t id;
    if (LONG rc = Resolve(s, key, KEY_ENUMERATE_SUB_KEYS, &id)) return rc;
    // The index is a position in the sorted list at the time of the call. Deleting a subkey moves
    // later ones down, so a loop that deletes as it goes should stay at index 0 or run backwards.
    Query q(s, "SELECT name, written FROM reg_keys WHERE parent = ? ORDER BY fold, id LIMIT 1 OFFSET ?");
    q.Int(1, id).Int(2, index);
    if (!q.Step()) return ERROR_NO_MORE_ITEMS;
    if (LONG rc = DeliverName(q.ColText(0), name, nameSize)) return rc;
    // Key classes are not stored, so the class is reported as empty.
    if (keyClass && classSize && *classSize > 0) keyClass[0] = 0;
    if (classSize) *classSize = 0;
    // A stored time of 0 becomes 116444736000000000, which is 1 January 1970; the 64-bit result is
    // then split into two halves.
    if (lastWriteTime) {
      // 100-ns intervals since 1601 from Unix milliseconds.
      const uint64_t ft = (static_cast<uint64_t>(q.ColInt(1)) + 11644473600000ull) * 10000ull;
      lastWriteTime->dwLowDateTime = static_cast<DWORD>(ft);
      lastWriteTime->dwHighDateTime = static_cast<DWORD>(ft >> 32);
    }
    return ERROR_SUCCESS;
  });
}

LSTATUS RegEnumValue(HKEY key, DWORD index, LPWSTR name, LPDWORD nameSize, LPDWORD, LPDWORD type, LPBYTE data,
                     LPDWORD dataSize) {
  return Locked([&](Store& s) -> LONG {
    int64_t id;
    if (LONG rc = Resolve(s, key, KEY_QUERY_VALUE, &id)) return rc;
    // Rowid order lists values as they were first added, since overwriting one keeps its row.
    Query q(s, "SELECT name, type, data FROM reg_values WHERE key = ? ORDER BY rowid LIMIT 1 OFFSET ?");
    q.Int(1, id).Int(2, index);
    if (!q.Step()) return ERROR_NO_MORE_ITEMS;
    // The name size is overwritten with the length, so a caller must reset it before each call:
    // after "Run" it holds 3, too little to fetch the same name again. Name and type are already
    // filled in when the data turns out not to fit.
    if (LONG rc = DeliverName(q.ColText(0), name, nameSize)) return rc;
    const DWORD t = static_cast<DWORD>(q.ColInt(1));
    if (type) *type = t;
    if (data && !dataSize) return ERROR_INVALID_PARAMETER;
    return Deliver(q.ColBlob(2), t, data, dataSize, sizeof(char16_t));
  });
}

LSTATUS RegFlushKey(HKEY key) {
  return Locked([&](Store& s) -> LONG {
    int64_t id;
    if (LONG rc = Resolve(s, key, 0, &id)) return rc;
    // Every change is committed when it is made; the flush writes the WAL
    // journal back into the file and empties the journal.
    sqlite3_wal_checkpoint_v2(s.Db(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    return ERROR_SUCCESS;
  });
}

LSTATUS RegQueryInfoKey(HKEY key, LPWSTR keyClass, LPDWORD classSize, LPDWORD, LPDWORD subKeys,
                        LPDWORD maxSubKeyLen, LPDWORD maxClassLen, LPDWORD values, LPDWORD maxValueNameLen,
                        LPDWORD maxValueLen, LPDWORD securityDescriptor, FILETIME* lastWriteTime) {
  return Locked([&](Store& s) -> LONG {
    int64_t id;
    if (LONG rc = Resolve(s, key, KEY_QUERY_VALUE, &id)) return rc;
    if (keyClass && classSize && *classSize > 0) keyClass[0] = 0;
    if (classSize) *classSize = 0;
    if (maxClassLen) *maxClassLen = 0;
    if (securityDescriptor) *securityDescriptor = 0;
    DWORD count = 0, longest = 0;
    {
      Query q(s, "SELECT name FROM reg_keys WHERE parent = ?");
      q.Int(1, id);
      while (q.Step()) {
        ++count;
        // Lengths are in UTF-16 units without the NUL, so a buffer for RegEnumKeyEx needs one
        // more. The stored UTF-8 length would be wrong for names beyond ASCII.
        longest = std::max(longest, static_cast<DWORD>(Utf8ToWide(q.ColText(0)).size()));
      }
    }
    if (subKeys) *subKeys = count;
    if (maxSubKeyLen) *maxSubKeyLen = longest;
    count = 0;
    longest = 0;
    DWORD longestData = 0;
    {
      // For a blob, length() counts bytes, so the longest value is found without loading any data.
      Query q(s, "SELECT name, length(data) FROM reg_values WHERE key = ?");
      q.Int(1, id);
      while (q.Step()) {
        ++count;
        longest = std::max(longest, static_cast<DWORD>(Utf8ToWide(q.ColText(0)).size()));
        longestData = std::max(longestData, static_cast<DWORD>(q.ColInt(1)));
      }
    }
    if (values) *values = count;
    if (maxValueNameLen) *maxValueNameLen = longest;
    if (maxValueLen) *maxValueLen = longestData;
    if (lastWriteTime) {
      Query q(s, "SELECT written FROM reg_keys WHERE id = ?");
      q.Int(1, id);
      const uint64_t ms = q.Step() ? static_cast<uint64_t>(q.ColInt(0)) : 0;
      const uint64_t ft = (ms + 11644473600000ull) * 10000ull;
      lastWriteTime->dwLowDateTime = static_cast<DWORD>(ft);
      lastWriteTime->dwHighDateTime = static_cast<DWORD>(ft >> 32);
    }
    return ERROR_SUCCESS;
  });
}
