// The lecture manager offscreen against the web-API stand-in: its settings,
// toolbar and combos, the lecture and TOC fetches on the wire with the rows
// they make, the layout and splitter, the ffmpeg lookup, the delete question,
// the phone check and the product-page helpers.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "business_test_env.h"
#include "file_upload_dlg.h"
#include "platform/sys/profile.h"
#include "platform/sys/registry.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/window.h"
#include "window_helpers.h"

using namespace korvath::testing;
namespace fs = std::filesystem;

namespace {

std::string U8(const CString& s) { return platform::WideToUtf8(std::u16string(s.GetString(), s.GetLength())); }

constexpr char kLectures[] =
    "<data><error num=\"0\"/>"
    "<groups><group idx=\"3\" title=\"Math\"/><group idx=\"4\" title=\"Art\"/></groups>"
    "<grades><grade idx=\"2\" title=\"G2\"/></grades><types><type idx=\"6\" title=\"T6\"/></types><items>"
    "<item idx=\"10\" co=\"9\" cate-idx=\"3\" title=\"Calculus\" price=\"12000\" price-dc=\"500\" valid=\"1\"/>"
    "<item idx=\"12\" co=\"9\" cate-idx=\"4\" title=\"Drawing\"/>"
    "</items></data>";
constexpr char kToc[] =
    "<data><error num=\"0\"/><items mov-base-url=\"https://m/\">"
    "<item idx=\"5\" p-idx=\"10\" seq=\"1\" title=\"one\"/><item idx=\"6\" p-idx=\"10\" seq=\"7\" title=\"two\"/>"
    "</items></data>";

class FileUploadDlgTest : public BusinessApiTest {
 protected:
  void SetUp() override {
    BusinessApiTest::SetUp();
    dir_ = fs::temp_directory_path() / ("fud_test_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    platform::SetRegistryFileForTesting((dir_ / "registry.db").string());
    login_.level = 4;
    LOGIN_INFO_SET_W(login_, user_name, u"Kim");
    LOGIN_INFO_SET_W(login_, p_groups, u"1:Shoes;2:Bags");
    settings_.language_type = 1;
    api_.AddRoute("product/item_list", Reply::Ok(kLectures));
    api_.AddRoute("product/my_list", Reply::Ok(kLectures));
    api_.AddRoute("product/toc_list", Reply::Ok(kToc));
    ASSERT_TRUE(parent_.CreateEx(0, AfxRegisterWndClass(0), u"host", WS_POPUP | WS_VISIBLE, 0, 0, 1200, 900, nullptr,
                                 0));
    platform::ui::SetMessageBoxTestHook([this](const platform::ui::MessageBoxRequest& r) {
      boxes_.push_back(platform::WideToUtf8(r.text));
      captions_.push_back(platform::WideToUtf8(r.caption));
      return answer_;
    });
  }
  void TearDown() override {
    dlg_.reset();
    parent_.DestroyWindow();
    platform::ui::SetMessageBoxTestHook(nullptr);
    platform::SetRegistryFileForTesting("");
    std::error_code ec;
    fs::remove_all(dir_, ec);
    BusinessApiTest::TearDown();
  }
  // Made and created, not yet shown.
  void Make() {
    dlg_ = std::make_unique<CFileUploadDlg>(&parent_, 0, 0, 0);
    dlg_->SetUserInfo(&login_);
    dlg_->SetAppRunSettingInfo(&settings_);
    ASSERT_TRUE(dlg_->Create(&parent_));
  }
  // The fetch requests for the product list, in order.
  std::vector<RecordedRequest> ListRequests(const char* keyword = "product/item_list") {
    return api_.RequestsTo(keyword);
  }
  bool Visible(CXTPControl* c) { return c && c->IsVisible(); }
  static bool Shown(CWnd& w) { return (::GetWindowLong(w.GetSafeHwnd(), GWL_STYLE) & WS_VISIBLE) != 0; }

  fs::path dir_;
  CWnd parent_;
  std::unique_ptr<CFileUploadDlg> dlg_;
  std::vector<std::string> boxes_, captions_;
  int answer_ = IDNO;
};

TEST_F(FileUploadDlgTest, SettingsLoadWithDefaultsAndClampAndRoundTrip) {
  {
    CFileUploadDlg dlg;
    EXPECT_EQ(dlg.m_nTrackerPos, 400);
    EXPECT_EQ(dlg.m_nVerTrackerPosX, 200);
    EXPECT_EQ(dlg.m_nHorTrackerPosY, 200);
    EXPECT_EQ(dlg.m_nCurSubType, 1);
    EXPECT_EQ(dlg.m_nFileLimitSize, 50);
    EXPECT_EQ(dlg.m_nItemWxH, 100);
    EXPECT_EQ(dlg.m_bOnSaleOnly, 1);
    EXPECT_EQ(dlg.m_nMp3BitRate, 192);
    EXPECT_EQ(dlg.GetProductTypeMask(), 0xFFFF);
    EXPECT_TRUE(dlg.m_szLocalRepoDir.IsEmpty());
  }
  // Stored values, and an output size under 50 taken as 50.
  struct Case {
    int stored, loaded;
  } cases[] = {{30, 50}, {1, 50}, {0, 0}, {49, 50}, {50, 50}, {720, 720}};
  for (const Case& c : cases) {
    platform::AppProfile().WriteProfileInt(u"Settings", u"FTP-ItemWxH", c.stored);
    CFileUploadDlg dlg;
    EXPECT_EQ(dlg.m_nItemWxH, c.loaded) << c.stored;
  }
  {
    CFileUploadDlg dlg;
    dlg.m_nTrackerPos = 321;
    dlg.m_nCurCategoryType = 70;
    dlg.m_szLocalRepoDir = u"D:\\repo\\";
    dlg.SetProductTypeMask(0x1000);
    dlg.SaveSettingsToRegistry();
  }
  CFileUploadDlg again;
  EXPECT_EQ(again.m_nTrackerPos, 321);
  EXPECT_EQ(again.m_nCurCategoryType, 70);
  EXPECT_EQ(U8(again.m_szLocalRepoDir), "D:\\repo\\");
  EXPECT_EQ(again.GetProductTypeMask(), 0x1000);
}

// ffmpeg is looked for in the configured folders, never in the current one.
TEST_F(FileUploadDlgTest, FfmpegIsFoundInConfiguredFoldersOnly) {
  const fs::path here = dir_ / "cwd", exe = dir_ / "exe";
  fs::create_directories(here);
  fs::create_directories(exe);
  std::ofstream(here / "ffmpeg") << "x";
  std::ofstream(exe / "ffmpeg") << "x";
  const fs::path old = fs::current_path();
  fs::current_path(here);
  {
    CFileUploadDlg dlg;
    EXPECT_EQ(dlg.m_szFfmpegPath[0], 0);
    EXPECT_EQ(dlg.m_szFfplayPath[0], 0);
    // Created without folders: still nothing taken from the current folder.
    ASSERT_TRUE(dlg.Create(&parent_));
    EXPECT_EQ(dlg.m_szFfmpegPath[0], 0);
  }
  CFileUploadDlg dlg;
  const std::u16string exeDir = Win(exe.string()) + u"\\";
  dlg.SetExeDir(exeDir.c_str());
  ASSERT_TRUE(dlg.Create(&parent_));
  fs::current_path(old);
  EXPECT_EQ(std::u16string(dlg.m_szFfmpegPath), exeDir + u"ffmpeg.exe");
  EXPECT_EQ(std::u16string(dlg.m_szFfplayPath), exeDir + u"ffplay.exe");
  EXPECT_EQ(std::u16string(dlg.m_szVexaDir), exeDir);  // the program folder when none was set
}

TEST_F(FileUploadDlgTest, ToolbarCombosAndLists) {
  Make();
  CXTPControls* controls = dlg_->GetToolBar().GetControls();
  const int expected[] = {987, 57603, 481, 332, 394, 559, 591, 710, 622, 527, 977, 557, 589,
                          715, 702,   683, 597, 670, 786, 776, 688, 777, 781, 774, 783, 773, 814};
  ASSERT_EQ(controls->GetCount(), static_cast<int>(std::size(expected)));
  for (int i = 0; i < controls->GetCount(); ++i) EXPECT_EQ(controls->GetAt(i)->GetID(), expected[i]) << i;
  for (int hidden : {332, 527, 559, 683, 710, 977, 589})
    EXPECT_FALSE(Visible(controls->FindControl(hidden))) << hidden;
  for (int shown : {987, 394, 622, 557, 715, 597, 786}) EXPECT_TRUE(Visible(controls->FindControl(shown))) << shown;
  // Without a keyword callback: the built-in categories after "*Category*".
  CXTPControlComboBox* category = dlg_->GetCategoryCombo();
  ASSERT_NE(category, nullptr);
  ASSERT_EQ(category->GetCount(), 15);
  EXPECT_EQ(U8(category->GetLBText(0)), "*Category*");
  EXPECT_EQ(U8(category->GetLBText(1)), "교과 강의");
  EXPECT_EQ(category->GetItemData(14), 250u);
  CXTPControlComboBox* sub = dlg_->GetSubTypeCombo();
  ASSERT_EQ(sub->GetCount(), 2);
  EXPECT_EQ(sub->GetItemData(sub->GetCurSel()), 1u);
  // The lists and their pages.
  EXPECT_EQ(::GetDlgCtrlID(dlg_->GetProductReport().GetSafeHwnd()), IDC_FUD_PRODUCT_RPT);
  EXPECT_EQ(::GetDlgCtrlID(dlg_->GetPkgReport().GetSafeHwnd()), IDC_FUD_PKG_RPT);
  EXPECT_EQ(::GetDlgCtrlID(dlg_->GetTocReport().GetSafeHwnd()), IDC_FUD_TOC_RPT);
  ASSERT_NE(dlg_->GetLeftTab().GetItem(1), nullptr);
  EXPECT_EQ(U8(dlg_->GetLeftTab().GetItem(0)->GetCaption()), "Product");
  EXPECT_EQ(U8(dlg_->GetLeftTab().GetItem(1)->GetCaption()), "Pkg List");
  EXPECT_EQ(U8(dlg_->GetTocTab().GetItem(0)->GetCaption()), "TOC (Table Of Contents)");
  // Lecture-or-exam only for user kinds 4 and 5.
  for (BYTE kind : {0, 4, 5, 6}) {
    login_.com_type = kind;
    dlg_->RefreshComboBox();
    EXPECT_EQ(Visible(controls->FindControl(702)), kind == 4 || kind == 5) << int(kind);
  }
}

// The toolbar's artwork comes from the program folder's res\ftp strip.
TEST_F(FileUploadDlgTest, ToolbarArtworkFromTheProgramFolder) {
  dlg_ = std::make_unique<CFileUploadDlg>(&parent_);
  const std::u16string stage = Win(KV_FUD_STAGE_DIR) + u"\\";
  dlg_->SetExeDir(stage.c_str());
  ASSERT_TRUE(dlg_->Create(&parent_));
  CXTPImageManager* images = dlg_->GetToolBar().GetImageManager();
  for (UINT id : {987u, 57603u, 394u, 814u}) EXPECT_TRUE(images->Lookup(id)) << id;
  GfxSetExeFolder(nullptr);
}

int g_keywordCalls = 0;
int KeywordAnswer(void* context, const TCHAR* key, const TCHAR* korean, const TCHAR* english, int, int language,
                  WCHAR** out, int mode) {
  ++g_keywordCalls;
  if (std::u16string(key) != u"ftp.file.category" || !korean || !english || mode != 1 || language != 1) return 0;
  const char16_t answer[] = u"5:Five; 6:Six";
  *out = static_cast<WCHAR*>(std::malloc(sizeof answer));
  std::memcpy(*out, answer, sizeof answer);
  return 1;
}

TEST_F(FileUploadDlgTest, CategoryListFromTheHostsKeywordCallback) {
  dlg_ = std::make_unique<CFileUploadDlg>(&parent_);
  dlg_->SetUserInfo(&login_);
  dlg_->SetAppRunSettingInfo(&settings_);
  g_keywordCalls = 0;
  dlg_->SetGetDataFxCallback(nullptr, KeywordAnswer, nullptr);
  ASSERT_TRUE(dlg_->Create(&parent_));
  EXPECT_GE(g_keywordCalls, 1);
  CXTPControlComboBox* category = dlg_->GetCategoryCombo();
  ASSERT_EQ(category->GetCount(), 3);
  EXPECT_EQ(U8(category->GetLBText(2)), "Six");
  EXPECT_EQ(category->GetItemData(1), 5u);
}

// The first showing fetches the lectures (100) and the first lecture's TOC;
// entitled users get a new row at the end of both lists.
TEST_F(FileUploadDlgTest, FirstShowingFetchesLecturesAndToc) {
  Make();
  dlg_->ShowWindow(SW_SHOW);
  const auto lists = ListRequests();
  ASSERT_EQ(lists.size(), 1u);
  EXPECT_EQ(Field(lists[0], "cnt"), "100");
  EXPECT_EQ(Field(lists[0], "my"), "0");
  EXPECT_EQ(Field(lists[0], "sale"), "1");
  EXPECT_EQ(Field(lists[0], "valid"), "-1");
  EXPECT_EQ(Field(lists[0], "cate_on"), "1");
  const auto tocs = api_.RequestsTo("product/toc_list");
  ASSERT_EQ(tocs.size(), 1u);
  EXPECT_EQ(Field(tocs[0], "px"), "10");
  EXPECT_EQ(Field(tocs[0], "cnt"), "500");
  EXPECT_EQ(dlg_->m_nCurLectureIdx, 10);

  CXTPReportRecords* lectures = dlg_->GetProductReport().GetRecords();
  ASSERT_EQ(lectures->GetCount(), 3);
  auto* first = dynamic_cast<CMyReportRecordBase*>(lectures->GetAt(0));
  EXPECT_EQ(U8(first->GetTextValue(7)), "Calculus");
  EXPECT_DOUBLE_EQ(first->GetNumberValue(34), 12500.0);  // price plus its discount
  auto* added = dynamic_cast<CMyReportRecordBase*>(lectures->GetAt(2));
  EXPECT_EQ(dlg_->m_pAddedProductRptCtlRec, lectures->GetAt(2));
  EXPECT_EQ(added->GetNumberValue(1), 0);
  EXPECT_EQ(added->GetNumberValue(2), 9);
  EXPECT_DOUBLE_EQ(added->GetNumberValue(33), 10000.0);
  EXPECT_EQ(added->GetNumberValue(31), 30);
  EXPECT_EQ(added->GetNumberValue(39), 4);
  EXPECT_EQ(U8(added->GetTextValue(13)), "Kim");

  CXTPReportRecords* toc = dlg_->GetTocReport().GetRecords();
  ASSERT_EQ(toc->GetCount(), 3);
  auto* newToc = dynamic_cast<CMyReportRecordBase*>(toc->GetAt(2));
  EXPECT_EQ(dlg_->m_nNextSeq, 8);  // the last item's seq plus 1
  EXPECT_EQ(newToc->GetNumberValue(9), 8);
  EXPECT_EQ(newToc->GetVersionNumValue(8), 8u);
  EXPECT_EQ(newToc->GetNumberValue(4), 10);
  EXPECT_EQ(U8(newToc->GetTextValue(26)), "100p");

  // Showing again logs in again but does not fetch again.
  dlg_->ShowWindow(SW_HIDE);
  dlg_->ShowWindow(SW_SHOW);
  EXPECT_EQ(ListRequests().size(), 1u);
}

// A TOC item whose file path names a local file shows that file as its new file.
TEST_F(FileUploadDlgTest, TocItemsTakeTheirLocalFile) {
  const fs::path clip = dir_ / "clip.mp4";
  std::ofstream(clip) << std::string(1234, 'x');
  const std::string local = platform::WideToUtf8(Win(clip.string()));
  api_.AddRoute("product/toc_list",
                Reply::Ok("<data><error num=\"0\"/><items><item idx=\"5\" p-idx=\"10\" seq=\"2\" file-path=\"" +
                          local + "\"/><item idx=\"6\" p-idx=\"10\" seq=\"3\" file-path=\"/nowhere/x.mp4\"/>"
                          "<item idx=\"7\" p-idx=\"10\" seq=\"4\"/></items></data>"));
  Make();
  ASSERT_EQ(dlg_->FetchDetailData(0, 10), 3);
  CXTPReportRecords* rows = dlg_->GetTocReport().GetRecords();
  struct Case {
    int row;
    const char* name;
    UINT64 length;
    bool marked;
  } cases[] = {{0, "clip.mp4", 1234, true}, {1, "", 0, false}, {2, "", 0, false}};
  for (const Case& c : cases) {
    auto* rec = dynamic_cast<CMyReportRecordBase*>(rows->GetAt(c.row));
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(U8(rec->GetTextValue(30)), c.name) << c.row;
    EXPECT_EQ(rec->GetUInt64Value(31), c.length) << c.row;
    EXPECT_EQ(rec->GetCheckValue(36), c.marked ? 1 : 0) << c.row;
    EXPECT_EQ(rec->IsModified() != 0, c.marked) << c.row;
  }
  EXPECT_EQ(dlg_->m_nNextSeq, 5);
}

// Who gets new rows, and from which list script.
TEST_F(FileUploadDlgTest, NewRowsFollowTheUsersEntitlement) {
  struct Case {
    BYTE level, teacher;
    int myOnly;
    const char* script;
    bool lectureRow, tocRow;
  } cases[] = {
      {3, 0, 0, "product/item_list", false, false}, {3, 3, 0, "product/item_list", true, true},
      {4, 0, 0, "product/item_list", true, true},   {4, 0, 1, "product/my_list", false, true},
  };
  Make();
  for (const Case& c : cases) {
    login_.level = c.level;
    login_.is_teacher = c.teacher;
    dlg_->m_bMyItemsOnly = c.myOnly;
    api_.ClearRequests();
    EXPECT_EQ(dlg_->FetchGroupData(0, 0, 0, -1, 1, 20), 10);
    const auto r = api_.RequestsTo(c.script);
    ASSERT_EQ(r.size(), 1u) << c.script;
    EXPECT_EQ(Field(r[0], "my"), c.myOnly ? "501" : "0");
    EXPECT_EQ(Field(r[0], "cnt"), "20");
    EXPECT_EQ(dlg_->GetProductReport().GetRecords()->GetCount(), c.lectureRow ? 3 : 2) << int(c.level);
    EXPECT_EQ(dlg_->FetchDetailData(0, 10), 2);
    EXPECT_EQ(dlg_->GetTocReport().GetRecords()->GetCount(), c.tocRow ? 3 : 2) << int(c.level);
  }
  // No lecture: no TOC request, an empty list.
  api_.ClearRequests();
  EXPECT_EQ(dlg_->FetchDetailData(0, 0), 0);
  EXPECT_EQ(api_.RequestsTo("product/toc_list").size(), 0u);
  EXPECT_EQ(dlg_->GetTocReport().GetRecords()->GetCount(), 0);
}

// Category 70 takes the login's groups list: the groups combo shows, the group combo is off.
TEST_F(FileUploadDlgTest, ShopCategoryShowsTheGroupsCombo) {
  Make();
  CXTPControls* controls = dlg_->GetToolBar().GetControls();
  dlg_->FetchGroupData(70, 0, 0, -1, 1, 10);
  EXPECT_TRUE(Visible(controls->FindControl(589)));
  EXPECT_FALSE(dlg_->GetGroupCombo()->GetEnabled());
  CXTPControlComboBox* groups = dlg_->GetGroupsListCombo();
  ASSERT_EQ(groups->GetCount(), 3);
  EXPECT_EQ(U8(groups->GetLBText(0)), "*GROUPS*");
  EXPECT_EQ(U8(groups->GetLBText(2)), "Bags");
  dlg_->FetchGroupData(1, 0, 0, -1, 1, 10);
  EXPECT_FALSE(Visible(controls->FindControl(589)));
  EXPECT_TRUE(dlg_->GetGroupCombo()->GetEnabled());
  // The group combo: "*ALL*" and the fetched groups.
  CXTPControlComboBox* group = dlg_->GetGroupCombo();
  ASSERT_EQ(group->GetCount(), 3);
  EXPECT_EQ(U8(group->GetLBText(0)), "*ALL*");
  EXPECT_EQ(group->GetItemData(2), 4u);
}

// Toggling on-sale-only twice: "sale" 1, then 0, then 1.
TEST_F(FileUploadDlgTest, OnSaleFilterReloads) {
  Make();
  dlg_->LoadList();
  dlg_->OnShowProductOnSaleOnly();
  dlg_->OnShowProductOnSaleOnly();
  const auto r = ListRequests();
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(Field(r[0], "sale"), "1");
  EXPECT_EQ(Field(r[1], "sale"), "0");
  EXPECT_EQ(Field(r[2], "sale"), "1");
  EXPECT_EQ(Field(r[0], "cnt"), "2000");
  // A running job holds reloads back.
  dlg_->m_bFtpUploadRunning.store(1);
  dlg_->LoadList();
  dlg_->m_bFtpUploadRunning.store(0);
  EXPECT_EQ(ListRequests().size(), 3u);
}

TEST_F(FileUploadDlgTest, LeftPanelAndSplitter) {
  platform::AppProfile().WriteProfileInt(u"UPLOAD-Settings", u"m_nTrackerPos", 0);
  Make();
  CRect client;
  dlg_->GetClientRect(&client);
  EXPECT_EQ(dlg_->m_nTrackerPos, client.Width() / 2);  // 0 becomes half the width
  struct Case {
    int before, restored;
  } cases[] = {{250, 250}, {3, 400}, {2, 400}};
  for (const Case& c : cases) {
    dlg_->m_nTrackerPos = c.before;
    dlg_->m_bShowLeftPanel = 1;
    dlg_->OnShowLeftPanel();
    EXPECT_EQ(dlg_->m_nTrackerPos, 3);
    EXPECT_FALSE(Shown(dlg_->GetLeftTab()));
    dlg_->OnShowLeftPanel();
    EXPECT_EQ(dlg_->m_nTrackerPos, c.restored) << c.before;
    EXPECT_TRUE(Shown(dlg_->GetLeftTab()));
  }
  // The hit test follows the layout.
  dlg_->m_nTrackerPos = 300;
  dlg_->_ResizeCtrls();
  EXPECT_EQ(dlg_->HitTest(CPoint(300, 100)), 3);
  EXPECT_EQ(dlg_->HitTest(CPoint(200, 100)), 0);
  dlg_->OnShowGridButton();
  EXPECT_EQ(dlg_->HitTest(CPoint(202, 100)), 1);
  EXPECT_EQ(dlg_->HitTest(CPoint(50, 203)), 2);
  // The reset command puts every bar back and leaves grid mode.
  dlg_->m_nTrackerPos = 250;
  dlg_->m_nVerTrackerPosX = 330;
  ::SendMessage(dlg_->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(ID_FUD_APP_RESET, 0), 0);
  EXPECT_EQ(dlg_->m_nTrackerPos, 400);
  EXPECT_EQ(dlg_->m_nVerTrackerPosX, 200);
  EXPECT_EQ(dlg_->m_nHorTrackerPosY, 100);
  EXPECT_EQ(dlg_->m_bGridMode, 0);
  EXPECT_EQ(dlg_->HitTest(CPoint(400, 100)), 3);
}

TEST_F(FileUploadDlgTest, LoginStateAppliesToTitleAndLists) {
  Make();
  dlg_->FetchGroupData(0, 0, 0, -1, 1, 10);
  dlg_->RefreshUserLoginState();
  EXPECT_EQ(platform::WideToUtf8(dlg_->GetWindowText()), "BX-FTP~!! / Logined : kim/Kim");
  login_.user_idx = 0;
  dlg_->RefreshUserLoginState();
  EXPECT_EQ(platform::WideToUtf8(dlg_->GetWindowText()), "BX-FTP~!! : No User Logined");
  EXPECT_EQ(dlg_->GetProductReport().GetRecords()->GetCount(), 0);
  EXPECT_FALSE(::IsWindowEnabled(dlg_->GetToolBar().GetSafeHwnd()));
}

// The delete question counts the selected rows, not every row.
TEST_F(FileUploadDlgTest, DeleteQuestionCountsSelectedRows) {
  Make();
  dlg_->FetchGroupData(0, 0, 0, -1, 1, 10);
  CMyReportCtrl& r = dlg_->GetProductReport();
  ASSERT_EQ(r.GetRows()->GetCount(), 3);
  r.GetSelectedRows()->Clear();
  r.GetSelectedRows()->Add(r.GetRows()->GetAt(1));
  answer_ = IDNO;
  dlg_->OnFilePkgDeleteButton();
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0], "강의 (1)를 삭제할까요?\n모든 목차 및 파일이 삭제되므로, 주의가 필요합니다.");
  EXPECT_EQ(captions_[0], "QUESTION");
}

