// Finding the Java development kit and registering it for the user.
#include "jdk_setup.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "platform/fs/find.h"
#include "platform/fs/path.h"

namespace {

std::mutex g_patternsLock;
std::u16string g_patterns;  // empty: the default

std::u16string Patterns() {
  std::lock_guard<std::mutex> lock(g_patternsLock);
  return g_patterns.empty() ? platform::Utf8ToWide(GFX_JDK_DEFAULT_PATTERNS) : g_patterns;
}

// A folder that cannot be written into the user file as it stands.
bool Refused(const std::string& native) {
  return native.empty() || native.find_first_of("\"'$`\\\r\n") != std::string::npos;
}

// The first folder matching the pattern, "folder part + name" without a
// trailing separator; empty when none.
std::u16string FirstFolder(std::u16string pattern) {
  // As on the system, a trailing ".*" also takes names without a dot ("jdk*.*" finds "jdk-21").
  if (pattern.size() > 2 && pattern.compare(pattern.size() - 2, 2, u".*") == 0 &&
      pattern[pattern.size() - 3] == u'*')
    pattern.resize(pattern.size() - 2);
  size_t cut = pattern.find_last_of(u"\\/");
  std::u16string folder = cut == std::u16string::npos ? std::u16string() : pattern.substr(0, cut + 1);
  WIN32_FIND_DATAW fd;
  HANDLE find = FindFirstFileW(pattern.c_str(), &fd);
  if (find == INVALID_HANDLE_VALUE) return {};
  std::u16string found;
  do {
    std::u16string name(fd.cFileName);
    if (name == u"." || name == u".." || !(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ||
        (fd.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN))
      continue;
    std::u16string path = folder + name;
    if (Refused(platform::NativePath(path))) continue;
    found = path;
  } while (found.empty() && FindNextFileW(find, &fd));
  FindClose(find);
  return found;
}

std::u16string FindKit() {
  std::u16string all = Patterns();
  size_t from = 0;
  while (from <= all.size()) {
    size_t end = all.find(u';', from);
    if (end == std::u16string::npos) end = all.size();
    std::u16string pattern = all.substr(from, end - from);
    while (!pattern.empty() && (pattern.front() == u' ' || pattern.front() == u'\t')) pattern.erase(0, 1);
    while (!pattern.empty() && (pattern.back() == u' ' || pattern.back() == u'\t')) pattern.pop_back();
    if (!pattern.empty() && pattern.size() <= 259) {
      std::u16string kit = FirstFolder(pattern);
      if (!kit.empty()) return kit;
    }
    from = end + 1;
  }
  return {};
}

std::string UserFile() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  std::string base;
  if (xdg && *xdg) {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    base = std::string(home && *home ? home : "/tmp") + "/.config";
  }
  return base + "/" GFX_JDK_USER_FILE;
}

// KEY=value lines of the user file.
struct UserFileValues {
  std::string javaHome;
  std::vector<std::string> pathLines;  // the values of PATH lines
};

UserFileValues ReadUserFile(const std::string& path) {
  UserFileValues values;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("JAVA_HOME=", 0) == 0) values.javaHome = line.substr(10);
    if (line.rfind("PATH=", 0) == 0) values.pathLines.push_back(line.substr(5));
  }
  return values;
}

bool IsFolder(const std::string& native) {
  struct stat st {};
  return !native.empty() && stat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string TrimSlash(std::string s) {
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

bool PathHolds(const std::string& path, const std::string& folder) {
  std::stringstream items(path);
  std::string item;
  while (std::getline(items, item, ':'))
    if (!item.empty() && TrimSlash(item) == TrimSlash(folder)) return true;
  return false;
}

bool MakeFolders(const std::string& folder) {
  std::string partial;
  for (size_t i = 1; i <= folder.size(); ++i) {
    if (i == folder.size() || folder[i] == '/') {
      partial = folder.substr(0, i);
      if (mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
  }
  return IsFolder(folder);
}

void CopyOut(TCHAR* out, const std::u16string& text) {
  if (!out) return;
  size_t n = std::min<size_t>(text.size(), 259);
  for (size_t i = 0; i < n; ++i) out[i] = text[i];
  out[n] = 0;
}

}  // namespace

void GfxJDKSetKitPatterns(LPCTSTR patterns) {
  std::lock_guard<std::mutex> lock(g_patternsLock);
  g_patterns = patterns ? std::u16string(patterns) : std::u16string();
}

int GfxJDKGetKitPatterns(TCHAR* out, int size) {
  std::u16string patterns = Patterns();
  if (out && size > 0) {
    size_t n = std::min<size_t>(patterns.size(), static_cast<size_t>(size - 1));
    for (size_t i = 0; i < n; ++i) out[i] = patterns[i];
    out[n] = 0;
  }
  return static_cast<int>(patterns.size());
}

int GfxJDKDirCheckAndRegist(LPCTSTR settingsDir, TCHAR* folderOut, BOOL force, CString* message, int* changed) {
  if (changed) *changed = 0;
  const std::u16string given = settingsDir ? std::u16string(settingsDir) : std::u16string();
  std::u16string kit = FindKit();
  const int result = kit.empty() ? 0 : 1;
  if (kit.empty() && force && !given.empty() && !Refused(platform::NativePath(given))) kit = given;
  CopyOut(folderOut, kit);
  if (kit.empty() || (kit == given && !force)) return result;

  const std::string kitNative = TrimSlash(platform::NativePath(kit));
  const std::string bin = kitNative + "/bin";
  const std::string file = UserFile();
  UserFileValues stored = ReadUserFile(file);

  // The user's JAVA_HOME: the user file's, else this process's; only an existing folder counts.
  std::string javaHome = stored.javaHome;
  if (javaHome.empty()) {
    const char* env = std::getenv("JAVA_HOME");
    javaHome = env ? env : "";
  }
  if (!IsFolder(javaHome)) javaHome.clear();
  if (!javaHome.empty() && TrimSlash(javaHome) == kitNative) return result;

  const char* envPath = std::getenv("PATH");
  const std::string processPath = envPath ? envPath : "";
  bool pathLine = !PathHolds(processPath, bin);
  for (const std::string& p : stored.pathLines)
    if (PathHolds(p, bin)) pathLine = true;

  std::string content = "JAVA_HOME=" + kitNative + "\n";
  if (pathLine) content += "PATH=${PATH}:" + bin + "\n";
  size_t cut = file.rfind('/');
  if (!MakeFolders(file.substr(0, cut)) || !platform::WriteFileAtomically(file, content.data(), content.size()))
    return result;

  setenv("JAVA_HOME", kitNative.c_str(), 1);
  if (!PathHolds(processPath, bin)) {
    std::string newPath = processPath.empty() ? bin : processPath + ":" + bin;
    setenv("PATH", newPath.c_str(), 1);
  }
  if (changed) *changed = 1;
  if (message) {
    std::string text = "JAVA_HOME=" + kitNative + " saved to " + file;
    if (pathLine) text += "; PATH=${PATH}:" + bin;
    *message = CString(platform::Utf8ToWide(text).c_str());
  }
  return result;
}
