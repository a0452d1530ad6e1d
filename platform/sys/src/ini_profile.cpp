/*
 * Reads and edits INI files for the profile functions, with win.ini beside the registry file as
 * the default. A call reads the file afresh under a FileLock, decodes it and parses it into lines
 * that keep their original text. Reads pick a value or build a name list and copy it into the
 * caller's buffer; writes change the line list and store the whole file again. The ANSI functions
 * convert their arguments and run the same wide code. Null section, key or value pointers carry
 * meaning, so they must reach that code as null.
 */
#include "platform/sys/ini_profile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <vector>

#include "platform/base/codepage.h"
#include "platform/fs/path.h"
#include "platform/sys/registry.h"

namespace platform {
namespace {

std::mutex& ProcessLock() {
  static std::mutex m;
  return m;
}

// Holds the process lock and an advisory lock on "<file>.lock" so that a
// read-modify-write of one file is never interleaved with another writer.
class FileLock {
 public:
  // The process mutex is taken first, and flock then waits for other processes. When the lock file
  // cannot be opened, only the mutex protects the file. The mutex is not recursive, so code
  // holding a FileLock, such as Write, must not call ReadString or make a second one.
  explicit FileLock(const std::string& file) : guard_(ProcessLock()) {
    fd_ = ::open((file + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ >= 0) ::flock(fd_, LOCK_EX);
  }
  ~FileLock() {
    if (fd_ >= 0) ::close(fd_);  // releases the lock
  }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

 private:
  // Declared before fd_ and destroyed after the destructor body has closed the descriptor: the
  // file lock goes first, the mutex last.
  std::lock_guard<std::mutex> guard_;
  int fd_ = -1;
};

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

std::string ResolveFile(std::u16string_view file) {
  if (file.find_first_of(u"\\/") == std::u16string_view::npos)
    return FolderOf(RegistryFile()) + "/" + WideToUtf8(file);
  return NativePath(file);
}

bool IsUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    // n is the number of continuation bytes the lead byte calls for, with 4 marking a byte that
    // cannot lead. The ANSI bytes 'caf', 0xE9, 's' fail here: 0xE9 asks for two more bytes, and
    // only one is left.
    const size_t n = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : 4;
    if (n == 4 || i + n >= s.size()) return false;
    for (size_t k = 1; k <= n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += n + 1;
  }
  return true;
}

std::u16string DecodeFile(const std::string& bytes) {
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF && static_cast<unsigned char>(bytes[1]) == 0xFE) {
    // The units are copied as they are, which relies on a little-endian host. The division drops
    // an odd last byte.
    std::u16string text((bytes.size() - 2) / 2, u'\0');
    std::memcpy(text.data(), bytes.data() + 2, text.size() * 2);
    return text;
  }
  std::string_view body(bytes);
  if (body.size() >= 3 && body.substr(0, 3) == "\xEF\xBB\xBF") body.remove_prefix(3);
  return IsUtf8(body) ? Utf8ToWide(body) : AnsiToWide(body);
}

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

std::u16string Trim(std::u16string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  return std::u16string(s.substr(b, e - b));
}

// Only A to Z are folded, so names that differ in the case of other letters, such as Ä and ä, stay
// distinct.
char16_t Fold(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

bool SameName(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Fold(a[i]) != Fold(b[i])) return false;
  return true;
}

// One line of the file as read; edits replace or insert lines and leave every
// other line (comments, blank lines, stray text) as it was.
struct Line {
  enum Kind { kOther, kSection, kEntry } kind = kOther;
  // Write builds the file from this field alone; a change to name or value without it would not
  // reach the file.
  std::u16string text;  // the line as written
  std::u16string name;  // section or key name
  std::u16string value;
};

// Splits at LF and drops one CR before it, so both line endings are read. A last line without an
// ending counts too, and text ending in LF adds no empty line.
std::vector<Line> Parse(const std::u16string& text) {
  std::vector<Line> lines;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find(u'\n', pos);
    if (end == std::u16string::npos) end = text.size();
    std::u16string raw = text.substr(pos, end - pos);
    if (!raw.empty() && raw.back() == u'\r') raw.pop_back();
    pos = end + 1;
    Line line;
    line.text = raw;
    const std::u16string t = Trim(raw);
    if (!t.empty() && t[0] == u'[') {
      const size_t close = t.find(u']');
      line.kind = Line::kSection;
      // '[ Main ] x' gives Main; what follows the bracket is ignored. Without a closing bracket
      // the rest of the line is the name.
      line.name = Trim(std::u16string_view(t).substr(1, close == std::u16string::npos ? t.size() - 1 : close - 1));
    } else if (!t.empty() && t[0] != u';') {
      const size_t eq = t.find(u'=');
      // The first '=' divides, so 'a=b=c' has the value 'b=c'. A line without one stays kOther.
      if (eq != std::u16string::npos) {
        line.kind = Line::kEntry;
        line.name = Trim(std::u16string_view(t).substr(0, eq));
        line.value = Trim(std::u16string_view(t).substr(eq + 1));
      }
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

std::optional<std::string> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::vector<Line> Load(const std::string& path) {
  const auto bytes = ReadBytes(path);
  return bytes ? Parse(DecodeFile(*bytes)) : std::vector<Line>{};
}

// Index range [begin, end) of a section's lines after its header; begin is
// npos when the section is missing.
std::pair<size_t, size_t> FindSection(const std::vector<Line>& lines, std::u16string_view section) {
  // The first section of that name wins; a later one with the same name is not reached. For the
  // lines [A], x=1, [B], asking for 'a' gives {1, 2}.
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].kind != Line::kSection || !SameName(lines[i].name, section)) continue;
    size_t end = i + 1;
    while (end < lines.size() && lines[end].kind != Line::kSection) ++end;
    return {i + 1, end};
  }
  return {std::u16string::npos, 0};
}