// The phone check: missing adb, no device, a device (the capture itself is not available here).
TEST_F(FileUploadDlgTest, PhoneCaptureChecksTheDevice) {
  Make();
  const fs::path adb = dir_ / "adb";
  const std::u16string adbPath = Win(adb.string());
  std::memcpy(settings_.adb_path, adbPath.c_str(), (adbPath.size() + 1) * sizeof(char16_t));
  dlg_->OnAndroidPhoneCapture();
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0], "Please install ADB.\nPath = " + platform::WideToUtf8(adbPath) + "\n");
  struct Case {
    const char* output;
    const char* first;
  } cases[] = {
      {"List of devices attached\\n\\n", "Please connect Android Devices."},
      {"List of devices attached\\nR58M device product:beyond1 model:SM\\n",
       "Do you want to Capture Android Phone ?\n----------------------------\nDevices : beyond1 model:SM\n"},
  };
  settings_.adb_swipe_from_x = 10;
  settings_.adb_swipe_from_y = 900;
  settings_.adb_swipe_to_x = 10;
  settings_.adb_swipe_to_y = 300;
  for (const Case& c : cases) {
    std::ofstream(adb) << "#!/bin/sh\nprintf '" << c.output << "'\n";
    fs::permissions(adb, fs::perms::owner_all);
    boxes_.clear();
    answer_ = IDYES;
    dlg_->OnAppHwPhoneOn();
    ASSERT_FALSE(boxes_.empty()) << c.output;
    EXPECT_EQ(boxes_[0].substr(0, std::strlen(c.first)), c.first);
  }
  EXPECT_NE(boxes_[0].find("[Distance = 600]"), std::string::npos);
  ASSERT_EQ(boxes_.size(), 2u);  // then: not available
}

