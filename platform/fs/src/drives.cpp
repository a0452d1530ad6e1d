/*
 * Keeps a process-wide table that maps drive letters and "//host/share" names to native folders,
 * and answers drive queries from it. The table is filled from an environment variable on first use
 * and can then be changed by MapDrive and MapShare or reread by ResetDriveTable. ApplyDriveTable
 * rewrites a path's prefix through it. One mutex guards the table, while two atomic flags let
 * ApplyDriveTable return without locking when nothing is mapped.
 */
#include "platform/fs/drives.h"

#include <strings.h>
#include <sys/stat.h>

#include <atomic>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>

#include "platform/base/codepage.h"
#include "platform/fs/path.h"

namespace {

struct Drive {
  std::string folder;
  UINT type = DRIVE_FIXED;
};

// The fields are read and written with lock held. Share folders carry no type, since DriveType
// reports a share as remote.
struct Table {
  std::mutex lock;
  bool loaded = false;
  std::map<char, Drive> drives;            // upper-case letter
  std::map<std::string, std::string> shares;  // "host/share" in lower case -> folder
};

Table& TheTable() {
  static Table t;
  return t;
}

// Copies of table state that can be read without the mutex. g_anyEntry is stored before g_loaded,
// so a thread that sees g_loaded set also sees the matching g_anyEntry.
std::atomic<bool> g_anyEntry{false};
std::atomic<bool> g_loaded{false};

std::string Lower(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return s;
}

// Keeps a lone "/" so the root folder does not turn into an empty string.
std::string TrimSlashes(std::string f) {
  while (f.size() > 1 && f.back() == '/') f.pop_back();
  return f;
}

// "//host/share..." in '/' form: the key "host/share" and the length it spans.
bool ShareKey(const std::string& p, std::string& key, size_t& span) {
  if (p.size() < 5 || p[0] != '/' || p[1] != '/' || p[2] == '/') return false;
  size_t hostEnd = p.find('/', 2);
  if (hostEnd == std::string::npos || hostEnd + 1 >= p.size() || p[hostEnd + 1] == '/') return false;
  size_t shareEnd = p.find('/', hostEnd + 1);
  if (shareEnd == std::string::npos) shareEnd = p.size();
  key = Lower(p.substr(2, shareEnd - 2));
  span = shareEnd;
  return true;
}

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

void UpdateAny(Table& t) { g_anyEntry = !t.drives.empty() || !t.shares.empty(); }

// The caller holds the lock. The name must be exactly host and share, apart from trailing slashes;
// a longer path is ignored. An empty folder removes the mapping.
void AddShareLocked(Table& t, std::string slashForm, const std::string& folder) {
  for (char& c : slashForm) {
    if (c == '\\') c = '/';
  }
  std::string key;
  size_t span = 0;
  if (!ShareKey(slashForm, key, span) || span != TrimSlashes(slashForm).size()) return;
  if (folder.empty()) {
    t.shares.erase(key);
  } else {
    t.shares[key] = TrimSlashes(folder);
  }
}

// Rebuilds the table with the lock held, dropping mappings made at run time. Items look like
// "D:=/data;E:=/mnt/e,remote;//srv/pub=/srv/pub", and one without "=" or without a folder is
// skipped. If a key occurs twice, the later item wins.
void LoadLocked(Table& t) {
  t.drives.clear();
  t.shares.clear();
  t.loaded = true;
  const char* env = std::getenv("KORVATH_DRIVES");
  std::string s = env ? env : "";
  size_t pos = 0;
  while (pos < s.size()) {
    size_t end = s.find(';', pos);
    if (end == std::string::npos) end = s.size();
    std::string item = s.substr(pos, end - pos);
    pos = end + 1;
    size_t eq = item.find('=');
    if (eq == std::string::npos) continue;
    std::string key = item.substr(0, eq);
    std::string folder = item.substr(eq + 1);
    UINT type = DRIVE_FIXED;
    // Only a last comma followed by "remote" is a type, so folder names may contain commas: "/a,b"
    // stays whole, and "/a,b,remote" becomes "/a,b" as a remote drive.
    size_t comma = folder.rfind(',');
    if (comma != std::string::npos && strcasecmp(folder.c_str() + comma + 1, "remote") == 0) {
      type = DRIVE_REMOTE;
      folder.erase(comma);
    }
    if (folder.empty()) continue;
    if (key.size() == 2 && IsLetter(key[0]) && key[1] == ':') {
      t.drives[Upper(key[0])] = Drive{TrimSlashes(folder), type};
    } else {
      AddShareLocked(t, key, folder);
    }
  }
  UpdateAny(t);
  g_loaded = true;
}

// Call with the lock held; the mutex is not recursive, so neither this nor LoadLocked may take it
// again.
Table& Loaded() {
  Table& t = TheTable();
  if (!t.loaded) LoadLocked(t);
  return t;
}

bool FolderExists(const std::string& f) {
  struct stat st;
  return stat(f.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Accepts only a root: "D:", "D:\" or a share with at most one trailing slash. A mapped root whose
// folder is missing counts as no root.
UINT DriveType(std::string root) {
  for (char& c : root) {
    if (c == '\\') c = '/';
  }
  std::lock_guard<std::mutex> lock(TheTable().lock);
  Table& t = Loaded();
  std::string key;
  size_t span = 0;
  if (ShareKey(root, key, span)) {
    if (root.size() > span + 1 || (root.size() == span + 1 && root[span] != '/')) return DRIVE_NO_ROOT_DIR;
    auto it = t.shares.find(key);
    return it != t.shares.end() && FolderExists(it->second) ? DRIVE_REMOTE : DRIVE_NO_ROOT_DIR;
  }
  if (root.size() < 2 || !IsLetter(root[0]) || root[1] != ':' || root.size() > 3 || (root.size() == 3 && root[2] != '/')) {
    return DRIVE_NO_ROOT_DIR;
  }
  auto it = t.drives.find(Upper(root[0]));
  if (it != t.drives.end()) return FolderExists(it->second.folder) ? it->second.type : DRIVE_NO_ROOT_DIR;
  // C: exists even when it is not mapped; GetLogicalDrives follows the same rule.
  return Upper(root[0]) == 'C' ? DRIVE_FIXED : DRIVE_NO_ROOT_DIR;
}

}  // namespace

namespace platform {

void MapDrive(char letter, const std::string& nativeFolder, UINT type) {
  if (!IsLetter(letter)) return;
  std::lock_guard<std::mutex> lock(TheTable().lock);
  Table& t = Loaded();
  if (nativeFolder.empty()) {
    t.drives.erase(Upper(letter));
  } else {
    t.drives[Upper(letter)] = Drive{TrimSlashes(nativeFolder), type};
  }
  UpdateAny(t);
}

bool MapShare(std::u16string_view share, const std::string& nativeFolder) {
  std::string s = WideToUtf8(share);
  std::lock_guard<std::mutex> lock(TheTable().lock);
  Table& t = Loaded();
  std::string key;
  size_t span = 0;
  std::string slash = s;
  for (char& c : slash) {
    if (c == '\\') c = '/';
  }
  // Worked out here because AddShareLocked returns nothing. The result tells whether the name was
  // well formed, so removing a share that was not mapped also gives true.
  bool valid = ShareKey(slash, key, span) && span == TrimSlashes(slash).size();
  AddShareLocked(t, s, nativeFolder);
  UpdateAny(t);
  return valid;
}

void ResetDriveTable() {
  std::lock_guard<std::mutex> lock(TheTable().lock);
  LoadLocked(TheTable());
}

// Expects p with forward slashes and leaves it alone when returning false. With D: mapped to
// "/data", "d:/a/b" becomes "/data/a/b" and "d:" becomes "/data". Only the prefix ignores case;
// the rest keeps its spelling.
bool ApplyDriveTable(std::string& p) {
  if (!g_loaded.load(std::memory_order_acquire)) {
    Table& t = TheTable();
    std::lock_guard<std::mutex> lock(t.lock);
    if (!t.loaded) LoadLocked(t);
  }
  if (!g_anyEntry.load(std::memory_order_relaxed)) return false;
  std::lock_guard<std::mutex> lock(TheTable().lock);
  Table& t = TheTable();
  std::string key;
  size_t span = 0;
  if (ShareKey(p, key, span)) {
    auto it = t.shares.find(key);
    if (it == t.shares.end()) return false;
    p = it->second + p.substr(span);
    return true;
  }
  // A letter and colon followed directly by a name, as in "D:x", is not rewritten.
  if (p.size() >= 2 && IsLetter(p[0]) && p[1] == ':' && (p.size() == 2 || p[2] == '/')) {
    auto it = t.drives.find(Upper(p[0]));
    if (it == t.drives.end()) return false;
    p = it->second.folder + p.substr(2);
    if (p.empty()) p = "/";
    return true;
  }
  return false;
}

}  // namespace platform

UINT GetDriveTypeW(LPCWSTR root) { return root ? DriveType(platform::WideToUtf8(root)) : DRIVE_FIXED; }
UINT GetDriveTypeA(LPCSTR root) { return root ? DriveType(platform::AnsiToUtf8(root)) : DRIVE_FIXED; }

DWORD GetLogicalDrives() {
  std::lock_guard<std::mutex> lock(TheTable().lock);
  Table& t = Loaded();
  // Bit 0 stands for A, so C is bit 2 and D is bit 3; C and D together give 0xC. C starts out set
  // and is cleared only if it is mapped to a folder that does not exist.
  DWORD mask = 1u << 2;  // C:
  for (const auto& [letter, drive] : t.drives) {
    if (FolderExists(drive.folder)) {
      mask |= 1u << (letter - 'A');
    } else if (letter == 'C') {
      mask &= ~(1u << 2);
    }
  }
  return mask;
}