// Removes one pair of equal quotes, which lets a value keep blanks at its ends that Trim would
// take. A lone quote mark is too short to match and stays.
std::u16string Unquote(const std::u16string& v) {
  if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

DWORD CopyOut(const std::u16string& text, LPWSTR out, DWORD size) {
  // size must be at least 1, or size - 1 wraps; ReadString returns early on 0. Longer text is cut:
  // 'hello' with size 4 yields 'hel' and 3.
  const DWORD n = static_cast<DWORD>(std::min<size_t>(text.size(), size - 1));
  std::memcpy(out, text.data(), n * sizeof(char16_t));
  out[n] = u'\0';
  return n;
}

// A list of names, each terminated, ended by a second NUL.
DWORD CopyList(const std::vector<std::u16string>& names, LPWSTR out, DWORD size) {
  if (size < 2) {
    out[0] = u'\0';
    return 0;
  }
  DWORD used = 0;
  for (const auto& name : names) {
    // One place is held back for the closing NUL. With size 8 and the names ab and cdef, ab takes
    // 3 places; cdef needs 5 and only 4 are left, so cde and its NUL go in, then the closing NUL,
    // and 6 is returned.
    if (used + name.size() + 1 > size - 1) {
      // Cut: what fits of this name, terminated, then the closing NUL.
      const DWORD room = size - 1 - used;
      if (room > 0) {
        std::memcpy(out + used, name.data(), (room - 1) * sizeof(char16_t));
        out[used + room - 1] = u'\0';
      }
      out[size - 1] = u'\0';
      return size - 2;
    }
    std::memcpy(out + used, name.data(), name.size() * sizeof(char16_t));
    used += static_cast<DWORD>(name.size());
    out[used++] = u'\0';
  }
  out[used] = u'\0';
  return used;
}

// Answers three queries: a null section lists the section names, a null key lists the keys of the
// section, and otherwise the value of the first matching key is returned. The lock covers the
// reading alone, as the parsed lines are a private copy.
DWORD ReadString(LPCWSTR section, LPCWSTR key, LPCWSTR defaultValue, LPWSTR out, DWORD size,
                 const std::string& path) {
  if (!out || size == 0) return 0;
  std::vector<Line> lines;
  {
    FileLock lock(path);
    lines = Load(path);
  }
  if (!section) {
    std::vector<std::u16string> names;
    for (const auto& l : lines)
      if (l.kind == Line::kSection) names.push_back(l.name);
    return CopyList(names, out, size);
  }
  const auto [begin, end] = FindSection(lines, section);
  if (!key) {
    std::vector<std::u16string> names;
    if (begin != std::u16string::npos)
      for (size_t i = begin; i < end; ++i)
        if (lines[i].kind == Line::kEntry) names.push_back(lines[i].name);
    return CopyList(names, out, size);
  }
  if (begin != std::u16string::npos)
    for (size_t i = begin; i < end; ++i)
      if (lines[i].kind == Line::kEntry && SameName(lines[i].name, key)) return CopyOut(Unquote(lines[i].value), out, size);
  // The default is used only when the key is absent; 'key=' yields an empty string. Trailing
  // blanks of the default are dropped, but its quotes stay.
  std::u16string fallback = defaultValue ? defaultValue : u"";
  while (!fallback.empty() && IsBlank(fallback.back())) fallback.pop_back();
  return CopyOut(fallback, out, size);
}

// The folders of a file about to be written (the registry store's folder may
// not exist yet when the system profile is written first).
void MakeFolders(const std::string& file) {
  const std::string folder = FolderOf(file);
  // Starts at 1 so that a leading slash is not taken as a folder of its own: '/a/b/win.ini' makes
  // '/a' and then '/a/b'. For a folder that exists mkdir fails, which is ignored.
  for (size_t i = 1; i <= folder.size(); ++i)
    if (i == folder.size() || folder[i] == '/') ::mkdir(folder.substr(0, i).c_str(), 0700);
}

BOOL Write(LPCWSTR section, LPCWSTR key, LPCWSTR value, const std::string& path) {
  if (!section) return FALSE;
  // Comes before the lock, because the lock file lies in the same folder and could not be created
  // without it.
  MakeFolders(path);
  FileLock lock(path);
  const auto bytes = ReadBytes(path);
  std::vector<Line> lines = bytes ? Parse(DecodeFile(*bytes)) : std::vector<Line>{};
  const auto [begin, end] = FindSection(lines, section);
  if (!key) {
    if (begin == std::u16string::npos) return TRUE;
    // begin - 1 is the header line, so it goes together with the section's lines.
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(begin - 1), lines.begin() + static_cast<std::ptrdiff_t>(end));
  } else {
    Line entry;
    entry.kind = Line::kEntry;
    entry.name = key;
    if (value) entry.text = std::u16string(key) + u"=" + value;
    bool done = false;
    if (begin != std::u16string::npos) {
      for (size_t i = begin; i < end && !done; ++i) {
        if (lines[i].kind != Line::kEntry || !SameName(lines[i].name, key)) continue;
        if (value) lines[i] = entry;
        else lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
        // Ends the loop, which an erase makes necessary: end then no longer marks the end of the
        // section. A later duplicate of the key stays.
        done = true;
      }
      if (!done && value) {
        size_t at = end;
        while (at > begin && Trim(lines[at - 1].text).empty()) --at;  // before the blank lines ending the section
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), entry);
      }
    } else if (value) {
      Line header;
      header.kind = Line::kSection;
      header.name = section;
      header.text = u"[" + std::u16string(section) + u"]";
      lines.push_back(header);
      lines.push_back(entry);
    } else {
      return TRUE;
    }
  }
  std::u16string text;
  for (const auto& l : lines) text += l.text + u"\r\n";
  // The file is stored as UTF-8 with CRLF endings and without a byte order mark, whatever encoding
  // it had when read.
  const std::string out = WideToUtf8(text);
  return WriteFileAtomically(path, out.data(), out.size()) ? TRUE : FALSE;
}

