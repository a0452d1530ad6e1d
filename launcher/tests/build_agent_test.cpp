// The app-build agent's list, checks, upload reply and worker.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "build_agent.h"

namespace {

using namespace std::chrono_literals;

// The expected count of 3 includes the <other> element, so each child of <items> becomes a row
// whatever its tag name. The two extra rows carry fewer attributes than the first and are still
// accepted.
TEST(BuildAgentListTest, ItemsAndSiblingsAreRead) {
  const std::string xml =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?><data><items>"
      "<item idx=\"5\" agency_idx=\"2\" target_agc=\"3\" app_status=\"1\" manager_idx=\"7\" app_version_num=\"4\" "
      "manager_name=\"김철수\" app_title=\"Cafe\" app_version=\"1.2.3\" app_install_dir=\"My App/1:0\" "
      "app_icon=\"up/icon.png\">EULA &amp; text</item>"
      "<other idx=\"6\" agency_idx=\"2\" target_agc=\"0\" app_status=\"1\" manager_idx=\"7\" app_install_dir=\"x\"/>"
      "<item idx=\"8\" agency_idx=\"2\" target_agc=\"4\" app_status=\"10\" manager_idx=\"7\" app_install_dir=\"y\"/>"
      "</items></data>";
  std::vector<agent_app_item_s> items;
  ASSERT_TRUE(KvParseAgentAppList(xml, &items));
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].idx, 5);
  EXPECT_EQ(items[0].manager_name, u"김철수");
  EXPECT_EQ(items[0].install, u"C:\\My_App_1_0");
  EXPECT_EQ(items[0].eula, u"EULA & text");
  EXPECT_EQ(items[0].app_icon, u"up/icon.png");
  // This row has target_agc 3 and app_status 1. Each of the next two rows breaks one of these
  // conditions while the other still holds, so either one alone is enough to refuse a build.
  EXPECT_TRUE(KvAgentShouldBuild(items[0]));
  EXPECT_FALSE(KvAgentShouldBuild(items[1]));  // target_agc 0
  EXPECT_FALSE(KvAgentShouldBuild(items[2]));  // status 10
  // Text that is no XML and well-formed XML with another root both fail. A caller can therefore
  // tell a bad reply from a list by the return value alone.
  EXPECT_FALSE(KvParseAgentAppList("not xml", &items));
  EXPECT_FALSE(KvParseAgentAppList("<other/>", &items));
  // Not UTF-8: read in the active code page.
  EXPECT_TRUE(KvParseAgentAppList("<data><items><item app_title=\"\xB0\xA1\"/></items></data>", &items));
}

// An accepted path is relative, has no ".." part, scheme or line break, and ends in a short
// alphanumeric extension. The ten letters of "toolongext" are too many. In "up.d/noext" the dot
// belongs to the folder, so it must not count as the start of an extension.
TEST(BuildAgentChecksTest, RemoteImagePaths) {
  struct Case {
    std::u16string path;
    bool ok;
    std::u16string ext;
  } cases[] = {
      {u"upload/app/icon.png", true, u"png"},   {u"a.ico", true, u"ico"},
      {u"a.toolongext", false, u""},            {u"a.p-g", false, u""},
      {u"../etc/passwd.png", false, u""},       {u"up/../x.png", false, u""},
      {u"/abs/x.png", false, u""},              {u"http://evil/x.png", false, u""},
      {u"up/x.png\r\nHost: y", false, u""},     {u"up/noext", false, u""},
      {u"up.d/noext", false, u""},              {u"", false, u""},
  };
  for (const Case& c : cases) {
    // The string is new for each row, so a rejected path is compared with "" and not with the
    // extension of the row before.
    std::u16string ext;
    EXPECT_EQ(KvAgentRemoteImagePathOk(c.path, &ext), c.ok);
    EXPECT_EQ(ext, c.ext);
  }
}

