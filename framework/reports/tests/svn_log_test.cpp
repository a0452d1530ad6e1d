// The Subversion log reader: the reply walk on fixed replies, the period
// texts in several zones, and the whole reader with the real svn client
// against a throw-away svnserve (plain and cipher credentials, a recording
// client wrapper that shows what reached the client).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "svn_log.h"
#include "svn_server.h"
#include "text_cipher.h"

namespace {

namespace fs = std::filesystem;
using korvath::testing::SvnCommit;
using korvath::testing::SvnServer;

std::string U8(const TCHAR* t) { return t ? platform::WideToUtf8(t) : std::string("<null>"); }
std::u16string W(const std::string& s) { return platform::Utf8ToWide(s); }

struct Event {
  int kind = 0;
  std::string text, author, message, paths;
  int number = 0, logIndex = 0, revision = 0, pathCount = 0;
  bool hasTime = false;
  SYSTEMTIME time{};
  double score = 0, total = 0;
};

struct Recorder {
  std::vector<Event> events;
  static int Callback(void* context, int kind, const TCHAR* text, int number, int logIndex, const TCHAR* author,
                      const TCHAR* message, const TCHAR* paths, SYSTEMTIME* time, int revision, int pathCount,
                      double score, double total) {
    Event e;
    e.kind = kind;
    e.text = U8(text);
    e.number = number;
    e.logIndex = logIndex;
    e.author = U8(author);
    e.message = U8(message);
    e.paths = U8(paths);
    e.hasTime = time != nullptr;
    if (time) e.time = *time;
    e.revision = revision;
    e.pathCount = pathCount;
    e.score = score;
    e.total = total;
    static_cast<Recorder*>(context)->events.push_back(e);
    return 0;
  }
  std::vector<int> Kinds() const {
    std::vector<int> k;
    for (const Event& e : events) k.push_back(e.kind);
    return k;
  }
  std::vector<int> Revisions() const {
    std::vector<int> r;
    for (const Event& e : events)
      if (e.kind == SVN_LOG_KIND_ENTRY) r.push_back(e.revision);
    return r;
  }
  const Event* Entry(int revision) const {
    for (const Event& e : events)
      if (e.kind == SVN_LOG_KIND_ENTRY && e.revision == revision) return &e;
    return nullptr;
  }
};

svn_log_read_s Options(Recorder* rec, const std::u16string& user, int allAuthors, CString* output = nullptr) {
  svn_log_read_s r;
  r.user = user.c_str();
  r.allAuthors = allAuthors;
  r.addedWeight = 1;
  r.modifiedWeight = 3;
  r.deletedWeight = -1;
  r.context = rec;
  r.callback = &Recorder::Callback;
  r.output = output;
  r.withRevision = 1;
  r.textLines = 1;
  return r;
}

// A reply as `svn log --xml -v` gives it: three entries, the middle one by another author.
const char kReply[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<log idx="7">
<logentry revision="12">
<author>KVUser</author>
<date>2026-03-04T20:00:00.123456Z</date>
<paths>
<path action="A" prop-mods="false" text-mods="true" kind="file">/trunk/c.txt</path>
<path action="M" prop-mods="false" text-mods="true" kind="file">/trunk/a.txt</path>
<path action="m" prop-mods="false" text-mods="true" kind="file">/trunk/b.txt</path>
<path action="D" prop-mods="false" text-mods="false" kind="dir">/trunk/old</path>
</paths>
<msg>
   Score check&#13;
second line</msg>
</logentry>
<logentry revision="11">
<author>bob</author>
<date>2026-03-03T10:00:00.000000Z</date>
<paths><path action="d" kind="file">/trunk/gone.txt</path></paths>
<msg>bob's change</msg>
</logentry>
<logentry revision="10">
<author>kvuser</author>
<date>2026-03-01T01:02:03.000000Z</date>
<paths><path action="A" kind="file">/trunk/한글.txt</path><path action="R" kind="file">/trunk/r.txt</path></paths>
<msg></msg>
</logentry>
</log>
)";

TEST(SvnLogReply, EntriesScoresPathsAndTotals) {
  Recorder rec;
  CString out(u"before\r\n");
  const std::u16string user = u"kvuser";
  ASSERT_EQ(GfxSVNReadLogReply(kReply, -1, Options(&rec, user, 0, &out)), 1);
  ASSERT_EQ(rec.Kinds(), (std::vector<int>{1, 2, 2, 8}));
  const Event& start = rec.events[0];
  EXPECT_EQ(start.text, "");
  EXPECT_EQ(start.number, 0);
  EXPECT_EQ(start.author, "<null>");
  EXPECT_FALSE(start.hasTime);

  const Event& e = rec.events[1];
  EXPECT_EQ(e.text, "");
  EXPECT_EQ(e.number, 1);
  EXPECT_EQ(e.logIndex, 7);
  EXPECT_EQ(e.revision, 12);
  EXPECT_EQ(e.author, "KVUser");  // the user, ignoring case
  EXPECT_EQ(e.message, "Score check");
  EXPECT_EQ(e.pathCount, 4);
  EXPECT_EQ(e.paths,
            "0\t0.900000\t/trunk/c.txt\r1\t2.700000\t/trunk/a.txt\r2\t2.700000\t/trunk/b.txt\r"
            "3\t0.000000\t/trunk/old\r");
  EXPECT_NEAR(e.score, 6.3, 1e-9);
  EXPECT_NEAR(e.total, 6.3, 1e-9);
  ASSERT_TRUE(e.hasTime);
  EXPECT_EQ(e.time.wYear, 2026);
  EXPECT_EQ(e.time.wMonth, 3);
  EXPECT_EQ(e.time.wDay, 4);
  EXPECT_EQ(e.time.wHour, 20);
  EXPECT_EQ(e.time.wMinute, 0);
  EXPECT_EQ(e.time.wMilliseconds, 0);

  const Event& last = rec.events[2];
  EXPECT_EQ(last.number, 2);
  EXPECT_EQ(last.revision, 10);
  EXPECT_EQ(last.message, "");
  EXPECT_EQ(last.paths, "0\t0.900000\t/trunk/한글.txt\r1\t0.000000\t/trunk/r.txt\r");
  EXPECT_NEAR(last.score, 0.9, 1e-9);
  EXPECT_NEAR(last.total, 7.2, 1e-9);
  EXPECT_EQ(last.time.wSecond, 3);

  EXPECT_EQ(rec.events[3].number, 2);  // bob's entry is not counted
  EXPECT_EQ(rec.events[3].logIndex, 0);
  EXPECT_EQ(rec.events[3].revision, 0);

  // Lines are appended to what the output held; an entry without a message shows its author.
  EXPECT_EQ(U8(out.GetString()),
            "before\r\n2026-03-04 20:00:00 Score check (rev 12)\r\n2026-03-01 01:02:03 kvuser (rev 10)\r\n");
}

TEST(SvnLogReply, AllAuthorsReportOthersWithoutMessageOrTotal) {
  Recorder rec;
  CString out;
  const std::u16string user = u"KVUSER";
  svn_log_read_s o = Options(&rec, user, 1, &out);
  o.withRevision = 0;
  ASSERT_EQ(GfxSVNReadLogReply(kReply, -1, o), 1);
  ASSERT_EQ(rec.Revisions(), (std::vector<int>{12, 11, 10}));
  const Event* bob = rec.Entry(11);
  ASSERT_NE(bob, nullptr);
  EXPECT_EQ(bob->message, "");
  EXPECT_NEAR(bob->score, -0.9, 1e-9);  // deleted file, weight -1
  EXPECT_NEAR(bob->total, 6.3, 1e-9);   // the running total leaves it out
  EXPECT_NEAR(rec.Entry(10)->total, 7.2, 1e-9);
  EXPECT_EQ(rec.events.back().kind, SVN_LOG_KIND_END);
  EXPECT_EQ(rec.events.back().number, 3);
  EXPECT_EQ(U8(out.GetString()),
            "2026-03-04 20:00:00 Score check\r\n2026-03-03 10:00:00 bob\r\n2026-03-01 01:02:03 kvuser\r\n");

  // Text lines off: nothing is written.
  Recorder quiet;
  CString none;
  svn_log_read_s q = Options(&quiet, user, 1, &none);
  q.textLines = 0;
  ASSERT_EQ(GfxSVNReadLogReply(kReply, -1, q), 1);
  EXPECT_TRUE(none.IsEmpty());
}

TEST(SvnLogReply, FailureReplies) {
  std::string deep;
  for (int i = 0; i < 300; ++i) deep += "<log>";
  struct Case {
    const char* name;
    std::string reply;
    int result;
    std::vector<int> kinds;
    bool outputGetsReply;
  } cases[] = {
      {"empty", "", 0, {}, false},
      {"not xml", "svn: E170013: Unable to connect to a repository\n", 0, {8}, true},
      {"unterminated", "<?xml version=\"1.0\"?><log><logentry revision=\"1\">", 0, {8}, true},
      {"too deep", deep, 0, {8}, true},
      {"doctype", "<!DOCTYPE log [<!ENTITY a \"x\">]><log>&a;</log>", 0, {8}, true},
      {"no log element", "<?xml version=\"1.0\"?><info><entry/></info>", 0, {1, 8}, false},
      {"empty log", "<log></log>", 1, {1, 8}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Recorder rec;
    CString out(u"kept|");
    const std::u16string user = u"kvuser";
    EXPECT_EQ(GfxSVNReadLogReply(c.reply.c_str(), static_cast<int>(c.reply.size()), Options(&rec, user, 1, &out)),
              c.result);
    EXPECT_EQ(rec.Kinds(), c.kinds);
    for (const Event& e : rec.events) EXPECT_EQ(e.number, 0);
    EXPECT_EQ(U8(out.GetString()), c.outputGetsReply ? "kept|" + c.reply : std::string("kept|"));
  }
  // Null reply, null callback and null output hold.
  svn_log_read_s bare;
  EXPECT_EQ(GfxSVNReadLogReply(nullptr, 5, bare), 0);
  EXPECT_EQ(GfxSVNReadLogReply(kReply, -1, bare), 1);
}

TEST(SvnLogReply, FirstMessageLine) {
  const std::string longLine(400, 'x');
  struct Case {
    std::string msg;
    std::string line;
  } cases[] = {
      {"\t \n " + longLine + "\nnext", std::string(SVN_LOG_MESSAGE_MAX, 'x')},
      {"\n  two  spaces\tand a tab\r\nnext", "two  spaces\tand a tab"},
      {"  &lt;b&gt; &amp; <![CDATA[ <raw>  text ]]>\nnext", "<b> &  <raw>  text "},
      {" \r\n \t", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const std::string reply = "<log><logentry revision=\"3\"><author>kvuser</author><msg>" + c.msg +
                              "</msg><paths><path kind=\"file\" action=\"A\">/a  b/c d.txt</path></paths>"
                              "</logentry></log>";
    Recorder rec;
    const std::u16string user = u"kvuser";
    ASSERT_EQ(GfxSVNReadLogReply(reply.c_str(), -1, Options(&rec, user, 0)), 1);
    const Event* e = rec.Entry(3);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->message, c.line);
    EXPECT_EQ(e->paths, "0\t0.900000\t/a  b/c d.txt\r");
  }
}

TEST(SvnLogReply, AnsiReplyIsDecoded) {
  // Not UTF-8 (CP949 bytes of "가나"): read as ANSI, for the user filter and the texts.
  const std::string reply =
      "<log><logentry revision=\"5\"><author>\xB0\xA1\xB3\xAA</author><msg>\xB0\xA1 msg</msg></logentry></log>";
  Recorder rec;
  const std::u16string user = u"가나";
  ASSERT_EQ(GfxSVNReadLogReply(reply.c_str(), -1, Options(&rec, user, 0)), 1);
  ASSERT_NE(rec.Entry(5), nullptr);
  EXPECT_EQ(rec.Entry(5)->author, "가나");
  EXPECT_EQ(rec.Entry(5)->message, "가 msg");
}

TEST(SvnLogReply, PathScores) {
  struct Case {
    const TCHAR* kind;
    const TCHAR* action;
    double score;
  } cases[] = {
      {u"file", u"A", 0.9},  {u"file", u"a", 0.9}, {u"file", u"M", 2.7}, {u"file", u"m", 2.7},
      {u"file", u"D", -0.9}, {u"file", u"d", -0.9}, {u"file", u"R", 0},  {u"file", u"", 0},
      {u"file", u"AM", 0},   {u"dir", u"A", 0},     {u"", u"M", 0},      {nullptr, u"A", 0},
      {u"file", nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.kind) + "/" + U8(c.action));
    EXPECT_NEAR(GfxSVNPathScore(c.kind, c.action, 1, 3, -1), c.score, 1e-12);
  }
}

// Sets TZ for the life of the object.
class ZoneScope {
 public:
  explicit ZoneScope(const char* zone) {
    const char* old = std::getenv("TZ");
    had_ = old != nullptr;
    if (old) old_ = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~ZoneScope() {
    if (had_)
      setenv("TZ", old_.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

 private:
  bool had_ = false;
  std::string old_;
};

SYSTEMTIME Day(int y, int m, int d, int h = 0, int min = 0) {
  SYSTEMTIME t{};
  t.wYear = static_cast<WORD>(y);
  t.wMonth = static_cast<WORD>(m);
  t.wDay = static_cast<WORD>(d);
  t.wHour = static_cast<WORD>(h);
  t.wMinute = static_cast<WORD>(min);
  return t;
}

TEST(SvnLogPeriod, ZonesConvertInMinutes) {
  struct Case {
    const char* zone;
    int toUtc;
    const char* text;
  } cases[] = {
      {"Asia/Seoul", 1, "{2026-03-02T15:00:00.000Z}:{2026-03-05T14:59:59.000Z}"},
      {"Asia/Kolkata", 1, "{2026-03-02T18:30:00.000Z}:{2026-03-05T18:29:59.000Z}"},
      {"America/St_Johns", 1, "{2026-03-03T03:30:00.000Z}:{2026-03-06T03:29:59.000Z}"},
      {"Asia/Seoul", 0, "{2026-03-03T00:00:00.000Z}:{2026-03-05T23:59:59.000Z}"},
      {"UTC", 1, "{2026-03-03T00:00:00.000Z}:{2026-03-05T23:59:59.000Z}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zone);
    ZoneScope zone(c.zone);
    const SYSTEMTIME first = Day(2026, 3, 3, 13, 45);  // the time of day is not read
    const SYSTEMTIME last = Day(2026, 3, 5, 8, 0);
    EXPECT_EQ(U8(GfxSVNLogPeriodText(&first, &last, c.toUtc).GetString()), c.text);
  }
  const SYSTEMTIME d = Day(2026, 3, 3);
  EXPECT_TRUE(GfxSVNLogPeriodText(nullptr, &d, 1).IsEmpty());
  EXPECT_TRUE(GfxSVNLogPeriodText(&d, nullptr, 1).IsEmpty());
}

// ---- The whole reader against svnserve

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// One server and repository for the test program: r1 import by kvuser, r2 by
// bob, r3 by KVUser (added, two modified files, a deleted folder), r4 by kvuser
// with an empty message.
struct Fixture {
  SvnServer server;
  std::string error;
  bool ok = false;
  std::string wrapper, argsFile, stdinFile;

  Fixture() {
    ok = server.Start(&error) && server.CreateRepository("proj", &error);
    int rev = 0;
    const SvnCommit commits[] = {
        {"kvuser", "Initial import\nwith a body", "2026-03-01T01:00:00.000000Z", {"trunk/old"},
         {{"trunk/a.txt", "a1\n"}, {"trunk/b.txt", "b1\n"}}, {}},
        {"bob", "bob's change", "2026-03-03T10:00:00.000000Z", {}, {{"trunk/a.txt", "a2\n"}}, {}},
        {"KVUser", "\n  Score check\nmore", "2026-03-04T20:00:00.000000Z", {},
         {{"trunk/c.txt", "c1\n"}, {"trunk/a.txt", "a3\n"}, {"trunk/b.txt", "b2\n"}}, {"trunk/old"}},
        {"kvuser", "", "2026-03-06T12:00:00.000000Z", {}, {{"trunk/c.txt", "c2\n"}}, {}},
    };
    for (const SvnCommit& c : commits) ok = ok && server.Commit("proj", c, &rev, &error);
    // The recording client: its argument vector and standard input go to files,
    // then the real client runs with the same input.
    const std::string dir = server.base() + "/rec";
    fs::create_directories(dir);
    wrapper = dir + "/svn rec.sh";
    argsFile = dir + "/args";
    stdinFile = dir + "/stdin";
    std::ofstream(wrapper) << "#!/bin/sh\n: > '" << argsFile << "'\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '"
                           << argsFile << "'; done\ncat > '" << stdinFile << "'\nexec svn \"$@\" < '" << stdinFile
                           << "'\n";
    chmod(wrapper.c_str(), 0755);
  }
  void ClearRecord() const {
    std::error_code ec;
    fs::remove(argsFile, ec);
    fs::remove(stdinFile, ec);
  }
};

Fixture& Svn() {
  static Fixture fixture;
  return fixture;
}

class SvnLogServer : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_ = &Svn();
    ASSERT_TRUE(fx_->ok) << fx_->error;
    url_ = W(fx_->server.Url("proj"));
    user_ = W(fx_->server.user());
    password_ = W(fx_->server.password());
  }
  // The launcher's call: plain credentials, no period, 100 entries, weights 1, 3, -1, all options on.
  int Run(const std::u16string& client, const std::u16string& user, const std::u16string& password, int allAuthors,
          Recorder* rec, CString* out, SYSTEMTIME* first = nullptr, SYSTEMTIME* last = nullptr, int toUtc = 1) {
    return GfxSVNGetLog2(client.c_str(), 1, user.c_str(), password.c_str(), 0, 0, 0, url_.c_str(), first, last, 100,
                         rec, rec ? &Recorder::Callback : nullptr, out, 1, 3, -1, allAuthors, 0, 1, 1, toUtc);
  }
  Fixture* fx_ = nullptr;
  std::u16string url_, user_, password_;
};

TEST_F(SvnLogServer, OwnEntriesThroughSvnserve) {
  Recorder rec;
  CString out;
  ASSERT_EQ(Run(u"svn", user_, password_, 0, &rec, &out), 1) << U8(out.GetString());
  EXPECT_EQ(rec.Kinds(), (std::vector<int>{1, 2, 2, 2, 8}));
  EXPECT_EQ(rec.Revisions(), (std::vector<int>{4, 3, 1}));  // newest first, bob's r2 left out
  EXPECT_EQ(rec.events.back().number, 3);

  const Event* r3 = rec.Entry(3);
  ASSERT_NE(r3, nullptr);
  EXPECT_EQ(r3->author, "KVUser");
  EXPECT_EQ(r3->message, "Score check");
  EXPECT_EQ(r3->pathCount, 4);
  EXPECT_EQ(Lines(r3->paths).size(), 1u);  // lines end with CR only
  EXPECT_EQ(std::count(r3->paths.begin(), r3->paths.end(), '\r'), 4);
  EXPECT_NE(r3->paths.find("\t0.000000\t/trunk/old\r"), std::string::npos);
  EXPECT_NEAR(r3->score, 6.3, 1e-9);
  EXPECT_EQ(r3->time.wDay, 4);
  EXPECT_EQ(r3->time.wHour, 20);

  EXPECT_NEAR(rec.Entry(4)->score, 2.7, 1e-9);
  EXPECT_NEAR(rec.Entry(3)->total, 9.0, 1e-9);
  EXPECT_NEAR(rec.Entry(1)->score, 1.8, 1e-9);  // two added files; folders score 0
  EXPECT_NEAR(rec.Entry(1)->total, 10.8, 1e-9);
  EXPECT_EQ(rec.Entry(1)->message, "Initial import");
  EXPECT_EQ(U8(out.GetString()),
            "2026-03-06 12:00:00 kvuser (rev 4)\r\n2026-03-04 20:00:00 Score check (rev 3)\r\n"
            "2026-03-01 01:00:00 Initial import (rev 1)\r\n");
}

TEST_F(SvnLogServer, AllAuthorsAndEntryLimit) {
  Recorder rec;
  ASSERT_EQ(Run(u"svn", user_, password_, 1, &rec, nullptr), 1);
  EXPECT_EQ(rec.Revisions(), (std::vector<int>{4, 3, 2, 1}));
  EXPECT_EQ(rec.Entry(2)->author, "bob");
  EXPECT_EQ(rec.Entry(2)->message, "");
  EXPECT_NEAR(rec.Entry(2)->score, 2.7, 1e-9);
  EXPECT_NEAR(rec.Entry(2)->total, rec.Entry(3)->total, 1e-9);
  EXPECT_EQ(rec.events.back().number, 4);

  Recorder two;
  ASSERT_EQ(GfxSVNGetLog2(u"svn", 1, user_.c_str(), password_.c_str(), 0, 0, 0, url_.c_str(), nullptr, nullptr, 2,
                          &two, &Recorder::Callback, nullptr, 1, 3, -1, 1, 0, 1, 1, 0),
            1);
  EXPECT_EQ(two.Revisions(), (std::vector<int>{4, 3}));
}

TEST_F(SvnLogServer, WrongOrMissingCredentials) {
  Recorder rec;
  CString out;
  EXPECT_EQ(Run(u"svn", user_, u"not the password", 0, &rec, &out), 0);
  EXPECT_EQ(rec.Kinds(), (std::vector<int>{8}));
  EXPECT_EQ(rec.events[0].number, 0);
  EXPECT_NE(U8(out.GetString()).find("svn: E"), std::string::npos) << U8(out.GetString());

  // Nothing is run without a user name or password (the recording client would leave files).
  fx_->ClearRecord();
  const std::u16string wrapper = W(fx_->wrapper);
  for (const auto& [user, password] : {std::pair<std::u16string, std::u16string>{u"", password_}, {user_, u""}}) {
    Recorder none;
    EXPECT_EQ(Run(wrapper, user, password, 0, &none, nullptr), 0);
    EXPECT_TRUE(none.events.empty());
  }
  EXPECT_EQ(GfxSVNGetLog2(wrapper.c_str(), 1, nullptr, nullptr, 0, 0, 0, url_.c_str(), nullptr, nullptr, 1, nullptr,
                          nullptr, nullptr, 1, 3, -1, 0, 0, 1, 1, 0),
            0);
  EXPECT_EQ(GfxSVNGetLog2(wrapper.c_str(), 1, user_.c_str(), password_.c_str(), 0, 0, 0, nullptr, nullptr, nullptr,
                          1, nullptr, nullptr, nullptr, 1, 3, -1, 0, 0, 1, 1, 0),
            0);
  EXPECT_FALSE(fs::exists(fx_->argsFile));
}

TEST_F(SvnLogServer, PasswordOnlyOnStandardInput) {
  fx_->ClearRecord();
  Recorder rec;
  ASSERT_EQ(Run(W(fx_->wrapper), user_, password_, 0, &rec, nullptr), 1);
  EXPECT_EQ(rec.Revisions().size(), 3u);
  const std::vector<std::string> args = Lines(ReadFile(fx_->argsFile));
  const std::vector<std::string> expected = {"log", "--xml", "--stop-on-copy", "--search", fx_->server.user(),
                                             "--username", fx_->server.user(), "--password-from-stdin",
                                             "--non-interactive", "--no-auth-cache", "-v",
                                             fx_->server.Url("proj"), "-l", "100"};
  EXPECT_EQ(args, expected);
  for (const std::string& a : args) EXPECT_EQ(a.find(fx_->server.password()), std::string::npos) << a;
  EXPECT_EQ(ReadFile(fx_->stdinFile), fx_->server.password());

  // Glob characters of a user name do not widen the search; the name itself stays as it is.
  fx_->ClearRecord();
  EXPECT_EQ(Run(W(fx_->wrapper), u"k*v?[x]\\y", password_, 0, nullptr, nullptr), 0);
  const std::vector<std::string> odd = Lines(ReadFile(fx_->argsFile));
  ASSERT_GE(odd.size(), 7u);
  EXPECT_EQ(odd[3], "--search");
  EXPECT_EQ(odd[4], "k\\*v\\?\\[x\\]\\\\y");
  EXPECT_EQ(odd[6], "k*v?[x]\\y");
}

TEST_F(SvnLogServer, CipherCredentialsUnderTheSettingsKey) {
  char key[GFX_CIPHER_BASE_KEY_MAX + 1];
  ASSERT_GT(GfxGetCipherBaseKey(GFX_CIPHER_KEY_SETTINGS, key), 0);
  const WORD stamp[3] = {2026, 3, 7};
  int n = 0;
  char* u = GfxCipherEncrypt2W(user_.c_str(), key, &n, stamp[0], stamp[1], stamp[2], 0, 0, 0, 0, 0, 0, FALSE);
  char* p = GfxCipherEncrypt2W(password_.c_str(), key, &n, stamp[0], stamp[1], stamp[2], 0, 0, 0, 0, 0, 0, FALSE);
  ASSERT_TRUE(u && p);
  const std::u16string cu = W(u), cp = W(p);
  std::free(u);
  std::free(p);

  // The issue tracker's call: cipher texts, all authors, no callback, a text output.
  CString out;
  EXPECT_EQ(GfxSVNGetLog(u"svn", 0, cu.c_str(), cp.c_str(), stamp, url_.c_str(), nullptr, nullptr, 100, nullptr,
                         nullptr, &out, 1, 3, -1, 1, 0, 1, 1, 1),
            1);
  EXPECT_EQ(Lines(U8(out.GetString())).size(), 4u);

  // Another stamp does not decipher: nothing is run.
  fx_->ClearRecord();
  const WORD other[3] = {2026, 3, 8};
  Recorder rec;
  EXPECT_EQ(GfxSVNGetLog(W(fx_->wrapper).c_str(), 0, cu.c_str(), cp.c_str(), other, url_.c_str(), nullptr, nullptr,
                         100, &rec, &Recorder::Callback, nullptr, 1, 3, -1, 1, 0, 1, 1, 1),
            0);
  EXPECT_TRUE(rec.events.empty());
  EXPECT_FALSE(fs::exists(fx_->argsFile));
  // Cipher texts are not taken as plain ones.
  EXPECT_EQ(GfxSVNGetLog(u"svn", 1, cu.c_str(), cp.c_str(), stamp, url_.c_str(), nullptr, nullptr, 100, nullptr,
                         nullptr, nullptr, 1, 3, -1, 1, 0, 1, 1, 1),
            0);
}

TEST_F(SvnLogServer, PeriodInLocalZones) {
  struct Case {
    const char* zone;
    const char* range;
  } cases[] = {
      {"Asia/Seoul", "{2026-03-02T15:00:00.000Z}:{2026-03-05T14:59:59.000Z}"},
      {"Asia/Kolkata", "{2026-03-02T18:30:00.000Z}:{2026-03-05T18:29:59.000Z}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zone);
    ZoneScope zone(c.zone);
    fx_->ClearRecord();
    SYSTEMTIME first = Day(2026, 3, 3, 10, 30);
    SYSTEMTIME last = Day(2026, 3, 5, 9, 15);
    const SYSTEMTIME firstBefore = first, lastBefore = last;
    Recorder rec;
    ASSERT_EQ(Run(W(fx_->wrapper), user_, password_, 1, &rec, nullptr, &first, &last, 1), 1);
    const std::vector<std::string> args = Lines(ReadFile(fx_->argsFile));
    const auto r = std::find(args.begin(), args.end(), "-r");
    ASSERT_NE(r, args.end());
    ASSERT_NE(r + 1, args.end());
    EXPECT_EQ(*(r + 1), c.range);
    EXPECT_EQ(std::find(args.begin(), args.end(), "-l"), args.end());
    EXPECT_EQ(std::find(args.begin(), args.end(), "--search"), args.end());  // all authors
    // svn gives the revisions from the one current at the start to the one current at the end.
    EXPECT_EQ(rec.Revisions(), (std::vector<int>{1, 2, 3}));
    // The caller's records are left as they were.
    EXPECT_EQ(std::memcmp(&first, &firstBefore, sizeof(first)), 0);
    EXPECT_EQ(std::memcmp(&last, &lastBefore, sizeof(last)), 0);
  }
}

TEST_F(SvnLogServer, ClientWithoutXmlOutput) {
  // A client that answers with a plain text: the text output gets it, result 0.
  const std::string script = fx_->server.base() + "/rec/plain.sh";
  std::ofstream(script) << "#!/bin/sh\ncat > /dev/null\necho 'svn: E215004: No more credentials'\n";
  chmod(script.c_str(), 0755);
  Recorder rec;
  CString out(u"log:\r\n");
  EXPECT_EQ(Run(W(script), user_, password_, 0, &rec, &out), 0);
  EXPECT_EQ(U8(out.GetString()), "log:\r\nsvn: E215004: No more credentials\n");
  EXPECT_EQ(rec.Kinds(), (std::vector<int>{8}));

  // A client that gives nothing: result 0 and no callback.
  const std::string silent = fx_->server.base() + "/rec/silent.sh";
  std::ofstream(silent) << "#!/bin/sh\ncat > /dev/null\n";
  chmod(silent.c_str(), 0755);
  for (const std::string& client : {silent, fx_->server.base() + "/rec/no-such-client"}) {
    SCOPED_TRACE(client);
    Recorder none;
    EXPECT_EQ(Run(W(client), user_, password_, 0, &none, nullptr), 0);
    EXPECT_TRUE(none.events.empty());
  }
}

}  // namespace
