// Zip find-and-replace tools: format checks, entry replacement, the skip list
// and the folder walk. One session per process, without locks.
#include "zip_find_replace.h"

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "file_data.h"
#include "platform/base/codepage.h"
#include "platform/base/tchar.h"
#include "platform/fs/copy.h"
#include "platform/fs/files.h"
#include "platform/fs/find.h"
#include "platform/fs/path.h"
#include "platform/kits/zip.h"
#include "str_split_lists.h"

static_assert(sizeof(find_replace_option_s) == 4468, "the option record crosses libraries");
static_assert(offsetof(find_replace_option_s, baseFolder) == 0x410);
static_assert(offsetof(find_replace_option_s, skipPath) == 0x618);
static_assert(offsetof(find_replace_option_s, word0820) == 0x820);
static_assert(offsetof(find_replace_option_s, skipPrefix) == 0xA28);
static_assert(offsetof(find_replace_option_s, skipExtensions) == 0xC30);
static_assert(offsetof(find_replace_option_s, walkFlags) == 0x111C);
static_assert(offsetof(find_replace_option_s, initialised) == 0x115D);
static_assert(offsetof(find_replace_option_s, stepOption) == 0x115E);
static_assert(offsetof(find_replace_option_s, value1160) == 0x1160);
static_assert(offsetof(find_replace_option_s, filesProcessed) == 0x1164);
static_assert(offsetof(find_replace_option_s, filesSeen) == 0x116C);
static_assert(offsetof(find_replace_option_s, value1170) == 0x1170);

namespace {

using Text = std::u16string;

constexpr char16_t kCompatible[] = u"*.zip;*.docx;*.xlsx;*.pptx;*.ipa;*.z;*.apk;*.jar;";

struct Module {
  find_replace_option_s option{};
  std::vector<TCHAR*> skipList;      // file-name patterns as loaded
  std::vector<TCHAR*> skipList2;     // the same in lower case: titles match without regard to case
  std::vector<TCHAR*> findList;      // find texts
  std::vector<TCHAR*> replaceList;   // their replacements
  HZIP output = nullptr;             // the open output archive
};

Module& M() {
  static Module m;
  return m;
}

void FreeList(std::vector<TCHAR*>& list) {
  for (TCHAR* t : list) std::free(t);
  list.clear();
}

TCHAR* HeapText(const Text& t) {
  auto* p = static_cast<TCHAR*>(std::calloc(t.size() + 1, sizeof(TCHAR)));
  if (p && !t.empty()) std::memcpy(p, t.data(), t.size() * sizeof(TCHAR));
  return p;
}

// A text of a fixed field of the record, never read past the field.
Text Field(const TCHAR* field, size_t room) {
  size_t n = 0;
  while (n < room && field[n]) ++n;
  return Text(field, n);
}

std::string U8(const Text& t) { return platform::WideToUtf8(t); }

char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

Text LowerText(Text t) {
  for (auto& c : t) c = Lower(c);
  return t;
}

bool IsSep(char16_t c) { return c == u'\\' || c == u'/'; }

Text WithSep(const Text& folder) {
  if (folder.empty() || IsSep(folder.back())) return folder;
  return folder + (folder.find(u'\\') != Text::npos ? u'\\' : u'/');
}

// Entry names compared without regard to (ASCII) case, '\' read as '/'.
bool SameEntryName(const Text& a, const Text& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char16_t x = Lower(a[i] == u'\\' ? u'/' : a[i]);
    char16_t y = Lower(b[i] == u'\\' ? u'/' : b[i]);
    if (x != y) return false;
  }
  return true;
}

