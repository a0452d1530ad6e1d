// Rewriting text files by tables; removing and replacing bytes in files.
#include "file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "file_data.h"
#include "platform/base/codepage.h"
#include "platform/base/cstring.h"
#include "platform/base/tchar.h"
#include "platform/fs/find.h"
#include "platform/fs/path.h"
#include "str_encoding.h"
#include "template_lines_internal.h"

namespace brennic_tmpl {

// Loads a file as UTF-16 and records in `out` how it was encoded, so that EncodeText can produce
// the same form again. An empty file counts as a failure, and `out` is not touched on failure. The
// buffer from GfxLoadFileData is freed here on both paths.
bool LoadText(const TCHAR* path, int encoding, LoadedText* out) {
  if (!path || !*path || !out) return false;
  char* data = nullptr;
  BYTE mark = 0;
  int length = GfxLoadFileData(path, &data, &mark);
  if (length <= 0 || !data) {
    free(data);
    return false;
  }
  std::string_view bytes(data, static_cast<size_t>(length));
  out->mark = mark != 0;
  // A byte order mark overrides the caller's encoding, and its three bytes are dropped so that
  // they do not become part of the text. Without a mark, 1 means UTF-8, 0 means ANSI, and any
  // other value, such as the -1 of the folder run, has the bytes examined.
  if (out->mark) {
    out->utf8 = true;
    bytes.remove_prefix(3);
  } else if (encoding == 1) {
    out->utf8 = true;
  } else if (encoding == 0) {
    out->utf8 = false;
  } else {
    out->utf8 = StrIsUTF8TextDetected3(data) != 0;
  }
  // `bytes` points into `data`, so the conversion has to come before the free.
  out->text = out->utf8 ? platform::Utf8ToWide(bytes) : platform::AnsiToWide(bytes);
  free(data);
  return true;
}

// The counterpart of LoadText. `mark` matters only for UTF-8; ANSI text is written without one.
std::string EncodeText(const std::u16string& text, bool utf8, bool mark) {
  if (!utf8) return platform::WideToAnsi(text);
  std::string bytes = mark ? std::string("\xEF\xBB\xBF") : std::string();
  bytes += platform::WideToUtf8(text);
  return bytes;
}

}  // namespace brennic_tmpl

