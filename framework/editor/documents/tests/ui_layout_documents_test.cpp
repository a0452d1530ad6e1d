// The editor's layout documents on real files: opening a GUI_LAYOUT workbook
// (.xlsx and .xls), a Qt project, dropped workbooks, layout XML and pictures
// with the design text beside them, saving whole, by sheet and under another
// name (read back by openpyxl and xlrd), the keyboard save with and without
// merged cells, the save's refusals, and a new workbook made from background
// pictures.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>
#include <QtWidgets/QApplication>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "editor_fixture.h"
#include "message_boxes.h"
#include "my_report_ctrl.h"
#include "platform/kits/commandbars/toolbar.h"
#include "platform/kits/workbook.h"
#include "platform/kits/ximage.h"
#include "platform/sys/registry.h"
#include "platform/ui/app.h"
#include "platform/ui/menu.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/win_qt.h"
#include "platform/ui/window.h"
#include "png9_editor_dlg.h"
#include "test_env.h"
#include "test_helpers.h"
#include "ui_ctl_def_record.h"
#include "ui_layout_workbook.h"
#include "ui_res_records.h"
#include "ximage_view.h"

namespace {

namespace wb = platform::workbook;
using korvath::testing::MessageBoxes;
using korvath::testing::U;
using korvath::testing::W;

// The Debian python3 (where python3-openpyxl and python3-xlrd live) ahead of others on PATH.
std::string Python() { return std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3"; }

// Runs an argument vector; its standard output, and the exit code in *rc.
std::string RunArgv(const std::vector<std::string>& argv, int* rc) {
  // Output is captured through a pipe: the child's descriptor 1 becomes the write end, and the
  // parent reads the other end until end of file. Standard error is not redirected, so a script's
  // traceback appears in the test log and not in the result.
  int fds[2];
  // On this early return *rc is left as the caller set it. The callers below start from -1, so a
  // pipe that could not be made counts as a failed run.
  if (pipe(fds) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    // Once descriptor 1 refers to the pipe, the two original descriptors are surplus. Closing them
    // leaves descriptor 1 as the child's one hold on the write end, which goes away when the
    // program exits.
    dup2(fds[1], 1);
    close(fds[0]);
    close(fds[1]);
    std::vector<char*> args;
    // The pointers refer to the strings in argv, which stay alive until execvp replaces the
    // process. The const_cast is there because execvp takes an array of plain char pointers.
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    // Reached just when execvp fails. _exit skips the exit handlers and the flushing of stdio
    // buffers copied from the test process, which would print pending test output twice. 127 is
    // the shell's code for a command not found.
    _exit(127);
  }
  // The parent must drop its own write end before reading. While it stays open the pipe never
  // reports end of file, and the loop below would wait forever.
  close(fds[1]);
  std::string out;
  char buf[4096];
  // The output is drained before waitpid. In the reverse order, a child that writes more than the
  // pipe can hold would block on its write while the parent waits for it to exit.
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  // WEXITSTATUS has a meaning just for a normal exit, so a child ended by a signal is reported as
  // -1, which no exit code can equal.
  if (rc) *rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

// Importing the module is the whole check: a missing interpreter gives 127 and a missing module
// gives python's own nonzero code, so both read as false.
bool HavePython(const std::string& module) {
  int rc = -1;
  RunArgv({Python(), "-c", "import " + module}, &rc);
  return rc == 0;
}

// GTEST_SKIP returns from the function it stands in, so this has to be used directly in a test
// body; in a helper it would leave just the helper. The do/while makes it one statement that takes
// a semicolon.
#define REQUIRE_PYTHON(module)                                               \
  do {                                                                       \
    if (!HavePython(module)) GTEST_SKIP() << "python3 with " << module << " missing"; \
  } while (0)

// A python script run with the file as its one argument; its output.
std::string Py(const std::string& script, const std::string& file) {
  // A failing script is reported with its text but does not end the test. The output so far is
  // still returned, so the caller's own checks run on it and may fail as well.
  int rc = -1;
  const std::string out = RunArgv({Python(), "-c", script, file}, &rc);
  EXPECT_EQ(rc, 0) << script;
  return out;
}

// Every sheet with its cells of rows 17.. (1-based 18..) as "sheet|row|col|value" lines, and merged ranges.
const char* kOpenpyxlDump =
    "import sys, openpyxl\n"
    "b = openpyxl.load_workbook(sys.argv[1])\n"
    "for ws in b.worksheets:\n"
    "  print('S|' + ws.title + '|' + ';'.join(sorted(str(r) for r in ws.merged_cells.ranges)))\n"
    "  for row in ws.iter_rows():\n"
    "    for c in row:\n"
    "      if c.value is not None: print('C|%s|%d|%d|%s' % (ws.title, c.row, c.column, c.value))\n";
// Gives the same "C|sheet|row|col|value" lines as the openpyxl dump, so one expected line suits
// both. xlrd counts from 0, hence the + 1, and returns numbers as floats, so 1.0 is printed as 1.
// The merged part of the "S|" line is left empty.
const char* kXlrdDump =
    "import sys, xlrd\n"
    "b = xlrd.open_workbook(sys.argv[1])\n"
    "for s in b.sheets():\n"
    "  print('S|' + s.name + '|')\n"
    "  for r in range(s.nrows):\n"
    "    for c in range(s.ncols):\n"
    "      v = s.cell_value(r, c)\n"
    "      if v != '': print('C|%s|%d|%d|%s' % (s.name, r + 1, c + 1, v if not isinstance(v, float) or v != int(v) else int(v)))\n";

// rfind with position 0 can match at the start alone, so a long text is not searched any further.
bool StartsWith(const std::u16string& text, const std::u16string& prefix) { return text.rfind(prefix, 0) == 0; }

// The added newline ties the match to the end of a line: "C|B|18|14|20 x 10" is not found in a
// line that goes on with "20 x 100".
bool Has(const std::string& dump, const std::string& line) { return dump.find(line + "\n") != std::string::npos; }

// Returns the merged ranges of one sheet. For "S|MAIN|B18:B20" at offset 0 the key is 7 long and
// the newline is at 14, so 14 - 0 - 7 = 7 characters are cut out. An empty result means a sheet
// without merged cells, which is why a missing sheet gets a text of its own.
std::string SheetsLine(const std::string& dump, const std::string& sheet) {
  const std::string key = "S|" + sheet + "|";
  const size_t at = dump.find(key);
  if (at == std::string::npos) return "<no sheet>";
  return dump.substr(at + key.size(), dump.find('\n', at) - at - key.size());
}

// A GUI_LAYOUT sheet written cell by cell: the block, the titles, the rows.
struct RowDef {
  const char16_t* scene;
  const char16_t* group;
  const char16_t* title;
  const char16_t* type;
  // Position as "x, y" and size as "w x h", the text forms that the import parses into numbers.
  const char16_t* pos;
  const char16_t* size;
  const char16_t* image;
};
// Rows and columns here count from 0, while the python dumps count from 1: the screen size written
// at (5, 1) is looked up as "6|2". The class name goes into two header cells, and every control
// row gets the same group rectangle, variable name and flags.
void WriteLayoutSheet(wb::Book* book, const char16_t* name, const char16_t* className,
                      const std::vector<RowDef>& rows) {
  wb::Sheet* s = book->addSheet(name);
  s->writeStr(0, 0, u"GUI_LAYOUT");
  s->writeStr(1, 0, u"Class Name");
  s->writeStr(1, 1, className);
  s->writeStr(3, 0, u"Module Name/Type");
  s->writeStr(3, 1, className);
  s->writeStr(5, 0, u"Screen Size");
  s->writeStr(5, 1, u"800 x 480");
  s->writeStr(9, 0, u"App. Name");
  s->writeStr(9, 1, u"Demo App");
  for (int c = 0; c < UILAYOUT_COLUMNS; ++c) s->writeStr(UILAYOUT_TITLE_ROW, c, UILAYOUT_COLUMN_TITLES[c]);
  int r = UILAYOUT_FIRST_CTRL_ROW;
  int n = 1;
  for (const RowDef& d : rows) {
    // The number column runs from 1 on each sheet and advances together with the row, so the
    // controls are numbered without gaps.
    s->writeNum(r, UILAYOUT_COL_NO, n++);
    s->writeStr(r, UILAYOUT_COL_SCENE, d.scene);
    s->writeStr(r, UILAYOUT_COL_GROUP, d.group);
    s->writeStr(r, UILAYOUT_COL_GROUP_RECT, u"0, 0, 800 x 480");
    s->writeStr(r, UILAYOUT_COL_TITLE, d.title);
    s->writeStr(r, UILAYOUT_COL_TYPE, d.type);
    s->writeStr(r, UILAYOUT_COL_USED, u"O");
    s->writeStr(r, UILAYOUT_COL_VAR_NAME, u"m_x");
    s->writeStr(r, UILAYOUT_COL_FLAGS, u"visible");
    s->writeStr(r, UILAYOUT_COL_POS, d.pos);
    s->writeStr(r, UILAYOUT_COL_SIZE, d.size);
    s->writeStr(r, UILAYOUT_COL_IMAGE, d.image);
    ++r;
  }
}

// A real picture: red with a white left half.
void WritePng(const std::string& path, int w, int h) {
  // ASSERT in a helper leaves the helper and not the calling test. The calling test goes on and
  // then fails on the picture it lacks.
  CxImage img;
  ASSERT_TRUE(img.Create(static_cast<DWORD>(w), static_cast<DWORD>(h), 24, CXIMAGE_FORMAT_PNG));
  // RGBQUAD lists blue, green, red, reserved, so {0, 0, 255, 0} is red. The split is by column
  // alone, which makes the order of the rows irrelevant. With w = 40, columns 0 to 19 are white
  // and 20 to 39 red.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.SetPixelColor(x, y, x < w / 2 ? RGBQUAD{255, 255, 255, 0} : RGBQUAD{0, 0, 255, 0});
  ASSERT_TRUE(img.Save(W(path).c_str(), CXIMAGE_FORMAT_PNG));
}

// Fixture of the tests below: dir_, dlg_ and view_ are inherited, and this class adds the sample
// workbook, scripted file dialogs, drops, and ways to read the control list. Each test goes
// through the dialog's commands or methods and then compares the model, the message boxes or the
// file on disk.
class LayoutDocumentsTest : public korvath::testing::EditorDialogTest<> {
 protected:
  void SetUp() override {
    // A fatal failure while the dialog is built ends SetUp here, and gtest then does not run the
    // test body, which would use dlg_ at once.
    ASSERT_NO_FATAL_FAILURE(MakeEditorDialog("layout-docs"));
  }
  void TearDown() override {
    // The installed hook holds a pointer to this fixture, so it is taken out before the fixture is
    // torn down.
    platform::ui::SetFileDialogTestHook(nullptr);
    EditorDialogTest::TearDown();
  }
  // "main.<ext>": sheet MAIN (scene Main, group Top: background, button, text) and
  // sheet SETUP (scene Setup, group Panel: background, button).
  std::string MakeLayoutBook(const std::string& ext) {
    const std::string path = dir_ + "/main." + ext;
    // The extension in the path decides the workbook format, so the same two sheets can be
    // produced as .xlsx or .xls.
    auto book = wb::Book::CreateForPath(W(path));
    WriteLayoutSheet(book.get(), u"MAIN", u"main_wnd",
                     {{u"1=A:Main", u"1=D:Top", u"BG", u"Background", u"0, 0", u"800 x 480", u"bg.png"},
                      {u"1=A:Main", u"1=D:Top", u"OK", u"12", u"10, 20", u"100 x 40", u"ok_*.png"},
                      {u"1=A:Main", u"1=D:Top", u"Hello", u"7", u"200, 20", u"150 x 30", u""}});
    WriteLayoutSheet(book.get(), u"SETUP", u"setup_wnd",
                     {{u"1=A:Setup", u"1=D:Panel", u"BG", u"Background", u"0, 0", u"800 x 480", u"bg2.png"},
                      {u"1=A:Setup", u"1=D:Panel", u"Apply", u"12", u"30, 40", u"90 x 30", u"apply_*.png"}});
    // EXPECT and not ASSERT, because a function that returns a value cannot contain ASSERT.
    EXPECT_TRUE(book->save(W(path)));
    return path;
  }
  // The files a file dialog answers with; the request is kept.
  void AnswerFileDialog(std::vector<std::string> files) {
    // The list is captured by value since the parameter is gone by the time a dialog asks. The
    // hook stays installed until another call replaces it or TearDown removes it.
    platform::ui::SetFileDialogTestHook(
        [this, files](const platform::ui::FileDialogRequest& r, std::vector<std::u16string>& chosen) {
          // The request is recorded before it is answered, so a cancelled dialog is counted too.
          // An empty list makes the hook return false, which stands for Cancel.
          requests_.push_back(r);
          for (const auto& f : files) chosen.push_back(W(f));
          return !files.empty();
        });
  }
  int ReportRows() const {
    // Records of another class and rows without a control are passed over, so the result is the
    // number of controls in the list and can be lower than GetCount.
    int n = 0;
    CXTPReportRecords* records = dlg_->GetDesignReport()->GetRecords();
    for (int i = 0; i < records->GetCount(); ++i)
      if (auto* row = dynamic_cast<CxUICtlDefRecord*>(records->GetAt(i)); row && row->GetCtrl()) ++n;
    return n;
  }
  std::vector<std::u16string> RowTitles() const {
    // Titles come in the order of the list. A control with a null title is left out, since a
    // string cannot be built from null, so this can be shorter than ReportRows.
    std::vector<std::u16string> titles;
    CXTPReportRecords* records = dlg_->GetDesignReport()->GetRecords();
    for (int i = 0; i < records->GetCount(); ++i)
      if (auto* row = dynamic_cast<CxUICtlDefRecord*>(records->GetAt(i)); row && row->GetCtrl() && row->GetCtrl()->title)
        titles.emplace_back(row->GetCtrl()->title);
    return titles;
  }
  // The path box, with '/' for the separators the file dialogs give as '\\'.
  std::u16string DocPath() const {
    // GetWindowText cuts the text to the buffer, so at most 1023 characters of the path come back.
    TCHAR buf[1024] = {};
    ::GetWindowText(::GetDlgItem(dlg_->m_hWnd, IDC_PNG9_FILE_EDIT), buf, 1024);
    std::u16string p = buf;
    for (auto& c : p)
      if (c == u'\\') c = u'/';
    return p;
  }
  void SetBox(int id, const char16_t* text) { ::SetWindowText(::GetDlgItem(dlg_->m_hWnd, id), text); }
  void Drop(const std::vector<std::string>& files) {
    // The mime data lives on this stack frame, and the events refer to it without owning it. That
    // works because sendEvent returns only after the event has been handled.
    QMimeData mime;
    QList<QUrl> urls;
    for (const auto& f : files) urls << QUrl::fromLocalFile(QString::fromStdString(f));
    mime.setUrls(urls);
    QWidget* w = platform::ui::WidgetOf(dlg_->m_hWnd);
    // The enter event goes first, as in a real drag, where a widget accepts the drag before it is
    // given the drop.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &drop);
  }
  void Open(const std::string& path) {
    // The answer must be in place before the command runs, because the command asks for the file
    // while it is being routed.
    AnswerFileDialog({path});
    ASSERT_TRUE(dlg_->RouteCommand(57601));
  }
  // Looks through the controls of every loaded package and returns the first one with exactly this
  // title, or null. The result points into the model and is no copy, so a test that changes it
  // changes what the next save writes.
  ui_res_info_s* CtrlTitled(const char16_t* title) {
    UIPkgMap* pkgs = view_->GetCurPkgs();
    for (auto& [n, pkg] : *pkgs)
      if (pkg->ctrls)
        for (ui_res_info_s* c : *pkg->ctrls)
          if (c->title && std::u16string(c->title) == title) return c;
    return nullptr;
  }
  // Grows with each dialog over the whole test. A test that counts dialogs after Open has to clear
  // it first.
  std::vector<platform::ui::FileDialogRequest> requests_;
};

// ---- opening

class LayoutOpenTest : public LayoutDocumentsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(LayoutOpenTest, OpenCommandLoadsWorkbookIntoCanvasAndReport) {
  const std::string path = MakeLayoutBook(GetParam());
  Open(path);
  // Exactly one dialog was shown, which also makes the indexing with 0 below valid.
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_TRUE(requests_[0].open);
  EXPECT_EQ(requests_[0].defaultExt, u"xlsx");
  EXPECT_EQ(requests_[0].initialName, u"ui_guide.xlsx");
  ASSERT_EQ(requests_[0].filters.size(), 3u);
  EXPECT_EQ(requests_[0].filters[0].second, u"*.xlsx;*.xls;*.pro");
  EXPECT_EQ(U(DocPath()), path);
  // The first sheet reaches the canvas and all its controls the control list.
  ASSERT_NE(view_->GetCurPkg(), nullptr);
  EXPECT_EQ(std::u16string(view_->GetCurPkg()->sheet_name), u"MAIN");
  // The two controls of SETUP are absent: opening a workbook with two sheets loads the first sheet
  // alone.
  EXPECT_EQ(RowTitles(), (std::vector<std::u16string>{u"BG", u"OK", u"Hello"}));
  // The title is the file name without folder and extension: "main" for both main.xlsx and
  // main.xls.
  EXPECT_EQ(std::u16string(dlg_->m_szDocTitle), u"main");
}

INSTANTIATE_TEST_SUITE_P(Kinds, LayoutOpenTest, ::testing::Values("xlsx", "xls"));

TEST_F(LayoutDocumentsTest, QtProjectIsConvertedNotOpened) {
  // The extension is in capitals on purpose, so the test also covers that the project is
  // recognised whatever the case.
  const std::string pro = korvath::testing::WriteFile(dir_ + "/demo.PRO", "TEMPLATE = app\nTARGET = demo\nSOURCES += main.cpp\n");
  MessageBoxes boxes;
  Open(pro);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.LastCaption(), u"INFORMATION");
  EXPECT_TRUE(StartsWith(boxes.Last(), u"파일을 성공적으로 변환했습니다\n----\n파일 : "));
  EXPECT_TRUE(std::filesystem::exists(dir_ + "/demo.sln"));
  // The path box stays empty because a project is converted and does not become the document.
  EXPECT_EQ(DocPath(), u"");
}

TEST_F(LayoutDocumentsTest, ImportOfMissingSheetOrCorruptWorkbookLeavesAnEmptyList) {
  const std::string path = MakeLayoutBook("xlsx");
  // The import returns the number of controls it loaded, so 0 stands for a sheet that was not
  // found just as for a file that could not be read.
  EXPECT_EQ(dlg_->ImportUIDataFromExcel(W(path).c_str(), u"NOPE", nullptr, nullptr, FALSE, TRUE), 0);
  EXPECT_EQ(ReportRows(), 0);
  // The text begins with the signature of a zip archive, which an .xlsx file is, but no archive
  // follows. The refusal therefore has to come from reading the content and not from the name.
  const std::string bad = korvath::testing::WriteFile(dir_ + "/bad.xlsx", "PK\x03\x04 not a workbook");
  EXPECT_EQ(dlg_->ImportUIDataFromExcel(W(bad).c_str(), nullptr, nullptr, nullptr, FALSE, TRUE), 0);
  EXPECT_EQ(ReportRows(), 0);
  EXPECT_EQ(view_->GetCurPkg(), nullptr);
  // Another extension is not a workbook.
  EXPECT_EQ(dlg_->ImportUIDataFromExcel(W(dir_ + "/main.txt").c_str(), nullptr, nullptr, nullptr, FALSE, TRUE), 0);
  // The group asked for becomes the current group.
  EXPECT_EQ(dlg_->ImportUIDataFromExcel(W(path).c_str(), u"SETUP", u"panel", nullptr, FALSE, TRUE), 2);
  // The group was asked for as "panel" while the sheet says "Panel", and both controls of SETUP
  // were loaded all the same.
  ASSERT_NE(dlg_->GetImageView()->GetCurPkg(), nullptr);
  EXPECT_EQ(RowTitles(), (std::vector<std::u16string>{u"BG", u"Apply"}));
}

// ---- dropped files

TEST_F(LayoutDocumentsTest, DroppedWorkbookAfterUnknownFileBecomesTheDocument) {
  const std::string path = MakeLayoutBook("xlsx");
  const std::string other = korvath::testing::WriteFile(dir_ + "/notes.zzz", "x");
  // The order matters: with the unknown file first, the drop handler has to go past it to reach
  // the workbook.
  Drop({other, path});
  EXPECT_EQ(U(DocPath()), path);
  EXPECT_EQ(ReportRows(), 3);
}

TEST_F(LayoutDocumentsTest, DroppedLayoutXmlReachesTheCanvas) {
  const std::string xml = korvath::testing::WriteFile(
      dir_ + "/screen.xml",
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
      "<RelativeLayout xmlns:android=\"http://schemas.android.com/apk/res/android\"\n"
      "  android:layout_width=\"match_parent\" android:layout_height=\"match_parent\">\n"
      "  <Button android:id=\"@+id/ok\" android:layout_width=\"100dp\" android:layout_height=\"40dp\" "
      "android:text=\"OK\"/>\n"
      "  <TextView android:id=\"@+id/label\" android:layout_width=\"200dp\" android:layout_height=\"30dp\" "
      "android:text=\"Hi\"/>\n"
      "</RelativeLayout>\n");
  Drop({xml});
  EXPECT_EQ(U(DocPath()), xml);
  // The XML's controls are found under package number 1.
  ASSERT_NE(view_->GetUIPkgObj(1), nullptr);
  ASSERT_NE(view_->GetUIPkgObj(1)->ctrls, nullptr);
  // The XML holds a button and a text. The check is a lower bound, so it does not depend on
  // whether the surrounding layout element becomes a control too.
  EXPECT_GE(view_->GetUIPkgObj(1)->ctrls->size(), 2u);
}

// A picture dropped with a design text beside it: the name is cut at the first '-', else '_'.
struct DropPictureCase {
  const char* picture;
  const char* design;  // the design text written beside it
};
class DropPictureTest : public LayoutDocumentsTest, public ::testing::WithParamInterface<DropPictureCase> {};

TEST_P(DropPictureTest, PictureBecomesBackgroundAndDesignTextLoads) {
  // The design text comes from a loaded workbook through the editor's own writer.
  const std::string book = MakeLayoutBook("xlsx");
  // The import has to come first, because the writer puts out what the model holds at that moment.
  ASSERT_GT(dlg_->ImportUIDataFromExcel(W(book).c_str(), nullptr, nullptr, nullptr, FALSE, TRUE), 0);
  const std::string design = dir_ + "/" + GetParam().design;
  ASSERT_EQ(dlg_->WriteUIDesignTextFile(W(design).c_str(), W(dir_ + "/").c_str(), nullptr, TRUE), 1);
  const std::string picture = dir_ + "/" + GetParam().picture;
  WritePng(picture, 64, 48);
  ::SendMessage(::GetDlgItem(dlg_->m_hWnd, 551), BM_SETCHECK, BST_CHECKED, 0);
  // The check box was switched on just before, so finding it off afterwards shows that the load
  // set it and not that it started that way.
  Drop({picture});
  EXPECT_EQ(U(DocPath()), picture);
  TCHAR caption[64] = {};
  ::GetWindowText(dlg_->m_hWnd, caption, 64);
  EXPECT_EQ(std::u16string(caption), u"Image Editor");
  // The stored background-on-top switch (off) is what the load takes and the check box shows.
  EXPECT_EQ(::SendMessage(::GetDlgItem(dlg_->m_hWnd, 551), BM_GETCHECK, 0, 0), BST_UNCHECKED);
  ASSERT_NE(view_->GetImage(), nullptr);
  EXPECT_EQ(view_->GetImage()->GetWidth(), 64u);
  ASSERT_NE(view_->GetCurCtrls(), nullptr);
  // The three controls are those of sheet MAIN, whose model the design text was written from.
  EXPECT_EQ(view_->GetCurCtrls()->size(), 3u);
}

// In "a_b-c.png" the first '-' cuts the name to "a_b", and the design text is accepted under both
// of its spellings. "main_screen.png" has no '-', so the cut is at '_' and gives "main".
INSTANTIATE_TEST_SUITE_P(Names, DropPictureTest,
                         ::testing::Values(DropPictureCase{"a_b-c.png", "a_b_ui_pos.txt"},
                                           DropPictureCase{"a_b-c.png", "a_b-ui-pos.txt"},
                                           DropPictureCase{"main_screen.png", "main_ui_pos.txt"}));

// A picture replacing an open workbook frees every control of the model: no row of the control list and
// no current package or group of the editor may still name one, whether it came by a drop or by the path
// box's reload, and whether or not a design text lies beside it.
class PictureAfterWorkbookTest : public LayoutDocumentsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PictureAfterWorkbookTest, LeavesNoRowOrCurrentPointerOnFreedControls) {
  Open(MakeLayoutBook("xlsx"));
  // The rows and the current package must exist before the picture arrives, otherwise the checks
  // for their absence below would prove nothing.
  ASSERT_EQ(ReportRows(), 3);
  ASSERT_NE(dlg_->m_pCurPkg, nullptr);
  const std::string picture = dir_ + "/plain.png";
  WritePng(picture, 40, 30);
  // True takes the drop path; false puts the picture's name in the path box and reloads. Both have
  // to end in the same state.
  if (GetParam()) {
    Drop({picture});
  } else {
    dlg_->SetDocPath(W(picture).c_str());
    dlg_->Refresh(0);
  }
  ASSERT_NE(view_->GetImage(), nullptr);
  // A row keeps a pointer to its control, so a row left over from the workbook would point at
  // freed memory the next time it is drawn or read.
  EXPECT_EQ(ReportRows(), 0);
  EXPECT_EQ(dlg_->m_pCurPkg, nullptr);
  EXPECT_EQ(dlg_->m_pCurGroup, nullptr);
  // A save now finds no package to fill from the header boxes.
  MessageBoxes boxes;
  // main.xlsx still exists on disk as a readable workbook, so the 0 is not caused by a missing
  // file.
  EXPECT_EQ(dlg_->DoSave(W(dir_ + "/main.xlsx").c_str(), nullptr, FALSE, FALSE, TRUE, FALSE, FALSE, FALSE), 0);
}

INSTANTIATE_TEST_SUITE_P(DropOrReload, PictureAfterWorkbookTest, ::testing::Bool());

TEST_F(LayoutDocumentsTest, PositionFileBesideImagePrefersTheUnderscoreName) {
  korvath::testing::WriteFile(dir_ + "/a_b_ui_pos.txt", "x");
  korvath::testing::WriteFile(dir_ + "/a_b-ui-pos.txt", "x");
  // Both spellings lie beside the picture, so this fixes which one wins.
  EXPECT_EQ(U(CPng9EditorDlg::PositionFileBesideImage(W(dir_ + "/a_b-c.png").c_str())), dir_ + "/a_b_ui_pos.txt");
  // With no design text present the result is an empty string and not a proposed name.
  EXPECT_EQ(CPng9EditorDlg::PositionFileBesideImage(W(dir_ + "/zz-c.png").c_str()), u"");
}

// ---- saving

TEST_F(LayoutDocumentsTest, SaveAllTakesHeaderBoxesAndWritesEverySheet) {
  REQUIRE_PYTHON("openpyxl");
  const std::string path = MakeLayoutBook("xlsx");
  Open(path);
  ui_res_info_s* ok = CtrlTitled(u"OK");
  ASSERT_NE(ok, nullptr);
  // The model's texts live on the C heap and are released with free, so the old title is freed and
  // the new one has to be a heap copy. A literal put here would later be passed to free.
  free(ok->title);
  ok->title = korvath::testing::HeapText(u"Okay");
  SetBox(1173, u"CoreX");
  SetBox(1070, u"");      // an empty box empties the field
  SetBox(786, u"");       // an empty screen box keeps the size
  SetBox(1052, u"MAIN");
  dlg_->m_bExcelCellMergeOn = TRUE;
  MessageBoxes boxes;
  ASSERT_TRUE(dlg_->RouteCommand(57603));
  // First the question, then the result. Both name the merge mode, which follows the switch set
  // above.
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.shown[0].caption, u"QUESTION");
  EXPECT_TRUE(StartsWith(boxes.shown[0].text, u"레이아웃(Layout) 전체를 엑셀에 저장할까요?(셀 병합 모드)\n"));
  EXPECT_EQ(boxes.shown[1].caption, u"SUCCESS");
  EXPECT_TRUE(StartsWith(boxes.shown[1].text, u"1개 시트가 저장되었습니다.(셀 병합 모드)\n파일 경로 : "))
      << U(boxes.shown[1].text);
  ui_res_info_list_pkg_s* pkg = view_->GetCurPkg();
  ASSERT_NE(pkg, nullptr);
  EXPECT_EQ(std::u16string(pkg->core_class), u"CoreX");
  // The workbook said "Demo App". The emptied box turns the field into null and not into an empty
  // text.
  EXPECT_EQ(pkg->app_name, nullptr);
  // The width from "800 x 480" survives, so an empty screen box is handled differently from the
  // empty application name above.
  EXPECT_EQ(pkg->screen_size[0], 800);
  EXPECT_FALSE(dlg_->IsUnsavedChange());
  const std::string dump = Py(kOpenpyxlDump, path);
  // Control rows start at 18 in the dump, so the second control, OK, is on row 19, and column 5 is
  // the title.
  EXPECT_TRUE(Has(dump, "C|MAIN|19|5|Okay")) << dump;
  EXPECT_TRUE(Has(dump, "C|SETUP|19|5|Apply")) << dump;  // the sheet not loaded stays
  // All three controls of MAIN share one scene, so their scene cells in column B are merged over
  // rows 18, 19 and 20.
  EXPECT_NE(SheetsLine(dump, "MAIN").find("B18:B20"), std::string::npos) << dump;
}