// The result is the number in "err", and spaces around the colon are accepted. A missing "err" and
// one that is no number, such as "x", both read as 0, and a missing "msg" gives an empty text.
TEST(BuildAgentChecksTest, UploadReply) {
  struct Case {
    const char* reply;
    int result;
    const char* msg;
  } cases[] = {
      {"{\"idx\":\"5\",\"err\":\"0\",\"msg\":\"ok\"}", 0, "ok"},
      {"{\"idx\":\"5\",\"msg\":\"no err\"}", 0, "no err"},
      {"{\"err\" : \"17\", \"msg\":\"full\"}", 17, "full"},
      {"{\"err\":\"x\"}", 0, ""},
  };
  for (const Case& c : cases) {
    std::string idx, err, msg;
    EXPECT_EQ(KvParseAgentUploadReply(c.reply, &idx, &err, &msg), c.result) << c.reply;
    EXPECT_EQ(msg, c.msg);
  }
}

// One worker object is started three times, so Start has to work again after each Stop.
TEST(BuildAgentWorkerTest, PollsAtOnceRepeatsAndLetsABuildFinish) {
  CBuildAgentWorker worker;
  // The callback runs on the worker's thread while this one reads the counter, hence the atomic.
  std::atomic<int> polls{0};
  worker.Start([&] { ++polls; }, 20ms);
  // The wait is bounded to 200 sleeps of 5 ms, about a second. Three polls 20 ms apart, the first
  // at once, need only about 40 ms.
  for (int i = 0; i < 200 && polls < 3; ++i) std::this_thread::sleep_for(5ms);
  EXPECT_GE(polls.load(), 3);
  worker.Stop();
  EXPECT_FALSE(worker.Running());
  // A long period: the first poll comes at once and Stop wakes the sleep.
  std::atomic<int> once{0};
  worker.Start([&] { ++once; }, std::chrono::hours(1));
  for (int i = 0; i < 200 && once == 0; ++i) std::this_thread::sleep_for(5ms);
  // The clock starts after the first poll has been seen, so the 2 s limit measures Stop itself
  // against a wait of one hour.
  const auto t0 = std::chrono::steady_clock::now();
  worker.Stop();
  EXPECT_LT(std::chrono::steady_clock::now() - t0, 2s);
  // Waking the sleep must end the loop and not trigger another poll, so the count stays at 1.
  EXPECT_EQ(once.load(), 1);
  // A build in progress runs to its end before the thread ends.
  std::atomic<bool> inBuild{false}, finished{false};
  worker.Start(
      [&] {
        // This flag is set before the sleep and the other after it, so the test can call Stop
        // inside the 150 ms between them.
        inBuild = true;
        std::this_thread::sleep_for(150ms);
        finished = true;
      },
      std::chrono::hours(1));
  for (int i = 0; i < 200 && !inBuild; ++i) std::this_thread::sleep_for(2ms);
  // Stop has to block until the callback has returned. The lambda holds references to this test's
  // locals, which must outlive the thread.
  worker.Stop();
  EXPECT_TRUE(finished.load());
  EXPECT_FALSE(worker.Running());
}

}  // namespace

#include <cstdlib>
#include <filesystem>

#include "app_run_setting.h"
#include "http_client.h"
#include "login_info.h"
#include "platform/base/tchar.h"
#include "platform/base/codepage.h"
#include "run_settings.h"
#include "test_env.h"
#include "webapi_standin.h"