TEST_F(FileUploadDlgTest, ProductPageHelpers) {
  CFileUploadDlg dlg;
  // The currencies 1 to 9, any other the unknown won.
  const char16_t* text = u"a:10\tb:10\tc:10\td:10\te:10\tf:10\tg:10\th:10\ti:10\n"
                         u"x\ty\tz\t1\t2\t3\t1\t4\t8\n"
                         u"x\ty\tz\t1\t2\t3\t0\t4\t9\n"
                         u"x\ty\tz\t1\t2\t3\t0\t4\t10\n";
  CString html;
  dlg.ReformatTextToHTML(text, nullptr, html);
  const std::string h = U8(html);
  EXPECT_NE(h.find(">THB</td>"), std::string::npos) << h;
  EXPECT_NE(h.find(">VND</td>"), std::string::npos);
  EXPECT_NE(h.find(">원/KRW(?)</td>"), std::string::npos);
  EXPECT_NE(h.find("포함"), std::string::npos);
  EXPECT_NE(h.find("별도"), std::string::npos);
  // Document placeholders from the document-detail members.
  dlg.m_docDetails.title = u"Report";
  dlg.m_docDetails.start_date = dlg.m_docDetails.end_date = SysTime(2026, 3, 4);
  CString form = u"<b>$TITLE$</b> $PERIOD$";
  dlg.RefineHtmlTextUsingDocDetails(form);
  EXPECT_EQ(U8(form), "<b>Report</b> 2026-03-04");
  // The picture commands need a right-clicked saved product.
  CXTPControlButton button;
  CCmdUI ui(830, &button);
  dlg.OnUpdateProductImageEdit(&ui);
  EXPECT_FALSE(button.GetEnabled());
  SYSTEMTIME d = SysTime(2026, 1, 1);
  CProductRptCtlRecord saved(7, 9, 0, 0, 0, 0, u"t", 0, 0, 0, 0, 0, u"", 0, 0, 0, 0, 0, 0, u"", u"", 0, u"", u"", u"",
                             0, u"", u"", u"", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, u"", u"", 0, 0, 0, u"", &d, &d, &d, 0);
  dlg.m_pRClickedRec = &saved;
  dlg.OnUpdateProductBannerImageEdit(&ui);
  EXPECT_TRUE(button.GetEnabled());
  saved.SetNumberValue(1, 0.0);
  dlg.OnUpdateProductImageEdit(&ui);
  EXPECT_FALSE(button.GetEnabled());
  dlg.m_pRClickedRec = nullptr;
}

