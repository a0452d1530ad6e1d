// The lecture manager's file rules: numbered titles of dropped files, local
// copies of server paths, download names, the ffplay argument vector and the
// picture cells it may fetch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lecture_file_rules.h"

using namespace kv_lecture;

namespace {

TEST(LectureFileRulesTest, NumberedTitles) {
  struct Case {
    std::u16string title;
    int number;
    std::u16string rest;
  } cases[] = {
      {u"03. Intro", 3, u"Intro"},
      {u"Outro", 0, u"Outro"},
      {u"12.   Part two", 12, u"Part two"},
      {u"1.2.3 a", 1, u"2.3 a"},
      {u"v1. Intro", 0, u"v1. Intro"},
      {u".hidden", 0, u".hidden"},
      {u"99999999999. big", 0, u"99999999999. big"},
      {std::u16string(200, u'7') + u". long", 0, std::u16string(200, u'7') + u". long"},
      {u"", 0, u""},
  };
  for (const Case& c : cases) {
    NumberedTitle t = SplitNumberedTitle(c.title);
    EXPECT_EQ(t.number, c.number) << std::string(c.title.begin(), c.title.end());
    EXPECT_EQ(t.title, c.rest);
  }
}

TEST(LectureFileRulesTest, LocalCopiesStayInTheRepository) {
  struct Case {
    std::u16string repo, server, expected;
  } cases[] = {
      {u"C:\\repo\\", u"/a/b/lec.avi", u"C:\\repo\\a\\b\\lec.mp4"},
      {u"C:\\repo\\", u"a//b\\\\c.mov", u"C:\\repo\\a\\b\\c.mp4"},
      {u"C:\\repo\\", u"x.mp", u""},  // too short
      {u"C:\\repo\\", u"/a/../../etc/passwd.avi", u""},
      {u"C:\\repo\\", u"..\\x.avi", u""},
      {u"C:\\repo\\", u"/a/ ../x.avi", u""},
      {u"C:\\repo\\", u"/a/.../x.avi", u""},
      {u"C:\\repo\\", u"C:\\Windows\\x.avi", u""},
      {u"C:\\repo\\", u"ftp://h/x.avi", u""},
      {u"C:\\repo\\", u"/a/b\nc.avi", u""},
      {u"C:\\repo\\", u"/a/..b/c..avi", u"C:\\repo\\a\\..b\\c..mp4"},  // dots inside a name are a name
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LocalRepoCopyPath(c.repo, c.server), c.expected) << std::string(c.server.begin(), c.server.end());
  }
}

TEST(LectureFileRulesTest, HostileDownloadTitlesBecomePlainNames) {
  struct Case {
    std::u16string title, expected;
  } cases[] = {
      {u"Lesson 1", u"Lesson 1"},
      {u"../../../etc/passwd", u"______etc_passwd"},
      {u"..\\..\\Windows\\win.ini", u"____Windows_win.ini"},
      {u"C:\\x", u"C__x"},
      {u"a/b", u"a_b"},
      {u"..", u"_"},
      {u"...", u"_"},
      {u" . ", u"movie"},
      {u"", u"movie"},
      {u"tab\there?*", u"tab_here__"},
      {u"강의 1. 소개", u"강의 1. 소개"},
  };
  for (const Case& c : cases) {
    std::u16string name = DownloadBaseName(c.title);
    EXPECT_EQ(name, c.expected) << std::string(c.title.begin(), c.title.end());
    EXPECT_EQ(name.find_first_of(u"/\\:"), std::u16string::npos);
    EXPECT_EQ(name.find(u".."), std::u16string::npos);
  }
  EXPECT_EQ(DownloadBaseName(std::u16string(300, u'a')).size(), 120u);
  EXPECT_EQ(PlainExtension(u"mp4"), u"mp4");
  EXPECT_EQ(PlainExtension(u".MP4"), u"MP4");
  EXPECT_EQ(PlainExtension(u"mp4/../../x"), u"mp4");
  EXPECT_EQ(PlainExtension(u"/x"), u"");
}