TEST_F(LayoutDocumentsTest, SaveSheetWritesOnlyTheCurrentSheet) {
  REQUIRE_PYTHON("openpyxl");
  const std::string path = MakeLayoutBook("xlsx");
  Open(path);
  // This makes SETUP the loaded sheet in place of MAIN, which Open had loaded. The sheet save then
  // has to leave MAIN as it is in the file.
  ASSERT_GT(dlg_->ImportUIDataFromExcel(W(path).c_str(), u"SETUP", nullptr, nullptr, FALSE, TRUE), 0);
  ui_res_info_s* apply = CtrlTitled(u"Apply");
  ASSERT_NE(apply, nullptr);
  // The position is a plain struct inside the control, so unlike a title it can be assigned with
  // nothing to free.
  apply->pos = POINT{55, 66};
  SetBox(1052, u"SETUP");
  dlg_->m_bExcelCellMergeOn = FALSE;
  MessageBoxes boxes;
  ASSERT_TRUE(dlg_->RouteCommand(384));
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_TRUE(StartsWith(boxes.shown[0].text, u"현재 시트의 레이아웃(Layout)을 엑셀에 저장할까요?(셀 병합 해제 모드)\n"));
  const std::string dump = Py(kOpenpyxlDump, path);
  EXPECT_TRUE(Has(dump, "C|SETUP|19|13|55, 66")) << dump;
  EXPECT_TRUE(Has(dump, "C|MAIN|19|13|10, 20")) << dump;
  // Empty means that the sheet was found without merged ranges; a missing sheet would give "<no
  // sheet>" and fail.
  EXPECT_EQ(SheetsLine(dump, "SETUP"), "");  // no merged cells
}

