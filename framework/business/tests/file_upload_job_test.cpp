// The lecture manager's upload job: canvas arguments, the canvas text of a
// save, group counts and the upload question.
#include <gtest/gtest.h>

#include <string>

#include "lecture_file_rules.h"

using namespace kv_lecture;

namespace {

// The cases pin three readings of the resize value. Up to 100 it is a percentage of the height (50
// of 720 gives 360), above that it is the height itself (1080), and zero or less gives an empty
// text. A frame height other than 0 wins over the text, so 480 at 50 gives 240. "garbage" still
// works with 1080 because that case needs no source height, while "" and "0x0" leave a percentage
// nothing to work on.
TEST(LectureJobRulesTest, CanvasArguments) {
  struct Case {
    int frameHeight;
    std::u16string wxh;
    int resize;
    std::u16string expected;
  } cases[] = {
      {0, u"1280x720", 50, u"-1:360"},   {0, u"1280x720", 100, u"-1:720"}, {0, u"1280x720", 1080, u"-1:1080"},
      {0, u"1280x720", 0, u""},         {0, u"", 50, u""},                {0, u"0x0", 100, u""},
      {480, u"1280x720", 50, u"-1:240"}, {0, u"garbage", 1080, u"-1:1080"}, {480, u"1280x720", -5, u""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CanvasArgument(c.frameHeight, c.wxh, c.resize), c.expected) << c.resize;
  }
  EXPECT_EQ(WxhHeight(u"1920x1080"), 1080);
  // Text without an "x" part has no height and yields 0.
  EXPECT_EQ(WxhHeight(u"1920"), 0);
}

// Both sides are scaled by the percentage: 1280x720 at 50 becomes 640x360. 0 and 100 leave the
// text as it is, and text that is not in the WxH form comes back untouched rather than empty.
TEST(LectureJobRulesTest, SavedCanvasText) {
  EXPECT_EQ(ScaledWxh(u"1280x720", 50), u"640x360");
  EXPECT_EQ(ScaledWxh(u"1280x720", 100), u"1280x720");
  EXPECT_EQ(ScaledWxh(u"1280x720", 0), u"1280x720");
  EXPECT_EQ(ScaledWxh(u"odd", 50), u"odd");
}

// The count is that of separators, not titles, and a final ';' with nothing but blanks behind it
// is left out. So "a;b;  " gives 1, while "a;b; c" gives 2 because text follows the second ';'.
TEST(LectureJobRulesTest, GroupTitleCounts) {
  struct Case {
    std::u16string text;
    int count;
  } cases[] = {{u"", 0}, {u"a", 0}, {u"a;b", 1}, {u"a;b;", 1}, {u"a;b;  ", 1}, {u"a;b; c", 2}, {u";", 0}};
  for (const Case& c : cases) EXPECT_EQ(GroupTitleCount(c.text), c.count);
}

TEST(LectureJobRulesTest, UploadQuestion) {
  // The length is shown in whole megabytes, so 12.4 must appear as 12MB. The last argument
  // switches the audio line between the enabled text and the removal warning.
  std::u16string q = UploadQuestionText(2, 12.4, 50, 100, 192, false);
  EXPECT_NE(q.find(u"(2 items(Whole length is 12MB)"), std::u16string::npos);
  EXPECT_NE(q.find(u"- MP4 max Canvas Size : 100 %(0 is origin size)"), std::u16string::npos);
  EXPECT_NE(q.find(u"- Audio Bit Rate : 192kbps\n - Audio Enabled(*)\n - MOV"), std::u16string::npos);
  std::u16string r = UploadQuestionText(1, 0, 30, 720, 128, true);
  // A canvas value of 720 is shown as a height with "p", where 100 above was shown as a
  // percentage, the same split that CanvasArgument makes.
  EXPECT_NE(r.find(u"Canvas Size : 720p("), std::u16string::npos);
  EXPECT_NE(r.find(u" - Remove Audio(*Caution*)\n"), std::u16string::npos);
}

}  // namespace

// ---- the job end to end: the web-API stand-in, the FTP server and real ffmpeg ----------------

#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "business_test_env.h"
#include "test_env.h"
#include "event_spin.h"
#include "ftp_server.h"
#include "lecture_media.h"
#include "lecture_upload_job.h"
#include "platform/ui/window.h"
#include "text_cipher.h"