TEST(LectureFileRulesTest, FfplayArgumentVector) {
  std::vector<std::string> plain = FfplayArguments(u"/opt/ff/ffplay", false, u"00:01:05", u"/m/a \"b\" $(x).mp4");
  EXPECT_EQ(plain, (std::vector<std::string>{"/opt/ff/ffplay", "-loglevel", "quiet", "-autoexit", "-ss",
                                             "00:01:05", "-i", "/m/a \"b\" $(x).mp4"}));
  std::vector<std::string> full = FfplayArguments(u"ffplay", true, u"", u"/m/강의.mp4");
  EXPECT_EQ(full, (std::vector<std::string>{"ffplay", "-loglevel", "quiet", "-autoexit", "-fs", "-ss", "00:00:00",
                                            "-i", "/m/강의.mp4"}));
}

TEST(LectureFileRulesTest, PictureCellsAreFetchedOnlyFromKnownHosts) {
  const std::u16string api = u"https://api.example.org:8443/v1/";
  const std::u16string lecture = u"lec.example.org";
  struct Case {
    std::u16string cell;
    PictureSource expected;
  } cases[] = {
      {u"a.jpg", PictureSource::kNone},
      {u"C:\\pics\\a.jpg", PictureSource::kLocal},
      {u"https://api.example.org:8443/img/a.jpg", PictureSource::kWebApi},
      {u"https://API.example.org:8443/img/a.jpg", PictureSource::kWebApi},
      {u"https://api.example.org/img/a.jpg", PictureSource::kRefused},
      {u"http://api.example.org:8443/img/a.jpg", PictureSource::kRefused},
      {u"https://api.example.org:9999/img/a.jpg", PictureSource::kRefused},
      {u"http://lec.example.org/users/a.png", PictureSource::kLectureHost},
      {u"https://evil.example.com/a.jpg", PictureSource::kRefused},
      {u"https://api.example.org.evil.com/a.jpg", PictureSource::kRefused},
      {u"https://api.example.org@evil.com/a.jpg", PictureSource::kRefused},
      {u"file:///etc/passwd", PictureSource::kRefused},
      {u"ftp://lec.example.org/a.jpg", PictureSource::kRefused},
      {u"http://169.254.169.254/latest", PictureSource::kRefused},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClassifyPictureCell(c.cell, api, lecture), c.expected)
        << std::string(c.cell.begin(), c.cell.end());
  }
  EXPECT_EQ(ClassifyPictureCell(u"https://x.org/a.jpg", u"", u""), PictureSource::kRefused);
  // Against a base with the default port: the scheme and the effective port must both match.
  struct Origin {
    std::u16string cell;
    PictureSource expected;
  } origins[] = {
      {u"https://api.host/x.jpg", PictureSource::kWebApi},
      {u"https://api.host:443/x.jpg", PictureSource::kWebApi},
      {u"http://api.host/x.jpg", PictureSource::kRefused},
      {u"http://api.host:8080/x.jpg", PictureSource::kRefused},
      {u"https://api.host:8443/x.jpg", PictureSource::kRefused},
  };
  for (const Origin& c : origins) {
    EXPECT_EQ(ClassifyPictureCell(c.cell, u"https://api.host", u""), c.expected)
        << std::string(c.cell.begin(), c.cell.end());
  }
}

}  // namespace

// ---- work on files: real files, the ffplay stand-in, the FTP server and the web-API stand-in --

#include <sys/stat.h>
#include <sys/wait.h>
#include <utime.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

#include "business_test_env.h"
#include "ftp_server.h"
#include "lecture_files.h"
#include "platform/fs/copy.h"
#include "platform/fs/path.h"
#include "report_list_scaffold.h"
#include "platform/base/sync.h"
#include "test_env.h"
#include "text_cipher.h"

