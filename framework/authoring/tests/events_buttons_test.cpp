// The menu tree's cell buttons of the column-definition dialog: the image
// upload against the web-API stand-in (what is sent, what is refused, the
// temporary file of a fetched picture, the answers shown), the module DLL and
// image pickers and the child row.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app_run_setting.h"
#include "coldef_menu_records.h"
#include "login_info.h"
#include "message_boxes.h"
#include "platform/base/codepage.h"
#include "platform/fs/path.h"
#include "platform/ui/msgbox.h"
#include "plugin_coldef_dlg.h"
#include "report_list_scaffold.h"
#include "test_env.h"
#include "webapi_standin.h"

namespace {

using korvath::testing::MessageBoxes;
using korvath::testing::Reply;
using korvath::testing::WebApiTest;

// The explicit length 20 is the 8-byte PNG signature plus twelve filler characters. Nothing after
// the signature is real picture data, so an upload that accepts this string cannot depend on
// decoding the image. If the text changes, the count must change with it.
const std::string kPng("\x89PNG\r\n\x1a\nIHDR-picture", 20);
// Four leading JPEG bytes plus eleven filler characters make 15. The banner test expects the
// extension .jpg from these bytes.
const std::string kJpeg("\xFF\xD8\xFF\xE0-jpeg-bytes", 15);
// The error number decides the outcome: 0 is shown as Success and returned as 0, while the replies
// test shows 1403 ending as Failed.
const char* const kOk = "<data add_cnt=\"1\"><error num=\"0\">ok</error></data>";

std::u16string S(const CString& s) { return std::u16string(s.GetString()); }

// Builds a depth-2 row of company 3 under group 11, varying just the index and the two picture
// cells. The caller gets a raw pointer and must hand the record to a child list, as Module() does.
CVexaColDefReportRecord* ModuleRow(int index, LPCTSTR imageRef, LPCTSTR banner) {
  return new CVexaColDefReportRecord(index, 3, 1, 11, 1, 2, 1, u"Sales", u"", u"", u"", u"", u"", u"", u"", u"", u"",
                                     u"", u"", u"", u"", u"", u"", 90, 60, 3, 0, RGB(255, 255, 255), 0, 0, 0, 1, 0, u"",
                                     imageRef, banner, 0);
}

class EventsButtonsTest : public WebApiTest {
 protected:
  void SetUp() override {
    WebApiTest::SetUp();
    dir_ = korvath::testing::MakeTempDir("events_buttons");
    user_.com_idx = 3;
    user_.user_idx = 7;
    user_.level = 90;
    const std::u16string id = u"dev.kim";
    std::copy(id.begin(), id.end(), user_.login_id);
    // Like the login id above, the key is copied without a terminating zero, so the text relies on
    // the value-initialised structure for its end. Both must fit their arrays, because std::copy
    // checks no bounds.
    std::copy(key_.begin(), key_.end(), settings_.http_c_api_key);
    settings_.http_c_api_uidx = 44;
    dlg_.SetUserInfo(&user_);
    dlg_.SetUpGrids();
    GfxSetReportListScriptHost(platform::Utf8ToWide(api_.base_url()).c_str());
    // Index and group index are both 11 here, so an expected 11 in a request or file name does not
    // tell which of the two supplied it.
    group_ = new CVexaColDefReportRecord(11, 3, 1, 11, 1, 1, 1, u"Sales", u"", u"", u"Sales", u"", u"", u"", u"", u"",
                                         u"", u"", u"", u"", u"", u"", u"", 90, 60, 0, 0, RGB(255, 255, 255), 0, 0, 0,
                                         1, 0, u"", u"", u"", 0);
    dlg_.m_wndMenuGrid.AddRecord(group_);
  }
  void TearDown() override {
    GfxSetReportListScriptHost(nullptr);
    WebApiTest::TearDown();
  }
  // Binary mode keeps the CR LF inside the PNG signature unchanged on every platform. The stream
  // is a temporary, so the file is flushed and closed before the path is returned. Folders named
  // in the argument must already exist, since ofstream creates none.
  std::u16string File(const std::string& name, const std::string& bytes) {
    std::ofstream(dir_ + "/" + name, std::ios::binary) << bytes;
    return platform::Utf8ToWide(dir_ + "/" + name);
  }
  // Each call adds another row with the same index 120, so tests that loop collect siblings and
  // must work with the returned pointer instead of looking the row up by index. Populate() then
  // rebuilds the rows from the records.
  CVexaColDefReportRecord* Module(LPCTSTR imageRef, LPCTSTR banner) {
    CVexaColDefReportRecord* m = ModuleRow(120, imageRef, banner);
    group_->GetChilds()->Add(m);
    dlg_.m_wndMenuGrid.Populate();
    return m;
  }
  // Presses the cell's button as the grid reports it.
  LRESULT Press(CVexaColDefReportRecord* record, int column, int pressedIcon = -1) {
    CMyReportCtrl& grid = dlg_.m_wndMenuGrid;
    // The row search below goes through the populated rows, so children added since the last call
    // have to be brought in first.
    grid.Populate();
    CXTPReportRecordItem* item = record->GetItem(column);
    CXTPReportRecordItemControl* control =
        item->HasItemControls() && item->GetItemControls()->GetSize() > 0 ? item->GetItemControls()->GetAt(0) : nullptr;
    if (!control) {
      // A cell without a button still needs a control to name in the notification, so one is added
      // with the column number as its icon for state 0.
      control = item->GetItemControls()->AddControl();
      control->SetIconIndex(0, column);
    }
    // State 1 holds the icon that the child-row button is told apart by. With the default -1 it is
    // left as it was, and a reused control keeps the icon of an earlier press.
    if (pressedIcon >= 0) control->SetIconIndex(1, pressedIcon);
    XTP_NM_REPORTITEMCONTROL nm{};
    nm.hdr.idFrom = IDC_COLDEF_MENU_GRID;
    nm.hdr.code = XTP_NM_REPORT_ITEMBUTTONCLICK;
    for (int i = 0; i < grid.GetRows()->GetCount(); ++i)
      if (grid.GetRows()->GetAt(i)->GetRecord() == record) nm.pRow = grid.GetRows()->GetAt(i);
    // Columns are matched by item index, because their place in the list need not equal the cell
    // number. If nothing matches, pColumn stays null from the initialisation.
    for (int i = 0; i < grid.GetColumns()->GetCount(); ++i)
      if (grid.GetColumns()->GetAt(i)->GetItemIndex() == column) nm.pColumn = grid.GetColumns()->GetAt(i);
    nm.pItem = item;
    nm.pItemControl = control;
    // A starting value that makes an unwritten result recognisable: if the handler leaves it
    // alone, -5 comes back.
    LRESULT result = -5;
    EXPECT_TRUE(dlg_.OnGridNotify(IDC_COLDEF_MENU_GRID, &nm.hdr, &result));
    return result;
  }
  // Waits briefly: the upload runs on this thread, so what arrived has arrived.
  std::vector<korvath::testing::RecordedRequest> Posts() { return api_.RequestsTo("design-upload-ex"); }

