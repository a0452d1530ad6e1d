// Path names taken apart and put together. Every function works on a copy of
// the path cut to 259 characters, so that no output written into a caller's
// MAX_PATH buffer can grow past 260 characters.
#include "str_path.h"

#include <cstring>
#include <string>
#include <string_view>

#include "platform/base/codepage.h"
#include "platform/fs/path.h"

namespace {

constexpr size_t kMaxPath = MAX_PATH - 1;  // characters of a path, without the NUL
constexpr size_t npos = std::string::npos;

template <class C>
using Str = std::basic_string<C>;

template <class C>
Str<C> Take(const C* path) {
  Str<C> s;
  if (!path) return s;
  for (size_t i = 0; path[i] && i < kMaxPath; ++i) s.push_back(path[i]);
  return s;
}

// Writes a text into a MAX_PATH buffer (cut to 259 characters).
template <class C>
void Put(C* out, const Str<C>& s) {
  if (!out) return;
  size_t n = s.size() < kMaxPath ? s.size() : kMaxPath;
  memcpy(out, s.data(), n * sizeof(C));
  out[n] = 0;
}

template <class C>
void Clear(C* out) {
  if (out) out[0] = 0;
}

template <class C>
void PutChar(C* out, C c) {
  if (out) *out = c;
}

// The last '/', else the last '\' (npos when neither occurs).
template <class C>
size_t LastSeparator(const Str<C>& s) {
  size_t i = s.rfind(static_cast<C>('/'));
  return i != npos ? i : s.rfind(static_cast<C>('\\'));
}

template <class C>
C Lower(C c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<C>(c + 32) : c;
}

bool ExtStartsReplacing(char16_t c) { return c == '.' || c == '-' || c == '_'; }

// ------------------------------------------------------------ the full split

template <class C>
int SplitFileName(const C* path, C* folder, C* name, C* parent, C* title, C* ext, C sep, BOOL extWithDot,
                  C* stateLetter, C* suffixLetter, C* lastFolderName) {
  Clear(name);
  Clear(parent);
  Clear(lastFolderName);
  PutChar(stateLetter, C(0));
  PutChar(suffixLetter, C(0));
  if (!path) {
    Clear(folder);
    Clear(title);
    Clear(ext);
    return 0;
  }
  Str<C> p = Take(path);
  const size_t i = LastSeparator(p);
  Str<C> nameText;
  size_t nameStart = 0;  // index of the name in the path
  int result = 0;
  if (i == npos) {
    Clear(folder);
    nameText = p;
    Put(name, nameText);
  } else {
    result = static_cast<int>(i);
    if (i + 1 == p.size()) p.resize(i);  // a trailing separator: no name
    Str<C> folderText = p.substr(0, i);
    Str<C> folderOut = folderText;
    if (sep && i > 0 && folderOut.back() != sep) folderOut.push_back(sep);
    Put(folder, folderOut);

    const size_t j = LastSeparator(folderText);
    if (j == npos) {
      Put(lastFolderName, folderText);
    } else {
      Put(lastFolderName, folderText.substr(j + 1));
      Str<C> parentText = folderText.substr(0, j + 1);
      if (sep && sep != folderText[j]) parentText.push_back(sep);
      Put(parent, parentText);
    }
    nameStart = i + 1;
    nameText = nameStart <= p.size() ? p.substr(nameStart) : Str<C>();
    Put(name, nameText);
  }

  const size_t k = nameText.rfind(static_cast<C>('.'));
  if (k == npos) {
    Put(title, nameText);
    Clear(ext);
    return result;
  }
  Str<C> titleText = nameText.substr(0, k);
  Str<C> extText = nameText.substr(extWithDot ? k : k + 1);
  // The letters are read where the '.' stands at index 4 or later of the
  // path, so that the marks of a bare short name ("a.p.png") are not read.
  const size_t kp = nameStart + k;
  if (kp > 3 && k >= 2) {
    if (p[kp - 2] == '.') {
      const C letter = p[kp - 1];
      PutChar(stateLetter, letter);
      const Str<C> afterDot = nameText.substr(k + 1);
      const bool png = afterDot.size() >= 3 && Lower(afterDot[0]) == 'p' && Lower(afterDot[1]) == 'n' &&
                       Lower(afterDot[2]) == 'g';
      if (letter == '9' && png) {
        titleText = nameText.substr(0, k - 2);
        if (kp > 4 && k >= 4 && p[kp - 4] == '_') PutChar(suffixLetter, p[kp - 3]);
      }
    } else if (p[kp - 2] == '_') {
      PutChar(suffixLetter, p[kp - 1]);
    }
  }
  Put(title, titleText);
  Put(ext, extText);
  return result;
}

// ------------------------------------------------------------ single pieces

template <class C>
int FileNameOf(const C* path, C* name) {
  if (!path || !name) return 0;
  Str<C> p = Take(path);
  const size_t i = LastSeparator(p);
  if (i == npos) return 0;
  Put(name, p.substr(i + 1));
  return 1;
}

template <class C>
Str<C> TitleOf(const Str<C>& p, int skip) {
  size_t i = p.rfind(static_cast<C>('\\'));
  Str<C> name = i == npos ? p : p.substr(i + 1);
  size_t s = skip > 0 ? static_cast<size_t>(skip) : 0;
  name = s < name.size() ? name.substr(s) : Str<C>();
  size_t dot = name.rfind(static_cast<C>('.'));
  if (dot != npos) name.resize(dot);
  return name;
}

template <class C>
Str<C> FolderOf(const Str<C>& p, BOOL keepSep, bool* found) {
  const size_t i = LastSeparator(p);
  *found = i != npos;
  if (i == npos) return Str<C>();
  return p.substr(0, keepSep ? i + 1 : i);
}

// Position of the extension's '.' (a '.' after the last '\'), or npos.
template <class C>
size_t ExtDot(const Str<C>& p) {
  const size_t dot = p.rfind(static_cast<C>('.'));
  if (dot == npos) return npos;
  const size_t bs = p.rfind(static_cast<C>('\\'));
  if (bs != npos && bs > dot) return npos;
  return dot;
}

template <class C>
const C* FileExt(const C* path, C* ext, BOOL withDot, C* stateLetter) {
  Clear(ext);
  PutChar(stateLetter, C(0));
  if (!path) return nullptr;
  Str<C> p = Take(path);
  const size_t dot = ExtDot(p);
  if (dot == npos) return nullptr;
  const size_t at = withDot ? dot : dot + 1;
  Put(ext, p.substr(at));
  if (dot >= 3 && p[dot - 2] == '.') PutChar(stateLetter, p[dot - 1]);
  return path + at;
}

template <class C>
int ReplaceCurFileExt(C* path, const C* newExt, C sep) {
  if (!path || !newExt || !*newExt) return 0;
  Str<C> p = Take(path);
  const size_t dot = ExtDot(p);
  if (dot == npos) return 0;
  const Str<C> e(newExt);
  const bool replacing = ExtStartsReplacing(e[0]);
  Str<C> r;
  if (dot == 0) {
    // A name such as ".profile": the extension is added, not replaced.
    r = p;
    if (!replacing) r.push_back(sep == '_' ? C('_') : C('.'));
    r += e;
  } else {
    r = p.substr(0, dot);
    if (!replacing && sep) r.push_back(sep);
    r += e;
  }
  if (r.size() > kMaxPath) return 0;  // would not fit the caller's path buffer
  Put(path, r);
  return 1;
}

template <class C>
int ReplaceFileExt2(const C* path, C* out, const C* newExt, C* pathNoExt, C* oldExt, BOOL keepDot, C* stateLetter,
                    C sep) {
  if (!out) return 0;
  const Str<C> p = Take(path);  // copied first: `out` may be `path`
  Clear(out);
  PutChar(stateLetter, C(0));
  Clear(pathNoExt);
  Clear(oldExt);
  if (!path) return 0;
  const size_t dot = p.rfind(static_cast<C>('.'));
  if (dot == npos) return 0;
  const size_t bs = p.rfind(static_cast<C>('\\'));
  if (bs != npos) Put(pathNoExt, p.substr(0, keepDot ? dot + 1 : dot));
  Put(oldExt, p.substr(dot + 1));
  if (bs != npos && bs > dot) return 0;
  const Str<C> e = newExt ? Str<C>(newExt) : Str<C>();
  const bool replacing = !e.empty() && ExtStartsReplacing(e[0]);
  Str<C> r;
  if (dot == 0) {
    r = p;
    if (!replacing) r.push_back(sep == '_' || sep == '-' ? C('_') : C('.'));
    r += e;
  } else {
    r = p.substr(0, dot);
    if (!replacing && sep) r.push_back(sep);
    r += e;
    const size_t minimum = replacing ? 4 : 3;
    if (dot >= minimum && p[dot - 2] == '.') PutChar(stateLetter, p[dot - 1]);
  }
  if (r.size() > kMaxPath) return 0;
  Put(out, r);
  return 1;
}

template <class C>
int ParentFolder(const C* path, C* out, BOOL keepSep) {
  if (!out) return 0;
  Clear(out);
  if (!path) return 0;
  const Str<C> p = Take(path);
  size_t i = LastSeparator(p);
  if (i == npos) return 0;
  if (i + 1 == p.size()) {
    // A trailing separator: the folder holding it ends at the '\' before it.
    i = i == 0 ? npos : p.rfind(static_cast<C>('\\'), i - 1);
    if (i == npos) return 0;
  }
  Put(out, p.substr(0, keepSep ? i + 1 : i));
  return 1;
}

}  // namespace

