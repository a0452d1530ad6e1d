// The lecture manager's files: dropped media become TOC rows, the local
// copies of the server files are looked up, a TOC item plays in ffplay, the
// files of selected items are downloaded, product pictures are uploaded, and
// lectures and TOC items are deleted with their FTP files.
#include <cctype>
#include <climits>
#include <string>
#include <string_view>
#include <vector>

#include "lecture_file_rules.h"
#include "platform/base/codepage.h"
#include "platform/base/format.h"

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
  if (SameHost(host, webApiBase)) return PictureSource::kWebApi;
  if (SameHost(host, lectureHost)) return PictureSource::kLectureHost;
  return PictureSource::kRefused;
}

}  // namespace kv_lecture