TEST_F(LayoutDocumentsTest, SaveAsWritesTheChosenFileWithoutAskingAndKeepsTheDocument) {
  REQUIRE_PYTHON("openpyxl");
  const std::string path = MakeLayoutBook("xlsx");
  Open(path);
  const std::string before = korvath::testing::ReadFile(path);
  const std::string copy = dir_ + "/copy.xlsx";
  // Open has already recorded its own dialog, which would spoil the count below.
  requests_.clear();
  AnswerFileDialog({copy});
  SetBox(1052, u"MAIN");
  MessageBoxes boxes;
  ASSERT_TRUE(dlg_->RouteCommand(57604));
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_FALSE(requests_[0].open);
  // "main_YYYYMMDD_HHMMSS.xlsx"
  const std::string proposed = U(requests_[0].initialName);
  const std::string shape = "main_########_######.xlsx";
  // The lengths must agree first, because the loop indexes both texts with the same i.
  ASSERT_EQ(proposed.size(), shape.size()) << proposed;
  // '#' stands for a digit and any other character has to match itself, so the test does not
  // depend on the time at which it runs.
  for (size_t i = 0; i < shape.size(); ++i)
    EXPECT_TRUE(shape[i] == '#' ? std::isdigit(static_cast<unsigned char>(proposed[i])) != 0 : proposed[i] == shape[i])
        << proposed;
  EXPECT_EQ(requests_[0].filters[0].first, u"Excel files (*.xls;*.xlsx)");
  // One box means that the result was shown without a question before it.
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.LastCaption(), u"SUCCESS");
  // The path box still names the first file, so a later plain save goes there and not to the copy.
  EXPECT_EQ(U(DocPath()), path);
  EXPECT_EQ(korvath::testing::ReadFile(path), before);
  EXPECT_TRUE(Has(Py(kOpenpyxlDump, copy), "C|MAIN|19|5|OK"));
  // A file to write that is no workbook is refused: the writer would put a workbook under that name.
  const std::string text = dir_ + "/copy.txt";
  EXPECT_EQ(dlg_->DoSave(W(path).c_str(), W(text).c_str(), FALSE, FALSE, TRUE, TRUE, TRUE, TRUE), 0);
  EXPECT_EQ(boxes.Last(), u"Cannot Save File.\n파일 경로 : " + W(text));
  EXPECT_FALSE(std::filesystem::exists(text));
}