namespace {

namespace fs = std::filesystem;
using korvath::testing::RecordedRequest;
using korvath::testing::Reply;
using korvath::testing::FtpServer;
using korvath::testing::FtpServerOptions;

// One server serves all the tests in the process, started at the first call. Since its tree and
// its port outlive a single test, the fixture clears the tree in SetUp instead of starting a new
// server.
FtpServer& JobFtp() {
  static FtpServer server;
  // The initializer of a local static runs once, so Start is not tried again after a failure. The
  // failure is recorded here, and the fixture's check of running() then stops each test that needs
  // the server.
  static const bool started = [] {
    std::string error;
    const bool ok = server.Start(FtpServerOptions{}, &error);
    if (!ok) ADD_FAILURE() << error;
    return ok;
  }();
  (void)started;
  return server;
}

// Returns a copy of the text, so a value read before a job can still be compared after the job has
// changed the record.
std::u16string Txt(CMyReportRecordBase* r, int column) { return std::u16string(static_cast<LPCTSTR>(r->GetTextValue(column))); }
// Takes smart pointers only: the second template argument drops this overload for types without
// get(). Without it, a plain CTocItemsRptCtlRecord* would match the template better than the
// base-class overload above, and r.get() would not compile.
template <class P, class = decltype(std::declval<P>().get())>
std::u16string Txt(const P& r, int column) { return Txt(r.get(), column); }

const char* Ffmpeg() { return "/usr/bin/ffmpeg"; }

// A clip made with ffmpeg's test sources: `seconds` long, `size` frames.
std::string MakeClip(const fs::path& path, int seconds, const char* size) {
  // The frames come from testsrc and the sound from sine, both made for the same number of seconds
  // at 25 frames a second, so a 40 second clip has 1000 frames to convert. The path goes to the
  // shell in single quotes: blanks are fine, but it must not hold a single quote itself.
  std::string cmd = std::string(Ffmpeg()) + " -v quiet -y -f lavfi -i testsrc=duration=" + std::to_string(seconds) +
                    ":size=" + size + ":rate=25 -f lavfi -i sine=duration=" + std::to_string(seconds) +
                    " -c:v mpeg4 -shortest '" + path.string() + "'";
  EXPECT_EQ(std::system(cmd.c_str()), 0);
  return path.string();
}

// Writes a single 320x240 frame. ffmpeg picks the picture format from the ending of the path, so
// the caller decides it with a name such as cover.jpg.
std::string MakePicture(const fs::path& path) {
  std::string cmd = std::string(Ffmpeg()) + " -v quiet -y -f lavfi -i testsrc=size=320x240 -frames:v 1 '" +
                    path.string() + "'";
  EXPECT_EQ(std::system(cmd.c_str()), 0);
  return path.string();
}

// A missing file counts as length 0 instead of throwing, so a check for more than 0 proves both
// that the file exists and that it has content.
unsigned long long FileLength(const std::string& path) {
  std::error_code ec;
  auto n = fs::file_size(path, ec);
  return ec ? 0 : n;
}

// A TOC row with a local file to send (or none), marked changed or not.
std::unique_ptr<CTocItemsRptCtlRecord> TocRow(const std::u16string& title, const std::string& local, int px,
                                              bool changed) {
  const SYSTEMTIME none{};
  std::u16string path = platform::Utf8ToWide(local);
  // With no slash in the path, find_last_of returns npos and adding 1 wraps to 0, so the whole
  // text is the name. An empty path therefore gives an empty name.
  std::u16string name = path.substr(path.find_last_of(u'/') + 1);
  unsigned long long length = local.empty() ? 0 : FileLength(local);
  // The arguments are positional and must keep the order of the record's constructor. The leading
  // 0 is the index of a row not saved yet, which a job replaces with the one from the server.
  // Path, name, length and the flag after them all follow from `local`, so a row without a file
  // asks for no upload.
  return std::make_unique<CTocItemsRptCtlRecord>(
      0, 9, 10, px, 0, 1, u"", 1, 1, 0, 0, title.c_str(), u"kw", u"feat", 501, u"kim", 0, u"", u"", 0, u"", u"",
      u"", u"", 0, u"1280x720", &none, 0, path.c_str(), local.empty() ? u"" : name.c_str(), length, &none, 4, u"",
      u"", local.empty() ? 0 : 1, 0, u"", u"", 0, 0, 0, 1, 0, 0, 501, u"kim", changed ? 1 : 0);
}

// The window side of the tests: rows and what reached them, on the test's thread.
class TestView : public kv_lecture::UploadJobView {
 public:
  // The view owns the records. UploadJobInput gets only plain pointers to them, so this vector
  // must not lose rows while a job runs.
  std::vector<std::unique_ptr<CTocItemsRptCtlRecord>> rows;
  struct Report {
    int type, row, percent, value;
    DWORD kind;
    std::u16string msg;
  };
  std::vector<Report> reports;
  std::vector<int> totals;
  std::atomic<bool> conversion_started{false};

  CTocItemsRptCtlRecord* TocRecordAt(int row) override {
    // A row number outside the list gives null, so a reply that names an unknown row finds no
    // record here.
    return row >= 0 && row < static_cast<int>(rows.size()) ? rows[row].get() : nullptr;
  }
  void ShowProgress(int type, DWORD kind, int row, int percent, int value, const std::u16string& msg) override {
    // The job runs on a worker thread, so this check fails if progress is reported directly from
    // there instead of being posted to the window's thread.
    EXPECT_TRUE(platform::ui::IsUiThread());
    reports.push_back({type, row, percent, value, kind, msg});
    // Kind 1 is taken as the sign that a conversion is under way. The stop test waits for it
    // before it calls Stop.
    if (kind == 1) conversion_started = true;
  }
  void SetTotalProgress(int percent) override { totals.push_back(percent); }
  void EnsureRowVisible(int) override {}
  void RedrawRows() override { EXPECT_TRUE(platform::ui::IsUiThread()); }
};

// Runs RunUploadJob without a dialog: view_ stands where the window would, api_ answers the web
// requests and JobFtp takes the files. A test fills view_.rows, sets a route, then builds the
// input and runs it.
class UploadJobTest : public BusinessApiTest {
 protected:
  void SetUp() override {
    BusinessApiTest::SetUp();
    platform::ui::EnsureApplication();
    ASSERT_TRUE(JobFtp().running());
    // The tree still holds what earlier tests sent, and the checks that a file does not exist
    // would see those files.
    JobFtp().ClearTree();
    dir_ = korvath::testing::MakeTempDir("upload-job");
    SetMovieCredentials(JobFtp().user().c_str(), JobFtp().password().c_str());
    // The state is shared by pointer because the worker uses it as well as the test. Its view
    // member is a plain pointer into this fixture, so it is valid only as long as the fixture
    // lives.
    shared_ = std::make_shared<kv_lecture::UploadJobShared>();
    shared_->view = &view_;
  }
  void TearDown() override {
    // Marks the view as gone before the fixture's members are destroyed, since another holder of
    // the shared state may outlive view_.
    shared_->view_alive = false;
    BusinessApiTest::TearDown();
  }

  // Puts the user and password into login_ in encrypted form. The same six time values go into
  // login_time and into the cipher, so the two must be changed together or the reader could not
  // rebuild the plain text. Calling it again replaces the credentials from SetUp.
  void SetMovieCredentials(const char* user, const char* password) {
    const uint16_t t[6] = {2026, 12, 20, 1, 2, 3};
    std::memcpy(login_.login_time, t, sizeof t);
    char key[GFX_CIPHER_BASE_KEY_MAX + 1] = {};
    GfxGetCipherBaseKey(GFX_CIPHER_KEY_SETTINGS, key);
    for (auto [plain, field] : {std::pair{user, login_.mov_uid}, std::pair{password, login_.mov_pwd}}) {
      int length = 0;
      // The cipher returns an allocated text, which is copied into the fixed field and then freed
      // here.
      char* text = GfxCipherEncrypt2A(plain, key, &length, t[0], t[1], t[2], t[3], t[4], t[5], 0, 0, 0, FALSE);
      ASSERT_NE(text, nullptr);
      // Strictly less than the size, so that strcpy has room for the terminating zero.
      ASSERT_LT(std::strlen(text), sizeof login_.mov_uid);
      std::strcpy(field, text);
      std::free(text);
    }
  }

