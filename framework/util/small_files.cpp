// Small text formats: login file, conditional-block filter, sitemap, console.
#include "small_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "file_data.h"
#include "platform/base/codepage.h"
#include "platform/base/debug_output.h"
#include "platform/base/tchar.h"
#include "platform/fs/path.h"
#include "platform/fs/stdio.h"
#include "shared_records.h"
#include "str_encoding.h"
#include "str_path.h"
#include "text_common.h"

namespace {

using brennic_text::IsBlank;
using View = std::u16string_view;

constexpr size_t kLoginLineUnits = 199;  // characters of one login-file line
constexpr size_t kFilterLineUnits = 1023;  // characters of one filtered line
constexpr int kLoginValues = 3;

bool IsIdChar(char16_t c) { return istalnum(c) || c == u'.' || c == u'_' || c == u'@'; }

bool IsValueSeparator(char16_t c) { return c == u' ' || c == u'\t' || c == u':' || c == u'='; }

View TrimRight(View s) {
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

void CopyValue(TCHAR* out, View value, int maxLen) {
  if (!out) return;
  const std::u16string v(value);
  StrSafeCopyW(out, v.c_str(), maxLen);
}

int ParseLogin(View text, TCHAR* id, TCHAR* password, TCHAR* third, int maxLen) {
  int accepted = 0;
  int line = 0;
  bool idValid = false;
  size_t pos = 0;
  while (line < kLoginValues && pos <= text.size()) {
    const size_t lf = text.find(u'\n', pos);
    View raw = text.substr(pos, lf == View::npos ? View::npos : lf - pos);
    pos = lf == View::npos ? text.size() + 1 : lf + 1;
    raw = TrimRight(raw.substr(0, kLoginLineUnits));
    if (raw.empty()) continue;
    size_t cut = View::npos;
    for (size_t i = raw.size(); i-- > 0;)
      if (IsValueSeparator(raw[i])) {
        cut = i;
        break;
      }
    const View value = cut == View::npos ? raw : raw.substr(cut + 1);
    if (line == 0) {
      if (!value.empty()) {
        ++accepted;
        idValid = true;
        for (char16_t c : value) idValid = idValid && IsIdChar(c);
        if (idValid) CopyValue(id, value, maxLen);
      }
    } else if (idValid && !value.empty()) {
      CopyValue(line == 1 ? password : third, value, maxLen);
      ++accepted;
    }
    ++line;
  }
  return accepted;
}

void LogRefusal(const std::u16string& path, const char* reason) {
  const std::string line = "GfxParseLoginIdAndPasswordByFile: " + platform::WideToAnsi(path) + ": " + reason + "\n";
  OutputDebugStringA(line.c_str());
}

// ---- conditional-block filter

// Bytes of one piece of a line: the original bytes when the piece fits the
// line length, else each 1,023-character part re-encoded as it was read.
struct LineCodec {
  bool utf8;
  std::u16string Decode(std::string_view bytes) const {
    return utf8 ? platform::Utf8ToWide(bytes) : platform::AnsiToWide(bytes);
  }
  std::string Encode(View text) const { return utf8 ? platform::WideToUtf8(text) : platform::WideToAnsi(text); }
};

bool IsWellFormedUtf8(const std::string& bytes) { return StrIsUTF8TextDetected(bytes.c_str()) == 1; }

class BlockFilter {
 public:
  BlockFilter(FILE* out, const TCHAR* symbol) : out_(out), symbol_(symbol ? symbol : u"") {}

  // One line of text as read (without its '\n').
  void Line(View text, const std::string& bytes) {
    while (!text.empty() && text.back() == u'\r') text.remove_suffix(1);
    const View trimmed = TrimRight(text);
    if (trimmed.empty()) return;
    if (!met_ && StartsBlock(trimmed)) {
      met_ = inside_ = true;
      return;
    }
    if (inside_) {
      if (trimmed.substr(0, 6) == u"#endif") inside_ = false;
      return;
    }
    // The bytes of the trimmed text: blanks and CR are single ASCII bytes in
    // UTF-8 and the ANSI code pages, so trimming them off the bytes is exact.
    std::string b = bytes;
    while (!b.empty() && (b.back() == '\r' || IsBlank(b.back()))) b.pop_back();
    if (!markWritten_) {
      if (mark_) fputs("\xEF\xBB\xBF", out_);
      markWritten_ = true;
    }
    b.push_back('\n');
    fputs(b.c_str(), out_);
    ++written_;
  }

  void SetMark() { mark_ = true; }
  int Written() const { return written_; }

 private:
  bool StartsBlock(View line) const {
    if (symbol_.empty()) return false;
    for (size_t at = line.find(symbol_); at != View::npos; at = line.find(symbol_, at + 1)) {
      const size_t next = at + symbol_.size();
      if (next >= line.size()) return true;
      const char16_t c = line[next];
      if (c == u'\t' || c == u'\n' || c == u'\r' || c == u' ' || c == u'/') return true;
    }
    return false;
  }

  FILE* out_;
  View symbol_;
  bool met_ = false, inside_ = false, mark_ = false, markWritten_ = false;
  int written_ = 0;
};

// ---- sitemap

std::u16string SiteRoot(const TCHAR* site) {
  std::u16string s = site ? site : u"";
  while (!s.empty() && s.back() == u'/') s.pop_back();
  const size_t scheme = s.find(u"://");
  const size_t from = scheme == std::u16string::npos ? 0 : scheme + 3;
  const size_t slash = s.find(u'/', from);
  if (slash != std::u16string::npos) s.resize(slash);
  return s;
}

std::u16string XmlEscaped(View text) {
  std::u16string r;
  for (char16_t c : text) {
    switch (c) {
      case u'&': r += u"&amp;"; break;
      case u'<': r += u"&lt;"; break;
      case u'>': r += u"&gt;"; break;
      case u'"': r += u"&quot;"; break;
      case u'\'': r += u"&apos;"; break;
      default: r.push_back(c);
    }
  }
  return r;
}

}  // namespace

int GfxParseLoginIdAndPasswordByText(const TCHAR* text, TCHAR* id, TCHAR* password, TCHAR* third, int maxLen) {
  if (!text) return 0;
  return ParseLogin(View(text), id, password, third, maxLen);
}

int GfxParseLoginIdAndPasswordByFile(const TCHAR* path, TCHAR* id, TCHAR* password, TCHAR* third, int maxLen) {
  if (!path || !*path) return 0;
  const std::string native = platform::ResolveExisting(platform::NativePath(path));
  struct stat st{};
  if (stat(native.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
  if (st.st_mode & (S_IRGRP | S_IROTH)) {
    LogRefusal(path, "refused: the login file can be read by its group or by others (make it mode 0600)");
    return 0;
  }
  char* data = nullptr;
  BYTE mark = 0;
  const int n = GfxLoadFileData(path, &data, &mark);
  if (n <= 0 || !data) {
    free(data);
    return 0;
  }
  std::string bytes(data, static_cast<size_t>(n));
  free(data);
  if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) bytes.erase(0, 3);
  const std::u16string text = IsWellFormedUtf8(bytes) ? platform::Utf8ToWide(bytes) : platform::AnsiToWide(bytes);
  return ParseLogin(text, id, password, third, maxLen);
}

int GfxTextFilteringByIFDEFBlockByPtr(FILE* source, FILE* output, const TCHAR* symbol) {
  if (!source || !output) return 0;
  BlockFilter filter(output, symbol);
  // fgets pieces hold at most 1,023 characters of any supported encoding
  // (three bytes each at most); a piece that decodes to more is cut further.
  char piece[kFilterLineUnits * 3 + 1];
  bool first = true;
  while (fgets(piece, sizeof piece, source)) {
    std::string bytes(piece);
    if (first) {
      first = false;
      if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        bytes.erase(0, 3);
        filter.SetMark();
      }
    }
    if (!bytes.empty() && bytes.back() == '\n') bytes.pop_back();
    const LineCodec codec{IsWellFormedUtf8(bytes)};
    const std::u16string text = codec.Decode(bytes);
    if (text.size() <= kFilterLineUnits) {
      filter.Line(text, bytes);
      continue;
    }
    for (size_t at = 0; at < text.size(); at += kFilterLineUnits) {
      const View part = View(text).substr(at, kFilterLineUnits);
      filter.Line(part, codec.Encode(part));
    }
  }
  return filter.Written();
}

int GfxTextFilteringByIFDEFBlockByPath(const TCHAR* sourcePath, FILE* output, const TCHAR* symbol) {
  if (!sourcePath || !*sourcePath || !output) return 0;
  FILE* source = tfopen(sourcePath, u"rt");
  if (!source) return 0;
  const int written = GfxTextFilteringByIFDEFBlockByPtr(source, output, symbol);
  fclose(source);
  return written;
}

int GfxGenerateSiteMapFile(std::vector<TCHAR*>* paths, const TCHAR* site, const TCHAR* fileName, BOOL freeList) {
  if (!paths) return 0;
  const int count = static_cast<int>(paths->size());
  const std::u16string root = SiteRoot(site);
  std::u16string folderOfFirst;
  bool any = false;
  std::string xml = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\r\n"
                    "<urlset xmlns = \"http://www.sitemaps.org/schemas/sitemap/0.9\">\r\n";
  for (const TCHAR* path : *paths) {
    if (!path) continue;
    TCHAR folder[MAX_PATH] = {}, name[MAX_PATH] = {}, lastFolder[MAX_PATH] = {};
    GfxSplitFileName(path, folder, name, nullptr, nullptr, nullptr, u'\\', FALSE, nullptr, nullptr, lastFolder);
    if (!any) {
      folderOfFirst = folder;
      any = true;
    }
    xml += "\t<url><loc>" + platform::WideToUtf8(XmlEscaped(root + u"/" + lastFolder + u"/" + name)) +
           "</loc></url>\r\n";
  }
  xml += "</urlset>\r\n";
  if (any) {
    const std::u16string target = folderOfFirst + (fileName && *fileName ? fileName : u"sitemap.xml");
    platform::WriteFileAtomically(platform::ResolveExisting(platform::NativePath(target)), xml.data(), xml.size());
  }
  if (freeList) StrFreeStringList(paths);
  return count;
}

int GfxWriteMsgToConsoleWndA(const char* text) {
  if (!text || fcntl(STDOUT_FILENO, F_GETFD) < 0) return 0;
  fflush(stdout);  // keep the order of what the C stream holds
  const size_t n = strlen(text);
  size_t done = 0;
  while (done < n) {
    const ssize_t w = write(STDOUT_FILENO, text + done, n - done);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) break;
    done += static_cast<size_t>(w);
  }
  return static_cast<int>(done);
}
