// Screen sharing and the log upload against the web-API stand-in: the
// collected log files, the archive and its password, the question, the
// report's fields and file parts, the errors; and the captioned screenshot.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../../dialogs/tests/cafe_dlg_fixture.h"
#include "login_info.h"
#include "message_boxes.h"
#include "platform/base/codepage.h"
#include "platform/kits/ximage.h"
#include "platform/ui/window.h"
#include "zip_archive.h"

namespace {

using namespace talvoro_test;
using korvath::testing::MessageBoxes;
using korvath::testing::MultipartPart;
using korvath::testing::RecordedRequest;
using korvath::testing::Reply;
namespace fs = std::filesystem;

void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

class StockViewShareTest : public CafeDlgTest {
 protected:
  void SetUp() override {
    CafeDlgTest::SetUp();
    LogInUser(42);
    LOGIN_INFO_SET_W(*view_->m_pLoginInfo, user_name, u"테스터");
    api_.AddRoute("stock/user_eq_pr_up",
                  Reply::Ok("{\"idx\":\"91\",\"err\":\"0\",\"msg\":\"ok\"}", "application/json"));
    // Only the test's own log files: the view's logs of today go.
    view_->CloseLogFiles();
    logs_ = fs::path(folder_) / "logs";
    for (const auto& entry : fs::directory_iterator(logs_)) fs::remove_all(entry.path());
  }
  std::vector<RecordedRequest> Reports() const { return api_.RequestsTo("stock/user_eq_pr_up"); }
  fs::path logs_;
};

TEST_F(StockViewShareTest, NoLogFilesAndUnknownKinds) {
  // Logs of yesterday and of six days ago are not taken (today is 2026-12-29).
  WriteFile(logs_ / "stock_trade_20261228.csv", "yesterday");
  WriteFile(logs_ / "stock_chart_20261223.csv", "six days");
  struct Case {
    int kind;
    int result;
    const char16_t* text;
  } cases[] = {
      {10, 5, u"로그파일이 존재하지 않습니다."},
      {2, 2, u"알수없는 에러가 발생했습니다. (HANDLE is NULL)"},
      {0, 2, u"알수없는 에러가 발생했습니다. (HANDLE is NULL)"},
  };
  for (const Case& c : cases) {
    MessageBoxes boxes;
    EXPECT_EQ(view_->ShareOrUploadLogs(c.kind, -1, 0), c.result) << c.kind;
    ASSERT_EQ(boxes.shown.size(), 1u) << c.kind;
    EXPECT_EQ(boxes.Last(), c.text);
    EXPECT_EQ(boxes.LastCaption(), u"ERROR");
  }
  EXPECT_TRUE(Reports().empty());
  EXPECT_FALSE(fs::exists(fs::path(folder_) / "temp" / "log.zip"));
}

TEST_F(StockViewShareTest, DeclinedNothingIsSent) {
  WriteFile(logs_ / "stock_trade_20261226.csv", "trades");
  MessageBoxes boxes;
  boxes.answer = IDNO;
  EXPECT_EQ(view_->ShareOrUploadLogs(10, -1, 0), 0);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.LastCaption(), u"QUESTION");
  EXPECT_EQ(boxes.Last().rfind(u"로그 1개를 개발자에게 전달할까요?.\n-----------------\n업로드될 로그파일 : ", 0), 0u);
  EXPECT_EQ(api_.request_count(), 0u);
}