  // Call this after the rows are in place: it takes a snapshot of their pointers and local paths.
  // login_ and settings_ are passed by address, so later changes to them still reach the job.
  kv_lecture::UploadJobInput Input(int mode) {
    kv_lecture::UploadJobInput in;
    in.mode = mode;
    in.login = &login_;
    in.settings = &settings_;
    for (auto& r : view_.rows) {  // every row's file as if brought in by the user
      in.rows.push_back(r.get());
      if (!Txt(r.get(), 29).empty()) in.chosen_files.push_back(Txt(r.get(), 29));
    }
    in.ffmpeg_path = platform::Utf8ToWide(Ffmpeg());
    in.work_dir = platform::Utf8ToWide(dir_ + "/work/");
    fs::create_directories(dir_ + "/work");
    in.ftp_host = u"127.0.0.1";
    in.ftp_port = JobFtp().port();
    // Both ports lead to the one test server, so an upload in either mode would show up in its
    // tree.
    in.convert_only_port = JobFtp().port();
    // Used for rows without a lecture of their own: a row made with 0 is saved under lecture 10.
    in.current_lecture = 10;
    return in;
  }

  // Runs the job on a worker while this (the window) thread takes the posts.
  kv_lecture::UploadJobResult RunOnWorker(const kv_lecture::UploadJobInput& in,
                                          const std::function<void()>& whileRunning = nullptr) {
    // Written by the worker and read here only after join, so it needs no lock. `done` is set
    // after the result is complete.
    kv_lecture::UploadJobResult result;
    std::atomic<bool> done{false};
    shared_->SetRunning(true);
    std::thread worker([&] {
      result = kv_lecture::RunUploadJob(in, shared_);
      done = true;
    });
    // This thread has to keep handling events while it waits, because the job's posts run here. A
    // plain join at this point would leave them unhandled until the job is over. The optional
    // callback runs on this thread each time the condition is tested.
    korvath::testing::Spin(60000, [&] {
      if (whileRunning) whileRunning();
      return done.load();
    });
    worker.join();
    // Posts sent just before the worker ended may still be queued. Without this turn the checks on
    // rows and reports could miss the final ones.
    korvath::testing::Spin(200);  // the last posts
    shared_->SetRunning(false);
    return result;
  }

