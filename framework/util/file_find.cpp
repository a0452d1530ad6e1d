// Folder walks and searches over the layer's FindFirstFile/FindNextFile.
#include "file_find.h"

#include "platform/kits/commandbars/commandbars.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "file_walk.h"
#include "platform/base/tchar.h"
#include "platform/fs/files.h"
#include "platform/fs/listing.h"
#include "platform/ui/ctrls.h"
#include "str_path.h"

using namespace brennic_files;

namespace {

// The limit is inclusive and counts from the depth the caller passes in: a walk started at 0
// covers levels 0 to 15, one started at 10 only six levels.
constexpr int kMaxDepth = 15;        // deepest level of the tree walks
constexpr int kMaxSearchDepth = 8;   // deepest level of GfxFindDirWithSearching

// A calloc'ed copy (also of an empty text) for the lists and maps.
TCHAR* Dup(const TCHAR* s, size_t n) {
  // One element more than the text is allocated and calloc zeroes it, so the memcpy of n
  // characters leaves a terminated text. The copy belongs to whoever owns the list or map and is
  // released with free, not delete.
  auto* d = static_cast<TCHAR*>(std::calloc(n + 1, sizeof(TCHAR)));
  if (d && n) std::memcpy(d, s, n * sizeof(TCHAR));
  return d;
}
TCHAR* Dup(const std::u16string& s) { return Dup(s.data(), s.size()); }

// The path less its first `baseLen` characters (all of it for 0 or less).
std::u16string_view Relative(const std::u16string& path, int baseLen) {
  std::u16string_view v(path);
  if (baseLen <= 0) return v;
  // The cut is clamped to the length because substr throws when it starts past the end. With
  // "C:\a\b.txt" and baseLen 5 the result is "b.txt"; with baseLen 50 it is empty.
  const size_t cut = static_cast<size_t>(baseLen) < v.size() ? static_cast<size_t>(baseLen) : v.size();
  return v.substr(cut);
}

// Works one code unit at a time, so the length does not change. Both sides of a comparison have to
// go through it, since the searches that follow are exact.
std::u16string Lower(std::u16string_view s) {
  std::u16string out(s);
  for (char16_t& c : out) c = totlower(c);
  return out;
}

// A subfolder as the folder text of its own walk (with '\'), or false when it
// cannot be one within 259 characters.
bool SubFolder(const std::u16string& folder, const TCHAR* name, std::u16string& out) {
  // A path that already has kMaxPath characters is refused, as the '\' added next would take it
  // over the limit. `out` may already hold the joined path when this returns false, so callers use
  // it only on true.
  if (!Join(folder, name, out) || out.size() >= kMaxPath) return false;
  out.push_back(u'\\');
  return true;
}

// The walks append names or "*.*" straight to the folder text, so the top needs its separator
// here; deeper levels get theirs as each subfolder is queued. SearchDir is the exception and adds
// its own.
std::u16string TopFolder(const TCHAR* folder) { return WithSep(Take(folder)); }

// ---- GfxTraverseFilesForAllSubsDir

struct FileWalk {
  // Cut from the front of file paths only; the paths put into `folders` stay complete.
  int baseLen;
  // An empty `include` admits every extension, and `exclude` wins over it. `skip` is one folder
  // name, compared without case at every level.
  std::u16string include, exclude, skip;
  // Must not be null, which the public function checks; the two lists after it are optional.
  std::vector<TCHAR*>* files;
  std::vector<TCHAR*>* excluded;
  std::vector<TCHAR*>* folders;
  int flags;
};

// The two tree walks read names and kinds only (no status call per entry).
void WalkFiles(int depth, const std::u16string& folder, const FileWalk& w) {
  if (depth > kMaxDepth) return;
  // Subfolders are collected first and walked after the loop, so a folder's own files come before
  // those of its subfolders in the lists.
  std::vector<std::u16string> subs;
  std::u16string path, ext;
  platform::FolderListing listing(folder);
  platform::FolderEntry e;
  while (listing.Next(e)) {
    if (e.folder) {
      // Tested before anything else, so a skipped folder is neither listed nor entered.
      if (!w.skip.empty() && tcsicmp(e.name, w.skip.c_str()) == 0) continue;
      if (!Join(folder, e.name, path)) continue;
      // Listed without a trailing '\', and also when the flags do not ask for subfolders to be
      // walked.
      if ((w.flags & GFX_TRAVERSE_FOLDERS) && w.folders) w.folders->push_back(Dup(path));
      // Room for the '\' is needed here, so a folder whose path is at the limit can be listed
      // above and still not be entered.
      if ((w.flags & GFX_TRAVERSE_SUBDIRS) && path.size() < kMaxPath) subs.push_back(path + u'\\');
      continue;
    }
    // A file for which DottedExt finds no extension is passed over, even with an empty include
    // list.
    if (!(w.flags & GFX_TRAVERSE_FILES) || !DottedExt(e.name, ext)) continue;
    if (!Join(folder, e.name, path)) continue;
    // With include ".txt." and no exclude, a .jpg file is out and a .txt file is in; adding
    // ".txt." to exclude puts the .txt file out as well.
    const bool out = (!w.include.empty() && !ListHas(w.include, ext)) || ListHas(w.exclude, ext);
    std::u16string_view rel = Relative(path, w.baseLen);
    if (!out) {
      w.files->push_back(Dup(rel.data(), rel.size()));
    } else if (w.excluded) {
      w.excluded->push_back(Dup(rel.data(), rel.size()));
    }
  }
  for (const std::u16string& sub : subs) WalkFiles(depth + 1, sub, w);
}

// ---- GfxTraverseFilesForAllSubsDir2

struct MapWalk {
  int baseLen;
  // `skip` is searched for "/name/", so each name in it needs a slash on both sides: "/bin/obj/"
  // skips bin and obj, "bin/obj" skips neither. The match is case-sensitive.
  std::u16string include, exclude, skip;
  // Keys are paths less baseLen characters, values are full paths; both are separate calloc'ed
  // copies.
  std::map<TCHAR*, TCHAR*, cmp_str>* main;
  std::map<TCHAR*, TCHAR*, cmp_str>* second;
};

// The map's key type is a non-const TCHAR*, so the lookup needs a mutable string for data().
// Equality is whatever cmp_str decides, not the pointer value.
bool MapHas(const std::map<TCHAR*, TCHAR*, cmp_str>& m, std::u16string& key) { return m.count(key.data()) != 0; }

void AddToMap(std::map<TCHAR*, TCHAR*, cmp_str>* m, std::u16string& key, const std::u16string& value) {
  // Testing before the copies are made means a dropped key allocates nothing. A null second map is
  // accepted and simply drops the file.
  if (!m || MapHas(*m, key)) return;  // a duplicate key is dropped
  m->emplace(Dup(key), Dup(value));
}

void WalkMaps(int depth, const std::u16string& folder, const MapWalk& w) {
  if (depth > kMaxDepth) return;
  std::vector<std::u16string> subs;
  std::u16string path, ext, key, marked;
  platform::FolderListing listing(folder);
  platform::FolderEntry e;
  while (listing.Next(e)) {
    if (e.folder) {
      if (!w.skip.empty()) {
        // The name is wrapped in slashes so that only a whole name matches: "/bin/" does not match
        // inside "/binary/".
        marked.assign(u"/").append(e.name).push_back(u'/');
        if (w.skip.find(marked) != std::u16string::npos) continue;
      }
      if (SubFolder(folder, e.name, path)) subs.push_back(path);
      continue;
    }
    if (!DottedExt(e.name, ext) || !Join(folder, e.name, path)) continue;
    // A file outside the include list goes into neither map, whereas WalkFiles puts such a file
    // into its excluded list.
    if (!w.include.empty() && !ListHas(w.include, ext)) continue;
    key.assign(Relative(path, w.baseLen));
    // The second map takes excluded files and also files whose key the main map already has.
    // Calling the function for two roots with the same maps, each with its own baseLen, therefore
    // leaves the first root's "a\b.txt" in the main map and sends the second root's to the other.
    if (ListHas(w.exclude, ext) || MapHas(*w.main, key)) {
      AddToMap(w.second, key, path);
    } else {
      AddToMap(w.main, key, path);
    }
  }
  for (const std::u16string& sub : subs) WalkMaps(depth + 1, sub, w);
}

// ---- GfxTraverseDirNameForAllSubsDir

struct NameWalk {
  int baseLen;
  // All three are lowered once by the public function, because WalkNames compares them with
  // lowered names and paths.
  std::u16string pattern, prefix, file;
  // Overwritten by each hit, so after a walk with several hits it holds the last one.
  TCHAR* found;
  // `byFile` selects between two searches: for folders that contain `file`, or for folders whose
  // name or path holds `pattern`. `stop` has an effect only in the first.
  bool matchPath, byFile, stop;
  std::vector<TCHAR*>* folders;
};

bool Contains(const std::u16string& text, const std::u16string& part) {
  // An empty pattern accepts every folder, which lets a search go by file name alone.
  return part.empty() || text.find(part) != std::u16string::npos;
}

void WalkNames(int depth, const std::u16string& folder, const NameWalk& w) {
  if (depth > kMaxDepth || folder.empty()) return;
  // With a file to find, this folder is a candidate when its own path holds the pattern.
  const bool candidate = w.byFile && Contains(Lower(Relative(folder, w.baseLen)), w.pattern);
  bool foundHere = false;
  std::vector<std::u16string> subs;
  std::u16string path, name;
  ForEachEntry(folder + u"*.*", false, [&](const WIN32_FIND_DATAW& d) {
    name = Lower(d.cFileName);
    if (!IsFolderEntry(d)) {
      if (candidate && name == w.file) {
        // The folder text of the walk is stored, so this result ends in '\'; the folder-name
        // search below stores its path without one.
        Put(w.found, folder);
        foundHere = true;
        return false;  // no further entries of this folder
      }
      return true;
    }
    // Folders whose name begins with the prefix are neither matched nor entered: "tmp" keeps out
    // "tmp" and "tmp_old" but not "mytmp". The test does not touch files.
    if (!w.prefix.empty() && name.compare(0, w.prefix.size(), w.prefix) == 0) return true;
    if (!Join(folder, d.cFileName, path)) return true;
    if (!w.byFile) {
      const bool match = w.pattern.empty() || Contains(name, w.pattern) ||
                         (w.matchPath && Contains(Lower(Relative(path, w.baseLen)), w.pattern));
      // Returning here keeps a matching folder out of `subs`, so matches nested inside it are not
      // reported, while its siblings still are.
      if (match) {
        Put(w.found, path);
        if (w.folders) w.folders->push_back(Dup(path));
        return true;
      }
    }
    if (path.size() < kMaxPath) subs.push_back(path + u'\\');
    return true;
  });
  // This ends only the branch below the folder that held the file. The caller's loop goes on with
  // the sibling folders.
  if (foundHere && w.stop) return;
  for (const std::u16string& sub : subs) WalkNames(depth + 1, sub, w);
}

// ---- GfxCheckFilesWithDirRecursive

struct CheckWalk {
  std::u16string include;
  std::u16string excludeBelow;  // the exclude list of every folder but the first
  // Handed to the callback unchanged, like the context.
  int callerInt;
  void* context;
  callbackdef_check_file check;
};

void WalkChecks(const std::u16string& folder, const std::u16string& exclude, const CheckWalk& w) {
  bool go = true;
  std::vector<std::u16string> subs;
  std::u16string path, dotted;
  ForEachEntry(folder + u"*.*", false, [&](const WIN32_FIND_DATAW& d) {
    if (IsFolderEntry(d)) {
      // Folders are queued before the hidden test below, so hidden folders are entered while
      // hidden files are passed over without a callback.
      if (SubFolder(folder, d.cFileName, path)) subs.push_back(path);
      return true;
    }
    if (IsHiddenEntry(d) || !Join(folder, d.cFileName, path)) return true;
    const TCHAR* dot = tcsrchr(d.cFileName, u'.');
    const bool hasExt = DottedExt(d.cFileName, dotted);
    // Being on the include list decides first, even against the exclude list. With include
    // ".cpp.h." a.cpp is checked, a.txt is not, and a name without an extension is. With no
    // include list everything is checked except what the exclude list names.
    const bool check = (hasExt && ListHas(w.include, dotted)) ||
                       ((w.include.empty() || !hasExt) && !(hasExt && ListHas(exclude, dotted)));
    // Files that are not to be checked are reported too, with 2 as the last argument instead of 0.
    // The size is the low 32 bits only, and the extension is passed without its dot, or as an
    // empty text when the name has none.
    const int r = w.check(w.context, w.callerInt, folder.c_str(), d.cFileName, dot ? dot + 1 : u"", path.c_str(),
                          d.nFileSizeLow, d.dwFileAttributes, check ? 0 : 2);
    // Only a 0 returned for a checked file stops the folder; the result for a file reported with 2
    // is ignored. The subfolders of the stopped folder are then left out as well.
    if (check && r == 0) {
      go = false;
      return false;
    }
    return true;
  });
  if (!go) return;
  for (const std::u16string& sub : subs) WalkChecks(sub, w.excludeBelow, w);
}

// ".%s." of an extension text, or empty for a null or empty one.
std::u16string Dotted(const TCHAR* exts) {
  if (!exts || !exts[0]) return {};
  // "cpp.h" becomes ".cpp.h.". A list that already begins with a dot gets two, which does no harm,
  // as ".cpp." is still found in it.
  return u"." + Lower(Take(exts)) + u".";
}

// ---- GfxFindDirWithSearching

int SearchDir(int depth, const std::u16string& folder, const std::u16string& part, const std::u16string& file,
              TCHAR* found, BOOL skipHidden) {
  if (depth > kMaxSearchDepth) return 0;
  bool hit = false;
  std::vector<std::u16string> subs;
  std::u16string path;
  // Folders are passed down without a trailing separator here, so the pattern and the Join below
  // each add one.
  ForEachEntry(folder + u"\\*.*", false, [&](const WIN32_FIND_DATAW& d) {
    if (skipHidden && IsHiddenEntry(d)) return true;
    if (!IsFolderEntry(d)) {
      // The file name must match in full, ignoring case, and the result is the folder that holds
      // it, without a trailing '\'.
      if (!file.empty() && tcsicmp(d.cFileName, file.c_str()) == 0) {
        Put(found, folder);
        hit = true;
        return false;
      }
      return true;
    }
    if (!Join(folder + u'\\', d.cFileName, path)) return true;
    // The name part may stand anywhere in the folder's name but is compared with case. Whichever
    // of the two kinds of match the listing yields first ends the search.
    if (!part.empty() && tcsstr(d.cFileName, part.c_str())) {
      Put(found, path);
      hit = true;
      return false;
    }
    subs.push_back(path);
    return true;
  });
  // A folder's own entries are all tested before any of its subfolders is opened, so a match here
  // wins over one further down.
  if (hit) return 1;
  for (const std::u16string& sub : subs) {
    // Unlike the tree walks, the first hit travels up through every level and ends the whole
    // search.
    if (SearchDir(depth + 1, sub, part, file, found, skipHidden)) return 1;
  }
  return 0;
}

// The first file (not folder) of the listing that passes `accept`.
template <class F>
bool FirstFile(const std::u16string& pattern, std::u16string& name, F&& accept) {
  // `name` is written only for a hit; on false the caller's string is as it was.
  bool hit = false;
  ForEachEntry(pattern, false, [&](const WIN32_FIND_DATAW& d) {
    if (IsFolderEntry(d) || !accept(d)) return true;
    name.assign(d.cFileName);
    hit = true;
    return false;
  });
  return hit;
}

}  // namespace

