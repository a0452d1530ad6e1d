// The expert group window's member import (workbooks posted member by
// member to the group server) and its group pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "cafe_dlg_fixture.h"
#include "cafe_server.h"
#include "message_boxes.h"
#include "platform/base/codepage.h"
#include "platform/kits/workbook.h"
#include "platform/ui/menu.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "test_env.h"

namespace talvoro_test {
namespace {

using korvath::testing::CafeServer;
using platform::workbook::Book;
using platform::workbook::BookKind;

// Drives the group window's commands against a scripted group server and checks what reaches the
// server, the message boxes, the view's log, the web window and the shell. SetUp makes user 40
// both the manager of group 7 and the logged-in user, so a test starts with its commands allowed
// and then changes one value to see a refusal. Workbooks go to a temporary directory and reach the
// import through the file dialog hook or by path. Sent posts are read from api_, accepted members
// from server_. Window text is UTF-16 and is turned into UTF-8 for the comparisons.
std::string U(const std::u16string& text) { return platform::WideToUtf8(text); }

class CafeImportTest : public CafeDlgTest {
 protected:
  void SetUp() override {
    // Must come first: it starts api_ and sets view_, which the server, LogInUser and cafe() below
    // rely on.
    CafeDlgTest::SetUp();
    server_ = std::make_unique<CafeServer>(api_);
    server_->AddGroup({.idx = 7, .title = "가치투자", .manager_name = "김전문", .manager_uidx = 40});
    dir_ = korvath::testing::MakeTempDir("cafe_import");
    LogInUser(40);
    // The import and admin commands need the user's own group and the shown group to agree. Tests
    // break the pair from either side: m_nGroup 8 here, m_nOwnerCafe 9 there.
    view_->m_nOwnerCafe = 7;
    cafe()->m_nGroup = 7;
  }
  void TearDown() override {
    // The hooks are set through free functions and outlive the test body, while their lambdas hold
    // references to its locals. They are cleared before the window is torn down.
    platform::ui::SetPopupMenuTestHook(nullptr);
    platform::ui::SetFileDialogTestHook(nullptr);
    platform::ui::SetShellExecuteTestHook(nullptr);
    CafeDlgTest::TearDown();
  }
  // A workbook of the layer: sheet name -> rows of (name, telephone, date text).
  std::string WriteBook(const std::string& name, const std::vector<std::pair<std::u16string, int>>& sheets) {
    std::unique_ptr<Book> book = Book::Create(BookKind::Xml);
    platform::workbook::Format* date = book->addFormat();
    // A workbook stores a date as a plain serial number, and the number format is what marks the
    // cell as a date. Without it the import would meet a bare number.
    date->setNumFormat(platform::workbook::kNumDate);
    for (const auto& [sheetName, rows] : sheets) {
      platform::workbook::Sheet* sheet = book->addSheet(sheetName);
      sheet->writeStr(0, 1, u"이름");
      for (int r = 1; r <= rows; ++r) {
        sheet->writeStr(r, 1, sheetName + u"-" + platform::Utf8ToWide(std::to_string(r)));
        // The row number is also the last telephone digit and the day in January, so keep rows at
        // 9 or below: row 2 gives 010-0000-0002 and 2024-01-02.
        sheet->writeStr(r, 2, u"010-0000-000" + platform::Utf8ToWide(std::to_string(r)));
        sheet->writeDate(r, 3, 2024, 1, r, date);
      }
    }
    const std::string path = dir_ + "/" + name;
    // EXPECT, because gtest's ASSERT macros return without a value and cannot be used in a
    // function that returns a string.
    EXPECT_TRUE(book->saveUtf8(path)) << book->errorMessage();
    return path;
  }
  // The view's log (its edit control keeps "\n" line ends).
  std::string Log() const { return U(view_->m_wndLog.GetWindowText()); }