TEST_F(StockViewShareTest, TheLogArchiveOpensWithThePasswordSent) {
  WriteFile(logs_ / "stock_chart_20261224.csv", "chart of the 24th");
  WriteFile(logs_ / "stock_trade_20261226.csv", "trades of the 26th");
  WriteFile(logs_ / "auto_trade_buy_signal_check_20261227.csv", "signals of the 27th");
  WriteFile(logs_ / "stock_trade_20261228.csv", "yesterday");
  view_->m_fnSharePasswordNumber = [] { return 0x1234ABCDu; };
  MessageBoxes boxes;
  EXPECT_EQ(view_->ShareOrUploadLogs(10, -1, 0), 0);
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_NE(boxes.shown[0].text.find(u"temp\\log.zip\n업로드될 화면파일 : \n"), std::u16string::npos);
  EXPECT_EQ(boxes.Last(), u"작업을 성공적으로 수행했습니다");
  EXPECT_EQ(boxes.LastCaption(), u"INFORMATION");
  const auto reports = Reports();
  ASSERT_EQ(reports.size(), 1u);
  const RecordedRequest& r = reports[0];
  EXPECT_EQ(r.Field("file_pwd").value_or(""), "1234ABCD305441741");
  EXPECT_EQ(r.Field("pr_type").value_or(""), "10");
  EXPECT_EQ(r.Field("nth").value_or(""), "-1");
  EXPECT_EQ(r.Field("f_cnt").value_or(""), "3");
  EXPECT_EQ(r.Field("tit").value_or(""), "앱 로그 분석 요청 - 42");
  EXPECT_EQ(r.Field("cts").value_or(""), "앱 로그 분석 요청(42)<br>{IMG}");
  EXPECT_EQ(r.Part("imgfile"), nullptr);
  EXPECT_EQ(r.Header("User-Agent").value_or(""), "TARVEL-PC-AGENT-TOOL-by HTTP");
  // The fields in their order, from op on (empty texts are not sent).
  std::vector<std::string> names;
  bool from = false;
  for (const auto& part : r.parts) {
    from = from || part.name == "op";
    if (from) names.push_back(part.name);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"op", "eq_idx", "eq2_idx", "eq3_idx", "file_pwd", "valid", "pr_type",
                                             "nth", "f_cnt", "tit", "cts", "profit_rate", "profit_rate_min",
                                             "profit_rate_max", "datafile"}));
  EXPECT_EQ(view_->m_strEqReportIdx, u"91");
  // The archive as it arrived, read with the platform's zip reader.
  const MultipartPart* data = r.Part("datafile");
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->filename, "log.zip");
  const fs::path copy = fs::path(folder_) / "arrived.zip";
  WriteFile(copy, data->content);
  const std::u16string zip = platform::Utf8ToWide(copy.string());
  struct Entry {
    const char16_t* name;
    const char* text;
  } entries[] = {{u"stock_chart_20261224.csv", "chart of the 24th"},
                 {u"stock_trade_20261226.csv", "trades of the 26th"},
                 {u"auto_trade_buy_signal_check_20261227.csv", "signals of the 27th"}};
  for (const Entry& e : entries) {
    BYTE* bytes = nullptr;
    const int n = GfxUnzipFileData(zip.c_str(), e.name, "1234ABCD305441741", &bytes);
    ASSERT_GT(n, 0) << U(e.name);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), static_cast<size_t>(n)), e.text);
    std::free(bytes);
  }
  BYTE* bytes = nullptr;
  EXPECT_LE(GfxUnzipFileData(zip.c_str(), u"stock_trade_20261226.csv", "1234ABCD", &bytes), 0);
  std::free(bytes);
  EXPECT_LE(GfxUnzipFileData(zip.c_str(), u"stock_trade_20261228.csv", "1234ABCD305441741", &bytes), 0);
  std::free(bytes);
}

// Without a number given, each upload draws its own: "%X%d" of one number.
TEST_F(StockViewShareTest, PasswordsComeFromTheRandomSource) {
  WriteFile(logs_ / "stock_trade_20261226.csv", "trades");
  MessageBoxes boxes;
  std::vector<std::string> sent;
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(view_->ShareOrUploadLogs(10, -1, 0), 0);
    const auto reports = Reports();
    ASSERT_EQ(reports.size(), static_cast<size_t>(i + 1));
    sent.push_back(reports.back().Field("file_pwd").value_or(""));
  }
  EXPECT_NE(sent[0], sent[1]);
  for (const std::string& pwd : sent) {
    bool formed = false;
    for (size_t cut = 1; cut < pwd.size() && !formed; ++cut) {
      const std::string hex = pwd.substr(0, cut), dec = pwd.substr(cut);
      formed = hex.find_first_not_of("0123456789ABCDEF") == std::string::npos &&
               dec.find_first_not_of("0123456789") == std::string::npos &&
               std::strtoull(hex.c_str(), nullptr, 16) == std::strtoull(dec.c_str(), nullptr, 10) &&
               std::to_string(std::strtoull(dec.c_str(), nullptr, 10)) == dec;
    }
    EXPECT_TRUE(formed) << pwd;
  }
}

