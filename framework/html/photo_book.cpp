// The photo book: one pass over the photo folder writes the page, counts the
// dates and weekdays, and cuts the videos' thumbnails with ffmpeg; the CSV and
// the PDF follow from what the pass gathered.
#include "photo_book.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QImageReader>
#include <QSize>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/base/codepage.h"
#include "platform/base/systime.h"
#include "platform/base/format.h"
#include "platform/base/tchar.h"
#include "platform/fs/listing.h"
#include "platform/fs/path.h"
#include "process_helpers.h"
#include "rel_path.h"
#include "str_date.h"

namespace {

// Indexed with 0 for Sunday, which is how tm_wday, wDayOfWeek and Normalised count. The captions,
// the header's time stamp, the CSV and the page tables share these labels.
constexpr const char* kWeekdays[7] = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};
// Lower case and with the dot, because IsVideo compares them whole with a lower-cased extension. A
// clip gets that far only if the caller's extension list names its type too.
constexpr const char16_t* kVideoExtensions[] = {u".mp4", u".mov", u".mpg", u".mpeg", u".avi"};
constexpr DWORD kFfmpegWaitMs = 60000;  // one thumbnail; a clip that hangs ffmpeg longer is shown without one
constexpr const char* kPlayIconFile = "res/photo_book_play.png";

// ---- texts ----------------------------------------------------------------------------------------

std::u16string Text(const TCHAR* s) { return s ? std::u16string(s) : std::u16string(); }

// Only A to Z are folded; letters such as 'É' stay as they are. Sorting and matching therefore
// give the same result under any locale.
std::u16string LowerAscii(std::u16string s) {
  for (char16_t& c : s)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
  return s;
}

// Title, names and attribute values as HTML text.
std::u16string EscapeHtml(std::u16string_view s) {
  // One pass into a new string, so the '&' of an entity just written is not escaped again.
  std::u16string out;
  out.reserve(s.size() + 8);
  for (char16_t c : s) {
    switch (c) {
      case u'&': out += u"&amp;"; break;
      case u'<': out += u"&lt;"; break;
      case u'>': out += u"&gt;"; break;
      case u'"': out += u"&quot;"; break;
      case u'\'': out += u"&#39;"; break;
      default: out.push_back(c);
    }
  }
  return out;
}

// A native path as the part of a file URL after "file:///": UTF-8 bytes,
// every byte outside the unreserved set and '/' percent-encoded, so names with
// '#', '%', '?', blanks or quotes stay one path.
std::string FileUrlTail(const std::string& nativePath) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  size_t i = 0;
  while (i < nativePath.size() && nativePath[i] == '/') ++i;
  for (; i < nativePath.size(); ++i) {
    // Unsigned, since a byte above 0x7F in a signed char would make the index c >> 4 negative.
    // Byte 0xE9 becomes "%E9".
    const unsigned char c = static_cast<unsigned char>(nativePath[i]);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
        c == '.' || c == '~' || c == '/') {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(hex[c >> 4]);
      out.push_back(hex[c & 15]);
    }
  }
  return out;
}

// HTML text in the ANSI code page; a character the code page lacks becomes a
// numeric character reference, so no name turns into '?'.
std::string AnsiHtml(std::u16string_view s) {
  std::string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    // ASCII is copied without a conversion. A real '?' in the text thus never reaches the test for
    // "?" below, where that result stands for a character the code page lacks.
    size_t run = i;
    while (run < s.size() && s[run] < 0x80) ++run;
    for (; i < run; ++i) out.push_back(static_cast<char>(s[i]));
    if (i >= s.size()) break;
    // A surrogate pair is taken as one character: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
    // 0x1F600, written as "&#128512;" if the code page lacks it. A lone half gets U+FFFD as its
    // number, so the reference never names a surrogate.
    size_t units = 1;
    char32_t cp = s[i];
    if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      units = 2;
    } else if (cp >= 0xD800 && cp < 0xE000) {
      cp = 0xFFFD;
    }
    const std::string encoded = platform::WideToAnsi(s.substr(i, units));
    if (encoded.empty() || encoded == "?")
      out += "&#" + std::to_string(static_cast<unsigned long>(cp)) + ";";
    else
      out += encoded;
    i += units;
  }
  return out;
}

// The page's encoding of one text.
struct PageText {
  bool utf8 = false;
  std::string operator()(std::u16string_view s) const { return utf8 ? platform::WideToUtf8(s) : AnsiHtml(s); }
};

// Whether a caller's format holds exactly one conversion of the wanted kind
// ('s' for the header's time text, 'd' for the footer's count): flags, a
// width and a precision in digits may come with it; "%%" is a percent sign.
// Anything else (no conversion, '*', another conversion, a second one, a '%'
// at the end) makes the format plain text.
bool HasOneArgument(std::u16string_view fmt, char16_t kind) {
  // The result decides whether the caller's text is used as a format with one argument. For 's',
  // "%-20s" passes, while "%s %s" and "%5" fail; for 'd', "100%% of %d" passes.
  int found = 0;
  for (size_t i = 0; i < fmt.size(); ++i) {
    if (fmt[i] != u'%') continue;
    if (++i >= fmt.size()) return false;
    if (fmt[i] == u'%') continue;
    // Flags come before the width, so a leading '0' is eaten here and the digits after it by the
    // next loop: "%05d" passes for 'd'.
    while (i < fmt.size() && (fmt[i] == u'-' || fmt[i] == u'+' || fmt[i] == u' ' || fmt[i] == u'#' || fmt[i] == u'0'))
      ++i;
    while (i < fmt.size() && fmt[i] >= u'0' && fmt[i] <= u'9') ++i;
    if (i < fmt.size() && fmt[i] == u'.') {
      ++i;
      while (i < fmt.size() && fmt[i] >= u'0' && fmt[i] <= u'9') ++i;
    }
    if (i >= fmt.size()) return false;
    char16_t c = fmt[i];
    // "%i" prints an int just as "%d" does. A length modifier is not skipped, so "%ld" stops at
    // the 'l' and fails.
    if (kind == u'd' && c == u'i') c = u'd';
    if (c != kind) return false;
    ++found;
  }
  return found == 1;
}