// Editing the new row keeps a fresh new row at the end; rows the scaffold
// appends copy the edited row's defaults.
TEST_F(FileUploadDlgTest, EditedNewRowsAreFollowedByFreshOnes) {
  Make();
  dlg_->FetchGroupData(0, 0, 0, -1, 1, 10);
  dlg_->FetchDetailData(0, 10);
  CMyReportCtrl& lectures = dlg_->GetProductReport();
  auto* newLecture = dynamic_cast<CProductRptCtlRecord*>(dlg_->m_pAddedProductRptCtlRec);
  ASSERT_NE(newLecture, nullptr);
  // An edit of a saved row adds nothing.
  auto* saved = dynamic_cast<CProductRptCtlRecord*>(lectures.GetRecords()->GetAt(0));
  dlg_->ApplyReportRecordChanged2(nullptr, saved, 7);
  EXPECT_EQ(lectures.GetRecords()->GetCount(), 3);
  EXPECT_TRUE(saved->IsModified());
  dlg_->ApplyReportRecordChanged2(nullptr, newLecture, 7);
  ASSERT_EQ(lectures.GetRecords()->GetCount(), 4);
  EXPECT_EQ(dlg_->m_pAddedProductRptCtlRec, lectures.GetRecords()->GetAt(3));

  CMyReportCtrl& toc = dlg_->GetTocReport();
  auto* newToc = dynamic_cast<CTocItemsRptCtlRecord*>(dlg_->m_pAddedTocItemsRptCtlRec);
  ASSERT_NE(newToc, nullptr);
  dlg_->ApplyReportRecordChanged(nullptr, newToc, 12);
  ASSERT_EQ(toc.GetRecords()->GetCount(), 4);
  auto* next = dynamic_cast<CMyReportRecordBase*>(toc.GetRecords()->GetAt(3));
  EXPECT_EQ(next->GetNumberValue(9), 9);  // the next sequence number moved on
  EXPECT_EQ(next->GetNumberValue(4), 10);

  // A row the scaffold adds copies rental, currency, days, options and teacher.
  auto* edited = dynamic_cast<CMyReportRecordBase*>(lectures.GetRecords()->GetAt(3));
  edited->SetCheckValue(19, 1);
  edited->SetNumberValue(31, 90.0);
  edited->SetTextValue(13, u"Lee");
  SYSTEMTIME d = SysTime(2020, 1, 1);
  auto* added = new CProductRptCtlRecord(0, 0, 0, 0, 0, 0, u"", 0, 0, 0, 0, 0, u"", 0, 0, 0, 0, 0, 0, u"", u"", 0,
                                         u"", u"", u"", 0, u"", u"", u"", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, u"", u"",
                                         0, 0, 0, u"", &d, &d, &d, 0);
  lectures.AddRecord(added);
  dlg_->_OnNewDummyRecordAdded(IDC_FUD_PRODUCT_RPT, edited, added);
  EXPECT_EQ(added->GetCheckValue(19), 1);
  EXPECT_EQ(added->GetNumberValue(31), 90);
  EXPECT_EQ(U8(added->GetTextValue(13)), "Lee");
  EXPECT_EQ(added->GetCheckValue(14), 1);
  EXPECT_EQ(added->GetCheckValue(17), 1);
  EXPECT_EQ(U8(added->GetTextValue(46)), "Kim");
  SYSTEMTIME start{};
  added->GetDateValue(47, start);
  EXPECT_GT(start.wYear, 2020);
  EXPECT_EQ(dlg_->m_nDefLecDays, 90);
  EXPECT_EQ(dlg_->m_pAddedProductRptCtlRec, added);
}

