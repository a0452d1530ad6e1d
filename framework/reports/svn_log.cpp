// The Subversion log reader: runs `svn log --xml -v` and reports the entries
// of its reply with their path scores.
#include "svn_log.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "../storage/xml_guard.h"
#include "platform/base/codepage.h"
#include "platform/base/tchar.h"
#include "process_helpers.h"
#include "str_date.h"
#include "str_encoding.h"
#include "text_cipher.h"

namespace {

// Elements of a log reply nest four deep; anything far deeper is not a log.
constexpr int kReplyMaxDepth = 256;

const TCHAR kEmpty[] = {0};

// Overwrites the characters through a volatile pointer, because a compiler may drop ordinary
// writes to memory that is not read again. The loop must run before clear(), which sets the size
// to 0.
void Wipe(std::string& s) {
  volatile char* p = s.data();
  for (size_t i = 0; i < s.size(); ++i) p[i] = 0;
  s.clear();
}

void Wipe(std::u16string& s) {
  volatile char16_t* p = s.data();
  for (size_t i = 0; i < s.size(); ++i) p[i] = 0;
  s.clear();
}

// A heap text of the cipher functions, wiped before it is freed.
void FreeSecret(char* text) {
  if (!text) return;
  volatile char* p = text;
  while (*p) *p++ = 0;
  std::free(text);
}

// A missing attribute becomes an empty text, so the callers can pass c_str() on without a null
// check of their own.
std::u16string Wide(const char* utf8) { return utf8 ? platform::Utf8ToWide(utf8) : std::u16string(); }

// The text of an element: its text and CDATA children joined.
std::string NodeText(const TiXmlElement* e) {
  std::string text;
  for (const TiXmlNode* n = e ? e->FirstChild() : nullptr; n; n = n->NextSibling())
    if (const TiXmlText* t = n->ToText()) text += t->Value();
  return text;
}

// A missing parent or child gives an empty text, the same as an empty element.
std::u16string ElementText(const TiXmlElement* parent, const char* name) {
  return platform::Utf8ToWide(NodeText(parent ? parent->FirstChildElement(name) : nullptr));
}

// Reads a decimal attribute; a missing or non-numeric one gives 0. Values outside the int range
// are clamped, so where long has 64 bits "3000000000" gives 2147483647 instead of wrapping to a
// negative number.
int IntAttribute(const TiXmlElement* e, const char* name) {
  const char* v = e ? e->Attribute(name) : nullptr;
  if (!v) return 0;
  const long n = std::strtol(v, nullptr, 10);
  if (n > 0x7fffffffL) return 0x7fffffff;
  if (n < -0x7fffffffL) return -0x7fffffff;
  return static_cast<int>(n);
}

// The message from its first non-blank character to the first LF, without a
// CR before it, cut at SVN_LOG_MESSAGE_MAX characters (never inside a pair).
std::u16string FirstMessageLine(const std::u16string& msg) {
  size_t begin = 0;
  // Line ends are skipped along with blanks, so a message that opens with empty lines still yields
  // text: "\n\n  Fix A\r\nmore" gives "Fix A".
  while (begin < msg.size() &&
         (msg[begin] == u' ' || msg[begin] == u'\t' || msg[begin] == u'\r' || msg[begin] == u'\n'))
    ++begin;
  size_t end = msg.find(u'\n', begin);
  // Without an LF the rest of the message is the line. For a message of blanks only, begin equals
  // the size and the substr below gives an empty text.
  if (end == std::u16string::npos) end = msg.size();
  std::u16string line = msg.substr(begin, end - begin);
  if (!line.empty() && line.back() == u'\r') line.pop_back();
  if (line.size() > SVN_LOG_MESSAGE_MAX) {
    size_t cut = SVN_LOG_MESSAGE_MAX;
    // A high surrogate as the last kept character would lose its other half, so the cut moves one
    // back and the line ends one character short of the limit.
    if (line[cut - 1] >= 0xD800 && line[cut - 1] <= 0xDBFF) --cut;
    line.resize(cut);
  }
  return line;
}

// A null or empty user matches nobody, so an entry with no author is not taken for the user's own.
bool SameUser(const std::u16string& author, const TCHAR* user) {
  return user && *user && tcsicmp(author.c_str(), user) == 0;
}

// Widens byte by byte, which is right only for ASCII; the callers pass numbers and fixed text
// formatted by snprintf.
std::u16string Ascii(const char* text) { return std::u16string(text, text + std::strlen(text)); }

// "YYYY-MM-DD HH:MM:SS" of a record.
std::u16string TimeText(const SYSTEMTIME& t) {
  char buf[64];
  std::snprintf(buf, sizeof(buf), "%04u-%02u-%02u %02u:%02u:%02u", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute,
                t.wSecond);
  return Ascii(buf);
}

// The reply as UTF-8 (without a mark) and as UTF-16, by the decoding rule
// for outside text.
void DecodeReply(const std::string& bytes, std::string* utf8, std::u16string* wide) {
  std::string_view v(bytes);
  if (v.size() >= 3 && static_cast<unsigned char>(v[0]) == 0xEF && static_cast<unsigned char>(v[1]) == 0xBB &&
      static_cast<unsigned char>(v[2]) == 0xBF) {
    // The mark is dropped so that the parser and the caller's text output both start at the first
    // real character.
    v.remove_prefix(3);
    *utf8 = std::string(v);
  } else if (StrIsUTF8TextDetected(bytes.c_str())) {
    *utf8 = bytes;
  } else {
    *utf8 = platform::AnsiToUtf8(bytes);
  }
  *wide = platform::Utf8ToWide(*utf8);
}

// Holds a reference to the read settings, so it must not outlive them; GfxSVNReadLogReply keeps it
// on its own stack.
struct Report {
  const svn_log_read_s& read;
  void Send(int kind, int number, int logIndex, const TCHAR* author, const TCHAR* message, const TCHAR* paths,
            SYSTEMTIME* time, int revision, int pathCount, double score, double total) const {
    // The callback is optional: without one the events are dropped, while text lines still go to
    // the output.
    if (read.callback)
      read.callback(read.context, kind, kEmpty, number, logIndex, author, message, paths, time, revision,
                    pathCount, score, total);
  }
};

// One local day and time of day moved to UTC by the zone offset of that
// moment (minutes, summer time included); unchanged when the C library
// cannot convert it.
SYSTEMTIME LocalToUtc(const SYSTEMTIME& local) {
  std::tm t{};
  // std::tm counts years from 1900 and months from 0, so March 2024 is stored as 124 and 2.
  t.tm_year = local.wYear - 1900;
  t.tm_mon = local.wMonth - 1;
  t.tm_mday = local.wDay;
  t.tm_hour = local.wHour;
  t.tm_min = local.wMinute;
  t.tm_sec = local.wSecond;
  // A negative value makes mktime work out itself whether summer time applies on that date.
  t.tm_isdst = -1;
  const std::time_t stamp = std::mktime(&t);
  std::tm u{};
  if (stamp == static_cast<std::time_t>(-1) || !gmtime_r(&stamp, &u)) return local;
  SYSTEMTIME r = local;
  r.wYear = static_cast<WORD>(u.tm_year + 1900);
  r.wMonth = static_cast<WORD>(u.tm_mon + 1);
  r.wDay = static_cast<WORD>(u.tm_mday);
  // The weekday is taken from the UTC date, because the shift can cross midnight into another day.
  r.wDayOfWeek = static_cast<WORD>(u.tm_wday);
  r.wHour = static_cast<WORD>(u.tm_hour);
  r.wMinute = static_cast<WORD>(u.tm_min);
  r.wSecond = static_cast<WORD>(u.tm_sec);
  r.wMilliseconds = 0;
  return r;
}

// The closing Z declares the time as UTC, so whether the fields are local or converted is settled
// by the caller beforehand.
std::string SvnDate(const SYSTEMTIME& t) {
  char buf[64];
  std::snprintf(buf, sizeof(buf), "%04u-%02u-%02uT%02u:%02u:%02u.000Z", t.wYear, t.wMonth, t.wDay, t.wHour,
                t.wMinute, t.wSecond);
  return buf;
}

// Builds the revision range from the start of the first day to the last second of the last day.
// 2024-01-02 to 2024-01-05 gives {2024-01-02T00:00:00.000Z}:{2024-01-05T23:59:59.000Z}. With toUtc
// in a zone nine hours ahead of UTC the bounds become 2024-01-01T15:00:00 and 2024-01-05T14:59:59.
std::string PeriodArgument(const SYSTEMTIME& first, const SYSTEMTIME& last, int toUtc) {
  SYSTEMTIME start = first;  // copies: the caller's records stay as they are
  SYSTEMTIME end = last;
  start.wHour = start.wMinute = start.wSecond = start.wMilliseconds = 0;
  end.wHour = 23;
  end.wMinute = end.wSecond = 59;
  end.wMilliseconds = 0;
  // Conversion comes after the day bounds are set: setting them afterwards would overwrite the
  // shifted hours and could pick the wrong day.
  if (toUtc) {
    start = LocalToUtc(start);
    end = LocalToUtc(end);
  }
  return "{" + SvnDate(start) + "}:{" + SvnDate(end) + "}";
}

// The user name as a --search pattern that matches only itself.
std::string SearchPattern(const std::string& user) {
  std::string out;
  for (char c : user) {
    // The client reads these characters as pattern syntax, so a name such as a*b is sent as a\*b.
    if (c == '*' || c == '?' || c == '[' || c == ']' || c == '\\') out.push_back('\\');
    out.push_back(c);
  }
  return out;
}

}  // namespace