TEST_F(StockViewShareTest, TradeAndAccountSharesPostTheirTitlesAndPictures) {
  struct Case {
    int kind;
    const char* title;
    const char* contents;
    const char16_t* question;
    const char16_t* png;
  } cases[] = {
      {1, "거래내역 결과(테스터)", "거래내역 결과(테스터)<br>{IMG}", u"자동 주문 내역을 친구들에게 자랑할까요?",
       u"capture_trade_result.png"},
      {3, "내 계좌 내역", "내 계좌 내역<br>{IMG}", u"내 계좌 내역을 친구들에게 자랑할까요?", u"capture_my_acc.png"},
  };
  for (const Case& c : cases) {
    api_.ClearRequests();
    MessageBoxes boxes;
    EXPECT_EQ(view_->ShareOrUploadLogs(c.kind, 1, 1), 0) << c.kind;
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0].text.rfind(c.question, 0), 0u);
    EXPECT_NE(boxes.shown[0].text.find(c.png), std::u16string::npos);
    const auto reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    const RecordedRequest& r = reports[0];
    EXPECT_EQ(r.Field("tit").value_or(""), c.title);
    EXPECT_EQ(r.Field("cts").value_or(""), c.contents);
    EXPECT_EQ(r.Field("pr_type").value_or(""), std::to_string(c.kind));
    EXPECT_EQ(r.Field("nth").value_or(""), "1");
    EXPECT_EQ(r.Field("f_cnt").value_or(""), "0");
    EXPECT_FALSE(r.Field("file_pwd").has_value());
    EXPECT_EQ(r.Part("datafile"), nullptr);
    const MultipartPart* image = r.Part("imgfile");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(platform::Utf8ToWide(image->filename), c.png);
    EXPECT_EQ(image->content.substr(0, 4), "\x89PNG");
  }
  // The server's error number is shown and handed back.
  api_.AddRoute("stock/user_eq_pr_up", Reply::Ok("{\"idx\":\"\",\"err\":\"7\",\"msg\":\"no\"}", "application/json"));
  MessageBoxes boxes;
  EXPECT_EQ(view_->ShareOrUploadLogs(3, 1, 1), 7);
  EXPECT_EQ(boxes.Last(), u"에러(7)가 발생했습니다.");
  EXPECT_EQ(boxes.LastCaption(), u"ERROR");
}

// The caption's box starts 310 pixels left of the right edge, at the left
// edge when the picture is narrower.
TEST_F(StockViewShareTest, TheCaptionSitsAtTheRightOrAtXZero) {
  HWND window = view_->m_wndLog.m_hWnd;
  ASSERT_NE(window, nullptr);
  const std::u16string temp = view_->m_strExeFolder + u"temp\\";
  const std::u16string bmp = temp + u"t.bmp", png = temp + u"t.png";
  auto isBack = [](const RGBQUAD& p) { return p.rgbRed == 0 && p.rgbGreen == 80 && p.rgbBlue == 160; };
  struct Case {
    int width;
    long boxLeft;
  } cases[] = {{200, 0}, {500, 190}};
  for (const Case& c : cases) {
    ASSERT_TRUE(::MoveWindow(window, 0, 0, c.width, 140, TRUE));
    ASSERT_EQ(view_->CaptureSharePng(window, bmp, png), 0) << c.width;
    CxImage image;
    ASSERT_TRUE(image.Load(png.c_str(), CXIMAGE_FORMAT_PNG));
    ASSERT_EQ(image.GetWidth(), static_cast<DWORD>(c.width));
    EXPECT_TRUE(isBack(image.GetPixelColor(c.boxLeft + 1, 71))) << c.width;
    EXPECT_FALSE(isBack(image.GetPixelColor(c.boxLeft + 1, 68))) << c.width;  // above the box
    if (c.boxLeft > 0) {
      EXPECT_FALSE(isBack(image.GetPixelColor(c.boxLeft - 2, 71)));
    }
  }
  EXPECT_EQ(view_->CaptureSharePng(nullptr, bmp, png), 1);
  // A BMP that cannot be written: the capture failed.
  EXPECT_EQ(view_->CaptureSharePng(window, u"/nonexistent/dir/t.bmp", png), 1);
}

}  // namespace