// Selecting a lecture shows its TOC; other lists leave it to the scaffold.
TEST_F(FileUploadDlgTest, SelectingALectureFetchesItsToc) {
  Make();
  dlg_->FetchGroupData(0, 0, 0, -1, 1, 10);
  api_.ClearRequests();
  CXTPReportRecord* drawing = dlg_->GetProductReport().GetRecords()->GetAt(1);
  EXPECT_TRUE(dlg_->OnReportRowSelChanged(&dlg_->GetProductReport(), IDC_FUD_PRODUCT_RPT, nullptr, drawing));
  const auto r = api_.RequestsTo("product/toc_list");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(Field(r[0], "px"), "12");
  EXPECT_EQ(dlg_->m_nCurLectureIdx, 12);
  EXPECT_FALSE(dlg_->OnReportRowSelChanged(&dlg_->GetTocReport(), IDC_FUD_TOC_RPT, nullptr, drawing));
  // Edits are refused for a user without rights, and for my items only.
  XTP_NM_REPORTREQUESTEDIT nm{};
  CXTPReportColumn column(1, u"c", 10);
  nm.pRow = dlg_->GetProductReport().GetRows()->GetAt(0);
  nm.pColumn = &column;
  LRESULT result = 0;
  dlg_->OnReportRequestEdit(IDC_FUD_PRODUCT_RPT, &nm.hdr, &result);
  EXPECT_FALSE(nm.bCancel);
  login_.level = 3;
  dlg_->OnReportRequestEdit(IDC_FUD_PRODUCT_RPT, &nm.hdr, &result);
  EXPECT_TRUE(nm.bCancel);
}