namespace {

namespace fs = std::filesystem;
using korvath::testing::FtpServer;
using korvath::testing::FtpServerOptions;
using korvath::testing::RecordedRequest;
using korvath::testing::Reply;

FtpServer& FilesFtp() {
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

std::string Write(const fs::path& path, size_t bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << std::string(bytes, 'x');
  return path.string();
}

std::u16string W(const std::string& s) { return platform::Utf8ToWide(s); }
std::u16string Txt(CMyReportRecordBase* r, int column) { return std::u16string(static_cast<LPCTSTR>(r->GetTextValue(column))); }
template <class P, class = decltype(std::declval<P>().get())>
std::u16string Txt(const P& r, int column) { return Txt(r.get(), column); }

struct Rows {
  std::vector<std::unique_ptr<CTocItemsRptCtlRecord>> owned;
  std::vector<CTocItemsRptCtlRecord*> View() const {
    std::vector<CTocItemsRptCtlRecord*> v;
    for (auto& r : owned) v.push_back(r.get());
    return v;
  }
  void Take(const std::vector<CTocItemsRptCtlRecord*>& added) {
    for (auto* r : added) owned.emplace_back(r);
  }
};

// A TOC row as the server lists it: idx, px, title, server path, extension, time.
std::unique_ptr<CTocItemsRptCtlRecord> ServerRow(int idx, int px, const std::u16string& title,
                                                 const std::u16string& serverPath, const std::u16string& ext,
                                                 const SYSTEMTIME& time, int valid = 1) {
  const SYSTEMTIME none{};
  return std::make_unique<CTocItemsRptCtlRecord>(
      idx, 9, px, px, 0, valid, u"", 1, 1, 0, 0, title.c_str(), u"", u"", 501, u"kim", 0, u"", u"", 0, u"",
      serverPath.c_str(), u"", ext.c_str(), 4, u"", &time, 0, u"", u"", 0, &none, 0, u"", u"", 0, 1, u"", u"", 0, 0,
      0, 0, 100, 50, 501, u"kim", 0);
}

class LectureFilesTest : public BusinessApiTest {
 protected:
  void SetUp() override {
    BusinessApiTest::SetUp();
    dir_ = korvath::testing::MakeTempDir("lecture-files");
    drop_.login = &login_;
    drop_.current_lecture = 10;
    drop_.canvas_size = 720;
    drop_.size_limit = 30;
  }
  void SetMovieCredentials(const std::string& user, const std::string& password) {
    const uint16_t t[6] = {2026, 12, 20, 1, 2, 3};
    std::memcpy(login_.login_time, t, sizeof t);
    char key[GFX_CIPHER_BASE_KEY_MAX + 1] = {};
    GfxGetCipherBaseKey(GFX_CIPHER_KEY_SETTINGS, key);
    for (auto [plain, field] : {std::pair{user.c_str(), login_.mov_uid}, std::pair{password.c_str(), login_.mov_pwd}}) {
      int length = 0;
      char* text = GfxCipherEncrypt2A(plain, key, &length, t[0], t[1], t[2], t[3], t[4], t[5], 0, 0, 0, FALSE);
      ASSERT_NE(text, nullptr);
      std::strncpy(field, text, sizeof login_.mov_uid - 1);
      std::free(text);
    }
  }

  std::string dir_;
  kv_lecture::DropSettings drop_;
};

TEST_F(LectureFilesTest, DropIntakeNumbersTitlesAndCountsDuplicates) {
  const std::string intro = Write(fs::path(dir_) / "03. Intro.mp4", 2000);
  const std::string outro = Write(fs::path(dir_) / "Outro.mp4", 3000);
  const std::string made = Write(fs::path(dir_) / "talk.n.mp4", 1000);
  const std::string empty = Write(fs::path(dir_) / "empty.mp4", 0);
  const std::string dated = Write(fs::path(dir_) / "class 2024-03-05 10-20-30.zip", 500);
  Rows rows;
  int seq = 4;
  drop_.skip_made_files = true;
  kv_lecture::DropOutcome first = kv_lecture::TakeDroppedFiles(
      {W(intro), W(outro), W(made), W(empty), W(dir_ + "/missing.mp4"), W(dated)}, drop_, rows.View(), &seq);
  rows.Take(first.added);
  ASSERT_EQ(rows.owned.size(), 3u);
  EXPECT_EQ(first.skipped, 1);
  EXPECT_EQ(first.duplicates, 0);
  EXPECT_EQ(first.status, u"Added : 3\n");
  struct Expect {
    double seq;
    std::u16string title, ext;
    DWORD type;
  } expect[] = {{3, u"Intro", u"mp4", 4}, {5, u"Outro", u"mp4", 4}, {6, u"class 2024-03-05 10-20-30", u"zip", 6}};
  for (size_t i = 0; i < 3; ++i) {
    CTocItemsRptCtlRecord* r = rows.owned[i].get();
    SCOPED_TRACE(i);
    EXPECT_EQ(r->GetNumberValue(9), expect[i].seq);
    EXPECT_EQ(Txt(r, 12), expect[i].title);
    EXPECT_EQ(Txt(r, 24), expect[i].ext);
    EXPECT_EQ(r->GetOptionsValue(25), expect[i].type);
    EXPECT_EQ(r->GetNumberValue(3), 10);
    EXPECT_EQ(r->GetCheckValue(36), 1);
    EXPECT_EQ(r->GetOptionsValue(44), 720u);
    EXPECT_EQ(r->GetOptionsValue(45), 30u);
    EXPECT_NE(r->IsModified(), 0);
  }
  EXPECT_EQ(seq, 6);
  EXPECT_EQ(rows.owned[0]->GetUInt64Value(31), 2000u);
  EXPECT_EQ(Txt(rows.owned[0], 29), W(intro));
  SYSTEMTIME t{};
  rows.owned[2]->GetDateValue(27, t);  // the date in the name wins over the file's time
  EXPECT_EQ(t.wYear, 2024);
  EXPECT_EQ(t.wMonth, 3);
  EXPECT_EQ(t.wDay, 5);
  EXPECT_EQ(t.wHour, 10);
  EXPECT_EQ(t.wMinute, 20);

  // The same files again: duplicates, and the longer status form.
  kv_lecture::DropOutcome again = kv_lecture::TakeDroppedFiles({W(intro), W(outro), W(made)}, drop_, rows.View(), &seq);
  EXPECT_TRUE(again.added.empty());
  EXPECT_EQ(again.duplicates, 2);
  EXPECT_EQ(again.status, u"Added : 0(X : 3(1+2))\n");
  // One file twice in one drop: the second is the duplicate.
  const std::string twice = Write(fs::path(dir_) / "twice.mp3", 700);
  kv_lecture::DropOutcome pair = kv_lecture::TakeDroppedFiles({W(twice), W(twice)}, drop_, rows.View(), &seq);
  rows.Take(pair.added);
  EXPECT_EQ(pair.added.size(), 1u);
  EXPECT_EQ(pair.status, u"Added : 1(X : 1(0+1))\n");
  // A changed length is a new file.
  Write(fs::path(dir_) / "Outro.mp4", 3001);
  kv_lecture::DropOutcome changed = kv_lecture::TakeDroppedFiles({W(outro)}, drop_, rows.View(), &seq);
  rows.Take(changed.added);
  EXPECT_EQ(changed.added.size(), 1u);
}

TEST_F(LectureFilesTest, AddedUploadRow) {
  const std::string file = Write(fs::path(dir_) / "notes 2023-01-02.pdf", 321);
  UINT64 length = 0;
  std::unique_ptr<CTocItemsRptCtlRecord> row(kv_lecture::NewUploadRow(W(file), drop_, &length));
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(length, 321u);
  EXPECT_EQ(Txt(row, 12), u"notes 2023-01-02.pdf");
  EXPECT_EQ(Txt(row, 24), u"pdf");
  EXPECT_EQ(row->IsModified(), 0);
  SYSTEMTIME t{};
  row->GetDateValue(32, t);
  EXPECT_EQ(t.wYear, 2023);
  EXPECT_EQ(kv_lecture::NewUploadRow(W(Write(fs::path(dir_) / "zero.pdf", 0)), drop_, &length), nullptr);
  EXPECT_EQ(length, 0u);
}

TEST_F(LectureFilesTest, SyncMapsServerPathsIntoTheRepository) {
  const std::string repo = dir_ + "/repo/";
  Write(fs::path(repo) / "a" / "b" / "lec.mp4", 2 * 1048576);
  Write(fs::path(dir_) / "outside.mp4", 100);
  const SYSTEMTIME t{};
  Rows rows;
  rows.owned.push_back(ServerRow(1, 10, u"Found", u"/a/b/lec.avi", u"mp4", t));
  rows.owned.push_back(ServerRow(2, 10, u"Missing", u"/a/b/none.avi", u"mp4", t));
  rows.owned.push_back(ServerRow(3, 10, u"Escape", u"/../outside.avi", u"mp4", t));
  rows.owned.push_back(ServerRow(4, 10, u"Short", u"/a.b", u"mp4", t));
  rows.owned.push_back(ServerRow(5, 10, u"Invalid", u"a/b/lec.avi", u"mp4", t, 0));
  rows.owned[1]->SetModified(1, 0, -1);
  kv_lecture::SyncCounts c = kv_lecture::SyncLocalCopies(rows.View(), W(repo));
  EXPECT_EQ(c.found, 1);
  EXPECT_EQ(c.valid, 4);
  EXPECT_EQ(c.changed, 1);
  EXPECT_DOUBLE_EQ(c.megabytes, 2.0);
  const std::u16string status[] = {u"준비됨", u"X", u"X", u"X", u"준비됨"};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(Txt(rows.owned[i], 38), status[i]) << i;
    EXPECT_EQ(rows.owned[i]->GetCheckValue(37), 0);
  }
  EXPECT_EQ(rows.owned[0]->GetUInt64Value(28), 2u * 1048576);
  EXPECT_EQ(rows.owned[2]->GetUInt64Value(28), 0u);
}

std::vector<std::vector<std::string>> ReadRecords(const std::string& path) {
  std::vector<std::vector<std::string>> out;
  std::string bytes = korvath::testing::ReadFile(path);
  std::vector<std::string> current;
  std::string arg;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\0') {
      current.push_back(arg);
      arg.clear();
    } else if (bytes[i] == '\n' && arg.empty()) {
      out.push_back(current);
      current.clear();
    } else {
      arg.push_back(bytes[i]);
    }
  }
  return out;
}