// Scores one changed path as 0.9 times the weight of its action: a modified file with
// modifiedWeight 2 gives 1.8. Folders, unknown kinds and other actions such as R give 0, so they
// are listed in the report without adding to the score.
double GfxSVNPathScore(const TCHAR* kind, const TCHAR* action, double addedWeight, double modifiedWeight,
                       double deletedWeight) {
  static const TCHAR kFile[] = {u'f', u'i', u'l', u'e', 0};
  if (!kind || !action || tcscmp(kind, kFile) != 0) return 0;
  // The action must be exactly one letter; an empty text or a longer word scores nothing.
  if (!action[0] || action[1]) return 0;
  switch (action[0]) {
    case u'A':
    case u'a':
      return 0.9 * addedWeight;
    case u'M':
    case u'm':
      return 0.9 * modifiedWeight;
    case u'D':
    case u'd':
      return 0.9 * deletedWeight;
    default:
      return 0;
  }
}

// Decodes and parses a reply, then sends events in a fixed order: PARSED, one ENTRY per kept log
// entry, END. Text that does not parse goes to the output as it is, with END alone. The result is
// 1 only when the root element is log, even if no entry was kept; an empty reply returns 0 without
// an event.
int GfxSVNReadLogReply(const char* reply, int length, const svn_log_read_s& read) {
  if (!reply) return 0;
  // A negative length means zero-terminated text. Otherwise reading stops at the length or at the
  // first zero byte, whichever comes first.
  const size_t size = length < 0 ? std::strlen(reply) : strnlen(reply, static_cast<size_t>(length));
  if (size == 0) return 0;
  const std::string bytes(reply, size);
  std::string utf8;
  std::u16string wide;
  DecodeReply(bytes, &utf8, &wide);
  const Report report{read};

  TiXmlDocument doc;
  // TinyXML parses nested elements by recursion, so the nesting is checked on the raw text before
  // the parser sees it; a very deep reply could otherwise use up the stack.
  bool parsed = kv_xml::IsBoundedXml(utf8, kReplyMaxDepth);
  if (parsed) {
    const std::string kept = kv_xml::KeepTextWhiteSpace(utf8);
    doc.Parse(kept.c_str(), nullptr, TIXML_ENCODING_UTF8);
    parsed = !doc.Error() && doc.RootElement();
  }
  if (!parsed) {
    // What does not parse is often a plain message of the client, so the caller gets it to show.
    if (read.output) read.output->Append(wide.c_str(), static_cast<int>(wide.size()));
    report.Send(SVN_LOG_KIND_END, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0);
    return 0;
  }

  report.Send(SVN_LOG_KIND_PARSED, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0);
  const TiXmlElement* log = doc.RootElement();
  // Well-formed XML with another root has no entries to report; PARSED and END are still sent, but
  // the result is 0.
  if (std::strcmp(log->Value(), "log") != 0) log = nullptr;
  int reported = 0;
  double total = 0;
  if (log) {
    const int logIndex = IntAttribute(log, "idx");
    for (const TiXmlElement* entry = log->FirstChildElement("logentry"); entry;
         entry = entry->NextSiblingElement("logentry")) {
      const std::u16string author = ElementText(entry, "author");
      const bool own = SameUser(author, read.user);
      // Entries of others are dropped before anything is counted, so the numbers sent to the
      // callback run without gaps.
      if (!read.allAuthors && !own) continue;

      SYSTEMTIME time{};
      const std::u16string dateText = ElementText(entry, "date");
      Str2DateTimeW(dateText.c_str(), &time, nullptr, 0, nullptr, 0);
      time.wMilliseconds = 0;
      // With allAuthors the entries of other people are reported with an empty message; their text
      // line shows the author instead.
      const std::u16string message = own ? FirstMessageLine(ElementText(entry, "msg")) : std::u16string();

      std::u16string paths;
      int pathCount = 0;
      double score = 0;
      const TiXmlElement* list = entry->FirstChildElement("paths");
      for (const TiXmlElement* p = list ? list->FirstChildElement("path") : nullptr; p;
           p = p->NextSiblingElement("path")) {
        const std::u16string kind = Wide(p->Attribute("kind"));
        const std::u16string action = Wide(p->Attribute("action"));
        const double s = GfxSVNPathScore(kind.c_str(), action.c_str(), read.addedWeight, read.modifiedWeight,
                                         read.deletedWeight);
        char head[96];
        // Each path becomes one record of index, score and path, parted by tabs and ended by a CR:
        // an added file with weight 1 starts as "0\t0.900000\t".
        std::snprintf(head, sizeof(head), "%d\t%lf\t", pathCount, s);
        paths += Ascii(head);
        paths += platform::Utf8ToWide(NodeText(p));
        paths += u'\r';
        score += s;
        ++pathCount;
      }
      // The running total takes only the user's own entries, although the score of every reported
      // entry is sent.
      if (own) total += score;
      ++reported;
      const int revision = IntAttribute(entry, "revision");

      if (read.output && read.textLines) {
        std::u16string line = TimeText(time);
        line += u' ';
        line += message.empty() ? author : message;
        if (read.withRevision) {
          char rev[32];
          std::snprintf(rev, sizeof(rev), " (rev %d)", revision);
          line += Ascii(rev);
        }
        line += u"\r\n";
        read.output->Append(line.c_str(), static_cast<int>(line.size()));
      }
      // The texts and the time live only until the end of this loop pass, so a callback must copy
      // what it wants to keep.
      report.Send(SVN_LOG_KIND_ENTRY, reported, logIndex, author.c_str(), message.c_str(), paths.c_str(), &time,
                  revision, pathCount, score, total);
    }
  }
  report.Send(SVN_LOG_KIND_END, reported, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0);
  return log ? 1 : 0;
}

