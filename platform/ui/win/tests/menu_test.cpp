// Popup menus from tables and code, TrackPopupMenu, message boxes and file
// dialogs answered by their test hooks.
#include <QApplication>
#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>

#include <functional>

#include "platform/ui/menu.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "ui_fixture.h"

using namespace uitest;
using platform::ui::MenuItemTemplate;
using platform::ui::MenuTemplate;

namespace {

// One pop-up "APP" as the tray menu has it.
const MenuItemTemplate kTray[] = {
    {MF_POPUP | MF_END, 0, u"APP"},
    {MF_STRING, 261, u"앱 화면 표시하기 (&Show)"},
    {MF_STRING, 243, u"앱 화면 숨기기 (&Hide)"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_POPUP, 0, u"&More"},
    {MF_STRING, 32792, u"&A. 화면 가림창-1 표시"},
    {MF_STRING | MF_GRAYED | MF_END, 32793, u"&B. 화면 가림창-2 표시"},
    {MF_STRING | MF_END, 240, u"프로그램 종료(&X)\tAlt+X"},
};
const MenuTemplate kTrayMenu{kTray, static_cast<UINT>(std::size(kTray))};

class MenuTest : public UiTest {
 protected:
  void TearDown() override {
    platform::ui::SetPopupMenuTestHook(nullptr);
    platform::ui::SetMessageBoxTestHook(nullptr);
    platform::ui::SetFileDialogTestHook(nullptr);
    UiTest::TearDown();
  }
};

TEST_F(MenuTest, TableBuildsNestedPopups) {
  platform::ui::RegisterMenuTemplate(3188, &kTrayMenu);
  CMenu menu;
  ASSERT_TRUE(menu.LoadMenu(3188));
  ASSERT_EQ(menu.GetMenuItemCount(), 1u);
  CMenu* app = menu.GetSubMenu(0);
  ASSERT_TRUE(app);
  EXPECT_EQ(app->GetMenuItemCount(), 5u);
  EXPECT_EQ(app->GetMenuItemID(0), 261u);
  EXPECT_EQ(app->GetMenuItemID(3), 0xFFFFFFFFu);  // the "More" popup
  EXPECT_TRUE(app->GetMenuState(2, MF_BYPOSITION) & MF_SEPARATOR);
  EXPECT_EQ(app->GetSubMenu(3)->GetMenuItemCount(), 2u);
  EXPECT_TRUE(app->GetMenuState(32793, MF_BYCOMMAND) & MF_GRAYED);
  EXPECT_EQ(app->GetMenuItemID(4), 240u);
  EXPECT_EQ(menu.GetMenuString(240, MF_BYCOMMAND), u"프로그램 종료(&X)\tAlt+X");
  EXPECT_EQ(platform::ui::FindMenuCommand(menu, u"프로그램 종료(X)"), 240u);
  EXPECT_EQ(platform::ui::FindMenuCommand(menu, u"B. 화면 가림창-2 표시"), 32793u);
  app->CheckMenuItem(243, MF_CHECKED);
  EXPECT_TRUE(app->GetMenuState(243, MF_BYCOMMAND) & MF_CHECKED);
  platform::ui::UnregisterMenuTemplate(3188);
}

TEST_F(MenuTest, TrackPopupMenuReturnsTheHooksChoiceOrPostsIt) {
  HWND owner = TopLevel();
  CMenu popup;
  ASSERT_TRUE(popup.CreatePopupMenu());
  popup.AppendMenu(MF_STRING, 10, u"&Copy");
  popup.AppendMenu(MF_SEPARATOR);
  popup.AppendMenu(MF_STRING, 11, u"&Paste");
  std::vector<platform::ui::PopupMenuRequest> seen;
  platform::ui::SetPopupMenuTestHook([&](const platform::ui::PopupMenuRequest& r) {
    seen.push_back(r);
    return platform::ui::FindMenuCommand(r.menu, u"Paste");
  });
  EXPECT_EQ(popup.TrackPopupMenu(TPM_RETURNCMD | TPM_RIGHTBUTTON, 40, 50, CWnd::FromHandle(owner)), 11);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].x, 40);
  EXPECT_EQ(seen[0].owner, owner);
  EXPECT_EQ(Recorder::Of(WM_INITMENUPOPUP).size(), 1u);
  EXPECT_TRUE(Recorder::Of(WM_COMMAND).empty());
  // Without TPM_RETURNCMD the choice arrives as a posted WM_COMMAND.
  EXPECT_TRUE(popup.TrackPopupMenu(TPM_LEFTALIGN, 0, 0, CWnd::FromHandle(owner)));
  platform::ui::PumpMessages();
  const auto cmds = Recorder::Of(WM_COMMAND);
  ASSERT_EQ(cmds.size(), 1u);
  EXPECT_EQ(LOWORD(cmds[0].wParam), 11);
  // A dismissed menu.
  platform::ui::SetPopupMenuTestHook([](const platform::ui::PopupMenuRequest&) { return 0u; });
  EXPECT_EQ(popup.TrackPopupMenu(TPM_RETURNCMD, 0, 0, nullptr), 0);
}

