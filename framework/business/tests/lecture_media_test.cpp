// Lecture media against real ffmpeg (clips made with -f lavfi), the test FTP
// server (pyftpdlib on 127.0.0.1) and the web-API stand-in: conversions and
// uploads by media kind, kept conversions, failures, a stop in the middle of
// a conversion, deletions, the TOC item delete and the JPEG writer.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <tuple>
#include <algorithm>
#include <csignal>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#ifndef XMD_H
#define XMD_H
#endif
#include <jpeglib.h>

#include "ftp_client.h"
#include "ftp_server.h"
#include "http_client.h"
#include "lecture_media.h"
#include "platform/base/codepage.h"
#include "test_env.h"
#include "test_helpers.h"
#include "text_cipher.h"
#include "tls_material.h"
#include "webapi_standin.h"

namespace {

namespace fs = std::filesystem;
using korvath::testing::FtpServer;
using korvath::testing::FtpServerOptions;
using korvath::testing::Reply;
using korvath::testing::W;
using korvath::testing::WebApiStandIn;

// An absolute path is needed: the failure table below shows that the bare name "ffmpeg" ends in
// GFX_MEDIA_NOT_CONVERTED.
constexpr char kFfmpeg[] = "/usr/bin/ffmpeg";

// One server serves the whole test process. The static initialiser starts it on the first call
// only, and a failed start is recorded as a test failure without ending the caller, so users check
// running() before they rely on the port. Since its tree and command log outlive each test, tests
// must clear them.
FtpServer& Server() {
  static FtpServer server;
  static const bool started = [] {
    std::string error;
    const bool ok = server.Start(FtpServerOptions{}, &error);
    if (!ok) ADD_FAILURE() << error;
    return ok;
  }();
  (void)started;
  return server;
}

// A login record whose movie credentials are enciphered as the login reply
// gives them (settings cipher key, the reply's date, zero IV bytes).
login_info_s Login(const std::string& user, const std::string& password, uint32_t userIdx = 501) {
  login_info_s login{};
  login.user_idx = userIdx;
  // These six values go both into login_time and into the encryption call below. The code under
  // test deciphers with the time in the record, so the two places have to change together.
  const uint16_t stamp[6] = {2026, 12, 20, 1, 2, 3};
  std::memcpy(login.login_time, stamp, sizeof stamp);
  char key[GFX_CIPHER_BASE_KEY_MAX + 1] = {};
  GfxGetCipherBaseKey(GFX_CIPHER_KEY_SETTINGS, key);
  // An empty text leaves its field zeroed, which is how the tests build a login without
  // credentials. The ASSERT lines leave only this lambda, so after a failure Login still returns a
  // record, with that field empty.
  auto put = [&](const std::string& plain, char* field, size_t size) {
    if (plain.empty()) return;
    int n = 0;
    char* c = GfxCipherEncrypt2A(plain.c_str(), key, &n, 2026, 12, 20, 1, 2, 3, 0, 0, 0, FALSE);
    ASSERT_NE(c, nullptr);
    ASSERT_LT(static_cast<size_t>(n), size);
    // Copies n + 1 bytes to take the terminating NUL along. The check above demands n < size, so
    // the NUL still fits in the field.
    std::memcpy(field, c, n + 1);
    std::free(c);
  };
  put(user, login.mov_uid, sizeof login.mov_uid);
  put(password, login.mov_pwd, sizeof login.mov_pwd);
  return login;
}

// Makes a clip with ffmpeg from lavfi sources; true when the file is there.
bool MakeClip(const std::string& path, const std::vector<std::string>& options) {
  // The options are joined with blanks and not quoted, so one entry may hold several arguments,
  // such as "-f lavfi -i sine=duration=1". Only the path is quoted, in single quotes: blanks and
  // double quotes in it reach ffmpeg unchanged, but a single quote would end the quoting.
  std::string cmd = std::string(kFfmpeg) + " -hide_banner -loglevel error -y";
  for (const std::string& o : options) cmd += " " + o;
  cmd += " '" + path + "'";
  return std::system(cmd.c_str()) == 0 && fs::exists(path) && fs::file_size(path) > 0;
}

// Two seconds of picture and tone. The sound track matters, because the tests that expect an MP3
// beside the movie need something to extract.
const std::vector<std::string> kMovieOptions = {"-f lavfi -i testsrc=duration=2:size=160x120:rate=10",
                                                "-f lavfi -i sine=duration=2", "-shortest", "-c:v mpeg4",
                                                "-c:a aac", "-f mov"};

// One progress report as the callback received it.
struct Report {
  int percent, row, type;
  DWORD kind;
  int value;
  std::string message;
};

// Collects the reports of one call. The object itself is passed as the callback's owner, so it has
// to outlive the call. The mutex guards the vector, and readers work on a copy taken under it.
struct Progress {
  std::mutex lock;
  std::vector<Report> reports;
  std::function<void(const Report&)> onReport;
  // Static, so that it can be handed over as a plain function pointer; the object comes back
  // through owner. A null message is stored as an empty text.
  static int Fx(void* owner, int percent, int row, double, double, int type, DWORD kind, int value,
                const TCHAR* msg, int, void*) {
    auto* self = static_cast<Progress*>(owner);
    Report r{percent, row, type, kind, value, msg ? platform::WideToUtf8(msg) : std::string()};
    {
      std::lock_guard<std::mutex> g(self->lock);
      self->reports.push_back(r);
    }
    // Runs after the lock is released, so a hook may itself call Steps, Has or Final, which take
    // the same non-recursive mutex.
    if (self->onReport) self->onReport(r);
    return 0;
  }
  // Reports of this function's own steps (the transfers report "UP> ..." texts).
  std::vector<Report> Steps() {
    std::lock_guard<std::mutex> g(lock);
    std::vector<Report> out;
    for (const Report& r : reports)
      if (r.message.rfind("UP> ", 0) != 0) out.push_back(r);
    return out;
  }
  // Both values must match exactly. A message that ends in a varying number has to be checked
  // through Final with a prefix comparison instead.
  bool Has(int percent, const std::string& message) {
    for (const Report& r : Steps())
      if (r.percent == percent && r.message == message) return true;
    return false;
  }
  // Without any step it returns a placeholder with percent -1 and the message "(none)", so a
  // failed expectation prints something readable and no caller touches an empty vector.
  Report Final() {
    std::vector<Report> s = Steps();
    return s.empty() ? Report{-1, 0, 0, 0, -1, "(none)"} : s.back();
  }
};

// Everything one call hands back.
struct Outcome {
  // The start values are ones the tests don't expect back. If the call leaves an output unwritten,
  // -7, 99 or the non-null pointer shows up in the comparison.
  INT64 result = 0;
  int outResult = -7;
  BYTE kind = 99;
  std::string outPath, thumbPath;
  void* reserved = reinterpret_cast<void*>(1);
};

// Arguments of one GfxMovieFileUploadWithConversion call with usable defaults, so a test sets only
// what it is about. The default px 3 and idx 7 lead to the remote names "lec_3_7.*" in the folder
// prod3.
struct Call {
  const login_info_s* login = nullptr;
  std::string ffmpeg = kFfmpeg;
  std::string source, outputFolder, thumbnail, document;
  bool upload = true;
  int px = 3, idx = 7, start = 0, duration = 0, maxSize = 0;
  // In the tests below a movie sent with 3 goes up without an MP3, one sent with 7 gets an MP3 as
  // well, and a recording sent with 4 yields just its MP3.
  BYTE flags = 3, dropAudio = 0;
  std::u16string scale;
  // 0 stands for the port of the shared server; operator() fills it in.
  int port = 0;
  PROCESS_INFORMATION* process = nullptr;
  BYTE* run = nullptr;
  FILE* log = nullptr;