TEST_F(LectureFilesTest, PlaysWithAnArgumentVector) {
  const std::string record = dir_ + "/ffplay.rec";
  setenv("KORVATH_STANDIN_RECORD", record.c_str(), 1);
  const std::string ffplay = std::string(KV_STANDIN_DIR) + "ffplay";
  const std::string movie = Write(fs::path(dir_) / "a \"quoted\" $(name);.mp4", 10);
  const SYSTEMTIME t{};
  auto row = ServerRow(1, 10, u"Play", u"", u"mp4", t);
  row->SetTextValue(29, W(movie).c_str());
  row->SetTimeSeconds(41, 65);
  for (bool full : {false, true}) {
    PROCESS_INFORMATION pi{};
    ASSERT_EQ(kv_lecture::PlayTocRecord(row.get(), W(ffplay), full, &pi), 1);
    ASSERT_NE(pi.hProcess, nullptr);
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, 5000), WAIT_OBJECT_0);
    CloseHandle(pi.hProcess);
  }
  auto runs = ReadRecords(record);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0], (std::vector<std::string>{ffplay, "-loglevel", "quiet", "-autoexit", "-ss", "01:05", "-i",
                                               movie}));
  EXPECT_EQ(runs[1][4], "-fs");
  // Nothing to play: no file, a missing file, a missing ffplay, a play URL alone.
  PROCESS_INFORMATION pi{};
  row->SetTextValue(29, W(dir_ + "/gone.mp4").c_str());
  EXPECT_EQ(kv_lecture::PlayTocRecord(row.get(), W(ffplay), false, &pi), -1);
  row->SetTextValue(29, W(movie).c_str());
  EXPECT_EQ(kv_lecture::PlayTocRecord(row.get(), W(dir_ + "/no-ffplay"), false, &pi), -1);
  row->SetTextValue(29, u"");
  row->SetTextValue(21, u"https://lec.example.org/m/1.mp4");
  EXPECT_EQ(kv_lecture::PlayTocRecord(row.get(), W(ffplay), false, &pi), -1);
  EXPECT_EQ(ReadRecords(record).size(), 2u);
  unsetenv("KORVATH_STANDIN_RECORD");
}

