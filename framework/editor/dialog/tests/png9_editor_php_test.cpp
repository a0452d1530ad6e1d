// The "PHP 생성" button: its popup, the developer gate, the definition check,
// the generation through the save dialog and the DB-script text tools.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "editor_fixture.h"
#include "login_info.h"
#include "message_boxes.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/menu.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/window.h"
#include "vexa_contract.h"

namespace {

// The dialog with a logged-in user of a chosen level and a host shared record.
class PhpDlg : public CPng9EditorDlg {
 public:
  using CPng9EditorDlg::CPng9EditorDlg;
  // Keeps the pointer, not a copy, so a test that changes login_.level afterwards changes what the
  // dialog sees.
  void SetLogin(login_info_s* login) { m_pLoginInfo = login; }
  void SetShared(SharedWnds_s* shared) { m_pSharedWnds = shared; }
  HWND ScriptEdit() const { return m_pDbScriptEdit ? m_pDbScriptEdit->m_hWnd : nullptr; }
};

// One notification received by OnNotify. The text is copied, so it can be read after the callback
// returns, and a null text is stored as an empty string.
struct HostCall {
  int kind, code;
  DWORD value;
  std::u16string text;
};
// Global because OnNotify is a free function. SetUp clears it, so each test counts its calls from
// zero.
std::vector<HostCall> g_calls;

int OnNotify(void*, int kind, int code, DWORD value, double, double, LPCTSTR text1, LPCTSTR, void*, int, int*, int* ok,
             TCHAR* outText, int, int, CWnd*, callbackdef_vexa_result, int) {
  // Recorded before the label check, so requests that get no label show up too.
  g_calls.push_back({kind, code, value, text1 ? std::u16string(text1) : std::u16string()});
  // Labels for "title"; nothing for other names.
  if (kind == 2 && value == 85 && text1 && std::u16string(text1) == u"title" && outText) {
    // Three units are the two syllables plus the terminating zero.
    std::memcpy(outText, u"제목", 3 * sizeof(char16_t));
    if (ok) *ok = 1;
  }
  // The return value is 0 with or without a label; the answer travels through outText and *ok,
  // which stay untouched for other names.
  return 0;
}

// A file that can't be opened reads as an empty string, so the searches on it fail instead of
// throwing.
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class PngPhpTest : public korvath::testing::EditorDialogTest<::testing::Test, PhpDlg> {
 protected:
  void SetUp() override {
    // A fatal failure inside the helper returns only from the helper; this wrapper also ends SetUp
    // before dlg_ is used.
    ASSERT_NO_FATAL_FAILURE(MakeEditorDialog("png9_php"));
    std::memset(&login_, 0, sizeof login_);
    login_.user_idx = 5;
    // Ten is the lowest level that passes the developer gate; the login test drops it to 9.
    login_.level = 10;
    dlg_->SetLogin(&login_);
    std::memset(&shared_, 0, sizeof shared_);
    shared_.notiwnd = this;
    shared_.OnNotifyMsg = &OnNotify;
    dlg_->SetShared(&shared_);
    g_calls.clear();
  }
  void TearDown() override {
    // The hooks capture locals of the test body by reference, and those are gone by now, so they
    // must not stay installed.
    platform::ui::SetFileDialogTestHook(nullptr);
    platform::ui::SetPopupMenuTestHook(nullptr);
    EditorDialogTest::TearDown();
  }
  HWND Script() const { return dlg_->ScriptEdit(); }
  std::u16string ScriptText() const {
    TCHAR buf[4096] = {};
    ::GetWindowText(Script(), buf, 4096);
    return buf;
  }
  login_info_s login_;
  SharedWnds_s shared_;
};

TEST_F(PngPhpTest, ButtonShowsThePopupAndGeneratesThroughTheSaveDialog) {
  ASSERT_NE(Script(), nullptr);
  ::SetWindowText(Script(), u"wx_member_list(\n$>>title varchar(50)\nidx int\nuser_name varchar(20)\n)");
  UINT shownMenuFirst = 0;
  platform::ui::SetPopupMenuTestHook([&](const platform::ui::PopupMenuRequest& r) {
    shownMenuFirst = ::GetMenuItemID(r.menu, 0);
    return 1080u;  // generate with login, MySQL
  });
  std::u16string offered;
  const std::string chosen = dir_ + "/wx_member_up.php";
  platform::ui::SetFileDialogTestHook([&](const platform::ui::FileDialogRequest& r, std::vector<std::u16string>& out) {
    EXPECT_FALSE(r.open);
    offered = r.initialName;
    // Widens byte by byte, which is right only for an ASCII path.
    out.push_back(std::u16string(chosen.begin(), chosen.end()));
    return true;
  });
  korvath::testing::MessageBoxes boxes;
  // The hooks answer the popup and the file dialog inside this call, so the results can be checked
  // as soon as it returns.
  EXPECT_TRUE(dlg_->RouteCommand(1078));
  EXPECT_EQ(shownMenuFirst, 1079u);
  // From the table wx_member_list the offered name loses "wx_" and "_list" and gains "_up.php".
  // The hook returns a different name, and the generated files are expected in that path's folder.
  EXPECT_EQ(offered, u"member_up.php");
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.shown[0].caption, u"QUESTION");
  EXPECT_NE(boxes.shown[0].text.find(u"Table Name : wx_member_list"), std::u16string::npos);
  // The three fields are title, idx and user_name; the "$>>" mark before title doesn't keep it
  // from being counted.
  EXPECT_EQ(boxes.Last(), u"파일이 생성되었습니다.\n(Fields are 3 count)");
  EXPECT_EQ(boxes.LastCaption(), u"SUCCESS");
  for (const char* f : {"wx_member_up.php", "wx_member_list.php", "wx_member_db_init.cpp", "wx_member_db_def.h"})
    EXPECT_TRUE(std::filesystem::exists(dir_ + "/" + f)) << f;
  EXPECT_NE(Read(dir_ + "/wx_member_up.php").find("session_start()"), std::string::npos);
  // The host gave the label of "title" (asked with "_" written "."); the other names keep theirs.
  EXPECT_NE(Read(dir_ + "/wx_member_db_init.cpp").find("제목:?70"), std::string::npos);
  bool askedUserName = false;
  for (const HostCall& c : g_calls) askedUserName = askedUserName || (c.value == 85 && c.text == u"user.name");
  EXPECT_TRUE(askedUserName);
}