// ------------------------------------------------------------ exports

int GfxSplitFileName(const TCHAR* path, TCHAR* folder, TCHAR* name, TCHAR* parent, TCHAR* title, TCHAR* ext,
                     TCHAR sep, BOOL extWithDot, TCHAR* stateLetter, TCHAR* suffixLetter, TCHAR* lastFolderName) {
  return SplitFileName(path, folder, name, parent, title, ext, sep, extWithDot, stateLetter, suffixLetter,
                       lastFolderName);
}

int GetFileName(const TCHAR* path, TCHAR* name) { return FileNameOf(path, name); }

int GetFileNameA(const TCHAR* path, char* name) {
  if (!name) return 0;
  name[0] = 0;
  if (!path) return 0;
  std::string a = platform::WideToAnsi(Take(path));
  if (a.size() > kMaxPath) a.resize(kMaxPath);
  return FileNameOf(a.c_str(), name);
}

int GfxGetFileNameA(const char* path, char* name) { return FileNameOf(path, name); }

int GfxGetFileTitle(const TCHAR* path, int skip, TCHAR* title) {
  if (!path || !title) return 0;
  Put(title, TitleOf(Take(path), skip));
  return 1;
}

int GfxGetFolderNameA(const TCHAR* path, char* out, BOOL keepSep) {
  if (!out) return 0;
  out[0] = 0;
  if (!path) return 0;
  bool found = false;
  std::u16string f = FolderOf(Take(path), keepSep, &found);
  if (!found) return 0;
  Put(out, platform::WideToAnsi(f));
  return 1;
}