TEST_F(MenuTest, MessageBoxHookSeesTextCaptionAndButtons) {
  HWND owner = TopLevel();
  std::vector<platform::ui::MessageBoxRequest> asked;
  platform::ui::SetMessageBoxTestHook([&](const platform::ui::MessageBoxRequest& r) {
    asked.push_back(r);
    return (r.type & MB_TYPEMASK) == MB_YESNO ? IDNO : IDOK;
  });
  EXPECT_EQ(MessageBox(owner, u"웹 감시를 시작할까요?", MSGBOX_CAPTION_QUESTION, MB_YESNO | MB_ICONQUESTION), IDNO);
  EXPECT_EQ(MessageBox(owner, u"done", MSGBOX_CAPTION_SUCCESS, MB_OK), IDOK);
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].caption, u"QUESTION");
  EXPECT_EQ(asked[0].text, u"웹 감시를 시작할까요?");
  EXPECT_EQ(asked[0].owner, owner);
  EXPECT_EQ(asked[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONQUESTION));
  EXPECT_EQ(asked[1].caption, u"SUCCESS");
}

TEST_F(MenuTest, MessageBoxShowsItsTextAsPlainText) {
  // A text from outside (a peer's message) is shown as it is, never as markup.
  const std::u16string text = u"<b>bold</b> & <a href='x'>link</a>";
  QString shown;
  int format = -1;
  std::function<void()> answer = [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return QTimer::singleShot(10, answer);
    shown = box->text();
    format = box->textFormat();
    box->buttons().front()->click();
  };
  QTimer::singleShot(10, answer);
  EXPECT_EQ(MessageBox(TopLevel(), text.c_str(), u"INFORMATION", MB_OK | MB_ICONINFORMATION), IDOK);
  EXPECT_EQ(shown, QString::fromStdU16String(text));
  EXPECT_EQ(format, Qt::PlainText);
}

struct FilterCase {
  std::u16string filter;
  std::vector<std::pair<std::u16string, std::u16string>> parsed;
};

