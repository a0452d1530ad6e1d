// The PDF text search of the logo menu over real PDF files written by Qt and
// the Sabrell library (poppler) loaded from the window's program folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app_run_setting.h"
#include "file_utils.h"
#include "login_info.h"
#include "main_wnd.h"
#include "main_wnd_env.h"
#include "message_boxes.h"
#include "msg_input_box.h"
#include "pdf_text_list.h"
#include "platform/base/codepage.h"
#include "platform/ui/app.h"
#include "platform/ui/messages.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/win_qt.h"
#include "platform/ui/window.h"
#include "run_settings.h"
#include "search_condition.h"
#include "test_env.h"

namespace fs = std::filesystem;

namespace {

// One PDF page a list of lines, in a Korean font whose word gaps the text
// extraction reads as spaces.
void WritePdf(const fs::path& path, const std::vector<std::vector<QString>>& pages) {
  QPdfWriter writer(QString::fromStdString(path.string()));
  writer.setPageSize(QPageSize(QPageSize::A4));
  writer.setResolution(72);
  QPainter painter(&writer);
  painter.setFont(QFont(QStringLiteral("NanumMyeongjo"), 12));
  for (size_t i = 0; i < pages.size(); ++i) {
    if (i) writer.newPage();
    int y = 60;
    for (const QString& line : pages[i]) {
      painter.drawText(50, y, line);
      y += 30;
    }
  }
}

// Types `text` into the input box titled `title` once the modal loop runs (empty: Cancel).
void AnswerInputBox(const QString& title, const QString& text, bool* shown) {
  QTimer::singleShot(0, [title, text, shown] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (!w->isVisible() || w->windowTitle() != title) continue;
      *shown = true;
      HWND dlg = platform::ui::WindowOf(w);
      if (text.isEmpty()) {
        ::SendMessage(dlg, WM_COMMAND, IDCANCEL, 0);
        return;
      }
      auto* edit = qobject_cast<QLineEdit*>(platform::ui::WidgetOf(GetDlgItem(dlg, CMsgInputBox::IDC_EDIT)));
      ASSERT_NE(edit, nullptr);
      QTest::keyClicks(edit, text);
      QTest::keyClick(edit, Qt::Key_Return);
      return;
    }
    ADD_FAILURE() << "no input box titled " << title.toStdString();
  });
}

class PdfSearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::EnsureApplication();
    dir_ = fs::path(korvath::testing::MakeTempDir("kv_pdf_search"));
  }
  void TearDown() override {
    platform::ui::SetFileDialogTestHook(nullptr);
    Close();
    GfxClearAppRunSettings(&settings_, 0);
    fs::remove_all(dir_);
  }
  // Closes the window; the quit its destruction posts is taken off the queue
  // so that it does not end the next modal loop.
  void Close() {
    if (!wnd_) return;
    const bool created = wnd_->GetSafeHwnd() != nullptr;
    if (created) wnd_->SendMessage(WM_CLOSE);
    delete wnd_;
    wnd_ = nullptr;
    platform::ui::PumpMessages();
    if (created) platform::ui::RunMessageLoop();
  }
  // The main window over `programFolder` (created, so that it loads its PDF library).
  void Open(const fs::path& programFolder) {
    wnd_ = launcher_test::NewMainWnd(&settings_, &user_, &search_, &shared_);
    launcher_test::PlaceMainWnd(wnd_, programFolder.string(), &shared_);
    const RECT rc{0, 0, 820, 720};
    ASSERT_TRUE(wnd_->Create(&rc, FALSE));
  }
  void OpenWithLibrary() {
    fs::create_directories(dir_ / "prog");
    fs::copy_file(KV_STANDIN_SABRELL, dir_ / "prog" / "Sabrell.so");
    Open(dir_ / "prog");
    ASSERT_NE(wnd_->PdfTextFunction(), nullptr);
  }
  // The next file dialog chooses `path` and records its request.
  void Choose(const fs::path& path) {
    platform::ui::SetFileDialogTestHook(
        [this, path](const platform::ui::FileDialogRequest& r, std::vector<std::u16string>& chosen) {
          requests_.push_back(r);
          chosen.push_back(platform::Utf8ToWide(path.string()));
          return true;
        });
  }

  fs::path dir_;
  app_run_setting_s settings_{};
  login_info_s user_{};
  search_condition_s search_{};
  SharedWnds_s shared_{};
  CMainWnd* wnd_ = nullptr;
  std::vector<platform::ui::FileDialogRequest> requests_;
};

