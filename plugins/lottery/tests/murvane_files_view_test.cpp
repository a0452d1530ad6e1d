// The generator view's files, modules and colour combo as a user meets them:
// Murvane loaded from the stage under an offscreen host, a generator module
// staged in the program's PlugIn folder, file dialogs answered by the test
// hook and files dropped on the view.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QWidget>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <filesystem>

#include "app_run_setting.h"
#include "event_spin.h"
#include "base_views.h"
#include "login_info.h"
#include "platform/base/codepage.h"
#include "platform/fs/path.h"
#include "platform/kits/workbook.h"
#include "platform/sys/profile.h"
#include "platform/ui/app.h"
#include "platform/ui/controls.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/win_qt.h"
#include "platform/ui/window.h"
#include "platform/ui/wnd.h"
#include "plugin_loader.h"
#include "run_settings.h"
#include "search_condition.h"
#include "murvane_test_host.h"
#include "test_env.h"

namespace {

namespace fs = std::filesystem;
using korvath::testing::MakeTempDir;
using korvath::testing::ReadFile;
using korvath::testing::WriteFile;

std::u16string W(const std::string& s) { return platform::Utf8ToWide(s); }

using murvane_test::Pump;

// The games edit gives its lines with LF ends; the tests compare them with CR LF.
std::u16string Crlf(const std::u16string& text) {
  std::u16string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Only a bare LF gets a CR, so text that already has CR LF is not doubled: "a\nb\r\n" becomes
    // "a\r\nb\r\n".
    if (text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r')) out += u'\r';
    out += text[i];
  }
  return out;
}

using murvane_test::ComboText;

// Gives each test its own program folder with Settings and PlugIn below it, and opens only the
// host window. The view is created later by Open, because a test that needs a generator module has
// to copy it into PlugIn first. Item, Command and Games work on view_ and are of use only after
// Open has succeeded.
class MurvaneFilesView : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::EnsureApplication();
    // A null key drops the whole section, so settings stored by an earlier test do not reach this
    // one.
    platform::AppProfile().WriteProfileString(u"Setting", nullptr, nullptr);
    dir_ = MakeTempDir("murvane_files_view");
    ::chmod(dir_.c_str(), 0755);
    fs::create_directories(dir_ + "/Settings");
    // The mode is set explicitly on the next line because the one given at creation depends on the
    // process's umask, and permissions matter to the module search.
    fs::create_directories(dir_ + "/PlugIn");
    ::chmod((dir_ + "/PlugIn").c_str(), 0755);
    // Set before the host opens, so that everything from there on works in the temporary folder.
    platform::SetProgramFolderForTesting(dir_);
    ASSERT_NO_FATAL_FAILURE(murvane_test::OpenHost(host_, settings_, user_, search_, shared_));
  }
  void TearDown() override {
    // The file dialog hook holds a pointer to this fixture and must not outlive it.
    platform::ui::SetFileDialogTestHook(nullptr);
    platform::ui::SetMessageBoxTestHook(nullptr);
    murvane_test::CloseHost(loader_, host_, settings_);
    platform::SetProgramFolderForTesting("");
  }
  HWND Open() {
    CWnd* view = murvane_test::OpenGeneratorView(loader_, h_, &host_, &shared_);
    view_ = view ? view->GetSafeHwnd() : nullptr;
    // Lets messages queued during creation run, so that tests see the finished view.
    Pump();
    return view_;
  }
  HWND Item(int id) const { return ::GetDlgItem(view_, id); }
  void Command(int id, UINT code = BN_CLICKED) {
    ::SendMessage(view_, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(Item(id)));
  }
  std::u16string Games() const { return Crlf(platform::ui::GetWindowTextString(Item(3012))); }
  // Answers the next file dialogs with `path` (empty: Cancel) and keeps what they asked.
  void AnswerFileDialogs(const std::u16string& path) {
    // The hook stays until it is replaced and answers every dialog the same way. The path is
    // captured by value, since the caller's string may be a temporary.
    platform::ui::SetFileDialogTestHook(
        [this, path](const platform::ui::FileDialogRequest& r, std::vector<std::u16string>& chosen) {
          requests_.push_back(r);
          if (path.empty()) return false;
          chosen = {path};
          return true;
        });
  }
  // Writes a header row and one data row with cells in columns 0, 2 and 4. The view turns that row
  // into "7/박/=1, 2, 3, 4, 5, 6/0000-00-00 00:00:00": number, name, an empty field, the games, and
  // a zero date because no cell supplies one.
  std::string MakeListBook(const std::string& name) {
    const std::string path = dir_ + "/" + name;
    auto book = platform::workbook::Book::CreateForPath(W(path));
    platform::workbook::Sheet* s = book->addSheet(u"list");
    s->writeStr(0, 0, u"no");
    s->writeNum(1, 0, 7);
    s->writeStr(1, 2, u"박");
    s->writeStr(1, 4, u"1, 2, 3, 4, 5, 6");
    // Not an ASSERT, which cannot be used in a function that returns a value.
    EXPECT_TRUE(book->save(W(path)));
    return path;
  }

  std::string dir_;
  CWnd host_;
  CPluginLoader loader_;
  HINSTANCE h_ = nullptr;
  HWND view_ = nullptr;
  app_run_setting_s settings_{};
  login_info_s user_{};
  search_condition_s search_{};
  SharedWnds_s shared_{};
  std::vector<platform::ui::FileDialogRequest> requests_;
};