int GfxTraverseFilesForAllSubsDir(int depth, const TCHAR* folder, int baseLen, const TCHAR* includeExts,
                                  const TCHAR* excludeExts, const TCHAR* skipFolder, std::vector<TCHAR*>* files,
                                  std::vector<TCHAR*>* excludedFiles, std::vector<TCHAR*>* folders, int flags) {
  // `files` is required because WalkFiles appends to it without a test. The return value is 0 in
  // every case; results come only through the lists.
  if (!folder || !folder[0] || !files || depth > kMaxDepth) return 0;
  const FileWalk w{baseLen, Take(includeExts), Take(excludeExts), Take(skipFolder), files, excludedFiles, folders,
                   flags};
  WalkFiles(depth, TopFolder(folder), w);
  return 0;
}

int GfxTraverseFilesForAllSubsDir2(int depth, const TCHAR* folder, int baseLen, const TCHAR* includeExts,
                                   const TCHAR* excludeExts, const TCHAR* skipFolders,
                                   std::map<TCHAR*, TCHAR*, cmp_str>* mainMap,
                                   std::map<TCHAR*, TCHAR*, cmp_str>* secondMap) {
  if (!folder || !folder[0] || !mainMap || depth > kMaxDepth) return 0;
  // The skip list may name many folders: it is not cut at a path's length.
  const MapWalk w{baseLen, Take(includeExts), Take(excludeExts), skipFolders ? std::u16string(skipFolders) : u"",
                  mainMap, secondMap};
  WalkMaps(depth, TopFolder(folder), w);
  return 0;
}