TEST_F(LectureFilesTest, DownloadsUnderPlainNamesInsideTheFolder) {
  FtpServer& ftp = FilesFtp();
  ASSERT_TRUE(ftp.running());
  ftp.ClearTree();
  SetMovieCredentials(ftp.user(), ftp.password());
  ASSERT_TRUE(ftp.WriteFile("users/user501/prod10/lec_10_7.mp4", "movie-bytes"));
  ASSERT_TRUE(ftp.WriteFile("users/user501/prod10/lec_10_8.pdf", "pdf-bytes"));
  const SYSTEMTIME t{2024, 5, 0, 6, 7, 8, 9, 0};
  Rows rows;
  rows.owned.push_back(ServerRow(7, 10, u"../../../evil/Lesson: 1", u"", u"mp4", t));
  rows.owned.push_back(ServerRow(8, 10, u"Notes", u"", u"pdf", t));
  rows.owned.push_back(ServerRow(9, 0, u"No lecture", u"", u"mp4", t));    // px 0: skipped
  rows.owned.push_back(ServerRow(11, 10, u"Not there", u"", u"mp4", t));  // not on the server
  const std::string folder = dir_ + "/docs/Movie/";
  fs::create_directories(folder);
  int done = kv_lecture::DownloadTocFiles(rows.View(), &login_, W(folder), u"ftp://127.0.0.1", ftp.port(), nullptr,
                                          nullptr);
  EXPECT_EQ(done, 2);
  std::set<std::string> names;
  for (const auto& e : fs::recursive_directory_iterator(dir_)) {
    if (e.is_regular_file()) names.insert(fs::relative(e.path(), dir_).string());
  }
  EXPECT_EQ(names, (std::set<std::string>{"docs/Movie/______evil_Lesson_ 1-20240506_070809.mp4",
                                          "docs/Movie/Notes-20240506_070809.pdf"}));
  // Without credentials nothing is fetched.
  std::memset(login_.mov_pwd, 0, sizeof login_.mov_pwd);
  EXPECT_EQ(kv_lecture::DownloadTocFiles(rows.View(), &login_, W(folder), u"127.0.0.1", ftp.port(), nullptr, nullptr),
            0);
}

