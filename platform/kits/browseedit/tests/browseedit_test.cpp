// The browse edit (offscreen Qt): the button opens the folder picker or the
// file dialog through the layer's dialog hook, starting at the text; a chosen
// path replaces the text and tells the parent; Cancel keeps it.
#include "platform/kits/browseedit/browseedit.h"

#include <gtest/gtest.h>

#include <QTest>
#include <optional>
#include <vector>

#include "platform/ui/app.h"
#include "platform/ui/controls.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/win_qt.h"

namespace {

// Records the commands that reach the parent, so a test can check under which id the edit's
// notifications arrive.
class Owner : public CWnd {
 public:
  std::vector<std::pair<UINT, UINT>> commands;  // id, code
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    commands.emplace_back(LOWORD(wParam), HIWORD(wParam));
    return TRUE;
  }
};

class BrowseEdit : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::EnsureApplication();
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), u"owner", WS_POPUP | WS_VISIBLE, 0, 0, 400, 100, nullptr,
                               nullptr));
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, RECT{10, 10, 310, 30}, &owner, 284));
    // The hook answers in place of a real dialog and keeps each request for the checks. It
    // captures this fixture, so TearDown has to remove it before the fixture goes away.
    platform::ui::SetFileDialogTestHook([this](const platform::ui::FileDialogRequest& r,
                                               std::vector<std::u16string>& chosen) {
      requests.push_back(r);
      // Without an answer the hook returns false, which stands for Cancel.
      if (!answer) return false;
      chosen.push_back(*answer);
      return true;
    });
  }
  void TearDown() override {
    platform::ui::SetFileDialogTestHook(nullptr);
    edit.DestroyWindow();
    owner.DestroyWindow();
  }
  // Clicks the real widget and then pumps messages, so the whole path from the button through
  // OnCommand to the dialog is run.
  void ClickButton() {
    QWidget* button = platform::ui::WidgetOf(edit.GetBrowseButton()->m_hWnd);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    platform::ui::PumpMessages();
  }
  // Reads through the outer window, not through GetPath, to prove that WM_GETTEXT is passed to the
  // inner edit.
  CString Text() {
    TCHAR buffer[300] = {};
    ::GetWindowText(edit.m_hWnd, buffer, 300);
    return CString(buffer);
  }

  Owner owner;
  CXTPBrowseEdit edit;
  std::vector<platform::ui::FileDialogRequest> requests;
  std::optional<std::u16string> answer;
};

TEST_F(BrowseEdit, TheButtonPicksAFolderOrAFileFromTheText) {
  struct Case {
    DWORD style;
    bool folder;
  };
  // Both cases use the same control, so the recorded requests and commands are cleared first;
  // otherwise the second would pass or fail on leftovers of the first.
  for (const Case c : {Case{BES_XTP_CHOOSEDIR, true}, Case{BES_XTP_CHOOSEFILE, false}}) {
    requests.clear();
    owner.commands.clear();
    edit.SetBrowseStyle(c.style);
    edit.SetDlgTitle(u"폴더를 선택해 주세요");
    // One name and pattern pair, which has to reach the file dialog as one filter.
    edit.SetDlgFilter(u"All Files (*.*)|*.*||");
    ::SetWindowText(edit.m_hWnd, u"/tmp/start");
    answer = c.folder ? u"\\srv\\data" : u"\\srv\\data\\log.txt";  // the layer hands paths in this form
    ClickButton();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].folder, c.folder);
    EXPECT_EQ(requests[0].title, u"폴더를 선택해 주세요");
    if (c.folder) EXPECT_EQ(requests[0].initialDir, u"/tmp/start");
    else EXPECT_EQ(requests[0].filters.size(), 1u);
    EXPECT_EQ(std::u16string(Text().GetString()), *answer) << c.folder;
    EXPECT_EQ(std::u16string(edit.GetPath().GetString()), *answer);
    bool changed = false;  // the edit's change reached the parent as the browse edit's
    // Searches the whole list, since other notifications may arrive beside EN_CHANGE. Id 284 is
    // the one given to Create in SetUp.
    for (auto [id, code] : owner.commands) changed |= id == 284 && code == EN_CHANGE;
    EXPECT_TRUE(changed);
  }
}

TEST_F(BrowseEdit, CancelKeepsTheTextAndTypingReachesIt) {
  edit.SetPath(u"/keep/me");
  answer.reset();
  ClickButton();
  // The dialog did open, so the unchanged text comes from the cancel and not from a click that was
  // lost.
  EXPECT_EQ(requests.size(), 1u);
  EXPECT_EQ(Text(), u"/keep/me");
  QWidget* field = platform::ui::WidgetOf(edit.GetEdit()->m_hWnd);
  field->setFocus();
  QTest::keyClicks(field, "X");
  platform::ui::PumpMessages();
  EXPECT_EQ(edit.GetPath().Right(1), u"X");
  // The outer window must report the length of the inner edit's text, typed character included.
  EXPECT_EQ(::GetWindowTextLength(edit.m_hWnd), edit.GetPath().GetLength());
}

}  // namespace