int GfxTraverseDirNameForAllSubsDir(int depth, const TCHAR* folder, int baseLen, const TCHAR* pattern,
                                    const TCHAR* excludedPrefix, const TCHAR* fileName, TCHAR* found, BOOL matchPath,
                                    BOOL stop, std::vector<TCHAR*>* folders) {
  if (!folder || !folder[0] || depth > kMaxDepth) return 0;
  const std::u16string top = TopFolder(folder);
  // Without a base length the top folder's own text is cut off, so it cannot satisfy the pattern:
  // for "C:\src\" the base is 7, and "src" matches only below it.
  NameWalk w{baseLen < 1 ? static_cast<int>(top.size()) : baseLen,
             Lower(Take(pattern)),
             Lower(Take(excludedPrefix)),
             Lower(Take(fileName)),
             found,
             matchPath != FALSE,
             false,
             stop != FALSE,
             folders};
  // A file name counts only together with matchPath; otherwise it is ignored and the search goes
  // by folder name.
  w.byFile = w.matchPath && !w.file.empty();
  WalkNames(depth, top, w);
  return 0;
}

int GfxCheckFilesWithDirRecursive(const TCHAR* folder, const TCHAR* includeExts, const TCHAR* excludeExts,
                                  int callerInt, void* context, callbackdef_check_file check) {
  if (!context || !check || !folder || !folder[0]) return 0;
  std::u16string top = Take(folder);
  // The closing '.' lets the last extension match as well: ".obj.pdb" becomes ".obj.pdb.". No
  // leading dot is added here, unlike in Dotted.
  const std::u16string below = excludeExts && excludeExts[0] ? Lower(Take(excludeExts)) + u"." : u"";
  std::u16string first = below;
  const size_t star = top.find(u'*');
  if (star != std::u16string::npos) {
    // A list after '*' in the folder text replaces the exclude list for the first folder only.
    // "C:\src\*.tmp" walks "C:\src\" and excludes ".tmp." there, while its subfolders use
    // excludeExts.
    first = Lower(std::u16string_view(top).substr(star + 1)) + u".";
    top.resize(star);
  }
  if (top.empty()) return 0;
  CheckWalk w{u"", below, callerInt, context, check};
  // An include list that begins with '*' is treated as no list at all.
  if (includeExts && includeExts[0] != u'*') w.include = Dotted(includeExts);
  WalkChecks(WithSep(top), first, w);
  return 0;
}