  // A member of the derived class, so it is destroyed before api_, the base class member it was
  // built on.
  std::unique_ptr<CafeServer> server_;
  std::string dir_;
};

// The xlsx gives 2 + 1 named rows and the xls 2, so five posts go out; one is refused and four
// members are entered.
TEST_F(CafeImportTest, WorkbooksOfBothKindsPostEveryNamedMember) {
  // A binary workbook made by xlwt: a text date, a date cell and a row without a name.
  const std::string xls = dir_ + "/members.xls";
  // Row 2 is not blank: its text sits in the telephone column. It is the empty name column that
  // keeps it from being posted.
  const std::string script = korvath::testing::WriteFile(dir_ + "/make.py", R"PY(
import sys, datetime, xlwt
book = xlwt.Workbook(encoding='utf-8')
ws = book.add_sheet('Sheet1')
ws.write(0, 1, '이름')
ws.write(1, 1, '박민수'); ws.write(1, 2, '010-5555-6666'); ws.write(1, 3, '2024/3/5')
ws.write(2, 2, '이름 없음')
ws.write(3, 1, '최지우'); ws.write(3, 3, datetime.datetime(2023, 7, 8), xlwt.easyxf(num_format_str='yyyy-mm-dd'))
book.save(sys.argv[1])
)PY");
  ASSERT_EQ(std::system(("/usr/bin/python3 " + script + " " + xls).c_str()), 0) << "python3-xlwt is needed";
  // The upper-case extension has to be accepted like a lower-case one. The two sheet names lead to
  // different member types, 1 for 고객목록 and 2 for 직원목록.
  const std::string xlsx = WriteBook("members.XLSX", {{u"고객목록", 2}, {u"직원목록", 1}});
  server_->FailMemberUpload(2);  // the second post is refused

  // The order counts: it fixes the order of the posts, which file is [1/2] in the log, and so
  // which member the second, refused post carries.
  std::vector<std::u16string> chosen = {platform::Utf8ToWide(xlsx), platform::Utf8ToWide(xls)};
  platform::ui::FileDialogRequest asked{};
  // Stands in for the user: filling out and returning true is OK, returning false is Cancel.
  platform::ui::SetFileDialogTestHook([&](const platform::ui::FileDialogRequest& r, std::vector<std::u16string>& out) {
    asked = r;
    out = chosen;
    return true;
  });
  korvath::testing::MessageBoxes boxes;
  ASSERT_TRUE(cafe()->OnGroupCommand(ID_CAFE_ADD_USERS));

  EXPECT_TRUE(asked.open);
  EXPECT_TRUE(asked.multiSelect);
  EXPECT_EQ(U(asked.initialName), ".xlsx");
  ASSERT_EQ(asked.filters.size(), 2u);
  EXPECT_EQ(U(asked.filters[0].second), "*.xls;*.xlsx");
  // Five posts, four taken: only those count.
  const auto posts = api_.RequestsTo("stock/cafe_member_up");
  ASSERT_EQ(posts.size(), 5u);
  EXPECT_EQ(U(boxes.Last()), "4개의 정보가 입력되었습니다.");
  EXPECT_EQ(U(boxes.LastCaption()), "INFORMATION");
  const auto uploads = server_->member_uploads();
  // Must stop the test on a mismatch, since the loop below runs over uploads and indexes the four
  // entries of want.
  ASSERT_EQ(uploads.size(), 4u);
  // Values as posted, not as typed: the text 2024/3/5 becomes 2024-03-05, a real date cell gets
  // the same form, and an empty telephone cell is sent as an empty string.
  struct Want {
    const char* name;
    int tp;
    const char* tel;
    const char* reg;
  } want[] = {
      {"고객목록-1", 1, "010-0000-0001", "2024-01-01"},
      // 고객목록-2 refused
      {"직원목록-1", 2, "010-0000-0001", "2024-01-01"},  // a staff sheet from the users command
      {"박민수", 1, "010-5555-6666", "2024-03-05"},
      {"최지우", 1, "", "2023-07-08"},
  };
  for (size_t i = 0; i < uploads.size(); ++i) {
    EXPECT_EQ(uploads[i].uname, want[i].name);
    EXPECT_EQ(uploads[i].tp, want[i].tp) << want[i].name;
    EXPECT_EQ(uploads[i].tel, want[i].tel);
    EXPECT_EQ(uploads[i].reg_date, want[i].reg);
    EXPECT_EQ(uploads[i].cafe, 7);
  }
  EXPECT_EQ(posts[0].Field("op").value_or(""), "1");
  EXPECT_EQ(posts[0].Field("valid").value_or(""), "1");
  EXPECT_EQ(posts[0].Field("rsp").value_or(""), "json");
  EXPECT_EQ(posts[0].Field("dt").value_or("").size(), 10u);  // today, YYYY-MM-DD
  EXPECT_EQ(posts[0].Header("User-Agent").value_or(""), "TARVEL-PC-AGENT-TOOL-by HTTP");

  const std::string log = Log();
  EXPECT_NE(log.find("> [1/2](1) : 0:고객목록 [고객목록-1 / 010-0000-0001] --> ERR:0/OK\n"), std::string::npos);
  EXPECT_NE(log.find("> [1/2](1) : 0:고객목록 [고객목록-2 / 010-0000-0002] --> ERR:1/입력 실패\n"), std::string::npos);
  EXPECT_NE(log.find("> [1/2](2) : 1:직원목록 [직원목록-1"), std::string::npos);
  // The closing number is a running total over the chosen files, not a count per file: 2 entered
  // after the first workbook, 2 + 2 = 4 after the second.
  EXPECT_NE(log.find("-----------------\nFinished. members.XLSX : (2)\n"), std::string::npos);
  EXPECT_NE(log.find("Finished. members.xls : (4)\n"), std::string::npos);
  EXPECT_TRUE(cafe()->m_arMemberFiles.empty());
}

// Goes through the ways to end with nothing entered: refused posts, a file that does not load, a
// cancelled dialog and a group that is not the user's.
TEST_F(CafeImportTest, RefusedOrMissingInputEntersNothing) {
  const std::string xlsx = WriteBook("staff.xlsx", {{u"Sheet1", 2}});
  korvath::testing::MessageBoxes boxes;
  // Not the group's manager: the server refuses every post.
  LogInUser(99);
  // The return value counts members the server took, not posts sent: two go out here and the
  // result is 0.
  EXPECT_EQ(cafe()->ImportMembersFromFiles(platform::Utf8ToWide(xlsx).c_str(), 2, 1), 0);
  EXPECT_EQ(api_.RequestsTo("stock/cafe_member_up").size(), 2u);
  EXPECT_TRUE(server_->member_uploads().empty());
  EXPECT_NE(Log().find("--> ERR:403/카페 관리자만 할 수 있습니다\n"), std::string::npos);
  // A file that does not load adds only its closing line.
  const std::u16string missing = platform::Utf8ToWide(dir_ + "/none.xls");
  EXPECT_EQ(cafe()->ImportMembersFromFiles(missing.c_str(), 1, 1), 0);
  EXPECT_NE(Log().find("Finished. none.xls : (0)\n"), std::string::npos);
  // Cancel in the file dialog; then the command's message.
  platform::ui::SetFileDialogTestHook(
      [](const platform::ui::FileDialogRequest&, std::vector<std::u16string>&) { return false; });
  LogInUser(40);
  ASSERT_TRUE(cafe()->OnGroupCommand(ID_CAFE_ADD_STAFF));
  EXPECT_EQ(U(boxes.Last()), "입력된 정보가 없습니다.");
  EXPECT_EQ(U(boxes.LastCaption()), "ERROR");
  // Another group than the user's own: the command does nothing.
  const size_t shown = boxes.shown.size();
  // The dialog hook still cancels, so a command that went on would show one more message and raise
  // the count compared below.
  cafe()->m_nGroup = 8;
  ASSERT_TRUE(cafe()->OnGroupCommand(ID_CAFE_ADD_USERS));
  EXPECT_EQ(boxes.shown.size(), shown);
  EXPECT_EQ(api_.RequestsTo("stock/cafe_member_up").size(), 2u);
}

TEST_F(CafeImportTest, PagesGoToTheWebWindowAndTheAdminPageOnlyToTheApiHost) {
  // Both values hold characters that need escaping in a query. A raw + would be read as a space,
  // so it must arrive as %2B, and the space in the name as %20.
  view_->m_strServerUid2 = u"dGVz+dA==";
  view_->m_strServerUname2 = u"홍 길동";
  host_.Clear();
  // The query fragments end in & so that a longer value cannot match: co=3& does not accept co=30.
  struct Page {
    UINT command;
    const char* title;
    const char* path;
    const char* query;
  } pages[] = {
      {ID_CAFE_ADD_GROUP, "카페 추가하기", "stock/cafe_add", "?b2b=stock&rsp=html&co=3&"},
      {ID_CAFE_GROUP_STOCKS, "카페 종목", "stock/cafe_rec_list", "&cafe=7&opcmd=list&uidx=40&tk=tok&"},
      {ID_CAFE_JOIN_GROUP, "카페 가입하기", "stock/cafe_rec_list", "?b2b=stock&rsp=html&opcmd=join&cafe=7&co=3&"},
  };
  for (const Page& p : pages) {
    host_.Clear();
    ASSERT_TRUE(cafe()->OnGroupCommand(p.command));
    const auto shown = host_.Find(VEXA_NOTI_MAIN_FRAME, 16);
    ASSERT_EQ(shown.size(), 1u) << p.title;
    EXPECT_EQ(U(shown[0].t1), p.title);
    const std::string url = U(shown[0].t2);
    EXPECT_EQ(url.rfind(api_.base_url(), 0), 0u) << url;
    EXPECT_NE(url.find(p.path), std::string::npos) << url;
    EXPECT_NE(url.find(p.query), std::string::npos) << url;
    EXPECT_NE(url.find("&uid2=dGVz%2BdA%3D%3D&uname2=%ED%99%8D%20%EA%B8%B8%EB%8F%99"), std::string::npos) << url;
  }

  std::vector<std::string> opened;
  platform::ui::SetShellExecuteTestHook([&](const platform::ui::ShellExecuteRequest& r) {
    opened.push_back(U(r.file));
    return true;
  });
  korvath::testing::MessageBoxes boxes;
  static char16_t adminUrl[128];
  group_info_s group{};
  group.idx = 7;
  // The record keeps a pointer to the buffer, so rewriting the buffer changes the group's address
  // without touching the map. An address and its end mark must fit in 128 units.
  group.admin_url = adminUrl;
  cafe()->m_mapGroups[7] = &group;
  // The record is the test's: out of the window's map before the window goes.
  struct Unlist {
    CCafeDlg* dlg;
    // Runs on an early return from an ASSERT too, and before group goes out of scope because it
    // was declared later.
    ~Unlist() { dlg->m_mapGroups.erase(7); }
  } unlist{cafe()};
  struct Admin {
    std::string url;
    bool opens;
  } admins[] = {
      {api_.base_url() + "/cafe/admin", true},
      {"https://elsewhere.example/cafe/admin", false},
      {"javascript:alert(1)", false},
  };
  for (const Admin& a : admins) {
    opened.clear();
    boxes.shown.clear();
    const std::u16string wide = platform::Utf8ToWide(a.url);
    std::copy(wide.begin(), wide.end() + 1, adminUrl);
    ASSERT_TRUE(cafe()->OnGroupCommand(ID_CAFE_GROUP_ADMIN));
    if (a.opens) {
      ASSERT_EQ(opened.size(), 1u);
      // The admin address has no query of its own, so the first parameter starts with ?. The
      // settings are read from the view, not fixed here.
      EXPECT_EQ(opened[0], a.url + "?co=3&agc=" + std::to_string(view_->m_nAgc) +
                               "&gdp=" + std::to_string(view_->m_pAppSetting->g_deployer_idx) +
                               "&deployer=" + std::to_string(view_->m_pAppSetting->distributor_idx) + "&cafe=7&tk=tok");
      EXPECT_TRUE(boxes.shown.empty());
    } else {
      EXPECT_TRUE(opened.empty()) << a.url;
      ASSERT_EQ(boxes.shown.size(), 1u);
      EXPECT_EQ(U(boxes.LastCaption()), "ERROR");
    }
  }
  // Not the user's own group: nothing opens.
  opened.clear();
  view_->m_nOwnerCafe = 9;
  // Puts the accepted address back, so that the group mismatch is the one thing left that can stop
  // the command.
  const std::u16string good = platform::Utf8ToWide(admins[0].url);
  std::copy(good.begin(), good.end() + 1, adminUrl);
  EXPECT_TRUE(cafe()->OnGroupCommand(ID_CAFE_GROUP_ADMIN));
  EXPECT_TRUE(opened.empty());
  // False means the id is not a group command. A known command that does nothing, as just above,
  // still returns true.
  EXPECT_FALSE(cafe()->OnGroupCommand(1));
}

TEST_F(CafeImportTest, GroupMenuRunsTheChosenCommand) {
  std::vector<UINT> offered;
  const char16_t* pick = u"카페 종목 관리(주식 전문가)";
  platform::ui::SetPopupMenuTestHook([&](const platform::ui::PopupMenuRequest& r) {
    // Looks the commands up by caption, so offered follows this list and not the menu's order; it
    // ties each caption to its command id.
    for (const char16_t* caption : {u"카페 가입하기", u"카페 개설하기(주식 전문가)", u"카페 종목 관리(주식 전문가)",
                                    u"카페 관리 (관리자용)", u"사용자 추가 (관리자용)", u"직원 추가 (관리자용)"})
      offered.push_back(platform::ui::FindMenuCommand(r.menu, caption));
    return pick ? platform::ui::FindMenuCommand(r.menu, pick) : 0u;
  });
  host_.Clear();
  cafe()->ShowGroupMenu();
  // Compared before the menu is shown again, because the hook appends to offered on each showing.
  EXPECT_EQ(offered, (std::vector<UINT>{ID_CAFE_JOIN_GROUP, ID_CAFE_ADD_GROUP, ID_CAFE_GROUP_STOCKS,
                                        ID_CAFE_GROUP_ADMIN, ID_CAFE_ADD_USERS, ID_CAFE_ADD_STAFF}));
  const auto shown = host_.Find(VEXA_NOTI_MAIN_FRAME, 16);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(U(shown[0].t1), "카페 종목");
  // A dismissed menu does nothing.
  pick = nullptr;
  host_.Clear();
  cafe()->ShowGroupMenu();
  EXPECT_TRUE(host_.Find(VEXA_NOTI_MAIN_FRAME, 16).empty());
}

}  // namespace
}  // namespace talvoro_test