UINT ReadInt(LPCWSTR section, LPCWSTR key, INT defaultValue, const std::string& path) {
  if (!section || !key) return static_cast<UINT>(defaultValue);
  // Getting this default back means the key is absent. An empty value is thus told from a missing
  // key and gives 0, not defaultValue.
  char16_t marker[2] = {0x1, 0};
  char16_t buf[64];
  ReadString(section, key, marker, buf, 64, path);
  if (buf[0] == 0x1 && buf[1] == 0) return static_cast<UINT>(defaultValue);
  const char16_t* p = buf;
  bool negative = false;
  if (*p == u'-' || *p == u'+') negative = *p++ == u'-';
  // Digits are read up to the first other character, so '12abc' gives 12. The bound of 2^40 stops
  // the loop before v can overflow; the cast then keeps the low 32 bits, and '-5' becomes
  // 4294967291.
  long long v = 0;
  while (*p >= u'0' && *p <= u'9' && v < (1LL << 40)) v = v * 10 + (*p++ - u'0');
  return static_cast<UINT>(negative ? -v : v);
}

// Null becomes an empty string here, so callers test the original pointer and pass null on;
// otherwise a null key would look up an empty name and not list the keys.
std::u16string Wide(LPCSTR s) { return s ? AnsiToWide(s) : std::u16string(); }