  std::string dir_;
  TestView view_;
  std::shared_ptr<kv_lecture::UploadJobShared> shared_;
};

TEST_F(UploadJobTest, SavesConvertsUploadsAndReports) {
  const std::string movie = MakeClip(fs::path(dir_) / "intro.mov", 1, "320x240");
  const std::string picture = MakePicture(fs::path(dir_) / "cover.jpg");
  view_.rows.push_back(TocRow(u"Intro", movie, 10, true));
  // An unchanged row between two changed ones shows that requests and replies use the row's place
  // in the list and not its place among the sent rows: the save carries rows 0 and 2.
  view_.rows.push_back(TocRow(u"Kept", "", 10, false));
  view_.rows.push_back(TocRow(u"Cover", picture, 0, true));
  // Each pair in result-ids is row:index, so row 0 receives index 57 and row 2 receives index 58.
  api_.AddRoute("product/toc_update", Reply::Ok("<data project-idx=\"10\" result-ids=\"0:57,2:58\">"
                                                "<error num=\"0\" cnt=\"0\" msg=\"\"/></data>"));
  kv_lecture::UploadJobResult result = RunOnWorker(Input(1));

  EXPECT_EQ(result.indexed, 2);
  EXPECT_EQ(result.uploaded, 2);
  EXPECT_EQ(result.failed, 0);
  std::vector<RecordedRequest> posts = api_.RequestsTo("product/toc_update");
  // A job makes two posts: the save, which brings the indexes, and then the report of what was
  // uploaded. The report needs the indexes from the first reply.
  ASSERT_EQ(posts.size(), 2u);
  const RecordedRequest& save = posts[0];
  EXPECT_EQ(Field(save, "op"), "1");
  EXPECT_EQ(Field(save, "mini"), "1");
  EXPECT_EQ(Field(save, "in_cnt"), "2");
  EXPECT_EQ(Field(save, "in_row_1"), "0");
  EXPECT_EQ(Field(save, "in_row_2"), "2");
  EXPECT_EQ(Field(save, "in_tit_1"), "Intro");
  EXPECT_EQ(Field(save, "in_px_2"), "10");  // the current lecture for a row without one
  EXPECT_EQ(Field(save, "in_fsize_1"), std::to_string(FileLength(movie)));
  EXPECT_EQ(Field(save, "in_fname_1"), "intro.mov");

  // The rows: indexes, kinds, status and changed state, written on this thread.
  CTocItemsRptCtlRecord* intro = view_.rows[0].get();
  CTocItemsRptCtlRecord* cover = view_.rows[2].get();
  EXPECT_EQ(intro->GetNumberValue(1), 57);
  EXPECT_EQ(cover->GetNumberValue(1), 58);
  EXPECT_EQ(cover->GetNumberValue(4), 10);
  EXPECT_EQ(Txt(intro, 38), u"OK");
  EXPECT_EQ(intro->GetOptionsValue(25), GFX_MEDIA_KIND_MOVIE);
  EXPECT_EQ(cover->GetOptionsValue(25), GFX_MEDIA_KIND_PICTURE);
  EXPECT_EQ(intro->GetCheckValue(36), 0);
  EXPECT_EQ(intro->IsModified(), 0);
  // The row keeps its original name. The converted file also has the name intro.mov, in the work
  // folder, and only the copy on the server ends in .mp4.
  EXPECT_EQ(Txt(intro, 23), u"intro.mov");
  const std::string converted = dir_ + "/work/intro.mov";
  // The save above carried the length of the source, as nothing was converted yet. Afterwards both
  // the row and the report carry the length of the converted file.
  EXPECT_EQ(intro->GetUInt64Value(28), FileLength(converted));

  // The files on the server, and the report of what went up.
  std::string bytes;
  // The name on the server is built from the lecture and the new index: lecture 10 and index 57
  // give lec_10_57. It can therefore only be formed once the save has been answered.
  ASSERT_TRUE(JobFtp().ReadFile("users/user501/prod10/lec_10_57.mp4", &bytes));
  EXPECT_EQ(bytes.size(), FileLength(converted));
  EXPECT_TRUE(JobFtp().Exists("users/user501/prod10/lec_10_58.jpg"));
  const RecordedRequest& report = posts[1];
  EXPECT_EQ(Field(report, "op"), "2");
  EXPECT_EQ(Field(report, "mini"), "2");
  EXPECT_EQ(Field(report, "in_cnt"), "2");
  EXPECT_EQ(Field(report, "in_idx_1"), "57");
  EXPECT_EQ(Field(report, "in_uploaded_1"), "1");
  EXPECT_EQ(Field(report, "in_fsize_1"), std::to_string(FileLength(converted)));
  EXPECT_EQ(Field(report, "in_ftype_2"), "2");

  // Progress rows: the conversion's steps reached row 0, ending at 100 % with code 0.
  bool sawConverted = false, sawFinal = false;
  for (const TestView::Report& r : view_.reports) {
    if (r.row == 0 && r.msg == u"mp4 converted") sawConverted = true;
    // A report at 100 percent closes a row's progress, and its value tells the outcome: 0 for
    // success, anything else for a failure.
    if (r.row == 0 && r.percent == 100 && r.value == 0) sawFinal = true;
  }
  EXPECT_TRUE(sawConverted);
  EXPECT_TRUE(sawFinal);
  ASSERT_FALSE(view_.totals.empty());
  EXPECT_EQ(view_.totals.back(), 100);
}

// A local path that only a server reply put in a row (upload required, file
// present) is never sent; the file the user brought in is.
TEST_F(UploadJobTest, UploadsOnlyFilesTheUserBroughtIn) {
  const std::string named = MakePicture(fs::path(dir_) / "named.jpg");
  const std::string chosen = MakePicture(fs::path(dir_) / "chosen.jpg");
  view_.rows.push_back(TocRow(u"Named", named, 10, true));
  view_.rows.push_back(TocRow(u"Chosen", chosen, 10, true));
  api_.AddRoute("product/toc_update", Reply::Ok("<data result-ids=\"0:61,1:62\"><error num=\"0\" cnt=\"0\"/></data>"));
  kv_lecture::UploadJobInput in = Input(1);
  // Replaces the list that Input filled with both paths, leaving only the second. Both rows are
  // still saved and get an index, so indexed is 2 while uploaded is 1.
  in.chosen_files = {Txt(view_.rows[1], 29)};
  kv_lecture::UploadJobResult result = RunOnWorker(in);
  EXPECT_EQ(result.indexed, 2);
  EXPECT_EQ(result.uploaded, 1);
  EXPECT_FALSE(JobFtp().Exists("users/user501/prod10/lec_10_61.jpg"));
  EXPECT_TRUE(JobFtp().Exists("users/user501/prod10/lec_10_62.jpg"));
  EXPECT_NE(Txt(view_.rows[0], 38), u"OK");
  EXPECT_EQ(Txt(view_.rows[1], 38), u"OK");
}

TEST_F(UploadJobTest, FailedTransferKeepsTheRowForTheNextJob) {
  const std::string picture = MakePicture(fs::path(dir_) / "cover.jpg");
  view_.rows.push_back(TocRow(u"Cover", picture, 10, true));
  // The save goes through the web API and still succeeds. Only the FTP login fails, which
  // separates the two steps.
  SetMovieCredentials(JobFtp().user().c_str(), "wrong-password");
  api_.AddRoute("product/toc_update", Reply::Ok("<data result-ids=\"0:70\"><error num=\"0\" cnt=\"0\"/></data>"));
  kv_lecture::UploadJobResult result = RunOnWorker(Input(1));

  EXPECT_EQ(result.indexed, 1);
  EXPECT_EQ(result.uploaded, 0);
  EXPECT_EQ(result.failed, 1);
  CTocItemsRptCtlRecord* row = view_.rows[0].get();
  // The index is kept although the transfer failed, so the row is already known to the server. The
  // changed mark and the modified state stay set, which makes the next job pick the row up again.
  EXPECT_EQ(row->GetNumberValue(1), 70);
  EXPECT_EQ(Txt(row, 38), u"FAIL");
  EXPECT_EQ(row->GetCheckValue(36), 1);
  EXPECT_NE(row->IsModified(), 0);
  EXPECT_FALSE(JobFtp().Exists("users/user501/prod10/lec_10_70.jpg"));
  std::vector<RecordedRequest> posts = api_.RequestsTo("product/toc_update");
  ASSERT_EQ(posts.size(), 2u);
  // The report is still sent after a failed transfer, with a count of 0.
  EXPECT_EQ(Field(posts[1], "in_cnt"), "0");
  bool nonZeroFinal = false;
  for (const TestView::Report& r : view_.reports)
    if (r.percent == 100 && r.value != 0) nonZeroFinal = true;
  EXPECT_TRUE(nonZeroFinal);
}

TEST_F(UploadJobTest, ServerRefusalUploadsNothing) {
  const std::string picture = MakePicture(fs::path(dir_) / "cover.jpg");
  struct Case {
    const char* name;
    Reply reply;
    size_t posts;
  } cases[] = {
      {"error count", Reply::Ok("<data result-ids=\"0:70\"><error num=\"0\" cnt=\"2\"/></data>"), 2},
      {"not xml", Reply::Ok("oops"), 1},
      {"status 500", Reply::Status(500), 1},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    view_.rows.clear();
    view_.rows.push_back(TocRow(u"Cover", picture, 10, true));
    api_.ClearRoutes();
    // Requests are counted per case, so those of the case before must be dropped.
    api_.ClearRequests();
    api_.AddRoute("product/toc_update", c.reply);
    kv_lecture::UploadJobResult result = RunOnWorker(Input(1));
    EXPECT_EQ(result.indexed, 0);
    EXPECT_EQ(view_.rows[0]->GetNumberValue(1), 0);
    EXPECT_EQ(api_.RequestsTo("product/toc_update").size(), c.posts);
    // Checks the folder and not just a file: a refused save must not even create the lecture's
    // folder.
    EXPECT_FALSE(JobFtp().Exists("users/user501/prod10"));
  }
}

TEST_F(UploadJobTest, StopDuringConversionEndsFfmpegAndUploadsNoLaterRow) {
  // Forty seconds of 1280x720 video keep ffmpeg busy long enough to be stopped in the middle.
  const std::string longMovie = MakeClip(fs::path(dir_) / "long.mov", 40, "1280x720");
  const std::string picture = MakePicture(fs::path(dir_) / "later.jpg");
  view_.rows.push_back(TocRow(u"Long", longMovie, 10, true));
  view_.rows.push_back(TocRow(u"Later", picture, 10, true));
  api_.AddRoute("product/toc_update", Reply::Ok("<data result-ids=\"0:80,1:81\"><error num=\"0\" cnt=\"0\"/></data>"));
  bool stopped = false;
  auto started = std::chrono::steady_clock::now();
  kv_lecture::UploadJobResult result = RunOnWorker(Input(1), [&] {
    // The condition is tested many times, so `stopped` keeps the stop to a single call. It runs on
    // the window's thread, as a button press would.
    if (!stopped && view_.conversion_started) {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      EXPECT_EQ(shared_->Stop(2000), 1);  // a running ffmpeg was ended
      stopped = true;
    }
  });
  EXPECT_TRUE(stopped);
  EXPECT_TRUE(result.stopped);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
  EXPECT_EQ(result.uploaded, 0);
  EXPECT_NE(Txt(view_.rows[0], 38), u"OK");
  EXPECT_NE(view_.rows[0]->IsModified(), 0);
  // The reply held the pair 1:81, yet the row keeps index 0: pairs are worked through one at a
  // time, conversion and upload included, and the stop came during the first.
  EXPECT_EQ(view_.rows[1]->GetNumberValue(1), 0);  // the later pair was not handled
  EXPECT_FALSE(JobFtp().Exists("users/user501/prod10/lec_10_80.mp4"));
  EXPECT_FALSE(JobFtp().Exists("users/user501/prod10/lec_10_81.jpg"));
  EXPECT_EQ(api_.RequestsTo("product/toc_update").size(), 1u);  // no report after a stop
}

TEST_F(UploadJobTest, ConvertOnlySendsNothing) {
  const std::string movie = MakeClip(fs::path(dir_) / "talk.mov", 1, "320x240");
  view_.rows.push_back(TocRow(u"Talk", movie, 10, true));
  login_.user_idx = 0;  // no user index: only the conversion runs
  kv_lecture::UploadJobInput in = Input(3);
  // With no work folder the result goes next to the source under a changed name, so that talk.mov
  // becomes talk.n.mp4 and the source is not overwritten.
  in.work_dir.clear();
  kv_lecture::UploadJobResult result = RunOnWorker(in);
  EXPECT_EQ(result.indexed, 0);
  EXPECT_EQ(api_.request_count(), 0u);
  EXPECT_GT(FileLength(dir_ + "/talk.n.mp4"), 0u);  // beside its source
  EXPECT_FALSE(JobFtp().Exists("users"));
  EXPECT_FALSE(view_.reports.empty());
}

}  // namespace

