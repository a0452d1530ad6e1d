// The court-document view's documents under the test hub: the listing into
// the document list, drops, the result folder, the classification through the
// real renamer on a temporary court folder, and the seizure claim through the
// real parameter editor.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "court_doc_wnd.h"
#include "message_boxes.h"
#include "param_edit_dlg.h"
#include "platform/base/systime.h"
#include "platform/sys/profile.h"
#include "platform/ui/shell.h"
#include "platform/ui/win_qt.h"
#include "seizure_calc.h"
#include "siltra_test_hub.h"
#include "value_records.h"

namespace fs = std::filesystem;
using korvath::testing::MessageBoxes;

namespace {

// Paths come from std::filesystem as UTF-8, while the view's controls and members use UTF-16.
std::u16string U16(const std::string& s) { return QString::fromStdString(s).toStdU16String(); }
std::string U8(const std::u16string& s) { return QString::fromStdU16String(s).toStdString(); }

// The listing test reads this name back in parts: category "서증", side "갑", number "1", the date
// 230501 as "20230501" and the party "원고".
const char16_t kEvidenceA[] = u"23가단12345_홍길동(230501)서증.갑1_계약서_원고.pdf";
const char16_t kEvidenceB[] = u"23가단12345_김철수(230610)서증.을1_영수증_피고.pdf";
const char16_t kJudgment[] = u"23가단12345_법원(230701)판결.판결문_법원.pdf";

// Shell opens recorded instead of run.
struct ShellOpens {
  std::vector<platform::ui::ShellExecuteRequest> seen;
  // The hook captures `this`, so the object must stay where it was built while the hook is set.
  // Create it before the action whose opens are to be caught.
  ShellOpens() {
    platform::ui::SetShellExecuteTestHook([this](const platform::ui::ShellExecuteRequest& r) {
      seen.push_back(r);
      return true;
    });
  }
  // Clears the hook, which would otherwise point to a destroyed object in the next test.
  ~ShellOpens() { platform::ui::SetShellExecuteTestHook(nullptr); }
};

// Runs the view in the test hub on a temporary folder. `docs_` is the source folder, and anything
// else a test makes goes beside it under `root_`, so one remove_all cleans up. The folder stays
// empty until a test calls MakeCourtFolder, unless `listAtStart_` is set.
class CourtFilesViewTest : public siltra_test::HubFixture {
 protected:
  // The court folder exists before the views are made.
  void BeforeOpen() override {
    // mkdtemp writes the final name into this buffer, so it has to be a writable array and not a
    // string literal.
    char tmpl[] = "/tmp/court_files_view_XXXXXX";
    root_ = mkdtemp(tmpl);
    docs_ = root_ / "docs";
    fs::create_directories(docs_);
    if (listAtStart_) {
      MakeCourtFolder();
      // The setting must be stored at this point, because the view takes its source folder from it
      // while it is being made.
      platform::AppProfile().WriteProfileString(u"Settings", u"SCOURT_DOC_DocSrcDir", Docs().c_str());
    }
  }
  void SetUp() override {
    siltra_test::HubFixture::SetUp();
    hub().Show(siltra_test::TestHub::kCourtDoc);
  }
  void TearDown() override {
    // The base teardown comes first, so the folder is still there while the hub is being taken
    // down.
    siltra_test::HubFixture::TearDown();
    fs::remove_all(root_);
  }
  siltra::CSCourtDocWnd& view() { return hub().court; }
  // Writes a single byte, so the files are not real PDFs and the tests rest on names alone. The
  // temporary stream closes at the end of the statement, so the file is complete on return.
  static void Touch(const fs::path& p) { std::ofstream(p).put('x'); }
  // Seven files and one subfolder. Five names end in .pdf in either letter case, which is where
  // the 5 rows and the count of 7 in the tests below come from.
  void MakeCourtFolder() {
    for (const char16_t* n : {kEvidenceA, kEvidenceB, kJudgment, u"x.PDF", u"y.txt", u"z.hwp", u"noparen.pdf"})
      Touch(docs_ / fs::path(std::u16string(n)));
    fs::create_directories(docs_ / "sub");
  }
  std::u16string Docs() const { return U16(docs_.string()); }
  std::vector<std::u16string> Listed() { return view().DocumentNames(); }
  // Null if the record is of another type.
  CNameValueRecord* Row(int i) { return dynamic_cast<CNameValueRecord*>(view().m_wndDocList.GetRecords()->GetAt(i)); }
  std::u16string TabCaption() { return std::u16string(view().m_wndMainTab.GetItem(0)->GetCaption().GetString()); }
  // A lawsuit line in the list box, selected.
  void SelectLawsuit(const std::u16string& line) {
    // The list is emptied first, so the new line is the single entry, and AddString's index
    // selects it.
    view().m_cmbLawsuits.ResetContent();
    view().m_cmbLawsuits.SetCurSel(view().m_cmbLawsuits.AddString(line.c_str()));
  }
  // Replaces the list's content by this one party; a second call does not add another.
  void AddParty(CMyReportCtrl& list, const std::u16string& name, const std::u16string& number,
                const std::u16string& address) {
    list.ResetContent(FALSE);
    list.AddRecord(new CNameValueRecord(1, 1, u"23가단12345", u"", u"", name.c_str(), number.c_str(), address.c_str()));
    list.Populate();
  }
  // Replaces the keyword list, with rows numbered from 1 in the order given.
  void SetKeywords(const std::vector<std::pair<std::u16string, std::u16string>>& rows) {
    auto& list = view().m_wndKeywords;
    list.ResetContent(FALSE);
    int no = 1;
    for (const auto& [category, keyword] : rows)
      list.AddRecord(new CNameValueRecord(no++, 1, category.c_str(), u"", u"", keyword.c_str()));
    list.Populate();
  }
  fs::path root_, docs_;
  // Read in BeforeOpen, so it has to be set before SetUp runs; the derived fixture does it in its
  // constructor.
  bool listAtStart_ = false;
};

class CourtFilesAtStartTest : public CourtFilesViewTest {
 protected:
  CourtFilesAtStartTest() { listAtStart_ = true; }
};

}  // namespace