  Outcome operator()(Progress& progress) const {
    Outcome o;
    // Both buffers start as "x", so a test can tell a path that was cleared by the call from one
    // that was left alone.
    TCHAR out[MAX_PATH] = u"x", thumb[MAX_PATH] = u"x";
    // A missing source counts as length 0. The length is passed as two 32-bit halves, and the call
    // does nothing when both are 0, so a mistyped source name would show up as a job without
    // reports.
    const UINT64 length = fs::exists(source) ? fs::file_size(source) : 0;
    const std::string url = "ftp://127.0.0.1/users/user501/prod" + std::to_string(px) + "/";
    BYTE runLocal = 1;
    // A null remote folder makes this a conversion without upload. The 4 passed near the end comes
    // back as the row of the progress reports. When the test supplies no run flag, a local one set
    // to 1 keeps the job running.
    o.result = GfxMovieFileUploadWithConversion(
        login, W(ffmpeg).c_str(), W(source).c_str(), W(outputFolder).c_str(), W(thumbnail).c_str(),
        W(document).c_str(), static_cast<DWORD>(length), static_cast<DWORD>(length >> 32), 0,
        upload ? url.c_str() : nullptr, port ? port : Server().port(), u"lec_", px, idx, start, duration, 1, flags, 0,
        out, scale.c_str(), maxSize, dropAudio, thumb, &o.kind, &o.outResult, &o.reserved, 4, 2, process,
        run ? run : &runLocal, log, &progress, &Progress::Fx);
    o.outPath = platform::WideToUtf8(out);
    o.thumbPath = platform::WideToUtf8(thumb);
    return o;
  }
};

// The names on the server below the product folder.
std::vector<std::string> RemoteFiles(int px) {
  // Looks at the server's folder on disk, without an FTP session, so it adds nothing to the
  // command log. A folder that does not exist gives the same empty list as one without files. The
  // names are sorted because directory_iterator has no defined order.
  std::vector<std::string> names;
  const fs::path dir = fs::path(Server().root()) / "users/user501" / ("prod" + std::to_string(px));
  if (!fs::is_directory(dir)) return names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class LectureMediaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Stops here if the shared server did not start; otherwise each test would fail later with
    // misleading transfer errors.
    ASSERT_TRUE(Server().running());
    Server().ClearTree();
    Server().ClearCommands();
    dir_ = korvath::testing::MakeTempDir("lecture-media");
    login_ = Login(Server().user(), Server().password());
  }
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }
  std::string dir_;
  login_info_s login_{};
};

// ---- argument vectors --------------------------------------------------------------------------------

TEST(LectureMediaArgs, ConversionOptionsFollowCutScaleSizeAndAudio) {
  // The rows fix the limits of each option. 3725 s is 1 h, 2 min and 5 s, hence 01:02:05, and 61 s
  // gives 00:01:01. Negative times add no cut. A size of 10 adds no "-fs" while 11 does, and only
  // a drop value of 1, not 2, adds "-an". A scale is passed on when it is two numbers like
  // "1280:-2"; "*Origin*" and "-1:720; rm" are left out.
  struct Case {
    int start, duration;
    std::u16string scale;
    int maxSize;
    BYTE drop;
    std::vector<std::u16string> options;  // between the fixed video options and "-y"
  } cases[] = {
      {0, 0, u"", 0, 0, {}},
      {0, 30, u"", 0, 0, {u"-t", u"00:00:30"}},
      {5, 0, u"", 0, 0, {u"-ss", u"00:00:05"}},
      {3725, 61, u"-1:720", 11, 1, {u"-ss", u"01:02:05", u"-t", u"00:01:01", u"-vf", u"scale=-1:720", u"-an", u"-fs", u"11"}},
      {-4, -1, u"*Origin*", 10, 0, {}},
      {0, 0, u"-1:720; rm", 0, 0, {}},
      {0, 0, u"1280:-2", 0, 2, {u"-vf", u"scale=1280:-2"}},
  };
  // The source name keeps its double quotes unescaped, because the vector holds one argument per
  // element and needs no shell quoting. The cut stands behind "-i", where ffmpeg applies it to the
  // output.
  for (const Case& c : cases) {
    std::vector<std::u16string> want{u"ff", u"-i", u"in \"a\".mov", u"-vcodec", u"libx264", u"-threads", u"2"};
    want.insert(want.end(), c.options.begin(), c.options.end());
    want.insert(want.end(), {u"-y", u"-f", u"mp4", u"out.mp4"});
    EXPECT_EQ(GfxMovieConvertArgs(u"ff", u"in \"a\".mov", u"out.mp4", c.start, c.duration, c.scale.c_str(),
                                  c.maxSize, c.drop),
              want)
        << c.start << "/" << c.duration << "/" << platform::WideToUtf8(c.scale);
  }
}