TEST_F(MurvaneFilesView, TheModuleComboListsTheStagedModulesAndTheColourComboTheNamedColours) {
  // The same module is staged twice and only the file modes differ, 0755 against 0777. What keeps
  // the second copy off the list is therefore its mode and not its content.
  fs::copy_file(KV_FAKE_TQL_MODULE, dir_ + "/PlugIn/TQL_Fake.so");
  ::chmod((dir_ + "/PlugIn/TQL_Fake.so").c_str(), 0755);
  fs::copy_file(KV_FAKE_TQL_MODULE, dir_ + "/PlugIn/TQL_Loose.so");
  ::chmod((dir_ + "/PlugIn/TQL_Loose.so").c_str(), 0777);
  ASSERT_NE(Open(), nullptr);
  HWND modules = Item(3055);
  ASSERT_EQ(::SendMessage(modules, CB_GETCOUNT, 0, 0), 1) << "the world-writable copy is not listed";
  // The shown name is the file name without "TQL_" and the extension.
  EXPECT_EQ(ComboText(modules, 0), u"Fake");
  EXPECT_EQ(::SendMessage(modules, CB_GETCURSEL, 0, 0), 0) << "the first module found is loaded and selected";
  ::SendMessage(modules, CB_SETCURSEL, 0, 0);
  // Choosing the module that is already loaded sends the change through its handler once more; the
  // view has to survive that.
  Command(3055, CBN_SELCHANGE);

  HWND colours = Item(4017);
  EXPECT_EQ(::SendMessage(colours, CB_GETCOUNT, 0, 0), 140);
  const int sel = static_cast<int>(::SendMessage(colours, CB_GETCURSEL, 0, 0));
  ASSERT_GE(sel, 0);
  // A COLORREF keeps red in the lowest byte and blue in the third, so 0x00FF0000 is pure blue.
  EXPECT_EQ(static_cast<COLORREF>(::SendMessage(colours, CB_GETITEMDATA, sel, 0)), 0x00FF0000u);
  EXPECT_EQ(ComboText(colours, sel), u"Blue") << "the mark colour's entry";
}

TEST_F(MurvaneFilesView, OpenImportsTheListWorkbookThenAppendsTheTextFile) {
  ASSERT_NE(Open(), nullptr);
  const std::string book = MakeListBook("list.xlsx");
  ::SetWindowText(Item(3037), W(book).c_str());
  // The bytes B0 A1 are "가" in the Korean code page and not valid UTF-8, so the expected text
  // proves that the file is converted from that code page.
  const std::string text = WriteFile(dir_ + "/games.txt", "\xB0\xA1/a/b=7, 8, 9, 10, 11, 12\r\n");
  AnswerFileDialogs(W(text));
  Command(3015);
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_TRUE(requests_[0].open);
  EXPECT_EQ(requests_[0].title, u"로또 번호를 읽어들일 파일...");
  EXPECT_EQ(requests_[0].defaultExt, u"txt");
  EXPECT_EQ(Games(), u"7/박/=1, 2, 3, 4, 5, 6/0000-00-00 00:00:00\r\n가/a/b=7, 8, 9, 10, 11, 12\r\n");

  // Saved: the games as UTF-8 behind the mark, under a dated default name.
  const std::string out = dir_ + "/saved.txt";
  // Emptied so that the size check below counts only the save dialog.
  requests_.clear();
  AnswerFileDialogs(W(out));
  Command(3016);
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_FALSE(requests_[0].open);
  EXPECT_EQ(requests_[0].title, u"저장할 로또번호 파일...");
  // rfind at position 0 is a prefix test; the rest of the name holds the date and changes from day
  // to day.
  EXPECT_EQ(requests_[0].initialName.rfind(u"로또번호_", 0), 0u);
  EXPECT_EQ(ReadFile(out), "\xEF\xBB\xBF" + platform::WideToUtf8(Games()));

  // Cancel: the workbook is imported again, the text file's games are not added.
  requests_.clear();
  // Control 3037 still names the workbook. The result holds its line once and no text-file line,
  // so the import replaces the games instead of adding to them.
  AnswerFileDialogs(u"");
  Command(3015);
  EXPECT_EQ(Games(), u"7/박/=1, 2, 3, 4, 5, 6/0000-00-00 00:00:00\r\n");
}