int GfxFindDirWithSearching(int depth, const TCHAR* folder, const TCHAR* namePart, const TCHAR* fileName,
                            TCHAR* found, BOOL skipHidden) {
  if (!folder || !folder[0] || depth > kMaxSearchDepth) return 0;
  // Trailing separators are stripped because SearchDir puts in its own: "C:\" becomes "C:" and is
  // listed as "C:\*.*".
  std::u16string top = Take(folder);
  while (!top.empty() && IsSep(top.back())) top.pop_back();
  return SearchDir(depth, top, Take(namePart), Take(fileName), found, skipHidden);
}

int GfxFindDirAndFileName(const TCHAR* folder, const TCHAR* pattern, const TCHAR* fileName, TCHAR* found) {
  // Cleared before the arguments are checked, so a return of 0 never leaves an older result
  // behind.
  Put(found, u"");
  if (!folder || !folder[0] || !pattern || !pattern[0] || !fileName || !fileName[0]) return 0;
  const std::u16string top = TopFolder(folder);
  const std::u16string file = Take(fileName);
  bool hit = false;
  std::u16string candidate, path;
  // The pattern picks candidate folders and the file name is then tested in each. For "C:\app",
  // "v*" and "run.ini" a folder v1 gives the test path "C:\app\v1\run.ini", and a hit stores
  // "C:\app\v1\".
  ForEachEntry(top + Take(pattern), true, [&](const WIN32_FIND_DATAW& d) {
    if (!IsFolderEntry(d)) return true;
    // The "." entry stands for the top folder itself, so a pattern that matches it also tests the
    // file directly there.
    if (d.cFileName[0] == u'.' && d.cFileName[1] == 0) {
      candidate = top;
    } else if (!SubFolder(top, d.cFileName, candidate)) {
      return true;
    }
    if (candidate.size() + file.size() > kMaxPath) return true;
    path = candidate + file;
    const DWORD a = GetFileAttributesW(path.c_str());
    if (a == INVALID_FILE_ATTRIBUTES || (a & FILE_ATTRIBUTE_DIRECTORY)) return true;
    Put(found, candidate);
    hit = true;
    return false;
  });
  return hit ? 1 : 0;
}