// The fifth argument tells a recording from a movie. With false the times are ignored, so a
// movie's MP3 gets no cut options here.
TEST(LectureMediaArgs, AudioExtractionHonoursTheCutOfRecordingsOnly) {
  using V = std::vector<std::u16string>;
  const V tail{u"-vn", u"-acodec", u"libmp3lame", u"-y", u"-f", u"mp3", u"o.mp3"};
  auto with = [&](V head) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  };
  EXPECT_EQ(GfxMovieMp3Args(u"ff", u"a.m4a", u"o.mp3", true, 2, 3),
            with({u"ff", u"-i", u"a.m4a", u"-ss", u"00:00:02", u"-t", u"00:00:03"}));
  EXPECT_EQ(GfxMovieMp3Args(u"ff", u"a.m4a", u"o.mp3", true, 2, 0), with({u"ff", u"-i", u"a.m4a", u"-ss", u"00:00:02"}));
  // The duration counts only together with a start: 0 and 3 give no "-t" at all. The movie
  // conversion differs, since there a duration alone does add "-t".
  EXPECT_EQ(GfxMovieMp3Args(u"ff", u"a.m4a", u"o.mp3", true, 0, 3), with({u"ff", u"-i", u"a.m4a"}));
  EXPECT_EQ(GfxMovieMp3Args(u"ff", u"m.mov", u"o.mp3", false, 2, 3), with({u"ff", u"-i", u"m.mov"}));
  // The text form quotes an argument that is empty or has blanks and doubles the quotes inside it,
  // so "best" becomes ""best"". It is this form that appears in the command log, not the one that
  // ffmpeg receives.
  EXPECT_EQ(GfxMovieCommandLine({u"/usr/bin/ffmpeg", u"-i", u"my \"best\" talk.mov", u""}),
            u"/usr/bin/ffmpeg -i \"my \"\"best\"\" talk.mov\" \"\"");
}

TEST(LectureMediaArgs, KindsByExtension) {
  // The case of the letters does not matter, and the last extension decides: "a.n.mp4" is a movie.
  // The kinds are spelled as numbers, so a change of the returned values fails here even if the
  // named constants move along with it.
  const std::pair<const char16_t*, BYTE> cases[] = {
      {u"a.ZIP", 1}, {u"a.jpeg", 2}, {u"a.Png", 2}, {u"a.gif", 2}, {u"a.bmp", 2}, {u"a.m4a", 3}, {u"a.3ga", 3},
      {u"a.wma", 3}, {u"a.amr", 3}, {u"a.MOV", 4}, {u"a.n.mp4", 4}, {u"a.3gp", 4}, {u"a.wmv", 4}, {u"a.asf", 4},
      {u"a.pdf", 7}, {u"a.txt", 0}, {u"noext", 0}, {u"", 0}};
  for (const auto& [name, kind] : cases) EXPECT_EQ(GfxLectureMediaKind(name), kind) << platform::WideToUtf8(name);
  EXPECT_EQ(GfxLectureMediaKind(nullptr), 0);
}

// ---- conversions and uploads ---------------------------------------------------------------------------

