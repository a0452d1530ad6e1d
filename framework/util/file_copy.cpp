// Copies, moves, renames, syncs and deletions of files and trees over the
// layer's Win32-shaped file calls.
#include "file_copy.h"

#include <atomic>
#include <cstdlib>
#include <string>
#include <vector>

#include "file_checks.h"
#include "file_data.h"
#include "file_walk.h"
#include "platform/base/format.h"
#include "platform/base/tchar.h"
#include "platform/fs/copy.h"
#include "platform/fs/drives.h"
#include "platform/fs/files.h"
#include "str_encoding.h"
#include "str_path.h"

using namespace brennic_files;

namespace {

constexpr int kMaxDeleteLevel = 8;     // deepest level of GfxDeleteFilesWithSubDir
constexpr size_t kMaxListLine = 998;   // characters of one line of a copy list
constexpr size_t kSyncLine = 1024;     // work buffer of one sync progress line
constexpr int kSyncFailCode = 403;     // code of a failed copy in the sync lines
constexpr size_t kMaxDriveLen = 9;     // a drive text is under 10 characters

bool Stopped(int* stop) { return stop && std::atomic_ref<int>(*stop).load(std::memory_order_relaxed) == 0; }
bool GoesDown(int* stop) { return !stop || std::atomic_ref<int>(*stop).load(std::memory_order_relaxed) == 1; }

DWORD Attributes(const std::u16string& p) { return p.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(p.c_str()); }
bool IsFile(const std::u16string& p) {
  const DWORD a = Attributes(p);
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}
bool IsFolder(const std::u16string& p) {
  const DWORD a = Attributes(p);
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool SamePath(const std::u16string& a, const std::u16string& b) { return tcsicmp(a.c_str(), b.c_str()) == 0; }

// "<path>.bak", or empty when that would pass 259 characters.
std::u16string BackupName(const std::u16string& path) {
  return path.size() + 4 > kMaxPath ? std::u16string() : path + u".bak";
}

// Moves an existing target to its backup name, deleting an old backup first.
void BackUpTarget(const std::u16string& target) {
  if (!IsFile(target)) return;
  const std::u16string bak = BackupName(target);
  if (bak.empty()) return;
  GfxRemoveFile(bak.c_str());
  MoveFileExW(target.c_str(), bak.c_str(), MOVEFILE_COPY_ALLOWED);
}

int DoBackup(const std::u16string& path) {
  const std::u16string bak = BackupName(path);
  if (bak.empty() || !IsFile(path)) return 0;
  if (IsFile(bak)) DoBackup(bak);  // the old backup moves on to its own backup name
  return MoveFileExW(path.c_str(), bak.c_str(), MOVEFILE_COPY_ALLOWED) ? 1 : 0;
}

// Copies the files of a listing into `targetFolder` (prefix + name).
int CopyListing(const std::u16string& pattern, const std::u16string& sourceFolder, const std::u16string& targetFolder,
                const std::u16string& prefix, BOOL skipHidden, int* stop) {
  int copied = 0;
  std::u16string from, to;
  ForEachEntry(pattern, false, [&](const WIN32_FIND_DATAW& d) {
    if (!IsFolderEntry(d) && !(skipHidden && IsHiddenEntry(d)) && Join(sourceFolder, d.cFileName, from) &&
        Join(targetFolder + prefix, d.cFileName, to) && !SamePath(from, to) &&
        CopyFileW(from.c_str(), to.c_str(), FALSE)) {
      ++copied;
    }
    return !Stopped(stop);
  });
  return copied;
}

// ---- the sync

// Whether `ext` is one of the ';'-separated items (ignoring case; blanks
// around an item and a leading "*." or "." are not part of it).
bool InSkipList(const std::u16string& list, const TCHAR* ext) {
  size_t pos = 0;
  while (pos <= list.size()) {
    size_t end = list.find(u';', pos);
    if (end == std::u16string::npos) end = list.size();
    size_t a = pos, b = end;
    while (a < b && (list[a] == u' ' || list[a] == u'\t')) ++a;
    while (b > a && (list[b - 1] == u' ' || list[b - 1] == u'\t')) --b;
    if (a < b && list[a] == u'*') ++a;
    if (a < b && list[a] == u'.') ++a;
    if (a < b && tcsicmp(list.substr(a, b - a).c_str(), ext) == 0) return true;
    pos = end + 1;
  }
  return false;
}

struct SyncReport {
  void* context;
  callbackdef_work_progress progress;
  bool stop = false;

  void Line(const std::u16string& text) {
    if (progress && progress(context, 0, 1, -1.0, -1.0, 1, 0, 0, text.c_str(), 0, nullptr) == -1) stop = true;
  }
  void FileLine(int number, bool ok, int code, const TCHAR* text) {
    if (progress &&
        progress(context, number, 1, -1.0, -1.0, ok ? 1 : 0, static_cast<DWORD>(number), code, text, 0, nullptr) == -1)
      stop = true;
  }
};

std::u16string WithoutEndSep(const TCHAR* folder) {
  std::u16string f = Whole(folder);
  while (!f.empty() && IsSep(f.back())) f.pop_back();
  return f;
}

// ---- the list file

std::u16string DecodeList(const char* data, int n, bool mark) {
  int len = 0;
  TCHAR* w = nullptr;
  if (mark) {
    w = StrUTF8toWideChar(data + 3, n - 3, TRUE, &len);
  } else if (StrIsUTF8TextDetected(data)) {
    w = StrUTF8toWideChar(data, n, TRUE, &len);
  } else {
    w = StrANSItoWideChar(data, &len, n);
  }
  std::u16string text;
  if (w) text.assign(w, static_cast<size_t>(len > 0 ? len : 0));
  std::free(w);
  return text;
}

bool IsBlankChar(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

std::u16string Trimmed(std::u16string_view s) {
  size_t a = 0, b = s.size();
  while (a < b && IsBlankChar(s[a])) ++a;
  while (b > a && IsBlankChar(s[b - 1])) --b;
  return std::u16string(s.substr(a, b - a));
}

bool MarkerIs(const std::u16string& line, const std::u16string& marker) { return SameNoCase(line.c_str(), marker.c_str()); }

// ---- deletions

int DeleteMatching(const std::u16string& folder, const std::u16string& pattern, int* stop,
                   std::vector<std::u16string>* subs) {
  int deleted = 0;
  std::u16string path;
  ForEachEntry(folder + pattern, false, [&](const WIN32_FIND_DATAW& d) {
    if (!Join(folder, d.cFileName, path)) return !Stopped(stop);
    if (IsFolderEntry(d)) {
      if (subs && !IsLinkEntry(d) && path.size() < kMaxPath) subs->push_back(path + u'\\');
    } else if (DeleteFileW(path.c_str())) {
      ++deleted;
    }
    return !Stopped(stop);
  });
  return deleted;
}

int DeleteWithSubDirs(int level, const std::u16string& folder, const std::u16string& pattern, int* stop) {
  std::vector<std::u16string> subs;
  int deleted = DeleteMatching(folder, pattern, stop, &subs);
  if (level >= kMaxDeleteLevel) return deleted;
  for (const std::u16string& sub : subs) {
    if (!GoesDown(stop)) break;
    deleted += DeleteWithSubDirs(level + 1, sub, pattern, stop);
  }
  return deleted;
}

void RemoveTree(const std::u16string& folder, const std::u16string& filter, const std::u16string& below) {
  std::vector<std::u16string> subs;
  std::u16string path, ext;
  ForEachEntry(folder + u"*.*", false, [&](const WIN32_FIND_DATAW& d) {
    if (!Join(folder, d.cFileName, path)) return true;
    if (IsFolderEntry(d)) {
      if (!IsLinkEntry(d) && path.size() < kMaxPath) subs.push_back(path + u'\\');
      return true;
    }
    if (IsHiddenEntry(d)) return true;
    if (!filter.empty() && !(DottedExt(d.cFileName, ext) && ListHas(filter, ext))) return true;
    GfxRemoveFile(path.c_str());
    return true;
  });
  for (const std::u16string& sub : subs) {
    RemoveTree(sub, below, below);
    RemoveDirectoryW(sub.c_str());  // succeeds only when it became empty
  }
}

std::u16string ExtFilter(std::u16string_view exts) {
  std::u16string f;
  for (char16_t c : exts) f.push_back(totlower(c));
  if (!f.empty()) f.push_back(u'.');
  return f;
}

}  // namespace

int GfxRemoveFile(const TCHAR* path) {
  const std::u16string p = Whole(path);
  if (p.empty() || GfxCheckPath(p.c_str()) != 1) return 0;
  if (GfxIsReadOnlyFile(p.c_str(), TRUE)) return 0;
  return DeleteFileW(p.c_str()) ? 1 : 0;
}

int GfxDoBackupFile(const TCHAR* path) { return DoBackup(Whole(path)); }

int GfxCopyFile(const TCHAR* source, const TCHAR* target, BOOL deleteSource, BOOL freeName, BOOL backup) {
  const std::u16string from = Whole(source), to = Whole(target);
  if (from.empty() || to.empty() || SamePath(from, to)) return 0;
  if (backup) BackUpTarget(to);
  std::u16string dest = to;
  if (freeName) {
    TCHAR free[MAX_PATH] = {0};
    GfxGetNextFileNameWithNumber2(to.c_str(), free);
    dest = free;
  }
  if (dest.empty() || !CopyFileW(from.c_str(), dest.c_str(), TRUE)) return 0;
  if (deleteSource) GfxRemoveFile(from.c_str());
  return 1;
}

int GfxMoveFile(const TCHAR* source, const TCHAR* target, BOOL backup) {
  return GfxCopyFile(source, target, TRUE, FALSE, backup);
}

int GfxRenameFile(const TCHAR* source, const TCHAR* target, BOOL replace) {
  const std::u16string from = Whole(source), to = Whole(target);
  if (from.empty() || to.empty() || !IsFile(from) || SamePath(from, to)) return 0;
  if (GfxIsReadOnlyFile(from.c_str(), TRUE)) return 0;
  if (replace && IsFile(to)) GfxRemoveFile(to.c_str());
  return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_COPY_ALLOWED) ? 1 : 0;
}

int GfxCopyFileWith2Folder(const TCHAR* name, const TCHAR* sourceFolder, const TCHAR* targetFolder, BOOL backup) {
  if (!name || !name[0] || !sourceFolder || !targetFolder) return 0;
  const std::u16string sf = WithSep(Whole(sourceFolder)), tf = WithSep(Whole(targetFolder));
  std::u16string from, to;
  if (sf.empty() || tf.empty() || !Join(sf, name, from) || !Join(tf, name, to)) return 0;
  if (!IsFile(from)) return 0;
  if (SamePath(from, to)) return 1;
  // Without a backup the copy replaces the target only once it is complete.
  if (backup) BackUpTarget(to);
  return CopyFileW(from.c_str(), to.c_str(), FALSE) ? 1 : 0;
}

int GfxCopyFiles(const TCHAR* sourceFolder, const TCHAR* targetFolder, const TCHAR* pattern, BOOL skipHidden,
                 int* stop) {
  if (!sourceFolder || !sourceFolder[0] || !targetFolder || !targetFolder[0]) return 0;
  const std::u16string from = WithSep(Whole(sourceFolder)), to = WithSep(Whole(targetFolder));
  if (from.empty() || to.empty()) return 0;
  const std::u16string pat = pattern && pattern[0] ? Take(pattern) : u"*.*";
  return CopyListing(from + pat, from, to, u"", skipHidden, stop);
}

int GfxCopyFilesWithPattern(const TCHAR* wildcardPath, const TCHAR* targetFolder, const TCHAR* prefix,
                            BOOL skipHidden, int* stop) {
  const std::u16string wild = Whole(wildcardPath);
  const std::u16string to = WithSep(Whole(targetFolder));
  if (wild.find(u'*') == std::u16string::npos || to.empty()) return 0;
  TCHAR folder[MAX_PATH] = {0};
  GfxSplitFileName(wild.c_str(), folder, nullptr, nullptr, nullptr, nullptr, u'\\', FALSE, nullptr, nullptr, nullptr);
  return CopyListing(wild, folder, to, Take(prefix), skipHidden, stop);
}

int GfxCopyNetworkFileToLocal(const TCHAR* source, const TCHAR* localFolder, TCHAR* localPath, BOOL quote) {
  if (!source || !localFolder || !localFolder[0]) return 0;
  std::u16string src = Whole(source);
  if (!src.empty() && src[0] == u'"') src.erase(0, 1);
  const size_t q = src.find(u'"');
  if (q != std::u16string::npos) src.resize(q);
  size_t sep = src.rfind(u'\\');
  if (sep == std::u16string::npos) sep = src.rfind(u'/');
  const std::u16string name = sep == std::u16string::npos ? src : src.substr(sep + 1);
  if (name.empty()) return 0;
  const size_t colon = src.find(u':');
  if (colon != std::u16string::npos && colon + 1 <= kMaxDriveLen) {
    if (GetDriveTypeW((src.substr(0, colon + 1) + u"\\").c_str()) != DRIVE_REMOTE) return 0;
  } else if (src.compare(0, 2, u"\\\\") != 0) {
    return 0;
  }
  const std::u16string folder = WithSep(Whole(localFolder));
  std::u16string local;
  if (folder.empty() || !Join(folder, name.c_str(), local)) return 0;
  // The local file is replaced only by a complete copy.
  if (!CopyFileW(src.c_str(), local.c_str(), FALSE)) return 0;
  if (localPath) Put(localPath, quote ? u"\"" + local + u"\"" : local);
  return 1;
}

int GfxDirSyncWithFileCopy(const TCHAR* sourceFolder, const TCHAR* targetFolder, const TCHAR* skipExts,
                           const TCHAR* skipName, BOOL keepExisting, BOOL subFolders, BOOL skipHidden, void* context,
                           callbackdef_work_progress progress) {
  if (!sourceFolder || !targetFolder) return 0;
  SyncReport report{context, progress};
  const std::u16string from = WithoutEndSep(sourceFolder), to = WithoutEndSep(targetFolder);
  TCHAR line[kSyncLine];
  if (!IsFolder(to)) {
    FormatT(line, kSyncLine, u"* Target Dir(%s) is not exist. Please select valid directory.", to.c_str());
    report.Line(line);
    return 0;
  }
  FormatT(line, kSyncLine, u"-- Copy %s -> %s", from.c_str(), to.c_str());
  report.Line(line);
  const std::u16string skipList = skipExts ? std::u16string(skipExts) : u"";
  int copied = 0, failed = 0, skipped = 0, files = 0, folders = 0;
  std::vector<std::u16string> subs;  // gathered with `subFolders`, not walked
  std::u16string src, dst;
  ForEachEntry(from + u"\\*.*", false, [&](const WIN32_FIND_DATAW& d) {
    if (report.stop) return false;
    if (skipHidden && IsHiddenEntry(d)) {
      ++skipped;
      return !report.stop;
    }
    if (IsFolderEntry(d)) {
      ++folders;
      if (subFolders && Join(from + u'\\', d.cFileName, src)) subs.push_back(src);
      return !report.stop;
    }
    const int number = ++files;
    const double mb = static_cast<double>((static_cast<uint64_t>(d.nFileSizeHigh) << 32) | d.nFileSizeLow) / 1048576.0;
    const bool joined = Join(from + u'\\', d.cFileName, src) && Join(to + u'\\', d.cFileName, dst);
    const TCHAR* dot = tcsrchr(d.cFileName, u'.');
    const bool skip = !joined || (dot && InSkipList(skipList, dot + 1)) || SameNoCase(d.cFileName, skipName) ||
                      (keepExisting && IsFile(dst));
    if (skip) {
      ++skipped;
      FormatT(line, kSyncLine, u"%03d : %s (%.1lf MB) -- SKIPPED", number, d.cFileName, mb);
      report.FileLine(number, true, 0, line);
      return !report.stop;
    }
    FormatT(line, kSyncLine, u"%03d : %s (%.1lf MB)", number, d.cFileName, mb);
    report.FileLine(number, true, 0, line);
    if (CopyFileW(src.c_str(), dst.c_str(), FALSE)) {
      ++copied;
      report.FileLine(number, true, 0, u"\t--> SUCCESS");
    } else {
      ++failed;
      report.FileLine(number, false, kSyncFailCode, u"\t--> FAILED");
    }
    return !report.stop;
  });
  FormatT(line, kSyncLine, u"-- Finished (Sucess : %d / Failed : %d, Skip : %d) [%d Files, %d Directories]", copied,
          failed, skipped, files, folders);
  report.stop = false;
  report.Line(line);
  return copied;
}

int GfxFileCopyFromTextFileByMode(const TCHAR* listFile, const TCHAR* sourceFolder, const TCHAR* targetFolder,
                                  const TCHAR* mode, const TCHAR* type) {
  const std::u16string list = Whole(listFile);
  if (!IsFile(list) || !sourceFolder || !sourceFolder[0] || !targetFolder || !targetFolder[0]) return 0;
  char* data = nullptr;
  BYTE mark = 0;
  const int n = GfxLoadFileData(list.c_str(), &data, &mark);
  if (n <= 0 || !data) {
    std::free(data);
    return 0;
  }
  const std::u16string text = DecodeList(data, n, mark != 0);
  std::free(data);

  const bool sections = mode && mode[0] && type && type[0];
  const std::u16string m = Take(mode), t = Take(type);
  const std::u16string open1 = u"[" + m + u"-" + t + u"]", open2 = u"[" + m + u"-" + t + u"-BEGIN]",
                       open3 = u"[" + t + u"-BEGIN]", close1 = u"[" + m + u"-" + t + u"-END]",
                       close2 = u"[" + t + u"-END]";
  enum { kBefore, kInside, kAfter } state = sections ? kBefore : kInside;
  const std::u16string from = WithSep(Whole(sourceFolder)), to = WithSep(Whole(targetFolder));
  if (from.empty() || to.empty()) return 0;
  int copied = 0;
  size_t pos = 0;
  while (pos < text.size() && state != kAfter) {
    size_t end = text.find_first_of(u"\r\n", pos);
    if (end == std::u16string::npos) end = text.size();
    std::u16string_view raw(text.data() + pos, std::min(end - pos, kMaxListLine));
    pos = end + 1;
    const size_t hash = raw.find(u'#');
    if (hash != std::u16string_view::npos) raw = raw.substr(0, hash);
    const std::u16string item = Trimmed(raw);
    if (item.empty()) continue;
    if (state == kBefore) {
      if (MarkerIs(item, open1) || MarkerIs(item, open2) || MarkerIs(item, open3)) state = kInside;
      continue;
    }
    if (sections && (MarkerIs(item, close1) || MarkerIs(item, close2))) {
      state = kAfter;
      continue;
    }
    std::u16string src, dst;
    if (Join(from, item.c_str(), src) && Join(to, item.c_str(), dst) && CopyFileW(src.c_str(), dst.c_str(), FALSE))
      ++copied;
  }
  return copied;
}

int GfxDeleteFiles(const TCHAR* folder, const TCHAR* names, TCHAR sep, const TCHAR* nameFormat) {
  if (!folder || !names) return 0;
  const std::u16string top = WithSep(Whole(folder));
  if (top.empty()) return 0;
  const std::u16string_view all(names);
  int existed = 0;
  size_t pos = 0;
  while (pos <= all.size()) {
    size_t end = sep ? all.find(sep, pos) : std::u16string_view::npos;
    if (end == std::u16string_view::npos) end = all.size();
    std::u16string item = Trimmed(all.substr(pos, end - pos));
    pos = end + 1;
    if (item.empty() || item.size() > kMaxPath) continue;  // a cut name could be another file
    if (nameFormat && nameFormat[0]) {
      TCHAR formatted[MAX_PATH];
      FormatT(formatted, MAX_PATH, nameFormat, item.c_str());
      item = formatted;
    }
    std::u16string path;
    if (!Join(top, item.c_str(), path) || !IsFile(path)) continue;
    ++existed;
    GfxRemoveFile(path.c_str());
  }
  return existed;
}

int GfxDeleteMultipleFiles(const TCHAR* folder, const TCHAR* pattern, int* stop) {
  const std::u16string top = WithSep(Whole(folder));
  if (top.empty()) return 0;
  return DeleteMatching(top, pattern && pattern[0] ? Take(pattern) : u"*.*", stop, nullptr);
}

int GfxDeleteFilesWithSubDir(const TCHAR* folder, const TCHAR* pattern, int* stop) {
  const std::u16string top = WithSep(Whole(folder));
  if (top.empty()) return 0;
  return DeleteWithSubDirs(1, top, pattern && pattern[0] ? Take(pattern) : u"*.*", stop);
}

int GfxRemoveFilesWithDirRecursive(const TCHAR* folder, const TCHAR* exts, int /*unused*/) {
  std::u16string top = Whole(folder);
  const std::u16string below = ExtFilter(Take(exts));
  std::u16string first = below;
  const size_t star = top.find(u'*');
  if (star != std::u16string::npos) {
    first = ExtFilter(std::u16string_view(top).substr(star + 1));
    top.resize(star);
  }
  if (top.empty()) return 0;
  RemoveTree(WithSep(top), first, below);
  return 0;
}