// ---- the job through the dialog: buttons, the worker's posts, the end step -------------------

#include <sys/types.h>

#include <fstream>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

#include "file_upload_dlg.h"
#include "platform/base/sync.h"
#include "platform/ui/win_qt.h"
#include "message_boxes.h"

namespace {

// Runs the same job through CFileUploadDlg, with its buttons, thread handle and message boxes. It
// reuses the servers, login and file helpers of the base fixture, but the rows live in the
// dialog's report and not in view_.
class UploadJobDialogTest : public UploadJobTest {
 protected:
  void SetUp() override {
    UploadJobTest::SetUp();
    settings_.app_server = HeapText(u"ftp://127.0.0.1");
    // The login holds the port with an offset added, so the test server's own port has to be
    // raised by the same amount.
    login_.mov_port = JobFtp().port() + GFX_LECTURE_FTP_PORT_OFFSET;
    ASSERT_TRUE(parent_.CreateEx(0, AfxRegisterWndClass(0), u"view", WS_POPUP | WS_VISIBLE, 0, 0, 1200, 900,
                                 nullptr, 0));
    dlg_ = std::make_unique<CFileUploadDlg>(&parent_);
    dlg_->SetUserInfo(&login_);
    dlg_->SetAppRunSettingInfo(&settings_);
    ASSERT_TRUE(dlg_->Create(&parent_));
    const std::u16string ffmpeg = platform::Utf8ToWide(Ffmpeg());
    // copy() writes no terminating zero, so the next line adds it.
    ffmpeg.copy(dlg_->m_szFfmpegPath, ffmpeg.size());
    dlg_->m_szFfmpegPath[ffmpeg.size()] = 0;
    dlg_->m_nCurLectureIdx = 10;
  }
  void TearDown() override {
    // The dialog goes first: it was given the address of its parent and of login_ and settings_,
    // which must all outlive it.
    dlg_.reset();
    parent_.DestroyWindow();
    UploadJobTest::TearDown();
  }
  CTocItemsRptCtlRecord* AddRow(const std::u16string& title, const std::string& local, bool changed) {
    // The report takes over the record, so the returned pointer is only for looking at it and is
    // valid as long as the row stays in the report.
    CTocItemsRptCtlRecord* r = TocRow(title, local, 10, changed).release();
    // Without this the row would be saved and given an index, but its file would not be sent.
    if (!local.empty()) dlg_->RememberChosenFile(Txt(r, 29).c_str());  // as if picked by the user
    dlg_->GetTocReport().AddRecord(r);
    // AddRecord alone adds the data; Populate builds the visible rows from it.
    dlg_->GetTocReport().Populate();
    return r;
  }
  // Looks through all the boxes since the last clear for an exact text, since other boxes may come
  // before or after the wanted one.
  bool Shown(const korvath::testing::MessageBoxes& boxes, const std::u16string& text) {
    for (const auto& t : boxes.Texts())
      if (t == text) return true;
    return false;
  }