// Save-as into the other workbook format: the writer keeps the document's format whatever the name, so the
// file would be an .xlsx package called .xls (or the reverse) that no reader opens by its name. Refused.
class SaveAsOtherKindTest : public LayoutDocumentsTest,
                            public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(SaveAsOtherKindTest, IsRefusedAndWritesNothing) {
  const std::string path = MakeLayoutBook(GetParam().first);
  Open(path);
  const std::string before = korvath::testing::ReadFile(path);
  const std::string copy = dir_ + "/copy." + GetParam().second;
  SetBox(1052, u"MAIN");
  MessageBoxes boxes;
  // The first path is the document and the second the file to write; they differ in format here,
  // and 0 is the refusal.
  EXPECT_EQ(dlg_->DoSave(W(path).c_str(), W(copy).c_str(), FALSE, FALSE, TRUE, TRUE, TRUE, TRUE), 0);
  EXPECT_EQ(boxes.Last(), u"Cannot Save File.\n파일 경로 : " + W(copy));
  EXPECT_EQ(boxes.LastCaption(), u"ERROR");
  EXPECT_FALSE(std::filesystem::exists(copy));
  EXPECT_EQ(korvath::testing::ReadFile(path), before);
  // The same format under another case of the extension is written and reads back.
  const std::string same = dir_ + "/copy2." + std::string(GetParam().first == std::string("xlsx") ? "XLSX" : "XLS");
  // An xlsx document goes to "copy2.XLSX" and an xls document to "copy2.XLS": the formats are
  // compared without regard to case.
  dlg_->DoSave(W(path).c_str(), W(same).c_str(), FALSE, FALSE, TRUE, TRUE, TRUE, TRUE);
  EXPECT_EQ(boxes.LastCaption(), u"SUCCESS");
  // Reading the copy back by its own name shows that name and content agree, which a success
  // message alone would not.
  auto book = wb::Book::CreateForPath(W(same));
  ASSERT_TRUE(book && book->load(W(same)));
  EXPECT_NE(book->findSheet(u"MAIN", false), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SaveAsOtherKindTest,
                         ::testing::Values(std::make_pair("xlsx", "xls"), std::make_pair("xls", "xlsx")),
                         [](const ::testing::TestParamInfo<std::pair<const char*, const char*>>& i) {
                           // The two parts are joined by letters because gtest accepts just
                           // letters, digits and underscores in a test name. This gives
                           // "xlsxToxls" and "xlsToxlsx".
                           return std::string(i.param.first) + "To" + i.param.second;
                         });

TEST_F(LayoutDocumentsTest, XlsDocumentIsSavedAsXlsReadByXlrd) {
  REQUIRE_PYTHON("xlrd");
  const std::string path = MakeLayoutBook("xls");
  Open(path);
  ui_res_info_s* hello = CtrlTitled(u"Hello");
  ASSERT_NE(hello, nullptr);
  free(hello->title);
  hello->title = korvath::testing::HeapText(u"Bonjour");
  SetBox(1052, u"MAIN");
  MessageBoxes boxes;
  boxes.answer = IDYES;
  ASSERT_TRUE(dlg_->RouteCommand(57603));
  EXPECT_EQ(boxes.LastCaption(), u"SUCCESS");
  const std::string dump = Py(kXlrdDump, path);
  // Hello is the third control of MAIN, so its title stands on row 20.
  EXPECT_TRUE(Has(dump, "C|MAIN|20|5|Bonjour")) << dump;
  EXPECT_TRUE(Has(dump, "C|SETUP|19|5|Apply")) << dump;
}

// Ctrl+S through the dialog's key filter: Shift leaves the cells unmerged unless the merge switch is on.
struct KeySaveCase {
  BOOL mergeSwitch;
  bool shift;
  // The expected result: whether the saved sheet has its cells merged.
  bool merged;
};
class KeySaveTest : public LayoutDocumentsTest, public ::testing::WithParamInterface<KeySaveCase> {};

TEST_P(KeySaveTest, CtrlSSavesTheSheetWithTheMergeRule) {
  REQUIRE_PYTHON("openpyxl");
  const std::string path = MakeLayoutBook("xlsx");
  Open(path);
  SetBox(1052, u"MAIN");
  dlg_->m_bExcelCellMergeOn = GetParam().mergeSwitch;
  MessageBoxes boxes;
  const Qt::KeyboardModifiers mods = Qt::ControlModifier | (GetParam().shift ? Qt::ShiftModifier : Qt::NoModifier);
  QKeyEvent press(QEvent::KeyPress, Qt::Key_S, mods);
  // The event is sent to the dialog's own widget, so the save does not depend on which control has
  // the focus.
  QApplication::sendEvent(platform::ui::WidgetOf(dlg_->m_hWnd), &press);
  ASSERT_EQ(boxes.shown.size(), 1u);  // no question, the result
  EXPECT_EQ(boxes.LastCaption(), u"SUCCESS");
  const std::string merges = SheetsLine(Py(kOpenpyxlDump, path), "MAIN");
  // The comparison works both ways: the merged scene range must be there when merging is expected
  // and must be missing when it is not.
  EXPECT_EQ(merges.find("B18:B20") != std::string::npos, GetParam().merged) << merges;
}

// Switch off without Shift merges, switch off with Shift does not, and switch on merges even with
// Shift.
INSTANTIATE_TEST_SUITE_P(Modifiers, KeySaveTest,
                         ::testing::Values(KeySaveCase{FALSE, false, true}, KeySaveCase{FALSE, true, false},
                                           KeySaveCase{TRUE, true, true}));

TEST_F(LayoutDocumentsTest, SaveMergeRuleOfTheMenuCommands) {
  EXPECT_TRUE(CPng9EditorDlg::SaveMergesCells(TRUE, TRUE));
  EXPECT_TRUE(CPng9EditorDlg::SaveMergesCells(FALSE, FALSE));
  // Of the three pairs checked just this one gives unmerged cells, the same outcome as the middle
  // case of the key save above.
  EXPECT_FALSE(CPng9EditorDlg::SaveMergesCells(FALSE, TRUE));
}

// Saves that write nothing: the file stays byte for byte.
struct RefusedSaveCase {
  // Becomes the end of the test's name, so it must consist of letters, digits and underscores.
  const char* name;
  const char* file;        // the document
  const char16_t* sheet;   // the sheet combo's text (null: the loaded sheet)
  // The button with which the message box hook answers the save's question.
  int answer;
  const char16_t* message;  // null: none shown; "@" stands for the path
};
class RefusedSaveTest : public LayoutDocumentsTest, public ::testing::WithParamInterface<RefusedSaveCase> {};

TEST_P(RefusedSaveTest, NothingIsWritten) {
  const RefusedSaveCase& c = GetParam();
  const std::string book = MakeLayoutBook("xlsx");
  Open(book);
  std::string path = dir_ + "/" + c.file;
  // main.xlsx already exists from the call above. The other files are made here, so each refusal
  // is about the content or kind of a file that is really there.
  if (std::string(c.file) == "bad.xlsx")
    korvath::testing::WriteFile(path, "PK\x03\x04 not a workbook");
  else if (std::string(c.file) != "main.xlsx")
    korvath::testing::WriteFile(path, "text");
  if (c.sheet) {
    CXTPControlComboBox* combo = dynamic_cast<CXTPControlComboBox*>(dlg_->FindToolbarControl(557));
    ASSERT_NE(combo, nullptr);
    // The list is reduced to the one wanted text, which is then selected, so the save finds this
    // entry as the chosen sheet.
    combo->ResetContent();
    combo->SetCurSel(combo->AddString(c.sheet));
  }
  // Read after the file was prepared and before the save, so the comparison at the end covers the
  // save alone.
  const std::string before = korvath::testing::ReadFile(path);
  MessageBoxes boxes;
  boxes.answer = c.answer;
  EXPECT_EQ(dlg_->DoSave(W(path).c_str(), nullptr, TRUE, FALSE, TRUE, TRUE, TRUE, TRUE), 0);
  std::u16string expected = c.message ? c.message : u"";
  // The path is known only at run time because of the test folder, so the table holds "@" and the
  // first one is replaced here. A message without "@" is compared as it stands.
  if (const size_t at = expected.find(u'@'); at != std::u16string::npos) expected.replace(at, 1, W(path));
  if (c.message) {
    EXPECT_EQ(boxes.Last(), expected);
    EXPECT_EQ(boxes.LastCaption(), u"ERROR");
  } else {
    // Answering no ends the save quietly: neither an error nor a success box may appear.
    for (const auto& b : boxes.shown) EXPECT_EQ(b.caption, u"QUESTION");
  }
  EXPECT_EQ(korvath::testing::ReadFile(path), before);
}

// In NoWorkbookOpen the file is a good workbook, but the text in the sheet combo names none of its
// sheets. The other cases leave the combo alone and fail on the file's kind, the answer or the
// content.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedSaveTest,
    ::testing::Values(RefusedSaveCase{"NoWorkbookOpen", "main.xlsx", u"* No Bg & Bg Select *", IDYES, u"File not opened."},
                      RefusedSaveCase{"NotAWorkbook", "main.txt", nullptr, IDYES, u"Cannot Save File.\n파일 경로 : @"},
                      RefusedSaveCase{"AnsweredNo", "main.xlsx", nullptr, IDNO, nullptr},
                      RefusedSaveCase{"CorruptWorkbook", "bad.xlsx", nullptr, IDYES, u"Cannot Save File.\n파일 경로 : @"}),
    [](const ::testing::TestParamInfo<RefusedSaveCase>& i) { return std::string(i.param.name); });