// Makes every missing level of the folder; false when one cannot be made.
bool MakeFolders(const Text& folder) {
  Text path;
  for (size_t i = 0; i < folder.size(); ++i) {
    path.push_back(folder[i]);
    const bool end = i + 1 == folder.size() || IsSep(folder[i + 1]);
    if (!end || IsSep(folder[i]) || path == u"." || path == u"..") continue;
    if (path.size() == 2 && path[1] == u':') continue;  // a drive
    const DWORD attr = GetFileAttributesW(path.c_str());
    if (attr != INVALID_FILE_ATTRIBUTES) {
      if (!(attr & FILE_ATTRIBUTE_DIRECTORY)) return false;
      continue;
    }
    if (!CreateDirectoryW(path.c_str(), nullptr)) {
      const DWORD again = GetFileAttributesW(path.c_str());
      if (again == INVALID_FILE_ATTRIBUTES || !(again & FILE_ATTRIBUTE_DIRECTORY)) return false;
    }
  }
  return true;
}

// The name transform of the renaming flags: no renaming is defined, so it
// gives an empty text and nothing is renamed.
Text TransformName(const Text&) { return Text(); }

template <typename... A>
void Printf(const char* format, A... args) {
  std::printf(format, args...);
  std::fflush(stdout);
}

struct Folder {
  Text input;     // input path, ending in a separator
  Text relative;  // relative folder, ending in a separator
};

struct File {
  Text path;
  Text name;
  Text title;
  Text ext;
};

// Whether the walk leaves the file out.
// `skipList` holds the lower-case patterns.
bool Skipped(const find_replace_option_s& o, std::vector<TCHAR*>& skipList, const File& f) {
  const Text skipPath = Field(o.skipPath, 260);
  if (!skipPath.empty() && tcsicmp(skipPath.c_str(), f.path.c_str()) == 0) return true;
  if (f.ext.empty()) return false;  // the lists look at files with an extension only
  if (o.walkFlags & ZIP_WALK_SKIP_EXT) {
    const Text entry = u"*." + LowerText(f.ext) + u"*";
    if (Field(o.skipExtensions, 630).find(entry) != Text::npos) return true;
  }
  if (!skipList.empty() && StrIsFileNameDetected2(&skipList, LowerText(f.title).c_str(), f.ext.c_str())) return true;
  if (o.walkFlags & ZIP_WALK_SKIP_PREFIX) {
    const Text prefix = Field(o.skipPrefix, 260);
    if (!prefix.empty() && f.title.size() >= prefix.size() &&
        tcsnicmp(f.title.c_str(), prefix.c_str(), prefix.size()) == 0)
      return true;
  }
  return false;
}