// The job timer shows the output file's size.
TEST_F(FileUploadDlgTest, JobTimerShowsTheOutputFile) {
  Make();
  const fs::path out = dir_ / "a.mp4";
  std::ofstream(out) << std::string(3 * 1048576 / 2, 'x');
  dlg_->m_strCurFilePath = Win(out.string()).c_str();
  dlg_->m_strCurFileName = u"a.mp4";
  struct Case {
    int kind;
    const char* label;
  } cases[] = {{1, "MP4> 1.50MB(a.mp4)"}, {2, "JPEG> 1.50MB(a.mp4)"}, {4, "MP3> 1.50MB(a.mp4)"}};
  for (const Case& c : cases) {
    dlg_->m_nCurMsgKind = c.kind;
    ::SendMessage(dlg_->GetSafeHwnd(), WM_TIMER, FUD_JOB_TIMER_ID, 0);
    EXPECT_EQ(platform::WideToUtf8(dlg_->m_wndStatusLabel.GetWindowText()), c.label);
  }
}

struct DataAsk {
  DWORD listId;
  int listNo, language, packetValue;
  std::string key;
};
std::vector<DataAsk> g_dataAsks;
int DataAnswer(void*, DWORD listId, int listNo, const TCHAR* key, int language, VexaResultPkt_s* pkt) {
  g_dataAsks.push_back({listId, listNo, language, pkt->nValue, platform::WideToUtf8(key)});
  return listNo == 2 ? 1 : 0;
}