TEST_F(LayoutDocumentsTest, ReloadKeepsTheSheetAndAnUneditedSaveKeepsTheHeader) {
  REQUIRE_PYTHON("openpyxl");
  const std::string path = MakeLayoutBook("xlsx");
  Open(path);
  // The sheet chosen in the sheet combo is the one the reload loads.
  CXTPControlComboBox* combo = dynamic_cast<CXTPControlComboBox*>(dlg_->FindToolbarControl(557));
  ASSERT_NE(combo, nullptr);
  ASSERT_EQ(combo->GetCount(), 2);
  // Entries count from 0 in the order of the workbook, so 1 is SETUP.
  combo->SetCurSel(1);
  ASSERT_TRUE(dlg_->RouteCommand(600));
  EXPECT_EQ(RowTitles(), (std::vector<std::u16string>{u"BG", u"Apply"}));
  // The header boxes show the loaded package, so saving it unedited writes the same header.
  MessageBoxes boxes;
  ASSERT_TRUE(dlg_->RouteCommand(384));
  EXPECT_EQ(boxes.LastCaption(), u"SUCCESS");
  const std::string dump = Py(kOpenpyxlDump, path);
  // The header cells written at (1, 1), (5, 1) and (9, 1) are at 2|2, 6|2 and 10|2 in the dump.
  EXPECT_TRUE(Has(dump, "C|SETUP|2|2|setup_wnd")) << dump;
  EXPECT_TRUE(Has(dump, "C|SETUP|6|2|800 x 480")) << dump;
  EXPECT_TRUE(Has(dump, "C|SETUP|10|2|Demo App")) << dump;
  EXPECT_TRUE(Has(dump, "C|MAIN|2|2|main_wnd")) << dump;
}

