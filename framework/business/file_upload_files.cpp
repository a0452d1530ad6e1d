// The lecture manager's files: dropped media become TOC rows, the local
// copies of the server files are looked up, a TOC item plays in ffplay, the
// files of selected items are downloaded, product pictures are uploaded, and
// lectures and TOC items are deleted with their FTP files.
#include <cctype>
#include <climits>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>

#include "business_call.h"
#include "file_kinds.h"
#include "ftp_client.h"
#include "http_client.h"
#include "lecture_file_rules.h"
#include "lecture_files.h"
#include "lecture_media.h"
#include "lecture_records.h"
#include "member_records.h"
#include "platform/base/codepage.h"
#include "platform/base/format.h"
#include "platform/base/sync.h"
#include "platform/fs/copy.h"
#include "platform/fs/path.h"
#include "report_list_scaffold.h"
#include "str_date.h"
#include "str_path.h"
#include "text_cipher.h"

namespace kv_lecture {

namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }
char16_t Lower(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c; }

}  // namespace

NumberedTitle SplitNumberedTitle(std::u16string_view title) {
  NumberedTitle out;
  out.title = std::u16string(title);
  size_t dot = title.find(u'.');
  if (dot == std::u16string_view::npos || dot == 0 || dot > 199) return out;
  long long value = 0;
  for (size_t i = 0; i < dot; ++i) {
    if (!IsDigit(title[i])) return out;
    value = value * 10 + (title[i] - u'0');
    if (value > INT_MAX) return out;
  }
  size_t rest = dot + 1;
  while (rest < title.size() && IsBlank(title[rest])) ++rest;
  out.number = static_cast<int>(value);
  out.title = std::u16string(title.substr(rest));
  return out;
}

std::u16string LocalRepoCopyPath(std::u16string_view repoDir, std::u16string_view serverPath) {
  if (serverPath.size() < 5) return {};
  for (char16_t c : serverPath) {
    if (c < 0x20 || c == 0x7F || c == u':') return {};
  }
  std::u16string relative(serverPath.substr(0, serverPath.size() - 4));
  relative += u".mp4";
  for (char16_t& c : relative) {
    if (c == u'/') c = u'\\';
  }
  // Every piece between separators must stay inside the folder.
  size_t start = 0;
  while (start <= relative.size()) {
    size_t end = relative.find(u'\\', start);
    if (end == std::u16string::npos) end = relative.size();
    std::u16string_view piece(relative.data() + start, end - start);
    size_t first = piece.find_first_not_of(u' ');
    size_t last = piece.find_last_not_of(u" .");
    // "..", ". .", "..." and the like: names Windows reads as a step up.
    if (!piece.empty() && last == std::u16string_view::npos && piece.find(u"..") != std::u16string_view::npos)
      return {};
    if (first != std::u16string_view::npos && piece.substr(first) == u"..") return {};
    start = end + 1;
  }
  std::u16string path(repoDir);
  path += relative;
  std::u16string single;
  single.reserve(path.size());
  for (char16_t c : path) {
    if (c == u'\\' && !single.empty() && single.back() == u'\\') continue;
    single.push_back(c);
  }
  return single;
}

std::u16string DownloadBaseName(std::u16string_view title) {
  std::u16string name;
  for (char16_t c : title) {
    if (c < 0x20 || c == 0x7F || c == u'/' || c == u'\\' || c == u'<' || c == u'>' || c == u':' || c == u'"' ||
        c == u'|' || c == u'?' || c == u'*')
      c = u'_';
    if (c == u'.' && !name.empty() && name.back() == u'.') {
      name.back() = u'_';
      continue;
    }
    name.push_back(c);
  }
  size_t first = name.find_first_not_of(u" .");
  if (first == std::u16string::npos) return u"movie";
  size_t last = name.find_last_not_of(u" .");
  name = name.substr(first, last - first + 1);
  if (name.size() > 120) {
    name.resize(120);
    // A cut surrogate pair would leave half a character.
    if (name.back() >= 0xD800 && name.back() <= 0xDBFF) name.pop_back();
    size_t end = name.find_last_not_of(u" .");
    name.resize(end == std::u16string::npos ? 0 : end + 1);
  }
  return name.empty() ? std::u16string(u"movie") : name;
}