// ---- dates ------------------------------------------------------------------------------------------

struct EntryTime {
  // The year is the full one, month and day count from 1, and weekday runs from 0 for Sunday so
  // that it can index kWeekdays and byWeekday.
  int year = 0, month = 0, day = 0, weekday = 0, hour = 0, minute = 0, second = 0;
};

// Fields as the calendar has them: month 13 is January of the next year,
// 30 February is 1 or 2 March, 24:00 the next day; the weekday follows.
EntryTime Normalised(long long year, long long month, long long day, long long hour, long long minute,
                     long long second) {
  // The month is made zero-based so that whole years can be split off, rounding down for negative
  // values too. Month 13 becomes 12, which is one year and January; month 0 becomes -1, which is
  // minus one year and December.
  month -= 1;
  year += month >= 0 ? month / 12 : -((11 - month) / 12);
  month = ((month % 12) + 12) % 12;
  long long seconds = hour * 3600 + minute * 60 + second;
  // Counting from the first of the month lets any day number run over: 30 February 2021 is 1
  // February plus 29 days, 2 March.
  long long days = platform::DaysFromCivil(year, static_cast<unsigned>(month + 1), 1) + (day - 1);
  // The same rounding down as for months, so the seconds left are from 0 to 86399. 25:10:00 is
  // 90600 seconds: one more day and 4200 seconds, 01:10:00.
  days += seconds >= 0 ? seconds / 86400 : -((86399 - seconds) / 86400);
  seconds = ((seconds % 86400) + 86400) % 86400;
  EntryTime t;
  int64_t y = 0;
  unsigned m = 0, d = 0;
  platform::CivilFromDays(days, y, m, d);
  t.year = static_cast<int>(y);
  t.month = static_cast<int>(m);
  t.day = static_cast<int>(d);
  // The remainder of a day before 1970 can be as low as -6; 11 is Thursday's 4 plus 7, which keeps
  // the sum positive. Day 0 gives 4, THU, and day -1 gives 3, WED.
  t.weekday = static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
  t.hour = static_cast<int>(seconds / 3600);
  t.minute = static_cast<int>(seconds / 60 % 60);
  t.second = static_cast<int>(seconds % 60);
  return t;
}

// ASCII digits only, which Number relies on when it subtracts '0'.
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// The caller must have checked that the text is all digits and short enough for an int; the calls
// here pass two or four digits.
int Number(std::u16string_view s) {
  int v = 0;
  for (char16_t c : s) v = v * 10 + (c - u'0');
  return v;
}

// Two digits at `at` into *value; `at` moves past them.
bool TwoDigits(std::u16string_view s, size_t& at, int* value) {
  // On failure neither `at` nor *value changes, so a caller's preset of 0 stays in force for a
  // part that is missing.
  if (at + 1 >= s.size() || !IsDigit(s[at]) || !IsDigit(s[at + 1])) return false;
  *value = Number(s.substr(at, 2));
  at += 2;
  return true;
}

