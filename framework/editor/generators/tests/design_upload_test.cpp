// The design upload (command 394) end to end: the VC++ generation's design-zip
// step packs the workbook's design beside it under a fresh password, and the
// archive and its password reach the web-API stand-in; the archive is read
// back with unzip.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app_run_setting.h"
#include "editor_fixture.h"
#include "generator_test_support.h"
#include "login_info.h"
#include "message_boxes.h"
#include "png9_editor_dlg.h"
#include "run_settings.h"
#include "test_env.h"
#include "test_helpers.h"
#include "webapi_standin.h"

namespace {

using namespace gentest;
using korvath::testing::Reply;

class DesignUploadTest : public korvath::testing::EditorDialogTest<> {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(MakeEditorDialog("design-upload"));
    book_ = dir_ + "/ui_guide.xlsx";
    ASSERT_NO_FATAL_FAILURE(MakeLayoutBook(book_, dir_,
                                           {{u"HOME", u"HomeWnd", u"Home", U16(dir_ + "/out"), {}},
                                            {u"SETUP", u"SetupWnd", u"Setup", U16(dir_ + "/out"), {}}}));
    ASSERT_TRUE(api_.Start()) << api_.last_error();
    settings_.sid = Heap(u"SITE1");
    settings_.owner = Heap(u"OWN");
    settings_.biz_key = Heap(u"BIZ");
    settings_.web_api_url = Heap(U16(api_.base_url() + "/api"));
    settings_.server_script_type = 3;
    login_.user_idx = 3;
    LOGIN_INFO_SET_W(login_, login_id, u"dev01");
    delete dlg_;
    dlg_ = new CPng9EditorDlg(nullptr, &login_, &settings_, nullptr);
    dlg_->SetExeDir(U16(dir_ + "/").c_str());
    ASSERT_TRUE(dlg_->Create(nullptr));
    CPng9EditorDlg::s_pfnDesignZip = &CPng9EditorDlg::PackDesignForUpload;
  }
  void TearDown() override {
    api_.Stop();
    EditorDialogTest::TearDown();
    GfxClearAppRunSettings(&settings_, 0);
  }
  std::string book_;
  login_info_s login_{};
  korvath::testing::WebApiStandIn api_;
};

TEST_F(DesignUploadTest, PacksTheDesignAndUploadsItWithItsPassword) {
  api_.AddRoute("stock/user_eq_pr_up", Reply::Ok("{\"err\":0,\"idx\":3}", "application/json"));
  WriteFile(dir_ + "/bg.png", "not a picture");  // listed by the cut as the groups' background
  dlg_->SetDocPath(U16(book_).c_str());
  korvath::testing::MessageBoxes boxes;
  ASSERT_TRUE(dlg_->RouteCommand(394, 0));
  ASSERT_EQ(boxes.shown.size(), 2u) << U8(boxes.Last());
  const std::string zip = dir_ + "/_app_design_files.zip";
  EXPECT_NE(boxes.shown[0].text.find(U16("경로 : " + zip)), std::u16string::npos) << U8(boxes.shown[0].text);
  EXPECT_EQ(boxes.LastCaption(), u"INFORMATION") << U8(boxes.Last());

  // What arrived: the archive as made, its password in the "%X%d" form, the file count.
  const auto requests = api_.RequestsTo("stock/user_eq_pr_up");
  ASSERT_EQ(requests.size(), 1u);
  const auto& r = requests[0];
  const std::string pwd = r.Field("file_pwd").value_or("");
  EXPECT_TRUE(korvath::testing::IsHexThenDecimalOfOneNumber(pwd)) << pwd;
  ASSERT_NE(r.Part("datafile"), nullptr);
  EXPECT_EQ(r.Part("datafile")->content, ReadFile(zip));
  for (const auto& b : boxes.shown) EXPECT_EQ(b.text.find(U16(pwd)), std::u16string::npos);

  // The received archive lists the workbook, relative to its folder, and opens only with the password.
  const std::string got = dir_ + "/received.zip";
  std::ofstream(got, std::ios::binary) << r.Part("datafile")->content;
  const std::string list = korvath::testing::Shell("unzip -v '" + got + "'");
  EXPECT_NE(list.find(" ui_guide.xlsx\n"), std::string::npos) << list;
  EXPECT_NE(list.find(" bg.png\n"), std::string::npos) << list;
  EXPECT_EQ(r.Field("f_cnt").value_or(""), "2");
  EXPECT_NE(list.find(" 2 files"), std::string::npos) << list;
  EXPECT_NE(korvath::testing::Shell("unzip -P '" + pwd + "' -t '" + got + "'").find("No errors"), std::string::npos);
  EXPECT_EQ(korvath::testing::Shell("unzip -P 'wrong' -t '" + got + "'").find("No errors"), std::string::npos);
}

TEST_F(DesignUploadTest, WithoutTheCompanyKeyNothingIsPackedOrSent) {
  free(settings_.biz_key);
  settings_.biz_key = nullptr;
  dlg_->SetDocPath(U16(book_).c_str());
  korvath::testing::MessageBoxes boxes;
  ASSERT_TRUE(dlg_->RouteCommand(394, 0));
  EXPECT_EQ(boxes.Last(), u"리소스 파일이 없습니다.\n엑셀 파일을 확인 부탁드립니다.");
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/_app_design_files.zip"));
  EXPECT_EQ(api_.request_count(), 0u);
}

}  // namespace