  std::string dir_;
  std::u16string key_ = u"api-key-1";
  login_info_s user_{};
  app_run_setting_s settings_{};
  // Declared after settings_, whose address it takes, so the settings are constructed before the
  // dialog and destroyed after it.
  CPlugInColDefDlg dlg_{nullptr, &settings_, nullptr};
  // A plain pointer to the record that SetUp hands to the menu grid; the fixture does not delete
  // it.
  CVexaColDefReportRecord* group_ = nullptr;
  MessageBoxes boxes_;
};

// Goes through the button press, so it covers the whole way from the notification to the request
// and the answer box.
TEST_F(EventsButtonsTest, LocalPictureIsPostedWithItsFields) {
  api_.AddRoute("design-upload-ex.aspx", Reply::Ok(kOk));
  const std::u16string png = File("logo.png", kPng);
  CVexaColDefReportRecord* m = Module(png.c_str(), u"");
  Press(m, COLDEF_MENU_CELL_IMAGE_REF);
  // Kept in a local because Posts() returns by value and the reference taken below points into it.
  const auto posts = Posts();
  ASSERT_EQ(posts.size(), 1u);
  const auto& post = posts[0];
  EXPECT_EQ(post.method, "POST");
  EXPECT_EQ(post.path, "/api/app/design-upload-ex.aspx");
  EXPECT_EQ(post.Header("User-Agent").value_or(""),
            "Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 10.0; WOW64; Trident/7.0; NP02; rv:11.0) like Gecko");
  const auto* part = post.Part("menu_img");
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(part->content, kPng);
  EXPECT_EQ(part->filename, "logo.png");
  // The JPEG banner test expects the same text, so this is a fixed list and not the extension of
  // the file sent.
  EXPECT_EQ(post.Field("menu_img_ext").value_or(""), ".PNG.JPG.");
  EXPECT_EQ(post.Field("rsp").value_or(""), "xml");
  EXPECT_EQ(post.Field("grp").value_or(""), "11");
  EXPECT_EQ(post.Field("mn").value_or(""), "120");
  EXPECT_EQ(post.Field("uid").value_or(""), "dev.kim");
  // The banner cell is empty and was not the one pressed, so no part goes out for it.
  EXPECT_EQ(post.Part("banner_img"), nullptr);
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(boxes_.Last(), u"Success");
  EXPECT_EQ(boxes_.LastCaption(), u"INFORMATION");
  EXPECT_TRUE(std::filesystem::exists(platform::WideToUtf8(png)));  // the user's own file stays
}

TEST_F(EventsButtonsTest, FetchedBannerGoesUnderANameOfItsContent) {
  // The address ends in a script name: the temporary file is named by what came back.
  api_.AddRoute("pics/banner.php", Reply::Ok(kJpeg, "application/octet-stream"));
  api_.AddRoute("design-upload-ex.aspx", Reply::Ok(kOk));
  // The query carries encoded path separators and another extension. The expected name,
  // tarvel_banner_img_11_120.jpg, uses neither: it is made of the cell's kind, the numbers 11 and
  // 120, and an extension that follows the JPEG bytes, although the reply is typed as
  // octet-stream.
  const std::u16string url = platform::Utf8ToWide(api_.url("/pics/banner.php?x=..%2F..%2Fevil.sh"));
  CVexaColDefReportRecord* m = Module(u"", url.c_str());
  // Called directly and not through Press(), so that the upload's own return value can be checked.
  EXPECT_EQ(dlg_.UploadMenuImage(m, COLDEF_MENU_CELL_BANNER), 0);
  const auto gets = api_.RequestsTo("pics/banner.php");
  ASSERT_EQ(gets.size(), 1u);
  EXPECT_EQ(gets[0].Header("User-Agent").value_or(""), "TARVEL-PC-AGENT-TOOL-by HTTP");
  EXPECT_EQ(gets[0].Header("X-TARVEL-API-Key").value_or(""), "api-key-1");
  EXPECT_EQ(gets[0].Header("X-TARVEL-API-UserIndex").value_or(""), "44");
  const auto posts = Posts();
  ASSERT_EQ(posts.size(), 1u);
  const auto* part = posts[0].Part("banner_img");
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(part->filename, "tarvel_banner_img_11_120.jpg");
  EXPECT_EQ(part->content, kJpeg);
  EXPECT_EQ(posts[0].Field("banner_img_ext").value_or(""), ".PNG.JPG.");
  // The fetched copy does not outlive the upload.
  EXPECT_FALSE(std::filesystem::exists(platform::WideToUtf8(S(CPlugInColDefDlg::TempImagePath(11, 120, 2)))));
}

TEST_F(EventsButtonsTest, WhatIsNotAPictureOverTheWebIsNeverSent) {
  // The upload route is answered here too, so a picture posted by mistake would be received and
  // recorded instead of failing unnoticed.
  api_.AddRoute("design-upload-ex.aspx", Reply::Ok(kOk));
  api_.AddRoute("page.html", Reply::Ok("<html>not a picture</html>", "text/html"));
  // The body is a valid PNG start, so the refusal can come only from the 404 status and not from
  // the content check.
  api_.AddRoute("gone.png", Reply::Status(404, std::string(kPng)));
  struct Case {
    std::u16string cell;
    size_t gets;  // requests the fetch made
  } cases[] = {
      {u"a.png", 0},                                    // five characters: nothing happens
      {File("fake.png", "GIF89a-not-png-or-jpeg"), 0},  // a local file that is not a picture
      {File("text.jpg", "plain text"), 0},
      {platform::Utf8ToWide(dir_ + "/missing.png"), 0},  // no such file
      {platform::Utf8ToWide(dir_), 0},                   // a folder
      {u"ftp://127.0.0.1/pics/a.png", 0},                // other schemes are not fetched
      {u"file:///etc/passwd", 0},
      {platform::Utf8ToWide(api_.url("/page.html")), 1},  // fetched, but not a picture
      {platform::Utf8ToWide(api_.url("/gone.png")), 1},   // a failed fetch
  };
  for (const Case& c : cases) {
    api_.ClearRequests();
    CVexaColDefReportRecord* m = Module(c.cell.c_str(), u"");
    EXPECT_EQ(dlg_.UploadMenuImage(m, COLDEF_MENU_CELL_IMAGE_REF), -1) << platform::WideToUtf8(c.cell);
    // This counts requests of every kind, so 1 means the fetch alone and 0 means the cell was
    // turned down before anything went out.
    EXPECT_EQ(api_.request_count(), c.gets) << platform::WideToUtf8(c.cell);
    EXPECT_TRUE(Posts().empty()) << platform::WideToUtf8(c.cell);
  }
  // Checked once after the loop: none of the refusals may open a box.
  EXPECT_TRUE(boxes_.shown.empty());
}

TEST_F(EventsButtonsTest, RepliesShownAsSuccessFailedOrNothing) {
  const std::u16string png = File("p.png", kPng);
  struct Case {
    Reply reply;
    // The expected return value: the number from the reply's error element, 1 for a reply that is
    // not XML, and -1 when the HTTP request itself fails, which is also the case without a box.
    int error;
    const char16_t* shown;  // null: no box
    const char16_t* caption;
  } cases[] = {
      {Reply::Ok(kOk), 0, u"Success", u"INFORMATION"},
      {Reply::Ok("<data><error num=\"1403\">denied</error></data>"), 1403, u"Failed", u"ERROR"},
      {Reply::Ok("not xml at all"), 1, u"Failed", u"ERROR"},
      {Reply::Status(500, ""), -1, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    // Routes and boxes both carry over between rounds, so they are emptied to let each case see
    // just its own reply and its own box.
    api_.ClearRoutes();
    api_.AddRoute("design-upload-ex.aspx", c.reply);
    boxes_.shown.clear();
    CVexaColDefReportRecord* m = Module(png.c_str(), u"");
    EXPECT_EQ(dlg_.UploadMenuImage(m, COLDEF_MENU_CELL_IMAGE_REF), c.error);
    if (c.shown) {
      ASSERT_EQ(boxes_.shown.size(), 1u);
      EXPECT_EQ(boxes_.Last(), c.shown);
      EXPECT_EQ(boxes_.LastCaption(), c.caption);
      // The mask separates the icon bits from the button bits in the box type.
      EXPECT_EQ(boxes_.shown[0].type & MB_ICONMASK, c.error == 0 ? MB_ICONINFORMATION : MB_ICONERROR);
    } else {
      EXPECT_TRUE(boxes_.shown.empty());
    }
  }
}

TEST_F(EventsButtonsTest, ModuleDllFillsTheModuleRow) {
  const std::string settings = dir_ + "/Settings";
  std::filesystem::create_directories(settings + "/plugins");
  // Two bytes do not make a loadable library, so the values expected below have to come from the
  // chosen path alone.
  const std::u16string dll = File("Settings/plugins/Acme.dll", "MZ");
  // The folder of this file is the base for the module link: Settings/plugins/Acme.dll becomes
  // plugins/Acme.dll. The file itself is not created.
  const std::u16string settingsFile = platform::Utf8ToWide(settings + "/app-settings.db");
  std::copy(settingsFile.begin(), settingsFile.end(), dlg_.m_szSettingsFile);
  CVexaColDefReportRecord* m = Module(u"", u"");
  // A title typed beforehand, to show that picking a DLL fills the other titles with Acme but
  // leaves this one.
  m->SetTextValue(COLDEF_MENU_CELL_TITLE_THA, u"ไทย");
  // Row and group both start unused, so the checks at the end prove that the pick switches on the
  // parent as well as the row.
  m->SetUse(0);
  group_->SetUse(0);
  std::vector<std::u16string> filters;
  bool answer = false;
  // The hook replaces the file dialog and captures locals by reference, so it has to be removed
  // before the test returns. Changing answer between presses switches it from cancel to a choice.
  platform::ui::SetFileDialogTestHook([&](const platform::ui::FileDialogRequest& r, std::vector<std::u16string>& out) {
    EXPECT_TRUE(r.open);
    for (const auto& f : r.filters) filters.push_back(f.first + u"|" + f.second);
    if (answer) out.push_back(dll);
    return answer;
  });
  Press(m, COLDEF_MENU_CELL_MODULE);  // cancelled: nothing changes
  EXPECT_EQ(S(m->GetCode()), u"");
  EXPECT_FALSE(m->IsModified());
  // Has to stand before the second press, which appends its filters to the same list.
  ASSERT_EQ(filters.size(), 2u);
  EXPECT_EQ(filters[0], u"DLL files (*.dll)|*.dll");
  answer = true;
  Press(m, COLDEF_MENU_CELL_MODULE);
  platform::ui::SetFileDialogTestHook(nullptr);
  EXPECT_EQ(platform::NativePath(S(m->GetAbsPath())), platform::WideToUtf8(dll));  // the system form of the path
  EXPECT_EQ(S(m->GetModuleLink()), u"plugins/Acme.dll");
  EXPECT_EQ(S(m->GetCode()), u"Acme");
  // Derived from the DLL's base name; no such picture exists in this test.
  EXPECT_EQ(S(m->GetImagePath()), u"../res/Acme.png");
  for (int t : {9, 10, 11, 12, 13}) EXPECT_EQ(S(m->GetTextValue(t)), u"Acme") << t;
  EXPECT_EQ(S(m->GetTextValue(COLDEF_MENU_CELL_TITLE_THA)), u"ไทย");
  EXPECT_EQ(m->IsUse(), 1);
  EXPECT_TRUE(m->IsModified());
  EXPECT_EQ(group_->IsUse(), 1);
  EXPECT_TRUE(group_->IsModified());
}

TEST_F(EventsButtonsTest, ImagePickerAndChildRow) {
  const std::string settings = dir_ + "/Settings";
  std::filesystem::create_directories(settings + "/res");
  const std::u16string png = File("Settings/res/orders.png", kPng);
  const std::u16string settingsFile = platform::Utf8ToWide(settings + "/app-settings.db");
  std::copy(settingsFile.begin(), settingsFile.end(), dlg_.m_szSettingsFile);
  CVexaColDefReportRecord* m = Module(u"", u"");
  platform::ui::SetFileDialogTestHook([&](const platform::ui::FileDialogRequest& r, std::vector<std::u16string>& out) {
    EXPECT_EQ(r.filters.at(0).second, u"*.png;*.jpg;*.bmp");
    out.push_back(png);
    return true;
  });
  Press(m, COLDEF_MENU_CELL_IMAGE);
  platform::ui::SetFileDialogTestHook(nullptr);
  EXPECT_EQ(platform::NativePath(S(m->GetAbsImagePath())), platform::WideToUtf8(png));
  const std::u16string relative = S(m->GetImagePath());
  // The exact form of the relative path is left open: it must contain the file name and, by the
  // next check, not start at the root.
  EXPECT_NE(relative.find(u"orders.png"), std::u16string::npos);
  EXPECT_NE(relative[0], u'/');
  EXPECT_TRUE(m->IsModified());
  EXPECT_TRUE(group_->IsModified());

  // The child-row button: a sub-menu row of the second group 2 for icon 1, 3 for any other.
  for (auto [icon, second] : {std::pair<int, int>{1, 2}, {7, 3}}) {
    // Children pile up over the two rounds, so the old count is also the index of the row just
    // added: 0 for icon 1, then 1 for icon 7.
    const int before = m->GetChilds()->GetCount();
    Press(m, COLDEF_MENU_CELL_TITLE_KOR, icon);
    ASSERT_EQ(m->GetChilds()->GetCount(), before + 1);
    auto* child = static_cast<CVexaColDefReportRecord*>(m->GetChilds()->GetAt(before));
    EXPECT_EQ(child->GetGroupNumber(), second);
    // One level below its module, which has depth 2.
    EXPECT_EQ(child->GetDepth(), 3);
    EXPECT_EQ(child->GetGroupIndex(), 1);
    EXPECT_EQ(child->IsUse(), 0);
    EXPECT_EQ(child->IsOnTop(), 1);
    EXPECT_EQ(child->GetStyle(), 0);
    EXPECT_EQ(child->GetCompany(), 3);
    // A newly added row counts as unmodified until it is edited.
    EXPECT_FALSE(child->IsModified());
    EXPECT_TRUE(m->IsExpanded());
  }
  // Other columns do nothing.
  const int children = m->GetChilds()->GetCount();
  Press(m, COLDEF_MENU_CELL_SUB_MODULES);
  EXPECT_EQ(m->GetChilds()->GetCount(), children);
  EXPECT_TRUE(api_.requests().empty());
}

}  // namespace