// The page texts as the command searches them.
TEST(PdfPageSearch, MarkerLinesAreNotSearchedCaseIsIgnoredAndTrailingBlanksGo) {
  struct Row {
    std::u16string page;
    std::u16string text;
    int found;
    std::u16string after;  // the page afterwards
  } rows[] = {
      {u"Report korvath\n", u"KORVATH", 1, u"REPORT KORVATH"},
      // The submitter's name after the marker does not count; the line feed stays.
      {u"head\n개인정보유출주의 제출자 kim\nbody\n", u"kim", 0, u"HEAD\n" + std::u16string(16, u' ') + u"\nBODY"},
      // On the last line without a line feed after it, the marker line is searched.
      {u"head\n개인정보유출주의 제출자 kim", u"KIM", 1, u"HEAD\n개인정보유출주의 제출자 KIM"},
      // Only the first marker's line is blanked.
      {u"개인정보유출주의 제출자 a\n개인정보유출주의 제출자 kim\n", u"kim", 1,
       std::u16string(14, u' ') + u"\n개인정보유출주의 제출자 KIM"},
      {u"nothing here  \t\n", u"korvath", 0, u"NOTHING HERE"},
  };
  for (const Row& r : rows) {
    std::vector<std::u16string> pages{r.page};
    EXPECT_EQ(kvutil::CountPdfPagesWithText(&pages, r.text), r.found) << platform::WideToUtf8(r.page);
    EXPECT_EQ(pages[0], r.after) << platform::WideToUtf8(r.page);
  }
  std::vector<std::u16string> three{u"a korvath", u"b", u"KORVATH c"};
  EXPECT_EQ(kvutil::CountPdfPagesWithText(&three, u"Korvath"), 2);
}

// The library gives one text per page of a real PDF, and a file that is no PDF
// gives no pages.
TEST_F(PdfSearchTest, TheLibraryGivesOneTextPerPage) {
  WritePdf(dir_ / "two.pdf", {{"first page", "더하기 line"}, {"second page"}});
  korvath::testing::WriteFile((dir_ / "no.pdf").string(), "not a pdf");
  OpenWithLibrary();
  char16_t** pages = nullptr;
  ASSERT_EQ(wnd_->PdfTextFunction()(platform::Utf8ToWide((dir_ / "two.pdf").string()).c_str(), &pages), 2);
  ASSERT_NE(pages, nullptr);
  const std::u16string first(pages[0]), second(pages[1]);
  PdfFreeTextList(pages, 2);
  EXPECT_NE(first.find(u"first page"), std::u16string::npos) << platform::WideToUtf8(first);
  EXPECT_NE(first.find(u"더하기 line"), std::u16string::npos) << platform::WideToUtf8(first);
  EXPECT_NE(second.find(u"second page"), std::u16string::npos);

  pages = reinterpret_cast<char16_t**>(&pages);
  EXPECT_LT(wnd_->PdfTextFunction()(platform::Utf8ToWide((dir_ / "no.pdf").string()).c_str(), &pages), 1);
  EXPECT_EQ(pages, nullptr);
}

TEST_F(PdfSearchTest, SearchThroughTheMenuCountsThePagesOutsideTheSubmitterLine) {
  WritePdf(dir_ / "doc.pdf", {{"Alpha report", "Korvath appears here"},
                              {"개인정보유출주의 제출자 KORVATH", "second line"},
                              {"nothing to see"},
                              {"korvath again"}});
  OpenWithLibrary();
  Choose(dir_ / "doc.pdf");
  korvath::testing::MessageBoxes boxes;
  bool asked = false;
  AnswerInputBox(QStringLiteral("검색어"), QStringLiteral("korvath"), &asked);
  wnd_->OnLogoMenuCommand(kvutil::kCmdPdfSearch);

  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_FALSE(requests_[0].multiSelect);
  EXPECT_EQ(requests_[0].filters.front().first, u"PDF files (*.pdf)");
  EXPECT_TRUE(asked);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.Last(), u"2페이지에서 검색 되었습니다");
  EXPECT_EQ(boxes.LastCaption(), u"INFORMATION");
}

TEST_F(PdfSearchTest, FailuresEndTheSearch) {
  // Without the library: the error before any dialog.
  {
    fs::create_directories(dir_ / "bare");
    Open(dir_ / "bare");
    EXPECT_EQ(wnd_->PdfTextFunction(), nullptr);
    Choose(dir_ / "x.pdf");
    korvath::testing::MessageBoxes boxes;
    wnd_->OnLogoMenuCommand(kvutil::kCmdPdfSearch);
    EXPECT_TRUE(requests_.empty());
    EXPECT_EQ(boxes.Last(), u"DLL이 없습니다");
    EXPECT_EQ(boxes.LastCaption(), u"ERROR");
    Close();
  }
  OpenWithLibrary();
  korvath::testing::WriteFile((dir_ / "broken.pdf").string(), "%PDF-1.4 broken");
  Choose(dir_ / "broken.pdf");
  // Cancel in the input box: nothing more.
  {
    korvath::testing::MessageBoxes boxes;
    bool asked = false;
    AnswerInputBox(QStringLiteral("검색어"), QString(), &asked);
    wnd_->OnLogoMenuCommand(kvutil::kCmdPdfSearch);
    EXPECT_TRUE(asked);
    EXPECT_TRUE(boxes.shown.empty());
  }
  // A file without readable pages.
  {
    korvath::testing::MessageBoxes boxes;
    bool asked = false;
    AnswerInputBox(QStringLiteral("검색어"), QStringLiteral("x"), &asked);
    wnd_->OnLogoMenuCommand(kvutil::kCmdPdfSearch);
    EXPECT_EQ(boxes.Last(), u"검색된 것이 없습니다");
    EXPECT_EQ(boxes.LastCaption(), u"ERROR");
  }
}

}  // namespace