// Uses the same builder as GfxSVNGetLog2, so the text equals the range given to the client. A null
// date gives an empty text.
CString GfxSVNLogPeriodText(const SYSTEMTIME* first, const SYSTEMTIME* last, int toUtc) {
  CString out;
  if (!first || !last) return out;
  const std::u16string text = platform::Utf8ToWide(PeriodArgument(*first, *last, toUtc));
  out.Append(text.c_str(), static_cast<int>(text.size()));
  return out;
}

// Checks the arguments, decrypts the credentials unless plain is set, runs the client and hands
// its reply to GfxSVNReadLogReply. Returns 1 only for a reply with a log root; missing arguments,
// unusable credentials and a failed start give 0 without any event to the callback.
int GfxSVNGetLog2(const TCHAR* client, int plain, const TCHAR* user, const TCHAR* password, int year, int month,
                  int day, const TCHAR* repository, SYSTEMTIME* first, SYSTEMTIME* last, int count, void* context,
                  callbackdef_svn_log callback, CString* output, double addedWeight, double modifiedWeight,
                  double deletedWeight, int allAuthors, int unused, int withRevision, int textLines, int toUtc) {
  (void)unused;
  if (!client || !*client || !repository || !*repository) return 0;

  std::u16string userText = user ? user : kEmpty;
  std::u16string passwordText = password ? password : kEmpty;
  if (!plain && !userText.empty() && !passwordText.empty()) {
    char key[GFX_CIPHER_BASE_KEY_MAX + 1];
    GfxGetCipherBaseKey(GFX_CIPHER_KEY_SETTINGS, key);
    int n = 0;
    // The date serves only the decryption; with plain credentials it has no effect.
    const WORD y = static_cast<WORD>(year), m = static_cast<WORD>(month), d = static_cast<WORD>(day);
    char* u = GfxCipherDecrypt2W(user, key, &n, y, m, d, 0, 0, 0, 0, 0, 0, FALSE);
    char* p = GfxCipherDecrypt2W(password, key, &n, y, m, d, 0, 0, 0, 0, 0, 0, FALSE);
    std::memset(key, 0, sizeof(key));
    Wipe(passwordText);
    userText = u ? platform::AnsiToWide(u) : std::u16string();
    passwordText = p ? platform::AnsiToWide(p) : std::u16string();
    FreeSecret(u);
    FreeSecret(p);
  }
  // Tested after the decryption, so a failed decryption, which leaves an empty text, ends here too
  // and the client is not started.
  if (userText.empty() || passwordText.empty()) {
    Wipe(passwordText);
    return 0;
  }

  const std::string user8 = platform::WideToUtf8(userText);
  std::vector<std::string> args = {platform::WideToUtf8(client), "log", "--xml", "--stop-on-copy"};
  if (first && last) {
    args.push_back("-r");
    args.push_back(PeriodArgument(*first, *last, toUtc));
  }
  // The search only narrows the reply: the client also matches messages and paths, so
  // GfxSVNReadLogReply still compares the author of each entry.
  if (!allAuthors) {
    args.push_back("--search");
    args.push_back(SearchPattern(user8));
  }
  // The password goes through standard input, which keeps it off the command line. Without -v the
  // reply has no path lists and every entry would score 0.
  args.insert(args.end(), {"--username", user8, "--password-from-stdin", "--non-interactive", "--no-auth-cache",
                           "-v", platform::WideToUtf8(repository)});
  // The count limits the log only when no full period is given; with a period all its entries are
  // read.
  if (!(first && last) && count > 0) {
    args.push_back("-l");
    args.push_back(std::to_string(count));
  }

  std::string secret = platform::WideToUtf8(passwordText);
  Wipe(passwordText);
  int length = 0;
  int ok = 0;
  // Standard error apart: a warning of the client must not spoil the XML of
  // a good run; a failed run still shows the client's message.
  std::string errors;
  char* reply = GfxRunConsoleArgs(args, &secret, &length, &ok, 0, nullptr, nullptr, nullptr, &errors);
  Wipe(secret);
  if (!reply) return 0;
  // With no output at all the client's message takes the place of the reply. It then fails to
  // parse and reaches the output that way, and errors is cleared so that the message is not
  // appended a second time below.
  if (length == 0 && !errors.empty()) {
    char* text = static_cast<char*>(std::realloc(reply, errors.size() + 1));
    if (!text) {
      // A failed realloc leaves the old block allocated, so it has to be freed here.
      std::free(reply);
      return 0;
    }
    reply = text;
    std::memcpy(reply, errors.data(), errors.size());
    reply[errors.size()] = 0;
    length = static_cast<int>(errors.size());
    errors.clear();
  }

  svn_log_read_s read;
  // Points into userText, which stays unchanged until the reply has been read.
  read.user = userText.c_str();
  read.allAuthors = allAuthors;
  read.addedWeight = addedWeight;
  read.modifiedWeight = modifiedWeight;
  read.deletedWeight = deletedWeight;
  read.context = context;
  read.callback = callback;
  read.output = output;
  read.withRevision = withRevision;
  read.textLines = textLines;
  const int result = GfxSVNReadLogReply(reply, length, read);
  std::free(reply);
  // Reached when the client wrote both a reply that is no log and a message; the message follows
  // the text already appended.
  if (result == 0 && output && !errors.empty()) {
    const std::u16string message = StrIsUTF8TextDetected(errors.c_str()) ? platform::Utf8ToWide(errors)
                                                                          : platform::AnsiToWide(errors);
    *output += message.c_str();
  }
  return result;
}

int GfxSVNGetLog(const TCHAR* client, int plain, const TCHAR* user, const TCHAR* password, const WORD* stamp,
                 const TCHAR* repository, SYSTEMTIME* first, SYSTEMTIME* last, int count, void* context,
                 callbackdef_svn_log callback, CString* output, double addedWeight, double modifiedWeight,
                 double deletedWeight, int allAuthors, int unused, int withRevision, int textLines, int toUtc) {
  // The stamp is read as three values, year, month and day; a null stamp passes zeros on.
  const int year = stamp ? stamp[0] : 0;
  const int month = stamp ? stamp[1] : 0;
  const int day = stamp ? stamp[2] : 0;
  return GfxSVNGetLog2(client, plain, user, password, year, month, day, repository, first, last, count, context,
                       callback, output, addedWeight, modifiedWeight, deletedWeight, allAuthors, unused,
                       withRevision, textLines, toUtc);
}