// The date and time a camera or a screenshot tool put into the (lower-cased)
// file name: "img_20210305_142233", "screenshot_2021-03-05-14-22-33".
bool DateFromName(std::u16string name, EntryTime* out) {
  std::u16string text;
  size_t at;
  // The marker may stand anywhere in the name, so text in front of it does no harm. A name without
  // a marker is read from its first character, as in "20210305_142233.jpg".
  if ((at = name.find(u"img_")) != std::u16string::npos) {
    text = name.substr(at + 4);
  } else if ((at = name.find(u"screenshot_")) != std::u16string::npos ||
             (at = name.find(u"paperartist_")) != std::u16string::npos) {
    // The first letter tells which marker was found: "screenshot_" has 11 characters,
    // "paperartist_" has 12.
    text = name.substr(at + (name[at] == u's' ? 11 : 12));
    // A date with dashes is 10 characters long, so a dash at index 10 parts date and time. Made an
    // underscore, "2021-03-05-14-22-33" splits at the '_' below into "2021-03-05" and "14-22-33".
    if (text.size() > 10 && text[10] == u'-') text[10] = u'_';
  } else {
    text = name;
  }
  // What stands before the first underscore has to be the date and must start with '2', so other
  // names with an underscore, such as "dsc_0042.jpg", are turned away here and get the file's own
  // time.
  const size_t bar = text.find(u'_');
  if (bar == std::u16string::npos || text.empty() || text[0] != u'2') return false;
  const std::u16string_view date = std::u16string_view(text).substr(0, bar);
  int year = 0, month = 0, day = 0;
  if (date.size() == 8) {
    if (!std::all_of(date.begin(), date.end(), IsDigit)) return false;
    year = Number(date.substr(0, 4));
    month = Number(date.substr(4, 2));
    day = Number(date.substr(6, 2));
  } else if (date.size() == 10) {
    SYSTEMTIME st{};
    const std::u16string part(date);
    if (!Str2Date(part.c_str(), &st, 1, 0, nullptr, nullptr)) return false;
    year = st.wYear;
    month = st.wMonth;
    day = st.wDay;
  } else {
    return false;
  }
  // A name such as "2_x" or "2000-00-00_x" holds no date.
  if (year < 1900 || month < 1 || month > 12 || day < 1 || day > 31) return false;
  // The time is optional and read from left to right until a part is missing; the rest stays 0.
  // "20210305_1422.jpg" gives 14:22:00 and "20210305_wa0001.jpg" gives midnight. Hour 24 or 30
  // February passes the checks, and Normalised carries it into the following day or month.
  int hour = 0, minute = 0, second = 0;
  std::u16string_view rest = std::u16string_view(text).substr(bar + 1);
  size_t pos = 0;
  auto separator = [&] {
    // At most one separator is skipped, so "142233", "14-22-33" and "14_22_33" read alike, while
    // two separators in a row end the time.
    if (pos < rest.size() && (rest[pos] == u' ' || rest[pos] == u'-' || rest[pos] == u':' || rest[pos] == u'_')) ++pos;
  };
  if (TwoDigits(rest, pos, &hour)) {
    separator();
    if (TwoDigits(rest, pos, &minute)) {
      separator();
      TwoDigits(rest, pos, &second);
    }
  }
  *out = Normalised(year, month, day, hour, minute, second);
  // *out is written only on this path, so after a false the caller's value is untouched.
  return true;
}

// The last-write time in local time; a time before 1900 counts as time 0.
EntryTime DateFromFileTime(const std::string& nativePath) {
  struct stat st {};
  // A file that cannot be queried gets time 0 instead of an error, so its cell still has a date: 1
  // January 1970, or the evening before in zones west of Greenwich.
  time_t when = ::stat(nativePath.c_str(), &st) == 0 ? st.st_mtime : 0;
  struct tm local {};
  if (!localtime_r(&when, &local) || local.tm_year < 0) {
    when = 0;
    localtime_r(&when, &local);
  }
  EntryTime t;
  // struct tm counts years from 1900 and months from 0; EntryTime holds both as the calendar
  // writes them.
  t.year = local.tm_year + 1900;
  t.month = local.tm_mon + 1;
  t.day = local.tm_mday;
  t.weekday = local.tm_wday;
  t.hour = local.tm_hour;
  t.minute = local.tm_min;
  t.second = local.tm_sec;
  return t;
}

// ---- files ------------------------------------------------------------------------------------------

bool IsFile(const std::string& path) {
  struct stat st {};
  // An empty file does not count, so a thumbnail of zero bytes is cut again and not shown.
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0;
}

std::string Absolute(const std::string& nativePath) {
  // The error_code form does not throw for a path that cannot be made absolute; the path is then
  // used as given. The normalising works on the text alone: "a/../b" becomes "b" without a look at
  // the disk, and a slash at the end stays.
  std::error_code ec;
  std::filesystem::path p = std::filesystem::absolute(nativePath, ec);
  return ec ? nativePath : p.lexically_normal().string();
}

// The page file, written as the pass goes through a temporary file beside the
// target that replaces it once complete.
class PageFile {
 public:
  explicit PageFile(std::string target) : target_(std::move(target)) {
    // The temporary name lies in the target's own folder because rename cannot cross file systems.
    // mkstemp replaces the X's inside temp_ itself, so TempPath gives the real name.
    temp_ = target_ + ".XXXXXX";
    fd_ = ::mkstemp(temp_.data());
    // mkstemp creates the file for its owner alone; the finished page should be readable by
    // others.
    if (fd_ >= 0) ::fchmod(fd_, 0644);
  }
  ~PageFile() {
    // An open descriptor here means that Commit was never reached, by an early return or an
    // exception. The unfinished file is removed and an older page under the target name stays as
    // it was.
    if (fd_ >= 0) {
      ::close(fd_);
      ::unlink(temp_.c_str());
    }
  }
  bool ok() const { return fd_ >= 0; }
  const std::string& TempPath() const { return temp_; }
  void Write(const std::string& bytes) {
    // write may take only a part of the bytes, so the loop goes on from where it stopped. A
    // failure is remembered: later calls then do nothing and Commit returns false, which is why
    // callers need not check each Write.
    size_t done = 0;
    while (failed_ == false && done < bytes.size()) {
      const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      // A result of 0 counts as a failure as well, or the loop could turn forever without
      // progress.
      if (n <= 0) failed_ = true;
      else done += static_cast<size_t>(n);
    }
  }
  bool Commit() {
    // The data is flushed before the rename, so that the target name does not come to point at a
    // file whose contents have not reached the disk. Call Commit once, after ok() has returned
    // true.
    const bool good = !failed_ && ::fsync(fd_) == 0;
    ::close(fd_);
    // Marks the file as dealt with; otherwise the destructor would close the descriptor again and
    // unlink the temporary name.
    fd_ = -1;
    if (good && ::rename(temp_.c_str(), target_.c_str()) == 0) return true;
    ::unlink(temp_.c_str());
    return false;
  }

