// Whole-file loads with encoding recognition, whole-file writes and text file
// re-encoding.
#include "file_data.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/base/codepage.h"
#include "platform/base/format.h"
#include "platform/base/systime.h"
#include "platform/fs/path.h"
#include "str_encoding.h"

namespace {

constexpr long kMaxFileBytes = INT_MAX - 1;  // the buffer holds one byte more

bool HasUtf8Mark(const char* data, int count) { return count > 3 && StrIsUTF8Mark(data); }

std::string Native(const TCHAR* path) { return platform::ResolveExisting(platform::NativePath(path)); }

// A calloc buffer of count + 1 bytes holding the data; null for no data.
int ReadWholeStream(FILE* stream, char** buffer, BYTE* utf8Mark) {
  if (utf8Mark) *utf8Mark = 0;
  if (fseek(stream, 0, SEEK_END) != 0) return 0;
  long length = ftell(stream);
  if (length < 1 || length > kMaxFileBytes || fseek(stream, 0, SEEK_SET) != 0) {
    if (length < 1) *buffer = nullptr;
    return 0;
  }
  char* data = static_cast<char*>(calloc(static_cast<size_t>(length) + 1, 1));
  if (!data) return 0;
  size_t got = fread(data, 1, static_cast<size_t>(length), stream);
  if (got == 0) {
    free(data);
    *buffer = nullptr;
    return 0;
  }
  *buffer = data;
  int count = static_cast<int>(got);
  if (utf8Mark && HasUtf8Mark(data, count)) *utf8Mark = 1;
  return count;
}

TCHAR* HeapCopy(const std::u16string& text) {
  TCHAR* p = static_cast<TCHAR*>(calloc(text.size() + 1, sizeof(TCHAR)));
  if (p && !text.empty()) memcpy(p, text.data(), text.size() * sizeof(TCHAR));
  return p;
}

// UTF-16 bytes behind a mark, up to the end or the first zero unit.
std::u16string Utf16Units(const unsigned char* bytes, int count, bool bigEndian) {
  std::u16string units;
  for (int i = 0; i + 1 < count; i += 2) {
    char16_t u = bigEndian ? static_cast<char16_t>(bytes[i] << 8 | bytes[i + 1])
                           : static_cast<char16_t>(bytes[i + 1] << 8 | bytes[i]);
    if (!u) break;
    units.push_back(u);
  }
  return units;
}

struct PathParts {
  std::u16string folder;  // with its trailing separator
  std::u16string title;
  std::u16string ext;  // without the dot; empty when none
};

PathParts SplitPath(const TCHAR* path) {
  std::u16string p(path);
  PathParts parts;
  size_t slash = p.find_last_of(u"\\/");
  parts.folder = slash == std::u16string::npos ? u"" : p.substr(0, slash + 1);
  std::u16string name = slash == std::u16string::npos ? p : p.substr(slash + 1);
  size_t dot = name.find_last_of(u'.');
  if (dot == std::u16string::npos || dot == 0) {
    parts.title = name;
  } else {
    parts.title = name.substr(0, dot);
    parts.ext = name.substr(dot + 1);
  }
  return parts;
}

}  // namespace

int GfxLoadFileData(const TCHAR* path, char** buffer, BYTE* utf8Mark) {
  if (utf8Mark) *utf8Mark = 0;
  if (!path || !*path || !buffer) return 0;
  FILE* f = fopen(Native(path).c_str(), "rb");
  if (!f) return 0;
  struct stat st {};
  if (fstat(fileno(f), &st) != 0 || !S_ISREG(st.st_mode)) {
    fclose(f);
    return 0;
  }
  int n = ReadWholeStream(f, buffer, utf8Mark);
  fclose(f);
  return n;
}

int GfxLoadFileData(FILE* stream, char** buffer, BYTE* utf8Mark) {
  if (utf8Mark) *utf8Mark = 0;
  if (!stream || !buffer) return 0;
  return ReadWholeStream(stream, buffer, utf8Mark);
}