TEST_F(PngPhpTest, DefinitionWithoutFieldsIsRefused) {
  korvath::testing::MessageBoxes boxes;
  // No text at all, a name without parentheses, and a name with an empty field list.
  for (const char16_t* text : {u"", u"member", u"member()"}) {
    ::SetWindowText(Script(), text);
    EXPECT_EQ(dlg_->GeneratePhpFile2(1, 2, 1), 0);
    EXPECT_EQ(boxes.Last(), u"DB 스크립트를 입력해 주세요.\n(Please enter table name & field names)");
    EXPECT_EQ(boxes.LastCaption(), u"ERROR");
  }
}

TEST_F(PngPhpTest, UsersBelowLevelTenAreAskedToLogIn) {
  login_.level = 9;
  ::SetWindowText(Script(), u"t(a int)");
  korvath::testing::MessageBoxes boxes;
  EXPECT_EQ(dlg_->GeneratePhpFile2(1, 2, 1), 0);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.LastCaption(), u"QUESTION");
  // Answering the question with yes sends the host a single request; the size is asserted first
  // because the next lines index the entry.
  ASSERT_EQ(g_calls.size(), 1u);
  EXPECT_EQ(g_calls[0].kind, 3);
  EXPECT_EQ(g_calls[0].code, 15);
  EXPECT_EQ(g_calls[0].value, 77u);
  boxes.answer = IDNO;
  EXPECT_EQ(dlg_->GeneratePhpFile2(1, 2, 1), 0);
  // Still one call, the one from the first attempt: after No the host isn't notified.
  EXPECT_EQ(g_calls.size(), 1u);
}

TEST_F(PngPhpTest, TextToolsRewriteTheScript) {
  korvath::testing::MessageBoxes boxes;
  ::SetWindowText(Script(), u"a,b");
  dlg_->RunPhpMenuCommand(1088);
  EXPECT_EQ(ScriptText(), u"a,\nb");  // the edit keeps bare line feeds
  ::SetWindowText(Script(), u"`a`");
  dlg_->RunPhpMenuCommand(1091);
  EXPECT_EQ(ScriptText(), u"a");
  ::SetWindowText(Script(), u"abc");
  dlg_->RunPhpMenuCommand(1092);
  EXPECT_EQ(boxes.Last(), u"바뀐것이 없습니다");
  EXPECT_EQ(boxes.LastCaption(), u"ERROR");
  ::SetWindowText(Script(), u"a\r\n\r\n\r\nb");
  dlg_->RunPhpMenuCommand(1092);
  EXPECT_EQ(boxes.LastCaption(), u"INFORMATION");
  // Three line breaks stand between a and b; two are removed and one stays, hence the count of 2.
  EXPECT_EQ(boxes.Last(), u"2개가 변경되었습니다");
  EXPECT_EQ(ScriptText(), u"a\nb");
}

}  // namespace