int GfxGetParentFolder(const TCHAR* path, TCHAR* out, BOOL keepSep) { return ParentFolder(path, out, keepSep); }

const TCHAR* GfxGetFileExt(const TCHAR* path, TCHAR* ext, BOOL withDot, TCHAR* stateLetter) {
  return FileExt(path, ext, withDot, stateLetter);
}

const char* GfxGetFileExtA(const char* path, char* ext, BOOL withDot, char* stateLetter) {
  return FileExt(path, ext, withDot, stateLetter);
}

int GfxReplaceCurFileExt(TCHAR* path, const TCHAR* newExt, TCHAR sep) { return ReplaceCurFileExt(path, newExt, sep); }

int GfxReplaceCurFileExtA(char* path, const char* newExt, char sep) { return ReplaceCurFileExt(path, newExt, sep); }

int GfxReplaceFileExt2(const TCHAR* path, TCHAR* out, const TCHAR* newExt, TCHAR* pathNoExt, TCHAR* oldExt,
                       BOOL keepDot, TCHAR* stateLetter, TCHAR sep) {
  return ReplaceFileExt2(path, out, newExt, pathNoExt, oldExt, keepDot, stateLetter, sep);
}

int GfxReplaceFileExt(const TCHAR* path, TCHAR* out, const TCHAR* newExt, TCHAR sep) {
  return ReplaceFileExt2<TCHAR>(path, out, newExt, nullptr, nullptr, FALSE, nullptr, sep);
}

