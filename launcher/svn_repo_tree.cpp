// The folders behind the Subversion page's repository tree: listing, the
// row-to-folder rule and the deletion that stays inside the root.
#include "svn_repo_tree.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/base/codepage.h"
#include "platform/fs/path.h"
#include "svn_server_dlg.h"

namespace {

std::u16string U16(const std::string& utf8) { return platform::Utf8ToWide(utf8); }
std::string U8(const std::u16string& wide) { return platform::WideToUtf8(wide); }

std::u16string TrimSeparators(std::u16string path) {
  while (!path.empty() && (path.back() == u'\\' || path.back() == u'/')) path.pop_back();
  return path;
}

std::string NativeBase(const std::u16string& systemPath) {
  std::string native = platform::NativePath(TrimSeparators(systemPath));
  while (native.size() > 1 && native.back() == '/') native.pop_back();
  return native;
}

char16_t Lower(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c; }

bool EqualsNoCase(const std::u16string& a, const char16_t* b) {
  size_t i = 0;
  for (; i < a.size() && b[i]; ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return i == a.size() && !b[i];
}

bool LessNoCase(const std::u16string& a, const std::u16string& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    char16_t x = Lower(a[i]), y = Lower(b[i]);
    if (x != y) return x < y;
  }
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;
}

// Folders of the root that belong to the page itself or to other tools.
bool IsSkippedFolder(const std::u16string& name) {
  static const char16_t* const kSkipped[] = {u"_conf", u"_backup_files", u"cvs", u".svn"};
  for (const char16_t* s : kSkipped)
    if (EqualsNoCase(name, s)) return true;
  return false;
}

// The '/'-separated parts of `relative`; false when one is empty, "." or "..".
bool SplitParts(const std::string& relative, std::vector<std::string>* parts) {
  size_t pos = 0;
  while (pos <= relative.size()) {
    size_t slash = relative.find('/', pos);
    std::string part = relative.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos);
    if (part.empty() || part == "." || part == "..") return false;
    parts->push_back(part);
    if (slash == std::string::npos) break;
    pos = slash + 1;
  }
  return !parts->empty();
}

// The parts of `folder` below `root`, or false when it is not lexically below it.
bool PartsBelowRoot(const std::u16string& root, const std::u16string& folder, std::vector<std::string>* parts) {
  const std::string r = NativeBase(root), f = NativeBase(folder);
  if (r.empty() || f.size() <= r.size() + 1) return false;
  if (f.compare(0, r.size(), r) != 0) return false;
  if (r != "/" && f[r.size()] != '/') return false;
  return SplitParts(f.substr(r == "/" ? 1 : r.size() + 1), parts);
}

class Deleter {
 public:
  explicit Deleter(const svn_tree::LogSink& log) : log_(log) {}

  // Deletes every entry of the open folder `fd` (its system path `path`).
  bool Empty(int fd, const std::u16string& path) {
    DIR* dir = fdopendir(dup(fd));
    if (!dir) return false;
    std::vector<std::pair<std::string, bool>> entries;  // name, is a real folder
    while (dirent* e = readdir(dir)) {
      std::string name = e->d_name;
      if (name == "." || name == "..") continue;
      struct stat st{};
      if (fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
      entries.emplace_back(name, S_ISDIR(st.st_mode));
    }
    closedir(dir);
    for (const auto& [name, isFolder] : entries) {
      const std::u16string sub = path + u"\\" + U16(name);
      if (!isFolder) {
        if (unlinkat(fd, name.c_str(), 0) != 0) {
          Log(sub + u"**Failed to delete file**\r\n");
          return false;
        }
        Log(sub + u" *(File Deleted)*\r\n");
        continue;
      }
      if (!RemoveFolder(fd, name, sub)) return false;
    }
    return true;
  }

  // Empties and removes the sub-folder `name` of the open folder `parent`.
  bool RemoveFolder(int parent, const std::string& name, const std::u16string& path) {
    int fd = openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    bool ok = fd >= 0;
    if (ok) {
      struct stat st{};
      // A read-only folder loses that state, or its entries could not go.
      if (fstat(fd, &st) == 0 && (st.st_mode & S_IRWXU) != S_IRWXU) fchmod(fd, st.st_mode | S_IRWXU);
      ok = Empty(fd, path);
      close(fd);
      if (!ok) return false;  // the entry that failed was logged
    }
    if (!ok || unlinkat(parent, name.c_str(), AT_REMOVEDIR) != 0) {
      Log(path + u"**Failed to delete folder**\r\n");
      return false;
    }
    Log(path + u" *(Delete Folder)*\r\n");
    return true;
  }

 private:
  void Log(const std::u16string& text) {
    if (log_) log_(text);
  }
  const svn_tree::LogSink& log_;
};

}  // namespace