// Header values longer than the editor's 50-character field buffers: the boxes the save reads them back
// from show them whole, so an unedited save keeps them (the DB script is a whole text).
TEST_F(LayoutDocumentsTest, AnUneditedSaveKeepsLongHeaderValuesWhole) {
  const std::string path = dir_ + "/long.xlsx";
  // 64 characters, 14 more than the 50 of the field buffers.
  const std::u16string app = u"An application name that is well over fifty characters long, yes";
  std::u16string script = u"CREATE TABLE t (";
  // Ten columns of 12 characters and ten of 13 make 250. With 16 in front and 8 behind, the script
  // is 274 characters long, far over the limit.
  for (int i = 0; i < 20; ++i) script += u"c" + W(std::to_string(i)) + u" INTEGER, ";
  script += u"z TEXT);";
  {
    // The block ends the life of this workbook object before the editor opens the same file.
    auto book = wb::Book::CreateForPath(W(path));
    WriteLayoutSheet(book.get(), u"MAIN", u"main_wnd",
                     {{u"1=A:Main", u"1=D:Top", u"BG", u"Background", u"0, 0", u"800 x 480", u"bg.png"}});
    wb::Sheet* s = book->findSheet(u"MAIN");
    // Replaces the "Demo App" that WriteLayoutSheet put into this cell. The script's label and
    // value go one row lower, in the fourth and fifth columns.
    s->writeStr(9, 1, app.c_str());
    s->writeStr(10, 3, u"DB-Script");
    s->writeStr(10, 4, script.c_str());
    ASSERT_TRUE(book->save(W(path)));
  }
  Open(path);
  ui_res_info_list_pkg_s* pkg = view_->GetCurPkg();
  ASSERT_NE(pkg, nullptr);
  ASSERT_NE(pkg->db_script, nullptr);
  // Checked before the save as well, so a script cut during the load is told apart from one cut by
  // the save.
  ASSERT_EQ(std::u16string(pkg->db_script), script);
  MessageBoxes boxes;
  ASSERT_TRUE(dlg_->RouteCommand(384));
  EXPECT_EQ(boxes.LastCaption(), u"SUCCESS");
  // The package is fetched again because the earlier pointer need not outlive the save.
  pkg = view_->GetCurPkg();
  ASSERT_NE(pkg, nullptr);
  // A null field is compared as an empty text, so a lost value shows up as a failed check and not
  // as a crash.
  EXPECT_EQ(std::u16string(pkg->app_name ? pkg->app_name : u""), app);
  EXPECT_EQ(std::u16string(pkg->db_script ? pkg->db_script : u""), script);
  // The model could hold the full text while the file does not, so the value is read from the disk
  // once more.
  auto book = wb::Book::CreateForPath(W(path));
  ASSERT_TRUE(book->load(W(path)));
  const char16_t* saved = book->findSheet(u"MAIN")->readStr(9, 1);
  EXPECT_EQ(std::u16string(saved ? saved : u""), app);
}