 private:
  std::string target_;
  std::string temp_;
  int fd_ = -1;
  bool failed_ = false;
};

// Whether the lower-cased extension (".jpg") is one item of the list
// (".jpg.png.mp4", ".jpg;.png", "jpg png"), not just a piece of one.
bool ExtensionListed(const std::u16string& list, const std::u16string& ext) {
  // A lone "." leaves an empty bare name, which find would match at every place.
  if (ext.size() < 2) return false;
  const std::u16string bare = ext.substr(1);
  size_t at = 0;
  // Looks at each occurrence until one has a separator or the list's edge on both sides. For ".mp"
  // in ".mp4" the '4' after it rules it out; for ".jpg" in "xjpg.jpg" the first hit fails on the
  // 'x' and the second passes. The list must already be lower case.
  while ((at = list.find(bare, at)) != std::u16string::npos) {
    const size_t end = at + bare.size();
    const bool startOk = at == 0 || list[at - 1] == u'.' || list[at - 1] == u';' || list[at - 1] == u',' ||
                         list[at - 1] == u' ' || list[at - 1] == u'*';
    const bool endOk = end == list.size() || list[end] == u'.' || list[end] == u';' || list[end] == u',' ||
                       list[end] == u' ';
    if (startOk && endOk) return true;
    at = end;
  }
  return false;
}

bool IsVideo(const std::u16string& ext) {
  for (const char16_t* v : kVideoExtensions)
    if (ext == v) return true;
  return false;
}

// Cuts one frame of the video into the thumbnail through a hidden name
// beside it, so that a run that fails leaves no half-written thumbnail.
bool MakeThumbnail(const std::string& ffmpeg, const std::string& video, const std::string& thumbFolder,
                   const std::string& thumbName, int second) {
  const std::string target = thumbFolder + "/" + thumbName;
  // Same folder as the target, so the rename can work. A leftover of this name is removed before
  // the run: ffmpeg, which cannot ask with -nostdin, would refuse to overwrite it, and the check
  // afterwards could take it for a new picture.
  const std::string temp = thumbFolder + "/.~" + thumbName;
  ::unlink(temp.c_str());
  char at[16];
  // The value goes into the seconds field alone, so it has to stay below 60; GfxGeneratePhotoBook
  // limits it to 59. Second 3 gives "00:00:03".
  FormatT(at, sizeof at, "00:00:%02d", second);
  // -update 1: the output is one picture, never a numbered pattern, so a
  // '%' in the name stays a '%'.
  const std::vector<std::string> args{ffmpeg, "-nostdin", "-loglevel", "error", "-i", video, "-ss", at,
                                      "-f", "image2", "-update", "1", "-vframes", "1", temp};
  DWORD code = 0xFFFFFFFFu;
  // Exit code 0 alone is not enough: a clip shorter than the chosen second may end well without
  // yielding a frame, so the picture must also exist and have some bytes.
  const bool ran = GfxRunProgram(args, kFfmpegWaitMs, &code) && code == 0;
  if (ran && IsFile(temp) && ::rename(temp.c_str(), target.c_str()) == 0) return true;
  ::unlink(temp.c_str());
  return false;
}

// Width and height from the picture's header; the picture is decoded only
// for a format whose reader cannot tell its size without it.
QSize PictureSize(const std::string& nativePath) {
  QImageReader reader(QString::fromUtf8(nativePath.data(), static_cast<qsizetype>(nativePath.size())));
  // The content decides, not the name, so a PNG that is called ".jpg" can still be measured.
  reader.setDecideFormatFromContent(true);
  QSize size = reader.size();
  // When this fails too, the size is below 1 in both directions, and Generate drops the entry with
  // a warning.
  if (!size.isValid() && reader.canRead()) size = reader.read().size();
  return size;
}

// ---- the book -----------------------------------------------------------------------------------------

struct Settings {
  // rowsPerPage and columns must be at least 1, because Generate divides by both;
  // GfxGeneratePhotoBook sees to that before it hands the settings on.
  int rowsPerPage, columns, thumbnailSecond, iconOffsetX, iconOffsetY, pageWidth, pageHeight, cellWidth,
      cellHeight;
  // Read in two ways: Caption switches on the whole value, and Generate tests bit 8 for the
  // statistics.
  BYTE style;
};