TEST_F(MurvaneFilesView, DroppedFilesAreRememberedAndWorkbooksImported) {
  ASSERT_NE(Open(), nullptr);
  ::SetWindowText(Item(3012), u"kept\r\n");
  QWidget* widget = platform::ui::WidgetOf(view_);
  ASSERT_NE(widget, nullptr);
  auto drop = [&](const std::vector<std::string>& paths) {
    QMimeData mime;
    QList<QUrl> urls;
    for (const std::string& p : paths) urls.push_back(QUrl::fromLocalFile(QString::fromStdString(p)));
    mime.setUrls(urls);
    // Qt delivers a drop after a drag has entered the widget, so both events are sent in that
    // order. The mime data stay owned by the lambda and live through both calls.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &enter);
    QDropEvent event(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
    Pump();
  };
  const std::string text = WriteFile(dir_ + "/NUMS.TXT", "1, 2\r\n");
  // Two files at once: the picture leaves no trace, and the text file is recognised despite its
  // upper-case extension.
  drop({dir_ + "/pic.png", text});
  EXPECT_EQ(platform::ui::GetWindowTextString(Item(3037)), W(text)) << "a text file's path is only remembered";
  EXPECT_EQ(Games(), u"kept\r\n");
  drop({MakeListBook("list.XLSX")});
  EXPECT_EQ(Games(), u"7/박/=1, 2, 3, 4, 5, 6/0000-00-00 00:00:00\r\n") << "a workbook replaces the games";
}

TEST_F(MurvaneFilesView, SaveWritesTheGamesTheEditShows) {
  ASSERT_NE(Open(), nullptr);
  // Typed games, then games imported from a dropped workbook: each save writes what the edit shows.
  ::SetWindowText(Item(3012), u"1, 2, 3, 4, 5, 6\r\n");
  const std::string typed = dir_ + "/typed.txt";
  AnswerFileDialogs(W(typed));
  Command(3016);
  // The literal is split after the byte order mark because a hex escape takes in every hex digit
  // that follows; joined, "\xBF1" would be read as one escape.
  EXPECT_EQ(ReadFile(typed), "\xEF\xBB\xBF" "1, 2, 3, 4, 5, 6\r\n");

  const std::string book = MakeListBook("list.xlsx");
  ::SetWindowText(Item(3037), W(book).c_str());
  // Cancels the text file dialog, so the games come from the workbook alone; the hook is replaced
  // again before the save.
  AnswerFileDialogs(u"");
  Command(3015);
  const std::string imported = dir_ + "/imported.txt";
  AnswerFileDialogs(W(imported));
  Command(3016);
  EXPECT_EQ(ReadFile(imported), "\xEF\xBB\xBF" "7/" + platform::WideToUtf8(u"박") + "/=1, 2, 3, 4, 5, 6/0000-00-00 00:00:00\r\n");
}

TEST_F(MurvaneFilesView, GenerationRunsThroughTheLoadedModule) {
  // Copied before Open, as the view loads the first module it finds while it is being created.
  fs::copy_file(KV_FAKE_TQL_MODULE, dir_ + "/PlugIn/TQL_Fake.so");
  ::chmod((dir_ + "/PlugIn/TQL_Fake.so").c_str(), 0755);
  ASSERT_NE(Open(), nullptr);
  std::vector<std::u16string> asked;
  platform::ui::SetMessageBoxTestHook([&](const platform::ui::MessageBoxRequest& r) {
    asked.push_back(r.text);
    return IDYES;
  });
  ::SetWindowText(Item(3017), u"3");
  Command(3013);
  // Generation does not have to be finished when the command returns, so events are processed
  // until games appear or ten seconds pass. A timeout shows up in the comparisons below.
  korvath::testing::Spin(10000, [&] { return !Games().empty(); });
  ASSERT_FALSE(asked.empty());
  EXPECT_NE(asked[0].find(u"Fake"), std::u16string::npos) << "the question names the module";
  // The module's games (the fake module counts on from the lowest number), not the built-in generator's.
  EXPECT_EQ(Games(), u"[01, 02, 03, 04, 05, 06]\r\n[02, 03, 04, 05, 06, 07]\r\n[03, 04, 05, 06, 07, 08]\r\n");
  // Its counts ranked into the candidate list: equal counts the larger number first.
  HWND list = Item(3021);
  ASSERT_EQ(::SendMessage(list, LB_GETCOUNT, 0, 0), 3);
  // The item data carry the candidate number itself, so the order is checked without relying on
  // the item's text.
  EXPECT_EQ(static_cast<int>(::SendMessage(list, LB_GETITEMDATA, 0, 0)), 9);
  EXPECT_EQ(static_cast<int>(::SendMessage(list, LB_GETITEMDATA, 1, 0)), 3);
  EXPECT_EQ(static_cast<int>(::SendMessage(list, LB_GETITEMDATA, 2, 0)), 5);
}

}  // namespace