// The host's data callback is asked for the lists' columns by list number.
TEST_F(FileUploadDlgTest, ListColumnsAreAskedOfTheHost) {
  CFileUploadDlg dlg;
  VexaResultPkt_s pkt{};
  long out = 5;
  EXPECT_FALSE(dlg.GetDataFromDbByLanguage(0, 0, u"x", 1, 1, &pkt, &out));  // no callback: nothing asked
  EXPECT_EQ(out, 0);
  dlg.SetGetDataFxCallback(nullptr, nullptr, DataAnswer);
  g_dataAsks.clear();
  struct Case {
    int listNo;
    DWORD listId;
    BOOL ok;
  } cases[] = {{1, 440, FALSE}, {2, 442, TRUE}, {3, 0, FALSE}};
  for (const Case& c : cases) EXPECT_EQ(dlg.GetDataFromDbByLanguage(0, 0, u"x", c.listNo, 2, &pkt, &out), c.ok);
  ASSERT_EQ(g_dataAsks.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(g_dataAsks[i].listId, cases[i].listId);
    EXPECT_EQ(g_dataAsks[i].packetValue, cases[i].listNo);
    EXPECT_EQ(g_dataAsks[i].key, "file.manager");
    EXPECT_EQ(g_dataAsks[i].language, 1);  // the dialog's language
  }
}