TEST_F(LectureFilesTest, DeletesRemoveFilesAndAskTheServer) {
  FtpServer& ftp = FilesFtp();
  ASSERT_TRUE(ftp.running());
  ftp.ClearTree();
  SetMovieCredentials(ftp.user(), ftp.password());
  ASSERT_TRUE(ftp.WriteFile("users/user501/prod10/lec_10_7.mp4", "m"));
  ftp.ClearCommands();
  ASSERT_TRUE(ftp.WriteFile("users/user501/prod10/lec_10_7.jpg", "j"));
  ASSERT_TRUE(ftp.WriteFile("users/user501/prod10/lec_10_8.mp4", "m"));
  api_.AddSequence("product/toc_update", {Reply::Ok("<data del-cnt=\"1\"><error num=\"0\"/></data>"),
                                          Reply::Ok("<data><error num=\"7\">no</error></data>")});
  EXPECT_EQ(kv_lecture::DeleteTocItemOnServer(&login_, &settings_, u"127.0.0.1", ftp.port(), 2, 10, 7), 1);
  EXPECT_FALSE(ftp.Exists("users/user501/prod10/lec_10_7.mp4"));
  EXPECT_FALSE(ftp.Exists("users/user501/prod10/lec_10_7.jpg"));
  EXPECT_TRUE(ftp.Exists("users/user501/prod10/lec_10_8.mp4"));
  RecordedRequest del = api_.RequestsTo("product/toc_update").at(0);
  EXPECT_EQ(Field(del, "op"), "4");
  EXPECT_EQ(Field(del, "nth"), "-1");
  EXPECT_EQ(Field(del, "in_cnt"), "1");
  EXPECT_EQ(Field(del, "in_row_1"), "2");
  EXPECT_EQ(Field(del, "in_idx_1"), "7");
  EXPECT_EQ(Field(del, "in_px_1"), "10");
  // The server's refusal decides, whatever happened on the FTP side.
  EXPECT_EQ(kv_lecture::DeleteTocItemOnServer(&login_, &settings_, u"127.0.0.1", ftp.port(), 0, 10, 8), 0);
  // Preconditions: a negative row or no idx send nothing.
  size_t before = api_.request_count();
  EXPECT_EQ(kv_lecture::DeleteTocItemOnServer(&login_, &settings_, u"127.0.0.1", ftp.port(), -1, 10, 8), 0);
  EXPECT_EQ(kv_lecture::DeleteTocItemOnServer(&login_, &settings_, u"127.0.0.1", ftp.port(), 0, 10, 0), 0);
  EXPECT_EQ(api_.request_count(), before);

  // A lecture: its TOC items' files go, then the lecture itself.
  api_.AddRoute("product/toc_list", Reply::Ok("<data><error num=\"0\"/><items total-cnt=\"1\">"
                                              "<item idx=\"8\" p_idx=\"10\" px=\"10\"/></items></data>"));
  api_.AddRoute("product/item_update", Reply::Ok("<data><error num=\"0\"/></data>"));
  EXPECT_EQ(kv_lecture::DeleteLectureOnServer(&login_, &settings_, u"127.0.0.1", ftp.port(), 3, 10, 2), 1);
  RecordedRequest lecture = api_.RequestsTo("product/item_update").at(0);
  EXPECT_EQ(Field(lecture, "op"), "4");
  EXPECT_EQ(Field(lecture, "in_idx_1"), "10");
  EXPECT_EQ(Field(lecture, "in_px_1"), "10");
  EXPECT_EQ(Field(lecture, "in_row_1"), "3");
  EXPECT_FALSE(ftp.Exists("users/user501/prod10/lec_10_8.mp4"));
  login_.user_idx = 0;
  EXPECT_EQ(kv_lecture::DeleteLectureOnServer(&login_, &settings_, u"127.0.0.1", ftp.port(), 3, 10, 2), 0);
}