namespace {

// Each test gets its own curl handle, settings and temporary folder. The folder holds a small fake
// setup file, since the upload sends a file from disk.
class BuildAgentUploadTest : public korvath::testing::WebApiTest {
 protected:
  void SetUp() override {
    // The base runs first because the URL below is taken from api_.
    WebApiTest::SetUp();
    GfxClearAppRunSettings(&settings_, 0);
    const std::u16string base = platform::Utf8ToWide(api_.base_url() + "/api");
    // The setting needs its own heap copy, because the local string is gone when SetUp returns.
    settings_.web_api_url = tcsdup(base.c_str());
    settings_.server_script_type = 3;
    user_.user_idx = 42;
    curl_ = curl_easy_init();
    dir_ = korvath::testing::MakeTempDir("agent_upload");
    // The upload test compares the received part with exactly these bytes.
    korvath::testing::WriteFile(dir_ + "/pellard3.exe", "MZ setup bytes");
  }
  void TearDown() override {
    // The handle goes first and the base last, the reverse of SetUp.
    curl_easy_cleanup(curl_);
    GfxClearAppRunSettings(&settings_, 1);
    WebApiTest::TearDown();
  }
  std::u16string Setup() const { return platform::Utf8ToWide(dir_ + "/pellard3.exe"); }
  app_run_setting_s settings_{};
  login_info_s user_{};
  CURL* curl_ = nullptr;
  std::string dir_;
};

TEST_F(BuildAgentUploadTest, PostsTheFileAndReadsTheError) {
  // The route is registered without the /api prefix and the .php ending that the request path is
  // expected to carry.
  api_.AddRoute("file/cafe_app_upload_ex", korvath::testing::Reply::Ok("{\"idx\":\"5\",\"err\":\"0\",\"msg\":\"done\"}",
                                                                        "application/json"));
  std::string msg;
  // The arguments 5 and 3 must come back as the fields idx and t_agc, and user_idx 42 as uidx.
  EXPECT_EQ(0, KvUploadAppSetup(curl_, settings_, user_, 5, 3, Setup(), &msg));
  EXPECT_EQ(msg, "done");
  const auto r = LastRequest();
  EXPECT_EQ(r.method, "POST");
  EXPECT_NE(r.path.find("/api/file/cafe_app_upload_ex.php"), std::string::npos);
  EXPECT_EQ(r.Field("rsp").value_or(""), "json");
  EXPECT_EQ(r.Field("op").value_or(""), "1");
  EXPECT_EQ(r.Field("valid").value_or(""), "1");
  EXPECT_EQ(r.Field("idx").value_or(""), "5");
  EXPECT_EQ(r.Field("t_agc").value_or(""), "3");
  EXPECT_EQ(r.Field("f_cnt").value_or(""), "1");
  EXPECT_EQ(r.Field("uidx").value_or(""), "42");
  // The assert stops the test here, since the next line dereferences the part.
  ASSERT_NE(r.Part("setup_file"), nullptr);
  EXPECT_EQ(r.Part("setup_file")->content, "MZ setup bytes");
  EXPECT_EQ(r.Header("User-Agent").value_or(""), "TARVEL-PC-AGENT-TOOL-by HTTP");

  // Registering the same route again replaces its reply. A nonzero "err" is handed back as the
  // result, and the message pointer may be null.
  api_.AddRoute("file/cafe_app_upload_ex", korvath::testing::Reply::Ok("{\"err\":\"9\"}", "application/json"));
  EXPECT_EQ(9, KvUploadAppSetup(curl_, settings_, user_, 5, 3, Setup(), nullptr));
  // An HTTP failure gives -1, which keeps it apart from the numbers the server itself reports.
  api_.AddRoute("file/cafe_app_upload_ex", korvath::testing::Reply::Status(500));
  EXPECT_EQ(-1, KvUploadAppSetup(curl_, settings_, user_, 5, 3, Setup(), nullptr));
  // Nothing is sent without the file or a handle.
  const size_t before = api_.request_count();
  EXPECT_EQ(-1, KvUploadAppSetup(curl_, settings_, user_, 5, 3, Setup() + u".missing", nullptr));
  EXPECT_EQ(-1, KvUploadAppSetup(nullptr, settings_, user_, 5, 3, Setup(), nullptr));
  EXPECT_EQ(api_.request_count(), before);
}

}  // namespace

#include <QtCore/QBuffer>
#include <QtGui/QImage>