int Walk(const Text& inputIn, const Text& relativeIn, const Text& filter, const Text& outputBaseIn, int printFlags) {
  Module& m = M();
  find_replace_option_s& o = m.option;
  const Text input = WithSep(inputIn);
  const Text relative = WithSep(relativeIn);
  const bool inPlace = o.walkFlags & ZIP_WALK_IN_PLACE;
  const Text output = inPlace ? input : WithSep(WithSep(outputBaseIn) + relative);
  if (!inPlace && !MakeFolders(output)) {
    Printf(">> Cannot create Output folder : %s\n", U8(output).c_str());
    return 0;
  }
  const Text pattern = input + (filter.empty() ? Text(u"*.*") : u"*." + filter);
  if (printFlags & ZIP_PRINT_FOLDER) Printf("--(Input Folder)-- : %s\n", U8(input).c_str());

  std::vector<Folder> folders;
  std::vector<File> files;
  WIN32_FIND_DATAW fd;
  HANDLE h = FindFirstFileW(pattern.c_str(), &fd);
  if (h != INVALID_HANDLE_VALUE) {
    do {
      const Text name = Field(fd.cFileName, MAX_PATH);
      if (name.empty() || name == u"." || name == u"..") continue;
      if ((fd.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) && !(o.walkFlags & ZIP_WALK_HIDDEN)) continue;
      if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        if (!(o.walkFlags & ZIP_WALK_SUBFOLDERS) || tcsicmp(name.c_str(), u"cvs") == 0 ||
            tcsicmp(name.c_str(), u".svn") == 0)
          continue;
        Text folderName = name;
        if (o.walkFlags & ZIP_WALK_RENAME_FOLDERS) {
          const Text renamed = TransformName(name);
          if (!renamed.empty() && renamed != name) {
            if (!MoveFileW((input + name).c_str(), (input + renamed).c_str())) {
              if (printFlags & ZIP_PRINT_RENAME)
                Printf("rename(%d,%d) : %s > : %s\n", -1, static_cast<int>(GetLastError()),
                       U8(input + name).c_str(), U8(input + renamed).c_str());
              continue;
            }
            folderName = renamed;
          }
        }
        folders.push_back({input + folderName + u"/", relative + folderName + u"/"});
        continue;
      }
      File f;
      f.name = name;
      f.path = input + name;
      const size_t dot = name.rfind(u'.');
      f.title = dot == Text::npos ? name : name.substr(0, dot);
      f.ext = dot == Text::npos ? Text() : name.substr(dot + 1);
      if (!Skipped(o, m.skipList2, f)) files.push_back(std::move(f));
    } while (FindNextFileW(h, &fd));
    FindClose(h);
  }

  int collected = 0;
  for (File& f : files) {
    ++collected;
    const int counter = ++o.filesSeen;
    if (tcsicmp(f.ext.c_str(), u"zip") == 0) {
      if (printFlags & ZIP_PRINT_FAIL) Printf("%d> *Zip File was skipped*(%s)\n", counter, U8(f.path).c_str());
      continue;
    }
    Text outName = f.name;
    if (o.walkFlags & ZIP_WALK_RENAME_FILES) {
      const Text renamed = TransformName(f.name);
      if (!renamed.empty() && renamed != f.name) outName = renamed;
    }
    Text inputPath = f.path;
    const Text outPath = output + outName;
    if (inPlace && outName != f.name) {
      // In place a renamed file is moved first and worked on under its new name.
      if (MoveFileW(f.path.c_str(), outPath.c_str())) inputPath = outPath;
    }
    int code = 0;
    const auto start = std::chrono::steady_clock::now();
    const int written = ZipFindAndReplaceFromTextFile(inputPath.c_str(), outPath.c_str(), (relative + f.name).c_str(),
                                                      o.stepOption, f.ext.c_str(), &code);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double kib = written / 1024.0;
    if (written > 0) {
      ++o.filesProcessed;
      if (printFlags & ZIP_PRINT_DONE) {
        if (code == -4)
          Printf("%d> \t*Same File* (%s%s : %.2lfKB)\n", counter, U8(relative).c_str(), U8(f.name).c_str(), kib);
        else
          Printf("%d> %s%s -> %s (%.2lfKB/%.2lfs)\n", counter, U8(relative).c_str(), U8(f.name).c_str(),
                 U8(outPath).c_str(), kib, seconds);
      }
    } else if (printFlags & ZIP_PRINT_FAIL) {
      if (code == -4)
        Printf("%d> \t*Same File* (%s%s : %.2lfKB)\n", counter, U8(relative).c_str(), U8(f.name).c_str(), kib);
      else
        Printf("%d> *Fail*(%d, 0x%X) (%s)\n", counter, code, static_cast<unsigned>(code), U8(outPath).c_str());
    }
  }
  for (const Folder& sub : folders) collected += Walk(sub.input, sub.relative, filter, outputBaseIn, 3);
  return collected;
}

}  // namespace

int ZipInitFindReplaceModule() {
  Module& m = M();
  if (m.output) {
    ZipClose(m.output);
    m.output = nullptr;
  }
  std::memset(&m.option, 0, sizeof m.option);
  m.option.initialised = 1;
  m.option.stepOption = 1;
  FreeList(m.skipList);
  FreeList(m.skipList2);
  FreeList(m.findList);
  FreeList(m.replaceList);
  return 0;
}

int ZipClearFindReplaceModule() {
  Module& m = M();
  if (m.output) {
    ZipClose(m.output);
    m.output = nullptr;
  }
  FreeList(m.skipList);
  FreeList(m.skipList2);
  FreeList(m.findList);
  FreeList(m.replaceList);
  return 0;
}

find_replace_option_s* ZipGetFindReplaceOption() { return &M().option; }

void ZipSetFindReplaceOption(const find_replace_option_s* option) {
  if (option && option != &M().option) std::memcpy(&M().option, option, sizeof *option);
}