struct Reporter {
  void* ctx;
  callbackdef_on_html_convert callback;
  // The book whose conversion runs on this thread: the conversion's context
  // is an int, too small for the caller's pointer, so its reports come here
  // and go on with the caller's context.
  static thread_local const Reporter* converting;
  static int Forward(void*, int position, int maximum, double position2, double maximum2, int step, DWORD flags,
                     int code, const TCHAR* text, int kind, void* extra) {
    // The context passed in is ignored and the one stored in the Reporter is used. Outside a
    // conversion the pointer is null, and a report is answered with 0.
    const Reporter* r = converting;
    if (!r || !r->callback) return 0;
    return r->callback(r->ctx, position, maximum, position2, maximum2, step, flags, code, text, kind, extra);
  }
  int ToPdf(const std::string& ansiHtml, const std::u16string& pdfPath, const TCHAR* libDir) const {
    struct Scope {
      // The member initialiser saves the old pointer before the constructor body replaces it. A
      // callback that starts another book on the same thread therefore gets the outer book's
      // reporter back afterwards, also when an exception leaves the conversion.
      const Reporter* outer = converting;
      explicit Scope(const Reporter* r) { converting = r; }
      ~Scope() { converting = outer; }
    } scope(this);
    return GfxHTMLTextToPDFA(ansiHtml.c_str(), pdfPath.c_str(), libDir, 0, &Reporter::Forward);
  }
  // The callback's answer is dropped here and in Warning and Error, so a caller cannot stop the
  // pass through it.
  void Progress(int done, int total) const {
    if (callback) callback(ctx, done, total, done, total, 1, 1, 0, u"Photo Book", 11, nullptr);
  }
  // The path is lent for the duration of the call: callers often pass a temporary string, so a
  // callback that wants to keep the text has to copy it.
  void Warning(const std::u16string& path) const {
    if (callback) callback(ctx, 0, 100, 0.0, 0.0, 0, 0, -20, u"warning", 0, const_cast<char16_t*>(path.c_str()));
  }
  void Error(const std::u16string& path) const {
    if (callback) callback(ctx, 0, 100, 0.0, 0.0, 0, 0, -10, u"error", 0, const_cast<char16_t*>(path.c_str()));
  }
};

thread_local const Reporter* Reporter::converting = nullptr;

// The name must already be escaped and encoded for the page. It goes in as an argument, never as
// part of the format, so a '%' in a file name is printed as it is.
std::string Caption(BYTE style, int number, const EntryTime& t, const std::string& name) {
  const char* day = kWeekdays[t.weekday];
  switch (style) {
    case 0: return platform::StrFormatT("%04d-%02d-%02d(%s)", t.year, t.month, t.day, day);
    case 1: return platform::StrFormatT("%04d-%02d-%02d(%s) : %s", t.year, t.month, t.day, day, name);
    case 2:
      return platform::StrFormatT("%04d-%02d-%02d(%s) %02d:%02d", t.year, t.month, t.day, day, t.hour, t.minute);
    case 3:
      return platform::StrFormatT("%04d-%02d-%02d(%s) %02d:%02d : %s", t.year, t.month, t.day, day, t.hour,
                                  t.minute, name);
    default:
      return platform::StrFormatT("%d:%04d-%02d-%02d(%s) %02d:%02d : %s", number, t.year, t.month, t.day, day,
                                  t.hour, t.minute, name);
  }
}

// An address with a scheme as it stands; a path (relative to the photo
// folder) as a file URL; empty: the icon shipped in the program's res folder.
std::string PlayIconAddress(const std::u16string& given, const std::string& photoFolder, const PageText& enc) {
  if (given.empty()) return "file:///" + FileUrlTail(platform::ProgramFolder() + "/" + kPlayIconFile);
  // Anything with "://" or a leading "data:" in either case counts as a finished address. It is
  // escaped since it ends up inside a quoted src attribute; the file URLs need no escaping, as
  // FileUrlTail leaves no quote or '&' in them.
  if (given.find(u"://") != std::u16string::npos || LowerAscii(given.substr(0, 5)) == u"data:")
    return enc(EscapeHtml(given));
  std::string path = platform::NativePath(given);
  if (path.empty() || path[0] != '/') path = photoFolder + "/" + path;
  return "file:///" + FileUrlTail(path);
}