TEST_F(LectureFilesTest, PictureCellsFetchedOnlyFromTheWebApiWithHeaders) {
  settings_.http_c_api_uidx = 5;
  api_.AddRoute("img/a.png", Reply::Ok("PNGDATA", "image/png"));
  const std::u16string cell = W(api_.base_url() + "/img/a.png");
  // A link planted by another user under the fixed name in the shared temp folder is never written through.
  TCHAR temp[MAX_PATH] = {0};
  GetTempPathW(MAX_PATH, temp);
  const fs::path shared = platform::NativePath(temp);
  const std::string victim = Write(fs::path(dir_) / "victim.txt", 3);
  fs::remove(shared / "tarvel_tmp_img.png");
  fs::create_symlink(victim, shared / "tarvel_tmp_img.png");
  std::u16string file = kv_lecture::PictureFileForCell(cell, &settings_, u"lec.example.org", false, u"key1", u"uid1",
                                                       5, 6);
  fs::remove(shared / "tarvel_tmp_img.png");
  ASSERT_FALSE(file.empty());
  EXPECT_EQ(korvath::testing::ReadFile(platform::NativePath(file)), "PNGDATA");
  EXPECT_EQ(korvath::testing::ReadFile(victim).size(), 3u);
  EXPECT_NE(file.find(u"tarvel_tmp_img.png"), std::u16string::npos);
  struct stat folder{};
  ASSERT_EQ(::lstat(fs::path(platform::NativePath(file)).parent_path().c_str(), &folder), 0);
  EXPECT_TRUE(S_ISDIR(folder.st_mode));
  EXPECT_EQ(folder.st_mode & 0777, 0700u);
  kv_lecture::RemoveFetchedPicture(cell, file);
  EXPECT_FALSE(fs::exists(platform::NativePath(file)));
  RecordedRequest get = LastRequest();
  EXPECT_EQ(get.Header("User-Agent").value_or(""), "TARVEL-PC-AGENT-TOOL-by HTTP");
  EXPECT_FALSE(get.headers.empty());
  // The lecture host gets no identity headers; any other host is never asked.
  app_run_setting_s other{};
  size_t before = api_.request_count();
  EXPECT_TRUE(kv_lecture::PictureFileForCell(cell, &other, u"lec.example.org", false, u"key1", u"uid1", 5, 6).empty());
  EXPECT_EQ(api_.request_count(), before);
  std::u16string viaLecture =
      kv_lecture::PictureFileForCell(cell, &other, W(api_.host_port()), false, u"key1", u"uid1", 5, 6);
  EXPECT_FALSE(viaLecture.empty());
  RecordedRequest plain = LastRequest();
  for (const auto& h : plain.headers) EXPECT_EQ(h.value.find("key1"), std::string::npos) << h.name;
  // A local path only when the user chose it here.
  const std::string local = Write(fs::path(dir_) / "pic.jpg", 10);
  EXPECT_TRUE(kv_lecture::PictureFileForCell(W(local), &settings_, u"", false, nullptr, nullptr, 0, 0).empty());
  EXPECT_EQ(kv_lecture::PictureFileForCell(W(local), &settings_, u"", true, nullptr, nullptr, 0, 0), W(local));
}