// 1 when `folder` (system form) holds "conf\svnserve.conf".
BOOL CSVNServerDlg::HasSvnserveConf(const std::u16string& folder) {
  struct stat st{};
  return stat((NativeBase(folder) + "/conf/svnserve.conf").c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

namespace svn_tree {

bool ListTreeFolders(const std::u16string& folder, std::vector<std::u16string>* names, int* seen) {
  if (seen) *seen = 0;
  const std::string native = NativeBase(folder);
  DIR* dir = opendir(native.c_str());
  if (!dir) return false;
  const int fd = dirfd(dir);
  while (dirent* e = readdir(dir)) {
    const char* name = e->d_name;
    if (name[0] == '.') continue;  // ".", ".." and hidden entries (".svn" among them)
    unsigned char type = e->d_type;
    if (type == DT_UNKNOWN) {
      struct stat st{};
      if (fstatat(fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
      type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISLNK(st.st_mode) ? DT_LNK : DT_REG;
    }
    if (seen) ++*seen;
    if (type != DT_DIR) continue;  // files are only counted; links are never followed
    std::u16string w = U16(name);
    if (IsSkippedFolder(w)) continue;
    names->push_back(std::move(w));
  }
  closedir(dir);
  // The listing order of the system's own file system: by name, letter case aside.
  std::sort(names->begin(), names->end(), LessNoCase);
  return true;
}

bool IsTreeName(const std::u16string& name) {
  const std::string utf8 = U8(name);
  return utf8.size() <= 255 && CSVNServerDlg::IsPlainPathPart(utf8);
}

std::u16string RowFolder(const std::u16string& root, const std::u16string& repoPath) {
  if (repoPath.empty()) return {};
  std::u16string folder = TrimSeparators(root);
  size_t pos = 0;
  while (true) {
    size_t slash = repoPath.find(u'/', pos);
    std::u16string part = repoPath.substr(pos, slash == std::u16string::npos ? std::u16string::npos : slash - pos);
    if (!IsTreeName(part)) return {};
    folder += u"\\" + part;
    if (slash == std::u16string::npos) return folder;
    pos = slash + 1;
  }
}

Place FolderPlace(const std::u16string& root, const std::u16string& folder) {
  std::vector<std::string> parts;
  if (!PartsBelowRoot(root, folder, &parts)) return Place::kOutside;
  std::string path = NativeBase(root);
  struct stat st{};
  if (stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return Place::kMissing;
  for (const std::string& part : parts) {
    path += (path == "/" ? "" : "/") + part;
    if (lstat(path.c_str(), &st) != 0) return Place::kMissing;
    if (S_ISLNK(st.st_mode)) return Place::kLink;
    if (!S_ISDIR(st.st_mode)) return Place::kMissing;
  }
  return Place::kInside;
}

int DeleteFolderTree(const std::u16string& root, const std::u16string& folder, bool removeFolder,
                     const LogSink& log) {
  std::vector<std::string> parts;
  if (FolderPlace(root, folder) != Place::kInside || !PartsBelowRoot(root, folder, &parts)) return 0;
  // Walk down from the root through real folders only, so that a link put in
  // place meanwhile is not followed either.
  int parent = open(NativeBase(root).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (parent < 0) return 0;
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    int next = openat(parent, parts[i].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    close(parent);
    if (next < 0) return 0;
    parent = next;
  }
  Deleter deleter(log);
  const std::u16string path = TrimSeparators(folder);
  bool ok;
  if (removeFolder) {
    ok = deleter.RemoveFolder(parent, parts.back(), path);
  } else {
    int fd = openat(parent, parts.back().c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    ok = fd >= 0 && deleter.Empty(fd, path);
    if (fd >= 0) close(fd);
  }
  close(parent);
  return ok ? 1 : 0;
}

}  // namespace svn_tree