// Expects a folder and a page name that are neither null nor empty, and a non-null extension list.
// Returns the number of pictures placed; 0 can mean a failure or a folder with nothing to show,
// for which a page is still written.
int Generate(const TCHAR* folderArg, const TCHAR* nameArg, const TCHAR* titleArg, const TCHAR* libDir,
             Settings s, const TCHAR* extensionsArg, const TCHAR* playIconArg, const TCHAR* headerArg,
             const TCHAR* footerArg, const TCHAR* languageArg, const TCHAR* charsetArg, const TCHAR* ffmpegArg,
             const Reporter& report) {
  // The folder in the system's form with its trailing separator, and natively.
  std::u16string folder = folderArg;
  if (folder.back() != u'\\' && folder.back() != u'/') folder.push_back(u'\\');
  // Absolute keeps a slash at the end, so the loop after it strips them before "/" and a name are
  // appended; the root "/" itself is left alone.
  std::string photoFolder = Absolute(platform::ResolveExisting(platform::NativePath(folder)));
  while (photoFolder.size() > 1 && photoFolder.back() == '/') photoFolder.pop_back();

  TCHAR pageBuf[MAX_PATH + 8] = {};
  Rel2Abs(nameArg, pageBuf, folder.c_str(), FALSE, nullptr);
  const std::u16string pagePath = pageBuf;
  // Rel2Abs cuts at MAX_PATH - 1 characters: a page path that long may name
  // another file than the caller's.
  if (pagePath.empty() || pagePath.size() >= MAX_PATH - 1) {
    report.Error(pagePath);
    return 0;
  }
  const std::string pageNative = Absolute(platform::NativePath(pagePath));

  // Opened before any thumbnail is cut, so a target that cannot be written ends the run early.
  // From here on each return without a successful Commit removes the temporary file.
  PageFile page(pageNative);
  if (!page.ok()) {
    report.Error(pagePath);
    return 0;
  }
  // The folder stays after the run, so later runs find their thumbnails there. The result of mkdir
  // is not looked at: the folder may exist already, and if it cannot be made, cutting the
  // thumbnails fails and is reported clip by clip.
  const std::string thumbFolder = photoFolder + "/~tmp_thumbs";
  ::mkdir(thumbFolder.c_str(), 0755);

  const std::u16string charset = Text(charsetArg);
  PageText enc;
  // Any other charset name, "utf8" without the dash included, selects the ANSI code page, while
  // the meta tag shows the name as the caller gave it.
  enc.utf8 = LowerAscii(charset) == u"utf-8";
  std::string html;  // the copy of the page in memory, for the PDF
  html.reserve(4096);
  // Every piece of the page has to go through put, or the PDF would differ from the file.
  auto put = [&](const std::string& bytes) {
    page.Write(bytes);
    html += bytes;
  };

  // Escape first, then encode. The other way round, the '&' of a numeric reference made by
  // AnsiHtml would turn into "&amp;" and the reader would see the digits.
  const std::string title = enc(EscapeHtml(Text(titleArg)));
  put(platform::StrFormatT(
      "<!doctype html><html lang=\"%s\"><head><meta charset=\"%s\"><meta http-equiv=\"Content-Script-Type\" "
      "content=\"text/javascript\"><meta http-equiv=\"Content-Style-Type\" content=\"text/css\"><meta "
      "http-equiv=\"X-UA-Compatible\" content=\"IE=edge\"><meta name=\"viewport\" content=\"width=%d\"><meta "
      "name=\"apple-mobile-web-app-title\" content=\"%s\" /><title>%s</title></head><body topmargin=0 "
      "leftmargin=0 marginheight=0 marginwidth=0>\r\n",
      enc(EscapeHtml(Text(languageArg))), enc(EscapeHtml(charset)), s.pageWidth, title, title));

  const std::u16string header = Text(headerArg);
  if (!header.empty()) {
    // The header goes out as HTML without escaping. "Printed %s" becomes "Printed 2021-03-05(FRI)
    // 14:22"; a text that fails the test, such as "<div width=50%>", is written unchanged.
    if (HasOneArgument(header, u's')) {
      SYSTEMTIME now{};
      GetLocalTime(&now);
      const std::string stamp = platform::StrFormatT("%04d-%02d-%02d(%s) %02d:%02d", now.wYear, now.wMonth,
                                                     now.wDay, kWeekdays[now.wDayOfWeek % 7], now.wHour,
                                                     now.wMinute);
      put(platform::StrFormatT(enc(header).c_str(), stamp));
    } else {
      put(enc(header));
    }
  }
  put("<center><table border=\"0\" cellpadding=\"0\" cellspacing=\"0\">\r\n");

  // The entries in name order.
  std::vector<std::u16string> names;
  {
    platform::FolderListing listing(platform::Utf8ToWide(photoFolder));
    platform::FolderEntry e;
    // The page may lie in the photo folder itself, and its temporary file already exists when the
    // folder is listed.
    const std::u16string pageTemp = platform::Utf8ToWide(std::filesystem::path(page.TempPath()).filename().string());
    while (listing.Next(e))
      if (!e.folder && std::u16string_view(e.name, e.length) != pageTemp) names.emplace_back(e.name, e.length);
  }
  // Case is ignored at first; names equal but for case are then compared exactly, so "A.jpg" and
  // "a.jpg" keep the same order from run to run.
  std::sort(names.begin(), names.end(), [](const std::u16string& a, const std::u16string& b) {
    const std::u16string la = LowerAscii(a), lb = LowerAscii(b);
    return la != lb ? la < lb : a < b;
  });

  const std::u16string extensions = LowerAscii(Text(extensionsArg));
  const std::u16string playIconGiven = Text(playIconArg);
  std::string playIcon;  // made on the first video
  std::string ffmpeg = ffmpegArg && ffmpegArg[0] ? platform::NativePath(ffmpegArg) : std::string("ffmpeg");
  if (ffmpeg.find('/') != std::string::npos) ffmpeg = Absolute(platform::ResolveExisting(ffmpeg));

  // The tuple sorts by year, month and day, so the CSV and the table come out in date order
  // without a sort.
  std::map<std::tuple<int, int, int>, int> byDate;
  int byWeekday[7] = {};
  int count = 0, rows = 0;
  const int total = static_cast<int>(names.size());
  int seen = 0;
  for (const std::u16string& name : names) {
    report.Progress(seen++, total);
    const std::u16string lower = LowerAscii(name);
    // The last dot counts, so "trip.day1.JPG" has the extension ".jpg". Files without a dot are
    // passed over silently, though they do count in the progress.
    const size_t dot = lower.rfind(u'.');
    if (dot == std::u16string::npos) continue;
    const std::u16string ext = lower.substr(dot);
    if (!ExtensionListed(extensions, ext)) continue;

    const std::string nameUtf8 = platform::WideToUtf8(name);
    const std::string media = photoFolder + "/" + nameUtf8;
    std::string picture = media;
    bool withThumbnail = false;
    if (IsVideo(ext)) {
      const std::string thumbName = nameUtf8 + ".jpg";
      const std::string thumb = thumbFolder + "/" + thumbName;
      // A thumbnail from an earlier run is used again without starting ffmpeg, even if
      // thumbnailSecond has changed since.
      if (IsFile(thumb) || MakeThumbnail(ffmpeg, media, thumbFolder, thumbName, s.thumbnailSecond)) {
        picture = thumb;
        withThumbnail = true;
      } else {
        report.Warning(platform::Utf8ToWide(media));
      }
    }
    const QSize size = PictureSize(picture);
    if (size.width() < 1 || size.height() < 1) {
      report.Warning(platform::Utf8ToWide(media));
      continue;
    }
    // The smaller ratio makes both sides fit the cell and keeps the proportions; small pictures
    // are enlarged. In a cell of 286 by 366, a picture of 1144 by 800 gets the scale 0.25 and one
    // of 143 by 100 the scale 2, and both are shown at 286 by 200.
    const double scale = std::min(static_cast<double>(s.cellHeight) / size.height(),
                                  static_cast<double>(s.cellWidth) / size.width());
    const int shownWidth = static_cast<int>(size.width() * scale);
    const int shownHeight = static_cast<int>(size.height() * scale);

    EntryTime when;
    // DateFromName wants the lower-cased name, since its markers are lower case. The file's time
    // is asked for only when the name holds no date.
    if (!DateFromName(lower, &when)) when = DateFromFileTime(media);

    // Raised only after the last `continue`, so skipped files leave neither gaps in the numbering
    // nor empty cells.
    ++count;
    // With three columns the position runs 1, 2, 0: 1 opens a row and 0 closes it. With a single
    // column it is always 0, hence the extra test for opening.
    const int position = count % s.columns;
    if (position == 1 || s.columns == 1) {
      put("<tr>\r\n");
      ++rows;
    }
    std::string overlay;
    if (withThumbnail) {
      if (playIcon.empty()) playIcon = PlayIconAddress(playIconGiven, photoFolder, enc);
      // Relative positioning shifts the icon from its place below the picture up and over the
      // lower right corner: with a width of 286 and offsets of 48 it gets left 238px and top
      // -48px.
      overlay = platform::StrFormatT("<div style=\"position:relative;left:%dpx;top:%dpx;\"><img src=\"%s\"></div>",
                                     shownWidth - s.iconOffsetX, -s.iconOffsetY, playIcon);
    }
    const std::string shownName = enc(EscapeHtml(name));
    put(platform::StrFormatT(
        "<td align=\"center\" valign=\"top\"><table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" "
        "style=\"font-size:10pt\"><tr><td bgcolor=#efefef>%s</td></tr><tr><td><img src=\"file:///%s\" alt=\"%s\" "
        "width=\"%d\" height=\"%d\">%s</td></tr></table></td>\r\n",
        Caption(s.style, count, when, shownName), FileUrlTail(picture), shownName, shownWidth, shownHeight, overlay));
    ++byDate[{when.year, when.month, when.day}];
    ++byWeekday[when.weekday];

    if (position == 0) {
      // A full page ends with its number, a page break and a new table. At 3 by 3 this happens
      // after picture 9, with rows at 3 and page number 1. If no picture follows, the new table
      // stays empty and is closed after the loop.
      if (rows % s.rowsPerPage == 0) {
        put(platform::StrFormatT(
            "</tr><tr><td align=right colspan=\"%d\">%d</td></tr>\r\n</table>\r\n<div style=\"page-break-after: "
            "always\"><span style=\"display:none\">&nbsp;</span></div><table border=\"0\" cellpadding=\"0\" "
            "cellspacing=\"0\">\r\n",
            s.columns, rows / s.rowsPerPage));
      } else {
        put("</tr>\r\n");
      }
    }
  }
  report.Progress(total, total);

  // Only a row left incomplete is still open here. Eight pictures at 3 by 3 end in the third row,
  // so the page number is written without a page break; four end in the second row, which is just
  // closed.
  if (count % s.columns != 0) {
    if (rows % s.rowsPerPage == 0)
      put(platform::StrFormatT("</tr><tr><td align=right colspan=\"%d\">%d</td></tr>\r\n", s.columns,
                                rows / s.rowsPerPage));
    else
      put("</tr>\r\n");
  }
  put("</table>\r\n");
  const std::u16string footer = Text(footerArg);
  // The footer follows the header's rule, with the number of pictures as its argument: "%d photos"
  // becomes "12 photos" for 12 pictures.
  if (!footer.empty()) put(HasOneArgument(footer, u'd') ? platform::StrFormatT(enc(footer).c_str(), count) : enc(footer));

  // The CSV and, with flag 8, the same figures as tables on the page.
  const bool statistics = (s.style & 8) != 0;
  std::string csv;
  int n = 0;
  for (const auto& [date, number] : byDate) {
    const auto& [y, m, d] = date;
    // The map's key holds no weekday, so it is worked out again from the date. A row reads, for
    // example, "1,2021-03-05,FRI,12".
    const int weekday = Normalised(y, m, d, 0, 0, 0).weekday;
    csv += platform::StrFormatT("%d,%d-%02d-%02d,%s,%d\r\n", ++n, y, m, d, kWeekdays[weekday], number);
  }
  if (statistics) {
    csv += "Day of week\r\n";
    // Days without pictures are listed with 0, so there are seven rows, numbered from 1 for SUN.
    for (int w = 0; w < 7; ++w) csv += platform::StrFormatT("%d,%s,%d\r\n", w + 1, kWeekdays[w], byWeekday[w]);

    put("<br>\r\n<div style=\"page-break-after:always\"></div>\r\n<table border=\"1\" cellpadding=\"0\" "
         "cellspacing=\"0\">\r\n<tr><td bgcolor=#e2e2e2 align=\"center\" colspan=\"4\">Analasys By Date</td></tr>\r\n"
         "<tr bgcolor=#e2e2e2><td bgcolor=#e2e2e2>Num</td><td width=\"100\">Date</td><td width=\"80\">Day Of "
         "Week</td><td width=\"60\">Count</td></tr>\r\n");
    // Restarted so that the table's numbers match those of the CSV.
    n = 0;
    for (const auto& [date, number] : byDate) {
      const auto& [y, m, d] = date;
      put(platform::StrFormatT("<tr><td align=\"center\">%d</td><td align=\"center\">%d-%02d-%02d</td><td "
                                "align=\"center\">%s</td><td align=\"center\">%d</td></tr>\r\n",
                                ++n, y, m, d, kWeekdays[Normalised(y, m, d, 0, 0, 0).weekday], number));
    }
    put("</table>\r\n<br>\r\n");
    put("<table border=\"1\" cellpadding=\"0\" cellspacing=\"0\">\r\n<tr><td bgcolor=#e2e2e2 align=\"center\" "
         "colspan=\"3\">Analasys By Day Of Week</td></tr>\r\n<tr bgcolor=#e2e2e2><td bgcolor=#e2e2e2>Num</td><td "
         "width=\"80\">Day Of Week</td><td width=\"60\">Count</td></tr>\r\n");
    for (int w = 0; w < 7; ++w)
      put(platform::StrFormatT("<tr><td align=\"center\">%d</td><td align=\"center\">%s</td><td "
                                "align=\"center\">%d</td></tr>\r\n",
                                w + 1, kWeekdays[w], byWeekday[w]));
    put("</table>\r\n<br>\r\n");
  }
  put("</center></body></html>\r\n");
  // The page comes first: if it cannot be put in place, neither the CSV nor the PDF is written.
  // Their names are the page's with an ending added, such as "book.html.csv".
  if (!page.Commit()) {
    report.Error(pagePath);
    return 0;
  }
  if (!platform::WriteFileAtomically(pageNative + ".csv", csv.data(), csv.size()))
    report.Error(pagePath + u".csv");

  // The conversion takes ANSI text: an ANSI page as it is, a UTF-8 one converted.
  report.ToPdf(enc.utf8 ? AnsiHtml(platform::Utf8ToWide(html)) : html, pagePath + u".pdf", libDir);
  // A CSV that could not be written was reported, and the result of the PDF conversion is not
  // looked at; neither changes the count.
  return count;
}

}  // namespace