TEST_F(LectureMediaTest, MovieIsConvertedOnceThenKeptAndUploadedWithItsCompanions) {
  // A name with a double quote and blanks reaches ffmpeg as one argument.
  const std::string source = Path("my \"best\" talk.mov");
  ASSERT_TRUE(MakeClip(source, kMovieOptions));
  const std::string thumb = source + ".n.jpg";
  std::ofstream(thumb) << "jpeg bytes";
  const std::string logPath = Path("commands.log");
  FILE* log = std::fopen(logPath.c_str(), "w");
  ASSERT_NE(log, nullptr);

  Call call;
  call.login = &login_;
  call.source = source;
  call.thumbnail = thumb;
  // Asks for the MP3 in addition to the movie and its thumbnail.
  call.flags = 7;
  call.log = log;
  Progress first;
  const Outcome o = call(first);
  std::fclose(log);

  // The last extension is replaced by ".n.mp4", and the file lands beside the source because no
  // output folder is set.
  const std::string converted = Path("my \"best\" talk.n.mp4");
  ASSERT_TRUE(fs::exists(converted));
  // For a movie the result is the length of the converted file, not that of the source.
  EXPECT_EQ(o.result, static_cast<INT64>(fs::file_size(converted)));
  EXPECT_EQ(o.outResult, o.result);
  EXPECT_EQ(o.kind, GFX_MEDIA_KIND_MOVIE);
  EXPECT_EQ(o.outPath, converted);
  EXPECT_EQ(o.thumbPath, thumb);
  EXPECT_EQ(o.reserved, nullptr);
  // Remote names are built as prefix, px, "_", idx and extension: "lec_" with 3 and 7 gives
  // lec_3_7.mp4. The companions differ only in the extension.
  EXPECT_EQ(RemoteFiles(3), (std::vector<std::string>{"lec_3_7.jpg", "lec_3_7.mp3", "lec_3_7.mp4"}));
  std::string remote;
  ASSERT_TRUE(Server().ReadFile("users/user501/prod3/lec_3_7.mp4", &remote));
  EXPECT_EQ(remote.size(), fs::file_size(converted));

  const std::vector<Report> steps = first.Steps();
  // Stops the test here if there are fewer than two steps, since the next lines index the vector
  // directly.
  ASSERT_GE(steps.size(), 2u);
  EXPECT_EQ(steps[0].percent, 10);
  EXPECT_EQ(steps[0].kind, 1u);
  EXPECT_EQ(steps[0].message, converted);
  EXPECT_EQ(steps[0].row, 4);
  EXPECT_EQ(steps[0].type, 2);
  EXPECT_EQ(steps[1].percent, 40);
  EXPECT_EQ(steps[1].type, 3);
  EXPECT_EQ(steps[1].value, o.result);
  // The MP3 is named after the converted movie with ".n.mp3" appended, so "talk.n.mp4" gives
  // "talk.n.mp4.n.mp3".
  EXPECT_TRUE(first.Has(50, converted + ".n.mp3"));
  for (const char* m : {"mp3 ok", "file uploading."}) EXPECT_TRUE(first.Has(85, m)) << m;
  for (const char* m : {"MP4 Uploading.", "MP3 Uploading."}) EXPECT_TRUE(first.Has(90, m)) << m;
  EXPECT_TRUE(first.Has(95, "IMG Uploading."));
  EXPECT_EQ(first.Final().percent, 100);
  EXPECT_EQ(first.Final().value, GFX_MEDIA_DONE);
  EXPECT_EQ(first.Final().message, "Uploading finished.");

  std::ifstream in(logPath);
  const std::string logged((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(logged.find("echo mp4\n/usr/bin/ffmpeg -i \"" + Path("my \"\"best\"\" talk.mov") + "\""),
            std::string::npos)
      << logged;
  EXPECT_NE(logged.find("echo mp3\n"), std::string::npos);

  // The converted movie carries the source's time stamp, so the next run keeps it.
  struct stat a {}, b {};
  ASSERT_EQ(::stat(source.c_str(), &a), 0);
  ASSERT_EQ(::stat(converted.c_str(), &b), 0);
  // Only whole seconds are compared, so a file system that stores coarser fractions does not upset
  // the test.
  EXPECT_EQ(a.st_mtim.tv_sec, b.st_mtim.tv_sec);
  // With the tree emptied, the files found after the second run must have been sent again. The
  // absent 10 and 50 reports then show that movie and MP3 were both taken from the first run.
  Server().ClearTree();
  Progress second;
  const Outcome again = call(second);
  EXPECT_EQ(again.result, o.result);
  EXPECT_FALSE(second.Has(10, converted));
  EXPECT_FALSE(second.Has(50, converted + ".n.mp3"));
  EXPECT_EQ(second.Final().value, GFX_MEDIA_DONE);
  EXPECT_EQ(RemoteFiles(3), (std::vector<std::string>{"lec_3_7.jpg", "lec_3_7.mp3", "lec_3_7.mp4"}));

  // A cut makes it out of date again.
  call.start = 1;
  call.log = nullptr;
  Progress third;
  call(third);
  EXPECT_TRUE(third.Has(10, converted));
  EXPECT_EQ(third.Final().value, GFX_MEDIA_DONE);
}

TEST_F(LectureMediaTest, ConvertedSourceAndOutputFolder) {
  // "x.n.mp4" is uploaded as it is.
  const std::string done = Path("talk.n.mp4");
  ASSERT_TRUE(MakeClip(done, {"-f lavfi -i testsrc=duration=1:size=96x64:rate=5", "-c:v libx264", "-f mp4"}));
  Call call;
  call.login = &login_;
  call.source = done;
  Progress p;
  const Outcome o = call(p);
  EXPECT_EQ(o.result, static_cast<INT64>(fs::file_size(done)));
  // A report of 10 marks the start of a conversion, so its absence shows that the ".n.mp4" file
  // went up without being encoded again.
  EXPECT_FALSE(p.Has(10, done));
  EXPECT_EQ(RemoteFiles(3), std::vector<std::string>{"lec_3_7.mp4"});

  // Another output folder gets "<folder><source name>"; convert only without a remote folder.
  const std::string source = Path("clip.wmv");
  ASSERT_TRUE(MakeClip(source, {"-f lavfi -i testsrc=duration=1:size=96x64:rate=5", "-c:v wmv2", "-f asf"}));
  fs::create_directory(Path("work"));
  call.source = source;
  // Given without a trailing slash; the expected path "work/clip.wmv" shows that the separator is
  // added. The result keeps the source's extension, although the conversion options name mp4 as
  // the format.
  call.outputFolder = Path("work");
  call.upload = false;
  Progress q;
  const Outcome c = call(q);
  EXPECT_EQ(c.outPath, Path("work/clip.wmv"));
  EXPECT_GT(c.result, 0);
  EXPECT_EQ(q.Final().value, GFX_MEDIA_DONE);
  // Conversion without upload ends with the same code as a finished upload; only the message tells
  // them apart.
  EXPECT_EQ(q.Final().message, "Converted.");
}

TEST_F(LectureMediaTest, RecordingYieldsOnlyItsMp3) {
  const std::string source = Path("lesson.m4a");
  ASSERT_TRUE(MakeClip(source, {"-f lavfi -i sine=duration=1", "-c:a aac", "-f ipod"}));
  Call call;
  call.login = &login_;
  call.source = source;
  call.idx = 8;
  call.flags = 4;
  Progress p;
  const Outcome o = call(p);
  EXPECT_EQ(o.kind, GFX_MEDIA_KIND_AUDIO);
  // For a recording the result is the length of the source, while outPath names the MP3 that was
  // made from it.
  EXPECT_EQ(o.result, static_cast<INT64>(fs::file_size(source)));
  EXPECT_EQ(o.outPath, Path("lesson.n.mp3"));
  EXPECT_EQ(o.thumbPath, "");
  EXPECT_EQ(RemoteFiles(3), std::vector<std::string>{"lec_3_8.mp3"});
  EXPECT_EQ(p.Final().value, GFX_MEDIA_DONE);
}

// Pictures, ZIPs and PDFs go up unchanged, with no ffmpeg at all and no MP3
// step even when asked for one.
TEST_F(LectureMediaTest, DocumentsAndPicturesUploadUnchangedWithoutFfmpeg) {
  struct Case {
    std::string name;
    BYTE kind;
    std::string copy;  // picture copy beside the source, uploaded as the thumbnail
    std::vector<std::string> remote;
  } cases[] = {
      {"slides.pdf", GFX_MEDIA_KIND_PDF, "", {"lec_5_1.pdf"}},
      {"pack.zip", GFX_MEDIA_KIND_ARCHIVE, "", {"lec_5_1.zip"}},
      {"photo.JPEG", GFX_MEDIA_KIND_PICTURE, "photo.n.jpg", {"lec_5_1.jpeg", "lec_5_1.jpg"}},
      {"chart.png", GFX_MEDIA_KIND_PICTURE, "", {"lec_5_1.png"}},
  };
  for (const Case& c : cases) {
    Server().ClearTree();
    const std::string source = Path(c.name);
    std::ofstream(source) << "bytes of " << c.name;
    // The call is not told about this copy. It finds it by name beside the source, photo.JPEG
    // leading to photo.n.jpg.
    if (!c.copy.empty()) std::ofstream(Path(c.copy)) << "copy";
    Call call;
    call.login = &login_;
    // No such file exists, so a conversion attempt would fail the job. Reaching GFX_MEDIA_DONE
    // shows that ffmpeg was not needed.
    call.ffmpeg = Path("no-ffmpeg.exe");
    call.source = source;
    call.px = 5;
    call.idx = 1;
    call.flags = 7;
    Progress p;
    const Outcome o = call(p);
    EXPECT_EQ(o.kind, c.kind) << c.name;
    EXPECT_EQ(o.result, static_cast<INT64>(fs::file_size(source))) << c.name;
    EXPECT_EQ(o.outPath, source) << c.name;
    // The remote extension is in lower case, photo.JPEG becoming lec_5_1.jpeg, so the picture and
    // its ".jpg" copy do not overwrite each other.
    EXPECT_EQ(RemoteFiles(5), c.remote) << c.name;
    EXPECT_EQ(p.Final().value, GFX_MEDIA_DONE) << c.name;
    EXPECT_FALSE(p.Has(90, "MP3 Uploading.")) << c.name;
    EXPECT_TRUE(p.Has(90, "File Uploading.")) << c.name;
    std::string remote;
    // The first expected name is the document itself: in sorted order "jpeg" comes before "jpg",
    // so this does not read the copy.
    ASSERT_TRUE(Server().ReadFile("users/user501/prod5/" + c.remote[0], &remote));
    EXPECT_EQ(remote, "bytes of " + c.name);
  }
}

TEST_F(LectureMediaTest, FailuresEndWithTheirCodeAndUploadNothing) {
  const std::string movie = Path("m.mov");
  ASSERT_TRUE(MakeClip(movie, kMovieOptions));
  const std::string text = Path("notes.txt");
  std::ofstream(text) << "text";
  const std::string pdf = Path("a.pdf");
  std::ofstream(pdf) << "pdf";
  const login_info_s noCredentials = Login("", "");
  const login_info_s wrongPassword = Login(Server().user(), "wrong");
  const login_info_s noIndex = Login(Server().user(), Server().password(), 0);

  // The user index row differs from the others: it ends with GFX_MEDIA_DONE, because the job then
  // only skips the upload. In the three "Canceled" rows the middle number is 1 only where the
  // ffmpeg path names an existing file. The denied login is matched up to "(code ", which leaves
  // the number open.
  struct Case {
    const char* what;
    std::string source, ffmpeg;
    const login_info_s* login;
    int code;
    std::string message;  // prefix of the final message
  } cases[] = {
      {"no credentials", pdf, kFfmpeg, &noCredentials, GFX_MEDIA_NOT_AUTHORIZED, "Failed. Not Authorized)"},
      {"denied login", pdf, kFfmpeg, &wrongPassword, GFX_MEDIA_UPLOAD_FAILED, "FAIL: lec_3_7.pdf not uploaded (code "},
      {"no ffmpeg", movie, Path("ffmpeg.exe"), &login_, GFX_MEDIA_NOT_CONVERTED,
       "Canceled[0/0/0].(ffmpeg (" + Path("ffmpeg.exe") + ") not exist)"},
      {"unknown kind", text, kFfmpeg, &login_, GFX_MEDIA_NOT_CONVERTED, "Canceled[0/1/0].(ffmpeg ("},
      {"ffmpeg by bare name", movie, "ffmpeg", &login_, GFX_MEDIA_NOT_CONVERTED, "Canceled[0/0/0].(ffmpeg (ffmpeg)"},
      {"no user index", pdf, kFfmpeg, &noIndex, GFX_MEDIA_DONE, "Converted only: no user index, nothing uploaded."},
  };
  for (const Case& c : cases) {
    Call call;
    call.login = c.login;
    call.source = c.source;
    call.ffmpeg = c.ffmpeg;
    Progress p;
    call(p);
    EXPECT_EQ(p.Final().percent, 100) << c.what;
    EXPECT_EQ(p.Final().value, c.code) << c.what;
    EXPECT_EQ(p.Final().message.rfind(c.message, 0), 0u) << c.what << ": " << p.Final().message;
    EXPECT_TRUE(RemoteFiles(3).empty()) << c.what;
  }
  // A server that is not there: the transfer fails, so does the job.
  Call call;
  call.login = &login_;
  call.source = pdf;
  // Nothing is expected to listen on port 1 of the local host, so the connection itself fails.
  call.port = 1;
  Progress p;
  const Outcome o = call(p);
  // 3 is the length of the text "pdf". Callers have to take success or failure from the value of
  // the last report.
  EXPECT_EQ(o.result, 3);  // the length does not say whether the job worked
  EXPECT_EQ(p.Final().value, GFX_MEDIA_UPLOAD_FAILED);

  // Nothing to do: both length halves 0.
  TCHAR out[MAX_PATH] = u"x", thumb[MAX_PATH] = u"x";
  BYTE kind = 9;
  int result = 5;
  void* reserved = &kind;
  // The early return comes with null process, run flag, log and callback. It still resets kind,
  // result, reserved and the thumbnail path, so callers do not see values of an earlier job.
  EXPECT_EQ(GfxMovieFileUploadWithConversion(&login_, u"/usr/bin/ffmpeg", W(pdf).c_str(), nullptr, nullptr, nullptr,
                                             0, 0, 0, "ftp://127.0.0.1/", 21, u"lec_", 1, 1, 0, 0, 0, 3, 0, out,
                                             nullptr, 0, 0, thumb, &kind, &result, &reserved, 0, 2, nullptr, nullptr,
                                             nullptr, nullptr, nullptr),
            0);
  EXPECT_EQ(kind, 0);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(reserved, nullptr);
  EXPECT_EQ(thumb[0], 0);
}

TEST_F(LectureMediaTest, StopEndsARunningConversion) {
  // A conversion that takes long: 30 s of a busy picture scaled up for x264.
  const std::string source = Path("long.mov");
  ASSERT_TRUE(MakeClip(source, {"-f lavfi -i testsrc2=duration=30:size=320x240:rate=25", "-c:v mpeg4", "-q:v 10",
                                "-f mov"}));
  // Shared with the stopper thread: the running call records its process here, and
  // GfxMovieConversionStop uses the same record and run flag to end it.
  PROCESS_INFORMATION pi{};
  BYTE run = 1;
  Call call;
  call.login = &login_;
  call.source = source;
  // A width of -1 follows the height in proportion, so 320x240 grows to 1920x1440, which makes the
  // encoding heavy enough to be caught while running.
  call.scale = u"-1:1440";
  call.process = &pi;
  call.run = &run;
  Progress p;
  // Declared out here so that it can be joined after the call. The hook must start it exactly
  // once: assigning to a thread that is still joinable ends the process, and joining one that was
  // not started throws.
  std::thread stopper;
  DWORD pid = 0;
  // The hook only starts the thread and returns, so the call can go on and launch the process that
  // the thread waits for. The wait is bounded at 500 rounds of 10 ms, about 5 s.
  p.onReport = [&](const Report& r) {
    if (r.percent != 10) return;
    stopper = std::thread([&] {
      // Wait until the conversion's process is recorded, then stop it.
      for (int i = 0; i < 500 && !pid; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        pid = pi.dwProcessId;
      }
      // Gives ffmpeg time to get into its work, so that the stop hits a conversion in progress and
      // not one just starting.
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      EXPECT_EQ(GfxMovieConversionStop(&pi, &run, 2000), 1);
    });
  };
  const auto began = std::chrono::steady_clock::now();
  const Outcome o = call(p);
  const auto took = std::chrono::steady_clock::now() - began;
  stopper.join();
  EXPECT_NE(pid, 0u);
  // The limit leaves room for the 5 s wait for the process id, the 0.3 s pause and the stop
  // itself.
  EXPECT_LT(took, std::chrono::seconds(10));
  EXPECT_EQ(o.result, 0);
  EXPECT_EQ(run, 0);
  EXPECT_EQ(pi.hProcess, nullptr);
  EXPECT_EQ(p.Final().value, GFX_MEDIA_CANCELED);
  EXPECT_EQ(p.Final().message, "Canceled.");
  EXPECT_FALSE(fs::exists(Path("long.n.mp4")));  // no half movie is left for a later run to keep
  // Signal 0 delivers nothing and only asks whether the process exists. A zombie still counts as
  // existing, so this also shows that the ended child was reaped.
  EXPECT_NE(::kill(static_cast<pid_t>(pid), 0), 0);
  EXPECT_TRUE(RemoteFiles(3).empty());
  EXPECT_EQ(GfxMovieConversionStop(&pi, &run, 100), 0);  // nothing left to stop
}

TEST_F(LectureMediaTest, BatchReencodesAndUploadsEachRecordWithItsCompanions) {
  // ffmpeg as the tool folder names it ("ffmpeg.exe" is started as "ffmpeg").
  fs::create_directory(Path("tools"));
  fs::create_symlink(kFfmpeg, Path("tools/ffmpeg"));
  const std::string source = Path("unit 1.mov");
  ASSERT_TRUE(MakeClip(source, kMovieOptions));
  // The list mixes a complete record, one without a file and a null pointer; the last two must be
  // passed over without disturbing the first.
  edm_mov_info_s rec{}, other{};
  rec.p_idx = 3, rec.cx = 2, rec.thumbnail_pos = 1;
  // The texts stay the test's property: they are used for two calls and freed at the end.
  rec.file_path = korvath::testing::HeapText(W(source));
  rec.folder = korvath::testing::HeapText(u"box");
  other.p_idx = 3, other.cx = 4, other.seq = 2;  // no file: skipped
  std::vector<edm_mov_info_s*> records{&rec, &other, nullptr};
  // The batch takes its port from the login record and the address carries none. The movie port
  // lies above the FTP port by this offset, so it is added here for the batch to arrive at the
  // test server.
  login_.mov_port = Server().port() + GFX_LECTURE_FTP_PORT_OFFSET;
  // The return value is 0 here and also in the run without ffmpeg below, so it says nothing about
  // success; the files do.
  EXPECT_EQ(GfxMovieFilesUpload(&login_, &records, u"ftp://127.0.0.1/", W(Path("tools/")).c_str(), 7), 0);
  // The batch names its files differently from the single upload: "unit 1.mp4" without ".n", and
  // remote companions that append to the movie's full name, such as 3_2.mp4.mp3.
  EXPECT_TRUE(fs::exists(Path("unit 1.mp4")));
  for (const char* name : {"3_2.mp4", "3_2.mp4.mp3", "3_2.mp4.jpg"})
    EXPECT_TRUE(Server().Exists(std::string("users/user501/box/") + name)) << name;

  // Without ffmpeg in the tool folder nothing is done.
  Server().ClearTree();
  EXPECT_EQ(GfxMovieFilesUpload(&login_, &records, u"ftp://127.0.0.1/", W(Path("none/")).c_str(), 7), 0);
  EXPECT_FALSE(Server().IsFolder("users"));
  std::free(rec.file_path);
  std::free(rec.folder);
}

// A server that requires TLS takes the upload: the transfer spoke TLS. With
// TLS required, a plain server is refused and the job fails.
TEST_F(LectureMediaTest, UploadsSpeakTlsWhenTheServerOffersIt) {
  korvath::testing::webapi_detail::TlsMaterial tls;
  std::string error;
  ASSERT_TRUE(korvath::testing::webapi_detail::MakeTlsMaterial(Path(""), tls, error)) << error;
  // A server of its own, so that the shared one stays without TLS for the second half of this test
  // and for the others.
  FtpServer secure;
  FtpServerOptions o;
  o.cert_path = tls.server_cert_path;
  o.key_path = tls.server_key_path;
  o.tls_required = true;
  ASSERT_TRUE(secure.Start(o, &error)) << error;
  // This setting is process-wide and is also used by the FTP transfer to accept the test
  // certificate. It is reset to null further down.
  GfxHttpSetCaBundlePath(tls.ca_cert_path.c_str());
  const std::string pdf = Path("a.pdf");
  std::ofstream(pdf) << "pdf";
  const login_info_s login = Login(secure.user(), secure.password());
  Call call;
  call.login = &login;
  call.source = pdf;
  call.port = secure.port();
  Progress p;
  call(p);
  EXPECT_EQ(p.Final().value, GFX_MEDIA_DONE) << p.Final().message;
  EXPECT_TRUE(secure.Exists("users/user501/prod3/lec_3_7.pdf"));

  GfxFtpSetTlsRequired(1);
  call.login = &login_;
  // Back to the shared server, which was started with default options and offers no TLS.
  call.port = 0;
  Progress q;
  call(q);
  // Both global settings are restored before the results are checked, so they do not leak into
  // later tests.
  GfxFtpSetTlsRequired(0);
  GfxHttpSetCaBundlePath(nullptr);
  EXPECT_EQ(q.Final().value, GFX_MEDIA_UPLOAD_FAILED);
  EXPECT_TRUE(RemoteFiles(3).empty());
}

// ---- deletions -----------------------------------------------------------------------------------------

TEST_F(LectureMediaTest, DeletesRemoveTheItemFilesOrTheProductFolder) {
  // Eight files: six of item 1 in different formats, and one each of items 2 and 3 that must
  // survive a delete of item 1.
  auto seed = [] {
    Server().ClearTree();
    for (const char* name : {"lec_4_1.zip", "lec_4_1.jpg", "lec_4_1.png", "lec_4_1.mp3", "lec_4_1.mp4",
                             "lec_4_1.pdf", "lec_4_2.mp4", "lec_4_3.jpg"})
      Server().WriteFile(std::string("users/user501/prod4/") + name, "x");
  };
  const char* host = "ftp://127.0.0.1";
  const int port = Server().port();
  int out = 5;

  seed();
  EXPECT_EQ(GfxLectureBaseFtpDeleteFiles(&login_, host, 4, 1, nullptr, port, &out), 0);
  // -1 is also what a delete that worked leaves here, so the value cannot be read as a failure.
  EXPECT_EQ(out, -1);
  // Of item 1 the zip, jpg, png, mp3 and mp4 are gone, while its PDF stays.
  EXPECT_EQ(RemoteFiles(4), (std::vector<std::string>{"lec_4_1.pdf", "lec_4_2.mp4", "lec_4_3.jpg"}));

  seed();
  edm_mov_info_s a{}, b{};
  a.p_idx = 4, a.idx = 2, b.p_idx = 4, b.idx = 3;
  std::vector<edm_mov_info_s*> items{&a, &b};
  // With an item number of 0 the list decides. Its records name lec_4_2 and lec_4_3, so six of the
  // eight files remain.
  GfxLectureBaseFtpDirDelete(&login_, host, 4, 0, &items, port, &out);
  EXPECT_EQ(RemoteFiles(4).size(), 6u);
  EXPECT_FALSE(Server().Exists("users/user501/prod4/lec_4_2.mp4"));
  EXPECT_FALSE(Server().Exists("users/user501/prod4/lec_4_3.jpg"));

  // Preconditions not met: nothing is sent.
  const login_info_s none = Login("", "");
  using Pre = std::tuple<int, int, const login_info_s*>;
  // One condition is broken per row: product 0, port 0, and a login without credentials. The empty
  // command log shows that not even a login was tried.
  for (auto [px, p, login] : {Pre{0, port, &login_}, Pre{4, 0, &login_}, Pre{4, port, &none}}) {
    Server().ClearCommands();
    out = 5;
    EXPECT_EQ(GfxLectureBaseFtpDirDelete(login, host, px, 1, nullptr, p, &out), 0);
    EXPECT_EQ(out, -1);
    EXPECT_TRUE(Server().Commands().empty());
  }

  // Without a list and an item: the product folder goes.
  Server().ClearTree();
  // The folder is empty when the delete is sent, and its parent must stay.
  Server().MakeFolder("users/user501/prod4");
  GfxLectureBaseFtpDirDelete(&login_, host, 4, 0, nullptr, port, &out);
  EXPECT_FALSE(Server().Exists("users/user501/prod4"));
  EXPECT_TRUE(Server().IsFolder("users/user501"));
}

TEST_F(LectureMediaTest, TocDeleteRemovesFilesThenPostsTheDelete) {
  WebApiStandIn web;
  ASSERT_TRUE(web.Start());
  const std::string url = web.url("/product/toc_update");
  const char* host = "ftp://127.0.0.1";
  // The second number comes from the reply's error element when it can be read: 0 or 7. Text that
  // is not XML gives 1, and an HTTP error status gives -2. The result is 2 only for the confirmed
  // delete.
  struct Case {
    Reply reply;
    int result, out;
  } cases[] = {
      {Reply::Ok("<data del-cnt=\"1\"><error num=\"0\" cnt=\"0\" msg=\"\"/></data>"), 2, 0},
      {Reply::Ok("<data del-cnt=\"0\"><error num=\"7\" cnt=\"0\" msg=\"no\"/></data>"), 0, 7},
      {Reply::Ok("not xml at all"), 0, 1},
      {Reply::Status(500, "<data/>"), 0, -2},
  };
  for (const Case& c : cases) {
    // Routes and requests are cleared per row; otherwise the old reply could answer again and the
    // count of one request would not hold.
    web.ClearRoutes();
    web.ClearRequests();
    web.AddRoute("toc_update", c.reply);
    Server().WriteFile("users/user501/prod6/lec_6_9.mp4", "x");
    int out = 99;
    EXPECT_EQ(GfxLectureTocDelete(&login_, url.c_str(), host, 4, u"lec_", 0, 6, 9, Server().port(), &out), c.result);
    EXPECT_EQ(out, c.out);
    // Holds for every row, because the files go before the web call. A refused or failed delete on
    // the web side does not bring them back.
    EXPECT_FALSE(Server().Exists("users/user501/prod6/lec_6_9.mp4"));
    const auto requests = web.RequestsTo("toc_update");
    ASSERT_EQ(requests.size(), 1u);
    for (auto [name, value] : {std::pair{"op", "4"}, std::pair{"in_idx_1", "9"}, std::pair{"in_px_1", "6"},
                               std::pair{"in_cnt", "1"}, std::pair{"rsp", "xml"}})
      EXPECT_EQ(requests[0].Field(name).value_or("(none)"), value) << name;
  }
  web.ClearRequests();
  // Item 0 is turned down before anything is posted; the request count of 0 proves it.
  int out = 99;
  EXPECT_EQ(GfxLectureTocDelete(&login_, url.c_str(), host, 4, u"lec_", 0, 6, 0, Server().port(), &out), 0);
  EXPECT_EQ(out, -1);
  EXPECT_EQ(web.request_count(), 0u);
}

// ---- JPEG ----------------------------------------------------------------------------------------------

TEST(LectureMediaJpeg, WritesRowsTopDownAndRefusesAFileItCannotMake) {
  const std::string dir = korvath::testing::MakeTempDir("lecture-jpeg");
  const int w = 16, h = 8;
  // Three bytes per pixel, red first, with no padding between rows, which is the layout the writer
  // is given.
  std::vector<BYTE> px(static_cast<size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      BYTE* p = &px[(static_cast<size_t>(y) * w + x) * 3];
      p[0] = y < h / 2 ? 250 : 0;  // red on top, blue below
      p[2] = y < h / 2 ? 0 : 250;
    }
  const std::string file = dir + "/frame.jpg";
  ASSERT_EQ(GfxSaveRGBPixelsToJpg(W(file).c_str(), px.data(), w, h, 95), 1);

  FILE* fp = std::fopen(file.c_str(), "rb");
  ASSERT_NE(fp, nullptr);
  jpeg_decompress_struct d;
  jpeg_error_mgr err;
  // Has to be set before jpeg_create_decompress, which may already report errors through it. The
  // standard handler ends the process on a fatal error, so a broken file stops the test program
  // here.
  d.err = jpeg_std_error(&err);
  jpeg_create_decompress(&d);
  jpeg_stdio_src(&d, fp);
  jpeg_read_header(&d, TRUE);
  jpeg_start_decompress(&d);
  EXPECT_EQ(d.output_width, 16u);
  EXPECT_EQ(d.output_height, 8u);
  EXPECT_EQ(d.output_components, 3);
  std::vector<BYTE> back(static_cast<size_t>(w) * h * 3);
  // The library advances output_scanline itself, so the target row is worked out from it anew for
  // each read.
  while (d.output_scanline < d.output_height) {
    JSAMPROW row = &back[static_cast<size_t>(d.output_scanline) * w * 3];
    jpeg_read_scanlines(&d, &row, 1);
  }
  jpeg_finish_decompress(&d);
  jpeg_destroy_decompress(&d);
  std::fclose(fp);
  // JPEG is lossy, so limits are used in place of the exact 250 and 0. The index 7 * 16 * 3 + 2 =
  // 338 is the blue byte of the first pixel in the last row. An image written upside down would
  // swap the colours.
  EXPECT_GT(back[0], 200);                     // top-left red
  EXPECT_GT(back[(7 * w) * 3 + 2], 200);       // bottom-left blue
  EXPECT_LT(back[(7 * w) * 3 + 0], 50);

  // A folder that does not exist, null pixels and a width of 0 each give 0, where a written file
  // gives 1.
  EXPECT_EQ(GfxSaveRGBPixelsToJpg(W(dir + "/missing/frame.jpg").c_str(), px.data(), w, h, 95), 0);
  EXPECT_EQ(GfxSaveRGBPixelsToJpg(W(dir + "/x.jpg").c_str(), nullptr, w, h, 95), 0);
  EXPECT_EQ(GfxSaveRGBPixelsToJpg(W(dir + "/x.jpg").c_str(), px.data(), 0, h, 95), 0);

  int width = 7;
  EXPECT_EQ(GfxFfMpegGetFrameInfoAndExtractJpg(W(file).c_str(), &width, nullptr, nullptr, nullptr, nullptr, 1, 100), 0);
  EXPECT_EQ(width, 7);
  EXPECT_EQ(GfxFfMpegReadFirstFrame(), 0);
}

}  // namespace
