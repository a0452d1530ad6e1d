/*
 * Turns system-style paths into native ones, finds existing entries whatever the case of their
 * names, locates the program's folder and replaces files in one step. The NativePath functions
 * differ only in the encoding they take and share MapSeparators. ResolveExisting is a separate
 * step that reads the disk. The folder override is shared state and is touched only under
 * FolderLock.
 */
#include "platform/fs/path.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/base/codepage.h"
#include "platform/fs/drives.h"

namespace platform {

namespace {

// The drive table sees the path first, already with forward slashes. When it does not apply, the
// drive prefix is dropped: "C:\dir\f" gives "/dir/f" and "c:" gives "/", while "C:f" keeps its
// prefix because no slash follows the colon.
std::string MapSeparators(std::string p) {
  for (char& c : p) {
    if (c == '\\') c = '/';
  }
  if (ApplyDriveTable(p)) return p;
  // Drive prefix: "C:/..." or a bare "C:".
  if (p.size() >= 2 && p[1] == ':' && ((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z')) &&
      (p.size() == 2 || p[2] == '/')) {
    p.erase(0, 2);
    if (p.empty()) p = "/";
  }
  return p;
}

// lstat, so a dangling link still counts as an existing name.
bool Exists(const std::string& p) {
  struct stat st;
  return lstat(p.c_str(), &st) == 0;
}

std::mutex& FolderLock() {
  static std::mutex m;
  return m;
}

std::string& FolderOverride() {
  static std::string folder;
  return folder;
}

}  // namespace

std::string NativePath(std::u16string_view systemPath) { return MapSeparators(WideToUtf8(systemPath)); }

std::string NativePathFromAnsi(std::string_view ansiPath) { return MapSeparators(AnsiToUtf8(ansiPath)); }

std::string NativePathFromUtf8(std::string_view utf8Path) { return MapSeparators(std::string(utf8Path)); }

// An exact hit returns at once. Otherwise the path is rebuilt part by part, and a folder is read
// only where the part as spelled is absent. With "/data/A.txt" on disk, "/Data/a.TXT" fails at
// "Data", finds "data" in "/", then finds "A.txt" in "/data".
std::string ResolveExisting(const std::string& nativePath) {
  if (nativePath.empty() || Exists(nativePath)) return nativePath;
  std::string resolved;
  size_t pos = 0;
  if (nativePath[0] == '/') {
    resolved = "/";
    pos = 1;
  }
  while (pos <= nativePath.size()) {
    size_t next = nativePath.find('/', pos);
    if (next == std::string::npos) next = nativePath.size();
    std::string part = nativePath.substr(pos, next - pos);
    pos = next + 1;
    if (part.empty()) {
      if (next >= nativePath.size()) break;
      continue;
    }
    std::string base = resolved.empty() ? "." : resolved;
    std::string candidate = resolved.empty() ? part : (resolved.back() == '/' ? resolved + part : resolved + "/" + part);
    if (!Exists(candidate) && part != "." && part != "..") {
      DIR* dir = opendir(base.c_str());
      if (!dir) return nativePath;
      std::string match;
      while (dirent* e = readdir(dir)) {
        // Of several names differing only in case, the first one readdir returns wins.
        if (strcasecmp(e->d_name, part.c_str()) == 0) {
          match = e->d_name;
          break;
        }
      }
      closedir(dir);
      // One part without a match gives the whole path back as it came, with no half-corrected
      // spelling.
      if (match.empty()) return nativePath;
      candidate = resolved.empty() ? match : (resolved.back() == '/' ? resolved + match : resolved + "/" + match);
    }
    resolved = candidate;
    if (next >= nativePath.size()) break;
  }
  return resolved.empty() ? nativePath : resolved;
}

std::string ProgramFolder() {
  {
    std::lock_guard<std::mutex> lock(FolderLock());
    if (!FolderOverride().empty()) return FolderOverride();
  }
  char buf[PATH_MAX];
  // readlink adds no terminator, so the string is built from the returned length.
  ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
  if (n <= 0) return ".";
  std::string exe(buf, static_cast<size_t>(n));
  size_t slash = exe.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : exe.substr(0, slash);
}

void SetProgramFolderForTesting(const std::string& nativeFolder) {
  std::lock_guard<std::mutex> lock(FolderLock());
  FolderOverride() = nativeFolder;
  while (FolderOverride().size() > 1 && FolderOverride().back() == '/') FolderOverride().pop_back();
}

std::u16string ProgramFolderW() {
  std::u16string w = Utf8ToWide(ProgramFolder());
  for (char16_t& c : w) {
    if (c == u'/') c = u'\\';
  }
  // The root is already a single backslash here and must not get a second one.
  if (w.empty() || w.back() != u'\\') w.push_back(u'\\');
  return w;
}

namespace {

// The process's file-creation mask, read without changing it (umask() would
// set it for every thread).
mode_t CurrentUmask() {
  int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 022;
  char buf[4096];
  ssize_t n = ::read(fd, buf, sizeof(buf) - 1);
  ::close(fd);
  if (n <= 0) return 022;
  buf[n] = 0;
  const char* line = std::strstr(buf, "\nUmask:");
  if (!line) return 022;
  // Skips the label and the tab after it; the value is octal.
  return static_cast<mode_t>(std::strtoul(line + 8, nullptr, 8) & 0777);
}

}  // namespace

// The data goes to a temporary file in the target's own folder, so the final rename stays within
// one file system and readers see either the old contents or the complete new ones. On failure the
// temporary file is removed and the target keeps its contents.
bool WriteFileAtomically(const std::string& nativePath, const void* data, size_t size) {
  if (nativePath.empty() || nativePath.back() == '/') return false;
  const size_t slash = nativePath.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : nativePath.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? nativePath : nativePath.substr(slash + 1);
  // A name of its own for every writer, created exclusively: two writers of
  // one file never share a temporary file, and a link planted under the
  // temporary name is never followed. Names near the length limit take a
  // short form.
  std::string tmp = folder + (name.size() + 9 <= NAME_MAX ? "." + name : std::string(".kvtmp")) + ".XXXXXX";
  int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
  if (fd < 0) return false;
  // The target keeps its permissions; a new file gets the usual 0644 less the mask.
  struct stat st;
  const mode_t mode = ::stat(nativePath.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? (st.st_mode & 07777)
                                                                                  : (0644 & ~CurrentUmask());
  // mkostemp creates the file as 0600, so the mode is set explicitly. A new file under mask 027
  // gets 0640.
  bool ok = ::fchmod(fd, mode) == 0;
  const char* p = static_cast<const char*>(data);
  size_t left = size;
  while (ok && left > 0) {
    ssize_t w = ::write(fd, p, left);
    if (w < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    p += w;
    left -= static_cast<size_t>(w);
  }
  // Flushed before the rename, so that the name does not come to stand for data still unwritten.
  if (ok && ::fsync(fd) != 0) ok = false;
  if (::close(fd) != 0) ok = false;
  if (ok && ::rename(tmp.c_str(), nativePath.c_str()) != 0) ok = false;
  if (!ok) ::unlink(tmp.c_str());
  return ok;
}

}  // namespace platform