DWORD NarrowOut(const std::u16string& wide, DWORD copied, bool list, LPSTR out, DWORD size) {
  // The wide result is converted as a whole and cut again to the narrow room.
  std::string text = WideToAnsi(std::u16string_view(wide.data(), copied));
  if (list) {
    if (size < 2) {
      out[0] = '\0';
      return 0;
    }
    // The text already holds a NUL after each name, so just the closing one is added. When cut,
    // the last two places become NUL to end both the name and the list.
    if (text.size() > size - 2) {
      text.resize(size - 2);
      std::memcpy(out, text.data(), text.size());
      out[size - 2] = '\0';
      out[size - 1] = '\0';
      return size - 2;
    }
    std::memcpy(out, text.data(), text.size());
    out[text.size()] = '\0';
    return static_cast<DWORD>(text.size());
  }
  if (text.size() > size - 1) {
    // Steps through whole characters from the start, since a trail byte cannot be told by its
    // value alone. For 'A' plus one double-byte character and size 3, cut is 2; i goes 0, 1, 3 and
    // passes it, so cut drops to 1 and 'A' alone remains.
    size_t cut = size - 1;
    // Do not leave half a double-byte character behind.
    size_t i = 0;
    while (i < cut) i += IsDBCSLeadByte(static_cast<BYTE>(text[i])) ? 2 : 1;
    if (i > cut) cut -= 1;
    text.resize(cut);
  }
  std::memcpy(out, text.data(), text.size());
  out[text.size()] = '\0';
  return static_cast<DWORD>(text.size());
}

DWORD ReadStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR out, DWORD size, const std::string& path) {
  if (!out || size == 0) return 0;
  const std::u16string s = Wide(section), k = Wide(key), d = Wide(defaultValue);
  // Room for the whole wide result: a narrow character is never fewer than one
  // wide unit, so size wide units plus slack hold anything that fits narrow.
  std::u16string wide(static_cast<size_t>(size) * 2 + 2, u'\0');
  const DWORD n = ReadString(section ? s.c_str() : nullptr, key ? k.c_str() : nullptr, defaultValue ? d.c_str() : nullptr,
                             wide.data(), static_cast<DWORD>(wide.size()), path);
  // Without a section or key ReadString returned a list, which needs the two-NUL ending.
  return NarrowOut(wide, n, !section || !key, out, size);
}

}  // namespace

std::string SystemProfileFile() { return FolderOf(RegistryFile()) + "/win.ini"; }

}  // namespace platform

using namespace platform;

DWORD GetPrivateProfileString(LPCWSTR section, LPCWSTR key, LPCWSTR defaultValue, LPWSTR out, DWORD size,
                              LPCWSTR file) {
  if (!file || !*file) return GetProfileString(section, key, defaultValue, out, size);
  return ReadString(section, key, defaultValue, out, size, ResolveFile(file));
}

DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR out, DWORD size, LPCSTR file) {
  const std::string path = file && *file ? ResolveFile(AnsiToWide(file)) : SystemProfileFile();
  return ReadStringA(section, key, defaultValue, out, size, path);
}

BOOL WritePrivateProfileString(LPCWSTR section, LPCWSTR key, LPCWSTR value, LPCWSTR file) {
  if (!file || !*file) return WriteProfileString(section, key, value);
  return Write(section, key, value, ResolveFile(file));
}

BOOL WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file) {
  const std::u16string s = Wide(section), k = Wide(key), v = Wide(value);
  const std::string path = file && *file ? ResolveFile(AnsiToWide(file)) : SystemProfileFile();
  return Write(section ? s.c_str() : nullptr, key ? k.c_str() : nullptr, value ? v.c_str() : nullptr, path);
}

UINT GetPrivateProfileInt(LPCWSTR section, LPCWSTR key, INT defaultValue, LPCWSTR file) {
  return ReadInt(section, key, defaultValue, file && *file ? ResolveFile(file) : SystemProfileFile());
}

UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR file) {
  const std::u16string s = Wide(section), k = Wide(key);
  return ReadInt(section ? s.c_str() : nullptr, key ? k.c_str() : nullptr, defaultValue,
                 file && *file ? ResolveFile(AnsiToWide(file)) : SystemProfileFile());
}

DWORD GetProfileString(LPCWSTR section, LPCWSTR key, LPCWSTR defaultValue, LPWSTR out, DWORD size) {
  return ReadString(section, key, defaultValue, out, size, SystemProfileFile());
}

DWORD GetProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR out, DWORD size) {
  return ReadStringA(section, key, defaultValue, out, size, SystemProfileFile());
}

BOOL WriteProfileString(LPCWSTR section, LPCWSTR key, LPCWSTR value) {
  return Write(section, key, value, SystemProfileFile());
}

BOOL WriteProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value) {
  return WritePrivateProfileStringA(section, key, value, nullptr);
}

UINT GetProfileInt(LPCWSTR section, LPCWSTR key, INT defaultValue) {
  return ReadInt(section, key, defaultValue, SystemProfileFile());
}