int ZipIsCompatibleFileFormat(const TCHAR* path) {
  if (!path) return 0;
  const Text p(path);
  const size_t sep = p.find_last_of(u"\\/");
  const size_t dot = p.rfind(u'.');
  if (dot == Text::npos || (sep != Text::npos && dot < sep)) return 0;
  const Text ext = p.substr(dot + 1);
  // An extension holding the list's own marks would match across entries.
  if (ext.empty() || ext.find_first_of(u"*;") != Text::npos) return 0;
  return Text(kCompatible).find(u"*." + ext + u";") != Text::npos ? 1 : 0;
}

int ZipIsValidFileBuffer(const BYTE* bytes) {
  if (!bytes) return 0;
  return bytes[0] == 'P' && bytes[1] == 'K' && bytes[2] >= 1 && bytes[2] <= 254 ? 1 : 0;
}

int ZipIsValidFileHeader(const TCHAR* path) {
  if (!path || !*path) return 0;
  FILE* f = std::fopen(platform::NativePath(path).c_str(), "rb");
  if (!f) return 0;
  BYTE head[4] = {};
  const size_t n = std::fread(head, 1, sizeof head, f);  // four bytes: longer than three
  std::fclose(f);
  return n > 3 && ZipIsValidFileBuffer(head) ? 1 : 0;
}