TEST_F(LectureFilesTest, ProductPictureUploadWithoutTheDialog) {
  const std::string picture = Write(fs::path(dir_) / "p.jpg", 50);
  const std::string thumb = Write(fs::path(dir_) / "t.jpg", 20);
  GfxSetReportListScriptHost(W(api_.base_url()).c_str());
  api_.AddRoute("design-upload-ex.aspx", Reply::Ok("<data idx=\"33\"><error num=\"0\"/></data>"));
  int index = -5, error = -5;
  EXPECT_EQ(GfxUploadProductImage(&login_, W(picture).c_str(), W(thumb).c_str(), 12, 3, 2, 1, &index, &error, nullptr,
                                  nullptr, 0, 0),
            1);
  EXPECT_EQ(index, 33);
  EXPECT_EQ(error, 0);
  RecordedRequest post = LastRequest();
  EXPECT_EQ(post.path, "/api/app/design-upload-ex.aspx");
  ASSERT_NE(post.Part("detail_img2"), nullptr);
  ASSERT_NE(post.Part("thumb_img2"), nullptr);
  EXPECT_EQ(Field(post, "px"), "12");
  EXPECT_EQ(Field(post, "pkg"), "3");
  EXPECT_EQ(Field(post, "nth"), "2");
  EXPECT_EQ(Field(post, "cd"), "pimg");
  // Numbers outside 1..3, a missing product or a short text send nothing.
  size_t before = api_.request_count();
  EXPECT_EQ(GfxUploadProductImage(&login_, W(picture).c_str(), nullptr, 12, 3, 4, 0, &index, &error, nullptr, nullptr,
                                  0, 0),
            0);
  EXPECT_EQ(error, -1);
  EXPECT_EQ(GfxUploadProductImage(&login_, W(picture).c_str(), nullptr, 0, 3, 1, 0, &index, &error, nullptr, nullptr,
                                  0, 0),
            0);
  EXPECT_EQ(GfxUploadProductImage(&login_, u"a.j", nullptr, 12, 3, 1, 0, &index, &error, nullptr, nullptr, 0, 0), 0);
  // A URL on a host that is neither the web API nor the lecture host is not fetched.
  EXPECT_EQ(GfxUploadProductImage(&login_, u"http://169.254.169.254/x.jpg", nullptr, 12, 3, 1, 0, &index, &error,
                                  nullptr, nullptr, 0, 0),
            0);
  EXPECT_EQ(api_.request_count(), before);
  GfxSetReportListScriptHost(nullptr);
}

}  // namespace