int GfxFindFileByExt(const TCHAR* folder, const TCHAR* pattern, TCHAR* path) {
  if (!folder || !pattern || !pattern[0] || !path) return 0;
  // Folder and pattern are joined as they are, so the folder has to bring its own trailing
  // separator; an empty folder leaves the pattern alone.
  const std::u16string top = Take(folder);
  std::u16string name;
  if (!FirstFile(top + Take(pattern), name, [](const WIN32_FIND_DATAW&) { return true; })) return 0;
  if (top.size() + name.size() > kMaxPath) return 0;
  Put(path, top + name);
  return 1;
}

int GfxFindFirstFileWithExt(const TCHAR* folder, const TCHAR* extOrPattern, const TCHAR* excludedPart, TCHAR* path) {
  if (!folder || !folder[0] || !extOrPattern || !extOrPattern[0] || !path) return 0;
  const std::u16string top = TopFolder(folder);
  const std::u16string ext = Take(extOrPattern);
  // "txt" becomes "*.txt" in the folder, while a text that starts with '*', such as "*_1.txt", is
  // used as the whole pattern.
  const std::u16string pattern = ext[0] == u'*' ? top + ext : top + u"*." + ext;
  const std::u16string skip = Take(excludedPart);
  std::u16string name;
  const bool hit = FirstFile(pattern, name, [&](const WIN32_FIND_DATAW& d) {
    return skip.empty() || !tcsstr(d.cFileName, skip.c_str());
  });
  if (!hit || top.size() + name.size() > kMaxPath) return 0;
  Put(path, top + name);
  return 1;
}

