// Scans of UI resource image families.
#include "ui_image_files.h"

#include <string>
#include <vector>

#include "platform/base/tchar.h"
#include "platform/fs/copy.h"
#include "platform/fs/find.h"
#include "str_path.h"

namespace {

using Str = std::u16string;

constexpr size_t kMaxPath = MAX_PATH - 1;
constexpr int kMaxDepth = 32;  // subfolder levels scanned with the recurse flag

Str Cut(Str s) {
  if (s.size() > kMaxPath) s.resize(kMaxPath);
  return s;
}

bool IsSep(char16_t c) { return c == u'\\' || c == u'/'; }

int StateBit(TCHAR letter) {
  switch (letter) {
    case u'n': return UI_IMAGE_STATE_NORMAL;
    case u'p': return UI_IMAGE_STATE_PRESSED;
    case u'f': return UI_IMAGE_STATE_FOCUSED;
    case u'd': return UI_IMAGE_STATE_DISABLED;
    case u's': return UI_IMAGE_STATE_SELECTED;
    case u'o': return UI_IMAGE_STATE_OVER;
    case u'm': return UI_IMAGE_STATE_M;
    case u'q': return UI_IMAGE_STATE_Q;
    default: return 0;
  }
}

void Add(std::vector<TCHAR*>* list, const Str& text) {
  if (list) list->push_back(tcsdup(text.c_str()));
}

bool Holds(const std::vector<TCHAR*>* list, const Str& text) {
  for (const TCHAR* t : *list)
    if (t && text == t) return true;
  return false;
}

struct Scan {
  ui_res_info_s* layout;
  TCHAR* bgName;
  tagFSIZE* size;
  std::vector<TCHAR*>* names;
  std::vector<TCHAR*>* subfolders;
  std::vector<TCHAR*>* fullPaths;
  const TCHAR* copyTarget;
  BOOL copy, lowerCase, skipNormal, recurse;
};

int ScanFolder(const Scan& s, const TCHAR* folderIn, const TCHAR* subfolderIn, const TCHAR* pattern, int* stateBits,
               int depth) {
  if (stateBits) *stateBits = 0;
  if (!folderIn || !*folderIn || !pattern || !*pattern) return 0;
  Str folder = Cut(folderIn);
  if (!IsSep(folder.back())) folder.push_back(u'\\');
  Str sub = subfolderIn ? Cut(subfolderIn) : Str();
  while (!sub.empty() && IsSep(sub.back())) sub.pop_back();
  const Str search = Cut(sub.empty() ? folder + pattern : folder + sub + u"\\" + pattern);

  int bits = 0, count = 0;
  std::vector<Str> deeper;
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW(search.c_str(), &data);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      const Str name = data.cFileName;
      if (name == u"." || name == u"..") continue;
      const Str relative = Cut(sub.empty() ? name : sub + u"\\" + name);
      if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        Add(s.subfolders, relative);
        if (s.recurse && !(data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) deeper.push_back(relative);
        continue;
      }
      const Str full = Cut(folder + relative);
      TCHAR state = 0, suffix = 0;
      GfxSplitFileName(full.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr, 0, FALSE, &state, &suffix, nullptr);
      if (s.skipNormal && (state == u'n' || suffix == u'n')) continue;
      bits |= StateBit(suffix);
      ++count;
      if (s.copy && s.copyTarget && *s.copyTarget) {
        Str flat = sub.empty() ? name : sub + u"_" + name;
        for (char16_t& c : flat)
          if (IsSep(c)) c = u'_';
        if (s.lowerCase) tcslwr(flat.data());
        Str target = s.copyTarget;
        if (!IsSep(target.back())) target.push_back(u'\\');
        CopyFileW(full.c_str(), Cut(target + flat).c_str(), FALSE);
      }
      if (s.names) {
        if (s.bgName && tcsicmp(name.c_str(), u"bg.png") == 0) tcscpy(s.bgName, relative.c_str());
        Add(s.names, relative);
      }
      if (s.fullPaths && !Holds(s.fullPaths, full)) Add(s.fullPaths, full);
    } while (FindNextFileW(find, &data));
    FindClose(find);
  }
  if (depth < kMaxDepth)
    for (const Str& d : deeper) count += ScanFolder(s, folder.c_str(), d.c_str(), pattern, nullptr, depth + 1);
  if (stateBits) *stateBits = bits;
  return count;
}

}  // namespace

int GfxCheckExistingFiles3(ui_res_info_s* layout, const TCHAR* folder, const TCHAR* subfolder, const TCHAR* pattern,
                           int* stateBits, TCHAR* bgName, tagFSIZE* size, std::vector<TCHAR*>* names,
                           std::vector<TCHAR*>* subfolders, std::vector<TCHAR*>* fullPaths, const TCHAR* copyTarget,
                           BOOL copy, int /*unused*/, BOOL lowerCase, BOOL skipNormal, BOOL recurse) {
  const Scan s{layout, bgName, size, names, subfolders, fullPaths, copyTarget, copy, lowerCase, skipNormal, recurse};
  return ScanFolder(s, folder, subfolder, pattern, stateBits, 0);
}

int GfxCheckExistingFiles_WithClockCtrl(ui_res_info_s* layout, const TCHAR* folder, const TCHAR* subfolder,
                                        const TCHAR* pattern, int* stateBits, tagFSIZE* size,
                                        std::vector<TCHAR*>* names, std::vector<TCHAR*>* subfolders,
                                        const TCHAR* copyTarget, BOOL copy, BOOL clock, int unused, BOOL lowerCase,
                                        BOOL skipNormal, BOOL recurse) {
  int count = GfxCheckExistingFiles3(layout, folder, subfolder, pattern, stateBits, nullptr, size, names, subfolders,
                                     nullptr, copyTarget, copy, unused, lowerCase, skipNormal, recurse);
  if (clock && count <= 3 && folder && *folder && pattern && *pattern) {
    for (const TCHAR* hand : {u"hour", u"minute", u"second"})
      count += GfxCheckExistingFiles3(layout, folder, hand, pattern, stateBits, nullptr, size, names, subfolders,
                                      nullptr, copyTarget, copy, unused, lowerCase, skipNormal, recurse);
  }
  return count;
}

int GfxCheckExistingFiles(ui_res_info_s* layout, const TCHAR* patternPath, int* stateBits, tagFSIZE* size,
                          std::vector<TCHAR*>* names, std::vector<TCHAR*>* subfolders, const TCHAR* copyTarget,
                          BOOL copy, BOOL clock, BOOL skipNormal, BOOL recurse) {
  if (stateBits) *stateBits = 0;
  if (!patternPath) return 0;
  const Str path = Cut(patternPath);
  size_t cut = Str::npos;
  for (size_t i = path.size(); i-- > 0;)
    if (IsSep(path[i])) {
      cut = i;
      break;
    }
  if (cut == Str::npos) return 0;
  const Str folder = path.substr(0, cut + 1), pattern = path.substr(cut + 1);
  return GfxCheckExistingFiles_WithClockCtrl(layout, folder.c_str(), nullptr, pattern.c_str(), stateBits, size, names,
                                             subfolders, copyTarget, copy, clock, 0, FALSE, skipNormal, recurse);
}