namespace {

std::string Native(const TCHAR* path) { return platform::ResolveExisting(platform::NativePath(path)); }

// Native path for a file to create: the parent folder resolved, the name as given.
std::string NativeNew(const TCHAR* path) {
  std::string native = platform::NativePath(path);
  // Only the parent is resolved, as the file itself need not exist yet: for "/a/b/new.txt" the
  // lookup is made for "/a/b" and "/new.txt" is put back behind it. With no parent to look up, the
  // path is returned as converted.
  size_t cut = native.rfind('/');
  if (cut == std::string::npos || cut == 0) return native;
  return platform::ResolveExisting(native.substr(0, cut)) + native.substr(cut);
}

// Writes the whole file through "<name>.tmp" moved over it once complete and
// flushed; an existing file keeps its permissions (a rewritten script stays
// executable, a private file private).
bool WriteReplacing(const std::string& target, const std::string& bytes) {
  struct stat st {};
  const bool existed = stat(target.c_str(), &st) == 0;
  // An existing folder, device or other special file is refused, because the rename at the end
  // would otherwise try to put a regular file in its place.
  if (existed && !S_ISREG(st.st_mode)) return false;
  // The temporary file lies beside the target, which keeps both on one file system, as rename
  // requires.
  const std::string temp = target + ".tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = true;
  size_t done = 0;
  // write may take only part of the data, so the loop continues from `done`; an interrupted call
  // is simply repeated.
  while (ok && done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) ok = false;
    else done += static_cast<size_t>(n);
  }
  // Done on the temporary file before the rename, so the target never appears under its name with
  // the default mode. The mask strips the file type bits from st_mode.
  if (ok && existed && ::fchmod(fd, st.st_mode & 07777) != 0) ok = false;
  // The data is flushed before the rename; otherwise a crash could leave the target's name on an
  // incomplete file.
  if (ok && ::fsync(fd) != 0) ok = false;
  // Runs whatever `ok` says, so the descriptor is released on every path, and an error reported
  // only at close still counts.
  if (::close(fd) != 0) ok = false;
  if (!ok || std::rename(temp.c_str(), target.c_str()) != 0) {
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

bool WriteText(const TCHAR* path, const std::u16string& text, const brennic_tmpl::LoadedText& form) {
  // The encoding comes from the loaded source, even when the output goes to a different path.
  return WriteReplacing(NativeNew(path), brennic_tmpl::EncodeText(text, form.utf8, form.mark));
}

// Replaces every occurrence in one pass; the count of occurrences.
int ReplaceAll(std::u16string* text, const std::u16string& what, const std::u16string& with) {
  // An empty search text would match at every position without moving forward, and the loop below
  // would not end.
  if (what.empty()) return 0;
  size_t at = text->find(what);
  if (at == std::u16string::npos) return 0;
  std::u16string out;
  out.reserve(text->size());
  size_t from = 0;
  int count = 0;
  while (at != std::u16string::npos) {
    out.append(*text, from, at - from);
    out += with;
    // The search goes on behind the match in the unchanged input, so inserted text is not searched
    // again: replacing "a" by "aa" in "aba" gives "aabaa" and 2. Overlapping matches count once,
    // so "aa" in "aaa" gives 1.
    from = at + what.size();
    ++count;
    at = text->find(what, from);
  }
  out.append(*text, from, std::u16string::npos);
  text->swap(out);
  return count;
}

std::u16string Quoted(const TCHAR* text, TCHAR quote) {
  std::u16string s(text ? text : u"");
  // A quote of 0 leaves the text bare; otherwise the same character goes on both sides, so only a
  // complete quoted literal is matched later.
  if (quote) s = std::u16string(1, quote) + s + std::u16string(1, quote);
  return s;
}

int FileKind(const TCHAR* path) {
  if (!path) return 0;
  std::u16string p(path);
  size_t sep = p.find_last_of(u"\\/");
  size_t dot = p.rfind(u'.');
  // A dot before the last separator belongs to a folder: "C:\a.b\file" has no extension and gives
  // 0, whereas an extension missing from the table gives 27.
  if (dot == std::u16string::npos || (sep != std::u16string::npos && dot < sep)) return 0;
  std::u16string ext = p.substr(dot + 1);
  for (char16_t& c : ext)
    if (c >= 'A' && c <= 'Z') c = static_cast<char16_t>(c + 32);
  static const struct {
    const char16_t* ext;
    int kind;
  } kKinds[] = {{u"h", 6},     {u"hpp", 6},    {u"c", 7},     {u"cpp", 8},    {u"cxx", 8},   {u"cs", 9},
                {u"java", 10}, {u"php", 14},   {u"jsp", 15},  {u"asp", 16},   {u"aspx", 16}, {u"htm", 17},
                {u"html", 17}, {u"doc", 18},   {u"docx", 18}, {u"xls", 19},   {u"xlsx", 19}, {u"ppt", 20},
                {u"pptx", 20}, {u"hwp", 20},   {u"hwt", 20},  {u"txt", 21},   {u"csv", 22},  {u"sln", 23},
                {u"vcxproj", 24}, {u"exsln", 25}, {u"exview", 26}};
  for (const auto& k : kKinds)
    if (ext == k.ext) return k.kind;
  return 27;
}

// Reports a row; true when the callback asks to stop.
bool Report(callbackdef_work_progress callback, void* context, int n, int total, double progress, int callerValue,
            const CString& line) {
  if (!callback) return false;
  // The share of rows finished before this one: row 1 of 4 reports 0, row 3 reports 50. The
  // callers report from inside their loop over the table, so total is at least 1.
  double percent = (n - 1) * 100.0 / total;
  return callback(context, n, total, percent, progress, callerValue, static_cast<DWORD>(n), 0, line.GetString(), 0,
                  nullptr) == -1;
}

// The table run; -1 when the callback stopped it, else the passes made.
int ReplaceByTable(LPCTSTR sourcePath, LPCTSTR outputPath, std::map<TCHAR*, TCHAR*, cmp_str>* table,
                   BOOL markedKeys, int sourceEncoding, int callerValue, TCHAR quote1, TCHAR quote2,
                   double progress, void* context, callbackdef_work_progress callback) {
  if (!table || !sourcePath) return 0;
  brennic_tmpl::LoadedText loaded;
  // From here all work is done on the text in memory; the file is written at most once, at the
  // end.
  if (!brennic_tmpl::LoadText(sourcePath, sourceEncoding, &loaded) || loaded.text.empty()) return 0;
  const int total = static_cast<int>(table->size());
  const CString skipFormat(GFX_REPLACE_LINE_SKIP), changeFormat(GFX_REPLACE_LINE_CHANGING);
  int passes = 0;
  int n = 0;
  for (auto& row : *table) {
    // Counted before the checks, so skipped rows also advance the number that is reported against
    // `total`.
    ++n;
    TCHAR* key = row.first;
    TCHAR* value = row.second;
    if (!key || !*key || !value || !*value) continue;
    // With markedKeys the first character of both key and value is a mark and not part of the
    // text: a key "-Open" searches for "Open". The progress line still shows both with their
    // marks.
    const TCHAR* keyText = markedKeys ? key + 1 : key;
    const TCHAR* valueText = markedKeys ? value + 1 : value;
    if (!*keyText) continue;
    const bool same = tcscmp(keyText, valueText) == 0;
    CString line;
    line.Format(same ? skipFormat.GetString() : changeFormat.GetString(), n, total, progress, key, value,
                sourcePath);
    // Stopping returns before the write, so replacements made so far exist only in memory and the
    // output file is unchanged.
    if (Report(callback, context, n, total, progress, callerValue, line)) return -1;
    // Rows whose two texts are equal are reported but not searched.
    if (same) continue;
    // The first round uses quote1, where 0 means bare text; the second runs only if quote2 is set.
    // With '"' and ''' both "Open" and 'Open' are replaced, each in its own quotes. Later rows
    // work on the result of earlier ones.
    for (int i = 0; i < 2; ++i) {
      const TCHAR quote = i ? quote2 : quote1;
      if (i && !quote2) break;
      if (ReplaceAll(&loaded.text, Quoted(keyText, quote), Quoted(valueText, quote)) > 0) {
        if (markedKeys) key[0] = _T('+');
        // Counts rounds that found something, not occurrences: one row found five times in double
        // quotes and once in single quotes adds 2.
        ++passes;
      }
    }
  }
  // Nothing is written when no text was found. Without an output path the run only counts.
  if (passes > 0 && outputPath && *outputPath) WriteText(outputPath, loaded.text, loaded);
  return passes;
}

void MarkFound(str_code_value_s* rec, int kind) {
  rec->found = 1;
  rec->flag |= GFX_CODE_FLAG_FOUND;
  // The first kind recorded stays, so a text found in several files keeps the kind of the first
  // one that had a nonzero kind.
  if (!rec->file_kind) rec->file_kind = static_cast<BYTE>(kind);
}

// Byte filter of the folder functions.
bool InByteSet(const char* set, unsigned char byte) {
  // Zero bytes belong to the set whatever the caller passes, and with a null set they are the only
  // ones.
  return byte == 0 || (set && std::strchr(set, static_cast<char>(byte)) != nullptr);
}

// Copies `from` to `to` through the byte rule; the bytes written, -1 when the
// source cannot be read or the target created.
long RewriteBytes(const std::string& from, const std::string& to, const char* set, const char* replacement) {
  FILE* in = std::fopen(from.c_str(), "rb");
  if (!in) return -1;
  FILE* out = std::fopen(to.c_str(), "wb");
  if (!out) {
    std::fclose(in);
    return -1;
  }
  const size_t replLen = replacement ? std::strlen(replacement) : 0;
  long written = 0;
  // Kept outside the read loop, so the rule below also works when a pair of bytes is split between
  // two buffers.
  int last = -1;  // the last byte written
  bool failed = false;
  unsigned char buffer[65536];
  std::string chunk;
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0) {
    chunk.clear();
    for (size_t i = 0; i < got; ++i) {
      unsigned char b = buffer[i];
      if (!InByteSet(set, b)) {
        chunk += static_cast<char>(b);
        last = b;
        continue;
      }
      if (replLen == 0) continue;
      const char* put = replacement;
      size_t putLen = replLen;
      // If the byte just written equals the first byte of the replacement, that first byte is not
      // written again. With set "\n" and replacement "\r\n", "a\nb" becomes "a\r\nb", while
      // "a\r\nb" stays as it is instead of gaining a second "\r".
      if (replLen >= 2 && last == static_cast<unsigned char>(replacement[0])) {
        ++put;
        --putLen;
      }
      chunk.append(put, putLen);
      last = static_cast<unsigned char>(put[putLen - 1]);
    }
    if (!chunk.empty() && std::fwrite(chunk.data(), 1, chunk.size(), out) != chunk.size()) failed = true;
    written += static_cast<long>(chunk.size());
  }
  if (std::ferror(in)) failed = true;
  std::fclose(in);
  // fclose writes out what is still buffered, so an error can first show here and has to count as
  // a failed copy.
  if (std::fclose(out) != 0) failed = true;
  if (failed) {
    std::remove(to.c_str());
    return -1;
  }
  return written;
}

// Moves the rewritten file over the old one (keeping its permissions), or
// removes it when nothing was written. True when the file was replaced.
bool Settle(const std::string& target, const std::string& temp, long written) {
  // Covers a failed rewrite and one that removed every byte; in both cases the old file stays in
  // place.
  if (written <= 0) {
    std::remove(temp.c_str());
    return false;
  }
  struct stat st {};
  if (stat(target.c_str(), &st) == 0) chmod(temp.c_str(), st.st_mode & 07777);
  if (std::rename(temp.c_str(), target.c_str()) != 0) {
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

// Changes only A to Z; other letters keep their case in the extension tests.
std::u16string Lower(std::u16string s) {
  for (char16_t& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char16_t>(c + 32);
  return s;
}

// Folder and filter of the folder functions ("C:\src\*.cpp" or folder + list).
void SplitFolderFilter(LPCTSTR folder, LPCTSTR extList, std::u16string* dir, std::u16string* filter,
                       std::u16string* listFilter) {
  std::u16string f(folder);
  *listFilter = extList && *extList ? Lower(extList) : std::u16string();
  // Taken searches for ".ext.", so the last extension of a list needs a closing dot: ".h.cpp"
  // becomes ".h.cpp.".
  if (!listFilter->empty() && listFilter->back() != u'.') *listFilter += u'.';
  size_t star = f.find(u'*');
  // A filter behind '*' applies to the top folder alone. "C:\src\*.cpp" with the list ".h" gives
  // the folder "C:\src\", the filter ".cpp." for it and ".h." for the folders below. Without '*'
  // the list serves for both.
  if (star != std::u16string::npos) {
    *filter = Lower(f.substr(star + 1));
    if (!filter->empty() && filter->back() != u'.') *filter += u'.';
    f.resize(star);
  } else {
    *filter = *listFilter;
  }
  if (!f.empty() && f.back() != u'\\' && f.back() != u'/') f += u'\\';
  *dir = f;
}

bool Taken(const std::u16string& name, const std::u16string& filter) {
  if (filter.empty()) return true;
  size_t dot = name.rfind(u'.');
  // A name without a dot passes only when there is no filter.
  if (dot == std::u16string::npos) return false;
  std::u16string ext = u"." + Lower(name.substr(dot + 1)) + u".";
  return filter.find(ext) != std::u16string::npos;
}

// Entries of one folder: (name, is folder, hidden).
struct Entry {
  std::u16string name;
  bool folder;
  bool hidden;
};

// Takes the complete listing and closes the search handle before the caller does anything with it,
// so ".tmp" files created and renamed during a run do not turn up in the loop. A folder that
// cannot be listed gives an empty result.
std::vector<Entry> ListFolder(const std::u16string& dir) {
  std::vector<Entry> entries;
  WIN32_FIND_DATAW fd;
  HANDLE find = FindFirstFileW((dir + u"*").c_str(), &fd);
  if (find == INVALID_HANDLE_VALUE) return entries;
  do {
    std::u16string name(fd.cFileName);
    if (name == u"." || name == u"..") continue;
    entries.push_back({name, (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0,
                       (fd.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) != 0});
  } while (FindNextFileW(find, &fd));
  FindClose(find);
  return entries;
}

int ReplaceCharsInTree(const std::u16string& dir, const std::u16string& filter, const std::u16string& listFilter,
                       const char* set, const char* replacement) {
  int files = 0;
  std::vector<std::u16string> subfolders;
  for (const Entry& e : ListFolder(dir)) {
    if (e.folder) {
      subfolders.push_back(dir + e.name + u"\\");
      continue;
    }
    // Hidden files are left alone, but hidden folders were queued above and are entered.
    if (e.hidden || !Taken(e.name, filter)) continue;
    if (GfxReplaceChars((dir + e.name).c_str(), set, replacement) > 0) ++files;
  }
  // The list filter is passed in both places, so a filter from the folder text ends with the first
  // folder.
  for (const std::u16string& sub : subfolders) files += ReplaceCharsInTree(sub, listFilter, listFilter, set, replacement);
  return files;
}

// State shared by all levels of one folder run. `pattern` and `stop` point to data of the caller
// that must outlive it; `stop` is read again before each matching file, so it can be set while the
// run is under way.
struct TreeRun {
  const std::u16string* pattern;
  const BOOL* stop;
  std::map<TCHAR*, TCHAR*, cmp_str>* table;
  int callerValue;
  TCHAR quote1, quote2;
  void* context;
  callbackdef_work_progress callback;
  // Numbers the matching files over the whole tree; it is what the callback receives as its
  // progress value.
  int fileNumber = 0;
  int changed = 0;
  // Set by the stop flag or by the callback; every level tests it, so the recursion unwinds
  // without touching another file.
  bool stopped = false;
};

void ReplaceTextsInTree(TreeRun* run, const std::u16string& dir, int level) {
  // The run starts at level 1, so eight levels of folders are covered, the top one included.
  if (level > 8) return;
  std::vector<std::u16string> subfolders;
  for (const Entry& e : ListFolder(dir)) {
    if (run->stopped) return;
    if (e.folder) {
      if (!e.hidden) subfolders.push_back(dir + e.name + u"\\");
      continue;
    }
    if (!platform::WildcardMatch(run->pattern->c_str(), e.name.c_str())) continue;
    if (run->stop && *run->stop) {
      run->stopped = true;
      return;
    }
    std::u16string path = dir + e.name;
    // Source and output are the same path, so each file is rewritten in place, in the encoding
    // found for it.
    int passes = ReplaceByTable(path.c_str(), path.c_str(), run->table, FALSE, -1, run->callerValue, run->quote1,
                                run->quote2, ++run->fileNumber, run->context, run->callback);
    if (passes < 0) {
      run->stopped = true;
      return;
    }
    if (passes > 0) ++run->changed;
  }
  for (const std::u16string& sub : subfolders) {
    if (run->stopped) return;
    ReplaceTextsInTree(run, sub, level + 1);
  }
}

}  // namespace

int GfxStrReplaceTextsByStrigTable(LPCTSTR sourcePath, LPCTSTR outputPath, std::map<TCHAR*, TCHAR*, cmp_str>* table,
                                   BOOL markedKeys, int sourceEncoding, int callerValue, TCHAR quote1, TCHAR quote2,
                                   int, int, double progress, void* context, callbackdef_work_progress callback) {
  int passes = ReplaceByTable(sourcePath, outputPath, table, markedKeys, sourceEncoding, callerValue, quote1, quote2,
                              progress, context, callback);
  // The -1 of a stopped run is turned into 0, so the caller cannot tell it from a run that found
  // nothing.
  return passes < 0 ? 0 : passes;
}

int GfxStrReplaceTextsByStrigTable2(LPCTSTR sourcePath, LPCTSTR outputPath,
                                    std::map<TCHAR*, str_code_value_s*, cmp_str>* table, BYTE, int sourceEncoding,
                                    int callerValue, TCHAR quote1, TCHAR quote2, int, int, double progress,
                                    void* context, callbackdef_work_progress callback) {
  if (!table || !sourcePath) return 0;
  const int kind = FileKind(sourcePath);
  brennic_tmpl::LoadedText loaded;
  if (!brennic_tmpl::LoadText(sourcePath, sourceEncoding, &loaded) || loaded.text.empty()) return 0;
  const int total = static_cast<int>(table->size());
  const CString skipFormat(GFX_REPLACE_LINE_CODE_SKIP), changeFormat(GFX_REPLACE_LINE_CODE_CHANGING);
  int passes = 0;
  int n = 0;
  for (auto& row : *table) {
    ++n;
    str_code_value_s* rec = row.second;
    if (!rec) continue;
    // The record is packed: its text pointers are read into aligned locals.
    const TCHAR* code = rec->code;
    const TCHAR* replacement = rec->replace_code;
    // A replacement is made only for a valid record with two texts that are not empty and differ.
    // Every other record is just looked up in the file.
    const bool change = rec->valid && code && *code && replacement && *replacement && tcscmp(code, replacement) != 0;
    CString line;
    if (change) {
      line.Format(changeFormat.GetString(), n, total, progress, code, replacement, sourcePath);
    } else {
      line.Format(skipFormat.GetString(), n, total, progress, Quoted(code, quote1).c_str(),
                  Quoted(replacement, quote1).c_str(), sourcePath);
    }
    // A stop leaves the file unwritten, but records handled before it keep the flags they were
    // given.
    if (Report(callback, context, n, total, progress, callerValue, line)) return 0;
    if (!change) {
      rec->flag |= GFX_CODE_FLAG_SCANNED;
      if (!code || !*code) continue;
      // The record is marked as found if its text occurs in either kind of quotes; the text itself
      // is not altered.
      if (loaded.text.find(Quoted(code, quote1)) != std::u16string::npos ||
          (quote2 && loaded.text.find(Quoted(code, quote2)) != std::u16string::npos))
        MarkFound(rec, kind);
      continue;
    }
    for (int i = 0; i < 2; ++i) {
      const TCHAR quote = i ? quote2 : quote1;
      if (i && !quote2) break;
      if (ReplaceAll(&loaded.text, Quoted(code, quote), Quoted(replacement, quote)) > 0) {
        MarkFound(rec, kind);
        rec->changed = 1;
        rec->flag |= GFX_CODE_FLAG_CHANGED;
        ++passes;
      }
    }
  }
  if (passes > 0 && outputPath && *outputPath) WriteText(outputPath, loaded.text, loaded);
  return passes;
}

int GfxReplaceChars(LPCTSTR path, const char* set, const char* replacement) {
  if (!path || !*path) return 0;
  std::string native = Native(path);
  struct stat st {};
  if (stat(native.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
  std::string temp = native + ".tmp";
  long written = RewriteBytes(native, temp, set, replacement);
  if (written < 0) return 0;
  Settle(native, temp, written);
  // The result is the size of the rewritten content in bytes, not the number of bytes replaced,
  // and it is capped at INT_MAX. A file without any matching byte is rewritten too and returns its
  // full size.
  return written > INT_MAX ? INT_MAX : static_cast<int>(written);
}

int GfxReplaceCharsWithDirRecursive(LPCTSTR folder, LPCTSTR extList, const char* set, const char* replacement) {
  if (!folder || !*folder) return 0;
  std::u16string dir, filter, listFilter;
  SplitFolderFilter(folder, extList, &dir, &filter, &listFilter);
  return ReplaceCharsInTree(dir, filter, listFilter, set, replacement);
}

int GfxRemoveCharsWithOneDir(LPCTSTR folder, LPCTSTR extList, const char* set, std::vector<TCHAR*>* folders) {
  if (!folder || !*folder) return 0;
  std::u16string dir, filter, listFilter;
  SplitFolderFilter(folder, extList, &dir, &filter, &listFilter);
  int files = 0;
  for (const Entry& e : ListFolder(dir)) {
    std::u16string full = dir + e.name;
    if (e.folder) {
      if (folders) {
        // The caller owns these calloc'ed paths, which have no trailing '\'. The subfolders are
        // only listed here, not entered, so the caller can go through them itself.
        TCHAR* copy = static_cast<TCHAR*>(calloc(full.size() + 1, sizeof(TCHAR)));
        if (copy) {
          std::memcpy(copy, full.c_str(), full.size() * sizeof(TCHAR));
          folders->push_back(copy);
        }
      }
      continue;
    }
    if (e.hidden || !Taken(e.name, filter)) continue;
    std::string native = Native(full.c_str());
    std::string temp = native + ".tmp";
    // Without a replacement the matching bytes are dropped. A file left with no bytes at all keeps
    // its old content and is not counted.
    long written = RewriteBytes(native, temp, set, nullptr);
    if (written >= 0 && Settle(native, temp, written)) ++files;
  }
  return files;
}

int GfxStrReplaceTextFilesWithSubDir(LPCTSTR folder, LPCTSTR pattern, const BOOL* stop,
                                     std::map<TCHAR*, TCHAR*, cmp_str>* table, int callerValue, int, TCHAR quote1,
                                     TCHAR quote2, void* context, callbackdef_work_progress callback) {
  if (!folder || !*folder || !table) return 0;
  std::u16string dir(folder);
  if (dir.back() != u'\\' && dir.back() != u'/') dir += u'\\';
  std::u16string pat = pattern && *pattern ? std::u16string(pattern) : std::u16string(u"*.*");
  // The run keeps the address of `pat`, which therefore has to stay alive until the tree call
  // returns.
  TreeRun run{&pat, stop, table, callerValue, quote1, quote2, context, callback};
  ReplaceTextsInTree(&run, dir, 1);
  // After a stop this is still the number of files changed up to then.
  return run.changed;
}