  CWnd parent_;
  std::unique_ptr<CFileUploadDlg> dlg_;
};

TEST_F(UploadJobDialogTest, UploadButtonRunsTheJobOnAWorkerAndEnds) {
  korvath::testing::MessageBoxes boxes;
  AddRow(u"Kept", "", false);
  // With only an unchanged row there is nothing to send, so the handler complains and starts no
  // thread.
  dlg_->OnBnClickedFtpFileUploadButton();
  EXPECT_EQ(boxes.Last(), u"Nothing changed.");
  EXPECT_EQ(boxes.LastCaption(), u"ERROR");
  EXPECT_EQ(dlg_->m_hFtpUploadThread, nullptr);

  const std::string picture = MakePicture(fs::path(dir_) / "cover.jpg");
  CTocItemsRptCtlRecord* row = AddRow(u"Cover", picture, true);
  // The new row is the second in the list, so the reply names row 1.
  api_.AddRoute("product/toc_update", Reply::Ok("<data result-ids=\"1:91\"><error num=\"0\" cnt=\"0\"/></data>"));
  boxes.shown.clear();
  dlg_->OnBnClickedFtpFileUploadButton();
  ASSERT_FALSE(boxes.shown.empty());
  EXPECT_EQ(boxes.shown[0].caption, u"QUESTION");
  EXPECT_NE(std::u16string(boxes.shown[0].text).find(u"(1 items("), std::u16string::npos);
  // The handler returns as soon as the worker has started. The end step is handled on this thread,
  // so the running state can be checked before Spin lets it through.
  EXPECT_NE(dlg_->m_hFtpUploadThread, nullptr);
  EXPECT_TRUE(dlg_->IsJobRunning());
  // The list is disabled during the job so that the user cannot change rows the worker is using.
  EXPECT_FALSE(dlg_->GetTocReport().IsWindowEnabled());
  korvath::testing::Spin(30000, [&] { return Shown(boxes, u"Finished"); });
  EXPECT_TRUE(Shown(boxes, u"Finished"));
  EXPECT_EQ(dlg_->m_hFtpUploadThread, nullptr);
  EXPECT_FALSE(dlg_->IsJobRunning());
  EXPECT_TRUE(dlg_->GetTocReport().IsWindowEnabled());
  EXPECT_EQ(row->GetNumberValue(1), 91);
  EXPECT_EQ(Txt(row, 38), u"OK");
  EXPECT_TRUE(JobFtp().Exists("users/user501/prod10/lec_10_91.jpg"));
  EXPECT_EQ(api_.RequestsTo("product/toc_update").size(), 2u);
}

TEST_F(UploadJobDialogTest, ClosingDuringAJobStopsItAndWaits) {
  korvath::testing::MessageBoxes boxes;
  const std::string longMovie = MakeClip(fs::path(dir_) / "long.mov", 40, "1280x720");
  AddRow(u"Long", longMovie, true);
  api_.AddRoute("product/toc_update", Reply::Ok("<data result-ids=\"0:95\"><error num=\"0\" cnt=\"0\"/></data>"));
  dlg_->OnBnClickedFtpFileUploadButton();
  ASSERT_NE(dlg_->m_hFtpUploadThread, nullptr);
  korvath::testing::Spin(10000, [&] { return !dlg_->m_strCurFilePath.IsEmpty(); });  // ffmpeg runs
  auto started = std::chrono::steady_clock::now();
  dlg_.reset();  // stops the job, waits for the worker; later posts find no dialog
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
  // Lets posts that were still queued run now that the dialog is gone, which would show up any
  // that still reach for it.
  korvath::testing::Spin(300);
  EXPECT_FALSE(JobFtp().Exists("users/user501/prod10/lec_10_95.mp4"));
}

// The play command starts the program folder's ffplay (configured as "ffplay.exe") from an argument vector.
TEST_F(UploadJobDialogTest, PlayCommandStartsTheProgramFoldersFfplay) {
  korvath::testing::MessageBoxes boxes;
  // The blank in the folder and the blank and quotes in the movie's name would break a command
  // passed through a shell or split at blanks.
  const fs::path exe = fs::path(dir_) / "exe dir";
  fs::create_directories(exe);
  fs::create_symlink(std::string(KV_STANDIN_DIR) + "ffplay", exe / "ffmpeg");
  fs::create_symlink(std::string(KV_STANDIN_DIR) + "ffplay", exe / "ffplay");
  const std::string record = dir_ + "/ffplay.rec";
  // The started program inherits this variable and writes its arguments to the named file, so it
  // must be set before the play command. It is removed again below so that later tests do not
  // record.
  setenv("KORVATH_STANDIN_RECORD", record.c_str(), 1);
  const std::string movie = (fs::path(dir_) / "talk 'one'.mp4").string();
  std::ofstream(movie) << "movie";
  CFileUploadDlg dlg(&parent_);
  std::u16string exeDir = platform::Utf8ToWide(exe.string());
  // The dialog is given its program folder with backslashes, as on Windows, and has to turn it
  // into a path that works here.
  for (char16_t& ch : exeDir)
    if (ch == u'/') ch = u'\\';
  // Has to come before Create for the folder to count, which is why this test makes its own dialog
  // instead of using dlg_.
  dlg.SetExeDir(exeDir.c_str());
  dlg.SetUserInfo(&login_);
  dlg.SetAppRunSettingInfo(&settings_);
  ASSERT_TRUE(dlg.Create(&parent_));
  CTocItemsRptCtlRecord* row = TocRow(u"Talk", movie, 10, false).release();
  dlg.GetTocReport().AddRecord(row);
  dlg.GetTocReport().Populate();
  // The play command works on the selected row, so the row is selected by hand.
  dlg.GetTocReport().GetSelectedRows()->Clear();
  dlg.GetTocReport().GetSelectedRows()->Add(dlg.GetTocReport().GetRows()->GetAt(0));
  ASSERT_NE(dlg.m_szFfplayPath[0], 0);
  ::SendMessage(dlg.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(ID_FUD_ITEM_VIEW_DETAIL, 0), 0);
  EXPECT_TRUE(boxes.shown.empty()) << (boxes.shown.empty() ? "" : platform::WideToUtf8(boxes.shown[0].text));
  ASSERT_NE(dlg.m_ffplayPi.hProcess, nullptr);
  // The record is complete only when the program has ended, so it is read after this wait.
  EXPECT_EQ(WaitForSingleObject(dlg.m_ffplayPi.hProcess, 5000), WAIT_OBJECT_0);
  unsetenv("KORVATH_STANDIN_RECORD");
  const std::string args = korvath::testing::ReadFile(record);
  EXPECT_EQ(args.substr(0, args.find('\0')), (exe / "ffplay").string());
  // The arguments are separated by zero bytes. Finding the path whole between two of them shows
  // that it arrived as one argument, with blank and quotes unchanged.
  EXPECT_NE(args.find(std::string("-i") + '\0' + movie + '\0'), std::string::npos);
}

// While a job runs, the commands that edit or re-save the TOC rows do nothing;
// the upload button, pressed again and answered Yes, ends ffmpeg and uploads nothing.
TEST_F(UploadJobDialogTest, UploadButtonStopsARunningJob) {
  korvath::testing::MessageBoxes boxes;
  const std::string longMovie = MakeClip(fs::path(dir_) / "long.mov", 40, "1280x720");
  CTocItemsRptCtlRecord* row = AddRow(u"Long", longMovie, true);
  api_.AddRoute("product/toc_update", Reply::Ok("<data result-ids=\"0:97\"><error num=\"0\" cnt=\"0\"/></data>"));
  // SendMessage returns only after the handler has run, so the effects of a command can be checked
  // right after it.
  auto command = [&](UINT id) { ::SendMessage(dlg_->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(id, 0), 0); };
  command(IDC_FUD_UPLOAD_BUTTON);
  ASSERT_NE(dlg_->m_hFtpUploadThread, nullptr);
  pid_t pid = 0;
  korvath::testing::Spin(10000, [&] { return !dlg_->m_strCurFilePath.IsEmpty(); });
  korvath::testing::Spin(1500);  // past any short run before the conversion
  pid = static_cast<pid_t>(dlg_->m_jobState.shared->ffmpeg.dwProcessId);
  ASSERT_GT(pid, 0);
  auto gone = [pid] {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    // No stat entry means that the process has been reaped. One that has ended but is still
    // waiting for its parent has state Z and counts as gone too.
    if (!std::getline(stat, line)) return true;
    // The program name stands in parentheses and may hold blanks or parentheses itself, so the
    // search is for the last one. The state letter is two characters on: in "123 (ffmpeg) Z" the
    // parenthesis is at 11 and the Z at 13.
    const size_t paren = line.rfind(')');
    return paren != std::string::npos && paren + 2 < line.size() && line[paren + 2] == 'Z';
  };
  // Guards the later check: a process that had already ended by itself would make the stop look
  // successful.
  ASSERT_FALSE(gone());
  const int rows = dlg_->GetTocReport().GetRows()->GetCount();
  // With a row selected, the delete command has something to act on, so an unchanged list shows
  // that the command was held back.
  dlg_->GetTocReport().GetSelectedRows()->Clear();
  dlg_->GetTocReport().GetSelectedRows()->Add(dlg_->GetTocReport().GetRows()->GetAt(0));
  boxes.shown.clear();
  for (UINT id : {static_cast<UINT>(ID_FUD_DETAIL_DB_UPDATE), static_cast<UINT>(ID_FUD_FILE_DELETE)}) {
    command(id);
    EXPECT_TRUE(boxes.shown.empty()) << id;
  }
  EXPECT_EQ(dlg_->GetTocReport().GetRows()->GetCount(), rows);
  EXPECT_EQ(dlg_->GetTocReport().GetRows()->GetAt(0)->GetRecord(), row);
  command(IDC_FUD_UPLOAD_BUTTON);
  ASSERT_FALSE(boxes.shown.empty());
  EXPECT_EQ(boxes.shown[0].text, u"중지할까요?");
  // No Spin comes before these two checks, so the press must have ended ffmpeg and shown its box
  // before returning. Only the thread handle may be cleared later, through a post.
  EXPECT_TRUE(Shown(boxes, u"Stopped"));
  EXPECT_TRUE(gone());
  korvath::testing::Spin(10000, [&] { return dlg_->m_hFtpUploadThread == nullptr; });
  EXPECT_EQ(dlg_->m_hFtpUploadThread, nullptr);
  EXPECT_FALSE(JobFtp().Exists("users/user501/prod10/lec_10_97.mp4"));
  EXPECT_NE(Txt(row, 38), u"OK");
}

// The stop of the phone-capture command ends the job's own ffmpeg at once
// (not only when the conversion is over).
TEST_F(UploadJobDialogTest, PhoneCaptureStopEndsTheRunningFfmpeg) {
  korvath::testing::MessageBoxes boxes;
  const std::string longMovie = MakeClip(fs::path(dir_) / "long.mov", 40, "1280x720");
  AddRow(u"Long", longMovie, true);
  api_.AddRoute("product/toc_update", Reply::Ok("<data result-ids=\"0:96\"><error num=\"0\" cnt=\"0\"/></data>"));
  dlg_->OnBnClickedFtpFileUploadButton();
  ASSERT_NE(dlg_->m_hFtpUploadThread, nullptr);
  korvath::testing::Spin(10000, [&] { return !dlg_->m_strCurFilePath.IsEmpty(); });
  pid_t pid = 0;
  // The file path can be set before the process id is known, so the id is waited for separately.
  korvath::testing::Spin(10000, [&] {
    pid = static_cast<pid_t>(dlg_->m_jobState.shared->ffmpeg.dwProcessId);
    return pid > 0;
  });
  ASSERT_GT(pid, 0);
  korvath::testing::Spin(1500);  // past any short run before the conversion
  // Read again because the first id may belong to a short run that is over by now, and the stop
  // has to hit the conversion itself.
  pid = static_cast<pid_t>(dlg_->m_jobState.shared->ffmpeg.dwProcessId);
  ASSERT_GT(pid, 0);
  auto gone = [pid] {  // ended: no process, or one not yet reaped
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return true;
    const size_t paren = line.rfind(')');
    return paren != std::string::npos && paren + 2 < line.size() && line[paren + 2] == 'Z';
  };
  ASSERT_FALSE(gone());
  boxes.shown.clear();
  dlg_->OnAndroidPhoneCapture();
  ASSERT_FALSE(boxes.shown.empty());
  EXPECT_EQ(boxes.shown[0].text, u"중지할까요?");
  // Three seconds are allowed because the end is only awaited here, not promised on return of the
  // command.
  korvath::testing::Spin(3000, gone);
  EXPECT_TRUE(gone());
  korvath::testing::Spin(10000, [&] { return dlg_->m_hFtpUploadThread == nullptr; });
  EXPECT_FALSE(JobFtp().Exists("users/user501/prod10/lec_10_96.mp4"));
}

// Ctrl+S saves the lectures; the Ctrl state is that of the key being
// delivered (a key event sent straight to a list, as a window system would).
TEST_F(UploadJobDialogTest, CtrlSSavesTheLectures) {
  korvath::testing::MessageBoxes boxes;
  QWidget* list = platform::ui::WidgetOf(dlg_->GetTocReport().GetSafeHwnd());
  ASSERT_NE(list, nullptr);
  // Only S together with Ctrl may save; each of the other cases changes either the key or the
  // modifier.
  const struct {
    int key;
    Qt::KeyboardModifiers mods;
    bool saves;
  } cases[] = {{Qt::Key_S, Qt::ControlModifier, true}, {Qt::Key_S, Qt::NoModifier, false},
               {Qt::Key_D, Qt::ControlModifier, false}, {Qt::Key_S, Qt::ShiftModifier, false}};
  for (const auto& c : cases) {
    boxes.shown.clear();
    // The modifiers travel inside the event, so a handler that asked for the real keyboard state
    // would find no Ctrl pressed.
    QKeyEvent press(QEvent::KeyPress, c.key, c.mods);
    QCoreApplication::sendEvent(list, &press);
    QKeyEvent release(QEvent::KeyRelease, c.key, c.mods);
    QCoreApplication::sendEvent(list, &release);
    // The lists are empty, so a save has nothing to send and its "Nothing modified" box is the
    // visible sign that it was started.
    EXPECT_EQ(Shown(boxes, u"Nothing modified"), c.saves) << c.key << " " << c.mods.toInt();
  }
}

}  // namespace