namespace {

// The image is encoded in memory through a QBuffer, which must be open for writing before save.
// The copy into std::string keeps the zero bytes that PNG data contains.
std::string PngBytes(int w, int h) {
  QImage image(w, h, QImage::Format_ARGB32);
  image.fill(Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

TEST_F(BuildAgentUploadTest, ImagesAreConvertedOrCopiedAndTheOldOneKept) {
  namespace fs = std::filesystem;
  // The source is 10 by 12, so a 64 by 64 result can only come from resampling, and without
  // keeping the proportions.
  const std::string png = PngBytes(10, 12);
  api_.AddRoute("up/icon.png", korvath::testing::Reply::Ok(png, "image/png"));
  api_.AddRoute("up/same.ico", korvath::testing::Reply::Ok("ICO-BYTES", "image/x-icon"));
  const std::string res = dir_ + "/res";
  fs::create_directories(res);
  // An image is already in place, so the test can see it move to the .bak name.
  korvath::testing::WriteFile(res + "/app_icon.ico", "old icon");
  const std::u16string host = platform::Utf8ToWide(api_.host_port());
  const std::u16string build = platform::Utf8ToWide(dir_ + "/");
  std::u16string out;
  // Another type: converted and resampled; the downloaded file goes, the old image is the .bak.
  EXPECT_EQ(static_cast<int>(png.size()),
            KvDownloadAppResourceImage(curl_, host, u"up/icon.png", build, true, 64, 64, u"app_icon", u"ico", &out));
  // The result checked above is the number of bytes downloaded, not the size of the converted
  // icon.
  EXPECT_FALSE(out.empty());
  QImage ico;
  ASSERT_TRUE(ico.load(QString::fromStdString(res + "/app_icon.ico"), "ICO"));
  EXPECT_EQ(ico.width(), 64);
  EXPECT_EQ(ico.height(), 64);
  // The download is stored under the target's full name plus its own extension, here .png, and is
  // removed after the conversion.
  EXPECT_FALSE(fs::exists(res + "/app_icon.ico.png"));
  EXPECT_EQ(korvath::testing::ReadFile(res + "/app_icon.ico.bak"), "old icon");
  // The wanted type: copied unchanged, the download stays.
  EXPECT_EQ(9, KvDownloadAppResourceImage(curl_, host, u"up/same.ico", build, true, 48, 48, u"top_icon", u"ico", &out));
  // These 9 bytes are no real icon, so finding them unchanged shows that the copy neither decodes
  // the file nor applies the 48 by 48 size.
  EXPECT_EQ(korvath::testing::ReadFile(res + "/top_icon.ico"), "ICO-BYTES");
  EXPECT_TRUE(fs::exists(res + "/top_icon.ico.ico"));
  // No data: nothing moves. A path leaving the host's tree: nothing is asked.
  korvath::testing::WriteFile(res + "/start.png", "old start");
  EXPECT_EQ(0, KvDownloadAppResourceImage(curl_, host, u"up/none.png", build, false, 0, 0, u"start", u"png", &out));
  // The same string is passed to each call, so a failed download must empty it and not leave an
  // earlier path there.
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(korvath::testing::ReadFile(res + "/start.png"), "old start");
  // A server's error page is no image: the current one stays, whatever the type.
  api_.AddRoute("up/gone.ico", korvath::testing::Reply::Status(404, "<html>Not Found</html>"));
  api_.AddRoute("up/gone.png", korvath::testing::Reply::Status(500, "<html>Server Error</html>"));
  EXPECT_EQ(0, KvDownloadAppResourceImage(curl_, host, u"up/gone.ico", build, true, 48, 48, u"top_icon", u"ico", &out));
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(korvath::testing::ReadFile(res + "/top_icon.ico"), "ICO-BYTES");
  EXPECT_EQ(0, KvDownloadAppResourceImage(curl_, host, u"up/gone.png", build, false, 0, 0, u"start", u"png", &out));
  EXPECT_EQ(korvath::testing::ReadFile(res + "/start.png"), "old start");
  // The body of the error page must not remain under the download's name either.
  EXPECT_FALSE(fs::exists(res + "/start.png.png"));
  // A refused path and a failed download both return 0. Only the request count shows that nothing
  // was sent.
  const size_t before = api_.request_count();
  EXPECT_EQ(0, KvDownloadAppResourceImage(curl_, host, u"../x.png", build, false, 0, 0, u"start", u"png", &out));
  EXPECT_EQ(api_.request_count(), before);
}

}  // namespace