int GfxFindOneDirOrFileWithPattern(const TCHAR* patternPath, TCHAR* fullPath, TCHAR* name, BOOL wantFolder,
                                   BOOL trailingSep, BOOL skipHidden) {
  if (!patternPath || !fullPath) return 0;
  const std::u16string pattern = Take(patternPath);
  // A '*' is required; a pattern with only '?' returns 0.
  if (pattern.find(u'*') == std::u16string::npos) return 0;
  TCHAR folder[MAX_PATH] = {0};
  // The find data carries bare names, so the folder part is split off the pattern to build the
  // full path later.
  GfxSplitFileName(pattern.c_str(), folder, nullptr, nullptr, nullptr, nullptr, u'\\', FALSE, nullptr, nullptr,
                   nullptr);
  const std::u16string top(folder);
  bool hit = false;
  std::u16string found;
  ForEachEntry(pattern, false, [&](const WIN32_FIND_DATAW& d) {
    if (skipHidden && IsHiddenEntry(d)) return true;
    if (IsFolderEntry(d) != (wantFolder != FALSE)) return true;
    found.assign(d.cFileName);
    hit = true;
    return false;
  });
  if (!hit) return 0;
  std::u16string full = top + found;
  if (wantFolder && trailingSep) full.push_back(u'\\');
  // Checked after the optional separator is added and before either output is written, so both
  // stay untouched on 0.
  if (full.size() > kMaxPath) return 0;
  Put(fullPath, full);
  Put(name, found);
  return 1;
}