int GfxGetExeDir(TCHAR* out, BOOL keepSep) {
  if (!out) return 0;
  std::u16string dir = platform::ProgramFolderW();  // ends in '\'
  if (!keepSep && dir.size() > 1) dir.pop_back();
  Put(out, dir);
  return 1;
}

// ------------------------------------------------------------ text-object forms

std::u16string GetFileName(const std::u16string& path) {
  const size_t i = LastSeparator(path);
  return i == npos ? path : path.substr(i + 1);
}

std::u16string GfxGetFileTitle(const std::u16string& path, int skip) { return TitleOf(path, skip); }

int GfxGetFileTitle(const TCHAR* path, TCHAR* folder, TCHAR* name, TCHAR* title, TCHAR* ext, BOOL keepSep) {
  Clear(folder);
  Clear(name);
  Clear(title);
  Clear(ext);
  if (!path) return 0;
  const std::u16string p = Take(path);
  const size_t i = p.rfind(u'\\');
  if (i == npos) return 0;
  Put(folder, p.substr(0, keepSep ? i + 1 : i));
  const std::u16string n = p.substr(i + 1);
  Put(name, n);
  const size_t dot = n.rfind(u'.');
  if (dot != npos) {
    Put(title, n.substr(0, dot));
    Put(ext, n.substr(dot + 1));
  }
  return 1;
}

std::u16string GfxGetFolderName(const std::u16string& path, BOOL keepSep) {
  bool found = false;
  return FolderOf(path, keepSep, &found);
}

std::u16string GfxReplaceFileExt(const std::u16string& path, const TCHAR* newExt) {
  TCHAR out[MAX_PATH];
  if (!GfxReplaceFileExt(path.c_str(), out, newExt, u'.')) return std::u16string();
  return out;
}

std::u16string GfxFitPathLength(const std::u16string& path, size_t maxChars, const std::u16string& tail) {
  const size_t npos = std::u16string::npos;
  const size_t sep = path.find_last_of(u"\\/");
  const size_t nameAt = sep == npos ? 0 : sep + 1;
  size_t dot = path.rfind(u'.');
  if (dot == npos || dot < nameAt) dot = path.size();
  const std::u16string ext = path.substr(dot);
  if (path.size() + tail.size() <= maxChars) return path.substr(0, dot) + tail + ext;
  // The title is cut from its end; at least one of its characters stays.
  if (nameAt + tail.size() + ext.size() >= maxChars) return std::u16string();
  size_t keep = maxChars - tail.size() - ext.size();
  if (keep > nameAt && keep < path.size() && path[keep] >= 0xDC00 && path[keep] <= 0xDFFF &&
      path[keep - 1] >= 0xD800 && path[keep - 1] <= 0xDBFF)
    --keep;
  if (keep <= nameAt) return std::u16string();
  return path.substr(0, keep) + tail + ext;
}