TEST_F(LayoutDocumentsTest, AddButtonRunsOnlyTheAddingCommandsOfItsPopup) {
  AnswerFileDialog({});  // records an open dialog, should one come
  std::vector<UINT> firstItems;
  platform::ui::SetPopupMenuTestHook([&](const platform::ui::PopupMenuRequest& r) -> UINT {
    // The first item identifies which pop-up was shown, and the length of the list tells how many
    // came up.
    firstItems.push_back(::GetMenuItemID(r.menu, 0));
    return 57601;  // the open command is no item of this pop-up
  });
  ASSERT_TRUE(dlg_->RouteCommand(542));
  // The hook refers to a local variable of this test, so it is removed before that variable goes
  // out of scope.
  platform::ui::SetPopupMenuTestHook(nullptr);
  EXPECT_EQ(firstItems, (std::vector<UINT>{313}));
  EXPECT_TRUE(requests_.empty());  // no file dialog: the choice was not run
}

// ---- a new document from background pictures

TEST_F(LayoutDocumentsTest, NewWorkbookFromBackgroundPictures) {
  REQUIRE_PYTHON("openpyxl");
  // The space and the '-' in the name are there to be replaced: the sheet becomes MAIN_MENU_2 and
  // the folder main_menu_2.
  WritePng(dir_ + "/main menu-2.png", 40, 30);
  WritePng(dir_ + "/b.png", 20, 10);
  // The files are given with the 'm' name first, so the order of the sheets checked below comes
  // from sorting and not from the choice.
  AnswerFileDialog({dir_ + "/main menu-2.png", dir_ + "/b.png"});
  MessageBoxes boxes;
  ASSERT_TRUE(dlg_->RouteCommand(265));
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_TRUE(requests_[0].multiSelect);
  EXPECT_EQ(requests_[0].filters[0].second, u"*.png;*.jpg;*.jpeg;*.bmp");
  ASSERT_FALSE(boxes.shown.empty());
  EXPECT_EQ(boxes.Last(), u"UI 리소스 파일을 생성했습니다.");
  const std::string book = dir_ + "/ui_guide.xlsx";
  EXPECT_EQ(U(DocPath()), book);
  const std::string dump = Py(kOpenpyxlDump, book);
  // Sheets in the sorted order of the pictures, upper names.
  EXPECT_LT(dump.find("S|B|"), dump.find("S|MAIN_MENU_2|")) << dump;
  EXPECT_TRUE(Has(dump, "C|MAIN_MENU_2|1|1|GUI_LAYOUT")) << dump;
  EXPECT_NE(dump.find("|com.tarvel.main_menu_2\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("C|MAIN_MENU_2|5|2|com.tarvel.main_menu_2"), std::string::npos) << dump;
  EXPECT_TRUE(Has(dump, "C|MAIN_MENU_2|18|5|BG")) << dump;
  EXPECT_TRUE(Has(dump, "C|MAIN_MENU_2|18|19|bg.png")) << dump;
  // Each sheet takes the size of its own background row from its picture: 40 x 30 here and 20 x 10
  // on sheet B.
  EXPECT_TRUE(Has(dump, "C|MAIN_MENU_2|18|14|40 x 30")) << dump;
  EXPECT_TRUE(Has(dump, "C|B|18|14|20 x 10")) << dump;
  if (HavePython("xlrd")) {
    const std::string x = Py(kXlrdDump, book);
    EXPECT_TRUE(Has(x, "C|MAIN_MENU_2|18|19|bg.png")) << x;
  }
  // The sub-folder holds the blank background and the picture, white made transparent.
  for (const char* f : {"bg.png", "bg_ui_ctrls_n.png", "bg_ui_ctrls_p.png", "bg_ui_ctrls_c.png", "bg_ui_ctrls_q.png"})
    EXPECT_TRUE(std::filesystem::exists(dir_ + "/main_menu_2/" + f)) << f;
  CxImage ctrls(W(dir_ + "/main_menu_2/bg_ui_ctrls_n.png").c_str(), CXIMAGE_FORMAT_PNG);
  ASSERT_TRUE(ctrls.IsValid());
  // The picture is 40 wide, so column 2 lies in the white half and is transparent, while column 35
  // lies in the red half and stays opaque.
  EXPECT_EQ(ctrls.AlphaGet(2, 2), 0);
  EXPECT_EQ(ctrls.AlphaGet(35, 2), 255);
  CxImage blank(W(dir_ + "/main_menu_2/bg.png").c_str(), CXIMAGE_FORMAT_PNG);
  ASSERT_TRUE(blank.IsValid());
  EXPECT_EQ(blank.GetWidth(), 40u);
  // The same spot on the blank background has to be opaque, because transparency belongs to the
  // controls' pictures alone.
  EXPECT_EQ(blank.AlphaGet(35, 2), 255);
  // The new document is open.
  EXPECT_EQ(ReportRows(), 1);
}

TEST_F(LayoutDocumentsTest, NewWorkbookKeepsAnOlderOneAsBackupAndCancelDoesNothing) {
  // An empty answer is a cancelled dialog: the result is 0 and no box appears.
  AnswerFileDialog({});
  MessageBoxes boxes;
  EXPECT_EQ(dlg_->CreteNewUILayoutFileWithBgs(FALSE, 800, 480), 0);
  EXPECT_TRUE(boxes.shown.empty());
  // The older file is no workbook at all, so its text found again in the backup shows that it was
  // kept as it was and not read and rewritten.
  const std::string old = korvath::testing::WriteFile(dir_ + "/ui_guide.xlsx", "older layouts");
  WritePng(dir_ + "/a.png", 8, 8);
  AnswerFileDialog({dir_ + "/a.png"});
  EXPECT_EQ(dlg_->CreteNewUILayoutFileWithBgs(FALSE, 800, 480), 1);
  EXPECT_EQ(korvath::testing::ReadFile(old + ".bak"), "older layouts");
  // Two pictures of one name give one sheet: the second is left out.
  WritePng(dir_ + "/A.bmp", 8, 8);
  // "a" and "A" both become the sheet name A, so two chosen files count as one.
  AnswerFileDialog({dir_ + "/a.png", dir_ + "/A.bmp"});
  EXPECT_EQ(dlg_->CreteNewUILayoutFileWithBgs(TRUE, 800, 480), 1);
}

// ---- the row reader and the sheet-name group

TEST_F(LayoutDocumentsTest, RowReaderCellsAndFlagWords) {
  // The workbook exists in memory alone; the row reader needs a sheet and no file.
  auto book = wb::Book::Create(wb::BookKind::Xml);
  wb::Sheet* s = book->addSheet(u"S");
  struct Case {
    const char16_t* words;
    UINT flags;
  } cases[] = {{u"hidden", UI_FLAG_HIDDEN},
               {u"invisible,click", UI_FLAG_HIDDEN | UI_FLAG_CLICK},
               {u"visible,click,password", UI_FLAG_VISIBLE | UI_FLAG_CLICK | UI_FLAG_PASSWORD},
               {u"border,readonly", UI_FLAG_BORDER | UI_FLAG_READONLY},
               {u"", UI_FLAG_VISIBLE}};
  int row = 0;
  for (const Case& c : cases) {
    // Each cell gets a text that names its column, "ca" for 0 up to "cv" for 21, so a value taken
    // from the wrong column is seen at once.
    for (int col = 0; col < 22; ++col) s->writeStr(row, col, u"c" + std::u16string(1, u'a' + col));
    // The empty case has to clear the cell, because the loop above has already written "cj" there.
    // A cell without flag words counts as visible.
    if (c.words[0]) s->writeStr(row, 9, c.words); else s->clearCell(row, 9);
    // Both are written without the spaces that MakeLayoutBook uses, so the reader is held to the
    // tight form as well.
    s->writeStr(row, 10, u"12,34");
    s->writeStr(row, 11, u"56x78");
    s->writeNum(row, 16, 9);
    // The reader fills this array with heap copies that belong to the caller, hence the free after
    // each comparison.
    TCHAR* texts[12] = {};
    UINT flags = 0;
    POINT pos{};
    SIZE size{};
    int number = 0;
    EXPECT_EQ(CPng9EditorDlg::ParseUIDataRowInExcel(s, row, texts, &flags, &pos, &size, &number), 0);
    EXPECT_EQ(flags, c.flags) << U(c.words);
    EXPECT_EQ(pos.x, 12);
    EXPECT_EQ(pos.y, 34);
    EXPECT_EQ(size.cx, 56);
    EXPECT_EQ(size.cy, 78);
    EXPECT_EQ(number, 9);
    // Entry i of the result comes from column cols[i]: texts[0] is "ce" from column 4 and texts[5]
    // is "cm" from column 12. Columns 9, 10, 11 and 16 are missing because they come back as
    // flags, position, size and number.
    const int cols[12] = {4, 5, 6, 7, 8, 12, 15, 17, 18, 19, 20, 21};
    for (int i = 0; i < 12; ++i) {
      EXPECT_EQ(std::u16string(texts[i]), u"c" + std::u16string(1, u'a' + cols[i]));
      free(texts[i]);
    }
    ++row;
  }
}

TEST_F(LayoutDocumentsTest, SheetNameGroupOnlyInModeThree) {
  const std::string path = MakeLayoutBook("xlsx");
  ASSERT_EQ(dlg_->ImportUIDataFromExcel(W(path).c_str(), u"MAIN", nullptr, nullptr, FALSE, TRUE), 3);
  ui_res_info_list_pkg_s* pkg = view_->GetCurPkg();
  ASSERT_NE(pkg, nullptr);
  view_->AddNewUIGroup(pkg->pkg_num, 1, 2, u"Other", 0, 0, 10, 10);
  // The new control goes into group 2, which gives the list a row that the choice of group Top has
  // to hide.
  ASSERT_NE(view_->AddNewUICtrl(12, pkg->pkg_num, 1, 2, 0, u"X", u"CButton", u"m_x", 0, 0, 5, 5), nullptr);
  // The list does not yet have a row for the control added through the view, so it is rebuilt
  // before visibility is tested.
  dlg_->RebuildDesignReport();
  dlg_->m_nSheetLoadMode = 0;
  EXPECT_EQ(dlg_->GetResGroupBySheetName(pkg, u"Top"), nullptr);
  dlg_->m_nSheetLoadMode = 3;
  EXPECT_EQ(dlg_->GetResGroupBySheetName(pkg, u"top"), nullptr);  // with case
  // Besides returning the group, a match also filters the control list, and the loop below checks
  // that effect.
  ui_res_group_info_s* top = dlg_->GetResGroupBySheetName(pkg, u"Top");
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(std::u16string(top->name), u"Top");
  CXTPReportRecords* records = dlg_->GetDesignReport()->GetRecords();
  for (int i = 0; i < records->GetCount(); ++i)
    if (auto* r = dynamic_cast<CxUICtlDefRecord*>(records->GetAt(i)); r && r->GetCtrl()) {
      // IsVisible gives a BOOL, so it is first reduced to true or false. The three rows of group 1
      // must be visible and the row of X hidden.
      EXPECT_EQ(r->IsVisible() != FALSE, r->GetCtrl()->group_num == 1) << U(r->GetCtrl()->title);
    }
}

}  // namespace