int GfxGeneratePhotoBook(const TCHAR* folder, const TCHAR* name, const TCHAR* title, const TCHAR* libDir,
                         int rowsPerPage, int columns, int thumbnailSecond, const TCHAR* extensions,
                         const TCHAR* playIcon, int iconOffsetX, int iconOffsetY, int pageWidth, int pageHeight,
                         int cellWidth, int cellHeight, const TCHAR* headerFormat, const TCHAR* footerFormat,
                         const TCHAR* language, const TCHAR* charset, const TCHAR* ffmpegPath, BYTE style, void* ctx,
                         callbackdef_on_html_convert callback) {
  // Missing arguments end the call without a report through the callback.
  if (!folder || !folder[0] || !name || !name[0] || !extensions) return 0;
  Settings s{};
  s.rowsPerPage = rowsPerPage < 1 ? 3 : rowsPerPage;
  s.columns = columns < 1 ? 3 : columns;
  s.pageWidth = pageWidth < 1 ? 860 : pageWidth;
  s.pageHeight = pageHeight < 1 ? 1100 : pageHeight;
  // The cells come from the page size, so page size, columns and rows must be settled first. With
  // every default a cell is 860 / 3 = 286 wide and 1100 / 3 = 366 high.
  s.cellWidth = cellWidth < 1 ? s.pageWidth / s.columns : cellWidth;
  s.cellHeight = cellHeight < 1 ? s.pageHeight / s.rowsPerPage : cellHeight;
  s.thumbnailSecond = thumbnailSecond < 1 ? 3 : std::min(thumbnailSecond, 59);
  s.iconOffsetX = iconOffsetX < 1 ? 48 : iconOffsetX;
  s.iconOffsetY = iconOffsetY < 1 ? 48 : iconOffsetY;
  s.style = style;
  // No exception gets out to the caller: it ends as 0 without an error report, and the unwinding
  // has by then removed an unfinished page file.
  try {
    return Generate(folder, name, title, libDir, s, extensions, playIcon, headerFormat, footerFormat, language,
                    charset, ffmpegPath, Reporter{ctx, callback});
  } catch (...) {
    return 0;
  }
}

int GfxGeneratePhotoBook2(const TCHAR*, std::vector<TCHAR*>*, const TCHAR*, const TCHAR*, const TCHAR*, int, int, int,
                          const TCHAR*, const TCHAR*, int, int, int, int, int, int, const TCHAR*, const TCHAR*,
                          const TCHAR*, const TCHAR*, const TCHAR*, BYTE, void*, callbackdef_on_html_convert) {
  return 0;
}