// No refresh is called here: making the view with a stored folder must be enough to fill the list
// and set the tab caption.
TEST_F(CourtFilesAtStartTest, TheStoredSourceFolderIsListedWhenTheViewIsMade) {
  EXPECT_EQ(std::u16string(view().m_editSourceFolder.GetPath().GetString()), Docs());
  EXPECT_EQ(Listed().size(), 5u);
  EXPECT_EQ(TabCaption(), u"소송문서 : 2023가단12345");
}

// The button's command reads the folder edit, stores the path, fills the list and takes the case
// number from the file names.
TEST_F(CourtFilesViewTest, RefreshListsTheFolderIntoTheDocumentList) {
  MakeCourtFolder();
  view().m_editSourceFolder.SetPath(Docs().c_str());
  // The refresh button, through the view's command dispatch.
  view().SendMessage(WM_COMMAND, MAKEWPARAM(siltra::kRefreshDocsId, BN_CLICKED),
                     reinterpret_cast<LPARAM>(view().m_btnRefreshDocs.GetSafeHwnd()));
  EXPECT_EQ(view().m_szDocSrcDir, Docs());
  // Sorted by name; "x.PDF" listed; numbers count every file (y.txt, z.hwp too).
  EXPECT_EQ(Listed(), (std::vector<std::u16string>{kEvidenceB, kJudgment, kEvidenceA, u"noparen.pdf", u"x.PDF"}));
  ASSERT_EQ(view().m_wndDocList.GetRecords()->GetCount(), 5);
  // After the common prefix the names sort as 김, 법, 홍, so the file of "홍길동" is third. The full
  // order is the three court files, noparen.pdf, x.PDF, y.txt, z.hwp; the two files not listed
  // come last, so the numbers 1 to 5 show no gap here.
  CNameValueRecord* evidence = Row(2);
  EXPECT_EQ(evidence->GetNumberValue(1), 3);
  EXPECT_EQ(evidence->IsUse(), 1);
  EXPECT_EQ(std::u16string(evidence->GetTextValue(3).GetString()), u"서증");
  EXPECT_EQ(std::u16string(evidence->GetTextValue(4).GetString()), u"갑");
  EXPECT_EQ(std::u16string(evidence->GetTextValue(5).GetString()), u"1");
  EXPECT_EQ(std::u16string(evidence->GetTextValue(7).GetString()), u"20230501");
  EXPECT_EQ(std::u16string(evidence->GetTextValue(8).GetString()), u"원고");
  EXPECT_EQ(Row(3)->GetNumberValue(1), 4);
  EXPECT_EQ(Row(4)->GetNumberValue(1), 5);
  // The case number is kept twice: as the file names have it, and with the year written out, 23 as
  // 2023. The tab caption shows the second.
  EXPECT_EQ(view().m_szDocCaseNo, u"23가단12345");
  EXPECT_EQ(view().m_szDocCaseNo2, u"2023가단12345");
  EXPECT_EQ(TabCaption(), u"소송문서 : 2023가단12345");
  // An empty folder text lists nothing and keeps the rows.
  view().m_editSourceFolder.SetPath(u"");
  // The result is the number of files found, not of rows, so it is 0 here although five rows stay.
  EXPECT_EQ(view().RefreshDocuments(u".pdf."), 0);
  EXPECT_EQ(view().m_wndDocList.GetRecords()->GetCount(), 5);
}