int ZipReplaceFileInZipBuffer(const BYTE* archive, int length, const TCHAR* outputPath, const TCHAR* entryName,
                              const BYTE* content, int contentLength, const char* password) {
  if (!archive || length <= 0 || !outputPath || !*outputPath || !entryName || !*entryName || contentLength < 0 ||
      (!content && contentLength > 0))
    return 0;
  try {
    HZIP src = ZipOpenBuffer(archive, static_cast<unsigned>(length), password);
    if (!src) return 0;
    HZIP out = ZipCreate(outputPath, password);
    if (!out) {
      UnzipClose(src);
      return 0;
    }
    Printf("Output File : %s\n------------------------------\n", U8(outputPath).c_str());
    const Text wanted(entryName);
    bool ok = true;
    bool found = false;
    ZIPENTRY e;
    ok = ZipGetItem(src, -1, &e) == ZR_OK;
    const int count = ok ? e.index : 0;
    for (int i = 0; ok && i < count; ++i) {
      if (ZipGetItem(src, i, &e) != ZR_OK) {
        ok = false;
        break;
      }
      const Text name = Field(e.name, 260);
      if (e.attr & 0x10u) {
        ZRESULT r = ZipCopyItem(out, src, i);
        if (r == ZR_UNSUPPORTED) r = ZipAddBuffer(out, (name.back() == u'/' ? name : name + u"/").c_str(), "", 0, 1);
        ok = r == ZR_OK;
        continue;
      }
      if (SameEntryName(name, wanted)) {
        found = true;
        if (content) ok = ZipAddBuffer(out, name.c_str(), content, static_cast<unsigned>(contentLength), 1) == ZR_OK;
        continue;
      }
      ZRESULT r = ZipCopyItem(out, src, i);
      if (r == ZR_UNSUPPORTED) {
        // Enciphered items (and a writer with a password): unpacked and added again.
        // The declared sizes are only claims: the packed data lie inside the
        // archive, and deflate cannot pack more than about 1,032 to 1, so a larger
        // claim is a damaged item, not a buffer to allocate.
        if (e.unc_size < 0 || e.unc_size > 0x7FFFFFFF || e.comp_size < 0 || e.comp_size > length ||
            e.unc_size > e.comp_size * 1100 + 65536) {
          ok = false;
          break;
        }
        std::vector<BYTE> data(static_cast<size_t>(e.unc_size) + 1);
        r = UnzipItemBuffer(src, i, data.data(), static_cast<unsigned>(data.size()));
        if (r == ZR_OK) r = ZipAddBuffer(out, name.c_str(), data.data(), static_cast<unsigned>(e.unc_size), 1);
      }
      ok = r == ZR_OK;
    }
    if (ok && !found && content)
      ok = ZipAddBuffer(out, wanted.c_str(), content, static_cast<unsigned>(contentLength), 1) == ZR_OK;
    // A copy that stopped is not written: no partial archive, an existing output stays.
    if (!ok)
      ZipDiscard(out);
    else if (ZipClose(out) != ZR_OK)
      ok = false;
    UnzipClose(src);
    return ok ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

int ZipReplaceFile(const TCHAR* archivePath, const TCHAR* outputPath, const TCHAR* entryName, const BYTE* content,
                   int contentLength, const char* password) {
  if (!archivePath || !*archivePath) return 0;
  char* data = nullptr;
  const int n = GfxLoadFileData(archivePath, &data, nullptr);
  if (n <= 0 || !data) {
    std::free(data);
    return 0;
  }
  const int r = ZipReplaceFileInZipBuffer(reinterpret_cast<const BYTE*>(data), n, outputPath, entryName, content,
                                          contentLength, password);
  std::free(data);
  return r;
}

int ZipLoadSkipStrings(const TCHAR* path, int clear) {
  Module& m = M();
  if (clear) {
    FreeList(m.skipList);
    FreeList(m.skipList2);
  }
  if (!path || !*path) return 0;
  char* data = nullptr;
  const int n = GfxLoadFileData(path, &data, nullptr);
  if (n <= 0 || !data) {
    std::free(data);
    return 0;
  }
  int added = 0;
  try {
    const std::string bytes(data, static_cast<size_t>(n));
    size_t start = 0;
    while (start <= bytes.size()) {
      size_t end = bytes.find('\n', start);
      if (end == std::string::npos) end = bytes.size();
      std::string line = bytes.substr(start, end - start);
      const size_t nul = line.find('\0');
      if (nul != std::string::npos) line.resize(nul);
      const size_t b = line.find_first_not_of(" \t\r\v\f");
      if (b != std::string::npos) {
        const size_t e = line.find_last_not_of(" \t\r\v\f");
        const Text pattern = platform::AnsiToWide(line.substr(b, e - b + 1));
        if (!pattern.empty()) {
          TCHAR* t = HeapText(pattern);
          TCHAR* folded = HeapText(LowerText(pattern));
          if (t && folded) {
            m.skipList.push_back(t);
            m.skipList2.push_back(folded);
            ++added;
          } else {
            std::free(t);
            std::free(folded);
          }
        }
      }
      start = end + 1;
    }
  } catch (...) {
  }
  std::free(data);
  return added;
}

int ZipLoadFindStrings(const TCHAR*, int clear) {
  if (clear) {
    FreeList(M().findList);
    FreeList(M().replaceList);
  }
  return 0;
}

int ZipGetSkipStringCount() { return static_cast<int>(M().skipList.size()); }

int ZipTraverseDir(const TCHAR* inputFolder, const TCHAR* relativeFolder, const TCHAR* extFilter,
                   const TCHAR* outputBase, int printFlags) {
  if (!inputFolder || !*inputFolder || !outputBase || !*outputBase) return 0;
  try {
    return Walk(inputFolder, relativeFolder ? Text(relativeFolder) : Text(), extFilter ? Text(extFilter) : Text(),
                outputBase, printFlags);
  } catch (...) {
    return 0;
  }
}

int ZipFindAndReplaceFromTextFile(const TCHAR*, const TCHAR*, const TCHAR*, BYTE, const TCHAR*, int* code) {
  if (code) *code = -2;
  return 0;
}

int ZipFindAndReplaceFromZipBuffer() { return 0; }

int ZipFindAndReplaceFromZipFile() { return 0; }

int ZipFindAndReplaceFromZipFileAsSameFormat(const TCHAR* path) {
  if (!path || !*path) return 0;
  char* data = nullptr;
  const int n = GfxLoadFileData(path, &data, nullptr);
  std::free(data);
  if (n <= 0) return 0;
  Printf("File opened : %s\n", U8(path).c_str());
  return ZipFindAndReplaceFromZipBuffer();
}