TEST_F(MenuTest, MfcFilterStrings) {
  const FilterCase cases[] = {
      {u"Excel files (*.xls;*.xlsx;*.csv)|*.xls;*.xlsx;*.csv|All Files (*.*)|*.*||",
       {{u"Excel files (*.xls;*.xlsx;*.csv)", u"*.xls;*.xlsx;*.csv"}, {u"All Files (*.*)", u"*.*"}}},
      {u"Text (*.txt)|*.txt||", {{u"Text (*.txt)", u"*.txt"}}},
      {u"No end bars|*.a", {{u"No end bars", u"*.a"}}},
      {u"", {}},
      {u"dangling name only", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::ui::ParseMfcFilter(c.filter), c.parsed);
}

TEST_F(MenuTest, FileDialogHookAnswersOpenAndMultiSelect) {
  std::vector<platform::ui::FileDialogRequest> asked;
  platform::ui::SetFileDialogTestHook(
      [&](const platform::ui::FileDialogRequest& r, std::vector<std::u16string>& chosen) {
        asked.push_back(r);
        if (r.title == u"cancel") return false;
        chosen = {u"/data/a.xlsx", u"/data/b.csv", u"/data/c.xls"};
        if (!r.multiSelect) chosen.resize(1);
        return true;
      });
  CFileDialog open(TRUE, u"xlsx", nullptr, OFN_FILEMUSTEXIST | OFN_ALLOWMULTISELECT,
                   u"Excel files (*.xls;*.xlsx;*.csv)|*.xls;*.xlsx;*.csv|All Files (*.*)|*.*||");
  std::vector<TCHAR> names(200000, 0);
  open.m_ofn.lpstrFile = names.data();
  open.m_ofn.nMaxFile = static_cast<DWORD>(names.size());
  ASSERT_EQ(open.DoModal(), IDOK);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_TRUE(asked[0].open && asked[0].multiSelect);
  EXPECT_EQ(asked[0].defaultExt, u"xlsx");
  ASSERT_EQ(asked[0].filters.size(), 2u);
  std::vector<std::u16string> paths;
  for (auto pos = open.GetStartPosition(); pos;) paths.push_back(open.GetNextPathName(pos));
  EXPECT_EQ(paths, (std::vector<std::u16string>{u"\\data\\a.xlsx", u"\\data\\b.csv", u"\\data\\c.xls"}));
  // The buffer holds the folder, then the names, each NUL-terminated, then a NUL.
  EXPECT_EQ(std::u16string(names.data()), u"\\data");
  EXPECT_EQ(std::u16string(names.data() + 6), u"a.xlsx");
  CFileDialog single(TRUE, nullptr, nullptr, 0, u"Text (*.txt)|*.txt||");
  ASSERT_EQ(single.DoModal(), IDOK);
  EXPECT_EQ(single.GetFileName(), u"a.xlsx");
  EXPECT_EQ(single.GetFileExt(), u"xlsx");
  EXPECT_EQ(single.GetFileTitle(), u"a");
  CFileDialog cancelled(FALSE);
  cancelled.m_ofn.lpstrTitle = u"cancel";
  EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
  EXPECT_TRUE(cancelled.GetPathName().empty());
}

}  // namespace

namespace {
int StartAt(HWND hwnd, UINT message, LPARAM, LPARAM data) {
  if (message == BFFM_INITIALIZED) ::SendMessage(hwnd, BFFM_SETSELECTION, TRUE, data);
  return 0;
}
}  // namespace

TEST_F(MenuTest, ShellFolderBrowserGoesThroughTheFolderPicker) {
  std::vector<platform::ui::FileDialogRequest> asked;
  std::u16string answer = u"/data/reports";
  platform::ui::SetFileDialogTestHook(
      [&](const platform::ui::FileDialogRequest& r, std::vector<std::u16string>& chosen) {
        asked.push_back(r);
        if (answer.empty()) return false;
        chosen = {answer};
        return true;
      });
  EXPECT_EQ(SHBrowseForFolder(nullptr), nullptr);
  TCHAR name[MAX_PATH] = {};
  const char16_t start[] = u"/data/start";
  BROWSEINFO info{};
  HWND owner = TopLevel();
  info.hwndOwner = owner;
  info.pszDisplayName = name;
  info.lpszTitle = u"Pick";
  info.ulFlags = BIF_RETURNONLYFSDIRS;
  info.lpfn = StartAt;
  info.lParam = reinterpret_cast<LPARAM>(start);
  LPITEMIDLIST list = SHBrowseForFolder(&info);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_TRUE(asked[0].folder);
  EXPECT_EQ(asked[0].initialDir, u"/data/start");
  EXPECT_EQ(asked[0].title, u"Pick");
  EXPECT_EQ(asked[0].owner, owner);
  EXPECT_EQ(std::u16string(name), u"reports");
  TCHAR path[MAX_PATH] = {};
  EXPECT_TRUE(SHGetPathFromIDList(list, path));
  EXPECT_EQ(std::u16string(path), u"\\data\\reports");
  CoTaskMemFree(list);
  EXPECT_FALSE(SHGetPathFromIDList(nullptr, path));
  EXPECT_EQ(path[0], u'\0');

  // Without a callback the picker starts nowhere; a path too long for the
  // shell's buffer is refused by SHGetPathFromIDList; Cancel gives null.
  info.lpfn = nullptr;
  answer = u"/" + std::u16string(MAX_PATH, u'p');
  list = SHBrowseForFolder(&info);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(asked.back().initialDir, u"");
  EXPECT_EQ(std::u16string(name).size(), static_cast<size_t>(MAX_PATH - 1));
  EXPECT_FALSE(SHGetPathFromIDList(list, path));
  CoTaskMemFree(list);
  answer.clear();
  EXPECT_EQ(SHBrowseForFolder(&info), nullptr);
}