namespace {

// The files (not folders) of folder + pattern into a combo box of either kind.
template <typename Combo>
int FillFilesInto(const TCHAR* folder, const TCHAR* pattern, Combo* combo, const TCHAR* firstItem, int selectIndex,
                  const TCHAR* selectName, TCHAR* selectedName, BOOL skipHidden) {
  combo->ResetContent();
  // The first item is selected as the default and stays so unless a file is picked below. It is
  // there even when no folder is given.
  if (firstItem && firstItem[0]) combo->SetCurSel(combo->AddString(firstItem));
  if (!folder || !pattern || !pattern[0]) return 0;
  int added = 0;
  bool byIndex = false;
  ForEachEntry(TopFolder(folder) + Take(pattern), false, [&](const WIN32_FIND_DATAW& d) {
    if (IsFolderEntry(d) || (skipHidden && IsHiddenEntry(d))) return true;
    const int at = combo->AddString(d.cFileName);
    if (at < 0) return true;
    ++added;
    // `added` counts only listed files, so selectIndex is 1-based and leaves out firstItem; 0
    // picks nothing. The index outranks the name: with index 3 and the name of the second file,
    // the second is selected first, then the third replaces it, and later names are ignored.
    const bool pick = added == selectIndex || (!byIndex && selectName && tcscmp(d.cFileName, selectName) == 0);
    if (pick) {
      byIndex = byIndex || added == selectIndex;
      // The position AddString returned is used rather than the count, as firstItem and a sorted
      // box shift the two apart.
      combo->SetCurSel(at);
      Put(selectedName, d.cFileName);
    }
    return true;
  });
  return added;
}

}  // namespace

int GfxFillFilesToComboBox(const TCHAR* folder, const TCHAR* pattern, CComboBox* combo, const TCHAR* firstItem,
                           int selectIndex, const TCHAR* selectName, TCHAR* selectedName, BOOL skipHidden) {
  Put(selectedName, u"");
  // The list messages need an existing window, so a combo box object without one is left alone.
  if (!combo || !combo->GetSafeHwnd()) return 0;
  return FillFilesInto(folder, pattern, combo, firstItem, selectIndex, selectName, selectedName, skipHidden);
}

int GfxXTPComboBoxFillFiles(const TCHAR* folder, const TCHAR* pattern, CXTPControlComboBox* combo,
                            const TCHAR* firstItem, int selectIndex, const TCHAR* selectName, TCHAR* selectedName,
                            BOOL skipHidden) {
  Put(selectedName, u"");
  if (!combo) return 0;
  if (folder && !folder[0]) folder = nullptr;  // no folder: nothing to list
  return FillFilesInto(folder, pattern, combo, firstItem, selectIndex, selectName, selectedName, skipHidden);
}