namespace {

TEST_F(UploadJobDialogTest, LectureSaveSendsChangedRowsAndTakesTheirIndexes) {
  korvath::testing::MessageBoxes boxes;
  // SYSTEMTIME holds year, month, day of the week and then day, so {2026, 3, 0, 2} is 2 March and
  // is sent as 2026-03-02.
  const SYSTEMTIME start{2026, 3, 0, 2, 0, 0, 0, 0}, end{2026, 6, 0, 30, 0, 0, 0, 0}, base{2026, 1, 0, 5, 0, 0, 0, 0};
  // Makes a record for the report to own. An index of 0 stands for a lecture not saved yet, and
  // `mark` tells whether the row counts as changed.
  auto lecture = [&](double idx, const char16_t* title, const char16_t* groups, int mark) {
    return new CProductRptCtlRecord(idx, 9, 7, 2, 5, 6, title, 8, 1, 2026, 1, 501, u"kim", 1, 1, 0, 1, 0, 0, u"", u"",
                                    0, u"", u"", u"", 0, u"", u"", u"", 12, 30, 7, 10000.5, 9000, 8000, 3000, 1500,
                                    200, 2, 2, groups, u"", 0, 3, 501, u"kim", &start, &end, &base, mark);
  };
  dlg_->GetProductReport().AddRecord(lecture(0, u"New lecture", u"a;b; ", 1));
  dlg_->GetProductReport().AddRecord(lecture(40, u"Kept", u"", 0));
  dlg_->GetProductReport().AddRecord(lecture(41, u"Renamed", u"x;y;z", 1));
  dlg_->GetProductReport().Populate();
  // The pair 5:99 names a row that does not exist and must do no harm. Row 2 gets back the index
  // 41 that it already had.
  api_.AddRoute("product/item_update", Reply::Ok("<data add-cnt=\"1\" up-cnt=\"1\" result-ids=\"0:77,2:41,5:99\">"
                                                 "<error num=\"0\" cnt=\"0\"/></data>"));
  boxes.answer = IDNO;
  // The first argument asks the user before saving and the second allows the complaint when there
  // is nothing to save. A refusal returns 0 and sends no request.
  EXPECT_EQ(dlg_->SaveCategoryListDb(1, 1), 0);  // asked, and refused
  EXPECT_EQ(api_.RequestsTo("item_update").size(), 0u);
  EXPECT_EQ(boxes.LastCaption(), u"QUESTION");
  // The result is 2, one lecture added and one updated; the unchanged one in the middle is not
  // sent.
  EXPECT_EQ(dlg_->SaveCategoryListDb(0, 1), 2);
  RecordedRequest save = api_.RequestsTo("item_update").at(0);
  EXPECT_EQ(Field(save, "op"), "1");
  EXPECT_EQ(Field(save, "nth"), "-1");
  EXPECT_EQ(Field(save, "in_cnt"), "2");
  EXPECT_EQ(Field(save, "up_cnt"), "0");
  EXPECT_EQ(Field(save, "in_row_1"), "0");
  EXPECT_EQ(Field(save, "in_row_2"), "2");
  EXPECT_EQ(Field(save, "in_tit_2"), "Renamed");
  EXPECT_EQ(Field(save, "in_grp_cnt_1"), "1");  // "a;b; ": the last ';' before blanks does not count
  EXPECT_EQ(Field(save, "in_grp_cnt_2"), "2");
  EXPECT_EQ(Field(save, "in_start_1"), "2026-03-02");
  EXPECT_EQ(Field(save, "in_price_1"), "10000.500000");
  EXPECT_EQ(Field(save, "in_valid_1"), "1");
  EXPECT_EQ(Field(save, "in_exam_1"), "0");
  CXTPReportRecords* records = dlg_->GetProductReport().GetRecords();
  auto* first = dynamic_cast<CProductRptCtlRecord*>(records->GetAt(0));
  EXPECT_EQ(first->GetNumberValue(1), 77);
  // Taking over the reply also clears the modified state, which is what makes the next two saves
  // find nothing to send.
  EXPECT_EQ(first->IsModified(), 0);
  // Nothing changed now: complain only when asked to.
  boxes.shown.clear();
  EXPECT_EQ(dlg_->SaveCategoryListDb(0, 0), 0);
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(dlg_->SaveCategoryListDb(0, 1), 0);
  EXPECT_EQ(boxes.Last(), u"Nothing modified");
}

}  // namespace
