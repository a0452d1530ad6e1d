#pragma once
// Helpers the folder walks, copies and deletions of this folder share (not
// installed): 259-character path texts, folder listings over the layer's
// FindFirstFile/FindNextFile, and the ".ext." lists of extensions.
#include <string>
#include <string_view>

#include "platform/base/tchar.h"
#include "platform/base/types.h"
#include "platform/fs/find.h"

namespace brennic_files {

constexpr size_t kMaxPath = MAX_PATH - 1;  // characters of a path buffer without its NUL

// The text cut at 259 characters (empty for null).
inline std::u16string Take(const TCHAR* text) {
  std::u16string s;
  if (!text) return s;
  for (size_t i = 0; text[i] && i < kMaxPath; ++i) s.push_back(text[i]);
  return s;
}

// The path when it fits in 259 characters, else empty (null too): an
// operation that changes files refuses a longer path rather than act on the
// other entry that a cut path would name.
inline std::u16string Whole(const TCHAR* path) {
  std::u16string s;
  if (!path) return s;
  for (size_t i = 0; path[i]; ++i) {
    if (i == kMaxPath) return {};
    s.push_back(path[i]);
  }
  return s;
}

// Copies at most 259 characters and the NUL to a caller's path buffer.
inline void Put(TCHAR* out, std::u16string_view s) {
  if (!out) return;
  const size_t n = s.size() < kMaxPath ? s.size() : kMaxPath;
  for (size_t i = 0; i < n; ++i) out[i] = s[i];
  out[n] = 0;
}

inline bool IsSep(char16_t c) { return c == u'\\' || c == u'/'; }

// The folder with a trailing '\' unless it ends in '\' or '/' already.
inline std::u16string WithSep(std::u16string folder) {
  if (!folder.empty() && !IsSep(folder.back())) folder.push_back(u'\\');
  return folder;
}

inline bool IsDots(const TCHAR* name) {
  return name[0] == u'.' && (name[1] == 0 || (name[1] == u'.' && name[2] == 0));
}

inline bool IsFolderEntry(const WIN32_FIND_DATAW& d) { return (d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }
inline bool IsHiddenEntry(const WIN32_FIND_DATAW& d) { return (d.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) != 0; }
inline bool IsLinkEntry(const WIN32_FIND_DATAW& d) { return (d.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0; }

// Hands every entry of the listing `pattern` (folder and name pattern) to
// fn(const WIN32_FIND_DATAW&), the "." and ".." entries only with `dots`;
// fn returns false to end the listing. A folder that cannot be listed gives
// nothing.
template <class F>
void ForEachEntry(const std::u16string& pattern, bool dots, F&& fn) {
  WIN32_FIND_DATAW d;
  HANDLE h = FindFirstFileW(pattern.c_str(), &d);
  if (h == INVALID_HANDLE_VALUE) return;
  do {
    if (!dots && IsDots(d.cFileName)) continue;
    if (!fn(static_cast<const WIN32_FIND_DATAW&>(d))) break;
  } while (FindNextFileW(h, &d));
  FindClose(h);
}

// The path folder + name, or false when it would pass 259 characters (a cut
// path would name another entry, so such an entry is passed over).
inline bool Join(const std::u16string& folder, const TCHAR* name, std::u16string& out) {
  const size_t n = tcslen(name);
  if (folder.size() + n > kMaxPath) return false;
  out.assign(folder);
  out.append(name, n);
  return true;
}

// ".ext." of the name's last extension in lower case (the text after its
// last '.'); false for a name without '.'.
inline bool DottedExt(const TCHAR* name, std::u16string& out) {
  const TCHAR* dot = tcsrchr(name, u'.');
  if (!dot) return false;
  out.assign(u".");
  for (const TCHAR* p = dot + 1; *p; ++p) out.push_back(totlower(*p));
  out.push_back(u'.');
  return true;
}

// Whether a list of extensions such as ".cpp.h." holds the ".ext." text.
inline bool ListHas(const std::u16string& list, const std::u16string& dottedExt) {
  return !list.empty() && list.find(dottedExt) != std::u16string::npos;
}

inline bool SameNoCase(const TCHAR* a, const TCHAR* b) { return a && b && tcsicmp(a, b) == 0; }

}  // namespace brennic_files