int GfxLoadFileDataByHandle(int fd, char** buffer, BYTE* utf8Mark) {
  if (!buffer) return 0;
  *buffer = nullptr;
  struct stat st {};
  if (fd < 0 || fstat(fd, &st) != 0 || st.st_size < 1 || st.st_size > kMaxFileBytes) return 0;
  if (lseek(fd, 0, SEEK_SET) != 0) return 0;
  char* data = static_cast<char*>(calloc(static_cast<size_t>(st.st_size) + 1, 1));
  if (!data) return 0;
  size_t total = 0;
  while (total < static_cast<size_t>(st.st_size)) {
    ssize_t got = read(fd, data + total, static_cast<size_t>(st.st_size) - total);
    if (got <= 0) break;
    total += static_cast<size_t>(got);
  }
  if (total == 0) {
    free(data);
    return 0;
  }
  *buffer = data;
  int count = static_cast<int>(total);
  if (utf8Mark && HasUtf8Mark(data, count)) *utf8Mark = 1;
  return count;
}

int GfxLoadFileTextData(const TCHAR* path, TCHAR** wideText, char** ansiText, int* ansiLen, BYTE* utf8Mark,
                        int* kind) {
  char* data = nullptr;
  BYTE mark = 0;
  int count = GfxLoadFileData(path, &data, &mark);
  if (utf8Mark) *utf8Mark = mark;
  if (count < 1 || !data) {
    if (wideText) *wideText = nullptr;
    if (ansiText) *ansiText = nullptr;
    if (ansiLen) *ansiLen = 0;
    free(data);
    return 0;
  }
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(data);
  int result = count;
  if (mark) {
    if (kind) *kind = GFX_TEXT_KIND_UTF8;
    if (wideText) *wideText = StrUTF8toWideChar(data + 3, count - 3, TRUE, nullptr);
    if (ansiText) *ansiText = nullptr;
    if (ansiLen) *ansiLen = 0;
    result = count - 3;
  } else if (count > 2 && ((bytes[0] == 0xFF && bytes[1] == 0xFE) || (bytes[0] == 0xFE && bytes[1] == 0xFF))) {
    if (kind) *kind = GFX_TEXT_KIND_UTF16;
    result = count - 2;
    std::u16string units = Utf16Units(bytes + 2, count - 2, bytes[0] == 0xFE);
    int length = 0;
    char* ansi = StrWideChar2MultiByteChar(units.c_str(), &length, 0);
    if (!ansi) {
      ansi = static_cast<char*>(calloc(1, 1));
      length = 1;
    }
    if (wideText) {
      TCHAR* wide = StrANSItoWideChar(ansi, nullptr, 0);
      *wideText = wide ? wide : HeapCopy(u"");
    }
    if (ansiText)
      *ansiText = ansi;
    else
      free(ansi);
    if (ansiLen) *ansiLen = length;
  } else {
    bool utf8 = StrIsUTF8TextDetected(data) != 0;
    if (kind) *kind = utf8 ? GFX_TEXT_KIND_UTF8 : GFX_TEXT_KIND_ANSI;
    if (wideText) {
      TCHAR* wide = utf8 ? StrUTF8toWideChar(data, 0, TRUE, nullptr) : StrANSItoWideChar(data, nullptr, 0);
      *wideText = wide ? wide : HeapCopy(u"");
    }
    if (ansiText) *ansiText = nullptr;
    if (ansiLen) *ansiLen = 0;
  }
  free(data);
  return result;
}

std::u16string GfxLoadFileTextData(FILE* stream) {
  char* data = nullptr;
  int count = GfxLoadFileData(stream, &data, nullptr);
  std::u16string text;
  if (count > 0 && data) text = platform::AnsiToWide(std::string_view(data, strnlen(data, static_cast<size_t>(count))));
  free(data);
  return text;
}

int GfxLoadFileTextData(const TCHAR* path, std::u16string* text) {
  if (!path || !*path) return 0;
  FILE* f = fopen(Native(path).c_str(), "rb");
  if (!f) return 0;
  std::u16string loaded = GfxLoadFileTextData(f);
  fclose(f);
  if (text) *text = std::move(loaded);
  return 1;
}