std::u16string PlainExtension(std::u16string_view ext) {
  std::u16string out;
  size_t i = (!ext.empty() && ext[0] == u'.') ? 1 : 0;
  for (; i < ext.size() && out.size() < 15; ++i) {
    char16_t c = ext[i];
    if (!(IsDigit(c) || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'))) break;
    out.push_back(c);
  }
  return out;
}

std::vector<std::string> FfplayArguments(std::u16string_view ffplay, bool fullScreen, std::u16string_view start,
                                         std::u16string_view file) {
  std::vector<std::string> args;
  args.push_back(platform::WideToUtf8(ffplay));
  args.insert(args.end(), {"-loglevel", "quiet", "-autoexit"});
  if (fullScreen) args.push_back("-fs");
  args.push_back("-ss");
  args.push_back(start.empty() ? std::string("00:00:00") : platform::WideToUtf8(start));
  args.push_back("-i");
  args.push_back(platform::WideToUtf8(file));
  return args;
}

bool SameFileTime(const SYSTEMTIME& a, const SYSTEMTIME& b, bool withSeconds) {
  return a.wYear == b.wYear && a.wMonth == b.wMonth && a.wDay == b.wDay && a.wHour == b.wHour &&
         a.wMinute == b.wMinute && (!withSeconds || a.wSecond == b.wSecond);
}

std::u16string UrlHostPart(std::u16string_view url) {
  size_t scheme = url.find(u"://");
  std::u16string_view rest = scheme == std::u16string_view::npos ? url : url.substr(scheme + 3);
  size_t end = rest.find_first_of(u"/?#\\");
  if (end != std::u16string_view::npos) rest = rest.substr(0, end);
  size_t at = rest.rfind(u'@');
  if (at != std::u16string_view::npos) rest = rest.substr(at + 1);
  std::u16string host;
  for (char16_t c : rest) {
    if (c <= u' ') return {};
    host.push_back(Lower(c));
  }
  return host;
}

namespace {

// Host and port as separate parts ("a.b:8" gives "a.b" and "8").
void SplitHostPort(const std::u16string& part, std::u16string* host, std::u16string* port) {
  size_t colon = part.rfind(u':');
  if (colon != std::u16string::npos && part.find(u']') == std::u16string::npos) {
    *host = part.substr(0, colon);
    *port = part.substr(colon + 1);
  } else {
    *host = part;
    port->clear();
  }
}

bool SameHost(const std::u16string& a, std::u16string_view bUrl) {
  std::u16string b = UrlHostPart(bUrl);
  if (a.empty() || b.empty()) return false;
  std::u16string ha, pa, hb, pb;
  SplitHostPort(a, &ha, &pa);
  SplitHostPort(b, &hb, &pb);
  if (ha != hb) return false;
  return pa.empty() || pb.empty() || pa == pb;
}

std::u16string LowerScheme(std::u16string_view url) {
  size_t scheme = url.find(u"://");
  if (scheme == std::u16string_view::npos) return {};
  std::u16string name;
  for (char16_t c : url.substr(0, scheme)) name.push_back(Lower(c));
  return name;
}

// The port a URL reaches: its own, or the scheme's default.
std::u16string EffectivePort(const std::u16string& scheme, const std::u16string& port) {
  if (!port.empty()) return port;
  if (scheme == u"https") return u"443";
  if (scheme == u"http") return u"80";
  return {};
}

// The identity headers go with a request only when it reaches the web API itself: same scheme, host and
// port as its base (a base without a scheme counts as https).
bool SameOrigin(std::u16string_view cell, const std::u16string& cellHost, std::u16string_view baseUrl) {
  std::u16string b = UrlHostPart(baseUrl);
  if (cellHost.empty() || b.empty()) return false;
  std::u16string cellScheme = LowerScheme(cell);
  std::u16string baseScheme = LowerScheme(baseUrl);
  if (baseScheme.empty()) baseScheme = u"https";
  if (cellScheme != baseScheme) return false;
  std::u16string ha, pa, hb, pb;
  SplitHostPort(cellHost, &ha, &pa);
  SplitHostPort(b, &hb, &pb);
  return ha == hb && EffectivePort(cellScheme, pa) == EffectivePort(baseScheme, pb);
}

}  // namespace

PictureSource ClassifyPictureCell(std::u16string_view cell, std::u16string_view webApiBase,
                                  std::u16string_view lectureHost) {
  if (cell.size() <= 5) return PictureSource::kNone;
  size_t scheme = cell.find(u"://");
  if (scheme == std::u16string_view::npos) return PictureSource::kLocal;
  std::u16string name;
  for (char16_t c : cell.substr(0, scheme)) name.push_back(Lower(c));
  if (name != u"http" && name != u"https") return PictureSource::kRefused;
  for (char16_t c : cell) {
    if (c < 0x20 || c == 0x7F) return PictureSource::kRefused;
  }
  std::u16string host = UrlHostPart(cell);
  if (host.empty() || cell.substr(scheme + 3).find(u'@') < cell.substr(scheme + 3).find_first_of(u"/?#"))
    return PictureSource::kRefused;
  if (SameOrigin(cell, host, webApiBase)) return PictureSource::kWebApi;
  if (SameHost(host, lectureHost)) return PictureSource::kLectureHost;
  return PictureSource::kRefused;
}


// ---- work on files ------------------------------------------------------------------------------

namespace {

struct LocalFile {
  bool exists = false;
  UINT64 length = 0;
  SYSTEMTIME time{};
};

LocalFile StatLocal(const std::u16string& path) {
  LocalFile out;
  if (path.empty()) return out;
  struct stat st {};
  if (::stat(platform::NativePath(path).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return out;
  out.exists = true;
  out.length = static_cast<UINT64>(st.st_size);
  struct tm local {};
  time_t t = st.st_mtime;
  localtime_r(&t, &local);
  out.time.wYear = static_cast<WORD>(local.tm_year + 1900);
  out.time.wMonth = static_cast<WORD>(local.tm_mon + 1);
  out.time.wDay = static_cast<WORD>(local.tm_mday);
  out.time.wHour = static_cast<WORD>(local.tm_hour);
  out.time.wMinute = static_cast<WORD>(local.tm_min);
  out.time.wSecond = static_cast<WORD>(local.tm_sec);
  return out;
}

std::u16string Cell(CMyReportRecordBase* r, int column) {
  CString t = r->GetTextValue(column);
  return std::u16string(static_cast<LPCTSTR>(t));
}

bool EqualNoCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

// The pieces of a path: file name, title, extension and state letter
// ("talk.n.mp4": title "talk.n", extension "mp4", state letter 'n').
struct PathPieces {
  std::u16string name, title, ext;
  char16_t state = 0;
};

PathPieces SplitPath(const std::u16string& path) {
  PathPieces p;
  size_t slash = path.find_last_of(u"\\/");
  p.name = slash == std::u16string::npos ? path : path.substr(slash + 1);
  size_t dot = p.name.rfind(u'.');
  if (dot == std::u16string::npos) {
    p.title = p.name;
    return p;
  }
  p.title = p.name.substr(0, dot);
  p.ext = p.name.substr(dot + 1);
  if (p.title.size() >= 2 && p.title[p.title.size() - 2] == u'.') p.state = p.title.back();
  return p;
}

// A date-time written into a title ("lecture 2024-03-05 10.20"), from its
// first "200", "201" or "202" (or "20" with `anyTwenty`).
bool TitleDate(const std::u16string& title, bool anyTwenty, SYSTEMTIME* out) {
  size_t at = std::u16string::npos;
  if (anyTwenty) {
    at = title.find(u"20");
  } else {
    for (const char16_t* probe : {u"200", u"201", u"202"}) at = std::min(at, title.find(probe));
  }
  if (at == std::u16string::npos) return false;
  SYSTEMTIME st{};
  if (Str2DateTimeW(title.c_str() + at, &st, nullptr, 2, nullptr, 0) < 3 || st.wYear < 1970 || st.wMonth < 1 ||
      st.wMonth > 12 || st.wDay < 1 || st.wDay > 31)
    return false;
  *out = st;
  return true;
}

std::u16string UserName(const login_info_s* login) {
  return login ? LOGIN_INFO_GET_W(*login, user_name) : std::u16string();
}

}  // namespace

bool TocRowsHoldFile(const std::vector<CTocItemsRptCtlRecord*>& rows, const std::u16string& name,
                     const SYSTEMTIME& time, UINT64 length) {
  for (CTocItemsRptCtlRecord* r : rows) {
    if (r == nullptr) continue;
    std::u16string rowName = Cell(r, 23);
    if (rowName.empty()) rowName = Cell(r, 30);
    if (!EqualNoCase(rowName, name)) continue;
    if (length != r->GetUInt64Value(28) && length != r->GetUInt64Value(31)) continue;
    SYSTEMTIME t27{}, t32{};
    r->GetDateValue(27, t27);
    r->GetDateValue(32, t32);
    if (SameFileTime(time, t27, false) || SameFileTime(time, t32, false)) return true;
  }
  return false;
}

DropOutcome TakeDroppedFiles(const std::vector<std::u16string>& paths, const DropSettings& settings,
                             const std::vector<CTocItemsRptCtlRecord*>& existing, int* nextSeq) {
  DropOutcome out;
  std::vector<CTocItemsRptCtlRecord*> known = existing;
  int seq = nextSeq ? *nextSeq : 0;
  const login_info_s* login = settings.login;
  const double company = login ? login->com_idx : 0;
  const double user = login ? login->user_idx : 0;
  const std::u16string userName = UserName(login);
  for (const std::u16string& path : paths) {
    PathPieces piece = SplitPath(path);
    NumberedTitle numbered = SplitNumberedTitle(piece.title);
    if (settings.skip_made_files && (piece.state == u'n' || piece.state == u'N')) {
      ++out.skipped;
      continue;
    }
    TCHAR ext[MAX_PATH] = {0};
    int type = GfxGetAssociatedFileExtAndType(piece.ext.c_str(), ext);
    LocalFile file = StatLocal(path);
    if (!file.exists) continue;
    int width = 0, height = 0, duration = 0;
    if (type == 3 || type == 4) {
      std::u16string thumb;
      if (type == 4)
        thumb = settings.work_dir.empty() ? path + u".n.jpg" : settings.work_dir + piece.title + u".n.jpg";
      TCHAR info[MAX_PATH] = {0};
      GfxFfMpegGetFrameInfoAndExtractJpg(path.c_str(), &width, &height, &duration, info, thumb.c_str(), 1, 100);
    }
    if (file.length == 0) continue;
    int number = numbered.number;
    if (number < 1) number = ++seq;
    SYSTEMTIME time = file.time;
    TitleDate(piece.title, false, &time);
    if (TocRowsHoldFile(known, piece.name, time, file.length)) {
      ++out.duplicates;
      continue;
    }
    std::u16string wxh = platform::StrFormatW(u"%dx%d", width, height);
    auto* row = new CTocItemsRptCtlRecord(
        0, company, settings.current_lecture, 0, 0, 1, u"", static_cast<UINT64>(number), number, 0, 0,
        numbered.title.c_str(), u"", u"", user, userName.c_str(), 0, u"", u"", 0, u"", u"", u"", ext,
        static_cast<DWORD>(type), wxh.c_str(), &time, file.length, path.c_str(), piece.name.c_str(), file.length,
        &time, static_cast<DWORD>(type), u"", u"", 1, 0, u"", u"", duration > 0 ? duration : 0, 0, 0, 1,
        static_cast<DWORD>(settings.canvas_size), static_cast<DWORD>(settings.size_limit), user, userName.c_str(), 1);
    out.added.push_back(row);
    known.push_back(row);
  }
  if (nextSeq) *nextSeq = seq;
  const int added = static_cast<int>(out.added.size());
  if (out.duplicates > 0)
    out.status = platform::StrFormatW(u"Added : %d(X : %d(%d+%d))\n", added, out.skipped + out.duplicates,
                                      out.skipped, out.duplicates);
  else
    out.status = platform::StrFormatW(u"Added : %d\n", added);
  return out;
}

CTocItemsRptCtlRecord* NewUploadRow(const std::u16string& path, const DropSettings& settings, UINT64* length) {
  if (length) *length = 0;
  PathPieces piece = SplitPath(path);
  LocalFile file = StatLocal(path);
  if (!file.exists || file.length == 0) return nullptr;
  SYSTEMTIME time = file.time;
  TitleDate(piece.title, true, &time);
  const login_info_s* login = settings.login;
  const double user = login ? login->user_idx : 0;
  const std::u16string userName = UserName(login);
  const SYSTEMTIME none{};
  if (length) *length = file.length;
  return new CTocItemsRptCtlRecord(
      0, login ? login->com_idx : 0, settings.current_lecture, 0, 0, 1, u"", 1, 1, 0, 0, piece.name.c_str(), u"",
      u"", user, userName.c_str(), 0, u"", u"", 0, u"", u"", u"", piece.ext.c_str(), 0, u"", &none, 0, path.c_str(),
      piece.name.c_str(), file.length, &time, 0, u"", u"", 1, 0, u"", u"", 0, 0, 0, 0,
      static_cast<DWORD>(settings.canvas_size), static_cast<DWORD>(settings.size_limit), user, userName.c_str(), 0);
}

SyncCounts SyncLocalCopies(const std::vector<CTocItemsRptCtlRecord*>& rows, const std::u16string& repoDir) {
  SyncCounts counts;
  for (CTocItemsRptCtlRecord* r : rows) {
    if (r == nullptr) continue;
    const bool valid = r->GetCheckValue(6) != 0;
    if (valid) ++counts.valid;
    if (r->IsModified()) ++counts.changed;
    r->SetNumberValue(28, static_cast<UINT64>(0));
    std::u16string local = LocalRepoCopyPath(repoDir, Cell(r, 22));
    LocalFile file = local.empty() ? LocalFile{} : StatLocal(local);
    if (file.exists && file.length > 0) {
      r->SetTextValue(38, u"준비됨");
      r->SetNumberValue(28, file.length);
      if (valid) {
        counts.megabytes += static_cast<double>(file.length) / 1048576.0;
        ++counts.found;
      }
    } else {
      r->SetTextValue(38, u"X");
    }
    r->SetCheckValue(37, 0);
  }
  return counts;
}

int PlayTocRecord(CTocItemsRptCtlRecord* record, const std::u16string& ffplay, bool fullScreen,
                  PROCESS_INFORMATION* pi) {
  if (pi) *pi = PROCESS_INFORMATION{};
  if (record == nullptr) return -1;
  TCHAR start[64] = {0};
  if (!record->GetTimeSecondsByText(41, start) || start[0] == 0) std::u16string(u"00:00:00").copy(start, 8);
  std::u16string file = Cell(record, 29);
  if (file.empty()) return -1;  // a row with only a play URL is not played from here
  if (!StatLocal(file).exists || ffplay.empty()) return -1;
  const std::string program = GfxLectureProgramPath(ffplay.c_str());  // "ffplay.exe" is "ffplay" here
  if (program.empty()) return -1;
  PROCESS_INFORMATION local{};
  int ok = GfxStartProgram(FfplayArguments(platform::Utf8ToWide(program), fullScreen, start, platform::Utf8ToWide(platform::NativePath(file))),
                           true, pi ? pi : &local);
  if (!pi && local.hProcess) CloseHandle(local.hProcess);
  return ok ? 1 : 0;
}

namespace {

// The movie-server user and password of the login, deciphered for one call
// and wiped when it ends.
class PlainMovieLogin {
 public:
  explicit PlainMovieLogin(const login_info_s* login) {
    if (!login) return;
    char key[GFX_CIPHER_BASE_KEY_MAX + 1] = {};
    GfxGetCipherBaseKey(GFX_CIPHER_KEY_SETTINGS, key);
    // The record is packed: its stamp is copied out, never read in place.
    uint16_t stamp[6];
    std::memcpy(stamp, reinterpret_cast<const unsigned char*>(login) + offsetof(login_info_s, login_time), sizeof stamp);
    user_ = Decipher(login->mov_uid, sizeof login->mov_uid, stamp, key);
    password_ = Decipher(login->mov_pwd, sizeof login->mov_pwd, stamp, key);
    explicit_bzero(key, sizeof key);
  }
  ~PlainMovieLogin() {
    Wipe(user_);
    Wipe(password_);
  }
  PlainMovieLogin(const PlainMovieLogin&) = delete;
  PlainMovieLogin& operator=(const PlainMovieLogin&) = delete;
  bool present() const { return user_ && user_[0] && password_ && password_[0]; }
  const char* user() const { return user_; }
  const char* password() const { return password_; }

 private:
  static char* Decipher(const char* field, size_t size, const uint16_t* stamp, const char* key) {
    std::string text(field, strnlen(field, size));
    if (text.empty()) return nullptr;
    int length = 0;
    return GfxCipherDecrypt2A(text.c_str(), key, &length, stamp[0], stamp[1], stamp[2], stamp[3], stamp[4], stamp[5],
                              0, 0, 0, FALSE);
  }
  static void Wipe(char*& p) {
    if (!p) return;
    explicit_bzero(p, std::strlen(p));
    std::free(p);
    p = nullptr;
  }
  char* user_ = nullptr;
  char* password_ = nullptr;
};

std::string BareHost(const std::u16string& host) {
  std::string h = platform::WideToUtf8(host);
  size_t scheme = h.find("://");
  if (scheme != std::string::npos) h = h.substr(scheme + 3);
  while (!h.empty() && h.back() == '/') h.pop_back();
  return h;
}

// The host as an FTP server address ("ftp://host").
std::string FtpUrlHost(const std::u16string& host) {
  std::string bare = BareHost(host);
  return bare.empty() ? bare : "ftp://" + bare;
}

}  // namespace

int DownloadTocFiles(const std::vector<CTocItemsRptCtlRecord*>& rows, const login_info_s* login,
                     const std::u16string& folder, const std::u16string& ftpHost, int port, void* owner,
                     callbackdef_work_progress progress) {
  if (login == nullptr || folder.empty()) return 0;
  PlainMovieLogin creds(login);
  if (!creds.present()) return 0;
  const std::string host = BareHost(ftpHost);
  if (host.empty()) return 0;
  int done = 0;
  for (CTocItemsRptCtlRecord* r : rows) {
    if (r == nullptr) continue;
    const int px = static_cast<int>(r->GetNumberValue(4));
    const int idx = static_cast<int>(r->GetNumberValue(1));
    if (px < 1 || idx < 1) continue;
    std::u16string ext = PlainExtension(Cell(r, 24));
    if (ext.empty()) ext = PlainExtension(std::u16string(static_cast<LPCTSTR>(r->GetOptionsText(25))));
    if (ext.empty()) ext = PlainExtension(SplitPath(Cell(r, 23)).ext);
    if (ext.empty()) continue;
    std::u16string url = platform::StrFormatW(u"ftp://%hs/users/user%u/prod%d/lec_%d_%d.%s", host.c_str(),
                                              login->user_idx, px, px, idx, ext.c_str());
    SYSTEMTIME stamp{};
    r->GetDateValue(27, stamp);
    const std::u16string base = DownloadBaseName(Cell(r, 12));
    int code = -1;
    const int expected = static_cast<int>(r->GetUInt64Value(31) & 0x7FFFFFFF);
    int got = GfxFtpDownloadFileUsingCurl(folder.c_str(), url.c_str(), expected, base.c_str(),
                                          stamp.wYear > 0 ? &stamp : nullptr, port, creds.user(), creds.password(),
                                          &code, owner, progress);
    (void)got;  // the expected length may be 0: the code tells
    if (code == 0) ++done;
  }
  return done;
}

namespace {

// Posts a one-row delete ("op" 4) and reads its answer: 1 for error 0.
int PostDelete(const login_info_s* login, const app_run_setting_s* settings, const char16_t* script, int row,
               int idx, int px) {
  kv_business::FormRequest form;
  form.Begin(login, "xml");
  form.SaveKeys(4);
  form.Int("in_cnt", 1);
  form.Int("in_row_1", row);
  form.Int("in_idx_1", idx);
  form.Int("in_px_1", px);
  std::string url = kv_business::ScriptUrl(settings, script);
  if (url.empty()) return 0;
  kv_business::PostedReply reply;
  form.Post(&reply, url.c_str(), kv_business::kSaveTimeoutMs);
  if (reply.result != 1 || !reply.HasBody()) return 0;
  std::u16string text = platform::Utf8ToWide(kv_business::ReplyToUtf8(reply.body, reply.length));
  int error = -1;
  GfxParseSimpleErrorAndResult(text.c_str(), nullptr, nullptr, nullptr, nullptr, &error, nullptr, 0);
  return error == 0 ? 1 : 0;
}

}  // namespace

int DeleteLectureOnServer(const login_info_s* login, const app_run_setting_s* settings, const std::u16string& ftpHost,
                          int port, int row, int lectureIdx, int lectureType) {
  if (row < 0 || lectureIdx == 0 || login == nullptr || login->user_idx == 0) return 0;
  edm_mov_list_t toc;
  std::string listUrl = kv_business::ScriptUrl(settings, u"product/toc_list");
  if (!listUrl.empty())
    GfxFetchLectureTocListData(listUrl.c_str(), 0, login, lectureType, lectureIdx, 0, &toc, nullptr, 0, 100);
  std::string host = FtpUrlHost(ftpHost);
  int out = 0;
  if (!host.empty()) GfxLectureBaseFtpDirDelete(login, host.c_str(), lectureIdx, 0, &toc, port, &out);
  GfxLectureTocListClear(&toc);
  return PostDelete(login, settings, u"product/item_update", row, lectureIdx, lectureIdx);
}

int DeleteTocItemOnServer(const login_info_s* login, const app_run_setting_s* settings, const std::u16string& ftpHost,
                          int port, int row, int px, int idx) {
  if (row < 0 || px == 0 || idx <= 0 || login == nullptr) return 0;
  std::string host = FtpUrlHost(ftpHost);
  int out = 0;
  if (!host.empty()) GfxLectureBaseFtpDeleteFiles(login, host.c_str(), px, idx, nullptr, port, &out);
  return PostDelete(login, settings, u"product/toc_update", row, idx, px);
}

std::u16string PictureFileForCell(const std::u16string& cell, const app_run_setting_s* settings,
                                  const std::u16string& lectureHost, bool chosenHere, const TCHAR* apiKey,
                                  const TCHAR* apiUser, int apiUserIdx, int apiToken) {
  std::u16string apiBase = settings && settings->web_api_url ? settings->web_api_url : u"";
  PictureSource source = ClassifyPictureCell(cell, apiBase, lectureHost);
  if (source == PictureSource::kLocal) return chosenHere ? cell : std::u16string();
  if (source != PictureSource::kWebApi && source != PictureSource::kLectureHost) return {};
  const bool identity = source == PictureSource::kWebApi;
  std::string url = platform::WideToUtf8(cell);
  char* body = nullptr;
  size_t length = 0;
  int status = 0;
  int ok = GfxHttpGetDataUsingCurl(url.c_str(), 50000, &body, &length, &status, identity ? apiKey : nullptr,
                                   identity ? apiUser : nullptr, identity ? apiUserIdx : 0, identity ? apiToken : 0,
                                   nullptr, nullptr, "TARVEL-PC-AGENT-TOOL-by HTTP", nullptr, nullptr);
  std::unique_ptr<char, decltype(&std::free)> hold(body, &std::free);
  if (!ok || status != 200 || body == nullptr || length == 0) return {};
  std::u16string ext = PlainExtension(SplitPath(cell.substr(0, cell.find_first_of(u"?#"))).ext);
  if (ext.empty()) ext = u"jpg";
  TCHAR temp[MAX_PATH] = {0};
  GetTempPathW(MAX_PATH, temp);
  std::u16string folder(temp);
  if (!folder.empty() && folder.back() != u'\\' && folder.back() != u'/') folder += u'\\';
  // The shared temp folder is open to every local user: the fixed name lives in a folder of this user's
  // own (0700, not a link), and the file is made without following a planted link.
  folder += platform::StrFormatW(u"tarvel-%u", static_cast<unsigned>(::getuid()));
  const std::string nativeFolder = platform::NativePath(folder);
  if (::mkdir(nativeFolder.c_str(), 0700) != 0 && errno != EEXIST) return {};
  struct stat st{};
  if (::lstat(nativeFolder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) return {};
  if ((st.st_mode & 077) != 0 && ::chmod(nativeFolder.c_str(), 0700) != 0) return {};
  std::u16string path = folder + u"\\tarvel_tmp_img." + ext;
  const std::string native = platform::NativePath(path);
  int fd = ::open(native.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return {};
  bool written = true;
  for (size_t done = 0; done < length && written;) {
    ssize_t n = ::write(fd, body + done, length - done);
    if (n < 0 && errno == EINTR) continue;
    written = n > 0;
    if (written) done += static_cast<size_t>(n);
  }
  written = ::close(fd) == 0 && written;
  if (!written) ::unlink(native.c_str());
  return written ? path : std::u16string();
}

void RemoveFetchedPicture(const std::u16string& cell, const std::u16string& file) {
  if (!file.empty() && file != cell) ::unlink(platform::NativePath(file).c_str());
}

int PostProductPicture(const login_info_s* login, const std::u16string& webHost,
                       const std::vector<std::pair<std::string, std::string>>& fields,
                       const std::vector<std::pair<std::string, std::u16string>>& files, int* index, int* error) {
  if (index) *index = 0;
  if (error) *error = -1;
  if (login == nullptr || webHost.empty() || files.empty()) return 0;
  kv_business::FormRequest form;
  form.Begin(login, nullptr);
  for (const auto& file : files) {
    std::string native = platform::NativePath(file.second);
    curl_formadd(form.first(), form.last(), CURLFORM_COPYNAME, file.first.c_str(), CURLFORM_FILE, native.c_str(),
                 CURLFORM_END);
  }
  form.Ansi("rsp", "xml");
  for (const auto& field : fields) form.Ansi(field.first.c_str(), field.second.c_str());
  std::string url = platform::WideToUtf8(webHost);
  while (!url.empty() && url.back() == '/') url.pop_back();
  url += "/api/app/design-upload-ex.aspx";
  kv_business::PostedReply reply;
  form.Post(&reply, url.c_str(), kv_business::kSaveTimeoutMs);
  if (reply.result != 1 || !reply.HasBody()) return 0;
  std::u16string text = platform::Utf8ToWide(kv_business::ReplyToUtf8(reply.body, reply.length));
  int idx = 0, err = -1;
  GfxParseSimpleErrorAndResult(text.c_str(), &idx, nullptr, nullptr, nullptr, &err, nullptr, 0);
  if (index) *index = idx;
  if (error) *error = err;
  return err == 0 ? 1 : 0;
}

}  // namespace kv_lecture

int GfxUploadProductImage(login_info_s* login, const TCHAR* picture, const TCHAR* thumbnail, int product, int package,
                          int number, int detail, int* index, int* error, const TCHAR* apiKey, const TCHAR* apiUser,
                          int apiUserIdx, int apiToken) {
  if (index) *index = 0;
  if (error) *error = -1;
  std::u16string cell = picture ? picture : u"";
  if (login == nullptr || cell.size() < 4 || product <= 0) return 0;
  std::u16string file = cell;
  if (cell.find(u"://") != std::u16string::npos) {
    // Without run settings the web API is the login's API server.
    std::u16string apiBase = platform::AnsiToWide(std::string(login->api_server, strnlen(login->api_server, sizeof login->api_server)));
    app_run_setting_s web{};
    web.web_api_url = apiBase.data();
    file = kv_lecture::PictureFileForCell(cell, &web, std::u16string(), false, apiKey, apiUser, apiUserIdx, apiToken);
    web.web_api_url = nullptr;
  }
  struct FetchedPicture {
    const std::u16string& cell;
    const std::u16string& file;
    ~FetchedPicture() { kv_lecture::RemoveFetchedPicture(cell, file); }
  } fetched{cell, file};
  if (file.empty() || !kv_lecture::StatLocal(file).exists) return 0;
  std::string pictureField, thumbField;
  if (number >= 1 && number <= 3) {
    pictureField = detail ? platform::StrFormatA("detail_img%d", number) : platform::StrFormatA("img%d", number);
    thumbField = platform::StrFormatA("thumb_img%d", number);
  } else {
    return 0;
  }
  std::vector<std::pair<std::string, std::u16string>> files{{pictureField, file}};
  if (thumbnail && kv_lecture::StatLocal(thumbnail).exists) files.emplace_back(thumbField, thumbnail);
  TCHAR host[512] = {0};
  GfxGetReportListScriptHost(host, 512);
  std::vector<std::pair<std::string, std::string>> fields{{"px", std::to_string(product)},
                                                          {"pkg", std::to_string(package)},
                                                          {"nth", std::to_string(number)},
                                                          {"cd", "pimg"}};
  return kv_lecture::PostProductPicture(login, host, fields, files, index, error);
}

// ---- the dialog's file members -----------------------------------------------------------------

#include <algorithm>

#include "file_checks.h"
#include "file_upload_dlg.h"
#include "file_upload_text.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "platform/ui/window.h"

namespace {

using kv_lecture::SysText;
using kv_lecture::LocalFile;
using kv_lecture::StatLocal;
using kv_lecture::SplitPath;
using kv_lecture::Lower;
using kv_lecture::SameFileTime;

std::vector<CTocItemsRptCtlRecord*> TocRecords(CFileUploadDlg* dlg) {
  std::vector<CTocItemsRptCtlRecord*> out;
  CXTPReportRecords* records = dlg->GetTocReport().GetRecords();
  for (int i = 0; records && i < records->GetCount(); ++i)
    if (auto* r = dynamic_cast<CTocItemsRptCtlRecord*>(records->GetAt(i))) out.push_back(r);
  return out;
}

kv_lecture::DropSettings DropSettingsOf(CFileUploadDlg* dlg) {
  kv_lecture::DropSettings s;
  s.login = dlg->m_pUserInfo;
  s.current_lecture = dlg->m_nCurLectureIdx;
  s.skip_made_files = dlg->m_bNewMp4FileSkip != 0;
  s.work_dir = SysText(dlg->m_szWorkDir);
  s.canvas_size = dlg->m_nItemWxH;
  s.size_limit = dlg->m_nFileLimitSize;
  return s;
}

void AddTocRow(CFileUploadDlg* dlg, CTocItemsRptCtlRecord* row) {
  dlg->GetTocReport().AddRecord(row);
  dlg->m_pAddedTocItemsRptCtlRec = row;
}

void Message(CFileUploadDlg* dlg, const std::u16string& text, const char16_t* caption, UINT flags) {
  ::MessageBox(dlg->m_hWnd, text.c_str(), caption, flags);
}

BOOL DropFiles(CFileUploadDlg* dlg, HDROP drop) {
  if (dlg->IsJobRunning()) return FALSE;  // no new rows while a job works through them
  dlg->m_nSkippedCnt = 0;
  dlg->m_nDuplicatedCnt = 0;
  std::vector<std::u16string> paths;
  const UINT count = DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    TCHAR path[MAX_PATH] = {0};
    if (DragQueryFile(drop, i, path, MAX_PATH) > 0) paths.emplace_back(path);
  }
  DragFinish(drop);
  kv_lecture::DropOutcome out =
      kv_lecture::TakeDroppedFiles(paths, DropSettingsOf(dlg), TocRecords(dlg), &dlg->m_nNextSeq);
  for (CTocItemsRptCtlRecord* row : out.added) {
    dlg->RememberChosenFile(row->GetTextValue(29).GetString());
    AddTocRow(dlg, row);
  }
  dlg->m_nSkippedCnt = out.skipped;
  dlg->m_nDuplicatedCnt = out.duplicates;
  dlg->GetTocReport().Populate();
  if (dlg->m_wndStatusLabel.m_hWnd) dlg->m_wndStatusLabel.SetWindowText(out.status.c_str());
  return TRUE;
}

BOOL FilesCommand(CFileUploadDlg* dlg, UINT id, UINT) {
  switch (id) {
    case ID_FUD_DOWNLOAD: dlg->OnFileDownloadButton(); return TRUE;
    case ID_FUD_UPLOAD: dlg->OnFileUploadButton(); return TRUE;
    default: return FALSE;
  }
}

const CFileUploadDlg::PartRegistration kFilesPart([](CFileUploadDlg::PartHooks& h) {
  h.command = FilesCommand;
  h.drop_files = DropFiles;
  h.sync_picture = [](CFileUploadDlg* dlg, const WCHAR* picture, CProductRptCtlRecord* product, int column, int number,
                      int* error) { return dlg->SyncLocalFileAndRemoteFile(picture, product, column, number, error, 0); };
  h.play_record = [](CFileUploadDlg* dlg, CTocItemsRptCtlRecord* rec) { dlg->PlayMovieByRecord(rec); };
  h.delete_lecture = [](CFileUploadDlg* dlg, int row, CXTPReportRow* reportRow, CProductRptCtlRecord* rec) {
    return dlg->do_lecture_delete(row, reportRow, rec);
  };
  h.delete_toc_item = [](CFileUploadDlg* dlg, int row, CXTPReportRow* reportRow, CTocItemsRptCtlRecord* rec) {
    return dlg->do_lecture_toc_delete(row, reportRow, rec);
  };
});

}  // namespace

void CFileUploadDlg::RememberChosenPicture(const WCHAR* path) {
  if (path && path[0]) m_jobState.chosen_pictures.push_back(SysText(path));
}

void CFileUploadDlg::RememberChosenFile(const WCHAR* path) {
  if (path && path[0]) m_jobState.chosen_files.push_back(SysText(path));
}

DWORD CFileUploadDlg::AddUploadFile(const WCHAR* path, int) {
  UINT64 length = 0;
  CTocItemsRptCtlRecord* row = kv_lecture::NewUploadRow(SysText(path), DropSettingsOf(this), &length);
  if (!row) return 0;
  RememberChosenFile(row->GetTextValue(29).GetString());
  AddTocRow(this, row);
  GetTocReport().Populate();
  return static_cast<DWORD>(length & 0xFFFFFFFFu);
}

int CFileUploadDlg::IsFileUploadedOrAdded(const WCHAR* name, SYSTEMTIME time, int length) {
  return kv_lecture::TocRowsHoldFile(TocRecords(this), SysText(name), time, static_cast<UINT64>(static_cast<UINT>(length)))
             ? 1
             : 0;
}

int CFileUploadDlg::SyncLocalFile(int* validCount, int* changedCount, double* megabytes) {
  kv_lecture::SyncCounts c = kv_lecture::SyncLocalCopies(TocRecords(this), m_szLocalRepoDir.GetString());
  if (validCount) *validCount = c.valid;
  if (changedCount) *changedCount = c.changed;
  if (megabytes) *megabytes = c.megabytes;
  GetTocReport().RedrawControl();
  return c.found;
}

int CFileUploadDlg::SyncLocalFileAndRemoteFile(const WCHAR* picture, CProductRptCtlRecord* product, int column,
                                               int number, int* error, int) {
  if (error) *error = -1;
  const std::u16string cell = SysText(picture);
  if (cell.size() <= 5 || !product || product->GetNumberValue(1) <= 0) return 0;
  const bool chosen = std::find(m_jobState.chosen_pictures.begin(), m_jobState.chosen_pictures.end(), cell) !=
                      m_jobState.chosen_pictures.end();
  const app_run_setting_s* s = m_pRunSetting;
  std::u16string file = kv_lecture::PictureFileForCell(
      cell, s, LectureFtpHost(), chosen, s ? s->http_c_api_key : nullptr, s ? s->http_c_api_uid : nullptr,
      s ? s->http_c_api_uidx : 0, s ? s->http_c_api_token : 0);
  std::string field;
  if (column >= 23 && column <= 25)
    field = platform::StrFormatA("img%d", number);
  else if (column >= 27 && column <= 29)
    field = platform::StrFormatA("detail_img%d", number);
  int result = 0;
  if (!field.empty() && !file.empty()) {
    TCHAR host[512] = {0};
    GfxGetReportListScriptHost(host, 512);
    int index = 0, err = -1;
    std::vector<std::pair<std::string, std::string>> fields{
        {"px", std::to_string(static_cast<long long>(product->GetNumberValue(1)))}, {"cd", "pimg"}};
    result = kv_lecture::PostProductPicture(m_pUserInfo, host, fields, {{field, file}}, &index, &err);
    kv_lecture::RemoveFetchedPicture(cell, file);
    if (error) *error = err;
    if (err != 0)
      Message(this, platform::StrFormatW(u"Failed : %d", err), u"ERROR", MB_OK | MB_ICONERROR);
    else
      Message(this, u"Success", u"INFORMATION", MB_OK | MB_ICONINFORMATION);
    return result;
  }
  Message(this, u"Failed : -1", u"ERROR", MB_OK | MB_ICONERROR);
  return 0;
}

void CFileUploadDlg::PlayMovieByRecord(CTocItemsRptCtlRecord* rec) {
  if (!rec) {
    Message(this, u"Cannot play", u"ERROR", MB_OK | MB_ICONERROR);
    return;
  }
  if (m_ffplayPi.hProcess) {
    CloseHandle(m_ffplayPi.hProcess);
    m_ffplayPi = PROCESS_INFORMATION{};
  }
  const std::u16string file(static_cast<LPCTSTR>(rec->GetTextValue(29)));
  int played = kv_lecture::PlayTocRecord(rec, SysText(m_szFfplayPath), m_bPlayFullScreen != 0, &m_ffplayPi);
  if (played == 1) return;
  if (played == 0) {
    Message(this,
            platform::StrFormatW(u"Cannot play %s - %s", static_cast<LPCTSTR>(rec->GetTextValue(12)), file.c_str()),
            u"ERROR", MB_OK | MB_ICONERROR);
    return;
  }
  // A row with only a play URL: the server copy is not played from here.
  if (file.empty() && !rec->GetTextValue(21).IsEmpty()) return;
  Message(this, u"Cannot play", u"ERROR", MB_OK | MB_ICONERROR);
}

void CFileUploadDlg::OnFileDownloadButton() {
  CXTPReportSelectedRows* selected = GetTocReport().GetSelectedRows();
  std::vector<CTocItemsRptCtlRecord*> rows;
  for (int i = 0; selected && i < selected->GetCount(); ++i) {
    CXTPReportRow* row = selected->GetAt(i);
    if (auto* r = row ? dynamic_cast<CTocItemsRptCtlRecord*>(row->GetRecord()) : nullptr) rows.push_back(r);
  }
  if (rows.empty()) return;
  std::u16string doc = SysText(m_szDocFolder);
  if (!doc.empty() && doc.back() != u'\\' && doc.back() != u'/') doc += u'\\';
  const std::u16string folder = doc + u"Movie\\";
  GfxCreateDirs(folder.c_str(), FALSE, 0);
  if (::MessageBox(m_hWnd,
                   platform::StrFormatW(u"Would you download (%d files)?\n\nSave Folder : %s",
                                        static_cast<int>(rows.size()), folder.c_str())
                       .c_str(),
                   u"QUESTION", MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  int done = kv_lecture::DownloadTocFiles(rows, m_pUserInfo, folder, LectureFtpHost(), LectureFtpPort(), this,
                                          &CFileUploadDlg::callback_work_progress2);
  if (done > 0)
    Message(this, platform::StrFormatW(u"Downloaded : %d files", done), u"INFORMATION", MB_OK | MB_ICONINFORMATION);
  else
    Message(this, u"Failed to Download.", u"ERROR", MB_OK | MB_ICONERROR);
}

void CFileUploadDlg::OnFileUploadButton() {
  CString msg;
  if (DoApproveDoc(u"파일을 서버에 저장 할까요?\n간단한 코멘트를 입력해 주시길 권해드립니다.", 3, msg)) {
    EndDialog(IDOK);
    return;
  }
  Message(this, msg.IsEmpty() ? std::u16string(u"승인하지 못했습니다.\n암호를 확인해 주세요.") : std::u16string(msg.GetString()),
          u"ERROR", MB_OK | MB_ICONERROR);
}

int CFileUploadDlg::do_lecture_delete(int row, CXTPReportRow*, CProductRptCtlRecord* rec) {
  if (row < 0 || !rec || rec->GetNumberValue(1) == 0 || !m_pUserInfo || m_pUserInfo->user_idx == 0) return 0;
  HCURSOR old = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
  int ok = kv_lecture::DeleteLectureOnServer(m_pUserInfo, m_pRunSetting, LectureFtpHost(), LectureFtpPort(), row,
                                             static_cast<int>(rec->GetNumberValue(1)),
                                             static_cast<int>(rec->GetOptionsValue(4)));
  ::SetCursor(old);
  if (ok) rec->SetVisible(FALSE);
  return ok;
}

int CFileUploadDlg::do_lecture_toc_delete(int row, CXTPReportRow*, CTocItemsRptCtlRecord* rec) {
  if (row < 0 || !rec) return 0;
  int ok = kv_lecture::DeleteTocItemOnServer(m_pUserInfo, m_pRunSetting, LectureFtpHost(), LectureFtpPort(), row,
                                             static_cast<int>(rec->GetNumberValue(4)),
                                             static_cast<int>(rec->GetNumberValue(1)));
  if (ok) rec->SetVisible(FALSE);
  return ok;
}

// ---- the older report handlers (lists 438 and 931; nothing routes to them) ----------------------

void CFileUploadDlg::OnFtpCategoryReportButtonClick(NMHDR* hdr, LRESULT* result) {
  if (result) *result = 0;
  auto* n = reinterpret_cast<XTP_NM_REPORTITEMCONTROL*>(hdr);
  if (!n || !n->pRow || !n->pItemControl) return;
  auto* rec = dynamic_cast<CProductRptCtlRecord*>(n->pRow->GetRecord());
  if (!rec) return;
  m_nCurLectureIdx = static_cast<int>(rec->GetNumberValue(1));
  if (n->pItemControl->GetIndex() == 0) {
    HCURSOR old = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    FetchDetailData(static_cast<int>(rec->GetOptionsValue(4)), m_nCurLectureIdx);
    ::SetCursor(old);
  } else if (n->pItemControl->GetIndex() == 1) {
    do_lecture_delete(n->pRow->GetIndex(), n->pRow, rec);
  }
}

void CFileUploadDlg::OnFtpCategoryReportSelChanged(NMHDR* hdr, LRESULT* result) {
  if (result) *result = 0;
  auto* n = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(hdr);
  if (!n || !n->pRow) return;
  if (hdr->idFrom == 438) {
    auto* rec = dynamic_cast<CProductRptCtlRecord*>(n->pRow->GetRecord());
    if (!rec) return;
    m_nCurLectureIdx = static_cast<int>(rec->GetNumberValue(1));
    FetchDetailData(static_cast<int>(rec->GetOptionsValue(4)), m_nCurLectureIdx);
    if (result) *result = 1;
  } else if (hdr->idFrom == 931) {
    auto* rec = dynamic_cast<CTocItemsRptCtlRecord*>(n->pRow->GetRecord());
    if (!rec) return;
    VEXA_RESULT_PKT_FREE(&m_resultPkt);
    VEXA_RESULT_PKT_NULL(&m_resultPkt);
    // Kind 34 in the value; px, idx and the lecture, then its type and the
    // user's company, branch and index in the reserved words, in that order.
    m_resultPkt.nValue = 34;
    m_resultPkt.dwReserved1[0] = static_cast<DWORD>(rec->GetNumberValue(4));
    m_resultPkt.dwReserved1[1] = static_cast<DWORD>(rec->GetNumberValue(1));
    m_resultPkt.dwReserved1[2] = static_cast<DWORD>(m_nCurLectureIdx);
    m_resultPkt.dwReserved2[0] = static_cast<DWORD>(m_nCurCategoryType);
    if (m_pUserInfo) {
      m_resultPkt.dwReserved2[1] = m_pUserInfo->com_idx;
      m_resultPkt.dwReserved3[0] = m_pUserInfo->branch_idx;
      m_resultPkt.dwReserved3[1] = m_pUserInfo->user_idx;
    }
  }
}

void CFileUploadDlg::OnFtpDetailReportButtonClick(NMHDR* hdr, LRESULT* result) {
  if (result) *result = 0;
  auto* n = reinterpret_cast<XTP_NM_REPORTITEMCONTROL*>(hdr);
  if (!n || !n->pRow || !n->pItemControl || !n->pColumn) return;
  auto* rec = dynamic_cast<CTocItemsRptCtlRecord*>(n->pRow->GetRecord());
  if (!rec) return;
  const int icon = n->pItemControl->GetIconIndex(0);
  if (icon == 2) return;
  if (icon == 1) {
    PlayMovieByRecord(rec);
    return;
  }
  const int column = n->pColumn->GetItemIndex();
  if (column == 12) {
    std::u16string q = platform::StrFormatW(
        u"%d/%d - %s를 삭제할까요?\n삭제시 파일도 서버에서 삭제되므로, 주의가 필요합니다.\n\n삭제할까요?", icon,
        static_cast<int>(rec->GetNumberValue(9)), static_cast<LPCTSTR>(rec->GetTextValue(12)));
    if (::MessageBox(m_hWnd, q.c_str(), u"QUESTION", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    std::string url = kv_business::ScriptUrl(m_pRunSetting, u"product/toc_update");
    std::string host = "ftp://" + platform::WideToUtf8(LectureFtpHost());
    int out = 0;
    int deleted = GfxLectureTocDelete(m_pUserInfo, url.c_str(), host.c_str(),
                                      static_cast<BYTE>(rec->GetOptionsValue(25)), u"lec_",
                                      static_cast<int>(rec->GetNumberValue(3)), static_cast<int>(rec->GetNumberValue(4)),
                                      static_cast<int>(rec->GetNumberValue(1)), LectureFtpPort(), &out);
    if (deleted > 0) {
      GetTocReport().GetRecords()->RemoveAt(rec->GetIndex());
      GetTocReport().Populate();
    }
  } else if (column == 30) {
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                       u"H.264/MPEG/AVI/MP4/MOV files (*.avi;*.x264;*.mp4;*.mov;*.asf;*.wmv;*.mpg)|*.avi;*.x264;*.mp4;"
                       u"*.mov;*.asf;*.wmv;*.mpg|All Files (*.*)|*.*||",
                       this);
    if (dialog.DoModal() != IDOK) return;
    const std::u16string path = dialog.GetPathName();
    LocalFile file = StatLocal(path);
    rec->SetTextValue(29, path.c_str());
    RememberChosenFile(path.c_str());
    rec->SetTextValue(30, dialog.GetFileName().c_str());
    rec->SetNumberValue(31, file.length);
    rec->SetDateValue(32, file.time);
    std::u16string ext = SplitPath(path).ext;
    for (char16_t& c : ext) c = Lower(c);
    rec->SetOptionsValue(33, ext == u"mp4" || ext == u"x264" ? 4 : (ext == u"mov" ? 5 : 3));
    if (rec->GetTextValue(12).IsEmpty()) rec->SetTextValue(12, SplitPath(path).title.c_str());
    rec->SetModified(1, 0, -1);
    SYSTEMTIME stored{};
    rec->GetDateValue(27, stored);
    rec->SetCheckValue(36, SameFileTime(file.time, stored, true) ? 0 : 1);
    GetTocReport().RedrawControl();
  }
}

void CFileUploadDlg::OnFtpDetailReportDrop(NMHDR* hdr, LRESULT* result) {
  if (result) *result = 0;
  CXTPReportRows* rows = GetTocReport().GetRows();
  for (int i = 0; rows && i < rows->GetCount(); ++i) {
    auto* rec = rows->GetAt(i) ? dynamic_cast<CTocItemsRptCtlRecord*>(rows->GetAt(i)->GetRecord()) : nullptr;
    if (!rec) continue;
    if (static_cast<int>(rec->GetNumberValue(9)) != i + 1) {
      rec->SetNumberValue(9, i + 1);
      rec->SetModified(1, 0, -1);
    }
  }
  GetTocReport().RedrawControl();
}

void CFileUploadDlg::OnFtpDetailReportValueChanged(NMHDR* hdr, LRESULT* result) {
  if (result) *result = 0;
  auto* n = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(hdr);
  if (!n || !n->pRow) return;
  const int column = n->pColumn ? n->pColumn->GetItemIndex() : 0;
  if (hdr->idFrom == 438) {
    if (auto* rec = dynamic_cast<CProductRptCtlRecord*>(n->pRow->GetRecord()))
      ApplyReportRecordChanged2(n->pRow, rec, column);
  } else if (hdr->idFrom == 931) {
    if (auto* rec = dynamic_cast<CTocItemsRptCtlRecord*>(n->pRow->GetRecord()))
      ApplyReportRecordChanged(n->pRow, rec, column);
  }
}

void CFileUploadDlg::OnFtpDetailReportValueChecked(NMHDR* hdr, LRESULT* result) {
  if (result) *result = 0;
  auto* n = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(hdr);
  if (!n || !n->pRow || (hdr->idFrom != 438 && hdr->idFrom != 931)) return;
  if (auto* rec = dynamic_cast<CMyReportRecordBase*>(n->pRow->GetRecord())) rec->SetModified(1, 0, -1);
}