// The cases share one view and build on each other: the failed drop at the end must leave the
// folder and the row of the case before it. Of several paths, a folder wins over files, and among
// files the last one decides.
TEST_F(CourtFilesViewTest, DropsListTheFolderOrComplain) {
  MakeCourtFolder();
  const fs::path other = root_ / "other";
  fs::create_directories(other);
  Touch(other / "a.pdf");
  MessageBoxes boxes;
  struct Case {
    const char* what;
    std::vector<std::u16string> paths;
    std::u16string folder;  // the source folder afterwards
    int rows;
    bool complains;
  } cases[] = {
      {"a file lists its folder", {U16((docs_ / "y.txt").string())}, Docs(), 5, false},
      {"a folder, then files: the folder",
       {U16(other.string()), U16((docs_ / "y.txt").string())},
       U16(other.string()),
       1,
       false},
      {"files of two folders: the last",
       {U16((docs_ / "y.txt").string()), U16((other / "a.pdf").string())},
       U16(other.string()),
       1,
       false},
      {"nothing that exists", {U16((root_ / "gone").string())}, U16(other.string()), 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared for each case, so the count below covers this drop alone.
    boxes.shown.clear();
    view().OnDroppedFiles(c.paths);
    EXPECT_EQ(view().m_szDocSrcDir, c.folder);
    EXPECT_EQ(std::u16string(view().m_editSourceFolder.GetPath().GetString()), c.folder);
    EXPECT_EQ(view().m_wndDocList.GetRecords()->GetCount(), c.rows);
    ASSERT_EQ(boxes.shown.size(), c.complains ? 1u : 0u);
    if (c.complains) {
      // The message ends with the path that was dropped.
      EXPECT_EQ(boxes.shown[0].text, u"폴더만 가능합니다.\n------\n" + c.paths.back());
      EXPECT_EQ(boxes.shown[0].caption, u"ERROR");
      EXPECT_EQ(boxes.shown[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
    }
  }
  // A folder without files: listed empty, and the message.
  const fs::path empty = root_ / "empty";
  // An existing folder without files does empty the list, unlike a path that does not exist, but
  // brings the same message.
  fs::create_directories(empty);
  boxes.shown.clear();
  view().OnDroppedFiles({U16(empty.string())});
  EXPECT_EQ(view().m_wndDocList.GetRecords()->GetCount(), 0);
  EXPECT_EQ(boxes.Last(), u"폴더만 가능합니다.\n------\n" + U16(empty.string()));
}

// Three calls give two opens: the result folder, then the source folder once the result folder is
// empty, then nothing when both are empty.
TEST_F(CourtFilesViewTest, OpenResultFolderFallsBackToTheSourceFolder) {
  ShellOpens shell;
  const std::u16string out = U16((root_ / "out").string());
  fs::create_directories(root_ / "out");
  view().m_editResultFolder.SetPath(out.c_str());
  view().m_editSourceFolder.SetPath(Docs().c_str());
  view().SendMessage(WM_COMMAND, MAKEWPARAM(siltra::kOpenResultId, BN_CLICKED),
                     reinterpret_cast<LPARAM>(view().m_btnOpenResult.GetSafeHwnd()));
  view().m_editResultFolder.SetPath(u"");
  view().OnOpenResultFolder();
  view().m_editSourceFolder.SetPath(u"");
  view().OnOpenResultFolder();
  ASSERT_EQ(shell.seen.size(), 2u);
  EXPECT_EQ(shell.seen[0].operation, u"open");
  EXPECT_EQ(shell.seen[0].file, out);
  EXPECT_EQ(shell.seen[0].show, SW_SHOWNORMAL);
  EXPECT_EQ(shell.seen[1].file, Docs());
  // The stored folders follow the edits, so the last call has emptied both.
  EXPECT_EQ(view().m_szDocOutDir, u"");
  EXPECT_EQ(view().m_szDocSrcDir, u"");
}

// Drives a whole run: question, classification, closing question, opening the folder. The result
// folder is separate from the source folder, which lets the test tell copied files from the
// originals.
TEST_F(CourtFilesViewTest, ClassifyHandsTheListAndTextsToTheRenamer) {
  MakeCourtFolder();
  const fs::path out = root_ / "out";
  fs::create_directories(out);
  view().m_editSourceFolder.SetPath(Docs().c_str());
  view().m_editResultFolder.SetPath(U16(out.string()).c_str());
  // All seven files are counted, though five of them become rows; the question below speaks of
  // those 5.
  ASSERT_EQ(view().RefreshDocuments(u".pdf."), 7);
  SelectLawsuit(u"2023가단12345 / 약정금 : 홍길동; 김철수 @ 2023.1~ ");
  AddParty(view().m_wndPlaintiffs, u"홍길동", u"900101-1234567", u"서울 중구");
  AddParty(view().m_wndDefendants, u"김철수", u"851231-2345678", u"부산");
  SetKeywords({{u"서증", u"서증"}, {u"법원판결", u"판결"}, {u"준비서면", u"준비서면"}});
  MessageBoxes boxes;  // Yes to both questions
  ShellOpens shell;
  // SendMessage returns after the handler is done, so both questions have been answered and the
  // files placed when the checks begin.
  view().SendMessage(WM_COMMAND, MAKEWPARAM(siltra::kClassifyId, BN_CLICKED),
                     reinterpret_cast<LPARAM>(view().m_btnClassify.GetSafeHwnd()));

  // An ASSERT, because the checks below index both boxes.
  ASSERT_EQ(boxes.shown.size(), 2u) << U8(boxes.Last());
  const std::u16string& ask = boxes.shown[0].text;
  EXPECT_EQ(boxes.shown[0].caption, u"QUESTION");
  EXPECT_NE(ask.find(u"소송번호 : 2023가단12345\n소송명 : 약정금\n원고 : 홍길동\n피고 : 김철수\n"),
            std::u16string::npos)
      << U8(ask);
  // Personal numbers are masked after the first digit behind the hyphen: 900101-1234567 is shown
  // as 900101-1******.
  EXPECT_NE(ask.find(u"원고측 대리인 : 홍길동:900101-1******/서울 중구\n"), std::u16string::npos) << U8(ask);
  EXPECT_NE(ask.find(u"피고측 대리인 : 김철수:851231-2******/부산\n"), std::u16string::npos);
  // Searches the whole question for the end of the plaintiff's number, so an unmasked copy
  // elsewhere in the text would be found too.
  EXPECT_EQ(ask.find(u"1234567"), std::u16string::npos);
  EXPECT_NE(ask.find(u"파일수 : 5개\n* 문서폴더 : " + Docs() + u"/\n* 결과폴더 : " + U16(out.string()) + u"/\n"),
            std::u16string::npos)
      << U8(ask);
  EXPECT_NE(ask.find(u"* 원본 유지 : *원본 유지* (속도 빠름)"), std::u16string::npos);
  EXPECT_EQ(boxes.shown[1].text, u"5개 파일이 분류 + 증거설명서가 생성되었습니다\n폴더를 바로 열까요?");
  // The Yes to the second question leads to exactly one open, of the result folder with its
  // closing slash.
  ASSERT_EQ(shell.seen.size(), 1u);
  EXPECT_EQ(shell.seen[0].file, U16(out.string()) + u"/");

  // The keyword texts went in category order: evidence, judgment; the rest
  // of the files to the other folders.
  auto count = [&](const char* folder) {
    // Stays 0 if the folder was not made; iterating over a missing folder would throw.
    int n = 0;
    if (fs::exists(out / folder))
      for ([[maybe_unused]] const auto& e : fs::directory_iterator(out / folder)) ++n;
    return n;
  };
  // One keyword covers both evidence files; the side in the file name, 갑 or 을, decides which
  // folder each goes to.
  EXPECT_EQ(count("갑_서증"), 1);
  EXPECT_EQ(count("을_서증"), 1);
  EXPECT_EQ(count("법원측_판결관련"), 1);
  // Copied, not moved (zip off).
  EXPECT_TRUE(fs::exists(docs_ / fs::path(std::u16string(kEvidenceA))));

  // The evidence statement: the case, title and parties in the order given.
  fs::path book;
  // The statement is looked for in the source folder, not in `out`. rfind with position 0 is a
  // test for the prefix.
  for (const auto& e : fs::directory_iterator(docs_))
    if (e.path().filename().string().rfind("갑_증거설명서_", 0) == 0) book = e.path();
  ASSERT_FALSE(book.empty());
  // Prints column 2 of rows 2 to 5 on one line: case number, title, plaintiff, defendant.
  const std::string script =
      "import sys, openpyxl\nws = openpyxl.load_workbook(sys.argv[1])['증거설명서']\n"
      "print('|'.join(str(ws.cell(row=r, column=2).value) for r in range(2, 6)))\n";
  const fs::path py = root_ / "read.py";
  std::ofstream(py) << script;
  FILE* pipe = popen(("/usr/bin/python3 '" + py.string() + "' '" + book.string() + "'").c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char buffer[512] = {};
  // One byte is held back, so the zeroed buffer keeps its terminator.
  const size_t got = fread(buffer, 1, sizeof(buffer) - 1, pipe);
  pclose(pipe);
  EXPECT_EQ(std::string(buffer, got), "2023가단12345|약정금|홍길동|김철수\n");
}

// With the zip option on, the originals do not stay: the listed files go into an archive and are
// then moved.
TEST_F(CourtFilesViewTest, ZipOptionMovesTheFilesAfterABackup) {
  MakeCourtFolder();
  view().m_editSourceFolder.SetPath(Docs().c_str());
  // No result folder is set, so the category folders and the archive appear in the source folder
  // itself.
  view().m_editResultFolder.SetPath(u"");
  ASSERT_EQ(view().RefreshDocuments(u".pdf."), 7);
  SelectLawsuit(u"2023가단12345 / 약정금 : 홍길동; 김철수");
  SetKeywords({{u"서증", u"서증"}});
  view().m_bZipBackupOn = 1;
  MessageBoxes boxes;
  // Yes starts the run and No declines to open the folder, so no shell hook is needed here.
  boxes.answers = {IDYES, IDNO};
  view().OnClassifyDocuments();
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_NE(boxes.shown[0].text.find(u"* 원본 유지 : *ZIP 압축후, 원본 삭제(주의 필요)"), std::u16string::npos);
  // Moved into the folders of the source folder, after the backup of all five.
  EXPECT_FALSE(fs::exists(docs_ / fs::path(std::u16string(kEvidenceA))));
  EXPECT_TRUE(fs::exists(docs_ / "갑_서증"));
  fs::path zip;
  for (const auto& e : fs::directory_iterator(docs_))
    if (e.path().extension() == ".zip") zip = e.path();
  ASSERT_FALSE(zip.empty());
  const fs::path py = root_ / "zip.py";
  // The temporary stream is closed at the end of this statement, so python finds the whole script.
  std::ofstream(py) << "import sys, zipfile\nprint(len(zipfile.ZipFile(sys.argv[1]).namelist()))\n";
  FILE* pipe = popen(("/usr/bin/python3 '" + py.string() + "' '" + zip.string() + "'").c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char buffer[64] = {};
  const size_t got = fread(buffer, 1, sizeof(buffer) - 1, pipe);
  pclose(pipe);
  // The archive holds the five listed PDFs; y.txt and z.hwp are not in it.
  EXPECT_EQ(std::string(buffer, got), "5\n");
}

// The steps share one view and run from a declined question to an empty list. Each sets up its own
// reason to stop, so their order matters.
TEST_F(CourtFilesViewTest, ClassifyRefusals) {
  MakeCourtFolder();
  view().m_editSourceFolder.SetPath(Docs().c_str());
  view().m_editResultFolder.SetPath(U16((root_ / "missing").string()).c_str());
  ASSERT_EQ(view().RefreshDocuments(u".pdf."), 7);
  view().m_cmbLawsuits.ResetContent();
  // The text is cleared as well as the entries, so that no lawsuit can be read from the box.
  view().m_cmbLawsuits.SetWindowText(u"");
  MessageBoxes boxes;
  boxes.answer = IDNO;

  // No lawsuit: the documents' case number; a missing result folder: the source folder.
  view().OnClassifyDocuments();
  ASSERT_EQ(boxes.shown.size(), 1u);
  // The case number comes in the short form of the file names, not with the year written out as in
  // the tab caption.
  EXPECT_NE(boxes.shown[0].text.find(u"소송번호 : 23가단12345\n"), std::u16string::npos) << U8(boxes.shown[0].text);
  EXPECT_NE(boxes.shown[0].text.find(u"* 결과폴더 : " + Docs() + u"/\n"), std::u16string::npos);
  EXPECT_FALSE(fs::exists(docs_ / "갑_서증"));  // "No" changes nothing

  // A name edited into a path is refused, by name, before anything is asked.
  for (const char16_t* bad : {u"../../etc/passwd", u"sub/a.pdf", u"a\\b.pdf", u".."}) {
    boxes.shown.clear();
    // Changes the name in the first row alone; the file on disk keeps its own.
    Row(0)->SetValue(bad);
    view().OnClassifyDocuments();
    // One box, and it is the error: the question has not been asked.
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].caption, u"ERROR");
    EXPECT_NE(boxes.shown[0].text.find(bad), std::u16string::npos) << U8(boxes.shown[0].text);
    EXPECT_FALSE(fs::exists(docs_ / "갑_서증"));
  }

  // Files gone since the listing: nothing placed.
  Row(0)->SetValue(kEvidenceB);
  for (const auto& e : fs::directory_iterator(docs_))
    if (e.is_regular_file()) fs::remove(e.path());
  boxes.shown.clear();
  boxes.answer = IDYES;
  view().OnClassifyDocuments();
  // Here the question comes first and is answered Yes, so the error is the last box, not the
  // first.
  EXPECT_EQ(boxes.Last(), u"변경된 파일이 없습니다.");
  EXPECT_EQ(boxes.LastCaption(), u"ERROR");

  // An empty list.
  view().m_wndDocList.ResetContent();
  // Clears the boxes, so the message below must come from the empty list.
  boxes.shown.clear();
  view().OnClassifyDocuments();
  EXPECT_EQ(boxes.Last(), u"폴더를 선택후, 새로고침을 한 후에, 시도해 주세요");
}

namespace {

// Runs `act` on the parameter editor once it shows (polling, at most ~5 s).
void WhenParamDialogShows(std::function<void(CParameterEditDlg&)> act) {
  // The function holds a pointer to itself so that it can schedule its next round. That cycle
  // would keep it alive for good, so both ways out, dialog found and tries used up, set it to
  // null.
  auto poll = std::make_shared<std::function<void(int)>>();
  *poll = [act, poll](int left) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      // Widgets that exist but are hidden are passed over, so `act` does not reach an editor that
      // is not shown yet.
      if (!w->isVisible()) continue;
      if (auto* dlg = dynamic_cast<CParameterEditDlg*>(CWnd::FromHandlePermanent(platform::ui::WindowOf(w)))) {
        const auto run = act;  // the closure goes with *poll
        *poll = nullptr;
        run(*dlg);
        return;
      }
    }
    if (left > 0)
      QTimer::singleShot(20, [poll, left] {
        // The check covers a function already cleared, since calling an empty std::function would
        // throw.
        if (*poll) (*poll)(left - 1);
      });
    else
      *poll = nullptr;
  };
  QTimer::singleShot(20, [poll] {
    // 250 further rounds of 20 ms make the 5 seconds.
    if (*poll) (*poll)(250);
  });
}

}  // namespace

// Goes from the button to the message: without a lawsuit an error and no editor, otherwise the
// editor opens with a prepared text, and what is entered there is computed or refused.
TEST_F(CourtFilesViewTest, SeizureClaimThroughTheParameterEditor) {
  MessageBoxes boxes;
  // No lawsuit selected.
  view().m_cmbLawsuits.ResetContent();
  view().SendMessage(WM_COMMAND, MAKEWPARAM(siltra::kSeizureId, BN_CLICKED),
                     reinterpret_cast<LPARAM>(view().m_btnSeizure.GetSafeHwnd()));
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.Last(), u"소송 정보가 없습니다.");
  EXPECT_EQ(boxes.LastCaption(), u"ERROR");

  MakeCourtFolder();
  view().m_editSourceFolder.SetPath(Docs().c_str());
  view().RefreshDocuments(u".pdf.");
  SelectLawsuit(u"2023가단12345 / 약정금 : 홍길동; 김철수");
  SYSTEMTIME now{};
  ::GetLocalTime(&now);
  // The prepared text depends on the case number and today's date, so it is built here with the
  // same function and not written out.
  const std::u16string initial = siltra::court::InitialSeizureText(u"2023가단12345", {now.wYear, now.wMonth, now.wDay});

  // The first case worked through: the deadline is 2023.10.27 and the claim is filed on 10.28, so
  // one day counts. 30,000,000 * 12% / 365 gives 9,863 won of interest, and 30,000,000 + 9,863 +
  // 128,400 = 30,138,263.
  struct Case {
    const char* what;
    std::u16string text;  // null: cancel
    // This flag decides, not the empty text; no message may then follow.
    bool cancel;
    std::u16string caption;
    std::u16string shown;
  } cases[] = {
      {"computed",
       u"소송.번호=2023가단12345;소송.제목=약정금;소송.관할법원=서울중앙지방법원;비용.지급기한=2023.10.27;"
       u"압류.신청일=2023.10.28;채권.금액(원)=30,000,000;채권.이율(년%)=12.0;집행.금액(원)=128,400;",
       false, u"INFORMATION",
       u"2023가단12345 약정금 소송의 채권압류 정보\n-----------------------\n채권 금액 : 30,000,000 원\n지급 기한 : "
       u"2023.10.27\n지연 일자 : 1 일 (2023.10.28 ~ 2023.10.28)\n이자 금액 : 9,863 원 (이율 : 12.0%)\n집행 금액 : "
       u"128,400 원\n총 채권금액 : 30,138,263 원\n"},
      {"initial text as given: values missing", initial, false, u"ERROR",
       u"정보가 잘못되었거나 입력되지 않은 정보가 있습니다."},
      {"cancelled", u"", true, u"", u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    boxes.shown.clear();
    std::u16string given;
    // A start value the editor must replace: if the callback did not run, the check for 1 below
    // fails.
    int dataType = -1;
    // Set up before OnSeizureClaim, which does not return while the editor is open. The callback
    // runs inside that call, so the locals it captures by reference are still alive.
    WhenParamDialogShows([&](CParameterEditDlg& dlg) {
      given = dlg.m_paramText.GetString();
      dataType = dlg.GetDataType();
      if (c.cancel) {
        dlg.EndDialog(IDCANCEL);
        return;
      }
      dlg.ParseParamsText(c.text.c_str(), 0);
      dlg.OnBnClickedOk();  // its own question answered Yes
      // If OK was refused, the editor is still open and the call below would wait on it. The test
      // is marked failed with the last message, and the editor is closed so that the run can go
      // on.
      if (::IsWindow(dlg.m_hWnd) && ::IsWindowVisible(dlg.m_hWnd)) {
        ADD_FAILURE() << "still open: " << U8(boxes.Last());
        dlg.EndDialog(IDCANCEL);
      }
    });
    view().OnSeizureClaim();
    // The editor has to open with the prepared text in every case, the cancelled one included.
    EXPECT_EQ(given, initial);
    EXPECT_EQ(dataType, 1);
    if (c.cancel) {
      EXPECT_TRUE(boxes.shown.empty());
      continue;
    }
    // Two boxes: the editor's own question on OK, then the result or the error.
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0].text, u"가압류 신청 문서를 생성할까요?");
    EXPECT_EQ(boxes.shown[1].caption, c.caption);
    EXPECT_EQ(boxes.shown[1].text, c.shown);
    if (c.caption == u"INFORMATION") {
      // The low four bits hold the button set, so this checks for a plain OK box apart from the
      // icon.
      EXPECT_EQ(boxes.shown[1].type & 0xF, static_cast<UINT>(MB_OK));
      EXPECT_EQ(boxes.shown[1].type & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
    }
  }
}