int GfxLoadFileTextData(FILE* stream, TCHAR** wideText) {
  if (wideText) *wideText = nullptr;
  char* data = nullptr;
  BYTE mark = 0;
  int count = GfxLoadFileData(stream, &data, &mark);
  if (count < 1 || !data) {
    free(data);
    return 0;
  }
  int skip = mark ? 3 : 0;
  std::string_view bytes(data + skip, strnlen(data + skip, static_cast<size_t>(count - skip)));
  std::u16string text = mark ? platform::Utf8ToWide(bytes) : platform::AnsiToWide(bytes);
  if (wideText) {
    TCHAR* array = new TCHAR[text.size() + 1];
    memcpy(array, text.c_str(), (text.size() + 1) * sizeof(TCHAR));
    *wideText = array;
  }
  free(data);
  return count - skip;
}

int GfxWriteFileData(const TCHAR* path, const void* data, int length) {
  if (!path || !*path || !data || length < 1) return 0;
  std::string native = platform::NativePath(path);
  return platform::WriteFileAtomically(native, data, static_cast<size_t>(length)) ? length : 0;
}

int GfxConvertTextFileFormat(const TCHAR* sourcePath, const TCHAR* targetPath, int sourceEncoding, BOOL utf8Output,
                             BOOL mark, BOOL keepBackup) {
  if (!sourcePath || !*sourcePath) return 0;
  char* data = nullptr;
  BYTE sourceMark = 0;
  int count = GfxLoadFileData(sourcePath, &data, &sourceMark);
  if (count < 1 || !data) {
    free(data);
    return 0;
  }
  if (sourceMark && utf8Output) {
    free(data);
    return 0;
  }
  std::string_view bytes(data, strnlen(data, static_cast<size_t>(count)));
  std::u16string text;
  if (sourceMark)
    text = platform::Utf8ToWide(bytes.substr(3));
  else if (sourceEncoding == 1 || (sourceEncoding == -1 && StrIsUTF8TextDetected(data)))
    text = platform::Utf8ToWide(bytes);
  else
    text = platform::AnsiToWide(bytes);
  free(data);

  std::string out;
  if (utf8Output) {
    if (mark) out = "\xEF\xBB\xBF";
    out += platform::WideToUtf8(text);
  } else {
    out = platform::WideToAnsi(text);
  }
  // Only a mark and no text counts as nothing to write.
  if (out.empty() || (utf8Output && mark && out.size() == 3)) return 0;

  SYSTEMTIME now{};
  GetLocalTime(&now);
  PathParts parts = SplitPath(sourcePath);
  std::u16string stamp = platform::StrFormatW(u"_%d%02d%02d_%02d%02d%02d", now.wYear, now.wMonth, now.wDay,
                                              now.wHour, now.wMinute, now.wSecond);
  std::u16string newPath = parts.folder + parts.title + stamp + u"." + (parts.ext.empty() ? u"tmp" : parts.ext);
  std::string newNative = platform::NativePath(newPath);
  if (!platform::WriteFileAtomically(newNative, out.data(), out.size())) return 0;

  std::string sourceNative = Native(sourcePath);
  bool moved;
  if (targetPath && *targetPath) {
    moved = std::rename(newNative.c_str(), platform::NativePath(targetPath).c_str()) == 0;
  } else if (keepBackup) {
    std::string backup = platform::NativePath(parts.folder + parts.title + stamp + u".bak");
    std::remove(backup.c_str());
    moved = std::rename(sourceNative.c_str(), backup.c_str()) == 0;
    if (moved && std::rename(newNative.c_str(), sourceNative.c_str()) != 0) {
      std::rename(backup.c_str(), sourceNative.c_str());  // give the source back
      moved = false;
    }
  } else {
    moved = std::rename(newNative.c_str(), sourceNative.c_str()) == 0;
  }
  if (!moved) {
    std::remove(newNative.c_str());
    return 0;
  }
  return static_cast<int>(out.size());
}