// Choosing a category in the toolbar reloads with it; closing keeps the settings.
TEST_F(FileUploadDlgTest, CategoryChoiceReloadsAndCloseSaves) {
  Make();
  CXTPControlComboBox* category = dlg_->GetCategoryCombo();
  category->SetCurSel(category->FindStringExact(-1, u"컴퓨터 강의"));
  NMXTPCONTROL nm{};
  nm.hdr.hwndFrom = dlg_->GetToolBar().GetSafeHwnd();
  nm.hdr.idFrom = ID_FUD_CATEGORY_COMBO;
  nm.hdr.code = CBN_XTP_EXECUTE;
  nm.pControl = category;
  ::SendMessage(dlg_->GetSafeHwnd(), WM_NOTIFY, ID_FUD_CATEGORY_COMBO, reinterpret_cast<LPARAM>(&nm));
  const auto r = ListRequests();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(Field(r[0], "lec"), "10");
  EXPECT_EQ(Field(r[0], "ct"), "0");
  EXPECT_EQ(dlg_->m_nCurCategoryType, 10);
  dlg_->m_nTrackerPos = 277;
  dlg_->DestroyWindow();
  EXPECT_EQ(platform::AppProfile().GetProfileInt(u"Settings", u"FTP-CurCategoryType", -1), 10u);
  EXPECT_EQ(platform::AppProfile().GetProfileInt(u"UPLOAD-Settings", u"m_nTrackerPos", -1), 277u);
}

bool g_routeArmed = false;
UINT g_routed = 0;
const CFileUploadDlg::PartRegistration kTestPart([](CFileUploadDlg::PartHooks& h) {
  h.command = [](CFileUploadDlg*, UINT id, UINT) -> BOOL {
    if (!g_routeArmed || id != ID_FUD_SEARCH) return FALSE;
    g_routed = id;
    return TRUE;
  };
});

// Commands the frame does not handle reach the parts; a cancelled product-page dialog does nothing.
TEST_F(FileUploadDlgTest, CommandsReachThePartsAndPagesCancel) {
  Make();
  g_routeArmed = true;
  ::SendMessage(dlg_->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(ID_FUD_SEARCH, 0), 0);
  g_routeArmed = false;
  EXPECT_EQ(g_routed, static_cast<UINT>(ID_FUD_SEARCH));
  int asked = 0;
  platform::ui::SetFileDialogTestHook([&asked](const platform::ui::FileDialogRequest& r, std::vector<std::u16string>&) {
    ++asked;
    EXPECT_TRUE(r.open);
    EXPECT_TRUE(r.multiSelect);
    return false;
  });
  dlg_->OnProductToHtml();
  platform::ui::SetFileDialogTestHook(nullptr);
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(boxes_.empty());
}

}  // namespace
